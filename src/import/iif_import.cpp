#include "import/iif_import.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "database/connection.h"
#include "import/cells.h"
#include "import/field_rules.h"
#include "import/import_records.h"
#include "import/import_run.h"
#include "platform/vb/text.h"

namespace importer {

namespace {

constexpr VocabularyEntry kCustomerColumns[] = {
    {"NAME", FieldRule::Name},
    {"BADDR1", FieldRule::BillAddressLine},
    {"BADDR2", FieldRule::BillAddressLine},
    {"BADDR3", FieldRule::BillAddressLine},
    {"BADDR4", FieldRule::BillAddressLine},
    {"BADDR5", FieldRule::BillAddressLine},
    {"SADDR1", FieldRule::ShipAddressLine},
    {"SADDR2", FieldRule::ShipAddressLine},
    {"SADDR3", FieldRule::ShipAddressLine},
    {"SADDR4", FieldRule::ShipAddressLine},
    {"SADDR5", FieldRule::ShipAddressLine},
    {"PHONE1", FieldRule::Phone1},
    {"PHONE2", FieldRule::Phone2},
    {"FAXNUM", FieldRule::Fax},
    {"CONT1", FieldRule::Contact},
    {"CONT2", FieldRule::Contact},
    {"CTYPE", FieldRule::Ignore},
    {"NOTEPAD", FieldRule::Note},
    {"TAXABLE", FieldRule::TaxableWhenY},
    {"LIMIT", FieldRule::CreditLimitWithoutCommas},
    {"RESALENUM", FieldRule::WholesaleID},
};

constexpr VocabularyEntry kVendorColumns[] = {
    {"NAME", FieldRule::Name},
    {"ADDR1", FieldRule::BillAddressLine},
    {"ADDR2", FieldRule::BillAddressLine},
    {"ADDR3", FieldRule::BillAddressLine},
    {"ADDR4", FieldRule::BillAddressLine},
    {"ADDR5", FieldRule::BillAddressLine},
    {"PHONE1", FieldRule::Phone1},
    {"PHONE2", FieldRule::Phone2},
    {"FAXNUM", FieldRule::Fax},
    {"CONT1", FieldRule::Contact},
    {"CONT2", FieldRule::Contact},
    {"NOTE", FieldRule::Note},
    {"LIMIT", FieldRule::CreditLimitWithoutCommas},
    {"TAXID", FieldRule::WholesaleID},
};

constexpr VocabularyEntry kItemColumns[] = {
    {"NAME", FieldRule::ItemCode},
    {"INVITEMTYPE", FieldRule::Category},
    {"DESC", FieldRule::Description},
    {"TAXABLE", FieldRule::ItemTaxableWhenY},
    {"PRICE", FieldRule::Price},
    {"COST", FieldRule::Cost},
};

// The record kinds of the file: the keys of their header and record lines.
struct RecordKind {
    std::string_view headerKey;
    std::string_view recordKey;
    Vocabulary vocabulary;
    std::string_view dataType;  // shown in the DataType label
    std::int16_t status;        // Status of the customer record; -1 for items
};
constexpr RecordKind kRecordKinds[] = {
    {"!CUST", "CUST", kCustomerColumns, "Customers", 1},
    {"!VEND", "VEND", kVendorColumns, "Vendors", 2},
    {"!INVITEM", "INVITEM", kItemColumns, "Products", -1},
};
constexpr std::size_t kKindCount = std::size(kRecordKinds);

constexpr char kTab = '\t';
constexpr std::string_view kItemTypeColumn = "INVITEMTYPE";

// The items whose lines are followed by the lines of their members, up to an end line: an item
// group (INVITEMTYPE GRP) and a sales-tax group (STAX). The members are items of their own, listed
// again: no products.
struct ItemGroup {
    std::string_view itemType;
    std::string_view endKey;
};
constexpr ItemGroup kItemGroups[] = {{"GRP", "ENDGRP"}, {"STAX", "ENDTAX"}};

class IifReader {
public:
    IifReader(ImportLabels& labels, TableWriters& writers) : m_labels(labels), m_writers(writers) {}

    void HandleLine(const std::string& line) {
        SplitCells(line, kTab, m_cells);
        const std::vector<std::string>& cells = m_cells;
        if (cells.empty()) return;
        const std::string_view key = vb::TrimView(cells[0]);
        if (key == "HDR") {
            ShowProgram(SplitFields(line, kTab));
            return;
        }
        if (m_openGroup && key == m_openGroup->endKey) {
            m_openGroup = nullptr;
            return;
        }
        for (std::size_t k = 0; k < kKindCount; ++k) {
            if (key == kRecordKinds[k].headerKey) {
                m_columns[k] = KindColumns(kRecordKinds[k], cells);
            } else if (key == kRecordKinds[k].recordKey && m_columns[k]) {
                const bool item = kRecordKinds[k].status < 0;
                if (item && m_openGroup) return;  // a member of the group
                ImportRecord(kRecordKinds[k], m_columns[k]->fields, cells);
                if (item) m_openGroup = m_columns[k]->GroupOpenedBy(cells);
            }
        }
    }

private:
    // The exporting program's name and version, as the HDR line holds them: neither trimmed nor
    // freed of quotes.
    void ShowProgram(const std::vector<std::string>& fields) {
        m_labels.SetProgName(fields.size() > 1 ? fields[1] : std::string());
        m_labels.SetProgVer(fields.size() > 2 ? fields[2] : std::string());
    }

    // A kind's columns, rebuilt from its header line: fields trimmed, names outside the kind's
    // vocabulary ignored.
    struct KindColumns {
        KindColumns(const RecordKind& kind, const std::vector<std::string>& cells) {
            for (std::size_t i = 1; i < cells.size(); ++i) {
                std::string name = vb::Trim(cells[i]);
                if (!itemType && name == kItemTypeColumn) itemType = fields.size();
                fields.push_back({RuleOf(kind.vocabulary, name), std::move(name)});
            }
        }

        // The group that the item line opens by its INVITEMTYPE, its members following; null for
        // an item of another type.
        const ItemGroup* GroupOpenedBy(const std::vector<std::string>& cells) const {
            if (!itemType || *itemType + 1 >= cells.size()) return nullptr;
            const std::string_view type = vb::TrimView(cells[*itemType + 1]);
            for (const ItemGroup& group : kItemGroups)
                if (vb::UCaseEquals(type, group.itemType)) return &group;
            return nullptr;
        }

        std::vector<FieldColumn> fields;
        std::optional<std::size_t> itemType;  // the INVITEMTYPE column, when the header names one
    };

    void ImportRecord(const RecordKind& kind, const std::vector<FieldColumn>& columns,
                      const std::vector<std::string>& cells) {
        m_labels.SetDataType(std::string(kind.dataType));
        if (kind.status < 0) {
            ClearProduct();
            ApplyFields(columns, cells, 1, m_labels);
            CompleteProductCodes(gudtProduct);
            m_writers.SaveProduct(std::move(gudtProduct));
        } else {
            ClearCustomer();
            gudtCust.Status = kind.status;
            ApplyFields(columns, cells, 1, m_labels);
            m_writers.SaveCustomer(gudtCust);
        }
    }

    ImportLabels& m_labels;
    TableWriters& m_writers;
    std::optional<KindColumns> m_columns[kKindCount];  // none before the kind's header
    std::vector<std::string> m_cells;                  // the cells of the line, kept from line to line
    const ItemGroup* m_openGroup = nullptr;  // the group whose members the lines up to its end line name
};

}  // namespace

long ImportIIF(ImportLabels& labels) {
    database::OpenMainDB();
    const auto file = OpenImportFile(gsFileName, giFileNum, kTab);
    if (!file) {
        database::CloseMainDB();
        return 0;
    }
    TableWriters writers;
    IifReader reader(labels, writers);
    return RunImportFile(*file, writers, [&](const std::string& line) { reader.HandleLine(line); }).stored;
}

}  // namespace importer
