#include "objects/ledger/clsGLAccount.h"

#include "database/connection.h"
#include "objects/row_map.h"
#include "platform/vb/text.h"
#include "shared/languages.h"

namespace objects {

namespace {

using F = clsGLAccount::Fields;

constexpr std::array<vb::Currency F::*, kLedgerPeriods> kPeriods = {
    &F::Period1, &F::Period2, &F::Period3, &F::Period4,  &F::Period5,  &F::Period6, &F::Period7,
    &F::Period8, &F::Period9, &F::Period10, &F::Period11, &F::Period12, &F::Period13};

constexpr std::size_t kNameWidth = 40;

const Column<F> kColumns[] = {
    {"GLAcctID", &F::AccountID, Read::Never, Write::Never},
    {"Segment1", &F::Segment1},
    {"Segment2", &F::Segment2, Read::IfNotNull, Write::IfNotEmpty},
    {"Segment3", &F::Segment3, Read::IfNotNull, Write::IfNotEmpty},
    {"Segment4", &F::Segment4, Read::IfNotNull, Write::IfNotEmpty},
    {"Name", &F::Name, Read::IfNotNull, Write::Never},  // written cut to its width
    {"TypicalBal", &F::TypicalBal},
    {"AcctType", &F::AcctType},
    {"Period1", &F::Period1},   {"Period2", &F::Period2},   {"Period3", &F::Period3},
    {"Period4", &F::Period4},   {"Period5", &F::Period5},   {"Period6", &F::Period6},
    {"Period7", &F::Period7},   {"Period8", &F::Period8},   {"Period9", &F::Period9},
    {"Period10", &F::Period10}, {"Period11", &F::Period11}, {"Period12", &F::Period12},
    {"Period13", &F::Period13}, {"PriorYear", &F::PriorYear},
};

const Column<F> kBalanceColumns[] = {
    {"Period1", &F::Period1},   {"Period2", &F::Period2},   {"Period3", &F::Period3},
    {"Period4", &F::Period4},   {"Period5", &F::Period5},   {"Period6", &F::Period6},
    {"Period7", &F::Period7},   {"Period8", &F::Period8},   {"Period9", &F::Period9},
    {"Period10", &F::Period10}, {"Period11", &F::Period11}, {"Period12", &F::Period12},
    {"Period13", &F::Period13},
};

constexpr const char* kSelectAccount = "SELECT * FROM GLAccts WHERE GLAcctID = ?";
constexpr ReleasePrompt kPrompt{"Do you wish to save the changes to this account?", "Save changes?"};

}  // namespace

clsGLAccount::~clsGLAccount()
{
    ReleaseObject(IsDirty(), kPrompt, [this] { return Save(); });
}

void clsGLAccount::AccountID(std::int32_t id)
{
    if (id == m_f.AccountID) return;
    m_f = Fields{};
    m_f.AccountID = id;
    MarkDirty();
}

std::string clsGLAccount::AccountNumber() const
{
    std::string number = m_f.Segment1;
    for (const std::string* segment : {&m_f.Segment2, &m_f.Segment3, &m_f.Segment4}) {
        if (!segment->empty()) number += "-" + *segment;
    }
    return number;
}

vb::Currency clsGLAccount::PeriodBegBal(int period) const
{
    if (period < 1 || period > kLedgerPeriods) vb::Raise(vb::kErrSubscriptOutOfRange);
    return m_f.*kPeriods[static_cast<std::size_t>(period - 1)];
}

std::array<vb::Currency, kLedgerPeriods> clsGLAccount::PostingChange(std::int32_t typicalBalance, bool debit,
                                                                     vb::Currency amount, std::int16_t period)
{
    const bool raises = debit ? typicalBalance == 0 : typicalBalance == 1;
    const vb::Currency signedAmount = raises ? amount : -amount;
    std::array<vb::Currency, kLedgerPeriods> change{};
    if (period < 1 || period > kLedgerPeriods) return change;
    for (int p = period; p <= kLedgerPeriods; ++p) change[static_cast<std::size_t>(p - 1)] = signedAmount;
    return change;
}

bool clsGLAccount::Load()
{
    Call call(Handler::Strict);
    if (m_f.AccountID == -1) {
        Report("Error loading GL account information.", shared::GetString(3));
        return false;
    }
    return call.Run([&] {
        OpenConnection();
        const dao::Recordset rs = call.Retry([&] {
            return program::gDB.OpenRecordset(kSelectAccount, dao::RecordsetType::Snapshot, {m_f.AccountID});
        });
        if (!rs.Eof()) ReadRow(call, rs, m_f, std::span<const Column<F>>(kColumns));
        MarkDirty(false);
    });
}

bool clsGLAccount::Save()
{
    Call call(Handler::Strict);
    return call.Run([&] {
        OpenConnection();
        WriteAccount(call, false, {});
    });
}

// Writes the account's row. With `refreshBalances`, the stored balances are read first and
// `change` is added to them, in the same unit as the write.
void clsGLAccount::WriteAccount(Call& call, bool refreshBalances,
                                const std::array<vb::Currency, kLedgerPeriods>& change)
{
    const Fields held = m_f;
    try {
        call.Transact([&] {
            dao::Recordset rs = program::gDB.OpenRecordset(kSelectAccount, dao::RecordsetType::Dynaset, {m_f.AccountID});
            const bool adding = m_f.AccountID < 0;
            if (refreshBalances && !adding && !rs.Eof()) {
                ReadRow(call, rs, m_f, std::span<const Column<F>>(kBalanceColumns));
            }
            for (std::size_t p = 0; p < change.size(); ++p) m_f.*kPeriods[p] += change[p];
            SaveRow(call, rs, adding, "GLAcctID", m_f.AccountID, [&](dao::Recordset& row) {
                WriteRow(row, m_f, std::span<const Column<F>>(kColumns));
                if (!m_f.Name.empty()) row.Fields("Name") = vb::Left(m_f.Name, kNameWidth);
            });
        });
    } catch (...) {
        m_f = held;  // the key and balances as they were before the unit that did not land
        throw;
    }
    MarkDirty(false);
}

bool clsGLAccount::Debit(vb::Currency amount, std::int16_t period) { return Post(true, amount, period); }
bool clsGLAccount::Credit(vb::Currency amount, std::int16_t period) { return Post(false, amount, period); }

bool clsGLAccount::Post(bool debit, vb::Currency amount, std::int16_t period)
{
    Call call(Handler::Strict);
    return call.Run([&] {
        OpenConnection();
        WriteAccount(call, true, PostingChange(m_f.TypicalBal, debit, amount, period));
    });
}

bool clsGLAccount::Delete()
{
    if (m_f.AccountID == -1) return true;
    OpenConnection();
    program::gDB.Execute("DELETE FROM GLAccts WHERE GLAcctID = ?", {m_f.AccountID});
    MarkDirty(false);
    return true;
}

}  // namespace objects
