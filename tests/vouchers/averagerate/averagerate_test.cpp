// The average exchange rate of a journal against the real server: which
// journals have one, the stock it starts from, and what the form lets the
// user change.
#include "core/controls/currencyedit.h"
#include "tests/support/companydb.h"
#include "tests/support/qtprinters.h"
#include "tests/support/scripteddialogs.h"
#include "vouchers/averagerate/averagerate.h"
#include "vouchers/averagerate/formbankatlagarf.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace wz;
using wztest::ScriptedDialogs;

namespace {

class AverageRateTest : public ::testing::Test {
protected:
    wztest::VoucherTestDb t;
    ScriptedDialogs dialogs;
    bool displayBefore = RateCheckDisplay();

    ~AverageRateTest() override { RateCheckDisplay() = displayBefore; }

    void journal(const QString &code, const QString &letter, const QString &currency = "EUR")
    {
        t.exec(QString("INSERT INTO BIZTIP (EV, AZON, JELLEG, SZAMLAZO, PENZNEM) VALUES (2024, "
                       "'%1', 'BA', '%2', '%3')")
                   .arg(code, letter, currency));
    }
    void stockVoucher(const QString &journal, const QString &number, double dev2, double ft2,
                      const QString &date = "2024-03-01", const QString &kind = "BA",
                      const QString &currency = "EUR")
    {
        t.exec(QString("INSERT INTO BIZFEJ (EV, TIPUS, BIZSZAM, DEV2, FT2, DATUM2, JELLEG, "
                       "PENZNEM) VALUES (2024, '%1', '%2', %3, %4, '%5', '%6', '%7')")
                   .arg(journal, number)
                   .arg(dev2)
                   .arg(ft2)
                   .arg(date, kind, currency));
    }
    void line(const QString &journal, const QString &number, int row, const QString &debit,
              const QString &credit, double dev, double ft, const QString &flag = QString())
    {
        t.exec(QString("INSERT INTO BIZTET (EV, TIPUS, BIZSZAM, SORSZAM, KONT1, KONT2, OSSZEGDEV, "
                       "FT, HIBAJEL) VALUES (2024, '%1', '%2', %3, '%4', '%5', %6, %7, '%8')")
                   .arg(journal, number)
                   .arg(row)
                   .arg(debit, credit)
                   .arg(dev)
                   .arg(ft)
                   .arg(flag));
    }
    // The form confirmed as it shows the stock, which is checked first.
    void confirm(const QString &caption, double dev, double ft, double rate)
    {
        dialogs.form("FormbankAtlagarf", [=](QDialog &d) {
            auto &f = static_cast<TFormbankAtlagarf &>(d);
            EXPECT_EQ(f.Label1->text(), caption);
            EXPECT_EQ(f.EditDev->Value(), dev);
            EXPECT_EQ(f.EditHUF->Value(), ft);
            EXPECT_DOUBLE_EQ(f.CEarf->Value(), rate);
            f.BitBtn1->click();
            return f.result();
        });
    }
};

TEST_F(AverageRateTest, ABankJournalStartsFromThePreviousVoucherByNumber)
{
    journal("F1", "A");
    stockVoucher("F1", "F1/0005", 1000, 390000);
    stockVoucher("F1", "F1/0006", 2000, 800000);
    stockVoucher("F1", "F1/0008", 5, 5);
    confirm("Nyitó készlet", 2000, 800000, 400);
    EXPECT_EQ(OpeningAverageRate(t.db, 2024, "F1", "F1/0007", "EUR", "3841"), 400);
    // The year's first voucher has no stock.
    confirm("Nyitó készlet", 0, 0, 0);
    EXPECT_EQ(OpeningAverageRate(t.db, 2024, "F1", "F1/0001", "EUR", "3841"), NoStockRate);
}

TEST_F(AverageRateTest, JournalsNotKeptAtAnAverageRateAndForintAccountsShowNoForm)
{
    journal("F2", "G");
    journal("F3", "A", "HUF");
    journal("F4", "");
    struct Case {
        const char *journal, *currency;
        double rate;
    } const cases[] = {
        {"F2", "EUR", NotAverageRate},
        {"F4", "EUR", NotAverageRate},
        {"F9", "EUR", NotAverageRate}, // no journal row
        {"F3", "HUF", ForintAverageRate},
    };
    for (const Case &c : cases)
        EXPECT_EQ(OpeningAverageRate(t.db, 2024, c.journal, "X/0001", c.currency, "3841"), c.rate)
            << c.journal;
    EXPECT_TRUE(dialogs.asked().isEmpty());
}

TEST_F(AverageRateTest, ACashJournalSumsTheYearsLinesOfTheAccount)
{
    journal("P2", "T");
    stockVoucher("P2", "NY/1", 0, 0, "2024-01-01", "NY");
    line("P2", "NY/1", 1, "3841", "491", 100, 40000); // opening debit
    stockVoucher("P2", "P2/0001", 0, 0, "2024-02-01", "PT");
    line("P2", "P2/0001", 1, "3841", "311", 50, 20500);   // debit
    line("P2", "P2/0001", 2, "461", "3841", 30, 12000);   // credit
    line("P2", "P2/0001", 3, "461", "3841", 99, 99, "S"); // cancelled line
    stockVoucher("P2", "P2/0002", 0, 0, "2024-02-02", "PT", "HUF");
    line("P2", "P2/0002", 1, "3841", "311", 7, 700); // forint voucher: forints only
    confirm("Záró készlet", 120, 49200, 410);
    EXPECT_EQ(ClosingAverageRate(t.db, 2024, "P2", "P2/0003", "EUR", "3841"), 410);

    // Without lines of the account: the journal's last voucher by date.
    journal("P3", "L");
    stockVoucher("P3", "P3/0009", 10, 3900, "2024-01-05");
    stockVoucher("P3", "P3/0002", 20, 8200, "2024-02-05");
    confirm("Nyitó készlet", 20, 8200, 410);
    EXPECT_EQ(OpeningAverageRate(t.db, 2024, "P3", "P3/0010", "EUR", "3842"), 410);
}

TEST_F(AverageRateTest, TheUserMayCorrectTheStockAndAnEmptyAccountIsReported)
{
    journal("F1", "A");
    dialogs.ok("Átlag árfolyam használata nem lehetséges.");
    dialogs.form("FormbankAtlagarf", [](QDialog &d) {
        auto &f = static_cast<TFormbankAtlagarf &>(d);
        f.EditDev->SetValue(1000);
        f.EditHUF->SetValue(420000);
        f.BitBtn1->click();
        return f.result();
    });
    EXPECT_EQ(OpeningAverageRate(t.db, 2024, "F1", "F1/0001", "EUR", " "), 420);
    // Cancelled: the stock found stays.
    dialogs.form("FormbankAtlagarf", [](QDialog &d) {
        auto &f = static_cast<TFormbankAtlagarf &>(d);
        f.EditDev->SetValue(1000);
        f.EditHUF->SetValue(420000);
        f.BitBtn2->click();
        return f.result();
    });
    EXPECT_EQ(OpeningAverageRate(t.db, 2024, "F1", "F1/0001", "EUR", "3841"), NoStockRate);
}

TEST_F(AverageRateTest, TheClosingStockCannotBeCancelledAndEnterStoresTheCheckBox)
{
    RateCheckDisplay() = false;
    TFormbankAtlagarf form(ClosingStockCaption, "EUR", {2000, 800000});
    form.show();
    EXPECT_FALSE(form.BitBtn2->isEnabled());
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible());

    form.Cb1->setChecked(true);
    form.EditDev->setFocus();
    QTest::keyClick(form.EditDev, Qt::Key_Return);
    EXPECT_TRUE(RateCheckDisplay());
    EXPECT_TRUE(form.isVisible());
    QTest::keyClick(&form, Qt::Key_F9);
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

} // namespace
