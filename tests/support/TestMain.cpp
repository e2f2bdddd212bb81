#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryFile>

int main(int argc, char **argv) {
    // The windows are laid out on a screen the size of a technician's laptop,
    // not on the offscreen platform's small default one.
    QTemporaryFile bildschirm;
    if (bildschirm.open()) {
        bildschirm.write(R"({"screens": [{"name": "Pruefplatz", "x": 0, "y": 0, "width": 1366,
                            "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        bildschirm.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + bildschirm.fileName().toLocal8Bit());
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QStandardPaths::setTestModeEnabled(true);
    QApplication anwendung(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
