/*
 * The reference frame of the thermometer-curve tab holds the capture fields, a four-column grid of
 * references and the buttons that fill and empty it. A reference enters either through
 * btn_64ReadR, which measures the sensor's resistance on the instrument and derives T ist from the
 * stored curve, or typed. btn_64GetRef then appends T ist, resistance and T soll as a row, sorts
 * the grid and has the tab renew its enabling and evaluation. Choosing a row copies it back into
 * the capture fields. Rows stay text until Referenzen parses them for the calculations, and
 * ResiduenSetzen later fills the fourth column.
 */
#include "tabs/Abgleichtabelle.h"

#include "bus/Zugriff.h"
#include "curves/Kurvenmathe.h"
#include "instrument/Korrektur.h"
#include "tabs/Kurventext.h"
#include "tabs/TabAnwenderkennlinie.h"
#include "texts/Texte.h"
#include "ui/Dialoge.h"
#include "ui/Edition.h"
#include "ui/Rahmen.h"
#include "ui/Steuerelemente.h"
#include "ui/Twips.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tabs {

using namespace curves;

using ui::Beschriftung;
using ui::Knopf;

namespace {

// Shows or clears the wait cursor only when a main frame exists; without one it does nothing.
void Sanduhr(bool an) {
    if (auto *r = ui::rahmen()) {
        r->Sanduhr(an);
    }
}

// Every message of this frame carries the product name as its title.
void Meldung(ui::Symbol symbol, const QString &text) {
    ui::dialoge().Meldung(symbol, ui::Produktname(), text);
}

} // namespace

Abgleichtabelle::Abgleichtabelle(TabAnwenderkennlinie &tab, QWidget *eltern)
    : QGroupBox(eltern), m_tab(tab) {
    setObjectName(QStringLiteral("frm_64Regression"));
    lbl_Istwert = Beschriftung("lbl_Istwert", this);
    lbl_Sollwert = Beschriftung("lbl_Sollwert", this);
    // Both fields start with the unknown marker until a measurement, a typed value or a chosen row
    // fills them.
    txb_64akt_Tist = new QLineEdit(Unbekannt(), this);
    txb_64akt_Tist->setObjectName(QStringLiteral("txb_64akt_Tist"));
    txb_64akt_Tist->setFixedWidth(ui::Twips(1300));
    // The filter lets any typing in T ist drop a resistance measured earlier; see eventFilter.
    txb_64akt_Tist->installEventFilter(this);
    txb_64akt_Tsoll = new QLineEdit(Unbekannt(), this);
    txb_64akt_Tsoll->setObjectName(QStringLiteral("txb_64akt_Tsoll"));
    txb_64akt_Tsoll->setFixedWidth(ui::Twips(1300));
    lbl_64Res = Beschriftung("lbl_64Res", this);
    lbl_64Res->setText(Unbekannt());
    lbl_64_Ohm = Beschriftung("lbl_64_Ohm", this);
    lbl_64_Ohm->setText(QStringLiteral("Ohm"));
    for (int i = 0; i < 2; ++i) {
        lbl_64_C[i] = new QLabel(QStringLiteral("°C"), this);
        lbl_64_C[i]->setObjectName(QStringLiteral("lbl_64_C(%1)").arg(i));
    }
    btn_64ReadR = Knopf("btn_64ReadR", this);
    btn_64GetRef = Knopf("btn_64GetRef", this);
    btn_64DelSel = Knopf("btn_64DelSel", this);

    // Columns are T ist, resistance, T soll and residual. The grid itself is read-only, so rows
    // change only through the buttons and Sortieren.
    grd_64Regression = new QTableWidget(0, 4, this);
    grd_64Regression->setObjectName(QStringLiteral("grd_64Regression"));
    grd_64Regression->verticalHeader()->setVisible(false);
    grd_64Regression->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd_64Regression->setSelectionMode(QAbstractItemView::SingleSelection);
    grd_64Regression->setSelectionBehavior(QAbstractItemView::SelectRows);
    grd_64Regression->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab leaves the table; the arrow keys move inside it.
    grd_64Regression->setTabKeyNavigation(false);
    // The row height must be set first, because the fixed height below is computed from it.
    grd_64Regression->verticalHeader()->setDefaultSectionSize(
        grd_64Regression->fontMetrics().height() + ui::Twips(60));
    // Room for eight references before the table scrolls.
    grd_64Regression->setFixedHeight(grd_64Regression->horizontalHeader()->sizeHint().height() +
                                     8 * grd_64Regression->verticalHeader()->defaultSectionSize() +
                                     2 * grd_64Regression->frameWidth());

    auto *erfassung = new QGridLayout;
    erfassung->addWidget(lbl_Istwert, 0, 0);
    erfassung->addWidget(txb_64akt_Tist, 0, 1);
    erfassung->addWidget(lbl_64_C[0], 0, 2);
    auto *widerstand = new QHBoxLayout;
    // The unit follows the measured resistance at 40 twips.
    widerstand->setSpacing(ui::Twips(40));
    widerstand->addWidget(lbl_64Res);
    widerstand->addWidget(lbl_64_Ohm);
    widerstand->addStretch(1);
    erfassung->addLayout(widerstand, 0, 3);
    erfassung->addWidget(lbl_Sollwert, 1, 0);
    erfassung->addWidget(txb_64akt_Tsoll, 1, 1);
    erfassung->addWidget(lbl_64_C[1], 1, 2);
    erfassung->setColumnStretch(3, 1);

    auto *spalte = new QVBoxLayout(this);
    spalte->addLayout(erfassung);
    spalte->addWidget(btn_64ReadR, 0, Qt::AlignLeft);
    spalte->addWidget(btn_64GetRef, 0, Qt::AlignLeft);
    spalte->addWidget(grd_64Regression, 0, Qt::AlignLeft);
    spalte->addWidget(btn_64DelSel, 0, Qt::AlignLeft);
    spalte->addStretch(1);

    // The table comes before the button that deletes from it.
    ui::Tabfolge({txb_64akt_Tist, txb_64akt_Tsoll, btn_64ReadR, btn_64GetRef, grd_64Regression,
                  btn_64DelSel});

    connect(btn_64ReadR, &QPushButton::clicked, this, &Abgleichtabelle::btn_64ReadR_Click);
    connect(btn_64GetRef, &QPushButton::clicked, this, &Abgleichtabelle::btn_64GetRef_Click);
    connect(btn_64DelSel, &QPushButton::clicked, this, &Abgleichtabelle::btn_64DelSel_Click);
    // Inserting and sorting block the grid's signals, so that only the user's choice of a row
    // copies it into the capture fields.
    connect(grd_64Regression, &QTableWidget::currentCellChanged, this,
            [this](int zeile, int, int, int) { grd_64Regression_EnterCell(zeile); });
    // Run once with the bare headers; SetzeTexte runs it again with the captions.
    AbgleichLayout();
}

void Abgleichtabelle::SetzeTexte() {
    using texts::HoleText;
    setTitle(HoleText(936));
    setToolTip(HoleText(383));
    grd_64Regression->setHorizontalHeaderLabels(
        {HoleText(970), HoleText(971), HoleText(972), HoleText(548)});
    lbl_Istwert->setText(HoleText(962));
    lbl_Sollwert->setText(HoleText(963));
    btn_64ReadR->setText(HoleText(939));
    btn_64ReadR->setToolTip(HoleText(382));
    btn_64GetRef->setText(HoleText(937));
    btn_64GetRef->setToolTip(HoleText(384));
    btn_64DelSel->setText(HoleText(938));
    // The columns take the width of their captions now that they have them.
    AbgleichLayout();
}

// With three references the grid has three rows, so R gives 4.
int Abgleichtabelle::R() const {
    return grd_64Regression->rowCount() + 1;
}

// The vector is cleared first; on false it keeps the rows parsed before the bad one. Only
// resistance and T soll must parse, and a T ist that does not parse leaves tIst at Referenz's
// default.
bool Abgleichtabelle::Referenzen(std::vector<Referenz> &referenzen) const {
    referenzen.clear();
    for (int zeile = 0; zeile < grd_64Regression->rowCount(); ++zeile) {
        Referenz r;
        auto zelle = [this, zeile](int spalte) {
            const QTableWidgetItem *z = grd_64Regression->item(zeile, spalte);
            return z ? z->text() : QString();
        };
        LiesZahl(zelle(0), r.tIst);
        if (!LiesZahl(zelle(1), r.widerstand) || !LiesZahl(zelle(2), r.tSoll)) {
            return false;
        }
        referenzen.push_back(r);
    }
    return true;
}

void Abgleichtabelle::ErfassungZuruecksetzen() {
    txb_64akt_Tist->setText(Unbekannt());
    txb_64akt_Tsoll->setText(Unbekannt());
    lbl_64Res->setText(Unbekannt());
}

// Every column is at least 1375 twips, or wider where its caption needs it. The fixed height fits
// eight rows, so a ninth makes the content taller than the grid and the scroll bar's width is
// added. The three buttons take the grid's width so that the column lines up.
void Abgleichtabelle::AbgleichLayout() {
    // 1375 twips a column, 4275 for the grid and 4500 with its scroll bar, as
    // far as the user's font lets the headers fit.
    QTableWidget *g = grd_64Regression;
    int spalten = 0;
    for (int spalte = 0; spalte < g->columnCount(); ++spalte) {
        const int breite =
            std::max(ui::Twips(1375), g->horizontalHeader()->sectionSizeHint(spalte));
        g->setColumnWidth(spalte, breite);
        spalten += breite;
    }
    const int inhalt = g->horizontalHeader()->sizeHint().height() +
                       g->rowCount() * g->verticalHeader()->defaultSectionSize() +
                       2 * g->frameWidth();
    const bool rollbalken = inhalt > g->height();
    const int balken = rollbalken ? g->style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
    const int breite =
        std::max(ui::Twips(rollbalken ? 4500 : 4275), spalten + 2 * g->frameWidth() + balken);
    g->setFixedWidth(breite);
    btn_64ReadR->setFixedWidth(breite);
    btn_64GetRef->setFixedWidth(breite);
    btn_64DelSel->setFixedWidth(breite);
}

// Missing residuals count as NaN and show the unknown marker, as non-finite ones do: three rows
// with two residuals leave the third row showing the marker. Residuals are shown with three
// decimals.
void Abgleichtabelle::ResiduenSetzen(const std::vector<double> &residuen) {
    for (int z = 0; z < grd_64Regression->rowCount(); ++z) {
        const double r = z < static_cast<int>(residuen.size())
                             ? residuen[static_cast<std::size_t>(z)]
                             : std::nan("");
        grd_64Regression->setItem(
            z, 3, new QTableWidgetItem(std::isfinite(r) ? bus::FormatDezimal(r, 3) : Unbekannt()));
    }
}

// Any key press counts, arrows included, and the event still goes on to the field because the base
// class decides the result.
bool Abgleichtabelle::eventFilter(QObject *objekt, QEvent *ereignis) {
    // A typed T ist stands without a measured resistance.
    if (objekt == txb_64akt_Tist && ereignis->type() == QEvent::KeyPress) {
        lbl_64Res->setText(Unbekannt());
    }
    return QGroupBox::eventFilter(objekt, ereignis);
}

// Refused with a message while the tab reads a curve, and silently when the tab does not offer a
// curve; neither refusal touches the instrument.
void Abgleichtabelle::btn_64ReadR_Click() {
    if (m_tab.Lin64Liest) {
        Meldung(ui::Symbol::Keins, bus::HoleFehlertext(0));
        return;
    }
    if (!m_tab.KurveAngeboten()) {
        return;
    }
    instrument::Fensterkontext &f = m_tab.Fenster();
    Sanduhr(true);
    // A remaining correction does not stop a measurement, but an instrument
    // that went silent during the check (and was reported) would only be
    // reported silent once more.
    if (instrument::PruefeKorrektur(f.Daten) == instrument::Korrekturstand::Stumm) {
        Sanduhr(false);
        return;
    }
    // Set only after the checks that return early, and cleared again after every outcome of the
    // measurement.
    f.KVX64_ReadR_Active = true;
    // The technician sees the nine seconds counted down; the program takes
    // no input meanwhile, but its windows go on painting.
    struct Countdown : dienste::Fortschritt {
        void Warte(double sekunden) override { bus::Warte(sekunden, texts::HoleText(939)); }
    } countdown;
    std::optional<float> gemessen;
    // A negative result is an error number to show. A non-negative result without a value puts
    // -999999 into T ist, and no resistance is shown.
    const int16_t r = m_tab.Dienst().MissWiderstand(gemessen, countdown);
    const float widerstand = gemessen.value_or(0);
    if (r < 0) {
        Meldung(ui::Symbol::Keins, bus::HoleFehlertext(r));
    } else if (!gemessen) {
        txb_64akt_Tist->setText(QStringLiteral("-999999"));
    } else {
        lbl_64Res->setText(RechenWiderstandText(widerstand));
        double gezeigt = 0;
        // T ist comes from the resistance as the label shows it, rounded to five decimals, rather
        // than from the raw float, so that it matches the resistance a row will later take from
        // the label's text.
        LiesZahl(lbl_64Res->text(), gezeigt);
        const Interpolation t =
            Lin64TausR(m_tab.GespeicherteKurve(), std::round(gezeigt * 1e5) / 1e5);
        TabAnwenderkennlinie::ZeigeGrenze(t);
        txb_64akt_Tist->setText(bus::FormatDezimal(t.wert, 5));
        // The set temperature is what the technician types next, so it takes the focus already
        // selected.
        txb_64akt_Tsoll->setFocus();
        txb_64akt_Tsoll->selectAll();
    }
    f.KVX64_ReadR_Active = false;
    Sanduhr(false);
}

void Abgleichtabelle::btn_64GetRef_Click() {
    instrument::CheckKorr(m_tab.Daten());
    double tIst = 0;
    double tSoll = 0;
    if (!LiesZahl(txb_64akt_Tist->text(), tIst)) {
        Meldung(ui::Symbol::Warnung, texts::HoleText(714));
        txb_64akt_Tist->setFocus();
        txb_64akt_Tist->selectAll();
    } else if (!LiesZahl(txb_64akt_Tsoll->text(), tSoll)) {
        Meldung(ui::Symbol::Warnung, texts::HoleText(714));
        txb_64akt_Tsoll->setFocus();
        txb_64akt_Tsoll->selectAll();
    } else if (const Interpolation g = SollGrenze(tSoll); g.fehler != Fehler::Keiner) {
        // Every adjustment starts from the standard curve, which ends here;
        // a set temperature beyond it would compute resistances no sensor has.
        TabAnwenderkennlinie::ZeigeGrenze(g);
        txb_64akt_Tsoll->setFocus();
        txb_64akt_Tsoll->selectAll();
    } else {
        double widerstand = 0;
        QString widerstandText;
        // A measured resistance enters the row as its label text, unchanged. Otherwise the
        // resistance is derived from the stored curve at T ist and written with five decimals.
        if (lbl_64Res->text() != Unbekannt() && LiesZahl(lbl_64Res->text(), widerstand)) {
            widerstandText = lbl_64Res->text();
        } else {
            const Interpolation i = Lin64RausT(m_tab.GespeicherteKurve(), tIst);
            TabAnwenderkennlinie::ZeigeGrenze(i);
            widerstand = i.wert;
            widerstandText = bus::FormatDezimal(widerstand, 5);
        }
        // When the resistance is GehtNichtMin or GehtNichtMax no row is added, but sorting and the
        // refreshes below still run.
        if (widerstand != GehtNichtMin && widerstand != GehtNichtMax) {
            const QSignalBlocker still(grd_64Regression);
            const int zeile = grd_64Regression->rowCount();
            grd_64Regression->insertRow(zeile);
            grd_64Regression->setItem(zeile, 0, new QTableWidgetItem(bus::FormatDezimal(tIst, 5)));
            grd_64Regression->setItem(zeile, 1, new QTableWidgetItem(widerstandText));
            grd_64Regression->setItem(zeile, 2, new QTableWidgetItem(bus::FormatDezimal(tSoll, 3)));
            m_tab.Bearbeitet();
        }
    }
    // These run on every path, refused input included, so that R, the enabling and the evaluation
    // always match the grid.
    Sortieren();
    m_tab.FreigabeErneuern();
    AbgleichLayout();
    m_tab.AuswertungZeigen();
}

// Rows are parsed into numbers only to order them; the texts are written back unchanged. A cell
// that does not parse sorts as 0. Only columns 0 to 2 are rewritten.
void Abgleichtabelle::Sortieren() {
    struct Zeile {
        double tSoll;
        double widerstand;
        QStringList texte;
    };
    std::vector<Zeile> zeilen;
    for (int z = 0; z < grd_64Regression->rowCount(); ++z) {
        Zeile zeile{0, 0, {}};
        for (int spalte = 0; spalte < 3; ++spalte) {
            const QTableWidgetItem *item = grd_64Regression->item(z, spalte);
            zeile.texte << (item ? item->text() : QString());
        }
        LiesZahl(zeile.texte[1], zeile.widerstand);
        LiesZahl(zeile.texte[2], zeile.tSoll);
        zeilen.push_back(zeile);
    }
    // The same order as SortiereReferenzen: by set temperature, equal ones by
    // resistance.
    std::stable_sort(zeilen.begin(), zeilen.end(), [](const Zeile &a, const Zeile &b) {
        return a.tSoll != b.tSoll ? a.tSoll < b.tSoll : a.widerstand < b.widerstand;
    });
    const QSignalBlocker still(grd_64Regression);
    for (int z = 0; z < static_cast<int>(zeilen.size()); ++z) {
        for (int spalte = 0; spalte < 3; ++spalte) {
            grd_64Regression->setItem(z, spalte, new QTableWidgetItem(zeilen[z].texte[spalte]));
        }
    }
}

// With no current row nothing is removed, yet the tab is still told of an edit and refreshed.
void Abgleichtabelle::btn_64DelSel_Click() {
    const int zeile = grd_64Regression->currentRow();
    if (zeile >= 0 && zeile < grd_64Regression->rowCount()) {
        const QSignalBlocker still(grd_64Regression);
        grd_64Regression->removeRow(zeile);
    }
    m_tab.Bearbeitet();
    m_tab.FreigabeErneuern();
    AbgleichLayout();
    m_tab.AuswertungZeigen();
}

// Also copies the row's resistance into lbl_64Res, so that btn_64GetRef would take that text
// unchanged for a new row.
void Abgleichtabelle::grd_64Regression_EnterCell(int zeile) {
    if (zeile < 0 || zeile >= grd_64Regression->rowCount()) {
        return;
    }
    auto zelle = [this, zeile](int spalte) {
        const QTableWidgetItem *z = grd_64Regression->item(zeile, spalte);
        return z ? z->text() : QString();
    };
    txb_64akt_Tist->setText(zelle(0));
    lbl_64Res->setText(zelle(1));
    txb_64akt_Tsoll->setText(zelle(2));
}

} // namespace tabs
