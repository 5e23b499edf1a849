// Numbered files: line and value reading, writing, errors, and the lock clauses as seen from this
// process and from a second one.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/vb/file.h"

#include "support/child_process.h"
#include "support/error_of.h"
#include "support/temp_folder.h"

namespace vb {
namespace {

class FileTest : public testing::Test {
protected:
    // Open and Close work on file numbers held outside the fixture, so closing everything here
    // keeps a file a failed test left open from holding its number or lock into the next test.
    ~FileTest() override { CloseAll(); }

    // A path inside the test's own temporary folder; the file is not created.
    std::string PathOf(const std::string& name) const { return m_folder.File(name); }
    std::string MakeFile(const std::string& name, const std::string& bytes) const {
        return m_folder.WriteFile(name, bytes);
    }
    // A missing file reads as empty.
    std::string Contents(const std::string& name) const { return m_folder.ReadFile(name).value_or(""); }

    // Every line of the file, read with LineInput until Eof.
    std::vector<std::string> ReadLines(const std::string& path) const {
        // FreeFile gives a number not in use, so this helper does not collide with numbers a test
        // already holds.
        const int number = FreeFile();
        Open(path, OpenMode::Input, number);
        std::vector<std::string> lines;
        while (!Eof(number)) lines.push_back(LineInput(number));
        // Once Eof is true, one more read must raise the input-past-end error.
        EXPECT_EQ(support::ErrorOf([&] { LineInput(number); }), kErrInputPastEnd);
        Close(number);
        return lines;
    }

private:
    support::TempFolder m_folder;
};

struct LineCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};

class LineInputTest : public FileTest, public testing::WithParamInterface<LineCase> {};

TEST_P(LineInputTest, splits_lines_by_the_files_line_ends) {
    EXPECT_EQ(ReadLines(MakeFile("lines.txt", GetParam().bytes)), GetParam().lines);
}

const std::string kLong(200000, 'x');
const std::string kChunkMinusOne(65535, 'y');  // puts a CR LF across the 64 KiB read boundary

// As these cases show, a file containing any CR ends lines at CR or CR LF and keeps a lone LF as
// text, even when the CR comes 200000 bytes after the LF, while a file without CR ends lines at
// LF. An unended last line still counts, a final line end adds no empty line, and bytes are not
// converted.
INSTANTIATE_TEST_SUITE_P(
    Files, LineInputTest,
    testing::Values(LineCase{"crlf", "a\r\nb\r\n", {"a", "b"}}, LineCase{"cr", "a\rb\r", {"a", "b"}},
                    LineCase{"lf_only", "a\nb\n", {"a", "b"}}, LineCase{"lf_last_unended", "a\nb", {"a", "b"}},
                    LineCase{"crlf_last_unended", "a\r\nb", {"a", "b"}}, LineCase{"empty", "", {}},
                    LineCase{"one_empty_line", "\r\n", {""}},
                    LineCase{"empty_line_between", "a\r\n\r\nb", {"a", "", "b"}},
                    LineCase{"lone_lf_in_cr_file", "a\nb\r\nc", {"a\nb", "c"}},
                    LineCase{"cr_cr_lf", "a\r\r\nb", {"a", "", "b"}},
                    LineCase{"long_line", kLong + "\r\nz", {kLong, "z"}},
                    LineCase{"long_lf_line", kLong + "\nz\n", {kLong, "z"}},
                    LineCase{"crlf_across_chunks", kChunkMinusOne + "\r\nz", {kChunkMinusOne, "z"}},
                    LineCase{"late_cr_decides", "a\n" + kLong + "\r", {"a\n" + kLong}},
                    LineCase{"bytes_unconverted", "caf\xe9\r\n", {"caf\xe9"}}),
    [](const testing::TestParamInfo<LineCase>& param) { return std::string(param.param.name); });

TEST_F(FileTest, input_reads_one_comma_separated_value_at_a_time) {
    const std::string path = MakeFile("values.csv", "Customer ID,Name,Phone\r\n \"Smith, J\" ,  42 \r\n\xff\xe9,\"x\"");
    Open(path, OpenMode::Input, 1);
    EXPECT_EQ(InputValue(1), "Customer ID");
    // LineInput after a value returns the rest of that line, so the next InputValue starts on the
    // second line.
    EXPECT_EQ(LineInput(1), "Name,Phone");
    // Quotes keep the comma inside the value, and spaces outside the quotes or around a number are
    // dropped.
    EXPECT_EQ(InputValue(1), "Smith, J");
    EXPECT_EQ(InputValue(1), "42");
    EXPECT_EQ(InputValue(1), "\xff\xe9");  // bytes as they are, 0xFF included
    EXPECT_EQ(InputValue(1), "x");
    // The last value has no line end, yet reading it reaches the end of the file.
    EXPECT_TRUE(Eof(1));
    EXPECT_EQ(support::ErrorOf([] { InputValue(1); }), kErrInputPastEnd);
}

TEST_F(FileTest, print_and_write_end_lines_with_cr_lf) {
    const std::string path = MakeFile("out.txt", "old contents that output empties");
    Open(path, OpenMode::Output, 1);
    PrintLine(1, "caf\xe9");
    // Each WriteNumber call ends its own line, and -0.5 is written without its leading zero as
    // -.5.
    WriteNumber(1, 1001);
    WriteNumber(1, -0.5);
    Close(1);
    // Append keeps what Output wrote and adds an empty line after it.
    Open(path, OpenMode::Append, 1);
    PrintLine(1, "");
    Close(1);
    EXPECT_EQ(Contents("out.txt"), "caf\xe9\r\n1001\r\n-.5\r\n\r\n");
}

TEST_F(FileTest, output_and_append_create_missing_files) {
    Open(PathOf("new.txt"), OpenMode::Output, 1);
    Open(PathOf("appended.txt"), OpenMode::Append, 2);
    // Binary creates a missing file too, not only Output and Append.
    Open(PathOf("binary.dat"), OpenMode::Binary, 3);
    CloseAll();
    for (const char* name : {"new.txt", "appended.txt", "binary.dat"}) EXPECT_TRUE(FileExists(PathOf(name)));
}

TEST_F(FileTest, misuse_raises_the_runtime_errors) {
    const std::string path = MakeFile("a.txt", "a\r\n");
    EXPECT_EQ(support::ErrorOf([&] { Open(PathOf("missing.txt"), OpenMode::Input, 1); }), kErrFileNotFound);
    // A missing folder is an access error, unlike a missing file, which is not-found.
    EXPECT_EQ(support::ErrorOf([&] { Open(PathOf("no/folder.txt"), OpenMode::Output, 1); }), kErrPathFileAccess);
    // An empty name leaves the folder itself, which cannot be opened as a file.
    EXPECT_EQ(support::ErrorOf([&] { Open(PathOf(""), OpenMode::Input, 1); }), kErrPathFileAccess);
    EXPECT_EQ(support::ErrorOf([&] { Open(path, OpenMode::Input, 0); }), kErrBadFileNameOrNumber);
    // A record length of 40000 is too large and overflows.
    EXPECT_EQ(support::ErrorOf([&] { Open(path, OpenMode::Random, 1, Access::Default, LockKind::Shared, 40000); }),
              kErrOverflow);
    // Write access contradicts Input mode.
    EXPECT_EQ(support::ErrorOf([&] { Open(path, OpenMode::Input, 1, Access::Write); }), kErrIllegalCall);
    EXPECT_EQ(support::ErrorOf([] { LineInput(1); }), kErrBadFileNameOrNumber);
    EXPECT_EQ(support::ErrorOf([] { Close(1); }), 0);  // closing an unused number is harmless

    Open(path, OpenMode::Input, 1);
    // Reusing a number that is open fails even for the same file and mode.
    EXPECT_EQ(support::ErrorOf([&] { Open(path, OpenMode::Input, 1); }), kErrFileAlreadyOpen);
    EXPECT_EQ(support::ErrorOf([] { PrintLine(1, "x"); }), kErrBadFileMode);
    // An open file cannot be deleted.
    EXPECT_EQ(support::ErrorOf([&] { Kill(path); }), kErrPathFileAccess);
    Open(PathOf("b.txt"), OpenMode::Output, 2);
    EXPECT_EQ(support::ErrorOf([] { LineInput(2); }), kErrBadFileMode);
    // Numbers 1 and 2 are open, so FreeFile gives 3.
    EXPECT_EQ(FreeFile(), 3);
}

TEST_F(FileTest, file_exists_and_kill_see_regular_files_only) {
    const std::string path = MakeFile("gone.txt", "x");
    EXPECT_TRUE(FileExists(path));
    // The folder itself is not a regular file.
    EXPECT_FALSE(FileExists(PathOf("")));
    EXPECT_EQ(support::ErrorOf([&] { Open(PathOf(""), OpenMode::Binary, 1); }), kErrPathFileAccess);
    Kill(path);
    EXPECT_FALSE(FileExists(path));
    // Deleting twice reports the second time as not found.
    EXPECT_EQ(support::ErrorOf([&] { Kill(path); }), kErrFileNotFound);
}

struct Opening {
    OpenMode mode;
    Access access;
    LockKind lock;
};

struct SharingCase {
    const char* name;
    Opening first;
    Opening second;
    int error;  // of the second open while the first is held
};

class SharingTest : public FileTest, public testing::WithParamInterface<SharingCase> {};

TEST_P(SharingTest, a_second_handle_meets_the_first_ones_lock) {
    const std::string path = MakeFile("shared.txt", "data\r\n");
    const SharingCase& c = GetParam();
    Open(path, c.first.mode, 1, c.first.access, c.first.lock);
    // The second open uses number 2 so a refusal leaves number 1 untouched; closing 2 after a
    // refusal is harmless, as the misuse test shows.
    EXPECT_EQ(support::ErrorOf([&] { Open(path, c.second.mode, 2, c.second.access, c.second.lock); }), c.error);
    Close(1);
    Close(2);
    Open(path, c.second.mode, 2, c.second.access, c.second.lock);  // free again once the first is closed
}

constexpr Opening kReadShared{OpenMode::Input, Access::Default, LockKind::Shared};
constexpr Opening kReadLockWrite{OpenMode::Input, Access::Default, LockKind::LockWrite};
constexpr Opening kReadExclusive{OpenMode::Input, Access::Read, LockKind::LockReadWrite};
constexpr Opening kAppendShared{OpenMode::Append, Access::Default, LockKind::Shared};
// Binary mode with write-only access and a lock against readers.
constexpr Opening kWriteLockRead{OpenMode::Binary, Access::Write, LockKind::LockRead};
constexpr Opening kOutputExclusive{OpenMode::Output, Access::Default, LockKind::LockReadWrite};

// Shared lets others in; LockReadWrite refuses any other open and is refused while anyone else
// holds the file; LockWrite admits readers but not writers, and an open writer refuses it;
// LockRead refuses readers but admits writers.
INSTANTIATE_TEST_SUITE_P(
    Locks, SharingTest,
    testing::Values(SharingCase{"shared_readers", kReadShared, kReadShared, 0},
                    SharingCase{"exclusive_refuses_reader", kReadExclusive, kReadShared, kErrPermissionDenied},
                    SharingCase{"exclusive_refuses_exclusive", kOutputExclusive, kOutputExclusive,
                                kErrPermissionDenied},
                    SharingCase{"reader_refuses_exclusive", kReadShared, kReadExclusive, kErrPermissionDenied},
                    SharingCase{"lock_write_lets_readers_in", kReadLockWrite, kReadShared, 0},
                    SharingCase{"lock_write_refuses_writer", kReadLockWrite, kAppendShared, kErrPermissionDenied},
                    SharingCase{"writer_refuses_lock_write", kAppendShared, kReadLockWrite, kErrPermissionDenied},
                    SharingCase{"lock_read_refuses_reader", kWriteLockRead, kReadShared, kErrPermissionDenied},
                    SharingCase{"lock_read_lets_writers_in", kWriteLockRead, kAppendShared, 0}),
    [](const testing::TestParamInfo<SharingCase>& param) { return std::string(param.param.name); });

// Runs `open` in a child process and gives the error number it met (0 when it opened the file).
int ErrorInChildProcess(const std::function<void()>& open) {
    // The child's return value is the error number, and Wait hands it back to the parent.
    return support::ChildProcess([&](support::ChildProcess&) { return support::ErrorOf(open); }).Wait();
}

TEST_F(FileTest, a_lock_read_write_keeps_another_process_out_until_closed) {
    const std::string path = MakeFile("invnum.txt", "1001\r\n");
    Open(path, OpenMode::Input, 1, Access::Default, LockKind::LockReadWrite);
    const auto openInput = [&] { Open(path, OpenMode::Input, 5); };
    const auto openOutput = [&] { Open(path, OpenMode::Output, 5, Access::Default, LockKind::LockReadWrite); };
    // The lock holds across processes, not only between handles of this one.
    EXPECT_EQ(ErrorInChildProcess(openInput), kErrPermissionDenied);
    EXPECT_EQ(ErrorInChildProcess(openOutput), kErrPermissionDenied);
    EXPECT_EQ(Contents("invnum.txt"), "1001\r\n");  // the refused output open did not empty the file
    Close(1);
    // After Close the same exclusive Output open succeeds in the child.
    EXPECT_EQ(ErrorInChildProcess(openOutput), 0);
}

TEST_F(FileTest, a_shared_reader_in_another_process_refuses_an_exclusive_open_here) {
    const std::string path = MakeFile("custnum.txt", "7\r\n");
    // The child opens the file shared, tells the parent it is open, and keeps it open until
    // released.
    support::ChildProcess reader([&](support::ChildProcess& self) {
        Open(path, OpenMode::Input, 1);
        self.SignalReady();
        self.WaitForRelease();
        return 0;
    });
    // Waiting for the signal makes sure the child's handle exists before the exclusive open is
    // tried.
    reader.WaitUntilReady();
    EXPECT_EQ(support::ErrorOf([&] { Open(path, OpenMode::Output, 1, Access::Default, LockKind::LockReadWrite); }),
              kErrPermissionDenied);
    EXPECT_EQ(reader.Wait(), 0);
    // Once the child has finished, its handle is gone and the exclusive open succeeds.
    Open(path, OpenMode::Output, 1, Access::Default, LockKind::LockReadWrite);
}

}  // namespace
}  // namespace vb
