/*
 * Parses the expected-structure text into Table records. ParseTables splits each line into tokens,
 * picks the line's kind from the first token, and attaches field, index and seed lines to the most
 * recent table line. ReadTables runs ParseTables over every .txt file of a folder and merges the
 * results by position. Every rejected line raises FormatError with its "file:line" location, which
 * the helpers receive as `where` and put in front of their messages.
 */
#include "expected_tables.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

namespace expected {

namespace {

// Splits a line at blanks; a double-quoted part (which may hold blanks) stays in its token,
// quotes included.
std::vector<std::string> Tokens(const std::string& line, const std::string& where) {
    std::vector<std::string> tokens;
    std::string current;
    bool quoted = false;
    for (const char c : line) {
        // The quote toggles the state and is still kept in the token. For example, seed Name="A B"
        // X=1 gives three tokens, the middle one being Name="A B".
        if (c == '"') quoted = !quoted;
        // Only a space splits; a run of spaces gives no empty tokens, and a tab stays inside its
        // token.
        if (c == ' ' && !quoted) {
            if (!current.empty()) tokens.push_back(std::move(current));
            // A moved-from string is in an unspecified state, so it is cleared before use.
            current.clear();
        } else {
            current += c;
        }
    }
    if (quoted) throw FormatError(where + ": unclosed quote");
    if (!current.empty()) tokens.push_back(std::move(current));
    return tokens;
}

int WholeNumber(const std::string& text, const std::string& where) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars must use up the whole text: "12x" stops at x, an overflow reports
    // result_out_of_range, and an empty text or a leading '+' fails as well.
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        throw FormatError(where + ": not a whole number: " + text);
    return value;
}

vb::Variant Value(const std::string& text, const std::string& where) {
    // Only text quoted at both ends is a string, returned without its quotes. A lone quote has
    // size 1 and falls through to WholeNumber, which rejects it.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') return text.substr(1, text.size() - 2);
    // True and False must match exactly; anything else must be a whole number, so decimals are
    // rejected.
    if (text == "True") return true;
    if (text == "False") return false;
    return WholeNumber(text, where);
}

dao::FieldDef Field(const std::vector<std::string>& tokens, const std::string& where) {
    static const std::map<std::string, dao::DataType> kTypes = {
        {"Boolean", dao::DataType::Boolean}, {"Integer", dao::DataType::Integer},
        {"Long", dao::DataType::Long},       {"Currency", dao::DataType::Currency},
        {"Single", dao::DataType::Single},   {"Double", dao::DataType::Double},
        {"Date", dao::DataType::Date},       {"Memo", dao::DataType::Memo},
        {"Text", dao::DataType::Text},
    };
    if (tokens.size() < 3) throw FormatError(where + ": field needs a name and a type");
    dao::FieldDef field{.Name = tokens[1]};
    std::string type = tokens[2];
    // For "Text(50)", of size 8, substr(5, 2) gives "50"; "Text()" gives an empty size and is
    // rejected, while "Text(5" stays an unknown type.
    if (type.starts_with("Text(") && type.ends_with(")")) {
        field.Size = WholeNumber(type.substr(5, type.size() - 6), where);
        type = "Text";
    }
    const auto known = kTypes.find(type);
    if (known == kTypes.end()) throw FormatError(where + ": unknown type " + tokens[2]);
    field.Type = known->second;
    // Plain Text gets the default size, so the comparison with a column made without a size can
    // treat 0 as that default.
    if (field.Type == dao::DataType::Text && field.Size == 0) field.Size = dao::kDefaultTextSize;
    // Options start after the type, may come in any order and may repeat; "default=" loses its 8
    // characters before the value is parsed.
    for (auto option = tokens.begin() + 3; option != tokens.end(); ++option) {
        if (*option == "auto") {
            field.AutoIncrement = true;
        } else if (*option == "zerolength") {
            field.AllowZeroLength = true;
        } else if (option->starts_with("default=")) {
            field.DefaultValue = Value(option->substr(8), where);
        } else {
            throw FormatError(where + ": unknown field option " + *option);
        }
    }
    return field;
}

dao::IndexDef Index(const std::vector<std::string>& tokens, const std::string& where) {
    if (tokens.size() < 3) throw FormatError(where + ": index needs a name and its fields");
    // The fields token is kept exactly as written, to be compared verbatim with the stored index.
    dao::IndexDef index{.Name = tokens[1], .Fields = tokens[2]};
    for (auto option = tokens.begin() + 3; option != tokens.end(); ++option) {
        if (*option == "primary") {
            index.Primary = true;
        } else if (*option == "unique") {
            index.Unique = true;
        } else {
            throw FormatError(where + ": unknown index option " + *option);
        }
    }
    return index;
}

database::SeedRow Seed(const std::vector<std::string>& tokens, const std::string& where) {
    database::SeedRow row;
    for (auto pair = tokens.begin() + 1; pair != tokens.end(); ++pair) {
        // The split is at the first '=', so a value may itself hold '='; "X=" leaves an empty
        // value that WholeNumber rejects.
        const auto equals = pair->find('=');
        if (equals == std::string::npos || equals == 0) throw FormatError(where + ": seed needs Field=value");
        row.emplace_back(pair->substr(0, equals), Value(pair->substr(equals + 1), where));
    }
    if (row.empty()) throw FormatError(where + ": seed without values");
    return row;
}

}  // namespace

std::vector<Table> ParseTables(const std::string& text, const std::string& name) {
    std::vector<Table> tables;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        // Dropping the trailing CR lets files with CRLF line ends parse the same way.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string where = name + ":" + std::to_string(number);
        // Tokens runs before the comment check, so an unclosed quote throws even on a comment
        // line; leading blanks before # are allowed.
        const std::vector<std::string> tokens = Tokens(line, where);
        if (tokens.empty() || tokens.front().starts_with("#")) continue;
        const std::string& kind = tokens.front();
        if (kind == "table") {
            // Exactly three tokens; the table's source records this line for later messages.
            if (tokens.size() != 3) throw FormatError(where + ": table needs a position and a name");
            tables.push_back({.position = WholeNumber(tokens[1], where), .def = {.Name = tokens[2]}, .source = where});
            continue;
        }
        // Field, index and seed lines need a table above them in the same file, because each text
        // is parsed on its own.
        if (tables.empty()) throw FormatError(where + ": " + kind + " before the first table");
        Table& table = tables.back();
        if (kind == "field") {
            table.def.Fields.push_back(Field(tokens, where));
        } else if (kind == "index") {
            table.def.Indexes.push_back(Index(tokens, where));
        } else if (kind == "seed") {
            table.seedRows.push_back(Seed(tokens, where));
        } else {
            throw FormatError(where + ": unknown line kind " + kind);
        }
    }
    return tables;
}

std::vector<Table> ReadTables(const std::string& folder) {
    std::vector<Table> tables;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // Files are read in binary mode, so CRs reach ParseTables, which removes them; the
        // directory order is unspecified.
        if (entry.path().extension() != ".txt") continue;
        std::ifstream file(entry.path(), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        std::vector<Table> more = ParseTables(text, entry.path().filename().string());
        std::move(more.begin(), more.end(), std::back_inserter(tables));
    }
    // ranges::sort is not stable, so tables that share a position may come out in any order.
    std::ranges::sort(tables, {}, &Table::position);
    return tables;
}

}  // namespace expected
