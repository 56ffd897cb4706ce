#include "masterdata/companies/companylist.h"

#include "core/csv/csvexpimp.h"
#include "core/platform/paths.h"
#include "core/settings/programsettings.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/unisqlquery.h"
#include "masterdata/operators/operators.h"

namespace wz {

namespace {

QString databaseError(const std::exception &e)
{
    if (const auto *m = dynamic_cast<const EMessageError *>(&e))
        return m->Message();
    return QString::fromUtf8(e.what());
}

// Runs one step of the build; a failure carries the step's name.
template <typename Step> void step(const QString &name, Step &&run)
{
    try {
        run();
    } catch (const CompanyCreationError &) {
        throw;
    } catch (const std::exception &e) {
        throw CompanyCreationError(name, databaseError(e));
    }
}

void runScript(TUniSQLDatabase &db, const QString &file)
{
    if (!RunSqlScript(db, ProgramSettings().ProgramDir + file))
        throw EDatabaseError(QStringLiteral("Hiányzik: ") + file);
}

} // namespace

QString CompanyDatabaseName(const QString &dbName)
{
    return QStringLiteral("WZUNO") + dbName.trimmed();
}

void CreateMasterTables(TUniSQLDatabase &master)
{
    const TProgramSettings &s = ProgramSettings();
    try {
        TUniSQLDatabase server;
        server.Host = s.ServerHost;
        server.Port = s.ServerPort;
        server.User = s.ServerUser;
        server.password = s.ServerPassword;
        server.Databasename = QStringLiteral("mysql");
        server.Connect();
        SqlExec(server,
                QStringLiteral("create database ") + QuoteSqlIdentifier(master.Databasename));
        server.Disconnect();
    } catch (const std::exception &) {
        // It may exist already, or the login may not create databases: the
        // tables below tell.
    }
    try {
        if (!master.Connected())
            master.Connect();
        SqlExec(master, QStringLiteral("CREATE TABLE CEGEK (SORSZAM char(4), CEGNEV char(40), "
                                       "CEGASZ char(11), DBNAME char(40), TARTALEK char(20));"
                                       "CREATE TABLE ARFOLYAM (BANKNEV char(10), PENZNEM char(3), "
                                       "DATUM date, MENNY smallint, FT_E numeric(14,2), "
                                       "FT_K numeric(14,2), FT_V numeric(14,2));"
                                       "CREATE INDEX CEGEKI1 ON CEGEK (SORSZAM);"
                                       "CREATE INDEX ARFOLYAMI1 ON ARFOLYAM (PENZNEM, DATUM, "
                                       "BANKNEV)"));
    } catch (const std::exception &) {
        // Whatever is missing shows when the list is opened again.
    }
}

void OpenCompanyList(TUniSQLDatabase &master, TUniSQLTable &cegek)
{
    master.Disconnect();
    try {
        master.Connect();
    } catch (const EDatabaseError &) {
        // A missing master database is made below.
    }
    cegek.Close();
    cegek.SetDatabase(&master);
    cegek.Tablename = QStringLiteral("CEGEK");
    try {
        cegek.Open();
    } catch (const EDatabaseError &) {
        CreateMasterTables(master);
        if (!master.Connected())
            master.Connect();
        cegek.Open();
    }
}

bool WorkstationListed(const QString &tartalek, const QString &workstationKey)
{
    if (workstationKey.isEmpty())
        return false;
    const QStringList keys = tartalek.split(QLatin1Char(','));
    // The text after the last "," is no key: a key is followed by ",".
    for (qsizetype i = 0; i + 1 < keys.size(); ++i) {
        if (keys[i].trimmed() == workstationKey)
            return true;
    }
    return false;
}

QString WorkstationCompanyCondition(TUniSQLDatabase &master, const QString &workstationKey)
{
    TUniSQLQuery q;
    q.SetDatabase(&master);
    q.SetSQL(QStringLiteral("SELECT DBNAME, TARTALEK FROM CEGEK"));
    q.Open();
    QStringList names;
    for (q.First(); !q.Eof(); q.Next()) {
        if (WorkstationListed(q.Fields(1).AsString(), workstationKey))
            names << q.Fields(0).AsString();
    }
    if (names.isEmpty())
        return QStringLiteral("1=0");
    names.removeDuplicates();
    return QStringLiteral("DBNAME IN (") + SqlTextList(names) + QLatin1Char(')');
}

int CompaniesWithDbName(TUniSQLDatabase &master, const QString &dbName)
{
    return SqlInteger(master, QStringLiteral("SELECT COUNT(*) FROM CEGEK WHERE DBNAME=':DBNAME'"),
                      {{QStringLiteral("DBNAME"), dbName.trimmed()}});
}

NewCompanyNumber NextCompanyNumber(TUniSQLDatabase &master)
{
    TUniSQLQuery q;
    q.SetDatabase(&master);
    q.SetSQL(QStringLiteral("SELECT SORSZAM FROM CEGEK ORDER BY SORSZAM"));
    q.Open();
    int n = 1;
    if (!q.IsEmpty()) {
        q.Last();
        bool ok = false;
        const int last = q.Fields(0).AsString().trimmed().toInt(&ok);
        n = ok ? last + 1 : 1;
    }
    NewCompanyNumber number;
    for (;; ++n) {
        number.dbName =
            QStringLiteral("DAT") + QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
        if (CompaniesWithDbName(master, number.dbName) == 0)
            break;
    }
    number.sorszam = number.dbName.mid(3, 4);
    return number;
}

CompanyChoice CompanyChoiceOf(TUniSQLTable &cegek)
{
    CompanyChoice c;
    c.alias = CompanyDatabaseName(cegek.FieldByName(QStringLiteral("DBNAME")).AsString());
    c.name = cegek.FieldByName(QStringLiteral("CEGNEV")).AsString().trimmed();
    c.taxNumber = cegek.FieldByName(QStringLiteral("CEGASZ")).AsString().trimmed();
    if (TSqlField *huf = cegek.FindField(QStringLiteral("CSAKHUF")))
        c.hufOnly = huf->AsString().trimmed() == QLatin1String("I");
    return c;
}

void SwitchToCompany(TFormDB &dataModule, const CompanyChoice &choice)
{
    const QString alias = choice.alias.left(80);
    TProgramSettings &s = ProgramSettings();
    s.CompanyAlias = alias;
    s.CompanyName = choice.name.left(80);
    s.CompanyTaxNumber = choice.taxNumber.left(20);
    s.CompanyHufOnly = choice.hufOnly;
    WriteCurrentCompanyToUserSettings();
    dataModule.DB1.Disconnect();
    dataModule.EnsureCompanyDatabase(alias);
    dataModule.DB1.Databasename = alias;
}

CompanyCreationError::CompanyCreationError(const QString &step, const QString &detail)
    : std::runtime_error(step.toStdString()), m_step(step), m_detail(detail)
{
}

int LoadDefaultTable(TUniSQLDatabase &company, const QString &table, const QString &csvFile)
{
    TUniSQLTable t;
    t.SetDatabase(&company);
    t.Tablename = table;
    t.Open();
    TCSVEXPIMP csv;
    csv.Datasource = &t;
    csv.CSVnev = ResolveIn(ProgramSettings().ProgramDir, csvFile);
    csv.Elvalaszt = QStringLiteral(";");
    csv.VegereElvalaszto = true;
    csv.OKMsg = false;
    return csv.Import();
}

void BuildCompanyDatabase(TFormDB &dataModule, const QString &dbName, const QString &sorszam,
                          const CompanyCreationHooks &hooks)
{
    auto show = [&](const QString &text) {
        if (hooks.stepText)
            hooks.stepText(text);
    };
    TUniSQLDatabase &master = dataModule.DB0;
    TUniSQLDatabase &company = dataModule.DB1;
    const QString name = CompanyDatabaseName(dbName);

    const QString createStep = QStringLiteral("CREATE DATABASE ") + name;
    QString refused;
    step(createStep, [&] {
        const QString quoted = QuoteSqlIdentifier(name);
        if (!master.Connected())
            master.Connect();
        try {
            SqlExec(master, QStringLiteral("create database ") + quoted);
        } catch (const EDatabaseError &e) {
            refused = e.Message();
        }
    });
    // Asked outside the step: the answer may end the program.
    if (!refused.isEmpty() && !(hooks.madeByOtherMeans && hooks.madeByOtherMeans(name)))
        throw CompanyCreationError(createStep, refused);
    try {
        SqlExec(master, QStringLiteral("commit"));
    } catch (const std::exception &) {
        // Nothing was pending.
    }

    show(QStringLiteral("Táblák létrehozása"));
    const QString creatorsCompany = company.Databasename;
    company.Disconnect();
    ProgramSettings().CompanyAlias = name;
    company.Databasename = name;
    step(QStringLiteral("CONNECT DATABASE ") + name, [&] { company.Connect(); });
    step(QStringLiteral("CREATE TABLE "),
         [&] { runScript(company, QStringLiteral("create/create1.sql")); });

    show(QStringLiteral("Táblák feltöltése"));
    const bool copied = hooks.copyChart && hooks.copyChart(sorszam);
    if (!copied) {
        step(QStringLiteral("LOAD GYUJTOK TABLE "), [&] {
            LoadDefaultTable(company, QStringLiteral("GYUJTOK"), QStringLiteral("csv/gyujtok.csv"));
        });
    }
    step(QStringLiteral("LOAD BIZTIP TABLE "), [&] {
        LoadDefaultTable(company, QStringLiteral("BIZTIP"), QStringLiteral("csv/biztip.csv"));
    });
    step(QStringLiteral("LOAD GAZDES TABLE "), [&] {
        LoadDefaultTable(company, QStringLiteral("GAZDES"), QStringLiteral("csv/gazdes.csv"));
    });

    show(QStringLiteral("Táblák indexelése"));
    step(QStringLiteral("CREATE INDEX "),
         [&] { runScript(company, QStringLiteral("create/creatind1.sql")); });

    // The new company becomes the workstation's: without an operator of its
    // own it would refuse every login at the next start, so the operator
    // who creates it is its first one.
    const TProgramSettings &s = ProgramSettings();
    if (s.LoginMode != 125 && !s.CurrentUser.isEmpty() && !creatorsCompany.isEmpty() &&
        creatorsCompany.compare(name, Qt::CaseInsensitive) != 0) {
        step(QStringLiteral("COPY DOLGOZO "), [&] {
            TUniSQLDatabase creators;
            creators.Host = company.Host;
            creators.Port = company.Port;
            creators.User = company.User;
            creators.password = company.password;
            creators.Databasename = creatorsCompany;
            creators.Connect();
            CopyOperator(creators, company, s.CurrentUser, s.CurrentUser);
        });
    }
}

void DropCompanyDatabase(TUniSQLDatabase &master, const QString &dbName)
{
    const QString name = CompanyDatabaseName(dbName);
    // A row without a suffix, or one that names the master database, never
    // drops a database that is no company's.
    if (dbName.trimmed().isEmpty() || name.compare(master.Databasename, Qt::CaseInsensitive) == 0)
        throw EDatabaseError(QStringLiteral("Nem cég adatbázisa: ") + name);
    const QString quoted = QuoteSqlIdentifier(name);
    if (!master.Connected())
        master.Connect();
    SqlExec(master, QStringLiteral("drop database ") + quoted);
    try {
        SqlExec(master, QStringLiteral("commit"));
    } catch (const std::exception &) {
    }
}

bool MayDeleteCompanies()
{
    return (ProgramSettings().UserRights & kRightAdministrator) != 0;
}

} // namespace wz
