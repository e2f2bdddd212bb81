// Bytes from files and from instrument text buffers become text, and text
// the user typed becomes bytes. Both ways keep the length; bytes the code
// page defines survive the round trip, and so does text made only of
// characters it can hold.
#include "ui/Codepage.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    for (const ui::Codepage cp : {ui::Codepage::Westeuropa1252, ui::Codepage::Mitteleuropa1250}) {
        const QString text = ui::AusCodepage(bytes, cp);
        if (text.size() != bytes.size()) {
            __builtin_trap();
        }
        const QByteArray zurueck = ui::InCodepage(text, cp);
        if (zurueck.size() != bytes.size()) {
            __builtin_trap();
        }
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            const bool definiert = text[i] != QChar(0xFFFD);
            if (definiert && zurueck[i] != bytes[i]) {
                __builtin_trap();
            }
            if (!definiert && zurueck[i] != '?') {
                __builtin_trap();
            }
        }
        // The same bytes read as UTF-16 text: what the code page can hold
        // comes back unchanged, anything else as '?'.
        QString eingabe;
        for (size_t i = 0; i + 1 < size; i += 2) {
            eingabe += QChar(static_cast<char16_t>(data[i] | data[i + 1] << 8));
        }
        const QByteArray aus = ui::InCodepage(eingabe, cp);
        if (aus.size() != eingabe.size()) {
            __builtin_trap();
        }
        const QString wieder = ui::AusCodepage(aus, cp);
        for (qsizetype i = 0; i < eingabe.size(); ++i) {
            if (wieder[i] != eingabe[i] && aus[i] != '?') {
                __builtin_trap();
            }
        }
    }
    return 0;
}
