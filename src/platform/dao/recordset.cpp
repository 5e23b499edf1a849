#include "platform/dao/recordset_impl.h"

#include <algorithm>
#include <unordered_set>

#include "platform/dao/catalog.h"
#include "platform/dao/engine_errors.h"
#include "platform/dao/field_codec.h"
#include "platform/vb/text.h"

namespace dao {
namespace {

// Field names compare without regard to ASCII case. Every field access of every row compares
// names, so nothing is allocated here.
bool SameName(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

std::vector<Cell> ParameterCells(const Params& params) {
    std::vector<Cell> cells;
    for (const vb::Variant& value : params) cells.push_back(ToParameter(value));
    return cells;
}

// A bare table name opens all its rows.
std::vector<dialect::Token> QueryTokens(std::string_view sql) {
    std::vector<dialect::Token> tokens = dialect::Translate(sql);
    if (dialect::IsSelect(tokens)) return tokens;
    std::vector<dialect::Token> words;
    std::copy_if(tokens.begin(), tokens.end(), std::back_inserter(words),
                 [](const dialect::Token& t) { return t.kind != dialect::Token::Kind::Space; });
    const bool tableName = words.size() == 1 && (words[0].kind == dialect::Token::Kind::Word ||
                                                 words[0].kind == dialect::Token::Kind::Name);
    if (!tableName) RaiseEngine(kErrInvalidOperation);
    return dialect::Translate("SELECT * FROM " + words[0].text);
}

}  // namespace

Recordset::Impl::Impl(std::shared_ptr<Connection> connection, std::string_view sql, RecordsetType type,
                      const Params& params)
    : m_connection(std::move(connection)), m_type(type), m_params(ParameterCells(params)) {
    const std::vector<dialect::Token> tokens = QueryTokens(sql);
    m_single = dialect::MatchSingleTable(tokens);
    m_keyset = m_single && type == RecordsetType::Dynaset;
    std::shared_ptr<Statement> described;  // the statement whose columns are the fields
    int firstColumn = 0;
    if (m_keyset) {
        m_rowsSql = "SELECT " + m_single->tableSql + ".rowid FROM " + m_single->tableSql + m_single->tail;
        m_rowSql = "SELECT " + m_single->columns + " FROM " + m_single->tableSql + " WHERE rowid = ?";
        m_connection->Prepare(m_rowsSql);
        described = m_connection->Prepare(m_rowSql);
    } else if (m_single) {
        m_rowsSql = "SELECT " + m_single->tableSql + ".rowid, " + m_single->columns + " FROM " +
                    m_single->tableSql + m_single->tail;
        described = m_connection->Prepare(m_rowsSql);
        firstColumn = 1;
    } else {
        m_rowsSql = dialect::Join(tokens);
        described = m_connection->Prepare(m_rowsSql);
    }
    if (m_keyset) m_table = catalog::FindTable(*m_connection, m_single->table);
    for (int i = firstColumn; i < described->ColumnCount(); ++i) {
        FieldInfo field{described->ColumnName(i), TypeFromDeclared(described->ColumnDeclaredType(i))};
        if (m_table) {
            const auto column = std::find_if(m_table->Fields.begin(), m_table->Fields.end(),
                                             [&](const FieldDef& f) { return SameName(f.Name, field.name); });
            if (column != m_table->Fields.end()) field.column = &*column;
        }
        m_fields.push_back(std::move(field));
    }
}

void Recordset::Impl::CheckUsable() const {
    if (m_closed) RaiseEngine(kErrObjectClosed);
    m_connection->CheckOpen();
}

void Recordset::Impl::CheckUpdatable() const {
    CheckUsable();
    if (!m_table) RaiseEngine(kErrReadOnly);
}

void Recordset::Impl::Fetch() {
    if (m_fetched) return;
    const bool keyed = m_single.has_value();
    m_connection->Prepare(m_rowsSql)->Run(m_params, [&](const Statement& row) {
        if (keyed) m_keys.push_back(std::get<std::int64_t>(row.Column(0)));
        if (m_keyset) return;
        std::vector<vb::Variant> values;
        for (std::size_t i = 0; i < m_fields.size(); ++i) {
            values.push_back(FromStored(m_fields[i].type, row.Column(static_cast<int>(i) + (keyed ? 1 : 0))));
        }
        m_rows.push_back(std::move(values));
    });
    m_fetched = true;
    m_position = 0;
    m_visited = Count() > 0 ? 1 : 0;
}

long Recordset::Impl::Count() const {
    return static_cast<long>(m_keyset ? m_keys.size() : m_rows.size());
}

const std::vector<vb::Variant>& Recordset::Impl::CurrentRow() {
    Fetch();
    if (m_position < 0 || m_position >= Count()) RaiseEngine(kErrNoCurrentRecord);
    if (!m_keyset) return m_rows[static_cast<std::size_t>(m_position)];
    if (m_cachedPosition != m_position) {
        bool found = false;
        m_connection->Prepare(m_rowSql)->Run({m_keys[static_cast<std::size_t>(m_position)]}, [&](const Statement& row) {
            m_cachedRow.clear();
            for (std::size_t i = 0; i < m_fields.size(); ++i) {
                m_cachedRow.push_back(FromStored(m_fields[i].type, row.Column(static_cast<int>(i))));
            }
            found = true;
        });
        if (!found) RaiseEngine(kErrRecordDeleted);
        m_cachedPosition = m_position;
    }
    return m_cachedRow;
}

void Recordset::Impl::MoveTo(long position) {
    m_mode = EditMode::None;  // a move drops a pending AddNew or Edit
    m_position = position;
    m_visited = std::max(m_visited, std::min(position + 1, Count()));
}

bool Recordset::Impl::Eof() {
    CheckUsable();
    Fetch();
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
    if (Count() == 0) RaiseEngine(kErrNoCurrentRecord);
    MoveTo(0);
}

void Recordset::Impl::MoveLast() {
    CheckUsable();
    Fetch();
    if (Count() == 0) RaiseEngine(kErrNoCurrentRecord);
    MoveTo(Count() - 1);
}

void Recordset::Impl::MoveNext() {
    CheckUsable();
    Fetch();
    if (m_position >= Count()) RaiseEngine(kErrNoCurrentRecord);
    MoveTo(m_position + 1);
}

void Recordset::Impl::MovePrevious() {
    CheckUsable();
    Fetch();
    if (Count() == 0 || m_position < 0) RaiseEngine(kErrNoCurrentRecord);
    MoveTo(m_position - 1);
}

long Recordset::Impl::RecordCount() {
    CheckUsable();
    Fetch();
    return m_visited;
}

void Recordset::Impl::MoveToLastModified() {
    CheckUsable();
    if (!m_lastModified) RaiseEngine(kErrNoCurrentRecord);
    Fetch();
    const auto found = std::find(m_keys.begin(), m_keys.end(), *m_lastModified);
    if (found == m_keys.end()) RaiseEngine(kErrNoCurrentRecord);
    MoveTo(static_cast<long>(found - m_keys.begin()));
}

void Recordset::Impl::FindFirst(std::string_view criteria, const Params& params) {
    CheckUsable();
    if (!m_single) RaiseEngine(kErrNotSupported);
    std::unordered_set<std::int64_t> matches;
    m_connection->Prepare("SELECT rowid FROM " + m_single->tableSql + " WHERE " + dialect::TranslateText(criteria))
        ->Run(ParameterCells(params),
              [&](const Statement& row) { matches.insert(std::get<std::int64_t>(row.Column(0))); });
    Fetch();
    const auto found = std::find_if(m_keys.begin(), m_keys.end(), [&](std::int64_t key) { return matches.count(key); });
    m_noMatch = found == m_keys.end();
    if (!m_noMatch) MoveTo(static_cast<long>(found - m_keys.begin()));
}

bool Recordset::Impl::NoMatch() {
    CheckUsable();
    return m_noMatch;
}

std::size_t Recordset::Impl::FieldIndex(std::string_view name) {
    CheckUsable();
    const auto found = std::find_if(m_fields.begin(), m_fields.end(),
                                    [&](const FieldInfo& field) { return SameName(field.name, name); });
    if (found == m_fields.end()) RaiseEngine(kErrItemNotFound);
    return static_cast<std::size_t>(found - m_fields.begin());
}

vb::Variant Recordset::Impl::Value(std::string_view name) {
    const std::size_t index = FieldIndex(name);
    if (m_mode != EditMode::None) return m_buffer[index];
    return CurrentRow()[index];
}

std::size_t Recordset::Impl::WritableField(std::string_view name) {
    const std::size_t index = FieldIndex(name);
    if (m_mode == EditMode::None) RaiseEngine(kErrUpdateWithoutEdit);
    const FieldDef* column = m_fields[index].column;
    if (!column || column->AutoIncrement) RaiseEngine(kErrFieldNotUpdatable);
    return index;
}

void Recordset::Impl::Assign(std::string_view name, const vb::Variant& value) {
    const std::size_t index = WritableField(name);
    const DataType type = m_fields[index].column->Type;
    m_buffer[index] = FromStored(type, ToStored(type, value));
    m_assigned[index] = true;
    m_chunked[index] = false;
}

void Recordset::Impl::AppendChunk(std::string_view name, std::string_view text) {
    const std::size_t index = WritableField(name);
    // The first chunk of an edit replaces the field's value; later ones add to it.
    const std::string before = m_chunked[index] ? m_buffer[index].ToString() : std::string();
    m_buffer[index] = before + std::string(text);
    m_assigned[index] = true;
    m_chunked[index] = true;
}

std::vector<std::string> Recordset::Impl::FieldNames() {
    CheckUsable();
    std::vector<std::string> names;
    for (const FieldInfo& field : m_fields) names.push_back(field.name);
    return names;
}

void Recordset::Impl::AddNew() {
    CheckUpdatable();
    m_buffer.clear();
    for (const FieldInfo& field : m_fields) {
        const FieldDef* column = field.column;
        vb::Variant value = vb::Null;
        if (column && column->AutoIncrement) {
            value = catalog::TakeAutoNumber(*m_connection, m_table->Name, column->Name);
        } else if (column && (!column->DefaultValue.IsEmpty() || column->Type == DataType::Boolean)) {
            const vb::Variant given = column->DefaultValue.IsEmpty() ? vb::Variant(false) : column->DefaultValue;
            value = FromStored(column->Type, ToStored(column->Type, given));
        }
        m_buffer.push_back(std::move(value));
    }
    m_assigned.assign(m_fields.size(), false);
    m_chunked.assign(m_fields.size(), false);
    m_mode = EditMode::AddNew;
}

void Recordset::Impl::Edit() {
    CheckUpdatable();
    m_mode = EditMode::None;
    m_buffer = CurrentRow();
    m_editKey = m_keys[static_cast<std::size_t>(m_position)];
    m_assigned.assign(m_fields.size(), false);
    m_chunked.assign(m_fields.size(), false);
    m_mode = EditMode::Edit;
}

std::vector<Cell> Recordset::Impl::StoredValues(const std::vector<std::size_t>& fields) const {
    std::vector<Cell> values;
    for (std::size_t index : fields) values.push_back(ToStored(m_fields[index].column->Type, m_buffer[index]));
    return values;
}

void Recordset::Impl::Update() {
    CheckUsable();
    if (m_mode == EditMode::None) RaiseEngine(kErrUpdateWithoutEdit);
    m_connection->BeforeWrite();
    std::vector<std::size_t> written;
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        const FieldDef* column = m_fields[i].column;
        if (m_assigned[i] || (m_mode == EditMode::AddNew && column && column->AutoIncrement)) written.push_back(i);
    }
    std::string names, slots;
    for (std::size_t index : written) {
        names += (names.empty() ? "" : ", ") + dialect::QuoteName(m_fields[index].column->Name);
        slots += (slots.empty() ? "?" : ", ?");
    }
    const std::string table = dialect::QuoteName(m_table->Name);
    std::vector<Cell> values = StoredValues(written);
    if (m_mode == EditMode::AddNew) {
        const std::string sql = written.empty() ? "INSERT INTO " + table + " DEFAULT VALUES"
                                                : "INSERT INTO " + table + " (" + names + ") VALUES (" + slots + ")";
        m_connection->Prepare(sql)->Run(values);
        m_lastModified = m_connection->LastInsertRowid();
        if (m_fetched) m_keys.push_back(*m_lastModified);
    } else if (!written.empty()) {
        std::string assignments;
        for (std::size_t index : written) {
            assignments += (assignments.empty() ? "" : ", ") + dialect::QuoteName(m_fields[index].column->Name) + " = ?";
        }
        values.emplace_back(m_editKey);
        m_connection->Prepare("UPDATE " + table + " SET " + assignments + " WHERE rowid = ?")->Run(values);
        m_lastModified = m_editKey;
        m_cachedPosition = -1;
    }
    m_mode = EditMode::None;
}

void Recordset::Impl::CancelUpdate() {
    CheckUsable();
    if (m_mode == EditMode::None) RaiseEngine(kErrUpdateWithoutEdit);
    m_mode = EditMode::None;
}

void Recordset::Impl::Close() {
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

Field Recordset::Fields(std::string_view name) {
    m_impl->FieldIndex(name);
    return Field(*this, std::string(name));
}

vb::Variant Recordset::Value(std::string_view name) const { return m_impl->Value(name); }
std::vector<std::string> Recordset::FieldNames() const { return m_impl->FieldNames(); }
void Recordset::AddNew() { m_impl->AddNew(); }
void Recordset::Edit() { m_impl->Edit(); }
void Recordset::Update() { m_impl->Update(); }
void Recordset::CancelUpdate() { m_impl->CancelUpdate(); }
void Recordset::Close() { m_impl->Close(); }

vb::Variant Field::Value() const { return m_owner->m_impl->Value(m_name); }

Field& Field::operator=(const vb::Variant& value) {
    m_owner->m_impl->Assign(m_name, value);
    return *this;
}

void Field::AppendChunk(std::string_view text) { m_owner->m_impl->AppendChunk(m_name, text); }

std::string Field::GetChunk(std::size_t offset, std::size_t length) const {
    const vb::Variant value = Value();
    if (value.IsNull()) return {};
    return vb::Mid(value.ToString(), offset + 1, length);
}

}  // namespace dao
