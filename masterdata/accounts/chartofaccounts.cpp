#include "masterdata/accounts/chartofaccounts.h"

#include "core/sql/sqlhelpers.h"

#include <algorithm>

namespace wz {

namespace {

QString YearText(int year)
{
    return QString::number(year);
}

// The first column of the first row of a query on the year and code.
QString CodeQuery(TUniSQLDatabase &db, const QString &sql, int year, const QString &code)
{
    return SqlValue(db, sql,
                    {{QStringLiteral("EV"), YearText(year)}, {QStringLiteral("KOD"), code}})
        .value_or(QString())
        .trimmed();
}

QString TotalsCondition()
{
    QStringList terms;
    for (int m = 0; m < kPostingMonths; ++m)
        terms << QStringLiteral("TARTOZIK_%1<>0 OR KOVETEL_%1<>0").arg(m);
    return terms.join(QStringLiteral(" OR "));
}

} // namespace

const QList<ChoiceEntry> &AccountCharacters()
{
    static const QList<ChoiceEntry> entries{
        {QString(), QStringLiteral("        Egyéb")},
        {QStringLiteral("V"), QStringLiteral("V     Vevő")},
        {QStringLiteral("SZ"), QStringLiteral("SZ   Szállító")},
        {QStringLiteral("P"), QStringLiteral("P     Pénztár")},
        {QStringLiteral("B"), QStringLiteral("B     Bankszámla")},
        {QStringLiteral("VA"), QStringLiteral("VA   Fizetendő ÁFA")},
        {QStringLiteral("SA"), QStringLiteral("SA   Levonható ÁFA")},
        {QStringLiteral("AA"), QStringLiteral("AA   ÁFA összevezetés, pü.rendezés")},
    };
    return entries;
}

const QList<ChoiceEntry> &PartnerRules()
{
    static const QList<ChoiceEntry> entries{
        {QStringLiteral("L"), QStringLiteral("L    Lehet")},
        {QStringLiteral("T"), QStringLiteral("T   Tilos")},
        {QStringLiteral("K"), QStringLiteral("K   Kötelező")},
    };
    return entries;
}

const QList<ChoiceEntry> &WorkNumberRules()
{
    static const QList<ChoiceEntry> entries{
        {QStringLiteral("L"), QStringLiteral("L   Lehet")},
        {QStringLiteral("K"), QStringLiteral("K  Kötelező")},
        {QStringLiteral("T"), QStringLiteral("T  Tilos")},
    };
    return entries;
}

int ChoiceIndexOf(const QList<ChoiceEntry> &entries, const QString &stored)
{
    const QString value = stored.trimmed();
    if (value.isEmpty())
        return 0;
    for (int i = 0; i < entries.size(); ++i)
        if (entries.at(i).text.startsWith(value))
            return i;
    return 0;
}

QString AccountTypeFor(const QString &code, const QString &nextCode)
{
    return nextCode.trimmed().size() > code.trimmed().size() ? CollectiveAccountType
                                                             : QStringLiteral("  ");
}

bool IsCollective(const QString &tipus)
{
    return tipus.trimmed() == CollectiveAccountType;
}

QString IndentedAccountCode(const QString &code)
{
    const QString c = code.trimmed();
    const int blanks = std::clamp(int(c.size()) - 1, 0, 8);
    return QString(blanks, QLatin1Char(' ')) + c;
}

QString AccountTypeMark(const QString &tipus)
{
    return IsCollective(tipus) ? QStringLiteral("+") : QStringLiteral("-");
}

bool IsEmptyAccountCode(const QString &code)
{
    return QString::compare(code, QStringLiteral("0")) <= 0;
}

bool AccountExists(TUniSQLDatabase &db, int year, const QString &code)
{
    return !CodeQuery(db,
                      QStringLiteral("SELECT GYAZON FROM GYUJTOK WHERE EV=:EV AND GYAZON=':KOD'"),
                      year, code)
                .isEmpty();
}

QString PreviousAccount(TUniSQLDatabase &db, int year, const QString &code)
{
    return CodeQuery(db,
                     QStringLiteral("SELECT GYAZON FROM GYUJTOK WHERE EV=:EV AND GYAZON<':KOD' "
                                    "ORDER BY GYAZON DESC LIMIT 1"),
                     year, code);
}

QString NextAccount(TUniSQLDatabase &db, int year, const QString &code)
{
    return CodeQuery(db,
                     QStringLiteral("SELECT GYAZON FROM GYUJTOK WHERE EV=:EV AND GYAZON>':KOD' "
                                    "ORDER BY GYAZON LIMIT 1"),
                     year, code);
}

QString FirstAccountFrom(TUniSQLDatabase &db, int year, const QString &code)
{
    return CodeQuery(db,
                     QStringLiteral("SELECT GYAZON FROM GYUJTOK WHERE EV=:EV AND GYAZON>=':KOD' "
                                    "ORDER BY GYAZON LIMIT 1"),
                     year, code);
}

namespace {

void SetAccountType(TUniSQLDatabase &db, int year, const QString &code, const QString &tipus)
{
    SqlExec(db, QStringLiteral("UPDATE GYUJTOK SET TIPUS=':TIPUS' WHERE EV=:EV AND GYAZON=':KOD'"),
            {{QStringLiteral("TIPUS"), tipus},
             {QStringLiteral("EV"), YearText(year)},
             {QStringLiteral("KOD"), code}});
}

} // namespace

void RecomputeAccountType(TUniSQLDatabase &db, int year, const QString &code)
{
    SetAccountType(db, year, code, AccountTypeFor(code, NextAccount(db, year, code)));
}

bool AccountInUse(TUniSQLDatabase &db, int year, const QString &code)
{
    const QString posted = CodeQuery(
        db,
        QStringLiteral("SELECT KONT1 FROM BIZTET WHERE EV=:EV AND (KONT1=':KOD' OR KONT2=':KOD') "
                       "LIMIT 1"),
        year, code);
    if (!posted.isEmpty())
        return true;
    return !CodeQuery(db,
                      QStringLiteral("SELECT GYAZON FROM GYUJTOK WHERE EV=:EV AND GYAZON=':KOD' "
                                     "AND (") +
                          TotalsCondition() + QLatin1Char(')'),
                      year, code)
                .isEmpty();
}

} // namespace wz
