#include "import/cells.h"

#include <algorithm>
#include <cctype>

#include "platform/vb/error.h"
#include "platform/vb/text.h"
#include "platform/vb/variant.h"

namespace importer {

namespace {

constexpr char kQuote = '"';
constexpr char kTab = '\t';

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// A comma at `pos` separates thousands: a digit before it, exactly three digits after it.
bool IsThousandsComma(std::string_view text, std::size_t pos) {
    if (pos == 0 || !IsDigit(text[pos - 1]) || pos + 3 >= text.size()) return false;
    for (std::size_t i = pos + 1; i <= pos + 3; ++i)
        if (!IsDigit(text[i])) return false;
    return pos + 4 == text.size() || !IsDigit(text[pos + 4]);
}

std::string WithoutThousandsCommas(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] != ',' || !IsThousandsComma(text, i)) result += text[i];
    return result;
}

// Cuts the line into cells at `separator`, into `cells` when given (its strings are reused), and
// tells whether the last cell is quoted and its closing quote is missing. With `quotes`, a cell
// that begins with a double quote runs to its closing quote and a doubled quote in it stands for
// one; a TAB-separated field cannot hold a TAB, so there the closing quote is looked for only
// before the next TAB.
bool Split(std::string_view line, char separator, bool quotes, std::vector<std::string>* cells) {
    std::size_t count = 0;
    bool endsInQuotes = false;
    std::size_t pos = 0;
    while (pos < line.size()) {
        std::string* cell = nullptr;
        if (cells) {
            if (count == cells->size()) cells->emplace_back();
            cell = &(*cells)[count];
            cell->clear();
        }
        ++count;
        endsInQuotes = false;
        if (quotes && line[pos] == kQuote) {
            const std::string_view quoted =
                separator == kTab ? line.substr(0, line.find(separator, pos)) : line;
            ++pos;
            endsInQuotes = true;
            while (pos < quoted.size()) {
                const std::size_t quote = std::min(quoted.find(kQuote, pos), quoted.size());
                if (cell) cell->append(quoted.substr(pos, quote - pos));
                pos = quote;
                if (pos == quoted.size()) break;
                if (pos + 1 < quoted.size() && quoted[pos + 1] == kQuote) {
                    if (cell) *cell += kQuote;
                    pos += 2;
                } else {
                    ++pos;  // the closing quote
                    endsInQuotes = false;
                    break;
                }
            }
        }
        const std::size_t end = std::min(line.find(separator, pos), line.size());
        if (cell) cell->append(line.substr(pos, end - pos));
        pos = end + 1;  // past the separator; a separator at the end opens no cell
    }
    if (cells) cells->resize(count);
    return endsInQuotes;
}

[[noreturn]] void RaiseBadCell(int number, std::string_view what, std::string_view cell,
                               std::string_view column) {
    vb::Raise(number, "the value \"" + std::string(cell) + "\" of the column \"" +
                          std::string(column) + "\" " + std::string(what));
}

// The number as money; a number that does not fit raises error 6 naming the cell it came from.
vb::Currency MoneyOf(double number, std::string_view cell, std::string_view column) {
    try {
        return vb::CCur(number);
    } catch (const vb::Error& e) {
        if (e.Number() != vb::kErrOverflow) throw;
        RaiseBadCell(vb::kErrOverflow, "is too large for an amount", cell, column);
    }
}

}  // namespace

void SplitCells(std::string_view line, char separator, std::vector<std::string>& cells) {
    Split(line, separator, true, &cells);
}

std::vector<std::string> SplitCells(std::string_view line, char separator) {
    std::vector<std::string> cells;
    Split(line, separator, true, &cells);
    return cells;
}

std::vector<std::string> SplitFields(std::string_view line, char separator) {
    std::vector<std::string> cells;
    Split(line, separator, false, &cells);
    return cells;
}

bool EndsInsideQuotes(std::string_view line) { return Split(line, ',', true, nullptr); }

bool IsBlankLine(const std::vector<std::string>& cells) {
    return std::all_of(cells.begin(), cells.end(), [](const std::string& cell) { return vb::TrimView(cell).empty(); });
}

std::string Cut(std::string_view text, std::size_t width) { return std::string(vb::LeftView(text, width)); }
std::string CutTrim(std::string_view text, std::size_t width) {
    return std::string(vb::TrimView(vb::LeftView(text, width)));
}
std::string TrimCut(std::string_view text, std::size_t width) {
    return std::string(vb::LeftView(vb::TrimView(text), width));
}

double CellNumber(std::string_view cell) {
    return cell.find(',') == std::string_view::npos ? vb::Val(cell) : vb::Val(WithoutThousandsCommas(cell));
}

bool IsNumberCell(std::string_view cell) {
    const std::string text = WithoutThousandsCommas(vb::TrimView(cell));
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) ++digits;
    if (i < text.size() && text[i] == '.')
        for (++i; i < text.size() && IsDigit(text[i]); ++i) ++digits;
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t exponentDigits = 0;
        for (; i < text.size() && IsDigit(text[i]); ++i) ++exponentDigits;
        if (exponentDigits == 0) return false;
    }
    return i == text.size();
}

vb::Currency CellCurrency(std::string_view cell, std::string_view column) {
    return MoneyOf(CellNumber(cell), cell, column);
}

vb::Currency CellCurrencyWithoutCommas(std::string_view cell, std::string_view column) {
    std::string digits(cell);
    std::erase(digits, ',');
    return MoneyOf(vb::Val(digits), cell, column);
}

std::int16_t CellInteger(std::string_view cell, std::string_view column) {
    try {
        return vb::CInt(CellNumber(cell));
    } catch (const vb::Error& e) {
        if (e.Number() != vb::kErrOverflow) throw;
        RaiseBadCell(vb::kErrOverflow, "is outside the range -32768 to 32767", cell, column);
    }
}

}  // namespace importer
