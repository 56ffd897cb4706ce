// The late-payment interest of a half-year on a small book: days and exact
// interest, the recovery cost turned into forints at the rate page's
// Friday rate, settlements that are no delay, equal payments of one bank
// voucher, one recovery cost per invoice across half-years, the partner
// and country choices, and the settings file's hundredths.
#include "core/settings/biginifile.h"
#include "masterdata/rates/dailyratepage.h"
#include "tests/optionb/tardex/tardexfixture.h"
#include "tests/support/ratepagepeer.h"

#include <gtest/gtest.h>

using namespace wz;
using tardextest::kKey;

namespace {

class TardexComputationTest : public ::testing::Test {
protected:
    tardextest::TardexBook book;
    wztest::RatePagePeer peer;

    void SetUp() override
    {
        book.partner("PART0001", "Alfa Kft", "12345678-2-42", "HU");
        book.partner("PART0002", "Béta Bt", "22345678-2-42", "HU");
        book.partner("PART0003", "Cecil Ede", "", "");
        peer.setDay("2013.03.08", {{"EUR", "300,00"}, {"USD", "230,00"}});
        peer.setDay("2013.05.31", {{"EUR", "300,00"}});
    }

    // Computes and converts; the rows as "bizszam|kiegy_bizszam|napok|tardex|behajtas".
    QStringList run(const TardexParams &p, int *leftInEur = nullptr)
    {
        TardexComputation c(book.db, p, kKey);
        c.Compute();
        TDailyRateReader reader(peer.site());
        reader.Message = [this](const QString &t, const QString &) { messages << t; };
        TardexRates rates{[&](const QDate &d) { return reader.GetDailyRate(d, "EUR"); },
                          [&] { return reader.Failed(); },
                          [this](const QString &t, const QString &d) { messages << t + d; }};
        const int left = c.ConvertRecoveryCost(rates);
        if (leftInEur)
            *leftInEur = left;
        return book.rows("SELECT TRIM(bizszam), IFNULL(TRIM(kiegy_bizszam), ''), keses_napok,"
                         " tardex, behajtas FROM " +
                         book.table() + " WHERE " + TardexRowFilter(p) +
                         " ORDER BY pnev, pazon, id");
    }
    QStringList messages;
};

TEST_F(TardexComputationTest, FirstHalfYearInterestAndRecoveryCost)
{
    book.invoice("K1/001", 100000, "2013-03-10", "PART0001");
    book.settle("BA", "B/001", "2013-04-09", "K1/001", {100000});
    book.invoice("K1/002", 1000000, "2013-03-10", "PART0001");
    book.settle("BA", "B/002", "2013-04-09", "K1/002", {1000000});
    book.invoice("K1/003", 100000, "2013-03-10", "PART0001"); // still open
    // Credit note, exchange difference, netting: no delay.
    book.invoice("K1/004", 100000, "2013-03-10", "PART0001");
    book.settle("KJ", "J/001", "2013-04-09", "K1/004", {100000});
    book.invoice("K1/005", 100000, "2013-03-10", "PART0001");
    book.settle("AK", "A/001", "2013-04-09", "K1/005", {100000});
    book.invoice("K1/006", 100000, "2013-03-10", "PART0001");
    book.settle("KO", "O/001", "2013-04-09", "K1/006", {100000});
    // Two equal lines of one bank voucher are two payments.
    book.invoice("K1/007", 100000, "2013-03-10", "PART0002");
    book.settle("BA", "B/003", "2013-04-09", "K1/007", {50000, 50000});
    book.invoice("K1/008", 100000, "2013-05-31", "PART0003"); // empty country, open

    int left = -1;
    const QStringList rows = run(tardextest::TardexBook::firstHalf(), &left);
    EXPECT_EQ(rows, QStringList({"K1/001|B/001|30|822|12000", "K1/002|B/002|30|8219|12000",
                                 "K1/003||112|3068|12000", "K1/007|B/003|30|411|12000",
                                 "K1/007|B/003|30|411|0", "K1/008||30|822|12000"}));
    EXPECT_EQ(left, 0);
    // Sunday 10 March: Saturday, then Friday; the rows due that day ask once.
    EXPECT_EQ(peer.count("2013.03.10"), 1);
    EXPECT_EQ(peer.count("2013.03.08"), 1);
    EXPECT_TRUE(messages.isEmpty()) << messages.join("; ").toStdString();
}

TEST_F(TardexComputationTest, PartnerAndCountryChoices)
{
    book.invoice("K1/001", 100000, "2013-03-10", "PART0001");
    book.invoice("K1/007", 100000, "2013-03-10", "PART0002");
    book.invoice("K1/008", 100000, "2013-05-31", "PART0003");
    TardexParams p = tardextest::TardexBook::firstHalf();
    p.recoveryEur = 0;
    p.partner = "PART0002";
    EXPECT_EQ(run(p), QStringList({"K1/007||112|3068|0"}));
    p.partner.clear();
    p.hungarianOnly = true;
    EXPECT_EQ(run(p), QStringList({"K1/001||112|3068|0", "K1/007||112|3068|0"}));
    // The rows not shown are still in the table.
    EXPECT_EQ(book.value("SELECT COUNT(*) FROM " + book.table()), "3");
}

TEST_F(TardexComputationTest, SecondHalfYearOneRecoveryCostPerInvoice)
{
    peer.setDay("2013.07.10", {{"EUR", "296,00"}});
    // Late since June: its recovery cost belonged to the first half-year.
    book.invoice("K1/101", 100000, "2013-06-20", "PART0001", 2013, "HUF", 0, "KI", 6);
    book.settle("BA", "B/101", "2013-07-05", "K1/101", {50000});
    book.settle("BA", "B/102", "2013-07-15", "K1/101", {50000});
    // Late in this half-year: one recovery cost, on the first late payment.
    book.invoice("K1/102", 100000, "2013-07-10", "PART0001", 2013, "HUF", 0, "KI", 7);
    book.settle("BA", "B/104", "2013-07-30", "K1/102", {50000});
    book.settle("BA", "B/103", "2013-07-20", "K1/102", {50000});
    TardexParams p = tardextest::TardexBook::firstHalf();
    p.halfYear = 1;
    EXPECT_EQ(run(p), QStringList({"K1/101|B/101|4|55|0", "K1/101|B/102|14|192|0",
                                   "K1/102|B/103|10|137|11840", "K1/102|B/104|20|274|0"}));
}

TEST_F(TardexComputationTest, NoRateLeavesTheRecoveryCostInEur)
{
    book.invoice("K1/001", 100000, "2013-04-10", "PART0001");
    book.settle("BA", "B/001", "2013-05-10", "K1/001", {100000});
    peer.setAnswer("2013.04.10", 500, "down");
    int left = 0;
    EXPECT_EQ(run(tardextest::TardexBook::firstHalf(), &left),
              QStringList({"K1/001|B/001|30|822|40"}));
    EXPECT_EQ(left, 1);
    EXPECT_EQ(TardexRowsInEur(book.db, tardextest::TardexBook::firstHalf(), kKey), 1);
    // The failed request is told once, with no "Nincs MNB árfolyam" after it.
    EXPECT_EQ(messages, QStringList{"Nem sikerült árfolyamot lekérni az 127.0.0.1 webhelyrol"});
}

TEST(TardexSettings, AmountsAreKeptInHundredths)
{
    QTemporaryDir dir;
    const QString file = dir.path() + "/WZUNOTESZTtardex2013.ini";
    TardexParams p;
    p.percent1 = 10.5;
    p.percent2 = 12.25;
    p.recoveryEur = 40;
    p.halfYear = 1;
    p.grace1 = 8;
    {
        TBigIniFile ini(file);
        WriteTardexParams(ini, p);
        ini.UpdateFile();
    }
    const TBigIniFile ini(file);
    EXPECT_EQ(ini.ReadString("INI", "KAMAT1", ""), "1050");
    EXPECT_EQ(ini.ReadString("INI", "BEHAJTASIATALANY", ""), "4000");
    EXPECT_EQ(ini.ReadString("INI", "KOMPENZALAS", ""), "1");
    TardexParams back;
    ReadTardexParams(ini, back);
    EXPECT_DOUBLE_EQ(back.percent1, 10.5);
    EXPECT_DOUBLE_EQ(back.percent2, 12.25);
    EXPECT_EQ(back.halfYear, 1);
    EXPECT_EQ(back.grace1, 8);
    EXPECT_EQ(back.BookingBase(), "KKHUF2");
}

} // namespace
