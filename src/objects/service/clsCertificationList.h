// The certifications of one technician (TechCert rows of one TechID), as a list with a cursor.
// Its user (clsUser) loads and saves it with the user. Deleting an item removes its row at once,
// and the items after it take the bookmarks of their new positions.
#pragma once

#include <cstdint>
#include <string>

#include "objects/child_list.h"
#include "objects/service/clsCertificationItem.h"

namespace objects {

class clsCertificationList final : public ListOwner<clsCertificationItem> {
public:
    // The item at the cursor (the first while the cursor is 0); none in an empty list or past the
    // last item.
    clsCertificationItem* Certification() const { return m_children.Item(); }
    // A new certification at the end, for the list's technician.
    clsCertificationItem& AddItem();
    std::int32_t TechID() const { return m_techID; }
    void TechID(std::int32_t id) { m_techID = id; }

    // Replaces the items by the technician's rows; false after a reported error.
    [[nodiscard]] bool Load();
    // Saves every item for the technician; false when one of them could not be saved (each
    // failure reported by the item), the others saved all the same.
    [[nodiscard]] bool Save();
    // The item carrying the bookmark, the cursor on it; none (the cursor past the last item, or
    // 0 in an empty list) when no item carries it.
    clsCertificationItem* GetItemFromBookmark(const std::string& bookmark);
    // Deletes the item carrying the bookmark, its row included; false when no item carries it or
    // its row could not be deleted (the item then stays).
    [[nodiscard]] bool DeleteItem(const std::string& bookmark);
    std::int16_t ItemCount() const { return m_children.Count(); }

private:
    std::int32_t m_techID = -1;
};

}  // namespace objects
