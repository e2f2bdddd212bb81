/*
 * Gives each test a fresh settings folder, the test clock and scripted dialogs in place of the
 * program's own, an English locale and language, and cleared bus state. TearDown puts back the
 * clock and dialogs it displaced and unsets the settings folder.
 */
#include "support/Umgebung.h"

#include "bus/GeraeteTabelle.h"
#include "bus/Zustand.h"
#include "bus/frm_KVXOeffnen.h"
#include "settings/Einstellungen.h"
#include "settings/Stuetzpunkte.h"
#include "texts/Texte.h"
#include "ui/Edition.h"

#include <QLocale>

namespace testhilfe {

void Umgebung::SetUp() {
    // A temporary folder that could not be made stops the test before any setting points at it.
    ASSERT_TRUE(ordner.isValid());
    settings::SetzeOrdner(ordner.path());
    settings::ErstStart = false;
    settings::FuelleStuetzpunkte(false);
    m_alteUhr = ui::SetzeUhr(&uhr);
    m_alteDialoge = ui::SetzeDialoge(&dialoge);
    ui::SetzeEdition(QStringLiteral("KVXKonfig"), QStringLiteral("KVXKonfig"));
    // Fixes number formats such as "100.10000" whatever the host locale is.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Sprache(2000);
    bus::ComPort = 0;
    bus::PortBelegt = false;
    bus::SuchdialogOffen = false;
    bus::FensterLaedt = false;
    bus::TabelleAnlegen();
    bus::Fundanzahl = 0;
    bus::Fundliste.clear();
}

void Umgebung::TearDown() {
    ui::SetzeDialoge(m_alteDialoge);
    ui::SetzeUhr(m_alteUhr);
    settings::SetzeOrdner(QString());
}

void Umgebung::Sprache(int sprachBasis) {
    texts::SprachBasis = sprachBasis;
    // The offset is derived from the base first; the error prefix is rebuilt only after it is set.
    texts::SprachOffset = texts::SprachOffsetFuer(sprachBasis);
    bus::BaueFehlerpraefix();
}

} // namespace testhilfe
