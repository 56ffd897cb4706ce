#pragma once
// The VAT statement program's application object. An exception that a
// window's handler let through is shown in the system's message window and
// the program goes on with its windows; nothing ends it with "terminate
// called".
//
//     wz::TVatProgramApplication app(argc, argv);

#include <QApplication>

#include <functional>

namespace wz {

class TVatProgramApplication : public QApplication {
public:
    TVatProgramApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

// Delivers one event through `deliver`; an exception it raises is shown and
// the event counts as not handled.
bool DeliverShowingErrors(const std::function<bool()> &deliver);

} // namespace wz
