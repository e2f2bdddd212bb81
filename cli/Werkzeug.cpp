/*
 * Runs the command-line tool: Ausfuehren checks every option and argument, sets the language,
 * installs a bench-file bus or the bus library, opens the port and the write journal, then
 * dispatches one command. Most commands run per address through JedeAdresse; each handler fills a
 * JSON object and returns an exit code that Schlechter folds into the worst. Handlers read members
 * set by Ausfuehren, such as m_datei, m_kurve and m_leise, which Sicherung and Wiederherstellung
 * overwrite for a while to reuse the read and write handlers. Writes follow one order: check the
 * file, identify, check the function is offered, write, read back and compare.
 */
#include "cli/Werkzeug.h"

#include "Version.h"
#include "bus/BibliothekLaden.h"
#include "bus/BusBibliothek.h"
#include "bus/OleDatum.h"
#include "bus/Schnittstelle.h"
#include "bus/StandInBus.h"
#include "bus/Zugriff.h"
#include "bus/Zustand.h"
#include "buslib/PruefstandLaden.h"
#include "cli/Adressliste.h"
#include "curves/Kurvenmathe.h"
#include "curves/Punktgrenzen.h"
#include "dienste/Druckdienst.h"
#include "dienste/Einstellungsdienst.h"
#include "dienste/Feuchtedienst.h"
#include "dienste/Geraetedienst.h"
#include "dienste/Historiendienst.h"
#include "dienste/Kennliniendienst.h"
#include "dienste/Kennungsdienst.h"
#include "dienste/Schreibjournal.h"
#include "encoders/Kalibrierung.h"
#include "files/Historiendatei.h"
#include "files/Kurvendatei.h"
#include "files/Liddatei.h"
#include "instrument/Historienzeilen.h"
#include "instrument/Kanaltexte.h"
#include "instrument/Messaufzeichnung.h"
#include "instrument/Messwertexport.h"
#include "instrument/Tabregeln.h"
#include "journal/Journal.h"
#include "settings/Einstellungen.h"
#include "texts/Laufzeitfehler.h"
#include "texts/Texte.h"
#include "ui/Codepage.h"
#include "ui/Dateien.h"
#include "ui/Edition.h"
#include "ui/Uhr.h"

#include <QCommandLineParser>
#include <QDir>

#include <QJsonDocument>
#include <QLocale>
#include <algorithm>

#include <cmath>

#include <unistd.h>

namespace cli {

// Only read in this file, by Zeilenfortschritt::Abbrechen and by the round and wait loops of
// Werte; being atomic, it may be set from a signal handler or another thread while a command runs.
std::atomic<bool> Werkzeug::Abbruch{false};

namespace {

// A line on the terminal that counts the items of a long sequence; nothing
// when standard error goes to a file or a pipe. Ctrl+C stops the sequence
// where it can stop safely.
class Zeilenfortschritt : public dienste::Fortschritt {
public:
    // Whether standard error is a terminal is decided once here; Schritt writes nothing otherwise.
    explicit Zeilenfortschritt(QTextStream &fehler)
        : m_fehler(fehler), m_terminal(isatty(STDERR_FILENO) != 0) {}
    // Overwrites the last count with 20 spaces and returns the cursor, so later messages start on
    // a clean line; nothing happens when no count was ever printed.
    ~Zeilenfortschritt() override {
        if (m_geschrieben) {
            m_fehler << '\r' << QString(20, QLatin1Char(' ')) << '\r';
            m_fehler.flush();
        }
    }
    // Each step rewrites the same line through the carriage return, e.g. "\r17/64".
    void Schritt(int erledigt, int gesamt) override {
        if (m_terminal) {
            m_fehler << QStringLiteral("\r%1/%2").arg(erledigt).arg(gesamt);
            m_fehler.flush();
            m_geschrieben = true;
        }
    }
    // A service polling this between items sees Ctrl+C through the shared flag.
    bool Abbrechen() override { return Werkzeug::Abbruch; }

private:
    QTextStream &m_fehler;
    bool m_terminal;
    // Set by the first count written; the destructor erases the line only then.
    bool m_geschrieben = false;
};

} // namespace

namespace {

using texts::HoleText;

int Schlechter(int a, int b) {
    // 2 (usage) outranks everything; otherwise the higher code is worse.
    if (a == Bedienfehler || b == Bedienfehler) {
        return Bedienfehler;
    }
    // With the codes of the help text: 1 and 4 give 4, while 3 and 2 give 2 through the check
    // above.
    return std::max(a, b);
}

// Every file this tool reads or writes uses the codepage of texts::SprachBasis, which Ausfuehren
// settles before any command runs.
ui::Codepage Codepage() {
    return ui::CodepageFuer(texts::SprachBasis);
}

// Both no-answer codes count as an unreachable instrument (exit KeineAntwort); every other bus
// error counts as a deviation.
bool Stumm(int16_t code) {
    return code == bus::ErgKeineAntwort || code == bus::ErgKeineAntwort22;
}

// Case-insensitive language codes to the language bases 1000, 2000 and 3000; anything else gives
// 0, which the caller treats as unknown.
int SpracheAus(const QString &kuerzel) {
    const QString k = kuerzel.toUpper();
    if (k == QLatin1String("DE") || k == QLatin1String("DEU")) {
        return 1000;
    }
    if (k == QLatin1String("EN") || k == QLatin1String("ENG")) {
        return 2000;
    }
    if (k == QLatin1String("CZ") || k == QLatin1String("CZH")) {
        return 3000;
    }
    return 0;
}

// Printed verbatim for --help; the option declarations carry empty descriptions, so this text is
// the only help.
const char *Hilfe =
    R"(Usage: kvx [--port N|COMn|NAME | --bench FILE] [--lang DE|EN|CZ] [--json] [--quiet] COMMAND ...

Commands:
  scan                              every instrument on the bus
  info ADDR                         identification, channels, clock, logger, what it offers
  values ADDR [--every S] [--count N] [--csv FILE]
                                    live values, once or as a stream (Ctrl+C ends it)
  clock ADDR [--set]                read the clock, or set it to the computer's time
  curve read ADDR -o FILE.lin       the thermometer user curve into a file
  curve write ADDR FILE.lin [--reset-corrections]
                                    a curve file into the instrument, read back and compared
  pressure read ADDR -o FILE.kdm    the pressure configuration into a file
  pressure write ADDR FILE.kdm      a configuration file into the instrument, read back
  moisture read ADDR --curve N -o FILE.kdm
  moisture write ADDR --curve N FILE.kdm [--reset-corrections]
                                    the points of moisture curve N (1 .. 4)
  ids read ADDR -o FILE.lid         the logger identifiers
  ids write ADDR FILE.lid           identifiers into the logger, read back
  alarm ADDR [--channel N] [--min X] [--max Y] [--delay MIN] [--on|--off]
                                    shows the alarm of a channel; with options, writes it
  history ADDR [-o FILE.txt] [--csv FILE]
                                    the calibration history and interval
  journal [ADDR]                    the journal of writes, newest first
  backup ADDR -o DIR                everything above the instrument offers, in the program's
                                    file formats, and manifest.json naming the instrument
  restore DIR [ADDR] [--force]      writes a backup back (refuses another type unless --force)

ADDR is an address or a list such as 3,5,7-9; each is worked through and reported.

Exit codes: 0 all done and verified; 1 the instrument refused, clipped or did not
read back something; 2 usage, file or bench error; 3 no instrument answered;
4 a write guard refused (logger holds records, corrections present). For an
address list: the worst code.
)";

} // namespace

// Goes to the error stream regardless of --json and --quiet, so failures stay visible while
// standard output carries JSON.
void Werkzeug::Meldung(const QString &text) {
    m_fehler << text << Qt::endl;
}

// Human output only; with --json the same facts go into the result objects instead.
void Werkzeug::Zeile(const QString &text) {
    if (!m_json && !m_leise) {
        m_aus << text << Qt::endl;
    }
}

// Header of written files: program name, long date and short time from the installed clock in the
// current locale, each ended by CR LF.
QString Werkzeug::Kopf() const {
    const QDateTime jetzt = ui::uhr().Jetzt();
    const QString ende = QStringLiteral("\r\n");
    return ui::Exename() + ende + QLocale().toString(jetzt.date(), QLocale::LongFormat) + ende +
           QLocale().toString(jetzt.time(), QLocale::ShortFormat) + ende;
}

// Validates everything it can before touching the bus, so usage errors return Bedienfehler without
// opening a port; once the port is open, every path reaches the close and the journal end below.
int Werkzeug::Ausfuehren(const QStringList &argumente) {
    QCommandLineParser p;
    // A single-dash word such as -bench is read as the long option, not as a bundle of one-letter
    // options.
    p.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption hilfe({QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption version(QStringLiteral("version"), QString());
    const QCommandLineOption port(QStringLiteral("port"), QString(), QStringLiteral("N"));
    const QCommandLineOption bank(QStringLiteral("bench"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption sprache(QStringLiteral("lang"), QString(), QStringLiteral("L"));
    const QCommandLineOption json(QStringLiteral("json"), QString());
    const QCommandLineOption leise(QStringLiteral("quiet"), QString());
    const QCommandLineOption ausgabe({QStringLiteral("o"), QStringLiteral("output")}, QString(),
                                     QStringLiteral("FILE"));
    const QCommandLineOption csv(QStringLiteral("csv"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption alle(QStringLiteral("every"), QString(), QStringLiteral("S"));
    const QCommandLineOption anzahl(QStringLiteral("count"), QString(), QStringLiteral("N"));
    const QCommandLineOption stellen(QStringLiteral("set"), QString());
    const QCommandLineOption korrekturen(QStringLiteral("reset-corrections"), QString());
    const QCommandLineOption kurveOpt(QStringLiteral("curve"), QString(), QStringLiteral("N"));
    const QCommandLineOption kanalOpt(QStringLiteral("channel"), QString(), QStringLiteral("N"));
    const QCommandLineOption minOpt(QStringLiteral("min"), QString(), QStringLiteral("X"));
    const QCommandLineOption maxOpt(QStringLiteral("max"), QString(), QStringLiteral("Y"));
    const QCommandLineOption delayOpt(QStringLiteral("delay"), QString(), QStringLiteral("MIN"));
    const QCommandLineOption erzwingen(QStringLiteral("force"), QString());
    const QCommandLineOption anOpt(QStringLiteral("on"), QString());
    const QCommandLineOption ausOpt(QStringLiteral("off"), QString());
    p.addOptions({hilfe,    version, port,   bank,     sprache, json,        leise,
                  ausgabe,  csv,     alle,   anzahl,   stellen, korrekturen, kurveOpt,
                  kanalOpt, minOpt,  maxOpt, delayOpt, anOpt,   erzwingen,   ausOpt});
    // Unknown options or missing option values end here with the parser's own text.
    if (!p.parse(argumente)) {
        Meldung(p.errorText());
        return Bedienfehler;
    }
    // Help and version answer before the language or the bus is set up.
    if (p.isSet(hilfe)) {
        m_aus << Hilfe;
        return Erledigt;
    }
    if (p.isSet(version)) {
        m_aus << QStringLiteral("kvx %1.%2.%3")
                     .arg(KVX_VERSION_MAJOR)
                     .arg(KVX_VERSION_MINOR)
                     .arg(KVX_VERSION_REVISION)
              << Qt::endl;
        return Erledigt;
    }
    // Copied into members because the handlers read these, not the parser.
    m_json = p.isSet(json);
    m_leise = p.isSet(leise);
    m_korrekturenLoeschen = p.isSet(korrekturen);
    m_stellen = p.isSet(stellen);
    m_erzwingen = p.isSet(erzwingen);
    m_datei = p.value(ausgabe);
    m_csv = p.value(csv);

    // The program's language unless told otherwise; English when none is set.
    int basis =
        p.isSet(sprache) ? SpracheAus(p.value(sprache)) : SpracheAus(settings::LeseSprache());
    // Only an explicit unknown --lang is an error; an unrecognised stored language falls back
    // silently to 2000.
    if (p.isSet(sprache) && basis == 0) {
        Meldung(QStringLiteral("Unknown language '%1': use DE, EN or CZ.").arg(p.value(sprache)));
        return Bedienfehler;
    }
    // Must precede any HoleText or error text, since the prefix built here and every text read
    // SprachBasis and SprachOffset.
    texts::SprachBasis = basis == 0 ? 2000 : basis;
    texts::SprachOffset = texts::SprachOffsetFuer(texts::SprachBasis);
    bus::BaueFehlerpraefix();

    // Positional arguments are consumed front to back: command, read or write, restore folder and
    // address, address list, write file; whatever remains is refused further down.
    QStringList rest = p.positionalArguments();
    if (rest.isEmpty()) {
        Meldung(QStringLiteral("No command given; kvx --help lists them."));
        return Bedienfehler;
    }
    m_befehl = rest.takeFirst();
    QString unter;
    if (m_befehl == QLatin1String("curve") || m_befehl == QLatin1String("pressure") ||
        m_befehl == QLatin1String("moisture") || m_befehl == QLatin1String("ids")) {
        // A missing word gives an empty string, which fails the check like a wrong word.
        unter = rest.isEmpty() ? QString() : rest.takeFirst();
        if (unter != QLatin1String("read") && unter != QLatin1String("write")) {
            Meldung(QStringLiteral("%1 needs read or write.").arg(m_befehl));
            return Bedienfehler;
        }
    }
    QString wiederherstellen;
    std::optional<int16_t> zielAdresse;
    // restore takes the folder and at most one address; a list such as "3,4" is refused, since one
    // backup goes to one instrument.
    if (m_befehl == QLatin1String("restore")) {
        if (rest.isEmpty()) {
            Meldung(QStringLiteral("restore needs the backup folder."));
            return Bedienfehler;
        }
        wiederherstellen = rest.takeFirst();
        if (!rest.isEmpty()) {
            const auto a = LiesAdressliste(rest.takeFirst());
            if (!a || a->size() != 1) {
                Meldung(QStringLiteral("restore takes one address."));
                return Bedienfehler;
            }
            zielAdresse = a->front();
        }
    }
    // backup uses -o as a folder, so it is required before anything else happens.
    if (m_befehl == QLatin1String("backup") && m_datei.isEmpty()) {
        Meldung(QStringLiteral("backup needs -o DIR."));
        return Bedienfehler;
    }
    // scan and restore never take an address list, and journal takes one only when an argument is
    // left: "journal" lists everything, "journal 5" only address 5.
    const bool mitAdresse = m_befehl != QLatin1String("scan") &&
                            m_befehl != QLatin1String("restore") &&
                            !(m_befehl == QLatin1String("journal") && rest.isEmpty());
    std::vector<int16_t> adressen;
    if (mitAdresse) {
        const std::optional<std::vector<int16_t>> liste =
            rest.isEmpty() ? std::nullopt : LiesAdressliste(rest.takeFirst());
        if (!liste) {
            Meldung(QStringLiteral("%1 needs an address or a list such as 3,5,7-9 (1 .. 254).")
                        .arg(m_befehl));
            return Bedienfehler;
        }
        adressen = *liste;
    }
    // For write the file is positional and replaces any -o; read needs -o because it has nowhere
    // else to put its file.
    if (unter == QLatin1String("write")) {
        if (rest.isEmpty()) {
            Meldung(QStringLiteral("%1 write needs the file to write.").arg(m_befehl));
            return Bedienfehler;
        }
        m_datei = rest.takeFirst();
    } else if (unter == QLatin1String("read") && m_datei.isEmpty()) {
        Meldung(QStringLiteral("%1 read needs -o FILE.").arg(m_befehl));
        return Bedienfehler;
    }
    if (!rest.isEmpty()) {
        Meldung(QStringLiteral("Unexpected argument '%1'.").arg(rest.first()));
        return Bedienfehler;
    }
    bool ok = true;
    // --every alone streams without end (m_anzahl 0), and --count still caps the rounds: "--every
    // 2 --count 3" takes three readings.
    if (p.isSet(alle)) {
        m_abstand = p.value(alle).toDouble(&ok);
        if (!ok || !(m_abstand > 0)) {
            Meldung(QStringLiteral("--every needs a number of seconds above 0."));
            return Bedienfehler;
        }
        m_anzahl = 0;
    }
    if (p.isSet(anzahl)) {
        m_anzahl = p.value(anzahl).toInt(&ok);
        if (!ok || m_anzahl < 1) {
            Meldung(QStringLiteral("--count needs a whole number of 1 or more."));
            return Bedienfehler;
        }
    }
    // Parsed in the C locale, so "1.5" is read the same under any system locale; the lambda prints
    // its own message and shares ok with the checks above.
    auto zahl = [&](const QCommandLineOption &o, double &x) {
        x = QLocale::c().toDouble(p.value(o), &ok);
        if (!ok || !std::isfinite(x)) {
            Meldung(QStringLiteral("--%1 needs a number.").arg(o.names().first()));
        }
        return ok && std::isfinite(x);
    };
    double x = 0;
    if (p.isSet(kurveOpt)) {
        // Whole numbers only: 2.5 fails the floor comparison.
        if (!zahl(kurveOpt, x) || x < 1 || x > 4 || x != std::floor(x)) {
            Meldung(QStringLiteral("--curve needs 1 .. 4."));
            return Bedienfehler;
        }
        m_kurve = static_cast<int>(x);
    }
    if (p.isSet(kanalOpt)) {
        if (!zahl(kanalOpt, x) || x < 1 || x > 64 || x != std::floor(x)) {
            Meldung(QStringLiteral("--channel needs a channel number."));
            return Bedienfehler;
        }
        m_kanal = static_cast<int>(x);
    }
    if (p.isSet(minOpt)) {
        if (!zahl(minOpt, x)) {
            return Bedienfehler;
        }
        m_min = x;
    }
    if (p.isSet(maxOpt)) {
        if (!zahl(maxOpt, x)) {
            return Bedienfehler;
        }
        m_max = x;
    }
    // Compared only when both are given; a single limit is not checked against anything here.
    if (m_min && m_max && *m_min > *m_max) {
        Meldung(QStringLiteral("--min must not lie above --max."));
        return Bedienfehler;
    }
    if (p.isSet(delayOpt)) {
        if (!zahl(delayOpt, x) || x < 0 || x > dienste::MaxMinuten || x != std::floor(x)) {
            Meldung(QStringLiteral("--delay needs whole minutes 0 .. 65535."));
            return Bedienfehler;
        }
        m_verzoegerung = static_cast<int32_t>(x);
    }
    if (p.isSet(anOpt) && p.isSet(ausOpt)) {
        Meldung(QStringLiteral("--on and --off exclude each other."));
        return Bedienfehler;
    }
    // Stays empty when neither option is given, so the alarm command then does not switch the
    // alarm.
    if (p.isSet(anOpt) || p.isSet(ausOpt)) {
        m_alarmAn = p.isSet(anOpt);
    }
    // Only these names reach the bus; the last branch of the dispatch below relies on it and
    // treats whatever is left as pressure.
    static const QStringList befehle = {
        QStringLiteral("scan"),     QStringLiteral("info"),    QStringLiteral("values"),
        QStringLiteral("clock"),    QStringLiteral("curve"),   QStringLiteral("pressure"),
        QStringLiteral("moisture"), QStringLiteral("ids"),     QStringLiteral("alarm"),
        QStringLiteral("backup"),   QStringLiteral("restore"), QStringLiteral("history"),
        QStringLiteral("journal")};
    if (!befehle.contains(m_befehl)) {
        Meldung(QStringLiteral("Unknown command '%1'; kvx --help lists them.").arg(m_befehl));
        return Bedienfehler;
    }

    // The bench or the library, then the port: a bad bench never opens one.
    if (p.isSet(bank)) {
        // A bench file is loaded and installed as the bus in place of the library; a load error
        // returns before any port is opened.
        const buslib::Ladeergebnis e = buslib::PruefstandAusBenutzerdatei(p.value(bank));
        if (!e.Stand) {
            Meldung(QStringLiteral("Bench file %1").arg(e.Fehler));
            return Bedienfehler;
        }
        bus::SetzeBus(std::make_unique<bus::StandInBus>(
            e.Stand, QStringLiteral("the bench file %1").arg(p.value(bank))));
    } else {
        bus::SetzeBus(bus::LadeBibliothek());
    }
    // The stored port is the default; --port overrides it with a number, "COMn" in any case, or a
    // stored interface name.
    int schnittstelle = settings::LesePort();
    if (p.isSet(port)) {
        // A number, "COM2", or the name the program's interface dialog gave it.
        QString name = p.value(port).trimmed();
        if (name.startsWith(QLatin1String("COM"), Qt::CaseInsensitive)) {
            name = name.mid(3);
        }
        schnittstelle = name.toInt(&ok);
        // The name search runs only when the value is no number and compares against the stored
        // names of ports 1 .. 256: "--port Lab" picks the first port whose stored name is "Lab".
        for (int i = 1; !ok && i <= 256; ++i) {
            if (!p.value(port).trimmed().isEmpty() &&
                settings::LesePortName(i, QString()) == p.value(port).trimmed()) {
                schnittstelle = i;
                ok = true;
            }
        }
        if (!ok || schnittstelle < 1 || schnittstelle > 256) {
            Meldung(QStringLiteral("--port needs the interface: its number, COMn or its name."));
            return Bedienfehler;
        }
    }
    // A stored port of 0 or less falls back to port 2.
    bus::ComPort = static_cast<int16_t>(schnittstelle > 0 ? schnittstelle : 2);
    const int16_t offen = bus::OeffnePort();
    if (offen < 0) {
        // A port that does not open ends the run as no answer, since nothing on the bus could be
        // reached.
        Meldung(HoleText(718) + QStringLiteral(": ") + bus::HoleFehlertext(offen));
        return KeineAntwort;
    }

    // The program's journal: every write of this run is kept there too.
    const QString benutzer = qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME"));
    // Every write of this run is journalled under user, program, version and interface; problems
    // of the journal itself reach the error stream through the callback.
    journal::Einrichten(
        {benutzer, QStringLiteral("kvx"),
         QStringLiteral("%1.%2.%3")
             .arg(KVX_VERSION_MAJOR)
             .arg(KVX_VERSION_MINOR)
             .arg(KVX_VERSION_REVISION),
         QStringLiteral("COM%1").arg(bus::ComPort)},
        [this](const QString &grund) { Meldung(HoleText(821) + QLatin1Char(' ') + grund); });
    dienste::SetzeJournalPflicht(settings::LeseJournalPflicht());
    int ausgang = Erledigt;
    if (m_befehl == QLatin1String("journal")) {
        ausgang = Journalliste(adressen);
    } else if (m_befehl == QLatin1String("scan")) {
        ausgang = Scan();
    } else if (m_befehl == QLatin1String("values")) {
        ausgang = Werte(adressen);
    } else if (m_befehl == QLatin1String("info")) {
        ausgang = JedeAdresse(adressen, &Werkzeug::Info);
    } else if (m_befehl == QLatin1String("clock")) {
        ausgang = JedeAdresse(adressen, &Werkzeug::Uhr);
    } else if (m_befehl == QLatin1String("curve")) {
        ausgang = JedeAdresse(adressen, unter == QLatin1String("read") ? &Werkzeug::KurveLesen
                                                                       : &Werkzeug::KurveSchreiben);
    } else if (m_befehl == QLatin1String("moisture")) {
        ausgang =
            JedeAdresse(adressen, unter == QLatin1String("read") ? &Werkzeug::FeuchteLesen
                                                                 : &Werkzeug::FeuchteSchreiben);
    } else if (m_befehl == QLatin1String("ids")) {
        ausgang =
            JedeAdresse(adressen, unter == QLatin1String("read") ? &Werkzeug::KennungenLesen
                                                                 : &Werkzeug::KennungenSchreiben);
    } else if (m_befehl == QLatin1String("alarm")) {
        ausgang = JedeAdresse(adressen, &Werkzeug::Alarm);
    } else if (m_befehl == QLatin1String("history")) {
        ausgang = JedeAdresse(adressen, &Werkzeug::Historie);
    } else if (m_befehl == QLatin1String("backup")) {
        ausgang = JedeAdresse(adressen, &Werkzeug::Sicherung);
    } else if (m_befehl == QLatin1String("restore")) {
        ausgang = Wiederherstellung(wiederherstellen, zielAdresse);
    } else {
        // Only pressure can be left here: unknown commands were refused above and the other
        // read/write commands matched earlier.
        ausgang = JedeAdresse(adressen, unter == QLatin1String("read") ? &Werkzeug::DruckLesen
                                                                       : &Werkzeug::DruckSchreiben);
    }
    // Port and journal are closed for every command, including journal and restore, before any
    // JSON is printed.
    bus::Bus().VXCloseCom();
    journal::Beenden();
    // One document for the whole run: the command with its read/write word, the overall exit code,
    // and one object per instrument in the order handled.
    if (m_json) {
        QJsonObject doc;
        doc[QStringLiteral("command")] = m_befehl + (unter.isEmpty() ? QString() : ' ' + unter);
        doc[QStringLiteral("exit")] = ausgang;
        doc[QStringLiteral("instruments")] = m_ergebnisse;
        m_aus << QJsonDocument(doc).toJson(QJsonDocument::Indented);
        m_aus.flush();
    }
    return ausgang;
}

// Each address is handled even after an earlier one failed; its object gets the address and the
// exit, and the run's exit is the worst, e.g. Erledigt and KeineAntwort give KeineAntwort.
int Werkzeug::JedeAdresse(const std::vector<int16_t> &adressen,
                          int (Werkzeug::*tun)(int16_t, QJsonObject &)) {
    int schlimmstes = Erledigt;
    for (int16_t a : adressen) {
        QJsonObject j;
        j[QStringLiteral("address")] = a;
        const int e = (this->*tun)(a, j);
        j[QStringLiteral("exit")] = e;
        m_ergebnisse.append(j);
        schlimmstes = Schlechter(schlimmstes, e);
    }
    return schlimmstes;
}

// Puts the code and its text into the address's object; no answer counts as unreachable, any other
// code as a deviation.
int Werkzeug::Busfehler(int16_t code, QJsonObject &j) {
    j[QStringLiteral("code")] = code;
    j[QStringLiteral("error")] = bus::HoleFehlertext(code);
    return Stumm(code) ? KeineAntwort : Abweichung;
}

// Probes the address with a channel-count read; on failure it fills the object, prints and sets
// ausgang, and returns false.
bool Werkzeug::Erreichbar(int16_t adresse, QJsonObject &j, int &ausgang) {
    int32_t n = 0;
    const int16_t r = dienste::Geraetedienst(dienste::Zugang(adresse)).LiesKanalanzahl(n);
    if (r != 0) {
        ausgang = Busfehler(r, j);
        Meldung(HoleText(2) + QStringLiteral(" %1: ").arg(adresse) + bus::HoleFehlertext(r));
        return false;
    }
    return true;
}

namespace {

// What the program shows of an instrument, as plain JSON.
struct Kennbild {
    // 0 when both the channel count and the identification were read; otherwise the code of the
    // step that failed.
    int16_t code = 0;
    int32_t kanalanzahl = 0;
    dienste::Kennung kennung;
};

// Identification takes two reads; an identified instrument is also registered in the journal, so
// later writes there carry its type, id and firmware.
Kennbild Identifiziere(int16_t adresse) {
    Kennbild k;
    const dienste::Geraetedienst dienst{dienste::Zugang(adresse)};
    k.code = dienst.LiesKanalanzahl(k.kanalanzahl);
    if (k.code != 0) {
        return k;
    }
    // An instrument reporting no channel has one.
    k.kanalanzahl = std::clamp<int32_t>(k.kanalanzahl, 1, 64);
    k.code = dienst.Identifiziere(k.kanalanzahl, k.kennung);
    if (k.code == 0) {
        if (journal::Journal *j = journal::Aktuell()) {
            // Firmware is held in tenths: 23 is journalled and shown as 2.3.
            j->SetzeGeraet(adresse,
                           {bus::HoleTypbezeichnung(k.kennung.typkennung),
                            dienste::Typkennungstext(k.kennung.typkennung),
                            k.kennung.firmware / 10.0},
                           static_cast<int>(k.kennung.kanaele.size()));
        }
    }
    return k;
}

// The same fields feed scan, info and the backup manifest, and restore compares this object's
// type_id with the manifest's, so a change of format here changes which backups restore accepts.
QJsonObject KennungJson(const Kennbild &k) {
    QJsonObject j;
    j[QStringLiteral("type")] = bus::HoleTypbezeichnung(k.kennung.typkennung);
    j[QStringLiteral("type_id")] = dienste::Typkennungstext(k.kennung.typkennung);
    j[QStringLiteral("firmware")] = k.kennung.firmware / 10.0;
    j[QStringLiteral("channels")] = k.kanalanzahl;
    return j;
}

} // namespace

// The search reports found addresses; a negative search code or no find at all gives KeineAntwort.
// Each find is then identified, and a failed identification marks only its own entry.
int Werkzeug::Scan() {
    int16_t code = 0;
    const std::vector<dienste::Fund> funde = dienste::Suche(code);
    if (code < 0) {
        Meldung(bus::HoleFehlertext(code));
        return KeineAntwort;
    }
    if (funde.empty()) {
        Meldung(HoleText(710));
        return KeineAntwort;
    }
    int schlimmstes = Erledigt;
    for (const dienste::Fund &f : funde) {
        const Kennbild k = Identifiziere(f.adresse);
        QJsonObject j = KennungJson(k);
        j[QStringLiteral("address")] = f.adresse;
        int e = Erledigt;
        if (k.code != 0) {
            e = Busfehler(k.code, j);
        }
        j[QStringLiteral("exit")] = e;
        schlimmstes = Schlechter(schlimmstes, e);
        m_ergebnisse.append(j);
        // Address right-aligned in 3 columns, type left-aligned in 24 by the negative width; the
        // last column is the channel count or the identification error.
        Zeile(QStringLiteral("%1  %2  %3 V%4  %5")
                  .arg(f.adresse, 3)
                  .arg(j[QStringLiteral("type")].toString(), -24)
                  .arg(j[QStringLiteral("type_id")].toString())
                  .arg(k.kennung.firmware / 10.0, 0, 'f', 1)
                  .arg(k.code == 0
                           ? QString::number(k.kanalanzahl) + QLatin1Char(' ') + HoleText(915)
                           : bus::HoleFehlertext(k.code)));
    }
    return schlimmstes;
}

// Shows identification, channels, clock, logger state and offered functions; a clock or logger
// that cannot be read only leaves its part out and does not change the exit code.
int Werkzeug::Info(int16_t adresse, QJsonObject &j) {
    const Kennbild k = Identifiziere(adresse);
    if (k.code != 0) {
        Meldung(HoleText(2) + QStringLiteral(" %1: ").arg(adresse) + bus::HoleFehlertext(k.code));
        return Busfehler(k.code, j);
    }
    const QJsonObject kopf = KennungJson(k);
    // Copies the header fields into the address's object, which already holds the address.
    for (auto it = kopf.begin(); it != kopf.end(); ++it) {
        j[it.key()] = it.value();
    }
    Zeile(HoleText(2) + QStringLiteral(" %1: %2 (%3), V%4")
                            .arg(adresse)
                            .arg(kopf[QStringLiteral("type")].toString())
                            .arg(kopf[QStringLiteral("type_id")].toString())
                            .arg(k.kennung.firmware / 10.0, 0, 'f', 1));
    QJsonArray kanaele;
    // Channels are numbered from 1 in text and JSON; the list index is c - 1.
    for (int c = 1; c <= static_cast<int>(k.kennung.kanaele.size()); ++c) {
        const dienste::Kanalkennung &kk = k.kennung.kanaele[static_cast<size_t>(c - 1)];
        QJsonObject kj;
        kj[QStringLiteral("channel")] = c;
        kj[QStringLiteral("measurand")] = bus::HoleMessart(kk.messartcode);
        kj[QStringLiteral("unit")] = bus::HoleEinheit(kk.einheitcode);
        kj[QStringLiteral("decimals")] = kk.dezimalstellen;
        kj[QStringLiteral("min")] = kk.min;
        kj[QStringLiteral("max")] = kk.max;
        kanaele.append(kj);
        Zeile(QStringLiteral("  %1 %2: %3 [%4]  %5 .. %6")
                  .arg(HoleText(915))
                  .arg(c)
                  .arg(bus::HoleMessart(kk.messartcode))
                  .arg(bus::HoleEinheit(kk.einheitcode))
                  .arg(bus::FormatDezimal(kk.min, kk.dezimalstellen))
                  .arg(bus::FormatDezimal(kk.max, kk.dezimalstellen)));
    }
    j[QStringLiteral("channel_list")] = kanaele;
    const dienste::Geraetedienst dienst{dienste::Zugang(adresse)};
    double uhr = 0;
    // The clock appears only when read without error and finite.
    if (dienst.LiesUhr(uhr) == 0 && std::isfinite(uhr)) {
        const QDateTime zeit = bus::OleDatumZuZeit(uhr);
        j[QStringLiteral("clock")] = zeit.toString(Qt::ISODate);
        Zeile(QStringLiteral("  %1").arg(QLocale().toString(zeit, QLocale::ShortFormat)));
    }
    // records appears only when a logger is present and its record count was read.
    const dienste::Loggerstand s = dienst.LiesLoggerstand();
    QJsonObject logger;
    logger[QStringLiteral("present")] = s.logger;
    if (s.logger) {
        logger[QStringLiteral("on")] = s.aktiviert;
        if (s.datensaetze) {
            logger[QStringLiteral("records")] = *s.datensaetze;
        }
    }
    j[QStringLiteral("logger")] = logger;
    QJsonArray bietet;
    // Maps function tabs to the names that JSON and the offers line use; ids is no tab and comes
    // from the identification instead.
    const std::pair<instrument::Tab, const char *> angebote[] = {
        {instrument::TabAnwenderkennlinie, "curve"},
        {instrument::TabFeuchtekennlinien, "moisture"},
        {instrument::TabMaterialwahl, "materials"},
        {instrument::TabKalibrierhistorie, "history"},
        {instrument::TabDruck, "pressure"}};
    for (const auto &[tab, name] : angebote) {
        if (instrument::TabAngeboten(k.kennung.typkennung, k.kennung.firmware, tab)) {
            bietet.append(QString::fromLatin1(name));
        }
    }
    if (k.kennung.loggerIds) {
        bietet.append(QStringLiteral("ids"));
    }
    j[QStringLiteral("offers")] = bietet;
    QStringList liste;
    for (const auto &b : bietet) {
        liste << b.toString();
    }
    Zeile(QStringLiteral("  offers: %1").arg(liste.join(QStringLiteral(", "))));
    return Erledigt;
}

// Identifies every address once; those that fail are reported, recorded once and left out of the
// rounds, and the rest are read channel by channel each round.
int Werkzeug::Werte(const std::vector<int16_t> &adressen) {
    struct Geraet {
        int16_t adresse;
        Kennbild kennung;
    };
    std::vector<Geraet> geraete;
    int schlimmstes = Erledigt;
    for (int16_t a : adressen) {
        Geraet g{a, Identifiziere(a)};
        if (g.kennung.code != 0) {
            QJsonObject j;
            j[QStringLiteral("address")] = a;
            const int e = Busfehler(g.kennung.code, j);
            j[QStringLiteral("exit")] = e;
            m_ergebnisse.append(j);
            Meldung(HoleText(2) + QStringLiteral(" %1: ").arg(a) +
                    bus::HoleFehlertext(g.kennung.code));
            schlimmstes = Schlechter(schlimmstes, e);
            continue;
        }
        geraete.push_back(g);
    }
    instrument::Messaufzeichnung aufzeichnung;
    const int runden = m_anzahl;
    // m_anzahl 0 means no limit, so such a stream ends only with Ctrl+C or when no address was
    // identified.
    for (int runde = 0; (runden == 0 || runde < runden) && !Abbruch && !geraete.empty(); ++runde) {
        if (runde > 0) {
            // Waits in short steps so that Ctrl+C ends the stream at once.
            const qint64 ziel = ui::uhr().TickMs() + static_cast<qint64>(m_abstand * 1000);
            while (!Abbruch && ui::uhr().TickMs() < ziel) {
                // Waits at most 0.1 s at a time, and never past the target.
                ui::uhr().Warte(std::min(0.1, (ziel - ui::uhr().TickMs()) / 1000.0));
            }
            if (Abbruch) {
                break;
            }
        }
        // Collected across all instruments of the round, so each round becomes one row of the
        // recording.
        QVector<instrument::Kanalangabe> kanaele;
        QVector<double> werte;
        for (const Geraet &g : geraete) {
            const dienste::Geraetedienst dienst{dienste::Zugang(g.adresse)};
            QJsonObject j;
            j[QStringLiteral("address")] = g.adresse;
            j[QStringLiteral("time")] = ui::uhr().Jetzt().toString(Qt::ISODateWithMs);
            QJsonArray liste;
            QStringList text;
            for (int c = 1; c <= static_cast<int>(g.kennung.kennung.kanaele.size()); ++c) {
                const dienste::Kanalkennung &kk =
                    g.kennung.kennung.kanaele[static_cast<size_t>(c - 1)];
                const dienste::Messwert m = dienst.LiesMesswert(c);
                const QString einheit = bus::HoleEinheit(kk.einheitcode);
                // Negative codes count as valid only when tolerated; a valid but non-finite value
                // still gets its code in JSON and worsens the exit.
                const bool gueltig = m.code >= 0 || m.code == bus::ErgToleriert;
                QJsonObject w;
                w[QStringLiteral("channel")] = c;
                w[QStringLiteral("unit")] = einheit;
                if (gueltig && std::isfinite(m.wert)) {
                    w[QStringLiteral("value")] = m.wert;
                } else {
                    w[QStringLiteral("code")] = m.code;
                    w[QStringLiteral("error")] = bus::HoleFehlertext(m.code);
                    schlimmstes =
                        Schlechter(schlimmstes, Stumm(m.code) ? KeineAntwort : Abweichung);
                }
                liste.append(w);
                text << (gueltig ? bus::Messwerttext(m.wert, m.stellen, einheit)
                                 : bus::HoleFehlertext(m.code));
                kanaele.append(
                    {QStringLiteral("%1 %2").arg(g.adresse).arg(bus::HoleMessart(kk.messartcode)),
                     einheit, gueltig ? m.stellen : kk.dezimalstellen});
                // NaN keeps the column of a failed reading in place in the recording.
                werte.append(gueltig ? m.wert : std::nan(""));
            }
            j[QStringLiteral("values")] = liste;
            m_ergebnisse.append(j);
            Zeile(QStringLiteral("%1  %2").arg(g.adresse, 3).arg(text.join(QStringLiteral("  "))));
        }
        aufzeichnung.Anfuegen(ui::uhr().Jetzt(), kanaele, werte);
    }
    // The CSV is written once after the last round, also after Ctrl+C; a write error returns
    // Bedienfehler over any other result.
    if (!m_csv.isEmpty()) {
        const int fehler = ui::SchreibeDatei(m_csv, instrument::AufzeichnungAlsCsv(aufzeichnung));
        if (fehler != 0) {
            Meldung(m_csv + QStringLiteral(": ") + texts::Laufzeitmeldung(fehler));
            return Bedienfehler;
        }
    }
    return schlimmstes;
}

// With --set the computer's time is written first; negative results fail, positive ones are
// accepted, and the clock is read back either way.
int Werkzeug::Uhr(int16_t adresse, QJsonObject &j) {
    const dienste::Geraetedienst dienst{dienste::Zugang(adresse)};
    if (m_stellen) {
        const int16_t r = dienst.StelleUhr(bus::ZeitZuOleDatum(ui::uhr().Jetzt()));
        if (r < 0) {
            Meldung(HoleText(2) + QStringLiteral(" %1: ").arg(adresse) + bus::HoleFehlertext(r));
            return Busfehler(r, j);
        }
    }
    double uhr = 0;
    const int16_t r = dienst.LiesUhr(uhr);
    if (r != 0 || !std::isfinite(uhr)) {
        Meldung(HoleText(2) + QStringLiteral(" %1: ").arg(adresse) + bus::HoleFehlertext(r));
        // A read that succeeds with a non-finite value is reported with the invalid-value code.
        return Busfehler(r != 0 ? r : static_cast<int16_t>(bus::ErgUngueltig), j);
    }
    const QDateTime zeit = bus::OleDatumZuZeit(uhr);
    j[QStringLiteral("clock")] = zeit.toString(Qt::ISODate);
    Zeile(QStringLiteral("%1  %2")
              .arg(adresse, 3)
              .arg(QLocale().toString(zeit, QLocale::LongFormat)));
    // A set clock reads back within two seconds of the computer's.
    if (m_stellen && std::abs(zeit.secsTo(ui::uhr().Jetzt())) > 2) {
        Meldung(HoleText(2) + QStringLiteral(" %1: ").arg(adresse) +
                bus::HoleFehlertext(bus::ErgGeaendert));
        // Example: the instrument shows 12:00:05 while the computer shows 12:00:02; three seconds
        // apart gives Abweichung.
        return Abweichung;
    }
    return Erledigt;
}

// Identifies first and refuses with Bedienfehler when the type does not offer the user curve,
// before any curve is read.
int Werkzeug::KurveLesen(int16_t adresse, QJsonObject &j) {
    const Kennbild k = Identifiziere(adresse);
    if (k.code != 0) {
        Meldung(HoleText(2) + QStringLiteral(" %1: ").arg(adresse) + bus::HoleFehlertext(k.code));
        return Busfehler(k.code, j);
    }
    if (!instrument::TabAngeboten(k.kennung.typkennung, k.kennung.firmware,
                                  instrument::TabAnwenderkennlinie)) {
        Meldung(HoleText(2) + QStringLiteral(" %1: ").arg(adresse) + HoleText(747));
        return Bedienfehler;
    }
    Zeilenfortschritt still(m_fehler);
    // Progress goes to the terminal line; Ctrl+C can end the read early, which shows as fewer
    // points than anzahl.
    const dienste::Kurvenlesen l =
        dienste::Kennliniendienst(dienste::Zugang(adresse)).LiesKurve(still);
    if (l.code != 0) {
        Meldung(bus::HoleFehlertext(l.code));
        return Busfehler(l.code, j);
    }
    if (static_cast<int>(l.punkte.size()) < l.anzahl) {
        // Interrupted: no file of part of a curve.
        return Abweichung;
    }
    files::Temperaturkurve kurve;
    for (int i = 0; i < l.anzahl; ++i) {
        const dienste::Kurvenpunkt &p = l.punkte[static_cast<size_t>(i)];
        // A file holds numbers only: a point that did not come is no curve.
        if (!p.widerstand || !p.temperatur) {
            // A missing point names the temperature's code if one came, otherwise the no-answer
            // code, and records its 1-based number.
            Meldung(HoleText(2) + QStringLiteral(" %1: ").arg(adresse) +
                    bus::HoleFehlertext(p.temperaturCode
                                            ? p.temperaturCode
                                            : static_cast<int16_t>(bus::ErgKeineAntwort)));
            j[QStringLiteral("missing_point")] = i + 1;
            return Abweichung;
        }
        // Points are named by their 1-based position.
        kurve.punkte.push_back({QString::number(i + 1), *p.widerstand, *p.temperatur});
    }
    // Several addresses to one name: each file is named after its address.
    const QString datei = Datei(adresse);
    // Written in the language's codepage under the Kopf header.
    const int fehler = ui::SchreibeDatei(
        datei, ui::InCodepage(files::TemperaturkurveText(Kopf(), kurve), Codepage()));
    if (fehler != 0) {
        Meldung(datei + QStringLiteral(": ") + texts::Laufzeitmeldung(fehler));
        return Bedienfehler;
    }
    j[QStringLiteral("points")] = l.anzahl;
    j[QStringLiteral("file")] = datei;
    Zeile(QStringLiteral("%1  %2 -> %3").arg(adresse, 3).arg(l.anzahl).arg(datei));
    return Erledigt;
}

// Ends with a full read-back compared value by value; items the instrument clipped or refused also
// make the result Abweichung.
int Werkzeug::KurveSchreiben(int16_t adresse, QJsonObject &j) {
    // The file first: a bad file never sends anything.
    QByteArray inhalt;
    int fehler = ui::LiesDatei(m_datei, inhalt);
    if (fehler != 0) {
        Meldung(m_datei + QStringLiteral(": ") + texts::Laufzeitmeldung(fehler));
        return Bedienfehler;
    }
    const files::Gelesen g = files::LiesTemperaturkurve(ui::AusCodepage(inhalt, Codepage()));
    if (g.Fehlerhaft()) {
        Meldung(m_datei + QStringLiteral(": ") +
                (g.laufzeitfehler != 0 ? texts::Laufzeitmeldung(g.laufzeitfehler) : HoleText(724)));
        return Bedienfehler;
    }
    curves::Kennlinie kurve;
    kurve.anzahl = static_cast<int>(g.punkte.size());
    // An empty file, or one with more than curves::MaxPunkte points, gives text 724.
    if (kurve.anzahl < 1 || kurve.anzahl > curves::MaxPunkte) {
        Meldung(m_datei + QStringLiteral(": ") + HoleText(724));
        return Bedienfehler;
    }
    for (int i = 0; i < kurve.anzahl; ++i) {
        const files::Kurvenpunkt &p = g.punkte[static_cast<size_t>(i)];
        // The first failing check picks the message: resistance limits (740, 741), then
        // temperature limits (745, 746), then ascending resistance (738). Resistances are compared
        // after rounding to single precision, so a decrease that rounds away passes.
        const int grenze =
            curves::PruefeWiderstand(p.x) == curves::Punktgrenze::WiderstandAb400  ? 740
            : curves::PruefeWiderstand(p.x) != curves::Punktgrenze::Innen          ? 741
            : curves::PruefeTemperatur(p.y) == curves::Punktgrenze::TemperaturOben ? 745
            : curves::PruefeTemperatur(p.y) != curves::Punktgrenze::Innen          ? 746
            : i > 0 && curves::AlsEinzel(p.x) <
                           curves::AlsEinzel(g.punkte[static_cast<size_t>(i - 1)].x)
                ? 738
                : 0;
        if (grenze != 0) {
            Meldung(m_datei + QStringLiteral(", %1 %2: ").arg(HoleText(819)).arg(i + 1) +
                    HoleText(grenze));
            return Bedienfehler;
        }
        kurve.widerstand[static_cast<size_t>(i)] = p.x;
        kurve.temperatur[static_cast<size_t>(i)] = p.y;
    }
    const Kennbild k = Identifiziere(adresse);
    if (k.code != 0) {
        Meldung(HoleText(2) + QStringLiteral(" %1: ").arg(adresse) + bus::HoleFehlertext(k.code));
        return Busfehler(k.code, j);
    }
    if (!instrument::TabAngeboten(k.kennung.typkennung, k.kennung.firmware,
                                  instrument::TabAnwenderkennlinie)) {
        Meldung(HoleText(2) + QStringLiteral(" %1: ").arg(adresse) + HoleText(747));
        return Bedienfehler;
    }
    const dienste::Kennliniendienst dienst{dienste::Zugang(adresse)};
    // Only the corrections guard can be released, and only with --reset-corrections.
    dienste::Schutzfreigabe freigabe;
    freigabe.korrekturenLoeschen = m_korrekturenLoeschen;
    Zeilenfortschritt still(m_fehler);
    const dienste::Kurvenschreiben e =
        dienst.SchreibeKurve(kurve, settings::LeseFreigabecode(), freigabe, still);
    const QString wer = HoleText(2) + QStringLiteral(" %1: ").arg(adresse);
    // Guard outcomes give exit Gesperrt and a guard name in JSON; the logger guard is checked
    // first.
    if (e.sperre == dienste::Sperre::LoggerDaten) {
        Meldung(wer + HoleText(772));
        j[QStringLiteral("guard")] = QStringLiteral("logger");
        return Gesperrt;
    }
    if (e.frage == dienste::Frage::KorrekturenLoeschen) {
        Meldung(wer + HoleText(816));
        j[QStringLiteral("guard")] = QStringLiteral("corrections");
        return Gesperrt;
    }
    if (e.sperre != dienste::Sperre::Keine) {
        Meldung(wer + bus::HoleFehlertext(e.code));
        return Busfehler(e.code, j);
    }
    // Item by item what the instrument took, clipped or refused.
    QJsonArray posten;
    int abweichend = 0;
    // Only items not taken as sent are listed. An even index is the resistance, an odd one the
    // temperature of point index/2 + 1: index 5 is the temperature of point 3.
    for (const dienste::Posten &p : e.posten) {
        if (p.ausgang == dienste::Ausgang::Genommen) {
            continue;
        }
        QJsonObject pj;
        pj[QStringLiteral("point")] = p.index / 2 + 1;
        pj[QStringLiteral("field")] =
            p.index % 2 == 0 ? QStringLiteral("resistance") : QStringLiteral("temperature");
        pj[QStringLiteral("written")] = p.geschrieben;
        pj[QStringLiteral("code")] = p.code;
        pj[QStringLiteral("result")] =
            p.ausgang == dienste::Ausgang::Geklippt    ? QStringLiteral("clipped")
            : p.ausgang == dienste::Ausgang::Abgelehnt ? QStringLiteral("refused")
                                                       : QStringLiteral("not sent");
        if (p.gehalten) {
            pj[QStringLiteral("held")] = *p.gehalten;
        }
        posten.append(pj);
        ++abweichend;
    }
    j[QStringLiteral("items")] = posten;
    j[QStringLiteral("points_written")] = e.geschrieben;
    // A write that stopped part-way reports how many points went in and returns without a
    // read-back; text 806 is added when the point count was sent but not corrected.
    if (e.abbruch != 0) {
        QString text = wer + bus::HoleFehlertext(e.abbruch);
        if (e.anzahlGesendet && e.geschrieben < kurve.anzahl) {
            text += QLatin1Char('\n') +
                    HoleText(805).arg(e.geschrieben + 1).arg(kurve.anzahl).arg(e.geschrieben);
            if (!e.anzahlKorrigiert) {
                text += QLatin1Char('\n') + HoleText(806).arg(kurve.anzahl);
            }
        }
        Meldung(text);
        return Stumm(e.abbruch) ? KeineAntwort : Abweichung;
    }
    // Read back whole and compared value by value in single precision.
    const dienste::Kurvenlesen l = dienst.LiesKurve(still);
    int ungleich = 0;
    // A read error or a count mismatch counts every point as differing; otherwise each value must
    // equal the file's value rounded to single precision exactly.
    if (l.code != 0 || l.anzahl != kurve.anzahl || static_cast<int>(l.punkte.size()) != l.anzahl) {
        ungleich = kurve.anzahl;
    } else {
        for (int i = 0; i < l.anzahl; ++i) {
            const dienste::Kurvenpunkt &p = l.punkte[static_cast<size_t>(i)];
            if (!p.widerstand || !p.temperatur ||
                *p.widerstand != curves::AlsEinzel(kurve.widerstand[static_cast<size_t>(i)]) ||
                *p.temperatur != curves::AlsEinzel(kurve.temperatur[static_cast<size_t>(i)])) {
                ++ungleich;
            }
        }
    }
    j[QStringLiteral("read_back_differs")] = ungleich;
    // Items the instrument altered and points that read back differently are reported as one
    // count.
    if (abweichend > 0 || ungleich > 0) {
        Meldung(wer + HoleText(817).arg(abweichend + ungleich));
        return Abweichung;
    }
    Zeile(QStringLiteral("%1  ").arg(adresse, 3) + HoleText(818).arg(kurve.anzahl));
    return Erledigt;
}

// Reads the pressure configuration into the file named by Datei; the decimal separator of the
// current locale goes into the file.
int Werkzeug::DruckLesen(int16_t adresse, QJsonObject &j) {
    const Kennbild k = Identifiziere(adresse);
    if (k.code != 0) {
        Meldung(HoleText(2) + QStringLiteral(" %1: ").arg(adresse) + bus::HoleFehlertext(k.code));
        return Busfehler(k.code, j);
    }
    if (!instrument::TabAngeboten(k.kennung.typkennung, k.kennung.firmware, instrument::TabDruck)) {
        Meldung(HoleText(2) + QStringLiteral(" %1: ").arg(adresse) +
                bus::HoleFehlertext(bus::ErgNichtVorhanden));
        return Bedienfehler;
    }
    encoders::Druckkonfiguration konfig;
    dienste::Fortschritt still;
    const dienste::Drucklesen l =
        dienste::Druckdienst(dienste::Zugang(adresse)).LiesKonfiguration(konfig, still);
    if (l.code != 0) {
        Meldung(HoleText(2) + QStringLiteral(" %1: ").arg(adresse) + bus::HoleFehlertext(l.code));
        return Busfehler(l.code, j);
    }
    const QStringList namen = instrument::Druckparameternamen();
    for (int i = 0; i < encoders::DruckParameterAnzahl; ++i) {
        // Names by position; namen.value gives an empty name when the list is shorter than the
        // table.
        konfig.KonfigName[static_cast<size_t>(i)] = namen.value(i);
    }
    const QString datei = Datei(adresse);
    const QString version = QStringLiteral("%1.%2.%3")
                                .arg(KVX_VERSION_MAJOR)
                                .arg(KVX_VERSION_MINOR)
                                .arg(KVX_VERSION_REVISION);
    const int fehler = ui::SchreibeDatei(
        datei,
        ui::InCodepage(files::DruckText(Kopf(), version, konfig, QLocale().decimalPoint().front()),
                       Codepage()));
    if (fehler != 0) {
        Meldung(datei + QStringLiteral(": ") + texts::Laufzeitmeldung(fehler));
        return Bedienfehler;
    }
    // JSON carries the raw parameter values in table order.
    QJsonArray werte;
    for (int32_t w : konfig.KonfigWert) {
        werte.append(w);
    }
    j[QStringLiteral("parameters")] = werte;
    j[QStringLiteral("file")] = datei;
    Zeile(QStringLiteral("%1  -> %2").arg(adresse, 3).arg(datei));
    return Erledigt;
}

// Checks the file whole before the bus: readable, parsable, and every parameter except the display
// unit inside its table range; only then identifies and writes.
int Werkzeug::DruckSchreiben(int16_t adresse, QJsonObject &j) {
    QByteArray inhalt;
    const int fehler = ui::LiesDatei(m_datei, inhalt);
    if (fehler != 0) {
        Meldung(m_datei + QStringLiteral(": ") + texts::Laufzeitmeldung(fehler));
        return Bedienfehler;
    }
    encoders::Druckkonfiguration konfig;
    // The table is applied before the file is read and again after it, so the range check below
    // compares with the table's KonfigMin and KonfigMax.
    encoders::SetzeDrucktabelle(konfig);
    const files::Gelesen g = files::LiesDruck(ui::AusCodepage(inhalt, Codepage()), konfig);
    if (g.Fehlerhaft()) {
        Meldung(m_datei + QStringLiteral(": ") +
                (g.laufzeitfehler != 0 ? texts::Laufzeitmeldung(g.laufzeitfehler) : HoleText(724)));
        return Bedienfehler;
    }
    // A value outside its parameter's range is the file's fault, not the instrument's.
    encoders::SetzeDrucktabelle(konfig);
    const QStringList namen = instrument::Druckparameternamen();
    for (int i = 0; i < encoders::DruckParameterAnzahl; ++i) {
        const auto s = static_cast<size_t>(i);
        // The display unit is exempt from the range check.
        if (i != encoders::Anzeigeeinheit && (konfig.KonfigWert[s] < konfig.KonfigMin[s] ||
                                              konfig.KonfigWert[s] > konfig.KonfigMax[s])) {
            Meldung(m_datei + QStringLiteral(", ") + namen.value(i) + QStringLiteral(": ") +
                    HoleText(714));
            return Bedienfehler;
        }
    }
    const Kennbild k = Identifiziere(adresse);
    const QString wer = HoleText(2) + QStringLiteral(" %1: ").arg(adresse);
    if (k.code != 0) {
        Meldung(wer + bus::HoleFehlertext(k.code));
        return Busfehler(k.code, j);
    }
    if (!instrument::TabAngeboten(k.kennung.typkennung, k.kennung.firmware, instrument::TabDruck)) {
        Meldung(wer + bus::HoleFehlertext(bus::ErgNichtVorhanden));
        return Bedienfehler;
    }
    for (int i = 0; i < encoders::DruckParameterAnzahl; ++i) {
        konfig.KonfigName[static_cast<size_t>(i)] = namen.value(i);
    }
    // Kept before writing, so the comparison below is against what the file asked for.
    const encoders::Druckkonfiguration gewollt = konfig;
    dienste::Fortschritt still;
    const dienste::Druckdienst dienst{dienste::Zugang(adresse)};
    const dienste::Ergebnis e = dienst.SchreibeKonfiguration(konfig, false, {}, still);
    if (e.sperre == dienste::Sperre::LoggerDaten) {
        Meldung(wer + HoleText(772));
        j[QStringLiteral("guard")] = QStringLiteral("logger");
        return Gesperrt;
    }
    // Any guard other than the logger, or a failure before any item was handled, ends here without
    // a read-back.
    if (e.sperre != dienste::Sperre::Keine || (e.code < 0 && e.posten.empty())) {
        Meldung(wer + bus::HoleFehlertext(e.code));
        return Busfehler(e.code, j);
    }
    // Read back and compared with what the file asked for.
    encoders::Druckkonfiguration gelesen;
    const dienste::Drucklesen l = dienst.LiesKonfiguration(gelesen, still);
    QJsonArray posten;
    int abweichend = 0;
    for (int i = 0; i < encoders::DruckParameterAnzahl; ++i) {
        const auto s = static_cast<size_t>(i);
        const dienste::Posten *p = nullptr;
        // The last item with a parameter's index counts.
        for (const dienste::Posten &q : e.posten) {
            p = q.index == i ? &q : p;
        }
        // A parameter passes only when it read back equal and its item was taken; one with no item
        // is listed even if equal, and a failed read lists every parameter without a held value.
        const bool gleich = l.code == 0 && gelesen.KonfigWert[s] == gewollt.KonfigWert[s];
        if (gleich && p && p->ausgang == dienste::Ausgang::Genommen) {
            continue;
        }
        QJsonObject pj;
        pj[QStringLiteral("parameter")] = namen.value(i);
        pj[QStringLiteral("written")] = gewollt.KonfigWert[s];
        if (l.code == 0) {
            pj[QStringLiteral("held")] = gelesen.KonfigWert[s];
        }
        if (p) {
            pj[QStringLiteral("code")] = p->code;
        }
        posten.append(pj);
        ++abweichend;
        // Uses the item's own negative code when there is one, otherwise the changed-value text.
        Meldung(wer + namen.value(i) + QStringLiteral(": ") +
                bus::HoleFehlertext(p && p->code < 0 ? p->code
                                                     : static_cast<int16_t>(bus::ErgGeaendert)));
    }
    j[QStringLiteral("items")] = posten;
    if (abweichend > 0) {
        return Abweichung;
    }
    Zeile(QStringLiteral("%1  ").arg(adresse, 3) +
          HoleText(818).arg(encoders::DruckParameterAnzahl));
    return Erledigt;
}

// "%a" becomes the address, so one pattern serves an address list: "out-%a.lin" for address 3 is
// "out-3.lin". Without %a every address writes to the same name and the last file remains.
QString Werkzeug::Datei(int16_t adresse) const {
    QString datei = m_datei;
    return datei.replace(QStringLiteral("%a"), QString::number(adresse));
}

namespace {

// The instrument's kind is checked before anything else is asked of it.
int Angeboten(int16_t adresse, instrument::Tab tab, QJsonObject &j, QString &meldung) {
    const Kennbild k = Identifiziere(adresse);
    if (k.code != 0) {
        meldung = bus::HoleFehlertext(k.code);
        j[QStringLiteral("code")] = k.code;
        // Same mapping as Busfehler, but only the code goes into the object; the caller prints
        // meldung.
        return Stumm(k.code) ? KeineAntwort : Abweichung;
    }
    if (!instrument::TabAngeboten(k.kennung.typkennung, k.kennung.firmware, tab)) {
        meldung = bus::HoleFehlertext(bus::ErgNichtVorhanden);
        // An instrument without the function counts as a usage error, not as a deviation.
        return Bedienfehler;
    }
    return Erledigt;
}

} // namespace

// Curve m_kurve must be among the curves the instrument reports; each point comes as two words
// holding signed hundredths.
int Werkzeug::FeuchteLesen(int16_t adresse, QJsonObject &j) {
    const QString wer = HoleText(2) + QStringLiteral(" %1: ").arg(adresse);
    QString meldung;
    if (const int e = Angeboten(adresse, instrument::TabFeuchtekennlinien, j, meldung); e != 0) {
        Meldung(wer + meldung);
        return e;
    }
    const dienste::Feuchtedienst dienst{dienste::Zugang(adresse)};
    int32_t anzahl = 0;
    if (const int16_t r = dienst.LiesKurvenanzahl(anzahl); r < 0 || anzahl < m_kurve) {
        Meldung(wer + (r < 0 ? bus::HoleFehlertext(r) : HoleText(747)));
        return r < 0 ? Busfehler(r, j) : Bedienfehler;
    }
    dienste::Fortschritt still;
    const dienste::Feuchtekurvenlesen l = dienst.LiesKurve(m_kurve - 1, still);
    if (l.code != 0) {
        Meldung(wer + bus::HoleFehlertext(l.code));
        return Busfehler(l.code, j);
    }
    files::Feuchtekurve kurve;
    kurve.kurvennummer = m_kurve;
    for (int p = 0; p < dienste::FeuchtePunkte; ++p) {
        const auto &w = l.punkte[static_cast<size_t>(p)];
        if (!w[0] || !w[1]) {
            Meldung(wer + bus::HoleFehlertext(bus::ErgKeineAntwort));
            j[QStringLiteral("missing_point")] = p + 1;
            return Abweichung;
        }
        // Words are sign-extended from 16 bits and divided by 100: 65436 becomes -100, then -1.00.
        kurve.punkte.push_back({QString::number(p + 1), encoders::Vorzeichen16(*w[0]) / 100.0,
                                encoders::Vorzeichen16(*w[1]) / 100.0});
    }
    const QString datei = Datei(adresse);
    const int fehler = ui::SchreibeDatei(
        datei, ui::InCodepage(files::FeuchtekurveText(Kopf(), kurve), Codepage()));
    if (fehler != 0) {
        Meldung(datei + QStringLiteral(": ") + texts::Laufzeitmeldung(fehler));
        return Bedienfehler;
    }
    j[QStringLiteral("curve")] = m_kurve;
    j[QStringLiteral("file")] = datei;
    Zeile(QStringLiteral("%1  %2 %3 -> %4")
              .arg(adresse, 3)
              .arg(HoleText(976))
              .arg(m_kurve)
              .arg(datei));
    return Erledigt;
}

// Converts the whole file first, then reads every curve with its head, replaces only the points of
// curve m_kurve and writes all curves back, so the others go back as the instrument held them.
int Werkzeug::FeuchteSchreiben(int16_t adresse, QJsonObject &j) {
    QByteArray inhalt;
    if (const int fehler = ui::LiesDatei(m_datei, inhalt); fehler != 0) {
        Meldung(m_datei + QStringLiteral(": ") + texts::Laufzeitmeldung(fehler));
        return Bedienfehler;
    }
    const files::Gelesen g = files::LiesFeuchtekurve(ui::AusCodepage(inhalt, Codepage()));
    // The file must hold exactly FeuchtePunkte points.
    if (g.Fehlerhaft() || static_cast<int>(g.punkte.size()) != dienste::FeuchtePunkte) {
        Meldung(m_datei + QStringLiteral(": ") +
                (g.laufzeitfehler != 0 ? texts::Laufzeitmeldung(g.laufzeitfehler) : HoleText(724)));
        return Bedienfehler;
    }
    std::array<std::array<int32_t, 2>, dienste::FeuchtePunkte> punkte{};
    for (int p = 0; p < dienste::FeuchtePunkte; ++p) {
        const files::Kurvenpunkt &k = g.punkte[static_cast<size_t>(p)];
        // Each coordinate must convert to hundredths within -32768 .. 32767, and x must not
        // decrease; a decrease is reported with text 738, a range problem with 714.
        if (!encoders::Hundertstel(k.x, -32768, 32767, true, punkte[static_cast<size_t>(p)][0]) ||
            !encoders::Hundertstel(k.y, -32768, 32767, true, punkte[static_cast<size_t>(p)][1]) ||
            (p > 0 && k.x < g.punkte[static_cast<size_t>(p - 1)].x)) {
            Meldung(m_datei + QStringLiteral(", %1 %2: ").arg(HoleText(819)).arg(p + 1) +
                    HoleText(p > 0 && k.x < g.punkte[static_cast<size_t>(p - 1)].x ? 738 : 714));
            return Bedienfehler;
        }
    }
    const QString wer = HoleText(2) + QStringLiteral(" %1: ").arg(adresse);
    QString meldung;
    if (const int e = Angeboten(adresse, instrument::TabFeuchtekennlinien, j, meldung); e != 0) {
        Meldung(wer + meldung);
        return e;
    }
    // The other curves and the heads go back as the instrument holds them.
    const dienste::Feuchtedienst dienst{dienste::Zugang(adresse)};
    int32_t anzahl = 0;
    if (const int16_t r = dienst.LiesKurvenanzahl(anzahl); r < 0 || anzahl < m_kurve) {
        Meldung(wer + (r < 0 ? bus::HoleFehlertext(r) : HoleText(747)));
        return r < 0 ? Busfehler(r, j) : Bedienfehler;
    }
    // At most FeuchteKurvenMax curves are read and written back.
    anzahl = std::min<int32_t>(anzahl, encoders::FeuchteKurvenMax);
    dienste::Fortschritt still;
    std::vector<dienste::Feuchtekurve> kurven(static_cast<size_t>(anzahl));
    for (int k = 0; k < anzahl; ++k) {
        const dienste::Feuchtekurvenlesen l = dienst.LiesKurve(k, still);
        // A curve with any missing word aborts before anything is written, so no curve goes back
        // from partial data.
        bool ganz = l.code == 0;
        for (const auto &w : l.punkte) {
            ganz = ganz && w[0] && w[1];
        }
        if (!ganz) {
            const int16_t code = l.code != 0 ? l.code : static_cast<int16_t>(bus::ErgKeineAntwort);
            Meldung(wer + bus::HoleFehlertext(code));
            return Busfehler(code, j);
        }
        dienste::Feuchtekurve &c = kurven[static_cast<size_t>(k)];
        // Name, wet, dry and compensation values go back exactly as read.
        c.name = *l.name;
        c.nass = *l.nass;
        c.trocken = *l.trocken;
        c.kompensation = *l.kompensation;
        for (int p = 0; p < dienste::FeuchtePunkte; ++p) {
            c.punkte[static_cast<size_t>(p)] = {*l.punkte[static_cast<size_t>(p)][0],
                                                *l.punkte[static_cast<size_t>(p)][1]};
        }
    }
    // Curve 1 is index 0.
    kurven[static_cast<size_t>(m_kurve - 1)].punkte = punkte;
    dienste::Schutzfreigabe freigabe;
    freigabe.korrekturenLoeschen = m_korrekturenLoeschen;
    const dienste::Feuchteschreiben e =
        dienst.SchreibeKurven(kurven, settings::LeseFreigabecode(), freigabe, still);
    if (e.sperre == dienste::Sperre::LoggerDaten) {
        Meldung(wer + HoleText(772));
        return Gesperrt;
    }
    if (e.frage == dienste::Frage::KorrekturenLoeschen) {
        Meldung(wer + HoleText(816));
        return Gesperrt;
    }
    if (e.sperre != dienste::Sperre::Keine) {
        Meldung(wer + bus::HoleFehlertext(e.code));
        return Busfehler(e.code, j);
    }
    // Read back: the curve written, word by word.
    const dienste::Feuchtekurvenlesen l = dienst.LiesKurve(m_kurve - 1, still);
    // Failures the write reported are counted, plus each word that is missing or differs in its
    // low 16 bits; comparing only those bits makes -100 written equal to 65436 read.
    int ungleich = static_cast<int>(e.fehler.size());
    for (int p = 0; p < dienste::FeuchtePunkte; ++p) {
        for (int s = 0; s < 2; ++s) {
            const auto &w = l.punkte[static_cast<size_t>(p)][static_cast<size_t>(s)];
            ungleich += !w || (*w & 0xFFFF) !=
                                  (punkte[static_cast<size_t>(p)][static_cast<size_t>(s)] & 0xFFFF);
        }
    }
    j[QStringLiteral("read_back_differs")] = ungleich;
    // No answer during the write outranks a read-back difference.
    if (e.stumm) {
        Meldung(wer + bus::HoleFehlertext(bus::ErgKeineAntwort));
        return KeineAntwort;
    }
    if (ungleich > 0) {
        Meldung(wer + HoleText(817).arg(ungleich));
        return Abweichung;
    }
    // Two words per point.
    Zeile(QStringLiteral("%1  ").arg(adresse, 3) + HoleText(818).arg(2 * dienste::FeuchtePunkte));
    return Erledigt;
}

int Werkzeug::KennungenLesen(int16_t adresse, QJsonObject &j) {
    const QString wer = HoleText(2) + QStringLiteral(" %1: ").arg(adresse);
    const dienste::Kennungslesen l = dienste::Kennungsdienst(dienste::Zugang(adresse)).Lies();
    // Stage 1 has its own text 792; other stages use the bus code, or the not-present code when
    // none came.
    if (l.stufe != 0) {
        const int16_t code = l.code != 0 ? l.code : static_cast<int16_t>(bus::ErgNichtVorhanden);
        Meldung(wer + (l.stufe == 1 ? HoleText(792) : bus::HoleFehlertext(code)));
        return Busfehler(code, j);
    }
    QStringList eintraege;
    QJsonArray liste;
    for (int i = 0; i < l.anzahl; ++i) {
        QByteArray k = l.kennungen[static_cast<size_t>(i)];
        // NUL bytes become spaces, so the entry decodes and lines up.
        k.replace('\0', ' ');
        const QString text = ui::AusCodepage(k, Codepage());
        // The three-digit number and ": " make a five-character prefix, which KennungenSchreiben
        // strips again.
        eintraege << QStringLiteral("%1: ").arg(i + 1, 3, 10, QLatin1Char('0')) + text;
        liste.append(text.trimmed());
    }
    const QString datei = Datei(adresse);
    const int fehler = ui::SchreibeDatei(
        datei, ui::InCodepage(files::LidText(Kopf(), l.anzahl, l.laenge, eintraege), Codepage()));
    if (fehler != 0) {
        Meldung(datei + QStringLiteral(": ") + texts::Laufzeitmeldung(fehler));
        return Bedienfehler;
    }
    j[QStringLiteral("ids")] = liste;
    j[QStringLiteral("file")] = datei;
    Zeile(QStringLiteral("%1  %2 -> %3").arg(adresse, 3).arg(l.anzahl).arg(datei));
    return Erledigt;
}

// Checks the file's mark before the bus, then takes count and length from the logger itself and
// parses exactly that many entries of that length from the file.
int Werkzeug::KennungenSchreiben(int16_t adresse, QJsonObject &j) {
    QByteArray inhalt;
    if (const int fehler = ui::LiesDatei(m_datei, inhalt); fehler != 0) {
        Meldung(m_datei + QStringLiteral(": ") + texts::Laufzeitmeldung(fehler));
        return Bedienfehler;
    }
    const QString text = ui::AusCodepage(inhalt, Codepage());
    if (!text.contains(files::LidMarke())) {
        Meldung(m_datei + QStringLiteral(": ") + HoleText(724));
        return Bedienfehler;
    }
    const QString wer = HoleText(2) + QStringLiteral(" %1: ").arg(adresse);
    const dienste::Kennungsdienst dienst{dienste::Zugang(adresse)};
    const dienste::Kennungslesen l = dienst.Lies();
    if (l.stufe != 0) {
        const int16_t code = l.code != 0 ? l.code : static_cast<int16_t>(bus::ErgNichtVorhanden);
        Meldung(wer + (l.stufe == 1 ? HoleText(792) : bus::HoleFehlertext(code)));
        return Busfehler(code, j);
    }
    const int woerter = encoders::LidWortzahl(l.laenge);
    // Refused when count times words per entry would reach past LetzterParameter.
    if (l.anzahl * woerter >= dienste::Kennungsdienst::LetzterParameter + 1) {
        Meldung(wer + HoleText(803).arg(l.anzahl).arg(woerter).arg(
                          dienste::Kennungsdienst::LetzterParameter));
        return Abweichung;
    }
    QStringList eintraege;
    if (!files::LidLesen(text, l.anzahl, l.laenge, eintraege)) {
        Meldung(m_datei + QStringLiteral(": ") + HoleText(724));
        return Bedienfehler;
    }
    // Two bytes fit into each word, so an entry keeps at most 2 * woerter bytes, and never more
    // than the logger's length.
    const int speicherbar = std::min(l.laenge, 2 * woerter);
    std::vector<QByteArray> kennungen;
    for (const QString &e : eintraege) {
        // mid(5) drops the "NNN: " prefix that KennungenLesen writes.
        kennungen.push_back(ui::InCodepage(e.mid(5).left(speicherbar), Codepage()));
    }
    dienste::Fortschritt still;
    const dienste::Kennungsschreiben e =
        dienst.Schreibe(kennungen, l.laenge, settings::LeseFreigabecode(), {}, still);
    if (e.sperre == dienste::Sperre::LoggerDaten) {
        Meldung(wer + HoleText(772));
        return Gesperrt;
    }
    if (e.sperre != dienste::Sperre::Keine) {
        Meldung(wer + bus::HoleFehlertext(e.code));
        return Busfehler(e.code, j);
    }
    if (e.abbruch != 0) {
        Meldung(wer + bus::HoleFehlertext(e.abbruch));
        return Busfehler(e.abbruch, j);
    }
    const dienste::Kennungslesen zurueck = dienst.Lies();
    int ungleich = 0;
    for (size_t i = 0; i < kennungen.size(); ++i) {
        // Expected is the entry padded with spaces to the logger length, then cut to what is
        // stored; NULs read back count as spaces, and a failed read-back makes every entry differ.
        const QByteArray soll = kennungen[i].leftJustified(l.laenge, ' ').left(speicherbar);
        QByteArray ist = zurueck.stufe == 0 && i < zurueck.kennungen.size()
                             ? zurueck.kennungen[i].left(speicherbar)
                             : QByteArray();
        ist.replace('\0', ' ');
        ungleich += ist != soll;
    }
    j[QStringLiteral("read_back_differs")] = ungleich;
    // A nonzero write code counts as a deviation even when every entry read back equal, then
    // reported as at least 1.
    if (ungleich > 0 || e.code != 0) {
        Meldung(wer + HoleText(817).arg(std::max(ungleich, 1)));
        return Abweichung;
    }
    Zeile(QStringLiteral("%1  ").arg(adresse, 3) + HoleText(818).arg(kennungen.size()));
    return Erledigt;
}

// Reads a channel's alarm settings, writes those given by options and re-reads to compare; each
// failure raises the exit, but the later steps still run.
int Werkzeug::Alarm(int16_t adresse, QJsonObject &j) {
    const QString wer = HoleText(2) + QStringLiteral(" %1: ").arg(adresse);
    const Kennbild k = Identifiziere(adresse);
    if (k.code != 0) {
        Meldung(wer + bus::HoleFehlertext(k.code));
        return Busfehler(k.code, j);
    }
    // A channel beyond the identified count is a usage error; the identified channel supplies the
    // range limits passed on below.
    if (m_kanal > static_cast<int>(k.kennung.kanaele.size())) {
        Meldung(wer + QStringLiteral("--channel %1: ").arg(m_kanal) +
                bus::HoleFehlertext(bus::ErgNichtVorhanden));
        return Bedienfehler;
    }
    const dienste::Kanalkennung &kk = k.kennung.kanaele[static_cast<size_t>(m_kanal - 1)];
    // Channel N is addressed at the instrument's address plus N - 1: channel 2 of address 5 goes
    // to 6.
    const dienste::Alarmdienst dienst{dienste::Zugang(static_cast<int16_t>(adresse + m_kanal - 1))};
    dienste::Alarmzeile z = dienst.LiesZeile(kk.min, kk.max);
    if (z.code != 0) {
        Meldung(wer + bus::HoleFehlertext(z.code));
        return Busfehler(z.code, j);
    }
    int ausgang = Erledigt;
    // A field that is absent or read-only is reported and its request skipped, raising the exit to
    // at least Abweichung.
    auto fehlt = [&](const dienste::Feld &f, const char *was) {
        if (!f.da || !f.schreibbar) {
            Meldung(wer + QString::fromLatin1(was) + QStringLiteral(": ") +
                    bus::HoleFehlertext(bus::ErgNichtVorhanden));
            ausgang = Schlechter(ausgang, Abweichung);
            return true;
        }
        return false;
    };
    // fehlt runs only when the option was given, through short-circuit evaluation.
    const bool minimum = m_min && !fehlt(z.minimum, "--min");
    const bool maximum = m_max && !fehlt(z.maximum, "--max");
    if (minimum || maximum) {
        // Both limits go in one call together with the current values and the channel range; on
        // failure text 807 is added when the limits were not reset.
        const dienste::Grenzschreiben e =
            dienst.SchreibeGrenzen(minimum ? m_min : std::nullopt, maximum ? m_max : std::nullopt,
                                   z.minimum.wert, z.maximum.wert, kk.min, kk.max);
        if (e.code != 0) {
            QString text = wer + bus::HoleFehlertext(e.code);
            if (!e.zurueckgesetzt) {
                text += QLatin1Char('\n') + HoleText(807);
            }
            Meldung(text);
            ausgang = Schlechter(ausgang, Stumm(e.code) ? KeineAntwort : Abweichung);
        }
    }
    if (m_verzoegerung && !fehlt(z.verzoegerung, "--delay")) {
        int32_t minuten = *m_verzoegerung;
        const int16_t r = dienst.SchreibeVerzoegerung(minuten);
        if (r < 0) {
            Meldung(wer + QStringLiteral("--delay: ") + bus::HoleFehlertext(r));
            ausgang = Schlechter(ausgang, Stumm(r) ? KeineAntwort : Abweichung);
        }
    }
    if (m_alarmAn && !fehlt(z.an, m_alarmAn.value() ? "--on" : "--off")) {
        const int16_t r = dienst.SchalteAlarm(*m_alarmAn);
        if (r < 0) {
            Meldung(wer + bus::HoleFehlertext(r));
            ausgang = Schlechter(ausgang, Stumm(r) ? KeineAntwort : Abweichung);
        }
    }
    // What the instrument holds now, and whether it is what was asked.
    z = dienst.LiesZeile(kk.min, kk.max);
    // A failed re-read still keeps the worse of the earlier results.
    if (z.code != 0) {
        Meldung(wer + bus::HoleFehlertext(z.code));
        return Schlechter(ausgang, Busfehler(z.code, j));
    }
    auto gleich = [](double a, double b) {
        // Relative tolerance 1e-6, at least 1e-6 absolute: asking for 100 accepts 100.00005 but
        // not 100.0002.
        return std::abs(a - b) < 1e-6 * std::max(1.0, std::abs(b));
    };
    // Delay and on/off are compared only when the instrument reports those fields.
    if ((minimum && !gleich(z.minimum.wert, *m_min)) ||
        (maximum && !gleich(z.maximum.wert, *m_max)) ||
        (m_verzoegerung && z.verzoegerung.da && z.verzoegerung.daten != *m_verzoegerung) ||
        (m_alarmAn && z.an.da && (z.an.daten == 1) != *m_alarmAn)) {
        Meldung(wer + bus::HoleFehlertext(bus::ErgGeaendert));
        ausgang = Schlechter(ausgang, Abweichung);
    }
    j[QStringLiteral("channel")] = m_kanal;
    if (z.an.da) {
        j[QStringLiteral("on")] = z.an.daten == 1;
    }
    if (z.minimum.da) {
        j[QStringLiteral("min")] = z.minimum.wert;
    }
    if (z.maximum.da) {
        j[QStringLiteral("max")] = z.maximum.wert;
    }
    if (z.verzoegerung.da) {
        j[QStringLiteral("delay")] = z.verzoegerung.daten;
    }
    const QString einheit = bus::HoleEinheit(kk.einheitcode);
    // Absent fields show "---"; on or off is omitted when absent.
    Zeile(
        QStringLiteral("%1  %2 %3: %4 .. %5 %6, %7 min%8")
            .arg(adresse, 3)
            .arg(HoleText(915))
            .arg(m_kanal)
            .arg(z.minimum.da ? bus::FormatDezimal(z.minimum.wert, kk.dezimalstellen)
                              : QStringLiteral("---"))
            .arg(z.maximum.da ? bus::FormatDezimal(z.maximum.wert, kk.dezimalstellen)
                              : QStringLiteral("---"))
            .arg(einheit)
            .arg(z.verzoegerung.da ? QString::number(z.verzoegerung.daten) : QStringLiteral("---"))
            .arg(z.an.da ? (z.an.daten == 1 ? QStringLiteral(", on") : QStringLiteral(", off"))
                         : QString()));
    return ausgang;
}

namespace {
const QString Manifest = QStringLiteral("manifest.json");
}

// Reads everything the instrument offers into the folder named by Datei, one reader per file, and
// lists in the manifest only files whose reader returned Erledigt, so restore never takes up a
// failed file.
int Werkzeug::Sicherung(int16_t adresse, QJsonObject &j) {
    const QString wer = HoleText(2) + QStringLiteral(" %1: ").arg(adresse);
    const Kennbild k = Identifiziere(adresse);
    if (k.code != 0) {
        Meldung(wer + bus::HoleFehlertext(k.code));
        return Busfehler(k.code, j);
    }
    const QString ordner = Datei(adresse);
    // mkpath also succeeds for an existing folder.
    if (!QDir().mkpath(ordner)) {
        Meldung(ordner + QStringLiteral(": ") + texts::Laufzeitmeldung(75));
        return Bedienfehler;
    }
    // Readers take their file from m_datei and print through Zeile, so both are redirected per
    // file and silenced, then restored afterwards.
    const QString merke = m_datei;
    const bool leise = m_leise;
    m_leise = true;
    QJsonObject manifest = KennungJson(k);
    manifest[QStringLiteral("address")] = adresse;
    manifest[QStringLiteral("time")] = ui::uhr().Jetzt().toUTC().toString(Qt::ISODate);
    QJsonObject dateien;
    int ausgang = Erledigt;
    // Each reader's own JSON is dropped; only its exit code and, on success, the file name reach
    // the result.
    auto sichere = [&](const QString &name, const QString &art,
                       int (Werkzeug::*lies)(int16_t, QJsonObject &)) {
        m_datei = QDir(ordner).filePath(name);
        QJsonObject teil;
        const int e = (this->*lies)(adresse, teil);
        ausgang = Schlechter(ausgang, e);
        if (e == Erledigt) {
            dateien[name] = art;
        }
    };
    const auto angeboten = [&](instrument::Tab tab) {
        return instrument::TabAngeboten(k.kennung.typkennung, k.kennung.firmware, tab);
    };
    if (angeboten(instrument::TabAnwenderkennlinie)) {
        sichere(QStringLiteral("curve.lin"), QStringLiteral("curve"), &Werkzeug::KurveLesen);
    }
    if (angeboten(instrument::TabFeuchtekennlinien)) {
        // anzahl starts at 0, so without a count no moisture file is made; curves go to
        // moisture-N.kdm with kind "moisture N", which Wiederherstellung parses back.
        int32_t anzahl = 0;
        dienste::Feuchtedienst(dienste::Zugang(adresse)).LiesKurvenanzahl(anzahl);
        for (int c = 1; c <= std::min<int32_t>(anzahl, encoders::FeuchteKurvenMax); ++c) {
            m_kurve = c;
            sichere(QStringLiteral("moisture-%1.kdm").arg(c), QStringLiteral("moisture %1").arg(c),
                    &Werkzeug::FeuchteLesen);
        }
    }
    if (angeboten(instrument::TabDruck)) {
        sichere(QStringLiteral("pressure.kdm"), QStringLiteral("pressure"), &Werkzeug::DruckLesen);
    }
    if (k.kennung.loggerIds) {
        sichere(QStringLiteral("ids.lid"), QStringLiteral("ids"), &Werkzeug::KennungenLesen);
    }
    // The history is the instrument's own record: kept, never written back.
    if (angeboten(instrument::TabKalibrierhistorie)) {
        sichere(QStringLiteral("history.txt"), QStringLiteral("history"), &Werkzeug::Historie);
    }
    m_datei = merke;
    m_leise = leise;
    manifest[QStringLiteral("files")] = dateien;
    // Written after all readers, so the manifest names only files already on disk; the time is in
    // UTC.
    const int fehler = ui::SchreibeDatei(QDir(ordner).filePath(Manifest),
                                         QJsonDocument(manifest).toJson(QJsonDocument::Indented));
    if (fehler != 0) {
        Meldung(ordner + QStringLiteral(": ") + texts::Laufzeitmeldung(fehler));
        return Bedienfehler;
    }
    j[QStringLiteral("folder")] = ordner;
    j[QStringLiteral("files")] = dateien;
    Zeile(QStringLiteral("%1  %2 -> %3").arg(adresse, 3).arg(dateien.size()).arg(ordner));
    // The folder's result is the worst reader result, even though the manifest was written.
    return ausgang;
}

// Restores one backup: checks the manifest and every listed file, identifies the target, refuses
// another type id unless --force, then writes each file by its kind with the same handlers as the
// write commands.
int Werkzeug::Wiederherstellung(const QString &ordner, std::optional<int16_t> adresse) {
    QByteArray inhalt;
    const QString pfad = QDir(ordner).filePath(Manifest);
    if (const int fehler = ui::LiesDatei(pfad, inhalt); fehler != 0) {
        Meldung(pfad + QStringLiteral(": ") + texts::Laufzeitmeldung(fehler));
        return Bedienfehler;
    }
    QJsonParseError fehler{};
    const QJsonObject manifest = QJsonDocument::fromJson(inhalt, &fehler).object();
    const QJsonObject dateien = manifest[QStringLiteral("files")].toObject();
    const int gesichert = manifest[QStringLiteral("address")].toInt();
    // A parse error, or an address outside 1 .. 254, including a missing one read as 0, makes the
    // manifest unusable.
    if (fehler.error != QJsonParseError::NoError || gesichert < 1 || gesichert > 254) {
        Meldung(pfad + QStringLiteral(": ") + HoleText(724));
        return Bedienfehler;
    }
    // Every file is checked before anything goes out.
    for (auto it = dateien.begin(); it != dateien.end(); ++it) {
        QByteArray teil;
        // Only readability is checked here; each handler checks the content when it reads the file
        // again.
        if (const int f = ui::LiesDatei(QDir(ordner).filePath(it.key()), teil); f != 0) {
            Meldung(QDir(ordner).filePath(it.key()) + QStringLiteral(": ") +
                    texts::Laufzeitmeldung(f));
            return Bedienfehler;
        }
    }
    // A given address wins over the one stored at backup time.
    const int16_t ziel = adresse.value_or(static_cast<int16_t>(gesichert));
    QJsonObject j;
    j[QStringLiteral("address")] = ziel;
    const QString wer = HoleText(2) + QStringLiteral(" %1: ").arg(ziel);
    const Kennbild k = Identifiziere(ziel);
    int ausgang = Erledigt;
    if (k.code != 0) {
        Meldung(wer + bus::HoleFehlertext(k.code));
        ausgang = Busfehler(k.code, j);
    } else if (KennungJson(k)[QStringLiteral("type_id")] != manifest[QStringLiteral("type_id")] &&
               !m_erzwingen) {
        // The type id tells instruments apart as far as the bus does.
        Meldung(wer + HoleText(820).arg(manifest[QStringLiteral("type_id")].toString()));
        ausgang = Bedienfehler;
    } else {
        const QString merke = m_datei;
        const bool leise = m_leise;
        m_leise = true;
        // Files go out in the manifest's key order, each with m_datei pointed at it and output
        // silenced.
        for (auto it = dateien.begin(); it != dateien.end(); ++it) {
            m_datei = QDir(ordner).filePath(it.key());
            const QString art = it.value().toString();
            QJsonObject teil;
            int e = Erledigt;
            if (art == QLatin1String("curve")) {
                e = KurveSchreiben(ziel, teil);
            } else if (art.startsWith(QLatin1String("moisture "))) {
                // "moisture " has nine characters, so "moisture 3" gives 3; a number outside 1 ..
                // 4 is refused without a message.
                m_kurve = art.mid(9).toInt();
                e = m_kurve >= 1 && m_kurve <= 4 ? FeuchteSchreiben(ziel, teil) : Bedienfehler;
            } else if (art == QLatin1String("pressure")) {
                e = DruckSchreiben(ziel, teil);
            } else if (art == QLatin1String("ids")) {
                e = KennungenSchreiben(ziel, teil);
            } else if (art == QLatin1String("history")) {
                // Skipped files are left out of the result as well.
                continue;
            } else {
                Meldung(m_datei + QStringLiteral(": ") + HoleText(724));
                e = Bedienfehler;
            }
            teil[QStringLiteral("exit")] = e;
            j[it.key()] = teil;
            ausgang = Schlechter(ausgang, e);
        }
        m_datei = merke;
        m_leise = leise;
    }
    j[QStringLiteral("exit")] = ausgang;
    // restore does not run through JedeAdresse, so its single object is appended here; the summary
    // line appears only when everything succeeded.
    m_ergebnisse.append(j);
    if (ausgang == Erledigt) {
        Zeile(QStringLiteral("%1  %2 <- %3").arg(ziel, 3).arg(dateien.size()).arg(ordner));
    }
    return ausgang;
}

// Shows the calibration history; the files are written before the read's code is checked, so a
// partial history still lands in them, and the exit then reflects the read error or a field error.
int Werkzeug::Historie(int16_t adresse, QJsonObject &j) {
    const QString wer = HoleText(2) + QStringLiteral(" %1: ").arg(adresse);
    const Kennbild k = Identifiziere(adresse);
    if (k.code != 0) {
        Meldung(wer + bus::HoleFehlertext(k.code));
        return Busfehler(k.code, j);
    }
    if (!instrument::TabAngeboten(k.kennung.typkennung, k.kennung.firmware,
                                  instrument::TabKalibrierhistorie)) {
        Meldung(wer + bus::HoleFehlertext(bus::ErgNichtVorhanden));
        return Bedienfehler;
    }
    dienste::Fortschritt still;
    const dienste::Historienlesen l =
        dienste::Historiendienst(dienste::Zugang(adresse)).Lies(still);
    const encoders::Kalibriergeraet art = encoders::KalibrierArt(k.kennung.typkennung);
    const QStringList koepfe = instrument::Historienkoepfe(art);
    // The header row comes first, so both file and CSV start with it.
    QList<QStringList> zeilen{koepfe};
    QJsonArray saetze;
    for (int i = 1; i <= static_cast<int>(l.saetze.size()); ++i) {
        const QStringList z =
            instrument::Historienzellen(art, i, l.saetze[static_cast<size_t>(i - 1)]);
        zeilen << z;
        QJsonObject satz;
        // A record gets as many keys as there are both cells and headers; extra cells are dropped.
        for (int s = 0; s < z.size() && s < koepfe.size(); ++s) {
            satz[koepfe[s]] = z[s];
        }
        saetze.append(satz);
        Zeile(QStringLiteral("%1  ").arg(adresse, 3) + z.join(QStringLiteral("  ")));
    }
    j[QStringLiteral("records")] = saetze;
    if (l.intervall) {
        j[QStringLiteral("interval_days")] = *l.intervall;
        Zeile(QStringLiteral("%1  %2: %3").arg(adresse, 3).arg(HoleText(789)).arg(*l.intervall));
    }
    // The text file is written only with -o, the CSV only with --csv, whose %a is replaced the
    // same way as in Datei.
    if (!m_datei.isEmpty()) {
        const QString datei = Datei(adresse);
        const QString typzeile =
            instrument::Typzeile(bus::HoleTypbezeichnung(k.kennung.typkennung),
                                 k.kennung.typkennung, k.kennung.firmware, true);
        const int fehler = ui::SchreibeDatei(
            datei, ui::InCodepage(files::HistorieText(Kopf(), HoleText(782), typzeile, zeilen),
                                  Codepage()));
        if (fehler != 0) {
            Meldung(datei + QStringLiteral(": ") + texts::Laufzeitmeldung(fehler));
            return Bedienfehler;
        }
    }
    if (!m_csv.isEmpty()) {
        QString csv;
        for (const QStringList &z : zeilen) {
            QStringList felder;
            // Each field is quoted and inner quotes doubled: a"b becomes "a""b". Rows end in CR
            // LF, and the file is UTF-8 rather than the language codepage.
            for (QString f : z) {
                felder << QLatin1Char('"') + f.replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
                              QLatin1Char('"');
            }
            csv += felder.join(QLatin1Char(',')) + QStringLiteral("\r\n");
        }
        const QString datei =
            QString(m_csv).replace(QStringLiteral("%a"), QString::number(adresse));
        const int fehler = ui::SchreibeDatei(datei, csv.toUtf8());
        if (fehler != 0) {
            Meldung(datei + QStringLiteral(": ") + texts::Laufzeitmeldung(fehler));
            return Bedienfehler;
        }
    }
    if (l.code != 0) {
        Meldung(wer + bus::HoleFehlertext(l.code));
        return Busfehler(l.code, j);
    }
    if (l.feldfehler != 0) {
        Meldung(wer + bus::HoleFehlertext(l.feldfehler));
        return Abweichung;
    }
    return Erledigt;
}

// Without an open journal there is nothing to list; the result is Bedienfehler without a message.
int Werkzeug::Journalliste(const std::vector<int16_t> &adressen) {
    journal::Journal *j = journal::Aktuell();
    if (!j || !j->Offen()) {
        return Bedienfehler;
    }
    std::vector<journal::Eintrag> eintraege;
    if (adressen.empty()) {
        eintraege = j->Eintraege();
    } else {
        // Addresses are already unique, so no entry is collected twice; the merged entries are
        // then ordered by id, highest first.
        for (int16_t a : adressen) {
            for (const journal::Eintrag &e : j->Eintraege(a)) {
                eintraege.push_back(e);
            }
        }
        std::sort(eintraege.begin(), eintraege.end(),
                  [](const journal::Eintrag &a, const journal::Eintrag &b) { return a.id > b.id; });
    }
    for (const journal::Eintrag &e : eintraege) {
        QJsonObject o;
        o[QStringLiteral("id")] = static_cast<qint64>(e.id);
        o[QStringLiteral("utc")] = e.utc.toString(Qt::ISODateWithMs);
        o[QStringLiteral("local")] = e.lokal;
        o[QStringLiteral("user")] = e.benutzer;
        o[QStringLiteral("program")] = e.programm + QLatin1Char(' ') + e.version;
        o[QStringLiteral("interface")] = e.schnittstelle;
        o[QStringLiteral("address")] = e.adresse;
        o[QStringLiteral("type")] = e.geraet.typ;
        o[QStringLiteral("type_id")] = e.geraet.typkennung;
        o[QStringLiteral("firmware")] = e.geraet.firmware;
        o[QStringLiteral("kind")] = e.art;
        o[QStringLiteral("complete")] = e.vollstaendig;
        o[QStringLiteral("code")] = e.code;
        QJsonArray posten;
        int geaendert = 0;
        for (const dienste::Journalposten &p : e.posten) {
            QJsonObject po;
            po[QStringLiteral("name")] = p.name;
            po[QStringLiteral("before")] = p.vorher;
            po[QStringLiteral("written")] = p.geschrieben;
            po[QStringLiteral("read_back")] = p.gelesen;
            po[QStringLiteral("code")] = p.code;
            po[QStringLiteral("sent")] = p.gesendet;
            posten.append(po);
            // Counts items whose read-back value differs from the value before the write.
            geaendert += p.vorher != p.gelesen ? 1 : 0;
        }
        o[QStringLiteral("items")] = posten;
        m_ergebnisse.append(o);
        // Incomplete entries show INCOMPLETE instead of their code; the last column is the
        // changed-item count.
        Zeile(QStringLiteral("%1  %2  %3  %4 %5  %6  %7  %8")
                  .arg(e.id, 5)
                  .arg(e.lokal.left(19))
                  .arg(e.adresse, 3)
                  .arg(e.geraet.typ)
                  .arg(e.geraet.typkennung)
                  .arg(e.art)
                  .arg(e.vollstaendig
                           ? (e.code == 0 ? QStringLiteral("ok")
                                          : bus::HoleFehlertext(static_cast<int16_t>(e.code)))
                           : QStringLiteral("INCOMPLETE"))
                  .arg(geaendert));
    }
    return Erledigt;
}

} // namespace cli
