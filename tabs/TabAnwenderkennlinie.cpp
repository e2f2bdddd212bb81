/*
 * Shows and edits the instrument's user-defined resistance-to-temperature curve and writes it
 * back. Lin64Laden reads the point count and each point through the Kennliniendienst into two
 * float copies (Lin64Widerstand, Lin64Temperatur) and into the grid. Edits, files and standard
 * tables change only the grid. Lin64Markieren then compares the grid with the copies, marks
 * differing cells red, enables the write and redraws the deviation plot. KurveSchreiben sends the
 * grid and updates the copies from what the instrument took. Flags in the shared window context
 * (KVX64_ReadUser, KVX64_LinDarstellen, KVX64_ReadR_Active) keep programmatic option changes from
 * switching the instrument's curve.
 */
#include "tabs/TabAnwenderkennlinie.h"

#include "bus/GeraeteTabelle.h"
#include "bus/OleDatum.h"
#include "bus/Zugriff.h"
#include "bus/Zustand.h"
#include "curves/Kurvenmathe.h"
#include "curves/Normkennlinien.h"
#include "curves/Punktgrenzen.h"
#include "dienste/Kennliniendienst.h"
#include "files/Kurvendatei.h"
#include "instrument/Korrektur.h"
#include "instrument/Loggerzustand.h"
#include "instrument/Tabregeln.h"
#include "journal/Journal.h"
#include "settings/Einstellungen.h"
#include "tabs/Abgleichrechnung.h"
#include "tabs/Abgleichtabelle.h"
#include "tabs/Abweichungsdiagramm.h"
#include "tabs/Diagrammplatz.h"
#include "tabs/Kurventext.h"
#include "texts/Laufzeitfehler.h"
#include "texts/Texte.h"
#include "ui/Dialoge.h"
#include "ui/Edition.h"
#include "ui/Fensteranordnung.h"
#include "ui/Rahmen.h"
#include "ui/Steuerelemente.h"
#include "ui/Twips.h"
#include "ui/Uhr.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <exception>

namespace tabs {

using namespace curves;

using ui::Beschriftung;
using ui::Knopf;

namespace {

// Each busy and progress helper below goes through this and does nothing when it returns null.
ui::Rahmen *Rahmen() {
    return ui::rahmen();
}

void Sanduhr(bool an) {
    if (auto *r = Rahmen()) {
        r->Sanduhr(an);
    }
}

// Opening the progress window also resets its bar to 0, so each new operation starts empty.
void Fortschritt(const QString &titel) {
    if (auto *r = Rahmen()) {
        r->ZeigeFortschritt(titel);
        r->SetzeFortschritt(0);
    }
}

// Only moves the bar of a progress window that is already open; it opens none.
void Fortschritt(int prozent) {
    if (auto *r = Rahmen()) {
        r->SetzeFortschritt(prozent);
    }
}

void FortschrittSchliessen() {
    if (auto *r = Rahmen()) {
        r->SchliesseFortschritt();
    }
}

// Every message of this page carries the product name as its title.
void Meldung(ui::Symbol symbol, const QString &text) {
    ui::dialoge().Meldung(symbol, ui::Produktname(), text);
}

// The curve types of the top 12 bits whose firmware this program knows.
bool KurveUnterstuetzt(uint32_t typkennung, double firmware) {
    // Shifting by 20 keeps the top 12 bits of the 32-bit id, e.g. 0x32500000 gives 0x325.
    const uint32_t oben = typkennung >> 20;
    const bool familie = oben == 0x325 || oben == 0x425 || oben == 0x625 || oben == 0x925;
    // Ids outside the four listed families always pass. Inside them, firmware 10 to 19 inclusive
    // passes, e.g. 10 and 19 pass, 9.9 and 19.5 fail.
    return !familie || (firmware >= 10 && firmware <= 19);
}

} // namespace

// Builds the controls, routes key, focus and mouse events of the edit boxes and grid through
// eventFilter, and leaves everything disabled until a read or a file supplies points.
TabAnwenderkennlinie::TabAnwenderkennlinie(instrument::Fensterkontext &kontext, QWidget *eltern)
    : Registerseite(kontext, eltern) {
    setObjectName(QStringLiteral("TabAnwenderkennlinie"));
    // Index 0 is the user curve: opt_64User_Click treats index == 0 as choosing it.
    for (int i = 0; i < 2; ++i) {
        opt_64User[i] = new QRadioButton(this);
        opt_64User[i]->setObjectName(QStringLiteral("opt_64User(%1)").arg(i));
        connect(opt_64User[i], &QRadioButton::clicked, this, [this, i] { opt_64User_Click(i); });
    }
    btn_64UserTabOpen = Knopf("btn_64UserTabOpen", this);
    lbl_64cDatensaetzeL = Beschriftung("lbl_64cDatensaetzeL", this);
    lbl_64DatensaetzeL = Beschriftung("lbl_64DatensaetzeL", this);
    lbl_64cLastChange = Beschriftung("lbl_64cLastChange", this);
    lbl_64LastChange = Beschriftung("lbl_64LastChange", this);
    // Both stay hidden until LeseAenderungsdatum finds a date.
    lbl_64cLastChange->hide();
    lbl_64LastChange->hide();

    txb_64nr = new QLineEdit(this);
    txb_64nr->setObjectName(QStringLiteral("txb_64nr"));
    // The number box only shows which row the two edit boxes belong to.
    txb_64nr->setReadOnly(true);
    txb_64Widerstand = new QLineEdit(this);
    txb_64Widerstand->setObjectName(QStringLiteral("txb_64Widerstand"));
    txb_64Temperatur = new QLineEdit(this);
    txb_64Temperatur->setObjectName(QStringLiteral("txb_64Temperatur"));
    // Return, Enter and leaving these boxes commit their text to the grid through PunktEditieren.
    txb_64Widerstand->installEventFilter(this);
    txb_64Temperatur->installEventFilter(this);

    grd_64DatenEdit = new QTableWidget(0, 3, this);
    grd_64DatenEdit->setObjectName(QStringLiteral("grd_64DatenEdit"));
    grd_64DatenEdit->verticalHeader()->setVisible(false);
    // Cells are never edited in place; they change only through the edit boxes, files, standard
    // tables, reads and calculations.
    grd_64DatenEdit->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd_64DatenEdit->setSelectionMode(QAbstractItemView::SingleSelection);
    grd_64DatenEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grd_64DatenEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Each row is one font line high plus 60 twips.
    grd_64DatenEdit->verticalHeader()->setDefaultSectionSize(
        grd_64DatenEdit->fontMetrics().height() + ui::Twips(60));
    // Mouse presses arrive at the viewport, not at the table itself, so the filter sits there.
    grd_64DatenEdit->viewport()->installEventFilter(this);

    btn_64CopyEditToKVX = Knopf("btn_64CopyEditToKVX", this);
    btn_64Bericht = Knopf("btn_64Bericht", this);
    btn_64load = Knopf("btn_64load", this);
    btn_64save = Knopf("btn_64save", this);
    btn_64Pt100EN = Knopf("btn_64Pt100EN", this);
    btn_64Ni100 = Knopf("btn_64Ni100", this);
    btn_64Ni100->hide();

    Abgleich = new Abgleichtabelle(*this, this);
    Rechnung = new Abgleichrechnung(*this, this);

    connect(btn_64UserTabOpen, &QPushButton::clicked, this, [this] { Lin64Laden(); });
    connect(btn_64CopyEditToKVX, &QPushButton::clicked, this,
            &TabAnwenderkennlinie::btn_64CopyEditToKVX_Click);
    connect(btn_64Pt100EN, &QPushButton::clicked, this, &TabAnwenderkennlinie::btn_64Pt100EN_Click);
    connect(btn_64Bericht, &QPushButton::clicked, this, &TabAnwenderkennlinie::btn_64Bericht_Click);
    connect(btn_64Ni100, &QPushButton::clicked, this, &TabAnwenderkennlinie::btn_64Ni100_Click);
    connect(btn_64load, &QPushButton::clicked, this, [this] { DateiOeffnen(1); });
    connect(btn_64save, &QPushButton::clicked, this, [this] { DateiSpeichernUnter(1); });

    // The layout must exist before the enable and text calls below, which touch widgets it places.
    BaueLayout();
    SetzeTexte();
    // Disabled until points exist: Lin64Laden or DateiLesen enable the controls.
    SetzeLin64UserTabElemente_Enabled(false);
}

void TabAnwenderkennlinie::BaueLayout() {
    // The deviation plot stands beside the controls or below them.
    auto *spalte = new QVBoxLayout(this);
    // The left margin is twice the other margins.
    spalte->setContentsMargins(ui::Twips(200), ui::Twips(100), ui::Twips(100), ui::Twips(100));
    spalte->setSpacing(ui::Twips(60));
    auto *zeile = new QHBoxLayout;
    zeile->setSpacing(ui::Twips(60));
    spalte->addLayout(zeile);

    auto *befehle = new QVBoxLayout;
    befehle->addWidget(Rechnung);
    befehle->addStretch(1);
    for (QPushButton *b : {btn_64Pt100EN, btn_64Ni100, btn_64save, btn_64load}) {
        befehle->addWidget(b, 0, Qt::AlignRight);
    }
    // The factory edition's options have long captions: they stand below the
    // frame and the command column, and a caption wider than both widens the
    // column's right side only, so that the commands stay beside the frame.
    auto *abgleich = new QGridLayout;
    abgleich->setContentsMargins(0, 0, 0, 0);
    abgleich->setHorizontalSpacing(ui::Twips(60));
    abgleich->addWidget(Abgleich, 0, 0, Qt::AlignLeft);
    abgleich->addLayout(befehle, 0, 1);
    // As wide as their captions: a click beside the text changes nothing.
    abgleich->addWidget(Rechnung->chk_CallendarVanDusen, 1, 0, 1, 2, Qt::AlignLeft);
    abgleich->addWidget(Rechnung->chk_WerkskalibrierscheinZT, 2, 0, 1, 2, Qt::AlignLeft);
    // Column 1 takes all spare width, so a wide option caption widens only the command column's
    // right side.
    abgleich->setColumnStretch(1, 1);
    // Row 0 takes the spare height, keeping the two options directly at the frame's bottom.
    abgleich->setRowStretch(0, 1);
    zeile->addLayout(abgleich);

    auto *kurve = new QVBoxLayout;
    auto *wahl = new QHBoxLayout;
    wahl->addWidget(opt_64User[0]);
    wahl->addWidget(opt_64User[1]);
    wahl->addStretch(1);
    kurve->addLayout(wahl);
    kurve->addWidget(btn_64UserTabOpen, 0, Qt::AlignLeft);
    auto *zaehler = new QGridLayout;
    // The value labels stand 1300 twips right of their captions.
    zaehler->setColumnMinimumWidth(0, ui::Twips(1300));
    zaehler->setHorizontalSpacing(ui::Twips(100));
    zaehler->addWidget(lbl_64cDatensaetzeL, 0, 0);
    zaehler->addWidget(lbl_64DatensaetzeL, 0, 1);
    zaehler->addWidget(lbl_64cLastChange, 1, 0);
    zaehler->addWidget(lbl_64LastChange, 1, 1);
    zaehler->setColumnStretch(2, 1);
    kurve->addLayout(zaehler);
    // The edit boxes stand above the grid's columns, as wide as they are.
    auto *boxen = new QHBoxLayout;
    boxen->setSpacing(0);
    // The left inset equals the grid's frame width, so each box lines up with its grid column.
    boxen->setContentsMargins(grd_64DatenEdit->frameWidth(), 0, 0, 0);
    boxen->addWidget(txb_64nr);
    boxen->addWidget(txb_64Widerstand);
    boxen->addWidget(txb_64Temperatur);
    boxen->addStretch(1);
    kurve->addLayout(boxen);
    // Left alignment keeps the fixed width that Lin64Layout gives the grid instead of stretching
    // it.
    kurve->addWidget(grd_64DatenEdit, 1, Qt::AlignLeft);
    auto *schreiben = new QHBoxLayout;
    schreiben->addWidget(btn_64CopyEditToKVX);
    schreiben->addWidget(btn_64Bericht);
    schreiben->addStretch(1);
    kurve->addLayout(schreiben);
    zeile->addLayout(kurve, 1);
    // Kept for the placement lambda, which runs later when Diagrammplatz chooses where the plot
    // stands.
    m_zeile = zeile;
    m_spalte = spalte;
    // The lambda removes the plot from both layouts before adding it to one, so it never stands in
    // both. Beside the controls it takes stretch 2, below them stretch 1.
    m_diagrammplatz = new Diagrammplatz(this, zeile, [this](bool neben) {
        m_zeile->removeWidget(cht_64Abweichung);
        m_spalte->removeWidget(cht_64Abweichung);
        if (neben) {
            m_zeile->addWidget(cht_64Abweichung, 2);
        } else {
            m_spalte->addWidget(cht_64Abweichung, 1);
        }
    });

    // Tab leaves the curve grid (the arrow keys move inside it), and the
    // keyboard goes from the references through the commands to the curve.
    grd_64DatenEdit->setTabKeyNavigation(false);
    const Abgleichrechnung &r = *Rechnung;
    ui::Tabfolge({Abgleich->btn_64DelSel,
                  r.btn_64_1pt,
                  r.btn_64_2pt,
                  r.btn_64_r2,
                  r.btn_64_r3,
                  r.btn_64_r4,
                  r.chk_RegressionLimit,
                  r.btn_64_CvD_Coeff,
                  r.btn_64_CvD,
                  r.txb_64_CvD_R0,
                  r.txb_64_CvD_A,
                  r.txb_64_CvD_B,
                  r.txb_64_CvD_C,
                  r.txb_64_CvD_alpha,
                  r.txb_64_CvD_delta,
                  r.txb_64_CvD_beta,
                  btn_64Pt100EN,
                  btn_64Ni100,
                  btn_64save,
                  btn_64load,
                  r.chk_CallendarVanDusen,
                  r.chk_WerkskalibrierscheinZT,
                  opt_64User[0],
                  opt_64User[1],
                  btn_64UserTabOpen,
                  txb_64nr,
                  txb_64Widerstand,
                  txb_64Temperatur,
                  grd_64DatenEdit,
                  btn_64CopyEditToKVX,
                  btn_64Bericht});
}

// The plot is built on the first show, not in the constructor.
void TabAnwenderkennlinie::showEvent(QShowEvent *ereignis) {
    DiagrammBauen();
    Registerseite::showEvent(ereignis);
}

// Returns at once when the plot exists, so repeated shows build it only once; until then
// AuswertungZeigen skips it.
void TabAnwenderkennlinie::DiagrammBauen() {
    if (cht_64Abweichung) {
        return;
    }
    cht_64Abweichung = new Abweichungsdiagramm(this);
    cht_64Abweichung->SetzeTexte();
    AuswertungZeigen();
    m_diagrammplatz->Setzen(cht_64Abweichung);
}

// The plot compares the stored copy with the grid's parsed values at the references taken; the
// residuals are refreshed in either case.
void TabAnwenderkennlinie::AuswertungZeigen() {
    if (cht_64Abweichung) {
        std::vector<curves::Referenz> refs;
        Abgleich->Referenzen(refs);
        cht_64Abweichung->Zeigen(GespeicherteKurve(), GitterKurve(), refs);
    }
    if (Rechnung) {
        Rechnung->ResiduenZeigen();
    }
}

void TabAnwenderkennlinie::SetzeTexte() {
    using texts::HoleText;
    lbl_64cDatensaetzeL->setText(HoleText(907));
    lbl_64cLastChange->setText(HoleText(980));
    opt_64User[0]->setText(HoleText(978));
    opt_64User[1]->setText(HoleText(979));
    btn_64UserTabOpen->setText(HoleText(955));
    btn_64CopyEditToKVX->setText(HoleText(956));
    btn_64Bericht->setText(HoleText(930));
    btn_64load->setText(HoleText(957));
    btn_64save->setText(HoleText(958));
    btn_64load->setToolTip(HoleText(379));
    btn_64save->setToolTip(HoleText(380));
    // The two standard-curve buttons have fixed captions rather than texts from the table.
    btn_64Pt100EN->setText(QStringLiteral("Pt100 EN60751 =>"));
    btn_64Pt100EN->setToolTip(HoleText(381));
    btn_64Ni100->setText(QStringLiteral("Ni100 DIN43760  =>"));
    grd_64DatenEdit->setHorizontalHeaderLabels({HoleText(908), HoleText(971), HoleText(982)});
    Abgleich->SetzeTexte();
    // The plot may not exist yet if the page has never been shown.
    if (cht_64Abweichung) {
        cht_64Abweichung->SetzeTexte();
    }
    Rechnung->SetzeTexte();
}

// A new service object is made on each call, so it always uses the window's current base address.
dienste::Kennliniendienst TabAnwenderkennlinie::Dienst() const {
    // A window whose instrument stopped answering has address 0: its
    // service sends nothing.
    return dienste::Kennliniendienst(dienste::Zugang(m_kontext.Daten.Basisadresse));
}

// Reads which curve the instrument uses and shows it. Without an instrument address nothing is
// read and the options stay as they are.
void TabAnwenderkennlinie::Lin64TabEintritt() {
    if (m_kontext.Daten.Basisadresse <= 0) {
        return;
    }
    // While this flag is set, the opt_64User_Click call below writes nothing; it only loads the
    // curve when the user option is shown and no curve has been loaded.
    m_kontext.KVX64_LinDarstellen = true;
    bool zustand = false;
    const int16_t r = Dienst().LiesKurvenwahl(zustand);
    if (r >= 0) {
        // True means the user curve, which is option 0.
        const int index = zustand ? 0 : 1;
        opt_64User[index]->setChecked(true);
        opt_64User_Click(index);
    } else {
        // Which curve the instrument uses is not known: neither option is shown as chosen.
        ZeigeKurvenwahl(-1);
        Meldung(ui::Symbol::Warnung, bus::HoleFehlertext(r));
    }
    // After a failed read zustand is still false, so the curve controls end up disabled.
    Lin64UserAktiv = zustand;
    SetzeLin64UserTabElemente_Enabled(zustand);
    Lin64Markieren();
    m_kontext.KVX64_LinDarstellen = false;
}

void TabAnwenderkennlinie::opt_64User_Click(int index) {
    // The instrument is switched only on a user click: during a resistance measurement or while
    // entry shows the state, the click at most loads the curve.
    if (!m_kontext.KVX64_ReadR_Active && !m_kontext.KVX64_LinDarstellen) {
        m_kontext.KVX64_ReadUser = true;
        const bool anwender = index == 0;
        // Clicking the curve already in use sends nothing.
        if (anwender == Lin64UserAktiv) {
            m_kontext.KVX64_ReadUser = false;
            return;
        }
        // With logger data present the switch is refused and the option goes back to the curve in
        // use.
        if (m_kontext.Daten.LoggerDatenVorhanden) {
            Meldung(ui::Symbol::Warnung, texts::HoleText(748));
            opt_64User[Lin64UserAktiv ? 0 : 1]->setChecked(true);
            m_kontext.KVX64_ReadUser = false;
            return;
        }
        if (!KurveAngeboten()) {
            ZeigeKurvenwahl(Lin64UserAktiv ? 0 : 1);
            m_kontext.KVX64_ReadUser = false;
            return;
        }
        // The switch is shown as done only when the instrument took it: the
        // options always show the curve the instrument uses, or neither when
        // it cannot say.
        dienste::Schutzfreigabe freigabe;
        freigabe.loggerDaten = m_kontext.Daten.LoggerDatenVorhanden;
        std::optional<bool> gilt;
        // gilt receives the curve the instrument holds after the attempt when that is known; r is
        // negative on failure.
        const dienste::Ergebnis e = Dienst().SchreibeKurvenwahl(anwender, freigabe, gilt);
        const int16_t r = e.code;
        if (gilt) {
            Lin64UserAktiv = *gilt;
        }
        if (r < 0) {
            // On failure the options show the known curve, or neither (-1) when gilt is empty.
            ZeigeKurvenwahl(gilt ? (Lin64UserAktiv ? 0 : 1) : -1);
        }
        SetzeLin64UserTabElemente_Enabled(Lin64UserAktiv);
        if (r < 0) {
            Meldung(ui::Symbol::Warnung, bus::HoleFehlertext(r));
            m_kontext.KVX64_ReadUser = false;
            return;
        }
        // After a successful switch the curve is read once; a later switch reuses the grid.
        if (!Lin64Geladen) {
            Lin64Laden();
        }
    } else if (index == 0 && opt_64User[0]->isChecked() && !Lin64Geladen) {
        Lin64Laden();
    }
    m_kontext.KVX64_ReadUser = false;
}

// Reads the whole curve from the instrument into the copies and the grid. Flags and busy
// indicators are reset at the end, also after an exception.
void TabAnwenderkennlinie::Lin64Laden() {
    instrument::Geraetedaten &d = m_kontext.Daten;
    // The count label shows the unknown text until the count is read.
    lbl_64DatensaetzeL->setText(Unbekannt());
    Lin64Layout();
    Lin64Liest = true;
    // Lets the label and the layout paint before the reads block the event loop.
    QCoreApplication::processEvents();
    try {
        // Unsupported firmware gets an information message and no read.
        if (!KurveUnterstuetzt(d.Typkennung, d.Firmwareversion)) {
            Meldung(ui::Symbol::Information, texts::HoleText(747));
        } else {
            Sanduhr(true);
            Fortschritt(texts::HoleText(33) + texts::HoleText(34));
            SetzeLin64UserTabElemente_Enabled(true);
            const dienste::Kennliniendienst dienst = Dienst();
            int n = 0;
            const int16_t r = dienst.LiesAnzahl(n);
            if (r < 0) {
                lbl_64DatensaetzeL->setText(bus::HoleFehlertext(r));
                Meldung(ui::Symbol::Kritisch, bus::HoleFehlertext(r));
                Lin64Markieren();
            } else {
                // Both copies start as n unknown values, so a point whose read fails compares as
                // unknown and stays marked.
                m_kontext.Kennlinienpunkte = static_cast<int16_t>(n);
                Lin64Widerstand.fill(static_cast<float>(UNBEKANNT), n);
                Lin64Temperatur.fill(static_cast<float>(UNBEKANNT), n);
                lbl_64DatensaetzeL->setText(QString::number(n));
                grd_64DatenEdit->setRowCount(n);
                // The technician watches the curve come in row by row, at
                // what the eye takes: a paint per row cost more than its
                // four transactions on a fast line.
                ui::Drossel zeichnen(40);
                // Points are numbered from 1; point i lives in grid row i - 1 and copy index i -
                // 1.
                for (int i = 1; i <= n; ++i) {
                    SetzeZelle(i, 0, QString::number(i));
                    const dienste::Kurvenpunkt punkt = dienst.LiesPunkt(i);
                    if (punkt.erreicht) {
                        grd_64DatenEdit->scrollToItem(grd_64DatenEdit->item(i - 1, 0));
                    }
                    if (punkt.widerstand) {
                        Lin64Widerstand[i - 1] = *punkt.widerstand;
                    }
                    // A temperature error shows its message and the loop goes on with the next
                    // point; its copy value stays unknown.
                    if (punkt.temperaturCode < 0) {
                        Meldung(ui::Symbol::Keins, bus::HoleFehlertext(punkt.temperaturCode));
                    } else if (punkt.temperatur) {
                        Lin64Temperatur[i - 1] = *punkt.temperatur;
                    }
                    // Progress counts only points whose temperature read cleanly, e.g. point 16 of
                    // 64 sets 25 %.
                    if (punkt.erreicht && punkt.temperaturCode == 0) {
                        Fortschritt(i * 100 / n);
                    }
                    SetzeZelle(i, 1, GespeicherterWiderstandText(Lin64Widerstand[i - 1]));
                    SetzeZelle(i, 2, GespeicherteTemperaturText(Lin64Temperatur[i - 1]));
                    if (zeichnen.Frei()) {
                        ui::Zeichnen();
                    }
                }
                LeseAenderungsdatum();
                // -1 marks that no calculation lies behind the grid; KurveSchreiben then records
                // no adjustment state.
                Lin64Verfahren = -1;
                Lin64Geladen = true;
                Lin64EditZeile = 1;
                if (n > 0) {
                    grd_64DatenEdit->setCurrentCell(0, 0);
                }
                ZeigeEditZeile();
                SetzeLin64UserTabElemente_Enabled(true);
                Lin64Layout();
                Lin64Markieren();
            }
        }
    } catch (const std::exception &e) {
        // The exception text follows the bus error prefix and the number 5.
        ui::dialoge().Meldung(ui::Symbol::Warnung, texts::HoleText(310),
                              bus::Fehlerpraefix + QStringLiteral("5: ") +
                                  QString::fromLocal8Bit(e.what()));
    }
    // The menu check is optional in the context and called only when set.
    if (m_kontext.CheckMenues) {
        m_kontext.CheckMenues();
    }
    Lin64Liest = false;
    Sanduhr(false);
    FortschrittSchliessen();
}

// The date arrives as an OLE automation date and is shown in the locale's short date form; without
// one both labels stay hidden.
void TabAnwenderkennlinie::LeseAenderungsdatum() {
    lbl_64cLastChange->hide();
    lbl_64LastChange->hide();
    const std::optional<double> datum =
        Dienst().LiesAenderungsdatum(m_kontext.Daten.Firmwareversion);
    if (!datum) {
        return;
    }
    lbl_64LastChange->setText(
        QLocale().toString(bus::OleDatumZuZeit(*datum).date(), QLocale::ShortFormat));
    lbl_64cLastChange->show();
    lbl_64LastChange->show();
}

// A row outside the grid gives empty texts, since Zelle returns empty for a missing item.
void TabAnwenderkennlinie::ZeigeEditZeile() {
    txb_64nr->setText(Zelle(Lin64EditZeile, 0));
    txb_64Widerstand->setText(Zelle(Lin64EditZeile, 1));
    txb_64Temperatur->setText(Zelle(Lin64EditZeile, 2));
}

// punkt is 1-based; a missing item reads as an empty string.
QString TabAnwenderkennlinie::Zelle(int punkt, int spalte) const {
    const QTableWidgetItem *z = grd_64DatenEdit->item(punkt - 1, spalte);
    return z ? z->text() : QString();
}

// Rows outside the grid are ignored; a missing item is created, an existing one keeps its
// formatting.
void TabAnwenderkennlinie::SetzeZelle(int punkt, int spalte, const QString &text) {
    if (punkt < 1 || punkt > grd_64DatenEdit->rowCount()) {
        return;
    }
    if (QTableWidgetItem *z = grd_64DatenEdit->item(punkt - 1, spalte)) {
        z->setText(text);
    } else {
        grd_64DatenEdit->setItem(punkt - 1, spalte, new QTableWidgetItem(text));
    }
}

// Rows beyond the new count are dropped; new rows only get their number, their value cells stay
// empty.
void TabAnwenderkennlinie::SetzeGitterpunkte(int punkte) {
    grd_64DatenEdit->setRowCount(punkte);
    for (int i = 1; i <= punkte; ++i) {
        SetzeZelle(i, 0, QString::number(i));
    }
}

// Resistances use the calculation text format, not the entry format.
void TabAnwenderkennlinie::SchreibeWiderstaende(const Kennlinie &kurve) {
    for (int i = 0; i < kurve.anzahl; ++i) {
        SetzeZelle(i + 1, 1, RechenWiderstandText(kurve.widerstand[i]));
    }
}

// All MaxPunkte rows are offered; SetzeZelle skips those the grid does not have.
void TabAnwenderkennlinie::SchreibeTemperaturen(const std::array<double, MaxPunkte> &temperaturen) {
    for (int i = 0; i < MaxPunkte; ++i) {
        SetzeZelle(i + 1, 2, TemperaturText(temperaturen[i]));
    }
}

// The count is the smallest of the recorded point count, MaxPunkte and both copy sizes, so the
// copies are never read past their end. E.g. 64 recorded points with copies cut to 40 gives 40; a
// negative count gives 0.
Kennlinie TabAnwenderkennlinie::GespeicherteKurve() const {
    Kennlinie k;
    k.anzahl = std::min({static_cast<int>(m_kontext.Kennlinienpunkte), MaxPunkte,
                         static_cast<int>(Lin64Widerstand.size()),
                         static_cast<int>(Lin64Temperatur.size())});
    k.anzahl = std::max(k.anzahl, 0);
    for (int i = 0; i < k.anzahl; ++i) {
        k.widerstand[i] = Lin64Widerstand[i];
        k.temperatur[i] = Lin64Temperatur[i];
    }
    return k;
}

// A cell that is empty or holds no number becomes unknown; at most MaxPunkte rows are taken.
Kennlinie TabAnwenderkennlinie::GitterKurve() const {
    Kennlinie k;
    k.anzahl = std::min(grd_64DatenEdit->rowCount(), MaxPunkte);
    for (int i = 0; i < k.anzahl; ++i) {
        double r = UNBEKANNT;
        double t = UNBEKANNT;
        if (!LiesZahl(Zelle(i + 1, 1), r)) {
            r = UNBEKANNT;
        }
        if (!LiesZahl(Zelle(i + 1, 2), t)) {
            t = UNBEKANNT;
        }
        k.widerstand[i] = r;
        k.temperatur[i] = t;
    }
    return k;
}

// Only a value below or above the curve is reported; any other interpolation result shows nothing.
void TabAnwenderkennlinie::ZeigeGrenze(const Interpolation &i) {
    if (i.fehler == Fehler::UnterKurve) {
        Meldung(ui::Symbol::Keins, QStringLiteral("geht nicht, min ") + EinzelText(i.grenze));
    } else if (i.fehler == Fehler::UeberKurve) {
        Meldung(ui::Symbol::Keins, QStringLiteral("geht nicht, max ") + EinzelText(i.grenze));
    }
}

void TabAnwenderkennlinie::Lin64Markieren() {
    // While set, eventFilter and the mouse-down handler ignore the focus and row changes made
    // here.
    Lin64MarkierenLaeuft = true;
    const QColor normal = grd_64DatenEdit->palette().color(QPalette::WindowText);
    const QColor rot(255, 0, 0);
    const float unbekannt = static_cast<float>(UNBEKANNT);
    bool anders = false;
    // Every row the grid holds is compared, also rows beyond the stored
    // copy: a write sends them all.
    for (int i = 1; i <= grd_64DatenEdit->rowCount(); ++i) {
        // A point beyond the stored copy has no value in the instrument that
        // the program knows of; it compares as unknown.
        const bool gespeichert = i <= Lin64Widerstand.size() && i <= Lin64Temperatur.size();
        const float r = gespeichert ? Lin64Widerstand[i - 1] : unbekannt;
        const float t = gespeichert ? Lin64Temperatur[i - 1] : unbekannt;
        // The expected text is the stored float turned to decimal and formatted as a cell is, so
        // an unchanged value compares equal to its cell text.
        const QString soll[] = {WiderstandText(AlsDezimal(r)), TemperaturText(AlsDezimal(t))};
        for (int spalte = 1; spalte <= 2; ++spalte) {
            QTableWidgetItem *z = grd_64DatenEdit->item(i - 1, spalte);
            // A missing item counts as different, so a row without values always enables the
            // write.
            const bool gleich = z && z->text() == soll[spalte - 1];
            if (z) {
                z->setForeground(gleich ? normal : rot);
            }
            anders = anders || !gleich;
        }
    }
    m_anders = anders;
    // Writing also needs an instrument address.
    btn_64CopyEditToKVX->setEnabled(anders && m_kontext.Daten.Basisadresse > 0);
    // Every change of either copy ends here: read, edit, calculation, load, write.
    AuswertungZeigen();
    // The point editor follows the grid, also after a calculation or a read.
    if (Lin64EditZeile >= 1 && Lin64EditZeile <= grd_64DatenEdit->rowCount()) {
        ZeigeEditZeile();
    }
    Lin64MarkierenLaeuft = false;
}

void TabAnwenderkennlinie::grd_64DatenEdit_MouseDown(int zeile) {
    // A row change made while marking is not a user choice of the edit row.
    if (Lin64MarkierenLaeuft) {
        return;
    }
    Lin64EditZeile = static_cast<int16_t>(zeile + 1);
    ZeigeEditZeile();
}

bool TabAnwenderkennlinie::eventFilter(QObject *objekt, QEvent *ereignis) {
    if (objekt == grd_64DatenEdit->viewport() && ereignis->type() == QEvent::MouseButtonPress) {
        const auto *maus = static_cast<QMouseEvent *>(ereignis);
        // A press below the last row gives row -1 and changes nothing.
        const int zeile = grd_64DatenEdit->indexAt(maus->position().toPoint()).row();
        if (maus->button() == Qt::LeftButton && zeile >= 0) {
            // The press makes the row current; the edit row follows it.
            grd_64DatenEdit_MouseDown(zeile);
        }
    }
    if (objekt == txb_64Widerstand || objekt == txb_64Temperatur) {
        auto *box = static_cast<QLineEdit *>(objekt);
        if (ereignis->type() == QEvent::KeyPress) {
            const int taste = static_cast<QKeyEvent *>(ereignis)->key();
            if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
                PunktEditieren(box);
            }
        } else if (ereignis->type() == QEvent::FocusOut && !Lin64MarkierenLaeuft) {
            // Only the user moving on counts; a message box or another window
            // taking the focus is no end of the edit.
            const Qt::FocusReason grund = static_cast<QFocusEvent *>(ereignis)->reason();
            if (grund != Qt::ActiveWindowFocusReason && grund != Qt::PopupFocusReason) {
                PunktEditieren(box);
            }
        }
    }
    // Every event is passed on; the filter only watches, so the boxes still get their keys and
    // focus.
    return QWidget::eventFilter(objekt, ereignis);
}

bool TabAnwenderkennlinie::PunktEditieren(QLineEdit *box) {
    // A message box raised during an edit takes the focus and would start a second edit; this
    // guard stops that.
    if (m_editiert) {
        return false;
    }
    m_editiert = true;
    const QString vorher = Zelle(Lin64EditZeile, box == txb_64Widerstand ? 1 : 2);
    const bool ok = box == txb_64Widerstand ? Lin64EditWiderstand() : Lin64EditTemp();
    // Only a real change of the cell text counts: entering the same value again neither resets the
    // method nor marks the page edited.
    if (ok && Zelle(Lin64EditZeile, box == txb_64Widerstand ? 1 : 2) != vorher) {
        Lin64Verfahren = -1;
        Bearbeitet();
    }
    m_editiert = false;
    return ok;
}

// Returns 0 with the file text, or texts::Typfehler when a point or reference cell holds no
// number.
int TabAnwenderkennlinie::DateiText(const QString &kopf, QString &text) {
    files::Temperaturkurve k;
    for (int i = 1; i <= grd_64DatenEdit->rowCount(); ++i) {
        files::Kurvenpunkt p;
        p.nummer = Zelle(i, 0);
        // A cell that holds no number ("---") stops the writing.
        if (!LiesZahl(Zelle(i, 1), p.x) || !LiesZahl(Zelle(i, 2), p.y)) {
            return texts::Typfehler;
        }
        k.punkte.push_back(p);
    }
    QTableWidget *refs = Abgleich->grd_64Regression;
    for (int z = 0; z < refs->rowCount(); ++z) {
        files::Referenzzeile r;
        double a = 0;
        auto zelle = [refs, z](int s) {
            const QTableWidgetItem *i = refs->item(z, s);
            return i ? i->text() : QString();
        };
        // A reference of the older two-field form has no actual temperature.
        const bool ohneIst = zelle(0).trimmed().isEmpty();
        // A reference with an actual temperature needs all three numbers; without one, only the
        // last two.
        if ((!ohneIst && !LiesZahl(zelle(0), a)) || !LiesZahl(zelle(1), r.b) ||
            !LiesZahl(zelle(2), r.c)) {
            return texts::Typfehler;
        }
        if (!ohneIst) {
            r.a = a;
        }
        k.referenzen.push_back(r);
    }
    text = files::TemperaturkurveText(kopf, k);
    return 0;
}

bool TabAnwenderkennlinie::DateiLesen(const QString &text) {
    const files::Gelesen g = files::LiesTemperaturkurve(text);
    // Anywhere in a temperature curve an error counts as before its data.
    if (Abgelehnt(g, true)) {
        return false;
    }
    // The grid takes the file's points; the stored copy keeps what the
    // instrument holds, so the red cells show what a write would change.
    const int n = static_cast<int>(g.punkte.size());
    Lin64Verfahren = -1;
    m_kontext.Kennlinienpunkte = static_cast<int16_t>(n);
    SetzeGitterpunkte(n);
    for (int i = 1; i <= n; ++i) {
        const files::Kurvenpunkt &p = g.punkte[static_cast<std::size_t>(i - 1)];
        SetzeZelle(i, 1, WiderstandText(p.x));
        SetzeZelle(i, 2, TemperaturText(p.y));
    }
    if (g.referenzen && !g.referenzen->empty()) {
        QTableWidget *refs = Abgleich->grd_64Regression;
        // An empty reference table takes the file's references without asking; a filled one is
        // replaced only after a yes.
        const bool nehmen = refs->rowCount() == 0 ||
                            ui::dialoge().FrageJaNein(ui::Produktname(), texts::HoleText(769));
        if (nehmen) {
            refs->setRowCount(static_cast<int>(g.referenzen->size()));
            for (int z = 0; z < refs->rowCount(); ++z) {
                const files::Referenzzeile &r = g.referenzen->at(static_cast<std::size_t>(z));
                refs->setItem(z, 0,
                              new QTableWidgetItem(r.a ? bus::FormatDezimal(*r.a, 5) : QString()));
                refs->setItem(z, 1, new QTableWidgetItem(bus::FormatDezimal(r.b, 5)));
                refs->setItem(z, 2, new QTableWidgetItem(bus::FormatDezimal(r.c, 3)));
            }
            Abgleich->AbgleichLayout();
        }
    }
    // Keeps the edit row on an existing row when the file is shorter.
    if (Lin64EditZeile < 1 || Lin64EditZeile > grd_64DatenEdit->rowCount()) {
        Lin64EditZeile = 1;
    }
    // The controls stay as enabled as before; a window without an instrument enables them so the
    // file can be edited.
    SetzeLin64UserTabElemente_Enabled(m_elementeAktiv || m_kontext.Daten.Basisadresse == 0);
    Lin64Layout();
    Lin64Markieren();
    DateiGeladen();
    return true;
}

bool TabAnwenderkennlinie::Lin64EditWiderstand() {
    double wert = 0;
    QString fehler;
    // A text that is no number gets the information icon, the bounds a plain box.
    ui::Symbol symbol = ui::Symbol::Keins;
    // A text that is no number and a value outside the bounds are both refused; only a valid value
    // reaches the grid.
    if (!LiesZahl(txb_64Widerstand->text(), wert)) {
        fehler = texts::HoleText(714);
        symbol = ui::Symbol::Information;
    } else {
        fehler = WiderstandFehler(wert);
        // The cell keeps the typed decimals; the single the instrument
        // stores is made from them when the curve is written.
        if (fehler.isEmpty() && Lin64EditZeile >= 1 &&
            Lin64EditZeile <= grd_64DatenEdit->rowCount()) {
            SetzeZelle(Lin64EditZeile, 1, WiderstandText(wert));
            // The current cell moves to the edit row and keeps its column.
            grd_64DatenEdit->setCurrentCell(Lin64EditZeile - 1, grd_64DatenEdit->currentColumn());
        }
    }
    if (!fehler.isEmpty()) {
        Meldung(symbol, fehler);
        txb_64Widerstand->setFocus();
    }
    // Runs also after a refusal; it shows the grid cell in the boxes again, so refused text gives
    // way to the cell's value.
    Lin64Markieren();
    return fehler.isEmpty();
}

// Like Lin64EditWiderstand, but both kinds of refusal use the information icon.
bool TabAnwenderkennlinie::Lin64EditTemp() {
    double wert = 0;
    QString fehler;
    if (!LiesZahl(txb_64Temperatur->text(), wert)) {
        fehler = texts::HoleText(714);
    } else {
        fehler = TemperaturFehler(wert);
        if (fehler.isEmpty() && Lin64EditZeile >= 1 &&
            Lin64EditZeile <= grd_64DatenEdit->rowCount()) {
            SetzeZelle(Lin64EditZeile, 2, TemperaturText(wert));
            grd_64DatenEdit->setCurrentCell(Lin64EditZeile - 1, grd_64DatenEdit->currentColumn());
        }
    }
    if (!fehler.isEmpty()) {
        Meldung(ui::Symbol::Information, fehler);
        txb_64Temperatur->setFocus();
    }
    Lin64Markieren();
    return fehler.isEmpty();
}

// Exclusivity is switched off while setting so that both options can be unchecked; -1 unchecks
// both.
void TabAnwenderkennlinie::ZeigeKurvenwahl(int index) {
    for (int i = 0; i < 2; ++i) {
        opt_64User[i]->setAutoExclusive(false);
        opt_64User[i]->setChecked(i == index);
        opt_64User[i]->setAutoExclusive(true);
    }
}

// On false the warning has already been shown, so callers only return.
bool TabAnwenderkennlinie::KurveAngeboten() const {
    const instrument::Geraetedaten &d = m_kontext.Daten;
    if (instrument::TabAngeboten(d.Typkennung, d.Firmwareversion,
                                 instrument::TabAnwenderkennlinie)) {
        return true;
    }
    Meldung(ui::Symbol::Warnung, texts::HoleText(747));
    return false;
}

// Uses the same bounds and messages as the point editor, so the write refuses what the editor
// refuses.
bool TabAnwenderkennlinie::ZellePruefen(int punkt, int spalte, QString &fehler) const {
    double wert = 0;
    if (!LiesZahl(Zelle(punkt, spalte), wert)) {
        fehler = texts::HoleText(714);
        return false;
    }
    fehler = spalte == 1 ? WiderstandFehler(wert) : TemperaturFehler(wert);
    return fehler.isEmpty();
}

// Each refusal class adds its own second line below the common message; any other class is
// accepted.
QString TabAnwenderkennlinie::WiderstandFehler(double wert) {
    switch (curves::PruefeWiderstand(wert)) {
    case curves::Punktgrenze::WiderstandNichtPositiv:
        return texts::HoleText(714) + Zeilenumbruch() + texts::HoleText(741);
    case curves::Punktgrenze::WiderstandAb400:
        return texts::HoleText(714) + Zeilenumbruch() + texts::HoleText(740);
    default:
        return QString();
    }
}

QString TabAnwenderkennlinie::TemperaturFehler(double wert) {
    switch (curves::PruefeTemperatur(wert)) {
    case curves::Punktgrenze::TemperaturUnten:
        return texts::HoleText(714) + Zeilenumbruch() + texts::HoleText(746);
    case curves::Punktgrenze::TemperaturOben:
        return texts::HoleText(714) + Zeilenumbruch() + texts::HoleText(745);
    default:
        return QString();
    }
}

// Checks every cell, then the order of the resistances, and writes only when both pass. The
// reference capture is reset after every attempt that got past the question, also a refused one.
void TabAnwenderkennlinie::btn_64CopyEditToKVX_Click() {
    if (!ui::dialoge().FrageJaNein(ui::Produktname(), texts::HoleText(771))) {
        return;
    }
    // Rows beyond MaxPunkte are neither checked nor written.
    const int zeilen = std::min(grd_64DatenEdit->rowCount(), static_cast<int>(MaxPunkte));
    auto markiere = [this](int zeile, int spalte) {
        grd_64DatenEdit->setCurrentCell(zeile, spalte);
        grd_64DatenEdit->setFocus();
    };
    // A cell outside the point editor's own bounds would write a curve the
    // instrument cannot use; it is refused with the editor's message.
    QString ungueltig;
    // Every invalid cell is made current in turn; the last one stays current and its message is
    // the one shown.
    for (int zeile = 0; zeile < zeilen; ++zeile) {
        for (int spalte = 1; spalte <= 2; ++spalte) {
            QString fehler;
            if (!ZellePruefen(zeile + 1, spalte, fehler)) {
                markiere(zeile, spalte);
                ungueltig = fehler;
            }
        }
    }
    bool reihenfolge = false;
    if (ungueltig.isEmpty()) {
        // Checked only when all cells are valid. The resistances are compared as singles, the
        // precision the instrument stores, so two that differ only below it count as equal. A drop
        // makes the later, smaller row current.
        for (int zeile = 1; zeile < zeilen; ++zeile) {
            double vorher = 0;
            double jetzt = 0;
            LiesZahl(Zelle(zeile, 1), vorher);
            LiesZahl(Zelle(zeile + 1, 1), jetzt);
            if (curves::AlsEinzel(jetzt) < curves::AlsEinzel(vorher)) {
                markiere(zeile, 1);
                reihenfolge = true;
            }
        }
    }

    // KurveAngeboten has already warned when it returns false.
    if (!KurveAngeboten()) {
        // An instrument of another family has no curve words to write.
    } else if (!ungueltig.isEmpty()) {
        Meldung(ui::Symbol::Warnung, ungueltig);
    } else if (reihenfolge) {
        Meldung(ui::Symbol::Warnung, texts::HoleText(738));
    } else {
        KurveSchreiben(zeilen);
    }
    Abgleich->ErfassungZuruecksetzen();
}

// Writes the first zeilen grid rows and brings the stored copy and the report state in line with
// what the instrument took.
void TabAnwenderkennlinie::KurveSchreiben(int zeilen) {
    curves::Kennlinie kurve;
    kurve.anzahl = zeilen;
    for (int i = 1; i <= zeilen; ++i) {
        // The cells were checked by the caller, so each reads as a number.
        LiesZahl(Zelle(i, 1), kurve.widerstand[i - 1]);
        LiesZahl(Zelle(i, 2), kurve.temperatur[i - 1]);
    }
    // The progress window follows the points; the guards' questions come
    // back from the service and are asked here.
    struct Fortschrittsbalken : dienste::Fortschritt {
        // The max with 1 keeps a zero total from dividing by zero.
        void Schritt(int erledigt, int gesamt) override {
            ::tabs::Fortschritt(erledigt * 100 / std::max(gesamt, 1));
        }
    } balken;
    dienste::Schutzfreigabe freigabe;
    dienste::Kurvenschreiben e;
    // The write repeats only after the user allows the corrections to be deleted; freigabe carries
    // that permission into the next attempt.
    for (;;) {
        Sanduhr(true);
        Fortschritt(texts::HoleText(35) + texts::HoleText(36));
        // What the window read from the instrument is its state before the
        // write; without a read the journal asks the instrument itself.
        const curves::Kennlinie vorher = GespeicherteKurve();
        e = Dienst().SchreibeKurve(kurve, settings::LeseFreigabecode(), freigabe, balken,
                                   Lin64Geladen ? &vorher : nullptr);
        if (e.frage != dienste::Frage::KorrekturenLoeschen) {
            break;
        }
        Sanduhr(false);
        FortschrittSchliessen();
        if (!ui::dialoge().FrageJaNein(ui::Produktname(), texts::HoleText(773))) {
            // The user kept the corrections: nothing is written.
            return;
        }
        freigabe.korrekturenLoeschen = true;
    }
    // A blocked write changes neither the copies nor the report state.
    if (e.sperre != dienste::Sperre::Keine) {
        Sanduhr(false);
        FortschrittSchliessen();
        Meldung(ui::Symbol::Warnung, e.sperre == dienste::Sperre::LoggerDaten
                                         ? texts::HoleText(772)
                                         : bus::HoleFehlertext(e.code));
        return;
    }
    const int16_t fehler = e.abbruch;
    // Once the write began, the copies take the new point count before the items are applied.
    if (e.begonnen) {
        m_kontext.Kennlinienpunkte = static_cast<int16_t>(zeilen);
        Lin64Widerstand.resize(zeilen);
        Lin64Temperatur.resize(zeilen);
    }
    // The stored copy is what the instrument holds: what it took as sent,
    // what it showed when read back after a refusal or clip.
    QVector<float> *kopie[] = {&Lin64Widerstand, &Lin64Temperatur};
    for (const dienste::Posten &p : e.posten) {
        // Even item indexes are resistances and odd ones temperatures; index / 2 is the point,
        // e.g. index 7 is the temperature of point 3, grid row 4.
        QVector<float> &spalte = *kopie[p.index % 2];
        const int punkt = p.index / 2;
        if (punkt >= spalte.size()) {
            continue;
        }
        if (p.zurueckgelesen) {
            // A value read back replaces the copy; if the instrument could not report it, it
            // becomes unknown.
            spalte[punkt] =
                p.gehalten ? static_cast<float>(*p.gehalten) : static_cast<float>(UNBEKANNT);
        } else if (p.ausgang == dienste::Ausgang::Genommen) {
            spalte[punkt] = static_cast<float>(p.geschrieben);
        }
    }
    QString unvollstaendig;
    // The message names the first point not written, the total and the points written: with 10 of
    // 64 written it gets 11, 64 and 10.
    if (fehler != 0 && e.anzahlGesendet && e.geschrieben < zeilen) {
        unvollstaendig = texts::HoleText(805).arg(e.geschrieben + 1).arg(zeilen).arg(e.geschrieben);
        // When the instrument's point count was corrected, the copies keep only what was written;
        // otherwise a second line is added.
        if (e.anzahlKorrigiert) {
            Lin64Widerstand.resize(e.geschrieben);
            Lin64Temperatur.resize(e.geschrieben);
        } else {
            unvollstaendig += QLatin1Char('\n') + texts::HoleText(806).arg(zeilen);
        }
    }
    // A write after an adjustment is what a calibration report documents.
    Lin64Abgleich.reset();
    std::vector<curves::Referenz> refs;
    // The adjustment state is kept only after a clean write that follows a calculation and has
    // references.
    if (fehler == 0 && Lin64Verfahren >= 0 && Abgleich->Referenzen(refs) && !refs.empty()) {
        const journal::Journal *j = journal::Aktuell();
        Lin64Abgleich = Abgleichstand{
            refs,
            GespeicherteKurve(),
            Lin64Verfahren,
            Lin64Ordnung,
            Lin64Koeffizienten,
            ui::uhr().Jetzt(),
            j ? j->LetzterEintrag(m_kontext.Daten.Basisadresse, QStringLiteral("curve")) : 0};
    }
    LeseAenderungsdatum();
    if (zeilen > 0) {
        grd_64DatenEdit->setCurrentCell(0, grd_64DatenEdit->currentColumn());
    }
    Sanduhr(false);
    FortschrittSchliessen();
    Lin64Markieren();
    // An error wins over a clipped value; only a clean, unclipped write is confirmed.
    if (fehler != 0) {
        Meldung(ui::Symbol::Warnung,
                bus::HoleFehlertext(fehler) +
                    (unvollstaendig.isEmpty() ? QString() : QLatin1Char('\n') + unvollstaendig));
    } else if (e.Geklippt()) {
        Meldung(ui::Symbol::Information, bus::HoleFehlertext(bus::ErgGeaendert));
    } else {
        Bestaetigt();
    }
    if (m_kontext.CheckMenues) {
        m_kontext.CheckMenues();
    }
}

void TabAnwenderkennlinie::btn_64Pt100EN_Click() {
    Bearbeitet();
    Lin64Verfahren = -1;
    // Fills all MaxPunkte rows with the standard table in entry format; differences from the
    // instrument show red until written.
    const Kennlinie &pt = Pt100Tabelle();
    SetzeGitterpunkte(MaxPunkte);
    for (int i = 0; i < MaxPunkte; ++i) {
        SetzeZelle(i + 1, 1, WiderstandText(pt.widerstand[i]));
        SetzeZelle(i + 1, 2, TemperaturText(pt.temperatur[i]));
    }
    Lin64Markieren();
}

void TabAnwenderkennlinie::btn_64Ni100_Click() {
    Lin64Verfahren = -1;
    // Like the Pt100 fill, but resistances use the calculation text format.
    const Kennlinie ni = Ni100Tabelle();
    SetzeGitterpunkte(MaxPunkte);
    for (int i = 0; i < MaxPunkte; ++i) {
        SetzeZelle(i + 1, 1, RechenWiderstandText(ni.widerstand[i]));
        SetzeZelle(i + 1, 2, TemperaturText(ni.temperatur[i]));
    }
    Lin64Markieren();
}

// A report after an adjusting write documents that write; otherwise it checks the curve now in the
// instrument against the references taken.
Berichtsgrundlage TabAnwenderkennlinie::Berichtsinhalt() const {
    tabs::Berichtsgrundlage g = GeraeteGrundlage(m_kontext.Daten);
    bericht::Berichtsdaten &d = g.daten;
    d.einheit = QStringLiteral("°C");
    d.stellen = 3;
    d.sensor = Teiltext(960, 6).arg(m_kontext.Kennlinienpunkte);
    std::vector<curves::Referenz> refs;
    Kennlinie nachher;
    if (Lin64Abgleich) {
        refs = Lin64Abgleich->referenzen;
        nachher = Lin64Abgleich->nachher;
        d.verfahren = Teiltext(960, Lin64Abgleich->verfahren);
        if (Lin64Abgleich->ordnung > 0) {
            // A positive order fills the method text's placeholder.
            d.verfahren = d.verfahren.arg(Lin64Abgleich->ordnung);
        }
        d.koeffizienten = Lin64Abgleich->koeffizienten;
        d.geschrieben = Lin64Abgleich->zeit;
        d.journalEintrag = Lin64Abgleich->journalEintrag;
    } else {
        // The curve in the instrument, checked against the references taken.
        if (!Abgleich->Referenzen(refs)) {
            refs.clear();
        }
        nachher = GespeicherteKurve();
        d.verfahren = Teiltext(960, 4);
    }
    for (const curves::Referenz &r : refs) {
        const Interpolation i = Lin64TausR(nachher, r.widerstand);
        bericht::Messpunkt p;
        p.referenz = r.tSoll;
        p.vorher = r.tIst;
        // A reference outside the curve has no value after the adjustment and is reported as NaN.
        p.nachher = i.fehler == Fehler::Keiner ? i.wert : std::nan("");
        d.punkte.push_back(p);
    }
    return g;
}

void TabAnwenderkennlinie::btn_64Bericht_Click() {
    KalibrierberichtZeigen(Berichtsinhalt(), this);
}

// Enables the page's controls for v; most also need at least one point, and those that talk to the
// instrument also need its address.
void TabAnwenderkennlinie::SetzeLin64UserTabElemente_Enabled(bool v) {
    m_elementeAktiv = v;
    // A window that shows a file edits and saves; it has no instrument to
    // read from, measure with or write to.
    const bool geraet = m_kontext.Daten.Basisadresse > 0;
    btn_64UserTabOpen->setEnabled(v && geraet);
    const bool einige = v && m_kontext.Kennlinienpunkte > 0;
    for (QWidget *w : std::initializer_list<QWidget *>{
             btn_64load, btn_64save, txb_64Widerstand, txb_64Temperatur, Abgleich,
             Abgleich->btn_64ReadR, Abgleich->txb_64akt_Tist, Abgleich->txb_64akt_Tsoll,
             Abgleich->btn_64GetRef, Abgleich->btn_64DelSel, grd_64DatenEdit,
             Abgleich->grd_64Regression, lbl_64cDatensaetzeL, lbl_64DatensaetzeL, lbl_64cLastChange,
             lbl_64LastChange, btn_64Pt100EN, btn_64Ni100}) {
        w->setEnabled(einige);
    }
    Abgleich->btn_64ReadR->setEnabled(einige && geraet);
    btn_64Bericht->setEnabled(einige && geraet);
    // The write has something to do only where a cell differs.
    btn_64CopyEditToKVX->setEnabled(einige && m_anders && geraet);
    // The reference count chooses the calculations offered: with 2 only the one-point one, with 3
    // only the two-point one, with 5 the second- and third-order regressions, the limit and the
    // coefficient calculation.
    const int r = Abgleich->R();
    Rechnung->btn_64_1pt->setEnabled(einige && r == 2);
    Rechnung->btn_64_2pt->setEnabled(einige && r == 3);
    Rechnung->btn_64_r2->setEnabled(einige && r > 3);
    Rechnung->btn_64_r3->setEnabled(einige && r > 4);
    Rechnung->btn_64_CvD_Coeff->setEnabled(einige && r == 5);
    Rechnung->btn_64_r4->setEnabled(einige && r > 5);
    Rechnung->chk_RegressionLimit->setEnabled(einige && r > 3);
}

// A recognised instrument disables the controls until a read; an offered tab ends any resistance
// measurement and lays out again.
void TabAnwenderkennlinie::NachLaden(bool erkannt, bool angeboten) {
    if (erkannt) {
        SetzeLin64UserTabElemente_Enabled(false);
    }
    if (angeboten) {
        m_kontext.KVX64_ReadR_Active = false;
        Lin64Layout();
    }
}

void TabAnwenderkennlinie::Aktiviert() {
    WerksausgabeZeigen(ui::IstWerksausgabe());
}

void TabAnwenderkennlinie::WerksausgabeZeigen(bool werksausgabe) {
    Rechnung->WerksausgabeZeigen(werksausgabe);
}

// Sizes each column to its header and its widest cell plus 100 twips, then makes the grid 345
// twips wider than the columns and each edit box as wide as its column. Every cell is measured, so
// the cost grows with the rows.
void TabAnwenderkennlinie::Lin64Layout() {
    grd_64DatenEdit->setHorizontalHeaderLabels(
        {texts::HoleText(908), texts::HoleText(971), texts::HoleText(982)});
    const QFontMetrics schrift = grd_64DatenEdit->fontMetrics();
    const QFontMetrics kopf = grd_64DatenEdit->horizontalHeader()->fontMetrics();
    const int zugabe = ui::Twips(100);
    int summe = 0;
    std::array<int, 3> breiten{};
    for (int spalte = 0; spalte < 3; ++spalte) {
        const QString titel = grd_64DatenEdit->horizontalHeaderItem(spalte)->text();
        int breite = std::max(kopf.horizontalAdvance(titel) + zugabe,
                              grd_64DatenEdit->horizontalHeader()->sectionSizeHint(spalte));
        for (int zeile = 0; zeile < grd_64DatenEdit->rowCount(); ++zeile) {
            if (const QTableWidgetItem *z = grd_64DatenEdit->item(zeile, spalte)) {
                breite = std::max(breite, schrift.horizontalAdvance(z->text()) + zugabe);
            }
        }
        grd_64DatenEdit->setColumnWidth(spalte, breite);
        breiten[spalte] = breite;
        summe += breite;
    }
    grd_64DatenEdit->setFixedWidth(summe + ui::Twips(345));
    txb_64nr->setFixedWidth(breiten[0]);
    txb_64Widerstand->setFixedWidth(breiten[1]);
    txb_64Temperatur->setFixedWidth(breiten[2]);

    // The standard-curve and file buttons are 300 twips narrower than the
    // adjustment buttons above them.
    const int knopf =
        std::max(Rechnung->sizeHint().width(), btn_64Pt100EN->sizeHint().width() + ui::Twips(300));
    Rechnung->setFixedWidth(knopf);
    for (QPushButton *b : {btn_64Pt100EN, btn_64Ni100, btn_64save, btn_64load}) {
        b->setFixedWidth(knopf - ui::Twips(300));
    }
    FensterAnpassen();
}

void TabAnwenderkennlinie::FensterAnpassen() {
    // The tab, the tab control and the window grow when the grid needs it.
    if (QMdiSubWindow *unter = ui::Unterfenster(this)) {
        // The subwindow only grows to its size hint; it never shrinks here.
        ui::Vergroessern(unter, unter->size().expandedTo(unter->sizeHint()));
    }
}

} // namespace tabs
