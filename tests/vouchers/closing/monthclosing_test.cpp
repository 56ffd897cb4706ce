// The month lock against the real server: what IsMonthClosed reads, what
// the dialog stores, and which cash-basis rows a reopened month loses.
#include "masterdata/common/askyear.h"
#include "tests/support/companydb.h"
#include "tests/support/qtprinters.h"
#include "tests/support/scripteddialogs.h"
#include "vouchers/closing/formhonyitza.h"
#include "vouchers/closing/monthclosing.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

using namespace wz;
using wztest::ScriptedDialogs;

namespace {

class MonthClosing : public ::testing::Test {
protected:
    wztest::VoucherTestDb t;
    ScriptedDialogs dialogs;

    void lockRow(const QString &year, const QString &text)
    {
        t.exec(QString("INSERT INTO PKOD VALUES ('HO', '%1', '%2')").arg(year, text));
    }
    QStringList lockRows() { return t.rows("SELECT KODTIP, KODAZ, KODMEGN FROM PKOD"); }

    // A form shown as the user sees it, with the months ticked from the keyboard.
    void clickMonths(TFormHonyitza &form, const QList<int> &months)
    {
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        for (int m : months) {
            form.Months[m]->setFocus();
            QTest::keyClick(form.Months[m], Qt::Key_Space);
        }
    }
};

TEST_F(MonthClosing, IsMonthClosedReadsOneCharacterPerMonth)
{
    lockRow("2024", "INNNNNNNNNNNNNII"); // a sixteenth character is no month
    lockRow("2023", "IN");               // shorter than fifteen
    struct Case {
        const char *year;
        int month;
        const char *expected;
    } const cases[] = {
        {"2024", 0, "I"},  {"2024", 1, "N"}, {"2024", 14, "I"}, {"2024", 15, " "},
        {"2024", -1, " "}, {"2023", 0, "I"}, {"2023", 5, " "},  {"2022", 0, " "}, // no row
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsMonthClosed(t.db, MonthLockCodeType, c.year, c.month), c.expected)
            << c.year << " " << c.month;
}

TEST_F(MonthClosing, TickingMonthsOneAndTwoOfAYearWithoutARowStoresThem)
{
    TFormHonyitza form(t.db, MonthLockCodeType, "2024", "Hónap zárás", false);
    EXPECT_EQ(form.windowTitle(), "Hónap zárás");
    for (const QCheckBox *box : form.Months)
        EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(form.Months[14]->text(), "14.");
    clickMonths(form, {1, 2});
    QTest::keyClick(&form, Qt::Key_F9);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(lockRows(), QStringList{"HO|2024|NIINNNNNNNNNNNN"});
    EXPECT_EQ(IsMonthClosed(t.db, MonthLockCodeType, "2024", 2), "I");

    // Opened again, the row shows the months and a change replaces it.
    TFormHonyitza again(t.db, MonthLockCodeType, "2024", "Hónap nyitás", false);
    EXPECT_TRUE(again.Months[1]->isChecked());
    EXPECT_TRUE(again.Months[2]->isChecked());
    clickMonths(again, {2, 14});
    again.BtnOK->click();
    EXPECT_EQ(lockRows(), QStringList{"HO|2024|NINNNNNNNNNNNNI"});
}

TEST_F(MonthClosing, CancellingOrViewingStoresNothing)
{
    TFormHonyitza form(t.db, MonthLockCodeType, "2024", "Hónap zárás", false);
    clickMonths(form, {3});
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_TRUE(lockRows().isEmpty());

    lockRow("2024", "NNNINNNNNNNNNNN");
    TFormHonyitza view(t.db, MonthLockCodeType, "2024", "Hónap zárás", true);
    view.show();
    EXPECT_TRUE(view.Months[3]->isChecked());
    EXPECT_FALSE(view.Months[3]->isEnabled());
    EXPECT_FALSE(view.BtnOK->isVisible());
    QTest::keyClick(&view, Qt::Key_F9);
    EXPECT_EQ(lockRows(), QStringList{"HO|2024|NNNINNNNNNNNNNN"});
}

TEST_F(MonthClosing, OpeningAClosedMonthDeletesOnlyItsCashBasisRows)
{
    t.exec("CREATE TABLE BIZTET1 (EV integer, HO integer, MEGJ char(10))");
    t.exec("INSERT INTO BIZTET1 VALUES (2024, 3, 'a'), (2024, 4, 'b'), (2024, 5, 'c'), "
           "(2023, 3, 'd')");
    t.exec("CREATE TABLE AFA20021 (TELJDAT char(8), MEGJ char(10))");
    t.exec("INSERT INTO AFA20021 VALUES ('20240301', 'a'), ('20240331', 'b'), ('20240415', 'c'), "
           "('20240515', 'd'), ('20230315', 'e')");
    lockRow("2024", "NNNIINNNNNNNNNN"); // 3 and 4 closed, 5 open

    TFormHonyitza form(t.db, MonthLockCodeType, "2024", "Hónap nyitás", false);
    clickMonths(form, {3});
    form.BtnOK->click();
    EXPECT_EQ(lockRows(), QStringList{"HO|2024|NNNNINNNNNNNNNN"});
    EXPECT_EQ(t.rows("SELECT EV, HO FROM BIZTET1 ORDER BY EV, HO"),
              (QStringList{"2023|3", "2024|4", "2024|5"}));
    EXPECT_EQ(t.rows("SELECT TELJDAT FROM AFA20021 ORDER BY TELJDAT"),
              (QStringList{"20230315", "20240415", "20240515"}));
}

TEST_F(MonthClosing, TheMenuAsksTheYearAndOpensItsMonths)
{
    lockRow("2025", "INNNNNNNNNNNNNN");
    dialogs.form("frmEv", [](QDialog &d) {
        EXPECT_EQ(d.windowTitle(), "Hónap zárás");
        static_cast<TfrmEv &>(d).EditEv->setValue(2025);
        return int(QDialog::Accepted);
    });
    dialogs.form("FormHonyitza", [](QDialog &d) {
        auto &f = static_cast<TFormHonyitza &>(d);
        EXPECT_EQ(f.windowTitle(), "Hónap zárás");
        EXPECT_TRUE(f.Months[0]->isChecked());
        f.Months[6]->setChecked(true);
        f.BtnOK->click();
        return f.result();
    });
    RunMonthClosingMenu(t.db, "Hónap zárás");
    EXPECT_EQ(lockRows(), QStringList{"HO|2025|INNNNNINNNNNNNN"});

    dialogs.form("frmEv", int(QDialog::Rejected)); // no year: no months
    RunMonthClosingMenu(t.db, "Hónap nyitás");
    EXPECT_EQ(dialogs.pending(), 0);
}

} // namespace
