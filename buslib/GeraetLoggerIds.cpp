/*
 * Serves the logger identifiers on channel 1 of an instrument that has LoggerIds. The count and
 * the length come back as plain commands, and all texts come back as one fixed-width block through
 * the string call. Word writes to parameter set 1 edit the texts. Each accepted word write is
 * stored with the parameters and then patches two bytes of its text, so the next block read shows
 * it.
 */
#include "buslib/Ansi.h"
#include "buslib/Ergebnis.h"
#include "buslib/Geraet.h"

#include <cmath>
#include <cstring>

namespace buslib {

namespace {
// The identifiers live in parameter set 1; 249 takes the write-enable code.
constexpr int KENNUNGSSATZ = 1;
constexpr int FREIGABE = 249;

int Wortzahl(int laenge) {
    return static_cast<int>(std::nearbyint(laenge / 2.0));
}
} // namespace

std::optional<int16_t> Geraet::LoggerIdBefehl(int kanal, int16_t befehl, double &wert,
                                              int32_t &daten) {
    if (!LoggerIds || kanal != 1) {
        return std::nullopt;
    }
    LoggerIdSpeicher &ids = *LoggerIds;
    switch (befehl) {
    case befehl::LoggerIds:
        // Only the manual logger keeps identifiers to read.
        daten = LoggerDatensaetze && LoggerAn && !LoggerZyklisch ? ids.Anzahl : 0;
        return ergebnis::Ok;
    case befehl::LoggerIdLaenge:
        daten = ids.Laenge;
        return ergebnis::Ok;
    case befehl::Parameter:
        break;
    default:
        return std::nullopt;
    }
    // Words per identifier: a length of 8 gives 4. Codes 257 up to 256 + Anzahl × words address
    // these words in order while set 1 is active; any other call returns nullopt here.
    const int woerter = Wortzahl(ids.Laenge);
    const bool wortschreiben = std::isfinite(wert) && wert > 256.0 &&
                               wert <= 256.0 + ids.Anzahl * woerter &&
                               Parameter.AktiverSatz() == KENNUNGSSATZ;
    if (!wortschreiben) {
        return std::nullopt;
    }
    // The enable code is whatever word 249 of set 1 holds at the time of the write.
    if (Freigabecode != 0 && Parameter.Wort(KENNUNGSSATZ, FREIGABE) != Freigabecode) {
        return ergebnis::UngueltigesArgument;
    }
    const int16_t r = Parameter.Zugriff(wert, daten);
    if (r != ergebnis::Ok) {
        return r;
    }
    // The word's two characters go into the identifier's text: low byte first.
    const int f = static_cast<int>(wert) - 256;
    // With length 8 (4 words), code 262 gives f 6, identifier 1 (the second), characters 2 and 3.
    const int i = (f - 1) / woerter;
    const int j = (f - 1) % woerter;
    while (ids.Texte.size() <= i) {
        ids.Texte.append(QString());
    }
    QByteArray text = KodiereAnsi(ids.Texte[i], Codepage::Windows1252);
    text = text.leftJustified(ids.Laenge, '\0', true);
    const int32_t wort = daten & 0xFFFF;
    if (2 * j < ids.Laenge) {
        text[2 * j] = static_cast<char>(wort & 0xFF);
    }
    if (2 * j + 1 < ids.Laenge) {
        text[2 * j + 1] = static_cast<char>(wort >> 8);
    }
    // A NUL byte written into the text ends it there, dropping what follows.
    const int ende = text.indexOf('\0');
    ids.Texte[i] = DekodiereAnsi(ende < 0 ? text : text.left(ende), Codepage::Windows1252);
    return ergebnis::Ok;
}

int16_t Geraet::AusfuehrenText(int kanal, int16_t befehl, uint8_t *puffer, int32_t &daten) {
    if (!LoggerIds || kanal != 1 || befehl != befehl::LoggerIdTexte) {
        return ergebnis::FunktionFehlt;
    }
    const LoggerIdSpeicher &ids = *LoggerIds;
    // daten must equal Anzahl × Laenge exactly. Each identifier fills Laenge bytes, cut or
    // NUL-padded; missing texts are all zeros.
    if (daten != ids.Anzahl * ids.Laenge || !puffer) {
        return ergebnis::UngueltigesArgument;
    }
    for (int i = 0; i < ids.Anzahl; ++i) {
        const QByteArray text =
            i < ids.Texte.size() ? KodiereAnsi(ids.Texte[i], Codepage::Windows1252) : QByteArray();
        for (int c = 0; c < ids.Laenge; ++c) {
            puffer[i * ids.Laenge + c] =
                c < text.size() ? static_cast<uint8_t>(text[c]) : static_cast<uint8_t>(0);
        }
    }
    return ergebnis::Ok;
}

} // namespace buslib
