// Recordsets: moving, counting, searching, reading and writing rows.
#include "platform/dao/dao_fixture.h"

namespace dao::test {
namespace {

// Every test starts with three customers: Acme (Code 1, active, a date), O'Brien (Code 2,
// inactive, a date with a time) and Zenith (Code 3, active, no Since). They get CustIDs 1 to 3.
class RecordsetTest : public DaoTest {
protected:
    void SetUp() override {
        DaoTest::SetUp();
        m_db.AppendTableDef(Customers());
        m_db.Execute("INSERT INTO Customers (Name, Code, Active, Since) VALUES ('Acme', 1, True, #3/7/2024#)");
        m_db.Execute("INSERT INTO Customers (Name, Code, Active, Since) VALUES ('O''Brien', 2, False, #3/8/2024 2:05:09 PM#)");
        m_db.Execute("INSERT INTO Customers (Name, Code, Active) VALUES ('Zenith', 3, True)");
    }

    // Walks a snapshot from its first row to Eof and collects Name in query order. It returns an
    // empty list when no row matches.
    std::vector<std::string> Names(const std::string& sql) const {
        std::vector<std::string> names;
        for (Recordset rs = m_db.OpenRecordset(sql, RecordsetType::Snapshot); !rs.Eof(); rs.MoveNext()) {
            names.push_back(rs.Value("Name").ToString());
        }
        return names;
    }
};

TEST_F(RecordsetTest, moves_and_counts_like_the_engine) {
    for (RecordsetType type : {RecordsetType::Dynaset, RecordsetType::Snapshot}) {
        Recordset rs = m_db.OpenRecordset("SELECT * FROM Customers ORDER BY Code", type);
        EXPECT_FALSE(rs.Bof());
        // RecordCount counts only the rows visited so far: 1 just after opening and 3 after
        // MoveLast.
        EXPECT_EQ(rs.RecordCount(), 1);  // rows visited so far
        rs.MoveLast();
        EXPECT_EQ(rs.RecordCount(), 3);
        EXPECT_EQ(rs.Value("Name"), vb::Variant("Zenith"));
        rs.MoveNext();
        EXPECT_TRUE(rs.Eof());
        // Moving past Eof raises 3021, and reading a field there reports that there is no current
        // record.
        EXPECT_EQ(ErrorOf([&] { rs.MoveNext(); }), 3021);
        EXPECT_EQ(MessageOf([&] { rs.Value("Name"); }), "No current record.");
        // From Eof, the first MovePrevious lands on Zenith and the second on O'Brien.
        rs.MovePrevious();
        rs.MovePrevious();
        EXPECT_EQ(rs.Value("Name"), vb::Variant("O'Brien"));
        rs.MoveFirst();
        // MovePrevious from the first row reaches Bof, and one more raises 3021.
        rs.MovePrevious();
        EXPECT_TRUE(rs.Bof());
        EXPECT_EQ(ErrorOf([&] { rs.MovePrevious(); }), 3021);

        Recordset empty = m_db.OpenRecordset("SELECT * FROM Customers WHERE Code > 99", type);
        EXPECT_TRUE(empty.Eof() && empty.Bof());
        EXPECT_EQ(empty.RecordCount(), 0);
        EXPECT_EQ(ErrorOf([&] { empty.MoveFirst(); }), 3021);
        // With no rows, Edit on a dynaset fails as "no current record" (3021), while a snapshot
        // fails the read-only check first (3027).
        EXPECT_EQ(ErrorOf([&] { empty.Edit(); }), type == RecordsetType::Dynaset ? 3021 : 3027);
    }
}

TEST_F(RecordsetTest, field_names_match_in_any_case_and_only_whole) {
    Recordset rs = m_db.OpenRecordset("SELECT * FROM Customers ORDER BY Code");
    EXPECT_EQ(rs.Value("NAME"), vb::Variant("Acme"));
    EXPECT_EQ(rs.Value("nAmE"), vb::Variant("Acme"));
    // Only the whole name matches: a prefix or an extension of it is not found (3265).
    EXPECT_EQ(ErrorOf([&] { rs.Value("Nam"); }), 3265);
    EXPECT_EQ(ErrorOf([&] { rs.Value("Names"); }), 3265);
}

TEST_F(RecordsetTest, writes_need_a_dynaset_over_one_table_and_a_pending_edit) {
    Recordset snapshot = m_db.OpenRecordset("SELECT * FROM Customers", RecordsetType::Snapshot);
    EXPECT_EQ(MessageOf([&] { snapshot.AddNew(); }), "Cannot update. Database or object is read-only.");
    EXPECT_EQ(ErrorOf([&] { snapshot.Edit(); }), 3027);
    // An aggregate opens and reads (1 + 2 + 3 = 6) but cannot take new rows, because it is not
    // over one table's rows.
    Recordset grouped = m_db.OpenRecordset("SELECT SUM (Code) AS Total FROM Customers");
    EXPECT_EQ(grouped.Value("Total"), vb::Variant(std::int32_t{6}));
    EXPECT_EQ(ErrorOf([&] { grouped.AddNew(); }), 3027);

    Recordset rs = m_db.OpenRecordset("SELECT * FROM Customers");
    // Update, CancelUpdate and assigning a field all need a pending AddNew or Edit (3020). An
    // unknown field name fails with 3265 even without one.
    EXPECT_EQ(MessageOf([&] { rs.Update(); }), "Update or CancelUpdate without AddNew or Edit.");
    EXPECT_EQ(ErrorOf([&] { rs.CancelUpdate(); }), 3020);
    EXPECT_EQ(ErrorOf([&] { rs.Fields("Name") = "x"; }), 3020);
    EXPECT_EQ(ErrorOf([&] { rs.Fields("Nope"); }), 3265);
}

TEST_F(RecordsetTest, failed_update_keeps_the_new_row_pending_and_close_drops_it) {
    Recordset rs = m_db.OpenRecordset("SELECT * FROM Customers");
    rs.AddNew();
    // 30 characters exceed Name's size, so Update fails with 3163. The AddNew stays pending, and
    // fixing the value lets the same Update go through.
    rs.Fields("Name") = std::string(30, 'x');
    EXPECT_EQ(ErrorOf([&] { rs.Update(); }), 3163);
    rs.Fields("Name") = "Fixed";
    rs.Update();  // the same AddNew, retried
    rs.AddNew();
    rs.Fields("Name") = "Dropped";
    // Close drops the pending "Dropped" row. Only rows added in this test have a NULL Code.
    rs.Close();
    EXPECT_EQ(Names("SELECT Name FROM Customers WHERE Code IS NULL"), (std::vector<std::string>{"Fixed"}));
}

TEST_F(RecordsetTest, fields_are_found_by_ordinal_position_as_by_name) {
    // WHERE 1 = 0 gives no rows but still has its fields. Positions are zero-based in select order
    // (Code 0, Name 1), so position 2 is not found (3265).
    Recordset rs = m_db.OpenRecordset("SELECT Code, Name FROM Customers WHERE 1 = 0");
    const std::size_t name = rs.Fields("name").OrdinalPosition();
    EXPECT_EQ(name, 1u);
    EXPECT_EQ(rs.Fields(name).Name(), "Name");
    EXPECT_EQ(ErrorOf([&] { rs.Fields(std::size_t{2}); }), 3265);
    rs.AddNew();
    rs.Fields(name) = "By position";
    rs.Update();
    EXPECT_EQ(Names("SELECT Name FROM Customers WHERE Code IS NULL"), (std::vector<std::string>{"By position"}));
}

TEST_F(RecordsetTest, added_rows_join_the_end_and_the_current_row_stays) {
    Recordset rs = m_db.OpenRecordset("SELECT * FROM Customers ORDER BY Name");
    EXPECT_EQ(rs.Value("Name"), vb::Variant("Acme"));
    rs.AddNew();
    rs.Fields("Name") = "Baker";
    const vb::Variant key = rs.Value("CustID");
    rs.Update();
    // After Update the current row is still Acme. Baker is found at the end, even though ORDER BY
    // Name would put it second. MoveToLastModified returns to the key read during AddNew.
    EXPECT_EQ(rs.Value("Name"), vb::Variant("Acme"));
    rs.MoveLast();
    EXPECT_EQ(rs.Value("Name"), vb::Variant("Baker"));
    rs.MoveFirst();
    rs.MoveToLastModified();
    EXPECT_EQ(rs.Value("CustID"), key);
}

TEST_F(RecordsetTest, edit_writes_only_the_fields_it_sets) {
    Recordset rs = m_db.OpenRecordset("SELECT * FROM Customers WHERE Name = 'Acme'");
    rs.Edit();
    // Code changes between Edit and Update. The Update writes only Active, so Code keeps 50 and
    // reads back as a 16-bit integer.
    m_db.Execute("UPDATE Customers SET Code = 50 WHERE Name = 'Acme'");  // another writer meanwhile
    rs.Fields("Active") = false;
    rs.Update();
    EXPECT_EQ(rs.Value("Active"), vb::Variant(false));
    EXPECT_EQ(rs.Value("Code"), vb::Variant(std::int16_t{50}));
    EXPECT_EQ(Names("SELECT Name FROM Customers WHERE Active = False"), (std::vector<std::string>{"Acme", "O'Brien"}));
}

TEST_F(RecordsetTest, find_first_takes_the_criteria_forms_of_the_program) {
    struct Case {
        std::string criteria;
        Params params;
        const char* found;  // nullptr: NoMatch
    };
    const Case cases[] = {
        {"Name = 'O''Brien'", {}, "O'Brien"},
        {"name = 'ZENITH'", {}, "Zenith"},
        {"CustID = 3", {}, "Zenith"},
        {"Name LIKE 'o*'", {}, "O'Brien"},
        {"Since = #3/8/2024 14:05:09#", {}, "O'Brien"},
        {"Active = True AND Code > 1", {}, "Zenith"},
        {"Name = ?", {"zenith"}, "Zenith"},
        {"Name = 'Nobody'", {}, nullptr},
    };
    Recordset rs = m_db.OpenRecordset("SELECT * FROM Customers ORDER BY Code");
    for (const Case& c : cases) {
        // Each search starts from the first row. On NoMatch the current row stays where it was, so
        // Name reads Acme.
        rs.MoveFirst();
        rs.FindFirst(c.criteria, c.params);
        EXPECT_EQ(rs.NoMatch(), c.found == nullptr) << c.criteria;
        EXPECT_EQ(rs.Value("Name").ToString(), c.found ? c.found : "Acme") << c.criteria;
    }
}

TEST_F(RecordsetTest, memo_chunks_replace_then_append_and_read_by_characters) {
    Recordset rs = m_db.OpenRecordset("SELECT * FROM Customers WHERE Name = 'Acme'");
    rs.Edit();
    // The first AppendChunk after an Edit replaces the stored text, so "Old" is gone. Later chunks
    // append to it.
    rs.Fields("Notes").AppendChunk("Old");
    rs.Update();
    rs.Edit();
    rs.Fields("Notes").AppendChunk("Type your ");
    rs.Fields("Notes").AppendChunk("bödy text here.");
    rs.Update();
    EXPECT_EQ(rs.Value("notes"), vb::Variant("Type your bödy text here."));
    // GetChunk counts characters, not bytes: offset 10 and length 4 give "bödy" although ö takes
    // two bytes.
    EXPECT_EQ(rs.Fields("Notes").GetChunk(10, 4), "bödy");
}

TEST_F(RecordsetTest, rows_are_read_only_when_first_asked_for) {
    Recordset rs = m_db.OpenRecordset("SELECT * FROM Customers ORDER BY Code");
    // Another session inserts after the recordset is opened but before its first read. The new row
    // is still seen, and Code 0 sorts first.
    OpenAgain().Execute("INSERT INTO Customers (Name, Code) VALUES ('Early', 0)");
    EXPECT_EQ(rs.Value("Name"), vb::Variant("Early"));
}

}  // namespace
}  // namespace dao::test
