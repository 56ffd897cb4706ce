#include "listings/worknumbers/worknumberresult.h"

#include "core/browser/fielddisplay.h"
#include "core/dbcontrols/datasource.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/unisqlquery.h"
#include "core/sql/worktable.h"
#include "core/text/datetext.h"
#include "listings/trialbalance/trialbalance.h"
#include "masterdata/listings/listframe.h"

namespace wz {

namespace {

const QStringList kResultAmounts{QStringLiteral("INCOME_DEV"),   QStringLiteral("INCOME_HUF"),
                                 QStringLiteral("EXPENCES_DEV"), QStringLiteral("EXPENCES_HUF"),
                                 QStringLiteral("PROFIT_DEV"),   QStringLiteral("PROFIT_HUF")};

// The four parts of the result lines; `client` adds the partner's name.
QString ResultParts(bool client)
{
    const QString select =
        QStringLiteral("SELECT CONCAT(TRIM(T.GYAZON1), ' ', F.PENZNEM) AS POS_NBR, T.TIPUS AS TYPE,"
                       " T.BIZSZAM AS INVOICE_NBR, ") +
        (client ? QStringLiteral("LEFT(COALESCE(P.PNEV1, ''), 15) AS CLIENT, ") : QString()) +
        QStringLiteral("%1 AS INCOME_DEV, %2 AS INCOME_HUF, %3 AS EXPENCES_DEV, %4 AS EXPENCES_HUF,"
                       " %5 AS PROFIT_DEV, %6 AS PROFIT_HUF, F.PENZNEM AS PENZNEM"
                       " FROM BIZTET T JOIN BIZFEJ F ON F.EV=T.EV AND F.TIPUS=T.TIPUS"
                       " AND F.BIZSZAM=T.BIZSZAM") +
        (client ? QStringLiteral(" LEFT JOIN PARTNER P ON P.PAZON=T.PAZON") : QString()) +
        QStringLiteral(" WHERE T.EV=:PEV AND COALESCE(T.HIBAJEL,'')<>'S' AND T.HO>=:PHOTOL"
                       " AND T.HO<=:PHOIG AND TRIM(T.GYAZON1)<>'' AND TRIM(T.GYAZON1)<>'-'"
                       " AND T.GYAZON1>=':PMSZTOL' AND T.GYAZON1<=':PMSZIG' AND ");
    const QString group = QStringLiteral(" GROUP BY POS_NBR, T.TIPUS, T.BIZSZAM, F.PENZNEM") +
                          (client ? QStringLiteral(", CLIENT") : QString());
    const QString dev = QStringLiteral("SUM(T.DEV)"), ft = QStringLiteral("SUM(T.FT)"),
                  zero = QStringLiteral("0");
    const QString credit = QStringLiteral("LEFT(T.KONT2,1) IN ('5','8','9')");
    const QString debit = QStringLiteral("LEFT(T.KONT1,1) IN ('5','8','9')");
    const QString foreign = QStringLiteral("F.PENZNEM<>'HUF' AND ");
    const QString huf = QStringLiteral("F.PENZNEM='HUF' AND ");
    return QStringList{
        select.arg(dev, ft, zero, zero, dev, ft) + foreign + credit + group,
        select.arg(zero, zero, dev, ft, QStringLiteral("-SUM(T.DEV)"),
                   QStringLiteral("-SUM(T.FT)")) +
            foreign + debit + group,
        select.arg(zero, ft, zero, zero, zero, ft) + huf + credit + group,
        select.arg(zero, zero, zero, ft, zero, QStringLiteral("-SUM(T.FT)")) + huf + debit + group,
    }
        .join(QStringLiteral(" UNION ALL "));
}

} // namespace

void WriteWorkNumberResult(TUniSQLDatabase &company, const WorkNumberResultRequest &r,
                           const ListingTarget &target)
{
    const QList<SqlParam> params{{QStringLiteral("PEV"), QString::number(r.year)},
                                 {QStringLiteral("PHOTOL"), QString::number(r.firstMonth)},
                                 {QStringLiteral("PHOIG"), QString::number(r.lastMonth)},
                                 {QStringLiteral("PMSZTOL"), r.from},
                                 {QStringLiteral("PMSZIG"), r.to}};
    TUniSQLQuery q;
    if (r.totalsOnly) {
        // Read whole at the open: the table goes at the end of this block.
        const TWorkTable table(company, QStringLiteral("wmszeredm"), r.workstationKey);
        const QString work = table.Sql();
        SqlExec(company,
                QStringLiteral("CREATE TABLE ") + work + QStringLiteral(" AS ") +
                    ResultParts(false),
                params);
        QStringList sums;
        for (const QString &a : kResultAmounts)
            sums << QStringLiteral("SUM(%1) AS %1").arg(a);
        SqlOpen(q, company,
                QStringLiteral("SELECT POS_NBR, ") + sums.join(QStringLiteral(", ")) +
                    QStringLiteral(", PENZNEM FROM ") + work +
                    QStringLiteral(" GROUP BY POS_NBR, PENZNEM ORDER BY POS_NBR"));
    } else {
        SqlOpen(q, company,
                ResultParts(true) + QStringLiteral(" ORDER BY POS_NBR, TYPE, INVOICE_NBR, CLIENT"),
                params);
    }
    for (const QString &a : kResultAmounts)
        FieldDisplays(q).SetCurrency(a);

    TDataSource source;
    source.SetDataSet(&q);
    const QString title = r.totalsOnly ? QStringLiteral("Összesített Eredmény lista")
                                       : QStringLiteral("Eredmény lista");
    ListFrame l(QStringLiteral("MszEredmeny"), title, &source);
    TWHeader *h = l.Header(title, 104, true);
    l.Label(h, QStringLiteral(" MUNKASZÁM (POZICIÓSZÁM) "), 310, 4, 200);
    l.Label(h, QStringLiteral("Könyvelési év:"), 4, 44, 90);
    l.Field(h, QStringLiteral("KONYVEV"), 96, 44, 40);
    l.Field(h, QStringLiteral("HOTOL"), 140, 44, 20);
    l.Label(h, QStringLiteral("-tól"), 162, 44, 26);
    l.Field(h, QStringLiteral("HOIG"), 190, 44, 20);
    l.Label(h, QStringLiteral("-ig hó"), 212, 44, 40);
    l.Field(h, QStringLiteral("MSZTARTOMANY"), 4, 62, 400);
    const QStringList captions{QStringLiteral("POS_NBR"), QStringLiteral("TYPE/INV._NBR"),
                               QStringLiteral("CLIENT")};
    const int captionLefts[] = {4, 100, 190};
    for (int i = 0; i < captions.size(); ++i)
        l.Label(h, captions[i], captionLefts[i], 86, 90);
    const QStringList pairs{QStringLiteral("INCOME"), QStringLiteral("EXPENCES"),
                            QStringLiteral("PROFIT")};
    constexpr int kAmountLeft = 280, kAmountWidth = 54;
    for (int i = 0; i < pairs.size(); ++i) {
        l.Label(h, pairs[i], kAmountLeft + i * 2 * (kAmountWidth + 2), 76, 2 * kAmountWidth);
        l.Label(h, QStringLiteral("DEV"), kAmountLeft + i * 2 * (kAmountWidth + 2), 90,
                kAmountWidth);
        l.Label(h, QStringLiteral("HUF"), kAmountLeft + (i * 2 + 1) * (kAmountWidth + 2), 90,
                kAmountWidth);
    }
    auto amountLeft = [](int i) { return kAmountLeft + i * (kAmountWidth + 2); };
    auto sumsInto = [&](TWFooter *f, const QString &suffix) {
        for (int i = 0; i < kResultAmounts.size(); ++i)
            l.SumField(f, kResultAmounts[i] + suffix, kResultAmounts[i], amountLeft(i), 4,
                       kAmountWidth);
    };
    TWGroup *detailGroup = nullptr;
    if (!r.totalsOnly) {
        detailGroup = new TWGroup(l.main);
        detailGroup->setObjectName(QStringLiteral("Pos"));
        detailGroup->Datasource = &source;
        detailGroup->DataField = QStringLiteral("POS_NBR");
    }
    TWDetail *d = l.Detail(kListLine + 2, detailGroup);
    l.Field(d, QStringLiteral("POS_NBR"), 4, 1, 94, true);
    if (!r.totalsOnly) {
        l.Field(d, QStringLiteral("TYPEINV"), 100, 1, 88);
        l.Field(d, QStringLiteral("CLIENT"), 190, 1, 88, true);
        d->OnEnter = [&](TWBand &) {
            l.Set(QStringLiteral("TYPEINV"),
                  q.FieldByName(QStringLiteral("TYPE")).AsString().trimmed() + QLatin1Char(' ') +
                      q.FieldByName(QStringLiteral("INVOICE_NBR")).AsString().trimmed());
        };
        TWFooter *group = l.Footer(kListLine + 8, detailGroup);
        l.Label(group, QStringLiteral("Total:"), 190, 4, 80);
        sumsInto(group, QStringLiteral("G"));
    }
    for (int i = 0; i < kResultAmounts.size(); ++i)
        l.Field(d, kResultAmounts[i], amountLeft(i), 1, kAmountWidth, true);
    TWFooter *f = l.Footer(2 * kListLine + 12);
    l.Label(f, QStringLiteral("Full total:"), 190, 4, 80);
    sumsInto(f, QStringLiteral("T"));
    l.Label(f,
            QStringLiteral("A deviza végösszesen csak akkor értelmezhető, ha a listán csak"
                           " azonos deviza szerepelt"),
            4, kListLine + 8, 600);
    l.Set(QStringLiteral("CEGNEV"), TrialBalanceCompanyName(company, r.year));
    l.Set(QStringLiteral("TABLOKELTE"), DateDisplayText(r.listDate));
    l.Set(QStringLiteral("KONYVEV"), QString::number(r.year));
    l.Set(QStringLiteral("HOTOL"), QString::number(r.firstMonth));
    l.Set(QStringLiteral("HOIG"), QString::number(r.lastMonth));
    l.Set(QStringLiteral("MSZTARTOMANY"),
          QStringLiteral("Msz./poz.szám:") + r.from + QStringLiteral(" - ") + r.to);
    l.Write(target, false);
}

} // namespace wz
