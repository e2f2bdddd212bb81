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
    void Starten();

private:
    std::unique_ptr<MDI> m_mdi;
};

} // namespace app
