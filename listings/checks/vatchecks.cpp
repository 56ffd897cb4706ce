// Checks of the VAT data: the technical check of the VAT lines (2), the VAT
// of the analytics against the VAT accounts (3), the VAT to be split (23)
// and the negative VAT of received credit notes (25).
#include "listings/checks/checks.h"

#include "core/sql/namedlock.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/tablelocks.h"
#include "core/sql/worktable.h"
#include "core/text/amounttext.h"
#include "core/text/datetext.h"
#include "core/text/money.h"

#include <QRegularExpression>

#include <optional>

namespace wz {

namespace {

QList<CheckColumn> VatKey()
{
    return {{QStringLiteral("Év"), QStringLiteral("EV"), 34},
            {QStringLiteral("Napló"), QStringLiteral("NAPLO"), 34},
            {QStringLiteral("Biz.szam"), QStringLiteral("BIZSZAM"), 70}};
}

// The VAT types of check 3 and the share of their VAT that counts.
struct VatShare {
    QStringList types;
    const char *share; // an SQL factor
    bool positiveOnly; // only VAT above zero is taken
};
const QList<VatShare> &Check3Shares()
{
    static const QList<VatShare> shares{
        {{"N",  "NGK",  "TIMP", "MG",   "SBEF", "SBLN", "KLFU", "EGY",
          "LM", "IMP",  "SB",   "HCK",  "BLT",  "KUL",  "ELO",  "TAM",
          "KE", "HULL", "N25",  "TIM2", "IMP2", "KE25", "N20",  "N27"},
         "1",
         false},
        {{"TEL"}, "0.7", true},
        {{"TEL7", "T725", "T727", "T525"}, "0.7", false},
        {{"TEL5"}, "0.5", false},
    };
    return shares;
}
// The analytics and the books may differ by this much (forints).
constexpr const char *kCheck3Tolerance = "0.6";

QString Check3ShareSql()
{
    QString sql = QStringLiteral("CASE");
    for (const VatShare &s : Check3Shares())
        sql += QStringLiteral(" WHEN AFATIPUS IN (") + SqlTextList(s.types) + QLatin1Char(')') +
               (s.positiveOnly ? QStringLiteral(" AND AFAFT>0") : QString()) +
               QStringLiteral(" THEN AFAFT*") + QLatin1String(s.share);
    return sql + QStringLiteral(" ELSE 0 END");
}

// Any account beginning with one of the VAT prefixes.
QString VatAccount(const QString &column)
{
    return QStringLiteral("(T.%1 LIKE '466%' OR T.%1 LIKE '467%' OR T.%1 LIKE '468%')").arg(column);
}

const QString kLiveT = QStringLiteral("COALESCE(T.HIBAJEL,'')<>'S'");

} // namespace

namespace {

const QStringList kVatAmounts{"BRUTTODEV", "NETTODEV", "AFADEV", "BRUTTOFT", "NETTOFT", "AFAFT"};
const QStringList kGroupSums{"sbdev", "sndev", "sadev", "sbft", "snft", "saft"};

// The columns of the VAT table, in the server's order, but the amounts.
QStringList MergeKeyColumns(TUniSQLDatabase &company, const QString &table)
{
    QStringList keys;
    for (const QStringList &row :
         SqlTextRows(company, QStringLiteral("SHOW COLUMNS FROM ") + table)) {
        const QString name = row.value(0).trimmed();
        if (kVatAmounts.contains(name.toUpper()))
            continue;
        static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_]+$"));
        if (!plain.match(name).hasMatch())
            throw EMessageError(QStringLiteral("Hibás oszlopnév: ") + name);
        keys << name;
    }
    return keys;
}

const QString kWorkTableError = QStringLiteral(
    "Hiba történt a többszörözés javításához szükséges munkatábla létrehozása közben,"
    " ezért a hibavizsgálat nem folytatható.");

} // namespace

CheckOutcome RunCheck2(TUniSQLDatabase &company, const CheckTarget &target, int year)
{
    const bool merge = year > 2012;
    const QString vatTable = merge ? QStringLiteral("AFA2013") : QStringLiteral("AFA2002");
    // The merge rewrites statement lines: never beside a statement run.
    std::optional<TNamedRunLock> statementLock;
    if (merge) {
        statementLock.emplace(company, VatStatementRunName);
        if (!statementLock->Held())
            throw CheckInputError(kVatStatementBusy);
    }
    const QList<SqlParam> params{{QStringLiteral("PEV"), QString::number(year)}};
    const QStringList keys = MergeKeyColumns(company, vatTable);

    QStringList sums;
    for (int i = 0; i < kVatAmounts.size(); ++i)
        sums << QStringLiteral("SUM(") + kVatAmounts[i] + QStringLiteral(") AS ") + kGroupSums[i];
    const QString order = QStringLiteral("EV, NAPLO, BIZSZAM, AFATIPUS, TENYLKIMUT");
    std::optional<TWorkTable> groupTable;
    QString groups;
    try {
        groupTable.emplace(company, QStringLiteral("tovi_hjav1"), target.workstationKey);
        groups = groupTable->Sql();
        // Rows without one of the five key values do not make a group bigger.
        SqlExec(company,
                QStringLiteral("CREATE TABLE ") + groups + QStringLiteral(" AS SELECT ") +
                    QuoteSqlIdentifiers(keys) + QStringLiteral(", ") +
                    sums.join(QStringLiteral(", ")) +
                    QStringLiteral(", ROW_NUMBER() OVER (ORDER BY ") + order +
                    QStringLiteral(") AS HJAV_SOR FROM ") + vatTable +
                    QStringLiteral(" WHERE EV=:PEV GROUP BY ") + QuoteSqlIdentifiers(keys) +
                    QStringLiteral(" HAVING SUM(CASE WHEN EV IS NULL OR NAPLO IS NULL OR BIZSZAM"
                                   " IS NULL OR AFATIPUS IS NULL OR TENYLKIMUT IS NULL THEN 0"
                                   " ELSE 1 END)>1"),
                params);
    } catch (const EDatabaseError &) {
        throw EMessageError(kWorkTableError);
    }

    CheckOutcome outcome;
    // A group's merged line is stored unless its six sums are all zero;
    // the report asks the merge's own condition.
    QStringList zero;
    for (const QString &s : kGroupSums)
        zero << s + QStringLiteral("=0");
    if (merge) {
        // All groups or none: a failure rolls every merged group back.
        const int count = SqlInteger(company, QStringLiteral("SELECT COUNT(*) FROM ") + groups);
        QStringList sameKey;
        for (const QString &k : keys)
            sameKey << QStringLiteral("G.`%1`<=>AFA2013.`%1`").arg(k);
        company.StartTransaction();
        try {
            for (int n = 1; n <= count; ++n) {
                const QList<SqlParam> group{{QStringLiteral("PEV"), QString::number(year)},
                                            {QStringLiteral("PSOR"), QString::number(n)}};
                SqlExec(company,
                        QStringLiteral("DELETE FROM AFA2013 WHERE EV=:PEV AND EXISTS (SELECT 1"
                                       " FROM ") +
                            groups + QStringLiteral(" G WHERE G.HJAV_SOR=:PSOR AND ") +
                            sameKey.join(QStringLiteral(" AND ")) + QLatin1Char(')'),
                        group);
                SqlExec(company,
                        QStringLiteral("INSERT INTO AFA2013 (") + QuoteSqlIdentifiers(keys) +
                            QStringLiteral(", ") + kVatAmounts.join(QStringLiteral(", ")) +
                            QStringLiteral(") SELECT ") + QuoteSqlIdentifiers(keys) +
                            QStringLiteral(", ") + kGroupSums.join(QStringLiteral(", ")) +
                            QStringLiteral(" FROM ") + groups +
                            QStringLiteral(" WHERE HJAV_SOR=:PSOR AND NOT (") +
                            zero.join(QStringLiteral(" AND ")) + QLatin1Char(')'),
                        group);
            }
        } catch (...) {
            company.Rollback();
            company.Commit();
            throw;
        }
        company.Commit();
    }

    TUniSQLQuery result;
    OpenCheckQuery(
        result, company,
        QStringLiteral("SELECT 0 AS HIBA, A.EV, A.NAPLO, A.BIZSZAM, A.AFATIPUS,"
                       " A.BRUTTODEV AS OSSZEG, 0 AS URES FROM AFA2002 A WHERE A.EV=:PEV"
                       " AND NOT EXISTS (SELECT 1 FROM BIZFEJ F WHERE F.EV=A.EV"
                       " AND F.TIPUS=A.NAPLO AND F.BIZSZAM=A.BIZSZAM) UNION SELECT 1, EV,"
                       " NAPLO, BIZSZAM, AFATIPUS, sbdev, MIN(CASE WHEN NOT (") +
            zero.join(QStringLiteral(" AND ")) + QStringLiteral(") THEN 0 ELSE 1 END) FROM ") +
            groups +
            QStringLiteral(" GROUP BY EV, NAPLO, BIZSZAM, AFATIPUS, sbdev"
                           " ORDER BY HIBA, EV, NAPLO, BIZSZAM"),
        year);
    CheckReport report(
        CheckReportFrame(
            QStringLiteral("Hszur2"), QStringLiteral("Hibás ÁFA sorok "),
            VatKey() +
                QList<CheckColumn>{
                    {QStringLiteral("ÁFA típus"), QStringLiteral("AFATIPUS"), 50},
                    CheckColumn::Amount(QStringLiteral("Összeg"), QStringLiteral("OSSZEG"), 90),
                    {QStringLiteral("Javítási művelet"), QStringLiteral("MUVELET"), 200, false}}),
        &result);
    report.SetHeader(CheckCompanyName(company, year), year);
    report.faults = result.RecordCount();
    QList<std::pair<QString, QString>> headerless;
    report.onDetail = [&] {
        QString operation;
        if (result.FieldByName(QStringLiteral("HIBA")).AsInteger() == 0) {
            operation = QStringLiteral("törölve");
            headerless << std::pair{result.FieldByName(QStringLiteral("NAPLO")).AsString(),
                                    result.FieldByName(QStringLiteral("BIZSZAM")).AsString()};
        } else if (!merge) {
            operation = QStringLiteral("nem történt javítás");
        } else if (result.FieldByName(QStringLiteral("URES")).AsInteger() != 0) {
            // The merged line summed to nothing and was not stored.
            operation = QStringLiteral("felesleges 0 összegű sor törölve");
        } else {
            operation = QStringLiteral("többszörözött rekordok törölve");
        }
        report.SetHint(QStringLiteral("MUVELET"), operation);
    };
    report.Write(target);
    result.Close();
    outcome.faults = report.faults;
    groupTable.reset();

    // A header stored meanwhile keeps its lines: the test is made again
    // under the lock.
    TTableLock locked(company, QStringLiteral("LOCK TABLES AFA2002 WRITE, BIZFEJ READ"),
                      TableLockWait::Once());
    for (const auto &[journal, number] : headerless) {
        const QList<SqlParam> key{{QStringLiteral("PEV"), QString::number(year)},
                                  {QStringLiteral("PNAPLO"), journal},
                                  {QStringLiteral("PBIZSZAM"), number}};
        try {
            SqlExec(company,
                    QStringLiteral("DELETE FROM AFA2002 WHERE EV=:PEV AND NAPLO=':PNAPLO'"
                                   " AND BIZSZAM=':PBIZSZAM' AND NOT EXISTS (SELECT 1 FROM"
                                   " BIZFEJ WHERE EV=:PEV AND TIPUS=':PNAPLO'"
                                   " AND BIZSZAM=':PBIZSZAM')"),
                    key);
        } catch (const EDatabaseError &) {
            outcome.failures << RepairFailure{QStringLiteral("Nem sikerült törölni"),
                                              RepairKeyText(year, journal, number)};
        }
    }
    return outcome;
}

CheckOutcome RunCheck3(TUniSQLDatabase &company, const CheckTarget &target, int year)
{
    const QString k = target.workstationKey;
    TWorkTable booksTable(company, QStringLiteral("TOVIELL"), k);
    const TWorkTable booksGTable(company, QStringLiteral("GTOVIELL"), k);
    const TWorkTable vatTable(company, QStringLiteral("TOVIELL2"), k);
    const TWorkTable vatGTable(company, QStringLiteral("GTOVIELL2"), k);
    const QString books = booksTable.Sql(), booksG = booksGTable.Sql();
    const QString vat = vatTable.Sql(), vatG = vatGTable.Sql();
    const QList<SqlParam> params{{QStringLiteral("PEV"), QString::number(year)}};

    SqlExec(company, QStringLiteral("CREATE TABLE ") + books +
                         QStringLiteral(" (EV SMALLINT, TIPUS CHARACTER(2), BIZSZAM CHARACTER(10),"
                                        " FT NUMERIC(14,2))"));
    // Deductible VAT debited, payable VAT credited count plus; their
    // reversals minus; moves between VAT accounts do not count. Cancelled
    // lines count too: a cancelled voucher keeps its VAT analytics.
    struct Side {
        const char *account, *prefix, *other, *sign;
    };
    for (const Side &s : {Side{"KONT1", "466", "KONT2", ""}, Side{"KONT2", "467", "KONT1", ""},
                          Side{"KONT2", "466", "KONT1", "-"}, Side{"KONT1", "467", "KONT2", "-"}})
        SqlExec(company,
                QStringLiteral("INSERT INTO ") + books +
                    QStringLiteral(" SELECT T.EV, T.TIPUS, T.BIZSZAM, %1SUM(T.FT) FROM BIZTET T"
                                   " WHERE T.EV=:PEV")
                        .arg(QLatin1String(s.sign)) +
                    QStringLiteral(" AND T.%1 LIKE '%2%' AND NOT ")
                        .arg(QLatin1String(s.account), QLatin1String(s.prefix)) +
                    VatAccount(QLatin1String(s.other)) +
                    QStringLiteral(" GROUP BY T.EV, T.TIPUS, T.BIZSZAM"),
                params);
    SqlExec(company, QStringLiteral("CREATE TABLE ") + booksG +
                         QStringLiteral(" AS SELECT EV, TIPUS, BIZSZAM, SUM(FT) AS FT FROM ") +
                         books + QStringLiteral(" GROUP BY EV, TIPUS, BIZSZAM"));
    booksTable.Drop();

    SqlExec(company,
            QStringLiteral("CREATE TABLE ") + vat +
                QStringLiteral(" AS SELECT EV, NAPLO, BIZSZAM, FL, ") + Check3ShareSql() +
                QStringLiteral(" AS AFAFT FROM AFA2002 WHERE EV=:PEV AND NAPLO<>'NY'"),
            params);
    SqlExec(company, QStringLiteral("CREATE TABLE ") + vatG +
                         QStringLiteral(" AS SELECT EV, NAPLO, BIZSZAM, FL, SUM(AFAFT) AS AFAFT"
                                        " FROM ") +
                         vat + QStringLiteral(" GROUP BY EV, NAPLO, BIZSZAM, FL"));
    SqlExec(company, QStringLiteral("CREATE INDEX ") +
                         QuoteSqlIdentifier(booksGTable.Name() + QStringLiteral("_I1")) +
                         QStringLiteral(" ON ") + booksG + QStringLiteral(" (EV, TIPUS, BIZSZAM)"));

    TUniSQLQuery result;
    OpenCheckQuery(result, company,
                   QStringLiteral("SELECT A.EV, A.NAPLO, A.BIZSZAM, A.AFAFT, G.FT, A.FL,"
                                  " G.FT IS NULL AS NINCS FROM ") +
                       vatG + QStringLiteral(" A LEFT JOIN ") + booksG +
                       QStringLiteral(" G ON G.EV=A.EV AND G.TIPUS=A.NAPLO AND G.BIZSZAM=A.BIZSZAM"
                                      " WHERE A.AFAFT<>0 AND (G.FT IS NULL OR G.FT=0"
                                      " OR ABS(ABS(A.AFAFT)-ABS(G.FT))>") +
                       QLatin1String(kCheck3Tolerance) +
                       QStringLiteral(") ORDER BY A.EV, A.NAPLO, A.BIZSZAM"),
                   year);
    CheckReport report(
        CheckReportFrame(
            QStringLiteral("Hszur3"), QStringLiteral("ÁFA ADATOK ÖSSZEHASONLÍTÁSA A KÖNYVELÉSSEL "),
            VatKey() + QList<CheckColumn>{CheckColumn::Amount(QStringLiteral("ÁFA analitikában"),
                                                              QStringLiteral("AFAFT"), 100),
                                          {QStringLiteral("Könyvelésben"),
                                           QStringLiteral("KONYVELT"), 100, false},
                                          {QString(), QStringLiteral("FL"), 20}}),
        &result);
    report.SetHeader(CheckCompanyName(company, year), year);
    report.faults = result.RecordCount();
    // A voucher without VAT postings has no book total, not a zero one.
    report.onDetail = [&] {
        report.SetHint(QStringLiteral("KONYVELT"),
                       result.FieldByName(QStringLiteral("NINCS")).AsInteger() != 0
                           ? QString()
                           : MoneyText(result.FieldByName(QStringLiteral("FT")).AsFloat()));
    };
    report.Write(target);
    CheckOutcome outcome;
    outcome.faults = report.faults;
    return outcome;
}

CheckOutcome RunCheck23(TUniSQLDatabase &company, const CheckTarget &target, int year,
                        const QString &account1, const QString &account2, const QDate &listDate)
{
    const TWorkTable markedTable(company, QStringLiteral("TOVIM1"), target.workstationKey);
    const TWorkTable postedTable(company, QStringLiteral("TOVIM2"), target.workstationKey);
    const QString marked = markedTable.Sql(), posted = postedTable.Sql();
    const QList<SqlParam> params{{QStringLiteral("PEV"), QString::number(year)},
                                 {QStringLiteral("PKONT1"), account1},
                                 {QStringLiteral("PKONT2"), account2}};
    SqlExec(company,
            QStringLiteral("CREATE TABLE ") + marked +
                QStringLiteral(" AS SELECT DISTINCT A.EV, A.NAPLO, A.BIZSZAM FROM AFA2002 A"
                               " JOIN BIZFEJ F ON F.EV=A.EV AND F.TIPUS=A.NAPLO"
                               " AND F.BIZSZAM=A.BIZSZAM WHERE A.EV=:PEV AND A.MEGOSZT='I'"
                               " AND COALESCE(F.ALL1,'')<>'S'"
                               " AND A.AFATIPUS NOT IN ('AK','TM','AM','AA','EXP')"
                               " AND A.NAPLO<>'NY'"),
            params);
    SqlExec(company,
            QStringLiteral("CREATE TABLE ") + posted +
                QStringLiteral(" AS SELECT DISTINCT T.EV, T.TIPUS, T.BIZSZAM FROM BIZTET T"
                               " WHERE T.EV=:PEV AND ") +
                kLiveT +
                QStringLiteral(" AND (T.KONT1 IN (':PKONT1',':PKONT2')"
                               " OR T.KONT2 IN (':PKONT1',':PKONT2')) AND T.TIPUS<>'NY'"),
            params);
    TUniSQLQuery result;
    OpenCheckQuery(
        result, company,
        QStringLiteral("SELECT M.EV, M.NAPLO, M.BIZSZAM,"
                       " 'KONTIROZÁS SZERINT NEM MEGOSZTANDÓ' AS HIBA FROM ") +
            marked + QStringLiteral(" M WHERE NOT EXISTS (SELECT 1 FROM ") + posted +
            QStringLiteral(" P WHERE P.EV=M.EV AND P.TIPUS=M.NAPLO AND P.BIZSZAM=M.BIZSZAM)"
                           " UNION SELECT P.EV, P.TIPUS, P.BIZSZAM,"
                           " 'ÁFA KÉPERNYŐN NEM MEGOSZTANDÓ' FROM ") +
            posted + QStringLiteral(" P WHERE NOT EXISTS (SELECT 1 FROM ") + marked +
            QStringLiteral(" M WHERE P.EV=M.EV AND P.TIPUS=M.NAPLO AND P.BIZSZAM=M.BIZSZAM)"
                           " ORDER BY EV, NAPLO, BIZSZAM"),
        year);
    CheckReportFrame frame(QStringLiteral("HSZUR23"), QStringLiteral("Megosztandó ÁFA ellenőrzés"),
                           {{QStringLiteral("Év"), QStringLiteral("EV"), 34},
                            {QStringLiteral("Napló"), QStringLiteral("NAPLO"), 34},
                            {QStringLiteral("Biz.szám"), QStringLiteral("BIZSZAM"), 70},
                            {QStringLiteral("Hiba"), QStringLiteral("HIBA"), 240}},
                           {{QStringLiteral("Kontírszámok:"), QStringLiteral("KONTIROK")}});
    frame.countUnit.clear();
    CheckReport report(frame, &result);
    report.SetHeader(CheckCompanyName(company, year), year);
    report.SetHint(QStringLiteral("TABLODATUM"), DateDisplayText(listDate));
    report.SetHint(QStringLiteral("KONTIROK"), account1 + QStringLiteral("  ") + account2);
    report.faults = result.RecordCount();
    report.Write(target);
    CheckOutcome outcome;
    outcome.faults = report.faults;
    return outcome;
}

CheckOutcome RunCheck25(TUniSQLDatabase &company, const CheckTarget &target, int year,
                        bool repairOpen, bool repairClosed)
{
    if (year < 2008)
        throw CheckInputError(QStringLiteral("2008 -nál kisebb évet ne írjon be"));
    if (repairOpen && repairClosed)
        throw CheckInputError(QStringLiteral("Egyszerre csak az egyik javítást jelölje be!"));
    const QList<SqlParam> params{{QStringLiteral("PEV"), QString::number(year)}};
    const QString creditNotes =
        QStringLiteral("EV=:PEV AND AFAFT<0 AND (EV, NAPLO, BIZSZAM) IN (SELECT EV, TIPUS, BIZSZAM"
                       " FROM BIZFEJ WHERE EV=:PEV AND JELLEG='BJ')");
    CheckOutcome outcome;
    if (repairOpen || repairClosed) {
        {
            TTableLock locked(company, QStringLiteral("LOCK TABLES AFA2002 WRITE, BIZFEJ READ"),
                              TableLockWait::Once());
            SqlExec(company,
                    QStringLiteral("UPDATE AFA2002 SET BRUTTOFT=-BRUTTOFT, NETTOFT=-NETTOFT,"
                                   " AFAFT=-AFAFT, BRUTTODEV=-BRUTTODEV, NETTODEV=-NETTODEV,"
                                   " AFADEV=-AFADEV WHERE ") +
                        creditNotes + QStringLiteral(" AND TRIM(COALESCE(TENYLKIMUT,''))") +
                        (repairOpen ? QStringLiteral("=''") : QStringLiteral("<>''")),
                    params);
        }
        outcome.notices << CheckNotice{QStringLiteral("Levonható helyesbítések javítása elkészült"),
                                       {}};
    }
    TUniSQLQuery result;
    OpenCheckQuery(result, company,
                   QStringLiteral("SELECT EV, NAPLO, BIZSZAM, TENYLKIMUT, BRUTTOFT, NETTOFT, AFAFT,"
                                  " FL FROM AFA2002 WHERE ") +
                       creditNotes + QStringLiteral(" ORDER BY BIZSZAM"),
                   year);
    outcome.faults = WriteCheckList(
        company, target,
        CheckReportFrame(
            QStringLiteral("Hszur25"), QStringLiteral("Levonható helyesbítések ellenőrzése"),
            {{QStringLiteral("Év"), QStringLiteral("EV"), 34},
             {QStringLiteral("Napló"), QStringLiteral("NAPLO"), 34},
             {QStringLiteral("Biz.szám"), QStringLiteral("BIZSZAM"), 70},
             {QStringLiteral("ÁFA bevallás"), QStringLiteral("TENYLKIMUT"), 70},
             CheckColumn::Amount(QStringLiteral("Bruttó"), QStringLiteral("BRUTTOFT"), 80),
             CheckColumn::Amount(QStringLiteral("Nettó"), QStringLiteral("NETTOFT"), 80),
             CheckColumn::Amount(QStringLiteral("ÁFA"), QStringLiteral("AFAFT"), 80),
             {QStringLiteral("ÁFA irány"), QStringLiteral("FL"), 50}}),
        result, year);
    return outcome;
}

} // namespace wz
