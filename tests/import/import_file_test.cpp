/*
 * Tests the reader that imports text files. EncodingProbe takes a file's bytes in pieces and
 * reports three things for the whole file: whether it is UTF-8, whether it opens with a byte order
 * mark, and the first line that holds a NUL byte. ImportFile reads a written file through AtEnd
 * and ReadLine. It turns Windows-1252 into UTF-8, splits lines at CR, LF or CRLF, joins quoted
 * cells that span lines in comma files, and keeps LineNumber current. Each ImportFile test writes
 * its file into a temporary folder and opens it under a free file number, and the fixture closes
 * every open file afterwards.
 */
#include "import/import_file.h"

#include <gtest/gtest.h>

#include "platform/vb/error.h"
#include "platform/vb/file.h"
#include "support/temp_folder.h"

namespace importer {
namespace {

using namespace std::string_literals;

// One probe scenario. The name becomes the test's suffix, the pieces are fed to one probe in
// order, and the last three fields are the expected result, with a binaryLine of 0 where no NUL
// byte occurs.
struct ProbeCase {
    std::string name;
    std::vector<std::string> pieces;  // the file's bytes as they are fed
    bool utf8;
    bool byteOrderMark;
    long binaryLine;
};

class EncodingProbeTest : public ::testing::TestWithParam<ProbeCase> {};

// Result is read only after every piece has been fed, so a later piece can overturn what the
// earlier ones suggested.
TEST_P(EncodingProbeTest, decides_from_the_whole_file) {
    const ProbeCase& c = GetParam();
    EncodingProbe probe;
    for (const std::string& piece : c.pieces) probe.Feed(piece);
    const FileEncoding encoding = probe.Result();
    EXPECT_EQ(encoding.utf8, c.utf8);
    EXPECT_EQ(encoding.byteOrderMark, c.byteOrderMark);
    EXPECT_EQ(encoding.binaryLine, c.binaryLine);
}

INSTANTIATE_TEST_SUITE_P(
    Files, EncodingProbeTest,
    ::testing::Values(
        ProbeCase{"plain_ascii", {"Name\r\nAcme\r\n"}, false, false, 0},
        ProbeCase{"windows_1252", {"Caf\xE9\r\n"}, false, false, 0},
        ProbeCase{"utf8", {"Caf\xC3\xA9\r\n"}, true, false, 0},
        ProbeCase{"byte_order_mark", {"\xEF\xBB\xBFName\r\n"}, true, true, 0},
        // A piece's end cuts a character in two: the next piece completes it.
        ProbeCase{"character_across_pieces", {"Caf\xC3", "\xA9 \xE2\x82", "\xAC\r\n"}, true, false, 0},
        ProbeCase{"cut_character_at_the_end", {"Caf\xC3\xA9 \xE2\x82"}, false, false, 0},
        // Valid UTF-8 at first, a Windows-1252 byte in a later piece.
        ProbeCase{"windows_1252_in_a_later_piece", {"Caf\xC3\xA9\r\n", "M\xFCller\r\n"}, false, false, 0},
        // The first multi-byte character comes only in a later piece.
        ProbeCase{"utf8_in_a_later_piece", {"Name\r\n", "Acme\r\n", "M\xC3\xBCller\r\n"}, true, false, 0},
        ProbeCase{"nul_on_line_3", {"a\r\nb\r\nc\0d"s}, false, false, 3},
        ProbeCase{"nul_with_mixed_line_ends", {"a\nb\rc\r", "\nd\0"s}, false, false, 4}),
    [](const auto& info) { return info.param.name; });

// Fixture for ImportFile tests; each test gets its own temporary folder.
class ImportFileTest : public ::testing::Test {
protected:
    // The destructor body runs before the folder member is destroyed, so every file is closed
    // while its folder still exists.
    ~ImportFileTest() override { vb::CloseAll(); }

    // Writes the bytes as data.txt and collects every line ReadLine returns until AtEnd. The tab
    // default means a quote never joins lines.
    std::vector<std::string> ReadAll(const std::string& bytes, char separator = '\t') {
        ImportFile file(folder.WriteFile("data.txt", bytes), static_cast<std::int16_t>(vb::FreeFile()), separator);
        std::vector<std::string> lines;
        while (!file.AtEnd()) lines.push_back(file.ReadLine());
        return lines;
    }

    support::TempFolder folder;
};

// The bytes 0xE9 and 0x80 are each decoded as Windows-1252 and come out as a two-byte and a
// three-byte UTF-8 sequence.
TEST_F(ImportFileTest, windows_1252_lines_become_utf8) {
    EXPECT_EQ(ReadAll("Caf\xE9\r\n\x80 5\r\n"), (std::vector<std::string>{"Caf\xC3\xA9", "\xE2\x82\xAC 5"}));
}

// The byte order mark is dropped from the first line, and a file that is valid UTF-8 without one
// passes through byte for byte.
TEST_F(ImportFileTest, utf8_lines_stay_and_the_mark_goes) {
    EXPECT_EQ(ReadAll("\xEF\xBB\xBFName,City\r\nCaf\xC3\xA9\r\n"),
              (std::vector<std::string>{"Name,City", "Caf\xC3\xA9"}));
    // The literal is split because a hex escape takes every following hex digit, and the 'a' of
    // "az" would join \xAD.
    EXPECT_EQ(ReadAll("Caf\xC3\xA9\r\nD\xC3\xAD" "az\r\n"), (std::vector<std::string>{"Caf\xC3\xA9", "D\xC3\xAD" "az"}));
}

TEST_F(ImportFileTest, a_file_that_is_not_utf8_throughout_reads_as_windows_1252) {
    // The kEncodingProbeSize filler pushes the 0xFC byte past the first block. The verdict still
    // covers the whole file, so it is read as Windows-1252.
    const std::string bytes = "Caf\xC3\xA9\r\n" + std::string(kEncodingProbeSize, 'x') + "\r\nM\xFCller\r\n";
    const auto lines = ReadAll(bytes);
    ASSERT_EQ(lines.size(), 3u);
    // Read as Windows-1252, each of the two bytes C3 and A9 becomes its own two-byte UTF-8
    // character: C3 gives C3 83 and A9 gives C2 A9.
    EXPECT_EQ(lines[0], "Caf\xC3\x83\xC2\xA9");
    EXPECT_EQ(lines[2], "M\xC3\xBCller");
}

TEST_F(ImportFileTest, a_first_accented_character_after_the_first_block_decides_for_utf8) {
    // Only plain ASCII comes before the filler, so the only evidence is the late two-byte
    // sequence, and it decides for UTF-8.
    const std::string bytes = "Name\r\n" + std::string(kEncodingProbeSize, 'x') + "\r\nM\xC3\xBCller\r\n";
    const auto lines = ReadAll(bytes);
    ASSERT_EQ(lines.size(), 3u);
    // Kept unchanged; a Windows-1252 reading would have doubled each byte.
    EXPECT_EQ(lines[2], "M\xC3\xBCller");
}

// The file's bytes and the lines ReadAll must return from them, each without its line end.
struct LineEndCase {
    std::string name;
    std::string bytes;
    std::vector<std::string> lines;
};

class LineEndTest : public ImportFileTest, public ::testing::WithParamInterface<LineEndCase> {};

TEST_P(LineEndTest, a_line_ends_at_cr_lf_or_crlf) {
    EXPECT_EQ(ReadAll(GetParam().bytes), GetParam().lines);
}

// In empty_lines_stay, "a\n\r\n\rb" gives a, then an empty line ended by CRLF, then one ended by
// CR, then b. In crlf_across_blocks the 65535 x's put the CR at offset 65535 and the LF at 65536.
// In the last case the CR sits at offset 256 and the LF at offset 512, both multiples of 256,
// while the final CR falls between them.
INSTANTIATE_TEST_SUITE_P(
    Files, LineEndTest,
    ::testing::Values(LineEndCase{"crlf", "a\r\nb\r\n", {"a", "b"}},
                      LineEndCase{"lf", "a\nb\n", {"a", "b"}},
                      LineEndCase{"cr", "a\rb\r", {"a", "b"}},
                      LineEndCase{"lf_with_one_stray_cr", "a\nb\rc\nd\n", {"a", "b", "c", "d"}},
                      LineEndCase{"lf_and_a_last_crlf", "a\nb\nc\r\n", {"a", "b", "c"}},
                      LineEndCase{"no_end_on_the_last_line", "a\r\nb", {"a", "b"}},
                      LineEndCase{"empty_lines_stay", "a\n\r\n\rb", {"a", "", "", "b"}},
                      // A line end pair cut by the read block's end still counts once.
                      LineEndCase{"crlf_across_blocks", std::string(64 * 1024 - 1, 'x') + "\r\nb",
                                  {std::string(64 * 1024 - 1, 'x'), "b"}},
                      // Line ends are looked for 256 bytes at a time: ends on and beside that step.
                      LineEndCase{"long_lines_ending_in_cr_and_lf",
                                  std::string(256, 'x') + "\r" + std::string(255, 'y') + "\n" +
                                      std::string(300, 'z') + "\r",
                                  {std::string(256, 'x'), std::string(255, 'y'), std::string(300, 'z')}}),
    [](const auto& info) { return info.param.name; });

// A comma file's bytes, the rows ReadLine returns, and the expected LineNumber after each row.
struct QuotedRowCase {
    std::string name;
    std::string bytes;
    std::vector<std::string> rows;
    std::vector<long> lastLines;  // LineNumber after each row
};

class QuotedRowTest : public ImportFileTest, public ::testing::WithParamInterface<QuotedRowCase> {};

// The comma separator is what lets a quoted cell run over line breaks. LineNumber after each row
// is the last physical line that row consumed.
TEST_P(QuotedRowTest, a_quoted_cell_runs_over_line_breaks_in_comma_files) {
    ImportFile file(folder.WriteFile("data.csv", GetParam().bytes), static_cast<std::int16_t>(vb::FreeFile()), ',');
    std::vector<std::string> rows;
    std::vector<long> lastLines;
    while (!file.AtEnd()) {
        rows.push_back(file.ReadLine());
        lastLines.push_back(file.LineNumber());
    }
    EXPECT_EQ(rows, GetParam().rows);
    EXPECT_EQ(lastLines, GetParam().lastLines);
}

INSTANTIATE_TEST_SUITE_P(
    Files, QuotedRowTest,
    ::testing::Values(
        QuotedRowCase{"break_kept_as_the_file_holds_it", "A,\"12 Main St\r\nSuite 4\",B\r\nC\r\n",
                      {"A,\"12 Main St\r\nSuite 4\",B", "C"}, {2, 3}},
        QuotedRowCase{"several_breaks", "\"a\nb\nc\"\nd\n", {"\"a\nb\nc\"", "d"}, {3, 4}},
        QuotedRowCase{"doubled_quote_before_the_break", "\"say \"\"hi\"\"\nthere\",x\n",
                      {"\"say \"\"hi\"\"\nthere\",x"}, {2}},
        // Without a closing quote in the rest of the file, the cell ends with its own line.
        QuotedRowCase{"never_closed", "a,\"open\nb\nc\n", {"a,\"open", "b", "c"}, {1, 2, 3}},
        QuotedRowCase{"quote_inside_an_unquoted_cell", "a,5\" disk\nb\n", {"a,5\" disk", "b"}, {1, 2}}),
    [](const auto& info) { return info.param.name; });

// With a tab separator a lone quote does not hold the line open, so both lines stay separate rows.
TEST_F(ImportFileTest, tab_separated_files_keep_one_row_per_line) {
    EXPECT_EQ(ReadAll("CUST\t\"open\nCUST\tB\n"), (std::vector<std::string>{"CUST\t\"open", "CUST\tB"}));
}

TEST_F(ImportFileTest, counts_lines_and_refuses_binary_data) {
    ImportFile file(folder.WriteFile("data.txt", "a\r\nb\0c\r\n"s), static_cast<std::int16_t>(vb::FreeFile()), '\t');
    EXPECT_EQ(file.ReadLine(), "a");
    EXPECT_EQ(file.LineNumber(), 1);
    try {
        file.ReadLine();
        ADD_FAILURE() << "binary line read";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), vb::kErrTypeMismatch);
        EXPECT_EQ(file.LineNumber(), 2);
    }
}

// 200000 bytes is more than three times the 65536-byte span of the crlf_across_blocks case, yet it
// comes back as one line.
TEST_F(ImportFileTest, reads_a_very_long_line_whole) {
    const std::string longLine(200000, 'x');
    const auto lines = ReadAll(longLine + "\r\nend\r\n");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].size(), longLine.size());
}

// The constructor itself raises the file-not-found error, so ADD_FAILURE is reached only when
// opening succeeds.
TEST_F(ImportFileTest, a_missing_file_raises_the_runtime_error) {
    try {
        ImportFile file(folder.File("missing.iif"), static_cast<std::int16_t>(vb::FreeFile()), '\t');
        ADD_FAILURE() << "missing file opened";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), vb::kErrFileNotFound);
    }
}

}  // namespace
}  // namespace importer
