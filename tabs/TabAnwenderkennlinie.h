// Tab 1 of the instrument window: the user curve of a 64-family resistance
// thermometer. It keeps the curve twice, as the instrument holds it (the
// stored copy) and as edited in the grid, and marks every cell in which they
// differ; the adjustment frame and the standard curves fill the same grid.
#pragma once

#include "curves/Kennlinie.h"
#include "curves/Kurvenmathe.h"
#include "dienste/Kennliniendienst.h"
#include "tabs/Registerseite.h"
#include "tabs/frm_Kalibrierbericht.h"

#include <QVector>

#include <array>
#include <functional>
#include <optional>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QVBoxLayout;

namespace tabs {

class Abgleichtabelle;
class Abgleichrechnung;
class Diagrammplatz;

class TabAnwenderkennlinie : public Registerseite {
    Q_OBJECT
public:
    explicit TabAnwenderkennlinie(instrument::Fensterkontext &kontext, QWidget *eltern = nullptr);

    int Textnummer() const override { return 964; }
    void SetzeTexte() override;
    void Eintritt() override { Lin64TabEintritt(); }
    // The next entry reads the curve again, and a write until then asks the
    // instrument for its state before.
    void Veraltet() override { Lin64Geladen = false; }
    void NachLaden(bool erkannt, bool angeboten) override;
    void Aktiviert() override;
    int Dateityp() const override { return 1; }
    int DateiText(const QString &kopf, QString &text) override;
    bool DateiLesen(const QString &text) override;

    // Index 0: the user curve, index 1: the standard curve.
    std::array<QRadioButton *, 2> opt_64User{};
    QPushButton *btn_64UserTabOpen = nullptr;
    QLabel *lbl_64cDatensaetzeL = nullptr;
    QLabel *lbl_64DatensaetzeL = nullptr;
    QLabel *lbl_64cLastChange = nullptr;
    QLabel *lbl_64LastChange = nullptr;
    QLineEdit *txb_64nr = nullptr;
    QLineEdit *txb_64Widerstand = nullptr;
    QLineEdit *txb_64Temperatur = nullptr;
    // Data row i - 1 holds point i; the header row is the grid's header.
    QTableWidget *grd_64DatenEdit = nullptr;
    QPushButton *btn_64CopyEditToKVX = nullptr;
    // The calibration report of the last adjustment written, or of the curve
    // in the instrument with the references of the table.
    QPushButton *btn_64Bericht = nullptr;
    // The curves' deviation from the standard, beside the grid.
    class Abweichungsdiagramm *cht_64Abweichung = nullptr;
    QPushButton *btn_64load = nullptr;
    QPushButton *btn_64save = nullptr;
    QPushButton *btn_64Pt100EN = nullptr;
    // Kept hidden: the nickel curve is not offered, but its command works.
    QPushButton *btn_64Ni100 = nullptr;
    // The frame frm_64Regression with the references, and the column of
    // adjustment commands beside it.
    Abgleichtabelle *Abgleich = nullptr;
    Abgleichrechnung *Rechnung = nullptr;

    // The stored copy: what the instrument holds, index i - 1 for point i;
    // UNBEKANNT where a value could not be read.
    QVector<float> Lin64Widerstand;
    QVector<float> Lin64Temperatur;

    // The calculation that put the grid's curve there (its entry of the
    // methods' text, the regression's order) with its coefficients; -1 once
    // an edit, a file, a standard table or a read put another curve there.
    int Lin64Verfahren = -1;
    int Lin64Ordnung = 0;
    std::vector<bericht::Koeffizient> Lin64Koeffizienten;
    // What the last write after an adjustment documents: the references, the
    // curve before and the curve the instrument holds afterwards.
    struct Abgleichstand {
        std::vector<curves::Referenz> referenzen;
        curves::Kennlinie nachher;
        int verfahren = -1;
        int ordnung = 0;
        std::vector<bericht::Koeffizient> koeffizienten;
        QDateTime zeit;
        int64_t journalEintrag = 0;
    };
    std::optional<Abgleichstand> Lin64Abgleich;

    bool Lin64Geladen = false;
    bool Lin64UserAktiv = false;
    int16_t Lin64EditZeile = 0;
    bool Lin64MarkierenLaeuft = false;
    bool Lin64Liest = false;

    instrument::Fensterkontext &Fenster() { return m_kontext; }
    instrument::Geraetedaten &Daten() { return m_kontext.Daten; }

    void Lin64TabEintritt();
    void Lin64Laden();
    void Lin64Layout();
    void Lin64Markieren();
    // The deviation plot and the residual column describe the references
    // against the curves; every change of the references, the grid or the
    // stored copy ends here.
    void AuswertungZeigen();
    bool Lin64EditWiderstand();
    bool Lin64EditTemp();
    bool Lin64UserTabElemente_Enabled() const { return m_elementeAktiv; }
    void SetzeLin64UserTabElemente_Enabled(bool v);
    // The enabling rules again, after the adjustment table changed.
    void FreigabeErneuern() { SetzeLin64UserTabElemente_Enabled(m_elementeAktiv); }
    // The factory edition's check boxes, and the support list every window shares.
    void WerksausgabeZeigen(bool werksausgabe);

    void opt_64User_Click(int index);
    void btn_64CopyEditToKVX_Click();
    void btn_64Pt100EN_Click();
    void btn_64Bericht_Click();
    // What the report documents: the last adjustment written, else the curve
    // in the instrument with the references of the table.
    tabs::Berichtsgrundlage Berichtsinhalt() const;
    void btn_64Ni100_Click();

    // Command 248 at the instrument's base address.
    // The instrument's curve service; a passive window's sends nothing.
    dienste::Kennliniendienst Dienst() const;

    // The stored copy as the curve maths takes it.
    curves::Kennlinie GespeicherteKurve() const;
    // The grid's points as numbers; a cell that is no number is UNBEKANNT.
    curves::Kennlinie GitterKurve() const;
    QString Zelle(int punkt, int spalte) const;
    void SetzeZelle(int punkt, int spalte, const QString &text);
    // Sets the number of points the grid shows, numbering them.
    void SetzeGitterpunkte(int punkte);
    void SchreibeWiderstaende(const curves::Kennlinie &kurve);
    void SchreibeTemperaturen(const std::array<double, curves::MaxPunkte> &temperaturen);
    // False, with a message, for an instrument whose family has no user curve.
    bool KurveAngeboten() const;
    // The point editor's bounds: the message for a value outside, or empty.
    static QString WiderstandFehler(double wert);
    static QString TemperaturFehler(double wert);
    // The "geht nicht" message of an interpolation outside the curve.
    static void ZeigeGrenze(const curves::Interpolation &i);

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;
    void showEvent(QShowEvent *ereignis) override;

private:
    void BaueLayout();
    // The plot is built when the tab is first shown: a chart costs half a
    // megabyte, and most windows of a bench never show their curve.
    void DiagrammBauen();
    QHBoxLayout *m_zeile = nullptr;
    QVBoxLayout *m_spalte = nullptr;
    Diagrammplatz *m_diagrammplatz = nullptr;
    void LeseAenderungsdatum();
    void grd_64DatenEdit_MouseDown(int zeile);
    void ZeigeEditZeile();
    bool PunktEditieren(QLineEdit *box);
    void FensterAnpassen();
    // Shows option index as chosen without running its handler; -1 shows none.
    void ZeigeKurvenwahl(int index);
    bool ZellePruefen(int punkt, int spalte, QString &fehler) const;
    void KurveSchreiben(int zeilen);

    bool m_elementeAktiv = false;
    bool m_editiert = false;
    // The last marking found a cell that differs from the instrument.
    bool m_anders = false;
};

} // namespace tabs
