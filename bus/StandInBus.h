// The bus library backed by a simulated bench in this process. The bench is
// shared, so that a test keeps a handle to it after installing the bus with
// SetzeBus and can inject faults or look at an instrument's state.
#pragma once

#include "bus/BusBibliothek.h"
#include "buslib/Pruefstand.h"

#include <QObject>
#include <QString>
#include <memory>

namespace bus {

class StandInBus : public BusBibliothek {
public:
    // herkunft names where the bench came from, for --version.
    explicit StandInBus(std::shared_ptr<buslib::Pruefstand> stand, QString herkunft = QString());
    ~StandInBus() override;
    StandInBus(const StandInBus &) = delete;
    StandInBus &operator=(const StandInBus &) = delete;

    buslib::Pruefstand &Stand() const { return *m_stand; }
    const QString &Herkunft() const { return m_herkunft; }
    const std::shared_ptr<buslib::Pruefstand> &GeteilterStand() const { return m_stand; }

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
    std::shared_ptr<buslib::Pruefstand> m_stand;
    QString m_herkunft;
    QMetaObject::Connection m_leitungAbwarten;
};

} // namespace bus
