// The bus library as the program sees it: the maker's function set, one
// process-wide instance. Every instrument command goes through Bus().
#pragma once

#include <cstdint>
#include <memory>

namespace bus {

class BusBibliothek {
public:
    virtual ~BusBibliothek() = default;

    virtual int16_t VXOpenCom(int16_t port, int32_t baud, int16_t bits) = 0;
    virtual int16_t VXCloseCom() = 0;
    virtual int16_t VXSysinit(int16_t mode) = 0;
    virtual int32_t VXReadID(int16_t index) = 0;
    virtual int16_t VXReadAddress(int16_t index) = 0;
    virtual int16_t VXTransmit(int16_t address, int16_t command, int16_t &status, double &value,
                               int32_t &data) = 0;
    // buffer holds at least 256 bytes.
    virtual int16_t VXTransmitString(int16_t address, int16_t command, int16_t &status,
                                     uint8_t *buffer, int32_t &data) = 0;
    virtual int16_t GetVersionNumber() = 0;
    // The text functions fill a 256-byte buffer with a zero-terminated text.
    virtual int16_t GetType(int32_t typeId, char *buffer256) = 0;
    virtual int16_t GetUnit(int32_t code, char *buffer256) = 0;
    virtual int16_t GetMeasurement(int32_t code, char *buffer256) = 0;
    virtual int16_t GetErrorMessageRet(int32_t code, char *buffer256) = 0;
    virtual int16_t GetErrorMessageFL(double value, char *buffer256) = 0;
    virtual int16_t ConvertIntsToFloat(int32_t word1, int32_t word2, float &value) = 0;
    virtual int16_t ConvertFloatToInts(float value, int32_t &word1, int32_t &word2) = 0;
    virtual int16_t ConvertIntsToDate(int32_t word1, int32_t word2, double &date) = 0;
    // ports257 has room for 257 port numbers.
    virtual int16_t SearchForComPorts(int16_t *ports257, int16_t &count) = 0;
};

// The installed library, through the bus trace; Bus() must not be called
// before one is installed.
BusBibliothek &Bus();
// The installed library itself, for asking what kind it is.
BusBibliothek &Bibliothek();
bool BusInstalliert();
// Installs a library and returns the one it replaces.
std::unique_ptr<BusBibliothek> SetzeBus(std::unique_ptr<BusBibliothek> neu);

// The one program-wide status word passed to every VXTransmit.
extern int16_t BusStatus;

} // namespace bus
