// A bank at which the firm holds accounts: one row of Banks with the bank's name, address and
// contact details. A bank is found by its key, or, while it has none, by its name and city.
#pragma once

#include <cstdint>
#include <string>

#include "objects/business_object.h"

namespace objects {

struct BankFields {
    std::int32_t ID = -1;
    std::string Name, Addr1, Addr2, City, State, ZipCode, WebPage, Contact, Phone1, Phone2, FAX, Email, Other;
};

class clsBank final : public RowObject<BankFields> {
public:
    using Fields = BankFields;

    clsBank();
    ~clsBank();  // asks to save a changed bank
    clsBank(const clsBank&) = delete;
    clsBank& operator=(const clsBank&) = delete;

    std::int32_t ID() const { return m_f.ID; }
    void ID(std::int32_t id);  // leaves the dirty flag alone
    const std::string& Name() const { return m_f.Name; }
    void Name(std::string value) { Assign(m_f.Name, std::move(value)); }
    const std::string& Addr1() const { return m_f.Addr1; }
    void Addr1(std::string value) { Assign(m_f.Addr1, std::move(value)); }
    const std::string& Addr2() const { return m_f.Addr2; }
    void Addr2(std::string value) { Assign(m_f.Addr2, std::move(value)); }
    const std::string& City() const { return m_f.City; }
    void City(std::string value) { Assign(m_f.City, std::move(value)); }
    const std::string& State() const { return m_f.State; }
    void State(std::string value) { Assign(m_f.State, std::move(value)); }
    const std::string& ZipCode() const { return m_f.ZipCode; }
    void ZipCode(std::string value) { Assign(m_f.ZipCode, std::move(value)); }
    const std::string& WebPage() const { return m_f.WebPage; }
    void WebPage(std::string value) { Assign(m_f.WebPage, std::move(value)); }
    const std::string& Contact() const { return m_f.Contact; }
    void Contact(std::string value) { Assign(m_f.Contact, std::move(value)); }
    const std::string& Phone1() const { return m_f.Phone1; }
    void Phone1(std::string value) { Assign(m_f.Phone1, std::move(value)); }
    const std::string& Phone2() const { return m_f.Phone2; }
    void Phone2(std::string value) { Assign(m_f.Phone2, std::move(value)); }
    const std::string& FAX() const { return m_f.FAX; }
    void FAX(std::string value) { Assign(m_f.FAX, std::move(value)); }
    const std::string& Email() const { return m_f.Email; }
    void Email(std::string value) { Assign(m_f.Email, std::move(value)); }
    const std::string& Other() const { return m_f.Other; }
    void Other(std::string value) { Assign(m_f.Other, std::move(value)); }

    // Adds the row (no key yet) or edits the row of the key; empty texts but the name leave the
    // stored values.
    [[nodiscard]] bool Save();
    // Reads the row of the key, or without a key the first row of the name and city. Errors go to
    // the caller; the dirty flag stays as it was.
    [[nodiscard]] bool Load();
};

}  // namespace objects
