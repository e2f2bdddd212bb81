/*
 * Shows the program-wide bus trace, returned by Mitschnitt(), in a table through a
 * MitschnittModell, and switches recording on that same trace, so the state outlives the window.
 * Each Neu signal from the trace starts a 200 ms single-shot timer, whose Anzeigen call has the
 * model take up the new entries and scrolls to the newest row. The address and command boxes feed
 * one Mitschnittfilter that is used both by the table and when saving. Saving writes a header line
 * and every matching transaction as UTF-8 text.
 */
#include "bus/frm_Busmitschnitt.h"

#include "bus/MitschnittModell.h"
#include "texts/Laufzeitfehler.h"
#include "texts/Texte.h"
#include "ui/Dateien.h"
#include "ui/Dialoge.h"
#include "ui/Twips.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace bus {

using texts::HoleText;

namespace {
// The widest text each column shows, so that the columns are as wide as they
// need without measuring the rows: a column sized to its contents reads up to
// a thousand rows each time the table lays itself out.
const char *const kBreitesteFelder[kMitschnittSpalten] = {"2000-12-31T23:59:59.999",
                                                          "VXTransmitString",
                                                          "-32768",
                                                          "-32768",
                                                          "-1.234567891e+300",
                                                          "-2147483648",
                                                          "-32768",
                                                          "-1.234567891e+300",
                                                          "-2147483648",
                                                          "999999"};

// Parses a filter box in base 10 after trimming blanks, so " 12 " gives 12. Empty text, text such
// as "1a" and numbers beyond int give nullopt, which leaves that field unfiltered.
std::optional<int> Zahl(const QString &text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}
} // namespace

frm_Busmitschnitt::frm_Busmitschnitt(QWidget *eltern) : QDialog(eltern) {
    setObjectName(QStringLiteral("frm_Busmitschnitt"));
    chk_Aufzeichnen = new QCheckBox(this);
    chk_Aufzeichnen->setObjectName(QStringLiteral("chk_Aufzeichnen"));
    // The box takes the trace's current state before the toggled connection below exists, so this
    // setChecked does not call SetzeAktiv again.
    chk_Aufzeichnen->setChecked(Mitschnitt().Aktiv());
    txb_Adresse = new QLineEdit(this);
    txb_Adresse->setObjectName(QStringLiteral("txb_Adresse"));
    txb_Befehl = new QLineEdit(this);
    txb_Befehl->setObjectName(QStringLiteral("txb_Befehl"));
    // Both filter boxes get the same narrow width and a clear button; clearing fires textChanged
    // like typing does.
    for (QLineEdit *b : {txb_Adresse, txb_Befehl}) {
        b->setMaximumWidth(ui::Twips(900));
        b->setClearButtonEnabled(true);
    }
    m_modell = new MitschnittModell(Mitschnitt(), this);
    grd_Mitschnitt = new QTableView(this);
    grd_Mitschnitt->setObjectName(QStringLiteral("grd_Mitschnitt"));
    grd_Mitschnitt->setModel(m_modell);
    grd_Mitschnitt->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd_Mitschnitt->setSelectionBehavior(QAbstractItemView::SelectRows);
    grd_Mitschnitt->setWordWrap(false);
    grd_Mitschnitt->verticalHeader()->setVisible(false);
    // With fixed row heights, the view never measures rows to lay itself out.
    grd_Mitschnitt->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    QHeaderView *kopf = grd_Mitschnitt->horizontalHeader();
    kopf->setSectionResizeMode(QHeaderView::Interactive);
    const QFontMetrics zeichen = grd_Mitschnitt->fontMetrics();
    const QFontMetrics kopfzeichen = kopf->fontMetrics();
    // Each column gets the wider of its sample text in the cell font and its title in the header
    // font, plus a Twips(240) margin. If the sample measures 120 px, the title 90 px and the
    // margin is 16 px, the column is 136 px wide.
    for (int s = 0; s < kMitschnittSpalten; ++s) {
        const QString titel = m_modell->headerData(s, Qt::Horizontal).toString();
        kopf->resizeSection(s, qMax(zeichen.horizontalAdvance(QLatin1String(kBreitesteFelder[s])),
                                    kopfzeichen.horizontalAdvance(titel)) +
                                   ui::Twips(240));
    }
    btn_Leeren = new QPushButton(this);
    btn_Leeren->setObjectName(QStringLiteral("btn_Leeren"));
    btn_Speichern = new QPushButton(this);
    btn_Speichern->setObjectName(QStringLiteral("btn_Speichern"));

    auto *oben = new QHBoxLayout;
    oben->addWidget(chk_Aufzeichnen);
    oben->addSpacing(ui::Twips(300));
    auto *lblAdresse = new QLabel(this);
    lblAdresse->setObjectName(QStringLiteral("lbl_Adresse"));
    auto *lblBefehl = new QLabel(this);
    lblBefehl->setObjectName(QStringLiteral("lbl_Befehl"));
    lblAdresse->setBuddy(txb_Adresse);
    lblBefehl->setBuddy(txb_Befehl);
    oben->addWidget(lblAdresse);
    oben->addWidget(txb_Adresse);
    oben->addWidget(lblBefehl);
    oben->addWidget(txb_Befehl);
    oben->addStretch();
    oben->addWidget(btn_Leeren);
    oben->addWidget(btn_Speichern);
    auto *spalte = new QVBoxLayout(this);
    spalte->addLayout(oben);
    spalte->addWidget(grd_Mitschnitt, 1);
    resize(ui::Twips(11000), ui::Twips(6000));

    m_anzeige = new QTimer(this);
    m_anzeige->setSingleShot(true);
    m_anzeige->setInterval(200);
    connect(m_anzeige, &QTimer::timeout, this, &frm_Busmitschnitt::Anzeigen);
    // This batches repaints: the first Neu starts the timer, and further Neu signals within the
    // 200 ms find it active and add nothing. One Anzeigen then covers them all.
    connect(&Mitschnitt(), &Busmitschnitt::Neu, this, [this] {
        if (!m_anzeige->isActive()) {
            m_anzeige->start();
        }
    });
    connect(chk_Aufzeichnen, &QCheckBox::toggled, this,
            [](bool an) { Mitschnitt().SetzeAktiv(an); });
    for (QLineEdit *b : {txb_Adresse, txb_Befehl}) {
        // Each keystroke refilters at once, with no delay. The view scrolls back to the newest
        // matching row.
        connect(b, &QLineEdit::textChanged, this, [this] {
            m_modell->SetzeFilter(Filter());
            grd_Mitschnitt->scrollToBottom();
        });
    }
    // The table is refreshed at once after clearing rather than waiting for the timer, which only
    // Neu starts.
    connect(btn_Leeren, &QPushButton::clicked, this, [this] {
        Mitschnitt().Leeren();
        Anzeigen();
    });
    connect(btn_Speichern, &QPushButton::clicked, this, &frm_Busmitschnitt::btn_Speichern_Click);
    // The texts are set and the table is filled once, so the window opens showing what the trace
    // already holds.
    SetzeTexte();
    Anzeigen();
}

void frm_Busmitschnitt::SetzeTexte() {
    setWindowTitle(HoleText(522));
    chk_Aufzeichnen->setText(HoleText(523));
    // The two labels are not kept as members and are found again by the object names given when
    // they were created.
    findChild<QLabel *>(QStringLiteral("lbl_Adresse"))->setText(HoleText(524));
    findChild<QLabel *>(QStringLiteral("lbl_Befehl"))->setText(HoleText(525));
    btn_Leeren->setText(HoleText(526));
    btn_Speichern->setText(HoleText(527));
}

Mitschnittfilter frm_Busmitschnitt::Filter() const {
    return {Zahl(txb_Adresse->text()), Zahl(txb_Befehl->text())};
}

// Has the model catch up through Nachziehen, then scrolls so the latest row is visible.
void frm_Busmitschnitt::Anzeigen() {
    m_modell->Nachziehen();
    grd_Mitschnitt->scrollToBottom();
}

void frm_Busmitschnitt::btn_Speichern_Click() {
    const QString datei = ui::dialoge().DateiSpeichernName(this, HoleText(6), QString(),
                                                           ui::DateiFilter(HoleText(528)));
    // An empty name means the file dialog was cancelled, and nothing is written.
    if (datei.isEmpty()) {
        return;
    }
    // The saved file keeps the same filter as the table, so the user saves what is shown: a header
    // line, then one line per matching transaction, each ending in a newline.
    const Mitschnittfilter f = Filter();
    QString text = MitschnittKopf() + QStringLiteral("\n");
    for (const Transaktion &t : Mitschnitt().Eintraege()) {
        if (f.Passt(t)) {
            text += MitschnittZeile(t) + QLatin1Char('\n');
        }
    }
    const int fehler = ui::SchreibeDatei(datei, text.toUtf8());
    // A non-zero result from SchreibeDatei is shown as a warning through Laufzeitmeldung, and the
    // save is not retried.
    if (fehler != 0) {
        ui::dialoge().Meldung(ui::Symbol::Warnung, windowTitle(), texts::Laufzeitmeldung(fehler));
    }
}

} // namespace bus
