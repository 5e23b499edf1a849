/*
 * Tests objects::Call, which runs a body and answers a raised error as its Handler variant says: a
 * box with or without a title, no box, or the error passed on. Run returns false when an error was
 * handled. Next runs one step whose invalid-use-of-null error is skipped, except under Strict.
 * Retry repeats a step that meets a lock, one yield per retry, from a budget of 200 shared by the
 * whole call. Transact groups writes into one unit that is rolled back as a whole, and a message
 * raised inside the unit is shown only after the rollback.
 */
#include "objects/guarded_call.h"

#include <gtest/gtest.h>

#include <optional>

#include "database/connection.h"
#include "objects/support/objects_fixture.h"

namespace {

using objects::Call;
using objects::Handler;
using objects_test::CountRows;
using objects_test::ObjectsTest;
using ui::ExpectedBox;
using ui::MsgResult;

class GuardedCallTest : public ObjectsTest {};

TEST_F(GuardedCallTest, each_variant_answers_an_error_as_its_rule_says)
{
    struct Case {
        Handler handler;
        int error;
        // Silent and RowReader show no box at all.
        std::optional<std::string> title;  // the box shown, none when unset
        bool result;
    };
    const Case cases[] = {
        {Handler::Titled, vb::kErrDuplicateKey, "Error", false},
        {Handler::Untitled, vb::kErrDuplicateKey, "", false},
        {Handler::Strict, vb::kErrDuplicateKey, "", false},
        {Handler::Strict, vb::kErrInvalidUseOfNull, "", false},
        {Handler::Delete, vb::kErrDuplicateKey, "", false},
        {Handler::Silent, vb::kErrDuplicateKey, std::nullopt, false},
        {Handler::RowReader, vb::kErrDuplicateKey, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.handler));
        if (c.title) {
            script.Expect(ExpectedBox{"Error " + std::to_string(c.error) + ": ", MsgResult::Ok, ui::PromptMatch::Prefix, *c.title});
        }
        Call call(c.handler);
        EXPECT_EQ(call.Run([&] { vb::Raise(c.error); }), c.result);
        // Checks that the expected box was shown before the next case sets up its own.
        script.VerifyAllShown();
    }
}

TEST_F(GuardedCallTest, the_variant_without_a_handler_passes_the_error_on)
{
    Call call(Handler::None);
    // Only the variant with no handler lets vb::Error reach the caller.
    EXPECT_THROW(call.Run([] { vb::Raise(vb::kErrDuplicateKey); }), vb::Error);
}

TEST_F(GuardedCallTest, invalid_use_of_null_skips_one_statement_except_in_the_strict_variant)
{
    for (const Handler handler : {Handler::Titled, Handler::Untitled, Handler::Silent, Handler::RowReader, Handler::Delete}) {
        Call call(handler);
        int after = 0;
        EXPECT_TRUE(call.Run([&] {
            // The skipped error lets the body go on, so after is set and Run returns true.
            call.Next([] { vb::Raise(vb::kErrInvalidUseOfNull); });
            after = 1;
        }));
        EXPECT_EQ(after, 1);
    }
    Call strict(Handler::Strict);
    script.Expect(ExpectedBox{"Error 94: ", MsgResult::Ok, ui::PromptMatch::Prefix, ""});
    EXPECT_FALSE(strict.Run([&] { strict.Next([] { vb::Raise(vb::kErrInvalidUseOfNull); }); }));
}

TEST_F(GuardedCallTest, one_call_retries_a_lock_two_hundred_times_in_all_across_its_steps)
{
    int firstStepTries = 0;
    int secondStepTries = 0;
    Call call(Handler::Untitled);
    script.Expect(ExpectedBox{"Error 3186: ", MsgResult::Ok, ui::PromptMatch::Prefix, ""});
    // The first step fails 150 times and succeeds on try 151; the second step gets the 50 retries
    // left, making 51 tries, and then the lock box is shown after 200 yields.
    const bool result = call.Run([&] {
        call.Retry([&] {
            if (++firstStepTries <= 150) vb::Raise(vb::kErrRecordLocked);
        });
        call.Retry([&] {
            ++secondStepTries;
            vb::Raise(vb::kErrRecordLocked);
        });
    });
    EXPECT_FALSE(result);
    EXPECT_EQ(firstStepTries, 151);
    EXPECT_EQ(secondStepTries, 51);  // 50 retries left after the first step's 150
    EXPECT_EQ(script.DoEventsCount(), 200);
}

TEST_F(GuardedCallTest, row_readers_and_deletes_do_not_retry_a_lock)
{
    // Each tries only once: Delete shows the lock box, and RowReader shows nothing.
    for (const Handler handler : {Handler::RowReader, Handler::Delete}) {
        int tries = 0;
        if (handler == Handler::Delete) script.Expect(ExpectedBox{"Error 3186: ", MsgResult::Ok, ui::PromptMatch::Prefix});
        Call call(handler);
        EXPECT_FALSE(call.Run([&] {
            call.Retry([&] {
                ++tries;
                vb::Raise(vb::kErrRecordLocked);
            });
        }));
        EXPECT_EQ(tries, 1);
    }
}

// Answers each box after checking that another connection can write to the database then.
class WriteCheckingUi final : public ui::UiService {
public:
    explicit WriteCheckingUi(std::string path) : m_path(std::move(path)) {}
    // Each prompt is answered only after another connection has committed a transaction, which
    // would fail while this process still held its lock.
    ui::MsgResult MsgBox(const std::string& prompt, ui::MsgStyle, const std::string&) override
    {
        prompts.push_back(prompt);
        dao::Database other = dao::Workspace().OpenDatabase(m_path);
        dao::Transaction transaction(other);  // raises 3186 while this process holds the lock
        transaction.Commit();
        return ui::MsgResult::Ok;
    }
    // Yields do nothing here, so only the boxes take part in the check.
    void DoEvents() override {}
    [[noreturn]] void EndProgram() override { throw ui::ProgramEnded{}; }
    std::vector<std::string> prompts;

private:
    std::string m_path;
};

TEST_F(GuardedCallTest, a_message_inside_a_unit_of_writes_is_shown_after_its_rollback)
{
    WriteCheckingUi checking(database::MainDBPath());
    ui::ScopedUi installed(checking);
    Call call(Handler::Titled);
    const bool result = call.Run([&] {
        call.Transact([&] {
            program::gDB.Execute("INSERT INTO Banks (Name) VALUES ('First')");
            Call inner(Handler::Untitled);
            // The inner call handles its own error, yet the whole unit fails: the outer Run
            // returns false and neither insert is kept.
            inner.Run([] { vb::Raise(vb::kErrDuplicateKey); });
            program::gDB.Execute("INSERT INTO Banks (Name) VALUES ('Second')");
        });
    });
    EXPECT_FALSE(result);
    ASSERT_EQ(checking.prompts.size(), 1u);
    // rfind from position 0 checks only the prefix of the prompt.
    EXPECT_EQ(checking.prompts[0].rfind("Error 3022: ", 0), 0u);
    EXPECT_EQ(CountRows("SELECT * FROM Banks"), 0);
}

TEST_F(GuardedCallTest, a_unit_of_writes_that_lands_keeps_all_its_rows)
{
    Call call(Handler::Titled);
    EXPECT_TRUE(call.Run([&] {
        call.Transact([&] {
            program::gDB.Execute("INSERT INTO Banks (Name) VALUES ('First')");
            // The nested Transact joins the outer unit, and both rows are kept.
            call.Transact([&] { program::gDB.Execute("INSERT INTO Banks (Name) VALUES ('Second')"); });
        });
    }));
    EXPECT_EQ(CountRows("SELECT * FROM Banks"), 2);
}

}  // namespace
