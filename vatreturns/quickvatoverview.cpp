#include "vatreturns/quickvatoverview.h"

#include "core/sql/sqlhelpers.h"
#include "core/sql/worktable.h"

#include <QStringList>

namespace wz {

namespace {

const char *const kNotClosed = "TRIM(IFNULL(%1TENYLKIMUT, ''))=''";

QList<SqlParam> Bounds(int year, const QDate &cutOff)
{
    return {{QStringLiteral("YEAR"), QString::number(year)},
            {QStringLiteral("CUTOFF"), cutOff.toString(QStringLiteral("yyyyMMdd"))}};
}

} // namespace

TQuickVatOverview::TQuickVatOverview(TUniSQLDatabase &db, const QString &workstationKey)
    : m_db(db), m_table(WorkTableName(workstationKey, QStringLiteral("AFABEV"))),
      m_index(WorkTableName(workstationKey, QStringLiteral("AFABEVI")))
{
}

void TQuickVatOverview::Drop()
{
    DropWorkTable(m_db, m_table);
}

void TQuickVatOverview::RepairCreditNoteSigns(int year, const QDate &cutOff)
{
    // One statement: the lines change together or not at all.
    SqlExec(m_db,
            QStringLiteral("UPDATE AFA2002 A JOIN BIZFEJ B ON B.EV=A.EV AND B.TIPUS=A.NAPLO AND "
                           "B.BIZSZAM=A.BIZSZAM SET A.NETTOFT=-A.NETTOFT, A.NETTODEV=-A.NETTODEV, "
                           "A.AFAFT=-A.AFAFT, A.AFADEV=-A.AFADEV, A.BRUTTOFT=-A.BRUTTOFT, "
                           "A.BRUTTODEV=-A.BRUTTODEV WHERE B.JELLEG IN ('KJ', 'BJ') AND A.AFAFT>0 "
                           "AND A.NETTOFT>0 AND A.FL IN ('F', 'L') AND A.EV<=':YEAR' AND "
                           "A.EV<=2012 AND A.TELJDAT<=':CUTOFF' AND ") +
                QString::fromLatin1(kNotClosed).arg(QStringLiteral("A.")),
            Bounds(year, cutOff));
}

void TQuickVatOverview::Build(int year, const QDate &cutOff)
{
    Drop();
    SqlExec(m_db, QStringLiteral("CREATE TABLE `%1` (CEG CHAR(30), EV INTEGER, NAPLO CHAR(2), "
                                 "BIZSZAM INTEGER, TELJDAT CHAR(8), TENYLKIMUT CHAR(8), AFATIP "
                                 "CHAR(6), FL CHAR(1), AFAHUF NUMERIC(14,2), FIZETENDO "
                                 "NUMERIC(14,2), FIZETVE NUMERIC(14,2))")
                      .arg(m_table));
    RepairCreditNoteSigns(year, cutOff);
    SqlExec(m_db,
            QStringLiteral("INSERT INTO `%1` SELECT C.CEGNEV1, A.EV, A.NAPLO, A.BIZSZAM, "
                           "A.TELJDAT, A.TENYLKIMUT, A.AFATIPUS, A.FL, ROUND(A.AFAFT), B.DEV3, "
                           "B.DEV4 FROM AFA2002 A JOIN BIZFEJ B ON B.EV=A.EV AND B.TIPUS=A.NAPLO "
                           "AND B.BIZSZAM=A.BIZSZAM JOIN CEG C ON C.EV=A.EV WHERE A.EV<=':YEAR' "
                           "AND A.TELJDAT<=':CUTOFF' AND ")
                    .arg(m_table) +
                QString::fromLatin1(kNotClosed).arg(QStringLiteral("A.")),
            Bounds(year, cutOff));
    SqlExec(m_db,
            QStringLiteral("CREATE INDEX `%1` ON `%2` (NAPLO, BIZSZAM)").arg(m_index, m_table));
}

QString TQuickVatOverview::ResultSql() const
{
    static const char *const telephone = "'TEL', 'TEL7', 'T725', 'TEL5'";
    const struct {
        const char *kind;
        QString where;
        const char *factor;
    } kinds[] = {
        {"FIZETENDO      ",
         QStringLiteral("FL IN ('F', 'H') AND AFATIP NOT IN ('EUIS', 'ISZ', %1)").arg(telephone),
         "1"},
        {"LEVONHATO      ",
         QStringLiteral("FL='L' AND AFATIP NOT IN ('EUIS', 'EUIZ', 'ISZ', %1)").arg(telephone),
         "1"},
        {"LEV.TELEFON    ", QStringLiteral("FL='L' AND AFATIP='TEL'"), "0.7"},
        {"LEV.TELEFON 70%", QStringLiteral("FL='L' AND AFATIP='T725'"), "0.7"},
        {"LEV.TELEFON 70%", QStringLiteral("FL='L' AND AFATIP='TEL7'"), "0.7"},
        {"LEV.TELEFON 50%", QStringLiteral("FL='L' AND AFATIP='TEL'"), "0.5"},
        {"ONBEV.FIZ.+LEV.", QStringLiteral("FL='L' AND AFATIP IN ('EUKS', 'EUIS', 'EUIZ', 'ISZ')"),
         "1"},
        {"KIFIZETETLEN   ", QStringLiteral("FL='L' AND FIZETVE<FIZETENDO"), "1"},
    };
    QStringList parts;
    int order = 0;
    for (const auto &k : kinds)
        parts << QStringLiteral(
                     "SELECT %1 AS K, CEG, '%2' AS Tipus, ROUND(SUM(AFAHUF)*%3, 2) AS Osszeg "
                     "FROM `%4` WHERE %5 AND NAPLO<>'NY' AND %6 GROUP BY CEG")
                     .arg(++order)
                     .arg(QLatin1String(k.kind), QLatin1String(k.factor), m_table,
                          QString::fromLatin1(kNotClosed).arg(QString()), k.where);
    return QStringLiteral("SELECT CEG, Tipus, Osszeg FROM (") +
           parts.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(") X ORDER BY K, CEG");
}

} // namespace wz
