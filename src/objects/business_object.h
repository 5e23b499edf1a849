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
#include "objects/row_map.h"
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

// What objects put back when a unit of writes they took part in did not land: their keys, their
// fields and what they knew of their rows, so an object never names a row, or counts on a stored
// value, that the rollback took away.
class RestoreOnFailure {
public:
    RestoreOnFailure() = default;
    RestoreOnFailure(const RestoreOnFailure&) = delete;
    RestoreOnFailure& operator=(const RestoreOnFailure&) = delete;
    ~RestoreOnFailure()
    {
        for (auto undo = m_undo.rbegin(); undo != m_undo.rend(); ++undo) (*undo)();
    }
    template <typename T>
    void Watch(T& value)
    {
        m_undo.emplace_back([&value, held = value]() mutable { value = std::move(held); });
    }
    void Landed() { m_undo.clear(); }

private:
    std::vector<std::function<void()>> m_undo;
};

// Runs `work` as one unit of writes of `call`: unless it lands, everything `watch(restore)` names
// goes back to what it held. True when it landed.
template <typename Work, typename Watch>
bool SaveInUnit(Call& call, Work&& work, Watch&& watch)
{
    RestoreOnFailure restore;
    watch(restore);
    if (!call.Run([&] { call.Transact(work); })) return false;
    restore.Landed();
    return true;
}

// Opens the shared connection unless it is open.
void OpenConnection();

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
    bool giveBackWhenClean = true;  // false: only a declined prompt gives the number back
};

// A document's number as drawn, and whether no save or load has committed it yet.
struct DrawnNumber {
    const DocumentNumbers* numbers = nullptr;  // none: the object draws no number
    double number = -1;
    bool uncommitted = false;
};

// On release: when `dirty`, asks `prompt` (Yes/No) and calls `save` on Yes, ignoring its result;
// inside a unit of writes it asks nothing. Gives back a drawn number still uncommitted to its
// number file unless the answer was Yes, while no later number was drawn. Never throws.
void ReleaseObject(bool dirty, const ReleasePrompt& prompt, const std::function<bool()>& save,
                   const DrawnNumber& drawn = {}) noexcept;

// Draws the next free document number: takes n out of the number file (its first number for a
// file without one, which is started from it), and while the documents' table holds n already,
// takes the next number out of the file, yielding around each probe. The file is left holding the
// number after the last one taken, and no number is drawn twice, in this process or another one.
// Opens the connection when it is closed. A lock repeats the draw from the file; other errors go
// on with the next step (the silent variant). Gives -1 when nothing could be drawn.
std::int32_t DrawDocumentNumber(const DocumentNumbers& numbers);

// An object of one table row: its fields, the row it read or wrote, its dirty flag and, for a
// document, whether its drawn number is still uncommitted. A document also keeps what its child
// rows held as read (`childRows`): a save refuses to build on rows another user changed since.
template <typename Data>
class RowObject : public DirtyFlag {
protected:
    explicit RowObject(const RowMap<Data>& map, std::vector<ChildRows> childRows = {})
        : m_row(map, /*checked=*/true), m_childRows(std::move(childRows))
    {
    }

    // Keeps what the document's child rows hold now. A load takes them before it reads them, so
    // that a change made in between makes the next save refuse rather than build on it.
    void TakeChildRows()
    {
        for (ChildRows& rows : m_childRows) rows.Take(m_row.Key(m_f));
    }

    // Inside a unit of writes, before anything is written: refuses the save or delete (one box,
    // the unit fails) when another user changed, added or removed the object's row or one of its
    // child rows since the object read or wrote them. Columns that others move do not count.
    void RequireUnchanged(Call& call) const
    {
        if (!m_row.Unchanged(call, m_f)) RefuseChangedRows();
        for (const ChildRows& rows : m_childRows) {
            if (!rows.Unchanged(m_row.Key(m_f))) RefuseChangedRows();
        }
    }

    // The save of the object: `work` runs as one unit of writes of `call`, once the rows the
    // object read are found unchanged, and the child rows are kept as it leaves them. Unless it
    // lands, the object's fields, what it knew of its rows and whatever `watch` adds (its
    // children) go back to what they were, and the object stays dirty; once it lands, the object
    // is clean and its number committed.
    template <typename Work, typename Watch>
    bool SaveUnit(Call& call, Work&& work, Watch&& watch)
    {
        const bool landed = SaveInUnit(
            call,
            [&] {
                RequireUnchanged(call);
                work();
                TakeChildRows();
            },
            [&](RestoreOnFailure& restore) {
                restore.Watch(m_f);
                restore.Watch(m_row);
                restore.Watch(m_childRows);
                watch(restore);
            });
        if (!landed) return false;
        MarkDirty(false);
        m_numberUncommitted = false;
        return true;
    }
    template <typename Work>
    bool SaveUnit(Call& call, Work&& work)
    {
        return SaveUnit(call, std::forward<Work>(work), [](RestoreOnFailure&) {});
    }

    // Removes a child's row at once (`remove` gives whether it went) as one unit of writes, once
    // the object's rows are found unchanged, and keeps the child rows as the removal leaves them.
    template <typename Remove>
    bool ChangeChildRows(Remove&& remove)
    {
        Call call(Handler::Delete);
        bool removed = false;
        const bool landed = call.Run([&] {
            call.Transact([&] {
                RequireUnchanged(call);
                removed = remove();
                TakeChildRows();
            });
        });
        return landed && removed;
    }

    // Puts every field back to its default and forgets the row: the object names another one.
    void Reset(Data fresh)
    {
        m_f = std::move(fresh);
        m_row.Forget();
    }

    Data m_f;
    StoredRow<Data> m_row;
    std::vector<ChildRows> m_childRows;
    bool m_numberUncommitted = true;  // documents: no save or load has committed the drawn number
};

}  // namespace objects
