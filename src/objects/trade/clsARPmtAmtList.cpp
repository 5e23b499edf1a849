/*
 * Holds a payment's tender lines in LineNum order, giving each its number and the list's payment
 * key. Load replaces the lines with those stored for m_paymentID. Save and GetItemFromBookmark
 * walk the list with its own cursor, so both leave it moved.
 */
#include "objects/trade/clsARPmtAmtList.h"

#include <memory>

#include "database/connection.h"
#include "platform/ui/ui_service.h"
#include "shared/languages.h"

namespace objects {

clsARPmtAmt& clsARPmtAmtList::AddItem()
{
    auto line = std::make_unique<clsARPmtAmt>();
    // Numbers follow the count: with two lines, the new one gets 3.
    line->LineNum(static_cast<std::int16_t>(m_children.Count() + 1));
    line->PaymentID(m_paymentID);
    return m_children.Add(std::move(line));
}

bool clsARPmtAmtList::Save()
{
    bool saved = true;
    for (MoveFirst(); !Eof(); MoveNext()) {
        Item()->PaymentID(m_paymentID);
        // Saving goes on past a failed line, and the result is false if any line failed.
        saved = Item()->Save() && saved;
    }
    return saved;
}

clsARPmtAmt* clsARPmtAmtList::GetItemFromBookmark(const std::string& bookmark)
{
    for (MoveFirst(); !Eof(); MoveNext()) {
        if (Item()->Bookmark() == bookmark) return Item();
    }
    return nullptr;
}

bool clsARPmtAmtList::Load()
{
    Call call(Handler::Titled);
    // Cleared before reading, so a failed load leaves only the lines read until then.
    m_children.Clear();
    return call.Run([&] {
        dao::Recordset rs = call.Retry([&] {
            return program::gDB.OpenRecordset("SELECT * FROM PaymentAmts WHERE PaymentID = ? ORDER BY LineNum",
                                              dao::RecordsetType::Snapshot, {m_paymentID});
        });
        for (; !rs.Eof(); rs.MoveNext()) {
            clsARPmtAmt& line = AddItem();
            if (!line.LoadFromRecordset(rs)) {
                Report("Error loading payment amount items for this payment.", shared::GetString(3));
                return false;
            }
            // A stored -1 takes the line's place in the list, which already counts this line.
            if (line.LineNum() == -1) line.LineNum(m_children.Count());
            // Clears the dirty mark last, after the renumbering above.
            line.Dirty(false);
        }
        return true;
    });
}

bool clsARPmtAmtList::DeleteItem(const std::string& bookmark)
{
    return m_children.Delete(bookmark, [](clsARPmtAmt& tender) {
        // A tender whose row could not be removed has shown its box and leaves the list all the same.
        static_cast<void>(tender.Delete());
        return true;
    });
}

vb::Currency clsARPmtAmtList::TotalPmt() const
{
    vb::Currency total;
    for (const auto& line : m_children) total += line->Amount();
    return total;
}

std::optional<vb::Currency> clsARPmtAmtList::TotalAmtForType(std::int32_t type) const
{
    std::optional<vb::Currency> total;
    for (const auto& line : m_children) {
        // A type with no line gives an empty result, which TenderTotal turns into zero; two checks
        // of 40 and 60 give 100.
        if (line->PmtType() == type) total = total.value_or(vb::Currency()) + line->Amount();
    }
    return total;
}

void clsARPmtAmtList::Watch(RestoreOnFailure& restore)
{
    for (const auto& line : m_children) line->Watch(restore);
}

}  // namespace objects
