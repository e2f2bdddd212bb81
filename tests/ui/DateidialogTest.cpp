// Where the file dialogs start: the folder last used for that kind of file,
// else the user's documents folder, never the program's own folder.
#include "ui/Dateien.h"
#include "ui/Dialoge.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMap>
#include <QTemporaryDir>
#include <QTimer>

namespace {

const QString kKurven =
    ui::DateiFilter(QStringLiteral("sensor curve files (*.lin)|*.lin|all files (*.*)|*.*"));
const QString kDruck = ui::DateiFilter(QStringLiteral("configuration files (*.kdm)|*.kdm"));

// A home of its own, so that the documents folder is one the test knows.
class Dateidialog : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(heim.isValid());
        m_home = qgetenv("HOME");
        m_xdg = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", heim.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", heim.filePath(".config").toLocal8Bit());
        ui::SetzeOrdnerablage({[this](const QString &art) { return gemerkt.value(art); },
                               [this](const QString &art, const QString &o) { gemerkt[art] = o; }});
    }
    void TearDown() override {
        ui::SetzeOrdnerablage({});
        qputenv("HOME", m_home);
        qputenv("XDG_CONFIG_HOME", m_xdg);
    }
    QString Ordner(const QString &name) {
        QDir(heim.path()).mkpath(name);
        return heim.filePath(name);
    }
    QTemporaryDir heim;
    QMap<QString, QString> gemerkt;

private:
    QByteArray m_home, m_xdg;
};

TEST_F(Dateidialog, StartsInTheFolderOfItsKindElseInTheDocuments) {
    const QString kurven = Ordner("Messplatz/Kurven");
    const QString weg = Ordner("weg");
    QDir(weg).removeRecursively();
    struct Fall {
        const char *name;
        QString filter;
        QString gemerkt; // for the kind of the filter
        bool dokumente;  // the home has a documents folder
        QString vorschlag;
        QString erwartet;
    };
    const Fall faelle[] = {
        {"the folder of the kind", kKurven, kurven, true, "", kurven},
        {"a bare name goes into it", kKurven, kurven, true, "Adresse 1.lin",
         kurven + "/Adresse 1.lin"},
        {"a suggestion with its folder stands", kKurven, kurven, true, "/srv/kurve.lin",
         "/srv/kurve.lin"},
        {"a kind not used yet", kDruck, "", true, "", heim.filePath("Documents")},
        {"a folder gone since", kKurven, weg, true, "", heim.filePath("Documents")},
        {"no documents folder", kDruck, "", false, "druck.kdm", heim.filePath("druck.kdm")},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        gemerkt.clear();
        if (!f.gemerkt.isEmpty()) {
            gemerkt[ui::Dateiart(f.filter)] = f.gemerkt;
        }
        QDir dokumente(heim.filePath("Documents"));
        f.dokumente ? dokumente.mkpath(".") : dokumente.removeRecursively();
        EXPECT_EQ(ui::Startpfad(f.vorschlag, ui::Dateiart(f.filter)), f.erwartet);
    }
}

// Qt's own dialog: it opens where the kind was last kept and keeps the
// folder of the file chosen for the next one.
TEST_F(Dateidialog, TheChosenFolderIsWhereTheNextDialogOfItsKindStarts) {
    const QString dokumente = Ordner("Documents");
    const QString kurven = Ordner("Kurven");
    ui::QtDialoge qt;
    QStringList gesehen;
    auto waehle = [&](const QString &datei) {
        QTimer::singleShot(0, [&, datei] {
            auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            gesehen << d->directory().absolutePath();
            d->selectFile(datei);
            static_cast<QDialog *>(d)->accept();
        });
    };
    waehle(kurven + "/pt100.lin");
    EXPECT_EQ(qt.DateiSpeichernName(nullptr, "save", QString(), kKurven), kurven + "/pt100.lin");
    waehle(dokumente + "/druck.kdm");
    qt.DateiSpeichernName(nullptr, "save", QString(), kDruck);
    waehle(kurven + "/zweite.lin");
    qt.DateiSpeichernName(nullptr, "save", QString(), kKurven);
    EXPECT_EQ(gesehen, QStringList({dokumente, dokumente, kurven}));
}

} // namespace
