#include "support/scripted_ui.h"

namespace support {

ScriptedUi::ScriptedUi()
    : ui::ScriptedUiService([](const std::string& message) { ADD_FAILURE() << message; }),
      m_installed(*this) {}

ScriptedUi::~ScriptedUi() {
    // After a fatal failure the boxes not reached say nothing new.
    if (!::testing::Test::HasFatalFailure()) VerifyAllShown();
}

}  // namespace support
