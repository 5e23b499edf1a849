// How a business object's fields meet its table's columns: one map per class, a line per column
// with the member it fills, how it is read and when it is written. The maps drive the objects'
// loads and saves, so each class states its columns once.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <variant>

#include "objects/guarded_call.h"
#include "platform/dao/dao.h"
#include "platform/vb/currency.h"
#include "platform/vb/date.h"
#include "platform/vb/variant.h"

namespace objects {

enum class Read {
    Value,      // a Null column is the error 94, which the call's variant skips or reports
    IfNotNull,  // a Null column leaves the field as it is
    Never,
};

enum class Write {
    Value,
    IfNotEmpty,  // an empty text is not written, so the stored value stays (columns refusing "")
    Never,       // read only (keys the engine numbers, columns another routine keeps)
};

template <typename Data>
struct Column {
    using Member = std::variant<std::string Data::*, bool Data::*, std::int16_t Data::*, std::int32_t Data::*,
                                float Data::*, double Data::*, vb::Currency Data::*, vb::Date Data::*>;
    const char* name;
    Member member;
    Read read = Read::Value;
    Write write = Write::Value;
};

namespace detail {
inline void Assign(std::string& field, const vb::Variant& value) { field = value.ToString(); }
inline void Assign(bool& field, const vb::Variant& value) { field = value.ToBool(); }
inline void Assign(std::int16_t& field, const vb::Variant& value) { field = value.ToInteger(); }
inline void Assign(std::int32_t& field, const vb::Variant& value) { field = value.ToLong(); }
inline void Assign(float& field, const vb::Variant& value) { field = value.ToSingle(); }
inline void Assign(double& field, const vb::Variant& value) { field = value.ToDouble(); }
inline void Assign(vb::Currency& field, const vb::Variant& value) { field = value.ToCurrency(); }
inline void Assign(vb::Date& field, const vb::Variant& value) { field = value.ToDate(); }

template <typename T>
bool IsEmptyText(const T& value)
{
    if constexpr (std::is_same_v<T, std::string>) return value.empty();
    return false;
}
}  // namespace detail

// Fills `data` from the current row, column by column; each column is one statement of `call`.
template <typename Data>
void ReadRow(Call& call, const dao::Recordset& rs, Data& data, std::span<const Column<Data>> columns)
{
    for (const Column<Data>& column : columns) {
        if (column.read == Read::Never) continue;
        call.Next([&] {
            const vb::Variant value = rs.Value(column.name);
            if (column.read == Read::IfNotNull && value.IsNull()) return;
            std::visit([&](auto member) { detail::Assign(data.*member, value); }, column.member);
        });
    }
}

// Writes `data` into the row being added or edited.
template <typename Data>
void WriteRow(dao::Recordset& rs, const Data& data, std::span<const Column<Data>> columns)
{
    for (const Column<Data>& column : columns) {
        if (column.write == Write::Never) continue;
        std::visit(
            [&](auto member) {
                const auto& value = data.*member;
                if (column.write == Write::IfNotEmpty && detail::IsEmptyText(value)) return;
                rs.Fields(column.name) = vb::Variant(value);
            },
            column.member);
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

}  // namespace objects
