// The attachment lists against a small book: the monthly attachment file
// and its list, the list by period with its credit-note marks, and the
// check with its three groups, compared with reviewed golden files; the
// question of a wide range, the repair of row numbers, and the report
// printer started on each list.
#include "core/attachments/attachmentforms.h"
#include "core/attachments/attachmentlists.h"
#include "core/attachments/voucherattachments.h"
#include "core/text/codepages.h"
#include "tests/core/attachments/attachmenttestdb.h"
#include "tests/support/golden.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>

using namespace wz;
using wztest::ScriptedDialogs;

namespace {

const QDate kToday(2024, 4, 1);

void ExpectGolden(const QByteArray &actual, const QString &name)
{
    wztest::ExpectGolden(actual, QStringLiteral("tests/core/attachments/golden"), name);
}

QStringList Lines(const QByteArray &bytes)
{
    return DecodeText(bytes, CodePage::Windows1250).split("\r\n", Qt::SkipEmptyParts);
}

class AttachmentLists : public ::testing::Test {
protected:
    AttachmentTestDb t;
    ScriptedDialogs dialogs;
    TAttachmentRules rules;
    const AttachmentListCompany company{t.companyAlias, t.companyName};

    void SetUp() override
    {
        t.standInReportPrinter();
        t.rules({"KONTIR1=3811", "AZON1=0-", "KOD1=F", "KONTIR2=3812", "AZON2=0-", "KOD2=C",
                 "NAPLO1=P1", "TERM=;"});
        ASSERT_TRUE(LoadAttachmentRules(rules, AttachmentRulesPath(t.companyAlias)));
    }
    QByteArray Private(const QString &name) const { return t.folder.get("LSTTEST/" + name); }
    // Every line of every voucher settles the voucher itself.
    void SelfLinked() const
    {
        t.exec("UPDATE BIZTET SET KAPCSBIZ_EV=EV, KAPCSBIZ_TIP=TIPUS, KAPCSBIZ_BSZ=BIZSZAM");
    }
};

// ------------------------------------------------------------ monthly file

TEST_F(AttachmentLists, MonthlyFileHasALinePerFormAndTheListFollows)
{
    t.posted("P1", "P1/0001", "M-01XX");
    t.attachment("P1", "P1/0001", 1, "F", "100", "102"); // three lines
    t.attachment("P1", "P1/0001", 2, "C", "15", "0");    // one line
    t.posted("P1", "P1/0002", "M-02");                   // cancelled
    t.exec("UPDATE BIZFEJ SET ALL1='S' WHERE BIZSZAM='P1/0002'");
    t.attachment("P1", "P1/0002", 1, "F", "200", "200");
    t.posted("P1", "P1/0003", "M-01", "PT", 4); // another month
    t.attachment("P1", "P1/0003", 1, "F", "300", "300");
    t.posted("P2", "P2/0001", ""); // no work number
    t.attachment("P2", "P2/0001", 1, "F", "400", "400");
    t.posted("K1", "K\\'1", "-", "PT", 3, "3811", "911",
             "2024-03-20");                        // a line without work number
    t.attachment("K1", "K\\'1", 1, "C", "9", "x"); // not a number: 0, below from

    MonthlyAttachmentOptions options{"csv", 2024, 3, true, kToday};
    ASSERT_TRUE(RunMonthlyAttachmentExport(t.db, company, rules, options));
    EXPECT_TRUE(dialogs.asked().isEmpty());
    const QByteArray file = t.folder.get("csv/202403.csv");
    EXPECT_EQ(
        Lines(file),
        QStringList({"K'1       ;;2024.03.20;C;00000009", "P1/0001   ;01;2024.03.05;C;00000015",
                     "P1/0001   ;01;2024.03.05;F;00000100", "P1/0001   ;01;2024.03.05;F;00000101",
                     "P1/0001   ;01;2024.03.05;F;00000102"}));
    EXPECT_TRUE(file.endsWith("00000102\r\n"));
    ExpectGolden(Private("Mellis.xml"), "Mellis.xml");
    EXPECT_TRUE(t.folder.exists("sema/alap/Mellis.frm"));
    EXPECT_EQ(t.printerArguments(),
              QStringList({t.folder.file("LSTTEST/Mellis.xml"), t.folder.file("sema/alap/"),
                           t.folder.file("sema/WZUNOTEST/")}));

    // Without "Adatfeladás" only the list is made.
    t.folder.put("csv/202403.csv", "régi\r\n");
    options.writeFile = false;
    ASSERT_TRUE(RunMonthlyAttachmentExport(t.db, company, rules, options));
    EXPECT_EQ(t.folder.get("csv/202403.csv"), "régi\r\n");
}

TEST_F(AttachmentLists, AWideRangeAsksAndNoLeavesTheOldFile)
{
    t.posted("P1", "P1/0001", "M-01");
    t.attachment("P1", "P1/0001", 1, "F", "1", "1001"); // 1000: no question
    t.posted("P1", "P1/0002", "M-01");
    t.attachment("P1", "P1/0002", 1, "F", "5000", "999999999999999999");
    t.folder.put("csv/202403.csv", "régi\r\n");
    MonthlyAttachmentOptions options{"csv\\", 2024, 3, true, kToday};
    dialogs.no("Kívánja folytatni a listakészítést?");
    EXPECT_FALSE(RunMonthlyAttachmentExport(t.db, company, rules, options));
    ASSERT_EQ(dialogs.asked().size(), 1);
    EXPECT_EQ(dialogs.asked()[0].caption, "HIBA!");
    EXPECT_EQ(dialogs.asked()[0].lines[0],
              "A megadott intervallum 999999999999994999 db nyomtatvány "
              "azonosítót tartalmaz: 5000 - 999999999999999999");
    EXPECT_EQ(t.folder.get("csv/202403.csv"), "régi\r\n");
    EXPECT_TRUE(t.printerArguments().isEmpty());
}

TEST_F(AttachmentLists, TheFormWritesTheFolderBackToTheRules)
{
    t.posted("P1", "P1/0001", "M-01");
    t.attachment("P1", "P1/0001", 1, "F", "7", "7");
    dialogs.form("frmCsvExp", [&](QDialog &d) {
        auto &form = static_cast<TfrmCsvExp &>(d);
        EXPECT_EQ(form.EditDir->text(), "csv\\");
        EXPECT_EQ(form.SpinEv->value(), QDate::currentDate().year());
        EXPECT_TRUE(form.CheckAdat->isChecked());
        form.EditDir->setText(" kimenet ");
        form.SpinEv->setValue(2024);
        form.SpinHo->setValue(3);
        EXPECT_EQ(form.LabelFile->text(), "202403.csv");
        form.BtnOK->click();
        return form.result();
    });
    ExportAttachmentList(t.db, t.companyAlias);
    EXPECT_EQ(Lines(t.folder.get("kimenet/202403.csv")),
              QStringList{"P1/0001   ;01;2024.03.05;F;00000007"});
    TAttachmentRules after;
    ASSERT_TRUE(LoadAttachmentRules(after, AttachmentRulesPath(t.companyAlias)));
    EXPECT_EQ(after.CsvDir, "kimenet\\");
}

TEST_F(AttachmentLists, TheMonthlyFormCompletesTheFolderAndConfirmsWithF9)
{
    TfrmCsvExp form(t.db, rules);
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.EditDir->setFocus();
    form.EditDir->setText("adat");
    form.SpinEv->setFocus();
    EXPECT_EQ(form.EditDir->text(), "adat\\");
    form.SpinEv->setValue(2023);
    form.SpinHo->setValue(12);
    QTest::keyClick(form.SpinHo, Qt::Key_F9);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(t.folder.exists("adat/202312.csv")); // a month without forms: an empty file
    EXPECT_TRUE(t.folder.get("adat/202312.csv").isEmpty());
}

// ------------------------------------------------------------ period list

TEST_F(AttachmentLists, PeriodListMarksWhatCreditNotesTouch)
{
    t.posted("P1", "P1/0001", "M-01");
    t.attachment("P1", "P1/0001", 1, "F", "100", "101");
    t.posted("K1", "K1/0001", "M-02", "KI", 5);
    t.attachment("K1", "K1/0001", 1, "F", "50", "0");
    t.posted("KJ", "KJ/0001", "M-02", "KJ", 6);
    t.line("KJ", "KJ/0001", "M-02", "KJ", "311", "911", "2024,'K1','K1/0001'");
    t.attachment("KJ", "KJ/0001", 1, "C", "7", "7");
    t.posted("P1", "P1/0009", "M-01", "PT", 9); // after the period
    t.attachment("P1", "P1/0009", 1, "F", "900", "900");

    AttachmentPeriodOptions options{2024, 1, 6, "", "", kToday};
    ASSERT_TRUE(RunAttachmentPeriodList(t.db, company, options));
    ExpectGolden(Private("Mellista.xml"), "Mellista.xml");
    const QStringList data = Lines(Private("Mellista.xml"));
    EXPECT_EQ(data.filter("AZON=").join(",").toStdString(), "AZON=-7,AZON=-50,AZON=100,AZON=101");
    EXPECT_EQ(t.printerArguments().value(0), t.folder.file("LSTTEST/Mellista.xml"));

    // Employee and form code narrow the list.
    const struct {
        const char *employee, *code, *rows, *conditions;
    } cases[] = {
        {"02", "", "AZON=-7,AZON=-50", "FELTETEL= Dolgozó: 02"},
        {"", "F", "AZON=-50,AZON=100,AZON=101", "FELTETEL= Nyomtatvány: F"},
        {"02", "C", "AZON=-7", "FELTETEL= Dolgozó: 02   Nyomtatvány: C"},
        {"0'", "F", "", "FELTETEL= Dolgozó: 0'   Nyomtatvány: F"},
    };
    for (const auto &c : cases) {
        options.employee = c.employee;
        options.code = c.code;
        ASSERT_TRUE(RunAttachmentPeriodList(t.db, company, options));
        const QStringList lines = Lines(Private("Mellista.xml"));
        EXPECT_EQ(lines.filter("AZON=").join(",").toStdString(), c.rows) << c.employee << c.code;
        EXPECT_TRUE(lines.contains(QString::fromUtf8(c.conditions))) << c.conditions;
    }
}

TEST_F(AttachmentLists, PeriodListRefusesAWrongPeriodAndStopsAtAWideRange)
{
    t.posted("P1", "P1/0001", "M-01");
    t.attachment("P1", "P1/0001", 1, "F", "1", "1200");
    dialogs.ok("Hibásan megadott időszak!");
    EXPECT_FALSE(RunAttachmentPeriodList(t.db, company, {2024, 5, 4, "", "", kToday}));
    EXPECT_EQ(dialogs.asked().value(0).caption, "HIBA!");

    dialogs.no("A megadott intervallum 1199 db nyomtatvány azonosítót tartalmaz: 1 - 1200");
    EXPECT_FALSE(RunAttachmentPeriodList(t.db, company, {2024, 1, 12, "", "", kToday}));
    EXPECT_FALSE(t.folder.exists("LSTTEST/Mellista.xml"));
    EXPECT_TRUE(t.printerArguments().isEmpty());

    dialogs.yes("Kívánja folytatni a listakészítést?");
    EXPECT_TRUE(RunAttachmentPeriodList(t.db, company, {2024, 1, 12, "", "", kToday}));
    EXPECT_EQ(Lines(Private("Mellista.xml")).filter("AZON=").size(), 1200);
}

// ------------------------------------------------------------ the check

TEST_F(AttachmentLists, CheckReportsOverlapsWideRangesAndMissingAttachments)
{
    t.posted("P1", "P1/0001", "M-01");
    t.attachment("P1", "P1/0001", 1, "F", "10", "20");
    t.posted("P1", "P1/0002", "M-02");
    t.attachment("P1", "P1/0002", 1, "C", "20", "30");
    t.attachment("P1", "P1/0002", 2, "C", "40", "40"); // no overlap
    t.posted("NY", "NY/0001", "M-01");                 // never compared
    t.attachment("NY", "NY/0001", 1, "F", "15", "25");
    t.posted("P1", "P1/0003", "M-01");
    t.attachment("P1", "P1/0003", 1, "F", "0", "50000"); // too wide to compare
    t.posted("P1", "P1/0004", "M-03", "PT", 3, "3812");  // a rule account, no attachment
    t.posted("P1", "P1/0005", "M-01", "PT", 3, "5");     // no rule account
    t.posted("P1", "P1/0006", "M-01");                   // not linked by any line
    SelfLinked();
    t.exec("UPDATE BIZTET SET KAPCSBIZ_BSZ='' WHERE BIZSZAM='P1/0006'");

    RunAttachmentCheck(t.db, company, {2024, " P1", "", kToday, "LSTTEST"});
    EXPECT_TRUE(dialogs.asked().isEmpty());
    // The workstation's work tables go with the run.
    EXPECT_TRUE(t.rows("SHOW TABLES LIKE 'wmellishszur%'").isEmpty());
    ExpectGolden(Private("Mellszur.xml"), "Mellszur.xml");
    const QStringList data = Lines(Private("Mellszur.xml"));
    EXPECT_EQ(data.filter(QRegularExpression("^BIZSZAM2?=")).join(",").toStdString(),
              "BIZSZAM=P1/0001,BIZSZAM2=P1/0002,BIZSZAM=P1/0002,BIZSZAM2=P1/0001,"
              "BIZSZAM=P1/0003,BIZSZAM2=,BIZSZAM=P1/0004,BIZSZAM2=");
    EXPECT_EQ(data.filter("CSOPORTNEV=").size(), 3);
    EXPECT_EQ(t.printerArguments().value(0), t.folder.file("LSTTEST/Mellszur.xml"));

    // By employee: only the vouchers of employee 02 (typed as "2").
    RunAttachmentCheck(t.db, company, {2024, "P1", "2", kToday, "LSTTEST"});
    const QStringList one = Lines(Private("Mellszur.xml"));
    EXPECT_EQ(one.filter(QRegularExpression("^BIZSZAM2?=")).join(",").toStdString(),
              "BIZSZAM=P1/0002,BIZSZAM2=P1/0001");
    EXPECT_TRUE(one.contains("FELTETEL=Napló: P1   Dolgozó: 02"));
    // Journal NY: never reported.
    RunAttachmentCheck(t.db, company, {2024, "NY", "", kToday, "LSTTEST"});
    EXPECT_TRUE(Lines(Private("Mellszur.xml")).filter(QRegularExpression("^BIZSZAM2?=")).isEmpty());
}

TEST_F(AttachmentLists, RowsNumberedZeroAreRepairedOnRequest)
{
    t.attachment("P1", "X1", 0, "F", "1", "1");
    t.attachment("P1", "X1", 0, "F", "1", "1"); // the same row twice
    t.attachment("P1", "X1", 2, "C", "5", "5");
    t.attachment("P1", "X2", 0, "F", "8", "8");
    t.attachment("P1", "X2", 0, "F", "7", "7");
    t.attachment("P1", "X3", 1, "F", "9", "9");
    const QString all = "SELECT BIZSZAM, SORSZAM, KOD, STOL FROM MELLEKL ORDER BY BIZSZAM, SORSZAM";
    const QStringList before = t.rows(all);
    dialogs.no("Kívánja, hogy a program automatikusan javítsa a hibás sorokat?");
    EXPECT_FALSE(RepairAttachmentRowNumbers(t.db));
    EXPECT_EQ(dialogs.asked()[0].caption, "FIGYELEM!");
    EXPECT_EQ(t.rows(all), before);

    dialogs.yes();
    EXPECT_TRUE(RepairAttachmentRowNumbers(t.db));
    EXPECT_EQ(t.rows(all),
              QStringList({"X1|1|C|5", "X1|2|F|1", "X2|1|F|7", "X2|2|F|8", "X3|1|F|9"}));
    EXPECT_FALSE(t.db.HoldsTableLocks());
    EXPECT_FALSE(RepairAttachmentRowNumbers(t.db)); // nothing left: no question
}

TEST_F(AttachmentLists, CheckAndPeriodFormsRefuseWhatIsMissing)
{
    TfrmHszurMellekl check(t.db);
    EXPECT_EQ(check.windowTitle(), "Melléklet hibaszűrés");
    dialogs.ok("Naplót kötelező megadni!");
    check.BtnOK->click();
    EXPECT_EQ(dialogs.asked().value(0).caption, "HIBA!");
    EXPECT_FALSE(check.result() == QDialog::Accepted);

    TfrmMelleklExcel period(t.db);
    EXPECT_EQ(period.SpinHoTol->value(), 1);
    EXPECT_EQ(period.SpinHoIg->value(), 12);
    period.SpinHoTol->setValue(5);
    period.SpinHoIg->setValue(4);
    dialogs.ok("Hibásan megadott időszak!");
    period.BtnOK->click();
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_FALSE(t.folder.exists("LSTTEST/Mellista.xml"));
}

} // namespace
