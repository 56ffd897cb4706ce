#pragma once
// An option program's main form on a company database of the test's own:
// the program folder, a data module that is not the program's (so the
// company list stays shut), the operators KISS (bookkeeper) and NAGY
// (administrator), and stand-in openers that note which function ran and
// over what.

#include "core/db/formdb.h"
#include "core/settings/programsettings.h"
#include "masterdata/operators/operatorhandover.h"
#include "tests/mainwindow/programfolder.h"
#include "tests/masterdata/operators/operatorsfixture.h"
#include "tests/support/datamodulefolder.h"
#include "tests/support/scripteddialogs.h"
#include "yearend/optionprogramform.h"

namespace wztest {

struct OptionFrameFixture : OperatorsFixture {
    ProgramFolder prg;
    ScratchDatabase master{QStringLiteral("wzmaster")};
    wz::TFormDB dm;
    ScriptedDialogs dialogs;
    // "<keyword or button>|panel" (owned by the main form) or "|alone" (no owner).
    QStringList opened;

    OptionFrameFixture()
    {
        TwoOperators();
        wz::TProgramSettings &s = wz::ProgramSettings();
        UseTestServer(s);
        s.CompanyAlias = t.scratch.name();
        s.CompanyName = QStringLiteral("Próba Kft.");
        s.LoginMode = 125;
        t.Configure(dm.DB1);
        wztest::UseTestServer(dm.DB0, master.name());
    }

    template <class Form> std::unique_ptr<Form> frame(const QStringList &arguments)
    {
        auto f = std::make_unique<Form>(arguments, &dm);
        f->EndProgram = [] {};
        return f;
    }

    // The main form with stand-in openers (on every row, or on the rows
    // without an opener).
    template <class Form>
    std::unique_ptr<Form> started(const QStringList &arguments, bool allStandIns = true)
    {
        auto f = frame<Form>(arguments);
        standIns(*f, !allStandIns);
        return f;
    }

    // Stand-in openers on every row (only on the rows without an opener
    // when `missingOnly`).
    void standIns(wz::TOptionProgramForm &form, bool missingOnly = false)
    {
        for (wz::OptionFunction &row : form.Functions) {
            if (missingOnly && row.opener)
                continue;
            const QString name = row.button.isEmpty() ? row.keyword : row.button;
            row.opener = [this, name](TUniSQLDatabase &company, QWidget *owner) {
                EXPECT_TRUE(company.Connected()) << name.toStdString();
                opened << name + (owner ? "|panel" : "|alone");
            };
        }
        form.UpdateButtons();
    }

    // Logins on, with the operator handed over as the main program does.
    void loginsOnAs(const QString &code, unsigned rights)
    {
        wz::ProgramSettings().LoginMode = 1;
        const QString file = wz::WriteOperatorHandOver(
            wz::ProgramSettings().PrivateDir,
            {code, rights, "MIND", QDateTime::currentDateTimeUtc().addSecs(60)});
        qputenv(wz::OperatorHandOverVariable, file.toLocal8Bit());
    }
    ~OptionFrameFixture() override { qunsetenv(wz::OperatorHandOverVariable); }
};

} // namespace wztest
