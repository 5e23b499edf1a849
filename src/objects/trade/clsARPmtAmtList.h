// The tender lines of one customer payment (clsARPmtAmt), with their cursor, their total and
// their totals per tender type. The payment holds one list and saves it with itself.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "objects/business_object.h"
#include "objects/child_list.h"
#include "objects/trade/clsARPmtAmt.h"
#include "platform/vb/currency.h"

namespace objects {

class clsARPmtAmtList final : public ListOwner<clsARPmtAmt> {
public:
    clsARPmtAmt* Item() const { return m_children.Item(); }
    // Appends a line numbered after the others, carrying the list's PaymentID.
    clsARPmtAmt& AddItem();
    std::int16_t ItemCount() const { return m_children.Count(); }
    // Stamps PaymentID on every line and saves each; true only when every line saved.
    [[nodiscard]] bool Save();
    // The first line carrying the bookmark; the cursor stays on it (past the end when none does).
    clsARPmtAmt* GetItemFromBookmark(const std::string& bookmark);
    // Reads the stored lines of PaymentID in LineNum order (the list becomes the stored lines);
    // a line stored with LineNum -1 takes its position.
    [[nodiscard]] bool Load();
    std::int32_t PaymentID() const { return m_paymentID; }
    void PaymentID(std::int32_t id) { m_paymentID = id; }  // the lines take it at Save
    // Deletes the line's stored row at once and takes it out of the list; LineNum values stay.
    [[nodiscard]] bool DeleteItem(const std::string& bookmark);
    vb::Currency TotalPmt() const;
    // The sum of the lines of the type; none when no line has it.
    std::optional<vb::Currency> TotalAmtForType(std::int32_t type) const;

    void Watch(RestoreOnFailure& restore);

private:
    std::int32_t m_paymentID = -1;
};

}  // namespace objects
