/*
 * An MDI child window for one instrument on the bus at a base address, or for a file opened
 * without one (base address 0), built as a tab widget whose pages reach the window through the
 * callbacks in Kontext. Oeffnen hands the window to the frame's MDI area and runs Laden, which
 * reads the channel count, identifies the instrument, shows only the tabs its type offers and
 * swaps the others for empty pages; a file window instead shows only the tab of its file's kind.
 * Unsaved data is kept per page text number in m_ungespeichert and mirrored into the Geaendert
 * flag of the window's slot in bus::GeraeteTabelle, which drives the save items and the question
 * on close. Aktivieren, FokusVerloren and closeEvent keep the frame's KVX_IsActiveForm and
 * KVX_Aktiv fields in step with this window, and closeEvent gives the slot back.
 */
#include "window/frm_KVX.h"

#include "bus/Schnittstelle.h"
#include "bus/Zugriff.h"
#include "bus/Zustand.h"
#include "dienste/Geraetedienst.h"
#include "dienste/Schreibjournal.h"
#include "files/Kurvendatei.h"
#include "files/Textdatei.h"
#include "instrument/Dateiablage.h"
#include "instrument/Kanaltexte.h"
#include "instrument/Loggerzustand.h"
#include "journal/Journal.h"
#include "settings/Einstellungen.h"
#include "texts/Laufzeitfehler.h"
#include "texts/Texte.h"
#include "ui/Codepage.h"
#include "ui/Dateien.h"
#include "ui/Dateimenue.h"
#include "ui/Deckfeld.h"
#include "ui/Dialoge.h"
#include "ui/Edition.h"
#include "ui/Fensteranordnung.h"
#include "ui/Rahmen.h"
#include "ui/Reitertasten.h"
#include "ui/Symbole.h"
#include "ui/Twips.h"
#include "ui/Uhr.h"
#include "window/Registerliste.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>
#include <exception>

namespace window {

using namespace instrument;

namespace {

// Shorthand for the frame object that every handler below uses for the MDI area, the progress
// display, the toolbar buttons and its dialogs.
ui::Rahmen *Rahmen() {
    return ui::rahmen();
}
} // namespace

// Creates an unparented window; Oeffnen later places it in a sub-window of the MDI area, and that
// sub-window deletes it when it closes.
bus::Instrumentfenster *NeuesFenster() {
    return new frm_KVX;
}

frm_KVX::frm_KVX(QWidget *eltern) : QWidget(eltern) {
    setObjectName(QStringLiteral("frm_KVX"));
    // The widget itself is not deleted on close: Oeffnen puts delete-on-close on the sub-window
    // instead, and the widget goes with it as its child.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Its own background, in the window colour the frame fills beneath it
    // anyway: a control that changes, such as the clock the poll rewrites,
    // repaints the widgets beneath it up to here and not the frame, whose
    // title bar cost more to paint than the control.
    setAutoFillBackground(true);
    // The type line is empty until Identifizieren fills it; it is bold and selectable so the type
    // and firmware can be copied.
    lbl_Typ = new QLabel(this);
    lbl_Typ->setObjectName(QStringLiteral("lbl_Typ"));
    QFont fett = lbl_Typ->font();
    fett.setBold(true);
    lbl_Typ->setFont(fett);
    lbl_Typ->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Register = new ui::Reiter(this);
    Register->setObjectName(QStringLiteral("Register"));
    Register->setElideMode(Qt::ElideNone);
    ui::ReiterTasten(Register, this);
    // Pages call back into the window only through Kontext, so each of these lambdas must be set
    // before BaueRegisterseiten hands Kontext to the pages.
    Kontext.CheckMenues = [this] { CheckMenues(); };
    Kontext.DateiOeffnenProc = [this](int typ) { return DateiOeffnenProc(typ); };
    Kontext.DateiSpeichernUnter = [this](int typ) { return DateiSpeichernUnter(typ); };
    // Records the page's text number as unsaved and flags the slot, skipping slot 0 and any index
    // outside the table; for example, a change on page 5 makes the set {5} and sets
    // GeraeteTabelle[MyIndex].Geaendert.
    Kontext.Geaendert = [this](int seite) {
        m_ungespeichert.insert(seite);
        const auto slot = static_cast<std::size_t>(MyIndex);
        if (slot > 0 && slot < bus::GeraeteTabelle.size()) {
            bus::GeraeteTabelle[slot].Geaendert = true;
        }
        CheckMenues();
    };
    // The slot flag stays set while any other page is still unsaved: with {5, 7}, saving 5 leaves
    // {7}, so Geaendert remains true.
    Kontext.Gespeichert = [this](int seite) {
        m_ungespeichert.erase(seite);
        const auto slot = static_cast<std::size_t>(MyIndex);
        if (slot > 0 && slot < bus::GeraeteTabelle.size()) {
            bus::GeraeteTabelle[slot].Geaendert = !m_ungespeichert.empty();
        }
        CheckMenues();
    };
    // Pages are added in vector order, so Registerseiten[t] is always the page of tab t; every
    // lookup below by tab index relies on this.
    Registerseiten = BaueRegisterseiten(Kontext, Register);
    for (std::size_t t = 0; t < Registerseiten.size(); ++t) {
        // An unnamed page gets a name carrying its index, e.g. "Registerseite(3)", so that each
        // page can be found by name.
        if (Registerseiten[t]->objectName().isEmpty()) {
            Registerseiten[t]->setObjectName(QStringLiteral("Registerseite(%1)").arg(t));
        }
        Register->addTab(Registerseiten[t], QString());
    }
    // The type decides these tabs; until an identification shows them, only
    // the tabs every instrument has are offered.
    for (int t : {TabAnwenderkennlinie, TabFeuchtekennlinien, TabMaterialwahl, TabLoggerIds,
                  TabKalibrierhistorie, TabDruck}) {
        ZeigeTab(t, false);
    }
    // Margins are given in twips and turned into pixels by ui::Twips.
    auto *spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(ui::Twips(100), ui::Twips(60), ui::Twips(100), ui::Twips(100));
    // The status line shares the type's row: it adds no height to a window
    // whose size the frame arranges.
    lbl_Status = new QLabel(this);
    lbl_Status->setObjectName(QStringLiteral("lbl_Status"));
    lbl_Status->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *kopf = new QHBoxLayout;
    kopf->addWidget(lbl_Typ);
    kopf->addWidget(lbl_Status, 1);
    spalte->addLayout(kopf);
    spalte->addWidget(Register, 1);
    // A warning shows in red in the status line and also as the tooltip of the window and of its
    // sub-window, so it can still be read when the line is cut short.
    Kontext.Hinweis = [this](const QString &was) {
        lbl_Status->setText(was);
        lbl_Status->setStyleSheet(QStringLiteral("color: red"));
        setToolTip(was);
        if (QMdiSubWindow *unter = Unterfenster()) {
            unter->setToolTip(was);
        }
    };
    // A confirmation clears the red colour and puts the local short time in front of the text.
    Kontext.Bestaetigen = [this](const QString &was) {
        lbl_Status->setStyleSheet(QString());
        lbl_Status->setText(QLocale().toString(ui::uhr().Jetzt().time(), QLocale::ShortFormat) +
                            QStringLiteral("  ") + was);
    };
    // The menus must exist before Laden runs, because SetzeFensterTexte and CheckMenues write to
    // every menu item.
    BaueMenues();
    // A tab's entry runs however it becomes the shown one (click, keys,
    // wheel, program); a click on the shown tab runs it again.
    connect(Register, &QTabWidget::currentChanged, this, &frm_KVX::RegisterGewechselt);
    // The equality check leaves a click on another tab to currentChanged, so switching tabs by
    // click runs the page's entry only once.
    connect(Register, &QTabWidget::tabBarClicked, this, [this](int t) {
        if (t >= 0 && t == Register->currentIndex() && Register->isTabVisible(t)) {
            Register_Click(t);
        }
    });
}

// Clears the window list entry only while it still points here, so a slot already handed to
// another window is left alone; slot 0 is never touched.
frm_KVX::~frm_KVX() {
    const auto slot = static_cast<std::size_t>(MyIndex);
    if (slot > 0 && slot < bus::GeraeteFenster.size() && bus::GeraeteFenster[slot] == this) {
        bus::GeraeteFenster[slot] = nullptr;
    }
}

void frm_KVX::BaueMenues() {
    // Items are created without text; SetzeFensterTexte sets their captions, so a change of
    // language only needs that call again.
    auto eintrag = [this](QMenu *menue, const char *name, bool sichtbar = true) {
        QAction *a = menue->addAction(QString());
        a->setObjectName(QString::fromLatin1(name));
        a->setVisible(sichtbar);
        return a;
    };
    auto menue = [this](const char *name) {
        auto *m = new QMenu(this);
        m->setObjectName(QString::fromLatin1(name));
        return m;
    };
    mnu_Datei = menue("mnu_Datei");
    // The file items stay hidden until Dateimenue finds a file tab on the identified instrument or
    // on a file window.
    mnu_DOeffnen = eintrag(mnu_Datei, "mnu_DOeffnen", false);
    mnu_DSpeichern = eintrag(mnu_Datei, "mnu_DSpeichern", false);
    mnu_DSpeichernUnter = eintrag(mnu_Datei, "mnu_DSpeichernUnter", false);
    mnu_DSchliessen = eintrag(mnu_Datei, "mnu_DSchliessen", false);
    // Printing is offered in the menu, so that the keyboard reaches it too.
    mnu_Datei->addSeparator();
    mnu_DDruckereinrichtung = eintrag(mnu_Datei, "mnu_DDruckereinrichtung");
    mnu_DDrucken = eintrag(mnu_Datei, "mnu_DDrucken");
    mnu_DDrucken->setShortcut(QKeySequence::Print);
    mnu_DAenderungen = eintrag(mnu_Datei, "mnu_DAenderungen");
    // Address 0 opens the change history for every instrument the journal holds.
    connect(mnu_DAenderungen, &QAction::triggered, this, [] { Rahmen()->ZeigeAenderungen(0); });
    // The recent-file items are made here once; FuelleLetzteDateien later refills their texts and
    // data.
    mnu_DLetzteDatei = ui::LetzteDateienAnlegen(mnu_Datei);
    mnu_Datei->addSeparator();
    mnu_DEnde = eintrag(mnu_Datei, "mnu_DEnde");
    // Closing goes through Entladen, so the sub-window closes as well and closeEvent still asks
    // about unsaved data.
    connect(mnu_DSchliessen, &QAction::triggered, this, [this] { Entladen(); });
    connect(mnu_DOeffnen, &QAction::triggered, this, [this] {
        if (tabs::Registerseite *s = Dateiseite()) {
            DateiOeffnenProc(s->Dateityp());
        }
    });
    // Save writes again under the name a file window shows; a window with an
    // instrument has no name of its own to save to.
    connect(mnu_DSpeichern, &QAction::triggered, this, [this] {
        if (Dateifenster() && !windowTitle().isEmpty()) {
            DateiSpeichern(windowTitle());
        }
    });
    // Save As takes the file kind from the tab that is shown, which picks the file filter in
    // DateiSpeichernUnter.
    connect(mnu_DSpeichernUnter, &QAction::triggered, this, [this] {
        const int tab = Register->currentIndex();
        if (tab >= 0 && static_cast<std::size_t>(tab) < Registerseiten.size()) {
            DateiSpeichernUnter(Registerseiten[static_cast<std::size_t>(tab)]->Dateityp());
        }
    });
    for (QAction *a : mnu_DLetzteDatei) {
        // An item's path is taken from its data, or from its text when the data is empty.
        connect(a, &QAction::triggered, this, [this, a] {
            DateiOeffnen(a->data().toString().isEmpty() ? a->text() : a->data().toString());
            Rahmen()->FuelleLetzteDateien();
        });
    }
    connect(mnu_DDruckereinrichtung, &QAction::triggered, this, [] { Rahmen()->DruckerSetup(); });
    connect(mnu_DDrucken, &QAction::triggered, this, &frm_KVX::mnu_DDrucken_Click);
    connect(mnu_DEnde, &QAction::triggered, this, [] { Rahmen()->HauptfensterSchliessen(); });

    mnu_Messgeraet = menue("mnu_Messgeraet");
    mnu_MOeffnen = eintrag(mnu_Messgeraet, "mnu_MOeffnen");
    connect(mnu_MOeffnen, &QAction::triggered, this, [] { Rahmen()->ZeigeSuchdialog(); });
    mnu_MAenderungen = eintrag(mnu_Messgeraet, "mnu_MAenderungen");
    // Limits the history to this instrument's base address and the channels that follow it.
    connect(mnu_MAenderungen, &QAction::triggered, this,
            [this] { Rahmen()->ZeigeAenderungen(Basisadresse, Daten.Kanalanzahl); });

    mnu_Konfiguration = menue("mnu_Konfiguration");
    mnu_KSchnittstelle = eintrag(mnu_Konfiguration, "mnu_KSchnittstelle");
    mnu_KSprache = eintrag(mnu_Konfiguration, "mnu_KSprache");
    connect(mnu_KSchnittstelle, &QAction::triggered, this,
            [] { Rahmen()->ZeigeSchnittstellendialog(); });
    connect(mnu_KSprache, &QAction::triggered, this, [] { Rahmen()->ZeigeSprachdialog(); });
    mnu_Konfiguration->addSeparator();
    mnu_KBusmitschnitt = eintrag(mnu_Konfiguration, "mnu_KBusmitschnitt");
    mnu_KPruefstand = eintrag(mnu_Konfiguration, "mnu_KPruefstand");
    connect(mnu_KBusmitschnitt, &QAction::triggered, this, [] { Rahmen()->ZeigeBusmitschnitt(); });
    connect(mnu_KPruefstand, &QAction::triggered, this, [] { Rahmen()->ZeigePruefstand(); });

    mnu_Ansicht = menue("mnu_Ansicht");
    mnu_AAnordnenV = eintrag(mnu_Ansicht, "mnu_AAnordnenV");
    mnu_AAnordnenH = eintrag(mnu_Ansicht, "mnu_AAnordnenH");
    mnu_AAnordnenC = eintrag(mnu_Ansicht, "mnu_AAnordnenC");
    mnu_AAnordnenI = eintrag(mnu_Ansicht, "mnu_AAnordnenI");
    connect(mnu_AAnordnenV, &QAction::triggered, this,
            [] { ui::AnordnenVertikal(Rahmen()->Arbeitsflaeche()); });
    connect(mnu_AAnordnenH, &QAction::triggered, this,
            [] { ui::AnordnenHorizontal(Rahmen()->Arbeitsflaeche()); });
    connect(mnu_AAnordnenC, &QAction::triggered, this,
            [] { ui::AnordnenUeberlappend(Rahmen()->Arbeitsflaeche()); });
    connect(mnu_AAnordnenI, &QAction::triggered, this,
            [] { ui::SymboleAnordnen(Rahmen()->Arbeitsflaeche()); });
    // The window list is built again each time the menu opens, so it matches the sub-windows open
    // at that moment.
    connect(mnu_Ansicht, &QMenu::aboutToShow, this, &frm_KVX::FensterlisteFuellen);

    mnu_Info = new QAction(this);
    mnu_Info->setObjectName(QStringLiteral("mnu_Info"));
    connect(mnu_Info, &QAction::triggered, this, [] { Rahmen()->ZeigeInfo(); });
}

void frm_KVX::FensterlisteFuellen() {
    // Previous window entries, the separator included, all carry the same object name, so one
    // lookup removes them all.
    const auto alte = mnu_Ansicht->findChildren<QAction *>(QStringLiteral("mnu_AFenster"));
    for (QAction *a : alte) {
        mnu_Ansicht->removeAction(a);
        delete a;
    }
    QMdiArea *flaeche = Rahmen()->Arbeitsflaeche();
    const auto liste = flaeche->subWindowList(QMdiArea::CreationOrder);
    if (!liste.isEmpty()) {
        auto *trenner = mnu_Ansicht->addSeparator();
        // The separator gets the menu as its parent so that the findChildren lookup above finds it
        // the next time.
        trenner->setParent(mnu_Ansicht);
        trenner->setObjectName(QStringLiteral("mnu_AFenster"));
    }
    int nr = 1;
    for (QMdiSubWindow *w : liste) {
        // Only the first nine entries get a keyboard mnemonic: the 10th reads "10 title", with no
        // "&".
        const QString muster = nr < 10 ? QStringLiteral("&%1 %2") : QStringLiteral("%1 %2");
        auto *a = new QAction(muster.arg(nr++).arg(w->windowTitle()), mnu_Ansicht);
        a->setObjectName(QStringLiteral("mnu_AFenster"));
        a->setCheckable(true);
        a->setChecked(w == flaeche->activeSubWindow());
        // The area is the context of the connection, so it is dropped along with the area.
        connect(a, &QAction::triggered, flaeche, [flaeche, w] { flaeche->setActiveSubWindow(w); });
        mnu_Ansicht->addAction(a);
    }
}

// The order here is the order of the frame's menu bar; mnu_Info is a bare action with no submenu.
QList<QAction *> frm_KVX::Menueleiste() {
    return {mnu_Datei->menuAction(), mnu_Messgeraet->menuAction(), mnu_Konfiguration->menuAction(),
            mnu_Ansicht->menuAction(), mnu_Info};
}

void frm_KVX::SetzeSchnittstellenmenue(bool aktiv) {
    mnu_KSchnittstelle->setEnabled(aktiv);
}

// Null before Oeffnen has placed the window in the MDI area.
QMdiSubWindow *frm_KVX::Unterfenster() const {
    return qobject_cast<QMdiSubWindow *>(parentWidget());
}

void frm_KVX::Oeffnen(int slot, const QString &titel, const QString &dateiname) {
    // MyIndex must be set before Laden, which uses it to index GeraeteTabelle; the Tag property
    // carries the same slot as text.
    MyIndex = static_cast<int16_t>(slot);
    setProperty("Tag", QString::number(slot));
    Filename = dateiname;
    Daten.Titel = titel;
    setWindowTitle(titel);
    QMdiSubWindow *unter = Rahmen()->Arbeitsflaeche()->addSubWindow(this);
    unter->setAttribute(Qt::WA_DeleteOnClose);
    unter->setWindowIcon(
        ui::Symbol(ui::IstStandardausgabe() ? ui::Bild::Fenster20 : ui::Bild::Fenster40));
    // Placed before it shows, and again once the load has given it its size.
    ui::Einordnen(Rahmen()->Arbeitsflaeche(), unter);
    unter->show();
    // Laden sizes the window through FensterbreiteAnpassen, which needs the sub-window to exist
    // already.
    Laden();
    ui::Einordnen(Rahmen()->Arbeitsflaeche(), unter);
}

QString frm_KVX::Ungespeichert() const {
    // The question names the tabs whose data would be lost.
    QStringList namen;
    // Only pages whose text number is in m_ungespeichert are named, each with its "&" mnemonic
    // removed.
    for (const tabs::Registerseite *s : Registerseiten) {
        if (m_ungespeichert.count(s->Textnummer()) > 0) {
            namen << s->Reitertext().remove(QLatin1Char('&'));
        }
    }
    // Pages that share a caption are named once.
    namen.removeDuplicates();
    return namen.isEmpty()
               ? texts::HoleText(722)
               : texts::HoleText(722) + QStringLiteral("\n\n") + namen.join(QStringLiteral(", "));
}

// Unlike the updates in the constructor, this check also accepts slot 0.
bool frm_KVX::SlotGeaendert() const {
    const auto slot = static_cast<std::size_t>(MyIndex);
    return slot < bus::GeraeteTabelle.size() && bus::GeraeteTabelle[slot].Geaendert;
}

// Even a failed load leaves the window active in the frame, with FensterLaedt cleared.
void frm_KVX::LadeFehler(const QString &text) {
    Rahmen()->SchliesseFortschritt();
    Rahmen()->Sanduhr(false);
    ui::dialoge().Meldung(ui::Symbol::Kritisch, windowTitle() + QStringLiteral(", KVX_laden"),
                          text);
    bus::FensterLaedt = false;
    Aktivieren();
}

void frm_KVX::Laden() {
    // FensterLaedt stays set for the whole load; every return path below clears it, through
    // LadeFehler or directly.
    bus::FensterLaedt = true;
    if (static_cast<std::size_t>(MyIndex) < bus::GeraeteTabelle.size()) {
        // A reload starts with nothing unsaved.
        bus::GeraeteTabelle[static_cast<std::size_t>(MyIndex)].Geaendert = false;
        m_ungespeichert.clear();
    }
    Register->setCurrentIndex(TabGeraet);
    SetzeFensterTexte();
    // The channel count stays 0 until the instrument has answered, so a failure leaves no channels
    // behind.
    Daten.Kanalanzahl = 0;
    Basisadresse = bus::GeraeteTabelle[static_cast<std::size_t>(MyIndex)].Basisadresse;
    bool erkannt = false;
    try {
        // Base address 0 is a window without an instrument; it skips the bus and is loaded from
        // its file further down.
        if (Basisadresse != 0) {
            Rahmen()->Sanduhr(true);
            Rahmen()->ZeigeFortschritt(texts::HoleText(20) + QStringLiteral(": ") +
                                       texts::HoleText(2) + QLatin1Char(' ') +
                                       QString::number(Basisadresse));
            int32_t anzahl = 0;
            const int16_t r =
                dienste::Geraetedienst(dienste::Zugang(Basisadresse)).LiesKanalanzahl(anzahl);
            Daten.Kanalanzahl = anzahl;
            Rahmen()->SetzeFortschritt(33);
            // Without its channel count the window would build one channel
            // for an instrument that may have more: a failed read is a
            // failed identification, whatever its code.
            if (r != 0) {
                Daten.Kanalanzahl = 0;
                LadeFehler(bus::HoleFehlertext(r));
                return;
            }
            // An instrument that reports no channels is built with one.
            if (Daten.Kanalanzahl == 0) {
                Daten.Kanalanzahl = 1;
            }
            // Every channel gets controls on several tabs; a count no family
            // has is a garbled answer, not an instrument to build rows for.
            if (Daten.Kanalanzahl < 0 || Daten.Kanalanzahl > MaxKanaele) {
                Daten.Kanalanzahl = 0;
                Rahmen()->SchliesseFortschritt();
                Rahmen()->Sanduhr(false);
                ui::dialoge().Meldung(ui::Symbol::Information, windowTitle(),
                                      bus::HoleFehlertext(bus::ErgUngueltig));
                bus::FensterLaedt = false;
                Aktivieren();
                return;
            }
            // The per-channel arrays are sized before Identifizieren fills them by channel number.
            Daten.KanaeleAnlegen(Daten.Kanalanzahl);
            Rahmen()->SetzeFortschritt(66);
            if (Identifizieren()) {
                Rahmen()->SetzeFortschritt(100);
                LeseLoggerzustand();
                // No curve points yet, so CheckMenues keeps Save disabled until a page adds
                // points.
                Kennlinienpunkte = 0;
                erkannt = true;
            }
            Rahmen()->SchliesseFortschritt();
            Rahmen()->Sanduhr(false);
        }
        for (std::size_t t = 0; t < Registerseiten.size(); ++t) {
            // Each page hears whether the instrument was recognised and whether its tab is shown,
            // even when identification failed.
            Registerseiten[t]->NachLaden(erkannt, TabSichtbar(static_cast<int>(t)));
        }
        if (erkannt) {
            // Only after a successful identification are hidden pages known to stay hidden and can
            // be swapped out.
            NichtAngeboteneAbbauen();
            CheckMenues();
        }
    } catch (const std::exception &e) {
        LadeFehler(bus::Fehlerpraefix + QStringLiteral("5: ") + QString::fromLocal8Bit(e.what()));
        return;
    }
    if (Basisadresse == 0 && !Filename.isEmpty()) {
        DateifensterLaden();
    }
    FensterbreiteAnpassen();
    FuelleLetzteDateien();
    bus::FensterLaedt = false;
    Aktivieren();
}

bool frm_KVX::Identifizieren() {
    dienste::Kennung kennung;
    const int16_t r = dienste::Geraetedienst(dienste::Zugang(Basisadresse))
                          .Identifiziere(Daten.Kanalanzahl, kennung);
    // What was read before a failure stays in the window's data.
    Daten.Firmwareversion = kennung.firmware;
    Daten.Geraetecode = kennung.geraetecode;
    // Channels are numbered from 1 in Daten: kanaele[0] goes to index 1, so two channels fill
    // indices 1 and 2.
    for (int k = 1; k <= static_cast<int>(kennung.kanaele.size()); ++k) {
        const dienste::Kanalkennung &c = kennung.kanaele[static_cast<std::size_t>(k - 1)];
        Daten.Dezimalstellen[k] = c.dezimalstellen;
        Daten.BereichMin[k] = c.min;
        Daten.BereichMax[k] = c.max;
        Daten.Einheitcode[k] = c.einheitcode;
        Daten.Messartcode[k] = c.messartcode;
        Daten.Einheit[k] = bus::HoleEinheit(c.einheitcode);
        Daten.Messart[k] = bus::HoleMessart(c.messartcode);
    }
    // On failure the type code is not stored and the tabs keep what the constructor set.
    if (r != 0) {
        ui::dialoge().Meldung(ui::Symbol::Information, windowTitle(), bus::HoleFehlertext(r));
        return false;
    }
    Daten.Typkennung = kennung.typkennung;
    // The journal names the instrument of every write at this address.
    if (journal::Journal *j = journal::Aktuell()) {
        // The journal gets the type name, the type text, the firmware divided by ten and the
        // channel count for this address.
        j->SetzeGeraet(Basisadresse,
                       {bus::HoleTypbezeichnung(kennung.typkennung),
                        dienste::Typkennungstext(kennung.typkennung), kennung.firmware / 10.0},
                       static_cast<int>(kennung.kanaele.size()));
    }
    Daten.Typbezeichnung = bus::HoleTypbezeichnung(Daten.Typkennung);
    Daten.Typzeile = Typzeile(Daten.Typbezeichnung, Daten.Typkennung, Daten.Firmwareversion,
                              ui::Produktname() != QLatin1String("WRPKonfig"));
    lbl_Typ->setText(Daten.Typzeile);
    // Starts from the current visibility, so TypTabs changes only the tabs the type decides.
    std::array<bool, TabAnzahl> sichtbar{};
    for (int t = 0; t < TabAnzahl; ++t) {
        sichtbar[t] = Register->isTabVisible(t);
    }
    TypTabs(Daten.Typkennung, Daten.Firmwareversion, sichtbar);
    for (int t : {TabAnwenderkennlinie, TabDruck, TabMaterialwahl, TabFeuchtekennlinien,
                  TabKalibrierhistorie}) {
        ZeigeTab(t, sichtbar[t]);
    }
    // The logger-ID tab follows the identification itself, not the type.
    ZeigeTab(TabLoggerIds, kennung.loggerIds);
    // Dateimenue must run after the tabs are set, since it looks for a visible file tab.
    Dateimenue();
    for (std::size_t t = 0; t < Registerseiten.size(); ++t) {
        Registerseiten[t]->NachIdentifikation();
        // Some captions follow the instrument's kind.
        Register->setTabText(static_cast<int>(t), Registerseiten[t]->Reitertext());
    }
    return true;
}

void frm_KVX::NichtAngeboteneAbbauen() {
    // An identified instrument's tabs are fixed for the window's life; a
    // page it does not offer would hold its grids and controls (megabytes
    // over a bench of windows) for nothing. An empty page keeps its index.
    const QSignalBlocker still(Register);
    for (std::size_t t = 0; t < Registerseiten.size(); ++t) {
        tabs::Registerseite *alt = Registerseiten[t];
        const int tab = static_cast<int>(t);
        // Visible pages and pages that are already empty are skipped, so a second call changes
        // nothing.
        if (TabSichtbar(tab) || qobject_cast<tabs::LeereSeite *>(alt)) {
            continue;
        }
        // The empty page keeps the old page's text number and object name, so lookups by either
        // still work.
        auto *leer = new tabs::LeereSeite(Kontext, alt->Textnummer(), Register);
        leer->setObjectName(alt->objectName());
        const QString text = Register->tabText(tab);
        Register->removeTab(tab);
        Register->insertTab(tab, leer, text);
        // insertTab shows the new tab, so it is hidden and disabled again.
        ZeigeTab(tab, false);
        Registerseiten[t] = leer;
        // The old page is deleted only after the vector points at its replacement.
        delete alt;
    }
}

bool frm_KVX::TabSichtbar(int tab) const {
    return Register->isTabVisible(tab);
}

void frm_KVX::ZeigeTab(int tab, bool sichtbar) {
    // A hidden tab is disabled too: the tab bar's keys and wheel step over
    // disabled tabs only.
    Register->setTabEnabled(tab, sichtbar);
    Register->setTabVisible(tab, sichtbar);
}

void frm_KVX::RegisterGewechselt(int tab) {
    if (tab < 0) {
        return;
    }
    if (!Register->isTabVisible(tab)) {
        // No way leads to a hidden tab; the one shown before stays.
        const int zurueck =
            m_letzterTab >= 0 && Register->isTabVisible(m_letzterTab) ? m_letzterTab : TabGeraet;
        Register->setCurrentIndex(zurueck);
        return;
    }
    m_letzterTab = tab;
    Register_Click(tab);
}

void frm_KVX::FensterbreiteAnpassen() {
    // The window opens as wide as the row of its visible tabs, so none hides behind a scroll arrow.
    int reihe = 0;
    const QFontMetrics fm(Register->tabBar()->font());
    for (int t = 0; t < TabAnzahl; ++t) {
        if (Register->isTabVisible(t)) {
            reihe += fm.horizontalAdvance(Register->tabText(t).remove(QLatin1Char('&'))) +
                     ui::Twips(400);
        }
    }
    QMdiSubWindow *unter = Unterfenster();
    // A maximised window keeps the area's size and its state.
    if (!unter || unter->isMaximized() || unter->isMinimized()) {
        return;
    }
    // adjustSize gives the sub-window its natural size; its width minus the tab widget's width is
    // the frame around the tabs.
    unter->adjustSize();
    const int rand = unter->width() - Register->width();
    // The width only grows (qMax), and the height the layout gave is kept.
    ui::Oeffnungsgroesse(
        unter, QSize(qMax(unter->width(), reihe + rand + ui::Twips(200)), unter->height()));
}

void frm_KVX::SetzeFensterTexte() {
    using texts::HoleText;
    mnu_Datei->setTitle(HoleText(100));
    mnu_DOeffnen->setText(HoleText(102));
    mnu_DSpeichern->setText(HoleText(103));
    mnu_DSpeichernUnter->setText(HoleText(104));
    mnu_DSchliessen->setText(HoleText(105));
    mnu_DDruckereinrichtung->setText(HoleText(108));
    mnu_DDrucken->setText(HoleText(107));
    mnu_DEnde->setText(HoleText(106));
    mnu_Messgeraet->setTitle(HoleText(160));
    mnu_MOeffnen->setText(HoleText(102));
    mnu_MAenderungen->setText(HoleText(836));
    mnu_DAenderungen->setText(HoleText(836));
    mnu_Konfiguration->setTitle(HoleText(150));
    mnu_KSchnittstelle->setText(HoleText(151));
    mnu_KSprache->setText(HoleText(152));
    mnu_KBusmitschnitt->setText(HoleText(520));
    mnu_KPruefstand->setText(HoleText(521));
    // The test-bench item shows only when the frame reports the bench as available.
    mnu_KPruefstand->setVisible(Rahmen()->PruefstandVerfuegbar());
    mnu_Ansicht->setTitle(HoleText(170));
    mnu_AAnordnenV->setText(HoleText(171));
    mnu_AAnordnenH->setText(HoleText(172));
    mnu_AAnordnenC->setText(HoleText(173));
    mnu_AAnordnenI->setText(HoleText(174));
    mnu_Info->setText(HoleText(199));
    // Captions are refreshed with the texts, since some depend on the instrument's kind.
    for (std::size_t t = 0; t < Registerseiten.size(); ++t) {
        Register->setTabText(static_cast<int>(t), Registerseiten[t]->Reitertext());
        Registerseiten[t]->SetzeTexte();
    }
}

void frm_KVX::CheckMenues() {
    const bool punkte = Kennlinienpunkte > 0;
    // Save needs curve points and unsaved data in the slot; toolbar button 2 mirrors the item.
    mnu_DSpeichern->setEnabled(punkte && SlotGeaendert());
    Rahmen()->SetzeSchaltflaeche(2, punkte && SlotGeaendert());
    // The report prints the recorded live values.
    mnu_DDrucken->setEnabled(Datensaetze() > 0);
    // Toolbar button 3 follows this window only while it is the frame's active form.
    if (Rahmen()->KVX_IsActiveForm == MyIndex) {
        Rahmen()->SetzeSchaltflaeche(3, Datensaetze() > 0);
    }
    // Save As is disabled only on an instrument window without curve points; for example, base
    // address 5 with 0 points disables it, while a file window with address 0 always keeps it.
    mnu_DSpeichernUnter->setEnabled(!(Kennlinienpunkte <= 0 && Basisadresse != 0));
    Rahmen()->CheckMDIMenues();
}

void frm_KVX::Register_Click(int tab) {
    // The bounds and visibility checks let callers pass -1 or a hidden tab without effect.
    if (tab >= 0 && static_cast<std::size_t>(tab) < Registerseiten.size() &&
        Register->isTabVisible(tab)) {
        Registerseiten[static_cast<std::size_t>(tab)]->Eintritt();
    }
}

void frm_KVX::VonAussenGeschrieben() {
    // Every page is told through Veraltet, then the shown page's entry runs at once; other pages
    // catch up when they are next entered.
    for (tabs::Registerseite *seite : Registerseiten) {
        seite->Veraltet();
    }
    Register_Click(Register->currentIndex());
}

tabs::Registerseite *frm_KVX::Dateiseite() const {
    // The first visible of these three tabs, in this order, is the window's file page; null when
    // none is shown.
    for (int t : {TabFeuchtekennlinien, TabAnwenderkennlinie, TabDruck}) {
        if (TabSichtbar(t)) {
            return Registerseiten[static_cast<std::size_t>(t)];
        }
    }
    return nullptr;
}

void frm_KVX::Dateimenue() {
    const bool dateien = Dateiseite() != nullptr;
    mnu_DOeffnen->setVisible(dateien);
    mnu_DSpeichernUnter->setVisible(dateien);
    mnu_DSpeichern->setVisible(dateien);
}

void frm_KVX::DateifensterLaden() {
    QByteArray inhalt;
    const int fehler = ui::LiesDatei(Filename, inhalt);
    if (fehler != 0) {
        ui::dialoge().Meldung(ui::Symbol::Warnung, texts::HoleText(310),
                              texts::Laufzeitmeldung(fehler));
        return;
    }
    // The file is decoded with the code page of the base language; Dateiart gives the kind as a
    // tab index, with 0 for a file it does not know.
    const int art = files::Dateiart(ui::AusCodepage(inhalt, ui::CodepageFuer(texts::SprachBasis)));
    if (art == 0) {
        ui::dialoge().Meldung(ui::Symbol::Warnung, ui::Produktname(), texts::HoleText(724));
        return;
    }
    // Only the tab of the file: the others would show an instrument that is
    // not there, with buttons that ask it.
    for (int t = 0; t < static_cast<int>(Registerseiten.size()); ++t) {
        // Example: kind 3 shows tab 3 alone and hides every other tab.
        ZeigeTab(t, t == art);
    }
    Dateimenue();
    // The page learns it is a file window before the file is read into it.
    Registerseiten[static_cast<std::size_t>(art)]->Dateifenster();
    Register->setCurrentIndex(art);
    DateiLesen(Filename);
}

int16_t frm_KVX::DateiSpeichern(const QString &datei) {
    Rahmen()->Sanduhr(true);
    Rahmen()->ZeigeFortschritt(texts::HoleText(24));
    Rahmen()->SetzeFortschritt(0);
    // The page appends its data to the header; without a page only the header would be written.
    const QString kopf = instrument::Dateikopf();
    QString text = kopf;
    int fehler = 0;
    // The tab shown decides the kind; a tab without files (the instrument
    // tab, say) would write the header alone over the window's file, so the
    // window's file tab writes then.
    const int tab = Register->currentIndex();
    tabs::Registerseite *seite = nullptr;
    if (tab >= 0 && static_cast<std::size_t>(tab) < Registerseiten.size()) {
        seite = Registerseiten[static_cast<std::size_t>(tab)];
    }
    if (!seite || seite->Dateityp() == 0) {
        seite = Dateiseite();
    }
    // A positive result is an error for the message below, and a negative one means the page has
    // already reported it.
    if (seite) {
        fehler = seite->DateiText(kopf, text);
    }
    // The old file stays whole until the new one is complete.
    if (fehler == 0) {
        fehler = instrument::TextSchreiben(datei, text, ui::Symbol::Warnung, texts::HoleText(6));
        if (fehler == 0) {
            // Only the data of the tab that wrote the file is saved now.
            if (seite) {
                Kontext.Gespeichert(seite->Textnummer());
            }
            // Filename follows the last successful save.
            Filename = datei;
        }
    } else if (fehler < 0) {
        // The tab has said why (an input that does not check out).
    } else {
        ui::dialoge().Meldung(ui::Symbol::Warnung, texts::HoleText(6),
                              texts::Laufzeitmeldung(fehler));
    }
    Rahmen()->SchliesseFortschritt();
    Rahmen()->Sanduhr(false);
    if (fehler != 0) {
        return static_cast<int16_t>(fehler);
    }
    // Only a successful save enters the file in the recent list.
    settings::LetzteDateiHinzufuegen(datei);
    Rahmen()->FuelleLetzteDateien();
    CheckMenues();
    return 0;
}

bool frm_KVX::DateiLesen(const QString &datei) {
    Rahmen()->Sanduhr(true);
    Rahmen()->ZeigeFortschritt(datei + QStringLiteral(": ") + texts::HoleText(30));
    Rahmen()->SetzeFortschritt(0);
    QByteArray inhalt;
    const int fehler = ui::LiesDatei(datei, inhalt);
    bool ok = true;
    if (fehler != 0) {
        ui::dialoge().Meldung(ui::Symbol::Kritisch, texts::HoleText(639),
                              texts::HoleText(724) + QLatin1Char('\n') +
                                  texts::Laufzeitmeldung(fehler));
        ok = false;
    } else if (tabs::Registerseite *s = Dateiseite()) {
        ok = s->DateiLesen(ui::AusCodepage(inhalt, ui::CodepageFuer(texts::SprachBasis)));
    }
    Rahmen()->SchliesseFortschritt();
    Rahmen()->Sanduhr(false);
    if (ok) {
        settings::LetzteDateiHinzufuegen(datei);
        Rahmen()->FuelleLetzteDateien();
    }
    // The menus and the frame are updated whether or not the read worked.
    CheckMenues();
    Aktivieren();
    return ok;
}

int16_t frm_KVX::DateiOeffnenProc(int typ) {
    const QString datei =
        ui::dialoge().DateiOeffnenName(this, texts::HoleText(9), QString(),
                                       ui::DateiFilter(texts::HoleText(typ == 2 ? 408 : 405)));
    // A cancelled dialog is not an error and returns 0.
    if (datei.isEmpty()) {
        return 0;
    }
    return DateiOeffnen(datei);
}

int16_t frm_KVX::DateiOeffnen(const QString &datei) {
    if (!QFileInfo::exists(datei)) {
        ui::dialoge().Meldung(ui::Symbol::Warnung, texts::HoleText(310), texts::HoleText(719));
        // A missing path returns -1 without reading anything.
        return -1;
    }
    DateiLesen(datei);
    return 0;
}

int16_t frm_KVX::DateiSpeichernUnter(int typ) {
    const bool ohneGeraet = Dateifenster();
    // A file window suggests its own name; an instrument window suggests none.
    const QString vorschlag = ohneGeraet ? windowTitle() : QString();
    const QString filter = ui::DateiFilter(texts::HoleText(!ohneGeraet && typ == 2 ? 408 : 405));
    const QString datei = instrument::SpeichernUnterName(this, Kontext, filter, vorschlag);
    if (datei.isEmpty()) {
        // A cancelled dialog returns 2, which callers can tell apart from a save error.
        return 2;
    }
    const int16_t r = DateiSpeichern(datei);
    // A file window takes the new name as its title, so the next Save writes there.
    if (r == 0 && ohneGeraet) {
        setWindowTitle(datei);
        Daten.Titel = datei;
    }
    return r;
}

void frm_KVX::FuelleLetzteDateien() {
    ui::LetzteDateienZeigen(mnu_DLetzteDatei, settings::LetzteDateien());
}

int32_t frm_KVX::LeseLoggerzustand() {
    return instrument::LeseLoggerzustand(Daten);
}

QString frm_KVX::Messbereich(int k) const {
    return instrument::Messbereich(Daten, k);
}

void frm_KVX::LoggerClear() {
    instrument::LoggerClear(Daten);
}

void frm_KVX::LoggerDeactivate() {
    instrument::LoggerDeactivate(Daten);
}

QDateTime frm_KVX::LoggerdatenStart() const {
    // The first and last record times; an invalid QDateTime when nothing was recorded.
    return Datensaetze() > 0 ? Daten_T(1) : QDateTime();
}

QDateTime frm_KVX::LoggerdatenStopp() const {
    return Datensaetze() > 0 ? Daten_T(Datensaetze()) : QDateTime();
}

QString frm_KVX::DezimalFormat(int k) const {
    // Example: 2 display places give "0.00", and 0 places give "0".
    const int n = bus::Anzeigestellen(Kontext.Aufzeichnung.Kanal(k).Dezimalstellen);
    return n > 0 ? QStringLiteral("0.") + QString(n, QLatin1Char('0')) : QStringLiteral("0");
}

void frm_KVX::mnu_DDrucken_Click() {
    if (Datensaetze() > 0) {
        Rahmen()->DruckdialogZeigen(this);
    }
}

bool frm_KVX::LeseEchtzeit() {
    // Polling stops at the first page whose query fails; later pages are not asked in that round.
    for (tabs::Registerseite *s : Registerseiten) {
        if (!s->Abfrage()) {
            return false;
        }
    }
    return true;
}

void frm_KVX::CheckLoggerDaten() {
    instrument::CheckLoggerDaten(Daten);
}

void frm_KVX::Aktivieren() {
    ui::Rahmen *r = Rahmen();
    r->KVX_IsActiveForm = MyIndex;
    // A window without an instrument turns the frame's instrument buttons off; an instrument
    // window becomes the frame's active instrument.
    if (Basisadresse <= 0) {
        r->KVXButtonsAus();
    } else {
        r->KVX_Aktiv = MyIndex;
    }
    r->SetzeSchaltflaeche(3, Datensaetze() > 0);
    CheckMenues();
    bus::CheckSchnittstelle();
    // Pages hear of the activation after the menus and the interface state are updated.
    for (tabs::Registerseite *s : Registerseiten) {
        s->Aktiviert();
    }
}

void frm_KVX::FokusVerloren() {
    // Only the active form is cleared; KVX_Aktiv stays until closeEvent.
    Rahmen()->KVX_IsActiveForm = 0;
}

void frm_KVX::NachVorne() {
    if (QMdiSubWindow *unter = Unterfenster()) {
        Rahmen()->Arbeitsflaeche()->setActiveSubWindow(unter);
        // showNormal undoes a minimise or maximise before the window is raised.
        unter->showNormal();
        unter->raise();
    }
}

bool frm_KVX::Entladen() {
    // Closing through the sub-window runs closeEvent and the sub-window's delete-on-close; without
    // one, the widget closes alone.
    if (QMdiSubWindow *unter = Unterfenster()) {
        return unter->close();
    }
    return close();
}

void frm_KVX::closeEvent(QCloseEvent *ereignis) {
    // Once unloaded, further close events pass at once, so the question and the cleanup run only
    // once.
    if (m_entladen) {
        ereignis->accept();
        return;
    }
    // Answering no closes without saving.
    if (SlotGeaendert() && ui::dialoge().FrageJaNein(windowTitle(), Ungespeichert())) {
        // A file window saves under its name and closes when that worked; a
        // window with an instrument stays open so that its data can be saved.
        if (!Dateifenster() || DateiSpeichern(windowTitle()) != 0) {
            ereignis->ignore();
            return;
        }
    }
    ui::Rahmen *r = Rahmen();
    r->KVX_Aktiv = 0;
    r->KVX_IsActiveForm = 0;
    r->SetzeSchaltflaeche(3, false);
    for (tabs::Registerseite *s : Registerseiten) {
        s->Entladen();
    }
    const auto slot = static_cast<std::size_t>(MyIndex);
    if (slot > 0 && slot < bus::GeraeteTabelle.size()) {
        // The slot is marked free and dropped from the window list, so the destructor finds
        // nothing left to clear.
        bus::GeraeteTabelle[slot].Frei = true;
        bus::GeraeteFenster[slot] = nullptr;
    }
    r->SetzeSchaltflaeche(7, true);
    r->KVXButtonsAus();
    // Set after the cleanup, so a later close event for the same window skips it.
    m_entladen = true;
    bus::CheckSchnittstelle();
    ereignis->accept();
}

} // namespace window
