// The process-wide state of the import: the file being imported and its number, the cancel and
// service-parts flags, the current customer and product records, the category names met during
// the run and the column links of a mapped file. Everything lives here; tests reset it with
// ResetImportState.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/vb/currency.h"
#include "shared/cust_info.h"

namespace importer {

// One product as the engines build it, written as a Products row by SaveProduct.
struct ProductInfo {
    std::int32_t ProductID = 0;  // key of the new row, taken when the record is cleared
    std::string ItemCode;
    std::string Description;
    vb::Currency T1Price;
    std::int16_t T2Min = 0;
    vb::Currency T2Price;
    std::int16_t T3Min = 0;
    vb::Currency T3Price;
    std::int16_t T4Min = 0;
    vb::Currency T4Price;
    std::int16_t OnHand = 0;
    vb::Currency Cost;
    std::string Category;
    bool Taxable = true;
};

// Category names met by the product engines during the run, in the order first met and in the
// case first met. A name is held once whatever its case; the list only grows.
class CategoryList {
public:
    // Adds the name unless it is empty or held already (compared without regard to case);
    // returns whether it was added.
    bool Add(std::string_view name);
    std::int32_t Count() const { return static_cast<std::int32_t>(m_names.size()); }
    const std::vector<std::string>& Names() const { return m_names; }
    void Clear();

private:
    std::vector<std::string> m_names;
    std::unordered_set<std::string> m_keys;  // upper-cased names
};

extern std::string gsFileName;     // full name of the file being imported
extern std::int16_t giFileNum;     // the file number it is open under
extern bool gbAbort;               // cancel request; set after a file means it was cancelled
extern bool gbServiceParts;        // imported products are service parts (the mapping dialog's box)

extern shared::CustInfo gudtCust;  // the customer, vendor or prospect being read
extern ProductInfo gudtProduct;    // the product being read
// The key after the highest ProductID that the product writer has stored during this file's
// import, 0 before the first: the key ClearProduct gives without asking the table. The writer
// checks every key against the table when it stores the product.
extern std::int32_t gnNextProductKey;
extern CategoryList gasCategories; // category names met during the run (count: Count())

// Column links of a mapped file, left by the mapping dialog's OK.
extern std::vector<std::string> gasFieldLinks;  // element k: caption linked to column k (0 unused)
extern std::int16_t gnFieldCount;               // columns of the file as the dialog showed them
extern bool gbHasHeader;                        // the first line is a header and holds no data

// Puts every value above back to its state at program start.
void ResetImportState();

}  // namespace importer
