/*
 * Loads, recalculates, saves and posts a receipt of goods, which is a Receiving header, its
 * clsReceiptItem lines in m_children, and its taxes in m_taxes. Taxes sit in slots 1 to
 * m_taxCount; slot 0 is unused. Load reads the header, lines and taxes and then runs Calculate.
 * SaveWith recalculates and writes the header, every line through one recordset and every tax,
 * and, when posting, a journal entry, all in one SaveUnit that watches the lines and taxes.
 * m_asLoaded holds the charges as last loaded or saved and is handed to the lines as their old
 * values. ReceiveEntirePO and LoadPOTaxes fill a receipt from a purchase order.
 */
#include "objects/trade/clsReceiving.h"

#include <algorithm>

#include "database/connection.h"
#include "objects/row_map.h"
#include "platform/ui/ui_service.h"
#include "shared/get_info.h"
#include "shared/languages.h"

namespace objects {

namespace {

using F = clsReceiving::Fields;

// Total is never read, because Load rebuilds it with Calculate; RcptID is the key the row map is
// given in kRow.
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
    {"Outstanding", &F::Outstanding, Read::Value, Write::Add},
    {"VendorInvoice", &F::VendorInvoice, Read::IfNotNull, Write::IfNotEmpty},
    {"BatchID", &F::BatchID, Read::IfNotNull, Write::IfNotEmpty},
};

// Payments applied to the receipt move what it still owes.
constexpr const char* kMovedByOthers[] = {"Outstanding"};

const RowMap<F> kRow{"Receiving", "RcptID", &F::ID, kColumns, false, kMovedByOthers};

constexpr const char* kSelectHeader = "SELECT * FROM Receiving WHERE RcptID = ?";
constexpr const char* kSelectLines = "SELECT * FROM RcptItems WHERE RcptID = ?";
constexpr const char* kSelectTaxes = "SELECT * FROM RcptTaxes WHERE RcptID = ?";
constexpr ReleasePrompt kPrompt{"Do you wish to save the changes to this receipt?", "Save changes?"};

// The layer's lookup indexes that the receipt's queries need (the tables define none on them).
void EnsureReceiptIndexes()
{
    program::gDB.EnsureLookupIndex("Receiving", "RcptNum");
    program::gDB.EnsureLookupIndex("RcptTaxes", "RcptID");
    program::gDB.EnsureLookupIndex("VendorProducts", "ProductID");
}

// A purchase order's tax stored without its name or code takes it from the tax it names, when
// the tax table holds one.
void CompleteFromTaxTable(clsRcptTax& tax)
{
    // A tax that already has both a name and a code skips the lookup; otherwise only the empty one
    // is filled, and only from a non-Null column.
    if (!tax.Name().empty() && !tax.TaxCode().empty()) return;
    const dao::Recordset row = program::gDB.OpenRecordset("SELECT TaxName, TaxCode FROM Taxes WHERE TaxesID = ?",
                                                          dao::RecordsetType::Snapshot, {tax.TaxID()});
    if (row.Eof()) return;
    if (tax.Name().empty() && !row.Value("TaxName").IsNull()) tax.Name(row.Value("TaxName").ToString());
    if (tax.TaxCode().empty() && !row.Value("TaxCode").IsNull()) tax.TaxCode(row.Value("TaxCode").ToString());
}

// A tax without a name or a code cannot be stored: the message names it so that it can be mended.
void RefuseUnnamedTax(const clsRcptTax& tax)
{
    if (!tax.Name().empty() && !tax.TaxCode().empty()) return;
    // The message picks the name, then the code, then the key; with an empty name and code "ST" it
    // reads of code "ST".
    const std::string which = !tax.Name().empty()      ? "\"" + tax.Name() + "\""
                              : !tax.TaxCode().empty() ? "of code \"" + tax.TaxCode() + "\""
                                                       : "of key " + std::to_string(tax.TaxID());
    // The throw leaves WriteReceipt before this tax or any tax after it is saved.
    throw PendingMessage{"The receipt's tax " + which +
                             " has no name or no code, so the receipt was not saved. Give the tax its name and "
                             "code in the tax table or on the purchase order, and save again.",
                         shared::GetString(3)};
}

}  // namespace

// Rounded once per line, as Calculate does: 1.25 times 3 gives 3.75.
vb::Currency LineAmount(vb::Currency price, double quantity) { return vb::CCur(price.ToDouble() * quantity); }

std::vector<PostingLine> ReceiptPostingLines(const clsReceiving& receipt, std::int32_t vendorPurchaseAcctID)
{
    std::vector<PostingLine> lines;
    for (const auto& line : receipt.Lines()) {
        // Each line gets an entry on its own account, or on the default inventory account when it
        // has -1.
        const std::int32_t account = line->GLAccountID() == -1 ? program::gInvAcctID : line->GLAccountID();
        lines.push_back({account, true, LineAmount(line->price(), line->Quantity())});
    }
    // The charges go together onto the COGS account. Since Calculate's Total is the line amounts
    // plus these charges, the entries flagged true add up to the Total placed below.
    lines.push_back({program::gCOGSAcctID, true, receipt.Shipping() + receipt.Taxes() + receipt.Miscellaneous()});
    lines.push_back({vendorPurchaseAcctID == -1 ? program::gAPAcctID : vendorPurchaseAcctID, false, receipt.Total()});
    return lines;
}

clsReceiving::clsReceiving()
    : RowObject(kRow, {ChildRows(kSelectLines), ChildRows(kSelectTaxes)})
{
    // A new receipt is dated today.
    m_f.ReceiptDate = vb::Today();
}

clsReceiving::~clsReceiving()
{
    // An unsaved receipt that has changed goes through kPrompt, and the receipt number and
    // m_numberUncommitted are passed along with kReceiptNumbers.
    ReleaseObject(IsDirty(), kPrompt, [this] { return Save(); }, {&kReceiptNumbers, static_cast<double>(m_f.Number), m_numberUncommitted});
}

std::vector<clsRcptTax*> clsReceiving::HeldTaxes() const
{
    std::vector<clsRcptTax*> taxes;
    // The count is clamped between 0 and the number of slots after 0: m_taxCount 5 with four slots
    // gives 3.
    const auto count = std::min<std::size_t>(static_cast<std::size_t>(std::max<std::int16_t>(m_taxCount, 0)),
                                             m_taxes.empty() ? 0 : m_taxes.size() - 1);
    for (std::size_t i = 1; i <= count; ++i) taxes.push_back(m_taxes[i].get());
    return taxes;
}

vb::Currency clsReceiving::Calculate()
{
    const std::vector<clsRcptTax*> taxes = HeldTaxes();
    // Everything is reset first, so repeated runs do not pile up, and amounts taken from a
    // purchase order's TaxTotal are replaced.
    m_f.Total = vb::Currency();
    m_f.Taxes = vb::Currency();
    for (clsRcptTax* tax : taxes) tax->Amount(vb::Currency());
    for (const auto& line : m_children) {
        const double gross = line->price().ToDouble() * line->Quantity();
        m_f.Total += vb::CCur(gross);
        for (clsRcptTax* tax : taxes) {
            // Every held tax is applied at its rate to every line's gross and rounded per line:
            // 10.00 times 3 at 0.07 gives 2.10; the charges are not taxed here.
            const vb::Currency lineTax = vb::CCur(gross * static_cast<double>(tax->TaxRate()));
            tax->Amount(tax->Amount() + lineTax);
            m_f.Taxes += lineTax;
        }
    }
    m_f.Total = m_f.Total + m_f.Shipping + m_f.Taxes + m_f.Miscellaneous;
    // The results are kept in m_f and the taxes; the callers shown ignore the value returned.
    return vb::Currency();
}

clsReceiptItem& clsReceiving::AddItem() { return m_children.Add(std::make_unique<clsReceiptItem>()); }

bool clsReceiving::DeleteItem(const std::string& bookmark)
{
    // The stored row is deleted through ChangeChildRows before the list lets go of the line.
    return m_children.Delete(bookmark,
                             [this](clsReceiptItem& line) { return ChangeChildRows([&] { return line.Delete(); }); });
}

clsRcptTax& clsReceiving::AddTax()
{
    ++m_taxCount;
    if (m_taxes.size() < static_cast<std::size_t>(m_taxCount) + 1) m_taxes.resize(static_cast<std::size_t>(m_taxCount) + 1);
    auto tax = std::make_shared<clsRcptTax>();
    // The first tax takes slot 1 and bookmark 0; the vector grows only when it has no slot yet.
    tax->Bookmark(vb::Variant(static_cast<std::int16_t>(m_taxCount - 1)));
    m_taxes[static_cast<std::size_t>(m_taxCount)] = tax;
    return *tax;
}

bool clsReceiving::Load()
{
    Call call(Handler::Untitled);
    return call.Run([&] {
        OpenConnection();
        TakeChildRows();
        const dao::Recordset header = program::gDB.OpenRecordset(kSelectHeader, dao::RecordsetType::Snapshot, {m_f.ID});
        // A missing header is reported and leaves the fields as they were.
        if (header.Eof()) {
            Report("Error loading receiving information.", shared::GetString(3));
            return false;
        }
        m_row.Read(call, header, m_f);
        // These become the old charges that the next save hands to each line.
        m_asLoaded = {m_f.Shipping, m_f.Taxes, m_f.Miscellaneous};
        // The list is cleared, so loading again does not duplicate the lines.
        m_children.Clear();
        for (dao::Recordset lines = program::gDB.OpenRecordset(kSelectLines, dao::RecordsetType::Snapshot, {m_f.ID});
             !lines.Eof(); lines.MoveNext()) {
            static_cast<void>(AddItem().Load(lines));  // a line that fails has shown its box
        }
        const bool taxesLoaded = LoadTaxes();
        // The stored TaxAmount values are replaced by the amounts worked from the rates and lines.
        Calculate();
        m_oldTotal = m_f.Total;
        m_numberUncommitted = false;
        return taxesLoaded;
    });
}

bool clsReceiving::LoadTaxes()
{
    Call call(Handler::Untitled);
    // This reset runs before Run, so even a failed read leaves an empty tax list.
    m_taxes.assign(1, nullptr);
    m_taxCount = 0;
    return call.Run([&] {
        program::gDB.EnsureLookupIndex("RcptTaxes", "RcptID");
        bool loaded = true;
        for (dao::Recordset rs = program::gDB.OpenRecordset(kSelectTaxes,
                                                            dao::RecordsetType::Snapshot, {m_f.ID});
             !rs.Eof(); rs.MoveNext()) {
            // loaded ends as the last tax's result, and it is true when there are no taxes.
            loaded = AddTax().LoadFromRecordset(rs);
        }
        return loaded;
    });
}

bool clsReceiving::Save()
{
    Call call(Handler::Untitled);
    return SaveWith(call, false);
}

bool clsReceiving::SaveWith(Call& call, bool posting)
{
    // The vendor is read before the unit of writes: its read may write and show boxes of its own.
    // The totals are taken inside it, from the lines as the save stores them.
    shared::CustInfo vendor;
    if (!call.Run([&] {
            // The lookup indexes are ensured before the unit opens, because the queries below
            // depend on them.
            call.Retry(EnsureReceiptIndexes);
            if (posting) vendor = shared::GetCustInfo(m_f.VendorID);
        })) {
        return false;
    }
    const bool saved = SaveUnit(
        call,
        [&] {
            // Totals are taken inside the unit, from the lines as they are about to be stored.
            Calculate();
            if (posting) {
                m_f.Posted = true;
                m_f.PostDate = vb::Today();
            }
            WriteReceipt(call);
            // When posting is refused, the unit fails and header, lines and taxes are not kept.
            if (posting && !PostEntry("RCPT ", std::to_string(m_f.Number), m_f.ReceiptDate,
                                      ReceiptPostingLines(*this, vendor.PurchaseAcctID))) {
                FailUnit();
            }
        },
        [&](RestoreOnFailure& restore) {
            // Each line and tax has its fields and row knowledge put back if the unit fails.
            for (const auto& line : m_children) line->Watch(restore);
            for (clsRcptTax* tax : HeldTaxes()) tax->Watch(restore);
        });
    // Only a save that landed moves the old charges forward.
    if (saved) m_asLoaded = {m_f.Shipping, m_f.Taxes, m_f.Miscellaneous};
    return saved;
}

void clsReceiving::WriteReceipt(Call& call)
{
    // The header is written first, because lines and taxes take m_f.ID from it.
    m_row.Write(call, m_f);

    dao::Recordset lines = program::gDB.OpenRecordset(kSelectLines, dao::RecordsetType::Dynaset, {m_f.ID});
    // This walks the list's own cursor, which ends past the last line.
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
        // False for a line without a product, whose row is stored all the same; a line that
        // failed otherwise has failed the unit.
        static_cast<void>(line.Save(lines));
    }
    for (clsRcptTax* tax : HeldTaxes()) {
        tax->ReceiptID(m_f.ID);
        // Checked tax by tax, so the taxes before an unnamed one have already been written within
        // the unit.
        RefuseUnnamedTax(*tax);
        if (!tax->Save()) FailUnit();
    }
}

bool clsReceiving::PostToGL()
{
    Call call(Handler::Titled, shared::GetString(3));
    // A receipt that is already posted is only saved, never posted a second time.
    return SaveWith(call, !m_f.Posted);
}

bool clsReceiving::GetRcptNum()
{
    m_f.Number = DrawDocumentNumber(kReceiptNumbers);
    // Marking the receipt dirty means that releasing it asks whether to save the new number.
    MarkDirty();
    return true;
}

bool clsReceiving::ReceiveEntirePO(std::int32_t purchaseOrderID)
{
    if (purchaseOrderID == -1) return false;
    // Taxes come first; LoadPOTaxes keeps any taxes the receipt already holds.
    LoadPOTaxes(purchaseOrderID);
    Call call(Handler::Silent);
    bool added = false;
    call.Run([&] {
        dao::Recordset rs = call.Retry([&] {
            return program::gDB.OpenRecordset("SELECT * FROM POItems WHERE POrderID = ?", dao::RecordsetType::Snapshot,
                                              {purchaseOrderID});
        });
        // The vendor is taken from the first order line's VendorID.
        if (!rs.Eof()) call.Next([&] { m_f.VendorID = rs.Value("VendorID").ToLong(); });
        for (dao::Recordset& row = rs; !row.Eof(); row.MoveNext()) {
            float ordered = 0;
            float received = 0;
            call.Next([&] { ordered = row.Value("Quantity").ToSingle(); });
            call.Next([&] { received = row.Value("Received").ToSingle(); });
            // Ordered 10 and received 4 gives a line of 6, while 10 and 10 is skipped.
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
    // An order with no lines at all also gets this message.
    if (!added) Report("This PO has already been fully received.", "PO Previously Received");
    Calculate();
    return true;
}

bool clsReceiving::LoadPOTaxes(std::int32_t purchaseOrderID)
{
    // A receipt that already has taxes keeps them, so a second order adds none.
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
            // Calculate later replaces this TaxTotal with amounts worked from the rate.
            call.Next([&] { tax.Amount(rs.Value("TaxTotal").ToCurrency()); });
            call.Next([&] { tax.GLAcctID(rs.Value("GLAcctID").ToLong()); });
            call.Next([&] { tax.SHIsTaxable(rs.Value("SHIsTaxable").ToBool()); });
            call.Next([&] { tax.TaxCode(rs.Value("TaxCode").ToString()); });
            call.Next([&] { tax.TaxID(rs.Value("TaxID").ToLong()); });
            call.Next([&] { tax.TaxOnTaxes(rs.Value("TaxOnTaxes").ToBool()); });
            call.Next([&] { CompleteFromTaxTable(tax); });
            // This replaces the Integer bookmark that AddTax set with the same zero-based index as
            // text.
            tax.Bookmark(vb::Variant(std::to_string(m_taxCount - 1)));
        }
    });
    return true;
}

}  // namespace objects
