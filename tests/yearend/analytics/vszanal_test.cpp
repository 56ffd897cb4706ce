// The customer/supplier analytics on a small book: balances by the account's
// direction, open items, ageing buckets and lines, the partner repair, odd
// links, the date kinds, the parameter rules and the workbook export of the
// three lists.
#include "reportprinter/workbookexport.h"
#include "tests/support/scopedenv.h"
#include "tests/support/scripteddialogs.h"
#include "tests/yearend/analytics/vszanalfixture.h"
#include "yearend/analytics/formvszanal.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimer>

using namespace wz;
using wztest::BandsOf;
using wztest::DataBand;

namespace {

class VszAnal : public ::testing::Test {
protected:
    wztest::VszAnalBook book;

    // A customer invoice of 1000 on 311 settled by a bank line of 400, and
    // a supplier invoice of 1000 on 454 settled by 400.
    void invoicesAndPayments()
    {
        book.head("VE", "V001", "KI", "2024-03-01", "2024-03-31");
        book.line("VE", "V001", 1, {"311", "911", 1000, "00000100"});
        book.head("F1", "B001", "BA", "2024-04-10", "2024-04-10");
        book.line("F1", "B001", 1, {"384", "311", 400, "00000100", "VE", "V001"});
        book.head("SZ", "S001", "BE", "2024-03-01", "2024-03-31");
        book.line("SZ", "S001", 1, {"511", "454", 1000, "00000200"});
        book.head("F1", "B002", "BA", "2024-04-12", "2024-04-12");
        book.line("F1", "B002", 1, {"454", "384", 400, "00000200", "SZ", "S001"});
    }
};

TEST_F(VszAnal, BalancesStandByTheAccountsDirection)
{
    invoicesAndPayments();
    struct Case {
        const char *account;
        const char *debit, *credit, *debitBalance, *creditBalance;
    };
    for (const Case &c : {Case{"31", "1 000.00", "400.00", "600.00", ""},
                          Case{"45", "400.00", "1 000.00", "", "600.00"}}) {
        SCOPED_TRACE(c.account);
        const QList<DataBand> items = book.run(book.Params(c.account, VszAnalKind::Items));
        const QList<DataBand> footers = BandsOf(items, "WFOOTER5");
        ASSERT_EQ(footers.size(), 1);
        EXPECT_EQ(footers[0].values["WFSZT"], c.debit);
        EXPECT_EQ(footers[0].values["WFSZK"], c.credit);
        EXPECT_EQ(footers[0].values["WFSZKE"], c.debitBalance);
        EXPECT_EQ(footers[0].values["WFSZTE"], c.creditBalance);
        const QList<DataBand> vouchers =
            BandsOf(book.run(book.Params(c.account, VszAnalKind::VoucherTotals)), "WDETAIL1");
        ASSERT_EQ(vouchers.size(), 1);
        EXPECT_EQ(vouchers[0].values["WFIELD13"], "600.00");
        const QList<DataBand> partners =
            BandsOf(book.run(book.Params(c.account, VszAnalKind::PartnerTotals)), "WDETAIL2");
        ASSERT_EQ(partners.size(), 1);
        EXPECT_EQ(partners[0].values["WFIELD27"], "600.00");
    }
    // The work tables went with the run.
    EXPECT_TRUE(book.rows("SHOW TABLES LIKE 'WS1W%'").isEmpty());
    EXPECT_TRUE(book.rows("SHOW TABLES LIKE 'WPJAVIT%'").isEmpty());
}

TEST_F(VszAnal, TheReportPrinterGetsTheDataFileAndBothTemplateFolders)
{
    invoicesAndPayments();
    wztest::ScopedEnv programDir("WZUNO_PROGRAM_DIR", book.folder.path().toLocal8Bit());
    QFile pagora(book.folder.path() + "PAGORA.EXE");
    ASSERT_TRUE(pagora.open(QIODevice::WriteOnly));
    pagora.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> \"$0.args\"\n");
    pagora.close();
    pagora.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    RunVszAnal(book.db, book.key, book.Params("31", VszAnalKind::VoucherTotals), book.target);
    QFile args(book.folder.path() + "PAGORA.EXE.args");
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(args.readAll()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], book.target.privateDir + "VszAnalBiz.xml");
    EXPECT_EQ(lines[1], book.folder.path() + "sema/alap/");
    EXPECT_TRUE(lines[2].endsWith("sema/WZUNOTESZT/")) << lines[2].toStdString();
}

TEST_F(VszAnal, OpenItemsWithoutOverpaymentsLeaveTheOverpaidOut)
{
    book.head("SZ", "S002", "BE", "2024-03-01", "2024-03-31");
    book.line("SZ", "S002", 1, {"511", "454", 1000, "00000200"});
    book.head("F1", "B003", "BA", "2024-04-12", "2024-04-12");
    book.line("F1", "B003", 1, {"454", "384", 1200, "00000200", "SZ", "S002"});
    book.head("SZ", "S003", "BE", "2024-03-02", "2024-03-31");
    book.line("SZ", "S003", 1, {"511", "454", 1000, "00000200"});
    book.head("F1", "B004", "BA", "2024-04-12", "2024-04-12");
    book.line("F1", "B004", 1, {"454", "384", 400, "00000200", "SZ", "S003"});
    VszAnalParams p = book.Params("45", VszAnalKind::VoucherTotals);
    p.openOnly = true;
    p.overpaymentsOpen = false;
    QStringList listed;
    for (const DataBand &b : BandsOf(book.run(p), "WDETAIL1"))
        listed << b.values["WFIELD12"];
    EXPECT_EQ(listed, QStringList{"S003"});
    // Counted as open, the overpaid one is listed too.
    p.overpaymentsOpen = true;
    EXPECT_EQ(BandsOf(book.run(p), "WDETAIL1").size(), 2);
}

TEST_F(VszAnal, AgeingBucketsOfTheThresholds)
{
    const QDate r(2024, 12, 31);
    struct Case {
        std::array<int, 5> thresholds;
        QList<AgeingBucket> buckets;
    };
    const Case cases[] = {
        {{40, 180, 365, 0, 0},
         {{40, QDate(2024, 7, 4), QDate(2024, 11, 21)},
          {180, QDate(2024, 1, 1), QDate(2024, 7, 4)},
          {365, QDate(1900, 1, 1), QDate(2024, 1, 1)}}},
        {{0, 30, 60, 0, 0}, {{30, r.addDays(-60), r}, {60, QDate(1900, 1, 1), r.addDays(-60)}}},
        {{10, 20, 30, 40, 50},
         {{10, r.addDays(-20), r.addDays(-10)},
          {20, r.addDays(-30), r.addDays(-20)},
          {30, r.addDays(-40), r.addDays(-30)},
          {40, r.addDays(-50), r.addDays(-40)},
          {50, QDate(1900, 1, 1), r.addDays(-50)}}},
    };
    for (const Case &c : cases) {
        const QList<AgeingBucket> got = AgeingBuckets(c.thresholds, r);
        ASSERT_EQ(got.size(), c.buckets.size()) << c.thresholds[0];
        for (qsizetype i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].days, c.buckets[i].days);
            EXPECT_EQ(got[i].from, c.buckets[i].from) << got[i].days;
            EXPECT_EQ(got[i].to, c.buckets[i].to) << got[i].days;
        }
    }
}

TEST_F(VszAnal, TheVoucherTotalsAgeThreeBucketsAndLeaveTwoLinesEmpty)
{
    // Due dates in the buckets 40, 180 and 365 of 2024-12-31.
    const char *due[] = {"2024-10-01", "2024-03-31", "2023-12-01"};
    for (int i = 0; i < 3; ++i) {
        const QString number = QString("V00%1").arg(i + 1);
        book.head("VE", number, "KI", "2024-01-05", due[i]);
        book.line("VE", number, 1, {"311", "911", 100.0 * (i + 1), "00000100"});
    }
    QStringList ageingRows;
    VszAnalHooks hooks;
    hooks.stepDone = [&](int step) {
        if (step == 3)
            ageingRows = book.rows("SELECT NAP, CAST(DATUM1 AS CHAR), CAST(DATUM2 AS CHAR) "
                                   "FROM WS1WTULI ORDER BY NAP");
    };
    const QList<DataBand> bands = book.run(book.Params("31", VszAnalKind::VoucherTotals), hooks);
    EXPECT_EQ(ageingRows, (QStringList{"40|2024-07-04|2024-11-21", "180|2024-01-01|2024-07-04",
                                       "365|1900-01-01|2024-01-01"}));
    const QList<DataBand> total = BandsOf(bands, "WFOOTER2");
    ASSERT_EQ(total.size(), 1);
    const QMap<QString, QString> &v = total[0].values;
    EXPECT_EQ(v["WFNAPOK1"], "40 Napon túli ");
    EXPECT_EQ(v["WFTULI13"], "100.00");
    EXPECT_EQ(v["WFNAPOK2"], "180 Napon túli ");
    EXPECT_EQ(v["WFTULI23"], "200.00");
    EXPECT_EQ(v["WFNAPOK3"], "365 Napon túli ");
    EXPECT_EQ(v["WFTULI33"], "300.00");
    for (const char *empty : {"WFNAPOK4", "WFTULI41", "WFNAPOK5", "WFTULI53"})
        EXPECT_EQ(v[empty], "") << empty;
    EXPECT_EQ(v["WFTULIINFO"], "A korosított kintlévőség sorok tartozik-követel forgalma "
                               "tartalmazza a kifizetett bizonylatokat és a túlfizetéseket is.");
    EXPECT_EQ(v["WFIELD19"], "600.00");
}

TEST_F(VszAnal, TheRepairFillsOnlyEmptyPartnersOfTheYearsRead)
{
    book.head("VE", "V010", "KI", "2024-03-01", "2024-03-31");
    book.line("VE", "V010", 1, {"311", "911", 1000, "00000100"});
    book.head("P1", "K001", "PT", "2024-04-01", "2024-04-01");
    book.line("P1", "K001", 1, {"381", "311", 100, "", "VE", "V010", 2024, 0, "PT"});
    book.head("P1", "K002", "PT", "2024-04-02", "2024-04-02");
    book.line("P1", "K002", 1, {"381", "311", 100, "00000200", "VE", "V010", 2024, 0, "PT"});
    book.head("P1", "K003", "PT", "2019-04-02", "2019-04-02", "HUF", 2019);
    book.line("P1", "K003", 1, {"381", "311", 100, "", "VE", "V010", 2024, 0, "PT"}, 2019);
    book.run(book.Params("31", VszAnalKind::Items));
    EXPECT_EQ(book.rows("SELECT BIZSZAM, PAZON FROM BIZTET WHERE TIPUS='P1' ORDER BY BIZSZAM"),
              (QStringList{"K001|00000100", "K002|00000200", "K003|"}));
}

TEST_F(VszAnal, ASettlementOfAVoucherWithoutHeaderKeepsItsRowWithoutDates)
{
    book.head("F1", "B009", "BA", "2024-04-10", "2024-04-10");
    book.line("F1", "B009", 1, {"384", "311", 100, "00000100", "VE", "V999"});
    QStringList rows;
    VszAnalHooks hooks;
    hooks.stepDone = [&](int step) {
        if (step == 3)
            rows = book.rows("SELECT JELLEG, BIZSZAM, HO IS NULL, TELJDAT IS NULL, ESDAT IS "
                             "NULL, PENZNEM IS NULL, CAST(KOSSZEGHUF AS CHAR) FROM WS1WVSZANAL");
    };
    const QList<DataBand> bands = book.run(book.Params("31", VszAnalKind::Items), hooks);
    EXPECT_EQ(rows, QStringList{"K|V999|1|1|1|1|100.00"});
    const QList<DataBand> details = BandsOf(bands, "WDETAIL3");
    ASSERT_EQ(details.size(), 1);
    EXPECT_EQ(details[0].values["WFBIZSZAM"], "V999");
    EXPECT_EQ(details[0].values["WFKBIZSZAM"], "B009");
    const QList<DataBand> footers = BandsOf(bands, "WFOOTER5");
    ASSERT_EQ(footers.size(), 1);
    EXPECT_EQ(footers[0].values["WFEBIZSZAM"], "(KAPCSOLODÓ BIZ. NINCS MEG!)");
}

TEST_F(VszAnal, PerformanceDatesChooseInTheLoadsOfTheFullListAndInTheNarrowListsQuery)
{
    // A 2023 invoice performed in 2023, paid in April 2024.
    book.head("VE", "V023", "KI", "2023-05-01", "2023-05-31", "HUF", 2023);
    book.line("VE", "V023", 1, {"311", "911", 500, "00000100"}, 2023);
    book.head("F1", "B023", "BA", "2024-04-10", "2024-04-10");
    book.line("F1", "B023", 1, {"384", "311", 500, "00000100", "VE", "V023", 2023});
    VszAnalParams p = book.Params("31", VszAnalKind::Items);
    p.dateKind = VszDateKind::Performance;
    p.dateFrom = QDate(2024, 1, 1);
    p.dateTo = QDate(2024, 12, 31);
    EXPECT_EQ(BandsOf(book.run(p), "WDETAIL3").size(), 1);
    p.narrow = true;
    const QList<DataBand> narrow = book.run(p);
    EXPECT_TRUE(BandsOf(narrow, "WDETAIL3").isEmpty());
    EXPECT_EQ(BandsOf(narrow, "WFOOTER6").value(0).values["WFVE"], "K 0.00");
}

TEST_F(VszAnal, PartnersOrderByTheHungarianAlphabet)
{
    book.partner("00000300", "Bodó");
    book.partner("00000400", "Ábel");
    book.head("VE", "V031", "KI", "2024-03-01", "2024-03-31");
    book.line("VE", "V031", 1, {"311", "911", 100, "00000300"});
    book.head("VE", "V032", "KI", "2024-03-01", "2024-03-31");
    book.line("VE", "V032", 1, {"311", "911", 100, "00000400"});
    QStringList names;
    for (const DataBand &b : BandsOf(book.run(book.Params("31", VszAnalKind::Items)), "WHEADER5"))
        names << b.values["WFIELD20"];
    EXPECT_EQ(names, (QStringList{"Ábel", "Bodó"}));
}

TEST_F(VszAnal, TheThreeListsConvertIntoWorkbooks)
{
    invoicesAndPayments();
    for (const VszAnalKind kind :
         {VszAnalKind::Items, VszAnalKind::VoucherTotals, VszAnalKind::PartnerTotals}) {
        const VszAnalParams p = book.Params("31", kind);
        book.run(p);
        const QString file = book.target.privateDir + VszAnalReportName(p) + ".xml";
        try {
            const reportprinter::TWorkbookSheet sheet =
                reportprinter::ConvertReportToSheet(file, QString());
            EXPECT_FALSE(sheet.Cells().empty());
            if (kind == VszAnalKind::Items) {
                // The invoice, its bank settlement and its total on one row.
                int row = -1;
                for (int r = 0; r < 40 && row < 0; ++r)
                    if (sheet.CellText(1, r) == "VE V001")
                        row = r;
                ASSERT_GE(row, 0);
                EXPECT_EQ(sheet.CellText(0, row), "Vevő Kft.");
                EXPECT_EQ(sheet.CellText(9, row), "F1 B001");
                EXPECT_EQ(sheet.CellText(8, row), "T");
                EXPECT_EQ(sheet.CellText(14, row), "K");
                EXPECT_EQ(sheet.CellText(15, row), "600.00");
                EXPECT_EQ(sheet.CellText(16, row), "T");
                EXPECT_EQ(sheet.CellText(4, row), "E-V001 ");
            }
        } catch (const reportprinter::TWorkbookStop &stop) {
            ADD_FAILURE() << VszAnalReportName(p).toStdString() << ": " << stop.text.toStdString();
        }
    }
}

// --- the parameters --------------------------------------------------------

TEST(VszAnalParameters, ValidationMessages)
{
    struct Case {
        const char *name;
        std::function<void(VszAnalParams &)> change;
        QString accountName;
        bool currencyRun;
        QStringList messages;
    };
    const QString order = "A ..napon túli adatokat kérem\nnövekvő sorrendben megadni!";
    const Case cases[] = {
        {"fine", {}, "Vevők", false, {}},
        {"no account",
         [](VszAnalParams &p) { p.account.clear(); },
         "",
         false,
         {"Főkönyvi számát meg kell adni!"}},
        {"unknown account", {}, "", false, {"Nem jó főkönyvi számla!"}},
        {"months",
         [](VszAnalParams &p) { p.monthFrom = 5, p.monthTo = 4; },
         "Vevők",
         false,
         {"Hibás hónap időszak megadás!"}},
        {"dates",
         [](VszAnalParams &p) { p.dateFrom = p.dateTo.addDays(1); },
         "Vevők",
         false,
         {"Hibás dátum időszak megadás!"}},
        {"due dates",
         [](VszAnalParams &p) { p.dateFrom = p.dateTo.addDays(1); },
         "Vevők",
         true,
         {"Hibás esedékesség időszak megadás!"}},
        {"no currency",
         [](VszAnalParams &p) { p.currency.clear(); },
         "Vevők",
         true,
         {"Pénznemet ki kell választani!"}},
        {"40, 20",
         [](VszAnalParams &p) {
             p.thresholds = {40, 20, 0, 0, 0};
         },
         "Vevők",
         false,
         {order}},
        {"40, 0, 30",
         [](VszAnalParams &p) {
             p.thresholds = {40, 0, 30, 0, 0};
         },
         "Vevők",
         false,
         {}},
    };
    for (const Case &c : cases) {
        VszAnalParams p = wztest::VszAnalBook::Params("31", VszAnalKind::Items);
        if (c.currencyRun)
            p.currency = "EUR";
        if (c.change)
            c.change(p);
        QStringList got;
        for (const VszAnalProblem &problem : ValidateVszAnal(p, c.accountName, c.currencyRun))
            got << problem.message;
        EXPECT_EQ(got, c.messages) << c.name;
    }
}

TEST(VszAnalParameters, DueDateButtons)
{
    const std::array<int, 5> t{40, 180, 365, 0, 0};
    const QDate r(2024, 12, 31);
    struct Case {
        int button;
        bool currencyRun;
        QDate from, to;
    };
    for (const Case &c : {Case{1, false, QDate(2024, 7, 4), QDate(2024, 11, 20)},
                          Case{2, false, QDate(2024, 1, 1), QDate(2024, 7, 3)},
                          Case{3, false, QDate(1980, 1, 1), QDate(2023, 12, 31)},
                          Case{3, true, r.addDays(-5000), QDate(2023, 12, 31)},
                          Case{5, false, QDate(1980, 1, 1), r.addDays(-1)}}) {
        const DateRange got = DueDateButtonRange(c.button, t, r, c.currencyRun);
        EXPECT_EQ(got.from, c.from) << c.button;
        EXPECT_EQ(got.to, c.to) << c.button;
    }
}

TEST(VszAnalParameters, AnUpperDateBeforeNowIsNotRemembered)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + "/";
    const QDate today(2024, 12, 18);
    WriteVszAnalSettings(folder, {10, 20, 30, 0, 0}, QDate(2024, 12, 1), today);
    VszAnalSettings s = ReadVszAnalSettings(folder, today);
    EXPECT_EQ(s.thresholds, (std::array<int, 5>{10, 20, 30, 0, 0}));
    EXPECT_EQ(s.upperDate, today.addDays(1000));
    WriteVszAnalSettings(folder, {10, 20, 30, 0, 0}, QDate(2025, 6, 30), today);
    EXPECT_EQ(ReadVszAnalSettings(folder, today).upperDate, QDate(2025, 6, 30));
}

TEST_F(VszAnal, TheFormRefusesAnEmptyAccountAndHandsOnTheRecord)
{
    wztest::ScriptedDialogs dialogs;
    TFormVSzanal form(book.db);
    form.show();
    QList<VszAnalParams> runs;
    form.RunReport = [&runs](const VszAnalParams &p) { runs.append(p); };
    dialogs.ok("Főkönyvi számát meg kell adni!");
    form.BtnOKClick();
    EXPECT_TRUE(runs.isEmpty());

    form.EditEv->setValue(2024);
    form.EditFksz->setText("311");
    form.EditFkszExit();
    EXPECT_EQ(form.LblFksz->text(), "Belföldi vevők");
    EXPECT_EQ(form.EditFksze->text(), "311");
    form.EditPazon->setText("00000100");
    form.EditPazonExit();
    EXPECT_EQ(form.EditPazon->text(), "000001-00");
    EXPECT_EQ(form.LblPazon->text(), "Vevő Kft.");
    form.CBreszletesseg->setCurrentIndex(1);
    EXPECT_FALSE(form.CBListaForma->isEnabled());
    EXPECT_TRUE(form.EditTul[0]->isEnabled());
    form.BtnOKClick();
    ASSERT_EQ(runs.size(), 1);
    EXPECT_EQ(runs[0].account, "311");
    EXPECT_EQ(runs[0].partner, "000001-00");
    EXPECT_EQ(runs[0].kind, VszAnalKind::VoucherTotals);
    EXPECT_EQ(runs[0].previousYear, -1);
}

} // namespace

namespace {

TEST_F(VszAnal, AnotherWorkstationsTablesStayAndAFailedRunLeavesNone)
{
    invoicesAndPayments();
    book.exec("CREATE TABLE WS2WVSZANAL (EV integer)");
    book.exec("INSERT INTO WS2WVSZANAL VALUES (2024)");
    book.run(book.Params("31", VszAnalKind::VoucherTotals));
    EXPECT_EQ(book.rows("SELECT EV FROM WS2WVSZANAL"), QStringList{"2024"});
    // The list's query fails: the progress window shows the error, stays open
    // and the run's work tables are gone.
    book.exec("DROP TABLE PARTNER");
    wztest::ScriptedDialogs dialogs;
    dialogs.ok("MySQL Error");
    TFormVszanal1 form(book.db, book.Params("31", VszAnalKind::VoucherTotals), nullptr);
    form.StartPrinter = false;
    form.Timer1Timer();
    EXPECT_NE(form.result(), QDialog::Accepted);
    EXPECT_TRUE(book.rows("SHOW TABLES LIKE 'WS1%'").isEmpty());
    EXPECT_TRUE(book.rows("SHOW TABLES LIKE 'WPJAVIT%'").isEmpty());
}

TEST_F(VszAnal, TheProgressWindowRunsTheBuildOnceAndCloses)
{
    invoicesAndPayments();
    TFormVszanal2 form(book.db, book.Params("31", VszAnalKind::Items), nullptr);
    form.Params.narrow = true;
    form.StartPrinter = false;
    form.Timer1Timer();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_FALSE(form.Timer1->isActive());
    EXPECT_TRUE(QFile::exists(book.target.privateDir + "VszAnalTetel2.xml"));
}

} // namespace
