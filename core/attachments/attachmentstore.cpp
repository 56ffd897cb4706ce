#include "core/attachments/attachmentstore.h"

#include "core/forms/messages.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/tablelocks.h"
#include "core/sql/unisqltable.h"

#include <optional>

namespace wz {

namespace {

const QString kTable = QStringLiteral("mellekl");

QString Quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace

bool EnsureAttachmentTable(TUniSQLDatabase &db, bool &connectedHere)
{
    connectedHere = false;
    const QString name = db.Databasename;
    if (!db.Connected()) {
        try {
            db.Connect();
        } catch (const EMessageError &) {
        }
        if (!db.Connected()) {
            ShowError(QStringLiteral("Adatbázishoz nem lehet kapcsolódni: "),
                      Quoted(name) + QLatin1Char('.'));
            return false;
        }
        connectedHere = true;
    }
    try {
        if (TableExists(db, kTable))
            return true;
    } catch (const EDatabaseError &) {
        ShowError(QStringLiteral("A tábla nem elérhető: ") +
                  Quoted(name + QStringLiteral(": mysql")) + QLatin1Char('.'));
        return false;
    }
    try {
        SqlExec(db, QString::fromLatin1(kCreateAttachmentTable));
    } catch (const EDatabaseError &) {
        ShowError(QStringLiteral("A \"mellekl\" tábla nem hozható létre!"),
                  QStringLiteral("Adatbázis: ") + Quoted(name) + QLatin1Char('.'));
        return false;
    }
    return true;
}

AttachmentSession::~AttachmentSession()
{
    if (connectedHere)
        Db.Disconnect();
}

bool AttachmentSession::Begin()
{
    return LoadAttachmentRules(Rules, AttachmentRulesPath(m_companyAlias)) &&
           EnsureAttachmentTable(Db, connectedHere);
}

QString AttachmentKeyCondition(const VoucherKey &key)
{
    return VoucherKeyCondition({key.year, key.journal.trimmed(), key.number.trimmed()});
}

qint64 CountAttachmentForms(TUniSQLDatabase &db, const VoucherKey &key)
{
    return AttachmentSerial(
        SqlValue(db, QStringLiteral("SELECT SUM(CASE WHEN CAST(SIG AS SIGNED)=0 THEN 1"
                                    " ELSE ABS(CAST(SIG AS SIGNED)-CAST(STOL AS SIGNED))+1 END) DB"
                                    " FROM mellekl WHERE ") +
                         AttachmentKeyCondition(key))
            .value_or(QString()));
}

void OpenVoucherAttachmentRows(TUniSQLTable &table, TUniSQLDatabase &db, const VoucherKey &key)
{
    table.Close();
    table.SetDatabase(&db);
    table.Tablename = kTable;
    table.Filter = AttachmentKeyCondition(key);
    table.Filtered = true;
    table.IndexFields = QStringLiteral("SORSZAM");
    table.Open();
}

namespace {

int LastRowNumber(TUniSQLDatabase &db, const VoucherKey &key)
{
    return SqlInteger(db, QStringLiteral("SELECT MAX(SORSZAM) UTOLSO FROM mellekl WHERE ") +
                              AttachmentKeyCondition(key));
}

} // namespace

AttachmentRowFault PostAttachmentRow(TUniSQLTable &table, const TAttachmentRules &rules,
                                     const VoucherKey &key)
{
    const QString code = table.FieldByName(QStringLiteral("KOD")).AsString().trimmed().toUpper();
    if (!rules.OfferedCodes.contains(code))
        return {AttachmentRowFault::Code, QStringLiteral("Nem megfelelő kód: ") + code, {}};
    qint64 from = AttachmentSerial(table.FieldByName(QStringLiteral("STOL")).AsString());
    qint64 to = AttachmentSerial(table.FieldByName(QStringLiteral("SIG")).AsString());
    const AttachmentRangeCheck check = CheckAttachmentRange(rules, code, from, to);
    if (!check.allowed)
        return {AttachmentRowFault::From,
                QStringLiteral("Nem megfelelő azonosító, a max.: ") +
                    QString::number(check.maximum),
                {}};
    if (to != 0 && from > to)
        return {AttachmentRowFault::From,
                QStringLiteral("Nem megfelelő azonosító, -tól nagyobb, mint -ig"),
                QStringLiteral("%1 > %2").arg(from).arg(to)};

    table.FieldByName(QStringLiteral("KOD")).SetAsString(code);
    table.FieldByName(QStringLiteral("STOL")).SetAsString(QString::number(from));
    table.FieldByName(QStringLiteral("SIG")).SetAsString(QString::number(to));
    table.FieldByName(QStringLiteral("EV")).SetAsInteger(key.year);
    table.FieldByName(QStringLiteral("TIPUS")).SetAsString(key.journal.trimmed());
    table.FieldByName(QStringLiteral("BIZSZAM")).SetAsString(key.number.trimmed());
    // The numbering under a lock of its own, unless it runs inside a
    // caller's locked section (which then names MELLEKL): a lock of ours
    // would release the caller's.
    std::optional<TTableLock> lock;
    if (!table.Database()->HoldsTableLocks())
        lock.emplace(*table.Database(), QStringLiteral("LOCK TABLES mellekl WRITE"),
                     TableLockWait::Once());
    table.FieldByName(QStringLiteral("SORSZAM"))
        .SetAsInteger(LastRowNumber(*table.Database(), key) + 1);
    table.Post();
    return {};
}

} // namespace wz
