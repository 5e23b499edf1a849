// The engine's rules for stored values, kept alike for recordset writes and action queries.
#include "platform/dao/dao_fixture.h"

namespace dao::test {
namespace {

class RulesTest : public DaoTest {
protected:
    void SetUp() override {
        DaoTest::SetUp();
        m_db.AppendTableDef(Customers());
    }

    // Adds one row through a dynaset with the field set to the value; the error number or 0.
    int AddRow(const std::string& field, const vb::Variant& value) {
        return ErrorOf([&] {
            Recordset rs = m_db.OpenRecordset("SELECT * FROM Customers");
            rs.AddNew();
            rs.Fields("Name") = "Row";
            rs.Fields(field) = value;
            rs.Update();
        });
    }

    vb::Variant Read(const std::string& sql, const std::string& field) const {
        return m_db.OpenRecordset(sql, RecordsetType::Snapshot).Value(field);
    }
};

TEST_F(RulesTest, recordset_writes_and_action_queries_obey_the_same_rules) {
    struct Case {
        const char* what;
        std::string field;
        vb::Variant value;
        std::string sqlValue;
        int fieldError;
        int sqlError;
    };
    const Case cases[] = {
        {"text at its size", "Name", std::string(20, 'x'), "'" + std::string(20, 'x') + "'", 0, 0},
        {"text over its size", "Name", std::string(21, 'x'), "'" + std::string(21, 'x') + "'", 3163, 3163},
        {"size counts characters", "Name", "Ünïcödé ÄÖÜ äöü ßéèê", "'Ünïcödé ÄÖÜ äöü ßéèê'", 0, 0},
        {"zero-length text", "Name", "", "''", 3315, 3315},
        {"zero-length allowed", "Notes", "", "''", 0, 0},
        {"integer in range", "Code", std::int32_t{-32768}, "-32768", 0, 0},
        {"integer overflow", "Code", std::int32_t{32768}, "32768", 6, 3349},
        {"long overflow", "Visits", 2147483648.0, "2147483648", 6, 3349},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AddRow(c.field, c.value), c.fieldError) << c.what;
        const std::string nameValue = c.field == "Name" ? c.sqlValue : "'Row'";
        const std::string extra = c.field == "Name" ? "" : ", " + c.field;
        const std::string extraValue = c.field == "Name" ? "" : ", " + c.sqlValue;
        EXPECT_EQ(ErrorOf([&] {
                      m_db.Execute("INSERT INTO Customers (Name" + extra + ") VALUES (" + nameValue + extraValue + ")");
                  }),
                  c.sqlError)
            << c.what;
    }
    EXPECT_EQ(MessageOf([&] { m_db.Execute("UPDATE Customers SET Name = ''"); }),
              "Field 'Customers.Name' cannot be a zero-length string.");
}

TEST_F(RulesTest, keys_refuse_duplicates_and_null_without_regard_to_case) {
    m_db.AppendTableDef({"Users",
                         {{"Name", DataType::Text, 30}, {"Login", DataType::Text, 20}},
                         {{"UserName", "Name", true}, {"LoginIndex", "Login", false, true}}});
    m_db.Execute("INSERT INTO Users (Name, Login) VALUES ('Admin', 'adm')");
    struct Case {
        const char* sql;
        int error;
    };
    const Case cases[] = {
        {"INSERT INTO Users (Name) VALUES ('ADMIN')", 3022},
        {"INSERT INTO Users (Name, Login) VALUES ('Other', 'ADM')", 3022},
        {"INSERT INTO Users (Login) VALUES ('x')", 3058},
        {"INSERT INTO Users (Name) VALUES ('Second')", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ErrorOf([&] { m_db.Execute(c.sql); }), c.error) << c.sql;
    EXPECT_EQ(MessageOf([&] { m_db.Execute("UPDATE Users SET Name = 'admin'"); }),
              "The changes you requested to the table were not successful because they would create duplicate "
              "values in the index, primary key, or relationship.");
    EXPECT_EQ(Read("SELECT Login FROM Users WHERE Name = 'aDmIn'", "Login"), vb::Variant("adm"));
}

TEST_F(RulesTest, booleans_are_minus_one_or_zero_and_never_null) {
    m_db.Execute("INSERT INTO Customers (Name, Active) VALUES ('Null', NULL)");
    m_db.Execute("INSERT INTO Customers (Name, Active) VALUES ('One', 1)");
    m_db.Execute("INSERT INTO Customers (Name, Active) VALUES ('True', True)");
    EXPECT_EQ(Read("SELECT Active FROM Customers WHERE Name = 'Null'", "Active"), vb::Variant(false));
    EXPECT_EQ(Read("SELECT COUNT(*) AS N FROM Customers WHERE Active = -1", "N"), vb::Variant(std::int32_t{2}));
    Recordset rs = m_db.OpenRecordset("SELECT * FROM Customers");
    rs.AddNew();
    EXPECT_EQ(rs.Value("Active"), vb::Variant(false));  // no default: False in a new row
    EXPECT_TRUE(rs.Value("Visits").IsNull());
}

TEST_F(RulesTest, money_stays_exact_through_sql_arithmetic) {
    m_db.Execute("INSERT INTO Customers (Name, Balance) VALUES ('Acme', 100000)");
    for (int i = 0; i < 1000; ++i) m_db.Execute("UPDATE Customers SET Balance = Balance - 12.34 WHERE Name = 'Acme'");
    EXPECT_EQ(Read("SELECT Balance FROM Customers", "Balance"), vb::Variant(vb::Currency::FromScaled(876600000)));
    EXPECT_EQ(Read("SELECT COUNT(*) AS N FROM Customers WHERE Balance = 87660", "N"), vb::Variant(std::int32_t{1}));
    m_db.Execute("UPDATE Customers SET Balance = 100 / 3");  // the engine divides in floating point
    EXPECT_EQ(Read("SELECT Balance FROM Customers", "Balance"), vb::Variant(vb::Currency::FromScaled(333333)));
}

// Inserts keep the rules without an insert trigger: the rows one action query adds are mended
// after it, whether it gives values, computes them or copies rows.
TEST_F(RulesTest, rows_inserted_by_sql_keep_money_booleans_and_numbers) {
    m_db.Execute("INSERT INTO Customers (Name, Balance, Active) VALUES ('Third', 100 / 3, 7)");
    m_db.Execute("INSERT INTO Customers (Name, Balance) VALUES ('Given', 12.34)");
    m_db.Execute("INSERT INTO Customers (Name, Balance, Active) SELECT Name & '-copy', Balance - 12.34 * 1.1, 2 "
                 "FROM Customers ORDER BY CustID");
    m_db.Execute("INSERT INTO Customers (CustID, Name) VALUES (7, 'Keyed')");
    EXPECT_EQ(m_db.Execute("INSERT INTO Customers (Name) SELECT Name FROM Customers WHERE 1 = 0"), 0);
    Recordset rs = m_db.OpenRecordset("SELECT * FROM Customers");
    rs.AddNew();
    rs.Fields("Name") = "Recordset";
    rs.Update();
    struct Row {
        const char* name;
        std::int32_t custId;
        vb::Variant balance;
        bool active;
    };
    const Row expected[] = {
        {"Third", 1, vb::Currency::FromScaled(333333), true},
        {"Given", 2, vb::Currency::FromScaled(123400), false},
        {"Third-copy", 3, vb::Currency::FromScaled(333333 - 135740), true},
        {"Given-copy", 4, vb::Currency::FromScaled(123400 - 135740), true},
        {"Keyed", 7, vb::Null, false},
        {"Recordset", 8, vb::Null, false},
    };
    for (const Row& row : expected) {
        const Recordset stored =
            m_db.OpenRecordset("SELECT * FROM Customers WHERE Name = ?", RecordsetType::Snapshot, {row.name});
        EXPECT_EQ(stored.Value("CustID"), vb::Variant(row.custId)) << row.name;
        EXPECT_EQ(stored.Value("Balance"), row.balance) << row.name;
        EXPECT_EQ(stored.Value("Active"), vb::Variant(row.active)) << row.name;
    }
    EXPECT_EQ(Read("SELECT COUNT(*) AS N FROM Customers WHERE Active NOT IN (0, -1) OR Balance <> round(Balance, 4)",
                   "N"),
              vb::Variant(std::int32_t{0}));
}

// A failed INSERT takes back what it added with the numbers it took.
TEST_F(RulesTest, a_failed_insert_leaves_no_row_and_no_number) {
    m_db.Execute("INSERT INTO Customers (Name) VALUES ('First')");
    EXPECT_EQ(ErrorOf([&] { m_db.Execute("INSERT INTO Customers (Name) VALUES ('Second'), ('')"); }), 3315);
    m_db.Execute("INSERT INTO Customers (Name) VALUES ('Third')");
    EXPECT_EQ(Read("SELECT CustID FROM Customers WHERE Name = 'Third'", "CustID"), vb::Variant(std::int32_t{2}));
    EXPECT_EQ(Read("SELECT COUNT(*) AS N FROM Customers", "N"), vb::Variant(std::int32_t{2}));
}

TEST_F(RulesTest, values_read_back_typed_per_column) {
    Recordset rs = m_db.OpenRecordset("SELECT * FROM Customers");
    rs.AddNew();
    rs.Fields("Name") = "Acme";
    rs.Fields("Code") = 7.5;                 // rounds half to even
    rs.Fields("Visits") = "42";
    rs.Fields("Active") = true;
    rs.Fields("Balance") = 12.34567;         // four decimals
    rs.Fields("Rate") = 0.1;                 // single precision
    rs.Fields("Ratio") = 0.1;
    rs.Fields("Since") = vb::Date::FromParts(2024, 3, 7, 14, 5, 9);
    rs.Update();
    const Recordset row = m_db.OpenRecordset("SELECT * FROM customers WHERE name = 'ACME'", RecordsetType::Snapshot);
    const std::pair<const char*, vb::Variant> expected[] = {
        {"custid", std::int32_t{1}},
        {"Code", std::int16_t{8}},
        {"Visits", std::int32_t{42}},
        {"Active", true},
        {"Balance", vb::Currency::FromScaled(123457)},
        {"Rate", 0.1f},
        {"Ratio", 0.1},
        {"Since", vb::Date::FromParts(2024, 3, 7, 14, 5, 9)},
        {"Notes", vb::Null},
    };
    for (const auto& [field, value] : expected) EXPECT_EQ(row.Value(field), value) << field;
}

// Texts are handed to the engine up to their terminator unless a NUL lies inside them.
TEST_F(RulesTest, a_text_with_a_nul_inside_is_stored_whole) {
    for (const std::string& text : {std::string("ab\0cd", 5), std::string("abcd\0", 5), std::string("abcd")}) {
        m_db.Execute("DELETE FROM Customers");
        EXPECT_EQ(AddRow("Notes", text), 0);
        EXPECT_EQ(Read("SELECT Notes FROM Customers", "Notes"), vb::Variant(text)) << text.size();
    }
}

TEST_F(RulesTest, autoincrement_numbers_from_one_for_every_writer) {
    m_db.AppendTableDef({"Deposits",
                         {{"DepositID", DataType::Long, 0, true}, {"Memo", DataType::Text, 20},
                          {"Flag", DataType::Long, 0, false, true}}});  // no index on the counter
    Recordset rs = m_db.OpenRecordset("SELECT * FROM Deposits");
    rs.AddNew();
    EXPECT_EQ(rs.Value("DepositID"), vb::Variant(std::int32_t{1}));  // readable at once
    EXPECT_EQ(rs.Value("Flag"), vb::Variant(std::int32_t{-1}));      // a Boolean default on a Long
    EXPECT_EQ(ErrorOf([&] { rs.Fields("DepositID") = std::int32_t{9}; }), 3164);
    rs.Update();
    m_db.Execute("INSERT INTO Deposits (Memo) VALUES ('by sql')");
    m_db.Execute("INSERT INTO Deposits (DepositID, Memo) VALUES (10, 'given')");
    rs.AddNew();
    EXPECT_EQ(rs.Value("DepositID"), vb::Variant(std::int32_t{11}));
    rs.CancelUpdate();
    const Recordset bySql = m_db.OpenRecordset("SELECT DepositID FROM Deposits WHERE Memo = 'by sql'");
    EXPECT_EQ(bySql.Value("DepositID"), vb::Variant(std::int32_t{2}));
}

}  // namespace
}  // namespace dao::test
