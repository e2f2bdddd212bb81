// The dialog of a calibration report: it asks for what the program cannot
// know (lab, customer, order, references and their uncertainty, tolerance,
// environment, remarks, next calibration), remembers it between runs, and
// saves the report as PDF or its table as CSV. The tabs hand over what they
// know: the instrument, the method and the readings as found and as left.
#pragma once

#include "bericht/Berichtsdaten.h"
#include "instrument/Geraetedaten.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace tabs {

struct Berichtsgrundlage {
    // The instrument, the method, the readings (without U), the write and
    // its journal entry, unit and decimals.
    bericht::Berichtsdaten daten;
    // A platinum thermometer: the classes of the standard are offered.
    bool temperatur = true;
    // The instrument's calibration interval in days, 0 without one.
    int intervallTage = 0;
};

// What every report states of the instrument: type, serial number (the bus
// has none; the type id stands for it), firmware and address.
Berichtsgrundlage GeraeteGrundlage(const instrument::Geraetedaten &geraet);

// Entry `index` of a text that lists several, one a line.
QString Teiltext(int nummer, int index);
// The report's words in the current language.
bericht::Berichtstexte Berichtstexte();

class frm_Kalibrierbericht : public QDialog {
    Q_OBJECT
public:
    explicit frm_Kalibrierbericht(Berichtsgrundlage grundlage, QWidget *eltern = nullptr);

    QLineEdit *txb_Labor = nullptr;
    QPlainTextEdit *txb_LaborAdresse = nullptr;
    QLineEdit *txb_Kunde = nullptr;
    QLineEdit *txb_Auftrag = nullptr;
    QLineEdit *txb_Techniker = nullptr;
    QLineEdit *txb_Referenzgeraet = nullptr;
    QLineEdit *txb_Zertifikat = nullptr;
    QLineEdit *txb_UmgebungTemperatur = nullptr;
    QLineEdit *txb_UmgebungFeuchte = nullptr;
    // U for all references; typing it fills every row of the table.
    QLineEdit *txb_Unsicherheit = nullptr;
    // Per reference: the reference value and its U.
    QTableWidget *grd_Unsicherheit = nullptr;
    // AA, A, B and a fixed value for a thermometer; a fixed value otherwise.
    QComboBox *cmb_Toleranz = nullptr;
    QLineEdit *txb_Toleranz = nullptr;
    QPlainTextEdit *txb_Bemerkungen = nullptr;
    QDateEdit *dtp_NaechsteKalibrierung = nullptr;
    QCheckBox *chk_Oeffnen = nullptr;
    QPushButton *btn_Pdf = nullptr;
    QPushButton *btn_Csv = nullptr;
    QPushButton *btn_Schliessen = nullptr;

    // The report as the fields stand; false, with the message and the focus
    // on the box, where a number is wrong.
    bool Daten(bericht::Berichtsdaten &daten);
    // Empty until the first save gave the report its number.
    QString Berichtsnummer() const { return m_nummer; }

    void btn_Pdf_Click();
    void btn_Csv_Click();

    // Opens a saved PDF in the desktop's viewer; tests put their own here.
    static std::function<bool(const QString &pfad)> Anzeigen;

private:
    void Speichern(bool pdf);
    void SetzeTexte();
    void Merken() const;

    Berichtsgrundlage m_grundlage;
    QString m_nummer;
    bool m_eingetragen = false;
};

// Refuses a report without references with a message; otherwise runs the
// dialog modally.
void KalibrierberichtZeigen(const Berichtsgrundlage &grundlage, QWidget *eltern);

} // namespace tabs
