// The UI service of the program: Qt message boxes, Qt's event processing for the yield, and an end
// of the program that closes every window and exits the process. Needs a QApplication.
#pragma once

#include "platform/ui/ui_service.h"

namespace ui {

class QtUiService final : public UiService {
public:
    // OK boxes have no icon, OkInformation the information icon, YesNo the Yes and No buttons
    // (Escape answers No). The prompt is shown as plain text, never as markup.
    MsgResult MsgBox(const std::string& prompt, MsgStyle style = MsgStyle::Ok,
                     const std::string& title = {}) override;
    void DoEvents() override;
    // Closes all windows, then exits the process with status 0.
    [[noreturn]] void EndProgram() override;
};

}  // namespace ui
