/*
 * Loads and saves a tax schedule: its row in TaxSchedules, and its taxes, read through the
 * TaxSchedTaxes links joined to Taxes. Load fills the child list from that join, and each tax
 * reads itself from the joined row. Save writes the schedule row and then rebuilds every link from
 * the list. Both the row write and the link rebuild run inside one SaveUnit.
 */
#include "objects/trade/clsTaxSchedule.h"

#include "database/connection.h"
#include "objects/row_map.h"
#include "shared/languages.h"

namespace objects {

namespace {

using F = clsTaxSchedule::Fields;

// The key is neither read from nor written to the row; the object keeps its own ScheduleID.
const Column<F> kColumns[] = {
    {"TaxScheduleID", &F::ScheduleID, Read::Never, Write::Never},
    {"Code", &F::Code},
    {"Name", &F::Name},
};

const RowMap<F> kRow{"TaxSchedules", "TaxScheduleID", &F::ScheduleID, kColumns, /*addsMissingRow=*/true};

constexpr const char* kSelectSchedule = "SELECT * FROM TaxSchedules WHERE TaxScheduleID = ?";
// TaxOnTaxes is stored as -1 and 0: descending puts the taxes on goods alone first.
constexpr const char* kSelectTaxes =
    "SELECT Taxes.* FROM TaxSchedTaxes INNER JOIN Taxes ON TaxSchedTaxes.TaxesID = Taxes.TaxesID "
    "WHERE TaxScheduleID = ? ORDER BY TaxOnTaxes DESC";
constexpr ReleasePrompt kPrompt{"Do you wish to save the changes to this tax schedule?", "Save changes?"};

}  // namespace

// The child-row query names the link rows that Load takes over through TakeChildRows before it
// reads.
clsTaxSchedule::clsTaxSchedule() : RowObject(kRow, {ChildRows("SELECT * FROM TaxSchedTaxes WHERE TaxScheduleID = ?")}) {}

clsTaxSchedule::~clsTaxSchedule()
{
    // A dirty schedule triggers the prompt, and a Yes runs Save.
    ReleaseObject(IsDirty(), kPrompt, [this] { return Save(); });
}

clsTax& clsTaxSchedule::AddTax()
{
    clsTax& tax = m_children.Add(std::make_unique<clsTax>());
    MarkDirty();
    return tax;
}

clsTax* clsTaxSchedule::GetItemFromBookmark(const std::string& bookmark)
{
    for (MoveFirst(); !Eof(); MoveNext()) {
        if (Item()->Bookmark() == bookmark) return Item();
    }
    return nullptr;
}

bool clsTaxSchedule::DeleteTax(const std::string& bookmark)
{
    return m_children.Delete(bookmark);
}

bool clsTaxSchedule::Load()
{
    Call call(Handler::Titled);
    // An unset key is reported without touching the database.
    if (m_f.ScheduleID == -1) {
        Report("Error loading tax schedule.", shared::GetString(3));
        return false;
    }
    return call.Run([&] {
        TakeChildRows();
        const dao::Recordset row = call.Retry([&] {
            return program::gDB.OpenRecordset(kSelectSchedule, dao::RecordsetType::Snapshot, {m_f.ScheduleID});
        });
        // A key with no row returns false and leaves the tax list as it was.
        if (row.Eof()) return false;
        m_row.Read(call, row, m_f);
        // The list is cleared only once the row is found, so after a successful Load it holds
        // exactly the stored taxes.
        m_children.Clear();
        program::gDB.EnsureLookupIndex("TaxSchedTaxes", "TaxScheduleID");
        for (dao::Recordset taxes = program::gDB.OpenRecordset(kSelectTaxes, dao::RecordsetType::Snapshot, {m_f.ScheduleID});
             !taxes.Eof(); taxes.MoveNext()) {
            // The first tax that fails to read stops the load, and the taxes read before it stay
            // in the list.
            if (!AddTax().LoadFromRecordset(taxes)) {
                Report("Error loading taxes for this tax schedule.", shared::GetString(3));
                return false;
            }
        }
        // Each AddTax marked the schedule dirty, so the flag is reset once the list matches the
        // database.
        MarkDirty(false);
        return true;
    });
}

bool clsTaxSchedule::Save()
{
    Call call(Handler::Titled);
    return SaveUnit(call, [&] {
        m_row.Write(call, m_f);
        // Every old link is removed first, so a tax taken out of the list by DeleteTax loses its
        // link here.
        program::gDB.Execute("DELETE FROM TaxSchedTaxes WHERE TaxScheduleID = ?", {m_f.ScheduleID});
        for (MoveFirst(); !Eof(); MoveNext()) {
            program::gDB.Execute("INSERT INTO TaxSchedTaxes (TaxScheduleID, TaxesID) VALUES (?, ?)",
                                 {m_f.ScheduleID, Item()->TaxID()});
        }
    });
}

}  // namespace objects
