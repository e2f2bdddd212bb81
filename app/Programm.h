// The running program: the bus library, the main window and what binds them.
#pragma once

#include <QString>
#include <memory>

namespace app {

class MDI;

// What one run takes from its command line; none of it is stored.
struct Startoptionen {
    // The language of this run as the settings name it ("DEU", "ENG", "CZH");
    // empty: the stored choice, asked for on a first start.
    QString sprache;
};

// Loads the bus library by name unless one is installed already (tests install a bench).
void BusBereitstellen();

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
