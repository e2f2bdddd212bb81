// A thermometer window on a bench, and the ways a technician works tab 1:
// clicking its tab, buttons and cells, typing into its boxes.
#pragma once

#include "curves/Normkennlinien.h"
#include "instrument/Tabregeln.h"
#include "tabs/Abgleichrechnung.h"
#include "tabs/Abgleichtabelle.h"
#include "tabs/TabAnwenderkennlinie.h"
#include "window/Fensterumgebung.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

namespace testhilfe {

// The thermometer at address 3: its stored user curve is the Pt100 table
// (so that a freshly read grid shows no red cell), it uses the user curve,
// its channel stands at 0 °C and its sensor reads `abweichung` ohm above Pt100.
struct Thermometer {
    int firmware = 15;
    int kennlinienwahl = 4;
    int punkte = 50;
    double abweichung = 0.0;
    double temperatur = 0.0;
    QByteArray weitere; // more keys of the instrument, each with a leading comma
    QByteArray kanal;   // more keys of its channel, each with a leading comma

    QByteArray Json() const {
        QByteArray kurve;
        const curves::Kennlinie &pt = curves::Pt100Tabelle();
        for (int i = 0; i < punkte; ++i) {
            kurve += (i ? ", [" : "[") + QByteArray::number(pt.widerstand[i], 'g', 10) + ", " +
                     QByteArray::number(pt.temperatur[i]) + "]";
        }
        return R"({"Schnittstellen": [2], "Busschnittstelle": 2, "Geraete": [{"Adresse": 3,
                  "Typkennung": "0x32510001", "Freigabecode": 4711, "Firmware": )" +
               QByteArray::number(firmware) + R"(, "Parameter": {"0": )" +
               QByteArray::number(kennlinienwahl) + R"(}, "Fuehlerabweichung": )" +
               QByteArray::number(abweichung) +
               R"(, "Anwenderkennlinie": {"Geaendert": "2025-09-16T10:42:00", "Punkte": [)" +
               kurve + R"(]}, "Kanaele": [{"Messart": 1, "Einheit": 1, "Dezimalstellen": 3,
                  "Min": -200, "Max": 850, "Nennwert": )" +
               QByteArray::number(temperatur) + kanal + "}]" + weitere + "}]}";
    }
};

class Kurventab : public Fensterumgebung {
protected:
    window::frm_KVX &Oeffne(const Thermometer &t = {}) {
        Bank(t.Json().constData());
        stand->Protokollieren(true);
        return Fensterumgebung::Oeffne(3);
    }
    window::frm_KVX &OeffneAdresse(int16_t adresse) { return Fensterumgebung::Oeffne(adresse); }

    // Selecting the tab as the user does: its entry reads the curve type.
    tabs::TabAnwenderkennlinie &Waehle(window::frm_KVX &w) {
        QTabBar *leiste = w.Register->tabBar();
        QTest::mouseClick(leiste, Qt::LeftButton, {},
                          leiste->tabRect(instrument::TabAnwenderkennlinie).center());
        EXPECT_EQ(w.Register->currentIndex(), instrument::TabAnwenderkennlinie);
        return *w.Seite<tabs::TabAnwenderkennlinie>();
    }

    static void Klicke(QAbstractButton *b) {
        ASSERT_TRUE(b->isEnabled()) << b->objectName().toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Types into a box as the user does and ends with Enter.
    static void Tippe(QLineEdit *box, const QString &text, bool enter = true) {
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
        if (enter) {
            QTest::keyClick(box, Qt::Key_Return);
        }
    }
    // A press on a cell of the curve grid, point i.
    static void DrueckePunkt(tabs::TabAnwenderkennlinie &tab, int punkt) {
        QTableWidget *g = tab.grd_64DatenEdit;
        g->scrollToItem(g->item(punkt - 1, 1));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                          g->visualItemRect(g->item(punkt - 1, 1)).center());
    }
    // Adds a reference typed as T ist and T soll.
    static void Referenz(tabs::TabAnwenderkennlinie &tab, const QString &tIst,
                         const QString &tSoll) {
        Tippe(tab.Abgleich->txb_64akt_Tist, tIst, false);
        Tippe(tab.Abgleich->txb_64akt_Tsoll, tSoll, false);
        Klicke(tab.Abgleich->btn_64GetRef);
    }

    static QStringList Zeile(const QTableWidget *g, int zeile) {
        QStringList texte;
        for (int s = 0; s < g->columnCount(); ++s) {
            const QTableWidgetItem *z = g->item(zeile, s);
            texte << (z ? z->text() : QString());
        }
        return texte;
    }
    static QStringList Punkt(const tabs::TabAnwenderkennlinie &tab, int punkt) {
        return Zeile(tab.grd_64DatenEdit, punkt - 1);
    }
    static bool Rot(const tabs::TabAnwenderkennlinie &tab, int punkt, int spalte) {
        return tab.grd_64DatenEdit->item(punkt - 1, spalte)->foreground().color() ==
               QColor(255, 0, 0);
    }
    // Points with at least one red cell.
    static std::vector<int> RotePunkte(const tabs::TabAnwenderkennlinie &tab) {
        std::vector<int> rot;
        for (int i = 1; i <= tab.grd_64DatenEdit->rowCount(); ++i) {
            if (Rot(tab, i, 1) || Rot(tab, i, 2)) {
                rot.push_back(i);
            }
        }
        return rot;
    }
    // Writes of command 248 to parameter p, with the words sent.
    std::vector<int32_t> Geschrieben(int p) const {
        std::vector<int32_t> worte;
        for (const auto &a : stand->Protokoll()) {
            if (a.Befehl == 248 && a.WertEin == 256 + p) {
                worte.push_back(a.DatenEin);
            }
        }
        return worte;
    }
    int Schreibzugriffe() const {
        int n = 0;
        for (const auto &a : stand->Protokoll()) {
            n += a.Befehl == 248 && a.WertEin >= 256 ? 1 : 0;
        }
        return n;
    }
    QStringList Meldungen() const {
        QStringList texte;
        for (const auto &m : dialoge.meldungen) {
            texte << m.text;
        }
        return texte;
    }
};

} // namespace testhilfe
