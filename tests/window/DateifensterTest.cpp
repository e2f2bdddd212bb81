// Windows that show a file without an instrument, opened from the main
// window's File menu.
#include "bus/GeraeteTabelle.h"
#include "files/Kurvendatei.h"
#include "files/Textdatei.h"
#include "instrument/Tabregeln.h"
#include "tabs/TabAnwenderkennlinie.h"
#include "tabs/TabDruck.h"
#include "tabs/TabFeuchtekennlinien.h"
#include "texts/Texte.h"
#include "window/Fensterumgebung.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>

using window::frm_KVX;

namespace {

// Fixture for file windows: Schreibe puts test files into a temporary folder, and Zuletzt finds an
// open window through the bus slot tables.
class Dateifenster : public testhilfe::Fensterumgebung {
protected:
    // Writes the text as Latin-1 into the temporary folder and returns the full path; a failed
    // open is recorded as a test failure, but the path is still returned.
    QString Schreibe(const QString &name, const QString &text) {
        const QString pfad = ordner.filePath(name);
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toLatin1());
        return pfad;
    }
    // Scans the slots from the last one down to 1, never slot 0, and returns the first one that
    // has a window and whose table entry is not marked Frei.
    frm_KVX &Zuletzt() {
        for (std::size_t i = bus::GeraeteFenster.size(); i-- > 1;) {
            if (bus::GeraeteFenster[i] && !bus::GeraeteTabelle[i].Frei) {
                return *static_cast<frm_KVX *>(bus::GeraeteFenster[i]);
            }
        }
        ADD_FAILURE() << "no window";
        return *static_cast<frm_KVX *>(bus::GeraeteFenster[1]);
    }
    // It is removed with its files when the fixture is destroyed, so every test starts from an
    // empty folder.
    QTemporaryDir ordner;
};

TEST_F(Dateifenster, CurveFileOpensInTheCurveTabAndSavesUnderItsName) {
    Bank();
    Starte();
    files::Temperaturkurve k;
    k.punkte = {{"1", 18.52008, -200}, {"2", 100, 0}};
    const QString datei =
        Schreibe("a.lin", files::TemperaturkurveText(files::Kopf("x", "y", "z"), k));
    // The faked file dialog answers with this path, so the File menu's open action opens it
    // without a user.
    dialoge.dateinamen = {datei};
    mdi->mnu_DOeffnen->trigger();
    frm_KVX &w = Zuletzt();
    // A file window has base address 0: it is tied to no instrument.
    EXPECT_EQ(w.Basisadresse, 0);
    EXPECT_EQ(w.windowTitle(), datei);
    EXPECT_TRUE(w.TabSichtbar(instrument::TabAnwenderkennlinie));
    EXPECT_EQ(w.Register->currentIndex(), instrument::TabAnwenderkennlinie);
    auto *tab = w.Seite<tabs::TabAnwenderkennlinie>();
    ASSERT_EQ(tab->grd_64DatenEdit->rowCount(), 2);
    // Row 1 is the second point; its value 100 is shown with five decimals.
    EXPECT_EQ(tab->grd_64DatenEdit->item(1, 1)->text(), "100.00000");
    EXPECT_TRUE(tab->btn_64Pt100EN->isEnabled()) << "the curve can be edited";
    EXPECT_FALSE(tab->btn_64CopyEditToKVX->isEnabled()) << "there is no instrument to write to";
    EXPECT_FALSE(tab->btn_64UserTabOpen->isEnabled());
    EXPECT_TRUE(dialoge.meldungen.isEmpty()) << dialoge.Protokoll().toStdString();

    // The same file again brings this window to the front.
    dialoge.dateinamen = {datei};
    // Opening the same path again must not add a window.
    mdi->mnu_DOeffnen->trigger();
    EXPECT_EQ(Offene(), 1);

    // Save As proposes the caption; another file window's name is refused.
    const QString andere =
        Schreibe("b.lin", files::TemperaturkurveText(files::Kopf("x", "y", "z"), k));
    // Opens the file without the dialog, so dateinamen is left for the Save As below.
    mdi->DateifensterOeffnen(andere);
    EXPECT_EQ(Offene(), 2);
    dialoge.dateidialoge.clear();
    // Two dialog answers: first the other window's file, which is refused with text 728, and then
    // the window's own file. So two dialogs are recorded, and the first one carries the caption as
    // its proposed name.
    dialoge.dateinamen = {andere, datei};
    EXPECT_EQ(w.DateiSpeichernUnter(1), 0);
    ASSERT_EQ(dialoge.dateidialoge.size(), 2);
    EXPECT_TRUE(dialoge.dateidialoge[0].contains(" | " + datei + " | "));
    ASSERT_FALSE(dialoge.meldungen.isEmpty());
    EXPECT_EQ(dialoge.meldungen.back().text, texts::HoleText(728));

    // Unsaved edits: Yes at closing saves under the caption and closes, also
    // from a tab that has no file of its own.
    tab->SetzeZelle(2, 1, "100.10000");
    // Bearbeitet marks the curve as edited. SetzeZelle counts rows from 1: row 2, column 1 is the
    // value that item(1,1) showed as 100.00000, and it comes back below as punkte[1].x == 100.1.
    tab->Bearbeitet();
    // Leaves the curve tab before closing, to show that saving at closing does not depend on which
    // tab is in front.
    w.Register->setCurrentIndex(instrument::TabGeraet);
    // One Yes for the unsaved-changes question; Entladen then saves under the caption and returns
    // true for a closed window.
    dialoge.antworten = {true};
    EXPECT_TRUE(w.Entladen());
    QFile gespeichert(datei);
    ASSERT_TRUE(gespeichert.open(QIODevice::ReadOnly));
    const files::Gelesen g = files::LiesTemperaturkurve(QString::fromLatin1(gespeichert.readAll()));
    ASSERT_EQ(g.punkte.size(), 2u) << "the file keeps its curve";
    EXPECT_EQ(g.punkte[1].x, 100.1);
}

TEST_F(Dateifenster, ConfigurationFileShowsItsForm) {
    Bank();
    Starte();
    encoders::Druckkonfiguration k;
    encoders::SetzeDrucktabelle(k);
    // Eighteen raw values; index 14 is -55 and index 15 is 10130, shown below with one decimal as
    // -5.5 and 1013.0.
    k.KonfigWert = {30, 1, 0, 25, 0, 2, -150, 0, 0, 30, 0, 2, 1000, 8500, -55, 10130, 1, 5};
    const QString datei =
        Schreibe("c.kdm", files::DruckText(files::Kopf("x", "y", "z"), "1.5.0", k, '.'));
    mdi->DateifensterOeffnen(datei);
    frm_KVX &w = Zuletzt();
    auto *tab = w.Seite<tabs::TabDruck>();
    EXPECT_EQ(w.Register->currentIndex(), instrument::TabDruck);
    // isVisibleTo(tab) checks the form against its own tab, whether or not the window itself is
    // shown.
    EXPECT_TRUE(tab->frm_KVX86Konf->isVisibleTo(tab));
    EXPECT_EQ(tab->cmb_86Konfig[15]->currentText(), "1013.0");
    EXPECT_EQ(tab->cmb_86Konfig[14]->currentText(), "-5.5");
    EXPECT_FALSE(tab->btn_86Konf_speichern->isEnabled()) << "no instrument to write to";
    EXPECT_FALSE(tab->btn_86Konf_laden->isEnabled());

    // Saving takes what the form shows.
    tab->cmb_86Konfig[15]->setEditText("999.9");
    ASSERT_EQ(w.DateiSpeichern(datei), 0);
    encoders::Druckkonfiguration gelesen;
    encoders::SetzeDrucktabelle(gelesen);
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    files::LiesDruck(QString::fromLatin1(f.readAll()), gelesen);
    // Saving reads the edited combo box text: 999.9 comes back as the raw value 9999, on the same
    // one-decimal scale as 10130 for 1013.0.
    EXPECT_EQ(gelesen.KonfigWert[15], 9999);
    // The tare button stays disabled after saving, since there is no instrument.
    EXPECT_FALSE(tab->btn_86Konfig_TareSet[0]->isEnabled());
}

TEST_F(Dateifenster, MoistureFileShowsOnTheFirstPage) {
    Bank();
    Starte();
    files::Feuchtekurve k;
    k.kurvennummer = 3;
    // Twenty points with x = 1.5·j and y = 2·j, so point 20 is 30 and 40.
    for (int j = 1; j <= 20; ++j) {
        k.punkte.push_back({QString::number(j), j * 1.5, j * 2.0});
    }
    const QString datei = Schreibe("d.kdm", files::FeuchtekurveText(files::Kopf("x", "y", "z"), k));
    mdi->DateifensterOeffnen(datei);
    frm_KVX &w = Zuletzt();
    EXPECT_EQ(w.Register->currentIndex(), instrument::TabFeuchtekennlinien);
    auto *tab = w.Seite<tabs::TabFeuchtekennlinien>();
    // Page 0, row 20, columns 1 and 2: the last point, written with two decimals.
    EXPECT_EQ(tab->Zelle(0, 20, 1), "30.00");
    EXPECT_EQ(tab->Zelle(0, 20, 2), "40.00");
    EXPECT_TRUE(dialoge.meldungen.isEmpty()) << dialoge.Protokoll().toStdString();
}

TEST_F(Dateifenster, GoneFileIsReported) {
    Bank();
    Starte();
    // The file was never written, so opening must fail with text 719 and leave no window.
    mdi->DateifensterOeffnen(ordner.filePath("weg.lin"));
    EXPECT_EQ(Offene(), 0);
    ASSERT_EQ(dialoge.meldungen.size(), 1);
    EXPECT_EQ(dialoge.meldungen[0].text, texts::HoleText(719));
}

// A window of a file shows only the tab of its file, and nothing there that
// would ask an instrument.
TEST_F(Dateifenster, OnlyTheFilesTabAndNoInstrumentControls) {
    Bank();
    Starte();
    files::Temperaturkurve k;
    k.punkte = {{"1", 18.52008, -200}, {"2", 100, 0}};
    mdi->DateifensterOeffnen(
        Schreibe("a.lin", files::TemperaturkurveText(files::Kopf("x", "y", "z"), k)));
    frm_KVX &lin = Zuletzt();
    files::Feuchtekurve f;
    for (int j = 1; j <= 20; ++j) {
        f.punkte.push_back({QString::number(j), j * 1.0, j * 1.5});
    }
    mdi->DateifensterOeffnen(
        Schreibe("b.kdm", files::FeuchtekurveText(files::Kopf("x", "y", "z"), f)));
    frm_KVX &kdm = Zuletzt();
    // For each window exactly one tab is visible, the one for its file type; Register->count()
    // includes hidden tabs too.
    for (auto [w, tab] : {std::pair{&lin, int(instrument::TabAnwenderkennlinie)},
                          std::pair{&kdm, int(instrument::TabFeuchtekennlinien)}}) {
        for (int t = 0; t < w->Register->count(); ++t) {
            EXPECT_EQ(w->Register->isTabVisible(t), t == tab) << "tab " << t;
        }
    }
    auto *feuchte = kdm.Seite<tabs::TabFeuchtekennlinien>();
    // Buttons that would read from an instrument stay disabled.
    EXPECT_FALSE(feuchte->btn_529UserTabOpen->isEnabled());
    EXPECT_FALSE(feuchte->btn_529ReadR->isEnabled());
    EXPECT_TRUE(dialoge.meldungen.isEmpty()) << dialoge.Protokoll().toStdString();
}

} // namespace
