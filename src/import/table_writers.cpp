#include "import/table_writers.h"

#include <vector>

#include "database/connection.h"
#include "platform/ui/ui_service.h"
#include "platform/vb/text.h"
#include "shared/error_handler.h"
#include "shared/numbers.h"
#include "shared/save_info.h"

namespace importer {

namespace {

// Fresh keys tried for a product before giving up on keys that other users keep taking.
constexpr int kMaxFreshProductKeys = 200;

void EnsureConnection() {
    if (database::gbDBOpen == 0) database::OpenMainDB();
}

// While a record's rows are written under one transaction, the database is locked for every other
// user: the writers' messages are held back meanwhile and shown once the lock is released, so
// that nobody waits on a message box. A question (Yes/No) cannot wait for its answer and is shown
// at once.
class HeldBackMessages final : public ui::UiService {
public:
    HeldBackMessages() : m_outer(ui::Ui()) { m_installed.emplace(*this); }

    ui::MsgResult MsgBox(const std::string& prompt, ui::MsgStyle style, const std::string& title) override {
        if (style == ui::MsgStyle::YesNo) return m_outer.MsgBox(prompt, style, title);
        m_held.push_back({prompt, style, title});
        return ui::MsgResult::Ok;
    }
    void DoEvents() override { m_outer.DoEvents(); }
    void EndProgram() override { m_outer.EndProgram(); }

    // Puts the program's service back and shows the messages held, in order.
    void Release() {
        m_installed.reset();
        for (const Message& message : m_held) m_outer.MsgBox(message.prompt, message.style, message.title);
        m_held.clear();
    }

private:
    struct Message {
        std::string prompt;
        ui::MsgStyle style;
        std::string title;
    };
    ui::UiService& m_outer;
    std::optional<ui::ScopedUi> m_installed;
    std::vector<Message> m_held;
};

bool CategoryExists(const std::string& name) {
    return !database::gDB
                .OpenRecordset("SELECT Category FROM Categories WHERE Category = ?",
                               dao::RecordsetType::Snapshot, {name})
                .Eof();
}

}  // namespace

dao::Recordset& RowAdder::Open() {
    EnsureConnection();
    // A dynaset that selects no row: it adds rows without reading the table.
    if (!m_rs) m_rs = database::gDB.OpenRecordset("SELECT * FROM " + m_table + " WHERE 1 = 0");
    return *m_rs;
}

TableWriters::TableWriters()
    : m_products("Products"), m_categories("Categories"), m_addresses("Addresses"), m_contacts("Contacts") {}

void TableWriters::SaveCustomer(shared::CustInfo& rec) {
    try {
        EnsureConnection();
    } catch (const vb::Error& e) {
        shared::ShowError(e);
        return;
    }
    HeldBackMessages messages;
    WriteCustomerRows(rec);
    messages.Release();
}

void TableWriters::WriteCustomerRows(shared::CustInfo& rec) {
    try {
        // The record's rows land together: a process that dies halfway leaves none of them.
        // Taking the write lock is the one step that can meet another user's lock.
        std::optional<dao::Transaction> record;
        shared::RetryWhileLocked([&] { record.emplace(database::gDB); });
        if (!shared::SaveCustInfo(rec)) return;
        if (rec.Addresses.size() > 1) SaveShipToAddress(rec);
        if (rec.Contacts.size() > 1) SaveContact(rec);
        record->Commit();
    } catch (const vb::Error& e) {
        shared::ShowError(e);
    }
}

void TableWriters::SaveProduct(const ProductInfo& product) {
    std::int32_t key = product.ProductID;
    try {
        for (int keys = 1;; ++keys) {
            try {
                shared::RetryWhileLocked([&] { AddProductRow(product, key); });
                return;
            } catch (const vb::Error& e) {
                // Keys are not reserved: another user may have stored a product under this one
                // since it was taken. The product then takes the next free key.
                if (e.Number() != vb::kErrDuplicateKey || keys >= kMaxFreshProductKeys) throw;
            }
            key = shared::GetNextNumber(shared::kNextProductKey);
        }
    } catch (const vb::Error& e) {
        ui::Ui().MsgBox("Error " + std::to_string(e.Number()) + ": " + e.Description(),
                        ui::MsgStyle::OkInformation, "Lumetra Error");
    }
}

void TableWriters::AddProductRow(const ProductInfo& product, std::int32_t key) {
    m_products.Add([&](dao::Recordset& rs) {
        rs.Fields("ProductID") = key;
        rs.Fields("ItemCode") = vb::Trim(product.ItemCode);
        rs.Fields("Description") = vb::Trim(product.Description);
        rs.Fields("T1Price") = product.T1Price;
        rs.Fields("T2Min") = product.T2Min;
        rs.Fields("T2Price") = product.T2Price;
        rs.Fields("T3Min") = product.T3Min;
        rs.Fields("T3Price") = product.T3Price;
        rs.Fields("T4Min") = product.T4Min;
        rs.Fields("T4Price") = product.T4Price;
        rs.Fields("OnHand") = product.OnHand;
        rs.Fields("Cost") = product.Cost;
        rs.Fields("Category") = product.Category;
        rs.Fields("Taxable") = product.Taxable;
        rs.Fields("IsCartridge") = !gbServiceParts;
        rs.Fields("IsPart") = gbServiceParts;
    });
}

void TableWriters::SaveCategories(const CategoryList& categories) {
    int lockRetries = 0;  // one count for the whole call
    try {
        EnsureConnection();
        for (const std::string& name : categories.Names()) {
            if (CategoryExists(name)) continue;
            for (;;) {
                try {
                    m_categories.Add([&](dao::Recordset& rs) { rs.Fields("Category") = name; });
                    break;
                } catch (const vb::Error& e) {
                    if (e.Number() != vb::kErrRecordLocked || lockRetries >= shared::kMaxLockRetries) throw;
                }
                ++lockRetries;
                ui::Ui().DoEvents();
            }
        }
    } catch (const vb::Error& e) {
        shared::ShowError(e);
    }
    m_categories.Close();
}

bool TableWriters::SaveShipToAddress(shared::CustInfo& rec) {
    shared::ShipToAddress& shipTo = rec.Addresses.at(1);
    try {
        m_addresses.Add([&](dao::Recordset& rs) {
            shipTo.AddressID = rs.Value("AddressID").ToLong();
            rs.Fields("Name") = shipTo.Name;
            rs.Fields("Street1") = shipTo.Street1;
            rs.Fields("Street2") = shipTo.Street2;
            rs.Fields("City") = shipTo.City;
            rs.Fields("State") = shipTo.State;
            rs.Fields("Zip") = shipTo.Zip;
            rs.Fields("InternalCustID") = rec.InternalCustID;
            rs.Fields("Contact") = shipTo.Contact;
            rs.Fields("Phone") = shipTo.Phone;
            rs.Fields("CoAddress") = false;
        });
        return true;
    } catch (const vb::Error& e) {
        shared::ShowError(e);
        return false;
    }
}

bool TableWriters::SaveContact(const shared::CustInfo& rec) {
    try {
        m_contacts.Add([&](dao::Recordset& rs) {
            rs.Fields("InternalCustID") = rec.InternalCustID;
            rs.Fields("Name") = rec.Contacts.at(1);
        });
        return true;
    } catch (const vb::Error&) {
        return false;  // the contact writer shows nothing
    }
}

void TableWriters::Close() {
    m_products.Close();
    m_categories.Close();
    m_addresses.Close();
    m_contacts.Close();
}

}  // namespace importer
