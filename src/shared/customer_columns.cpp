/*
 * Maps each stored Customers column to a CustInfo field in one table, with its rule for reading a
 * Null and, for some columns, a rule for writing. Reading walks the table against a recordset,
 * while writing goes through ordinal positions resolved once by CustomerColumnPositions. Those
 * positions are kept in table order, so WriteCustomerColumns pairs at.columns[i] with kColumns[i].
 * A positions object must therefore be built from a recordset holding every listed column before
 * any write. Memo, addresses, contacts, OSAmt and Spare have no entry in the table; the memo's
 * position is kept apart.
 */
#include "shared/customer_columns.h"

#include <array>

namespace shared {

namespace {

using enum database::Write;
constexpr database::Read IfNotNull = database::Read::IfNotNull;  // a Null column leaves its field as it is

// Names must match the Customers columns exactly, since CustomerColumnPositions looks each one up
// by name. InternalCustID and Locked are read but marked Never, so the key and lock flag are not
// written back. An entry given only a read rule takes CustomerColumn's default write rule.
constexpr std::array kColumns = std::to_array<CustomerColumn>({
    {"InternalCustID", &CustInfo::InternalCustID, IfNotNull, Never},
    {"CustomerID", &CustInfo::CustomerID, IfNotNull, IfNotEmpty},
    {"Name", &CustInfo::Name, IfNotNull, IfNotEmpty},
    {"TaxRate", &CustInfo::TaxRate, IfNotNull},
    {"MailingAddress", &CustInfo::MailingAddress, IfNotNull, SpaceWhenEmpty},
    {"MailingAddress2", &CustInfo::MailingAddress2, IfNotNull, SpaceWhenEmpty},
    {"MailingCity", &CustInfo::MailingCity, IfNotNull, SpaceWhenEmpty},
    {"MailingState", &CustInfo::MailingState, IfNotNull, SpaceWhenEmpty},
    {"MailingZIPCode", &CustInfo::MailingZIPCode, IfNotNull, SpaceWhenEmpty},
    {"MasterPhone", &CustInfo::MasterPhone, IfNotNull, SpaceWhenEmpty},
    {"Phone2", &CustInfo::Phone2, IfNotNull, SpaceWhenEmpty},
    {"Fax", &CustInfo::Fax, IfNotNull, SpaceWhenEmpty},
    {"Email", &CustInfo::Email, IfNotNull, SpaceWhenEmpty},
    {"WebAddress", &CustInfo::WebAddress, IfNotNull, SpaceWhenEmpty},
    {"Salesman", &CustInfo::Salesman, IfNotNull, SpaceWhenEmpty},
    {"SalesCode", &CustInfo::SalesCode, IfNotNull, SpaceWhenEmpty},
    {"SalesTerritory", &CustInfo::SalesTerritory, IfNotNull, SpaceWhenEmpty},
    {"CreditLimit", &CustInfo::CreditLimit, IfNotNull},
    {"Credit", &CustInfo::Credit, IfNotNull},
    {"Wholesale_Retail", &CustInfo::Wholesale_Retail, IfNotNull},
    {"WholesaleID", &CustInfo::WholesaleID, IfNotNull, SpaceWhenEmpty},
    {"Status", &CustInfo::Status, IfNotNull},
    {"PricingMethod", &CustInfo::PricingMethod, IfNotNull},
    {"Discount", &CustInfo::Discount, IfNotNull},
    {"Source", &CustInfo::Source, IfNotNull, SpaceWhenEmpty},
    {"SelectionCode", &CustInfo::SelectionCode, IfNotNull, SpaceWhenEmpty},
    {"CCNumber", &CustInfo::CCNumber, IfNotNull, SpaceWhenEmpty},
    {"CCExpDate", &CustInfo::CCExpDate, IfNotNull},
    {"CCType", &CustInfo::CCType, IfNotNull, SpaceWhenEmpty},
    {"TaxRate1", &CustInfo::TaxRate1, IfNotNull},
    {"TaxName1", &CustInfo::TaxName1, IfNotNull, SpaceWhenEmpty},
    {"Tax1SHIsTaxable", &CustInfo::Tax1SHIsTaxable, IfNotNull},
    {"TaxRate2", &CustInfo::TaxRate2, IfNotNull},
    {"TaxName2", &CustInfo::TaxName2, IfNotNull, SpaceWhenEmpty},
    {"Tax2SHIsTaxable", &CustInfo::Tax2SHIsTaxable, IfNotNull},
    {"TaxRate3", &CustInfo::TaxRate3, IfNotNull},
    {"TaxName3", &CustInfo::TaxName3, IfNotNull, SpaceWhenEmpty},
    {"Tax3SHIsTaxable", &CustInfo::Tax3SHIsTaxable, IfNotNull},
    {"UserDef1", &CustInfo::UserDef1, IfNotNull},
    {"UserDef2", &CustInfo::UserDef2, IfNotNull},
    {"UserDef3", &CustInfo::UserDef3, IfNotNull},
    {"IsTaxable", &CustInfo::IsTaxable, IfNotNull},
    {"Terms", &CustInfo::Terms, IfNotNull, SpaceWhenEmpty},
    {"SalesAcctID", &CustInfo::SalesAcctID, IfNotNull},
    {"PurchaseAcctID", &CustInfo::PurchaseAcctID, IfNotNull},
    {"TaxIDNum", &CustInfo::TaxIDNum, IfNotNull, SpaceWhenEmpty},
    {"Locked", &CustInfo::Locked, IfNotNull, Never},
    {"PmtDays", &CustInfo::PmtDays, IfNotNull},
    {"TaxScheduleID", &CustInfo::TaxScheduleID, IfNotNull},
});

}  // namespace

void ReadCustomerColumns(const dao::Recordset& rs, CustInfo& rec)
{
    // Reads in table order into rec. Every column is IfNotNull, so a Null leaves the value rec
    // already held, and the record passed in decides what such columns end up as.
    for (const CustomerColumn& column : kColumns) database::ReadColumn(rs, rec, column);
}

CustomerColumnPositions::CustomerColumnPositions(dao::Recordset& rs)
    : key(rs.Fields("InternalCustID").OrdinalPosition()), memo(rs.Fields("Memo").OrdinalPosition())
{
    // One position is pushed per table entry, in table order, so columns.size() equals
    // kColumns.size(), which WriteCustomerColumns indexes by.
    for (const CustomerColumn& column : kColumns) columns.push_back(rs.Fields(column.name).OrdinalPosition());
}

void WriteCustomerColumns(dao::Recordset& rs, const CustomerColumnPositions& at, const CustInfo& rec)
{
    // Reaches each field by its stored ordinal, so `at` must come from a recordset with the same
    // column layout as rs.
    for (std::size_t i = 0; i < kColumns.size(); ++i) database::WriteColumn(rs.Fields(at.columns[i]), rec, kColumns[i]);
}

}  // namespace shared
