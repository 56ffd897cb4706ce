// The amounts of bank statement lines against the real server: rounding,
// the forints of a typed amount, the average rate of payments, the fill of
// a linked voucher, splitting a line and the closing data at OK.
#include "core/controls/currencyedit.h"
#include "masterdata/rates/currencyconversion.h"
#include "masterdata/rates/exchangeratetable.h"
#include "masterdata/settlement/settlement.h"
#include "tests/support/companydb.h"
#include "tests/support/qtprinters.h"
#include "tests/support/scripteddialogs.h"
#include "vouchers/averagerate/averagerate.h"
#include "vouchers/bank/banklineamounts.h"
#include "vouchers/postinglines/formkapcsbizker.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

namespace wz {
void PrintTo(const BankLine &l, std::ostream *os)
{
    *os << l.linkYear << '/' << l.linkJournal.toStdString() << '/' << l.linkNumber.toStdString()
        << ' ' << l.currency.toStdString() << " DEV " << l.DEV << " OSSZEGDEV " << l.OSSZEGDEV
        << " FT " << l.FT << ' ' << l.debit.toStdString() << '/' << l.credit.toStdString() << ' '
        << l.direction.toStdString() << ' ' << l.partner.toStdString();
}
} // namespace wz

using namespace wz;
using wztest::ScriptedDialogs;

namespace {

const QDate kDay(2024, 3, 15);

// The question for a missing rate answered with a rate for one unit, or
// cancelled; the banks it was asked for are kept.
AskMissingRate answerRate(std::optional<double> rate, QStringList &asked)
{
    return [rate, &asked](const MissingRateQuestion &q) -> std::optional<TypedRate> {
        asked << q.bank;
        if (!rate)
            return std::nullopt;
        return TypedRate{1, *rate};
    };
}

class BankLines : public ::testing::Test {
protected:
    wztest::VoucherTestDb t;
    ScriptedDialogs dialogs;
    BankLineAmounts bank{t.db, t.db};
    bool displayBefore = RateCheckDisplay();

    BankLines()
    {
        ClearAdHocRate();
        RateCheckDisplay() = false;
        CreateExchangeRateTable(t.db);
        t.exec("INSERT INTO ARFOLYAM VALUES ('OTP', 'EUR', '2024-03-15', 1, 391, 390, 389)");
        t.account("311", "V");
        t.account("454", "SZ");
        bank.rates = {"EUR", "OTP", "E", kDay};
        bank.receiptDebit = bank.paymentCredit = "3841";
    }
    ~BankLines() override
    {
        ClearAdHocRate();
        RateCheckDisplay() = displayBefore;
    }

    static BankLine receipt(double amount = 0, double ft = 0)
    {
        BankLine l;
        l.debit = "3841";
        l.credit = "311";
        l.direction = "+";
        l.OSSZEGDEV = l.DEV = amount;
        l.FT = ft;
        return l;
    }
    static BankLine payment(double amount = 0, double ft = 0)
    {
        BankLine l;
        l.debit = "454";
        l.credit = "3841";
        l.direction = "-";
        l.OSSZEGDEV = l.DEV = amount;
        l.FT = ft;
        return l;
    }
    static BankLine linking(const QString &journal, const QString &direction)
    {
        BankLine l;
        l.linkYear = 2024;
        l.linkJournal = journal;
        l.direction = direction;
        return l;
    }
    // An invoice with one partner line in its currency, its settlement brought up to date.
    void invoice(const QString &journal, const QString &number, const QString &currency,
                 const QString &debit, const QString &credit, double amount)
    {
        t.voucher(journal, number, journal == "B1" ? "BE" : "KI", "2024-03-01", currency);
        t.exec(QString("INSERT INTO BIZTET (EV, TIPUS, BIZSZAM, SORSZAM, KONT1, KONT2, DEV, FT, "
                       "OSSZEGDEV, PAZON, PNZNEM) VALUES (2024, '%1', '%2', 1, '%3', '%4', %5, "
                       "%5, %5, 'SZALL001', '%6')")
                   .arg(journal, number, debit, credit)
                   .arg(amount)
                   .arg(currency));
        UpdateInvoiceSettlement(t.db, 2024, journal, number, false);
    }
};

TEST(RoundByDecimals, WholeForintsHalvesToEven)
{
    const std::pair<double, double> cases[] = {
        {1234.5, 1234}, {1235.5, 1236}, {-0.5, 0},      {2.5, 2},    {3.5, 4},
        {-2.5, -2},     {4105.5, 4106}, {4496.5, 4496}, {10.49, 10},
    };
    for (const auto &[amount, expected] : cases)
        EXPECT_EQ(RoundByDecimals(amount), expected) << amount;
}

TEST_F(BankLines, ATypedAmountGetsItsForintsAtTheRateOfTheDay)
{
    struct Case {
        double amount, expectedFt;
    } const cases[] = {{10.50, 4106}, {11.50, 4496}, {-3, -1173}};
    for (const Case &c : cases) {
        bank.lines = {receipt()};
        ASSERT_TRUE(bank.AmountEntered(0, c.amount, 0, true));
        EXPECT_EQ(bank.lines[0].FT, c.expectedFt) << c.amount;
        EXPECT_EQ(bank.lines[0].OSSZEGDEV, c.amount);
        EXPECT_EQ(bank.lines[0].DEV, c.amount); // no link: the same amount
        EXPECT_EQ(bank.computedBalance, c.amount);
    }
    // The same amount again (a change of at most 0.01) recomputes nothing.
    bank.lines = {receipt(10.50, 1)};
    EXPECT_TRUE(bank.AmountEntered(0, 10.505, 10.50, true));
    EXPECT_EQ(bank.lines[0].FT, 1);
}

TEST_F(BankLines, AFailedConversionRefusesTheAmountAndTinyResultsAreKept)
{
    bank.rates.conversionDate = QDate(2024, 3, 16); // no rate that day
    bank.lines = {receipt(5, 1955)};
    QStringList asked;
    bank.askRate = answerRate(std::nullopt, asked);
    EXPECT_FALSE(bank.AmountEntered(0, 10, 5, true));
    EXPECT_EQ(bank.lines[0], receipt(5, 1955));
    EXPECT_EQ(asked, QStringList{"OTP"});

    t.exec("INSERT INTO ARFOLYAM VALUES ('OTP', 'XYZ', '2024-03-15', 1, 50, 50, 50)");
    bank.rates = {"XYZ", "OTP", "E", kDay};
    bank.lines = {receipt()};
    ASSERT_TRUE(bank.AmountEntered(0, -0.02, 0, true));
    EXPECT_EQ(bank.lines[0].FT, -1); // a real result, not a failure
}

TEST_F(BankLines, PaymentsOfAnAverageRateJournalGoAtTheRunningAverage)
{
    bank.openingBalance = 1000;
    double ft1 = 0;
    bank.SettleRates(BankLineAmounts::Mode::New, 400, 0, ft1);
    EXPECT_EQ(ft1, 0);
    EXPECT_EQ(bank.rates.rateBank, "A_OTP");
    EXPECT_EQ(bank.rates.rateKind, "E");

    // A receipt of 1000 EUR worth 410000: the stock of 2000 EUR cost 810000.
    bank.lines = {receipt(), payment()};
    QStringList asked;
    bank.askRate = answerRate(410, asked);
    ASSERT_TRUE(bank.AmountEntered(0, 1000, 0, true));
    EXPECT_EQ(asked, QStringList{"A_OTP"}); // an individual rate
    EXPECT_EQ(bank.lines[0].FT, 410000);
    EXPECT_EQ(bank.runningAverageRate, 405);
    ASSERT_TRUE(bank.AmountEntered(1, 500, 0, true));
    EXPECT_EQ(bank.lines[1].FT, 202500);
    EXPECT_EQ(bank.computedBalance, 1500);

    const std::optional<AverageClosing> closing = bank.AverageRateAtOk();
    ASSERT_TRUE(closing.has_value());
    EXPECT_EQ(closing->runningRate, 405);
    EXPECT_EQ(closing->closingForints, 607500);
    EXPECT_TRUE(closing->message.startsWith(" Átlagárfolyamos bank, záró adatok \r\n Devizában:"))
        << closing->message.toStdString();
    EXPECT_TRUE(closing->message.contains(" EUR\r\n HUF-ban:"));
    EXPECT_EQ(bank.RateResult(), 405);

    // With the rate check display on, the user confirms the rate of a payment.
    RateCheckDisplay() = true;
    bank.askPaymentRate = [](double rate, const QString &currency) {
        EXPECT_EQ(rate, 405);
        EXPECT_EQ(currency, "EUR");
        return std::optional<double>(406);
    };
    bank.lines.append(payment());
    ASSERT_TRUE(bank.AmountEntered(2, 100, 0, true));
    EXPECT_EQ(bank.lines[2].FT, 40600);
}

TEST_F(BankLines, SettlingTheRatesOfAChangedOrViewedVoucher)
{
    double ft1 = 0;
    dialogs.ok("Ön egy olyan devizaszámla módosítására készül");
    bank.SettleRates(BankLineAmounts::Mode::Change, 400.5, 1001, ft1);
    EXPECT_EQ(ft1, 400900); // 400900.5 to even

    BankLineAmounts view(t.db, t.db);
    view.rates = {"EUR", "OTP", "K", kDay};
    ft1 = 7;
    view.SettleRates(BankLineAmounts::Mode::View, 400, 1000, ft1);
    EXPECT_EQ(ft1, 7);
    EXPECT_EQ(view.openingAverageRate, NotAverageRate);
    EXPECT_EQ(view.rates.rateBank, "OTP");
    EXPECT_EQ(view.AverageRateAtOk(), std::nullopt);
}

TEST_F(BankLines, ThePaymentOfASupplierInvoiceFillsTheLine)
{
    invoice("B1", "B1/0003", "EUR", "529", "454", 1200);
    bank.lines = {linking("B1", "-"), linking("B1", "-")};
    ASSERT_TRUE(bank.LinkedVoucherEntered(0, "b1\\0003"));
    const BankLine &l = bank.lines[0];
    EXPECT_EQ(l.linkNumber, "B1/0003");
    EXPECT_EQ(l.currency, "EUR");
    EXPECT_EQ(l.partner, "SZALL001");
    EXPECT_EQ(l.DEV, 1200);
    EXPECT_EQ(l.OSSZEGDEV, 1200);
    EXPECT_EQ(l.FT, 469200);
    EXPECT_EQ(l.debit, "454");
    EXPECT_EQ(l.credit, "3841");

    // The same voucher on a second line is pointed out; a missing one changes nothing.
    dialogs.ok("Ez a kapcsolodó bizonylat szerepel a");
    ASSERT_TRUE(bank.LinkedVoucherEntered(1, "B1\\0003"));
    EXPECT_EQ(dialogs.asked().last().lines.value(1), "1 sorban is!");
    const BankLine before = bank.lines[1];
    dialogs.ok("Nincs meg a kapcsolodó bizonylat!");
    bank.lines[1].linkNumber.clear();
    const BankLine cleared = bank.lines[1];
    ASSERT_TRUE(bank.LinkedVoucherEntered(1, "B1\\0099"));
    EXPECT_EQ(bank.lines[1], cleared);
    EXPECT_NE(before, cleared);
}

TEST_F(BankLines, OnlyTheSameYearJournalAndNumberIsPointedOutTwice)
{
    invoice("K1", "00002/2024", "EUR", "311", "911", 100);
    invoice("S1", "00002/2024", "EUR", "529", "454", 100);
    struct Case {
        int year;
        const char *journal;
        bool twice;
    } cases[] = {{2024, "K1", true}, {2024, "k1", true}, {2024, "S1", false}, {2023, "K1", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + c.journal);
        wztest::ScriptedDialogs seen;
        BankLine first = linking("K1", "+");
        first.linkNumber = "00002/2024";
        BankLine second = linking(c.journal, "+");
        second.linkYear = c.year;
        bank.lines = {first, second};
        if (c.twice)
            seen.ok("Ez a kapcsolodó bizonylat szerepel a");
        if (c.year != 2024)
            seen.ok("Nincs meg a kapcsolodó bizonylat!");
        bank.askLinkedAmount = [](const QDate &date, const QString &, double amount) {
            return std::optional<LinkedAmount>({amount, date});
        };
        bank.LinkedVoucherEntered(1, "00002\\2024");
        EXPECT_EQ(seen.pending(), 0);
        EXPECT_EQ(seen.asked().size(), (c.twice ? 1 : 0) + (c.year != 2024 ? 1 : 0));
    }
}

TEST_F(BankLines, AForintInvoiceOnACurrencyAccountIsAskedInItsOwnCurrency)
{
    invoice("K1", "K1/0001", "HUF", "311", "911", 25000);
    bank.lines = {linking("K1", "+")};
    bank.askLinkedAmount = [](const QDate &date, const QString &currency, double amount) {
        EXPECT_EQ(date, kDay);
        EXPECT_EQ(currency, "HUF");
        EXPECT_EQ(amount, 25000);
        return std::optional<LinkedAmount>({25000, kDay});
    };
    ASSERT_TRUE(bank.LinkedVoucherEntered(0, "K1\\0001"));
    const BankLine &l = bank.lines[0];
    EXPECT_EQ(l.DEV, 25000);
    EXPECT_EQ(l.FT, 25000);
    EXPECT_EQ(l.OSSZEGDEV, 63.94); // 25000 / 391
    EXPECT_EQ(l.credit, "311");

    // Asked in its own window by default; cancelled, the amount is 0.
    BankLineAmounts plain(t.db, t.db);
    plain.rates = bank.rates;
    plain.lines = {linking("K1", "+")};
    dialogs.form("FormOssz3Bekero", [](QDialog &d) {
        auto &f = static_cast<TFormOssz3Bekero &>(d);
        EXPECT_EQ(f.LabelPenznem->text(), "HUF");
        EXPECT_EQ(f.Osszeg3Edit->Value(), 25000);
        f.BtnCancel->click();
        return f.result();
    });
    ASSERT_TRUE(plain.LinkedVoucherEntered(0, "K1\\0001"));
    EXPECT_EQ(plain.lines[0].DEV, 0);
    EXPECT_EQ(plain.lines[0].FT, 0);
    EXPECT_EQ(plain.lines[0].credit, "311");
}

TEST_F(BankLines, SplittingALine)
{
    struct Case {
        const char *answer;
        double currentFt;
        BankLine added;
    };
    BankLine smaller = receipt(700, 273700);
    BankLine larger = payment(200, 78200);
    larger.debit = "311"; // the accounts change sides
    larger.credit = "3841";
    const Case cases[] = {{"300", 120000, smaller}, {"1200", 480000, larger}};
    for (const Case &c : cases) {
        bank.lines = {receipt(1000, 400000)};
        bank.lines[0].workNumber = "M1";
        bank.lines[0].text = "átutalás";
        ASSERT_TRUE(bank.Split(0, c.answer, 1000)) << c.answer;
        ASSERT_EQ(bank.lines.size(), 2);
        EXPECT_EQ(bank.lines[0].OSSZEGDEV, QString(c.answer).toDouble());
        EXPECT_EQ(bank.lines[0].DEV, QString(c.answer).toDouble());
        EXPECT_EQ(bank.lines[0].FT, c.currentFt);
        BankLine expected = c.added;
        expected.workNumber = "M1";
        expected.text = "átutalás";
        EXPECT_EQ(bank.lines[1], expected) << c.answer;
    }
    for (const char *answer : {"", "abc"}) {
        bank.lines = {receipt(1000, 400000)};
        EXPECT_FALSE(bank.Split(0, answer, 1000));
        EXPECT_EQ(bank.lines, QList<BankLine>{receipt(1000, 400000)});
    }
}

} // namespace
