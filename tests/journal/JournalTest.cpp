// The journal of writes: an entry with the state before for each write a
// service carries out, the result of every item, an entry left incomplete by
// a process that died, and a program that goes on writing when the journal
// cannot be kept.
#include "../dienste/Dienstumgebung.h"

#include "bus/Schnittstelle.h"
#include "bus/Zugriff.h"
#include "bus/Zustand.h"
#include "buslib/PruefstandSchreiben.h"
#include "dienste/Druckdienst.h"
#include "dienste/Einstellungsdienst.h"
#include "dienste/Feuchtedienst.h"
#include "dienste/Geraetedienst.h"
#include "dienste/Historiendienst.h"
#include "dienste/Kennliniendienst.h"
#include "dienste/Kennungsdienst.h"
#include "dienste/Materialdienst.h"
#include "dienste/Wiederherstellung.h"
#include "journal/Journal.h"
#include "support/Bankbau.h"
#include "texts/Texte.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <functional>

#include <sys/wait.h>
#include <unistd.h>

using dienste::Kennliniendienst;
using dienste::Zugang;
using journal::Journal;

namespace {

// Builds a curve of anzahl points with resistances 20 + 7i and temperatures -190 + 20i: Neue(3)
// gives 20, 27, 34 against -190, -170, -150, and Neue(20).widerstand[1] is 27.
curves::Kennlinie Neue(int anzahl) {
    curves::Kennlinie k;
    k.anzahl = anzahl;
    for (int i = 0; i < anzahl; ++i) {
        k.widerstand[i] = 20.0 + 7.0 * i;
        k.temperatur[i] = -190.0 + 20.0 * i;
    }
    return k;
}

// Each test gets a temporary folder for the journal file and a bench from Thermometerbank(1, 30);
// the curve tests expect a point count of 30 there before their first write.
class Journale : public testhilfe::Dienstumgebung {
protected:
    void SetUp() override {
        Dienstumgebung::SetUp();
        // The temporary folder must exist before any journal path is built from it.
        ASSERT_TRUE(ordner.isValid());
        Oeffne(testhilfe::Thermometerbank(1, 30).constData());
    }
    // The installed journal and its requirement are process-wide settings. They are reset here so
    // that no later test sees a journal whose unique_ptr died with this test's body, nor a
    // requirement it did not set.
    void TearDown() override {
        dienste::SetzeJournal(nullptr);
        dienste::SetzeJournalPflicht(false);
        Dienstumgebung::TearDown();
    }
    QString Pfad() const { return ordner.filePath(QStringLiteral("journal.sqlite")); }
    // Every journal names user "tester" and interface "COM2", which the entry tests read back. Its
    // failure callback counts into ausfaelle, so a test can check that a failure is reported once
    // and not once per write.
    std::unique_ptr<Journal> Neu(int wartenMs = 0) {
        auto j = std::make_unique<Journal>(
            journal::Umfeld{QStringLiteral("tester"), QStringLiteral("KVXKonfig"),
                            QStringLiteral("1.5.0"), QStringLiteral("COM2")},
            wartenMs);
        j->Ausgefallen = [this](const QString &) { ++ausfaelle; };
        return j;
    }

    // A journal installed that names the thermometer at address 1 by the
    // type id it answers with.
    std::unique_ptr<Journal> Benannt(uint32_t &typ) {
        auto j = Neu();
        // Returns null when the file cannot be opened or the type id cannot be read, so callers
        // stop at ASSERT_TRUE(j). The recorded type id text is what a restore later compares with
        // the instrument answering at address 1.
        if (!j->Oeffne(Pfad()) || dienste::Geraetedienst(Zugang(1)).LiesTypkennung(typ) != 0) {
            return nullptr;
        }
        j->SetzeGeraet(1, {QStringLiteral("bench"), dienste::Typkennungstext(typ), 1});
        dienste::SetzeJournal(j.get());
        return j;
    }
    // The default bench with a journal installed; its thermometer answers
    // at the second line setting.
    std::unique_ptr<Journal> Standardbank() {
        // Bank() swaps in the default bench. The port is opened at setting 2 before the journal is
        // installed, and a failure in either step gives null.
        Bank();
        bus::ComPort = 2;
        auto j = Neu();
        if (bus::OeffnePort() < 0 || !j->Oeffne(Pfad())) {
            return nullptr;
        }
        dienste::SetzeJournal(j.get());
        return j;
    }

    QTemporaryDir ordner;
    int ausfaelle = 0;
    // A progress sink for calls whose steps no test looks at.
    dienste::Fortschritt still;
};

TEST_F(Journale, ACurveWriteKeepsEveryPointBeforeWrittenAndHeld) {
    auto j = Neu();
    ASSERT_TRUE(j->Oeffne(Pfad())) << j->Fehler().toStdString();
    j->SetzeGeraet(1, {QStringLiteral("KVX 64 Pt100"), QStringLiteral("0x32510001"), 15});
    dienste::SetzeJournal(j.get());
    // Point 1's resistance as held before the write, to compare with the journal's state before.
    const float altR1 = Einzel(1, 22);
    // Point 7's temperature is clipped, point 40 never goes out.
    buslib::Stoerung s;
    s.Adresse = 1;
    s.Befehl = 248;
    s.Teilcode = 256 + 4 * 7 + 18 + 3;
    // The first fault lets the command execute but reports ErgGeaendert; the second, below,
    // refuses with -99 without executing.
    s.Ergebnis = bus::ErgGeaendert;
    s.Ausfuehren = true;
    s.Daten = 0;
    s.Anzahl = 1;
    stand->Stoere(s);
    s.Teilcode = 256 + 4 * 40 + 18;
    s.Ergebnis = -99;
    s.Ausfuehren = false;
    stand->Stoere(s);
    Kennliniendienst(Zugang(1)).SchreibeKurve(Neue(50), 4711, {}, still);

    // The whole curve is one entry of 1 + 2·50 items. Item 0 is the count, then come resistance
    // and temperature per point, so point p's resistance sits at 1 + 2(p-1) and point 7's
    // temperature at 14.
    const std::vector<journal::Eintrag> e = j->Eintraege();
    ASSERT_EQ(e.size(), 1u);
    const journal::Eintrag &c = e[0];
    EXPECT_TRUE(c.vollstaendig);
    EXPECT_EQ(c.code, -99);
    EXPECT_EQ(c.art, "curve");
    EXPECT_EQ(c.geraet.typkennung, "0x32510001");
    EXPECT_EQ(c.benutzer, "tester");
    ASSERT_EQ(c.posten.size(), 1u + 2 * 50);
    EXPECT_EQ(c.posten[0].vorher, "30");
    EXPECT_EQ(c.posten[0].gelesen, "39") << "the count corrected to the points written";
    EXPECT_EQ(c.posten[1].vorher, dienste::Journalwert(altR1));
    EXPECT_EQ(c.posten[1].gelesen, c.posten[1].geschrieben);
    // Point 7's temperature executed but was changed by the instrument, so its read value is what
    // the bench holds and differs from what was sent.
    const dienste::Journalposten &geklippt = c.posten[1 + 2 * 6 + 1];
    EXPECT_EQ(geklippt.code, bus::ErgGeaendert);
    EXPECT_EQ(geklippt.gelesen, dienste::Journalwert(Einzel(1, 4 * 7 + 18 + 2)));
    EXPECT_NE(geklippt.gelesen, geklippt.geschrieben);
    // The refusal at point 40's resistance gives that item, and the whole entry, the code -99.
    const dienste::Journalposten &abgelehnt = c.posten[1 + 2 * 39];
    EXPECT_EQ(abgelehnt.code, -99);
    EXPECT_TRUE(c.posten[1 + 2 * 45].vorher.isEmpty()) << "no point 46 before";
    EXPECT_FALSE(c.posten[1 + 2 * 45].gesendet);
}

// Without a state before handed in, the service reads the count first. Aufrufe(248, 20) counts
// that read, which disappears once vorher is passed.
TEST_F(Journale, WithoutTheStateBeforeTheServiceReadsItFirst) {
    auto j = Neu();
    ASSERT_TRUE(j->Oeffne(Pfad()));
    dienste::SetzeJournal(j.get());
    stand->ProtokollLoeschen();
    Kennliniendienst(Zugang(1)).SchreibeKurve(Neue(10), 4711, {}, still);
    EXPECT_EQ(Aufrufe(248, 20), 1) << "the count read before the write";
    curves::Kennlinie vorher = Neue(30);
    stand->ProtokollLoeschen();
    Kennliniendienst(Zugang(1)).SchreibeKurve(Neue(10), 4711, {}, still, &vorher);
    EXPECT_EQ(Aufrufe(248, 20), 0);
    EXPECT_EQ(j->Eintraege().size(), 2u);

    // The pressure gauge of the default bench: its configuration before.
    Bank();
    // The pressure gauge answers at address 5 of the default bench. Its journal items are indexed
    // by configuration field, so the Messrate item holds the old and the new rate.
    ASSERT_GE(bus::Bus().VXOpenCom(2, 4800, 8), 0);
    encoders::Druckkonfiguration k;
    const dienste::Druckdienst druck{Zugang(5)};
    ASSERT_EQ(druck.LiesKonfiguration(k, still).code, 0);
    const int32_t alt = k.KonfigWert[encoders::Messrate];
    k.KonfigWert[encoders::Messrate] = 3;
    EXPECT_TRUE(druck.SchreibeKonfiguration(k, false, {}, still).Erfolg());
    // Eintraege() lists the newest entry first, so front() is the configuration write just made.
    const journal::Eintrag d = j->Eintraege().front();
    EXPECT_EQ(d.posten[encoders::Messrate].vorher, QString::number(alt));
    EXPECT_EQ(d.posten[encoders::Messrate].gelesen, "3");
}

TEST_F(Journale, AProcessKilledMidWriteLeavesAnIncompleteEntry) {
    {
        // Creates the journal file before the fork, so the child and later the parent both open a
        // file already set up.
        auto j = Neu();
        ASSERT_TRUE(j->Oeffne(Pfad()));
    }
    // The child writes a 50-point curve and dies at point 25, as a process
    // killed or a computer without power would.
    struct Tod : dienste::Fortschritt {
        // SIGKILL at step 25 ends the child at once: no destructor and no completion of the entry
        // can run, as with a power loss.
        void Schritt(int erledigt, int) override {
            if (erledigt == 25) {
                raise(SIGKILL);
            }
        }
    };
    const pid_t kind = fork();
    // The child leaves by _exit, so gtest's and the libraries' exit handlers are skipped. Code 3
    // means the journal would not open and 4 that the write finished without the kill; either one
    // fails WIFSIGNALED, which prints the code.
    if (kind == 0) {
        auto j = Neu();
        if (!j->Oeffne(Pfad())) {
            _exit(3);
        }
        dienste::SetzeJournal(j.get());
        Tod tod;
        Kennliniendienst(Zugang(1)).SchreibeKurve(Neue(50), 4711, {}, tod);
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(kind, &status, 0), kind);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit " << WEXITSTATUS(status);
    // Reopened in the parent: all 101 items and the count of 50 to be written were stored before
    // the first point went out, while the entry was never marked complete.
    auto j = Neu();
    ASSERT_TRUE(j->Oeffne(Pfad()));
    const std::vector<journal::Eintrag> e = j->Eintraege();
    ASSERT_EQ(e.size(), 1u);
    EXPECT_FALSE(e[0].vollstaendig);
    ASSERT_EQ(e[0].posten.size(), 1u + 2 * 50);
    EXPECT_EQ(e[0].posten[0].vorher, "30") << "the curve before is kept whole";
    EXPECT_EQ(e[0].posten[0].geschrieben, "50");
    // The state before recorded for point 1 matches what the parent's bench still holds.
    EXPECT_EQ(e[0].posten[1].vorher, dienste::Journalwert(Einzel(1, 22)));
    // Points before the death went out; their outcome died with the process.
    EXPECT_TRUE(e[0].posten[2 * 20].gelesen.isEmpty());
}

TEST_F(Journale, WritesGoOnWhenTheJournalCannotBeKept) {
    // A data folder that cannot hold the journal (a file stands in its place).
    QFile weg(ordner.filePath(QStringLiteral("zu")));
    // The plain file zu blocks a folder of that name, so opening zu/journal.sqlite fails.
    ASSERT_TRUE(weg.open(QIODevice::WriteOnly));
    weg.close();
    auto j = Neu();
    EXPECT_FALSE(j->Oeffne(ordner.filePath(QStringLiteral("zu/journal.sqlite"))));
    dienste::SetzeJournal(j.get());
    // The installed but unopened journal does not stop the writes. Both go out, the second leaves
    // a count of 12 on the instrument, and the failure callback fires once for the two.
    EXPECT_TRUE(Kennliniendienst(Zugang(1)).SchreibeKurve(Neue(10), 4711, {}, still).Erfolg());
    Kennliniendienst(Zugang(1)).SchreibeKurve(Neue(12), 4711, {}, still);
    EXPECT_EQ(ausfaelle, 1) << "said once";
    EXPECT_EQ(Geraet(1).Parameter.Wort(0, 20), 12);

    // Locked by another copy: the write goes on, the journal says so once.
    auto k = Neu();
    ASSERT_TRUE(k->Oeffne(Pfad()));
    dienste::SetzeJournal(k.get());
    ausfaelle = 0;
    {
        // A second SQLite connection holding an exclusive transaction keeps the journal from
        // writing while the curve write still succeeds. The inner scope ends the QSqlDatabase
        // object before removeDatabase, which Qt needs for the connection to be dropped without it
        // still being in use.
        QSqlDatabase andere =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("andere"));
        andere.setDatabaseName(Pfad());
        ASSERT_TRUE(andere.open());
        QSqlQuery q(andere);
        ASSERT_TRUE(q.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        EXPECT_TRUE(Kennliniendienst(Zugang(1)).SchreibeKurve(Neue(10), 4711, {}, still).Erfolg());
        EXPECT_EQ(ausfaelle, 1);
        q.exec(QStringLiteral("ROLLBACK"));
        andere.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("andere"));
}

TEST_F(Journale, AnOldSchemaIsMigratedAndADamagedFileSetAside) {
    {
        // A journal as version 1 wrote it, with one entry.
        QSqlDatabase alt =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("v1"));
        // The version 1 schema has no schnittstelle column, and user_version 1 marks it for
        // migration when the journal opens it.
        alt.setDatabaseName(Pfad());
        ASSERT_TRUE(alt.open());
        QSqlQuery q(alt);
        ASSERT_TRUE(q.exec(QStringLiteral(
            "CREATE TABLE eintrag (id INTEGER PRIMARY KEY, utc TEXT NOT NULL, lokal TEXT NOT NULL, "
            "benutzer TEXT, programm TEXT, version TEXT, adresse INTEGER, typ TEXT, typkennung "
            "TEXT, firmware REAL, art TEXT NOT NULL, vollstaendig INTEGER NOT NULL DEFAULT 0, code "
            "INTEGER)")));
        ASSERT_TRUE(q.exec(QStringLiteral(
            "CREATE TABLE posten (eintrag INTEGER NOT NULL REFERENCES eintrag(id), nr INTEGER NOT "
            "NULL, name TEXT, vorher TEXT, geschrieben TEXT, gelesen TEXT, code INTEGER, gesendet "
            "INTEGER, PRIMARY KEY (eintrag, nr))")));
        ASSERT_TRUE(q.exec(QStringLiteral(
            "INSERT INTO eintrag (utc, lokal, adresse, art, vollstaendig, code) VALUES "
            "('2026-01-02T03:04:05.000Z', '2026-01-02T04:04:05.000', 7, 'alarm limits', 1, 0)")));
        ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA user_version = 1")));
        alt.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("v1"));
    {
        auto j = Neu();
        ASSERT_TRUE(j->Oeffne(Pfad())) << j->Fehler().toStdString();
        const std::vector<journal::Eintrag> e = j->Eintraege();
        ASSERT_EQ(e.size(), 1u);
        EXPECT_EQ(e[0].art, "alarm limits");
        // The migrated old entry has an empty interface, while an entry written afterwards gets
        // COM2 from the journal's Umfeld.
        EXPECT_TRUE(e[0].schnittstelle.isEmpty());
        dienste::SetzeJournal(j.get());
        Kennliniendienst(Zugang(1)).SchreibeKurve(Neue(10), 4711, {}, still);
        EXPECT_EQ(j->Eintraege().front().schnittstelle, "COM2");
    }

    // Garbage where the journal was: kept under a new name, a new one begun.
    QFile kaputt(Pfad());
    // The file is overwritten with 4096 bytes that are no database. Opening still succeeds: the
    // damaged file is kept under the path Beiseitegelegt returns, and the journal starts with no
    // entries.
    ASSERT_TRUE(kaputt.open(QIODevice::WriteOnly | QIODevice::Truncate));
    kaputt.write(QByteArray(4096, '\x5a'));
    kaputt.close();
    auto j = Neu();
    ASSERT_TRUE(j->Oeffne(Pfad())) << j->Fehler().toStdString();
    EXPECT_FALSE(j->Beiseitegelegt().isEmpty());
    EXPECT_TRUE(QFile::exists(j->Beiseitegelegt()));
    EXPECT_TRUE(j->Eintraege().empty());
}

// Every kind of write on the default bench: one entry, its kind, and item 0
// before and as held afterwards.
struct Schreibart {
    // The kind label the entry must carry, the write to run, and the expected text of item 0
    // before the write and as read after it.
    const char *art;
    std::function<void()> schreibe;
    const char *vorher;
    const char *gelesen;
};

TEST_F(Journale, EveryKindOfWriteIsAnEntryWithItsStateBefore) {
    auto j = Standardbank();
    ASSERT_TRUE(j);
    // The writes run in turn on the same bench. Tare expects empty texts for item 0 both before
    // and after.
    const std::vector<Schreibart> arten = {
        {"alarm limits",
         [] { dienste::Alarmdienst(Zugang(1)).SchreibeGrenzen(10.0, 90.0, 0, 100, -200, 850); },
         "100", "90"},
        {"alarm delay",
         [] {
             int32_t m = 7;
             dienste::Alarmdienst(Zugang(1)).SchreibeVerzoegerung(m);
         },
         "2", "7"},
        {"alarm switch", [] { dienste::Alarmdienst(Zugang(5)).SchalteAlarm(false); }, "1", "0"},
        {"power-off time",
         [] {
             int32_t m = 45;
             dienste::Einstellungsdienst(Zugang(1)).SchreibeAbschaltzeit(m);
         },
         "20", "45"},
        {"offset",
         [] {
             dienste::Einstellungsdienst(Zugang(1)).SchreibeKorrektur(
                 1, dienste::Korrekturart::Offset, 0.25, 3);
         },
         "0", "0.25"},
        {"materials",
         [] {
             dienste::Materialdienst(Zugang(2)).Schreibe(dienste::Materialfeld::Favoritenzahl, 2,
                                                         {});
         },
         "3", "2"},
        {"calibration interval",
         [] {
             int32_t t = 90;
             dienste::Historiendienst(Zugang(8)).SchreibeIntervall(t);
         },
         "180", "90"},
        {"tare", [] { dienste::Druckdienst(Zugang(5)).Tara(true); }, "", ""},
        {"curve choice",
         [] {
             std::optional<bool> gilt;
             Kennliniendienst(Zugang(1)).SchreibeKurvenwahl(true, {}, gilt);
         },
         "0", "1"},
    };
    for (const Schreibart &a : arten) {
        a.schreibe();
        // Eintraege(0, 1) yields just the newest entry, the one the write has just made.
        const journal::Eintrag e = j->Eintraege(0, 1).front();
        EXPECT_EQ(e.art, a.art);
        EXPECT_TRUE(e.vollstaendig) << a.art;
        ASSERT_FALSE(e.posten.empty()) << a.art;
        EXPECT_EQ(e.posten[0].vorher.toStdString(), a.vorher) << a.art;
        EXPECT_EQ(e.posten[0].gelesen.toStdString(), a.gelesen) << a.art;
    }

    // Identifiers and moisture curves: one item per identifier and per word.
    const dienste::Kennungsdienst ids{Zugang(21)};
    dienste::Kennungslesen l = ids.Lies();
    // The second identifier is padded with blanks to the field length, yet the journal shows it as
    // "Halle 7" without that padding.
    l.kennungen[1] = QByteArray("Halle 7").leftJustified(l.laenge, ' ');
    ids.Schreibe(l.kennungen, l.laenge, 4711, {}, still);
    journal::Eintrag e = j->Eintraege(0, 1).front();
    EXPECT_EQ(e.art, "identifiers");
    EXPECT_EQ(e.posten[1].vorher, "Kuehlhaus 2");
    EXPECT_EQ(e.posten[1].gelesen, "Halle 7");

    const dienste::Feuchtedienst feuchte{Zugang(2)};
    std::vector<dienste::Feuchtekurve> kurven(1);
    // Every optional of curve 0 is dereferenced, so the read must have returned each field; only
    // point 0's X changes, to 12.
    const dienste::Feuchtekurvenlesen k = feuchte.LiesKurve(0, still);
    kurven[0].name = *k.name;
    kurven[0].nass = *k.nass;
    kurven[0].trocken = *k.trocken;
    kurven[0].kompensation = *k.kompensation;
    for (int p = 0; p < dienste::FeuchtePunkte; ++p) {
        kurven[0].punkte[p] = {*k.punkte[p][0], *k.punkte[p][1]};
    }
    kurven[0].punkte[0][0] = 12;
    feuchte.SchreibeKurven(kurven, 4711, {}, still);
    e = j->Eintraege(0, 1).front();
    EXPECT_EQ(e.art, "moisture curves");
    // Six curve items come first, then two per point, so item 6 is point 1's X. Its state before
    // is kept as the low 16 bits of the word read.
    ASSERT_EQ(e.posten.size(), 6u + 2 * dienste::FeuchtePunkte);
    EXPECT_EQ(e.posten[6].name, "C1 X1");
    EXPECT_EQ(e.posten[6].vorher, QString::number(*k.punkte[0][0] & 0xFFFF));
    EXPECT_EQ(e.posten[6].gelesen, "12");
}

// Each kind that can be written back: a write changes a value, the restore
// of its entry brings the value before back through the same service and is
// an entry of its own.
struct Rueckweg {
    // Kind, bus address, a write that changes a value, and a read that renders that value as text
    // for comparing before and after.
    const char *art;
    int16_t adresse;
    std::function<void()> schreibe;
    std::function<QString()> lies;
};

TEST_F(Journale, EveryRestorableKindComesBackAsItWasBefore) {
    auto j = Standardbank();
    ASSERT_TRUE(j);
    // An identifier that begins with blanks gets them back.
    Geraet(21).LoggerIds->Texte[1] = QStringLiteral("  Kuehlhaus 2");
    // Reads the gauge's whole configuration; both the pressure write and its comparison read use
    // it.
    const auto druck = [] {
        encoders::Druckkonfiguration k;
        dienste::Fortschritt s;
        dienste::Druckdienst(Zugang(5)).LiesKonfiguration(k, s);
        return k;
    };
    const auto feuchte = [] {
        dienste::Fortschritt s;
        return dienste::Feuchtedienst(Zugang(2)).LiesKurve(0, s);
    };
    const std::vector<Rueckweg> wege = {
        {"curve", 1,
         [&] {
             dienste::Fortschritt s;
             Kennliniendienst(Zugang(1)).SchreibeKurve(Neue(12), 4711, {}, s);
         },
         [] {
             dienste::Fortschritt s;
             const dienste::Kurvenlesen l = Kennliniendienst(Zugang(1)).LiesKurve(s);
             // The count and the resistance of the point at index 3 in one string; -1 marks a
             // value that could not be read.
             return QString::number(l.anzahl) + QLatin1Char(' ') +
                    QString::number(l.punkte.at(3).widerstand.value_or(-1));
         }},
        {"alarm limits", 1,
         [] { dienste::Alarmdienst(Zugang(1)).SchreibeGrenzen(10.0, 90.0, 0, 100, -200, 850); },
         [] {
             const dienste::Alarmdienst a(Zugang(1));
             return QString::number(a.LiesGrenze(false).value_or(-1)) + QLatin1Char(' ') +
                    QString::number(a.LiesGrenze(true).value_or(-1));
         }},
        {"offset", 1,
         [] {
             dienste::Einstellungsdienst(Zugang(1)).SchreibeKorrektur(
                 1, dienste::Korrekturart::Offset, 0.25, 3);
         },
         [] {
             return QString::number(dienste::Einstellungsdienst(Zugang(1))
                                        .PruefeKorrektur(1, dienste::Korrekturart::Offset)
                                        .wert);
         }},
        {"materials", 2,
         [] {
             dienste::Materialdienst(Zugang(2)).Schreibe(dienste::Materialfeld::Favoritenzahl, 2,
                                                         {});
         },
         [] {
             int32_t n = -1;
             dienste::Materialdienst(Zugang(2)).LiesFavoritenzahl(n);
             return QString::number(n);
         }},
        {"moisture curves", 2,
         [&] {
             const dienste::Feuchtekurvenlesen k = feuchte();
             dienste::Feuchtekurve c;
             c.name = *k.name;
             c.nass = *k.nass;
             c.trocken = *k.trocken;
             // The compensation and point 0's X are the two values the comparison read renders.
             c.kompensation = 17;
             for (int p = 0; p < dienste::FeuchtePunkte; ++p) {
                 c.punkte[p] = {*k.punkte[p][0], *k.punkte[p][1]};
             }
             c.punkte[0][0] = 12;
             dienste::Fortschritt s;
             dienste::Feuchtedienst(Zugang(2)).SchreibeKurven({c}, 4711, {}, s);
         },
         [&] {
             const dienste::Feuchtekurvenlesen k = feuchte();
             return QString::number(k.kompensation.value_or(-1)) + QLatin1Char(' ') +
                    QString::number(k.punkte[0][0].value_or(-1));
         }},
        {"pressure configuration", 5,
         [&] {
             encoders::Druckkonfiguration k = druck();
             k.KonfigWert[encoders::Testdauer] += 15;
             dienste::Fortschritt s;
             dienste::Druckdienst(Zugang(5)).SchreibeKonfiguration(k, true, {}, s);
         },
         [&] { return QString::number(druck().KonfigWert[encoders::Testdauer]); }},
        {"identifiers", 21,
         [] {
             const dienste::Kennungsdienst ids{Zugang(21)};
             dienste::Kennungslesen l = ids.Lies();
             l.kennungen[1] = QByteArray("Halle 7").leftJustified(l.laenge, ' ');
             dienste::Fortschritt s;
             ids.Schreibe(l.kennungen, l.laenge, 4711, {}, s);
         },
         [] {
             const dienste::Kennungslesen l = dienste::Kennungsdienst(Zugang(21)).Lies();
             // The text as shown: padding with blanks or zeros is the same,
             // blanks it begins with are not.
             QString t = l.kennungen.size() > 1
                             ? QString::fromLatin1(QByteArray(l.kennungen[1]).replace('\0', ' '))
                             : QString();
             while (t.endsWith(QLatin1Char(' '))) {
                 t.chop(1);
             }
             return t;
         }},
    };
    for (const Rueckweg &w : wege) {
        uint32_t typ = 0;
        // The type id read now is recorded for each address, so the entry names the instrument
        // that the restore must find again.
        ASSERT_EQ(dienste::Geraetedienst(Zugang(w.adresse)).LiesTypkennung(typ), 0) << w.art;
        j->SetzeGeraet(w.adresse, {QStringLiteral("bench"), dienste::Typkennungstext(typ), 1});
        const QString vorher = w.lies();
        w.schreibe();
        ASSERT_NE(w.lies(), vorher) << w.art << ": the write changed nothing to restore";
        const journal::Eintrag e = j->Eintraege(0, 1).front();
        ASSERT_EQ(e.art, w.art);
        // The restore gets only what the entry holds: kind, address, type id text and items.
        const dienste::Wiederherstellung r = dienste::StelleWiederHer(
            e.art, static_cast<int16_t>(e.adresse), e.geraet.typkennung, e.posten, 4711, {}, still);
        EXPECT_TRUE(r.moeglich && r.Erfolg()) << w.art << " code " << r.code;
        EXPECT_GT(r.werte, 0) << w.art;
        EXPECT_EQ(w.lies(), vorher) << w.art;
        const journal::Eintrag neu = j->Eintraege(0, 1).front();
        EXPECT_NE(neu.id, e.id) << w.art << ": the restore is an entry of its own";
        EXPECT_EQ(neu.art, w.art);
    }
}

TEST_F(Journale, ARestoreSendsNothingWithoutTheWholeStateBeforeOrToAnotherInstrument) {
    uint32_t typ = 0;
    auto j = Benannt(typ);
    ASSERT_TRUE(j);
    // The count before could not be read: the curve before is unknown, not empty.
    StoereParameter(1, 20, -99);
    Kennliniendienst(Zugang(1)).SchreibeKurve(Neue(12), 4711, {}, still);
    const journal::Eintrag e = j->Eintraege(0, 1).front();
    ASSERT_EQ(e.art, "curve");
    EXPECT_EQ(e.posten[0].vorher, "---");
    stand->ProtokollLoeschen();
    dienste::Wiederherstellung r =
        dienste::StelleWiederHer(e.art, 1, e.geraet.typkennung, e.posten, 4711, {}, still);
    // With item 0 unknown, the restore is refused outright, and the cleared log shows no parameter
    // written.
    EXPECT_FALSE(r.moeglich);
    EXPECT_EQ(Parameterschreibungen(), 0);

    // A whole entry, but another instrument answers at the address now.
    Kennliniendienst(Zugang(1)).SchreibeKurve(Neue(20), 4711, {}, still);
    const journal::Eintrag ganz = j->Eintraege(0, 1).front();
    ASSERT_EQ(ganz.posten[0].vorher, "12");
    // Raising the type id makes the instrument at address 1 answer as another one. The restore
    // then sets anderesGeraet and writes nothing, and the id is put back afterwards.
    Geraet(1).Typkennung = typ + 1;
    stand->ProtokollLoeschen();
    r = dienste::StelleWiederHer(ganz.art, 1, ganz.geraet.typkennung, ganz.posten, 4711, {}, still);
    EXPECT_TRUE(r.anderesGeraet);
    EXPECT_EQ(Parameterschreibungen(), 0);
    Geraet(1).Typkennung = typ;

    // A value before that is no number the instrument can hold.
    for (const char *unsinn : {"nan", "inf", "-inf"}) {
        stand->ProtokollLoeschen();
        r = dienste::StelleWiederHer(
            QStringLiteral("offset"), 1, ganz.geraet.typkennung,
            {dienste::Journalpunkt(QStringLiteral("value"), QString::fromLatin1(unsinn),
                                   QStringLiteral("0.5"))},
            4711, {}, still);
        EXPECT_FALSE(r.moeglich) << unsinn;
        // Command 217 must not appear in the log for nan, inf or -inf; an empty log passes as
        // well.
        EXPECT_TRUE(stand->Protokoll().empty() ||
                    std::none_of(stand->Protokoll().begin(), stand->Protokoll().end(),
                                 [](const buslib::Aufruf &a) { return a.Befehl == 217; }))
            << unsinn;
    }
    // The 27 that Neue(20) wrote is still held, and the refused restores added no entry to the two
    // curve writes.
    EXPECT_EQ(Einzel(1, 26), Neue(20).widerstand[1]) << "the instrument keeps what it held";
    EXPECT_EQ(j->Eintraege().size(), 2u);
}

TEST_F(Journale, WithTheJournalRequiredAWriteItCannotKeepChangesNothing) {
    // A journal whose folder cannot hold it: every write is refused before
    // its first command, and the bench stays as it was to the last word.
    auto j = Standardbank();
    ASSERT_TRUE(j);
    auto kaputt = Neu();
    // No file can be created under /proc, so this journal never opens. With the requirement set,
    // each service must then answer ErgKeinJournal before sending.
    ASSERT_FALSE(kaputt->Oeffne(QStringLiteral("/proc/kein/journal.sqlite")));
    dienste::SetzeJournal(kaputt.get());
    dienste::SetzeJournalPflicht(true);
    // The thermometer holds a correction the user agreed to clear: the
    // clearing is a write too, and must not go out either.
    Geraet(1).Einstellungen.at(0).Offset.Wert = 0.25;
    dienste::Schutzfreigabe loeschen;
    loeschen.korrekturenLoeschen = true;
    // What the writes would send is read first: a read selects parameter sets.
    encoders::Druckkonfiguration k;
    dienste::Druckdienst(Zugang(5)).LiesKonfiguration(k, still);
    k.KonfigWert[encoders::Testdauer] += 15;
    const dienste::Kennungsdienst ids{Zugang(21)};
    dienste::Kennungslesen l = ids.Lies();
    l.kennungen[1] = QByteArray("Halle 7").leftJustified(l.laenge, ' ');
    // The reads come before the snapshot, since they change the bench's selected parameter sets
    // and would otherwise show as a difference.
    const QByteArray vorher = buslib::PruefstandAlsJson(*stand);
    // Each write's code is kept under its kind, so a failing expectation names the write that went
    // out.
    std::vector<std::pair<const char *, int16_t>> codes;
    codes.emplace_back(
        "curve", Kennliniendienst(Zugang(1)).SchreibeKurve(Neue(12), 4711, loeschen, still).code);
    std::optional<bool> gilt;
    codes.emplace_back("curve choice",
                       Kennliniendienst(Zugang(1)).SchreibeKurvenwahl(true, {}, gilt).code);
    codes.emplace_back(
        "alarm limits",
        dienste::Alarmdienst(Zugang(1)).SchreibeGrenzen(10.0, 90.0, 0, 100, -200, 850).code);
    int32_t minuten = 7;
    codes.emplace_back("delay", dienste::Alarmdienst(Zugang(1)).SchreibeVerzoegerung(minuten));
    codes.emplace_back("offset", dienste::Einstellungsdienst(Zugang(1))
                                     .SchreibeKorrektur(1, dienste::Korrekturart::Offset, 0.25, 3)
                                     .code);
    codes.emplace_back("materials", dienste::Materialdienst(Zugang(2))
                                        .Schreibe(dienste::Materialfeld::Favoritenzahl, 2, {})
                                        .code);
    codes.emplace_back("moisture curves",
                       dienste::Feuchtedienst(Zugang(2))
                           .SchreibeKurven(std::vector<dienste::Feuchtekurve>(1), 4711, {}, still)
                           .code);
    codes.emplace_back(
        "pressure configuration",
        dienste::Druckdienst(Zugang(5)).SchreibeKonfiguration(k, true, {}, still).code);
    codes.emplace_back("tare", dienste::Druckdienst(Zugang(5)).Tara(true));
    codes.emplace_back("identifiers", ids.Schreibe(l.kennungen, l.laenge, 4711, {}, still).code);
    int32_t tage = 90;
    codes.emplace_back("interval", dienste::Historiendienst(Zugang(8)).SchreibeIntervall(tage));
    codes.emplace_back("clock", dienste::Geraetedienst(Zugang(1)).StelleUhr(45000.5));
    // The requirement is dropped before the checks so that the final write below runs without it.
    // The snapshot comparison proves that no write in the list touched the bench.
    dienste::SetzeJournalPflicht(false);
    for (const auto &[art, code] : codes) {
        EXPECT_EQ(code, bus::ErgKeinJournal) << art;
    }
    EXPECT_EQ(buslib::PruefstandAlsJson(*stand), vorher);
    // The error text for ErgKeinJournal includes text 837 of the program's text table.
    EXPECT_TRUE(bus::HoleFehlertext(bus::ErgKeinJournal).contains(texts::HoleText(837)));

    // Without the setting the same write goes out unjournalled.
    EXPECT_EQ(Kennliniendienst(Zugang(1)).SchreibeKurve(Neue(12), 4711, loeschen, still).code, 0);
    EXPECT_NE(buslib::PruefstandAlsJson(*stand), vorher);
}

TEST_F(Journale, ClearingCorrectionsForACurveIsAWriteOfItsOwnThatCanBeUndone) {
    uint32_t typ = 0;
    auto j = Benannt(typ);
    ASSERT_TRUE(j);
    // A held offset of 0.25, which the curve write clears because korrekturenLoeschen is set.
    Geraet(1).Einstellungen.at(0).Offset.Wert = 0.25;
    dienste::Schutzfreigabe loeschen;
    loeschen.korrekturenLoeschen = true;
    ASSERT_EQ(Kennliniendienst(Zugang(1)).SchreibeKurve(Neue(12), 4711, loeschen, still).code, 0);
    EXPECT_EQ(Geraet(1).Einstellungen.at(0).Offset.Wert, 0);
    // The clearing is its own "offset" entry beside the curve entry, found by its kind, with 0.25
    // before and 0 after.
    const std::vector<journal::Eintrag> e = j->Eintraege();
    const auto offset = std::find_if(e.begin(), e.end(), [](const journal::Eintrag &x) {
        return x.art == QLatin1String("offset");
    });
    ASSERT_NE(offset, e.end());
    EXPECT_EQ(offset->posten.at(0).vorher, "0.25");
    EXPECT_EQ(offset->posten.at(0).gelesen, "0");
    const dienste::Wiederherstellung r = dienste::StelleWiederHer(
        offset->art, 1, offset->geraet.typkennung, offset->posten, 4711, {}, still);
    EXPECT_TRUE(r.Erfolg()) << r.code;
    // Compared as float within EXPECT_FLOAT_EQ's tolerance.
    EXPECT_FLOAT_EQ(static_cast<float>(Geraet(1).Einstellungen.at(0).Offset.Wert), 0.25f);
}

} // namespace

// A calibration report documents one write: its number is kept with that
// entry, in a journal of version 2 migrated on opening, and read back by
// whoever opens the journal next.
TEST_F(Journale, TheReportNumberIsKeptWithTheEntryOfTheWriteItDocuments) {
    {
        QSqlDatabase alt =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("v2"));
        // The version 2 schema already has schnittstelle but no report number, and its one old
        // curve entry sits at address 1.
        alt.setDatabaseName(Pfad());
        ASSERT_TRUE(alt.open());
        QSqlQuery q(alt);
        for (const char *sql :
             {"CREATE TABLE eintrag (id INTEGER PRIMARY KEY, utc TEXT NOT NULL, lokal TEXT NOT "
              "NULL, benutzer TEXT, programm TEXT, version TEXT, adresse INTEGER, typ TEXT, "
              "typkennung TEXT, firmware REAL, art TEXT NOT NULL, vollstaendig INTEGER NOT NULL "
              "DEFAULT 0, code INTEGER, schnittstelle TEXT)",
              "CREATE TABLE posten (eintrag INTEGER NOT NULL REFERENCES eintrag(id), nr INTEGER "
              "NOT NULL, name TEXT, vorher TEXT, geschrieben TEXT, gelesen TEXT, code INTEGER, "
              "gesendet INTEGER, PRIMARY KEY (eintrag, nr))",
              "INSERT INTO eintrag (utc, lokal, adresse, art, vollstaendig, code, schnittstelle) "
              "VALUES ('2026-01-02T03:04:05.000Z', '2026-01-02T04:04:05.000', 1, 'curve', 1, 0, "
              "'COM2')",
              "PRAGMA user_version = 2"}) {
            ASSERT_TRUE(q.exec(QString::fromLatin1(sql))) << sql;
        }
        alt.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("v2"));
    int64_t id = 0;
    {
        auto j = Neu();
        ASSERT_TRUE(j->Oeffne(Pfad())) << j->Fehler().toStdString();
        ASSERT_EQ(j->Eintraege().size(), 1u);
        EXPECT_TRUE(j->Eintraege()[0].berichtsnummer.isEmpty());
        // The old entry has the same kind and address, yet LetzterEintrag returns 0 for it, so the
        // lookup only finds entries written since this journal opened.
        EXPECT_EQ(j->LetzterEintrag(1, "curve"), 0) << "the old entry is not of this run";
        dienste::SetzeJournal(j.get());
        ASSERT_TRUE(Kennliniendienst(Zugang(1)).SchreibeKurve(Neue(10), 4711, {}, still).Erfolg());
        id = j->LetzterEintrag(1, "curve");
        ASSERT_EQ(id, j->Eintraege().front().id);
        // Another address gives 0 although a curve entry exists, so the lookup matches address and
        // kind together.
        EXPECT_EQ(j->LetzterEintrag(2, "curve"), 0);
        EXPECT_TRUE(j->SetzeBerichtsnummer(id, "2026-0007"));
        EXPECT_FALSE(j->SetzeBerichtsnummer(id + 100, "2026-0008")) << "no such entry";
        // Uninstalled before j is destroyed at the end of the scope.
        dienste::SetzeJournal(nullptr);
    }
    auto j = Neu();
    ASSERT_TRUE(j->Oeffne(Pfad()));
    // A new Journal on the same file reads the number back by id. In the list, the newer write
    // carries it and the old migrated entry has none.
    EXPECT_EQ(j->Berichtsnummer(id), "2026-0007");
    const std::vector<journal::Eintrag> e = j->Eintraege();
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].berichtsnummer, "2026-0007");
    EXPECT_TRUE(e[1].berichtsnummer.isEmpty());
}
