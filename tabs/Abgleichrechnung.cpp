/*
 * A panel of the thermometer user-curve tab that fits a curve to reference measurements and writes
 * it into the tab's grid. It offers one-point and two-point adjustment, regression of order 2 to 4
 * and a Callendar–Van Dusen variant. The actions that write the grid stop when
 * instrument::CheckKorr reports true for the tab's data. They read the references from the tab's
 * adjustment table and compute through the curves functions. On success they write the resistances
 * and record method, order and coefficients in the tab; in every case they report errors, mark the
 * tab edited and call Lin64Markieren. The factory options stay hidden until
 * WerksausgabeZeigen(true), and checking the CvD box swaps the regression buttons for the CvD
 * controls.
 */
#include "tabs/Abgleichrechnung.h"

#include "bus/Zugriff.h"

#include "curves/Abweichung.h"
#include "curves/Kurvenmathe.h"
#include "curves/Normkennlinien.h"
#include "instrument/Korrektur.h"
#include "settings/Stuetzpunkte.h"
#include "tabs/Abgleichtabelle.h"
#include "tabs/Kurventext.h"
#include "tabs/TabAnwenderkennlinie.h"
#include "texts/Texte.h"
#include "ui/Dialoge.h"
#include "ui/Edition.h"
#include "ui/Fensteranordnung.h"
#include "ui/Twips.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tabs {

using namespace curves;

namespace {

// Every message carries the product name as its caption.
void Meldung(ui::Symbol symbol, const QString &text) {
    ui::dialoge().Meldung(symbol, ui::Produktname(), text);
}

// Builds the "at least N" message as text 743, a blank, the number and text 744; with 4 that gives
// text 743 + " 4" + text 744 when text 743 lacks the trailing blank.
QString Mindestens(int anzahl) {
    QString text = texts::HoleText(743);
    // The English row lacks the blank before the number that the others carry.
    if (!text.endsWith(QLatin1Char(' '))) {
        text += QLatin1Char(' ');
    }
    return text + QString::number(anzahl) + texts::HoleText(744);
}

// The standard coefficients the boxes start with, written with a decimal
// comma; the comma becomes the user's separator, since the boxes are read in
// the user's locale.
QString Anfangstext(const char *text) {
    QString t = QString::fromLatin1(text);
    // Example: "3,90800E-03" becomes "3.90800E-03" in a locale with a decimal point and stays as
    // it is in a comma locale.
    return t.replace(QLatin1Char(','), QLocale().decimalPoint());
}

// Gives the shortest text that reads back as the same double, with no thousands separators,
// written in the user's locale like the boxes.
QString Allgemein(double wert) {
    QLocale ort;
    ort.setNumberOptions(QLocale::OmitGroupSeparator);
    return ort.toString(wert, 'g', QLocale::FloatingPointShortest);
}

} // namespace

Abgleichrechnung::Abgleichrechnung(TabAnwenderkennlinie &tab, QWidget *eltern)
    : QWidget(eltern), m_tab(tab) {
    setObjectName(QStringLiteral("Abgleichrechnung"));
    // The helpers create children of this widget, so Qt deletes them with it, and give each its
    // object name.
    auto knopf = [this](const char *name) {
        auto *b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    auto schalter = [this](const char *name) {
        auto *c = new QCheckBox(this);
        c->setObjectName(QString::fromLatin1(name));
        return c;
    };
    auto box = [this](const char *name, const char *text) {
        auto *t = new QLineEdit(Anfangstext(text), this);
        t->setObjectName(QString::fromLatin1(name));
        return t;
    };
    auto beschriftung = [this](const char *name, const QString &text) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    btn_64_1pt = knopf("btn_64_1pt");
    btn_64_2pt = knopf("btn_64_2pt");
    btn_64_r2 = knopf("btn_64_r2");
    btn_64_r3 = knopf("btn_64_r3");
    btn_64_r4 = knopf("btn_64_r4");
    chk_RegressionLimit = schalter("chk_RegressionLimit");
    chk_RegressionLimit->setChecked(true);
    chk_CallendarVanDusen = schalter("chk_CallendarVanDusen");
    chk_WerkskalibrierscheinZT = schalter("chk_WerkskalibrierscheinZT");
    btn_64_CvD_Coeff = knopf("btn_64_CvD_Coeff");
    btn_64_CvD = knopf("btn_64_CvD");
    txb_64_CvD_R0 = box("txb_64_CvD_R0", "100,000");
    txb_64_CvD_A = box("txb_64_CvD_A", "3,90800E-03");
    txb_64_CvD_B = box("txb_64_CvD_B", "-5,77500E-07");
    txb_64_CvD_C = box("txb_64_CvD_C", "-4,18300E-12");
    txb_64_CvD_alpha = box("txb_64_CvD_alpha", "0,00385");
    txb_64_CvD_delta = box("txb_64_CvD_delta", "1,49990");
    txb_64_CvD_beta = box("txb_64_CvD_beta", "0,10863");
    // α, δ and β are only ever filled by CvDKoeffizienten; CvDKennlinie reads just R0, A, B and C.
    for (QLineEdit *t : {txb_64_CvD_alpha, txb_64_CvD_delta, txb_64_CvD_beta}) {
        t->setReadOnly(true);
    }
    lbl_CvD_R0 = beschriftung("lbl_CvD_R0", QStringLiteral("R0"));
    lbl_CvD_A = beschriftung("lbl_CvD_A", QStringLiteral("A"));
    lbl_CvD_B = beschriftung("lbl_CvD_B", QStringLiteral("B"));
    lbl_CvD_C = beschriftung("lbl_CvD_C", QStringLiteral("C"));
    lbl_CvD_alpha = beschriftung("lbl_CvD_alpha", QStringLiteral("α"));
    lbl_CvD_delta = beschriftung("lbl_CvD_delta", QStringLiteral("δ"));
    lbl_CvD_beta = beschriftung("lbl_CvD_beta", QStringLiteral("β"));

    auto *spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    for (QPushButton *b : {btn_64_1pt, btn_64_2pt, btn_64_r2, btn_64_r3, btn_64_r4}) {
        spalte->addWidget(b);
    }
    auto *grenze = new QHBoxLayout;
    // The limit option stands 60 twips right of the button column's edge.
    grenze->setContentsMargins(ui::Twips(60), 0, 0, 0);
    grenze->addWidget(chk_RegressionLimit);
    spalte->addLayout(grenze);
    lbl_64MaxResiduum = new QLabel(this);
    lbl_64MaxResiduum->setObjectName(QStringLiteral("lbl_64MaxResiduum"));
    lbl_64MaxResiduum->setContentsMargins(ui::Twips(60), 0, 0, 0);
    spalte->addWidget(lbl_64MaxResiduum);
    spalte->addWidget(btn_64_CvD_Coeff);
    spalte->addWidget(btn_64_CvD);
    auto *koeffizienten = new QGridLayout;
    // One row per coefficient, in the order R0, A, B, C, α, δ, β, with each label in column 0 and
    // its box in column 1.
    const std::pair<QLabel *, QLineEdit *> paare[] = {
        {lbl_CvD_R0, txb_64_CvD_R0},       {lbl_CvD_A, txb_64_CvD_A},
        {lbl_CvD_B, txb_64_CvD_B},         {lbl_CvD_C, txb_64_CvD_C},
        {lbl_CvD_alpha, txb_64_CvD_alpha}, {lbl_CvD_delta, txb_64_CvD_delta},
        {lbl_CvD_beta, txb_64_CvD_beta}};
    int zeile = 0;
    for (const auto &[l, t] : paare) {
        koeffizienten->addWidget(l, zeile, 0);
        koeffizienten->addWidget(t, zeile, 1);
        ++zeile;
    }
    spalte->addLayout(koeffizienten);

    connect(btn_64_1pt, &QPushButton::clicked, this, &Abgleichrechnung::Abgleich1Punkt);
    connect(btn_64_2pt, &QPushButton::clicked, this, &Abgleichrechnung::Abgleich2Punkt);
    // The three regression buttons share one method and differ only in the order they pass.
    connect(btn_64_r2, &QPushButton::clicked, this, [this] { Regression(2); });
    connect(btn_64_r3, &QPushButton::clicked, this, [this] { Regression(3); });
    connect(btn_64_r4, &QPushButton::clicked, this, [this] { Regression(4); });
    connect(btn_64_CvD_Coeff, &QPushButton::clicked, this, &Abgleichrechnung::CvDKoeffizienten);
    connect(btn_64_CvD, &QPushButton::clicked, this, &Abgleichrechnung::CvDKennlinie);
    connect(chk_CallendarVanDusen, &QCheckBox::clicked, this,
            &Abgleichrechnung::chk_CallendarVanDusen_Click);
    connect(chk_WerkskalibrierscheinZT, &QCheckBox::clicked, this,
            &Abgleichrechnung::chk_WerkskalibrierscheinZT_Click);
    // The panel starts with the CvD controls and the factory options hidden and the regression
    // buttons shown.
    ZeigeCvD(false);
    WerksausgabeZeigen(false);
}

// The constructor sets no texts; until this runs, the buttons and options are blank.
void Abgleichrechnung::SetzeTexte() {
    using texts::HoleText;
    const QString pfeil = QStringLiteral(" =>");
    btn_64_1pt->setText(HoleText(373) + pfeil);
    btn_64_1pt->setToolTip(HoleText(373));
    btn_64_2pt->setText(HoleText(374) + pfeil);
    btn_64_2pt->setToolTip(HoleText(374));
    btn_64_r2->setText(QStringLiteral("Regression 2 =>"));
    btn_64_r2->setToolTip(HoleText(375));
    btn_64_r3->setText(QStringLiteral("(Regression 3 =>)"));
    btn_64_r3->setToolTip(HoleText(376));
    btn_64_r4->setText(QStringLiteral("(Regression 4 =>)"));
    btn_64_r4->setToolTip(HoleText(377));
    chk_RegressionLimit->setText(HoleText(378));
    chk_RegressionLimit->setToolTip(HoleText(392));
    chk_CallendarVanDusen->setText(
        QStringLiteral("Callendar Van Dusen mit 4 Messungen, davon eine <0°C und eine exakt 0°C"));
    chk_WerkskalibrierscheinZT->setText(QStringLiteral("Werkskalibrierschein ZT Stützpunkte"));
    btn_64_CvD_Coeff->setText(QStringLiteral("CvD Coeff"));
    btn_64_CvD->setText(QStringLiteral("CvD =>"));
}

void Abgleichrechnung::WerksausgabeZeigen(bool werksausgabe) {
    chk_WerkskalibrierscheinZT->setVisible(werksausgabe);
    chk_CallendarVanDusen->setVisible(werksausgabe);
    // The support list is one for all windows; a box checked in another
    // window shows here too.
    chk_WerkskalibrierscheinZT->setChecked(settings::WerkskalibrierscheinAktiv());
    // Hiding the options also unchecks the CvD box and brings the regression buttons back, so no
    // hidden mode stays active.
    if (!werksausgabe && chk_CallendarVanDusen->isChecked()) {
        chk_CallendarVanDusen->setChecked(false);
        ZeigeCvD(false);
    }
    // The options take rows of their own: the window grows by what the tab
    // then lacks (all tabs share the tab control's room) rather than squeeze
    // the reference frame.
    QWidget *raum = m_tab.parentWidget();
    // The window grows only when the options are shown. Width and height each grow by what the
    // tab's size hint exceeds its parent's size, with expandedTo clipping shortfalls to zero: a
    // hint of 800×600 in a 780×640 parent adds 20×0.
    if (QMdiSubWindow *unter = ui::Unterfenster(this); unter && raum && werksausgabe) {
        ui::Vergroessern(unter,
                         unter->size() + (m_tab.sizeHint() - raum->size()).expandedTo(QSize(0, 0)));
    }
}

void Abgleichrechnung::ZeigeCvD(bool an) {
    // The CvD controls and the regression buttons 2 to 4 are never shown together; the one- and
    // two-point buttons and the limit option stay as they are.
    for (QWidget *w : std::initializer_list<QWidget *>{
             btn_64_CvD, btn_64_CvD_Coeff, txb_64_CvD_R0, txb_64_CvD_A, txb_64_CvD_B, txb_64_CvD_C,
             txb_64_CvD_alpha, txb_64_CvD_delta, txb_64_CvD_beta, lbl_CvD_R0, lbl_CvD_A, lbl_CvD_B,
             lbl_CvD_C, lbl_CvD_alpha, lbl_CvD_delta, lbl_CvD_beta}) {
        w->setVisible(an);
    }
    for (QWidget *w : {btn_64_r2, btn_64_r3, btn_64_r4}) {
        w->setVisible(!an);
    }
}

void Abgleichrechnung::chk_CallendarVanDusen_Click() {
    const bool an = chk_CallendarVanDusen->isChecked();
    ZeigeCvD(an);
    if (an) {
        // Raises the window to at least 8055 twips high and keeps its width; a window that is
        // already taller stays as it is.
        if (QMdiSubWindow *unter = ui::Unterfenster(this);
            unter && unter->height() < ui::Twips(8055)) {
            ui::Vergroessern(unter, QSize(unter->width(), ui::Twips(8055)));
        }
    }
}

void Abgleichrechnung::chk_WerkskalibrierscheinZT_Click() {
    // Unchecking loads the standard set; the next regression in any window uses whatever set is
    // loaded.
    settings::FuelleStuetzpunkte(chk_WerkskalibrierscheinZT->isChecked());
}

bool Abgleichrechnung::Korrekturen() {
    return instrument::CheckKorr(m_tab.Daten());
}

void Abgleichrechnung::ResiduenZeigen() {
    std::vector<Referenz> refs;
    // Unreadable references clear both the residual column and the label.
    if (!m_tab.Abgleich->Referenzen(refs)) {
        m_tab.Abgleich->ResiduenSetzen({});
        lbl_64MaxResiduum->clear();
        return;
    }
    const std::vector<double> r = curves::Residuen(refs, m_tab.GitterKurve());
    m_tab.Abgleich->ResiduenSetzen(r);
    // Starting at -1 leaves the label blank when no residual is finite or there are none;
    // otherwise the largest absolute finite residual is shown with three decimals, in K.
    double groesstes = -1;
    for (double x : r) {
        if (std::isfinite(x)) {
            groesstes = std::max(groesstes, std::fabs(x));
        }
    }
    lbl_64MaxResiduum->setText(groesstes < 0
                                   ? QString()
                                   : texts::HoleText(549) + QStringLiteral(": ") +
                                         bus::FormatDezimal(groesstes, 3) + QStringLiteral(" K"));
}

void Abgleichrechnung::ZeigeFehler(const Berechnung &b) {
    // The two refusals are reported as information; any other failure is a warning with the
    // runtime message. For a badly conditioned fit, text 560 receives the order, the number of
    // distinct references, the span, order + 1 and MindestSpanne without decimals.
    switch (b.fehler) {
    case Fehler::Keiner:
        break;
    case Fehler::EinReferenzwertNoetig:
        Meldung(ui::Symbol::Information, texts::HoleText(742));
        break;
    case Fehler::ZuWenigReferenzen:
        Meldung(ui::Symbol::Information, Mindestens(b.benoetigt));
        break;
    case Fehler::SchlechtKonditioniert:
        Meldung(ui::Symbol::Information,
                texts::HoleText(560).arg(
                    QString::number(b.ordnung), QString::number(b.verschiedene),
                    bus::FormatDezimal(b.spanne, 3), QString::number(b.ordnung + 1),
                    bus::FormatDezimal(MindestSpanne, 0)));
        break;
    default:
        Meldung(ui::Symbol::Warnung, Laufzeitmeldung(b.fehler));
        break;
    }
}

// Method codes used here: 0 one-point, 1 two-point, 2 regression, 3 CvD; the order is 0 for every
// method but regression.
void Abgleichrechnung::VerfahrenMerken(int verfahren, int ordnung,
                                       std::vector<bericht::Koeffizient> koeffizienten) {
    m_tab.Lin64Verfahren = verfahren;
    m_tab.Lin64Ordnung = ordnung;
    m_tab.Lin64Koeffizienten = std::move(koeffizienten);
}

// Runs the tab's btn_64Pt100EN_Click before the references are read. Unreadable references count
// as Typfehler and are reported like any other failure. The tab is marked edited even when the
// calculation fails. The result tells the caller whether to record coefficients.
bool Abgleichrechnung::PunktAbgleich(Berechnung (*rechnung)(const std::vector<Referenz> &)) {
    if (Korrekturen()) {
        return false;
    }
    m_tab.btn_64Pt100EN_Click();
    std::vector<Referenz> refs;
    Berechnung b;
    b.fehler = Fehler::Typfehler;
    if (m_tab.Abgleich->Referenzen(refs)) {
        b = rechnung(refs);
    }
    if (b.ok()) {
        m_tab.SchreibeWiderstaende(b.kurve);
    }
    ZeigeFehler(b);
    m_tab.Bearbeitet();
    m_tab.Lin64Markieren();
    return b.ok();
}

void Abgleichrechnung::Abgleich1Punkt() {
    if (PunktAbgleich(&curves::Abgleich1Punkt)) {
        std::vector<Referenz> refs;
        m_tab.Abgleich->Referenzen(refs);
        // The recorded offset is the first reference's resistance less the Pt100 value at its set
        // temperature: 100.39 Ω measured at 0 °C against 100.00 Ω gives ΔR = 0.39 Ω.
        VerfahrenMerken(0, 0,
                        {{QStringLiteral("ΔR [Ω]"), refs[0].widerstand - Pt100EN(refs[0].tSoll)}});
    }
}

void Abgleichrechnung::Abgleich2Punkt() {
    if (PunktAbgleich(&curves::Abgleich2Punkt)) {
        // R(t) = offset + gain · R_Pt100(t), through both references.
        std::vector<Referenz> refs;
        m_tab.Abgleich->Referenzen(refs);
        SortiereReferenzen(refs);
        // Example: references of 100.2 Ω at 0 °C and 138.7 Ω at 100 °C, against Pt100 values of
        // 100 and 138.5055, give m = 38.5 / 38.5055 ≈ 0.99986 and b = 100.2 − 0.99986 · 100 ≈
        // 0.214 Ω.
        const double p1 = Pt100EN(refs[0].tSoll);
        const double steigung =
            (refs[1].widerstand - refs[0].widerstand) / (Pt100EN(refs[1].tSoll) - p1);
        VerfahrenMerken(1, 0,
                        {{QStringLiteral("m (R = b + m·R_Pt100(t))"), steigung},
                         {QStringLiteral("b [Ω]"), refs[0].widerstand - steigung * p1}});
    }
}

void Abgleichrechnung::Regression(int ordnung) {
    if (Korrekturen()) {
        return;
    }
    std::vector<Referenz> refs;
    // When the references cannot be read, b stays Typfehler and neither the grid nor the recorded
    // method changes.
    const bool zahlen = m_tab.Abgleich->Referenzen(refs);
    const bool limitiert = chk_RegressionLimit->isChecked();
    Berechnung b;
    b.fehler = Fehler::Typfehler;
    if (zahlen) {
        b = ordnung == 2   ? Regression2(refs, limitiert, settings::Stuetzpunkte)
            : ordnung == 3 ? Regression3(refs, limitiert, settings::Stuetzpunkte)
                           : Regression4(refs, limitiert, settings::Stuetzpunkte);
    }
    // Both refusals come before the fit and leave the grid as it was.
    if (b.fehler != Fehler::ZuWenigReferenzen && b.fehler != Fehler::SchlechtKonditioniert &&
        zahlen) {
        // The support temperatures stand in the grid before the fit, and
        // stay there when it fails.
        m_tab.SetzeGitterpunkte(MaxPunkte);
        m_tab.SchreibeTemperaturen(RegressionStuetzpunkte(refs, limitiert, settings::Stuetzpunkte));
    }
    if (b.ok()) {
        m_tab.SchreibeWiderstaende(b.kurve);
        // R(t) = Σ a_j · u^j with u = (t − t_m) / Δt.
        const Ausgleichspolynom p = Ausgleichen(refs, ordnung);
        std::vector<bericht::Koeffizient> k;
        for (size_t j = 0; j < p.koeffizienten.size(); ++j) {
            k.push_back({QStringLiteral("a%1 [Ω]").arg(j), p.koeffizienten[j]});
        }
        k.push_back({QStringLiteral("t_m [°C]"), p.mitte});
        k.push_back({QStringLiteral("Δt [K]"), p.halbeSpanne});
        VerfahrenMerken(2, ordnung, std::move(k));
    }
    ZeigeFehler(b);
    m_tab.Bearbeitet();
    m_tab.Lin64Markieren();
}

void Abgleichrechnung::CvDKoeffizienten() {
    std::vector<Referenz> refs;
    // Exactly four readable references are required; any other count, or unreadable text, gives
    // the "at least 4" message.
    if (!m_tab.Abgleich->Referenzen(refs) || refs.size() != 4) {
        Meldung(ui::Symbol::Information, Mindestens(4));
        return;
    }
    const CvDErgebnis e = curves::CvDKoeffizienten({refs[0], refs[1], refs[2], refs[3]});
    // A missing ice point gets the fixed text and no symbol; every other failure gets a warning
    // with the runtime description on a new line.
    if (e.fehler == Fehler::KeinEispunkt) {
        Meldung(ui::Symbol::Keins, QStringLiteral("der zweit tiefste Messwert muß 0°C sein"));
        return;
    }
    if (!e.ok()) {
        Meldung(ui::Symbol::Warnung, QStringLiteral("Bereichnungsfehler, Falsche Zahleneingabe?") +
                                         Zeilenumbruch() + Laufzeitbeschreibung(e.fehler));
        return;
    }
    // All seven boxes are filled, and R0, A, B and C can still be edited before CvDKennlinie reads
    // them.
    txb_64_CvD_R0->setText(Allgemein(e.werte.r0));
    txb_64_CvD_alpha->setText(Allgemein(e.werte.alpha));
    txb_64_CvD_delta->setText(Allgemein(e.werte.delta));
    txb_64_CvD_beta->setText(Allgemein(e.werte.beta));
    txb_64_CvD_A->setText(Allgemein(e.werte.a));
    txb_64_CvD_B->setText(Allgemein(e.werte.b));
    txb_64_CvD_C->setText(Allgemein(e.werte.c));
}

void Abgleichrechnung::CvDKennlinie() {
    if (Korrekturen()) {
        return;
    }
    double r0 = 0;
    double a = 0;
    double b = 0;
    double c = 0;
    Berechnung e;
    e.fehler = Fehler::Typfehler;
    // All four boxes have to parse before anything changes; only then is the grid set to MaxPunkte
    // points and computed, so one unreadable box leaves Typfehler and the grid untouched.
    if (LiesZahl(txb_64_CvD_R0->text(), r0) && LiesZahl(txb_64_CvD_A->text(), a) &&
        LiesZahl(txb_64_CvD_B->text(), b) && LiesZahl(txb_64_CvD_C->text(), c)) {
        m_tab.SetzeGitterpunkte(MaxPunkte);
        e = curves::CvDKennlinie(r0, a, b, c, m_tab.GitterKurve());
    }
    if (e.ok()) {
        m_tab.SchreibeWiderstaende(e.kurve);
        // The four coefficients are recorded exactly as read from the boxes, for the report.
        VerfahrenMerken(3, 0,
                        {{QStringLiteral("R0 [Ω]"), r0},
                         {QStringLiteral("A [°C⁻¹]"), a},
                         {QStringLiteral("B [°C⁻²]"), b},
                         {QStringLiteral("C [°C⁻⁴]"), c}});
    }
    ZeigeFehler(e);
    m_tab.Bearbeitet();
    m_tab.Lin64Markieren();
}

} // namespace tabs
