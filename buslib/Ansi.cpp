#include "buslib/Ansi.h"

#include "ui/Codepage.h"

#include <algorithm>
#include <cstring>

namespace buslib {

namespace {
// The program decodes with the same tables, so both sides agree byte for byte.
ui::Codepage Seite(Codepage cp) {
    return cp == Codepage::Windows1250 ? ui::Codepage::Mitteleuropa1250
                                       : ui::Codepage::Westeuropa1252;
}
} // namespace

QByteArray KodiereAnsi(const QString &text, Codepage cp) {
    return ui::InCodepage(text, Seite(cp));
}

QString DekodiereAnsi(const QByteArray &bytes, Codepage cp) {
    return ui::AusCodepage(bytes, Seite(cp));
}

void SchreibePuffer(const QString &text, Codepage cp, char *puffer256) {
    const QByteArray bytes = KodiereAnsi(text, cp);
    const auto n = std::min<qsizetype>(bytes.size(), 255);
    std::memcpy(puffer256, bytes.constData(), static_cast<size_t>(n));
    puffer256[n] = '\0';
}

} // namespace buslib
