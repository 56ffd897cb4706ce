// Currency converter: the forint value by the chosen currency's rate and
// every quoted currency's value, by rate kind, with unusable rows left out.
#include "core/controls/currencyedit.h"
#include "core/controls/dateedit.h"
#include "mainwindow/admin/currencyconverter.h"
#include "mainwindow/admin/formdevvalto.h"
#include "masterdata/rates/exchangeratetable.h"
#include "tests/support/scratchprogramdir.h"
#include "tests/support/sqltestdb.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QTableWidget>
#include <QTest>

using namespace wz;

namespace {

class CurrencyConverter : public ::testing::Test {
protected:
    SqlTestDb master{QStringLiteral("wzcv")};
    const QDate day{2024, 3, 1};

    void SetUp() override
    {
        CreateExchangeRateTable(master.db);
        master.exec(
            "INSERT INTO ARFOLYAM (BANKNEV, PENZNEM, DATUM, MENNY, FT_E, FT_K, FT_V) VALUES "
            "('MNB', 'JPY', '2024-03-01', 100, 250, 240, 230),"
            "('MNB', 'EUR', '2024-03-01', 1, 5, 4, 3),"
            "('MNB', 'USD', '2024-03-01', 1, 0, 3, NULL)," // no sell rate
            "('MNB', 'CHF', '2024-03-01', 0, 6, 6, 6),"    // no unit count
            "('MNB', 'GBP', '2024-03-02', 1, 9, 9, 9),"    // another day
            "('OTP', 'EUR', '2024-03-01', 1, 7, 7, 7)");
    }
    QStringList Rows(const QString &kind, const QString &currency, double amount)
    {
        QStringList texts;
        for (const ConvertedAmount &a :
             ConvertAmount(master.db, "MNB", kind, day, currency, amount))
            texts << a.currency + "=" + QString::number(a.value);
        texts.sort();
        return texts;
    }
};

TEST_F(CurrencyConverter, ConvertsThroughTheForintValueOfTheChosenCurrency)
{
    EXPECT_DOUBLE_EQ(ForintValueOf(master.db, "MNB", "E", day, "JPY", 1), 2.5);
    EXPECT_EQ(Rows("E", "JPY", 1), QStringList({"EUR=0.5", "JPY=1"}));
    EXPECT_EQ(Rows("E", "JPY", 0), QStringList({"EUR=0", "JPY=0"}));
    // Middle rates: 1 EUR is 4 forints, 400/240 JPY; USD has a middle rate.
    EXPECT_EQ(Rows("K", "EUR", 1), QStringList({"EUR=1", "JPY=" + QString::number(4.0 * 100 / 240),
                                                "USD=" + QString::number(4.0 / 3)}));
}

TEST_F(CurrencyConverter, WithoutARateOfTheCurrencyEveryValueIsZero)
{
    for (const char *currency : {"CHF", "GBP", "XXX"}) {
        EXPECT_EQ(ForintValueOf(master.db, "MNB", "E", day, currency, 10), 0) << currency;
        EXPECT_EQ(Rows("E", currency, 10), QStringList({"EUR=0", "JPY=0"})) << currency;
    }
    EXPECT_TRUE(ConvertAmount(master.db, "MNB", "E", QDate(2024, 3, 5), "EUR", 1).isEmpty());
}

TEST_F(CurrencyConverter, WindowRecalculatesWhenAnInputChanges)
{
    ScratchProgramDir programDir;
    for (const auto &[name, text] :
         {std::pair{"Bankok.ini", "MNB\r\nOTP\r\n"}, std::pair{"penzek.ini", "JPY\r\nEUR\r\n"}}) {
        QFile f(programDir.path() + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    TFormDevValto form(master.db, nullptr);
    EXPECT_EQ(form.ComboBank->currentText(), "MNB");
    EXPECT_EQ(form.ComboTipus->currentText(), "Eladási");
    EXPECT_EQ(form.EditDatum->Value(), QDate::currentDate());
    auto shown = [&form] {
        QStringList rows;
        for (int r = 0; r < form.Grid->rowCount(); ++r)
            rows << form.Grid->item(r, 1)->text() + "=" + form.Grid->item(r, 0)->text();
        rows.sort();
        return rows;
    };
    EXPECT_EQ(shown(), QStringList()); // nothing quoted today
    // Typing recalculates at once, before the field is left.
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.EditDatum->setFocus();
    form.EditDatum->selectAll();
    QTest::keyClicks(form.EditDatum, day.toString("yyyyMMdd"));
    EXPECT_TRUE(form.EditDatum->hasFocus());
    EXPECT_EQ(shown(), QStringList({"EUR=0.5000", "JPY=1.0000"}));
    form.EditOsszeg->setFocus();
    form.EditOsszeg->selectAll();
    QTest::keyClicks(form.EditOsszeg, "100");
    EXPECT_TRUE(form.EditOsszeg->hasFocus());
    EXPECT_EQ(shown(), QStringList({"EUR=50.0000", "JPY=100.0000"}));
    form.ComboTipus->setCurrentIndex(2); // "Közép": 100 JPY is 240 forints
    EXPECT_EQ(shown(), QStringList({"EUR=60.0000", "JPY=100.0000", "USD=80.0000"}));
}

} // namespace
