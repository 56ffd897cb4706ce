// Option program A: start-up, the main form, the data module and the
// message loop.
#include "core/db/formdb.h"
#include "exchange/formxmlimp.h"
#include "yearend/formwzunoopta.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    wz::XmlImportHook() = [](TUniSQLDatabase &company, const QString &file, QWidget *owner) {
        wz::RunXmlImport(company, wz::FormDB()->DB0, file, owner);
    };
    return wz::ExecOptionProgram(QStringLiteral("WzunoOptA"), QStringLiteral("WZUNO2003 Opcio A"),
                                 [](const QStringList &arguments, wz::TFormDB *dataModule) {
                                     return std::make_unique<wz::TFormWzunoOPTA>(arguments,
                                                                                 dataModule);
                                 });
}
