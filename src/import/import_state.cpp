/*
 * Defines the run-wide import state at its program-start values, and the category list that keeps
 * one name per case-insensitive key. ResetImportState puts every value back to those values.
 */
#include "import/import_state.h"

#include "platform/vb/text.h"

namespace importer {

std::string gsFileName;
std::int16_t giFileNum = 0;
bool gbAbort = false;
bool gbServiceParts = false;

shared::CustInfo gudtCust;
ProductInfo gudtProduct;
std::int32_t gnNextProductKey = 0;
CategoryList gasCategories;

std::vector<std::string> gasFieldLinks;
std::int16_t gnFieldCount = 0;
bool gbHasHeader = false;

bool CategoryList::Add(std::string_view name) {
    if (name.empty()) return false;
    // Duplicates are judged by the upper-cased key, so "Toner" then "TONER" keeps only "Toner";
    // the name is stored only after its key goes in.
    if (!m_keys.insert(vb::UCase(name)).second) return false;
    m_names.emplace_back(name);
    return true;
}

void CategoryList::Clear() {
    m_names.clear();
    m_keys.clear();
}

void ResetImportState() {
    gsFileName.clear();
    giFileNum = 0;
    gbAbort = false;
    gbServiceParts = false;
    gudtCust = shared::CustInfo{};
    gudtProduct = ProductInfo{};
    gnNextProductKey = 0;
    gasCategories.Clear();
    gasFieldLinks.clear();
    gnFieldCount = 0;
    gbHasHeader = false;
}

}  // namespace importer
