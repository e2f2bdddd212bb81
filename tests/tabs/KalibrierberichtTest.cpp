// The calibration report as a technician makes it: a 2-point adjustment on
// the thermometer, written, then the report dialog, its PDF and CSV read
// back; the moisture meter's report of references copied into a curve; a
// report refused without references and a failed save that keeps the old file.
#include "journal/Journal.h"
#include "window/frm_Aenderungen.h"

#include "settings/Einstellungen.h"
#include "support/Pdftext.h"
#include "support/VolleFestplatte.h"
#include "tabs/TabFeuchtekennlinien.h"
#include "tabs/frm_Kalibrierbericht.h"
#include "texts/Texte.h"
#include <QTableWidget>

#include "Feuchtemesser.h"
#include "Kurventab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QPlainTextEdit>
#include <QRegularExpression>

#include <cmath>

using tabs::frm_Kalibrierbericht;
using tabs::TabAnwenderkennlinie;
using testhilfe::PdfText;
using testhilfe::Thermometer;

namespace {

// Reads a whole file, or returns an empty array when the file cannot be opened. A missing file
// then fails the content checks instead of stopping the test.
QByteArray Inhalt(const QString &pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Fixture over Kurventab that adds a journal and replaces the viewer hook. Anzeigen is swapped out
// so that a produced PDF is recorded in angezeigt instead of being shown.
class Kalibrierbericht : public testhilfe::Kurventab {
protected:
    void SetUp() override {
        Kurventab::SetUp();
        // The journal is set up here and ended in TearDown for each test. Every test that checks a
        // report number expects 2026-0001 as its first one.
        journal::Einrichten({"pruefer", "KVXKonfig", "1.5.0", "COM2"}, {});
        frm_Kalibrierbericht::Anzeigen = [this](const QString &pfad) {
            angezeigt << pfad;
            return true;
        };
    }
    void TearDown() override {
        journal::Beenden();
        // The language test changes the default locale, so it is set back to English here for the
        // tests that follow.
        QLocale::setDefault(QLocale(QLocale::English));
        Kurventab::TearDown();
    }

    // The sensor reads 0.1 Ω above Pt100: references at 0 and 100 °C, the
    // 2-point adjustment, and the curve written.
    TabAnwenderkennlinie &Justiert() {
        // For each reference the channel's nominal value is set to the temperature. Then the
        // resistance is read, the target temperature typed and the reference taken. The 2-point
        // calculation and the confirmed write follow.
        Thermometer t;
        t.abweichung = 0.1;
        TabAnwenderkennlinie &tab = Waehle(Oeffne(t));
        for (double grad : {0.0, 100.0}) {
            Geraet(3).Kanaele[0].Nennwert = grad;
            Klicke(tab.Abgleich->btn_64ReadR);
            Tippe(tab.Abgleich->txb_64akt_Tsoll, QString::number(grad), false);
            Klicke(tab.Abgleich->btn_64GetRef);
        }
        Klicke(tab.Rechnung->btn_64_2pt);
        // The write asks a question; the queued answer true confirms it.
        dialoge.antworten = {true};
        Klicke(tab.btn_64CopyEditToKVX);
        EXPECT_TRUE(dialoge.meldungen.isEmpty()) << dialoge.Protokoll().toStdString();
        return tab;
    }
    // Opens the report from the button and acts in its dialog.
    void Bericht(QPushButton *knopf, const std::function<void(frm_Kalibrierbericht &)> &handeln) {
        // The handler is registered before the click because the modal dialog runs inside the
        // click. The handler does its work and must close the dialog itself.
        dialoge.BeiModal("frm_Kalibrierbericht",
                         [&](QDialog *d) { handeln(*static_cast<frm_Kalibrierbericht *>(d)); });
        Klicke(knopf);
    }
    // Fills the free-text fields. The 0.05 uncertainty is what the report rows show as U 0.050.
    static void Ausfuellen(frm_Kalibrierbericht &d) {
        d.txb_Labor->setText("Kalibrierlabor Nord");
        d.txb_LaborAdresse->setPlainText("Hafenstraße 1\n20457 Hamburg");
        d.txb_Kunde->setText("Brauerei Süd");
        d.txb_Auftrag->setText("A-17");
        d.txb_Referenzgeraet->setText("SPRT 5681");
        d.txb_Zertifikat->setText("DAkkS 4711");
        d.txb_UmgebungTemperatur->setText("23");
        d.txb_Unsicherheit->setText("0.05");
    }
    QString Datei(const QString &name) const { return ordner.filePath(name); }

    QStringList angezeigt;
};

// The expected row of the report's table, by the test's own arithmetic from
// the reference table the technician saw: deviation = reading - reference at
// three decimals, class A, U = 0.05 and the guard-band rule.
QString Erwartet(const QString &tIst, double tSoll) {
    // Worked example for the 100 °C row: the tolerance is 0.15 + 0.002·100 = 0.350. A deviation d
    // is "within" when |d| + 0.05 ≤ tol, "outside" when |d| − 0.05 > tol, and "not decidable"
    // otherwise. The 1e-9 absorbs rounding.
    const double vorher = std::round(tIst.toDouble() * 1000) / 1000;
    const double d = std::round((vorher - tSoll) * 1000) / 1000;
    const double tol = 0.15 + 0.002 * std::fabs(tSoll);
    const QString urteil = std::fabs(d) + 0.05 <= tol + 1e-9  ? "within"
                           : std::fabs(d) - 0.05 > tol + 1e-9 ? "outside"
                                                              : "not decidable";
    // Columns in order: reference, as found, signed deviation, value after adjustment (the
    // reference), deviation 0.000, U 0.050, ±tolerance, the as-found verdict and "within" after. "
    // +" allows any run of spaces between the PDF's text pieces.
    return QString("%1 +%2 +\\+%3 +%4 +0\\.000 +0\\.050 +±%5 +%6 +within")
        .arg(QRegularExpression::escape(QString::number(tSoll, 'f', 3)),
             QRegularExpression::escape(QString::number(vorher, 'f', 3)),
             QRegularExpression::escape(QString::number(d, 'f', 3)),
             QRegularExpression::escape(QString::number(tSoll, 'f', 3)),
             QRegularExpression::escape(QString::number(tol, 'f', 3)), urteil);
}

TEST_F(Kalibrierbericht, TwoPointAdjustmentWrittenGivesTheReportItsJournalAndItsCsv) {
    TabAnwenderkennlinie &tab = Justiert();
    const QTableWidget *refs = tab.Abgleich->grd_64Regression;
    // The as-found readings are taken from the reference grid the technician saw, column 0 of rows
    // 0 and 1.
    const QString tIst0 = refs->item(0, 0)->text();
    const QString tIst100 = refs->item(1, 0)->text();
    ASSERT_NE(tIst0.toDouble(), 0.0) << "the sensor read high before the adjustment";
    QString nummer;
    Bericht(tab.btn_64Bericht, [&](frm_Kalibrierbericht &d) {
        EXPECT_EQ(d.grd_Unsicherheit->rowCount(), 2);
        // The uncertainty grid has one row per reference, and the proposed next calibration is a
        // year on.
        EXPECT_EQ(d.dtp_NaechsteKalibrierung->date(), QDate(2027, 3, 14)) << "a year on";
        Ausfuellen(d);
        d.cmb_Toleranz->setCurrentIndex(1); // class A
        // Two file names are queued and taken in turn by the PDF save dialog and then the CSV one.
        // Only the PDF is passed on to Anzeigen.
        dialoge.dateinamen = {Datei("bericht.pdf"), Datei("bericht.csv")};
        d.btn_Pdf->click();
        d.btn_Csv->click();
        nummer = d.Berichtsnummer();
        d.btn_Schliessen->click();
    });
    EXPECT_EQ(nummer, "2026-0001");
    EXPECT_TRUE(dialoge.meldungen.isEmpty()) << dialoge.Protokoll().toStdString();
    EXPECT_EQ(angezeigt, QStringList{Datei("bericht.pdf")});

    const QString text = PdfText(Datei("bericht.pdf"));
    for (const QString &s :
         {QString("Kalibrierlabor Nord"), QString("20457 Hamburg"), QString("Brauerei Süd"),
          QString("Calibration report 2026-0001"), QString("0x32510001"), QString("V1.5"),
          QString("2-point adjustment"), QString("SPRT 5681"), QString("DAkkS 4711"),
          QString("23.0 °C"), QString("IEC 60751 class A: ±(0.15 + 0.002·|t|) °C"),
          QString("Decision rule"), QString("Page 1 of"), QString("Produced by KVXKonfig")}) {
        EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
    }
    for (const auto &[tIst, tSoll] : {std::pair{tIst0, 0.0}, std::pair{tIst100, 100.0}}) {
        EXPECT_TRUE(text.contains(QRegularExpression(Erwartet(tIst, tSoll))))
            << Erwartet(tIst, tSoll).toStdString() << "\n"
            << text.toStdString();
    }

    // CSV rows are separated by CRLF. Row 1 is the 0 °C reference, with the report number first.
    // Row 2 ends with U 0.050, tolerance 0.350 and both verdicts "within".
    const QStringList csv = QString::fromUtf8(Inhalt(Datei("bericht.csv"))).split("\r\n");
    ASSERT_GE(csv.size(), 3);
    EXPECT_TRUE(csv[1].startsWith("2026-0001,0.000,")) << csv[1].toStdString();
    EXPECT_TRUE(csv[2].endsWith(",0.050,0.350,within,within")) << csv[2].toStdString();

    // The journal entry of the write keeps the number; the fields are remembered.
    const std::vector<journal::Eintrag> e = journal::Aktuell()->Eintraege(3);
    ASSERT_FALSE(e.empty());
    EXPECT_EQ(e.front().art, "curve");
    EXPECT_EQ(e.front().berichtsnummer, "2026-0001");
    // The change history shows it with the entry.
    window::frm_Aenderungen verlauf(3);
    ASSERT_GT(verlauf.grd_Eintraege->rowCount(), 0);
    EXPECT_EQ(verlauf.grd_Eintraege->item(0, 5)->text(), "2026-0001");
    // The dialog's fields are kept in the settings and fill the next dialog, and that next report
    // gets 2026-0002.
    const settings::Berichtseinstellungen gemerkt = settings::LeseBerichtseinstellungen();
    EXPECT_EQ(gemerkt.labor, "Kalibrierlabor Nord");
    EXPECT_EQ(gemerkt.adresse, "Hafenstraße 1\n20457 Hamburg");
    EXPECT_EQ(gemerkt.toleranzklasse, "A");
    Bericht(tab.btn_64Bericht, [&](frm_Kalibrierbericht &d) {
        EXPECT_EQ(d.txb_Referenzgeraet->text(), "SPRT 5681");
        EXPECT_EQ(d.cmb_Toleranz->currentIndex(), 1);
        EXPECT_EQ(d.grd_Unsicherheit->item(1, 1)->text(), "0.05");
        dialoge.dateinamen = {Datei("zweiter.csv")};
        d.btn_Csv->click();
        EXPECT_EQ(d.Berichtsnummer(), "2026-0002") << "every report a number of its own";
        d.btn_Schliessen->click();
    });
}

struct Sprachfall {
    int basis;
    QLocale::Language ort;
    QStringList texte;
};

// The three passes share one adjusted curve. Each pass switches the program's text base and the
// default locale, and the report numbers run 0001, 0002, 0003. German and Czech write the
// tolerance with a decimal comma.
TEST_F(Kalibrierbericht, ThePdfSpeaksTheProgramsLanguageWithItsNumbers) {
    const Sprachfall faelle[] = {
        {1000,
         QLocale::German,
         {"Kalibrierbericht 2026-0001", "vor Justierung", "Entscheidungsregel", "außerhalb",
          "innerhalb", "2-Punkt-Justierung", "Seite 1 von", "±0,150", "Nächste Kalibrierung"}},
        {2000,
         QLocale::English,
         {"Calibration report 2026-0002", "As found", "Decision rule", "outside", "within",
          "2-point adjustment", "Page 1 of", "±0.150", "Next calibration"}},
        {3000,
         QLocale::Czech,
         {"Kalibrační protokol 2026-0003", "před seřízením", "Rozhodovací pravidlo",
          "mimo toleranci", "v toleranci", "Dvoubodové seřízení", "Strana 1 z", "±0,150",
          "Příští kalibrace"}},
    };
    TabAnwenderkennlinie &tab = Justiert();
    for (const Sprachfall &f : faelle) {
        Sprache(f.basis);
        QLocale::setDefault(QLocale(f.ort));
        const QString pdf = Datei(QString("bericht%1.pdf").arg(f.basis));
        Bericht(tab.btn_64Bericht, [&](frm_Kalibrierbericht &d) {
            Ausfuellen(d);
            // The uncertainty is typed in the current locale's format so that the dialog can parse
            // it.
            d.txb_Unsicherheit->setText(QLocale().toString(0.05));
            d.cmb_Toleranz->setCurrentIndex(1);
            dialoge.dateinamen = {pdf};
            d.btn_Pdf->click();
            d.btn_Schliessen->click();
        });
        const QString text = PdfText(pdf);
        for (const QString &s : f.texte) {
            EXPECT_TRUE(text.contains(s)) << f.basis << ": " << s.toStdString() << "\n"
                                          << text.toStdString();
        }
    }
    EXPECT_TRUE(dialoge.meldungen.isEmpty()) << dialoge.Protokoll().toStdString();
}

// With no references taken the button is still enabled. A click gives exactly one message and
// opens no modal dialog.
TEST_F(Kalibrierbericht, WithoutReferencesTheReportIsRefusedWithAMessage) {
    TabAnwenderkennlinie &tab = Waehle(Oeffne());
    ASSERT_TRUE(tab.btn_64Bericht->isEnabled()) << "the curve in the instrument is known";
    Klicke(tab.btn_64Bericht);
    ASSERT_EQ(dialoge.meldungen.size(), 1);
    EXPECT_EQ(dialoge.meldungen[0].text,
              "A calibration report needs at least one reference: please take the references "
              "first.");
    EXPECT_TRUE(dialoge.modale.isEmpty());
}

TEST_F(Kalibrierbericht, AFailedSaveKeepsTheOldFileAndSaysWhy) {
    TabAnwenderkennlinie &tab = Justiert();
    // An older file at the target path shows whether a failed save leaves it untouched.
    QFile alt(Datei("bericht.pdf"));
    ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
    alt.write("the report of last year");
    alt.close();
    Bericht(tab.btn_64Bericht, [&](frm_Kalibrierbericht &d) {
        Ausfuellen(d);
        // Not a number: nothing is asked, nothing written.
        d.grd_Unsicherheit->item(0, 1)->setText("x");
        // With a non-number in the uncertainty grid no file dialog opens. Its "Invalid number!" is
        // the first of the two expected messages.
        d.btn_Pdf->click();
        EXPECT_TRUE(dialoge.dateidialoge.isEmpty());
        d.grd_Unsicherheit->item(0, 1)->setText("0.05");
        dialoge.dateinamen = {Datei("bericht.pdf")};
        {
            // VolleFestplatte is scoped to this one click, so only this save meets a full disk. It
            // must give a critical "Error 57" message, keep the old file, show nothing and leave
            // the journal entry without a report number.
            testhilfe::VolleFestplatte voll(2000);
            d.btn_Pdf->click();
        }
        d.btn_Schliessen->click();
    });
    ASSERT_EQ(dialoge.meldungen.size(), 2) << dialoge.Protokoll().toStdString();
    EXPECT_EQ(dialoge.meldungen[0].text, "Invalid number!");
    EXPECT_EQ(dialoge.meldungen[1].symbol, ui::Symbol::Kritisch);
    EXPECT_TRUE(dialoge.meldungen[1].text.startsWith("Error 57: Device I/O error"))
        << dialoge.Protokoll().toStdString();
    EXPECT_EQ(Inhalt(Datei("bericht.pdf")), "the report of last year");
    EXPECT_TRUE(angezeigt.isEmpty());
    EXPECT_TRUE(journal::Aktuell()->Eintraege(3).front().berichtsnummer.isEmpty());
}

TEST_F(Kalibrierbericht, MoistureReferencesCopiedIntoACurveAndWritten) {
    // A moisture meter with two user curves; its tab is chosen by a mouse click on the tab bar.
    window::frm_KVX &w = Mit(testhilfe::Feuchtemesser(2));
    QTabBar *leiste = w.Register->tabBar();
    QTest::mouseClick(leiste, Qt::LeftButton, {},
                      leiste->tabRect(instrument::TabFeuchtekennlinien).center());
    auto &tab = *w.Seite<tabs::TabFeuchtekennlinien>();
    tab.btn_529UserTabOpen->click();
    // Two references, each an internal reading against the true moisture: 9 for 12 and 3 for 4.
    // Interpolation and a confirmed write follow.
    for (auto [ist, soll] : {std::pair{"9", "12"}, {"3", "4"}}) {
        tab.txb_529_Ist->setText(ist);
        tab.txb_529_Soll->setText(soll);
        tab.btn_529GetRef->click();
    }
    tab.btn_529Interpol->click();
    dialoge.antworten = {true};
    tab.btn_529CopyEditToKVX->click();
    ASSERT_TRUE(tab.btn_529Bericht->isEnabled());
    Bericht(tab.btn_529Bericht, [&](frm_Kalibrierbericht &d) {
        EXPECT_EQ(d.cmb_Toleranz->count(), 1) << "no platinum classes for moisture";
        d.txb_Unsicherheit->setText("0.5");
        // A tolerance of 0 is refused with "Invalid number!" before any file dialog opens; the 2
        // set after it is taken.
        d.txb_Toleranz->setText("0");
        d.btn_Csv->click();
        EXPECT_EQ(dialoge.Protokoll(), "KVXKonfig: Invalid number!") << "a band of no width";
        EXPECT_TRUE(dialoge.dateidialoge.isEmpty());
        d.txb_Toleranz->setText("2");
        dialoge.dateinamen = {Datei("feuchte.csv")};
        d.btn_Csv->click();
        d.btn_Schliessen->click();
    });
    // The factory curve reads the internal value as it is: 3 and 9 were found
    // 1 and 3 % low; the written curve goes through the references.
    const QStringList csv = QString::fromUtf8(Inhalt(Datei("feuchte.csv"))).split("\r\n");
    ASSERT_GE(csv.size(), 3) << dialoge.Protokoll().toStdString();
    // Row 1 is the reference 4 even though it was taken second. With U 0.5 and tolerance 2, |−1| +
    // 0.5 = 1.5 ≤ 2 gives within, and |−3| − 0.5 = 2.5 > 2 gives outside. After the write both
    // deviations are 0.00. Column 0 holds the report number and is skipped by section(',', 1).
    EXPECT_EQ(csv[0].section(',', 1, 2), "Reference [%],As found [%]");
    EXPECT_EQ(csv[1].section(',', 1), "4.00,3.00,-1.00,4.00,0.00,0.50,2.00,within,within");
    EXPECT_EQ(csv[2].section(',', 1), "12.00,9.00,-3.00,12.00,0.00,0.50,2.00,outside,within");
    // The curve write is journalled as "moisture curves" and carries the report's number.
    EXPECT_EQ(journal::Aktuell()->Eintraege(3).front().art, "moisture curves");
    EXPECT_EQ(journal::Aktuell()->Eintraege(3).front().berichtsnummer, "2026-0001");
}

} // namespace
