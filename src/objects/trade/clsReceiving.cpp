#include "objects/trade/clsReceiving.h"

#include <algorithm>
#include <span>

#include "database/connection.h"
#include "objects/row_map.h"
#include "platform/ui/ui_service.h"
#include "shared/get_info.h"
#include "shared/languages.h"

namespace objects {

namespace {

using F = clsReceiving::Fields;

const Column<F> kColumns[] = {
    {"RcptID", &F::ID, Read::Never, Write::Never},
    {"RcptDate", &F::ReceiptDate},
    {"RcptNum", &F::Number},
    {"VendorID", &F::VendorID},
    {"Posted", &F::Posted},
    {"PostDate", &F::PostDate},
    {"Shipping", &F::Shipping},
    {"Taxes", &F::Taxes},
    {"Miscellaneous", &F::Miscellaneous},
    {"Total", &F::Total, Read::Never},
    {"Outstanding", &F::Outstanding},
    {"VendorInvoice", &F::VendorInvoice, Read::IfNotNull, Write::IfNotEmpty},
    {"BatchID", &F::BatchID, Read::IfNotNull, Write::IfNotEmpty},
};

constexpr const char* kSelectHeader = "SELECT * FROM Receiving WHERE RcptID = ?";
constexpr const char* kSelectLines = "SELECT * FROM RcptItems WHERE RcptID = ?";
constexpr ReleasePrompt kPrompt{"Do you wish to save the changes to this receipt?", "Save changes?"};

// The layer's lookup indexes that the receipt's queries need (the tables define none on them).
void EnsureReceiptIndexes()
{
    program::gDB.EnsureLookupIndex("Receiving", "RcptNum");
    program::gDB.EnsureLookupIndex("RcptTaxes", "RcptID");
    program::gDB.EnsureLookupIndex("VendorProducts", "ProductID");
}

}  // namespace

vb::Currency LineAmount(vb::Currency price, double quantity) { return vb::CCur(price.ToDouble() * quantity); }

std::vector<PostingLine> ReceiptPostingLines(const clsReceiving& receipt, std::int32_t vendorPurchaseAcctID)
{
    std::vector<PostingLine> lines;
    for (const auto& line : receipt.Lines()) {
        const std::int32_t account = line->GLAccountID() == -1 ? program::gInvAcctID : line->GLAccountID();
        lines.push_back({account, true, LineAmount(line->price(), line->Quantity())});
    }
    lines.push_back({program::gCOGSAcctID, true, receipt.Shipping() + receipt.Taxes() + receipt.Miscellaneous()});
    lines.push_back({vendorPurchaseAcctID == -1 ? program::gAPAcctID : vendorPurchaseAcctID, false, receipt.Total()});
    return lines;
}

clsReceiving::clsReceiving() { m_f.ReceiptDate = vb::Today(); }

clsReceiving::~clsReceiving()
{
    ReleaseObject(IsDirty(), kPrompt, [this] { return Save(); }, {&kReceiptNumbers, static_cast<double>(m_f.Number), m_newNumber});
}

std::vector<clsRcptTax*> clsReceiving::HeldTaxes() const
{
    std::vector<clsRcptTax*> taxes;
    const auto count = std::min<std::size_t>(static_cast<std::size_t>(std::max<std::int16_t>(m_taxCount, 0)),
                                             m_taxes.empty() ? 0 : m_taxes.size() - 1);
    for (std::size_t i = 1; i <= count; ++i) taxes.push_back(m_taxes[i].get());
    return taxes;
}

vb::Currency clsReceiving::Calculate()
{
    const std::vector<clsRcptTax*> taxes = HeldTaxes();
    m_f.Total = vb::Currency();
    m_f.Taxes = vb::Currency();
    for (clsRcptTax* tax : taxes) tax->Amount(vb::Currency());
    for (const auto& line : m_children) {
        const double gross = line->price().ToDouble() * line->Quantity();
        m_f.Total += vb::CCur(gross);
        for (clsRcptTax* tax : taxes) {
            const vb::Currency lineTax = vb::CCur(gross * static_cast<double>(tax->TaxRate()));
            tax->Amount(tax->Amount() + lineTax);
            m_f.Taxes += lineTax;
        }
    }
    m_f.Total = m_f.Total + m_f.Shipping + m_f.Taxes + m_f.Miscellaneous;
    return vb::Currency();
}

clsReceiptItem& clsReceiving::AddItem() { return m_children.Add(std::make_unique<clsReceiptItem>()); }

bool clsReceiving::DeleteItem(const std::string& bookmark)
{
    return m_children.Delete(bookmark, [](clsReceiptItem& line) { return line.Delete(); });
}

clsRcptTax& clsReceiving::AddTax()
{
    ++m_taxCount;
    if (m_taxes.size() < static_cast<std::size_t>(m_taxCount) + 1) m_taxes.resize(static_cast<std::size_t>(m_taxCount) + 1);
    auto tax = std::make_shared<clsRcptTax>();
    tax->Bookmark(vb::Variant(static_cast<std::int16_t>(m_taxCount - 1)));
    m_taxes[static_cast<std::size_t>(m_taxCount)] = tax;
    return *tax;
}

bool clsReceiving::Load()
{
    Call call(Handler::Untitled);
    return call.Run([&] {
        OpenConnection();
        const dao::Recordset header = program::gDB.OpenRecordset(kSelectHeader, dao::RecordsetType::Snapshot, {m_f.ID});
        if (header.Eof()) {
            Report("Error loading receiving information.", shared::GetString(3));
            return false;
        }
        ReadRow(call, header, m_f, std::span<const Column<F>>(kColumns));
        m_asLoaded = {m_f.Shipping, m_f.Taxes, m_f.Miscellaneous};
        m_children.Clear();
        for (dao::Recordset lines = program::gDB.OpenRecordset(kSelectLines, dao::RecordsetType::Snapshot, {m_f.ID});
             !lines.Eof(); lines.MoveNext()) {
            AddItem().Load(lines);
        }
        const bool taxesLoaded = LoadTaxes();
        Calculate();
        m_oldTotal = m_f.Total;
        m_newNumber = false;
        return taxesLoaded;
    });
}

bool clsReceiving::LoadTaxes()
{
    Call call(Handler::Untitled);
    m_taxes.assign(1, nullptr);
    m_taxCount = 0;
    return call.Run([&] {
        program::gDB.EnsureLookupIndex("RcptTaxes", "RcptID");
        bool loaded = true;
        for (dao::Recordset rs = program::gDB.OpenRecordset("SELECT * FROM RcptTaxes WHERE RcptID = ?",
                                                            dao::RecordsetType::Snapshot, {m_f.ID});
             !rs.Eof(); rs.MoveNext()) {
            loaded = AddTax().LoadFromRecordset(rs);
        }
        return loaded;
    });
}

bool clsReceiving::Save()
{
    Call call(Handler::Untitled);
    return SaveWith(call, [] {});
}

template <typename More>
bool clsReceiving::SaveWith(Call& call, More&& more)
{
    Calculate();
    // Keys given during the unit go back when it does not land; so do the posted mark and date.
    RestoreOnFailure keys;
    keys.Watch(m_f.ID);
    for (const auto& line : m_children) line->WatchKeys(keys);
    for (clsRcptTax* tax : HeldTaxes()) tax->WatchKey(keys);
    const Fields before = m_f;
    const bool saved = call.Run([&] {
        call.Retry(EnsureReceiptIndexes);
        call.Transact([&] {
            WriteReceipt(call);
            more();
        });
    });
    if (!saved) {
        m_f.Posted = before.Posted;
        m_f.PostDate = before.PostDate;
        return false;
    }
    keys.Landed();
    m_asLoaded = {m_f.Shipping, m_f.Taxes, m_f.Miscellaneous};
    MarkDirty(false);
    m_newNumber = false;
    return true;
}

void clsReceiving::WriteReceipt(Call& call)
{
    dao::Recordset header = program::gDB.OpenRecordset(kSelectHeader, dao::RecordsetType::Dynaset, {m_f.ID});
    SaveRow(call, header, m_f.ID == -1, "RcptID", m_f.ID,
            [&](dao::Recordset& row) { WriteRow(row, m_f, std::span<const Column<F>>(kColumns)); });

    dao::Recordset lines = program::gDB.OpenRecordset(kSelectLines, dao::RecordsetType::Dynaset, {m_f.ID});
    for (MoveFirst(); !Eof(); MoveNext()) {
        clsReceiptItem& line = *Item();
        line.ReceiptID(m_f.ID);
        line.ReceiptDate(m_f.ReceiptDate);
        line.VendInvNum(m_f.VendorInvoice);
        line.Shipping(m_f.Shipping);
        line.OldShipping(m_asLoaded.shipping);
        line.Taxes(m_f.Taxes);
        line.OldTaxes(m_asLoaded.taxes);
        line.Misc(m_f.Miscellaneous);
        line.OldMisc(m_asLoaded.misc);
        line.Save(lines);  // false for a line without a product, whose row is stored all the same
    }
    for (clsRcptTax* tax : HeldTaxes()) {
        tax->ReceiptID(m_f.ID);
        tax->Save();
    }
}

bool clsReceiving::PostToGL()
{
    if (m_f.Posted) return true;
    Call call(Handler::Titled, shared::GetString(3));
    return SaveWith(call, [&] {
        m_f.Posted = true;
        m_f.PostDate = vb::Today();
        const shared::CustInfo vendor = shared::GetCustInfo(m_f.VendorID);
        const std::vector<PostingLine> lines = ReceiptPostingLines(*this, vendor.PurchaseAcctID);
        if (!PostEntry("RCPT ", std::to_string(m_f.Number), m_f.ReceiptDate, lines)) FailUnit();
        program::gDB.Execute("UPDATE Receiving SET Posted = ?, PostDate = ? WHERE RcptID = ?",
                             {m_f.Posted, m_f.PostDate, m_f.ID});
    });
}

bool clsReceiving::GetRcptNum()
{
    m_f.Number = DrawDocumentNumber(kReceiptNumbers);
    MarkDirty();
    return true;
}

bool clsReceiving::ReceiveEntirePO(std::int32_t purchaseOrderID)
{
    if (purchaseOrderID == -1) return false;
    LoadPOTaxes(purchaseOrderID);
    Call call(Handler::Silent);
    bool added = false;
    call.Run([&] {
        dao::Recordset rs = call.Retry([&] {
            return program::gDB.OpenRecordset("SELECT * FROM POItems WHERE POrderID = ?", dao::RecordsetType::Snapshot,
                                              {purchaseOrderID});
        });
        if (!rs.Eof()) call.Next([&] { m_f.VendorID = rs.Value("VendorID").ToLong(); });
        for (dao::Recordset& row = rs; !row.Eof(); row.MoveNext()) {
            float ordered = 0;
            float received = 0;
            call.Next([&] { ordered = row.Value("Quantity").ToSingle(); });
            call.Next([&] { received = row.Value("Received").ToSingle(); });
            if (!(ordered > received)) continue;
            clsReceiptItem& line = AddItem();
            call.Next([&] { line.ItemCode(row.Value("ItemCode").ToString()); });
            call.Next([&] { line.Description(row.Value("Description").ToString()); });
            call.Next([&] { line.price(row.Value("Cost").ToCurrency()); });
            call.Next([&] { line.ProductID(row.Value("ProductID").ToLong()); });
            line.PurchaseOrderID(purchaseOrderID);
            line.Quantity(static_cast<double>(ordered - received));
            added = true;
        }
    });
    if (!added) Report("This PO has already been fully received.", "PO Previously Received");
    Calculate();
    return true;
}

bool clsReceiving::LoadPOTaxes(std::int32_t purchaseOrderID)
{
    if (m_taxCount > 0) return true;
    Call call(Handler::Silent);
    call.Run([&] {
        dao::Recordset rs = call.Retry([&] {
            return program::gDB.OpenRecordset("SELECT * FROM POTaxes WHERE POrderID = ?", dao::RecordsetType::Snapshot,
                                              {purchaseOrderID});
        });
        for (; !rs.Eof(); rs.MoveNext()) {
            clsRcptTax& tax = AddTax();
            call.Next([&] { tax.Name(rs.Value("TaxName").ToString()); });
            call.Next([&] { tax.TaxRate(rs.Value("TaxRate").ToSingle()); });
            call.Next([&] { tax.Amount(rs.Value("TaxTotal").ToCurrency()); });
            call.Next([&] { tax.GLAcctID(rs.Value("GLAcctID").ToLong()); });
            call.Next([&] { tax.SHIsTaxable(rs.Value("SHIsTaxable").ToBool()); });
            call.Next([&] { tax.TaxCode(rs.Value("TaxCode").ToString()); });
            call.Next([&] { tax.TaxID(rs.Value("TaxID").ToLong()); });
            call.Next([&] { tax.TaxOnTaxes(rs.Value("TaxOnTaxes").ToBool()); });
            tax.Bookmark(vb::Variant(std::to_string(m_taxCount - 1)));
        }
    });
    return true;
}

}  // namespace objects
