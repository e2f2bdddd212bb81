/*
 * Collects the operator's details for a calibration report on top of a Berichtsgrundlage, checks
 * them, and writes the report as a PDF or a CSV. The constructor fills the boxes from the stored
 * report settings and lays them out. Either save button runs Speichern, which takes the checked
 * data from Daten, stores the boxes through Merken, asks for a path, draws a report number once
 * per dialog and writes the file. After the first successful write, the number also goes into the
 * journal entry the report documents. Teiltext and Berichtstexte pick captions line by line out of
 * multi-line texts.
 */
#include "tabs/frm_Kalibrierbericht.h"

#include "bericht/Berichtscsv.h"
#include "bericht/Berichtspdf.h"
#include "instrument/Tabregeln.h"
#include "journal/Journal.h"
#include "settings/Einstellungen.h"
#include "texts/Laufzeitfehler.h"
#include "texts/Texte.h"
#include "ui/Dateien.h"
#include "ui/Dialoge.h"
#include "ui/Edition.h"
#include "ui/Steuerelemente.h"
#include "ui/Uhr.h"
#include "ui/Zahleingabe.h"

#include "Version.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>

namespace tabs {

namespace {

// Entries of text 934, the dialog's captions.
enum Beschriftung {
    BLabor,
    BAdresse,
    BKunde,
    BAuftrag,
    BTechniker,
    BReferenzgeraet,
    BZertifikat,
    BUmgebungT,
    BUmgebungF,
    BUnsicherheit,
    BToleranz,
    BFest,
    BBemerkungen,
    BNaechste,
    BOeffnen,
    BPdf,
    BCsv,
    BSchliessen,
    BReferenzen,
    BKlasse,
};

// Caption b is line b of text 934, so the enum's order must follow that text's lines.
QString B(Beschriftung b) {
    return Teiltext(934, b);
}

// The classes offered for temperature sensors; an index into this array is also the combo index
// and the Toleranzart value, and index 3 means a fixed band.
const char *const Klassen[] = {"AA", "A", "B"};

// Used only when no technician was stored: the first non-empty of USER, USERNAME and LOGNAME, else
// the name of the home directory.
QString Computerbenutzer() {
    for (const char *variable : {"USER", "USERNAME", "LOGNAME"}) {
        const QString name = qEnvironmentVariable(variable);
        if (!name.isEmpty()) {
            return name;
        }
    }
    return QDir::home().dirName();
}

void Melde(ui::Symbol symbol, const QString &text) {
    ui::dialoge().Meldung(symbol, ui::Produktname(), text);
}

} // namespace

// Opens a written PDF with the desktop's viewer; being a static std::function it can be replaced,
// and when it is empty Speichern skips the opening.
std::function<bool(const QString &)> frm_Kalibrierbericht::Anzeigen = [](const QString &pfad) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(pfad));
};

// Fills only the device fields of the report data; points, unit and the other parts of the basis
// keep their defaults.
Berichtsgrundlage GeraeteGrundlage(const instrument::Geraetedaten &geraet) {
    Berichtsgrundlage g;
    bericht::Berichtsdaten &d = g.daten;
    d.typ = geraet.Typbezeichnung;
    // Typkennung in upper-case hex padded to eight digits, e.g. 0x1A2B gives "0x00001A2B".
    d.seriennummer =
        QStringLiteral("0x") +
        QString::number(geraet.Typkennung, 16).toUpper().rightJustified(8, QLatin1Char('0'));
    // The version as the window's heading shows it, without the name.
    d.firmware =
        instrument::Typzeile(QString(), geraet.Typkennung, geraet.Firmwareversion, false).trimmed();
    d.adresse = QString::number(geraet.Basisadresse);
    return g;
}

// A line past the text's end gives an empty string, as QList::value returns a default value out of
// range.
QString Teiltext(int nummer, int index) {
    return texts::HoleText(nummer).split(QLatin1Char('\n')).value(index);
}

bericht::Berichtstexte Berichtstexte() {
    const QStringList t = texts::HoleText(949).split(QLatin1Char('\n'));
    bericht::Berichtstexte b;
    // Line i of text 949 goes to the i-th field listed here, so this order must match the text;
    // fields past its last line stay empty.
    QString *felder[] = {&b.titel,
                         &b.nummer,
                         &b.datum,
                         &b.programm,
                         &b.labor,
                         &b.kunde,
                         &b.auftrag,
                         &b.geraet,
                         &b.typ,
                         &b.seriennummer,
                         &b.firmware,
                         &b.adresse,
                         &b.sensor,
                         &b.verfahren,
                         &b.referenzgeraet,
                         &b.zertifikat,
                         &b.geschrieben,
                         &b.journal,
                         &b.ergebnisse,
                         &b.diagramm,
                         &b.umgebung,
                         &b.umgebungTemperatur,
                         &b.umgebungFeuchte,
                         &b.bemerkungen,
                         &b.naechste,
                         &b.toleranz,
                         &b.techniker,
                         &b.pruefer,
                         &b.unterschrift,
                         &b.erzeugt,
                         &b.seite,
                         &b.klasse,
                         &b.fest};
    for (int i = 0; i < static_cast<int>(std::size(felder)); ++i) {
        *felder[i] = t.value(i);
    }
    const QStringList s = texts::HoleText(951).split(QLatin1Char('\n'));
    // Text 951 holds nine column headings, then four verdicts, then three legend entries, one per
    // line.
    b.spalten = s.mid(0, 9);
    b.urteile = s.mid(9, 4);
    b.legende = s.mid(13, 3);
    b.regel = texts::HoleText(961);
    return b;
}

frm_Kalibrierbericht::frm_Kalibrierbericht(Berichtsgrundlage grundlage, QWidget *eltern)
    : QDialog(eltern), m_grundlage(std::move(grundlage)) {
    setObjectName(QStringLiteral("frm_Kalibrierbericht"));
    auto zeile = [this](const char *name) { return ui::Benannt<QLineEdit>(name, this); };
    auto feld = [this](const char *name) {
        auto *t = ui::Benannt<QPlainTextEdit>(name, this);
        t->setTabChangesFocus(true);
        // Room for about three lines of text plus the frame.
        t->setFixedHeight(fontMetrics().lineSpacing() * 3 + 12);
        return t;
    };
    auto knopf = [this](const char *name) {
        auto *b = ui::Knopf(name, this);
        // With no auto-default button, Enter in a box does not start a save.
        b->setAutoDefault(false);
        return b;
    };
    txb_Labor = zeile("txb_Labor");
    txb_LaborAdresse = feld("txb_LaborAdresse");
    txb_Kunde = zeile("txb_Kunde");
    txb_Auftrag = zeile("txb_Auftrag");
    txb_Techniker = zeile("txb_Techniker");
    txb_Referenzgeraet = zeile("txb_Referenzgeraet");
    txb_Zertifikat = zeile("txb_Zertifikat");
    txb_UmgebungTemperatur = zeile("txb_UmgebungTemperatur");
    txb_UmgebungFeuchte = zeile("txb_UmgebungFeuchte");
    txb_Unsicherheit = zeile("txb_Unsicherheit");
    txb_Toleranz = zeile("txb_Toleranz");
    txb_Bemerkungen = feld("txb_Bemerkungen");
    cmb_Toleranz = ui::Benannt<QComboBox>("cmb_Toleranz", this);
    dtp_NaechsteKalibrierung = ui::Benannt<QDateEdit>("dtp_NaechsteKalibrierung", this);
    dtp_NaechsteKalibrierung->setCalendarPopup(true);
    chk_Oeffnen = ui::Benannt<QCheckBox>("chk_Oeffnen", this);
    btn_Pdf = knopf("btn_Pdf");
    btn_Csv = knopf("btn_Csv");
    btn_Schliessen = knopf("btn_Schliessen");

    const auto &punkte = m_grundlage.daten.punkte;
    // One row per measured point: column 0 shows the reference value with the data's decimal
    // places and is read-only, column 1 takes the uncertainty.
    grd_Unsicherheit = new QTableWidget(static_cast<int>(punkte.size()), 2, this);
    grd_Unsicherheit->setObjectName(QStringLiteral("grd_Unsicherheit"));
    grd_Unsicherheit->verticalHeader()->setVisible(false);
    grd_Unsicherheit->horizontalHeader()->setStretchLastSection(true);
    const int stellen = m_grundlage.daten.stellen;
    for (int i = 0; i < static_cast<int>(punkte.size()); ++i) {
        auto *referenz = new QTableWidgetItem(QLocale().toString(punkte[i].referenz, 'f', stellen));
        referenz->setFlags(referenz->flags() & ~Qt::ItemIsEditable);
        grd_Unsicherheit->setItem(i, 0, referenz);
        grd_Unsicherheit->setItem(i, 1, new QTableWidgetItem);
    }
    // Header plus rows, capped at six sections: 3 points give 4 sections, 10 points give 6, plus 8
    // for the frame.
    grd_Unsicherheit->setMinimumHeight(grd_Unsicherheit->verticalHeader()->defaultSectionSize() *
                                           std::min<int>(static_cast<int>(punkte.size()) + 1, 6) +
                                       8);

    // What was typed last time.
    const settings::Berichtseinstellungen e = settings::LeseBerichtseinstellungen();
    txb_Labor->setText(e.labor);
    txb_LaborAdresse->setPlainText(e.adresse);
    txb_Kunde->setText(e.kunde);
    txb_Auftrag->setText(e.auftrag);
    txb_Techniker->setText(e.techniker.isEmpty() ? Computerbenutzer() : e.techniker);
    txb_Referenzgeraet->setText(e.referenzgeraet);
    txb_Zertifikat->setText(e.zertifikat);
    txb_UmgebungTemperatur->setText(e.umgebungTemperatur);
    txb_UmgebungFeuchte->setText(e.umgebungFeuchte);
    txb_Bemerkungen->setPlainText(e.bemerkungen);
    chk_Oeffnen->setChecked(e.oeffnen);
    // Connected before the stored value is set, so the setText below already copies it into every
    // row; later typing in the box overwrites any per-row edits.
    connect(txb_Unsicherheit, &QLineEdit::textChanged, this, [this](const QString &text) {
        for (int i = 0; i < grd_Unsicherheit->rowCount(); ++i) {
            grd_Unsicherheit->item(i, 1)->setText(text);
        }
    });
    txb_Unsicherheit->setText(e.unsicherheit);
    // Fills the combo, which must happen before a stored class can be selected in it.
    SetzeTexte();
    if (m_grundlage.temperatur) {
        // Index 3 is the fixed band; a stored class matching none of Klassen, such as "FIX",
        // leaves it there.
        int index = 3;
        for (int i = 0; i < 3; ++i) {
            if (e.toleranzklasse == QLatin1String(Klassen[i])) {
                index = i;
            }
        }
        cmb_Toleranz->setCurrentIndex(index);
        txb_Toleranz->setText(e.toleranzwert);
    } else {
        txb_Toleranz->setText(e.feuchteToleranz);
    }
    // The value box is editable only while the entry at index 3, the fixed band, is selected.
    auto festwert = [this] { txb_Toleranz->setEnabled(cmb_Toleranz->currentIndex() == 3); };
    connect(cmb_Toleranz, qOverload<int>(&QComboBox::currentIndexChanged), this, festwert);
    // Run once so the box starts in the state of the entry selected above.
    festwert();
    // Where the instrument keeps an interval, it sets the next date; else a year.
    const QDate heute = ui::uhr().Jetzt().date();
    // With intervallTage 30 the date is today plus 30 days; with 0 or less it is today a year on.
    dtp_NaechsteKalibrierung->setDate(m_grundlage.intervallTage > 0
                                          ? heute.addDays(m_grundlage.intervallTage)
                                          : heute.addYears(1));

    auto *form = new QFormLayout;
    form->setObjectName(QStringLiteral("frm_Angaben"));
    form->addRow(B(BLabor), txb_Labor);
    form->addRow(B(BAdresse), txb_LaborAdresse);
    form->addRow(B(BKunde), txb_Kunde);
    form->addRow(B(BAuftrag), txb_Auftrag);
    form->addRow(B(BTechniker), txb_Techniker);
    form->addRow(B(BReferenzgeraet), txb_Referenzgeraet);
    form->addRow(B(BZertifikat), txb_Zertifikat);
    form->addRow(B(BUmgebungT), txb_UmgebungTemperatur);
    form->addRow(B(BUmgebungF), txb_UmgebungFeuchte);
    form->addRow(B(BUnsicherheit), txb_Unsicherheit);
    form->addRow(B(BReferenzen), grd_Unsicherheit);
    auto *toleranz = new QHBoxLayout;
    toleranz->addWidget(cmb_Toleranz);
    toleranz->addWidget(txb_Toleranz, 1);
    form->addRow(B(BToleranz), toleranz);
    form->addRow(B(BBemerkungen), txb_Bemerkungen);
    form->addRow(B(BNaechste), dtp_NaechsteKalibrierung);
    form->addRow(QString(), chk_Oeffnen);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(btn_Pdf);
    knoepfe->addWidget(btn_Csv);
    knoepfe->addWidget(btn_Schliessen);
    auto *spalte = new QVBoxLayout(this);
    spalte->addLayout(form);
    spalte->addLayout(knoepfe);

    connect(btn_Pdf, &QPushButton::clicked, this, &frm_Kalibrierbericht::btn_Pdf_Click);
    connect(btn_Csv, &QPushButton::clicked, this, &frm_Kalibrierbericht::btn_Csv_Click);
    connect(btn_Schliessen, &QPushButton::clicked, this, &QDialog::accept);
    // About 80 average characters wide.
    setMinimumWidth(fontMetrics().averageCharWidth() * 80);
}

void frm_Kalibrierbericht::SetzeTexte() {
    setWindowTitle(Teiltext(949, 0) + QStringLiteral(": ") + m_grundlage.daten.typ);
    // Both headings carry the data's unit in brackets, e.g. a unit "K" gives "… [K]".
    grd_Unsicherheit->setHorizontalHeaderLabels(
        {Teiltext(951, 0) + QStringLiteral(" [") + m_grundlage.daten.einheit + QLatin1Char(']'),
         Teiltext(951, 5) + QStringLiteral(" [") + m_grundlage.daten.einheit + QLatin1Char(']')});
    // Cleared first so a repeated call does not add entries twice: temperature gets the three
    // classes then the fixed band, other sensors only the fixed band.
    cmb_Toleranz->clear();
    if (m_grundlage.temperatur) {
        for (const char *k : Klassen) {
            cmb_Toleranz->addItem(QStringLiteral("IEC 60751 ") + B(BKlasse) + QLatin1Char(' ') +
                                  QLatin1String(k));
        }
    }
    cmb_Toleranz->addItem(B(BFest));
    chk_Oeffnen->setText(B(BOeffnen));
    btn_Pdf->setText(B(BPdf));
    btn_Csv->setText(B(BCsv));
    btn_Schliessen->setText(B(BSchliessen));
}

// Starts from a copy of the basis and fills in the entries; at the first invalid entry it warns,
// focuses it and returns false, leaving d partly filled.
bool frm_Kalibrierbericht::Daten(bericht::Berichtsdaten &d) {
    d = m_grundlage.daten;
    // An empty box is no number and no error; a box with text must be one.
    auto zahl = [](QLineEdit *box, bool pflicht, double &wert) {
        // An empty optional box leaves NaN in the value.
        wert = std::nan("");
        if (box->text().trimmed().isEmpty() && !pflicht) {
            return true;
        }
        if (ui::LiesZahl(box->text(), wert) && std::isfinite(wert)) {
            return true;
        }
        Melde(ui::Symbol::Warnung, texts::HoleText(714));
        box->setFocus();
        box->selectAll();
        return false;
    };
    if (!zahl(txb_UmgebungTemperatur, false, d.umgebungTemperatur) ||
        !zahl(txb_UmgebungFeuchte, false, d.umgebungFeuchte)) {
        return false;
    }
    for (int i = 0; i < grd_Unsicherheit->rowCount(); ++i) {
        double u = 0;
        // Each row must hold a finite number of at least zero; a negative, infinite or unreadable
        // entry stops the check at that cell.
        if (!ui::LiesZahl(grd_Unsicherheit->item(i, 1)->text(), u) || !std::isfinite(u) || u < 0) {
            Melde(ui::Symbol::Warnung, texts::HoleText(714));
            grd_Unsicherheit->setCurrentCell(i, 1);
            grd_Unsicherheit->setFocus();
            return false;
        }
        d.punkte[static_cast<size_t>(i)].unsicherheit = u;
    }
    // For other sensors the combo is not read and the band is always fixed.
    const int klasse = m_grundlage.temperatur ? cmb_Toleranz->currentIndex() : 3;
    if (klasse < 3) {
        // Relies on the first three Toleranzart values following the order of Klassen.
        d.toleranz.art = static_cast<bericht::Toleranzart>(klasse);
    } else {
        d.toleranz.art = bericht::Toleranzart::Fest;
        // A band of no width would judge every point outside.
        if (!zahl(txb_Toleranz, true, d.toleranz.wert)) {
            return false;
        }
        // The sign is dropped, so -0.5 becomes 0.5; a value of 0 is then refused.
        d.toleranz.wert = std::fabs(d.toleranz.wert);
        if (d.toleranz.wert == 0) {
            Melde(ui::Symbol::Warnung, texts::HoleText(714));
            txb_Toleranz->setFocus();
            return false;
        }
    }
    d.labor = txb_Labor->text().trimmed();
    d.laborAdresse = txb_LaborAdresse->toPlainText().trimmed();
    d.kunde = txb_Kunde->text().trimmed();
    d.auftrag = txb_Auftrag->text().trimmed();
    d.techniker = txb_Techniker->text().trimmed();
    d.referenzgeraet = txb_Referenzgeraet->text().trimmed();
    d.referenzzertifikat = txb_Zertifikat->text().trimmed();
    d.bemerkungen = txb_Bemerkungen->toPlainText().trimmed();
    d.naechsteKalibrierung = dtp_NaechsteKalibrierung->date();
    // Empty until a save in this dialog has drawn a number.
    d.nummer = m_nummer;
    d.erstellt = ui::uhr().Jetzt();
    // The executable's name, or the product name when that is empty.
    d.programm = ui::Exename().isEmpty() ? ui::Produktname() : ui::Exename();
    d.version = QStringLiteral("%1.%2.%3")
                    .arg(KVX_VERSION_MAJOR)
                    .arg(KVX_VERSION_MINOR)
                    .arg(KVX_VERSION_REVISION);
    return true;
}

// Reads the stored settings first, so the values this dialog does not write keep theirs; a
// humidity report leaves the stored temperature class and value as they were.
void frm_Kalibrierbericht::Merken() const {
    settings::Berichtseinstellungen e = settings::LeseBerichtseinstellungen();
    e.labor = txb_Labor->text();
    e.adresse = txb_LaborAdresse->toPlainText();
    e.kunde = txb_Kunde->text();
    e.auftrag = txb_Auftrag->text();
    e.techniker = txb_Techniker->text();
    e.referenzgeraet = txb_Referenzgeraet->text();
    e.zertifikat = txb_Zertifikat->text();
    e.umgebungTemperatur = txb_UmgebungTemperatur->text();
    e.umgebungFeuchte = txb_UmgebungFeuchte->text();
    e.unsicherheit = txb_Unsicherheit->text();
    e.bemerkungen = txb_Bemerkungen->toPlainText();
    e.oeffnen = chk_Oeffnen->isChecked();
    if (m_grundlage.temperatur) {
        const int klasse = cmb_Toleranz->currentIndex();
        // A fixed band is stored as "FIX", which matches no entry of Klassen, so the constructor
        // selects index 3 again next time.
        e.toleranzklasse = klasse < 3 ? QLatin1String(Klassen[klasse]) : QStringLiteral("FIX");
        e.toleranzwert = txb_Toleranz->text();
    } else {
        e.feuchteToleranz = txb_Toleranz->text();
    }
    settings::SchreibeBerichtseinstellungen(e);
}

void frm_Kalibrierbericht::btn_Pdf_Click() {
    Speichern(true);
}

void frm_Kalibrierbericht::btn_Csv_Click() {
    Speichern(false);
}

// Order matters: check, store entries, choose path, number, write, journal, open.
void frm_Kalibrierbericht::Speichern(bool pdf) {
    bericht::Berichtsdaten d;
    if (!Daten(d)) {
        return;
    }
    // Stored as soon as the entries pass, even when the file dialog is then cancelled or writing
    // fails.
    Merken();
    // The proposed name, e.g. the report title, a space, then "0x00001A2B.pdf".
    const QString vorschlag = Teiltext(949, 0) + QLatin1Char(' ') + d.seriennummer +
                              (pdf ? QStringLiteral(".pdf") : QStringLiteral(".csv"));
    const QString pfad = ui::dialoge().DateiSpeichernName(
        this, texts::HoleText(6), vorschlag,
        ui::DateiFilter(pdf ? QStringLiteral("PDF (*.pdf)|*.pdf")
                            : QStringLiteral("CSV (*.csv)|*.csv")));
    if (pfad.isEmpty()) {
        return;
    }
    // The number is given once the report is really made, and kept for the
    // PDF and the CSV of this dialog, also when a save is tried again.
    if (m_nummer.isEmpty()) {
        // Drawn from the counter for the year of the report's creation time.
        m_nummer = settings::NaechsteBerichtsnummer(d.erstellt.date().year());
    }
    d.nummer = m_nummer;
    const bericht::Berichtstexte texte = Berichtstexte();
    const QByteArray inhalt =
        pdf ? bericht::BerichtAlsPdf(d, texte, QLocale()) : bericht::BerichtAlsCsv(d, texte);
    // A nonzero result is an error code, shown as its runtime message; the number already drawn
    // stays for the next attempt.
    if (const int fehler = ui::SchreibeDatei(pfad, inhalt)) {
        Melde(ui::Symbol::Kritisch, texts::Laufzeitmeldung(fehler));
        return;
    }
    // The journal entry of the documented write keeps the report's number.
    if (!m_eingetragen && d.journalEintrag > 0) {
        if (journal::Journal *j = journal::Aktuell()) {
            m_eingetragen = j->SetzeBerichtsnummer(d.journalEintrag, m_nummer);
        }
    }
    // Only after a written PDF with the box checked; when opening fails, a warning is shown and
    // the file stays written.
    if (pdf && chk_Oeffnen->isChecked() && Anzeigen && !Anzeigen(pfad)) {
        Melde(ui::Symbol::Warnung, Teiltext(959, 2));
    }
}

// Without measured points no report can be made, so an information message is shown instead of the
// dialog.
void KalibrierberichtZeigen(const Berichtsgrundlage &grundlage, QWidget *eltern) {
    if (grundlage.daten.punkte.empty()) {
        Melde(ui::Symbol::Information, Teiltext(959, 0));
        return;
    }
    frm_Kalibrierbericht dialog(grundlage, eltern);
    ui::dialoge().Modal(&dialog);
}

} // namespace tabs
