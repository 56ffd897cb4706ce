#include "listings/analyticsexport/analyticsexport.h"

#include "core/csv/csvexpimp.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/unisqlquery.h"
#include "core/sql/worktable.h"
#include "core/text/textfile.h"

#include <QFile>

#include <cstdio>

namespace wz {

namespace {

const QString kExportColumns = QStringLiteral(
    " (ev integer, tipus char(2), SZAMLASZAM char(10), EBIZSZAM char(60),"
    " HELYESB_SZAMLASZAM char(10), TELJESITES date, SZAMLA_KELTE date, ESEDEKESSEG date,"
    " PU_FIZETESI_MOD_ID char(2), PN_TORZS_ID char(8), PN_TORZS_CEGNEV char(80), IRSZ char(10),"
    " T_TELEPULES_NEV char(35), UTCA char(40), MEGJEGYZES_SZOVEG char(60), PU_DEVIZANEM char(3),"
    " SZ_FOKONYVISZAM_ID_2 char(8), T_FORINT numeric(14,2), K_FORINT numeric(14,2),"
    " T_DEVIZA numeric(14,2), K_DEVIZA numeric(14,2))");

const QString kVoucherColumns = QStringLiteral(
    "ev, tipus, SZAMLASZAM, EBIZSZAM, HELYESB_SZAMLASZAM, TELJESITES, SZAMLA_KELTE, ESEDEKESSEG,"
    " PU_FIZETESI_MOD_ID, PN_TORZS_ID, PN_TORZS_CEGNEV, IRSZ, T_TELEPULES_NEV, UTCA,"
    " MEGJEGYZES_SZOVEG, PU_DEVIZANEM, SZ_FOKONYVISZAM_ID_2");

// One part of the build: the lines (own or settling) on one side under the
// prefix, summed per voucher, line partner and account.
QString ExportPart(bool settling, bool debit, const QString &prefix)
{
    const QString account = debit ? QStringLiteral("T.KONT1") : QStringLiteral("T.KONT2");
    const QString sums = debit ? QStringLiteral("SUM(T.FT), 0, SUM(T.DEV), 0")
                               : QStringLiteral("0, SUM(T.FT), 0, SUM(T.DEV)");
    const QString lines =
        settling ? QStringLiteral(" JOIN BIZTET T ON T.KAPCSBIZ_EV=F.EV AND T.KAPCSBIZ_TIP=F.TIPUS"
                                  " AND T.KAPCSBIZ_BSZ=F.BIZSZAM")
                 : QStringLiteral(" JOIN BIZTET T ON T.EV=F.EV AND T.TIPUS=F.TIPUS"
                                  " AND T.BIZSZAM=F.BIZSZAM AND T.KAPCSBIZ_BSZ=''");
    return QStringLiteral("SELECT F.EV, F.TIPUS, F.BIZSZAM, F.EBIZSZAM, '', F.DATUM1, F.DATUM2,"
                          " F.DATUM3, F.ADATOK, T.PAZON, CONCAT(TRIM(COALESCE(P.PNEV1,'')), ' ',"
                          " TRIM(COALESCE(P.PNEV2,''))), P.IRSZ, P.VAROS, P.CIM, F.SZOVEG1,"
                          " F.PENZNEM, ") +
           account + QStringLiteral(", ") + sums + QStringLiteral(" FROM BIZFEJ F") + lines +
           QStringLiteral(" LEFT JOIN PARTNER P ON P.PAZON=T.PAZON WHERE F.EV=:PEV"
                          " AND F.ALL1<>'S' AND COALESCE(T.HIBAJEL,'')<>'S' AND ") +
           account + QStringLiteral(" LIKE ") + SqlLikePrefix(prefix) +
           QStringLiteral(" GROUP BY F.EV, F.TIPUS, F.BIZSZAM, T.PAZON, ") + account;
}

} // namespace

void BuildAnalyticsExport(TUniSQLDatabase &company, int year, const QString &prefix,
                          const QString &workstationKey, TUniSQLQuery &list)
{
    // The list is read whole at its open: the table goes when this ends.
    const TWorkTable table(company, QStringLiteral("wsumexport"), workstationKey);
    const QString work = table.Sql();
    const QList<SqlParam> params{{QStringLiteral("PEV"), QString::number(year)}};
    const QString code = prefix.trimmed();
    SqlExec(company, QStringLiteral("CREATE TABLE ") + work + kExportColumns);
    for (bool settling : {false, true})
        for (bool debit : {true, false})
            SqlExec(company,
                    QStringLiteral("INSERT INTO ") + work + QStringLiteral(" ") +
                        ExportPart(settling, debit, code),
                    params);
    SqlOpen(
        list, company,
        QStringLiteral("SELECT ") + kVoucherColumns +
            QStringLiteral(", SUM(T_FORINT) AS T_FORINT, SUM(K_FORINT) AS K_FORINT,"
                           " SUM(T_DEVIZA) AS T_DEVIZA, SUM(K_DEVIZA) AS K_DEVIZA FROM ") +
            work + QStringLiteral(" GROUP BY ") + kVoucherColumns +
            QStringLiteral(" HAVING SUM(T_FORINT)<>SUM(K_FORINT) OR SUM(T_DEVIZA)<>SUM(K_DEVIZA)"
                           " ORDER BY ev, tipus, SZAMLASZAM, PN_TORZS_ID"));
}

QString AnalyticsExportFileName(const QString &prefix)
{
    return QStringLiteral("vszanal_") + prefix.trimmed() + QStringLiteral(".csv");
}

int SaveAnalyticsExport(TUniSQLQuery &list, const QString &fileName)
{
    const QString part = fileName + QStringLiteral(".part");
    TCSVEXPIMP csv;
    csv.Datasource = &list;
    csv.CSVnev = part;
    csv.Elsonemkell = true;
    csv.OKMsg = false;
    csv.VegereElvalaszto = true;
    int count = 0;
    try {
        count = csv.Export();
    } catch (...) {
        QFile::remove(part);
        throw;
    }
    // rename() replaces the old file in one step.
    if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(fileName).constData()) !=
        0) {
        QFile::remove(part);
        throw InOutError(kAccessDenied, fileName);
    }
    return count;
}

} // namespace wz
