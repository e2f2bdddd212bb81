// Tab 4 of the instrument window: one row per channel with alarm functions.
// Every value the instrument reports is shown; what it also takes back is
// editable and written at once.
#pragma once

#include "dienste/Einstellungsdienst.h"

#include "tabs/Registerseite.h"

#include <QVector>

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;

namespace tabs {

// Named after its page rather than its tab: the tab enumerator TabAlarm
// already holds that name in this namespace.
class SeiteAlarm : public Registerseite {
    Q_OBJECT
public:
    explicit SeiteAlarm(instrument::Fensterkontext &kontext, QWidget *eltern = nullptr);

    int Textnummer() const override { return 935; }
    void SetzeTexte() override;
    void Eintritt() override { AlarmTabAufbauen(); }
    void Entladen() override { AlarmAnzahl = 0; }

    // Control arrays by row: element 0 unused, null for a row never built.
    // Object names are "name(row)".
    QVector<QLabel *> lbl_AlarmKanal;
    QVector<QCheckBox *> chk_AlarmAn;
    QVector<QLabel *> lbl_AlarmMax;
    QVector<QLineEdit *> txb_MaxAlarm;
    QVector<QLabel *> lbl_Unit1;
    QVector<QLabel *> lbl_AlarmMin;
    QVector<QLineEdit *> txb_MinAlarm;
    QVector<QLabel *> lbl_Unit2;
    QVector<QLabel *> lbl_AlarmDelay;
    QVector<QLineEdit *> txb_AlarmDelay;
    QVector<QLabel *> lbl_minute;
    QVector<QLabel *> lbl_AlarmHupe;
    QVector<QCheckBox *> chk_AlarmHupe;

    int16_t AlarmAnzahl = 0;
    // The channel (1-based) shown in each row; index 0 unused.
    QVector<int16_t> AlarmKanal{0};
    // What the instrument holds as far as this window knows, by row.
    QVector<double> AlarmMinWert{0};
    QVector<double> AlarmMaxWert{0};
    // The limits as the instrument holds them, not rounded to the box: the
    // journal's state before and what a failed write puts back.
    QVector<double> AlarmMinGehalten{0};
    QVector<double> AlarmMaxGehalten{0};
    QVector<int32_t> AlarmDelayWert{0};
    // Keep values the program puts into the controls from being written back.
    bool &AlarmLesenAktiv;
    bool HupeKlickAktiv = false;

    void AlarmTabAufbauen();
    // The row number when shown, 0 when nothing is offered, or the failing bus code.
    int16_t AlarmLesen(int zeile);
    // False after a refused input or a failed write.
    bool AlarmGrenzenSchreiben(int zeile);
    void AlarmDelaySchreiben(int zeile);
    void chk_AlarmAn_Click(int zeile);
    void chk_AlarmHupe_Click(int zeile);

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    void ZeileAnlegen(int zeile);
    void ZeileEntfernen(int zeile);
    bool ZeileVorhanden(int zeile) const;
    // The controls of a row.
    QList<QWidget *> Zeile(int zeile) const;
    void ZeileVerbergen(int zeile);
    void ZeileBeschriften(int zeile);
    int Kanal(int zeile) const;
    int16_t Adresse(int zeile) const;
    dienste::Alarmdienst Dienst(int zeile) const;
    int Stellen(int zeile) const;
    // Reads the row's limits again and shows them as the instrument holds them.
    void GrenzenZeigen(int zeile);

    instrument::Geraetedaten &d;
    QGridLayout *m_zeilen = nullptr;
    // Which limits the row's channel offers; an absent one is neither checked nor written.
    QVector<bool> m_minDa;
    QVector<bool> m_maxDa;
    // Rows are being removed: their focus changes write nothing.
    bool m_baut = false;
    // A limit write is under way: the focus it moves writes nothing more.
    bool m_schreibt = false;
};

} // namespace tabs
