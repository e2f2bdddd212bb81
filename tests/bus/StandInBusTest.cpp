#include "bus/StandInBus.h"
#include "buslib/PruefstandLaden.h"
#include "support/Umgebung.h"

#include <QEventLoop>
#include <QTimer>

namespace {

class StandIn : public testhilfe::Umgebung {
protected:
    // One turn of an event loop, which waits for the user once its work is done.
    static void Schleife() {
        QEventLoop schleife;
        QTimer::singleShot(0, &schleife, &QEventLoop::quit);
        schleife.exec();
    }
};

// The bench sleeps its line time in pieces. What is left of it when the
// program is about to wait for the user is slept first, so that the program
// stays blocked for as long as the line takes; and no longer than the
// stand-in is the bus.
TEST_F(StandIn, TheLineIsDoneBeforeTheProgramWaitsForTheUser) {
    const buslib::Ladeergebnis e = buslib::PruefstandAusJson(
        R"({"Schnittstellen": [2], "Busschnittstelle": 2,
            "Leitungszeit": {"TransaktionMs": 5, "SucheMs": 0, "ZeitueberschreitungMs": 0},
            "Geraete": [{"Adresse": 3, "Typkennung": "0x31210007", "Kanaele": [{}]}]})");
    ASSERT_TRUE(e.Stand) << e.Fehler.toStdString();
    auto senden = [&e] {
        int16_t status = 0;
        double wert = 0;
        int32_t daten = 0;
        ASSERT_EQ(e.Stand->VXTransmit(3, 12, status, wert, daten), 0);
    };
    {
        bus::StandInBus bus(e.Stand);
        ASSERT_EQ(bus.VXOpenCom(2, 4800, 8), 0);
        for (int i = 0; i < 3; ++i) {
            senden();
        }
        EXPECT_EQ(uhr.GewartetMs(), 0) << "less than a piece owed";
        Schleife();
        EXPECT_EQ(uhr.GewartetMs(), 15);
    }
    senden();
    Schleife();
    EXPECT_EQ(uhr.GewartetMs(), 15) << "a bench that is no longer the bus";
}

} // namespace
