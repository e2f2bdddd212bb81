/*
 * Main frame of the program: a QMdiArea holding instrument and file windows, with the frame's
 * menus, a toolbar, status panels and an 800 ms polling timer. Starten, called after construction,
 * picks the language, asks for a port when none is stored, restores the placement, shows the frame
 * and starts the timer. Zeitgeber_Timer then polls the window of each occupied bus slot, but stays
 * out while a search, a load, a modal dialog or painting runs. Fensterwechsel swaps the menu bar
 * to the active instrument window's menus, and closeEvent unloads every window before the port
 * closes. Much state is shared through bus:: globals such as GeraeteTabelle, GeraeteFenster,
 * SuchdialogOffen and FensterLaedt.
 */
#include "app/MDI.h"

#include "app/frm_Pruefstand.h"
#include "app/frm_SoftInfo.h"
#include "bus/BusBibliothek.h"
#include "bus/GeraeteTabelle.h"
#include "bus/Schnittstelle.h"
#include "bus/StandInBus.h"
#include "bus/Zustand.h"
#include "bus/frm_Busmitschnitt.h"
#include "bus/frm_ConfigCom.h"
#include "bus/frm_KVXOeffnen.h"
#include "dienste/Schreibjournal.h"
#include "journal/Journal.h"
#include "print/frm_Print.h"
#include "settings/Einstellungen.h"
#include "settings/Regional.h"
#include "settings/Stuetzpunkte.h"
#include "texts/Texte.h"
#include "texts/frm_ConfigSprache.h"
#include "ui/Dateien.h"
#include "ui/Dateimenue.h"
#include "ui/Dialoge.h"
#include "ui/Edition.h"
#include "ui/Symbole.h"
#include "ui/Twips.h"
#include "ui/Uhr.h"
#include "window/frm_Aenderungen.h"
#include "window/frm_KVX.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QTranslator>

#include <exception>

namespace app {

namespace {
// Version of the bus library below which the program warns at start-up.
constexpr int kMindestversion = 537;
// The frame's size on a first start, in twips: the widest instrument window
// (the factory edition's curve tab, about 13 400 twips, and 8 055 high with
// the Callendar-Van Dusen coefficients) with room to cascade.
constexpr int kErststartBreite = 16500;
constexpr int kErststartHoehe = 11250;

// Ctrl+F4 is appended only if the platform's Close bindings lack it, so it never appears twice;
// the first entry is the one SchliesstastenDemRahmen shows as text.
QList<QKeySequence> Schliesstasten() {
    QList<QKeySequence> tasten = QKeySequence::keyBindings(QKeySequence::Close);
    if (!tasten.contains(QKeySequence(Qt::CTRL | Qt::Key_F4))) {
        tasten.append(QKeySequence(Qt::CTRL | Qt::Key_F4));
    }
    return tasten;
}

// A window's own Close entry takes the keys only while the focus is inside
// it, and beside the frame's it would make them ambiguous, so that neither
// closes: the frame's serve, and the entry shows them as text.
void SchliesstastenDemRahmen(QMdiSubWindow *unter) {
    // No subwindow or no system menu leaves nothing to do.
    QMenu *menue = unter ? unter->systemMenu() : nullptr;
    if (!menue) {
        return;
    }
    for (QAction *a : menue->actions()) {
        // Matches only an entry whose shortcuts equal the platform's Close bindings exactly; the
        // text gets the key after a tab, and the shortcuts are removed.
        if (!a->shortcuts().isEmpty() &&
            a->shortcuts() == QKeySequence::keyBindings(QKeySequence::Close)) {
            a->setText(a->text() + QLatin1Char('\t') +
                       Schliesstasten().constFirst().toString(QKeySequence::NativeText));
            a->setShortcuts({});
        }
    }
}

// dynamic_cast, so a subwindow holding any other widget gives null, which callers treat as no
// instrument window being active.
bus::Instrumentfenster *AlsInstrumentfenster(QMdiSubWindow *unter) {
    return unter ? dynamic_cast<bus::Instrumentfenster *>(unter->widget()) : nullptr;
}

// The description word of each toolbar button; the dispatch goes by it.
const std::array<const char *, 10> kBeschreibung = {"",       "open", "save",      "print", "",
                                                    "search", "",     "interface", "",      "info"};
} // namespace

// Order matters: mdi_Flaeche must exist before BaueMenues, whose close action connects to it, and
// BaueStatusleiste calls JournalZustand and AktualisiereUhrzeit, which need the panels it creates.
// The polling timer is created here but only Starten starts it.
MDI::MDI() {
    setObjectName(QStringLiteral("MDI"));
    setWindowIcon(ui::Symbol(ui::Bild::Programm));
    mdi_Flaeche = new QMdiArea(this);
    mdi_Flaeche->setObjectName(QStringLiteral("mdi_Flaeche"));
    mdi_Flaeche->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_Flaeche->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdi_Flaeche);
    Fortschritt = new frm_WaitProgress(this);
    BaueMenues();
    BaueWerkzeugleiste();
    BaueStatusleiste();
    tmr_Abfrage = new QTimer(this);
    tmr_Abfrage->setObjectName(QStringLiteral("tmr_Abfrage"));
    tmr_Abfrage->setInterval(800);
    connect(tmr_Abfrage, &QTimer::timeout, this, &MDI::Zeitgeber_Timer);
    connect(mdi_Flaeche, &QMdiArea::subWindowActivated, this, &MDI::Fensterwechsel);
    // Stored as a callable member; mnu_DEnde_Click calls it to end the event loop with code 0.
    ProgrammBeenden = [] { QCoreApplication::exit(0); };
    // Registers this frame as ui::rahmen(); the destructor clears that only while it still points
    // here.
    ui::SetzeRahmen(this);
}

MDI::~MDI() {
    if (ui::rahmen() == this) {
        ui::SetzeRahmen(nullptr);
    }
}

void MDI::BaueMenues() {
    // With a menu, the action is added to it; with null, a QAction owned by the frame is made for
    // use elsewhere, such as the menu bar or a frame shortcut. Texts are filled in later by
    // SetzeTexte.
    auto aktion = [this](QMenu *menue, const char *name) {
        auto *a = menue ? menue->addAction(QString()) : new QAction(this);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    mnu_Datei = new QMenu(this);
    mnu_Datei->setObjectName(QStringLiteral("mnu_Datei"));
    mnu_DOeffnen = aktion(mnu_Datei, "mnu_DOeffnen");
    connect(mnu_DOeffnen, &QAction::triggered, this, [this] {
        const QString datei = ui::dialoge().DateiOeffnenName(
            this, texts::HoleText(9), QString(),
            ui::DateiFilter(texts::HoleText(405)) + QStringLiteral(";;") +
                ui::DateiFilter(texts::HoleText(408)));
        // A cancelled dialog returns an empty name, and nothing opens.
        if (!datei.isEmpty()) {
            DateifensterOeffnen(datei);
        }
    });
    mnu_DDruckereinrichtung = aktion(mnu_Datei, "mnu_DDruckereinrichtung");
    // Hidden, but still connected, so showing it again needs no further wiring.
    mnu_DDruckereinrichtung->setVisible(false);
    connect(mnu_DDruckereinrichtung, &QAction::triggered, this, &MDI::DruckerSetup);
    mnu_DAenderungen = aktion(mnu_Datei, "mnu_DAenderungen");
    connect(mnu_DAenderungen, &QAction::triggered, this, [this] { ZeigeAenderungen(0); });
    // Each recent-file action opens the path in its text at the moment it is triggered, so
    // FuelleLetzteDateien can change the list without reconnecting.
    mnu_DLetzteDatei = ui::LetzteDateienAnlegen(mnu_Datei);
    for (QAction *a : mnu_DLetzteDatei) {
        connect(a, &QAction::triggered, this, [this, a] { DateifensterOeffnen(a->text()); });
    }
    mnu_Datei->addSeparator();
    mnu_DEnde = aktion(mnu_Datei, "mnu_DEnde");
    connect(mnu_DEnde, &QAction::triggered, this, &MDI::mnu_DEnde_Click);

    mnu_Messgeraet = new QMenu(this);
    mnu_Messgeraet->setObjectName(QStringLiteral("mnu_Messgeraet"));
    mnu_MOeffnen = aktion(mnu_Messgeraet, "mnu_MOeffnen");
    connect(mnu_MOeffnen, &QAction::triggered, this, &MDI::ZeigeSuchdialog);

    mnu_Konfiguration = new QMenu(this);
    mnu_Konfiguration->setObjectName(QStringLiteral("mnu_Konfiguration"));
    mnu_KSchnittstelle = aktion(mnu_Konfiguration, "mnu_KSchnittstelle");
    connect(mnu_KSchnittstelle, &QAction::triggered, this, &MDI::ZeigeSchnittstellendialog);
    mnu_KSprache = aktion(mnu_Konfiguration, "mnu_KSprache");
    connect(mnu_KSprache, &QAction::triggered, this, &MDI::ZeigeSprachdialog);
    mnu_Konfiguration->addSeparator();
    mnu_KBusmitschnitt = aktion(mnu_Konfiguration, "mnu_KBusmitschnitt");
    connect(mnu_KBusmitschnitt, &QAction::triggered, this, &MDI::ZeigeBusmitschnitt);
    mnu_KPruefstand = aktion(mnu_Konfiguration, "mnu_KPruefstand");
    connect(mnu_KPruefstand, &QAction::triggered, this, &MDI::ZeigePruefstand);
    mnu_KJournalpflicht = aktion(mnu_Konfiguration, "mnu_KJournalpflicht");
    mnu_KJournalpflicht->setCheckable(true);
    // Checked before the toggled connection exists, so the initial state writes nothing; each
    // later toggle updates both the stored setting and the journal service.
    mnu_KJournalpflicht->setChecked(settings::LeseJournalPflicht());
    connect(mnu_KJournalpflicht, &QAction::toggled, this, [](bool pflicht) {
        settings::SchreibeJournalPflicht(pflicht);
        dienste::SetzeJournalPflicht(pflicht);
    });

    // Info is a plain action placed directly on the menu bar, without a menu of its own.
    mnu_Info = aktion(nullptr, "mnu_Info");
    connect(mnu_Info, &QAction::triggered, this, &MDI::ZeigeInfo);

    // The platform's keys for closing a document close the active window,
    // which asks about unsaved changes as its close box does, wherever the
    // focus is in the frame; Ctrl+F4 on every platform.
    auto *schliessen = aktion(nullptr, "mnu_FensterSchliessen");
    schliessen->setShortcuts(Schliesstasten());
    addAction(schliessen);
    connect(schliessen, &QAction::triggered, mdi_Flaeche, &QMdiArea::closeActiveSubWindow);

    // Kept so that Fensterwechsel can restore the frame's own menu bar when no instrument window
    // is active.
    m_eigeneMenueleiste = {mnu_Datei->menuAction(), mnu_Messgeraet->menuAction(),
                           mnu_Konfiguration->menuAction(), mnu_Info};
    menuBar()->addActions(m_eigeneMenueleiste);
}

void MDI::BaueWerkzeugleiste() {
    tbr_Werkzeuge = addToolBar(QString());
    tbr_Werkzeuge->setObjectName(QStringLiteral("tbr_Werkzeuge"));
    tbr_Werkzeuge->setMovable(false);
    tbr_Werkzeuge->setIconSize(QSize(24, 24));
    const std::array<ui::Bild, 10> bilder = {
        ui::Bild::Programm, ui::Bild::Oeffnen, ui::Bild::Speichern, ui::Bild::Drucken,
        ui::Bild::Programm, ui::Bild::Suchen,  ui::Bild::Programm,  ui::Bild::Schnittstelle,
        ui::Bild::Programm, ui::Bild::Info};
    // Buttons 1 to 9; index 0 of tbr_Button and of both arrays is unused, which keeps the indices
    // used by SetzeTexte and SetzeSchaltflaeche. Positions 4, 6 and 8 are separators, so their
    // kBeschreibung entries stay empty.
    for (int i = 1; i <= 9; ++i) {
        QAction *a = nullptr;
        if (i == 4 || i == 6 || i == 8) {
            a = tbr_Werkzeuge->addSeparator();
        } else {
            const QString beschreibung = QString::fromLatin1(kBeschreibung[i]);
            a = tbr_Werkzeuge->addAction(ui::Symbol(bilder[i]), QString());
            a->setData(beschreibung);
            // The description is captured by value, so each button passes its own word to
            // Toolbar_ButtonClick.
            connect(a, &QAction::triggered, this,
                    [this, beschreibung] { Toolbar_ButtonClick(beschreibung); });
        }
        a->setObjectName(QStringLiteral("tbr_Button(%1)").arg(i));
        tbr_Button[i] = a;
    }
    // Save and print start disabled; in this file only SetzeSchaltflaeche can enable them again.
    tbr_Button[2]->setEnabled(false);
    tbr_Button[3]->setEnabled(false);
}

void MDI::BaueStatusleiste() {
    pnl_Zeit = new QLabel(this);
    pnl_Zeit->setObjectName(QStringLiteral("pnl_Zeit"));
    pnl_Datum = new QLabel(this);
    pnl_Datum->setObjectName(QStringLiteral("pnl_Datum"));
    pnl_Com = new QLabel(this);
    pnl_Com->setObjectName(QStringLiteral("pnl_Com"));
    for (QLabel *l : {pnl_Zeit, pnl_Datum, pnl_Com}) {
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        l->setMinimumWidth(ui::Twips(1200));
        l->setAlignment(Qt::AlignCenter);
        statusBar()->addWidget(l);
    }
    // Unlike the other three panels it has no minimum width; JournalZustand decides whether it
    // shows.
    pnl_Journal = new QLabel(this);
    pnl_Journal->setObjectName(QStringLiteral("pnl_Journal"));
    pnl_Journal->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pnl_Journal->setAlignment(Qt::AlignCenter);
    statusBar()->addWidget(pnl_Journal);
    JournalZustand();
    // The panels show minutes, whatever the locale's short format: one
    // wake-up a minute, at its start, instead of one a second. Precise, or
    // the minute would change up to two seconds late.
    m_uhrzeit = new QTimer(this);
    m_uhrzeit->setObjectName(QStringLiteral("tmr_Uhrzeit"));
    m_uhrzeit->setTimerType(Qt::PreciseTimer);
    m_uhrzeit->setSingleShot(true);
    connect(m_uhrzeit, &QTimer::timeout, this, &MDI::AktualisiereUhrzeit);
    AktualisiereUhrzeit();
}

// Only panels whose text changed are written.
void MDI::AktualisiereUhrzeit() {
    const QDateTime jetzt = ui::uhr().Jetzt();
    const QString zeit = settings::MinutenZeitRegional(jetzt.time());
    const QString datum = QLocale().toString(jetzt.date(), QLocale::ShortFormat);
    if (pnl_Zeit->text() != zeit) {
        pnl_Zeit->setText(zeit);
    }
    if (pnl_Datum->text() != datum) {
        pnl_Datum->setText(datum);
    }
    // At 12:34:45.300 this gives 60000 − 45300 = 14700 ms, and with the 20 ms margin the timer
    // fires just after the minute turns. qBound keeps the interval between 50 and 60000: at
    // :59.990 it gives 10 + 20 = 30, raised to 50.
    const int bisMinute = 60000 - (jetzt.time().second() * 1000 + jetzt.time().msec());
    m_uhrzeit->start(qBound(50, bisMinute + 20, 60000));
}

void MDI::Starten() {
    // Search and load flags start cleared, or the polling timer would skip every tick.
    bus::SuchdialogOffen = false;
    bus::FensterLaedt = false;
    settings::FuelleStuetzpunkte(false);

    settings::LeseRegionaleEinstellungen();
    // A non-empty Sprachvorgabe overrides the stored language for this run only.
    const QString sprache = Sprachvorgabe.isEmpty() ? settings::LeseSprache() : Sprachvorgabe;
    // DEU gives 1000 and CZH gives 3000; anything else gives 2000, and the value NONE also opens
    // the language dialog with ErstStart set.
    if (sprache == QLatin1String("DEU")) {
        texts::SprachBasis = 1000;
    } else if (sprache == QLatin1String("CZH")) {
        texts::SprachBasis = 3000;
    } else {
        texts::SprachBasis = 2000;
        if (sprache == QLatin1String("NONE")) {
            settings::ErstStart = true;
            texts::frm_ConfigSprache dialog;
            ui::dialoge().Modal(&dialog);
        }
    }
    // Cleared whichever branch ran.
    settings::ErstStart = false;
    // The interface dialog's texts need the language's code offset as well.
    texts::SprachOffset = texts::SprachOffsetFuer(texts::SprachBasis);
    bus::BaueFehlerpraefix();
    const int port = settings::LesePort();
    // A stored port of 0 counts as none, and the interface dialog opens as on a first start.
    if (port != 0) {
        bus::ComPort = static_cast<int16_t>(port);
    } else {
        settings::ErstStart = true;
        bus::frm_ConfigCom dialog;
        ui::dialoge().Modal(&dialog);
        // Cancelled at start-up: the dialogs opened later must not take it for a first start.
        settings::ErstStart = false;
    }

    // Placement is read before show, so the frame appears in its place.
    LiesPlatzierung();
    // Derived again from SprachBasis right before the Qt translation and the texts are loaded.
    texts::SprachOffset = texts::SprachOffsetFuer(texts::SprachBasis);
    QtUebersetzungLaden();

    // Only a warning; the start goes on with the older library.
    if (bus::Bus().GetVersionNumber() < kMindestversion) {
        ui::dialoge().Meldung(ui::Symbol::Information, ui::Produktname(), texts::HoleText(701));
    }
    setWindowTitle(ui::IstWerksausgabe() ? ui::Exename() : ui::Produktname());
    if (!ui::IstStandardausgabe()) {
        // Every edition except the standard one gets a different search icon.
        tbr_Button[5]->setIcon(ui::Symbol(ui::Bild::SuchenMarke));
    }
    bus::PortBelegt = false;
    bus::BaueFehlerpraefix();
    SetzeTexte();

    // 2 means maximised, as LiesPlatzierung stored it; 0, and a minimised state already turned
    // into 0, show normally.
    const int zustand = property("kvx_startzustand").toInt();
    if (zustand == 2) {
        showMaximized();
    } else {
        show();
    }
    // File dialogs start where that kind of file was last kept, across runs;
    // the working folder stays the one the program was started in, so that
    // paths given on the command line keep their meaning.
    ui::SetzeOrdnerablage({settings::LeseDateiordner, settings::SchreibeDateiordner});
    // Search results are cleared each time the bus table is set up.
    bus::TabelleAnlegen();
    bus::Fundanzahl = 0;
    bus::Fundliste.clear();
    FuelleLetzteDateien();
    // Started last, after the bus table exists, so the first tick finds it.
    tmr_Abfrage->start();
}

// Uses the same mapping as Starten: 1000 gives de, 3000 gives cs, anything else en. The translator
// is created once and removed before each load, so a second call replaces it rather than stacking
// another. If loading fails it stays uninstalled and Qt uses its own English.
void MDI::QtUebersetzungLaden() {
    // Qt's own words (Yes, No, the file dialogs) in the program's language.
    const char *kuerzel = texts::SprachBasis == 1000   ? "de"
                          : texts::SprachBasis == 3000 ? "cs"
                                                       : "en";
    if (!m_qtUebersetzung) {
        m_qtUebersetzung = new QTranslator(this);
    }
    QCoreApplication::removeTranslator(m_qtUebersetzung);
    if (m_qtUebersetzung->load(QStringLiteral("qtbase_") + QLatin1String(kuerzel),
                               QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(m_qtUebersetzung);
    }
}

void MDI::LiesPlatzierung() {
    const settings::Platzierung p = settings::LesePlatzierung();
    // A minimised start is never restored; the window keeps its designed, normal state.
    const int zustand = p.zustand == 1 ? 0 : p.zustand;
    setProperty("kvx_startzustand", zustand);
    if (p.gespeichert) {
        // Stored values are in twips and converted back with ui::Twips.
        resize(ui::Twips(p.breite), ui::Twips(p.hoehe));
        move(ui::Twips(p.links), ui::Twips(p.oben));
        return;
    }
    // The first start has no placement of its own: the frame opens (and, when
    // maximised, comes back) large enough for the widest instrument window
    // and a few steps of their cascade, centred on the screen.
    const QRect schirm = screen()->availableGeometry();
    // The first-start size is capped at the available screen area, so it never opens larger than
    // the screen.
    resize(QSize(ui::Twips(kErststartBreite), ui::Twips(kErststartHoehe)).boundedTo(schirm.size()));
    // rect() already has the new size, so the frame's centre lands on the screen's centre.
    move(schirm.center() - rect().center());
}

void MDI::SpeicherePlatzierung() {
    settings::Platzierung p;
    // Geometry is only taken in the normal state; when minimised or maximised, only the state is
    // stored and the other fields keep their defaults.
    p.zustand = isMinimized() ? 1 : (isMaximized() ? 2 : 0);
    if (p.zustand == 0) {
        p.breite = ui::InTwips(width());
        p.hoehe = ui::InTwips(height());
        p.oben = ui::InTwips(y());
        p.links = ui::InTwips(x());
    }
    settings::SchreibePlatzierung(p);
}

// Sets every visible text from its text id, so it can run again after the language changes.
void MDI::SetzeTexte() {
    using texts::HoleText;
    mnu_Datei->setTitle(HoleText(100));
    mnu_DOeffnen->setText(HoleText(102));
    mnu_DDruckereinrichtung->setText(HoleText(108));
    mnu_DEnde->setText(HoleText(106));
    mnu_Messgeraet->setTitle(HoleText(160));
    mnu_MOeffnen->setText(HoleText(102));
    mnu_DAenderungen->setText(HoleText(836));
    mnu_Konfiguration->setTitle(HoleText(150));
    mnu_KSchnittstelle->setText(HoleText(151));
    mnu_KSprache->setText(HoleText(152));
    mnu_KBusmitschnitt->setText(HoleText(520));
    mnu_KPruefstand->setText(HoleText(521));
    mnu_KPruefstand->setVisible(PruefstandVerfuegbar());
    mnu_Info->setText(HoleText(199));
    // Indexed like tbr_Button; 0 marks the unused slot 0 and the separators, which keep no text.
    const std::array<int, 10> tipps = {0, 310, 311, 316, 0, 312, 0, 314, 0, 315};
    for (int i = 1; i <= 9; ++i) {
        if (tipps[i] != 0) {
            tbr_Button[i]->setToolTip(HoleText(tipps[i]));
            tbr_Button[i]->setText(HoleText(tipps[i]));
        }
    }
    pnl_Zeit->setToolTip(HoleText(300));
    pnl_Datum->setToolTip(HoleText(301));
    pnl_Com->setToolTip(HoleText(302));
    pnl_Com->setText(HoleText(401) + QString::number(bus::ComPort));
    pnl_Journal->setText(HoleText(838));
    mnu_KJournalpflicht->setText(HoleText(839));
    // Save and print are disabled again, as in BaueWerkzeugleiste.
    tbr_Button[2]->setEnabled(false);
    tbr_Button[3]->setEnabled(false);
}

void MDI::JournalZustand() {
    const journal::Journal *j = journal::Aktuell();
    // The panel shows when there is no current journal or it is off; the tooltip carries the
    // journal's error only when a journal exists.
    const bool aus = !j || j->Aus();
    pnl_Journal->setVisible(aus);
    pnl_Journal->setToolTip(aus && j ? j->Fehler() : QString());
}

void MDI::Zeitgeber_Timer() {
    if (bus::SuchdialogOffen || bus::FensterLaedt) {
        return;
    }
    // A message box or dialog runs its own event loop, and a routine that
    // blocks lets the windows paint; a tick inside either would start bus
    // traffic, or unload a window, under a routine that waits for it.
    if (m_tickLaeuft || QApplication::activeModalWidget() || ui::ZeichnenLaeuft()) {
        return;
    }
    // The rollback restores false on every return and on an exception, so the reentry guard never
    // stays set.
    const QScopedValueRollback<bool> laeuft(m_tickLaeuft, true);
    // KVX_Aktiv 0 means no instrument window is open on the bus; KVXButtonsAus keeps it up to
    // date.
    if (KVX_Aktiv == 0) {
        return;
    }
    try {
        // Slot 0 is skipped. A slot is polled only when it has a bus address, is occupied, has a
        // window and that window is not busy.
        for (std::size_t i = 1; i < bus::GeraeteTabelle.size(); ++i) {
            const bus::Slot &s = bus::GeraeteTabelle[i];
            bus::Instrumentfenster *f = bus::GeraeteFenster[i];
            if (s.Basisadresse == 0 || s.Frei || !f || f->Beschaeftigt()) {
                continue;
            }
            f->CheckLoggerDaten();
            // A failed real-time read unloads the window.
            if (!f->LeseEchtzeit()) {
                f->Entladen();
            }
        }
    } catch (const std::exception &) {
        // A failing tick ends silently; the next one runs normally.
    }
}

void MDI::DruckerSetup() {
    const int fehler = ui::dialoge().DruckerEinrichten(this, windowTitle());
    // 0 is success and AbbruchFehler a cancel; any other code is shown with the error prefix.
    if (fehler != 0 && fehler != ui::AbbruchFehler) {
        ui::dialoge().Meldung(ui::Symbol::Warnung, texts::HoleText(316),
                              bus::Fehlerpraefix + QString::number(fehler) + QStringLiteral(": ") +
                                  texts::HoleText(709));
    }
}

// Each call opens a new window, deleted when closed.
void MDI::ZeigeAenderungen(int adresse, int kanaele) {
    // Beside the windows, not modal: the technician compares with them.
    auto *fenster = new window::frm_Aenderungen(adresse, this, kanaele);
    // A restore changed the instrument behind its windows' backs.
    fenster->Geschrieben = [this](int geschrieben) {
        for (QMdiSubWindow *unter : mdi_Flaeche->subWindowList()) {
            auto *w = qobject_cast<window::frm_KVX *>(unter->widget());
            if (w && w->Basisadresse > 0 && geschrieben >= w->Basisadresse &&
                geschrieben < w->Basisadresse + std::max<int>(w->Daten.Kanalanzahl, 1)) {
                w->VonAussenGeschrieben();
            }
        }
    };
    fenster->setAttribute(Qt::WA_DeleteOnClose);
    fenster->show();
    fenster->raise();
    fenster->activateWindow();
}

void MDI::ZeigeBusmitschnitt() {
    // One trace window, not modal, so that the technician works beside it.
    if (!m_mitschnitt) {
        // Created once and then reused, so a second request only brings it to the front.
        m_mitschnitt = new bus::frm_Busmitschnitt(this);
        m_mitschnitt->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_mitschnitt->show();
    m_mitschnitt->raise();
    m_mitschnitt->activateWindow();
}

bool MDI::PruefstandVerfuegbar() const {
    return bus::BusInstalliert() && dynamic_cast<bus::StandInBus *>(&bus::Bibliothek());
}

void MDI::ZeigePruefstand() {
    auto *standIn =
        bus::BusInstalliert() ? dynamic_cast<bus::StandInBus *>(&bus::Bibliothek()) : nullptr;
    if (!standIn) {
        return;
    }
    if (!m_pruefstand) {
        m_pruefstand = new frm_Pruefstand(standIn->GeteilterStand(), Pruefstanddatei, this);
        m_pruefstand->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_pruefstand->show();
    m_pruefstand->raise();
    m_pruefstand->activateWindow();
}

void MDI::DruckdialogZeigen(QWidget *instrumentfenster) {
    auto *fenster = qobject_cast<window::frm_KVX *>(instrumentfenster);
    // Printing needs an frm_KVX with at least one data record; otherwise nothing happens.
    if (!fenster || fenster->Datensaetze() == 0) {
        return;
    }
    print::frm_Print dialog(*fenster, 1, this);
    ui::dialoge().Modal(&dialog);
}

void MDI::Toolbar_ButtonClick(const QString &beschreibung) {
    auto *aktiv = AlsInstrumentfenster(mdi_Flaeche->activeSubWindow());
    // Save and print trigger the active instrument window's own menu actions, found by object name
    // in its menus; without an active instrument window they do nothing. Open, search, interface
    // and info are handled by the frame.
    auto befehl = [aktiv](const char *name) {
        if (!aktiv) {
            return;
        }
        for (QAction *eintrag : aktiv->Menueleiste()) {
            if (!eintrag->menu()) {
                continue;
            }
            for (QAction *a : eintrag->menu()->actions()) {
                if (a->objectName() == QLatin1String(name)) {
                    a->trigger();
                    return;
                }
            }
        }
    };
    if (beschreibung == QLatin1String("open")) {
        mnu_DOeffnen->trigger();
    } else if (beschreibung == QLatin1String("save")) {
        befehl("mnu_DSpeichern");
    } else if (beschreibung == QLatin1String("print")) {
        befehl("mnu_DDrucken");
    } else if (beschreibung == QLatin1String("search")) {
        ZeigeSuchdialog();
    } else if (beschreibung == QLatin1String("interface")) {
        ZeigeSchnittstellendialog();
    } else if (beschreibung == QLatin1String("info")) {
        ZeigeInfo();
    }
}

void MDI::mnu_DEnde_Click() {
    // Ending is silently refused while any slot is still in use.
    if (!bus::SlotInBenutzung()) {
        ProgrammBeenden();
    }
}

void MDI::DateifensterOeffnen(const QString &datei) {
    // A file already shown is brought to the front, not opened twice.
    for (std::size_t i = 1; i < bus::GeraeteFenster.size(); ++i) {
        bus::Instrumentfenster *f = bus::GeraeteFenster[i];
        if (f && !bus::GeraeteTabelle[i].Frei && bus::GeraeteTabelle[i].Basisadresse == 0 &&
            f->Widget()->windowTitle() == datei) {
            f->NachVorne();
            return;
        }
    }
    if (!QFileInfo::exists(datei)) {
        ui::dialoge().Meldung(ui::Symbol::Warnung, texts::HoleText(310), texts::HoleText(719));
        return;
    }
    // Address 0 marks a window opened from a file, not from the bus.
    bus::OeffneFenster(datei, 0);
}

void MDI::FuelleLetzteDateien() {
    // The frame's list is filled first, then each occupied slot's window gets the same list.
    ui::LetzteDateienZeigen(mnu_DLetzteDatei, settings::LetzteDateien());
    // Every instrument window's File menu shows the same list.
    for (std::size_t i = 1; i < bus::GeraeteFenster.size(); ++i) {
        if (bus::GeraeteFenster[i] && !bus::GeraeteTabelle[i].Frei) {
            bus::GeraeteFenster[i]->FuelleLetzteDateien();
        }
    }
}

void MDI::ZeigeSchnittstellendialog() {
    bus::frm_ConfigCom dialog(this);
    ui::dialoge().Modal(&dialog);
}

void MDI::ZeigeSprachdialog() {
    texts::frm_ConfigSprache dialog(this);
    ui::dialoge().Modal(&dialog);
}

void MDI::ZeigeInfo() {
    frm_SoftInfo dialog(this);
    ui::dialoge().Modal(&dialog);
}

void MDI::ZeigeSuchdialog() {
    Suche(false);
}

// Counts every occupied slot with a bus address after the search, including windows that were open
// before it.
int MDI::AlleGefundenenOeffnen() {
    Suche(true);
    int offen = 0;
    for (std::size_t i = 1; i < bus::GeraeteTabelle.size(); ++i) {
        offen += !bus::GeraeteTabelle[i].Frei && bus::GeraeteTabelle[i].Basisadresse != 0;
    }
    return offen;
}

void MDI::Suche(bool alleOeffnen) {
    // Made on first use and kept until Entladen allows deleting it.
    if (!Suchdialog) {
        Suchdialog = new bus::frm_KVXOeffnen(this);
    }
    // Shown before its first search, so that the search can be watched;
    // modal from the start.
    Suchdialog->setWindowModality(Qt::ApplicationModal);
    Suchdialog->show();
    // When Aktivieren succeeds, opening all found instruments presses OK directly; otherwise the
    // dialog runs modally for the user.
    if (Suchdialog->Aktivieren()) {
        if (alleOeffnen) {
            Suchdialog->btn_Ok_Click();
        } else {
            ui::dialoge().Modal(Suchdialog);
        }
    }
    if (Suchdialog->Entladen()) {
        delete Suchdialog;
        Suchdialog = nullptr;
    }
}

void MDI::NachVorneHolen() {
    if (isMinimized()) {
        showNormal();
    }
    raise();
    activateWindow();
}

// KVX_Aktiv ends as the highest index of an occupied bus slot, or 0 when there is none.
void MDI::KVXButtonsAus() {
    KVX_Aktiv = 0;
    for (std::size_t i = 0; i < bus::GeraeteTabelle.size(); ++i) {
        const bus::Slot &s = bus::GeraeteTabelle[i];
        if (!s.Frei && s.Basisadresse > 0) {
            KVX_Aktiv = static_cast<int16_t>(i);
        }
    }
    tbr_Button[2]->setEnabled(false);
    tbr_Button[3]->setEnabled(false);
}

void MDI::CheckMDIMenues() {}

void MDI::SetzeSchaltflaeche(int index, bool aktiv) {
    // Indices outside 1 to 9 are ignored, and SchaltflaecheAktiv reports them as false.
    if (index >= 1 && index <= 9) {
        tbr_Button[index]->setEnabled(aktiv);
    }
}

bool MDI::SchaltflaecheAktiv(int index) const {
    return index >= 1 && index <= 9 && tbr_Button[index]->isEnabled();
}

void MDI::SetzeStatusCom(const QString &text) {
    pnl_Com->setText(text);
}

void MDI::SchnittstelleFreigeben(bool frei) {
    // Button 7 is the interface button; the active instrument window's own interface menu follows
    // the same state.
    tbr_Button[7]->setEnabled(frei);
    mnu_KSchnittstelle->setEnabled(frei);
    if (auto *f = AlsInstrumentfenster(mdi_Flaeche->activeSubWindow())) {
        f->SetzeSchnittstellenmenue(frei);
    }
}

void MDI::Sanduhr(bool an) {
    if (an) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        // Turning it off removes every stacked override cursor, so several unbalanced "on" calls
        // are all undone by one "off".
        while (QApplication::overrideCursor()) {
            QApplication::restoreOverrideCursor();
        }
    }
}

void MDI::ZeigeFortschritt(const QString &titel, bool mitAbbrechen) {
    Fortschritt->Zeigen(titel, mitAbbrechen);
}

void MDI::SetzeFortschritt(int prozent) {
    Fortschritt->Setzen(prozent);
}

void MDI::SetzeFortschrittText(const QString &text) {
    Fortschritt->SetzeText(text);
}

bool MDI::FortschrittAbgebrochen() const {
    // Read from the progress window's own flag.
    return Fortschritt->CancelPressed;
}

void MDI::SchliesseFortschritt() {
    Fortschritt->Schliessen();
}

void MDI::Fensterwechsel() {
    // Runs on every activation, so each newly active subwindow loses its own close shortcuts to
    // the frame's.
    SchliesstastenDemRahmen(mdi_Flaeche->activeSubWindow());
    // An instrument window's own menus replace the frame's while it is active.
    QList<QAction *> eintraege = m_eigeneMenueleiste;
    auto *f = AlsInstrumentfenster(mdi_Flaeche->activeSubWindow());
    QWidget *neu = f ? f->Widget() : nullptr;
    // The previous window is told it lost focus only when a different window, or none, becomes
    // active.
    if (m_aktivesFenster && m_aktivesFenster != neu) {
        if (auto *alt = dynamic_cast<bus::Instrumentfenster *>(m_aktivesFenster.data())) {
            alt->FokusVerloren();
        }
    }
    const bool wechsel = neu != m_aktivesFenster;
    m_aktivesFenster = neu;
    if (f) {
        eintraege = f->Menueleiste();
        // During its load sequence the window runs its activation steps itself.
        if (wechsel && !bus::FensterLaedt) {
            f->Aktivieren();
        }
    }
    // The menu bar is rebuilt on every change, with the frame's entries when no instrument window
    // is active.
    menuBar()->clear();
    menuBar()->addActions(eintraege);
}

void MDI::closeEvent(QCloseEvent *ereignis) {
    // The windows are unloaded before the port closes, so that a window that
    // refuses keeps its port and goes on working.
    for (std::size_t i = 1; i < bus::GeraeteFenster.size(); ++i) {
        bus::Instrumentfenster *f = bus::GeraeteFenster[i];
        // The first window that refuses to unload cancels the close; the windows before it are
        // already unloaded.
        if (f && !bus::GeraeteTabelle[i].Frei && !f->Entladen()) {
            ereignis->ignore();
            return;
        }
    }
    bus::Bus().VXCloseCom();
    SpeicherePlatzierung();
    bus::Bus().VXCloseCom();
    Fortschritt->Schliessen();
    delete Suchdialog;
    Suchdialog = nullptr;
    // After all windows are unloaded, a slot still in use cancels the close; otherwise polling
    // stops and the close proceeds.
    if (bus::SlotInBenutzung()) {
        ereignis->ignore();
        return;
    }
    tmr_Abfrage->stop();
    ereignis->accept();
}

} // namespace app
