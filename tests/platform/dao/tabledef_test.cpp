// Table definitions: what is appended comes back exactly, in order, all or nothing.
#include "platform/dao/dao_fixture.h"

namespace dao::test {
namespace {

using TableDefTest = DaoTest;

// Fields and indexes are compared position by position, so two definitions with the same members
// in a different order count as different. A count mismatch is rejected before either loop runs,
// which keeps both index accesses in range.
bool SameDefinition(const TableDef& a, const TableDef& b) {
    if (a.Name != b.Name || a.Fields.size() != b.Fields.size() || a.Indexes.size() != b.Indexes.size()) return false;
    for (std::size_t i = 0; i < a.Fields.size(); ++i) {
        const FieldDef &x = a.Fields[i], &y = b.Fields[i];
        if (x.Name != y.Name || x.Type != y.Type || x.Size != y.Size || x.AutoIncrement != y.AutoIncrement ||
            !(x.DefaultValue == y.DefaultValue) || x.AllowZeroLength != y.AllowZeroLength) {
            return false;
        }
    }
    for (std::size_t i = 0; i < a.Indexes.size(); ++i) {
        const IndexDef &x = a.Indexes[i], &y = b.Indexes[i];
        if (x.Name != y.Name || x.Fields != y.Fields || x.Primary != y.Primary || x.Unique != y.Unique) return false;
    }
    return true;
}

TEST_F(TableDefTest, get_table_def_returns_exactly_what_was_appended) {
    // The fields pair each type with a default of matching width: int32 for Long, int16 for
    // Integer, float for Single, plus a Currency, a Date, a text field allowing zero length and
    // one autoincrement key. A lossy round trip of a type or a default therefore breaks the
    // comparison. The index field list "-salesman;+Kind" must come back verbatim, with its signs
    // and lowercase name, because index fields are compared as strings.
    const TableDef def{"Invoices",
                       {{"InvoiceID", DataType::Long, 0, true},
                        {"Quote", DataType::Boolean, 0, false, true},
                        {"Salesman", DataType::Long, 0, false, std::int32_t{-1}},
                        {"Flag", DataType::Long, 0, false, false},
                        {"Kind", DataType::Integer, 0, false, std::int16_t{-99}},
                        {"Total", DataType::Currency, 0, false, vb::Currency::FromScaled(123456)},
                        {"Rate", DataType::Single, 0, false, 0.1f},
                        {"Ratio", DataType::Double, 0, false, 0.1},
                        {"Due", DataType::Date, 0, false, vb::Date::FromParts(2024, 3, 7, 14, 5, 9)},
                        {"Terms", DataType::Text, 0, false, "Net 30", true},
                        {"Memo", DataType::Memo}},
                       {{"PrimaryKey", "InvoiceID", true},
                        {"SalesmanID", "-salesman;+Kind"},
                        {"TermsIndex", "Terms", false, true}}};
    m_db.AppendTableDef(def);
    // Looking up "invoices" in lowercase shows that table names match without regard to case. The
    // stored Name still keeps the casing it was appended with.
    EXPECT_TRUE(SameDefinition(m_db.GetTableDef("invoices"), def));
    // The second lookup reads a freshly opened session, so it checks what was written to the file
    // and not an in-memory copy.
    EXPECT_TRUE(SameDefinition(OpenAgain().GetTableDef("Invoices"), def));  // read from the file
}

TEST_F(TableDefTest, table_names_keep_creation_order_and_hide_the_catalog) {
    // Names are appended out of alphabetical order, so a sorted listing would fail the check that
    // follows.
    for (const char* name : {"Zeta", "Alpha", "Mid"}) m_db.AppendTableDef({name, {{"ID", DataType::Long}}});
    // Only the three appended names are listed, so the "_CatalogInfo" table that the workspace
    // tests query is kept out of TableNames.
    EXPECT_EQ(m_db.TableNames(), (std::vector<std::string>{"Zeta", "Alpha", "Mid"}));
    // An unknown table name raises 3265. This is the same code the invalid-definition cases expect
    // for an index on a missing field.
    EXPECT_EQ(ErrorOf([&] { m_db.GetTableDef("Nope"); }), 3265);
}

TEST_F(TableDefTest, existing_table_is_refused_and_left_as_it_was) {
    m_db.AppendTableDef(Customers());
    m_db.Execute("INSERT INTO Customers (Name) VALUES ('Acme')");
    TableDef again = Customers();
    again.Name = "CUSTOMERS";
    // The clash is found without regard to case, and the message quotes the name as it was passed.
    EXPECT_EQ(MessageOf([&] { m_db.AppendTableDef(again); }), "Table 'CUSTOMERS' already exists.");
    // The row inserted earlier is still readable, so a refused append neither drops nor recreates
    // the existing table.
    EXPECT_EQ(m_db.OpenRecordset("SELECT * FROM Customers").Value("Name"), vb::Variant("Acme"));
}

TEST_F(TableDefTest, invalid_definitions_leave_no_trace) {
    struct Case {
        const char* what;
        TableDef def;
        int error;
    };
    const Case cases[] = {
        {"no fields", {"T", {}}, 3264},
        {"field twice", {"T", {{"A", DataType::Long}, {"a", DataType::Text}}}, 3191},
        {"autoincrement text", {"T", {{"A", DataType::Text, 10, true}}}, 3259},
        {"text over 255", {"T", {{"A", DataType::Text, 300}}}, 3259},
        {"index on a missing field", {"T", {{"A", DataType::Long}}, {{"I", "B"}}}, 3265},
        {"index twice", {"T", {{"A", DataType::Long}}, {{"I", "A"}, {"i", "A"}}}, 3284},
        {"two primary keys", {"T", {{"A", DataType::Long}}, {{"I", "A", true}, {"J", "A", true}}}, 3283},
    };
    // Every case reuses the name T on the same database. This works only because each failed
    // append leaves nothing behind for the next case.
    for (const Case& c : cases) {
        EXPECT_EQ(ErrorOf([&] { m_db.AppendTableDef(c.def); }), c.error) << c.what;
        EXPECT_TRUE(m_db.TableNames().empty()) << c.what;
        // DELETE failing with 3078 shows that no table storage was left, not just that the name is
        // missing from the listing.
        EXPECT_EQ(ErrorOf([&] { m_db.Execute("DELETE * FROM T"); }), 3078) << c.what;
    }
}

TEST_F(TableDefTest, index_names_belong_to_their_table) {
    m_db.AppendTableDef({"A", {{"ID", DataType::Long}}, {{"PrimaryKey", "ID", true}}});
    m_db.AppendTableDef({"B", {{"ID", DataType::Long}}, {{"PrimaryKey", "ID", true}}});
    // Both tables use an index named "PrimaryKey", and the second append succeeds. Index names are
    // therefore unique only within their table.
    EXPECT_EQ(m_db.GetTableDef("B").Indexes[0].Name, "PrimaryKey");
}

TEST_F(TableDefTest, columns_stand_in_given_order_for_column_less_inserts) {
    m_db.AppendTableDef({"PaymentPointer",
                         {{"PaymentID", DataType::Long},
                          {"PmtAmount", DataType::Currency},
                          {"Locked", DataType::Boolean},
                          {"InvoiceID", DataType::Long},
                          {"RcptPmt", DataType::Boolean}}});
    // With no column list, the values map to columns in definition order. For example, 12.5 goes
    // into the Currency column, and -1 goes into RcptPmt, where it reads back as true.
    m_db.Execute("INSERT INTO PaymentPointer VALUES (7, 12.5, 0, 31, -1)");
    const Recordset rs = m_db.OpenRecordset("SELECT * FROM PaymentPointer", RecordsetType::Snapshot);
    EXPECT_EQ(rs.FieldNames(), (std::vector<std::string>{"PaymentID", "PmtAmount", "Locked", "InvoiceID", "RcptPmt"}));
    EXPECT_EQ(rs.Value("InvoiceID"), vb::Variant(std::int32_t{31}));
    EXPECT_EQ(rs.Value("RcptPmt"), vb::Variant(true));
}

}  // namespace
}  // namespace dao::test
