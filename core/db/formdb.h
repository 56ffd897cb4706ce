#pragma once
// TFormDB: the data module. One per program, made at start-up and alive for
// the whole run: the connection to the master database (DB0, WZUNO2003:
// company list, users, exchange rates, postcodes) and to the current
// company's database (DB1). On creation it starts the private database server
// of the program folder when no server answers on the configured port,
// creates a missing master database, and shows the server help page when no
// server can be reached at all.
//
//     RunProgramStartup(StartupInputs::FromSystem(), DataModuleStartupHooks());
//     FormDB()->DB1.Connect();
//
// The logic runs without a window; questions go through the message windows
// (scripted in tests), the help page through ExecModal.

#include "core/settings/startup.h"
#include "core/sql/unisqldatabase.h"
#include "core/sql/unisqlquery.h"

#include <QObject>
#include <QString>

#include <functional>

namespace wz {

class InstanceLock;

// The master database of every program.
inline const QString MasterDatabaseName = QStringLiteral("WZUNO2003");
// The sample company, created without a question on a first start.
inline const QString SampleCompanyDatabase = QStringLiteral("WZUNODAT001");

class TFormDB : public QObject {
public:
    explicit TFormDB(QObject *owner = nullptr);
    // Runs FormDestroy.
    ~TFormDB() override;
    // Flushes and closes DB1 and DB0, stops the private server when this
    // program started it. Also run when the program ends from inside (the
    // login closed), where no destructor runs; a second run does nothing.
    void FormDestroy();

    TUniSQLDatabase DB0; // master database
    TUniSQLDatabase DB1; // company database
    TUniSQLQuery Qflush, Qdbcreate, Qdrop, Qshowdb, QdropDB, QcreateDataDB;

    // The creation steps: private server, connections, master database,
    // SQLSRVELERVE, journal folder. Shows the help page (which ends the
    // program through each of its buttons) when no server can be reached.
    void FormCreate();

    // Opens DB1 on the database to test it and creates it on request (the
    // sample company of a first start without a question) from the shipped
    // create scripts. Only a server that answers "unknown database" leads to
    // that; any other failure is shown ("Az SQL server nem érhető el." when
    // the server does not answer). DB1 is left disconnected.
    void EnsureCompanyDatabase(const QString &name);

    // Drops the master database and, one by one on request, every database
    // whose name begins with WZUNO. The next start builds the sample company.
    void ResetToDemoData();

    // The private server this program started (0: none) and its shutdown.
    qint64 StartedServerProcess() const { return m_serverPid; }
    // False when the server could not be ended.
    bool StopStartedServer();
    // Hands the started server over to a successor: it is no longer stopped
    // when the data module goes.
    void LeaveServerRunning();

    // What the help page's buttons do; each ends the program.
    void InstallServerAndRestart();
    void ServerSettingsAndRestart();

private:
    bool ConnectMaster();
    void ShowServerHelpPage();
    void CreateCompanyDatabase(const QString &name);

    qint64 m_serverPid = 0;
};

// The data module of the program; null before it is made and after it is gone.
TFormDB *FormDB();
// Set at the end of FormCreate, cleared when the data module goes.
bool DataModuleReady();

// Makes the data module and runs its creation steps.
TFormDB *CreateDataModule();
// The start-up hooks that make the data module and open the company.
StartupHooks DataModuleStartupHooks();
// The start-up with the data module of a program that runs once per
// workstation: its lock is taken in the private folder before anything
// connects or shows. False when another copy holds it; the program then ends.
bool RunSingleInstanceStartup(const StartupInputs &inputs, InstanceLock &lock);

// The texts of the server help page: the welcome on a first installation
// (no server ever reached from this program folder), else the failed
// connection's host, port and user with the possible causes.
QString ServerHelpText(bool serverEverReached, const QString &host, const QString &port,
                       const QString &user);

// Starts the program again with the arguments (or the restart program
// "wzuno2003" of the program folder when there is one); the caller then ends.
// Tests replace it.
std::function<void(const QStringList &arguments)> &RestartProgramHook();
// Starts the successor through the hook, leaving the private server that
// this program started running for it.
void RestartProgram(const QStringList &arguments);

// The server's character set and collation (empty texts when unknown).
struct ServerCharacterSet {
    QString charset;
    QString collation;
    // latin2 with the Hungarian collation: the old server's "hungarian".
    bool IsHungarian() const;
};
ServerCharacterSet ReadServerCharacterSet(TUniSQLDatabase &db);

// True when the server keeps its texts in latin2 with the Hungarian collation.
bool ServerCharsetIsHungarian(TUniSQLDatabase &db);

// Runs a shipped SQL script (Windows-1250, statements ended by ";", lines
// beginning with "--" or "#" are comments) on the connection. False when the
// file is missing; EDatabaseError from a failing statement.
bool RunSqlScript(TUniSQLDatabase &db, const QString &fileName);

} // namespace wz
