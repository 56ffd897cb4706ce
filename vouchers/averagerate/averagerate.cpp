#include "vouchers/averagerate/averagerate.h"

#include "core/forms/dialogs.h"
#include "core/forms/messages.h"
#include "core/platform/paths.h"
#include "core/sql/unisqldatabase.h"
#include "core/sql/unisqlquery.h"
#include "core/text/money.h"
#include "masterdata/journals/journals.h"
#include "masterdata/rates/currencyconversion.h"
#include "vouchers/averagerate/formbankatlagarf.h"

#include <cmath>

namespace wz {

namespace {

// The four sums of the account's lines in the year: opening vouchers as
// debit and as credit, the other vouchers as debit and as credit. The
// currency column counts only vouchers kept in the journal's currency.
const char *const kLineSums =
    "SELECT"
    " SUM(IF(F.JELLEG='NY' AND T.KONT1=':KONTO', IF(F.PENZNEM=':PNZ', T.OSSZEGDEV, 0), 0)),"
    " SUM(IF(F.JELLEG='NY' AND T.KONT1=':KONTO', T.FT, 0)),"
    " -SUM(IF(F.JELLEG='NY' AND T.KONT2=':KONTO', IF(F.PENZNEM=':PNZ', T.OSSZEGDEV, 0), 0)),"
    " -SUM(IF(F.JELLEG='NY' AND T.KONT2=':KONTO', T.FT, 0)),"
    " SUM(IF(F.JELLEG<>'NY' AND T.KONT1=':KONTO', IF(F.PENZNEM=':PNZ', T.OSSZEGDEV, 0), 0)),"
    " SUM(IF(F.JELLEG<>'NY' AND T.KONT1=':KONTO', T.FT, 0)),"
    " -SUM(IF(F.JELLEG<>'NY' AND T.KONT2=':KONTO', IF(F.PENZNEM=':PNZ', T.OSSZEGDEV, 0), 0)),"
    " -SUM(IF(F.JELLEG<>'NY' AND T.KONT2=':KONTO', T.FT, 0))"
    " FROM BIZTET T, BIZFEJ F WHERE T.EV=:EV AND F.EV=T.EV AND F.TIPUS=T.TIPUS AND"
    " F.BIZSZAM=T.BIZSZAM AND T.HIBAJEL<>'S' AND (T.KONT1=':KONTO' OR T.KONT2=':KONTO')";

std::optional<AccountStock> CashJournalStock(TUniSQLDatabase &db, int year, const QString &account,
                                             const QString &currency)
{
    TUniSQLQuery q;
    q.SetDatabase(&db);
    q.SetSQL(QLatin1String(kLineSums));
    q.SetParamText(QStringLiteral("KONTO"), account.trimmed());
    q.SetParamText(QStringLiteral("PNZ"), currency.trimmed());
    q.SetParamText(QStringLiteral("EV"), QString::number(year));
    q.Open();
    AccountStock sum;
    bool taken = false;
    for (int row = 0; row < 4; ++row) {
        sum.dev += q.Fields(2 * row).AsFloat();
        sum.ft += q.Fields(2 * row + 1).AsFloat();
        if (row == 0 ? sum.dev != 0 : !BelowCent(std::fabs(sum.dev)))
            taken = true;
    }
    if (taken)
        return sum;
    return std::nullopt;
}

AccountStock LastVoucherStock(TUniSQLDatabase &db, const QString &sql, int year,
                              const QString &journal, const QString &number)
{
    TUniSQLQuery q;
    q.SetDatabase(&db);
    q.SetSQL(sql);
    q.SetParamText(QStringLiteral("EV"), QString::number(year));
    q.SetParamText(QStringLiteral("TIPUS"), journal.trimmed());
    q.SetParamText(QStringLiteral("SZAM"), number.trimmed());
    q.Open();
    if (q.Eof())
        return {};
    return {q.FieldByName(QStringLiteral("DEV2")).AsFloat(),
            q.FieldByName(QStringLiteral("FT2")).AsFloat()};
}

} // namespace

bool KeptAtAverageRate(const QString &szamlazo)
{
    const QString letter = szamlazo.trimmed();
    return letter == QLatin1String("A") || letter == QLatin1String("T") ||
           letter == QLatin1String("L");
}

std::optional<AccountStock> FindAverageRateStock(TUniSQLDatabase &db, int year,
                                                 const QString &journal, const QString &number,
                                                 const QString &account)
{
    TNaploRekord journalRow(db, year, journal);
    if (journalRow.RecordCount() == 0 ||
        !KeptAtAverageRate(journalRow.FieldByName(QStringLiteral("SZAMLAZO")).AsString()))
        return std::nullopt;
    const QString journalCurrency = journalRow.FieldByName(QStringLiteral("PENZNEM")).AsString();

    if (journal.trimmed().startsWith(QLatin1Char('P'))) {
        if (const std::optional<AccountStock> lines =
                CashJournalStock(db, year, account, journalCurrency))
            return lines;
        return LastVoucherStock(db,
                                QStringLiteral("SELECT DEV2, FT2 FROM BIZFEJ WHERE EV=:EV AND "
                                               "TIPUS=':TIPUS' ORDER BY DATUM2 DESC, BIZSZAM DESC "
                                               "LIMIT 1"),
                                year, journal, number);
    }
    return LastVoucherStock(db,
                            QStringLiteral("SELECT DEV2, FT2, PENZNEM FROM BIZFEJ WHERE EV=:EV AND "
                                           "TIPUS=':TIPUS' AND BIZSZAM<':SZAM' ORDER BY EV, TIPUS, "
                                           "BIZSZAM DESC LIMIT 1"),
                            year, journal, number);
}

double RateOfStock(const AccountStock &stock)
{
    return stock.dev != 0 ? stock.ft / stock.dev : NoStockRate;
}

double AverageRate(TUniSQLDatabase &db, int year, const QString &journal, const QString &number,
                   const QString &caption, const QString &currency, const QString &account)
{
    std::optional<AccountStock> stock = FindAverageRateStock(db, year, journal, number, account);
    if (!stock)
        return NotAverageRate;
    if (account.trimmed().isEmpty())
        ShowError(QStringLiteral("Átlag árfolyam használata nem lehetséges."),
                  QStringLiteral("Nincs a naplónál beállitva a kontirszám."));
    if (currency.trimmed() == BaseCurrency)
        return ForintAverageRate;
    TFormbankAtlagarf form(caption, currency.trimmed(), *stock);
    if (ExecModal(form) == QDialog::Accepted)
        stock = form.Stock();
    return RateOfStock(*stock);
}

double OpeningAverageRate(TUniSQLDatabase &db, int year, const QString &journal,
                          const QString &number, const QString &currency, const QString &account)
{
    return AverageRate(db, year, journal, number, OpeningStockCaption, currency, account);
}

double ClosingAverageRate(TUniSQLDatabase &db, int year, const QString &journal,
                          const QString &number, const QString &currency, const QString &account)
{
    return AverageRate(db, year, journal, number, ClosingStockCaption, currency, account);
}

bool &RateCheckDisplay()
{
    static bool display = FeatureFileExists(QStringLiteral("velmorapkieg.exe"));
    return display;
}

} // namespace wz
