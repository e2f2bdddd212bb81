// Tab 0 of the instrument window: one row per channel with its live value,
// the instrument's clock below, and the record of the live values read,
// which the table report prints, the CSV export writes and the trend beside
// the panels draws.
#pragma once

#include "dienste/Geraetedienst.h"

#include "tabs/Registerseite.h"

#include <QDate>
#include <QFont>
#include <QHash>
#include <QVector>

#include <optional>

class QBoxLayout;
class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QTableWidget;

namespace tabs {

class TabMessungen : public Registerseite {
    Q_OBJECT
public:
    TabMessungen(instrument::Fensterkontext &kontext, QWidget *eltern = nullptr);

    int Textnummer() const override { return 933; }
    void SetzeTexte() override;
    void NachIdentifikation() override;
    void NachLaden(bool erkannt, bool angeboten) override;
    bool Abfrage() override;

    QFrame *pic_Messungen = nullptr;
    QLabel *lbl_Messungen = nullptr;
    QTableWidget *grd_Messungen = nullptr;
    QPushButton *btn_Aktualisieren = nullptr;
    QFrame *pic_Echtzeit = nullptr;
    QLabel *lbl_Echtzeit = nullptr;
    QLabel *lbl_KVXZeit = nullptr;
    QPushButton *btn_Gleichsetzen = nullptr;
    QFrame *pic_Aufzeichnung = nullptr;
    QLabel *lbl_Aufzeichnung = nullptr;
    QCheckBox *chk_Aufzeichnen = nullptr;
    QLabel *lbl_Datensaetze = nullptr;
    QPushButton *btn_AufzeichnungSpeichern = nullptr;
    QPushButton *btn_AufzeichnungLoeschen = nullptr;
    // The record's channels over time, beside the panels.
    class Verlaufsdiagramm *cht_Verlauf = nullptr;

    // Successful clock reads since the last logger-state refresh.
    int16_t Uhrzaehler = 0;

    dienste::Geraetedienst Dienst() const;
    bool MesswerteLesen();
    void MessgitterLayout();
    void BreitenAnpassen();
    bool LeseEchtzeit();
    // The instrument stopped answering: said once, and the window becomes a
    // passive display that keeps its record.
    void VerbindungVerloren();
    void btn_Gleichsetzen_Click();
    // The poll's read of the live values while continuous recording is on:
    // only the values, since measurand and unit were read on demand.
    bool MesswerteAbfragen();
    void AufzeichnungAnzeigen();
    void btn_AufzeichnungSpeichern_Click();
    void btn_AufzeichnungLoeschen_Click();

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    int TextBreite(const QString &text) const;
    int WertBreite(const QString &text);
    void SpalteAnpassen(int spalte, const QString &text, int zugabe, int schwelle);
    // Shows channel k's reading, or keeps it for when it is seen again.
    void SetzeWert(int k, int16_t r, double wert, int32_t daten);
    void ZeigeWert(int k);
    // Channel k's text for a reading of the poll.
    void SetzeUhrtext(const QString &text);
    void ZeigeUhrzeit(double oleDatum);
    // Brings the controls up to what the poll read while the page was out
    // of sight.
    void Nachholen();
    void Aufzeichnen(const QVector<double> &werte, const QVector<int32_t> &stellen);
    instrument::Geraetedaten &d;
    QBoxLayout *m_aufzeichnungKnoepfe = nullptr;
    // The widths of the value texts by their pattern (every digit a 0), in
    // the font they were measured with.
    QHash<QString, int> m_wertbreiten;
    QFont m_wertschrift;
    // While the poll finds the controls it writes to out of sight (under
    // other windows, their window minimised, another tab shown), what it
    // read for them waits here until one of them is painted again.
    struct Sicht {
        bool werte = true;
        bool uhr = true;
        bool aufzeichnung = true;
    };
    Sicht m_sicht;
    // What the last look found; looked at again while anything showed, or
    // after a control painted.
    Sicht m_gesehen;
    bool m_sichtPruefen = true;
    bool m_nachholen = false;
    std::optional<double> m_uhrAusstehend;
    bool m_aufzeichnungAusstehend = false;
    // The last reading of each channel and its text, once shown: a reading
    // mostly repeats the one before, and formatting it anew costs more than
    // reading. `ausstehend`: read while out of sight, not shown yet.
    struct Ablesung {
        int16_t code = 0;
        double wert = 0;
        int32_t stellen = 0;
        QString einheit;
        QString text;
        bool ausstehend = false;
    };
    QVector<Ablesung> m_ablesungen;
    // The instrument's date as shown, for the date it was made from.
    QDate m_uhrDatum;
    QString m_uhrDatumText;
    // "since <first record's time>", for the record that began at m_seitMs.
    QString m_seit;
    qint64 m_seitMs = -1;
};

} // namespace tabs
