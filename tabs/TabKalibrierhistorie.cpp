/*
 * Reads the instrument's calibration history into a read-only grid, shows the calibration interval
 * with its due date, and lets the interval be written back and the history be copied or saved as
 * text. `NachIdentifikation` sets the calibration kind `m_art` from the type code, and that kind
 * decides the grid's columns, titles and widths. The load button reads everything through a
 * `Historiendienst`, fills the grid and updates the last calibration date, which `FaelligZeigen`
 * turns into a due date. `Zelle`, `SetzeZelle` and `Zeile` share one row numbering: row 0 is the
 * header, and data row z lives in grid row z - 1. Copying and saving both read rows through that
 * numbering, and saving is bounded by `KalAnzahl`.
 */
#include "tabs/TabKalibrierhistorie.h"

#include "dienste/Historiendienst.h"
#include "instrument/Historienzeilen.h"

#include "bus/GeraeteTabelle.h"
#include "bus/OleDatum.h"
#include "bus/Zugriff.h"
#include "files/Historiendatei.h"
#include "files/Textdatei.h"
#include "instrument/Dateiablage.h"
#include "instrument/Eingabehilfen.h"
#include "instrument/Tabregeln.h"
#include "texts/Laufzeitfehler.h"
#include "texts/Texte.h"
#include "ui/Codepage.h"
#include "ui/Dateien.h"
#include "ui/Dialoge.h"
#include "ui/Edition.h"
#include "ui/Rahmen.h"
#include "ui/Steuerelemente.h"
#include "ui/Twips.h"
#include "ui/Uhr.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tabs {

using encoders::KalArt;

namespace {

// The progress bar counts up to this many records and then stays full.
constexpr int ErwarteteRecords = 16;

// Returns the frame, which may be null; every caller here checks for that before showing or moving
// the progress bar.
ui::Rahmen *Rahmen() {
    return ui::rahmen();
}

} // namespace

// The grid is read-only and selects whole rows in one contiguous block, and this tab filters its
// key presses so it can copy the selection itself.
TabKalibrierhistorie::TabKalibrierhistorie(instrument::Fensterkontext &kontext, QWidget *eltern)
    : Registerseite(kontext, eltern) {
    setObjectName(QStringLiteral("TabKalibrierhistorie"));
    frm_KalData = ui::Benannt<QGroupBox>("frm_KalData", this);
    grd_KalData = ui::Benannt<QTableWidget>("grd_KalData", frm_KalData);
    grd_KalData->setColumnCount(6);
    grd_KalData->verticalHeader()->setVisible(false);
    grd_KalData->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd_KalData->setSelectionBehavior(QAbstractItemView::SelectRows);
    grd_KalData->setSelectionMode(QAbstractItemView::ContiguousSelection);
    grd_KalData->setTabKeyNavigation(false);
    grd_KalData->setWordWrap(false);
    grd_KalData->installEventFilter(this);
    btn_KalData_laden = ui::Knopf("btn_KalData_laden", this);
    btn_KalData_saveFile = ui::Knopf("btn_KalData_saveFile", this);
    // Saving stays greyed until a read has filled the grid with a valid record count.
    btn_KalData_saveFile->setEnabled(false);
    frm_CalInterval = ui::Benannt<QGroupBox>("frm_CalInterval", this);
    txb_CalInterval = ui::Benannt<QLineEdit>("txb_CalInterval", frm_CalInterval);
    lbl_CalIntervalTage = ui::Beschriftung("lbl_CalIntervalTage", frm_CalInterval);
    btn_CalInterval_speichern = ui::Knopf("btn_CalInterval_speichern", frm_CalInterval);
    btn_CalInterval_speichern->setEnabled(false);
    lbl_KalFaellig = ui::Beschriftung("lbl_KalFaellig", frm_CalInterval);
    // The interval frame stays hidden until a history read returns an interval.
    frm_CalInterval->hide();

    auto *daten = new QVBoxLayout(frm_KalData);
    daten->addWidget(grd_KalData);
    auto *intervall = new QHBoxLayout(frm_CalInterval);
    txb_CalInterval->setFixedWidth(ui::Twips(900));
    intervall->addWidget(txb_CalInterval);
    intervall->addWidget(lbl_CalIntervalTage);
    intervall->addWidget(btn_CalInterval_speichern);
    intervall->addSpacing(ui::Twips(300));
    intervall->addWidget(lbl_KalFaellig);
    intervall->addStretch(1);
    auto *seite = new QVBoxLayout(this);
    seite->setContentsMargins(ui::Twips(200), ui::Twips(100), ui::Twips(200), ui::Twips(100));
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addWidget(btn_KalData_laden);
    knoepfe->addWidget(btn_KalData_saveFile);
    knoepfe->addStretch(1);
    seite->addLayout(knoepfe);
    seite->addWidget(frm_CalInterval);
    seite->addWidget(frm_KalData, 1);

    connect(btn_KalData_laden, &QPushButton::clicked, this,
            &TabKalibrierhistorie::btn_KalData_laden_Click);
    connect(btn_KalData_saveFile, &QPushButton::clicked, this,
            [this] { pHHistorieSpeichernUnter(); });
    connect(txb_CalInterval, &QLineEdit::textChanged, this,
            &TabKalibrierhistorie::txb_CalInterval_Change);
    connect(btn_CalInterval_speichern, &QPushButton::clicked, this,
            &TabKalibrierhistorie::btn_CalInterval_speichern_Click);
    // `SetzeTexte` ends in `GitterLayout`, so the columns are laid out once here with the kind
    // known so far.
    SetzeTexte();
}

QString TabKalibrierhistorie::Reitertext() const {
    // The tab title is text 782 followed by the suffix of the current calibration kind.
    return texts::HoleText(782) + m_art.suffix;
}

void TabKalibrierhistorie::SetzeTexte() {
    using texts::HoleText;
    btn_KalData_laden->setText(HoleText(784));
    btn_KalData_saveFile->setText(HoleText(783));
    frm_KalData->setTitle(HoleText(782));
    frm_CalInterval->setTitle(HoleText(789));
    lbl_CalIntervalTage->setText(HoleText(790));
    btn_CalInterval_speichern->setText(HoleText(956));
    GitterLayout();
}

void TabKalibrierhistorie::NachIdentifikation() {
    // The column set depends on the calibration kind, so the grid is laid out again as soon as the
    // type is known.
    m_art = encoders::KalibrierArt(m_kontext.Daten.Typkennung);
    GitterLayout();
}

void TabKalibrierhistorie::GitterLayout() {
    using texts::HoleText;
    const std::vector<instrument::Historienspalte> spalten = instrument::Historienspalten(m_art);
    grd_KalData->setColumnCount(static_cast<int>(spalten.size()));
    // Each column gets the larger of its configured width in twips and the width its title asks
    // for, so no title is cut.
    grd_KalData->setHorizontalHeaderLabels(instrument::Historienkoepfe(m_art));
    // Each column as wide as its values need, and its title whole.
    for (std::size_t s = 0; s < spalten.size(); ++s) {
        const int spalte = static_cast<int>(s);
        grd_KalData->setColumnWidth(
            spalte, std::max(ui::Twips(spalten[s].breite),
                             grd_KalData->horizontalHeader()->sectionSizeHint(spalte)));
    }
    // Oxygen instruments get a minimum frame width, slightly larger when the suffix is " dO2".
    if (m_art.art == KalArt::Sauerstoff) {
        frm_KalData->setMinimumWidth(
            ui::Twips(m_art.suffix == QLatin1String(" dO2") ? 9400 : 9300));
    }
}

QString TabKalibrierhistorie::Zelle(int zeile, int spalte) const {
    // Row 0 reads the header title; a missing item reads as an empty string in both cases. For
    // example, `Zelle(1, 0)` reads grid row 0, column 0.
    if (zeile == 0) {
        const QTableWidgetItem *k = grd_KalData->horizontalHeaderItem(spalte);
        return k ? k->text() : QString();
    }
    const QTableWidgetItem *z = grd_KalData->item(zeile - 1, spalte);
    return z ? z->text() : QString();
}

void TabKalibrierhistorie::SetzeZelle(int zeile, int spalte, const QString &text) {
    // Data row `zeile` is written to grid row `zeile - 1`; callers here pass 1 and up.
    grd_KalData->setItem(zeile - 1, spalte, new QTableWidgetItem(text));
}

QStringList TabKalibrierhistorie::Zeile(int zeile) const {
    // Collects every column of one row in the shared numbering, so row 0 yields the titles.
    QStringList zellen;
    for (int s = 0; s < grd_KalData->columnCount(); ++s) {
        zellen << Zelle(zeile, s);
    }
    return zellen;
}

bool TabKalibrierhistorie::Angeboten() const {
    const instrument::Geraetedaten &d = m_kontext.Daten;
    // Without a base address this returns false silently; a tab not offered for this type and
    // firmware also shows a warning.
    if (d.Basisadresse <= 0) {
        return false;
    }
    if (instrument::TabAngeboten(d.Typkennung, d.Firmwareversion,
                                 instrument::TabKalibrierhistorie)) {
        return true;
    }
    instrument::Melde(ui::Symbol::Warnung, bus::HoleFehlertext(bus::ErgNichtVorhanden));
    return false;
}

void TabKalibrierhistorie::FaelligZeigen() {
    // With no last calibration date or an interval of 0 or less, the due label is emptied.
    if (!m_letzteKalibrierung.isValid() || KalIntervall <= 0) {
        lbl_KalFaellig->clear();
        return;
    }
    const QDate faellig = m_letzteKalibrierung.addDays(KalIntervall);
    const QDate heute = ui::uhr().Jetzt().date();
    const QString datum = QLocale().toString(faellig, QLocale::ShortFormat);
    // The due date is the last calibration plus the interval in days. Past due gives text 814, due
    // within 14 days gives 815, and anything later gives 813. For example, a 30-day interval with
    // the last calibration 20 days ago is due in 10 days, so 815 is chosen.
    const int text = faellig < heute ? 814 : heute.daysTo(faellig) <= 14 ? 815 : 813;
    lbl_KalFaellig->setText(texts::HoleText(text).arg(datum));
    // Only 813 stays uncoloured; the two warning texts turn red and are also passed to the
    // window's notice callback when one is set.
    lbl_KalFaellig->setStyleSheet(text == 813 ? QString() : QStringLiteral("color: red"));
    if (text != 813 && m_kontext.Hinweis) {
        m_kontext.Hinweis(lbl_KalFaellig->text());
    }
}

QString TabKalibrierhistorie::Unbekannt() {
    return QStringLiteral("---");
}

dienste::Historiendienst TabKalibrierhistorie::Dienst() const {
    // A new service is built on each call from the current base address, so a changed address is
    // picked up at once.
    return dienste::Historiendienst(dienste::Zugang(m_kontext.Daten.Basisadresse));
}

void TabKalibrierhistorie::btn_KalData_laden_Click() {
    if (!Angeboten()) {
        return;
    }
    instrument::Sanduhr sanduhr;
    if (auto *r = Rahmen()) {
        r->ZeigeFortschritt(texts::HoleText(784));
        r->SetzeFortschritt(0);
    }
    // Maps records done to percent, capped at 16: 4 records give 25, while 20 records give 100 and
    // the bar stays full.
    struct Balken : dienste::Fortschritt {
        void Schritt(int erledigt, int) override {
            if (auto *rahmen = Rahmen()) {
                rahmen->SetzeFortschritt(std::min(erledigt, ErwarteteRecords) * 100 /
                                         ErwarteteRecords);
            }
        }
    } balken;
    const dienste::Historienlesen l = Dienst().Lies(balken);
    // The interval is shown only when the read delivered one; saving stays greyed because the box
    // now matches what is stored.
    if (l.intervall) {
        KalIntervall = *l.intervall;
        frm_CalInterval->show();
        txb_CalInterval->setEnabled(true);
        txb_CalInterval->setText(QString::number(KalIntervall));
        btn_CalInterval_speichern->setEnabled(false);
    }
    // The count and the records are handled only when the read's point reached 2 or more;
    // otherwise the grid keeps what it showed.
    if (l.punkt >= 2) {
        const int32_t anzahl = l.anzahl.value_or(0);
        KalAnzahl = anzahl;
        // A missing count, or one outside 1 to `MaxRecords`, sets `KalAnzahl` to 0 so that saving
        // writes only the header.
        if (!l.anzahl || anzahl > dienste::Historiendienst::MaxRecords || anzahl < 1) {
            KalAnzahl = 0;
            // A history found empty leaves the last one shown; one that could
            // not be counted shows nothing.
            if (!l.anzahl) {
                grd_KalData->setRowCount(0);
            }
            btn_KalData_saveFile->setEnabled(false);
        } else {
            // No cell of an earlier read may stay behind a field that fails.
            grd_KalData->clearContents();
            grd_KalData->setRowCount(KalAnzahl);
            // A field that fails shows "---" (so in the file and the
            // clipboard), never an invented value.
            for (int i = 1; i <= KalAnzahl; ++i) {
                const dienste::Kalibriersatz &satz = l.saetze[static_cast<size_t>(i - 1)];
                if (satz.datum) {
                    const QDate tag = bus::OleDatumZuZeit(*satz.datum).date();
                    // The last calibration only ever moves to a later valid date, including across
                    // reads; records without a readable date are skipped.
                    if (tag.isValid() &&
                        (!m_letzteKalibrierung.isValid() || tag > m_letzteKalibrierung)) {
                        m_letzteKalibrierung = tag;
                    }
                }
                const QStringList zellen = instrument::Historienzellen(m_art, i, satz);
                // Cells beyond the grid's column count are dropped.
                for (int s = 0; s < zellen.size() && s < grd_KalData->columnCount(); ++s) {
                    SetzeZelle(i, s, zellen[s]);
                }
            }
            btn_KalData_saveFile->setEnabled(true);
            // A field error is reported with the record it hit, unless the read ended silent.
            if (!l.stumm && l.feldfehler != 0) {
                instrument::Melde(ui::Symbol::Keins,
                                  QStringLiteral("Fehler ") + QString::number(l.feldfehler) +
                                      QStringLiteral(" bei ") + QString::number(l.feldRecord));
            }
            // Each column at least as wide as its longest value.
            for (int s = 0; s < grd_KalData->columnCount(); ++s) {
                // The width after the read is never smaller than before, and it gets 100 twips of
                // slack over the longest value.
                const int vorher = grd_KalData->columnWidth(s);
                grd_KalData->resizeColumnToContents(s);
                grd_KalData->setColumnWidth(
                    s, std::max(vorher, grd_KalData->columnWidth(s) + ui::Twips(100)));
            }
        }
    }
    // The progress bar is closed before the due date is refreshed and before any error dialog
    // opens, on every path through the read.
    if (auto *rahmen = Rahmen()) {
        rahmen->SchliesseFortschritt();
    }
    FaelligZeigen();
    // A negative result code opens a critical dialog naming the code and the point the read
    // reached.
    if (l.code < 0) {
        ui::dialoge().Meldung(ui::Symbol::Kritisch, QStringLiteral("KalData_laden"),
                              QStringLiteral("Fehler ") + QString::number(l.code) +
                                  QStringLiteral(" bei ErrPoint ") + QString::number(l.punkt));
    }
}

void TabKalibrierhistorie::txb_CalInterval_Change() {
    double tage = 0;
    // The tooltip gives the upper limit as 730 days for conductivity and 365 otherwise, which
    // matches the kind passed to the validity check.
    const bool gueltig = instrument::LiesZahl(txb_CalInterval->text(), tage) &&
                         encoders::IntervallGueltig(tage, m_art.art == KalArt::Leitfaehigkeit);
    btn_CalInterval_speichern->setEnabled(gueltig);
    // A greyed button says why.
    btn_CalInterval_speichern->setToolTip(
        gueltig ? QString()
                : texts::HoleText(812).arg(m_art.art == KalArt::Leitfaehigkeit ? 730 : 365));
    if (gueltig) {
        // Only a valid entry updates `KalIntervall`, and the conversion truncates, so 30.7 becomes
        // 30.
        KalIntervall = static_cast<int32_t>(tage);
    }
}

void TabKalibrierhistorie::btn_CalInterval_speichern_Click() {
    if (!Angeboten()) {
        return;
    }
    instrument::Sanduhr sanduhr;
    int32_t daten = KalIntervall;
    // `daten` is passed by reference and may come back holding the value the instrument actually
    // kept.
    const int16_t r = Dienst().SchreibeIntervall(daten);
    // `ErgGeaendert` is a negative result that still counts as written; it takes the success path
    // below.
    if (r < 0 && r != bus::ErgGeaendert) {
        // The answer may have been lost after the instrument took the interval.
        const std::optional<int32_t> gehalten = Dienst().LiesIntervall();
        // After the re-read, the box shows what the instrument holds, or "---" if even that read
        // fails.
        txb_CalInterval->setText(gehalten ? QString::number(*gehalten) : QStringLiteral("---"));
        if (gehalten) {
            KalIntervall = *gehalten;
        }
        FaelligZeigen();
        ui::dialoge().Meldung(
            ui::Symbol::Kritisch, QStringLiteral("KalData_speichern"),
            QStringLiteral("Fehler ") + QString::number(r) + QStringLiteral(" bei ErrPoint 1") +
                // The program's own refusal says why.
                (r == bus::ErgKeinJournal ? QLatin1Char('\n') + bus::HoleFehlertext(r)
                                          : QString()));
        return;
    }
    // What the instrument kept, which may differ from what was typed.
    KalIntervall = daten;
    txb_CalInterval->setText(QString::number(daten));
    FaelligZeigen();
    // When the instrument changed the value, the user is informed rather than given the plain
    // confirmation.
    if (r == bus::ErgGeaendert) {
        instrument::Melde(ui::Symbol::Information, bus::HoleFehlertext(r));
    } else {
        Bestaetigt();
    }
}

bool TabKalibrierhistorie::eventFilter(QObject *objekt, QEvent *ereignis) {
    // Only the copy shortcut on the grid is taken over; every other event goes to the base class.
    if (objekt == grd_KalData && ereignis->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(ereignis)->matches(QKeySequence::Copy)) {
        KopiereAuswahl();
        return true;
    }
    return Registerseite::eventFilter(objekt, ereignis);
}

void TabKalibrierhistorie::KopiereAuswahl() {
    // `m_kopiert` keeps a second copy from starting while one is already running.
    if (m_kopiert) {
        return;
    }
    m_kopiert = true;
    instrument::Sanduhr sanduhr;
    int von = grd_KalData->currentRow();
    int bis = von;
    for (const QTableWidgetSelectionRange &b : grd_KalData->selectedRanges()) {
        // The range runs from the topmost selected row, or the current row, down to the lowest of
        // either. For example, current row 5 with rows 2 to 3 selected copies rows 2 through 5.
        von = std::min(von < 0 ? b.topRow() : von, b.topRow());
        bis = std::max(bis, b.bottomRow());
    }
    QString text;
    // Every cell is followed by a tab, and every line ends with CR LF.
    auto zeile = [&text, this](int z) {
        for (const QString &zelle : Zeile(z)) {
            text += zelle + QLatin1Char('\t');
        }
        text += QStringLiteral("\r\n");
    };
    zeile(0);
    // With no current row and no selection, only the header line is copied.
    if (von >= 0) {
        for (int z = von; z <= bis; ++z) {
            zeile(z + 1);
        }
    }
    QGuiApplication::clipboard()->setText(text);
    m_kopiert = false;
}

int16_t TabKalibrierhistorie::pHHistorieSpeichernUnter() {
    const QString datei = instrument::SpeichernUnterName(this, m_kontext, 407);
    if (datei.isEmpty()) {
        // Returns 2 when the file dialog is cancelled; otherwise it returns the result of saving.
        return 2;
    }
    return pHHistorieSpeichern(datei);
}

int16_t TabKalibrierhistorie::pHHistorieSpeichern(const QString &datei) {
    instrument::Sanduhr sanduhr;
    QList<QStringList> zeilen;
    // Writes the header plus at most `KalAnzahl` data rows, never more than the grid holds; with
    // `KalAnzahl` at 0 only the header is written.
    for (int z = 0; z <= std::min(KalAnzahl, grd_KalData->rowCount()); ++z) {
        zeilen << Zeile(z);
    }
    const QString text = files::HistorieText(instrument::Dateikopf(), texts::HoleText(782),
                                             m_kontext.Daten.Typzeile, zeilen);
    // The history is the instrument's, not an edit of the window: saving it
    // leaves the window's file and its unsaved marks as they are.
    return instrument::TextSchreiben(datei, text, ui::Symbol::Kritisch, texts::HoleText(6));
}

} // namespace tabs
