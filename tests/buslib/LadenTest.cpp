// Bench descriptions: what a malformed one is told.
#include "buslib/PruefstandLaden.h"

#include <gtest/gtest.h>

namespace buslibtest {
namespace {

struct Ladefall {
    const char *name;
    const char *json;
    const char *meldung; // part of the error text
};

void PrintTo(const Ladefall &f, std::ostream *os) {
    *os << f.name;
}

class Ladefehler : public ::testing::TestWithParam<Ladefall> {};

// PruefstandAusJson must refuse the text and return no bench. The error only has to contain the
// case's fragment, so the wording around it can change. On failure the whole message is printed.
TEST_P(Ladefehler, NenntDieStelle) {
    const auto e = buslib::PruefstandAusJson(GetParam().json);
    EXPECT_FALSE(e.Stand);
    EXPECT_TRUE(e.Fehler.contains(QString::fromUtf8(GetParam().meldung))) << e.Fehler.toStdString();
}

// Builds a one-instrument description at address 5 with a valid Typkennung and splices rest, which
// starts with a comma, in before the closing braces. This way each case varies one key. For
// example, GERAET(R"(, "Firmware": "15")") gives {"Geraete": [{"Adresse": 5, "Typkennung":
// "0x32510001", "Firmware": "15"}]}.
#define GERAET(rest) R"({"Geraete": [{"Adresse": 5, "Typkennung": "0x32510001")" rest "}]}"

// The expected texts name the failing place as a path such as
// Geraete[0].Kanaele[1].Dezimalstellen, with zero-based indices. In the overlap case the
// instrument at 5 has three channels, and its channels take 5, 6 and 7, so the instrument at 7
// collides with it. The last argument names each instantiation after its case.
INSTANTIATE_TEST_SUITE_P(
    Beschreibungen, Ladefehler,
    ::testing::Values(
        Ladefall{"KeinJson", "{\"Geraete\": [", "not valid JSON at offset"},
        Ladefall{"KeinObjekt", "[1, 2]", "must be a JSON object"},
        Ladefall{"UnbekannterSchluessel", R"({"Geraet": []})", "unknown key \"Geraet\""},
        Ladefall{"GeraeteKeinFeld", R"({"Geraete": {}})", "Geraete: expected an array"},
        Ladefall{"AdresseFehlt", R"({"Geraete": [{"Typkennung": 1}]})",
                 "Geraete[0]: \"Adresse\" is missing"},
        Ladefall{"AdresseNull", R"({"Geraete": [{"Adresse": 0, "Typkennung": 1}]})",
                 "Geraete[0].Adresse: expected an integer from 1 to 255"},
        Ladefall{"KennungOhne0x", R"({"Geraete": [{"Adresse": 1, "Typkennung": "32510001"}]})",
                 "Geraete[0].Typkennung: expected a hexadecimal id"},
        Ladefall{"FirmwareAlsText", GERAET(R"(, "Firmware": "15")"),
                 "Geraete[0].Firmware: expected an integer"},
        Ladefall{"Dezimalstellen", GERAET(R"(, "Kanaele": [{}, {"Dezimalstellen": 9}])"),
                 "Geraete[0].Kanaele[1].Dezimalstellen: expected an integer from 0 to 6"},
        Ladefall{"Kanalschluessel", GERAET(R"(, "Kanaele": [{"Messartt": 1}])"),
                 "Geraete[0].Kanaele[0]: unknown key \"Messartt\""},
        Ladefall{"Leitung", GERAET(R"(, "Leitung": "9600")"), "Geraete[0].Leitung"},
        Ladefall{"UhrVersatz", GERAET(R"(, "UhrVersatzS": 1e300)"),
                 "Geraete[0].UhrVersatzS: expected seconds from -3162240000 to 3162240000"},
        Ladefall{"Parameternummer", GERAET(R"(, "Parameter": {"300": 1})"),
                 "Geraete[0].Parameter: parameter number \"300\""},
        Ladefall{"Parameterwort", GERAET(R"(, "Parameter": {"3": 70000})"),
                 "Geraete[0].Parameter.3: expected an integer from 0 to 65535"},
        Ladefall{"Satznummer", GERAET(R"(, "Parametersaetze": {"0": {}})"),
                 "Geraete[0].Parametersaetze: set number \"0\""},
        Ladefall{"UeberlappendeKanaele",
                 R"({"Geraete": [{"Adresse": 5, "Typkennung": 1, "Kanaele": [{}, {}, {}]},
                                 {"Adresse": 7, "Typkennung": 2}]})",
                 "Geraete[1]: address 7 already belongs to the instrument at 5"},
        Ladefall{"Busschnittstelle", R"({"Schnittstellen": [1, 2], "Busschnittstelle": 4})",
                 "Busschnittstelle: port 4 is not among"},
        Ladefall{"DoppelterPort", R"({"Schnittstellen": [1, 1]})",
                 "Schnittstellen[1]: port 1 is listed twice"},
        Ladefall{"StoerungOhneAdresse", R"({"Stoerungen": [{"Befehl": 0}]})",
                 "Stoerungen[0].Adresse: expected an integer"},
        Ladefall{"Leitungszeit", R"({"Leitungszeit": {"TransaktionMs": -1}})",
                 "Leitungszeit.TransaktionMs: expected an integer from 0 to 60000"}),
    [](const auto &info) { return std::string(info.param.name); });

#undef GERAET

// A missing file is reported with "cannot read " followed by the path as given.
TEST(Laden, DateiFehltOderTraegtIhrenNamen) {
    auto e = buslib::PruefstandAusDatei(QStringLiteral("/gibt/es/nicht.json"));
    EXPECT_FALSE(e.Stand);
    EXPECT_TRUE(e.Fehler.startsWith(QStringLiteral("cannot read /gibt/es/nicht.json")))
        << e.Fehler.toStdString();
}

// Shows the defaults a sparse description gets. Without "Schnittstellen" the list holds just the
// Busschnittstelle, so it is {4}. The decimal Typkennung 4026531840 equals 0xF0000000. Firmware
// becomes 10, the clock is on, the logger is present with 0 records, and TransaktionMs is 0.
TEST(Laden, VorgabenEinesKnappenStands) {
    const auto e = buslib::PruefstandAusJson(
        R"({"Busschnittstelle": 4, "Geraete": [{"Adresse": 9, "Typkennung": 4026531840,
            "Kanaele": [{"Min": 10, "Max": 30}]}]})");
    ASSERT_TRUE(e.Stand) << e.Fehler.toStdString();
    EXPECT_EQ(e.Stand->Schnittstellen, std::vector<int16_t>{4});
    EXPECT_EQ(e.Stand->Bibliotheksversion, 537);
    EXPECT_EQ(e.Stand->Zeit.TransaktionMs, 0);
    const buslib::Geraet *g = e.Stand->GeraetBei(9);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->Typkennung, 0xF0000000u);
    EXPECT_EQ(g->Firmwareversion, 10);
    EXPECT_TRUE(g->HatUhr);
    // value_or(-1) tells "no logger" (-1) apart from an empty logger (0).
    EXPECT_EQ(g->LoggerDatensaetze.value_or(-1), 0);
    // With Min 10 and Max 30 the default Nennwert is (10 + 30) / 2 = 20.
    EXPECT_EQ(g->Kanaele.at(0).Nennwert, 20.0) << "middle of the range";
}

} // namespace
} // namespace buslibtest
