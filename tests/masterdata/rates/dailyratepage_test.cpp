// The daily rate-table page against a local peer serving fixed days: the
// rate found on the day or stepped back to, HUF, "-", a page without the
// currency, a cell that is not a number, an HTTP error that stops the run,
// and one request per day however often it is asked.
#include "masterdata/rates/dailyratepage.h"
#include "tests/support/ratepagepeer.h"

#include <gtest/gtest.h>

#include <QUrl>

using namespace wz;
using wztest::RatePagePeer;

namespace {

using Rates = QList<QPair<QString, QString>>;

struct PageDay {
    QString day;
    int status;
    Rates rates;
};

struct RateCase {
    const char *name;
    QList<PageDay> days;
    QDate asked;
    QString currency;
    double rate;
    QStringList requested;
    QStringList messages; // first lines
};

const Rates kWeekday{{"CHF", "240,10"}, {"EUR", "295,15"}, {"HUF", "1,00"}, {"USD", "227,50"}};
const QString kNoTable =
    "Nem sikerült árfolyamot lekérni az 127.0.0.1 webhelyrol, nincs pricetable";
const QString kFailed = "Nem sikerült árfolyamot lekérni az 127.0.0.1 webhelyrol";

void PrintTo(const RateCase &c, std::ostream *os)
{
    *os << c.name;
}

class DailyRatePage : public ::testing::TestWithParam<RateCase> {};

TEST_P(DailyRatePage, FindsTheRateOrStepsBack)
{
    const RateCase &c = GetParam();
    RatePagePeer peer;
    for (const PageDay &d : c.days) {
        if (d.status == 200)
            peer.setDay(d.day, d.rates);
        else
            peer.setAnswer(d.day, d.status, "Internal Server Error");
    }
    TDailyRateReader reader(peer.site());
    QStringList messages, log;
    reader.Message = [&](const QString &text, const QString &) { messages << text; };
    reader.Log = [&](const QString &line) { log << line; };
    EXPECT_DOUBLE_EQ(reader.GetDailyRate(c.asked, c.currency), c.rate);
    EXPECT_EQ(peer.asked(), c.requested);
    EXPECT_EQ(messages, c.messages);
    EXPECT_TRUE(peer.problems().isEmpty()) << peer.problems().join("; ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DailyRatePage,
    ::testing::Values(RateCase{"OnTheDay",
                               {{"2013.05.31", 200, kWeekday}},
                               {2013, 5, 31},
                               "EUR",
                               295.15,
                               {"2013.05.31"},
                               {}},
                      // A Sunday's page has no table: Saturday, then Friday.
                      RateCase{"SundayGivesFriday",
                               {{"2013.03.08", 200, {{"EUR", "300,00"}}}},
                               {2013, 3, 10},
                               "EUR",
                               300.0,
                               {"2013.03.10", "2013.03.09", "2013.03.08"},
                               {}},
                      RateCase{"Forint",
                               {{"2013.05.31", 200, kWeekday}},
                               {2013, 5, 31},
                               "HUF",
                               1.0,
                               {"2013.05.31"},
                               {}},
                      RateCase{"DashStepsBack",
                               {{"2013.05.31", 200, {{"EUR", "-"}, {"USD", "227,50"}}},
                                {"2013.05.30", 200, {{"EUR", "294,00"}}}},
                               {2013, 5, 31},
                               "EUR",
                               294.0,
                               {"2013.05.31", "2013.05.30"},
                               {}},
                      RateCase{"CurrencyMissing",
                               {{"2013.05.31", 200, {{"USD", "227,50"}}},
                                {"2013.05.30", 200, {{"USD", "227,00"}}},
                                {"2013.05.29", 200, {{"USD", "226,00"}}},
                                {"2013.05.28", 200, {{"USD", "226,50"}}},
                                {"2013.05.27", 200, {{"USD", "226,10"}}},
                                {"2013.05.26", 200, {{"USD", "225,00"}}}},
                               {2013, 5, 31},
                               "EUR",
                               0.0,
                               {"2013.05.31", "2013.05.30", "2013.05.29", "2013.05.28",
                                "2013.05.27", "2013.05.26"},
                               {kNoTable}},
                      RateCase{"NotANumberIsNoRateForTheDay",
                               {{"2013.05.31", 200, {{"EUR", "abc"}}},
                                {"2013.05.30", 200, {{"EUR", "290,00"}}}},
                               {2013, 5, 31},
                               "EUR",
                               290.0,
                               {"2013.05.31", "2013.05.30"},
                               {}},
                      RateCase{"ServerErrorStops",
                               {{"2013.05.31", 500, {}}, {"2013.05.30", 200, {{"EUR", "290,00"}}}},
                               {2013, 5, 31},
                               "EUR",
                               0.0,
                               {"2013.05.31"},
                               {kFailed}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(DailyRatePageRun, EachDayIsAskedOnceAndAFailureEndsTheAsking)
{
    RatePagePeer peer;
    peer.setDay("2013.03.08", {{"EUR", "300,00"}});
    peer.setAnswer("2013.04.10", 500, "down");
    TDailyRateReader reader(peer.site());
    QStringList details;
    reader.Message = [&](const QString &, const QString &detail) { details << detail; };
    // Two rows due on one Sunday, one due the Saturday before: the pages are asked once.
    EXPECT_DOUBLE_EQ(reader.GetDailyRate({2013, 3, 10}, "EUR"), 300.0);
    EXPECT_DOUBLE_EQ(reader.GetDailyRate({2013, 3, 10}, "EUR"), 300.0);
    EXPECT_DOUBLE_EQ(reader.GetDailyRate({2013, 3, 9}, "EUR"), 300.0);
    EXPECT_EQ(peer.asked(), QStringList({"2013.03.10", "2013.03.09", "2013.03.08"}));

    EXPECT_DOUBLE_EQ(reader.GetDailyRate({2013, 4, 10}, "EUR"), 0.0);
    EXPECT_TRUE(reader.Failed());
    ASSERT_EQ(details.size(), 1);
    EXPECT_TRUE(details.first().contains("500")) << details.first().toStdString();
    EXPECT_DOUBLE_EQ(reader.GetDailyRate({2013, 4, 11}, "EUR"), 0.0);
    EXPECT_EQ(peer.count("2013.04.11"), 0);
    EXPECT_EQ(details.size(), 1);
}

TEST(DailyRatePageRun, NoServerIsOneMessage)
{
    int port = 0;
    {
        RatePagePeer gone;
        port = QUrl(gone.site()).port();
    }
    TDailyRateReader reader(QStringLiteral("http://127.0.0.1:%1/").arg(port));
    QStringList messages;
    reader.Message = [&](const QString &text, const QString &) { messages << text; };
    EXPECT_DOUBLE_EQ(reader.GetDailyRate({2013, 5, 31}, "EUR"), 0.0);
    EXPECT_DOUBLE_EQ(reader.GetDailyRate({2013, 6, 3}, "EUR"), 0.0);
    EXPECT_EQ(messages, QStringList{kFailed});
}

TEST(DailyRatePageRun, AddressAndParsing)
{
    EXPECT_EQ(DailyRatePageUrl("https://www.mnb.hu", {2013, 5, 31}),
              "https://www.mnb.hu/arfolyam-tablazat?query=daily,2013.05.31.");
    EXPECT_EQ(DailyRatePageHost(kDailyRatePageSite), "www.mnb.hu");
    QStringList log;
    EXPECT_DOUBLE_EQ(ParseDailyRatePage(RatePagePeer::page("2013.05.31", kWeekday), "USD",
                                        [&](const QString &l) { log << l; }),
                     227.5);
    EXPECT_EQ(log.mid(0, 5), QStringList({"Penznem CHF", "Penznem EUR", "Penznem HUF",
                                          "Penznem USD", "ERTEK 240.10"}));
    EXPECT_DOUBLE_EQ(ParseDailyRatePage("<html>no table</html>", "EUR"), 0.0);
}

} // namespace
