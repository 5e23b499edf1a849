/*
 * Keeps the layer's own description of a database inside the file, in tables created once per
 * file: the format version, the locale, the password salt and hash, each appended table's fields
 * and indexes by position, and one counter per autoincrement field. AppendTable creates the real
 * table and writes its catalog rows in the caller's transaction. FindTable reads those rows back
 * into a TableDef and caches it on the connection. AutoNumberCounter takes numbers from the
 * counter rows, and inside a transaction holds the next number in the connection, which stores it
 * back before a commit or savepoint. Defaults are kept as a type code plus text, so EncodeDefault
 * and DecodeDefault must change together.
 */
#include "platform/dao/catalog.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <random>

#include "platform/dao/engine_errors.h"
#include "platform/dao/schema.h"
#include "platform/dao/sha256.h"
#include "platform/dao/sql_dialect.h"

namespace dao::catalog {
namespace {

// CheckFormat compares the stored FormatVersion text with this one exactly, so changing it makes
// every existing file fail with the unrecognized-database error.
constexpr const char* kFormatVersion = "lumetra-dao 1";

// COLLATE NOCASE on the table names makes lookups, uniqueness and the keys ignore ASCII case, so
// two spellings that differ only in case name one table. Fields and indexes are keyed by their
// position, not by their name.
constexpr const char* kCatalogSchema = R"sql(
CREATE TABLE "_CatalogInfo" (Name TEXT PRIMARY KEY COLLATE NOCASE, Value TEXT);
CREATE TABLE "_CatalogTables" (Position INTEGER PRIMARY KEY, TableName TEXT NOT NULL UNIQUE COLLATE NOCASE);
CREATE TABLE "_CatalogFields" (
  TableName TEXT NOT NULL COLLATE NOCASE, Position INTEGER NOT NULL, Name TEXT NOT NULL,
  Type INTEGER NOT NULL, Size INTEGER NOT NULL, "AutoIncrement" BIT NOT NULL,
  DefaultType INTEGER, DefaultValue TEXT, AllowZeroLength BIT NOT NULL,
  PRIMARY KEY (TableName, Position));
CREATE TABLE "_CatalogIndexes" (
  TableName TEXT NOT NULL COLLATE NOCASE, Position INTEGER NOT NULL, Name TEXT NOT NULL,
  Fields TEXT NOT NULL, IsPrimary BIT NOT NULL, IsUnique BIT NOT NULL,
  PRIMARY KEY (TableName, Position));
CREATE TABLE "_CatalogAutoNumbers" (
  TableName TEXT NOT NULL COLLATE NOCASE, FieldName TEXT NOT NULL COLLATE NOCASE,
  NextValue INTEGER NOT NULL, PRIMARY KEY (TableName, FieldName));
)sql";

// Flags are kept as -1 and 0, the Basic True and False. Readers test only for nonzero, so any
// other nonzero value also reads as true.
Cell Flag(bool value) { return std::int64_t{value ? -1 : 0}; }

// A cell that is not an integer (Null, text or real) reads as 0, so a Null flag reads as false.
std::int64_t Whole(const Cell& cell) {
    if (const auto* number = std::get_if<std::int64_t>(&cell)) return *number;
    return 0;
}

// Null or a number reads as the empty string; numbers are not converted to text.
std::string Text(const Cell& cell) {
    if (const auto* text = std::get_if<std::string>(&cell)) return *text;
    return {};
}

// Real numbers as text and back with "." as the decimal point, whatever the locale.
std::string RealText(double value) {
    // General format with 17 significant digits reads back to the same double, and 32 characters
    // hold the longest such text (sign, digits, point, exponent).
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 17);
    return std::string(text, result.ptr);
}

double RealOf(const std::string& text) {
    double real = 0;
    // from_chars ignores the locale, unlike strtod. Text it cannot parse leaves the result at 0.
    std::from_chars(text.data(), text.data() + text.size(), real);
    return real;
}

// A default value as the catalog keeps it: its variant type and a text that gives it back
// exactly (money as its scaled whole number, dates as their serial number).
std::pair<Cell, Cell> EncodeDefault(const vb::Variant& value) {
    using Type = vb::Variant::Type;
    // The variant type number goes into DefaultType. Empty stores Null there, which DecodeDefault
    // reads back as "no default".
    const auto type = std::int64_t{static_cast<int>(value.VarType())};
    switch (value.VarType()) {
    case Type::Empty: return {std::monostate{}, std::monostate{}};
    case Type::Null: return {type, std::monostate{}};
    // True is stored as "-1"; decoding tests only whether the number is nonzero.
    case Type::Boolean: return {type, std::string(value.ToBool() ? "-1" : "0")};
    case Type::Integer:
    case Type::Long: return {type, std::to_string(value.ToLong())};
    case Type::Single:
    case Type::Double: return {type, RealText(value.ToDouble())};
    // Money goes in as its scaled whole number, so it never passes through a double and reads back
    // exactly.
    case Type::Currency: return {type, std::to_string(value.ToCurrency().Scaled())};
    // A date goes in as its serial number, through the same round-trip text as reals.
    case Type::Date: return {type, RealText(value.ToDate().Serial())};
    case Type::String: return {type, value.ToString()};
    }
    // Reached only for a variant type the switch does not list; such a default is stored as no
    // default.
    return {std::monostate{}, std::monostate{}};
}

vb::Variant DecodeDefault(const Cell& typeCell, const Cell& textCell) {
    using Type = vb::Variant::Type;
    // A Null type cell means no default. A stored Null default has a type and a Null text.
    if (std::holds_alternative<std::monostate>(typeCell)) return {};
    const std::string text = Text(textCell);
    // Both readings are taken from the same text whatever the type, and each case uses the one it
    // needs. strtoll stops at the first character that is not a digit and gives 0 for empty text.
    const double real = RealOf(text);
    const long long whole = std::strtoll(text.c_str(), nullptr, 10);
    switch (static_cast<Type>(Whole(typeCell))) {
    case Type::Empty: return {};
    case Type::Null: return vb::Null;
    case Type::Boolean: return whole != 0;
    // The text came from ToLong of an Integer, so the cast to 16 bits gives back the stored value.
    case Type::Integer: return static_cast<std::int16_t>(whole);
    case Type::Long: return static_cast<std::int32_t>(whole);
    case Type::Single: return static_cast<float>(real);
    case Type::Double: return real;
    case Type::Currency: return vb::Currency::FromScaled(whole);
    case Type::Date: return vb::Date::FromSerial(real);
    case Type::String: return text;
    }
    return {};
}

// Gives no value when there is no row. A row whose Value is Null gives an empty string, not "no
// value".
std::optional<std::string> ReadInfo(Connection& connection, const std::string& name) {
    std::optional<std::string> value;
    connection.Prepare(R"(SELECT Value FROM "_CatalogInfo" WHERE Name = ?)")
        ->Run({name}, [&](const Statement& row) { value = Text(row.Column(0)); });
    return value;
}

void WriteInfo(Connection& connection, const std::string& name, const std::string& value) {
    // INSERT OR REPLACE keeps one row per name, replacing the earlier value.
    connection.Prepare(R"(INSERT OR REPLACE INTO "_CatalogInfo" (Name, Value) VALUES (?, ?))")->Run({name, value});
}

// Four 32-bit draws of eight hex digits each make a 32-character salt. snprintf needs nine bytes
// to hold the terminator.
std::string RandomSalt() {
    std::random_device source;
    std::string salt;
    for (int i = 0; i < 4; ++i) {
        char part[9];
        std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(source()));
        salt += part;
    }
    return salt;
}

// Looks in SQLite's own schema, so a table created outside the catalog, including a catalog table,
// also counts.
bool SchemaHasTable(Connection& connection, std::string_view name) {
    bool found = false;
    connection.Prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE")
        ->Run({std::string(name)}, [&](const Statement&) { found = true; });
    return found;
}

}  // namespace

// The script creates every catalog table at once; it fails on a file that already has them.
void Create(Connection& connection, std::string_view locale) {
    connection.ExecScript(kCatalogSchema);
    WriteInfo(connection, "FormatVersion", kFormatVersion);
    WriteInfo(connection, "Locale", std::string(locale));
}

void CheckFormat(Connection& connection) {
    std::optional<std::string> version;
    try {
        // This read fails on a file that is not SQLite, or on a SQLite file without the catalog. A
        // lock error passes through unchanged, so a busy file is not reported as foreign. Any
        // other engine error becomes the unrecognized-database error naming the path.
        version = ReadInfo(connection, "FormatVersion");
    } catch (const EngineError& error) {
        if (error.Number() == vb::kErrRecordLocked) throw;
        RaiseEngine(vb::kErrUnrecognizedDatabase, connection.Path(), error.SqliteCode());
    }
    // Both a missing row and a different text raise.
    if (version != kFormatVersion) RaiseEngine(vb::kErrUnrecognizedDatabase, connection.Path());
}

std::vector<std::string> TableNames(Connection& connection) {
    std::vector<std::string> names;
    connection.Prepare(R"(SELECT TableName FROM "_CatalogTables" ORDER BY Position)")
        ->Run({}, [&](const Statement& row) { names.push_back(Text(row.Column(0))); });
    return names;
}

std::shared_ptr<const TableDef> FindTable(Connection& connection, std::string_view name) {
    // The cache is keyed by the lower-cased name and is cleared on rollback and on close, so a
    // table from rolled-back work is looked up again.
    if (auto cached = connection.CachedTableDef(name)) return cached;
    auto def = std::make_shared<TableDef>();
    const std::vector<Cell> key = {std::string(name)};
    connection.Prepare(R"(SELECT TableName FROM "_CatalogTables" WHERE TableName = ?)")
        ->Run(key, [&](const Statement& row) { def->Name = Text(row.Column(0)); });
    // An empty name means no catalog row matched. The definition carries the name as stored, not
    // as it was asked for.
    if (def->Name.empty()) return nullptr;
    connection
        .Prepare(R"(SELECT Name, Type, Size, "AutoIncrement", DefaultType, DefaultValue, AllowZeroLength
                    FROM "_CatalogFields" WHERE TableName = ? ORDER BY Position)")
        ->Run(key, [&](const Statement& row) {
            // Fields are read in Position order, so the definition lists them as they were
            // appended.
            def->Fields.push_back(FieldDef{Text(row.Column(0)), static_cast<DataType>(Whole(row.Column(1))),
                                           static_cast<int>(Whole(row.Column(2))), Whole(row.Column(3)) != 0,
                                           DecodeDefault(row.Column(4), row.Column(5)), Whole(row.Column(6)) != 0});
        });
    connection
        .Prepare(R"(SELECT Name, Fields, IsPrimary, IsUnique FROM "_CatalogIndexes"
                    WHERE TableName = ? ORDER BY Position)")
        ->Run(key, [&](const Statement& row) {
            def->Indexes.push_back(IndexDef{Text(row.Column(0)), Text(row.Column(1)), Whole(row.Column(2)) != 0,
                                            Whole(row.Column(3)) != 0});
        });
    // Only found tables are cached; a name that is not found is queried again at every call.
    connection.CacheTableDef(def);
    return def;
}

void AppendTable(Connection& connection, const TableDef& def) {
    // Checking SQLite's schema as well as the catalog refuses the name of a table made outside the
    // catalog with the same table-exists error.
    if (FindTable(connection, def.Name) || SchemaHasTable(connection, def.Name)) {
        RaiseEngine(vb::kErrTableExists, def.Name);
    }
    // Validated before any statement runs, so a definition that is refused creates nothing.
    schema::Validate(def);
    for (const std::string& statement : schema::CreateStatements(def)) connection.ExecScript(statement);

    connection.Prepare(R"(INSERT INTO "_CatalogTables" (TableName) VALUES (?))")->Run({def.Name});
    const auto insertField = connection.Prepare(
        R"(INSERT INTO "_CatalogFields" (TableName, Position, Name, Type, Size, "AutoIncrement", DefaultType,
           DefaultValue, AllowZeroLength) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?))");
    const auto insertCounter = connection.Prepare(
        R"(INSERT INTO "_CatalogAutoNumbers" (TableName, FieldName, NextValue) VALUES (?, ?, 1))");
    // Positions are 1-based and written in the definition's order; FindTable reads them back by
    // Position.
    for (std::size_t i = 0; i < def.Fields.size(); ++i) {
        const FieldDef& field = def.Fields[i];
        const auto [defaultType, defaultText] = EncodeDefault(field.DefaultValue);
        insertField->Run({def.Name, std::int64_t(i + 1), field.Name, std::int64_t{static_cast<int>(field.Type)},
                          std::int64_t{field.Size}, Flag(field.AutoIncrement), defaultType, defaultText,
                          Flag(field.AllowZeroLength)});
        // Each autoincrement field gets a counter row starting at 1. If the row is missing, the
        // take statement matches no row and Take returns 0.
        if (field.AutoIncrement) insertCounter->Run({def.Name, field.Name});
    }
    const auto insertIndex = connection.Prepare(
        R"(INSERT INTO "_CatalogIndexes" (TableName, Position, Name, Fields, IsPrimary, IsUnique)
           VALUES (?, ?, ?, ?, ?, ?))");
    for (std::size_t i = 0; i < def.Indexes.size(); ++i) {
        const IndexDef& index = def.Indexes[i];
        insertIndex->Run({def.Name, std::int64_t(i + 1), index.Name, index.Fields, Flag(index.Primary),
                          Flag(index.Unique)});
    }
}

namespace {

// Takes the larger of the counter and the number after the highest one stored: rows that
// another program added with numbers of their own never get a second row with the same number.
std::string TakeStatement(std::string_view table, std::string_view field) {
    // For example, with the counter at 5 and the highest stored value 9, the statement computes
    // max(5, 10) = 10, stores 11 and returns 10. On an empty table, coalesce gives 0 + 1 = 1. The
    // names are quoted into the text, so each table and field pair prepares a statement of its
    // own.
    return "UPDATE \"_CatalogAutoNumbers\" SET NextValue = max(NextValue, coalesce((SELECT max(" +
           dialect::QuoteName(field) + ") FROM " + dialect::QuoteName(table) +
           "), 0) + 1) + 1 WHERE TableName = ? AND FieldName = ? RETURNING NextValue - 1";
}

}  // namespace

// The name is lower-cased so that held-value lookups match whatever case the caller used. Prepare
// caches statements by their text, so building a counter again reuses them.
AutoNumberCounter::AutoNumberCounter(Connection& connection, std::string_view table, std::string_view field)
    : m_connection(connection),
      m_take(connection.Prepare(TakeStatement(table, field))),
      m_store(connection.Prepare(
          R"(UPDATE "_CatalogAutoNumbers" SET NextValue = ? WHERE TableName = ? AND FieldName = ?)")),
      m_key{std::string(table), std::string(field)},
      m_name("autonumber:" + LowerCase(table) + "." + LowerCase(field)) {}

std::int32_t AutoNumberCounter::Take() const {
    // Within a transaction, only the first Take reads and moves the stored counter. Later Takes
    // count in the connection's held value without touching the file.
    const bool held = m_connection.HoldsWriteLock();
    if (held) {
        if (Connection::HeldValue* next = m_connection.FindHeldValue(m_name)) {
            // Checked before the increment, so a held value past the range raises and stays as it
            // was.
            CheckInRange(next->value);
            // Post-increment: with 11 held, this returns 11 and leaves 12 for the next Take.
            return static_cast<std::int32_t>(next->value++);
        }
    }
    std::int64_t number = 0;
    m_take->Run(m_key, [&](const Statement& row) { number = Whole(row.Column(0)); });
    CheckInRange(number);
    // The held value is number + 1, with the store statement and the key. StoreHeldValues writes
    // NextValue from it before a commit or savepoint, so the numbers counted in memory reach the
    // file.
    if (held) m_connection.HoldValue(m_name, {number + 1, m_store, m_key});
    return static_cast<std::int32_t>(number);
}

// No row takes a number past the top of the Long range: as a Long it would wrap to a negative key.
void AutoNumberCounter::CheckInRange(std::int64_t number) const {
    if (number > std::numeric_limits<std::int32_t>::max()) RaiseNoFreeKey(Text(m_key[0]), Text(m_key[1]));
}

// The rowids from first to last are bound as the same pair into each rule statement.
void ApplyRulesToNewRows(Connection& connection, const TableDef& def, std::int64_t first, std::int64_t last) {
    const schema::NewRowRules rules = schema::RulesForNewRows(def);
    const std::vector<Cell> added = {first, last};
    for (const schema::NewRowRules::AutoNumber& field : rules.autoNumbers) {
        connection.Prepare(field.raiseCounter)->Run(added);
        std::vector<Cell> unnumbered;
        // Collects the rowids of the inserted rows that still need a number for this field.
        connection.Prepare(field.unnumbered)->Run(added, [&](const Statement& row) { unnumbered.push_back(row.Column(0)); });
        if (unnumbered.empty()) continue;
        const AutoNumberCounter counter(connection, def.Name, field.field);
        const auto number = connection.Prepare(field.number);
        // One Take per row, in the order the query returned them. Inside a transaction, every Take
        // after the first counts in memory.
        for (const Cell& rowid : unnumbered) number->Run({std::int64_t{counter.Take()}, rowid});
    }
    // Runs once, after every autoincrement field has been numbered.
    if (!rules.normalize.empty()) connection.Prepare(rules.normalize)->Run(added);
}

void SetPassword(Connection& connection, std::string_view password) {
    // An empty password deletes both rows, after which PasswordMatches accepts any password.
    if (password.empty()) {
        connection.Prepare(R"(DELETE FROM "_CatalogInfo" WHERE Name IN ('PasswordSalt', 'PasswordHash'))")->Run({});
        return;
    }
    // A new salt at every change, so the same password stores a different hash each time.
    const std::string salt = RandomSalt();
    WriteInfo(connection, "PasswordSalt", salt);
    WriteInfo(connection, "PasswordHash", Sha256Hex(salt + std::string(password)));
}

bool PasswordMatches(Connection& connection, std::string_view password) {
    const std::optional<std::string> hash = ReadInfo(connection, "PasswordHash");
    if (!hash) return true;
    // A missing salt counts as the empty string.
    return Sha256Hex(ReadInfo(connection, "PasswordSalt").value_or("") + std::string(password)) == *hash;
}

}  // namespace dao::catalog
