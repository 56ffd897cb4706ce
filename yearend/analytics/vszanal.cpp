#include "yearend/analytics/vszanal.h"

#include "core/platform/paths.h"
#include "core/settings/biginifile.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/worktable.h"
#include "core/text/datetext.h"
#include "masterdata/listings/listframe.h"
#include "masterdata/partners/partnercode.h"
#include "yearend/analytics/vszanalreports.h"

namespace wz {

namespace {

const QString kIni = QStringLiteral("INI");

QString IniPath(const QString &privateDir)
{
    return ResolvePath(privateDir + QStringLiteral("vszanal.ini"));
}

// The earliest lower date of the due-date buttons.
QDate EarliestButtonDate(const QDate &reference, bool currencyRun)
{
    return currencyRun ? reference.addDays(-5000) : QDate(1980, 1, 1);
}

QString Number(int n)
{
    return QString::number(n);
}

// The pieces of a load's WHERE clause shared by both loads of a run.
struct LoadConditions {
    QString partner; // " AND BT.PAZON=..." or empty
    QString date;    // " AND ... BETWEEN ..." or empty
};

LoadConditions Conditions(const VszAnalParams &p)
{
    LoadConditions c;
    if (!p.partner.isEmpty())
        c.partner = QStringLiteral(" AND BT.PAZON=") +
                    SqlText(StoredPartnerCode(NormalizePartnerCode(p.partner)));
    QString column;
    if (p.CurrencyRun() || p.dateKind == VszDateKind::Due)
        column = QStringLiteral("BF.DATUM3");
    else if (p.dateKind == VszDateKind::Invoice)
        column = QStringLiteral("BF.DATUM2");
    else if (p.narrow)
        column = QStringLiteral("BF.DATUM1");
    else
        column = QStringLiteral("IF(BF.JELLEG IN ('KI','BE','PT','NY'), BF.DATUM1, BF.DATUM2)");
    c.date = QStringLiteral(" AND ") + column + QStringLiteral(" BETWEEN ") +
             FormatSqlDate(p.dateFrom) + QStringLiteral(" AND ") + FormatSqlDate(p.dateTo);
    return c;
}

const QString kNotExcluded = QStringLiteral(" AND (BT.HIBAJEL<>'S' OR BT.HIBAJEL IS NULL)");
const QString kUnlinked = QStringLiteral("(BT.KAPCSBIZ_BSZ='' OR BT.KAPCSBIZ_BSZ IS NULL)");
const QString kLinked = QStringLiteral("BT.KAPCSBIZ_BSZ<>''"); // NULL never passes

// Step 5: the initiating vouchers of a year, a debit and a credit part.
void LoadInitiating(TUniSQLDatabase &db, const QString &table, const VszAnalParams &p,
                    const LoadConditions &c, int year, int monthFrom, int monthTo,
                    const QString &account)
{
    const bool perVoucher = p.oneRowPerVoucher;
    const QString text =
        perVoucher ? (p.narrow || p.CurrencyRun() ? QStringLiteral("'%1'").arg(QString(33, u' '))
                                                  : QStringLiteral("BF.SZOVEG1"))
                   : QStringLiteral("MIN(BT.SZOVEG)");
    const QString due = p.narrow ? QStringLiteral("BF.DATUM3")
                                 : QStringLiteral("IF(BF.JELLEG='BA', BF.DATUM2, BF.DATUM3)");
    const QString currency =
        p.CurrencyRun() ? QStringLiteral(" AND BF.PENZNEM=") + SqlText(p.currency) : QString();
    for (const bool debit : {true, false}) {
        const QString amounts = debit ? QStringLiteral("SUM(BT.FT), SUM(BT.DEV), 0, 0")
                                      : QStringLiteral("0, 0, SUM(BT.FT), SUM(BT.DEV)");
        const QString side = debit ? QStringLiteral("BT.KONT1") : QStringLiteral("BT.KONT2");
        SqlExec(db,
                QStringLiteral("INSERT INTO ") + table +
                    QStringLiteral(
                        " (EV, NAPLO, BIZSZAM, SORSZAM, JELLEG, PAZON, HO, TELJDAT, BIZKELTE, "
                        "ESDAT, PENZNEM, OSSZEGHUF, OSSZEGDEV, KOSSZEGHUF, KOSSZEGDEV, MSZ, "
                        "EBIZSZAM, KHO, KEV, KNAPLO, KBIZSZAM, KDATUM, KPAZON, KEBIZSZAM, "
                        "KPENZNEM, KMSZ, SZOVEG) SELECT BT.EV, BT.TIPUS, BT.BIZSZAM, ") +
                    (perVoucher ? QStringLiteral("0") : QStringLiteral("BT.SORSZAM")) +
                    QStringLiteral(", 'I', BT.PAZON, BT.HO, BF.DATUM1, BF.DATUM2, ") + due +
                    QStringLiteral(", BF.PENZNEM, ") + amounts +
                    QStringLiteral(", MIN(BT.GYAZON1), BF.EBIZSZAM, 0, 0, '', '', NULL, '', '', "
                                   "'', '', ") +
                    text +
                    QStringLiteral(" FROM BIZTET BT JOIN BIZFEJ BF ON BF.EV=BT.EV AND "
                                   "BF.TIPUS=BT.TIPUS AND BF.BIZSZAM=BT.BIZSZAM WHERE ") +
                    kUnlinked + kNotExcluded + QStringLiteral(" AND BT.EV=") + Number(year) +
                    QStringLiteral(" AND BT.HO BETWEEN ") + Number(monthFrom) +
                    QStringLiteral(" AND ") + Number(monthTo) + QStringLiteral(" AND ") + side +
                    QStringLiteral(" LIKE ") + SqlLikePrefix(account) + c.partner + c.date +
                    currency + QStringLiteral(" GROUP BY BT.EV, BT.TIPUS, BT.BIZSZAM, ") +
                    (perVoucher ? QString() : QStringLiteral("BT.SORSZAM, ")) +
                    QStringLiteral("BT.PAZON, BT.HO, BF.DATUM1, BF.DATUM2, BF.DATUM3, "
                                   "BF.PENZNEM, BF.EBIZSZAM, BF.JELLEG, BF.SZOVEG1"));
    }
}

// Step 6: the settling lines under the voucher they settle, a credit and a
// debit part. `yearCondition` picks the settling lines' years.
void LoadSettlements(TUniSQLDatabase &db, const QString &table, const VszAnalParams &p,
                     const LoadConditions &c, const QString &yearCondition, const QString &account,
                     bool settlementDate)
{
    QString extra;
    if (p.CurrencyRun())
        extra = QStringLiteral(" AND BKF.PENZNEM=") + SqlText(p.currency);
    else if (settlementDate && !p.narrow && p.dateKind == VszDateKind::Performance)
        extra = QStringLiteral(" AND BF.DATUM2 BETWEEN ") + FormatSqlDate(p.dateFrom) +
                QStringLiteral(" AND ") + FormatSqlDate(p.dateTo);
    const QString currencyAmount =
        p.CurrencyRun() ? QStringLiteral("SUM(BT.DEV)") : QStringLiteral("SUM(BT.OSSZEGDEV)");
    for (const bool credit : {true, false}) {
        const QString amounts =
            credit ? QStringLiteral("0, 0, SUM(BT.FT), ") + currencyAmount
                   : QStringLiteral("SUM(BT.FT), ") + currencyAmount + QStringLiteral(", 0, 0");
        const QString side = credit ? QStringLiteral("BT.KONT2") : QStringLiteral("BT.KONT1");
        SqlExec(db,
                QStringLiteral("INSERT INTO ") + table +
                    QStringLiteral(
                        " (EV, NAPLO, BIZSZAM, SORSZAM, JELLEG, PAZON, HO, TELJDAT, BIZKELTE, "
                        "ESDAT, PENZNEM, OSSZEGHUF, OSSZEGDEV, KOSSZEGHUF, KOSSZEGDEV, MSZ, "
                        "EBIZSZAM, KHO, KEV, KNAPLO, KBIZSZAM, KDATUM, KPAZON, KEBIZSZAM, "
                        "KPENZNEM, KMSZ, SZOVEG) SELECT BT.KAPCSBIZ_EV, BT.KAPCSBIZ_TIP, "
                        "BT.KAPCSBIZ_BSZ, 999, 'K', BT.PAZON, BKF.HO, BKF.DATUM1, BKF.DATUM2, "
                        "BKF.DATUM3, BKF.PENZNEM, ") +
                    amounts +
                    QStringLiteral(
                        ", '', '', BT.HO, BT.EV, BT.TIPUS, BT.BIZSZAM, BF.DATUM2, BT.PAZON, "
                        "BF.EBIZSZAM, BF.PENZNEM, BT.GYAZON1, MIN(BT.SZOVEG) "
                        "FROM BIZTET BT JOIN BIZFEJ BF ON BF.EV=BT.EV AND BF.TIPUS=BT.TIPUS AND "
                        "BF.BIZSZAM=BT.BIZSZAM LEFT JOIN BIZFEJ BKF ON BKF.EV=BT.KAPCSBIZ_EV AND "
                        "BKF.TIPUS=BT.KAPCSBIZ_TIP AND BKF.BIZSZAM=BT.KAPCSBIZ_BSZ WHERE ") +
                    kLinked + kNotExcluded + c.partner + QStringLiteral(" AND ") + yearCondition +
                    extra + QStringLiteral(" AND ") + side + QStringLiteral(" LIKE ") +
                    SqlLikePrefix(account) +
                    QStringLiteral(" GROUP BY BT.KAPCSBIZ_EV, BT.KAPCSBIZ_TIP, BT.KAPCSBIZ_BSZ, "
                                   "BT.PAZON, BKF.HO, BKF.DATUM1, BKF.DATUM2, BKF.DATUM3, "
                                   "BKF.PENZNEM, BT.HO, BT.EV, BT.TIPUS, BT.BIZSZAM, BF.DATUM2, "
                                   "BF.EBIZSZAM, BF.PENZNEM, BT.GYAZON1"));
    }
}

// Step 1. Only empty partner codes are filled, and only in the years the
// run reads: a partner someone typed on a line is never overwritten.
void RepairPartners(TUniSQLDatabase &db, const QString &workstationKey, int fromYear,
                    bool cashLinks)
{
    const QString years = QStringLiteral(" AND EV>=") + Number(fromYear);
    {
        TWorkTable work(db, QStringLiteral("WPJAVIT"), workstationKey);
        SqlExec(db, QStringLiteral("CREATE TABLE ") + work.Sql() +
                        QStringLiteral(" (EV integer, TIPUS char(2), BIZSZAM char(10), PAZON "
                                       "char(8), PRIMARY KEY (EV, TIPUS, BIZSZAM)) SELECT EV, "
                                       "TIPUS, BIZSZAM, MAX(IF(JELLEG IN ('KI','KJ','BE','BJ',"
                                       "'PT'), PAZON, '')) AS PAZON FROM BIZTET WHERE 1=1") +
                        years +
                        QStringLiteral(
                            " GROUP BY EV, TIPUS, BIZSZAM HAVING MAX(IF(JELLEG IN ('KI','KJ','BE',"
                            "'BJ','PT'), PAZON, ''))<>'' AND "
                            "SUM(PAZON='' OR PAZON IS NULL)>0"));
        SqlExec(db, QStringLiteral("UPDATE BIZTET BT JOIN ") + work.Sql() +
                        QStringLiteral(" W ON W.EV=BT.EV AND W.TIPUS=BT.TIPUS AND "
                                       "W.BIZSZAM=BT.BIZSZAM SET BT.PAZON=W.PAZON WHERE "
                                       "(BT.PAZON='' OR BT.PAZON IS NULL)"));
    }
    if (!cashLinks)
        return;
    TWorkTable work(db, QStringLiteral("WPJAVIT"), workstationKey);
    // The partner of each voucher that a cash line of the years without a
    // partner settles.
    SqlExec(db, QStringLiteral("CREATE TABLE ") + work.Sql() +
                    QStringLiteral(" (EV integer, TIPUS char(2), BIZSZAM char(10), PAZON char(8), "
                                   "PRIMARY KEY (EV, TIPUS, BIZSZAM)) SELECT L.EV, L.TIPUS, "
                                   "L.BIZSZAM, MAX(L.PAZON) AS PAZON FROM BIZTET L JOIN (SELECT "
                                   "DISTINCT KAPCSBIZ_EV, KAPCSBIZ_TIP, KAPCSBIZ_BSZ FROM BIZTET "
                                   "WHERE JELLEG='PT' AND KAPCSBIZ_BSZ<>'' AND (PAZON='' OR "
                                   "PAZON IS NULL)") +
                    years +
                    QStringLiteral(") K ON L.EV=K.KAPCSBIZ_EV AND L.TIPUS=K.KAPCSBIZ_TIP AND "
                                   "L.BIZSZAM=K.KAPCSBIZ_BSZ WHERE L.PAZON<>'' GROUP BY L.EV, "
                                   "L.TIPUS, L.BIZSZAM"));
    SqlExec(db, QStringLiteral("UPDATE BIZTET BT JOIN ") + work.Sql() +
                    QStringLiteral(" W ON W.EV=BT.KAPCSBIZ_EV AND W.TIPUS=BT.KAPCSBIZ_TIP AND "
                                   "W.BIZSZAM=BT.KAPCSBIZ_BSZ SET BT.PAZON=W.PAZON WHERE "
                                   "BT.JELLEG='PT' AND BT.KAPCSBIZ_BSZ<>'' AND (BT.PAZON='' OR "
                                   "BT.PAZON IS NULL) AND BT.EV>=") +
                    Number(fromYear));
}

const QString kLineColumns = QStringLiteral(
    " (EV integer, NAPLO char(2), BIZSZAM char(10), SORSZAM integer, JELLEG char(1), "
    "PAZON char(8), HO integer, TELJDAT date, BIZKELTE date, ESDAT date, PENZNEM char(3), "
    "OSSZEGHUF numeric(14,2), OSSZEGDEV numeric(14,2), MSZ char(12), EBIZSZAM char(60), "
    "KHO integer, KEV integer, KNAPLO char(2), KBIZSZAM char(10), KDATUM date, KPAZON char(8), "
    "KEBIZSZAM char(60), KPENZNEM char(3), KMSZ char(12), KOSSZEGHUF numeric(14,2), "
    "KOSSZEGDEV numeric(14,2), SZOVEG char(60))");

} // namespace

VszAnalSettings ReadVszAnalSettings(const QString &privateDir, const QDate &today)
{
    const TBigIniFile ini(IniPath(privateDir));
    VszAnalSettings s;
    for (int k = 0; k < 5; ++k)
        s.thresholds[size_t(k)] =
            ini.ReadInteger(kIni, QStringLiteral("TUL%1").arg(k + 1), s.thresholds[size_t(k)]);
    const QDate fallback = today.addDays(1000);
    s.upperDate =
        ParseDateText(ini.ReadString(kIni, QStringLiteral("ESDATIG"), DateDisplayText(fallback)))
            .value_or(fallback);
    return s;
}

void WriteVszAnalSettings(const QString &privateDir, const std::array<int, 5> &thresholds,
                          const QDate &upperDate, const QDate &now)
{
    TBigIniFile ini(IniPath(privateDir));
    for (int k = 0; k < 5; ++k)
        ini.WriteInteger(kIni, QStringLiteral("TUL%1").arg(k + 1), thresholds[size_t(k)]);
    if (upperDate > now)
        ini.WriteString(kIni, QStringLiteral("ESDATIG"), DateDisplayText(upperDate));
}

QList<VszAnalProblem> ValidateVszAnal(const VszAnalParams &p, const QString &accountName,
                                      bool currencyRun)
{
    QList<VszAnalProblem> problems;
    if (p.account.trimmed().isEmpty())
        problems.append({QStringLiteral("Főkönyvi számát meg kell adni!"), "EditFksz"});
    if (p.monthTo < p.monthFrom)
        problems.append({QStringLiteral("Hibás hónap időszak megadás!"), "EditHotol"});
    if (p.dateFrom > p.dateTo)
        problems.append({currencyRun ? QStringLiteral("Hibás esedékesség időszak megadás!")
                                     : QStringLiteral("Hibás dátum időszak megadás!"),
                         "EditEsdattol"});
    if (currencyRun && p.currency.trimmed().isEmpty())
        problems.append({QStringLiteral("Pénznemet ki kell választani!"), "CBpenznem"});
    if (!p.account.trimmed().isEmpty() && accountName.trimmed().isEmpty())
        problems.append({QStringLiteral("Nem jó főkönyvi számla!"), "EditFksz"});
    for (int k = 1; k < 5; ++k)
        if (p.thresholds[size_t(k)] > 0 && p.thresholds[size_t(k)] < p.thresholds[size_t(k - 1)]) {
            problems.append({QStringLiteral("A ..napon túli adatokat kérem\nnövekvő sorrendben "
                                            "megadni!"),
                             "EditTul1"});
            break;
        }
    return problems;
}

DateRange DueDateButtonRange(int k, const std::array<int, 5> &thresholds, const QDate &reference,
                             bool currencyRun)
{
    const int i = qBound(1, k, 5) - 1;
    DateRange r;
    r.to = reference.addDays(-thresholds[size_t(i)] - 1);
    r.from = i < 4 && thresholds[size_t(i + 1)] != 0 ? reference.addDays(-thresholds[size_t(i + 1)])
                                                     : EarliestButtonDate(reference, currencyRun);
    return r;
}

QList<AgeingBucket> AgeingBuckets(const std::array<int, 5> &thresholds, const QDate &reference)
{
    QList<AgeingBucket> buckets;
    QDate upper = reference.addDays(-thresholds[0]);
    for (int k = 0; k < 5; ++k) {
        const int days = thresholds[size_t(k)];
        if (days <= 0)
            continue;
        const QDate lower = k == 4 || thresholds[size_t(k + 1)] <= 0
                                ? EmptyDate()
                                : reference.addDays(-thresholds[size_t(k + 1)]);
        buckets.append({days, lower, upper});
        upper = lower;
    }
    return buckets;
}

QStringList VszAnalStepLabels()
{
    return {QStringLiteral("Munkafájlok lérehozása"),
            QStringLiteral("Indító bizonylatok kigyüjtése"),
            QStringLiteral("Kiegyenlítések kigyüjtése"),
            QStringLiteral("Biz.kifizetetség vizsgálat"), QStringLiteral("Report generálás")};
}

QString VszAnalReportName(const VszAnalParams &params)
{
    switch (params.kind) {
    case VszAnalKind::VoucherTotals:
        return QStringLiteral("VszAnalBiz");
    case VszAnalKind::PartnerTotals:
        return params.CurrencyRun() ? QStringLiteral("VszAnalPart_dev")
                                    : QStringLiteral("VszAnalPart");
    case VszAnalKind::Items:
        break;
    }
    return params.narrow ? QStringLiteral("VszAnalTetel2") : QStringLiteral("VszAnalTetel");
}

QString RunVszAnal(TUniSQLDatabase &company, const QString &workstationKey, const VszAnalParams &p,
                   const ListingTarget &target, const VszAnalHooks &hooks)
{
    auto started = [&hooks](int step) {
        if (hooks.stepStarted)
            hooks.stepStarted(step);
    };
    auto done = [&hooks](int step) {
        if (hooks.stepDone)
            hooks.stepDone(step);
    };
    // The forint run's full layout reads the previous year when asked; the
    // narrow layout and the currency run when the year has no opening voucher.
    const bool openingRule = p.narrow || p.CurrencyRun();
    const bool previousYear =
        openingRule
            ? SqlInteger(company, QStringLiteral("SELECT COUNT(*) FROM BIZFEJ WHERE EV=") +
                                      Number(p.year) + QStringLiteral(" AND JELLEG='NY'")) == 0
            : p.previousYear != -1;
    const QString previousAccount =
        p.previousAccount.trimmed().isEmpty() ? p.account : p.previousAccount;

    started(0);
    RepairPartners(company, workstationKey, previousYear ? p.year - 1 : p.year,
                   !p.narrow && !p.CurrencyRun());
    // The key stands in front of the stems: <key>WVSZANAL.
    TWorkTable lines(company, workstationKey, QStringLiteral("WVSZANAL"));
    TWorkTable totals(company, workstationKey, QStringLiteral("WVSZANALGR"));
    TWorkTable ageing(company, workstationKey, QStringLiteral("WTULI"));
    SqlExec(company, QStringLiteral("CREATE TABLE ") + lines.Sql() + kLineColumns);
    SqlExec(company, QStringLiteral("CREATE TABLE ") + totals.Sql() +
                         QStringLiteral(" (EV integer, NAPLO char(2), BIZSZAM char(10), "
                                        "OSSZEGHUF numeric(14,2), OSSZEGDEV numeric(14,2), "
                                        "KOSSZEGHUF numeric(14,2), KOSSZEGDEV numeric(14,2))"));
    SqlExec(company, QStringLiteral("CREATE TABLE ") + ageing.Sql() +
                         QStringLiteral(" (NAP integer, DATUM1 date, DATUM2 date)"));
    for (const AgeingBucket &b : AgeingBuckets(p.thresholds, p.referenceDate))
        SqlExec(company, QStringLiteral("INSERT INTO ") + ageing.Sql() +
                             QStringLiteral(" (NAP, DATUM1, DATUM2) VALUES (") + Number(b.days) +
                             QStringLiteral(", ") + FormatSqlDate(b.from) + QStringLiteral(", ") +
                             FormatSqlDate(b.to) + QStringLiteral(")"));
    done(0);

    const LoadConditions c = Conditions(p);
    started(1);
    LoadInitiating(company, lines.Sql(), p, c, p.year, p.monthFrom, p.monthTo, p.account);
    if (previousYear)
        LoadInitiating(company, lines.Sql(), p, c, p.year - 1, 0, 12, previousAccount);
    done(1);

    started(2);
    const QString yearCondition = p.settlementRule == 0
                                      ? QStringLiteral("BT.EV>=") + Number(p.year)
                                      : QStringLiteral("BT.EV=") + Number(p.year) +
                                            QStringLiteral(" AND BT.HO<=") + Number(p.monthTo);
    LoadSettlements(company, lines.Sql(), p, c, yearCondition, p.account, true);
    if (previousYear)
        LoadSettlements(company, lines.Sql(), p, c, QStringLiteral("BT.EV=") + Number(p.year - 1),
                        previousAccount, false);
    done(2);

    started(3);
    SqlExec(company, QStringLiteral("INSERT INTO ") + totals.Sql() +
                         QStringLiteral(" SELECT EV, NAPLO, BIZSZAM, SUM(OSSZEGHUF), "
                                        "SUM(OSSZEGDEV), SUM(KOSSZEGHUF), SUM(KOSSZEGDEV) FROM ") +
                         lines.Sql() + QStringLiteral(" GROUP BY EV, NAPLO, BIZSZAM"));
    SqlExec(company, QStringLiteral("CREATE INDEX ") +
                         QuoteSqlIdentifier(totals.Name() + QStringLiteral("_I")) +
                         QStringLiteral(" ON ") + totals.Sql() +
                         QStringLiteral(" (EV, NAPLO, BIZSZAM)"));
    done(3);

    started(4);
    const QString name =
        WriteVszAnalReport(company, p, {lines.Sql(), totals.Sql(), ageing.Sql()}, target);
    done(4);
    if (hooks.startPrinter)
        StartListPrinter(target, name);
    return name;
}

} // namespace wz
