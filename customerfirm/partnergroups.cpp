#include "customerfirm/partnergroups.h"

#include "core/dbcontrols/datasource.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/unisqlquery.h"
#include "core/sql/worktable.h"
#include "customerfirm/supplementreports.h"
#include "masterdata/listings/listframe.h"

namespace wz {

namespace {

QString ValidIn(int year, const QString &alias = QStringLiteral("K"))
{
    return QStringLiteral("%1.EVTOL<=%2 AND %1.EVIG>=%2").arg(alias).arg(year);
}

QString ErrorKind(const QString &text)
{
    return SqlText(text) + QStringLiteral(" AS hibaTipus");
}

QString ErrorQuery(int year, const QString &beneficiaries, const QString &groups)
{
    const QString columns = QStringLiteral(
        "SELECT K.TARTALEK1 AS Kedvezmenyezett, K.PAZON AS PartnerKod, IFNULL(P.PNEV1, '') AS "
        "PNEV1, K.PGROUP AS csoport, ");
    const QString from = QStringLiteral(" FROM PKIEG K LEFT JOIN PARTNER P ON P.PAZON=K.PAZON "
                                        "WHERE ") +
                         ValidIn(year);
    // A partner that is its own beneficiary takes its bonus itself: no error.
    const QString other = QStringLiteral(" AND K.TARTALEK1<>'' AND K.TARTALEK1<>K.PAZON");
    QStringList parts;
    parts << columns +
                 ErrorKind(QStringLiteral("A. Több csoportra kiterjedő bónusz "
                                          "kedvezményzés")) +
                 from + other +
                 QStringLiteral(" AND K.PAZON<>'' AND K.TARTALEK1 IN (SELECT "
                                "TARTALEK1 FROM ") +
                 beneficiaries + QStringLiteral(")");
    parts << columns + ErrorKind(QStringLiteral("B. A csoporton belül több kedvezményezett van")) +
                 from + other +
                 QStringLiteral(" AND K.PAZON<>'' AND K.PGROUP IN (SELECT PGROUP "
                                "FROM ") +
                 groups + QStringLiteral(")");
    parts << columns + ErrorKind(QStringLiteral("C. Bónusz kedvezményezett csoporton kivül")) +
                 from + other + QStringLiteral(" AND K.PGROUP=''");
    for (int y = year - kGroupErrorYearSpan; y <= year + kGroupErrorYearSpan; ++y)
        parts << QStringLiteral("SELECT '' AS Kedvezmenyezett, K.PAZON AS PartnerKod, '' AS "
                                "PNEV1, '' AS csoport, ") +
                     ErrorKind(QStringLiteral("D. a %1 -es évhez több PKIEG rekord van").arg(y)) +
                     QStringLiteral(" FROM PKIEG K WHERE ") + ValidIn(y) +
                     QStringLiteral(" GROUP BY K.PAZON HAVING COUNT(*)>1");
    return parts.join(QStringLiteral(" UNION ALL ")) +
           QStringLiteral(" ORDER BY csoport, Kedvezmenyezett, PartnerKod, PNEV1");
}

} // namespace

QList<PartnerGroup> ReadPartnerGroups(TUniSQLDatabase &company, int year)
{
    QList<PartnerGroup> groups;
    const QList<QStringList> rows = SqlTextRows(
        company, QStringLiteral("SELECT K.PGROUP, P.PNEV1 FROM PKIEG K JOIN PARTNER P ON "
                                "P.PAZON=K.PAZON WHERE K.PGROUP<>'' AND ") +
                     ValidIn(year) + QStringLiteral(" ORDER BY K.PGROUP, P.PNEV1"));
    for (const QStringList &r : rows) {
        if (groups.isEmpty() || groups.last().group != r.value(0))
            groups.append({r.value(0), {}});
        groups.last().members << r.value(1);
    }
    return groups;
}

void PrintGroupList(TUniSQLDatabase &company, const ListingTarget &target, int year,
                    bool startPrinter)
{
    TUniSQLQuery q;
    SqlOpen(q, company,
            QStringLiteral("SELECT K.PGROUP, K.MANAGER, P.PAZON AS PARTNER, P.PNEV1, P.PNEV2, "
                           "P.IRSZ, P.VAROS, CONCAT(TRIM(P.PNEV1), ' ', TRIM(P.PNEV2)) AS PNEV "
                           "FROM PKIEG K JOIN PARTNER P ON P.PAZON=K.PAZON WHERE K.PGROUP<>'' "
                           "AND ") +
                ValidIn(year) + QStringLiteral(" ORDER BY K.PGROUP, P.PNEV1"));
    TDataSource source;
    source.SetDataSet(&q);
    ListFrame l(kGroupListReport, QStringLiteral("Partner csoportok"), &source);
    TWHeader *h = SupplementPageHead(l, QStringLiteral("Partner csoportok"), 40);
    const ReportColumn columns[] = {{"T.képv.", "MANAGER", 4, 60},
                                    {"Partner kód", "PARTNER", 66, 70},
                                    {"Partner név", "PNEV", 138, 330},
                                    {"Település", "VAROS", 470, 140}};
    l.Captions(h, columns, 22);
    TWGroup *g = l.Group(QStringLiteral("Csoport"), QStringLiteral("PGROUP"));
    TWHeader *gh = l.GroupHeader(g, QStringLiteral("CsopFej"), kListLine + 6);
    l.Label(gh, QStringLiteral("Partner csoport:"), 4, 2, 100);
    l.Field(gh, QStringLiteral("PGROUP"), 106, 2, 200, true);
    TWDetail *d = l.Detail(kListLine + 2, g);
    l.ColumnFields(d, columns, true);
    l.Write(target, startPrinter);
}

void PrintGroupErrors(TUniSQLDatabase &company, const ListingTarget &target, int year,
                      const QString &workstationKey, bool startPrinter)
{
    TWorkTable beneficiaries(company, QStringLiteral("wpkieghiba1_"), workstationKey);
    TWorkTable groups(company, QStringLiteral("wpkieghiba2_"), workstationKey);
    SqlExec(company, QStringLiteral("CREATE TABLE ") + beneficiaries.Sql() +
                         QStringLiteral(" SELECT TARTALEK1, COUNT(DISTINCT PGROUP) AS CsoportDb "
                                        "FROM PKIEG WHERE PAZON<>TARTALEK1 GROUP BY TARTALEK1 "
                                        "HAVING COUNT(DISTINCT PGROUP)>1"));
    SqlExec(company, QStringLiteral("CREATE TABLE ") + groups.Sql() +
                         QStringLiteral(" SELECT PGROUP, COUNT(DISTINCT TARTALEK1) AS KedvezDb "
                                        "FROM PKIEG WHERE PAZON<>TARTALEK1 AND PGROUP<>'' GROUP "
                                        "BY PGROUP HAVING COUNT(DISTINCT TARTALEK1)>1"));
    TUniSQLQuery q;
    SqlOpen(q, company, ErrorQuery(year, beneficiaries.Sql(), groups.Sql()));
    TDataSource source;
    source.SetDataSet(&q);
    ListFrame l(kGroupErrorReport, QStringLiteral("Partner csoport  hiba lista"), &source);
    TWHeader *h =
        SupplementPageHead(l, QStringLiteral("Partner csoport hiba ") + QString::number(year), 40);
    const ReportColumn columns[] = {{"Kedvezményezett", "Kedvezmenyezett", 4, 90},
                                    {"Partner kód, név", "PartnerKod", 96, 70},
                                    {"", "PNEV1", 168, 200},
                                    {"Csoport", "csoport", 370, 80},
                                    {"Hiba", "hibaTipus", 452, 160}};
    l.Captions(h, columns, 22);
    TWDetail *d = l.Detail(kListLine + 2);
    l.ColumnFields(d, columns, true);
    l.Write(target, startPrinter);
}

} // namespace wz
