// Runs the start-up and memory measurements side by side with the bare Qt
// program, merges them with the figures of kvx_bench_mikro, writes one JSON
// object and prints the table with the goals.
//
//   kvx_bench_lauf START BARE MIKRO_JSON AUSGABE_JSON [RUNS] [IDLE_SECONDS]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Antwort {
    double ms = 0;
    double zahl = 0;
    bool ok = false;
};

// Starts the program with a fresh settings folder and waits for its one
// line: the wall time from the start to that line, and the number on it.
Antwort Starte(const QString &programm, const QStringList &argumente, const QString &wort) {
    QTemporaryDir einstellungen;
    QProcess p;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    umgebung.insert(QStringLiteral("XDG_CONFIG_HOME"), einstellungen.path());
    p.setProcessEnvironment(umgebung);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer uhr;
    uhr.start();
    p.start(programm, argumente);
    Antwort a;
    while (p.waitForReadyRead(30000) || p.canReadLine()) {
        if (!p.canReadLine()) {
            continue;
        }
        const QByteArray zeile = p.readLine().trimmed();
        if (zeile.startsWith(wort.toLatin1() + ' ')) {
            a.ms = uhr.nsecsElapsed() / 1e6;
            a.zahl = zeile.mid(wort.size() + 1).toDouble(&a.ok);
            break;
        }
    }
    if (!p.waitForFinished(10000)) {
        p.kill();
        p.waitForFinished();
    }
    if (!a.ok) {
        std::fprintf(stderr, "%s %s gave no %s line\n", qPrintable(programm),
                     qPrintable(argumente.join(' ')), qPrintable(wort));
    }
    return a;
}

double Median(std::vector<double> v) {
    if (v.empty()) {
        return 0;
    }
    std::sort(v.begin(), v.end());
    const std::size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication anwendung(argc, argv);
    const QStringList a = QCoreApplication::arguments();
    if (a.size() < 5) {
        std::fprintf(stderr, "usage: kvx_bench_lauf START BARE MIKRO_JSON AUSGABE_JSON [RUNS] "
                             "[IDLE_SECONDS]\n");
        return 2;
    }
    const QString start = a[1], bare = a[2];
    const int laeufe = a.size() > 5 ? a[5].toInt() : 9;
    const int leerlaufS = a.size() > 6 ? a[6].toInt() : 10;

    QJsonObject werte;
    QFile mikro(a[3]);
    if (mikro.open(QIODevice::ReadOnly)) {
        werte = QJsonDocument::fromJson(mikro.readAll()).object();
    }

    // Alternating, so that a machine's drift hits both alike.
    std::vector<double> zeitQ, rssQ, rssBare;
    bool fehler = false;
    for (int i = 0; i < laeufe; ++i) {
        const Antwort b = Starte(bare, {QStringLiteral("erstbild")}, QStringLiteral("ERSTBILD"));
        const Antwort k = Starte(start, {QStringLiteral("erstbild")}, QStringLiteral("ERSTBILD"));
        fehler |= !b.ok || !k.ok;
        zeitQ.push_back(k.ms / b.ms);
        rssQ.push_back(k.zahl / b.zahl);
        rssBare.push_back(b.zahl);
    }
    werte["start_ratio"] = Median(zeitQ);
    werte["start_rss_ratio"] = Median(rssQ);

    const Antwort leer = Starte(start, {QStringLiteral("leerlauf"), QString::number(leerlaufS)},
                                QStringLiteral("LEERLAUF"));
    fehler |= !leer.ok;
    werte["idle_cpu_percent"] = leer.zahl;

    std::vector<double> fensterQ;
    for (int i = 0; i < std::max(1, laeufe / 3); ++i) {
        const Antwort f = Starte(start, {QStringLiteral("fenster"), QStringLiteral("10")},
                                 QStringLiteral("FENSTER"));
        fehler |= !f.ok;
        fensterQ.push_back(f.zahl / Median(rssBare));
    }
    werte["rss_ratio_10_windows"] = Median(fensterQ);

    QFile aus(a[4]);
    if (!aus.open(QIODevice::WriteOnly) || aus.write(QJsonDocument(werte).toJson()) < 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(a[4]));
        return 1;
    }

    struct Ziel {
        const char *schluessel;
        const char *ziel;
        double grenze;
    };
    const Ziel ziele[] = {
        {"start_ratio", "<= 1.25", 1.25},        {"start_rss_ratio", "<= 1.25", 1.25},
        {"cpu_us_per_transaction", "<= 20", 20}, {"curve_read_line_ratio", "<= 1.02", 1.02},
        {"traffic_ratio_max", "1.00", 1.0},      {"poll_tick_ms_10", "<= 2", 2},
        {"poll_tick_trace_ms_10", "<= 4", 4},    {"idle_cpu_percent", "<= 0.1", 0.1},
        {"rss_ratio_10_windows", "<= 2", 2},     {"poll_tick_growth", "<= 4.4", 4.4},
        {"curve_write_growth", "<= 5.5", 5.5},
    };
    std::printf("\n| Key | Value | Goal | |\n|---|---|---|---|\n");
    for (const Ziel &z : ziele) {
        const QJsonValue v = werte.value(QLatin1String(z.schluessel));
        if (v.isUndefined()) {
            std::printf("| `%s` | (not measured) | %s | |\n", z.schluessel, z.ziel);
            continue;
        }
        std::printf("| `%s` | %.3f | %s | %s |\n", z.schluessel, v.toDouble(), z.ziel,
                    v.toDouble() <= z.grenze + 1e-9 ? "met" : "missed");
    }
    return fehler ? 1 : 0;
}
