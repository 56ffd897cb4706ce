// Journal rights, workstation keys, the company folder, the command-line user
// and the working date.
#include "core/settings/programsettings.h"

#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

using namespace wz;
using wztest::TempFolder;

TEST(ProgramSettings, WorkstationKeyFromRawNames)
{
    const struct {
        const char *raw;
        const char *key;
    } cases[] = {
        {"pc-12", "pc12"}, {"7A", "LST7A"},
        {"Ab", "LSTAb"},   {"kovacs.anna", "kovacsanna"},
        {"123", "LST123"}, {"", "LST"},
        {"Gép_1", "Gp_1"}, {"_ab", "_ab"},
        {"a-b", "LSTab"},  {"KÖNYVELŐ 2", "KNYVEL2"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WorkstationKeyFrom(QString::fromUtf8(c.raw)), QString::fromUtf8(c.key)) << c.raw;
}

// The program folder as the settings keep it ends with "/"; one typed
// without it names the same company folder.
TEST(ProgramSettings, CompanyFolderBelowTheProgramFolder)
{
    const struct {
        const char *programDir, *alias, *folder;
    } cases[] = {
        {"/opt/wzuno/", "WZUNODAT001", "/opt/wzuno/sema/WZUNODAT001/"},
        {"/opt/wzuno", "CEG02", "/opt/wzuno/sema/CEG02/"},
        {"", "CEG02", "sema/CEG02/"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CompanyFolder(c.programDir, c.alias), c.folder) << c.programDir;
}

TEST(ProgramSettings, UserFromTheCommandLine)
{
    const struct {
        QStringList arguments;
        const char *user;
    } cases[] = {
        {{"/user", "ANNA", "/x"}, "ANNA"},
        {{"/USER", "ANNA"}, ""},
        {{"/user:ANNA/x"}, "ANNA"},
        {{"/CMD:c.xml", "/user", "BELA"}, "BELA"},
        {{"a", "b", "c", "/user", "X"}, ""}, // only the first three arguments count
        {{"/user", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"}, "ABCDEFGHIJKLMNOPQRST"},
        {{}, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CommandLineUser(c.arguments), QString::fromUtf8(c.user))
            << c.arguments.join(' ').toStdString();
}

TEST(ProgramSettings, IsJournalAllowed)
{
    TempFolder dir;
    QDir::setCurrent(dir.path());
    TProgramSettings &s = ProgramSettings();
    s.LoginMode = 1;
    const struct {
        const char *journals;
        const char *code;
        bool allowed;
    } cases[] = {
        {"K1, B1 ;P1", "b1", true},    {"K1, B1 ;P1", "B", false}, {"K1, B1 ;P1", "k1 ", true},
        {"K1, B1 ;P1", "P1", true}, // a semicolon separates as a comma does
        {"K1, B1 ;P1", "K1,B1", true}, {"K1, B1 ;P1", "", false},  {"K1, B1 ;P1", " ", false},
        {"MIND", "XY", true},          {"ÖSSZES", "XY", true},     {" összes ", "XY", true},
        {"mind", "", false},           {"", "K1", false},
    };
    for (const auto &c : cases) {
        s.UserJournals = QString::fromUtf8(c.journals);
        EXPECT_EQ(IsJournalAllowed(QString::fromUtf8(c.code)), c.allowed)
            << c.journals << " / " << c.code;
    }

    // Without login every journal is open, unless the customer firm's
    // program is there, and then only an administrator passes.
    s.LoginMode = 125;
    s.UserJournals = QStringLiteral("K1");
    s.UserRights = 0;
    EXPECT_TRUE(IsJournalAllowed(QStringLiteral("B1")));
    dir.put("VelmoraPkieg", "");
    EXPECT_FALSE(IsJournalAllowed(QStringLiteral("B1")));
    EXPECT_TRUE(IsJournalAllowed(QStringLiteral("K1")));
    s.UserRights = kRightAdministrator;
    EXPECT_TRUE(IsJournalAllowed(QStringLiteral("B1")));
}

TEST(ProgramSettings, WorkDateStaysWithinTheWorkingYearAndTheNewestVouchers)
{
    TProgramSettings &s = ProgramSettings();
    s.CurrentYear = QStringLiteral("2025");
    SetCompanyQuery({});
    SetWorkDate(QDate(2026, 3, 15));
    EXPECT_EQ(GetWorkDate(), QDate(2025, 12, 31));
    SetWorkDate(QDate(2025, 5, 2));
    EXPECT_EQ(GetWorkDate(), QDate(2025, 5, 2));

    QStringList asked;
    QString newest = QStringLiteral("2023");
    SetCompanyQuery([&](const QString &sql) -> std::optional<QString> {
        asked.append(sql);
        return newest;
    });
    SetWorkDate(QDate(2026, 3, 15));
    EXPECT_EQ(GetWorkDate(), QDate(2023, 12, 31));
    EXPECT_EQ(asked.value(0), "select distinct(max(ev)) maxev from bizfej limit 1");
    newest = QStringLiteral("2025");
    SetWorkDate(QDate(2025, 5, 2));
    EXPECT_EQ(GetWorkDate(), QDate(2025, 5, 2));
    newest = QString(); // no vouchers yet
    SetWorkDate(QDate(2024, 1, 9));
    EXPECT_EQ(GetWorkDate(), QDate(2024, 1, 9));
    SetCompanyQuery({});
}

TEST(ProgramSettings, VelmoraCompanyByTheNewestCompanyName)
{
    EXPECT_FALSE(IsVelmoraCompany()); // no company connection
    QString name = QStringLiteral("Velmora Kft.");
    SetCompanyQuery([&](const QString &) -> std::optional<QString> { return name; });
    EXPECT_TRUE(IsVelmoraCompany());
    name = QStringLiteral("Más Bt.");
    EXPECT_FALSE(IsVelmoraCompany());
    SetCompanyQuery({});
}

TEST(ProgramSettings, VersionNumbers)
{
    EXPECT_DOUBLE_EQ(VersionNumber("1.01"), 1.01);
    EXPECT_DOUBLE_EQ(VersionNumber("03.00"), 3.0);
    EXPECT_DOUBLE_EQ(VersionNumber("2,15"), 2.15);
    EXPECT_DOUBLE_EQ(VersionNumber("7"), 7.0);
    EXPECT_EQ(MakeSpaces(3), "   ");
    EXPECT_EQ(MakeSpaces(-1), "");
}

TEST(ProgramSettings, TheTypedSqlPasswordIsMadeOnceAndKeptScrambledForTheOwnerAlone)
{
    TempFolder dir;
    TProgramSettings &s = ProgramSettings();
    const QString before = s.ProgramDir;
    s.ProgramDir = dir.path();
    dir.put("WZUNO.INI", "[INI]\r\nSRVHOST=Localhost\r\n");
    const QString password = TypedSqlPassword();
    EXPECT_EQ(password.size(), 32);
    EXPECT_EQ(TypedSqlPassword(), password);
    const QByteArray file = dir.get("WZUNO.INI");
    EXPECT_TRUE(file.contains("SRVHOST=Localhost"));
    EXPECT_TRUE(file.contains("SRVREADPSW=\""));
    EXPECT_FALSE(file.contains(password.toLatin1()));
    EXPECT_EQ(QFileInfo(dir.file("WZUNO.INI")).permissions() &
                  (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions());
    s.ProgramDir = before;
}
