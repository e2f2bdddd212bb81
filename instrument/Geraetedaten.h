// What a window knows of its instrument: identification, channels and the
// logger's state. Tabs receive it instead of reaching into the window.
#pragma once

#include <QString>
#include <QVector>

#include <cstdint>

namespace instrument {

// The most channels an instrument of any family has; a larger count from the
// bus is a garbled answer.
constexpr int MaxKanaele = 16;

struct Geraetedaten {
    int16_t MyIndex = 0;
    int16_t Basisadresse = 0;
    // The instrument stopped answering: the window is a passive display of
    // what it read (Basisadresse 0), not a window of a file.
    bool Verbindungsverlust = false;
    QString Filename;
    // The window's caption: the title of its message boxes.
    QString Titel;

    int32_t Kanalanzahl = 0;
    double Firmwareversion = 0;
    int32_t Geraetecode = 0;
    uint32_t Typkennung = 0;
    QString Typbezeichnung;
    // The window's heading: name, id and version.
    QString Typzeile;
    // Per channel, indexed 1..Kanalanzahl; index 0 unused.
    QVector<int32_t> Dezimalstellen;
    QVector<double> BereichMin;
    QVector<double> BereichMax;
    QVector<int32_t> Einheitcode;
    QVector<int32_t> Messartcode;
    QVector<QString> Einheit;
    QVector<QString> Messart;

    // Logger state.
    bool IsLogger = false;
    bool LoggerAktiviert = false;
    bool LoggerZyklisch = false;
    int32_t LoggerZykluszeit = 0;
    int32_t LoggerStatus = 0;
    bool IsAktiv = false;
    int32_t Info_Datensaetze = 0;
    bool LoggerDatenVorhanden = false;
    bool LoggerDeaktiviert() const { return IsLogger && !LoggerAktiviert; }

    void KanaeleAnlegen(int anzahl) {
        const int n = anzahl + 1;
        Dezimalstellen.fill(0, n);
        BereichMin.fill(0, n);
        BereichMax.fill(0, n);
        Einheitcode.fill(0, n);
        Messartcode.fill(0, n);
        Einheit.fill(QString(), n);
        Messart.fill(QString(), n);
    }
    // Channel k answers at the base address + k - 1.
    int16_t Kanaladresse(int k) const { return static_cast<int16_t>(Basisadresse + k - 1); }
};

} // namespace instrument
