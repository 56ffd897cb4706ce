// Checks of voucher structure: headers without lines (0), lines without a
// header (1), account codes (4), debit and credit balance (8), work numbers
// (15), partners (16) and doubled headers (17).
#include "listings/checks/checks.h"

#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/tablelocks.h"
#include "core/sql/voucherkey.h"
#include "core/sql/worktable.h"

#include <QSet>

namespace wz {

namespace {

// Cancelled lines (HIBAJEL "S") are left out of every check of line contents.
const QString kLiveLine = QStringLiteral("COALESCE(T.HIBAJEL,'')<>'S'");

// The voucher tables the repairs of checks 0 and 1 write.
const QString kHeaderRepairLock = QStringLiteral("LOCK TABLES BIZFEJ WRITE, BIZTET WRITE");

QList<CheckColumn> KeyColumns()
{
    return {{QStringLiteral("Év"), QStringLiteral("EV"), 34},
            {QStringLiteral("Napló"), QStringLiteral("TIPUS"), 34},
            {QStringLiteral("Biz.szam"), QStringLiteral("BIZSZAM"), 70}};
}

QList<CheckColumn> KeyColumnsAnd(const QList<CheckColumn> &more)
{
    return KeyColumns() + more;
}

VoucherKey RowKey(TUniSQLQuery &q)
{
    return {q.FieldByName(QStringLiteral("EV")).AsInteger(),
            q.FieldByName(QStringLiteral("TIPUS")).AsString(),
            q.FieldByName(QStringLiteral("BIZSZAM")).AsString()};
}

QString KeyText(const VoucherKey &k)
{
    return RepairKeyText(k.year, k.journal, k.number);
}

// A check that lists one query of the year and repairs nothing.
CheckOutcome ListOnly(TUniSQLDatabase &company, const CheckTarget &target, int year,
                      const CheckReportFrame &frame, const QString &sql,
                      const QList<SqlParam> &params = {})
{
    TUniSQLQuery result;
    OpenCheckQuery(result, company, sql, year, params);
    CheckOutcome outcome;
    outcome.faults = WriteCheckList(company, target, frame, result, year);
    return outcome;
}

} // namespace

CheckOutcome RunCheck0(TUniSQLDatabase &company, const CheckTarget &target, int year)
{
    {
        TTableLock locked(company, kHeaderRepairLock, TableLockWait::Once());
        SqlExec(company, QStringLiteral("DELETE FROM BIZTET WHERE EV=:PEV AND FT=0 AND DEV=0"),
                {{QStringLiteral("PEV"), QString::number(year)}});
    }

    const QString orphans =
        QStringLiteral(" FROM BIZFEJ F LEFT JOIN BIZTET T ON T.EV=F.EV AND T.TIPUS=F.TIPUS"
                       " AND T.BIZSZAM=F.BIZSZAM WHERE F.EV=:PEV AND T.EV IS NULL");
    TUniSQLQuery result;
    OpenCheckQuery(result, company,
                   QStringLiteral("SELECT F.EV, F.TIPUS, F.BIZSZAM, F.EBIZSZAM, F.DATUM2, F.DEV1,"
                                  " F.DEV2, F.PENZNEM") +
                       orphans + QStringLiteral(" ORDER BY F.EV, F.TIPUS, F.BIZSZAM"),
                   year);
    const int count = SqlInteger(company, QStringLiteral("SELECT COUNT(*)") + orphans,
                                 {{QStringLiteral("PEV"), QString::number(year)}});

    CheckOutcome outcome;
    outcome.faults = WriteCheckList(
        company, target,
        CheckReportFrame(
            QStringLiteral("Hszur0"),
            QStringLiteral("TÖRÖLT Bizonylat fejek amikhez nem voltak tételek"),
            KeyColumnsAnd({{QStringLiteral("EBizszam"), QStringLiteral("EBIZSZAM"), 100},
                           {QStringLiteral("Bizonylat Kelte"), QStringLiteral("DATUM2"), 70},
                           {QStringLiteral("Összegek"), QStringLiteral("DEV1"), 80},
                           {QString(), QStringLiteral("DEV2"), 80},
                           {QString(), QStringLiteral("PENZNEM"), 30}})),
        result, year, count);

    QList<VoucherKey> keys;
    for (result.First(); !result.Eof(); result.Next())
        keys << RowKey(result);
    {
        TTableLock locked(company, kHeaderRepairLock, TableLockWait::Once());
        for (const VoucherKey &k : keys) {
            try {
                // A voucher that got its lines since the search keeps its header.
                SqlExec(company,
                        QStringLiteral("DELETE FROM BIZFEJ WHERE ") + VoucherKeyCondition(k) +
                            QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM BIZTET WHERE ") +
                            VoucherKeyCondition(k) + QStringLiteral(")"));
                ++outcome.repaired;
            } catch (const EDatabaseError &) {
                outcome.failures << RepairFailure{QStringLiteral("Nem sikerült törölni"),
                                                  KeyText(k)};
            }
        }
    }
    return outcome;
}

CheckOutcome RunCheck1(TUniSQLDatabase &company, const CheckTarget &target, int year)
{
    const QString orphans =
        QStringLiteral(" FROM BIZTET T LEFT JOIN BIZFEJ F ON F.EV=T.EV AND F.TIPUS=T.TIPUS"
                       " AND F.BIZSZAM=T.BIZSZAM WHERE T.EV=:PEV AND F.EV IS NULL");
    TUniSQLQuery result;
    // Month and kind in the order too: the first combination of a voucher
    // is the one its header takes.
    OpenCheckQuery(result, company,
                   QStringLiteral("SELECT DISTINCT T.EV, T.TIPUS, T.BIZSZAM, T.HO, T.JELLEG") +
                       orphans +
                       QStringLiteral(" ORDER BY T.EV, T.TIPUS, T.BIZSZAM, T.HO, T.JELLEG"),
                   year);
    const int count = SqlInteger(company, QStringLiteral("SELECT COUNT(*)") + orphans,
                                 {{QStringLiteral("PEV"), QString::number(year)}});

    CheckOutcome outcome;
    outcome.faults =
        WriteCheckList(company, target,
                       CheckReportFrame(QStringLiteral("Hszur1"),
                                        QStringLiteral("Pótolt Bizonylat fejek "), KeyColumns()),
                       result, year, count);

    struct Restore {
        VoucherKey key;
        int month;
        QString kind;
    };
    QList<Restore> restores;
    QSet<QString> seen;
    for (result.First(); !result.Eof(); result.Next()) {
        const VoucherKey k = RowKey(result);
        const QString text = KeyText(k);
        if (seen.contains(text))
            continue; // the key of BIZFEJ is unique: one header a voucher
        seen.insert(text);
        restores << Restore{k, result.FieldByName(QStringLiteral("HO")).AsInteger(),
                            result.FieldByName(QStringLiteral("JELLEG")).AsString()};
    }
    const QString today = FormatSqlDate(QDate::currentDate());
    {
        TTableLock locked(company, kHeaderRepairLock, TableLockWait::Once());
        for (const Restore &r : restores) {
            try {
                SqlExec(
                    company,
                    QStringLiteral(
                        "INSERT INTO BIZFEJ (EV, TIPUS, BIZSZAM, HO, JELLEG, EBIZSZAM, DATUM1,"
                        " DATUM2, DATUM3, FELDAT, MODDAT, FT1, FT2, FT3, FT4, DEV1, DEV2, DEV3,"
                        " DEV4, PENZNEM, SZOVEG1, SZOVEG2, SZOVEG3, SZOVEG4, KONYVELENDO, KKAMAT,"
                        " ALL1, ALL2, ADATOK, UTALAS, FELSZOLITAS, TARDEX, PERES, ATVETT,"
                        " EGYEBADATOK, LEV3, FELH, GEP) VALUES (:PEV, ':PTIP', ':PSZAM', :PHO,"
                        " ':PJELL', '', :PDAT, :PDAT, :PDAT, :PDAT, :PDAT, 0, 0, 0, 0, 0, 0, 0, 0,"
                        " 'HUF', ':PSZOV', '', '', '', 0, 0, '', '', '', '', '', '', '', '', '',"
                        " '', '', '')"),
                    {{QStringLiteral("PEV"), QString::number(r.key.year)},
                     {QStringLiteral("PTIP"), r.key.journal},
                     {QStringLiteral("PSZAM"), r.key.number},
                     {QStringLiteral("PHO"), QString::number(r.month)},
                     {QStringLiteral("PJELL"), r.kind},
                     {QStringLiteral("PDAT"), today},
                     {QStringLiteral("PSZOV"),
                      QStringLiteral("Hiba szűrő által alap értelmezett adatokkal felt. BIZFEJ")}});
                ++outcome.repaired;
            } catch (const EDatabaseError &) {
                outcome.failures << RepairFailure{QStringLiteral("Nem sikerült pótolni"),
                                                  KeyText(r.key)};
            }
        }
    }
    return outcome;
}

CheckOutcome RunCheck4(TUniSQLDatabase &company, const CheckTarget &target, int year,
                       bool oneSidedGeneral)
{
    // Branch by branch: a missing or collective debit account, the same on
    // the credit side, then the empty sides of journals of the year.
    const QString wrong =
        QStringLiteral("SELECT %1 AS AG, T.EV, T.TIPUS, T.BIZSZAM, T.KONT1, T.KONT2 FROM BIZTET T"
                       " LEFT JOIN GYUJTOK G ON G.EV=T.EV AND G.GYAZON=T.%2 WHERE T.EV=:PEV AND ") +
        kLiveLine + QStringLiteral(" AND T.%2>'0' AND (G.GYAZON IS NULL OR G.TIPUS='LC')");
    const QString empty =
        QStringLiteral("SELECT %1 AS AG, T.EV, T.TIPUS, T.BIZSZAM, T.KONT1, T.KONT2 FROM BIZTET T"
                       " JOIN BIZTIP N ON N.EV=T.EV AND N.AZON=T.TIPUS WHERE T.EV=:PEV AND ") +
        kLiveLine + QStringLiteral(" AND T.%2='' AND T.TIPUS<>'KO' :PVEGYES");
    const QString sql = wrong.arg(1).arg(QStringLiteral("KONT1")) + QStringLiteral(" UNION ALL ") +
                        wrong.arg(2).arg(QStringLiteral("KONT2")) + QStringLiteral(" UNION ALL ") +
                        empty.arg(3).arg(QStringLiteral("KONT1")) + QStringLiteral(" UNION ALL ") +
                        empty.arg(4).arg(QStringLiteral("KONT2")) + QStringLiteral(" ORDER BY AG");
    return ListOnly(
        company, target, year,
        CheckReportFrame(QStringLiteral("Hszur4"), QStringLiteral("Kontírszámok ellenőrzése"),
                         KeyColumnsAnd({{QStringLiteral("Tartozik "), QStringLiteral("KONT1"), 70},
                                        {QStringLiteral("Követel"), QStringLiteral("KONT2"), 70}})),
        sql,
        {{QStringLiteral("PVEGYES"),
          oneSidedGeneral ? QStringLiteral("and N.JELLEG <> 'VE'") : QString()}});
}

CheckOutcome RunCheck8(TUniSQLDatabase &company, const CheckTarget &target, int year)
{
    const TWorkTable debit(company, QStringLiteral("WBTTELL"), target.workstationKey);
    const TWorkTable credit(company, QStringLiteral("WBTKELL"), target.workstationKey);
    const QString side = QStringLiteral(
        "CREATE TABLE %1 (EV integer, TIPUS char(2), BIZSZAM char(10), %3 numeric(14,2));"
        "INSERT INTO %1 SELECT T.EV, T.TIPUS, T.BIZSZAM, SUM(T.FT) FROM BIZTET T"
        " WHERE T.EV=:PEV AND %4 AND T.%5>='0' GROUP BY T.EV, T.TIPUS, T.BIZSZAM;"
        "CREATE INDEX %2 ON %1 (EV, TIPUS, BIZSZAM);");
    SqlExec(company,
            side.arg(debit.Sql(), QuoteSqlIdentifier(debit.Name() + QStringLiteral("I1")),
                     QStringLiteral("SUMT"), kLiveLine, QStringLiteral("KONT1")) +
                side.arg(credit.Sql(), QuoteSqlIdentifier(credit.Name() + QStringLiteral("I1")),
                         QStringLiteral("SUMK"), kLiveLine, QStringLiteral("KONT2")),
            {{QStringLiteral("PEV"), QString::number(year)}});

    const QString d = debit.Sql();
    const QString c = credit.Sql();
    const QString join =
        QStringLiteral(" ON A.EV=B.EV AND A.TIPUS=B.TIPUS AND A.BIZSZAM=B.BIZSZAM");
    const QString sql = QStringLiteral("SELECT A.EV, A.TIPUS, A.BIZSZAM, A.SUMT, B.SUMK FROM ") +
                        d + QStringLiteral(" A JOIN ") + c + QStringLiteral(" B") + join +
                        QStringLiteral(" WHERE ABS(A.SUMT-B.SUMK)>0.05 UNION ALL"
                                       " SELECT A.EV, A.TIPUS, A.BIZSZAM, A.SUMT, 0 FROM ") +
                        d + QStringLiteral(" A LEFT JOIN ") + c + QStringLiteral(" B") + join +
                        QStringLiteral(" WHERE B.EV IS NULL UNION ALL"
                                       " SELECT B.EV, B.TIPUS, B.BIZSZAM, 0, B.SUMK FROM ") +
                        c + QStringLiteral(" B LEFT JOIN ") + d + QStringLiteral(" A") + join +
                        QStringLiteral(" WHERE A.EV IS NULL ORDER BY EV, TIPUS, BIZSZAM");
    const CheckOutcome outcome = ListOnly(
        company, target, year,
        CheckReportFrame(QStringLiteral("Hszur8"),
                         QStringLiteral("Bizonylaton belül T/K egyensúly eltérések"),
                         KeyColumnsAnd({CheckColumn::Amount(QStringLiteral("Tartozik forgalom"),
                                                            QStringLiteral("SUMT"), 100),
                                        CheckColumn::Amount(QStringLiteral("Követel forgalom"),
                                                            QStringLiteral("SUMK"), 100)})),
        sql);
    return outcome;
}

CheckOutcome RunCheck15(TUniSQLDatabase &company, const CheckTarget &target, int year)
{
    return ListOnly(
        company, target, year,
        CheckReportFrame(
            QStringLiteral("Hszur15"), QStringLiteral("Munkaszám ellenőrzése"),
            KeyColumnsAnd({{QStringLiteral("Munkaszám"), QStringLiteral("GYAZON1"), 90}})),
        QStringLiteral("SELECT T.EV, T.TIPUS, T.BIZSZAM, T.GYAZON1 FROM BIZTET T"
                       " LEFT JOIN MUNKASZA M ON M.EV=T.EV AND M.GYAZON=T.GYAZON1"
                       " WHERE T.EV=:PEV AND ") +
            kLiveLine + QStringLiteral(" AND T.GYAZON1>'0' AND M.GYAZON IS NULL"));
}

CheckOutcome RunCheck16(TUniSQLDatabase &company, const CheckTarget &target, int year)
{
    return ListOnly(
        company, target, year,
        CheckReportFrame(QStringLiteral("Hszur16"), QStringLiteral("Partner kódók ellenőrzése"),
                         KeyColumnsAnd({{QStringLiteral("Partner"), QStringLiteral("PAZON"), 80}})),
        QStringLiteral("SELECT T.EV, T.TIPUS, T.BIZSZAM, T.PAZON FROM BIZTET T"
                       " LEFT JOIN PARTNER P ON P.PAZON=T.PAZON WHERE T.EV=:PEV AND ") +
            kLiveLine + QStringLiteral(" AND T.PAZON>'0' AND P.PAZON IS NULL"));
}

CheckOutcome RunCheck17(TUniSQLDatabase &company, const CheckTarget &target, int year)
{
    return ListOnly(company, target, year,
                    CheckReportFrame(QStringLiteral("Hszur17"),
                                     QStringLiteral("Dupla Bizonylatfej rekordok"), KeyColumns()),
                    QStringLiteral("SELECT EV, TIPUS, BIZSZAM FROM BIZFEJ WHERE EV=:PEV"
                                   " GROUP BY EV, TIPUS, BIZSZAM HAVING COUNT(*)>1"));
}

} // namespace wz
