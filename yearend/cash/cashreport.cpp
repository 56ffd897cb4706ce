#include "yearend/cash/cashreport.h"

#include "core/browser/fielddisplay.h"
#include "core/dbcontrols/datasource.h"
#include "core/report/wreport.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/unisqlquery.h"
#include "core/settings/programsettings.h"
#include "core/sql/worktable.h"
#include "core/text/money.h"
#include "core/text/textfile.h"
#include "listings/trialbalance/trialbalance.h"
#include "masterdata/listings/listframe.h"

#include <QFont>

#include <cmath>

namespace wz {

namespace {

const QString kDate = QStringLiteral("yyyy.MM.dd");

struct CashSql {
    const CashReportRequest &r;
    QString carried; // WPNZJEL<key>
    QString shortened; // WPNZGYAZON2<key>

    bool Huf() const { return r.currency.trimmed().toUpper() == QLatin1String("HUF"); }
    // The amount of a listed line.
    QString ListAmount() const { return Huf() ? QStringLiteral("T.FT") : QStringLiteral("T.OSSZEGDEV"); }
    // The amount of a carried-in or totals line.
    QString TotalAmount() const
    {
        return Huf() ? QStringLiteral("T.FT")
                     : QStringLiteral("IF(T.OSSZEGDEV<>0, T.OSSZEGDEV, T.DEV)");
    }
    QString Currency() const
    {
        return Huf() ? QString() : QStringLiteral(" AND F.PENZNEM=':PPENZ'");
    }
    QList<SqlParam> Params() const
    {
        return {{QStringLiteral("PKASSZA"), r.cashAccount.trimmed()},
                {QStringLiteral("PZARO"), r.closingAccount.trimmed()},
                {QStringLiteral("PEV"), QString::number(r.from.year())},
                {QStringLiteral("PDTOL"), FormatSqlDate(r.from)},
                {QStringLiteral("PDIG"), FormatSqlDate(r.to)},
                {QStringLiteral("PPENZ"), r.currency.trimmed()},
                {QStringLiteral("PHOSSZ"), QString::number(r.basic ? 10 : r.numberLength)},
                {QStringLiteral("PATHOZAT"), QStringLiteral("Áthozat   ")}};
    }
};

const QString kLines = QStringLiteral(
    " FROM BIZTET T JOIN BIZFEJ F ON F.EV=T.EV AND F.TIPUS=T.TIPUS AND F.BIZSZAM=T.BIZSZAM");
const QString kNotExcluded = QStringLiteral(" AND (T.HIBAJEL<>'S' OR T.HIBAJEL IS NULL)");

void MakeCarriedIn(TUniSQLDatabase &db, const CashSql &s)
{
    SqlExec(db, QStringLiteral("CREATE TABLE ") + s.carried +
                    QStringLiteral(" (IRANY char(1), FKSZ char(8), FKSZNEV char(60), EV integer,"
                                   " TIPUS char(2), BIZSZAM char(10), DATUM2 date,"
                                   " TARTOZIK numeric(14,2), KOVETEL numeric(14,2),"
                                   " EBIZSZAM char(60), PNEV1 char(40))"));
    // Opening lines are carried in whatever their date.
    const QString before =
        QStringLiteral(" AND F.EV=:PEV AND (F.DATUM2<:PDTOL OR T.JELLEG='NY')") + kNotExcluded +
        s.Currency() + QStringLiteral(" GROUP BY G.GYAZON, G.GYNEV");
    SqlExec(db,
            QStringLiteral("INSERT INTO ") + s.carried +
                QStringLiteral(" SELECT 'B', G.GYAZON, G.GYNEV, MAX(F.EV), '', '', MAX(F.DATUM2), "
                               "SUM(") +
                s.TotalAmount() + QStringLiteral("), 0, '', ''") + kLines +
                QStringLiteral(" JOIN GYUJTOK G ON G.EV=F.EV AND G.GYAZON=T.KONT1"
                               " WHERE T.KONT1=':PKASSZA' AND T.KONT2<>':PZARO'") +
                before,
            s.Params());
    SqlExec(db,
            QStringLiteral("INSERT INTO ") + s.carried +
                QStringLiteral(" SELECT 'K', G.GYAZON, G.GYNEV, MAX(F.EV), '', '', MAX(F.DATUM2), "
                               "0, SUM(") +
                s.TotalAmount() + QStringLiteral("), '', ''") + kLines +
                QStringLiteral(" JOIN GYUJTOK G ON G.EV=F.EV AND G.GYAZON=T.KONT2"
                               " WHERE T.KONT2=':PKASSZA' AND T.KONT1<>':PZARO'") +
                before,
            s.Params());
}

// The derived values mended and the shortened numbers made.
void RepairAndShorten(TUniSQLDatabase &db, const CashSql &s, const QString &keyedDirections)
{
    const QList<SqlParam> p = s.Params();
    SqlExec(db,
            QStringLiteral("UPDATE BIZTET SET OSSZEGDEV=DEV WHERE EV=:PEV AND JELLEG IN ('PT','BA')"
                           " AND (KONT1=':PKASSZA' OR KONT2=':PKASSZA') AND ABS(OSSZEGDEV)<0.01"),
            p);
    SqlExec(db, QStringLiteral("CREATE TABLE ") + s.shortened +
                    QStringLiteral(" (EV integer, TIPUS char(2), BIZSZAM char(10), SORSZAM integer,"
                                   " TK char(1), GYAZON2 char(10),"
                                   " KEY (EV, TIPUS, BIZSZAM, SORSZAM))"));
    // A line with the cash account on both sides counts once, on its debit side.
    SqlExec(db,
            QStringLiteral("INSERT INTO ") + s.shortened +
                QStringLiteral(" SELECT EV, TIPUS, BIZSZAM, SORSZAM, 'T', LEFT(BIZSZAM, :PHOSSZ)"
                               " FROM BIZTET T WHERE EV=:PEV AND KONT1=':PKASSZA'"
                               " AND KONT2<>':PZARO'") +
                kNotExcluded,
            p);
    SqlExec(db,
            QStringLiteral("INSERT INTO ") + s.shortened +
                QStringLiteral(" SELECT EV, TIPUS, BIZSZAM, SORSZAM, 'K', LEFT(BIZSZAM, :PHOSSZ)"
                               " FROM BIZTET T WHERE EV=:PEV AND KONT2=':PKASSZA'"
                               " AND KONT1<>':PZARO' AND KONT1<>':PKASSZA'") +
                kNotExcluded,
            p);
    SqlExec(db,
            QStringLiteral("UPDATE BIZTET SET IRANY='+' WHERE EV=:PEV AND KONT1=':PKASSZA'"
                           " AND JELLEG IN ('PT','NY','VE')"),
            p);
    SqlExec(db,
            QStringLiteral("UPDATE BIZTET SET IRANY='-' WHERE EV=:PEV AND KONT2=':PKASSZA'"
                           " AND JELLEG IN ('PT','NY','VE')"),
            p);
    // The voucher's direction from the signed sum of its cash lines.
    TWorkTable directions(db, QStringLiteral("WPNZIRANY"), keyedDirections);
    SqlExec(db, QStringLiteral("CREATE TABLE ") + directions.Sql() +
                    QStringLiteral(" (EV integer, TIPUS char(2), BIZSZAM char(10),"
                                   " OSSZ numeric(16,2), KEY (EV, TIPUS, BIZSZAM))"));
    SqlExec(db,
            QStringLiteral("INSERT INTO ") + directions.Sql() +
                QStringLiteral(" SELECT EV, TIPUS, BIZSZAM, SUM(IF(IRANY='-', -FT, FT)) FROM BIZTET"
                               " WHERE EV=:PEV AND (KONT1=':PKASSZA' OR KONT2=':PKASSZA')"
                               " GROUP BY EV, TIPUS, BIZSZAM"),
            p);
    SqlExec(db, QStringLiteral("UPDATE BIZFEJ F JOIN ") + directions.Sql() +
                    QStringLiteral(" W ON W.EV=F.EV AND W.TIPUS=F.TIPUS AND W.BIZSZAM=F.BIZSZAM"
                                   " SET F.ALL2=IF(W.OSSZ>=0, 'B', 'K')"));
}

// The list's rows: receipts, payments and the carried-in row.
QString RowsSql(const CashSql &s)
{
    const QString signedAmount =
        QStringLiteral("SUM(IF(T.IRANY='-', -") + s.ListAmount() + QStringLiteral(", ") +
        s.ListAmount() + QStringLiteral("))");
    const QString where =
        QStringLiteral(" WHERE F.DATUM2 BETWEEN :PDTOL AND :PDIG") + kNotExcluded + s.Currency() +
        QStringLiteral(" AND (T.KONT1=':PKASSZA' OR T.KONT2=':PKASSZA')"
                       " AND T.KONT1<>':PZARO' AND T.KONT2<>':PZARO' AND T.JELLEG<>'NY'");
    const QString from =
        kLines + QStringLiteral(" JOIN ") + s.shortened +
        QStringLiteral(" W ON W.EV=T.EV AND W.TIPUS=T.TIPUS AND W.BIZSZAM=T.BIZSZAM"
                       " AND W.SORSZAM=T.SORSZAM"
                       " JOIN GYUJTOK G ON G.EV=T.EV AND G.GYAZON=':PKASSZA'"
                       " LEFT JOIN PARTNER P ON P.PAZON=T.PAZON");
    auto half = [&](const QString &direction, bool receipt) {
        const QString amounts =
            receipt ? signedAmount + QStringLiteral(" AS TARTOZIK, 0 AS KOVETEL")
                    : QStringLiteral("0 AS TARTOZIK, -") + signedAmount + QStringLiteral(" AS KOVETEL");
        QString group = QStringLiteral(" GROUP BY G.GYAZON, G.GYNEV, T.EV, T.TIPUS, W.GYAZON2, "
                                       "F.DATUM2, F.ALL2");
        if (s.r.basic)
            group += (receipt ? QStringLiteral(", T.KONT1") : QStringLiteral(", T.KONT2")) +
                     QStringLiteral(", P.PNEV1");
        return QStringLiteral("SELECT G.GYAZON AS FKSZ, G.GYNEV AS FKSZNEV, T.EV AS EV, "
                              "T.TIPUS AS TIPUS, RPAD(W.GYAZON2, 10, ' ') AS BIZSZAM, "
                              "F.DATUM2 AS DATUM2, ") +
               amounts +
               QStringLiteral(", MIN(F.EBIZSZAM) AS EBIZSZAM, MIN(P.PNEV1) AS PNEV1, "
                              "F.ALL2 AS ALL2") +
               from + where + QStringLiteral(" AND F.ALL2='") + direction +
               QLatin1Char('\'') + group;
    };
    return QStringLiteral("SELECT FKSZ, FKSZNEV, EV, TIPUS, BIZSZAM, DATUM2, "
                          "CAST(TARTOZIK AS DECIMAL(16,2)) AS TARTOZIK, "
                          "CAST(KOVETEL AS DECIMAL(16,2)) AS KOVETEL, EBIZSZAM, PNEV1, ALL2 FROM (") +
           half(QStringLiteral("B"), true) + QStringLiteral(" UNION ALL ") +
           half(QStringLiteral("K"), false) +
           QStringLiteral(" UNION ALL SELECT FKSZ, FKSZNEV, MAX(EV), '', ':PATHOZAT', MAX(DATUM2), "
                          "SUM(TARTOZIK)-SUM(KOVETEL), 0, '', '', '' FROM ") +
           s.carried +
           QStringLiteral(" GROUP BY FKSZ, FKSZNEV) R ORDER BY DATUM2, ALL2, EV, TIPUS, BIZSZAM, PNEV1, TARTOZIK DESC, KOVETEL DESC");
}

// The first text of the vouchers of the row: header texts first, then the
// lines' by line number. The number is a literal prefix.
QString RowText(TUniSQLDatabase &db, int year, const QString &journal, const QString &number)
{
    const QString prefix = SqlLikePrefix(number.trimmed());
    return SqlValue(db,
                    QStringLiteral("SELECT S FROM (SELECT SZOVEG1 AS S, 0 AS K, 0 AS SOR, BIZSZAM"
                                   " FROM BIZFEJ WHERE EV=:PEV AND TIPUS=':PTIP' AND BIZSZAM LIKE ") +
                        prefix +
                        QStringLiteral(" AND TRIM(SZOVEG1)<>'' UNION ALL SELECT SZOVEG, 1, SORSZAM,"
                                       " BIZSZAM FROM BIZTET WHERE EV=:PEV AND TIPUS=':PTIP'"
                                       " AND BIZSZAM LIKE ") +
                        prefix +
                        QStringLiteral(" AND TRIM(SZOVEG)<>'') X ORDER BY K, SOR, BIZSZAM LIMIT 1"),
                    {{QStringLiteral("PEV"), QString::number(year)},
                     {QStringLiteral("PTIP"), journal}})
        .value_or(QString())
        .trimmed();
}

double Number(TUniSQLDatabase &db, const QString &sql, const QList<SqlParam> &params)
{
    return SqlValue(db, sql, params).value_or(QString()).toDouble();
}

} // namespace

QString CashReportSettingsFile(const QString &programDir, const QString &companyAlias)
{
    return CompanyFolder(programDir, companyAlias) + QStringLiteral("PNZBIZ.INI");
}

QString CashBalanceText(double balance, int decimals)
{
    const double b = ToCents(balance);
    if (b >= 0)
        return ReportCurrencyText(b, decimals) + QStringLiteral(" T");
    return ReportCurrencyText(-b, decimals) + QStringLiteral(" K");
}

QString CashErrorLine(const QString &journal, const QString &number, const QDate &date,
                      double balance)
{
    return QStringLiteral("     Követel egyenleg ") + journal.leftJustified(2, QLatin1Char(' '), true) +
           QLatin1Char(' ') + number.leftJustified(10, QLatin1Char(' '), true) + QLatin1Char(' ') +
           date.toString(kDate) + QLatin1Char(' ') +
           QString::number(ToCents(balance), 'f', 2).rightJustified(14);
}

bool SaveCashErrorList(const QStringList &lines, const QString &fileName)
{
    return SaveStringsToFile(lines, fileName, CodePage::Windows1250);
}

CashReportResult WriteCashReport(TUniSQLDatabase &db, const CashReportRequest &request,
                                 const ListingTarget &target)
{
    const int decimals = request.rounded ? 0 : 2;
    const int year = request.from.year();
    CashReportResult result;
    const QString companyName = TrialBalanceCompanyName(db, year);
    result.errorList << QStringLiteral("     ") + companyName + QStringLiteral(" Pénztár hibalista ") +
                            request.today.toString(kDate)
                     << QStringLiteral(" ");

    TWorkTable carried(db, QStringLiteral("WPNZJEL"), request.workstationKey);
    TWorkTable shortened(db, QStringLiteral("WPNZGYAZON2"), request.workstationKey);
    const CashSql s{request, carried.Sql(), shortened.Sql()};
    MakeCarriedIn(db, s);
    RepairAndShorten(db, s, request.workstationKey);
    if (request.afterWorkTables)
        request.afterWorkTables();

    TUniSQLQuery q;
    SqlOpen(q, db, RowsSql(s), s.Params());
    FieldDisplays(q).SetCurrency(QStringLiteral("TARTOZIK"));
    FieldDisplays(q).SetCurrency(QStringLiteral("KOVETEL"));

    // The footer's figures.
    const QList<SqlParam> p = s.Params();
    const double carriedDebit =
        Number(db, QStringLiteral("SELECT COALESCE(SUM(TARTOZIK),0) FROM ") + s.carried, {});
    const double carriedCredit =
        Number(db, QStringLiteral("SELECT COALESCE(SUM(KOVETEL),0) FROM ") + s.carried, {});
    const QString rangeLines =
        kLines + QStringLiteral(" WHERE T.EV=:PEV AND F.DATUM2 BETWEEN :PDTOL AND :PDIG") +
        kNotExcluded + s.Currency() +
        QStringLiteral(" AND T.JELLEG<>'NY' AND (T.KONT1=':PKASSZA' OR T.KONT2=':PKASSZA')"
                       " AND T.KONT1<>':PZARO' AND T.KONT2<>':PZARO'");
    const QString signedTotal = QStringLiteral("SELECT COALESCE(SUM(IF(T.IRANY='-', -") +
                                s.TotalAmount() + QStringLiteral(", ") + s.TotalAmount() +
                                QStringLiteral(")),0)");
    const double receipts =
        Number(db, signedTotal + rangeLines + QStringLiteral(" AND F.ALL2='B'"), p);
    const double payments =
        -Number(db, signedTotal + rangeLines + QStringLiteral(" AND F.ALL2='K'"), p);

    TDataSource source;
    source.SetDataSet(&q);
    ListFrame r(kCashReportName, QStringLiteral("Pénztár jelentő"), &source);
    r.CurrencyDecimals = decimals;

    auto *head = new TWHeader(r.main);
    head->setObjectName(QStringLiteral("WHeader1"));
    head->RepeatNewpage = true;
    head->resize(kListWidth, 62);
    r.Field(head, QStringLiteral("WFCEGNEV"), 4, 4, 300);
    auto *page = new TWPageNo(head);
    page->setObjectName(QStringLiteral("WPageNo1"));
    page->setGeometry(540, 4, 40, kListLine);
    r.Label(head, QStringLiteral(".Lap"), 580, 4, 36);
    r.Label(head, QStringLiteral("PÉNZTÁR JELENTŐ"), 220, 22, 200)
        ->setFont(QFont(QStringLiteral("Arial"), 12, QFont::Bold));
    r.Field(head, QStringLiteral("WFKELTE"), 520, 22, 90);
    r.Field(head, QStringLiteral("WFDATUMTOL"), 180, 42, 70);
    r.Label(head, QStringLiteral("-tól"), 252, 42, 26);
    r.Field(head, QStringLiteral("WFDATUMIG"), 282, 42, 70);
    r.Label(head, QStringLiteral("-ig"), 354, 42, 20);
    r.Field(head, QStringLiteral("WFPENZNEM"), 400, 42, 40);

    TWGroup *account = r.Group(QStringLiteral("WGroup1"), QStringLiteral("FKSZ"));
    TWHeader *accountHead = r.GroupHeader(account, QStringLiteral("WHeader2"), 2 * kListLine + 6);
    accountHead->RepeatNewpage = true;
    r.SumField(accountHead, QStringLiteral("WFFKSZ"), QStringLiteral("FKSZ"), 4, 2, 60);
    r.SumField(accountHead, QStringLiteral("WFFKSZNEV"), QStringLiteral("FKSZNEV"), 66, 2, 250);
    const ReportColumn captions[] = {{"Napló", "", 4, 30},         {"Biz.szám", "", 36, 70},
                                     {"Dátum", "", 108, 66},       {"Bevétel", "", 176, 76},
                                     {"Kiadás", "", 254, 76},      {"Gönygölt", "", 332, 60},
                                     {"egyenleg", "", 394, 50},    {"Szöveg / Partner", "", 446, 170}};
    r.Captions(accountHead, captions, kListLine + 4);

    TWDetail *detail = r.Detail(kListLine + 2, account);
    detail->setObjectName(QStringLiteral("WDetail1"));
    r.SumField(detail, QStringLiteral("WFIELD1"), QStringLiteral("TIPUS"), 4, 1, 30);
    r.SumField(detail, QStringLiteral("WFIELD2"), QStringLiteral("BIZSZAM"), 36, 1, 70);
    r.SumField(detail, QStringLiteral("WFIELD4"), QStringLiteral("DATUM2"), 108, 1, 66);
    r.SumField(detail, QStringLiteral("WFIELD6"), QStringLiteral("TARTOZIK"), 176, 1, 76);
    r.SumField(detail, QStringLiteral("WFIELD7"), QStringLiteral("KOVETEL"), 254, 1, 76);
    r.Field(detail, QStringLiteral("WFGE"), 332, 1, 110);
    r.SumField(detail, QStringLiteral("WFIELD12"), QStringLiteral("EBIZSZAM"), 446, 1, 50);
    r.Field(detail, QStringLiteral("WFIELD13"), 498, 1, 60);
    r.SumField(detail, QStringLiteral("WFIELD8"), QStringLiteral("PNEV1"), 560, 1, 56);

    TWFooter *foot = r.Footer(5 * kListLine + 4, account);
    foot->setObjectName(QStringLiteral("WFooter1"));
    r.Label(foot, QStringLiteral("Adott időszak összes forgalma:"), 4, kListLine, 170);
    r.Field(foot, QStringLiteral("WFLST"), 176, kListLine, 76);
    r.Field(foot, QStringLiteral("WFLSK"), 254, kListLine, 76);
    r.Label(foot, QStringLiteral("Nyitó egyenleg:"), 4, 2 * kListLine, 170);
    r.Field(foot, QStringLiteral("WFATHE2"), 176, 2 * kListLine, 76);
    r.Label(foot, QStringLiteral("Áthozattal együtt a Záró Egyenleg:"), 4, 4 * kListLine, 170);
    r.Field(foot, QStringLiteral("WFGSET"), 176, 4 * kListLine, 76);
    r.Field(foot, QStringLiteral("WFGSEK"), 254, 4 * kListLine, 76);

    r.Set(QStringLiteral("WFCEGNEV"), companyName);
    r.Set(QStringLiteral("WFKELTE"), request.listDate.toString(kDate));
    r.Set(QStringLiteral("WFDATUMTOL"), request.from.toString(kDate));
    r.Set(QStringLiteral("WFDATUMIG"), request.to.toString(kDate));
    r.Set(QStringLiteral("WFPENZNEM"), request.currency);

    double balance = 0;
    accountHead->OnEnter = [&](TWBand &) { balance = 0; };
    detail->OnEnter = [&](TWBand &) {
        const QString journal = q.FieldByName(QStringLiteral("TIPUS")).AsString().trimmed();
        const QString number = q.FieldByName(QStringLiteral("BIZSZAM")).AsString();
        const QString partner = q.FieldByName(QStringLiteral("PNEV1")).AsString().trimmed();
        QString text;
        if (!journal.isEmpty()) {
            text = RowText(db, q.FieldByName(QStringLiteral("EV")).AsInteger(), journal, number);
            if (text == partner)
                text.clear();
        }
        r.Set(QStringLiteral("WFIELD13"), text);
        balance += q.FieldByName(QStringLiteral("TARTOZIK")).AsFloat() -
                   q.FieldByName(QStringLiteral("KOVETEL")).AsFloat();
        balance = ToCents(balance);
        r.Set(QStringLiteral("WFGE"), CashBalanceText(balance, decimals));
        if (balance < 0) {
            ++result.errors;
            result.errorList << CashErrorLine(journal, number,
                                              q.FieldByName(QStringLiteral("DATUM2")).AsDate(),
                                              balance);
        }
    };
    foot->OnEnter = [&](TWBand &) {
        r.Set(QStringLiteral("WFLST"), ReportCurrencyText(receipts, decimals));
        r.Set(QStringLiteral("WFLSK"), ReportCurrencyText(payments, decimals));
        r.Set(QStringLiteral("WFATHE2"), ReportCurrencyText(carriedDebit - carriedCredit, decimals));
        const double debit = ToCents(receipts + carriedDebit);
        const double credit = ToCents(payments + carriedCredit);
        if (credit >= debit) {
            r.Set(QStringLiteral("WFGSET"), QString());
            r.Set(QStringLiteral("WFGSEK"), ReportCurrencyText(credit - debit, decimals));
        } else {
            r.Set(QStringLiteral("WFGSET"), ReportCurrencyText(debit - credit, decimals));
            r.Set(QStringLiteral("WFGSEK"), QString());
        }
    };
    r.Write(target, false);
    return result;
}

} // namespace wz
