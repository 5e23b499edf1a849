#include "objects/trade/clsARPayment.h"

#include <span>

#include "database/connection.h"
#include "objects/row_map.h"
#include "objects/trade/payment_parts.h"
#include "shared/get_info.h"
#include "shared/languages.h"

namespace objects {

namespace {

using F = clsARPayment::Fields;

const Column<F> kColumns[] = {
    {"PaymentID", &F::PaymentID},
    {"PmtNumber", &F::PaymentNumber, Read::Never},  // a Null number draws a new one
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
constexpr ReleasePrompt kPrompt{"Do you wish to save the changes to this payment?", "Save?"};

std::int32_t NextKey() { return NextPaymentKey("Payments", "PaymentID"); }


}  // namespace

std::vector<PostingLine> ARPaymentPostingLines(const clsARPayment& payment, std::int32_t customerSalesAcctID)
{
    const vb::Currency amount = payment.PaymentAmount();
    return {{customerSalesAcctID == -1 ? program::gARAcctID : customerSalesAcctID, false, amount},
            {program::gFundsAcctID, true, amount}};
}

clsARPayment::clsARPayment()
{
    m_f.PaymentDate = vb::Today();
    m_f.PostedDate = vb::Date::FromParts(1999, 1, 1);
    m_f.CreateUser = program::gCurrentUserID.value_or(0);
    m_f.LastUser = m_f.CreateUser;
}

clsARPayment::~clsARPayment()
{
    ReleaseObject(IsDirty(), kPrompt, [this] { return Save(); }, {&kPaymentNumbers, m_f.PaymentNumber, m_newNumber});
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
    if (m_f.PaymentID == -1) return false;
    Call call(Handler::Strict);
    return call.Run([&] {
        OpenConnection();
        const bool loaded =
            ReadPayment(call, kSelectHeader, "SELECT * FROM PaymentPointer WHERE PaymentID = ?", m_f.PaymentID, m_f,
                        std::span<const Column<F>>(kColumns), m_children, [this] { return GenerateNumber(); });
        m_amounts.PaymentID(m_f.PaymentID);
        m_amounts.Load();
        m_customer = shared::GetCustInfo(m_f.CustomerID);
        MarkDirty(false);
        m_newNumber = false;
        return loaded;
    });
}

bool clsARPayment::Save()
{
    Call call(Handler::Strict);
    return SaveWith(call, [] {});
}

bool clsARPayment::SaveWith(Call& call, const std::function<void()>& more)
{
    // Keys given during the unit go back when it does not land.
    RestoreOnFailure keys;
    keys.Watch(m_f.PaymentID);
    m_amounts.WatchKeys(keys);
    const bool freshKey = m_f.PaymentID == -1;
    const auto invoiceName = [this](std::size_t place) {
        return "invoice " + std::to_string(m_children.At(static_cast<std::int16_t>(place + 1))->InvoiceNumber());
    };
    const bool saved = RunPaymentSave(call, nullptr, InvoiceIDs(), invoiceName, [] {}, [&] {
        WritePayment(call, freshKey);
        more();
    });
    if (!saved) return false;
    keys.Landed();
    MarkDirty(false);
    m_newNumber = false;
    return true;
}

void clsARPayment::WritePayment(Call& call, bool freshKey)
{
    if (m_f.PaymentID == -1) m_f.PaymentID = NextKey();
    SavePaymentRow(call, kSelectHeader, m_f.PaymentID, freshKey, NextKey,
                   [&](dao::Recordset& row) { WriteRow(row, m_f, std::span<const Column<F>>(kColumns)); });
    DropApplicationsExcept(kInvoiceApplications, m_f.PaymentID, InvoiceIDs());
    SaveApplications(m_children, m_f.PaymentID);
    m_amounts.PaymentID(m_f.PaymentID);
    if (!m_amounts.Save()) FailUnit();
}

bool clsARPayment::PostToGL()
{
    Call call(Handler::Titled, shared::GetString(3));
    return PostPayment(m_f, [&] {
        if (!call.Run(OpenConnection)) return false;
        const shared::CustInfo customer = shared::GetCustInfo(m_f.CustomerID);
        return SaveWith(call, [&] {
            if (!PostEntry("AR ", PaymentNumberText(m_f.PaymentNumber), m_f.PaymentDate,
                           ARPaymentPostingLines(*this, customer.SalesAcctID))) {
                FailUnit();
            }
        });
    });
}

}  // namespace objects
