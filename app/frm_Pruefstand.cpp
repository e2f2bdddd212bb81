/*
 * A dialog that edits the simulated bench in place. The table lists the bench's instruments by
 * address. The controls below act on the instrument in the selected row, which is found again
 * through the address in column 0. Changes are written straight into the shared Pruefstand object.
 * Auffrischen redraws the table after changes that show there, and AuswahlGeaendert enables only
 * the controls the chosen instrument supports. Number boxes are read through Zahl, which refuses
 * bad or out-of-range input with a message; reset reloads the bench, and save writes it as JSON.
 */
#include "app/frm_Pruefstand.h"

#include "bus/Zugriff.h"
#include "buslib/PruefstandLaden.h"
#include "buslib/PruefstandSchreiben.h"
#include "texts/Laufzeitfehler.h"
#include "texts/Texte.h"
#include "ui/Dateien.h"
#include "ui/Dialoge.h"
#include "ui/Steuerelemente.h"
#include "ui/Twips.h"
#include "ui/Zahleingabe.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace app {

using texts::HoleText;

frm_Pruefstand::frm_Pruefstand(std::shared_ptr<buslib::Pruefstand> stand, QString quelle,
                               QWidget *eltern)
    : QDialog(eltern), m_stand(std::move(stand)), m_quelle(std::move(quelle)) {
    setObjectName(QStringLiteral("frm_Pruefstand"));
    grd_Geraete = ui::Benannt<QTableWidget>("grd_Geraete", this);
    // Four columns, filled by Auffrischen in this order: address, type name, plugged state, logger
    // record count.
    grd_Geraete->setColumnCount(4);
    // Cells are read-only; every change goes through the controls below.
    grd_Geraete->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd_Geraete->setSelectionBehavior(QAbstractItemView::SelectRows);
    grd_Geraete->setSelectionMode(QAbstractItemView::SingleSelection);
    grd_Geraete->verticalHeader()->setVisible(false);
    grd_Geraete->horizontalHeader()->setStretchLastSection(true);
    // One Tab stop for the table: the arrow keys choose the instrument.
    grd_Geraete->setTabKeyNavigation(false);
    btn_Abziehen = ui::Benannt<QPushButton>("btn_Abziehen", this);
    txb_Messwert = ui::Benannt<QLineEdit>("txb_Messwert", this);
    txb_Schwankung = ui::Benannt<QLineEdit>("txb_Schwankung", this);
    btn_Messwert = ui::Benannt<QPushButton>("btn_Messwert", this);
    chk_LoggerAn = ui::Benannt<QCheckBox>("chk_LoggerAn", this);
    txb_Datensaetze = ui::Benannt<QLineEdit>("txb_Datensaetze", this);
    btn_LoggerFuellen = ui::Benannt<QPushButton>("btn_LoggerFuellen", this);
    btn_LoggerLeeren = ui::Benannt<QPushButton>("btn_LoggerLeeren", this);
    txb_Befehl = ui::Benannt<QLineEdit>("txb_Befehl", this);
    txb_Ergebnis = ui::Benannt<QLineEdit>("txb_Ergebnis", this);
    txb_Behaltwert = ui::Benannt<QLineEdit>("txb_Behaltwert", this);
    chk_Stumm = ui::Benannt<QCheckBox>("chk_Stumm", this);
    btn_Stoerung = ui::Benannt<QPushButton>("btn_Stoerung", this);
    btn_StoerungenLoeschen = ui::Benannt<QPushButton>("btn_StoerungenLoeschen", this);
    txb_Leitungszeit = ui::Benannt<QLineEdit>("txb_Leitungszeit", this);
    btn_Leitungszeit = ui::Benannt<QPushButton>("btn_Leitungszeit", this);
    btn_Zuruecksetzen = ui::Benannt<QPushButton>("btn_Zuruecksetzen", this);
    btn_Speichern = ui::Benannt<QPushButton>("btn_Speichern", this);
    // Starting values: 100 records to fill, and the result -44, which btn_Stoerung_Click treats as
    // a write carried out while another value is kept.
    txb_Datensaetze->setText(QStringLiteral("100"));
    txb_Ergebnis->setText(QStringLiteral("-44"));

    // Each row has a label in column 0 and up to three widgets in columns 1 to 3; extra buttons go
    // into column 4.
    auto *geraet = new QGridLayout;
    int z = 0;
    auto zeile = [&](const char *label, QWidget *a, QWidget *b = nullptr, QWidget *c = nullptr) {
        geraet->addWidget(ui::Benannt<QLabel>(label, this), z, 0);
        geraet->addWidget(a, z, 1);
        if (b) {
            geraet->addWidget(b, z, 2);
        }
        if (c) {
            geraet->addWidget(c, z, 3);
        }
        ++z;
    };
    zeile("lbl_Abziehen", btn_Abziehen);
    zeile("lbl_Messwert", txb_Messwert, txb_Schwankung, btn_Messwert);
    zeile("lbl_Logger", chk_LoggerAn, txb_Datensaetze, btn_LoggerFuellen);
    // z - 1 is the row zeile has just filled, so the empty-logger button joins the logger row in
    // column 4.
    geraet->addWidget(btn_LoggerLeeren, z - 1, 4);
    zeile("lbl_Stoerung", txb_Befehl, txb_Ergebnis, txb_Behaltwert);
    geraet->addWidget(btn_Stoerung, z - 1, 4);
    // The mute box gets an unlabelled row of its own, spanning columns 1 to 3, so z is advanced by
    // hand after it.
    geraet->addWidget(chk_Stumm, z, 1, 1, 3);
    geraet->addWidget(btn_StoerungenLoeschen, z, 4);
    ++z;
    zeile("lbl_Leitungszeit", txb_Leitungszeit, btn_Leitungszeit);
    geraet->addWidget(btn_Zuruecksetzen, z - 1, 4);
    geraet->addWidget(btn_Speichern, z, 4);
    ++z;
    auto *spalte = new QVBoxLayout(this);
    spalte->addWidget(grd_Geraete, 1);
    spalte->addLayout(geraet);
    resize(ui::Twips(9000), ui::Twips(7000));

    connect(grd_Geraete, &QTableWidget::itemSelectionChanged, this,
            &frm_Pruefstand::AuswahlGeaendert);
    connect(btn_Abziehen, &QPushButton::clicked, this, &frm_Pruefstand::btn_Abziehen_Click);
    connect(btn_Messwert, &QPushButton::clicked, this, &frm_Pruefstand::btn_Messwert_Click);
    connect(btn_LoggerFuellen, &QPushButton::clicked, this,
            &frm_Pruefstand::btn_LoggerFuellen_Click);
    connect(btn_LoggerLeeren, &QPushButton::clicked, this, &frm_Pruefstand::btn_LoggerLeeren_Click);
    connect(chk_LoggerAn, &QCheckBox::clicked, this, &frm_Pruefstand::chk_LoggerAn_Click);
    connect(btn_Stoerung, &QPushButton::clicked, this, &frm_Pruefstand::btn_Stoerung_Click);
    connect(btn_StoerungenLoeschen, &QPushButton::clicked, this,
            &frm_Pruefstand::btn_StoerungenLoeschen_Click);
    connect(btn_Leitungszeit, &QPushButton::clicked, this, &frm_Pruefstand::btn_Leitungszeit_Click);
    connect(btn_Zuruecksetzen, &QPushButton::clicked, this,
            &frm_Pruefstand::btn_Zuruecksetzen_Click);
    connect(btn_Speichern, &QPushButton::clicked, this, &frm_Pruefstand::btn_Speichern_Click);
    SetzeTexte();
    Auffrischen();
    // Selecting the first row fires itemSelectionChanged, which enables the controls for that
    // instrument; with an empty bench they stay disabled.
    if (grd_Geraete->rowCount() > 0) {
        grd_Geraete->selectRow(0);
    }
}

void frm_Pruefstand::SetzeTexte() {
    setWindowTitle(HoleText(529));
    grd_Geraete->setHorizontalHeaderLabels(
        {HoleText(524), HoleText(545), HoleText(546), HoleText(502)});
    // The labels have no members; they are found by the object names the constructor gave them, so
    // the names must match.
    findChild<QLabel *>(QStringLiteral("lbl_Messwert"))
        ->setText(HoleText(532) + QStringLiteral(" / ") + HoleText(533));
    findChild<QLabel *>(QStringLiteral("lbl_Logger"))->setText(HoleText(502));
    findChild<QLabel *>(QStringLiteral("lbl_Stoerung"))
        ->setText(HoleText(525) + QStringLiteral(" / ") + HoleText(537) + QStringLiteral(" / ") +
                  HoleText(580));
    txb_Behaltwert->setPlaceholderText(HoleText(583));
    findChild<QLabel *>(QStringLiteral("lbl_Leitungszeit"))->setText(HoleText(541));
    btn_Messwert->setText(HoleText(547));
    chk_LoggerAn->setText(HoleText(534));
    btn_LoggerFuellen->setText(HoleText(535));
    btn_LoggerLeeren->setText(HoleText(536));
    chk_Stumm->setText(HoleText(538));
    btn_Stoerung->setText(HoleText(539));
    btn_StoerungenLoeschen->setText(HoleText(540));
    btn_Leitungszeit->setText(HoleText(547));
    btn_Zuruecksetzen->setText(HoleText(542));
    btn_Speichern->setText(HoleText(581));
    // Called again so that the unplug button's text follows the language as well.
    AuswahlGeaendert();
}

void frm_Pruefstand::Auffrischen() {
    // The selected row is kept before the rows are rewritten, so the same row can be selected
    // again afterwards.
    const int gewaehlt = grd_Geraete->currentRow();
    const auto &geraete = m_stand->Geraete();
    grd_Geraete->setRowCount(static_cast<int>(geraete.size()));
    int r = 0;
    for (const auto &[adresse, g] : geraete) {
        // An instrument without a logger shows "-"; one whose logger is empty shows 0.
        const QString logger =
            g.LoggerDatensaetze ? QString::number(*g.LoggerDatensaetze) : QStringLiteral("-");
        const QStringList felder{QString::number(adresse), bus::HoleTypbezeichnung(g.Typkennung),
                                 HoleText(g.Abgezogen ? 544 : 543), logger};
        for (int s = 0; s < felder.size(); ++s) {
            if (QTableWidgetItem *zelle = grd_Geraete->item(r, s)) {
                zelle->setText(felder[s]);
            } else {
                grd_Geraete->setItem(r, s, new QTableWidgetItem(felder[s]));
            }
        }
        ++r;
    }
    txb_Leitungszeit->setText(QString::number(m_stand->Zeit.TransaktionMs));
    // The row is selected again only if it still exists, since a reset can leave fewer
    // instruments.
    if (gewaehlt >= 0 && gewaehlt < grd_Geraete->rowCount()) {
        grd_Geraete->selectRow(gewaehlt);
    }
    // When the same row stays selected no selection signal fires, so the controls are brought up
    // to date here directly.
    AuswahlGeaendert();
}

buslib::Geraet *frm_Pruefstand::Gewaehlt() const {
    const int r = grd_Geraete->currentRow();
    // No current row, or a row without an address cell, gives null; otherwise the address text is
    // parsed back and looked up on the bench.
    if (r < 0 || !grd_Geraete->item(r, 0)) {
        return nullptr;
    }
    return m_stand->GeraetBei(static_cast<int16_t>(grd_Geraete->item(r, 0)->text().toInt()));
}

void frm_Pruefstand::AuswahlGeaendert() {
    buslib::Geraet *g = Gewaehlt();
    // Controls for bench-wide settings (line time, reset, save) are not in this list and stay
    // enabled.
    for (QWidget *w : std::initializer_list<QWidget *>{
             btn_Abziehen, txb_Messwert, txb_Schwankung, btn_Messwert, chk_LoggerAn,
             txb_Datensaetze, btn_LoggerFuellen, btn_LoggerLeeren, txb_Befehl, txb_Ergebnis,
             chk_Stumm, btn_Stoerung, btn_StoerungenLoeschen}) {
        w->setEnabled(g != nullptr);
    }
    if (!g) {
        return;
    }
    btn_Abziehen->setText(HoleText(g->Abgezogen ? 531 : 530));
    // The value controls act on channel 0 only, and only when the instrument has any channel.
    const bool kanal = !g->Kanaele.empty();
    txb_Messwert->setEnabled(kanal);
    txb_Schwankung->setEnabled(kanal);
    btn_Messwert->setEnabled(kanal);
    if (kanal) {
        txb_Messwert->setText(QString::number(g->Kanaele[0].Nennwert));
        txb_Schwankung->setText(QString::number(g->Kanaele[0].Schwankung));
    }
    // An instrument without a logger has no record count; its logger controls are then disabled
    // and the box is unchecked.
    const bool logger = g->LoggerDatensaetze.has_value();
    chk_LoggerAn->setEnabled(logger);
    chk_LoggerAn->setChecked(logger && g->LoggerAn);
    btn_LoggerFuellen->setEnabled(logger);
    btn_LoggerLeeren->setEnabled(logger);
    txb_Datensaetze->setEnabled(logger);
}

bool frm_Pruefstand::Zahl(QLineEdit *box, double &wert, double min, double max) {
    // Rejects text that does not parse, NaN, infinity and anything outside min to max (both ends
    // allowed); the box is then focused and selected for retyping.
    if (!ui::LiesZahl(box->text(), wert) || !std::isfinite(wert) || wert < min || wert > max) {
        ui::dialoge().Meldung(ui::Symbol::Information, windowTitle(), HoleText(714));
        box->setFocus();
        box->selectAll();
        return false;
    }
    return true;
}

void frm_Pruefstand::btn_Abziehen_Click() {
    if (buslib::Geraet *g = Gewaehlt()) {
        g->Abgezogen = !g->Abgezogen;
        Auffrischen();
    }
}

void frm_Pruefstand::btn_Messwert_Click() {
    buslib::Geraet *g = Gewaehlt();
    double wert = 0;
    double schwankung = 0;
    // Both boxes are checked before anything is written, so a bad spread also leaves the value
    // unchanged.
    if (!g || g->Kanaele.empty() || !Zahl(txb_Messwert, wert, -1e7, 1e7) ||
        !Zahl(txb_Schwankung, schwankung, 0, 1e7)) {
        return;
    }
    g->Kanaele[0].Nennwert = wert;
    g->Kanaele[0].Schwankung = schwankung;
}

void frm_Pruefstand::btn_LoggerFuellen_Click() {
    buslib::Geraet *g = Gewaehlt();
    double n = 0;
    if (!g || !g->LoggerDatensaetze || !Zahl(txb_Datensaetze, n, 1, 1e6)) {
        return;
    }
    // The count is truncated: 12.7 becomes 12; the range 1 to 1e6 fits an int32_t.
    g->LoggerDatensaetze = static_cast<int32_t>(n);
    Auffrischen();
}

void frm_Pruefstand::btn_LoggerLeeren_Click() {
    if (buslib::Geraet *g = Gewaehlt(); g && g->LoggerDatensaetze) {
        // Emptying sets 0 rather than no value, so the instrument keeps its logger and the logger
        // controls stay enabled.
        g->LoggerDatensaetze = 0;
        Auffrischen();
    }
}

void frm_Pruefstand::chk_LoggerAn_Click(bool an) {
    if (buslib::Geraet *g = Gewaehlt(); g && g->LoggerDatensaetze) {
        // Only the flag changes; the table does not show it, so no redraw is needed.
        g->LoggerAn = an;
    }
}

void frm_Pruefstand::btn_Stoerung_Click() {
    buslib::Geraet *g = Gewaehlt();
    if (!g) {
        return;
    }
    // With mute checked every address of the instrument is silenced, and the command, result and
    // value boxes are not read at all.
    if (chk_Stumm->isChecked()) {
        // An instrument covers Adressbreite addresses from Basisadresse on: base 10 with width 3
        // gives 10, 11 and 12.
        for (int k = 0; k < g->Adressbreite(); ++k) {
            m_stand->Verstumme(static_cast<int16_t>(g->Basisadresse + k));
        }
        return;
    }
    double befehl = 0;
    double ergebnis = 0;
    double behalten = 0;
    // A blank or whitespace-only value box means the fault carries no value.
    const bool mitWert = !txb_Behaltwert->text().trimmed().isEmpty();
    // The command must fit 0 to 255 and the result a 16-bit signed number; the value is read only
    // when one is given.
    if (!Zahl(txb_Befehl, befehl, 0, 255) || !Zahl(txb_Ergebnis, ergebnis, -32768, 32767) ||
        (mitWert && !Zahl(txb_Behaltwert, behalten, -1e12, 1e12))) {
        return;
    }
    // Every channel's address answers the command with the result.
    for (int k = 0; k < g->Adressbreite(); ++k) {
        buslib::Stoerung s;
        s.Adresse = static_cast<int16_t>(g->Basisadresse + k);
        s.Befehl = static_cast<int>(befehl);
        s.Ergebnis = static_cast<int16_t>(ergebnis);
        // -44 means the instrument took the write and kept another value:
        // the given one, or the one sent.
        s.Ausfuehren = mitWert || s.Ergebnis == buslib::ergebnis::WertAngepasst;
        if (mitWert) {
            s.Wert = behalten;
        }
        m_stand->Stoere(s);
    }
}

void frm_Pruefstand::btn_StoerungenLoeschen_Click() {
    if (buslib::Geraet *g = Gewaehlt()) {
        for (int k = 0; k < g->Adressbreite(); ++k) {
            m_stand->StoerungenLoeschen(static_cast<int16_t>(g->Basisadresse + k));
        }
    }
}

// Bench-wide: applies to the whole bench, not to the selected instrument.
void frm_Pruefstand::btn_Leitungszeit_Click() {
    double ms = 0;
    if (Zahl(txb_Leitungszeit, ms, 0, 10000)) {
        m_stand->Zeit.TransaktionMs = static_cast<int>(ms);
    }
}

void frm_Pruefstand::btn_Zuruecksetzen_Click() {
    // An empty m_quelle means the dialog runs on the built-in bench, so the reset returns to that.
    const buslib::Ladeergebnis e =
        m_quelle.isEmpty() ? buslib::StandardPruefstand() : buslib::PruefstandAusDatei(m_quelle);
    // If loading fails, the bench stays as it is and the loader's error text is shown.
    if (!e.Stand) {
        ui::dialoge().Meldung(ui::Symbol::Warnung, windowTitle(), e.Fehler);
        return;
    }
    // The loaded instruments are copied into the existing bench object; m_stand itself is not
    // replaced.
    m_stand->UebernimmGeraete(*e.Stand);
    Auffrischen();
}

void frm_Pruefstand::btn_Speichern_Click() {
    // The bench file is offered as the suggested name; an empty result means the user cancelled.
    const QString datei = ui::dialoge().DateiSpeichernName(this, HoleText(581), m_quelle,
                                                           ui::DateiFilter(HoleText(582)));
    if (datei.isEmpty()) {
        return;
    }
    // SchreibeDatei returns 0 on success; any other code is turned into a runtime message.
    const int fehler = ui::SchreibeDatei(datei, buslib::PruefstandAlsJson(*m_stand));
    if (fehler != 0) {
        ui::dialoge().Meldung(ui::Symbol::Warnung, windowTitle(), texts::Laufzeitmeldung(fehler));
    }
}

} // namespace app
