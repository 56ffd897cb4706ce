#include "core/db/formdb.h"

#include "core/db/privateserver.h"
#include "core/db/serverhelppage.h"
#include "core/db/serversettingsdialog.h"
#include "core/forms/dialogs.h"
#include "core/forms/messages.h"
#include "core/platform/instancelock.h"
#include "core/platform/paths.h"
#include "core/platform/process.h"
#include "core/platform/prompts.h"
#include "core/settings/debuglog.h"
#include "core/settings/programsettings.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/tablelocks.h"
#include "core/sql/transactionjournal.h"
#include "core/text/textfile.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QWidget>

#include <cstdlib>

namespace wz {

namespace {

TFormDB *g_formDb = nullptr;
bool g_ready = false;

const QString kMysqlDatabase = QStringLiteral("mysql");

void endProgram()
{
    if (const auto &end = platformPrompts().endProgram)
        end(0);
    std::exit(0);
}

void restartByDefault(const QStringList &arguments)
{
    // The old restart program, when a site still has one beside the
    // programs; otherwise this program itself.
    const QString restart = ResolveProgramFile(QStringLiteral("wzuno2003.exe"));
    if (!restart.isEmpty() && QFileInfo(restart).isExecutable()) {
        StartProgramDetached({restart, {}, QStringLiteral("wzuno2003.exe")},
                             ProgramSettings().ProgramDir);
        return;
    }
    StartProgramDetached({QCoreApplication::applicationFilePath(), arguments, QString()},
                         ProgramSettings().ProgramDir);
}

QStringList ownArguments()
{
    return QCoreApplication::arguments().mid(1);
}

QString quotedDatabase(const QString &name)
{
    return QuoteSqlIdentifier(name); // EDatabaseError for anything but [A-Za-z0-9_]
}

void saveServerReached()
{
    ProgramWideSettingsFile ini;
    ini.WriteString(QStringLiteral("INI"), QStringLiteral("SQLSRVELERVE"),
                    ProgramSettings().ServerReached);
    ini.UpdateFile();
}

} // namespace

TFormDB::TFormDB(QObject *owner) : QObject(owner)
{
    setObjectName(QStringLiteral("FormDB"));
    DB0.Databasename = MasterDatabaseName;
    for (TUniSQLQuery *q : {&Qflush, &Qdbcreate, &Qdrop, &Qshowdb, &QdropDB, &QcreateDataDB})
        q->SetDatabase(&DB0);
    Qflush.SQL = {QStringLiteral("flush tables;")};
    Qdbcreate.SetSQL(QStringLiteral("create database ") + quotedDatabase(MasterDatabaseName) +
                     QLatin1Char(';'));
    Qdrop.SetSQL(QStringLiteral("drop database if exists ") + quotedDatabase(MasterDatabaseName) +
                 QLatin1Char(';'));
    Qshowdb.SetSQL(QStringLiteral("show databases"));
}

TFormDB::~TFormDB()
{
    FormDestroy();
    if (g_formDb == this) {
        g_formDb = nullptr;
        g_ready = false;
    }
}

void TFormDB::FormDestroy()
{
    for (TUniSQLDatabase *db : {&DB1, &DB0}) {
        if (!db->Connected())
            continue;
        try {
            Qflush.SetDatabase(db);
            Qflush.ExecSQL();
            ReleaseTableLocks(*db);
        } catch (const EDatabaseError &) {
            // A connection that broke meanwhile has nothing left to flush.
        }
        db->Disconnect();
    }
    StopStartedServer();
}

void TFormDB::FormCreate()
{
    TProgramSettings &s = ProgramSettings();
    DebugLog(QStringLiteral("WZUNODB form create start"));
    g_formDb = this;

    // The private server is started only when nothing answers on the port: a
    // server that runs may be serving the program that started this one.
    const QString serverDir = FindPrivateServerDir(s.ProgramDir);
    if (!serverDir.isEmpty() && !ServerAnswers(s.ServerHost, s.ServerPort))
        m_serverPid = StartPrivateServer(serverDir, s.ServerPort);

    DebugLog(QStringLiteral("WZUNODB form create aliaskrealas end"));
    SetLayerEngine(s.ServerType);
    SetLayerTimeouts({s.ServerConnectTimeout, s.ServerReadTimeout, s.ServerLockWaitTimeout});
    for (TUniSQLDatabase *db : {&DB0, &DB1}) {
        db->Host = s.ServerHost;
        db->Port = s.ServerPort;
        db->User = s.ServerUser;
        db->password = s.ServerPassword;
    }
    DB0.Databasename = MasterDatabaseName;
    DB1.Databasename = s.CompanyAlias;

    const bool reached = ConnectMaster();
    if (reached)
        s.ServerReached = QStringLiteral("I");
    saveServerReached();
    if (!reached)
        ShowServerHelpPage();

    SetTransactionJournalFolder(s.JournalFolder.isEmpty() ? s.ProgramDir + QStringLiteral("TRN")
                                                          : s.JournalFolder);
    SetCompanyQuery([this](const QString &sql) -> std::optional<QString> {
        if (!DB1.Connected())
            return std::nullopt;
        TUniSQLQuery q;
        q.SetDatabase(&DB1);
        q.SetSQL(sql);
        q.Open();
        if (q.IsEmpty() || q.FieldCount() == 0)
            return QString();
        return q.Fields(0).AsString();
    });
    g_ready = true;
    DebugLog(QStringLiteral("WZUNODB form create end"));
}

bool TFormDB::ConnectMaster()
{
    DebugLog(QStringLiteral("WZUNODB form create  prev DB0 connect"));
    try {
        DB0.Connect();
        return true;
    } catch (const std::runtime_error &) {
        DebugLog(QStringLiteral("WZUNODB form create  DB0 connect error"));
    }
    // The server may answer without the master database: create it.
    DebugLog(QStringLiteral("WZUNODB form create  prev masterdb connect"));
    DB0.Databasename = kMysqlDatabase;
    try {
        DB0.Connect();
    } catch (const std::runtime_error &) {
        DB0.Databasename = MasterDatabaseName;
        return false;
    }
    ProgramSettings().ServerReached = QStringLiteral("I");
    try {
        DebugLog(QStringLiteral("WZUNODB form create  prev wzuno2003 create"));
        Qdbcreate.SetDatabase(&DB0);
        Qdbcreate.ExecSQL();
        DB0.Disconnect();
        DB0.Databasename = MasterDatabaseName;
        DebugLog(QStringLiteral("WZUNODB form create  prev wzuno2003 connect"));
        DB0.Connect();
        return true;
    } catch (const std::runtime_error &) {
        // Reached, but the master database cannot be made or opened (rights):
        // the help page names the login to check.
        DB0.Disconnect();
        DB0.Databasename = MasterDatabaseName;
        return false;
    }
}

QString ServerHelpText(bool serverEverReached, const QString &host, const QString &port,
                       const QString &user)
{
    if (!serverEverReached) {
        return QStringList{
            QStringLiteral("ÜDVÖZÖLJÜK A WZUNO KETTŐSKÖNYVITELI PROGRAM FELHASZNÁLÓI KÖZÖTT!"),
            QString(),
            QStringLiteral("A Wzuno könyvelőprogram használatához el kell végezni a  Mysql "
                           "adatbázis szerver üzembe helyezését, az alábbiak szerint:"),
            QString(),
            QStringLiteral("SZOKÁSOS TELEPÍTÉS (JAVASOLT):"),
            QStringLiteral("A programmal együtt szállított Mysql adatbázis szervert a \"Mysql "
                           "szerver telepítése\" gombbal telepítheti. A telepítés után a program "
                           "újraindul, és a saját szerverét használja."),
            QString(),
            QStringLiteral("MEGLÉVŐ MYSQL SZERVER HASZNÁLATA (SZAKÉRTŐ FELHASZNÁLÓKNAK):"),
            QStringLiteral("Ha már működik egy Mysql adatbázis szerver, annak elérési adatait "
                           "(gép, port, felhasználó, jelszó) a \"Mysql szerver beállítások\" "
                           "gombbal adhatja meg."),
        }
            .join(QLatin1Char('\n'));
    }
    return QStringList{
        QStringLiteral("A program használatához szükséges Mysql adatbázis szerver (") + host +
            QStringLiteral(", ") + port + QStringLiteral(", ") + user +
            QStringLiteral(") jelenleg nem elérhető! "),
        QStringLiteral("Ennek a következő okai lehetnek:"),
        QString(),
        QStringLiteral("1. A szervert futtató számítógép átmeneti hibája. Indítsa újra a szerver "
                       "gépét, illetve hálózat nélküli használatnál ezt a számítógépet."),
        QStringLiteral("2. Tűzfal tiltja a szerver portjának elérését (ez alapesetben: 3306). "
                       "Engedélyezze a portot a tűzfal beállításaiban."),
        QStringLiteral("3. Hibásak vagy megváltoztak a szerver elérési adatai. Javítsa őket a "
                       "\"Mysql szerver beállítások\" gombbal."),
        QStringLiteral("4. A szerver nincs telepítve, vagy eltávolították. Telepítse a \"Mysql "
                       "szerver telepítése\" gombbal."),
    }
        .join(QLatin1Char('\n'));
}

void TFormDB::ShowServerHelpPage()
{
    const TProgramSettings &s = ProgramSettings();
    if (QWidget *w = QApplication::activeWindow())
        w->raise();
    TFormDBHelp page(ServerHelpText(s.ServerReached == QLatin1String("I"), s.ServerHost,
                                    s.ServerPort, s.ServerUser));
    switch (ExecModal(page)) {
    case TFormDBHelp::Install:
        InstallServerAndRestart();
        break;
    case TFormDBHelp::Setup:
        ServerSettingsAndRestart();
        break;
    default:
        break;
    }
    endProgram();
}

void TFormDB::InstallServerAndRestart()
{
    const TProgramSettings &s = ProgramSettings();
    const QString serverDir = s.ProgramDir + QStringLiteral("mysqlp");
    const QString warning =
        QStringLiteral("A Mysql szerver nem körültekintő módon végzett %1 ADATOK ELVESZTÉSÉT VAGY "
                       "ELÉRHETETLENSÉGÉT okozhatja.");
    bool go = true;
    if (QFileInfo(serverDir + QStringLiteral("/data/mysql")).isDir()) {
        go = AskYesNo(QStringLiteral("A \"") + serverDir +
                          QStringLiteral("\" könyvtárban már található egy előzöleg telepített "
                                         "Mysql adatbázis kezelő rendszer!"),
                      warning.arg(QStringLiteral("újratelepítése")),
                      QStringLiteral("Indulhat a telepítés?"));
    } else if (s.ServerReached == QLatin1String("I")) {
        go = AskYesNo(warning.arg(QStringLiteral("(újra)telepítése")), QString(),
                      QStringLiteral("Indulhat a telepítés?"));
    }
    if (!go) {
        ShowServerHelpPage(); // back to the page
        return;
    }
    QString error;
    if (!InstallPrivateServer(s.ProgramDir, s.ServerPort, &error)) {
        ShowError(QStringLiteral("A Mysql szerver telepítése nem sikerült!"), error);
        return;
    }
    RestartProgram(ownArguments());
}

void TFormDB::ServerSettingsAndRestart()
{
    TFormMySQLsetup setup;
    setup.EditUser->setText(QStringLiteral("root"));
    setup.EditPsw->clear();
    ExecModal(setup);
    RestartProgram(ownArguments());
}

bool TFormDB::StopStartedServer()
{
    if (m_serverPid == 0)
        return true;
    const bool stopped = StopPrivateServer(m_serverPid);
    m_serverPid = 0;
    return stopped;
}

void TFormDB::LeaveServerRunning()
{
    m_serverPid = 0;
}

void TFormDB::EnsureCompanyDatabase(const QString &name)
{
    TProgramSettings &s = ProgramSettings();
    DB1.Disconnect();
    DB1.Databasename = name;
    try {
        DB1.Connect();
        DB1.Disconnect();
        s.SampleDataCreated = QStringLiteral("I");
        return;
    } catch (const EUnknownDatabase &) {
        // Only a server that answers and knows no such database gets one made.
    } catch (const EServerUnreachable &e) {
        ShowError(e.Message(), QStringLiteral("Ellenörizze a beállításokat!"));
        return;
    } catch (const EMessageError &e) {
        ShowError(e.Message());
        return;
    }
    const bool firstSample =
        name == SampleCompanyDatabase && s.SampleDataCreated == QLatin1String("N");
    if (!firstSample && !AskYesNo(QStringLiteral("Nem sikerült a ") + name +
                                      QStringLiteral(" adatbázishoz csatlakozni!"),
                                  QString(), QStringLiteral("Megpróbáljam létrehozni?"),
                                  QStringLiteral("FIGYELEM")))
        return;
    try {
        CreateCompanyDatabase(name);
    } catch (const std::runtime_error &e) {
        const EDatabaseError *db = dynamic_cast<const EDatabaseError *>(&e);
        ShowError(QStringLiteral("nem sikerült a ") + name +
                      QStringLiteral(" adatbázist létrehozni."),
                  db ? db->Message() : QString::fromLocal8Bit(e.what()));
    }
    DB1.Disconnect();
}

void TFormDB::CreateCompanyDatabase(const QString &name)
{
    const QString quoted = quotedDatabase(name);
    if (!DB0.Connected())
        DB0.Connect();
    QcreateDataDB.SetDatabase(&DB0);
    QcreateDataDB.SetSQL(QStringLiteral("create database ") + quoted + QLatin1Char(';'));
    QcreateDataDB.ExecSQL();
    DB1.Connect();
    const QString dir = ProgramSettings().ProgramDir;
    if (!RunSqlScript(DB1, dir + QStringLiteral("create/create1.sql")))
        throw EDatabaseError(QStringLiteral("Hiányzik: ") + dir +
                             QStringLiteral("create/create1.sql"));
    RunSqlScript(DB1, dir + QStringLiteral("create/creatind1.sql"));
    DB1.Disconnect();
}

void TFormDB::ResetToDemoData()
{
    MessageHelpContext() = 1920;
    ShowInfo(QStringList{QStringLiteral("FIGYELEM! EZ A MÜVELET ADATVESZTÉSSEL JÁRHAT!"),
                         QStringLiteral("Az összes eddig bevitt adat elérhetetlenné válik"),
                         QStringLiteral("A DAT001 adatbázisba a prg. telepitővel adott próba "
                                        "könyvelés töltődik be."),
                         QStringLiteral("Két további kérdés következik, és csak az \"Igen\" "
                                        "válaszok esetén történik meg a művelet.")}
                 .join(QLatin1Char('\n')),
             QStringLiteral("FIGYELEM!"));
    const bool go = AskYesNo(
        QStringLiteral("FIGYELEM! EZ A MÜVELET ADATVESZTÉSSEL JÁRHAT!"),
        QStringLiteral("Adatbázisokat megsemmisiteni, példa könyvelést betölteni?"), QString());
    if (go) {
        DB0.Disconnect();
        DB0.Databasename = kMysqlDatabase;
        try {
            DB0.Connect();
        } catch (const std::runtime_error &) {
        }
        try {
            Qdrop.SetDatabase(&DB0);
            Qdrop.ExecSQL();
            Qshowdb.SetDatabase(&DB0);
            Qshowdb.Open();
            QStringList names;
            for (Qshowdb.First(); !Qshowdb.Eof(); Qshowdb.Next())
                names.append(Qshowdb.Fields(0).AsString());
            Qshowdb.Close();
            for (const QString &n : names) {
                const QString upper = n.toUpper();
                if (!upper.startsWith(QLatin1String("WZUNO")) || !IsSqlIdentifier(upper))
                    continue;
                if (!AskYesNo(upper, QStringLiteral("Adatbázist megsemmisiteni?"), QString()))
                    continue;
                QdropDB.SetDatabase(&DB0);
                QdropDB.SetSQL(QStringLiteral("drop database ") + quotedDatabase(upper));
                QdropDB.ExecSQL();
            }
        } catch (const EDatabaseError &e) {
            ShowError(e.Message());
        }
        DB0.Disconnect();
        DB0.Databasename = MasterDatabaseName;
    }
    MessageHelpContext() = 1;
}

TFormDB *FormDB()
{
    return g_formDb;
}

bool DataModuleReady()
{
    return g_ready;
}

TFormDB *CreateDataModule()
{
    auto *db = new TFormDB(QCoreApplication::instance());
    db->FormCreate();
    return db;
}

StartupHooks DataModuleStartupHooks()
{
    StartupHooks hooks;
    hooks.createDataModule = [] { CreateDataModule(); };
    hooks.ensureCompanyDatabase = [](const QString &alias) {
        if (TFormDB *db = FormDB()) {
            db->DB1.Databasename = alias;
            db->EnsureCompanyDatabase(alias);
        }
    };
    return hooks;
}

bool RunSingleInstanceStartup(const StartupInputs &inputs, InstanceLock &lock)
{
    StartupHooks hooks = DataModuleStartupHooks();
    hooks.privateFolderReady = [&lock] { return lock.TryLock(ProgramSettings().PrivateDir); };
    return RunProgramStartup(inputs, hooks);
}

std::function<void(const QStringList &arguments)> &RestartProgramHook()
{
    static std::function<void(const QStringList &)> hook = restartByDefault;
    return hook;
}

void RestartProgram(const QStringList &arguments)
{
    // The new program finds the private server answering and does not start
    // its own: stopping it here would leave the new one without a server.
    if (g_formDb)
        g_formDb->LeaveServerRunning();
    RestartProgramHook()(arguments);
}

bool ServerCharacterSet::IsHungarian() const
{
    return charset.compare(QLatin1String("latin2"), Qt::CaseInsensitive) == 0 &&
           collation.compare(QLatin1String("latin2_hungarian_ci"), Qt::CaseInsensitive) == 0;
}

ServerCharacterSet ReadServerCharacterSet(TUniSQLDatabase &db)
{
    TUniSQLQuery q;
    q.SetDatabase(&db);
    q.SetSQL(QStringLiteral("SELECT @@character_set_server, @@collation_server"));
    q.Open();
    return {q.Fields(0).AsString(), q.Fields(1).AsString()};
}

bool ServerCharsetIsHungarian(TUniSQLDatabase &db)
{
    return ReadServerCharacterSet(db).IsHungarian();
}

bool RunSqlScript(TUniSQLDatabase &db, const QString &fileName)
{
    const QString path = ResolvePath(fileName);
    if (!QFileInfo(path).isFile())
        return false;
    QStringList lines;
    LoadStringsFromFile(lines, path);
    QStringList kept;
    for (const QString &l : lines) {
        const QString t = l.trimmed();
        if (!t.startsWith(QLatin1String("--")) && !t.startsWith(QLatin1Char('#')))
            kept.append(l);
    }
    TUniSQLQuery q;
    q.SetDatabase(&db);
    q.SetSQL(kept.join(QLatin1Char('\n')));
    q.ExecSQL();
    return true;
}

} // namespace wz
