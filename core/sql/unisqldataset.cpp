#include "core/sql/unisqldataset.h"

#include "core/platform/prompts.h"
#include "core/settings/debuglog.h"
#include "core/sql/mysqldriver.h"
#include "core/sql/sqlerror.h"
#include "core/sql/unisqldatabase.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>

namespace {

// The hourglass while a statement runs, when there is a screen at all. Only the
// GUI thread may touch the cursor; a worker's statement shows nothing.
class SqlWaitCursor {
public:
    SqlWaitCursor() { ShowBusy(true); }
    ~SqlWaitCursor() { ShowBusy(false); }
    SqlWaitCursor(const SqlWaitCursor &) = delete;
    SqlWaitCursor &operator=(const SqlWaitCursor &) = delete;

private:
    static void ShowBusy(bool busy)
    {
        const QCoreApplication *app = QCoreApplication::instance();
        if (!app || QThread::currentThread() != app->thread())
            return;
        if (const auto &show = wz::platformPrompts().showBusy)
            show(busy);
    }
};

bool SameColumns(const std::vector<TSqlField> &fields, const std::vector<SqlColumn> &columns)
{
    std::size_t n = 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const SqlColumn &c = columns[i];
        if (!c.fieldType)
            continue;
        if (n >= fields.size() || fields[n].FieldNo() != static_cast<int>(i) + 1 ||
            fields[n].FieldName() != c.name || fields[n].DataType() != *c.fieldType ||
            fields[n].Size() != c.size || fields[n].Decimals() != c.decimals)
            return false;
        ++n;
    }
    return n == fields.size();
}

// The fields last found by name, per thread: a caller names its fields with
// the same literals row after row, so most look-ups end at one comparison
// instead of a search of the field list. Only names spelled as the field is
// are kept. An entry is keyed by the dataset and by where the name's
// characters lie, and counts only while no dataset has made new fields
// since and the name still equals the field's (a freed name's place may be
// reused by another name).
struct NameHit {
    const void *dataset = nullptr;
    const QChar *chars = nullptr;
    qsizetype size = -1;
    quint64 generation = 0;
    int field = -1;
};
constexpr int kNameHits = 64;
thread_local NameHit nameHits[kNameHits];
// Counts the times any dataset made new fields.
std::atomic<quint64> fieldGeneration{1};

NameHit &NameHitOf(const void *dataset, const QString &name)
{
    const quintptr key = reinterpret_cast<quintptr>(dataset) * 31 +
                         (reinterpret_cast<quintptr>(name.constData()) >> 1) +
                         quintptr(name.size());
    return nameHits[(key ^ (key >> 7)) % kNameHits];
}

} // namespace

Tunisqldataset::Tunisqldataset(QObject *owner) : QObject(owner)
{
}

Tunisqldataset::~Tunisqldataset() = default;

// ---------------------------------------------------------------- open, close

SqlDriverConnection &Tunisqldataset::Connection()
{
    if (!m_database)
        throw EDatabaseError(QStringLiteral("Database not defined!"));
    SqlDriverConnection *c = m_database->Driver();
    if (!c)
        throw EDatabaseError(QStringLiteral("MySQL Error not connected to database %1")
                                 .arg(m_database->Databasename));
    return *c;
}

void Tunisqldataset::Open()
{
    if (Active())
        return;
    if (BeforeOpen)
        BeforeOpen(*this);
    {
        SqlWaitCursor wait;
        SqlDriverConnection &c = Connection();
        PrepareOpen();
        const QString text = StatementText();
        wz::SaveDebugStatement(text);
        m_result = c.Select(text);
    }
    BindFields();
    m_cache.clear();
    m_recordCount = m_result->RowCount();
    m_state = TDataSetState::Browse;
    m_modified = false;
    ClearPosition();
    if (m_recordCount > 0)
        MoveTo(0);
    m_bof = true;
    m_eof = m_recordCount == 0;
    if (AfterOpen)
        AfterOpen(*this);
    Scrolled();
}

void Tunisqldataset::BindFields()
{
    std::vector<SqlColumn> columns = m_result->Columns();
    if (m_longColumnsShown)
        for (SqlColumn &c : columns)
            if (!c.fieldType && IsLongColumnType(c.typeCode))
                c.fieldType = TFieldType::String;
    // Same columns as before (a reopen): keep the field objects, so that
    // references callers hold stay good.
    if (!m_fields.empty() && SameColumns(m_fields, columns))
        return;
    fieldGeneration.fetch_add(1, std::memory_order_relaxed);
    m_fields.clear();
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
        if (columns[i].fieldType)
            m_fields.emplace_back(this, i, static_cast<int>(m_fields.size()), columns[i]);
    }
}

void Tunisqldataset::Close()
{
    if (!Active())
        return;
    if (BeforeClose)
        BeforeClose(*this);
    EndEditing();
    m_result.reset();
    m_cache.clear();
    ClearPosition();
    m_recordCount = 0;
    m_state = TDataSetState::Inactive;
    if (AfterClose)
        AfterClose(*this);
}

void Tunisqldataset::SetActive(bool active)
{
    if (active)
        Open();
    else
        Close();
}

void Tunisqldataset::Reopen()
{
    if (!Active())
        return;
    CheckBrowseMode();
    const int bookmark = m_current;
    Close();
    Open();
    if (bookmark >= 0 && bookmark < m_recordCount) {
        MoveTo(bookmark);
        m_bof = bookmark == 0;
        m_eof = false;
        Scrolled();
    }
}

void Tunisqldataset::ExecSQL()
{
    SqlWaitCursor wait;
    RunStatement(StatementText());
}

void Tunisqldataset::RunStatement(const QString &text)
{
    SqlDriverConnection &c = Connection();
    const bool journaled = m_database->InTransaction();
    if (journaled)
        m_database->JournalStatement(text);
    wz::SaveDebugStatement(text);
    try {
        c.Execute(text);
    } catch (...) {
        if (journaled)
            m_database->JournalStatementFailed();
        m_database->NoteStatementSent(text, false);
        throw;
    }
    m_database->NoteStatementSent(text, true);
}

std::vector<TSqlFieldDef> Tunisqldataset::FieldDefs()
{
    std::vector<TSqlFieldDef> defs;
    auto add = [&defs](const std::vector<SqlColumn> &columns) {
        for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
            const SqlColumn &c = columns[i];
            if (c.fieldType)
                defs.push_back({c.name, *c.fieldType, c.size, i + 1});
        }
    };
    if (Active()) {
        add(m_result->Columns());
        return defs;
    }
    SqlWaitCursor wait;
    SqlDriverConnection &c = Connection();
    PrepareOpen();
    const QString text = StatementText();
    wz::SaveDebugStatement(text);
    add(c.Select(text)->Columns());
    return defs;
}

// ---------------------------------------------------------------- navigation

bool Tunisqldataset::IsDeleted(int row) const
{
    if (m_cache.empty())
        return false;
    const auto it = m_cache.find(row);
    return it != m_cache.end() && it->second.deleted;
}

int Tunisqldataset::NextLive(int from, int step) const
{
    for (int i = from; i >= 0 && i < m_recordCount; i += step) {
        if (!IsDeleted(i))
            return i;
    }
    return -1;
}

void Tunisqldataset::ClearPosition()
{
    m_current = -1;
    m_currentCopy = nullptr;
    m_eof = m_bof = true;
}

void Tunisqldataset::MoveTo(int row)
{
    m_current = row;
    m_currentCopy = nullptr;
    if (!m_cache.empty()) {
        const auto it = m_cache.find(row);
        if (it != m_cache.end())
            m_currentCopy = &it->second.record;
    }
    if (!m_currentCopy && !m_result->SeekRow(row))
        throw EDatabaseError(QStringLiteral("No record"));
}

void Tunisqldataset::MoveOffDeleted()
{
    int row = NextLive(m_current + 1, 1);
    if (row < 0)
        row = NextLive(m_current - 1, -1);
    if (row < 0) {
        ClearPosition();
        return;
    }
    MoveTo(row);
    m_bof = m_eof = false;
}

void Tunisqldataset::Scrolled()
{
    if (AfterScroll)
        AfterScroll(*this);
}

void Tunisqldataset::First()
{
    if (!Active())
        return;
    CheckBrowseMode();
    if (BeforeScroll)
        BeforeScroll(*this);
    const int row = NextLive(0, 1);
    if (row >= 0)
        MoveTo(row);
    else
        ClearPosition();
    m_bof = true;
    m_eof = row < 0;
    Scrolled();
}

void Tunisqldataset::Last()
{
    if (!Active())
        return;
    CheckBrowseMode();
    if (BeforeScroll)
        BeforeScroll(*this);
    const int row = NextLive(m_recordCount - 1, -1);
    if (row >= 0)
        MoveTo(row);
    else
        ClearPosition();
    m_eof = true;
    m_bof = row < 0;
    Scrolled();
}

void Tunisqldataset::Next()
{
    if (!Active())
        return;
    CheckBrowseMode();
    if (BeforeScroll)
        BeforeScroll(*this);
    const int row = m_current < 0 ? -1 : NextLive(m_current + 1, 1);
    if (row < 0) {
        m_eof = true;
    } else {
        MoveTo(row);
        m_bof = m_eof = false;
    }
    Scrolled();
}

void Tunisqldataset::Prior()
{
    if (!Active())
        return;
    CheckBrowseMode();
    if (BeforeScroll)
        BeforeScroll(*this);
    const int row = m_current < 0 ? -1 : NextLive(m_current - 1, -1);
    if (row < 0) {
        m_bof = true;
    } else {
        MoveTo(row);
        m_bof = m_eof = false;
    }
    Scrolled();
}

int Tunisqldataset::RecNo() const
{
    return m_current + 1;
}

void Tunisqldataset::SetRecNo(int recNo)
{
    if (!Active() || recNo < 1 || recNo > m_recordCount || IsDeleted(recNo - 1))
        return;
    CheckBrowseMode();
    if (BeforeScroll)
        BeforeScroll(*this);
    MoveTo(recNo - 1);
    m_bof = m_eof = false;
    Scrolled();
}

// ---------------------------------------------------------------- fields

TSqlField &Tunisqldataset::Fields(int index)
{
    if (index < 0 || index >= FieldCount())
        throw EDatabaseError(QStringLiteral("Field index out of range: %1").arg(index));
    return m_fields[index];
}

TSqlField *Tunisqldataset::FindField(const QString &name)
{
    NameHit &hit = NameHitOf(this, name);
    const quint64 generation = fieldGeneration.load(std::memory_order_relaxed);
    if (hit.dataset == this && hit.chars == name.constData() && hit.size == name.size() &&
        hit.generation == generation && hit.field < FieldCount()) {
        TSqlField &f = m_fields[hit.field];
        // Same length already: the characters alone decide (names are
        // short, so a plain loop beats a library call).
        const QChar *a = f.FieldName().constData();
        const QChar *b = name.constData();
        qsizetype i = 0;
        while (i < name.size() && a[i] == b[i])
            ++i;
        if (i == name.size())
            return &f;
    }
    // Callers mostly spell names as the table does: try that first.
    for (TSqlField &f : m_fields) {
        if (f.FieldName() == name) {
            hit = {this, name.constData(), name.size(), generation, f.Index()};
            return &f;
        }
    }
    for (TSqlField &f : m_fields) {
        if (f.FieldName().compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    }
    return nullptr;
}

TSqlField &Tunisqldataset::FieldByName(const QString &name)
{
    if (TSqlField *f = FindField(name))
        return *f;
    throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(name));
}

SqlCell Tunisqldataset::CellAt(int column) const
{
    if (m_state == TDataSetState::Edit || m_state == TDataSetState::Insert) {
        const StoredCell &c = m_edit[column];
        return c.null ? SqlCell{} : SqlCell{c.text.constData(), c.text.size()};
    }
    if (m_currentCopy) {
        const StoredCell &c = (*m_currentCopy)[column];
        return c.null ? SqlCell{} : SqlCell{c.text.constData(), c.text.size()};
    }
    if (m_current < 0 || !m_result)
        return {};
    return m_result->Cell(column);
}

void Tunisqldataset::WriteCell(TSqlField &field, const QByteArray &text, bool null)
{
    if (m_state != TDataSetState::Edit && m_state != TDataSetState::Insert)
        throw EDatabaseError(QStringLiteral("Dataset not in edit or insert mode"));
    StoredCell &c = m_edit[field.m_column];
    c.text = text;
    c.null = null;
    m_modified = true;
    if (OnFieldChange)
        OnFieldChange(field);
}

// ---------------------------------------------------------------- records

Tunisqldataset::Record Tunisqldataset::CurrentRecord() const
{
    Record r(m_result ? m_result->Columns().size() : 0);
    for (int i = 0; i < static_cast<int>(r.size()); ++i) {
        const SqlCell c = CellAt(i);
        if (!c.IsNull())
            r[i] = {QByteArray(c.data, c.size), false};
    }
    return r;
}

Tunisqldataset::Record Tunisqldataset::EmptyRecord() const
{
    return Record(m_result ? m_result->Columns().size() : 0);
}

void Tunisqldataset::BeginEditing(TDataSetState state, Record record)
{
    m_edit = std::move(record);
    m_state = state;
    m_modified = false;
}

void Tunisqldataset::EndEditing()
{
    m_edit.clear();
    m_modified = false;
    if (Active())
        m_state = TDataSetState::Browse;
}

void Tunisqldataset::CacheStore(int row, Record record)
{
    CacheEntry &e = m_cache[row];
    e.deleted = false;
    e.record = std::move(record);
    if (row == m_current)
        m_currentCopy = &e.record;
}

void Tunisqldataset::CacheDelete(int row)
{
    CacheEntry &e = m_cache[row];
    e.deleted = true;
    e.record.clear();
    if (row == m_current)
        m_currentCopy = nullptr;
}
