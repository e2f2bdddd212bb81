/*
 * Parses the program's command line with a QCommandLineParser holding five options, turns it into
 * a Befehl, and answers the kinds of Befehl that end the start. Lesen can run before QApplication
 * exists; it then first passes the arguments through OhneQtOptionen, which drops single-dash words
 * that are not the program's own. A bench file is loaded while parsing, so that a normal start and
 * --version both see it, and language codes are mapped to the names the settings use. Beantworten
 * prints help or version to one stream, or an error to the other, and returns the exit code.
 */
#include "app/Befehlszeile.h"

#include "app/Programmversion.h"
#include "bus/BibliothekLaden.h"
#include "bus/BusBibliothek.h"
#include "bus/Zugriff.h"
#include "buslib/PruefstandLaden.h"
#include "ui/Edition.h"

#include <QTextStream>

namespace app {

namespace {

// Exit code Beantworten returns for a Befehl of kind Fehler.
constexpr int kFalscheBefehlszeile = 2;

// The language names of the command line against those of the settings.
QString SpracheAusKuerzel(const QString &kuerzel) {
    // Case-insensitive, so "de", "De" and "DE" all give "DEU"; any other value gives an empty
    // string, which Lesen refuses as an unknown language.
    const QString k = kuerzel.toUpper();
    if (k == QLatin1String("DE")) {
        return QStringLiteral("DEU");
    }
    if (k == QLatin1String("EN")) {
        return QStringLiteral("ENG");
    }
    if (k == QLatin1String("CZ")) {
        return QStringLiteral("CZH");
    }
    return QString();
}

// Only art and fehler are set; optionen keep their defaults.
Befehl Fehlerhaft(const QString &text) {
    Befehl b;
    b.art = Befehl::Fehler;
    b.fehler = text;
    return b;
}

// Factory edition is checked first, then standard; any other edition is reported as branded.
QString Ausgabename() {
    if (ui::IstWerksausgabe()) {
        return QStringLiteral("factory edition");
    }
    return ui::IstStandardausgabe() ? QStringLiteral("standard edition")
                                    : QStringLiteral("branded edition");
}

} // namespace

Befehlszeile::Befehlszeile()
    : m_hilfe({QStringLiteral("h"), QStringLiteral("help")},
              QStringLiteral("Shows these options and exits.")),
      m_version({QStringLiteral("v"), QStringLiteral("version")},
                QStringLiteral("Shows the program's version and edition and the bus library in "
                               "use (the maker's or the stand-in with its simulated bench), and "
                               "exits.")),
      m_sprache(QStringLiteral("lang"),
                QStringLiteral("Runs in this language (DE, EN or CZ) without changing the stored "
                               "choice."),
                QStringLiteral("DE|EN|CZ")),
      m_pruefstand(QStringLiteral("bench"),
                   QStringLiteral("Simulates the bench described in this JSON file instead of the "
                                  "built-in one (see docs/bench.md); a file that cannot be read "
                                  "or is wrong ends the start."),
                   QStringLiteral("FILE")),
      m_alleOeffnen(QStringLiteral("open-all"),
                    QStringLiteral("Searches the bus once the main window is up and opens the "
                                   "window of every instrument found.")) {
    // Qt's own options are single-dash words; -abc must not split into -a -b -c.
    m_parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    m_parser.setApplicationDescription(
        QStringLiteral("Configures handheld measuring instruments on a serial bus adapter.\n"
                       "Qt's own options such as -platform and -style are accepted as well."));
    // The options are added in this order, and helpText lists them in the same order.
    m_parser.addOption(m_hilfe);
    m_parser.addOption(m_version);
    m_parser.addOption(m_sprache);
    m_parser.addOption(m_pruefstand);
    m_parser.addOption(m_alleOeffnen);
}

// Keeps an argument unless it starts with exactly one dash and its name, cut at any '=', is not
// one of the program's own. For "-platform xcb", "-platform" is dropped but "xcb" stays as a
// positional argument, which the first reading tolerates. "-lang=EN" is kept because "lang" is an
// own name. "--style", a bare "-" and the program name are kept, so parse still finds the name in
// first place.
QStringList Befehlszeile::OhneQtOptionen(const QStringList &argumente) const {
    QStringList eigene;
    for (const QCommandLineOption &o :
         {m_hilfe, m_version, m_sprache, m_pruefstand, m_alleOeffnen}) {
        eigene += o.names();
    }
    QStringList rest;
    for (const QString &a : argumente) {
        const bool einStrich =
            a.size() > 1 && a.startsWith(QLatin1Char('-')) && !a.startsWith(QLatin1String("--"));
        if (einStrich && !eigene.contains(a.mid(1).section(QLatin1Char('='), 0, 0))) {
            continue;
        }
        rest.append(a);
    }
    return rest;
}

Befehl Befehlszeile::Lesen(const QStringList &argumente, bool vorQt) {
    // parse takes the first element as the program name; an unknown option or a missing value
    // makes it fail, and errorText supplies the message.
    if (!m_parser.parse(vorQt ? OhneQtOptionen(argumente) : argumente)) {
        return Fehlerhaft(m_parser.errorText());
    }
    Befehl b;
    // Help wins over every other option, even an unreadable bench file or a bad language.
    if (m_parser.isSet(m_hilfe)) {
        b.art = Befehl::Hilfe;
        return b;
    }
    // --version names the library this start would use, so a bench file
    // given with it is read first.
    if (m_parser.isSet(m_pruefstand)) {
        // Read before anything starts: a half-read bench never runs.
        b.optionen.pruefstandDatei = m_parser.value(m_pruefstand);
        const buslib::Ladeergebnis e =
            buslib::PruefstandAusBenutzerdatei(b.optionen.pruefstandDatei);
        // On failure e.Fehler completes the message after "Bench file".
        if (!e.Stand) {
            return Fehlerhaft(QStringLiteral("Bench file %1").arg(e.Fehler));
        }
        b.optionen.pruefstand = e.Stand;
    }
    // Version returns with the loaded bench in optionen, so Beantworten can set up the bus from
    // it; language and positional arguments are not checked then.
    if (m_parser.isSet(m_version)) {
        b.art = Befehl::Version;
        return b;
    }
    // Only the second reading refuses positional arguments, since before Qt they may be values of
    // Qt's options, such as xcb.
    if (!vorQt && !m_parser.positionalArguments().isEmpty()) {
        return Fehlerhaft(QStringLiteral("Unexpected argument '%1'.")
                              .arg(m_parser.positionalArguments().first()));
    }
    b.optionen.alleOeffnen = m_parser.isSet(m_alleOeffnen);
    // A bad --lang is refused on both readings, so the start can already end before Qt.
    if (m_parser.isSet(m_sprache)) {
        const QString wert = m_parser.value(m_sprache);
        b.optionen.sprache = SpracheAusKuerzel(wert);
        if (b.optionen.sprache.isEmpty()) {
            return Fehlerhaft(QStringLiteral("Unknown language '%1': use DE, EN or CZ.").arg(wert));
        }
    }
    return b;
}

// Version 3.1.7 becomes "3.1.7". The first line holds title, version, edition and exe name; the
// second holds the bus library's version and its description.
QString Versionstext() {
    const Programmversion v = BauVersion();
    const QString nummer = QStringLiteral("%1.%2.%3").arg(v.major).arg(v.minor).arg(v.revision);
    return QStringLiteral("%1 (version %2), %3 (%4)\nBus library: %5, %6")
        .arg(ProgrammTitel(ui::Produktname(), v), nummer, Ausgabename(), ui::Exename(),
             bus::HoleDllVersion(), bus::BeschreibeBibliothek(bus::Bibliothek()));
}

// Starten prints nothing and returns 0, like help and version; only Fehler writes to fehler,
// flushes it and returns 2.
int Beantworten(const Befehl &befehl, const Befehlszeile &zeile, QTextStream &aus,
                QTextStream &fehler) {
    switch (befehl.art) {
    case Befehl::Hilfe:
        aus << zeile.Hilfetext();
        break;
    case Befehl::Version:
        // The bus is set up from the options first, so that Versionstext describes the library
        // this start, with any bench file, would use.
        BusBereitstellen(befehl.optionen);
        aus << Versionstext() << '\n';
        break;
    case Befehl::Fehler:
        fehler << ui::Exename() << ": " << befehl.fehler << '\n'
               << ui::Exename() << " --help lists the options.\n";
        fehler.flush();
        return kFalscheBefehlszeile;
    case Befehl::Starten:
        break;
    }
    aus.flush();
    return 0;
}

} // namespace app
