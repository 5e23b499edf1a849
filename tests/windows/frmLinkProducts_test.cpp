/*
 * Tests the frmLinkProducts dialog against databases built fresh for each test. Databases writes
 * CartTypes into the shared database and Products into a separate hastrel.mdb, StoredLinks can
 * seed ProductLinks, and LinksStored reads ProductLinks back as (CartTypeID, ProductID) pairs.
 * Each test builds its data, constructs the dialog (which already loads at construction, as the
 * missing-file test shows), clicks OK or Cancel, and compares the stored pairs. The WindowTest
 * base resets the import state before and after each test.
 */
#include "import/frmLinkProducts.h"

#include <gtest/gtest.h>

#include <QTest>

#include <utility>
#include <vector>

#include "database/connection.h"
#include "database/create_db.h"
#include "platform/dao/dao.h"
#include "window_fixture.h"

namespace importer {
namespace {

using Pair = std::pair<std::int32_t, std::int32_t>;  // CartTypeID, ProductID

// Every listed column becomes a Long field; callers may append more fields or indexes before
// handing the definition to a database.
dao::TableDef LongColumns(const std::string& table, std::initializer_list<const char*> columns) {
    dao::TableDef def;
    def.Name = table;
    for (const char* column : columns) {
        dao::FieldDef& field = def.Fields.emplace_back();
        field.Name = column;
        field.Type = dao::DataType::Long;
    }
    return def;
}

class LinkProductsTest : public windowtest::WindowTest {
protected:
    // A shared database holding the cartridge types (CartTypeID 1, 2, ... in this order), and
    // hastrel.mdb holding the products (ProductID 101, 102, ... in this order).
    void Databases(const std::vector<std::string>& types, const std::vector<std::string>& products) {
        // Created and then closed, so that the following calls find the file at MainDBPath and
        // work on it through the shared connection gDB.
        program::gWS.CreateDatabase(database::MainDBPath(), database::kNewDatabaseLocale).Close();
        database::CreateTable("CartTypes");
        database::OpenMainDB();
        dao::Recordset cartTypes = program::gDB.OpenRecordset("SELECT * FROM CartTypes");
        for (const std::string& type : types) {
            cartTypes.AddNew();
            cartTypes.Fields("Description") = type;
            cartTypes.Update();
        }
        cartTypes.Close();

        dao::Database hastrel = program::gWS.CreateDatabase(folder.File("hastrel.mdb"), database::kNewDatabaseLocale);
        dao::TableDef def = LongColumns("Products", {"ProductID"});
        dao::FieldDef& description = def.Fields.emplace_back();
        description.Name = "Description";
        // Lets a product with an empty description be stored.
        description.AllowZeroLength = true;
        hastrel.AppendTableDef(def);
        {
            // Scoped so the recordset is gone before hastrel is closed.
            dao::Recordset rs = hastrel.OpenRecordset("SELECT * FROM Products");
            // Pre-incremented from 100, so the first product gets 101, the second 102.
            std::int32_t id = 100;
            for (const std::string& product : products) {
                rs.AddNew();
                rs.Fields("ProductID") = ++id;
                rs.Fields("Description") = product;
                rs.Update();
            }
        }
        hastrel.Close();
    }

    // ProductLinks with the rows given; a primary key on CartTypeID when `keyed`.
    void StoredLinks(const std::vector<Pair>& rows, bool keyed = false) {
        dao::TableDef def = LongColumns("ProductLinks", {"CartTypeID", "ProductID"});
        // With the key, a second row for the same CartTypeID fails on insert, which the
        // failed-rewrite test relies on.
        if (keyed) def.Indexes.push_back({.Name = "PrimaryKey", .Fields = "CartTypeID", .Primary = true});
        program::gDB.AppendTableDef(def);
        dao::Recordset rs = program::gDB.OpenRecordset("SELECT * FROM ProductLinks");
        for (const auto& [type, product] : rows) {
            rs.AddNew();
            rs.Fields("CartTypeID") = type;
            rs.Fields("ProductID") = product;
            rs.Update();
        }
    }

    std::vector<Pair> LinksStored() const {
        std::vector<Pair> rows;
        // The expected vectors are compared in the order this recordset returns the rows.
        dao::Recordset rs = program::gDB.OpenRecordset("SELECT * FROM ProductLinks", dao::RecordsetType::Snapshot);
        for (; !rs.Eof(); rs.MoveNext())
            rows.emplace_back(rs.Value("CartTypeID").ToLong(), rs.Value("ProductID").ToLong());
        return rows;
    }
};

TEST_F(LinkProductsTest, pairs_each_type_with_the_first_product_whose_description_matches) {
    Databases({"73920K",           // its whole text occurs in product 102
               "QX - 73920K",      // the whole text nowhere: "73920K" in 102 comes before "QX" in 103
               "QX - 99",          // the text before the dash
               "ZZ - 55",          // nothing before the dash, but "55" occurs in 101
               "toner",            // matching is case-sensitive: no product
               "",                 // the empty text occurs in every description
               "Unknown"},
              {"Drum 55", "Toner 73920K", "QX Ribbon", "Toner Cartridge"});
    // A type with no matching product is stored with -1; type 6, with empty text, takes the first
    // product, 101.
    frmLinkProducts dialog;
    dialog.show();

    // One list entry per product in ProductID order, each carrying its ProductID as item data:
    // entry 1 is the second product, 102.
    ASSERT_EQ(dialog.lstLMProds.count(), 4);
    EXPECT_EQ(dialog.lstLMProds.item(1)->text(), "Toner 73920K");
    EXPECT_EQ(dialog.lstLMProds.item(1)->data(Qt::UserRole).toInt(), 102);

    QTest::mouseClick(&dialog.cmdOK, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(LinksStored(),
              (std::vector<Pair>{{1, 102}, {2, 102}, {3, 103}, {4, 101}, {5, -1}, {6, 101}, {7, -1}}));
    EXPECT_EQ(program::gbDBOpen, -1);  // the dialog leaves the shared connection open
}

TEST_F(LinkProductsTest, stored_pairs_fill_the_positions_and_later_types_get_product_0) {
    Databases({"A", "B", "C", "D", "E"}, {"A"});
    // Stored pairs are kept as they are, even product 7, which hastrel does not hold, and -1;
    // types 4 and 5, beyond the stored count, get 0 rather than a match.
    StoredLinks({{3, 101}, {1, 7}, {2, -1}});
    frmLinkProducts dialog;
    dialog.show();

    const std::vector<Pair> expected{{3, 101}, {1, 7}, {2, -1}, {4, 0}, {5, 0}};
    QTest::mouseClick(&dialog.cmdOK, Qt::LeftButton);
    EXPECT_EQ(LinksStored(), expected);
    // A second OK on the same dialog must write the same rows, neither duplicating nor rematching
    // them.
    dialog.show();
    QTest::mouseClick(&dialog.cmdOK, Qt::LeftButton);
    EXPECT_EQ(LinksStored(), expected);
}

TEST_F(LinkProductsTest, more_stored_pairs_than_types_are_all_kept) {
    Databases({"A"}, {"A"});
    // Type 9 has no CartTypes row, yet its pair is kept.
    StoredLinks({{1, 101}, {9, 102}});
    frmLinkProducts dialog;
    QTest::mouseClick(&dialog.cmdOK, Qt::LeftButton);
    EXPECT_EQ(LinksStored(), (std::vector<Pair>{{1, 101}, {9, 102}}));
}

TEST_F(LinkProductsTest, cancel_hides_the_dialog_and_writes_nothing) {
    Databases({"A", "B"}, {"B"});
    StoredLinks({{1, 5}});
    frmLinkProducts dialog;
    dialog.show();
    QTest::mouseClick(&dialog.cmdCancel, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(LinksStored(), (std::vector<Pair>{{1, 5}}));
}

// With no ProductLinks table, OK creates it and matches type "A" to product "A", 101.
TEST_F(LinkProductsTest, the_dialog_creates_ProductLinks_when_missing) {
    Databases({"A"}, {"A"});
    frmLinkProducts dialog;
    QTest::mouseClick(&dialog.cmdOK, Qt::LeftButton);
    EXPECT_EQ(LinksStored(), (std::vector<Pair>{{1, 101}}));
}

TEST_F(LinkProductsTest, a_failed_rewrite_keeps_the_pairs_stored_before) {
    // The third position repeats CartTypeID 3 of the stored pair, which the key refuses.
    Databases({"A", "B", "C"}, {"A"});
    StoredLinks({{3, 10}}, /*keyed=*/true);
    frmLinkProducts dialog;
    dialog.show();
    // Expects a box whose prompt begins with "Error 3022" and whose title is empty; afterwards the
    // dialog stays open and only the old pair remains.
    script.Expect({.prompt = "Error 3022", .match = ui::PromptMatch::Prefix, .title = ""});
    QTest::mouseClick(&dialog.cmdOK, Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(LinksStored(), (std::vector<Pair>{{3, 10}}));
}

TEST_F(LinkProductsTest, rows_locked_by_another_user_are_written_again) {
    Databases({"A", "B"}, {"B", "A"});
    frmLinkProducts dialog;
    // The next three writes fail as locked; the dialog writes them again and yields to events in
    // between, which DoEventsCount shows. Type "A" matches product 102 and "B" matches 101.
    dao::testing::FailNextWritesWithLock(3);
    QTest::mouseClick(&dialog.cmdOK, Qt::LeftButton);
    EXPECT_EQ(LinksStored(), (std::vector<Pair>{{1, 102}, {2, 101}}));
    EXPECT_GT(script.DoEventsCount(), 0);
}

TEST_F(LinkProductsTest, a_missing_hastrel_database_fails_the_loading) {
    Databases({"A"}, {});
    std::filesystem::remove(folder.File("hastrel.mdb"));
    try {
        // Loading happens in the constructor, so the vb::Error with the file-not-found number
        // comes out of it.
        frmLinkProducts dialog;
        ADD_FAILURE() << "the dialog loaded without hastrel.mdb";
    } catch (const vb::Error& error) {
        EXPECT_EQ(error.Number(), vb::kErrDatabaseFileNotFound);
    }
}

}  // namespace
}  // namespace importer
