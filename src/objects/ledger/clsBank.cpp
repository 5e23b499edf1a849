/*
 * Binds a bank to its Banks row through a column table and a row map, and reads the zip, phone and
 * fax columns by hand so that a stored "none" does not overwrite what the object holds. Save
 * writes the row in one save unit. Load finds the row either by key or by name and city, and fills
 * the fields from it.
 */
#include "objects/ledger/clsBank.h"

#include "database/connection.h"
#include "objects/row_map.h"

namespace objects {

namespace {

using F = clsBank::Fields;

// BankID is read but never written, since it is the key. Name is always written; the other texts
// are written only when not empty. The four number columns are Read::Never here because Load reads
// them itself through kNumberColumns.
const Column<F> kColumns[] = {
    {"BankID", &F::ID, Read::Value, Write::Never},
    {"Name", &F::Name, Read::IfNotNull, Write::Value},
    {"Address1", &F::Addr1, Read::IfNotNull, Write::IfNotEmpty},
    {"Address2", &F::Addr2, Read::IfNotNull, Write::IfNotEmpty},
    {"City", &F::City, Read::IfNotNull, Write::IfNotEmpty},
    {"State", &F::State, Read::IfNotNull, Write::IfNotEmpty},
    {"ZipCode", &F::ZipCode, Read::Never, Write::IfNotEmpty},
    {"Phone1", &F::Phone1, Read::Never, Write::IfNotEmpty},
    {"Phone2", &F::Phone2, Read::Never, Write::IfNotEmpty},
    {"Fax", &F::FAX, Read::Never, Write::IfNotEmpty},
    {"Contact", &F::Contact, Read::IfNotNull, Write::IfNotEmpty},
    {"Email", &F::Email, Read::IfNotNull, Write::IfNotEmpty},
    {"WebPage", &F::WebPage, Read::IfNotNull, Write::IfNotEmpty},
    {"Other", &F::Other, Read::IfNotNull, Write::IfNotEmpty},
};

// Columns whose stored 0 (or 00) stands for "none": such a value leaves the field as it was.
struct TextColumn {
    const char* name;
    std::string F::*member;
};
// These must name the same columns that kColumns marks Read::Never, or a stored value would never
// reach the object.
const TextColumn kNumberColumns[] = {
    {"ZipCode", &F::ZipCode},
    {"Phone1", &F::Phone1},
    {"Phone2", &F::Phone2},
    {"Fax", &F::FAX},
};

const RowMap<F> kRow{"Banks", "BankID", &F::ID, kColumns};

constexpr ReleasePrompt kPrompt{"Do you wish to save the changes to this bank?", "Save?"};

}  // namespace

clsBank::clsBank() : RowObject(kRow) {}

// ReleaseObject gets the dirty flag, the prompt and Save to run, so an unchanged bank is released
// without asking.
clsBank::~clsBank()
{
    ReleaseObject(IsDirty(), kPrompt, [this] { return Save(); });
}

void clsBank::ID(std::int32_t id)
{
    if (id == m_f.ID) return;
    m_f.ID = id;
    m_row.Forget();
}

bool clsBank::Save()
{
    Call call(Handler::Strict);
    OpenConnection();
    return SaveUnit(call, [&] { m_row.Write(call, m_f); });
}

bool clsBank::Load()
{
    OpenConnection();
    // A key below 1, which includes 0 as well as the default -1, counts as none. Among several
    // banks with the same name and city, the one with the lowest BankID is read.
    const dao::Recordset rs =
        m_f.ID < 1 ? program::gDB.OpenRecordset("SELECT * FROM Banks WHERE Name = ? AND City = ? ORDER BY BankID",
                                                dao::RecordsetType::Dynaset, {m_f.Name, m_f.City})
                   : program::gDB.OpenRecordset("SELECT * FROM Banks WHERE BankID = ?", dao::RecordsetType::Dynaset,
                                                {m_f.ID});
    if (rs.Eof()) {
        Report("Error loading bank information.", "Error");
        return false;
    }
    // Handler::None leaves read errors to the caller rather than reporting them here.
    Call call(Handler::None);
    m_row.Read(call, rs, m_f);
    for (const TextColumn& column : kNumberColumns) {
        const vb::Variant value = rs.Value(column.name);
        if (value.IsNull()) continue;
        std::string text = value.ToString();
        // The text is taken only when it reads as a number other than 0. For example, "4711"
        // replaces the field, while "0" or "00" leaves the value held before Load. A null column
        // skips this step and the Note call as well.
        if (vb::TextToNumber(text) != 0.0) m_f.*column.member = std::move(text);
        m_row.Note(m_f, column.member);
    }
    return true;
}

}  // namespace objects
