// A test of code that uses the program's folder or the shared database: the scripted UI service,
// a fresh folder as the program's folder, and the process-wide state as the program starts (set
// up again when the test ends). Header-only, so that only test programs that link the program
// library see it.
#pragma once

#include <gtest/gtest.h>

#include "program/state.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace support {

class DatabaseTest : public ::testing::Test {
protected:
    DatabaseTest() {
        program::ResetProgramState();
        program::gsAppPath = folder.Path();
    }
    ~DatabaseTest() override { program::ResetProgramState(); }

    ScriptedUi script;
    TempFolder folder;
};

}  // namespace support
