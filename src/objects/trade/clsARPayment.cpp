/*
 * Keeps a customer payment's header in step with its Payments row through kRow, with its invoice
 * applications as child rows and its tenders in m_amounts. Load reads all three for the current
 * PaymentID. Save and PostToGL both go through SaveWith, which checks the applications first and
 * then runs WritePayment inside one unit of writes. If that unit fails, the tenders' fields are
 * put back.
 */
#include "objects/trade/clsARPayment.h"

#include <span>

#include "database/connection.h"
#include "objects/row_map.h"
#include "objects/trade/payment_parts.h"
#include "shared/get_info.h"
#include "shared/languages.h"
#include "shared/numbers.h"

namespace objects {

namespace {

using F = clsARPayment::Fields;

// Read::IfNotNull leaves the field as it is for a Null column, and BatchID is written only when it
// is not empty.
const Column<F> kColumns[] = {
    {"PaymentID", &F::PaymentID},
    {"PmtNumber", &F::PaymentNumber, Read::IfNotNull},  // a Null number draws a new one
    {"CustomerID", &F::CustomerID},
    {"PaymentDate", &F::PaymentDate},
    {"PaymentAmount", &F::PaymentAmount},
    {"Credits", &F::Credits, Read::IfNotNull},
    {"DiscountAmount", &F::DiscountAmount, Read::IfNotNull},
    {"Posted", &F::Posted, Read::IfNotNull},
    {"PostDate", &F::PostedDate, Read::IfNotNull},
    {"PostedBy", &F::PostUser, Read::IfNotNull},
    {"CreatedBy", &F::CreateUser, Read::IfNotNull},
    {"LastEditedBy", &F::LastUser, Read::IfNotNull},
    {"BatchID", &F::BatchID, Read::IfNotNull, Write::IfNotEmpty},
};

constexpr const char* kSelectHeader = "SELECT * FROM Payments WHERE PaymentID = ?";
constexpr const char* kSelectApplications = "SELECT * FROM PaymentPointer WHERE PaymentID = ?";
constexpr ReleasePrompt kPrompt{"Do you wish to save the changes to this payment?", "Save?"};

const RowMap<F> kRow{"Payments", "PaymentID", &F::PaymentID, kColumns, /*addsMissingRow=*/true};

// Other users lock an application while they work on its invoice.
constexpr const char* kApplicationMarks[] = {"Locked"};

std::int32_t NextKey() { return shared::NextTableKey(shared::kNextPaymentKey); }

}  // namespace

// Both lines carry the payment amount, so the entry balances: a payment of 250 gives 250 on the
// receivables side and 250 on the funds side.
std::vector<PostingLine> ARPaymentPostingLines(const clsARPayment& payment, std::int32_t customerSalesAcctID)
{
    const vb::Currency amount = payment.PaymentAmount();
    return {{customerSalesAcctID == -1 ? program::gARAcctID : customerSalesAcctID, false, amount},
            {program::gFundsAcctID, true, amount}};
}

clsARPayment::clsARPayment()
    : RowObject(kRow, {ChildRows(kSelectApplications, kApplicationMarks)})
{
    m_f.PaymentDate = vb::Today();
    m_f.PostedDate = vb::Date::FromParts(1999, 1, 1);
    m_f.CreateUser = program::gCurrentUserID.value_or(0);
    m_f.LastUser = m_f.CreateUser;
}

clsARPayment::~clsARPayment()
{
    ReleaseObject(IsDirty(), kPrompt, [this] { return Save(); }, {&kPaymentNumbers, m_f.PaymentNumber, m_numberUncommitted});
}

void clsARPayment::PaymentID(std::int32_t id)
{
    if (id == m_f.PaymentID) return;
    m_f.PaymentID = id;
    m_row.Forget();
}

void clsARPayment::CustomerID(std::int32_t id)
{
    if (id == m_f.CustomerID) return;
    m_f.CustomerID = id;
    m_customer = shared::GetCustInfo(id);
    MarkDirty();
}

vb::Currency clsARPayment::TenderTotal(std::int32_t type) const
{
    return m_amounts.TotalAmtForType(type).value_or(vb::Currency());
}

vb::Currency clsARPayment::AcceptedAmount() const
{
    // Unlike CalcPayment, this counts discount and credits: tenders of 100, a discount of 5 and
    // credits of 20 give 125.
    return m_amounts.TotalPmt() + m_f.DiscountAmount + m_f.Credits;
}

vb::Currency clsARPayment::AppliedAmount() const { return AppliedTotal(m_children); }

vb::Currency clsARPayment::Total()
{
    CalcPayment();
    return m_f.PaymentAmount;
}

bool clsARPayment::CalcPayment()
{
    m_f.PaymentAmount = m_amounts.TotalPmt();
    return true;
}

bool clsARPayment::GenerateNumber()
{
    m_f.PaymentNumber = DrawDocumentNumber(kPaymentNumbers);
    return true;
}

clsARPaymentItem& clsARPayment::AddItem() { return m_children.Add(std::make_unique<clsARPaymentItem>()); }

bool clsARPayment::DeleteItem(const std::string& bookmark)
{
    return m_children.Delete(bookmark);
}

std::vector<std::int32_t> clsARPayment::InvoiceIDs() const
{
    return AppliedDocuments(m_children, [](const clsARPaymentItem& application) { return application.InvoiceID(); });
}

bool clsARPayment::Load()
{
    // A payment never stored has no row to read, so this gives false without touching the
    // database.
    if (m_f.PaymentID == -1) return false;
    Call call(Handler::Strict);
    return call.Run([&] {
        OpenConnection();
        TakeChildRows();
        const bool loaded =
            ReadPayment(call, kSelectHeader, kSelectApplications, m_f.PaymentID, m_f, m_row, m_children,
                        [this] { return GenerateNumber(); });
        // The tenders take the key before loading, so they read this payment's lines.
        m_amounts.PaymentID(m_f.PaymentID);
        // The tenders' own failure has shown its box; the payment is loaded all the same.
        static_cast<void>(m_amounts.Load());
        m_customer = shared::GetCustInfo(m_f.CustomerID);
        MarkDirty(false);
        m_numberUncommitted = false;
        return loaded;
    });
}

bool clsARPayment::Save()
{
    Call call(Handler::Strict);
    return SaveWith(call, false);
}

bool clsARPayment::SaveWith(Call& call, bool posting)
{
    // Maps a 0-based place in the applications to its 1-based item: place 0 names the first item's
    // invoice.
    const auto invoiceName = [this](std::size_t place) {
        return "invoice " + std::to_string(m_children.At(static_cast<std::int16_t>(place + 1))->InvoiceNumber());
    };
    // The check runs before any write, so a refused payment leaves everything stored as it was.
    if (!PaymentSaveAllowed(call, nullptr, kInvoiceApplications, m_f.CustomerID, InvoiceIDs(), invoiceName)) return false;
    shared::CustInfo customer;
    if (posting && !call.Run([&] { customer = shared::GetCustInfo(m_f.CustomerID); })) return false;
    // Taken before writing, because the header write gives a fresh payment its key.
    const bool freshKey = m_f.PaymentID == -1;
    return SaveUnit(
        call,
        [&] {
            // Marked before the header is written, so the posted flags land in the same row write.
            if (posting) MarkPosted(m_f);
            WritePayment(call, freshKey);
            if (posting && !PostEntry("AR ", PaymentNumberText(m_f.PaymentNumber), m_f.PaymentDate,
                                      ARPaymentPostingLines(*this, customer.SalesAcctID))) {
                // A failed ledger entry undoes the whole unit, header and applications included.
                FailUnit();
            }
        },
        [&](RestoreOnFailure& restore) { m_amounts.Watch(restore); });
}

void clsARPayment::WritePayment(Call& call, bool freshKey)
{
    // The header goes first, because the applications and tenders that follow are written under
    // its key.
    WritePaymentRow(call, m_row, m_f, freshKey, NextKey);
    // Applications whose invoices have left the list are dropped before the rest are stored.
    DropApplicationsExcept(kInvoiceApplications, m_f.PaymentID, InvoiceIDs());
    SaveApplications(m_children, m_f.PaymentID);
    m_amounts.PaymentID(m_f.PaymentID);
    // A tender failure fails the unit, so none of the payment lands.
    if (!m_amounts.Save()) FailUnit();
}

bool clsARPayment::PostToGL()
{
    Call call(Handler::Titled, shared::GetString(3));
    if (m_f.Posted) return SaveWith(call, false);
    return SaveWith(call, true);
}

}  // namespace objects
