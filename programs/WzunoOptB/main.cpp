// Option program B: start-up, the main form, the data module and the
// message loop. The SQL console of its panel is the main program's.
#include "mainwindow/admin/formsql.h"
#include "optionb/formwzunooptb.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    wz::SqlConsoleHook() = [](TUniSQLDatabase &company, QWidget *owner) {
        wz::TFormSQL form(company, owner);
        wz::ShowFunctionForm(form);
    };
    return wz::ExecOptionProgram(QStringLiteral("WzunoOptB"), QStringLiteral("WZUNO2003 Opcio B"),
                                 [](const QStringList &arguments, wz::TFormDB *dataModule) {
                                     return std::make_unique<wz::TFormWzunoOPTB>(arguments,
                                                                                 dataModule);
                                 });
}
