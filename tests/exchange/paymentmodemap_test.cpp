// The payment-method conversion: the map of fizmod.ini and xmlimp.ini, the
// lookup, and its editor.
#include "core/settings/biginifile.h"
#include "core/settings/programsettings.h"
#include "exchange/formfmkonv.h"
#include "exchange/paymentmodemap.h"
#include "tests/support/datamodulefolder.h"
#include "tests/support/qtprinters.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTableWidget>

using namespace wz;

namespace {

const QStringList kPaymentModes{"01 Átutalás", "02 Posta",       "03 Készpénz",
                                "04 Utánvét",  "05 Kompenzáció", "06 Csekk",
                                "07 Inkasszó", "08 Bankkártya",  "09 Egyéb"};

QStringList Codes(const Tfmkonva &map)
{
    QStringList codes;
    for (const PaymentModeEntry &e : map)
        codes << e.code + "=" + e.codes;
    return codes;
}

TEST(PaymentModeMap, CodesOfTheOtherProgramBecomeOwnCodes)
{
    TBigIniFile none;
    const Tfmkonva defaults = BuildPaymentModeMap(kPaymentModes, none);
    TBigIniFile typed;
    typed.WriteString("FIZMODKONV", "01", " 3 , 4 ");
    const Tfmkonva withTyped = BuildPaymentModeMap(kPaymentModes, typed);
    const struct {
        const Tfmkonva &map;
        const char *code;
        const char *own;
    } cases[] = {
        {defaults, "4", "02"},  {defaults, "3", "02"},  {defaults, "0", "01"},
        {defaults, "8", "09"},  {defaults, " 2", "09"}, {defaults, "12", "99"},
        {defaults, "", "99"},   {withTyped, "3", "01"}, {withTyped, "4", "01"},
        {withTyped, "0", "04"}, // 01 no longer lists it
    };
    for (const auto &k : cases)
        EXPECT_EQ(ConvertPaymentMode(k.map, k.code), k.own) << k.code;
}

TEST(PaymentModeMap, OneEntryPerLineThatIsNotBlank)
{
    TBigIniFile settings;
    settings.WriteString("FIZMODKONV", "7", "x,y");
    const Tfmkonva map =
        BuildPaymentModeMap({"  02 Posta  ", "", "   ", "7", "8 Egyéb", "10 Saját"}, settings);
    EXPECT_EQ(Codes(map), QStringList({"02=3,4", "7=x,y", "8=", "10="}));
    EXPECT_EQ(map[0].line, "02 Posta");
    EXPECT_EQ(map[2].line, "8 Egyéb");
}

TEST(PaymentModeMap, SavedAndReadBackFromTheCompanysSettings)
{
    wztest::SettingsFolder s;
    ProgramSettings().CompanyAlias = "WZUNODAT007";
    s.folder.put("FIZMOD.INI", "01 Atutalas\r\n\r\n02 Posta\r\n05 Kompenzacio\r\n");
    QDir(s.folder.path()).mkpath("sema/WZUNODAT007");
    EXPECT_EQ(XmlImportSettingsPath(), s.folder.path() + "sema/WZUNODAT007/xmlimp.ini");

    Tfmkonva map = LoadPaymentModeMap();
    EXPECT_EQ(Codes(map), QStringList({"01=0", "02=3,4", "05=5"}));
    map[1].codes = " 3 , 4,9 ";
    map[2].codes = "";
    {
        TBigIniFile settings(XmlImportSettingsPath());
        SavePaymentModeMap(map, settings);
    }
    EXPECT_EQ(QString::fromLatin1(s.folder.get("sema/WZUNODAT007/xmlimp.ini"))
                  .split("\r\n", Qt::SkipEmptyParts),
              QStringList({"[FIZMODKONV]", "01=0", "02=3 , 4,9", "05="}));
    map[1].codes = map[1].codes.trimmed();
    EXPECT_EQ(LoadPaymentModeMap(), map);
}

class PaymentModeEditor : public ::testing::Test {
protected:
    wztest::ScriptedDialogs dialogs;
    Tfmkonva map = BuildPaymentModeMap({"01 Átutalás", "02 Posta", "7"}, TBigIniFile());
    const Tfmkonva before = map;

    // Runs the editor; `act` works on the shown form, `answers` queues what it asks.
    int edit(const std::function<int(TfrmFmkonv &)> &act, const std::function<void()> &answers = {})
    {
        dialogs.form("frmFmkonv", [&](QDialog &d) {
            auto &form = static_cast<TfrmFmkonv &>(d);
            form.show();
            return act(form);
        });
        if (answers)
            answers();
        return EditPaymentModeMap(map);
    }
    // Types the text into the second column of the row, the cell's editor left open.
    static void type(TfrmFmkonv &form, int row, const QString &text)
    {
        form.stgFizmod->setCurrentCell(row, 1);
        form.stgFizmod->editItem(form.stgFizmod->item(row, 1));
        auto *editor = form.stgFizmod->findChild<QLineEdit *>();
        ASSERT_NE(editor, nullptr);
        editor->setText(text);
    }
};

TEST_F(PaymentModeEditor, TheGridShowsTheListsAndTheFirstColumnIsNeverCurrent)
{
    edit([](TfrmFmkonv &form) {
        const QTableWidget *grid = form.stgFizmod;
        EXPECT_EQ(form.windowTitle(), "Fizetési mód konverzió");
        EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), "Wzuno fiz. mód");
        EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), "Lenvaro fiz. mód");
        EXPECT_EQ(grid->rowCount(), 3);
        EXPECT_EQ(grid->item(1, 0)->text(), "02 Posta");
        EXPECT_EQ(grid->item(1, 1)->text(), "3,4");
        EXPECT_FALSE(grid->item(1, 0)->flags() & Qt::ItemIsSelectable);
        EXPECT_FALSE(grid->item(1, 0)->flags() & Qt::ItemIsEditable);
        form.stgFizmod->setCurrentCell(2, 0);
        EXPECT_EQ(grid->currentRow(), 2);
        EXPECT_EQ(grid->currentColumn(), 1);
        return int(QDialog::Rejected);
    });
}

TEST_F(PaymentModeEditor, StoredOnlyAfterYes)
{
    // No keeps the form open; Yes takes the typed lists.
    const int result = edit(
        [](TfrmFmkonv &form) {
            type(form, 0, "0, 9");
            form.bbnRendben->click();
            EXPECT_FALSE(form.isHidden());
            EXPECT_EQ(form.result(), 0);
            form.bbnRendben->click();
            return form.result();
        },
        [this] {
            dialogs.no("Biztosan kívánja tárolni a beállításokat?");
            dialogs.yes("Biztosan kívánja tárolni a beállításokat?");
        });
    EXPECT_EQ(result, QDialog::Accepted);
    ASSERT_GE(dialogs.asked().size(), 2);
    EXPECT_EQ(dialogs.asked()[1].caption, "FIGYELEM!");
    EXPECT_EQ(Codes(map), QStringList({"01=0, 9", "02=3,4", "7="}));
    EXPECT_EQ(ConvertPaymentMode(map, "9"), "01");
}

TEST_F(PaymentModeEditor, CancelledTheMapAndTheStoredTableStayAsTheyWere)
{
    wztest::SettingsFolder s;
    ProgramSettings().CompanyAlias = "WZUNODAT007";
    s.folder.put("sema/WZUNODAT007/xmlimp.ini", "[FIZMODKONV]\r\n01=0\r\n");
    const QByteArray stored = s.folder.get("sema/WZUNODAT007/xmlimp.ini");
    // As the import form does: saved only when the editor says OK.
    const int result = edit([](TfrmFmkonv &form) {
        type(form, 1, "5");
        form.bbnMegsem->click();
        return form.result();
    });
    if (result == QDialog::Accepted) {
        TBigIniFile settings(XmlImportSettingsPath());
        SavePaymentModeMap(map, settings);
    }
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(map, before);
    EXPECT_EQ(s.folder.get("sema/WZUNODAT007/xmlimp.ini"), stored);
    EXPECT_TRUE(dialogs.asked().size() == 1);
}

} // namespace
