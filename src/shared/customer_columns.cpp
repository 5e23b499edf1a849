#include "shared/customer_columns.h"

#include <array>
#include <type_traits>

namespace shared {

namespace {

using enum ColumnWrite;

constexpr std::array kColumns = std::to_array<CustomerColumn>({
    {"InternalCustID", &CustInfo::InternalCustID, Never},
    {"CustomerID", &CustInfo::CustomerID, SkipWhenBlank},
    {"Name", &CustInfo::Name, SkipWhenBlank},
    {"TaxRate", &CustInfo::TaxRate},
    {"MailingAddress", &CustInfo::MailingAddress, SpaceWhenBlank},
    {"MailingAddress2", &CustInfo::MailingAddress2, SpaceWhenBlank},
    {"MailingCity", &CustInfo::MailingCity, SpaceWhenBlank},
    {"MailingState", &CustInfo::MailingState, SpaceWhenBlank},
    {"MailingZIPCode", &CustInfo::MailingZIPCode, SpaceWhenBlank},
    {"MasterPhone", &CustInfo::MasterPhone, SpaceWhenBlank},
    {"Phone2", &CustInfo::Phone2, SpaceWhenBlank},
    {"Fax", &CustInfo::Fax, SpaceWhenBlank},
    {"Email", &CustInfo::Email, SpaceWhenBlank},
    {"WebAddress", &CustInfo::WebAddress, SpaceWhenBlank},
    {"Salesman", &CustInfo::Salesman, SpaceWhenBlank},
    {"SalesCode", &CustInfo::SalesCode, SpaceWhenBlank},
    {"SalesTerritory", &CustInfo::SalesTerritory, SpaceWhenBlank},
    {"CreditLimit", &CustInfo::CreditLimit},
    {"Credit", &CustInfo::Credit},
    {"Wholesale_Retail", &CustInfo::Wholesale_Retail},
    {"WholesaleID", &CustInfo::WholesaleID, SpaceWhenBlank},
    {"Status", &CustInfo::Status},
    {"PricingMethod", &CustInfo::PricingMethod},
    {"Discount", &CustInfo::Discount},
    {"Source", &CustInfo::Source, SpaceWhenBlank},
    {"SelectionCode", &CustInfo::SelectionCode, SpaceWhenBlank},
    {"CCNumber", &CustInfo::CCNumber, SpaceWhenBlank},
    {"CCExpDate", &CustInfo::CCExpDate},
    {"CCType", &CustInfo::CCType, SpaceWhenBlank},
    {"TaxRate1", &CustInfo::TaxRate1},
    {"TaxName1", &CustInfo::TaxName1, SpaceWhenBlank},
    {"Tax1SHIsTaxable", &CustInfo::Tax1SHIsTaxable},
    {"TaxRate2", &CustInfo::TaxRate2},
    {"TaxName2", &CustInfo::TaxName2, SpaceWhenBlank},
    {"Tax2SHIsTaxable", &CustInfo::Tax2SHIsTaxable},
    {"TaxRate3", &CustInfo::TaxRate3},
    {"TaxName3", &CustInfo::TaxName3, SpaceWhenBlank},
    {"Tax3SHIsTaxable", &CustInfo::Tax3SHIsTaxable},
    {"UserDef1", &CustInfo::UserDef1},
    {"UserDef2", &CustInfo::UserDef2},
    {"UserDef3", &CustInfo::UserDef3},
    {"IsTaxable", &CustInfo::IsTaxable},
    {"Terms", &CustInfo::Terms, SpaceWhenBlank},
    {"SalesAcctID", &CustInfo::SalesAcctID},
    {"PurchaseAcctID", &CustInfo::PurchaseAcctID},
    {"TaxIDNum", &CustInfo::TaxIDNum, SpaceWhenBlank},
    {"Locked", &CustInfo::Locked, Never},
    {"PmtDays", &CustInfo::PmtDays},
    {"TaxScheduleID", &CustInfo::TaxScheduleID},
});

// The value of a Variant as the field's type, converted as the runtime converts.
template <typename T>
T As(const vb::Variant& value)
{
    if constexpr (std::is_same_v<T, std::string>) return value.ToString();
    else if constexpr (std::is_same_v<T, double>) return value.ToDouble();
    else if constexpr (std::is_same_v<T, float>) return value.ToSingle();
    else if constexpr (std::is_same_v<T, std::int16_t>) return value.ToInteger();
    else if constexpr (std::is_same_v<T, std::int32_t>) return value.ToLong();
    else if constexpr (std::is_same_v<T, bool>) return value.ToBool();
    else if constexpr (std::is_same_v<T, vb::Currency>) return value.ToCurrency();
    else return value.ToDate();
}

}  // namespace

void ReadCustomerColumns(const dao::Recordset& rs, CustInfo& rec)
{
    for (const CustomerColumn& column : kColumns) {
        const vb::Variant value = rs.Value(column.name);
        if (value.IsNull()) continue;
        std::visit([&]<typename T>(T CustInfo::*member) { rec.*member = As<T>(value); }, column.field);
    }
}

CustomerColumnPositions::CustomerColumnPositions(dao::Recordset& rs)
    : key(rs.Fields("InternalCustID").OrdinalPosition()), memo(rs.Fields("Memo").OrdinalPosition())
{
    for (const CustomerColumn& column : kColumns) columns.push_back(rs.Fields(column.name).OrdinalPosition());
}

void WriteCustomerColumns(dao::Recordset& rs, const CustomerColumnPositions& at, const CustInfo& rec)
{
    for (std::size_t i = 0; i < kColumns.size(); ++i) {
        const CustomerColumn& column = kColumns[i];
        if (column.write == Never) continue;
        std::visit(
            [&]<typename T>(T CustInfo::*member) {
                const T& value = rec.*member;
                if constexpr (std::is_same_v<T, std::string>) {
                    if (value.empty() && column.write == SkipWhenBlank) return;
                    if (value.empty() && column.write == SpaceWhenBlank) {
                        rs.Fields(at.columns[i]) = vb::Variant(" ");
                        return;
                    }
                }
                rs.Fields(at.columns[i]) = vb::Variant(value);
            },
            column.field);
    }
}

}  // namespace shared
