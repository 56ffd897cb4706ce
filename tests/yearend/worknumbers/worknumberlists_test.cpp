// The work-number listings on a small book, as a table of cases over the
// account and work-number conditions and the part positions; the totals
// table under the workstation key, the summarised result, the condition
// texts, the month check and the workbook export of every report.
#include "yearend/worknumbers/formmszkontrep.h"
#include "yearend/worknumbers/worknumberlists.h"

#include "reportprinter/workbookexport.h"
#include "tests/support/scopedenv.h"
#include "tests/support/scripteddialogs.h"
#include "tests/yearend/listfixture.h"

#include <gtest/gtest.h>

#include <QSpinBox>

using namespace wz;
using optalisttest::Line;

namespace {

class WorkNumbers : public ::testing::Test {
protected:
    optalisttest::ListBook book;

    void SetUp() override
    {
        book.accounts(2024, {"3811", "4541", "5111", "3111", "32", "911"});
        book.header("V1", "V1/1", "2024-03-05");
        book.lines("V1", "V1/1", {{"3811", "4541", 100, "VE", "", "", 0, 0, "AB123"}});
        book.header("V1", "V1/2", "2024-03-06");
        book.lines("V1", "V1/2", {{"4541", "3811", 40, "VE", "", "", 0, 0, "AB124"}});
        book.header("V1", "V1/3", "2024-03-07");
        book.lines("V1", "V1/3", {{"5111", "3111", 70, "VE", "", "", 0, 0, "-"}});
        book.header("V1", "V1/4", "2024-03-08");
        book.lines("V1", "V1/4", {{"32", "911", 5, "VE", "", "", 0, 0, "CD999"}});
        book.header("V1", "V1/5", "2024-03-09");
        book.lines("V1", "V1/5", {{"3811", "911", 50, "VE", "", "", 0, 0, "EF1"},
                                  {"911", "3811", 50, "VE", "", "", 0, 0, "EF1"}});
        // Another month and an excluded line stay out.
        book.header("V1", "V1/6", "2024-05-01");
        book.lines("V1", "V1/6", {{"3811", "911", 7, "VE", "", "", 0, 0, "AB125"}});
        book.header("V1", "V1/7", "2024-03-09");
        book.lines("V1", "V1/7", {{"3811", "911", 9, "VE", "", "S", 0, 0, "AB126"}});
    }
    static WorkNumberRequest Request()
    {
        WorkNumberRequest r;
        r.year = 2024;
        r.firstMonth = 0;
        r.lastMonth = 4;
        r.listDate = QDate(2024, 6, 1);
        r.workstationKey = "LSTA";
        return r;
    }
    // Work number, account, debit and credit of each detail row.
    QStringList Rows(const QString &name, const QString &band, const QStringList &fields) const
    {
        QList<QStringList> columns;
        for (const QString &f : fields)
            columns << book.field(name, band, f);
        QStringList out;
        for (int i = 0; i < columns.value(0).size(); ++i) {
            QStringList row;
            for (const QStringList &c : columns)
                row << c.value(i);
            out << row.join('|');
        }
        return out;
    }
};

TEST_F(WorkNumbers, ConditionsPickTheRows)
{
    struct Case {
        const char *what;
        std::function<void(WorkNumberRequest &)> set;
        QStringList rows; // work number|account|debit|credit
        QString accounts;
    } cases[] = {
        {"no class: every account", [](WorkNumberRequest &) {},
         {"-|3111|0.00|70.00", "-|5111|70.00|0.00", "AB123|3811|100.00|0.00",
          "AB123|4541|0.00|100.00", "AB124|3811|0.00|40.00", "AB124|4541|40.00|0.00",
          "CD999|32|5.00|0.00", "CD999|911|0.00|5.00", "EF1|3811|50.00|0.00",
          "EF1|3811|0.00|50.00", "EF1|911|50.00|0.00", "EF1|911|0.00|50.00"},
         "Fksz.feltétel nincs"},
        {"both accounts pass: listed twice",
         [](WorkNumberRequest &r) {
             r.classes = {3, 4};
             r.condition = WorkNumberCondition::Mask;
             r.mask = "AB%";
         },
         {"AB123|3811|100.00|0.00", "AB123|4541|0.00|100.00", "AB124|3811|0.00|40.00",
          "AB124|4541|40.00|0.00"},
         "Fök.szla osztályok: '3','4'"},
        {"part 03-05",
         [](WorkNumberRequest &r) {
             r.classes = {3};
             r.usePart = true;
             r.part = "03-05";
             r.condition = WorkNumberCondition::Interval;
             r.intervalFrom = "AB";
             r.intervalTo = "AC";
         },
         {"123|3811|100.00|0.00", "124|3811|0.00|40.00"}, "Fök.szla osztályok: '3'"},
        {"not empty drops \"-\"; a range as the server compares",
         [](WorkNumberRequest &r) {
             r.byRange = true;
             r.accountFrom = "311";
             r.accountTo = "319";
             r.condition = WorkNumberCondition::NotEmpty;
         },
         {}, "Fök.szla tartomány: 311 - 319"},
        {"a range takes 3111 and not 32",
         [](WorkNumberRequest &r) {
             r.byRange = true;
             r.accountFrom = "311";
             r.accountTo = "319";
         },
         {"-|3111|0.00|70.00"}, "Fök.szla tartomány: 311 - 319"},
    };
    for (const Case &c : cases) {
        WorkNumberRequest r = Request();
        c.set(r);
        EXPECT_EQ(WriteWorkNumberList(book.db, r, book.target), "MszKontlis");
        EXPECT_EQ(Rows("MszKontlis", "WDetail1", {"WField2", "WField3", "WFIELD11", "WFIELD13"}),
                  c.rows)
            << c.what;
        EXPECT_EQ(AccountConditionText(r), c.accounts) << c.what;
        reportprinter::ConvertReportToSheet(book.dataFile("MszKontlis"), QString());
    }
}

TEST_F(WorkNumbers, AccountFirstOrderAndTheTotalsTableOfTheWorkstation)
{
    WorkNumberRequest r = Request();
    r.classes = {3};
    r.accountFirst = true;
    EXPECT_EQ(WriteWorkNumberList(book.db, r, book.target), "KontMszlis");
    EXPECT_EQ(Rows("KontMszlis", "WDetail2", {"WField27", "WField26"}).mid(0, 2),
              (QStringList{"3111|-", "32|CD999"}));
    reportprinter::ConvertReportToSheet(book.dataFile("KontMszlis"), QString());

    r.totals = true;
    QString table;
    r.afterWorkTable = [&](const QString &name) {
        table = name;
        EXPECT_EQ(book.value("SELECT SUM(TART) FROM TMPMSZKONTOSSZLSTA WHERE KONT1='3811'"),
                  "150");
    };
    EXPECT_EQ(WriteWorkNumberList(book.db, r, book.target), "KontMszOsszlis");
    EXPECT_EQ(table, "TMPMSZKONTOSSZLSTA");
    EXPECT_EQ(book.value("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA="
                         "DATABASE() AND TABLE_NAME LIKE 'TMPMSZ%'"),
              "0");
    EXPECT_EQ(Rows("KontMszOsszlis", "WDetail4", {"WField44", "WField47", "WFEgyenleg4"}).value(2),
              "3811|AB123|T         100.00");
    reportprinter::ConvertReportToSheet(book.dataFile("KontMszOsszlis"), QString());
    r.accountFirst = false;
    EXPECT_EQ(WriteWorkNumberList(book.db, r, book.target), "MszKontOsszlis");
    reportprinter::ConvertReportToSheet(book.dataFile("MszKontOsszlis"), QString());
}

TEST_F(WorkNumbers, SummaryShowsABalancedNumberAsTAndSumsThePart)
{
    WorkNumberRequest r = Request();
    r.variant = WorkNumberVariant::Summary;
    r.classes = {3};
    EXPECT_EQ(WriteWorkNumberList(book.db, r, book.target), "MszKontOsszlis");
    EXPECT_EQ(Rows("MszKontOsszlis", "WDetail3", {"WField23", "WFEgyenleg3"}),
              (QStringList{"-|K          70.00", "AB123|T         100.00", "AB124|K          40.00",
                           "CD999|T           5.00", "EF1|T           0.00"}));
    reportprinter::ConvertReportToSheet(book.dataFile("MszKontOsszlis"), QString());
    r.usePart = true;
    r.part = "01-02";
    WriteWorkNumberList(book.db, r, book.target);
    EXPECT_EQ(Rows("MszKontOsszlis", "WDetail3", {"WField23", "WField25", "WField26"}).value(1),
              "AB|100.00|40.00");
    EXPECT_EQ(book.field("MszKontOsszlis", "WFooterVeg", "WFooterVegE"),
              QStringList{"K           5.00"});
}

TEST_F(WorkNumbers, WorkbookShowsEachRowsBalanceBySideOfItsAccount)
{
    WorkNumberRequest r = Request();
    r.condition = WorkNumberCondition::Mask;
    r.mask = "AB%";
    WriteWorkNumberList(book.db, r, book.target);
    const reportprinter::TWorkbookSheet sheet =
        reportprinter::ConvertReportToSheet(book.dataFile("MszKontlis"), QString());
    QStringList balances;
    for (int row = 0; row <= sheet.LastRow(); ++row)
        if (const reportprinter::TWorkbookCell *m = sheet.Cell(12, row); m && m->isNumber)
            balances << sheet.CellText(1, row) + "=" + QString::number(m->number);
    // Debit less credit on 3811, credit less debit on 4541.
    EXPECT_EQ(balances, (QStringList{"3811=100", "4541=100", "3811=-40", "4541=-40"}));
}

TEST(WorkNumberTexts, ConditionsPartsAndBalances)
{
    WorkNumberRequest r;
    r.condition = WorkNumberCondition::Mask;
    r.mask = "12%";
    EXPECT_EQ(WorkNumberConditionText(r), "Munkaszám maszk: 12%");
    r.usePart = true;
    r.part = "03-05";
    EXPECT_EQ(WorkNumberConditionText(r), "Munkaszám maszk: 12%, Msz. részlet: 03-05");
    EXPECT_EQ(WorkNumberPart(r), std::make_pair(3, 3));
    r.usePart = false;
    EXPECT_EQ(WorkNumberPart(r), std::make_pair(1, 255));
    r.variant = WorkNumberVariant::PartAccounts;
    r.classes = {1, 2};
    r.condition = WorkNumberCondition::All;
    EXPECT_EQ(WorkNumberConditionText(r), "Minden munkaszám, Figyelembe vett MSZ részlet: 03-05");
    EXPECT_EQ(AccountConditionText(r), "Számla osztályok: '1','2'");
    EXPECT_EQ(RowBalanceText(10, 10), "T           0.00");
    EXPECT_EQ(FooterBalanceText(10, 12.5), "K           2.50");
}

TEST_F(WorkNumbers, FormRefusesMonthsOutOfOrder)
{
    wztest::ScriptedDialogs dialogs;
    TFormMszOszRep form(book.db);
    form.EditHoTol->setValue(5);
    form.EditHoig->setValue(3);
    dialogs.ok("Hibás a hónap megadása!");
    form.BtnOKClick();
    EXPECT_EQ(form.Request().classes, (QList<int>{1, 2, 5, 6, 7, 8, 9}));
    EXPECT_EQ(form.Request().condition, WorkNumberCondition::All);
}

TEST_F(WorkNumbers, ThePartFormClosesAfterItsReportTheAccountFormStays)
{
    book.putReportPrinter();
    wztest::ScopedEnv programDir("WZUNO_PROGRAM_DIR", book.folder.path().toLocal8Bit());
    TFormMszKontRep stays(book.db);
    stays.EditEv->setValue(2024);
    stays.BtnOKClick();
    EXPECT_EQ(stays.result(), 0);
    TFormMszRKontRep closes(book.db);
    closes.EditEv->setValue(2024);
    EXPECT_EQ(closes.Request().part, "01-12");
    EXPECT_TRUE(closes.Request().usePart);
    closes.BtnOKClick();
    EXPECT_EQ(closes.result(), QDialog::Accepted);
    EXPECT_EQ(book.printerRuns().filter(".xml"),
              (QStringList{book.target.privateDir + "MszKontlis.xml",
                           book.target.privateDir + "MszKontlis.xml"}));
    EXPECT_TRUE(book.dataText("MszKontlis").contains("Figyelembe vett MSZ részlet: 01-12"));
}

} // namespace
