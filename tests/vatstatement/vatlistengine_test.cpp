// The VAT listing engine on a small definition file of the test's own: the
// analytics and the printed return as report data files, and the return
// rows the category rules fill.
#include "tests/support/golden.h"
#include "tests/support/scripteddialogs.h"
#include "tests/vatstatement/vatenginefixture.h"

using namespace wz;
using namespace vattest;

TEST_F(VatListing, AnalyticsRowsAndReturnOfAPayableAndAPartlyDeductibleType)
{
    writeDefinition("afa2024e.ini", engineDefinition());
    wztest::ScriptedDialogs dialogs;
    auto e = engine();
    e->lines = {vatLine("F N27", 1000, 270, 3), vatLine("F N27", 1000, 270, 3),
                vatLine("L TEL", 1000, 270)};
    bool menuOpened = false;
    e->OpenPrintoutsMenu = [&menuOpened] { menuOpened = true; };
    e->Run("2024H03");

    EXPECT_EQ(e->FormBase[5], 2000);
    EXPECT_EQ(e->FormVat[5], 540);
    EXPECT_EQ(e->RowCount[5], 2);
    EXPECT_DOUBLE_EQ(e->FormBase[65], 700);
    EXPECT_DOUBLE_EQ(e->FormVat[65], 189);
    EXPECT_DOUBLE_EQ(e->FormVat[36], 540);
    EXPECT_DOUBLE_EQ(e->FormVat[76], 189);
    EXPECT_EQ(e->computed, 1);
    EXPECT_TRUE(menuOpened);

    const QString analytics = squeezed("AFAAnal");
    EXPECT_TRUE(analytics.contains("WFIELDTIPUSSUM=F N27 Összesen 0 0 0 0 2000 540 2.540"))
        << analytics.toStdString();
    EXPECT_TRUE(analytics.contains("WFIELDTIPUSSUM2= Korrekció -300 -81 0 0 0 0 -381"));
    EXPECT_TRUE(analytics.contains("minden egyes sor 70%-a, kerekitve kerül beszámitásra"));
    EXPECT_TRUE(analytics.contains("ÁFA egyenleg (Fizetendő - Levonható) 351.00"));
    EXPECT_TRUE(analytics.contains("Levonható Telefon (70%-ban levonható) 700.00 alaphoz "
                                   "189.00 ÁFA (tájékoztató jellegü adat)"));
    wztest::ExpectGolden(data("AFAAnal"), "tests/vatstatement/golden", "AFAAnal.xml");
    wztest::ExpectGolden(data("AFA65"), "tests/vatstatement/golden", "AFA65.xml");
    EXPECT_EQ(dialogs.asked().size(), 0);
}

// One listing per case on the same definition file.
TEST_F(VatListing, PartialDeductionSelfRevisionUnpaidVatAndAnEmptyListing)
{
    writeDefinition("afa2024e.ini", engineDefinition());
    const struct Case {
        const char *name;
        std::vector<TVatListLine> lines;
        bool unpaidOption;
        std::function<void(ListedEngine &, const QString &analytics)> check;
    } cases[] = {
        {"TEL5 takes off its rounded half",
         {vatLine("L TEL5", 1001, 270)},
         false,
         [](ListedEngine &e, const QString &a) {
             EXPECT_DOUBLE_EQ(e.FormBase[69], 500);
             EXPECT_DOUBLE_EQ(e.FormVat[69], 135);
             EXPECT_TRUE(a.contains("Telefon 50% levonható 500.00 alaphoz 135.00 ÁFA "
                                    "(tájékoztató jellegü adat)"))
                 << a.toStdString();
             EXPECT_TRUE(a.contains("kerekített 50%-a kerül beszámitásra"));
         }},
        {"SZGJ corrects by half",
         {vatLine("L SZGJ", 1000, 270)},
         false,
         [](ListedEngine &e, const QString &a) {
             EXPECT_DOUBLE_EQ(e.FormBase[69], 500);
             EXPECT_TRUE(a.contains("WFIELDTIPUSSUM2= Korrekció -500 -135 0 0 0 0 -635"))
                 << a.toStdString();
             EXPECT_TRUE(a.contains("minden egyes sor 50%-a, kerekitve"));
         }},
        {"a line of another period is listed only, on a page of its own",
         {vatLine("L N27", 1000, 270), vatLine("L N27", 500, 135, 1, "2024H01")},
         false,
         [](ListedEngine &e, const QString &a) {
             EXPECT_DOUBLE_EQ(e.FormBase[63], 1000);
             EXPECT_DOUBLE_EQ(e.FormVat[63], 270);
             EXPECT_TRUE(e.SelfRevisionSeen);
             const qsizetype page = a.indexOf("<NEWPAGE></NEWPAGE>");
             ASSERT_GE(page, 0);
             EXPECT_GT(a.indexOf("TIPUSIDOSZAK=2024 01. havi bevallás ÖNREVIZIÓ"), page);
             EXPECT_TRUE(a.contains("Levonható Belföldi beszerzés 1 000.00 alaphoz 270.00"));
         }},
        {"unpaid VAT never reaches the flagged rows",
         [] {
             TVatListLine unpaid = vatLine("L KFA", 1000, 270, 1, "2023H11");
             unpaid.TE = unpaid.APPORT = unpaid.EU = unpaid.EVA = QStringLiteral("I");
             TVatListLine flagged = vatLine("L N27", 100, 27);
             flagged.TE = flagged.EVA = QStringLiteral("I");
             return std::vector<TVatListLine>{flagged, unpaid};
         }(),
         true,
         [](ListedEngine &e, const QString &a) {
             EXPECT_DOUBLE_EQ(e.FormBase[71], 100);
             EXPECT_DOUBLE_EQ(e.FormBase[72], 0);
             EXPECT_DOUBLE_EQ(e.FormBase[73], 0);
             EXPECT_DOUBLE_EQ(e.EvaBase, 100);
             EXPECT_DOUBLE_EQ(e.EvaVat, 27);
             EXPECT_TRUE(e.CarriedForwardSeen);
             EXPECT_FALSE(e.SelfRevisionSeen);
             EXPECT_TRUE(a.contains("minden%"));
             EXPECT_FALSE(a.contains("Nincs kifizetetlen"));
         }},
        {"a last group that nets to nothing shows no total of the group before",
         {vatLine("F N27", 1000, 270, 3), vatLine("L N27", 100, 27), vatLine("L N27", -100, -27)},
         false,
         [](ListedEngine &, const QString &a) {
             EXPECT_EQ(a.count("WFIELDTIPUSSUM=F N27 Összesen"), 1) << a.toStdString();
             EXPECT_FALSE(a.contains("WFIELDTIPUSSUM=L N27"));
         }},
        {"no line still writes both reports",
         {},
         true,
         [](ListedEngine &e, const QString &a) {
             EXPECT_TRUE(a.contains("Nincs kifizetetlen levonható ÁFA."));
             EXPECT_FALSE(a.contains("Összesítés"));
             EXPECT_TRUE(a.endsWith("</REPORT>"));
             EXPECT_EQ(e.computed, 1);
             for (int r = 1; r <= TVatListEngine::FormRowCount; ++r)
                 ASSERT_EQ(e.FormBase[size_t(r)], 0) << r;
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        wztest::ScriptedDialogs dialogs;
        auto e = engine();
        e->lines = c.lines;
        e->Options.UnpaidAnalytics = c.unpaidOption;
        e->Run("2024H03");
        c.check(*e, squeezed("AFAAnal"));
        EXPECT_TRUE(squeezed("AFA65").contains("SOR65= 2 76. Sor 76"));
    }
}

// The summary's rows and the remaps by the listing's year.
TEST_F(VatListing, TheYearDecidesTheSummaryRowsAndThe2004Remaps)
{
    const QString fixedAsset = engineCategory("F N", "Belföldi ügylet", " 51827",
                                              {{kPair1, "  3"}, {kPair2, "  5"}, {kRowTE, " 40"}});
    const QStringList keywords2013{"FIZET_T   40", "FIZET_A   41", "LEVON_A   81"};
    auto file = [&](const QStringList &tail) {
        return QStringList{"VERZIÓ: 8.01", fixedAsset} + engineLayoutAndKeywords().mid(0, 82) +
               tail;
    };
    auto asset = [](const QString &period) {
        TVatListLine l = vatLine("F N", 1000, 50, 1, period);
        l.TE = QStringLiteral("I");
        return l;
    };
    const struct Case {
        const char *name;
        QString periodId;
        QStringList definition;
        std::vector<TVatListLine> lines;
        std::function<void(ListedEngine &, const QString &)> check;
    } cases[] = {
        {"2013 takes the fixed-asset row of its file",
         "2013H03",
         file(keywords2013),
         {asset("2013H03")},
         [](ListedEngine &e, const QString &a) {
             EXPECT_DOUBLE_EQ(e.FormBase[40], 1000);
             EXPECT_TRUE(a.contains("- Ebből tárgyi eszköz ért. 1 000.00 alaphoz 50.00 ÁFA"))
                 << a.toStdString();
             EXPECT_TRUE(a.contains("Összes fizetendő 1 000.00 alaphoz 50.00 ÁFA"));
         }},
        {"2012 keeps the rows of its table",
         "2012H03",
         file(keywords2013),
         {asset("2012H03")},
         [](ListedEngine &e, const QString &a) {
             EXPECT_DOUBLE_EQ(e.FormBase[40], 1000);
             EXPECT_TRUE(a.contains("- Ebből tárgyi eszköz ért. 0.00 alaphoz 0.00 ÁFA"));
         }},
        {"2004 puts a line performed in 2003 on the rows of the old rates", "2004H06", file({}),
         [] {
             TVatListLine old = vatLine("F N", 100, 5, 1, "2004H06");
             old.Net2 = 200;
             old.Vat2 = 30;
             old.PerformanceDate = QStringLiteral("20031231");
             TVatListLine now = vatLine("F N", 1000, 50, 1, "2004H06");
             now.Net2 = 2000;
             now.Vat2 = 300;
             now.PerformanceDate = QStringLiteral("20040601");
             return std::vector<TVatListLine>{old, now};
         }(),
         [](ListedEngine &e, const QString &) {
             EXPECT_DOUBLE_EQ(e.FormBase[2], 100);
             EXPECT_DOUBLE_EQ(e.FormBase[4], 200);
             EXPECT_DOUBLE_EQ(e.FormBase[3], 1000);
             EXPECT_DOUBLE_EQ(e.FormBase[5], 2000);
             // Before May 2004 a row counts the group's lines.
             EXPECT_EQ(e.RowCount[2], 1);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writeDefinition("afa" + c.periodId.left(4) + "e.ini", c.definition);
        wztest::ScriptedDialogs dialogs;
        auto e = engine();
        e->lines = c.lines;
        e->Run(c.periodId);
        c.check(*e, squeezed("AFAAnal"));
    }
}

TEST_F(VatListing, OptionProgramAListsWithItsOwnSettings)
{
    QStringList definition{
        "VERZIÓ: 8.01",
        engineCategory("L SZGJ", "Személygépkocsi javítás", "25    ", {{kPair1, " 69"}}),
        engineCategory("L TEL", "Telefon", "25    ", {{kPair1, " 65"}})};
    definition += engineLayoutAndKeywords();
    writeDefinition("afa2012e.ini", definition);
    wztest::ScriptedDialogs dialogs;
    auto e = engine(TVatEngineEdition::OptionA);
    e->Options.OriginalNoOwnLine = true;
    e->PrintAllRows = false;
    e->lines = {vatLine("L SZGJ", -100, -23, 1, "2012H03"),
                vatLine("L TEL", 1000, 250, 1, "2012H03")};
    e->Run("2012H03");

    const QString a = squeezed("AFAAnal");
    // No SZGJ family: the whole line counts, and no correction is shown.
    EXPECT_DOUBLE_EQ(e->FormBase[69], -100);
    EXPECT_TRUE(a.contains(
        "WFIELDTIPUSSUM=L SZGJ Összesen -100 -23 0 0 0 0 -.123 WFIELDTIPUSSUM2= WFIELDTIPUSSUM3="))
        << a.toStdString();
    EXPECT_TRUE(a.contains("SZ-2024/17")); // the original number stays in the line
    EXPECT_TRUE(a.contains("minen egyes sor 70%-a"));
    EXPECT_TRUE(a.contains("WFIELDTIPUSSUM=ÁFA analitika vége"));
    EXPECT_EQ(e->OSSZFIZ, -1); // no keyword lines
    EXPECT_EQ(e->FORDITOTTAK, "");
    // Every line of the return is printed.
    EXPECT_TRUE(squeezed("AFA65").contains("SOR65= 2 01. Sor 01 0 0"));
}

TEST_F(VatListing, ATypeWithoutACategoryIsNamedOnceWithItsLinesListedButAddsNothing)
{
    writeDefinition("afa2024e.ini", engineDefinition());
    auto numbered = [](const QString &type, int number, const QString &period = "2024H03") {
        TVatListLine l = vatLine(type, 1000, 270, type == "F N27" ? 3 : 1, period);
        l.VoucherNo = l.ShownNo = QString("%1").arg(number, 4, 10, QLatin1Char('0'));
        return l;
    };
    auto e = engine();
    QStringList named;
    for (int n = 1; n <= 100; ++n) {
        e->lines.push_back(numbered("L XYZ", n));
        named << QString("2024 BE %1").arg(n, 4, 10, QLatin1Char('0'));
    }
    e->lines.push_back(numbered("L XYZ", 7)); // a second line of one voucher
    e->lines.push_back(numbered("F QQ", 300));
    e->lines.push_back(numbered("F N27", 301));
    e->lines.push_back(numbered("L XYZ", 200, "2024H01")); // a self-revision
    named << "2024 BE 0200";

    wztest::ScriptedDialogs dialogs;
    dialogs.ok("Hibás ÁFA kategoria L XYZ").ok("Hibás ÁFA kategoria F QQ");
    e->Run("2024H03");
    ASSERT_EQ(dialogs.asked().size(), 2);
    EXPECT_EQ(dialogs.asked()[0].lines.value(1), named.join(", "));
    EXPECT_EQ(dialogs.asked()[1].lines.value(1), "2024 BE 0300");
    // Only the known type reaches the return.
    for (int r = 1; r <= TVatListEngine::FormRowCount; ++r)
        ASSERT_EQ(e->FormBase[size_t(r)], r == 5 || r == 36 ? 1000 : 0) << r;
    const QString a = squeezed("AFAAnal");
    EXPECT_TRUE(a.contains("WFIELDTIPUSNEV=L XYZ WFIELDTIPUSIDOSZAK")) << a.toStdString();
    EXPECT_TRUE(a.contains("Fiz.mód 0% 12% 25% összesen"));
    EXPECT_TRUE(a.contains("SOR1=24.03.05 24 BE 0100 SZ-2024/17 24.03.04 1 1000 270"));
    EXPECT_TRUE(a.contains("SOR1=24.03.05 24 BE 0200"));
}
