/*
 * Reads the instrument's automatic power-off time and each channel's offset, scale and display
 * correction through an Einstellungsdienst built on the window's base address. It writes an edited
 * value when Return is pressed or the focus leaves the box. WeiteresLesen deletes every channel
 * row but the first, builds one row per channel again, and shows, hides or enables each box from
 * what the service reports. Row 1 is built in the constructor and only hidden, never deleted.
 * m_baut is set during the rebuild so that focus changes from boxes being hidden or deleted write
 * nothing. After a write the box shows what the instrument holds, read back if the answer failed.
 */
#include "tabs/TabWeiteres.h"

#include "dienste/Einstellungsdienst.h"
#include "instrument/Eingabehilfen.h"

#include "bus/Zugriff.h"
#include "texts/Texte.h"
#include "ui/Dialoge.h"
#include "ui/Edition.h"
#include "ui/Rahmen.h"
#include "ui/Twips.h"

#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace tabs {

using namespace instrument;

SeiteWeiteres::SeiteWeiteres(instrument::Fensterkontext &kontext, QWidget *eltern)
    : Registerseite(kontext, eltern), d(kontext.Daten) {
    setObjectName(QStringLiteral("TabWeiteres"));
    auto *flaeche = new QScrollArea(this);
    flaeche->setFrameShape(QFrame::NoFrame);
    flaeche->setWidgetResizable(true);
    auto *inhalt = new QWidget;
    auto *spalte = new QVBoxLayout(inhalt);
    spalte->setSpacing(ui::Twips(120));

    lbl_Poff = new QLabel(inhalt);
    lbl_Poff->setObjectName(QStringLiteral("lbl_Poff"));
    txb_Poff = new QLineEdit(inhalt);
    txb_Poff->setObjectName(QStringLiteral("txb_Poff"));
    txb_Poff->setFixedWidth(ui::Twips(800));
    txb_Poff->setAlignment(Qt::AlignRight);
    txb_Poff->hide();
    // Leaving the box writes the time through eventFilter, just as Return does.
    txb_Poff->installEventFilter(this);
    lbl_Poffminute = new QLabel(inhalt);
    lbl_Poffminute->setObjectName(QStringLiteral("lbl_Poffminute"));
    auto *poff = new QHBoxLayout;
    poff->setSpacing(ui::Twips(100));
    poff->addWidget(lbl_Poff);
    poff->addWidget(txb_Poff);
    poff->addWidget(lbl_Poffminute);
    poff->addStretch();
    spalte->addLayout(poff);
    connect(txb_Poff, &QLineEdit::returnPressed, this, &SeiteWeiteres::PoffSchreiben);

    // One grid for every channel's rows, so that their boxes stand in one
    // column whatever the captions beside them say.
    m_zeilen = new QGridLayout;
    m_zeilen->setHorizontalSpacing(ui::Twips(100));
    m_zeilen->setColumnStretch(3, 1);
    spalte->addLayout(m_zeilen);
    spalte->addStretch();
    flaeche->setWidget(inhalt);
    auto *aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    aussen->addWidget(flaeche);

    // Row 1 must exist before any read, because WeiteresLesen hides lbl_KonfigKanal[1] when there
    // is no instrument. It comes after m_zeilen is placed in inhalt, since ZeileAnlegen takes its
    // parent from m_zeilen->parentWidget().
    ZeileAnlegen(1);
    for (QWidget *w : Zeile(1)) {
        w->hide();
    }
    SetzeTexte();
}

// Index 0 is never a row, and a row deleted by ZeileEntfernen stays in the vectors as null. So
// both fail this check, as do indices past the vectors' end.
bool SeiteWeiteres::ZeileVorhanden(int kanal) const {
    return kanal >= 1 && kanal < lbl_KonfigKanal.size() && lbl_KonfigKanal[kanal];
}

QList<QWidget *> SeiteWeiteres::Zeile(int kanal) const {
    return {lbl_KonfigKanal[kanal], lbl_Offset[kanal], txb_Offset[kanal],  lbl_Unit3[kanal],
            lbl_Scale[kanal],       txb_Scale[kanal],  lbl_Surface[kanal], txb_Surface[kanal]};
}

void SeiteWeiteres::ZeileAnlegen(int kanal) {
    for (auto *feld : {&lbl_KonfigKanal, &lbl_Offset, &lbl_Unit3, &lbl_Scale, &lbl_Surface}) {
        Erweitern<QLabel *>(*feld, kanal, nullptr);
    }
    for (auto *feld : {&txb_Offset, &txb_Scale, &txb_Surface}) {
        Erweitern<QLineEdit *>(*feld, kanal, nullptr);
    }

    QWidget *inhalt = m_zeilen->parentWidget();
    lbl_KonfigKanal[kanal] = Neu<QLabel>(QStringLiteral("lbl_KonfigKanal"), kanal, inhalt);
    QFont fett = lbl_KonfigKanal[kanal]->font();
    fett.setBold(true);
    lbl_KonfigKanal[kanal]->setFont(fett);
    lbl_Offset[kanal] = Neu<QLabel>(QStringLiteral("lbl_Offset"), kanal, inhalt);
    txb_Offset[kanal] = Neu<QLineEdit>(QStringLiteral("txb_Offset"), kanal, inhalt);
    lbl_Unit3[kanal] = Neu<QLabel>(QStringLiteral("lbl_Unit3"), kanal, inhalt);
    lbl_Scale[kanal] = Neu<QLabel>(QStringLiteral("lbl_Scale"), kanal, inhalt);
    txb_Scale[kanal] = Neu<QLineEdit>(QStringLiteral("txb_Scale"), kanal, inhalt);
    lbl_Surface[kanal] = Neu<QLabel>(QStringLiteral("lbl_Surface"), kanal, inhalt);
    txb_Surface[kanal] = Neu<QLineEdit>(QStringLiteral("txb_Surface"), kanal, inhalt);
    // Nothing typed here would reach the instrument, so nothing can be typed.
    txb_Surface[kanal]->setReadOnly(true);

    // Four grid rows a channel: its caption, offset, scale and display correction.
    const int oben = 4 * (kanal - 1);
    lbl_KonfigKanal[kanal]->setContentsMargins(0, kanal > 1 ? ui::Twips(120) : 0, 0, 0);
    // Example: channel 3 starts at oben = 4 * (3 - 1) = 8. Its caption spans all four columns of
    // row 8, and offset, scale and correction take rows 9, 10 and 11.
    m_zeilen->addWidget(lbl_KonfigKanal[kanal], oben, 0, 1, 4);
    m_zeilen->addWidget(lbl_Offset[kanal], oben + 1, 0);
    m_zeilen->addWidget(txb_Offset[kanal], oben + 1, 1);
    m_zeilen->addWidget(lbl_Unit3[kanal], oben + 1, 2);
    m_zeilen->addWidget(lbl_Scale[kanal], oben + 2, 0);
    m_zeilen->addWidget(txb_Scale[kanal], oben + 2, 1);
    m_zeilen->addWidget(lbl_Surface[kanal], oben + 3, 0);
    m_zeilen->addWidget(txb_Surface[kanal], oben + 3, 1);
    // Every box starts hidden; WeiteresLesen shows only those whose value could be read.
    for (QLineEdit *box : {txb_Offset[kanal], txb_Scale[kanal], txb_Surface[kanal]}) {
        box->setFixedWidth(ui::Twips(1100));
        box->setAlignment(Qt::AlignRight);
        box->hide();
    }
    // Only offset and scale are written on leaving or Return; the correction box is read-only and
    // has neither.
    for (QLineEdit *box : {txb_Offset[kanal], txb_Scale[kanal]}) {
        box->installEventFilter(this);
    }
    lbl_Unit3[kanal]->hide();
    lbl_Surface[kanal]->hide();

    connect(txb_Offset[kanal], &QLineEdit::returnPressed, this,
            [this, kanal] { OffsetSchreiben(kanal); });
    connect(txb_Scale[kanal], &QLineEdit::returnPressed, this,
            [this, kanal] { ScaleSchreiben(kanal); });
}

// Deleting the widgets also takes them out of the grid. The slots are set to null rather than
// removed, so the vectors keep their size and ZeileAnlegen can fill the same index again.
void SeiteWeiteres::ZeileEntfernen(int kanal) {
    if (!ZeileVorhanden(kanal)) {
        return;
    }
    qDeleteAll(Zeile(kanal));
    for (auto *feld : {&lbl_KonfigKanal, &lbl_Offset, &lbl_Unit3, &lbl_Scale, &lbl_Surface}) {
        (*feld)[kanal] = nullptr;
    }
    txb_Offset[kanal] = txb_Scale[kanal] = txb_Surface[kanal] = nullptr;
}

void SeiteWeiteres::SetzeTexte() {
    lbl_Poff->setText(texts::HoleText(981));
}

void SeiteWeiteres::WeiteresLesen() {
    Sanduhr sanduhr;
    // m_baut stays true for the whole method, and the local object's destructor clears it on every
    // return, the early one included.
    m_baut = true;
    struct Ende {
        bool &baut;
        ~Ende() { baut = false; }
    } ende{m_baut};

    // Rows from 2 up are rebuilt on every read, so a smaller channel count leaves no stale rows
    // behind.
    for (int k = 2; k < lbl_KonfigKanal.size(); ++k) {
        ZeileEntfernen(k);
    }
    KonfigKanalAnzahl = 0;
    // The display correction's box goes too, or a failed read would leave
    // the last value standing.
    for (QWidget *w : QList<QWidget *>{lbl_Offset[1], txb_Offset[1], lbl_Unit3[1], lbl_Scale[1],
                                       txb_Scale[1], txb_Surface[1]}) {
        w->hide();
    }

    using texts::HoleText;
    lbl_Poff->setText(HoleText(981));
    txb_Poff->hide();
    // A window whose instrument stopped answering shows nothing to edit.
    if (d.Basisadresse <= 0) {
        lbl_Poffminute->setText(QString());
        lbl_KonfigKanal[1]->hide();
        return;
    }
    const dienste::Einstellungsdienst dienst = Dienst();
    bool unplausibel = false;
    const dienste::Feld poff = dienst.PruefeAbschaltzeit();
    // When the time cannot be read, text 739 stands in the unit's place and the box stays hidden.
    if (!poff.da) {
        lbl_Poffminute->setText(HoleText(739));
    } else {
        txb_Poff->setStyleSheet(QString());
        txb_Poff->setToolTip(QString());
        txb_Poff->setText(QString::number(poff.daten));
        txb_Poff->show();
        lbl_Poffminute->setText(HoleText(986));
        // An implausible value is marked and its enabled state left as it was. The single warning
        // at the end covers every such field.
        if (poff.unplausibel) {
            MarkiereUnplausibel(txb_Poff, poff.daten);
            unplausibel = true;
        } else {
            txb_Poff->setEnabled(poff.schreibbar);
        }
    }

    // Channel rows are numbered from 1 to match the control arrays; row 1 is reused and only later
    // ones are built.
    for (int i = 1; i <= d.Kanalanzahl; ++i) {
        ++KonfigKanalAnzahl;
        if (i > 1) {
            ZeileAnlegen(i);
        }
        const int16_t adresse = d.Kanaladresse(i);
        // Messart and Einheit may hold fewer entries than there are channels; a missing entry
        // gives an empty text.
        const QString messart = i < d.Messart.size() ? d.Messart[i] : QString();
        lbl_KonfigKanal[i]->setText(HoleText(915) + QLatin1Char(' ') + QString::number(adresse) +
                                    QStringLiteral(": ") + messart);
        lbl_KonfigKanal[i]->show();

        // A correction is shown when readable and editable when the instrument
        // takes back what it just reported.
        auto korrektur = [&](dienste::Korrekturart art, QLineEdit *box) {
            const dienste::Feld f = dienst.PruefeKorrektur(i, art);
            if (f.da) {
                box->setStyleSheet(QString());
                box->setToolTip(QString());
                box->show();
                if (f.unplausibel) {
                    MarkiereUnplausibel(box, f.wert);
                    unplausibel = true;
                    return f.code;
                }
                box->setText(bus::FormatDezimal(f.wert, f.daten));
                box->setEnabled(f.schreibbar);
            }
            return f.code;
        };
        lbl_Offset[i]->setText(HoleText(973));
        lbl_Offset[i]->show();
        // The unit beside the offset is shown only when the offset could be read.
        if (korrektur(dienste::Korrekturart::Offset, txb_Offset[i]) != 0) {
            lbl_Offset[i]->setText(HoleText(973) + QLatin1Char(' ') + HoleText(739));
        } else {
            lbl_Unit3[i]->setText(i < d.Einheit.size() ? d.Einheit[i] : QString());
            lbl_Unit3[i]->show();
        }
        lbl_Scale[i]->setText(HoleText(974));
        lbl_Scale[i]->show();
        if (korrektur(dienste::Korrekturart::Steigung, txb_Scale[i]) != 0) {
            lbl_Scale[i]->setText(HoleText(974) + QLatin1Char(' ') + HoleText(739));
        }
        lbl_Surface[i]->setText(HoleText(975));
        // An unreadable correction hides its caption, and its box stays hidden from the start of
        // the read.
        if (korrektur(dienste::Korrekturart::Anzeige, txb_Surface[i]) != 0) {
            lbl_Surface[i]->setText(HoleText(975) + QLatin1Char(' ') + HoleText(739));
            lbl_Surface[i]->hide();
        } else {
            lbl_Surface[i]->show();
        }
    }
    if (unplausibel) {
        Melde(ui::Symbol::Warnung, HoleText(804));
    }
}

void SeiteWeiteres::PoffSchreiben() {
    // Nothing is written while alarms are being read, while rows are rebuilt, or when no
    // instrument answers.
    if (m_kontext.AlarmLesenAktiv || m_baut || d.Basisadresse <= 0) {
        return;
    }
    Sanduhr sanduhr;
    int32_t minuten = 0;
    if (!LiesGanzzahl(txb_Poff->text(), minuten)) {
        Melde(ui::Symbol::Information, texts::HoleText(714));
        return;
    }
    const int16_t r = Dienst().SchreibeAbschaltzeit(minuten);
    // On ErgGeaendert the focus goes back to the box and the message is shown. The code then falls
    // through, so the box keeps the minutes as typed, as it does for any non-negative answer.
    if (r == bus::ErgGeaendert) {
        txb_Poff->setFocus();
        Melde(ui::Symbol::Information, bus::HoleFehlertext(r));
    } else if (r < 0) {
        // The answer may have been lost after the instrument took the time.
        const std::optional<int32_t> gehalten = Dienst().LiesAbschaltzeit();
        txb_Poff->setText(gehalten ? QString::number(*gehalten) : QStringLiteral("---"));
        Melde(ui::Symbol::Warnung, bus::HoleFehlertext(r));
        return;
    }
    txb_Poff->setText(QString::number(minuten));
}

void SeiteWeiteres::OffsetSchreiben(int kanal) {
    if (ZeileVorhanden(kanal)) {
        KorrekturSchreiben(kanal, txb_Offset[kanal], dienste::Korrekturart::Offset);
    }
}

void SeiteWeiteres::ScaleSchreiben(int kanal) {
    if (ZeileVorhanden(kanal)) {
        KorrekturSchreiben(kanal, txb_Scale[kanal], dienste::Korrekturart::Steigung);
    }
}

void SeiteWeiteres::KorrekturSchreiben(int kanal, QLineEdit *box, dienste::Korrekturart art) {
    if (m_baut || d.Basisadresse <= 0) {
        return;
    }
    Sanduhr sanduhr;
    double wert = 0;
    // The instrument keeps a correction as a single; a number beyond it
    // would arrive as garbage.
    if (!LiesZahl(box->text(), wert) || std::fabs(wert) > std::numeric_limits<float>::max()) {
        Melde(ui::Symbol::Information, texts::HoleText(714));
        return;
    }
    // The channel's decimal places, or 1 when Dezimalstellen has no entry for it. The write and
    // the read-back after a failure both use them.
    const int32_t stellen = kanal < d.Dezimalstellen.size() ? d.Dezimalstellen[kanal] : 1;
    const dienste::Korrekturschreiben k = Dienst().SchreibeKorrektur(kanal, art, wert, stellen);
    const int16_t r = k.code;
    if (r == bus::ErgGeaendert) {
        box->setFocus();
        Melde(ui::Symbol::Information, bus::HoleFehlertext(r));
    } else if (r < 0) {
        // The answer may have been lost after the instrument took the value.
        const std::optional<double> gehalten = Dienst().LiesKorrektur(kanal, art);
        box->setText(gehalten ? bus::FormatDezimal(*gehalten, stellen) : QStringLiteral("---"));
        Melde(ui::Symbol::Warnung, bus::HoleFehlertext(r));
        return;
    }
    // What the instrument holds, or "---" when it would not say.
    box->setText(k.gehalten ? bus::FormatDezimal(*k.gehalten, k.stellen) : QStringLiteral("---"));
}

// Built anew on each call from d.Basisadresse as it is at that moment, so a base address that has
// fallen to 0 or below is seen by the callers' checks.
dienste::Einstellungsdienst SeiteWeiteres::Dienst() const {
    return dienste::Einstellungsdienst(dienste::Zugang(d.Basisadresse));
}

bool SeiteWeiteres::eventFilter(QObject *objekt, QEvent *ereignis) {
    if (ereignis->type() == QEvent::FocusOut && !m_baut) {
        // A message box or another application taking the focus is no leaving of the box.
        const Qt::FocusReason grund = static_cast<QFocusEvent *>(ereignis)->reason();
        if (grund != Qt::ActiveWindowFocusReason && grund != Qt::PopupFocusReason) {
            // The channel comes from the box's Index property. txb_Poff is compared first, so
            // whatever its own property holds does not matter.
            const int kanal = objekt->property("Index").toInt();
            if (objekt == txb_Poff) {
                PoffSchreiben();
            } else if (ZeileVorhanden(kanal) && objekt == txb_Offset[kanal]) {
                OffsetSchreiben(kanal);
            } else if (ZeileVorhanden(kanal) && objekt == txb_Scale[kanal]) {
                ScaleSchreiben(kanal);
            }
        }
    }
    // The event is always passed on, so the box still loses its focus as usual.
    return QWidget::eventFilter(objekt, ereignis);
}

} // namespace tabs
