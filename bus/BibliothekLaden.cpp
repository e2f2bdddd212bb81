/*
 * Loads the bus library through QLibrary and resolves every exported function into a member
 * pointer of DllBus; the library is handed out only when all of them resolve. Each DllBus method
 * forwards to its pointer, turning reference arguments into pointers. LadeBibliothek tries the
 * library first and otherwise returns a StandInBus on the built-in bench, or on an empty
 * Pruefstand if that bench fails to load, so the caller never gets null. BeschreibeBibliothek
 * tells by dynamic type which of the two is in use.
 */
#include "bus/BibliothekLaden.h"

#include "bus/StandInBus.h"
#include "buslib/PruefstandLaden.h"

#include <QFile>
#include <QStringList>

#ifdef Q_OS_UNIX
#include <dlfcn.h>
#endif

namespace bus {

namespace {

// A missing name is recorded rather than reported at once, so one call sequence can collect every
// gap.
template <typename F>
void Hole(QLibrary &bibliothek, const char *name, F &ziel, QStringList &fehlend) {
    // QFunctionPointer is void (*)(), which converts to any function pointer
    // type without a cast warning.
    ziel = reinterpret_cast<F>(bibliothek.resolve(name));
    if (!ziel) {
        fehlend.append(QString::fromLatin1(name));
    }
}

} // namespace

std::unique_ptr<DllBus> DllBus::Lade(const QString &name, QString *fehler) {
    // The constructor is private, so make_unique cannot reach it; all function pointers start
    // null.
    std::unique_ptr<DllBus> bus(new DllBus);
    bus->m_bibliothek.setFileName(name);
    if (!bus->m_bibliothek.load()) {
        if (fehler) {
            *fehler = bus->m_bibliothek.errorString();
        }
        return nullptr;
    }
    // Every symbol is resolved before checking, so the error message names all missing functions,
    // not just the first.
    QStringList fehlend;
    QLibrary &b = bus->m_bibliothek;
    Hole(b, "VXOpenCom", bus->m_openCom, fehlend);
    Hole(b, "VXCloseCom", bus->m_closeCom, fehlend);
    Hole(b, "VXSysinit", bus->m_sysinit, fehlend);
    Hole(b, "VXReadID", bus->m_readId, fehlend);
    Hole(b, "VXReadAddress", bus->m_readAddress, fehlend);
    Hole(b, "VXTransmit", bus->m_transmit, fehlend);
    Hole(b, "VXTransmitString", bus->m_transmitString, fehlend);
    Hole(b, "GetVersionNumber", bus->m_version, fehlend);
    Hole(b, "GetType", bus->m_type, fehlend);
    Hole(b, "GetUnit", bus->m_unit, fehlend);
    Hole(b, "GetMeasurement", bus->m_measurement, fehlend);
    Hole(b, "GetErrorMessageRet", bus->m_errorRet, fehlend);
    Hole(b, "GetErrorMessageFL", bus->m_errorFl, fehlend);
    Hole(b, "ConvertIntsToFloat", bus->m_intsToFloat, fehlend);
    Hole(b, "ConvertFloatToInts", bus->m_floatToInts, fehlend);
    Hole(b, "ConvertIntsToDate", bus->m_intsToDate, fehlend);
    Hole(b, "SearchForComPorts", bus->m_searchPorts, fehlend);
    if (!fehlend.isEmpty()) {
        if (fehler) {
            *fehler =
                QStringLiteral("%1 lacks %2").arg(b.fileName(), fehlend.join(QStringLiteral(", ")));
        }
        // Returning null drops the whole object: a partly resolved library is never handed out.
        return nullptr;
    }
    return bus;
}

QString DllBus::Pfad() const {
#ifdef Q_OS_UNIX
    // QLibrary keeps the name it was given; only the dynamic loader knows
    // the folder its search found the library in.
    Dl_info info{};
    // m_version is non-null once Lade succeeded, and dladdr maps that address to the file of the
    // image it lies in. When dladdr fails, or off Unix, the name as given is returned.
    if (dladdr(reinterpret_cast<void *>(m_version), &info) != 0 && info.dli_fname) {
        return QFile::decodeName(info.dli_fname);
    }
#endif
    return m_bibliothek.fileName();
}

int16_t DllBus::VXOpenCom(int16_t port, int32_t baud, int16_t bits) {
    return m_openCom(port, baud, bits);
}

int16_t DllBus::VXCloseCom() {
    return m_closeCom();
}

int16_t DllBus::VXSysinit(int16_t mode) {
    return m_sysinit(mode);
}

int32_t DllBus::VXReadID(int16_t index) {
    return m_readId(index);
}

int16_t DllBus::VXReadAddress(int16_t index) {
    return m_readAddress(index);
}

// The callers' variables are passed by address, so the library writes status, value and data into
// them directly.
int16_t DllBus::VXTransmit(int16_t address, int16_t command, int16_t &status, double &value,
                           int32_t &data) {
    return m_transmit(address, command, &status, &value, &data);
}

int16_t DllBus::VXTransmitString(int16_t address, int16_t command, int16_t &status, uint8_t *buffer,
                                 int32_t &data) {
    return m_transmitString(address, command, &status, buffer, &data);
}

int16_t DllBus::GetVersionNumber() {
    return m_version();
}

int16_t DllBus::GetType(int32_t typeId, char *buffer256) {
    return m_type(typeId, buffer256);
}

int16_t DllBus::GetUnit(int32_t code, char *buffer256) {
    return m_unit(code, buffer256);
}

int16_t DllBus::GetMeasurement(int32_t code, char *buffer256) {
    return m_measurement(code, buffer256);
}

int16_t DllBus::GetErrorMessageRet(int32_t code, char *buffer256) {
    return m_errorRet(code, buffer256);
}

int16_t DllBus::GetErrorMessageFL(double value, char *buffer256) {
    return m_errorFl(value, buffer256);
}

int16_t DllBus::ConvertIntsToFloat(int32_t word1, int32_t word2, float &value) {
    return m_intsToFloat(word1, word2, &value);
}

int16_t DllBus::ConvertFloatToInts(float value, int32_t &word1, int32_t &word2) {
    return m_floatToInts(value, &word1, &word2);
}

int16_t DllBus::ConvertIntsToDate(int32_t word1, int32_t word2, double &date) {
    return m_intsToDate(word1, word2, &date);
}

int16_t DllBus::SearchForComPorts(int16_t *ports257, int16_t &count) {
    return m_searchPorts(ports257, &count);
}

std::unique_ptr<BusBibliothek> LadeBibliothek(const QString &name) {
    // No error string is requested here, so the reason the library failed is dropped.
    if (auto dll = DllBus::Lade(name)) {
        return dll;
    }
    auto e = buslib::StandardPruefstand();
    // The fallback to an empty bench means a technician still gets a working, if device-less,
    // library along with the load error in its description.
    if (!e.Stand) {
        return std::make_unique<StandInBus>(
            std::make_shared<buslib::Pruefstand>(),
            QStringLiteral("an empty bench (the built-in one failed to load: %1)").arg(e.Fehler));
    }
    return std::make_unique<StandInBus>(e.Stand, QStringLiteral("the built-in simulated bench"));
}

QString BeschreibeBibliothek(BusBibliothek &bibliothek) {
    // The checks run in this order; any other BusBibliothek gets the generic text at the end.
    if (auto *dll = dynamic_cast<DllBus *>(&bibliothek)) {
        return QStringLiteral("the maker's library, loaded from %1").arg(dll->Pfad());
    }
    if (auto *standIn = dynamic_cast<StandInBus *>(&bibliothek)) {
        const buslib::Pruefstand &stand = standIn->Stand();
        // An empty Herkunft gets a generic name so the sentence still reads.
        const QString herkunft = standIn->Herkunft().isEmpty() ? QStringLiteral("a simulated bench")
                                                               : standIn->Herkunft();
        // Fills in the origin, the number of devices on the bench and Busschnittstelle as the COM
        // port number.
        return QStringLiteral("the program's stand-in on %1, %2 devices on the bus at COM%3")
            .arg(herkunft)
            .arg(stand.Geraete().size())
            .arg(stand.Busschnittstelle);
    }
    return QStringLiteral("a library of no known kind");
}

} // namespace bus
