#pragma once
// A routine of the running test executable run as a child process: a store
// on another "workstation" that the test can stop at a step and kill with
// SIGKILL, or run alongside another one.
//
//     // the child's part, registered by name; its result is the exit code:
//     WZTEST_CHILD(StoreVoucher) {
//         ... wztest::TellParent("AT written"); wztest::LineFromParent(); ...
//         return 0;
//     }
//     // the test:
//     wztest::TestChild c("StoreVoucher", {{"WZUNO_CHILD_DB", db}});
//     ASSERT_TRUE(c.waitFor("AT written"));
//     c.kill();
//
// The child talks in lines on its standard output; the test answers on its
// standard input. The child runs before any test and with no dialog script:
// a routine that may show a window installs one of its own.

#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <optional>

class TUniSQLDatabase;

namespace wztest {

using ChildRoutine = int (*)();
// Registers a routine under its name (WZTEST_CHILD does it).
bool RegisterChild(const char *name, ChildRoutine routine);
// main(): runs the routine that WZUNO_TEST_CHILD names and gives its exit
// code; nothing when the executable is not a child.
std::optional<int> RunChildIfAsked();

#define WZTEST_CHILD(name)                                                                         \
    static int wztestChild_##name();                                                               \
    [[maybe_unused]] static const bool wztestChildRegistered_##name =                              \
        wztest::RegisterChild(#name, &wztestChild_##name);                                         \
    static int wztestChild_##name()

class TestChild {
public:
    // Starts the executable itself as the child running `routine`, with the
    // variables added to its environment.
    TestChild(const QString &routine, const QMap<QString, QString> &env);
    // Kills a child still running.
    ~TestChild();
    TestChild(const TestChild &) = delete;
    TestChild &operator=(const TestChild &) = delete;

    // Waits for a line that begins with `prefix` (a minute at most) and gives
    // the rest of it; nothing when the child ended or said nothing of it.
    std::optional<QString> waitFor(const QString &prefix);
    void send(const QString &line);
    // SIGKILL, then waits for the end; true when the kill ended it.
    bool kill();
    // Waits for the child to end by itself; its exit code (-1 when it crashed
    // or did not end).
    int finish();
    // Everything the child said, its errors last.
    QString output() const { return m_seen.join(QLatin1Char('\n')) + m_errors; }

private:
    void readLines();

    QProcess m_process;
    QStringList m_lines; // not yet taken by waitFor
    QStringList m_seen;
    QString m_errors;
};

// The server's connection of a child is gone (the server ended its session
// after the child was killed): waits until the connection id is no longer in
// the process list, a minute at most.
bool WaitUntilConnectionGone(TUniSQLDatabase &db, const QString &connectionId);

// The child's side: a line to the test, a line from it.
void TellParent(const QString &line);
QString LineFromParent();

} // namespace wztest
