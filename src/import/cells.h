// Cells of import files: the one rule that splits a line into cells, and the readings of a cell
// as text of a column's width, as a number, as money and as a whole number.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vb/currency.h"

namespace importer {

// Splits a line at `separator` (a comma, or a TAB for IIF files). A cell that begins with a
// double quote is quoted: it loses its opening and closing quotes, a doubled quote inside it
// stands for one quote, and text between the closing quote and the next separator is kept.
// A quoted comma-separated cell runs to its closing quote and may hold commas; without its
// closing quote it runs to the end of the line. An IIF field cannot hold a TAB: a quoted
// TAB-separated cell ends at the next TAB, its closing quote or not. A separator at the very end
// of the line opens no further cell, and an empty line has no cells.
std::vector<std::string> SplitCells(std::string_view line, char separator);
// The same, into `cells`, whose strings keep their storage from row to row.
void SplitCells(std::string_view line, char separator, std::vector<std::string>& cells);
// True when the last cell of the comma-separated line is quoted and lacks its closing quote: the
// cell goes on after a line break.
bool EndsInsideQuotes(std::string_view line);
// Splits a line at every separator as SplitCells does, with quotes as plain text.
std::vector<std::string> SplitFields(std::string_view line, char separator);

// True when every cell is empty or only blanks: the line holds no data.
bool IsBlankLine(const std::vector<std::string>& cells);

// The first `width` characters of the text (the whole text when it is shorter).
std::string Cut(std::string_view text, std::size_t width);
// The text cut to `width`, then trimmed of leading and trailing spaces.
std::string CutTrim(std::string_view text, std::size_t width);
// The text trimmed, then cut to `width`.
std::string TrimCut(std::string_view text, std::size_t width);

// The number a cell begins with, read as the runtime reads numbers ("." the decimal point,
// blanks skipped, 0 when there is none), where commas that separate thousands are no part of
// the reading: "1,500.00" gives 1500. A comma not followed by exactly three digits ends the
// number ("1,5" gives 1).
double CellNumber(std::string_view cell);
// True when the trimmed cell is a number and nothing else.
bool IsNumberCell(std::string_view cell);

// The cell's number as money (to four decimals, a half to the even neighbour) and as a whole
// number (a half to the even neighbour). A number that does not fit raises error 6, whose
// description names the column and the cell.
vb::Currency CellCurrency(std::string_view cell, std::string_view column);
std::int16_t CellInteger(std::string_view cell, std::string_view column);
// The number of the cell with every comma removed, as money: "1,5" gives 15.
vb::Currency CellCurrencyWithoutCommas(std::string_view cell, std::string_view column);

}  // namespace importer
