#include "import/table_writers.h"

#include "database/connection.h"
#include "platform/ui/ui_service.h"
#include "platform/vb/text.h"
#include "shared/error_handler.h"
#include "shared/save_info.h"

namespace importer {

namespace {

void EnsureConnection() {
    if (database::gbDBOpen == 0) database::OpenMainDB();
}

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
    if (!shared::SaveCustInfo(rec)) return;
    if (rec.Addresses.size() > 1) SaveShipToAddress(rec);
    if (rec.Contacts.size() > 1) SaveContact(rec);
}

void TableWriters::SaveProduct(const ProductInfo& product) {
    try {
        m_products.Add([&](dao::Recordset& rs) {
            rs.Fields("ProductID") = product.ProductID;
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
    } catch (const vb::Error& e) {
        ui::Ui().MsgBox("Error " + std::to_string(e.Number()) + ": " + e.Description(),
                        ui::MsgStyle::OkInformation, "Lumetra Error");
    }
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
