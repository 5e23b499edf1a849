#include "import/frmLinkProducts.h"

#include <algorithm>

#include "database/connection.h"
#include "import/frmCommon.h"
#include "platform/dao/dao.h"
#include "platform/vb/text.h"
#include "program/error_handler.h"

namespace importer {

namespace {

constexpr const char* kLinkTable = "ProductLinks";
constexpr const char* kProductsDBFileName = "hastrel.mdb";

void OpenMainDBWhenClosed() {
    if (program::gbDBOpen == 0) database::OpenMainDB();
}

// A text column as the dialog's state holds it: Null reads as the empty text.
std::string TextOf(const vb::Variant& value) { return value.IsNull() ? std::string() : value.ToString(); }

bool Occurs(std::string_view text, std::string_view in) { return in.find(text) != std::string_view::npos; }

// Whether the cartridge type's description t matches the product's description d: t occurs in
// d, or else, when t holds a "-", the trimmed text before its first "-" or after it does.
bool DescriptionsMatch(const std::string& t, const std::string& d) {
    if (Occurs(t, d)) return true;
    const std::size_t dash = t.find('-');
    if (dash == std::string::npos) return false;
    return Occurs(vb::Trim(t.substr(0, dash)), d) || Occurs(vb::Trim(t.substr(dash + 1)), d);
}

// ProductLinks is the dialog's own table: no creator of the database makes it, so the dialog
// creates it when it is missing.
void EnsureLinkTable() {
    const auto names = program::gDB.TableNames();
    const bool present = std::any_of(names.begin(), names.end(), [](const std::string& name) {
        return vb::UCase(name) == vb::UCase(kLinkTable);
    });
    if (present) return;
    dao::TableDef def;
    def.Name = kLinkTable;
    for (const char* column : {"CartTypeID", "ProductID"}) {
        dao::FieldDef& field = def.Fields.emplace_back();
        field.Name = column;
        field.Type = dao::DataType::Long;
    }
    program::gDB.AppendTableDef(def);
}

}  // namespace

frmLinkProducts::frmLinkProducts(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Link Products");
    setFixedSize(TwipsSize(9465, 5820));
    const QFont font = WindowFont("MS Sans Serif", 8.25, true);

    lblCaption[1].setText(
        "To assign Lumetra products to Norvalis products, simply click on the Lumetra product you "
        "would like to assign.  Then, click the product in the grid which you would like to assign "
        "it to. To clear a link, highlight it in the grid and hit the delete button.");
    lblCaption[1].setGeometry(TwipsRect(120, 120, 9135, 615));
    lblCaption[1].setWordWrap(true);
    lblCaption[0].setText("Lumetra Products:");
    lblCaption[0].setGeometry(TwipsRect(5400, 840, 3375, 255));
    for (QLabel& label : lblCaption) {
        label.setParent(this);
        label.setFont(font);
    }
    lstLMProds.setParent(this);
    lstLMProds.setGeometry(TwipsRect(5400, 1080, 3855, 3960));
    cmdOK.setParent(this);
    cmdOK.setText("OK");
    cmdOK.setGeometry(TwipsRect(6000, 5280, 1575, 375));
    cmdCancel.setParent(this);
    cmdCancel.setText("Cancel");
    cmdCancel.setGeometry(TwipsRect(7680, 5280, 1575, 375));
    for (QPushButton* button : {&cmdOK, &cmdCancel}) {
        button->setFont(font);
        button->setAutoDefault(false);
    }
    FitFonts({&lblCaption[0], &lblCaption[1]}, {&cmdOK, &cmdCancel});
    setTabOrder(&lstLMProds, &cmdCancel);
    setTabOrder(&cmdCancel, &cmdOK);

    connect(&cmdOK, &QPushButton::clicked, this, [this] { RunEventHandler([this] { cmdOK_Click(); }); });
    connect(&cmdCancel, &QPushButton::clicked, this, [this] { RunEventHandler([this] { cmdCancel_Click(); }); });

    Form_Load();
}

void frmLinkProducts::Form_Load() {
    // (The grid that the help text speaks of is not part of the dialog: there is nothing to set up.)
    LoadNVProds();
    LoadLMProds();
    SetUpLinks();
}

void frmLinkProducts::LoadNVProds() {
    OpenMainDBWhenClosed();
    dao::Recordset rs = program::gDB.OpenRecordset("SELECT * FROM CartTypes", dao::RecordsetType::Snapshot);
    arLinks.assign(1, LinkInfo{});
    arCartTypes.assign(1, ItemInfo{});
    for (; !rs.Eof(); rs.MoveNext()) {
        const std::int32_t id = rs.Value("CartTypeID").ToLong();
        arLinks.push_back({0, id});
        arCartTypes.push_back({TextOf(rs.Value("Description")), id});
    }
    lLinkCount = static_cast<std::int32_t>(arCartTypes.size() - 1);
}

void frmLinkProducts::LoadLMProds() {
    dao::Database products = program::gWS.OpenDatabase(program::gsAppPath + kProductsDBFileName);
    {
        dao::Recordset rs = products.OpenRecordset("SELECT * FROM Products", dao::RecordsetType::Snapshot);
        arLMProds.assign(1, ItemInfo{});
        for (; !rs.Eof(); rs.MoveNext()) {
            const ItemInfo& product = arLMProds.emplace_back(
                ItemInfo{TextOf(rs.Value("Description")), rs.Value("ProductID").ToLong()});
            lstLMProds.addItem(QString::fromStdString(product.Description));
            lstLMProds.item(lstLMProds.count() - 1)->setData(Qt::UserRole, product.ItemID);
        }
    }
    lLMProdCount = static_cast<std::int32_t>(arLMProds.size() - 1);
    products.Close();
}

void frmLinkProducts::SetUpLinks() {
    OpenMainDBWhenClosed();
    EnsureLinkTable();
    dao::Recordset rs = program::gDB.OpenRecordset("SELECT * FROM ProductLinks", dao::RecordsetType::Snapshot);
    if (rs.Eof()) {
        rs.Close();
        TryLinking();
        return;
    }
    // The stored pairs fill the positions in the table's order, whatever their CartTypeID. More
    // stored pairs than cartridge types add positions, so that OK keeps every stored pair.
    for (std::size_t i = 1; !rs.Eof(); rs.MoveNext(), ++i) {
        if (i == arLinks.size()) arLinks.emplace_back();
        arLinks[i] = {rs.Value("ProductID").ToLong(), rs.Value("CartTypeID").ToLong()};
    }
    lLinkCount = static_cast<std::int32_t>(arLinks.size() - 1);
}

void frmLinkProducts::TryLinking() {
    for (std::int32_t i = 1; i <= lLinkCount; ++i) {
        arLinks[i].ProductID = -1;
        const std::string& t = arCartTypes[i].Description;
        for (std::int32_t j = 1; j <= lLMProdCount; ++j) {
            if (DescriptionsMatch(t, arLMProds[j].Description)) {
                arLinks[i].ProductID = arLMProds[j].ItemID;
                break;
            }
        }
    }
}

void frmLinkProducts::WriteLinks() const {
    OpenMainDBWhenClosed();
    dao::Transaction transaction(program::gDB);
    program::gDB.Execute("DELETE * FROM ProductLinks");
    {
        dao::Recordset rs = program::gDB.OpenRecordset("SELECT * FROM ProductLinks", dao::RecordsetType::Dynaset);
        for (std::int32_t i = 1; i <= lLinkCount; ++i) {
            rs.AddNew();
            rs.Fields("CartTypeID") = arLinks[i].CartTypeID;
            rs.Fields("ProductID") = arLinks[i].ProductID;
            rs.Update();
        }
    }
    transaction.Commit();
}

void frmLinkProducts::cmdOK_Click() {
    // The stored pairs are replaced as one unit: a failure leaves the pairs stored before. A row
    // locked by another user runs the whole unit again, within the handler's 200 retries.
    try {
        program::RetryWhileLocked([this] { WriteLinks(); });
    } catch (const vb::Error& error) {
        program::ShowError(error);
        return;
    }
    hide();
}

void frmLinkProducts::cmdCancel_Click() { hide(); }

}  // namespace importer
