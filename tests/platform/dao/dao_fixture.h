// Shared test fixture of the database layer: a fresh temporary folder per test, a new database in
// it, and helpers to expect the engine's errors.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/dao/dao.h"

namespace dao::test {

inline const std::string kLocale = ";LANGID=0x0409;CP=1252;COUNTRY=0";

// The engine error number that `action` raises, or 0 when it raises none.
inline int ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const vb::Error& error) {
        return error.Number();
    }
    return 0;
}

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
        std::string pattern = (std::filesystem::temp_directory_path() / "dao_test_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        m_db = m_ws.CreateDatabase(PathOf("Lumetra.mdb"), kLocale);
    }
    void TearDown() override {
        dao::testing::FailNextWritesWithLock(0);
        if (m_db.IsOpen()) m_db.Close();
        std::filesystem::remove_all(m_folder);
    }

    std::string PathOf(const std::string& name) const { return (m_folder / name).string(); }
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
    std::filesystem::path m_folder;
};

}  // namespace dao::test
