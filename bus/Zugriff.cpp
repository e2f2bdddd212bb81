/*
 * Wraps the library's text and version calls into QStrings and formats measured values and waits
 * for display. Each text lookup fills a zeroed 256-byte buffer through Bus() and adds the language
 * offset to the code. It then decodes the buffer with the codepage for the current language base.
 */
#include "bus/Zugriff.h"

#include "bus/BusBibliothek.h"
#include "bus/Zustand.h"
#include "texts/Texte.h"
#include "ui/Codepage.h"
#include "ui/Rahmen.h"
#include "ui/Uhr.h"

#include <QLocale>

#include <array>
#include <cmath>
#include <cstring>

namespace bus {

bool IstHandgeraet(uint32_t id) {
    const bool b28 = id & (1u << 28);
    const bool b29 = id & (1u << 29);
    const bool b30 = id & (1u << 30);
    const bool b31 = id & (1u << 31);
    // Example: 0x30000000 (bits 28 and 29) and 0x90000000 (bits 31 and 28) count as handhelds;
    // 0x80000000 alone does not.
    return (b28 && b29) || b30 || (b31 && b28);
}

namespace {
using Puffer = std::array<char, 256>;

Puffer LeererPuffer() {
    Puffer p;
    p.fill(0);
    return p;
}
} // namespace

QString PufferZuText(const char *puffer256) {
    // Only the first 255 bytes are searched; with no zero among them the text is cut at 255 bytes,
    // so the last byte is never read.
    const char *ende = static_cast<const char *>(std::memchr(puffer256, 0, 255));
    const int laenge = ende ? static_cast<int>(ende - puffer256) : 255;
    return ui::AusCodepage(QByteArray(puffer256, laenge), ui::CodepageFuer(texts::SprachBasis));
}

QString HoleFehlertext(int code) {
    // This code is answered with the program's own text instead of asking the library.
    if (code == ErgKeinJournal) {
        return Fehlerpraefix + QString::number(code) + QStringLiteral(": ") + texts::HoleText(837);
    }
    auto p = LeererPuffer();
    Bus().GetErrorMessageRet(code + texts::SprachOffset, p.data());
    return Fehlerpraefix + QString::number(code) + QStringLiteral(": ") + PufferZuText(p.data());
}

QString HoleMesswertFehlertext(double wert) {
    auto p = LeererPuffer();
    Bus().GetErrorMessageFL(wert + texts::SprachOffset, p.data());
    return PufferZuText(p.data());
}

QString HoleEinheit(int code) {
    auto p = LeererPuffer();
    Bus().GetUnit(code + texts::SprachOffset, p.data());
    return PufferZuText(p.data());
}

QString HoleMessart(int code) {
    auto p = LeererPuffer();
    Bus().GetMeasurement(code + texts::SprachOffset, p.data());
    return PufferZuText(p.data());
}

QString HoleTypbezeichnung(uint32_t typkennung) {
    // Identifiers up to 0xFFFFF get the fixed label below; only larger ones are asked from the
    // library.
    if (typkennung > 0xFFFFFu) {
        auto p = LeererPuffer();
        // The language offset, as with every text of the library.
        Bus().GetType(static_cast<int32_t>(typkennung + static_cast<uint32_t>(texts::SprachOffset)),
                      p.data());
        return PufferZuText(p.data());
    }
    return QStringLiteral("KVX 6xxx");
}

QString DllVersionText(int version) {
    const auto v = static_cast<uint16_t>(version);
    // High and low byte in upper-case hex, the low one padded to two digits: 0x0305 gives V3.05,
    // 0x020A gives V2.0A.
    const QString haupt = QString::number(v / 256, 16).toUpper();
    QString neben = QString::number(v % 256, 16).toUpper();
    if (neben.size() == 1) {
        neben.prepend(QLatin1Char('0'));
    }
    return QStringLiteral("VEXOB32e.DLL V") + haupt + QLatin1Char('.') + neben;
}

QString HoleDllVersion() {
    return DllVersionText(Bus().GetVersionNumber());
}

int Anzeigestellen(int n) {
    // Only 0 and 2 to 5 places pass; 1, 6 or a negative count give 1.
    return n == 0 || (n >= 2 && n <= 5) ? n : 1;
}

QString FormatDezimal(double wert, int n) {
    const int stellen = Anzeigestellen(n);
    QLocale ort;
    ort.setNumberOptions(QLocale::OmitGroupSeparator);
    QString text = ort.toString(wert, 'f', stellen);
    // A small negative value that rounds to zero shows as zero, not as "-0.0".
    if (text.startsWith(ort.negativeSign()) && ort.toDouble(text) == 0.0) {
        // Example: -0.04 at one place formats as -0.0, which parses as zero, so the sign is cut
        // off.
        text.remove(0, ort.negativeSign().size());
    }
    return text;
}

QString Messwerttext(double wert, int dezimalstellen, const QString &einheit) {
    return FormatDezimal(wert, dezimalstellen) + QLatin1Char(' ') + einheit;
}

void Warte(double sekunden, const QString &anzeige) {
    // With no text or no frame, the wait runs without a progress bar.
    ui::Rahmen *r = anzeige.isEmpty() ? nullptr : ui::rahmen();
    if (!r) {
        ui::uhr().WarteZeichnend(sekunden);
        return;
    }
    const auto zeige = [r, sekunden](int rest) {
        r->SetzeFortschrittText(QStringLiteral("%1 s").arg(rest));
        // Percent elapsed: 10 seconds with 7 left gives 30.
        r->SetzeFortschritt(static_cast<int>(std::lround(100.0 * (sekunden - rest) / sekunden)));
    };
    // The bar shows the time from its first paint on.
    zeige(static_cast<int>(std::ceil(sekunden)));
    r->ZeigeFortschritt(anzeige);
    ui::uhr().WarteZeichnend(sekunden, zeige);
    r->SchliesseFortschritt();
}

} // namespace bus
