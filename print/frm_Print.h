// The print dialog and the paged table report of an instrument window's
// recorded live values: range, margins, options, orientation and printer.
#pragma once

#include <QDateTime>
#include <QDialog>
#include <QFont>
#include <QStringList>
#include <QVector>

#include <cstdint>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPagedPaintDevice;
class QPainter;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QRadioButton;

namespace window {
class frm_KVX;
}

namespace print {

class frm_Print : public QDialog {
    Q_OBJECT
public:
    // Report 1: the table of the window's records; 2: without range and comment.
    frm_Print(window::frm_KVX &fenster, int16_t report = 1, QWidget *eltern = nullptr);

    int16_t Report = 1;
    int32_t TabellenStartIndex = 1;
    int32_t TabellenStopIndex = 0;

    QGroupBox *frm_TabellenBereich = nullptr;
    QLabel *lbl_ReadStartTime_txt = nullptr;
    QLabel *lbl_ReadStopTime_txt = nullptr;
    QLineEdit *txb_ReadStartDate = nullptr;
    QLineEdit *txb_ReadStartTime = nullptr;
    QLineEdit *txb_ReadStopDate = nullptr;
    QLineEdit *txb_ReadStopTime = nullptr;
    QPushButton *btn_All = nullptr;
    QGroupBox *frm_Raender = nullptr;
    QLabel *lbl_top = nullptr;
    QLabel *lbl_bottom = nullptr;
    QLabel *lbl_left = nullptr;
    QLabel *lbl_right = nullptr;
    QLineEdit *txb_top = nullptr;
    QLineEdit *txb_bottom = nullptr;
    QLineEdit *txb_left = nullptr;
    QLineEdit *txb_right = nullptr;
    QPushButton *btn_Standard = nullptr;
    QGroupBox *frm_Optionen = nullptr;
    QCheckBox *chk_Printdate = nullptr;
    QCheckBox *chk_Remark = nullptr;
    QCheckBox *chk_LoggerData = nullptr;
    // The report goes to a PDF file instead of the printer; the only way
    // when the system has no printer.
    QCheckBox *chk_PDF = nullptr;
    // The comment printed under the title; the window keeps it.
    QPlainTextEdit *txb_Kommentar = nullptr;
    QGroupBox *frm_Orientation = nullptr;
    // Index 1 portrait, 2 landscape; index 0 unused.
    QRadioButton *opt_Orientation[3] = {nullptr, nullptr, nullptr};
    QLabel *lbl_Printer_txt = nullptr;
    QPushButton *btn_Ok = nullptr;
    QPushButton *btn_Cancel = nullptr;
    QPushButton *btn_Setup = nullptr;

    // Working values of a print run, in millimetres.
    int16_t Seite = 1;
    double DruckBreite = 0;
    double DruckHoehe = 0;
    int RandOben = 5;
    int RandUnten = 5;
    int RandLinks = 15;
    int RandRechts = 5;

    void btn_Standard_Click();
    void btn_All_Click();
    void btn_Setup_Click();
    void btn_Ok_Click();

    bool RaenderPruefen();
    bool BereichPruefen();
    void Seiteneinrichtung(QPagedPaintDevice &ziel);
    bool ReportTabelle(QPagedPaintDevice &ziel);
    // Header end and footer start in mm from the top of the printable area.
    void Header(QPainter &p, double &kopfEnde, double &fussAnfang, const QString &titel);
    void SetPrinterFont_Titel(QPainter &p);
    void SetPrinterFont_Allgemein(QPainter &p);
    void SetPrinterFont_Tabelle(QPainter &p);
    void SetPrinterFont_Kommentar(QPainter &p);
    // The comment in lines that fit the printable width, each followed by a
    // carriage return; the number of lines.
    int KommentarUmbrechen(QPainter &p, QString &umbrochen) const;

private:
    void SetzeTexte();
    void DruckerZeile();
    bool ZuPdf() const;
    // The run-time failure of a print step: its message; printing is then off.
    void Laufzeitfehler(int nummer);
    void EinstellungenSpeichern();
    // Page coordinates: millimetres inside the margins to device units.
    double X(double mm) const;
    double Y(double mm) const;
    double Mm(double einheiten) const;
    double TextHoehe(QPainter &p, const QString &text) const;
    double TextBreite(QPainter &p, const QString &text) const;
    void Text(QPainter &p, double x, double y, const QString &text);
    void Linie(QPainter &p, double x1, double y1, double x2, double y2, double breite);
    // A table of text cells: each column as wide as its widest cell, the
    // first `links` columns left-aligned and the others right-aligned, a
    // frame around it and a line under every row from the last of the
    // `kopfzeilen` heading rows on. Its width is the sum of the widths.
    QVector<double> Spaltenbreiten(QPainter &p, const QVector<QStringList> &zellen) const;
    void Tabelle(QPainter &p, const QVector<QStringList> &zellen, const QVector<double> &breiten,
                 double x, double y, double zeilenhoehe, int kopfzeilen, int links);
    // The first page's summary of the printed records below y; where it ends.
    double Zusammenfassung(QPainter &p, double y);
    void Seitenzahl(QPainter &p);

    window::frm_KVX &m_fenster;
    double m_einheitenProMm = 1;
    QString m_titel;
};

} // namespace print
