#include "masterdata/rates/exchangeratetable.h"

#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/tablelocks.h"
#include "core/sql/unisqlquery.h"

namespace wz {

QString ExchangeRateTableScript()
{
    return QStringLiteral("CREATE TABLE ARFOLYAM (BANKNEV char(10), PENZNEM char(3), DATUM date,"
                          " MENNY smallint, FT_E numeric(14,2), FT_K numeric(14,2),"
                          " FT_V numeric(14,2));"
                          "CREATE INDEX ARFOLYAMI1 ON ARFOLYAM (BANKNEV, PENZNEM, DATUM);");
}

void CreateExchangeRateTable(TUniSQLDatabase &master)
{
    TUniSQLQuery q;
    q.SetDatabase(&master);
    q.SetSQL(ExchangeRateTableScript());
    q.ExecSQL();
}

QString RateColumnOfKind(const QString &kind)
{
    if (kind == QLatin1String("E"))
        return QStringLiteral("FT_E");
    if (kind == QLatin1String("V"))
        return QStringLiteral("FT_V");
    if (kind == QLatin1String("K"))
        return QStringLiteral("FT_K");
    return QString();
}

QString ExchangeRateCondition(const QString &bank, const QString &currency, const QDate &day)
{
    return QStringLiteral("BANKNEV=") + SqlText(bank) + QStringLiteral(" and PENZNEM=") +
           SqlText(currency) + QStringLiteral(" and DATUM=") + FormatSqlDate(day);
}

bool AddExchangeRateIfMissing(TUniSQLDatabase &master, const QString &bank, const QString &currency,
                              const QDate &day, int units, double sell, double middle, double buy)
{
    TTableLock lock(master, QStringLiteral("LOCK TABLES ARFOLYAM WRITE"), TableLockWait::Once());
    const QString where = ExchangeRateCondition(bank, currency, day);
    if (SqlHasRow(master, QStringLiteral("SELECT 1 FROM ARFOLYAM WHERE ") + where))
        return false;
    SqlExec(master, QStringLiteral("INSERT INTO ARFOLYAM (BANKNEV, PENZNEM, DATUM, MENNY,"
                                   " FT_E, FT_K, FT_V) VALUES (") +
                        SqlText(bank) + QStringLiteral(", ") + SqlText(currency) +
                        QStringLiteral(", ") + FormatSqlDate(day) + QStringLiteral(", ") +
                        QString::number(units) + QStringLiteral(", ") +
                        QString::number(sell, 'f', 6) + QStringLiteral(", ") +
                        QString::number(middle, 'f', 6) + QStringLiteral(", ") +
                        QString::number(buy, 'f', 6) + QStringLiteral(")"));
    return true;
}

} // namespace wz
