// One certification of a technician: the manufacturer and model of machines the technician is
// certified for, one row of TechCert. Items are made, loaded and deleted by their list
// (clsCertificationList); a new item has the key 0 until its first save.
#pragma once

#include <cstdint>
#include <string>

#include "objects/business_object.h"
#include "platform/dao/dao.h"

namespace objects {

struct CertificationFields {
    std::int32_t TechCertID = 0;
    std::int32_t TechID = -1;
    std::string Manufacturer;
    std::string Model;
};

class clsCertificationItem final : public RowObject<CertificationFields> {
public:
    using Fields = CertificationFields;

    clsCertificationItem();

    // Fills the certification from the current row of a recordset on TechCert.
    [[nodiscard]] bool LoadFromRecordset(const dao::Recordset& rs);
    // Writes the certification to its row, adding one for a new certification (or one whose row
    // is gone).
    [[nodiscard]] bool Save();
    // Removes the certification's row; a certification never stored has none to remove. A later
    // Save stores it again.
    [[nodiscard]] bool Delete();

    std::int32_t TechID() const { return m_f.TechID; }
    void TechID(std::int32_t id) { Assign(m_f.TechID, id); }
    const std::string& Manufacturer() const { return m_f.Manufacturer; }
    void Manufacturer(std::string manufacturer) { Assign(m_f.Manufacturer, std::move(manufacturer)); }
    const std::string& Model() const { return m_f.Model; }
    void Model(std::string model) { Assign(m_f.Model, std::move(model)); }
    const std::string& Bookmark() const { return m_bookmark; }
    void Bookmark(std::string bookmark) { m_bookmark = std::move(bookmark); }
    // The row's key, 0 while the certification is not stored.
    std::int32_t TechCertID() const { return m_f.TechCertID; }

private:
    std::string m_bookmark;
};

}  // namespace objects
