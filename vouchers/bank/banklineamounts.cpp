#include "vouchers/bank/banklineamounts.h"

#include "core/forms/dialogs.h"
#include "core/forms/messages.h"
#include "core/sql/unisqldatabase.h"
#include "core/sql/unisqlquery.h"
#include "core/text/amounttext.h"
#include "core/text/money.h"
#include "core/text/rounding.h"
#include "masterdata/journals/journals.h"
#include "masterdata/rates/currencyconversion.h"
#include "masterdata/rates/formatszamit.h"
#include "masterdata/settlement/settlement.h"
#include "vouchers/averagerate/averagerate.h"
#include "vouchers/postinglines/formkapcsbizker.h"

#include <cmath>

namespace wz {

namespace {

const QString kPlus = QStringLiteral("+");

bool Same(const QString &a, const QString &b)
{
    return a.trimmed() == b.trimmed();
}

bool EmptyAccount(const QString &account)
{
    const QString a = account.trimmed();
    return a.isEmpty() || a == QLatin1String("?");
}

// The rate of payments, asked in the missing-rate dialog under its own caption.
std::optional<double> AskPaymentRateInDialog(double rate, const QString &currency)
{
    TFormAtszamit form;
    form.setWindowTitle(QStringLiteral("Átlag árfolyam"));
    form.Fill(QString(), QDate(), currency, QStringLiteral("Terhelések árfolyama"), 1, rate, false);
    if (ExecModal(form) != QDialog::Accepted)
        return std::nullopt;
    return form.Rate();
}

} // namespace

double RoundByDecimals(double amount)
{
    return RoundHalfEven(amount) + 0.0; // + 0.0: no "-0"
}

BankLineAmounts::BankLineAmounts(TUniSQLDatabase &company, TUniSQLDatabase &master)
    : m_company(company), m_master(master)
{
}

bool BankLineAmounts::IsBankDebit(const BankLine &line) const
{
    return !receiptDebit.trimmed().isEmpty() && Same(line.debit, receiptDebit);
}

bool BankLineAmounts::IsBankCredit(const BankLine &line) const
{
    return !paymentCredit.trimmed().isEmpty() && Same(line.credit, paymentCredit);
}

std::optional<double> BankLineAmounts::ToHuf(const QString &currency, const QString &bank,
                                             double amount)
{
    return ConvertToHuf(m_master, currency.trimmed(), bank, rates.rateKind, rates.conversionDate,
                        amount, askRate);
}

std::optional<double> BankLineAmounts::FromHuf(const QString &currency, double amount)
{
    return ConvertFromHuf(m_master, currency.trimmed(), rates.rateBank, rates.rateKind,
                          rates.conversionDate, amount, askRate);
}

void BankLineAmounts::SettleRates(Mode mode, double openingRate, double headerDev1,
                                  double &headerFt1)
{
    openingAverageRate = mode == Mode::View ? NotAverageRate : openingRate;
    if (mode != Mode::View && openingAverageRate > 0) {
        headerFt1 = RoundByDecimals(headerDev1 * openingAverageRate);
        if (mode == Mode::Change && !Same(rates.accountCurrency, BaseCurrency))
            ShowError(QStringLiteral("Ön egy olyan devizaszámla módosítására készül ami "
                                     "átlagárfolyamon van nyilvántartva."),
                      QStringLiteral("Amennyiben olyan adatot módosít ami érinti az átlag "
                                     "árfolyamot, akkor az összes ezt követő bizonylatot "
                                     "korrigálni kell!"));
    }
    runningAverageRate = openingAverageRate;
    if (runningAverageRate > 0) {
        rates.rateBank = (QStringLiteral("A_") + rates.rateBank).left(20);
        rates.rateKind = QStringLiteral("E");
    }
}

void BankLineAmounts::ComputeBankBalance()
{
    double balance = openingBalance;
    double forints = openingBalance * openingAverageRate;
    for (const BankLine &line : lines) {
        const bool debit = IsBankDebit(line);
        const bool credit = IsBankCredit(line);
        int sign;
        if (customerFirm)
            sign = debit && !credit ? 1 : (credit && !debit ? -1 : 0);
        else
            sign = debit || (!credit && line.direction == kPlus) ? 1 : -1;
        balance += sign * line.OSSZEGDEV;
        forints += sign * line.FT;
    }
    computedBalance = ToCents(balance);
    computedForintBalance = openingAverageRate >= 0 ? ToCents(forints) : 0;
}

void BankLineAmounts::AmountFieldEntered(bool allCredits)
{
    if (!allCredits)
        ExpireAdHocRate();
}

bool BankLineAmounts::AmountEntered(int i, double amount, double amountAtEntry, bool userLeft)
{
    ComputeBankBalance();
    if (i < 0 || i >= lines.size() || WithinCent(amount, amountAtEntry))
        return true;
    const BankLine before = lines[i];
    const double runningBefore = runningAverageRate;
    auto refuse = [&] {
        lines[i] = before;
        runningAverageRate = runningBefore;
        ComputeBankBalance();
        return false;
    };
    BankLine &line = lines[i];
    line.OSSZEGDEV = amount;
    if (openingAverageRate >= 0 && IsBankCredit(line)) {
        if (RateCheckDisplay() && userLeft) {
            const auto ask = askPaymentRate ? askPaymentRate : AskPaymentRateInDialog;
            if (const std::optional<double> typed = ask(runningAverageRate, rates.accountCurrency))
                runningAverageRate = *typed;
        }
        line.FT = RoundByDecimals(amount * runningAverageRate);
    } else {
        const std::optional<double> ft = ToHuf(rates.accountCurrency, rates.rateBank, amount);
        if (!ft)
            return refuse();
        line.FT = RoundByDecimals(*ft);
    }
    ComputeBankBalance();
    // A receipt into the account moves the average cost of the stock.
    if (openingAverageRate >= 0 && Same(line.debit, paymentCredit) && computedBalance != 0)
        runningAverageRate = computedForintBalance / computedBalance;
    if (Same(line.currency, rates.accountCurrency))
        line.DEV = line.OSSZEGDEV;
    if (!line.currency.trimmed().isEmpty()) {
        if (line.DEV < 0.001) {
            const std::optional<double> dev = FromHuf(line.currency, line.FT);
            if (!dev)
                return refuse();
            line.DEV = ToCents(*dev);
        }
    } else {
        line.DEV = line.OSSZEGDEV;
    }
    return true;
}

std::optional<LinkedAmount> BankLineAmounts::AskLinkedAmount(const QDate &date,
                                                             const QString &currency, double amount)
{
    if (askLinkedAmount)
        return askLinkedAmount(date, currency, amount);
    QDate day = date;
    const std::optional<double> typed = AskLinkedVoucherAmount(nullptr, amount, currency, day);
    if (!typed)
        return std::nullopt;
    return LinkedAmount{*typed, day};
}

bool BankLineAmounts::LinkedVoucherEntered(int i, const QString &typed)
{
    if (i < 0 || i >= lines.size())
        return true;
    const QString number = VoucherNumberForStorage(typed.trimmed());
    // The same voucher: year, journal and number (K1 and S1 may share a number).
    const auto sameVoucher = [&](const BankLine &other) {
        return other.linkYear == lines[i].linkYear &&
               other.linkJournal.trimmed().compare(lines[i].linkJournal.trimmed(),
                                                   Qt::CaseInsensitive) == 0 &&
               VoucherNumberForStorage(other.linkNumber.trimmed())
                       .compare(number, Qt::CaseInsensitive) == 0;
    };
    for (int j = 0; j < lines.size(); ++j)
        if (j != i && !number.isEmpty() && sameVoucher(lines[j]))
            ShowError(QStringLiteral("Ez a kapcsolodó bizonylat szerepel a"),
                      QString::number(j + 1) + QStringLiteral(" sorban is!"));

    BankLine &line = lines[i];
    TUniSQLQuery q;
    q.SetDatabase(&m_company);
    q.SetSQL(QStringLiteral("SELECT F.PENZNEM, F.BIZSZAM, T.PAZON FROM BIZFEJ F, BIZTET T WHERE "
                            "F.EV=:EV AND F.TIPUS=':TIPUS' AND UPPER(F.BIZSZAM)=UPPER(':SZAM') AND "
                            "T.EV=F.EV AND T.TIPUS=F.TIPUS AND T.BIZSZAM=F.BIZSZAM "
                            "ORDER BY T.SORSZAM LIMIT 1"));
    q.SetParamText(QStringLiteral("EV"), QString::number(line.linkYear));
    q.SetParamText(QStringLiteral("TIPUS"), line.linkJournal.trimmed());
    q.SetParamText(QStringLiteral("SZAM"), number);
    q.Open();
    if (q.Eof()) {
        ShowError(QStringLiteral("Nincs meg a kapcsolodó bizonylat!"));
        return true;
    }
    const BankLine before = line;
    const QDate dateBefore = rates.conversionDate;
    auto refuse = [&] {
        lines[i] = before;
        rates.conversionDate = dateBefore;
        return false;
    };
    const QString voucherCurrency = q.Fields(0).AsString().trimmed();
    line.currency = voucherCurrency;
    line.linkNumber = q.Fields(1).AsString().trimmed();
    line.partner = q.Fields(2).AsString().trimmed();

    QString account;
    double balance = 0;
    GetInvoiceOpenBalance(m_company, line.linkYear, line.linkJournal.trimmed(), line.linkNumber,
                          account, balance);
    const bool sameCurrency = Same(voucherCurrency, rates.accountCurrency);
    if (BelowCent(std::fabs(line.DEV))) {
        line.DEV = std::fabs(balance);
        if (!sameCurrency) {
            if (const std::optional<LinkedAmount> typedAmount =
                    AskLinkedAmount(rates.conversionDate, voucherCurrency, line.DEV)) {
                line.DEV = typedAmount->amount;
                rates.conversionDate = typedAmount->date;
            } else {
                line.DEV = 0;
            }
        }
        const bool payment = line.direction.trimmed() == QLatin1String("-");
        std::optional<double> ft;
        if (openingAverageRate > 0 && sameCurrency && payment)
            ft = line.DEV * openingAverageRate;
        else if ((openingAverageRate > 0 || openingAverageRate == ForintAverageRate) && payment)
            ft = ToHuf(voucherCurrency, rates.rateBank + QStringLiteral("_A"), line.DEV);
        else
            ft = ToHuf(voucherCurrency, rates.rateBank, line.DEV);
        if (!ft)
            return refuse();
        line.FT = RoundByDecimals(*ft);
        if (BelowCent(std::fabs(line.OSSZEGDEV))) {
            if (sameCurrency) {
                line.OSSZEGDEV = line.DEV;
            } else {
                const std::optional<double> dev = FromHuf(rates.accountCurrency, line.FT);
                if (!dev)
                    return refuse();
                line.OSSZEGDEV = ToCents(*dev);
            }
        }
        if (BelowCent(balance)) {
            line.debit = account;
            line.credit = paymentCredit;
        } else if (AboveCent(balance)) {
            line.credit = account;
        }
    }
    if (BelowCent(balance) && EmptyAccount(line.debit))
        line.debit = account;
    else if (AboveCent(balance) && EmptyAccount(line.credit))
        line.credit = account;
    return true;
}

bool BankLineAmounts::Split(int i, const QString &answer, double amountAtEntry)
{
    if (i < 0 || i >= lines.size())
        return false;
    const std::optional<double> part =
        ParseNumberText(QString(answer).replace(QLatin1Char(','), QLatin1Char('.')));
    if (!part)
        return false;
    const double p = *part;
    const double a0 = amountAtEntry;
    const double rest = std::fabs(a0 - p);
    const bool forintAccount = Same(rates.accountCurrency, BaseCurrency);

    BankLine current = lines[i];
    if (forintAccount) {
        current.FT = p;
    } else if (a0 != 0) {
        current.FT = p * current.FT / a0;
    } else {
        const std::optional<double> ft = ToHuf(rates.accountCurrency, rates.rateBank, p);
        if (!ft)
            return false;
        current.FT = *ft;
    }
    current.DEV = current.OSSZEGDEV = p;

    BankLine added;
    added.linkYear = current.linkYear;
    added.workNumber = current.workNumber;
    added.text = current.text;
    added.partner = current.partner;
    added.DEV = added.OSSZEGDEV = rest;
    if (forintAccount) {
        added.FT = rest;
    } else {
        const std::optional<double> ft = ToHuf(rates.accountCurrency, rates.rateBank, rest);
        if (!ft)
            return false;
        added.FT = *ft;
    }
    if (a0 > p) {
        added.debit = current.debit;
        added.credit = current.credit;
        added.direction = current.direction;
    } else {
        added.debit = current.credit;
        added.credit = current.debit;
        added.direction = current.direction == kPlus ? QStringLiteral("-") : kPlus;
    }
    lines[i] = current;
    lines.insert(i + 1, added);
    return true;
}

std::optional<AverageClosing> BankLineAmounts::AverageRateAtOk()
{
    m_rateResult = 1; // when no line has an amount
    if (openingAverageRate > 0) {
        double balance = openingBalance;
        double rate = openingAverageRate;
        for (BankLine &line : lines) {
            if (line.direction != kPlus) {
                balance -= line.OSSZEGDEV;
                line.FT = ToCents(line.OSSZEGDEV * rate);
            } else {
                const double divisor = balance + line.OSSZEGDEV;
                if (divisor != 0)
                    rate = (balance * rate + line.FT) / divisor;
                balance += line.OSSZEGDEV;
            }
        }
        runningAverageRate = rate;
    }
    for (const BankLine &line : lines)
        if (line.OSSZEGDEV != 0)
            m_rateResult = std::fabs(line.FT) / std::fabs(line.OSSZEGDEV);
    if (openingAverageRate <= 0)
        return std::nullopt;
    ComputeBankBalance();
    AverageClosing closing;
    closing.runningRate = runningAverageRate;
    closing.closingForints = computedBalance * runningAverageRate;
    closing.message = QStringLiteral(" Átlagárfolyamos bank, záró adatok \r\n Devizában:") +
                      MoneyText(computedBalance) + QLatin1Char(' ') + rates.accountCurrency +
                      QStringLiteral("\r\n HUF-ban:") + MoneyText(closing.closingForints) +
                      QStringLiteral("\r\n Árfolyam:") + MoneyText(runningAverageRate) +
                      QStringLiteral("\r\n");
    return closing;
}

} // namespace wz
