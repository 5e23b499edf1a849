/*
 * Turns an engine table definition into SQLite statements, and checks that definition first.
 * Validate raises the engine's errors for a definition that cannot be appended; CreateStatements
 * does not repeat those checks. CreateStatements returns, in order, the CREATE TABLE, one CREATE
 * INDEX per index, and an update trigger when the table has Currency or Boolean fields.
 * ParseIndexFields reads each index's field list and is shared by validation, primary-key
 * detection and index creation. NormalizationOf supplies both the update trigger and
 * RulesForNewRows with the same rounding and -1/0 conditions and assignments.
 */
#include "platform/dao/schema.h"

#include <algorithm>
#include <optional>
#include <set>
#include <utility>

#include "platform/dao/engine_errors.h"
#include "platform/dao/field_codec.h"
#include "platform/dao/sql_dialect.h"

namespace dao::schema {
namespace {

using dialect::QuoteName;
using dialect::QuoteText;

// Trims only spaces and tabs; text that is all blanks gives "", so callers can skip empty parts.
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The separator goes in only once some text has built up; {"A","B","C"} with ", " gives "A, B, C".
std::string Joined(const std::vector<std::string>& parts, const std::string& separator) {
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : separator) + part;
    return text;
}

struct IndexKey {
    std::string field;
    bool descending = false;
};

// "-A;+B" gives A descending, B ascending; a name without a sign is ascending.
std::vector<IndexKey> ParseIndexFields(const std::string& fields) {
    std::vector<IndexKey> keys;
    std::size_t start = 0;
    // "<=" lets the part after the last ';' be read; "A;;B;" gives A and B, because empty parts
    // are skipped.
    while (start <= fields.size()) {
        // find returns npos for the last part, so min caps the end at the string's length.
        const std::size_t end = std::min(fields.find(';', start), fields.size());
        std::string part = Trim(fields.substr(start, end - start));
        start = end + 1;
        if (part.empty()) continue;
        IndexKey key;
        if (part[0] == '+' || part[0] == '-') {
            key.descending = part[0] == '-';
            // The name is trimmed again after the sign, so "- A" also gives A descending.
            part = Trim(part.substr(1));
        }
        key.field = part;
        keys.push_back(key);
    }
    return keys;
}

// The constraint is named "<rule>:<table>.<field>", for example "range:Orders.Qty", so a CHECK
// failure can be traced back to its rule and column.
std::string Constraint(const std::string& rule, const TableDef& def, const FieldDef& field,
                       const std::string& check) {
    return " CONSTRAINT " + QuoteName(rule + ":" + def.Name + "." + field.Name) + " CHECK (" + check + ")";
}

// Names are lower-cased so that CreateStatements matches fields to primary-index keys without
// regard to case.
std::set<std::string> PrimaryFields(const TableDef& def) {
    std::set<std::string> fields;
    for (const IndexDef& index : def.Indexes) {
        if (!index.Primary) continue;
        for (const IndexKey& key : ParseIndexFields(index.Fields)) fields.insert(LowerCase(key.field));
    }
    return fields;
}

// The Boolean case returns early, so a Boolean gets no collation, no CHECK and no second DEFAULT.
// Only Integer, Long, Currency, Text and Memo get CHECK constraints.
std::string ColumnDefinition(const TableDef& def, const FieldDef& field, bool inPrimaryKey) {
    const std::string name = QuoteName(field.Name);
    std::string sql = name + " " + DeclaredType(field.Type, field.Size);
    const bool hasDefault = !field.DefaultValue.IsEmpty();
    // The default is written in its stored form, so a Currency or Boolean default already keeps
    // the rules that the trigger enforces.
    const std::string defaultSql = hasDefault ? SqlLiteral(ToStored(field.Type, field.DefaultValue)) : "";
    switch (field.Type) {
    case DataType::Boolean:
        // ON CONFLICT REPLACE makes a Null written to the column take this default, which is 0
        // when the field has none.
        return sql + " NOT NULL ON CONFLICT REPLACE DEFAULT " + (hasDefault ? defaultSql : "0");
    case DataType::Text:
    case DataType::Memo: sql += " COLLATE NOCASE"; break;
    default: break;
    }
    // Autoincrement key fields may be inserted without a value and numbered afterwards, so they
    // are left nullable.
    if (inPrimaryKey && !field.AutoIncrement) sql += " NOT NULL";
    if (hasDefault) sql += " DEFAULT " + defaultSql;
    // A Size of 0 means the default text size; Validate refuses sizes outside 0..kDefaultTextSize.
    const int size = field.Size > 0 ? field.Size : kDefaultTextSize;
    switch (field.Type) {
    case DataType::Integer: sql += Constraint("range", def, field, name + " BETWEEN -32768 AND 32767"); break;
    case DataType::Long:
        sql += Constraint("range", def, field, name + " BETWEEN -2147483648 AND 2147483647");
        break;
    case DataType::Currency: {
        const std::string largest = kLargestStoredAmount.ToString();
        // The value is rounded before the range test, so a result that rounds to a stored amount
        // passes even when the double is slightly off.
        sql += Constraint("money", def, field, "round(" + name + ", 4) BETWEEN -" + largest + " AND " + largest);
        break;
    }
    case DataType::Text:
        sql += Constraint("size", def, field, "length(" + name + ") <= " + std::to_string(size));
        // Text also gets Memo's zero-length check.
        [[fallthrough]];
    case DataType::Memo:
        if (!field.AllowZeroLength) sql += Constraint("zerolength", def, field, "length(" + name + ") > 0");
        break;
    default: break;
    }
    return sql;
}

// Keys "-A;+B" in index Idx of table T give CREATE INDEX "T.Idx" ON "T" ("A" DESC, "B" ASC); a
// primary index is created UNIQUE like a unique one.
std::string IndexStatement(const TableDef& def, const IndexDef& index) {
    std::vector<std::string> keys;
    for (const IndexKey& key : ParseIndexFields(index.Fields)) {
        keys.push_back(QuoteName(key.field) + (key.descending ? " DESC" : " ASC"));
    }
    return std::string("CREATE ") + (index.Primary || index.Unique ? "UNIQUE " : "") + "INDEX " +
           QuoteName(def.Name + "." + index.Name) + " ON " + QuoteName(def.Name) + " (" + Joined(keys, ", ") + ")";
}

// What keeps Currency at four decimals and Booleans at -1 and 0: per column, the condition that a
// row breaks the rule and the assignment that mends it.
struct Normalization {
    std::vector<std::string> conditions, assignments, columns;
};

// The three vectors run in parallel, one entry per Currency or Boolean field, in field order.
// Other types are skipped before their column is recorded.
Normalization NormalizationOf(const TableDef& def) {
    Normalization rules;
    for (const FieldDef& field : def.Fields) {
        const std::string name = QuoteName(field.Name);
        if (field.Type == DataType::Currency) {
            rules.conditions.push_back(name + " <> round(" + name + ", 4)");
            rules.assignments.push_back(name + " = round(" + name + ", 4)");
        } else if (field.Type == DataType::Boolean) {
            rules.conditions.push_back(name + " NOT IN (0, -1)");
            rules.assignments.push_back(name + " = CASE WHEN " + name + " = 0 THEN 0 ELSE -1 END");
        } else {
            continue;
        }
        rules.columns.push_back(name);
    }
    return rules;
}

// The trigger that brings Currency to four decimals and Booleans to -1 and 0 after an update.
std::optional<std::string> NormalizeTrigger(const TableDef& def) {
    const Normalization rules = NormalizationOf(def);
    // A table with no Currency or Boolean fields needs no trigger.
    if (rules.columns.empty()) return std::nullopt;
    std::vector<std::string> conditions;
    // The WHEN clause fires only for a row that breaks a rule; once the row is mended, no
    // condition holds.
    for (const std::string& condition : rules.conditions) conditions.push_back("NEW." + condition);
    const std::string table = QuoteName(def.Name);
    return "CREATE TRIGGER " + QuoteName(def.Name + ":normalize-update") + " AFTER UPDATE OF " +
           Joined(rules.columns, ", ") + " ON " + table + " WHEN " + Joined(conditions, " OR ") + " BEGIN UPDATE " +
           table + " SET " + Joined(rules.assignments, ", ") + " WHERE rowid = NEW.rowid; END";
}

}  // namespace

// The checks run in this order, so the first one a definition fails decides the error raised.
// Field names are compared lower-cased.
void Validate(const TableDef& def) {
    if (def.Name.empty() || def.Fields.empty()) RaiseEngine(vb::kErrNoFields);
    std::set<std::string> fieldNames;
    for (const FieldDef& field : def.Fields) {
        if (field.Name.empty()) RaiseEngine(vb::kErrNoFields);
        if (!fieldNames.insert(LowerCase(field.Name)).second) RaiseEngine(vb::kErrFieldDefinedTwice);
        // A Text size must lie between 0 and kDefaultTextSize, and only a Long may be
        // autoincrement.
        const bool badSize = field.Type == DataType::Text && (field.Size < 0 || field.Size > kDefaultTextSize);
        if (badSize || (field.AutoIncrement && field.Type != DataType::Long)) RaiseEngine(vb::kErrInvalidFieldType);
    }
    std::set<std::string> indexNames;
    bool hasPrimary = false;
    for (const IndexDef& index : def.Indexes) {
        const std::vector<IndexKey> keys = ParseIndexFields(index.Fields);
        if (index.Name.empty() || keys.empty()) RaiseEngine(vb::kErrNoFields);
        if (!indexNames.insert(LowerCase(index.Name)).second) RaiseEngine(vb::kErrIndexExists);
        // exchange returns the earlier flag, so the first primary index passes and the second one
        // raises.
        if (index.Primary && std::exchange(hasPrimary, true)) RaiseEngine(vb::kErrPrimaryKeyExists);
        for (const IndexKey& key : keys) {
            // Every index key must name a field of this definition, compared without regard to
            // case.
            if (!fieldNames.count(LowerCase(key.field))) RaiseEngine(vb::kErrItemNotFound);
        }
    }
}

// The table comes first because each index and the trigger refer to it.
std::vector<std::string> CreateStatements(const TableDef& def) {
    const std::set<std::string> primary = PrimaryFields(def);
    std::vector<std::string> columns;
    for (const FieldDef& field : def.Fields) {
        columns.push_back(ColumnDefinition(def, field, primary.count(LowerCase(field.Name)) > 0));
    }
    std::vector<std::string> statements = {"CREATE TABLE " + QuoteName(def.Name) + " (\n  " +
                                           Joined(columns, ",\n  ") + "\n)"};
    for (const IndexDef& index : def.Indexes) statements.push_back(IndexStatement(def, index));
    if (auto trigger = NormalizeTrigger(def)) statements.push_back(std::move(*trigger));
    return statements;
}

// Every statement limits itself to the rowid range ?1..?2, which holds the rows just inserted.
NewRowRules RulesForNewRows(const TableDef& def) {
    NewRowRules rules;
    const std::string table = QuoteName(def.Name);
    // "_rowid_": a field of the table may be named RowID.
    const std::string added = " WHERE _rowid_ BETWEEN ?1 AND ?2";
    for (const FieldDef& field : def.Fields) {
        if (!field.AutoIncrement) continue;
        const std::string name = QuoteName(field.Name);
        // raiseCounter moves NextValue to one past the highest value given in the range. With
        // NextValue 5 and a highest given value of 9, it becomes 10. When no values were given,
        // the coalesce yields 1, so NextValue stays as it was.
        rules.autoNumbers.push_back(
            {field.Name,
             "UPDATE " + QuoteName(kAutoNumbers) + " SET NextValue = max(NextValue, coalesce((SELECT max(" + name +
                 ") FROM " + table + added + "), 0) + 1) WHERE TableName = " + QuoteText(def.Name) +
                 " AND FieldName = " + QuoteText(field.Name),
             "SELECT _rowid_ FROM " + table + added + " AND " + name + " IS NULL ORDER BY _rowid_",
             "UPDATE " + table + " SET " + name + " = ?1 WHERE _rowid_ = ?2"});
    }
    const Normalization normalization = NormalizationOf(def);
    if (!normalization.columns.empty()) {
        // Only rows in the range that break a rule are rewritten; this stays "" when the table has
        // no Currency or Boolean field.
        rules.normalize = "UPDATE " + table + " SET " + Joined(normalization.assignments, ", ") + added + " AND (" +
                          Joined(normalization.conditions, " OR ") + ")";
    }
    return rules;
}

}  // namespace dao::schema
