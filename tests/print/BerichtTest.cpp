// The print dialog and the table report, printed to a PDF file and read
// back as a technician would see it.
#include "print/frm_Print.h"
#include "settings/Einstellungen.h"
#include "settings/Regional.h"
#include "texts/Laufzeitfehler.h"
#include "texts/Texte.h"
#include "window/Fensterumgebung.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include <functional>

namespace {

using print::frm_Print;
using window::frm_KVX;

// Fixture for the report tests. It records a two-channel window and drives the print dialog
// through the modal hook. Each test then checks what was queued or collected on dialoge: file
// names, printer results, messages and file dialogs.
class Bericht : public testhilfe::Fensterumgebung {
protected:
    // Per the tests, n ticks give n+1 records 0.8 s apart from 9:30:00: 4 ticks give 9:30:00.0 to
    // 9:30:03.2, and 400 ticks give 401 records.
    frm_KVX &Aufgezeichnet(int ticks) {
        frm_KVX &w = Mit(ZweiKanaele);
        Ticks(ticks);
        return w;
    }
    // Opens the print dialog from the window's menu and acts in it.
    void Drucke(frm_KVX &w, std::function<void(frm_Print &)> handeln) {
        // The handler must be registered before trigger(), because the dialog opens and runs
        // modally inside that call. Only dialogs whose object name is frm_Print reach it.
        dialoge.BeiModal("frm_Print", [&](QDialog *d) { handeln(*static_cast<frm_Print *>(d)); });
        w.mnu_DDrucken->trigger();
    }
    // Prints to a PDF file with the dialog's settings as they are.
    static void NachPdf(frm_Print &d) {
        // With PDF ticked, OK writes to the next file name queued in dialoge.dateinamen. If a
        // margin or the range is refused, the click leaves the dialog open instead.
        d.chk_PDF->setChecked(true);
        d.btn_Ok->click();
    }
    static QString Text(const QString &pdf) {
        QProcess p;
        // -layout keeps the column spacing, so the regexes below can match headings and values
        // separated by runs of blanks. The "-" argument sends the text to standard output.
        p.start("pdftotext", {"-layout", pdf, "-"});
        p.waitForFinished();
        // The PDF's text has the font's ligatures; a reader sees plain letters.
        return QString::fromUtf8(p.readAllStandardOutput())
            .replace(QChar(0xFB01), "fi")
            .replace(QChar(0xFB02), "fl");
    }
    static QString Info(const QString &pdf) {
        QProcess p;
        // pdfinfo prints lines such as "Pages: N" and the page size in points; the tests parse
        // both.
        p.start("pdfinfo", {pdf});
        p.waitForFinished();
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // All messages shown so far, printed when a message-count assertion fails so the unexpected
    // text is visible.
    QString Meldungstexte() const { return dialoge.Protokoll(); }
};

TEST_F(Bericht, OpensWithCaptionsTheWholeRangeStoredMarginsAndThePdfPrinter) {
    // The margins and print-date flag are stored before the window exists, so the dialog must load
    // them when it opens. The other fields keep their defaults: top 5, remark on.
    settings::Druckeinstellungen e;
    e.links = "20";
    e.druckdatum = false;
    settings::SchreibeDruckeinstellungen(e);
    frm_KVX &w = Aufgezeichnet(2);
    bool gesehen = false;
    Drucke(w, [&](frm_Print &d) {
        gesehen = true;
        EXPECT_EQ(d.windowTitle(), "Print: Adresse");
        // Two ticks give records at 9:30:00.0, .8 and 1.6. The start shows the first record and
        // the stop shows the last one cut to its second, 9:30:01.
        EXPECT_EQ(d.txb_ReadStartTime->text(), "9:30:00 AM");
        EXPECT_EQ(d.txb_ReadStopTime->text(), "9:30:01 AM");
        EXPECT_EQ(d.txb_ReadStartDate->text(), settings::FormatDatumRegional(QDate(2026, 3, 14)));
        EXPECT_EQ(d.txb_left->text(), "20");
        EXPECT_EQ(d.txb_top->text(), "5");
        EXPECT_FALSE(d.chk_Printdate->isChecked());
        EXPECT_TRUE(d.chk_Remark->isChecked());
        EXPECT_FALSE(d.chk_LoggerData->isVisible());
        // PDF is checked here only when the box cannot be toggled, where it must be forced on.
        if (!d.chk_PDF->isEnabled()) { // a machine without printers
            EXPECT_TRUE(d.chk_PDF->isChecked());
            EXPECT_EQ(d.lbl_Printer_txt->text(), "Printer: PDF file, no printer installed");
        }
        // Standard restores the defaults, so left goes from the stored 20 back to 15.
        d.btn_Standard->click();
        EXPECT_EQ(d.txb_left->text(), "15");
        d.btn_Cancel->click();
    });
    EXPECT_TRUE(gesehen);
    // Cancelled: the stored margins stay.
    EXPECT_EQ(settings::LeseDruckeinstellungen().links, "20");
}

// One refused margin case: four margin strings, the text number looked up with texts::HoleText,
// and the object name expected to hold focus.
struct Randfall {
    const char *name;
    const char *oben, *unten, *links, *rechts;
    int text;
    const char *fokus;
};

class Raender : public Bericht, public ::testing::WithParamInterface<Randfall> {};

TEST_P(Raender, AreRefusedWithTheFocusOnTheBoxAndNothingIsPrinted) {
    frm_KVX &w = Aufgezeichnet(1);
    // A file name is queued so a print could go ahead. The file's absence at the end shows that
    // the refusal came before any output.
    const QString pdf = ordner.filePath("raender.pdf");
    dialoge.dateinamen = {pdf};
    const Randfall &f = GetParam();
    Drucke(w, [&](frm_Print &d) {
        // Index 1 is portrait and 2 landscape (see the orientation test), so the A4 portrait
        // limits apply.
        d.opt_Orientation[1]->setChecked(true);
        d.txb_top->setText(f.oben);
        d.txb_bottom->setText(f.unten);
        d.txb_left->setText(f.links);
        d.txb_right->setText(f.rechts);
        NachPdf(d);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.focusWidget() ? d.focusWidget()->objectName() : QString("(none)"), f.fokus);
        // reject() ends the modal loop so that trigger() in Drucke returns.
        d.reject();
    });
    // Exactly one message is expected: a second would mean more than one check reported the same
    // click.
    ASSERT_EQ(dialoge.meldungen.size(), 1) << Meldungstexte().toStdString();
    EXPECT_EQ(dialoge.meldungen[0].text, texts::HoleText(f.text));
    EXPECT_EQ(dialoge.meldungen[0].symbol, ui::Symbol::Information);
    EXPECT_EQ(dialoge.meldungen[0].titel, "Print: Adresse");
    EXPECT_FALSE(QFile::exists(pdf));
}

// 711 covers fields that are negative, not a number or empty. 712 covers margins that leave no
// room: 150 + 60 mm equals A4's 210 mm width, and 200 + 90 mm still leaves 7 of 297 mm and is
// refused too.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Raender,
    ::testing::Values(Randfall{"NegativeTop", "-1", "5", "15", "5", 711, "txb_top"},
                      Randfall{"LettersInBottom", "5", "x", "15", "5", 711, "txb_bottom"},
                      Randfall{"EmptyRight", "5", "5", "15", "", 711, "txb_right"},
                      Randfall{"WiderThanA4Portrait", "5", "5", "150", "60", 712, "txb_right"},
                      Randfall{"TallerThanA4Portrait", "200", "90", "15", "5", 712, "txb_top"}),
    [](const auto &i) { return std::string(i.param.name); });

// TODAY and OLD in the date fields and in the message are replaced by the regional spelling of 14
// Mar 2026 and 1 Jan 1989 before use.
struct Bereichsfall {
    const char *name;
    const char *startDatum, *startZeit, *stoppDatum, *stoppZeit;
    const char *meldung; // the text shown
    ui::Symbol symbol;
    const char *fokus;
};

class Bereich : public Bericht, public ::testing::WithParamInterface<Bereichsfall> {};

TEST_P(Bereich, AWrongRangeIsRefusedWithItsMessageAndFocus) {
    // Three ticks give records up to 9:30:02.4, so 10 to 11 AM holds none of them.
    frm_KVX &w = Aufgezeichnet(3);
    const Bereichsfall &f = GetParam();
    const QString heute = settings::FormatDatumRegional(QDate(2026, 3, 14));
    const QString alt = settings::FormatDatumRegional(QDate(1989, 1, 1));
    auto feld = [&](const char *t) {
        return QString(t).replace("TODAY", heute).replace("OLD", alt);
    };
    Drucke(w, [&](frm_Print &d) {
        d.txb_ReadStartDate->setText(feld(f.startDatum));
        d.txb_ReadStartTime->setText(feld(f.startZeit));
        d.txb_ReadStopDate->setText(feld(f.stoppDatum));
        d.txb_ReadStopTime->setText(feld(f.stoppZeit));
        NachPdf(d);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.focusWidget() ? d.focusWidget()->objectName() : QString("(none)"), f.fokus);
        d.reject();
    });
    ASSERT_EQ(dialoge.meldungen.size(), 1) << Meldungstexte().toStdString();
    // Comparing as std::string lets the test framework print both texts when they differ.
    EXPECT_EQ(dialoge.meldungen[0].text.toStdString(), feld(f.meldung).toStdString());
    EXPECT_EQ(dialoge.meldungen[0].symbol, f.symbol);
    // Every range check must run before the file dialog would be asked for a name.
    EXPECT_TRUE(dialoge.dateidialoge.isEmpty());
}

// Unreadable or too-early values warn and put focus on the bad field. A readable range that is
// reversed or empty only informs and puts focus on the start date. For example, a stop of 9:30:01
// against a start of 9:30:02 on the same day is reversed.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Bereich,
    ::testing::Values(Bereichsfall{"NoTimeOfDay", "TODAY", "25:00", "TODAY", "9:30:02 AM",
                                   "Invalid time!", ui::Symbol::Warnung, "txb_ReadStartTime"},
                      Bereichsfall{"NoDate", "TODAY", "9:30:00 AM", "31.02.2026", "9:30:02 AM",
                                   "Invalid date!", ui::Symbol::Warnung, "txb_ReadStopDate"},
                      Bereichsfall{"Before1990", "OLD", "9:30:00 AM", "TODAY", "9:30:02 AM",
                                   "OLD: Invalid date! (Must be later than: Jan.,1st 1990)",
                                   ui::Symbol::Warnung, "txb_ReadStartDate"},
                      Bereichsfall{"StopBeforeStartOnTheSameDay", "TODAY", "9:30:02 AM", "TODAY",
                                   "9:30:01 AM",
                                   "Start of table cannot be later than end of table!",
                                   ui::Symbol::Information, "txb_ReadStartDate"},
                      Bereichsfall{"NoRecordInTheRange", "TODAY", "10:00:00 AM", "TODAY",
                                   "11:00:00 AM", "There are no records in the chosen range!",
                                   ui::Symbol::Information, "txb_ReadStartDate"}),
    [](const auto &i) { return std::string(i.param.name); });

TEST_F(Bericht, PrintsTheChosenRangeWithTitleCommentHeadingsValuesPageAndDate) {
    frm_KVX &w = Aufgezeichnet(4); // records at 9:30:00.0, .8, 1.6, 2.4, 3.2
    const QString pdf = ordner.filePath("bericht.pdf");
    dialoge.dateinamen = {pdf};
    Drucke(w, [&](frm_Print &d) {
        d.txb_ReadStartTime->setText("9:30:01 AM");
        d.txb_ReadStopTime->setText("9:30:02 AM");
        d.txb_Kommentar->setPlainText("Probe 7, after repair");
        NachPdf(d);
        // The indexes count from 1: 9:30:01.6 is the third record and 9:30:02.4 the fourth.
        EXPECT_EQ(d.TabellenStartIndex, 3);
        EXPECT_EQ(d.TabellenStopIndex, 4); // 9:30:02.4 lies within the stop's second
    });
    ASSERT_TRUE(dialoge.meldungen.isEmpty()) << Meldungstexte().toStdString();
    const QString text = Text(pdf);
    EXPECT_TRUE(text.contains("Adresse")) << text.toStdString();
    EXPECT_TRUE(text.contains("Probe 7, after repair"));
    // One heading per channel, each with its unit line beneath.
    EXPECT_TRUE(text.contains(QRegularExpression("Date +Time +Temperature +Temperature")));
    EXPECT_TRUE(text.contains(QRegularExpression("\\[°C\\] +\\[°C\\]")));
    const QString datum = QLocale().toString(QDate(2026, 3, 14), QLocale::ShortFormat);
    // Each printed row carries the first channel's 21.25 and "Sensor break" for the second, and
    // exactly the two rows in range appear.
    EXPECT_EQ(text.count(QRegularExpression(datum + " +9:30:0[12] AM +21.25 +Sensor break")), 2);
    EXPECT_FALSE(text.contains("9:30:00 AM"));
    EXPECT_FALSE(text.contains("9:30:03 AM"));
    EXPECT_TRUE(text.contains("Page 1"));
    EXPECT_TRUE(text.contains("Table " + mdi->windowTitle()));
    // The print date shows the same day as the records and 9:30 AM.
    EXPECT_TRUE(text.contains("Printdate: " + datum + " 9:30 AM")) << text.toStdString();
    EXPECT_TRUE(Info(pdf).contains(QRegularExpression("Pages: +1\n")));
    // The comment stays with the window, the settings with the program.
    EXPECT_EQ(w.DatenKommentar, "Probe 7, after repair");
    EXPECT_FALSE(dialoge.modale.isEmpty());
}

// The report says what it was read from and sums up the printed range: per
// column the count, least, greatest and mean of its values, the sensor
// break counting for nothing.
TEST_F(Bericht, NamesTheInstrumentOnEveryPageAndSumsUpThePrintedRange) {
    // Starting at 9:30:01 drops the records at 9:30:00.0 and .8. Of 401 records, 399 are summed.
    frm_KVX &w = Aufgezeichnet(400);
    const QString pdf = ordner.filePath("bericht.pdf");
    dialoge.dateinamen = {pdf};
    Drucke(w, [&](frm_Print &d) {
        d.txb_ReadStartTime->setText("9:30:01 AM");
        NachPdf(d);
    });
    ASSERT_TRUE(dialoge.meldungen.isEmpty()) << Meldungstexte().toStdString();
    const QString text = Text(pdf);
    // The page count comes from pdfinfo. The type line must appear once per page, so its count in
    // the text equals the page count.
    const int seiten = QRegularExpression("Pages: +(\\d+)").match(Info(pdf)).captured(1).toInt();
    ASSERT_GE(seiten, 2);
    ASSERT_FALSE(w.Daten.Typzeile.isEmpty());
    EXPECT_TRUE(w.Daten.Typzeile.contains("#31210007"));
    EXPECT_EQ(text.count(w.Daten.Typzeile), seiten) << text.left(2000).toStdString();
    EXPECT_EQ(text.count(QRegularExpression("Summary +Count +Minimum +Maximum +Mean")), 1);
    // Records 3 .. 401: the first two lie before 9:30:01.
    EXPECT_EQ(text.count(QRegularExpression("Temperature \\[°C\\] +399 +21.25 +21.25 +21.250\n")),
              1)
        << text.left(2000).toStdString();
    // The second channel holds only sensor breaks, so its count is 0 and the other columns show
    // dashes.
    EXPECT_EQ(text.count(QRegularExpression("Temperature \\[°C\\] +0 +--- +--- +---\n")), 1);
}

// Two records in one second must not print the same time; in a range
// where seconds tell them apart, seconds are what it shows (above).
TEST_F(Bericht, RecordsSharingASecondAreToldApartByMilliseconds) {
    frm_KVX &w = Aufgezeichnet(4); // records at 9:30:00.0, .8, 1.6, 2.4, 3.2
    // The German locale is set after recording and before printing. Times print as 24-hour with
    // comma milliseconds, e.g. 09:30:00,800.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString pdf = ordner.filePath("bericht.pdf");
    dialoge.dateinamen = {pdf};
    // The whole range is printed. Records at 9:30:00.0 and 00.8 share a second, so every row shows
    // milliseconds and each time appears once.
    Drucke(w, [&](frm_Print &d) { NachPdf(d); });
    ASSERT_TRUE(dialoge.meldungen.isEmpty()) << Meldungstexte().toStdString();
    const QString text = Text(pdf);
    for (const char *zeit :
         {"09:30:00,000", "09:30:00,800", "09:30:01,600", "09:30:02,400", "09:30:03,200"}) {
        EXPECT_EQ(text.count(zeit), 1) << zeit << "\n" << text.toStdString();
    }
}

TEST_F(Bericht, ManyRecordsFillPagesInBlocksAndBothOrientationsPrint) {
    frm_KVX &w = Aufgezeichnet(400);
    // Both orientations print from the same window, each to its own file.
    for (const char *ausrichtung : {"portrait", "landscape"}) {
        const QString pdf = ordner.filePath(QString(ausrichtung) + ".pdf");
        dialoge.dateinamen = {pdf};
        Drucke(w, [&](frm_Print &d) {
            d.opt_Orientation[QString(ausrichtung) == "portrait" ? 1 : 2]->setChecked(true);
            NachPdf(d);
        });
        const QString info = Info(pdf);
        // A4 is 595 x 842 points upright and 842 x 595 lying.
        EXPECT_TRUE(info.contains(QString(ausrichtung) == "portrait" ? "595 x 842" : "842 x 595"))
            << info.toStdString();
        // Every record once, and each page numbered.
        const QString text = Text(pdf);
        EXPECT_EQ(text.count("Sensor break"), 401) << ausrichtung;
        const int seiten = QRegularExpression("Pages: +(\\d+)").match(info).captured(1).toInt();
        EXPECT_GE(seiten, 2);
        // The last page number printed equals pdfinfo's page count.
        EXPECT_TRUE(text.contains("Page " + QString::number(seiten)));
    }
    EXPECT_TRUE(dialoge.meldungen.isEmpty()) << Meldungstexte().toStdString();
}

TEST_F(Bericht, ABlockWiderThanThePageStandsAloneOnEachPageInsteadOfLooping) {
    // Five ticks give six records.
    frm_KVX &w = Aufgezeichnet(5);
    const QString pdf = ordner.filePath("schmal.pdf");
    dialoge.dateinamen = {pdf};
    Drucke(w, [&](frm_Print &d) {
        d.opt_Orientation[1]->setChecked(true);
        d.txb_left->setText("150");
        d.txb_right->setText("45"); // 15 mm of paper for a block several times as wide
        // Top 250 plus bottom 20 leaves 27 of 297 mm.
        d.txb_top->setText("250");
        d.txb_bottom->setText("20"); // room for a handful of rows only
        NachPdf(d);
    });
    ASSERT_TRUE(dialoge.meldungen.isEmpty()) << Meldungstexte().toStdString();
    const QString info = Info(pdf);
    const int seiten = QRegularExpression("Pages: +(\\d+)").match(info).captured(1).toInt();
    // The report needs more than one page but no more than one page per record, so the narrow
    // layout still ends.
    EXPECT_GE(seiten, 2);
    EXPECT_LE(seiten, 6);
}

TEST_F(Bericht, AFailedPrintIsReportedLeavesNoFileAndTheOldOneStays) {
    frm_KVX &w = Aufgezeichnet(1);
    // The subfolder is never created here, so the file cannot be written.
    const QString fehlt = ordner.filePath("fehlt/bericht.pdf");
    dialoge.dateinamen = {fehlt};
    Drucke(w, [](frm_Print &d) { NachPdf(d); });
    // First comes the file-access runtime message, then the warning that the table was not
    // printed.
    ASSERT_EQ(dialoge.meldungen.size(), 2) << Meldungstexte().toStdString();
    EXPECT_EQ(dialoge.meldungen[0].text, texts::Laufzeitmeldung(texts::Dateizugriff));
    EXPECT_EQ(dialoge.meldungen[1].text, "Table could not be printed");
    EXPECT_EQ(dialoge.meldungen[1].symbol, ui::Symbol::Warnung);
    EXPECT_FALSE(QFile::exists(fehlt));

    // A cancelled file dialog keeps the dialog open and prints nothing.
    dialoge.meldungen.clear();
    // A null file name answers the file dialog as cancelled.
    dialoge.dateinamen = {QString()};
    Drucke(w, [](frm_Print &d) {
        NachPdf(d);
        EXPECT_TRUE(d.isVisible());
        d.reject();
    });
    EXPECT_TRUE(dialoge.meldungen.isEmpty());
}

TEST_F(Bericht, EscapeClosesWithoutPrintingAndEveryWayOpensTheDialog) {
    frm_KVX &w = Aufgezeichnet(1);
    int geoeffnet = 0;
    // One handler serves all three ways of opening the dialog: the menu, the toolbar's "print"
    // button and the Print key sequence.
    dialoge.BeiModal("frm_Print", [&](QDialog *d) {
        ++geoeffnet;
        auto &p = *static_cast<frm_Print *>(d);
        p.txb_left->setText("30");
        // Escape closes the dialog without printing. The 30 typed into the left margin is
        // therefore never stored, and the default 15 remains.
        QTest::keyClick(d, Qt::Key_Escape);
        EXPECT_FALSE(d->isVisible());
    });
    w.mnu_DDrucken->trigger();
    mdi->Toolbar_ButtonClick("print");
    QTest::keySequence(&w, QKeySequence::Print);
    EXPECT_EQ(geoeffnet, 3);
    EXPECT_TRUE(dialoge.dateidialoge.isEmpty());
    EXPECT_EQ(settings::LeseDruckeinstellungen().links, "15");
}

TEST_F(Bericht, PrinterSetupFromTheDialogReportsAFailureAndEnterPrints) {
    frm_KVX &w = Aufgezeichnet(1);
    const QString pdf = ordner.filePath("enter.pdf");
    dialoge.dateinamen = {pdf};
    // Queued printer-setup results: the first, ui::AbbruchFehler, stands for a cancelled setup;
    // the second, 5, leads to the warning.
    dialoge.druckerergebnisse = {ui::AbbruchFehler, 5};
    Drucke(w, [&](frm_Print &d) {
        d.btn_Setup->click(); // cancelled: silent
        EXPECT_TRUE(dialoge.meldungen.isEmpty());
        d.btn_Setup->click();
        ASSERT_EQ(dialoge.meldungen.size(), 1);
        EXPECT_EQ(dialoge.meldungen[0].symbol, ui::Symbol::Warnung);
        EXPECT_TRUE(d.isVisible());
        d.chk_PDF->setChecked(true);
        // Return in the top margin box prints, as the PDF file's existence shows.
        QTest::keyClick(d.txb_top, Qt::Key_Return);
    });
    EXPECT_TRUE(QFile::exists(pdf));
}

TEST_F(Bericht, SettingsAreStoredAfterPrinting) {
    frm_KVX &w = Aufgezeichnet(1);
    dialoge.dateinamen = {ordner.filePath("einstellungen.pdf")};
    // Changed fields are stored only once the print has gone ahead; compare the cancel and Escape
    // tests, where they are not.
    Drucke(w, [](frm_Print &d) {
        d.txb_top->setText("12");
        d.chk_Printdate->setChecked(false);
        d.chk_Remark->setChecked(false);
        NachPdf(d);
    });
    const settings::Druckeinstellungen e = settings::LeseDruckeinstellungen();
    EXPECT_EQ(e.oben, "12");
    EXPECT_FALSE(e.druckdatum);
    EXPECT_FALSE(e.bemerkung);
}

} // namespace
