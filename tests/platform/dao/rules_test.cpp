// The engine's rules for stored values, kept alike for recordset writes and action queries.
#include <functional>
#include <limits>

#include "platform/dao/dao_fixture.h"

namespace dao::test {
namespace {

// A text as an SQL literal (built by appending: g++'s optimiser misreads a chain of + here).
std::string SqlText(const std::string& text)
{
    // Quotes inside the text are not doubled. The cases below pass only texts without them.
    std::string literal = "'";
    literal += text;
    literal += '\'';
    return literal;
}

// Every test in this file starts with the Customers table and no rows.
class RulesTest : public DaoTest {
protected:
    void SetUp() override {
        DaoTest::SetUp();
        m_db.AppendTableDef(Customers());
    }

    // Adds one row through a dynaset with the field set to the value; the error number or 0.
    int AddRow(const std::string& field, const vb::Variant& value) {
        // Opens a fresh dynaset and adds one row. Name is set to "Row" first so the zero-length
        // rule does not fire, unless the field under test is Name itself, whose value then
        // replaces it. ErrorOf returns 0 on success, otherwise the error number.
        return ErrorOf([&] {
            Recordset rs = m_db.OpenRecordset("SELECT * FROM Customers");
            rs.AddNew();
            rs.Fields("Name") = "Row";
            rs.Fields(field) = value;
            rs.Update();
        });
    }

    vb::Variant Read(const std::string& sql, const std::string& field) const {
        // Returns the field from the query's first row, read through a snapshot.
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
    // Each case is tried through a recordset and through an INSERT. The numbers differ only for
    // integer overflow: a field assignment raises 6, an action query 3349.
    const Case cases[] = {
        {"text at its size", "Name", std::string(20, 'x'), SqlText(std::string(20, 'x')), 0, 0},
        {"text over its size", "Name", std::string(21, 'x'), SqlText(std::string(21, 'x')), 3163, 3163},
        {"size counts characters", "Name", "Ünïcödé ÄÖÜ äöü ßéèê", "'Ünïcödé ÄÖÜ äöü ßéèê'", 0, 0},
        {"zero-length text", "Name", "", "''", 3315, 3315},
        {"zero-length allowed", "Notes", "", "''", 0, 0},
        {"integer in range", "Code", std::int32_t{-32768}, "-32768", 0, 0},
        {"integer overflow", "Code", std::int32_t{32768}, "32768", 6, 3349},
        {"long overflow", "Visits", 2147483648.0, "2147483648", 6, 3349},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AddRow(c.field, c.value), c.fieldError) << c.what;
        // When the case tests Name, its SQL value is the Name. Otherwise Name is 'Row' and the
        // field is appended, for example INSERT INTO Customers (Name, Code) VALUES ('Row', 32768).
        const std::string nameValue = c.field == "Name" ? c.sqlValue : "'Row'";
        const std::string extra = c.field == "Name" ? "" : ", " + c.field;
        const std::string extraValue = c.field == "Name" ? "" : ", " + c.sqlValue;
        EXPECT_EQ(ErrorOf([&] {
                      m_db.Execute("INSERT INTO Customers (Name" + extra + ") VALUES (" + nameValue + extraValue + ")");
                  }),
                  c.sqlError)
            << c.what;
    }
    // A zero-length Name through UPDATE reports the field by table and name.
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
    // 'ADMIN' and 'ADM' clash with the stored 'Admin' and 'adm' although the case differs (3022).
    // A row with no Name fails with 3058. A new distinct Name with no Login is accepted.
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
    // Comparisons in WHERE also ignore case: 'aDmIn' finds the row stored as 'Admin'.
    EXPECT_EQ(Read("SELECT Login FROM Users WHERE Name = 'aDmIn'", "Login"), vb::Variant("adm"));
}

TEST_F(RulesTest, booleans_are_minus_one_or_zero_and_never_null) {
    m_db.Execute("INSERT INTO Customers (Name, Active) VALUES ('Null', NULL)");
    m_db.Execute("INSERT INTO Customers (Name, Active) VALUES ('One', 1)");
    m_db.Execute("INSERT INTO Customers (Name, Active) VALUES ('True', True)");
    // An inserted NULL is stored as False. Both 1 and True are stored as -1, hence a count of 2.
    EXPECT_EQ(Read("SELECT Active FROM Customers WHERE Name = 'Null'", "Active"), vb::Variant(false));
    EXPECT_EQ(Read("SELECT COUNT(*) AS N FROM Customers WHERE Active = -1", "N"), vb::Variant(std::int32_t{2}));
    Recordset rs = m_db.OpenRecordset("SELECT * FROM Customers");
    rs.AddNew();
    // Before Update, a new row already shows Active as False, while Visits, with no default, is
    // Null.
    EXPECT_EQ(rs.Value("Active"), vb::Variant(false));  // no default: False in a new row
    EXPECT_TRUE(rs.Value("Visits").IsNull());
}

TEST_F(RulesTest, money_stays_exact_through_sql_arithmetic) {
    m_db.Execute("INSERT INTO Customers (Name, Balance) VALUES ('Acme', 100000)");
    // 100000 − 1000 × 12.34 = 87660, scaled 876600000. A thousand binary subtractions in doubles
    // would drift, so an exact match shows the value is kept to four decimals each time.
    for (int i = 0; i < 1000; ++i) m_db.Execute("UPDATE Customers SET Balance = Balance - 12.34 WHERE Name = 'Acme'");
    EXPECT_EQ(Read("SELECT Balance FROM Customers", "Balance"), vb::Variant(vb::Currency::FromScaled(876600000)));
    EXPECT_EQ(Read("SELECT COUNT(*) AS N FROM Customers WHERE Balance = 87660", "N"), vb::Variant(std::int32_t{1}));
    m_db.Execute("UPDATE Customers SET Balance = 100 / 3");  // the engine divides in floating point
    // 100 / 3 = 33.333…, kept to four decimals as 33.3333, scaled 333333.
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
    // The copy query subtracts 12.34 × 1.1 = 13.574 (scaled 135740). Active values 7 and 2 read as
    // True, and rows with no Active read as False. The key given as 7 moves the counter, so the
    // recordset row takes 8.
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
    // A last sweep finds no Active outside 0 and -1 and no Balance with more than four decimals.
    EXPECT_EQ(Read("SELECT COUNT(*) AS N FROM Customers WHERE Active NOT IN (0, -1) OR Balance <> round(Balance, 4)",
                   "N"),
              vb::Variant(std::int32_t{0}));
}

// A failed INSERT takes back what it added with the numbers it took.
TEST_F(RulesTest, a_failed_insert_leaves_no_row_and_no_number) {
    m_db.Execute("INSERT INTO Customers (Name) VALUES ('First')");
    // The second value of the two-row insert is empty (3315). The whole statement is undone,
    // 'Second' and its number included, so 'Third' gets CustID 2 and only two rows remain.
    EXPECT_EQ(ErrorOf([&] { m_db.Execute("INSERT INTO Customers (Name) VALUES ('Second'), ('')"); }), 3315);
    m_db.Execute("INSERT INTO Customers (Name) VALUES ('Third')");
    EXPECT_EQ(Read("SELECT CustID FROM Customers WHERE Name = 'Third'", "CustID"), vb::Variant(std::int32_t{2}));
    EXPECT_EQ(Read("SELECT COUNT(*) AS N FROM Customers", "N"), vb::Variant(std::int32_t{2}));
}

TEST_F(RulesTest, values_read_back_typed_per_column) {
    Recordset rs = m_db.OpenRecordset("SELECT * FROM Customers");
    rs.AddNew();
    rs.Fields("Name") = "Acme";
    // 7.5 lies halfway between 7 and 8, and 8 is even. Likewise 12.34567 rounds to 12.3457, scaled
    // 123457.
    rs.Fields("Code") = 7.5;                 // rounds half to even
    rs.Fields("Visits") = "42";
    rs.Fields("Active") = true;
    rs.Fields("Balance") = 12.34567;         // four decimals
    rs.Fields("Rate") = 0.1;                 // single precision
    rs.Fields("Ratio") = 0.1;
    rs.Fields("Since") = vb::Date::FromParts(2024, 3, 7, 14, 5, 9);
    rs.Update();
    // The table and field names in the query match in any case.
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

// Values at and beyond the edges of what a column stores, through every writer: each is stored
// as its column keeps it and reads back so, or is refused with nothing written.
TEST_F(RulesTest, hostile_values_are_stored_whole_or_refused_by_every_writer) {
    using vb::Currency;
    // Scaled 999999999999999 is 99999999999.9999, the end of the money range. One more step is
    // refused with 6.
    const Currency largest = Currency::FromScaled(999999999999999);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const std::string longText(10000, 'x');
    std::string longAccented;
    for (int i = 0; i < 10000; ++i) longAccented += "é";
    const std::string injection = "O'Brien'); DROP TABLE Customers; --";
    struct Case {
        const char* what;
        std::string field;
        vb::Variant value;
        int error;
        vb::Variant stored;  // as read back when written
    };
    // 99999999999.99995 rounds to 100000000000.0000, which is beyond the end. 99999999999.96875
    // lies halfway between …9687 and …9688 and goes to the even 8. 0.03125 goes to 312 and
    // −0.09375 to −938 the same way. Dates run from 1 January 100 to the last second of 9999. NUL
    // bytes and invalid UTF-8 are refused with 13.
    const Case cases[] = {
        {"largest amount", "Balance", largest, 0, largest},
        {"smallest amount", "Balance", -largest, 0, -largest},
        {"one step beyond", "Balance", Currency::FromScaled(1000000000000000), 6, {}},
        {"one step below", "Balance", Currency::FromScaled(-1000000000000000), 6, {}},
        {"largest of the runtime", "Balance", Currency::FromScaled(std::numeric_limits<std::int64_t>::max()), 6, {}},
        {"largest as a number", "Balance", 99999999999.9999, 0, largest},
        {"a number rounding beyond", "Balance", 99999999999.99995, 6, {}},
        {"a half near the end, to even", "Balance", 99999999999.96875, 0, Currency::FromScaled(999999999999688)},
        {"a half rounding down to even", "Balance", Currency::FromDouble(0.03125), 0, Currency::FromScaled(312)},
        {"a half rounding up to even", "Balance", Currency::FromDouble(-0.09375), 0, Currency::FromScaled(-938)},
        {"money from NaN", "Balance", nan, 6, {}},
        {"money from infinity", "Balance", infinity, 6, {}},
        {"double NaN", "Ratio", nan, 6, {}},
        {"double infinity", "Ratio", -infinity, 6, {}},
        {"single NaN", "Rate", nan, 6, {}},
        {"first day", "Since", vb::Date::FromParts(100, 1, 1), 0, vb::Date::FromParts(100, 1, 1)},
        {"last second", "Since", vb::Date::FromParts(9999, 12, 31, 23, 59, 59),
         0, vb::Date::FromParts(9999, 12, 31, 23, 59, 59)},
        {"day before the first", "Since", vb::Date::FromSerial(-657435), 6, {}},
        {"day after the last", "Since", vb::Date::FromSerial(2958466), 6, {}},
        {"serial 1e9", "Since", vb::Date::FromSerial(1e9), 6, {}},
        {"NaN date", "Since", vb::Date::FromSerial(nan), 6, {}},
        {"10,000 characters", "Notes", longText, 0, longText},
        {"10,000 accented characters", "Notes", longAccented, 0, longAccented},
        {"quotes and SQL", "Notes", injection, 0, injection},
        {"wildcards and brackets", "Notes", "%_*?#[a-z]\"", 0, "%_*?#[a-z]\""},
        {"NUL inside", "Notes", std::string("ab\0cd", 5), 13, {}},
        {"NUL at the end", "Notes", std::string("abcd\0", 5), 13, {}},
        {"stray byte", "Notes", "caf\xe9", 13, {}},
        {"cut sequence", "Notes", "abc\xc3", 13, {}},
        {"overlong slash", "Notes", "\xc0\xaf", 13, {}},
        {"surrogate", "Notes", "\xed\xa0\x80", 13, {}},
    };
    // Inserted into an empty table, this row gets CustID 1, the target of the Edit and UPDATE
    // writers.
    m_db.Execute("INSERT INTO Customers (Name) VALUES ('Edited')");
    const std::int32_t edited = 1;
    const auto count = [&] { return Read("SELECT COUNT(*) AS N FROM Customers", "N"); };
    const auto stored = [&](const Case& c, const std::string& where) {
        return Read("SELECT " + c.field + " FROM Customers WHERE " + where, c.field);
    };
    const std::string addedRow = "Name = 'Added'", editedRow = "CustID = 1";
    for (const Case& c : cases) {
        // The count and row 1's value are taken before each case, so a refusal can be checked to
        // have changed nothing.
        const vb::Variant before = stored(c, editedRow);
        const vb::Variant rows = count();
        struct Writer {
            const char* name;
            const std::string& row;  // the row it writes
            std::function<void()> write;
        };
        // AddNew and INSERT each add a row named Added. Edit and UPDATE change row 1. The UPDATE
        // passes both the value and the key as parameters.
        const Writer writers[] = {
            {"AddNew", addedRow, [&] {
                 Recordset rs = m_db.OpenRecordset("SELECT * FROM Customers");
                 rs.AddNew();
                 rs.Fields("Name") = "Added";
                 rs.Fields(c.field) = c.value;
                 rs.Update();
             }},
            {"INSERT", addedRow,
             [&] { m_db.Execute("INSERT INTO Customers (Name, " + c.field + ") VALUES ('Added', ?)", {c.value}); }},
            {"Edit", editedRow, [&] {
                 Recordset rs = m_db.OpenRecordset("SELECT * FROM Customers WHERE CustID = ?", RecordsetType::Dynaset,
                                                   {edited});
                 rs.Edit();
                 rs.Fields(c.field) = c.value;
                 rs.Update();
             }},
            {"UPDATE", editedRow,
             [&] { m_db.Execute("UPDATE Customers SET " + c.field + " = ? WHERE CustID = ?", {c.value, edited}); }},
        };
        for (const Writer& writer : writers) {
            // ASSERT stops the test at the first wrong outcome, since later writers rely on the
            // state being restored.
            ASSERT_EQ(ErrorOf(writer.write), c.error) << c.what << " by " << writer.name;
            if (c.error != 0) {
                // A refused write must leave the row count and row 1's field exactly as they were.
                EXPECT_EQ(count(), rows) << c.what << " by " << writer.name;
                EXPECT_EQ(stored(c, editedRow), before) << c.what << " by " << writer.name;
                continue;
            }
            EXPECT_EQ(stored(c, writer.row), c.stored) << c.what << " by " << writer.name;
            // After a successful write, the Added row is deleted and row 1's field is set back to
            // NULL, so the next writer starts from the same state.
            m_db.Execute("DELETE FROM Customers WHERE " + addedRow);
            m_db.Execute("UPDATE Customers SET " + c.field + " = NULL WHERE " + editedRow);
        }
    }
    // A plain number of 1e9 assigned to the date field is refused with 6, like the serial date 1e9
    // above.
    EXPECT_EQ(AddRow("Since", 1e9), 6);  // a number converts to a date in the years only
    const auto addNotes = [&](const std::string& notes) {
        m_db.Execute("INSERT INTO Customers (Name, Notes) VALUES ('Row', ?)", {notes});
    };
    // Both text refusals raise 13, but each message names its own cause.
    EXPECT_EQ(MessageOf([&] { addNotes(std::string("a\0b", 3)); }),
              "The text holds a NUL character, which a text field cannot store.");
    EXPECT_EQ(MessageOf([&] { addNotes("\xff"); }), "The text is not valid UTF-8.");
}

// A multi-byte character may be split across chunks; the text they make is checked as a whole.
TEST_F(RulesTest, chunks_join_before_their_text_is_checked) {
    Recordset rs = m_db.OpenRecordset("SELECT * FROM Customers");
    rs.AddNew();
    rs.Fields("Name") = "Chunks";
    // Neither chunk is valid text alone. Joined they make "café!", which is accepted.
    rs.Fields("Notes").AppendChunk("caf\xc3");
    rs.Fields("Notes").AppendChunk("\xa9!");
    rs.Update();
    EXPECT_EQ(Read("SELECT Notes FROM Customers", "Notes"), vb::Variant("café!"));
    rs.AddNew();
    rs.Fields("Name") = "Cut";
    // A chunk that ends mid-character is refused at Update with 13. Nothing is added, so one row
    // remains.
    rs.Fields("Notes").AppendChunk("caf\xc3");
    EXPECT_EQ(ErrorOf([&] { rs.Update(); }), 13);
    EXPECT_EQ(Read("SELECT COUNT(*) AS N FROM Customers", "N"), vb::Variant(std::int32_t{1}));
}

// SQL arithmetic may reach the end of the money range but not pass it: the statement fails with
// 6 and leaves every row as it was, whether it updates or inserts.
TEST_F(RulesTest, sql_arithmetic_beyond_the_money_range_fails_and_changes_nothing) {
    const vb::Currency largest = vb::Currency::FromScaled(999999999999999);
    const vb::Currency step = vb::Currency::FromScaled(1);
    // High starts one step below the end, and adding 0.0001 lands exactly on 99999999999.9999.
    m_db.Execute("INSERT INTO Customers (Name, Balance) VALUES ('Low', 0), ('High', ?)", {largest - step});
    const auto balance = [&](const char* name) {
        return Read(std::string("SELECT Balance FROM Customers WHERE Name = '") + name + "'", "Balance");
    };
    m_db.Execute("UPDATE Customers SET Balance = Balance + ? WHERE Name = 'High'", {step});
    EXPECT_EQ(balance("High"), vb::Variant(largest));
    struct Case {
        const char* sql;
        Params params;
    };
    // Each statement would pass an end of the range. Adding 0.00006 to High rounds up to
    // 100000000000.0000. Negating High and subtracting a step passes the lower end. Doubling,
    // multiplying by 1e300, 9e999 and 100000000000 all overflow.
    const Case cases[] = {
        {"UPDATE Customers SET Balance = Balance + ?", {step}},
        {"UPDATE Customers SET Balance = Balance + 0.00006 WHERE Name = 'High'", {}},
        {"UPDATE Customers SET Balance = -Balance - ?", {step}},
        {"UPDATE Customers SET Balance = Balance * ?", {1e300}},
        {"UPDATE Customers SET Balance = 9e999", {}},
        {"INSERT INTO Customers (Name, Balance) SELECT Name & '-twice', Balance * 2 FROM Customers", {}},
        {"INSERT INTO Customers (Name, Balance) VALUES ('New', 100000000000)", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ErrorOf([&] { m_db.Execute(c.sql, c.params); }), 6) << c.sql;
        EXPECT_EQ(balance("High"), vb::Variant(largest)) << c.sql;
        // Several statements touch every row. Low staying 0 shows that the whole statement is
        // undone, not just the row that overflowed.
        EXPECT_EQ(balance("Low"), vb::Variant(vb::Currency())) << c.sql;
        EXPECT_EQ(Read("SELECT COUNT(*) AS N FROM Customers", "N"), vb::Variant(std::int32_t{2})) << c.sql;
    }
    // A money overflow from SQL raises the message "Overflow".
    EXPECT_EQ(MessageOf([&] { m_db.Execute(cases[0].sql, cases[0].params); }), "Overflow");
    // Down from the end, the books' arithmetic stays exact.
    m_db.Execute("UPDATE Customers SET Balance = Balance - 12.34 WHERE Name = 'High'");
    // 99999999999.9999 − 12.34 = 99999999987.6599. With Low at 0 the sum equals this exactly, so
    // the difference is 0.0.
    EXPECT_EQ(balance("High"), vb::Variant(largest - vb::Currency::FromScaled(123400)));
    EXPECT_EQ(Read("SELECT SUM(Balance) - 99999999987.6599 AS D FROM Customers", "D"), vb::Variant(0.0));
}

TEST_F(RulesTest, autoincrement_numbers_from_one_for_every_writer) {
    m_db.AppendTableDef({"Deposits",
                         {{"DepositID", DataType::Long, 0, true}, {"Memo", DataType::Text, 20},
                          {"Flag", DataType::Long, 0, false, true}}});  // no index on the counter
    Recordset rs = m_db.OpenRecordset("SELECT * FROM Deposits");
    rs.AddNew();
    // The counter value is readable as soon as AddNew is called. Assigning to the counter field is
    // refused with 3164.
    EXPECT_EQ(rs.Value("DepositID"), vb::Variant(std::int32_t{1}));  // readable at once
    EXPECT_EQ(rs.Value("Flag"), vb::Variant(std::int32_t{-1}));      // a Boolean default on a Long
    EXPECT_EQ(ErrorOf([&] { rs.Fields("DepositID") = std::int32_t{9}; }), 3164);
    rs.Update();
    // The SQL insert takes 2. The explicit key 10 moves the counter, so the next AddNew offers 11.
    // CancelUpdate then drops that row.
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
