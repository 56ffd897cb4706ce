// The code-list editor: its files, the bank-name cut and the EU country list.
#include "mainwindow/codelists.h"
#include "mainwindow/formtxtsetup.h"
#include "tests/mainwindow/programfolder.h"
#include "tests/support/qtprinters.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

namespace {

class CodeListTest : public ::testing::Test {
protected:
    wztest::ProgramFolder prg;
    wztest::ScriptedDialogs dialogs;

    // The editor as the user leaves it: with these lines and OK or not.
    void edit(wz::CodeList list, const QStringList &lines, bool ok,
              const std::function<void()> &thenQueue = {})
    {
        dialogs.form("FormTXTSetup", [lines, ok](QDialog &d) {
            auto &form = static_cast<wz::TFormTXTSetup &>(d);
            form.SetLines(lines);
            return ok ? int(wz::TFormTXTSetup::mrOk) : int(wz::TFormTXTSetup::mrCancel);
        });
        if (thenQueue)
            thenQueue();
        wz::EditCodeList(nullptr, list);
    }
};

TEST_F(CodeListTest, BankNamesLongerThanTenCharactersAreCutWithOneMessageEach)
{
    edit(wz::CodeList::Banks, {"OTPBANKNYRT1", " KHBANK0123", "CIBBANK "}, true,
         [this] { dialogs.ok("csonkolni kellett: \nOTPBANKNYR"); });
    ASSERT_EQ(dialogs.asked().size(), 2);
    EXPECT_EQ(dialogs.asked()[1].caption, "FIGYELEM!");
    EXPECT_EQ(prg.folder.get("Bankok.ini"), "OTPBANKNYR\r\nKHBANK0123\r\nCIBBANK\r\n");
}

TEST_F(CodeListTest, EditorShowsTheFileAndStoresOnlyOnOk)
{
    prg.folder.put("Penzek.ini", "HUF\r\nEUR\r\n");
    dialogs.form("FormTXTSetup", [](QDialog &d) {
        auto &form = static_cast<wz::TFormTXTSetup &>(d);
        EXPECT_EQ(form.windowTitle(), "Pénznemek");
        EXPECT_EQ(form.Lines(), QStringList({"HUF", "EUR"}));
        EXPECT_EQ(form.LabelHint1->text(), "- Egy adat max. 3 karakter legyen!");
        form.SetLines({"HUF", "EUR", "USD"});
        return int(wz::TFormTXTSetup::mrCancel);
    });
    wz::EditCodeList(nullptr, wz::CodeList::Currencies);
    EXPECT_EQ(prg.folder.get("Penzek.ini"), "HUF\r\nEUR\r\n");
    edit(wz::CodeList::Currencies, {"HUF", "EUR", "USD"}, true);
    EXPECT_EQ(prg.folder.get("Penzek.ini"), "HUF\r\nEUR\r\nUSD\r\n");
}

TEST_F(CodeListTest, CountryListKeepsTheEuListInStepEvenWhenCancelled)
{
    prg.folder.put("Orszagok.ini", "HU  Magyarorsz\xE1g (EU)\r\n");
    edit(wz::CodeList::Countries, {"AT  Ausztria (EU)", "CH  Svájc", "HU  Magyarország (EU)"},
         false);
    EXPECT_EQ(prg.folder.get("Orszagok.ini"), QByteArray("HU  Magyarorsz\xE1g (EU)\r\n"));
    EXPECT_EQ(prg.folder.get("EUorszagok.ini"), "[EU]\r\nEUOrszagok=AT,HU,\r\n");

    edit(wz::CodeList::Countries, {"CH  Svájc", "NO  Norvégia"}, true);
    EXPECT_EQ(prg.folder.get("EUorszagok.ini"), "[EU]\r\nEUOrszagok=\r\n");
}

TEST_F(CodeListTest, F9StoresAndEscLeaves)
{
    wztest::RealDialogs real;
    wz::TFormTXTSetup form;
    form.SetLines({"A"});
    wztest::whenModal([](QWidget *w) { QTest::keyClick(w->focusWidget(), Qt::Key_F9); });
    EXPECT_EQ(form.exec(), int(wz::TFormTXTSetup::mrOk));
    wztest::whenModal([](QWidget *w) { QTest::keyClick(w->focusWidget(), Qt::Key_Escape); });
    EXPECT_EQ(form.exec(), int(wz::TFormTXTSetup::mrCancel));
    // Enter is a new line of the list, not OK.
    wztest::whenModal([](QWidget *w) {
        QTest::keyClick(w->focusWidget(), Qt::Key_Return);
        QTest::keyClick(w->focusWidget(), Qt::Key_Escape);
    });
    form.exec();
    EXPECT_EQ(form.Memo1->toPlainText().count('\n'), 1);
}

} // namespace
