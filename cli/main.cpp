// kvx: the program's reads and writes from the command line.
#include "cli/Werkzeug.h"
#include "ui/Edition.h"

#include <QCoreApplication>
#include <QTextStream>

#include <csignal>
#include <cstdio>

namespace {
void Unterbrochen(int) {
    cli::Werkzeug::Abbruch = true;
}
} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    // The program's settings: the same interface and write-enable code.
    ui::SetzeEdition(QStringLiteral("KVXKonfig"), QStringLiteral("kvx"));
    std::signal(SIGINT, Unterbrochen);
    std::signal(SIGTERM, Unterbrochen);
    QTextStream aus(stdout);
    QTextStream fehler(stderr);
    cli::Werkzeug werkzeug(aus, fehler);
    const int code = werkzeug.Ausfuehren(app.arguments());
    aus.flush();
    fehler.flush();
    return code;
}
