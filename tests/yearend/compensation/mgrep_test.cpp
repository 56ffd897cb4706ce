// The agricultural compensation listing: two summary rows for a partner
// with both rates, another rate counting nowhere, the row count, the
// one-partner detail with an empty partner, and the form's start.
#include "yearend/compensation/formmgrep.h"
#include "yearend/compensation/mgrep.h"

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

class Compensation : public ::testing::Test {
protected:
    optalisttest::ListBook book;

    void SetUp() override
    {
        book.partner("00000001", "Gazda Gábor", "12345678-1-11");
        const struct {
            const char *number, *partner, *rate;
            double gross;
            int month;
        } rows[] = {{"S/1", "00000001", "7", 1000, 3},  {"S/2", "00000001", "12", 2000, 4},
                    {"S/3", "00000001", "5", 500, 4},   {"S/4", "", "7", 300, 5},
                    {"S/5", "00000001", "7", 900, 14}};
        for (const auto &r : rows) {
            book.exec(QString("INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, HO, FT, KONT1, KONT2,"
                              " PAZON) VALUES ('S1', 2024, '%1', 1, %2, %3, '5', '454', '%4')")
                          .arg(r.number)
                          .arg(r.month)
                          .arg(r.gross)
                          .arg(r.partner));
            book.exec(QString("INSERT INTO AFA2002 (EV, NAPLO, BIZSZAM, SORSZAM, AFATIPUS, AFASZ,"
                              " BRUTTOFT) VALUES (2024, 'S1', '%1', 1, 'MG', '%2', %3)")
                          .arg(r.number, r.rate)
                          .arg(r.gross));
        }
    }
    static CompensationRequest Request()
    {
        CompensationRequest r;
        r.year = 2024;
        r.lastMonth = 12;
        r.madeOn = QDate(2024, 6, 2);
        r.boardDate = QDate(2024, 6, 1);
        return r;
    }
};

TEST_F(Compensation, SummaryHasARowPerRateAndCountsBothRates)
{
    EXPECT_EQ(WriteCompensationList(book.db, Request(), book.target), "MGPossz");
    EXPECT_EQ(book.bands("MGPossz", "WDetail1"),
              (QStringList{"|||300.00|0.00", "00000001|Gazda Gábor|12345678-1-11|1 000.00|0.00",
                           "00000001|Gazda Gábor|12345678-1-11|0.00|2 000.00"}));
    const QString data = book.dataText("MGPossz");
    EXPECT_TRUE(data.contains("WFSOROK=3\r\n"));
    EXPECT_TRUE(data.contains("WFKESZULT=2024.06.02\r\n"));
    EXPECT_TRUE(data.contains("WFKELTE=2024.06.01\r\n"));
    // Months 0 to 14 take the closing month too.
    CompensationRequest all = Request();
    all.lastMonth = 14;
    EXPECT_EQ(CompensationRowCount(book.db, all), 4);
}

TEST_F(Compensation, DetailOfAnEmptyPartnerListsOnlyLinesWithoutPartner)
{
    CompensationRequest r = Request();
    r.summary = false;
    r.onePartner = true;
    r.partner = "      -  ";
    EXPECT_EQ(WriteCompensationList(book.db, r, book.target), "MGk");
    EXPECT_EQ(book.field("MGk", "WDetail2", "BIZSZAM"), QStringList{"S/4"});
    r.partner = "000000-01";
    WriteCompensationList(book.db, r, book.target);
    EXPECT_EQ(book.field("MGk", "WDetail2", "BIZSZAM"), (QStringList{"S/1", "S/2"}));
    EXPECT_EQ(CompensationPartnerPattern(r), "00000001");
    r.partner = "12%";
    EXPECT_EQ(CompensationPartnerPattern(r), "12\\%");
}

TEST_F(Compensation, FormRunsTheSummaryAndCloses)
{
    wztest::ScriptedDialogs dialogs;
    book.putReportPrinter();
    wztest::ScopedEnv programDir("WZUNO_PROGRAM_DIR", book.folder.path().toLocal8Bit());
    TFormMGRep form(book.db);
    form.show();
    EXPECT_FALSE(form.EditPazon->isEnabled());
    form.RBPartner->setChecked(true);
    EXPECT_TRUE(form.EditPazon->isEnabled());
    form.RBPossz->setChecked(true);
    form.EditEv->setValue(2024);
    form.EditHotol->setValue(5);
    form.EditHoig->setValue(3);
    dialogs.ok("Hibás a hónap megadása!");
    form.BtnOKClick();
    form.EditHoig->setValue(14);
    form.BtnOKClick();
    EXPECT_EQ(book.printerRuns().value(0), book.target.privateDir + "MGPossz.xml");
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

} // namespace
