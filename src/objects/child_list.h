// The children of a business object: a list numbered from 1 with a cursor, as every owner of
// lines, taxes, applications, tenders, days, tasks or certifications walks it. Each child carries
// a bookmark, the text of its 0-based position, renumbered when an earlier child leaves (lists
// whose children carry no bookmark, such as schedule days and tasks, keep none). The owner owns
// its children and releases them with itself.
//
// Cursor rules: MoveFirst puts the cursor on 1 (0 for an empty list); MoveNext may step once past
// the last child (EOF); Item at cursor 0 is the first child. The methods are named as the
// database layer names its own (Bof/Eof: BOF and EOF are C macros' names).
#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace objects {

// What a child list needs of its children: a bookmark to read and to give.
template <typename Child>
concept Bookmarked = requires(Child child, const Child& constChild, std::string text) {
    child.Bookmark(text);
    { constChild.Bookmark() } -> std::convertible_to<std::string>;
};

template <typename Child>
class ChildList {
public:
    bool MoveFirst()
    {
        m_cursor = Count() == 0 ? 0 : 1;
        return true;
    }
    bool MoveLast()
    {
        m_cursor = Count();
        return true;
    }
    bool MoveNext()
    {
        if (m_cursor > Count()) return false;
        ++m_cursor;
        return true;
    }
    bool MovePrevious()
    {
        if (m_cursor < 1) return false;
        --m_cursor;
        return true;
    }
    bool Bof() const { return m_cursor == 0 || (m_cursor == 1 && Count() > 0); }
    bool Eof() const { return m_cursor > Count() || Count() == 0; }

    // The child at the cursor; the first at cursor 0; none for an empty list or past the end.
    Child* Item() const
    {
        if (Count() == 0) return nullptr;
        return At(m_cursor == 0 ? 1 : m_cursor);
    }
    std::int16_t Count() const { return static_cast<std::int16_t>(m_children.size()); }
    std::int16_t Cursor() const { return m_cursor; }
    void MoveTo(std::int16_t position) { m_cursor = position; }
    // The child at a 1-based position, none outside the list.
    Child* At(std::int16_t position) const
    {
        if (position < 1 || position > Count()) return nullptr;
        return m_children[static_cast<std::size_t>(position - 1)].get();
    }

    // Appends a child, giving it the bookmark of its position; the cursor does not move.
    Child& Add(std::unique_ptr<Child> child)
    {
        if constexpr (Bookmarked<Child>) child->Bookmark(std::to_string(m_children.size()));
        m_children.push_back(std::move(child));
        return *m_children.back();
    }

    // The 1-based position of the first child carrying the bookmark, 0 when none does.
    std::int16_t Find(std::string_view bookmark) const
        requires Bookmarked<Child>
    {
        for (std::size_t i = 0; i < m_children.size(); ++i) {
            if (m_children[i]->Bookmark() == bookmark) return static_cast<std::int16_t>(i + 1);
        }
        return 0;
    }
    Child* GetItemFromBookmark(std::string_view bookmark) const
        requires Bookmarked<Child>
    {
        return At(Find(bookmark));
    }
    // Deletes the first child carrying the bookmark: `removeRow(child)` runs first (lists whose
    // children's rows go at once remove the row there), then the child leaves the list as RemoveAt
    // says. True when it left, or when no child carries the bookmark (nothing to do); false when
    // its row could not be removed, and the child stays.
    template <typename RemoveRow>
    bool Delete(std::string_view bookmark, RemoveRow&& removeRow)
        requires Bookmarked<Child>
    {
        const std::int16_t position = Find(bookmark);
        if (position == 0) return true;
        if (!removeRow(*At(position))) return false;
        RemoveAt(position);
        return true;
    }
    // The same for lists whose children leave the list only.
    bool Delete(std::string_view bookmark)
        requires Bookmarked<Child>
    {
        return Delete(bookmark, [](Child&) { return true; });
    }

    // Takes the child at the position out of the list, moving every later child one place down
    // with its new bookmark; gives it to the caller (nothing for a position outside the list).
    std::unique_ptr<Child> RemoveAt(std::int16_t position)
    {
        if (position < 1 || position > Count()) return nullptr;
        const auto index = static_cast<std::size_t>(position - 1);
        std::unique_ptr<Child> removed = std::move(m_children[index]);
        m_children.erase(m_children.begin() + static_cast<std::ptrdiff_t>(index));
        if constexpr (Bookmarked<Child>) {
            for (std::size_t i = index; i < m_children.size(); ++i) m_children[i]->Bookmark(std::to_string(i));
        }
        return removed;
    }

    // Drops every child and puts the cursor back on 0.
    void Clear()
    {
        m_children.clear();
        m_cursor = 0;
    }

    // Range over the children, first to last.
    auto begin() const { return m_children.begin(); }
    auto end() const { return m_children.end(); }

private:
    std::vector<std::unique_ptr<Child>> m_children;
    std::int16_t m_cursor = 0;
};

// The cursor members of an owner of children; the owner adds its own names for the current child,
// the count, adding and deleting.
template <typename Child>
class ListOwner {
public:
    bool MoveFirst() { return m_children.MoveFirst(); }
    bool MoveLast() { return m_children.MoveLast(); }
    bool MoveNext() { return m_children.MoveNext(); }
    bool MovePrevious() { return m_children.MovePrevious(); }
    bool Bof() const { return m_children.Bof(); }
    bool Eof() const { return m_children.Eof(); }

protected:
    ChildList<Child> m_children;
};

}  // namespace objects
