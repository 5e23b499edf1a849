// Keys and document numbers. Keys that the program assigns are the highest stored key plus one;
// document numbers come from number files in the program's folder (one line holding the next
// number to hand out), shared by every process that works on that folder.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace shared {

// Kinds of GetNextNumber.
enum NextNumberKind : std::int16_t {
    kNextCustomerKey = 1,       // InternalCustID of Customers
    kNextInvoiceKey = 2,        // InvoiceID of Invoices
    kNextPaymentKey = 3,        // PaymentID of Payments
    kNextInvoiceNumber = 4,     // invnum.txt, from 1000
    kNextCustomerNumber = 5,    // custnum.txt, from 100
    kNextProductKey = 6,        // ProductID of Products
    kNextPONumber = 7,          // ponum.txt, from 1000
    kNextPONumberAlso = 8,      // the same as kind 7
    kNextPOKey = 9,             // POrderID of PurchaseOrders
    kNextPOPaymentKey = 10,     // POPaymentID of POPayments
};

// Gives a drawn number back to its number file, so that the next draw takes it again: only
// while the file holds the number just after it, since a number drawn meanwhile by this or
// another process must never be handed out twice. Read, compared and rewritten under one
// exclusive open; a missing file, or a negative number, is left alone.
void GiveBackFileNumber(double number, const std::string& fileName);

// Takes the next number out of the number file and leaves the file holding the one after it,
// under one exclusive open. Gives 0 when the file is missing (after the error 53 message), empty
// or holds 0, and, after an "Error N: ..." message, when it holds anything but one whole number
// (13) or its number is the top of the Long range (6, Overflow); such a file is left as it is.
// Ends the program when the file stays locked for 60 seconds.
std::int32_t GetFileNumber(const std::string& fileName);

// Takes the next number out of the number file as GetFileNumber does, except that a file without
// a number starts the kind at `first`: one that is empty or holds 0 gives `first` and is left
// holding the number after it, and so is one that is missing (created, after the error 53 message)
// or unusable (rewritten, after its "Error N: ..." message). The start is made under one exclusive
// open as well, so of the takers that find the file without a number at once, in this process or
// others, exactly one gets `first`. Ends the program when the file stays locked for 60 seconds.
std::int32_t TakeFileNumber(const std::string& fileName, std::int32_t first);

// Writes the number into the number file, replacing its content; does nothing for a negative
// number. Ends the program when the file stays locked for 60 seconds.
void SaveFileNumber(double number, const std::string& fileName);

// The next key or document number of the kind; -1 for an unknown kind. Opens the connection when
// it is closed. A database failure, the open's included, shows nothing and gives 0 for a table
// kind and -1 for a number kind. A number file that cannot give a number (see GetFileNumber), or
// a number whose successors up to the top of the Long range are all used, shows "Error 13: ..."
// or "Error 6: Overflow" and gives -1, the file left as it was. A table kind whose highest stored
// key is the top of the Long range has no key left: that error (3349, dao::RaiseNoFreeKey) is
// shown and the result is -1.
std::int32_t GetNextNumber(std::int16_t kind);

// The next key of a table kind: the highest stored key plus one, 0 when no key is stored (or only
// keys below 0); -1 for a kind that is no table kind. Raises what the lookup meets, and 3349
// (dao::RaiseNoFreeKey) when the highest stored key is the top of the Long range.
std::int32_t NextTableKey(std::int16_t kind);

// Fresh keys of one table kind (kNextCustomerKey, kNextProductKey, ...). Each is looked up as
// GetNextNumber does, except while a Counting lives: its owner holds the write lock, so no other
// process can store a row of the kind, and the highest stored key, looked up once, is counted up.
// A table without a free key raises that error (3349, dao::RaiseNoFreeKey) instead of showing it.
class KeyCounter {
public:
    explicit KeyCounter(std::int16_t kind) : m_kind(kind) {}

    class Counting {
    public:
        explicit Counting(KeyCounter& keys) : m_keys(keys) { m_keys.m_counting = true; }
        ~Counting() {
            m_keys.m_counting = false;
            m_keys.Forget();
        }
        Counting(const Counting&) = delete;
        Counting& operator=(const Counting&) = delete;

    private:
        KeyCounter& m_keys;
    };

    bool IsCounting() const { return m_counting; }
    // The key the next row takes; raises 3349 when no key is left.
    std::int32_t Next();
    // Counts past a key that a row has just stored (a key of its own included).
    void Stored(std::int32_t key);
    // Looks the highest key up again next time (a row holds the key counted).
    void Forget() { m_next.reset(); }

private:
    std::int16_t m_kind;
    bool m_counting = false;
    std::optional<std::int32_t> m_next;  // while counting, once looked up
};

}  // namespace shared
