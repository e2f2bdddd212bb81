// Watches a top-level window for its first painted frame and then reports,
// on standard output, what the start-up benchmarks measure: "ERSTBILD <peak
// resident kB> <the Qt libraries mapped>" and exit; or, with an idle time,
// "LEERLAUF <CPU percent>" after that many seconds of doing nothing.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

namespace messung {

// The peak resident memory of this process in kB, as the kernel counts it.
inline long SpitzenspeicherKb() {
    long kb = -1;
    if (FILE *f = std::fopen("/proc/self/status", "r")) {
        char zeile[256];
        while (std::fgets(zeile, sizeof zeile, f)) {
            if (std::sscanf(zeile, "VmHWM: %ld kB", &kb) == 1) {
                break;
            }
        }
        std::fclose(f);
    }
    return kb;
}

// The Qt libraries this process has mapped, by name, sorted and joined by
// commas: what a start pays for in the dynamic linker.
inline QString QtBibliotheken() {
    QSet<QString> namen;
    if (FILE *f = std::fopen("/proc/self/maps", "r")) {
        char zeile[4096];
        while (std::fgets(zeile, sizeof zeile, f)) {
            const QString pfad =
                QString::fromLocal8Bit(zeile).trimmed().section(QLatin1Char(' '), -1);
            const QString name = pfad.section(QLatin1Char('/'), -1).section(QLatin1Char('.'), 0, 0);
            if (name.startsWith(QLatin1String("libQt6"))) {
                namen.insert(name);
            }
        }
        std::fclose(f);
    }
    QStringList liste(namen.begin(), namen.end());
    liste.sort();
    return liste.join(QLatin1Char(','));
}

inline double CpuSekunden() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_utime.tv_sec + r.ru_stime.tv_sec + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

class Erstbild : public QObject {
public:
    // leerlaufS 0: report the first frame and exit.
    Erstbild(QWidget *fenster, int leerlaufS) : m_fenster(fenster), m_leerlaufS(leerlaufS) {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    // Any widget of the window painting counts: a main window whose central
    // widget covers it gets no paint of its own.
    bool eventFilter(QObject *o, QEvent *e) override {
        if (e->type() == QEvent::Paint && !m_gesehen && o->isWidgetType() &&
            static_cast<QWidget *>(o)->window() == m_fenster) {
            m_gesehen = true;
            // Reported once the paint that is under way has finished.
            QTimer::singleShot(0, this, [this] { Melden(); });
        }
        return false;
    }

private:
    void Melden() {
        if (m_leerlaufS <= 0) {
            // The peak before the list is made, which takes memory of its own.
            const long kb = SpitzenspeicherKb();
            std::printf("ERSTBILD %ld %s\n", kb, qPrintable(QtBibliotheken()));
            std::fflush(stdout);
            std::_Exit(0);
        }
        m_cpu = CpuSekunden();
        m_uhr.start();
        QTimer::singleShot(m_leerlaufS * 1000, this, [this] {
            const double prozent = 100.0 * (CpuSekunden() - m_cpu) / (m_uhr.elapsed() / 1000.0);
            std::printf("LEERLAUF %.4f\n", prozent);
            std::fflush(stdout);
            std::_Exit(0);
        });
    }
    QWidget *m_fenster;
    int m_leerlaufS;
    bool m_gesehen = false;
    double m_cpu = 0;
    QElapsedTimer m_uhr;
};

} // namespace messung
