// The settings file lumetra.ini beside a new database: 39 lines, each one value and CR LF.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program/ini_file.h"
#include "shared_fixture.h"

namespace {

// The file's bytes for the given lines.
std::string IniBytes(const std::vector<std::string>& lines)
{
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    return bytes;
}

// The value the test gives entry n: "e" and the number.
std::string EntryValue(int entry)
{
    std::string value = "e";
    return value.append(std::to_string(entry));
}

class IniFile : public shared_test::SharedDatabaseTest {
protected:
    // The 39 lines as a new database writes them, before any value is set.
    std::vector<std::string> DefaultLines() const
    {
        std::vector<std::string> lines(39);
        lines[0] = folder.Path().substr(0, folder.Path().size() - 1);  // without the trailing "/"
        lines[16] = "-1";
        lines[27] = "78";
        return lines;
    }
};

TEST_F(IniFile, a_new_database_writes_it_byte_for_byte)
{
    EXPECT_EQ(folder.ReadFile("lumetra.ini"), IniBytes(DefaultLines()));
}

TEST_F(IniFile, values_go_to_their_lines_and_the_others_never_reach_the_file)
{
    folder.WriteFile("lumetra.ini", "an older file\r\nwith more\r\n");
    for (int entry = 0; entry <= 50; ++entry) program::gasIniValues[entry] = EntryValue(entry);
    program::gasIniValues[1] = "   ";  // blank: the program's folder
    program::gasIniValues[17] = "  ";  // not empty: written as it is
    program::gsIniLine21 = "L21";
    program::gsIniLine25 = "L25";
    program::SaveIniFile();

    std::vector<std::string> lines = DefaultLines();
    lines[16] = "  ";
    for (int line = 2; line <= 16; ++line) lines[line - 1] = EntryValue(line);
    for (int line = 18; line <= 20; ++line) lines[line - 1] = EntryValue(line);
    lines[20] = "L21";
    lines[24] = "L25";
    lines[25] = "e33";
    lines[26] = "e34";
    for (int line = 29; line <= 33; ++line) lines[line - 1] = EntryValue(line + 6);
    lines[33] = "e45";
    lines[34] = "e46";
    for (int line = 36; line <= 39; ++line) lines[line - 1] = EntryValue(line + 4);
    EXPECT_EQ(folder.ReadFile("lumetra.ini"), IniBytes(lines));
}

}  // namespace
