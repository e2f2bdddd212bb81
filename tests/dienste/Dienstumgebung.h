// Services on the bench without any window: the port is open and the bench
// records every call, so that a test sees exactly what an instrument got.
#pragma once

#include "bus/BusBibliothek.h"
#include "buslib/Umrechnung.h"
#include "support/Pruefumgebung.h"

#include <gtest/gtest.h>

namespace testhilfe {

class Dienstumgebung : public Pruefumgebung {
protected:
    void Oeffne(const char *json = nullptr) {
        if (json) {
            Bank(json);
        }
        ASSERT_GE(bus::Bus().VXOpenCom(2, 4800, 8), 0);
        stand->Protokollieren(true);
        stand->ProtokollLoeschen();
    }

    // A float held in the two parameter words p, p + 1 of the standard set.
    float Einzel(int16_t adresse, int p) {
        float wert = 0;
        const auto &par = Geraet(adresse).Parameter;
        EXPECT_EQ(buslib::WorteZuFloat(par.Wort(0, p), par.Wort(0, p + 1), wert), 0);
        return wert;
    }

    // Calls of command 248 that write (256 + p in the value buffer).
    int Parameterschreibungen() const {
        int n = 0;
        for (const auto &a : stand->Protokoll()) {
            n += a.Befehl == 248 && a.WertEin >= 256 ? 1 : 0;
        }
        return n;
    }

    // A fault on the n-th call of command 248 with this value in the buffer.
    void StoereParameter(int16_t adresse, int teilcode, int16_t ergebnis, int abAufruf = 1) {
        buslib::Stoerung s;
        s.Adresse = adresse;
        s.Befehl = 248;
        s.Teilcode = teilcode;
        s.Ergebnis = ergebnis;
        s.AbAufruf = abAufruf;
        s.Anzahl = 1;
        stand->Stoere(s);
    }
};

} // namespace testhilfe
