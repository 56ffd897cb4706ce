// The late-payment interest program: start-up, the data module, the
// parameter form and its two companions; the program ends when the
// parameter form closes.
#include "optionb/tardex/formtardex.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Késedelmi kamat"));
    return wz::ExecTardexProgram();
}
