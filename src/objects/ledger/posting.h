// How a document reaches the ledger: its posting rule turns it into lines (an account, a side and
// an amount each), and PostEntry makes them one ledger entry, numbered from the entry number file,
// dated and noted with the document, in the period of its date. Documents call it inside the unit
// of writes that also marks them posted, so the document and its entry land together.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/vb/currency.h"
#include "platform/vb/date.h"

namespace objects {

struct PostingLine {
    std::int32_t accountID;
    bool debit;
    vb::Currency amount;

    bool operator==(const PostingLine&) const = default;
};

// Saves the entry "<notePrefix><documentNumber>" of `lines` dated `date`; gives Save's result. An
// entry that could not be saved gives its number back and asks nothing on release.
bool PostEntry(const std::string& notePrefix, const std::string& documentNumber, vb::Date date,
               std::span<const PostingLine> lines);

}  // namespace objects
