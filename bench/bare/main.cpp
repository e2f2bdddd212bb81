// The yardstick of the start-up figures: a bare Qt main window with an MDI
// area, built in the same tree with the same compiler and flags.
#include "../Erstbild.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>

int main(int argc, char **argv) {
    QApplication anwendung(argc, argv);
    QMainWindow fenster;
    fenster.setCentralWidget(new QMdiArea(&fenster));
    fenster.resize(900, 600);
    messung::Erstbild erstbild(&fenster, argc > 2 ? std::atoi(argv[2]) : 0);
    fenster.show();
    return anwendung.exec();
}
