// The engine's SQL dialect, translated to SQLite, and the query forms of the program end to end.
#include "platform/dao/dao_fixture.h"
#include "platform/dao/sql_dialect.h"

namespace dao::test {
namespace {

TEST(DialectTest, translates_token_by_token_and_leaves_string_literals_alone) {
    struct Case {
        const char* engine;
        const char* sqlite;
    };
    // Dates become quoted ISO text, with PM shifted to 24-hour time. "DELETE *" loses its star,
    // True becomes -1 and False 0, & becomes ||, and brackets become double quotes. Text in single
    // quotes is left alone. Double-quoted text is rewritten in single quotes with its doubled
    // quotes undone and its apostrophe doubled. Division gets "* 1.0" so SQLite does not divide
    // whole numbers as integers.
    const Case cases[] = {
        {"SELECT * FROM T WHERE D = #3/7/2024#", "SELECT * FROM T WHERE D = '2024-03-07 00:00:00'"},
        {"WHERE D = #12/31/2023 2:05:09 PM#", "WHERE D = '2023-12-31 14:05:09'"},
        {"DELETE * FROM ProductLinks", "DELETE FROM ProductLinks"},
        {"UPDATE Users SET LoggedInLM = False WHERE On = True", "UPDATE Users SET LoggedInLM = 0 WHERE On = -1"},
        {"SELECT First & ' ' & Last FROM [Order Details]", "SELECT First || ' ' || Last FROM \"Order Details\""},
        {"WHERE Name = 'It''s #1 & [x] * True'", "WHERE Name = 'It''s #1 & [x] * True'"},
        {"WHERE Name = \"say \"\"hi\"\" it's\"", "WHERE Name = 'say \"hi\" it''s'"},
        {"SET Outstanding = (Outstanding - 12.34)", "SET Outstanding = (Outstanding - 12.34)"},
        {"SET Share = Total / 3", "SET Share = Total * 1.0 / 3"},
        {"SELECT COUNT(*) FROM T", "SELECT COUNT(*) FROM T"},
    };
    for (const Case& c : cases) EXPECT_EQ(dialect::TranslateText(c.engine), c.sqlite) << c.engine;
}

TEST(DialectTest, refuses_literals_that_do_not_end_or_do_not_read) {
    // An unclosed quote, an unclosed date, an impossible date (month 13, day 45) and an unclosed
    // bracket each raise error 3075.
    for (const char* sql : {"WHERE Name = 'open", "WHERE D = #3/7/2024", "WHERE D = #13/45/2024#", "SELECT [x"}) {
        EXPECT_EQ(ErrorOf([&] { dialect::Translate(sql); }), 3075) << sql;
    }
}

TEST(DialectTest, like_takes_the_engine_wildcards_without_regard_to_case) {
    struct Case {
        const char* text;
        const char* pattern;
        bool matches;
    };
    // * matches any run and ? one character, # matches one digit, [a-c] a range and [!a-c]
    // anything outside it. % is plain text, and [*] is a literal star. Case is ignored, including
    // Ä against ä.
    const Case cases[] = {
        {"Acme Corp", "ac*", true},  {"Acme", "A?me", true},      {"Acme", "A?e", false},
        {"A1", "A#", true},          {"AB", "A#", false},         {"b", "[a-c]", true},
        {"d", "[!a-c]", true},       {"50%", "50%", true},        {"500", "50%", false},
        {"a*b", "a[*]b", true},      {"axb", "a[*]b", false},     {"ÄRGER", "är*", true},
        {"", "*", true},             {"abc", "*c", true},         {"abcd", "*c", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dialect::MatchesLikePattern(c.text, c.pattern), c.matches) << c.text << " LIKE " << c.pattern;
    }
}

class DialectQueryTest : public DaoTest {
protected:
    void SetUp() override {
        DaoTest::SetUp();
        m_db.AppendTableDef({"Receiving",
                             {{"RcptID", DataType::Long}, {"Total", DataType::Currency},
                              {"Outstanding", DataType::Currency}, {"RcptDate", DataType::Date}}});
        m_db.AppendTableDef({"RcptItems", {{"RcptID", DataType::Long}, {"POrderID", DataType::Long},
                                           {"ItemCode", DataType::Text, 100}}});
        m_db.AppendTableDef({"PurchaseOrders", {{"POrderID", DataType::Long}, {"PONumber", DataType::Text, 20}}});
        m_db.Execute("INSERT INTO Receiving VALUES (1, 100.10, 100.10, #3/7/2024#)");
        m_db.Execute("INSERT INTO Receiving VALUES (2, 50.05, 20.02, #3/8/2024#)");
        m_db.Execute("INSERT INTO RcptItems VALUES (1, 7, 'TN-450*')");
        m_db.Execute("INSERT INTO PurchaseOrders VALUES (7, 'PO1000')");
    }
};

TEST_F(DialectQueryTest, runs_the_query_forms_of_the_program) {
    const Recordset sum = m_db.OpenRecordset("SELECT SUM (Outstanding) AS OSAmt FROM Receiving WHERE RcptID > 0",
                                             RecordsetType::Snapshot);
    // Outstanding 100.10 + 20.02 = 120.12, which is 1201200 at four decimal places.
    EXPECT_EQ(sum.Value("OSAmt").ToCurrency(), vb::Currency::FromScaled(1201200));

    const Recordset joined = m_db.OpenRecordset(
        "SELECT DISTINCT Receiving.RcptID, Receiving.RcptDate, PurchaseOrders.PONumber "
        "FROM (Receiving INNER JOIN RcptItems ON Receiving.RcptID = RcptItems.RcptID) "
        "LEFT JOIN PurchaseOrders ON PurchaseOrders.POrderID = RcptItems.POrderID WHERE Receiving.RcptID = 1",
        RecordsetType::Snapshot);
    EXPECT_EQ(joined.Value("PONumber"), vb::Variant("PO1000"));
    EXPECT_EQ(joined.Value("RcptDate"), vb::Variant(vb::Date::FromParts(2024, 3, 7)));

    // The lowercase parameter still matches 'TN-450*', because [*] stands for the star itself.
    const Recordset like = m_db.OpenRecordset("SELECT * FROM RcptItems WHERE ItemCode LIKE ?",
                                              RecordsetType::Snapshot, {"tn-450[*]"});
    EXPECT_EQ(like.RecordCount(), 1);

    // This brings receipt 2's Outstanding to 0, so the next delete removes exactly that row.
    EXPECT_EQ(m_db.Execute("UPDATE Receiving SET Outstanding = (Outstanding - 20.02) WHERE RcptDate = #3/8/2024#"), 1);
    EXPECT_EQ(m_db.Execute("DELETE * FROM Receiving WHERE Outstanding = 0"), 1);
    // The quoted text is bound as one value, not read as SQL, so no RcptID equals it and nothing
    // is deleted.
    EXPECT_EQ(m_db.Execute("DELETE * FROM Receiving WHERE RcptID = ?", {"1' OR '1' = '1"}), 0);
    // Execute refuses a SELECT with 3065; the next two calls expect 3078 for a missing table and
    // 3061 for an unbound parameter.
    EXPECT_EQ(ErrorOf([&] { m_db.Execute("SELECT * FROM Receiving"); }), 3065);
    EXPECT_EQ(ErrorOf([&] { m_db.Execute("DELETE * FROM Nowhere"); }), 3078);
    EXPECT_EQ(ErrorOf([&] { m_db.Execute("DELETE * FROM Receiving WHERE RcptID = ?"); }), 3061);
}

}  // namespace
}  // namespace dao::test
