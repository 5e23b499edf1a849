// The frame of the business objects: one class per table row with a key (-1 while the row is not
// stored), fields with their defaults, a dirty flag that a setter raises only when the value
// changes, and for documents and master records the question on release whether to save their
// changes and the give-back of a document number drawn and never stored.
//
// Release is explicit: each document or master class calls ReleaseObject from its own destructor,
// while the whole object still stands; nothing is asked from a base-class destructor, and no error
// nor a scripted end of the program leaves a destructor.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "objects/guarded_call.h"
#include "platform/dao/dao.h"

namespace objects {

// The dirty flag and the setter rule of every business object.
class DirtyFlag {
public:
    bool IsDirty() const { return m_dirty; }

protected:
    // Stores `value` and raises the flag only when it differs from what the field holds.
    template <typename T, typename U>
    void Assign(T& field, U&& value)
    {
        if (field == value) return;
        field = std::forward<U>(value);
        m_dirty = true;
    }
    void MarkDirty(bool dirty = true) { m_dirty = dirty; }

private:
    bool m_dirty = false;
};

// The keys an object's rows received during a unit of writes go back to what they were unless the
// unit landed, so an object never names a row that a rollback took away.
class KeysOnFailure {
public:
    KeysOnFailure() = default;
    KeysOnFailure(const KeysOnFailure&) = delete;
    KeysOnFailure& operator=(const KeysOnFailure&) = delete;
    ~KeysOnFailure()
    {
        for (const auto& [key, value] : m_keys) *key = value;
    }
    void Watch(std::int32_t& key) { m_keys.emplace_back(&key, key); }
    void Landed() { m_keys.clear(); }

private:
    std::vector<std::pair<std::int32_t*, std::int32_t>> m_keys;
};

// Opens the shared connection unless it is open.
void OpenConnection();

// True when the query with its values gives a row.
bool RowExists(std::string_view sql, const dao::Params& params);

// What a document or master object says on release.
struct ReleasePrompt {
    const char* question;  // "Do you wish to save the changes to this ...?"
    const char* title;
};

// A document number drawn from a number file of the program's folder, and what the object does
// with it on release.
struct DocumentNumbers {
    const char* fileName;  // "glentnum.txt", "rcptnum.txt", ...
    std::int32_t first;    // the kind's first number, taken when the file gives 0
    const char* table;     // the documents' table and number column, probed for numbers in use
    const char* column;
};

// On release: when `dirty`, asks `prompt` (Yes/No) and calls `save` on Yes, ignoring its result;
// inside a unit of writes it asks nothing.
// Gives back `number` to its number file when it was drawn (`uncommitted`) and the answer was not Yes;
// `giveBackWhenClean` false keeps a clean object's number. Never throws.
void ReleaseObject(bool dirty, const ReleasePrompt& prompt, const std::function<bool()>& save,
                   bool uncommitted = false, std::int32_t number = -1, const DocumentNumbers* numbers = nullptr,
                   bool giveBackWhenClean = true) noexcept;

// Draws the next free document number: takes n from the number file (its first number for 0),
// moves past numbers that the documents' table holds already, yielding around each probe, and
// moves the file past them (and past a first number given for a file without one). Opens the
// connection when it is closed. A lock repeats the draw from the file; other errors go on with the
// next step (the silent variant). Gives -1 when nothing could be drawn.
std::int32_t DrawDocumentNumber(const DocumentNumbers& numbers);

}  // namespace objects
