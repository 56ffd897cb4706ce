#pragma once
// A run that only one workstation at a time may do on a company (the VAT
// statement, repairs, imports) holds a named server lock for its duration.
// The lock belongs to the session: a second workstation is refused at once
// and told which machine holds it, and a connection that goes away frees it.
//
//     TNamedRunLock lock(db, "tovi2013");
//     if (!lock.Held())
//         ShowError("... " + lock.Holder());
//
// The name on the server is the connection's database, ":" and the run.

#include <QString>

class TUniSQLDatabase;

namespace wz {

// The run name of the VAT statement, which every run that rewrites AFA2013
// holds as well.
inline const QString VatStatementRunName = QStringLiteral("tovi2013");
// The run name of a backup or restore of a database: held for the whole run,
// so a second one is refused and a write that times out behind it says why.
inline const QString BackupRunName = QStringLiteral("mentes");

class TNamedRunLock {
public:
    // Takes the lock, waiting up to `waitSeconds` for it (0: refused at once
    // while another session holds it); a closed connection is connected
    // first. Database errors reach the caller.
    TNamedRunLock(TUniSQLDatabase &db, const QString &run, int waitSeconds = 0);
    // Releases the lock when it was taken (errors are swallowed: a lost
    // connection has freed it already).
    ~TNamedRunLock();
    TNamedRunLock(const TNamedRunLock &) = delete;
    TNamedRunLock &operator=(const TNamedRunLock &) = delete;

    bool Held() const { return m_held; }
    // The machine whose session holds the lock when this one was refused
    // (the client host the server sees, without its port); empty when held
    // here or when the server does not say.
    const QString &Holder() const { return m_holder; }

    // The server's name of the lock.
    static QString LockName(const QString &database, const QString &run);

private:
    TUniSQLDatabase &m_db;
    QString m_name;
    bool m_held = false;
    QString m_holder;
};

} // namespace wz
