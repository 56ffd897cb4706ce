#include "core/sql/isfile.h"

#include "core/platform/prompts.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlliterals.h"
#include "core/text/codepages.h"
#include "core/text/emptydate.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

thread_local bool IsStatus = false;

namespace {

// Pages of a forward set: small for the short walks of the callers, growing
// for the long ones, bounded so memory does not follow the table's size.
constexpr int kIsFirstPageRows = 16;
constexpr int kIsMaxPageRows = 1024;

thread_local TUniSQLDatabase *const *isDatabaseVariable = nullptr;
thread_local TUniSQLDatabase *const *isCompanyVariable = nullptr;
thread_local TUniSQLDatabase *const *isMasterVariable = nullptr;

// Day 0 of the buffer's dates.
QDate DayZero()
{
    return QDate(1899, 12, 30);
}

double DateToDays(const QDate &date)
{
    return IsEmptyDate(date) ? 0.0 : double(DayZero().daysTo(date));
}

QDate DaysToDate(double days)
{
    const QDate date = DayZero().addDays(qint64(days));
    return IsEmptyDate(date) ? EmptyDate() : date;
}

int WidthOf(TFieldType type, int size)
{
    switch (type) {
    case TFieldType::String:
        return size <= 1 ? 1 : 1 + size;
    case TFieldType::Integer:
        return 4;
    case TFieldType::Float:
    case TFieldType::Date:
        return 8;
    case TFieldType::DateTime:
    case TFieldType::Time:
        return 0;
    }
    return 0;
}

} // namespace

std::array<IsFileVar *, 30> &IsOpenFiles()
{
    static thread_local std::array<IsFileVar *, 30> files{};
    return files;
}

void SetIsDatabase(TUniSQLDatabase *const *variable)
{
    isDatabaseVariable = variable;
}

TUniSQLDatabase *const *CurrentIsDatabase()
{
    return isDatabaseVariable;
}

void SetCompanyIsDatabase(TUniSQLDatabase *const *variable)
{
    isCompanyVariable = variable;
    SetIsDatabase(variable);
}

void SetMasterIsDatabase(TUniSQLDatabase *const *variable)
{
    isMasterVariable = variable;
    SetIsDatabase(variable);
}

TUniSQLDatabase *const *CompanyIsDatabase()
{
    return isCompanyVariable;
}

TUniSQLDatabase *const *MasterIsDatabase()
{
    return isMasterVariable;
}

// --- is_File ------------------------------------------------------------

is_File::is_File()
{
    for (auto &key : Keys)
        key.fill(-1);
}

void is_File::AttachBuffer(unsigned char *buffer, int length)
{
    m_buffer = buffer;
    m_recordLength = length;
    m_layout.clear();
    int offset = 0;
    for (int i = 0; i < FieldCount(); ++i) {
        TSqlField &f = Fields(i);
        IsFieldLayout field;
        field.Name = f.FieldName();
        field.Type = f.DataType();
        field.Column = f.FieldNo() - 1;
        field.Size = f.Size();
        field.Offset = offset;
        field.Width = WidthOf(field.Type, field.Size);
        offset += field.Width;
        m_layout.push_back(field);
    }
}

int is_File::LayoutLength() const
{
    return m_layout.empty() ? 0 : m_layout.back().Offset + m_layout.back().Width;
}

const IsFieldLayout *is_File::FieldAt(const QString &name) const
{
    for (const IsFieldLayout &f : m_layout)
        if (f.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

const IsFieldLayout &is_File::Field(const QString &name) const
{
    const IsFieldLayout *f = FieldAt(name);
    if (!f || f->Width == 0 || !m_buffer)
        throw EDatabaseError(QStringLiteral("%1: nincs ilyen mező a rekordban").arg(name));
    return *f;
}

const IsFieldLayout *is_File::FieldOfColumn(int column) const
{
    for (const IsFieldLayout &f : m_layout)
        if (f.Column == column)
            return &f;
    return nullptr;
}

QString is_File::GetText(const QString &name) const
{
    return ReadText(Field(name));
}

QString is_File::ReadText(const IsFieldLayout &f) const
{
    const unsigned char *p = m_buffer + f.Offset;
    if (f.Width == 1)
        return wz::DecodeText(QByteArrayView(p, 1), wz::CodePage::Windows1250);
    const int length = qMin(int(p[0]), f.Size);
    return wz::DecodeText(QByteArrayView(p + 1, length), wz::CodePage::Windows1250);
}

void is_File::SetText(const QString &name, const QString &value)
{
    WriteText(Field(name), value);
}

void is_File::WriteText(const IsFieldLayout &f, const QString &value)
{
    unsigned char *p = m_buffer + f.Offset;
    const QByteArray bytes = wz::EncodeText(value, wz::CodePage::Windows1250);
    if (f.Width == 1) {
        p[0] = bytes.isEmpty() ? ' ' : static_cast<unsigned char>(bytes[0]);
        return;
    }
    p[0] = static_cast<unsigned char>(f.Size);
    const int n = qMin(int(bytes.size()), f.Size);
    std::memcpy(p + 1, bytes.constData(), size_t(n));
    std::memset(p + 1 + n, ' ', size_t(f.Size - n));
}

int is_File::GetInteger(const QString &name) const
{
    return qFromLittleEndian<qint32>(m_buffer + Field(name).Offset);
}

void is_File::SetInteger(const QString &name, int value)
{
    qToLittleEndian<qint32>(value, m_buffer + Field(name).Offset);
}

double is_File::GetFloat(const QString &name) const
{
    double value = 0;
    std::memcpy(&value, m_buffer + Field(name).Offset, sizeof value);
    return value;
}

void is_File::SetFloat(const QString &name, double value)
{
    std::memcpy(m_buffer + Field(name).Offset, &value, sizeof value);
}

QDate is_File::GetDate(const QString &name) const
{
    return DaysToDate(GetFloat(name));
}

void is_File::SetDate(const QString &name, const QDate &value)
{
    SetFloat(name, DateToDays(value));
}

int is_File::KeyLength(int key) const
{
    if (key < 1 || key > KeyCount)
        return 0;
    int n = 0;
    while (n < KeySlots && Keys[size_t(key - 1)][size_t(n)] >= 0)
        ++n;
    return n;
}

QString is_File::KeyFieldList(int key) const
{
    QStringList names;
    for (int i = 0; i < KeyLength(key); ++i) {
        const IsFieldLayout *f = FieldOfColumn(Keys[size_t(key - 1)][size_t(i)]);
        if (f)
            names << f->Name;
    }
    return names.join(QLatin1Char(','));
}

QString is_File::KeyFieldLiteral(int column) const
{
    const IsFieldLayout *f = FieldOfColumn(column);
    if (!f || f->Width == 0)
        return QStringLiteral("\"\"");
    switch (f->Type) {
    case TFieldType::String: {
        // The padding blanks mean nothing to the server's comparison of texts.
        QString text = GetText(f->Name);
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
        return QLatin1Char('"') + EscapeSqlValue(text) + QLatin1Char('"');
    }
    case TFieldType::Integer:
        return QString::number(GetInteger(f->Name));
    case TFieldType::Float:
        return sqlvalue::FormatFloat(GetFloat(f->Name));
    case TFieldType::Date: {
        const QDate d = GetDate(f->Name);
        const QDate shown = IsEmptyDate(d) ? EmptyDate() : d;
        return QStringLiteral("'%1.%2.%3'").arg(shown.year()).arg(shown.month()).arg(shown.day());
    }
    case TFieldType::DateTime:
    case TFieldType::Time:
        break;
    }
    return QStringLiteral("\"\"");
}

QString is_File::KeyCondition(int key, const QString &op) const
{
    const int n = KeyLength(key);
    if (n == 0)
        return QString();
    QStringList names, values;
    for (int i = 0; i < n; ++i) {
        const int column = Keys[size_t(key - 1)][size_t(i)];
        const IsFieldLayout *f = FieldOfColumn(column);
        names << (f ? f->Name : QString());
        values << KeyFieldLiteral(column);
    }
    auto test = [&](int i, const QString &o) { return names[i] + o + values[i]; };
    if (op == QLatin1String("=")) {
        QStringList parts;
        for (int i = 0; i < n; ++i)
            parts << test(i, QStringLiteral(" = "));
        return parts.join(QStringLiteral(" and "));
    }
    // Lexicographic comparison: the first differing column decides; with
    // ">=" or "<=" the last column's test lets the equal key through.
    const bool orEqual = op.endsWith(QLatin1Char('='));
    const QString strict =
        op.startsWith(QLatin1Char('<')) ? QStringLiteral(" < ") : QStringLiteral(" > ");
    const QString last = orEqual ? QLatin1Char(' ') + op + QLatin1Char(' ') : strict;
    QString text = test(0, n == 1 ? last : strict);
    for (int i = 1; i < n; ++i) {
        text += QStringLiteral(" or (");
        for (int j = 0; j < i; ++j)
            text += test(j, QStringLiteral(" = ")) + QStringLiteral(" and ");
        text += test(i, i == n - 1 ? last : strict) + QLatin1Char(')');
    }
    return text;
}

void is_File::CopyRowToBuffer()
{
    if (!m_buffer)
        return;
    const bool none = IsEmpty();
    for (size_t i = 0; i < m_layout.size(); ++i) {
        const IsFieldLayout &f = m_layout[i];
        TSqlField &field = Fields(int(i));
        unsigned char *p = m_buffer + f.Offset;
        switch (f.Type) {
        case TFieldType::String:
            WriteText(f, none ? QString() : field.AsString());
            break;
        case TFieldType::Integer:
            qToLittleEndian<qint32>(none ? 0 : field.AsInteger(), p);
            break;
        case TFieldType::Float:
        case TFieldType::Date: {
            const double value = none                          ? 0.0
                                 : f.Type == TFieldType::Float ? field.AsFloat()
                                                               : DateToDays(field.AsDate());
            std::memcpy(p, &value, sizeof value);
            break;
        }
        case TFieldType::DateTime:
        case TFieldType::Time:
            break;
        }
    }
}

void is_File::BuildRowFromBuffer()
{
    for (size_t i = 0; i < m_layout.size(); ++i) {
        const IsFieldLayout &f = m_layout[i];
        TSqlField &field = Fields(int(i));
        const unsigned char *p = m_buffer + f.Offset;
        double value = 0;
        switch (f.Type) {
        case TFieldType::String:
            field.SetAsString(ReadText(f));
            break;
        case TFieldType::Integer:
            field.SetAsInteger(qFromLittleEndian<qint32>(p));
            break;
        case TFieldType::Float:
            std::memcpy(&value, p, sizeof value);
            field.SetAsFloat(value);
            break;
        case TFieldType::Date:
            std::memcpy(&value, p, sizeof value);
            field.SetAsDate(DaysToDate(value));
            break;
        case TFieldType::DateTime:
        case TFieldType::Time:
            break;
        }
    }
}

void is_File::ReadSet(const QString &order, const QString &condition, bool paged)
{
    Close();
    IndexFields = order;
    Filter = condition;
    Filtered = !condition.isEmpty();
    LoadPage(0, paged ? kIsFirstPageRows : 0);
}

void is_File::PrepareOpen()
{
    TUniSQLTable::PrepareOpen();
    if (m_pageRows > 0) {
        m_statement << QStringLiteral("LIMIT %1, %2").arg(m_pageOffset).arg(m_pageRows);
        // The or-ed parts of a key comparison make the optimizer weigh merges
        // of every index of the table, which costs many times the read of a
        // page along the key's own index.
        if (Filtered && !Filter.isEmpty())
            m_statement[0].prepend(QStringLiteral("SET STATEMENT optimizer_switch='index_merge=off' FOR "));
    }
}

void is_File::LoadPage(int offset, int rows)
{
    Close();
    m_pageOffset = offset;
    m_pageRows = rows;
    Open();
    m_pageFetched = RecordCount();
}

bool is_File::StepRow(bool forward)
{
    if (forward) {
        Next();
        if (Eof() && m_pageRows > 0 && m_pageFetched >= m_pageRows) {
            LoadPage(m_pageOffset + m_pageFetched, std::min(m_pageRows * 2, kIsMaxPageRows));
            return !IsEmpty();
        }
        return !Eof();
    }
    const int before = RecNo();
    Prior();
    if (RecNo() != before)
        return true;
    if (m_pageRows == 0 || m_pageOffset == 0)
        return false;
    const int from = std::max(0, m_pageOffset - m_pageRows);
    LoadPage(from, m_pageOffset - from);
    Last();
    return !IsEmpty();
}

namespace {

QString SetCondition(const is_File &f)
{
    return f.Filtered ? f.Filter : QString();
}

int CountIsRows(is_File &f, const QString &condition)
{
    Tunisqldataset count;
    count.SetDatabase(f.Database());
    QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + f.Tablename;
    if (!condition.isEmpty())
        sql += QStringLiteral(" WHERE ") + condition;
    count.SetStatement(sql);
    count.Open();
    return count.IsEmpty() ? 0 : count.Fields(0).AsInteger();
}

} // namespace

int is_File::Position()
{
    if (m_positionFromSetEnd) {
        m_positionFromSetEnd = false;
        m_position += StoredCount - CountIsRows(*this, m_positionCondition);
    }
    return m_position;
}

void is_File::SetPosition(int position)
{
    m_position = position;
    m_positionFromSetEnd = false;
}

void is_File::PositionFromSetEnd()
{
    m_position = 0;
    m_positionFromSetEnd = true;
    m_positionCondition = SetCondition(*this);
}

// --- operations ---------------------------------------------------------

void SetIsKey(is_File &file, int key, const QStringList &columns)
{
    auto &keySlots = file.Keys[size_t(key - 1)];
    keySlots.fill(-1);
    for (int i = 0; i < columns.size() && i < is_File::KeySlots; ++i)
        keySlots[size_t(i)] = file.FieldByName(columns[i]).FieldNo() - 1;
}

void IS_OPEN(IsFileVar &file, const QString &tableName, unsigned char *buffer, int length)
{
    file = std::make_unique<is_File>();
    auto &entries = IsOpenFiles();
    for (IsFileVar *entry : entries)
        if (entry == &file)
            wz::PromptMessage(tableName, QStringLiteral("Ismételt IS_OPEN"));
    auto freeEntry = std::find(entries.begin(), entries.end(), nullptr);
    if (freeEntry == entries.end())
        wz::PromptMessage(QStringLiteral("FNEV"), QStringLiteral("Túl sok IS_OPEN"));
    else
        *freeEntry = &file;
    if (!isDatabaseVariable || !*isDatabaseVariable) {
        IsStatus = false;
        return;
    }
    is_File &f = *file;
    f.Tablename = tableName;
    f.SetDatabase(*isDatabaseVariable);
    if (!f.Database()->Connected())
        f.Database()->Connect();
    f.ReadSet(QString(), QString());
    f.AttachBuffer(buffer, length);
    // A buffer shorter than the table's record would be written past its end.
    if (f.LayoutLength() > length) {
        f.AttachBuffer(nullptr, 0);
        f.Close();
        IsStatus = false;
        return;
    }
    f.StoredCount = CountIsRows(f, QString());
    f.First();
    f.CopyRowToBuffer();
    f.SetPosition(0);
    f.AfterAdd = false;
    IsStatus = true;
}

void OpenIsOnDatabase(IsFileVar &file, TUniSQLDatabase *const *variable, const QString &tableName,
                      int length, unsigned char *buffer)
{
    SetIsDatabase(variable);
    IS_OPEN(file, tableName, buffer, length);
}

void CloseIs(IsFileVar &file)
{
    for (IsFileVar *&entry : IsOpenFiles())
        if (entry == &file) {
            entry = nullptr;
            break;
        }
    if (file)
        file->Close();
}

void CloseAllIs()
{
    for (IsFileVar *entry : IsOpenFiles())
        if (entry)
            CloseIs(*entry);
}

namespace {

// The rows after (">") or before ("<") the buffer's key by the current key;
// with no current key the same statement again.
void ReadBeyondKey(is_File &f, const QString &op)
{
    // The rows before a key are wanted from their end: read whole.
    const bool paged = op == QLatin1String(">");
    if (f.CurrentKey >= 1) {
        QString condition = f.KeyCondition(f.CurrentKey, op);
        // A filtered walk stays inside its filter.
        if (!f.WalkFilter.isEmpty())
            condition = QStringLiteral("(%1) and (%2)").arg(f.WalkFilter, condition);
        f.ReadSet(f.KeyFieldList(f.CurrentKey), condition, paged);
    } else
        f.ReadSet(f.IndexFields, f.Filtered ? f.Filter : QString(), paged);
    f.LastOperator = op;
    f.AfterAdd = false;
}

void TakeCurrentRow(is_File &f)
{
    IsStatus = !f.IsEmpty();
    if (IsStatus)
        f.CopyRowToBuffer();
}

// Equal and greater-or-equal reads.
void ReadByKey(is_File &f, int key, const QString &op)
{
    f.WalkFilter.clear();
    f.ReadSet(f.KeyFieldList(key), f.KeyCondition(key, op));
    f.LastOperator = op;
    f.CurrentKey = key;
    f.AfterAdd = false;
    TakeCurrentRow(f);
}

} // namespace

void GetEqualIs(IsFileVar &file, int key)
{
    is_File &f = *file;
    ReadByKey(f, key, QStringLiteral("="));
    if (IsStatus)
        f.SetPosition(-1);
}

void GetGreaterOrEqualIs(IsFileVar &file, int key)
{
    is_File &f = *file;
    ReadByKey(f, key, QStringLiteral(">="));
    if (IsStatus)
        f.PositionFromSetEnd();
}

namespace {

// GetNextIs and GetPrevIs, one the mirror of the other. A walk that ran off
// a set read with a condition (other than in its own direction) reads the
// rows beyond the buffer's key and goes on there.
void StepIs(is_File &f, bool forward)
{
    const QString beyond = forward ? QStringLiteral(">") : QStringLiteral("<");
    const bool ownDirection = f.LastOperator.startsWith(beyond);
    for (;;) {
        const bool offTheEnd = !f.Active() || (forward ? f.Eof() : f.Bof());
        if ((offTheEnd && f.Filtered && !ownDirection) || f.AfterAdd) {
            ReadBeyondKey(f, beyond);
            if (forward) {
                f.PositionFromSetEnd();
            } else {
                f.Last();
                f.SetPosition(f.RecordCount() - 1);
            }
            if (!f.WalkFilter.isEmpty())
                f.SetPosition(-1);
            TakeCurrentRow(f);
            return;
        }
        if (offTheEnd) {
            IsStatus = false;
            return;
        }
        if (!f.StepRow(forward)) {
            if (ownDirection) {
                IsStatus = false;
                return;
            }
            continue;
        }
        IsStatus = true;
        f.CopyRowToBuffer();
        f.MovePosition(forward ? 1 : -1);
        return;
    }
}

} // namespace

void GetNextIs(IsFileVar &file)
{
    StepIs(*file, true);
}

void GetPrevIs(IsFileVar &file)
{
    StepIs(*file, false);
}

void GetNthIs(IsFileVar &file, int n, int key)
{
    is_File &f = *file;
    f.LastOperator.clear();
    f.WalkFilter.clear();
    f.AfterAdd = false;
    f.IndexFields = f.KeyFieldList(key);
    f.Filter.clear();
    f.Filtered = false;
    if (n < 0) {
        IsStatus = false;
        return;
    }
    f.LoadPage(n, kIsFirstPageRows);
    IsStatus = !f.IsEmpty();
    if (IsStatus) {
        f.CopyRowToBuffer();
        f.SetPosition(n);
    }
}

void GetLastIs(IsFileVar &file, int key)
{
    is_File &f = *file;
    const QString columns = f.KeyFieldList(key);
    if (columns.isEmpty()) {
        IsStatus = false;
        return;
    }
    // The last row alone, read backwards along the key over the whole table.
    QStringList descending;
    for (const QString &column : columns.split(QLatin1Char(',')))
        descending << column + QStringLiteral(" DESC");
    f.WalkFilter.clear();
    f.Close();
    f.IndexFields = descending.join(QLatin1Char(','));
    f.Filter.clear();
    f.Filtered = false;
    f.LoadPage(0, 1);
    if (f.IsEmpty()) {
        f.LastOperator.clear();
        f.CurrentKey = key;
        IsStatus = false;
        return;
    }
    f.CopyRowToBuffer();
    // Then the set from that row on in the key's order, for a walk back.
    ReadByKey(f, key, QStringLiteral(">="));
    if (IsStatus)
        f.PositionFromSetEnd();
}

void GetFirstIs(IsFileVar &file, int key)
{
    is_File &f = *file;
    const QString columns = f.KeyFieldList(key);
    if (columns.isEmpty()) {
        IsStatus = false;
        return;
    }
    // The set of the key's order from the start, unfiltered and paged.
    f.WalkFilter.clear();
    f.Filter.clear();
    f.Filtered = false;
    f.ReadSet(columns, QString());
    f.LastOperator = QStringLiteral(">=");
    f.CurrentKey = key;
    f.AfterAdd = false;
    TakeCurrentRow(f);
    f.SetPosition(IsStatus ? 0 : -1);
}

int RecordCountIs(const IsFileVar &file)
{
    return file ? file->StoredCount : 0;
}

void GetFirstByFilterIs(IsFileVar &file, int key, const QString &condition)
{
    is_File &f = *file;
    f.ReadSet(f.KeyFieldList(key), condition);
    f.WalkFilter = condition;
    // Read from the start of the filtered set on: its end is the walk's end.
    f.LastOperator = QStringLiteral(">=");
    f.CurrentKey = key;
    f.AfterAdd = false;
    TakeCurrentRow(f);
    // The place of a row in a filtered walk says nothing of the table.
    f.SetPosition(-1);
}

namespace {

// Sets every column of a new (or the current) row from the buffer and posts
// it; a failure drops the pending record.
bool PostFromBuffer(is_File &f, bool append)
{
    try {
        append ? f.Append() : f.Edit();
        f.BuildRowFromBuffer();
        f.Post();
    } catch (const EMessageError &) {
        f.Cancel();
        return false;
    }
    return true;
}

} // namespace

void AddIs(IsFileVar &file)
{
    is_File &f = *file;
    IsStatus = f.Buffer() && PostFromBuffer(f, true);
    if (IsStatus) {
        ++f.StoredCount;
        f.SetPosition(-1);
        f.AfterAdd = true;
    }
}

void PutIs(IsFileVar &file)
{
    is_File &f = *file;
    // A rewritten key would move the row in or out of the counted set.
    f.Position();
    // With no current row the table would insert instead of rewriting.
    IsStatus = f.Active() && !f.IsEmpty() && f.Buffer() && PostFromBuffer(f, false);
}

void DeleteIs(IsFileVar &file)
{
    is_File &f = *file;
    if (!f.Active() || f.IsEmpty()) {
        IsStatus = false;
        return;
    }
    try {
        f.Delete();
    } catch (const EMessageError &) {
        IsStatus = false;
        return;
    }
    --f.StoredCount;
    f.SetPosition(-1);
    IsStatus = true;
}
