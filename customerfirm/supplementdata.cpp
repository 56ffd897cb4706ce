#include "customerfirm/supplementdata.h"

#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/unisqlquery.h"
#include "masterdata/partners/partnercode.h"

namespace wz {

namespace {

const QString kCustomers =
    QStringLiteral("EXISTS (SELECT 1 FROM BIZTET B WHERE B.PAZON=P.PAZON AND B.KONT2 LIKE '911%')");

QString Empty(const QString &column)
{
    return QStringLiteral("COALESCE(K.%1,'')=''").arg(column);
}

} // namespace

QString SupplementListSql(const SupplementListFilter &filter, int year)
{
    QStringList conditions;
    if (!filter.caller.trimmed().isEmpty())
        conditions << QLatin1Char('(') + filter.caller + QLatin1Char(')');
    if (filter.base == SupplementBase::Customers)
        conditions << kCustomers;
    if (filter.base == SupplementBase::Incomplete)
        conditions << kCustomers + QStringLiteral(" AND (K.PAZON IS NULL OR ") +
                          QStringList{Empty("MEGYE"), Empty("KORZET"), Empty("MANAGER"),
                                      Empty("BSZTIPUS")}
                              .join(QStringLiteral(" OR ")) +
                          QLatin1Char(')');
    if (!filter.name.isEmpty())
        conditions << QStringLiteral("P.PNEV1 LIKE ") + SqlLikePrefix(filter.name);
    const QString code = QString(filter.code).remove(QLatin1Char('-'));
    if (!code.isEmpty())
        conditions << QStringLiteral("P.PAZON LIKE ") + SqlLikeContains(code);
    if (filter.byGroup)
        conditions << QStringLiteral("K.PGROUP=") + SqlText(filter.group);
    QString sql = QStringLiteral("SELECT DISTINCT P.PAZON, P.PNEV1, P.PNEV2, P.IRSZ, P.VAROS, "
                                 "P.CIM FROM PARTNER P LEFT JOIN PKIEG K ON K.PAZON=P.PAZON AND "
                                 "K.EVTOL<=%1 AND K.EVIG>=%1")
                      .arg(year);
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    return sql + QStringLiteral(" ORDER BY P.PNEV1");
}

QStringList ReadPartnerNotes(TUniSQLDatabase &company, const QString &partner)
{
    TUniSQLQuery q;
    SqlOpen(q, company,
            QStringLiteral("SELECT TXT FROM PINFO WHERE PAZON=':CODE' ORDER BY SORSZAM"),
            {{QStringLiteral("CODE"), partner}});
    QStringList lines;
    for (q.First(); !q.Eof(); q.Next())
        lines << q.Fields(0).AsString();
    return lines;
}

BeneficiaryCheck CheckBeneficiary(TUniSQLDatabase &company, const QString &typed,
                                  const QString &recordGroup)
{
    BeneficiaryCheck check;
    check.code = StoredPartnerCode(NormalizePartnerCode(typed.trimmed()));
    if (check.code.isEmpty())
        return check;
    TUniSQLQuery q;
    SqlOpen(q, company,
            QStringLiteral("SELECT P.PNEV1, (SELECT K.PGROUP FROM PKIEG K WHERE K.PAZON=P.PAZON "
                           "ORDER BY K.EVTOL, K.EVIG LIMIT 1) AS PGROUP FROM PARTNER P WHERE "
                           "P.PAZON=':CODE'"),
            {{QStringLiteral("CODE"), check.code}});
    if (q.IsEmpty())
        return check;
    check.name = q.FieldByName(QStringLiteral("PNEV1")).AsString().trimmed();
    check.otherGroup =
        q.FieldByName(QStringLiteral("PGROUP")).AsString().trimmed() != recordGroup.trimmed();
    return check;
}

std::optional<GroupContract> ReadGroupContract(TUniSQLDatabase &company, const QString &group)
{
    TUniSQLQuery q;
    // The newest contract of the group, when its rows differ.
    SqlOpen(q, company,
            QStringLiteral("SELECT * FROM PKIEG WHERE PGROUP=':GROUP' AND ERTEKH1>0 ORDER BY "
                           "EVIG DESC, EVTOL DESC, PAZON LIMIT 1"),
            {{QStringLiteral("GROUP"), group}});
    if (q.IsEmpty())
        return std::nullopt;
    GroupContract c;
    c.number = q.FieldByName(QStringLiteral("BSZSZAM")).AsString();
    c.status = q.FieldByName(QStringLiteral("BSZSTATUSZ")).AsString();
    c.type = q.FieldByName(QStringLiteral("BSZTIPUS")).AsString();
    c.made = q.FieldByName(QStringLiteral("BSZKELTE")).AsDate();
    c.accepted = q.FieldByName(QStringLiteral("BSZELFOG")).AsDate();
    for (int k = 1; k <= 9; ++k) {
        c.limits[k] = q.FieldByName(QStringLiteral("ERTEKH%1").arg(k)).AsFloat();
        c.percents[k] = q.FieldByName(QStringLiteral("BSZ%1").arg(k)).AsFloat();
    }
    return c;
}

bool GroupContractsDiffer(TUniSQLDatabase &company, const QString &group)
{
    QStringList columns{QStringLiteral("BSZSZAM"), QStringLiteral("BSZKELTE"),
                        QStringLiteral("BSZELFOG"), QStringLiteral("BSZSTATUSZ"),
                        QStringLiteral("BSZTIPUS")};
    for (int k = 1; k <= 9; ++k)
        columns << QStringLiteral("ERTEKH%1").arg(k) << QStringLiteral("BSZ%1").arg(k);
    return SqlInteger(company,
                      QStringLiteral("SELECT COUNT(*) FROM (SELECT DISTINCT ") +
                          columns.join(QStringLiteral(", ")) +
                          QStringLiteral(" FROM PKIEG WHERE PGROUP=':GROUP') X"),
                      {{QStringLiteral("GROUP"), group}}) > 1;
}

} // namespace wz
