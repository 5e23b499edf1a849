// How a record's fields meet its table's columns: a map of lines {column, member, how it is read,
// how it is written}, so a record states its columns once and its loads and saves follow them. The
// customer record and every business object keep their columns in such maps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>

#include "platform/dao/dao.h"
#include "platform/vb/currency.h"
#include "platform/vb/date.h"
#include "platform/vb/text.h"
#include "platform/vb/variant.h"

namespace database {

enum class Read {
    Value,      // a Null column is the error 94 of the field's conversion
    IfNotNull,  // a Null column leaves the field as it is
    Never,
};

enum class Write {
    Value,
    IfNotEmpty,      // an empty text is not written, so the stored value stays (columns refusing "")
    SpaceWhenEmpty,  // an empty text is stored as one space
    Add,             // other routines move it by adding to it: a stored row takes the stored value
                     // plus what the record changed, never a value read earlier
    Never,           // read only (keys the engine numbers, columns another routine keeps)
};

template <typename Data>
struct Column {
    using Member = std::variant<std::string Data::*, bool Data::*, std::int16_t Data::*, std::int32_t Data::*,
                                float Data::*, double Data::*, vb::Currency Data::*, vb::Date Data::*>;
    const char* name;
    Member member;
    Read read = Read::Value;
    Write write = Write::Value;
    std::size_t width = 0;  // a text written cut to this many characters; 0 writes it whole
};

// The value of a Variant as a field's type, converted as the runtime converts.
template <typename T>
T As(const vb::Variant& value)
{
    if constexpr (std::is_same_v<T, std::string>) return value.ToString();
    else if constexpr (std::is_same_v<T, bool>) return value.ToBool();
    else if constexpr (std::is_same_v<T, std::int16_t>) return value.ToInteger();
    else if constexpr (std::is_same_v<T, std::int32_t>) return value.ToLong();
    else if constexpr (std::is_same_v<T, float>) return value.ToSingle();
    else if constexpr (std::is_same_v<T, double>) return value.ToDouble();
    else if constexpr (std::is_same_v<T, vb::Currency>) return value.ToCurrency();
    else return value.ToDate();
}

// Reads one column of the current row into its field by the column's read rule; false when the
// rule left the field as it was.
template <typename Data>
bool ReadColumn(const dao::Recordset& rs, Data& data, const Column<Data>& column)
{
    if (column.read == Read::Never) return false;
    const vb::Variant value = rs.Value(column.name);
    if (column.read == Read::IfNotNull && value.IsNull()) return false;
    std::visit([&]<typename T>(T Data::*member) { data.*member = As<T>(value); }, column.member);
    return true;
}

// The value the column's write rule stores for the field; Empty when the column is left unwritten.
template <typename Data>
vb::Variant WrittenValue(const Data& data, const Column<Data>& column)
{
    if (column.write == Write::Never) return {};
    return std::visit(
        [&]<typename T>(T Data::*member) -> vb::Variant {
            const T& value = data.*member;
            if constexpr (std::is_same_v<T, std::string>) {
                if (value.empty() && column.write == Write::IfNotEmpty) return {};
                if (value.empty() && column.write == Write::SpaceWhenEmpty) return vb::Variant(" ");
                if (column.width > 0) return vb::Variant(vb::Left(value, column.width));
            }
            return vb::Variant(value);
        },
        column.member);
}

// Writes the field into the row being added or edited by the column's write rule.
template <typename Data>
void WriteColumn(dao::Field field, const Data& data, const Column<Data>& column)
{
    vb::Variant value = WrittenValue(data, column);
    if (!value.IsEmpty()) field = std::move(value);
}

// Whether two records hold the same value in the column's field.
template <typename Data>
bool SameField(const Data& a, const Data& b, const Column<Data>& column)
{
    return std::visit([&](auto member) { return a.*member == b.*member; }, column.member);
}

}  // namespace database
