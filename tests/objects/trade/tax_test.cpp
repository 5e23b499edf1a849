/*
 * Checks taxes, tax schedules, receipt taxes and invoice lines against the fixture's database,
 * reading tables back with ValueOf and CountRows. Each message box a call shows must be queued
 * first with script.Expect, with the answer the box gets. A tax keeps its rate as a fraction in
 * memory but as a percent in the Taxes table. Schedules and taxes compare their stored state on
 * save, so an object loaded before another object's save is refused.
 */
#include <gtest/gtest.h>

#include <initializer_list>

#include "database/connection.h"
#include "objects/trade/clsInvoiceItem.h"
#include "objects/trade/clsRcptTax.h"
#include "objects/trade/clsTax.h"
#include "objects/trade/clsTaxSchedule.h"
#include "program/state.h"
#include "trade_fixture.h"

namespace {

using objects::clsInvoiceItem;
using objects::clsRcptTax;
using objects::clsTax;
using objects::clsTaxSchedule;
using objects_test::CountRows;
using objects_test::kTitle;
using objects_test::Money;
using trade_test::ValueOf;
using ui::ExpectedBox;
using ui::MsgResult;
using ui::PromptMatch;

using TaxTest = objects_test::ObjectsTest;

std::int32_t AddTaxRow(const char* code, float percent, bool onTaxes)
{
    clsTax tax;
    tax.TaxCode(code);
    tax.Name(std::string("Tax ") + code);
    tax.TaxRate(percent / 100.0F);
    tax.TaxOnTaxes(onTaxes);
    EXPECT_TRUE(tax.Save());
    return tax.TaxID();
}

// Saves a new schedule "S1" of the name with the taxes; gives its key.
std::int32_t SaveSchedule(const char* name, std::initializer_list<std::int32_t> taxIDs)
{
    clsTaxSchedule schedule;
    schedule.Code("S1");
    schedule.Name(name);
    for (const std::int32_t taxID : taxIDs) schedule.AddTax().TaxID(taxID);
    EXPECT_TRUE(schedule.Save());
    return schedule.ScheduleID();
}

// Save takes QBAcctID from gSalesTaxAcctID, which is why the global is set before the row is
// added.
TEST_F(TaxTest, the_rate_is_percent_in_the_table_and_a_fraction_in_the_object)
{
    program::gSalesTaxAcctID = 44;
    const std::int32_t id = AddTaxRow("ST", 7.25F, false);
    EXPECT_FLOAT_EQ(ValueOf("SELECT TaxRate FROM Taxes WHERE TaxesID = ?", {id}).ToSingle(), 7.25F);
    EXPECT_EQ(ValueOf("SELECT QBAcctID FROM Taxes WHERE TaxesID = ?", {id}).ToLong(), 44);
    // With TaxCode and QBAcctID cleared, Load fills in defaults: the code becomes "SalesTax<id>"
    // and the account comes back as 44.
    program::gDB.Execute("UPDATE Taxes SET TaxCode = NULL, QBAcctID = NULL WHERE TaxesID = ?", {id});
    clsTax tax;
    tax.TaxID(id);
    ASSERT_TRUE(tax.Load());
    EXPECT_FLOAT_EQ(tax.TaxRate(), 0.0725F);
    EXPECT_EQ(tax.TaxCode(), "SalesTax" + std::to_string(id));
    EXPECT_EQ(tax.QBAcctID(), 44);
    // Vendor is not written by Save; the column stays NULL, and the save updates the one row
    // instead of adding another.
    tax.Vendor("kept in memory");
    ASSERT_TRUE(tax.Save());
    EXPECT_EQ(CountRows("SELECT * FROM Taxes"), 1);
    EXPECT_TRUE(ValueOf("SELECT Vendor FROM Taxes WHERE TaxesID = ?", {id}).IsNull());

    // A key with no row makes Load return false and resets TaxID to -1, while Delete still returns
    // true for it.
    clsTax missing;
    missing.TaxID(id + 5);
    EXPECT_FALSE(missing.Load());
    EXPECT_EQ(missing.TaxID(), -1);
    EXPECT_TRUE(missing.Delete());
    EXPECT_TRUE(tax.Delete());
    EXPECT_EQ(CountRows("SELECT * FROM Taxes"), 0);
}

TEST_F(TaxTest, a_schedule_loads_its_taxes_on_goods_first_and_replaces_its_list)
{
    // Saved in the order {onTaxes, onGoods}, but Load puts the tax on goods at bookmark "0".
    const std::int32_t onTaxes = AddTaxRow("OT", 1, true);
    const std::int32_t onGoods = AddTaxRow("OG", 5, false);
    const std::int32_t id = SaveSchedule("Schedule 1", {onTaxes, onGoods});
    EXPECT_EQ(CountRows("SELECT * FROM TaxSchedTaxes WHERE TaxScheduleID = ?", {id}), 2);
    clsTaxSchedule schedule;
    schedule.ScheduleID(id);
    ASSERT_TRUE(schedule.Load());
    // A second Load replaces the list instead of appending to it, so the count stays 2.
    ASSERT_TRUE(schedule.Load());
    ASSERT_EQ(schedule.TaxCount(), 2);
    EXPECT_EQ(schedule.GetItemFromBookmark("0")->TaxID(), onGoods);
    EXPECT_EQ(schedule.GetItemFromBookmark("1")->TaxID(), onTaxes);
    EXPECT_EQ(schedule.GetItemFromBookmark("7"), nullptr);
    EXPECT_TRUE(schedule.Eof());
    // Removes the goods tax; Save rewrites only the schedule's link rows and leaves both Taxes
    // rows.
    EXPECT_TRUE(schedule.DeleteTax("0"));
    ASSERT_TRUE(schedule.Save());
    EXPECT_EQ(CountRows("SELECT * FROM TaxSchedTaxes WHERE TaxScheduleID = ?", {id}), 1);
    EXPECT_EQ(CountRows("SELECT * FROM Taxes"), 2);

    clsTaxSchedule unnamed;
    // Queued before Load because the box appears while loading a schedule that has no key set.
    script.Expect(ExpectedBox{"Error loading tax schedule.", MsgResult::Ok, PromptMatch::Exact, kTitle});
    EXPECT_FALSE(unnamed.Load());
    // An unknown key also fails, and no box is queued for it.
    unnamed.ScheduleID(id + 9);
    EXPECT_FALSE(unnamed.Load());
    // The added tax leaves unsaved changes, so the queued prompt comes when `unnamed` is released
    // at the end of the test, answered No.
    unnamed.AddTax();
    script.Expect(ExpectedBox{"Do you wish to save the changes to this tax schedule?", MsgResult::No,
                              PromptMatch::Exact, "Save changes?"});
}

// A schedule whose taxes another object changed, or a tax whose rate another changed, is refused
// when a stale object of it saves, and nothing of the other's work is undone.
TEST_F(TaxTest, stale_schedules_and_taxes_are_refused)
{
    const std::int32_t first = AddTaxRow("T1", 1, false);
    const std::int32_t second = AddTaxRow("T2", 2, false);
    const std::int32_t scheduleID = SaveSchedule("Schedule", {first, second});
    // Queues the box that announces the stale save refused next.
    const auto refused = [&] {
        script.Expect(ExpectedBox{objects_test::kChangedByAnother, MsgResult::Ok, PromptMatch::Exact, kTitle});
    };

    {
        clsTaxSchedule staleSchedule, otherSchedule;
        objects_test::LoadTwice(staleSchedule, otherSchedule, &clsTaxSchedule::ScheduleID, scheduleID);
        // The other copy drops a tax, so the stale copy's list no longer matches the stored rows.
        ASSERT_TRUE(otherSchedule.DeleteTax("0"));
        ASSERT_TRUE(otherSchedule.Save());
        staleSchedule.Name("Schedule 1");
        refused();
        EXPECT_FALSE(staleSchedule.Save());
        EXPECT_EQ(CountRows("SELECT * FROM TaxSchedTaxes WHERE TaxScheduleID = ?", {scheduleID}), 1);
        EXPECT_EQ(ValueOf("SELECT Name FROM TaxSchedules WHERE TaxScheduleID = ?", {scheduleID}).ToString(), "Schedule");
        // The refused schedule still holds its rename, so it asks to save when released at the
        // closing brace.
        script.Expect(ExpectedBox{"Do you wish to save the changes to this tax schedule?", MsgResult::No,
                                  PromptMatch::Exact, "Save changes?"});
    }

    clsTax staleTax, otherTax;
    objects_test::LoadTwice(staleTax, otherTax, &clsTax::TaxID, first);
    otherTax.TaxRate(0.03F);
    ASSERT_TRUE(otherTax.Save());
    staleTax.Name("County tax");
    refused();
    EXPECT_FALSE(staleTax.Save());
    EXPECT_FLOAT_EQ(ValueOf("SELECT TaxRate FROM Taxes WHERE TaxesID = ?", {first}).ToSingle(), 3.0F);
    EXPECT_EQ(ValueOf("SELECT TaxName FROM Taxes WHERE TaxesID = ?", {first}).ToString(), "Tax T1");
}

TEST_F(TaxTest, a_receipt_tax_refused_by_the_table_keeps_its_key_unset)
{
    clsRcptTax tax;
    tax.ReceiptID(3);
    tax.TaxCode("ST");
    // A receipt tax with no name is refused by the table with a box starting "Error 3315", and its
    // key stays -1.
    script.Expect(ExpectedBox{"Error 3315", MsgResult::Ok, PromptMatch::Prefix, "Error"});
    EXPECT_FALSE(tax.Save());
    EXPECT_EQ(tax.RcptTaxID(), -1);
    tax.Name("State");
    ASSERT_TRUE(tax.Save());
    const std::int32_t id = tax.RcptTaxID();
    // A second save updates the same row: the key is unchanged and RcptTaxes still has one row.
    ASSERT_TRUE(tax.Save());
    EXPECT_EQ(tax.RcptTaxID(), id);
    EXPECT_EQ(CountRows("SELECT * FROM RcptTaxes"), 1);
    program::gDB.Execute("UPDATE RcptTaxes SET TaxName = NULL, TaxCode = NULL, TaxRate = NULL WHERE RcptTaxID = ?", {id});
    clsRcptTax loaded;
    // A NULL TaxRate in the row leaves this preset 0.5 as it is, while NULL text columns load as
    // empty strings.
    loaded.TaxRate(0.5F);
    const dao::Recordset rs = program::gDB.OpenRecordset("SELECT * FROM RcptTaxes", dao::RecordsetType::Snapshot);
    EXPECT_TRUE(loaded.LoadFromRecordset(rs));
    EXPECT_EQ(loaded.Name(), "");
    EXPECT_EQ(loaded.TaxCode(), "");
    EXPECT_FLOAT_EQ(loaded.TaxRate(), 0.5F);
}

TEST_F(TaxTest, an_invoice_line_takes_its_product_accounts_and_ships_stock_in_whole_units)
{
    program::gInvAcctID = 1;
    program::gSalesAcctID = 2;
    program::gCOGSAcctID = 3;
    // IncAcctID -1 and a NULL COGSAcctID fall back to gSalesAcctID (2) and gCOGSAcctID (3);
    // InvAcctID 11 is taken from the product.
    program::gDB.Execute("INSERT INTO Products (ProductID, Description, OnHand, InvAcctID, IncAcctID, COGSAcctID) "
                         "VALUES (101, 'P', 20, 11, -1, NULL)");
    clsInvoiceItem line;
    line.ProductID(101);
    EXPECT_EQ(line.InventoryAccount(), 11);
    EXPECT_EQ(line.SalesAccount(), 2);
    EXPECT_EQ(line.COGSAccount(), 3);
    line.Quantity(3);
    line.Cost(Money("2.5"));
    line.ShippedQuantity(9);
    // 3 × 2.5 = 7.5; the shipped quantity of 9 plays no part in the cost.
    EXPECT_EQ(line.TotalCost(), Money("7.5"));
    ASSERT_TRUE(line.Save());
    // Each Save adds another Sales row, so two rows match, and Description is left NULL.
    ASSERT_TRUE(line.Save());
    EXPECT_EQ(CountRows("SELECT * FROM Sales WHERE TotalCost = 7.5 AND Description IS NULL"), 2);

    dao::Recordset products = program::gDB.OpenRecordset("SELECT * FROM Products", dao::RecordsetType::Dynaset);
    const struct {
        float shipped;
        std::int32_t onHand;
    } steps[] = {{5, 15}, {5, 15}, {2.5F, 17}, {1, 19}};
    for (const auto& step : steps) {
        line.ShippedQuantity(step.shipped);
        EXPECT_TRUE(line.AdjustInventory(products));
        EXPECT_EQ(ValueOf("SELECT OnHand FROM Products WHERE ProductID = 101").ToLong(), step.onHand) << step.shipped;
    }
    // LineNum() throws vb::Error on 40000, although LoadFromRecordset of the same row succeeds.
    program::gDB.Execute("UPDATE Sales SET LineNum = 40000");
    const dao::Recordset sales = program::gDB.OpenRecordset("SELECT * FROM Sales", dao::RecordsetType::Snapshot);
    clsInvoiceItem loaded;
    ASSERT_TRUE(loaded.LoadFromRecordset(sales));
    EXPECT_THROW(loaded.LineNum(), vb::Error);
    // A loaded line has OriginalQuantity 0, and its InventoryAccount again comes from the product
    // row.
    EXPECT_EQ(loaded.OriginalQuantity(), 0);
    EXPECT_EQ(loaded.InventoryAccount(), 11);
}

}  // namespace
