/*
 * Tests ReleaseObject and DrawDocumentNumber. ReleaseObject asks whether to save a dirty object
 * and calls the save callback on Yes. When nothing is saved it hands the drawn number back,
 * lowering the number file only if the file still holds the number right after it.
 * DrawDocumentNumber reads the next number from the file, skips the numbers already stored in the
 * table's column, and leaves the file one past the number drawn. A missing file is reported and
 * the first free number taken, even when two processes draw at once, and window events are never
 * run while the write lock is held.
 */
#include "objects/business_object.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "database/connection.h"
#include "objects/support/objects_fixture.h"
#include "program/write_lock.h"
#include "support/child_process.h"

namespace {

using objects::DocumentNumbers;
using objects_test::ObjectsTest;
using objects_test::ReadNumberFile;
using objects_test::WriteNumberFile;
using ui::ExpectedBox;
using ui::MsgResult;

// The number file, the first number of this kind, and the table and column whose stored numbers a
// draw skips.
constexpr DocumentNumbers kNumbers{"rcptnum.txt", 1000, "Receiving", "RcptNum"};
constexpr objects::ReleasePrompt kPrompt{"Do you wish to save the changes to this receipt?", "Save changes?"};

class ReleaseTest : public ObjectsTest {};

TEST_F(ReleaseTest, release_asks_a_dirty_object_and_gives_back_a_number_never_stored)
{
    struct Case {
        bool dirty;
        std::optional<MsgResult> answer;  // the prompt, when one is shown
        bool giveBackWhenClean;
        bool saved;
        std::string file;  // 58: 57 was the last number drawn
        std::string fileAfter;
    };
    const Case cases[] = {
        {true, MsgResult::Yes, true, true, "58", "58"},   // saved: the number stays taken
        {true, MsgResult::No, true, false, "58", "57"},   // declined: the number goes back
        {false, std::nullopt, true, false, "58", "57"},   // clean and never stored: it goes back
        {false, std::nullopt, false, false, "58", "58"},  // a class that keeps a clean object's number
        {true, MsgResult::No, true, false, "59", "59"},   // 58 was drawn since: 57 is not handed out again
        {false, std::nullopt, true, false, "", ""},       // a file emptied since is left alone
    };
    for (const Case& c : cases) {
        WriteNumberFile(kNumbers.fileName, c.file);
        // A box is expected only when the case gives an answer, as a Yes/No question with the
        // receipt title.
        if (c.answer) script.Expect(ExpectedBox{kPrompt.question, *c.answer, ui::PromptMatch::Exact, kPrompt.title, ui::MsgStyle::YesNo});
        bool saved = false;
        objects::DocumentNumbers numbers = kNumbers;
        numbers.giveBackWhenClean = c.giveBackWhenClean;
        // The object drew 57; saved is set only if the save callback runs.
        objects::ReleaseObject(c.dirty, kPrompt, [&] { return saved = true; }, {&numbers, 57, true});
        EXPECT_EQ(saved, c.saved);
        EXPECT_EQ(ReadNumberFile(kNumbers.fileName), c.fileAfter);
        script.VerifyAllShown();
    }
}

TEST_F(ReleaseTest, release_never_lets_a_failure_or_the_end_of_the_program_escape)
{
    script.Expect(ExpectedBox{kPrompt.question, MsgResult::Yes});
    // Both a program end and a raised error inside the save callback are swallowed by
    // ReleaseObject.
    EXPECT_NO_THROW(objects::ReleaseObject(true, kPrompt, []() -> bool { throw ui::ProgramEnded{}; }));
    script.Expect(ExpectedBox{kPrompt.question, MsgResult::Yes});
    EXPECT_NO_THROW(objects::ReleaseObject(true, kPrompt, []() -> bool { vb::Raise(vb::kErrOverflow); }));
}

TEST_F(ReleaseTest, an_object_released_inside_a_unit_of_writes_asks_nothing_and_gives_its_number_back)
{
    WriteNumberFile(kNumbers.fileName, "58");
    objects::Call call(objects::Handler::Titled);
    bool saved = false;
    EXPECT_TRUE(call.Run([&] {
        // Inside a unit of writes there is no question and no save, yet 58 still drops back to 57.
        call.Transact([&] { objects::ReleaseObject(true, kPrompt, [&] { return saved = true; }, {&kNumbers, 57, true}); });
    }));
    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadNumberFile(kNumbers.fileName), "57");
}

TEST_F(ReleaseTest, an_object_that_drew_no_number_leaves_the_file_alone)
{
    WriteNumberFile(kNumbers.fileName, "60");
    // -1 means that no number was drawn, so there is nothing to hand back.
    objects::ReleaseObject(false, kPrompt, [] { return true; }, {&kNumbers, -1, true});
    EXPECT_EQ(ReadNumberFile(kNumbers.fileName), "60");
}

class DocumentNumberTest : public ObjectsTest {
protected:
    static void StoreReceiptNumbered(int number)
    {
        program::gDB.Execute("INSERT INTO Receiving (RcptNum) VALUES (?)", {number});
    }
    static std::int32_t Draw()
    {
        return objects::DrawDocumentNumber(kNumbers);
    }
};

TEST_F(DocumentNumberTest, a_draw_skips_numbers_already_stored_and_moves_the_file_past_them)
{
    struct Case {
        std::string file;
        std::vector<int> stored;
        std::int32_t drawn;
        std::string fileAfter;
    };
    // For example, with 5 and 6 stored a file holding 5 draws 7 and then holds 8, while with only
    // 6 stored it draws 5, which is free, and holds 6.
    const Case cases[] = {
        {"5", {}, 5, "6"},
        {"5", {5, 6}, 7, "8"},
        {"5", {6}, 5, "6"},
        {"0", {}, 1000, "1001"},  // a file holding 0 gives the kind's first number
        {"0", {1000, 1001}, 1002, "1003"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        program::gDB.Execute("DELETE FROM Receiving");
        for (int number : c.stored) StoreReceiptNumbered(number);
        WriteNumberFile(kNumbers.fileName, c.file);
        EXPECT_EQ(Draw(), c.drawn);
        EXPECT_EQ(ReadNumberFile(kNumbers.fileName), c.fileAfter);
    }
}

TEST_F(DocumentNumberTest, a_missing_number_file_is_reported_and_the_first_free_number_taken)
{
    StoreReceiptNumbered(1000);
    script.Expect(ExpectedBox{"Error 53: ", MsgResult::Ok, ui::PromptMatch::Prefix});
    // The missing file is reported, 1000 is stored, so 1001 is drawn and the new file holds 1002.
    EXPECT_EQ(Draw(), 1001);
    EXPECT_EQ(ReadNumberFile(kNumbers.fileName), "1002");
}

// Two programs find the number file missing at the same moment: each is held at its message
// until both have seen it, and exactly one of them starts the file from the first number.
TEST_F(DocumentNumberTest, two_processes_drawing_from_a_missing_file_at_once_get_numbers_of_their_own)
{
    StoreReceiptNumbered(1000);
    const std::string folderPath = folder.Path();
    database::CloseMainDB();  // no connection crosses a fork
    const auto drawAfterTheMessage = [&](int index) {
        return std::make_unique<support::ChildProcess>([&, index](support::ChildProcess& self) {
            int missing = 0;
            // Each child counts the missing-file boxes it sees, then reports itself ready and
            // blocks until released.
            const objects_test::ChildSession session(folderPath, [&](const std::string& box) {
                if (box.find("\"Error 53: File not found\"") != std::string::npos) ++missing;
                self.SignalReady();
                self.WaitForRelease();
            });
            const std::int32_t drawn = Draw();
            std::ofstream(folderPath + "drawn" + std::to_string(index) + ".txt") << drawn;
            // The child exits with 0 only when it saw the missing-file box exactly once.
            return missing == 1 ? 0 : 1;
        });
    };
    const auto first = drawAfterTheMessage(1);
    const auto second = drawAfterTheMessage(2);
    // Both children are waited for at their boxes, so each found the file missing before either
    // went on.
    first->WaitUntilReady();
    second->WaitUntilReady();
    EXPECT_EQ(first->Wait(), 0);
    EXPECT_EQ(second->Wait(), 0);
    std::set<std::int32_t> drawn;
    for (const char* name : {"drawn1.txt", "drawn2.txt"}) {
        std::int32_t number = -1;
        std::ifstream(folderPath + name) >> number;
        drawn.insert(number);
    }
    // The two draws are distinct, 1001 and 1002, and the file ends at 1003.
    EXPECT_EQ(drawn, (std::set<std::int32_t>{1001, 1002}));
    EXPECT_EQ(ReadNumberFile(kNumbers.fileName), "1003");
}

TEST_F(DocumentNumberTest, window_events_run_between_probes_but_never_under_the_write_lock)
{
    for (int number = 1; number <= 3; ++number) StoreReceiptNumbered(number);
    int yields = 0;
    int underLock = 0;
    // Counts every yield, and separately those that happen while the write lock is held.
    script.OnDoEvents([&](int) {
        ++yields;
        if (program::HoldsWriteLock()) ++underLock;
    });
    WriteNumberFile(kNumbers.fileName, "1");
    // With 1 to 3 stored and the file at 1, the draw skips to 4.
    EXPECT_EQ(Draw(), 4);
    EXPECT_GT(yields, 0);  // outside a unit the window stays responsive

    WriteNumberFile(kNumbers.fileName, "1");
    objects::Call call(objects::Handler::Titled);
    std::int32_t drawn = -1;
    // The same draw inside a unit of writes still gives 4, and none of the yields fall under the
    // lock.
    EXPECT_TRUE(call.Run([&] { call.Transact([&] { drawn = Draw(); }); }));
    EXPECT_EQ(drawn, 4);
    EXPECT_EQ(underLock, 0);
}

}  // namespace
