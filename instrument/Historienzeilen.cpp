/*
 * Turns a calibration history into text. Historienspalten picks caption text numbers, widths and
 * suffixes by the kind of sensor, and Historienkoepfe resolves them to captions. Historienzellen
 * formats one record into cells in the same column order. Conductivity gets four columns, oxygen
 * and the remaining kinds six. Each kind's cell list is as long as its column list: number and
 * date come first, then two or four cells of its own.
 */
#include "instrument/Historienzeilen.h"

#include "bus/OleDatum.h"
#include "texts/Texte.h"

#include <QLocale>

namespace instrument {

using encoders::KalArt;

namespace {

// The text of every cell whose source field is missing from the record.
QString Unbekannt() {
    return QStringLiteral("---");
}

// A number with fixed decimals in the user's locale, as the patterns "0.00" show it.
QString Fest(double wert, int stellen) {
    QLocale ort;
    ort.setNumberOptions(QLocale::OmitGroupSeparator);
    return ort.toString(wert, 'f', stellen);
}

// A rating with at least three digits, as the pattern "000".
QString Dreistellig(int32_t wert) {
    // Zero-padded to width three but never cut: 7 gives "007", while 1234 stays "1234".
    return QStringLiteral("%1").arg(wert, 3, 10, QLatin1Char('0'));
}

} // namespace

std::vector<Historienspalte> Historienspalten(const encoders::Kalibriergeraet &art) {
    std::vector<Historienspalte> spalten = {{908, 300, {}},  {909, 1700, {}}, {785, 1200, {}},
                                            {786, 1450, {}}, {787, 1450, {}}, {788, 1000, {}}};
    // Conductivity drops the last two columns, and its cell-constant caption depends on whether a
    // cell correction applies.
    if (art.art == KalArt::Leitfaehigkeit) {
        spalten.resize(4);
        spalten[2] = {art.zellkorrektur ? 796 : 794, 2000, {}};
        spalten[3] = {795, 1450, {}};
    } else if (art.art == KalArt::Sauerstoff) {
        spalten[2] = {797, 1000, {}};
        spalten[3] = {798, 1900, QStringLiteral(" < 100 %Sat O2")};
        spalten[4] = {798, 1900, QStringLiteral(" > 100 %Sat O2")};
    }
    return spalten;
}

QStringList Historienkoepfe(const encoders::Kalibriergeraet &art) {
    QStringList koepfe;
    for (const Historienspalte &s : Historienspalten(art)) {
        koepfe << texts::HoleText(s.text) + s.zusatz;
    }
    return koepfe;
}

QStringList Historienzellen(const encoders::Kalibriergeraet &art, int nummer,
                            const dienste::Kalibriersatz &satz) {
    // Fields 1..8 are copied with presence flags, and index 0 stays unused, so f[k] and da[k]
    // follow the field numbers. A missing field reads as 0 in f, but it is never shown, because
    // each cell asks unbekannt first.
    int32_t f[9] = {};
    bool da[9] = {};
    for (int k = 1; k <= 8; ++k) {
        da[k] = satz.felder[static_cast<size_t>(k)].has_value();
        f[k] = satz.felder[static_cast<size_t>(k)].value_or(0);
    }
    auto unbekannt = [&](std::initializer_list<int> felder) {
        for (int k : felder) {
            if (!da[k]) {
                return true;
            }
        }
        return false;
    };
    QStringList z;
    // The record number is two digits wide: 3 gives "03".
    z << QStringLiteral("%1").arg(nummer, 2, 10, QLatin1Char('0'));
    if (!satz.datum) {
        z << Unbekannt();
    } else {
        const QDateTime zeit = bus::OleDatumZuZeit(*satz.datum);
        QString text = QLocale().toString(zeit.date(), QLocale::ShortFormat);
        // A time of exactly midnight is left off, so a date-only entry shows just its date.
        if (zeit.time() != QTime(0, 0)) {
            text += QLatin1Char(' ') + QLocale().toString(zeit.time(), QLocale::ShortFormat);
        }
        z << text;
    }
    if (art.art == KalArt::Leitfaehigkeit) {
        // Both values are computed even when fields are missing, but they are only used once
        // unbekannt has ruled that out; an empty optional gives an empty cell.
        const auto zelle = encoders::Zellkonstante(f[5], f[6], art.zellkorrektur);
        z << (unbekannt({5, 6}) ? Unbekannt()
              : zelle           ? Fest(zelle->wert, zelle->stellen) + zelle->einheit
                                : QString());
        const auto wert = encoders::Kalibrierwert(f[8], f[7]);
        z << (unbekannt({7, 8}) ? Unbekannt()
              : wert            ? Fest(wert->wert, wert->stellen) + wert->einheit
                                : QString());
    } else if (art.art == KalArt::Sauerstoff) {
        z << (unbekannt({5}) ? Unbekannt() : QString::number(encoders::KalVorzeichen(f[5])));
        z << (unbekannt({6}) ? Unbekannt() : Fest(f[6] / 1000.0, 3));
        z << (unbekannt({7}) ? Unbekannt() : Fest(f[7] / 1000.0, 3));
        z << (unbekannt({8}) ? Unbekannt() : Dreistellig(f[8]) + QStringLiteral(" %"));
    } else {
        z << (unbekannt({5})
                  ? Unbekannt()
                  : Fest(encoders::KalVorzeichen(f[5]) / 20.0, 2) + QStringLiteral(" mV"));
        // Slopes are stored negated in thousandths: f[6] = -59160 shows as 59.160 mV/pH, with the
        // locale's decimal separator.
        z << (unbekannt({6}) ? Unbekannt() : Fest(-f[6] / 1000.0, 3) + QStringLiteral(" mV/pH"));
        z << (unbekannt({7}) ? Unbekannt() : Fest(-f[7] / 1000.0, 3) + QStringLiteral(" mV/pH"));
        z << (unbekannt({8}) ? Unbekannt() : Dreistellig(f[8]) + QStringLiteral(" %"));
    }
    return z;
}

} // namespace instrument
