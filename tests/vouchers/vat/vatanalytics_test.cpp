// The VAT analytics without the window: the arithmetic of a line, the special
// totals, and the screen's logic on a company database with the shipped VAT
// definition files (opening, types and their rates, checks of OK).
#include "vouchers/vat/vatanalytics.h"

#include "core/settings/biginifile.h"
#include "core/settings/commandfile.h"
#include "tests/support/scripteddialogs.h"
#include "tests/vouchers/vat/vattestdb.h"
#include "vouchers/voucher/voucherentrystate.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using namespace wz;

namespace {

// ------------------------------------------------------------ arithmetic

TEST(VatLineArithmetic, NetVatAndGrossFollowTheFieldThatWasLeft)
{
    enum Field { Gross, Net, Vat };
    struct Case {
        const char *name;
        const char *rate;
        bool wholeUnit;
        double gross, net, vat; // the line before; the left field holds its new value
        Field left;
        double expectGross, expectNet, expectVat;
    };
    const Case cases[] = {
        {"gross at 27", "27", false, 12700, 0, 0, Gross, 12700, 10000, 2700},
        {"gross at 27, whole units", "27", true, 12700, 0, 0, Gross, 12700, 10000, 2700},
        {"whole-unit gross 100", "27", true, 100, 0, 0, Gross, 100, 79, 21},
        // VAT 50000001.46 and 50000001.455: fractions, no halves, however large.
        {"large gross at 25, whole units", "25", true, 250000007.3, 0, 0, Gross, 250000007.3,
         200000006.3, 50000001},
        {"large net at 25, whole units", "25", true, 0, 200000005.82, 0, Net, 250000006.82,
         200000005.82, 50000001},
        {"gross without rate", "", true, 500, 0, 0, Gross, 500, 500, 0},
        {"gross at a rate that is no number", "ab", true, 500, 7, 7, Gross, 500, 500, 0},
        {"gross at xx: nothing computed", "xx", true, 500, 7, 7, Gross, 500, 7, 7},
        {"net on an empty line", "27", true, 0, 100, 0, Net, 127, 100, 27},
        {"net with gross already there", "27", true, 127, 100, 27, Net, 127, 100, 27},
        {"net 3 at 5 %, whole units: VAT 0 is gross - net", "5", true, 0, 3, 0, Net, 3, 3, 0},
        {"net 10 at 5 %, exact", "5", false, 0, 10, 0, Net, 10.5, 10, 0.5},
        {"VAT on an empty line", "27", true, 0, 0, 27, Vat, 127, 100, 27},
        {"VAT 10 at 27, whole units", "27", true, 0, 0, 10, Vat, 47, 37, 10},
        {"VAT with gross already there", "27", true, 127, 90, 27, Vat, 127, 90, 27},
    };
    for (const Case &c : cases) {
        VatLineRecord line;
        line.AFASZ = c.rate;
        line.BRUTTODEV = c.gross;
        line.NETTODEV = c.net;
        line.AFADEV = c.vat;
        if (c.left == Gross)
            ComputeFromGross(line, c.wholeUnit);
        else if (c.left == Net)
            ComputeFromNet(line, c.wholeUnit);
        else
            ComputeFromVat(line, c.wholeUnit);
        EXPECT_NEAR(line.BRUTTODEV, c.expectGross, 1e-9) << c.name;
        EXPECT_NEAR(line.NETTODEV, c.expectNet, 1e-9) << c.name;
        EXPECT_NEAR(line.AFADEV, c.expectVat, 1e-9) << c.name;
    }
}

TEST(VatSpecialTotals, TelephoneShareAndSelfAssessedVat)
{
    TUniSQLDatabase unused;
    TAFArekordok lines(unused);
    auto put = [&lines](int k, const char *type, double vat) {
        lines.Record(k).AFATIPUS = type;
        lines.Record(k).AFADEV = vat;
    };
    put(1, "TEL ", 100);
    put(2, "TEL ", 50);
    put(3, "TEL5", 20);
    put(4, "N   ", 1000);
    EXPECT_DOUBLE_EQ(NonDeductibleTelephoneVat(lines), 55);
    put(5, "T727", 10);
    EXPECT_DOUBLE_EQ(NonDeductibleTelephoneVat(lines), 58);

    put(6, "EUIS", 270);
    put(7, "IMP ", 30);
    put(8, "EU3K", 999); // not self-assessed
    const QDate may2012(2012, 5, 2);
    EXPECT_DOUBLE_EQ(SelfAssessedVat(lines, "L", may2012), 300);
    EXPECT_DOUBLE_EQ(SelfAssessedVat(lines, "H", may2012), -300);
    EXPECT_DOUBLE_EQ(SelfAssessedVat(lines, "F", may2012), 0);
    // Imports were self-assessed only from May 2004 on.
    EXPECT_DOUBLE_EQ(SelfAssessedVat(lines, "L", QDate(2004, 4, 30)), 270);
}

// --------------------------------------------------------- with a company

class VatAnalyticsTest : public ::testing::Test, protected wztest::VatTestDb {
protected:
    wztest::ScriptedDialogs dialogs;
    VatAnalytics vat{db, companyAlias};

    void SetUp() override
    {
        for (const char *f : {"afa2009e.ini", "afa2010e.ini", "afa2012e.ini"})
            shipVatFile(f);
        vat.in.year = 2012;
        vat.in.journal = "K1";
        vat.in.voucherNumber = "0042";
        vat.in.vatDate = QDate(2012, 3, 15);
        vat.in.voucherDate = QDate(2012, 3, 14);
        vat.in.defaultType = "N";
        vat.in.defaultRate = "27";
        vat.in.ownEuNumber = true;
        vat.in.partnerEuNumber = "HU12345678";
        vat.in.partnerCountry = "HU";
    }
    void TearDown() override
    {
        VoucherCopyMode() = false;
        RememberedVoucher() = RememberedVoucherKey();
        cmd.Clear();
    }
    // A type typed into line k, taking the screen's defaults first.
    void typeIn(int k, const QString &code)
    {
        vat.EnterType(k);
        vat.LeaveType(k, code, nullptr);
    }
};

TEST_F(VatAnalyticsTest, ANewVoucherStartsWithTheDefaultsAndTheTypesOfItsDate)
{
    vat.in.direction = "L";
    vat.in.defaultGross = 1270;
    vat.in.defaultNet = 1000;
    vat.in.defaultVat = 270;
    vat.in.defaultExternalNumber = "SZ-1";
    vat.Open();

    EXPECT_TRUE(vat.Editable);
    EXPECT_EQ(vat.Direction, "L");
    EXPECT_EQ(vat.ShownDirectionEntry, 1);
    const VatLineRecord &r = vat.Lines.Record(1);
    EXPECT_EQ(r.BRUTTODEV, 1270);
    EXPECT_EQ(r.EBIZSZAM, "SZ-1");
    EXPECT_EQ(r.PENZFORGAFA, "?");
    EXPECT_EQ(vat.Gross, 1270);
    EXPECT_EQ(vat.Vat, 270);
    EXPECT_FALSE(vat.ForeignCurrency);
    // 2012: top rate 27, share 21.2598: the precision is offered, 5 decimals chosen.
    EXPECT_TRUE(vat.PrecisionVisible);
    EXPECT_EQ(vat.PrecisionEntries, QStringList({"21.26", "21.25984"}));
    EXPECT_EQ(vat.PrecisionIndex, 1);
    ASSERT_FALSE(vat.ChooserEntries().isEmpty());
    EXPECT_TRUE(vat.ChooserEntries().first().startsWith("N     Belföldi ügylet"));

    vat.EnterType(1);
    EXPECT_EQ(r.AFATIPUS, "N   ");
    EXPECT_EQ(r.AFASZ, "27");
    EXPECT_EQ(r.EU, "I");
    vat.LeaveType(1, "n", nullptr);
    EXPECT_EQ(r.AFATIPUS, "N   ");
    EXPECT_EQ(r.EU, "N"); // the type's EU rule is "N"
    EXPECT_EQ(vat.TypeLabel(1).trimmed(), "Belföldi ügylet");
    EXPECT_TRUE(vat.TypeLabel(1).startsWith("  Belf"));
    EXPECT_EQ(vat.ReturnRowsLabel(1), "65-ös Bevallás: (63 )");
    vat.Lines.Record(1).TE = "I"; // the fixed-asset row joins
    EXPECT_EQ(vat.ReturnRowsLabel(1), "65-ös Bevallás: (63 77 )");
    EXPECT_TRUE(dialogs.asked().isEmpty());
}

TEST_F(VatAnalyticsTest, StoredLinesGiveDirectionDateRateAndCashBasis)
{
    vatLine(2012, "K1", "0042", 1,
            "AFATIPUS, AFASZ, BRUTTODEV, NETTODEV, AFADEV, NETTOFT, FL, PENZFORGAFA, TELJDAT",
            "'EUIS', '27', 127, 100, 27, 30000, 'L', 'I', '20120601'");
    vatLine(2012, "K1", "0042", 2, "AFATIPUS, AFASZ, BRUTTODEV, NETTODEV, AFADEV, NETTOFT, TELJDAT",
            "'N', '27', 254, 200, 54, 60000, '20120601'");
    vat.in.currency = "EUR";
    vat.in.conversionRate = 290;
    exec("INSERT INTO BIZTIP (EV, AZON, JELLEG, FORINTOSITAS) VALUES (2012, 'K1', 'BE', 2)");
    vat.Open();

    EXPECT_EQ(vat.Direction, "L");
    EXPECT_EQ(vat.VatDate, QDate(2012, 6, 1));
    EXPECT_DOUBLE_EQ(vat.StoredRate, 300);
    EXPECT_DOUBLE_EQ(vat.ConversionRate, 300);
    EXPECT_TRUE(vat.Lines.CashBasisVat);
    EXPECT_TRUE(vat.ForeignCurrency);
    EXPECT_EQ(vat.Forintosit, 1);
    EXPECT_DOUBLE_EQ(vat.Gross, 381);
    // The self-assessed EU line counts with its VAT at its rate on the net.
    EXPECT_DOUBLE_EQ(vat.PayableGross - vat.PayableNet, 27 + 54);
    vat.Lines.Record(1).AFADEV = 0;
    vat.Lines.Record(1).BRUTTODEV = 100;
    vat.RecomputeTotals();
    EXPECT_DOUBLE_EQ(vat.Vat, 54);
    EXPECT_DOUBLE_EQ(vat.PayableVat, 27 + 54);
}

TEST_F(VatAnalyticsTest, CashBasisOfANewLineComesFromThePartnerAndTheCompany)
{
    exec("INSERT INTO PARTNER (PAZON, PENZFORGAFA) VALUES ('ABC12301', 'N')");
    struct Case {
        const char *direction;
        const char *partner;
        const char *company; // CEG.PENZFORGAFA, null: no row
        const char *expected;
    };
    const Case cases[] = {
        {"L", "ABC12301", nullptr, "N"},
        {"L", "XYZ00001", nullptr, "?"},
        {"F", "ABC12301", nullptr, "?"},
        {"L", "ABC12301", "I", "I"},
    };
    for (const Case &c : cases) {
        exec("DELETE FROM CEG");
        if (c.company)
            exec(QString("INSERT INTO CEG (EV, PENZFORGAFA) VALUES (2012, '%1')").arg(c.company));
        VatAnalytics v(db, companyAlias);
        v.in = vat.in;
        v.in.direction = c.direction;
        v.in.partnerCode = c.partner;
        v.Open();
        EXPECT_EQ(v.Lines.Record(1).PENZFORGAFA, c.expected) << c.direction << c.partner;
        EXPECT_EQ(v.Lines.CashBasisVat, QString(c.expected) == "I");
    }
}

TEST_F(VatAnalyticsTest, AVoucherOfAClosedStatementOpensReadOnlyExceptInTheOpeningJournal)
{
    for (const char *journal : {"K1", "NY"}) {
        vatLine(2012, journal, "0042", 1, "AFATIPUS, BRUTTODEV, TENYLKIMUT", "'N', 127, '2012H03'");
        VatAnalytics v(db, companyAlias);
        v.in = vat.in;
        v.in.journal = journal;
        if (QString(journal) == "NY")
            dialogs.ok("Olyan bizonylatot módosít ami már szerepelt ÁFA bevallásban");
        else
            dialogs.ok("Már szerepelt ÁFA bevallásban.");
        v.Open();
        EXPECT_EQ(v.Editable, QString(journal) == "NY") << journal;
        EXPECT_EQ(v.ClosingNotices, QStringList{"ÁFA zárlat 2012H03"});
        EXPECT_EQ(v.Controls(1).gross, v.Editable);
        EXPECT_EQ(v.Controls(1).type, v.Editable);
    }
    // Read-only: OK checks nothing and closes.
    VatAnalytics v(db, companyAlias);
    v.in = vat.in;
    dialogs.ok("Nem módositható.");
    v.Open();
    v.Lines.Record(1).AFATIPUS = "ZZZZ";
    EXPECT_TRUE(v.Accept());
}

TEST_F(VatAnalyticsTest, AVoucherWithMoreThanTwentyLinesOpensReadOnly)
{
    for (int k = 1; k <= 21; ++k)
        vatLine(2012, "K1", "0042", k, "AFATIPUS, BRUTTODEV", "'N', 1");
    dialogs.ok(TAFArekordok::TooManyLinesText);
    vat.Open();
    EXPECT_FALSE(vat.Editable);
}

TEST_F(VatAnalyticsTest, AClosedStatementLineOfAfa2013AlsoClosesTheVoucher)
{
    exec("CREATE TABLE afa2013 SELECT * FROM AFA2002 WHERE EV < -1");
    vatLine(2012, "K1", "0042", 1, "AFATIPUS, BRUTTODEV", "'N', 127");
    exec("INSERT INTO afa2013 (EV, NAPLO, BIZSZAM, SORSZAM, TENYLKIMUT) "
         "VALUES (2012, 'K1', '0042', 1, '2012N1')");
    dialogs.ok("Már szerepelt ÁFA bevallásban.");
    vat.Open();
    EXPECT_FALSE(vat.Editable);
    EXPECT_EQ(vat.ClosingNotices, QStringList{"ÁFA zárlat 2012N1"});
}

TEST_F(VatAnalyticsTest, TheTypeSetsTheRateAndTheFlagsItsRulesFix)
{
    vat.in.direction = "L";
    vat.in.vatDate = QDate(2009, 3, 10); // rates 5 and 20 (and 25 as the fourth)
    vat.in.year = 2009;
    vat.in.defaultRate = "20";
    vat.in.partnerEuNumber = "EVA";
    vat.Open();
    EXPECT_EQ(vat.PrecisionEntries, QStringList({"16.67", "16.66667"}));
    VatLineRecord &r = vat.Lines.Record(1);

    typeIn(1, "N");
    EXPECT_EQ(r.AFASZ, "20");
    EXPECT_EQ(r.EVA, "I");               // the partner is under the simplified tax
    EXPECT_TRUE(vat.LeaveRate(1, "25")); // the fourth rate is accepted here ...
    vat.LeaveType(1, "N", nullptr);
    EXPECT_EQ(r.AFASZ, "5"); // ... but the type puts back its first rate
    EXPECT_TRUE(vat.LeaveRate(1, "20 "));
    vat.LeaveType(1, "N", nullptr);
    EXPECT_EQ(r.AFASZ, "20");

    dialogs.ok("Nem jó ÁFA% érték!").ok("Nem jó ÁFA% érték!");
    EXPECT_FALSE(vat.LeaveRate(1, "18"));
    EXPECT_FALSE(vat.LeaveRate(1, "")); // a blank place in the list is no rate

    // EUIS: the EU flag is fixed on, the others fixed off.
    typeIn(2, "euis");
    const VatLineRecord &eu = vat.Lines.Record(2);
    EXPECT_EQ(QStringList({eu.AFATIPUS, eu.TE, eu.APPORT, eu.EU}),
              QStringList({"EUIS", "N", "N", "I"}));
    const VatLineControls c = vat.Controls(2);
    EXPECT_FALSE(c.te || c.apport || c.eu);
    EXPECT_TRUE(c.eva && c.megoszt && c.rate);
    EXPECT_TRUE(vat.Controls(1).te);

    // An unknown code opens the chooser; the chosen entry's code is taken.
    QStringList offered;
    vat.LeaveType(3, "QQ", [&offered](const QStringList &entries) -> std::optional<QString> {
        offered = entries;
        return entries.filter("TEL5").value(0);
    });
    EXPECT_EQ(vat.Lines.Record(3).AFATIPUS, "TEL5");
    EXPECT_FALSE(offered.filter(QRegularExpression("^TEL ")).isEmpty());

    // Four blanks clear the line and take it off the totals.
    vat.LeaveGross(2, 120, 2);
    EXPECT_DOUBLE_EQ(vat.Gross, 120);
    vat.LeaveType(2, "", nullptr);
    EXPECT_EQ(vat.Lines.Record(2).AFATIPUS, "");
    EXPECT_DOUBLE_EQ(vat.Gross, 0);
}

TEST_F(VatAnalyticsTest, PayableDirectionsTakeNoSimplifiedTaxOrApportionFlags)
{
    vat.in.direction = "F";
    vat.in.defaultApport = true;
    vat.Open();
    typeIn(1, "N");
    EXPECT_EQ(vat.Lines.Record(1).MEGOSZT, "N");
    EXPECT_FALSE(vat.Controls(1).eva);
    EXPECT_FALSE(vat.Controls(1).megoszt);
}

TEST_F(VatAnalyticsTest, AmountsMoveTheTotalsAndAnUnbalancedLineIsReported)
{
    vat.in.defaultExternalNumber = "E-7";
    vat.Open();
    typeIn(1, "N");
    vat.LeaveGross(1, 12700, 1);
    EXPECT_EQ(vat.Lines.Record(1).EBIZSZAM, "E-7");
    EXPECT_DOUBLE_EQ(vat.Net, 10000);
    typeIn(2, "N");
    vat.LeaveVat(2, 27, 2);
    EXPECT_DOUBLE_EQ(vat.Gross, 12827);

    dialogs.ok("Nem teljesül a Brutto = Netto + ÁFA feltétel");
    vat.LeaveNet(1, 9000, 1);
    EXPECT_EQ(dialogs.asked().last().lines.value(1), "a(z) 1 sorban");
    dialogs.yes("Javitsam a Nettó értéket?");
    vat.LeaveVat(1, 2000, 3);
    EXPECT_EQ(dialogs.asked().last().lines.value(1), "a(z) 3 sorban.");
    EXPECT_DOUBLE_EQ(vat.Lines.Record(1).NETTODEV, 10700);
    EXPECT_DOUBLE_EQ(vat.Net, 10800);

    // Back to nothing: the default external number goes again.
    vat.LeaveGross(1, 0, 1);
    EXPECT_EQ(vat.Lines.Record(1).EBIZSZAM, "");
}

TEST_F(VatAnalyticsTest, OkRefusesLinesThatCannotBeDeclared)
{
    vat.in.ownEuNumber = false;
    vat.in.direction = "L";
    vat.Open();
    typeIn(1, "EUIS");
    vat.LeaveGross(1, 127, 1);

    QList<int> shown;
    auto show = [&shown](int k) { shown << k; };
    // EUIS without an own EU number asks; "Nem" refuses the screen.
    dialogs.no("A saját cégnek nincs EU adószáma.").ok("Hibás ÁFA tipus");
    EXPECT_FALSE(vat.Accept(show));
    EXPECT_EQ(shown, QList<int>({1, 1}));
    dialogs.yes("A saját cégnek nincs EU adószáma.");
    EXPECT_TRUE(vat.Accept());

    // EUIM is refused outright.
    typeIn(2, "EUIM");
    vat.LeaveGross(2, 100, 2);
    dialogs.yes("EUIS tipust").ok("A saját vállalkozásnak nincs EU adószáma").ok("Hibás ÁFA tipus");
    EXPECT_FALSE(vat.Accept());
    EXPECT_EQ(dialogs.asked()[dialogs.asked().size() - 2].lines.value(1),
              "EUIM tipus nem használható!");
    vat.LeaveType(2, "", nullptr);

    // An amount without a type.
    vat.Lines.Record(3).BRUTTODEV = 50;
    dialogs.yes("EUIS").ok("ÁFA tipus nincs megadva!").ok("Hibás ÁFA tipus");
    EXPECT_FALSE(vat.Accept());
    vat.Lines.Record(3).BRUTTODEV = 0;

    // A negative line on a correction of deductible VAT.
    vat.SetDirection("H");
    typeIn(4, "N");
    vat.LeaveGross(4, -100, 4);
    vat.LeaveType(1, "N", nullptr);
    EXPECT_EQ(vat.ShownDirectionEntry, 2);
    dialogs.ok("Levonható Helyesbítése választása esetén nem lehet negatív összeget megadni!");
    EXPECT_FALSE(vat.Accept());
    EXPECT_TRUE(dialogs.asked().last().lines.value(1).contains("153/C"));
}

TEST_F(VatAnalyticsTest, EuSalesWithoutPartnerCountryAreOnlyWarned)
{
    vat.in.ownEuNumber = false;
    vat.in.partnerCountry = "";
    vat.Open();
    typeIn(1, "N");
    vat.Lines.Record(1).EU = "I";
    vat.LeaveGross(1, 127, 1);
    dialogs.ok("A partner ország nincs megadva");
    EXPECT_TRUE(vat.Accept());
}

TEST_F(VatAnalyticsTest, ThePrecisionChoiceIsKeptPerYearAndJournal)
{
    folder.put("WZUNOTESTAFAFELULROL.INI", "[2012]\r\nK1=0\r\n");
    vat.in.paymentCode = "01";
    vat.Open();
    EXPECT_EQ(vat.PrecisionIndex, 0); // the older file, moved into the company folder
    EXPECT_FALSE(folder.exists("WZUNOTESTAFAFELULROL.INI"));
    EXPECT_TRUE(folder.exists("sema/WZUNOTEST/AFAFELULROL.INI"));

    vat.PrecisionIndex = 1;
    EXPECT_TRUE(vat.Accept());
    EXPECT_EQ(TBigIniFile(VatAnalytics::PrecisionSettingsFile(companyAlias))
                  .ReadInteger("2012", "K1", -1),
              1);

    // Another company keeps its own choices: payment code 03 preselects two
    // decimals there, and its OK writes into its own folder.
    VatAnalytics otherCompany(db, "WZUNOMASIK");
    otherCompany.in = vat.in;
    otherCompany.in.paymentCode = "03";
    otherCompany.Open();
    EXPECT_EQ(otherCompany.PrecisionIndex, 0);
    EXPECT_TRUE(otherCompany.Accept());
    EXPECT_EQ(TBigIniFile(VatAnalytics::PrecisionSettingsFile(companyAlias))
                  .ReadInteger("2012", "K1", -1),
              1);
    EXPECT_TRUE(folder.exists("sema/WZUNOMASIK/AFAFELULROL.INI"));

    // Payment code 03 preselects two decimals where nothing is stored; a top
    // rate of 25 (share 20) hides the choice.
    VatAnalytics other(db, companyAlias);
    other.in = vat.in;
    other.in.journal = "K2";
    other.in.paymentCode = "03";
    other.Open();
    EXPECT_EQ(other.PrecisionIndex, 0);
    VatAnalytics y2010(db, companyAlias);
    y2010.in = vat.in;
    y2010.in.vatDate = QDate(2010, 5, 5);
    y2010.Open();
    EXPECT_FALSE(y2010.PrecisionVisible);
    EXPECT_EQ(y2010.PrecisionIndex, 0);
}

TEST_F(VatAnalyticsTest, TheCopyModeTakesTheRememberedVouchersLines)
{
    vatLine(2011, "K5", "0007", 1, "AFATIPUS, AFASZ, BRUTTODEV, TENYLKIMUT, TELJDAT, PENZFORGAFA",
            "'TEL', '27', 127, '2011H05', '20110505', 'I'");
    VoucherCopyMode() = true;
    RememberedVoucher() = {2011, "K5", "0007", "BE"};
    vat.Open();
    const VatLineRecord &r = vat.Lines.Record(1);
    EXPECT_EQ(QStringList({r.EV, r.NAPLO, r.BIZSZAM, r.AFATIPUS, r.TENYLKIMUT}),
              QStringList({"2012", "K1", "0042", "TEL", ""}));
    EXPECT_TRUE(vat.Editable); // a copy is no declared voucher
    EXPECT_TRUE(vat.Lines.CashBasisVat);
    EXPECT_EQ(vat.VatDate, QDate(2012, 3, 15));
    EXPECT_DOUBLE_EQ(vat.Gross, 127);
}

TEST_F(VatAnalyticsTest, TheCommandFileGivesTheDefaultsOfTheNewVoucher)
{
    folder.put("cmd.xml", "<cmd><BIZONYLAT><AFA TIPUS=\"TEL5x\" AFAKULCS=\"18\" "
                          "EBIZSZAM=\"K-9\" AFAALAP=\"100.50\" AFAERT=\"18.09\" TARGYIE=\"IGEN\" "
                          "EU=\"NEM\"/></BIZONYLAT></cmd>");
    ASSERT_TRUE(cmd.Load(folder.file("cmd.xml")));
    vat.Open();
    const VatLineRecord &r = vat.Lines.Record(1);
    EXPECT_DOUBLE_EQ(r.BRUTTODEV, 118.59);
    EXPECT_DOUBLE_EQ(r.NETTODEV, 100.5);
    EXPECT_EQ(r.EBIZSZAM, "K-9");
    EXPECT_EQ(r.TE, "I");
    EXPECT_EQ(r.EU, "");
    vat.EnterType(1);
    EXPECT_EQ(r.AFATIPUS, "TEL5");
    EXPECT_EQ(r.AFASZ, "18");
}

TEST_F(VatAnalyticsTest, ClosingComputesTheSpecialTotals)
{
    vat.in.direction = "L";
    vat.Open();
    typeIn(1, "TEL");
    vat.LeaveVat(1, 100, 1);
    typeIn(2, "TEL");
    vat.LeaveVat(2, 50, 2);
    typeIn(3, "TEL5");
    vat.LeaveVat(3, 20, 3);
    typeIn(4, "EUIS");
    vat.LeaveVat(4, 27, 4);
    vat.ComputeSpecialTotals();
    EXPECT_DOUBLE_EQ(vat.TelephoneVat, 55);
    EXPECT_DOUBLE_EQ(vat.SelfAssessedVatTotal, 27);
}

} // namespace
