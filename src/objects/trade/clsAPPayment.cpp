#include "objects/trade/clsAPPayment.h"

#include <vector>

#include "database/connection.h"
#include "objects/ledger/clsAccount.h"
#include "objects/ledger/clsAccountTrx.h"
#include "objects/row_map.h"
#include "objects/trade/payment_parts.h"
#include "shared/get_info.h"
#include "shared/languages.h"
#include "shared/numbers.h"

namespace objects {

namespace {

using F = clsAPPayment::Fields;

const Column<F> kColumns[] = {
    {"POPaymentID", &F::PaymentID},
    {"PmtNumber", &F::PaymentNumber, Read::IfNotNull},  // a Null number draws a new one
    {"VendorID", &F::VendorID},
    {"CheckingAcctID", &F::AccountID, Read::IfNotNull},
    {"TrxID", &F::TransactionID, Read::IfNotNull},
    {"PaymentDate", &F::PaymentDate},
    {"PaymentAmount", &F::Total},
    {"Credits", &F::Credits, Read::IfNotNull},
    {"CheckNumber", &F::CheckNumber, Read::IfNotNull, Write::IfNotEmpty},
    {"DiscountAmount", &F::DiscountAmount, Read::IfNotNull},
    {"Posted", &F::Posted, Read::IfNotNull},
    {"PostedDate", &F::PostedDate, Read::IfNotNull},
    {"PostedBy", &F::PostUser, Read::IfNotNull},
    {"CreatedBy", &F::CreateUser, Read::IfNotNull},
    {"LastEditedBy", &F::LastUser, Read::IfNotNull},
    {"BatchID", &F::BatchID, Read::IfNotNull, Write::IfNotEmpty},
};

constexpr const char* kSelectHeader = "SELECT * FROM POPayments WHERE POPaymentID = ?";
constexpr const char* kSelectApplications = "SELECT * FROM POPaymentPointer WHERE POPaymentID = ?";
constexpr ReleasePrompt kPrompt{"Do you wish to save the changes to this payment?", "Save?"};

const RowMap<F> kRow{"POPayments", "POPaymentID", &F::PaymentID, kColumns, /*addsMissingRow=*/true};

// Other users lock an application while they work on its receipt; a void marks the check.
constexpr const char* kApplicationMarks[] = {"Locked"};
constexpr const char* kCheckMarks[] = {"Voided", "Type"};

std::int32_t NextKey() { return shared::NextTableKey(shared::kNextPOPaymentKey); }

// The lookup index the applications' queries need (the table defines none on RcptID); the number
// draw makes its own.
void EnsureVendorPaymentIndexes() { program::gDB.EnsureLookupIndex("RcptItems", "RcptID"); }

// Why the payment was not saved when its check could not be: `cause` is the check's own message.
PendingMessage CheckNotSaved(const std::string& cause)
{
    std::string prompt = "The check of this payment could not be saved, so the payment was not saved.";
    if (!cause.empty()) prompt += "\n" + cause;
    return PendingMessage{prompt, shared::GetString(3)};
}

// The check's distribution follows the payment's total: the cash line always, a single
// distribution line too. Lines spread over several accounts must already sum to the total: the
// payment cannot tell how a change of the total divides among them.
void DistributeCheck(clsAccountTrx& check, vb::Currency total)
{
    std::vector<clsCheckDistribution*> distribution;
    vb::Currency distributed;
    for (const auto& line : check.Lines()) {
        if (line->LineNum() == 0) {
            line->Amount(total);
        } else {
            distribution.push_back(line.get());
            distributed += line->Amount();
        }
    }
    if (distribution.size() == 1) {
        distribution.front()->Amount(total);
    } else if (distributed != total) {
        throw PendingMessage{"The check of this payment is distributed over several accounts and no longer sums to "
                             "the payment's amount. Redistribute the check and save again.",
                             shared::GetString(3)};
    }
}

}  // namespace

std::vector<PostingLine> APPaymentPostingLines(const clsAPPayment& payment, std::int32_t vendorPurchaseAcctID,
                                               std::int32_t bankGLAcctID)
{
    const vb::Currency amount = payment.Total();
    return {{vendorPurchaseAcctID == -1 ? program::gAPAcctID : vendorPurchaseAcctID, true, amount},
            {bankGLAcctID == -1 ? program::gCashAcctID : bankGLAcctID, false, amount}};
}

clsAPPayment::clsAPPayment()
    : RowObject(kRow, {ChildRows(kSelectApplications, kApplicationMarks),
                       ChildRows("SELECT * FROM AccountTrx WHERE POPaymentID = ?", kCheckMarks),
                       ChildRows("SELECT * FROM ChkDist WHERE AcctTrxID IN (SELECT TrxID FROM AccountTrx WHERE "
                                 "POPaymentID = ?)")})
{
    GenerateNumber();
    m_f.AccountID = program::gCashAcctID;
    m_f.PaymentDate = vb::Today();
    m_f.PostedDate = vb::Date::FromParts(1999, 1, 1);
    m_f.CreateUser = program::gCurrentUserID.value_or(0);
    m_f.LastUser = m_f.CreateUser;
    MarkDirty(false);
}

clsAPPayment::~clsAPPayment()
{
    ReleaseObject(IsDirty(), kPrompt, [this] { return Save(); }, {&kVendorPaymentNumbers, m_f.PaymentNumber, m_numberUncommitted});
}

void clsAPPayment::PaymentID(std::int32_t id)
{
    if (id == m_f.PaymentID) return;
    m_f.PaymentID = id;
    m_row.Forget();
}

void clsAPPayment::VendorID(std::int32_t id)
{
    if (id == m_f.VendorID) return;
    m_f.VendorID = id;
    m_vendor = shared::GetCustInfo(id);
    MarkDirty();
}

vb::Currency clsAPPayment::AppliedAmount() const { return AppliedTotal(m_children); }

bool clsAPPayment::GenerateNumber()
{
    m_f.PaymentNumber = DrawDocumentNumber(kVendorPaymentNumbers);
    MarkDirty();
    return true;
}

clsAPPaymentItem& clsAPPayment::AddItem() { return m_children.Add(std::make_unique<clsAPPaymentItem>()); }

bool clsAPPayment::DeleteItem(const std::string& bookmark)
{
    return m_children.Delete(bookmark);
}

std::vector<std::int32_t> clsAPPayment::ReceiptIDs() const
{
    return AppliedDocuments(m_children, [](const clsAPPaymentItem& application) { return application.ReceiptID(); });
}

bool clsAPPayment::Load()
{
    if (m_f.PaymentID == -1) return false;
    Call call(Handler::Strict);
    return call.Run([&] {
        OpenConnection();
        TakeChildRows();
        const bool loaded = ReadPayment(call, kSelectHeader, kSelectApplications, m_f.PaymentID, m_f, m_row,
                                        m_children, [this] { return GenerateNumber(); });
        m_vendor = shared::GetCustInfo(m_f.VendorID);
        MarkDirty(false);
        m_numberUncommitted = false;
        return loaded;
    });
}

bool clsAPPayment::Save(bool skipTrx)
{
    Call call(Handler::Strict);
    return SaveWith(call, skipTrx, false);
}

bool clsAPPayment::SaveWith(Call& call, bool skipTrx, bool posting)
{
    const auto receiptName = [this](std::size_t place) {
        return "receipt " + std::to_string(m_children.At(static_cast<std::int16_t>(place + 1))->RcptNumber());
    };
    if (!PaymentSaveAllowed(call, EnsureVendorPaymentIndexes, kReceiptApplications, m_f.VendorID, ReceiptIDs(),
                            receiptName)) {
        return false;
    }
    // The vendor and the bank account are read before the unit of writes: their reads may write
    // and show boxes of their own.
    shared::CustInfo vendor;
    std::int32_t bankGLAcctID = -1;
    if (!call.Run([&] {
            vendor = shared::GetCustInfo(m_f.VendorID);
            if (!posting) return;
            clsAccount account;
            account.ID(m_f.AccountID);
            static_cast<void>(account.Load());  // an account without a row posts on the cash account
            bankGLAcctID = account.GLAccountID();
        })) {
        return false;
    }
    const bool freshKey = m_f.PaymentID == -1;
    return SaveUnit(call, [&] {
        if (posting) MarkPosted(m_f);
        WritePayment(call, freshKey, skipTrx, vendor);
        if (posting && !PostEntry("AP ", PaymentNumberText(m_f.PaymentNumber), m_f.PaymentDate,
                                  APPaymentPostingLines(*this, vendor.PurchaseAcctID, bankGLAcctID))) {
            FailUnit();
        }
    });
}

void clsAPPayment::WritePayment(Call& call, bool freshKey, bool skipTrx, const shared::CustInfo& vendor)
{
    WritePaymentRow(call, m_row, m_f, freshKey, NextKey);
    if (!skipTrx) {
        WriteCheck(vendor);
        m_row.Write(call, m_f);  // the check's key, when it is a new one
    }
    DropApplicationsExcept(kReceiptApplications, m_f.PaymentID, ReceiptIDs());
    SaveApplications(m_children, m_f.PaymentID);
}

// Writes the payment's check: the one stored by an earlier save is edited, else a new one added.
// A check that cannot be saved fails the payment's unit with a message saying so.
void clsAPPayment::WriteCheck(const shared::CustInfo& vendor)
{
    try {
        clsAccountTrx check;
        if (m_f.TransactionID != -1 &&
            RowExists("SELECT TrxID FROM AccountTrx WHERE TrxID = ?", {m_f.TransactionID})) {
            check.TransactionID(m_f.TransactionID);
            if (!check.Load()) throw CheckNotSaved({});
            DistributeCheck(check, m_f.Total);
        }
        check.Amount(m_f.Total);
        check.AccountID(m_f.AccountID);
        check.IsCheck(true);
        check.POPaymentID(m_f.PaymentID);
        check.Number(m_f.CheckNumber);
        check.TrxType(kTrxCheck);
        check.Payee(vendor.Name);
        check.PayeeAddress(vendor.MailingAddress);
        check.PayeeCity(vendor.MailingCity);
        check.PayeeState(vendor.MailingState);
        check.PayeeZip(vendor.MailingZIPCode);
        check.TrxDate(m_f.PaymentDate);
        if (!check.Save()) throw CheckNotSaved({});
        m_f.TransactionID = check.TransactionID();
    } catch (const PendingMessage& cause) {
        throw CheckNotSaved(cause.prompt);
    }
}

bool clsAPPayment::PostToGL()
{
    Call call(Handler::Titled, shared::GetString(3));
    return SaveWith(call, false, !m_f.Posted);
}

}  // namespace objects
