/*
 * Holds one shared set of 50 support temperatures. It starts as the standard set, and
 * FuelleStuetzpunkte swaps in the factory-certificate set or back; a flag remembers which set is
 * loaded. Both sets rise from -200 to 850 and differ only in spacing, the factory set being finer
 * between -20 and 80.
 */
#include "settings/Stuetzpunkte.h"

namespace settings {

namespace {
constexpr std::array<double, 50> kStandard = {
    -200, -190, -180, -170, -160, -150, -140, -130, -120, -110, -100, -80, -60, -40, -20, -5,  0,
    5,    20,   40,   60,   80,   100,  120,  140,  160,  180,  200,  220, 250, 280, 310, 340, 370,
    400,  430,  460,  490,  520,  550,  580,  610,  640,  670,  700,  730, 760, 790, 820, 850};
constexpr std::array<double, 50> kWerkskalibrierschein = {
    -200, -180, -160, -140, -120, -100, -80, -60, -40, -20, -10, -5,  0,   5,   10,  20,  30,
    40,   50,   60,   70,   80,   100,  120, 140, 160, 180, 200, 220, 250, 280, 310, 340, 370,
    400,  430,  460,  490,  520,  550,  580, 610, 640, 670, 700, 730, 760, 790, 820, 850};
bool g_werk = false;
} // namespace

std::array<double, 50> Stuetzpunkte = kStandard;

void FuelleStuetzpunkte(bool werkskalibrierschein) {
    g_werk = werkskalibrierschein;
    // The whole array is copied, so every later reader in any window sees the new set.
    Stuetzpunkte = werkskalibrierschein ? kWerkskalibrierschein : kStandard;
}

bool WerkskalibrierscheinAktiv() {
    return g_werk;
}

} // namespace settings
