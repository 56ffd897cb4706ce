#include "optionb/apport/afaarreport.h"

#include "core/browser/fielddisplay.h"
#include "core/dbcontrols/datasource.h"
#include "core/report/wreport.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/unisqlquery.h"
#include "core/text/datetext.h"
#include "core/text/texthelpers.h"

#include <QDir>

namespace wz {

namespace {

constexpr int kLine = 16;
constexpr int kWidth = 616;

QString RatioText(double value)
{
    return QString::number(value, 'f', 4);
}

} // namespace

const QStringList &AfaarLineCaptions()
{
    static const QStringList captions{
        QString(),
        QStringLiteral("Év eleje óta göngyölt ÁFA köteles bevétel"),
        QStringLiteral("Év eleje óta göngyölt tárgyi mentes bevétel"),
        QStringLiteral("Év eleje óta göngyölt megosztandó költség ÁFA"),
        QStringLiteral("Év eleje óta göngyölt megosztandó beruházás ÁFA"),
        QStringLiteral("Arányosítási szorzó  (1) / [ (1) + (2) ]"),
        QStringLiteral("Év eleje óta göngyölt levonható  költség ÁFA   (3) * (5)"),
        QStringLiteral("Év eleje óta göngyölt levonható beruházás ÁFA   (4) * (5)"),
        QStringLiteral("Év eleje óta göngyölt ráfordításként elszámolandó   (3) - (6)"),
        QStringLiteral("Év eleje óta göngyölt készletre vezetendő   (4) - (7)"),
        QStringLiteral("Év eleje óta már ráfordításként elszámolt"),
        QStringLiteral("Év eleje óta már készletre vezetett"),
        QStringLiteral("Tárgyhavi ráfordításként elszámolandó   (8) - (10)"),
        QStringLiteral("Tárgyhavi készletre vezetendő   (9) - (11)"),
    };
    return captions;
}

TfrmAfaarRep::TfrmAfaarRep(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmAfaarRep"));
    setWindowTitle(QStringLiteral("ÁFA arányosítás"));
    hide();
}

QString TfrmAfaarRep::Write(TUniSQLDatabase &db, const AfaarParams &p, const AfaarOutcome &out,
                            const QString &workTable, const AfaarReportTarget &target)
{
    const QString companyName =
        SqlValue(db, QStringLiteral("SELECT CEGNEV1 FROM CEG WHERE EV = ") +
                         QString::number(p.year) + QStringLiteral(" LIMIT 1"))
            .value_or(QString())
            .trimmed();
    TUniSQLQuery query;
    query.SetDatabase(&db);
    query.SetSQL(QStringLiteral("SELECT * FROM ") + QuoteSqlIdentifier(workTable));
    query.Open();
    TDataSource source;
    source.SetDataSet(&query);

    auto *holder = new QWidget(this);
    auto *report = NewNamed<TWreport>(holder, QStringLiteral("Wreport1"));
    report->Datasource = &source;
    int labels = 0;
    auto label = [&](QWidget *band, const QString &text, int left, int top, int width) {
        auto *l = NewNamed<TWLabel>(band, QStringLiteral("Lbl%1").arg(++labels));
        l->setGeometry(left, top, width, kLine);
        l->setText(text);
    };
    auto hint = [&](QWidget *band, const QString &id, const QString &value, int left, int top,
                    int width) {
        auto *f = NewNamed<TWField>(band, id);
        f->setGeometry(left, top, width, kLine);
        f->Hint = value;
    };
    const QString period = QString::number(p.year) + QLatin1Char('.') +
                           QString::number(p.firstMonth) + QStringLiteral(" - ") +
                           QString::number(p.year) + QLatin1Char('.') +
                           QString::number(p.lastMonth);

    auto *all = NewNamed<TWGroup>(report, QStringLiteral("Osszes"));
    all->Datasource = &source;
    auto *page = NewNamed<TWHeader>(all, QStringLiteral("Fejlec"));
    auto *pageNo = NewNamed<TWPageNo>(page, QStringLiteral("WPageNo"));
    pageNo->setGeometry(540, 4, 40, kLine);
    label(page, QStringLiteral("Készült: "), 4, 4, 60);
    hint(page, QStringLiteral("DATUM"), DateDisplayText(target.today), 64, 4, 80);
    hint(page, QStringLiteral("CEGNEV"), companyName, 4, 22, 400);
    hint(page, QStringLiteral("CIM"), QStringLiteral("Megosztandó ÁFA ") + period, 160, 40, 300);
    const QList<std::pair<QString, int>> heads{
        {QStringLiteral("Kontír"), 4},          {QStringLiteral("Telj. kelte"), 64},
        {QStringLiteral("Bizonylatszám"), 150}, {QStringLiteral("Naplo"), 240},
        {QStringLiteral("ÁFA alap"), 290},      {QStringLiteral("Kedvezményes ÁFA"), 370},
        {QStringLiteral("Normál ÁFA"), 460},    {QStringLiteral("Bruttó"), 540}};
    for (const auto &[text, left] : heads)
        label(page, text, left, 60, 80);
    page->resize(kWidth, 80);

    auto *line = NewNamed<TWDetail>(all, QStringLiteral("WDetail1"));
    const QList<std::tuple<QString, int, int>> cells{
        {QStringLiteral("KONT"), 4, 58},      {QStringLiteral("DATUM1"), 64, 80},
        {QStringLiteral("BIZSZAM"), 150, 86}, {QStringLiteral("TIPUS"), 240, 40},
        {QStringLiteral("NETTOFT"), 290, 76}, {QStringLiteral("AFA12"), 370, 86},
        {QStringLiteral("AFA25"), 460, 76},   {QStringLiteral("BRUTTO"), 540, 76}};
    for (const auto &[id, left, width] : cells) {
        auto *f = NewNamed<TWField>(line, id);
        f->setGeometry(left, 1, width, kLine);
        f->DataSource = &source;
        f->DataField = id.toLower();
    }
    for (const char *f : {"nettoft", "afa12", "afa25", "brutto"})
        FieldDisplays(query).SetCurrency(QString::fromLatin1(f));
    line->resize(kWidth, kLine + 2);

    auto *foot = NewNamed<TWFooter>(all, QStringLiteral("Vegosszesen"));
    label(foot, QStringLiteral("Végösszesen:"), 4, 2, 140);
    hint(foot, QStringLiteral("SNETTO"), FormatAmount(out.listNet), 290, 2, 76);
    hint(foot, QStringLiteral("SAFA12"), FormatAmount(out.listReduced), 370, 2, 86);
    hint(foot, QStringLiteral("SAFA25"), FormatAmount(out.listNormal), 460, 2, 76);
    hint(foot, QStringLiteral("SBRUTTO"),
         FormatAmount(out.listNet + out.listReduced + out.listNormal), 540, 2, 76);
    // The computation.
    const AfaarComputation &c = out.computation;
    int top = 24;
    label(foot, QStringLiteral("Az ÁFA arányosítás levezetése ") + period, 4, top, 400);
    top += kLine + 4;
    for (int i = 1; i <= 13; ++i, top += kLine + 1) {
        label(foot, QStringLiteral("(%1)").arg(i), 4, top, 30);
        label(foot, AfaarLineCaptions().at(i), 36, top, 420);
        QString value = FormatAmount(c.v[i]);
        if (i == 5) {
            value = RatioText(c.computedRatio);
            if (c.fixed)
                value += QStringLiteral(" Kezelő által megadva:") + RatioText(c.v[5]);
        }
        hint(foot, QStringLiteral("V%1").arg(i), value, 460, top, 150);
    }
    label(foot, QStringLiteral("Nem levonható EVA -s kifizetés ÁFA alap:"), 4, top, 260);
    hint(foot, QStringLiteral("EVAALAP"), FormatAmount(c.evaBase), 270, top, 90);
    label(foot, QStringLiteral("ÁFA összeg:"), 370, top, 80);
    hint(foot, QStringLiteral("EVAAFA"), FormatAmount(c.eva), 460, top, 90);
    foot->resize(kWidth, top + kLine + 4);

    const QString templates = target.programDir + QStringLiteral("sema/alap");
    QDir().mkpath(templates);
    QDir().mkpath(target.privateDir);
    TWRPrinterPF printer;
    printer.OutputPrefix = target.privateDir;
    printer.ScaleToLayout();
    report->Printer = &printer;
    report->WriteLayout(templates, QStringLiteral("afaarlist"));
    report->WriteData(QStringLiteral("afaarlist"));
    report->Printer = nullptr;
    delete holder;
    return target.privateDir + QStringLiteral("afaarlist.xml");
}

QStringList AfaarPrinterArguments(const AfaarReportTarget &target)
{
    return {target.privateDir + QStringLiteral("afaarlist.xml"),
            target.programDir + QStringLiteral("sema/alap/"),
            target.programDir + QStringLiteral("sema/") + target.companyAlias,
            QStringLiteral("PREVIEW")};
}

} // namespace wz
