// A tax schedule: a named set of taxes that apply together, one row of TaxSchedules with one link
// row in TaxSchedTaxes per tax. The schedule holds its taxes as a list of clsTax; saving stores
// the row and its links (the taxes themselves are saved through their own Save).
#pragma once

#include <cstdint>
#include <string>

#include "objects/business_object.h"
#include "objects/child_list.h"
#include "objects/trade/clsTax.h"

namespace objects {

struct TaxScheduleFields {
    std::int32_t ScheduleID = -1;
    std::string Code;
    std::string Name;
};

class clsTaxSchedule final : public RowObject<TaxScheduleFields>, public ListOwner<clsTax> {
public:
    using Fields = TaxScheduleFields;

    clsTaxSchedule();
    ~clsTaxSchedule();  // asks to save a dirty schedule
    clsTaxSchedule(const clsTaxSchedule&) = delete;
    clsTaxSchedule& operator=(const clsTaxSchedule&) = delete;

    std::int32_t ScheduleID() const { return m_f.ScheduleID; }
    // Leaves the dirty flag alone; another key forgets what the object knew of its row.
    void ScheduleID(std::int32_t id)
    {
        if (id == m_f.ScheduleID) return;
        m_f.ScheduleID = id;
        m_row.Forget();
    }
    const std::string& Code() const { return m_f.Code; }
    void Code(std::string code) { Assign(m_f.Code, std::move(code)); }
    const std::string& Name() const { return m_f.Name; }
    void Name(std::string name) { Assign(m_f.Name, std::move(name)); }

    clsTax* Item() const { return m_children.Item(); }
    // Appends a new, empty tax and marks the schedule dirty.
    clsTax& AddTax();
    std::int16_t TaxCount() const { return m_children.Count(); }
    // The first tax carrying the bookmark; the cursor is left on it, or past the last tax.
    clsTax* GetItemFromBookmark(const std::string& bookmark);
    // Takes the tax out of the list; its row and, until the next Save, its link stay.
    [[nodiscard]] bool DeleteTax(const std::string& bookmark);

    // Reads the row of ScheduleID and its taxes (those not charged on other taxes first); the
    // list becomes the stored taxes.
    [[nodiscard]] bool Load();
    // Stores the row and replaces the schedule's links by one per tax in the list, together.
    [[nodiscard]] bool Save();

};

}  // namespace objects
