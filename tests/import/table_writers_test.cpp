/*
 * Tests TableWriters, which saves categories, products and customers with their address and
 * contact rows, either one at a time or in batches released after a time span. Each test goes
 * through the fixture's scripted UI, which counts yields and checks expected message boxes, a
 * clock the tests advance by hand, and dao's injected lock failures. BatchRecords must come before
 * the saves it should batch. WriteRecords or Close writes whatever still waits. A locked write is
 * retried with one yield per retry, 200 retries in all, before the lock error box is shown.
 */
#include "import/table_writers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "database/connection.h"
#include "import/import_records.h"
#include "import_fixture.h"
#include "platform/dao/dao.h"

namespace importer {
namespace {

using importtest::Text;

class TableWritersTest : public importtest::ImportTest {
protected:
    TableWriters writers;
    // Taken when the fixture is built, so each test counts only the yields its own saves cause;
    // the base fixture, and with it script, is constructed before this member.
    const int yieldsBefore = script.DoEventsCount();
};

TEST_F(TableWritersTest, adds_only_the_categories_the_table_lacks) {
    database::OpenMainDB();
    program::gDB.Execute("INSERT INTO Categories (Category) VALUES ('toner')");
    CategoryList names;
    // The stored 'toner' matches "Toner" despite the case, so only O'Brien is new and the row
    // keeps the stored spelling.
    names.Add("Toner");
    names.Add("O'Brien");
    writers.SaveCategories(names);
    // A second save of the same names adds nothing, so no duplicates come from repeating a list.
    writers.SaveCategories(names);
    const auto rows = Rows("SELECT Category FROM Categories ORDER BY Category");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(Text(rows[0], "Category"), "O'Brien");
    EXPECT_EQ(Text(rows[1], "Category"), "toner");
    EXPECT_NE(program::gbDBOpen, 0);  // the writers leave the connection as it is
}

TEST_F(TableWritersTest, waits_for_a_locked_category_table) {
    CategoryList names;
    names.Add("Toner");
    // Three failed writes followed by a success: the save should yield once per retry and still
    // store the row.
    dao::testing::FailNextWritesWithLock(3);
    writers.SaveCategories(names);
    EXPECT_EQ(script.DoEventsCount() - yieldsBefore, 3);
    EXPECT_EQ(Rows("SELECT * FROM Categories").size(), 1u);
}

TEST_F(TableWritersTest, a_lock_that_stays_is_reported_after_200_retries) {
    CategoryList names;
    names.Add("Toner");
    names.Add("Paper");
    // 1000 failures outlast the retry limit, so the lock error box with an empty title has to
    // appear.
    dao::testing::FailNextWritesWithLock(1000);
    script.Expect({.prompt = "Error 3186: ", .match = ui::PromptMatch::Prefix, .title = ""});
    writers.SaveCategories(names);
    // Clears the failures left over so they cannot reach the writes and queries that follow.
    dao::testing::FailNextWritesWithLock(0);
    // The two names share one budget of 200 retries rather than 200 each, and neither of them is
    // stored.
    EXPECT_EQ(script.DoEventsCount() - yieldsBefore, 200);
    EXPECT_TRUE(Rows("SELECT * FROM Categories").empty());
}

TEST_F(TableWritersTest, the_lookups_and_adds_of_categories_share_one_transaction) {
    // Another user adds the same name meanwhile, under a lock that ends at the first yield.
    database::OpenMainDB();
    // A second connection on the same file plays the other user; its open transaction holds the
    // lock on the new row.
    const dao::Database other = dao::Workspace().OpenDatabase(program::gDB.Name());
    std::optional<dao::Transaction> othersWrite(std::in_place, other);
    other.Execute("INSERT INTO Categories (Category) VALUES ('Toner')");
    // The other user commits at the first yield, so SaveCategories meets the lock once and then
    // retries.
    importtest::OnYield(script, 1, [&] { othersWrite->Commit(); });
    CategoryList names;
    names.Add("toner");
    writers.SaveCategories(names);
    const auto rows = Rows("SELECT Category FROM Categories");
    ASSERT_EQ(rows.size(), 1u);
    // Only the other user's 'Toner' remains, which shows that the lookup was repeated inside the
    // retried transaction and was not decided before the wait.
    EXPECT_EQ(Text(rows[0], "Category"), "Toner");
}

// Slot 0 of both the addresses and the contacts is left empty; the tests expect one address row
// and one contact row per customer, both from slot 1.
shared::CustInfo Customer(const std::string& name) {
    shared::CustInfo rec;
    rec.Name = name;
    rec.Addresses.resize(2);
    rec.Addresses[1].City = name + " City";
    rec.Contacts = {"", name + " Contact"};
    return rec;
}

TEST_F(TableWritersTest, batched_records_wait_until_written_and_land_whole) {
    // With a span of an hour, the clock never releases the batch by itself; only the first record
    // and WriteRecords write anything.
    writers.BatchRecords(std::chrono::hours(1));
    for (const char* name : {"First", "Second", "Third"}) {
        shared::CustInfo rec = Customer(name);
        writers.SaveCustomer(rec);
    }
    // The first record came after a quiet span and was written at once; the others wait.
    EXPECT_EQ(Rows("SELECT Name FROM Customers").size(), 1u);
    // Writes the two records that wait, each together with its address and contact.
    writers.WriteRecords();
    const auto customers = Rows("SELECT InternalCustID, Name FROM Customers ORDER BY InternalCustID");
    ASSERT_EQ(customers.size(), 3u);
    for (const auto& customer : customers) {
        // Each address and contact row is found through its customer's key and checked against
        // that customer's name, so no row is attached to the wrong customer.
        const std::string where = " WHERE InternalCustID = " + Text(customer, "InternalCustID");
        EXPECT_EQ(Text(Rows("SELECT City FROM Addresses" + where).at(0), "City"), Text(customer, "Name") + " City");
        EXPECT_EQ(Text(Rows("SELECT Name FROM Contacts" + where).at(0), "Name"), Text(customer, "Name") + " Contact");
    }
}

TEST_F(TableWritersTest, waiting_records_are_written_once_the_span_has_passed) {
    // Timeline: First is written at 0 s and Second waits; Third waits at 0.5 s; at 1.0 s a full
    // span has passed since the last write, so Fourth is written along with the two waiting
    // records; Fifth then waits again.
    writers.BatchRecords(std::chrono::seconds(1));
    const auto save = [&](const char* name) {
        shared::CustInfo rec = Customer(name);
        writers.SaveCustomer(rec);
        return Rows("SELECT Name FROM Customers").size();
    };
    EXPECT_EQ(save("First"), 1u);  // the first record of a file is written at once
    EXPECT_EQ(save("Second"), 1u);
    // This clock is the fixture's, advanced by hand and never by real time.
    clock.Advance(0.5);
    EXPECT_EQ(save("Third"), 1u);
    clock.Advance(0.5);
    EXPECT_EQ(save("Fourth"), 4u);  // the span since the last write has passed: all are written
    EXPECT_EQ(save("Fifth"), 4u);
}

// The records that may wait follow what one span writes: after a batch written in no time at
// all, many more than the first 800 wait.
TEST_F(TableWritersTest, a_fast_writer_lets_more_records_wait_for_their_batch) {
    writers.BatchRecords(std::chrono::hours(1));
    const auto save = [&](int count) {
        for (int i = 0; i < count; ++i) {
            shared::CustInfo rec = Customer("Customer " + std::to_string(i));
            writers.SaveCustomer(rec);
        }
        return Rows("SELECT InternalCustID FROM Customers").size();
    };
    EXPECT_EQ(save(800), 1u);     // the first is written at once, 799 wait
    EXPECT_EQ(save(1), 801u);     // 800 wait: they are written, in no time on this clock
    EXPECT_EQ(save(5000), 801u);  // so many more may wait
    // 1 + 800 + 5000 gives 5801 customers once the rest are written.
    writers.WriteRecords();
    EXPECT_EQ(Rows("SELECT InternalCustID FROM Customers").size(), 5801u);
}

TEST_F(TableWritersTest, a_batch_that_meets_a_lasting_lock_skips_one_record_and_writes_the_rest) {
    writers.BatchRecords(std::chrono::hours(1));
    shared::CustInfo first = Customer("First");
    writers.SaveCustomer(first);
    for (const char* name : {"Second", "Third"}) {
        shared::CustInfo rec = Customer(name);
        writers.SaveCustomer(rec);
    }
    // 201 failures are the first try plus 200 retries, all spent on Second's write; Second is
    // given up and Third then meets no lock.
    dao::testing::FailNextWritesWithLock(201);
    script.Expect({.prompt = "Error 3186: ", .match = ui::PromptMatch::Prefix, .title = ""});
    // Close writes the records that still wait.
    writers.Close();
    const auto customers = Rows("SELECT Name FROM Customers ORDER BY InternalCustID");
    ASSERT_EQ(customers.size(), 2u);
    EXPECT_EQ(Text(customers[0], "Name"), "First");
    EXPECT_EQ(Text(customers[1], "Name"), "Third");
    // Two address rows and two contact rows, for First and Third: the skipped customer leaves none
    // behind.
    EXPECT_EQ(Rows("SELECT * FROM Addresses").size(), 2u);
    EXPECT_EQ(Rows("SELECT * FROM Contacts").size(), 2u);
}

TEST_F(TableWritersTest, batched_records_take_fresh_keys_past_every_stored_one) {
    writers.BatchRecords(std::chrono::hours(1));
    // A key of -1 marks a record without a key of its own.
    for (const auto& [name, key] : {std::pair{"First", -1}, {"Second", -1}, {"Own key", 2}, {"Fourth", -1}}) {
        shared::CustInfo rec = Customer(name);
        rec.InternalCustID = key;
        writers.SaveCustomer(rec);
    }
    writers.WriteRecords();
    const auto customers = Rows("SELECT InternalCustID, Name FROM Customers ORDER BY InternalCustID");
    ASSERT_EQ(customers.size(), 4u);
    const char* const names[] = {"First", "Second", "Own key", "Fourth"};
    for (std::size_t i = 0; i < customers.size(); ++i) {
        // The keys 0 to 3 follow the save order, so the record given 2 ends at 2 and Fourth gets
        // 3, with no key used twice.
        EXPECT_EQ(Text(customers[i], "InternalCustID"), std::to_string(i)) << names[i];
        EXPECT_EQ(Text(customers[i], "Name"), names[i]);
    }
}

// Products read while others wait all carry the same next key; written, each takes the next free
// one. A product that fails is shown once the batch is committed, and the others are kept.
TEST_F(TableWritersTest, batched_products_take_the_next_free_keys) {
    writers.BatchRecords(std::chrono::hours(1));
    for (const char* description : {"First", "Second", "", "Fourth"}) {
        ProductInfo product;
        // While the others wait, only First is in the table, so Second, the empty one and Fourth
        // all carry 1; once written they take 1 and 2, and the empty description is refused.
        product.ProductID = static_cast<std::int32_t>(Rows("SELECT * FROM Products").size());  // as ClearProduct does
        product.Description = description;
        writers.SaveProduct(product);
    }
    EXPECT_EQ(Rows("SELECT * FROM Products").size(), 1u);
    script.Expect({.prompt = "Error 3315: ",
                   .match = ui::PromptMatch::Prefix,
                   .title = "Lumetra Error",
                   .style = ui::MsgStyle::OkInformation});
    writers.WriteRecords();
    const auto rows = Rows("SELECT ProductID, Description FROM Products ORDER BY ProductID");
    ASSERT_EQ(rows.size(), 3u);
    const char* const descriptions[] = {"First", "Second", "Fourth"};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(Text(rows[i], "ProductID"), std::to_string(i));
        EXPECT_EQ(Text(rows[i], "Description"), descriptions[i]);
    }
    // Stored counts the three products that landed, First among them, and not the refused one.
    EXPECT_EQ(writers.Stored(), 3);
}

TEST_F(TableWritersTest, a_product_is_a_part_or_a_cartridge) {
    for (const bool parts : {true, false}) {
        // This flag, read at each save, decides whether the product is marked as a part or as a
        // cartridge.
        gbServiceParts = parts;
        ProductInfo product;
        product.ProductID = parts ? 1 : 2;
        product.ItemCode = "  TN-1  ";
        product.Description = " Toner ";
        product.Category = "Toner";
        product.T2Min = 5;
        product.T2Price = vb::Currency::FromWhole(9);
        writers.SaveProduct(product);
    }
    const auto rows = Rows("SELECT * FROM Products ORDER BY ProductID");
    ASSERT_EQ(rows.size(), 2u);
    // rows[1] holds key 2, the product saved with the flag off.
    importtest::ExpectColumns(rows[1], {{"IsPart", "False"}, {"IsCartridge", "True"}});
    // The item code and the description are stored without their surrounding spaces.
    importtest::ExpectColumns(rows[0], {
        {"IsPart", "True"},
        {"IsCartridge", "False"},
        {"ItemCode", "TN-1"},
        {"Description", "Toner"},
        {"T2Min", "5"},
        {"T2Price", "9"},
    });
}

TEST_F(TableWritersTest, a_failed_product_leaves_the_writer_usable) {
    ProductInfo product;  // no description: the Products table refuses it
    script.Expect({.prompt = "Error 3315: ",
                   .match = ui::PromptMatch::Prefix,
                   .title = "Lumetra Error",
                   .style = ui::MsgStyle::OkInformation});
    // The refusal is shown as a box, and the same writer then stores the corrected product.
    writers.SaveProduct(product);
    product.Description = "Toner";
    writers.SaveProduct(product);
    EXPECT_EQ(Rows("SELECT * FROM Products").size(), 1u);
}

TEST_F(TableWritersTest, a_product_key_taken_meanwhile_gives_way_to_the_next_free_one) {
    ProductInfo product;
    product.Description = "Toner";
    writers.SaveProduct(product);
    // The second save carries the key the first one stored, so it is written with the next free
    // key.
    writers.SaveProduct(product);  // the same key again, as when another user stored a product meanwhile
    const auto rows = Rows("SELECT ProductID FROM Products ORDER BY ProductID");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(Text(rows[0], "ProductID"), "0");
    EXPECT_EQ(Text(rows[1], "ProductID"), "1");
}

// The first product takes the highest stored key plus one when it is written; once a product is
// stored, the next one is cleared with the key after it; a key that another user took meanwhile
// gives way when the product is written.
TEST_F(TableWritersTest, a_product_cleared_after_a_stored_one_takes_the_key_after_it) {
    writers.BatchRecords(std::chrono::hours(1));
    const auto saveNext = [&](const char* description) {
        // ClearProduct fills gudtProduct with the key it hands out next.
        ClearProduct();
        const std::int32_t cleared = gudtProduct.ProductID;
        gudtProduct.Description = description;
        writers.SaveProduct(gudtProduct);
        writers.WriteRecords();
        return cleared;
    };
    // Nothing is stored yet, so the first product is cleared without a key and written as 0.
    EXPECT_EQ(saveNext("First"), kNoProductKeyYet);
    program::gDB.Execute("INSERT INTO Products (ProductID, Description) VALUES (50, 'Another user')");
    // Cleared with 1, the key after First's, but written as 51, past the 50 that the other
    // connection stored.
    EXPECT_EQ(saveNext("Second"), 1);
    // Cleared as 52, the key after Second's 51, which is also free when it is written.
    EXPECT_EQ(saveNext("Third"), 52);
    const auto rows = Rows("SELECT ProductID, Description FROM Products ORDER BY ProductID");
    ASSERT_EQ(rows.size(), 4u);
    const std::pair<const char*, const char*> expected[] = {{"0", "First"}, {"50", "Another user"}, {"51", "Second"}, {"52", "Third"}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(Text(rows[i], "ProductID"), expected[i].first);
        EXPECT_EQ(Text(rows[i], "Description"), expected[i].second);
    }
}

TEST_F(TableWritersTest, a_locked_products_table_is_waited_for) {
    ProductInfo product;
    product.Description = "Toner";
    // The same three lock retries as for categories, here on a product save.
    dao::testing::FailNextWritesWithLock(3);
    writers.SaveProduct(product);
    EXPECT_EQ(script.DoEventsCount() - yieldsBefore, 3);
    EXPECT_EQ(Rows("SELECT * FROM Products").size(), 1u);
}

TEST_F(TableWritersTest, a_product_without_a_key_of_its_own_takes_the_highest_stored_plus_one) {
    database::OpenMainDB();
    program::gDB.Execute("INSERT INTO Products (ProductID, Description) VALUES (7, 'Stored')");
    ProductInfo product;
    product.ProductID = kNoProductKeyYet;
    product.Description = "Toner";
    writers.SaveProduct(product);
    const auto rows = Rows("SELECT ProductID FROM Products WHERE Description = 'Toner'");
    ASSERT_EQ(rows.size(), 1u);
    // The highest stored key, 7, plus one gives 8, and the next key handed out moves on to 9.
    EXPECT_EQ(Text(rows[0], "ProductID"), "8");
    EXPECT_EQ(gnNextProductKey, 9);
}

TEST_F(TableWritersTest, a_customer_and_its_rows_wait_for_a_lock_and_land_together) {
    shared::CustInfo rec;
    rec.Name = "Acme";
    rec.Addresses.resize(2);
    rec.Addresses[1].City = "Springfield";
    rec.Contacts = {"", "Ann"};
    dao::testing::FailNextWritesWithLock(2);  // the record's transaction meets the lock twice
    writers.SaveCustomer(rec);
    EXPECT_EQ(script.DoEventsCount() - yieldsBefore, 2);
    EXPECT_EQ(Rows("SELECT * FROM Customers").size(), 1u);
    // SaveCustomer writes the new key back into rec, so the address and contact rows can be found
    // through it.
    EXPECT_EQ(Rows("SELECT * FROM Addresses WHERE InternalCustID = " + std::to_string(rec.InternalCustID)).size(), 1u);
    EXPECT_EQ(Rows("SELECT * FROM Contacts WHERE InternalCustID = " + std::to_string(rec.InternalCustID)).size(), 1u);
}

// Only Zip is set on the ship-to address; the row carries the AddressID written back into rec and
// an empty Street1.
TEST_F(TableWritersTest, the_ship_to_address_takes_its_new_key) {
    shared::CustInfo rec = Customer("Acme");
    rec.Addresses[1] = {};
    rec.Addresses[1].Zip = "62701";
    writers.SaveCustomer(rec);
    const auto rows = Rows("SELECT * FROM Addresses");
    ASSERT_EQ(rows.size(), 1u);
    importtest::ExpectColumns(rows[0], {
        {"AddressID", std::to_string(rec.Addresses[1].AddressID)},
        {"InternalCustID", std::to_string(rec.InternalCustID)},
        {"Zip", "62701"},
        {"Street1", ""},
    });
}

TEST_F(TableWritersTest, a_contact_that_is_refused_is_not_shown) {
    shared::CustInfo rec = Customer("Acme");
    rec.Contacts[1] = "";  // the Contacts table refuses an empty name
    // No box is expected for the refused contact, and the customer is still stored.
    writers.SaveCustomer(rec);
    EXPECT_EQ(Rows("SELECT * FROM Customers").size(), 1u);
    EXPECT_TRUE(Rows("SELECT * FROM Contacts").empty());
}

}  // namespace
}  // namespace importer
