/*
 * Records bus transactions in a bounded queue and turns them into tab-separated text.
 * MitschneidenderBus forwards each call to the installed library. For the connection and transfer
 * calls it goes through Aufzeichnen, which works only while the one process-wide trace is active.
 * Aufzeichnen timestamps the call, times it on the clock's tick counter and appends the result
 * with Aufnehmen. Aufnehmen and Leeren emit Neu for views, and both keep each entry's run-wide
 * number stable.
 */
#include "bus/Busmitschnitt.h"

#include "ui/Uhr.h"

#include <QDateTime>

namespace bus {

Busmitschnitt &Mitschnitt() {
    static Busmitschnitt mitschnitt;
    return mitschnitt;
}

// Numbering carries on from the old end, so any number a view still holds falls below ErsteNummer
// and counts as gone instead of pointing at a new entry.
void Busmitschnitt::Leeren() {
    m_erste = EndeNummer();
    m_eintraege.clear();
    emit Neu();
}

void Busmitschnitt::Aufnehmen(Transaktion t) {
    // At the limit the oldest entry goes and the first number moves up by one, so Eintrag(nummer)
    // still finds each remaining entry at nummer minus m_erste.
    if (m_eintraege.size() >= Hoechstzahl) {
        m_eintraege.pop_front();
        ++m_erste;
    }
    m_eintraege.push_back(std::move(t));
    emit Neu();
}

QString MitschnittKopf() {
    return QStringLiteral("time\tfunction\taddress\tcommand\tvalue in\tdata in\tresult\tvalue "
                          "out\tdata out\tms");
}

QString MitschnittFeld(const Transaktion &t, int spalte) {
    switch (spalte) {
    case 0:
        return QDateTime::fromMSecsSinceEpoch(t.ZeitMs).toString(Qt::ISODateWithMs);
    case 1:
        return t.Funktion;
    case 2:
        return QString::number(t.Adresse);
    case 3:
        return QString::number(t.Befehl);
    case 4:
        return QString::number(t.WertEin, 'g', 10);
    case 5:
        return QString::number(t.DatenEin);
    case 6:
        return QString::number(t.Ergebnis);
    case 7:
        return QString::number(t.WertAus, 'g', 10);
    case 8:
        return QString::number(t.DatenAus);
    case 9:
        return QString::number(t.DauerMs);
    default:
        return QString();
    }
}

QString MitschnittZeile(const Transaktion &t) {
    QString zeile = MitschnittFeld(t, 0);
    for (int s = 1; s < kMitschnittSpalten; ++s) {
        zeile += QLatin1Char('\t') + MitschnittFeld(t, s);
    }
    return zeile;
}

namespace {
// Runs a call and records it with what went in and came out.
template <class Aufruf>
auto Aufzeichnen(const char *funktion, int16_t adresse, int16_t befehl, double wertEin,
                 int32_t datenEin, Aufruf &&aufruf, const double *wertAus = nullptr,
                 const int32_t *datenAus = nullptr) {
    // The input value and data are copied into the call's parameters before it runs, because
    // VXTransmit overwrites them through its reference parameters; the outputs are read through
    // the pointers afterwards.
    Busmitschnitt &m = Mitschnitt();
    if (!m.Aktiv()) {
        // Inactive: the call runs with no clock reading and nothing is recorded.
        return aufruf();
    }
    Transaktion t;
    t.ZeitMs = ui::uhr().Jetzt().toMSecsSinceEpoch();
    t.Funktion = QString::fromLatin1(funktion);
    t.Adresse = adresse;
    t.Befehl = befehl;
    t.WertEin = wertEin;
    t.DatenEin = datenEin;
    const qint64 anfang = ui::uhr().TickMs();
    const auto ergebnis = aufruf();
    t.DauerMs = ui::uhr().TickMs() - anfang;
    t.Ergebnis = static_cast<int16_t>(ergebnis);
    t.WertAus = wertAus ? *wertAus : 0;
    // Without a data pointer the result itself goes into DatenAus, so for VXReadID the full 32-bit
    // identifier is kept there while Ergebnis holds it cast to 16 bits.
    t.DatenAus = datenAus ? *datenAus : static_cast<int32_t>(ergebnis);
    m.Aufnehmen(std::move(t));
    return ergebnis;
}
} // namespace

int16_t MitschneidenderBus::VXOpenCom(int16_t port, int32_t baud, int16_t bits) {
    return Aufzeichnen("VXOpenCom", 0, 0, port, baud,
                       [&] { return Bibliothek().VXOpenCom(port, baud, bits); });
}

int16_t MitschneidenderBus::VXCloseCom() {
    return Aufzeichnen("VXCloseCom", 0, 0, 0, 0, [&] { return Bibliothek().VXCloseCom(); });
}

int16_t MitschneidenderBus::VXSysinit(int16_t mode) {
    return Aufzeichnen("VXSysinit", 0, 0, mode, 0, [&] { return Bibliothek().VXSysinit(mode); });
}

int32_t MitschneidenderBus::VXReadID(int16_t index) {
    return Aufzeichnen("VXReadID", 0, 0, index, 0, [&] { return Bibliothek().VXReadID(index); });
}

int16_t MitschneidenderBus::VXReadAddress(int16_t index) {
    return Aufzeichnen("VXReadAddress", 0, 0, index, 0,
                       [&] { return Bibliothek().VXReadAddress(index); });
}

int16_t MitschneidenderBus::VXTransmit(int16_t address, int16_t command, int16_t &status,
                                       double &value, int32_t &data) {
    return Aufzeichnen(
        "VXTransmit", address, command, value, data,
        [&] { return Bibliothek().VXTransmit(address, command, status, value, data); }, &value,
        &data);
}

int16_t MitschneidenderBus::VXTransmitString(int16_t address, int16_t command, int16_t &status,
                                             uint8_t *buffer, int32_t &data) {
    return Aufzeichnen(
        "VXTransmitString", address, command, 0, data,
        [&] { return Bibliothek().VXTransmitString(address, command, status, buffer, data); },
        nullptr, &data);
}

} // namespace bus
