// Interpolation on a thermometer curve and the adjustment calculations that
// turn captured references into a new 50-point curve. No widgets, no bus: the
// window shows the refusals and puts the curve into its grid.
#pragma once

#include "curves/Kennlinie.h"

#include <array>
#include <vector>

namespace curves {

// Why a calculation gave no curve, and so which message the window shows.
enum class Fehler {
    Keiner,
    // Value below the curve: "geht nicht, min " and the first point's value.
    UnterKurve,
    // Value above the curve: "geht nicht, max " and the last point's value.
    UeberKurve,
    // The curve holds no readable point; the window disables every control
    // that could get here, so it has no text of its own.
    KeineKurve,
    // 1-point adjustment without exactly one reference: text 742.
    EinReferenzwertNoetig,
    // Too few references: text 743, the digit in `benoetigt`, text 744.
    ZuWenigReferenzen,
    // Callendar–Van Dusen without an ice point among the references:
    // "der zweit tiefste Messwert muß 0°C sein" (plain box).
    KeinEispunkt,
    // A regression of order 3 or 4 whose references cannot pin the curve
    // down: too few distinct set temperatures to leave any redundancy, or
    // too narrow a span. The message names the order, the distinct
    // temperatures and the span (Berechnung's fields).
    SchlechtKonditioniert,
    // The following are run-time errors (number from Laufzeitfehler): text 702,
    // a blank, the number, ": " and the description; for the Callendar–Van
    // Dusen coefficients "Bereichnungsfehler, Falsche Zahleneingabe?", a
    // carriage return and the description.
    DivisionDurchNull,
    Ueberlauf,
    Typfehler,
};

// The run-time error number the window shows for a failed calculation, 0 for
// the other refusals.
int Laufzeitfehler(Fehler fehler);

struct Interpolation {
    // The interpolated value, or GehtNichtMin / GehtNichtMax outside the curve.
    double wert = 0;
    Fehler fehler = Fehler::Keiner;
    // The first or last point's stored value for the "geht nicht" message.
    float grenze = 0;
};

// Temperature the curve gives for resistance r, and resistance for
// temperature t. Points holding UNBEKANNT are passed over.
Interpolation Lin64TausR(const Kennlinie &kurve, double r);
Interpolation Lin64RausT(const Kennlinie &kurve, double t);

// The standard curve's range; every adjustment starts from it, so a set
// temperature outside has no curve to adjust.
constexpr double NormMin = -200.0;
constexpr double NormMax = 850.0;
// UnterKurve or UeberKurve, with the end passed, for a set temperature outside.
Interpolation SollGrenze(double tSoll);

// Rounds a value the way the curve grid shows it: resistances with five
// decimals below 100 Ω and four from 100 Ω up, temperatures with three. The
// rounding is done once, half away from zero, on the value's decimal digits
// (its shortest text), so that a half-way value never tips by the binary
// error of a double.
double GitterWiderstand(double r);
double GitterTemperatur(double t);
double RundeDezimal(double x, int stellen);

// The decimal value that a stored single was made from: its shortest text.
// Above 128 Ω a single's nearest binary value can lie more than half a unit
// of the fifth decimal away from the text it was made of (138.5055 is stored
// as 138.505493…), so rounding the binary value would move points by 1e-5 Ω.
double AlsDezimal(float wert);

// A number as the instrument stores it, a single. Beyond the single's range
// the conversion is undefined in C++, and a user can type 1e300; such a
// number becomes the infinity of its sign, which every bound refuses.
float AlsEinzel(double wert);

// The order of the adjustment table: ascending set temperature, equal set
// temperatures by resistance.
void SortiereReferenzen(std::vector<Referenz> &referenzen);

struct Berechnung {
    Fehler fehler = Fehler::Keiner;
    // With ZuWenigReferenzen: how many references the method needs.
    int benoetigt = 0;
    // With SchlechtKonditioniert: the regression's order, how many distinct
    // set temperatures the references hold and how far apart the outermost
    // lie, in K.
    int ordnung = 0;
    int verschiedene = 0;
    double spanne = 0;
    // Only meaningful without a Fehler; then it holds 50 points.
    Kennlinie kurve;
    bool ok() const { return fehler == Fehler::Keiner; }
};

// Both start from the stored Pt100 table: a shift by one reference, or gain
// and offset from two.
Berechnung Abgleich1Punkt(const std::vector<Referenz> &referenzen);
Berechnung Abgleich2Punkt(const std::vector<Referenz> &referenzen);

// The temperatures a regression writes: the support table, clamped to the
// references' span widened by 10 % on each side when `limitiert`.
std::array<double, MaxPunkte>
RegressionStuetzpunkte(const std::vector<Referenz> &referenzen, bool limitiert,
                       const std::array<double, MaxPunkte> &stuetzpunkte);

// Orders 3 and 4 need references spanning at least this many kelvin: on a
// narrower span the third and fourth order terms of a real sensor stay far
// below a millikelvin, so a fit could only give them the references' scatter,
// which the curve then carries out beyond the span. On a wide span order + 1
// distinct references (the fewest the buttons allow) still give the curve
// through all of them.
constexpr double MindestSpanne = 5.0;

// A least-squares polynomial of resistance over set temperature in the
// variable u = (t - mitte) / halbeSpanne. The second order keeps the raw
// temperature (mitte 0, halbeSpanne 1). The third and fourth take the centre
// and half width of the references' span: in raw powers of a temperature far
// from 0 °C the columns t^j agree in nearly all their digits, and no
// elimination in double precision can tell them apart.
struct Ausgleichspolynom {
    Fehler fehler = Fehler::Keiner;
    int verschiedene = 0;
    double spanne = 0;
    double mitte = 0;
    double halbeSpanne = 1;
    // Coefficients of u^0 ... u^ordnung.
    std::vector<double> koeffizienten;
    double Widerstand(double t) const;
};

Ausgleichspolynom Ausgleichen(const std::vector<Referenz> &referenzen, int ordnung);

// Ausgleichen evaluated at RegressionStuetzpunkte.
Berechnung Regression2(const std::vector<Referenz> &referenzen, bool limitiert,
                       const std::array<double, MaxPunkte> &stuetzpunkte);
Berechnung Regression3(const std::vector<Referenz> &referenzen, bool limitiert,
                       const std::array<double, MaxPunkte> &stuetzpunkte);
Berechnung Regression4(const std::vector<Referenz> &referenzen, bool limitiert,
                       const std::array<double, MaxPunkte> &stuetzpunkte);

struct CvDWerte {
    double r0 = 0;
    double alpha = 0;
    double delta = 0;
    double beta = 0;
    double a = 0;
    double b = 0;
    double c = 0;
};

struct CvDErgebnis {
    Fehler fehler = Fehler::Keiner;
    CvDWerte werte;
    bool ok() const { return fehler == Fehler::Keiner; }
};

// Callendar–Van Dusen coefficients from four references, in any order; the
// second lowest must be the ice point.
CvDErgebnis CvDKoeffizienten(const std::array<Referenz, 4> &referenzen);

// Resistances after Callendar–Van Dusen at the temperatures the grid already
// holds, which must be 50 readable ones.
Berechnung CvDKennlinie(double r0, double a, double b, double c, const Kennlinie &gitter);

} // namespace curves
