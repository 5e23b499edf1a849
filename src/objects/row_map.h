// How a business object's fields meet its table's row: the class's row map (database/row_map.h)
// with its table and key, and the stored row an object keeps of it: what each column held when the
// object last read or wrote it. Staff share the rows, so a save writes only what the object
// changed since, and a column that other documents move by adding to it (balances, outstanding
// amounts, stock, counters) takes the object's change on top of the stored value, in the UPDATE
// itself: a stale object never undoes what another object, user or program wrote meanwhile.
// The stored row also keeps what its other columns held as read, so that a save can tell whether
// another user changed the row since; a document keeps the same of its child rows (ChildRows).
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "database/row_map.h"
#include "objects/guarded_call.h"
#include "platform/dao/dao.h"
#include "platform/dao/engine_errors.h"
#include "platform/vb/currency.h"
#include "platform/vb/date.h"
#include "platform/vb/variant.h"
#include "program/write_lock.h"

namespace objects {

using database::Column;
using database::Read;
using database::Write;

// True when the query with its values gives a row.
bool RowExists(std::string_view sql, const dao::Params& params);

// Refuses a save because another user changed, added or removed a row the object read since it
// read it: fails the unit of writes around it with one box that asks to load the object again.
[[noreturn]] void RefuseChangedRows();

// Columns that other documents, users or programs move in the course of their own work
// (balances, Outstanding amounts, counters, marks): a save never checks them for changes.
using MovedColumns = std::span<const char* const>;

// Whether the column is one of those others move.
inline bool IsMoved(MovedColumns moved, std::string_view column)
{
    return std::any_of(moved.begin(), moved.end(), [&](const char* name) { return column == name; });
}

// A class's table, its key and its columns. Table and column names are the program's own, never
// outside input.
template <typename Data>
struct RowMap {
    const char* table;
    const char* keyColumn;
    std::int32_t Data::*key;
    std::span<const Column<Data>> columns;
    bool addsMissingRow = false;  // a save whose key names no row adds one; else it fails (3021)
    MovedColumns movedByOthers = {};
};

// Fills `data` from the current row, column by column; each column is one statement of `call`.
template <typename Data>
void ReadRow(Call& call, const dao::Recordset& rs, Data& data, std::span<const Column<Data>> columns)
{
    for (const Column<Data>& column : columns) {
        if (column.read != Read::Never) call.Next([&] { database::ReadColumn(rs, data, column); });
    }
}

// Writes every column of `data` into the row being added.
template <typename Data>
void WriteRow(dao::Recordset& rs, const Data& data, std::span<const Column<Data>> columns)
{
    for (const Column<Data>& column : columns) {
        if (column.write != Write::Never) database::WriteColumn(rs.Fields(column.name), data, column);
    }
}

// Adds a row (when `adding`) or edits the current one, lets `write` fill it and updates it; a lock
// repeats the Update from the call's budget. A new row's key, numbered by the engine, is read back
// into `key` only once its Update succeeded, so a failed save leaves the key as it was.
template <typename Write>
void SaveRow(Call& call, dao::Recordset& rs, bool adding, const char* keyColumn, std::int32_t& key, Write&& write)
{
    if (adding) {
        rs.AddNew();
    } else {
        rs.Edit();
    }
    write(rs);
    const vb::Variant newKey = adding ? rs.Value(keyColumn) : vb::Variant();
    call.Retry([&] { rs.Update(); });
    if (adding) key = newKey.ToLong();
}

namespace detail {
// Whether a field of the type can move by difference: numbers and money.
template <typename T>
inline constexpr bool kMovesByDifference =
    (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) || std::is_same_v<T, vb::Currency>;

// What the field moved by since `before`, as the value an UPDATE adds to the column.
template <typename T>
vb::Variant Change(const T& now, const T& before)
{
    if constexpr (std::is_same_v<T, vb::Currency>) {
        return vb::Variant(now - before);
    } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
        return vb::Variant(static_cast<double>(now) - static_cast<double>(before));
    } else {
        static_assert(kMovesByDifference<T>, "only numbers move by difference");
        const std::int64_t change = std::int64_t{now} - std::int64_t{before};
        if (change > std::numeric_limits<std::int32_t>::max() || change < std::numeric_limits<std::int32_t>::min()) {
            vb::Raise(vb::kErrOverflow);
        }
        return vb::Variant(static_cast<std::int32_t>(change));
    }
}
}  // namespace detail

// The row an object reads and writes through its class's map, and what its columns held when the
// object last read or wrote it.
//
// A row whose object checks it before a save (`checked`) also keeps what each column it read
// held, as the engine gave it, but for the columns others move: the row as read. Its writes read
// the row back, so that what it keeps is what the row holds after them.
template <typename Data>
class StoredRow {
public:
    explicit StoredRow(const RowMap<Data>& map, bool checked = false) : m_map(&map), m_checked(checked) {}

    // Reads the map's columns (or `columns`) of the current row into `data`, each one a statement
    // of `call`, and notes what each one held. A column that fails keeps its field, and is noted
    // as the field holds it, so a later save never writes it as a change the object did not make.
    // A Null column that the map leaves unread keeps its field, which the next save writes.
    void Read(Call& call, const dao::Recordset& rs, Data& data) { Read(call, rs, data, m_map->columns); }
    void Read(Call& call, const dao::Recordset& rs, Data& data, std::span<const Column<Data>> columns)
    {
        if (!m_stored) m_stored = data;
        const bool whole = columns.data() == m_map->columns.data() && columns.size() == m_map->columns.size();
        if (whole) {
            m_asRead.clear();
            m_readInUnit = program::HeldUnit();
        } else if (m_readInUnit != program::HeldUnit()) {
            m_readInUnit = 0;
        }
        for (const Column<Data>& column : columns) {
            if (column.read == Read::Never) continue;
            bool assigned = true;
            call.Next([&] {
                if (Checks(column)) KeepAsRead(column.name, rs.Value(column.name));
                assigned = database::ReadColumn(rs, data, column);
            });
            std::erase(m_nulls, column.name);
            if (!assigned && column.read == Read::IfNotNull) m_nulls.push_back(column.name);
            std::visit([&](auto member) { (*m_stored).*member = data.*member; }, column.member);
        }
    }

    // The object names another row, or none: nothing is known of what it holds.
    void Forget()
    {
        m_stored.reset();
        m_nulls.clear();
        m_asRead.clear();
        m_readInUnit = 0;
    }
    // Whether the object read or wrote its row.
    bool Known() const { return m_stored.has_value(); }
    std::int32_t Key(const Data& data) const { return data.*m_map->key; }

    // A field the object read from its row by a rule of its own: noted as the row holds it.
    // What the row holds in its column is known no longer, so no save checks it until the object
    // reads or writes the row again.
    template <typename T>
    void Note(const Data& data, T Data::*member)
    {
        if (!m_stored) m_stored = data;
        (*m_stored).*member = data.*member;
        for (const Column<Data>& column : m_map->columns) {
            const auto* same = std::get_if<T Data::*>(&column.member);
            if (same && *same == member) std::erase_if(m_asRead, [&](const auto& kept) { return kept.first == column.name; });
        }
    }
    // Another routine of the object moved the stored value by `change`: the field and what the
    // row holds move alike, so the object's own change stays as it was.
    template <typename T>
    void Moved(Data& data, T Data::*member, const T& change)
    {
        data.*member += change;
        if (m_stored) (*m_stored).*member += change;
    }

    // Stores `data`, inside the caller's unit of writes. A key of -1 (or one that names no row,
    // where the map says so; else 3021) adds a row with every column, through `rs` (a dynaset
    // over the table) when the caller has one open; the engine's key is read back only after the
    // Update. A stored row takes the columns the object changed since it read or wrote them
    // (every column when it never did): plain ones as they stand, those that others move as the
    // stored value plus the change, after which the object holds what the row holds. Changing
    // nothing writes nothing.
    void Write(Call& call, Data& data, dao::Recordset* rs = nullptr)
    {
        if (data.*m_map->key < 0) {
            AddRow(call, data, rs);
        } else if (!UpdateRow(call, data)) {
            if (!m_map->addsMissingRow) dao::RaiseEngine(vb::kErrNoCurrentRecord);
            AddRow(call, data, rs);
        }
        Written(data);
    }

    // Adds a row with every column whatever the key holds (a key the class gives itself is
    // written as the field holds it), inside the caller's unit of writes.
    void Add(Call& call, Data& data, dao::Recordset* rs = nullptr)
    {
        AddRow(call, data, rs);
        Written(data);
    }

    // Whether the row of the key still holds what the object read or wrote of it, but for the
    // columns others move; true when it kept nothing of the row, or read it all under the unit of
    // writes still open. A deleted row has changed.
    bool Unchanged(Call& call, const Data& data) const
    {
        if (m_asRead.empty() || (m_readInUnit != 0 && m_readInUnit == program::HeldUnit())) return true;
        const dao::Recordset row = call.Retry([&] {
            return program::gDB.OpenRecordset(Select("*"), dao::RecordsetType::Snapshot, {data.*m_map->key});
        });
        if (row.Eof()) return false;
        return std::all_of(m_asRead.begin(), m_asRead.end(),
                           [&](const auto& kept) { return row.Value(kept.first) == kept.second; });
    }

private:
    bool Checks(const Column<Data>& column) const
    {
        return m_checked && column.read != Read::Never && !IsMoved(m_map->movedByOthers, column.name);
    }

    void KeepAsRead(const char* column, vb::Variant value)
    {
        const auto kept = std::find_if(m_asRead.begin(), m_asRead.end(), [&](const auto& k) { return k.first == column; });
        if (kept == m_asRead.end()) {
            m_asRead.emplace_back(column, std::move(value));
        } else {
            kept->second = std::move(value);
        }
    }

    void Written(const Data& data)
    {
        m_stored = data;
        m_nulls.clear();
    }

    std::string Select(const std::string& columns) const
    {
        return "SELECT " + columns + " FROM " + m_map->table + " WHERE " + m_map->keyColumn + " = ?";
    }

    void AddRow(Call& call, Data& data, dao::Recordset* rs)
    {
        std::optional<dao::Recordset> opened;
        if (!rs) rs = &opened.emplace(program::gDB.OpenRecordset(Select("*"), dao::RecordsetType::Dynaset, {-1}));
        SaveRow(call, *rs, true, m_map->keyColumn, data.*m_map->key,
                [&](dao::Recordset& row) { WriteRow(row, data, m_map->columns); });
        ReadBack(call, data, {}, true);
    }

    // Writes what changed into the row of the key; false when no row has it.
    bool UpdateRow(Call& call, Data& data)
    {
        std::string assignments;
        std::vector<const Column<Data>*> moved;  // written by difference: read back after the update
        bool checkedWritten = false;             // the row as read changes with the update
        dao::Params values;
        for (const Column<Data>& column : m_map->columns) {
            vb::Variant value = database::WrittenValue(data, column);
            const bool storedNull = std::find(m_nulls.begin(), m_nulls.end(), column.name) != m_nulls.end();
            if (value.IsEmpty() || (m_stored && !storedNull && database::SameField(data, *m_stored, column))) continue;
            const std::string name = column.name;
            checkedWritten = checkedWritten || Checks(column);
            if (!assignments.empty()) assignments += ", ";
            if (column.write == Write::Add && m_stored && !storedNull) {
                std::visit(
                    [&]<typename T>(T Data::*member) {
                        if constexpr (detail::kMovesByDifference<T>) value = detail::Change(data.*member, (*m_stored).*member);
                    },
                    column.member);
                assignments += name + " = COALESCE(" + name + ", 0) + ?";
                moved.push_back(&column);
            } else {
                assignments += name + " = ?";
            }
            values.push_back(std::move(value));
        }
        const std::int32_t key = data.*m_map->key;
        if (assignments.empty()) {
            if (m_stored) return true;
            return call.Retry([&] { return RowExists(Select(m_map->keyColumn), {key}); });
        }
        values.emplace_back(key);
        const std::string update =
            std::string("UPDATE ") + m_map->table + " SET " + assignments + " WHERE " + m_map->keyColumn + " = ?";
        if (call.Retry([&] { return program::gDB.Execute(update, values); }) == 0) return false;
        ReadBack(call, data, moved, checkedWritten);
        return true;
    }

    // Reads back what the row holds after a write: the columns written by difference into the
    // object, and, for a checked row whose checked columns were written (`asReadChanged`), the
    // row as read. (Inside a save the row was found unchanged before the write, so columns it
    // did not write still hold what the object kept.)
    void ReadBack(Call& call, Data& data, const std::vector<const Column<Data>*>& moved, bool asReadChanged)
    {
        const bool whole = m_checked && asReadChanged;
        if (moved.empty() && !whole) return;
        std::string names = "*";
        if (!whole) {
            names.clear();
            for (const Column<Data>* column : moved) names += (names.empty() ? "" : ", ") + std::string(column->name);
        }
        const dao::Recordset row =
            program::gDB.OpenRecordset(Select(names), dao::RecordsetType::Snapshot, {data.*m_map->key});
        if (row.Eof()) return;
        for (const Column<Data>* column : moved) call.Next([&] { database::ReadColumn(row, data, *column); });
        if (!whole) return;
        m_asRead.clear();
        m_readInUnit = program::HeldUnit();
        for (const Column<Data>& column : m_map->columns) {
            if (Checks(column)) m_asRead.emplace_back(column.name, row.Value(column.name));
        }
    }

    const RowMap<Data>* m_map;
    bool m_checked;
    std::optional<Data> m_stored;    // what the row's columns held as last read or written
    std::vector<const char*> m_nulls;  // columns read as Null and left as the fields held them
    std::vector<std::pair<const char*, vb::Variant>> m_asRead;  // checked columns, as the engine gave them
    std::uint64_t m_readInUnit = 0;  // the unit of writes the whole row was read under (program::HeldUnit)
};

// The rows of another table that a document reads with its own row (its lines, taxes,
// applications, its check): what the query gave for the document's key, each row as the values
// of its columns but those others move, so that a save can tell whether another user changed,
// added or removed one since.
class ChildRows {
public:
    // `sql` selects the rows of one key (its one "?") with every column.
    explicit ChildRows(const char* sql, MovedColumns movedByOthers = {}) : m_sql(sql), m_moved(movedByOthers) {}

    // Keeps what the query gives now for the key; nothing for a key below 0.
    void Take(std::int32_t key);
    // Whether the query still gives the rows kept for the key, in any order; true when none were
    // kept for it.
    bool Unchanged(std::int32_t key) const;

private:
    using Row = std::vector<vb::Variant>;
    std::vector<Row> Rows(std::int32_t key) const;

    const char* m_sql;
    MovedColumns m_moved;
    std::optional<std::int32_t> m_key;  // the key the rows were kept for
    std::vector<Row> m_rows;
};

}  // namespace objects
