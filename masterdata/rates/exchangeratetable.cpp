#include "masterdata/rates/exchangeratetable.h"

#include "core/sql/sqlliterals.h"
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
    return QStringLiteral("BANKNEV='") + EscapeSqlText(bank) + QStringLiteral("' and PENZNEM='") +
           EscapeSqlText(currency) + QStringLiteral("' and DATUM=") + FormatSqlDate(day);
}

} // namespace wz
