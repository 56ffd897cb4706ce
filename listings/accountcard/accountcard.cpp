#include "listings/accountcard/accountcard.h"

#include "core/dbcontrols/datasource.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/unisqlquery.h"
#include "core/text/datetext.h"
#include "core/text/money.h"
#include "listings/trialbalance/trialbalance.h"
#include "masterdata/listings/listframe.h"
#include "masterdata/partners/partnercode.h"

#include <QHash>

#include <cmath>
#include <vector>

namespace wz {

const QStringList &AccountCardOrders()
{
    static const QStringList orders{
        QStringLiteral("Követel /Tartozik / Dátum"), QStringLiteral("Dátum / Irány"),
        QStringLiteral("Napló / Bizszám"), QStringLiteral("Partner szerint")};
    return orders;
}

CardCheck CheckAccountCard(const AccountCardRequest &r)
{
    if (r.monthTo < r.monthFrom)
        return {CardInput::MonthTo, QStringLiteral("A hónap megadása hibás!")};
    if (r.accountTo < r.accountFrom)
        return {CardInput::AccountTo, QStringLiteral("Hibás fökönyvi számla megadás!")};
    if (r.workNumbers && !r.workNumberTo.isEmpty() && r.workNumberTo < r.workNumberFrom)
        return {CardInput::WorkNumberTo, QStringLiteral("Hibás munkaszám számla megadás!")};
    if (r.amounts && r.amountTo < r.amountFrom)
        return {CardInput::AmountFrom, QStringLiteral("Hibás összegtartomány!")};
    return {};
}

namespace {

QString CardNumber(double value)
{
    return QString::number(value, 'f', 2);
}

bool InForints(const AccountCardRequest &r)
{
    return r.currency.trimmed().isEmpty() || r.currency.trimmed() == QLatin1String("HUF");
}

// The line's amount as the card counts it.
QString CardAmount(const AccountCardRequest &r)
{
    return InForints(r) ? QStringLiteral("BT.FT")
                        : QStringLiteral("IF(BT.OSSZEGDEV <> 0, BT.OSSZEGDEV, BT.DEV)");
}

// The date a performance-date card compares: the performance date of
// invoices, cash and opening vouchers, the voucher date of the others.
const QString kPerformanceDate =
    QStringLiteral("IF(BF.JELLEG IN ('BE', 'KI', 'NY', 'PT'), BF.DATUM1, BF.DATUM2)");

const QString kCardLinesFrom =
    QStringLiteral(" FROM BIZTET BT JOIN BIZFEJ BF ON BF.EV = BT.EV AND BF.TIPUS = BT.TIPUS AND "
                   "BF.BIZSZAM = BT.BIZSZAM");

QString LiveLinesOf(const AccountCardRequest &r)
{
    return QStringLiteral(" WHERE BT.EV = %1 AND (BT.HIBAJEL <> 'S' OR BT.HIBAJEL IS NULL)")
        .arg(r.year);
}

QString AccountRange(const AccountCardRequest &r)
{
    return QStringLiteral(" BETWEEN ") + SqlText(r.accountFrom) + QStringLiteral(" AND ") +
           SqlText(r.accountTo);
}

} // namespace

QString CardExtraConditions(const AccountCardRequest &r)
{
    QString c;
    if (r.onlyUnlinked)
        c += QStringLiteral(" AND (BT.KAPCSBIZ_BSZ = '' OR BT.KAPCSBIZ_BSZ IS NULL)");
    if (r.onlyOtherYear)
        c += QStringLiteral(" AND BT.KAPCSBIZ_EV <> BT.EV AND BT.KAPCSBIZ_EV <> 0");
    if (r.crossYear)
        c += QStringLiteral(" AND (BT.KAPCSBIZ_EV <> BT.EV OR BT.KAPCSBIZ_TIP = 'NY') AND "
                            "BT.KAPCSBIZ_EV <> 0");
    if (!r.journal.trimmed().isEmpty())
        c += QStringLiteral(" AND BT.TIPUS = ") + SqlText(r.journal.trimmed());
    if (!r.partner.trimmed().isEmpty())
        c += QStringLiteral(" AND BT.PAZON = ") +
             SqlText(StoredPartnerCode(NormalizePartnerCode(r.partner.trimmed())));
    if (!InForints(r))
        c += QStringLiteral(" AND BF.PENZNEM = ") + SqlText(r.currency.trimmed());
    if (r.workNumbers) {
        const QString to = r.workNumberTo.isEmpty() ? r.workNumberFrom : r.workNumberTo;
        c += QStringLiteral(" AND BT.GYAZON1 BETWEEN ") + SqlText(r.workNumberFrom) +
             QStringLiteral(" AND ") + SqlText(to);
    }
    if (r.amounts) {
        const QString range = QStringLiteral(" BETWEEN ") + CardNumber(r.amountFrom) +
                              QStringLiteral(" AND ") + CardNumber(r.amountTo);
        if (InForints(r))
            c += QStringLiteral(" AND BT.FT") + range;
        else
            c += QStringLiteral(" AND ((BT.OSSZEGDEV <> 0 AND BT.OSSZEGDEV") + range +
                 QStringLiteral(") OR (BT.OSSZEGDEV = 0 AND BT.DEV") + range + QStringLiteral("))");
    }
    return c;
}

QString CardPeriodCondition(const AccountCardRequest &r)
{
    switch (r.interval) {
    case CardInterval::VoucherDate:
        return QStringLiteral(" AND BF.DATUM2 BETWEEN ") + FormatSqlDate(r.dateFrom) +
               QStringLiteral(" AND ") + FormatSqlDate(r.dateTo);
    case CardInterval::PerformanceDate:
        return QStringLiteral(" AND ") + kPerformanceDate + QStringLiteral(" BETWEEN ") +
               FormatSqlDate(r.dateFrom) + QStringLiteral(" AND ") + FormatSqlDate(r.dateTo) +
               QStringLiteral(" AND BT.HO <= 12");
    default:
        return QStringLiteral(" AND BT.HO BETWEEN %1 AND %2").arg(r.monthFrom).arg(r.monthTo);
    }
}

QString CardCarryInCondition(const AccountCardRequest &r)
{
    switch (r.interval) {
    case CardInterval::VoucherDate:
        return QStringLiteral(" AND BF.DATUM2 < ") + FormatSqlDate(r.dateFrom);
    case CardInterval::PerformanceDate:
        return QStringLiteral(" AND ") + kPerformanceDate + QStringLiteral(" < ") +
               FormatSqlDate(r.dateFrom) + QStringLiteral(" AND BT.HO <= 12");
    default:
        return QStringLiteral(" AND BT.HO < %1").arg(r.monthFrom);
    }
}

namespace {

// Every account of the chart: the range of the card of all accounts.
bool AllAccounts(const AccountCardRequest &r)
{
    return r.accountFrom.trimmed() <= QLatin1String("0") &&
           r.accountTo.trimmed() >= QLatin1String("99999999");
}

} // namespace

QString AccountCardStatement(const AccountCardRequest &r)
{
    const bool byPartner = r.order == kCardPartnerOrder;
    const QString date =
        byPartner ? QStringLiteral("DATE_FORMAT(BF.DATUM2, '%Y.%m.%d')")
                  : QStringLiteral("IF(TRIM(BT.KONT4) <> '', CONCAT('20', TRIM(BT.KONT4)), "
                                   "DATE_FORMAT(BF.DATUM2, '%Y.%m.%d'))");
    const QString where = LiveLinesOf(r) + CardPeriodCondition(r) + CardExtraConditions(r);
    static const char *const sorts[] = {" ORDER BY 1, 10, 9, 7, 18", " ORDER BY 1, 7, 17, 5, 18",
                                        " ORDER BY 1, 4, 5, 18",
                                        " ORDER BY PNEV1, PAZON, FKSZ, DATUM2, SORSZAM"};
    const int order = std::clamp(r.order, 0, kCardPartnerOrder);
    // The card of all accounts reads nearly every line of the year: one pass
    // over the lines, each line met twice (S.D 1 its debit side, 0 its
    // credit side), instead of each side's lines fetched account by account.
    if (AllAccounts(r)) {
        const QString own = QStringLiteral("IF(S.D, BT.KONT1, BT.KONT2)");
        return QStringLiteral("SELECT ") + own +
               QStringLiteral(" AS FKSZ, G.GYNEV AS FKSZNEV, BT.EV, BT.TIPUS, BT.BIZSZAM, BT.HO, ") +
               date + QStringLiteral(" AS DATUM2, BT.GYAZON1, IF(S.D, ") + CardAmount(r) +
               QStringLiteral(", 0) AS TARTOZIK, IF(S.D, 0, ") + CardAmount(r) +
               QStringLiteral(") AS KOVETEL, BT.KAPCSBIZ_EV, BT.KAPCSBIZ_TIP, "
                              "IF(S.D, BT.KONT2, BT.KONT1) AS ELLENSZAMLA, BF.EBIZSZAM, "
                              "BT.SZOVEG, BT.KAPCSBIZ_BSZ, IF(S.D, 'B', 'K') AS IRANY, "
                              "BT.SORSZAM") +
               (byPartner ? QStringLiteral(", BT.PAZON, P.PNEV1") : QString()) +
               QStringLiteral(" FROM BIZTET BT STRAIGHT_JOIN BIZFEJ BF ON BF.EV = BT.EV AND "
                              "BF.TIPUS = BT.TIPUS AND BF.BIZSZAM = BT.BIZSZAM STRAIGHT_JOIN "
                              "(SELECT 1 AS D UNION ALL SELECT 0) S STRAIGHT_JOIN GYUJTOK G ON "
                              "G.EV = BT.EV AND G.GYAZON = ") +
               own +
               (byPartner ? QStringLiteral(" STRAIGHT_JOIN PARTNER P ON P.PAZON = BT.PAZON")
                          : QString()) +
               where + QStringLiteral(" AND ") + own + AccountRange(r) +
               QLatin1String(sorts[order]);
    }
    auto side = [&](const QString &own, const QString &other, bool debit) {
        return QStringLiteral("SELECT BT.") + own +
               QStringLiteral(
                   " AS FKSZ, G.GYNEV AS FKSZNEV, BT.EV, BT.TIPUS, BT.BIZSZAM, BT.HO, ") +
               date + QStringLiteral(" AS DATUM2, BT.GYAZON1, ") +
               (debit ? CardAmount(r) : QStringLiteral("0")) + QStringLiteral(" AS TARTOZIK, ") +
               (debit ? QStringLiteral("0") : CardAmount(r)) +
               QStringLiteral(" AS KOVETEL, BT.KAPCSBIZ_EV, BT.KAPCSBIZ_TIP, BT.") + other +
               QStringLiteral(" AS ELLENSZAMLA, BF.EBIZSZAM, BT.SZOVEG, BT.KAPCSBIZ_BSZ, '") +
               (debit ? QStringLiteral("B") : QStringLiteral("K")) +
               QStringLiteral("' AS IRANY, BT.SORSZAM") +
               (byPartner ? QStringLiteral(", BT.PAZON, P.PNEV1") : QString()) + kCardLinesFrom +
               QStringLiteral(" JOIN GYUJTOK G ON G.EV = BT.EV AND G.GYAZON = BT.") + own +
               (byPartner ? QStringLiteral(" JOIN PARTNER P ON P.PAZON = BT.PAZON") : QString()) +
               where + QStringLiteral(" AND BT.") + own + AccountRange(r);
    };
    return side(QStringLiteral("KONT1"), QStringLiteral("KONT2"), true) +
           QStringLiteral(" UNION ALL ") +
           side(QStringLiteral("KONT2"), QStringLiteral("KONT1"), false) +
           QLatin1String(sorts[order]);
}

QString RunningBalanceText(double balance, const QString &separator)
{
    if (balance >= 0 || IsZeroAmount(balance))
        return TrialBalanceAmount(std::abs(balance)) + separator + QStringLiteral("T");
    return TrialBalanceAmount(-balance) + separator + QStringLiteral("K");
}

namespace {

struct SidePair {
    double debit = 0;
    double credit = 0;
};

// The debit and credit totals of every account (and partner) of the range
// under a condition: one statement, a grouped selection per side.
QHash<QString, SidePair> CardTotals(TUniSQLDatabase &company, const AccountCardRequest &r,
                                    const QString &condition, bool byPartner)
{
    const QString where = LiveLinesOf(r) + condition + CardExtraConditions(r);
    const QString partner = byPartner ? QStringLiteral(", BT.PAZON") : QStringLiteral(", ''");
    auto side = [&](const QString &own, const char *mark) {
        return QStringLiteral("SELECT '%1', BT.").arg(QLatin1String(mark)) + own + partner +
               QStringLiteral(", SUM(") + CardAmount(r) + QLatin1Char(')') + kCardLinesFrom +
               where + QStringLiteral(" AND BT.") + own + AccountRange(r) +
               QStringLiteral(" GROUP BY 2, 3");
    };
    TUniSQLQuery q;
    SqlOpen(q, company,
            side(QStringLiteral("KONT1"), "B") + QStringLiteral(" UNION ALL ") +
                side(QStringLiteral("KONT2"), "K"));
    QHash<QString, SidePair> totals;
    for (q.First(); !q.Eof(); q.Next()) {
        SidePair &p = totals[q.Fields(1).AsString().trimmed() + QLatin1Char('|') +
                             q.Fields(2).AsString().trimmed()];
        (q.Fields(0).AsString() == QLatin1String("B") ? p.debit : p.credit) +=
            q.Fields(3).AsFloat();
    }
    return totals;
}

QString IntervalText(const AccountCardRequest &r)
{
    switch (r.interval) {
    case CardInterval::VoucherDate:
        return QStringLiteral("Bizonylat kelte:") + DateDisplayText(r.dateFrom) +
               QStringLiteral(" - ") + DateDisplayText(r.dateTo);
    case CardInterval::PerformanceDate:
        return QStringLiteral("teljesítés kelte:") + DateDisplayText(r.dateFrom) +
               QStringLiteral(" - ") + DateDisplayText(r.dateTo);
    default:
        return QStringLiteral("Könyvelési hónap:%1 - %2").arg(r.monthFrom).arg(r.monthTo);
    }
}

QString OrderText(const AccountCardRequest &r)
{
    QString text = AccountCardOrders().value(r.order) + QStringLiteral(" sorrendben");
    if (r.workNumbers)
        text += QStringLiteral("   Munkaszám: ") + r.workNumberFrom + QStringLiteral(" - ") +
                r.workNumberTo;
    if (r.amounts)
        text += QStringLiteral("   Összeg: ") + TrialBalanceAmount(r.amountFrom) +
                QStringLiteral(" - ") + TrialBalanceAmount(r.amountTo);
    return text;
}

struct CardColumn {
    const char *caption;
    int left;
    int width;
};

} // namespace

namespace {

bool WriteCard(TUniSQLDatabase &company, const AccountCardRequest &r, const ListingTarget &target,
               bool startPrinter)
{
    const bool byPartner = r.order == kCardPartnerOrder;
    TUniSQLQuery q;
    SqlOpen(q, company, AccountCardStatement(r));
    if (q.IsEmpty())
        return false;
    // Nothing lies before month 0.
    const QHash<QString, SidePair> carryIn =
        r.interval == CardInterval::PostingMonth && r.monthFrom <= 0
            ? QHash<QString, SidePair>()
            : CardTotals(company, r, CardCarryInCondition(r), byPartner);

    TDataSource source;
    source.SetDataSet(&q);
    ListFrame f(QStringLiteral("Karton"), QStringLiteral("Könyvelési karton"), &source);
    TWHeader *h = f.Header(QStringLiteral("KÖNYVELÉSI KARTON"), 100, false, QStringLiteral(".Lap"));
    f.Label(h, QStringLiteral("Év "), 4, 44, 24);
    f.Field(h, QStringLiteral("EV"), 30, 44, 40);
    if (byPartner) {
        f.Field(h, QStringLiteral("HOTOL"), 80, 44, 20);
        f.Label(h, QStringLiteral(" hónaptól"), 102, 44, 60);
        f.Field(h, QStringLiteral("HOIG"), 164, 44, 20);
        f.Label(h, QStringLiteral("hónapig"), 186, 44, 60);
    } else {
        f.Field(h, QStringLiteral("INTERVALLUM"), 80, 44, 250);
    }
    f.Field(h, QStringLiteral("SORREND"), 4, 62, 400);
    f.Label(h, QStringLiteral("Lista kelte:"), 440, 44, 70);
    f.Field(h, QStringLiteral("LISTAKELTE"), 512, 44, 100);
    f.Label(h, QStringLiteral("Pénznem:"), 440, 62, 70);
    f.Field(h, QStringLiteral("PENZNEM"), 512, 62, 100);
    f.Field(h, QStringLiteral("PARTNERNEV"), 4, 80, 300);
    f.Field(h, QStringLiteral("NAPLOMEGJ"), 320, 80, 290);

    TWGroup *outer = f.main;
    if (byPartner) {
        auto *partner = new TWGroup(f.main);
        partner->setObjectName(QStringLiteral("Partner"));
        partner->Datasource = &source;
        partner->DataField = QStringLiteral("PAZON");
        auto *ph = new TWHeader(partner);
        ph->setObjectName(QStringLiteral("PartnerFej"));
        ph->resize(kListWidth, kListLine + 6);
        f.Field(ph, QStringLiteral("PAZON"), 4, 2, 80, true);
        f.Field(ph, QStringLiteral("PNEV1"), 90, 2, 400, true);
        outer = partner;
    }
    auto *account = new TWGroup(outer);
    account->setObjectName(QStringLiteral("Szamla"));
    account->Datasource = &source;
    account->DataField = QStringLiteral("FKSZ");
    auto *ah = new TWHeader(account);
    ah->setObjectName(QStringLiteral("SzamlaFej"));
    ah->RepeatNewpage = true;
    ah->MinSpaceInpage = r.separateAccounts ? 200 : 0;
    ah->resize(kListWidth, 3 * kListLine + 10);
    f.Field(ah, QStringLiteral("FKSZ"), 4, 2, 80, true);
    f.Field(ah, QStringLiteral("FKSZNEV"), 90, 2, 400, true);
    const CardColumn captions[] = {
        {"Napló", 4, 24},         {"Biz.szám", 30, 64},   {"Hónap", 96, 24},
        {"Dátum", 122, 60},       {"Munkaszám", 184, 56}, {"Tartozik", 242, 70},
        {"Követel", 314, 70},     {"Gönygölt", 386, 80},  {"Kapcs.biz.", 468, 60},
        {"Ellenszámla", 530, 50}, {"EBiz.szám", 582, 34}};
    for (const CardColumn &c : captions)
        f.Label(ah, QString::fromUtf8(c.caption), c.left, kListLine + 4, c.width);
    f.Label(ah, QStringLiteral("egyenleg"), 386, 2 * kListLine + 4, 80);
    f.Label(ah,
            byPartner ? QStringLiteral("Áthozat: elöző hónapokból")
                      : QStringLiteral("Áthozat: elöző időszakból"),
            30, 2 * kListLine + 4, 150);
    f.Field(ah, QStringLiteral("ATHOZT"), 242, 2 * kListLine + 4, 70);
    f.Field(ah, QStringLiteral("ATHOZK"), 314, 2 * kListLine + 4, 70);
    f.Field(ah, QStringLiteral("ATHOZEGY"), 468, 2 * kListLine + 4, 90);

    TWDetail *d = f.Detail(2 * kListLine + 2, account);
    // Items that show a column as it stands, with their fields: filled by
    // the row's event, which is cheaper than a field look-up per item.
    std::vector<std::pair<TWField *, TSqlField *>> plain;
    auto column = [&](const char *name, int left, int top, int width) {
        const QString id = QLatin1String(name);
        plain.emplace_back(f.Field(d, id, left, top, width), &q.FieldByName(id));
    };
    column("TIPUS", 4, 1, 24);
    column("BIZSZAM", 30, 1, 64);
    column("HO", 96, 1, 24);
    column("DATUM2", 122, 1, 60);
    column("GYAZON1", 184, 1, 56);
    // The items each row sets, held at hand.
    TWField *debitItem = f.Field(d, QStringLiteral("TART"), 242, 1, 70);
    TWField *creditItem = f.Field(d, QStringLiteral("KOV"), 314, 1, 70);
    TWField *runningItem = f.Field(d, QStringLiteral("GONGYOLT"), 386, 1, 80);
    TWField *linkedYearItem = f.Field(d, QStringLiteral("KBEV"), 468, 1, 30);
    column("KAPCSBIZ_TIP", 500, 1, 20);
    column("KAPCSBIZ_BSZ", 468, kListLine + 1, 64);
    column("ELLENSZAMLA", 530, 1, 50);
    TWField *externalItem = f.Field(d, QStringLiteral("EBIZ"), 30, kListLine + 1, 100);
    TWField *textItem = f.Field(d, QStringLiteral("SZOV"), 132, kListLine + 1, 330);

    TWFooter *af = f.Footer(5 * kListLine + 8, account);
    f.Label(af, QStringLiteral("Listázott sorok összes forgalma:"), 30, 2, 200);
    f.Field(af, QStringLiteral("LISTT"), 242, 2, 70);
    f.Field(af, QStringLiteral("LISTK"), 314, 2, 70);
    f.Label(af, QStringLiteral("Egyenlege:"), 30, kListLine + 2, 200);
    f.Field(af, QStringLiteral("LISTEGYT"), 242, kListLine + 2, 70);
    f.Field(af, QStringLiteral("LISTEGYK"), 314, kListLine + 2, 70);
    f.Label(af, QStringLiteral("Áthozattal együtt a forgalom:"), 30, 2 * kListLine + 2, 200);
    f.Field(af, QStringLiteral("OSSZT"), 242, 2 * kListLine + 2, 70);
    f.Field(af, QStringLiteral("OSSZK"), 314, 2 * kListLine + 2, 70);
    f.Label(af, QStringLiteral("Egyenleg:"), 30, 3 * kListLine + 2, 200);
    f.Field(af, QStringLiteral("OSSZEGYT"), 242, 3 * kListLine + 2, 70);
    f.Field(af, QStringLiteral("OSSZEGYK"), 314, 3 * kListLine + 2, 70);
    f.Field(af, QStringLiteral("DEVMEGJ"), 30, 4 * kListLine + 2, 500);

    // The fields the events read, found once.
    TSqlField &fksz = q.FieldByName(QStringLiteral("FKSZ"));
    TSqlField *pazon = byPartner ? &q.FieldByName(QStringLiteral("PAZON")) : nullptr;
    TSqlField &debitField = q.FieldByName(QStringLiteral("TARTOZIK"));
    TSqlField &creditField = q.FieldByName(QStringLiteral("KOVETEL"));
    TSqlField &linkedYear = q.FieldByName(QStringLiteral("KAPCSBIZ_EV"));
    TSqlField &external = q.FieldByName(QStringLiteral("EBIZSZAM"));
    TSqlField &text = q.FieldByName(QStringLiteral("SZOVEG"));
    auto keyOf = [&] {
        return fksz.AsString().trimmed() + QLatin1Char('|') +
               (pazon ? pazon->AsString().trimmed() : QString());
    };
    double runningDebit = 0;
    double runningCredit = 0;
    const QString separator = byPartner ? QStringLiteral(" ") : QString();
    const QString currencyNote =
        InForints(r) ? QStringLiteral(" ")
                     : QStringLiteral("Csak a *** ") + r.currency.trimmed() +
                           QStringLiteral("*** -ban rögzített bizonylatok szerepelnek a listán");

    SidePair in; // the carry-in of the account being written
    ah->OnEnter = [&](TWBand &) {
        in = carryIn.value(keyOf());
        f.Set(QStringLiteral("ATHOZT"), TrialBalanceAmount(in.debit));
        f.Set(QStringLiteral("ATHOZK"), TrialBalanceAmount(in.credit));
        f.Set(QStringLiteral("ATHOZEGY"),
              TrialBalanceAmount(std::abs(in.debit - in.credit)) +
                  (in.debit > in.credit ? QStringLiteral("T") : QStringLiteral("K")));
        runningDebit = in.debit;
        runningCredit = in.credit;
    };
    // The listed turnover is what the account's rows added to the carry-in.
    af->OnEnter = [&](TWBand &) {
        const SidePair listed{ToCents(runningDebit - in.debit), ToCents(runningCredit - in.credit)};
        f.Set(QStringLiteral("LISTT"), TrialBalanceAmount(listed.debit));
        f.Set(QStringLiteral("LISTK"), TrialBalanceAmount(listed.credit));
        const auto [listedDebit, listedCredit] = BalanceTexts(listed.debit, listed.credit);
        f.Set(QStringLiteral("LISTEGYT"), listedDebit);
        f.Set(QStringLiteral("LISTEGYK"), listedCredit);
        const double allDebit = in.debit + listed.debit;
        const double allCredit = in.credit + listed.credit;
        f.Set(QStringLiteral("OSSZT"), TrialBalanceAmount(allDebit));
        f.Set(QStringLiteral("OSSZK"), TrialBalanceAmount(allCredit));
        const auto [allBalanceDebit, allBalanceCredit] = BalanceTexts(allDebit, allCredit);
        f.Set(QStringLiteral("OSSZEGYT"), allBalanceDebit);
        f.Set(QStringLiteral("OSSZEGYK"), allBalanceCredit);
        f.Set(QStringLiteral("DEVMEGJ"), currencyNote);
    };
    d->OnEnter = [&](TWBand &) {
        for (auto &[item, field] : plain)
            item->Hint = field->AsString().trimmed();
        const double debit = debitField.AsFloat();
        const double credit = creditField.AsFloat();
        runningDebit += debit;
        runningCredit += credit;
        debitItem->Hint = TrialBalanceAmount(debit);
        creditItem->Hint = TrialBalanceAmount(credit);
        runningItem->Hint = RunningBalanceText(runningDebit - runningCredit, separator);
        const int year = linkedYear.AsInteger();
        linkedYearItem->Hint = year >= 1 ? QString::number(year) : QString();
        externalItem->Hint = r.withOriginal ? external.AsString().trimmed() : QString();
        textItem->Hint = r.withOriginal ? text.AsString().trimmed() : QString();
    };

    f.Set(QStringLiteral("CEGNEV"), TrialBalanceCompanyName(company, r.year));
    f.Set(QStringLiteral("EV"), QString::number(r.year));
    f.Set(QStringLiteral("HOTOL"), QString::number(r.monthFrom));
    f.Set(QStringLiteral("HOIG"), QString::number(r.monthTo));
    f.Set(QStringLiteral("INTERVALLUM"), IntervalText(r));
    f.Set(QStringLiteral("SORREND"), OrderText(r));
    f.Set(QStringLiteral("LISTAKELTE"), DateDisplayText(r.listDate));
    f.Set(QStringLiteral("PENZNEM"), r.currency.trimmed());
    f.Set(QStringLiteral("PARTNERNEV"), r.partnerName);
    f.Set(QStringLiteral("NAPLOMEGJ"),
          r.journal.trimmed().isEmpty()
              ? QString()
              : QStringLiteral("Csak a ") + r.journal.trimmed() + QStringLiteral(" naplóról"));
    f.Write(target, startPrinter);
    return true;
}

} // namespace

bool WriteAccountCard(TUniSQLDatabase &company, const AccountCardRequest &request,
                      const ListingTarget &target, bool startPrinter)
{
    if (request.order == kCardPartnerOrder)
        return TfrmKartonrepPartner(company).Run(request, target, startPrinter);
    return WriteCard(company, request, target, startPrinter);
}

bool TfrmKartonrepPartner::Run(const AccountCardRequest &request, const ListingTarget &target,
                               bool startPrinter)
{
    AccountCardRequest partnerOrder = request;
    partnerOrder.order = kCardPartnerOrder;
    return WriteCard(m_company, partnerOrder, target, startPrinter);
}

} // namespace wz
