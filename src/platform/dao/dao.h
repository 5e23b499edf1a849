// The database layer: the workspace, database, table-definition and recordset objects that the
// system's code uses, over SQLite. Objects keep the verbs of the original object model
// (OpenRecordset, AddNew, Edit, Update, FindFirst, Execute) and its error numbers (vb/error.h);
// SQLite stays behind this layer. Values that come from outside the program are bound as "?"
// parameters, never spliced into SQL text.
//
// Storage (the file stays readable with the sqlite3 tool): one SQLite file per database, WAL
// journal, synchronous NORMAL, a 50 ms busy wait, then 3186. Booleans are -1 and 0 and never Null,
// dates text 'YYYY-MM-DD HH:MM:SS', text UTF-8 compared without regard to case (COLLATE NOCASE).
// Money is stored as the floating-point number nearest to its four-decimal value: an update trigger
// rounds whatever SQL arithmetic leaves (`Outstanding = Outstanding - 12.34`) back to four
// decimals, the layer applies the same rules to the rows an INSERT statement adds, and reads go
// through vb::Currency::FromDouble, so sums and comparisons in SQL work on plain numbers. Columns
// store amounts from -99,999,999,999.9999 to 99,999,999,999.9999, all exact; a write or SQL
// arithmetic beyond raises 6 (Overflow). Text is UTF-8 without NUL (else 13), dates in the years
// 100 to 9999 (else 6). The engine's rules (sizes, zero-length text, ranges, keys, defaults,
// autoincrement) are kept by SQLite itself, so action queries obey them too; the original
// definitions live in a catalog inside the file (catalog.h, schema.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vb/error.h"
#include "platform/vb/variant.h"

namespace dao {

// Column types, with the original engine's type codes.
enum class DataType {
    Boolean = 1,
    Integer = 3,
    Long = 4,
    Currency = 5,
    Single = 6,
    Double = 7,
    Date = 8,
    Text = 10,
    Memo = 12,
};

inline constexpr int kDefaultTextSize = 255;  // size of a Text column created without one

struct FieldDef {
    std::string Name{};
    DataType Type = DataType::Text;
    int Size = 0;                   // Text only; 0 takes kDefaultTextSize
    bool AutoIncrement = false;     // Long only: numbered by the layer from 1
    vb::Variant DefaultValue{};     // Empty: no default
    bool AllowZeroLength = false;   // Text and Memo: accept ""
};

struct IndexDef {
    std::string Name{};
    std::string Fields{};  // "A", "A;B", "-A;+B" ("-" descending)
    bool Primary = false;
    bool Unique = false;
};

struct TableDef {
    std::string Name{};
    std::vector<FieldDef> Fields{};   // in column order
    std::vector<IndexDef> Indexes{};
};

enum class RecordsetType { Dynaset = 2, Snapshot = 4 };

using Params = std::vector<vb::Variant>;  // bound to the "?" of the statement, in order

// An engine failure: the original error number and description, plus SQLite's extended code
// (0 when the failure was found by the layer itself).
class EngineError final : public vb::Error {
public:
    EngineError(int number, std::string description, int sqliteCode = 0);
    int SqliteCode() const { return m_sqliteCode; }

private:
    int m_sqliteCode;
};

class Connection;  // the layer's seam over SQLite (connection.h)
class Recordset;

// A connection to one database file. Copies refer to the same connection; after Close every use
// of any copy raises 3420.
class Database {
public:
    Database() = default;  // refers to nothing: every use raises 3420

    const std::string& Name() const;  // the file's path
    bool IsOpen() const;
    void Close();  // closes the connection; pending recordsets are dropped

    // Table definitions, from the catalog the layer keeps in the file.
    std::vector<std::string> TableNames() const;  // in creation order
    TableDef GetTableDef(std::string_view tableName) const;  // 3265 when missing
    // Creates the table with its columns and indexes, all or nothing; 3010 when it exists.
    void AppendTableDef(const TableDef& def);

    Recordset OpenRecordset(std::string_view sql, RecordsetType type = RecordsetType::Dynaset,
                            const Params& params = {}) const;
    // Runs an action query (UPDATE, INSERT, DELETE); returns the number of rows affected.
    long Execute(std::string_view sql, const Params& params = {}) const;

    // Makes sure the layer's own index on `column` of `table` exists, for queries of the program
    // that look rows up by a column its table defines no index on. Such an index is not one of the
    // table's defined indexes (GetTableDef does not list it) and its name cannot clash with theirs.
    void EnsureLookupIndex(std::string_view table, std::string_view column) const;

    // Sets (or with "" clears) the password that OpenDatabase's ";pwd=...;" must give.
    void SetPassword(std::string_view password) const;

    // Whether both refer to the same connection.
    bool operator==(const Database& other) const = default;

private:
    friend class Workspace;
    friend class Transaction;
    Connection& Conn() const;  // the open connection; raises 3420 when closed
    explicit Database(std::shared_ptr<Connection> connection);
    std::shared_ptr<Connection> m_connection;
};

class Workspace {
public:
    // Creates a new, empty database file; 3204 when the file exists. The locale string
    // (";LANGID=0x0409;CP=1252;COUNTRY=0") is kept in the catalog.
    Database CreateDatabase(const std::string& path, const std::string& locale) const;
    // Opens an existing database; never creates one. 3024 when the file is missing, 3343 when it
    // is damaged or not a database, 3031 when a password is set and `connect` does not give it.
    Database OpenDatabase(const std::string& path, bool exclusive = false, bool readOnly = false,
                          const std::string& connect = {}) const;
    void Close() {}
};

// A field of the current row: reads as a Variant (maybe Null), assigned during AddNew or Edit.
class Field {
public:
    vb::Variant Value() const;
    operator vb::Variant() const { return Value(); }
    Field& operator=(const vb::Variant& value);
    Field& operator=(vb::Variant&& value);  // a text is moved into the pending row
    // Memo chunks: AppendChunk adds text to the pending value; GetChunk reads `length`
    // characters from the 0-based character `offset`.
    void AppendChunk(std::string_view text);
    std::string GetChunk(std::size_t offset, std::size_t length) const;
    const std::string& Name() const;  // as the recordset's query names it
    std::size_t OrdinalPosition() const { return m_index; }  // 0 for the first field

private:
    friend class Recordset;
    Field(Recordset& owner, std::size_t index) : m_owner(&owner), m_index(index) {}
    Recordset* m_owner;
    std::size_t m_index;  // the field's position in the recordset
};

// Rows of a query. A snapshot is read-only; a dynaset over one table can AddNew, Edit, Update.
class Recordset {
public:
    Recordset(Recordset&&) noexcept;
    Recordset& operator=(Recordset&&) noexcept;
    ~Recordset();  // closes; a pending AddNew or Edit is dropped

    bool Eof() const;  // (EOF and BOF are C macros' names)
    bool Bof() const;
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    long RecordCount() const;  // rows visited so far; exact after MoveLast
    // Makes the row last added or edited through this recordset the current row (3021 if none).
    void MoveToLastModified();

    // Criteria as in a WHERE clause ("Name = 'x'", "CustomerID = ?"); moves to the first match
    // or sets NoMatch and keeps the current row.
    void FindFirst(std::string_view criteria, const Params& params = {});
    bool NoMatch() const;

    Field Fields(std::string_view name);
    // The field at an ordinal position (Field::OrdinalPosition), for rows that set the same
    // fields again and again without looking them up by name; 3265 past the last field.
    Field Fields(std::size_t ordinal);
    vb::Variant Value(std::string_view name) const;
    std::vector<std::string> FieldNames() const;

    // Autoincrement fields are readable at once: AddNew takes the number (a short write of its
    // own outside a transaction, which can meet a lock: 3186). Rows added through a dynaset join
    // its end; the current row stays where it was.
    void AddNew();
    void Edit();
    void Update();  // raises the engine's errors (3022, 3163, 3315, 3058, 3186, ...)
    void CancelUpdate();
    void Close();

    class Impl;

private:
    friend class Database;
    friend class Field;
    explicit Recordset(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

// A unit of writes that land together: BEGIN IMMEDIATE now, rolled back on destruction unless
// Commit ran. The rollback never throws.
class Transaction {
public:
    explicit Transaction(const Database& db);
    ~Transaction();
    void Commit();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Database m_db;
    bool m_done = false;
};

namespace testing {
// Makes the next `count` writes of this process raise 3186, as if another user held the lock.
void FailNextWritesWithLock(int count);
// Lets the file of the connection that writes next grow by `pages` pages at most, as a disk with
// that little room left: a write that needs more fails as SQLite fails on a full disk. The limit
// lasts until the connection closes; a negative count sets none.
void FillDiskAfter(int pages);
}  // namespace testing

}  // namespace dao
