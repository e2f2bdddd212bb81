// Extended parameters (command 248): words read back what was written, in the
// standard set and in the numbered sets that parameter 0 selects.
#include "Pruefstaende.h"

namespace buslibtest {
namespace {

TEST_F(StandTest, GeschriebeneWoerterLesenSichZurueck) {
    int32_t wort = 0;
    // A word that was never written reads 65535.
    ASSERT_EQ(Lies(10, 77, wort), 0);
    EXPECT_EQ(wort, 65535) << "never written";

    wort = 4321;
    ASSERT_EQ(Schreibe(10, 77, wort), 0);
    EXPECT_EQ(wort, 4321) << "echo of the word kept";
    wort = 0;
    ASSERT_EQ(Lies(10, 77, wort), 0);
    EXPECT_EQ(wort, 4321);

    // Without numbered sets parameter 0 is a word like any other.
    wort = 4;
    ASSERT_EQ(Schreibe(10, 0, wort), 0);
    wort = 0;
    ASSERT_EQ(Lies(10, 0, wort), 0);
    EXPECT_EQ(wort, 4);

    // A sign-extended word is kept as its 16-bit pattern.
    wort = -2;
    // Only the low 16 bits are stored, so -2 becomes 65536 - 2 = 65534.
    ASSERT_EQ(Schreibe(10, 78, wort), 0);
    ASSERT_EQ(Lies(10, 78, wort), 0);
    EXPECT_EQ(wort, 65534);

    // Address 20 still reads 65535 for parameter 77 after address 10 wrote it.
    EXPECT_EQ(Lies(20, 77, wort), 0);
    EXPECT_EQ(wort, 65535) << "each instrument has its own parameters";
}

TEST_F(StandTest, UngueltigeZugriffe) {
    int32_t wort = 70000;
    // 70000 does not fit in 16 bits, so the write is refused with -13.
    EXPECT_EQ(Schreibe(10, 5, wort), -13);
    // The value of command 248 must be a whole number from 0 to 511. Lies sends p and Schreibe
    // sends 256 + p. So -1, 512 and the fraction 3.5 all give -13.
    for (const double p : {-1.0, 512.0, 3.5}) {
        SCOPED_TRACE(p);
        double wert = p;
        int32_t daten = 0;
        EXPECT_EQ(Sende(10, 248, wert, daten), -13);
    }
    // Address 11 is the second channel of the instrument at 10.
    EXPECT_EQ(Lies(11, 5, wort), -38) << "parameters belong to the base address";
}

// Instrument 30 has standard word 2 = 180 and sets 1 (empty) and 2 (word 1 = 3). Writing n to
// parameter 0 selects set n. Parameter 0 then reads back n, and other words come from that set or
// read 65535 if unset. Writing 0 goes back to the standard set. Words written into a set stay
// there while it is not selected.
TEST_F(StandTest, NummerierteSaetzeUeberParameterNull) {
    int32_t wort = 0;
    ASSERT_EQ(Lies(30, 2, wort), 0);
    EXPECT_EQ(wort, 180);

    wort = 2;
    ASSERT_EQ(Schreibe(30, 0, wort), 0);
    ASSERT_EQ(Lies(30, 0, wort), 0);
    EXPECT_EQ(wort, 2) << "parameter 0 reads the selected set";
    ASSERT_EQ(Lies(30, 1, wort), 0);
    EXPECT_EQ(wort, 3);
    ASSERT_EQ(Lies(30, 2, wort), 0);
    EXPECT_EQ(wort, 65535) << "set 2 does not see the standard set";
    wort = 555;
    ASSERT_EQ(Schreibe(30, 2, wort), 0);

    wort = 9;
    EXPECT_EQ(Schreibe(30, 0, wort), -38) << "no set 9";
    ASSERT_EQ(Lies(30, 0, wort), 0);
    EXPECT_EQ(wort, 2) << "a refused selection keeps the set";

    wort = 0;
    ASSERT_EQ(Schreibe(30, 0, wort), 0);
    ASSERT_EQ(Lies(30, 2, wort), 0);
    EXPECT_EQ(wort, 180);
    wort = 2;
    ASSERT_EQ(Schreibe(30, 0, wort), 0);
    ASSERT_EQ(Lies(30, 2, wort), 0);
    EXPECT_EQ(wort, 555);
    // Wort takes the set first, then the parameter number.
    EXPECT_EQ(stand->GeraetBei(30)->Parameter.Wort(2, 2), 555);
}

// Parameter 3 of instrument 30 is limited to 1..730. A value outside is clipped, stored and
// echoed, with -44: 900 keeps 730 and 0 keeps 1. 365 is inside the limits and gives 0.
TEST_F(StandTest, GrenzenBeschneidenMitAntwortMinus44) {
    int32_t wort = 900;
    EXPECT_EQ(Schreibe(30, 3, wort), -44);
    EXPECT_EQ(wort, 730) << "the value kept comes back";
    wort = 0;
    ASSERT_EQ(Lies(30, 3, wort), 0);
    EXPECT_EQ(wort, 730);
    wort = 0;
    EXPECT_EQ(Schreibe(30, 3, wort), -44);
    EXPECT_EQ(wort, 1);
    wort = 365;
    EXPECT_EQ(Schreibe(30, 3, wort), 0);
    EXPECT_EQ(wort, 365);
}

} // namespace
} // namespace buslibtest
