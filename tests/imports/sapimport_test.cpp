// The ERP text import: every line checked before anything is stored, one
// general-journal voucher stored whole under the lock, and its window.

#include "imports/formsapimport.h"
#include "imports/sapimport.h"

#include "core/text/textfile.h"
#include "tests/support/companydb.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"
#include "vouchers/closing/monthclosing.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace {

using namespace wz;

// A posting line: date, amount at 28-36, accounts at 44-50 and 52-58.
QString sapLine(const QString &date, const QString &amount, const QString &debit,
                const QString &credit)
{
    return date + QString(19, ' ') + amount.rightJustified(9) + QString(7, ' ') +
           debit.leftJustified(7) + ' ' + credit.leftJustified(7) + " egyéb";
}

class SapImportTest : public ::testing::Test {
protected:
    void SetUp() override { company.chart({"161||||", "454||||", "5||||", "45|LC|LC||"}); }

    SapImportOutcome import(const QStringList &lines, const QString &number = "SAP/1",
                            int month = 3)
    {
        return ImportSapVoucher(company.db, {2024, "V1", number}, month, lines,
                                [this](const QString &j) { return j != refusedJournal; });
    }

    wztest::VoucherTestDb company;
    QString refusedJournal = "XX";
};

TEST_F(SapImportTest, PostingsBecomeOneVoucherNumberedFromZero)
{
    const QStringList lines{sapLine("20240303", "1000", "161", "454"), "",
                            sapLine("20240304", "250.5", "5", "454"),
                            sapLine("20240310", "12", "161", "5")};
    SapImportOutcome out = import(lines);
    EXPECT_EQ(out.status, SapImportStatus::Stored);
    EXPECT_EQ(out.lines, 3);
    EXPECT_EQ(company.rows("SELECT EV, TIPUS, BIZSZAM, HO, JELLEG, PENZNEM, DATUM1, DATUM2, DATUM3"
                           " FROM BIZFEJ"),
              QStringList({"2024|V1|SAP/1|3|VE|HUF|2024.03.10|2024.03.10|2024.03.10"}));
    EXPECT_EQ(company.rows("SELECT SORSZAM, HO, JELLEG, FT, DEV, OSSZEGDEV, KONT1, KONT2 FROM"
                           " BIZTET ORDER BY SORSZAM"),
              QStringList({"0|3|VE|1000|1000|1000|161|454", "1|3|VE|250.5|250.5|250.5|5|454",
                           "2|3|VE|12|12|12|161|5"}));
    out = import(lines);
    EXPECT_EQ(out.status, SapImportStatus::VoucherExists);
    EXPECT_EQ(import({"", "  "}, "SAP/2").status, SapImportStatus::NoLines);
    EXPECT_EQ(company.value("SELECT COUNT(*) FROM BIZTET"), "3");
}

// A voucher stored under the number the journal's counter names moves the
// counter past it, so that the next voucher of the journal does not take it.
TEST_F(SapImportTest, TheJournalsCounterMovesPastTheNumberStored)
{
    company.exec("INSERT INTO BIZTIP (EV, AZON, JELLEG, AUTOSZAM, SZAMFORMA, KOVSZAM) VALUES"
                 " (2024, 'V1', 'VE', 'I', 'SAP/NNNN', 'SAP/0001')");
    EXPECT_EQ(import({sapLine("20240303", "1000", "161", "454")}, "SAP/0001").status,
              SapImportStatus::Stored);
    EXPECT_EQ(company.value("SELECT KOVSZAM FROM BIZTIP"), "SAP/0002");
}

TEST_F(SapImportTest, AnyFaultStoresNothing)
{
    MonthLock lock{};
    lock[2] = true;
    StoreMonthLock(company.db, MonthLockCodeType, "2024", lock);
    refusedJournal = "V1";
    EXPECT_EQ(import({sapLine("20240303", "1", "161", "454")}).error,
              "A felhasználónak nincs jogosultsága adatot felvinni a kiválasztott naplóba!");
    refusedJournal = "XX";
    struct Case {
        QStringList lines;
        int month;
        QString error;
    } cases[] = {
        {{sapLine("20240303", "1", "161", "454")}, 2, "Lezárt hónap!"},
        {{sapLine("20240303", "1", "161", "454"), sapLine("20240303", "1x", "161", "454")},
         3,
         "A(z) 2. sor összege hibás: 1x"},
        {{sapLine("20240231", "1", "161", "454")}, 3, "A(z) 1. sor dátuma hibás: 20240231"},
        {{sapLine("20240303", "1", "161", "999")},
         3,
         "A(z) 1. sor főkönyvi száma nem létezik a 2024. évben: 999"},
        {{sapLine("20240303", "1", "45", "454")},
         3,
         "A(z) 1. sor főkönyvi száma gyűjtő számla, nem könyvelhető: 45"},
    };
    for (const Case &c : cases) {
        const SapImportOutcome out = import(c.lines, "SAP/1", c.month);
        EXPECT_EQ(out.status, SapImportStatus::Refused) << c.error.toStdString();
        EXPECT_EQ(out.error, c.error);
    }
    EXPECT_EQ(company.value("SELECT COUNT(*) FROM BIZFEJ"), "0");
    EXPECT_EQ(company.value("SELECT COUNT(*) FROM BIZTET"), "0");
}

TEST_F(SapImportTest, WindowStoresTheTypedJournalInCapitals)
{
    wztest::TempFolder folder;
    const QString file = folder.file("sap.txt");
    ASSERT_TRUE(SaveStringsToFile({sapLine("20240303", "1000", "161", "454")}, file));
    wztest::ScriptedDialogs dialogs;
    TFormSAPimport form(company.db);
    form.show();
    EXPECT_EQ(form.EditNaplo->text(), "V1");
    form.EditFile->setText(file);
    form.SpinEv->setValue(2024);
    form.SpinHo->setValue(3);
    form.EditNaplo->setText("v1");
    form.EditBizszam->setText("SAP\\7");
    dialogs.ok("Beolvasva, feldolgozva 1sor.");
    QTest::mouseClick(form.BtnOK, Qt::LeftButton);
    EXPECT_EQ(dialogs.asked().value(0).text(), "Beolvasva, feldolgozva 1sor.\nBizonylat tárolva.");
    EXPECT_EQ(company.rows("SELECT TIPUS, BIZSZAM FROM BIZFEJ"), QStringList({"V1|SAP/7"}));
    EXPECT_EQ(form.result(), QDialog::Accepted);
    form.grab().save("/tmp/wtimports_formsapimport.png");

    TFormSAPimport again(company.db);
    again.show();
    again.EditFile->setText(file);
    again.SpinEv->setValue(2024);
    again.EditBizszam->setText("SAP/7");
    dialogs.ok("Már van ilyen bizonylat");
    QTest::mouseClick(again.BtnOK, Qt::LeftButton);
    EXPECT_TRUE(again.isVisible());
    again.EditBizszam->setText("SAP/8");
    again.EditFile->setText(folder.file("nincs.txt"));
    dialogs.ok("Nincs ilyen fájl");
    QTest::mouseClick(again.BtnOK, Qt::LeftButton);
}

} // namespace
