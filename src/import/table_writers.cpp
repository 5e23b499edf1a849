#include "import/table_writers.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

#include "database/connection.h"
#include "platform/dao/engine_errors.h"
#include "platform/ui/ui_service.h"
#include "platform/vb/date.h"
#include "platform/vb/text.h"
#include "program/error_handler.h"
#include "shared/numbers.h"
#include "shared/save_info.h"
#include "program/transaction.h"

namespace importer {

namespace {

// Fresh keys tried for a product before giving up on keys that other users keep taking.
constexpr int kMaxFreshProductKeys = 200;
// Records that may wait in memory for their batch: about what one batch span writes, as the
// batches written so far measure it, within these bounds. A batch of fewer records than the least
// measures too little to tell.
constexpr std::size_t kFirstWaitingLimit = 800;
constexpr std::size_t kLeastWaitingLimit = 200;
constexpr std::size_t kMostWaitingLimit = 16'000;
// The share of one span's records that may wait: a batch that goes a little slower than the one
// measured still ends within the span and commits once, rather than leave its last records to a
// transaction and a commit of their own.
constexpr double kWaitingShareOfSpan = 0.9;

double SteadyNow() { return vb::GetClock().SteadySeconds(); }

void EnsureConnection() {
    if (program::gbDBOpen == 0) database::OpenMainDB();
}

// While records are written, the database is locked for every other user: the writers' messages
// are held back meanwhile and shown once the write is done, so that nobody waits on a message box.
// On the import's thread (`outer`), a question (Yes/No) cannot wait for its answer and is shown at
// once, and yields reach the window. A thread that writes in the background has no window: a
// question there is answered No (no record of an import asks one), and its yields run nothing.
class HeldBackMessages final : public ui::UiService {
public:
    HeldBackMessages(std::vector<ui::ShownBox>& held, ui::UiService* outer)
        : m_held(held), m_outer(outer), m_installed(*this) {}

    ui::MsgResult MsgBox(const std::string& prompt, ui::MsgStyle style, const std::string& title) override {
        if (style != ui::MsgStyle::YesNo) {
            m_held.push_back({prompt, style, title});
            return ui::MsgResult::Ok;
        }
        return m_outer ? m_outer->MsgBox(prompt, style, title) : ui::MsgResult::No;
    }
    void DoEvents() override {
        if (m_outer) m_outer->DoEvents();
    }
    void EndProgram() override {
        if (!m_outer) throw std::logic_error("the program cannot end from a thread that writes records");
        m_outer->EndProgram();
    }

private:
    std::vector<ui::ShownBox>& m_held;
    ui::UiService* m_outer;
    ui::ScopedUi m_installed;
};

bool CategoryExists(const std::string& name) {
    return !program::gDB
                .OpenRecordset("SELECT Category FROM Categories WHERE Category = ?",
                               dao::RecordsetType::Snapshot, {name})
                .Eof();
}

}  // namespace

dao::Recordset& RowAdder::Open() {
    EnsureConnection();
    // A dynaset that selects no row: it adds rows without reading the table.
    if (!m_rs) m_rs = program::gDB.OpenRecordset("SELECT " + m_columns + " FROM " + m_table + " WHERE 1 = 0");
    return *m_rs;
}

void RowAdder::Add(std::span<vb::Variant> values, const std::function<void(const dao::Recordset&)>& readNew) {
    try {
        dao::Recordset& rs = Open();
        rs.AddNew();
        if (readNew) readNew(rs);
        std::size_t column = 0;
        for (vb::Variant& value : values) rs.Fields(column++) = std::move(value);
        rs.Update();
    } catch (...) {
        m_rs.reset();
        throw;
    }
}

TableWriters::TableWriters()
    : m_products("Products",
                 "ProductID, ItemCode, Description, T1Price, T2Min, T2Price, T3Min, T3Price, T4Min, T4Price, "
                 "OnHand, Cost, Category, Taxable, IsCartridge, IsPart"),
      m_categories("Categories", "Category"),
      m_addresses("Addresses", "Name, Street1, Street2, City, State, Zip, InternalCustID, Contact, Phone, CoAddress, "
                               "AddressID"),
      m_contacts("Contacts", "InternalCustID, Name") {}

void TableWriters::BatchRecords(std::chrono::milliseconds span, BatchWriter writer) {
    m_batchSeconds = std::chrono::duration<double>(span).count();
    m_batchWriter = writer;
    m_lastWrite.reset();
    m_waitingLimit = kFirstWaitingLimit;
    // Room for the most records that may wait, kept from batch to batch: a list that grows moves
    // its records and touches fresh memory while the import reads.
    m_waiting.reserve(kMostWaitingLimit);
    m_writing.reserve(kMostWaitingLimit);
    if (writer != BatchWriter::Background) return;
    // Started before the first record is read, so that the first batch finds it running: a
    // thread takes a millisecond or more to start on a loaded machine.
    try {
        m_background.Start();
    } catch (const std::system_error&) {
        // No thread to be had now: the first batch tries again, and is written here without one.
    }
}

// A batch of enough records tells how many one span writes: a little fewer may wait next time, so
// that one transaction carries about one span of records.
void TableWriters::NoteBatchRate(std::size_t written, double seconds) {
    if (written < kLeastWaitingLimit) return;
    const double perSpan = seconds > 0 ? static_cast<double>(written) * m_batchSeconds / seconds : kMostWaitingLimit;
    m_written.waitingLimit = static_cast<std::size_t>(
        std::clamp(perSpan * kWaitingShareOfSpan, double{kLeastWaitingLimit}, double{kMostWaitingLimit}));
}

void TableWriters::NoteOrShow(const vb::Error& error) {
    if (dao::IsLastingFailure(error)) {
        NoteFailure(error);
    } else {
        program::ShowError(error);
    }
}

void TableWriters::NoteFailure(const vb::Error& error) {
    if (!m_written.failure) m_written.failure = error;
}

void TableWriters::NoteNotStoredFrom(const Record& record) {
    if (!m_written.failure) return;
    m_written.firstLineNotStored = std::min(m_written.firstLineNotStored.value_or(record.line), record.line);
}

void TableWriters::ShowNotImported(const Record& record, const vb::Error& error) {
    std::string name;
    if (const auto* product = std::get_if<ProductInfo>(&record.info)) {
        name = vb::Trim(product->ItemCode);
    } else {
        name = std::get<std::unique_ptr<shared::CustInfo>>(record.info)->Name;
    }
    ui::Ui().MsgBox("Error " + std::to_string(error.Number()) + ": " + error.Description() +
                    "\r\n\r\nThe record of line " + std::to_string(record.line) +
                    (name.empty() ? "" : " (" + name + ")") + " was not imported.");
}

void TableWriters::SaveCustomer(shared::CustInfo& rec) {
    if (m_failure) return;
    if (m_batchSeconds == 0) {
        Record record{std::make_unique<shared::CustInfo>(rec), m_line};
        WriteHere({&record, 1});
        rec = std::move(*std::get<std::unique_ptr<shared::CustInfo>>(record.info));  // with its new keys
        return;
    }
    m_waiting.emplace_back(std::make_unique<shared::CustInfo>(std::move(rec)), m_line);
    WriteRecordsWhenDue();
}

void TableWriters::WriteRecords() {
    Join();
    if (m_waiting.empty() || m_failure) return;
    // Taken out first: a message box shown once they are written asks for them again. The two
    // lists swap, so that their storage serves batch after batch.
    m_writing.clear();  // the batch written before
    std::swap(m_waiting, m_writing);
    WriteHere(m_writing);
}

void TableWriters::WriteRecordsWhenDue() {
    if (m_batchWriter == BatchWriter::Background) {
        // A background writer that is done takes the next records at once, so that it never
        // waits for the import to read a whole batch. The first write is waited for, so that a
        // database that stores nothing stops the import at its first record. After it, the import
        // reads on while the writer writes until the records that may wait are there: waiting for
        // the writer sooner would get no record written sooner, and the writer would stand idle
        // until the import's thread woke.
        const bool writerBusy = !m_background.Idle();
        if (writerBusy ? !m_lastWrite || m_waiting.size() >= m_waitingLimit
                       : m_waiting.size() >= kLeastWaitingLimit || RecordsDue()) {
            WriteInBackground();
        }
    } else if (RecordsDue()) {
        WriteRecords();
    }
}

bool TableWriters::RecordsDue() const {
    return m_waiting.size() >= m_waitingLimit || !m_lastWrite || SteadyNow() - *m_lastWrite >= m_batchSeconds;
}

void TableWriters::WriteHere(std::span<Record> records) {
    try {
        EnsureConnection();
        Write(records, BatchWriter::ImportThread);
    } catch (const vb::Error& e) {
        NoteOrShow(e);
        if (!records.empty()) NoteNotStoredFrom(records.front());
    }
    TakeOver();
}

void TableWriters::WriteInBackground() {
    Join();
    if (m_waiting.empty() || m_failure) return;
    try {
        EnsureConnection();  // the import's thread opens it: opening may need the user
    } catch (const vb::Error& e) {
        NoteOrShow(e);
        NoteNotStoredFrom(m_waiting.front());
        TakeOver();
        return;
    }
    // The batch written before is dropped once the next one is under way. The lists change roles,
    // so that their storage serves batch after batch.
    std::swap(m_waiting, m_writing);
    try {
        m_background.Run([this] { Write(m_writing, BatchWriter::Background); });
    } catch (const std::system_error&) {
        m_waiting.clear();
        WriteHere(m_writing);  // no thread to be had: the import's thread writes them
        return;
    }
    m_waiting.clear();
}

void TableWriters::Join() {
    if (!m_background.Pending()) return;
    m_background.Wait();  // passes on what the thread threw
    if (const auto from = std::exchange(m_written.handedBack, std::nullopt)) {
        try {
            Write(std::span(m_writing).subspan(*from), BatchWriter::ImportThread);
        } catch (const vb::Error& e) {
            NoteOrShow(e);
        }
    }
    TakeOver();
}

// The messages come last: a box asks for the records that wait, so the writers' state must be
// whole by then.
void TableWriters::TakeOver() {
    Written written = std::exchange(m_written, {});
    m_stored += written.stored;
    gnNextProductKey = std::max(gnNextProductKey, written.nextProductKey);
    if (written.waitingLimit) m_waitingLimit = *written.waitingLimit;
    if (written.failure) {
        if (!m_failure) {
            m_failure = std::move(written.failure);
            m_firstLineNotStored = written.firstLineNotStored;
        }
        m_waiting.clear();
    }
    m_lastWrite = SteadyNow();
    for (const ui::ShownBox& message : written.messages) ui::Ui().MsgBox(message.prompt, message.style, message.title);
}

void TableWriters::Write(std::span<Record> records, BatchWriter writer) {
    const HeldBackMessages messages(m_written.messages, writer == BatchWriter::ImportThread ? &ui::Ui() : nullptr);
    for (std::size_t next = 0; next < records.size() && !m_written.failure;) next = WriteBatch(records, next, writer);
}

// Writes records from `next` on under one transaction until the batch span has passed since it
// began; gives the index of the first record left. In the background, a start that meets another
// user's lock hands the records from `next` on back to the import's thread, which waits for the
// lock with yields to the window.
std::size_t TableWriters::WriteBatch(std::span<Record> records, std::size_t next, BatchWriter writer) {
    bool began = false;
    long stored = 0;
    const std::size_t first = next;
    program::LockRetryBudget startRetries(writer == BatchWriter::Background ? 0 : program::kMaxLockRetries);
    try {
        // Beginning the batch is the one step that can meet another user's lock.
        program::InTransaction(program::gDB, startRetries, [&] {
            began = true;
            // The batch holds the write lock: fresh keys are counted.
            const shared::KeyCounter::Counting customerKeys(m_customers.Keys()), productKeys(m_productKeys);
            const double start = SteadyNow();
            do {
                Record& record = records[next++];
                if (const ProductInfo* product = std::get_if<ProductInfo>(&record.info)) {
                    if (StoreProduct(*product)) ++stored;
                    continue;
                }
                shared::CustInfo& rec = *std::get<std::unique_ptr<shared::CustInfo>>(record.info);
                if (m_customers.Save(rec)) {
                    ++stored;
                    SaveRowsOf(rec);
                } else if (m_customers.LastErrorLasts()) {
                    // The writers' failure stands in for the writer's message.
                    if (!m_written.messages.empty()) m_written.messages.pop_back();
                    NoteFailure(*m_customers.LastError());
                }
            } while (!m_written.failure && next < records.size() && SteadyNow() - start < m_batchSeconds);
            NoteBatchRate(next - first, SteadyNow() - start);
            // The records stored before a lasting failure are kept; the failing one is not whole.
            NoteNotStoredFrom(records[next - 1]);
        });
        m_written.stored += stored;
    } catch (const vb::Error& e) {
        if (!began && writer == BatchWriter::Background && e.Number() == vb::kErrRecordLocked) {
            m_written.handedBack = next;
            return records.size();
        }
        if (began) {
            // The commit failed (after a lasting failure, as its consequence): the batch's records
            // are lost.
            if (!m_written.failure) NoteOrShow(e);
            NoteNotStoredFrom(records[first]);
        } else if (dao::IsLastingFailure(e)) {
            NoteFailure(e);
            NoteNotStoredFrom(records[next]);
        } else {
            ShowNotImported(records[next++], e);  // a start that failed (a lock that stayed) skips it
        }
    }
    return next;
}

// The rows that hang on a stored customer share the batch's transaction and never stop halfway:
// the writers of its other rows handle their own failures. (A savepoint per record would add
// nothing to that and costs a journal write for every page a record touches.)
void TableWriters::SaveRowsOf(shared::CustInfo& rec) {
    if (rec.Addresses.size() > 1) SaveShipToAddress(rec);
    if (rec.Contacts.size() > 1) SaveContact(rec);
}

void TableWriters::SaveProduct(ProductInfo product) {
    if (m_failure) return;
    if (m_batchSeconds == 0) {
        if (StoreProduct(product)) ++m_written.stored;
        TakeOver();
        return;
    }
    m_waiting.emplace_back(std::move(product), m_line);
    WriteRecordsWhenDue();
}

bool TableWriters::StoreProduct(const ProductInfo& product) {
    try {
        std::int32_t key = m_productKeys.IsCounting() || product.ProductID < 0
                               ? std::max(product.ProductID, m_productKeys.Next())
                               : product.ProductID;
        for (int keys = 1;; ++keys) {
            try {
                program::RetryWhileLocked([&] { AddProductRow(product, key); });
                m_productKeys.Stored(key);
                if (key < std::numeric_limits<std::int32_t>::max())
                    m_written.nextProductKey = std::max(m_written.nextProductKey, key + 1);
                return true;
            } catch (const vb::Error& e) {
                // Keys are not reserved: another user may have stored a product under this one
                // since it was taken. The product then takes the next free key.
                if (e.Number() != vb::kErrDuplicateKey || keys >= kMaxFreshProductKeys) throw;
            }
            m_productKeys.Forget();
            key = m_productKeys.Next();
        }
    } catch (const vb::Error& e) {
        if (dao::IsLastingFailure(e)) {
            NoteOrShow(e);
            return false;
        }
        ui::Ui().MsgBox("Error " + std::to_string(e.Number()) + ": " + e.Description(),
                        ui::MsgStyle::OkInformation, "Lumetra Error");
    }
    return false;
}

void TableWriters::AddProductRow(const ProductInfo& product, std::int32_t key) {
    vb::Variant row[] = {key, vb::Trim(product.ItemCode), vb::Trim(product.Description), product.T1Price,
                         product.T2Min, product.T2Price, product.T3Min, product.T3Price, product.T4Min,
                         product.T4Price, product.OnHand, product.Cost, product.Category, product.Taxable,
                         !gbServiceParts, gbServiceParts};
    m_products.Add(row);
}

void TableWriters::SaveCategories(const CategoryList& categories) {
    try {
        WriteRecords();
        EnsureConnection();
        program::InTransaction(program::gDB, [&] {
            for (const std::string& name : categories.Names()) {
                if (CategoryExists(name)) continue;
                vb::Variant row[] = {name};
                m_categories.Add(row);
            }
        });
    } catch (const vb::Error& e) {
        program::ShowError(e);
    }
    m_categories.Close();
}

void TableWriters::SaveShipToAddress(shared::CustInfo& rec) {
    shared::ShipToAddress& shipTo = rec.Addresses.at(1);
    try {
        vb::Variant row[] = {shipTo.Name, shipTo.Street1, shipTo.Street2, shipTo.City, shipTo.State, shipTo.Zip,
                             rec.InternalCustID, shipTo.Contact, shipTo.Phone, false};
        m_addresses.Add(row, [&](const dao::Recordset& rs) { shipTo.AddressID = rs.Value("AddressID").ToLong(); });
    } catch (const vb::Error& e) {
        NoteOrShow(e);
    }
}

void TableWriters::SaveContact(const shared::CustInfo& rec) {
    try {
        vb::Variant row[] = {rec.InternalCustID, rec.Contacts.at(1)};
        m_contacts.Add(row);
    } catch (const vb::Error& e) {
        if (dao::IsLastingFailure(e)) NoteOrShow(e);  // otherwise the contact writer shows nothing
    }
}

void TableWriters::Close() {
    WriteRecords();
    m_customers.Close();
    m_products.Close();
    m_categories.Close();
    m_addresses.Close();
    m_contacts.Close();
}

}  // namespace importer
