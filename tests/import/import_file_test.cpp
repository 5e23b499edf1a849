#include "import/import_file.h"

#include <gtest/gtest.h>

#include "platform/vb/error.h"
#include "platform/vb/file.h"
#include "support/temp_folder.h"

namespace importer {
namespace {

using namespace std::string_literals;

struct ProbeCase {
    std::string name;
    std::string block;
    bool wholeFile;
    bool utf8;
    bool byteOrderMark;
    long binaryLine;
};

class ProbeEncodingTest : public ::testing::TestWithParam<ProbeCase> {};

TEST_P(ProbeEncodingTest, decides_from_the_first_block) {
    const ProbeCase& c = GetParam();
    const FileEncoding encoding = ProbeEncoding(c.block, c.wholeFile);
    EXPECT_EQ(encoding.utf8, c.utf8);
    EXPECT_EQ(encoding.byteOrderMark, c.byteOrderMark);
    EXPECT_EQ(encoding.binaryLine, c.binaryLine);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, ProbeEncodingTest,
    ::testing::Values(
        ProbeCase{"plain_ascii", "Name\r\nAcme\r\n", true, false, false, 0},
        ProbeCase{"windows_1252", "Caf\xE9\r\n", true, false, false, 0},
        ProbeCase{"utf8", "Caf\xC3\xA9\r\n", true, true, false, 0},
        ProbeCase{"byte_order_mark", "\xEF\xBB\xBFName\r\n", true, true, true, 0},
        // The block's end cuts a character in two: the rest of the block decides.
        ProbeCase{"cut_character", "Caf\xC3\xA9 \xE2\x82", false, true, false, 0},
        ProbeCase{"cut_character_in_whole_file", "Caf\xC3\xA9 \xE2\x82", true, false, false, 0},
        ProbeCase{"nul_on_line_3", "a\r\nb\r\nc\0d"s, true, false, false, 3},
        ProbeCase{"nul_with_line_feeds_only", "a\nb\0"s, true, false, false, 2}),
    [](const auto& info) { return info.param.name; });

class ImportFileTest : public ::testing::Test {
protected:
    ~ImportFileTest() override { vb::CloseAll(); }

    std::vector<std::string> ReadAll(const std::string& bytes) {
        ImportFile file(folder.WriteFile("data.txt", bytes), static_cast<std::int16_t>(vb::FreeFile()));
        std::vector<std::string> lines;
        while (!file.AtEnd()) lines.push_back(file.ReadLine());
        return lines;
    }

    support::TempFolder folder;
};

TEST_F(ImportFileTest, windows_1252_lines_become_utf8) {
    EXPECT_EQ(ReadAll("Caf\xE9\r\n\x80 5\r\n"), (std::vector<std::string>{"Caf\xC3\xA9", "\xE2\x82\xAC 5"}));
}

TEST_F(ImportFileTest, utf8_lines_stay_and_the_mark_goes) {
    EXPECT_EQ(ReadAll("\xEF\xBB\xBFName,City\r\nCaf\xC3\xA9\r\n"),
              (std::vector<std::string>{"Name,City", "Caf\xC3\xA9"}));
    EXPECT_EQ(ReadAll("Caf\xC3\xA9\r\nD\xC3\xAD" "az\r\n"), (std::vector<std::string>{"Caf\xC3\xA9", "D\xC3\xAD" "az"}));
}

TEST_F(ImportFileTest, a_line_that_is_not_utf8_in_a_utf8_file_reads_as_windows_1252) {
    std::string bytes = "Caf\xC3\xA9\r\n" + std::string(kEncodingProbeSize, 'x') + "\r\nM\xFCller\r\n";
    const auto lines = ReadAll(bytes);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2], "M\xC3\xBCller");
}

TEST_F(ImportFileTest, counts_lines_and_refuses_binary_data) {
    ImportFile file(folder.WriteFile("data.txt", "a\r\nb\0c\r\n"s), static_cast<std::int16_t>(vb::FreeFile()));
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

TEST_F(ImportFileTest, reads_a_very_long_line_whole) {
    const std::string longLine(200000, 'x');
    const auto lines = ReadAll(longLine + "\r\nend\r\n");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].size(), longLine.size());
}

TEST_F(ImportFileTest, a_missing_file_raises_the_runtime_error) {
    try {
        ImportFile file(folder.File("missing.iif"), static_cast<std::int16_t>(vb::FreeFile()));
        ADD_FAILURE() << "missing file opened";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), vb::kErrFileNotFound);
    }
}

}  // namespace
}  // namespace importer
