/*
 * Reads the logger identifiers from the instrument into a list, lets them be edited one by one,
 * writes them back word by word, and loads or saves them as .lid text. The list entries are the
 * shared state: each is a three-digit number, a colon and a space, then the identifier padded to
 * LIDLaenge, and Kennung, Eintraege and the file code all rely on that five-character prefix.
 * btn_LID_Laden_Click must succeed first: it sets LIDAnzahl and LIDLaenge, fills the list, takes
 * the m_gehalten snapshot and enables the other buttons. Edits, file loads and writes then only
 * change existing entries, and Einfaerben compares them with m_gehalten to show in red what the
 * instrument does not hold.
 */
#include "tabs/TabLoggerIds.h"

#include "dienste/Kennungsdienst.h"

#include "bus/GeraeteTabelle.h"
#include "bus/Zugriff.h"
#include "encoders/Kalibrierung.h"
#include "files/Liddatei.h"
#include "files/Textdatei.h"
#include "instrument/Dateiablage.h"
#include "instrument/Eingabehilfen.h"
#include "instrument/Loggerzustand.h"
#include "settings/Einstellungen.h"
#include "tabs/frm_EditValue.h"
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

#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace tabs {

namespace {

// The write-enable parameter, which the identifiers' words must stay below.
constexpr int Freigabe = dienste::Kennungsdienst::LetzterParameter + 1;
// Only quoted in the message for a read that does not fit the service's buffer.
constexpr int Puffergroesse = dienste::Kennungsdienst::Puffergroesse;

// Callers check the result for null before showing progress.
ui::Rahmen *Rahmen() {
    return ui::rahmen();
}

// The code page of texts::SprachBasis, used for every conversion between identifier text and bytes
// in this file.
ui::Codepage Codepage() {
    return ui::CodepageFuer(texts::SprachBasis);
}

} // namespace

TabLoggerIds::TabLoggerIds(instrument::Fensterkontext &kontext, QWidget *eltern)
    : Registerseite(kontext, eltern) {
    setObjectName(QStringLiteral("TabLoggerIds"));
    btn_LID_Laden = ui::Knopf("btn_LID_Laden", this);
    btn_LID_edit = ui::Knopf("btn_LID_edit", this);
    btn_LID_speichern = ui::Knopf("btn_LID_speichern", this);
    btn_LIDloadFile = ui::Knopf("btn_LIDloadFile", this);
    btn_LIDsaveFile = ui::Knopf("btn_LIDsaveFile", this);
    lst_LID_Strings = ui::Benannt<QListWidget>("lst_LID_Strings", this);
    // A fixed-width font keeps the padded identifiers aligned character by character.
    QFont fest = lst_LID_Strings->font();
    fest.setFamily(QStringLiteral("monospace"));
    fest.setStyleHint(QFont::TypeWriter);
    lst_LID_Strings->setFont(fest);

    auto *zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(ui::Twips(200), ui::Twips(100), ui::Twips(200), ui::Twips(100));
    zeile->addWidget(lst_LID_Strings, 1);
    auto *knoepfe = new QVBoxLayout;
    for (QPushButton *b :
         {btn_LID_Laden, btn_LID_edit, btn_LID_speichern, btn_LIDloadFile, btn_LIDsaveFile}) {
        knoepfe->addWidget(b);
    }
    knoepfe->addStretch(1);
    zeile->addLayout(knoepfe);

    connect(btn_LID_Laden, &QPushButton::clicked, this, &TabLoggerIds::btn_LID_Laden_Click);
    connect(btn_LID_edit, &QPushButton::clicked, this, &TabLoggerIds::btn_LID_edit_Click);
    connect(lst_LID_Strings, &QListWidget::itemDoubleClicked, this,
            [this] { btn_LID_edit_Click(); });
    connect(btn_LID_speichern, &QPushButton::clicked, this, &TabLoggerIds::btn_LID_speichern_Click);
    connect(btn_LIDloadFile, &QPushButton::clicked, this, &TabLoggerIds::btn_LIDloadFile_Click);
    connect(btn_LIDsaveFile, &QPushButton::clicked, this, [this] { LID_SpeichernUnter(); });
    // Only loading is possible until a read has fixed the count and the length.
    Knoepfe(false);
    SetzeTexte();
}

void TabLoggerIds::SetzeTexte() {
    using texts::HoleText;
    btn_LID_Laden->setText(HoleText(775));
    btn_LID_edit->setText(HoleText(776));
    btn_LID_speichern->setText(HoleText(778));
    btn_LIDloadFile->setText(HoleText(779));
    btn_LIDsaveFile->setText(HoleText(780));
}

void TabLoggerIds::Knoepfe(bool an) {
    for (QPushButton *b : {btn_LID_edit, btn_LID_speichern, btn_LIDloadFile, btn_LIDsaveFile}) {
        b->setEnabled(an);
    }
}

// The number is zero-padded to three digits, so entry 7 becomes "007: " followed by the text
// padded with spaces to LIDLaenge; Kennung strips exactly these five prefix characters with
// mid(5).
QString TabLoggerIds::Eintrag(int i, const QString &kennung) const {
    // The entry shows what the instrument and the .lid file get: one line
    // (a pasted line break or tab would split the file's entry and make it
    // unreadable) in the code page's characters, one byte each.
    QString text = ui::AusCodepage(ui::InCodepage(kennung.left(LIDLaenge), Codepage()), Codepage());
    // After the code-page round trip, characters below 0x20 and DEL become spaces.
    for (QChar &c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
            c = QLatin1Char(' ');
        }
    }
    return QStringLiteral("%1: ").arg(i, 3, 10, QLatin1Char('0')) +
           text.leftJustified(LIDLaenge, QLatin1Char(' '));
}

// For LIDLaenge 11 and a word count of 5 this gives min(11, 10) = 10 characters; when the words
// cover the whole length the result is LIDLaenge itself.
int TabLoggerIds::Speicherbar() const {
    return std::min<int>(LIDLaenge, 2 * encoders::LidWortzahl(LIDLaenge));
}

// E.g. 20 identifiers of 8 words each reach parameter 160, which both the read's warning and the
// write compare with Freigabe.
int TabLoggerIds::LetzterWortparameter() const {
    return LIDAnzahl * encoders::LidWortzahl(LIDLaenge);
}

// Entry i sits in row i - 1; an index outside the list gives an empty string.
QString TabLoggerIds::Kennung(int i) const {
    const QListWidgetItem *e = lst_LID_Strings->item(i - 1);
    return e ? e->text().mid(5, LIDLaenge) : QString();
}

// Whole entries, prefix included, as the snapshot in m_gehalten and the .lid file take them.
QStringList TabLoggerIds::Eintraege() const {
    QStringList l;
    for (int i = 0; i < lst_LID_Strings->count(); ++i) {
        l << lst_LID_Strings->item(i)->text();
    }
    return l;
}

// Without a base address there is no instrument to reach, so loading and writing do nothing.
bool TabLoggerIds::Angeboten() const {
    return m_kontext.Daten.Basisadresse > 0;
}

void TabLoggerIds::btn_LID_Laden_Click() {
    if (!Angeboten()) {
        return;
    }
    instrument::Sanduhr sanduhr;
    lst_LID_Strings->clear();
    m_gehalten.clear();
    // An empty list must not be written or saved, whatever stops the read.
    Knoepfe(false);
    const dienste::Kennungslesen l =
        dienste::Kennungsdienst(dienste::Zugang(m_kontext.Daten.Basisadresse)).Lies();
    // Stages 1 to 4 each stop the read with their own message; only a read past all four fills the
    // list.
    if (l.stufe == 1) {
        instrument::Melde(ui::Symbol::Warnung, texts::HoleText(792));
        Knoepfe(false);
        return;
    }
    if (l.stufe == 2) {
        instrument::Melde(ui::Symbol::Keins, texts::HoleText(800));
        return;
    }
    if (l.stufe == 3) {
        instrument::Melde(ui::Symbol::Warnung,
                          texts::HoleText(801).arg(l.anzahl).arg(l.laenge).arg(Puffergroesse));
        return;
    }
    // Count and length are taken before stage 4, so they hold even when that stage stops the read
    // with the bus error.
    LIDAnzahl = static_cast<int16_t>(l.anzahl);
    LIDLaenge = static_cast<int16_t>(l.laenge);
    if (l.stufe == 4) {
        instrument::Melde(ui::Symbol::Warnung, bus::HoleFehlertext(l.code));
        return;
    }
    for (int i = 1; i <= LIDAnzahl; ++i) {
        QByteArray kennung = l.kennungen[static_cast<size_t>(i - 1)];
        // NUL bytes become spaces so each entry shows its full length.
        kennung.replace('\0', ' ');
        lst_LID_Strings->addItem(Eintrag(i, ui::AusCodepage(kennung, Codepage())));
    }
    if (lst_LID_Strings->count() > 0) {
        lst_LID_Strings->setCurrentRow(0);
    }
    // The snapshot taken here is what Einfaerben compares with, so every entry starts uncoloured.
    m_gehalten = Eintraege();
    Knoepfe(true);
    // Said once, where it shows: what cannot be written whole.
    if (LetzterWortparameter() >= Freigabe) {
        instrument::Melde(ui::Symbol::Warnung, texts::HoleText(803)
                                                   .arg(LIDAnzahl)
                                                   .arg(encoders::LidWortzahl(LIDLaenge))
                                                   .arg(Freigabe - 1));
    } else if (Speicherbar() < LIDLaenge) {
        instrument::Melde(ui::Symbol::Information,
                          texts::HoleText(802).arg(LIDLaenge).arg(Speicherbar()));
    }
}

void TabLoggerIds::btn_LID_edit_Click() {
    // With no selection currentRow is -1, which gives 0 and no edit.
    const int i = lst_LID_Strings->currentRow() + 1;
    if (i < 1) {
        return;
    }
    // The editable text is the identifier without its padding, selected, and
    // no longer than the instrument stores.
    QString kennung = Kennung(i);
    while (kennung.endsWith(QLatin1Char(' '))) {
        kennung.chop(1);
    }
    kennung = kennung.left(Speicherbar());
    frm_EditValue dialog(texts::HoleText(37), kennung, this);
    // Typing is limited to what the instrument stores, but never to fewer than one character.
    dialog.txb_edit->setMaxLength(std::max(Speicherbar(), 1));
    dialog.txb_edit->selectAll();
    ui::dialoge().Modal(&dialog);
    // Rebuilt through Eintrag, the text again gets its prefix, padding and control-character
    // cleanup.
    lst_LID_Strings->item(i - 1)->setText(Eintrag(i, dialog.EditValueText.left(Speicherbar())));
    if (dialog.result() == QDialog::Accepted) {
        Bearbeitet();
    }
    Einfaerben();
}

void TabLoggerIds::Einfaerben() {
    // Red: the entry differs from what the instrument holds. A list that
    // was never read from the instrument has nothing to compare with.
    const bool vergleichbar = m_gehalten.size() == lst_LID_Strings->count();
    for (int i = 0; i < lst_LID_Strings->count(); ++i) {
        QListWidgetItem *eintrag = lst_LID_Strings->item(i);
        // An emptied snapshot entry never equals a list entry, which always has its prefix, so it
        // stays red.
        const bool anders = vergleichbar && m_gehalten[i] != eintrag->text();
        eintrag->setForeground(anders ? QColor(255, 0, 0)
                                      : lst_LID_Strings->palette().color(QPalette::Text));
    }
}

void TabLoggerIds::btn_LID_speichern_Click() {
    if (!Angeboten()) {
        return;
    }
    // Words past the parameter range would overwrite the write-enable
    // parameter and run off the set: refused before anything is sent.
    if (LetzterWortparameter() >= Freigabe || Speicherbar() < 1) {
        instrument::Melde(ui::Symbol::Warnung, texts::HoleText(803)
                                                   .arg(LIDAnzahl)
                                                   .arg(encoders::LidWortzahl(LIDLaenge))
                                                   .arg(Freigabe - 1));
        return;
    }
    if (!ui::dialoge().FrageJaNein(ui::Produktname(), texts::HoleText(771))) {
        return;
    }
    instrument::Sanduhr sanduhr;
    if (auto *r = Rahmen()) {
        r->ZeigeFortschritt(texts::HoleText(780));
        r->SetzeFortschritt(0);
    }
    // Maps each step to a percent: 30 of 160 words gives 3000 / 160 = 18; a total of 0 is taken as
    // 1 so nothing is divided by zero.
    struct Balken : dienste::Fortschritt {
        void Schritt(int erledigt, int gesamt) override {
            if (auto *rahmen = Rahmen()) {
                rahmen->SetzeFortschritt(erledigt * 100 / std::max(gesamt, 1));
            }
        }
    } balken;
    // The identifiers as bytes in list order, each at full LIDLaenge with its padding as Kennung
    // returns it.
    std::vector<QByteArray> kennungen;
    for (int i = 1; i <= LIDAnzahl; ++i) {
        kennungen.push_back(ui::InCodepage(Kennung(i), Codepage()));
    }
    const dienste::Kennungsschreiben e =
        dienste::Kennungsdienst(dienste::Zugang(m_kontext.Daten.Basisadresse))
            .Schreibe(kennungen, LIDLaenge, settings::LeseFreigabecode(), {}, balken);
    if (auto *rahmen = Rahmen()) {
        rahmen->SchliesseFortschritt();
    }
    // On a block the entries are left as they are and only recoloured.
    if (e.sperre != dienste::Sperre::Keine) {
        Einfaerben();
        instrument::Melde(ui::Symbol::Warnung, e.sperre == dienste::Sperre::LoggerDaten
                                                   ? texts::HoleText(772)
                                                   : bus::HoleFehlertext(e.code));
        return;
    }
    // A clipped word: the entry shows what the instrument kept.
    QStringList fehler;
    std::vector<QByteArray> gehalten(kennungen.size());
    std::vector<int> genommen(kennungen.size(), 0);
    for (const dienste::Posten &p : e.posten) {
        // Each result's index counts words over all entries from 1: with 8 words per entry, index
        // 19 gives entry 18 / 8 + 1 = 3 and word 18 % 8 + 1 = 3.
        const int i = (p.index - 1) / e.woerter + 1;
        const int j = (p.index - 1) % e.woerter + 1;
        // A word counts as taken when the instrument took it whole, or clipped it and reported
        // what it kept.
        if (i >= 1 && i <= static_cast<int>(genommen.size()) &&
            (p.ausgang == dienste::Ausgang::Genommen ||
             (p.ausgang == dienste::Ausgang::Geklippt && p.gehalten))) {
            ++genommen[static_cast<size_t>(i - 1)];
        }
        // Refused words are collected with entry and word number for one combined message.
        if (p.code < 0) {
            fehler << QStringLiteral("Fehler %1 bei %2 , %3").arg(p.code).arg(i).arg(j);
        }
        if (p.ausgang == dienste::Ausgang::Geklippt) {
            QByteArray &g = gehalten[static_cast<size_t>(i - 1)];
            if (g.isEmpty()) {
                // The first clipped word of an entry starts from the bytes that were sent, padded
                // with spaces to two bytes per word.
                g = kennungen[static_cast<size_t>(i - 1)].leftJustified(2 * e.woerter, ' ');
            }
            const auto echo = static_cast<int32_t>(*p.gehalten);
            // The kept value goes in low byte first: word 3 fills bytes 4 and 5 of the entry.
            g[2 * (j - 1)] = static_cast<char>(echo & 0xFF);
            g[2 * (j - 1) + 1] = static_cast<char>((echo >> 8) & 0xFF);
        }
    }
    for (size_t k = 0; k < gehalten.size(); ++k) {
        if (!gehalten[k].isEmpty()) {
            // NULs in the kept value become spaces, as on a read.
            gehalten[k].replace('\0', ' ');
            const int i = static_cast<int>(k) + 1;
            lst_LID_Strings->item(i - 1)->setText(
                Eintrag(i, ui::AusCodepage(gehalten[k], Codepage())));
        }
    }
    // An entry the instrument took whole is what it holds now; one it took
    // in part is a mix nobody knows (red until read again or written
    // whole); one it did not reach is still what it held before.
    for (int i = 1; i <= lst_LID_Strings->count() && i <= m_gehalten.size(); ++i) {
        const size_t k = static_cast<size_t>(i - 1);
        const int teile = k < genommen.size() ? genommen[k] : 0;
        // With 8 words per entry, 8 taken replaces the snapshot entry, 1 to 7 empties it, 0 keeps
        // it.
        if (teile == e.woerter) {
            m_gehalten[i - 1] = lst_LID_Strings->item(i - 1)->text();
        } else if (teile > 0) {
            m_gehalten[i - 1] = QString();
        }
    }
    Einfaerben();
    // Points 0 and 4 report refused words; only point 0 with none refused is confirmed as success.
    if (e.punkt == 0 || e.punkt == 4) {
        if (!fehler.isEmpty()) {
            // One box for all refused words, not one per word.
            instrument::Melde(ui::Symbol::Keins, fehler.join(QLatin1Char('\n')));
        } else if (e.punkt == 0) {
            Bestaetigt();
        }
    }
    // Any point other than 0 also ends in a critical box with the abort number.
    if (e.punkt != 0) {
        ui::dialoge().Meldung(ui::Symbol::Kritisch, QStringLiteral("LID_speichern"),
                              QStringLiteral("Fehler ") + QString::number(e.abbruch) +
                                  QStringLiteral(" bei ErrPoint ") + QString::number(e.punkt));
    }
}

int16_t TabLoggerIds::LID_SpeichernUnter() {
    // The file type comes from text 406; an empty name means the dialog was cancelled, returned as
    // 2.
    const QString datei = instrument::SpeichernUnterName(this, m_kontext, 406);
    if (datei.isEmpty()) {
        return 2;
    }
    return LID_Speichern(datei);
}

int16_t TabLoggerIds::LID_Speichern(const QString &datei) {
    instrument::Sanduhr sanduhr;
    // The whole entries, prefixes included, go in after the file header together with count and
    // length.
    const QString text = files::LidText(instrument::Dateikopf(), LIDAnzahl, LIDLaenge, Eintraege());
    const int16_t r =
        instrument::TextSchreiben(datei, text, ui::Symbol::Kritisch, texts::HoleText(6));
    // The window hears of the save only on success, under this tab's text number.
    if (r == 0 && m_kontext.Gespeichert) {
        m_kontext.Gespeichert(Textnummer());
    }
    return r;
}

void TabLoggerIds::btn_LIDloadFile_Click() {
    const QString datei = ui::dialoge().DateiOeffnenName(this, texts::HoleText(9), QString(),
                                                         ui::DateiFilter(texts::HoleText(406)));
    if (!datei.isEmpty()) {
        LID_Lesen(datei);
    }
}

bool TabLoggerIds::LID_Lesen(const QString &datei) {
    instrument::Sanduhr sanduhr;
    QByteArray inhalt;
    const int fehler = ui::LiesDatei(datei, inhalt);
    if (fehler != 0) {
        ui::dialoge().Meldung(ui::Symbol::Kritisch, texts::HoleText(21),
                              texts::Laufzeitmeldung(fehler));
        return false;
    }
    // The current entries are the base LidLesen fills from the file, checked against the list's
    // count and length.
    QStringList eintraege = Eintraege();
    const bool gut =
        files::LidLesen(ui::AusCodepage(inhalt, Codepage()), LIDAnzahl, LIDLaenge, eintraege);
    if (gut) {
        // Cleaned as typed entries are: one line, the code page's characters,
        // no longer than the instrument stores.
        for (int i = 0; i < eintraege.size() && i < lst_LID_Strings->count(); ++i) {
            lst_LID_Strings->item(i)->setText(
                Eintrag(i + 1, eintraege[i].mid(5).left(Speicherbar())));
        }
        Einfaerben();
    } else {
        instrument::Melde(ui::Symbol::Warnung, texts::HoleText(724));
    }
    // A rejected file disables writing, an accepted one enables it.
    btn_LID_speichern->setEnabled(gut);
    if (m_kontext.CheckMenues) {
        m_kontext.CheckMenues();
    }
    // True even for a rejected file: only a failed file read returns false.
    return true;
}

} // namespace tabs
