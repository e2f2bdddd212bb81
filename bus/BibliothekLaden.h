// Loading the bus library by name.
//
// The maker's library is used when it can be loaded and exports the whole
// function set. A library that loads but lacks one of the functions is not
// used at all: calling into half a library would fail in the middle of an
// instrument dialogue, so the program falls back to the stand-in instead.
#pragma once

#include "bus/BusBibliothek.h"
#include "buslib/vxapi.h"

#include <QLibrary>
#include <QString>
#include <memory>

namespace bus {

class DllBus : public BusBibliothek {
public:
    // Loads a library by name (platform prefix and suffix are added) or by
    // path. Null when it cannot be loaded or lacks a function; *fehler then
    // says why.
    static std::unique_ptr<DllBus> Lade(const QString &name, QString *fehler = nullptr);

    // The file the library was loaded from, with the folder the search found
    // it in where the system tells.
    QString Pfad() const;

    int16_t VXOpenCom(int16_t port, int32_t baud, int16_t bits) override;
    int16_t VXCloseCom() override;
    int16_t VXSysinit(int16_t mode) override;
    int32_t VXReadID(int16_t index) override;
    int16_t VXReadAddress(int16_t index) override;
    int16_t VXTransmit(int16_t address, int16_t command, int16_t &status, double &value,
                       int32_t &data) override;
    int16_t VXTransmitString(int16_t address, int16_t command, int16_t &status, uint8_t *buffer,
                             int32_t &data) override;
    int16_t GetVersionNumber() override;
    int16_t GetType(int32_t typeId, char *buffer256) override;
    int16_t GetUnit(int32_t code, char *buffer256) override;
    int16_t GetMeasurement(int32_t code, char *buffer256) override;
    int16_t GetErrorMessageRet(int32_t code, char *buffer256) override;
    int16_t GetErrorMessageFL(double value, char *buffer256) override;
    int16_t ConvertIntsToFloat(int32_t word1, int32_t word2, float &value) override;
    int16_t ConvertFloatToInts(float value, int32_t &word1, int32_t &word2) override;
    int16_t ConvertIntsToDate(int32_t word1, int32_t word2, double &date) override;
    int16_t SearchForComPorts(int16_t *ports257, int16_t &count) override;

private:
    DllBus() = default;

    // Never unloaded: the library may hold threads or static state the
    // process still refers to at exit.
    QLibrary m_bibliothek;
    VXOpenCom_t m_openCom = nullptr;
    VXCloseCom_t m_closeCom = nullptr;
    VXSysinit_t m_sysinit = nullptr;
    VXReadID_t m_readId = nullptr;
    VXReadAddress_t m_readAddress = nullptr;
    VXTransmit_t m_transmit = nullptr;
    VXTransmitString_t m_transmitString = nullptr;
    GetVersionNumber_t m_version = nullptr;
    GetType_t m_type = nullptr;
    GetUnit_t m_unit = nullptr;
    GetMeasurement_t m_measurement = nullptr;
    GetErrorMessageRet_t m_errorRet = nullptr;
    GetErrorMessageFL_t m_errorFl = nullptr;
    ConvertIntsToFloat_t m_intsToFloat = nullptr;
    ConvertFloatToInts_t m_floatToInts = nullptr;
    ConvertIntsToDate_t m_intsToDate = nullptr;
    SearchForComPorts_t m_searchPorts = nullptr;
};

// The maker's library when present, otherwise the stand-in on the embedded
// default bench (an empty bench should that fail to load).
std::unique_ptr<BusBibliothek> LadeBibliothek(const QString &name = QStringLiteral("VEXOB32E"));

// Which library this is: the maker's with the file it came from, or the
// stand-in with its bench. A technician reads it to know whether the
// instruments they see are real.
QString BeschreibeBibliothek(BusBibliothek &bibliothek);

} // namespace bus
