/*
 * Adapts a shared simulated bench to the bus library interface. Each library function passes its
 * arguments unchanged to the bench and returns the bench's result, so output parameters and
 * buffers are filled by the bench itself. The constructor hooks the bench's line waiting into the
 * Qt event loop, and the destructor removes that hook.
 */
#include "bus/StandInBus.h"

#include <QAbstractEventDispatcher>

#include <stdexcept>

namespace bus {

StandInBus::StandInBus(std::shared_ptr<buslib::Pruefstand> stand, QString herkunft)
    : m_stand(std::move(stand)), m_herkunft(std::move(herkunft)) {
    // A null bench is refused at once, since every forward dereferences it.
    if (!m_stand) {
        throw std::invalid_argument("StandInBus needs a bench");
    }
    // The bench sleeps its line time in pieces; the last piece is slept
    // before the program waits for the user again, so that the program is
    // blocked for as long as the line takes, as by a real line.
    if (QAbstractEventDispatcher *schleife = QAbstractEventDispatcher::instance()) {
        // Made only when an event dispatcher exists; the lambda captures a raw pointer, so the
        // hook does not itself keep the bench alive.
        m_leitungAbwarten = QObject::connect(schleife, &QAbstractEventDispatcher::aboutToBlock,
                                             [stand = m_stand.get()] { stand->LeitungAbwarten(); });
    }
}

StandInBus::~StandInBus() {
    // Once this object is gone, its share no longer keeps the bench alive, and the hook's raw
    // pointer could outlive it.
    QObject::disconnect(m_leitungAbwarten);
}

// Like every forward below: no checks or translation, and the bench's return code goes straight
// back.
int16_t StandInBus::VXOpenCom(int16_t port, int32_t baud, int16_t bits) {
    return m_stand->VXOpenCom(port, baud, bits);
}

int16_t StandInBus::VXCloseCom() {
    return m_stand->VXCloseCom();
}

int16_t StandInBus::VXSysinit(int16_t mode) {
    return m_stand->VXSysinit(mode);
}

int32_t StandInBus::VXReadID(int16_t index) {
    return m_stand->VXReadID(index);
}

int16_t StandInBus::VXReadAddress(int16_t index) {
    return m_stand->VXReadAddress(index);
}

int16_t StandInBus::VXTransmit(int16_t address, int16_t command, int16_t &status, double &value,
                               int32_t &data) {
    return m_stand->VXTransmit(address, command, status, value, data);
}

int16_t StandInBus::VXTransmitString(int16_t address, int16_t command, int16_t &status,
                                     uint8_t *buffer, int32_t &data) {
    return m_stand->VXTransmitString(address, command, status, buffer, data);
}

int16_t StandInBus::GetVersionNumber() {
    return m_stand->GetVersionNumber();
}

int16_t StandInBus::GetType(int32_t typeId, char *buffer256) {
    return m_stand->GetType(typeId, buffer256);
}

int16_t StandInBus::GetUnit(int32_t code, char *buffer256) {
    return m_stand->GetUnit(code, buffer256);
}

int16_t StandInBus::GetMeasurement(int32_t code, char *buffer256) {
    return m_stand->GetMeasurement(code, buffer256);
}

int16_t StandInBus::GetErrorMessageRet(int32_t code, char *buffer256) {
    return m_stand->GetErrorMessageRet(code, buffer256);
}

int16_t StandInBus::GetErrorMessageFL(double value, char *buffer256) {
    return m_stand->GetErrorMessageFL(value, buffer256);
}

int16_t StandInBus::ConvertIntsToFloat(int32_t word1, int32_t word2, float &value) {
    return m_stand->ConvertIntsToFloat(word1, word2, value);
}

int16_t StandInBus::ConvertFloatToInts(float value, int32_t &word1, int32_t &word2) {
    return m_stand->ConvertFloatToInts(value, word1, word2);
}

int16_t StandInBus::ConvertIntsToDate(int32_t word1, int32_t word2, double &date) {
    return m_stand->ConvertIntsToDate(word1, word2, date);
}

int16_t StandInBus::SearchForComPorts(int16_t *ports257, int16_t &count) {
    return m_stand->SearchForComPorts(ports257, count);
}

} // namespace bus
