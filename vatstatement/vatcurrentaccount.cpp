#include "vatstatement/vatcurrentaccount.h"

#include "core/dbcontrols/datasource.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/unisqldatabase.h"
#include "core/sql/unisqlquery.h"
#include "core/text/datetext.h"
#include "core/text/money.h"
#include "listings/ledger/ledgeraccumulation.h"
#include "listings/trialbalance/trialbalance.h"
#include "masterdata/listings/listframe.h"

#include <QStringList>

#include <algorithm>

namespace wz {

namespace {

// The sum of one bucket column over the months, as SQL.
QString MonthSum(const QString &stem, int first, int last)
{
    QStringList parts;
    for (int m = first; m <= last; ++m)
        parts << stem + QString::number(m);
    return parts.isEmpty() ? QStringLiteral("0") : parts.join(u'+');
}

} // namespace

std::pair<QString, QString> VatCurrentAccountName(const QString &name)
{
    return SplitNameAtBreak(name, 24, 25, 10);
}

void WriteVatCurrentAccount(TUniSQLDatabase &db, const VatCurrentAccountRequest &request,
                            const ListingTarget &target, bool startPrinter)
{
    if (!db.Connected())
        db.Connect();
    const int first = std::clamp(request.firstMonth, 0, 15);
    const int last = std::clamp(request.lastMonth, 0, 15);
    const QString stamp = LastAccumulationStamp(db, request.year);
    TUniSQLQuery q;
    SqlOpen(q, db,
            QStringLiteral("SELECT GYAZON, GYNEV, TIPUS, ") + MonthSum("TARTOZIK_", first, last) +
                QStringLiteral(" AS FORGT, ") + MonthSum("KOVETEL_", first, last) +
                QStringLiteral(" AS FORGK FROM GYUJTOK WHERE EV=:EV AND GYAZON>='466' AND "
                               "GYAZON<='468z' ORDER BY GYAZON"),
            {{QStringLiteral("EV"), QString::number(request.year)}});
    double totalDebit = 0, totalCredit = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        if (q.FieldByName(QStringLiteral("TIPUS")).AsString().trimmed() == QLatin1String("LC"))
            continue;
        totalDebit += q.FieldByName(QStringLiteral("FORGT")).AsFloat();
        totalCredit += q.FieldByName(QStringLiteral("FORGK")).AsFloat();
    }
    q.First();

    TDataSource source;
    source.SetDataSet(&q);
    ListFrame r(QStringLiteral("AFAfolyo"), QStringLiteral("ÁFA folyószámla"), &source);
    TWHeader *h = r.Header(QStringLiteral("ÁFA folyószámla"), 116, true, QStringLiteral(".Oldal"));
    r.Field(h, QStringLiteral("FELTETEL"), 4, 62, 430);
    struct Column {
        const char *caption;
        int left, top, width;
    };
    const Column heads[] = {{"Fökönyvi számla", 4, 80, 90},    {"Megnevezés", 96, 80, 160},
                            {"F O R G A L O M", 262, 80, 170}, {"E G Y E N L E G", 440, 80, 170},
                            {"Tartozik", 262, 98, 84},         {"Követel", 348, 98, 84},
                            {"Tartozik", 440, 98, 84},         {"Követel", 526, 98, 84}};
    for (const Column &c : heads)
        r.Label(h, QString::fromUtf8(c.caption), c.left, c.top, c.width);

    TWDetail *detail = r.Detail(2 * kListLine + 2);
    const char *const items[] = {"SZAMLA", "NEV1", "FORGT", "FORGK", "EGYT", "EGYK"};
    const int lefts[] = {4, 96, 262, 348, 440, 526};
    const int widths[] = {90, 160, 84, 84, 84, 84};
    for (int i = 0; i < 6; ++i)
        r.Field(detail, QString::fromLatin1(items[i]), lefts[i], 1, widths[i]);
    r.Field(detail, QStringLiteral("NEV2"), 96, kListLine + 1, 300);
    detail->OnEnter = [&](TWBand &) {
        const double debit = ToCents(q.FieldByName(QStringLiteral("FORGT")).AsFloat());
        const double credit = ToCents(q.FieldByName(QStringLiteral("FORGK")).AsFloat());
        const auto [name1, name2] =
            VatCurrentAccountName(q.FieldByName(QStringLiteral("GYNEV")).AsString().trimmed());
        const auto [debitBalance, creditBalance] = BalanceTexts(debit, credit);
        r.Set(QStringLiteral("SZAMLA"),
              IndentedTrialBalanceCode(q.FieldByName(QStringLiteral("GYAZON")).AsString()));
        r.Set(QStringLiteral("NEV1"), name1);
        r.Set(QStringLiteral("NEV2"), name2);
        r.Set(QStringLiteral("FORGT"), TrialBalanceAmount(debit));
        r.Set(QStringLiteral("FORGK"), TrialBalanceAmount(credit));
        r.Set(QStringLiteral("EGYT"), debitBalance);
        r.Set(QStringLiteral("EGYK"), creditBalance);
    };

    TWFooter *footer = r.Footer(2 * kListLine + 8);
    r.Label(footer, QStringLiteral("Összesen"), 4, 4, 90);
    r.Field(footer, QStringLiteral("OSSZT"), 262, 4, 84);
    r.Field(footer, QStringLiteral("OSSZK"), 348, 4, 84);
    r.Field(footer, QStringLiteral("OSSZEGYT"), 440, 4, 84);
    r.Field(footer, QStringLiteral("OSSZEGYK"), 526, 4, 84);
    const auto [debitBalance, creditBalance] = BalanceTexts(totalDebit, totalCredit);

    r.Set(QStringLiteral("CEGNEV"), TrialBalanceCompanyName(db, request.year));
    r.Set(QStringLiteral("TABLOKELTE"), DateDisplayText(request.listDate));
    r.Set(QStringLiteral("FELTETEL"),
          QStringLiteral("Év:") + QString::number(request.year) + QStringLiteral(" Hónap:") +
              QString::number(request.firstMonth) + QStringLiteral(" - ") +
              QString::number(request.lastMonth) + QStringLiteral("   Halmozás:") + stamp);
    r.Set(QStringLiteral("OSSZT"), TrialBalanceAmount(totalDebit));
    r.Set(QStringLiteral("OSSZK"), TrialBalanceAmount(totalCredit));
    r.Set(QStringLiteral("OSSZEGYT"), debitBalance);
    r.Set(QStringLiteral("OSSZEGYK"), creditBalance);
    r.Write(target, startPrinter);
}

} // namespace wz
