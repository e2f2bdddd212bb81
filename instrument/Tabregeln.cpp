/*
 * Decides from the type identifier and firmware version which optional tabs an instrument offers,
 * and builds its heading line with the version.
 */
#include "instrument/Tabregeln.h"

#include <QStringList>

#include <cmath>

namespace instrument {

QString Typgruppe(uint32_t typkennung) {
    // The top twelve bits as three upper-case hex digits: 0x32512345 gives "325", and 0x05000000
    // gives "050".
    return QString::number(typkennung >> 20, 16).toUpper().rightJustified(3, QLatin1Char('0'));
}

namespace {
bool In(const QString &t, std::initializer_list<const char *> liste) {
    for (const char *e : liste) {
        if (t == QLatin1String(e)) {
            return true;
        }
    }
    return false;
}
} // namespace

void TypTabs(uint32_t typkennung, double fw, std::array<bool, TabAnzahl> &sichtbar) {
    const QString t = Typgruppe(typkennung);
    // Only these five entries are set; the caller's values for other tabs are left as they are.
    // The user-curve tab also needs firmware from 10 to 19 inclusive.
    sichtbar[TabAnwenderkennlinie] = In(t, {"325", "425", "625", "925"}) && fw >= 10 && fw <= 19;
    sichtbar[TabDruck] = In(t, {"341", "342", "372", "441", "442"});
    sichtbar[TabMaterialwahl] = In(t, {"327", "328", "339", "627", "628", "927", "928", "939"});
    sichtbar[TabFeuchtekennlinien] = In(t, {"328", "339", "628", "928"});
    sichtbar[TabKalibrierhistorie] =
        In(t, {"334", "335", "337", "338", "344", "345", "346", "347", "355",
               "357", "360", "362", "370", "373", "934", "935", "937", "938",
               "944", "945", "946", "947", "955", "957", "960", "962"});
}

bool TabAngeboten(uint32_t typkennung, double fw, Tab tab) {
    std::array<bool, TabAnzahl> sichtbar{};
    // Every tab that TypTabs does not rule on counts as offered.
    sichtbar.fill(true);
    TypTabs(typkennung, fw, sichtbar);
    return sichtbar[tab];
}

QString Typzeile(const QString &typbezeichnung, uint32_t typkennung, double fw, bool mitKennung) {
    const int haupt = static_cast<int>(std::floor(fw / 10.0));
    // Example: fw 12.3 gives haupt 1 and neben about 2.3. Six significant digits hide the
    // floating-point remainder, so the text is " V1.2.3".
    const double neben = fw - 10.0 * haupt;
    const QString version =
        QStringLiteral(" V%1.%2").arg(haupt).arg(QString::number(neben, 'g', 6));
    if (!mitKennung) {
        return typbezeichnung + version;
    }
    QString hex = QString::number(typkennung, 16).toUpper();
    // The numeric pattern pads only a hexadecimal text made of digits.
    bool nurZiffern = true;
    for (const QChar c : hex) {
        nurZiffern = nurZiffern && c.isDigit();
    }
    if (nurZiffern) {
        // So 0x325 becomes "00000325", while 0x3A5 stays "3A5".
        hex = hex.rightJustified(8, QLatin1Char('0'));
    }
    return typbezeichnung + QStringLiteral(" #") + hex + version;
}

} // namespace instrument
