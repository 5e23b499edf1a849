// How a business object's fields meet its table's row: the class's row map (database/row_map.h)
// with its table and key, and the stored row an object keeps of it: what each column held when the
// object last read or wrote it. Staff share the rows, so a save writes only what the object
// changed since, and a column that other documents move by adding to it (balances, outstanding
// amounts, stock, counters) takes the object's change on top of the stored value, in the UPDATE
// itself: a stale object never undoes what another object, user or program wrote meanwhile.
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

namespace objects {

using database::Column;
using database::Read;
using database::Write;

// True when the query with its values gives a row.
bool RowExists(std::string_view sql, const dao::Params& params);

// A class's table, its key and its columns. Table and column names are the program's own, never
// outside input.
template <typename Data>
struct RowMap {
    const char* table;
    const char* keyColumn;
    std::int32_t Data::*key;
    std::span<const Column<Data>> columns;
    bool addsMissingRow = false;  // a save whose key names no row adds one; else it fails (3021)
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
template <typename Data>
class StoredRow {
public:
    explicit StoredRow(const RowMap<Data>& map) : m_map(&map) {}

    // Reads the map's columns (or `columns`) of the current row into `data`, each one a statement
    // of `call`, and notes what each one held. A column that fails keeps its field, and is noted
    // as the field holds it, so a later save never writes it as a change the object did not make.
    // A Null column that the map leaves unread keeps its field, which the next save writes.
    void Read(Call& call, const dao::Recordset& rs, Data& data) { Read(call, rs, data, m_map->columns); }
    void Read(Call& call, const dao::Recordset& rs, Data& data, std::span<const Column<Data>> columns)
    {
        if (!m_stored) m_stored = data;
        for (const Column<Data>& column : columns) {
            if (column.read == Read::Never) continue;
            bool assigned = true;
            call.Next([&] { assigned = database::ReadColumn(rs, data, column); });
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
    }
    // Whether the object read or wrote its row.
    bool Known() const { return m_stored.has_value(); }

    // A field the object read from its row by a rule of its own: noted as the row holds it.
    template <typename T>
    void Note(const Data& data, T Data::*member)
    {
        if (!m_stored) m_stored = data;
        (*m_stored).*member = data.*member;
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

private:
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
    }

    // Writes what changed into the row of the key; false when no row has it.
    bool UpdateRow(Call& call, Data& data)
    {
        std::string assignments;
        std::vector<const Column<Data>*> moved;  // written by difference: read back after the update
        dao::Params values;
        for (const Column<Data>& column : m_map->columns) {
            vb::Variant value = database::WrittenValue(data, column);
            const bool storedNull = std::find(m_nulls.begin(), m_nulls.end(), column.name) != m_nulls.end();
            if (value.IsEmpty() || (m_stored && !storedNull && database::SameField(data, *m_stored, column))) continue;
            const std::string name = column.name;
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
        if (!moved.empty()) ReadMoved(call, data, moved);
        return true;
    }

    // Reads back the columns written by difference, so the object holds what the row holds.
    void ReadMoved(Call& call, Data& data, const std::vector<const Column<Data>*>& moved)
    {
        std::string names;
        for (const Column<Data>* column : moved) names += (names.empty() ? "" : ", ") + std::string(column->name);
        const dao::Recordset row =
            program::gDB.OpenRecordset(Select(names), dao::RecordsetType::Snapshot, {data.*m_map->key});
        if (row.Eof()) return;
        for (const Column<Data>* column : moved) call.Next([&] { database::ReadColumn(row, data, *column); });
    }

    const RowMap<Data>* m_map;
    std::optional<Data> m_stored;    // what the row's columns held as last read or written
    std::vector<const char*> m_nulls;  // columns read as Null and left as the fields held them
};

}  // namespace objects
