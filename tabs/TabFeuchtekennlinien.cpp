/*
 * Builds and drives the tab that reads, edits, checks and writes the instrument's user moisture
 * curves. Each curve has N point pairs, a name, wet and dry limits and a compensation value, and
 * one table of reference pairs serves to adjust them. A read fills two copies per curve. The
 * stored arrays (Lin529X/Y, Lin529Name, Lin529Nass, Lin529Trocken, Lin529TK) hold what the
 * instrument reported, and the grid cells and boxes hold what the user edits. Lin529Markieren
 * compares the two, colours differences red, gates the write button and redraws the chart. Writing
 * validates every box, sends the curves through the Feuchtedienst, takes the instrument's echoes
 * into the stored copy and, after an interpolation from references, keeps the record the
 * calibration report uses.
 */
#include "tabs/TabFeuchtekennlinien.h"

#include "dienste/Feuchtedienst.h"
#include "dienste/Geraetedienst.h"

#include "bus/GeraeteTabelle.h"
#include "bus/OleDatum.h"
#include "bus/Zugriff.h"
#include "curves/Kurvenmathe.h"
#include "files/Kurvendatei.h"
#include "instrument/Eingabehilfen.h"
#include "instrument/Korrektur.h"
#include "instrument/Loggerzustand.h"
#include "instrument/Tabregeln.h"
#include "journal/Journal.h"
#include "settings/Einstellungen.h"
#include "tabs/Diagrammplatz.h"
#include "tabs/Kurvendiagramm.h"
#include "texts/Laufzeitfehler.h"
#include "texts/Texte.h"
#include "ui/Codepage.h"
#include "ui/Dialoge.h"
#include "ui/Edition.h"
#include "ui/Fensteranordnung.h"
#include "ui/Rahmen.h"
#include "ui/Steuerelemente.h"
#include "ui/Twips.h"
#include "ui/Uhr.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <optional>

namespace tabs {

using namespace encoders;
using instrument::LiesZahl;
using instrument::Melde;
using texts::HoleText;

namespace {

// Measurand code that the instrument's second measurand slot (Messartcode[1]) must report before a
// read or a reference measurement is allowed; it also names the moisture column.
constexpr int32_t FeuchteMessart = 16;
// Firmware 1.0 .. 2.5 keeps the curves as this tab knows them.
constexpr double FirmwareMin = 10;
// Lin529Darstellen compares the firmware version with both bounds inclusively, so 10 and 25 are
// both accepted.
constexpr double FirmwareMax = 25;
// Marks a stored point the instrument did not report; comparisons use exact float equality against
// this value, so it must be assigned unchanged and never computed.
const float Unbekannt = static_cast<float>(curves::UNBEKANNT);
// What a signed field of hundredths holds.
constexpr int32_t WortMin = -32768;
// Points travel as signed 16-bit words of hundredths, so the editable range is -327.68 to 327.67;
// the validation message prints these bounds divided by 100.
constexpr int32_t WortMax = 32767;

// Factory curve in percent; btn_529Werkseinstellung_Click writes each value into both point
// columns, so the factory curve maps every internal value to itself.
constexpr double Werkskurve[FeuchtePunkte] = {-0.49, 0.66,  2.67,  4.50,  6.51,  8.35,  10.35,
                                              12.19, 14.20, 16.03, 18.04, 19.87, 21.88, 23.71,
                                              25.72, 27.55, 29.56, 31.39, 32.55, 33.40};

// All point and header text is produced here with two decimals, and Lin529Markieren compares cell
// text with Hundert of the stored value, so a cell typed as "5" stays red even though it equals a
// stored 5.00.
QString Hundert(double x) {
    return bus::FormatDezimal(x, 2);
}

QString Einheit() {
    return QStringLiteral("[%]");
}

// The heading of the moisture column and axis.
QString Feuchte() {
    // Measurand name followed by "[%]", used for the grid's third column, the reference table's
    // second column and the chart's vertical axis.
    return bus::HoleMessart(FeuchteMessart) + Einheit();
}

// Codepage used to turn the instrument's name words into text on reading and text into name words
// on writing.
ui::Codepage Codepage() {
    return ui::CodepageFuer(texts::SprachBasis);
}

// Opens the progress display with the given title at 0 percent; with no main frame every progress
// helper does nothing.
void Fortschritt(const QString &titel) {
    if (auto *r = ui::rahmen()) {
        r->ZeigeFortschritt(titel);
        r->SetzeFortschritt(0);
    }
}

// Sets the progress bar only; the title stays as the last Fortschritt(title) set it.
void Fortschritt(int prozent) {
    if (auto *r = ui::rahmen()) {
        r->SetzeFortschritt(prozent);
    }
}

void FortschrittSchliessen() {
    if (auto *r = ui::rahmen()) {
        r->SchliesseFortschritt();
    }
}

// Creates a table with no row headers, no editing triggers, single selection and no horizontal
// scroll bar. Tab key navigation is off so Tab leaves the grid. Row height is the font height plus
// 30 twips, which Lin529Layout multiplies by N to size the grid.
QTableWidget *NeuesGitter(const QString &name, int spalten, QWidget *eltern) {
    auto *g = new QTableWidget(0, spalten, eltern);
    g->setObjectName(name);
    g->verticalHeader()->setVisible(false);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setTabKeyNavigation(false);
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + ui::Twips(30));
    return g;
}

// Passes the widget name and page index on to instrument::Neu, so each page's widgets differ by k.
template <typename T> T *Element(const char *name, int k, QWidget *eltern) {
    return instrument::Neu<T>(QString::fromLatin1(name), k, eltern);
}

} // namespace

// Creates the regression frame, the curve pages and the buttons, and wires every button. Only
// curve 1's tab is visible until a read shows more. The last-change labels stay hidden until a
// date is read, and the page starts with all editing disabled.
TabFeuchtekennlinien::TabFeuchtekennlinien(instrument::Fensterkontext &kontext, QWidget *eltern)
    : Registerseite(kontext, eltern) {
    setObjectName(QStringLiteral("TabFeuchtekennlinien"));
    btn_529UserTabOpen = ui::Knopf("btn_529UserTabOpen", this);
    btn_529CopyEditToKVX = ui::Knopf("btn_529CopyEditToKVX", this);
    btn_529Bericht = ui::Knopf("btn_529Bericht", this);
    connect(btn_529Bericht, &QPushButton::clicked, this,
            &TabFeuchtekennlinien::btn_529Bericht_Click);
    lbl_529cLastChange = ui::Beschriftung("lbl_529cLastChange", this);
    lbl_529LastChange = ui::Beschriftung("lbl_529LastChange", this);
    // Shown only by LeseAenderungsdatum after it has read a date.
    lbl_529cLastChange->hide();
    lbl_529LastChange->hide();
    reg_529UserTab = ui::Benannt<QTabWidget>("reg_529UserTab", this);
    for (int k = 0; k < K; ++k) {
        reg_529UserTab->addTab(BauePage(k), QString());
        // Lin529Darstellen makes further tabs visible only for curves it has read without an
        // error.
        reg_529UserTab->setTabVisible(k, k == 0);
    }

    frm_529Regression = ui::Benannt<QGroupBox>("frm_529Regression", this);
    btn_529ReadR = ui::Knopf("btn_529ReadR", frm_529Regression);
    lbl_Istwert1 = ui::Beschriftung("lbl_Istwert(1)", frm_529Regression);
    lbl_Sollwert1 = ui::Beschriftung("lbl_Sollwert(1)", frm_529Regression);
    txb_529_Ist = ui::Benannt<QLineEdit>("txb_529_Ist", frm_529Regression);
    txb_529_Soll = ui::Benannt<QLineEdit>("txb_529_Soll", frm_529Regression);
    lbl_529UnitReg = ui::Beschriftung("lbl_529UnitReg", frm_529Regression);
    btn_529GetRef = ui::Knopf("btn_529GetRef", frm_529Regression);
    grd_529Regression = NeuesGitter(QStringLiteral("grd_529Regression"), 2, frm_529Regression);
    grd_529Regression->setSelectionBehavior(QAbstractItemView::SelectRows);
    btn_529DelSel = ui::Knopf("btn_529DelSel", frm_529Regression);
    btn_529Interpol = ui::Knopf("btn_529Interpol", this);

    connect(btn_529UserTabOpen, &QPushButton::clicked, this,
            &TabFeuchtekennlinien::btn_529UserTabOpen_Click);
    connect(btn_529CopyEditToKVX, &QPushButton::clicked, this,
            &TabFeuchtekennlinien::btn_529CopyEditToKVX_Click);
    connect(btn_529ReadR, &QPushButton::clicked, this, &TabFeuchtekennlinien::btn_529ReadR_Click);
    connect(btn_529GetRef, &QPushButton::clicked, this, &TabFeuchtekennlinien::btn_529GetRef_Click);
    connect(btn_529DelSel, &QPushButton::clicked, this, &TabFeuchtekennlinien::btn_529DelSel_Click);
    connect(btn_529Interpol, &QPushButton::clicked, this,
            &TabFeuchtekennlinien::btn_529Interpol_Click);
    // Changing the page redraws the chart, because Lin529Diagramm always plots the curve of the
    // current tab.
    connect(reg_529UserTab, &QTabWidget::currentChanged, this,
            &TabFeuchtekennlinien::Lin529Diagramm);

    BaueLayout();
    SetzeTexte();
    // Editing stays disabled until Lin529Darstellen has read every curve; Interpolfreigabe then
    // sees m_elementeAktiv false and disables interpolation as well.
    SetzeLin529UserTabElemente_Enabled(false);
    Interpolfreigabe();
}

// Builds one curve page and stores its widgets in the k-th slot of each per-curve array. The
// constructor calls it for every k before BaueLayout, and SetzeTexte and Lin529Layout expect all K
// pages to exist.
QWidget *TabFeuchtekennlinien::BauePage(int k) {
    auto *seite = new QWidget;
    auto *f = Element<QWidget>("frm_529Kennlinie", k, seite);
    frm_529Kennlinie[k] = f;
    lbl_529Name[k] = Element<QLabel>("lbl_529Name", k, f);
    txb_529Name[k] = Element<QLineEdit>("txb_529Name", k, f);
    lbl_529Bewertung[k] = Element<QLabel>("lbl_529Bewertung", k, f);
    lbl_529Wet[k] = Element<QLabel>("lbl_529Wet", k, f);
    txb_529Wet[k] = Element<QLineEdit>("txb_529Wet", k, f);
    lbl_529UnitWet[k] = Element<QLabel>("lbl_529UnitWet", k, f);
    lbl_529Dry[k] = Element<QLabel>("lbl_529Dry", k, f);
    txb_529Dry[k] = Element<QLineEdit>("txb_529Dry", k, f);
    lbl_529UnitDry[k] = Element<QLabel>("lbl_529UnitDry", k, f);
    lbl_529TK[k] = Element<QLabel>("lbl_529TK", k, f);
    chk_529Holz[k] = Element<QCheckBox>("chk_529Holz", k, f);
    txb_529TK[k] = Element<QLineEdit>("txb_529TK", k, f);
    lbl_529TKlin[k] = Element<QLabel>("lbl_529TKlin", k, f);
    grd_529DatenEdit[k] = NeuesGitter(QStringLiteral("grd_529DatenEdit(%1)").arg(k), 3, f);
    // The grid always has exactly N rows. The vertical scroll bar is off because Lin529Layout sets
    // the grid's height to show every row.
    grd_529DatenEdit[k]->setRowCount(N);
    grd_529DatenEdit[k]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Column 0 holds the point numbers 1..N as text; columns 1 and 2 hold the internal value and
    // the moisture.
    for (int j = 1; j <= N; ++j) {
        SetzeZelle(k, j, 0, QString::number(j));
    }
    btn_529Werkseinstellung[k] = Element<QPushButton>("btn_529Werkseinstellung", k, f);
    btn_529load[k] = Element<QPushButton>("btn_529load", k, f);
    btn_529save[k] = Element<QPushButton>("btn_529save", k, f);
    // Both pass the type of moisture and configuration files (*.kdm).
    connect(btn_529load[k], &QPushButton::clicked, this, [this] { DateiOeffnen(2); });
    connect(btn_529save[k], &QPushButton::clicked, this, [this] { DateiSpeichernUnter(2); });
    // The tab's eventFilter re-checks the header after Return, Enter or focus loss in these boxes,
    // so their red marking follows typing without a full grid pass.
    for (QLineEdit *box : {txb_529Name[k], txb_529Wet[k], txb_529Dry[k], txb_529TK[k]}) {
        box->installEventFilter(this);
    }
    // k is captured by value, so each page's check box and factory button act on their own curve.
    connect(chk_529Holz[k], &QCheckBox::clicked, this, [this, k] { chk_529Holz_Click(k); });
    connect(btn_529Werkseinstellung[k], &QPushButton::clicked, this,
            [this, k] { btn_529Werkseinstellung_Click(k); });

    // The header values stand beside the grid, so that twenty points fit
    // the window's height without a scroll bar.
    auto *kopf = new QGridLayout;
    kopf->addWidget(lbl_529Name[k], 0, 0);
    kopf->addWidget(txb_529Name[k], 0, 1, 1, 2);
    kopf->addWidget(lbl_529Bewertung[k], 1, 0, 1, 3);
    kopf->addWidget(lbl_529Wet[k], 2, 0);
    kopf->addWidget(txb_529Wet[k], 2, 1);
    kopf->addWidget(lbl_529UnitWet[k], 2, 2);
    kopf->addWidget(lbl_529Dry[k], 3, 0);
    kopf->addWidget(txb_529Dry[k], 3, 1);
    kopf->addWidget(lbl_529UnitDry[k], 3, 2);
    kopf->addWidget(lbl_529TK[k], 4, 0, 1, 3);
    kopf->addWidget(chk_529Holz[k], 5, 0, 1, 3);
    kopf->addWidget(lbl_529TKlin[k], 6, 0);
    kopf->addWidget(txb_529TK[k], 6, 1);
    kopf->setRowMinimumHeight(7, ui::Twips(200));
    kopf->addWidget(btn_529Werkseinstellung[k], 8, 0, 1, 3);
    kopf->addWidget(btn_529load[k], 9, 0, 1, 3);
    kopf->addWidget(btn_529save[k], 10, 0, 1, 3);
    kopf->setRowStretch(11, 1);

    auto *rahmen = new QHBoxLayout(f);
    rahmen->setContentsMargins(0, 0, 0, 0);
    rahmen->addWidget(grd_529DatenEdit[k], 0, Qt::AlignTop);
    rahmen->addLayout(kopf);

    auto *aussen = new QVBoxLayout(seite);
    aussen->setContentsMargins(ui::Twips(60), ui::Twips(60), ui::Twips(60), ui::Twips(60));
    aussen->addWidget(f);
    return seite;
}

void TabFeuchtekennlinien::BaueLayout() {
    auto *regression = new QGridLayout(frm_529Regression);
    regression->addWidget(btn_529ReadR, 0, 0, 1, 3);
    regression->addWidget(lbl_Istwert1, 1, 0);
    regression->addWidget(lbl_Sollwert1, 1, 1);
    regression->addWidget(txb_529_Ist, 2, 0);
    regression->addWidget(txb_529_Soll, 2, 1);
    regression->addWidget(lbl_529UnitReg, 2, 2);
    regression->addWidget(btn_529GetRef, 3, 0, 1, 2);
    regression->addWidget(grd_529Regression, 4, 0, 1, 2);
    regression->addWidget(btn_529DelSel, 5, 0, 1, 2);
    regression->setRowStretch(4, 1);
    // Kept so that the Diagrammplatz callback can move the chart into or out of this grid.
    m_regression = regression;
    // Column 3 is empty and takes the spare width; the chart, when placed below, spans columns
    // 0..3.
    regression->setColumnStretch(3, 1);

    auto *zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(ui::Twips(200), ui::Twips(100), ui::Twips(100), ui::Twips(100));
    zeile->addWidget(frm_529Regression);
    zeile->addWidget(btn_529Interpol, 0, Qt::AlignVCenter);
    auto *kurven = new QVBoxLayout;
    auto *datum = new QHBoxLayout;
    datum->addWidget(btn_529UserTabOpen);
    datum->addWidget(lbl_529cLastChange);
    datum->addWidget(lbl_529LastChange);
    datum->addStretch(1);
    kurven->addLayout(datum);
    kurven->addWidget(reg_529UserTab);
    auto *schreiben = new QHBoxLayout;
    schreiben->addWidget(btn_529CopyEditToKVX, 1);
    schreiben->addWidget(btn_529Bericht);
    kurven->addLayout(schreiben);
    kurven->addStretch(1);
    zeile->addLayout(kurven);
    m_zeile = zeile;

    // The plot stands beside the curve pages, or else below the references,
    // where it shares the room their list leaves. What the window gives
    // beyond its size goes to the plot.
    m_diagrammplatz = new Diagrammplatz(this, zeile, [this](bool neben) {
        // The chart is first removed from both layouts, so that after the callback it sits in
        // exactly one of them whichever placement was chosen before.
        m_zeile->removeWidget(cht_529Kennlinie);
        m_regression->removeWidget(cht_529Kennlinie);
        if (neben) {
            m_zeile->addWidget(cht_529Kennlinie, 1);
        } else {
            m_regression->addWidget(cht_529Kennlinie, 6, 0, 1, 4);
        }
        // Below the references the regression frame must grow with the window; beside them the
        // chart takes the extra width instead.
        m_zeile->setStretchFactor(frm_529Regression, neben ? 0 : 1);
        m_regression->setRowStretch(6, neben ? 0 : 2);
    });
}

void TabFeuchtekennlinien::SetzeTexte() {
    btn_529UserTabOpen->setText(HoleText(756));
    btn_529CopyEditToKVX->setText(HoleText(956));
    btn_529Bericht->setText(HoleText(930));
    lbl_529cLastChange->setText(HoleText(980));
    const QString feuchte = Feuchte();
    for (int k = 0; k < K; ++k) {
        // Tab captions are a text plus the 1-based curve number, e.g. "… 3" for k = 2.
        reg_529UserTab->setTabText(k, HoleText(976) + QLatin1Char(' ') + QString::number(k + 1));
        lbl_529Name[k]->setText(HoleText(760));
        lbl_529Bewertung[k]->setText(HoleText(761));
        lbl_529Wet[k]->setText(HoleText(762));
        lbl_529Dry[k]->setText(HoleText(763));
        lbl_529UnitWet[k]->setText(Einheit());
        lbl_529UnitDry[k]->setText(Einheit());
        lbl_529TK[k]->setText(HoleText(764));
        chk_529Holz[k]->setText(HoleText(766));
        chk_529Holz[k]->setToolTip(HoleText(391));
        txb_529TK[k]->setToolTip(HoleText(390));
        lbl_529TKlin[k]->setText(HoleText(765));
        btn_529Werkseinstellung[k]->setText(HoleText(767));
        btn_529load[k]->setText(HoleText(957));
        btn_529load[k]->setToolTip(HoleText(379));
        btn_529save[k]->setText(HoleText(958));
        btn_529save[k]->setToolTip(HoleText(380));
        // Three column headings: point number, internal value, and moisture with its unit.
        grd_529DatenEdit[k]->setHorizontalHeaderLabels({HoleText(908), HoleText(758), feuchte});
    }
    frm_529Regression->setTitle(HoleText(936));
    btn_529ReadR->setText(HoleText(759));
    lbl_Istwert1->setText(HoleText(962));
    lbl_Sollwert1->setText(HoleText(963));
    lbl_529UnitReg->setText(Einheit());
    btn_529GetRef->setText(HoleText(937));
    btn_529DelSel->setText(HoleText(938));
    btn_529Interpol->setText(HoleText(768));
    grd_529Regression->setHorizontalHeaderLabels({HoleText(758), feuchte});
    // The chart exists only after the first show, so texts set before that are applied in
    // DiagrammBauen instead.
    if (cht_529Kennlinie) {
        cht_529Kennlinie->Achsentitel(HoleText(558), feuchte);
        cht_529Kennlinie->SetzeTexte();
    }
    // Column widths depend on the header texts just set, so the grids are re-measured last.
    Lin529Layout();
}

// Only the offered flag matters here: when the tab is offered, any reference measurement flag left
// set is cleared.
void TabFeuchtekennlinien::NachLaden(bool erkannt, bool angeboten) {
    (void)erkannt;
    if (angeboten) {
        m_kontext.KVX529_ReadR_Active = false;
    }
}

// The service is built anew on every call from the current Basisadresse, so each request goes to
// the address the context holds at that moment.
dienste::Feuchtedienst TabFeuchtekennlinien::Dienst() const {
    // A window whose instrument stopped answering sends nothing.
    return dienste::Feuchtedienst(dienste::Zugang(m_kontext.Daten.Basisadresse));
}

// Writes the curve of the page shown plus the whole reference table into text. It returns
// texts::Typfehler, leaving text untouched, when any point or reference cell does not parse as a
// number, and 0 on success. Point numbers are copied as text from column 0.
int TabFeuchtekennlinien::DateiText(const QString &kopf, QString &text) {
    // The curve of the page shown, and the reference table.
    const int k = std::max(reg_529UserTab->currentIndex(), 0);
    files::Feuchtekurve kurve;
    // Curve numbers in the file are 1-based, so page 0 is saved as curve 1.
    kurve.kurvennummer = k + 1;
    for (int j = 1; j <= N; ++j) {
        files::Kurvenpunkt p;
        p.nummer = Zelle(k, j, 0);
        if (!instrument::LiesZahl(Zelle(k, j, 1), p.x) ||
            !instrument::LiesZahl(Zelle(k, j, 2), p.y)) {
            return texts::Typfehler;
        }
        kurve.punkte.push_back(p);
    }
    for (int z = 0; z < grd_529Regression->rowCount(); ++z) {
        files::Referenzzeile r;
        // Parsed into a plain double first because r.a is an optional (DateiLesen reads it with
        // value_or).
        double a = 0;
        const QTableWidgetItem *x = grd_529Regression->item(z, 0);
        const QTableWidgetItem *y = grd_529Regression->item(z, 1);
        if (!x || !y || !instrument::LiesZahl(x->text(), a) ||
            !instrument::LiesZahl(y->text(), r.b)) {
            return texts::Typfehler;
        }
        r.a = a;
        kurve.referenzen.push_back(r);
    }
    text = files::FeuchtekurveText(kopf, kurve);
    return 0;
}

// Loads a saved curve into the page shown and, if the user agrees, its references. It returns
// false when the read result is refused, in which case nothing changes. Points are written as
// two-decimal text, so they compare with the stored copy the same way edits do.
bool TabFeuchtekennlinien::DateiLesen(const QString &text) {
    const files::Gelesen g = files::LiesFeuchtekurve(text);
    if (Abgelehnt(g, !g.datenErreicht)) {
        return false;
    }
    // Into the page shown, whichever curve the file was saved from.
    const int k = std::max(reg_529UserTab->currentIndex(), 0);
    // Loaded points are not an interpolation, so a following write records no calibration for
    // them.
    Lin529Interpoliert = -1;
    // Only as many points as the file holds are written; later cells keep their previous text.
    for (std::size_t j = 0; j < g.punkte.size(); ++j) {
        const int punkt = static_cast<int>(j) + 1;
        SetzeZelle(k, punkt, 1, Hundert(g.punkte[j].x));
        SetzeZelle(k, punkt, 2, Hundert(g.punkte[j].y));
    }
    if (g.referenzen && !g.referenzen->empty()) {
        // An empty table is replaced without a question; otherwise the user decides whether the
        // file's references overwrite the current ones.
        const bool nehmen = grd_529Regression->rowCount() == 0 ||
                            ui::dialoge().FrageJaNein(ui::Produktname(), texts::HoleText(769));
        if (nehmen) {
            grd_529Regression->setRowCount(static_cast<int>(g.referenzen->size()));
            for (int z = 0; z < grd_529Regression->rowCount(); ++z) {
                const files::Referenzzeile &r = g.referenzen->at(static_cast<std::size_t>(z));
                // A reference without an internal value is shown as 0.00.
                grd_529Regression->setItem(z, 0, new QTableWidgetItem(Hundert(r.a.value_or(0))));
                grd_529Regression->setItem(z, 1, new QTableWidgetItem(Hundert(r.b)));
            }
            Abgleich529Layout();
        }
    }
    // Colours the loaded cells against what was last read from the instrument, enables the write
    // button when they differ and redraws the chart.
    Lin529Markieren();
    DateiGeladen();
    return true;
}

// Points are 1-based and columns are 0 number, 1 internal value, 2 moisture; a cell without an
// item reads as an empty string, which LiesZahl then refuses.
QString TabFeuchtekennlinien::Zelle(int k, int punkt, int spalte) const {
    const QTableWidgetItem *z = grd_529DatenEdit[k]->item(punkt - 1, spalte);
    return z ? z->text() : QString();
}

// Creates the item on first use, since new grids have no items in columns 1 and 2.
void TabFeuchtekennlinien::SetzeZelle(int k, int punkt, int spalte, const QString &text) {
    QTableWidget *g = grd_529DatenEdit[k];
    if (QTableWidgetItem *z = g->item(punkt - 1, spalte)) {
        z->setText(text);
    } else {
        g->setItem(punkt - 1, spalte, new QTableWidgetItem(text));
    }
}

int TabFeuchtekennlinien::Referenzen() const {
    return grd_529Regression->rowCount();
}

// Returns true when the second measurand slot holds the moisture code. With an instrument, the
// slot is first read again and the cached code replaced; without one, or if that read fails, the
// cached code decides. On a mismatch it warns with text 757, where %u becomes the required and %w
// the current measurand name.
bool TabFeuchtekennlinien::Lin529MessartPruefen() {
    instrument::Geraetedaten &d = m_kontext.Daten;
    bool gelesen = false;
    if (d.Basisadresse > 0) {
        int32_t code = 0;
        // The cached code is overwritten only when the slot exists, so a short Messartcode list is
        // never indexed past its end.
        if (dienste::Geraetedienst(dienste::Zugang(d.Basisadresse)).LiesMessart(1, code) >= 0 &&
            d.Messartcode.size() > 1) {
            d.Messartcode[1] = code;
            gelesen = true;
        }
    }
    if (d.Messartcode.size() > 1 && d.Messartcode[1] == FeuchteMessart) {
        return true;
    }
    const QString soll = bus::HoleMessart(FeuchteMessart);
    // The measurand the instrument is set to now, not the one it had when
    // the window opened.
    const QString ist = gelesen                ? bus::HoleMessart(d.Messartcode[1])
                        : d.Messart.size() > 1 ? d.Messart[1]
                                               : QString();
    QString text = HoleText(757);
    text.replace(QStringLiteral("%u"), soll).replace(QStringLiteral("%w"), ist);
    Melde(ui::Symbol::Warnung, text);
    return false;
}

// Runs when the tab is entered with an instrument. Before the first complete read it asks how many
// user curves exist and labels that many tabs; afterwards it only re-checks the measurand and
// refreshes enabling and colours. KVX52_UKdarstellen is true only while this method runs.
void TabFeuchtekennlinien::Lin529TabEintritt() {
    // A window that shows a file has no instrument to ask.
    if (m_kontext.Daten.Basisadresse <= 0) {
        return;
    }
    m_kontext.KVX52_UKdarstellen = true;
    Lin529MessartPruefen();
    if (!Lin529Geladen) {
        int32_t wort = 0;
        if (Dienst().LiesKurvenanzahl(wort) >= 0 && wort > 0) {
            // The count is clamped to the pages built: a count above K becomes K. A read of 0 or a
            // failed read leaves AnzahlUsr unchanged.
            m_kontext.AnzahlUsr = static_cast<int16_t>(std::min<int32_t>(wort, K));
            for (int k = 0; k < m_kontext.AnzahlUsr; ++k) {
                reg_529UserTab->setTabText(k, HoleText(976) + QLatin1Char(' ') +
                                                  QString::number(k + 1));
            }
            Lin529Markieren();
            Lin529Layout();
        }
    }
    SetzeLin529UserTabElemente_Enabled(Lin529Geladen);
    Lin529Markieren();
    m_kontext.KVX52_UKdarstellen = false;
}

// Reading is refused while the instrument measures something else; Lin529MessartPruefen has
// already warned.
void TabFeuchtekennlinien::btn_529UserTabOpen_Click() {
    if (Lin529MessartPruefen()) {
        Lin529Darstellen();
    }
}

// Shows the instrument's last change in the locale's short format: a value at exactly midnight
// shows as a date only, any other as date and time. The labels are shown only after a successful
// read.
void TabFeuchtekennlinien::LeseAenderungsdatum() {
    const std::optional<double> datum = Dienst().LiesAenderungsdatum();
    if (!datum) {
        // An old date would pass for the change just made.
        lbl_529LastChange->setText(QStringLiteral("---"));
        return;
    }
    const QDateTime zeitpunkt = bus::OleDatumZuZeit(*datum);
    const QLocale ort;
    lbl_529LastChange->setText(zeitpunkt.time() == QTime(0, 0)
                                   ? ort.toString(zeitpunkt.date(), QLocale::ShortFormat)
                                   : ort.toString(zeitpunkt, QLocale::ShortFormat));
    lbl_529cLastChange->show();
    lbl_529LastChange->show();
}

// Reads every user curve into both the stored arrays and the grids. It first hides all tabs but
// the first and stops with a message when the firmware is outside 1.0..2.5. Each curve gets its
// own progress title and per-point progress. Lin529Geladen becomes true only if no curve reported
// an error.
void TabFeuchtekennlinien::Lin529Darstellen() {
    Lin529Interpoliert = -1;
    for (int k = 1; k < K; ++k) {
        reg_529UserTab->setTabVisible(k, false);
    }
    reg_529UserTab->setTabVisible(0, true);
    const instrument::Geraetedaten &d = m_kontext.Daten;
    // Nothing is read and Lin529Geladen keeps its previous value.
    if (d.Firmwareversion < FirmwareMin || d.Firmwareversion > FirmwareMax) {
        Melde(ui::Symbol::Information, HoleText(747));
        return;
    }
    instrument::Sanduhr sanduhr;
    Fortschritt(HoleText(33) + QStringLiteral("1 ") + HoleText(34));
    LeseAenderungsdatum();
    bool geladen = true;
    for (int k = 0; k < m_kontext.AnzahlUsr; ++k) {
        Fortschritt(HoleText(33) + QString::number(k + 1) + QLatin1Char(' ') + HoleText(34));
        // Turns the service's point count into percent, e.g. 7 of 40 gives 17; max(gesamt, 1)
        // keeps a zero total from dividing by zero.
        struct Punkte : dienste::Fortschritt {
            void Schritt(int erledigt, int gesamt) override {
                ::tabs::Fortschritt(erledigt * 100 / std::max(gesamt, 1));
            }
        } punkte;
        const dienste::Feuchtekurvenlesen l = Dienst().LiesKurve(k, punkte);
        // Name, limits and compensation are each optional and are taken even from a curve whose
        // points later report an error.
        if (l.name) {
            Lin529Name[k] = ui::AusCodepage(WorteZuName(*l.name), Codepage());
            txb_529Name[k]->setText(Lin529Name[k]);
        }
        if (l.nass) {
            // Only the low 16 bits are used, as unsigned hundredths: a word of 2000 becomes 20.00.
            Lin529Nass[k] = static_cast<float>((*l.nass & 0xFFFF) / 100.0);
            txb_529Wet[k]->setText(Hundert((*l.nass & 0xFFFF) / 100.0));
        }
        if (l.trocken) {
            Lin529Trocken[k] = static_cast<float>((*l.trocken & 0xFFFF) / 100.0);
            txb_529Dry[k]->setText(Hundert((*l.trocken & 0xFFFF) / 100.0));
        }
        if (l.kompensation) {
            const int32_t tk = Vorzeichen16(*l.kompensation);
            // The wood compensation is a reserved value of the same field; when it is set, the box
            // is cleared and locked, as chk_529Holz_Click does.
            const bool holz = tk == HolzKompensation;
            chk_529Holz[k]->setChecked(holz);
            txb_529TK[k]->setText(holz ? QString() : QString::number(tk));
            txb_529TK[k]->setEnabled(!holz);
            Lin529TK[k] = static_cast<float>(tk);
        }
        if (l.code < 0) {
            // That curve stays as it was; the others are still read.
            Melde(ui::Symbol::Kritisch, bus::HoleFehlertext(l.code));
            geladen = false;
            continue;
        }
        // Each point is reset to Unbekannt before its words are read, so a point the instrument
        // left out can never keep a value from an earlier read.
        for (int j = 1; j <= N; ++j) {
            Lin529X[j - 1][k] = Unbekannt;
            Lin529Y[j - 1][k] = Unbekannt;
            SetzeZelle(k, j, 0, QString::number(j));
            // Pointers to the X and Y rows of point j, so that s = 0 fills X and s = 1 fills Y.
            std::array<float, K> *kopie[] = {&Lin529X[j - 1], &Lin529Y[j - 1]};
            for (int s = 0; s < 2; ++s) {
                const std::optional<int32_t> &wort =
                    l.punkte[static_cast<size_t>(j - 1)][static_cast<size_t>(s)];
                if (!wort) {
                    // A missing word shows "---", which never equals Hundert of Unbekannt, so the
                    // cell stays red and keeps the write button enabled.
                    SetzeZelle(k, j, s + 1, QStringLiteral("---"));
                } else {
                    // Hundredths after Vorzeichen16: a result of 1234 is stored as 12.34 and shown
                    // as "12.34".
                    const double x = Vorzeichen16(*wort) / 100.0;
                    (*kopie[s])[k] = static_cast<float>(x);
                    SetzeZelle(k, j, s + 1, Hundert(x));
                }
            }
        }
        // A failed curve skips this, so its tab stays hidden unless it is the first.
        reg_529UserTab->setTabVisible(k, true);
        Fortschritt(100);
    }
    // A single failed curve leaves Lin529Geladen false and disables editing, the write button and
    // the stored series in the chart for all curves.
    Lin529Geladen = geladen;
    SetzeLin529UserTabElemente_Enabled(geladen);
    FortschrittSchliessen();
    Lin529Markieren();
    Lin529Layout();
}

// Red marks a change; otherwise the tab's window text colour is used, so the box follows the
// current palette.
void TabFeuchtekennlinien::Einfaerben(QWidget *w, bool rot) {
    QPalette p = w->palette();
    p.setColor(QPalette::Text, rot ? QColor(255, 0, 0) : palette().color(QPalette::WindowText));
    w->setPalette(p);
}

// Colours each header box against the stored copy and returns whether any of them holds a real
// change. Names compare as text. Wet, dry and compensation compare as the float the stored copy
// keeps.
bool TabFeuchtekennlinien::KopfMarkieren() {
    bool anders = false;
    // A number equal to the stored one is plain, another number a change,
    // no number red without counting as one.
    auto vergleiche = [&](QLineEdit *box, float gespeichert) {
        double x = 0;
        const bool zahl = LiesZahl(box->text(), x);
        // AlsEinzel converts the typed number to the stored float form, so "20" and "20.00" both
        // equal a stored 20.0f.
        const bool gleich = zahl && curves::AlsEinzel(x) == gespeichert;
        Einfaerben(box, !gleich);
        anders = anders || (zahl && !gleich);
    };
    for (int k = 0; k < m_kontext.AnzahlUsr; ++k) {
        const bool name = txb_529Name[k]->text() != Lin529Name[k];
        Einfaerben(txb_529Name[k], name);
        anders = anders || name;
        vergleiche(txb_529Wet[k], Lin529Nass[k]);
        vergleiche(txb_529Dry[k], Lin529Trocken[k]);
        // Wood compensation ticked while the stored value is something else always counts as a
        // change, whatever the box holds.
        if (chk_529Holz[k]->isChecked() && Lin529TK[k] != HolzKompensation) {
            Einfaerben(txb_529TK[k], true);
            anders = true;
        } else {
            vergleiche(txb_529TK[k], Lin529TK[k]);
        }
    }
    return anders;
}

// Runs the header check, then colours every point cell red unless its text equals Hundert of the
// stored value. A missing cell also counts as changed. It records the result in m_gitterAnders,
// enables the write button only for a change and redraws the chart.
void TabFeuchtekennlinien::Lin529Markieren() {
    const bool kopf = KopfMarkieren();
    const QColor normal = palette().color(QPalette::WindowText);
    const QColor rot(255, 0, 0);
    bool gitter = false;
    for (int k = 0; k < m_kontext.AnzahlUsr; ++k) {
        for (int j = 1; j <= N; ++j) {
            const float gespeichert[] = {Lin529X[j - 1][k], Lin529Y[j - 1][k]};
            for (int s = 1; s <= 2; ++s) {
                QTableWidgetItem *z = grd_529DatenEdit[k]->item(j - 1, s);
                const bool gleich = z && z->text() == Hundert(gespeichert[s - 1]);
                if (z) {
                    z->setForeground(gleich ? normal : rot);
                }
                gitter = gitter || !gleich;
            }
        }
    }
    m_gitterAnders = gitter;
    // Writing needs enabled elements, a complete read and at least one difference; with no change
    // the button stays off.
    btn_529CopyEditToKVX->setEnabled(m_elementeAktiv && Lin529Geladen && (kopf || gitter));
    // Every change of either copy ends here: read, edit, load, write.
    Lin529Diagramm();
}

// The chart is created on first show only, and the base class's show handling runs afterwards.
void TabFeuchtekennlinien::showEvent(QShowEvent *ereignis) {
    DiagrammBauen();
    Registerseite::showEvent(ereignis);
}

// Creates the chart once, under the regression frame, with axes 0..40 on both sides, then hands it
// to the Diagrammplatz, which decides its place.
void TabFeuchtekennlinien::DiagrammBauen() {
    if (cht_529Kennlinie) {
        return;
    }
    cht_529Kennlinie = new Kurvendiagramm(QStringLiteral("cht_529Kennlinie"), 976, {0, 40, 0, 40},
                                          0.5, frm_529Regression);
    // Points are kept to hundredths; a tenth is enough to read them off.
    cht_529Kennlinie->Stellen(1, 1);
    cht_529Kennlinie->Achsentitel(HoleText(558), Feuchte());
    cht_529Kennlinie->SetzeTexte();
    Lin529Diagramm();
    m_diagrammplatz->Setzen(cht_529Kennlinie);
}

// Plots three series for the current page: the stored copy (only after a complete read and only
// points known on both axes), every grid point whose two cells parse, and every reference row that
// parses. Unparseable points are left out rather than drawn as zero.
void TabFeuchtekennlinien::Lin529Diagramm() {
    const int k = reg_529UserTab->currentIndex();
    if (!cht_529Kennlinie || k < 0) {
        return;
    }
    auto punkt = [](const QString &x, const QString &y, QList<QPointF> &p) {
        double a = 0;
        double b = 0;
        if (LiesZahl(x, a) && LiesZahl(y, b)) {
            p.append({a, b});
        }
    };
    QList<QPointF> gespeichert;
    QList<QPointF> gitter;
    QList<QPointF> referenzen;
    for (int j = 1; j <= N; ++j) {
        const float x = Lin529X[j - 1][k];
        const float y = Lin529Y[j - 1][k];
        // Before a complete read the stored copy holds nothing of the instrument.
        if (Lin529Geladen && x != Unbekannt && y != Unbekannt) {
            gespeichert.append({curves::AlsDezimal(x), curves::AlsDezimal(y)});
        }
        punkt(Zelle(k, j, 1), Zelle(k, j, 2), gitter);
    }
    for (int z = 0; z < grd_529Regression->rowCount(); ++z) {
        const QTableWidgetItem *x = grd_529Regression->item(z, 0);
        const QTableWidgetItem *y = grd_529Regression->item(z, 1);
        if (x && y) {
            punkt(x->text(), y->text(), referenzen);
        }
    }
    cht_529Kennlinie->Zeigen(gespeichert, gitter, referenzen);
}

// A lighter check for header edits: it re-colours only the header boxes and reuses the grid result
// of the last Lin529Markieren.
void TabFeuchtekennlinien::Lin529KopfVergleichen() {
    const bool kopf = KopfMarkieren();
    // A header the user changed is unsaved data, too.
    if (kopf) {
        Bearbeitet();
    }
    // A curve whose points differ keeps the write open, too: leaving a box
    // must not take back what the last full marking found.
    btn_529CopyEditToKVX->setEnabled(m_elementeAktiv && Lin529Geladen && (kopf || m_gitterAnders));
}

// Return, Enter or focus loss in any filtered line edit re-checks the header. The event is always
// passed on, so typing and focus behave as normal.
bool TabFeuchtekennlinien::eventFilter(QObject *objekt, QEvent *ereignis) {
    if (auto *box = qobject_cast<QLineEdit *>(objekt)) {
        if (ereignis->type() == QEvent::KeyPress) {
            const int taste = static_cast<QKeyEvent *>(ereignis)->key();
            if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
                Lin529KopfVergleichen();
            }
        } else if (ereignis->type() == QEvent::FocusOut) {
            Lin529KopfVergleichen();
        }
        (void)box;
    }
    return QWidget::eventFilter(objekt, ereignis);
}

// Enables or disables editing for every page and remembers the request in m_elementeAktiv. Read
// buttons depend only on an instrument. A page is editable only for a requested, complete read and
// only for the curves the instrument has. The write button is set to that same condition, and
// Lin529Markieren narrows it to real changes.
void TabFeuchtekennlinien::SetzeLin529UserTabElemente_Enabled(bool v) {
    m_elementeAktiv = v;
    // Reading from the instrument needs one.
    const bool geraet = m_kontext.Daten.Basisadresse > 0;
    btn_529UserTabOpen->setEnabled(geraet);
    btn_529ReadR->setEnabled(geraet);
    // Only the curves the instrument has: with none, nothing is there to edit.
    const bool alle = v && Lin529Geladen && m_kontext.AnzahlUsr > 0;
    for (int k = 0; k < K; ++k) {
        const bool e = alle && k < m_kontext.AnzahlUsr;
        for (QWidget *w : std::initializer_list<QWidget *>{
                 btn_529load[k], btn_529save[k], btn_529Werkseinstellung[k], lbl_529Name[k],
                 txb_529Name[k], lbl_529Bewertung[k], lbl_529Wet[k], txb_529Wet[k],
                 lbl_529UnitWet[k], lbl_529Dry[k], txb_529Dry[k], lbl_529UnitDry[k], lbl_529TK[k],
                 lbl_529TKlin[k], chk_529Holz[k]}) {
            w->setEnabled(e);
        }
        // The linear compensation box is usable only while wood compensation is unticked.
        const bool linear = e && !chk_529Holz[k]->isChecked();
        txb_529TK[k]->setEnabled(linear);
        lbl_529TKlin[k]->setEnabled(linear);
    }
    Interpolfreigabe();
    btn_529CopyEditToKVX->setEnabled(alle);
    btn_529Bericht->setEnabled(alle && geraet);
}

void TabFeuchtekennlinien::Interpolfreigabe() {
    // Needs at least two reference rows, e.g. one row keeps the button off even though
    // btn_529Interpol_Click would accept it.
    btn_529Interpol->setEnabled(m_elementeAktiv && Lin529Geladen && Referenzen() >= 2);
}

void TabFeuchtekennlinien::chk_529Holz_Click(int k) {
    const bool holz = chk_529Holz[k]->isChecked();
    // Ticking clears the compensation box; unticking starts it at 0.
    txb_529TK[k]->setText(holz ? QString() : QStringLiteral("0"));
    txb_529TK[k]->setEnabled(!holz);
    lbl_529TKlin[k]->setEnabled(!holz);
    Lin529KopfVergleichen();
}

// Resets the name, limits and compensation of every curve, but the points of curve k only. Each
// name becomes "USr." with its curve number, dry 8.00, wet 20.00 and compensation 0. The points
// take the factory curve in both columns.
void TabFeuchtekennlinien::btn_529Werkseinstellung_Click(int k) {
    Lin529Interpoliert = -1;
    Bearbeitet();
    for (int i = 0; i < K; ++i) {
        txb_529Name[i]->setText(QStringLiteral("USr.") + QString::number(i + 1));
        txb_529Dry[i]->setText(Hundert(8));
        txb_529Wet[i]->setText(Hundert(20));
        txb_529TK[i]->setText(QStringLiteral("0"));
    }
    for (int j = 1; j <= N; ++j) {
        SetzeZelle(k, j, 1, Hundert(Werkskurve[j - 1]));
        SetzeZelle(k, j, 2, Hundert(Werkskurve[j - 1]));
    }
    Lin529Markieren();
}

// Measures one reference value on the instrument and puts it into the internal-value box.
// KVX529_ReadR_Active is true while the measurement runs. A trigger error leaves the box
// unchanged. A read error puts -999999 there, and a run with neither error nor value warns with
// text 749.
void TabFeuchtekennlinien::btn_529ReadR_Click() {
    instrument::CheckKorr(m_kontext.Daten);
    if (!Lin529MessartPruefen()) {
        return;
    }
    instrument::Sanduhr sanduhr;
    m_kontext.KVX529_ReadR_Active = true;
    struct Warten : dienste::Fortschritt {
        void Warte(double sekunden) override { bus::Warte(sekunden); }
    } warten;
    const dienste::Referenzmessung m = Dienst().MissReferenz(warten);
    if (m.ausloeser < 0) {
        Melde(ui::Symbol::Keins, bus::HoleFehlertext(m.ausloeser));
    } else if (m.lesen < 0) {
        Melde(ui::Symbol::Keins, bus::HoleFehlertext(m.lesen));
        txb_529_Ist->setText(QStringLiteral("-999999"));
    } else if (m.wort) {
        txb_529_Ist->setText(Hundert(Vorzeichen16(*m.wort) / 100.0));
    } else {
        Melde(ui::Symbol::Warnung, HoleText(749));
    }
    m_kontext.KVX529_ReadR_Active = false;
}

// Adds the internal and reference box values as a new row when both parse; otherwise it warns and
// selects the box that failed. In both cases the table is then sorted ascending by internal value.
// For example, rows 5.00 and 2.00 plus a new 3.00 become 2.00, 3.00, 5.00.
void TabFeuchtekennlinien::btn_529GetRef_Click() {
    instrument::CheckKorr(m_kontext.Daten);
    if (!Lin529MessartPruefen()) {
        return;
    }
    double ist = 0;
    double soll = 0;
    if (!LiesZahl(txb_529_Ist->text(), ist)) {
        Melde(ui::Symbol::Warnung, HoleText(714));
        txb_529_Ist->setFocus();
        txb_529_Ist->selectAll();
    } else if (!LiesZahl(txb_529_Soll->text(), soll)) {
        Melde(ui::Symbol::Warnung, HoleText(714));
        txb_529_Soll->setFocus();
        txb_529_Soll->selectAll();
    } else {
        const int zeile = grd_529Regression->rowCount();
        grd_529Regression->setRowCount(zeile + 1);
        grd_529Regression->setItem(zeile, 0, new QTableWidgetItem(Hundert(ist)));
        grd_529Regression->setItem(zeile, 1, new QTableWidgetItem(Hundert(soll)));
    }
    // Ascending by internal value.
    std::vector<std::pair<double, QStringList>> zeilen;
    for (int i = 0; i < grd_529Regression->rowCount(); ++i) {
        // Every row has both items, since rows are only created here and in DateiLesen, and both
        // fill both columns.
        const QString a = grd_529Regression->item(i, 0)->text();
        const QString b = grd_529Regression->item(i, 1)->text();
        double x = 0;
        LiesZahl(a, x);
        zeilen.push_back({x, {a, b}});
    }
    // A stable sort keeps rows with equal internal values in the order they were entered.
    std::stable_sort(zeilen.begin(), zeilen.end(),
                     [](const auto &l, const auto &r) { return l.first < r.first; });
    // Only the texts are rewritten, so the existing items stay in place with sorted content.
    for (int i = 0; i < static_cast<int>(zeilen.size()); ++i) {
        grd_529Regression->item(i, 0)->setText(zeilen[i].second[0]);
        grd_529Regression->item(i, 1)->setText(zeilen[i].second[1]);
    }
    Interpolfreigabe();
    Abgleich529Layout();
    Lin529Diagramm();
}

// Removes the current row, if there is one, and then refreshes enabling, width and chart just like
// adding a row.
void TabFeuchtekennlinien::btn_529DelSel_Click() {
    const int zeile = grd_529Regression->currentRow();
    if (zeile >= 0 && zeile < grd_529Regression->rowCount()) {
        grd_529Regression->removeRow(zeile);
    }
    Interpolfreigabe();
    Abgleich529Layout();
    Lin529Diagramm();
}

// Copies the reference rows into the points of the page shown. Rows beyond N are dropped with a
// message. Points past the last row repeat that row, so the sorted table yields a non-decreasing
// curve.
void TabFeuchtekennlinien::btn_529Interpol_Click() {
    Bearbeitet();
    instrument::CheckKorr(m_kontext.Daten);
    const int k = reg_529UserTab->currentIndex();
    int n = Referenzen();
    if (n > N) {
        Melde(ui::Symbol::Information,
              QStringLiteral("Es wurden nicht alle Werte zur Interpolation verwendet!"));
        n = N;
    }
    if (n < 1 || k < 0) {
        return;
    }
    for (int j = 1; j <= N; ++j) {
        // With n = 3, points 1..3 take rows 0..2 and points 4..N all take row 2.
        const int quelle = std::min(j, n) - 1;
        SetzeZelle(k, j, 1, grd_529Regression->item(quelle, 0)->text());
        SetzeZelle(k, j, 2, grd_529Regression->item(quelle, 1)->text());
    }
    // Remembers which curve was interpolated, so that KurvenSchreiben can record a calibration for
    // it.
    Lin529Interpoliert = k;
    Lin529Markieren();
}

// Points of the stored copy of curve k, in point order, back in decimal form. It is empty before a
// complete read or for k outside 0..K-1, and it skips points unknown on either axis.
std::vector<std::pair<double, double>> TabFeuchtekennlinien::GespeicherteKurve(int k) const {
    std::vector<std::pair<double, double>> punkte;
    for (int j = 0; Lin529Geladen && k >= 0 && k < K && j < N; ++j) {
        if (Lin529X[j][k] != Unbekannt && Lin529Y[j][k] != Unbekannt) {
            punkte.emplace_back(curves::AlsDezimal(Lin529X[j][k]),
                                curves::AlsDezimal(Lin529Y[j][k]));
        }
    }
    return punkte;
}

// Reference rows as (internal value, reference) pairs; rows whose cells are missing or do not
// parse are skipped.
std::vector<std::pair<double, double>> TabFeuchtekennlinien::Referenzpaare() const {
    std::vector<std::pair<double, double>> paare;
    for (int z = 0; z < grd_529Regression->rowCount(); ++z) {
        const QTableWidgetItem *x = grd_529Regression->item(z, 0);
        const QTableWidgetItem *y = grd_529Regression->item(z, 1);
        double a = 0;
        double b = 0;
        if (x && y && LiesZahl(x->text(), a) && LiesZahl(y->text(), b)) {
            paare.emplace_back(a, b);
        }
    }
    return paare;
}

// Builds the calibration report. After an interpolated write it documents that write's recorded
// curve, references, before and after points, time and journal entry, ignoring k. Otherwise it
// documents curve k with the current references, before and after both taken from the stored copy.
// Each reference yields one point, with the curves evaluated at its internal value.
Berichtsgrundlage TabFeuchtekennlinien::Berichtsinhalt(int k) const {
    tabs::Berichtsgrundlage g = GeraeteGrundlage(m_kontext.Daten);
    g.temperatur = false;
    bericht::Berichtsdaten &d = g.daten;
    d.einheit = QStringLiteral("%");
    d.stellen = 2;
    std::vector<std::pair<double, double>> refs;
    std::vector<std::pair<double, double>> vorher;
    std::vector<std::pair<double, double>> nachher;
    QString name;
    if (Lin529Abgleich) {
        k = Lin529Abgleich->kurve;
        name = Lin529Abgleich->name;
        refs = Lin529Abgleich->referenzen;
        vorher = Lin529Abgleich->vorher;
        nachher = Lin529Abgleich->nachher;
        d.verfahren = Teiltext(960, 5).arg(k + 1);
        d.geschrieben = Lin529Abgleich->zeit;
        d.journalEintrag = Lin529Abgleich->journalEintrag;
    } else {
        // Clamped only for the name: k = -1 shows curve 1's name while GespeicherteKurve(-1) gives
        // no points.
        name = Lin529Name[static_cast<size_t>(std::clamp(k, 0, K - 1))];
        refs = Referenzpaare();
        vorher = nachher = GespeicherteKurve(k);
        d.verfahren = Teiltext(960, 4);
    }
    d.sensor = Teiltext(960, 7).arg(k + 1).arg(name);
    for (const auto &[x, y] : refs) {
        bericht::Messpunkt p;
        p.referenz = y;
        p.vorher = bericht::Stueckweise(vorher, x);
        p.nachher = bericht::Stueckweise(nachher, x);
        d.punkte.push_back(p);
    }
    return g;
}

void TabFeuchtekennlinien::btn_529Bericht_Click() {
    KalibrierberichtZeigen(Berichtsinhalt(reg_529UserTab->currentIndex()), this);
}

// Writes are allowed only when the tab is offered for this type and firmware; otherwise it warns
// with the "not present" error text.
bool TabFeuchtekennlinien::KurvenAngeboten() const {
    const instrument::Geraetedaten &d = m_kontext.Daten;
    if (instrument::TabAngeboten(d.Typkennung, d.Firmwareversion,
                                 instrument::TabFeuchtekennlinien)) {
        return true;
    }
    // Curve words written into another family would land on its settings.
    Melde(ui::Symbol::Warnung, bus::HoleFehlertext(bus::ErgNichtVorhanden));
    return false;
}

// Asks for confirmation, then validates every curve before writing any. Invalid boxes or cells
// take the focus, so after several errors the last one found is shown. Messages have a fixed
// priority: name, then point cells, then point order, then header values. Only when none applies
// is KurvenSchreiben called.
void TabFeuchtekennlinien::btn_529CopyEditToKVX_Click() {
    if (!ui::dialoge().FrageJaNein(ui::Produktname(), HoleText(771))) {
        return;
    }
    bool nameFehler = false;
    bool gitterFehler = false;
    bool bereichFehler = false;
    bool folgeFehler = false;
    bool kopfFehler = false;
    // Switches to the page of the faulty box first, so that the focus lands on a visible widget.
    auto markiere = [this](int k, QWidget *box) {
        reg_529UserTab->setCurrentIndex(k);
        box->setFocus();
    };
    auto ausserhalb = [](const QString &text, double min, double max) {
        double x = 0;
        return !LiesZahl(text, x) || x < min || x > max;
    };
    for (int k = 0; k < m_kontext.AnzahlUsr; ++k) {
        const QString name = txb_529Name[k]->text();
        // Names starting with "h." or "b." are refused.
        if (name.startsWith(QStringLiteral("h.")) || name.startsWith(QStringLiteral("b."))) {
            nameFehler = true;
            markiere(k, txb_529Name[k]);
        }
        // Wet and dry limits must be numbers from 0 to 100 percent inclusive.
        if (ausserhalb(txb_529Wet[k]->text(), 0, 100)) {
            kopfFehler = true;
            markiere(k, txb_529Wet[k]);
        }
        if (ausserhalb(txb_529Dry[k]->text(), 0, 100)) {
            kopfFehler = true;
            markiere(k, txb_529Dry[k]);
        }
        // Linear compensation must lie within -500..500; with wood ticked the box is ignored.
        if (!chk_529Holz[k]->isChecked() && ausserhalb(txb_529TK[k]->text(), -500, 500)) {
            kopfFehler = true;
            markiere(k, txb_529TK[k]);
        }
        QTableWidget *g = grd_529DatenEdit[k];
        bool gitter = false;
        for (int j = 1; j <= N; ++j) {
            for (int s = 1; s <= 2; ++s) {
                double x = 0;
                int32_t wort = 0;
                const bool zahl = LiesZahl(Zelle(k, j, s), x);
                // A point beyond what its word holds would arrive as another value.
                const bool passt = zahl && Hundertstel(x, WortMin, WortMax, true, wort);
                if (!passt) {
                    gitter = true;
                    // Only a number out of range sets this, so the message then adds the allowed
                    // range; text that is no number gets the plain message.
                    bereichFehler = bereichFehler || zahl;
                    g->setCurrentCell(j - 1, s);
                    g->setFocus();
                }
            }
        }
        gitterFehler = gitterFehler || gitter;
        // gitterFehler accumulates over curves, so after one curve with a bad cell the order check
        // is skipped for it and every later curve.
        if (!gitterFehler) {
            // Internal values must not decrease from point to point; equal neighbours pass, e.g.
            // 6.00 followed by 5.00 fails.
            for (int j = 2; j <= N; ++j) {
                double vorher = 0;
                double jetzt = 0;
                LiesZahl(Zelle(k, j - 1, 1), vorher);
                LiesZahl(Zelle(k, j, 1), jetzt);
                if (jetzt < vorher) {
                    folgeFehler = true;
                    g->setCurrentCell(j - 1, 1);
                    g->setFocus();
                }
            }
        }
    }
    // The family check comes after validation but before any message, so on an instrument without
    // this tab no validation warning is shown.
    if (!KurvenAngeboten()) {
        return;
    }
    if (nameFehler) {
        Melde(ui::Symbol::Warnung, HoleText(770));
    } else if (gitterFehler) {
        QString text = HoleText(714);
        if (bereichFehler) {
            text += QLatin1Char('\n') + Hundert(WortMin / 100.0) + QStringLiteral(" … ") +
                    Hundert(WortMax / 100.0);
        }
        Melde(ui::Symbol::Warnung, text);
    } else if (folgeFehler) {
        Melde(ui::Symbol::Warnung, HoleText(738));
    } else if (kopfFehler) {
        Melde(ui::Symbol::Warnung, HoleText(714));
    } else {
        KurvenSchreiben();
    }
}

// Converts every box and cell into instrument words and writes all curves, asking whether
// corrections may be deleted when the service requires it. Echoed values update the stored copy
// item by item. An interpolated, error-free write leaves a calibration record. Afterwards the date
// is read again, everything is re-marked and the outcome is reported.
void TabFeuchtekennlinien::KurvenSchreiben() {
    const int abgeglichen = Lin529Interpoliert;
    // Taken before the write, so the report can show the curve as it was.
    const std::vector<std::pair<double, double>> vorher = GespeicherteKurve(abgeglichen);
    std::vector<dienste::Feuchtekurve> kurven(static_cast<size_t>(m_kontext.AnzahlUsr));
    for (int k = 0; k < m_kontext.AnzahlUsr; ++k) {
        dienste::Feuchtekurve &c = kurven[static_cast<size_t>(k)];
        // At most six characters are sent, converted into the codepage and then into name words.
        c.name = NameZuWorten(ui::InCodepage(txb_529Name[k]->text().left(6), Codepage()));
        double x = 0;
        LiesZahl(txb_529Wet[k]->text(), x);
        // Ranges are in hundredths, so 0..10000 matches the 0..100 percent the validation already
        // checked.
        Hundertstel(x, 0, 10000, false, c.nass);
        LiesZahl(txb_529Dry[k]->text(), x);
        Hundertstel(x, 0, 10000, false, c.trocken);
        c.kompensation = HolzKompensation;
        if (!chk_529Holz[k]->isChecked()) {
            LiesZahl(txb_529TK[k]->text(), x);
            // Rounded to an integer and kept to 16 bits: -3 becomes 65533.
            c.kompensation = static_cast<int32_t>(std::nearbyint(x)) & 0xFFFF;
        }
        for (int j = 1; j <= N; ++j) {
            for (int s = 0; s < 2; ++s) {
                LiesZahl(Zelle(k, j, s + 1), x);
                Hundertstel(x, WortMin, WortMax, true,
                            c.punkte[static_cast<size_t>(j - 1)][static_cast<size_t>(s)]);
            }
        }
    }
    // The progress window names the curve being written.
    struct Balken : dienste::Fortschritt {
        void Abschnitt(int nummer, int) override {
            ::tabs::Fortschritt(HoleText(35) + QString::number(nummer) + QLatin1Char(' ') +
                                HoleText(36));
        }
        void Schritt(int erledigt, int gesamt) override {
            ::tabs::Fortschritt(erledigt * 100 / std::max(gesamt, 1));
        }
    } balken;
    dienste::Schutzfreigabe freigabe;
    dienste::Feuchteschreiben e;
    // The first attempt is made without deleting corrections. If the service answers that it would
    // have to, the user is asked, and on consent the write is repeated with the deletion allowed.
    for (;;) {
        instrument::Sanduhr sanduhr;
        Fortschritt(HoleText(35) + QStringLiteral("1 ") + HoleText(36));
        e = Dienst().SchreibeKurven(kurven, settings::LeseFreigabecode(), freigabe, balken);
        if (e.frage != dienste::Frage::KorrekturenLoeschen) {
            break;
        }
        FortschrittSchliessen();
        if (!ui::dialoge().FrageJaNein(ui::Produktname(), HoleText(773))) {
            // The user kept the corrections: nothing is written.
            return;
        }
        freigabe.korrekturenLoeschen = true;
    }
    // A locked instrument writes nothing; logger data get their own text, any other lock the error
    // text of e.code.
    if (e.sperre != dienste::Sperre::Keine) {
        FortschrittSchliessen();
        Melde(ui::Symbol::Warnung, e.sperre == dienste::Sperre::LoggerDaten
                                       ? HoleText(772)
                                       : bus::HoleFehlertext(e.code));
        return;
    }
    instrument::Sanduhr sanduhr;
    // The stored copy takes only what the instrument kept, so that the
    // refused fields stay red.
    std::vector<bool> nameGenommen(kurven.size(), true);
    bool erreicht = false;
    for (const dienste::Posten &p : e.posten) {
        // Each item's index is curve × 1000 + field: 0..2 are name words, 10 wet, 11 dry, 12
        // compensation, and 100 upwards the points. For example, 2107 is curve 2, point (107 -
        // 100) / 2 + 1 = 4, odd so Y.
        const int k = p.index / 1000;
        const int teil = p.index % 1000;
        erreicht = true;
        if (teil < 3) {
            // A curve's name counts as taken only if each of its name words succeeded.
            nameGenommen[static_cast<size_t>(k)] =
                nameGenommen[static_cast<size_t>(k)] && p.code >= 0;
            continue;
        }
        // An item without a held value leaves the stored copy as it was, so the box or cell stays
        // red.
        if (!p.gehalten) {
            continue;
        }
        const auto echo = static_cast<int32_t>(*p.gehalten);
        if (teil == 10) {
            // Wet and dry echoes are stored as unsigned hundredths without the 16-bit mask used on
            // reading.
            Lin529Nass[k] = static_cast<float>(echo / 100.0);
        } else if (teil == 11) {
            Lin529Trocken[k] = static_cast<float>(echo / 100.0);
        } else if (teil == 12) {
            Lin529TK[k] = static_cast<float>(Vorzeichen16(echo));
        } else {
            const int j = (teil - 100) / 2 + 1;
            const int s = (teil - 100) % 2;
            (s == 0 ? Lin529X : Lin529Y)[j - 1][k] = static_cast<float>(Vorzeichen16(echo) / 100.0);
        }
    }
    // The box may hold more than the six characters the instrument keeps;
    // the stored name is the box's, so that it does not show as changed.
    for (int k = 0; erreicht && k < m_kontext.AnzahlUsr; ++k) {
        bool versucht = false;
        for (const dienste::Posten &p : e.posten) {
            versucht = versucht || (p.index / 1000 == k && p.index % 1000 < 3);
        }
        // The stored name changes only for curves whose name words were sent and all accepted.
        if (versucht && nameGenommen[static_cast<size_t>(k)]) {
            Lin529Name[k] = txb_529Name[k]->text();
        }
        // Moves each grid's cursor back to the first row, keeping its column.
        grd_529DatenEdit[k]->setCurrentCell(0, std::max(grd_529DatenEdit[k]->currentColumn(), 0));
    }
    // A write after copying references into a curve is what a report documents.
    Lin529Abgleich.reset();
    const std::vector<std::pair<double, double>> refs = Referenzpaare();
    if (e.fehler.empty() && abgeglichen >= 0 && abgeglichen < m_kontext.AnzahlUsr &&
        !refs.empty()) {
        const journal::Journal *j = journal::Aktuell();
        Lin529Abgleich = Feuchteabgleich{
            abgeglichen,
            Lin529Name[static_cast<size_t>(abgeglichen)],
            refs,
            vorher,
            GespeicherteKurve(abgeglichen),
            ui::uhr().Jetzt(),
            j ? j->LetzterEintrag(m_kontext.Daten.Basisadresse, QStringLiteral("moisture curves"))
              : 0};
    }
    // The date is read again so that the label shows this write; Lin529Markieren then re-colours
    // against the echoed values.
    LeseAenderungsdatum();
    Lin529Markieren();
    FortschrittSchliessen();
    if (e.fehler.empty()) {
        Bestaetigt();
    } else {
        QStringList nummern;
        for (int k : e.kurven) {
            nummern << QString::number(k);
        }
        QStringList texte;
        for (int16_t r : e.fehler) {
            const QString t = bus::HoleFehlertext(r);
            if (!texte.contains(t)) {
                texte << t;
            }
        }
        Melde(ui::Symbol::Warnung, HoleText(976) + QLatin1Char(' ') +
                                       nummern.join(QStringLiteral(", ")) + QStringLiteral(": ") +
                                       texte.join(QLatin1Char('\n')));
    }
}

// Sizes every curve grid to its content. Each column is as wide as the widest of its header hint,
// its header text and its cell texts, each text plus 100 twips. The height fits the header and all
// N rows. The sub-window is then enlarged to its size hint if needed, but never shrunk.
void TabFeuchtekennlinien::Lin529Layout() {
    const int zugabe = ui::Twips(100);
    for (int k = 0; k < K; ++k) {
        QTableWidget *g = grd_529DatenEdit[k];
        const QFontMetrics schrift = g->fontMetrics();
        const QFontMetrics kopf = g->horizontalHeader()->fontMetrics();
        int summe = 0;
        for (int s = 0; s < g->columnCount(); ++s) {
            int breite = g->horizontalHeader()->sectionSizeHint(s);
            if (const QTableWidgetItem *h = g->horizontalHeaderItem(s)) {
                breite = std::max(breite, kopf.horizontalAdvance(h->text()) + zugabe);
            }
            for (int z = 0; z < g->rowCount(); ++z) {
                if (const QTableWidgetItem *i = g->item(z, s)) {
                    breite = std::max(breite, schrift.horizontalAdvance(i->text()) + zugabe);
                }
            }
            g->setColumnWidth(s, breite);
            summe += breite;
        }
        g->setFixedWidth(summe + ui::Twips(120));
        g->setFixedHeight(g->horizontalHeader()->sizeHint().height() +
                          N * g->verticalHeader()->defaultSectionSize() + ui::Twips(120));
    }
    Abgleich529Layout();
    if (QMdiSubWindow *unter = ui::Unterfenster(this)) {
        // expandedTo keeps the larger of current size and hint in each direction, so a window the
        // user enlarged keeps its size.
        ui::Vergroessern(unter, unter->size().expandedTo(unter->sizeHint()));
    }
}

// Sizes the reference table so that both headings fit. The vertical scroll bar's width is added
// because the list can grow beyond its height.
void TabFeuchtekennlinien::Abgleich529Layout() {
    QTableWidget *g = grd_529Regression;
    const QFontMetrics kopf = g->horizontalHeader()->fontMetrics();
    int summe = 0;
    for (int s = 0; s < g->columnCount(); ++s) {
        const QTableWidgetItem *h = g->horizontalHeaderItem(s);
        // The header's own margins come on top of the title.
        const int breite = std::max((h ? kopf.horizontalAdvance(h->text()) : 0) + ui::Twips(120),
                                    g->horizontalHeader()->sectionSizeHint(s));
        g->setColumnWidth(s, breite);
        summe += breite;
    }
    g->setFixedWidth(summe + ui::Twips(120) + g->verticalScrollBar()->sizeHint().width());
}

} // namespace tabs
