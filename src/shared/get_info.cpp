#include "shared/get_info.h"

#include <string>
#include <vector>

#include "database/connection.h"
#include "platform/ui/ui_service.h"
#include "shared/customer_columns.h"
#include "program/error_handler.h"

namespace shared {

namespace {

using program::gDB;

constexpr const char* kLockedPrompt =
    "This record is currently locked.  Do you wish to unlock the record?  (Make sure that no one "
    "else is currently in this record first!)";
constexpr const char* kUnlockPrompt =
    "If someone else is in this record, it can cause the loss of data.  Continue?";

void OpenConnectionWhenClosed()
{
    if (program::gbDBOpen == 0) database::OpenMainDB();
}

// A rate stored in percent becomes a fraction; fractions and the -1 and -99 markers stay.
float AsFraction(float rate)
{
    while (rate >= 1) rate = static_cast<float>(rate / 100.0);
    return rate;
}

// The user takes over a lock that another user holds only after saying Yes twice.
bool UserTakesOverLock()
{
    return ui::Ui().MsgBox(kLockedPrompt, ui::MsgStyle::YesNo, "Locked Record!") == ui::MsgResult::Yes &&
           ui::Ui().MsgBox(kUnlockPrompt, ui::MsgStyle::YesNo, "Unlock record?") == ui::MsgResult::Yes;
}

// Writes the row's lock flag; an update that fails leaves the row as it was.
void WriteLockFlag(dao::Recordset& rs, bool locked)
{
    rs.Edit();
    rs.Fields("Locked") = vb::Variant(locked);
    try {
        rs.Update();
    } catch (const vb::Error&) {
        rs.CancelUpdate();
        throw;
    }
}

// The text of a column; "" when it is Null.
std::string Text(const dao::Recordset& rs, std::string_view column)
{
    const vb::Variant value = rs.Value(column);
    return value.IsNull() ? std::string() : value.ToString();
}

// Element 0 stays blank; the rows fill 1 to n.
std::vector<std::string> LoadContacts(std::int32_t lInternalCustID)
{
    dao::Recordset rs = program::gDB.OpenRecordset(
        "SELECT Name FROM Contacts WHERE InternalCustID = ? ORDER BY Name",
        dao::RecordsetType::Snapshot, {lInternalCustID});
    std::vector<std::string> contacts(1);
    for (; !rs.Eof(); rs.MoveNext()) contacts.push_back(Text(rs, "Name"));
    return contacts;
}

std::vector<ShipToAddress> LoadAddresses(std::int32_t lInternalCustID)
{
    dao::Recordset rs = program::gDB.OpenRecordset(
        "SELECT * FROM Addresses WHERE InternalCustID = ? ORDER BY Name, Street1",
        dao::RecordsetType::Snapshot, {lInternalCustID});
    std::vector<ShipToAddress> addresses(1);
    for (; !rs.Eof(); rs.MoveNext()) {
        ShipToAddress& address = addresses.emplace_back();
        // A Null key or flag leaves 0 or False.
        if (const vb::Variant id = rs.Value("AddressID"); !id.IsNull()) address.AddressID = id.ToLong();
        if (const vb::Variant flag = rs.Value("Default"); !flag.IsNull()) address.Default = flag.ToBool();
        address.Name = Text(rs, "Name");
        address.Street1 = Text(rs, "Street1");
        address.Street2 = Text(rs, "Street2");
        address.City = Text(rs, "City");
        address.State = Text(rs, "State");
        address.Zip = Text(rs, "Zip");
        address.Contact = Text(rs, "Contact");
        address.Phone = Text(rs, "Phone");
    }
    return addresses;
}

std::int16_t UpperBound(std::size_t elements) { return static_cast<std::int16_t>(elements - 1); }

}  // namespace

CustInfo GetCustInfo(std::int32_t lInternalCustID, bool bLock)
{
    CustInfo result;  // the blank record, until the row has been read and its lock written
    program::gnAddressCount = 0;
    program::gnContactCount = 0;
    if (lInternalCustID < 0) return result;

    try {
        OpenConnectionWhenClosed();
        dao::Recordset rs = program::RetryWhileLocked([&] {
            return program::gDB.OpenRecordset(kCustomerRowSql, dao::RecordsetType::Dynaset, {lInternalCustID});
        });
        if (rs.Eof()) return result;

        CustInfo rec;
        ReadCustomerColumns(rs, rec);
        const vb::Variant memo = rs.Value("Memo");
        rec.Memo = memo.IsNull() ? vb::Variant("") : vb::Variant(memo.ToString());
        rec.OldMemo = rec.Memo;
        for (float* rate : {&rec.TaxRate1, &rec.TaxRate2, &rec.TaxRate3}) *rate = AsFraction(*rate);

        if (bLock && rec.Locked && !UserTakesOverLock()) return result;
        // A load for editing takes the lock; any other load clears it, whoever held it. A flag
        // that already says so is not written, so reading an unlocked row writes nothing.
        if (rec.Locked != bLock) program::RetryWhileLocked([&] { WriteLockFlag(rs, bLock); });
        rs.Close();
        result = rec;

        rec.Contacts = program::RetryWhileLocked([&] { return LoadContacts(lInternalCustID); });
        program::gnContactCount = UpperBound(rec.Contacts.size());
        rec.Addresses = program::RetryWhileLocked([&] { return LoadAddresses(lInternalCustID); });
        program::gnAddressCount = UpperBound(rec.Addresses.size());
        rec.OSAmt = program::RetryWhileLocked([&] { return GetCustOutstanding(lInternalCustID); });
        result = std::move(rec);
    } catch (const vb::Error& error) {
        program::ShowError(error);
    }
    return result;
}

vb::Currency GetCustOutstanding(std::int32_t lInternalCustID)
{
    OpenConnectionWhenClosed();
    dao::Recordset rs = program::gDB.OpenRecordset(
        "SELECT SUM(Outstanding) AS OSAmt FROM Invoices WHERE Quote = 0 AND CustomerID = ?",
        dao::RecordsetType::Snapshot, {lInternalCustID});
    const vb::Variant total = rs.Value("OSAmt");
    return total.IsNull() ? vb::Currency() : total.ToCurrency();
}

}  // namespace shared
