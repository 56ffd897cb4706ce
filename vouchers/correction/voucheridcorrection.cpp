#include "vouchers/correction/voucheridcorrection.h"

#include "core/attachments/voucherattachments.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/unisqldatabase.h"
#include "core/sql/unisqlquery.h"
#include "masterdata/settlement/settlement.h"
#include "vouchers/closing/monthclosing.h"

#include <QList>

namespace wz {

namespace {

VoucherKey KeyOf(const QString &year, const QString &journal, const QString &number)
{
    return {year.trimmed().toInt(), journal.trimmed(), number.trimmed()};
}

bool YearInRange(const QString &year)
{
    const QString y = year.trimmed();
    bool ok = false;
    y.toInt(&ok);
    return ok && y >= QLatin1String("1990") && y <= QLatin1String("2200");
}

void MoveRows(TUniSQLDatabase &db, const QString &table, const VoucherKey &from,
              const VoucherKey &to, const VoucherKeyColumns &columns = {})
{
    SqlExec(db, QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") +
                    VoucherKeyAssignment(to, columns) + QStringLiteral(" WHERE ") +
                    VoucherKeyCondition(from, columns));
}

// The vouchers that the lines of the voucher settle.
QList<VoucherKey> SettledBy(TUniSQLDatabase &db, const VoucherKey &key)
{
    TUniSQLQuery q;
    q.SetDatabase(&db);
    q.SetSQL(QStringLiteral("SELECT DISTINCT KAPCSBIZ_EV, KAPCSBIZ_TIP, KAPCSBIZ_BSZ FROM BIZTET "
                            "WHERE ") +
             VoucherKeyCondition(key) + QStringLiteral(" AND KAPCSBIZ_EV<>0 AND KAPCSBIZ_BSZ<>''"));
    q.Open();
    QList<VoucherKey> keys;
    for (q.First(); !q.Eof(); q.Next())
        keys.append({q.Fields(0).AsInteger(), q.Fields(1).AsString().trimmed(),
                     q.Fields(2).AsString().trimmed()});
    return keys;
}

void Move(TUniSQLDatabase &db, const QString &companyAlias, const VoucherKey &from,
          const VoucherKey &to)
{
    MoveRows(db, QStringLiteral("BIZFEJ"), from, to);
    MoveRows(db, QStringLiteral("BIZTET"), from, to);
    MoveRows(db, QStringLiteral("AFA2002"), from, to, {.journal = QStringLiteral("NAPLO")});
    MoveVoucherAttachments(db, companyAlias, from.year, from.journal, from.number, to.number,
                           to.journal, to.year);
    // Payments of the voucher follow it, or its settlement would point at nothing.
    MoveRows(db, QStringLiteral("BIZTET"), from, to, VoucherKeyColumns::Linked());
    UpdateInvoiceSettlement(db, to.year, to.journal, to.number, false);
    for (const VoucherKey &settled : SettledBy(db, to))
        UpdateInvoiceSettlement(db, settled.year, settled.journal, settled.number, false);
}

} // namespace

VoucherKey VoucherIdCorrection::OldKey() const
{
    return KeyOf(oldYear, oldJournal, oldNumber);
}

VoucherKey VoucherIdCorrection::NewKey() const
{
    return KeyOf(newYear, newJournal, newNumber);
}

VoucherIdCorrection NormalizeVoucherIdCorrection(VoucherIdCorrection c)
{
    for (QString *number : {&c.oldNumber, &c.newNumber})
        number->replace(QLatin1Char('\\'), QLatin1Char('/'))
            .replace(QLatin1Char(';'), QLatin1Char(','));
    return c;
}

std::optional<CorrectionRefusal> CheckVoucherIdCorrection(TUniSQLDatabase &db,
                                                          const VoucherIdCorrection &c)
{
    if (!YearInRange(c.oldYear) || !YearInRange(c.newYear) || c.oldJournal.trimmed().isEmpty() ||
        c.oldNumber.trimmed().isEmpty() || c.newJournal.trimmed().isEmpty() ||
        c.newNumber.trimmed().isEmpty())
        return CorrectionRefusal{QStringLiteral("Hibás adatokat adott meg!"), QString(),
                                 CorrectionField::NewYear};
    const QString header = QStringLiteral("SELECT HO FROM BIZFEJ WHERE ");
    if (SqlHasRow(db, header + VoucherKeyCondition(c.NewKey())))
        return CorrectionRefusal{QStringLiteral("Az \"Új azonosító adatok\" már létezik!"),
                                 QString(), CorrectionField::NewYear};
    const std::optional<QString> month = SqlValue(db, header + VoucherKeyCondition(c.OldKey()));
    if (!month)
        return CorrectionRefusal{QStringLiteral("Az \"Régi azonosító adatok\" nem létezik!"),
                                 QString(), CorrectionField::NewYear};
    const int ho = month->trimmed().toInt();
    if (IsMonthClosed(db, MonthLockCodeType, c.oldYear.trimmed(), ho) == QLatin1String("I"))
        return CorrectionRefusal{QStringLiteral("A jelenlegi biz. Lezárt hónapban van."),
                                 QStringLiteral("Nem módosítható!"), CorrectionField::OldYear};
    if (IsMonthClosed(db, MonthLockCodeType, c.newYear.trimmed(), ho) == QLatin1String("I"))
        return CorrectionRefusal{QStringLiteral("Az új azonosítóval lezár hónapba kerülne"),
                                 QStringLiteral("nem módosítható!"), CorrectionField::OldYear};
    return std::nullopt;
}

void MoveVoucherIdentifier(TUniSQLDatabase &db, const QString &companyAlias, const VoucherKey &from,
                           const VoucherKey &to)
{
    RunInTransaction(db, [&] { Move(db, companyAlias, from, to); });
}

} // namespace wz
