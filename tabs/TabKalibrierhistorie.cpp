#include "tabs/TabKalibrierhistorie.h"

#include "bus/BusBibliothek.h"
#include "bus/GeraeteTabelle.h"
#include "bus/OleDatum.h"
#include "bus/Zugriff.h"
#include "files/Historiendatei.h"
#include "files/Textdatei.h"
#include "instrument/Dateiablage.h"
#include "instrument/Eingabehilfen.h"
#include "instrument/Tabregeln.h"
#include "texts/Laufzeitfehler.h"
#include "texts/Texte.h"
#include "ui/Codepage.h"
#include "ui/Dateien.h"
#include "ui/Dialoge.h"
#include "ui/Edition.h"
#include "ui/Rahmen.h"
#include "ui/Steuerelemente.h"
#include "ui/Twips.h"
#include "ui/Uhr.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tabs {

using encoders::KalArt;

namespace {

enum : int16_t { Parameterzugriff = 248 };
constexpr int Schreiben = 256;
constexpr int Satzwahl = 0;
constexpr int32_t Standardsatz = 0;
constexpr int32_t Historiensatz = 2;
constexpr int Intervall = 2;
constexpr int Anzahl = 1;
constexpr int NichtGenutzt = 2;
// The progress bar counts up to this many records and then stays full.
constexpr int ErwarteteRecords = 16;

constexpr int Feld(int satz, int k) {
    return 8 * (satz - 1) + 2 + k;
}

// Parameters from 256 on are write codes, so a set holds no record whose
// last field would lie there. A larger count is a garbled answer (an unset
// word reads 65535), not that many rows to allocate and read.
constexpr int MaxRecords = (Schreiben - 1 - Feld(1, 8)) / 8 + 1;

ui::Rahmen *Rahmen() {
    return ui::rahmen();
}

// A number with fixed decimals in the user's locale, as the patterns "0.00" show it.
QString Fest(double wert, int stellen) {
    QLocale ort;
    ort.setNumberOptions(QLocale::OmitGroupSeparator);
    return ort.toString(wert, 'f', stellen);
}

// A rating with at least three digits, as the pattern "000".
QString Dreistellig(int32_t wert) {
    return QStringLiteral("%1").arg(wert, 3, 10, QLatin1Char('0'));
}

struct Spalte {
    int text;
    int breite;
    QString zusatz;
};

} // namespace

TabKalibrierhistorie::TabKalibrierhistorie(instrument::Fensterkontext &kontext, QWidget *eltern)
    : Registerseite(kontext, eltern) {
    setObjectName(QStringLiteral("TabKalibrierhistorie"));
    frm_KalData = ui::Benannt<QGroupBox>("frm_KalData", this);
    grd_KalData = ui::Benannt<QTableWidget>("grd_KalData", frm_KalData);
    grd_KalData->setColumnCount(6);
    grd_KalData->verticalHeader()->setVisible(false);
    grd_KalData->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd_KalData->setSelectionBehavior(QAbstractItemView::SelectRows);
    grd_KalData->setSelectionMode(QAbstractItemView::ContiguousSelection);
    grd_KalData->setTabKeyNavigation(false);
    grd_KalData->setWordWrap(false);
    grd_KalData->installEventFilter(this);
    btn_KalData_laden = ui::Knopf("btn_KalData_laden", this);
    btn_KalData_saveFile = ui::Knopf("btn_KalData_saveFile", this);
    btn_KalData_saveFile->setEnabled(false);
    frm_CalInterval = ui::Benannt<QGroupBox>("frm_CalInterval", this);
    txb_CalInterval = ui::Benannt<QLineEdit>("txb_CalInterval", frm_CalInterval);
    lbl_CalIntervalTage = ui::Beschriftung("lbl_CalIntervalTage", frm_CalInterval);
    btn_CalInterval_speichern = ui::Knopf("btn_CalInterval_speichern", frm_CalInterval);
    btn_CalInterval_speichern->setEnabled(false);
    lbl_KalFaellig = ui::Beschriftung("lbl_KalFaellig", frm_CalInterval);
    frm_CalInterval->hide();

    auto *daten = new QVBoxLayout(frm_KalData);
    daten->addWidget(grd_KalData);
    auto *intervall = new QHBoxLayout(frm_CalInterval);
    txb_CalInterval->setFixedWidth(ui::Twips(900));
    intervall->addWidget(txb_CalInterval);
    intervall->addWidget(lbl_CalIntervalTage);
    intervall->addWidget(btn_CalInterval_speichern);
    intervall->addSpacing(ui::Twips(300));
    intervall->addWidget(lbl_KalFaellig);
    intervall->addStretch(1);
    auto *seite = new QVBoxLayout(this);
    seite->setContentsMargins(ui::Twips(200), ui::Twips(100), ui::Twips(200), ui::Twips(100));
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addWidget(btn_KalData_laden);
    knoepfe->addWidget(btn_KalData_saveFile);
    knoepfe->addStretch(1);
    seite->addLayout(knoepfe);
    seite->addWidget(frm_CalInterval);
    seite->addWidget(frm_KalData, 1);

    connect(btn_KalData_laden, &QPushButton::clicked, this,
            &TabKalibrierhistorie::btn_KalData_laden_Click);
    connect(btn_KalData_saveFile, &QPushButton::clicked, this,
            [this] { pHHistorieSpeichernUnter(); });
    connect(txb_CalInterval, &QLineEdit::textChanged, this,
            &TabKalibrierhistorie::txb_CalInterval_Change);
    connect(btn_CalInterval_speichern, &QPushButton::clicked, this,
            &TabKalibrierhistorie::btn_CalInterval_speichern_Click);
    SetzeTexte();
}

QString TabKalibrierhistorie::Reitertext() const {
    return texts::HoleText(782) + m_art.suffix;
}

void TabKalibrierhistorie::SetzeTexte() {
    using texts::HoleText;
    btn_KalData_laden->setText(HoleText(784));
    btn_KalData_saveFile->setText(HoleText(783));
    frm_KalData->setTitle(HoleText(782));
    frm_CalInterval->setTitle(HoleText(789));
    lbl_CalIntervalTage->setText(HoleText(790));
    btn_CalInterval_speichern->setText(HoleText(956));
    GitterLayout();
}

void TabKalibrierhistorie::NachIdentifikation() {
    m_art = encoders::KalibrierArt(m_kontext.Daten.Typkennung);
    GitterLayout();
}

void TabKalibrierhistorie::GitterLayout() {
    using texts::HoleText;
    std::vector<Spalte> spalten = {{908, 300, {}},  {909, 1700, {}}, {785, 1200, {}},
                                   {786, 1450, {}}, {787, 1450, {}}, {788, 1000, {}}};
    if (m_art.art == KalArt::Leitfaehigkeit) {
        spalten.resize(4);
        spalten[2] = {m_art.zellkorrektur ? 796 : 794, 2000, {}};
        spalten[3] = {795, 1450, {}};
    } else if (m_art.art == KalArt::Sauerstoff) {
        spalten[2] = {797, 1000, {}};
        spalten[3] = {798, 1900, QStringLiteral(" < 100 %Sat O2")};
        spalten[4] = {798, 1900, QStringLiteral(" > 100 %Sat O2")};
    }
    grd_KalData->setColumnCount(static_cast<int>(spalten.size()));
    QStringList koepfe;
    for (std::size_t s = 0; s < spalten.size(); ++s) {
        koepfe << HoleText(spalten[s].text) + spalten[s].zusatz;
    }
    grd_KalData->setHorizontalHeaderLabels(koepfe);
    // Each column as wide as its values need, and its title whole.
    for (std::size_t s = 0; s < spalten.size(); ++s) {
        const int spalte = static_cast<int>(s);
        grd_KalData->setColumnWidth(
            spalte, std::max(ui::Twips(spalten[s].breite),
                             grd_KalData->horizontalHeader()->sectionSizeHint(spalte)));
    }
    if (m_art.art == KalArt::Sauerstoff) {
        frm_KalData->setMinimumWidth(
            ui::Twips(m_art.suffix == QLatin1String(" dO2") ? 9400 : 9300));
    }
}

QString TabKalibrierhistorie::Zelle(int zeile, int spalte) const {
    if (zeile == 0) {
        const QTableWidgetItem *k = grd_KalData->horizontalHeaderItem(spalte);
        return k ? k->text() : QString();
    }
    const QTableWidgetItem *z = grd_KalData->item(zeile - 1, spalte);
    return z ? z->text() : QString();
}

void TabKalibrierhistorie::SetzeZelle(int zeile, int spalte, const QString &text) {
    grd_KalData->setItem(zeile - 1, spalte, new QTableWidgetItem(text));
}

QStringList TabKalibrierhistorie::Zeile(int zeile) const {
    QStringList zellen;
    for (int s = 0; s < grd_KalData->columnCount(); ++s) {
        zellen << Zelle(zeile, s);
    }
    return zellen;
}

bool TabKalibrierhistorie::Angeboten() const {
    const instrument::Geraetedaten &d = m_kontext.Daten;
    if (d.Basisadresse <= 0) {
        return false;
    }
    if (instrument::TabAngeboten(d.Typkennung, d.Firmwareversion,
                                 instrument::TabKalibrierhistorie)) {
        return true;
    }
    instrument::Melde(ui::Symbol::Warnung, bus::HoleFehlertext(bus::ErgNichtVorhanden));
    return false;
}

void TabKalibrierhistorie::FaelligZeigen() {
    if (!m_letzteKalibrierung.isValid() || KalIntervall <= 0) {
        lbl_KalFaellig->clear();
        return;
    }
    const QDate faellig = m_letzteKalibrierung.addDays(KalIntervall);
    const QDate heute = ui::uhr().Jetzt().date();
    const QString datum = QLocale().toString(faellig, QLocale::ShortFormat);
    const int text = faellig < heute ? 814 : heute.daysTo(faellig) <= 14 ? 815 : 813;
    lbl_KalFaellig->setText(texts::HoleText(text).arg(datum));
    lbl_KalFaellig->setStyleSheet(text == 813 ? QString() : QStringLiteral("color: red"));
    if (text != 813 && m_kontext.Hinweis) {
        m_kontext.Hinweis(lbl_KalFaellig->text());
    }
}

QString TabKalibrierhistorie::Unbekannt() {
    return QStringLiteral("---");
}

void TabKalibrierhistorie::btn_KalData_laden_Click() {
    if (!Angeboten()) {
        return;
    }
    instrument::Sanduhr sanduhr;
    if (auto *r = Rahmen()) {
        r->ZeigeFortschritt(texts::HoleText(784));
        r->SetzeFortschritt(0);
    }
    const int16_t adresse = m_kontext.Daten.Basisadresse;
    auto sende = [adresse](int code, int32_t &daten) {
        double wert = code;
        return instrument::Sende(adresse, Parameterzugriff, wert, daten);
    };
    auto satz = [&](int32_t nummer) {
        int32_t daten = nummer;
        return sende(Schreiben + Satzwahl, daten);
    };
    int punkt = 1;
    bool historie = false;
    int16_t r = satz(Standardsatz);
    if (r >= 0) {
        int32_t tage = 0;
        r = sende(Intervall, tage);
        if (r >= 0) {
            KalIntervall = tage;
            frm_CalInterval->show();
            txb_CalInterval->setEnabled(true);
            txb_CalInterval->setText(QString::number(KalIntervall));
            btn_CalInterval_speichern->setEnabled(false);
        }
    }
    if (r >= 0) {
        r = satz(Historiensatz);
        historie = r >= 0;
    }
    if (r >= 0) {
        punkt = 2;
        int32_t anzahl = 0;
        // Rows of an earlier read never stand under a count that failed.
        const int16_t gezaehlt = sende(Anzahl, anzahl);
        int32_t leer = 0;
        if (gezaehlt >= 0) {
            sende(NichtGenutzt, leer);
        }
        KalAnzahl = gezaehlt < 0 ? 0 : anzahl;
        if (gezaehlt < 0 || anzahl > MaxRecords || KalAnzahl < 1) {
            KalAnzahl = 0;
            // A history found empty leaves the last one shown; one that could
            // not be counted shows nothing.
            if (gezaehlt < 0) {
                grd_KalData->setRowCount(0);
            }
            btn_KalData_saveFile->setEnabled(false);
            r = gezaehlt < 0          ? gezaehlt
                : anzahl > MaxRecords ? static_cast<int16_t>(bus::ErgUngueltig)
                                      : r;
        } else {
            // No cell of an earlier read may stay behind a field that fails.
            grd_KalData->clearContents();
            grd_KalData->setRowCount(KalAnzahl);
            auto &bus = bus::Bus();
            // A field that fails shows "---" (so in the file and the
            // clipboard), never an invented value; the first failure is said
            // once, and silence ends the reading.
            int16_t feldfehler = 0;
            int feldRecord = 0;
            bool stumm = false;
            for (int i = 1; i <= KalAnzahl; ++i) {
                int32_t f[9] = {};
                bool da[9] = {};
                auto lies = [&](int k) {
                    if (stumm) {
                        return;
                    }
                    const int16_t e = sende(Feld(i, k), f[k]);
                    da[k] = e >= 0;
                    if (e < 0 && feldfehler == 0) {
                        feldfehler = e;
                        feldRecord = i;
                    }
                    stumm = e == bus::ErgKeineAntwort || e == bus::ErgKeineAntwort22;
                };
                SetzeZelle(i, 0, QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
                lies(1);
                lies(2);
                double datum = 0;
                if (!da[1] || !da[2]) {
                    SetzeZelle(i, 1, Unbekannt());
                } else if (bus.ConvertIntsToDate(f[2], f[1], datum) == 0 && std::isfinite(datum)) {
                    const QDateTime zeit = bus::OleDatumZuZeit(datum);
                    if (zeit.date().isValid() &&
                        (!m_letzteKalibrierung.isValid() || zeit.date() > m_letzteKalibrierung)) {
                        m_letzteKalibrierung = zeit.date();
                    }
                    QString text = QLocale().toString(zeit.date(), QLocale::ShortFormat);
                    if (zeit.time() != QTime(0, 0)) {
                        text += QLatin1Char(' ') +
                                QLocale().toString(zeit.time(), QLocale::ShortFormat);
                    }
                    SetzeZelle(i, 1, text);
                }
                lies(3);
                lies(4);
                for (int k = 5; k <= 8; ++k) {
                    lies(k);
                }
                auto unbekannt = [&](std::initializer_list<int> felder) {
                    for (int k : felder) {
                        if (!da[k]) {
                            return true;
                        }
                    }
                    return false;
                };
                if (m_art.art == KalArt::Leitfaehigkeit) {
                    const auto zelle = encoders::Zellkonstante(f[5], f[6], m_art.zellkorrektur);
                    SetzeZelle(i, 2,
                               unbekannt({5, 6}) ? Unbekannt()
                               : zelle ? Fest(zelle->wert, zelle->stellen) + zelle->einheit
                                       : QString());
                    const auto wert = encoders::Kalibrierwert(f[8], f[7]);
                    SetzeZelle(i, 3,
                               unbekannt({7, 8}) ? Unbekannt()
                               : wert            ? Fest(wert->wert, wert->stellen) + wert->einheit
                                                 : QString());
                } else if (m_art.art == KalArt::Sauerstoff) {
                    SetzeZelle(i, 2,
                               unbekannt({5}) ? Unbekannt()
                                              : QString::number(encoders::KalVorzeichen(f[5])));
                    SetzeZelle(i, 3, unbekannt({6}) ? Unbekannt() : Fest(f[6] / 1000.0, 3));
                    SetzeZelle(i, 4, unbekannt({7}) ? Unbekannt() : Fest(f[7] / 1000.0, 3));
                    SetzeZelle(i, 5,
                               unbekannt({8}) ? Unbekannt()
                                              : Dreistellig(f[8]) + QStringLiteral(" %"));
                } else {
                    SetzeZelle(i, 2,
                               unbekannt({5}) ? Unbekannt()
                                              : Fest(encoders::KalVorzeichen(f[5]) / 20.0, 2) +
                                                    QStringLiteral(" mV"));
                    SetzeZelle(i, 3,
                               unbekannt({6}) ? Unbekannt()
                                              : Fest(-f[6] / 1000.0, 3) + QStringLiteral(" mV/pH"));
                    SetzeZelle(i, 4,
                               unbekannt({7}) ? Unbekannt()
                                              : Fest(-f[7] / 1000.0, 3) + QStringLiteral(" mV/pH"));
                    SetzeZelle(i, 5,
                               unbekannt({8}) ? Unbekannt()
                                              : Dreistellig(f[8]) + QStringLiteral(" %"));
                }
                if (auto *rahmen = Rahmen()) {
                    rahmen->SetzeFortschritt(std::min(i, ErwarteteRecords) * 100 /
                                             ErwarteteRecords);
                }
            }
            btn_KalData_saveFile->setEnabled(true);
            if (stumm) {
                // Said once, by the message that ends the read.
                r = feldfehler;
                punkt = 3;
            } else if (feldfehler != 0) {
                instrument::Melde(ui::Symbol::Keins,
                                  QStringLiteral("Fehler ") + QString::number(feldfehler) +
                                      QStringLiteral(" bei ") + QString::number(feldRecord));
            }
            // Each column at least as wide as its longest value.
            for (int s = 0; s < grd_KalData->columnCount(); ++s) {
                const int vorher = grd_KalData->columnWidth(s);
                grd_KalData->resizeColumnToContents(s);
                grd_KalData->setColumnWidth(
                    s, std::max(vorher, grd_KalData->columnWidth(s) + ui::Twips(100)));
            }
        }
        const int16_t zurueck = satz(Standardsatz);
        historie = zurueck < 0;
        r = r < 0 ? r : zurueck;
    }
    if (r < 0 && historie) {
        // Whatever failed, the instrument goes back to its standard set.
        satz(Standardsatz);
    }
    if (auto *rahmen = Rahmen()) {
        rahmen->SchliesseFortschritt();
    }
    FaelligZeigen();
    if (r < 0) {
        ui::dialoge().Meldung(ui::Symbol::Kritisch, QStringLiteral("KalData_laden"),
                              QStringLiteral("Fehler ") + QString::number(r) +
                                  QStringLiteral(" bei ErrPoint ") + QString::number(punkt));
    }
}

void TabKalibrierhistorie::txb_CalInterval_Change() {
    double tage = 0;
    const bool gueltig = instrument::LiesZahl(txb_CalInterval->text(), tage) &&
                         encoders::IntervallGueltig(tage, m_art.art == KalArt::Leitfaehigkeit);
    btn_CalInterval_speichern->setEnabled(gueltig);
    // A greyed button says why.
    btn_CalInterval_speichern->setToolTip(
        gueltig ? QString()
                : texts::HoleText(812).arg(m_art.art == KalArt::Leitfaehigkeit ? 730 : 365));
    if (gueltig) {
        KalIntervall = static_cast<int32_t>(tage);
    }
}

void TabKalibrierhistorie::btn_CalInterval_speichern_Click() {
    if (!Angeboten()) {
        return;
    }
    instrument::Sanduhr sanduhr;
    const int16_t adresse = m_kontext.Daten.Basisadresse;
    double wert = Schreiben + Satzwahl;
    int32_t daten = Standardsatz;
    int16_t r = instrument::Sende(adresse, Parameterzugriff, wert, daten);
    if (r >= 0) {
        wert = Schreiben + Intervall;
        daten = KalIntervall;
        r = instrument::Sende(adresse, Parameterzugriff, wert, daten);
    }
    if (r < 0 && r != bus::ErgGeaendert) {
        ui::dialoge().Meldung(ui::Symbol::Kritisch, QStringLiteral("KalData_speichern"),
                              QStringLiteral("Fehler ") + QString::number(r) +
                                  QStringLiteral(" bei ErrPoint 1"));
        return;
    }
    // What the instrument kept, which may differ from what was typed.
    KalIntervall = daten;
    txb_CalInterval->setText(QString::number(daten));
    FaelligZeigen();
    if (r == bus::ErgGeaendert) {
        instrument::Melde(ui::Symbol::Information, bus::HoleFehlertext(r));
    } else {
        Bestaetigt();
    }
}

bool TabKalibrierhistorie::eventFilter(QObject *objekt, QEvent *ereignis) {
    if (objekt == grd_KalData && ereignis->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(ereignis)->matches(QKeySequence::Copy)) {
        KopiereAuswahl();
        return true;
    }
    return Registerseite::eventFilter(objekt, ereignis);
}

void TabKalibrierhistorie::KopiereAuswahl() {
    if (m_kopiert) {
        return;
    }
    m_kopiert = true;
    instrument::Sanduhr sanduhr;
    int von = grd_KalData->currentRow();
    int bis = von;
    for (const QTableWidgetSelectionRange &b : grd_KalData->selectedRanges()) {
        von = std::min(von < 0 ? b.topRow() : von, b.topRow());
        bis = std::max(bis, b.bottomRow());
    }
    QString text;
    auto zeile = [&text, this](int z) {
        for (const QString &zelle : Zeile(z)) {
            text += zelle + QLatin1Char('\t');
        }
        text += QStringLiteral("\r\n");
    };
    zeile(0);
    if (von >= 0) {
        for (int z = von; z <= bis; ++z) {
            zeile(z + 1);
        }
    }
    QGuiApplication::clipboard()->setText(text);
    m_kopiert = false;
}

int16_t TabKalibrierhistorie::pHHistorieSpeichernUnter() {
    const QString datei = instrument::SpeichernUnterName(this, m_kontext, 407);
    if (datei.isEmpty()) {
        return 2;
    }
    return pHHistorieSpeichern(datei);
}

int16_t TabKalibrierhistorie::pHHistorieSpeichern(const QString &datei) {
    instrument::Sanduhr sanduhr;
    QList<QStringList> zeilen;
    for (int z = 0; z <= std::min(KalAnzahl, grd_KalData->rowCount()); ++z) {
        zeilen << Zeile(z);
    }
    const QString text = files::HistorieText(instrument::Dateikopf(), texts::HoleText(782),
                                             m_kontext.Daten.Typzeile, zeilen);
    // The history is the instrument's, not an edit of the window: saving it
    // leaves the window's file and its unsaved marks as they are.
    return instrument::TextSchreiben(datei, text, ui::Symbol::Kritisch, texts::HoleText(6));
}

} // namespace tabs
