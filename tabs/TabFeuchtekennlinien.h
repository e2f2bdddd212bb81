// Tab 2 of the instrument window: the up to four user curves of a
// material-moisture meter. Like the thermometer curve it keeps each curve
// twice, as the instrument holds it (the stored copy) and as shown in the
// page's boxes and grid, and marks in red what differs; the reference frame
// captures internal values to copy into a curve and plots the page shown.
#pragma once

#include "dienste/Feuchtedienst.h"

#include "encoders/Feuchte.h"
#include "tabs/Registerseite.h"
#include "tabs/frm_Kalibrierbericht.h"

#include <array>
#include <optional>
#include <utility>
#include <vector>

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace tabs {

class Diagrammplatz;

class TabFeuchtekennlinien : public Registerseite {
    Q_OBJECT
public:
    explicit TabFeuchtekennlinien(instrument::Fensterkontext &kontext, QWidget *eltern = nullptr);

    int Textnummer() const override { return 751; }
    void SetzeTexte() override;
    void Eintritt() override { Lin529TabEintritt(); }
    void NachLaden(bool erkannt, bool angeboten) override;
    int Dateityp() const override { return 2; }
    int DateiText(const QString &kopf, QString &text) override;
    bool DateiLesen(const QString &text) override;

    static constexpr int K = encoders::FeuchteKurvenMax;
    static constexpr int N = encoders::FeuchtePunkte;

    QPushButton *btn_529UserTabOpen = nullptr;
    QPushButton *btn_529CopyEditToKVX = nullptr;
    // The calibration report of the curve shown, against the references.
    QPushButton *btn_529Bericht = nullptr;
    QLabel *lbl_529cLastChange = nullptr;
    QLabel *lbl_529LastChange = nullptr;
    QTabWidget *reg_529UserTab = nullptr;
    std::array<QWidget *, K> frm_529Kennlinie{};
    std::array<QLabel *, K> lbl_529Name{};
    std::array<QLineEdit *, K> txb_529Name{};
    std::array<QLabel *, K> lbl_529Bewertung{};
    std::array<QLabel *, K> lbl_529Wet{};
    std::array<QLineEdit *, K> txb_529Wet{};
    std::array<QLabel *, K> lbl_529UnitWet{};
    std::array<QLabel *, K> lbl_529Dry{};
    std::array<QLineEdit *, K> txb_529Dry{};
    std::array<QLabel *, K> lbl_529UnitDry{};
    std::array<QLabel *, K> lbl_529TK{};
    std::array<QCheckBox *, K> chk_529Holz{};
    std::array<QLineEdit *, K> txb_529TK{};
    std::array<QLabel *, K> lbl_529TKlin{};
    // Data row j - 1 holds support point j; the header row is the grid's header.
    std::array<QTableWidget *, K> grd_529DatenEdit{};
    std::array<QPushButton *, K> btn_529Werkseinstellung{};
    // The file buttons stay hidden until curve files can be written and read.
    std::array<QPushButton *, K> btn_529load{};
    std::array<QPushButton *, K> btn_529save{};

    QGroupBox *frm_529Regression = nullptr;
    QPushButton *btn_529ReadR = nullptr;
    QLabel *lbl_Istwert1 = nullptr;
    QLabel *lbl_Sollwert1 = nullptr;
    QLineEdit *txb_529_Ist = nullptr;
    QLineEdit *txb_529_Soll = nullptr;
    QLabel *lbl_529UnitReg = nullptr;
    QPushButton *btn_529GetRef = nullptr;
    // Row i - 1 holds reference i.
    QTableWidget *grd_529Regression = nullptr;
    QPushButton *btn_529DelSel = nullptr;
    QPushButton *btn_529Interpol = nullptr;
    // The curve of the page shown, as stored and as in its grid, with the
    // references; built when the tab is first shown.
    class Kurvendiagramm *cht_529Kennlinie = nullptr;

    // The stored copy: what the instrument holds, by curve; points by [j - 1][k].
    std::array<QString, K> Lin529Name{};
    std::array<float, K> Lin529Nass{};
    std::array<float, K> Lin529Trocken{};
    std::array<float, K> Lin529TK{};
    std::array<std::array<float, K>, N> Lin529X{};
    std::array<std::array<float, K>, N> Lin529Y{};
    bool Lin529Geladen = false;
    // The curve the references were last copied into, -1 when none (or
    // when the grid changed otherwise since).
    int Lin529Interpoliert = -1;
    // What the last write after copying references into a curve documents.
    struct Feuchteabgleich {
        int kurve = 0;
        QString name;
        std::vector<std::pair<double, double>> referenzen;
        std::vector<std::pair<double, double>> vorher;
        std::vector<std::pair<double, double>> nachher;
        QDateTime zeit;
        int64_t journalEintrag = 0;
    };
    std::optional<Feuchteabgleich> Lin529Abgleich;

    void Lin529TabEintritt();
    bool Lin529MessartPruefen();
    void Lin529Darstellen();
    void Lin529Markieren();
    void Lin529Diagramm();
    void Lin529KopfVergleichen();
    void SetzeLin529UserTabElemente_Enabled(bool v);
    // The last failure was silence: the instrument no longer answers.
    void Lin529Layout();
    void Abgleich529Layout();

    void btn_529UserTabOpen_Click();
    void btn_529CopyEditToKVX_Click();
    void btn_529Werkseinstellung_Click(int k);
    void btn_529ReadR_Click();
    void btn_529GetRef_Click();
    void btn_529DelSel_Click();
    void btn_529Interpol_Click();
    void btn_529Bericht_Click();
    // The last adjustment written, else curve k in the instrument against
    // the references of the table.
    Berichtsgrundlage Berichtsinhalt(int k) const;
    // The stored copy of curve k as (internal value, moisture), readable points only.
    std::vector<std::pair<double, double>> GespeicherteKurve(int k) const;
    // The references of the table that hold two numbers.
    std::vector<std::pair<double, double>> Referenzpaare() const;
    void chk_529Holz_Click(int k);

    // Command 248 at the instrument's base address.
    dienste::Feuchtedienst Dienst() const;

    QString Zelle(int k, int punkt, int spalte) const;
    void SetzeZelle(int k, int punkt, int spalte, const QString &text);
    int Referenzen() const;

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;
    void showEvent(QShowEvent *ereignis) override;

private:
    void BaueLayout();
    // A chart costs half a megabyte; a window that never shows this tab
    // carries none.
    void DiagrammBauen();
    QGridLayout *m_regression = nullptr;
    QHBoxLayout *m_zeile = nullptr;
    Diagrammplatz *m_diagrammplatz = nullptr;
    QWidget *BauePage(int k);
    void LeseAenderungsdatum();
    // Marks the header boxes of every curve; true when one differs.
    bool KopfMarkieren();
    void Einfaerben(QWidget *w, bool rot);
    void Interpolfreigabe();
    bool KurvenAngeboten() const;
    void KurvenSchreiben();

    bool m_elementeAktiv = false;
    // The last full marking found a support point that differs.
    bool m_gitterAnders = false;
};

} // namespace tabs
