// Runs the start-up and memory measurements side by side with the bare Qt
// programs, the real program as a user runs it under a virtual X server,
// merges all with the figures of kvx_bench_mikro, writes one JSON object and
// prints the table with the goals.
//
//   kvx_bench_lauf START BARE BARE_MODULES PROGRAM MIKRO_JSON AUSGABE_JSON
//                  [RUNS] [IDLE_SECONDS] [REAL_SECONDS]
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Antwort {
    double ms = 0;
    double zahl = 0;
    QString rest; // what the line says after the number
    bool ok = false;
};

// A settings folder as a technician's second start finds it: language and
// port chosen before.
bool ZweiterStart(const QTemporaryDir &ordner) {
    QDir(ordner.path()).mkpath(QStringLiteral("KVXKonfig"));
    QFile ini(ordner.filePath(QStringLiteral("KVXKonfig/KVXKonfig.ini")));
    return ini.open(QIODevice::WriteOnly) &&
           ini.write("[International]\nLanguage=ENG\n[Interface]\nPort=2\n") > 0;
}

// Starts the program with a fresh settings folder and waits for its one
// line: the wall time from the start to that line, and the number on it.
Antwort Starte(const QString &programm, const QStringList &argumente, const QString &wort) {
    QTemporaryDir einstellungen;
    if (!ZweiterStart(einstellungen)) {
        std::fprintf(stderr, "cannot write the settings for %s\n", qPrintable(programm));
        return {};
    }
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
            const QString rest = QString::fromLatin1(zeile.mid(wort.size() + 1));
            a.zahl = rest.section(QLatin1Char(' '), 0, 0).toDouble(&a.ok);
            a.rest = rest.section(QLatin1Char(' '), 1);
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

// A virtual X server of its own for the runs of the real program, so that
// they neither show on nor depend on the desktop of whoever runs the
// benchmarks. The xcb platform then does what it does for a user: the X
// connection, its traffic, expose events and the compositing of the frame.
class VirtuelleAnzeige {
public:
    bool Starten() {
        for (int n = 90; n < 190; ++n) {
            if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n))) {
                continue;
            }
            m_server.start(QStringLiteral("Xvfb"),
                           {QStringLiteral(":%1").arg(n), QStringLiteral("-screen"),
                            QStringLiteral("0"), QStringLiteral("1920x1080x24"),
                            QStringLiteral("-nolisten"), QStringLiteral("tcp")});
            if (!m_server.waitForStarted(5000)) {
                return false; // no Xvfb at all
            }
            // Ready once its socket is there; gone at once when the number was taken.
            const QString sockel = QStringLiteral("/tmp/.X11-unix/X%1").arg(n);
            for (int i = 0; i < 100 && m_server.state() == QProcess::Running; ++i) {
                if (QFile::exists(sockel)) {
                    m_name = QStringLiteral(":%1").arg(n);
                    return true;
                }
                m_server.waitForFinished(50);
            }
            Beenden();
        }
        return false;
    }
    QString Name() const { return m_name; }
    ~VirtuelleAnzeige() { Beenden(); }

private:
    void Beenden() {
        if (m_server.state() != QProcess::NotRunning) {
            m_server.terminate();
            if (!m_server.waitForFinished(5000)) {
                m_server.kill();
                m_server.waitForFinished();
            }
        }
    }
    QProcess m_server;
    QString m_name;
};

// The CPU a process has used so far, all its threads, also those that
// ended, as the kernel accounts it: utime + stime of /proc/PID/stat, in
// clock ticks (10 ms, a twelfth of what ten windows cost in a minute), and
// the process's CPU clock, to the nanosecond, from the same account.
// Negative when unreadable.
double StatCpuS(qint64 pid) {
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) {
        return -1;
    }
    // The fields after the command's name, which may hold spaces: state is
    // the first of them, utime the 12th and stime the 13th.
    const QByteArray stat = f.readAll();
    const QList<QByteArray> felder = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    if (felder.size() < 13) {
        return -1;
    }
    return (felder[11].toDouble() + felder[12].toDouble()) /
           static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The reading's type is the one the clock call takes.
template <typename Stand> double Lies(int (*lesen)(clockid_t, Stand *), clockid_t uhr) {
    Stand stand{};
    if (lesen(uhr, &stand) != 0) {
        return -1;
    }
    return static_cast<double>(stand.tv_sec) + static_cast<double>(stand.tv_nsec) / 1e9;
}

double UhrCpuS(qint64 pid) {
    clockid_t uhr{};
    if (clock_getcpuclockid(static_cast<pid_t>(pid), &uhr) != 0) {
        return -1;
    }
    return Lies(&clock_gettime, uhr);
}

struct Verbrauch {
    double cpuS = 0;
    double statS = 0; // the same from utime + stime, in clock ticks
    double wandS = 0;
    bool ok = false;
};

constexpr double kAbfrageS = 0.8; // the main window's poll timer

// The program as a technician runs it on a display, on a second start:
// started with argumente,
// after fensterZahl instrument windows (when asked for) and a few seconds to
// settle, the CPU it uses over `sekunden`.
Verbrauch Echtlauf(const QString &programm, const QString &anzeige, const QStringList &argumente,
                   int fensterZahl, int sekunden) {
    Verbrauch v;
    QTemporaryDir ordner;
    if (!ZweiterStart(ordner)) {
        return v;
    }
    QProcess p;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    umgebung.insert(QStringLiteral("DISPLAY"), anzeige);
    umgebung.insert(QStringLiteral("XDG_CONFIG_HOME"), ordner.path());
    umgebung.insert(QStringLiteral("XDG_RUNTIME_DIR"), ordner.path());
    // The single-instance lock lives in the temporary folder: a copy the
    // user runs must not take this start to the front instead.
    umgebung.insert(QStringLiteral("TMPDIR"), ordner.path());
    p.setProcessEnvironment(umgebung);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(programm, argumente);
    if (!p.waitForStarted(10000)) {
        std::fprintf(stderr, "%s did not start\n", qPrintable(programm));
        return v;
    }
    auto beenden = [&p] {
        p.terminate();
        if (!p.waitForFinished(5000)) {
            p.kill();
            p.waitForFinished();
        }
    };
    if (fensterZahl > 0) {
        const QRegularExpression muster(QStringLiteral("(\\d+) instrument windows open"));
        int offen = -1;
        QElapsedTimer warten;
        warten.start();
        while (offen < 0 && warten.elapsed() < 120000 &&
               (p.canReadLine() || p.waitForReadyRead(1000) || p.state() == QProcess::Running)) {
            while (p.canReadLine()) {
                const auto treffer = muster.match(QString::fromLocal8Bit(p.readLine()));
                if (treffer.hasMatch()) {
                    offen = treffer.captured(1).toInt();
                }
            }
        }
        if (offen != fensterZahl) {
            std::fprintf(stderr, "%s %s: %d instrument windows open instead of %d\n",
                         qPrintable(programm), qPrintable(argumente.join(' ')), offen, fensterZahl);
            beenden();
            return v;
        }
    }
    // The first paints, the first reads and the trend's first points settle.
    if (p.waitForFinished(std::min(3, sekunden) * 1000)) {
        std::fprintf(stderr, "%s ended early\n", qPrintable(programm));
        return v;
    }
    const double stat0 = StatCpuS(p.processId());
    const double uhr0 = UhrCpuS(p.processId());
    QElapsedTimer uhr;
    uhr.start();
    const bool beendet = p.waitForFinished(sekunden * 1000);
    v.wandS = uhr.nsecsElapsed() / 1e9;
    const double stat1 = beendet ? -1 : StatCpuS(p.processId());
    const double uhr1 = beendet ? -1 : UhrCpuS(p.processId());
    beenden();
    if (beendet || stat0 < 0 || stat1 < 0 || uhr0 < 0 || uhr1 < 0) {
        std::fprintf(stderr, "%s ended while measured, or its CPU could not be read\n",
                     qPrintable(programm));
        return v;
    }
    v.cpuS = uhr1 - uhr0;
    v.statS = stat1 - stat0;
    v.ok = true;
    return v;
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
    if (a.size() < 7) {
        std::fprintf(stderr, "usage: kvx_bench_lauf START BARE BARE_MODULES PROGRAM MIKRO_JSON "
                             "AUSGABE_JSON [RUNS] [IDLE_SECONDS] [REAL_SECONDS]\n");
        return 2;
    }
    const QString start = a[1], bare = a[2], bareModule = a[3], programm = a[4];
    const QString ausgabe = a[6];
    const int laeufe = a.size() > 7 ? a[7].toInt() : 9;
    const int leerlaufS = a.size() > 8 ? a[8].toInt() : 10;
    const int echtS = a.size() > 9 ? a[9].toInt() : 60;

    QJsonObject werte;
    QFile mikro(a[5]);
    if (mikro.open(QIODevice::ReadOnly)) {
        werte = QJsonDocument::fromJson(mikro.readAll()).object();
    }

    // Alternating, so that a machine's drift hits all alike.
    std::vector<double> zeitQ, rssQ, rssBare, zeitModulQ, rssModulQ;
    bool fehler = false;
    for (int i = 0; i < laeufe; ++i) {
        const QStringList erstbild = {QStringLiteral("erstbild")};
        const Antwort b = Starte(bare, erstbild, QStringLiteral("ERSTBILD"));
        const Antwort k = Starte(start, erstbild, QStringLiteral("ERSTBILD"));
        const Antwort m = Starte(bareModule, erstbild, QStringLiteral("ERSTBILD"));
        fehler |= !b.ok || !k.ok || !m.ok;
        zeitQ.push_back(k.ms / b.ms);
        rssQ.push_back(k.zahl / b.zahl);
        rssBare.push_back(b.zahl);
        zeitModulQ.push_back(k.ms / m.ms);
        rssModulQ.push_back(k.zahl / m.zahl);
        // The yardstick is only one while it loads what the program loads.
        if (i == 0 && k.ok && m.ok && k.rest != m.rest) {
            const auto liste = [](const QString &s) {
                const QStringList l = s.split(QLatin1Char(','));
                return QSet<QString>(l.begin(), l.end());
            };
            std::fprintf(
                stderr, "Qt libraries only in the program: %s; only in the yardstick: %s\n",
                qPrintable(QStringList(liste(k.rest).subtract(liste(m.rest)).values()).join(' ')),
                qPrintable(QStringList(liste(m.rest).subtract(liste(k.rest)).values()).join(' ')));
            fehler = true;
        }
    }
    werte["start_ratio"] = Median(zeitQ);
    werte["start_rss_ratio"] = Median(rssQ);
    werte["start_ratio_same_modules"] = Median(zeitModulQ);
    werte["start_rss_ratio_same_modules"] = Median(rssModulQ);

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

    // The real program on a display: idle with no window, then with the
    // default bench's ten handhelds open, recording, as after a search.
    VirtuelleAnzeige anzeige;
    if (!anzeige.Starten()) {
        std::fprintf(stderr, "no virtual X server (Xvfb) could be started\n");
        fehler = true;
    } else {
        const Verbrauch leerlauf = Echtlauf(programm, anzeige.Name(), {}, 0, echtS);
        fehler |= !leerlauf.ok;
        if (leerlauf.ok) {
            werte["idle_cpu_percent_real"] = 100.0 * leerlauf.cpuS / leerlauf.wandS;
        }
        // A virtual machine's CPU time for the same work moves by a third
        // from one minute to the next: the median of runs.
        std::vector<double> ticks;
        for (int i = 0; i < std::max(1, laeufe / 3); ++i) {
            const Verbrauch zehn =
                Echtlauf(programm, anzeige.Name(), {QStringLiteral("--open-all")}, 10, echtS);
            fehler |= !zehn.ok;
            if (zehn.ok) {
                ticks.push_back(1000.0 * zehn.cpuS / (zehn.wandS / kAbfrageS));
                std::fprintf(stderr, "poll_tick_ms_10_real run %d: %.2f (utime + stime: %.2f)\n",
                             i + 1, ticks.back(), 1000.0 * zehn.statS / (zehn.wandS / kAbfrageS));
            }
        }
        if (!ticks.empty()) {
            werte["poll_tick_ms_10_real"] = Median(ticks);
        }
    }

    QFile aus(ausgabe);
    if (!aus.open(QIODevice::WriteOnly) || aus.write(QJsonDocument(werte).toJson()) < 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(ausgabe));
        return 1;
    }

    struct Ziel {
        const char *schluessel;
        const char *ziel;
        double grenze;
    };
    const Ziel ziele[] = {
        {"start_ratio", "<= 1.25", 1.25},
        {"start_rss_ratio", "<= 1.25", 1.25},
        {"start_ratio_same_modules", "<= 1.25", 1.25},
        {"start_rss_ratio_same_modules", "<= 1.25", 1.25},
        {"cpu_us_per_transaction", "<= 20", 20},
        {"curve_read_line_ratio", "<= 1.02", 1.02},
        {"curve_read_sleep_ratio", "<= 1.02", 1.02},
        {"traffic_ratio_max", "1.00", 1.0},
        {"poll_tick_ms_10", "<= 2", 2},
        {"poll_tick_ms_10_real", "<= 2", 2},
        {"poll_tick_trace_ms_10", "<= 4", 4},
        {"idle_cpu_percent", "<= 0.1", 0.1},
        {"idle_cpu_percent_real", "<= 0.1", 0.1},
        {"rss_ratio_10_windows", "<= 2", 2},
        {"poll_tick_growth", "<= 4.4", 4.4},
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
