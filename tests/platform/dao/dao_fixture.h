// Shared test fixture of the database layer: a fresh temporary folder per test, a new database in
// it, and helpers to expect the engine's errors.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/dao/dao.h"
#include "support/error_of.h"
#include "support/temp_folder.h"

namespace dao::test {

inline const std::string kLocale = ";LANGID=0x0409;CP=1252;COUNTRY=0";

using support::ErrorOf;

inline std::string MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const vb::Error& error) {
        return error.Description();
    }
    return {};
}

class DaoTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_db = m_ws.CreateDatabase(PathOf("Lumetra.mdb"), kLocale);
    }
    void TearDown() override {
        dao::testing::FailNextWritesWithLock(0);
        if (m_db.IsOpen()) m_db.Close();
    }

    std::string PathOf(const std::string& name) const { return m_folder.File(name); }
    std::string DbPath() const { return PathOf("Lumetra.mdb"); }
    Database OpenAgain() const { return m_ws.OpenDatabase(DbPath()); }

    // A small customer table with one field of every type.
    static TableDef Customers() {
        return {"Customers",
                {{"CustID", DataType::Long, 0, true},
                 {"Name", DataType::Text, 20},
                 {"Code", DataType::Integer},
                 {"Visits", DataType::Long},
                 {"Active", DataType::Boolean},
                 {"Balance", DataType::Currency},
                 {"Rate", DataType::Single},
                 {"Ratio", DataType::Double},
                 {"Since", DataType::Date},
                 {"Notes", DataType::Memo, 0, false, {}, true}},
                {{"PrimaryKey", "CustID", true, true}, {"NameIndex", "Name"}}};
    }

    Workspace m_ws;
    Database m_db;
    support::TempFolder m_folder;
};

}  // namespace dao::test
