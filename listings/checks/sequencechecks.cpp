// Checks of numbering, dates and links: gaps in a journal's numbering (5),
// links to vouchers that are not there (9), partners of linked vouchers
// (10) and voucher dates (14).
#include "listings/checks/checks.h"

#include "core/numbering/vouchernumber.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/tablelocks.h"
#include "core/text/datetext.h"

namespace wz {

namespace {

const QString kLiveT = QStringLiteral("COALESCE(T.HIBAJEL,'')<>'S'");
const QString kLiveL = QStringLiteral("COALESCE(L.HIBAJEL,'')<>'S'");

QList<CheckColumn> Key()
{
    return {{QStringLiteral("Év"), QStringLiteral("EV"), 34},
            {QStringLiteral("Napló"), QStringLiteral("TIPUS"), 34},
            {QStringLiteral("Biz.szam"), QStringLiteral("BIZSZAM"), 70}};
}

QList<CheckColumn> LinkedKey(const QString &caption)
{
    return {{caption, QStringLiteral("KAPCSBIZ_EV"), 34},
            {QString(), QStringLiteral("KAPCSBIZ_TIP"), 34},
            {QString(), QStringLiteral("KAPCSBIZ_BSZ"), 70}};
}

QString RangeText(const DateRange &r)
{
    return DateDisplayText(r.from) + QStringLiteral(" - ") + DateDisplayText(r.to);
}

// The number a journal's numbering expects after `previous`; empty when
// none fits into a voucher number.
QString ExpectedNumber(const QString &previous, const QString &mask)
{
    try {
        return IncrementVoucherNumber(previous, mask);
    } catch (const VoucherNumberOverflow &) {
        return QString();
    }
}

} // namespace

CheckOutcome RunCheck5(TUniSQLDatabase &company, const CheckTarget &target, int year,
                       const QString &journal)
{
    const QList<SqlParam> params{{QStringLiteral("PEV"), QString::number(year)},
                                 {QStringLiteral("PTIP"), journal}};
    const std::optional<QString> mask = SqlValue(
        company, QStringLiteral("SELECT SZAMFORMA FROM BIZTIP WHERE EV=:PEV AND AZON=':PTIP'"),
        params);
    if (!mask)
        throw CheckInputError(kWrongJournalOrYear);

    TUniSQLQuery numbers;
    OpenCheckQuery(numbers, company,
                   QStringLiteral("SELECT BIZSZAM FROM BIZFEJ WHERE EV=:PEV AND TIPUS=':PTIP'"
                                  " ORDER BY EV, TIPUS, BIZSZAM"),
                   year, {params[1]});
    const QString companyName = CheckCompanyName(company, year);
    CheckReport report(CheckReportFrame(
        QStringLiteral("Hszur5"), QStringLiteral("Bizonylatszám folytonossági hibák"),
        {CheckColumn::Text(QStringLiteral("Bizonylatszám hiány a"), 130),
         {QString(), QStringLiteral("ELOZO"), 80, false},
         CheckColumn::Text(QStringLiteral("és"), 20),
         {QString(), QStringLiteral("KOVETKEZO"), 80, false},
         CheckColumn::Text(QStringLiteral("bizonylatszám  között"), 130)},
        {{QStringLiteral("Cég név:"), QStringLiteral("CEGNEVE")},
         {QStringLiteral("Napló"), QStringLiteral("NAPLO")}}));
    report.SetHeader(companyName, year);
    report.SetHint(QStringLiteral("CEGNEVE"), companyName);
    report.SetHint(QStringLiteral("NAPLO"), journal);
    report.Begin(target);
    CheckOutcome outcome;
    numbers.First();
    if (!numbers.Eof()) {
        QString previous = numbers.Fields(0).AsString();
        for (numbers.Next(); !numbers.Eof(); numbers.Next()) {
            const QString current = numbers.Fields(0).AsString();
            if (current != ExpectedNumber(previous, *mask)) {
                report.SetHint(QStringLiteral("ELOZO"), previous);
                report.SetHint(QStringLiteral("KOVETKEZO"), current);
                report.Line();
                ++outcome.faults;
            }
            previous = current;
        }
    }
    report.faults = outcome.faults;
    report.End();
    return outcome;
}

CheckOutcome RunCheck9(TUniSQLDatabase &company, const CheckTarget &target, int year,
                       bool crossYearNotAllowed)
{
    const QString columns = QStringLiteral("SELECT T.EV, T.TIPUS, T.BIZSZAM, T.KAPCSBIZ_EV, "
                                           "T.KAPCSBIZ_TIP, T.KAPCSBIZ_BSZ FROM BIZTET T");
    const QString sql =
        columns +
        QStringLiteral(" LEFT JOIN BIZFEJ F ON F.EV=T.KAPCSBIZ_EV AND F.TIPUS=T.KAPCSBIZ_TIP"
                       " AND F.BIZSZAM=T.KAPCSBIZ_BSZ WHERE T.EV=:PEV AND ") +
        kLiveT + QStringLiteral(" AND T.KAPCSBIZ_BSZ<>'' AND F.EV IS NULL UNION ALL ") + columns +
        QStringLiteral(" WHERE T.EV=:PEV AND ") + kLiveT +
        QStringLiteral(" AND T.KAPCSBIZ_BSZ<>'' AND :PFELT ORDER BY EV, TIPUS, BIZSZAM");
    TUniSQLQuery result;
    OpenCheckQuery(
        result, company, sql, year,
        {{QStringLiteral("PFELT"), crossYearNotAllowed ? QStringLiteral("T.EV <> T.KAPCSBIZ_EV")
                                                       : QStringLiteral("T.EV < 0")}});
    CheckOutcome outcome;
    outcome.faults = WriteCheckList(
        company, target,
        CheckReportFrame(QStringLiteral("Hszur9"), QStringLiteral("Kapcsolódó tételek ellenőrzése"),
                         Key() +
                             LinkedKey(QStringLiteral("Hiányzó, vagy hibás kapcsolódó bizonylat"))),
        result, year);
    return outcome;
}

CheckOutcome RunCheck10(TUniSQLDatabase &company, const CheckTarget &target, int year, bool fillIn)
{
    // The smallest partner among the linked voucher's lines that differs
    // from the line's own; for a line without a partner that is the
    // smallest non-empty one, the one the fill-in takes.
    TUniSQLQuery result;
    OpenCheckQuery(result, company,
                   QStringLiteral("SELECT T.EV, T.TIPUS, T.BIZSZAM, T.KAPCSBIZ_EV, T.KAPCSBIZ_TIP,"
                                  " T.KAPCSBIZ_BSZ, T.PAZON, MIN(L.PAZON) AS BT2PAZON FROM BIZTET T"
                                  " JOIN BIZTET L ON L.EV=T.KAPCSBIZ_EV AND L.TIPUS=T.KAPCSBIZ_TIP"
                                  " AND L.BIZSZAM=T.KAPCSBIZ_BSZ AND L.PAZON<>T.PAZON AND ") +
                       kLiveL + QStringLiteral(" WHERE T.EV=:PEV AND ") + kLiveT +
                       QStringLiteral(" AND T.KAPCSBIZ_BSZ>='0' GROUP BY T.EV, T.TIPUS, T.BIZSZAM,"
                                      " T.KAPCSBIZ_EV, T.KAPCSBIZ_TIP, T.KAPCSBIZ_BSZ, T.PAZON"
                                      " ORDER BY T.EV, T.TIPUS, T.BIZSZAM"),
                   year);

    CheckOutcome outcome;
    CheckReportFrame frame(
        QStringLiteral("Hszur10"),
        QStringLiteral("Kapcsolódó bizonylat partner azonosság ellenőrzés"),
        Key() + LinkedKey(QStringLiteral("Kapcsolódó bizonylat")) +
            QList<CheckColumn>{
                {QStringLiteral("Kapcsolódó biz. partner"), QStringLiteral("BT2PAZON"), 80},
                {QStringLiteral("Partner"), QStringLiteral("PARTNER"), 130, false}});
    frame.repairCount = true;
    CheckReport report(frame, &result);
    report.SetHeader(CheckCompanyName(company, year), year);
    report.faults = result.RecordCount();
    report.onDetail = [&] {
        const QString own = result.FieldByName(QStringLiteral("PAZON")).AsString().trimmed();
        const QString linked = result.FieldByName(QStringLiteral("BT2PAZON")).AsString().trimmed();
        if (fillIn && own.isEmpty() && !linked.isEmpty()) {
            report.SetHint(QStringLiteral("PARTNER"), linked + QStringLiteral(" (JAVÍTVA)"));
            ++report.repaired;
        } else {
            report.SetHint(QStringLiteral("PARTNER"), own);
        }
    };
    report.Write(target);
    outcome.faults = report.faults;
    outcome.repaired = report.repaired;
    if (!fillIn)
        return outcome;

    {
        TTableLock locked(company,
                          QStringLiteral("LOCK TABLES BIZTET AS T WRITE, BIZTET AS L READ"),
                          TableLockWait::Once());
        SqlExec(company,
                QStringLiteral("UPDATE BIZTET T JOIN (SELECT L.EV, L.TIPUS, L.BIZSZAM,"
                               " MIN(L.PAZON) AS P FROM BIZTET L WHERE L.PAZON<>'' AND ") +
                    kLiveL +
                    QStringLiteral(" GROUP BY L.EV, L.TIPUS, L.BIZSZAM) X ON X.EV=T.KAPCSBIZ_EV"
                                   " AND X.TIPUS=T.KAPCSBIZ_TIP AND X.BIZSZAM=T.KAPCSBIZ_BSZ"
                                   " SET T.PAZON=X.P WHERE T.EV=:PEV AND ") +
                    kLiveT + QStringLiteral(" AND T.KAPCSBIZ_BSZ>='0' AND T.PAZON=''"),
                {{QStringLiteral("PEV"), QString::number(year)}});
    }
    return outcome;
}

Check14Ranges DefaultCheck14Ranges(const QDate &today)
{
    const DateRange r{today.addDays(-600), today.addDays(30)};
    return {r, r, r};
}

CheckOutcome RunCheck14(TUniSQLDatabase &company, const CheckTarget &target, int year,
                        const QString &journal, const Check14Ranges &ranges)
{
    auto outside = [](const QString &column, const DateRange &r) {
        return column + QStringLiteral(" NOT BETWEEN ") + FormatSqlDate(r.from) +
               QStringLiteral(" AND ") + FormatSqlDate(r.to);
    };
    const QString voucherDate = outside(QStringLiteral("DATUM2"), ranges.voucher);
    const QString sql =
        QStringLiteral("SELECT EV, TIPUS, BIZSZAM, DATUM1, DATUM2, DATUM3 FROM BIZFEJ"
                       " WHERE EV=:PEV AND TIPUS=':PTIP' AND ((JELLEG IN ('KI','BE','KJ','BJ','PT')"
                       " AND (") +
        voucherDate + QStringLiteral(" OR ") +
        outside(QStringLiteral("DATUM1"), ranges.performance) + QStringLiteral(" OR ") +
        outside(QStringLiteral("DATUM3"), ranges.due) +
        QStringLiteral(")) OR (JELLEG IN ('BA','VE','KO','NY') AND ") + voucherDate +
        QStringLiteral("))");
    TUniSQLQuery result;
    OpenCheckQuery(result, company, sql, year, {{QStringLiteral("PTIP"), journal}});

    CheckReport report(
        CheckReportFrame(
            QStringLiteral("Hszur14"), QStringLiteral("Dátum ellenőrzés"),
            Key() +
                QList<CheckColumn>{
                    {QStringLiteral("Teljesítés kelte"), QStringLiteral("DATUM1"), 80},
                    {QStringLiteral("Bizonylat kelte"), QStringLiteral("DATUM2"), 80},
                    {QStringLiteral("Esedékesség kelte"), QStringLiteral("DATUM3"), 80}},
            {{QStringLiteral("Napló"), QStringLiteral("NAPLO")},
             {QStringLiteral("A Biz. kelte adatban:"), QStringLiteral("BIZKELTE")},
             {QStringLiteral("a Telj. kelte adatban"), QStringLiteral("TELJKELTE")},
             {QStringLiteral("az Esedékesség kelte adatban"), QStringLiteral("ESEDKELTE")}}),
        &result);
    report.SetHeader(CheckCompanyName(company, year), year);
    report.SetHint(QStringLiteral("NAPLO"), journal);
    report.SetHint(QStringLiteral("BIZKELTE"), RangeText(ranges.voucher));
    report.SetHint(QStringLiteral("TELJKELTE"), RangeText(ranges.performance));
    report.SetHint(QStringLiteral("ESEDKELTE"), RangeText(ranges.due));
    report.faults = result.RecordCount();
    report.Write(target);
    CheckOutcome outcome;
    outcome.faults = report.faults;
    return outcome;
}

} // namespace wz
