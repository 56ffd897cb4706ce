#include "listings/trialbalance/trialbalance.h"

#include "core/dbcontrols/datasource.h"
#include "core/report/reportprinterstart.h"
#include "core/report/wreport.h"
#include "core/settings/programsettings.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/unisqlquery.h"
#include "core/text/money.h"
#include "core/text/texthelpers.h"
#include "masterdata/accounts/chartofaccounts.h"

#include <QDir>
#include <QFont>
#include <QHash>

#include <algorithm>
#include <functional>

namespace wz {

namespace {

constexpr int kBandWidth = 616;
constexpr int kLine = 16;

// The sum of one side's buckets over the months, as SQL.
QString BucketSum(const QString &side, int first, int last)
{
    QStringList terms;
    for (int m = first; m <= last; ++m)
        terms << side + QString::number(m);
    return terms.isEmpty() ? QStringLiteral("0") : terms.join(QLatin1Char('+'));
}

QString ZeroRowCondition(int first, int last)
{
    QStringList terms;
    for (int m = first; m <= last; ++m)
        terms << QStringLiteral("TARTOZIK_%1<>0 OR KOVETEL_%1<>0").arg(m);
    return terms.isEmpty() ? QStringLiteral("1=0") : terms.join(QStringLiteral(" OR "));
}

QString StampSuffix(const TrialBalanceRequest &r)
{
    return r.printStamp ? QStringLiteral(" Utolsó halmozás:") + r.stamp : QString();
}

// The items of one band report, found again by name to take their values.
class BandReport {
public:
    BandReport(QWidget *form, const QString &name, const QString &title, TDataSource *source)
        : source(source)
    {
        report = new TWreport(form);
        report->setObjectName(name);
        report->Title = title;
        report->Datasource = source;
    }

    TWField *Field(QWidget *band, const QString &id, int left, int top, int width)
    {
        auto *f = new TWField(band);
        f->setObjectName(id);
        f->setGeometry(left, top, width, kLine);
        fields.insert(id, f);
        return f;
    }
    TWLabel *Label(QWidget *band, const QString &id, const QString &text, int left, int top,
                   int width)
    {
        auto *l = new TWLabel(band);
        l->setObjectName(id);
        l->setGeometry(left, top, width, kLine);
        l->setText(text);
        return l;
    }
    void Set(const QString &id, const QString &value) { fields.value(id)->Hint = value; }

    // The header of the list: company, page number, title, conditions, date
    // and the column captions, repeated on every page.
    TWHeader *Header(QWidget *group, const QString &suffix, const QString &title)
    {
        auto *h = new TWHeader(group);
        h->setObjectName(QStringLiteral("WPageHeader") + suffix);
        h->RepeatNewpage = true;
        h->resize(kBandWidth, 100);
        Field(h, QStringLiteral("WField") + suffix, 4, 4, 300);
        auto *page = new TWPageNo(h);
        page->setObjectName(QStringLiteral("WPageNo") + suffix);
        page->setGeometry(540, 4, 40, kLine);
        Label(h, QStringLiteral("LblOldal") + suffix, QStringLiteral(".Oldal"), 580, 4, 36);
        Label(h, QStringLiteral("LblCim") + suffix, title, 160, 22, 300)
            ->setFont(QFont(QStringLiteral("Arial"), 12, QFont::Bold));
        return h;
    }
    void Columns(TWHeader *h, const QString &codeCaption)
    {
        Label(h, QStringLiteral("LblSzamla"), codeCaption, 4, 64, 90);
        Label(h, QStringLiteral("LblNev"), QStringLiteral("Megnevezés"), 96, 64, 150);
        Label(h, QStringLiteral("LblForg"), QStringLiteral("F O R G A L O M"), 290, 64, 150);
        Label(h, QStringLiteral("LblEgy"), QStringLiteral("E G Y E N L E G"), 460, 64, 150);
        Label(h, QStringLiteral("LblTforg"), QStringLiteral("Tartozik"), 250, 82, 80);
        Label(h, QStringLiteral("LblKforg"), QStringLiteral("Követel"), 335, 82, 80);
        Label(h, QStringLiteral("LblTegy"), QStringLiteral("Tartozik"), 420, 82, 80);
        Label(h, QStringLiteral("LblKegy"), QStringLiteral("Követel"), 505, 82, 80);
    }
    // The detail line: code, name, two turnovers, two balances, second name line.
    TWDetail *Detail(QWidget *group, const QString &name, const QStringList &ids)
    {
        auto *d = new TWDetail(group);
        d->setObjectName(name);
        d->resize(kBandWidth, 2 * kLine + 2);
        const int lefts[] = {4, 96, 250, 335, 420, 505, 96};
        const int widths[] = {90, 150, 80, 80, 80, 80, 150};
        for (int i = 0; i < ids.size(); ++i)
            Field(d, ids.at(i), lefts[i], i == 6 ? kLine + 1 : 1, widths[i]);
        return d;
    }

    void Write(const QString &name, const ListingTarget &target)
    {
        const QString templates = target.programDir + QStringLiteral("sema/alap");
        QDir().mkpath(templates);
        QDir().mkpath(target.privateDir);
        TWRPrinterPF printer;
        printer.OutputPrefix = target.privateDir;
        printer.ScaleToLayout();
        report->Printer = &printer;
        report->WriteLayout(templates, name);
        report->WriteData(name);
        report->Printer = nullptr;
    }

    TWreport *report = nullptr;
    TDataSource *source;
    QHash<QString, TWField *> fields;
};

void StartPrinter(const ListingTarget &target, const QString &name)
{
    RunReportPrinter(target.privateDir + name + QStringLiteral(".xml"),
                     target.programDir + QStringLiteral("sema/alap/"),
                     CompanyFolder(target.programDir, target.companyAlias));
}

// Code, name lines, turnovers and balances of the current row.
void SetLine(BandReport &r, TUniSQLQuery &q, const QStringList &ids, double debit, double credit)
{
    const auto [name1, name2] = SplitAccountName(q.FieldByName(QStringLiteral("GYNEV")).AsString());
    const auto [debitBalance, creditBalance] = BalanceTexts(debit, credit);
    r.Set(ids.at(0), IndentedTrialBalanceCode(q.FieldByName(QStringLiteral("GYAZON")).AsString()));
    r.Set(ids.at(1), name1);
    r.Set(ids.at(2), TrialBalanceAmount(debit));
    r.Set(ids.at(3), TrialBalanceAmount(credit));
    r.Set(ids.at(4), debitBalance);
    r.Set(ids.at(5), creditBalance);
    r.Set(ids.at(6), name2);
}

} // namespace

QString TrialBalanceWorkTable(const QString &workstationKey)
{
    return workstationKey + QStringLiteral("WKIV");
}

QString TrialBalanceAmount(double value)
{
    return MoneyText(ToCents(value));
}

std::pair<QString, QString> BalanceTexts(double debit, double credit)
{
    const double t = ToCents(debit);
    const double k = ToCents(credit);
    if (t > k)
        return {TrialBalanceAmount(t - k), QString()};
    return {QString(), TrialBalanceAmount(k - t)};
}

std::pair<QString, QString> SplitNameAtBreak(const QString &name, int wholeUpTo, int lastBreak,
                                             int fallbackCut)
{
    if (name.size() <= wholeUpTo)
        return {name, QString()};
    int cut = fallbackCut;
    for (int pos = std::min<int>(lastBreak, name.size()); pos >= 11; --pos) {
        const QChar c = name.at(pos - 1);
        if (c == QLatin1Char(' ') || c == QLatin1Char(',') || c == QLatin1Char('-')) {
            cut = pos;
            break;
        }
    }
    return {name.left(cut), name.mid(cut, 60)};
}

std::pair<QString, QString> SplitAccountName(const QString &name)
{
    return SplitNameAtBreak(name, 29, 30, 30);
}

QString IndentedTrialBalanceCode(const QString &code)
{
    const QString c = code.trimmed();
    return QString(c.size(), QLatin1Char(' ')) + c;
}

QString DetailedConditions(const TrialBalanceRequest &r)
{
    QString restriction = QStringLiteral("minden ");
    if (r.scope == TrialBalanceScope::WorkNumber)
        restriction += QStringLiteral(" Munkaszám: ") + r.mask;
    else if (r.scope == TrialBalanceScope::PerformanceDate)
        restriction +=
            QStringLiteral(" Teljesités: ") + r.dateFrom + QStringLiteral(" - ") + r.dateTo;
    if (!r.currency.isEmpty())
        return r.currency + QStringLiteral(" Év:") + QString::number(r.year) +
               QStringLiteral(" Hó:") + QString::number(r.firstMonth) + QLatin1Char('-') +
               QString::number(r.lastMonth) + QLatin1Char(' ') + restriction + QLatin1Char(' ') +
               StampSuffix(r) + CurrencyOnlyText(r.currency);
    return QStringLiteral("Év:") + QString::number(r.year) + QStringLiteral(" Hó:") +
           QString::number(r.firstMonth) + QLatin1Char('-') + QString::number(r.lastMonth) +
           restriction + QLatin1Char(' ') + StampSuffix(r);
}

QString CurrencyOnlyText(const QString &currency)
{
    return QStringLiteral(" (csak ") + currency +
           QStringLiteral(" pénznemben rögzített bizonylatok)");
}

QString ClassConditions(const TrialBalanceRequest &r)
{
    const QString text =
        QStringLiteral("Év:") + QString::number(r.year) + QStringLiteral(" Hó:") +
        QString::number(r.firstMonth) + QLatin1Char('-') + QString::number(r.lastMonth) +
        QStringLiteral(" Munkaszám:") +
        (r.scope == TrialBalanceScope::WorkNumber ? r.mask : QStringLiteral("minden ")) +
        QLatin1Char(' ') + StampSuffix(r);
    if (!r.currency.isEmpty())
        return r.currency + QLatin1Char(' ') + text + CurrencyOnlyText(r.currency);
    return text;
}

QString TrialBalanceCompanyName(TUniSQLDatabase &company, int year)
{
    return SqlValue(company, QStringLiteral("SELECT CEGNEV1 FROM CEG WHERE EV=:PEV"),
                    {{QStringLiteral("PEV"), QString::number(year)}})
        .value_or(QString())
        .trimmed();
}

TFormKivonatrep::TFormKivonatrep(TUniSQLDatabase &company, QWidget *parent)
    : QWidget(parent), m_company(company)
{
    setObjectName(QStringLiteral("FormKivonatrep"));
    setWindowTitle(QStringLiteral("Kivonat report"));
}

void TFormKivonatrep::RunDetailedList(const TrialBalanceRequest &request,
                                      const ListingTarget &target, bool startPrinter)
{
    const int first = request.firstMonth;
    const int last = request.lastMonth;
    QString sql =
        QStringLiteral("SELECT GYAZON, GYNEV, ") +
        (request.classPerPage ? QStringLiteral("LEFT(GYAZON,1)") : QStringLiteral("'X'")) +
        QStringLiteral(" AS W1, ") + BucketSum(QStringLiteral("TARTOZIK_"), first, last) +
        QStringLiteral(" AS TFORG, ") + BucketSum(QStringLiteral("KOVETEL_"), first, last) +
        QStringLiteral(" AS KFORG FROM ") + QuoteSqlIdentifier(request.sourceTable) +
        QStringLiteral(" WHERE EV=:PEV AND GYAZON>=':PTOL' AND GYAZON<=':PIG'");
    if (request.withoutZeroRows)
        sql += QStringLiteral(" AND (") + ZeroRowCondition(first, last) + QLatin1Char(')');
    sql += QStringLiteral(" ORDER BY W1, GYAZON");
    TUniSQLQuery q;
    SqlOpen(q, m_company, sql,
            {{QStringLiteral("PEV"), QString::number(request.year)},
             {QStringLiteral("PTOL"), request.accountFrom},
             {QStringLiteral("PIG"), request.accountTo}});

    TDataSource source;
    source.SetDataSet(&q);
    BandReport r(this, QStringLiteral("KivonatR"), QStringLiteral("Főkönyvi kivonat"), &source);
    auto *main = new TWGroup(r.report);
    main->setObjectName(QStringLiteral("Kivonat"));
    main->Datasource = &source;
    TWHeader *header = r.Header(main, QStringLiteral("1"), QStringLiteral("Főkönyvi kivonat"));
    r.Field(header, QStringLiteral("WFFeltetelek"), 4, 44, 450);
    r.Field(header, QStringLiteral("WFkelte"), 505, 44, 100);
    r.Columns(header, QStringLiteral("Fökönyvi számla"));
    auto *classes = new TWGroup(main);
    classes->setObjectName(QStringLiteral("WGroup3"));
    classes->Datasource = &source;
    classes->DataField = QStringLiteral("W1");
    auto *classHeader = new TWHeader(classes);
    classHeader->setObjectName(QStringLiteral("WHeader3"));
    classHeader->RepeatNewpage = true;
    classHeader->resize(kBandWidth, 4);
    const QStringList ids{"WFGYAZON", "WFNev1", "WFTforg", "WFKForg", "WFTEgy", "WFKegy", "WFnev2"};
    TWDetail *detail = r.Detail(classes, QStringLiteral("WDetail1"), ids);

    r.Set(QStringLiteral("WField1"), TrialBalanceCompanyName(m_company, request.year));
    r.Set(QStringLiteral("WFFeltetelek"), DetailedConditions(request));
    r.Set(QStringLiteral("WFkelte"), DateToText(request.listDate));
    detail->OnEnter = [&](TWBand &) {
        SetLine(r, q, ids, q.FieldByName(QStringLiteral("TFORG")).AsFloat(),
                q.FieldByName(QStringLiteral("KFORG")).AsFloat());
    };
    r.Write(QStringLiteral("KivonatR"), target);
    if (startPrinter)
        StartPrinter(target, QStringLiteral("KivonatR"));
}

void TFormKivonatrep::RunClassList(const TrialBalanceRequest &request, const ListingTarget &target,
                                   bool startPrinter)
{
    const int first = request.firstMonth;
    const int last = request.lastMonth;
    TUniSQLQuery q;
    SqlOpen(q, m_company,
            QStringLiteral("SELECT GYAZON, GYNEV, ") +
                BucketSum(QStringLiteral("TARTOZIK_"), first, last) +
                QStringLiteral(" AS TFORG, ") + BucketSum(QStringLiteral("KOVETEL_"), first, last) +
                QStringLiteral(" AS KFORG FROM ") + QuoteSqlIdentifier(request.sourceTable) +
                QStringLiteral(" WHERE EV=:PEV AND GYAZON IN "
                               "('0','1','2','3','4','5','6','7','8','9') ORDER BY GYAZON"),
            {{QStringLiteral("PEV"), QString::number(request.year)}});

    TDataSource source;
    source.SetDataSet(&q);
    BandReport r(this, QStringLiteral("KivonatO"),
                 QStringLiteral("Főkönyvi kivonat a számlaosztályokról"), &source);
    auto *main = new TWGroup(r.report);
    main->setObjectName(QStringLiteral("Kivonat2"));
    main->Datasource = &source;
    TWHeader *header = r.Header(main, QStringLiteral("2"),
                                QStringLiteral("Főkönyvi kivonat a számlaosztályokról"));
    r.Field(header, QStringLiteral("WFFeltetelek2"), 4, 44, 450);
    r.Field(header, QStringLiteral("WFKelte2"), 505, 44, 100);
    r.Columns(header, QStringLiteral("Számla osztály"));
    const QStringList ids{"WFGYAZON2", "WFNEV21", "WFTforg2", "WFKforg2",
                          "WFTegy2",   "WFKegy2", "WFNEV22"};
    TWDetail *detail = r.Detail(main, QStringLiteral("WDetail2"), ids);
    auto *footer = new TWFooter(main);
    footer->setObjectName(QStringLiteral("WFooter2"));
    footer->RepeatNewpage = true;
    footer->resize(kBandWidth, 3 * kLine + 6);
    const QStringList captions{QStringLiteral("1,2,3,4 Összesen:"),
                               QStringLiteral("5,6,7,8,9 Összesen:"),
                               QStringLiteral("Végösszesen")};
    const QStringList suffixes{QStringLiteral("1"), QStringLiteral("5"), QString()};
    for (int i = 0; i < 3; ++i) {
        const int top = i * kLine + 2;
        r.Label(footer, QStringLiteral("LblOssz%1").arg(i + 1), captions.at(i), 96, top, 150);
        r.Field(footer, QStringLiteral("WFST") + suffixes.at(i), 250, top, 80);
        r.Field(footer, QStringLiteral("WFSK") + suffixes.at(i), 335, top, 80);
        r.Field(footer, QStringLiteral("WFSTE") + suffixes.at(i), 420, top, 80);
        r.Field(footer, QStringLiteral("WFSKE") + suffixes.at(i), 505, top, 80);
    }

    r.Set(QStringLiteral("WField2"), TrialBalanceCompanyName(m_company, request.year));
    r.Set(QStringLiteral("WFFeltetelek2"), ClassConditions(request));
    r.Set(QStringLiteral("WFKelte2"), DateToText(request.listDate));
    double debit14 = 0, credit14 = 0, debit59 = 0, credit59 = 0;
    detail->OnEnter = [&](TWBand &) {
        const double t = q.FieldByName(QStringLiteral("TFORG")).AsFloat();
        const double k = q.FieldByName(QStringLiteral("KFORG")).AsFloat();
        SetLine(r, q, ids, t, k);
        const QString code = q.FieldByName(QStringLiteral("GYAZON")).AsString().trimmed();
        if (code >= QLatin1String("1") && code <= QLatin1String("4")) {
            debit14 += t;
            credit14 += k;
        } else if (code >= QLatin1String("5") && code <= QLatin1String("9")) {
            debit59 += t;
            credit59 += k;
        }
    };
    footer->OnEnter = [&](TWBand &) {
        auto totals = [&](const QString &suffix, double t, double k) {
            const auto [debitBalance, creditBalance] = BalanceTexts(t, k);
            r.Set(QStringLiteral("WFST") + suffix, TrialBalanceAmount(t));
            r.Set(QStringLiteral("WFSK") + suffix, TrialBalanceAmount(k));
            r.Set(QStringLiteral("WFSTE") + suffix, debitBalance);
            r.Set(QStringLiteral("WFSKE") + suffix, creditBalance);
        };
        totals(QStringLiteral("1"), debit14, credit14);
        totals(QStringLiteral("5"), debit59, credit59);
        totals(QString(), debit14 + debit59, credit14 + credit59);
    };
    r.Write(QStringLiteral("KivonatO"), target);
    if (startPrinter)
        StartPrinter(target, QStringLiteral("KivonatO"));
}

} // namespace wz
