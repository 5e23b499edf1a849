// Hostile values given to a business object through its setters: each one is stored exactly as the
// object holds it, or refused with one clear box and nothing stored; none escapes as an exception.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "banking_fixture.h"
#include "objects/ledger/clsAccountTrx.h"

namespace {

using banking_test::BankingTest;
using objects::clsAccountTrx;
using objects_test::CountRows;
using objects_test::Money;
using ui::ExpectedBox;
using ui::MsgResult;

class HostileValuesTest : public BankingTest {};

// Builds a Currency from a count of ten-thousandths, so Scaled(25000) is 2.5000 and
// Scaled(kLargestMoney) is the 99,999,999,999.9999 limit the amount cases probe from both sides.
vb::Currency Scaled(std::int64_t tenThousandths) { return vb::Currency::FromScaled(tenThousandths); }

TEST_F(HostileValuesTest, a_bank_transaction_stores_each_value_exactly_or_refuses_it_with_one_box)
{
    // One past this value and the int64 maximum are the two amounts that must be refused.
    constexpr std::int64_t kLargestMoney = 999'999'999'999'999;  // 99,999,999,999.9999
    // Each case names itself for the trace, writes one hostile value over the valid defaults, and
    // gives the error number its save must show.
    struct Case {
        const char* name;
        std::function<void(clsAccountTrx&)> set;
        // A nonzero number is matched only as the prefix "Error N: " of the box text, so the rest
        // of the message is free.
        int refusedWith;  // 0: stored as the object holds it
    };
    const Case cases[] = {
        {"quotes and SQL", [](clsAccountTrx& t) { t.Payee("O'Brien'); DROP TABLE AccountTrx; --"); }, 0},
        {"LIKE wildcards", [](clsAccountTrx& t) { t.Payee("100% [_x_]"); }, 0},
        {"text at its size", [](clsAccountTrx& t) { t.Description(std::string(50, 'd')); }, 0},
        {"10,000 characters", [](clsAccountTrx& t) { t.Description(std::string(10'000, 'd')); }, 3163},
        {"NUL inside", [](clsAccountTrx& t) { t.Description(std::string("a\0b", 3)); }, 13},
        {"invalid UTF-8", [](clsAccountTrx& t) { t.Payee("caf\xc3\x28"); }, 13},
        {"largest amount", [](clsAccountTrx& t) { t.Amount(Scaled(kLargestMoney)); }, 0},
        {"smallest amount", [](clsAccountTrx& t) { t.Amount(Scaled(-kLargestMoney)); }, 0},
        {"one step beyond", [](clsAccountTrx& t) { t.Amount(Scaled(kLargestMoney + 1)); }, 6},
        {"the runtime's largest", [](clsAccountTrx& t) { t.Amount(Scaled(std::numeric_limits<std::int64_t>::max())); }, 6},
        {"a half rounded down", [](clsAccountTrx& t) { t.Amount(vb::CCur(2.50005)); }, 0},
        {"a half rounded up", [](clsAccountTrx& t) { t.Amount(vb::CCur(2.50015)); }, 0},
        {"first day", [](clsAccountTrx& t) { t.TrxDate(vb::Date::FromParts(100, 1, 1)); }, 0},
        {"last second", [](clsAccountTrx& t) { t.TrxDate(vb::Date::FromParts(9999, 12, 31, 23, 59, 59)); }, 0},
        {"beyond the last day", [](clsAccountTrx& t) { t.TrxDate(vb::Date::FromSerial(1e9)); }, 6},
        {"before the first day", [](clsAccountTrx& t) { t.TrxDate(vb::Date::FromSerial(-1e9)); }, 6},
        {"NaN date", [](clsAccountTrx& t) { t.TrxDate(vb::Date::FromSerial(std::nan(""))); }, 6},
    };
    // One account serves every case, so refused cases are checked by comparing row counts, not by
    // finding the table empty.
    const std::int32_t account = AddAccount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Counting afresh in each pass lets stored cases keep adding rows while each refused case
        // is still held to adding none.
        const long before = CountRows("SELECT * FROM AccountTrx");
        clsAccountTrx trx;
        // A valid account, payee and amount are set first so the only hostile value is the one the
        // case writes, which may replace one of these.
        trx.AccountID(account);
        trx.Payee("Supplier");
        trx.Amount(Money("1"));
        c.set(trx);
        // The box is scripted before Save because Save shows it; VerifyAllShown then fails if an
        // expected box never appeared.
        if (c.refusedWith != 0) {
            script.Expect(ExpectedBox{"Error " + std::to_string(c.refusedWith) + ": ", MsgResult::Ok,
                                      ui::PromptMatch::Prefix, ""});
        }
        bool saved = false;
        // Wrapping the assignment reports an exception as a failure while saved stays false, so
        // the remaining checks still run.
        EXPECT_NO_THROW(saved = trx.Save());
        script.VerifyAllShown();
        // A refusal must also return false, and a stored case true; a save that fails silently
        // fails here even with no box expected.
        EXPECT_EQ(saved, c.refusedWith == 0);
        if (!saved) {
            EXPECT_EQ(CountRows("SELECT * FROM AccountTrx"), before);
            continue;
        }
        // The row is read back by the id Save assigned and compared with the object's getters, not
        // the input, since the object may round values such as the two CCur halves.
        const dao::Recordset row = program::gDB.OpenRecordset("SELECT * FROM AccountTrx WHERE TrxID = ?",
                                                              dao::RecordsetType::Snapshot, {trx.TransactionID()});
        ASSERT_FALSE(row.Eof());
        EXPECT_EQ(row.Value("Payee").ToString(), trx.Payee());
        EXPECT_EQ(row.Value("Amount").ToCurrency(), trx.Amount());
        EXPECT_EQ(row.Value("TrxDate").ToDate(), trx.TrxDate());
        // Description is compared only when set, so cases that never write one do not depend on
        // how an unset column reads back.
        if (!trx.Description().empty()) {
            EXPECT_EQ(row.Value("Description").ToString(), trx.Description());
        }
    }
}

}  // namespace
