// Starting the option programs with their keyword, and the missing module.
#include "mainwindow/mainform.h"
#include "mainwindow/optionprogram.h"
#include "masterdata/operators/operatorhandover.h"
#include "tests/mainwindow/programfolder.h"
#include "tests/support/qtprinters.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

#include <QAction>

namespace {

TEST(OptionProgram, CommandLineParts)
{
    struct Case {
        QString line, name, run, checked;
    } cases[] = {
        {"\"/p/WZUNOOPTA\" MERLEG", "/p/WZUNOOPTA", "\"/p/WZUNOOPTA.exe\" MERLEG",
         "/P/WZUNOOPTA.EXE"},
        // A "." anywhere leaves the line as it is.
        {"\"/p.d/WZUNOOPTB\" KIVANAL", "/p.d/WZUNOOPTB", "\"/p.d/WZUNOOPTB\" KIVANAL",
         "/P.D/WZUNOOPTB"},
        {"  tardex  ", "tardex", "tardex.exe", "TARDEX.EXE"},
        {"prog arg", "prog", "prog.exe arg", "PROG.EXE"},
    };
    for (const Case &c : cases) {
        const wz::OptionCommand o = wz::ParseOptionCommand(c.line);
        EXPECT_EQ(o.programName, c.name) << c.line.toStdString();
        EXPECT_EQ(o.run, c.run) << c.line.toStdString();
        EXPECT_EQ(o.checked, c.checked) << c.line.toStdString();
    }
}

TEST(OptionProgram, TheStandInGetsTheKeywordAndAMissingOneIsNamed)
{
    wztest::ProgramFolder prg;
    wztest::ScriptedDialogs dialogs;
    prg.putStandIn("WzunoOptA");
    wz::RunOptionProgram(wz::OptionProgram::A, "MERLEG");
    const QStringList runs = prg.standInRuns("WzunoOptA");
    ASSERT_EQ(runs.size(), 1);
    EXPECT_TRUE(runs[0].endsWith("|MERLEG"));

    // The program's file, upper-cased, with neither its folder nor ".EXE".
    dialogs.ok("Ehez a funkcióhoz a \"WZUNOOPTB\" modul szükséges");
    wz::RunOptionProgram(wz::OptionProgram::B, "KIVANAL");
    ASSERT_EQ(dialogs.asked().size(), 1);
    EXPECT_EQ(dialogs.asked()[0].caption, "Üzenet");
    EXPECT_EQ(dialogs.asked()[0].lines.value(1), "Vegye fel a kapcsolatot a prg. forgalmazójával!");
}

// Option programs A and B and the late-payment-interest program, started
// from the menu, find the logged-in operator's hand-over; none is left after.
TEST(OptionProgram, TheLoggedInOperatorIsHandedOverToTheStartedPrograms)
{
    wztest::ProgramFolder prg;
    wztest::ScriptedDialogs dialogs;
    for (const char *name : {"WzunoOptA", "WzunoOptB", "tardex"}) {
        prg.folder.put(name, QStringLiteral("#!/bin/sh\necho \"$*|$(head -n1 \"$%1\")\" >> '%2'\n")
                                 .arg(wz::OperatorHandOverVariable, prg.folder.file("started.out"))
                                 .toUtf8());
        QFile::setPermissions(prg.folder.file(name),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    wz::TProgramSettings &s = wz::ProgramSettings();
    s.LoginMode = 1;
    s.CurrentUser = "KISS";
    s.UserRights = wz::kRightBookkeeper;
    wz::TMainForm main(QStringList{});
    main.Item("vtrls1")->trigger();         // "Év törlés"
    main.Item("Felszltlevl1")->trigger();   // "Felszólító levél"
    main.Item("Ksedelmikamat1")->trigger(); // "Késedelmi kamat"
    EXPECT_EQ(prg.standInRuns("started"),
              QStringList({"EVDEL|USER=KISS", "FELSZOLIT|USER=KISS", "|USER=KISS"}));
    EXPECT_TRUE(QDir(s.PrivateDir).entryList({"operator-*"}, QDir::Files).isEmpty());
    EXPECT_TRUE(dialogs.asked().isEmpty());
}

} // namespace
