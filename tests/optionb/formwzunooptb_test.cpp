// Option program B's main form: the keyword table, what follows each button,
// the rounding program, the SQL console and the administrator check.
#include "optionb/formwzunooptb.h"

#include "tests/support/qtprinters.h"
#include "tests/yearend/optionframefixture.h"

#include <gtest/gtest.h>

#include <QPushButton>

using namespace wz;

namespace {

class OptionB : public wztest::OptionFrameFixture {};

TEST_F(OptionB, EveryKeywordReachesItsButtonAndTheProgramEnds)
{
    const struct {
        const char *keyword, *button;
        bool closesMainForm; // else the program is ended outright
    } keywords[] = {{"ARFOLYKUL", "BtnARFkul", true},   {"AFAMEGOSZT", "BtnAFAar", true},
                    {"FELSZOLIT", "BtnFelszol", true},  {"EGYENLKOZLO", "BtnEgykoz", true},
                    {"VSZANALDEV", "BtnVszDEV", false}, {"BOLTIATLAFA", "BtnBolti", false},
                    {"KIVANAL", "BtnKivanal", false},   {"TKACREATE", "BtnTKAexp", true}};
    QStringList tableOrder;
    const auto table = started<TFormWzunoOPTB>({});
    for (const OptionFunction &f : table->Functions)
        if (!f.keyword.isEmpty())
            tableOrder << f.keyword;
    ASSERT_EQ(tableOrder.size(), 8);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(keywords[i].keyword);
        EXPECT_EQ(tableOrder[i], keywords[i].keyword);
        opened.clear();
        auto b = started<TFormWzunoOPTB>({keywords[i].keyword});
        b->show();
        b->FormActivate();
        EXPECT_EQ(opened, QStringList{QString(keywords[i].button) + "|alone"});
        EXPECT_TRUE(b->Ended());
        EXPECT_EQ(b->isVisible(), !keywords[i].closesMainForm);
    }

    // Written in lower case it is no keyword.
    dialogs.ok("a jelenlegi prg. változatban nem használható");
    opened.clear();
    auto lower = started<TFormWzunoOPTB>({"arfolykul"});
    lower->FormActivate();
    EXPECT_TRUE(lower->Ended());
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(OptionB, OnThePanelSomeFunctionsReturnAndOthersEndTheProgram)
{
    const struct {
        const char *button;
        bool ends;
    } cases[] = {{"BtnCSVinport", false},   {"BtnTKAexp", false}, {"BtnBolti", true},
                 {"BtnARFkul", false},      {"Button1", true},    {"BtnAFAar", false},
                 {"BtnKivanal", true},      {"BtnEgykoz", false}, {"BtnFelszol", false},
                 {"BtnVszDEV", true},       {"BtnSQL", true},     {"BitBtn1", true},
                 {"btnBERCDSImport", false}};
    for (const auto &c : cases) {
        auto b = started<TFormWzunoOPTB>({});
        b->show();
        b->FormActivate();
        b->Button(c.button)->click();
        EXPECT_EQ(b->Ended(), c.ends) << c.button;
        EXPECT_EQ(opened.last(), QString(c.button) + "|panel");
        if (!c.ends) {
            EXPECT_TRUE(b->isVisible()) << c.button;
        }
    }
    EXPECT_TRUE(dialogs.asked().isEmpty());
}

TEST_F(OptionB, FunctionsNotBuiltYetAreDisabledAndTheButtonNamesTheCompany)
{
    auto b = frame<TFormWzunoOPTB>({});
    b->FormActivate();
    for (const OptionFunction &f : b->Functions)
        EXPECT_EQ(b->Button(f.button)->isEnabled(), bool(f.opener)) << f.button.toStdString();
    EXPECT_TRUE(b->Btncegval->isEnabled());
    EXPECT_TRUE(b->Button("btnKisosszeg")->isEnabled());
    EXPECT_FALSE(b->Button("BtnSQL")->isEnabled()); // no console without the program's hook
    EXPECT_EQ(b->Btncegval->text(), t.scratch.name());
    EXPECT_EQ(ProgramSettings().TemplateFolderOverride, ProgramSettings().PrivateDir);

    // The reminder letters are built: the keyword opens their form.
    dialogs.form("FormFelszolito", 0);
    auto kw = frame<TFormWzunoOPTB>({"FELSZOLIT"});
    kw->FormActivate();
    EXPECT_TRUE(kw->Ended());

    // The exchange-rate differences are built: the keyword opens their form.
    dialogs.form("FormArfKul", 0);
    auto arf = frame<TFormWzunoOPTB>({"ARFOLYKUL"});
    arf->FormActivate();
    EXPECT_TRUE(arf->Ended());
}

TEST_F(OptionB, TheRoundingProgramRunsWhenInstalledAndThePanelStays)
{
    auto b = frame<TFormWzunoOPTB>({});
    dialogs.ok("Ez a modul nincs telepítve");
    b->Button("btnKisosszeg")->click();
    EXPECT_EQ(dialogs.asked().value(0).kind, DialogKind::Box);
    prg.putStandIn("Fillora");
    b->Button("btnKisosszeg")->click();
    EXPECT_EQ(prg.standInRuns("Fillora"), QStringList{prg.path().chopped(1) + "|"});
    EXPECT_FALSE(b->Ended());
    EXPECT_EQ(dialogs.asked().size(), 1);
}

TEST_F(OptionB, TheSqlConsoleAndTheDataReplacingFunctionsNeedTheAdministrator)
{
    QStringList consoles;
    SqlConsoleHook() = [&](TUniSQLDatabase &company, QWidget *owner) {
        consoles << company.Databasename + (owner ? "|panel" : "|alone");
    };
    loginsOnAs("KISS", kRightBookkeeper);
    auto b = started<TFormWzunoOPTB>({}, false);
    SqlConsoleHook() = nullptr;
    b->FormActivate();
    EXPECT_EQ(ProgramSettings().CurrentUser, "KISS");
    for (const char *button : {"BtnSQL", "BtnCSVinport", "BtnTKAexp"}) {
        dialogs.ok("csak ADMIN jogosultsággal");
        b->Button(button)->click();
        EXPECT_EQ(dialogs.asked().last().caption, "JOGOSULTSÁG ELLENŐRZÉSE!");
    }
    EXPECT_TRUE(consoles.isEmpty());
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_FALSE(b->Ended());

    ProgramSettings().UserRights |= kRightAdministrator;
    b->Button("BtnSQL")->click();
    EXPECT_EQ(consoles, QStringList{t.scratch.name() + "|panel"});
    EXPECT_TRUE(b->Ended());
}

TEST_F(OptionB, TheMainFormClosesBothConnectionsAsItGoes)
{
    auto b = frame<TFormWzunoOPTB>({});
    b->FormActivate();
    ASSERT_TRUE(dm.DB0.Connected());
    ASSERT_TRUE(dm.DB1.Connected());
    b.reset();
    EXPECT_FALSE(dm.DB0.Connected());
    EXPECT_FALSE(dm.DB1.Connected());
}

} // namespace
