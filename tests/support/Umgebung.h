// The test fixture every area shares: a fresh settings folder, a clock that
// only moves when told, scripted dialogs and the program-wide values reset.
#pragma once

#include "support/SkriptDialoge.h"
#include "ui/Uhr.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace testhilfe {

class Umgebung : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Sets the language as if read at start-up: 1000 German, 2000 English, 3000 Czech.
    static void Sprache(int sprachBasis);

    QTemporaryDir ordner;
    ui::TestUhr uhr;
    SkriptDialoge dialoge;

private:
    ui::Uhr *m_alteUhr = nullptr;
    ui::Dialoge *m_alteDialoge = nullptr;
};

} // namespace testhilfe
