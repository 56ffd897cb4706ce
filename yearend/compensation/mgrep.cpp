#include "yearend/compensation/mgrep.h"

#include "core/browser/fielddisplay.h"
#include "core/dbcontrols/datasource.h"
#include "core/report/wreport.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/unisqlquery.h"
#include "listings/trialbalance/trialbalance.h"
#include "masterdata/listings/listframe.h"

namespace wz {

namespace {

const QString kDate = QStringLiteral("yyyy.MM.dd");

const QString kLines = QStringLiteral(
    " FROM AFA2002 A JOIN BIZTET T ON T.EV=A.EV AND T.TIPUS=A.NAPLO AND T.BIZSZAM=A.BIZSZAM"
    " AND T.SORSZAM=1 LEFT JOIN PARTNER P ON P.PAZON=T.PAZON"
    " WHERE A.EV=:PEV AND A.AFATIPUS='MG' AND T.HO BETWEEN :PHOTOL AND :PHOIG"
    " AND (T.HIBAJEL<>'S' OR T.HIBAJEL IS NULL) AND T.PAZON LIKE ':PPARTNER'");

QList<SqlParam> Params(const CompensationRequest &r)
{
    return {{QStringLiteral("PEV"), QString::number(r.year)},
            {QStringLiteral("PHOTOL"), QString::number(r.firstMonth)},
            {QStringLiteral("PHOIG"), QString::number(r.lastMonth)},
            {QStringLiteral("PPARTNER"), CompensationPartnerPattern(r)}};
}

TWHeader *PageHeader(ListFrame &r, const CompensationRequest &, int height)
{
    auto *h = new TWHeader(r.main);
    h->setObjectName(QStringLiteral("WHeader1"));
    h->RepeatNewpage = true;
    h->resize(kListWidth, height);
    r.Field(h, QStringLiteral("WFCEG"), 4, 4, 300);
    r.Label(h, QStringLiteral("Mezőgazdasági kompenzáció"), 200, 22, 240);
    auto *page = new TWPageNo(h);
    page->setObjectName(QStringLiteral("WPageNo"));
    page->setGeometry(540, 4, 40, kListLine);
    r.Label(h, QStringLiteral(".lap"), 580, 4, 36);
    r.Label(h, QStringLiteral("Készült:"), 440, 22, 50);
    r.Field(h, QStringLiteral("WFKESZULT"), 492, 22, 80);
    r.Label(h, QStringLiteral("Tabló Kelte:"), 440, 40, 60);
    r.Field(h, QStringLiteral("WFKELTE"), 502, 40, 80);
    r.Label(h, QStringLiteral("Könyvelési év:"), 4, 40, 80);
    r.Field(h, QStringLiteral("WFEV"), 86, 40, 40);
    r.Label(h, QStringLiteral("Hó"), 130, 40, 20);
    r.Field(h, QStringLiteral("WFHOTOL"), 152, 40, 20);
    r.Label(h, QStringLiteral("-tól"), 174, 40, 26);
    r.Field(h, QStringLiteral("WFHOIG"), 202, 40, 20);
    r.Label(h, QStringLiteral("-ig  "), 224, 40, 30);
    r.Label(h, QStringLiteral("Kifizetők adatszolgáltatása  mezőgazdasági tevékenyységet folytató "),
            4, 58, 400);
    r.Label(h, QStringLiteral("magán személyek részére kifizetett összevonás alá eső bevételekről"),
            4, 74, 400);
    r.Label(h, QStringLiteral("Kitöltött sorok száma:"), 420, 74, 120);
    r.Field(h, QStringLiteral("WFSOROK"), 542, 74, 60);
    return h;
}

} // namespace

QString CompensationPartnerPattern(const CompensationRequest &r)
{
    if (!r.onePartner)
        return QStringLiteral("%");
    const QString shown = r.partner.trimmed();
    // The masked field's dash alone is an empty partner.
    if (QString(shown).remove(QLatin1Char('-')).trimmed().isEmpty())
        return QString();
    const QString code = shown.size() >= 7 && shown.at(6) == QLatin1Char('-')
                             ? shown.left(6) + shown.mid(7, 2)
                             : shown;
    // A code typed with "%" or "_" matches only itself.
    QString escaped = code;
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    escaped.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    escaped.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return escaped;
}

int CompensationRowCount(TUniSQLDatabase &company, const CompensationRequest &request)
{
    return SqlInteger(company,
                      QStringLiteral("SELECT COUNT(*)") + kLines +
                          QStringLiteral(" AND A.AFASZ IN ('7','12')"),
                      Params(request));
}

QString WriteCompensationList(TUniSQLDatabase &company, const CompensationRequest &request,
                              const ListingTarget &target)
{
    const QList<SqlParam> params = Params(request);
    const int rows = CompensationRowCount(company, request);
    const QString name = request.summary ? QStringLiteral("MGPossz") : QStringLiteral("MGk");
    TUniSQLQuery q;
    if (request.summary)
        SqlOpen(q, company,
                QStringLiteral("SELECT * FROM (SELECT 1 AS R, T.PAZON AS PAZON, P.PNEV1 AS PNEV1,"
                               " P.ADOSZAM_1 AS ADOSZAM_1, A.EV AS EV, SUM(A.BRUTTOFT) AS MG7,"
                               " 0 AS MG12") +
                    kLines +
                    QStringLiteral(" AND A.AFASZ='7' GROUP BY T.PAZON, P.PNEV1, P.ADOSZAM_1, A.EV"
                                   " UNION ALL SELECT 2, T.PAZON, P.PNEV1, P.ADOSZAM_1, A.EV, 0,"
                                   " SUM(A.BRUTTOFT)") +
                    kLines +
                    QStringLiteral(" AND A.AFASZ='12' GROUP BY T.PAZON, P.PNEV1, P.ADOSZAM_1, A.EV)"
                                   " S ORDER BY R, PAZON"),
                params);
    else
        SqlOpen(q, company,
                QStringLiteral("SELECT T.PAZON AS PAZON, P.PNEV1 AS PNEV1, P.ADOSZAM_1 AS ADOSZAM_1,"
                               " A.EV AS EV, A.NAPLO AS NAPLO, A.BIZSZAM AS BIZSZAM,"
                               " IF(A.AFASZ='7', A.BRUTTOFT, 0) AS MG7,"
                               " IF(A.AFASZ='12', A.BRUTTOFT, 0) AS MG12") +
                    kLines +
                    QStringLiteral(" AND A.AFASZ IN ('7','12') ORDER BY T.PAZON, A.EV, A.NAPLO,"
                                   " A.BIZSZAM"),
                params);
    FieldDisplays(q).SetCurrency(QStringLiteral("MG7"));
    FieldDisplays(q).SetCurrency(QStringLiteral("MG12"));
    TDataSource source;
    source.SetDataSet(&q);
    ListFrame r(name, QStringLiteral("Mezőgazdasági kompenzáció"), &source);
    TWHeader *h = PageHeader(r, request, 112);
    TWGroup *group = nullptr;
    if (request.summary) {
        const ReportColumn columns[] = {{"Kódszám", "PAZON", 4, 70},     {"Név", "PNEV1", 76, 220},
                                        {"Adó azon.", "ADOSZAM_1", 298, 100},
                                        {"7%", "MG7", 400, 100},         {"12%", "MG12", 502, 100}};
        r.Captions(h, columns, 94);
        TWDetail *d = r.Detail(kListLine + 2);
        d->setObjectName(QStringLiteral("WDetail1"));
        r.ColumnFields(d, columns, true);
    } else {
        r.Label(h, QStringLiteral("Részletes analitika"), 4, 94, 200);
        group = r.Group(QStringLiteral("WGroup1"), QStringLiteral("PAZON"));
        TWHeader *gh = r.GroupHeader(group, QStringLiteral("WHeader2"), 2 * kListLine + 6);
        r.Label(gh, QStringLiteral("Partner kód:"), 4, 2, 70);
        r.SumField(gh, QStringLiteral("WFPAZON"), QStringLiteral("PAZON"), 76, 2, 70);
        r.Label(gh, QStringLiteral("Név:"), 150, 2, 30);
        r.SumField(gh, QStringLiteral("WFPNEV1"), QStringLiteral("PNEV1"), 182, 2, 220);
        r.Label(gh, QStringLiteral("Adó azon.:"), 404, 2, 60);
        r.SumField(gh, QStringLiteral("WFADOSZAM"), QStringLiteral("ADOSZAM_1"), 466, 2, 100);
        const ReportColumn columns[] = {{"Bizonylat", "NAPLO", 4, 30}, {"", "BIZSZAM", 36, 80},
                                        {"7%", "MG7", 400, 100},       {"12%", "MG12", 502, 100}};
        r.Captions(gh, columns, kListLine + 4);
        TWDetail *d = r.Detail(kListLine + 2, group);
        d->setObjectName(QStringLiteral("WDetail2"));
        r.ColumnFields(d, columns, true);
        TWFooter *pf = r.Footer(kListLine + 8, group);
        pf->setObjectName(QStringLiteral("WFooter2"));
        r.Label(pf, QStringLiteral("Partner összesen"), 4, 4, 120);
        r.SumField(pf, QStringLiteral("WFPMG7"), QStringLiteral("MG7"), 400, 4, 100);
        r.SumField(pf, QStringLiteral("WFPMG12"), QStringLiteral("MG12"), 502, 4, 100);
    }
    TWFooter *f = r.Footer();
    f->setObjectName(QStringLiteral("WFooter1"));
    r.Label(f, QStringLiteral("Végösszesen:"), 4, 4, 120);
    r.SumField(f, QStringLiteral("WFMG7"), QStringLiteral("MG7"), 400, 4, 100);
    r.SumField(f, QStringLiteral("WFMG12"), QStringLiteral("MG12"), 502, 4, 100);
    r.Set(QStringLiteral("WFCEG"), TrialBalanceCompanyName(company, request.year));
    r.Set(QStringLiteral("WFKESZULT"), request.madeOn.toString(kDate));
    r.Set(QStringLiteral("WFKELTE"), request.boardDate.toString(kDate));
    r.Set(QStringLiteral("WFEV"), QString::number(request.year));
    r.Set(QStringLiteral("WFHOTOL"), QString::number(request.firstMonth));
    r.Set(QStringLiteral("WFHOIG"), QString::number(request.lastMonth));
    r.Set(QStringLiteral("WFSOROK"), QString::number(rows));
    r.Write(target, false);
    return name;
}

} // namespace wz
