// The inside of a recordset. Rows are fetched only when a row is first asked for (Eof, a move,
// RecordCount, a field of the current row, FindFirst), so a dynaset opened on a whole table to add
// a row never reads the table.
// - A dynaset over one table keeps the rowids of its rows (fetched at once, like the original
//   engine's keyset) and reads the values of the current row by rowid; AddNew, Edit and Update
//   write that table. Rows it adds join the end of its rows; the current row does not move.
// - A snapshot, or a query over a join or with aggregates, reads all its rows into memory at the
//   first ask and is read-only (3027).
#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/dao/catalog.h"
#include "platform/dao/connection.h"
#include "platform/dao/dao.h"
#include "platform/dao/sql_dialect.h"

namespace dao {

// Field names hash and compare without regard to ASCII case, searched with a string_view.
struct FieldNameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const;
};
struct SameFieldName {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};

// One flag per field of a recordset, as bytes: set, cleared and compared as a whole cheaply.
using FieldFlags = std::vector<char>;

// What a recordset learns from its query text, once per connection: the statements that read its
// rows, its fields with their types, columns and the values AddNew starts from, and the INSERTs
// of its table prepared for the sets of fields that rows assign.
struct RecordsetShape {
    struct FieldInfo {
        std::string name;
        std::optional<DataType> type;      // from the column's declared type; none for expressions
        const FieldDef* column = nullptr;  // the table's field that a dynaset writes, if any
        vb::Variant initial;               // AddNew's value: the default, False for a Boolean, or Null
        std::optional<catalog::AutoNumberCounter> counter;  // an autoincrement column's counter
    };

    std::optional<dialect::SingleTableQuery> single;
    std::shared_ptr<const TableDef> table;  // catalog definition of the single table
    bool keyset = false;     // rows are rowids, values read per row (an updatable dynaset)
    std::string rowsSql;     // all rows (keyset: their rowids; one table: rowid first)
    std::string rowSql;      // keyset: the values of one row by rowid
    std::vector<FieldInfo> fields;
    std::unordered_map<std::string, std::size_t, FieldNameHash, SameFieldName> fieldIndex;  // first of a name
    std::vector<std::pair<FieldFlags, std::shared_ptr<Statement>>> inserts;  // by the fields written
};

class Recordset::Impl {
public:
    Impl(std::shared_ptr<Connection> connection, std::string_view sql, RecordsetType type, const Params& params);

    bool Eof();
    bool Bof();
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    long RecordCount();
    void MoveToLastModified();

    void FindFirst(std::string_view criteria, const Params& params);
    bool NoMatch();

    std::size_t FieldIndex(std::string_view name);  // 3265 when the recordset has no such field
    std::size_t FieldAt(std::size_t ordinal);       // 3265 past the last field
    const std::string& FieldName(std::size_t index) const { return m_shape->fields[index].name; }
    vb::Variant Value(std::size_t index);
    template <typename Assigned>  // const vb::Variant& or vb::Variant&&
    void Assign(std::size_t index, Assigned&& value);
    void AppendChunk(std::size_t index, std::string_view text);
    std::vector<std::string> FieldNames();

    void AddNew();
    void Edit();
    void Update();
    void CancelUpdate();
    void Close();

private:
    enum class EditMode { None, AddNew, Edit };

    void CheckUsable() const;  // 3420 once the recordset or its database is closed
    void CheckUpdatable() const;  // 3027 for a snapshot or a query that names no one table
    void Fetch();
    long Count() const;
    const std::vector<vb::Variant>& CurrentRow();
    void MoveTo(long position);
    std::size_t WritableField(std::size_t index);
    void TakeWrittenValues(const FieldFlags& written);
    void ReturnWrittenValues(const FieldFlags& written);
    Statement& InsertStatement(const FieldFlags& written);
    void RunUpdate(const FieldFlags& written);

    std::shared_ptr<Connection> m_connection;
    std::shared_ptr<RecordsetShape> m_shape;
    std::vector<Cell> m_params;

    bool m_fetched = false;
    std::vector<std::int64_t> m_keys;                 // rowids, when the rows come from one table
    std::vector<std::vector<vb::Variant>> m_rows;     // values, when not a keyset
    long m_position = 0;                              // -1 before the first row, Count() after the last
    long m_visited = 0;                               // rows reached so far (RecordCount)
    long m_cachedPosition = -1;                       // keyset: the row whose values are cached
    std::vector<vb::Variant> m_cachedRow;

    EditMode m_mode = EditMode::None;
    std::vector<vb::Variant> m_buffer;   // Edit: the row as it was when the edit began
    std::vector<Cell> m_pending;         // values to write, as stored (chunks: their text so far)
    FieldFlags m_assigned;               // fields set since AddNew or Edit
    FieldFlags m_chunked;                // fields given a chunk since AddNew or Edit
    FieldFlags m_written;                // fields the next Update writes
    std::vector<Cell> m_values;          // the written values, in field order, during Update
    std::int64_t m_editKey = 0;
    std::optional<std::int64_t> m_lastModified;
    bool m_noMatch = false;
    bool m_closed = false;
};

}  // namespace dao
