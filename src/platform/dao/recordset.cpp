/*
 * Implements the recordset, which opens a query over a connection, walks it row by row, and, for a
 * single table opened as a dynaset, changes it through AddNew or Edit followed by Update. Opening
 * learns a RecordsetShape, which holds the SQL that lists the rows plus each field's name, type,
 * table column, initial value and counter. The shape is cached on the connection by type and SQL
 * text, so later opens of the same query share it together with its prepared INSERTs. Rows are
 * fetched on first use: a dynaset keeps only rowids and reads each current row by rowid when
 * needed, while other recordsets keep every row's values. Assignments gather stored-form values in
 * a pending buffer, which Update writes in one INSERT or UPDATE.
 */
#include "platform/dao/recordset_impl.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "platform/dao/catalog.h"
#include "platform/dao/engine_errors.h"
#include "platform/dao/field_codec.h"
#include "platform/vb/text.h"

namespace dao {
namespace {

// Once this many distinct sets have been seen, the INSERT prepared earliest is dropped to make
// room.
constexpr std::size_t kInsertsPerShape = 16;  // sets of assigned fields whose INSERT is kept

// Only the ASCII letters A to Z fold to lower case, so any other character in a field name, such
// as an accented letter, must match exactly.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::vector<Cell> ParameterCells(const Params& params) {
    std::vector<Cell> cells;
    // Each parameter goes through ToParameter, so a bad value raises before the query runs.
    for (const vb::Variant& value : params) cells.push_back(ToParameter(value));
    return cells;
}

// A bare table name opens all its rows.
std::vector<dialect::Token> QueryTokens(std::string_view sql) {
    std::vector<dialect::Token> tokens = dialect::Translate(sql);
    // A SELECT passes through as translated. Anything else must reduce to a single word or name
    // once spaces are removed, so "Customers" becomes "SELECT * FROM Customers". Any other
    // statement, or two words, raises Invalid operation.
    if (dialect::IsSelect(tokens)) return tokens;
    std::vector<dialect::Token> words;
    std::copy_if(tokens.begin(), tokens.end(), std::back_inserter(words),
                 [](const dialect::Token& t) { return t.kind != dialect::Token::Kind::Space; });
    const bool tableName = words.size() == 1 && (words[0].kind == dialect::Token::Kind::Word ||
                                                 words[0].kind == dialect::Token::Kind::Name);
    if (!tableName) RaiseEngine(vb::kErrInvalidOperation);
    return dialect::Translate("SELECT * FROM " + words[0].text);
}

// The value a new row starts with in a table's field.
vb::Variant InitialValue(const FieldDef* column) {
    // Counter fields, and result columns that have no table column, start as Null. A Boolean
    // without a default starts as False, and any other type without a default starts as Null.
    if (!column || column->AutoIncrement) return vb::Null;
    if (column->DefaultValue.IsEmpty() && column->Type != DataType::Boolean) return vb::Null;
    const vb::Variant given = column->DefaultValue.IsEmpty() ? vb::Variant(false) : column->DefaultValue;
    // The default takes a round trip through ToStored and FromStored, so before Update it reads
    // exactly as it will once saved; for example, a Currency default shows its four-decimal stored
    // value.
    return FromStored(column->Type, ToStored(column->Type, given));
}

std::shared_ptr<RecordsetShape> LearnShape(Connection& connection, std::string_view sql, RecordsetType type) {
    auto shape = std::make_shared<RecordsetShape>();
    const std::vector<dialect::Token> tokens = QueryTokens(sql);
    shape->single = dialect::MatchSingleTable(tokens);
    // Only a single-table query opened as a dynaset is keyed by rowid, and only that branch looks
    // up the table, which is what makes a shape updatable. A single-table snapshot still fetches
    // rowids alongside its values, so FindFirst and MoveToLastModified work on it too.
    shape->keyset = shape->single && type == RecordsetType::Dynaset;
    const auto& single = shape->single;
    std::shared_ptr<Statement> described;  // the statement whose columns are the fields
    int firstColumn = 0;
    if (shape->keyset) {
        // rowsSql lists the rowids in the query's own order by keeping its tail. rowSql then reads
        // the selected columns of one row by its rowid, and its columns become the fields.
        shape->rowsSql = "SELECT " + single->tableSql + ".rowid FROM " + single->tableSql + single->tail;
        shape->rowSql = "SELECT " + single->columns + " FROM " + single->tableSql + " WHERE rowid = ?";
        connection.Prepare(shape->rowsSql);
        described = connection.Prepare(shape->rowSql);
        shape->table = catalog::FindTable(connection, single->table);
    } else if (single) {
        shape->rowsSql = "SELECT " + single->tableSql + ".rowid, " + single->columns + " FROM " + single->tableSql +
                         single->tail;
        described = connection.Prepare(shape->rowsSql);
        // Column 0 holds the rowid, so the fields start at column 1.
        firstColumn = 1;
    } else {
        shape->rowsSql = dialect::Join(tokens);
        described = connection.Prepare(shape->rowsSql);
    }
    // Result columns are matched to table columns ignoring case. A result column whose name
    // matches no table column gets no FieldDef, and WritableField then treats it as not updatable.
    std::unordered_map<std::string_view, const FieldDef*, FieldNameHash, SameFieldName> columns;
    if (shape->table) {
        for (const FieldDef& column : shape->table->Fields) columns.emplace(column.Name, &column);
    }
    for (int i = firstColumn; i < described->ColumnCount(); ++i) {
        RecordsetShape::FieldInfo field;
        field.name = described->ColumnName(i);
        // A declared type that TypeFromDeclared does not know gives no type, so FromStored returns
        // that field's values as SQLite holds them.
        field.type = TypeFromDeclared(described->ColumnDeclaredType(i));
        if (const auto column = columns.find(field.name); column != columns.end()) field.column = column->second;
        field.initial = InitialValue(field.column);
        if (field.column && field.column->AutoIncrement) {
            // The counter lives in the shape, so every recordset that shares this cached shape
            // takes numbers from the same counter.
            field.counter.emplace(connection, shape->table->Name, field.column->Name);
        }
        shape->fields.push_back(std::move(field));
    }
    // emplace leaves an existing entry in place, so if two fields share a name, looking that name
    // up finds the first one.
    for (std::size_t i = 0; i < shape->fields.size(); ++i) shape->fieldIndex.emplace(shape->fields[i].name, i);
    return shape;
}

std::shared_ptr<RecordsetShape> ShapeOf(Connection& connection, std::string_view sql, RecordsetType type) {
    // The key includes the type because the same SQL learns a different shape as a dynaset than as
    // a snapshot; for example, the keys are "dynaset:SELECT * FROM T" and "snapshot:SELECT * FROM
    // T".
    std::string key = type == RecordsetType::Dynaset ? "dynaset:" : "snapshot:";
    key += sql;
    if (auto cached = connection.CachedShape(key)) return cached;
    auto shape = LearnShape(connection, sql, type);
    connection.CacheShape(std::move(key), shape);
    return shape;
}

}  // namespace

std::size_t FieldNameHash::operator()(std::string_view name) const {
    std::size_t hash = 14695981039346656037ULL;  // FNV-1a
    // ASCII case is folded before hashing, so names that SameFieldName counts as equal always hash
    // alike, which the unordered containers require.
    for (char c : name) hash = (hash ^ static_cast<unsigned char>(LowerAscii(c))) * 1099511628211ULL;
    return hash;
}

bool SameFieldName::operator()(std::string_view a, std::string_view b) const {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

Recordset::Impl::Impl(std::shared_ptr<Connection> connection, std::string_view sql, RecordsetType type,
                      const Params& params)
    : m_connection(std::move(connection)),
      m_shape(ShapeOf(*m_connection, sql, type)),
      m_params(ParameterCells(params)) {}

void Recordset::Impl::CheckUsable() const {
    // A closed recordset raises Object closed before the connection itself is checked.
    if (m_closed) RaiseEngine(vb::kErrObjectClosed);
    m_connection->CheckOpen();
}

void Recordset::Impl::CheckUpdatable() const {
    CheckUsable();
    // Only a keyset shape finds its table, so a snapshot or a multi-table query raises Read-only
    // here.
    if (!m_shape->table) RaiseEngine(vb::kErrReadOnly);
}

void Recordset::Impl::Fetch() {
    if (m_fetched) return;
    const bool keyed = m_shape->single.has_value();
    // This runs once per recordset. A keyed shape reads its rowid from column 0, a snapshot then
    // reads its fields from the following columns, and a dynaset stops after storing the rowid.
    m_connection->Prepare(m_shape->rowsSql)->Run(m_params, [&](const Statement& row) {
        if (keyed) m_keys.push_back(std::get<std::int64_t>(row.Column(0)));
        if (m_shape->keyset) return;
        std::vector<vb::Variant> values;
        for (std::size_t i = 0; i < m_shape->fields.size(); ++i) {
            values.push_back(FromStored(m_shape->fields[i].type, row.Column(static_cast<int>(i) + (keyed ? 1 : 0))));
        }
        m_rows.push_back(std::move(values));
    });
    m_fetched = true;
    m_position = 0;
    // The recordset starts on the first row, which counts as visited as soon as any row exists, so
    // RecordCount reports 1 straight after opening a non-empty recordset.
    m_visited = Count() > 0 ? 1 : 0;
}

long Recordset::Impl::Count() const {
    return static_cast<long>(m_shape->keyset ? m_keys.size() : m_rows.size());
}

const std::vector<vb::Variant>& Recordset::Impl::CurrentRow() {
    Fetch();
    if (m_position < 0 || m_position >= Count()) RaiseEngine(vb::kErrNoCurrentRecord);
    if (!m_shape->keyset) return m_rows[static_cast<std::size_t>(m_position)];
    // A dynaset re-reads its row only when the position has changed since the last read. Update
    // resets m_cachedPosition after an edit, which forces a fresh read.
    if (m_cachedPosition != m_position) {
        bool found = false;
        m_connection->Prepare(m_shape->rowSql)->Run({m_keys[static_cast<std::size_t>(m_position)]}, [&](const Statement& row) {
            m_cachedRow.clear();
            for (std::size_t i = 0; i < m_shape->fields.size(); ++i) {
                m_cachedRow.push_back(FromStored(m_shape->fields[i].type, row.Column(static_cast<int>(i))));
            }
            found = true;
        });
        // A rowid listed at fetch time whose row is no longer found raises Record is deleted.
        if (!found) RaiseEngine(vb::kErrRecordDeleted);
        m_cachedPosition = m_position;
    }
    return m_cachedRow;
}

void Recordset::Impl::MoveTo(long position) {
    m_mode = EditMode::None;  // a move drops a pending AddNew or Edit
    m_position = position;
    // The visited count rises to the farthest row reached and never beyond Count. For example,
    // with 10 rows, MoveLast sets it to 10, and a later move to Eof at position 10 gives min(11,
    // 10) = 10.
    m_visited = std::max(m_visited, std::min(position + 1, Count()));
}

bool Recordset::Impl::Eof() {
    CheckUsable();
    Fetch();
    // Eof is the position just past the last row, so on an empty recordset Eof and Bof are both
    // true.
    return m_position >= Count();
}

bool Recordset::Impl::Bof() {
    CheckUsable();
    Fetch();
    return Count() == 0 || m_position < 0;
}

void Recordset::Impl::MoveFirst() {
    CheckUsable();
    Fetch();
    if (Count() == 0) RaiseEngine(vb::kErrNoCurrentRecord);
    MoveTo(0);
}

void Recordset::Impl::MoveLast() {
    CheckUsable();
    Fetch();
    if (Count() == 0) RaiseEngine(vb::kErrNoCurrentRecord);
    MoveTo(Count() - 1);
}

void Recordset::Impl::MoveNext() {
    CheckUsable();
    Fetch();
    // From the last row, MoveNext moves to Eof without raising. Only calling it again while
    // already at Eof raises.
    if (m_position >= Count()) RaiseEngine(vb::kErrNoCurrentRecord);
    MoveTo(m_position + 1);
}

void Recordset::Impl::MovePrevious() {
    CheckUsable();
    Fetch();
    if (Count() == 0 || m_position < 0) RaiseEngine(vb::kErrNoCurrentRecord);
    // From the first row, MovePrevious moves to position -1, which is Bof.
    MoveTo(m_position - 1);
}

long Recordset::Impl::RecordCount() {
    CheckUsable();
    Fetch();
    // This counts the rows visited so far rather than the total, and reaches the total only after
    // a MoveLast.
    return m_visited;
}

void Recordset::Impl::MoveToLastModified() {
    CheckUsable();
    // This check comes before Fetch, so no query runs when nothing has been modified. For a
    // snapshot, m_keys stays empty and the search below always raises.
    if (!m_lastModified) RaiseEngine(vb::kErrNoCurrentRecord);
    Fetch();
    const auto found = std::find(m_keys.begin(), m_keys.end(), *m_lastModified);
    if (found == m_keys.end()) RaiseEngine(vb::kErrNoCurrentRecord);
    MoveTo(static_cast<long>(found - m_keys.begin()));
}

void Recordset::Impl::FindFirst(std::string_view criteria, const Params& params) {
    CheckUsable();
    if (!m_shape->single) RaiseEngine(vb::kErrNotSupported);
    std::unordered_set<std::int64_t> matches;
    // The query collects every rowid in the whole table that matches the criteria, and the search
    // then takes the earliest of those in the recordset's own order and filter. For example, with
    // keys [7, 3, 9] and matches {9, 3}, it moves to position 1.
    m_connection->Prepare("SELECT rowid FROM " + m_shape->single->tableSql + " WHERE " + dialect::TranslateText(criteria))
        ->Run(ParameterCells(params),
              [&](const Statement& row) { matches.insert(std::get<std::int64_t>(row.Column(0))); });
    Fetch();
    const auto found = std::find_if(m_keys.begin(), m_keys.end(), [&](std::int64_t key) { return matches.count(key); });
    // When nothing matches, NoMatch is set and the position stays where it was.
    m_noMatch = found == m_keys.end();
    if (!m_noMatch) MoveTo(static_cast<long>(found - m_keys.begin()));
}

bool Recordset::Impl::NoMatch() {
    CheckUsable();
    return m_noMatch;
}

std::size_t Recordset::Impl::FieldIndex(std::string_view name) {
    CheckUsable();
    const auto found = m_shape->fieldIndex.find(name);
    if (found == m_shape->fieldIndex.end()) RaiseEngine(vb::kErrItemNotFound);
    return found->second;
}

std::size_t Recordset::Impl::FieldAt(std::size_t ordinal) {
    CheckUsable();
    if (ordinal >= m_shape->fields.size()) RaiseEngine(vb::kErrItemNotFound);
    return ordinal;
}

vb::Variant Recordset::Impl::Value(std::size_t index) {
    CheckUsable();
    const RecordsetShape::FieldInfo& field = m_shape->fields[index];
    // With no edit in progress, the current row is returned. During an Edit, an unassigned field
    // shows the row as read when Edit began. During an AddNew, a counter shows its taken number,
    // and an unassigned field shows its initial value.
    switch (m_mode) {
    case EditMode::None: return CurrentRow()[index];
    case EditMode::Edit:
        if (!m_assigned[index]) return m_buffer[index];
        break;
    case EditMode::AddNew:
        // The counter's number is returned as a Long, the type its column reads as.
        if (field.counter) return static_cast<std::int32_t>(std::get<std::int64_t>(m_pending[index]));
        if (!m_assigned[index]) return field.initial;
        break;
    }
    // Gathered chunks are returned as raw text, unconverted. Any other assigned value is read back
    // as its column will store it; column is never null here, because WritableField admits only
    // fields that have one.
    if (m_chunked[index]) return std::get<std::string>(m_pending[index]);
    return FromStored(field.column->Type, m_pending[index]);
}

std::size_t Recordset::Impl::WritableField(std::size_t index) {
    CheckUsable();
    if (m_mode == EditMode::None) RaiseEngine(vb::kErrUpdateWithoutEdit);
    const FieldDef* column = m_shape->fields[index].column;
    // Result columns without a table column, and counter fields, cannot be assigned.
    if (!column || column->AutoIncrement) RaiseEngine(vb::kErrFieldNotUpdatable);
    return index;
}

template <typename Assigned>
void Recordset::Impl::Assign(std::size_t index, Assigned&& value) {
    WritableField(index);
    // The value is converted now, so a bad value raises at assignment rather than at Update.
    // Because ToStored finishes before the store, a raise leaves the pending value and the flags
    // unchanged.
    m_pending[index] = ToStored(m_shape->fields[index].column->Type, std::forward<Assigned>(value));
    m_assigned[index] = true;
    m_chunked[index] = false;
}

void Recordset::Impl::AppendChunk(std::size_t index, std::string_view text) {
    WritableField(index);
    // The first chunk of an edit replaces the field's value; later ones add to it.
    if (!m_chunked[index]) m_pending[index] = std::string();
    // Chunks stay raw until TakeWrittenValues converts them, so the UTF-8 and NUL checks apply to
    // the whole text, and a character split across two chunks is accepted.
    std::get<std::string>(m_pending[index]) += text;
    m_assigned[index] = true;
    m_chunked[index] = true;
}

std::vector<std::string> Recordset::Impl::FieldNames() {
    CheckUsable();
    std::vector<std::string> names;
    for (const RecordsetShape::FieldInfo& field : m_shape->fields) names.push_back(field.name);
    return names;
}

void Recordset::Impl::AddNew() {
    CheckUpdatable();
    const std::size_t count = m_shape->fields.size();
    m_pending.assign(count, std::monostate{});
    for (std::size_t i = 0; i < count; ++i) {
        // Numbers are taken from the counters at AddNew, so Value can show them before Update.
        // CancelUpdate does nothing to give a number back.
        if (const auto& counter = m_shape->fields[i].counter) m_pending[i] = std::int64_t{counter->Take()};
    }
    m_assigned.assign(count, false);
    m_chunked.assign(count, false);
    m_mode = EditMode::AddNew;
}

void Recordset::Impl::Edit() {
    CheckUpdatable();
    // The mode is cleared before CurrentRow, so if reading the row raises, such as No current
    // record or Record is deleted, no half-set Edit remains and any earlier AddNew is dropped.
    m_mode = EditMode::None;
    m_buffer = CurrentRow();
    // CheckUpdatable guarantees a keyset shape and CurrentRow guarantees a position in range, so
    // this index into m_keys is valid.
    m_editKey = m_keys[static_cast<std::size_t>(m_position)];
    m_pending.assign(m_shape->fields.size(), std::monostate{});
    m_assigned.assign(m_shape->fields.size(), false);
    m_chunked.assign(m_shape->fields.size(), false);
    m_mode = EditMode::Edit;
}

// Moves the written values, as their columns store them, into m_values; ReturnWrittenValues puts
// them back when the write fails, so that the pending row stays as it was.
void Recordset::Impl::TakeWrittenValues(const FieldFlags& written) {
    m_values.clear();
    for (std::size_t i = 0; i < written.size(); ++i) {
        if (!written[i]) continue;
        if (m_chunked[i]) {
            // A chunked field is converted here rather than moved, so its text stays in m_pending,
            // and ReturnWrittenValues skips it.
            m_values.push_back(ToStored(m_shape->fields[i].column->Type, std::get<std::string>(m_pending[i])));
        } else {
            m_values.push_back(std::move(m_pending[i]));
        }
    }
}

void Recordset::Impl::ReturnWrittenValues(const FieldFlags& written) {
    std::size_t next = 0;
    // This walks the written fields in the same order as TakeWrittenValues, so the nth value goes
    // back to the nth written field. The early stop covers a Take that raised partway, such as a
    // chunked text failing its UTF-8 check after two values had already been moved.
    for (std::size_t i = 0; i < written.size() && next < m_values.size(); ++i) {
        if (!written[i]) continue;
        if (!m_chunked[i]) m_pending[i] = std::move(m_values[next]);
        ++next;
    }
    m_values.clear();
}

// The INSERT of a row that gives the `written` fields, prepared once per set of fields.
Statement& Recordset::Impl::InsertStatement(const FieldFlags& written) {
    auto& inserts = m_shape->inserts;
    // This is a linear search over at most kInsertsPerShape entries, comparing the sets of written
    // fields.
    const auto known = std::find_if(inserts.begin(), inserts.end(), [&](const auto& entry) { return entry.first == written; });
    if (known != inserts.end()) return *known->second;
    std::string names, slots;
    for (std::size_t i = 0; i < written.size(); ++i) {
        if (!written[i]) continue;
        names += (names.empty() ? "" : ", ") + dialect::QuoteName(m_shape->fields[i].column->Name);
        slots += (slots.empty() ? "?" : ", ?");
    }
    const std::string table = dialect::QuoteName(m_shape->table->Name);
    // DEFAULT VALUES is used when no field is written, so SQLite fills every column with its
    // default.
    const std::string sql = names.empty() ? "INSERT INTO " + table + " DEFAULT VALUES"
                                          : "INSERT INTO " + table + " (" + names + ") VALUES (" + slots + ")";
    auto statement = m_connection->Prepare(sql);
    // Entries are appended in order of first preparation and a match does not reorder them, so the
    // entry removed is the one prepared earliest.
    if (inserts.size() >= kInsertsPerShape) inserts.erase(inserts.begin());
    inserts.emplace_back(written, statement);
    return *statement;
}

// Runs the INSERT of an AddNew or the UPDATE of an Edit with the `written` fields.
void Recordset::Impl::RunUpdate(const FieldFlags& written) {
    if (m_mode == EditMode::AddNew) {
        InsertStatement(written).Run(m_values);
        return;
    }
    // The UPDATE is built and prepared on every call, because its SET list depends on which fields
    // were assigned.
    std::string assignments;
    for (std::size_t i = 0; i < written.size(); ++i) {
        if (!written[i]) continue;
        assignments += (assignments.empty() ? "" : ", ") + dialect::QuoteName(m_shape->fields[i].column->Name) + " = ?";
    }
    // The edited row's rowid is appended after the written values, so it binds to the final "?" in
    // the WHERE clause.
    m_values.emplace_back(m_editKey);
    m_connection->Prepare("UPDATE " + dialect::QuoteName(m_shape->table->Name) + " SET " + assignments +
                          " WHERE rowid = ?")
        ->Run(m_values);
}

void Recordset::Impl::Update() {
    CheckUsable();
    if (m_mode == EditMode::None) RaiseEngine(vb::kErrUpdateWithoutEdit);
    m_connection->BeforeWrite();
    const bool adding = m_mode == EditMode::AddNew;
    m_written.assign(m_shape->fields.size(), false);
    bool any = false;
    for (std::size_t i = 0; i < m_written.size(); ++i) {
        // During an AddNew, counter fields are written even when unassigned, so the number already
        // taken becomes the row's value.
        m_written[i] = m_assigned[i] || (adding && m_shape->fields[i].counter);
        any = any || m_written[i];
    }
    // An Edit with nothing assigned writes nothing and leaves m_lastModified unchanged, whereas an
    // AddNew always inserts, even when no field is written.
    if (adding || any) {
        try {
            TakeWrittenValues(m_written);
            RunUpdate(m_written);
        } catch (...) {
            // The pending values are restored and the mode is left as it was, so the caller can
            // correct a field and call Update again.
            ReturnWrittenValues(m_written);
            throw;
        }
        m_values.clear();
    }
    if (adding) {
        m_lastModified = m_connection->LastInsertRowid();
        // A new key is added at the end of the fetched keys whatever the query's order, so that
        // MoveToLastModified can find it. If the recordset has not fetched yet, the later fetch
        // lists the row only when the query selects it.
        if (m_fetched) m_keys.push_back(*m_lastModified);
    } else if (any) {
        m_lastModified = m_editKey;
        // This forces CurrentRow to re-read the edited row, so Value shows what was actually
        // stored.
        m_cachedPosition = -1;
    }
    m_mode = EditMode::None;
}

void Recordset::Impl::CancelUpdate() {
    CheckUsable();
    if (m_mode == EditMode::None) RaiseEngine(vb::kErrUpdateWithoutEdit);
    m_mode = EditMode::None;
}

void Recordset::Impl::Close() {
    // Closing an already closed recordset raises Object closed through CheckUsable. The shared
    // shape stays in the connection's cache.
    CheckUsable();
    m_closed = true;
    m_mode = EditMode::None;
    m_keys.clear();
    m_rows.clear();
}

// --- Recordset and Field: the public face ---

Recordset::Recordset(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;
Recordset::~Recordset() = default;

bool Recordset::Eof() const { return m_impl->Eof(); }
bool Recordset::Bof() const { return m_impl->Bof(); }
void Recordset::MoveFirst() { m_impl->MoveFirst(); }
void Recordset::MoveLast() { m_impl->MoveLast(); }
void Recordset::MoveNext() { m_impl->MoveNext(); }
void Recordset::MovePrevious() { m_impl->MovePrevious(); }
long Recordset::RecordCount() const { return m_impl->RecordCount(); }
void Recordset::MoveToLastModified() { m_impl->MoveToLastModified(); }
void Recordset::FindFirst(std::string_view criteria, const Params& params) { m_impl->FindFirst(criteria, params); }
bool Recordset::NoMatch() const { return m_impl->NoMatch(); }

// The field's index is checked once here, and the Field then reaches its value through this
// recordset's Impl.
Field Recordset::Fields(std::string_view name) { return Field(*this, m_impl->FieldIndex(name)); }
Field Recordset::Fields(std::size_t ordinal) { return Field(*this, m_impl->FieldAt(ordinal)); }

vb::Variant Recordset::Value(std::string_view name) const { return m_impl->Value(m_impl->FieldIndex(name)); }
std::vector<std::string> Recordset::FieldNames() const { return m_impl->FieldNames(); }
void Recordset::AddNew() { m_impl->AddNew(); }
void Recordset::Edit() { m_impl->Edit(); }
void Recordset::Update() { m_impl->Update(); }
void Recordset::CancelUpdate() { m_impl->CancelUpdate(); }
void Recordset::Close() { m_impl->Close(); }

vb::Variant Field::Value() const { return m_owner->m_impl->Value(m_index); }

Field& Field::operator=(const vb::Variant& value) {
    m_owner->m_impl->Assign(m_index, value);
    return *this;
}

Field& Field::operator=(vb::Variant&& value) {
    m_owner->m_impl->Assign(m_index, std::move(value));
    return *this;
}

void Field::AppendChunk(std::string_view text) { m_owner->m_impl->AppendChunk(m_index, text); }

const std::string& Field::Name() const { return m_owner->m_impl->FieldName(m_index); }

std::string Field::GetChunk(std::size_t offset, std::size_t length) const {
    const vb::Variant value = Value();
    if (value.IsNull()) return {};
    // Mid counts from 1 while offset counts from 0, hence the +1; for example, offset 0 and length
    // 5 of "Hello world" give "Hello". A Null value gives an empty string.
    return vb::Mid(value.ToString(), offset + 1, length);
}

}  // namespace dao
