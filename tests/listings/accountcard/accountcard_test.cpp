// The account card on a small book of 2024: carry-in and totals, the
// balance marks, a foreign-currency card, the performance-date interval, the
// partner order and the input checks.
#include "core/settings/programsettings.h"
#include "listings/accountcard/accountcard.h"
#include "listings/accountcard/formkartonrep.h"
#include "tests/listings/listbands.h"
#include "tests/support/companydb.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

using namespace wz;

namespace {

class AccountCard : public ::testing::Test {
protected:
    wztest::CompanyDb book;
    wztest::ScriptedDialogs dialogs;
    ListingTarget target;

    void SetUp() override
    {
        ProgramSettings().ProgramDir = book.folder.path() + "/";
        ProgramSettings().CurrentYear = "2024";
        SetWorkDate(QDate(2024, 6, 30));
        target = {book.folder.path() + "/", book.folder.path() + "/lst/", "WZUNOTESZT"};
        book.exec("INSERT INTO CEG (EV, CEGNEV1) VALUES (2024, 'Minta Kft.')");
        book.accounts(2024, {"311:Vevők", "381:Pénztár", "911:Árbevétel"});
        book.exec("INSERT INTO PARTNER (PAZON, PNEV1) VALUES ('00000100', 'Alfa Kft.'), "
                  "('00000200', 'Béta Bt.')");
        Voucher("K1", "0001", "KI", 1, "2024-01-10", "2024-03-01");
        Line("K1", "0001", 1, "311", "911", 1000, "00000200");
        Voucher("P1", "0002", "PT", 2, "2024-02-10", "2024-01-20");
        Line("P1", "0002", 1, "381", "311", 1000, "00000200");
        Voucher("K1", "0003", "KI", 3, "2024-03-10", "2024-02-25");
        Line("K1", "0003", 1, "311", "911", 500, "00000100");
        Voucher("P1", "0004", "PT", 4, "2024-04-05", "2024-04-05");
        Line("P1", "0004", 1, "381", "311", 500, "00000100");
        Voucher("K1", "0005", "KI", 5, "2024-05-02", "2024-05-02");
        Line("K1", "0005", 1, "311", "911", 200);
        Line("K1", "0005", 2, "311", "911", 999, "", "S");
        Voucher("V1", "0006", "VE", 13, "2024-03-15", "2024-03-15");
        Line("V1", "0006", 1, "311", "911", 77);
    }

    void Voucher(const QString &journal, const QString &number, const QString &kind, int month,
                 const QString &date, const QString &performed,
                 const QString &currency = "HUF") const
    {
        book.exec(QString("INSERT INTO BIZFEJ (TIPUS, EV, BIZSZAM, HO, DATUM1, DATUM2, PENZNEM, "
                          "JELLEG, EBIZSZAM) VALUES ('%1', 2024, '%2', %3, '%4', '%5', '%6', "
                          "'%7', 'E-%2')")
                      .arg(journal, number)
                      .arg(month)
                      .arg(performed, date, currency, kind));
    }
    void Line(const QString &journal, const QString &number, int line, const QString &debit,
              const QString &credit, double ft, const QString &partner = "",
              const QString &cancelled = "", double dev = 0, double osszegdev = 0,
              const QString &work = "") const
    {
        book.exec(
            QString("INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, HO, FT, DEV, OSSZEGDEV, "
                    "KONT1, KONT2, PAZON, HIBAJEL, SZOVEG, GYAZON1) SELECT '%1', 2024, '%2', "
                    "%3, HO, %4, %5, %6, '%7', '%8', '%9', '%10', 'Sor', '%11' FROM BIZFEJ "
                    "WHERE TIPUS='%1' AND BIZSZAM='%2'")
                .arg(journal, number)
                .arg(line)
                .arg(ft, 0, 'f', 2)
                .arg(dev, 0, 'f', 2)
                .arg(osszegdev, 0, 'f', 2)
                .arg(debit, credit, partner, cancelled, work));
    }

    static AccountCardRequest Card311()
    {
        AccountCardRequest r;
        r.year = 2024;
        r.accountFrom = "311";
        r.accountTo = "311";
        r.listDate = QDate(2024, 12, 31);
        return r;
    }
    QStringList Bands(const QStringList &tags) const
    {
        return wztest::ListBands(target.privateDir + "Karton.xml", tags);
    }
    // Journal, number, debit, credit and running balance of each detail.
    QStringList Details() const
    {
        QStringList out;
        for (const QString &d : Bands({"DETAIL"})) {
            const QStringList v = d.split('|');
            out << QStringList{v[0], v[1], v[5], v[6], v[7]}.join('|');
        }
        return out;
    }
};

TEST_F(AccountCard, CarryInHoldsTheMonthsBeforeAndTotalsAddItToTheListedTurnover)
{
    AccountCardRequest r = Card311();
    r.monthFrom = 3;
    r.monthTo = 5;
    ASSERT_TRUE(WriteAccountCard(book.db, r, target, false));
    // Equal carry-in sides show 0.00 "K", a zero running balance 0.00 "T";
    // the cancelled line never appears.
    EXPECT_EQ(Bands({"HEADER ID=\"SzamlaFej"}), QStringList{"311|Vevők|1 000.00|1 000.00|0.00K"});
    EXPECT_EQ(Details(), (QStringList{"K1|0003|500.00|0.00|500.00T", "P1|0004|0.00|500.00|0.00T",
                                      "K1|0005|200.00|0.00|200.00T"}));
    EXPECT_EQ(Bands({"FOOTER ID=\"LabSzamla"}),
              QStringList{"700.00|500.00|200.00||1 700.00|1 500.00|200.00|| "});
}

TEST_F(AccountCard, ForeignCurrencyCardTakesTheLinesOwnCurrencyAmount)
{
    Voucher("D1", "0010", "KI", 3, "2024-03-20", "2024-03-20", "EUR");
    Line("D1", "0010", 1, "311", "911", 4000, "", "", 10, 0);
    Line("D1", "0010", 2, "311", "911", 400, "", "", 99, 1);
    AccountCardRequest r = Card311();
    r.currency = "EUR";
    ASSERT_TRUE(WriteAccountCard(book.db, r, target, false));
    EXPECT_EQ(Details(), (QStringList{"D1|0010|10.00|0.00|10.00T", "D1|0010|1.00|0.00|11.00T"}));
    EXPECT_TRUE(
        Bands({"FOOTER ID=\"LabSzamla"})
            .value(0)
            .endsWith("|Csak a *** EUR*** -ban rögzített bizonylatok szerepelnek a listán"));
}

TEST_F(AccountCard, PerformanceDateIntervalTakesTheRightDateAndNoClosingMonth)
{
    AccountCardRequest r = Card311();
    r.interval = CardInterval::PerformanceDate;
    r.dateFrom = QDate(2024, 2, 20);
    r.dateTo = QDate(2024, 3, 31);
    ASSERT_TRUE(WriteAccountCard(book.db, r, target, false));
    // K1/0001 by its performance date, not its January voucher date; the
    // cash voucher P1/0002 performed in January goes to the carry-in; V1/0006
    // is in month 13.
    EXPECT_EQ(Details(),
              (QStringList{"K1|0001|1 000.00|0.00|0.00T", "K1|0003|500.00|0.00|500.00T"}));
    EXPECT_EQ(Bands({"HEADER ID=\"SzamlaFej"}), QStringList{"311|Vevők|0.00|1 000.00|1 000.00K"});
}

TEST_F(AccountCard, OptionsNarrowTheLinesAndTheOriginalNumberCanBeLeftOut)
{
    Line("K1", "0005", 3, "311", "911", 30, "", "", 0, 0, "100");
    Line("K1", "0005", 4, "311", "911", 40, "", "", 0, 0, "101");
    AccountCardRequest r = Card311();
    r.workNumbers = true;
    r.workNumberFrom = "100";
    r.withOriginal = false;
    ASSERT_TRUE(WriteAccountCard(book.db, r, target, false));
    const QStringList details = Bands({"DETAIL"});
    ASSERT_EQ(details.size(), 1);
    EXPECT_TRUE(details[0].startsWith("K1|0005|5|2024.05.02|100|30.00|"));
    EXPECT_TRUE(details[0].endsWith("|911||")) << details[0].toStdString();

    r = Card311();
    r.journal = "X9";
    EXPECT_FALSE(WriteAccountCard(book.db, r, target, false));
}

TEST_F(AccountCard, PartnerOrderGroupsByPartnerNameWithTotalsPerAccount)
{
    AccountCardRequest r = Card311();
    r.accountFrom = "0";
    r.accountTo = "99999999";
    r.order = kCardPartnerOrder;
    r.monthFrom = 2;
    ASSERT_TRUE(WriteAccountCard(book.db, r, target, false));
    // Alfa before Béta; lines without a partner are left out; the carry-in
    // of Béta's 311 holds only Béta's lines.
    EXPECT_EQ(Bands({"HEADER ID=\"PartnerFej", "HEADER ID=\"SzamlaFej"}),
              (QStringList{"H:00000100|Alfa Kft.", "H:311|Vevők|0.00|0.00|0.00K",
                           "H:381|Pénztár|0.00|0.00|0.00K", "H:911|Árbevétel|0.00|0.00|0.00K",
                           "H:00000200|Béta Bt.", "H:311|Vevők|1 000.00|0.00|1 000.00T",
                           "H:381|Pénztár|0.00|0.00|0.00K"}));
    EXPECT_EQ(Details().value(0), "K1|0003|500.00|0.00|500.00 T");
}

// A balance is a debit ("T") when it shows as 0.00 or more: the running sums
// carry binary noise on either side of zero.
TEST(AccountCardRunningBalance, ASideFollowsTheAmountShown)
{
    const struct {
        double balance;
        const char *text;
    } cases[] = {
        {0, "0.00T"},          {100.1 - 100.2 + 0.1, "0.00T"}, // -8.5e-15
        {-0.005, "0.00T"},     {-0.0051, "0.01K"},
        {1234.5, "1 234.50T"}, {-1234.5, "1 234.50K"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RunningBalanceText(c.balance), QString::fromUtf8(c.text)) << c.balance;
    EXPECT_EQ(RunningBalanceText(-2, " "), "2.00 K");
}

TEST(AccountCardChecks, RangesOutOfOrderNameTheirField)
{
    struct Case {
        std::function<void(AccountCardRequest &)> set;
        CardInput input;
    } cases[] = {
        {[](AccountCardRequest &r) { r.monthFrom = 5, r.monthTo = 4; }, CardInput::MonthTo},
        {[](AccountCardRequest &r) { r.accountFrom = "5", r.accountTo = "49"; },
         CardInput::AccountTo},
        {[](AccountCardRequest &r) {
             r.workNumbers = true, r.workNumberFrom = "200", r.workNumberTo = "100";
         },
         CardInput::WorkNumberTo},
        {[](AccountCardRequest &r) { r.workNumberFrom = "200", r.workNumberTo = "100"; },
         CardInput::None},
        {[](AccountCardRequest &r) {
             r.workNumbers = true, r.workNumberFrom = "200", r.workNumberTo = "";
         },
         CardInput::None},
        {[](AccountCardRequest &r) { r.amounts = true, r.amountFrom = 10, r.amountTo = 5; },
         CardInput::AmountFrom},
    };
    for (const Case &c : cases) {
        AccountCardRequest r;
        c.set(r);
        EXPECT_EQ(CheckAccountCard(r).input, c.input);
    }
}

TEST_F(AccountCard, FormNormalisesThePartnerAndSaysWhenNothingFits)
{
    TFormkartonrep form(book.db);
    form.StartPrinter = false;
    form.show();
    EXPECT_EQ(form.CBSorrend->currentText(), "Dátum / Irány");
    EXPECT_EQ(form.EditSzlaIg->text(), "99999999");
    form.EditPartner->setText("1");
    form.EditPartnerExit();
    EXPECT_EQ(form.EditPartner->text(), "000001-00");
    EXPECT_EQ(form.LabelPartnerNev->text(), "Alfa Kft.");
    form.EditEv->setValue(2023);
    dialogs.ok(kNoCardRows);
    form.BtnOKClick();
    EXPECT_EQ(dialogs.pending(), 0);
    form.EditHoTol->setValue(6);
    form.EditHoIg->setValue(2);
    dialogs.ok("A hónap megadása hibás!");
    form.BtnOKClick();
    EXPECT_EQ(dialogs.pending(), 0);
}

TEST_F(AccountCard, TheCloseButtonAndEscCloseTheForm)
{
    const struct {
        const char *how;
        std::function<void(TFormkartonrep &)> close;
    } cases[] = {
        {"button", [](TFormkartonrep &f) { QTest::mouseClick(f.BtnBezaras, Qt::LeftButton); }},
        {"Esc", [](TFormkartonrep &f) { QTest::keyClick(f.EditEv, Qt::Key_Escape); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.how);
        TFormkartonrep form(book.db);
        form.show();
        c.close(form);
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(form.result(), QDialog::Rejected);
    }
}

} // namespace
