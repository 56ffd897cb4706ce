#include "customerfirm/supplementexports.h"

#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/worktable.h"

namespace wz {

namespace {

const QStringList kContractColumns = {
    QStringLiteral("PAZON"),       QStringLiteral("MANAGER"),  QStringLiteral("BSZSTATUSZ"),
    QStringLiteral("BSZSZAM"),     QStringLiteral("BSZTIPUS"), QStringLiteral("PGROUP"),
    QStringLiteral("BSZKELTE"),    QStringLiteral("BSZELFOG"), QStringLiteral("EVTOL"),
    QStringLiteral("EVIG"),        QStringLiteral("SCONTO"),   QStringLiteral("SCONTODATTOL"),
    QStringLiteral("SCONTOMORAT"), QStringLiteral("MODUSR"),   QStringLiteral("MODDAT")};

// The rows of the export: a status, and not the partner "@".
const QString kExported = QStringLiteral(" WHERE PAZON<>'@' AND TRIM(IFNULL(BSZSTATUSZ, ''))<>''");

void PutRow(TWorkbookSheet &sheet, int row, const QStringList &values)
{
    for (int c = 0; c < int(values.size()); ++c)
        sheet.SetText(c, row, 0, values.at(c).trimmed());
}

} // namespace

const QStringList &BonusContractHeadings()
{
    static const QStringList headings = {QStringLiteral("Partnerkód"),
                                         QStringLiteral("Üzletkötő"),
                                         QStringLiteral("Státusz"),
                                         QStringLiteral("Szerződésszám"),
                                         QStringLiteral("Szerződés_tipus"),
                                         QStringLiteral("Partnercsoport"),
                                         QStringLiteral("Szerződés_kelte"),
                                         QStringLiteral("Szerződés_elfogadása"),
                                         QStringLiteral("Évtől"),
                                         QStringLiteral("Évig"),
                                         QStringLiteral("Scontó"),
                                         QStringLiteral("Scontó_kezdete"),
                                         QStringLiteral("Scontó_moratórium"),
                                         QStringLiteral("Felhasználó"),
                                         QStringLiteral("Módosítás_dátuma")};
    return headings;
}

TWorkbookSheet BonusContractSheet(TUniSQLDatabase &company, bool latestOnly,
                                  const QString &workstationKey)
{
    TWorkTable latest(company, QStringLiteral("wexcelexportmaxev_"), workstationKey);
    SqlExec(company, QStringLiteral("CREATE TABLE ") + latest.Sql() +
                         QStringLiteral(" (pazon char(8), maxev int(11))"));
    SqlExec(company, QStringLiteral("INSERT INTO ") + latest.Sql() +
                         QStringLiteral(" SELECT PAZON, MAX(EVIG) FROM PKIEG") + kExported +
                         QStringLiteral(" GROUP BY PAZON"));
    QStringList columns;
    for (const QString &c : kContractColumns)
        columns << QStringLiteral("IFNULL(K.%1, '')").arg(c);
    QString sql = QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
                  QStringLiteral(" FROM PKIEG K") +
                  QString(kExported)
                      .replace(QStringLiteral("PAZON"), QStringLiteral("K.PAZON"))
                      .replace(QStringLiteral("BSZSTATUSZ"), QStringLiteral("K.BSZSTATUSZ"));
    if (latestOnly)
        sql += QStringLiteral(" AND K.EVIG=(SELECT MAX(W.maxev) FROM ") + latest.Sql() +
               QStringLiteral(" W WHERE W.pazon=K.PAZON)");
    sql += QStringLiteral(" ORDER BY K.PAZON, K.EVTOL, K.EVIG, K.BSZKELTE, K.BSZELFOG");
    TWorkbookSheet sheet(QStringLiteral("Sheet1"));
    PutRow(sheet, 0, BonusContractHeadings());
    int row = 1;
    for (const QStringList &r : SqlTextRows(company, sql))
        PutRow(sheet, row++, r);
    sheet.FitColumnWidths();
    return sheet;
}

QStringList CountyChoices(TUniSQLDatabase &company)
{
    QStringList choices{QStringLiteral("  összes")};
    for (const QStringList &r : SqlTextRows(
             company, QStringLiteral("SELECT MEGYE, MEGN FROM MEGYE WHERE TRIM(IFNULL(MEGYE, "
                                     "''))<>'' ORDER BY MEGYE")))
        choices << r.value(0).trimmed() + QLatin1Char(' ') + r.value(1).trimmed();
    return choices;
}

QString CountyOfChoice(const QString &choice)
{
    if (choice.startsWith(QLatin1Char(' ')))
        return QString();
    return choice.section(QLatin1Char(' '), 0, 0);
}

QList<QStringList> ReadAddressList(TUniSQLDatabase &company, const AddressListRequest &r)
{
    // Customers: revenue credited; suppliers: costs, assets and stock debited.
    const QString debit = r.suppliers ? QStringLiteral("125678") : QStringLiteral("123456789");
    const QString credit = r.suppliers ? QStringLiteral("123456789") : QStringLiteral("9");
    const auto startsWith = [](const QString &column, const QString &digits) {
        QStringList d;
        for (const QChar c : digits)
            d << QString(c);
        return QStringLiteral("LEFT(T.%1, 1) IN (%2)").arg(column, SqlTextList(d));
    };
    QString sql =
        QStringLiteral(
            "SELECT DISTINCT P.PNEV1, P.PNEV2, P.IRSZ, P.VAROS, P.CIM FROM PARTNER P "
            "LEFT JOIN PKIEG K ON K.PAZON=P.PAZON AND K.EVTOL<=%1 AND K.EVIG>=%1 "
            "WHERE P.PAZON IN (SELECT T.PAZON FROM BIZTET T WHERE T.EV=%1 AND T.HO BETWEEN %2 "
            "AND %3 AND %4 AND %5)")
            .arg(QString::number(r.year), QString::number(r.fromMonth), QString::number(r.toMonth),
                 startsWith(QStringLiteral("KONT1"), debit),
                 startsWith(QStringLiteral("KONT2"), credit));
    if (!r.county.isEmpty())
        sql += QStringLiteral(" AND (K.PAZON IS NULL OR K.MEGYE=") + SqlText(r.county) +
               QLatin1Char(')');
    sql += QStringLiteral(" ORDER BY P.PNEV1");
    QList<QStringList> rows;
    for (QStringList row : SqlTextRows(company, sql)) {
        for (QString &v : row)
            v = v.trimmed();
        rows.append(row);
    }
    return rows;
}

TWorkbookSheet AddressListSheet(const QList<QStringList> &rows, bool suppliers)
{
    TWorkbookSheet sheet(suppliers ? QStringLiteral("Szallitok") : QStringLiteral("Vevok"));
    for (int row = 0; row < int(rows.size()); ++row)
        PutRow(sheet, row, rows.at(row).mid(0, 5));
    return sheet;
}

} // namespace wz
