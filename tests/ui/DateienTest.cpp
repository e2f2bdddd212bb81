// Saves through a temporary file: a save that fails at any step leaves the
// previous file as it was and says why.
#include "ui/Dateien.h"
#include "support/VolleFestplatte.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

QByteArray Inhalt(const QString &pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

struct Plattenfall {
    const char *name;
    qint64 grenze; // bytes a file may hold
    int neu;       // bytes the save writes
};

class VollePlatte : public ::testing::TestWithParam<Plattenfall> {};

// Below Qt's buffer, the failure shows only when the buffer is flushed; above
// it, already while writing; at the limit exactly, nothing fails.
TEST_P(VollePlatte, LaesstDieAlteDateiGanz) {
    const Plattenfall &f = GetParam();
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath("kurve.lin");
    const QByteArray alt(2740, 'a');
    ASSERT_EQ(ui::SchreibeDatei(pfad, alt), 0);
    const QByteArray neu(f.neu, 'n');
    int fehler = 0;
    {
        testhilfe::VolleFestplatte platte(static_cast<rlim_t>(f.grenze));
        fehler = ui::SchreibeDatei(pfad, neu);
    }
    if (f.neu <= f.grenze) {
        EXPECT_EQ(fehler, 0);
        EXPECT_EQ(Inhalt(pfad), neu);
    } else {
        EXPECT_EQ(fehler, 57) << "device I/O error, not success";
        EXPECT_EQ(Inhalt(pfad), alt) << "the old file is untouched";
    }
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files), QStringList{"kurve.lin"})
        << "no temporary file stays behind";
}

INSTANTIATE_TEST_SUITE_P(Faelle, VollePlatte,
                         ::testing::Values(Plattenfall{"ImPuffer", 100, 2000},
                                           Plattenfall{"LeerePlatte", 0, 10},
                                           Plattenfall{"UeberDemPuffer", 4096, 5000},
                                           Plattenfall{"GrosseDatei", 10000, 100000},
                                           Plattenfall{"GenauPassend", 5000, 5000}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Speichern, OhneOrdnerIstEinZugriffsfehler) {
    QTemporaryDir ordner;
    EXPECT_EQ(ui::SchreibeDatei(ordner.filePath("fehlt/kurve.lin"), "x"), 75);
}

} // namespace
