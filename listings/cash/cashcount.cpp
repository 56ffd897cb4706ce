#include "listings/cash/cashcount.h"

#include "core/dbcontrols/datasource.h"
#include "core/report/reportprinterstart.h"
#include "core/settings/biginifile.h"
#include "core/settings/programsettings.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/text/datetext.h"
#include "core/text/money.h"
#include "core/text/texthelpers.h"
#include "masterdata/listings/listframe.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>

#include <algorithm>

namespace wz {

namespace {

const QString kCashCountSection = QStringLiteral("INI");

// Grouped whole forints, as the count shows them.
QString WholeForints(double value)
{
    const QString text = FormatAmount(value);
    return text.left(text.lastIndexOf(QLatin1Char('.')));
}

} // namespace

double CashBookBalance(TUniSQLDatabase &company, const QString &account, const QDate &day,
                       bool yearOpened)
{
    const QString code = account.trimmed();
    if (code.isEmpty())
        return 0;
    const QDate start(day.year() - (yearOpened ? 0 : 1), 1, 1);
    return SqlValue(company,
                    QStringLiteral("SELECT COALESCE(SUM(IF(T.KONT1=':PKONT', T.FT, 0)) -"
                                   " SUM(IF(T.KONT2=':PKONT', T.FT, 0)), 0) FROM BIZTET T"
                                   " JOIN BIZFEJ F ON F.EV=T.EV AND F.TIPUS=T.TIPUS"
                                   " AND F.BIZSZAM=T.BIZSZAM WHERE (T.KONT1=':PKONT'"
                                   " OR T.KONT2=':PKONT') AND F.DATUM1 BETWEEN :PTOL AND :PIG"
                                   " AND F.ALL1<>'S' AND COALESCE(T.HIBAJEL,'')<>'S'"),
                    {{QStringLiteral("PKONT"), code},
                     {QStringLiteral("PTOL"), FormatSqlDate(start)},
                     {QStringLiteral("PIG"), FormatSqlDate(day)}})
        .value_or(QStringLiteral("0"))
        .toDouble();
}

CashCountTotals CashCountFigures(const QList<CashCountEntry> &entries, double bookBalance)
{
    CashCountTotals t;
    for (const CashCountEntry &e : entries)
        t.counted += e.Value();
    const double difference = ToCents(t.counted - bookBalance);
    if (difference >= 0)
        t.surplus = difference;
    else
        t.shortage = -difference;
    return t;
}

QString CashJournalName(TUniSQLDatabase &company, int year, const QString &journal)
{
    return SqlValue(company,
                    QStringLiteral("SELECT NEV FROM BIZTIP WHERE EV=:PEV AND AZON=':PAZON'"),
                    {{QStringLiteral("PEV"), QString::number(year)},
                     {QStringLiteral("PAZON"), journal.trimmed()}})
        .value_or(QString())
        .trimmed();
}

QString CashCountSettingsFile(const QString &programDir, const QString &companyAlias)
{
    return CompanyFolder(programDir, companyAlias) + QStringLiteral("provancs.ini");
}

CashCountSettings LoadCashCountSettings(const QString &fileName)
{
    const TBigIniFile ini(fileName);
    CashCountSettings s;
    s.journal = ini.ReadString(kCashCountSection, QStringLiteral("NAPLO"), QString());
    s.account = ini.ReadString(kCashCountSection, QStringLiteral("KONTIR"), QString());
    s.yearOpened = ini.ReadString(kCashCountSection, QStringLiteral("NYITVA"), QStringLiteral("I"))
                       .trimmed()
                       .toUpper() == QLatin1String("I");
    return s;
}

void SaveCashCountSettings(const QString &fileName, const CashCountSettings &settings)
{
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    TBigIniFile ini(fileName);
    ini.WriteString(kCashCountSection, QStringLiteral("NAPLO"), settings.journal);
    ini.WriteString(kCashCountSection, QStringLiteral("KONTIR"), settings.account);
    ini.WriteString(kCashCountSection, QStringLiteral("NYITVA"),
                    settings.yearOpened ? QStringLiteral("I") : QStringLiteral("N"));
    ini.UpdateFile();
}

void WriteCashCount(const CashCountPrint &print, const ListingTarget &target, bool startPrinter)
{
    QList<CashCountEntry> entries = print.entries;
    std::stable_sort(
        entries.begin(), entries.end(),
        [](const CashCountEntry &a, const CashCountEntry &b) { return a.face > b.face; });

    TDataSource source;
    ListFrame r(QStringLiteral("provancs"), QStringLiteral("PÉNZTÁR LELTÁR"), &source);
    TWHeader *h = r.Header(QString(), 104, false, QStringLiteral(".oldal"));
    r.Label(h, QStringLiteral("PÉNZTÁR LELTÁR"), 220, 22, 200)
        ->setFont(QFont(QStringLiteral("Arial"), 12, QFont::Bold));
    r.Field(h, QStringLiteral("wfdNaplo"), 4, 44, 300);
    r.Field(h, QStringLiteral("wfdKontir"), 320, 44, 120);
    r.Field(h, QStringLiteral("wfdDatum"), 460, 44, 120);
    r.Label(h, QStringLiteral("Címlet"), 60, 80, 100);
    r.Label(h, QStringLiteral("Db"), 180, 80, 80);
    r.Label(h, QStringLiteral("Érték"), 280, 80, 120);
    TWDetail *d = r.Detail(kListLine + 2);
    r.Field(d, QStringLiteral("wfdCimlet"), 60, 1, 100);
    r.Field(d, QStringLiteral("wfdDb"), 180, 1, 80);
    r.Field(d, QStringLiteral("wfdErtek"), 280, 1, 120);
    TWFooter *f = r.Footer(200);
    const QStringList captions{QStringLiteral("Leltár szerinti összeg:"),
                               QStringLiteral("Könyv szerinti egyenleg:"), QStringLiteral("Hiány:"),
                               QStringLiteral("Többlet:")};
    const QStringList items{QStringLiteral("wfdLeltar"), QStringLiteral("wfdKonyvszerint"),
                            QStringLiteral("wfdHiany"), QStringLiteral("wfdTobblet")};
    for (int i = 0; i < captions.size(); ++i) {
        r.Label(f, captions[i], 60, 8 + i * 20, 180);
        r.Field(f, items[i], 280, 8 + i * 20, 120);
    }
    const QString line(47, QLatin1Char('-'));
    r.Label(f, line, 20, 140, 260);
    r.Label(f, line, 340, 140, 260);
    r.Label(f, QStringLiteral("Pénztáros"), 110, 158, 100);
    r.Label(f, QStringLiteral("Pénztár ellenőr"), 420, 158, 120);

    r.Set(QStringLiteral("CEGNEV"), print.companyName);
    r.Set(QStringLiteral("wfdNaplo"),
          print.journalName + QStringLiteral(" (") + print.journalCode + QLatin1Char(')'));
    r.Set(QStringLiteral("wfdKontir"), print.account);
    r.Set(QStringLiteral("wfdDatum"), print.dateText);
    r.Set(QStringLiteral("wfdLeltar"), FormatAmount(print.totals.counted));
    r.Set(QStringLiteral("wfdKonyvszerint"), FormatAmount(print.bookBalance));
    r.Set(QStringLiteral("wfdHiany"), FormatAmount(print.totals.shortage));
    r.Set(QStringLiteral("wfdTobblet"), FormatAmount(print.totals.surplus));
    r.WriteLines(target, int(entries.size()), [&](int i) {
        r.Set(QStringLiteral("wfdCimlet"), WholeForints(entries[i].face) + QStringLiteral(" Ft"));
        r.Set(QStringLiteral("wfdDb"), QString::number(entries[i].count));
        r.Set(QStringLiteral("wfdErtek"), WholeForints(entries[i].Value()));
    });
    if (startPrinter) {
        const QString templates = target.programDir + QStringLiteral("sema/alap/");
        RunReportPrinter(target.privateDir + QStringLiteral("provancs.xml"), templates, templates);
    }
}

} // namespace wz
