// The customer record: one row of Customers (a customer, vendor or prospect) with the customer's
// ship-to addresses and contact names, the memo as loaded and the outstanding total. A record is
// a plain value: copies carry every field, texts and arrays included. Default construction gives
// the blank record (today's date in CCExpDate, no key, erased arrays).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/vb/currency.h"
#include "platform/vb/date.h"
#include "platform/vb/variant.h"

namespace shared {

// One ship-to address, a row of Addresses.
struct ShipToAddress {
    std::int32_t AddressID = 0;  // the row's autoincrement key
    std::string Name;
    std::string Street1;
    std::string Street2;
    std::string City;
    std::string State;
    std::string Zip;
    bool Default = false;
    std::string Contact;
    std::string Phone;

    bool operator==(const ShipToAddress&) const = default;
};

// Arrays Addresses and Contacts have lower bound 0: a loaded record holds its rows in elements
// 1 to n with element 0 blank ((0 To 0) when there are none); the blank record has them erased.
struct CustInfo {
    std::int32_t InternalCustID = -1;  // the row's key; -1 while the record has no row
    std::string CustomerID;            // the customer number users see
    std::string Name;
    double TaxRate = 0;
    std::vector<ShipToAddress> Addresses;
    std::string MailingAddress;
    std::string MailingAddress2;
    std::string MailingCity;
    std::string MailingState;
    std::string MailingZIPCode;
    std::string MasterPhone;
    std::string Phone2;
    std::string Fax;
    std::string Email;
    std::string WebAddress;
    std::string Salesman;
    std::string SalesCode;
    std::string SalesTerritory;
    std::int16_t Wholesale_Retail = 0;
    std::string WholesaleID;
    vb::Variant Memo = "";             // the memo text; Empty counts as ""
    vb::Variant OldMemo;               // the memo as loaded; Empty in a record that was not loaded
    std::vector<std::string> Contacts;  // contact names
    vb::Currency CreditLimit;
    vb::Currency Credit;
    vb::Currency OSAmt;                // outstanding total, set by GetCustInfo; never saved
    std::int16_t Status = 0;           // 1 customer, 2 vendor, 0 prospect
    std::int16_t PricingMethod = 0;
    double Discount = 0;
    std::string Source;
    std::string SelectionCode;
    std::string CCNumber;
    vb::Date CCExpDate = vb::Today();
    std::string CCType;
    bool IsTaxable = false;
    std::string Spare;                 // carried, never read or written
    float TaxRate1 = -1;               // a fraction after loading
    std::string TaxName1;
    bool Tax1SHIsTaxable = false;
    float TaxRate2 = -1;
    std::string TaxName2;
    bool Tax2SHIsTaxable = false;
    float TaxRate3 = -1;
    std::string TaxName3;
    bool Tax3SHIsTaxable = false;
    std::string UserDef1;
    std::string UserDef2;
    std::string UserDef3;
    std::string Terms;
    bool Locked = false;               // the row's lock flag as loaded; never saved
    std::int32_t SalesAcctID = -1;     // -1: none
    std::int32_t PurchaseAcctID = -1;  // -1: none
    std::string TaxIDNum;
    std::int16_t PmtDays = 0;
    std::int32_t TaxScheduleID = -1;   // -1: none

    bool operator==(const CustInfo&) const = default;
};

}  // namespace shared
