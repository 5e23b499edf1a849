// Builders that let a table definition read one column or index per short line:
// WithDefault(Boolean("Locked"), false), AllowEmpty(Text("Name", 100)), PrimaryUnique("IDIndex", "ID").
#pragma once

#include <string>
#include <utility>

#include "platform/dao/dao.h"

namespace database::columns {

inline dao::FieldDef Column(std::string name, dao::DataType type, int size = 0) {
    dao::FieldDef field;
    field.Name = std::move(name);
    field.Type = type;
    field.Size = size;
    return field;
}

inline dao::FieldDef Boolean(std::string name) { return Column(std::move(name), dao::DataType::Boolean); }
inline dao::FieldDef Integer(std::string name) { return Column(std::move(name), dao::DataType::Integer); }
inline dao::FieldDef Long(std::string name) { return Column(std::move(name), dao::DataType::Long); }
inline dao::FieldDef Currency(std::string name) { return Column(std::move(name), dao::DataType::Currency); }
inline dao::FieldDef Single(std::string name) { return Column(std::move(name), dao::DataType::Single); }
inline dao::FieldDef Double(std::string name) { return Column(std::move(name), dao::DataType::Double); }
inline dao::FieldDef Date(std::string name) { return Column(std::move(name), dao::DataType::Date); }
inline dao::FieldDef Memo(std::string name) { return Column(std::move(name), dao::DataType::Memo); }
inline dao::FieldDef Text(std::string name, int size) { return Column(std::move(name), dao::DataType::Text, size); }

// A Long key that the engine numbers itself.
inline dao::FieldDef AutoNumber(std::string name) {
    dao::FieldDef field = Long(std::move(name));
    field.AutoIncrement = true;
    return field;
}

inline dao::FieldDef WithDefault(dao::FieldDef field, vb::Variant value) {
    field.DefaultValue = std::move(value);
    return field;
}

// A Text or Memo column that also accepts the empty text.
inline dao::FieldDef AllowEmpty(dao::FieldDef field) {
    field.AllowZeroLength = true;
    return field;
}

// The suite's row lock flag (the row is open for editing), False in a new row.
inline dao::FieldDef Locked() { return WithDefault(Boolean("Locked"), false); }

inline dao::IndexDef Index(std::string name, std::string fields, bool primary = false, bool unique = false) {
    return dao::IndexDef{std::move(name), std::move(fields), primary, unique};
}
inline dao::IndexDef Primary(std::string name, std::string fields) {
    return Index(std::move(name), std::move(fields), true, false);
}
inline dao::IndexDef PrimaryUnique(std::string name, std::string fields) {
    return Index(std::move(name), std::move(fields), true, true);
}
inline dao::IndexDef Unique(std::string name, std::string fields) {
    return Index(std::move(name), std::move(fields), false, true);
}

inline dao::TableDef Table(std::string name, std::vector<dao::FieldDef> fields,
                           std::vector<dao::IndexDef> indexes = {}) {
    return dao::TableDef{std::move(name), std::move(fields), std::move(indexes)};
}

}  // namespace database::columns
