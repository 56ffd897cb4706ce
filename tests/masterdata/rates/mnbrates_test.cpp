// The national bank's rate download against a local SOAP peer that checks
// the SOAPAction and validates the request against the service's schema:
// the request of the form, the answers made from the service's sample (rates
// per unit and per 100, the next day, no rates, a fault, HTTP 500, no XML),
// and the stored rate replaced silently or after the question.
#include "core/controls/dateedit.h"
#include "core/settings/programsettings.h"
#include "masterdata/rates/exchangeratetable.h"
#include "masterdata/rates/frmarfolyinternet.h"
#include "masterdata/rates/mnbrates.h"
#include "tests/support/mnbpeer.h"
#include "tests/support/scratchprogramdir.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/sqltestdb.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>

using namespace wz;
using wztest::MnbPeer;

namespace {

const QDate kRateDay(2024, 3, 15);

class MnbRates : public ::testing::Test {
protected:
    ScratchProgramDir programDir;
    SqlTestDb master;
    wztest::ScriptedDialogs dialogs;
    MnbPeer peer;

    void SetUp() override
    {
        ProgramSettings().ProgramDir = programDir.path();
        ProgramSettings().CompanyAlias = "WZUNOTESZT";
        QDir().mkpath(programDir.path() + "sema/WZUNOTESZT");
        QFile list(programDir.path() + "PENZEK.INI");
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        list.write("CHF\r\nEUR\r\nJPY\r\nUSD\r\n");
        list.close();
        CreateExchangeRateTable(master.db);
    }
    void TearDown() override { ProgramSettings() = TProgramSettings(); }

    QStringList Rates()
    {
        return wztest::Rows(
            master.db, "SELECT BANKNEV, PENZNEM, DATUM, MENNY, CAST(FT_E AS CHAR), "
                       "CAST(FT_K AS CHAR), CAST(FT_V AS CHAR) FROM ARFOLYAM ORDER BY PENZNEM");
    }
    std::unique_ptr<TfrmArfolyInternet> Form()
    {
        auto form = std::make_unique<TfrmArfolyInternet>(master.db, peer.url());
        form->show();
        form->dateEdit1->SetValue(kRateDay);
        return form;
    }
};

TEST_F(MnbRates, RequestCarriesTheDayTheNextDayAndTheTickedCurrencies)
{
    auto form = Form();
    // No arfnet.ini: the default currencies that the list holds.
    EXPECT_EQ(form->TickedCurrencies(), "CHF,EUR,USD");
    form->clbPenznemek->item(0)->setCheckState(Qt::Unchecked);
    peer.setAnswer(200, MnbPeer::ratesAnswer({{"2024-03-15", {{"EUR", 1, "395,52"}}}}));
    form->BtnOK->click();
    ASSERT_EQ(peer.requests().size(), 1);
    const QByteArray request = peer.requests()[0];
    EXPECT_TRUE(request.contains("<startDate>2024-03-15</startDate>"));
    EXPECT_TRUE(request.contains("<endDate>2024-03-16</endDate>"));
    EXPECT_TRUE(request.contains("<currencyNames>EUR,USD</currencyNames>"));
    EXPECT_TRUE(request.contains("\r\n"));
    EXPECT_TRUE(peer.problems().isEmpty()) << peer.problems().join('\n').toStdString();
    EXPECT_FALSE(form->BtnOK->isEnabled());
    EXPECT_FALSE(form->BtnCancel->isEnabled());

    // The ticked currencies are remembered for the company.
    QFile arfnet(programDir.path() + "sema/WZUNOTESZT/arfnet.ini");
    ASSERT_TRUE(arfnet.open(QIODevice::ReadOnly));
    EXPECT_TRUE(arfnet.readAll().contains("PENZNEMEK=EUR,USD"));
    TfrmArfolyInternet again(master.db, peer.url());
    EXPECT_EQ(again.TickedCurrencies(), "EUR,USD");
}

TEST_F(MnbRates, AnswersOfTheService)
{
    struct Case {
        const char *name;
        int status;
        QByteArray body;
        QString message; // empty: stored without a message
        QStringList rates;
        QStringList shown;
    };
    const QList<Case> cases{
        {"EUR per unit, JPY per 100",
         200,
         MnbPeer::ratesAnswer({{"2024-03-15", {{"EUR", 1, "395,52"}, {"JPY", 100, "265,43"}}}}),
         "",
         {"MNB|EUR|2024.03.15|1|0.00|395.52|0.00", "MNB|JPY|2024.03.15|100|0.00|265.43|0.00"},
         {"EUR 395.52", "JPY 265.43"}}, // the decimal comma shown as the system's point
        {"the next day",
         200,
         MnbPeer::ratesAnswer(
             {{"2024-03-15", {{"EUR", 1, "395,52"}}}, {"2024-03-16", {{"EUR", 1, "396,00"}}}}),
         kMnbNextDayError,
         {},
         {}},
        {"no rates", 200, MnbPeer::ratesAnswer({}), kMnbNoRates, {}, {}},
        {"SOAP fault", 500, MnbPeer::faultAnswer("Hibás kérés"), "Hibás kérés", {}, {}},
        {"HTTP 500", 500, "Internal Server Error", "HTTP 500", {}, {}},
        {"not XML", 200, "<html>karbantartás", "Hiba történt az MNB árfolyamok lekérése", {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        master.exec("DELETE FROM ARFOLYAM");
        peer.setAnswer(c.status, c.body);
        auto form = Form();
        if (!c.message.isEmpty())
            dialogs.ok(c.message);
        form->BtnOK->click();
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(Rates(), c.rates);
        QStringList shown;
        for (int i = 0; i < form->ListBox1->count(); ++i)
            shown << form->ListBox1->item(i)->text();
        EXPECT_EQ(shown, c.shown);
    }
    EXPECT_TRUE(peer.problems().isEmpty()) << peer.problems().join('\n').toStdString();
}

TEST_F(MnbRates, StoredRateIsReplacedSilentlyOrAfterTheQuestion)
{
    struct Case {
        const char *name;
        QString downloaded;
        int unit;
        bool answer;
        int questions;
        QString stored;
    };
    const QList<Case> cases{
        {"within a hundredth", "395,505", 1, false, 0, "1|395.51"},
        {"differs, kept", "395,52", 1, false, 1, "1|395.50"},
        {"differs, replaced", "395,52", 1, true, 1, "1|395.52"},
        {"units taken over", "395,50", 100, false, 0, "100|395.50"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        master.exec("DELETE FROM ARFOLYAM");
        master.exec("INSERT INTO ARFOLYAM (BANKNEV, PENZNEM, DATUM, MENNY, FT_E, FT_K, FT_V) "
                    "VALUES ('MNB', 'EUR', '2024-03-15', 1, 0, 395.50, 0)");
        int questions = 0;
        QStringList asked;
        ASSERT_TRUE(StoreMnbRate(master.db, kRateDay, {kRateDay, "EUR", c.unit, c.downloaded},
                                 [&](const QStringList &q) {
                                     ++questions;
                                     asked = q;
                                     return c.answer;
                                 }));
        EXPECT_EQ(questions, c.questions);
        if (questions) {
            EXPECT_EQ(asked, (QStringList{"Az adatbázisban már van erre a napra árfolyam!",
                                          "MNB EUR 2024.03.15 395.50 HUF\n\n"
                                          "A most letöltött árfolyam: 395.52 HUF",
                                          "A most letöltött árfolyamot kívánja használni?"}));
        }
        EXPECT_EQ(Rates(), QStringList{"MNB|EUR|2024.03.15|" + c.stored.section('|', 0, 0) +
                                       "|0.00|" + c.stored.section('|', 1) + "|0.00"});
    }
    EXPECT_FALSE(StoreMnbRate(master.db, kRateDay, {kRateDay, "USD", 1, "12a,3"},
                              [](const QStringList &) { return true; }));
    EXPECT_EQ(Rates().size(), 1);
}

} // namespace
