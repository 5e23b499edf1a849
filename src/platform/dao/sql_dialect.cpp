/*
 * Translates the engine's SQL dialect into SQLite SQL token by token and classifies statements.
 * Translate reads tokens with ReadToken: it turns bracketed names, quoted strings and #date#
 * literals into SQLite quoting, maps & to || and / to floating-point division, and rewrites
 * True/False and DELETE *. Join glues the tokens back into text. MatchSingleTable and InsertTarget
 * inspect the translated tokens to find a plain one-table SELECT or the target table of an INSERT.
 * MatchesLikePattern implements the engine's *, ?, # and [list] wildcards over case-folded code
 * points.
 */
#include "platform/dao/sql_dialect.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "platform/dao/dao.h"
#include "platform/dao/engine_errors.h"
#include "platform/vb/date.h"

namespace dao::dialect {
namespace {

using Kind = Token::Kind;

// Bytes of 0x80 and above count as word characters, so a UTF-8 name stays a single Word token.
bool IsWordStart(unsigned char c) { return std::isalpha(c) || c == '_' || c >= 0x80; }
bool IsWordPart(unsigned char c) { return std::isalnum(c) || c == '_' || c >= 0x80; }

// Folds only ASCII letters, and strings of different lengths never compare equal.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

bool IsWord(const Token& token, std::string_view word) {
    return token.kind == Kind::Word && EqualsNoCase(token.text, word);
}

// Raises the engine's query-syntax error, quoting the whole statement.
[[noreturn]] void RaiseSyntax(std::string_view what, std::string_view sql) {
    throw EngineError(vb::kErrQuerySyntax, "Syntax error in " + std::string(what) + " in query expression '" +
                                std::string(sql) + "'.");
}

// Reads a quoted run starting at `start` (the opening quote); doubled closing quotes stand for
// one. Returns the content and moves `pos` past the closing quote.
std::string ReadQuoted(std::string_view sql, std::size_t& pos, char close, bool doubling, std::string_view what) {
    std::string content;
    for (++pos; pos < sql.size(); ++pos) {
        if (sql[pos] != close) {
            content += sql[pos];
        } else if (doubling && pos + 1 < sql.size() && sql[pos + 1] == close) {
            content += close;
            ++pos;
        } else {
            ++pos;
            return content;
        }
    }
    // Reaching the end without a closing character is a syntax error.
    RaiseSyntax(what, sql);
}

// A #date# literal becomes quoted ISO text; text that vb::ParseDate rejects is a syntax error.
std::string DateLiteral(std::string_view body, std::string_view sql) {
    const std::optional<vb::Date> date = vb::ParseDate(body);
    if (!date) RaiseSyntax("date", sql);
    return QuoteText(date->ToIso());
}

// Reads digits and dots, then an exponent only when digits follow the e or its sign. "2.5e-3" is
// one number, while "3em" stops after "3", leaving "em" for a Word token.
std::size_t NumberEnd(std::string_view sql, std::size_t pos) {
    while (pos < sql.size() && (std::isdigit(static_cast<unsigned char>(sql[pos])) || sql[pos] == '.')) ++pos;
    if (pos < sql.size() && (sql[pos] == 'e' || sql[pos] == 'E')) {
        std::size_t next = pos + 1;
        if (next < sql.size() && (sql[next] == '+' || sql[next] == '-')) ++next;
        if (next < sql.size() && std::isdigit(static_cast<unsigned char>(sql[next]))) {
            pos = next;
            while (pos < sql.size() && std::isdigit(static_cast<unsigned char>(sql[pos]))) ++pos;
        }
    }
    return pos;
}

// pos must be inside sql. Each token moves pos past its text, so Translate always makes progress.
Token ReadToken(std::string_view sql, std::size_t& pos) {
    const unsigned char c = static_cast<unsigned char>(sql[pos]);
    const std::size_t start = pos;
    if (std::isspace(c)) {
        while (pos < sql.size() && std::isspace(static_cast<unsigned char>(sql[pos]))) ++pos;
        return {Kind::Space, std::string(sql.substr(start, pos - start))};
    }
    if (IsWordStart(c)) {
        while (pos < sql.size() && IsWordPart(static_cast<unsigned char>(sql[pos]))) ++pos;
        return {Kind::Word, std::string(sql.substr(start, pos - start))};
    }
    // A dot starts a number only when a digit follows, as in ".5"; otherwise it stays a symbol.
    if (std::isdigit(c) || (c == '.' && pos + 1 < sql.size() && std::isdigit(static_cast<unsigned char>(sql[pos + 1])))) {
        pos = NumberEnd(sql, pos);
        return {Kind::Number, std::string(sql.substr(start, pos - start))};
    }
    switch (c) {
    case '\'': return {Kind::Text, QuoteText(ReadQuoted(sql, pos, '\'', true, "string"))};
    case '"': return {Kind::Text, QuoteText(ReadQuoted(sql, pos, '"', true, "string"))};
    // The bracket content is taken literally and re-quoted with double quotes, so [My "X"] becomes
    // "My ""X""".
    case '[': return {Kind::Name, QuoteName(ReadQuoted(sql, pos, ']', false, "name"))};
    case '#': return {Kind::Text, DateLiteral(ReadQuoted(sql, pos, '#', false, "date"), sql)};
    case '?': ++pos; return {Kind::Param, "?"};
    // & is the engine's string concatenation, which SQLite writes as ||.
    case '&': ++pos; return {Kind::Symbol, "||"};
    case '/': ++pos; return {Kind::Symbol, "* 1.0 /"};  // the engine divides in floating point
    default: break;
    }
    // Two-character operators are checked before the single-character fallback, so "<=" does not
    // split into "<" and "=".
    static constexpr std::string_view kPairs[] = {"<>", "<=", ">=", "!=", "||"};
    for (std::string_view pair : kPairs) {
        if (sql.substr(pos, 2) == pair) {
            pos += 2;
            return {Kind::Symbol, std::string(pair)};
        }
    }
    // Any other byte becomes a one-character symbol.
    ++pos;
    return {Kind::Symbol, std::string(1, static_cast<char>(c))};
}

// The index of the next token that is not blank, from `from` on; tokens.size() when none.
std::size_t NextSignificant(const std::vector<Token>& tokens, std::size_t from) {
    while (from < tokens.size() && tokens[from].kind == Kind::Space) ++from;
    return from;
}

// Joins the tokens in [begin, end) into text.
std::string JoinRange(const std::vector<Token>& tokens, std::size_t begin, std::size_t end) {
    std::string text;
    for (std::size_t i = begin; i < end; ++i) text += tokens[i].text;
    return text;
}

// Removes leading and trailing whitespace of any kind.
std::string Trimmed(std::string text) {
    const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    text.erase(text.begin(), std::find_if(text.begin(), text.end(), notSpace));
    text.erase(std::find_if(text.rbegin(), text.rend(), notSpace).base(), text.end());
    return text;
}

// Reverses QuoteName: it drops the surrounding quotes and turns each doubled quote back into one,
// so "a""b" gives a"b. Other token kinds come back as written.
std::string Unquoted(const Token& token) {
    if (token.kind != Kind::Name) return token.text;
    std::string name;
    for (std::size_t i = 1; i + 1 < token.text.size(); ++i) {
        name += token.text[i];
        if (token.text[i] == '"') ++i;  // a doubled quote stands for one
    }
    return name;
}

// One Unicode code point of UTF-8 text, letters folded to lower case (ASCII and Latin-1).
std::vector<std::uint32_t> FoldedCodePoints(std::string_view text) {
    std::vector<std::uint32_t> points;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        // The sequence length comes from the lead byte: 110xxxxx gives 2, 1110xxxx gives 3,
        // 11110xxx gives 4. Any other byte, including a stray continuation byte, counts alone.
        const int length = lead < 0x80 ? 1 : lead >> 5 == 0x6 ? 2 : lead >> 4 == 0xE ? 3 : lead >> 3 == 0x1E ? 4 : 1;
        // The mask keeps the lead byte's payload bits: 0x1F for 2 bytes, 0x0F for 3, 0x07 for 4.
        std::uint32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length && i + k < text.size(); ++k) {
            point = point << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        i += length;
        // Folds A–Z and Latin-1 capitals by adding 32, skipping the one code point in that run
        // that is not a letter.
        if ((point >= 'A' && point <= 'Z') || (point >= 0xC0 && point <= 0xDE && point != 0xD7)) point += 32;
        points.push_back(point);
    }
    return points;
}

struct PatternElement {
    enum class Type { Star, AnyOne, Digit, Literal, List } type;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> ranges;  // Literal: one range of one point
    bool negated = false;

    // A Star matches no single character here, because MatchesLikePattern handles stars itself.
    bool Matches(std::uint32_t c) const {
        switch (type) {
        case Type::AnyOne: return true;
        case Type::Digit: return c >= '0' && c <= '9';
        case Type::Star: return false;
        case Type::Literal:
        case Type::List: break;
        }
        const bool inList = std::any_of(ranges.begin(), ranges.end(),
                                        [c](const auto& r) { return c >= r.first && c <= r.second; });
        // A negated list matches exactly the characters outside its ranges.
        return inList != negated;
    }
};

// Compiles already folded code points, so list ranges compare without regard to case.
std::vector<PatternElement> CompilePattern(const std::vector<std::uint32_t>& pattern) {
    using Type = PatternElement::Type;
    std::vector<PatternElement> elements;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const std::uint32_t c = pattern[i];
        // The search for a closing ']' starts after the current point, so "[]" gives an empty
        // list.
        const auto close = std::find(pattern.begin() + static_cast<long>(i) + 1, pattern.end(), U']');
        if (c == '*') {
            elements.push_back({Type::Star, {}});
        } else if (c == '?') {
            elements.push_back({Type::AnyOne, {}});
        } else if (c == '#') {
            elements.push_back({Type::Digit, {}});
        } else if (c == '[' && close != pattern.end()) {
            PatternElement list{Type::List, {}};
            std::size_t k = i + 1;
            const std::size_t end = static_cast<std::size_t>(close - pattern.begin());
            if (k < end && pattern[k] == '!') {
                list.negated = true;
                ++k;
            }
            for (; k < end; ++k) {
                // A range needs a point on each side of '-' before the ']', so in "[a-]" both 'a'
                // and '-' are single points.
                if (k + 2 < end && pattern[k + 1] == '-') {
                    list.ranges.emplace_back(pattern[k], pattern[k + 2]);
                    k += 2;
                } else {
                    list.ranges.emplace_back(pattern[k], pattern[k]);
                }
            }
            elements.push_back(std::move(list));
            // Skips to the ']'; the loop's increment then moves past it.
            i = end;
        } else {
            elements.push_back({Type::Literal, {{c, c}}});
        }
    }
    return elements;
}

}  // namespace

// Wraps the name in double quotes and doubles any double quote inside it.
std::string QuoteName(std::string_view name) {
    std::string quoted = "\"";
    for (char c : name) {
        quoted += c;
        if (c == '"') quoted += '"';
    }
    return quoted + "\"";
}

// Doubles single quotes, so O'Brien becomes 'O''Brien'.
std::string QuoteText(std::string_view text) {
    std::string quoted = "'";
    for (char c : text) {
        quoted += c;
        if (c == '\'') quoted += '\'';
    }
    return quoted + "'";
}

// Spaces are kept as tokens, so Join reproduces the statement's layout.
std::vector<Token> Translate(std::string_view engineSql) {
    std::vector<Token> tokens;
    for (std::size_t pos = 0; pos < engineSql.size();) {
        Token token = ReadToken(engineSql, pos);
        // The engine's True is -1 and False is 0.
        if (IsWord(token, "True") || IsWord(token, "False")) {
            token = {Kind::Number, IsWord(token, "True") ? "-1" : "0"};
        } else if (token.kind == Kind::Symbol && token.text == "*") {
            const auto previous = std::find_if(tokens.rbegin(), tokens.rend(),
                                               [](const Token& t) { return t.kind != Kind::Space; });
            // In "DELETE * FROM" the star and the spaces after it are dropped; the space before
            // the star remains, which gives "DELETE FROM".
            if (previous != tokens.rend() && IsWord(*previous, "DELETE")) {  // DELETE * FROM
                while (pos < engineSql.size() && std::isspace(static_cast<unsigned char>(engineSql[pos]))) ++pos;
                continue;
            }
        }
        tokens.push_back(std::move(token));
    }
    return tokens;
}

std::string Join(const std::vector<Token>& tokens) { return JoinRange(tokens, 0, tokens.size()); }

std::string TranslateText(std::string_view engineSql) { return Join(Translate(engineSql)); }

// Leading blanks are skipped, and the first word decides.
bool IsSelect(const std::vector<Token>& tokens) {
    const std::size_t first = NextSignificant(tokens, 0);
    return first < tokens.size() && IsWord(tokens[first], "SELECT");
}

// Matches SELECT <list> FROM <one table> followed only by WHERE, ORDER, ';' or nothing.
std::optional<SingleTableQuery> MatchSingleTable(const std::vector<Token>& tokens) {
    if (!IsSelect(tokens)) return std::nullopt;
    const std::size_t listStart = NextSignificant(tokens, 0) + 1;
    std::size_t from = listStart;
    for (; from < tokens.size() && !IsWord(tokens[from], "FROM"); ++from) {
        const Token& t = tokens[from];
        // Parentheses in the select list (functions, aggregates, subqueries), DISTINCT,
        // DISTINCTROW, TOP or ALL rule out a one-table query.
        if (t.text == "(" || IsWord(t, "DISTINCT") || IsWord(t, "DISTINCTROW") || IsWord(t, "TOP") ||
            IsWord(t, "ALL")) {
            return std::nullopt;
        }
    }
    // When there is no FROM, from is tokens.size(), table lands past the end, and the query is
    // refused.
    const std::size_t table = NextSignificant(tokens, from + 1);
    if (table >= tokens.size() || (tokens[table].kind != Kind::Word && tokens[table].kind != Kind::Name)) {
        return std::nullopt;
    }
    const std::size_t next = NextSignificant(tokens, table + 1);
    // A comma, an alias or JOIN after the table name rules out a one-table query.
    if (next < tokens.size() && !IsWord(tokens[next], "WHERE") && !IsWord(tokens[next], "ORDER") &&
        tokens[next].text != ";") {
        return std::nullopt;
    }
    int depth = 0;
    // Only depth 0 counts, so a subquery inside WHERE may use GROUP or UNION.
    for (std::size_t i = next; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        depth += t.text == "(" ? 1 : t.text == ")" ? -1 : 0;
        if (depth == 0 && (IsWord(t, "UNION") || IsWord(t, "GROUP") || IsWord(t, "HAVING") ||
                           IsWord(t, "LIMIT") || IsWord(t, "JOIN"))) {
            return std::nullopt;
        }
    }
    // Returns the plain table name, its token as written, the trimmed select list, and all the
    // text after the table.
    return SingleTableQuery{Unquoted(tokens[table]), tokens[table].text,
                            Trimmed(JoinRange(tokens, listStart, from)),
                            JoinRange(tokens, table + 1, tokens.size())};
}

// Accepts INSERT INTO, INSERT OR <resolution> INTO and REPLACE INTO. Anything else, or a missing
// INTO, gives nullopt.
std::optional<std::string> InsertTarget(const std::vector<Token>& tokens) {
    std::size_t at = NextSignificant(tokens, 0);
    if (at >= tokens.size()) return std::nullopt;
    if (IsWord(tokens[at], "INSERT")) {
        at = NextSignificant(tokens, at + 1);
        // "INSERT OR <resolution> INTO"
        if (at < tokens.size() && IsWord(tokens[at], "OR")) at = NextSignificant(tokens, NextSignificant(tokens, at + 1) + 1);
    } else if (IsWord(tokens[at], "REPLACE")) {
        at = NextSignificant(tokens, at + 1);
    } else {
        return std::nullopt;
    }
    if (at >= tokens.size() || !IsWord(tokens[at], "INTO")) return std::nullopt;
    std::size_t table = NextSignificant(tokens, at + 1);
    // "schema.table": the table is the name after the dot.
    if (const std::size_t dot = NextSignificant(tokens, table + 1); dot < tokens.size() && tokens[dot].text == ".") {
        // The table is the name after the dot.
        table = NextSignificant(tokens, dot + 1);
    }
    if (table >= tokens.size() || (tokens[table].kind != Kind::Word && tokens[table].kind != Kind::Name)) {
        return std::nullopt;
    }
    return Unquoted(tokens[table]);
}

// Matches against the whole text without regard to case, remembering only the most recent star.
// Tracing "abc" against "a*c": 'a' matches; the star records p=2 and t=1; 'b' fails against 'c',
// so the match retries from t=2; 'c' then matches and both sides end, which is true.
bool MatchesLikePattern(std::string_view text, std::string_view pattern) {
    const std::vector<std::uint32_t> chars = FoldedCodePoints(text);
    const std::vector<PatternElement> elements = CompilePattern(FoldedCodePoints(pattern));
    using Type = PatternElement::Type;
    std::size_t t = 0, p = 0;
    std::size_t starElement = std::string_view::npos, starText = 0;
    while (t < chars.size()) {
        if (p < elements.size() && elements[p].type == Type::Star) {
            // Records the element after the star and where the star began in the text; at first
            // the star covers nothing.
            starElement = ++p;
            starText = t;
        } else if (p < elements.size() && elements[p].Matches(chars[t])) {
            ++p;
            ++t;
        } else if (starElement != std::string_view::npos) {
            // Lets the last star take one more character and retries the rest of the pattern.
            p = starElement;
            t = ++starText;
        } else {
            return false;
        }
    }
    while (p < elements.size() && elements[p].type == Type::Star) ++p;
    // Trailing stars match empty text, so "ab" matches "ab*".
    return p == elements.size();
}

}  // namespace dao::dialect
