#include "listings/search/queryreport.h"

#include "core/browser/fielddisplay.h"
#include "core/dbcontrols/datasource.h"
#include "core/report/reportprinterstart.h"
#include "core/settings/programsettings.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/unisqlquery.h"
#include "core/text/datetext.h"
#include "listings/trialbalance/trialbalance.h"
#include "masterdata/listings/formlistings.h"
#include "masterdata/listings/listframe.h"

#include <QFont>

namespace wz {

TFormLekerdRep::TFormLekerdRep()
    : Target(CurrentListingTarget()), CompanyName(ProgramSettings().CompanyName),
      ListDate(QDate::currentDate())
{
}

namespace {

struct QueryColumn {
    const char *field;
    const char *caption;
    int line; // 0..2
    int left;
    int width;
};

// The columns of the list, on three lines: the voucher, the posting line,
// the text and the partner.
const QueryColumn kQueryColumns[] = {
    {"TIPUS", "Napló", 0, 4, 24},
    {"BIZSZAM", "Bizszám", 0, 30, 70},
    {"EBIZSZAM", "Ebizszaám", 0, 102, 80},
    {"DATUM1", "Telj.dat", 0, 184, 62},
    {"DATUM2", "Biz.dat", 0, 248, 62},
    {"DATUM3", "Esed.dat", 0, 312, 62},
    {"PENZNEM", "Pénznem", 0, 376, 40},
    {"JELLEG", "Jelleg", 0, 418, 34},
    {"ADATOK", "Fizmód", 0, 454, 40},
    {"SZOVEG1", "Fej szöveg", 0, 496, 116},
    {"EV", "Év", 1, 4, 30},
    {"HO", "Hó", 1, 36, 20},
    {"KAPCSBIZ_EV", "Kb.év", 1, 58, 32},
    {"KAPCSBIZ_TIP", "Kb.napló", 1, 92, 44},
    {"KAPCSBIZ_BSZ", "Kb.Bizszaám", 1, 138, 64},
    {"KONT1", "Tartozik", 1, 204, 50},
    {"KONT2", "Követel", 1, 256, 50},
    {"GYAZON1", "Munkaszám", 1, 308, 56},
    {"FT", "Összeg HUF", 1, 366, 66},
    {"DEV", "Összeg DEV", 1, 434, 62},
    {"HIBAJEL", "Hibajel", 1, 498, 34},
    {"OSSZEGDEV", "Összeg Kb.pénzn.", 1, 534, 50},
    {"PNZNEM", "Kb.pénznem", 1, 586, 28},
    {"SZOVEG", "Tétel szöveg", 2, 4, 200},
    {"PAZON", "P. kód", 2, 206, 60},
    {"PNEV1", "Partner", 2, 268, 150},
    {"IRSZ", "Irsz.", 2, 420, 30},
    {"VAROS", "Település", 2, 452, 70},
    {"CIM", "Utca", 2, 524, 88},
};

} // namespace

void PrintQueryResult(TFormLekerdRep &report, Tunisqldataset &dataset, const QString &reportName,
                      const QStringList &conditions)
{
    if (dataset.FindField(QStringLiteral("FT")))
        FieldDisplays(dataset).SetCurrency(QStringLiteral("FT"));
    TDataSource source;
    source.SetDataSet(&dataset);
    ListFrame r(reportName, QStringLiteral("Lekérdezés"), &source);

    constexpr int captionTop = 124;
    auto *h = new TWHeader(r.main);
    h->setObjectName(QStringLiteral("Fej"));
    h->RepeatNewpage = true;
    h->resize(kListWidth, captionTop + 3 * kListLine + 4);
    r.Field(h, QStringLiteral("WFCeg"), 4, 4, 300);
    r.Label(h, QStringLiteral("Lekérdezés"), 250, 4, 150)
        ->setFont(QFont(QStringLiteral("Arial"), 12, QFont::Bold));
    r.Label(h, QStringLiteral("Lap:"), 540, 4, 30);
    auto *page = new TWPageNo(h);
    page->setObjectName(QStringLiteral("PageNo"));
    page->setGeometry(572, 4, 40, kListLine);
    r.Label(h, QStringLiteral("Tabló kelte:"), 4, 22, 80);
    r.Field(h, QStringLiteral("WFKelte"), 86, 22, 90);
    for (int i = 0; i < 5; ++i)
        r.Field(h, QStringLiteral("WFFelt%1").arg(i + 1), 4, 40 + i * kListLine, 608);
    for (const QueryColumn &c : kQueryColumns)
        r.Label(h, QString::fromUtf8(c.caption), c.left, captionTop + c.line * kListLine, c.width);

    TWDetail *detail = r.Detail(3 * kListLine + 2);
    for (const QueryColumn &c : kQueryColumns) {
        const QString field = QString::fromLatin1(c.field);
        TWField *item =
            r.Field(detail, QStringLiteral("WF") + field, c.left, 1 + c.line * kListLine, c.width);
        // A column the dataset lacks is printed empty.
        if (dataset.FindField(field)) {
            item->DataSource = &source;
            item->DataField = field;
        }
    }

    TWFooter *footer = r.Footer();
    r.Label(footer, QStringLiteral("Összesen:"), 280, 4, 80);
    if (dataset.FindField(QStringLiteral("FT")))
        r.SumField(footer, QStringLiteral("WFSFT"), QStringLiteral("FT"), 366, 4, 66);
    else
        r.Field(footer, QStringLiteral("WFSFT"), 366, 4, 66);

    r.Set(QStringLiteral("WFCeg"), report.CompanyName);
    r.Set(QStringLiteral("WFKelte"), DateDisplayText(report.ListDate));
    for (int i = 0; i < 5; ++i)
        r.Set(QStringLiteral("WFFelt%1").arg(i + 1), conditions.value(i));
    r.Write(report.Target, false);
    if (report.StartPrinter) {
        const ListingTarget &t = report.Target;
        RunReportPrinter(t.privateDir + reportName + QStringLiteral(".xml"),
                         CompanyFolder(t.programDir, t.companyAlias),
                         t.programDir + QStringLiteral("sema/alap/"));
    }
}

void WriteGeneralVoucherPrint(TUniSQLDatabase &company, int year, const QString &journal,
                              const QString &number, const ListingTarget &target, bool startPrinter)
{
    TUniSQLQuery q;
    SqlOpen(q, company,
            QStringLiteral(
                "SELECT T.EV, T.TIPUS, T.BIZSZAM, F.HO, F.DATUM2, F.DEV1, F.DEV2, F.PENZNEM, "
                "T.DEV, T.HIBAJEL, T.GYAZON1, T.KONT1, T.KONT2, T.SZOVEG, N.NEV AS BIZTIPNEV, "
                "T.KAPCSBIZ_EV, T.KAPCSBIZ_TIP, T.KAPCSBIZ_BSZ FROM BIZTET T JOIN BIZFEJ F ON "
                "F.EV=T.EV AND F.TIPUS=T.TIPUS AND F.BIZSZAM=T.BIZSZAM LEFT JOIN BIZTIP N ON "
                "N.EV=T.EV AND N.AZON=T.TIPUS WHERE T.EV=:PEV AND T.TIPUS=':PNAPLO' AND "
                "T.BIZSZAM=':PBSZ' ORDER BY T.SORSZAM"),
            {{QStringLiteral("PEV"), QString::number(year)},
             {QStringLiteral("PNAPLO"), journal},
             {QStringLiteral("PBSZ"), number}});
    for (const char *amount : {"DEV1", "DEV2", "DEV"})
        FieldDisplays(q).SetCurrency(QLatin1String(amount));

    TDataSource source;
    source.SetDataSet(&q);
    ListFrame r(QStringLiteral("VegyesBizTetelek"), QStringLiteral("Vegyes bizonylat lista"),
                &source);
    r.Header(QStringLiteral("VEGYES BIZONYLAT"), 44, false, QStringLiteral(".Oldal"));
    auto *voucher = new TWGroup(r.main);
    voucher->setObjectName(QStringLiteral("Bizonylat"));
    voucher->Datasource = &source;
    voucher->DataField = QStringLiteral("BIZSZAM");
    auto *head = new TWHeader(voucher);
    head->setObjectName(QStringLiteral("BizFej"));
    head->RepeatNewpage = true;
    head->resize(kListWidth, 2 * kListLine + 8);
    r.Label(head, QStringLiteral("Bizonylatszám:"), 4, 2, 90);
    r.Field(head, QStringLiteral("BIZSZAM"), 96, 2, 90, true);
    r.Label(head, QStringLiteral("Dátum:"), 200, 2, 50);
    r.Field(head, QStringLiteral("DATUM2"), 252, 2, 80, true);
    r.Label(head, QStringLiteral("Hó:"), 346, 2, 30);
    r.Field(head, QStringLiteral("HO"), 378, 2, 30, true);
    const int captionTop = kListLine + 6;
    r.Label(head, QStringLiteral("Kapcs.biz."), 4, captionTop, 120);
    r.Label(head, QStringLiteral("Összeg"), 130, captionTop, 80);
    r.Label(head, QStringLiteral("Munkaszám"), 216, captionTop, 70);
    r.Label(head, QStringLiteral("Tartozik"), 290, captionTop, 60);
    r.Label(head, QStringLiteral("Követel"), 354, captionTop, 60);
    r.Label(head, QStringLiteral("Szöveg"), 418, captionTop, 190);
    TWDetail *detail = r.Detail(kListLine + 2, voucher);
    r.Field(detail, QStringLiteral("KAPCSBIZ_EV"), 4, 1, 34, true);
    r.Field(detail, QStringLiteral("KAPCSBIZ_TIP"), 40, 1, 20, true);
    r.Field(detail, QStringLiteral("KAPCSBIZ_BSZ"), 62, 1, 66, true);
    r.Field(detail, QStringLiteral("DEV"), 130, 1, 80, true);
    r.Field(detail, QStringLiteral("GYAZON1"), 216, 1, 70, true);
    r.Field(detail, QStringLiteral("KONT1"), 290, 1, 60, true);
    r.Field(detail, QStringLiteral("KONT2"), 354, 1, 60, true);
    r.Field(detail, QStringLiteral("SZOVEG"), 418, 1, 190, true);
    r.Set(QStringLiteral("CEGNEV"), TrialBalanceCompanyName(company, year));
    r.Write(target, startPrinter);
}

} // namespace wz
