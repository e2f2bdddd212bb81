/*
 * Shows one instrument's pressure configuration in a form of per-parameter combo boxes, and moves
 * it between the instrument, the form and text files. A read fills Konfig through the Druckdienst
 * service. KonfigZeigen then turns each raw value into a list position or a scaled number in its
 * box. KVX86_KonfigWert_CheckEingaben goes the other way, parsing and range-checking the form back
 * into Konfig.KonfigWert, and it runs before every write and every file save. Konfig and m_gelesen
 * are the shared state: writing is enabled only after a read that placed every value.
 */
#include "tabs/TabDruck.h"

#include "Version.h"
#include "bus/Zugriff.h"
#include "dienste/Druckdienst.h"
#include "files/Kurvendatei.h"
#include "instrument/Eingabehilfen.h"
#include "instrument/Kanaltexte.h"
#include "instrument/Loggerzustand.h"
#include "instrument/Tabregeln.h"
#include "texts/Laufzeitfehler.h"
#include "texts/Texte.h"
#include "ui/Dialoge.h"
#include "ui/Edition.h"
#include "ui/Fensteranordnung.h"
#include "ui/Rahmen.h"
#include "ui/Steuerelemente.h"
#include "ui/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tabs {

using namespace encoders;
using instrument::LiesZahl;

namespace {

// The error point of a value the display rules cannot place.
constexpr int PunktNichtPlatzierbar = 19;
// Bound of the typed numbers before their range check.
constexpr int32_t Eingabegrenze = 99999;
// The cross-section is checked against this bound on its absolute value before conversion, not
// through Skaliert like the other numbers.
constexpr int32_t QuerschnittEingabegrenze = 199999;

ui::Rahmen *Rahmen() {
    return ui::rahmen();
}

// 10 raised to `stellen`, with 0 or a negative count giving 1; for example 3 gives 1000, the
// divisor that turns a raw 12345 into 12.345.
int Hochzahl(int stellen) {
    int p = 1;
    for (int i = 0; i < stellen; ++i) {
        p *= 10;
    }
    return p;
}

} // namespace

TabDruck::TabDruck(instrument::Fensterkontext &kontext, QWidget *eltern)
    : Registerseite(kontext, eltern) {
    setObjectName(QStringLiteral("TabDruck"));
    // The buttons are created before BaueLayout, because the layout only places widgets that
    // already exist.
    btn_86Konf_laden = ui::Knopf("btn_86Konf_laden", this);
    btn_86Konf_speichern = ui::Knopf("btn_86Konf_speichern", this);
    btn_86Konf_load = ui::Knopf("btn_86Konf_load", this);
    btn_86Konf_save = ui::Knopf("btn_86Konf_save", this);
    // Until a read, the limits a file is checked against are not known.
    btn_86Konf_load->hide();
    btn_86Konf_save->hide();
    for (int i = 0; i < 2; ++i) {
        // The tare buttons get an empty name here and an indexed one on the next line, so each
        // name carries its index, 0 or 1.
        btn_86Konfig_TareSet[i] = ui::Knopf("", this);
        btn_86Konfig_TareSet[i]->setObjectName(QStringLiteral("btn_86Konfig_TareSet(%1)").arg(i));
        connect(btn_86Konfig_TareSet[i], &QPushButton::clicked, this,
                [this, i] { btn_86Konfig_TareSet_Click(i); });
    }
    lbl_86Comment = ui::Beschriftung("lbl_86Comment", this);
    txb86_Kommentar = ui::Benannt<QLineEdit>("txb86_Kommentar", this);
    txb86_Kommentar->setMinimumWidth(ui::Twips(3600));

    frm_KVX86Konf = ui::Benannt<QWidget>("frm_KVX86Konf", this);
    for (int i = 0; i < DruckParameterAnzahl; ++i) {
        LabelName[i] = new QLabel(frm_KVX86Konf);
        LabelName[i]->setObjectName(QStringLiteral("LabelName(%1)").arg(i));
        LabelComment[i] = new QLabel(frm_KVX86Konf);
        LabelComment[i]->setObjectName(QStringLiteral("LabelComment(%1)").arg(i));
        cmb_86Konfig[i] = new QComboBox(frm_KVX86Konf);
        cmb_86Konfig[i]->setObjectName(QStringLiteral("cmb_86Konfig(%1)").arg(i));
        // The value parameters are typed into the box part of the control.
        cmb_86Konfig[i]->setEditable(!IstListe(i));
        // A typed value is a value, not a new entry of the drop-down list.
        cmb_86Konfig[i]->setInsertPolicy(QComboBox::NoInsert);
        cmb_86Konfig[i]->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        if (!IstListe(i)) {
            // Room for the longest text a box shows ("deactivated", "-19999").
            cmb_86Konfig[i]->setMinimumWidth(ui::Twips(1700));
        }
        // `activated` fires only on user choice, not on setCurrentIndex, so KonfigZeigen calls
        // cmb_86Konfig_Click itself to sync the group visibility.
        connect(cmb_86Konfig[i], qOverload<int>(&QComboBox::activated), this,
                [this, i] { cmb_86Konfig_Click(i); });
        // Every edit the user makes is unsaved until written to a file.
        connect(cmb_86Konfig[i], qOverload<int>(&QComboBox::activated), this,
                [this] { Bearbeitet(); });
        // Only editable combos have a line edit, so typing marks the form edited for the value
        // parameters alone.
        if (QLineEdit *box = cmb_86Konfig[i]->lineEdit()) {
            connect(box, &QLineEdit::textEdited, this, [this] { Bearbeitet(); });
        }
    }
    for (int i = 0; i < 3; ++i) {
        opt_backlight[i] = new QRadioButton(frm_KVX86Konf);
        opt_backlight[i]->setObjectName(QStringLiteral("opt_backlight(%1)").arg(i));
        connect(opt_backlight[i], &QRadioButton::clicked, this,
                [this, i] { opt_backlight_Click(i); });
    }
    chk_86tAVG = ui::Benannt<QCheckBox>("chk_86tAVG", frm_KVX86Konf);
    connect(chk_86tAVG, &QCheckBox::clicked, this, &TabDruck::chk_86tAVG_Click);
    frm_USER = ui::Benannt<QGroupBox>("frm_USER", frm_KVX86Konf);
    // Index 0 of frm_CALC is left empty so a group's index equals the Berechnung list position
    // that shows it.
    for (int f = 1; f <= 3; ++f) {
        frm_CALC[f] = new QGroupBox(frm_KVX86Konf);
        frm_CALC[f]->setObjectName(QStringLiteral("frm_CALC(%1)").arg(f));
    }
    frm_CALC_SpedFlo = ui::Benannt<QGroupBox>("frm_CALC_SpedFlo", frm_KVX86Konf);

    connect(btn_86Konf_laden, &QPushButton::clicked, this, &TabDruck::btn_86Konf_laden_Click);
    // The file buttons work with file type 2, the same number Dateityp reports.
    connect(btn_86Konf_load, &QPushButton::clicked, this, [this] { DateiOeffnen(2); });
    connect(btn_86Konf_save, &QPushButton::clicked, this, [this] {
        // The form is checked before the save dialog, so a bad entry is reported and focused and
        // no file is written.
        if (KVX86_KonfigWert_CheckEingaben() == 0) {
            DateiSpeichernUnter(2);
        }
    });
    connect(btn_86Konf_speichern, &QPushButton::clicked, this,
            &TabDruck::btn_86Konf_speichern_Click);

    // Layout first, then texts, so every label and list the texts fill is already placed; the form
    // stays hidden and writing stays off until a read succeeds.
    BaueLayout();
    frm_KVX86Konf->hide();
    btn_86Konf_speichern->setEnabled(false);
    SetzeTexte();
    txb86_Kommentar->setText(texts::HoleText(601));
}

// Lays out one parameter row: the caption in column 0, then in column 1 an optional leading
// control (radio buttons, checkbox), the combo and its unit label, pushed left by a stretch.
void TabDruck::Zeile(QGridLayout *gitter, int zeile, int parameter, QWidget *vorne) {
    gitter->addWidget(LabelName[parameter], zeile, 0);
    auto *mitte = new QHBoxLayout;
    mitte->setContentsMargins(0, 0, 0, 0);
    if (vorne) {
        mitte->addWidget(vorne);
    }
    mitte->addWidget(cmb_86Konfig[parameter]);
    mitte->addWidget(LabelComment[parameter]);
    mitte->addStretch(1);
    gitter->addLayout(mitte, zeile, 1);
}

void TabDruck::BaueLayout() {
    // Each group box gets its own grid whose rows follow the parameter list order, with the same
    // minimum caption width so the columns line up.
    auto gruppe = [this](QGroupBox *rahmen, std::initializer_list<int> parameter) {
        auto *gitter = new QGridLayout(rahmen);
        gitter->setColumnMinimumWidth(0, ui::Twips(3300));
        int zeile = 0;
        for (int p : parameter) {
            Zeile(gitter, zeile++, p);
        }
    };
    gruppe(frm_USER, {Basiseinheit, FaktorStellen, Faktor});
    gruppe(frm_CALC[1], {Zeitbasis, Testdauer});
    gruppe(frm_CALC[2], {Geschwindigkeitseinheit});
    gruppe(frm_CALC[3], {Durchflusseinheit, Querschnitt});
    // Coefficient, temperature, pressure and minimum sit in the group that cmb_86Konfig_Click
    // shows for calculation functions 2 and 3.
    gruppe(frm_CALC_SpedFlo, {Koeffizient, Temperatur, Umgebungsdruck, MinimumStellen, Minimum});

    auto *form = new QVBoxLayout(frm_KVX86Konf);
    form->setContentsMargins(0, 0, 0, 0);
    auto *oben = new QGridLayout;
    oben->setColumnMinimumWidth(0, ui::Twips(3400));
    auto *licht = new QWidget(frm_KVX86Konf);
    auto *lichtZeile = new QHBoxLayout(licht);
    lichtZeile->setContentsMargins(0, 0, 0, 0);
    // The three backlight options go in one widget that Zeile puts in front of the backlight box.
    for (QRadioButton *o : opt_backlight) {
        lichtZeile->addWidget(o);
    }
    Zeile(oben, 0, Beleuchtung, licht);
    Zeile(oben, 1, Messrate);
    Zeile(oben, 2, Mittelwert, chk_86tAVG);
    Zeile(oben, 3, Anzeigeeinheit);
    form->addLayout(oben);
    form->addWidget(frm_USER);
    auto *rechnung = new QGridLayout;
    rechnung->setColumnMinimumWidth(0, ui::Twips(3400));
    Zeile(rechnung, 0, Berechnung);
    form->addLayout(rechnung);
    for (int f = 1; f <= 3; ++f) {
        form->addWidget(frm_CALC[f]);
    }
    form->addWidget(frm_CALC_SpedFlo);
    form->addStretch(1);

    auto *seite = new QHBoxLayout(this);
    seite->setContentsMargins(ui::Twips(200), ui::Twips(100), ui::Twips(200), ui::Twips(100));
    seite->setSpacing(ui::Twips(200));
    auto *links = new QVBoxLayout;
    // The read button sits on the left above the form; write, file, tare and comment controls sit
    // in the right-hand column.
    links->addWidget(btn_86Konf_laden, 0, Qt::AlignLeft);
    links->addWidget(frm_KVX86Konf, 1);
    seite->addLayout(links, 1);
    auto *rechts = new QVBoxLayout;
    rechts->addWidget(btn_86Konf_speichern);
    rechts->addWidget(btn_86Konf_load);
    rechts->addWidget(btn_86Konf_save);
    rechts->addSpacing(ui::Twips(200));
    rechts->addWidget(btn_86Konfig_TareSet[0]);
    rechts->addWidget(btn_86Konfig_TareSet[1]);
    rechts->addSpacing(ui::Twips(200));
    rechts->addWidget(lbl_86Comment);
    rechts->addWidget(txb86_Kommentar);
    rechts->addStretch(1);
    seite->addLayout(rechts);
}

// Refilling a list keeps its selection across a text change. The index is taken before clear()
// because clear() resets it, and it is dropped to -1 when the new list is too short, e.g. position
// 3 with 3 new entries.
void TabDruck::FuelleListe(int parameter, const QStringList &eintraege) {
    QComboBox *c = cmb_86Konfig[parameter];
    const int position = c->currentIndex();
    c->clear();
    c->addItems(eintraege);
    c->setCurrentIndex(position < c->count() ? position : -1);
}

// Run again on a language change, so each list is refilled through FuelleListe to keep what the
// user chose.
void TabDruck::SetzeTexte() {
    using texts::HoleText;
    auto texte = [](std::initializer_list<int> nummern) {
        QStringList l;
        for (int n : nummern) {
            l << HoleText(n);
        }
        return l;
    };
    const QStringList namen = instrument::Druckparameternamen();
    for (int i = 0; i < DruckParameterAnzahl; ++i) {
        LabelName[i]->setText(namen[i]);
    }
    LabelComment[Beleuchtung]->setText(HoleText(985));
    LabelComment[Mittelwert]->setText(HoleText(985));
    LabelComment[Testdauer]->setText(QStringLiteral("s"));
    LabelComment[Querschnitt]->setText(QStringLiteral("cm^2"));
    LabelComment[Temperatur]->setText(bus::HoleEinheit(1));
    LabelComment[Umgebungsdruck]->setText(bus::HoleEinheit(21));

    FuelleListe(Messrate, texte({605, 606, 607}));
    QStringList einheiten;
    // The display unit list holds the DruckEinheiten codes in order, then "user" last;
    // EinheitZuListe and ListeBenutzereinheit map codes and positions onto this list.
    for (int32_t code : DruckEinheiten) {
        einheiten << bus::HoleEinheit(code);
    }
    einheiten << QStringLiteral("user");
    FuelleListe(Anzeigeeinheit, einheiten);
    FuelleListe(Basiseinheit, {bus::HoleEinheit(20), bus::HoleEinheit(21)});
    // The position of a digits entry is its number of decimal places: "0000" is 0 and ".0000" is
    // 4, which KonfigZeigen and the check use as a power of ten.
    const QStringList stellen = {QStringLiteral("0000"), QStringLiteral("000.0"),
                                 QStringLiteral("00.00"), QStringLiteral("0.000"),
                                 QStringLiteral(".0000")};
    FuelleListe(FaktorStellen, stellen);
    FuelleListe(Berechnung, texte({616, 617, 618, 619}));
    FuelleListe(Zeitbasis, texte({621, 622, 623}));
    FuelleListe(Geschwindigkeitseinheit, texte({625, 626, 627, 628}));
    FuelleListe(Durchflusseinheit, texte({631, 630, 629, 632, 633}));
    // The minimum takes only the first three patterns, so at most two decimal places.
    FuelleListe(MinimumStellen, stellen.mid(0, 3));

    opt_backlight[0]->setText(HoleText(891));
    opt_backlight[1]->setText(QStringLiteral("auto"));
    opt_backlight[2]->setText(HoleText(890));
    chk_86tAVG->setText(HoleText(609));
    frm_USER->setTitle(HoleText(611));
    frm_CALC[1]->setTitle(HoleText(617));
    frm_CALC[2]->setTitle(HoleText(618));
    frm_CALC[3]->setTitle(HoleText(619));
    btn_86Konf_laden->setText(HoleText(602));
    btn_86Konf_speichern->setText(HoleText(956));
    btn_86Konf_load->setText(HoleText(639));
    btn_86Konf_save->setText(HoleText(640));
    btn_86Konfig_TareSet[0]->setText(QStringLiteral("Set Tare"));
    btn_86Konfig_TareSet[1]->setText(QStringLiteral("Reset Tare"));
    lbl_86Comment->setText(HoleText(932));
}

QString TabDruck::Box(int parameter) const {
    return cmb_86Konfig[parameter]->currentText();
}

void TabDruck::SetzeBox(int parameter, const QString &text) {
    cmb_86Konfig[parameter]->setEditText(text);
}

int TabDruck::Position(int parameter) const {
    return cmb_86Konfig[parameter]->currentIndex();
}

// The tab works only with a positive base address and a type and firmware that TabAngeboten
// accepts; otherwise it warns and every action returns.
bool TabDruck::Angeboten() const {
    const instrument::Geraetedaten &d = m_kontext.Daten;
    if (d.Basisadresse <= 0) {
        return false;
    }
    if (instrument::TabAngeboten(d.Typkennung, d.Firmwareversion, instrument::TabDruck)) {
        return true;
    }
    // A configuration of this kind written into another family would land
    // on parameters that mean something else there.
    instrument::Melde(ui::Symbol::Warnung, bus::HoleFehlertext(bus::ErgNichtVorhanden));
    return false;
}

// Grows the MDI sub-window to at least 11000 twips high, so the shown form fits; it never shrinks
// it.
void TabDruck::FensterHoehe() {
    QMdiSubWindow *unter = ui::Unterfenster(this);
    if (unter && unter->height() < ui::Twips(11000)) {
        ui::Vergroessern(unter, QSize(unter->width(), ui::Twips(11000)));
    }
}

// A fresh service is built on each call from the current base address, so a changed address is
// picked up.
dienste::Druckdienst TabDruck::Dienst() const {
    return dienste::Druckdienst(dienste::Zugang(m_kontext.Daten.Basisadresse));
}

namespace {
// The progress window follows the parameters.
struct Fortschrittsbalken : dienste::Fortschritt {
    void Schritt(int erledigt, int gesamt) override {
        if (auto *rahmen = Rahmen()) {
            // Percent done, with the divisor clamped to 1 so a total of 0 cannot divide by zero; 9
            // of 18 gives 50.
            rahmen->SetzeFortschritt(erledigt * 100 / std::max(gesamt, 1));
        }
    }
};
} // namespace

int16_t TabDruck::KonfigLesen(int &fehlerpunkt) {
    for (int i = 0; i < DruckParameterAnzahl; ++i) {
        // The captions are copied into Konfig before the read, so the configuration carries the
        // names shown on the form.
        Konfig.KonfigName[i] = LabelName[i]->text();
    }
    Fortschrittsbalken balken;
    const dienste::Drucklesen l = Dienst().LiesKonfiguration(Konfig, balken);
    fehlerpunkt = l.fehlerpunkt;
    return l.code;
}

// Hides the form and disables writing first, so a failed read never leaves an old configuration
// open for writing. After a good read, write is enabled only when every value was placed.
void TabDruck::btn_86Konf_laden_Click() {
    if (!Angeboten()) {
        return;
    }
    instrument::Sanduhr sanduhr;
    if (auto *r = Rahmen()) {
        r->ZeigeFortschritt(QStringLiteral("Daten vom Gerät laden"));
        r->SetzeFortschritt(0);
    }
    frm_KVX86Konf->hide();
    // Until the read succeeds the form holds nothing to write.
    m_gelesen = false;
    btn_86Konf_speichern->setEnabled(false);
    int punkt = 0;
    const int16_t r = KonfigLesen(punkt);
    int stelle = -1;
    if (r == 0) {
        frm_KVX86Konf->show();
        btn_86Konf_load->show();
        btn_86Konf_save->show();
        stelle = KonfigZeigen();
        m_gelesen = stelle < 0;
        SchreibenFreigeben(stelle);
        FensterHoehe();
    }
    if (auto *rahmen = Rahmen()) {
        rahmen->SchliesseFortschritt();
    }
    // A placing failure replaces the read's error point with PunktNichtPlatzierbar. A read with
    // code 0 but an unplaceable list value therefore reports "Fehler 0 bei ErrPoint 19" and names
    // the parameter.
    const QString kopf = QStringLiteral("Fehler ") + QString::number(r) +
                         QStringLiteral(" bei ErrPoint ") +
                         QString::number(stelle >= 0 ? PunktNichtPlatzierbar : punkt);
    if (stelle >= 0) {
        NichtPlatziert(stelle, kopf);
    } else if (r != 0) {
        ui::dialoge().Meldung(ui::Symbol::Kritisch, m_kontext.Daten.Titel, kopf);
    }
}

// All three conditions must hold: nothing unplaced, a successful earlier read, and an address.
void TabDruck::SchreibenFreigeben(int stelle) {
    btn_86Konf_speichern->setEnabled(stelle < 0 && m_gelesen && m_kontext.Daten.Basisadresse > 0);
}

void TabDruck::NichtPlatziert(int stelle, const QString &kopf) {
    ui::dialoge().Meldung(
        ui::Symbol::Kritisch, m_kontext.Daten.Titel,
        kopf + QLatin1Char('\n') +
            texts::HoleText(808).arg(LabelName[stelle]->text()).arg(Konfig.KonfigWert[stelle]));
}

bool TabDruck::UnbekannteEinheit() const {
    // Entries added by addItems carry no data, and an empty QVariant gives 0 from toInt, so only
    // the placeholder EinheitZeigen adds with data -1 counts as unknown.
    return cmb_86Konfig[Anzeigeeinheit]->currentData().toInt() == -1;
}

// Any earlier placeholder is removed first, so the list holds at most one. Code 0 counts as known.
// An unknown code such as 77 becomes a selected entry showing text 809 with 77 and data -1.
void TabDruck::EinheitZeigen(int32_t code) {
    QComboBox *liste = cmb_86Konfig[Anzeigeeinheit];
    const int alt = liste->findData(-1);
    if (alt >= 0) {
        liste->removeItem(alt);
    }
    const bool bekannt = code == 0 || std::find(DruckEinheiten.begin(), DruckEinheiten.end(),
                                                code) != DruckEinheiten.end();
    if (bekannt) {
        liste->setCurrentIndex(EinheitZuListe(code));
        return;
    }
    liste->addItem(texts::HoleText(809).arg(code), -1);
    liste->setCurrentIndex(liste->count() - 1);
}

int TabDruck::KonfigZeigen() {
    const auto &w = Konfig.KonfigWert;
    auto liste = [this](int parameter, int position) {
        if (position < 0 || position >= cmb_86Konfig[parameter]->count()) {
            return false;
        }
        cmb_86Konfig[parameter]->setCurrentIndex(position);
        return true;
    };
    // A value without a list entry cannot be shown: it is red, the first
    // one is named, and the form cannot be written until a read places it.
    // A number beyond the parameter's bounds is shown as it is, red; the
    // user can type a valid one, and the write's check names it otherwise.
    int stelle = -1;
    // Turning a box red never stops the loop: all parameters are still placed, and only the first
    // unplaceable one is returned.
    auto rot = [this](int i) { cmb_86Konfig[i]->setStyleSheet(QStringLiteral("color: red")); };
    auto nichtPlatziert = [&](int i) {
        rot(i);
        stelle = stelle < 0 ? i : stelle;
    };
    // Styles are cleared in their own pass first, so red from an earlier read or write does not
    // stay on a value that is now valid.
    for (int i = 0; i < DruckParameterAnzahl; ++i) {
        cmb_86Konfig[i]->setStyleSheet(QString());
    }
    for (int i = 0; i < DruckParameterAnzahl; ++i) {
        const int32_t roh = w[i];
        // Only value parameters are range-checked here; lists are checked by whether a position
        // exists, and the unit by EinheitZeigen.
        if (!IstListe(i) && i != Anzeigeeinheit &&
            (roh < Konfig.KonfigMin[i] || roh > Konfig.KonfigMax[i])) {
            rot(i);
        }
        switch (i) {
        case Beleuchtung: {
            // Off and always-on are shown by their radio buttons with a fixed "10" in a disabled
            // box; any other raw value is the auto timeout, shown and editable.
            const bool fest = roh == BeleuchtungAus || roh == BeleuchtungImmer;
            opt_backlight[roh == BeleuchtungAus     ? 0
                          : roh == BeleuchtungImmer ? 2
                                                    : 1]
                ->setChecked(true);
            SetzeBox(i, fest ? QStringLiteral("10") : QString::number(roh));
            cmb_86Konfig[i]->setEnabled(!fest);
            break;
        }
        case Mittelwert:
            chk_86tAVG->setChecked(roh != 0);
            // An average of 0 means off: the box shows the off text 891 and is disabled until the
            // checkbox is ticked.
            SetzeBox(i, roh != 0 ? QString::number(roh) : texts::HoleText(891));
            cmb_86Konfig[i]->setEnabled(roh != 0);
            break;
        case Anzeigeeinheit:
            EinheitZeigen(roh);
            break;
        case Faktor:
            // The stored factor is an integer with implied decimals from the FaktorStellen
            // position; with position 2, raw 12345 gives 123.45, shown with 2 places.
            SetzeBox(i, bus::FormatDezimal(static_cast<double>(roh) /
                                               Hochzahl(std::max(Position(FaktorStellen), 0)),
                                           std::max(Position(FaktorStellen), 0)));
            break;
        case Testdauer:
            SetzeBox(i, QString::number(roh));
            break;
        case Querschnitt:
            SetzeBox(i, bus::FormatDezimal(C_A01_IntToAnzeige(roh), QuerschnittStellen(roh)));
            break;
        case Koeffizient:
            // Raw values carry fixed decimals: 12500 gives 1.2500 here, and for temperature or
            // pressure 215 gives 21.5.
            SetzeBox(i, bus::FormatDezimal(roh / 10000.0, 4));
            break;
        case Temperatur:
        case Umgebungsdruck:
            SetzeBox(i, bus::FormatDezimal(roh / 10.0, 1));
            break;
        case Minimum:
            SetzeBox(i, bus::FormatDezimal(static_cast<double>(roh) /
                                               Hochzahl(std::max(Position(MinimumStellen), 0)),
                                           std::max(Position(MinimumStellen), 0)));
            break;
        default:
            // List parameters take a position from ListeAusRoh; a position outside the list clears
            // the selection and marks the parameter unplaced.
            if (!liste(i, ListeAusRoh(i, roh))) {
                cmb_86Konfig[i]->setCurrentIndex(-1);
                nichtPlatziert(i);
            }
            break;
        }
        // Shows or hides the groups for the newly placed unit and calculation, as a user choice
        // would.
        if (i == Anzeigeeinheit || i == Berechnung) {
            cmb_86Konfig_Click(i);
        }
    }
    return stelle;
}

// Two passes. First each control is parsed into a raw value, stopping at the first failure. Then,
// once SetzeDrucktabelle has loaded the limits, each value is checked against KonfigMin and
// KonfigMax. Konfig.KonfigWert changes only when both passes pass.
int16_t TabDruck::KVX86_KonfigWert_CheckEingaben() {
    std::array<int32_t, DruckParameterAnzahl> neu{};
    int fehler = -1;
    auto zahl = [this](int parameter, double &x) { return LiesZahl(Box(parameter), x); };
    // Integer parameters are scaled with no decimal places and bounded by `grenze` before the
    // range check.
    auto ganz = [&](int parameter, int32_t grenze, int32_t &roh) {
        double x = 0;
        return zahl(parameter, x) && Skaliert(x, 0, grenze, roh);
    };
    for (int i = 0; i < DruckParameterAnzahl && fehler < 0; ++i) {
        bool ok = true;
        double x = 0;
        switch (i) {
        case Beleuchtung:
            // Off and always-on are fixed codes; the typed number counts only in auto mode.
            if (opt_backlight[0]->isChecked()) {
                neu[i] = BeleuchtungAus;
            } else if (opt_backlight[2]->isChecked()) {
                neu[i] = BeleuchtungImmer;
            } else {
                ok = ganz(i, Eingabegrenze, neu[i]);
            }
            break;
        case Mittelwert:
            neu[i] = 0;
            if (chk_86tAVG->isChecked()) {
                ok = ganz(i, Eingabegrenze, neu[i]);
            }
            break;
        case Anzeigeeinheit:
            // An unknown unit stays what the instrument holds.
            neu[i] = UnbekannteEinheit() ? Konfig.KonfigWert[i] : EinheitAusListe(Position(i));
            break;
        case Messrate:
            neu[i] = RohAusListe(i, Position(i));
            break;
        case Faktor:
            // The typed factor is scaled by the current decimal count; with 2 places, 123.45
            // becomes 12345.
            ok = zahl(i, x) && Skaliert(x, Position(FaktorStellen), Eingabegrenze, neu[i]) &&
                 Position(FaktorStellen) >= 0;
            break;
        case Testdauer:
            ok = ganz(i, Eingabegrenze, neu[i]);
            break;
        case Querschnitt:
            // After conversion the box is rewritten from the stored integer, so the user sees the
            // value as it will be kept.
            ok = zahl(i, x) && std::fabs(x) <= QuerschnittEingabegrenze;
            if (ok) {
                neu[i] = C_A01_AnzeigeToInt(static_cast<float>(x));
                SetzeBox(
                    i, bus::FormatDezimal(C_A01_IntToAnzeige(neu[i]), QuerschnittStellen(neu[i])));
            }
            break;
        case Koeffizient:
            ok = zahl(i, x) && Skaliert(x, 4, Eingabegrenze, neu[i]);
            break;
        case Temperatur:
        case Umgebungsdruck:
            ok = zahl(i, x) && Skaliert(x, 1, Eingabegrenze, neu[i]);
            break;
        case Minimum:
            ok = zahl(i, x) && Position(MinimumStellen) >= 0 &&
                 Skaliert(x, Position(MinimumStellen), Eingabegrenze, neu[i]);
            break;
        default:
            // The other list parameters store their list position as the raw value.
            neu[i] = Position(i);
            break;
        }
        if (!ok) {
            fehler = i;
        }
    }
    SetzeDrucktabelle(Konfig);
    for (int i = 0; i < DruckParameterAnzahl && fehler < 0; ++i) {
        // The placeholder unit holds the instrument's own code, which the table limits need not
        // cover.
        if (i == Anzeigeeinheit && UnbekannteEinheit()) {
            continue;
        }
        if (neu[i] < Konfig.KonfigMin[i] || neu[i] > Konfig.KonfigMax[i]) {
            fehler = i;
        }
    }
    if (fehler >= 0) {
        ui::dialoge().Meldung(ui::Symbol::Warnung,
                              m_kontext.Daten.Titel + QLatin1Char(' ') + QString::number(fehler),
                              texts::HoleText(714));
        if (cmb_86Konfig[fehler]->isVisibleTo(this)) {
            cmb_86Konfig[fehler]->setFocus();
        }
        // The first bad parameter plus 2, so parameter 0 gives 2 and success alone gives 0.
        return static_cast<int16_t>(fehler + 2);
    }
    Konfig.KonfigWert = neu;
    return 0;
}

void TabDruck::btn_86Konf_speichern_Click() {
    if (!Angeboten()) {
        return;
    }
    instrument::Sanduhr sanduhr;
    if (auto *r = Rahmen()) {
        r->ZeigeFortschritt(texts::HoleText(791));
        r->SetzeFortschritt(0);
    }
    // The held values are copied first, because a passing check overwrites Konfig.KonfigWert with
    // the form's values.
    const auto gehalten = Konfig.KonfigWert;
    if (KVX86_KonfigWert_CheckEingaben() == 0) {
        KonfigSchreiben(gehalten);
    }
    if (auto *r = Rahmen()) {
        r->SchliesseFortschritt();
    }
    FensterHoehe();
}

int16_t
TabDruck::KonfigSchreiben(const std::array<int32_t, encoders::DruckParameterAnzahl> &gehalten) {
    for (int i = 0; i < DruckParameterAnzahl; ++i) {
        Konfig.KonfigName[i] = LabelName[i]->text();
    }
    Fortschrittsbalken balken;
    const dienste::Ergebnis e =
        Dienst().SchreibeKonfiguration(Konfig, UnbekannteEinheit(), {}, balken);
    // A lock, or a negative code with no per-parameter results, means nothing was sent. The form
    // keeps its edit, with changed boxes red, and Konfig goes back to the held values. A
    // logger-data lock is reported with text 772 but returns 0.
    if (e.sperre != dienste::Sperre::Keine || (e.code < 0 && e.posten.empty())) {
        // Nothing went out: the instrument holds what it held, and the
        // form keeps the edit, red where it differs.
        for (int i = 0; i < DruckParameterAnzahl; ++i) {
            if (Konfig.KonfigWert[i] != gehalten[i]) {
                cmb_86Konfig[i]->setStyleSheet(QStringLiteral("color: red"));
            }
        }
        Konfig.KonfigWert = gehalten;
        instrument::Melde(ui::Symbol::Warnung, e.sperre == dienste::Sperre::LoggerDaten
                                                   ? texts::HoleText(772)
                                                   : bus::HoleFehlertext(e.code));
        return e.sperre == dienste::Sperre::LoggerDaten ? int16_t{0} : e.code;
    }
    // Every parameter was tried; the refusals are reported together, and
    // the form then shows what the instrument kept.
    int16_t letzter = 0;
    QStringList meldungen;
    for (const dienste::Posten &p : e.posten) {
        if (p.code >= 0) {
            continue;
        }
        letzter = p.code;
        QString text;
        if (p.index == Anzeigeeinheit && p.code == bus::ErgGeaendert) {
            text = QStringLiteral("Einheit konnte nicht umsetzt werden, angeschlossener Sensor "
                                  "oder Logger lässt diese nicht zu");
        } else if (p.index == Anzeigeeinheit && p.code == bus::ErgNichtVorhanden) {
            text = QStringLiteral("Einheit konnte nicht umsetzt werden, Logger enthält Daten und "
                                  "lässt dies nicht zu");
        } else {
            text = LabelName[p.index]->text() + QStringLiteral(": ") + bus::HoleFehlertext(p.code);
        }
        meldungen << text;
    }
    if (meldungen.isEmpty()) {
        Bestaetigt();
    } else {
        instrument::Melde(ui::Symbol::Warnung, meldungen.join(QLatin1Char('\n')));
    }
    // The form shows the values as the instrument holds them, formatted; a
    // refused value that could not be read back is unknown, and red.
    KonfigZeigen();
    for (const dienste::Posten &p : e.posten) {
        if (p.code < 0 && !p.zurueckgelesen) {
            cmb_86Konfig[p.index]->setStyleSheet(QStringLiteral("color: red"));
        }
    }
    // The unit may have changed: the live values and the record take it now,
    // not at the next refresh.
    instrument::KanalNeuLesen(m_kontext.Daten, 1);
    return letzter;
}

// Sets the tab up to edit a file with no instrument behind it: the form and file buttons show,
// while write, read and tare stay off.
void TabDruck::Dateifenster() {
    // The table's kinds and limits, which a file does not carry in full.
    SetzeDrucktabelle(Konfig);
    frm_KVX86Konf->show();
    btn_86Konf_load->show();
    btn_86Konf_save->show();
    btn_86Konf_speichern->setEnabled(false);
    // Without an instrument there is nothing to read, write or tare.
    btn_86Konf_laden->setEnabled(false);
    for (QPushButton *b : btn_86Konfig_TareSet) {
        b->setEnabled(false);
    }
}

// Returns -1 and writes nothing when the form fails the check; otherwise the text holds Konfig
// with the program version and the locale's decimal separator.
int TabDruck::DateiText(const QString &kopf, QString &text) {
    // The file takes what the form shows, checked as a write would check it.
    if (KVX86_KonfigWert_CheckEingaben() != 0) {
        return -1;
    }
    for (int i = 0; i < DruckParameterAnzahl; ++i) {
        Konfig.KonfigName[i] = LabelName[i]->text();
    }
    const QString version = QStringLiteral("%1.%2.%3")
                                .arg(KVX_VERSION_MAJOR)
                                .arg(KVX_VERSION_MINOR)
                                .arg(KVX_VERSION_REVISION);
    text = files::DruckText(kopf, version, Konfig, QLocale().decimalPoint().front());
    return 0;
}

// A file with no configuration still counts as handled and leaves the form as it is. A rejected
// file returns false before Konfig is shown.
bool TabDruck::DateiLesen(const QString &text) {
    const files::Gelesen g = files::LiesDruck(text, Konfig);
    if (g.unbekannt) {
        // No configuration in the file: the form stays as it is, and says so.
        instrument::Melde(ui::Symbol::Warnung, texts::HoleText(724));
        return true;
    }
    if (Abgelehnt(g, !g.datenErreicht)) {
        return false;
    }
    // The form shows what the file holds, whether or not it was shown before.
    const int stelle = KonfigZeigen();
    frm_KVX86Konf->show();
    btn_86Konf_load->show();
    btn_86Konf_save->show();
    // m_gelesen is not set here, so after a file the write button comes back only if an earlier
    // read of the instrument succeeded and every file value was placed.
    SchreibenFreigeben(stelle);
    FensterHoehe();
    if (stelle >= 0) {
        NichtPlatziert(stelle,
                       QStringLiteral("Fehler 0 bei ErrPoint %1").arg(PunktNichtPlatzierbar));
    }
    return true;
}

void TabDruck::btn_86Konfig_TareSet_Click(int index) {
    if (!Angeboten()) {
        return;
    }
    instrument::Sanduhr sanduhr;
    // Button 0 sets the tare and button 1 resets it; only a negative result is reported.
    const int16_t r = Dienst().Tara(index == 0);
    if (r < 0) {
        ui::dialoge().Meldung(ui::Symbol::Warnung, QStringLiteral("Tare Set/Reset"),
                              bus::HoleFehlertext(r));
    }
}

void TabDruck::opt_backlight_Click(int index) {
    Bearbeitet();
    // The timeout box is editable only for option 1 (auto), the same rule KonfigZeigen follows
    // when it shows a read value.
    cmb_86Konfig[Beleuchtung]->setEnabled(index == 1);
}

void TabDruck::chk_86tAVG_Click() {
    Bearbeitet();
    const bool an = chk_86tAVG->isChecked();
    cmb_86Konfig[Mittelwert]->setEnabled(an);
    // Ticking the average replaces the off text with a starting value of 1; unticking shows the
    // off text, which the check never parses because it stores 0.
    if (an && Box(Mittelwert) == texts::HoleText(891)) {
        SetzeBox(Mittelwert, QStringLiteral("1"));
    } else if (!an) {
        SetzeBox(Mittelwert, texts::HoleText(891));
    }
}

// Connected to every combo, but only the unit and the calculation function change what shows. For
// example, function 3 shows frm_CALC[3] and the SpedFlo group, while function 0 hides all
// calculation groups.
void TabDruck::cmb_86Konfig_Click(int index) {
    if (index == Anzeigeeinheit) {
        frm_USER->setVisible(Position(Anzeigeeinheit) == ListeBenutzereinheit);
    } else if (index == Berechnung) {
        const int funktion = Position(Berechnung);
        for (int f = 1; f <= 3; ++f) {
            frm_CALC[f]->setVisible(f == funktion);
        }
        frm_CALC_SpedFlo->setVisible(funktion == 2 || funktion == 3);
    }
}

} // namespace tabs
