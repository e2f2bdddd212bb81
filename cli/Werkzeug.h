// The command-line tool: every read and write of the program without a
// window, with exit codes and machine-readable output.
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <QTextStream>

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

namespace cli {

// The worst of all instruments a command touched wins.
enum Ausgang : int {
    Erledigt = 0,     // all done and verified
    Abweichung = 1,   // the instrument refused, clipped or did not read back something
    Bedienfehler = 2, // usage, file or bench error
    KeineAntwort = 3, // no instrument answered
    Gesperrt = 4,     // a write guard refused
};

class Werkzeug {
public:
    Werkzeug(QTextStream &aus, QTextStream &fehler) : m_aus(aus), m_fehler(fehler) {}

    // The whole run: options, bus, command. Returns the exit code.
    int Ausfuehren(const QStringList &argumente);

    // Set from a signal handler: a stream ends cleanly after its record.
    static std::atomic<bool> Abbruch;

private:
    int Scan();
    int Info(int16_t adresse, QJsonObject &j);
    int Werte(const std::vector<int16_t> &adressen);
    int Uhr(int16_t adresse, QJsonObject &j);
    int KurveLesen(int16_t adresse, QJsonObject &j);
    int KurveSchreiben(int16_t adresse, QJsonObject &j);
    int DruckLesen(int16_t adresse, QJsonObject &j);
    int DruckSchreiben(int16_t adresse, QJsonObject &j);
    int FeuchteLesen(int16_t adresse, QJsonObject &j);
    int FeuchteSchreiben(int16_t adresse, QJsonObject &j);
    int KennungenLesen(int16_t adresse, QJsonObject &j);
    int KennungenSchreiben(int16_t adresse, QJsonObject &j);
    int Alarm(int16_t adresse, QJsonObject &j);
    int Historie(int16_t adresse, QJsonObject &j);
    int Journalliste(const std::vector<int16_t> &adressen);
    int Sicherung(int16_t adresse, QJsonObject &j);
    int Wiederherstellung(const QString &ordner, std::optional<int16_t> adresse);
    // The file name for one address: %a stands for it.
    QString Datei(int16_t adresse) const;

    // Runs `tun` for each address, one after the other, and reports each.
    int JedeAdresse(const std::vector<int16_t> &adressen,
                    int (Werkzeug::*tun)(int16_t, QJsonObject &));
    void Meldung(const QString &text);
    void Zeile(const QString &text);
    bool Erreichbar(int16_t adresse, QJsonObject &j, int &ausgang);
    int Busfehler(int16_t code, QJsonObject &j);
    QString Kopf() const;

    QTextStream &m_aus;
    QTextStream &m_fehler;
    bool m_json = false;
    bool m_leise = false;
    bool m_korrekturenLoeschen = false;
    bool m_stellen = false;
    QString m_befehl;
    QString m_datei;
    QString m_csv;
    double m_abstand = 0;
    int m_anzahl = 1;
    int m_kurve = 1;
    int m_kanal = 1;
    std::optional<double> m_min, m_max;
    std::optional<int32_t> m_verzoegerung;
    std::optional<bool> m_alarmAn;
    bool m_erzwingen = false;
    QJsonArray m_ergebnisse;
};

} // namespace cli
