#include "shared/numbers.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <string_view>

#include "database/connection.h"
#include "platform/dao/engine_errors.h"
#include "platform/vb/error.h"
#include "platform/vb/variant.h"
#include "program/error_handler.h"
#include "shared/number_file.h"

namespace shared {

namespace {

using program::gDB;

// Table kinds: the highest key plus one, read through the key's index.
struct KeyKind {
    std::int16_t kind;
    std::string_view table;
    std::string_view keyColumn;
};

constexpr std::array<KeyKind, 6> kKeyKinds{{
    {kNextCustomerKey, "Customers", "InternalCustID"},
    {kNextInvoiceKey, "Invoices", "InvoiceID"},
    {kNextPaymentKey, "Payments", "PaymentID"},
    {kNextProductKey, "Products", "ProductID"},
    {kNextPOKey, "PurchaseOrders", "POrderID"},
    {kNextPOPaymentKey, "POPayments", "POPaymentID"},
}};

// Number kinds: taken from a number file, skipping numbers that a row already carries.
struct DocumentKind {
    std::int16_t kind;
    std::string_view fileName;
    std::int32_t firstNumber;  // used when the file yields 0
    std::string_view usedSql;  // finds a row carrying the number
    bool textColumn;           // the column holds the number's digits as text
};

constexpr std::array<DocumentKind, 4> kDocumentKinds{{
    {kNextInvoiceNumber, "invnum.txt", 1000, "SELECT InvoiceNumber FROM Invoices WHERE InvoiceNumber = ?", false},
    {kNextCustomerNumber, "custnum.txt", 100, "SELECT CustomerID FROM Customers WHERE CustomerID = ?", true},
    {kNextPONumber, "ponum.txt", 1000, "SELECT PONumber FROM PurchaseOrders WHERE PONumber = ?", true},
    {kNextPONumberAlso, "ponum.txt", 1000, "SELECT PONumber FROM PurchaseOrders WHERE PONumber = ?", true},
}};

template <typename Kinds>
auto FindKind(const Kinds& kinds, std::int16_t kind) -> decltype(&kinds[0])
{
    for (const auto& entry : kinds) {
        if (entry.kind == kind) return &entry;
    }
    return nullptr;
}

// Keys of other programs' rows may be negative: a new key is never below 0.
std::int32_t NextKey(const KeyKind& key)
{
    const dao::Recordset rs = program::gDB.OpenRecordset(
        "SELECT MAX(" + std::string(key.keyColumn) + ") AS HighestKey FROM " + std::string(key.table),
        dao::RecordsetType::Snapshot);
    const vb::Variant highest = rs.Value("HighestKey");
    if (highest.IsNull()) return 0;
    const std::int32_t highestKey = highest.ToLong();
    if (highestKey == std::numeric_limits<std::int32_t>::max()) dao::RaiseNoFreeKey(key.table, key.keyColumn);
    return std::max(highestKey + 1, 0);
}

// Whether a row already carries the number. A check that fails with anything but a lock takes
// the number as free, so that the search always ends.
bool NumberIsUsed(const DocumentKind& doc, std::int32_t number)
{
    const vb::Variant value = doc.textColumn ? vb::Variant(std::to_string(number)) : vb::Variant(number);
    try {
        return !program::gDB.OpenRecordset(doc.usedSql, dao::RecordsetType::Snapshot, {value}).Eof();
    } catch (const vb::Error& error) {
        if (error.Number() == vb::kErrRecordLocked) throw;
        return false;
    }
}

std::int32_t FirstFreeNumber(const DocumentKind& doc, std::int32_t number)
{
    while (NumberIsUsed(doc, number)) number = NumberAfter(number);
    return number;
}

// The kind's number under one exclusive open of its file, so that no other process reads the
// file between the read and the rewrite; the file is left holding the number after the one
// handed out. A missing file (after its message) starts from the first number and is written
// only when numbers had to be skipped.
// Nothing yields while the file is held: a window event run by a yield could take a number from
// the same file, meet this process's own lock for a minute and end the program.
std::int32_t TakeDocumentNumber(const DocumentKind& doc)
{
    const std::string fileName(doc.fileName);
    std::optional<NumberFile> file = NumberFile::OpenExisting(fileName);
    const std::int32_t taken = file ? file->Read().value_or(0) : 0;
    const std::int32_t start = taken == 0 ? doc.firstNumber : taken;
    const std::int32_t number = FirstFreeNumber(doc, start);
    const std::int32_t next = NumberAfter(number);
    if (file) {
        file->Write(next);
    } else if (number != start) {
        SaveFileNumber(next, fileName);
    }
    return number;
}

// Takes the number the open file holds and leaves the file holding the one after. A file without
// a number (empty, or holding 0) gives `first` instead; with `first` 0 it gives 0 and stays as it
// is: rewritten as 1, it would send a taker that starts elsewhere back to 1.
std::int32_t TakeFrom(const NumberFile& file, std::int32_t first)
{
    std::int32_t number = file.Read().value_or(0);
    if (number == 0) number = first;
    if (number != 0) file.Write(NumberAfter(number));
    return number;
}

// TakeFrom on the file as it stands; nothing when it is missing (after the error 53 message) or
// holds no usable number (after its "Error N: ..." message, the file released first).
std::optional<std::int32_t> TakeFromExisting(const std::string& fileName, std::int32_t first)
{
    std::optional<NumberFile> file = NumberFile::OpenExisting(fileName);  // no yield while held
    if (!file) return std::nullopt;
    try {
        return TakeFrom(*file, first);
    } catch (const UnusableNumberFile& error) {
        file.reset();  // released before the message
        program::ShowError(error);
        return std::nullopt;
    }
}

}  // namespace

std::int32_t GetFileNumber(const std::string& fileName) { return TakeFromExisting(fileName, 0).value_or(0); }

std::int32_t TakeFileNumber(const std::string& fileName, std::int32_t first)
{
    if (const std::optional<std::int32_t> number = TakeFromExisting(fileName, first)) return *number;
    // Missing or unusable, as the message said. Another taker may have started the file since.
    const NumberFile file = NumberFile::OpenOrCreate(fileName);
    try {
        return TakeFrom(file, first);
    } catch (const UnusableNumberFile&) {
        file.Write(NumberAfter(first));
        return first;
    }
}

void GiveBackFileNumber(double number, const std::string& fileName)
{
    if (number < 0 || number >= std::numeric_limits<std::int32_t>::max()) return;
    const auto given = static_cast<std::int32_t>(number);
    const std::optional<NumberFile> file = NumberFile::OpenIfExists(fileName);  // no yield while held
    if (file && file->Read() == given + 1) file->Write(given);
}

void SaveFileNumber(double number, const std::string& fileName)
{
    if (number < 0) return;
    NumberFile::OpenOrCreate(fileName).Write(number);
}

namespace {

// GetNextNumber, except that a table kind without a free key raises that error (dao::IsNoFreeKey).
std::int32_t TakeNextNumber(std::int16_t kind)
{
    const KeyKind* key = FindKind(kKeyKinds, kind);
    const DocumentKind* doc = FindKind(kDocumentKinds, kind);
    try {
        if (program::gbDBOpen == 0) database::OpenMainDB();
        if (key == nullptr && doc == nullptr) return -1;
        // A lock met anywhere starts the kind's step again from its beginning. A number kind then
        // reads the same number again, since its file is rewritten only after the check loop.
        return program::RetryWhileLocked([&] { return key ? NextKey(*key) : TakeDocumentNumber(*doc); });
    } catch (const UnusableNumberFile& error) {
        program::ShowError(error);  // the file is left as it was
        return -1;
    } catch (const vb::Error& error) {
        if (dao::IsNoFreeKey(error)) throw;
        // Nothing is shown: a table kind whose key cannot be read starts from 0, as for an empty
        // table; a number kind, and an unknown one, gives no number.
        return key ? 0 : -1;
    }
}

}  // namespace

std::int32_t GetNextNumber(std::int16_t kind)
{
    try {
        return TakeNextNumber(kind);
    } catch (const vb::Error& error) {
        program::ShowError(error);  // no free key
        return -1;
    }
}

std::int32_t NextTableKey(std::int16_t kind)
{
    const KeyKind* key = FindKind(kKeyKinds, kind);
    return key ? NextKey(*key) : -1;
}

std::int32_t KeyCounter::Next()
{
    if (!m_counting) return TakeNextNumber(m_kind);
    if (!m_next) m_next = TakeNextNumber(m_kind);
    return *m_next;
}

void KeyCounter::Stored(std::int32_t key)
{
    if (!m_next || key < *m_next) return;
    if (key == std::numeric_limits<std::int32_t>::max()) {
        m_next.reset();  // the lookup refuses: no key is left
    } else {
        m_next = key + 1;
    }
}

}  // namespace shared
