// The program's own cost per bus transaction, per poll tick and per curve
// write, and its traffic against the command sequences it is meant to send.
// Drives the real windows offscreen on simulated benches.
//
//   kvx_bench_mikro [--ausgabe=FILE] [google benchmark flags]
//
// Writes the figures as one JSON object to FILE.
#include "Werkbank.h"
#include "bus/frm_Busmitschnitt.h"
#include "dienste/Schreibjournal.h"
#include "journal/Journal.h"
#include "support/Bankbau.h"
#include "tabs/TabAlarm.h"
#include "tabs/TabAnwenderkennlinie.h"
#include "tabs/TabMessungen.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace {

using messung::Werkbank;

// Runs the events that a change queued: layouts and paints, which are the
// larger part of what a tick costs.
void Zeichnen() {
    QCoreApplication::processEvents();
}

int Transaktionen(const Werkbank &b) {
    return static_cast<int>(b.stand->Protokoll().size());
}

tabs::TabAnwenderkennlinie &Kurventab(window::frm_KVX &w) {
    return *w.Seite<tabs::TabAnwenderkennlinie>();
}

void Pruefe(benchmark::State &state, const Werkbank &b) {
    if (b.dialoge.meldungen > 0) {
        state.SkipWithError(b.dialoge.letzte.toStdString().c_str());
    }
}

// A mix of what a technician does most: read the 50-point curve, read the
// alarm settings, read the live values. CPU time per transaction at zero
// line time.
void BM_Transaktionsmix(benchmark::State &state) {
    Werkbank b(testhilfe::Thermometerbank(1));
    window::frm_KVX &w = b.Oeffne(1);
    b.stand->Protokollieren(true);
    int n = 0;
    for (auto _ : state) {
        b.stand->ProtokollLoeschen();
        Kurventab(w).Lin64Laden();
        w.Seite<tabs::SeiteAlarm>()->Eintritt();
        w.Seite<tabs::TabMessungen>()->MesswerteLesen();
        Zeichnen();
        n = Transaktionen(b);
    }
    state.counters["transaktionen"] = n;
    Pruefe(state, b);
}
BENCHMARK(BM_Transaktionsmix)->Unit(benchmark::kMicrosecond);

// A 50-point curve read on a line that takes 5 ms a transaction: the wall
// time beside the line time it cannot be faster than, and beside a bare loop
// of the same line time slept the way the bench sleeps it, which is what this
// machine makes of that line time. The two alternate, so that the machine's
// drift hits both alike. The read is done when the line is, as the program
// sees it before it waits for the user again.
constexpr int kLeitungMs = 5;
void BM_KurveLesenLeitung(benchmark::State &state) {
    using Uhr = std::chrono::steady_clock;
    Werkbank b(testhilfe::Thermometerbank(1, 50, kLeitungMs));
    window::frm_KVX &w = b.Oeffne(1);
    b.stand->Protokollieren(true);
    int n = 0;
    double schlafS = 0;
    for (auto _ : state) {
        b.stand->ProtokollLoeschen();
        const auto t0 = Uhr::now();
        Kurventab(w).Lin64Laden();
        b.stand->LeitungAbwarten();
        const auto t1 = Uhr::now();
        n = Transaktionen(b);
        buslib::Leitungstakt leitung;
        for (int i = 0; i < n; ++i) {
            leitung.Belegen(kLeitungMs);
        }
        leitung.Abwarten();
        schlafS += std::chrono::duration<double>(Uhr::now() - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    state.counters["transaktionen"] = n;
    state.counters["leitung_ms"] = n * kLeitungMs;
    state.counters["schlaf_ms"] =
        benchmark::Counter(schlafS * 1000, benchmark::Counter::kAvgIterations);
    Pruefe(state, b);
}
BENCHMARK(BM_KurveLesenLeitung)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

// The main window shown with N instrument windows open, on a clock the
// benchmark moves.
void Abfragebereit(Werkbank &b, int fenster) {
    b.EigeneUhr();
    b.mdi->show();
    for (int a = 1; a <= fenster; ++a) {
        b.Oeffne(static_cast<int16_t>(a));
    }
}

// One tick of the main window's timer with N instrument windows open,
// including the repaint it causes. The bench's clock moves the timer's 800 ms
// a tick, so that clocks, values and record counts change as they do.
void BM_Abfrage(benchmark::State &state) {
    const int fenster = static_cast<int>(state.range(0));
    Werkbank b(testhilfe::Thermometerbank(fenster));
    Abfragebereit(b, fenster);
    Zeichnen();
    for (auto _ : state) {
        b.uhr->Vorruecken(800);
        b.mdi->Zeitgeber_Timer();
        Zeichnen();
    }
    Pruefe(state, b);
}
BENCHMARK(BM_Abfrage)->Arg(5)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond);

// The same tick with the bus trace open and recording: the tick's
// transactions are recorded and the trace window shows them, as its own
// timer does once after every burst of traffic. The trace has recorded for
// two minutes before, so that its window shows as many rows as it keeps.
void BM_AbfrageMitschnitt(benchmark::State &state) {
    const int fenster = static_cast<int>(state.range(0));
    Werkbank b(testhilfe::Thermometerbank(fenster));
    Abfragebereit(b, fenster);
    b.mdi->mnu_KBusmitschnitt->trigger();
    auto *spur = b.mdi->findChild<bus::frm_Busmitschnitt *>();
    bus::Mitschnitt().Leeren();
    spur->chk_Aufzeichnen->setChecked(true);
    for (int t = 0; t < 150; ++t) {
        b.uhr->Vorruecken(800);
        b.mdi->Zeitgeber_Timer();
    }
    spur->Anzeigen();
    Zeichnen();
    for (auto _ : state) {
        b.uhr->Vorruecken(800);
        b.mdi->Zeitgeber_Timer();
        spur->Anzeigen();
        Zeichnen();
    }
    spur->chk_Aufzeichnen->setChecked(false);
    state.counters["eintraege"] = static_cast<double>(bus::Mitschnitt().Eintraege().size());
    bus::Mitschnitt().Leeren();
    Pruefe(state, b);
}
BENCHMARK(BM_AbfrageMitschnitt)->Arg(10)->Unit(benchmark::kMillisecond);

// Writing a curve of N points, question answered Yes.
void BM_KurveSchreiben(benchmark::State &state) {
    const int punkte = static_cast<int>(state.range(0));
    Werkbank b(testhilfe::Thermometerbank(1, punkte));
    window::frm_KVX &w = b.Oeffne(1);
    Kurventab(w).Lin64Laden();
    for (auto _ : state) {
        Kurventab(w).btn_64CopyEditToKVX_Click();
        Zeichnen();
    }
    Pruefe(state, b);
}
BENCHMARK(BM_KurveSchreiben)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

// The same 50-point write on the default bench's line (3 ms a transaction),
// without and with the change journal kept as the program keeps it: what a
// user waits for, and what the journal adds to it.
void KurveSchreibenLeitung(benchmark::State &state, bool mitJournal) {
    QTemporaryDir ordner;
    journal::Journal j({QStringLiteral("bench"), QStringLiteral("KVXKonfig"), QStringLiteral("1"),
                        QStringLiteral("COM2")});
    if (mitJournal && !j.Oeffne(ordner.filePath(QStringLiteral("journal.sqlite")))) {
        state.SkipWithError("no journal");
        return;
    }
    dienste::SetzeJournal(mitJournal ? &j : nullptr);
    Werkbank b(testhilfe::Thermometerbank(1, 50, 3));
    window::frm_KVX &w = b.Oeffne(1);
    Kurventab(w).Lin64Laden();
    for (auto _ : state) {
        Kurventab(w).btn_64CopyEditToKVX_Click();
        Zeichnen();
    }
    dienste::SetzeJournal(nullptr);
    Pruefe(state, b);
}
void BM_KurveSchreibenLeitung(benchmark::State &state) {
    KurveSchreibenLeitung(state, false);
}
void BM_KurveSchreibenJournal(benchmark::State &state) {
    KurveSchreibenLeitung(state, true);
}
BENCHMARK(BM_KurveSchreibenLeitung)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_KurveSchreibenJournal)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Each operation's transactions beside those of its command sequence: a
// thermometer with firmware 1.5 (so the last-change date is read), an empty
// manual logger, no corrections, one channel.
struct Verkehr {
    const char *name;
    int gesendet;
    int soll;
};

std::vector<Verkehr> VerkehrMessen() {
    std::vector<Verkehr> liste;
    for (int punkte : {10, 50}) {
        Werkbank b(testhilfe::Thermometerbank(1, punkte));
        window::frm_KVX &w = b.Oeffne(1);
        b.stand->Protokollieren(true);
        auto miss = [&](const char *name, int soll, const std::function<void()> &tun) {
            b.stand->ProtokollLoeschen();
            tun();
            liste.push_back({name, Transaktionen(b), soll});
            if (qEnvironmentVariableIsSet("KVX_BENCH_PROTOKOLL")) {
                for (const auto &a : b.stand->Protokoll()) {
                    std::printf("  %s: %d %d %g -> %d\n", name, a.Adresse, a.Befehl, a.WertEin,
                                a.Ergebnis);
                }
            }
        };
        const bool fuenfzig = punkte == 50;
        // Count (parameter 20), four words per point, the two date words.
        miss(fuenfzig ? "curve read, 50 points" : "curve read, 10 points", 4 * punkte + 3,
             [&] { Kurventab(w).Lin64Laden(); });
        // Record check, two correction reads, enable code, count and type
        // words, four words per point, the two date words.
        miss(fuenfzig ? "curve write, 50 points" : "curve write, 10 points", 4 * punkte + 8,
             [&] { Kurventab(w).btn_64CopyEditToKVX_Click(); });
        if (!fuenfzig) {
            continue;
        }
        // Measurand, unit and value per channel.
        miss("live values, 1 channel", 3, [&] { w.Seite<tabs::TabMessungen>()->MesswerteLesen(); });
        auto *aufzeichnen = w.Seite<tabs::TabMessungen>()->chk_Aufzeichnen;
        // Seven ticks: record check and clock read each, the record count on
        // the 2nd, 4th and 6th, the logger state on the 7th (a manual logger
        // that is on: two switch reads, its state and the channel count).
        w.Seite<tabs::TabMessungen>()->Uhrzaehler = 0;
        aufzeichnen->setChecked(false);
        miss("7 poll ticks", 7 * 2 + 3 + 4, [&] {
            for (int t = 0; t < 7; ++t) {
                b.mdi->Zeitgeber_Timer();
            }
        });
        // The same with the live values recorded: one value read a tick.
        w.Seite<tabs::TabMessungen>()->Uhrzaehler = 0;
        aufzeichnen->setChecked(true);
        miss("7 poll ticks, recording", 7 * 2 + 3 + 4 + 7, [&] {
            for (int t = 0; t < 7; ++t) {
                b.mdi->Zeitgeber_Timer();
            }
        });
    }
    return liste;
}

// Keeps the median (or the only) run of each benchmark for the figures.
class Sammler : public benchmark::ConsoleReporter {
public:
    struct Lauf {
        double cpu = 0;  // in the run's unit
        double echt = 0; // in the run's unit
        double einheit = 1;
        std::map<std::string, double> zaehler;
    };
    std::map<std::string, Lauf> laeufe;

    void ReportRuns(const std::vector<Run> &runs) override {
        for (const Run &r : runs) {
            const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (r.run_type == Run::RT_Aggregate && !median) {
                continue;
            }
            // By function and arguments: "BM_Abfrage/10", without the
            // iteration and timing suffixes the name carries.
            std::string name = r.run_name.function_name;
            if (!r.run_name.args.empty()) {
                name += "/" + r.run_name.args;
            }
            Lauf l;
            l.cpu = r.GetAdjustedCPUTime();
            l.echt = r.GetAdjustedRealTime();
            l.einheit = benchmark::GetTimeUnitMultiplier(r.time_unit);
            for (const auto &[k, z] : r.counters) {
                l.zaehler[k] = z.value;
            }
            if (median || !laeufe.count(name)) {
                laeufe[name] = l;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // Seconds of CPU or wall time per iteration.
    double Cpu(const std::string &name) const { return Sek(name, true); }
    double Echt(const std::string &name) const { return Sek(name, false); }
    double Zaehler(const std::string &name, const std::string &k) const {
        auto it = laeufe.find(name);
        return it == laeufe.end() ? 0 : it->second.zaehler.at(k);
    }

private:
    double Sek(const std::string &name, bool cpu) const {
        auto it = laeufe.find(name);
        if (it == laeufe.end()) {
            return 0;
        }
        return (cpu ? it->second.cpu : it->second.echt) / it->second.einheit;
    }
};

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication anwendung(argc, argv);
    QString ausgabe;
    std::vector<char *> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--ausgabe=", 10) == 0) {
            // Absolute now: the main window's start-up moves the working folder.
            ausgabe = QFileInfo(QString::fromLocal8Bit(argv[i] + 10)).absoluteFilePath();
        } else {
            rest.push_back(argv[i]);
        }
    }
    int n = static_cast<int>(rest.size());
    benchmark::Initialize(&n, rest.data());
    Sammler sammler;
    benchmark::RunSpecifiedBenchmarks(&sammler);
    benchmark::Shutdown();

    QJsonObject werte;
    const double mix = sammler.Cpu("BM_Transaktionsmix");
    const double mixN = sammler.Zaehler("BM_Transaktionsmix", "transaktionen");
    if (mixN > 0) {
        werte["cpu_us_per_transaction"] = mix * 1e6 / mixN;
    }
    const double leitung = sammler.Zaehler("BM_KurveLesenLeitung", "leitung_ms");
    if (leitung > 0) {
        werte["curve_read_line_ratio"] = sammler.Echt("BM_KurveLesenLeitung") * 1000 / leitung;
    }
    const double schlaf = sammler.Zaehler("BM_KurveLesenLeitung", "schlaf_ms");
    if (schlaf > 0) {
        werte["curve_read_sleep_ratio"] = sammler.Echt("BM_KurveLesenLeitung") * 1000 / schlaf;
    }
    if (sammler.Cpu("BM_Abfrage/10") > 0) {
        werte["poll_tick_ms_10"] = sammler.Cpu("BM_Abfrage/10") * 1000;
    }
    if (sammler.Cpu("BM_AbfrageMitschnitt/10") > 0) {
        werte["poll_tick_trace_ms_10"] = sammler.Cpu("BM_AbfrageMitschnitt/10") * 1000;
    }
    if (sammler.Cpu("BM_Abfrage/5") > 0) {
        werte["poll_tick_growth"] = sammler.Cpu("BM_Abfrage/20") / sammler.Cpu("BM_Abfrage/5");
    }
    const QString leitung50 = QStringLiteral("BM_KurveSchreibenLeitung");
    const QString journal50 = QStringLiteral("BM_KurveSchreibenJournal");
    if (sammler.Echt(journal50.toStdString()) > 0 && sammler.Echt(leitung50.toStdString()) > 0) {
        // What the journal adds to a 50-point curve write on the line: the
        // time a user waits, and the CPU the program spends.
        werte["curve_write_journal_time_ratio"] =
            sammler.Echt(journal50.toStdString()) / sammler.Echt(leitung50.toStdString());
        werte["curve_write_journal_cpu_ms"] =
            (sammler.Cpu(journal50.toStdString()) - sammler.Cpu(leitung50.toStdString())) * 1000;
    }
    if (sammler.Cpu("BM_KurveSchreiben/10") > 0) {
        werte["curve_write_growth"] =
            sammler.Cpu("BM_KurveSchreiben/50") / sammler.Cpu("BM_KurveSchreiben/10");
    }
    double groesste = 0;
    std::printf("\n%-28s %8s %8s %6s\n", "operation", "sent", "sequence", "ratio");
    for (const Verkehr &v : VerkehrMessen()) {
        const double q = double(v.gesendet) / v.soll;
        groesste = std::max(groesste, q);
        std::printf("%-28s %8d %8d %6.2f\n", v.name, v.gesendet, v.soll, q);
    }
    werte["traffic_ratio_max"] = groesste;

    if (!ausgabe.isEmpty()) {
        QFile f(ausgabe);
        if (!f.open(QIODevice::WriteOnly) || f.write(QJsonDocument(werte).toJson()) < 0) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(ausgabe));
            return 1;
        }
    }
    return 0;
}
