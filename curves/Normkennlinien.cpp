/*
 * Provides the standard curves a user curve starts from: the EN 60751 Pt100 equation with R0 = 100
 * Ω and the constants A, B and C; a fixed 50-point Pt100 table, built once into a shared
 * Kennlinie; and a Ni100 table. The Ni100 table is computed on every call from the DIN polynomial
 * at 50 fixed temperatures and rounded with GitterWiderstand.
 */
#include "curves/Normkennlinien.h"

#include "curves/Kurvenmathe.h"

namespace curves {

namespace {

constexpr double R0 = 100.0;
constexpr double A = 3.9083e-3;
constexpr double B = -5.775e-7;
constexpr double C = -4.183e-12;

struct Paar {
    double widerstand;
    double temperatur;
};

// Kept as constants, not computed: instruments already in the field were
// adjusted against exactly these numbers, -110 °C included.
constexpr std::array<Paar, MaxPunkte> kPt100 = {{
    {18.52008, -200}, {22.82548, -190}, {27.09643, -180}, {31.33505, -170}, {35.54333, -160},
    {39.72318, -150}, {43.87642, -140}, {48.00475, -130}, {52.10978, -120}, {56.193, -110},
    {60.25584, -100}, {68.32545, -80},  {76.32784, -60},  {84.27065, -40},  {92.1599, -20},
    {98.0444, -5},    {100.0, 0},       {101.9527, 5},    {107.7935, 20},   {115.5408, 40},
    {123.2419, 60},   {130.8968, 80},   {138.5055, 100},  {146.068, 120},   {153.5843, 140},
    {161.0544, 160},  {168.4783, 180},  {175.856, 200},   {183.1875, 220},  {194.0981, 250},
    {204.9048, 280},  {215.6075, 310},  {226.2063, 340},  {236.7011, 370},  {247.092, 400},
    {257.3789, 430},  {267.5619, 460},  {277.6409, 490},  {287.616, 520},   {297.4871, 550},
    {307.2543, 580},  {316.9175, 610},  {326.4768, 640},  {335.9321, 670},  {345.2835, 700},
    {354.5309, 730},  {363.6744, 760},  {372.7139, 790},  {381.6495, 820},  {390.4811, 850},
}};

constexpr std::array<double, MaxPunkte> kNi100Temperaturen = {
    -60, -55, -50, -45, -40, -35, -30, -25, -20, -16, -12, -10, -8,  -6,  -4,  -2,  0,
    2,   4,   6,   8,   10,  12,  16,  20,  30,  40,  50,  60,  70,  80,  90,  100, 110,
    120, 130, 140, 150, 160, 170, 180, 190, 200, 220, 240, 260, 280, 300, 320, 340};

// Copies the constant pairs in table order and sets anzahl to MaxPunkte, so all 50 points count as
// readable.
Kennlinie BauePt100Tabelle() {
    Kennlinie k;
    for (int i = 0; i < MaxPunkte; ++i) {
        k.widerstand[i] = kPt100[i].widerstand;
        k.temperatur[i] = kPt100[i].temperatur;
    }
    k.anzahl = MaxPunkte;
    return k;
}

} // namespace

// The cubic C term applies only at or below 0 °C. Worked: at 100 °C, 1 + 0.39083 - 0.005775 =
// 1.385055, and times 100 that gives 138.5055 Ω, the table's entry.
double Pt100EN(double t) {
    double r = 1.0 + A * t + B * t * t;
    if (t <= 0) {
        r += C * (t - 100.0) * t * t * t;
    }
    return R0 * r;
}

double Ni100DIN(double t) {
    const double t2 = t * t;
    const double t4 = t2 * t2;
    return 100.0 * (1.0 + 5.485e-3 * t + 6.65e-6 * t2 + 2.805e-11 * t4 + 2.111e-17 * t4 * t2);
}

// A function-local static: it is built on the first call, and the same object is returned for the
// rest of the program.
const Kennlinie &Pt100Tabelle() {
    static const Kennlinie tabelle = BauePt100Tabelle();
    return tabelle;
}

const std::array<double, MaxPunkte> &Ni100Temperaturen() {
    return kNi100Temperaturen;
}

// Builds a fresh copy on each call; at 0 °C the polynomial gives exactly 100 Ω.
Kennlinie Ni100Tabelle() {
    Kennlinie k;
    for (int i = 0; i < MaxPunkte; ++i) {
        k.temperatur[i] = kNi100Temperaturen[i];
        k.widerstand[i] = GitterWiderstand(Ni100DIN(kNi100Temperaturen[i]));
    }
    k.anzahl = MaxPunkte;
    return k;
}

} // namespace curves
