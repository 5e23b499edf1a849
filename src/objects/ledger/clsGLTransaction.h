// A journal entry of the general ledger: a numbered, dated header row of GLTrxHdr and its lines,
// each a debit or credit of one ledger account. It is the one way a document reaches the ledger.
// Saving refuses an entry whose debits and credits differ, then writes the header and the lines
// and posts every line into its account, all in one unit of writes: the books move by the whole
// entry or not at all. Saving a stored entry again moves the balances only by what changed.
#pragma once

#include <cstdint>
#include <string>

#include "objects/business_object.h"
#include "objects/child_list.h"
#include "objects/ledger/clsGLTrxItem.h"
#include "platform/vb/date.h"

namespace objects {

inline constexpr DocumentNumbers kEntryNumbers{"glentnum.txt", 1, "GLTrxHdr", "EntryNum"};

struct GLEntryFields {
    std::int32_t ID = -1;
    vb::Date TrxDate;
    std::string Note;
    std::int16_t Period = 1;
    std::int32_t EntryNumber = -1;
};

class clsGLTransaction final : public RowObject<GLEntryFields>, public ListOwner<clsGLTrxItem> {
public:
    using Fields = GLEntryFields;

    clsGLTransaction();
    ~clsGLTransaction();  // asks to save a dirty entry; gives back a number never stored
    clsGLTransaction(const clsGLTransaction&) = delete;
    clsGLTransaction& operator=(const clsGLTransaction&) = delete;

    std::int32_t ID() const { return m_f.ID; }
    void ID(std::int32_t id);  // leaves the dirty flag alone
    std::string TrxDate() const;               // short date text
    void TrxDate(const std::string& date);     // text that is no date is ignored
    vb::Date TrxDateValue() const { return m_f.TrxDate; }
    const std::string& Note() const { return m_f.Note; }
    void Note(std::string note) { Assign(m_f.Note, std::move(note)); }
    std::int16_t Period() const { return m_f.Period; }
    void Period(std::int16_t period) { Assign(m_f.Period, period); }
    std::int32_t EntryNumber() const { return m_f.EntryNumber; }

    [[nodiscard]] bool Load();
    // Refuses an entry out of balance; an entry whose lines are all 0 has nothing to store.
    [[nodiscard]] bool Save();
    bool GetNextEntryNumber();

    clsGLTrxItem& AddItem();
    clsGLTrxItem* Item() const { return m_children.Item(); }
    std::int16_t Count() const { return m_children.Count(); }
    clsGLTrxItem* GetItemFromBookmark(const std::string& bookmark) const { return m_children.GetItemFromBookmark(bookmark); }
    // Takes the line out of the list; its stored row, and what it posted, go with the entry's
    // next save, under the same balance check as every other change of the entry.
    bool DeleteItem(const std::string& bookmark);
    bool InBalance() const;
    // A two-line entry of the cash account against receivables or payables.
    bool IsARorAP() const;

    // Forgets the entry's unsaved changes, so that its release asks nothing (a number never
    // stored is still given back). For a poster whose entry could not be saved.
    void Discard() { MarkDirty(false); }


private:
    void WriteEntry(Call& call);
};

}  // namespace objects
