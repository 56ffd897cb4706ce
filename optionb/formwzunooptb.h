#pragma once
// TFormWzunoOPTB: the main form of option program B. Started with one of its
// keywords it runs that function over its minimised main form and ends.
// Started without, the panel "Panel1" offers every function; some end the
// program when their form closes, the others return to the panel. The
// company switch starts the program anew on the chosen company.

#include "core/platform/process.h"
#include "masterdata/operators/operatorhandover.h"
#include "yearend/optionprogramform.h"

#include <functional>

namespace wz {

// The SQL console (the main program's TFormSQL), shown modally; filled by
// the program's entry routine, which may reach the main program's forms.
using SqlConsoleRun = std::function<void(TUniSQLDatabase &company, QWidget *owner)>;
SqlConsoleRun &SqlConsoleHook();

class TFormWzunoOPTB : public TOptionProgramForm {
public:
    TFormWzunoOPTB(const QStringList &arguments, TFormDB *dataModule, QWidget *parent = nullptr);
    ~TFormWzunoOPTB() override;

    QPushButton *Btncegval;

    void FormCreate();
    void FormActivate() override;
    void FormDestroy();
    // "Kisösszegü eltérés kerekitő": the rounding program Fillora, when it is installed.
    void btnKisosszegClick();

    // Starts the successor of a company switch; tests watch it.
    std::function<bool(ProgramCommand command, const QString &workingFolder)> StartSuccessor =
        StartDetachedAsOperator;

protected:
    // The company switch: this program started anew without a keyword, then the end.
    void Restart() override;
};

} // namespace wz
