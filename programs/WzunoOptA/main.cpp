// Option program A: start-up, the main form, the data module and the
// message loop.
#include "yearend/formwzunoopta.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    return wz::ExecOptionProgram(QStringLiteral("WzunoOptA"), QStringLiteral("WZUNO2003 Opcio A"),
                                 [](const QStringList &arguments, wz::TFormDB *dataModule) {
                                     return std::make_unique<wz::TFormWzunoOPTA>(arguments,
                                                                                 dataModule);
                                 });
}
