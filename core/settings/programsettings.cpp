#include "core/settings/programsettings.h"

#include "core/platform/paths.h"
#include "core/platform/prompts.h"
#include "core/settings/credentials.h"
#include "core/settings/runandwait.h"
#include "core/settings/stylesettings.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>

namespace wz {

namespace {

const QString kIni = QStringLiteral("INI");
const QString kUserIni = QStringLiteral("USERINI");

CompanyQuery &CompanyQueryHook()
{
    static CompanyQuery hook;
    return hook;
}

std::optional<QString> RunCompanyQuery(const QString &sql)
{
    const CompanyQuery &hook = CompanyQueryHook();
    if (!hook)
        return std::nullopt;
    return hook(sql);
}

bool HasKey(const TBigIniFile &ini, const QString &section, const QString &key)
{
    // A key present with an empty value reads as "", never as this.
    const QString missing = QStringLiteral("\x01");
    return ini.ReadString(section, key, missing) != missing;
}

// A login mode other than 125 (no login).
constexpr int kLoginOnWhenUnreadable = 1;

int PositiveSeconds(const TBigIniFile &ini, const char *key, int defaultValue)
{
    const int value = ini.ReadInteger(kIni, QLatin1String(key), defaultValue);
    return value > 0 ? value : defaultValue;
}

QString YesNo(bool value)
{
    return value ? QStringLiteral("I") : QStringLiteral("N");
}

// The current company of the workstation's programs.
void WriteCompanyKeys(TBigIniFile &ini, const TProgramSettings &s)
{
    ini.WriteString(kUserIni, QStringLiteral("DATALIAS"), s.CompanyAlias);
    ini.WriteString(kUserIni, QStringLiteral("CEGNEV"), s.CompanyName);
    ini.WriteBool(kUserIni, QStringLiteral("CEGCSAKHUF"), s.CompanyHufOnly);
    ini.WriteString(kUserIni, QStringLiteral("CEGADOSZ"), s.CompanyTaxNumber);
}

void ReadUserFile(TProgramSettings &s)
{
    TBigIniFile ini(UserSettingsPath());
    const bool isNew = !FileExistsAnyCase(UserSettingsPath());
    s.CompanyAlias = ini.ReadString(kUserIni, QStringLiteral("DATALIAS"), s.CompanyAlias).left(80);
    s.CompanyName = ini.ReadString(kUserIni, QStringLiteral("CEGNEV"), QString()).left(80);
    s.CompanyTaxNumber = ini.ReadString(kUserIni, QStringLiteral("CEGADOSZ"), QString()).left(20);
    s.CompanyHufOnly = ini.ReadBool(kUserIni, QStringLiteral("CEGCSAKHUF"), false);
    if (HasKey(ini, kUserIni, QStringLiteral("EV"))) {
        // A year that cannot be right is not worked in: the calendar year stays.
        const QString year = ini.ReadString(kUserIni, QStringLiteral("EV"), QString()).trimmed();
        if (IsWorkingYear(year))
            s.CurrentYear = year;
        else
            PromptMessage(QStringLiteral("FIGYELEM"),
                          QStringLiteral("Hibás év a WZUNOUSER.INI fájlban: EV=") + year +
                              QStringLiteral("\nCsak 1990 és 2100 közötti év lehet; a program a ") +
                              s.CurrentYear + QStringLiteral(". évvel indul."));
    }

    // The user's [STILUS] and [PRINTER] override the program-wide ones.
    LoadStyleSettings(ini);

    if (isNew) {
        WriteCompanyKeys(ini, s);
        ini.UpdateFile();
    }
}

void ReadProgramWideFile(TProgramSettings &s)
{
    const bool isNew = !FileExistsAnyCase(ProgramWideSettingsPath());
    ProgramWideSettingsFile ini;
    auto read = [&ini](const char *key, const QString &defaultValue) {
        return ini.ReadString(kIni, QLatin1String(key), defaultValue);
    };

    // Only a readable 125 switches the login off: a value that cannot be read
    // keeps it on.
    s.LoginMode = 125;
    if (HasKey(ini, kIni, QStringLiteral("LOGINMOD")))
        s.LoginMode = ini.ReadInteger(kIni, QStringLiteral("LOGINMOD"), kLoginOnWhenUnreadable);
    s.ProgramAlias = read("PRGALIAS", QStringLiteral("ZUNO")).left(80);
    s.ServerHost = read("SRVHOST", QStringLiteral("Localhost")).left(60);
    s.ServerPort = read("SRVPORT", QStringLiteral("3306")).left(20);
    const QString storedUser = read("SRVUSER", ScrambleCredential(QStringLiteral("root")));
    const QString storedPassword = read("SRVPSW", ScrambleCredential(QString()));
    s.ServerUser = UnscrambleCredential(storedUser).left(32);
    s.ServerPassword = UnscrambleCredential(storedPassword).left(32);
    s.AdminPassword = UnscrambleCredential(read("ADMINPSW", QString()));
    s.ServerDbDir = read("SRVDBDIR", s.ProgramDir).left(128);
    s.ServerStartCommand = read("SRVSTART", QString());
    s.ServerStopCommand = read("SRVSTOP", QString());
    s.ServerConnectTimeout = PositiveSeconds(ini, "SRVCONNTIMEOUT", s.ServerConnectTimeout);
    s.ServerReadTimeout = PositiveSeconds(ini, "SRVREADTIMEOUT", s.ServerReadTimeout);
    s.ServerLockWaitTimeout = PositiveSeconds(ini, "SRVLOCKWAIT", s.ServerLockWaitTimeout);
    s.SqlUtilPath = read("SQLUTIL", QStringLiteral("BDEUtil.exe"));
    s.ServerType = ini.ReadInteger(kIni, QStringLiteral("SRVTYPE"), 0);
    const bool logEnabledStored = read("LOGENABLED", QStringLiteral("N")) == QLatin1String("I");
    s.LogEnabled = logEnabledStored && s.LoginMode != 125;
    s.Translate = read("TRANSLATE", QStringLiteral("N")) == QLatin1String("I");
    s.AccountChartMode = read("FKSZMOD", QStringLiteral("TREE"));
    s.EventsMode = read("GEMOD", QStringLiteral("TREE"));
    s.WqecsExePath = read("WQECSEXE", QStringLiteral("WQECS"));
    s.ServerReached = read("SQLSRVELERVE", QString()).toUpper();
    s.SampleDataCreated = read("PROBAKONYVELES_LETREHOZVA", QStringLiteral("N")).toUpper();
    s.GepnevKey = read("GEPNEVKEY", QString());
    s.SharedDb = read("SHAREDB", QStringLiteral("N")) == QLatin1String("I");

    // Missing keys that other programs rely on are written at once.
    s.PostingLineLimit = ini.ReadInteger(kIni, QStringLiteral("KLIMIT"), -1);
    if (s.PostingLineLimit < 0) {
        s.PostingLineLimit = 300;
        ini.WriteInteger(kIni, QStringLiteral("KLIMIT"), 300);
        ini.UpdateFile();
    }
    s.ErrorMessageHalt = read("ERRORMSGHALT", QStringLiteral("I"));
    if (!HasKey(ini, kIni, QStringLiteral("ERRORMSGHALT"))) {
        ini.WriteString(kIni, QStringLiteral("ERRORMSGHALT"), QStringLiteral("I"));
        ini.UpdateFile();
    }
    s.BackgroundProcessing = read("BACKPROC", QStringLiteral("N")).left(1);
    if (!HasKey(ini, kIni, QStringLiteral("BACKPROC"))) {
        ini.WriteString(kIni, QStringLiteral("BACKPROC"), QStringLiteral("N"));
        ini.UpdateFile();
    }

    // A new file, or a login typed into it in plain text: the whole set is
    // written back, the login scrambled.
    if (isNew || storedUser == s.ServerUser || storedPassword == s.ServerPassword) {
        ini.WriteInteger(kIni, QStringLiteral("LOGINMOD"), s.LoginMode);
        ini.WriteString(kIni, QStringLiteral("PRGALIAS"), s.ProgramAlias);
        ini.WriteString(kIni, QStringLiteral("SRVHOST"), s.ServerHost);
        ini.WriteString(kIni, QStringLiteral("SRVPORT"), s.ServerPort);
        ini.WriteString(kIni, QStringLiteral("SRVUSER"), ScrambleCredential(s.ServerUser));
        ini.WriteString(kIni, QStringLiteral("SRVPSW"), ScrambleCredential(s.ServerPassword));
        ini.WriteInteger(kIni, QStringLiteral("SRVTYPE"), s.ServerType);
        ini.WriteString(kIni, QStringLiteral("SRVSTART"), s.ServerStartCommand);
        ini.WriteString(kIni, QStringLiteral("SRVSTOP"), s.ServerStopCommand);
        ini.WriteString(kIni, QStringLiteral("SQLUTIL"), s.SqlUtilPath);
        ini.WriteString(kIni, QStringLiteral("GEPNEVKEY"), s.GepnevKey);
        ini.WriteString(kIni, QStringLiteral("SQLSRVELERVE"), s.ServerReached);
        ini.WriteString(kIni, QStringLiteral("TRANSLATE"), YesNo(s.Translate));
        // What the file said, not the flag that login mode 125 switches off.
        ini.WriteString(kIni, QStringLiteral("LOGENABLED"), YesNo(logEnabledStored));
        ini.WriteString(kIni, QStringLiteral("PROBAKONYVELES_LETREHOZVA"), s.SampleDataCreated);
        WriteStyleSettings(ini);
        ini.UpdateFile();
    }
}

} // namespace

TProgramSettings &ProgramSettings()
{
    static TProgramSettings settings;
    return settings;
}

ProgramWideSettingsFile::ProgramWideSettingsFile() : TBigIniFile(ProgramWideSettingsPath())
{
    SetOwnerOnly(true);
}

QString ProgramWideSettingsPath()
{
    return ProgramSettings().ProgramDir + QStringLiteral("WZUNO.INI");
}

void WriteCurrentCompanyToUserSettings()
{
    const QString file = UserSettingsPath();
    QDir().mkpath(QFileInfo(file).path());
    TBigIniFile ini(file);
    WriteCompanyKeys(ini, ProgramSettings());
    ini.UpdateFile();
}

QString TypedSqlPassword()
{
    ProgramWideSettingsFile ini;
    const QString key = QStringLiteral("SRVREADPSW");
    const QString stored = UnscrambleCredential(ini.ReadString(kIni, key, QString()));
    if (!stored.isEmpty())
        return stored;
    // 128 random bits as 32 hexadecimal digits: they fit the scrambled value
    // whole, as the private server's root password does.
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    const QString password = QString::fromLatin1(
        QByteArray(reinterpret_cast<const char *>(words), sizeof words).toHex());
    ini.WriteString(kIni, key, ScrambleCredential(password));
    ini.UpdateFile();
    return password;
}

QString UserSettingsPath()
{
    return ProgramSettings().PrivateDir + QStringLiteral("WZUNOUSER.INI");
}

QString CompanySettingsPath()
{
    return CompanyFolder() + QStringLiteral("wzuno.ini");
}

QString CompanyFolder(const QString &programDir, const QString &companyAlias)
{
    return WithTrailingSlash(programDir) + QStringLiteral("sema/") + companyAlias +
           QLatin1Char('/');
}

QString CompanyFolder()
{
    return CompanyFolder(ProgramSettings().ProgramDir, ProgramSettings().CompanyAlias);
}

QString WorkstationKeyFrom(const QString &raw)
{
    QString key;
    for (const QChar c : raw) {
        const char16_t u = c.unicode();
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_')
            key.append(c);
    }
    if (key.size() < 3)
        key.prepend(QStringLiteral("LST"));
    if (key.at(0) < QLatin1Char('A'))
        key.prepend(QStringLiteral("LST"));
    return key;
}

QString WorkstationRegistryFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/wzuno/HKEY_CURRENT_USER.ini");
}

QString RawWorkstationKey(const QString &gepnevKey, const QString &computerName,
                          const QString &loginName)
{
    QString raw;
    if (gepnevKey.isEmpty()) {
        raw = computerName;
    } else if (gepnevKey == QLatin1String("WINLOGIN")) {
        raw = loginName;
    } else {
        const qsizetype cut = gepnevKey.lastIndexOf(QLatin1Char('\\'));
        const QString section = cut < 0 ? QString() : gepnevKey.left(cut);
        const QString valueName = gepnevKey.mid(cut + 1);
        const TBigIniFile registry(WorkstationRegistryFile());
        if (registry.SectionExists(section))
            raw = registry.ReadString(section, valueName, QString());
    }
    return raw.isEmpty() ? computerName : raw;
}

QString CommandLineUser(const QStringList &arguments)
{
    const QString line = arguments.mid(0, 3).join(QLatin1Char(' ')).trimmed();
    const qsizetype at = line.indexOf(QLatin1String("/user"));
    if (at < 0)
        return QString();
    // The character after "/user" separates (a blank or a colon).
    QString user = line.mid(at + 6, 20);
    user = user.left(user.indexOf(QLatin1Char('/')) < 0 ? user.size()
                                                        : user.indexOf(QLatin1Char('/')));
    user = user.left(user.indexOf(QLatin1Char(' ')) < 0 ? user.size()
                                                        : user.indexOf(QLatin1Char(' ')));
    return user.trimmed();
}

void ReadProgramSettings(const QStringList &arguments)
{
    TProgramSettings &s = ProgramSettings();
    s.CurrentUser = CommandLineUser(arguments);
    ReadUserFile(s);
    s.StrictWorkNumbers = TBigIniFile(CompanySettingsPath())
                              .ReadBool(QStringLiteral("MSZ"), QStringLiteral("SZIGORU"), true);
    ReadProgramWideFile(s);
    s.TempDir = WithTrailingSlash(QDir::tempPath());
    s.LanguageDir = s.ProgramDir + QStringLiteral("Language");
    if (!s.ServerStartCommand.trimmed().isEmpty())
        RunAndWait(s.ServerStartCommand);
}

double VersionNumber(const QString &version)
{
    QString text = version;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!text.at(i).isDigit()) {
            text[i] = QLatin1Char('.');
            break;
        }
    }
    return text.toDouble();
}

void ReadProgramVersion()
{
    TProgramSettings &s = ProgramSettings();
    const QString path = s.ProgramDir + QStringLiteral("verzio.ini");
    TBigIniFile ini(path);
    if (!FileExistsAnyCase(path)) {
        ini.WriteString(QStringLiteral("VERZIO"), QStringLiteral("VER"), QStringLiteral("1.01"));
        ini.UpdateFile();
    }
    s.ProgramVersion =
        ini.ReadString(QStringLiteral("VERZIO"), QStringLiteral("VER"), QStringLiteral("1.01"))
            .left(10);
    s.ProgramVersionNumber = VersionNumber(s.ProgramVersion);
}

QDate GetWorkDate()
{
    return ProgramSettings().WorkDate;
}

void SetWorkDate(const QDate &date)
{
    TProgramSettings &s = ProgramSettings();
    int year = date.year();
    const int currentYear = s.CurrentYear.toInt();
    if (year > currentYear) {
        s.WorkDate = QDate(currentYear, 12, 31);
        year = currentYear;
    } else {
        s.WorkDate = date;
    }
    const std::optional<QString> newest =
        RunCompanyQuery(QStringLiteral("select distinct(max(ev)) maxev from bizfej limit 1"));
    if (!newest)
        return;
    const int maxYear = newest->toInt();
    if (maxYear > 0 && maxYear < year)
        s.WorkDate = QDate(maxYear, 12, 31);
}

bool IsJournalAllowed(const QString &code)
{
    const TProgramSettings &s = ProgramSettings();
    if (s.LoginMode == 125 &&
        (!FeatureFileExists(QStringLiteral("velmorapkieg.exe"), QDir::currentPath()) ||
         (s.UserRights & kRightAdministrator)))
        return true;
    // Typed lists separate with commas or semicolons, with blanks anywhere.
    auto normalise = [](const QString &text) {
        QString t = text;
        t.remove(QLatin1Char(' '));
        return t.toUpper().replace(QLatin1Char(';'), QLatin1Char(','));
    };
    const QString journal = normalise(code);
    if (journal.isEmpty())
        return false;
    const QString rights = normalise(s.UserJournals);
    if (rights == QLatin1String("MIND") || rights == QStringLiteral("ÖSSZES"))
        return true;
    return (QLatin1Char(',') + rights + QLatin1Char(','))
        .contains(QLatin1Char(',') + journal + QLatin1Char(','));
}

bool IsVelmoraCompany()
{
    const std::optional<QString> name =
        RunCompanyQuery(QStringLiteral("select cegnev1 from ceg order by ev desc limit 1"));
    return name && name->toUpper().contains(QLatin1String("VELMORA"));
}

void SetCompanyQuery(CompanyQuery query)
{
    CompanyQueryHook() = std::move(query);
}

bool IsWorkingYear(const QString &year)
{
    if (year.size() != 4)
        return false;
    for (const QChar c : year)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    const int value = year.toInt();
    return value >= 1990 && value <= 2100;
}

QString MakeSpaces(int count)
{
    return QString(qMax(0, count), QLatin1Char(' '));
}

} // namespace wz
