// The engine's SQL dialect, translated to SQLite's, token by token so that string literals pass
// untouched: #m/d/yyyy [h:mm:ss [AM|PM]]# date literals become 'YYYY-MM-DD HH:MM:SS', [names]
// and "texts" take SQLite's quoting, True and False become -1 and 0, & becomes ||, / divides in
// floating point as the engine does (SQLite would divide whole numbers as whole numbers), and
// "DELETE * FROM" loses its star. LIKE keeps its text: the connection gives SQLite a LIKE with the
// engine's wildcards (* ? # [list]). Also the shape of a query over one table, which a dynaset
// needs to update rows and a recordset needs to search them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dao::dialect {

struct Token {
    enum class Kind { Space, Word, Name, Text, Number, Param, Symbol };
    Kind kind;
    std::string text;  // in SQLite's dialect
};

// Translates the engine's statement; raises 3075 for a literal that does not end or a date
// literal that does not read as a date.
std::vector<Token> Translate(std::string_view engineSql);
std::string Join(const std::vector<Token>& tokens);
std::string TranslateText(std::string_view engineSql);  // Join(Translate(...))

bool IsSelect(const std::vector<Token>& tokens);

// "SELECT <columns> FROM <table> [WHERE ...] [ORDER BY ...]" with plain column names or "*".
struct SingleTableQuery {
    std::string table;      // the table's name, unquoted
    std::string tableSql;   // the table as written in SQLite's dialect
    std::string columns;    // the select list, in SQLite's dialect
    std::string tail;       // everything after the table
};
std::optional<SingleTableQuery> MatchSingleTable(const std::vector<Token>& tokens);

// The table that "INSERT [OR ...] INTO <table> ..." (or "REPLACE INTO") adds rows to, unquoted;
// none for another statement.
std::optional<std::string> InsertTarget(const std::vector<Token>& tokens);

// SQLite's quoting of a name and of a text literal.
std::string QuoteName(std::string_view name);
std::string QuoteText(std::string_view text);

// The engine's LIKE: * any run of characters, ? one character, # one digit, [abc], [a-z] and
// [!abc] one character of (or not of) a list; letters compare without regard to case.
bool MatchesLikePattern(std::string_view text, std::string_view pattern);

}  // namespace dao::dialect
