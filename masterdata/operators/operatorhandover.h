#pragma once
// The operator a program hands over to a program it starts (option programs
// A and B, the late-payment-interest program), so that with logins on the
// started program works as the operator logged in to its starter without a
// second login.
//
// The starter writes a one-time file into the workstation's private folder:
// a new file of mode 0600 holding the operator's code, rights and journals
// and an expiry a minute ahead, and names it in the started program's
// environment (OperatorHandOverVariable). The started program takes it once:
// it reads and deletes it, and refuses a file that is expired, not its own
// user's, open to others, or not one of the private folder's hand-over files.
//
//     RunAndWaitAsOperator(commandLine);                          // the starter
//     if (auto h = TakeOperatorHandOverFromEnvironment(now)) ...  // the started program
//
// With nobody logged in, or logins off, nothing is handed over.

#include "core/platform/process.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace wz {

inline constexpr char OperatorHandOverVariable[] = "WZUNO_OPERATOR_HANDOVER";
// How long a hand-over file is good for after it was written.
inline constexpr int OperatorHandOverSeconds = 60;

struct OperatorHandOver {
    QString user; // CurrentUser
    unsigned rights = 0;
    QString journals; // UserJournals
    QDateTime expires;
};

// The logged-in operator of this program, to be handed over; nothing when
// logins are off or nobody is logged in.
std::optional<OperatorHandOver> CurrentOperatorHandOver(const QDateTime &now);

// Writes a new hand-over file into the private folder and gives its path;
// empty when it could not be written.
QString WriteOperatorHandOver(const QString &privateDir, const OperatorHandOver &handOver);

// Takes the hand-over file: read once and deleted. Nothing when it is
// refused (a file that is not one of the private folder's hand-over files is
// left alone).
std::optional<OperatorHandOver> TakeOperatorHandOver(const QString &file, const QString &privateDir,
                                                     const QDateTime &now, uint ownerId);

// The started program's side: the file named by the environment variable
// (which is removed, so that no program this one starts sees it), taken for
// this process's user in its private folder.
std::optional<OperatorHandOver> TakeOperatorHandOverFromEnvironment(const QDateTime &now);

// Starts the command line and waits (RunAndWait) with the logged-in operator
// handed over; a hand-over file the program left is removed when it ends.
bool RunAndWaitAsOperator(const QString &commandLine);

// Starts the program without waiting, the logged-in operator handed over.
bool StartDetachedAsOperator(ProgramCommand command, const QString &workingFolder);

} // namespace wz
