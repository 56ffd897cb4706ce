#pragma once
// ProgramSettings: the settings record of the running program, filled at
// start-up (startup.h) from the command line and the settings files and read
// everywhere.
//
// Settings files (all TBigIniFile, Windows-1250, yes/no as "I"/"N"):
//   program-wide  <ProgramDir>WZUNO.INI        [INI], [STILUS], [PRINTER]; owner-only (0600)
//   user          <PrivateDir>WZUNOUSER.INI    [USERINI], [STILUS], [PRINTER]
//   company       <ProgramDir>sema/<CompanyAlias>/wzuno.ini   [MSZ] and others
//   version       <ProgramDir>verzio.ini       [VERZIO] VER
// Folders end with "/".

#include "core/settings/biginifile.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

namespace wz {

struct TProgramSettings {
    QString ProgramDir;     // the program folder; the current folder after start-up
    QString PrivateDir;     // the workstation's folder below the program folder
    QString WorkstationKey; // letters, digits and "_" only: safe inside work-table names

    QString CompanyAlias = QStringLiteral("WZUNODAT001"); // the company database
    QString CompanyName;
    QString CompanyTaxNumber;
    bool CompanyHufOnly = false;
    QString CurrentYear; // four digits

    QString CurrentUser;
    unsigned UserRights = 0; // bit 0 bookkeeper, 1 administrator, 2-5 JOGOK3-JOGOK6
    QString UserJournals = QStringLiteral("MIND");

    int LoginMode = 125; // 125: no login
    bool LogEnabled = false;
    QString AdminPassword;
    QString ProgramAlias = QStringLiteral("ZUNO");
    QString ServerHost = QStringLiteral("Localhost");
    QString ServerPort = QStringLiteral("3306");
    QString ServerUser = QStringLiteral("root");
    QString ServerPassword;
    QString ServerDbDir;
    QString ServerStartCommand;
    QString ServerStopCommand;
    // Seconds a connection waits for the server to answer its connect and its
    // statements; the read time-out outlasts the longest run.
    int ServerConnectTimeout = 10;
    int ServerReadTimeout = 8 * 60 * 60;
    // Seconds a statement waits for a lock another workstation holds.
    int ServerLockWaitTimeout = 60;
    QString SqlUtilPath = QStringLiteral("BDEUtil.exe");
    int ServerType = 0; // 0: MySQL
    bool Translate = false;
    QString AccountChartMode = QStringLiteral("TREE");
    QString EventsMode = QStringLiteral("TREE");
    QString WqecsExePath = QStringLiteral("WQECS"); // in the program folder unless a path is given
    int PostingLineLimit = 300;
    QString ServerReached;                          // "I" once a server was reached
    QString ErrorMessageHalt = QStringLiteral("I"); // "I": error messages offer to leave
    QString BackgroundProcessing = QStringLiteral("N");
    QString SampleDataCreated = QStringLiteral("N");
    QString GepnevKey; // how the workstation key is found
    bool SharedDb = false;
    bool StrictWorkNumbers = true;

    // Set by the main window: where the report writer puts page templates
    // first, and the open company's sibling-program values ([ECS] of its
    // wzuno.ini) that voucher entry reads.
    QString TemplateFolderOverride;
    QString WqecsAccounts;
    bool WqecsAfterEntry = false;
    bool WqecsAfterChange = false;

    QString ProgramVersion = QStringLiteral("1.01");
    double ProgramVersionNumber = 1.01;
    QDate WorkDate;
    QString JournalFolder;
    QString HomeCurrency = QStringLiteral("HUF");
    QString TempDir;
    QString LanguageDir;

    bool DataModuleAllowed = false; // "wzuno.hlp" was found at start
};

TProgramSettings &ProgramSettings();

inline constexpr unsigned kRightBookkeeper = 1u << 0;
inline constexpr unsigned kRightAdministrator = 1u << 1;
inline constexpr unsigned kAllRights = (1u << 6) - 1; // JOGOK1 .. JOGOK6

// A working year the programs accept: four digits from 1990 to 2100.
bool IsWorkingYear(const QString &year);

// The program-wide settings file, always written readable by its owner only:
// it holds the server login.
class ProgramWideSettingsFile : public TBigIniFile {
public:
    ProgramWideSettingsFile();
};
QString ProgramWideSettingsPath(); // ProgramDir + "WZUNO.INI"
QString UserSettingsPath();        // PrivateDir + "WZUNOUSER.INI"
QString CompanySettingsPath();     // CompanyFolder() + "wzuno.ini"

// <programDir>sema/<companyAlias>/: the company's own settings files and
// templates, with its "/".
QString CompanyFolder(const QString &programDir, const QString &companyAlias);
// The company folder of the running program (ProgramDir, CompanyAlias).
QString CompanyFolder();

// The password of the server account that typed SQL runs under
// (core/sql/typedsqlaccount.h): [INI] SRVREADPSW of the program-wide
// settings file, scrambled as the server login is; made at random and
// stored on first use. Never shown.
QString TypedSqlPassword();

// Writes [USERINI] DATALIAS, CEGNEV, CEGCSAKHUF and CEGADOSZ of the current
// company into WZUNOUSER.INI of the private folder.
void WriteCurrentCompanyToUserSettings();

// The workstation key made from a raw name: only A-Z, a-z, 0-9 and "_" kept;
// "LST" in front when shorter than 3 characters, and again when it then
// begins with a digit.
QString WorkstationKeyFrom(const QString &raw);

// The raw key by GEPNEVKEY: empty gives the computer name, "WINLOGIN" the
// login name, any other text a value of the workstation's registry file (the
// text up to its last "\" names the section, the rest the key). Empty
// results fall back to the computer name.
QString RawWorkstationKey(const QString &gepnevKey, const QString &computerName,
                          const QString &loginName);

// Stands in for HKEY_CURRENT_USER: <config folder>/wzuno/HKEY_CURRENT_USER.ini
// of the user running the program (XDG_CONFIG_HOME or ~/.config).
QString WorkstationRegistryFile();

// The user named on the command line: "/user" (exact case) and a separator,
// up to 20 characters, cut at "/" and at a blank. Only the first three
// arguments count (the program itself not among them).
QString CommandLineUser(const QStringList &arguments);

// Reads the command line and the settings files into ProgramSettings, with
// the write-backs the files need, and runs ServerStartCommand at the end.
// ProgramDir and PrivateDir must be set.
void ReadProgramSettings(const QStringList &arguments);

// verzio.ini: made with VER=1.01 when missing; sets ProgramVersion and its number.
void ReadProgramVersion();
// "1.01" gives 1.01, "03.00" 3.0: the first character that is not a digit is
// the decimal point.
double VersionNumber(const QString &version);

QDate GetWorkDate();
// The date, but not after 31 December of CurrentYear, nor after 31 December
// of the newest voucher year of the open company.
void SetWorkDate(const QDate &date);

// Whether the current user may work in the journal.
bool IsJournalAllowed(const QString &code);

// Whether the customer-firm extensions apply to the open company.
bool IsVelmoraCompany();

// The company connection as the settings see it; the data module plugs in.
// The hook runs a query on the open company connection and gives the first
// column of its first row (an empty text for no row); nothing when the
// connection is not open.
using CompanyQuery = std::function<std::optional<QString>(const QString &sql)>;
void SetCompanyQuery(CompanyQuery query);

QString MakeSpaces(int count);

// Hooks that forms call when they open and close and after a company record
// changed; they do nothing.
inline void NoteFormOpened(QWidget *)
{
}
inline void NoteFormClosed(QWidget *)
{
}
inline void NoteCompanyChanged()
{
}

} // namespace wz
