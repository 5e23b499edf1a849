// The scripted UI service as tests use it: installed as the process-wide service for the
// object's life, a box it did not expect fails the running test, and every box still expected
// when the object goes fails it too. UiTest is a fixture holding one, with a fresh folder.
#pragma once

#include <gtest/gtest.h>

#include "platform/ui/scripted_ui_service.h"
#include "support/temp_folder.h"

namespace support {

class ScriptedUi : public ui::ScriptedUiService {
public:
    ScriptedUi();
    ~ScriptedUi() override;
    ScriptedUi(const ScriptedUi&) = delete;
    ScriptedUi& operator=(const ScriptedUi&) = delete;

private:
    ui::ScopedUi m_installed;
};

class UiTest : public ::testing::Test {
protected:
    ScriptedUi script;
    TempFolder folder;
};

}  // namespace support
