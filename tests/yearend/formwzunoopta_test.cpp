// Option program A's main form: the keyword table, the panel, the activation
// steps, the import words and the administrator check with logins on.
#include "yearend/formwzunoopta.h"

#include "masterdata/operators/formlogin.h"
#include "tests/support/qtprinters.h"
#include "tests/support/sqltestdb.h"
#include "tests/yearend/optionframefixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QPushButton>

using namespace wz;

namespace {

class OptionA : public wztest::OptionFrameFixture {};

TEST_F(OptionA, EveryKeywordReachesItsRowAndTheRowSaysWhatFollows)
{
    const QStringList keywords{
        "MGREP",      "BANKLISTA", "PNZJEL",  "AFAKIM",        "MERLEG",     "MSZKONT",
        "MSZRKONT",   "MSZOKONT",  "VSZANAL", "ADATIMPXML",    "ADATIMPCSV", "ADATEXPCSV",
        "ADATEXPXML", "ATVEZET",   "EVZARAS", "EVDEL",         "EVSZETVAL",  "EVNYIT",
        "GYORSAFA",   "PNZJELA",   "XMLIMP",  "CEGVAL,XMLIMP", "EUAFAOSSZ",  "PLOG"};
    const QStringList companyClosed{"MGREP", "BANKLISTA", "PNZJEL", "PNZJELA", "PLOG"};
    QStringList tableOrder;
    const auto table = started<TFormWzunoOPTA>({});
    for (const OptionFunction &f : table->Functions)
        if (!f.keyword.isEmpty())
            tableOrder << f.keyword;
    EXPECT_EQ(tableOrder, keywords);

    for (const QString &keyword : keywords) {
        SCOPED_TRACE(keyword.toStdString());
        opened.clear();
        auto a = started<TFormWzunoOPTA>({keyword, "a.xml"});
        a->FormActivate();
        const OptionFunction *row = a->FunctionOfKeyword(keyword);
        ASSERT_TRUE(row);
        // The function's form stands alone over the minimised main form.
        EXPECT_EQ(opened, QStringList{(row->button.isEmpty() ? keyword : row->button) + "|alone"});
        EXPECT_TRUE(a->isMinimized());
        EXPECT_EQ(a->Ended(), keyword != "EUAFAOSSZ");
        EXPECT_EQ(dm.DB1.Connected(), !companyClosed.contains(keyword));
        EXPECT_TRUE(dm.DB0.Connected());
        // A later activation does not run it again.
        a->FormActivate();
        EXPECT_EQ(opened.size(), 1);
    }
    EXPECT_TRUE(dialogs.asked().isEmpty());
}

TEST_F(OptionA, AnUnknownKeywordGivesTheMessageAndEndsTheProgram)
{
    for (const QString keyword : {"evzaras", "/user:X", "MERLEG ", "cmd.xml"}) {
        dialogs.ok("Ez a funkció");
        auto a = started<TFormWzunoOPTA>({keyword});
        a->FormActivate();
        EXPECT_TRUE(a->Ended()) << keyword.toStdString();
        EXPECT_EQ(dialogs.asked().last().lines,
                  QStringList({"Ez a funkció", "a jelenlegi prg. változatban nem használható"}));
        EXPECT_EQ(dialogs.asked().last().caption, "Üzenet");
    }
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(OptionA, FunctionsNotBuiltYetAreDisabledAndTheirKeywordsAreUnknown)
{
    auto a = frame<TFormWzunoOPTA>({});
    for (const OptionFunction &f : a->Functions) {
        if (f.button.isEmpty())
            continue;
        QPushButton *b = a->Button(f.button);
        ASSERT_TRUE(b) << f.button.toStdString();
        EXPECT_EQ(b->text(), f.caption);
        EXPECT_EQ(b->isEnabled(), bool(f.opener) && !b->isHidden()) << f.button.toStdString();
    }
    EXPECT_TRUE(a->Button("ButtonVEBizlista")->isEnabled());
    EXPECT_TRUE(a->Button("BtnCegvaltas")->isEnabled());
    // The quick VAT overview is reachable by its keyword only.
    EXPECT_TRUE(a->Button("Btngyorsafa")->isHidden());

    dialogs.ok("a jelenlegi prg. változatban nem használható");
    // Every row has its form now: one is taken out to see the message.
    auto unbuilt = frame<TFormWzunoOPTA>({"ADATEXPCSV"});
    for (OptionFunction &f : unbuilt->Functions)
        if (f.keyword == "ADATEXPCSV")
            f.opener = {};
    unbuilt->FormActivate();
    EXPECT_TRUE(unbuilt->Ended());
}

TEST_F(OptionA, TheListingKeywordsOpenTheirFormsAndEndTheProgram)
{
    const std::pair<const char *, const char *> listings[] = {
        {"MGREP", "FormMGRep"},           {"BANKLISTA", "FormBankLista"},
        {"PNZJEL", "FormPnzjelRep"},      {"PNZJELA", "FormPnzjelRepA"},
        {"MSZKONT", "FormMszKontRep"},    {"MSZRKONT", "FormMszRKontRep"},
        {"MSZOKONT", "FormMszOszRep"},    {"PLOG", "FormPlogLista"}};
    for (const auto &[keyword, form] : listings) {
        dialogs.form(form, QDialog::Rejected);
        auto a = frame<TFormWzunoOPTA>({keyword});
        a->FormActivate();
        EXPECT_TRUE(a->Ended()) << keyword;
    }
}

TEST_F(OptionA, TheVatKeywordsOpenTheirFormsAndOnlyTheListingEndsTheProgram)
{
    dialogs.form("FormAFAkim", QDialog::Rejected);
    auto a = frame<TFormWzunoOPTA>({"AFAKIM"});
    EXPECT_TRUE(a->Button("BtnAFAkim")->isEnabled());
    a->FormActivate();
    EXPECT_TRUE(a->Ended());

    dialogs.form("FormGyorsafa", QDialog::Rejected);
    auto quick = frame<TFormWzunoOPTA>({"GYORSAFA"});
    quick->FormActivate();
    EXPECT_TRUE(quick->Ended());

    dialogs.form("EUAFAOsszesito", QDialog::Accepted);
    auto b = frame<TFormWzunoOPTA>({"EUAFAOSSZ"});
    b->FormActivate();
    EXPECT_FALSE(b->Ended());
    EXPECT_EQ(dialogs.pending(), 0);
}

TEST_F(OptionA, OnThePanelOnlyTheCompanySwitchAndTheCashExportReturn)
{
    auto a = started<TFormWzunoOPTA>({}, false);
    a->FormActivate();
    EXPECT_FALSE(a->isMinimized());
    dialogs.form("frmPenztarExport", QDialog::Rejected);
    a->Button("btnPnzExport")->click();
    a->Button("BtnCegvaltas")->click();
    EXPECT_FALSE(a->Ended());
    dialogs.form("FormCSVexport", QDialog::Rejected);
    a->Button("BtnCSVexport")->click();
    EXPECT_TRUE(a->Ended());
    // Both are forms of their own now; the panel stays after the cash export only.
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(dialogs.pending(), 0);
}

TEST_F(OptionA, EveryActivationConnectsAndSetsTheFoldersAndTheCaption)
{
    const TProgramSettings &s = ProgramSettings();
    QDir::setCurrent(QDir::tempPath());
    auto a = started<TFormWzunoOPTA>({});
    a->FormActivate();
    EXPECT_EQ(QDir::currentPath() + "/", s.ProgramDir);
    EXPECT_TRUE(dm.DB0.Connected());
    EXPECT_TRUE(dm.DB1.Connected());
    EXPECT_EQ(a->LblCegnev->text(), "Próba Kft.");
    EXPECT_EQ(s.TemplateFolderOverride, s.PrivateDir);
    a->FormActivate();
    EXPECT_EQ(a->windowTitle(), "PELLIKORA - KONTÍR \"A\" modul " + s.CompanyAlias);

    // A connection that fails is left to the function forms.
    dm.DB1.Disconnect();
    dm.DB1.Databasename = "wz_nincs_ilyen";
    a->FormActivate();
    EXPECT_FALSE(dm.DB1.Connected());
    EXPECT_TRUE(dialogs.asked().isEmpty());
}

TEST_F(OptionA, TheImportWordsStartTheMainProgramOnceTheImportReturns)
{
    prg.putStandIn("WZUNO2004");
    QStringList imported;
    XmlImportHook() = [&](TUniSQLDatabase &company, const QString &file, QWidget *owner) {
        EXPECT_TRUE(company.Connected());
        EXPECT_EQ(owner, nullptr);
        imported << file + "|" + QString::number(prg.standInRuns("WZUNO2004").size());
    };
    auto a = frame<TFormWzunoOPTA>({"XMLIMP", "/data/a.xml"});
    a->FormActivate();
    XmlImportHook() = nullptr;
    EXPECT_EQ(imported, QStringList{"/data/a.xml|0"});
    EXPECT_TRUE(a->Ended());
    const QStringList runs = prg.standInRuns("WZUNO2004", 1);
    EXPECT_EQ(runs, QStringList{prg.path().chopped(1) + "|"});

    // Until the import is part of the program: its message, and the main program all the same.
    dialogs.ok("Ez a funkció");
    auto b = frame<TFormWzunoOPTA>({"XMLIMP", "b.xml"});
    b->FormActivate();
    EXPECT_TRUE(b->Ended());
    EXPECT_EQ(prg.standInRuns("WZUNO2004", 2).size(), 2);
}

TEST_F(OptionA, TheXmlExportKeywordOpensTheExportForm)
{
    auto a = started<TFormWzunoOPTA>({"ADATEXPXML"}, false);
    EXPECT_TRUE(a->Button("BtnExpXML")->isEnabled());
    dialogs.form("FormXMLexport", [](QDialog &d) {
        EXPECT_EQ(d.windowTitle(), "Adat exportálás XML fájlba");
        return int(QDialog::Rejected);
    });
    a->FormActivate();
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(a->Ended());
}

TEST_F(OptionA, WithLoginsOnTheFunctionRunsAsTheOperatorAndNeedsItsRight)
{
    const struct Case {
        const char *keyword;
        const char *handedOver; // empty: started by hand
        unsigned rights;
        bool runs;
    } cases[] = {
        {"EVDEL", "KISS", kRightBookkeeper, false},
        {"EVSZETVAL", "KISS", kRightBookkeeper, false},
        {"ADATIMPCSV", "KISS", kRightBookkeeper, false},
        {"MERLEG", "KISS", kRightBookkeeper, true},
        {"EVDEL", "NAGY", kRightBookkeeper | kRightAdministrator, true},
        {"EVDEL", "", 0, true}, // NAGY logs in
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.keyword) + " " + c.handedOver);
        opened.clear();
        ProgramSettings().CurrentUser.clear();
        ProgramSettings().UserRights = 0;
        if (*c.handedOver) {
            loginsOnAs(c.handedOver, c.rights);
        } else {
            ProgramSettings().LoginMode = 1;
            dialogs.form("FormLogin", [](QDialog &d) {
                auto &login = static_cast<TFormLogin &>(d);
                login.EditKod->setText("NAGY");
                login.EditJelszo->setText("fonok");
                login.BtnOKClick();
                return login.result();
            });
        }
        if (!c.runs)
            dialogs.ok("csak ADMIN jogosultsággal");
        const int before = dialogs.asked().size();
        auto a = started<TFormWzunoOPTA>({c.keyword});
        a->FormActivate();
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(ProgramSettings().CurrentUser, *c.handedOver ? c.handedOver : "NAGY");
        EXPECT_EQ(opened.size(), c.runs ? 1 : 0);
        EXPECT_TRUE(a->Ended());
        if (!c.runs) {
            EXPECT_EQ(dialogs.asked().value(before).caption, "JOGOSULTSÁG ELLENŐRZÉSE!");
        }
    }
    // Every hand-over was taken.
    EXPECT_TRUE(QDir(ProgramSettings().PrivateDir).entryList({"operator-*"}).isEmpty());
}

TEST_F(OptionA, OnThePanelARefusedFunctionLeavesThePanel)
{
    loginsOnAs("KISS", kRightBookkeeper);
    auto a = started<TFormWzunoOPTA>({});
    a->FormActivate();
    dialogs.ok("csak ADMIN jogosultsággal");
    a->Button("BtnEvDel")->click();
    EXPECT_FALSE(a->Ended());
    EXPECT_TRUE(opened.isEmpty());
}

} // namespace
