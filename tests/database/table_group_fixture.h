// A new database, in a fresh folder, holding the tables of one group without their seed rows,
// for tests of what the group's definitions mean for the rows stored in them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/create_db.h"
#include "database/table_spec.h"
#include "platform/dao/dao.h"
#include "support/error_of.h"
#include "support/temp_folder.h"

namespace database_test {

class TableGroupTest : public ::testing::Test {
protected:
    using Group = std::vector<database::TableSpec> (*)();
    explicit TableGroupTest(Group group) : m_group(group) {}

    void SetUp() override {
        m_db = dao::Workspace().CreateDatabase(m_folder.File("Lumetra.mdb"), database::kNewDatabaseLocale);
        for (const database::TableSpec& spec : m_group()) m_db.AppendTableDef(spec.def);
    }
    void TearDown() override { m_db.Close(); }

    // Adds a row that sets `values` (none: every column left to its default) and returns the
    // engine's error number, 0 when the row is stored.
    int AddRow(const std::string& table, const database::SeedRow& values = {}) {
        dao::Recordset rs = m_db.OpenRecordset("SELECT * FROM " + table);
        rs.AddNew();
        for (const auto& [field, value] : values) rs.Fields(field) = value;
        return support::ErrorOf([&] { rs.Update(); });
    }

    support::TempFolder m_folder;
    dao::Database m_db;

private:
    Group m_group;
};

}  // namespace database_test
