/*
 * Checks clsCertificationList and clsCertificationItem against the TechCert table through the
 * ObjectsTest fixture. Rows are seeded with AddCertificationRow and loaded by technician key. The
 * list is then walked with its cursor, searched by text bookmarks that track each item's
 * zero-based position, and changed by deleting items and by saving. Each test checks both the
 * items in memory and the stored rows, which it counts with CountRows. Lone items are checked for
 * their unset key 0 and for dirty tracking.
 */
#include "objects/service/clsCertificationList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/connection.h"
#include "objects/support/objects_fixture.h"
#include "service_rows.h"

namespace {

using objects::clsCertificationItem;
using objects::clsCertificationList;
using objects_test::CountRows;
using service_test::AddCertificationRow;

// The technician whose rows are loaded; kTech + 1 and kTech + 5 act as other technicians.
constexpr std::int32_t kTech = 7;

class CertificationTest : public objects_test::ObjectsTest {
protected:
    // Three stored certifications of the technician, loaded.
    void LoadThree()
    {
        // The keys are kept in insertion order, so keys[1] is the Y2 row and keys.back() is the
        // last key handed out before any save.
        keys = {AddCertificationRow(kTech, "Acme", "X1"), AddCertificationRow(kTech, "Bolt", "Y2"),
                AddCertificationRow(kTech, "Core", "Z3")};
        list.TechID(kTech);
        // An ASSERT inside a void helper only returns from the helper, so the calling test keeps
        // running after a failed load.
        ASSERT_TRUE(list.Load());
    }
    std::vector<std::string> Models()
    {
        std::vector<std::string> models;
        // This walks the list's own cursor, so afterwards the cursor stands past the last item;
        // callers that need a position call MoveFirst again.
        for (list.MoveFirst(); !list.Eof(); list.MoveNext()) models.push_back(list.Certification()->Model());
        return models;
    }

    clsCertificationList list;
    std::vector<std::int32_t> keys;
};

TEST_F(CertificationTest, an_empty_list_has_no_certification_and_saves_nothing)
{
    // On an empty list MoveFirst still answers true, and the cursor is at Bof and Eof at once.
    EXPECT_TRUE(list.MoveFirst());
    EXPECT_TRUE(list.Bof());
    EXPECT_TRUE(list.Eof());
    EXPECT_EQ(list.Certification(), nullptr);
    EXPECT_EQ(list.ItemCount(), 0);
    EXPECT_FALSE(list.MovePrevious());
    // Saving an empty list succeeds and writes no row.
    EXPECT_TRUE(list.Save());
    EXPECT_EQ(CountRows("SELECT * FROM TechCert"), 0);
}

TEST_F(CertificationTest, load_replaces_the_items_by_the_technicians_rows)
{
    // A row for another technician, which Load must leave out.
    AddCertificationRow(kTech + 1, "Other", "O1");
    LoadThree();
    EXPECT_EQ(Models(), (std::vector<std::string>{"X1", "Y2", "Z3"}));
    list.MoveFirst();
    list.MoveNext();
    // Bookmarks are zero-based positions held as text, so the second item is "1".
    EXPECT_EQ(list.Certification()->Bookmark(), "1");
    EXPECT_EQ(list.Certification()->TechCertID(), keys[1]);
    EXPECT_EQ(list.Certification()->TechID(), kTech);
    ASSERT_TRUE(list.Load());
    EXPECT_EQ(list.ItemCount(), 3) << "a second load replaces, never doubles";
}

TEST_F(CertificationTest, get_item_from_bookmark_moves_the_cursor_to_it_or_past_the_end)
{
    LoadThree();
    clsCertificationItem* second = list.GetItemFromBookmark("1");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Model(), "Y2");
    EXPECT_EQ(list.Certification(), second) << "the cursor stands on the item found";
    // A bookmark past the last item ("9" with three items) gives nullptr but still moves the
    // cursor to Eof, from where MovePrevious reaches the last item.
    EXPECT_EQ(list.GetItemFromBookmark("9"), nullptr);
    EXPECT_TRUE(list.Eof());
    EXPECT_EQ(list.Certification(), nullptr) << "no item past the last";
    EXPECT_TRUE(list.MovePrevious());
    EXPECT_EQ(list.Certification()->Model(), "Z3");
}

TEST_F(CertificationTest, deleting_an_item_removes_its_row_and_renumbers_the_later_bookmarks)
{
    // Each case deletes one bookmark from a fresh set of three and lists the models left; "3" is
    // one past the last item, yet DeleteItem still answers true while removing nothing.
    struct Case {
        const char* bookmark;
        std::vector<std::string> models;  // left, in order
        bool deleted;
    };
    const Case cases[] = {
        {"0", {"Y2", "Z3"}, true},
        {"1", {"X1", "Z3"}, true},
        {"2", {"X1", "Y2"}, true},
        {"3", {"X1", "Y2", "Z3"}, true},  // nothing to delete
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bookmark);
        // The table is emptied so that each case starts from exactly the three rows LoadThree
        // adds.
        program::gDB.Execute("DELETE FROM TechCert");
        LoadThree();
        EXPECT_EQ(list.DeleteItem(c.bookmark), c.deleted);
        EXPECT_EQ(Models(), c.models);
        EXPECT_EQ(CountRows("SELECT * FROM TechCert"), static_cast<long>(c.models.size()));
        // After a delete the remaining items are numbered 0 to n-1 again, with no gap where the
        // deleted one stood.
        for (std::size_t i = 0; i < c.models.size(); ++i) {
            clsCertificationItem* item = list.GetItemFromBookmark(std::to_string(i));
            ASSERT_NE(item, nullptr) << "bookmark " << i;
            EXPECT_EQ(item->Model(), c.models[i]);
        }
        // A new item's bookmark equals the item count before adding, for example "2" after one of
        // three is deleted, so it cannot clash with a renumbered bookmark.
        EXPECT_EQ(list.AddItem().Bookmark(), std::to_string(c.models.size())) << "a new item's bookmark is free";
    }
}

TEST_F(CertificationTest, deleting_the_only_item_leaves_an_empty_list)
{
    AddCertificationRow(kTech, "Acme", "X1");
    list.TechID(kTech);
    ASSERT_TRUE(list.Load());
    EXPECT_TRUE(list.DeleteItem("0"));
    EXPECT_EQ(list.ItemCount(), 0);
    EXPECT_EQ(CountRows("SELECT * FROM TechCert"), 0);
}

TEST_F(CertificationTest, save_stores_every_item_for_the_technician)
{
    LoadThree();
    // Right after Load the cursor stands on the first item, which is why X1b is read back under
    // bookmark "0".
    list.Certification()->Model("X1b");
    clsCertificationItem& added = list.AddItem();
    added.Manufacturer("D'Arcy");
    added.Model("Q'9");
    // Changing the list's technician before Save moves every item, loaded or new, to kTech + 5;
    // the count of four under that key shows that all of them were stored for it.
    list.TechID(kTech + 5);
    ASSERT_TRUE(list.Save());
    EXPECT_TRUE(list.Eof()) << "the walk ends past the last item";
    // The added item receives its key from the insert, and the key is greater than every seeded
    // key.
    EXPECT_GT(added.TechCertID(), keys.back());
    EXPECT_EQ(CountRows("SELECT * FROM TechCert WHERE TechID = ?", {kTech + 5}), 4);

    clsCertificationList reloaded;
    reloaded.TechID(kTech + 5);
    ASSERT_TRUE(reloaded.Load());
    // Texts containing apostrophes come back unchanged after the round trip.
    EXPECT_EQ(reloaded.GetItemFromBookmark("0")->Model(), "X1b");
    EXPECT_EQ(reloaded.GetItemFromBookmark("3")->Manufacturer(), "D'Arcy");
    EXPECT_EQ(reloaded.GetItemFromBookmark("3")->Model(), "Q'9");
}

TEST_F(CertificationTest, save_reports_an_item_it_cannot_store_and_stores_the_others)
{
    list.TechID(kTech);
    list.AddItem().Model(std::string(51, 'M'));  // longer than the column
    list.AddItem().Model("Fine");
    // This queues the box that the failing item must raise; a prefix match checks only the start
    // of the text, and the box is answered with Ok.
    script.Expect({"Error 3163", ui::MsgResult::Ok, ui::PromptMatch::Prefix, ""});
    EXPECT_FALSE(list.Save());
    // The second item is still stored after the first one fails, while Save as a whole answers
    // false.
    EXPECT_EQ(CountRows("SELECT * FROM TechCert"), 1);
    EXPECT_EQ(list.GetItemFromBookmark("0")->TechCertID(), 0) << "the key stays unset when the row was not stored";
}

TEST_F(CertificationTest, an_item_keeps_its_key_0_until_saved_and_a_new_one_deletes_nothing)
{
    AddCertificationRow(kTech, "Acme", "X1");
    clsCertificationItem item;
    EXPECT_EQ(item.TechCertID(), 0);
    // Deleting an item whose key is still 0 answers true and leaves the stored row alone.
    EXPECT_TRUE(item.Delete());
    EXPECT_EQ(CountRows("SELECT * FROM TechCert"), 1);
}

TEST_F(CertificationTest, a_setter_marks_the_item_dirty_only_on_a_change)
{
    clsCertificationItem item;
    // Setting a field to the value it already holds (empty manufacturer, technician -1) does not
    // mark the item dirty, so a new item starts with those values.
    item.Manufacturer("");
    item.TechID(-1);
    EXPECT_FALSE(item.IsDirty());
    item.Model("X1");
    EXPECT_TRUE(item.IsDirty());
}

}  // namespace
