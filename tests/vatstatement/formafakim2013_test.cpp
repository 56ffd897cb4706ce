// The VAT statement program's main window offscreen: its two faces, the
// options file, the single-entry word and the release dialog of its menu.
#include "vatstatement/formafakim2013.h"

#include "core/controls/dateedit.h"
#include "core/settings/biginifile.h"
#include "tests/support/companydb.h"
#include "tests/support/scripteddialogs.h"
#include "vatstatement/afakimsettings.h"
#include "vatstatement/formafafelold.h"
#include "vatstatement/vatprogramapplication.h"

#include "core/sql/sqlerror.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

using namespace wz;

namespace {

class VatProgramWindow : public ::testing::Test {
protected:
    VatProgramWindow() { ProgramSettings().CompanyName = "Teszt Kft."; }

    QString iniPath() const { return company.folder.path() + "sema/WZUNOTEST/afakim.ini"; }
    QString iniValue(const QString &key) const
    {
        return TBigIniFile(iniPath()).ReadString("INI", key, "?");
    }

    wztest::VoucherTestDb company;
    wztest::ScriptedDialogs dialogs;
};

TEST_F(VatProgramWindow, StartsInTheMenuAndKeepsTheOptionsOfTheCompany)
{
    {
        QDir().mkpath(company.folder.path() + "sema/WZUNOTEST");
        TBigIniFile ini(iniPath());
        ini.WriteBool("INI", "KLFONBEV", true);
        ini.WriteBool("INI", "FELAD", true);
        ini.WriteBool("INI", "NULLA65", true);
    }
    TFormAFAkim2013 form(company.db, {});
    form.show();
    EXPECT_EQ(form.windowTitle(), "ÁFA kimutatás (2013-2024) Teszt Kft.");
    EXPECT_TRUE(form.MenuShown());
    EXPECT_FALSE(form.PanelKimutatas->isVisible());
    EXPECT_EQ(form.ListBox1->currentRow(), 0);
    for (int i = 0; i < form.ListBox1->count(); ++i)
        EXPECT_TRUE(form.ListBox1->item(i)->flags() & Qt::ItemIsEnabled) << i;
    EXPECT_TRUE(form.chbNULLA65->isChecked());
    EXPECT_TRUE(form.chbPARTNER->isVisible());
    EXPECT_FALSE(form.chbKLFONBEV->isVisible());
    EXPECT_FALSE(form.chbFELAD->isVisible());
    EXPECT_TRUE(form.RbUjtaj->isChecked());
    EXPECT_TRUE(form.RbTeljdatsz->isChecked());
    const QDate today = QDate::currentDate();
    EXPECT_EQ(form.dateEditIdtol->Value(), FirstDayOfMonth(today));
    EXPECT_EQ(form.dateEditidig->Value(), LastDayOfMonth(today));
    EXPECT_EQ(form.dateEditKifltol->Value(), QDate(2000, 1, 1));
    EXPECT_EQ(form.dateEditkiflig->Value(), LastDayOfMonth(today).addDays(20));

    // Changed inputs; a dialog of the menu opens and closes.
    form.chbTMKIAD->setChecked(true);
    form.chbNULLA65->setChecked(false);
    form.CBrendezes->setCurrentIndex(2);
    form.DEtablokelte->SetValue(QDate(2013, 1, 1));
    form.dateEditidig->SetValue(QDate(2013, 3, 31));
    form.dateEditkiflig->SetValue(QDate(2013, 3, 31));
    form.ListBox1->setCurrentRow(1);
    dialogs.form("FormAFAfelold", QDialog::Rejected);
    form.BtnOKClick();
    ASSERT_EQ(dialogs.pending(), 0);

    const struct {
        const char *key, *value;
    } stored[] = {{"NEMAFASBEV", "0"},   {"NEMAFASKIAD", "0"}, {"TMKIAD", "1"},
                  {"KLFONBEV", "1"},     {"FELAD", "1"},       {"PARTNER", "0"},
                  {"KIFIZETETLEN", "0"}, {"NULLA65", "0"}};
    for (const auto &s : stored)
        EXPECT_EQ(iniValue(s.key), s.value) << s.key;
    EXPECT_EQ(form.CBrendezes->currentIndex(), 0);
    EXPECT_EQ(form.DEtablokelte->Value(), today);
    EXPECT_EQ(form.dateEditkiflig->Value(), QDate(2013, 4, 20));
    EXPECT_TRUE(form.MenuShown());

    // Leaving a period end moves the settlement date with it.
    form.dateEditidig->SetValue(QDate(2013, 6, 30));
    EXPECT_EQ(form.dateEditkiflig->Value(), QDate(2013, 4, 20));
    emit form.dateEditidig->Exited();
    EXPECT_EQ(form.dateEditkiflig->Value(), QDate(2013, 7, 20));

    // Every other item opens its dialog and comes back to the menu.
    const char *const dialogsOfItems[] = {"FormAFAzarDsp", "FormAFAatv", "FormAFAfolyo",
                                          "FormAFAholvolt", "FormKifizetetlenAFA"};
    for (int item = 2; item <= 6; ++item) {
        form.ListBox1->setCurrentRow(item);
        dialogs.form(dialogsOfItems[item - 2], QDialog::Rejected);
        form.BtnOKClick();
        EXPECT_EQ(dialogs.pending(), 0) << item;
        EXPECT_TRUE(form.MenuShown());
    }
}

TEST_F(VatProgramWindow, TheStatementPanelTakesItsInputsAndEscEndsTheProgram)
{
    TFormAFAkim2013 form(company.db, {});
    form.show();
    form.ListBox1->setCurrentRow(0);
    QTest::keyClick(form.ListBox1, Qt::Key_F9);
    EXPECT_FALSE(form.MenuShown());
    EXPECT_TRUE(form.PanelKimutatas->isVisible());
    EXPECT_TRUE(form.BtnOK->isEnabled());

    form.RbUjVegleges->setChecked(true);
    form.RbHonapsz->setChecked(true);
    form.EditNaplo->setText("be");
    form.CBrendezes->setCurrentIndex(1);
    const TVatStatementInputs in = form.StatementInputs();
    EXPECT_EQ(in.Kind, TVatStatementKind::NewFinal);
    EXPECT_FALSE(in.ByPerformanceDate);
    EXPECT_EQ(in.JournalFrom, "BE");
    EXPECT_EQ(in.JournalTo, "BE");
    EXPECT_EQ(in.SortOrder, 1);
    EXPECT_EQ(VatListingKindText(in.Kind, in.ByPerformanceDate),
              "Új végleges (ÁFA zárlat), könyvelési hónap vagy kiegyenlítés kelte szerint");

    QTest::keyClick(form.RbUjVegleges, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Rejected);
}

TEST_F(VatProgramWindow, OnlyAnExactFirstWordSwitchesToSingleEntry)
{
    const struct {
        QStringList arguments;
        bool singleEntry;
    } cases[] = {
        {{}, false},
        {{"EGYSZERES"}, true},
        {{"egyszeres"}, false},
        {{"/user", "EGYSZERES"}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        EXPECT_EQ(IsSingleEntryMode(c.arguments), c.singleEntry);
        TFormAFAkim2013 form(company.db, c.arguments);
        EXPECT_EQ(form.SingleEntry(), c.singleEntry);
    }

    // In single-entry mode the release works on the single-entry VAT lines.
    company.exec("CREATE TABLE AFA2013 LIKE AFA2002");
    company.exec("CREATE TABLE AFA20021 LIKE AFA2002");
    company.exec("INSERT INTO AFA2002 (SORSZAM, TENYLKIMUT) VALUES (1, '2013H05')");
    company.exec("INSERT INTO AFA20021 (SORSZAM, TENYLKIMUT) VALUES (1, '2013H05')");
    TFormAFAkim2013 form(company.db, {"EGYSZERES"});
    form.ListBox1->setCurrentRow(1);
    dialogs.form("FormAFAfelold", [](QDialog &d) {
        auto &release = static_cast<TFormAFAfelold &>(d);
        EXPECT_EQ(release.DateEdit1->Value(), QDate(QDate::currentDate().year(), 1, 1));
        release.DateEdit1->SetValue(QDate(2013, 5, 1));
        release.BtnOKClick();
        return release.result();
    });
    form.BtnOKClick();
    EXPECT_EQ(company.value("SELECT TENYLKIMUT FROM AFA20021"), "");
    EXPECT_EQ(company.value("SELECT TENYLKIMUT FROM AFA2002"), "2013H05");

    // A failing release says why and leaves the dialog open for another try.
    company.exec("DROP TABLE AFA20021");
    dialogs.form("FormAFAfelold", [](QDialog &d) {
        auto &release = static_cast<TFormAFAfelold &>(d);
        release.DateEdit1->SetValue(QDate(2013, 5, 1));
        release.BtnOKClick();
        EXPECT_NE(release.result(), QDialog::Accepted);
        EXPECT_TRUE(release.BtnOK->isEnabled());
        EXPECT_TRUE(release.BtnMegsem->isEnabled());
        return int(QDialog::Rejected);
    });
    dialogs.ok("MySQL Error");
    form.BtnOKClick();
    EXPECT_EQ(dialogs.pending(), 0);
}

TEST(VatProgramApplication, AnExceptionAHandlerLetsThroughIsShownAndTheProgramGoesOn)
{
    const struct {
        const char *name;
        std::function<bool()> deliver;
        bool handled;
        const char *message; // nullptr: none
    } cases[] = {
        {"a delivered event", [] { return true; }, true, nullptr},
        {"a database error", []() -> bool { throw EDatabaseError("MySQL Error Lost connection"); },
         false, "MySQL Error Lost connection"},
        {"another error", []() -> bool { throw std::runtime_error("Nincs elég memória"); }, false,
         "Nincs elég memória"},
        {"anything else", []() -> bool { throw 42; }, false, "Váratlan hiba történt."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        wztest::ScriptedDialogs dialogs;
        if (c.message)
            dialogs.ok(c.message);
        EXPECT_EQ(DeliverShowingErrors(c.deliver), c.handled);
        EXPECT_EQ(dialogs.asked().size(), c.message ? 1 : 0);
    }
}

} // namespace
