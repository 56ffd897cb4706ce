// The cash report on a small book: the adding-together by the shortened
// number, the basic report's split by partner, the carried-in balance, the
// error list, the currency condition, the decimals of one run, a failed run
// and two workstations at once; the form's error panel and its printout.
#include "yearend/cash/cashreport.h"
#include "yearend/cash/formpnzjelrep.h"

#include "core/controls/dateedit.h"
#include "core/settings/biginifile.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "reportprinter/workbookexport.h"
#include "tests/support/scopedenv.h"
#include "tests/support/scripteddialogs.h"
#include "tests/yearend/listfixture.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QUrl>

using namespace wz;
using optalisttest::Line;

namespace {

class CashFileCatcher : public QObject {
    Q_OBJECT
public:
    CashFileCatcher() { QDesktopServices::setUrlHandler("file", this, "open"); }
    ~CashFileCatcher() override { QDesktopServices::unsetUrlHandler("file"); }
    QStringList opened;
public slots:
    void open(const QUrl &url) { opened.append(url.toLocalFile()); }
};

class CashReport : public ::testing::Test {
protected:
    optalisttest::ListBook book;

    void SetUp() override
    {
        book.accounts(2024, {"3811:Pénztár", "3812:Valuta pénztár", "492:Záró mérleg",
                             "491:Nyitó mérleg", "911:Árbevétel", "311:Vevők", "529:Költség"});
        book.partner("00000001", "Alfa Bt.");
        book.partner("00000002", "Béta Kft.");
        // The opening line lies in the range: carried in, not listed.
        book.header("N1", "NY001", "2024-01-01");
        book.lines("N1", "NY001", {{"3811", "491", 200, "NY"}});
        book.header("P1", "P1/001/1", "2024-02-05", "HUF", 0, "Bevét");
        book.lines("P1", "P1/001/1", {{"3811", "911", 1000, "PT", "00000001"}});
        book.header("P1", "P1/001/2", "2024-02-05");
        book.lines("P1", "P1/001/2", {{"3811", "911", 500, "PT", "00000001"}});
        // A receipt with one payment line is shown net of it.
        book.header("P1", "P1/003", "2024-02-07");
        book.lines("P1", "P1/003",
                   {{"3811", "911", 800, "PT", "00000001"}, {"311", "3811", 100, "PT", "00000001"}});
        // Two partners on one receipt.
        book.header("P1", "P1/004", "2024-02-20");
        book.lines("P1", "P1/004", {{"3811", "911", 400, "PT", "00000001"},
                                    {"3811", "911", 600, "PT", "00000002"}});
        book.header("P1", "P1/002", "2024-03-01");
        book.lines("P1", "P1/002", {{"529", "3811", 4900, "PT", "00000002"}});
        // The closing balance's line counts nowhere; an excluded one neither.
        book.header("P1", "Z1", "2024-03-31");
        book.lines("P1", "Z1", {{"3811", "492", 999}});
        book.header("P1", "P1/005", "2024-03-02");
        book.lines("P1", "P1/005", {{"3811", "911", 777, "PT", "", "S"}});
    }

    static CashReportRequest Request(int length = 6)
    {
        CashReportRequest r;
        r.from = QDate(2024, 1, 1);
        r.to = QDate(2024, 3, 31);
        r.listDate = QDate(2024, 4, 2);
        r.today = QDate(2024, 4, 2);
        r.numberLength = length;
        r.workstationKey = "LSTA";
        return r;
    }
    QStringList Rows() const
    {
        QStringList out;
        const QStringList numbers = book.field("Pnzjel", "WDetail1", "WFIELD2");
        const QStringList receipts = book.field("Pnzjel", "WDetail1", "WFIELD6");
        const QStringList payments = book.field("Pnzjel", "WDetail1", "WFIELD7");
        const QStringList balances = book.field("Pnzjel", "WDetail1", "WFGE");
        for (int i = 0; i < numbers.size(); ++i)
            out << numbers[i].trimmed() + "|" + receipts[i] + "|" + payments[i] + "|" + balances[i];
        return out;
    }
};

TEST_F(CashReport, AddsShortenedNumbersTogetherCarriesInAndListsTheCreditBalance)
{
    const CashReportResult result = WriteCashReport(book.db, Request(6), book.target);
    book.expectGolden("Pnzjel", "Pnzjel");
    EXPECT_EQ(Rows(), (QStringList{"Áthozat|200|0|200 T", "P1/001|1 500|0|1 700 T",
                                   "P1/003|700|0|2 400 T", "P1/004|1 000|0|3 400 T",
                                   "P1/002|0|4 900|1 500 K"}));
    EXPECT_EQ(result.errors, 1);
    EXPECT_EQ(result.errorList,
              (QStringList{"     Minta Kft. Pénztár hibalista 2024.04.02", " ",
                           "     Követel egyenleg P1 P1/002     2024.03.01       -1500.00"}));
    EXPECT_EQ(book.field("Pnzjel", "WFooter1", "WFLST"), QStringList{"3 200"});
    EXPECT_EQ(book.field("Pnzjel", "WFooter1", "WFLSK"), QStringList{"4 900"});
    EXPECT_EQ(book.field("Pnzjel", "WFooter1", "WFATHE2"), QStringList{"200"});
    EXPECT_EQ(book.field("Pnzjel", "WFooter1", "WFGSET"), QStringList{""});
    EXPECT_EQ(book.field("Pnzjel", "WFooter1", "WFGSEK"), QStringList{"1 500"});
    // The header text of the first voucher names the row; a text equal to
    // the partner is not shown.
    EXPECT_EQ(book.field("Pnzjel", "WDetail1", "WFIELD13").value(1), "Bevét");
    // The derived values stay mended; the work tables are gone.
    EXPECT_EQ(book.rows("SELECT ALL2 FROM BIZFEJ WHERE TIPUS='P1' AND BIZSZAM LIKE 'P1/00%'"
                        " ORDER BY BIZSZAM"),
              (QStringList{"B", "B", "K", "B", "B", "B"}));
    EXPECT_EQ(book.value("SELECT IRANY FROM BIZTET WHERE BIZSZAM='P1/003' AND SORSZAM=2"), "-");
    EXPECT_EQ(book.value("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA="
                         "DATABASE() AND TABLE_NAME LIKE 'WPNZ%'"),
              "0");

    // The whole number: the two sub-vouchers apart.
    WriteCashReport(book.db, Request(10), book.target);
    EXPECT_EQ(Rows().mid(1, 2), (QStringList{"P1/001/1|1 000|0|1 200 T", "P1/001/2|500|0|1 700 T"}));
}

TEST_F(CashReport, BasicReportSplitsByVoucherPartnerAndCounterAccount)
{
    CashReportRequest r = Request(6);
    r.basic = true;
    r.rounded = false;
    WriteCashReport(book.db, r, book.target);
    EXPECT_EQ(Rows(), (QStringList{"Áthozat|200.00|0.00|200.00 T", "P1/001/1|1 000.00|0.00|1 200.00 T",
                                   "P1/001/2|500.00|0.00|1 700.00 T", "P1/003|800.00|0.00|2 500.00 T",
                                   "P1/003|-100.00|0.00|2 400.00 T", "P1/004|400.00|0.00|2 800.00 T",
                                   "P1/004|600.00|0.00|3 400.00 T", "P1/002|0.00|4 900.00|1 500.00 K"}));
    EXPECT_EQ(book.field("Pnzjel", "WDetail1", "WFIELD8").mid(5, 2),
              (QStringList{"Alfa Bt.", "Béta Kft."}));
}

TEST_F(CashReport, ForeignCurrencyKeepsToItsVouchersAndTheRunKeepsItsDecimals)
{
    book.header("P2", "P2/000", "2024-01-10", "EUR");
    book.lines("P2", "P2/000", {{"3812", "911", 2000, "PT", "", "", 5, 0}});
    book.header("P2", "P2/009", "2024-01-12", "USD");
    book.lines("P2", "P2/009", {{"3812", "911", 2500, "PT", "", "", 7, 7}});
    book.header("P2", "P2/001", "2024-02-05", "EUR");
    book.lines("P2", "P2/001", {{"3812", "911", 4000, "PT", "", "", 10, 10}});
    book.header("P2", "P2/002", "2024-02-06", "USD");
    book.lines("P2", "P2/002", {{"3812", "911", 3000, "PT", "", "", 8, 8}});
    CashReportRequest r = Request(10);
    r.cashAccount = "3812";
    r.from = QDate(2024, 2, 1);
    r.currency = "EUR";
    WriteCashReport(book.db, r, book.target);
    // The linked amount of the older EUR line was mended to its currency amount.
    EXPECT_EQ(Rows(), (QStringList{"Áthozat|5|0|5 T", "P2/001|10|0|15 T"}));
    EXPECT_EQ(book.field("Pnzjel", "WFooter1", "WFLST"), QStringList{"10"});
    EXPECT_EQ(book.field("Pnzjel", "WFooter1", "WFGSET"), QStringList{"15"});

    // A failed rounded run leaves the next listing its two decimals.
    r.afterWorkTables = [&] { SqlExec(book.db, "SELECT * FROM NINCSILYEN"); };
    EXPECT_THROW(WriteCashReport(book.db, r, book.target), EDatabaseError);
    EXPECT_EQ(book.value("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA="
                         "DATABASE() AND TABLE_NAME LIKE 'WPNZ%'"),
              "0");
    r.afterWorkTables = {};
    r.rounded = false;
    WriteCashReport(book.db, r, book.target);
    EXPECT_EQ(Rows(), (QStringList{"Áthozat|5.00|0.00|5.00 T", "P2/001|10.00|0.00|15.00 T"}));
}

TEST_F(CashReport, TwoWorkstationsListOneCompanyEachWithItsOwnRows)
{
    TUniSQLDatabase other;
    wztest::UseTestServer(other, book.scratch.name());
    other.Connect();
    optalisttest::ListBook *b = &book;
    ListingTarget otherTarget = book.target;
    otherTarget.privateDir = book.folder.path() + "lstb/";
    QDir().mkpath(otherTarget.privateDir);
    CashReportRequest a = Request(6);
    a.afterWorkTables = [&] {
        // The second workstation lists the whole numbers meanwhile.
        CashReportRequest second = Request(10);
        second.workstationKey = "LSTB";
        WriteCashReport(other, second, otherTarget);
    };
    WriteCashReport(book.db, a, book.target);
    EXPECT_EQ(Rows().value(1), "P1/001|1 500|0|1 700 T");
    b->target = otherTarget;
    EXPECT_EQ(Rows().mid(1, 2), (QStringList{"P1/001/1|1 000|0|1 200 T", "P1/001/2|500|0|1 700 T"}));
}

TEST_F(CashReport, DataFileConvertsThroughTheWorkbookExport)
{
    WriteCashReport(book.db, Request(6), book.target);
    const reportprinter::TWorkbookSheet sheet =
        reportprinter::ConvertReportToSheet(book.dataFile("Pnzjel"), QString());
    EXPECT_GT(sheet.LastRow(), 5);
}

TEST(CashReportTexts, BalanceAndErrorLines)
{
    EXPECT_EQ(CashBalanceText(1234.5, 2), "1 234.50 T");
    EXPECT_EQ(CashBalanceText(0, 0), "0 T");
    EXPECT_EQ(CashBalanceText(-1500, 0), "1 500 K");
    EXPECT_EQ(CashErrorLine("P", "12", QDate(2024, 1, 2), -3.5),
              "     Követel egyenleg P  12         2024.01.02          -3.50");
}

class CashReportForm : public CashReport {
protected:
    wztest::ScriptedDialogs dialogs;
    void SetUp() override
    {
        CashReport::SetUp();
        book.putReportPrinter();
        book.folder.put("Penzek.ini", "HUF\r\nEUR\r\n");
    }
};

TEST_F(CashReportForm, ErrorPanelComesFirstAndThePrinterOnlyAfterTovabb)
{
    wztest::ScopedEnv programDir("WZUNO_PROGRAM_DIR", book.folder.path().toLocal8Bit());
    CashFileCatcher catcher;
    TFormPnzjelRep form(book.db);
    form.show();
    EXPECT_EQ(form.EditFksz->text(), "3811");
    EXPECT_EQ(form.EditZaro->text(), "492");
    EXPECT_EQ(form.SpinHossz->value(), 10);
    EXPECT_TRUE(form.CBkerekit->isChecked());
    form.CBpenznem->setCurrentText("EUR");
    EXPECT_FALSE(form.CBkerekit->isChecked());
    form.CBpenznem->setCurrentText("HUF");
    form.dateEditTol->SetValue(QDate(2024, 1, 1));
    form.dateEditIg->SetValue(QDate(2024, 3, 31));
    form.SpinHossz->setValue(6);
    form.BTnOkClick();
    EXPECT_FALSE(form.PanelHiba->isHidden());
    EXPECT_EQ(form.ListBoxHiba->count(), 3);
    EXPECT_TRUE(book.printerRuns().isEmpty());

    form.Button2Click();
    QFile prn(book.target.privateDir + "Penztarhiba.prn");
    ASSERT_TRUE(prn.open(QIODevice::ReadOnly));
    const QByteArray bytes = prn.readAll();
    EXPECT_TRUE(bytes.endsWith(" 2024.03.01       -1500.00\r\n"));
    EXPECT_TRUE(bytes.contains(EncodeText(u"Követel egyenleg P1", CodePage::Windows1250)));
    EXPECT_EQ(catcher.opened, QStringList{book.target.privateDir + "Penztarhiba.prn"});
    EXPECT_TRUE(book.printerRuns().isEmpty());

    form.Button1Click();
    EXPECT_EQ(book.printerRuns(),
              (QStringList{book.target.privateDir + "Pnzjel.xml", book.folder.path() + "sema/alap/",
                           book.folder.path() + "sema/WZUNOTESZT/"}));
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // The inputs are kept for the company.
    const TBigIniFile ini(CashReportSettingsFile(book.folder.path(), "WZUNOTESZT"));
    EXPECT_EQ(ini.ReadString("PJELENT", "BSZHOSSZ", ""), "6");
    EXPECT_EQ(ini.ReadString("PJELENT", "FKSZ", ""), "3811");
}

} // namespace

#include "cashreport_test.moc"
