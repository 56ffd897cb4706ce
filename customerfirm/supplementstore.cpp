#include "customerfirm/supplementstore.h"

#include "core/sql/mysqldriver.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/tablelocks.h"
#include "core/sql/unisqldatabase.h"
#include "customerfirm/bonuscontract.h"
#include "customerfirm/supplementlog.h"
#include "masterdata/partners/partnerlog.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUuid>

namespace wz {

namespace {

// Rows put back or written per statement.
constexpr int kRowsPerInsert = 100;

const QString kCopiedRecords = QStringLiteral("PKIEG");
const QString kCopiedNotes = QStringLiteral("PINFO");

void StoreStep(const QString &step)
{
    if (SupplementStoreStepHook())
        SupplementStoreStepHook()(step);
}

QString PartnerCondition(const QString &partner)
{
    return QStringLiteral(" WHERE PAZON=") + SqlText(partner);
}

QList<SupplementRow> ReadRecords(TUniSQLDatabase &db, const QString &partner)
{
    return SupplementRows(db, QStringLiteral("SELECT * FROM PKIEG") + PartnerCondition(partner) +
                                  QStringLiteral(" ORDER BY EVTOL, EVIG"));
}

QList<SupplementRow> ReadNotes(TUniSQLDatabase &db, const QString &partner)
{
    return SupplementRows(db, QStringLiteral("SELECT * FROM PINFO") + PartnerCondition(partner) +
                                  QStringLiteral(" ORDER BY SORSZAM"));
}

QString Literal(const QJsonValue &value)
{
    return value.isNull() || value.isUndefined() ? QStringLiteral("NULL")
                                                 : SqlText(value.toString());
}

void InsertRows(TUniSQLDatabase &db, const QString &table, const QList<SupplementRow> &rows)
{
    for (qsizetype first = 0; first < rows.size(); first += kRowsPerInsert) {
        // Rows of one statement share the first one's columns.
        const QStringList columns = rows.at(first).keys();
        QStringList values;
        for (qsizetype r = first; r < std::min(rows.size(), first + kRowsPerInsert); ++r) {
            QStringList cells;
            for (const QString &c : columns)
                cells << Literal(rows.at(r).value(c));
            values << QLatin1Char('(') + cells.join(QLatin1Char(',')) + QLatin1Char(')');
        }
        SqlExec(db, QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") +
                        QuoteSqlIdentifiers(columns) + QStringLiteral(") VALUES ") +
                        values.join(QLatin1Char(',')));
    }
}

QList<SupplementRow> RowsOf(const QJsonArray &array)
{
    QList<SupplementRow> rows;
    for (const QJsonValue &v : array)
        rows.append(v.toObject());
    return rows;
}

// The partner's records and notes become the copies again.
void PutBack(TUniSQLDatabase &db, const QString &partner, const QJsonObject &copies)
{
    SqlExec(db, QStringLiteral("DELETE FROM PKIEG") + PartnerCondition(partner));
    InsertRows(db, kCopiedRecords, RowsOf(copies.value(kCopiedRecords).toArray()));
    SqlExec(db, QStringLiteral("DELETE FROM PINFO") + PartnerCondition(partner));
    InsertRows(db, kCopiedNotes, RowsOf(copies.value(kCopiedNotes).toArray()));
}

void ForgetRecord(TUniSQLDatabase &db, const QString &token)
{
    SqlExec(db, QStringLiteral("DELETE FROM PKIEGFUGG WHERE AZON=") + SqlText(token));
}

QString LockStatement(TUniSQLDatabase &db)
{
    return SupplementLockStatement(db, {});
}

// A year opening cut off: its copies go and the empty records it deleted
// come back. Either step may have been done or not; both can run again.
void UndoYearOpening(TUniSQLDatabase &db, const QJsonObject &record)
{
    const int year = record.value(kYearOpeningRecord).toInt();
    QStringList copied;
    for (const QJsonValue &v : record.value(QStringLiteral("PARTNERS")).toArray())
        copied << v.toString();
    const QString interval = QStringLiteral(" WHERE EVTOL=%1 AND EVIG=%1").arg(year);
    for (qsizetype first = 0; first < copied.size(); first += kRowsPerInsert)
        SqlExec(db, QStringLiteral("DELETE FROM PKIEG") + interval +
                        QStringLiteral(" AND MODUSR=") + SqlText(kYearOpeningUser) +
                        QStringLiteral(" AND PAZON IN (") +
                        SqlTextList(copied.mid(first, kRowsPerInsert)) + QLatin1Char(')'));
    const QList<SupplementRow> deleted = RowsOf(record.value(kCopiedRecords).toArray());
    QStringList partners;
    for (const SupplementRow &r : deleted)
        partners << r.value(QStringLiteral("PAZON")).toString();
    partners.removeDuplicates();
    for (qsizetype first = 0; first < partners.size(); first += kRowsPerInsert)
        SqlExec(db, QStringLiteral("DELETE FROM PKIEG") + interval + QStringLiteral(" AND ") +
                        EmptyAutomaticRecord() + QStringLiteral(" AND PAZON IN (") +
                        SqlTextList(partners.mid(first, kRowsPerInsert)) + QLatin1Char(')'));
    InsertRows(db, kCopiedRecords, deleted);
}

} // namespace

QString SupplementLockStatement(TUniSQLDatabase &db, const QStringList &workTables)
{
    QString statement = QStringLiteral("LOCK TABLES PKIEG WRITE, PINFO WRITE, PKIEGFUGG WRITE");
    if (TableExists(db, QStringLiteral("PARTLOG")))
        statement += QStringLiteral(", PARTLOG WRITE");
    for (const QString &t : workTables)
        statement += QStringLiteral(", ") + t + QStringLiteral(" WRITE");
    return statement;
}

QString EmptyAutomaticRecord()
{
    QStringList zero;
    for (int k = 1; k <= 9; ++k)
        zero << NumberedColumn("ERTEKH", k) << NumberedColumn("BSZ", k);
    for (int k = 1; k <= 5; ++k)
        zero << NumberedColumn("BKFH", k) << NumberedColumn("BKSZ", k);
    for (QString &c : zero)
        c = QStringLiteral("IFNULL(%1, 0)=0").arg(c);
    return QStringLiteral("MODUSR='AUTO' AND ") + zero.join(QStringLiteral(" AND "));
}

void RecoverSupplementRecords(TUniSQLDatabase &db, bool logTable)
{
    const QList<QStringList> records = SqlTextRows(
        db, QStringLiteral("SELECT AZON, PAZON, NAPLOUSER, NAPLOIDO, NAPLOELOTTE, MENTES FROM "
                           "PKIEGFUGG"));
    for (const QStringList &r : records) {
        const QJsonObject saved = QJsonDocument::fromJson(r.value(5).toUtf8()).object();
        if (saved.contains(kYearOpeningRecord)) {
            UndoYearOpening(db, saved);
            ForgetRecord(db, r.value(0));
            continue;
        }
        const QString partner = r.value(1);
        const int before = r.value(4).toInt();
        // The log rows are written last: with them the save is whole.
        const bool whole = logTable && before >= 0 &&
                           SupplementLogRows(db, r.value(2), r.value(3), partner) > before;
        if (!whole)
            PutBack(db, partner, saved);
        ForgetRecord(db, r.value(0));
    }
}

namespace {

int IntervalEnd(const SupplementRow &row, const QString &column)
{
    return row.value(column).toString().trimmed().toInt();
}

SupplementRow WithInterval(SupplementRow row, const YearInterval &interval)
{
    row.insert(QStringLiteral("EVTOL"), QString::number(interval.from));
    row.insert(QStringLiteral("EVIG"), QString::number(interval.to));
    return row;
}

bool SameRow(const SupplementRow &stored, const SupplementRow &original)
{
    for (auto it = original.begin(); it != original.end(); ++it)
        if (stored.value(it.key()) != it.value())
            return false;
    return true;
}

// The partner's records after the save: the saved one in place of the one
// edited (or after the others), the others cut where it lies.
QList<SupplementRow> RecordsAfter(const QList<SupplementRow> &stored, qsizetype edited,
                                  const SupplementRow &saved)
{
    const YearInterval n{IntervalEnd(saved, QStringLiteral("EVTOL")),
                         IntervalEnd(saved, QStringLiteral("EVIG"))};
    QList<SupplementRow> rows;
    for (qsizetype i = 0; i < stored.size(); ++i) {
        if (i == edited) {
            rows.append(saved);
            continue;
        }
        const SupplementRow &other = stored[i];
        const YearInterval o{IntervalEnd(other, QStringLiteral("EVTOL")),
                             IntervalEnd(other, QStringLiteral("EVIG"))};
        const QList<YearInterval> pieces = CutOut(o, n);
        if (pieces.size() == 1 && pieces.first() == o) {
            rows.append(other); // untouched, NULLs and all
            continue;
        }
        for (const YearInterval &piece : pieces)
            rows.append(WithInterval(other, piece));
    }
    if (edited < 0)
        rows.append(saved);
    return rows;
}

SupplementRow Upper(const SupplementRow &row)
{
    SupplementRow upper;
    for (auto it = row.begin(); it != row.end(); ++it)
        upper.insert(it.key().toUpper(), it.value());
    return upper;
}

} // namespace

QList<SupplementRow> SupplementRows(TUniSQLDatabase &db, const QString &sql)
{
    if (!db.Connected())
        db.Connect();
    const std::unique_ptr<SqlDriverResult> result = db.Driver()->Select(sql);
    const std::vector<SqlColumn> &columns = result->Columns();
    QList<SupplementRow> rows;
    for (int r = 0; result->SeekRow(r); ++r) {
        SupplementRow row;
        for (int c = 0; c < int(columns.size()); ++c) {
            const SqlCell cell = result->Cell(c);
            row.insert(columns[size_t(c)].name.toUpper(),
                       cell.IsNull() ? QJsonValue()
                                     : QJsonValue(QString::fromUtf8(cell.data, cell.size)));
        }
        rows.append(row);
    }
    return rows;
}

std::function<void(const QString &step)> &SupplementStoreStepHook()
{
    static std::function<void(const QString &)> hook;
    return hook;
}

std::optional<SupplementRow> ReadSupplementRow(TUniSQLDatabase &company, const QString &partner,
                                               int year)
{
    const QList<SupplementRow> rows = SupplementRows(
        company, QStringLiteral("SELECT * FROM PKIEG") + PartnerCondition(partner) +
                     QStringLiteral(" AND EVTOL<=%1 AND EVIG>=%1 ORDER BY EVTOL, EVIG "
                                    "LIMIT 1")
                         .arg(year));
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

SupplementSaveOutcome SaveSupplement(TUniSQLDatabase &company, const SupplementSave &save)
{
    if (!company.Connected())
        company.Connect();
    // Made before the lock: LOCK TABLES names only tables that exist.
    if (save.logEnabled)
        EnsurePartnerLogTable(company);
    const QString lock = LockStatement(company);
    const bool logTable = lock.contains(QLatin1String("PARTLOG"));
    const QString token = QUuid::createUuid().toString(QUuid::Id128).toUpper();
    const QString partner = save.partner;
    QJsonObject copies;
    bool recorded = false;
    SupplementSaveOutcome outcome;

    const auto write = [&] {
        RecoverSupplementRecords(company, logTable);
        const QList<SupplementRow> records = ReadRecords(company, partner);
        const QList<SupplementRow> notes = ReadNotes(company, partner);
        qsizetype edited = -1;
        SupplementRow saved;
        if (save.original) {
            const SupplementRow original = Upper(*save.original);
            for (qsizetype i = 0; i < records.size() && edited < 0; ++i)
                if (SameRow(records[i], original))
                    edited = i;
            if (edited < 0)
                throw EMessageError(kSupplementChangedMeanwhile);
            saved = original;
        }
        const SupplementRow changes = Upper(save.changes);
        for (auto it = changes.begin(); it != changes.end(); ++it)
            saved.insert(it.key(), it.value());
        saved.insert(QStringLiteral("PAZON"), partner);
        const QList<SupplementRow> after = RecordsAfter(records, edited, saved);

        QJsonArray recordCopies;
        for (const SupplementRow &r : records)
            recordCopies.append(r);
        QJsonArray noteCopies;
        for (const SupplementRow &r : notes)
            noteCopies.append(r);
        copies.insert(kCopiedRecords, recordCopies);
        copies.insert(kCopiedNotes, noteCopies);
        const int logBefore = save.logEnabled && logTable
                                  ? SupplementLogRows(company, save.user, save.time, partner)
                                  : -1;
        SqlExec(company,
                QStringLiteral("INSERT INTO PKIEGFUGG (AZON, PAZON, NAPLOUSER, NAPLOIDO, "
                               "NAPLOELOTTE, MENTES, FELDAT) VALUES (%1, %2, %3, %4, %5, %6, "
                               "NOW())")
                    .arg(SqlText(token), SqlText(partner), SqlText(save.user.left(8)),
                         SqlText(save.time), QString::number(logBefore),
                         SqlText(QString::fromUtf8(
                             QJsonDocument(copies).toJson(QJsonDocument::Compact)))));
        recorded = true;
        StoreStep(QStringLiteral("recorded"));

        SqlExec(company, QStringLiteral("DELETE FROM PKIEG") + PartnerCondition(partner));
        InsertRows(company, kCopiedRecords, after);
        StoreStep(QStringLiteral("records"));
        SqlExec(company, QStringLiteral("DELETE FROM PINFO") + PartnerCondition(partner));
        StoreStep(QStringLiteral("notesdeleted"));
        QList<SupplementRow> lines;
        for (qsizetype i = 0; i < save.notes.size(); ++i)
            lines.append({{QStringLiteral("PAZON"), partner},
                          {QStringLiteral("SORSZAM"), QString::number(i)},
                          {QStringLiteral("TXT"), save.notes[i]}});
        InsertRows(company, kCopiedNotes, lines);
        StoreStep(QStringLiteral("notes"));
        if (save.logEnabled && logTable)
            outcome.logFailed = !WritePkiegLog(company, true, save.user, save.time,
                                               QStringLiteral("UPDATED"), partner);
        StoreStep(QStringLiteral("logged"));
        ForgetRecord(company, token);
    };
    const auto undo = [&] {
        if (!recorded)
            return;
        PutBack(company, partner, copies);
        ForgetRecord(company, token);
    };
    WriteUnderTableLock(company, lock, write, undo);
    return outcome;
}

void RecoverSupplementStores(TUniSQLDatabase &company)
{
    if (!company.Connected())
        company.Connect();
    if (!TableExists(company, QStringLiteral("PKIEGFUGG")))
        return;
    const QString lock = LockStatement(company);
    WriteUnderTableLock(
        company, lock,
        [&] { RecoverSupplementRecords(company, lock.contains(QLatin1String("PARTLOG"))); }, {});
}

} // namespace wz
