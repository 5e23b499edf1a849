/*
 * Binds a ledger account to its GLAccts row and moves its period balances when amounts post to it.
 * kPeriods lets a period number index the thirteen balance fields. kBalances picks the balance
 * columns out of the same column table, so that a posting can read only those columns and the row
 * map can leave them unchecked on save. Debit and Credit both go through Post, which gets the
 * change from PostingChange and writes the row inside one save unit.
 */
#include "objects/ledger/clsGLAccount.h"

#include <algorithm>

#include "database/connection.h"
#include "objects/row_map.h"
#include "platform/vb/text.h"
#include "shared/languages.h"

namespace objects {

namespace {

using F = clsGLAccount::Fields;

// Index 0 is Period1 and index 12 is Period13. PriorYear is not in this table, so no posting moves
// it.
constexpr std::array<vb::Currency F::*, kLedgerPeriods> kPeriods = {
    &F::Period1, &F::Period2, &F::Period3, &F::Period4,  &F::Period5,  &F::Period6, &F::Period7,
    &F::Period8, &F::Period9, &F::Period10, &F::Period11, &F::Period12, &F::Period13};

constexpr std::size_t kNameWidth = 40;

constexpr Write Moved = Write::Add;  // balances: postings of others move them too

// GLAcctID is neither read nor written, so the key held in memory only comes from AccountID.
// Segments 2 to 4 and the name are written only when not empty.
const Column<F> kColumns[] = {
    {"GLAcctID", &F::AccountID, Read::Never, Write::Never},
    {"Segment1", &F::Segment1},
    {"Segment2", &F::Segment2, Read::IfNotNull, Write::IfNotEmpty},
    {"Segment3", &F::Segment3, Read::IfNotNull, Write::IfNotEmpty},
    {"Segment4", &F::Segment4, Read::IfNotNull, Write::IfNotEmpty},
    {"Name", &F::Name, Read::IfNotNull, Write::IfNotEmpty, kNameWidth},
    {"TypicalBal", &F::TypicalBal},
    {"AcctType", &F::AcctType},
    {"Period1", &F::Period1, Read::Value, Moved},   {"Period2", &F::Period2, Read::Value, Moved},
    {"Period3", &F::Period3, Read::Value, Moved},   {"Period4", &F::Period4, Read::Value, Moved},
    {"Period5", &F::Period5, Read::Value, Moved},   {"Period6", &F::Period6, Read::Value, Moved},
    {"Period7", &F::Period7, Read::Value, Moved},   {"Period8", &F::Period8, Read::Value, Moved},
    {"Period9", &F::Period9, Read::Value, Moved},   {"Period10", &F::Period10, Read::Value, Moved},
    {"Period11", &F::Period11, Read::Value, Moved}, {"Period12", &F::Period12, Read::Value, Moved},
    {"Period13", &F::Period13, Read::Value, Moved}, {"PriorYear", &F::PriorYear, Read::Value, Moved},
};

// The balance columns start at index 8, after the key, four segments, name, TypicalBal and
// AcctType. The span takes 13 + 1 = 14 columns, Period1 through PriorYear. Adding or moving a
// column ahead of Period1 shifts this range.
const std::span<const Column<F>> kBalances = std::span<const Column<F>>(kColumns).subspan(8, kLedgerPeriods + 1);

// The balances' names: postings of others move them, so a save never checks them.
const std::array<const char*, kLedgerPeriods + 1> kBalanceColumns = [] {
    std::array<const char*, kLedgerPeriods + 1> names{};
    std::transform(kBalances.begin(), kBalances.end(), names.begin(), [](const Column<F>& column) { return column.name; });
    return names;
}();

// The false sets addsMissingRow off, and the balance column names go in as the columns the row map
// skips when checking.
const RowMap<F> kRow{"GLAccts", "GLAcctID", &F::AccountID, kColumns, false, kBalanceColumns};

constexpr const char* kSelectAccount = "SELECT * FROM GLAccts WHERE GLAcctID = ?";
constexpr ReleasePrompt kPrompt{"Do you wish to save the changes to this account?", "Save changes?"};

}  // namespace

clsGLAccount::clsGLAccount() : RowObject(kRow) {}

clsGLAccount::~clsGLAccount()
{
    ReleaseObject(IsDirty(), kPrompt, [this] { return Save(); });
}

void clsGLAccount::AccountID(std::int32_t id)
{
    if (id == m_f.AccountID) return;
    // The reset runs before the new key is stored, so the key is not wiped along with the old
    // account's fields.
    Reset(Fields{});
    m_f.AccountID = id;
    MarkDirty();
}

std::string clsGLAccount::AccountNumber() const
{
    // For example, segments "1000", "", "20" and "" give "1000-20".
    std::string number = m_f.Segment1;
    for (const std::string* segment : {&m_f.Segment2, &m_f.Segment3, &m_f.Segment4}) {
        if (!segment->empty()) number += "-" + *segment;
    }
    return number;
}

vb::Currency clsGLAccount::PeriodBegBal(int period) const
{
    // Any period outside 1 to 13 raises subscript out of range. Period 1 reads kPeriods[0].
    if (period < 1 || period > kLedgerPeriods) vb::Raise(vb::kErrSubscriptOutOfRange);
    return m_f.*kPeriods[static_cast<std::size_t>(period - 1)];
}

std::array<vb::Currency, kLedgerPeriods> clsGLAccount::PostingChange(std::int32_t typicalBalance, bool debit,
                                                                     vb::Currency amount, std::int16_t period)
{
    // The balance rises only for a debit to a debit-normal account (0) or a credit to a
    // credit-normal one (1). Any other TypicalBal value lowers the balance on both sides.
    const bool raises = debit ? typicalBalance == 0 : typicalBalance == 1;
    const vb::Currency signedAmount = raises ? amount : -amount;
    std::array<vb::Currency, kLedgerPeriods> change{};
    if (period < 1 || period > kLedgerPeriods) return change;
    // For example, a debit of 100 in period 11 to a credit-normal account gives -100 for periods
    // 11, 12 and 13 and 0 for periods 1 to 10.
    for (int p = period; p <= kLedgerPeriods; ++p) change[static_cast<std::size_t>(p - 1)] = signedAmount;
    return change;
}

bool clsGLAccount::Load()
{
    Call call(Handler::Strict);
    // Only -1 is rejected here; other negative keys go on to the query.
    if (m_f.AccountID == -1) {
        Report("Error loading GL account information.", shared::GetString(3));
        return false;
    }
    return call.Run([&] {
        OpenConnection();
        const dao::Recordset rs = call.Retry([&] {
            return program::gDB.OpenRecordset(kSelectAccount, dao::RecordsetType::Snapshot, {m_f.AccountID});
        });
        if (!rs.Eof()) m_row.Read(call, rs, m_f);
        // The dirty flag is cleared even when no row matched, in which case the fields keep what
        // they held.
        MarkDirty(false);
    });
}

bool clsGLAccount::Save()
{
    Call call(Handler::Strict);
    OpenConnection();
    return SaveUnit(call, [&] { m_row.Write(call, m_f); });
}

bool clsGLAccount::Debit(vb::Currency amount, std::int16_t period) { return Post(true, amount, period); }
bool clsGLAccount::Credit(vb::Currency amount, std::int16_t period) { return Post(false, amount, period); }

// Moves the balances held by the posting and saves: the stored balances take the same move.
bool clsGLAccount::Post(bool debit, vb::Currency amount, std::int16_t period)
{
    Call call(Handler::Strict);
    OpenConnection();
    return SaveUnit(call, [&] {
        // This runs only for a non-negative key whose row m_row has not read. Only kBalances is
        // read, so unsaved edits to the name or segments survive the posting.
        if (m_f.AccountID >= 0 && !m_row.Known()) {
            // Balances never read are taken from the row first, so the posting moves what it holds.
            const dao::Recordset rs = program::gDB.OpenRecordset(kSelectAccount, dao::RecordsetType::Snapshot, {m_f.AccountID});
            if (!rs.Eof()) m_row.Read(call, rs, m_f, kBalances);
        }
        const auto change = PostingChange(m_f.TypicalBal, debit, amount, period);
        // A period outside 1 to 13 gives a change of all zeros, yet the row is still written.
        for (std::size_t p = 0; p < change.size(); ++p) m_f.*kPeriods[p] += change[p];
        m_row.Write(call, m_f);
    });
}

bool clsGLAccount::Delete()
{
    if (m_f.AccountID == -1) return true;
    OpenConnection();
    // This runs outside any Call or save unit, and Delete reports success whatever the statement
    // does.
    program::gDB.Execute("DELETE FROM GLAccts WHERE GLAcctID = ?", {m_f.AccountID});
    // Clearing dirty keeps the destructor from offering to save the deleted account. The key stays
    // set.
    MarkDirty(false);
    return true;
}

}  // namespace objects
