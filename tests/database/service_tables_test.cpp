// The cartridge and service tables in a live database: what their definitions mean for the rows
// (seeded numbering, new-row values, the size of a Text column made without one, a primary index
// without the Unique flag). The columns and indexes themselves are checked against
// expected/service_tables.txt by the structure test.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "database/table_spec.h"
#include "platform/dao/dao.h"
#include "support/temp_folder.h"

namespace {

// A new database holding the 29 tables, with their seed rows added as a new database gets them.
class ServiceTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_db = dao::Workspace().CreateDatabase(m_folder.File("Lumetra.mdb"),
                                               ";LANGID=0x0409;CP=1252;COUNTRY=0");
        for (const database::TableSpec& spec : database::ServiceTables()) {
            m_db.AppendTableDef(spec.def);
            if (spec.seedRows.empty()) continue;
            dao::Recordset rs = m_db.OpenRecordset("SELECT * FROM " + spec.def.Name);
            for (const database::SeedRow& row : spec.seedRows) {
                rs.AddNew();
                for (const auto& [field, value] : row) rs.Fields(field) = value;
                rs.Update();
            }
        }
    }

    // Adds a row that sets `values` (none: every column left to its default) and returns the
    // engine's error number, 0 when the row is stored.
    int AddRow(const std::string& table, const database::SeedRow& values = {}) {
        dao::Recordset rs = m_db.OpenRecordset("SELECT * FROM " + table);
        rs.AddNew();
        for (const auto& [field, value] : values) rs.Fields(field) = value;
        try {
            rs.Update();
        } catch (const vb::Error& error) {
            return error.Number();
        }
        return 0;
    }

    support::TempFolder m_folder;
    dao::Database m_db;
};

TEST_F(ServiceTablesTest, task_types_are_numbered_1_to_4_in_the_order_they_are_added) {
    std::vector<std::pair<std::int32_t, std::string>> rows;
    dao::Recordset rs =
        m_db.OpenRecordset("SELECT * FROM TaskTypes", dao::RecordsetType::Snapshot);
    for (; !rs.Eof(); rs.MoveNext())
        rows.emplace_back(rs.Value("TaskTypeID").ToLong(), rs.Value("TaskType").ToString());

    const std::vector<std::pair<std::int32_t, std::string>> expected = {
        {1, "Administration"}, {2, "Vacation"}, {3, "Customer Visit"}, {4, "In-House Work"}};
    EXPECT_EQ(rows, expected);
}

TEST_F(ServiceTablesTest, a_new_row_holds_the_defaults_and_Null_elsewhere) {
    struct Case {
        const char* table;
        const char* field;
        vb::Variant expected;
    };
    const Case cases[] = {
        {"Cartridges", "CantSell", false},
        {"Cartridges", "Locked", false},
        {"Cartridges", "CartTypeID", -1},
        {"Cartridges", "PrintIt", false},  // no default: a Boolean is never Null
        {"Cartridges", "SerialNum", vb::Null},
        {"Cartridges", "Notes", vb::Null},
        {"ContractTypes", "Taxable", true},
        {"Contracts", "Taxable", true},
        {"ContractBillingItems", "Taxable", false},
        {"WorkOrders", "InHouse", false},
        {"WorkOrders", "Locked", false},  // no default in this table
        {"WorkOrders", "Status", vb::Null},
    };
    for (const char* table : {"Cartridges", "ContractTypes", "Contracts", "ContractBillingItems",
                              "WorkOrders"})
        ASSERT_EQ(AddRow(table), 0) << table;

    for (const Case& c : cases) {
        dao::Recordset rs = m_db.OpenRecordset(std::string("SELECT * FROM ") + c.table,
                                               dao::RecordsetType::Snapshot);
        EXPECT_EQ(rs.Value(c.field), c.expected) << c.table << "." << c.field;
    }
}

TEST_F(ServiceTablesTest, return_solution_takes_the_default_text_size_and_refuses_empty_text) {
    struct Case {
        std::size_t length;
        int error;
    };
    const Case cases[] = {
        {255, 0},
        {256, vb::kErrFieldTooSmall},
        {0, vb::kErrZeroLengthString},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AddRow("RetAuth", {{"Solution", std::string(c.length, 'x')}}), c.error)
            << c.length << " characters";
}

TEST_F(ServiceTablesTest, a_primary_index_without_the_unique_flag_refuses_a_repeated_key) {
    ASSERT_EQ(AddRow("PrintNumbers", {{"SerialNumber", "SN-0001"}}), 0);
    EXPECT_EQ(AddRow("PrintNumbers", {{"SerialNumber", "SN-0001"}}), vb::kErrDuplicateKey);
    EXPECT_EQ(AddRow("PrintNumbers", {{"SerialNumber", "SN-0002"}}), 0);
}

}  // namespace
