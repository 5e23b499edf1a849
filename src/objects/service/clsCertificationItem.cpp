/*
 * Maps one technician certification to a TechCert row through the column table and RowMap, so
 * loading and saving go through the shared row helpers. Delete runs its own SQL and then forgets
 * what the row held, so a later Save finds no row for the key and adds one.
 */
#include "objects/service/clsCertificationItem.h"

#include "database/connection.h"
#include "objects/row_map.h"

namespace objects {

namespace {

using F = clsCertificationItem::Fields;

// The key is read but never written. Manufacturer and Model are written only when they are not
// empty.
const Column<F> kColumns[] = {
    {"TechCertID", &F::TechCertID, Read::Value, Write::Never},
    {"TechID", &F::TechID},
    {"Manufacturer", &F::Manufacturer, Read::Value, Write::IfNotEmpty},
    {"Model", &F::Model, Read::Value, Write::IfNotEmpty},
};

// A new certification's key 0 names no row: its save adds one.
const RowMap<F> kRow{"TechCert", "TechCertID", &F::TechCertID, kColumns, true};

}  // namespace

clsCertificationItem::clsCertificationItem() : RowObject(kRow) {}

bool clsCertificationItem::LoadFromRecordset(const dao::Recordset& rs)
{
    Call call(Handler::Delete);
    return call.Run([&] { m_row.Read(call, rs, m_f); });
}

bool clsCertificationItem::Save()
{
    Call call(Handler::Untitled);
    return SaveUnit(call, [&] { m_row.Write(call, m_f); });
}

bool clsCertificationItem::Delete()
{
    // A key of 0 or below has no stored row, so there is nothing to delete and the call succeeds.
    if (m_f.TechCertID <= 0) return true;
    Call call(Handler::Delete);
    return call.Run([&] {
        program::gDB.Execute("DELETE FROM TechCert WHERE TechCertID = ?", {m_f.TechCertID});
        m_row.Forget();
    });
}

}  // namespace objects
