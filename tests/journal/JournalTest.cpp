// The journal of writes: an entry with the state before for each write a
// service carries out, the result of every item, an entry left incomplete by
// a process that died, and a program that goes on writing when the journal
// cannot be kept.
#include "../dienste/Dienstumgebung.h"

#include "bus/Schnittstelle.h"
#include "bus/Zugriff.h"
#include "bus/Zustand.h"
#include "dienste/Druckdienst.h"
#include "dienste/Einstellungsdienst.h"
#include "dienste/Feuchtedienst.h"
#include "dienste/Geraetedienst.h"
#include "dienste/Historiendienst.h"
#include "dienste/Kennliniendienst.h"
#include "dienste/Kennungsdienst.h"
#include "dienste/Materialdienst.h"
#include "journal/Journal.h"
#include "support/Bankbau.h"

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

curves::Kennlinie Neue(int anzahl) {
    curves::Kennlinie k;
    k.anzahl = anzahl;
    for (int i = 0; i < anzahl; ++i) {
        k.widerstand[i] = 20.0 + 7.0 * i;
        k.temperatur[i] = -190.0 + 20.0 * i;
    }
    return k;
}

class Journale : public testhilfe::Dienstumgebung {
protected:
    void SetUp() override {
        Dienstumgebung::SetUp();
        ASSERT_TRUE(ordner.isValid());
        Oeffne(testhilfe::Thermometerbank(1, 30).constData());
    }
    void TearDown() override {
        dienste::SetzeJournal(nullptr);
        Dienstumgebung::TearDown();
    }
    QString Pfad() const { return ordner.filePath(QStringLiteral("journal.sqlite")); }
    std::unique_ptr<Journal> Neu(int wartenMs = 0) {
        auto j = std::make_unique<Journal>(
            journal::Umfeld{QStringLiteral("tester"), QStringLiteral("KVXKonfig"),
                            QStringLiteral("1.5.0"), QStringLiteral("COM2")},
            wartenMs);
        j->Ausgefallen = [this](const QString &) { ++ausfaelle; };
        return j;
    }

    QTemporaryDir ordner;
    int ausfaelle = 0;
    dienste::Fortschritt still;
};

TEST_F(Journale, ACurveWriteKeepsEveryPointBeforeWrittenAndHeld) {
    auto j = Neu();
    ASSERT_TRUE(j->Oeffne(Pfad())) << j->Fehler().toStdString();
    j->SetzeGeraet(1, {QStringLiteral("KVX 64 Pt100"), QStringLiteral("0x32510001"), 15});
    dienste::SetzeJournal(j.get());
    const float altR1 = Einzel(1, 22);
    // Point 7's temperature is clipped, point 40 never goes out.
    buslib::Stoerung s;
    s.Adresse = 1;
    s.Befehl = 248;
    s.Teilcode = 256 + 4 * 7 + 18 + 3;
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
    const dienste::Journalposten &geklippt = c.posten[1 + 2 * 6 + 1];
    EXPECT_EQ(geklippt.code, bus::ErgGeaendert);
    EXPECT_EQ(geklippt.gelesen, dienste::Journalwert(Einzel(1, 4 * 7 + 18 + 2)));
    EXPECT_NE(geklippt.gelesen, geklippt.geschrieben);
    const dienste::Journalposten &abgelehnt = c.posten[1 + 2 * 39];
    EXPECT_EQ(abgelehnt.code, -99);
    EXPECT_TRUE(c.posten[1 + 2 * 45].vorher.isEmpty()) << "no point 46 before";
    EXPECT_FALSE(c.posten[1 + 2 * 45].gesendet);
}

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
    ASSERT_GE(bus::Bus().VXOpenCom(2, 4800, 8), 0);
    encoders::Druckkonfiguration k;
    const dienste::Druckdienst druck{Zugang(5)};
    ASSERT_EQ(druck.LiesKonfiguration(k, still).code, 0);
    const int32_t alt = k.KonfigWert[encoders::Messrate];
    k.KonfigWert[encoders::Messrate] = 3;
    EXPECT_TRUE(druck.SchreibeKonfiguration(k, false, {}, still).Erfolg());
    const journal::Eintrag d = j->Eintraege().front();
    EXPECT_EQ(d.posten[encoders::Messrate].vorher, QString::number(alt));
    EXPECT_EQ(d.posten[encoders::Messrate].gelesen, "3");
}

TEST_F(Journale, AProcessKilledMidWriteLeavesAnIncompleteEntry) {
    {
        auto j = Neu();
        ASSERT_TRUE(j->Oeffne(Pfad()));
    }
    const pid_t kind = fork();
    if (kind == 0) {
        // The child begins the entry and dies before it can complete it.
        auto j = Neu();
        if (!j->Oeffne(Pfad())) {
            _exit(3);
        }
        dienste::Journaleintrag e;
        e.art = QStringLiteral("curve");
        e.adresse = 1;
        e.posten.push_back(
            {QStringLiteral("count"), QStringLiteral("30"), QStringLiteral("50"), {}, 0, false});
        j->Beginne(e);
        raise(SIGKILL);
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(kind, &status, 0), kind);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit " << WEXITSTATUS(status);
    auto j = Neu();
    ASSERT_TRUE(j->Oeffne(Pfad()));
    const std::vector<journal::Eintrag> e = j->Eintraege();
    ASSERT_EQ(e.size(), 1u);
    EXPECT_FALSE(e[0].vollstaendig);
    EXPECT_EQ(e[0].posten[0].geschrieben, "50");
}

TEST_F(Journale, WritesGoOnWhenTheJournalCannotBeKept) {
    // A data folder that cannot hold the journal (a file stands in its place).
    QFile weg(ordner.filePath(QStringLiteral("zu")));
    ASSERT_TRUE(weg.open(QIODevice::WriteOnly));
    weg.close();
    auto j = Neu();
    EXPECT_FALSE(j->Oeffne(ordner.filePath(QStringLiteral("zu/journal.sqlite"))));
    dienste::SetzeJournal(j.get());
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
        EXPECT_TRUE(e[0].schnittstelle.isEmpty());
        dienste::SetzeJournal(j.get());
        Kennliniendienst(Zugang(1)).SchreibeKurve(Neue(10), 4711, {}, still);
        EXPECT_EQ(j->Eintraege().front().schnittstelle, "COM2");
    }

    // Garbage where the journal was: kept under a new name, a new one begun.
    QFile kaputt(Pfad());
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
    const char *art;
    std::function<void()> schreibe;
    const char *vorher;
    const char *gelesen;
};

TEST_F(Journale, EveryKindOfWriteIsAnEntryWithItsStateBefore) {
    // The default bench; its thermometer answers at the second line setting.
    Bank();
    bus::ComPort = 2;
    ASSERT_GE(bus::OeffnePort(), 0);
    auto j = Neu();
    ASSERT_TRUE(j->Oeffne(Pfad()));
    dienste::SetzeJournal(j.get());
    dienste::Fortschritt still;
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
    l.kennungen[1] = QByteArray("Halle 7").leftJustified(l.laenge, ' ');
    ids.Schreibe(l.kennungen, l.laenge, 4711, {}, still);
    journal::Eintrag e = j->Eintraege(0, 1).front();
    EXPECT_EQ(e.art, "identifiers");
    EXPECT_EQ(e.posten[1].vorher, "Kuehlhaus 2");
    EXPECT_EQ(e.posten[1].gelesen, "Halle 7");

    const dienste::Feuchtedienst feuchte{Zugang(2)};
    std::vector<dienste::Feuchtekurve> kurven(1);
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
    ASSERT_EQ(e.posten.size(), 6u + 2 * dienste::FeuchtePunkte);
    EXPECT_EQ(e.posten[6].name, "C1 X1");
    EXPECT_EQ(e.posten[6].vorher, QString::number(*k.punkte[0][0] & 0xFFFF));
    EXPECT_EQ(e.posten[6].gelesen, "12");
}

} // namespace

// A calibration report documents one write: its number is kept with that
// entry, in a journal of version 2 migrated on opening, and read back by
// whoever opens the journal next.
TEST_F(Journale, TheReportNumberIsKeptWithTheEntryOfTheWriteItDocuments) {
    {
        QSqlDatabase alt =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("v2"));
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
        EXPECT_EQ(j->LetzterEintrag(1, "curve"), 0) << "the old entry is not of this run";
        dienste::SetzeJournal(j.get());
        ASSERT_TRUE(Kennliniendienst(Zugang(1)).SchreibeKurve(Neue(10), 4711, {}, still).Erfolg());
        id = j->LetzterEintrag(1, "curve");
        ASSERT_EQ(id, j->Eintraege().front().id);
        EXPECT_EQ(j->LetzterEintrag(2, "curve"), 0);
        EXPECT_TRUE(j->SetzeBerichtsnummer(id, "2026-0007"));
        EXPECT_FALSE(j->SetzeBerichtsnummer(id + 100, "2026-0008")) << "no such entry";
        dienste::SetzeJournal(nullptr);
    }
    auto j = Neu();
    ASSERT_TRUE(j->Oeffne(Pfad()));
    EXPECT_EQ(j->Berichtsnummer(id), "2026-0007");
    const std::vector<journal::Eintrag> e = j->Eintraege();
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].berichtsnummer, "2026-0007");
    EXPECT_TRUE(e[1].berichtsnummer.isEmpty());
}
