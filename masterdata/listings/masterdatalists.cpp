#include "masterdata/listings/masterdatalists.h"

#include "core/dbcontrols/datasource.h"
#include "core/report/reportprinterstart.h"
#include "core/report/wreport.h"
#include "core/settings/programsettings.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/unisqlquery.h"
#include "core/sql/worktable.h"
#include "masterdata/accounts/chartofaccounts.h"

#include <QDir>
#include <QFont>
#include <QHash>

#include <optional>

namespace wz {

namespace {

constexpr int kBandWidth = 616;
constexpr int kLine = 16;

// One listing's band report over its list query: the main group's header
// with the title, the company's name, the year and the page number; the
// subgroups and the detail are added by the listing.
class ListingReport {
public:
    ListingReport(const QString &name, const QString &title, const QString &caption,
                  Tunisqldataset &list)
        : name(name)
    {
        source.SetDataSet(&list);
        report = NewNamed<TWreport>(&form, name);
        report->Title = caption;
        report->Datasource = &source;
        main = NewNamed<TWGroup>(report, name);
        main->Datasource = &source;
        header = NewNamed<TWHeader>(main, name + QStringLiteral("Fej"));
        header->resize(kBandWidth, 60);
        Label(header, QStringLiteral("LblCim"), title, 160, 4, 300)
            ->setFont(QFont(QStringLiteral("Arial"), 12, QFont::Bold));
        Field(header, QStringLiteral("CEGNEV1"), 4, 26, 300, false);
        NewNamed<TWPageNo>(header, QStringLiteral("PageNo"))->setGeometry(540, 4, 60, kLine);
    }

    TWField *Field(QWidget *band, const QString &field, int left, int top, int width, bool bound)
    {
        auto *f = NewNamed<TWField>(band, field);
        f->setGeometry(left, top, width, kLine);
        if (bound) {
            f->DataSource = &source;
            f->DataField = field;
        }
        fields.insert(field, f);
        return f;
    }
    TWLabel *Label(QWidget *band, const QString &id, const QString &text, int left, int top,
                   int width)
    {
        auto *l = NewNamed<TWLabel>(band, id);
        l->setGeometry(left, top, width, kLine);
        l->setText(text);
        return l;
    }
    // Captioned values of a group header, two to a line.
    void Captioned(TWHeader *band, const QList<std::pair<QString, QString>> &items)
    {
        int i = 0;
        for (const auto &[field, caption] : items) {
            const int left = (i % 2) * 300 + 4;
            const int top = (i / 2) * kLine + 2;
            Label(band, QStringLiteral("Lbl") + field, caption, left, top, 150);
            Field(band, field, left + 155, top, 140, true);
            ++i;
        }
        band->resize(kBandWidth, ((i + 1) / 2) * kLine + 6);
    }
    TWGroup *Subgroup(QWidget *parent, const QString &id, const QString &field)
    {
        auto *g = NewNamed<TWGroup>(parent, id);
        g->Datasource = &source;
        g->DataField = field;
        return g;
    }
    // A detail line of fields side by side; `unbound` ones carry hints.
    TWDetail *Detail(QWidget *group, const QList<std::pair<QString, int>> &items,
                     const QStringList &unbound = {})
    {
        auto *d = NewNamed<TWDetail>(group, QStringLiteral("Sor"));
        d->resize(kBandWidth, kLine + 2);
        int left = 4;
        for (const auto &[field, width] : items) {
            Field(d, field, left, 1, width, !unbound.contains(field));
            left += width + 4;
        }
        return d;
    }
    void SetHint(const QString &field, const QString &value)
    {
        if (TWField *f = fields.value(field))
            f->Hint = value;
    }
    TWField *Item(const QString &field) const { return fields.value(field); }

    TWreport *Report() const { return report; }
    TWGroup *Main() const { return main; }
    TWHeader *Header() const { return header; }

    // The template into sema/alap, then the data file: walked by the
    // report, or fed record by record by `feed` (false: stopped).
    bool Write(const ListingTarget &target, const std::function<bool(TWRPrinter &)> &feed = {})
    {
        const QString templates = target.programDir + QStringLiteral("sema/alap");
        QDir().mkpath(templates);
        TWRPrinterPF printer;
        printer.OutputPrefix = target.privateDir;
        report->Printer = &printer;
        report->WriteLayout(templates, name);
        const QString file = ListingFileName(name);
        if (!feed) {
            report->WriteData(file);
            return true;
        }
        report->BeginData(file);
        if (!feed(printer))
            return false;
        report->EndData();
        return true;
    }

private:
    QString name;
    QWidget form;
    TDataSource source;
    TWreport *report = nullptr;
    TWGroup *main = nullptr;
    TWHeader *header = nullptr;
    QHash<QString, TWField *> fields;
};

void OpenQuery(TUniSQLQuery &q, TUniSQLDatabase &company, const QString &sql,
               const QList<SqlParam> &params = {})
{
    SqlOpen(q, company, sql, params);
}

// The company's name of the year; the partner lists take the last row.
QString CompanyName(TUniSQLDatabase &company, const QString &year = QString())
{
    TUniSQLQuery q;
    if (year.isEmpty())
        OpenQuery(q, company, QStringLiteral("SELECT CEGNEV1 FROM CEG ORDER BY EV"));
    else
        OpenQuery(q, company, QStringLiteral("SELECT CEGNEV1 FROM CEG WHERE EV=':YEAR'"),
                  {{QStringLiteral("YEAR"), year}});
    if (q.IsEmpty())
        return QString();
    q.Last();
    return q.Fields(0).AsString().trimmed();
}

void StartPrinter(const ListingTarget &target, const QString &reportName)
{
    RunReportPrinter(target.privateDir + ListingFileName(reportName) + QStringLiteral(".xml"),
                     CompanyFolder(target.programDir, target.companyAlias),
                     target.programDir + QStringLiteral("sema/alap/"));
}

// The year lists: title, the year in the header, one query walked whole.
void YearHeader(ListingReport &report, TUniSQLDatabase &company, const QString &year)
{
    report.Label(report.Header(), QStringLiteral("LblEv"), QStringLiteral("Év:"), 320, 26, 30);
    report.Field(report.Header(), QStringLiteral("EV"), 352, 26, 50, false);
    report.SetHint(QStringLiteral("CEGNEV1"), CompanyName(company, year));
    report.SetHint(QStringLiteral("EV"), year);
}

const QString kPartnerColumns = QStringLiteral(
    "P.PNEV1, P.PNEV2, P.IRSZ, P.VAROS, P.CIM, P.FIZMOD, P.HATIDO, P.PENZNEM, P.NYELV, "
    "P.ADOSZAM_1, P.EUADOSZAM, P.BANK, P.BANKSZ1_1, P.BANKSZ2, P.ORSZAG, P.MEGJ");

QList<std::pair<QString, int>> PartnerLine()
{
    return {{"PNEV1", 150}, {"PNEV2", 100},     {"IRSZ", 30},      {"VAROS", 70},
            {"CIM", 100},   {"FIZMOD", 60},     {"HATIDO", 20},    {"PENZNEM", 25},
            {"NYELV", 20},  {"PAZON", 50},      {"ADOSZAM_1", 80}, {"EUADOSZAM", 80},
            {"BANK", 50},   {"BANKSZ1_1", 150}, {"INFO", 200}};
}

// The information of a partner: the tax number's state, else the remark.
QString PartnerInfo(const QString &taxNumber, const QString &remark, bool checkTaxNumbers,
                    bool withRemarks, const PartnerListCalls &calls)
{
    if (checkTaxNumbers) {
        const QString t = taxNumber.trimmed();
        if (t.isEmpty())
            return kNoTaxNumber;
        return calls.isTaxNumberValid(t.left(8)) ? kValidTaxNumber : kInvalidTaxNumber;
    }
    return withRemarks ? remark.trimmed() : QString();
}

// Feeds every partner of the query with its hints set.
bool FeedPartners(ListingReport &report, TUniSQLQuery &q, TWRPrinter &printer,
                  const std::function<void()> &hints, const PartnerListCalls &calls)
{
    for (q.First(); !q.Eof(); q.Next()) {
        hints();
        report.Main()->ProcessRecord(printer);
        if (calls.progress && !calls.progress(q.FieldByName(QStringLiteral("PNEV1")).AsString()))
            return false;
    }
    return true;
}

} // namespace

QString PaymentMethodWord(const QString &code)
{
    const QString c = code.trimmed();
    if (c == QLatin1String("01") || c == QLatin1String("04"))
        return QStringLiteral("ÁTUTALÁS");
    if (c == QLatin1String("02"))
        return QStringLiteral("POSTA");
    if (c == QLatin1String("03"))
        return QStringLiteral("UTÁNVÉT");
    if (c == QLatin1String("06"))
        return QStringLiteral("CSEKK");
    return code;
}

QString NormalizedBankAccount(const QString &account1, const QString &account2)
{
    auto strip = [](QString s) { return s.remove(QLatin1Char('-')).remove(QLatin1Char(' ')); };
    const QString first = strip(account1);
    const QString second = strip(account2);
    if (!first.isEmpty() && first.size() <= 16 && second.size() >= 8)
        return first + second;
    return first;
}

QString ListingFileName(const QString &reportName)
{
    return QString(reportName).replace(QStringLiteral("lista"), QStringLiteral("Lista"));
}

void RunJournalList(TUniSQLDatabase &company, const ListingTarget &target, const QString &year)
{
    // A journal's default lines belong to its code, or to its code and a
    // direction; event-tree nodes that merely begin with the code do not.
    TUniSQLQuery q;
    OpenQuery(q, company,
              QStringLiteral(
                  "SELECT B.EV, B.AZON, B.NEV, B.JELLEG, B.TELJKELTE, B.AUTOSZAM, B.SZAMFORMA, "
                  "B.KOVSZAM, B.AFATIPUS, B.DEFAFASZ, B.PENZNEM, SUBSTRING(G.TULAJ,3,1) AS TULAJ, "
                  "G.SORSZAM, G.SZOVEG, G.TARTOZIK, G.KOVETEL FROM BIZTIP B LEFT JOIN GAZDES G "
                  "ON G.EV=B.EV AND (G.TULAJ=B.AZON OR G.TULAJ=CONCAT(B.AZON,'+') OR "
                  "G.TULAJ=CONCAT(B.AZON,'-')) WHERE B.EV=':YEAR' "
                  "ORDER BY B.EV, B.AZON, G.TULAJ, G.SORSZAM"),
              {{QStringLiteral("YEAR"), year}});
    ListingReport report(QStringLiteral("Naplo_lista"), QStringLiteral("NAPLÓ LISTA"),
                         QStringLiteral("Napló lista"), q);
    YearHeader(report, company, year);
    TWGroup *journal = report.Subgroup(report.Main(), QStringLiteral("Naplo"), "AZON");
    auto *journalHeader = new TWHeader(journal);
    journalHeader->setObjectName(QStringLiteral("NaploFej"));
    report.Captioned(journalHeader, {{"AZON", "Azonosító:"},
                                     {"NEV", "Megnevezés:"},
                                     {"JELLEG", "Jelleg:"},
                                     {"TELJKELTE", "TeljKelte = Bizkelte:"},
                                     {"AUTOSZAM", "Automatikus bizsz.:"},
                                     {"SZAMFORMA", "Bizszám formája:"},
                                     {"KOVSZAM", "Következő bizsz.:"},
                                     {"AFATIPUS", "Alapértelmezett ÁFA típus:"},
                                     {"DEFAFASZ", "Alapértelmezett ÁFA %:"},
                                     {"PENZNEM", "Pénznem:"}});
    report.Detail(journal, {{"SZOVEG", 250}, {"TARTOZIK", 80}, {"KOVETEL", 80}, {"TULAJ", 20}});
    report.Write(target);
    StartPrinter(target, QStringLiteral("Naplo_lista"));
}

void RunChartList(TUniSQLDatabase &company, const ListingTarget &target, const QString &year,
                  const QString &from, const QString &to)
{
    TUniSQLQuery q;
    OpenQuery(q, company,
              QStringLiteral("SELECT GYAZON, GYNEV FROM GYUJTOK WHERE EV=':YEAR' AND "
                             "GYAZON>=':FROM' AND GYAZON<=':TO' ORDER BY GYAZON"),
              {{QStringLiteral("YEAR"), year},
               {QStringLiteral("FROM"), from},
               {QStringLiteral("TO"), to}});
    ListingReport report(QStringLiteral("Tukor_lista"), QStringLiteral("SZÁMLATÜKÖR LISTA"),
                         QStringLiteral("Számlatükör lista"), q);
    YearHeader(report, company, year);
    TWDetail *line = report.Detail(report.Main(), {{"GYAZON", 110}, {"GYNEV", 400}}, {"GYAZON"});
    line->OnEnter = [&](TWBand &) {
        report.SetHint(QStringLiteral("GYAZON"),
                       IndentedAccountCode(q.FieldByName(QStringLiteral("GYAZON")).AsString()));
    };
    report.Write(target);
    StartPrinter(target, QStringLiteral("Tukor_lista"));
}

void RunWorkNumberList(TUniSQLDatabase &company, const ListingTarget &target, const QString &year)
{
    TUniSQLQuery q;
    OpenQuery(q, company,
              QStringLiteral("SELECT GYAZON, GYNEV, ALLAPOT FROM MUNKASZA WHERE EV=':YEAR' "
                             "ORDER BY GYAZON"),
              {{QStringLiteral("YEAR"), year}});
    ListingReport report(QStringLiteral("Munkaszam_lista"), QStringLiteral("MUNKASZÁM LISTA"),
                         QStringLiteral("Munkaszám lista"), q);
    YearHeader(report, company, year);
    report.Label(report.Header(), QStringLiteral("LblJel"), QStringLiteral("Jel"), 4, 44, 100);
    report.Label(report.Header(), QStringLiteral("LblNev"), QStringLiteral("Megnevezés"), 108, 44,
                 300);
    report.Label(report.Header(), QStringLiteral("LblAllapot"), QStringLiteral("Nyitott/zárt"), 412,
                 44, 100);
    report.Detail(report.Main(), {{"GYAZON", 100}, {"GYNEV", 300}, {"ALLAPOT", 100}});
    report.Write(target);
    StartPrinter(target, QStringLiteral("Munkaszam_lista"));
}

void RunEconomicEventList(TUniSQLDatabase &company, const ListingTarget &target,
                          const QString &year)
{
    TUniSQLQuery q;
    OpenQuery(q, company,
              QStringLiteral("SELECT L.TULAJ AS R, N.SZOVEG AS GRNEV, L.SORSZAM, L.SZOVEG, "
                             "L.TARTOZIK, L.KOVETEL FROM GAZDES L LEFT JOIN GAZDES N ON "
                             "N.EV=L.EV AND N.AZON=L.TULAJ AND N.AZON<>':LINE' WHERE "
                             "L.EV=':YEAR' AND L.AZON=':LINE' ORDER BY L.TULAJ, L.SORSZAM"),
              {{QStringLiteral("YEAR"), year}, {QStringLiteral("LINE"), QStringLiteral("_Tétel")}});
    ListingReport report(QStringLiteral("Gazdes_lista"), QStringLiteral("GAZDASÁGI ESEMÉNY LISTA"),
                         QStringLiteral("Gazdasági esemény lista"), q);
    YearHeader(report, company, year);
    TWGroup *node = report.Subgroup(report.Main(), QStringLiteral("Esemeny"), "R");
    auto *nodeHeader = new TWHeader(node);
    nodeHeader->setObjectName(QStringLiteral("EsemenyFej"));
    nodeHeader->resize(kBandWidth, kLine + 4);
    report.Field(nodeHeader, QStringLiteral("R"), 4, 2, 80, true);
    report.Field(nodeHeader, QStringLiteral("GRNEV"), 90, 2, 300, true);
    report.Detail(node, {{"SORSZAM", 30}, {"SZOVEG", 250}, {"TARTOZIK", 80}, {"KOVETEL", 80}});
    report.Write(target);
    StartPrinter(target, QStringLiteral("Gazdes_lista"));
}

bool RunPartnerList(TUniSQLDatabase &company, const ListingTarget &target,
                    const PartnerListOptions &options, const PartnerListCalls &calls)
{
    TUniSQLQuery q;
    OpenQuery(q, company,
              QStringLiteral("SELECT * FROM PARTNER WHERE PNEV1>=':FROM' AND PNEV1<=':TO' "
                             "ORDER BY PNEV1"),
              {{QStringLiteral("FROM"), options.from}, {QStringLiteral("TO"), options.to}});
    ListingReport report(QStringLiteral("Partner_lista"), QStringLiteral("PARTNER LISTA"),
                         QStringLiteral("Partner lista"), q);
    report.SetHint(QStringLiteral("CEGNEV1"), CompanyName(company));
    report.Detail(report.Main(), PartnerLine(), {"INFO"});
    const QRect term = report.Item(QStringLiteral("HATIDO"))->geometry();
    report.Label(report.Item(QStringLiteral("HATIDO"))->parentWidget(), QStringLiteral("LblNap"),
                 QStringLiteral("nap"), term.right() + 1, 1, 20);
    QFont infoFont = report.Item(QStringLiteral("INFO"))->font();
    infoFont.setBold(options.checkTaxNumbers);
    report.Item(QStringLiteral("INFO"))->setFont(infoFont);
    const bool done = report.Write(target, [&](TWRPrinter &printer) {
        return FeedPartners(
            report, q, printer,
            [&] {
                report.SetHint(QStringLiteral("INFO"),
                               PartnerInfo(q.FieldByName(QStringLiteral("ADOSZAM_1")).AsString(),
                                           q.FieldByName(QStringLiteral("MEGJ")).AsString(),
                                           options.checkTaxNumbers, options.withRemarks, calls));
            },
            calls);
    });
    if (done)
        StartPrinter(target, QStringLiteral("Partner_lista"));
    return done;
}

bool RunCustomerFirmPartnerList(TUniSQLDatabase &company, const ListingTarget &target,
                                const CustomerFirmListOptions &options,
                                const PartnerListCalls &calls)
{
    const TWorkTable inForceTable(company, QStringLiteral("WPKIEGMAX_"), options.workstationKey);
    const QString inForce = inForceTable.Sql();
    const QString year = QString::number(options.currentYear);
    SqlExec(company, QStringLiteral("CREATE TABLE ") + inForce +
                         QStringLiteral(" (INDEX (PAZON)) SELECT PAZON, MAX(EVIG) AS EVIG FROM "
                                        "PKIEG WHERE EVTOL<=") +
                         year + QStringLiteral(" GROUP BY PAZON"));
    const QString joins = QStringLiteral(" FROM PARTNER P JOIN ") + inForce +
                          QStringLiteral(" M ON M.PAZON=P.PAZON JOIN PKIEG K ON K.PAZON=M.PAZON "
                                         "AND K.EVIG=M.EVIG AND K.EVTOL<=") +
                          year;
    const QString columns = QStringLiteral("SELECT LEFT(P.PAZON,6) AS PAZON, ") + kPartnerColumns +
                            QStringLiteral(", K.MANAGER");

    TUniSQLQuery q;
    const bool duplicates = options.duplicatedAccountsOnly;
    std::optional<TWorkTable> accountTable;
    if (duplicates) {
        auto stripped = [](const QString &column) {
            return QStringLiteral("REPLACE(REPLACE(%1,'-',''),' ','')").arg(column);
        };
        const QString first = stripped(QStringLiteral("BANKSZ1_1"));
        const QString second = stripped(QStringLiteral("BANKSZ2"));
        accountTable.emplace(company, QStringLiteral("wbankdupla_"), options.workstationKey);
        const QString accounts = accountTable->Sql();
        SqlExec(company, QStringLiteral("CREATE TABLE ") + accounts +
                             QStringLiteral(" (INDEX (SZAMLA)) SELECT BANKSZ1_1, BANKSZ2, PAZON, "
                                            "CAST(CASE WHEN %1<>'' AND CHAR_LENGTH(%1)<=16 AND "
                                            "CHAR_LENGTH(%2)>=8 THEN CONCAT(%1,%2) ELSE %1 END AS "
                                            "CHAR(60)) AS SZAMLA FROM PARTNER")
                                 .arg(first, second));
        OpenQuery(q, company,
                  columns + QStringLiteral(", D.SZAMLA") + joins + QStringLiteral(" JOIN ") +
                      accounts +
                      QStringLiteral(" D ON D.PAZON=P.PAZON WHERE D.SZAMLA<>'' AND D.SZAMLA IN "
                                     "(SELECT SZAMLA FROM ") +
                      accounts +
                      QStringLiteral(" GROUP BY SZAMLA HAVING COUNT(*)>1) ORDER BY D.SZAMLA, "
                                     "P.PNEV1"));
    } else {
        OpenQuery(q, company,
                  columns + joins +
                      QStringLiteral(" WHERE P.PNEV1>=':FROM' AND P.PNEV1<=':TO' ORDER BY P.PNEV1"),
                  {{QStringLiteral("FROM"), options.from}, {QStringLiteral("TO"), options.to}});
    }

    const QString name =
        duplicates ? QStringLiteral("Partner_lista3") : QStringLiteral("Partner_lista2");
    ListingReport report(name,
                         duplicates ? QStringLiteral("BANKSZÁMLA SZÁM DUPLIKÁCIÓK")
                                    : QStringLiteral("PARTNER LISTA"),
                         QStringLiteral("VELMORA partnerlista"), q);
    report.SetHint(QStringLiteral("CEGNEV1"), CompanyName(company));
    QList<std::pair<QString, int>> line = PartnerLine();
    line.insert(line.size() - 1, {QStringLiteral("MANAGER"), 60});
    line.insert(line.size() - 1, {QStringLiteral("ORSZAG"), 20});
    QStringList unbound{QStringLiteral("INFO"), QStringLiteral("FIZMOD")};
    QWidget *detailParent = report.Main();
    if (duplicates) {
        TWGroup *account = report.Subgroup(report.Main(), QStringLiteral("Szamla"), "SZAMLA");
        auto *accountHeader = new TWHeader(account);
        accountHeader->setObjectName(QStringLiteral("SzamlaFej"));
        accountHeader->resize(kBandWidth, kLine + 4);
        report.Label(accountHeader, QStringLiteral("LblDupla"),
                     QStringLiteral("Duplikált bankszámlaszám:"), 4, 2, 160);
        report.Field(accountHeader, QStringLiteral("SZAMLA"), 170, 2, 250, true);
        detailParent = account;
        line.insert(line.size() - 1, {QStringLiteral("BANKSZ2"), 150});
    } else {
        report.Field(report.Header(), QStringLiteral("SZURES"), 4, 44, 400, false);
        report.SetHint(QStringLiteral("SZURES"), QStringLiteral("Partnernévre szűrés: ") +
                                                     options.from + QStringLiteral(" - ") +
                                                     options.to);
    }
    TWDetail *detail = report.Detail(detailParent, line, unbound);
    if (duplicates) {
        report.Label(detail, QStringLiteral("LblBanksz1"), QStringLiteral("Bankszámla 1:"), 0, 1,
                     70);
        report.Label(detail, QStringLiteral("LblBanksz2"), QStringLiteral("bankszámla 2:"), 0, 1,
                     70);
    }
    const bool checkTaxNumbers = options.checkTaxNumbers && !duplicates;
    const bool done = report.Write(target, [&](TWRPrinter &printer) {
        return FeedPartners(
            report, q, printer,
            [&] {
                report.SetHint(
                    QStringLiteral("FIZMOD"),
                    PaymentMethodWord(q.FieldByName(QStringLiteral("FIZMOD")).AsString()));
                report.SetHint(QStringLiteral("INFO"),
                               PartnerInfo(q.FieldByName(QStringLiteral("ADOSZAM_1")).AsString(),
                                           QString(), checkTaxNumbers, false, calls));
            },
            calls);
    });
    if (done)
        StartPrinter(target, name);
    return done;
}

} // namespace wz
