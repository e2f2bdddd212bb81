// Tab 7 of the instrument window: the 18 configuration parameters of a
// pressure instrument, read on request into a form, checked, written back;
// and the tare. Nothing is read when the tab is entered.
#pragma once

#include "dienste/Druckdienst.h"
#include "encoders/Druckkonfiguration.h"
#include "tabs/Registerseite.h"

#include <QStringList>

#include <array>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tabs {

class TabDruck : public Registerseite {
    Q_OBJECT
public:
    explicit TabDruck(instrument::Fensterkontext &kontext, QWidget *eltern = nullptr);

    int Textnummer() const override { return 600; }
    void SetzeTexte() override;
    int Dateityp() const override { return 2; }
    int DateiText(const QString &kopf, QString &text) override;
    bool DateiLesen(const QString &text) override;
    void Dateifenster() override;

    QPushButton *btn_86Konf_laden = nullptr;
    QPushButton *btn_86Konf_speichern = nullptr;
    // The file buttons show with the form, after the first successful read.
    QPushButton *btn_86Konf_load = nullptr;
    QPushButton *btn_86Konf_save = nullptr;
    std::array<QPushButton *, 2> btn_86Konfig_TareSet{};
    QLabel *lbl_86Comment = nullptr;
    QLineEdit *txb86_Kommentar = nullptr;

    // Hidden until a read has succeeded.
    QWidget *frm_KVX86Konf = nullptr;
    // By parameter number: caption, control (a list, or an editable box for
    // the value parameters) and the unit after it.
    std::array<QLabel *, encoders::DruckParameterAnzahl> LabelName{};
    std::array<QComboBox *, encoders::DruckParameterAnzahl> cmb_86Konfig{};
    std::array<QLabel *, encoders::DruckParameterAnzahl> LabelComment{};
    std::array<QRadioButton *, 3> opt_backlight{};
    QCheckBox *chk_86tAVG = nullptr;
    QGroupBox *frm_USER = nullptr;
    // Index 1 .. 3 by calculation function; index 0 unused.
    std::array<QGroupBox *, 4> frm_CALC{};
    QGroupBox *frm_CALC_SpedFlo = nullptr;

    encoders::Druckkonfiguration Konfig;

    void btn_86Konf_laden_Click();
    void btn_86Konf_speichern_Click();
    // 0 when every input is valid (Konfig then holds the new raw values),
    // otherwise the first bad parameter's number + 2.
    int16_t KVX86_KonfigWert_CheckEingaben();
    // The last negative result, or 0.
    // `gehalten`: what the instrument held before, for a write that sends nothing.
    int16_t KonfigSchreiben(const std::array<int32_t, encoders::DruckParameterAnzahl> &gehalten);
    void btn_86Konfig_TareSet_Click(int index);
    void opt_backlight_Click(int index);
    void chk_86tAVG_Click();
    void cmb_86Konfig_Click(int index);
    // Puts Konfig into the controls; the parameter that cannot be placed, or -1.
    int KonfigZeigen();

private:
    void BaueLayout();
    void Zeile(QGridLayout *gitter, int zeile, int parameter, QWidget *vorne = nullptr);
    void FuelleListe(int parameter, const QStringList &eintraege);
    // Reads all 18 parameters; 0, or the failing code with its error point.
    dienste::Druckdienst Dienst() const;
    int16_t KonfigLesen(int &fehlerpunkt);
    bool Angeboten() const;
    void FensterHoehe();
    QString Box(int parameter) const;
    void SetzeBox(int parameter, const QString &text);
    int Position(int parameter) const;
    // The unit list shows a code it has no entry for as what it is; that
    // entry is never written back.
    void EinheitZeigen(int32_t code);
    bool UnbekannteEinheit() const;
    // Write is offered only while the form shows a whole configuration from
    // a successful read of this instrument (or a file placed after one).
    void SchreibenFreigeben(int stelle);
    // Says which parameter a read or file could not place.
    void NichtPlatziert(int stelle, const QString &kopf);
    bool m_gelesen = false;
};

} // namespace tabs
