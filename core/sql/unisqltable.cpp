#include "core/sql/unisqltable.h"

#include "core/sql/mysqldriver.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/tablelocks.h"
#include "core/sql/unisqldatabase.h"
#include "core/sql/unisqlquery.h"

#include <optional>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const int kCacheLimit = 100;

bool IsTableName(const QString &name)
{
    const QStringList parts = name.split(QLatin1Char('.'));
    if (parts.size() > 2)
        return false;
    for (const QString &p : parts) {
        if (!IsSqlIdentifier(p))
            return false;
    }
    return true;
}

QString TimeLiteral(const TSqlField &f)
{
    const QString t = f.AsString();
    return t.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + t + QLatin1Char('\'');
}

QString DateLiteral(const TSqlField &f)
{
    if (f.DataType() == TFieldType::DateTime) {
        const QDateTime dt = f.AsDateTime();
        if (!IsEmptyDate(dt.date()) && dt.time() != QTime(0, 0))
            return dt.toString(QStringLiteral("''yyyy-MM-dd hh:mm:ss''"));
    }
    return FormatSqlDate(f.AsDate());
}

// A number's text with the first comma turned into a point; a floating
// value in full, so that it matches, and stays, what the server holds.
QString NumberText(const TSqlField &f)
{
    if (f.DataType() == TFieldType::Float)
        return sqlvalue::RoundTripFloat(f.AsFloat());
    QString t = f.AsString();
    const qsizetype comma = t.indexOf(QLatin1Char(','));
    if (comma >= 0)
        t[comma] = QLatin1Char('.');
    return t;
}

// One term of the row condition. Empty values also match NULL (and a text
// column's '' as well), so a row written by other programs is still found.
QString ConditionTerm(const TSqlField &f)
{
    const QString &name = f.FieldName();
    switch (f.DataType()) {
    case TFieldType::String: {
        const QString t = f.AsString();
        if (t.isEmpty())
            return QStringLiteral("(%1='' or %1 is NULL)").arg(name);
        return name + QStringLiteral("='") + EscapeSqlText(t) + QLatin1Char('\'');
    }
    case TFieldType::Date:
    case TFieldType::DateTime:
        if (f.AsString() > QStringLiteral("1900.01.01"))
            return name + QLatin1Char('=') + DateLiteral(f);
        // Every stored form of the empty date: NULL, zero, 1900 or earlier.
        return QStringLiteral("(%1<'1901-01-01' or %1 is NULL)").arg(name);
    case TFieldType::Time:
        if (f.AsString().isEmpty())
            return name + QStringLiteral(" is NULL");
        return name + QLatin1Char('=') + TimeLiteral(f);
    case TFieldType::Integer:
    case TFieldType::Float: {
        const QString t = NumberText(f);
        if (t == QLatin1String("0") || t == QLatin1String("0.0"))
            return QStringLiteral("(%1=%2 or %1 is NULL)").arg(name, t);
        return name + QLatin1Char('=') + t;
    }
    }
    return {};
}

} // namespace

TUniSQLTable::TUniSQLTable(QObject *owner) : Tunisqldataset(owner)
{
}

void TUniSQLTable::CheckTableName() const
{
    if (!IsTableName(Tablename))
        throw EDatabaseError(QStringLiteral("Invalid SQL name: %1").arg(Tablename));
}

void TUniSQLTable::CheckCanModify() const
{
    if (!Active())
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
    if (!CanModify())
        throw EDatabaseError(QStringLiteral("Cannot modify a read-only dataset"));
}

void TUniSQLTable::PrepareOpen()
{
    CheckTableName();
    m_statement = QStringList{QStringLiteral("SELECT * FROM ") + Tablename};
    if (Filtered && !Filter.isEmpty())
        m_statement << QStringLiteral("WHERE ") + Filter;
    if (!IndexFields.isEmpty())
        m_statement << QStringLiteral("ORDER BY ") + IndexFields;
}

void TUniSQLTable::CheckBrowseMode()
{
    if (State() != TDataSetState::Edit && State() != TDataSetState::Insert)
        return;
    if (Modified())
        Post();
    else
        Cancel();
}

// ---------------------------------------------------------------- editing

void TUniSQLTable::Append()
{
    CheckCanModify();
    CheckBrowseMode();
    if (BeforeInsert)
        BeforeInsert(*this);
    BeginEditing(TDataSetState::Insert, EmptyRecord());
    if (AfterInsert)
        AfterInsert(*this);
}

void TUniSQLTable::Edit()
{
    CheckCanModify();
    if (State() == TDataSetState::Edit || State() == TDataSetState::Insert)
        return;
    if (IsEmpty()) {
        Append();
        return;
    }
    if (BeforeEdit)
        BeforeEdit(*this);
    m_rowCondition = RowCondition();
    BeginEditing(TDataSetState::Edit, CurrentRecord());
    if (AfterEdit)
        AfterEdit(*this);
}

void TUniSQLTable::Cancel()
{
    if (State() != TDataSetState::Edit && State() != TDataSetState::Insert)
        return;
    if (BeforeCancel)
        BeforeCancel(*this);
    EndEditing();
    if (AfterCancel)
        AfterCancel(*this);
}

void TUniSQLTable::Post()
{
    if (State() != TDataSetState::Edit && State() != TDataSetState::Insert)
        throw EDatabaseError(QStringLiteral("Dataset not in edit or insert mode"));
    if (BeforePost)
        BeforePost(*this);
    if (State() == TDataSetState::Insert)
        PostInsert();
    else
        PostEdit();
    if (AfterPost)
        AfterPost(*this);
    AfterChange();
}

void TUniSQLTable::Delete()
{
    CheckCanModify();
    if (State() == TDataSetState::Insert) {
        Cancel();
        return;
    }
    if (State() == TDataSetState::Edit)
        EndEditing(); // the row is deleted as it stands in the table
    if (IsEmpty())
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    if (BeforeDelete)
        BeforeDelete(*this);
    CheckTableName();
    SendRowStatement(QStringLiteral("DELETE FROM ") + Tablename + kCrLf + RowCondition());
    CacheDelete(CurrentIndex());
    MoveOffDeleted();
    if (AfterDelete)
        AfterDelete(*this);
    AfterChange();
}

// ---------------------------------------------------------------- statements

QString TUniSQLTable::RowCondition()
{
    QStringList terms;
    for (int i = 0; i < FieldCount(); ++i)
        terms << ConditionTerm(Fields(i));
    return QStringLiteral("WHERE ") + terms.join(QStringLiteral(" and ")) + QLatin1Char(';') +
           kCrLf;
}

QString TUniSQLTable::ValueLiteral(TSqlField &f)
{
    switch (f.DataType()) {
    case TFieldType::String:
        return QLatin1Char('\'') + EscapeSqlText(f.AsString()) + QLatin1Char('\'');
    case TFieldType::Date:
    case TFieldType::DateTime:
        return DateLiteral(f);
    case TFieldType::Time:
        return TimeLiteral(f);
    case TFieldType::Integer:
    case TFieldType::Float:
        return NumberText(f);
    }
    return {};
}

// The posted record as the server now holds it: amounts rounded to the
// column's decimals, texts in the database's character set and cut to the
// column's width, empty dates written as 1900-01-01. Editing it again then
// finds the row.
Tunisqldataset::Record TUniSQLTable::PostedCopy()
{
    Record copy = EditRecord();
    for (int i = 0; i < FieldCount(); ++i) {
        TSqlField &f = Fields(i);
        StoredCell &cell = copy[f.FieldNo() - 1];
        QString text;
        switch (f.DataType()) {
        case TFieldType::String:
            text = ToDatabaseText(f.AsString());
            if (f.Size() > 0 && text.size() > f.Size())
                text.truncate(f.Size());
            if (f.Padded()) {
                while (text.endsWith(QLatin1Char(' ')))
                    text.chop(1);
            }
            break;
        case TFieldType::Float:
            text = sqlvalue::RoundDecimalText(NumberText(f), f.Decimals());
            break;
        case TFieldType::Integer:
            text = NumberText(f);
            break;
        case TFieldType::Date:
            text = IsEmptyDate(f.AsDate()) ? QStringLiteral("1900-01-01")
                                           : f.AsDate().toString(QStringLiteral("yyyy-MM-dd"));
            break;
        case TFieldType::DateTime:
            text = IsEmptyDate(f.AsDate())
                       ? QStringLiteral("1900-01-01 00:00:00")
                       : f.AsDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
            break;
        case TFieldType::Time:
            continue;
        }
        cell = {text.toUtf8(), false};
    }
    return copy;
}

void TUniSQLTable::PostInsert()
{
    CheckTableName();
    const bool numbered = !AutoIncField.isEmpty();
    if (numbered && !IsSqlIdentifier(AutoIncField))
        throw EDatabaseError(QStringLiteral("Invalid SQL name: %1").arg(AutoIncField));

    std::optional<wz::TTableLock> lock;
    if (numbered) {
        lock.emplace(*Database(),
                     QStringLiteral("LOCK TABLES ") + Tablename + QStringLiteral(" WRITE"),
                     wz::TableLockWait::Once());
        TUniSQLQuery last;
        last.SetDatabase(Database());
        last.SetSQL(QStringLiteral("SELECT MAX(") + AutoIncField +
                    QStringLiteral(") UTOLSO FROM ") + Tablename);
        last.Open();
        const int next = last.Fields(0).AsInteger() + 1;
        last.Close();
        if (TSqlField *key = FindField(AutoIncField))
            key->SetAsInteger(next);
    }

    QStringList names, values;
    for (int i = 0; i < FieldCount(); ++i) {
        TSqlField &f = Fields(i);
        names << f.FieldName();
        values << ValueLiteral(f);
    }
    const QString text = QStringLiteral("INSERT INTO ") + Tablename + kCrLf + QLatin1Char('(') +
                         names.join(QLatin1Char(',')) + QStringLiteral(") VALUES") + kCrLf +
                         QLatin1Char('(') + values.join(QLatin1Char(',')) + QStringLiteral(");");
    RunStatement(text);

    const int row = RecordCount();
    AddRow();
    Record copy = PostedCopy();
    EndEditing();
    CacheStore(row, std::move(copy));
    MoveTo(row);
}

void TUniSQLTable::PostEdit()
{
    CheckTableName();
    QStringList pairs;
    for (int i = 0; i < FieldCount(); ++i) {
        TSqlField &f = Fields(i);
        pairs << f.FieldName() + QLatin1Char('=') + ValueLiteral(f);
    }
    SendRowStatement(QStringLiteral("UPDATE ") + Tablename + QStringLiteral(" SET") + kCrLf +
                     pairs.join(QLatin1Char(',')) + kCrLf + m_rowCondition);
    Record copy = PostedCopy();
    EndEditing();
    CacheStore(CurrentIndex(), std::move(copy));
}

void TUniSQLTable::SendRowStatement(const QString &text)
{
    RunStatement(text);
    if (Connection().AffectedRows() == 0)
        throw EDatabaseError(
            QStringLiteral("MySQL Error the row was changed or deleted by another user"));
}

void TUniSQLTable::AfterChange()
{
    if (CacheSize() >= kCacheLimit)
        Reopen();
}
