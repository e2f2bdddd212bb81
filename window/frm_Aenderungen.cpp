/*
 * A dialog over the change journal. Laden fetches entries from the current journal for m_adresse
 * and fills the two filter boxes with the distinct type codes and kinds. Filtern keeps pointers to
 * the matching entries in m_gezeigt and fills the upper table. EintragZeigen fills the lower table
 * with the selected entry's items and enables the buttons. The CSV export writes the filtered
 * entries one line per item. A restore writes an entry's values back and then reloads, since the
 * restore is journaled too.
 */
#include "window/frm_Aenderungen.h"

#include "bus/Zugriff.h"
#include "dienste/Wiederherstellung.h"
#include "settings/Einstellungen.h"
#include "tabs/frm_Kalibrierbericht.h"
#include "texts/Laufzeitfehler.h"
#include "texts/Texte.h"
#include "ui/Dateien.h"
#include "ui/Dialoge.h"
#include "ui/Edition.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

namespace window {

using texts::HoleText;

namespace {

// An incomplete entry gets a fixed text. Otherwise code 0 shows "OK", and any other code is
// narrowed to int16_t for the bus error text.
QString Ergebnistext(const journal::Eintrag &e) {
    if (!e.vollstaendig) {
        return HoleText(831);
    }
    return e.code == 0 ? QStringLiteral("OK") : bus::HoleFehlertext(static_cast<int16_t>(e.code));
}

// Read-only, whole-row single selection, no row header, last column stretched to the width.
QTableWidget *Tabelle(QWidget *eltern, const char *name, const QStringList &koepfe) {
    auto *t = new QTableWidget(0, static_cast<int>(koepfe.size()), eltern);
    t->setObjectName(QString::fromLatin1(name));
    t->setHorizontalHeaderLabels(koepfe);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->verticalHeader()->hide();
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

} // namespace

frm_Aenderungen::frm_Aenderungen(int adresse, QWidget *eltern, int kanaele)
    : QDialog(eltern), m_adresse(adresse), m_kanaele(std::max(kanaele, 1)) {
    setObjectName(QStringLiteral("frm_Aenderungen"));
    // The address is appended only when positive. For adresse 5 the title ends with a dash, text 2
    // and "5".
    setWindowTitle(HoleText(822) + (adresse > 0 ? QStringLiteral(" – ") + HoleText(2) +
                                                      QLatin1Char(' ') + QString::number(adresse)
                                                : QString()));
    cmb_Geraet = new QComboBox(this);
    cmb_Geraet->setObjectName(QStringLiteral("cmb_Geraet"));
    cmb_Art = new QComboBox(this);
    cmb_Art->setObjectName(QStringLiteral("cmb_Art"));
    grd_Eintraege = Tabelle(this, "grd_Eintraege",
                            {HoleText(826), HoleText(2), HoleText(823), HoleText(824),
                             HoleText(827), tabs::Teiltext(949, 1)});
    grd_Posten = Tabelle(this, "grd_Posten",
                         {QString(), HoleText(828), HoleText(829), HoleText(830), HoleText(827)});
    btn_Wiederherstellen = new QPushButton(HoleText(832), this);
    btn_Wiederherstellen->setObjectName(QStringLiteral("btn_Wiederherstellen"));
    btn_CsvExport = new QPushButton(HoleText(833), this);
    btn_CsvExport->setObjectName(QStringLiteral("btn_CsvExport"));
    btn_Schliessen = new QPushButton(QStringLiteral("OK"), this);
    btn_Schliessen->setObjectName(QStringLiteral("btn_Schliessen"));

    auto *filter = new QHBoxLayout;
    auto *geraet = new QLabel(HoleText(823) + QLatin1Char(':'), this);
    // The buddies let the labels' mnemonics move focus to the boxes.
    geraet->setBuddy(cmb_Geraet);
    auto *art = new QLabel(HoleText(824) + QLatin1Char(':'), this);
    art->setBuddy(cmb_Art);
    filter->addWidget(geraet);
    filter->addWidget(cmb_Geraet, 1);
    filter->addWidget(art);
    filter->addWidget(cmb_Art, 1);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addWidget(btn_Wiederherstellen);
    knoepfe->addWidget(btn_CsvExport);
    knoepfe->addStretch(1);
    knoepfe->addWidget(btn_Schliessen);
    auto *aussen = new QVBoxLayout(this);
    aussen->addLayout(filter);
    aussen->addWidget(grd_Eintraege, 1);
    aussen->addWidget(grd_Posten, 2);
    aussen->addLayout(knoepfe);
    resize(760, 560);

    // Any change to either box reruns the filter. Laden blocks these signals while refilling.
    connect(cmb_Geraet, &QComboBox::currentIndexChanged, this, &frm_Aenderungen::Filtern);
    connect(cmb_Art, &QComboBox::currentIndexChanged, this, &frm_Aenderungen::Filtern);
    connect(grd_Eintraege, &QTableWidget::itemSelectionChanged, this,
            &frm_Aenderungen::EintragZeigen);
    connect(btn_CsvExport, &QPushButton::clicked, this, &frm_Aenderungen::btn_CsvExport_Click);
    connect(btn_Wiederherstellen, &QPushButton::clicked, this,
            &frm_Aenderungen::btn_Wiederherstellen_Click);
    connect(btn_Schliessen, &QPushButton::clicked, this, &QDialog::accept);
    // Called last, because Filtern and EintragZeigen use every table and button created above.
    Laden();
}

void frm_Aenderungen::Laden() {
    journal::Journal *j = journal::Aktuell();
    // Without a current journal the list is empty. Both boxes then hold only the first item, and
    // the tables stay empty.
    m_alle = j ? j->Eintraege(m_adresse, 1000, m_kanaele) : std::vector<journal::Eintrag>{};
    // std::set drops duplicates and sorts, so each type code and kind appears once and in order.
    std::set<QString> geraete;
    std::set<QString> arten;
    for (const journal::Eintrag &e : m_alle) {
        geraete.insert(e.geraet.typkennung);
        arten.insert(e.art);
    }
    for (auto [box, werte] : {std::pair{cmb_Geraet, &geraete}, std::pair{cmb_Art, &arten}}) {
        // Blocked so that clear and the adds do not each trigger Filtern. It runs once at the end.
        // Refilling puts each box back on its first item, so a reload resets both filters.
        const QSignalBlocker sperre(box);
        box->clear();
        // Empty data stands for no filter, which Filtern checks with isEmpty.
        box->addItem(HoleText(825), QString());
        for (const QString &w : *werte) {
            box->addItem(w, w);
        }
    }
    Filtern();
}

void frm_Aenderungen::Filtern() {
    const QString geraet = cmb_Geraet->currentData().toString();
    const QString art = cmb_Art->currentData().toString();
    // The pointers point into m_alle. Laden replaces m_alle and then calls Filtern, which rebuilds
    // them.
    m_gezeigt.clear();
    for (const journal::Eintrag &e : m_alle) {
        if ((geraet.isEmpty() || e.geraet.typkennung == geraet) &&
            (art.isEmpty() || e.art == art)) {
            m_gezeigt.push_back(&e);
        }
    }
    grd_Eintraege->setRowCount(static_cast<int>(m_gezeigt.size()));
    for (int z = 0; z < grd_Eintraege->rowCount(); ++z) {
        const journal::Eintrag &e = *m_gezeigt[static_cast<size_t>(z)];
        // Keeps the first 19 characters of the ISO-style local time, down to the second, and shows
        // the T separator as a space.
        const QStringList zellen = {e.lokal.left(19).replace(QLatin1Char('T'), QLatin1Char(' ')),
                                    QString::number(e.adresse),
                                    e.geraet.typ + QLatin1Char(' ') + e.geraet.typkennung,
                                    e.art,
                                    Ergebnistext(e),
                                    e.berichtsnummer};
        for (int s = 0; s < zellen.size(); ++s) {
            grd_Eintraege->setItem(z, s, new QTableWidgetItem(zellen[s]));
        }
    }
    grd_Eintraege->resizeColumnsToContents();
    // The explicit EintragZeigen below also covers an empty table, and a row 0 that was already
    // selected, where no selection signal fires.
    if (grd_Eintraege->rowCount() > 0) {
        grd_Eintraege->selectRow(0);
    }
    EintragZeigen();
}

const journal::Eintrag *frm_Aenderungen::Gewaehlt() const {
    // currentRow is -1 with nothing selected. The bounds check turns that, or a row past the list,
    // into nullptr.
    const int z = grd_Eintraege->currentRow();
    return z >= 0 && z < static_cast<int>(m_gezeigt.size()) ? m_gezeigt[static_cast<size_t>(z)]
                                                            : nullptr;
}

void frm_Aenderungen::EintragZeigen() {
    const journal::Eintrag *e = Gewaehlt();
    // With no entry the row count is 0, and the loop never runs.
    grd_Posten->setRowCount(e ? static_cast<int>(e->posten.size()) : 0);
    for (int z = 0; e && z < grd_Posten->rowCount(); ++z) {
        const dienste::Journalposten &p = e->posten[static_cast<size_t>(z)];
        // The last column stays empty for an item that was not sent. Otherwise it shows "OK" or
        // the bus error text.
        const QStringList zellen = {p.name, p.vorher, p.geschrieben, p.gelesen,
                                    !p.gesendet   ? QString()
                                    : p.code == 0 ? QStringLiteral("OK")
                                                  : bus::HoleFehlertext(p.code)};
        for (int s = 0; s < zellen.size(); ++s) {
            auto *zelle = new QTableWidgetItem(zellen[s]);
            // A value the write changed stands out.
            if (s == 3 && p.vorher != p.gelesen) {
                QFont f = zelle->font();
                f.setBold(true);
                zelle->setFont(f);
            }
            grd_Posten->setItem(z, s, zelle);
        }
    }
    grd_Posten->resizeColumnsToContents();
    // Restore needs a selected entry whose kind can be restored. Export needs only a non-empty
    // filtered list.
    btn_Wiederherstellen->setEnabled(e && dienste::Wiederherstellbar(e->art));
    btn_CsvExport->setEnabled(!m_gezeigt.empty());
}

void frm_Aenderungen::btn_CsvExport_Click() {
    const QString datei = ui::dialoge().DateiSpeichernName(this, HoleText(833), QString(),
                                                           QStringLiteral("CSV (*.csv)"));
    // An empty name means the save dialog was cancelled.
    if (datei.isEmpty()) {
        return;
    }
    // Doubles inner quotes and wraps the text in quotes, so a"b becomes "a""b".
    auto feld = [](QString t) {
        return QLatin1Char('"') + t.replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
               QLatin1Char('"');
    };
    // After the header comes one line per item, each repeating its entry's columns. An entry
    // without items writes no line.
    QString csv = QStringLiteral("id,utc,local,user,program,interface,address,type,type_id,"
                                 "firmware,kind,complete,code,report,item,before,written,"
                                 "read_back,item_code\r\n");
    for (const journal::Eintrag *e : m_gezeigt) {
        // Numbers, timestamps, lokal and typkennung go in unquoted. Free text goes through feld.
        const QString kopf =
            QStringList{QString::number(e->id),
                        e->utc.toString(Qt::ISODateWithMs),
                        e->lokal,
                        feld(e->benutzer),
                        feld(e->programm + QLatin1Char(' ') + e->version),
                        feld(e->schnittstelle),
                        QString::number(e->adresse),
                        feld(e->geraet.typ),
                        e->geraet.typkennung,
                        QString::number(e->geraet.firmware),
                        feld(e->art),
                        e->vollstaendig ? QStringLiteral("1") : QStringLiteral("0"),
                        QString::number(e->code),
                        feld(e->berichtsnummer)}
                .join(QLatin1Char(','));
        for (const dienste::Journalposten &p : e->posten) {
            csv += kopf + QLatin1Char(',') +
                   QStringList{feld(p.name), feld(p.vorher), feld(p.geschrieben), feld(p.gelesen),
                               QString::number(p.code)}
                       .join(QLatin1Char(',')) +
                   QStringLiteral("\r\n");
        }
    }
    // Written as UTF-8 with CRLF line ends. A nonzero result is shown as a runtime message.
    const int fehler = ui::SchreibeDatei(datei, csv.toUtf8());
    if (fehler != 0) {
        ui::dialoge().Meldung(ui::Symbol::Warnung, windowTitle(), texts::Laufzeitmeldung(fehler));
    }
}

void frm_Aenderungen::btn_Wiederherstellen_Click() {
    const journal::Eintrag *e = Gewaehlt();
    if (!e || !dienste::Wiederherstellbar(e->art)) {
        return;
    }
    // Nothing is written before the user confirms.
    if (!ui::dialoge().FrageJaNein(windowTitle(), HoleText(771))) {
        return;
    }
    dienste::Schutzfreigabe freigabe;
    dienste::Fortschritt still;
    dienste::Wiederherstellung r;
    // Runs the restore again while it asks about deleting corrections and the user answers yes.
    // Each yes sets korrekturenLoeschen in the same freigabe. A no, or any other result, ends the
    // loop.
    for (;;) {
        r = dienste::StelleWiederHer(e->art, static_cast<int16_t>(e->adresse), e->geraet.typkennung,
                                     e->posten, settings::LeseFreigabecode(), freigabe, still);
        if (r.frage != dienste::Frage::KorrekturenLoeschen ||
            !ui::dialoge().FrageJaNein(ui::Produktname(), HoleText(773))) {
            break;
        }
        freigabe.korrekturenLoeschen = true;
    }
    // The first matching case decides the message: not possible, then another device, then the
    // logger-data lock, then other locks or errors.
    if (!r.moeglich) {
        ui::dialoge().Meldung(ui::Symbol::Warnung, windowTitle(), HoleText(835));
    } else if (r.anderesGeraet) {
        ui::dialoge().Meldung(
            ui::Symbol::Warnung, windowTitle(),
            HoleText(834).arg(e->geraet.typ + QLatin1Char(' ') + e->geraet.typkennung));
    } else if (r.sperre == dienste::Sperre::LoggerDaten) {
        ui::dialoge().Meldung(ui::Symbol::Warnung, windowTitle(), HoleText(772));
    } else if (r.sperre != dienste::Sperre::Keine || r.abbruch != 0 ||
               (r.code != 0 && r.frage == dienste::Frage::Keine)) {
        ui::dialoge().Meldung(ui::Symbol::Warnung, windowTitle(),
                              bus::HoleFehlertext(r.abbruch != 0 ? r.abbruch : r.code));
    } else if (r.frage == dienste::Frage::Keine) {
        ui::dialoge().Meldung(ui::Symbol::Information, windowTitle(), HoleText(818).arg(r.werte));
    }
    // Geschrieben is told whenever the restore was possible and for the same device, whatever its
    // code.
    if (r.moeglich && !r.anderesGeraet && Geschrieben) {
        Geschrieben(e->adresse);
    }
    // The restore is an entry of its own.
    Laden();
}

} // namespace window
