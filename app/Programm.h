// The running program: the bus library, the main window and what binds them.
#pragma once

#include <memory>

namespace app {

class MDI;

class Programm {
public:
    // Loads the bus library by name unless one is installed already (tests install a bench).
    Programm();
    ~Programm();
    MDI *Hauptfenster() const { return m_mdi.get(); }
    void Starten();

private:
    std::unique_ptr<MDI> m_mdi;
};

} // namespace app
