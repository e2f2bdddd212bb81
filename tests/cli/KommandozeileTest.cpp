// The command-line tool as a script runs it: the real executable on benches,
// its output, its JSON and its exit codes.
#include "cli/Adressliste.h"
#include "support/Bankbau.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// One address-list case: the text typed and the addresses expected.
struct Adressfall {
    const char *text;
    std::vector<int16_t> erwartet; // empty: refused
};

// As the cases show, comma lists and inclusive ranges are accepted, and a repeated address appears
// only once ("1,1,2-3,2" gives 1, 2, 3). Empty text, addresses 0 and 255, descending ranges, a
// trailing comma, letters, chained ranges and a leading minus are refused.
TEST(Adressliste, ListsAndRangesAsTechniciansTypeThem) {
    const Adressfall faelle[] = {{"3", {3}},    {"3,5,7-9", {3, 5, 7, 8, 9}},
                                 {"9-9", {9}},  {"1,1,2-3,2", {1, 2, 3}},
                                 {"", {}},      {"0", {}},
                                 {"255", {}},   {"5-3", {}},
                                 {"3,", {}},    {"a", {}},
                                 {"1-2-3", {}}, {"-4", {}}};
    for (const Adressfall &f : faelle) {
        const auto l = cli::LiesAdressliste(QString::fromLatin1(f.text));
        if (f.erwartet.empty()) {
            EXPECT_FALSE(l.has_value()) << f.text;
        } else {
            ASSERT_TRUE(l.has_value()) << f.text;
            EXPECT_EQ(*l, f.erwartet) << f.text;
        }
    }
}

// One run of the tool: its exit code, stdout and stderr. The code stays -1 when the process did
// not exit normally.
struct Lauf {
    int code = -1;
    QString aus;
    QString fehler;
    // Output that is not a single JSON object gives an empty QJsonObject, so the lookups made on
    // it return defaults and the test's checks fail on those.
    QJsonObject json() const { return QJsonDocument::fromJson(aus.toUtf8()).object(); }
};

class Kommandozeile : public ::testing::Test {
protected:
    // Each test gets its own temporary folder, which is removed with the fixture.
    void SetUp() override { ASSERT_TRUE(ordner.isValid()); }

    QString Pfad(const QString &name) const { return ordner.filePath(name); }

    // Writes a bench file into the folder and returns its path; the file is closed when f goes out
    // of scope, before any run reads it.
    QString Bank(const QByteArray &json, const QString &name = QStringLiteral("bank.json")) {
        QFile f(Pfad(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(json);
        return Pfad(name);
    }

    // Three thermometers at 1, 2 and 3, with faults and settings spliced in.
    QString Thermometer(const QString &stoerungen = QString(), const QString &ersetzen = QString(),
                        const QString &durch = QString()) {
        // The second argument is the curve's point count: the bench built with 40 writes 40 points
        // below.
        QString json = QString::fromUtf8(testhilfe::Thermometerbank(3, 30));
        if (!ersetzen.isEmpty()) {
            // A plain text replacement of every occurrence. A setting text that is not found
            // leaves the bench unchanged without any notice.
            json.replace(ersetzen, durch);
        }
        if (!stoerungen.isEmpty()) {
            // The faults are inserted as a "Stoerungen" array before the "Geraete" key, so the
            // bench JSON must contain that exact key text.
            json.replace(QStringLiteral("\"Geraete\":"),
                         QStringLiteral("\"Stoerungen\": [%1], \"Geraete\":").arg(stoerungen));
        }
        return Bank(json.toUtf8());
    }

    // Runs the built tool KVX_CLI with the arguments given and waits up to 60 s for it to finish.
    Lauf Starte(const QStringList &argumente) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The program's settings stay out of the user's own.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), Pfad(QStringLiteral("einstellungen")));
        env.insert(QStringLiteral("HOME"), ordner.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), Pfad(QStringLiteral("daten")));
        p.setProcessEnvironment(env);
        // Relative file names such as kurve.lin resolve inside the test folder.
        p.setWorkingDirectory(ordner.path());
        p.start(QStringLiteral(KVX_CLI), argumente);
        EXPECT_TRUE(p.waitForFinished(60000));
        Lauf l;
        l.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        l.aus = QString::fromUtf8(p.readAllStandardOutput());
        l.fehler = QString::fromUtf8(p.readAllStandardError());
        return l;
    }

    QTemporaryDir ordner;
};

TEST_F(Kommandozeile, ScanFindsEveryHandheldOfTheDefaultBench) {
    // Without --bench the tool uses its default bench.
    const Lauf l = Starte({"--json", "scan"});
    ASSERT_EQ(l.code, 0) << l.fehler.toStdString();
    const QJsonArray geraete = l.json()["instruments"].toArray();
    EXPECT_EQ(geraete.size(), 10) << "the bus device that is no handheld is left out";
    EXPECT_EQ(geraete[0].toObject()["address"].toInt(), 1);
    EXPECT_EQ(geraete[0].toObject()["type_id"].toString(), "0x32510001");
    EXPECT_TRUE(l.fehler.isEmpty());

    const Lauf text = Starte({"--lang", "DE", "scan"});
    EXPECT_EQ(text.code, 0);
    // Text output gives one line per instrument found.
    EXPECT_EQ(text.aus.count('\n'), 10);
}

TEST_F(Kommandozeile, ACurveGoesFromOneThermometerIntoAnotherAndReadsBackEqual) {
    const QString bank = Thermometer({}, "\"Punkte\": [[", "\"Punkte\": [[");
    // Another curve in instrument 1 than in the others.
    const QString zweite =
        Bank(QString::fromUtf8(testhilfe::Thermometerbank(3, 40)).toUtf8(), "zweite.json");
    // The 40-point curve of the second bench is read, then written into instrument 2 of the first
    // bench; all 40 points must read back equal, with no items reported.
    Lauf l = Starte({"--bench", zweite, "curve", "read", "1", "-o", "kurve.lin"});
    ASSERT_EQ(l.code, 0) << l.fehler.toStdString();
    l = Starte({"--bench", bank, "--json", "curve", "write", "2", "kurve.lin"});
    ASSERT_EQ(l.code, 0) << l.fehler.toStdString();
    const QJsonObject g = l.json()["instruments"].toArray()[0].toObject();
    EXPECT_EQ(g["points_written"].toInt(), 40);
    EXPECT_EQ(g["read_back_differs"].toInt(), 0);
    EXPECT_TRUE(g["items"].toArray().isEmpty());
}

// A failure of the bench at the write: the exit code says what kind, the
// message says what the instrument holds.
struct Schreibfall {
    const char *name;
    const char *stoerung; // JSON of one fault at address 2
    const char *ersetzen; // a bench setting changed for the case
    const char *durch;
    // An extra argument, appended only when the text is non-empty.
    const char *option;
    // The expected exit code of the write.
    int code;
    const char *meldung; // part of stderr
};

// Reuses the fixture's folder and runs, with a Schreibfall as the parameter.
class Schreibfaelle : public Kommandozeile, public ::testing::WithParamInterface<Schreibfall> {};

TEST_P(Schreibfaelle, TheExitCodeSaysWhatHappened) {
    const Schreibfall &f = GetParam();
    const QString bank = Thermometer(QString::fromLatin1(f.stoerung),
                                     QString::fromLatin1(f.ersetzen), QString::fromLatin1(f.durch));
    // The curve comes from instrument 1, so faults aimed at address 2 do not disturb this read.
    Lauf l = Starte({"--bench", bank, "curve", "read", "1", "-o", "kurve.lin"});
    ASSERT_EQ(l.code, 0) << l.fehler.toStdString();
    QStringList argumente = {"--bench", bank, "curve", "write", "2", "kurve.lin"};
    if (*f.option) {
        argumente << QString::fromLatin1(f.option);
    }
    l = Starte(argumente);
    EXPECT_EQ(l.code, f.code) << l.fehler.toStdString();
    EXPECT_TRUE(l.fehler.contains(QString::fromUtf8(f.meldung))) << l.fehler.toStdString();
}

// The exit codes as these cases show them: 0 when the write is done, 1 when the instrument refuses
// some points, 3 when it falls silent, and 4 when logger records or corrections stand in the way.
// --reset-corrections clears that last obstacle and gives 0.
INSTANTIATE_TEST_SUITE_P(
    Bank, Schreibfaelle,
    ::testing::Values(
        Schreibfall{"Done", "", "", "", "", 0, ""},
        Schreibfall{"PointRefused",
                    R"({"Adresse": 2, "Befehl": 248, "Teilcode": 374, "Ergebnis": -99})", "", "",
                    "", 1, "Points 25 to 30"},
        Schreibfall{"SilentFromTheCount",
                    R"({"Adresse": 2, "Befehl": 248, "Teilcode": 276, "Ergebnis": -23})", "", "",
                    "", 3, "-23"},
        Schreibfall{"LoggerHoldsRecords", "", "\"Adresse\": 2,",
                    "\"Adresse\": 2, \"Logger\": {\"Datensaetze\": 12},", "", 4, "Loggerdata"},
        Schreibfall{"CorrectionsPresent", "", "\"Offset\": 0, \"Steigung\": 0}]}",
                    "\"Offset\": 0.5, \"Steigung\": 0}]}", "", 4, "--reset-corrections"},
        Schreibfall{"CorrectionsCleared", "", "\"Offset\": 0, \"Steigung\": 0}]}",
                    "\"Offset\": 0.5, \"Steigung\": 0}]}", "--reset-corrections", 0, ""}),
    [](const auto &info) { return std::string(info.param.name); });

// Exit code 2 is for input that is rejected before any instrument is contacted.
TEST_F(Kommandozeile, ABadFileOrOptionNeverReachesAnInstrument) {
    const QString bank = Thermometer();
    ASSERT_EQ(Starte({"--bench", bank, "curve", "read", "1", "-o", "kurve.lin"}).code, 0);
    QFile ganz(Pfad("kurve.lin"));
    ASSERT_TRUE(ganz.open(QIODevice::ReadOnly));
    const QByteArray inhalt = ganz.readAll();
    QFile halb(Pfad("halb.lin"));
    ASSERT_TRUE(halb.open(QIODevice::WriteOnly));
    // Half of a valid curve file, written to a separate file.
    halb.write(inhalt.left(inhalt.size() / 2));
    halb.close();
    // Address 99 answers nothing: reaching it would end with code 3, not 2.
    for (const QStringList &a : {QStringList{"curve", "write", "99", "halb.lin"},
                                 {"curve", "write", "99", "fehlt.lin"},
                                 {"curve", "write", "0", "kurve.lin"},
                                 {"values", "99", "--every", "0"},
                                 {"frobnicate", "99"},
                                 {"curve", "read", "99"}}) {
        // Each argument list is run against the three-thermometer bench.
        const Lauf l = Starte(QStringList{"--bench", bank} + a);
        EXPECT_EQ(l.code, 2) << a.join(' ').toStdString() << l.fehler.toStdString();
        EXPECT_FALSE(l.fehler.isEmpty());
    }
    // A missing bench file also gives 2, and the message names the file.
    const Lauf l = Starte({"--bench", Pfad("fehlt.json"), "scan"});
    EXPECT_EQ(l.code, 2);
    EXPECT_TRUE(l.fehler.contains("fehlt.json"));
}

TEST_F(Kommandozeile, AnAddressListWorksThroughASilentInstrument) {
    // Only instrument 2 gets the fault, so instruments 1 and 3 still answer.
    const QString bank = Thermometer(R"({"Adresse": 2, "Ergebnis": -23})");
    const Lauf l = Starte({"--bench", bank, "--json", "info", "1-3"});
    // The overall exit code is 3 because of the silent instrument, while each instrument carries
    // its own code and the ones after it are still served.
    EXPECT_EQ(l.code, 3);
    const QJsonArray g = l.json()["instruments"].toArray();
    ASSERT_EQ(g.size(), 3);
    EXPECT_EQ(g[0].toObject()["exit"].toInt(), 0);
    EXPECT_EQ(g[1].toObject()["exit"].toInt(), 3);
    EXPECT_EQ(g[2].toObject()["exit"].toInt(), 0);
    EXPECT_EQ(g[2].toObject()["offers"].toArray()[0].toString(), "curve");
}

TEST_F(Kommandozeile, ValuesStreamIntoTheRecordExport) {
    // Instrument 5 on the default bench, every 0.05 s, five records, exported to w.csv.
    const Lauf l = Starte({"values", "5", "--every", "0.05", "--count", "5", "--csv", "w.csv"});
    ASSERT_EQ(l.code, 0) << l.fehler.toStdString();
    QFile f(Pfad("w.csv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> zeilen = f.readAll().trimmed().split('\n');
    ASSERT_EQ(zeilen.size(), 6) << "a heading and five records";
    // The heading carries the unit of the values.
    EXPECT_TRUE(zeilen[0].contains("[bar]"));
    // On stdout, one line per record, without the heading.
    EXPECT_EQ(l.aus.count('\n'), 5);
}

TEST_F(Kommandozeile, EveryKindOfDataRoundTripsThroughItsFile) {
    // Moisture curve 2, the logger identifiers, the pressure configuration.
    for (const QStringList &lesen :
         {QStringList{"moisture", "read", "2", "--curve", "2", "-o", "f.kdm"},
          {"ids", "read", "21", "-o", "k.lid"},
          {"pressure", "read", "5", "-o", "d.kdm"}}) {
        const Lauf l = Starte(lesen);
        ASSERT_EQ(l.code, 0) << lesen.join(' ').toStdString() << l.fehler.toStdString();
    }
    QFile lid(Pfad("k.lid"));
    ASSERT_TRUE(lid.open(QIODevice::ReadWrite));
    // Both texts are 12 characters long, so the replaced field keeps its width in the file.
    const QByteArray neu = lid.readAll().replace("Lager Nord  ", "Pruefraum 5 ");
    // Emptying the file, then writing, replaces its contents in place.
    lid.resize(0);
    lid.write(neu);
    lid.close();
    for (const QStringList &schreiben :
         {QStringList{"--json", "moisture", "write", "2", "--curve", "2", "f.kdm"},
          {"--json", "ids", "write", "21", "k.lid"},
          {"--json", "pressure", "write", "5", "d.kdm"}}) {
        const Lauf l = Starte(schreiben);
        EXPECT_EQ(l.code, 0) << schreiben.join(' ').toStdString() << l.fehler.toStdString();
        EXPECT_EQ(l.json()["exit"].toInt(), 0);
    }
}

TEST_F(Kommandozeile, HistoryGivesEveryRecordAndSaysWhenAFieldFailed) {
    // %a in the file name becomes the instrument address, giving h8.csv.
    Lauf l = Starte({"--json", "history", "8", "--csv", "h%a.csv"});
    ASSERT_EQ(l.code, 0) << l.fehler.toStdString();
    const QJsonObject g = l.json()["instruments"].toArray()[0].toObject();
    EXPECT_EQ(g["records"].toArray().size(), 3);
    EXPECT_EQ(g["interval_days"].toInt(), 180);
    QFile csv(Pfad("h8.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // A heading and three records.
    EXPECT_EQ(csv.readAll().count('\n'), 4);
    // Record 2's fifth field refused: "---" in its place, and exit 1.
    QFile standard(QStringLiteral(KVX_QUELLORDNER "/resources/bench_default.json"));
    ASSERT_TRUE(standard.open(QIODevice::ReadOnly));
    QString json = QString::fromUtf8(standard.readAll());
    // A fault for instrument 8 is spliced into a copy of the default bench; it makes one field of
    // record 2 fail.
    json.replace(QStringLiteral("\"Geraete\": ["),
                 QStringLiteral("\"Stoerungen\": [{\"Adresse\": 8, \"Befehl\": 248, "
                                "\"Teilcode\": 15, \"Ergebnis\": -99}], \"Geraete\": ["));
    l = Starte({"--bench", Bank(json.toUtf8()), "--json", "history", "8"});
    EXPECT_EQ(l.code, 1);
    const QJsonArray r = l.json()["instruments"].toArray()[0].toObject()["records"].toArray();
    ASSERT_EQ(r.size(), 3);
    bool strich = false;
    // Iterating a QJsonObject yields its values; any one equal to "---" is enough.
    for (const auto &v : r[1].toObject()) {
        strich = strich || v.toString() == "---";
    }
    EXPECT_TRUE(strich);
}

TEST_F(Kommandozeile, EveryWriteIsJournalledWithTheStateBefore) {
    const QString bank = Thermometer();
    ASSERT_EQ(Starte({"--bench", bank, "curve", "read", "1", "-o", "kurve.lin"}).code, 0);
    QFile f(Pfad("kurve.lin"));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // Changes one point of the curve, so the journal has a before and an after that differ.
    const QByteArray neu = f.readAll().replace("-200.000", "-199.500");
    f.resize(0);
    f.write(neu);
    f.close();
    ASSERT_EQ(Starte({"--bench", bank, "curve", "write", "2", "kurve.lin"}).code, 0);
    // Without --bench, only the journal kept in the test folder is read; filtered to address 2, it
    // holds exactly the one write.
    const Lauf l = Starte({"--json", "journal", "2"});
    ASSERT_EQ(l.code, 0) << l.fehler.toStdString();
    const QJsonArray e = l.json()["instruments"].toArray();
    ASSERT_EQ(e.size(), 1);
    const QJsonObject eintrag = e[0].toObject();
    EXPECT_EQ(eintrag["kind"].toString(), "curve");
    EXPECT_TRUE(eintrag["complete"].toBool());
    EXPECT_EQ(eintrag["type_id"].toString(), "0x32510002");
    // Item index 2 must be T1, so this check depends on the order of the items.
    const QJsonObject t1 = eintrag["items"].toArray()[2].toObject();
    EXPECT_EQ(t1["name"].toString(), "T1");
    // The journal gives the numbers without trailing zeros: -200.000 becomes "-200".
    EXPECT_EQ(t1["before"].toString(), "-200");
    EXPECT_EQ(t1["written"].toString(), "-199.5");
    EXPECT_EQ(t1["read_back"].toString(), "-199.5");
}

TEST_F(Kommandozeile, AnAlarmLimitTheInstrumentClipsIsNoSuccess) {
    // Limits the instrument takes unchanged give exit 0, and the values are echoed back.
    Lauf l = Starte({"--json", "alarm", "1", "--min", "-20", "--max", "300", "--delay", "5"});
    EXPECT_EQ(l.code, 0) << l.fehler.toStdString();
    const QJsonObject a = l.json()["instruments"].toArray()[0].toObject();
    EXPECT_EQ(a["max"].toDouble(), 300);
    EXPECT_EQ(a["delay"].toInt(), 5);
    // The gauge's maximum stops at 8 bar.
    l = Starte({"--json", "alarm", "5", "--channel", "1", "--max", "9"});
    EXPECT_EQ(l.code, 1);
    // The instrument stores 8 instead of 9, so the run reports the clipped value with exit 1.
    EXPECT_EQ(l.json()["instruments"].toArray()[0].toObject()["max"].toDouble(), 8);
    // A minimum above the maximum is refused with 2.
    EXPECT_EQ(Starte({"alarm", "1", "--min", "5", "--max", "1"}).code, 2);
}

TEST_F(Kommandozeile, EveryInstrumentOfTheDefaultBenchBacksUpAndRestores) {
    // %a gives each instrument its own backup folder.
    Lauf l = Starte({"--json", "backup", "1-30", "-o", "sicherung/%a"});
    // Only the ten handhelds answer; the other addresses are silent.
    EXPECT_EQ(l.code, 3);
    int gesichert = 0;
    for (const auto &v : l.json()["instruments"].toArray()) {
        const QJsonObject g = v.toObject();
        if (g["exit"].toInt() != 0) {
            continue;
        }
        ++gesichert;
        const QString ordner = QStringLiteral("sicherung/%1").arg(g["address"].toInt());
        // Restore is called without an address, and each backup goes back into the instrument it
        // came from.
        const Lauf r = Starte({"restore", ordner});
        EXPECT_EQ(r.code, 0) << ordner.toStdString() << r.fehler.toStdString();
    }
    EXPECT_EQ(gesichert, 10);
    EXPECT_TRUE(QFile::exists(Pfad("sicherung/8/history.txt")));
    EXPECT_TRUE(QFile::exists(Pfad("sicherung/2/moisture-4.kdm")));
}

TEST_F(Kommandozeile, ABackupGoesBackIntoAnInstrumentOfItsTypeOnly) {
    const QString vierzig = Bank(testhilfe::Thermometerbank(3, 40), "vierzig.json");
    // Backup of instruments 1 and 2 of the 40-point bench.
    Lauf l = Starte({"--bench", vierzig, "backup", "1,2", "-o", "sicherung/%a"});
    ASSERT_EQ(l.code, 0) << l.fehler.toStdString();
    QFile manifest(Pfad("sicherung/2/manifest.json"));
    ASSERT_TRUE(manifest.open(QIODevice::ReadOnly));
    const QJsonObject m = QJsonDocument::fromJson(manifest.readAll()).object();
    EXPECT_EQ(m["address"].toInt(), 2);
    // The manifest maps each file of the backup to its kind of data.
    EXPECT_EQ(m["files"].toObject()["curve.lin"].toString(), "curve");
    // Into the bench whose instruments hold 30 points: written and read back
    // equal. The type id's low bits tell the instruments apart, so another
    // one takes it only when told.
    const QString dreissig = Thermometer();
    l = Starte({"--bench", dreissig, "restore", "sicherung/2"});
    EXPECT_EQ(l.code, 0) << l.fehler.toStdString();
    // Instrument 3 has a different type id than the backup, so the restore is refused with 2
    // unless --force is given.
    l = Starte({"--bench", dreissig, "restore", "sicherung/2", "3"});
    EXPECT_EQ(l.code, 2);
    l = Starte({"--bench", dreissig, "restore", "sicherung/2", "3", "--force"});
    EXPECT_EQ(l.code, 0) << l.fehler.toStdString();
    // A thermometer's backup into the pressure gauge of the default bench.
    l = Starte({"restore", "sicherung/2", "5"});
    EXPECT_EQ(l.code, 2);
    EXPECT_TRUE(l.fehler.contains("--force"));
}

} // namespace
