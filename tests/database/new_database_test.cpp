// A new database holds exactly the tables of the expected-structure files, in their order, each
// with its columns, indexes and seed rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "database/connection.h"
#include "database/create_db.h"
#include "expected_tables.h"
#include "support/database_fixture.h"
#include "support/scoped_env.h"

namespace {

using program::gDB;

// Compares a value as the expected files write it (text, True/False, whole number) with a
// stored value: texts exactly, Booleans and numbers by their numeric value.
::testing::AssertionResult SameValue(const vb::Variant& expected, const vb::Variant& actual) {
    using Type = vb::Variant::Type;
    const bool same = expected.VarType() == Type::String
                          ? actual.VarType() == Type::String && actual.ToString() == expected.ToString()
                          : !actual.IsNull() && !actual.IsEmpty() && actual.VarType() != Type::String &&
                                actual.ToDouble() == expected.ToDouble();
    if (same) return ::testing::AssertionSuccess();
    auto show = [](const vb::Variant& v) {
        return v.IsNull() ? std::string("Null") : v.IsEmpty() ? std::string("Empty") : v.ToString();
    };
    return ::testing::AssertionFailure() << "expected " << show(expected) << ", found " << show(actual);
}

// What a new row holds in a column it does not set: the default, False in a Boolean, else Null.
vb::Variant ValueOfUnsetColumn(const dao::FieldDef& field) {
    if (!field.DefaultValue.IsEmpty()) return field.DefaultValue;
    if (field.Type == dao::DataType::Boolean) return false;
    return vb::Null;
}

void ExpectColumns(const dao::TableDef& expected, const dao::TableDef& actual) {
    ASSERT_EQ(actual.Fields.size(), expected.Fields.size()) << "number of columns";
    for (std::size_t i = 0; i < expected.Fields.size(); ++i) {
        const dao::FieldDef& want = expected.Fields[i];
        const dao::FieldDef& got = actual.Fields[i];
        SCOPED_TRACE("column " + std::to_string(i + 1) + " " + want.Name);
        EXPECT_EQ(got.Name, want.Name);
        EXPECT_EQ(got.Type, want.Type);
        if (want.Type == dao::DataType::Text) {
            EXPECT_EQ(got.Size == 0 ? dao::kDefaultTextSize : got.Size, want.Size);  // 0: made without a size
        }
        EXPECT_EQ(got.AutoIncrement, want.AutoIncrement);
        EXPECT_EQ(got.DefaultValue.IsEmpty(), want.DefaultValue.IsEmpty()) << "has a default";
        if (!want.DefaultValue.IsEmpty() && !got.DefaultValue.IsEmpty()) {
            EXPECT_TRUE(SameValue(want.DefaultValue, got.DefaultValue)) << "default";
        }
        EXPECT_EQ(got.AllowZeroLength, want.AllowZeroLength);
    }
}

void ExpectIndexes(const dao::TableDef& expected, const dao::TableDef& actual) {
    ASSERT_EQ(actual.Indexes.size(), expected.Indexes.size()) << "number of indexes";
    for (std::size_t i = 0; i < expected.Indexes.size(); ++i) {
        const dao::IndexDef& want = expected.Indexes[i];
        const dao::IndexDef& got = actual.Indexes[i];
        SCOPED_TRACE("index " + want.Name);
        EXPECT_EQ(got.Name, want.Name);
        EXPECT_EQ(got.Fields, want.Fields);
        EXPECT_EQ(got.Primary, want.Primary);
        EXPECT_EQ(got.Unique, want.Unique);
    }
}

// The rows are the seed rows in order; a column a seed row does not list holds what a new row
// gets (autoincrement columns excepted, whose numbers only the listed ones fix).
void ExpectRows(const expected::Table& table) {
    dao::Recordset rs = gDB.OpenRecordset("SELECT * FROM " + table.def.Name, dao::RecordsetType::Snapshot);
    std::size_t row = 0;
    for (; !rs.Eof(); rs.MoveNext(), ++row) {
        if (row >= table.seedRows.size()) continue;
        const database::SeedRow& seed = table.seedRows[row];
        for (const dao::FieldDef& field : table.def.Fields) {
            SCOPED_TRACE("row " + std::to_string(row + 1) + " column " + field.Name);
            const auto listed = std::ranges::find(seed, field.Name, &database::SeedRow::value_type::first);
            if (listed != seed.end()) {
                EXPECT_TRUE(SameValue(listed->second, rs.Value(field.Name)));
            } else if (!field.AutoIncrement) {
                const vb::Variant unset = ValueOfUnsetColumn(field);
                if (unset.IsNull()) {
                    EXPECT_TRUE(rs.Value(field.Name).IsNull());
                } else {
                    EXPECT_TRUE(SameValue(unset, rs.Value(field.Name)));
                }
            }
        }
    }
    EXPECT_EQ(row, table.seedRows.size()) << "number of rows";
}

using NewDatabaseTest = support::DatabaseTest;

TEST_F(NewDatabaseTest, holds_exactly_the_expected_tables_in_order_with_columns_indexes_and_rows) {
    const support::ScopedEnv unchangedInstallation("LUMETRA_DEFAULT_USER_PASSWORD", std::nullopt);
    const std::vector<expected::Table> tables = expected::ReadTables(LUMETRA_EXPECTED_DIR);
    ASSERT_FALSE(tables.empty());

    database::CreateMainDB();
    EXPECT_EQ(program::gbDBOpen, 0);
    database::OpenMainDB();

    std::vector<std::string> names;
    for (const expected::Table& table : tables) names.push_back(table.def.Name);
    EXPECT_EQ(gDB.TableNames(), names) << "tables of the database, in creation order";

    const std::vector<database::TableSpec> specs = database::AllTableSpecs();
    for (const expected::Table& table : tables) {
        SCOPED_TRACE(table.source + " " + table.def.Name);
        const auto spec = std::ranges::find_if(
            specs, [&](const database::TableSpec& s) { return s.def.Name == table.def.Name; });
        ASSERT_NE(spec, specs.end()) << "no creator for the table";
        EXPECT_EQ(spec->position, table.position);
        const dao::TableDef actual = gDB.GetTableDef(table.def.Name);
        ExpectColumns(table.def, actual);
        ExpectIndexes(table.def, actual);
        ExpectRows(table);
    }
}

}  // namespace
