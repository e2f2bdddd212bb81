/*
 * Scans the bus for handheld instruments and offers them as check boxes. The results are kept in
 * the global Fundliste and Fundanzahl, so a hidden dialog shown again lists the same finds.
 * Aktivieren searches on the first showing; Suchen opens the port if needed, keeps at most
 * FundlisteGroesse handhelds and builds the boxes through ListeAufbauen. OK brings windows already
 * open to the front, checks each other ticked instrument with command 12 and opens a window for
 * it. The SuchdialogOffen flag is set from construction until Schliessen, OK or destruction clears
 * it.
 */
#include "bus/frm_KVXOeffnen.h"

#include "bus/BusBibliothek.h"
#include "bus/GeraeteTabelle.h"
#include "bus/Schnittstelle.h"
#include "bus/Zugriff.h"
#include "bus/Zustand.h"
#include "settings/Einstellungen.h"
#include "texts/Texte.h"
#include "ui/Dialoge.h"
#include "ui/Edition.h"
#include "ui/Rahmen.h"
#include "ui/Steuerelemente.h"
#include "ui/Twips.h"
#include "ui/Uhr.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace bus {

QVector<Fund> Fundliste;
int16_t Fundanzahl = 0;

// The address is padded to two digits with zeros, so address 5 gives text 2, a blank, "05", a
// blank and the type name.
QString Listentext(int16_t adresse, uint32_t typkennung) {
    return texts::HoleText(2) + QLatin1Char(' ') +
           QStringLiteral("%1").arg(adresse, 2, 10, QLatin1Char('0')) + QLatin1Char(' ') +
           HoleTypbezeichnung(typkennung);
}

namespace {
// The busy cursor is set only when the main frame exists.
void Sanduhr(bool an) {
    if (auto *r = ui::rahmen()) {
        r->Sanduhr(an);
    }
}

// PortBelegt as the open windows need it, without touching the port.
bool PortFuerFensterNoetig() {
    // Index 0 of the table is not checked. Any occupied entry with a non-zero base address needs
    // the port.
    for (std::size_t i = 1; i < GeraeteTabelle.size(); ++i) {
        if (!GeraeteTabelle[i].Frei && GeraeteTabelle[i].Basisadresse != 0) {
            return true;
        }
    }
    return false;
}
} // namespace

frm_KVXOeffnen::frm_KVXOeffnen(QWidget *eltern) : QDialog(eltern) {
    setObjectName(QStringLiteral("frm_KVXOeffnen"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // Setting the flag at construction keeps the poll timer away from the bus for the dialog's
    // whole life.
    SuchdialogOffen = true;
    setWindowTitle(texts::HoleText(3));

    pic_KVXs = new QFrame(this);
    pic_KVXs->setObjectName(QStringLiteral("pic_KVXs"));
    pic_KVXs->setFrameShape(QFrame::StyledPanel);
    auto *panel = new QVBoxLayout(pic_KVXs);
    panel->setContentsMargins(ui::Twips(100), ui::Twips(100), ui::Twips(40), ui::Twips(40));
    m_kastenliste = new QVBoxLayout;
    m_kastenliste->setSpacing(ui::Twips(100));
    panel->addLayout(m_kastenliste);
    // Entry 0 stays unused so that box i shows Fundliste[i - 1]. Box 1 exists from the start and
    // is reused by every list.
    chk_KVX.resize(2);
    chk_KVX[1] = new QCheckBox(pic_KVXs);
    chk_KVX[1]->setObjectName(QStringLiteral("chk_KVX(1)"));
    chk_KVX[1]->setChecked(true);
    m_kastenliste->addWidget(chk_KVX[1]);
    panel->addSpacing(ui::Twips(200));
    btn_Suchen = new QPushButton(texts::HoleText(219), pic_KVXs);
    btn_Suchen->setObjectName(QStringLiteral("btn_Suchen"));
    panel->addWidget(btn_Suchen);

    pic_Wait = new QFrame(this);
    pic_Wait->setObjectName(QStringLiteral("pic_Wait"));
    pic_Wait->setFrameShape(QFrame::StyledPanel);
    auto *warten = new QVBoxLayout(pic_Wait);
    lbl_Wait = new QLabel(pic_Wait);
    lbl_Wait->setObjectName(QStringLiteral("lbl_Wait"));
    QFont fett = lbl_Wait->font();
    fett.setBold(true);
    lbl_Wait->setFont(fett);
    lbl_Wait->setAlignment(Qt::AlignCenter);
    warten->addWidget(lbl_Wait);
    pic_Wait->setVisible(false);

    btn_Ok = new QPushButton(texts::HoleText(200), this);
    btn_Ok->setObjectName(QStringLiteral("btn_Ok"));
    btn_Cancel = new QPushButton(texts::HoleText(201), this);
    btn_Cancel->setObjectName(QStringLiteral("btn_Cancel"));
    // With auto-default off for every button, Enter presses only btn_Ok, whatever button has
    // focus.
    for (QPushButton *b : {btn_Suchen, btn_Ok, btn_Cancel}) {
        b->setAutoDefault(false);
    }
    btn_Ok->setDefault(true);

    auto *spalte = new QVBoxLayout(this);
    spalte->addWidget(pic_KVXs);
    spalte->addWidget(pic_Wait);
    spalte->addStretch();
    spalte->addWidget(btn_Ok);
    spalte->addSpacing(ui::Twips(100));
    spalte->addWidget(btn_Cancel);
    setMinimumWidth(ui::Twips(4200));

    connect(btn_Suchen, &QPushButton::clicked, this, &frm_KVXOeffnen::Suchen);
    connect(btn_Ok, &QPushButton::clicked, this, &frm_KVXOeffnen::btn_Ok_Click);
    connect(btn_Cancel, &QPushButton::clicked, this, &frm_KVXOeffnen::btn_Cancel_Click);
}

frm_KVXOeffnen::~frm_KVXOeffnen() {
    // Releases the poll timer if the dialog is destroyed without Schliessen having done so.
    if (!m_entladen) {
        SuchdialogOffen = false;
    }
}

bool frm_KVXOeffnen::Aktivieren() {
    // The search runs only on the first activation while nothing has been found. A later
    // activation rebuilds the boxes from the kept Fundliste.
    if (Fundanzahl == 0 && m_ersteAktivierung) {
        Suchen();
        if (Fundanzahl == 0) {
            Schliessen();
            return false;
        }
    } else {
        ListeAufbauen();
    }
    // Suchen can unload the dialog itself, so the result is read from m_entladen rather than
    // assumed.
    return !m_entladen;
}

void frm_KVXOeffnen::Suchen() {
    // The old finds are dropped first, so a search that fails leaves an empty list, not a stale
    // one.
    Fundanzahl = 0;
    Fundliste.clear();
    Sanduhr(true);
    // The wait text is text 22 followed by the port number. A stored port name, one that differs
    // from the invitation text 8, is added on a new line.
    QString warte = texts::HoleText(22) + QString::number(ComPort);
    const QString name = settings::LesePortName(ComPort, texts::HoleText(8));
    if (name != texts::HoleText(8)) {
        warte += QStringLiteral(": \n") + name;
    }
    lbl_Wait->setText(warte);
    pic_Wait->setVisible(true);
    pic_Wait->setMinimumWidth(qMax(0, width() - ui::Twips(50)));
    btn_Ok->setEnabled(false);
    // The scan blocks the program; the panel shows before it starts.
    ui::Zeichnen();

    // CheckSchnittstelle runs first so that PortBelegt reflects the open windows before the code
    // decides whether to open the port.
    CheckSchnittstelle();
    if (!PortBelegt) {
        const int16_t r = OeffnePort();
        if (r < 0) {
            Sanduhr(false);
            pic_Wait->setVisible(false);
            ui::dialoge().Meldung(ui::Symbol::Kritisch, windowTitle(),
                                  texts::HoleText(718) + QStringLiteral(": ") + HoleFehlertext(r));
            return;
        }
    }
    // A negative result from VXSysinit skips the loop and ends in the error branch below.
    const int16_t n = Bus().VXSysinit(0);
    bool zuViele = false;
    for (int16_t i = 0; i < n; ++i) {
        const auto id = static_cast<uint32_t>(Bus().VXReadID(i));
        if (!IstHandgeraet(id)) {
            continue;
        }
        // The limit is tested only when another handheld turns up, and other devices do not count
        // toward it. With 12 handhelds, the 11th sets zuViele and only 10 are listed.
        if (Fundliste.size() == FundlisteGroesse) {
            zuViele = true;
            break;
        }
        const int16_t adresse = Bus().VXReadAddress(i);
        Fundliste.append({Listentext(adresse, id), adresse});
    }
    Sanduhr(false);
    if (!Fundliste.isEmpty()) {
        Fundanzahl = static_cast<int16_t>(Fundliste.size());
        btn_Ok->setEnabled(true);
        // Once something is found, the port stays open for the windows that OK will create.
        PortBelegt = true;
        // Hidden before the list sizes the dialog, so that no gap stays where it stood.
        pic_Wait->setVisible(false);
        ListeAufbauen();
        btn_Ok->setFocus();
        if (zuViele) {
            ui::dialoge().Meldung(ui::Symbol::Information, windowTitle(), texts::HoleText(708));
        }
    } else if (n < 0) {
        ui::dialoge().Meldung(ui::Symbol::Information, windowTitle(), HoleFehlertext(n));
        btn_Cancel->setFocus();
        pic_Wait->setVisible(false);
    } else {
        ui::dialoge().Meldung(ui::Symbol::Information, windowTitle(), texts::HoleText(710));
        // Open windows keep the port; without them it closes.
        CheckSchnittstelle();
        Schliessen();
    }
}

// Box 1 is reused, and boxes 2 up to the count created last time are deleted and made afresh. If 3
// boxes existed and 2 instruments are now found, boxes 2 and 3 are deleted, the vector is resized
// to 3, and a new box 2 is created. Every box starts ticked.
void frm_KVXOeffnen::ListeAufbauen() {
    if (Fundanzahl > 0) {
        chk_KVX[1]->setChecked(true);
        for (int i = 2; i <= m_erzeugteKaesten && i < chk_KVX.size(); ++i) {
            delete chk_KVX[i];
        }
        chk_KVX.resize(Fundanzahl + 1);
        for (int i = 1; i <= Fundanzahl; ++i) {
            if (i > 1) {
                chk_KVX[i] = new QCheckBox(pic_KVXs);
                chk_KVX[i]->setObjectName(QStringLiteral("chk_KVX(%1)").arg(i));
                m_kastenliste->addWidget(chk_KVX[i]);
            }
            chk_KVX[i]->setVisible(true);
            chk_KVX[i]->setChecked(true);
            chk_KVX[i]->setText(Fundliste[i - 1].text);
        }
        m_erzeugteKaesten = Fundanzahl;
        // The keyboard goes down the list, then to the buttons below it.
        QList<QWidget *> reihe;
        for (int i = 1; i <= Fundanzahl; ++i) {
            reihe << chk_KVX[i];
        }
        reihe << btn_Suchen << btn_Ok << btn_Cancel;
        ui::Tabfolge(reihe);
        adjustSize();
    }
    // This is cleared even when nothing was listed, so later activations never search on their
    // own.
    m_ersteAktivierung = false;
}

void frm_KVXOeffnen::btn_Ok_Click() {
    // The dialog is hidden, and the hide is processed, before the blocking bus calls begin.
    hide();
    QApplication::processEvents();
    for (int j = 1; j <= Fundanzahl; ++j) {
        if (j >= chk_KVX.size() || !chk_KVX[j]->isChecked()) {
            continue;
        }
        const Fund &fund = Fundliste[j - 1];
        // An instrument whose address already has a window is only brought to the front. No second
        // window is opened for it.
        if (const int slot = SlotMitAdresse(fund.adresse); slot != 0) {
            if (auto *f = GeraeteFenster[static_cast<std::size_t>(slot)]) {
                f->NachVorne();
            }
            continue;
        }
        // The port is checked again for each instrument, because an earlier instrument that did
        // not answer may have released it.
        CheckSchnittstelle();
        if (!PortBelegt) {
            const int16_t r = OeffnePort();
            if (r < 0) {
                ui::dialoge().Meldung(ui::Symbol::Kritisch, ui::Produktname(),
                                      texts::HoleText(718) + QStringLiteral(": ") +
                                          HoleFehlertext(r));
                // If the port cannot be opened, the remaining ticked instruments are skipped.
                break;
            }
        }
        PortBelegt = true;
        double wert = 0;
        int32_t daten = 0;
        // Each instrument is asked with command 12 before its window opens. The result chooses
        // between no answer, another error, a window, or warning 707 for address 0.
        const int16_t r = Bus().VXTransmit(fund.adresse, 12, BusStatus, wert, daten);
        if (r == ErgKeineAntwort) {
            ui::dialoge().Meldung(ui::Symbol::Information, ui::Produktname(),
                                  texts::HoleText(729) + QStringLiteral(": ") + fund.text);
            // Windows opened before keep their port.
            PortBelegt = PortFuerFensterNoetig();
        } else if (r != 0) {
            ui::dialoge().Meldung(ui::Symbol::Information, ui::Produktname(),
                                  fund.text + QStringLiteral(": ") + HoleFehlertext(r));
        } else if (fund.adresse != 0) {
            OeffneFenster(fund.text, fund.adresse);
        } else {
            ui::dialoge().Meldung(ui::Symbol::Warnung, fund.text, texts::HoleText(707));
        }
    }
    // The poll timer may use the bus again once the windows are open.
    SuchdialogOffen = false;
    // While the port is in use, the dialog is only hidden and m_entladen stays false, so
    // Aktivieren later rebuilds the same list.
    if (PortBelegt) {
        // Stays loaded but hidden: shown again it presents the same list.
        done(QDialog::Accepted);
        return;
    }
    // With no window needing it, the port is closed and the dialog unloads. Afterwards result()
    // reads Accepted, even though Schliessen ended the dialog with Rejected.
    Bus().VXCloseCom();
    Schliessen();
    setResult(QDialog::Accepted);
}

void frm_KVXOeffnen::btn_Cancel_Click() {
    // CheckSchnittstelle runs before unloading, so the port state follows the windows that are
    // still open.
    CheckSchnittstelle();
    Schliessen();
}

void frm_KVXOeffnen::reject() {
    // Escape and the window's close button cancel as the Cancel button does;
    // a dialog merely hidden would keep the poll timer away for good.
    btn_Cancel_Click();
}

void frm_KVXOeffnen::Schliessen() {
    // Setting m_entladen marks the dialog as unloaded for Entladen and Aktivieren, and keeps the
    // destructor from clearing the flag a second time.
    m_entladen = true;
    SuchdialogOffen = false;
    done(QDialog::Rejected);
}

} // namespace bus
