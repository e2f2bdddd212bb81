// The yardstick of what start-up cannot go below: the bare main window with
// its MDI area, linked against every Qt module the program links and
// drawing a line of text, so that it pays the program's libraries and fonts
// and nothing of its own. kvx_bench_lauf checks that both map the same Qt
// libraries.
#include "../Erstbild.h"

#include <QApplication>
#include <QChart>
#include <QLocalServer>
#include <QMainWindow>
#include <QMdiArea>
#include <QPrintDialog>
#include <QSqlDriver>
#include <QStatusBar>
#include <QSvgRenderer>

int main(int argc, char **argv) {
    QApplication anwendung(argc, argv);
    // One class of each module is named in the line of text, so that no
    // linker drops a module the program needs; nothing else of them runs.
    QStringList module;
    for (const QMetaObject *m : {&QChart::staticMetaObject, &QLocalServer::staticMetaObject,
                                 &QPrintDialog::staticMetaObject, &QSvgRenderer::staticMetaObject,
                                 &QSqlDriver::staticMetaObject}) {
        module << QString::fromLatin1(m->className());
    }
    QMainWindow fenster;
    fenster.setCentralWidget(new QMdiArea(&fenster));
    fenster.statusBar()->showMessage(module.join(QStringLiteral(", ")));
    fenster.resize(900, 600);
    messung::Erstbild erstbild(&fenster, argc > 2 ? std::atoi(argv[2]) : 0);
    fenster.show();
    return anwendung.exec();
}
