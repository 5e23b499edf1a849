// The "Comma-Delimited File Import" dialog, in which the user tells the system what a
// comma-delimited file holds: the fields of the file's first line stand in a grid, one per row,
// beside the database fields of the chosen data type, and a click on a field of the list and
// then on a row links the two. OK leaves the links, the header flag and the column count in the
// import state (gasFieldLinks, gbHasHeader, gnFieldCount) and clears gbAbort, once a row is linked to
// the field that names the records (it says so and waits otherwise); Cancel sets gbAbort.
// The option buttons choose the engine; the service-parts box sets gbServiceParts as it is ticked.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "import/frmCommon.h"
#include "import/import_view.h"

namespace importer {

class frmDelimitedImport : public QDialog {
    Q_OBJECT

public:
    explicit frmDelimitedImport(QWidget* parent = nullptr);

    // Reads the first line of gsFileName into the grid, one field per row, and lists the customer
    // fields. A file that cannot be read is shown as the engines show it, sets gbAbort and gives
    // false. A first line without a field leaves one empty row, so the file has one column.
    bool FireGrid();

    void SetCustList();
    void SetVendorList();
    void SetProspectList();
    void SetProductList();

    // Handlers.
    void cmdOK_Click();
    void cmdCancel_Click();
    void chkParts_Click();
    void optCustomers_Click();
    void optVendors_Click();
    void optProspects_Click();
    void optProducts_Click();
    void grdData_Click();                                       // links the selected field to the current row
    void grdData_KeyDown(int key, Qt::KeyboardModifiers shift);  // Delete clears the current row's link

    // The data type the option buttons choose.
    MappedDataType ChosenType() const;

    // Grid operations, rows counted as the grid counts them: row 0 is the fixed header row.
    int GridRows() const;
    std::string GridText(int row, int column) const;

    QGroupBox fraDataType;
    QRadioButton optCustomers;
    QRadioButton optProspects;
    QRadioButton optVendors;
    QRadioButton optProducts;
    WrappingCheckBox chkParts;
    std::array<QLabel, 3> lblCaption;
    QTableWidget grdData;
    QListWidget lstLMFields;
    QCheckBox chkHeader;
    QPushButton cmdOK;
    QPushButton cmdCancel;

protected:
    // Closing the dialog by its frame or with Escape is its Cancel.
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // True when a row is linked to the field that names the record (Name; for products Item Code
    // or Description); otherwise tells the user so.
    bool HasNameLink() const;
    void SetCustomerFieldList(std::string_view idCaption);
    void SetFieldList(const std::vector<std::string_view>& captions);
    void AddGridRow(const std::string& field);
    void SetGridText(int row, int column, const std::string& text);
};

// The mapping dialog as the engines and the Start button use it: each showing loads a fresh
// frmDelimitedImport over the owner window, fills it from the file and waits for the user.
class DelimitedImportDialog final : public FieldMappingDialog {
public:
    explicit DelimitedImportDialog(QWidget& owner) : m_owner(owner) {}
    std::optional<MappedDataType> Show() override;

private:
    QWidget& m_owner;
};

}  // namespace importer
