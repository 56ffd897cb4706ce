// Checks of bank statements and of the direction of bank and cash lines:
// the closing balance from the lines (6), the chain of balances (7), the
// stored direction against the posting (21). Cancelled lines are looked at
// as the others are: a cancelled line keeps its amounts and its direction.
#include "listings/checks/checks.h"

#include "core/sql/sqlhelpers.h"
#include "core/sql/tablelocks.h"
#include "core/sql/worktable.h"
#include "core/text/amounttext.h"
#include "core/text/money.h"
#include <QtMath>

namespace wz {

namespace {

QList<CheckColumn> BankKey()
{
    return {{QStringLiteral("Év"), QStringLiteral("EV"), 34},
            {QStringLiteral("Napló"), QStringLiteral("TIPUS"), 34},
            {QStringLiteral("Biz.szam"), QStringLiteral("BIZSZAM"), 70}};
}

// Bank statements are kept in bank journals only.
void RequireBankJournal(TUniSQLDatabase &company, int year, const QString &journal)
{
    if (!SqlHasRow(
            company,
            QStringLiteral("SELECT AZON FROM BIZTIP WHERE EV=:PEV AND AZON=':PTIP'"
                           " AND JELLEG='BA'"),
            {{QStringLiteral("PEV"), QString::number(year)}, {QStringLiteral("PTIP"), journal}}))
        throw CheckInputError(kWrongJournalOrYear);
}

// A bank or cash account of the year on the given side of line T; money in
// transit never counts.
QString MoneyAccount(const QString &side, const QString &kinds)
{
    return QStringLiteral("T.") + side + QStringLiteral(" NOT LIKE '389%' AND T.") + side +
           QStringLiteral(" IN (SELECT GYAZON FROM GYUJTOK WHERE EV=:PEV AND JELLEG IN (") + kinds +
           QStringLiteral("))");
}

} // namespace

CheckOutcome RunCheck6(TUniSQLDatabase &company, const CheckTarget &target, int year,
                       const QString &journal)
{
    RequireBankJournal(company, year, journal);
    const TWorkTable table(company, QStringLiteral("WBANKELL"), target.workstationKey);
    const QString work = table.Sql();
    const QList<SqlParam> params{{QStringLiteral("PEV"), QString::number(year)},
                                 {QStringLiteral("PTIP"), journal}};
    auto side = [](const QString &account, bool receipt) {
        const QString sum = QStringLiteral("SUM(T.OSSZEGDEV)");
        const QString zero = QStringLiteral("CAST(0 AS DECIMAL(16,2))");
        return QStringLiteral("SELECT F.EV AS ev, F.TIPUS AS tipus, F.BIZSZAM AS bizszam,"
                              " F.DEV1 AS dev1, F.DEV2 AS dev2, ") +
               (receipt ? sum : zero) + QStringLiteral(" AS bevetel, ") + (receipt ? zero : sum) +
               QStringLiteral(" AS kiadas FROM BIZFEJ F JOIN BIZTET T ON T.EV=F.EV"
                              " AND T.TIPUS=F.TIPUS AND T.BIZSZAM=F.BIZSZAM"
                              " WHERE F.EV=:PEV AND F.TIPUS=':PTIP' AND ") +
               MoneyAccount(account, QStringLiteral("'B'")) +
               QStringLiteral(" GROUP BY F.EV, F.TIPUS, F.BIZSZAM, F.DEV1, F.DEV2");
    };
    SqlExec(company,
            QStringLiteral("CREATE TABLE ") + work + QStringLiteral(" AS ") +
                side(QStringLiteral("KONT1"), true) + QStringLiteral(" UNION ALL ") +
                side(QStringLiteral("KONT2"), false) + QStringLiteral(" ORDER BY bizszam"),
            params);

    CheckOutcome outcome;
    TUniSQLQuery result;
    OpenCheckQuery(
        result, company,
        QStringLiteral("SELECT ev AS EV, tipus AS TIPUS, bizszam AS BIZSZAM, MAX(dev1) AS DEV1,"
                       " MAX(dev2) AS DEV2, SUM(bevetel) AS BEVETEL, SUM(kiadas) AS KIADAS"
                       " FROM ") +
            work +
            QStringLiteral(" GROUP BY ev, tipus, bizszam HAVING"
                           " ABS(ROUND(MAX(dev1)+SUM(bevetel)-SUM(kiadas)-MAX(dev2), 2))>0.01"
                           " ORDER BY ev, tipus, bizszam"),
        year);
    const QString companyName = CheckCompanyName(company, year);
    CheckReport report(
        CheckReportFrame(
            QStringLiteral("Hszur6"), QStringLiteral("Bank záró egyenleg számítás a tételsorokból"),
            {{QStringLiteral("Bizszam"), QStringLiteral("BIZSZAM"), 80},
             CheckColumn::Amount(QStringLiteral("Nyitó"), QStringLiteral("DEV1"), 90),
             CheckColumn::Amount(QStringLiteral("Megadott záró"), QStringLiteral("DEV2"), 90),
             CheckColumn::Amount(QStringLiteral("Bevételek"), QStringLiteral("BEVETEL"), 90),
             CheckColumn::Amount(QStringLiteral("Kiadások"), QStringLiteral("KIADAS"), 90)},
            {{QStringLiteral("Cég név:"), QStringLiteral("CEGNEVE")},
             {QStringLiteral("Napló"), QStringLiteral("NAPLO")}}),
        &result);
    report.SetHeader(companyName, year);
    report.SetHint(QStringLiteral("CEGNEVE"), companyName);
    report.SetHint(QStringLiteral("NAPLO"), journal);
    report.faults = result.RecordCount();
    report.Write(target);
    outcome.faults = report.faults;
    // Also the table of the check's keyless days.
    DropWorkTable(company, QStringLiteral("wbankell"));
    return outcome;
}

CheckOutcome RunCheck7(TUniSQLDatabase &company, const CheckTarget &target, int year,
                       const QString &journal)
{
    RequireBankJournal(company, year, journal);
    TUniSQLQuery headers;
    OpenCheckQuery(headers, company,
                   QStringLiteral("SELECT BIZSZAM, DEV1, DEV2 FROM BIZFEJ WHERE EV=:PEV"
                                  " AND TIPUS=':PTIP' ORDER BY EV, TIPUS, DATUM2, BIZSZAM"),
                   year, {{QStringLiteral("PTIP"), journal}});
    const QString companyName = CheckCompanyName(company, year);
    CheckReportFrame frame(QStringLiteral("Hszur7"),
                           QStringLiteral("Bank nyitó / záró egyenleg folytonossság"),
                           {CheckColumn::Text(QStringLiteral("Eltérés a"), 60),
                            {QString(), QStringLiteral("ELOZO"), 70, false},
                            CheckColumn::Text(QStringLiteral("és"), 16),
                            {QString(), QStringLiteral("KOVETKEZO"), 70, false},
                            CheckColumn::Text(QStringLiteral("bizonylatok között"), 100),
                            CheckColumn::Text(QStringLiteral("záró"), 30),
                            {QString(), QStringLiteral("ZARO"), 90, false},
                            CheckColumn::Text(QStringLiteral("nyitó"), 34),
                            {QString(), QStringLiteral("NYITO"), 90, false}},
                           {{QStringLiteral("Napló"), QStringLiteral("NAPLO")},
                            {QStringLiteral("Cég név:"), QStringLiteral("CEGNEVE")}});
    CheckReport report(frame);
    report.SetHeader(companyName, year);
    report.SetHint(QStringLiteral("CEGNEVE"), companyName);
    report.SetHint(QStringLiteral("NAPLO"), journal);
    report.Begin(target);
    CheckOutcome outcome;
    headers.First();
    if (!headers.Eof()) {
        QString previous = headers.Fields(0).AsString().trimmed();
        double closing = headers.Fields(2).AsFloat();
        for (headers.Next(); !headers.Eof(); headers.Next()) {
            const QString number = headers.Fields(0).AsString().trimmed();
            const double opening = headers.Fields(1).AsFloat();
            if (ToCents(opening) != ToCents(closing)) {
                report.SetHint(QStringLiteral("ELOZO"), previous);
                report.SetHint(QStringLiteral("KOVETKEZO"), number);
                report.SetHint(QStringLiteral("ZARO"), MoneyText(closing));
                report.SetHint(QStringLiteral("NYITO"), MoneyText(opening));
                report.Line();
                ++outcome.faults;
            }
            previous = number;
            closing = headers.Fields(2).AsFloat();
        }
    }
    report.faults = outcome.faults;
    report.End();
    return outcome;
}

CheckOutcome RunCheck21(TUniSQLDatabase &company, const CheckTarget &target, int year, bool repair)
{
    // A line with an empty direction is wrong on its side once: it is
    // listed and counted once, not again as "unfilled".
    const QString kinds = QStringLiteral("'B','P'");
    const QString lines =
        QStringLiteral(" FROM BIZTET T WHERE T.EV=:PEV AND T.JELLEG IN ('BA','PT') AND ");
    const QString debitWrong = MoneyAccount(QStringLiteral("KONT1"), kinds) +
                               QStringLiteral(" AND COALESCE(T.IRANY,'')<>'+'");
    const QString creditWrong = MoneyAccount(QStringLiteral("KONT2"), kinds) +
                                QStringLiteral(" AND COALESCE(T.IRANY,'')<>'-'");
    const QString columns = QStringLiteral(
        "SELECT T.EV, T.TIPUS, T.BIZSZAM, T.SORSZAM, T.JELLEG, T.IRANY, T.KONT1, T.KONT2, ");
    TUniSQLQuery result;
    OpenCheckQuery(result, company,
                   columns + QStringLiteral("'+' AS HELYES") + lines + debitWrong +
                       QStringLiteral(" UNION ALL ") + columns + QStringLiteral("'-' AS HELYES") +
                       lines + creditWrong +
                       QStringLiteral(" ORDER BY EV, TIPUS, BIZSZAM, SORSZAM, HELYES"),
                   year);
    CheckReportFrame frame(
        QStringLiteral("Hszur21"), QStringLiteral("BANK IRÁNY ELLENÖRZÉS"),
        BankKey() +
            QList<CheckColumn>{{QStringLiteral("Jelleg"), QStringLiteral("JELLEG"), 40},
                               {QStringLiteral("Tárolt (beirt) "), QStringLiteral("IRANY"), 80},
                               {QStringLiteral("Kontirozás sz."), QStringLiteral("HELYES"), 80},
                               {QStringLiteral("Tartozik"), QStringLiteral("KONT1"), 70},
                               {QStringLiteral("Követel"), QStringLiteral("KONT2"), 70}},
        {{QStringLiteral("I    R    Á    N    Y"), QStringLiteral("IRANYFEJ")}});
    frame.countUnit.clear();
    if (repair)
        frame.footerNote = QStringLiteral("Hibák javitva.");
    CheckOutcome outcome;
    outcome.faults = WriteCheckList(company, target, frame, result, year);
    if (!repair)
        return outcome;

    {
        TTableLock locked(company, QStringLiteral("LOCK TABLES BIZTET AS T WRITE, GYUJTOK READ"),
                          TableLockWait::Once());
        const QList<SqlParam> params{{QStringLiteral("PEV"), QString::number(year)}};
        const QString update = QStringLiteral("UPDATE BIZTET T SET T.IRANY=");
        // Both sides on money accounts: the credit side's '-' is the last word.
        SqlExec(company,
                update + QStringLiteral("'+' WHERE") + lines.mid(lines.indexOf("WHERE") + 5) +
                    debitWrong,
                params);
        SqlExec(company,
                update + QStringLiteral("'-' WHERE") + lines.mid(lines.indexOf("WHERE") + 5) +
                    creditWrong,
                params);
    }
    outcome.repaired = outcome.faults;
    return outcome;
}

} // namespace wz
