// A fresh database in a fresh program folder, opened as the program opens it, with helpers that
// add the rows the shared services look at.
#pragma once

#include <string>

#include "database/connection.h"
#include "platform/dao/dao.h"
#include "support/database_fixture.h"

namespace shared_test {

class SharedDatabaseTest : public support::DatabaseTest {
protected:
    SharedDatabaseTest() { database::OpenMainDB(); }

    static void Run(const std::string& sql, const dao::Params& params = {})
    {
        program::gDB.Execute(sql, params);
    }
    // The value of the first row's column, Empty when the query has no row.
    static vb::Variant Lookup(const std::string& sql, const std::string& column, const dao::Params& params = {})
    {
        const dao::Recordset rs = program::gDB.OpenRecordset(sql, dao::RecordsetType::Snapshot, params);
        return rs.Eof() ? vb::Variant() : rs.Value(column);
    }
};

}  // namespace shared_test
