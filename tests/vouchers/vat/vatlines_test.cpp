// The VAT lines of a voucher in AFA2002: what Save writes (forint amounts,
// the voucher's key, date, direction and partner on every row), what Load
// reads back, and a rate that must never reach the forint amounts.
#include "vouchers/vat/vatlines.h"

#include "core/sql/sqlerror.h"
#include "tests/support/scripteddialogs.h"
#include "tests/vouchers/vat/vattestdb.h"

#include <gtest/gtest.h>

using namespace wz;

namespace {

class VatLinesTest : public ::testing::Test, protected wztest::VatTestDb {
protected:
    wztest::ScriptedDialogs dialogs;
    TAFArekordok store{db};

    VatLineRecord &line(int k, const QString &type, const QString &rate, double gross, double net,
                        double vat)
    {
        VatLineRecord &r = store.Record(k);
        r.AFATIPUS = type;
        r.AFASZ = rate;
        r.BRUTTODEV = gross;
        r.NETTODEV = net;
        r.AFADEV = vat;
        return r;
    }
    QStringList stored(const QString &columns)
    {
        return rows("SELECT " + columns + " FROM AFA2002 ORDER BY EV, NAPLO, BIZSZAM, SORSZAM");
    }
};

TEST_F(VatLinesTest, SaveWritesTheUsedLinesWithTheVouchersKeyDateDirectionAndPartner)
{
    line(1, "N   ", "27", 12700, 10000, 2700).EBIZSZAM = "SZ-2012/77";
    line(2, "N   ", "5", 0.005, 0, 0.005); // not used: no gross to speak of
    line(3, "AM  ", "", 500, 500, 0).TE = "I";
    store.Save(2012, "K1", "0042", "2012.03.15", "HUF", 305.12, "F", "ABC12301");

    EXPECT_EQ(stored("EV, NAPLO, BIZSZAM, SORSZAM, TELJDAT, ELVIKIMUT, AFATIPUS, AFASZ, "
                     "BRUTTODEV, NETTODEV, AFADEV, PENZNEM, BRUTTOFT, NETTOFT, AFAFT, TE, FL, "
                     "EBIZSZAM, CONCAT('[', TARTALEK, ']'), PENZFORGAFA"),
              QStringList({"2012|K1|0042|1|20120315|20120315|N|27|12700|10000|2700|HUF|12700|"
                           "10000|2700||F|SZ-2012/77|[  ABC12301]|N",
                           "2012|K1|0042|3|20120315|20120315|AM||500|500|0|HUF|500|500|0|I|F||"
                           "[  ABC12301]|N"}));

    // Saving again replaces the rows; other vouchers stay.
    vatLine(2012, "K1", "0043", 1, "BRUTTODEV", "1");
    store.Record(3).BRUTTODEV = 0;
    store.Save(2012, "K1", "0042", "2012.03.16", "HUF", 1, "L", "ABC12301");
    EXPECT_EQ(stored("BIZSZAM, SORSZAM, TELJDAT, FL"),
              QStringList({"0042|1|20120316|L", "0043|1||"}));
}

TEST_F(VatLinesTest, ForintAmountsOfForeignCurrencyLines)
{
    struct Case {
        const char *type;
        const char *rate;
        double net, vat; // the line's own amounts in the currency
        const char *direction;
        const char *expected; // NETTOFT|AFAFT|BRUTTOFT
    };
    const Case cases[] = {
        // Self-assessed deductible: VAT at its rate on the net, whole forints.
        {"EUIS", "27", 100, 0, "L", "40050|10814|50864"},
        {"EUIS", "27", 100, 99, "L", "40050|10814|50864"},
        // 1081468.9485 and 5086909.4985: plain fractions, no halves.
        {"EUIS", "27", 10001.10, 0, "L", "4005440.55|1081469|5086909"},
        // Payable: the line's own amounts times the rate, not rounded.
        {"EUIS", "27", 100, 27, "F", "40050|10813.5|50863.5"},
        // Not self-assessed, or a rate that is no number: the line's amounts.
        {"N   ", "27", 100, 27, "L", "40050|10813.5|50863.5"},
        {"EUIS", "xx", 100, 27, "L", "40050|10813.5|50863.5"},
        {"EU3K", "27", 100, 27, "L", "40050|10813.5|50863.5"},
    };
    for (const Case &c : cases) {
        store.Clear();
        line(1, c.type, c.rate, c.net + c.vat, c.net, c.vat);
        store.Save(2012, "B1", "7", "2012.05.02", "EUR", 400.5, c.direction, "");
        EXPECT_EQ(stored("NETTOFT, AFAFT, BRUTTOFT"), QStringList{c.expected})
            << c.type << " " << c.rate << " " << c.direction << " " << c.net << " " << c.vat;
    }
}

TEST_F(VatLinesTest, TheCashBasisBoxMarksEveryStoredLine)
{
    line(1, "N   ", "27", 127, 100, 27).PENZFORGAFA = "?";
    line(2, "N   ", "5", 105, 100, 5).PENZFORGAFA = "N";
    store.CashBasisVat = true;
    store.Save(2013, "K1", "1", "2013.01.10", "HUF", 1, "F", "");
    EXPECT_EQ(stored("PENZFORGAFA"), QStringList({"I", "I"}));
    EXPECT_EQ(store.Record(1).PENZFORGAFA, "I");
}

TEST_F(VatLinesTest, ARateThatIsNoRateStoresNothing)
{
    vatLine(2012, "B1", "7", 1, "BRUTTODEV, NETTOFT", "127, 40050");
    for (double rate : {0.0, -1.0}) {
        line(1, "N   ", "27", 127, 100, 27);
        EXPECT_THROW(store.Save(2012, "B1", "7", "2012.05.02", "EUR", rate, "F", ""), EMessageError)
            << rate;
        EXPECT_EQ(stored("NETTOFT"), QStringList{"40050"}) << rate;
    }
    // Without lines there is nothing to convert: the old rows go.
    store.Clear();
    store.Save(2012, "B1", "7", "2012.05.02", "EUR", 0, "F", "");
    EXPECT_TRUE(stored("SORSZAM").isEmpty());
}

TEST_F(VatLinesTest, LoadRenumbersTheStoredLinesAndReturnsTheirDate)
{
    vatLine(2012, "K1", "0042", 4, "AFATIPUS, BRUTTODEV, TELJDAT", "'TEL ', 30, '20120402'");
    vatLine(2012, "K1", "0042", 1,
            "AFATIPUS, AFASZ, BRUTTODEV, NETTODEV, AFADEV, EU, EVA, MEGOSZT, EBIZSZAM, "
            "TENYLKIMUT, FL, PENZFORGAFA, TELJDAT",
            "'EUIS', '27', 127, 100, 27, 'I', 'N', 'I', 'E-1', '2012H04', 'L', 'I', '20120401'");
    vatLine(2012, "K1", "0042", 3, "AFATIPUS, BRUTTODEV, TELJDAT", "'N', 20, '20120403'");
    vatLine(2012, "K1", "0099", 1, "AFATIPUS, BRUTTODEV", "'X', 1");
    store.Record(5).AFATIPUS = "KEEP"; // above the rows read: left alone

    QString date = "19000101";
    ASSERT_EQ(store.Load(2012, "K1", "0042", date), 3);
    EXPECT_EQ(date, "20120402"); // the last row read
    const VatLineRecord &r1 = store.Record(1);
    EXPECT_EQ(QStringList({r1.EV, r1.NAPLO, r1.BIZSZAM, r1.SORSZAM, r1.AFATIPUS, r1.AFASZ, r1.EU,
                           r1.EVA, r1.MEGOSZT, r1.EBIZSZAM, r1.TENYLKIMUT, r1.FL, r1.PENZFORGAFA}),
              QStringList({"2012", "K1", "0042", "1", "EUIS", "27", "I", "N", "I", "E-1", "2012H04",
                           "L", "I"}));
    EXPECT_EQ(r1.BRUTTODEV + r1.NETTODEV + r1.AFADEV, 254);
    EXPECT_EQ(store.Record(2).AFATIPUS, "N");
    EXPECT_EQ(store.Record(2).SORSZAM, "2");
    EXPECT_EQ(store.Record(3).AFATIPUS, "TEL");
    EXPECT_EQ(store.Record(3).SORSZAM, "3");
    EXPECT_EQ(store.Record(5).AFATIPUS, "KEEP");

    date = "20120505";
    EXPECT_EQ(store.Load(2012, "K1", "0001", date), 0);
    EXPECT_EQ(date, "20120505");
    EXPECT_TRUE(dialogs.asked().isEmpty());
}

TEST_F(VatLinesTest, AnOlderTableGetsItsMissingColumnsAndWorksWithoutTheCashBasisColumn)
{
    exec("DROP TABLE AFA2002");
    exec("CREATE TABLE AFA2002 (EV integer, NAPLO char(2), BIZSZAM char(10), SORSZAM integer, "
         "TELJDAT char(8), AFATIPUS char(4), AFASZ char(2), BRUTTODEV numeric(14,2), "
         "NETTODEV numeric(14,2), AFADEV numeric(14,2), PENZNEM char(3), BRUTTOFT numeric(14,2), "
         "NETTOFT numeric(14,2), AFAFT numeric(14,2), TE char(1), APPORT char(1), EU char(1), "
         "EBIZSZAM char(60), ELVIKIMUT char(8), TENYLKIMUT char(8), FL char(1), "
         "TARTALEK char(10))");
    vatLine(2010, "P1", "5", 1, "AFATIPUS, BRUTTODEV", "'N', 125");

    dialogs.ok(TAFArekordok::ColumnsAddedText);
    QString date;
    EXPECT_EQ(store.Load(2010, "P1", "5", date), 1);
    EXPECT_EQ(dialogs.asked().size(), 1);
    EXPECT_EQ(store.Record(1).PENZFORGAFA, "");

    store.Record(1).MEGOSZT = "I";
    store.CashBasisVat = true;
    store.Save(2010, "P1", "5", "2010.06.30", "HUF", 1, "L", "");
    EXPECT_EQ(stored("AFATIPUS, MEGOSZT, TELJDAT"), QStringList{"N|I|20100630"});
    EXPECT_EQ(store.Load(2010, "P1", "5", date), 1); // the columns exist now: no message
    EXPECT_EQ(dialogs.asked().size(), 1);
}

} // namespace

namespace {

TEST_F(VatLinesTest, AVoucherWithMoreLinesThanTheStoreIsNeverRewritten)
{
    for (int k = 1; k <= 22; ++k)
        vatLine(2012, "K1", "0042", 1, "AFATIPUS, BRUTTODEV", QString("'N', %1").arg(k));
    QString date;
    EXPECT_EQ(store.Load(2012, "K1", "0042", date), 20);
    EXPECT_TRUE(store.IsOverLong(2012, "K1", "0042"));
    EXPECT_THROW(store.Save(2012, "K1", "0042", "2012.01.01", "HUF", 1, "F", ""), EMessageError);
    EXPECT_EQ(value("SELECT COUNT(*) FROM AFA2002"), "22");
    // Copied to another voucher, the first 20 lines are stored there.
    store.Save(2012, "K1", "0043", "2012.01.01", "HUF", 1, "F", "");
    EXPECT_EQ(value("SELECT COUNT(*) FROM AFA2002 WHERE BIZSZAM='0043'"), "20");
}

} // namespace

namespace {

// VAT lines that another workstation saved after this one read them are not
// overwritten: the save is refused with a message that says so, and what the
// other workstation stored stays.
TEST_F(VatLinesTest, LinesChangedElsewhereSinceTheyWereReadAreNotOverwritten)
{
    vatLine(2012, "K1", "0042", 1, "AFATIPUS, BRUTTODEV, NETTODEV", "'N', 127, 100");
    QString date;
    ASSERT_EQ(store.Load(2012, "K1", "0042", date), 1);
    store.Record(1).BRUTTODEV = 254;
    exec("UPDATE AFA2002 SET BRUTTODEV=381 WHERE BIZSZAM='0042'"); // the other workstation
    try {
        store.Save(2012, "K1", "0042", "2012.03.15", "HUF", 1, "F", "");
        ADD_FAILURE() << "saved over the other workstation's lines";
    } catch (const EMessageError &e) {
        EXPECT_EQ(e.Message(), "A bizonylatot közben egy másik munkahelyen módosították, a "
                               "módosítás nem lett tárolva!");
    }
    EXPECT_EQ(stored("BRUTTODEV"), QStringList{"381"});
    EXPECT_EQ(store.Record(1).BRUTTODEV, 254); // the user's line is kept

    // Read again, the lines are saved.
    ASSERT_EQ(store.Load(2012, "K1", "0042", date), 1);
    store.Record(1).BRUTTODEV = 254;
    store.Save(2012, "K1", "0042", "2012.03.15", "HUF", 1, "F", "");
    EXPECT_EQ(stored("BRUTTODEV"), QStringList{"254"});
    EXPECT_EQ(value("SELECT COUNT(*) FROM BIZFUGG"), "0");
}

} // namespace
