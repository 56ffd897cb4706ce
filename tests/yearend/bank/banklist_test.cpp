// The bank list's three reports on a small book: a cancelled statement left
// out of each, the average rate's carried-in rows, running sums and rates,
// a journal without payment template; the form's two refusals.
#include "yearend/bank/banklist.h"
#include "yearend/bank/formbanklista.h"

#include "core/controls/dateedit.h"
#include "tests/support/scopedenv.h"
#include "tests/support/scripteddialogs.h"
#include "tests/yearend/listfixture.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

using namespace wz;
using optalisttest::Line;

namespace {

class BankList : public ::testing::Test {
protected:
    optalisttest::ListBook book;

    void SetUp() override
    {
        book.accounts(2024, {"3841:Deviza bank", "911:Árbevétel", "9:Kilenc"});
        book.exec("INSERT INTO BIZTIP (EV, AZON, NEV) VALUES (2024, 'B1', 'Deviza számla'),"
                  " (2024, 'B2', 'Másik bank')");
        book.exec("INSERT INTO GAZDES (EV, TULAJ, KOVETEL) VALUES (2024, 'B1-', '3841')");
        book.header("B1", "B000", "2024-01-10", "EUR");
        book.lines("B1", "B000", {{"3841", "911", 800, "BA", "", "", 2, 2}});
        book.header("B1", "B001", "2024-02-05", "EUR");
        book.lines("B1", "B001",
                   {{"3841", "911", 4000, "BA", "", "", 10, 10}, {"3841", "9", 500, "BA"}});
        book.header("B1", "B002", "2024-02-06", "EUR");
        book.lines("B1", "B002", {{"3841", "911", 999, "BA", "", "", 3, 3}});
        book.exec("UPDATE BIZFEJ SET ALL1='S' WHERE BIZSZAM='B002'");
        book.exec("UPDATE BIZFEJ SET DEV1=100, DEV2=110 WHERE BIZSZAM='B001'");
    }
    static BankListRequest Request(BankListKind kind, const QString &journal = "B1")
    {
        BankListRequest r;
        r.year = 2024;
        r.journal = journal;
        r.from = QDate(2024, 2, 1);
        r.to = QDate(2024, 2, 29);
        r.listDate = QDate(2024, 3, 1);
        r.kind = kind;
        return r;
    }
};

TEST_F(BankList, CancelledStatementStaysOutOfAllThreeReports)
{
    EXPECT_EQ(WriteBankList(book.db, Request(BankListKind::Items), book.target).reportName,
              "BankTetelek");
    EXPECT_EQ(book.field("BankTetelek", "WDetail1", "DEV"), (QStringList{"10.00", "0.00"}));
    EXPECT_EQ(book.field("BankTetelek", "WHeader2", "WFDEV2"), QStringList{"110.00"});
    WriteBankList(book.db, Request(BankListKind::Balances), book.target);
    EXPECT_EQ(book.field("BankNyZ", "WDetail1", "BIZSZAM"), QStringList{"B001"});
    const BankListResult rate =
        WriteBankList(book.db, Request(BankListKind::AverageRate), book.target);
    EXPECT_FALSE(rate.accountMissing);
    EXPECT_EQ(book.field("Atlagarf", "WDetail3", "BIZSZAM"),
              (QStringList{"Áthozat  +", "B001", "B001"}));
    EXPECT_EQ(book.field("Atlagarf", "WDetail3", "WFARF"),
              (QStringList{"  400.0000", "  400.0000", "???"}));
    EXPECT_EQ(book.field("Atlagarf", "WDetail3", "WFFTGONGY"),
              (QStringList{"800.00 HUF", "4 800.00 HUF", "5 300.00 HUF"}));
    EXPECT_EQ(book.field("Atlagarf", "WDetail3", "WFDEVGONGY").last(), "12.00 EUR");
    EXPECT_TRUE(book.dataText("Atlagarf").contains(
        "WFALCIM=2024.02.01 - 2024.02.29  Fökönyvi számla:3841"));
}

TEST_F(BankList, JournalWithoutPaymentTemplateGivesAnEmptyRateReport)
{
    const BankListResult r =
        WriteBankList(book.db, Request(BankListKind::AverageRate, "B2"), book.target);
    EXPECT_TRUE(r.accountMissing);
    EXPECT_TRUE(book.field("Atlagarf", "WDetail3", "BIZSZAM").isEmpty());
    EXPECT_TRUE(book.dataText("Atlagarf").contains("Fökönyvi számla:??"));
}

TEST_F(BankList, FormRefusesReversedDatesAndAMissingJournal)
{
    wztest::ScriptedDialogs dialogs;
    TFormBankLista form(book.db);
    form.show();
    form.dateEditTol->SetValue(QDate(2024, 3, 1));
    form.dateEditIg->SetValue(QDate(2024, 2, 1));
    form.EditNaplo->setText("B1");
    dialogs.ok("Hibás a dátum megadása megadása!");
    form.BtnOKClick();
    form.dateEditTol->SetValue(QDate(2024, 2, 1));
    form.EditNaplo->clear();
    dialogs.ok("Naplót kötelező megadni!");
    form.BtnOKClick();
    EXPECT_EQ(form.result(), 0);

    book.putReportPrinter();
    wztest::ScopedEnv programDir("WZUNO_PROGRAM_DIR", book.folder.path().toLocal8Bit());
    form.EditEv->setValue(2024);
    form.EditNaplo->setText("B2");
    form.dateEditIg->SetValue(QDate(2024, 2, 29));
    form.RBAtlag->setChecked(true);
    dialogs.ok(kBankAccountMissing);
    form.BtnOKClick();
    EXPECT_EQ(book.printerRuns().value(0), book.target.privateDir + "Atlagarf.xml");
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

} // namespace
