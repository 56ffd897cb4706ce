// Moving a voucher to another identifier against the real server: every
// table of the voucher and the lines that settle it follow, the refusals
// change nothing, and a failure half-way leaves every table as it was.
#include "core/sql/sqlerror.h"
#include "masterdata/settlement/settlement.h"
#include "tests/core/attachments/attachmenttestdb.h"
#include "tests/support/qtprinters.h"
#include "tests/support/scripteddialogs.h"
#include "vouchers/correction/formazonjav.h"
#include "vouchers/correction/voucheridcorrection.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

using namespace wz;
using wztest::ScriptedDialogs;

namespace {

class VoucherIdCorrectionTest : public ::testing::Test {
protected:
    AttachmentTestDb t;
    ScriptedDialogs dialogs;

    VoucherIdCorrectionTest()
    {
        t.standardRules();
        t.account("311", "V");
        t.account("911");
        t.account("381");
        // The invoice 2024/K1/0007 in March, with a VAT line and an attachment.
        invoice(2024, "K1/0007");
        t.exec("INSERT INTO AFA2002 (EV, NAPLO, BIZSZAM, SORSZAM, TELJDAT, NETTODEV) VALUES "
               "(2024, 'K1', 'K1/0007', 1, '20240305', 1000)");
        t.attachment("K1", "K1/0007", 1, "F", "1000", "1001");
        // A cash voucher that paid it.
        t.exec("INSERT INTO BIZFEJ (EV, TIPUS, BIZSZAM, HO, JELLEG) VALUES (2024, 'P1', "
               "'P1/0001', 3, 'PT')");
        t.exec("INSERT INTO BIZTET (EV, TIPUS, BIZSZAM, SORSZAM, FT, DEV, OSSZEGDEV, KONT1, KONT2, "
               "KAPCSBIZ_EV, KAPCSBIZ_TIP, KAPCSBIZ_BSZ, JELLEG) VALUES (2024, 'P1', 'P1/0001', "
               "1, 400, 400, 400, '381', '311', 2024, 'K1', 'K1/0007', 'PT')");
        UpdateInvoiceSettlement(t.db, 2024, "K1", "K1/0007", false);
    }

    void invoice(int year, const QString &number)
    {
        t.exec(QString("INSERT INTO BIZFEJ (EV, TIPUS, BIZSZAM, HO, JELLEG) VALUES (%1, 'K1', "
                       "'%2', 3, 'KI')")
                   .arg(year)
                   .arg(number));
        t.exec(QString("INSERT INTO BIZTET (EV, TIPUS, BIZSZAM, SORSZAM, FT, DEV, OSSZEGDEV, "
                       "KONT1, KONT2, JELLEG) VALUES (%1, 'K1', '%2', 1, 1000, 1000, 1000, '311', "
                       "'911', 'KI')")
                   .arg(year)
                   .arg(number));
    }
    void closeMonth(const QString &year, int month)
    {
        QString text(15, 'N');
        text[month] = 'I';
        t.exec(QString("INSERT INTO PKOD VALUES ('HO', '%1', '%2')").arg(year, text));
    }
    QStringList keys(const QString &table, const QString &journal = "TIPUS")
    {
        return t.rows(
            QString("SELECT EV, %1, BIZSZAM FROM %2 ORDER BY 1, 2, 3").arg(journal, table));
    }
    // Every row of the tables a move touches.
    QStringList snapshot()
    {
        QStringList all;
        for (const char *table : {"BIZFEJ", "BIZTET", "AFA2002", "MELLEKL"})
            all += t.rows(QString("SELECT * FROM %1 ORDER BY 1, 2, 3, 4").arg(table));
        return all;
    }
    // The dialog opened on the invoice with the new identifier typed and OK pressed.
    int correct(const QString &year, const QString &journal, const QString &number)
    {
        dialogs.form("FormAzonjav", [=](QDialog &d) {
            auto &f = static_cast<TFormAzonjav &>(d);
            EXPECT_EQ(f.EditBizszam1->text(), "K1\\0007");
            f.EditEV2->setText(year);
            f.EditNaplo2->setText(journal);
            f.editBizszam2->setText(number);
            f.BtnOK->click();
            return f.result();
        });
        return RunVoucherIdCorrection(t.db, "2024", "K1", "K1/0007");
    }
};

TEST_F(VoucherIdCorrectionTest, TheVoucherMovesWithItsLinesVatLinesAttachmentsAndPayments)
{
    const QString settled = t.value("SELECT DEV4 FROM BIZFEJ WHERE BIZSZAM='K1/0007'");
    EXPECT_EQ(settled.toDouble(), 400);
    EXPECT_EQ(correct("2024", "K1", "K1\\0107"), QDialog::Accepted);

    EXPECT_EQ(keys("BIZFEJ"), (QStringList{"2024|K1|K1/0107", "2024|P1|P1/0001"}));
    EXPECT_EQ(keys("BIZTET"), (QStringList{"2024|K1|K1/0107", "2024|P1|P1/0001"}));
    EXPECT_EQ(keys("AFA2002", "NAPLO"), QStringList{"2024|K1|K1/0107"});
    EXPECT_EQ(keys("MELLEKL"), QStringList{"2024|K1|K1/0107"});
    EXPECT_EQ(t.rows("SELECT KAPCSBIZ_EV, KAPCSBIZ_TIP, KAPCSBIZ_BSZ FROM BIZTET WHERE "
                     "TIPUS='P1'"),
              QStringList{"2024|K1|K1/0107"});
    EXPECT_EQ(t.value("SELECT DEV4 FROM BIZFEJ WHERE BIZSZAM='K1/0107'"), settled);
    EXPECT_EQ(t.value("SELECT HO FROM BIZFEJ WHERE BIZSZAM='K1/0107'"), "3");
}

TEST_F(VoucherIdCorrectionTest, RefusalsChangeNothing)
{
    invoice(2024, "K1/0008");
    closeMonth("2023", 3);
    t.exec("INSERT INTO BIZFEJ (EV, TIPUS, BIZSZAM, HO) VALUES (2023, 'K1', 'K1/0001', 3)");
    struct Case {
        VoucherIdCorrection c;
        const char *text, *detail;
        CorrectionField field;
    } const cases[] = {
        {{"1989", "K1", "K1/0007", "2024", "K1", "K1/0107"},
         "Hibás adatokat adott meg!",
         "",
         CorrectionField::NewYear},
        {{"2024", "K1", "K1/0007", "2201", "K1", "K1/0107"},
         "Hibás adatokat adott meg!",
         "",
         CorrectionField::NewYear},
        {{"2024", "K1", "K1/0007", "2024", " ", "K1/0107"},
         "Hibás adatokat adott meg!",
         "",
         CorrectionField::NewYear},
        {{"2024", "K1", "K1/0007", "2024", "K1", "K1/0008"},
         "Az \"Új azonosító adatok\" már létezik!",
         "",
         CorrectionField::NewYear},
        {{"2024", "K1", "K1/0009", "2024", "K1", "K1/0109"},
         "Az \"Régi azonosító adatok\" nem létezik!",
         "",
         CorrectionField::NewYear},
        {{"2023", "K1", "K1/0001", "2024", "K1", "K1/0201"},
         "A jelenlegi biz. Lezárt hónapban van.",
         "Nem módosítható!",
         CorrectionField::OldYear},
        {{"2024", "K1", "K1/0007", "2023", "K1", "K1/0107"},
         "Az új azonosítóval lezár hónapba kerülne",
         "nem módosítható!",
         CorrectionField::OldYear},
    };
    const QStringList before = snapshot();
    for (const Case &c : cases) {
        const std::optional<CorrectionRefusal> refusal =
            CheckVoucherIdCorrection(t.db, NormalizeVoucherIdCorrection(c.c));
        ASSERT_TRUE(refusal.has_value()) << c.text;
        EXPECT_EQ(refusal->text, c.text);
        EXPECT_EQ(refusal->detail, c.detail);
        EXPECT_EQ(refusal->field, c.field) << c.text;
    }
    EXPECT_EQ(snapshot(), before);
}

TEST_F(VoucherIdCorrectionTest, ATargetInAClosedMonthIsRefusedByTheDialog)
{
    closeMonth("2025", 3);
    dialogs.form("FormAzonjav", [this](QDialog &d) {
        auto &f = static_cast<TFormAzonjav &>(d);
        f.EditEV2->setText("2025");
        f.EditNaplo2->setText("K1");
        f.editBizszam2->setText("K1/0001");
        dialogs.ok("Az új azonosítóval lezár hónapba kerülne");
        f.BtnOK->click(); // refused: the dialog stays open
        EXPECT_EQ(f.result(), 0);
        f.BtnMegsem->click();
        return f.result();
    });
    const QStringList before = snapshot();
    EXPECT_EQ(RunVoucherIdCorrection(t.db, "2024", "K1", "K1/0007"), QDialog::Rejected);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(VoucherIdCorrectionTest, AFailureAfterTheHeaderMovedLeavesEveryTableAsItWas)
{
    t.exec("CREATE TRIGGER afa_fails BEFORE UPDATE ON AFA2002 FOR EACH ROW "
           "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'forced'");
    const QStringList before = snapshot();
    EXPECT_THROW(MoveVoucherIdentifier(t.db, t.companyAlias, {2024, "K1", "K1/0007"},
                                       {2024, "K1", "K1/0107"}),
                 EDatabaseError);
    EXPECT_FALSE(t.db.InTransaction());
    EXPECT_EQ(snapshot(), before);
}

} // namespace
