// Documents whose table already holds the top key of the Long range, stored by another program
// (AutoNumber keys and keys the program counts itself): a new document is refused with one box
// and stores nothing; no key wraps to a negative one or is given twice, and the documents stored
// before still load.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "database/connection.h"
#include "objects/ledger/clsGLTransaction.h"
#include "objects/ledger/posting.h"
#include "objects/trade/clsAPPayment.h"
#include "objects/trade/clsARPayment.h"
#include "objects/trade/clsReceiving.h"
#include "payment_fixture.h"
#include "support/plain_sqlite.h"
#include "trade_fixture.h"

namespace {

using objects_test::CountRows;
using objects_test::Money;

// A kind of document, by the table that keys it.
struct KeyPathCase {
    const char* name;
    const char* table;
    const char* keyColumn;
    // Saves a new document; gives its key, -1 when the save answered False.
    std::function<std::int32_t(std::int32_t bankAccount)> saveNew;
    // Loads the stored document of the key.
    std::function<bool(std::int32_t key)> load;
};
void PrintTo(const KeyPathCase& c, std::ostream* os) { *os << c.name; }

// Sets the key (`setKey`) and loads the document, released without asking.
template <typename Document, void (Document::*setKey)(std::int32_t)>
bool LoadStored(std::int32_t key)
{
    Document document;
    (document.*setKey)(key);
    const bool loaded = document.Load();
    document.Discard();
    return loaded;
}

// Gives the document's key once saved, else -1; a refused document is released without asking.
template <typename Document, typename Key>
std::int32_t KeyOfSaved(Document& document, bool saved, Key key)
{
    document.Discard();
    return saved ? key(document) : -1;
}

std::int32_t SaveLedgerEntry(std::int32_t)
{
    const objects::PostingLine lines[] = {{program::gCashAcctID, true, Money("25")},
                                          {program::gARAcctID, false, Money("25")}};
    if (!objects::PostEntry("AR ", "1", vb::Date::FromParts(2026, 3, 16), lines)) return -1;
    return trade_test::ValueOf("SELECT MAX(GLTrxID) AS LastID FROM GLTrxHdr WHERE GLTrxID < 2147483647").ToLong();
}

std::int32_t SaveReceipt(std::int32_t)
{
    objects::clsReceiving receipt;
    receipt.VendorID(50);
    objects::clsReceiptItem& line = receipt.AddItem();
    line.ProductID(101);
    line.ItemCode("A");
    line.price(Money("100"));
    line.Quantity(1);
    const bool saved = receipt.Save();
    return KeyOfSaved(receipt, saved, [](const objects::clsReceiving& r) { return r.ID(); });
}

std::int32_t SaveCustomerPayment(std::int32_t)
{
    objects::clsARPayment payment;
    payment.GenerateNumber();
    payment.CustomerID(7);
    payment.Amounts().AddItem().Amount(Money("50"));
    payment.Total();
    const bool saved = payment.Save();
    return KeyOfSaved(payment, saved, [](const objects::clsARPayment& p) { return p.PaymentID(); });
}

std::int32_t SaveVendorPayment(std::int32_t bankAccount)
{
    objects::clsAPPayment payment;
    payment.VendorID(50);
    payment.AccountID(bankAccount);
    payment.Total(Money("40"));
    payment.CheckNumber("900");
    const bool saved = payment.Save();
    return KeyOfSaved(payment, saved, [](const objects::clsAPPayment& p) { return p.PaymentID(); });
}

class TopKeysTest : public payment_test::PaymentTest, public ::testing::WithParamInterface<KeyPathCase> {
protected:
    TopKeysTest()
    {
        objects_test::WriteNumberFile("rcptnum.txt", "1000");
        trade_test::AddVendor(50, objects_test::AddLedgerAccount("2100", 1));
        trade_test::AddProduct(101, 0, 20);
        payment_test::AddCustomer(7, -1);
        bank = objects_test::AddBankAccount(cash, 501, 0, "5000");
    }

    std::int32_t bank = -1;
};

TEST_P(TopKeysTest, a_table_at_the_top_key_refuses_a_new_document_once_and_keeps_the_stored_ones)
{
    const KeyPathCase& c = GetParam();
    const std::int32_t before = c.saveNew(bank);
    ASSERT_GE(before, 0);
    support::PlainSqlite(program::gDB.Name())
        .Execute(std::string("INSERT INTO ") + c.table + " (" + c.keyColumn + ") VALUES (2147483647)");

    const std::string refusal = std::string("Error 3349: The table '") + c.table +
                                "' has no key left for a new row: its '" + c.keyColumn +
                                "' has reached 2147483647, the largest number the field holds.";
    for (int attempt = 1; attempt <= 2; ++attempt) {
        script.Expect({refusal});
        EXPECT_EQ(c.saveNew(bank), -1) << "attempt " << attempt;
    }

    const std::string keys = std::string("SELECT ") + c.keyColumn + " FROM " + c.table;
    EXPECT_EQ(CountRows(keys), 2);
    EXPECT_EQ(CountRows(keys + " WHERE " + c.keyColumn + " < 0"), 0);
    EXPECT_TRUE(c.load(before));
    objects_test::ExpectLedgerBalanced();
}

INSTANTIATE_TEST_SUITE_P(
    Documents, TopKeysTest,
    ::testing::Values(
        KeyPathCase{"ledger_entry", "GLTrxHdr", "GLTrxID", SaveLedgerEntry,
                    LoadStored<objects::clsGLTransaction, &objects::clsGLTransaction::ID>},
        KeyPathCase{"receipt", "Receiving", "RcptID", SaveReceipt,
                    LoadStored<objects::clsReceiving, &objects::clsReceiving::ID>},
        KeyPathCase{"customer_payment", "Payments", "PaymentID", SaveCustomerPayment,
                    LoadStored<objects::clsARPayment, &objects::clsARPayment::PaymentID>},
        KeyPathCase{"vendor_payment", "POPayments", "POPaymentID", SaveVendorPayment,
                    LoadStored<objects::clsAPPayment, &objects::clsAPPayment::PaymentID>}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
