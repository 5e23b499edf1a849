#include "objects/service/clsCertificationItem.h"

#include "database/connection.h"
#include "objects/row_map.h"

namespace objects {

namespace {

using F = clsCertificationItem::Fields;

const Column<F> kColumns[] = {
    {"TechCertID", &F::TechCertID, Read::Value, Write::Never},
    {"TechID", &F::TechID},
    {"Manufacturer", &F::Manufacturer, Read::Value, Write::IfNotEmpty},
    {"Model", &F::Model, Read::Value, Write::IfNotEmpty},
};

}  // namespace

bool clsCertificationItem::LoadFromRecordset(const dao::Recordset& rs)
{
    Call call(Handler::Delete);
    return call.Run([&] { ReadRow(call, rs, m_f, std::span<const Column<F>>(kColumns)); });
}

bool clsCertificationItem::Save()
{
    Call call(Handler::Untitled);
    return call.Run([&] {
        dao::Recordset rs = program::gDB.OpenRecordset("SELECT * FROM TechCert WHERE TechCertID = ?",
                                                       dao::RecordsetType::Dynaset, {m_f.TechCertID});
        SaveRow(call, rs, rs.Eof(), "TechCertID", m_f.TechCertID,
                [&](dao::Recordset& row) { WriteRow(row, m_f, std::span<const Column<F>>(kColumns)); });
    });
}

bool clsCertificationItem::Delete()
{
    if (m_f.TechCertID <= 0) return true;
    Call call(Handler::Delete);
    return call.Run([&] { program::gDB.Execute("DELETE FROM TechCert WHERE TechCertID = ?", {m_f.TechCertID}); });
}

}  // namespace objects
