// The function set as C exports over one process-wide bench, the embedded
// default one, so that the program can load the stand-in by name like the
// maker's library. Built as the shared library kvxbus.
#include "buslib/Pruefstand.h"
#include "buslib/PruefstandLaden.h"
#include "buslib/vxapi.h"

namespace {

// Every export goes through this one bench, so a port opened by VXOpenCom remains open for later
// calls. The function-local static is built on the first call only; C++ makes that initialisation
// happen once even when several threads call at the same time. The bench then lives until the
// process ends.
buslib::Pruefstand &Stand() {
    // An unreadable default bench leaves an empty one: the program then finds
    // no instruments instead of failing to load the library.
    static const std::shared_ptr<buslib::Pruefstand> stand = [] {
        auto e = buslib::StandardPruefstand();
        // When StandardPruefstand yields no bench, an empty bench is made instead.
        return e.Stand ? e.Stand : std::make_shared<buslib::Pruefstand>();
    }();
    return *stand;
}

// Null output pointers are answered with UngueltigesArgument, and the bench is not called.
int16_t NullPuffer() {
    return buslib::ergebnis::UngueltigesArgument;
}

} // namespace

extern "C" {

VX_EXPORT int16_t VX_CALL VXOpenCom(int16_t port, int32_t baud, int16_t bits) {
    return Stand().VXOpenCom(port, baud, bits);
}

VX_EXPORT int16_t VX_CALL VXCloseCom() {
    return Stand().VXCloseCom();
}

VX_EXPORT int16_t VX_CALL VXSysinit(int16_t mode) {
    return Stand().VXSysinit(mode);
}

VX_EXPORT int32_t VX_CALL VXReadID(int16_t index) {
    return Stand().VXReadID(index);
}

VX_EXPORT int16_t VX_CALL VXReadAddress(int16_t index) {
    return Stand().VXReadAddress(index);
}

VX_EXPORT int16_t VX_CALL VXTransmit(int16_t address, int16_t command, int16_t *status,
                                     double *value, int32_t *data) {
    // The pointers are checked here so that the bench receives references and never a null.
    if (!status || !value || !data) {
        return NullPuffer();
    }
    return Stand().VXTransmit(address, command, *status, *value, *data);
}

VX_EXPORT int16_t VX_CALL VXTransmitString(int16_t address, int16_t command, int16_t *status,
                                           uint8_t *buffer, int32_t *data) {
    // Only null is checked here; the buffer's size is not.
    if (!status || !buffer || !data) {
        return NullPuffer();
    }
    return Stand().VXTransmitString(address, command, *status, buffer, *data);
}

VX_EXPORT int16_t VX_CALL GetVersionNumber() {
    return Stand().GetVersionNumber();
}

VX_EXPORT int16_t VX_CALL GetType(int32_t typeId, char *buffer256) {
    return Stand().GetType(typeId, buffer256);
}

VX_EXPORT int16_t VX_CALL GetUnit(int32_t code, char *buffer256) {
    return Stand().GetUnit(code, buffer256);
}

VX_EXPORT int16_t VX_CALL GetMeasurement(int32_t code, char *buffer256) {
    return Stand().GetMeasurement(code, buffer256);
}

VX_EXPORT int16_t VX_CALL GetErrorMessageRet(int32_t code, char *buffer256) {
    return Stand().GetErrorMessageRet(code, buffer256);
}

VX_EXPORT int16_t VX_CALL GetErrorMessageFL(double value, char *buffer256) {
    return Stand().GetErrorMessageFL(value, buffer256);
}

VX_EXPORT int16_t VX_CALL ConvertIntsToFloat(int32_t word1, int32_t word2, float *value) {
    if (!value) {
        return NullPuffer();
    }
    return Stand().ConvertIntsToFloat(word1, word2, *value);
}

VX_EXPORT int16_t VX_CALL ConvertFloatToInts(float value, int32_t *word1, int32_t *word2) {
    if (!word1 || !word2) {
        return NullPuffer();
    }
    return Stand().ConvertFloatToInts(value, *word1, *word2);
}

VX_EXPORT int16_t VX_CALL ConvertIntsToDate(int32_t word1, int32_t word2, double *date) {
    if (!date) {
        return NullPuffer();
    }
    return Stand().ConvertIntsToDate(word1, word2, *date);
}

VX_EXPORT int16_t VX_CALL SearchForComPorts(int16_t *ports257, int16_t *count) {
    // Only the count pointer is checked here; ports257 is passed on as given.
    if (!count) {
        return NullPuffer();
    }
    return Stand().SearchForComPorts(ports257, *count);
}

} // extern "C"
