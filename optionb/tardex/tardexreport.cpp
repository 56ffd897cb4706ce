#include "optionb/tardex/tardexreport.h"

#include "core/browser/fielddisplay.h"
#include "core/dbcontrols/datasource.h"
#include "core/report/reportprinterstart.h"
#include "core/report/wreport.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/unisqlquery.h"
#include "core/text/datetext.h"
#include "core/text/money.h"
#include "optionb/tardex/tardexcomputation.h"

#include <QDir>
#include <QWidget>

namespace wz {

const QStringList kTardexFixedChoices{
    QStringLiteral("Késedelmi kamat számítás a félév végén nyitott számlákhoz is"),
    QStringLiteral("Behajtási átalány  a félév végén nyitott  tételekhez is"),
    QStringLiteral("Kompenzálás soha nem számít késének"),
};

QString TardexDelayCountingText(int delayCounting)
{
    return delayCounting == 0
               ? QStringLiteral("Késés a számla esedékessége és a kiegyenlités között eltelt napok"
                                " száma")
               : QStringLiteral("Késés a türelmi idő vége és a kiegyenlítés közötti napok száma");
}

namespace {

constexpr int kLine = 16;
constexpr int kWidth = 616;

class TardexReportBuilder {
public:
    TardexReportBuilder(QWidget *owner, TDataSource *source) : source(source)
    {
        holder = new QWidget(owner);
        holder->hide();
        report = NewNamed<TWreport>(holder, QStringLiteral("tardexrep"));
        report->Datasource = source;
    }
    ~TardexReportBuilder() { delete holder; }

    TWField *Field(QWidget *band, const QString &id, int left, int top, int width, bool bound)
    {
        auto *f = NewNamed<TWField>(band, id);
        f->setGeometry(left, top, width, kLine);
        if (bound) {
            f->DataSource = source;
            f->DataField = id;
        }
        return f;
    }
    void Label(QWidget *band, const QString &text, int left, int top, int width)
    {
        auto *l = NewNamed<TWLabel>(band, QStringLiteral("Lbl%1").arg(++labels));
        l->setGeometry(left, top, width, kLine);
        l->setText(text);
    }
    void Hint(QWidget *band, const QString &id, const QString &value, int left, int top, int width)
    {
        Field(band, id, left, top, width, false)->Hint = value;
    }

    QWidget *holder;
    TWreport *report;
    TDataSource *source;
    int labels = 0;
};

QString Amount(double value)
{
    return MoneyText(value);
}

} // namespace

QString WriteTardexReport(TUniSQLDatabase &company, const TardexParams &p,
                          const QString &workstationKey, const TardexReportTarget &target,
                          QWidget *owner)
{
    const QString companyName =
        SqlValue(company, QStringLiteral("SELECT CEGNEV1 FROM CEG WHERE EV = ") +
                              QString::number(p.year) + QStringLiteral(" LIMIT 1"))
            .value_or(QString())
            .trimmed();
    TUniSQLQuery query;
    query.SetDatabase(&company);
    query.SetSQL(QStringLiteral("SELECT *, DATE_FORMAT(esdat, '%Y.%m.%d') AS esedekes FROM ") +
                 QuoteSqlIdentifier(TardexTableName(workstationKey)) + QStringLiteral(" WHERE ") +
                 TardexRowFilter(p) + QStringLiteral(" ORDER BY pnev, pazon, id"));
    query.Open();
    for (const char *f : {"brutto", "fizetve", "tardex", "szazalek", "behajtas"})
        FieldDisplays(query).SetCurrency(QString::fromLatin1(f));
    TDataSource source;
    source.SetDataSet(&query);

    TardexReportBuilder b(owner, &source);
    auto *all = NewNamed<TWGroup>(b.report, QStringLiteral("Osszes"));
    all->Datasource = &source;
    // The page head: the main group's header, repeated on every page.
    auto *page = NewNamed<TWHeader>(all, QStringLiteral("Fejlec"));
    b.Hint(page, QStringLiteral("DATUM"), DateDisplayText(target.today), 4, 4, 80);
    b.Label(page, QStringLiteral("Késedelmi kamat, behajtási átalány"), 160, 4, 300);
    auto *pageNo = NewNamed<TWPageNo>(page, QStringLiteral("WPageNo"));
    pageNo->setGeometry(540, 4, 40, kLine);
    b.Label(page, QStringLiteral(". oldal"), 580, 4, 36);
    b.Hint(page, QStringLiteral("CEGNEV"), companyName, 4, 22, 400);
    const QStringList params{
        QStringLiteral("Év: %1   %2   Pénznem: %3   Partner: %4")
            .arg(p.year)
            .arg(p.halfYear == 0 ? QStringLiteral("I. félév") : QStringLiteral("II. félév"),
                 p.currency, p.partner.isEmpty() ? QStringLiteral("Összes") : p.partner),
        kTardexFixedChoices.at(0),
        kTardexFixedChoices.at(1),
        kTardexFixedChoices.at(2),
        QStringLiteral("Kamat gazd.szerv felé: ") + Amount(p.percent1) + QStringLiteral(" %") +
            QStringLiteral("   Kamat magánszemély felé: ") + Amount(p.percent2) +
            QStringLiteral(" %"),
        QStringLiteral("Behajtási átalány: ") + Amount(p.recoveryEur) +
            QStringLiteral("   Türelmi idő belföldi: ") + QString::number(p.grace1) +
            QStringLiteral(" nap   Külföldi: ") + QString::number(p.grace2) +
            QStringLiteral(" nap"),
        TardexDelayCountingText(p.delayCounting),
        (p.outgoing ? QStringLiteral("Kimenő számlák") : QStringLiteral("Bejövő számlák")) +
            QStringLiteral("   ") +
            (p.hungarianOnly ? QStringLiteral("Magyar Partnerek")
                             : QStringLiteral("Összes ország")),
    };
    int top = 40;
    for (int i = 0; i < params.size(); ++i, top += kLine + 1)
        b.Hint(page, QStringLiteral("PARAM%1").arg(i + 1), params.at(i), 4, top, 600);
    page->resize(kWidth, top + 4);

    auto *partner = NewNamed<TWGroup>(all, QStringLiteral("Partner"));
    partner->Datasource = &source;
    partner->DataField = QStringLiteral("pazon");
    auto *head = NewNamed<TWHeader>(partner, QStringLiteral("PartnerFej"));
    b.Field(head, QStringLiteral("pazon"), 4, 2, 80, true);
    b.Field(head, QStringLiteral("pnev"), 90, 2, 400, true);
    b.Label(head, QStringLiteral("K I E G Y E N L Í T É S"), 250, 20, 200);
    const QList<std::pair<QString, int>> heads{
        {QStringLiteral("Napló"), 4},        {QStringLiteral("Bizszám"), 30},
        {QStringLiteral("Esedékesség"), 90}, {QStringLiteral("Bruttó"), 155},
        {QStringLiteral("Év"), 225},         {QStringLiteral("Napló"), 255},
        {QStringLiteral("Bizszám"), 280},    {QStringLiteral("Összeg"), 340},
        {QStringLiteral("Dárum"), 400},      {QStringLiteral("Késés -tól      Nap"), 460},
        {QStringLiteral("%"), 530},          {QStringLiteral("Kamat"), 550},
        {QStringLiteral("Behajtás"), 585}};
    for (const auto &[text, left] : heads)
        b.Label(head, text, left, 38, 60);
    head->resize(kWidth, 58);

    auto *line = NewNamed<TWDetail>(partner, QStringLiteral("Sor"));
    const QList<std::tuple<QString, int, int>> cells{
        {QStringLiteral("tipus"), 4, 24},           {QStringLiteral("bizszam"), 30, 58},
        {QStringLiteral("esedekes"), 90, 62},       {QStringLiteral("brutto"), 155, 68},
        {QStringLiteral("kiegy_ev"), 225, 28},      {QStringLiteral("kiegy_naplo"), 255, 24},
        {QStringLiteral("kiegy_bizszam"), 280, 58}, {QStringLiteral("fizetve"), 340, 58},
        {QStringLiteral("kiegy_datum"), 400, 58},   {QStringLiteral("keses_kezdete"), 460, 58},
        {QStringLiteral("keses_napok"), 505, 24},   {QStringLiteral("szazalek"), 530, 20},
        {QStringLiteral("tardex"), 550, 34},        {QStringLiteral("behajtas"), 585, 30}};
    for (const auto &[id, left, width] : cells)
        b.Field(line, id, left, 1, width, true);
    line->resize(kWidth, kLine + 2);

    const QList<std::pair<QString, int>> sums{{QStringLiteral("brutto"), 155},
                                              {QStringLiteral("fizetve"), 340},
                                              {QStringLiteral("tardex"), 550},
                                              {QStringLiteral("behajtas"), 585}};
    auto *partnerFoot = NewNamed<TWFooter>(partner, QStringLiteral("PartnerLab"));
    b.Label(partnerFoot, QStringLiteral("Partner összesen"), 4, 2, 140);
    for (const auto &[id, left] : sums)
        b.Field(partnerFoot, id, left, 2, 68, true);
    partnerFoot->resize(kWidth, kLine + 6);

    auto *end = NewNamed<TWFooter>(all, QStringLiteral("VegLab"));
    b.Label(end, QStringLiteral("Vég összesen"), 4, 2, 140);
    for (const auto &[id, left] : sums)
        b.Field(end, id, left, 2, 68, true);
    end->resize(kWidth, kLine + 6);

    const QString templates = target.programDir + QStringLiteral("sema/alap");
    QDir().mkpath(templates);
    QDir().mkpath(target.privateDir);
    TWRPrinterPF printer;
    printer.OutputPrefix = target.privateDir;
    printer.ScaleToLayout();
    b.report->Printer = &printer;
    b.report->WriteLayout(templates, QStringLiteral("tardexrep"));
    b.report->WriteData(QStringLiteral("tardexrep"));
    b.report->Printer = nullptr;
    return target.privateDir + QStringLiteral("tardexrep.xml");
}

bool PrintTardexReport(const TardexReportTarget &target)
{
    return RunReportPrinter(target.privateDir + QStringLiteral("tardexrep.xml"),
                            target.programDir + QStringLiteral("sema/alap/"),
                            target.programDir + QStringLiteral("sema/") + target.companyAlias +
                                QLatin1Char('/'));
}

} // namespace wz
