// The C function set of the bus library, as the program calls it. The maker's
// library exports these names; the stand-in in this folder exports the same
// set when it is built as a shared library.
#pragma once

#include <cstdint>

#if defined(_WIN32)
#define VX_CALL __stdcall
#define VX_EXPORT __attribute__((dllexport))
#else
#define VX_CALL
#define VX_EXPORT __attribute__((visibility("default")))
#endif

extern "C" {
using VXOpenCom_t = int16_t(VX_CALL *)(int16_t port, int32_t baud, int16_t bits);
using VXCloseCom_t = int16_t(VX_CALL *)();
using VXSysinit_t = int16_t(VX_CALL *)(int16_t mode);
using VXReadID_t = int32_t(VX_CALL *)(int16_t index);
using VXReadAddress_t = int16_t(VX_CALL *)(int16_t index);
using VXTransmit_t = int16_t(VX_CALL *)(int16_t address, int16_t command, int16_t *status,
                                        double *value, int32_t *data);
using VXTransmitString_t = int16_t(VX_CALL *)(int16_t address, int16_t command, int16_t *status,
                                              uint8_t *buffer, int32_t *data);
using GetVersionNumber_t = int16_t(VX_CALL *)();
using GetType_t = int16_t(VX_CALL *)(int32_t typeId, char *buffer256);
using GetUnit_t = int16_t(VX_CALL *)(int32_t code, char *buffer256);
using GetMeasurement_t = int16_t(VX_CALL *)(int32_t code, char *buffer256);
using GetErrorMessageRet_t = int16_t(VX_CALL *)(int32_t code, char *buffer256);
using GetErrorMessageFL_t = int16_t(VX_CALL *)(double value, char *buffer256);
using ConvertIntsToFloat_t = int16_t(VX_CALL *)(int32_t word1, int32_t word2, float *value);
using ConvertFloatToInts_t = int16_t(VX_CALL *)(float value, int32_t *word1, int32_t *word2);
using ConvertIntsToDate_t = int16_t(VX_CALL *)(int32_t word1, int32_t word2, double *date);
using SearchForComPorts_t = int16_t(VX_CALL *)(int16_t *ports257, int16_t *count);
}
