// A started main window on a bench, and short ways to open instrument windows.
#pragma once

#include "app/MDI.h"
#include "bus/GeraeteTabelle.h"
#include "bus/Schnittstelle.h"
#include "bus/Zustand.h"
#include "settings/Einstellungen.h"
#include "support/Pruefumgebung.h"
#include "tabs/TabAlarm.h"
#include "tabs/TabMessungen.h"
#include "tabs/TabWeiteres.h"
#include "window/frm_KVX.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

namespace testhilfe {

class Fensterumgebung : public Pruefumgebung {
protected:
    void SetUp() override {
        Pruefumgebung::SetUp();
        settings::Schreibe("KVXKonfig", "International", "Language", "ENG");
        settings::Schreibe("KVXKonfig", "Interface", "Port", "2");
        bus::FensterErzeugen = &window::NeuesFenster;
    }
    void TearDown() override {
        if (mdi) {
            mdi->tmr_Abfrage->stop();
            for (auto *w : mdi->mdi_Flaeche->subWindowList()) {
                delete w;
            }
            mdi.reset();
        }
        Pruefumgebung::TearDown();
    }
    app::MDI &Starte() {
        mdi = std::make_unique<app::MDI>();
        mdi->Starten();
        mdi->tmr_Abfrage->stop(); // ticks are driven by the tests
        return *mdi;
    }
    // Opens a window as the search's OK does, without the dialog.
    window::frm_KVX &Oeffne(int16_t adresse, const QString &titel = QStringLiteral("Adresse")) {
        if (!mdi) {
            Starte();
        }
        bus::CheckSchnittstelle();
        if (!bus::PortBelegt) {
            EXPECT_GE(bus::OeffnePort(), 0);
        }
        bus::PortBelegt = true;
        const int slot = bus::OeffneFenster(titel, adresse);
        return *static_cast<window::frm_KVX *>(bus::GeraeteFenster[static_cast<std::size_t>(slot)]);
    }
    // A bench with one instrument at address 3 (channels at 3, 4, ...) with the given JSON fields.
    static QByteArray EinGeraet(const QByteArray &felder) {
        return R"({"Schnittstellen": [2], "Busschnittstelle": 2, "Geraete": [{"Adresse": 3, )" +
               felder + "}]}";
    }
    // That bench, with every call recorded, and the instrument's window.
    window::frm_KVX &Mit(const QByteArray &felder) {
        Bank(EinGeraet(felder).constData());
        stand->Protokollieren(true);
        return Oeffne(3);
    }
    // A thermometer with a steady channel and one with a broken sensor.
    static constexpr const char *ZweiKanaele =
        R"("Typkennung": "0x31210007", "Kanaele": [
            {"Messart": 1, "Einheit": 1, "Dezimalstellen": 2, "Nennwert": 21.25},
            {"Messart": 1, "Einheit": 1, "Dezimalstellen": 1, "Fehlerwert": 100000002}])";
    // Polls n times at the timer's 800 ms.
    void Ticks(int n) {
        for (int t = 0; t < n; ++t) {
            uhr.Vorruecken(800);
            mdi->Zeitgeber_Timer();
        }
    }
    int Offene() const { return static_cast<int>(mdi->mdi_Flaeche->subWindowList().size()); }

    std::unique_ptr<app::MDI> mdi;
};

} // namespace testhilfe
