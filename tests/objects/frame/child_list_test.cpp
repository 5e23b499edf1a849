/*
 * Tests ChildList, a list that owns its children through unique_ptr and keeps a cursor with Bof
 * and Eof ends, and DirtyFlag's Assign. The list writes each child's position into the child as a
 * text bookmark, renumbers the bookmarks when a child is removed, and finds children by bookmark
 * without moving the cursor. Assign marks the object dirty only when the value really changes.
 */
#include "objects/child_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objects/business_object.h"

namespace {

// Child gives the list the Bookmark getter and setter through which it writes positions.
struct Child {
    std::string name;
    std::string bookmark;
    const std::string& Bookmark() const { return bookmark; }
    void Bookmark(std::string text) { bookmark = std::move(text); }
};

objects::ChildList<Child> ListOf(int count)
{
    objects::ChildList<Child> list;
    for (int i = 0; i < count; ++i) {
        std::string name = "c";
        // append returns the string itself, so the children are named c0, c1 and so on, with an
        // empty bookmark until the list sets one.
        list.Add(std::make_unique<Child>(Child{name.append(std::to_string(i)), {}}));
    }
    return list;
}

std::vector<std::string> Bookmarks(const objects::ChildList<Child>& list)
{
    std::vector<std::string> marks;
    for (const auto& child : list) marks.push_back(child->name + "@" + child->Bookmark());
    return marks;
}

TEST(ChildListTest, an_empty_list_is_at_both_ends_and_has_no_item)
{
    auto list = ListOf(0);
    // On an empty list MoveFirst still succeeds, and the cursor rests at 0, at both ends at once.
    EXPECT_TRUE(list.MoveFirst());
    EXPECT_EQ(list.Cursor(), 0);
    EXPECT_TRUE(list.Bof());
    EXPECT_TRUE(list.Eof());
    EXPECT_EQ(list.Item(), nullptr);
    EXPECT_FALSE(list.MovePrevious());
}

TEST(ChildListTest, a_fresh_list_stands_before_its_first_child)
{
    auto list = ListOf(2);
    EXPECT_TRUE(list.Bof());
    EXPECT_FALSE(list.Eof());
    EXPECT_EQ(list.Item()->name, "c0");
}

TEST(ChildListTest, the_cursor_steps_once_past_the_last_child)
{
    auto list = ListOf(3);
    list.MoveLast();
    EXPECT_EQ(list.Item()->name, "c2");
    EXPECT_TRUE(list.MoveNext());
    EXPECT_TRUE(list.Eof());
    EXPECT_EQ(list.Item(), nullptr);
    // The cursor goes only one step past the last child; a further MoveNext fails.
    EXPECT_FALSE(list.MoveNext());
    EXPECT_TRUE(list.MovePrevious());
    EXPECT_EQ(list.Item()->name, "c2");
}

TEST(ChildListTest, a_walk_visits_every_child_in_order)
{
    auto list = ListOf(3);
    std::vector<std::string> seen;
    for (list.MoveFirst(); !list.Eof(); list.MoveNext()) seen.push_back(list.Item()->name);
    EXPECT_EQ(seen, (std::vector<std::string>{"c0", "c1", "c2"}));
}

TEST(ChildListTest, children_carry_their_position_as_bookmark_renumbered_when_one_leaves)
{
    struct Case {
        std::string removed;
        std::vector<std::string> left;
    };
    const Case cases[] = {
        {"0", {"c1@0", "c2@1"}},
        {"1", {"c0@0", "c2@1"}},
        {"2", {"c0@0", "c1@1"}},
        {"7", {"c0@0", "c1@1", "c2@2"}},
    };
    for (const Case& c : cases) {
        auto list = ListOf(3);
        // Find takes a bookmark; "7" matches no child, so RemoveAt returns null and the bookmarks
        // stay as they were.
        const auto removed = list.RemoveAt(list.Find(c.removed));
        EXPECT_EQ(removed != nullptr, c.removed != "7") << c.removed;
        EXPECT_EQ(Bookmarks(list), c.left) << c.removed;
    }
}

TEST(ChildListTest, a_bookmark_finds_its_child_without_moving_the_cursor)
{
    auto list = ListOf(3);
    list.MoveLast();
    EXPECT_EQ(list.GetItemFromBookmark("1")->name, "c1");
    EXPECT_EQ(list.GetItemFromBookmark("3"), nullptr);
    // Cursor still reads 3, the value MoveLast left there.
    EXPECT_EQ(list.Cursor(), 3);
}

class Record : public objects::DirtyFlag {
public:
    // Assign compares the old value with the new one before it sets the dirty flag.
    void Name(std::string name) { Assign(m_name, std::move(name)); }

private:
    std::string m_name = "same";
};

TEST(DirtyFlagTest, a_setter_marks_the_object_only_when_the_value_changes)
{
    Record record;
    record.Name("same");
    EXPECT_FALSE(record.IsDirty());
    record.Name("other");
    EXPECT_TRUE(record.IsDirty());
}

}  // namespace
