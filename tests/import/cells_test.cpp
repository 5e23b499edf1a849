/*
 * Tests the helpers that turn one line of an import file into cells and one cell into a number.
 * Splitting follows the comma rules, where quoted cells and doubled quotes apply, or the IIF TAB
 * rules, and the quote-free field split is checked alongside. Each number cell is read three ways
 * in one table. The typed readers must throw a vb::Error that names both the column and the cell
 * when a value does not fit.
 */
#include "import/cells.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/vb/error.h"

namespace importer {
namespace {

using Cells = std::vector<std::string>;

struct SplitCase {
    std::string line;
    char separator;
    Cells cells;
    bool open = false;  // a comma line whose last quoted cell lacks its closing quote
};

class SplitCellsTest : public ::testing::TestWithParam<SplitCase> {};

// The open flag is checked for comma lines only; TAB cases leave it at false.
TEST_P(SplitCellsTest, splits_by_the_one_rule) {
    EXPECT_EQ(SplitCells(GetParam().line, GetParam().separator), GetParam().cells);
    if (GetParam().separator == ',') {
        EXPECT_EQ(EndsInsideQuotes(GetParam().line), GetParam().open);
    }
}

// Worked cases: a trailing separator adds no empty cell (a,b, gives two), yet a lone comma gives
// one empty cell and an empty line none; text after a closing quote is appended, so "abc"x gives
// abcx; with TAB an unclosed quote ends at the next TAB, and a field not opened by a quote keeps
// its quotes, so "Oak<TAB>St" gives Oak and St".
INSTANTIATE_TEST_SUITE_P(
    Lines, SplitCellsTest,
    ::testing::Values(
        // Lines without quotes split exactly at every separator.
        SplitCase{"a,,b", ',', {"a", "", "b"}},
        SplitCase{"a,b,", ',', {"a", "b"}},
        SplitCase{"", ',', {}},
        SplitCase{",", ',', {""}},
        SplitCase{",a", ',', {"", "a"}},
        SplitCase{" a , b ", ',', {" a ", " b "}},
        // A quoted cell holds separators; a doubled quote stands for one.
        SplitCase{"\"Smith, John\",42", ',', {"Smith, John", "42"}},
        SplitCase{"\"Pat \"\"PJ\"\" Jones\",x", ',', {"Pat \"PJ\" Jones", "x"}},
        SplitCase{"\"\",b", ',', {"", "b"}},
        SplitCase{"\"", ',', {""}, true},
        SplitCase{"\"open, to the end", ',', {"open, to the end"}, true},
        SplitCase{"a,\"b", ',', {"a", "b"}, true},
        SplitCase{"\"a\"\"", ',', {"a\""}, true},
        SplitCase{"\"a\",\"b\"", ',', {"a", "b"}},
        SplitCase{"\"abc\"x,y", ',', {"abcx", "y"}},
        // A quote that is not a cell's first character is text.
        SplitCase{" \"a\",b", ',', {" \"a\"", "b"}},
        SplitCase{"5\" disk,b", ',', {"5\" disk", "b"}},
        // IIF lines: TAB-separated, commas are text, and a quoted field ends at the next TAB.
        SplitCase{"CUST\t\"Baker, Smith\"\t\"Pat \"\"PJ\"\"\"\t", '\t', {"CUST", "Baker, Smith", "Pat \"PJ\""}},
        SplitCase{"CUST\t\"Rush order\tY\t500", '\t', {"CUST", "Rush order", "Y", "500"}},
        SplitCase{"CUST\t\"Oak\tSt\"\t", '\t', {"CUST", "Oak", "St\""}},
        SplitCase{"CUST\t\"\t\"\"\tx", '\t', {"CUST", "", "", "x"}},
        SplitCase{"CUST\t\t", '\t', {"CUST", ""}}));

// One vector serves line after line: each split leaves exactly the cells of its own line, whatever
// the line before held.
TEST(SplitCellsTest, a_reused_vector_holds_only_the_new_line) {
    const std::pair<std::string, char> lines[] = {
        {"a long first cell that needs storage,b,c,d", ','}, {"x,\"y\"\"z\"", ','}, {"", ','},
        {"\"q, r\",s,t,u,v", ','}, {"CUST\t\"Oak\tSt\"\t", '\t'}, {"one", ','}};
    // Stale cells at the start show that the in-place form replaces what the vector held; the
    // lines alternate long and short, and the empty line must leave no cell.
    Cells cells{"stale", "cells"};
    for (const auto& [line, separator] : lines) {
        SplitCells(line, separator, cells);
        EXPECT_EQ(cells, SplitCells(line, separator)) << line;
    }
}

// Unlike SplitCells, blanks and quotes stay in the field and a quote does not protect a TAB, so
// "R7<TAB>x" splits in two; the trailing TAB adds no empty field.
TEST(SplitFieldsTest, keeps_quotes_as_text) {
    EXPECT_EQ(SplitFields("HDR\t \"Pro, Suite\" \t\"R7\tx\"\t", '\t'),
              (Cells{"HDR", " \"Pro, Suite\" ", "\"R7", "x\""}));
}

TEST(IsBlankLineTest, only_blanks_and_separators_hold_no_data) {
    EXPECT_TRUE(IsBlankLine({}));
    EXPECT_TRUE(IsBlankLine({"", "  ", ""}));
    EXPECT_FALSE(IsBlankLine({"", "x"}));
}

// The é counts as one character; CutTrim cuts "  ab  cd" to "  ab" and then trims it to ab, while
// TrimCut trims first to "ab  cd" and then cuts it to "ab  ".
TEST(CutTest, cuts_by_characters_not_bytes) {
    EXPECT_EQ(Cut("Café Noir", 4), "Café");
    EXPECT_EQ(CutTrim("  ab  cd", 4), "ab");
    EXPECT_EQ(TrimCut("  ab  cd", 4), "ab  ");
    EXPECT_EQ(Cut("abc", 10), "abc");
}

struct NumberCase {
    std::string cell;
    double value;
    bool wholeNumber;     // the cell is a number and nothing else
    double withoutCommas;  // the number once every comma is removed
};

class CellNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(CellNumberTest, reads_the_leading_number) {
    EXPECT_DOUBLE_EQ(CellNumber(GetParam().cell), GetParam().value);
    EXPECT_EQ(IsNumberCell(GetParam().cell), GetParam().wholeNumber);
    EXPECT_DOUBLE_EQ(CellCurrencyWithoutCommas(GetParam().cell, "LIMIT").ToDouble(), GetParam().withoutCommas);
}

// CellNumber takes a comma only inside groups of three digits: 1,500.00 reads 1500, but 1,5 and
// 1,5000 stop at 1, and a leading comma or $ gives 0. The comma-free reading drops every comma
// first, so 1,5 gives 15 and ,1,,2.5 gives 12.5. Blanks around the number and an exponent still
// count as a whole number; 10% reads 10 but is not one.
INSTANTIATE_TEST_SUITE_P(
    Cells, CellNumberTest,
    ::testing::Values(NumberCase{"1,500.00", 1500, true, 1500},
                      NumberCase{"1,234,567.5", 1234567.5, true, 1234567.5},
                      NumberCase{"-2,000", -2000, true, -2000},
                      NumberCase{"1,5", 1, false, 15},
                      NumberCase{"1,5000", 1, false, 15000},
                      NumberCase{",1,,2.5", 0, false, 12.5},
                      NumberCase{"12.50", 12.5, true, 12.5},
                      NumberCase{" 7 ", 7, true, 7},
                      NumberCase{"$5", 0, false, 0},
                      NumberCase{"10%", 10, false, 10},
                      NumberCase{"2e3", 2000, true, 2000},
                      NumberCase{"", 0, false, 0},
                      NumberCase{"yes", 0, false, 0}));

// CellCurrency rounds to four decimals, so 12.345678 becomes 123457 scaled units; CellInteger
// rounds halves to the even integer (2.5 to 2, 3.5 to 4) and accepts thousands commas.
TEST(CellValueTest, converts_and_rounds) {
    EXPECT_EQ(CellCurrency("1,500.00", "LIMIT"), vb::Currency::FromWhole(1500));
    EXPECT_EQ(CellCurrency("12.345678", "PRICE"), vb::Currency::FromScaled(123457));
    EXPECT_EQ(CellInteger("2.5", "On Hand"), 2);
    EXPECT_EQ(CellInteger("3.5", "On Hand"), 4);
    EXPECT_EQ(CellInteger("1,000", "On Hand"), 1000);
}

TEST(CellValueTest, a_value_that_does_not_fit_names_column_and_cell) {
    struct Case {
        std::function<void()> read;
        int number;
        std::string description;
    };
    const Case cases[] = {
        {[] { CellCurrency("1e30", "LIMIT"); }, vb::kErrOverflow,
         "the value \"1e30\" of the column \"LIMIT\" is too large for an amount"},
        {[] { CellInteger("40000", "On Hand"); }, vb::kErrOverflow,
         "the value \"40000\" of the column \"On Hand\" is outside the range -32768 to 32767"},
        {[] { CellCurrencyWithoutCommas("1,000,000,000,000,000", "LIMIT"); }, vb::kErrOverflow,
         "the value \"1,000,000,000,000,000\" of the column \"LIMIT\" is too large for an amount"},
    };
    // Each read must throw: returning normally records a failure, and the caught error must carry
    // kErrOverflow and exactly the expected description.
    for (const auto& c : cases) {
        try {
            c.read();
            ADD_FAILURE() << "no error for " << c.description;
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), c.number);
            EXPECT_EQ(e.Description(), c.description);
        }
    }
}

}  // namespace
}  // namespace importer
