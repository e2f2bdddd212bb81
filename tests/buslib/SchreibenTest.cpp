// A bench written as a file: loading the text gives the bench back, so that a
// state set up by hand can start the next session.
#include "Pruefstaende.h"
#include "buslib/PruefstandSchreiben.h"

#include <QDir>

namespace buslibtest {
namespace {

using buslib::PruefstandAlsJson;
using buslib::PruefstandAusJson;

// Written, loaded and written again gives the same text: nothing the writer
// puts down is read differently, and nothing read is left out.
QByteArray Fixpunkt(const buslib::Pruefstand &stand) {
    // Writes the bench, loads that text, writes it again and compares the two texts byte for byte.
    // It returns the first text.
    const QByteArray erst = PruefstandAlsJson(stand);
    const buslib::Ladeergebnis wieder = PruefstandAusJson(erst);
    EXPECT_TRUE(wieder.Stand) << wieder.Fehler.toStdString() << "\n" << erst.toStdString();
    // Without a loaded bench there is nothing to write a second time, so callers get an empty
    // text.
    if (!wieder.Stand) {
        return {};
    }
    EXPECT_EQ(PruefstandAlsJson(*wieder.Stand), erst);
    return erst;
}

// Checks the default bench plus every *.json in docs/benches under KVX_QUELLORDNER.
TEST(BenchSchreiben, EveryShippedBenchIsAFixedPoint) {
    QStringList dateien{QString::fromLatin1(buslib::STANDARD_PRUEFSTAND)};
    const QDir ordner(QStringLiteral(KVX_QUELLORDNER "/docs/benches"));
    for (const QString &d : ordner.entryList({"*.json"})) {
        dateien << ordner.filePath(d);
    }
    // At least six files are required, so an empty or unreadable folder cannot pass without
    // checking anything.
    ASSERT_GE(dateien.size(), 6);
    for (const QString &d : dateien) {
        SCOPED_TRACE(d.toStdString());
        const buslib::Ladeergebnis e = buslib::PruefstandAusDatei(d);
        ASSERT_TRUE(e.Stand) << e.Fehler.toStdString();
        Fixpunkt(*e.Stand);
    }
}

class Zustand : public StandTest {};

// Changes the bench both by hand and through commands, passes it through Fixpunkt, then loads the
// text and compares field by field.
TEST_F(Zustand, WhatWasChangedByHandAndByCommandsSurvivesTheFile) {
    buslib::Geraet &zehn = *stand->GeraetBei(10);
    zehn.Abgezogen = true;
    zehn.LoggerDatensaetze = 250;
    zehn.Kanaele[1].Nennwert = 61.25;
    // The check at 465 compares the parameter sets, because that is where this curve ends up.
    zehn.LegeKennlinieAb({{18.52f, -200.0f}, {138.51f, 100.0f}});
    int32_t wort = 400;
    ASSERT_EQ(Schreibe(30, 3, wort), 0);
    wort = 2000;
    // The second write is clipped, so 730 is what must be written out, not 2000.
    ASSERT_EQ(Schreibe(30, 3, wort), -44) << "kept at the limit 730";
    // The empty string in the middle checks that empty entries keep their place.
    stand->GeraetBei(30)->LoggerIds->Texte = QStringList{"Halle 1", "", "Tor West"};
    buslib::Stoerung s;
    s.Adresse = 11;
    s.Befehl = 0;
    s.Ergebnis = -44;
    s.Wert = 12.5;
    s.Ausfuehren = true;
    stand->Stoere(s);

    const QByteArray text = Fixpunkt(*stand);
    const auto b = PruefstandAusJson(text).Stand;
    ASSERT_TRUE(b);
    const buslib::Geraet &z = *b->GeraetBei(10);
    EXPECT_TRUE(z.Abgezogen);
    EXPECT_EQ(z.LoggerDatensaetze, 250);
    EXPECT_EQ(z.Kanaele[1].Nennwert, 61.25);
    EXPECT_EQ(z.Parameter.Saetze(), zehn.Parameter.Saetze()) << "the curve's words";
    const buslib::Geraet &d = *b->GeraetBei(30);
    EXPECT_EQ(d.Parameter.Wort(0, 3), 730);
    EXPECT_EQ(d.Parameter.Grenzen(), stand->GeraetBei(30)->Parameter.Grenzen());
    EXPECT_EQ(d.LoggerIds->Texte, QStringList({"Halle 1", "", "Tor West"}));
    // Instrument 20 was not touched. Its "no clock" and "no logger" settings must survive as they
    // are, with nullopt and not 0.
    EXPECT_FALSE(b->GeraetBei(20)->HatUhr);
    EXPECT_EQ(b->GeraetBei(20)->LoggerDatensaetze, std::nullopt);
    ASSERT_EQ(b->Stoerungen().size(), 1u);
    EXPECT_TRUE(b->Stoerungen()[0].Ausfuehren);
    EXPECT_EQ(b->Stoerungen()[0].Wert, 12.5);
    EXPECT_EQ(b->BelegteSchnittstellen, std::vector<int16_t>{3});
}

} // namespace
} // namespace buslibtest
