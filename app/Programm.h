// The running program: the bus library, the main window and what binds them.
#pragma once

#include <QString>
#include <memory>

namespace buslib {
class Pruefstand;
}

namespace app {

class MDI;

// What one run takes from its command line; none of it is stored.
struct Startoptionen {
    // The language of this run as the settings name it ("DEU", "ENG", "CZH");
    // empty: the stored choice, asked for on a first start.
    QString sprache;
    // A bench description to simulate instead of the built-in one, loaded
    // and checked before any window opens.
    QString pruefstandDatei;
    std::shared_ptr<buslib::Pruefstand> pruefstand;
    // Search the bus once the main window stands and open every handheld
    // found, as the search's OK with every box checked does.
    bool alleOeffnen = false;
};

// Installs the stand-in on the bench the options name, if they name one;
// otherwise loads the bus library by name unless one is installed already
// (tests install a bench).
void BusBereitstellen(const Startoptionen &optionen);

class Programm {
public:
    explicit Programm(const Startoptionen &optionen = {});
    ~Programm();
    MDI *Hauptfenster() const { return m_mdi.get(); }
    // Returns the number of instrument windows open afterwards.
    int Starten();
    // Opens the journal set aside at the start (done after the first frame).
    void JournalOeffnen();

private:
    std::unique_ptr<MDI> m_mdi;
    bool m_alleOeffnen = false;
};

} // namespace app
