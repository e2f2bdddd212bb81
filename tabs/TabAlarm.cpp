/*
 * Builds the alarm tab: one row for each channel whose alarm service is present, with on/off,
 * maximum and minimum limits, delay and horn. AlarmTabAufbauen removes every row but the first.
 * AlarmLesen then reads each channel, creates its row if needed, and shows only the fields the
 * instrument reports. The member vectors run in parallel and are indexed by row from 1, grown with
 * Erweitern. Edits are written on Return or when the user leaves a box. The flags AlarmLesenAktiv,
 * m_baut and m_schreibt keep reads, row removal and writes from starting further writes.
 */
#include "tabs/TabAlarm.h"

#include "dienste/Einstellungsdienst.h"
#include "instrument/Eingabehilfen.h"

#include "bus/Zugriff.h"
#include "texts/Texte.h"
#include "ui/Dialoge.h"
#include "ui/Edition.h"
#include "ui/Rahmen.h"
#include "ui/Twips.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>
#include <limits>
#include <tuple>

namespace tabs {

using namespace instrument;

namespace {
// Old firmware of this instrument answers the alarm commands wrongly.
constexpr int32_t GeraetOhneAlarm = 209;
// Device code 209 with a firmware number up to this one is not asked about alarms at all.
constexpr double LetzteFirmwareOhneAlarm = 31;
using Gelesen = dienste::Feld;
} // namespace

SeiteAlarm::SeiteAlarm(instrument::Fensterkontext &kontext, QWidget *eltern)
    : Registerseite(kontext, eltern), AlarmLesenAktiv(kontext.AlarmLesenAktiv), d(kontext.Daten) {
    setObjectName(QStringLiteral("TabAlarm"));
    // The rows sit in a scroll area, so many channels still fit the tab. The inner widget follows
    // the area's size.
    auto *flaeche = new QScrollArea(this);
    flaeche->setFrameShape(QFrame::NoFrame);
    flaeche->setWidgetResizable(true);
    auto *inhalt = new QWidget;
    auto *oben = new QVBoxLayout(inhalt);
    // One grid for all rows, so that their boxes stand in columns whatever
    // the captions beside them say.
    m_zeilen = new QGridLayout;
    m_zeilen->setHorizontalSpacing(ui::Twips(100));
    // Column 7 takes the spare width, so the seven columns of captions and boxes keep their
    // natural size on the left.
    m_zeilen->setColumnStretch(7, 1);
    oben->addLayout(m_zeilen);
    oben->addStretch();
    flaeche->setWidget(inhalt);
    auto *spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->addWidget(flaeche);
    // Row 1 always exists, even if hidden, because AlarmTabAufbauen uses its caption as the tab's
    // heading, also when there are no channels.
    ZeileAnlegen(1);
    ZeileVerbergen(1);
}

bool SeiteAlarm::ZeileVorhanden(int zeile) const {
    // Index 0 is never a row. A removed row leaves nulls in the vectors, and that counts as
    // absent.
    return zeile >= 1 && zeile < lbl_AlarmKanal.size() && lbl_AlarmKanal[zeile];
}

QList<QWidget *> SeiteAlarm::Zeile(int zeile) const {
    // Every vector is indexed directly at zeile, so callers must know the row exists.
    return {lbl_AlarmKanal[zeile], chk_AlarmAn[zeile],    lbl_AlarmMax[zeile], txb_MaxAlarm[zeile],
            lbl_Unit1[zeile],      lbl_AlarmMin[zeile],   txb_MinAlarm[zeile], lbl_Unit2[zeile],
            lbl_AlarmDelay[zeile], txb_AlarmDelay[zeile], lbl_minute[zeile],   lbl_AlarmHupe[zeile],
            chk_AlarmHupe[zeile]};
}

int SeiteAlarm::Kanal(int zeile) const {
    // A row beyond the channel list maps to channel 0.
    return zeile >= 1 && zeile < AlarmKanal.size() ? AlarmKanal[zeile] : 0;
}

dienste::Alarmdienst SeiteAlarm::Dienst(int zeile) const {
    // Without a base address, the service gets address 0 instead of the channel's address.
    return dienste::Alarmdienst(dienste::Zugang(d.Basisadresse > 0 ? Adresse(zeile) : 0));
}

int16_t SeiteAlarm::Adresse(int zeile) const {
    return d.Kanaladresse(Kanal(zeile));
}

int SeiteAlarm::Stellen(int zeile) const {
    const int k = Kanal(zeile);
    // A channel with no known decimal count shows one decimal.
    return k >= 1 && k < d.Dezimalstellen.size() ? d.Dezimalstellen[k] : 1;
}

void SeiteAlarm::ZeileAnlegen(int zeile) {
    for (auto *feld : {&lbl_AlarmKanal, &lbl_AlarmMax, &lbl_Unit1, &lbl_AlarmMin, &lbl_Unit2,
                       &lbl_AlarmDelay, &lbl_minute, &lbl_AlarmHupe}) {
        // Each parallel vector is grown to reach index zeile, with new slots null or false, before
        // this row's widgets are stored in it.
        Erweitern<QLabel *>(*feld, zeile, nullptr);
    }
    for (auto *feld : {&txb_MaxAlarm, &txb_MinAlarm, &txb_AlarmDelay}) {
        Erweitern<QLineEdit *>(*feld, zeile, nullptr);
    }
    Erweitern<QCheckBox *>(chk_AlarmAn, zeile, nullptr);
    Erweitern<QCheckBox *>(chk_AlarmHupe, zeile, nullptr);
    Erweitern(m_minDa, zeile, false);
    Erweitern(m_maxDa, zeile, false);

    QWidget *inhalt = m_zeilen->parentWidget();
    lbl_AlarmKanal[zeile] = Neu<QLabel>(QStringLiteral("lbl_AlarmKanal"), zeile, inhalt);
    QFont fett = lbl_AlarmKanal[zeile]->font();
    fett.setBold(true);
    lbl_AlarmKanal[zeile]->setFont(fett);
    chk_AlarmAn[zeile] = Neu<QCheckBox>(QStringLiteral("chk_AlarmAn"), zeile, inhalt);
    lbl_AlarmMax[zeile] = Neu<QLabel>(QStringLiteral("lbl_AlarmMax"), zeile, inhalt);
    txb_MaxAlarm[zeile] = Neu<QLineEdit>(QStringLiteral("txb_MaxAlarm"), zeile, inhalt);
    lbl_Unit1[zeile] = Neu<QLabel>(QStringLiteral("lbl_Unit1"), zeile, inhalt);
    lbl_AlarmMin[zeile] = Neu<QLabel>(QStringLiteral("lbl_AlarmMin"), zeile, inhalt);
    txb_MinAlarm[zeile] = Neu<QLineEdit>(QStringLiteral("txb_MinAlarm"), zeile, inhalt);
    lbl_Unit2[zeile] = Neu<QLabel>(QStringLiteral("lbl_Unit2"), zeile, inhalt);
    lbl_AlarmDelay[zeile] = Neu<QLabel>(QStringLiteral("lbl_AlarmDelay"), zeile, inhalt);
    txb_AlarmDelay[zeile] = Neu<QLineEdit>(QStringLiteral("txb_AlarmDelay"), zeile, inhalt);
    lbl_minute[zeile] = Neu<QLabel>(QStringLiteral("lbl_minute"), zeile, inhalt);
    lbl_AlarmHupe[zeile] = Neu<QLabel>(QStringLiteral("lbl_AlarmHupe"), zeile, inhalt);
    chk_AlarmHupe[zeile] = Neu<QCheckBox>(QStringLiteral("chk_AlarmHupe"), zeile, inhalt);

    // Three grid rows a row: the channel's caption and two lines of settings.
    const int oben = 3 * (zeile - 1);
    lbl_AlarmKanal[zeile]->setContentsMargins(0, zeile > 1 ? ui::Twips(120) : 0, 0, 0);
    // For row 2, oben is 3. The caption spans seven columns on grid row 3. The on switch, maximum
    // and delay are on row 4. The minimum and horn are on row 5.
    m_zeilen->addWidget(lbl_AlarmKanal[zeile], oben, 0, 1, 7);
    m_zeilen->addWidget(chk_AlarmAn[zeile], oben + 1, 0, Qt::AlignLeft);
    m_zeilen->addWidget(lbl_AlarmMax[zeile], oben + 1, 1);
    m_zeilen->addWidget(txb_MaxAlarm[zeile], oben + 1, 2);
    m_zeilen->addWidget(lbl_Unit1[zeile], oben + 1, 3);
    m_zeilen->addWidget(lbl_AlarmMin[zeile], oben + 2, 1);
    m_zeilen->addWidget(txb_MinAlarm[zeile], oben + 2, 2);
    m_zeilen->addWidget(lbl_Unit2[zeile], oben + 2, 3);
    m_zeilen->addWidget(lbl_AlarmDelay[zeile], oben + 1, 4);
    m_zeilen->addWidget(txb_AlarmDelay[zeile], oben + 1, 5);
    m_zeilen->addWidget(lbl_minute[zeile], oben + 1, 6);
    m_zeilen->addWidget(lbl_AlarmHupe[zeile], oben + 2, 4);
    m_zeilen->addWidget(chk_AlarmHupe[zeile], oben + 2, 5, Qt::AlignLeft);
    for (QLineEdit *box : {txb_MaxAlarm[zeile], txb_MinAlarm[zeile], txb_AlarmDelay[zeile]}) {
        box->setFixedWidth(ui::Twips(1100));
        box->setAlignment(Qt::AlignRight);
        // The filter turns leaving a box into a write; see eventFilter.
        box->installEventFilter(this);
    }

    // Return in either limit box writes both limits together.
    connect(txb_MaxAlarm[zeile], &QLineEdit::returnPressed, this,
            [this, zeile] { AlarmGrenzenSchreiben(zeile); });
    connect(txb_MinAlarm[zeile], &QLineEdit::returnPressed, this,
            [this, zeile] { AlarmGrenzenSchreiben(zeile); });
    connect(chk_AlarmAn[zeile], &QCheckBox::clicked, this,
            [this, zeile] { chk_AlarmAn_Click(zeile); });
    connect(chk_AlarmHupe[zeile], &QCheckBox::clicked, this,
            [this, zeile] { chk_AlarmHupe_Click(zeile); });
    ZeileBeschriften(zeile);
}

void SeiteAlarm::ZeileEntfernen(int zeile) {
    if (!ZeileVorhanden(zeile)) {
        return;
    }
    // Deleting the widgets takes them out of the grid. Their slots are then nulled, so
    // ZeileVorhanden reports the row as absent.
    qDeleteAll(Zeile(zeile));
    for (auto *feld : {&lbl_AlarmKanal, &lbl_AlarmMax, &lbl_Unit1, &lbl_AlarmMin, &lbl_Unit2,
                       &lbl_AlarmDelay, &lbl_minute, &lbl_AlarmHupe}) {
        (*feld)[zeile] = nullptr;
    }
    txb_MaxAlarm[zeile] = txb_MinAlarm[zeile] = txb_AlarmDelay[zeile] = nullptr;
    chk_AlarmAn[zeile] = chk_AlarmHupe[zeile] = nullptr;
}

void SeiteAlarm::ZeileVerbergen(int zeile) {
    for (QWidget *w : Zeile(zeile)) {
        w->hide();
    }
}

void SeiteAlarm::ZeileBeschriften(int zeile) {
    using texts::HoleText;
    chk_AlarmAn[zeile]->setText(HoleText(965));
    lbl_AlarmMax[zeile]->setText(HoleText(966));
    lbl_AlarmMin[zeile]->setText(HoleText(967));
    lbl_AlarmDelay[zeile]->setText(HoleText(968));
    lbl_minute[zeile]->setText(QStringLiteral("min"));
    lbl_AlarmHupe[zeile]->setText(HoleText(969));
}

void SeiteAlarm::SetzeTexte() {
    // Only rows that exist are labelled. Removed rows leave null slots behind.
    for (int z = 1; z < lbl_AlarmKanal.size(); ++z) {
        if (ZeileVorhanden(z)) {
            ZeileBeschriften(z);
        }
    }
}

void SeiteAlarm::AlarmTabAufbauen() {
    Sanduhr sanduhr;
    // While rows are deleted, m_baut keeps the focus-out events this causes from writing through
    // the event filter.
    m_baut = true;
    for (int z = 2; z < lbl_AlarmKanal.size(); ++z) {
        ZeileEntfernen(z);
    }
    m_baut = false;
    // AlarmKanal restarts with only its unused slot 0. The loop below appends one channel for each
    // row it finds.
    AlarmKanal = {0};
    ZeileVerbergen(1);
    QLabel *kopf = lbl_AlarmKanal[1];
    // Without a base address, the tab stays empty with a blank heading.
    if (d.Basisadresse <= 0) {
        kopf->setText(QString());
        return;
    }
    kopf->setText(texts::HoleText(32));
    kopf->show();
    // The heading is repainted at once, so it shows while the channel reads below run.
    kopf->repaint();
    AlarmAnzahl = 0;
    bool alarminformation = false;
    // Example: with channels 1 to 4, where only 2 and 4 have an alarm service, AlarmKanal becomes
    // {0, 2, 4} and AlarmAnzahl becomes 2, filling rows 1 and 2.
    for (int c = 1; c <= d.Kanalanzahl; ++c) {
        if (dienste::Alarmdienst(dienste::Zugang(d.Kanaladresse(c))).Vorhanden()) {
            ++AlarmAnzahl;
            AlarmKanal.resize(AlarmAnzahl + 1);
            AlarmKanal[AlarmAnzahl] = static_cast<int16_t>(c);
            // Any nonzero return counts as information, including an error code from a failed
            // read. Only the early return of 0 does not count.
            if (AlarmLesen(AlarmAnzahl) != 0) {
                alarminformation = true;
            }
        }
    }
    if (!alarminformation) {
        // When no channel gave any information, the heading shows texts 732 and 733 on two lines.
        kopf->setText(texts::HoleText(732) + QLatin1Char('\n') + texts::HoleText(733));
    }
}

int16_t SeiteAlarm::AlarmLesen(int zeile) {
    Sanduhr sanduhr;
    // The Ende guard resets the flag on every return, including the early ones and the error
    // return.
    AlarmLesenAktiv = true;
    struct Ende {
        bool &aktiv;
        ~Ende() { aktiv = false; }
    } ende{AlarmLesenAktiv};

    // This firmware case returns 0 without asking, the same as an instrument without a base
    // address.
    if (d.Basisadresse <= 0 ||
        (d.Geraetecode == GeraetOhneAlarm && d.Firmwareversion <= LetzteFirmwareOhneAlarm)) {
        return 0;
    }
    const int16_t adresse = Adresse(zeile);
    auto fehler = [](int16_t code) {
        Melde(ui::Symbol::Warnung, bus::HoleFehlertext(code));
        return code;
    };

    // A limit outside the channel's range is not offered back.
    const int kanal = Kanal(zeile);
    // A channel without a range entry passes 0 as both ends.
    const double rmin = kanal >= 1 && kanal < d.BereichMin.size() ? d.BereichMin[kanal] : 0.0;
    const double rmax = kanal >= 1 && kanal < d.BereichMax.size() ? d.BereichMax[kanal] : 0.0;
    const dienste::Alarmzeile gelesen = Dienst(zeile).LiesZeile(rmin, rmax);
    if (gelesen.code != 0) {
        return fehler(gelesen.code);
    }
    const Gelesen &an = gelesen.an;
    const Gelesen &minimum = gelesen.minimum;
    const Gelesen &maximum = gelesen.maximum;
    const Gelesen &delay = gelesen.verzoegerung;
    const Gelesen &hupe = gelesen.hupe;

    // Row 1 always exists. Later rows are created the first time they are read.
    if (!ZeileVorhanden(zeile) && zeile > 1) {
        ZeileAnlegen(zeile);
    }
    // All widgets are hidden first, and only the fields the instrument reports are shown again. So
    // a field that has gone away stays hidden.
    ZeileVerbergen(zeile);
    Erweitern(AlarmMinWert, zeile, 0.0);
    Erweitern(AlarmMaxWert, zeile, 0.0);
    Erweitern(AlarmMinGehalten, zeile, 0.0);
    Erweitern(AlarmMaxGehalten, zeile, 0.0);
    Erweitern<int32_t>(AlarmDelayWert, zeile, 0);
    const int k = Kanal(zeile);
    const QString messart = k >= 1 && k < d.Messart.size() ? d.Messart[k] : QString();
    const QString einheit = k >= 1 && k < d.Einheit.size() ? d.Einheit[k] : QString();
    // The caption is text 915, the channel's address and its measurement type.
    lbl_AlarmKanal[zeile]->setText(texts::HoleText(915) + QLatin1Char(' ') +
                                   QString::number(adresse) + QStringLiteral(": ") + messart);
    lbl_AlarmKanal[zeile]->show();

    if (an.da) {
        chk_AlarmAn[zeile]->setEnabled(an.schreibbar);
        // Only the value 1 checks the box. Any other value leaves it unchecked.
        chk_AlarmAn[zeile]->setChecked(an.daten == 1);
        chk_AlarmAn[zeile]->show();
    }
    // The remembered values start as shown, so that entering and leaving a
    // box without typing writes nothing.
    auto zeige = [&](const Gelesen &g, QLabel *titel, QLineEdit *box, QLabel *einheitLabel,
                     double &gemerkt, double &gehalten) {
        if (!g.da) {
            return;
        }
        // gehalten keeps the exact value read. gemerkt is read back from the box text and is the
        // rounded value that later edits are compared with.
        gehalten = g.wert;
        titel->show();
        // Style and tooltip are cleared, so an earlier mark of an implausible value does not stay
        // on a fresh read.
        box->setStyleSheet(QString());
        box->setToolTip(QString());
        box->setEnabled(g.schreibbar);
        box->setText(bus::FormatDezimal(g.wert, Stellen(zeile)));
        if (g.unplausibel) {
            MarkiereUnplausibel(box, g.wert);
        }
        box->show();
        einheitLabel->setText(einheit);
        einheitLabel->show();
        // Example: with 12.3456 held and one decimal shown, gemerkt becomes 12.3 while gehalten
        // stays 12.3456.
        LiesZahl(box->text(), gemerkt);
    };
    // These record which limits the row has, for the writes that come later.
    m_minDa[zeile] = minimum.da;
    m_maxDa[zeile] = maximum.da;
    zeige(minimum, lbl_AlarmMin[zeile], txb_MinAlarm[zeile], lbl_Unit2[zeile], AlarmMinWert[zeile],
          AlarmMinGehalten[zeile]);
    zeige(maximum, lbl_AlarmMax[zeile], txb_MaxAlarm[zeile], lbl_Unit1[zeile], AlarmMaxWert[zeile],
          AlarmMaxGehalten[zeile]);
    if (delay.da) {
        lbl_AlarmDelay[zeile]->show();
        txb_AlarmDelay[zeile]->setStyleSheet(QString());
        txb_AlarmDelay[zeile]->setToolTip(QString());
        txb_AlarmDelay[zeile]->setText(QString::number(delay.daten));
        txb_AlarmDelay[zeile]->setEnabled(delay.schreibbar);
        if (delay.unplausibel) {
            MarkiereUnplausibel(txb_AlarmDelay[zeile], delay.daten);
        }
        txb_AlarmDelay[zeile]->show();
        lbl_minute[zeile]->show();
        // The delay is remembered exactly as read, so a box left unchanged writes nothing.
        AlarmDelayWert[zeile] = delay.daten;
    }
    if (hupe.da) {
        chk_AlarmHupe[zeile]->setChecked(hupe.daten == 1);
        chk_AlarmHupe[zeile]->show();
        lbl_AlarmHupe[zeile]->show();
    }
    // Said once for the row, whatever number of its fields it concerns.
    if (minimum.unplausibel || maximum.unplausibel || delay.unplausibel) {
        Melde(ui::Symbol::Warnung, texts::HoleText(804));
    }
    // Success returns the row number, which is always 1 or more and so never looks like the early
    // 0.
    return static_cast<int16_t>(zeile);
}

bool SeiteAlarm::AlarmGrenzenSchreiben(int zeile) {
    // True means nothing needed writing. False is returned only when the text is not a number or
    // the write failed.
    if (AlarmLesenAktiv || !ZeileVorhanden(zeile) || d.Basisadresse <= 0) {
        return true;
    }
    const bool minDa = m_minDa[zeile];
    const bool maxDa = m_maxDa[zeile];
    QLineEdit *minBox = txb_MinAlarm[zeile];
    QLineEdit *maxBox = txb_MaxAlarm[zeile];
    // Opening the limits writes both, so one that cannot be written stops both.
    if ((minDa && !minBox->isEnabled()) || (maxDa && !maxBox->isEnabled()) || !(minDa || maxDa)) {
        return true;
    }
    Sanduhr sanduhr;
    double neuMin = 0;
    double neuMax = 0;
    // Only limits that exist are parsed. An absent one stays 0 and is passed on as nullopt.
    if ((minDa && !LiesZahl(minBox->text(), neuMin)) ||
        (maxDa && !LiesZahl(maxBox->text(), neuMax))) {
        Melde(ui::Symbol::Information, texts::HoleText(737));
        return false;
    }
    // When both limits match what the boxes showed, nothing is written.
    if ((!minDa || neuMin == AlarmMinWert[zeile]) && (!maxDa || neuMax == AlarmMaxWert[zeile])) {
        return true;
    }
    // A box left as shown stands for the limit as the instrument holds it,
    // not rounded to the box's decimals.
    if (minDa && neuMin == AlarmMinWert[zeile]) {
        // Example: with 12.3456 held and 12.3 shown, changing only the maximum sends the minimum
        // as 12.3456, not 12.3.
        neuMin = AlarmMinGehalten[zeile];
    }
    if (maxDa && neuMax == AlarmMaxWert[zeile]) {
        neuMax = AlarmMaxGehalten[zeile];
    }
    // The write moves the focus itself (to a box the instrument changed, or
    // to a failing one); the focus handlers must not start a second write.
    m_schreibt = true;
    struct Ende {
        bool &schreibt;
        ~Ende() { schreibt = false; }
    } ende{m_schreibt};
    const int k = Kanal(zeile);
    const double rmin = k >= 1 && k < d.BereichMin.size() ? d.BereichMin[k] : 0.0;
    const double rmax = k >= 1 && k < d.BereichMax.size() ? d.BereichMax[k] : 0.0;
    // The service gets the new pair, the pair held before and the channel's range. Each posten it
    // returns reports the outcome for one limit.
    const dienste::Grenzschreiben e =
        Dienst(zeile).SchreibeGrenzen(minDa ? std::optional<double>(neuMin) : std::nullopt,
                                      maxDa ? std::optional<double>(neuMax) : std::nullopt,
                                      AlarmMinGehalten[zeile], AlarmMaxGehalten[zeile], rmin, rmax);
    // One limit: -44 shows what the instrument kept and says so; otherwise
    // the box shows the value as the instrument holds it.
    for (const dienste::Posten &p : e.posten) {
        // Only limits that were taken or clipped update their box here. The others are refreshed
        // by GrenzenZeigen if the write failed.
        if (p.ausgang != dienste::Ausgang::Genommen && p.ausgang != dienste::Ausgang::Geklippt) {
            continue;
        }
        // Index 0 is the maximum; any other index is the minimum.
        QLineEdit *box = p.index == 0 ? maxBox : minBox;
        box->setText(bus::FormatDezimal(*p.gehalten, Stellen(zeile)));
        (p.index == 0 ? AlarmMaxWert : AlarmMinWert)[zeile] = *p.gehalten;
        (p.index == 0 ? AlarmMaxGehalten : AlarmMinGehalten)[zeile] = *p.gehalten;
        // A clipped limit takes the focus, with message 735 for the maximum or 736 for the
        // minimum.
        if (p.ausgang == dienste::Ausgang::Geklippt) {
            box->setFocus();
            Melde(ui::Symbol::Information, texts::HoleText(p.index == 0 ? 735 : 736));
        }
    }
    // ErgGeaendert counts as success, because the boxes already show what the instrument kept.
    if (e.code == 0 || e.code == bus::ErgGeaendert) {
        return true;
    }
    // The failure: the limits held before went back, and the boxes show
    // what the instrument holds. Unrestored, the instrument may hold the
    // opened range or half of the new pair: the user must not take the
    // boxes for it.
    GrenzenZeigen(zeile);
    // The focus goes to the last limit tried, unless the failure came while opening the limits.
    if (!e.beimOeffnen && !e.posten.empty()) {
        (e.posten.back().index == 0 ? maxBox : minBox)->setFocus();
    }
    // Text 807 is added when the limits held before could not be restored.
    Melde(ui::Symbol::Warnung,
          bus::HoleFehlertext(e.code) +
              (e.zurueckgesetzt ? QString() : QLatin1Char('\n') + texts::HoleText(807)));
    return false;
}

void SeiteAlarm::GrenzenZeigen(int zeile) {
    const dienste::Alarmdienst dienst = Dienst(zeile);
    // Each limit present is read back. A value read updates both remembered values, while a failed
    // read shows "---" and leaves them as they were.
    auto zeige = [&](bool da, bool maximum, QLineEdit *box, double &gemerkt, double &gehalten) {
        if (!da) {
            return;
        }
        if (const std::optional<double> wert = dienst.LiesGrenze(maximum)) {
            box->setText(bus::FormatDezimal(*wert, Stellen(zeile)));
            LiesZahl(box->text(), gemerkt);
            gehalten = *wert;
        } else {
            // Not what was typed: what the instrument holds is unknown.
            box->setText(QStringLiteral("---"));
        }
    };
    zeige(m_maxDa[zeile], true, txb_MaxAlarm[zeile], AlarmMaxWert[zeile], AlarmMaxGehalten[zeile]);
    zeige(m_minDa[zeile], false, txb_MinAlarm[zeile], AlarmMinWert[zeile], AlarmMinGehalten[zeile]);
}

void SeiteAlarm::AlarmDelaySchreiben(int zeile) {
    if (AlarmLesenAktiv || !ZeileVorhanden(zeile) || d.Basisadresse <= 0) {
        return;
    }
    Sanduhr sanduhr;
    QLineEdit *box = txb_AlarmDelay[zeile];
    int32_t minuten = 0;
    // A text that is not an integer changes nothing, apart from showing message 714.
    if (!LiesGanzzahl(box->text(), minuten)) {
        Melde(ui::Symbol::Information, texts::HoleText(714));
        return;
    }
    // An unchanged delay is not written.
    if (minuten == AlarmDelayWert[zeile]) {
        return;
    }
    const int16_t r = Dienst(zeile).SchreibeVerzoegerung(minuten);
    // After the ErgGeaendert message, the typed minutes are still recorded below as the delay.
    if (r == bus::ErgGeaendert) {
        box->setFocus();
        Melde(ui::Symbol::Information, bus::HoleFehlertext(r));
    } else if (r < 0) {
        // The answer may have been lost after the instrument took the delay.
        const std::optional<int32_t> gehalten = Dienst(zeile).LiesVerzoegerung();
        // A failed read-back shows "---" and keeps the delay that was remembered before.
        box->setText(gehalten ? QString::number(*gehalten) : QStringLiteral("---"));
        if (gehalten) {
            AlarmDelayWert[zeile] = *gehalten;
        }
        box->setFocus();
        Melde(ui::Symbol::Warnung, bus::HoleFehlertext(r));
        return;
    }
    // Reached after success or ErgGeaendert. The box is rewritten in plain integer form.
    AlarmDelayWert[zeile] = minuten;
    box->setText(QString::number(minuten));
}

void SeiteAlarm::chk_AlarmAn_Click(int zeile) {
    if (!ZeileVorhanden(zeile) || d.Basisadresse <= 0) {
        return;
    }
    Sanduhr sanduhr;
    // The switch is sent only when no read is running. In either case the row is then read back,
    // so the checkbox shows what the instrument holds.
    if (!AlarmLesenAktiv) {
        const int16_t r = Dienst(zeile).SchalteAlarm(chk_AlarmAn[zeile]->isChecked());
        if (r < 0) {
            Melde(ui::Symbol::Warnung, bus::HoleFehlertext(r));
        }
    }
    AlarmLesen(zeile);
}

void SeiteAlarm::chk_AlarmHupe_Click(int zeile) {
    // The flag keeps a second horn click from starting while this one is still running.
    if (HupeKlickAktiv || !ZeileVorhanden(zeile) || d.Basisadresse <= 0) {
        return;
    }
    HupeKlickAktiv = true;
    Sanduhr sanduhr;
    int16_t r = 0;
    if (!AlarmLesenAktiv) {
        r = Dienst(zeile).SchalteHupe(chk_AlarmHupe[zeile]->isChecked());
    }
    // On failure, only this row is read again.
    if (r < 0) {
        Melde(ui::Symbol::Warnung, bus::HoleFehlertext(r));
        AlarmLesen(zeile);
    } else {
        // The instrument has one horn: every row shows it.
        for (int z = 1; z <= AlarmAnzahl; ++z) {
            if (!ZeileVorhanden(z)) {
                continue;
            }
            bool an = false;
            // A row whose horn read fails keeps its checkbox as it was.
            if (Dienst(z).LiesHupe(an) >= 0) {
                chk_AlarmHupe[z]->setChecked(an);
            }
        }
    }
    HupeKlickAktiv = false;
}

bool SeiteAlarm::eventFilter(QObject *objekt, QEvent *ereignis) {
    // Focus-out is ignored while rows are being removed or while a write moves the focus itself.
    if (ereignis->type() == QEvent::FocusOut && !m_baut && !m_schreibt) {
        // A message box or another application taking the focus is no leaving of the box.
        const Qt::FocusReason grund = static_cast<QFocusEvent *>(ereignis)->reason();
        if (grund != Qt::ActiveWindowFocusReason && grund != Qt::PopupFocusReason) {
            // The row comes from the widget's Index property. A widget without one reads as 0,
            // which ZeileVorhanden rejects.
            const int zeile = objekt->property("Index").toInt();
            if (ZeileVorhanden(zeile)) {
                if (objekt == txb_AlarmDelay[zeile]) {
                    AlarmDelaySchreiben(zeile);
                } else if (objekt == txb_MinAlarm[zeile] || objekt == txb_MaxAlarm[zeile]) {
                    AlarmGrenzenSchreiben(zeile);
                }
            }
        }
    }
    // Every event is passed on; the filter never consumes one.
    return QWidget::eventFilter(objekt, ereignis);
}

} // namespace tabs
