// Autoincrement numbers in a file that other programs write too: a number is never one that a
// row already holds, whatever wrote that row and whatever index the field has.
#include "platform/dao/dao_fixture.h"
#include "platform/dao/engine_errors.h"
#include "support/plain_sqlite.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace dao::test {
namespace {

struct KeyIndexCase {
    const char* name;
    std::vector<IndexDef> indexes;
};

class AutoNumberTest : public DaoTest, public ::testing::WithParamInterface<KeyIndexCase> {
protected:
    void SetUp() override {
        DaoTest::SetUp();
        m_db.AppendTableDef(
            {"Entries", {{"EntryID", DataType::Long, 0, true}, {"Note", DataType::Text, 20}}, GetParam().indexes});
        other.emplace(DbPath());
    }

    // Adds a row through a recordset and gives its number.
    std::int32_t AddEntry() {
        Recordset rs = m_db.OpenRecordset("SELECT * FROM Entries");
        rs.AddNew();
        const std::int32_t number = rs.Value("EntryID").ToLong();
        rs.Fields("Note") = "layer";
        rs.Update();
        return number;
    }

    std::optional<support::PlainSqlite> other;  // another program writing the file
};

TEST_P(AutoNumberTest, numbers_go_past_the_keys_another_program_stored) {
    EXPECT_EQ(AddEntry(), 1);
    other->Execute("INSERT INTO Entries (EntryID, Note) VALUES (5, 'other'), (3, 'other')");
    EXPECT_EQ(AddEntry(), 6);  // on its own

    other->Execute("INSERT INTO Entries (EntryID, Note) VALUES (9, 'other')");
    {
        Transaction transaction(m_db);
        EXPECT_EQ(AddEntry(), 10);  // the first number of a transaction
        EXPECT_EQ(AddEntry(), 11);
        transaction.Commit();
    }
    other->Execute("INSERT INTO Entries (EntryID, Note) VALUES (20, 'other')");
    m_db.Execute("INSERT INTO Entries (Note) VALUES ('by sql')");
    EXPECT_EQ(m_db.OpenRecordset("SELECT EntryID FROM Entries WHERE Note = 'by sql'").Value("EntryID").ToLong(), 21);

    other->Execute("DELETE FROM Entries");
    EXPECT_EQ(AddEntry(), 22);  // a number once given is not given again
}

// A row another program stored under the top of the Long range leaves no number: adding a row,
// on its own, in a transaction or by SQL, is refused with one error and stores nothing, and
// never wraps to a negative number.
TEST_P(AutoNumberTest, past_the_top_of_the_long_range_a_new_row_is_refused) {
    other->Execute("INSERT INTO Entries (EntryID, Note) VALUES (2147483645, 'other')");
    EXPECT_EQ(AddEntry(), 2147483646);
    {
        Transaction transaction(m_db);
        EXPECT_EQ(AddEntry(), 2147483647);
        EXPECT_EQ(ErrorOf([&] { AddEntry(); }), vb::kErrNumericFieldOverflow);
        transaction.Commit();
    }
    const std::function<void()> adds[] = {
        [&] { AddEntry(); },
        [&] {
            Transaction transaction(m_db);
            AddEntry();
            transaction.Commit();
        },
        [&] { m_db.Execute("INSERT INTO Entries (Note) VALUES ('by sql')"); },
    };
    for (const auto& add : adds) {
        try {
            add();
            ADD_FAILURE() << "a row was added past the top of the range";
        } catch (const EngineError& error) {
            EXPECT_TRUE(IsNoFreeKey(error));
            EXPECT_TRUE(IsLastingFailure(error));
            EXPECT_EQ(error.Description(),
                      "The table 'Entries' has no key left for a new row: its 'EntryID' has reached 2147483647, the "
                      "largest number the field holds.");
        }
    }
    EXPECT_EQ(m_db.OpenRecordset("SELECT COUNT(*) AS Rows FROM Entries").Value("Rows").ToLong(), 3);
    EXPECT_EQ(m_db.OpenRecordset("SELECT MIN(EntryID) AS Lowest FROM Entries").Value("Lowest").ToLong(), 2147483645);
}

INSTANTIATE_TEST_SUITE_P(
    KeyIndexes, AutoNumberTest,
    ::testing::Values(KeyIndexCase{"primary", {{"PrimaryKey", "EntryID", true, true}}},
                      KeyIndexCase{"not_unique", {{"EntryID", "EntryID"}}},  // as the ledger entry headers
                      KeyIndexCase{"none", {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dao::test
