// The "Link Products" dialog: pairs each cartridge type of the shared database (CartTypes) with a
// product of the suite's second database hastrel.mdb, and keeps the pairs in the shared
// database's table ProductLinks (CartTypeID, ProductID; -1 for no product). Loading reads the
// types, lists the products and takes the stored pairs, or pairs types and products by their
// descriptions when none are stored; OK replaces the stored pairs with the dialog's.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace importer {

class frmLinkProducts : public QDialog {
    Q_OBJECT

public:
    struct LinkInfo {
        std::int32_t ProductID = 0;
        std::int32_t CartTypeID = 0;
    };
    struct ItemInfo {
        std::string Description;
        std::int32_t ItemID = 0;
    };

    // Loads the dialog (Form_Load). Raises the database layer's error when a database cannot be
    // read; 3024 when hastrel.mdb is missing.
    explicit frmLinkProducts(QWidget* parent = nullptr);

    // Handlers.
    void cmdOK_Click();      // rewrites ProductLinks as one unit, then hides the dialog
    void cmdCancel_Click();  // hides the dialog; nothing is written

    std::array<QLabel, 2> lblCaption;
    QListWidget lstLMProds;  // item data (Qt::UserRole): the product's ProductID
    QPushButton cmdOK;
    QPushButton cmdCancel;

private:
    void Form_Load();
    void LoadNVProds();
    void LoadLMProds();
    void SetUpLinks();
    void TryLinking();
    void WriteLinks() const;

    // Element 0 of each list stays blank; elements 1 to the count are used.
    std::vector<LinkInfo> arLinks;
    std::vector<ItemInfo> arCartTypes;
    std::int32_t lLinkCount = 0;
    std::vector<ItemInfo> arLMProds;
    std::int32_t lLMProdCount = 0;
};

}  // namespace importer
