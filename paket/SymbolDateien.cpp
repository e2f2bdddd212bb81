// Writes the program icon for the desktop's icon theme: PNG files in the
// sizes menus and docks ask for, and an SVG, all drawn by the strokes of the
// window icon. Run at build time on the offscreen platform.
//
//   kvx_symbole <folder> <name>  ->  <folder>/<n>x<n>/apps/<name>.png,
//                                    <folder>/scalable/apps/<name>.svg
#include "ui/Symbole.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <QTextStream>

namespace {

bool Ablegen(const QString &ordner, const QString &unterordner, const QString &datei,
             QString &pfad) {
    const QString ziel = ordner + QLatin1Char('/') + unterordner + QStringLiteral("/apps");
    pfad = ziel + QLatin1Char('/') + datei;
    return QDir().mkpath(ziel);
}

} // namespace

int main(int argc, char **argv) {
    QGuiApplication anwendung(argc, argv);
    QTextStream fehler(stderr);
    const QStringList a = QCoreApplication::arguments();
    if (a.size() != 3) {
        fehler << "usage: kvx_symbole <folder> <name>\n";
        return 2;
    }
    const QString &ordner = a[1];
    const QString &name = a[2];

    for (const int n : {16, 22, 24, 32, 48, 64, 128, 256}) {
        QString pfad;
        QImage bild(n, n, QImage::Format_ARGB32_Premultiplied);
        bild.fill(Qt::transparent);
        QPainter maler(&bild);
        ui::SymbolZeichnen(ui::Bild::Programm, maler, n);
        maler.end();
        if (!Ablegen(ordner, QStringLiteral("%1x%1").arg(n), name + QStringLiteral(".png"), pfad) ||
            !bild.save(pfad, "PNG")) {
            fehler << "cannot write " << pfad << '\n';
            return 1;
        }
    }

    QString pfad;
    if (!Ablegen(ordner, QStringLiteral("scalable"), name + QStringLiteral(".svg"), pfad)) {
        fehler << "cannot write " << pfad << '\n';
        return 1;
    }
    constexpr int kSvgGroesse = 32;
    QSvgGenerator svg;
    svg.setFileName(pfad);
    svg.setSize(QSize(kSvgGroesse, kSvgGroesse));
    svg.setViewBox(QRect(0, 0, kSvgGroesse, kSvgGroesse));
    svg.setTitle(name);
    QPainter maler;
    if (!maler.begin(&svg)) {
        fehler << "cannot write " << pfad << '\n';
        return 1;
    }
    ui::SymbolZeichnen(ui::Bild::Programm, maler, kSvgGroesse);
    maler.end();
    return 0;
}
