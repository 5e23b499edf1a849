// A test of code that uses the shared database: the scripted UI service, a fresh folder as the
// program's folder, and the process-wide connection and settings values as the program starts
// (set up again when the test ends). Header-only, so that only test programs that link the
// database and shared libraries see it.
#pragma once

#include <gtest/gtest.h>

#include "database/connection.h"
#include "shared/ini_file.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace support {

inline void ResetProcessState() {
    database::testing::ResetConnectionState();
    shared::gasIniValues = {};
    for (std::string* line : {&shared::gsIniLine21, &shared::gsIniLine22, &shared::gsIniLine23,
                              &shared::gsIniLine24, &shared::gsIniLine25})
        line->clear();
}

class DatabaseTest : public ::testing::Test {
protected:
    DatabaseTest() {
        ResetProcessState();
        database::gsAppPath = folder.Path();
    }
    ~DatabaseTest() override { ResetProcessState(); }

    ScriptedUi script;
    TempFolder folder;
};

}  // namespace support
