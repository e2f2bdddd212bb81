/*
 * A print dialog for the logger data of an instrument window: it sets margins, orientation, time
 * range, comment and whether to write a PDF, then prints the records as tables. btn_Ok_Click
 * checks the margins with RaenderPruefen and, for report 1, the time range with BereichPruefen,
 * which sets the record indices; ReportTabelle then lays out pages on the shared printer or on a
 * QPdfWriter. All layout is in millimetres from the inner margin corner and is converted to device
 * units by X, Y and Mm through m_einheitenProMm, which Seiteneinrichtung must set before drawing.
 * Each page gets a Header, blocks of rows placed side by side, and a page number, while Seite,
 * DruckBreite, DruckHoehe and the indices are shared between these methods. Margins and the two
 * check boxes are saved after every OK.
 */
#include "print/frm_Print.h"

#include "bus/Zugriff.h"
#include "instrument/Eingabehilfen.h"
#include "instrument/Messstatistik.h"
#include "print/Umbruch.h"
#include "settings/Einstellungen.h"
#include "settings/Regional.h"
#include "texts/Laufzeitfehler.h"
#include "texts/Texte.h"
#include "ui/Dateien.h"
#include "ui/Dialoge.h"
#include "ui/Drucker.h"
#include "ui/Rahmen.h"
#include "ui/Steuerelemente.h"
#include "ui/Twips.h"
#include "ui/Uhr.h"
#include "window/frm_KVX.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <exception>

namespace print {

using texts::HoleText;

namespace {
// A run-time failure inside a print step, carrying its error number.
struct Druckfehler : std::exception {
    // Holds a runtime error number for texts::Laufzeitmeldung; it is thrown and caught only inside
    // ReportTabelle.
    explicit Druckfehler(int n) : nummer(n) {}
    int nummer;
};

QLineEdit *Feld(QWidget *eltern, const char *name) {
    auto *f = new QLineEdit(eltern);
    f->setObjectName(QString::fromLatin1(name));
    return f;
}

// A margin box's number: a number of millimetres in either notation.
bool Randzahl(const QString &text, double &wert) {
    // The user's locale is tried first, then the C locale, so "12,5" in a German locale and "12.5"
    // both have a chance to parse; isfinite rejects infinity and NaN.
    bool ok = false;
    wert = QLocale().toDouble(text.trimmed(), &ok);
    if (!ok) {
        wert = QLocale::c().toDouble(text.trimmed(), &ok);
    }
    return ok && std::isfinite(wert);
}

// The printable page in mm: a PDF file has no hardware margins, a printer has.
QRectF Seitenflaeche(const QPageLayout &layout, bool pdf) {
    // fullRect is the whole paper, while paintRect leaves out the printer's hardware margins, so
    // typed margins start where a printer can actually print.
    return pdf ? layout.fullRect(QPageLayout::Millimeter)
               : layout.paintRect(QPageLayout::Millimeter);
}
} // namespace

// Builds the widgets in code, then fills them from the shared printer, the window and the saved
// settings. Report 1 is the data table with a time range and a comment; any other report hides
// those parts and prints every record.
frm_Print::frm_Print(window::frm_KVX &fenster, int16_t report, QWidget *eltern)
    : QDialog(eltern), Report(report), m_fenster(fenster) {
    setObjectName(QStringLiteral("frm_Print"));
    instrument::Sanduhr sanduhr;

    frm_TabellenBereich = ui::Benannt<QGroupBox>("frm_TabellenBereich", this);
    lbl_ReadStartTime_txt = ui::Benannt<QLabel>("lbl_ReadStartTime_txt", frm_TabellenBereich);
    lbl_ReadStopTime_txt = ui::Benannt<QLabel>("lbl_ReadStopTime_txt", frm_TabellenBereich);
    txb_ReadStartDate = Feld(frm_TabellenBereich, "txb_ReadStartDate");
    txb_ReadStartTime = Feld(frm_TabellenBereich, "txb_ReadStartTime");
    txb_ReadStopDate = Feld(frm_TabellenBereich, "txb_ReadStopDate");
    txb_ReadStopTime = Feld(frm_TabellenBereich, "txb_ReadStopTime");
    btn_All = ui::Benannt<QPushButton>("btn_All", frm_TabellenBereich);
    auto *bereich = new QGridLayout(frm_TabellenBereich);
    bereich->addWidget(lbl_ReadStartTime_txt, 0, 0);
    bereich->addWidget(txb_ReadStartDate, 0, 1);
    bereich->addWidget(txb_ReadStartTime, 0, 2);
    bereich->addWidget(lbl_ReadStopTime_txt, 1, 0);
    bereich->addWidget(txb_ReadStopDate, 1, 1);
    bereich->addWidget(txb_ReadStopTime, 1, 2);
    bereich->addWidget(btn_All, 2, 1, 1, 2);

    frm_Raender = ui::Benannt<QGroupBox>("frm_Raender", this);
    lbl_top = ui::Benannt<QLabel>("lbl_top", frm_Raender);
    lbl_bottom = ui::Benannt<QLabel>("lbl_bottom", frm_Raender);
    lbl_left = ui::Benannt<QLabel>("lbl_left", frm_Raender);
    lbl_right = ui::Benannt<QLabel>("lbl_right", frm_Raender);
    txb_top = Feld(frm_Raender, "txb_top");
    txb_bottom = Feld(frm_Raender, "txb_bottom");
    txb_left = Feld(frm_Raender, "txb_left");
    txb_right = Feld(frm_Raender, "txb_right");
    btn_Standard = ui::Benannt<QPushButton>("btn_Standard", frm_Raender);
    auto *raender = new QGridLayout(frm_Raender);
    int zeile = 0;
    for (auto [label, box] : {std::pair{lbl_top, txb_top}, std::pair{lbl_bottom, txb_bottom},
                              std::pair{lbl_left, txb_left}, std::pair{lbl_right, txb_right}}) {
        box->setMaximumWidth(ui::Twips(700));
        raender->addWidget(label, zeile, 0);
        raender->addWidget(box, zeile, 1);
        raender->addWidget(new QLabel(QStringLiteral("mm"), frm_Raender), zeile, 2);
        ++zeile;
    }
    raender->addWidget(btn_Standard, zeile, 0, 1, 3);

    frm_Optionen = ui::Benannt<QGroupBox>("frm_Optionen", this);
    chk_Printdate = ui::Benannt<QCheckBox>("chk_Printdate", frm_Optionen);
    chk_Remark = ui::Benannt<QCheckBox>("chk_Remark", frm_Optionen);
    chk_LoggerData = ui::Benannt<QCheckBox>("chk_LoggerData", frm_Optionen);
    chk_LoggerData->setVisible(false);
    txb_Kommentar = ui::Benannt<QPlainTextEdit>("txb_Kommentar", frm_Optionen);
    // Tab moves focus out of the comment box instead of typing a tab character.
    txb_Kommentar->setTabChangesFocus(true);
    txb_Kommentar->setFixedHeight(ui::Twips(900));
    chk_PDF = ui::Benannt<QCheckBox>("chk_PDF", frm_Optionen);
    auto *optionen = new QVBoxLayout(frm_Optionen);
    optionen->addWidget(chk_Printdate);
    optionen->addWidget(chk_Remark);
    optionen->addWidget(txb_Kommentar);
    optionen->addWidget(chk_PDF);

    frm_Orientation = ui::Benannt<QGroupBox>("frm_Orientation", this);
    // Only indices 1 and 2 are used: 1 is portrait and 2 is landscape, as btn_Ok_Click reads them.
    opt_Orientation[1] = ui::Benannt<QRadioButton>("opt_Orientation_1", frm_Orientation);
    opt_Orientation[2] = ui::Benannt<QRadioButton>("opt_Orientation_2", frm_Orientation);
    auto *ausrichtung = new QVBoxLayout(frm_Orientation);
    ausrichtung->addWidget(opt_Orientation[1]);
    ausrichtung->addWidget(opt_Orientation[2]);

    lbl_Printer_txt = ui::Benannt<QLabel>("lbl_Printer_txt", this);
    btn_Ok = ui::Benannt<QPushButton>("btn_Ok", this);
    btn_Cancel = ui::Benannt<QPushButton>("btn_Cancel", this);
    btn_Setup = ui::Benannt<QPushButton>("btn_Setup", this);
    btn_Ok->setDefault(true);

    auto *links = new QVBoxLayout;
    links->addWidget(frm_TabellenBereich);
    links->addWidget(frm_Raender);
    links->addStretch();
    auto *rechts = new QVBoxLayout;
    rechts->addWidget(frm_Optionen);
    rechts->addWidget(frm_Orientation);
    rechts->addStretch();
    auto *oben = new QHBoxLayout;
    oben->addLayout(links);
    oben->addLayout(rechts);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addWidget(btn_Ok);
    knoepfe->addWidget(btn_Cancel);
    knoepfe->addStretch();
    knoepfe->addWidget(btn_Setup);
    auto *spalte = new QVBoxLayout(this);
    spalte->addLayout(oben);
    spalte->addWidget(lbl_Printer_txt);
    spalte->addLayout(knoepfe);

    connect(btn_Standard, &QPushButton::clicked, this, &frm_Print::btn_Standard_Click);
    connect(btn_All, &QPushButton::clicked, this, &frm_Print::btn_All_Click);
    connect(btn_Setup, &QPushButton::clicked, this, &frm_Print::btn_Setup_Click);
    connect(btn_Ok, &QPushButton::clicked, this, &frm_Print::btn_Ok_Click);
    connect(btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(chk_PDF, &QCheckBox::toggled, this, &frm_Print::DruckerZeile);
    // The comment box is enabled only while the remark box is checked.
    connect(chk_Remark, &QCheckBox::toggled, txb_Kommentar, &QWidget::setEnabled);

    SetzeTexte();
    // Without any printer, PDF is forced on and its box is locked; with a printer, PDF starts
    // checked only when the printer is already set to PDF output.
    const bool vorhanden = ui::DruckerVorhanden();
    chk_PDF->setChecked(!vorhanden || ui::Drucker().outputFormat() == QPrinter::PdfFormat);
    chk_PDF->setEnabled(vorhanden);
    // May disable OK through Laufzeitfehler when no named, valid printer is selected.
    DruckerZeile();
    const bool hoch = ui::Drucker().pageLayout().orientation() == QPageLayout::Portrait;
    opt_Orientation[hoch ? 1 : 2]->setChecked(true);
    // Prefilled from the window; the text is written back only when a report 1 print passes its
    // checks.
    txb_Kommentar->setPlainText(m_fenster.DatenKommentar);
    if (Report == 1) {
        // Fills the range boxes with the first and last record, or leaves them empty when there
        // are none.
        btn_All_Click();
    } else {
        frm_TabellenBereich->setVisible(false);
        chk_Remark->setVisible(false);
        txb_Kommentar->setVisible(false);
    }
    // The enabled state is set directly, because setChecked emits toggled only when the state
    // changes. Margin texts are taken as stored and checked only on OK.
    const settings::Druckeinstellungen e = settings::LeseDruckeinstellungen();
    txb_top->setText(e.oben);
    txb_bottom->setText(e.unten);
    txb_left->setText(e.links);
    txb_right->setText(e.rechts);
    chk_Printdate->setChecked(e.druckdatum);
    chk_Remark->setChecked(e.bemerkung);
    txb_Kommentar->setEnabled(e.bemerkung);
}

void frm_Print::SetzeTexte() {
    // Also heads every message box and becomes the PDF title; it is rebuilt after Setup so a
    // changed window title is picked up.
    m_titel = HoleText(4) + QStringLiteral(": ") + m_fenster.windowTitle();
    setWindowTitle(m_titel);
    frm_TabellenBereich->setTitle(HoleText(931));
    lbl_ReadStartTime_txt->setText(HoleText(904));
    lbl_ReadStopTime_txt->setText(HoleText(905));
    btn_All->setText(HoleText(212));
    frm_Raender->setTitle(HoleText(940));
    lbl_top->setText(HoleText(941));
    lbl_bottom->setText(HoleText(942));
    lbl_left->setText(HoleText(943));
    lbl_right->setText(HoleText(944));
    btn_Standard->setText(HoleText(211));
    frm_Optionen->setTitle(HoleText(946));
    chk_Printdate->setText(HoleText(947));
    chk_Remark->setText(HoleText(932));
    chk_PDF->setText(HoleText(508));
    frm_Orientation->setTitle(HoleText(952));
    opt_Orientation[1]->setText(HoleText(953));
    opt_Orientation[2]->setText(HoleText(954));
    btn_Ok->setText(HoleText(200));
    btn_Cancel->setText(HoleText(201));
    btn_Setup->setText(HoleText(213));
}

bool frm_Print::ZuPdf() const {
    return chk_PDF->isChecked();
}

// With PDF chosen, OK is always enabled. With a printer, OK is enabled again only when a valid
// printer with a name exists; otherwise the error disables it.
void frm_Print::DruckerZeile() {
    const QString anfang = HoleText(945) + QLatin1Char(' ');
    if (ZuPdf()) {
        // Where the file goes is asked when printing; without a printer, say why.
        lbl_Printer_txt->setText(
            anfang + HoleText(509) +
            (ui::DruckerVorhanden() ? QString() : QStringLiteral(", ") + HoleText(510)));
        btn_Ok->setEnabled(true);
        return;
    }
    const QPrinter &drucker = ui::Drucker();
    if (!drucker.isValid() || drucker.printerName().isEmpty()) {
        lbl_Printer_txt->setText(anfang + QLatin1Char('?'));
        Laufzeitfehler(texts::Druckerfehler);
        return;
    }
    lbl_Printer_txt->setText(anfang + drucker.printerName() + QStringLiteral(", ") +
                             QPrinterInfo(drucker).location());
    btn_Ok->setEnabled(true);
}

// OK stays disabled until DruckerZeile finds a printer again, after Setup or after PDF is checked.
void frm_Print::Laufzeitfehler(int nummer) {
    ui::dialoge().Meldung(ui::Symbol::Warnung, m_titel, texts::Laufzeitmeldung(nummer));
    btn_Ok->setEnabled(false);
}

// The defaults are 5 mm on every side except 15 mm on the left.
void frm_Print::btn_Standard_Click() {
    txb_top->setText(QStringLiteral("5"));
    txb_bottom->setText(QStringLiteral("5"));
    txb_left->setText(QStringLiteral("15"));
    txb_right->setText(QStringLiteral("5"));
}

void frm_Print::btn_All_Click() {
    // With no records the range boxes keep their text.
    if (m_fenster.Datensaetze() == 0) {
        return;
    }
    const QDateTime start = m_fenster.LoggerdatenStart();
    const QDateTime stopp = m_fenster.LoggerdatenStopp();
    txb_ReadStopDate->setText(settings::FormatDatumRegional(stopp.date()));
    txb_ReadStopTime->setText(settings::LangeZeitRegional(stopp.time()));
    txb_ReadStartDate->setText(settings::FormatDatumRegional(start.date()));
    txb_ReadStartTime->setText(settings::LangeZeitRegional(start.time()));
}

// After the printer setup, the PDF choice, the printer line and the orientation are read back from
// the shared printer and replace what the dialog showed.
void frm_Print::btn_Setup_Click() {
    if (ui::Rahmen *r = ui::rahmen()) {
        r->DruckerSetup();
    }
    SetzeTexte();
    chk_PDF->setChecked(!ui::DruckerVorhanden() ||
                        ui::Drucker().outputFormat() == QPrinter::PdfFormat);
    DruckerZeile();
    const bool hoch = ui::Drucker().pageLayout().orientation() == QPageLayout::Portrait;
    opt_Orientation[hoch ? 1 : 2]->setChecked(true);
}

bool frm_Print::RaenderPruefen() {
    const std::pair<QLineEdit *, int *> boxen[] = {{txb_top, &RandOben},
                                                   {txb_bottom, &RandUnten},
                                                   {txb_left, &RandLinks},
                                                   {txb_right, &RandRechts}};
    for (auto [box, rand] : boxen) {
        double wert = 0;
        if (!Randzahl(box->text(), wert) || wert < 0 || wert > 10000) {
            ui::dialoge().Meldung(ui::Symbol::Information, m_titel, HoleText(711));
            box->setFocus();
            return false;
        }
        *rand = static_cast<int>(wert);
    }
    // btn_Ok_Click sets the orientation before this, so a landscape page is checked with width and
    // height swapped; for PDF the full paper counts.
    const QRectF seite = Seitenflaeche(ui::Drucker().pageLayout(), ZuPdf());
    if (RandLinks + RandRechts >= seite.width() - 10) {
        ui::dialoge().Meldung(ui::Symbol::Information, m_titel, HoleText(712));
        txb_right->setFocus();
        return false;
    }
    if (RandOben + RandUnten >= seite.height() - 10) {
        ui::dialoge().Meldung(ui::Symbol::Information, m_titel, HoleText(712));
        txb_top->setFocus();
        return false;
    }
    return true;
}

// Times are checked before dates, the first bad box gets focus, and dates before 1990 are refused.
bool frm_Print::BereichPruefen() {
    QTime zeiten[2];
    QLineEdit *zeitboxen[2] = {txb_ReadStartTime, txb_ReadStopTime};
    for (int n = 0; n < 2; ++n) {
        zeiten[n] = settings::LeseZeitRegional(zeitboxen[n]->text());
        if (!zeiten[n].isValid()) {
            ui::dialoge().Meldung(ui::Symbol::Warnung, m_titel, HoleText(716));
            zeitboxen[n]->setFocus();
            return false;
        }
    }
    QDate daten[2];
    QLineEdit *datumsboxen[2] = {txb_ReadStartDate, txb_ReadStopDate};
    for (int n = 0; n < 2; ++n) {
        daten[n] = settings::LeseDatumRegional(datumsboxen[n]->text());
        if (!daten[n].isValid()) {
            ui::dialoge().Meldung(ui::Symbol::Warnung, m_titel, HoleText(715));
            datumsboxen[n]->setFocus();
            return false;
        }
        if (daten[n] < QDate(1990, 1, 1)) {
            ui::dialoge().Meldung(ui::Symbol::Warnung, m_titel,
                                  datumsboxen[n]->text().trimmed() + QStringLiteral(": ") +
                                      HoleText(717));
            datumsboxen[n]->setFocus();
            return false;
        }
    }
    const QDateTime start(daten[0], zeiten[0]);
    const QDateTime stopp(daten[1], zeiten[1]);
    if (stopp < start) {
        ui::dialoge().Meldung(ui::Symbol::Information, m_titel, HoleText(713));
        txb_ReadStartDate->setFocus();
        return false;
    }
    // The boxes show whole seconds; a record later within the stop's second belongs to it.
    const QDateTime stoppEnde = stopp.addSecs(1);
    // Indices are 1-based. The start index is the first record not earlier than start, and the
    // stop index is the last record before stoppEnde; both scans stop at the first record that
    // fails the test. Records at 10:00:00.0, 10:00:00.5 and 10:00:01.2, with start and stop both
    // 10:00:00, give start 1 and stop 2.
    const int32_t n = m_fenster.Datensaetze();
    TabellenStartIndex = 1;
    while (TabellenStartIndex <= n && m_fenster.Daten_T(TabellenStartIndex) < start) {
        ++TabellenStartIndex;
    }
    TabellenStopIndex = TabellenStartIndex - 1;
    while (TabellenStopIndex < n && m_fenster.Daten_T(TabellenStopIndex + 1) < stoppEnde) {
        ++TabellenStopIndex;
    }
    // No record in the range leaves the stop index below the start index, and the range is
    // refused.
    if (TabellenStopIndex < TabellenStartIndex) {
        ui::dialoge().Meldung(ui::Symbol::Information, m_titel, HoleText(511));
        txb_ReadStartDate->setFocus();
        return false;
    }
    return true;
}

// The orientation is put on the shared printer before the margin check, so that the check sees the
// rotated page.
void frm_Print::btn_Ok_Click() {
    QPrinter &drucker = ui::Drucker();
    const auto ausrichtung =
        opt_Orientation[1]->isChecked() ? QPageLayout::Portrait : QPageLayout::Landscape;
    drucker.setPageOrientation(ausrichtung);
    if (!RaenderPruefen()) {
        return;
    }
    if (Report == 1) {
        if (!BereichPruefen()) {
            return;
        }
        // Stored in the window before printing, because Header and KommentarUmbrechen read the
        // comment from there.
        m_fenster.DatenKommentar = txb_Kommentar->toPlainText();
    } else {
        // Other reports print every record.
        TabellenStartIndex = 1;
        TabellenStopIndex = m_fenster.Datensaetze();
    }
    QString pdf;
    if (ZuPdf()) {
        // The printer's last PDF name is the suggestion; cancelling the file dialog leaves the
        // print dialog open.
        pdf = ui::dialoge().DateiSpeichernName(this, HoleText(6), drucker.outputFileName(),
                                               ui::DateiFilter(HoleText(513)));
        if (pdf.isEmpty()) {
            return;
        }
    }
    // Hidden, with events processed, so the dialog disappears before a print that may take long.
    hide();
    QApplication::processEvents();
    bool gedruckt = false;
    if (pdf.isEmpty()) {
        gedruckt = ReportTabelle(drucker);
    } else {
        // Written through a temporary file: a failed print leaves the old file as it was.
        QSaveFile datei(pdf);
        if (!datei.open(QIODevice::WriteOnly)) {
            ui::dialoge().Meldung(ui::Symbol::Warnung, m_titel,
                                  texts::Laufzeitmeldung(texts::Dateizugriff));
        } else {
            {
                // Scoped so that the writer is gone before the file is committed.
                QPdfWriter schreiber(&datei);
                schreiber.setCreator(QApplication::applicationName());
                schreiber.setTitle(m_titel);
                QPageLayout layout = drucker.pageLayout();
                layout.setOrientation(ausrichtung);
                // With zero margins the page is the full paper, matching Seitenflaeche for PDF,
                // and the user's margins are added by X and Y.
                layout.setMinimumMargins(QMarginsF());
                layout.setMargins(QMarginsF());
                schreiber.setPageLayout(layout);
                // 600 dpi becomes logicalDpiX, so Seiteneinrichtung gets about 23.62 device units
                // per mm.
                schreiber.setResolution(600);
                gedruckt = ReportTabelle(schreiber);
            }
            if (gedruckt && !datei.commit()) {
                ui::dialoge().Meldung(ui::Symbol::Warnung, m_titel,
                                      texts::Laufzeitmeldung(texts::EinAusgabefehler));
                gedruckt = false;
            }
            if (gedruckt) {
                // Remembered only after success, as the next suggestion.
                drucker.setOutputFileName(pdf);
            }
        }
    }
    // A failed print still saves the settings and closes the dialog.
    if (!gedruckt) {
        ui::dialoge().Meldung(ui::Symbol::Warnung, m_titel, HoleText(726));
    }
    EinstellungenSpeichern();
    accept();
}

void frm_Print::EinstellungenSpeichern() {
    settings::Druckeinstellungen e;
    e.oben = txb_top->text();
    e.unten = txb_bottom->text();
    e.links = txb_left->text();
    e.rechts = txb_right->text();
    e.druckdatum = chk_Printdate->isChecked();
    e.bemerkung = chk_Remark->isChecked();
    settings::SchreibeDruckeinstellungen(e);
}

// PDF is told apart by the device's type. For example, an A4 portrait PDF (210 × 297) with left
// 15, right 5, top 5 and bottom 5 gives DruckBreite 190 and DruckHoehe 287.
void frm_Print::Seiteneinrichtung(QPagedPaintDevice &ziel) {
    const bool pdf = dynamic_cast<QPdfWriter *>(&ziel) != nullptr;
    const QRectF seite = Seitenflaeche(ziel.pageLayout(), pdf);
    m_einheitenProMm = ziel.logicalDpiX() / 25.4;
    DruckBreite = seite.width() - RandLinks - RandRechts;
    DruckHoehe = seite.height() - RandOben - RandUnten;
}

// Takes millimetres from the inner margin corner; at 600 dpi with a 15 mm left margin, X(10) = 25
// × 23.62 ≈ 590.6 units.
double frm_Print::X(double mm) const {
    return (RandLinks + mm) * m_einheitenProMm;
}

double frm_Print::Y(double mm) const {
    return (RandOben + mm) * m_einheitenProMm;
}

double frm_Print::Mm(double einheiten) const {
    return einheiten / m_einheitenProMm;
}

// Measured with the device's own font metrics, so widths and heights match what is drawn on the
// printer or the PDF; the result is in mm.
double frm_Print::TextHoehe(QPainter &p, const QString &text) const {
    return Mm(QFontMetricsF(p.font(), p.device()).boundingRect(text).height());
}

double frm_Print::TextBreite(QPainter &p, const QString &text) const {
    return Mm(QFontMetricsF(p.font(), p.device()).horizontalAdvance(text));
}

void frm_Print::Text(QPainter &p, double x, double y, const QString &text) {
    // y is the top of the text: the ascent is added because drawText places the baseline at the
    // given point.
    p.drawText(QPointF(X(x), Y(y) + QFontMetricsF(p.font(), p.device()).ascent()), text);
}

void frm_Print::Linie(QPainter &p, double x1, double y1, double x2, double y2, double breite) {
    // breite counts fifths of a millimetre: 1 draws 0.2 mm, 2 draws 0.4 mm.
    p.setPen(QPen(Qt::black, breite * 0.2 * m_einheitenProMm));
    p.drawLine(QPointF(X(x1), Y(y1)), QPointF(X(x2), Y(y2)));
}

namespace {
QFont Druckschrift(double punkte, bool fett) {
    // Only the application font's family is kept; size and style are fixed, so screen font
    // settings do not change the printout.
    QFont f(QGuiApplication::font().family());
    f.setPointSizeF(punkte);
    f.setBold(fett);
    f.setItalic(false);
    f.setUnderline(false);
    f.setStrikeOut(false);
    return f;
}
} // namespace

void frm_Print::SetPrinterFont_Titel(QPainter &p) {
    p.setFont(Druckschrift(12, true));
}

void frm_Print::SetPrinterFont_Allgemein(QPainter &p) {
    p.setFont(Druckschrift(8, false));
}

void frm_Print::SetPrinterFont_Tabelle(QPainter &p) {
    p.setFont(Druckschrift(8, false));
}

void frm_Print::SetPrinterFont_Kommentar(QPainter &p) {
    p.setFont(Druckschrift(8, false));
}

// Wraps the window's comment to DruckBreite in the painter's current font and ends each line with
// \r. The returned count excludes the empty piece that the last \r leaves when Header splits the
// text.
int frm_Print::KommentarUmbrechen(QPainter &p, QString &umbrochen) const {
    const QStringList zeilen =
        UmbrocheneZeilen(m_fenster.DatenKommentar, DruckBreite,
                         [this, &p](const QString &t) { return TextBreite(p, t); });
    umbrochen.clear();
    for (const QString &z : zeilen) {
        umbrochen += z + QLatin1Char('\r');
    }
    return static_cast<int>(zeilen.size());
}

// Lays out from the top down in mm. kopfEnde returns where the table may start, and fussAnfang
// returns where the footer begins, 2.4 text heights and 1 mm above the bottom of the print area,
// which leaves room for Seitenzahl below the footer text.
void frm_Print::Header(QPainter &p, double &kopfEnde, double &fussAnfang, const QString &titel) {
    SetPrinterFont_Titel(p);
    Text(p, 0, 0, m_fenster.windowTitle());
    double y = 1.2 * TextHoehe(p, QStringLiteral("W"));
    // The instrument as its window heads it (type, id and firmware), on
    // every page, so that a loose page still says what it was read from.
    if (!m_fenster.Daten.Typzeile.isEmpty()) {
        SetPrinterFont_Allgemein(p);
        Text(p, 0, y, m_fenster.Daten.Typzeile);
        y += 1.2 * TextHoehe(p, QStringLiteral("W"));
    }
    // The comment and the statistics appear on page 1 only, so later pages have room for more
    // rows.
    if (Seite == 1 && chk_Remark->isChecked() && !m_fenster.DatenKommentar.isEmpty()) {
        SetPrinterFont_Kommentar(p);
        QString umbrochen;
        const int n = KommentarUmbrechen(p, umbrochen);
        const double w = TextHoehe(p, QStringLiteral("W"));
        const QStringList zeilen = umbrochen.split(QLatin1Char('\r'));
        for (int z = 0; z < n; ++z) {
            if (z < zeilen.size()) {
                Text(p, 0, y + z * w, zeilen[z]);
            }
        }
        y += n * w;
    }
    if (Seite == 1) {
        y = Zusammenfassung(p, y + 0.5 * TextHoehe(p, QStringLiteral("W")));
    }
    y += 0.2 * TextHoehe(p, QStringLiteral("W"));
    Linie(p, 0, y, DruckBreite, y, 2);
    SetPrinterFont_Allgemein(p);
    kopfEnde = y + 1;
    const double w = TextHoehe(p, QStringLiteral("W"));
    fussAnfang = DruckHoehe - 2.4 * w - 1;
    Linie(p, 0, fussAnfang + 0.2 * w, DruckBreite, fussAnfang + 0.2 * w, 2);
    Text(p, 0, fussAnfang + 0.4 * w, titel);
    if (chk_Printdate->isChecked()) {
        const QDateTime jetzt = ui::uhr().Jetzt();
        const QString datum = HoleText(947) + QStringLiteral(": ") +
                              QLocale().toString(jetzt.date(), QLocale::ShortFormat) +
                              QLatin1Char(' ') + settings::MinutenZeitRegional(jetzt.time());
        Text(p, DruckBreite - TextBreite(p, datum), fussAnfang + 0.4 * w, datum);
    }
}

// Each column is as wide as its widest cell plus 2 mm; rows may differ in length, and the vector
// grows to the longest one.
QVector<double> frm_Print::Spaltenbreiten(QPainter &p, const QVector<QStringList> &zellen) const {
    QVector<double> breiten;
    for (const QStringList &z : zellen) {
        breiten.resize(std::max(breiten.size(), z.size()));
        for (int s = 0; s < z.size(); ++s) {
            breiten[s] = qMax(breiten[s], TextBreite(p, z[s]) + 2);
        }
    }
    return breiten;
}

// Draws the frame, a rule under row kopfzeilen - 1 and under each later row except the last (which
// the frame closes), and the cell texts. The first links columns are left-aligned 2 mm in; the
// rest are right-aligned 2 mm from their right edge. With kopfzeilen 2 there is no rule between
// the name row and the unit row.
void frm_Print::Tabelle(QPainter &p, const QVector<QStringList> &zellen,
                        const QVector<double> &breiten, double x, double y, double h,
                        int kopfzeilen, int links) {
    double breite = 0;
    for (double b : breiten) {
        breite += b;
    }
    const double hoehe = zellen.size() * h;
    Linie(p, x, y, x + breite, y, 1);
    Linie(p, x, y + hoehe, x + breite, y + hoehe, 1);
    Linie(p, x, y, x, y + hoehe, 1);
    Linie(p, x + breite, y, x + breite, y + hoehe, 1);
    for (int r = 0; r < zellen.size(); ++r) {
        const double oben = y + r * h;
        if (r + 1 >= kopfzeilen && r + 1 < zellen.size()) {
            Linie(p, x, oben + h, x + breite, oben + h, 1);
        }
        double spalte = x;
        for (int s = 0; s < zellen[r].size(); ++s) {
            const QString &t = zellen[r][s];
            Text(p, s < links ? spalte + 2 : spalte + breiten[s] - 2 - TextBreite(p, t), oben + 0.5,
                 t);
            spalte += breiten[s];
        }
    }
}

// Returns the y just below the statistics table, where Header continues.
double frm_Print::Zusammenfassung(QPainter &p, double y) {
    // Per column of the record: its measurand and unit, how many values the
    // printed range holds, the least, the greatest and their mean (a
    // decimal more than the readings: it lies between them).
    const QVector<instrument::Spaltenstatistik> statistik = instrument::Statistik(
        m_fenster.Kontext.Aufzeichnung, TabellenStartIndex, TabellenStopIndex);
    QVector<QStringList> zellen{
        {HoleText(902), HoleText(903), HoleText(906), HoleText(911), HoleText(912)}};
    for (int k = 1; k <= statistik.size(); ++k) {
        const instrument::Spaltenstatistik &s = statistik[k - 1];
        // The decimals are the length of the column's DezimalFormat minus 2, never below 0; a
        // format 4 characters long gives 2.
        const int stellen = qMax(0, static_cast<int>(m_fenster.DezimalFormat(k).size()) - 2);
        auto zahl = [&s](double wert, int n) {
            // A column with no values in the range shows --- instead of numbers.
            return s.Anzahl > 0 ? bus::FormatDezimal(wert, n) : QStringLiteral("---");
        };
        zellen << QStringList{m_fenster.DatenMessart(k) + QStringLiteral(" [") +
                                  m_fenster.DatenEinheit(k) + QLatin1Char(']'),
                              QString::number(s.Anzahl), zahl(s.Minimum, stellen),
                              zahl(s.Maximum, stellen), zahl(s.Mittelwert, stellen + 1)};
    }
    SetPrinterFont_Tabelle(p);
    // Each row is one digit's height plus 1 mm.
    const double h = TextHoehe(p, QStringLiteral("8")) + 1;
    Tabelle(p, zellen, Spaltenbreiten(p, zellen), 0, y, h, 1, 1);
    return y + zellen.size() * h;
}

void frm_Print::Seitenzahl(QPainter &p) {
    SetPrinterFont_Allgemein(p);
    const QString text = HoleText(948) + QLatin1Char(' ') + QString::number(Seite);
    // Placed in the bottom right corner of the print area, inside the footer room that Header
    // reserves.
    Text(p, DruckBreite - TextBreite(p, text), DruckHoehe - TextHoehe(p, text), text);
}

// Failures throw Druckfehler and are reported once in the catch block, which ends the painter,
// aborts a printer job and closes the progress display before returning false.
bool frm_Print::ReportTabelle(QPagedPaintDevice &ziel) {
    ui::Rahmen *rahmen = ui::rahmen();
    if (rahmen) {
        rahmen->ZeigeFortschritt(HoleText(28));
    }
    instrument::Sanduhr sanduhr;
    QPainter p;
    try {
        if (!p.begin(&ziel)) {
            throw Druckfehler(texts::Druckerfehler);
        }
        p.setRenderHint(QPainter::Antialiasing);
        Seiteneinrichtung(ziel);
        SetPrinterFont_Tabelle(p);
        const double h = TextHoehe(p, QStringLiteral("8")) + 1;
        Seite = 1;
        int32_t i = TabellenStartIndex;
        const int kanaele = m_fenster.DatenKanalzahl();
        const QString haupttitel = HoleText(950) + QLatin1Char(' ') +
                                   (rahmen ? rahmen->Fenster()->windowTitle() : QString());
        // Kept as a double so the progress is not cut by integer division: 125 of 250 records
        // gives 50.
        const double gesamt = TabellenStopIndex - TabellenStartIndex + 1;
        // Records come less than a second apart: where two of the range
        // share a second, the times show milliseconds to tell them apart.
        const instrument::Messaufzeichnung &aufzeichnung = m_fenster.Kontext.Aufzeichnung;
        bool mitMillisekunden = false;
        // One pair of records within the same second turns milliseconds on for the whole printout.
        for (int32_t j = TabellenStartIndex; j < TabellenStopIndex && !mitMillisekunden; ++j) {
            mitMillisekunden = aufzeichnung.ZeitMs(j) / 1000 == aufzeichnung.ZeitMs(j + 1) / 1000;
        }
        for (;;) {
            Seiteneinrichtung(ziel);
            double y0 = 0;
            double y1 = 0;
            Header(p, y0, y1, haupttitel);
            p.setPen(QPen(Qt::black, 0.2 * m_einheitenProMm));
            SetPrinterFont_Tabelle(p);
            // At least one record per block, however little room the margins leave.
            const int zeilen = qMax(4, static_cast<int>(std::lround((y1 - y0) / h)));
            double x = 0;
            bool ersterBlock = true;
            // Blocks go left to right, each taking rows from the shared index i, until the range
            // ends or the next block would not fit.
            while (i <= TabellenStopIndex) {
                const int32_t blockanfang = i;
                QVector<QStringList> zellen;
                QStringList kopf{HoleText(909), HoleText(910)};
                QStringList einheiten{QString(), QString()};
                for (int k = 1; k <= kanaele; ++k) {
                    kopf << m_fenster.DatenMessart(k);
                    einheiten << QLatin1Char('[') + m_fenster.DatenEinheit(k) + QLatin1Char(']');
                }
                zellen << kopf << einheiten;
                while (i <= TabellenStopIndex && zellen.size() + 1 < zeilen) {
                    const QDateTime t = m_fenster.Daten_T(i);
                    QStringList z{QLocale().toString(t.date(), QLocale::ShortFormat),
                                  settings::LangeZeitRegional(t.time(), mitMillisekunden)};
                    for (int k = 1; k <= kanaele; ++k) {
                        const double wert = m_fenster.Daten_Y(i, k);
                        const int stellen = static_cast<int>(m_fenster.DezimalFormat(k).size()) - 2;
                        // Non-finite values print ---, values above bus::MesswertFehlergrenze
                        // print their error text, and all others use the column's decimals.
                        z << (!std::isfinite(wert) ? QStringLiteral("---")
                              : wert > bus::MesswertFehlergrenze
                                  ? bus::HoleMesswertFehlertext(wert)
                                  : bus::FormatDezimal(wert, qMax(0, stellen)));
                    }
                    zellen << z;
                    ++i;
                }
                if (rahmen) {
                    rahmen->SetzeFortschritt(
                        static_cast<int>((i - TabellenStartIndex) / gesamt * 100));
                }
                const QVector<double> breiten = Spaltenbreiten(p, zellen);
                double blockbreite = 0;
                for (double b : breiten) {
                    blockbreite += b;
                }
                // A block that does not fit, counting a 4 mm gap and 2 mm to spare, is discarded
                // and i goes back to its first record, so those records start the next page; the
                // first block on a page is always drawn.
                if (x + blockbreite + 4 + 2 > DruckBreite && !ersterBlock) {
                    i = blockanfang;
                    break;
                }
                // A block too wide for the page stands alone on it, clipped at the edge.
                Tabelle(p, zellen, breiten, x, y0, h, 2, 2);
                x += blockbreite + 4;
                ersterBlock = false;
            }
            Seitenzahl(p);
            // New pages are requested only while records remain, so the last page gets its number
            // and the loop ends.
            if (i > TabellenStopIndex) {
                break;
            }
            if (!ziel.newPage()) {
                throw Druckfehler(texts::Druckerfehler);
            }
            ++Seite;
        }
        // A failure to finish the document also counts as a print error.
        if (!p.end()) {
            throw Druckfehler(texts::Druckerfehler);
        }
    } catch (const Druckfehler &f) {
        ui::dialoge().Meldung(ui::Symbol::Warnung, m_titel, texts::Laufzeitmeldung(f.nummer));
        if (p.isActive()) {
            p.end();
        }
        // Only a printer job is aborted; for a PDF, the false result keeps btn_Ok_Click from
        // committing the file.
        if (auto *drucker = dynamic_cast<QPrinter *>(&ziel)) {
            drucker->abort();
        }
        if (rahmen) {
            rahmen->SchliesseFortschritt();
        }
        return false;
    }
    if (rahmen) {
        rahmen->SchliesseFortschritt();
    }
    return true;
}

} // namespace print
