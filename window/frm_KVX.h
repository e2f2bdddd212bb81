// One instrument's window: identification, tabs, menus, and its slot in the
// instrument table.
#pragma once

#include "bus/GeraeteTabelle.h"
#include "instrument/Fensterkontext.h"
#include "instrument/Tabregeln.h"
#include "tabs/Registerseite.h"
#include "ui/Dateimenue.h"

#include <QDateTime>
#include <QWidget>

#include <set>
#include <vector>

class QAction;
class QLabel;
class QMdiSubWindow;
class QMenu;
class QTabWidget;

namespace window {

class frm_KVX : public QWidget, public bus::Instrumentfenster {
    Q_OBJECT
public:
    explicit frm_KVX(QWidget *eltern = nullptr);
    ~frm_KVX() override;

    // Identification, channels, logger state and busy flags; shared with the tabs.
    instrument::Fensterkontext Kontext;
    instrument::Geraetedaten &Daten = Kontext.Daten;
    int16_t &MyIndex = Daten.MyIndex;
    int16_t &Basisadresse = Daten.Basisadresse;
    QString &Filename = Daten.Filename;

    bool &KVX64_ReadR_Active = Kontext.KVX64_ReadR_Active;
    bool &KVX64_ReadUser = Kontext.KVX64_ReadUser;
    bool &KVX64_LinDarstellen = Kontext.KVX64_LinDarstellen;
    bool &KVX52_ReadMat_Active = Kontext.KVX52_ReadMat_Active;
    bool &KVX52_ReadMaterialwahl = Kontext.KVX52_ReadMaterialwahl;
    bool &KVX52_UKdarstellen = Kontext.KVX52_UKdarstellen;
    bool &KVX529_ReadR_Active = Kontext.KVX529_ReadR_Active;
    int16_t &Kennlinienpunkte = Kontext.Kennlinienpunkte;

    QLabel *lbl_Typ = nullptr;
    // The window's status line: what the last write did, without a box.
    QLabel *lbl_Status = nullptr;
    QTabWidget *Register = nullptr;
    // The tabs in tab-index order (instrument::Tab).
    std::vector<tabs::Registerseite *> Registerseiten;
    // The tab of the given class, or null.
    template <class T> T *Seite() const {
        for (tabs::Registerseite *s : Registerseiten) {
            if (auto *t = qobject_cast<T *>(s)) {
                return t;
            }
        }
        return nullptr;
    }

    QMenu *mnu_Datei = nullptr;
    QAction *mnu_DOeffnen = nullptr;
    QAction *mnu_DSpeichern = nullptr;
    QAction *mnu_DSpeichernUnter = nullptr;
    QAction *mnu_DSchliessen = nullptr;
    QAction *mnu_DDruckereinrichtung = nullptr;
    QAction *mnu_DDrucken = nullptr;
    ui::LetzteDateiEintraege mnu_DLetzteDatei{};
    QAction *mnu_DEnde = nullptr;
    QMenu *mnu_Messgeraet = nullptr;
    QAction *mnu_MOeffnen = nullptr;
    QAction *mnu_MAenderungen = nullptr;
    QAction *mnu_DAenderungen = nullptr;
    QMenu *mnu_Konfiguration = nullptr;
    QAction *mnu_KSchnittstelle = nullptr;
    QAction *mnu_KSprache = nullptr;
    QAction *mnu_KBusmitschnitt = nullptr;
    QAction *mnu_KPruefstand = nullptr;
    QMenu *mnu_Ansicht = nullptr;
    QAction *mnu_AAnordnenV = nullptr;
    QAction *mnu_AAnordnenH = nullptr;
    QAction *mnu_AAnordnenC = nullptr;
    QAction *mnu_AAnordnenI = nullptr;
    QAction *mnu_Info = nullptr;

    // Files (the writer by the tab shown, the reader by the instrument
    // family) and the file commands.
    int16_t DateiSpeichern(const QString &datei);
    bool DateiLesen(const QString &datei);
    int16_t DateiOeffnenProc(int typ);
    int16_t DateiOeffnen(const QString &datei);
    int16_t DateiSpeichernUnter(int typ);

    void Laden();
    bool Identifizieren();
    void SetzeFensterTexte();
    void CheckMenues();
    void Register_Click(int tab);
    // A write from outside the window (a restore): every tab forgets what it
    // kept of the instrument, and the tab shown reads again.
    void VonAussenGeschrieben();
    void FuelleLetzteDateien() override;
    bool TabSichtbar(int tab) const;
    // After identification: replaces the pages the instrument does not offer
    // by empty ones.
    void NichtAngeboteneAbbauen();

    // The record of live values, as the table report reads it; records and
    // channels numbered from 1.
    QDateTime LoggerdatenStart() const;
    QDateTime LoggerdatenStopp() const;
    int32_t Datensaetze() const { return Kontext.Aufzeichnung.Datensaetze(); }
    QDateTime Daten_T(int32_t i) const { return Kontext.Aufzeichnung.Zeit(i); }
    int DatenKanalzahl() const { return Kontext.Aufzeichnung.Kanalzahl(); }
    QString DatenMessart(int k) const { return Kontext.Aufzeichnung.Kanal(k).Messart; }
    QString DatenEinheit(int k) const { return Kontext.Aufzeichnung.Kanal(k).Einheit; }
    double Daten_Y(int32_t i, int k) const { return Kontext.Aufzeichnung.Wert(i, k); }
    // The number pattern of channel k, such as "0.00".
    QString DezimalFormat(int k) const;
    QString &DatenKommentar = Kontext.Aufzeichnung.Kommentar;
    void mnu_DDrucken_Click();

    int32_t LeseLoggerzustand();
    QString Messbereich(int k) const;
    bool IsLogger() const { return Daten.IsLogger; }
    bool LoggerDeaktiviert() const { return Daten.LoggerDeaktiviert(); }
    bool LoggerZyklisch() const { return Daten.LoggerZyklisch; }
    int32_t LoggerZykluszeit() const { return Daten.LoggerZykluszeit; }
    void LoggerClear();
    void LoggerDeactivate();

    // bus::Instrumentfenster
    QWidget *Widget() override { return this; }
    bool LeseEchtzeit() override;
    void CheckLoggerDaten() override;
    bool Beschaeftigt() const override { return KVX64_ReadR_Active || KVX52_ReadMat_Active; }
    bool Entladen() override;
    QList<QAction *> Menueleiste() override;
    void SetzeSchnittstellenmenue(bool aktiv) override;
    void Oeffnen(int slot, const QString &titel, const QString &dateiname) override;
    void NachVorne() override;
    void Aktivieren() override;
    void FokusVerloren() override;

protected:
    void closeEvent(QCloseEvent *ereignis) override;

private:
    void BaueMenues();
    void ZeigeTab(int tab, bool sichtbar);
    // The tab whose reader takes a file: moisture, thermometer or pressure.
    tabs::Registerseite *Dateiseite() const;
    void Dateimenue();
    // A window opened on a file: the tab of the file's kind shows it.
    void DateifensterLaden();
    void RegisterGewechselt(int tab);
    void FensterbreiteAnpassen();
    void FensterlisteFuellen();
    void LadeFehler(const QString &text);
    bool SlotGeaendert() const;
    // A window of a file: no instrument, and not one whose instrument was lost
    // (its title is no file name to save under).
    bool Dateifenster() const { return Basisadresse == 0 && !Daten.Verbindungsverlust; }
    QString Ungespeichert() const;
    QMdiSubWindow *Unterfenster() const;
    bool m_entladen = false;
    // The tabs (by their caption's text number) whose data is changed and
    // not yet saved; the slot's mark is set while any is.
    std::set<int> m_ungespeichert;
    int m_letzterTab = 0;
};

// The factory the search installs: a new, empty instrument window.
bus::Instrumentfenster *NeuesFenster();

} // namespace window
