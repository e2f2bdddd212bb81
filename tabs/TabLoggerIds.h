// Tab 5 of the instrument window: the logger identifiers, a fixed number of
// short texts of fixed length, read while the manual logger is active, edited
// one by one, written back, and kept in .lid files.
#pragma once

#include "tabs/Registerseite.h"

#include <QStringList>

class QListWidget;
class QPushButton;

namespace tabs {

class TabLoggerIds : public Registerseite {
    Q_OBJECT
public:
    explicit TabLoggerIds(instrument::Fensterkontext &kontext, QWidget *eltern = nullptr);

    int Textnummer() const override { return 774; }
    void SetzeTexte() override;

    QPushButton *btn_LID_Laden = nullptr;
    QPushButton *btn_LID_edit = nullptr;
    QPushButton *btn_LID_speichern = nullptr;
    QPushButton *btn_LIDloadFile = nullptr;
    QPushButton *btn_LIDsaveFile = nullptr;
    // "001: " and exactly LIDLaenge characters per identifier.
    QListWidget *lst_LID_Strings = nullptr;

    int16_t LIDAnzahl = 0;
    int16_t LIDLaenge = 0;

    void btn_LID_Laden_Click();
    void btn_LID_edit_Click();
    void btn_LID_speichern_Click();
    void btn_LIDloadFile_Click();
    // True on a completed read, false on an error.
    bool LID_Lesen(const QString &datei);
    // 0 saved, 2 cancelled, else the run-time error number.
    int16_t LID_SpeichernUnter();
    int16_t LID_Speichern(const QString &datei);
    // The identifier of list entry i (1-based), LIDLaenge characters.
    QString Kennung(int i) const;

private:
    void Knoepfe(bool an);
    QStringList Eintraege() const;
    QString Eintrag(int i, const QString &kennung) const;
    // The characters an identifier can carry into the instrument: its words
    // hold two each, and an odd length rounds their count half to even.
    int Speicherbar() const;
    // The last parameter the identifier words would occupy: they must end
    // below the write-enable parameter.
    int LetzterWortparameter() const;
    bool Angeboten() const;
    // The entries as the instrument holds them, as far as the program knows:
    // after a write that did not reach an entry, a list entry that differs
    // is shown red.
    QStringList m_gehalten;
    void Einfaerben();
};

} // namespace tabs
