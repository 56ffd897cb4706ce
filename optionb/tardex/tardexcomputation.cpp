#include "optionb/tardex/tardexcomputation.h"

#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/worktable.h"
#include "core/text/rounding.h"

#include <QMap>

namespace wz {

namespace {

// A settlement date in kiegy_datum (not blank, not "JOVÁIRT").
const QString kSettledOn = QStringLiteral("w.kiegy_datum LIKE '____.__.__'");

QString dayText(const QString &column)
{
    return QStringLiteral("DATE_FORMAT(%1, '%Y.%m.%d')").arg(column);
}

} // namespace

QString TardexTableName(const QString &workstationKey)
{
    return WorkTableName(QStringLiteral("wtardex"), workstationKey);
}

QString TardexRowFilter(const TardexParams &params)
{
    return params.hungarianOnly ? QStringLiteral("orszag = 'HU'") : QStringLiteral("1=1");
}

QString TardexResultSql(const TardexParams &params, const QString &workstationKey)
{
    return QStringLiteral("SELECT ev AS `Év`, tipus AS `Napló`, bizszam AS `Bizszám`,"
                          " LEFT(ebizszam, 20) AS `Eredetibizszám`, esdat AS `Esedékesség`,"
                          " brutto AS `Bruttó`, kiegy_ev AS `Kiegyév`, kiegy_naplo AS `Kiegynapló`,"
                          " kiegy_bizszam AS `Kiegybizszám`, kiegy_datum AS `Kiegydátuma`,"
                          " fizetve AS `Fizetve`, keses_kezdete AS `Késés_kezdete`,"
                          " keses_napok AS `Késett_napok`, szazalek AS `Százalék`,"
                          " tardex AS `Késedelmi_kamat`, behajtas AS `Behajtás`,"
                          " IF(behajtas_eur = 1, 'EUR', '') AS `Behajtás_pénznem`,"
                          " pazon, pnev, adoszam, euadoszam, orszag, id FROM ") +
           QuoteSqlIdentifier(TardexTableName(workstationKey)) + QStringLiteral(" WHERE ") +
           TardexRowFilter(params) + QStringLiteral(" ORDER BY pnev, pazon, id");
}

TardexComputation::TardexComputation(TUniSQLDatabase &company, const TardexParams &params,
                                     const QString &workstationKey)
    : m_db(company), m_params(params), m_key(workstationKey)
{
}

QString TardexComputation::Table() const
{
    return QuoteSqlIdentifier(TardexTableName(m_key));
}

QString TardexComputation::GraceDays() const
{
    if (m_params.delayCounting == 0)
        return QStringLiteral("0");
    return QStringLiteral("IF(IFNULL(w.orszag, '') IN ('HU', ''), %1, %2)")
        .arg(m_params.grace1)
        .arg(m_params.grace2);
}

void TardexComputation::Compute()
{
    const TardexParams &p = m_params;
    const QString w = Table();
    const QString year = QString::number(p.year);
    const QString lastMonth = QString::number(p.LastMonth());
    const QString firstDay = SqlText(p.FirstDay());
    const QString lastDay = SqlText(p.LastDay());
    const QString firstDayText = SqlText(QString(p.FirstDay()).replace('-', '.'));
    const QString lastDayText = SqlText(QString(p.LastDay()).replace('-', '.'));

    DropWorkTable(m_db, TardexTableName(m_key));
    SqlExec(m_db, QStringLiteral("CREATE TABLE ") + w +
                      QStringLiteral(" (id integer NOT NULL AUTO_INCREMENT PRIMARY KEY,"
                                     " ev integer, tipus char(2), bizszam char(10),"
                                     " ebizszam char(20), pazon char(8), pnev char(62),"
                                     " adoszam char(16), euadoszam char(17), orszag char(2),"
                                     " esdat date, brutto numeric(14,2), kiegy_ev integer,"
                                     " kiegy_naplo char(2), kiegy_bizszam char(10),"
                                     " kiegy_sorszam integer, kiegy_datum char(10),"
                                     " fizetve numeric(14,2), keses_kezdete char(10),"
                                     " keses_napok integer, szazalek numeric(5,2),"
                                     " tardex numeric(14,2), behajtas numeric(14,2),"
                                     " behajtas_eur tinyint NOT NULL DEFAULT 0)"));
    SqlExec(m_db, QStringLiteral("CREATE INDEX ") +
                      QuoteSqlIdentifier(WorkTableName(QStringLiteral("wtardexi"), m_key)) +
                      QStringLiteral(" ON ") + w + QStringLiteral(" (ev, tipus, bizszam)"));

    // 2. Invoices with their settling lines of the year up to the half-year's end.
    const QString kind = p.outgoing ? QStringLiteral("KI") : QStringLiteral("BE");
    const QString ownLine = p.outgoing
                                ? QStringLiteral("s.KONT1 LIKE '31%'")
                                : QStringLiteral("s.KONT1 NOT LIKE '31%' AND s.KONT2 LIKE '45%'");
    SqlExec(m_db,
            QStringLiteral("INSERT INTO ") + w +
                QStringLiteral(
                    " (ev, tipus, bizszam, ebizszam, pazon, pnev, adoszam, euadoszam, orszag,"
                    " esdat, brutto, kiegy_ev, kiegy_naplo, kiegy_bizszam, kiegy_sorszam,"
                    " kiegy_datum, fizetve, keses_kezdete, keses_napok, szazalek, tardex,"
                    " behajtas)"
                    " SELECT f.EV, f.TIPUS, f.BIZSZAM, f.EBIZSZAM, '00000000', '', '', '', '',"
                    " f.DATUM3, f.FT3, k.EV, k.TIPUS, k.BIZSZAM, k.SORSZAM, '', k.FT, '', 0, 0,"
                    " 0, 0"
                    " FROM BIZFEJ f LEFT JOIN BIZTET k ON k.KAPCSBIZ_EV = f.EV"
                    " AND k.KAPCSBIZ_TIP = f.TIPUS AND k.KAPCSBIZ_BSZ = f.BIZSZAM AND k.EV = ") +
                year + QStringLiteral(" AND k.HO <= ") + lastMonth +
                QStringLiteral(" WHERE (f.JELLEG = ") + SqlText(kind) +
                QStringLiteral(" OR (f.JELLEG = 'NY' AND f.DATUM1 < ") +
                SqlText(year + QStringLiteral("-01-01")) + QStringLiteral(" AND f.DATUM3 >= ") +
                SqlText(year + QStringLiteral("-01-01")) + QStringLiteral(" AND f.DATUM2 <= ") +
                lastDay +
                QStringLiteral(")) AND EXISTS (SELECT 1 FROM BIZTET s WHERE s.EV = f.EV"
                               " AND s.TIPUS = f.TIPUS AND s.BIZSZAM = f.BIZSZAM AND ") +
                ownLine + QStringLiteral(") AND f.EV = ") + year +
                QStringLiteral(" AND f.HO BETWEEN 0 AND ") + lastMonth +
                QStringLiteral(" AND f.PENZNEM = ") + SqlText(p.currency) +
                QStringLiteral(" AND IFNULL(f.ALL1, '') <> 'S'"
                               " AND (k.EV IS NULL OR IFNULL(k.HIBAJEL, '') <> 'S')"
                               " ORDER BY f.EV, f.TIPUS, f.BIZSZAM, k.EV, k.TIPUS, k.BIZSZAM,"
                               " k.SORSZAM"));

    // 3. The partner of the invoice's lines.
    SqlExec(m_db, QStringLiteral("UPDATE ") + w +
                      QStringLiteral(" w, BIZTET t, PARTNER p SET w.pazon = p.PAZON,"
                                     " w.pnev = IFNULL(p.PNEV1, ''),"
                                     " w.adoszam = IF(IFNULL(p.ADOSZAM_1, '') <> '',"
                                     " p.ADOSZAM_1, IFNULL(p.EUADOSZAM, '')),"
                                     " w.orszag = IFNULL(p.ORSZAG, '')"
                                     " WHERE t.EV = w.ev AND t.TIPUS = w.tipus"
                                     " AND t.BIZSZAM = w.bizszam AND t.PAZON <> ''"
                                     " AND p.PAZON = t.PAZON"));
    // 4.
    if (!p.partner.trimmed().isEmpty())
        SqlExec(m_db, QStringLiteral("DELETE FROM ") + w + QStringLiteral(" WHERE pazon <> ") +
                          SqlText(p.partner.trimmed()));
    // 5. Settlement dates: payments and nettings by their date, credit notes marked.
    SqlExec(m_db, QStringLiteral("UPDATE ") + w +
                      QStringLiteral(" w, BIZFEJ b SET w.kiegy_datum = ") + dayText("b.DATUM2") +
                      QStringLiteral(" WHERE b.EV = w.kiegy_ev AND b.TIPUS = w.kiegy_naplo"
                                     " AND b.BIZSZAM = w.kiegy_bizszam"
                                     " AND b.JELLEG IN ('BA', 'PT', 'KO', 'VE')"));
    SqlExec(m_db, QStringLiteral("UPDATE ") + w +
                      QStringLiteral(" w, BIZFEJ b SET w.kiegy_datum = 'JOVÁIRT'"
                                     " WHERE b.EV = w.kiegy_ev AND b.TIPUS = w.kiegy_naplo"
                                     " AND b.BIZSZAM = w.kiegy_bizszam"
                                     " AND b.JELLEG IN ('KJ', 'BJ')"));
    // 6. Start of delay, not before the half-year.
    SqlExec(m_db, QStringLiteral("UPDATE ") + w + QStringLiteral(" w SET w.keses_kezdete = ") +
                      dayText(QStringLiteral("DATE_ADD(w.esdat, INTERVAL ") + GraceDays() +
                              QStringLiteral(" DAY)")));
    SqlExec(m_db, QStringLiteral("UPDATE ") + w + QStringLiteral(" SET keses_kezdete = ") +
                      firstDayText + QStringLiteral(" WHERE keses_kezdete < ") + firstDayText);
    SqlExec(m_db, QStringLiteral("DELETE FROM ") + w + QStringLiteral(" WHERE keses_kezdete > ") +
                      lastDayText);
    // 7. Percent and days.
    SqlExec(m_db, QStringLiteral("UPDATE ") + w +
                      QStringLiteral(" SET szazalek = IF(adoszam <> '', ") +
                      QString::number(p.percent1, 'f', 2) + QStringLiteral(", ") +
                      QString::number(p.percent2, 'f', 2) + QStringLiteral(")"));
    SqlExec(m_db, QStringLiteral("UPDATE ") + w + QStringLiteral(" w SET w.keses_napok = IF(") +
                      kSettledOn +
                      QStringLiteral(", DATEDIFF(STR_TO_DATE(w.kiegy_datum, '%Y.%m.%d'),"
                                     " STR_TO_DATE(w.keses_kezdete, '%Y.%m.%d')), DATEDIFF(") +
                      lastDay + QStringLiteral(", STR_TO_DATE(w.keses_kezdete, '%Y.%m.%d')))"));
    // 8. Interest to whole forints, exactly as the server rounds.
    SqlExec(m_db, QStringLiteral("UPDATE ") + w +
                      QStringLiteral(" SET tardex = ROUND(fizetve * keses_napok * szazalek / 36500)"
                                     " WHERE IFNULL(fizetve, 0) <> 0"
                                     " AND IFNULL(kiegy_naplo, '') <> 'KO'"));
    SqlExec(m_db, QStringLiteral("UPDATE ") + w +
                      QStringLiteral(" SET tardex = ROUND(brutto * keses_napok * szazalek / 36500)"
                                     " WHERE IFNULL(fizetve, 0) = 0"));
    // 9. Recovery cost and clean-up.
    TWorkTable sums(m_db, QStringLiteral("wtardex2"), m_key);
    SqlExec(m_db, QStringLiteral("CREATE TABLE ") + sums.Sql() +
                      QStringLiteral(" SELECT ev, tipus, bizszam, SUM(IFNULL(fizetve, 0)) AS"
                                     " sumfizetve FROM ") +
                      w + QStringLiteral(" GROUP BY ev, tipus, bizszam"));
    SqlExec(m_db, QStringLiteral("CREATE INDEX ") +
                      QuoteSqlIdentifier(WorkTableName(QStringLiteral("wtardex2i"), m_key)) +
                      QStringLiteral(" ON ") + sums.Sql() +
                      QStringLiteral(" (ev, tipus, bizszam)"));
    SqlExec(m_db, QStringLiteral("UPDATE ") + w + QStringLiteral(" SET behajtas = ") +
                      QString::number(p.recoveryEur, 'f', 2) +
                      QStringLiteral(" WHERE keses_napok > 0"));
    // Settlements that are no delay: exchange differences, credit notes, netting.
    SqlExec(m_db, QStringLiteral("DELETE FROM ") + w + QStringLiteral(" WHERE kiegy_naplo = 'AK'"));
    SqlExec(m_db, QStringLiteral("DELETE FROM ") + w + QStringLiteral(" WHERE keses_napok < 0"));
    SqlExec(m_db,
            QStringLiteral("DELETE FROM ") + w + QStringLiteral(" WHERE kiegy_datum = 'JOVÁIRT'"));
    SqlExec(m_db, QStringLiteral("DELETE FROM ") + w + QStringLiteral(" WHERE kiegy_naplo = 'KO'"));
    SqlExec(m_db, QStringLiteral("DELETE FROM ") + w +
                      QStringLiteral(" WHERE kiegy_datum LIKE '____.__.__' AND kiegy_datum < ") +
                      firstDayText);
    // One recovery cost per invoice, in the half-year its delay began: none
    // for an invoice late already before it, else on its earliest late row
    // of those that stayed.
    SqlExec(m_db, QStringLiteral("UPDATE ") + w +
                      QStringLiteral(" w SET w.behajtas = 0 WHERE DATE_ADD(w.esdat, INTERVAL ") +
                      GraceDays() + QStringLiteral(" DAY) < ") + firstDay);
    const QString order = QStringLiteral(
        "CONCAT(IF(kiegy_datum LIKE '____.__.__', kiegy_datum, '9999.99.99'), LPAD(id, 11, '0'))");
    TWorkTable firsts(m_db, QStringLiteral("wtardex3"), m_key);
    SqlExec(m_db, QStringLiteral("CREATE TABLE ") + firsts.Sql() +
                      QStringLiteral(" SELECT ev, tipus, bizszam, MIN(") + order +
                      QStringLiteral(") AS maxkiegy FROM ") + w +
                      QStringLiteral(" WHERE behajtas > 0 GROUP BY ev, tipus, bizszam"));
    SqlExec(m_db, QStringLiteral("CREATE INDEX ") +
                      QuoteSqlIdentifier(WorkTableName(QStringLiteral("wtardex3i"), m_key)) +
                      QStringLiteral(" ON ") + firsts.Sql() +
                      QStringLiteral(" (ev, tipus, bizszam)"));
    SqlExec(m_db, QStringLiteral("UPDATE ") + w + QStringLiteral(" w, ") + firsts.Sql() +
                      QStringLiteral(" m SET w.behajtas = 0 WHERE m.ev = w.ev"
                                     " AND m.tipus = w.tipus AND m.bizszam = w.bizszam"
                                     " AND w.behajtas > 0 AND CONCAT(IF(w.kiegy_datum LIKE"
                                     " '____.__.__', w.kiegy_datum, '9999.99.99'),"
                                     " LPAD(w.id, 11, '0')) <> m.maxkiegy"));
    SqlExec(m_db, QStringLiteral("UPDATE ") + w +
                      QStringLiteral(" SET behajtas_eur = IF(behajtas > 0, 1, 0)"));
    SqlExec(m_db, QStringLiteral("DELETE FROM ") + w +
                      QStringLiteral(" WHERE behajtas <= 0 AND tardex <= 0"));
    firsts.Drop();
    sums.Drop();
}

int TardexComputation::ConvertRecoveryCost(const TardexRates &rates)
{
    const QString w = Table();
    const QList<QStringList> rows = SqlTextRows(
        m_db, QStringLiteral("SELECT id, DATE_FORMAT(esdat, '%Y-%m-%d'), behajtas"
                             " FROM ") +
                  w + QStringLiteral(" WHERE behajtas_eur = 1 AND ") + TardexRowFilter(m_params) +
                  QStringLiteral(" ORDER BY pnev, pazon, id"));
    QMap<QString, double> byDay;
    int left = 0;
    for (const QStringList &row : rows) {
        const QString day = row.value(1);
        double rate = 0;
        if (byDay.contains(day)) {
            rate = byDay.value(day);
        } else {
            const bool failedBefore = rates.failed && rates.failed();
            rate = failedBefore ? 0 : rates.eurRate(QDate::fromString(day, Qt::ISODate));
            byDay.insert(day, rate);
            // After a failed request has been told, the missing days are not told one by one.
            if (!(rate > 0) && !(rates.failed && rates.failed()) && rates.message)
                rates.message(QStringLiteral("Nincs MNB árfolyam "),
                              QString(day).replace('-', '.') + QStringLiteral(" dátumhoz"));
        }
        if (!(rate > 0)) {
            ++left;
            continue;
        }
        const double forints = RoundHalfEven(row.value(2).toDouble() * rate);
        SqlExec(m_db, QStringLiteral("UPDATE ") + w + QStringLiteral(" SET behajtas = ") +
                          QString::number(forints, 'f', 2) +
                          QStringLiteral(", behajtas_eur = 0 WHERE id = ") +
                          QString::number(row.value(0).toInt()));
    }
    return left;
}

int TardexRowsInEur(TUniSQLDatabase &company, const TardexParams &params,
                    const QString &workstationKey)
{
    return SqlInteger(company,
                      QStringLiteral("SELECT COUNT(*) FROM ") +
                          QuoteSqlIdentifier(TardexTableName(workstationKey)) +
                          QStringLiteral(" WHERE behajtas_eur = 1 AND behajtas <> 0 AND ") +
                          TardexRowFilter(params));
}

void DeleteTardexRow(TUniSQLDatabase &company, const QString &workstationKey, int id)
{
    SqlExec(company, QStringLiteral("DELETE FROM ") +
                         QuoteSqlIdentifier(TardexTableName(workstationKey)) +
                         QStringLiteral(" WHERE id = ") + QString::number(id));
}

} // namespace wz
