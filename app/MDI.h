// The main window: frame of all instrument windows, start-up and exit,
// toolbar, status bar and the poll timer.
#pragma once

#include "app/frm_WaitProgress.h"
#include "ui/Dateimenue.h"
#include "ui/Rahmen.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <functional>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QTimer;
class QToolBar;
class QTranslator;

namespace bus {
class frm_KVXOeffnen;
}

namespace app {

class MDI : public QMainWindow, public ui::Rahmen {
    Q_OBJECT
public:
    MDI();
    ~MDI() override;
    void ZeigeAenderungen(int adresse, int kanaele = 1) override;

    // The start-up sequence; shows the window at its end.
    void Starten();

    QMenu *mnu_Datei = nullptr;
    QAction *mnu_DOeffnen = nullptr;
    QAction *mnu_DDruckereinrichtung = nullptr;
    ui::LetzteDateiEintraege mnu_DLetzteDatei{};
    QAction *mnu_DEnde = nullptr;
    QMenu *mnu_Messgeraet = nullptr;
    QAction *mnu_MOeffnen = nullptr;
    QAction *mnu_DAenderungen = nullptr;
    QMenu *mnu_Konfiguration = nullptr;
    QAction *mnu_KSchnittstelle = nullptr;
    QAction *mnu_KSprache = nullptr;
    QAction *mnu_KBusmitschnitt = nullptr;
    QAction *mnu_KPruefstand = nullptr;
    // Checked: writes the journal cannot keep are refused.
    QAction *mnu_KJournalpflicht = nullptr;
    QAction *mnu_Info = nullptr;

    QToolBar *tbr_Werkzeuge = nullptr;
    // Toolbar buttons by index 1..9 (4, 6 and 8 are separators).
    std::array<QAction *, 10> tbr_Button{};
    QLabel *pnl_Zeit = nullptr;
    QLabel *pnl_Datum = nullptr;
    QLabel *pnl_Com = nullptr;
    // Shown only while writes are not journalled.
    QLabel *pnl_Journal = nullptr;
    QTimer *tmr_Abfrage = nullptr;
    QMdiArea *mdi_Flaeche = nullptr;
    frm_WaitProgress *Fortschritt = nullptr;

    void SetzeTexte();
    // The journal's state in the status bar.
    void JournalZustand();
    void Zeitgeber_Timer();
    void Toolbar_ButtonClick(const QString &beschreibung);
    void mnu_DEnde_Click();
    void FuelleLetzteDateien() override;
    // Opens a window that shows a file without an instrument.
    void DateifensterOeffnen(const QString &datei);
    void ZeigeSchnittstellendialog() override;
    void ZeigeSprachdialog() override;
    void ZeigeInfo() override;
    void ZeigeSuchdialog() override;
    // Searches the bus and opens every handheld found, as the search dialog's
    // OK does with every box checked, without waiting for it; returns the
    // number of instrument windows open afterwards.
    int AlleGefundenenOeffnen();
    void DruckerSetup() override;
    void ZeigeBusmitschnitt() override;
    void ZeigePruefstand() override;
    bool PruefstandVerfuegbar() const override;
    // The bench file the program simulates; empty for the built-in bench.
    QString Pruefstanddatei;
    void DruckdialogZeigen(QWidget *instrumentfenster) override;
    void HauptfensterSchliessen() override { close(); }
    void NachVorneHolen();
    // The language of this run instead of the stored one ("DEU", "ENG",
    // "CZH"); it is not stored, and a first start does not ask for one.
    QString Sprachvorgabe;
    // Ends the program at once; replaceable so that tests can see it happen.
    std::function<void()> ProgrammBeenden;
    // The search dialog while it is loaded (it may be hidden with its list).
    bus::frm_KVXOeffnen *Suchdialog = nullptr;

    // ui::Rahmen
    QWidget *Fenster() override { return this; }
    QMdiArea *Arbeitsflaeche() override { return mdi_Flaeche; }
    void KVXButtonsAus() override;
    void CheckMDIMenues() override;
    void SetzeSchaltflaeche(int index, bool aktiv) override;
    bool SchaltflaecheAktiv(int index) const override;
    void SetzeStatusCom(const QString &text) override;
    void SchnittstelleFreigeben(bool frei) override;
    void Sanduhr(bool an) override;
    void ZeigeFortschritt(const QString &titel, bool mitAbbrechen) override;
    void SetzeFortschritt(int prozent) override;
    void SetzeFortschrittText(const QString &text) override;
    bool FortschrittAbgebrochen() const override;
    void SchliesseFortschritt() override;

protected:
    void closeEvent(QCloseEvent *ereignis) override;

private:
    // Shows the search dialog; alleOeffnen presses its OK at once.
    void Suche(bool alleOeffnen);
    void BaueMenues();
    void BaueWerkzeugleiste();
    void BaueStatusleiste();
    void AktualisiereUhrzeit();
    QTimer *m_uhrzeit = nullptr;
    QPointer<QDialog> m_mitschnitt;
    QPointer<QDialog> m_pruefstand;
    void Fensterwechsel();
    void LiesPlatzierung();
    void QtUebersetzungLaden();
    void SpeicherePlatzierung();
    QList<QAction *> m_eigeneMenueleiste;
    QPointer<QWidget> m_aktivesFenster;
    QTranslator *m_qtUebersetzung = nullptr;
    bool m_tickLaeuft = false;
};

} // namespace app
