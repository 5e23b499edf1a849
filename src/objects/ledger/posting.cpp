/*
 * Builds one ledger entry from posting lines: numbers, dates and notes it, takes its period from
 * the date, adds one line per posting, then saves it.
 */
#include "objects/ledger/posting.h"

#include "objects/ledger/clsGLTransaction.h"
#include "shared/periods.h"

namespace objects {

bool PostEntry(const std::string& notePrefix, const std::string& documentNumber, vb::Date date,
               std::span<const PostingLine> lines)
{
    clsGLTransaction entry;
    // On every exit, including an exception, an entry that was not saved is discarded, so its
    // release asks nothing.
    struct DiscardUnlessSaved {
        clsGLTransaction& entry;
        bool saved = false;
        ~DiscardUnlessSaved()
        {
            if (!saved) entry.Discard();
        }
    } guard{entry};
    entry.GetNextEntryNumber();
    entry.TrxDate(vb::FormatShortDate(date));
    entry.Note(notePrefix + documentNumber);
    entry.Period(shared::GetPeriodNumber(date));
    for (const PostingLine& posting : lines) {
        clsGLTrxItem& line = entry.AddItem();
        line.GLAccountID(posting.accountID);
        line.Debit(posting.debit);
        line.Amount(posting.amount);
    }
    guard.saved = entry.Save();
    return guard.saved;
}

}  // namespace objects
