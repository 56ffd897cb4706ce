#include "vatstatement/vatprogramapplication.h"

#include "core/forms/messages.h"
#include "core/sql/sqlerror.h"

#include <exception>

namespace wz {

TVatProgramApplication::TVatProgramApplication(int &argc, char **argv) : QApplication(argc, argv)
{
}

bool TVatProgramApplication::notify(QObject *receiver, QEvent *event)
{
    return DeliverShowingErrors([&] { return QApplication::notify(receiver, event); });
}

bool DeliverShowingErrors(const std::function<bool()> &deliver)
{
    try {
        return deliver();
    } catch (const EMessageError &e) {
        ShowError(e.Message());
    } catch (const std::exception &e) {
        ShowError(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        ShowError(QStringLiteral("Váratlan hiba történt."));
    }
    return false;
}

} // namespace wz
