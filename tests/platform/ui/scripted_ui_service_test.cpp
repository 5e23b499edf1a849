/*
 * Tests the scripted UI double. Expect queues expected boxes; MsgBox compares each shown box with
 * the front of the queue, returns the scripted answer and removes it on a match, and logs every
 * box in Shown(). Mismatches go to the failure callback given at construction. MsgBox then returns
 * the style's default answer: Ok for OK styles, No for Yes/No. VerifyAllShown reports boxes never
 * shown, DoEvents counts yields, and EndProgram throws ProgramEnded. The last tests cover
 * ScriptedUi, which installs a service for a scope, and Ui(), which throws when none is installed.
 */
#include "platform/ui/scripted_ui_service.h"

#include <gtest/gtest-spi.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "support/scripted_ui.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ui::ExpectedBox;
using ui::MsgResult;
using ui::MsgStyle;
using ui::PromptMatch;
using ui::ShownBox;

// The service with its failures collected, so that tests can look at them.
class ScriptedUiServiceTest : public ::testing::Test {
protected:
    std::vector<std::string> failures;
    // failures is declared before service, so the vector exists when the service's callback is
    // built.
    ui::ScriptedUiService service{[this](const std::string& m) { failures.push_back(m); }};
};

TEST_F(ScriptedUiServiceTest, answers_expected_boxes_in_order_and_records_every_box) {
    // ExpectedBox takes prompt, answer, match mode, title and style in that order. An entry given
    // only a prompt, like the next one, answers Ok and checks neither title nor style.
    service.Expect({"Import complete.  Do you wish to import another file?", MsgResult::No,
                    PromptMatch::Exact, "Import another file?", MsgStyle::YesNo});
    service.Expect({"Import complete!"});

    EXPECT_EQ(service.MsgBox("Import complete.  Do you wish to import another file?",
                             MsgStyle::YesNo, "Import another file?"),
              MsgResult::No);
    EXPECT_EQ(service.MsgBox("Import complete!", MsgStyle::Ok, "Lumetra Import"), MsgResult::Ok);
    // Both entries were consumed, so verification adds no failure.
    service.VerifyAllShown();

    EXPECT_THAT(failures, ::testing::IsEmpty());
    EXPECT_THAT(service.Shown(),
                ElementsAre(ShownBox{"Import complete.  Do you wish to import another file?",
                                     MsgStyle::YesNo, "Import another file?"},
                            ShownBox{"Import complete!", MsgStyle::Ok, "Lumetra Import"}));
}

TEST_F(ScriptedUiServiceTest, prompt_matches_by_its_mode) {
    struct Case {
        PromptMatch match;
        std::string expected;
        std::string shown;
        bool matches;
    };
    // Exact is sensitive to case and to trailing spaces. Prefix is anchored at the start, so a
    // match later in the text fails. Contains needs the whole expected text inside the shown one.
    const Case cases[] = {
        {PromptMatch::Exact, "Import aborted!", "Import aborted!", true},
        {PromptMatch::Exact, "Import aborted!", "Import aborted! ", false},
        {PromptMatch::Exact, "import aborted!", "Import aborted!", false},
        {PromptMatch::Prefix, "Error 3186", "Error 3186: Could not save", true},
        {PromptMatch::Prefix, "Error 3186", "An Error 3186", false},
        {PromptMatch::Contains, "Please contact Lumetra support.", "File busy. Please contact Lumetra support.", true},
        {PromptMatch::Contains, "support", "Please contact Lumetra", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected + " / " + c.shown);
        // Each case gets its own service, so an unconsumed expectation cannot carry over into the
        // next case.
        ui::ScriptedUiService one([&](const std::string& m) { failures.push_back(m); });
        failures.clear();
        one.Expect({c.expected, MsgResult::Yes, c.match});
        // On a mismatch, the Yes/No style falls back to No.
        EXPECT_EQ(one.MsgBox(c.shown, MsgStyle::YesNo), c.matches ? MsgResult::Yes : MsgResult::No);
        EXPECT_EQ(failures.empty(), c.matches);
    }
}

TEST_F(ScriptedUiServiceTest, unexpected_box_is_reported_answered_by_default_and_keeps_the_queue) {
    service.Expect({"Are you sure you want to cancel the import?", MsgResult::Yes});

    // Tracing the calls: "Error 53" does not match the queue front, so it is reported and answered
    // Ok. "Save changes?" is answered No. The third call matches and consumes the entry, answering
    // Yes. "Import aborted!" then reports "next expected: none" because the queue is empty.
    EXPECT_EQ(service.MsgBox("Error 53: File not found"), MsgResult::Ok);
    EXPECT_EQ(service.MsgBox("Save changes?", MsgStyle::YesNo), MsgResult::No);
    EXPECT_EQ(service.MsgBox("Are you sure you want to cancel the import?", MsgStyle::YesNo),
              MsgResult::Yes);
    EXPECT_EQ(service.MsgBox("Import aborted!"), MsgResult::Ok);

    ASSERT_EQ(failures.size(), 3u);
    EXPECT_THAT(failures[0], HasSubstr("\"Error 53: File not found\""));
    EXPECT_THAT(failures[0], HasSubstr("next expected: \"Are you sure"));
    EXPECT_THAT(failures[1], HasSubstr("\"Save changes?\""));
    EXPECT_THAT(failures[2], HasSubstr("\"Import aborted!\""));
    EXPECT_THAT(failures[2], HasSubstr("next expected: none"));
    // Unexpected boxes are logged in Shown() as well as matched ones.
    EXPECT_EQ(service.Shown().size(), 4u);
}

TEST_F(ScriptedUiServiceTest, wrong_title_style_or_answer_is_reported) {
    struct Case {
        ExpectedBox expected;
        MsgStyle style;
        std::string title;
        MsgResult answer;
        std::string failure;
    };
    // The first two cases break the title and the style. The last two script an answer the style
    // cannot give, so the box is answered with the style default (Ok, then No), and the failure
    // names the scripted answer.
    const Case cases[] = {
        {{"Error 5: x", MsgResult::Ok, PromptMatch::Exact, "Lumetra Error"}, MsgStyle::OkInformation,
         "", MsgResult::Ok, "unexpected message box"},
        {{"Error 5: x", MsgResult::Ok, PromptMatch::Exact, {}, MsgStyle::OkInformation}, MsgStyle::Ok,
         "Lumetra Error", MsgResult::Ok, "unexpected message box"},
        {{"Error 5: x", MsgResult::Yes}, MsgStyle::Ok, "", MsgResult::Ok, "scripted answer Yes"},
        {{"Error 5: x", MsgResult::Ok}, MsgStyle::YesNo, "", MsgResult::No, "scripted answer OK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failure);
        ui::ScriptedUiService one([&](const std::string& m) { failures.push_back(m); });
        failures.clear();
        one.Expect(c.expected);
        EXPECT_EQ(one.MsgBox("Error 5: x", c.style, c.title), c.answer);
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_THAT(failures[0], HasSubstr(c.failure));
    }
}

TEST_F(ScriptedUiServiceTest, verify_reports_each_box_not_shown_once) {
    service.Expect({"Import complete!"});
    service.Expect({"Error ", MsgResult::Ok, PromptMatch::Prefix, "Lumetra Error"});

    service.VerifyAllShown();
    // The second call adds nothing, so each remaining box is reported only once.
    service.VerifyAllShown();

    ASSERT_EQ(failures.size(), 2u);
    EXPECT_THAT(failures[0], HasSubstr("not shown: \"Import complete!\""));
    // A Prefix entry is described by its mode ("starting with") and by its title.
    EXPECT_THAT(failures[1], HasSubstr("starting with \"Error \", title \"Lumetra Error\""));
}

TEST_F(ScriptedUiServiceTest, yield_hook_sees_the_count_of_yields) {
    std::vector<int> seen;
    // Counting starts before any hook is set, so the hook's first value is 2, not 1.
    service.DoEvents();  // before a hook: counted all the same
    service.OnDoEvents([&](int count) { seen.push_back(count); });
    service.DoEvents();
    service.DoEvents();

    EXPECT_THAT(seen, ElementsAre(2, 3));
    EXPECT_EQ(service.DoEventsCount(), 3);
}

TEST_F(ScriptedUiServiceTest, end_program_throws_program_ended) {
    // Instead of ending the process, EndProgram throws ProgramEnded.
    EXPECT_THROW(service.EndProgram(), ui::ProgramEnded);
}

TEST(InstalledUi, ui_without_a_service_is_a_logic_error_and_scopes_restore_the_previous) {
    // With no service installed, Ui() throws. Each ScriptedUi installs itself for its scope and,
    // when it goes away, restores the one installed before it.
    EXPECT_THROW(ui::Ui(), std::logic_error);
    {
        support::ScriptedUi outer;
        EXPECT_EQ(&ui::Ui(), &outer);
        {
            support::ScriptedUi inner;
            EXPECT_EQ(&ui::Ui(), &inner);
        }
        EXPECT_EQ(&ui::Ui(), &outer);
    }
    EXPECT_THROW(ui::Ui(), std::logic_error);
}

// Failures reach the running test as nonfatal gtest failures. An unexpected box is reported when
// it is shown. An entry that was never shown is reported when its ScriptedUi goes out of scope at
// the end of the block.
TEST(ScriptedUiTest, unexpected_and_missing_boxes_fail_the_running_test) {
    EXPECT_NONFATAL_FAILURE(
        {
            support::ScriptedUi script;
            EXPECT_EQ(ui::Ui().MsgBox("Surprise!", MsgStyle::YesNo), MsgResult::No);
        },
        "unexpected message box \"Surprise!\"");
    EXPECT_NONFATAL_FAILURE(
        {
            support::ScriptedUi script;
            script.Expect({"Import complete!"});
        },
        "not shown: \"Import complete!\"");
}

}  // namespace
