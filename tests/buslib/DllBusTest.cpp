// The stand-in built as a shared library, loaded by name like the maker's.
#include "bus/BibliothekLaden.h"
#include "bus/StandInBus.h"
#include "buslib/Ansi.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QLibraryInfo>

namespace buslibtest {
namespace {

#ifdef KVX_STANDIN_SO

TEST(DllBus, LaedtDieStandInBibliothekUndRuftSieAuf) {
    QString fehler;
    auto bus = bus::DllBus::Lade(QStringLiteral(KVX_STANDIN_SO), &fehler);
    ASSERT_TRUE(bus) << fehler.toStdString();

    EXPECT_EQ(bus->GetVersionNumber(), 537);
    int16_t ports[257];
    int16_t anzahl = 0;
    ASSERT_EQ(bus->SearchForComPorts(ports, anzahl), 0);
    // Two ports are reported, and the second is COM2.
    ASSERT_EQ(anzahl, 2);
    EXPECT_EQ(ports[1], 2);

    // Calls that cost no line time: the library's clock is the real one.
    int16_t status = 0;
    double wert = 0;
    int32_t daten = 0;
    // Before any VXOpenCom, a transmit gives -10. An unknown port gives -11, and a bad count of
    // data bits gives -12.
    EXPECT_EQ(bus->VXTransmit(1, 12, status, wert, daten), -10);
    EXPECT_EQ(bus->VXOpenCom(9, 4800, 8), -11);
    EXPECT_EQ(bus->VXOpenCom(2, 4800, 9), -12);
    EXPECT_EQ(bus->VXOpenCom(2, 4800, 8), 0);
    EXPECT_EQ(bus->VXCloseCom(), 0);
    // After VXCloseCom, a scan is refused with -10 again.
    EXPECT_EQ(bus->VXSysinit(0), -10);

    char puffer[256];
    // Adding 4096 to the measurand code gives the English text. Adding 8192 to the error code
    // gives the Czech text, encoded in Windows-1250.
    ASSERT_EQ(bus->GetMeasurement(16 + 4096, puffer), 0);
    EXPECT_STREQ(puffer, "Material moisture");
    ASSERT_EQ(bus->GetErrorMessageRet(-23 + 8192, puffer), 0);
    EXPECT_EQ(buslib::DekodiereAnsi(puffer, buslib::Codepage::Windows1250),
              QString::fromUtf8("Žádná odpověď od měřicího přístroje"));
    ASSERT_EQ(bus->GetType(0x32510001, puffer), 0);
    EXPECT_STREQ(puffer, "KVX 64 Pt100");

    int32_t w1 = 0, w2 = 0;
    float f = 0;
    // A float split into two words comes back bit for bit.
    ASSERT_EQ(bus->ConvertFloatToInts(138.5055f, w1, w2), 0);
    ASSERT_EQ(bus->ConvertIntsToFloat(w1, w2, f), 0);
    EXPECT_EQ(f, 138.5055f);
    double datum = 0;
    // The first word is the whole day number and the second adds the time of day: 21600 gives half
    // a day.
    ASSERT_EQ(bus->ConvertIntsToDate(46095, 21600, datum), 0);
    EXPECT_EQ(datum, 46095.5);
}

// When the path loads, LadeBibliothek returns a DllBus and its description names that path.
TEST(DllBus, LadeBibliothekNimmtDieGefundene) {
    auto bus = bus::LadeBibliothek(QStringLiteral(KVX_STANDIN_SO));
    EXPECT_TRUE(dynamic_cast<bus::DllBus *>(bus.get()));
    EXPECT_EQ(bus::BeschreibeBibliothek(*bus),
              QStringLiteral("the maker's library, loaded from " KVX_STANDIN_SO));
}

#endif

// Qt Core is a real library that lacks the bus functions, so loading it must fail with an error
// that names missing functions such as VXOpenCom and SearchForComPorts. The test is skipped when
// the file is not at the Qt library path.
TEST(DllBus, BibliothekOhneDieFunktionenWirdNichtBenutzt) {
    const QString qtcore =
        QLibraryInfo::path(QLibraryInfo::LibrariesPath) + QStringLiteral("/libQt6Core.so.6");
    if (!QFileInfo::exists(qtcore)) {
        GTEST_SKIP() << "no library without the function set at " << qtcore.toStdString();
    }
    QString fehler;
    EXPECT_FALSE(bus::DllBus::Lade(qtcore, &fehler));
    EXPECT_TRUE(fehler.contains(QStringLiteral("VXOpenCom"))) << fehler.toStdString();
    EXPECT_TRUE(fehler.contains(QStringLiteral("SearchForComPorts"))) << fehler.toStdString();
}

TEST(DllBus, OhneBibliothekDerStandInMitDemStandardstand) {
    QString fehler;
    EXPECT_FALSE(bus::DllBus::Lade(QStringLiteral("kvx_keine_solche_bibliothek"), &fehler));
    EXPECT_FALSE(fehler.isEmpty());

    // A name that does not load makes LadeBibliothek fall back to the StandInBus on the built-in
    // bench. That bench has an instrument at address 1 and its bus on COM2, and the description
    // counts its devices.
    auto bus = bus::LadeBibliothek(QStringLiteral("kvx_keine_solche_bibliothek"));
    auto *standIn = dynamic_cast<bus::StandInBus *>(bus.get());
    ASSERT_TRUE(standIn);
    EXPECT_TRUE(standIn->Stand().GeraetBei(1));
    EXPECT_EQ(standIn->Stand().Busschnittstelle, 2);
    EXPECT_EQ(bus::BeschreibeBibliothek(*bus),
              QStringLiteral("the program's stand-in on the built-in simulated bench, "
                             "%1 devices on the bus at COM2")
                  .arg(standIn->Stand().Geraete().size()));
}

} // namespace
} // namespace buslibtest
