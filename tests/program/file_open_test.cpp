// Opening files by mode words: which words count, the minute of retries and the two error modes.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/ui/ui_service.h"
#include "platform/vb/error.h"
#include "platform/vb/file.h"
#include "platform/vb/test_clock.h"
#include "program/file_open.h"
#include "support/child_process.h"
#include "support/scripted_ui.h"

namespace {

struct ModeCase {
    const char* mode;
    const char* access;
    const char* lock;
    std::int32_t recordLength;
    bool opened;
    std::int16_t error;   // the error result
    const char* content;  // the file after it is closed again
};
void PrintTo(const ModeCase& c, std::ostream* os)
{
    *os << '"' << c.mode << "\" \"" << c.access << "\" \"" << c.lock << "\" " << c.recordLength;
}

class OpenFileByModeWords : public support::UiTest, public ::testing::WithParamInterface<ModeCase> {
protected:
    vb::ManualClock clock;
    vb::ScopedClock installed{clock};
};

TEST_P(OpenFileByModeWords, opens_as_the_words_say)
{
    const ModeCase& c = GetParam();
    const std::string path = folder.WriteFile("data.txt", "old\r\n");
    const int fileNumber = vb::FreeFile();
    std::int16_t error = -1;
    program::OpenFileByMode(path, c.mode, c.access, c.lock, static_cast<std::int16_t>(fileNumber),
                           c.recordLength, "x", error);
    EXPECT_EQ(error, c.error);
    const bool opened = vb::FreeFile() != fileNumber;
    EXPECT_EQ(opened, c.opened);
    if (opened) vb::Close(fileNumber);
    EXPECT_EQ(folder.ReadFile("data.txt"), c.content);
}

INSTANTIATE_TEST_SUITE_P(
    Words, OpenFileByModeWords,
    ::testing::Values(
        ModeCase{" OUTPUT ", "", "", 0, true, 0, ""},
        ModeCase{"input", "write", "", 0, true, 0, "old\r\n"},   // write is not honoured for input
        ModeCase{"Input", " READ ", "LOCK READ WRITE", 0, true, 0, "old\r\n"},
        ModeCase{"output", "read", "", 0, true, 0, ""},          // read is not honoured for output
        ModeCase{"append", "read write", "lock write", 0, true, 0, "old\r\n"},
        ModeCase{"output", "", "no such lock", 0, true, 0, ""},
        ModeCase{"binary", "read write", "shared", 40000, true, 0, "old\r\n"},  // takes no length
        ModeCase{"random", "", "", 0, true, 0, "old\r\n"},
        ModeCase{"random", "", "", 40000, false, vb::kErrOverflow, "old\r\n"},  // 16-bit lengths
        ModeCase{"read", "", "", 0, false, 0, "old\r\n"}));                      // no such mode

class OpenFileByModeFailure : public support::UiTest {
protected:
    vb::ManualClock clock;
    vb::ScopedClock installed{clock};
    std::int16_t error = -1;
};

TEST_F(OpenFileByModeFailure, returns_the_error_of_a_missing_file_at_once)
{
    program::OpenFileByMode(folder.File("missing.txt"), "input", "", "", 1, 0, "x", error);
    EXPECT_EQ(error, vb::kErrFileNotFound);
    EXPECT_EQ(clock.Pauses(), 0) << "no retry: waiting cannot bring the file";
}

TEST_F(OpenFileByModeFailure, error_mode_i_in_any_case_shows_the_error_and_ends_the_program)
{
    const std::string path = folder.File("missing.txt");
    script.Expect({"Error Opening " + path + ":  File not found.  Please contact Lumetra support."});
    EXPECT_THROW(program::OpenFileByMode(path, "input", "", "", 1, 0, "I", error), ui::ProgramEnded);
}

// Another process holds the file with every lock until the open has been seen retrying: the
// open waits it out unseen.
TEST(OpenFileByModeLockedFile, succeeds_once_the_other_process_lets_go)
{
    support::ScriptedUi script;
    support::TempFolder folder;
    vb::ManualClock clock;
    vb::ScopedClock installed(clock);
    const std::string path = folder.WriteFile("shared.txt", "x\r\n");
    support::ChildProcess holder([&](support::ChildProcess& self) {
        std::int16_t error = -1;
        program::OpenFileByMode(path, "binary", "read write", "lock read write", 1, 0, "x", error);
        self.SignalReady();
        self.WaitForRelease();
        return error;
    });
    holder.WaitUntilReady();
    clock.OnPause([&] { holder.Wait(); });  // the holder ends once the open is seen waiting

    std::int16_t error = -1;
    program::OpenFileByMode(path, "input", "", "", 1, 0, "i", error);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(clock.Pauses(), 1) << "the first try met the lock";
    EXPECT_EQ(vb::LineInput(1), "x");
    vb::Close(1);
    EXPECT_EQ(holder.Wait(), 0);
}

}  // namespace
