// What a benchmark needs to drive the real windows in its own process: a
// bench of simulated instruments as the bus library, settings kept apart
// from the user's, dialogs that answer Yes and count what they show, and the
// main window with its instrument windows.
#pragma once

#include "app/MDI.h"
#include "bus/GeraeteTabelle.h"
#include "bus/Schnittstelle.h"
#include "bus/StandInBus.h"
#include "bus/Zustand.h"
#include "buslib/PruefstandLaden.h"
#include "settings/Einstellungen.h"
#include "ui/Dialoge.h"
#include "ui/Uhr.h"
#include "window/frm_KVX.h"

#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStandardPaths>
#include <QTimer>

#include <memory>
#include <stdexcept>

namespace messung {

class JaDialoge : public ui::Dialoge {
public:
    int meldungen = 0;
    QString letzte;
    void Meldung(ui::Symbol, const QString &, const QString &text) override {
        ++meldungen;
        letzte = text;
    }
    bool FrageJaNein(const QString &, const QString &) override { return true; }
    QString DateiOeffnenName(QWidget *, const QString &, const QString &,
                             const QString &) override {
        return {};
    }
    QString DateiSpeichernName(QWidget *, const QString &, const QString &,
                               const QString &) override {
        return {};
    }
    int DruckerEinrichten(QWidget *, const QString &) override { return ui::AbbruchFehler; }
    int Modal(QDialog *) override { return QDialog::Rejected; }
};

class Werkbank {
public:
    // sprache as the settings name it: "DEU", "ENG" or "CZH".
    explicit Werkbank(const QByteArray &json, const QString &sprache = QStringLiteral("ENG")) {
        QStandardPaths::setTestModeEnabled(true);
        const buslib::Ladeergebnis e = buslib::PruefstandAusJson(json);
        if (!e.Stand) {
            throw std::runtime_error(e.Fehler.toStdString());
        }
        stand = e.Stand;
        bus::SetzeBus(std::make_unique<bus::StandInBus>(stand));
        m_alteDialoge = ui::SetzeDialoge(&dialoge);
        settings::Schreibe("KVXKonfig", "International", "Language", sprache);
        settings::Schreibe("KVXKonfig", "Interface", "Port", "2");
        bus::FensterErzeugen = &window::NeuesFenster;
        mdi = std::make_unique<app::MDI>();
        mdi->Starten();
        mdi->tmr_Abfrage->stop(); // the benchmark drives the ticks
    }
    ~Werkbank() {
        for (auto *w : mdi->mdi_Flaeche->subWindowList()) {
            delete w;
        }
        mdi.reset();
        ui::SetzeDialoge(m_alteDialoge);
        if (uhr) {
            ui::SetzeUhr(m_alteUhr);
        }
    }
    // A clock that moves only when told: the instruments' values and clocks
    // then change as they would between two ticks of the real timer.
    void EigeneUhr() {
        uhr = std::make_unique<ui::TestUhr>(QDateTime::currentDateTime());
        m_alteUhr = ui::SetzeUhr(uhr.get());
    }
    Werkbank(const Werkbank &) = delete;
    Werkbank &operator=(const Werkbank &) = delete;

    // Opens the window of the instrument at this address as the search's OK does.
    window::frm_KVX &Oeffne(int16_t adresse) {
        bus::CheckSchnittstelle();
        if (!bus::PortBelegt) {
            bus::OeffnePort();
        }
        bus::PortBelegt = true;
        const int slot = bus::OeffneFenster(QStringLiteral("Adresse %1").arg(adresse), adresse);
        return *static_cast<window::frm_KVX *>(bus::GeraeteFenster[static_cast<std::size_t>(slot)]);
    }

    std::shared_ptr<buslib::Pruefstand> stand;
    JaDialoge dialoge;
    std::unique_ptr<app::MDI> mdi;
    std::unique_ptr<ui::TestUhr> uhr;

private:
    ui::Dialoge *m_alteDialoge = nullptr;
    ui::Uhr *m_alteUhr = nullptr;
};

} // namespace messung
