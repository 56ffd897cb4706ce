#include "vatstatement/unpaidcashvat.h"

#include "core/browser/fielddisplay.h"
#include "core/dbcontrols/datasource.h"
#include "core/platform/paths.h"
#include "core/settings/biginifile.h"
#include "core/settings/programsettings.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/unisqldatabase.h"
#include "core/sql/unisqlquery.h"
#include "core/sql/worktable.h"
#include "core/text/datetext.h"
#include "listings/trialbalance/trialbalance.h"
#include "masterdata/listings/listframe.h"

#include <QDir>
#include <QFileInfo>

#include <utility>

namespace wz {

namespace {

const QString kUnpaidSection = QStringLiteral("INI");

const QString kPaymentsStem = QStringLiteral("wfizetesek");

QString InvoicePaymentsTable(const QString &key)
{
    return QuoteSqlIdentifier(WorkTableName(kPaymentsStem, key));
}

// The lines whose account on the side begins with one of the prefixes; an
// empty prefix matches nothing.
QString PrefixCondition(const QString &column, const UnpaidVatRequest &r)
{
    QStringList parts;
    for (const QString &prefix : {r.prefix1.trimmed(), r.prefix2.trimmed()})
        if (!prefix.isEmpty())
            parts << column + QStringLiteral(" LIKE ") + SqlLikePrefix(prefix);
    return parts.isEmpty() ? QStringLiteral("1=0")
                           : u'(' + parts.join(QStringLiteral(" OR ")) + u')';
}

// The settling line t on the side that pays the invoice f (payment) or
// takes a payment back (the sides swapped): cash and bank accounts (38...)
// or a netting line without an account there.
QString SettlementSide(bool payment)
{
    const QString debit = payment ? QStringLiteral("t.KONT1") : QStringLiteral("t.KONT2");
    const QString credit = payment ? QStringLiteral("t.KONT2") : QStringLiteral("t.KONT1");
    auto side = [](const QString &column) {
        return QStringLiteral("(") + column + QStringLiteral(" LIKE '38%' OR (t.JELLEG='KO' AND ") +
               column + QStringLiteral("=''))");
    };
    return QStringLiteral("((f.JELLEG IN ('KI','BJ') AND ") + side(debit) +
           QStringLiteral(") OR (f.JELLEG IN ('KJ','BE') AND ") + side(credit) +
           QStringLiteral("))");
}

QString SettlementSelect(bool payment)
{
    return QStringLiteral(
               "SELECT f.EV, f.TIPUS, f.BIZSZAM, f.EBIZSZAM, f.DEV2, 'HUF', t.EV, t.TIPUS, "
               "t.BIZSZAM, COALESCE(p.DATUM2, '1900-01-01'), IF(p.DATUM2>:D10, 0, ") +
           (payment ? QStringLiteral("COALESCE(t.DEV, 0)")
                    : QStringLiteral("-COALESCE(t.DEV, 0)")) +
           QStringLiteral(
               ") FROM BIZFEJ f JOIN BIZTET t ON t.KAPCSBIZ_EV=f.EV AND t.KAPCSBIZ_TIP=f.TIPUS "
               "AND t.KAPCSBIZ_BSZ=f.BIZSZAM LEFT JOIN BIZFEJ p ON p.EV=t.EV AND "
               "p.TIPUS=t.TIPUS AND p.BIZSZAM=t.BIZSZAM WHERE f.EV=:Y AND f.JELLEG IN "
               "('KI','KJ','BE','BJ') AND EXISTS (SELECT 1 FROM AFA2002 a WHERE a.EV=f.EV AND "
               "a.NAPLO=f.TIPUS AND a.BIZSZAM=f.BIZSZAM AND a.PENZFORGAFA='I' AND "
               "a.TELJDAT<=':D8') AND NOT (t.EV=f.EV AND t.TIPUS=f.TIPUS AND "
               "t.BIZSZAM=f.BIZSZAM) AND t.HIBAJEL<>'S' AND ") +
           SettlementSide(payment);
}

// One block of report rows: the VAT lines debited (or credited) of the
// partly paid invoices (or of the entirely unpaid ones).
QString ReportBlock(const UnpaidVatRequest &r, bool partlyPaid, bool debited)
{
    const QString vatAccount = debited ? QStringLiteral("t.KONT1") : QStringLiteral("t.KONT2");
    const QString currency = partlyPaid ? QStringLiteral("w.penznem") : QStringLiteral("f.PENZNEM");
    const QString counter = SqlText(r.counterAccount.trimmed());
    const QString sortKey = debited ? QStringLiteral("CONCAT('T', ") + counter +
                                          QStringLiteral(", ' K', TRIM(t.KONT1), ' ', ") +
                                          currency + u')'
                                    : QStringLiteral("CONCAT('T', TRIM(t.KONT2), ' K', ") +
                                          counter + QStringLiteral(", ' ', ") + currency + u')';
    QString amounts;
    if (partlyPaid)
        amounts = QStringLiteral(
            "ROUND(t.DEV*(w.fizetendo-w.fizetett)/w.fizetendo) AS kifizetetlen_afa_dev, "
            "ROUND(t.FT*(w.fizetendo-w.fizetett)/w.fizetendo) AS kifizetetlen_afa_huf, "
            "ROUND(t.DEV*w.fizetett/w.fizetendo) AS kifizetett_afa_dev, "
            "ROUND(t.FT*w.fizetett/w.fizetendo) AS kifizetett_afa_huf");
    else
        amounts = QStringLiteral("ROUND(t.DEV) AS kifizetetlen_afa_dev, ROUND(t.FT) AS "
                                 "kifizetetlen_afa_huf, 0 AS kifizetett_afa_dev, 0 AS "
                                 "kifizetett_afa_huf");
    QString from;
    if (partlyPaid)
        from = QStringLiteral(" FROM ") + InvoicePaymentsTable(r.workstationKey) +
               QStringLiteral(" w JOIN BIZTET t ON t.EV=w.ev AND t.TIPUS=w.tipus AND "
                              "t.BIZSZAM=w.bizszam WHERE ");
    else
        from = QStringLiteral(
                   " FROM BIZFEJ f JOIN BIZTET t ON t.EV=f.EV AND t.TIPUS=f.TIPUS AND "
                   "t.BIZSZAM=f.BIZSZAM WHERE f.JELLEG IN ('KI','BE','KJ','BJ') AND f.EV>=:Y AND "
                   "f.DATUM1<=:D10 AND NOT EXISTS (SELECT 1 FROM ") +
               InvoicePaymentsTable(r.workstationKey) +
               QStringLiteral(" w WHERE w.ev=f.EV AND w.tipus=f.TIPUS AND w.bizszam=f.BIZSZAM) AND "
                              "EXISTS (SELECT 1 FROM AFA2002 a WHERE a.EV=f.EV AND "
                              "a.NAPLO=f.TIPUS AND a.BIZSZAM=f.BIZSZAM AND a.PENZFORGAFA='I') "
                              "AND ");
    const QString invoice =
        partlyPaid ? QStringLiteral("w.ev AS ev, w.tipus AS tipus, w.bizszam AS bizszam, "
                                    "w.ebizszam AS ebizszam")
                   : QStringLiteral("f.EV AS ev, f.TIPUS AS tipus, f.BIZSZAM AS bizszam, "
                                    "f.EBIZSZAM AS ebizszam");
    return QStringLiteral("SELECT ") + invoice + QStringLiteral(", ") + amounts +
           QStringLiteral(", ") + currency +
           QStringLiteral(" AS penznem, t.KONT1 AS tartozik, "
                          "t.KONT2 AS kovetel, ") +
           sortKey + QStringLiteral(" AS rendezo") + from + QStringLiteral("t.HIBAJEL<>'S' AND ") +
           PrefixCondition(vatAccount, r);
}

QList<SqlParam> UnpaidParams(const UnpaidVatRequest &r)
{
    return {{QStringLiteral("Y"), QString::number(r.year)},
            {QStringLiteral("D10"), FormatSqlDate(r.stateDate)},
            {QStringLiteral("D8"), r.stateDate.toString(QStringLiteral("yyyyMMdd"))}};
}

// The settlements of the cash-accounting invoices (wfizetett0<key>) and their
// sums per invoice (wfizetesek<key>), for the report to read.
struct UnpaidVatWorkTables {
    TWorkTable settlements, payments;
};

UnpaidVatWorkTables BuildUnpaidVatSettlements(TUniSQLDatabase &db, const UnpaidVatRequest &request)
{
    UnpaidVatWorkTables work{TWorkTable(db, QStringLiteral("wfizetett0"), request.workstationKey),
                             TWorkTable(db, kPaymentsStem, request.workstationKey)};
    const QString settlements = work.settlements.Sql();
    const QString payments = work.payments.Sql();
    const QList<SqlParam> params = UnpaidParams(request);
    SqlExec(db, QStringLiteral("CREATE TABLE ") + settlements +
                    QStringLiteral(" (ev integer, tipus char(2), bizszam char(10), ebizszam "
                                   "char(60), fizetendo numeric(14,2), penznem char(3), fizev "
                                   "integer, fiztipus char(2), fizbizszam char(10), fizdatum date "
                                   "NOT NULL DEFAULT '1900-01-01', fizetett numeric(14,2))"));
    // Every settling line counts, two equal payments of one statement too.
    SqlExec(db,
            QStringLiteral("INSERT INTO ") + settlements +
                QStringLiteral(" (ev, tipus, bizszam, ebizszam, fizetendo, penznem, fizev, "
                               "fiztipus, fizbizszam, fizdatum, fizetett) ") +
                SettlementSelect(true) + QStringLiteral(" UNION ALL ") + SettlementSelect(false),
            params);
    SqlExec(db, QStringLiteral("DELETE FROM ") + settlements + QStringLiteral(" WHERE fizetett=0"));
    SqlExec(db, QStringLiteral("CREATE TABLE ") + payments +
                    QStringLiteral(" SELECT ev, tipus, bizszam, ebizszam, fizetendo, "
                                   "SUM(fizetett) AS fizetett, penznem FROM ") +
                    settlements +
                    QStringLiteral(" GROUP BY ev, tipus, bizszam, ebizszam, fizetendo, penznem"));
    return work;
}

} // namespace

QString UnpaidVatIniPath(const QString &programDir, const QString &companyAlias)
{
    return ResolveIn(CompanyFolder(programDir, companyAlias),
                     QStringLiteral("kifizetetlenAFA.ini"));
}

UnpaidVatSettings ReadUnpaidVatSettings(const QString &path)
{
    const TBigIniFile ini(path);
    UnpaidVatSettings s;
    s.journal = ini.ReadString(kUnpaidSection, QStringLiteral("NAPLO"), s.journal);
    s.counterAccount = ini.ReadString(kUnpaidSection, QStringLiteral("FKSZ"), s.counterAccount);
    return s;
}

void WriteUnpaidVatSettings(const QString &path, const UnpaidVatSettings &settings)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    TBigIniFile ini(path);
    ini.WriteString(kUnpaidSection, QStringLiteral("NAPLO"), settings.journal);
    ini.WriteString(kUnpaidSection, QStringLiteral("FKSZ"), settings.counterAccount);
    ini.UpdateFile();
}

void WriteUnpaidCashVat(TUniSQLDatabase &db, const UnpaidVatRequest &request,
                        const ListingTarget &target, bool startPrinter)
{
    if (!db.Connected())
        db.Connect();
    const UnpaidVatWorkTables work = BuildUnpaidVatSettlements(db, request);

    TUniSQLQuery q;
    QStringList blocks;
    for (const auto &[partly, debited] : {std::pair{true, true}, std::pair{false, true},
                                          std::pair{true, false}, std::pair{false, false}})
        blocks << ReportBlock(request, partly, debited);
    SqlOpen(q, db,
            blocks.join(QStringLiteral(" UNION ALL ")) +
                QStringLiteral(" ORDER BY rendezo, ev, tipus, bizszam"),
            UnpaidParams(request));
    for (const char *field : {"kifizetetlen_afa_dev", "kifizetetlen_afa_huf", "kifizetett_afa_dev",
                              "kifizetett_afa_huf"})
        FieldDisplays(q).SetCurrency(QString::fromLatin1(field));

    TDataSource source;
    source.SetDataSet(&q);
    ListFrame r(QStringLiteral("kifizetetlenafa"),
                QStringLiteral("Pénzforgalmi szemléletü ÁFA kimutatás HUF"), &source);
    TWHeader *h = r.Header(QStringLiteral("Pénzforgalmi szemléletü ÁFA kimutatás HUF"), 104);
    r.Field(h, QStringLiteral("FELTETEL"), 4, 62, 430);
    const ReportColumn columns[] = {{"Év", "ev", 4, 34},
                                    {"Napló", "tipus", 40, 34},
                                    {"Biz.szám/Eredeti bsz.", "ebizszam", 76, 180},
                                    {"Kifizetetlen ÁFA", "kifizetetlen_afa_huf", 258, 90},
                                    {"Tartozik", "tartozik", 350, 70},
                                    {"Követel", "kovetel", 422, 70},
                                    {"Kifizetett ÁFA", "kifizetett_afa_huf", 494, 110}};
    r.Captions(h, columns, 84);

    auto *groups = new TWGroup(r.main);
    groups->setObjectName(QStringLiteral("Rendezo"));
    groups->Datasource = &source;
    groups->DataField = QStringLiteral("rendezo");
    TWDetail *detail = r.Detail(2 * kListLine + 2, groups);
    r.ColumnFields(detail, columns, true);
    r.Field(detail, QStringLiteral("bizszam"), 76, kListLine + 1, 180, true);
    TWFooter *footer = r.Footer(kListLine + 8, groups);
    r.Label(footer, QStringLiteral("Összesen"), 76, 4, 100);
    r.SumField(footer, QStringLiteral("SUMKIFIZETETLEN"), QStringLiteral("kifizetetlen_afa_huf"),
               258, 4, 90);
    r.SumField(footer, QStringLiteral("SUMKIFIZETETT"), QStringLiteral("kifizetett_afa_huf"), 494,
               4, 110);
    r.Footer(4);

    r.Set(QStringLiteral("CEGNEV"), TrialBalanceCompanyName(db, request.year));
    r.Set(QStringLiteral("TABLOKELTE"), DateDisplayText(request.listDate));
    r.Set(QStringLiteral("FELTETEL"),
          QStringLiteral("Év: ") + QString::number(request.year) + QString(5, QLatin1Char(' ')) +
              DateDisplayText(request.stateDate) +
              QStringLiteral("-i állapot  kontir:") + request.prefix1.trimmed() + u',' +
              request.prefix2.trimmed());
    r.Write(target, startPrinter);
}

} // namespace wz
