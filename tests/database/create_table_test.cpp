// A table creator run on its own: the keep-open argument, an existing table, and the two
// creators with their own ways (the company record and the form letters).
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "database/connection.h"
#include "database/create_db.h"
#include "platform/ui/ui_service.h"
#include "platform/vb/error.h"
#include "support/database_fixture.h"
#include "support/error_of.h"

namespace {

using program::gbDBOpen;
using program::gDB;

class CreateTableTest : public support::DatabaseTest {
protected:
    // A Lumetra.mdb without tables, closed.
    void MakeEmptyDatabase() {
        // The file exists but holds no tables and the connection is closed, so CreateTable has to
        // open it and create only its own table.
        program::gWS.CreateDatabase(database::MainDBPath(), database::kNewDatabaseLocale).Close();
    }

    static long RowCount(const std::string& table) {
        // Reads through gDB, so the connection must be open; the rows are counted by walking a
        // snapshot to Eof.
        dao::Recordset rs = gDB.OpenRecordset("SELECT * FROM " + table, dao::RecordsetType::Snapshot);
        long rows = 0;
        for (; !rs.Eof(); rs.MoveNext()) ++rows;
        return rows;
    }
};

struct KeepOpenCase {
    const char* name;
    // nullopt stands for the argument being left out; `flagAfter` is the gbDBOpen value expected
    // afterwards.
    std::optional<vb::Variant> vKeepOpen;
    std::int16_t flagAfter;
};

class KeepOpenTest : public CreateTableTest, public ::testing::WithParamInterface<KeepOpenCase> {};

TEST_P(KeepOpenTest, only_a_missing_argument_closes_the_connection) {
    MakeEmptyDatabase();
    // Any given argument, zero included, keeps the connection open (-1); only a missing one closes
    // it (0).
    database::CreateTable("Terms", GetParam().vKeepOpen);

    EXPECT_EQ(gbDBOpen, GetParam().flagAfter);
    EXPECT_EQ(gDB.IsOpen(), GetParam().flagAfter != 0);
    // With the flag at -1 this call does nothing; with 0 it reopens. Either way, Terms must hold
    // its 4 seeded rows.
    database::OpenMainDB();
    EXPECT_EQ(RowCount("Terms"), 4);
}

INSTANTIATE_TEST_SUITE_P(Arguments, KeepOpenTest,
                         ::testing::Values(KeepOpenCase{"missing", std::nullopt, 0},
                                           KeepOpenCase{"zero", vb::Variant(std::int16_t{0}), -1},
                                           KeepOpenCase{"one", vb::Variant(std::int16_t{1}), -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CreateTableTest, existing_table_raises_3010_keeps_its_rows_and_leaves_the_connection_open) {
    database::CreateMainDB();
    // The connection that CreateTable opened stays open after the error, and the existing rows
    // stay untouched.
    EXPECT_EQ(support::ErrorOf([] { database::CreateTable("Terms"); }), vb::kErrTableExists);
    EXPECT_EQ(gbDBOpen, -1);
    EXPECT_EQ(RowCount("Terms"), 4);
}

TEST_F(CreateTableTest, creator_alone_on_a_missing_database_builds_it_all_then_meets_its_table) {
    // With no file at all, the whole database is built first, Users included, so the creator's own
    // attempt on Users then meets an existing table.
    EXPECT_EQ(support::ErrorOf([] { database::CreateTable("Users"); }), vb::kErrTableExists);
    EXPECT_EQ(gbDBOpen, -1);
    EXPECT_EQ(gDB.TableNames().size(), database::AllTableSpecs().size());
    EXPECT_EQ(RowCount("Users"), 1);
}

TEST_F(CreateTableTest, unknown_table_raises_3265) {
    EXPECT_EQ(support::ErrorOf([] { database::CreateTable("NoSuchTable"); }), vb::kErrItemNotFound);
}

TEST_F(CreateTableTest, company_record_is_built_with_its_first_row_only_when_missing) {
    MakeEmptyDatabase();
    database::CreateTable("SystemInfo");
    // The second call finds the table and neither adds a row nor raises, yet it still closes the
    // connection.
    database::CreateTable("SystemInfo");  // the table exists now: nothing changes, no error
    EXPECT_EQ(gbDBOpen, 0) << "closed on both roads";
    database::OpenMainDB();
    EXPECT_EQ(RowCount("SystemInfo"), 1);

    gDB.Execute("DELETE FROM SystemInfo WHERE CompanyID = 1");
    // The table exists, so the first row is not put back; keep-open 1 leaves the flag at -1.
    database::CreateTable("SystemInfo", vb::Variant(std::int16_t{1}));
    EXPECT_EQ(gbDBOpen, -1);
    EXPECT_EQ(RowCount("SystemInfo"), 0) << "an empty table stays empty";
}

TEST_F(CreateTableTest, form_letters_on_an_existing_table_report_each_error_and_go_on) {
    database::CreateMainDB();
    // One box for the existing table, then one per form letter for each of the 25 rows it tries to
    // add again, in this order.
    script.Expect({.prompt = "Error 3010: ", .match = ui::PromptMatch::Prefix, .title = ""});
    for (int letter = 1; letter <= 25; ++letter)
        script.Expect({.prompt = "Error 3022: ", .match = ui::PromptMatch::Prefix, .title = ""});

    database::CreateTable("FormLetter");

    // Closed even though errors were reported along the way.
    EXPECT_EQ(gbDBOpen, 0);
    database::OpenMainDB();
    EXPECT_EQ(RowCount("FormLetter"), 25);
}

TEST_F(CreateTableTest, form_letters_retry_a_locked_write_up_to_200_times_without_a_message) {
    MakeEmptyDatabase();
    // Each of the 200 writes failed with a lock is retried after a DoEvents call, which is why the
    // count is exactly 200, with no box and all 25 rows stored.
    dao::testing::FailNextWritesWithLock(200);
    database::CreateTable("FormLetter");
    EXPECT_EQ(script.DoEventsCount(), 200);
    database::OpenMainDB();
    EXPECT_EQ(RowCount("FormLetter"), 25);
}

}  // namespace
