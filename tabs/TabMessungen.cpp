#include "tabs/TabMessungen.h"

#include "dienste/Geraetedienst.h"

#include "bus/GeraeteTabelle.h"
#include "bus/OleDatum.h"
#include "bus/Schnittstelle.h"
#include "bus/Zugriff.h"
#include "bus/Zustand.h"
#include "instrument/Dateiablage.h"
#include "instrument/Kanaltexte.h"
#include "instrument/Loggerzustand.h"
#include "instrument/Messwertexport.h"
#include "settings/Regional.h"
#include "tabs/Verlaufsdiagramm.h"
#include "texts/Laufzeitfehler.h"
#include "texts/Texte.h"
#include "ui/Dateien.h"
#include "ui/Deckfeld.h"
#include "ui/Dialoge.h"
#include "ui/Rahmen.h"
#include "ui/Sicht.h"
#include "ui/Twips.h"
#include "ui/Uhr.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tabs {

using namespace instrument;

namespace {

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

// What a channel's cell shows for a read with this result.
QString Werttext(int16_t r, double wert, int32_t daten, const QString &einheit) {
    if (r < 0 && r != bus::ErgToleriert) {
        return bus::Fehlerpraefix + QString::number(r);
    }
    if (!std::isfinite(wert)) {
        return KeinWert();
    }
    if (wert > bus::MesswertFehlergrenze) {
        return bus::HoleMesswertFehlertext(wert);
    }
    return bus::Messwerttext(wert, daten, einheit);
}

// What the record keeps of a read: the value, error codes included; nothing
// (NaN) for a read that failed.
double Aufzeichnungswert(int16_t r, double wert) {
    return r < 0 && r != bus::ErgToleriert ? std::numeric_limits<double>::quiet_NaN() : wert;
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
    lbl_KVXZeit = new ui::Deckfeld(pic_Echtzeit);
    lbl_KVXZeit->setObjectName(QStringLiteral("lbl_KVXZeit"));
    lbl_KVXZeit->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    lbl_KVXZeit->setMinimumWidth(ui::Twips(2800));
    btn_Gleichsetzen = new QPushButton(pic_Echtzeit);
    btn_Gleichsetzen->setObjectName(QStringLiteral("btn_Gleichsetzen"));
    auto *echtzeit = new QVBoxLayout(pic_Echtzeit);
    echtzeit->addWidget(lbl_Echtzeit);
    echtzeit->addWidget(lbl_KVXZeit);
    echtzeit->addWidget(btn_Gleichsetzen);

    pic_Aufzeichnung = new QFrame(this);
    pic_Aufzeichnung->setObjectName(QStringLiteral("pic_Aufzeichnung"));
    pic_Aufzeichnung->setFrameShape(QFrame::StyledPanel);
    lbl_Aufzeichnung = new QLabel(pic_Aufzeichnung);
    lbl_Aufzeichnung->setObjectName(QStringLiteral("lbl_Aufzeichnung"));
    lbl_Aufzeichnung->setFont(Fett(lbl_Aufzeichnung->font()));
    chk_Aufzeichnen = new QCheckBox(pic_Aufzeichnung);
    chk_Aufzeichnen->setObjectName(QStringLiteral("chk_Aufzeichnen"));
    chk_Aufzeichnen->setChecked(true);
    lbl_Datensaetze = new ui::Deckfeld(pic_Aufzeichnung);
    lbl_Datensaetze->setObjectName(QStringLiteral("lbl_Datensaetze"));
    lbl_Datensaetze->setWordWrap(true);
    btn_AufzeichnungSpeichern = new QPushButton(pic_Aufzeichnung);
    btn_AufzeichnungSpeichern->setObjectName(QStringLiteral("btn_AufzeichnungSpeichern"));
    btn_AufzeichnungLoeschen = new QPushButton(pic_Aufzeichnung);
    btn_AufzeichnungLoeschen->setObjectName(QStringLiteral("btn_AufzeichnungLoeschen"));
    // What the poll read for controls out of sight catches up when one of
    // them is painted again.
    for (QWidget *w : {static_cast<QWidget *>(lbl_KVXZeit), static_cast<QWidget *>(lbl_Datensaetze),
                       grd_Messungen->viewport()}) {
        w->installEventFilter(this);
    }
    auto *aufzeichnung = new QVBoxLayout(pic_Aufzeichnung);
    aufzeichnung->addWidget(lbl_Aufzeichnung);
    aufzeichnung->addWidget(chk_Aufzeichnen);
    aufzeichnung->addWidget(lbl_Datensaetze);
    m_aufzeichnungKnoepfe = new QHBoxLayout;
    m_aufzeichnungKnoepfe->addWidget(btn_AufzeichnungSpeichern);
    m_aufzeichnungKnoepfe->addWidget(btn_AufzeichnungLoeschen);
    aufzeichnung->addLayout(m_aufzeichnungKnoepfe);

    // The panels keep their own height when a larger tab makes the page taller.
    pic_Messungen->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    pic_Echtzeit->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    pic_Aufzeichnung->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto *zeile = new QHBoxLayout(this);
    auto *spalte = new QVBoxLayout;
    spalte->addWidget(pic_Messungen, 0, Qt::AlignLeft);
    spalte->addSpacing(ui::Twips(100));
    spalte->addWidget(pic_Echtzeit, 0, Qt::AlignLeft);
    spalte->addSpacing(ui::Twips(100));
    spalte->addWidget(pic_Aufzeichnung, 0, Qt::AlignLeft);
    spalte->addStretch();
    zeile->addLayout(spalte);
    cht_Verlauf = new Verlaufsdiagramm(this);
    cht_Verlauf->installEventFilter(this);
    zeile->addWidget(cht_Verlauf, 1);

    connect(btn_Aktualisieren, &QPushButton::clicked, this, [this] { MesswerteLesen(); });
    connect(btn_Gleichsetzen, &QPushButton::clicked, this, &TabMessungen::btn_Gleichsetzen_Click);
    connect(btn_AufzeichnungSpeichern, &QPushButton::clicked, this,
            &TabMessungen::btn_AufzeichnungSpeichern_Click);
    connect(btn_AufzeichnungLoeschen, &QPushButton::clicked, this,
            &TabMessungen::btn_AufzeichnungLoeschen_Click);
    SetzeTexte();
}

void TabMessungen::SetzeTexte() {
    // Language and locale are part of every text kept.
    m_seitMs = -1;
    for (Ablesung &a : m_ablesungen) {
        a.text = QString();
    }
    m_uhrDatum = QDate();
    lbl_Messungen->setText(texts::HoleText(900));
    btn_Aktualisieren->setText(texts::HoleText(218));
    lbl_Echtzeit->setText(texts::HoleText(901));
    btn_Gleichsetzen->setText(texts::HoleText(214));
    lbl_Aufzeichnung->setText(texts::HoleText(500));
    chk_Aufzeichnen->setText(texts::HoleText(501));
    btn_AufzeichnungSpeichern->setText(texts::HoleText(505));
    btn_AufzeichnungLoeschen->setText(texts::HoleText(506));
    cht_Verlauf->SetzeTexte();
    AufzeichnungAnzeigen();
}

int TabMessungen::TextBreite(const QString &text) const {
    return grd_Messungen->fontMetrics().horizontalAdvance(text);
}

int TabMessungen::WertBreite(const QString &text) {
    // A new value every tick would be shaped anew every tick just to learn
    // that it fits. Values that differ only in their digits share one
    // measure, taken with the font's widest digit in every place.
    const QFont schrift = grd_Messungen->font();
    if (schrift != m_wertschrift || m_wertbreiten.size() > 64) {
        m_wertbreiten.clear();
        m_wertschrift = schrift;
    }
    QString muster = text;
    for (QChar &z : muster) {
        if (z.isDigit()) {
            z = QLatin1Char('0');
        }
    }
    const auto gemessen = m_wertbreiten.constFind(muster);
    if (gemessen != m_wertbreiten.constEnd()) {
        return *gemessen;
    }
    const QFontMetrics fm = grd_Messungen->fontMetrics();
    QChar breiteste = QLatin1Char('0');
    for (char z = '1'; z <= '9'; ++z) {
        if (fm.horizontalAdvance(QLatin1Char(z)) > fm.horizontalAdvance(breiteste)) {
            breiteste = QLatin1Char(z);
        }
    }
    QString probe = muster;
    probe.replace(QLatin1Char('0'), breiteste);
    const int breite = fm.horizontalAdvance(probe);
    m_wertbreiten.insert(muster, breite);
    return breite;
}

void TabMessungen::SpalteAnpassen(int spalte, const QString &text, int zugabe, int schwelle) {
    // The cell's own padding comes on top of the margin, so that no value wraps.
    const int breite = (spalte == 2 ? WertBreite(text) : TextBreite(text)) +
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
    pic_Aufzeichnung->setVisible(d.Basisadresse != 0);
    cht_Verlauf->setVisible(d.Basisadresse != 0);
    BreitenAnpassen();
}

void TabMessungen::BreitenAnpassen() {
    grd_Messungen->setFixedWidth(grd_Messungen->columnWidth(0) + grd_Messungen->columnWidth(1) +
                                 grd_Messungen->columnWidth(2) + ui::Twips(80));
    // A caption keeps some room on either side, also in the longest language.
    for (QPushButton *b : {btn_Aktualisieren, btn_Gleichsetzen, btn_AufzeichnungSpeichern,
                           btn_AufzeichnungLoeschen}) {
        b->setMinimumWidth(b->fontMetrics().horizontalAdvance(b->text().remove(QLatin1Char('&'))) +
                           ui::Twips(480));
    }
    // The labels the poll rewrites keep a fixed size, so that a new text
    // repaints the label alone instead of laying out the whole window.
    const QFontMetrics zeichen = lbl_KVXZeit->fontMetrics();
    const QString laengsteZeit = QLocale().toString(QDate(2000, 12, 28), QLocale::ShortFormat) +
                                 QStringLiteral(", ") +
                                 settings::LangeZeitRegional(QTime(20, 58, 58));
    const int rahmen = 2 * lbl_KVXZeit->frameWidth() + 2 * lbl_KVXZeit->margin() + ui::Twips(120);
    lbl_KVXZeit->setFixedSize(
        qMax(ui::Twips(2800), qMax(zeichen.horizontalAdvance(laengsteZeit),
                                   zeichen.horizontalAdvance(texts::HoleText(705))) +
                                  rahmen),
        zeichen.height() + rahmen - ui::Twips(60));
    // The panels as wide as the widest needs: the grid, the clock, the
    // record's option or a button's caption; the buttons fill them. The
    // record's two buttons stand side by side where that width holds both,
    // and one above the other where only their longer captions would widen
    // the column (German, Czech).
    const QMargins rand = pic_Aufzeichnung->layout()->contentsMargins() +
                          QMargins(1, 1, 1, 1) * pic_Aufzeichnung->frameWidth();
    auto knopfbreite = [](const QPushButton *b) {
        return qMax(b->minimumWidth(), b->sizeHint().width());
    };
    const int innen =
        std::max({pic_Messungen->sizeHint().width() - rand.left() - rand.right(),
                  pic_Echtzeit->sizeHint().width() - rand.left() - rand.right(),
                  lbl_Aufzeichnung->sizeHint().width(), chk_Aufzeichnen->sizeHint().width(),
                  knopfbreite(btn_AufzeichnungSpeichern), knopfbreite(btn_AufzeichnungLoeschen)});
    const bool nebeneinander = knopfbreite(btn_AufzeichnungSpeichern) +
                                   m_aufzeichnungKnoepfe->spacing() +
                                   knopfbreite(btn_AufzeichnungLoeschen) <=
                               innen;
    m_aufzeichnungKnoepfe->setDirection(nebeneinander ? QBoxLayout::LeftToRight
                                                      : QBoxLayout::TopToBottom);
    const int breite = innen + rand.left() + rand.right();
    pic_Messungen->setFixedWidth(breite);
    pic_Echtzeit->setFixedWidth(breite);
    lbl_Datensaetze->setFixedSize(innen, 3 * lbl_Datensaetze->fontMetrics().lineSpacing());
    pic_Aufzeichnung->setFixedWidth(breite);
}

void TabMessungen::SetzeWert(int k, int16_t r, double wert, int32_t daten) {
    if (m_ablesungen.size() < k) {
        m_ablesungen.resize(k);
    }
    Ablesung &a = m_ablesungen[k - 1];
    // NaN is never equal to itself, so a failed read is formatted anew.
    if (a.code != r || a.wert != wert || a.stellen != daten || a.einheit != d.Einheit[k]) {
        a = {r, wert, daten, d.Einheit[k], QString(), false};
    }
    // Out of sight a reading is not even formatted: of ten windows in a
    // cascade nine would format every value for nobody.
    if (!m_sicht.werte) {
        a.ausstehend = m_nachholen = true;
        return;
    }
    ZeigeWert(k);
}

void TabMessungen::ZeigeWert(int k) {
    Ablesung &a = m_ablesungen[k - 1];
    a.ausstehend = false;
    if (a.text.isNull()) {
        a.text = Werttext(a.code, a.wert, a.stellen, a.einheit);
    }
    const QString &text = a.text;
    // An unchanged text costs no relayout, which the poll would pay every tick.
    QTableWidgetItem *zelle = grd_Messungen->item(k - 1, 2);
    if (zelle && zelle->text() == text) {
        return;
    }
    if (zelle) {
        zelle->setText(text);
    } else {
        grd_Messungen->setItem(k - 1, 2, new QTableWidgetItem(text));
    }
    SpalteAnpassen(2, text, 90, 80);
}

dienste::Geraetedienst TabMessungen::Dienst() const {
    return dienste::Geraetedienst(dienste::Zugang(d.Basisadresse));
}

bool TabMessungen::MesswerteLesen() {
    // A window whose instrument stopped answering sends nothing more.
    if (d.Basisadresse <= 0) {
        return false;
    }
    Sanduhr(true);
    grd_Messungen->setColumnWidth(2, ui::Twips(100));
    const dienste::Geraetedienst dienst = Dienst();
    QVector<double> werte;
    QVector<int32_t> stellen;
    for (int k = 1; k <= d.Kanalanzahl && k < d.Messart.size(); ++k) {
        instrument::KanalNeuLesen(d, k);
        if (k <= grd_Messungen->rowCount()) {
            grd_Messungen->setItem(k - 1, 1, new QTableWidgetItem(d.Messart[k]));
            SpalteAnpassen(1, d.Messart[k], 90, 80);
        }
        const dienste::Messwert m = dienst.LiesMesswert(k);
        const int16_t r = m.code;
        const double wert = m.wert;
        const int32_t daten = m.stellen;
        if (grd_Messungen->rowCount() < k) {
            Sanduhr(false);
            return true;
        }
        if (r == bus::ErgKeineAntwort) {
            Sanduhr(false);
            VerbindungVerloren();
            return false;
        }
        SetzeWert(k, r, wert, daten);
        werte.append(Aufzeichnungswert(r, wert));
        stellen.append(r < 0 && r != bus::ErgToleriert ? d.Dezimalstellen[k] : daten);
    }
    Aufzeichnen(werte, stellen);
    BreitenAnpassen();
    Sanduhr(false);
    return true;
}

bool TabMessungen::Abfrage() {
    // Out of sight the poll reads and records as always, but what it would
    // show waits until it is seen: the texts, their measuring and the
    // repaint bookkeeping, which for ten windows cost more than the reading.
    // Of a window under the next one in a cascade only a strip shows, and
    // the controls lie beyond it.
    // Nothing comes into sight without painting: once all was out of sight
    // it stays so until one of the controls paints, and nine windows of a
    // cascade do not work out their sight every tick.
    if (m_sichtPruefen) {
        const ui::Sichtfeld seite(this);
        m_gesehen = {seite.ImBlick(grd_Messungen), seite.ImBlick(lbl_KVXZeit),
                     seite.ImBlick(lbl_Datensaetze) || seite.ImBlick(cht_Verlauf)};
        m_sichtPruefen = m_gesehen.werte || m_gesehen.uhr || m_gesehen.aufzeichnung;
    }
    const QScopedValueRollback<Sicht> sicht(m_sicht, m_gesehen);
    if (!LeseEchtzeit()) {
        return false;
    }
    return d.Basisadresse == 0 || !chk_Aufzeichnen->isChecked() || MesswerteAbfragen();
}

bool TabMessungen::MesswerteAbfragen() {
    const dienste::Geraetedienst dienst = Dienst();
    QVector<double> werte;
    QVector<int32_t> stellen;
    const int n = qMin(d.Kanalanzahl, qMin(grd_Messungen->rowCount(), int(d.Messart.size()) - 1));
    for (int k = 1; k <= n; ++k) {
        const dienste::Messwert m = dienst.LiesMesswert(k);
        const int16_t r = m.code;
        const double wert = m.wert;
        const int32_t daten = m.stellen;
        if (r == bus::ErgKeineAntwort22 || r == bus::ErgKeineAntwort) {
            VerbindungVerloren();
            return true;
        }
        SetzeWert(k, r, wert, daten);
        werte.append(Aufzeichnungswert(r, wert));
        stellen.append(r < 0 && r != bus::ErgToleriert ? d.Dezimalstellen[k] : daten);
    }
    if (n > 0) {
        Aufzeichnen(werte, stellen);
    }
    return true;
}

void TabMessungen::Aufzeichnen(const QVector<double> &werte, const QVector<int32_t> &stellen) {
    QVector<instrument::Kanalangabe> kanaele;
    for (int k = 1; k <= werte.size(); ++k) {
        kanaele.append({d.Messart[k], d.Einheit[k], stellen[k - 1]});
    }
    Messaufzeichnung &a = m_kontext.Aufzeichnung;
    const bool ersterSatz = a.Datensaetze() == 0;
    a.Anfuegen(ui::uhr().JetztMs(), kanaele, werte);
    if (!m_sicht.aufzeichnung) {
        m_aufzeichnungAusstehend = m_nachholen = true;
    } else {
        AufzeichnungAnzeigen();
    }
    // The print command follows the first record, not every one.
    if (ersterSatz && m_kontext.CheckMenues) {
        m_kontext.CheckMenues();
    }
}

void TabMessungen::AufzeichnungAnzeigen() {
    m_aufzeichnungAusstehend = false;
    const Messaufzeichnung &a = m_kontext.Aufzeichnung;
    cht_Verlauf->Nachziehen(a);
    QString text = texts::HoleText(502) + QStringLiteral(": ") + QString::number(a.Datensaetze());
    if (a.Datensaetze() > 0) {
        // The first record's time changes when the record begins anew or
        // the oldest go, not with every record added.
        if (a.ZeitMs(1) != m_seitMs) {
            const QDateTime erster = a.Zeit(1);
            m_seit = QLatin1Char(' ') + texts::HoleText(503) + QLatin1Char(' ') +
                     QLocale().toString(erster.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
                     settings::LangeZeitRegional(erster.time());
            m_seitMs = a.ZeitMs(1);
        }
        text += m_seit;
    }
    // Said once, and kept in sight while the oldest records go.
    if (a.Verworfen() > 0) {
        text += QLatin1Char('\n') + texts::HoleText(504);
    }
    if (lbl_Datensaetze->text() != text) {
        lbl_Datensaetze->setText(text);
    }
    btn_AufzeichnungSpeichern->setEnabled(a.Datensaetze() > 0);
    btn_AufzeichnungLoeschen->setEnabled(a.Datensaetze() > 0);
}

void TabMessungen::btn_AufzeichnungSpeichern_Click() {
    const Messaufzeichnung &a = m_kontext.Aufzeichnung;
    if (a.Datensaetze() == 0) {
        return;
    }
    const QString datei = instrument::SpeichernUnterName(
        this, m_kontext, ui::DateiFilter(texts::HoleText(507)), QString());
    if (datei.isEmpty()) {
        return;
    }
    const int fehler = ui::SchreibeDatei(datei, instrument::AufzeichnungAlsCsv(a));
    if (fehler != 0) {
        ui::dialoge().Meldung(ui::Symbol::Warnung, d.Titel, texts::Laufzeitmeldung(fehler));
    }
}

void TabMessungen::btn_AufzeichnungLoeschen_Click() {
    if (m_kontext.Aufzeichnung.Datensaetze() == 0 ||
        !ui::dialoge().FrageJaNein(d.Titel, texts::HoleText(512))) {
        return;
    }
    m_kontext.Aufzeichnung.Leeren();
    AufzeichnungAnzeigen();
    if (m_kontext.CheckMenues) {
        m_kontext.CheckMenues();
    }
}

void TabMessungen::VerbindungVerloren() {
    // Said once. The window stays open as a passive display of what it read,
    // so that its record and its edits can still be saved; nothing polls it
    // any more, and a search may open the instrument again.
    if (!d.Verbindungsverlust) {
        d.Verbindungsverlust = true;
        ui::dialoge().Meldung(ui::Symbol::Warnung, d.Titel, texts::HoleText(703));
    }
    d.Basisadresse = 0;
    const auto slot = static_cast<std::size_t>(d.MyIndex);
    if (slot > 0 && slot < bus::GeraeteTabelle.size()) {
        bus::GeraeteTabelle[slot].Basisadresse = 0;
    }
    btn_Gleichsetzen->setVisible(false);
    SetzeUhrtext(texts::HoleText(703));
    bus::CheckSchnittstelle();
    if (m_kontext.CheckMenues) {
        m_kontext.CheckMenues();
    }
}

void TabMessungen::SetzeUhrtext(const QString &text) {
    m_uhrAusstehend.reset();
    lbl_KVXZeit->setText(text);
}

void TabMessungen::ZeigeUhrzeit(double oleDatum) {
    if (!m_sicht.uhr) {
        m_uhrAusstehend = oleDatum;
        m_nachholen = true;
        return;
    }
    const QDateTime zeit = bus::OleDatumZuZeit(oleDatum);
    if (zeit.date() != m_uhrDatum) {
        m_uhrDatum = zeit.date();
        m_uhrDatumText = QLocale().toString(m_uhrDatum, QLocale::ShortFormat);
    }
    SetzeUhrtext(m_uhrDatumText + QStringLiteral(", ") + settings::LangeZeitRegional(zeit.time()));
}

void TabMessungen::Nachholen() {
    m_nachholen = false;
    for (int k = 1; k <= m_ablesungen.size(); ++k) {
        if (m_ablesungen[k - 1].ausstehend) {
            ZeigeWert(k);
        }
    }
    if (m_uhrAusstehend) {
        ZeigeUhrzeit(*m_uhrAusstehend);
    }
    if (m_aufzeichnungAusstehend) {
        AufzeichnungAnzeigen();
    }
}

bool TabMessungen::eventFilter(QObject *objekt, QEvent *ereignis) {
    // Seen again: one of the controls is about to paint (its tab chosen, its
    // window restored, raised or moved into sight); all catch up.
    if (ereignis->type() == QEvent::Paint) {
        m_sichtPruefen = true;
        if (m_nachholen) {
            Nachholen();
        }
    }
    return Registerseite::eventFilter(objekt, ereignis);
}

bool TabMessungen::LeseEchtzeit() {
    if (d.Basisadresse == 0) {
        pic_Echtzeit->setVisible(d.Verbindungsverlust);
        return true;
    }
    pic_Echtzeit->setVisible(true);
    const dienste::Geraetedienst dienst = Dienst();
    double wert = 0;
    const int16_t r = dienst.LiesUhr(wert);
    if (r == bus::ErgNichtVorhanden) {
        btn_Gleichsetzen->setVisible(false);
        SetzeUhrtext(texts::HoleText(705));
        return true;
    }
    if (r == bus::ErgKeineAntwort22 || r == bus::ErgKeineAntwort) {
        VerbindungVerloren();
        return true;
    }
    if (r != 0) {
        SetzeUhrtext(bus::Fehlerpraefix + QString::number(r));
        instrument::LeseLoggerzustand(d);
        return true;
    }
    if (!std::isfinite(wert)) {
        SetzeUhrtext(KeinWert());
        return true;
    }
    ZeigeUhrzeit(wert);
    btn_Gleichsetzen->setVisible(true);
    ++Uhrzaehler;
    if (Uhrzaehler % 2 == 0) {
        int32_t daten = 0;
        const int16_t rz = dienst.LiesDatensaetze(daten);
        if (rz == 0) {
            if (daten != d.Info_Datensaetze) {
                d.Info_Datensaetze = daten;
                instrument::LeseLoggerzustand(d);
            }
        } else if (rz == bus::ErgKeineAntwort) {
            VerbindungVerloren();
            return true;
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
    const int16_t r = Dienst().StelleUhr(bus::ZeitZuOleDatum(ui::uhr().Jetzt()));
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
