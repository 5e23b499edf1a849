/*
 * Keeps one technician's certifications as owned children. Load clears them and adds one item per
 * TechCert row of m_techID, in key order. Save walks the cursor over every item and stamps the
 * current technician on each before saving it. Bookmark lookups and deletes go through the child
 * list by 1-based position.
 */
#include "objects/service/clsCertificationList.h"

#include "database/connection.h"
#include "objects/guarded_call.h"

namespace objects {

clsCertificationItem& clsCertificationList::AddItem()
{
    clsCertificationItem& item = m_children.Add(std::make_unique<clsCertificationItem>());
    item.TechID(m_techID);
    return item;
}

bool clsCertificationList::Load()
{
    Call call(Handler::Untitled);
    m_children.Clear();
    return call.Run([&] {
        dao::Recordset rs = call.Retry([&] {
            return program::gDB.OpenRecordset("SELECT * FROM TechCert WHERE TechID = ? ORDER BY TechCertID",
                                              dao::RecordsetType::Snapshot, {m_techID});
        });
        bool loaded = true;
        // The result of each item is combined after its load, so one bad row does not stop the
        // rest from loading; the list answers false if any item failed.
        for (; !rs.Eof(); rs.MoveNext()) loaded = AddItem().LoadFromRecordset(rs) && loaded;
        return loaded;
    });
}

bool clsCertificationList::Save()
{
    bool saved = true;
    for (MoveFirst(); !Eof(); MoveNext()) {
        clsCertificationItem& item = *Certification();
        item.TechID(m_techID);
        saved = item.Save() && saved;
    }
    return saved;
}

clsCertificationItem* clsCertificationList::GetItemFromBookmark(const std::string& bookmark)
{
    const std::int16_t position = m_children.Find(bookmark);
    // Find gives 0 when no child carries the bookmark. The cursor then goes past the last item,
    // for example to 4 with three items, or stays at 0 in an empty list.
    if (position == 0) {
        m_children.MoveTo(ItemCount() == 0 ? 0 : static_cast<std::int16_t>(ItemCount() + 1));
        return nullptr;
    }
    m_children.MoveTo(position);
    return m_children.At(position);
}

bool clsCertificationList::DeleteItem(const std::string& bookmark)
{
    return m_children.Delete(bookmark, [](auto& certification) { return certification.Delete(); });
}

}  // namespace objects
