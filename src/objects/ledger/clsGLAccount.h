// A ledger account: one row of GLAccts with its number in four segments, its name, its normal
// side and the balances of its thirteen periods. The balance of period N takes in every posting
// of periods 1 to N. Ledger lines post into it through Debit and Credit, which read the stored
// balances by the posting's change and save the account: the stored balances take the change on
// top of what they hold, so postings of two users, or a stale object's save, never lose an amount.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "objects/business_object.h"
#include "platform/vb/currency.h"

namespace objects {

inline constexpr int kLedgerPeriods = 13;

struct GLAccountFields {
    std::int32_t AccountID = -1;
    std::string Segment1, Segment2, Segment3, Segment4, Name;
    std::int32_t TypicalBal = 0;
    std::int32_t AcctType = 0;
    vb::Currency Period1, Period2, Period3, Period4, Period5, Period6, Period7, Period8, Period9, Period10,
        Period11, Period12, Period13, PriorYear;
};

class clsGLAccount final : public RowObject<GLAccountFields> {
public:
    using Fields = GLAccountFields;

    clsGLAccount();
    ~clsGLAccount();
    clsGLAccount(const clsGLAccount&) = delete;
    clsGLAccount& operator=(const clsGLAccount&) = delete;

    std::int32_t AccountID() const { return m_f.AccountID; }
    // Another key than the one held first puts every field back to its default; the object is
    // then dirty until it is loaded.
    void AccountID(std::int32_t id);
    // The segments joined by "-", empty segments after the first left out.
    std::string AccountNumber() const;
    const std::string& AccountSegment1() const { return m_f.Segment1; }
    const std::string& AccountSegment2() const { return m_f.Segment2; }
    const std::string& AccountSegment3() const { return m_f.Segment3; }
    const std::string& AccountSegment4() const { return m_f.Segment4; }
    void AccountSegment1(std::string segment) { Assign(m_f.Segment1, std::move(segment)); }
    void AccountSegment2(std::string segment) { Assign(m_f.Segment2, std::move(segment)); }
    void AccountSegment3(std::string segment) { Assign(m_f.Segment3, std::move(segment)); }
    void AccountSegment4(std::string segment) { Assign(m_f.Segment4, std::move(segment)); }
    const std::string& Name() const { return m_f.Name; }
    void Name(std::string name) { Assign(m_f.Name, std::move(name)); }
    std::int32_t TypicalBalance() const { return m_f.TypicalBal; }  // 0 debit-normal, 1 credit-normal
    void TypicalBalance(std::int32_t side) { Assign(m_f.TypicalBal, side); }
    std::int32_t AccountType() const { return m_f.AcctType; }
    void AccountType(std::int32_t type) { Assign(m_f.AcctType, type); }
    // The balance through period 1 to 13 (Period1BegBal to Period13BegBal).
    vb::Currency PeriodBegBal(int period) const;

    [[nodiscard]] bool Load();
    [[nodiscard]] bool Save();
    // Post an amount in a period (1 to 13; any other period moves no balance) and save.
    [[nodiscard]] bool Debit(vb::Currency amount, std::int16_t period);
    [[nodiscard]] bool Credit(vb::Currency amount, std::int16_t period);
    bool Dirty() const { return IsDirty(); }
    void Dirty(bool dirty) { MarkDirty(dirty); }
    [[nodiscard]] bool Delete();

    // What posting `amount` on one side in `period` adds to each period's balance of an account
    // of the given normal side: periods from `period` through 13 move; a period outside 1 to 13
    // moves none.
    static std::array<vb::Currency, kLedgerPeriods> PostingChange(std::int32_t typicalBalance, bool debit,
                                                                  vb::Currency amount, std::int16_t period);

private:
    bool Post(bool debit, vb::Currency amount, std::int16_t period);
};

}  // namespace objects
