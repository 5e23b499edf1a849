/*
 * Builds the mapping dialog of the comma-delimited import and turns the user's choices into the
 * shared import state. FireGrid reads the file's first line and lists each of its cells as a grid
 * row. The user picks a caption from the field list and clicks a row to link it, or presses Delete
 * to clear it. The grid is addressed through 1-based helpers so that row i matches file column i
 * and gasFieldLinks[i]. On OK the links, the header choice and the column count go to the globals,
 * and DelimitedImportDialog::Show returns the chosen data type, or nothing after a read failure or
 * a cancel.
 */
#include "import/frmDelimitedImport.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>

#include <algorithm>
#include <span>

#include "import/cells.h"
#include "import/frmCommon.h"
#include "import/import_run.h"
#include "import/import_state.h"
#include "platform/ui/ui_service.h"
#include "platform/vb/error.h"
#include "platform/vb/file.h"
#include "platform/vb/text.h"

namespace importer {

namespace {

// The customer fields after the first (which names the record: customer, vendor or prospect).
constexpr std::array<std::string_view, 28> kCustomerFields = {
    "Name", "Shipping Address", "Shipping City", "Shipping State", "Shipping ZIP Code",
    "Mailing Address", "Mailing City", "Mailing State", "Mailing ZIP Code", "Master Phone",
    "Phone 2", "Fax", "Email", "Web Address", "Salesman", "Sales Code", "Sales Territory",
    "Credit Limit", "Wholesale ID", "Credit Card Number", "Credit Card ExpDate",
    "Credit Card Type", "Is Taxable", "Memo", "User Defined 1", "User Defined 2",
    "User Defined 3", "Contact"};

// The product captions in the order the list shows them; they are the same names as the import's
// product caption table.
constexpr std::array<std::string_view, 7> kProductFields = {
    "Item Code", "Description", "Price", "On Hand", "Cost", "Category", "Is Taxable"};

// Each grid column is 2500 twips (167 pixels) wide; rows and the header are 255 twips (17 pixels)
// high.
constexpr int kGridColumnTwips = 2500;
constexpr int kGridRowTwips = 255;

// The links without which a record has no name, per data type.
constexpr std::string_view kCustomerNameLinks[] = {"Name"};
// A product is named by either of these links.
constexpr std::string_view kProductNameLinks[] = {"Item Code", "Description"};

}  // namespace

frmDelimitedImport::frmDelimitedImport(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Comma-Delimited File Import");
    setFixedSize(TwipsSize(8400, 6285));
    // The window's font, which its controls inherit and FitFonts may later shrink.
    setFont(WindowFont("MS Sans Serif", 8.25, true));

    fraDataType.setParent(this);
    fraDataType.setTitle("Data Type");
    fraDataType.setGeometry(TwipsRect(120, 120, 3855, 1455));
    const auto place = [](QAbstractButton& button, QWidget& parent, const char* text, QRect where) {
        button.setParent(&parent);
        button.setText(text);
        button.setGeometry(where);
    };
    place(optCustomers, fraDataType, "Customers", TwipsRect(120, 240, 1215, 255));
    place(optProspects, fraDataType, "Prospects", TwipsRect(1560, 240, 1695, 255));
    place(optVendors, fraDataType, "Vendors", TwipsRect(120, 600, 1095, 255));
    place(optProducts, fraDataType, "Products", TwipsRect(1560, 600, 1095, 255));
    place(chkParts, fraDataType, "These are service parts", TwipsRect(1920, 840, 1695, 375));
    // Customers is checked before any signal is connected, so its handler does not run here;
    // FireGrid fills the customer list instead.
    optCustomers.setChecked(true);
    chkParts.setEnabled(false);

    lblCaption[2].setText(
        "To assign Lumetra fields to Data fields, simply click on the Lumetra field you would like "
        "to assign.  Then, click the field in the grid which you would like to assign it to. To "
        "clear a link, highlight it in the grid and hit delete.");
    lblCaption[2].setGeometry(TwipsRect(4080, 120, 4215, 975));
    lblCaption[2].setWordWrap(true);
    lblCaption[0].setText("Data Link to Lumetra Fields");
    lblCaption[0].setGeometry(TwipsRect(120, 1680, 4935, 255));
    lblCaption[0].setAlignment(Qt::AlignCenter);
    lblCaption[1].setText("Lumetra Fields");
    lblCaption[1].setGeometry(TwipsRect(5280, 1680, 2895, 255));
    lblCaption[1].setAlignment(Qt::AlignCenter);
    for (QLabel& label : lblCaption) label.setParent(this);

    grdData.setParent(this);
    grdData.setGeometry(TwipsRect(120, 2040, 5055, 3255));
    // Column 0 shows a cell of the file's first line, column 1 the caption linked to it; the
    // single starting row is removed once FireGrid adds rows.
    grdData.setColumnCount(2);
    grdData.setRowCount(1);
    grdData.setHorizontalHeaderLabels({QString(), QString()});  // the fixed row: no texts
    grdData.verticalHeader()->hide();                           // no fixed column
    grdData.verticalHeader()->setDefaultSectionSize(Twips(kGridRowTwips));
    grdData.horizontalHeader()->setFixedHeight(Twips(kGridRowTwips));
    // No editing in place: links change only through clicks on the list and grid and through
    // Delete.
    grdData.setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdData.setSelectionMode(QAbstractItemView::SingleSelection);
    // Key presses on the grid pass through eventFilter, where Delete clears a link.
    grdData.installEventFilter(this);

    lstLMFields.setParent(this);
    lstLMFields.setGeometry(TwipsRect(5280, 2040, 2895, 3180));
    lstLMFields.setSelectionMode(QAbstractItemView::SingleSelection);

    place(chkHeader, *this, "The first line in the file is a header line.", TwipsRect(2160, 5400, 3735, 255));
    place(cmdOK, *this, "&OK", TwipsRect(5640, 5760, 1215, 375));
    place(cmdCancel, *this, "&Cancel", TwipsRect(7080, 5760, 1215, 375));
    // Neither button becomes the default button when it takes focus.
    for (QPushButton* button : {&cmdOK, &cmdCancel}) button->setAutoDefault(false);
    // Called once the texts and places are set, as FitFonts requires; the frame, grid, list and
    // buttons only follow its steps.
    FitFonts({&optCustomers, &optProspects, &optVendors, &optProducts, &chkParts, &lblCaption[0], &lblCaption[1],
              &lblCaption[2], &chkHeader},
             {&fraDataType, &grdData, &lstLMFields, &cmdOK, &cmdCancel});

    QWidget* tabOrder[] = {&lstLMFields, &optCustomers, &optVendors, &optProducts, &chkHeader, &chkParts,
                           &cmdOK, &cmdCancel, &optProspects, &grdData};
    // Chains the tab order in the array's order.
    for (std::size_t i = 1; i < std::size(tabOrder); ++i) setTabOrder(tabOrder[i - 1], tabOrder[i]);

    // handle wraps a member handler so that it runs inside RunEventHandler.
    const auto handle = [this](auto handler) { return [this, handler] { RunEventHandler([this, handler] { (this->*handler)(); }); }; };
    connect(&cmdOK, &QPushButton::clicked, this, handle(&frmDelimitedImport::cmdOK_Click));
    connect(&cmdCancel, &QPushButton::clicked, this, handle(&frmDelimitedImport::cmdCancel_Click));
    connect(&chkParts, &QCheckBox::toggled, this, handle(&frmDelimitedImport::chkParts_Click));
    connect(&grdData, &QTableWidget::cellClicked, this, handle(&frmDelimitedImport::grdData_Click));
    const std::pair<QRadioButton*, void (frmDelimitedImport::*)()> options[] = {
        {&optCustomers, &frmDelimitedImport::optCustomers_Click},
        {&optVendors, &frmDelimitedImport::optVendors_Click},
        {&optProspects, &frmDelimitedImport::optProspects_Click},
        {&optProducts, &frmDelimitedImport::optProducts_Click}};
    for (const auto& [option, handler] : options) {
        // toggled fires for the option being left as well as for the one chosen; only the chosen
        // one runs its handler.
        connect(option, &QRadioButton::toggled, this, [run = handle(handler)](bool checked) {
            if (checked) run();
        });
    }
}

bool frmDelimitedImport::FireGrid() {
    std::string line;
    {
        // A new file number for this read; the import engine takes another one when it runs.
        giFileNum = static_cast<std::int16_t>(vb::FreeFile());
        const std::unique_ptr<ImportFile> file = OpenImportFile(gsFileName, giFileNum, kCommaSeparated);
        // On an open failure FireGrid returns false, and Show then never shows the dialog.
        if (!file) return false;
        try {
            // Only the first line is read, whether or not it is a header; an empty file leaves the
            // line empty. The file object is released when the block ends, before the grid is
            // filled.
            if (!file->AtEnd()) line = file->ReadLine();
        } catch (const vb::Error& error) {
            StopImport(*file, error.Description());
            return false;
        }
    }
    grdData.setColumnWidth(0, Twips(kGridColumnTwips));
    grdData.setColumnWidth(1, Twips(kGridColumnTwips));
    const std::vector<std::string> fields = SplitCells(line, kCommaSeparated);
    // One grid row per cell of that line; the number of rows becomes gnFieldCount on OK.
    for (const std::string& field : fields) AddGridRow(field);
    // When the line gave no cells, the starting empty row stays, so the grid keeps one row.
    if (!fields.empty()) grdData.removeRow(0);  // the empty row the grid started with
    grdData.setCurrentCell(0, 0);
    // Fills the list for Customers, the option checked at start.
    SetCustList();
    return true;
}

void frmDelimitedImport::AddGridRow(const std::string& field) {
    const int row = grdData.rowCount();
    grdData.insertRow(row);
    // rowCount before the insert is the new row's 0-based index, so its 1-based number is row + 1.
    SetGridText(row + 1, 0, field);
}

// Counted as if a fixed header row came first: with 3 file columns GridRows is 4, and rows 1 to 3
// hold them.
int frmDelimitedImport::GridRows() const { return grdData.rowCount() + 1; }

std::string frmDelimitedImport::GridText(int row, int column) const {
    // The row is 1-based: row 1 is the model's row 0.
    return grdData.model()->index(row - 1, column).data().toString().toStdString();
}

void frmDelimitedImport::SetGridText(int row, int column, const std::string& text) {
    grdData.model()->setData(grdData.model()->index(row - 1, column), QString::fromStdString(text));
}

void frmDelimitedImport::SetFieldList(const std::vector<std::string_view>& captions) {
    lstLMFields.clear();
    for (const std::string_view caption : captions)
        lstLMFields.addItem(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
}

void frmDelimitedImport::SetCustomerFieldList(std::string_view idCaption) {
    // The ID caption differs per data type and comes first; the other customer captions follow
    // unchanged.
    std::vector<std::string_view> captions{idCaption};
    captions.insert(captions.end(), kCustomerFields.begin(), kCustomerFields.end());
    SetFieldList(captions);
}

void frmDelimitedImport::SetCustList() { SetCustomerFieldList("Customer ID"); }
void frmDelimitedImport::SetVendorList() { SetCustomerFieldList("Vendor ID"); }
void frmDelimitedImport::SetProspectList() { SetCustomerFieldList("Prospect ID"); }
void frmDelimitedImport::SetProductList() { SetFieldList({kProductFields.begin(), kProductFields.end()}); }

void frmDelimitedImport::optCustomers_Click() { SetCustList(); }
void frmDelimitedImport::optVendors_Click() { SetVendorList(); }
void frmDelimitedImport::optProspects_Click() { SetProspectList(); }

void frmDelimitedImport::optProducts_Click() {
    chkParts.setEnabled(optProducts.isChecked());
    SetProductList();
}

// The shared flag changes at once on each toggle, not on OK.
void frmDelimitedImport::chkParts_Click() { gbServiceParts = chkParts.isChecked(); }

void frmDelimitedImport::grdData_Click() {
    const QList<QListWidgetItem*> selected = lstLMFields.selectedItems();
    // A click on the grid does nothing unless a caption is selected in the list.
    if (selected.isEmpty()) return;
    const int row = grdData.currentRow();
    if (row < 0) return;
    grdData.setCurrentCell(row, 1);
    // The caption replaces any earlier link in column 1 of the clicked row; nothing stops the same
    // caption from being linked to several rows. The list selection is then cleared, so each link
    // needs a fresh pick.
    SetGridText(row + 1, 1, selected.front()->text().toStdString());
    lstLMFields.clearSelection();
}

void frmDelimitedImport::grdData_KeyDown(int key, Qt::KeyboardModifiers) {
    // Only Delete acts: it clears the link of the current row.
    if (key != Qt::Key_Delete) return;
    const int row = grdData.currentRow();
    if (row < 0) return;
    grdData.setCurrentCell(row, 1);
    SetGridText(row + 1, 1, "");
}

bool frmDelimitedImport::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &grdData && event->type() == QEvent::KeyPress) {
        const auto* press = static_cast<QKeyEvent*>(event);
        RunEventHandler([this, press] { grdData_KeyDown(press->key(), press->modifiers()); });
        // Delete is consumed so that the table does not also act on it; other keys go on to the
        // default handling.
        if (press->key() == Qt::Key_Delete) return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool frmDelimitedImport::HasNameLink() const {
    const bool products = optProducts.isChecked();
    const std::span<const std::string_view> nameLinks =
        products ? std::span<const std::string_view>(kProductNameLinks) : std::span<const std::string_view>(kCustomerNameLinks);
    for (int i = 1; i < GridRows(); ++i) {
        // Links are compared trimmed and exactly; any one matching row is enough.
        const std::string link = vb::Trim(GridText(i, 1));
        if (std::find(nameLinks.begin(), nameLinks.end(), link) != nameLinks.end()) return true;
    }
    ui::Ui().MsgBox(products ? "Please link a column of the file to Item Code or Description: without it the "
                               "products have no name."
                             : "Please link a column of the file to Name: without it the records have no name.",
                    ui::MsgStyle::OkInformation, "Comma-Delimited File Import");
    return false;
}

void frmDelimitedImport::cmdOK_Click() {
    if (!HasNameLink()) return;
    const int rows = GridRows() - 1;
    // gasFieldLinks is 1-based and only grows. Index 0 stays unused, and entries past `rows` are
    // ignored because gnFieldCount is set to rows.
    if (gasFieldLinks.size() < static_cast<std::size_t>(rows) + 1) gasFieldLinks.resize(rows + 1);
    for (int i = 1; i <= rows; ++i) gasFieldLinks[i] = vb::Trim(GridText(i, 1));
    gbHasHeader = chkHeader.isChecked();
    gnFieldCount = static_cast<std::int16_t>(rows);
    // gbAbort false marks OK for Show; hide() ends the dialog's exec.
    gbAbort = false;
    hide();
}

void frmDelimitedImport::cmdCancel_Click() {
    gbAbort = true;
    hide();
}

// Escape and closing the window count as Cancel, so gbAbort is set.
void frmDelimitedImport::reject() { cmdCancel_Click(); }

MappedDataType frmDelimitedImport::ChosenType() const {
    if (optCustomers.isChecked()) return MappedDataType::Customers;
    if (optVendors.isChecked()) return MappedDataType::Vendors;
    if (optProspects.isChecked()) return MappedDataType::Prospects;
    // Products is the remaining choice when no other option is checked.
    return MappedDataType::Products;
}

std::optional<MappedDataType> DelimitedImportDialog::Show() {
    frmDelimitedImport dialog(&m_owner);
    // No dialog is shown when the first line cannot be read.
    if (!dialog.FireGrid()) return std::nullopt;
    dialog.exec();
    // gbAbort, set by OK or Cancel, tells which of them closed the dialog.
    if (gbAbort) return std::nullopt;
    return dialog.ChosenType();
}

}  // namespace importer
