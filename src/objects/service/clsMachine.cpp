/*
 * Maps a machine to a Machines row through the column table. Load, LoadFromSerialNumber and
 * LoadFromRecordset all lead into ReadMachine, which takes the row's key when asked and reads
 * either every column or every column but SerialNumber. Setting MachineID takes the key and loads
 * its row at once, and the destructor offers to save unsaved changes. Page counts only move
 * forward, through NewPageCount and PrepareToBill.
 */
#include "objects/service/clsMachine.h"

#include <limits>

#include "database/connection.h"
#include "objects/row_map.h"
#include "shared/languages.h"

namespace objects {

namespace {

using F = clsMachine::Fields;

// SerialNumber first: the load by serial number reads the columns after it. The page counts are
// readings, set whole: a save writes them only when this object changed them.
const Column<F> kColumns[] = {
    {"SerialNumber", &F::SerialNumber},
    {"MfrSerialNum", &F::MfrSerialNumber, Read::Value, Write::IfNotEmpty},
    {"Manufacturer", &F::Manufacturer, Read::IfNotNull, Write::IfNotEmpty},
    {"MachineType", &F::MachineType},
    {"InternalCustID", &F::CustomerID},
    {"Location", &F::Location},
    {"Notes", &F::Note},
    {"ManufacturerID", &F::ManufacturerID},
    {"Model", &F::Model},
    {"LastPageCount", &F::LastPageCount},
    {"NewPageCount", &F::NewPageCount},
    {"Contact", &F::Contact, Read::IfNotNull, Write::IfNotEmpty},
    {"AddressID", &F::AddressID, Read::IfNotNull},
    {"LstBillCt", &F::LastBilledCount, Read::IfNotNull},
};
// Held as a span so ReadMachine can skip the first column with subspan(1) when the serial number
// is the value searched for.
const std::span<const Column<F>> kAllColumns(kColumns);

// A save whose key names no row adds one.
const RowMap<F> kRow{"Machines", "MachineID", &F::MachineID, kColumns, true};

constexpr const char* kSelectByKey = "SELECT * FROM Machines WHERE MachineID = ?";
constexpr ReleasePrompt kPrompt{"Do you wish to save this machine?", "Save?"};

}  // namespace

clsMachine::clsMachine() : RowObject(kRow) {}

clsMachine::~clsMachine()
{
    ReleaseObject(IsDirty(), kPrompt, [this] { return Save(); });
}

void clsMachine::MachineID(std::int32_t lMachID)
{
    NameRow(lMachID);
    static_cast<void>(Load());  // the let loads the key's row and answers nothing; a failure was shown
}

void clsMachine::NameRow(std::int32_t key)
{
    // Forgetting the stored state when the key changes makes the next save write every column to
    // the new key's row, not only the changed ones.
    if (key != m_f.MachineID) m_row.Forget();
    m_f.MachineID = key;
}

void clsMachine::ReadMachine(Call& call, const dao::Recordset& rs, bool withKey, bool withSerialNumber)
{
    // When loading by key, the key is already set and is not read again; LoadFromSerialNumber and
    // LoadFromRecordset take it from the row.
    if (withKey) call.Next([&] { NameRow(rs.Value("MachineID").ToLong()); });
    m_row.Read(call, rs, m_f, withSerialNumber ? kAllColumns : kAllColumns.subspan(1));
}

bool clsMachine::LoadFirstRow(const char* sql, const vb::Variant& value, bool withKey)
{
    Call call(Handler::Untitled);
    return call.Run([&] {
        const dao::Recordset rs =
            call.Retry([&] { return program::gDB.OpenRecordset(sql, dao::RecordsetType::Snapshot, {value}); });
        if (rs.Eof()) return false;
        // The two flags are opposite here. A load by key rereads the serial number, and a load by
        // serial number keeps the one it searched for but takes the key.
        ReadMachine(call, rs, withKey, !withKey);
        return true;
    });
}

bool clsMachine::Load()
{
    if (m_f.MachineID < 0) return false;
    return LoadFirstRow(kSelectByKey, m_f.MachineID, false);
}

bool clsMachine::LoadFromSerialNumber()
{
    if (m_f.SerialNumber.empty()) return false;
    return LoadFirstRow("SELECT * FROM Machines WHERE SerialNumber = ? ORDER BY MachineID", m_f.SerialNumber, true);
}

bool clsMachine::LoadFromRecordset(const dao::Recordset& rs)
{
    Call call(Handler::Delete);
    return call.Run([&] { ReadMachine(call, rs, true, true); });
}

bool clsMachine::Save()
{
    Call call(Handler::Untitled);
    return SaveUnit(call, [&] { m_row.Write(call, m_f); });
}

void clsMachine::NewPageCount(std::int32_t lCount)
{
    // Equal counts pass. With LastPageCount 500, a count of 500 is taken, while 499 is refused
    // with a message and nothing changes.
    if (lCount < m_f.LastPageCount) {
        Report("The new page count must be greater than or equal to the previous page count.", shared::GetString(3));
        return;
    }
    Assign(m_f.NewPageCount, lCount);
}

bool clsMachine::PrepareToBill()
{
    // Stopping at the largest int32 keeps the +1 below from overflowing. For example, NewPageCount
    // 1200 gives LastPageCount 1200 and NewPageCount 1201.
    if (m_f.NewPageCount == std::numeric_limits<std::int32_t>::max()) vb::Raise(vb::kErrOverflow);
    m_f.LastPageCount = m_f.NewPageCount;
    m_f.NewPageCount = m_f.LastPageCount + 1;
    return true;
}

}  // namespace objects
