#include "tabs/TabMessungen.h"

#include "bus/BusBibliothek.h"
#include "bus/OleDatum.h"
#include "bus/Zugriff.h"
#include "bus/Zustand.h"
#include "instrument/Loggerzustand.h"
#include "texts/Texte.h"
#include "ui/Dialoge.h"
#include "ui/Rahmen.h"
#include "ui/Twips.h"
#include "ui/Uhr.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace tabs {

using namespace instrument;

namespace {
enum : int16_t {
    Messwert = 0,
    Messart = 199,
    Einheit = 202,
    Datensaetze = 228,
    UhrLesen = 233,
    UhrStellen = 234,
};

QFont Fett(QFont f) {
    f.setBold(true);
    return f;
}

void Sanduhr(bool an) {
    if (auto *r = ui::rahmen()) {
        r->Sanduhr(an);
    }
}

// A reading that is no number.
QString KeinWert() {
    return QStringLiteral("---");
}

// The regional long time format without a time zone, which the instrument does not know.
QString LangeZeit(const QTime &zeit) {
    QString format = QLocale().timeFormat(QLocale::LongFormat);
    format.remove(QLatin1Char('t'));
    return QLocale().toString(zeit, format.trimmed());
}
} // namespace

TabMessungen::TabMessungen(instrument::Fensterkontext &kontext, QWidget *eltern)
    : Registerseite(kontext, eltern), d(kontext.Daten) {
    setObjectName(QStringLiteral("TabMessungen"));
    pic_Messungen = new QFrame(this);
    pic_Messungen->setObjectName(QStringLiteral("pic_Messungen"));
    pic_Messungen->setFrameShape(QFrame::StyledPanel);
    lbl_Messungen = new QLabel(pic_Messungen);
    lbl_Messungen->setObjectName(QStringLiteral("lbl_Messungen"));
    lbl_Messungen->setFont(Fett(lbl_Messungen->font()));
    grd_Messungen = new QTableWidget(0, 3, pic_Messungen);
    grd_Messungen->setObjectName(QStringLiteral("grd_Messungen"));
    grd_Messungen->horizontalHeader()->setVisible(false);
    grd_Messungen->verticalHeader()->setVisible(false);
    grd_Messungen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd_Messungen->setSelectionMode(QAbstractItemView::NoSelection);
    grd_Messungen->setTabKeyNavigation(false);
    grd_Messungen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grd_Messungen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    btn_Aktualisieren = new QPushButton(pic_Messungen);
    btn_Aktualisieren->setObjectName(QStringLiteral("btn_Aktualisieren"));
    // The panels' layouts give the buttons their room and their margins.
    auto *messungen = new QVBoxLayout(pic_Messungen);
    messungen->addWidget(lbl_Messungen);
    messungen->addWidget(grd_Messungen);
    messungen->addWidget(btn_Aktualisieren);

    pic_Echtzeit = new QFrame(this);
    pic_Echtzeit->setObjectName(QStringLiteral("pic_Echtzeit"));
    pic_Echtzeit->setFrameShape(QFrame::StyledPanel);
    lbl_Echtzeit = new QLabel(pic_Echtzeit);
    lbl_Echtzeit->setObjectName(QStringLiteral("lbl_Echtzeit"));
    lbl_Echtzeit->setFont(Fett(lbl_Echtzeit->font()));
    lbl_KVXZeit = new QLabel(pic_Echtzeit);
    lbl_KVXZeit->setObjectName(QStringLiteral("lbl_KVXZeit"));
    lbl_KVXZeit->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    lbl_KVXZeit->setMinimumWidth(ui::Twips(2800));
    btn_Gleichsetzen = new QPushButton(pic_Echtzeit);
    btn_Gleichsetzen->setObjectName(QStringLiteral("btn_Gleichsetzen"));
    auto *echtzeit = new QVBoxLayout(pic_Echtzeit);
    echtzeit->addWidget(lbl_Echtzeit);
    echtzeit->addWidget(lbl_KVXZeit);
    echtzeit->addWidget(btn_Gleichsetzen);

    // The panels keep their own height when a larger tab makes the page taller.
    pic_Messungen->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    pic_Echtzeit->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto *spalte = new QVBoxLayout(this);
    spalte->addWidget(pic_Messungen, 0, Qt::AlignLeft);
    spalte->addSpacing(ui::Twips(100));
    spalte->addWidget(pic_Echtzeit, 0, Qt::AlignLeft);
    spalte->addStretch();

    connect(btn_Aktualisieren, &QPushButton::clicked, this, [this] { MesswerteLesen(); });
    connect(btn_Gleichsetzen, &QPushButton::clicked, this, &TabMessungen::btn_Gleichsetzen_Click);
    SetzeTexte();
}

void TabMessungen::SetzeTexte() {
    lbl_Messungen->setText(texts::HoleText(900));
    btn_Aktualisieren->setText(texts::HoleText(218));
    lbl_Echtzeit->setText(texts::HoleText(901));
    btn_Gleichsetzen->setText(texts::HoleText(214));
}

int TabMessungen::TextBreite(const QString &text) const {
    return grd_Messungen->fontMetrics().horizontalAdvance(text);
}

void TabMessungen::SpalteAnpassen(int spalte, const QString &text, int zugabe, int schwelle) {
    // The cell's own padding comes on top of the margin, so that no value wraps.
    const int breite = TextBreite(text) +
                       2 * grd_Messungen->style()->pixelMetric(QStyle::PM_FocusFrameHMargin,
                                                               nullptr, grd_Messungen) +
                       ui::Twips(60);
    if (breite + ui::Twips(schwelle) > grd_Messungen->columnWidth(spalte)) {
        grd_Messungen->setColumnWidth(spalte, breite + ui::Twips(zugabe));
    }
}

void TabMessungen::MessgitterLayout() {
    if (d.Kanalanzahl > 0) {
        grd_Messungen->setRowCount(d.Kanalanzahl);
        const int zeile = grd_Messungen->verticalHeader()->defaultSectionSize();
        grd_Messungen->setFixedHeight((zeile + ui::Twips(6)) * d.Kanalanzahl + ui::Twips(50));
    }
    grd_Messungen->setColumnWidth(0, TextBreite(texts::HoleText(908)) + ui::Twips(80));
    for (int k = 1; k <= d.Kanalanzahl && k < d.Messart.size(); ++k) {
        grd_Messungen->setItem(k - 1, 0, new QTableWidgetItem(QString::number(k)));
        grd_Messungen->setItem(k - 1, 1, new QTableWidgetItem(d.Messart[k]));
        SpalteAnpassen(1, d.Messart[k], 120, 0);
    }
    btn_Aktualisieren->setVisible(d.Basisadresse != 0);
    BreitenAnpassen();
}

void TabMessungen::BreitenAnpassen() {
    grd_Messungen->setFixedWidth(grd_Messungen->columnWidth(0) + grd_Messungen->columnWidth(1) +
                                 grd_Messungen->columnWidth(2) + ui::Twips(80));
    // A caption keeps some room on either side, also in the longest language.
    for (QPushButton *b : {btn_Aktualisieren, btn_Gleichsetzen}) {
        b->setMinimumWidth(b->fontMetrics().horizontalAdvance(b->text().remove(QLatin1Char('&'))) +
                           ui::Twips(480));
    }
    // Both panels as wide as the wider needs: the grid, the clock or a
    // button's caption; the buttons fill them.
    const int breite = qMax(pic_Messungen->sizeHint().width(), pic_Echtzeit->sizeHint().width());
    pic_Messungen->setFixedWidth(breite);
    pic_Echtzeit->setFixedWidth(breite);
}

bool TabMessungen::MesswerteLesen() {
    // A window whose instrument stopped answering sends nothing more.
    if (d.Basisadresse <= 0) {
        return false;
    }
    Sanduhr(true);
    grd_Messungen->setColumnWidth(2, ui::Twips(100));
    double wert = 0;
    int32_t daten = 0;
    auto &bus = bus::Bus();
    for (int k = 1; k <= d.Kanalanzahl && k < d.Messart.size(); ++k) {
        const int16_t adresse = d.Kanaladresse(k);
        if (bus.VXTransmit(adresse, Messart, bus::BusStatus, wert, daten) == 0) {
            d.Messartcode[k] = daten;
        }
        if (bus.VXTransmit(adresse, Einheit, bus::BusStatus, wert, daten) == 0) {
            d.Einheitcode[k] = daten;
        }
        d.Einheit[k] = bus::HoleEinheit(d.Einheitcode[k]);
        d.Messart[k] = bus::HoleMessart(d.Messartcode[k]);
        if (k <= grd_Messungen->rowCount()) {
            grd_Messungen->setItem(k - 1, 1, new QTableWidgetItem(d.Messart[k]));
            SpalteAnpassen(1, d.Messart[k], 90, 80);
        }
        const int16_t r = bus.VXTransmit(adresse, Messwert, bus::BusStatus, wert, daten);
        if (grd_Messungen->rowCount() < k) {
            Sanduhr(false);
            return true;
        }
        if (r == bus::ErgKeineAntwort) {
            ui::dialoge().Meldung(ui::Symbol::Information, d.Titel, texts::HoleText(703));
            Sanduhr(false);
            d.Basisadresse = 0;
            return false;
        }
        QString text;
        if (r < 0 && r != bus::ErgToleriert) {
            text = bus::Fehlerpraefix + QString::number(r);
        } else if (!std::isfinite(wert)) {
            text = KeinWert();
        } else if (wert > bus::MesswertFehlergrenze) {
            text = bus::HoleMesswertFehlertext(wert);
        } else {
            text = bus::Messwerttext(wert, daten, d.Einheit[k]);
        }
        grd_Messungen->setItem(k - 1, 2, new QTableWidgetItem(text));
        SpalteAnpassen(2, text, 90, 80);
    }
    BreitenAnpassen();
    Sanduhr(false);
    return true;
}

bool TabMessungen::LeseEchtzeit() {
    if (d.Basisadresse == 0) {
        pic_Echtzeit->setVisible(false);
        return true;
    }
    pic_Echtzeit->setVisible(true);
    double wert = 0;
    int32_t daten = 0;
    auto &bus = bus::Bus();
    const int16_t r = bus.VXTransmit(d.Basisadresse, UhrLesen, bus::BusStatus, wert, daten);
    if (r == bus::ErgNichtVorhanden) {
        btn_Gleichsetzen->setVisible(false);
        lbl_KVXZeit->setText(texts::HoleText(705));
        return true;
    }
    if (r == bus::ErgKeineAntwort22 || r == bus::ErgKeineAntwort) {
        ui::dialoge().Meldung(ui::Symbol::Warnung, d.Titel, texts::HoleText(703));
        return false;
    }
    if (r != 0) {
        lbl_KVXZeit->setText(bus::Fehlerpraefix + QString::number(r));
        instrument::LeseLoggerzustand(d);
        return true;
    }
    if (!std::isfinite(wert)) {
        lbl_KVXZeit->setText(KeinWert());
        return true;
    }
    const QDateTime zeit = bus::OleDatumZuZeit(wert);
    lbl_KVXZeit->setText(QLocale().toString(zeit.date(), QLocale::ShortFormat) +
                         QStringLiteral(", ") + LangeZeit(zeit.time()));
    lbl_KVXZeit->repaint();
    btn_Gleichsetzen->setVisible(true);
    ++Uhrzaehler;
    if (Uhrzaehler % 2 == 0) {
        const int16_t rz = bus.VXTransmit(d.Basisadresse, Datensaetze, bus::BusStatus, wert, daten);
        if (rz == 0) {
            if (daten != d.Info_Datensaetze) {
                d.Info_Datensaetze = daten;
                instrument::LeseLoggerzustand(d);
            }
        } else if (rz == bus::ErgKeineAntwort) {
            ui::dialoge().Meldung(ui::Symbol::Warnung, d.Titel, texts::HoleText(703));
            d.Basisadresse = 0;
            return false;
        }
    }
    if (Uhrzaehler > 6) {
        Uhrzaehler = 0;
        instrument::LeseLoggerzustand(d);
    }
    return true;
}

void TabMessungen::btn_Gleichsetzen_Click() {
    if (d.Basisadresse <= 0) {
        return;
    }
    double wert = bus::ZeitZuOleDatum(ui::uhr().Jetzt());
    int32_t daten = 0;
    const int16_t r =
        bus::Bus().VXTransmit(d.Basisadresse, UhrStellen, bus::BusStatus, wert, daten);
    if (r < 0) {
        ui::dialoge().Meldung(ui::Symbol::Warnung, d.Titel, bus::HoleFehlertext(r));
    }
}

void TabMessungen::NachIdentifikation() {
    MessgitterLayout();
    MesswerteLesen();
}

void TabMessungen::NachLaden(bool erkannt, bool) {
    if (erkannt) {
        BreitenAnpassen();
    }
}

} // namespace tabs
