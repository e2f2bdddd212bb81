// Tab 8 of the instrument window: the automatic power-off time and, per
// channel, offset, scale and display correction. What the instrument takes
// back is editable and written at once.
#pragma once

#include "dienste/Einstellungsdienst.h"

#include "tabs/Registerseite.h"

#include <QVector>

class QGridLayout;
class QLabel;
class QLineEdit;

namespace tabs {

// Named after its page: the tab enumerator TabWeiteres holds the other name.
class SeiteWeiteres : public Registerseite {
    Q_OBJECT
public:
    explicit SeiteWeiteres(instrument::Fensterkontext &kontext, QWidget *eltern = nullptr);

    int Textnummer() const override { return 977; }
    void SetzeTexte() override;
    void Eintritt() override { WeiteresLesen(); }
    void Entladen() override { KonfigKanalAnzahl = 0; }

    QLabel *lbl_Poff = nullptr;
    QLineEdit *txb_Poff = nullptr;
    QLabel *lbl_Poffminute = nullptr;
    // Control arrays by channel: element 0 unused, null for a row never built.
    QVector<QLabel *> lbl_KonfigKanal;
    QVector<QLabel *> lbl_Offset;
    QVector<QLineEdit *> txb_Offset;
    QVector<QLabel *> lbl_Unit3;
    QVector<QLabel *> lbl_Scale;
    QVector<QLineEdit *> txb_Scale;
    QVector<QLabel *> lbl_Surface;
    QVector<QLineEdit *> txb_Surface;

    int16_t KonfigKanalAnzahl = 0;

    void WeiteresLesen();
    void PoffSchreiben();
    void OffsetSchreiben(int kanal);
    void ScaleSchreiben(int kanal);

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    void ZeileAnlegen(int kanal);
    void ZeileEntfernen(int kanal);
    bool ZeileVorhanden(int kanal) const;
    // The controls of a channel's rows.
    QList<QWidget *> Zeile(int kanal) const;
    void KorrekturSchreiben(int kanal, QLineEdit *box, dienste::Korrekturart art);
    dienste::Einstellungsdienst Dienst() const;

    instrument::Geraetedaten &d;
    QGridLayout *m_zeilen = nullptr;
    // Rows are being rebuilt: their focus changes write nothing.
    bool m_baut = false;
};

} // namespace tabs
