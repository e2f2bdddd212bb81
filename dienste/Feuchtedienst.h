// The user curves of a material-moisture meter (head: name, wet and dry
// limits, temperature compensation; then the points) and its reference
// reading. Everything as the instrument's 16-bit words; the views convert.
#pragma once

#include "dienste/Schreibschutz.h"
#include "dienste/Zugang.h"
#include "encoders/Feuchte.h"

#include <array>
#include <optional>
#include <vector>

namespace dienste {

constexpr int FeuchtePunkte = encoders::FeuchtePunkte;

// The journal's items of one curve: three name words, wet, dry,
// compensation, then each point's two values.
constexpr int Feuchtejournalposten = 6 + 2 * FeuchtePunkte;

struct Feuchtekurve {
    std::array<int32_t, 3> name{};
    int32_t nass = 0;
    int32_t trocken = 0;
    int32_t kompensation = 0;
    // Moisture (x) and reading (y) of each point.
    std::array<std::array<int32_t, 2>, FeuchtePunkte> punkte{};
};

// One curve as read: the head stops at its first failure (`code`), and
// then no point is read; a point value is empty where its read failed.
struct Feuchtekurvenlesen {
    int16_t code = 0;
    std::optional<std::array<int32_t, 3>> name;
    std::optional<int32_t> nass, trocken, kompensation;
    std::array<std::array<std::optional<int32_t>, 2>, FeuchtePunkte> punkte{};
};

struct Feuchteschreiben : Ergebnis {
    // Items: 1000 k + w for name word w of curve k (0 based), 1000 k + 10,
    // 11, 12 for wet, dry and compensation, 1000 k + 100 + 2 (j - 1) + s
    // for point j's value s; `gehalten` the word kept where taken or clipped.
    static int Index(int k, int teil) { return 1000 * k + teil; }
    // Every refusal in order, and the curves (1 based) that hold one; once
    // the instrument stopped answering, nothing more went out and every
    // curve not reached counts too.
    std::vector<int16_t> fehler;
    std::vector<int> kurven;
    bool stumm = false;
};

struct Referenzmessung {
    // The trigger failed: nothing was measured.
    int16_t ausloeser = 0;
    // A read while waiting failed.
    int16_t lesen = 0;
    // The reading, once it is no longer pending.
    std::optional<int32_t> wort;
};

class Feuchtedienst {
public:
    explicit Feuchtedienst(Zugang zugang) : m_zugang(zugang) {}

    static constexpr int Referenzversuche = 8;
    static constexpr double Referenzpause = 2.0;

    int16_t LiesKurvenanzahl(int32_t &anzahl) const;
    std::optional<double> LiesAenderungsdatum() const;
    // Curve k (0 based); the progress counts its points.
    Feuchtekurvenlesen LiesKurve(int k, Fortschritt &fortschritt) const;
    // Every curve, under the write-enable code, after the logger and
    // correction guards. Every word is tried until the instrument stops
    // answering; `Abschnitt` announces each curve.
    Feuchteschreiben SchreibeKurven(const std::vector<Feuchtekurve> &kurven, int32_t freigabecode,
                                    const Schutzfreigabe &freigabe, Fortschritt &fortschritt) const;
    // Triggers the reference reading and asks for it every two seconds, up
    // to eight times, until it is no longer pending.
    Referenzmessung MissReferenz(Fortschritt &fortschritt) const;

private:
    Zugang m_zugang;
};

} // namespace dienste
