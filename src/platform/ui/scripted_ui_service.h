// The UI service under test. A test queues the message boxes it expects, in order, with the
// button that answers each. The service records every box shown, reports a box it did not
// expect through the test's failure reporter (and answers it with OK, or No for a Yes/No box),
// runs the test's hook on each yield, and raises ProgramEnded where the program would end.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/ui_service.h"

namespace ui {

enum class PromptMatch { Exact, Prefix, Contains };

// A box a test expects, and the button that answers it.
struct ExpectedBox {
    std::string prompt;
    MsgResult answer = MsgResult::Ok;
    PromptMatch match = PromptMatch::Exact;
    std::optional<std::string> title = {};  // as the caller passes it, "" for none; unset: any
    std::optional<MsgStyle> style = {};     // unset: any style
};

class ScriptedUiService : public UiService {
public:
    using FailureReporter = std::function<void(const std::string& message)>;
    using YieldHook = std::function<void(int yieldCount)>;

    explicit ScriptedUiService(FailureReporter reportFailure);

    // Queues a box after those already expected.
    void Expect(ExpectedBox box);
    // Runs `hook` on each DoEvents with the number of yields so far, 1 on the first.
    void OnDoEvents(YieldHook hook);
    // Reports each expected box that was not shown, then forgets them.
    void VerifyAllShown();

    const std::vector<ShownBox>& Shown() const { return m_shown; }
    int DoEventsCount() const { return m_yields; }

    MsgResult MsgBox(const std::string& prompt, MsgStyle style = MsgStyle::Ok,
                     const std::string& title = {}) override;
    void DoEvents() override;
    // Throws ProgramEnded.
    [[noreturn]] void EndProgram() override;

private:
    FailureReporter m_reportFailure;
    YieldHook m_yieldHook;
    std::deque<ExpectedBox> m_expected;
    std::vector<ShownBox> m_shown;
    int m_yields = 0;
};

}  // namespace ui
