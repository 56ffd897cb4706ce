#include "listings/smalltaxpayers/smalltaxpayers.h"

#include "core/browser/fielddisplay.h"
#include "core/dbcontrols/datasource.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/tablelocks.h"
#include "core/sql/unisqlquery.h"
#include "core/sql/worktable.h"
#include "core/text/datetext.h"
#include "listings/trialbalance/trialbalance.h"
#include "masterdata/listings/listframe.h"
#include "masterdata/partners/partners.h"

#include <QSet>

namespace wz {

namespace {

const QString kPaymentLines =
    QStringLiteral("(F.JELLEG IN ('BE','KJ') OR (F.JELLEG='PT' AND T.IRANY='-'))");
const QString kReceiptLines =
    QStringLiteral("(F.JELLEG IN ('KI','BJ') OR (F.JELLEG='PT' AND T.IRANY='+'))");

// The marked vouchers of the year and period with their lines and partner.
QString MarkedLines(const SmallTaxpayerRequest &r, bool partnerFilter)
{
    QString sql = QStringLiteral(
        " FROM BIZFEJ F JOIN BIZTET T ON T.EV=F.EV AND T.TIPUS=F.TIPUS AND T.BIZSZAM=F.BIZSZAM"
        " JOIN PARTNER P ON P.PAZON=T.PAZON WHERE F.EV=:PEV AND F.DATUM2 BETWEEN :PTOL AND :PIG"
        " AND UPPER(F.kisadozo)='I' AND COALESCE(T.HIBAJEL,'')<>'S'");
    if (partnerFilter && !r.partner.isEmpty())
        sql += QStringLiteral(" AND T.PAZON=':PPAZON'");
    return sql;
}

QList<SqlParam> SmallTaxpayerParams(const SmallTaxpayerRequest &r)
{
    return {{QStringLiteral("PEV"), QString::number(r.year)},
            {QStringLiteral("PTOL"), FormatSqlDate(r.from)},
            {QStringLiteral("PIG"), FormatSqlDate(r.to)},
            {QStringLiteral("PPAZON"), r.partner},
            {QStringLiteral("PLIMIT"), QString::number(r.limit, 'f', 2)}};
}

const QString kPartnerColumns =
    QStringLiteral("T.PAZON, P.PNEV1, P.ADOSZAM_1, P.IRSZ, P.VAROS, P.CIM");

void WriteTotals(TUniSQLDatabase &company, const SmallTaxpayerRequest &r,
                 const ListingTarget &target, const QString &companyName)
{
    const QList<SqlParam> params = SmallTaxpayerParams(r);
    const TWorkTable paymentTable(company, QStringLiteral("WKISADOKIBE_"), r.workstationKey);
    TWorkTable receiptTable(company, QStringLiteral("WKISADOBE_"), r.workstationKey);
    const QString payments = paymentTable.Sql();
    const QString receipts = receiptTable.Sql();
    const QString columns = QStringLiteral(
        " (pazon char(8), pnev1 char(40), adoszam_1 char(30), irsz char(10), varos char(35),"
        " cim char(40), sumhuf numeric(14,2), sumhufbe numeric(14,2))");
    for (const QString &t : {payments, receipts})
        SqlExec(company, QStringLiteral("CREATE TABLE ") + t + columns);
    const QString group = QStringLiteral(" GROUP BY ") + kPartnerColumns;
    SqlExec(company,
            QStringLiteral("INSERT INTO ") + payments + QStringLiteral(" SELECT ") +
                kPartnerColumns + QStringLiteral(", SUM(T.FT), 0") + MarkedLines(r, true) +
                QStringLiteral(" AND ") + kPaymentLines + group +
                QStringLiteral(" HAVING SUM(T.FT)>:PLIMIT"),
            params);
    SqlExec(company,
            QStringLiteral("INSERT INTO ") + receipts + QStringLiteral(" SELECT ") +
                kPartnerColumns + QStringLiteral(", 0, SUM(T.FT)") + MarkedLines(r, true) +
                QStringLiteral(" AND ") + kReceiptLines +
                QStringLiteral(" AND T.PAZON IN (SELECT pazon FROM ") + payments +
                QStringLiteral(")") + group,
            params);
    SqlExec(company, QStringLiteral("INSERT INTO ") + payments + QStringLiteral(" SELECT * FROM ") +
                         receipts);
    receiptTable.Drop();
    TUniSQLQuery q;
    SqlOpen(q, company,
            QStringLiteral("SELECT pazon AS PAZON, pnev1 AS PNEV1, adoszam_1 AS ADOSZAM_1,"
                           " irsz AS IRSZ, varos AS VAROS, cim AS CIM, SUM(sumhuf) AS SUMHUF,"
                           " SUM(sumhufbe) AS SUMHUFBE FROM ") +
                payments +
                QStringLiteral(" GROUP BY pazon, pnev1, adoszam_1, irsz, varos, cim"
                               " ORDER BY pazon"));
    FieldDisplays(q).SetCurrency(QStringLiteral("SUMHUF"));
    FieldDisplays(q).SetCurrency(QStringLiteral("SUMHUFBE"));
    TDataSource source;
    source.SetDataSet(&q);
    ListFrame l(QStringLiteral("KisadoOssz"), QStringLiteral("Kisadozó partnerek forgalma"),
                &source);
    TWHeader *h = l.Header(QStringLiteral("Kisadozó partnerek forgalma"), 86, false,
                           QStringLiteral(".Oldal"));
    l.Field(h, QStringLiteral("WFKelte1"), 480, 22, 100);
    l.Field(h, QStringLiteral("WField5"), 4, 44, 600);
    const ReportColumn totals[] = {{"Bruttó kifizetés (HUF)", "SUMHUF", 4, 110},
                                   {"Partner kód", "PAZON", 118, 70},
                                   {"Partner neve", "PNEV1", 190, 200},
                                   {"Bruttó bevétel (HUF)", "SUMHUFBE", 392, 110},
                                   {"Adószám", "ADOSZAM_1", 504, 100}};
    l.Captions(h, totals, 66);
    TWDetail *d = l.Detail(2 * kListLine + 4);
    l.ColumnFields(d, totals, true);
    l.Field(d, QStringLiteral("IRSZ"), 190, kListLine + 2, 50, true);
    l.Field(d, QStringLiteral("VAROS"), 242, kListLine + 2, 120, true);
    l.Field(d, QStringLiteral("CIM"), 364, kListLine + 2, 200, true);
    l.Set(QStringLiteral("CEGNEV"), companyName);
    l.Set(QStringLiteral("WFKelte1"), DateDisplayText(r.listDate));
    l.Set(QStringLiteral("WField5"),
          QStringLiteral("Könyvelési év: ") + QString::number(r.year) +
              QStringLiteral("     Időszak: ") + DateDisplayText(r.from) + QStringLiteral(" - ") +
              DateDisplayText(r.to) + QStringLiteral("     Összeghatár: ") + r.limitText +
              QStringLiteral(" HUF felett"));
    l.Write(target, false);
}

void WriteItems(TUniSQLDatabase &company, const SmallTaxpayerRequest &r,
                const ListingTarget &target, const QString &companyName)
{
    const QList<SqlParam> params = SmallTaxpayerParams(r);
    const TWorkTable paidTable(company, QStringLiteral("WKISADOFORG_"), r.workstationKey);
    const QString paid = paidTable.Sql();
    SqlExec(company, QStringLiteral("CREATE TABLE ") + paid +
                         QStringLiteral(" (pazon char(8), SUMHUF numeric(14,2))"));
    SqlExec(company,
            QStringLiteral("INSERT INTO ") + paid + QStringLiteral(" SELECT T.PAZON, SUM(T.FT)") +
                MarkedLines(r, false) + QStringLiteral(" AND ") + kPaymentLines +
                QStringLiteral(" GROUP BY T.PAZON HAVING SUM(T.FT)>:PLIMIT"),
            params);
    const QString head = QStringLiteral("SELECT ") + kPartnerColumns +
                         QStringLiteral(", F.TIPUS, F.BIZSZAM, DATE_FORMAT(F.DATUM1,"
                                        " '%Y.%m.%d') AS DATUM1, DATE_FORMAT(F.DATUM2, '%Y.%m.%d')"
                                        " AS DATUM2, %1");
    const QString tail = MarkedLines(r, true) +
                         QStringLiteral(" AND %1 AND T.PAZON IN (SELECT"
                                        " pazon FROM ") +
                         paid + QStringLiteral(") GROUP BY T.PAZON, F.TIPUS, F.BIZSZAM");
    TUniSQLQuery q;
    SqlOpen(q, company,
            head.arg(QStringLiteral("F.FT1 AS NETTO, F.FT2 AS BRUTTO, 0 AS BENETTO,"
                                    " 0 AS BEBRUTTO")) +
                tail.arg(kPaymentLines) + QStringLiteral(" UNION ALL ") +
                head.arg(QStringLiteral("0 AS NETTO, 0 AS BRUTTO, F.FT1 AS BENETTO,"
                                        " F.FT2 AS BEBRUTTO")) +
                tail.arg(kReceiptLines) + QStringLiteral(" ORDER BY PAZON, TIPUS, BIZSZAM"),
            params);
    for (const char *f : {"NETTO", "BRUTTO", "BENETTO", "BEBRUTTO"})
        FieldDisplays(q).SetCurrency(QString::fromLatin1(f));
    TDataSource source;
    source.SetDataSet(&q);
    ListFrame l(QStringLiteral("KisadoTeteles"), QStringLiteral("Kisadozó partner forgalom"),
                &source);
    TWHeader *h =
        l.Header(QStringLiteral("Kisadozó partner forgalom"), 70, false, QStringLiteral(".Oldal"));
    l.Field(h, QStringLiteral("WFKelte2"), 480, 22, 100);
    l.Label(h, QStringLiteral("Időszak:"), 4, 44, 60);
    l.Field(h, QStringLiteral("WFdatum1"), 66, 44, 80);
    l.Label(h, QStringLiteral(" - "), 148, 44, 20);
    l.Field(h, QStringLiteral("WFDatum2"), 170, 44, 80);
    l.Field(h, QStringLiteral("WField6"), 260, 44, 300);
    auto *partners = new TWGroup(l.main);
    partners->setObjectName(QStringLiteral("Partner"));
    partners->Datasource = &source;
    partners->DataField = QStringLiteral("PAZON");
    auto *ph = new TWHeader(partners);
    ph->setObjectName(QStringLiteral("PartnerFej"));
    ph->resize(kListWidth, 4 * kListLine + 8);
    l.Field(ph, QStringLiteral("PAZON"), 4, 2, 70, true);
    l.Field(ph, QStringLiteral("PNEV1"), 76, 2, 250, true);
    l.Label(ph, QStringLiteral("Adószám:"), 340, 2, 60);
    l.Field(ph, QStringLiteral("ADOSZAM_1"), 402, 2, 120, true);
    l.Field(ph, QStringLiteral("IRSZ"), 76, kListLine + 2, 50, true);
    l.Field(ph, QStringLiteral("VAROS"), 128, kListLine + 2, 120, true);
    l.Field(ph, QStringLiteral("CIM"), 250, kListLine + 2, 250, true);
    l.Label(ph, QStringLiteral("Kiadás (HUF)"), 230, 2 * kListLine + 2, 150);
    l.Label(ph, QStringLiteral("Bevétel (HUF)"), 420, 2 * kListLine + 2, 150);
    const ReportColumn columns[] = {
        {"Biz.szám", "BIZSZAM", 4, 70}, {"Biz.kelte", "DATUM2", 76, 70},
        {"Napló", "TIPUS", 148, 30},    {"Teljesítés", "DATUM1", 180, 70},
        {"Nettó", "NETTO", 252, 80},    {"Bruttó", "BRUTTO", 334, 80},
        {"Nettó", "BENETTO", 416, 80},  {"Bruttó", "BEBRUTTO", 498, 80}};
    l.Captions(ph, columns, 3 * kListLine + 2);
    l.ColumnFields(l.Detail(kListLine + 2, partners), columns, true);
    TWFooter *f = l.Footer(kListLine + 8, partners);
    l.Label(f, QStringLiteral("Partner összesen:"), 76, 4, 150);
    l.ColumnSums(f, std::span(columns).subspan(4), QStringLiteral("P"));
    l.Set(QStringLiteral("CEGNEV"), companyName);
    l.Set(QStringLiteral("WFKelte2"), DateDisplayText(r.listDate));
    l.Set(QStringLiteral("WFdatum1"), DateDisplayText(r.from));
    l.Set(QStringLiteral("WFDatum2"), DateDisplayText(r.to));
    l.Set(QStringLiteral("WField6"),
          r.partner.isEmpty() ? QString() : PartnerNameOf(company, r.partner));
    l.Write(target, false);
}

} // namespace

int UnmarkedSmallTaxpayer::Count() const
{
    QSet<QString> numbers;
    for (const SmallTaxpayerVoucher &v : vouchers)
        numbers.insert(v.number);
    return int(numbers.size());
}

QList<UnmarkedSmallTaxpayer> FindUnmarkedSmallTaxpayers(TUniSQLDatabase &company,
                                                        const SmallTaxpayerRequest &r)
{
    TUniSQLQuery q;
    SqlOpen(q, company,
            QStringLiteral("SELECT DISTINCT P.PAZON, P.PNEV1, P.ADOTIPUS, F.EV, F.TIPUS, F.BIZSZAM"
                           " FROM BIZFEJ F JOIN BIZTET T ON T.EV=F.EV AND T.TIPUS=F.TIPUS"
                           " AND T.BIZSZAM=F.BIZSZAM JOIN PARTNER P ON P.PAZON=T.PAZON"
                           " WHERE F.EV=:PEV AND F.DATUM2 BETWEEN :PTOL AND :PIG"
                           " AND F.JELLEG IN ('BE','BJ','KI','KJ','PT')"
                           " AND UPPER(TRIM(COALESCE(F.kisadozo,'')))<>'I'"
                           " AND UPPER(TRIM(P.ADOTIPUS)) LIKE 'KISAD%'"
                           " ORDER BY P.PAZON, F.TIPUS, F.BIZSZAM"),
            SmallTaxpayerParams(r));
    QList<UnmarkedSmallTaxpayer> partners;
    for (q.First(); !q.Eof(); q.Next()) {
        const QString code = q.Fields(0).AsString().trimmed();
        if (partners.isEmpty() || partners.last().code != code)
            partners << UnmarkedSmallTaxpayer{
                code, q.Fields(1).AsString().trimmed(), q.Fields(2).AsString().trimmed(), {}};
        partners.last().vouchers << SmallTaxpayerVoucher{q.Fields(3).AsInteger(),
                                                         q.Fields(4).AsString().trimmed(),
                                                         q.Fields(5).AsString().trimmed()};
    }
    return partners;
}

QStringList UnmarkedSmallTaxpayerQuestion(const QList<UnmarkedSmallTaxpayer> &partners)
{
    QString lines;
    for (const UnmarkedSmallTaxpayer &p : partners)
        lines += p.code + QLatin1Char(' ') + p.name + QStringLiteral(" (") +
                 QString::number(p.Count()) + QStringLiteral("db számla) \n");
    return {QStringLiteral("Az alábbi kisadózó partnereknek van olyan számlájuk, ami nem lett "
                           "kisadozónak jelölve: \n") +
                lines,
            QStringLiteral("Fontos, hogy csak azok a számlák fognak szerepleni a kimutatásban, "
                           "amiknél a kisadózó jelzés aktiválva van!\n"),
            QStringLiteral("Kívánja, hogy a program a listában szereplő kisadozó partnerek "
                           "megadott időszakba eső számláik esetén automatikusan beállítsa a "
                           "kisadózó jelzést?")};
}

int MarkSmallTaxpayerVouchers(TUniSQLDatabase &company,
                              const QList<UnmarkedSmallTaxpayer> &partners)
{
    int marked = 0;
    {
        TTableLock locked(company, QStringLiteral("LOCK TABLES BIZFEJ WRITE"),
                          TableLockWait::Once());
        for (const UnmarkedSmallTaxpayer &p : partners)
            for (const SmallTaxpayerVoucher &v : p.vouchers) {
                SqlExec(company,
                        QStringLiteral("UPDATE BIZFEJ SET kisadozo='I' WHERE EV=%1"
                                       " AND TIPUS=':PTIP' AND BIZSZAM=':PBIZ'")
                            .arg(v.year),
                        {{QStringLiteral("PTIP"), v.journal}, {QStringLiteral("PBIZ"), v.number}});
                ++marked;
            }
    }
    return marked;
}

QString WriteSmallTaxpayerList(TUniSQLDatabase &company, const SmallTaxpayerRequest &request,
                               const ListingTarget &target)
{
    const QString companyName = TrialBalanceCompanyName(company, request.year);
    if (request.itemised) {
        WriteItems(company, request, target, companyName);
        return QStringLiteral("KisadoTeteles");
    }
    WriteTotals(company, request, target, companyName);
    return QStringLiteral("KisadoOssz");
}

} // namespace wz
