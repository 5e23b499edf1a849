// Builders that let a table definition read one column or index per short line:
// Long("CartTypeID", -1), TextOrEmpty("Name", 100), Locked(), PrimaryUnique(Index("CartTypeID")).
// Every table group (core, sales, service) defines its tables with these.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/dao/dao.h"
#include "platform/vb/variant.h"

namespace database::columns {

// Columns. The optional value of a Boolean, number or Date column is its default; without one
// the column has none.
inline dao::FieldDef Column(std::string name, dao::DataType type, vb::Variant defaultValue = {}) {
    return {.Name = std::move(name), .Type = type, .DefaultValue = std::move(defaultValue)};
}

inline dao::FieldDef Boolean(std::string name, vb::Variant defaultValue = {}) {
    return Column(std::move(name), dao::DataType::Boolean, std::move(defaultValue));
}
inline dao::FieldDef Integer(std::string name, vb::Variant defaultValue = {}) {
    return Column(std::move(name), dao::DataType::Integer, std::move(defaultValue));
}
inline dao::FieldDef Long(std::string name, vb::Variant defaultValue = {}) {
    return Column(std::move(name), dao::DataType::Long, std::move(defaultValue));
}
inline dao::FieldDef Currency(std::string name, vb::Variant defaultValue = {}) {
    return Column(std::move(name), dao::DataType::Currency, std::move(defaultValue));
}
inline dao::FieldDef Single(std::string name, vb::Variant defaultValue = {}) {
    return Column(std::move(name), dao::DataType::Single, std::move(defaultValue));
}
inline dao::FieldDef Double(std::string name, vb::Variant defaultValue = {}) {
    return Column(std::move(name), dao::DataType::Double, std::move(defaultValue));
}
inline dao::FieldDef Date(std::string name, vb::Variant defaultValue = {}) {
    return Column(std::move(name), dao::DataType::Date, std::move(defaultValue));
}

// The size of a Text column created without one: it takes the engine's default size.
inline constexpr int kEngineDefaultSize = 0;

// Text and Memo columns refuse the empty text; the ...OrEmpty forms also accept it.
inline dao::FieldDef Text(std::string name, int size) {
    dao::FieldDef field = Column(std::move(name), dao::DataType::Text);
    field.Size = size;
    return field;
}
inline dao::FieldDef TextOrEmpty(std::string name, int size) {
    dao::FieldDef field = Text(std::move(name), size);
    field.AllowZeroLength = true;
    return field;
}
inline dao::FieldDef Memo(std::string name) { return Column(std::move(name), dao::DataType::Memo); }
inline dao::FieldDef MemoOrEmpty(std::string name) {
    dao::FieldDef field = Memo(std::move(name));
    field.AllowZeroLength = true;
    return field;
}

// A Long key that the engine numbers itself.
inline dao::FieldDef AutoNumber(std::string name) {
    dao::FieldDef field = Long(std::move(name));
    field.AutoIncrement = true;
    return field;
}

// The suite's row lock flag (the row is open for editing), False in a new row.
inline dao::FieldDef Locked() { return Boolean("Locked", false); }

// Indexes: a plain one, named after its one field ("MachineID" -> "MachineIDIndex") or given its
// own name, which Primary, PrimaryUnique or Unique turn into the kind the table appends. A
// primary index refuses duplicates whether or not its Unique flag is set; the flags are kept as
// each table sets them.
inline dao::IndexDef Index(std::string name, std::string fields) {
    return dao::IndexDef{std::move(name), std::move(fields), false, false};
}
inline dao::IndexDef Index(const std::string& field) { return Index(field + "Index", field); }

inline dao::IndexDef Primary(dao::IndexDef index) {
    index.Primary = true;
    return index;
}
inline dao::IndexDef Unique(dao::IndexDef index) {
    index.Unique = true;
    return index;
}
inline dao::IndexDef PrimaryUnique(dao::IndexDef index) { return Primary(Unique(std::move(index))); }

inline dao::TableDef Table(std::string name, std::vector<dao::FieldDef> fields,
                           std::vector<dao::IndexDef> indexes = {}) {
    return dao::TableDef{std::move(name), std::move(fields), std::move(indexes)};
}

}  // namespace database::columns
