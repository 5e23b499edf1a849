/*
 * Plays message boxes against a queue of expectations: each shown box is recorded, compared only
 * with the front of the queue, and answered with that expectation's button when prompt, title and
 * style agree. The helpers in the unnamed namespace turn styles, answers and boxes into the text
 * of failure reports. DoEvents counts yields and passes the count to the test's hook.
 */
#include "platform/ui/scripted_ui_service.h"

#include <utility>

namespace ui {

namespace {

std::string StyleName(MsgStyle style) {
    switch (style) {
        case MsgStyle::Ok: return "OK";
        case MsgStyle::OkInformation: return "OK with information icon";
        case MsgStyle::YesNo: return "Yes/No";
    }
    return "unknown style";
}

std::string ResultName(MsgResult result) {
    switch (result) {
        case MsgResult::Ok: return "OK";
        case MsgResult::Yes: return "Yes";
        case MsgResult::No: return "No";
    }
    return "unknown button";
}

std::string Describe(const ShownBox& box) {
    return "\"" + box.prompt + "\" (title \"" + box.title + "\", " + StyleName(box.style) + ")";
}

std::string MatchWords(PromptMatch match) {
    switch (match) {
        case PromptMatch::Exact: return "";
        case PromptMatch::Prefix: return "starting with ";
        case PromptMatch::Contains: return "containing ";
    }
    return "";
}

std::string Describe(const ExpectedBox& box) {
    std::string text = MatchWords(box.match) + "\"" + box.prompt + "\"";
    if (box.title) text += ", title \"" + *box.title + "\"";
    if (box.style) text += ", " + StyleName(*box.style);
    return text;
}

// Prefix "Save" matches "Save changes?", Contains "changes" matches it too, and Exact needs the
// whole prompt.
bool PromptMatches(const ExpectedBox& expected, const std::string& prompt) {
    switch (expected.match) {
        case PromptMatch::Exact: return prompt == expected.prompt;
        case PromptMatch::Prefix: return prompt.starts_with(expected.prompt);
        case PromptMatch::Contains: return prompt.find(expected.prompt) != std::string::npos;
    }
    return false;
}

// An unset title or style in the expectation matches any shown value.
bool Matches(const ExpectedBox& expected, const ShownBox& shown) {
    return PromptMatches(expected, shown.prompt) &&
           (!expected.title || *expected.title == shown.title) &&
           (!expected.style || *expected.style == shown.style);
}

// A Yes/No box accepts Yes or No; every other style accepts only Ok.
bool IsButtonOf(MsgResult answer, MsgStyle style) {
    return style == MsgStyle::YesNo ? answer != MsgResult::Ok : answer == MsgResult::Ok;
}

MsgResult DefaultAnswer(MsgStyle style) {
    return style == MsgStyle::YesNo ? MsgResult::No : MsgResult::Ok;
}

}  // namespace

ScriptedUiService::ScriptedUiService(FailureReporter reportFailure)
    : m_reportFailure(std::move(reportFailure)) {}

void ScriptedUiService::Expect(ExpectedBox box) { m_expected.push_back(std::move(box)); }

void ScriptedUiService::OnDoEvents(YieldHook hook) { m_yieldHook = std::move(hook); }

// Reports the leftovers in queue order; clearing them keeps a second call silent.
void ScriptedUiService::VerifyAllShown() {
    for (const ExpectedBox& box : m_expected) {
        m_reportFailure("expected message box was not shown: " + Describe(box));
    }
    m_expected.clear();
}

MsgResult ScriptedUiService::MsgBox(const std::string& prompt, MsgStyle style,
                                    const std::string& title) {
    // Recorded before the check, so Shown() also lists the boxes that failed.
    const ShownBox& shown = m_shown.emplace_back(ShownBox{prompt, style, title});
    // Only the front is compared: a box shown out of order fails and leaves the queue as it was,
    // so the next box is checked against the same expectation.
    if (m_expected.empty() || !Matches(m_expected.front(), shown)) {
        m_reportFailure("unexpected message box " + Describe(shown) + "; next expected: " +
                        (m_expected.empty() ? "none" : Describe(m_expected.front())));
        return DefaultAnswer(style);
    }
    const MsgResult answer = m_expected.front().answer;
    // Popped before the button check, so an answer that does not fit the style still uses up its
    // expectation.
    m_expected.pop_front();
    if (!IsButtonOf(answer, style)) {
        m_reportFailure("scripted answer " + ResultName(answer) + " is not a button of " +
                        Describe(shown));
        return DefaultAnswer(style);
    }
    return answer;
}

void ScriptedUiService::DoEvents() {
    ++m_yields;
    if (m_yieldHook) m_yieldHook(m_yields);
}

void ScriptedUiService::EndProgram() { throw ProgramEnded{}; }

}  // namespace ui
