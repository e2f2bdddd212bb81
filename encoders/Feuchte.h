// The words in which a material-moisture meter keeps its user curves and its
// material list: curve names two characters to a word, hundredths in 16-bit
// fields, and the display names of the materials. No widgets, no bus.
#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

namespace encoders {

constexpr int FeuchteKurvenMax = 4;
constexpr int FeuchtePunkte = 20;
// Parameters of curve k begin here, 46 to a curve.
constexpr int FeuchteKurvenbreite = 46;
// The compensation word that stands for the wood compensation.
constexpr int32_t HolzKompensation = 32767;
// The reference reading's word while the instrument is still measuring.
constexpr int32_t ReferenzAusstehend = 32762;

constexpr int FeuchteName(int k) {
    return FeuchteKurvenbreite * k + 32;
}
constexpr int FeuchteNass(int k) {
    return FeuchteKurvenbreite * k + 35;
}
constexpr int FeuchteTrocken(int k) {
    return FeuchteKurvenbreite * k + 36;
}
constexpr int FeuchteKompensation(int k) {
    return FeuchteKurvenbreite * k + 37;
}
// Support point j (1 .. 20): its internal value, then its moisture.
constexpr int FeuchtePunktX(int k, int j) {
    return FeuchteKurvenbreite * k + 36 + 2 * j;
}
constexpr int FeuchtePunktY(int k, int j) {
    return FeuchteKurvenbreite * k + 37 + 2 * j;
}

// The first six bytes of a name, the first of each pair in the low byte; a
// name shorter than two characters is padded with 0, the rest with blanks.
std::array<int32_t, 3> NameZuWorten(const QByteArray &zeichen);
// The bytes of the three words, low byte first, without bytes 0 and without
// trailing blanks.
QByteArray WorteZuName(const std::array<int32_t, 3> &worte);

// x · 100 rounded to the nearest integer (halves to the even one) as a 16-bit
// word; false when the rounded value lies outside [min, max] or outside what
// the word holds (a signed field: -32768 .. 32767, unsigned: 0 .. 65535).
bool Hundertstel(double x, int32_t min, int32_t max, bool vorzeichen, int32_t &wort);
// A 16-bit word as a signed value (above 32767: word - 65536).
int32_t Vorzeichen16(int32_t wort);

// The numbers of materials in the four groups and of user curves.
struct Materialzahlen {
    int32_t H = 0;
    int32_t B = 0;
    int32_t P = 0;
    int32_t S = 0;
    int32_t Usr = 0;
    int32_t Summe() const { return H + B + P + S; }
    // Materials 0 .. Summe() + Usr.
    int32_t Anzahl() const { return Summe() + Usr + 1; }
};

// The instrument's display abbreviation of material n.
QString MaterialName(int32_t n, const Materialzahlen &z);

} // namespace encoders
