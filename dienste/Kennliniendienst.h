// The thermometer's user curve: which curve the instrument uses, the points
// it holds, the date of its last change, and the write of a new curve.
#pragma once

#include "curves/Kennlinie.h"
#include "dienste/Schreibschutz.h"
#include "dienste/Zugang.h"

#include <optional>
#include <vector>

namespace dienste {

// One point as read: each value is missing where its words did not come.
struct Kurvenpunkt {
    // The point's first word answered: the rest of it was asked for.
    bool erreicht = false;
    std::optional<float> widerstand;
    std::optional<float> temperatur;
    // The code of a failed temperature read (0 when it came or was not tried).
    int16_t temperaturCode = 0;
};

struct Kurvenlesen {
    // The failed count read, else 0.
    int16_t code = 0;
    int anzahl = 0;
    // Points 1 .. anzahl so far, filled while the read goes on.
    std::vector<Kurvenpunkt> punkte;
    bool abgebrochen = false;
};

struct Kurvenschreiben : Ergebnis {
    // Items are the point columns: index 2 (i - 1) for the resistance of
    // point i, + 1 for its temperature; `gehalten` is set where a refused or
    // clipped point was read back (missing when that read failed too).
    // The failure that stopped the sequence, 0 when it ran through. The
    // enable code and the count are no values to clip: -44 on them stops it.
    int16_t abbruch = 0;
    // Points whose both values the instrument took or clipped.
    int geschrieben = 0;
    // Enable code, count and reserve were taken: the points went out.
    bool begonnen = false;
    // The count went out: the instrument's curve is no longer the old one.
    bool anzahlGesendet = false;
    // The count the instrument was left with after a stop part-way, when
    // it could be set to the points written; missing when it could not.
    std::optional<int> anzahlKorrigiert;
    bool abgebrochen = false;
};

class Kennliniendienst {
public:
    explicit Kennliniendienst(Zugang zugang) : m_zugang(zugang) {}

    // Bit 2 of parameter 0: the instrument uses the user curve.
    int16_t LiesKurvenwahl(bool &anwender) const;
    // Switches the curve; refused while the logger holds records. After a
    // failed switch `gilt` holds what the instrument uses, when it says.
    Ergebnis SchreibeKurvenwahl(bool anwender, const Schutzfreigabe &freigabe,
                                std::optional<bool> &gilt) const;

    // The count of points, at most 50 (a count never set stands for 50).
    int16_t LiesAnzahl(int &anzahl) const;
    // One point: resistance, then temperature; nothing more after a failed
    // first word.
    Kurvenpunkt LiesPunkt(int punkt) const;
    // The whole curve, reporting after each point.
    Kurvenlesen LiesKurve(Fortschritt &fortschritt) const;
    // The date of the last curve change, from firmware 1.3 on (OLE date).
    std::optional<double> LiesAenderungsdatum(double firmwareversion) const;

    // Writes points 1 .. kurve.anzahl under the write-enable code, after the
    // logger and correction guards. The count goes out first; when the
    // points stop part-way it is set to the points written, so that the
    // instrument never claims points it did not get.
    // With a journal installed, `vorher` is the curve the instrument holds as
    // the caller read it; without it the curve is read first (201
    // transactions for 50 points).
    Kurvenschreiben SchreibeKurve(const curves::Kennlinie &kurve, int32_t freigabecode,
                                  const Schutzfreigabe &freigabe, Fortschritt &fortschritt,
                                  const curves::Kennlinie *vorher = nullptr) const;

    // Triggers the resistance measurement, waits its nine seconds and reads
    // the result; `widerstand` stays empty when the instrument measured
    // nothing (both words unset).
    int16_t MissWiderstand(std::optional<float> &widerstand, Fortschritt &fortschritt) const;

    static constexpr double FirmwareMitDatum = 13;
    static constexpr double MessdauerS = 9.0;

private:
    Zugang m_zugang;
};

} // namespace dienste
