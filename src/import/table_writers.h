// The writers of the rows that the import adds: the customer with the rows that hang on it (its
// first ship-to address and first contact), products and category names. One object serves one
// file: each table's dynaset is opened on the shared connection at its first row and kept open
// until Close, so a row costs the same in a large table as in an empty one. Every writer handles
// its own errors and shows them, except an error that will meet every further write the same way
// (a read-only, full, damaged or missing database, a missing table, a table without a free key:
// dao::IsLastingFailure). That one is kept as the writers' failure instead of being shown, with the
// line of the first record it kept from being stored: from then on they write nothing, and the
// engine stops the import with one message.
//
// Customer and product records are written one by one, or, once BatchRecords is set, in batches:
// a record saved a span or more after the last write ended (or the first saved since batching
// began) is written at once; later ones wait in memory until the span has passed or about as
// many wait as one span writes (measured batch by batch), and one transaction then carries them,
// committing and beginning again whenever the span has passed since it began. Each record lands
// whole with its batch; a process that dies loses at most the records not yet committed. No
// batch stays open while the import waits for the user or the window system, and none holds the
// write lock much longer than one span.
//
// Batches may be written in the background, on a thread of their own, while the import reads the
// next records; a writer that is done takes those read meanwhile at once (a few hundred at least),
// without waiting for the span. The import's thread never uses the connection while a batch is
// written: it waits for the batch before it writes itself, before every message box and at the
// end. The batch's messages are held back and shown on the import's thread once it is done; a
// batch whose start meets another user's lock comes back to the import's thread, which waits for
// the lock with yields to the window, as it does for a batch of its own.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "import/import_state.h"
#include "import/task_thread.h"
#include "platform/dao/dao.h"
#include "platform/ui/ui_service.h"
#include "shared/cust_info.h"
#include "shared/numbers.h"
#include "shared/save_info.h"

namespace importer {

// A dynaset kept open for adding rows to one table, each row giving the same columns: the
// dynaset selects them in their order, so a row sets them by position, not by name.
class RowAdder {
public:
    RowAdder(std::string table, std::string columns) : m_table(std::move(table)), m_columns(std::move(columns)) {}
    // Adds one row whose first columns take `values`, in order (moved out of them); `readNew`,
    // when given, sees the new row before it is written (a column after the values may be its
    // autoincrement number). A failure drops the pending row and the dynaset (the next row opens
    // it again) and passes the error on.
    void Add(std::span<vb::Variant> values, const std::function<void(const dao::Recordset&)>& readNew = {});
    void Close() { m_rs.reset(); }

private:
    dao::Recordset& Open();
    std::string m_table;
    std::string m_columns;  // "A, B, C"
    std::optional<dao::Recordset> m_rs;
};

// The thread that writes the batches.
enum class BatchWriter { ImportThread, Background };

class TableWriters {
public:
    TableWriters();
    TableWriters(const TableWriters&) = delete;
    TableWriters& operator=(const TableWriters&) = delete;

    // Saves the customer (as SaveCustInfo does), then its ship-to element 1 and its contact 1 when
    // it has them, all in one transaction: they land together, and a process that dies halfway
    // leaves none of them. A customer that was not stored has no rows added for it. Another
    // user's lock is waited for (a lock that stays skips the record, and its message names the
    // record's line and name); the writers' messages are shown once the batch is committed.
    // Without batching the record is written at once and takes its new keys; with batching the
    // record moves into the batch (`rec` is left empty) and waits for WriteRecords.
    void SaveCustomer(shared::CustInfo& rec);

    // From now on, lets the customer records wait and one transaction carry those written within
    // `span`, written by `writer`.
    void BatchRecords(std::chrono::milliseconds span, BatchWriter writer = BatchWriter::ImportThread);
    // Writes the records that wait, on this thread, once a batch written in the background is done.
    void WriteRecords();
    // Writes them once the span has passed since the last write ended, or when many wait. In the
    // background, a writer that is done takes them as soon as a few wait, and a busy one is
    // waited for only at the file's first write or when many wait.
    void WriteRecordsWhenDue();

    // Adds the product as a Products row: a part while gbServiceParts is set, else a cartridge.
    // Another user's lock is waited for, and a key that another user took meanwhile is replaced
    // by the next free one. Any other failure shows "Error N: description" (title "Lumetra
    // Error") and adds nothing. A product without a key of its own (a negative ProductID) takes the
    // highest stored key plus one. With batching the product waits like a customer record; written
    // in its batch, the product takes the highest stored key plus one (its own key, taken when it
    // was read, unless that one is lower). A stored product moves gnNextProductKey past its key.
    void SaveProduct(ProductInfo product);
    // Adds each category name that the Categories table lacks (looked up through its index,
    // without regard to case). The lookups and the adds share one transaction, so two imports
    // that end together cannot both add a name. A lock met by another user starts them again, at
    // most 200 times per call; any other failure is shown and ends the call, adding nothing.
    void SaveCategories(const CategoryList& categories);
    // Writes the customer records that wait and closes the dynasets; the connection stays as it
    // is.
    void Close();

    // The line of the import file that the records saved next were read from.
    void AtLine(long line) { m_line = line; }

    // The error that stopped every write, if one did.
    const std::optional<vb::Error>& Failure() const { return m_failure; }
    // The line of the first record that the failure kept from being stored (none before one):
    // nothing read from that line on was stored, and every record read before it was stored or
    // shown as not stored.
    std::optional<long> FirstLineNotStored() const { return m_firstLineNotStored; }
    // Customers and products stored (committed) so far.
    long Stored() const { return m_stored; }

private:
    // A record, with the line of the file it was read from. A customer record is held by pointer:
    // a waiting product takes no room for one.
    struct Record {
        using Info = std::variant<std::unique_ptr<shared::CustInfo>, ProductInfo>;
        Record(Info read, long readAt) : info(std::move(read)), line(readAt) {}
        Info info;
        long line;
    };

    // What a write of records changes of the writers' state: kept apart while the write runs (in
    // the background, on a thread of its own) and taken over by the import's thread after it.
    struct Written {
        std::vector<ui::ShownBox> messages;      // to show once the write is done
        std::optional<vb::Error> failure;        // a lasting failure met
        std::optional<long> firstLineNotStored;  // of the first record the failure kept out
        long stored = 0;
        std::int32_t nextProductKey = 0;         // past the last product stored
        std::optional<std::size_t> waitingLimit;  // as the write measured it
        std::optional<std::size_t> handedBack;   // first record of a batch whose start met a lock
    };

    // Writes the records on this thread, then takes over what the write changed.
    void WriteHere(std::span<Record> records);
    // Lets a thread of its own write the records that wait, once the batch before is done.
    void WriteInBackground();
    // Whether the records that wait are due: the span has passed since the last write ended, or
    // about as many wait as one span writes.
    bool RecordsDue() const;
    // Waits for the batch written in the background, writes what it handed back and takes over
    // what both changed.
    void Join();
    void TakeOver();
    void Write(std::span<Record> records, BatchWriter writer);
    std::size_t WriteBatch(std::span<Record> records, std::size_t next, BatchWriter writer);
    void NoteBatchRate(std::size_t written, double seconds);
    void SaveRowsOf(shared::CustInfo& rec);
    // Adds ship-to element 1 of the record under its InternalCustID and puts the new AddressID
    // into that element. A failure is shown.
    void SaveShipToAddress(shared::CustInfo& rec);
    // Adds contact 1 of the record under its InternalCustID; a failure is not shown.
    void SaveContact(const shared::CustInfo& rec);
    // Stores the product, showing what fails; whether it was stored.
    bool StoreProduct(const ProductInfo& product);
    // Notes a lasting failure as the write's failure, or shows any other error.
    void NoteOrShow(const vb::Error& error);
    void NoteFailure(const vb::Error& error);
    // After a lasting failure: nothing from the record on was stored.
    void NoteNotStoredFrom(const Record& record);
    // Shows the error that kept the record from being stored, naming its line and its name (a
    // customer's) or item code (a product's).
    void ShowNotImported(const Record& record, const vb::Error& error);
    void AddProductRow(const ProductInfo& product, std::int32_t key);

    double m_batchSeconds = 0;                 // the batch span; zero: each record is written on its own
    BatchWriter m_batchWriter = BatchWriter::ImportThread;
    std::vector<Record> m_waiting;             // saved, not yet written
    std::size_t m_waitingLimit = 0;            // so many waiting records are written at once
    std::vector<Record> m_writing;             // the batch being written, or written last
    std::optional<double> m_lastWrite;         // steady time the last write of records ended; none yet
    std::optional<vb::Error> m_failure;        // the error that stopped every write
    std::optional<long> m_firstLineNotStored;  // since that failure
    long m_line = 0;                           // the records saved next were read from
    long m_stored = 0;
    Written m_written;                         // by the write that runs or ran last

    shared::CustomerWriter m_customers;
    shared::KeyCounter m_productKeys{shared::kNextProductKey};  // counted while a batch runs
    RowAdder m_products;
    RowAdder m_categories;
    RowAdder m_addresses;
    RowAdder m_contacts;
    // Writes batches in the background. Declared last, so that it goes first: a batch still
    // written ends before the records and writers it uses go.
    TaskThread m_background;
};

}  // namespace importer
