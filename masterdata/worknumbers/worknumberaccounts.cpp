#include "masterdata/worknumbers/worknumberaccounts.h"

#include "core/sql/sqlhelpers.h"
#include "core/sql/unisqlquery.h"

#include <QRegularExpression>

namespace wz {

namespace {

// :EV and :KOD of the statements below.
QList<SqlParam> YearAndCode(int year, const QString &code)
{
    return {{QStringLiteral("EV"), QString::number(year)}, {QStringLiteral("KOD"), code}};
}

bool IsLineBreak(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

} // namespace

bool IsPostableAccount(TUniSQLDatabase &db, int year, const QString &code)
{
    const std::optional<QString> tipus =
        SqlValue(db, QStringLiteral("SELECT TIPUS FROM GYUJTOK WHERE EV=:EV AND GYAZON=':KOD'"),
                 YearAndCode(year, code));
    return tipus && tipus->trimmed().isEmpty();
}

WorkNumberAccountList CheckWorkNumberAccounts(TUniSQLDatabase &db, int year, const QString &text)
{
    WorkNumberAccountList result;
    QString list = text;
    list.remove(QLatin1Char(' '));
    for (const QChar c : list) {
        if (c.isDigit() && c.unicode() < 128)
            continue;
        if (IsLineBreak(c) || c == QLatin1Char(','))
            continue;
        result.message =
            QStringLiteral("A számlaszámok felsorlása nem megengedett karatkert tartalmaz: \"") +
            c +
            QStringLiteral("\".\n\nA főkönyvi számlaszámokat egymástól vesszővel elválasztva "
                           "lehet megadni.");
        return result;
    }
    static const QRegularExpression separators(QStringLiteral("[,\r\n]"));
    for (const QString &item : list.split(separators, Qt::SkipEmptyParts)) {
        if (!IsPostableAccount(db, year, item)) {
            result.message = QStringLiteral("Nem megfelelő főkönyvi szám: ") + item;
            return result;
        }
        if (result.items.contains(item)) {
            result.message = QStringLiteral("Többször szerepel ugyanaz a főkönyvi szám: ") + item;
            return result;
        }
        result.items << item;
    }
    result.ok = true;
    return result;
}

bool WorkNumberExists(TUniSQLDatabase &db, int year, const QString &code)
{
    return SqlHasRow(db,
                     QStringLiteral("SELECT GYAZON FROM MUNKASZA WHERE EV=:EV AND GYAZON=':KOD'"),
                     YearAndCode(year, code));
}

QString WorkNumberAccounts(TUniSQLDatabase &db, int year, const QString &code)
{
    TUniSQLQuery q;
    q.SetDatabase(&db);
    q.SetSQL(QStringLiteral("SELECT FKSZ FROM MSZFKSZ WHERE EV=:EV AND MSZ=':KOD' ORDER BY FKSZ"));
    q.SetParamText(QStringLiteral("EV"), QString::number(year));
    q.SetParamText(QStringLiteral("KOD"), code);
    q.Open();
    QStringList accounts;
    for (q.First(); !q.Eof(); q.Next())
        accounts << q.Fields(0).AsString().trimmed();
    return accounts.join(QLatin1Char(','));
}

void StoreWorkNumberAccounts(TUniSQLDatabase &db, int year, const QString &code,
                             const QStringList &items)
{
    SqlExec(db, QStringLiteral("DELETE FROM MSZFKSZ WHERE EV=:EV AND MSZ=':KOD'"),
            YearAndCode(year, code));
    for (const QString &item : items)
        SqlExec(db,
                QStringLiteral("INSERT INTO MSZFKSZ (EV, MSZ, FKSZ) VALUES (:EV, ':KOD', ':FKSZ')"),
                YearAndCode(year, code) << SqlParam{QStringLiteral("FKSZ"), item});
}

} // namespace wz
