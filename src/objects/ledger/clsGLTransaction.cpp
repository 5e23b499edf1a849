/*
 * Keeps a ledger entry, made of a GLTrxHdr header row and its GLTrxItem lines. It loads them
 * together and saves them in one unit that also reposts the lines to their accounts. Load reads
 * the header by key and rebuilds the line list from the stored rows. Save refuses an entry whose
 * debits and credits differ and stores nothing for a new entry without amounts. Otherwise it runs
 * WriteEntry inside SaveUnit, with every line watched so that a failed unit puts the lines back.
 */
#include "objects/ledger/clsGLTransaction.h"

#include <set>
#include <vector>

#include "database/connection.h"
#include "objects/row_map.h"
#include "shared/languages.h"

namespace objects {

namespace {

using F = clsGLTransaction::Fields;

// GLTrxID is neither read nor written, since the key comes from ID. A note is read as stored but
// written only when not empty.
const Column<F> kColumns[] = {
    {"GLTrxID", &F::ID, Read::Never, Write::Never},
    {"EntryNum", &F::EntryNumber},
    {"Note", &F::Note, Read::Value, Write::IfNotEmpty},
    {"Period", &F::Period},
    {"TrxDate", &F::TrxDate},
};

const RowMap<F> kRow{"GLTrxHdr", "GLTrxID", &F::ID, kColumns, /*addsMissingRow=*/true};

constexpr const char* kSelectHeader = "SELECT * FROM GLTrxHdr WHERE GLTrxID = ?";
constexpr const char* kSelectLines = "SELECT * FROM GLTrxItem WHERE GLTrxID = ?";
constexpr ReleasePrompt kPrompt{"Do you wish to save the changes to this transaction?", "Save changes?"};
constexpr const char* kLoadError = "Error loading GL Transaction.";

// The layer's lookup indexes that the entry's queries need (the tables define none on them).
void EnsureEntryIndexes()
{
    program::gDB.EnsureLookupIndex("GLTrxItem", "GLTrxID");
    program::gDB.EnsureLookupIndex("GLTrxHdr", "EntryNum");
}

}  // namespace

// A new entry is dated today until TrxDate is set or the entry is loaded.
clsGLTransaction::clsGLTransaction() : RowObject(kRow, {ChildRows(kSelectLines)}) { m_f.TrxDate = vb::Today(); }

void clsGLTransaction::ID(std::int32_t id)
{
    if (id == m_f.ID) return;
    m_f.ID = id;
    m_row.Forget();
}

clsGLTransaction::~clsGLTransaction()
{
    // Besides the dirty flag, prompt and Save, ReleaseObject gets the entry number, the series it
    // is drawn from and m_numberUncommitted.
    ReleaseObject(IsDirty(), kPrompt, [this] { return Save(); }, {&kEntryNumbers, static_cast<double>(m_f.EntryNumber), m_numberUncommitted});
}

std::string clsGLTransaction::TrxDate() const { return vb::FormatShortDate(m_f.TrxDate); }

void clsGLTransaction::TrxDate(const std::string& date)
{
    // Text that does not parse as a date leaves both the date and the dirty flag unchanged.
    if (const auto parsed = vb::ParseDate(date)) Assign(m_f.TrxDate, *parsed);
}

bool clsGLTransaction::GetNextEntryNumber()
{
    // The drawn number is only held in memory, and MarkDirty makes the destructor offer to save
    // it.
    m_f.EntryNumber = DrawDocumentNumber(kEntryNumbers);
    MarkDirty();
    return true;
}

clsGLTrxItem& clsGLTransaction::AddItem()
{
    clsGLTrxItem& line = m_children.Add(std::make_unique<clsGLTrxItem>());
    // The key and period copied here may change before saving; WriteEntry copies both again after
    // the header is written, so each stored line carries the header's final values.
    line.GLTrxID(m_f.ID);
    line.Period(m_f.Period);
    return line;
}

bool clsGLTransaction::DeleteItem(const std::string& bookmark)
{
    return m_children.Delete(bookmark);
}

bool clsGLTransaction::InBalance() const
{
    vb::Currency difference;
    // Debits count up and credits count down. For example, a debit of 100 against credits of 60
    // and 40 sums to 0 and is in balance. An empty entry is also in balance.
    for (const auto& line : m_children) difference += line->Debit() ? line->Amount() : -line->Amount();
    return difference == vb::Currency();
}

bool clsGLTransaction::IsARorAP() const
{
    // Only an entry of one or two lines can qualify. It does when one of its lines is on the cash
    // account and one is on receivables or payables, for example a debit to cash with a credit to
    // receivables.
    if (Count() >= 3 || Count() == 0) return false;
    bool cash = false;
    bool receivablesOrPayables = false;
    for (const auto& line : m_children) {
        const std::int32_t account = line->GLAccountID();
        cash = cash || account == program::gCashAcctID;
        receivablesOrPayables = receivablesOrPayables || account == program::gARAcctID || account == program::gAPAcctID;
    }
    return cash && receivablesOrPayables;
}

bool clsGLTransaction::Load()
{
    Call call(Handler::Titled);
    // Any negative key is reported without a query.
    if (m_f.ID < 0) {
        Report(kLoadError, "Lumetra Error");
        return false;
    }
    return call.Run([&] {
        call.Retry(EnsureEntryIndexes);
        TakeChildRows();
        const dao::Recordset header = call.Retry(
            [&] { return program::gDB.OpenRecordset(kSelectHeader, dao::RecordsetType::Snapshot, {m_f.ID}); });
        if (header.Eof()) {
            Report(kLoadError, "Lumetra Error");
            return false;
        }
        m_row.Read(call, header, m_f);
        // The held lines are cleared only after the header is found, so a key with no header
        // leaves the list as it was.
        m_children.Clear();
        dao::Recordset lines = program::gDB.OpenRecordset(kSelectLines, dao::RecordsetType::Snapshot, {m_f.ID});
        // A line's row reader goes on past a field it cannot read, keeping what it could.
        for (; !lines.Eof(); lines.MoveNext()) static_cast<void>(AddItem().LoadFromRS(lines));
        MarkDirty(false);
        // Lines just read from storage hold nothing unsaved, so both flags are cleared.
        m_numberUncommitted = false;
        return true;
    });
}

bool clsGLTransaction::Save()
{
    Call call(Handler::Titled);
    bool balanced = false;
    bool anyAmount = false;
    // The checks run inside call.Run so that an error raised while summing lines goes to the
    // handler and ends Save with false.
    const bool checked = call.Run([&] {
        balanced = InBalance();
        for (const auto& line : m_children) anyAmount = anyAmount || line->Amount() != vb::Currency();
    });
    if (!checked) return false;
    if (!balanced) {
        Report("GL Entry is not in balance - you cannot save it.", shared::GetString(3));
        return false;
    }
    // Only a never-stored entry is skipped this way. A stored entry whose lines are all 0 still
    // goes through WriteEntry, which unposts and deletes its stored lines.
    if (!anyAmount && m_f.ID < 0) {
        MarkDirty(false);  // nothing to post: no header without lines is stored
        return true;
    }
    return SaveUnit(call, [&] { WriteEntry(call); },
                    [&](RestoreOnFailure& restore) {
                        for (const auto& line : m_children) line->Watch(restore);
                    });
}

// Writes the header and the lines and posts them. An entry stored before first takes back what
// its stored lines posted, so the balances end moved by exactly the lines stored now.
void clsGLTransaction::WriteEntry(Call& call)
{
    EnsureEntryIndexes();
    // The period comes from the stored header rather than m_f.Period, because the stored lines
    // were posted in the stored period. For example, an entry moved from period 3 to period 5
    // takes its amounts out of period 3 and posts them again in period 5.
    if (m_f.ID >= 0) {
        const dao::Recordset header = program::gDB.OpenRecordset(kSelectHeader, dao::RecordsetType::Snapshot, {m_f.ID});
        if (!header.Eof()) {
            const std::int16_t storedPeriod = header.Value("Period").ToInteger();
            dao::Recordset stored = program::gDB.OpenRecordset(kSelectLines, dao::RecordsetType::Snapshot, {m_f.ID});
            for (; !stored.Eof(); stored.MoveNext()) UnpostStoredLine(stored, storedPeriod);
        }
    }
    // The header is written before the lines so that a new entry has a key to hand them.
    m_row.Write(call, m_f);

    dao::Recordset lines = program::gDB.OpenRecordset(kSelectLines, dao::RecordsetType::Dynaset, {m_f.ID});
    std::set<std::int32_t> kept;
    for (const auto& line : m_children) {
        if (line->Amount() == vb::Currency()) continue;  // a line of 0 is neither stored nor posted
        line->GLTrxID(m_f.ID);
        line->Period(m_f.Period);
        // A failed line save fails the whole unit, so the unposting and the header write done
        // above do not land either.
        if (!line->Save(lines)) FailUnit();
        kept.insert(line->ItemID());
    }
    // Rows of the entry that no line of 0 or more holds now (taken out, or set to 0) go.
    std::vector<std::int32_t> dropped;
    // The key list is read after the saves, so it includes rows the saves just added; those are in
    // kept and stay.
    for (dao::Recordset stored = program::gDB.OpenRecordset("SELECT GLTrxItemID FROM GLTrxItem WHERE GLTrxID = ?",
                                                            dao::RecordsetType::Snapshot, {m_f.ID});
         !stored.Eof(); stored.MoveNext()) {
        const std::int32_t itemID = stored.Value("GLTrxItemID").ToLong();
        if (!kept.count(itemID)) dropped.push_back(itemID);
    }
    for (const std::int32_t itemID : dropped) program::gDB.Execute("DELETE FROM GLTrxItem WHERE GLTrxItemID = ?", {itemID});
    for (const auto& line : m_children) {
        // A line of 0 whose row was just deleted loses its key, so a later save adds it as a new
        // row if its amount is no longer 0.
        if (!kept.count(line->ItemID())) line->ItemID(-1);
    }
}

}  // namespace objects
