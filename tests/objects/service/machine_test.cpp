/*
 * Checks clsMachine against the Machines table. It covers loading by key, by serial number or from
 * an open recordset, the rules on page counts, saving as an insert and then as edits, the refusal
 * of a stale save, and the save prompt shown when a dirty machine is released. AddMachineRow seeds
 * a row with every column filled, ExpectLoadedRow checks all of those fields, and Stored reads one
 * column straight from the table. A test that leaves a machine dirty must queue the No answer,
 * through DeclineSaveOnRelease or script.Expect, before the object goes out of scope, because
 * releasing a dirty machine shows the prompt.
 */
#include "objects/service/clsMachine.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "database/connection.h"
#include "objects/support/objects_fixture.h"
#include "service_rows.h"
#include "support/error_of.h"

namespace {

using objects::clsMachine;
using objects_test::CountRows;
using service_test::StoredValue;

class MachineTest : public objects_test::ObjectsTest {
protected:
    // A stored machine with every column filled; gives its key.
    static std::int32_t AddMachineRow(const std::string& serial = "SN-1")
    {
        // A query meant to match no row still gives a recordset with the table's columns, which
        // AddNew can add a row to.
        dao::Recordset rs = program::gDB.OpenRecordset("SELECT * FROM Machines WHERE MachineID = -1");
        rs.AddNew();
        // The key can already be read after AddNew, before Update stores the row.
        const std::int32_t id = rs.Value("MachineID").ToLong();
        rs.Fields("SerialNumber") = serial;
        rs.Fields("MfrSerialNum") = "MFR-1";
        rs.Fields("Manufacturer") = "Acme";
        rs.Fields("MachineType") = std::int16_t{3};
        rs.Fields("InternalCustID") = std::int32_t{41};
        rs.Fields("Location") = "Front office";
        rs.Fields("Notes") = "Jams on tray 2";
        rs.Fields("ManufacturerID") = std::int32_t{9};
        rs.Fields("Model") = "X1";
        rs.Fields("LastPageCount") = std::int32_t{1000};
        rs.Fields("NewPageCount") = std::int32_t{1500};
        rs.Fields("Contact") = "Pat";
        rs.Fields("AddressID") = std::int32_t{12};
        rs.Fields("LstBillCt") = std::int32_t{900};
        rs.Update();
        return id;
    }
    // A dirty machine left unsaved: its release asks, and the answer is No.
    void DeclineSaveOnRelease()
    {
        // This only queues the answer; the prompt appears later, when the still-dirty machine
        // leaves scope at the end of the calling test.
        script.Expect({"Do you wish to save this machine?", ui::MsgResult::No, ui::PromptMatch::Exact, "Save?", ui::MsgStyle::YesNo});
    }
    static vb::Variant Stored(std::int32_t id, const char* column)
    {
        // This reads the stored row directly, bypassing the object, to show what Save actually
        // wrote.
        return StoredValue("SELECT * FROM Machines WHERE MachineID = ?", column, {id});
    }
    static void ExpectLoadedRow(const clsMachine& machine)
    {
        EXPECT_EQ(machine.SerialNumber(), "SN-1");
        EXPECT_EQ(machine.MfrSerialNumber(), "MFR-1");
        EXPECT_EQ(machine.Manufacturer(), "Acme");
        EXPECT_EQ(machine.MachineType(), 3);
        EXPECT_EQ(machine.CustomerID(), 41);
        EXPECT_EQ(machine.location(), "Front office");
        EXPECT_EQ(machine.Note(), "Jams on tray 2");
        EXPECT_EQ(machine.ManufacturerID(), 9);
        EXPECT_EQ(machine.Model(), "X1");
        EXPECT_EQ(machine.LastPageCount(), 1000);
        EXPECT_EQ(machine.NewPageCount(), 1500);
        EXPECT_EQ(machine.Contact(), "Pat");
        EXPECT_EQ(machine.AddressID(), 12);
        EXPECT_EQ(machine.LastBilledCount(), 900);
    }
};

TEST_F(MachineTest, setting_the_key_loads_its_row_and_leaves_the_dirty_flag)
{
    const std::int32_t id = AddMachineRow();
    clsMachine machine;
    // Setting the key loads the row at once, with no separate Load call.
    machine.MachineID(id);
    EXPECT_EQ(machine.MachineID(), id);
    ExpectLoadedRow(machine);
    EXPECT_FALSE(machine.IsDirty());
    // The row is changed behind the object to show that setting the same key again reads the row
    // afresh instead of skipping.
    program::gDB.Execute("UPDATE Machines SET Model = 'X2' WHERE MachineID = ?", {id});
    machine.MachineID(id);
    EXPECT_EQ(machine.Model(), "X2") << "the same key loads again";
}

TEST_F(MachineTest, a_key_without_a_row_or_below_0_changes_nothing_else)
{
    AddMachineRow();
    clsMachine machine;
    machine.Model("Mine");
    // Key 999 has no row and -5 is below 0; in both cases the key is taken, no field is loaded,
    // the earlier Model stays, and Load answers false.
    for (const std::int32_t key : {999, -5}) {
        machine.MachineID(key);
        EXPECT_EQ(machine.MachineID(), key);
        EXPECT_EQ(machine.Model(), "Mine");
        EXPECT_FALSE(machine.Load());
        EXPECT_TRUE(machine.IsDirty()) << "the let made before stays";
    }
    DeclineSaveOnRelease();
}

TEST_F(MachineTest, load_from_serial_number_finds_a_serial_with_a_quote_and_keeps_the_object_dirty)
{
    AddMachineRow("SN-1");
    const std::int32_t id = AddMachineRow("O'Neil 7");
    clsMachine machine;
    // With no serial number set, nothing is looked up and the call answers false.
    EXPECT_FALSE(machine.LoadFromSerialNumber()) << "no serial number";
    machine.SerialNumber("O'Neil 7");
    ASSERT_TRUE(machine.LoadFromSerialNumber());
    EXPECT_EQ(machine.MachineID(), id);
    EXPECT_EQ(machine.Model(), "X1");
    // Unlike loading by key, this path leaves the object dirty, because the serial number setter
    // marked it, so the release prompt is queued.
    EXPECT_TRUE(machine.IsDirty());
    script.Expect({"Do you wish to save this machine?", ui::MsgResult::No, ui::PromptMatch::Exact, "Save?", ui::MsgStyle::YesNo});
}

TEST_F(MachineTest, load_from_serial_number_without_a_row_gives_false)
{
    clsMachine machine;
    machine.SerialNumber("nowhere");
    EXPECT_FALSE(machine.LoadFromSerialNumber());
    // The key stays at -1, the value held by a machine that was never loaded or saved.
    EXPECT_EQ(machine.MachineID(), -1);
    DeclineSaveOnRelease();
}

TEST_F(MachineTest, null_columns_leave_their_fields_as_they_were)
{
    const std::int32_t id = AddMachineRow();
    // The text and numeric columns that loading must skip are set to null; SerialNumber stays
    // filled to show that the row was still read.
    program::gDB.Execute(
        "UPDATE Machines SET Manufacturer = NULL, Contact = NULL, AddressID = NULL, LstBillCt = NULL, Model = NULL, "
        "Notes = NULL WHERE MachineID = ?",
        {id});
    clsMachine machine;
    machine.Manufacturer("Before");
    machine.Contact("Before");
    machine.AddressID(1);
    machine.LastBilledCount(2);
    machine.Model("Before");
    machine.Note("Before");
    machine.MachineID(id);
    EXPECT_EQ(machine.Manufacturer(), "Before");
    EXPECT_EQ(machine.Contact(), "Before");
    EXPECT_EQ(machine.AddressID(), 1);
    EXPECT_EQ(machine.LastBilledCount(), 2);
    EXPECT_EQ(machine.Model(), "Before");
    EXPECT_EQ(machine.Note(), "Before");
    EXPECT_EQ(machine.SerialNumber(), "SN-1");
    DeclineSaveOnRelease();
}

TEST_F(MachineTest, a_new_page_count_below_the_last_is_refused_with_a_message)
{
    clsMachine machine;
    machine.MachineID(AddMachineRow());  // last count 1000, new count 1500, clean
    // The message is expected only once, for 999; 1000 equals the last count and is accepted
    // without a box.
    script.Expect({"The new page count must be greater than or equal to the previous page count.", ui::MsgResult::Ok,
                   ui::PromptMatch::Exact, objects_test::kTitle, ui::MsgStyle::Ok});
    machine.NewPageCount(999);
    // A refused value leaves both the count and the dirty flag as they were.
    EXPECT_EQ(machine.NewPageCount(), 1500);
    EXPECT_FALSE(machine.IsDirty());
    machine.NewPageCount(1000);
    EXPECT_EQ(machine.NewPageCount(), 1000);
    EXPECT_TRUE(machine.IsDirty());
    DeclineSaveOnRelease();
}

TEST_F(MachineTest, prepare_to_bill_moves_the_counts_on_without_marking_or_saving)
{
    clsMachine machine;
    machine.MachineID(AddMachineRow());  // last count 1000, new count 1500, last billed 900, clean
    // PrepareToBill copies the new count into the last count and sets the new count to that value
    // plus 1: 1500 gives a last count of 1500 and a new count of 1501. The last billed count of
    // 900 is not touched, and the object stays clean.
    EXPECT_TRUE(machine.PrepareToBill());
    EXPECT_EQ(machine.LastPageCount(), 1500);
    EXPECT_EQ(machine.NewPageCount(), 1501);
    EXPECT_EQ(machine.LastBilledCount(), 900);
    EXPECT_FALSE(machine.IsDirty());

    // At the largest int32 value, adding 1 for the new count would overflow; this setter marks the
    // machine dirty, so the release prompt is queued first.
    machine.NewPageCount(std::numeric_limits<std::int32_t>::max());
    DeclineSaveOnRelease();
    // ErrorOf runs the call and gives back the error number it raised.
    EXPECT_EQ(support::ErrorOf([&] { machine.PrepareToBill(); }), vb::kErrOverflow);
    EXPECT_EQ(machine.LastPageCount(), 1500) << "an overflow changes nothing";
    EXPECT_EQ(machine.NewPageCount(), std::numeric_limits<std::int32_t>::max());
}

TEST_F(MachineTest, save_adds_a_new_machine_then_edits_its_row)
{
    clsMachine machine;
    machine.SerialNumber("SN-9");
    machine.Model("X9");
    // The first Save inserts the row and takes its key; the second Save edits that same row, as
    // the single-row count shows.
    ASSERT_TRUE(machine.Save());
    EXPECT_GT(machine.MachineID(), 0);
    EXPECT_FALSE(machine.IsDirty());
    EXPECT_TRUE(Stored(machine.MachineID(), "Contact").IsNull()) << "an empty contact is not written";
    machine.Model("X10");
    ASSERT_TRUE(machine.Save());
    EXPECT_EQ(CountRows("SELECT * FROM Machines"), 1);
    EXPECT_EQ(Stored(machine.MachineID(), "Model").ToString(), "X10");
}

TEST_F(MachineTest, emptied_texts_that_refuse_empty_keep_their_stored_value)
{
    const std::int32_t id = AddMachineRow();
    clsMachine machine;
    machine.MachineID(id);
    // MfrSerialNum, Manufacturer and Contact keep their stored values when emptied, while
    // Location, Notes and Model are written as empty text.
    machine.MfrSerialNumber("");
    machine.Manufacturer("");
    machine.Contact("");
    machine.location("");
    machine.Note("");
    machine.Model("");
    ASSERT_TRUE(machine.Save());
    EXPECT_EQ(Stored(id, "MfrSerialNum").ToString(), "MFR-1");
    EXPECT_EQ(Stored(id, "Manufacturer").ToString(), "Acme");
    EXPECT_EQ(Stored(id, "Contact").ToString(), "Pat");
    EXPECT_EQ(Stored(id, "Location").ToString(), "");
    EXPECT_EQ(Stored(id, "Notes").ToString(), "");
    EXPECT_EQ(Stored(id, "Model").ToString(), "");
}

TEST_F(MachineTest, a_machine_read_from_a_recordset_saves_its_own_row)
{
    AddMachineRow("SN-0");
    const std::int32_t id = AddMachineRow();
    // A snapshot is placed on the second row; LoadFromRecordset reads the current row and takes
    // its key, so Save later edits that row instead of inserting a new one.
    dao::Recordset rs = program::gDB.OpenRecordset("SELECT * FROM Machines ORDER BY MachineID", dao::RecordsetType::Snapshot);
    rs.MoveNext();
    clsMachine machine;
    ASSERT_TRUE(machine.LoadFromRecordset(rs));
    EXPECT_EQ(machine.MachineID(), id);
    ExpectLoadedRow(machine);
    EXPECT_EQ(rs.Value("MachineID").ToLong(), id) << "the recordset is not moved";
    machine.Note("Serviced");
    ASSERT_TRUE(machine.Save());
    EXPECT_EQ(Stored(id, "Notes").ToString(), "Serviced");
    EXPECT_EQ(CountRows("SELECT * FROM Machines"), 2);
}

TEST_F(MachineTest, a_stale_machines_save_after_another_stored_its_counts_is_refused_and_changes_nothing)
{
    struct Case {
        const char* column;
        // Each case has a second object load the same row, change one count column and save it
        // before the stale object, loaded earlier, tries to save a note.
        void (*change)(clsMachine&);  // what another object changes and saves
        std::int32_t stored;
    };
    const Case cases[] = {
        {"NewPageCount", [](clsMachine& m) { m.NewPageCount(1700); }, 1700},
        {"LastPageCount", [](clsMachine& m) { static_cast<void>(m.PrepareToBill()); m.LastBilledCount(1500); }, 1500},
        {"LstBillCt", [](clsMachine& m) { m.LastBilledCount(1200); }, 1200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        const std::int32_t id = AddMachineRow();
        clsMachine stale;
        stale.MachineID(id);
        {
            clsMachine other;
            other.MachineID(id);
            c.change(other);
            ASSERT_TRUE(other.Save());
        }
        stale.Note("Serviced");
        script.Expect(ui::ExpectedBox{objects_test::kChangedByAnother, ui::MsgResult::Ok, ui::PromptMatch::Exact,
                                      objects_test::kTitle});
        // Once another object has stored a different count, the stale save is refused with the
        // changed-by-another box, and neither that count nor the note is written.
        EXPECT_FALSE(stale.Save());
        EXPECT_EQ(Stored(id, c.column).ToLong(), c.stored);
        EXPECT_EQ(Stored(id, "Notes").ToString(), "Jams on tray 2");

        // Setting the key again reloads the current counts, after which the same edit is saved.
        stale.MachineID(id);  // loads it again
        stale.Note("Serviced");
        ASSERT_TRUE(stale.Save());
        EXPECT_EQ(Stored(id, c.column).ToLong(), c.stored);
        EXPECT_EQ(Stored(id, "Notes").ToString(), "Serviced");
    }
}

TEST_F(MachineTest, a_stale_machine_never_stores_a_reading_below_the_count_billed_meanwhile)
{
    // After this block the stored last count is 12000 and the new count 12001.
    const std::int32_t id = AddMachineRow();
    {
        clsMachine setUp;
        setUp.MachineID(id);
        setUp.NewPageCount(12000);
        ASSERT_TRUE(setUp.PrepareToBill());
        ASSERT_TRUE(setUp.Save());
    }
    clsMachine stale;
    stale.MachineID(id);
    {
        // The biller stores a last count of 13250 and a new count of 13251 while the stale object
        // still holds a last count of 12000.
        clsMachine biller;
        biller.MachineID(id);
        biller.NewPageCount(13250);
        ASSERT_TRUE(biller.PrepareToBill());
        ASSERT_TRUE(biller.Save());
    }
    stale.NewPageCount(12800);  // above the last count it holds, below the one billed since
    script.Expect(ui::ExpectedBox{objects_test::kChangedByAnother, ui::MsgResult::Ok, ui::PromptMatch::Exact,
                                  objects_test::kTitle});
    // Saving would store 12800 beside a stored last count of 13250, so the save is refused and the
    // biller's counts remain.
    EXPECT_FALSE(stale.Save());
    EXPECT_EQ(Stored(id, "LastPageCount").ToLong(), 13250);
    EXPECT_EQ(Stored(id, "NewPageCount").ToLong(), 13251);
    // The stale machine is still dirty, so its release prompt is answered No.
    script.Expect(ui::ExpectedBox{"Do you wish to save this machine?", ui::MsgResult::No});
}

TEST_F(MachineTest, a_refused_save_reports_keeps_the_new_key_unset_and_the_machine_dirty)
{
    clsMachine machine;
    machine.Model("X1");  // no serial number: the column refuses the empty text
    // The refused insert shows a box whose text starts with the error number; nothing is stored,
    // so the key stays -1 and the machine stays dirty.
    script.Expect({"Error 3315", ui::MsgResult::Ok, ui::PromptMatch::Prefix, ""});
    EXPECT_FALSE(machine.Save());
    EXPECT_EQ(machine.MachineID(), -1);
    EXPECT_TRUE(machine.IsDirty());
    EXPECT_EQ(CountRows("SELECT * FROM Machines"), 0);
    DeclineSaveOnRelease();
}

TEST_F(MachineTest, a_dirty_machine_asks_on_release_and_saves_on_yes)
{
    struct Case {
        ui::MsgResult answer;
        long rows;
    };
    // Yes saves the new machine on release, giving one row, and No discards it, giving none; the
    // table is emptied first so each count reflects only its own case.
    for (const Case c : {Case{ui::MsgResult::Yes, 1}, Case{ui::MsgResult::No, 0}}) {
        program::gDB.Execute("DELETE FROM Machines");
        script.Expect({"Do you wish to save this machine?", c.answer, ui::PromptMatch::Exact, "Save?", ui::MsgStyle::YesNo});
        {
            clsMachine machine;
            machine.SerialNumber("SN-5");
        }
        EXPECT_EQ(CountRows("SELECT * FROM Machines"), c.rows);
    }
    { clsMachine clean; }  // asks nothing
}

}  // namespace
