// An office machine that a customer owns and the firm services: one row of Machines with its
// serial numbers, manufacturer, model, type, place, contact, address, notes and the page counters
// its use is billed by. Loaded by key (setting MachineID), by serial number or from a row of a
// caller's recordset; a dirty machine asks on release whether to save it.
#pragma once

#include <cstdint>
#include <string>

#include "objects/business_object.h"
#include "platform/dao/dao.h"

namespace objects {

struct MachineFields {
    std::int32_t MachineID = -1;
    std::string SerialNumber;
    std::string MfrSerialNumber;
    std::string Manufacturer;
    std::int16_t MachineType = -1;
    std::int32_t CustomerID = -1;
    std::string Location;
    std::string Note;
    std::int32_t ManufacturerID = -1;
    std::string Model;
    std::int32_t LastPageCount = 0;
    std::int32_t NewPageCount = 0;
    std::string Contact;
    std::int32_t AddressID = -1;
    std::int32_t LastBilledCount = 0;
};

class clsMachine final : public RowObject<MachineFields> {
public:
    using Fields = MachineFields;

    clsMachine();
    ~clsMachine();  // asks to save a dirty machine
    clsMachine(const clsMachine&) = delete;
    clsMachine& operator=(const clsMachine&) = delete;

    std::int32_t MachineID() const { return m_f.MachineID; }
    // Takes the key and loads its row (a key without a row leaves the other fields as they are).
    void MachineID(std::int32_t lMachID);
    const std::string& SerialNumber() const { return m_f.SerialNumber; }
    void SerialNumber(std::string serial) { Assign(m_f.SerialNumber, std::move(serial)); }
    std::int16_t MachineType() const { return m_f.MachineType; }
    void MachineType(std::int16_t type) { Assign(m_f.MachineType, type); }
    std::int32_t CustomerID() const { return m_f.CustomerID; }
    void CustomerID(std::int32_t id) { Assign(m_f.CustomerID, id); }
    const std::string& location() const { return m_f.Location; }
    void location(std::string place) { Assign(m_f.Location, std::move(place)); }
    const std::string& Note() const { return m_f.Note; }
    void Note(std::string note) { Assign(m_f.Note, std::move(note)); }
    std::int32_t ManufacturerID() const { return m_f.ManufacturerID; }
    void ManufacturerID(std::int32_t id) { Assign(m_f.ManufacturerID, id); }
    const std::string& Model() const { return m_f.Model; }
    void Model(std::string model) { Assign(m_f.Model, std::move(model)); }

    // The row of MachineID; false for a negative key or one without a row.
    [[nodiscard]] bool Load();
    // Fills the machine from the current row of a caller's recordset on Machines.
    [[nodiscard]] bool LoadFromRecordset(const dao::Recordset& rs);
    // Adds the row (its key read back once it is stored) or updates the columns this object
    // changed since it read or wrote them, so page counts read in by another object stay.
    [[nodiscard]] bool Save();
    // The first row carrying SerialNumber; false for an empty serial number or none found.
    [[nodiscard]] bool LoadFromSerialNumber();

    const std::string& MfrSerialNumber() const { return m_f.MfrSerialNumber; }
    void MfrSerialNumber(std::string serial) { Assign(m_f.MfrSerialNumber, std::move(serial)); }
    const std::string& Manufacturer() const { return m_f.Manufacturer; }
    void Manufacturer(std::string manufacturer) { Assign(m_f.Manufacturer, std::move(manufacturer)); }
    std::int32_t LastPageCount() const { return m_f.LastPageCount; }
    void LastPageCount(std::int32_t lCount) { Assign(m_f.LastPageCount, lCount); }
    std::int32_t LastBilledCount() const { return m_f.LastBilledCount; }
    void LastBilledCount(std::int32_t lCount) { Assign(m_f.LastBilledCount, lCount); }
    std::int32_t NewPageCount() const { return m_f.NewPageCount; }
    // Refuses, with a message, a count below LastPageCount.
    void NewPageCount(std::int32_t lCount);
    // After a billing: the new count becomes the last one and the new one moves one past it.
    // Nothing is saved.
    bool PrepareToBill();
    const std::string& Bookmark() const { return m_bookmark; }
    void Bookmark(std::string bookmark) { m_bookmark = std::move(bookmark); }
    const std::string& Contact() const { return m_f.Contact; }
    void Contact(std::string contact) { Assign(m_f.Contact, std::move(contact)); }
    std::int32_t AddressID() const { return m_f.AddressID; }
    void AddressID(std::int32_t id) { Assign(m_f.AddressID, id); }

private:
    // Opens the query and fills the machine from its first row; false when it gives none.
    bool LoadFirstRow(const char* sql, const vb::Variant& value, bool withKey);
    void ReadMachine(Call& call, const dao::Recordset& rs, bool withKey, bool withSerialNumber);
    // Takes the key; another key names another row, of which nothing is known yet.
    void NameRow(std::int32_t key);

    std::string m_bookmark;
};

}  // namespace objects
