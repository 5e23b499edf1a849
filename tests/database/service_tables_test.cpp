// The cartridge and service tables in a live database: what their definitions mean for new rows
// (the values a row left alone gets, the size of a Text column made without one, a primary index
// without the Unique flag). Columns, indexes and seed rows themselves are checked against
// expected/service_tables.txt by the new-database test.
#include <gtest/gtest.h>

#include <string>

#include "database/table_spec.h"
#include "platform/dao/dao.h"
#include "table_group_fixture.h"

namespace {

// A value with its type, as a failure message shows it ("Long -1", "Boolean False", "Null").
std::string Describe(const vb::Variant& value) {
    static const char* const kTypeNames[] = {"Empty", "Null",   "Boolean",  "Integer", "Long",
                                             "Single", "Double", "Currency", "Date",    "String"};
    std::string text = kTypeNames[static_cast<int>(value.VarType())];
    if (!value.IsNull() && !value.IsEmpty()) text.append(" ").append(value.ToString());
    return text;
}

// A new database holding the 29 tables, without seed rows.
class ServiceTablesTest : public database_test::TableGroupTest {
protected:
    ServiceTablesTest() : TableGroupTest(database::ServiceTables) {}
};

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
        EXPECT_EQ(Describe(rs.Value(c.field)), Describe(c.expected)) << c.table << "." << c.field;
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
