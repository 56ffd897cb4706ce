// The settings-file class: what is read, what is written back, and when.
#include "core/settings/biginifile.h"

#include "tests/support/programend.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>

using namespace wz;
using wztest::ProgramEnded;
using wztest::ScriptedDialogs;
using wztest::TempFolder;
using wztest::ThrowOnProgramEnd;

namespace {

// The inode changes whenever the file is rewritten (a new file is renamed
// into place), so an equal inode means nothing was written.
ino_t InodeOf(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

unsigned ModeOf(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 0777 : 0;
}

} // namespace

TEST(BigIniFile, ReadsSectionsAndKeysWithoutRegardToCase)
{
    TempFolder dir;
    dir.put("wzuno.ini",
            "elotte=eldobva\r\n[INI]\r\nSRVHOST=gep1\r\n\r\n\x1A\r\nKulcs = x \r\n"
            "URES=\r\nsor egyenlosegjel nelkul\n[Stilus]\nCR_TAB=1\nNEV=\xC1rv\xEDzt\xFBr\xF5\n");
    const TBigIniFile ini(dir.file("WZUNO.INI"));
    EXPECT_EQ(ini.ReadString("ini", "srvhost", "-"), "gep1");
    EXPECT_EQ(ini.ReadString("STILUS", "nev", "-"), QStringLiteral("Árvíztűrő"));
    EXPECT_EQ(ini.ReadString("INI", "Kulcs ", "-"), " x "); // blanks belong to key and value
    EXPECT_EQ(ini.ReadString("INI", "Kulcs", "-"), "-");
    EXPECT_EQ(ini.ReadString("INI", "URES", "-"), "");
    EXPECT_EQ(ini.ReadString("INI", "NINCS", "-"), "-");
    EXPECT_EQ(ini.ReadString("NINCS", "SRVHOST", "-"), "-");
    EXPECT_EQ(ini.ReadString("", "elotte", "-"), "-"); // lines before the first section are dropped
    EXPECT_TRUE(ini.SectionExists("stilus"));
    EXPECT_FALSE(ini.Modified());

    QStringList list{"régi"};
    ini.ReadSections(list);
    EXPECT_EQ(list, QStringList({"INI", "Stilus"}));
    list.clear();
    ini.ReadSection("ini", list);
    EXPECT_EQ(list, QStringList({"SRVHOST", "Kulcs ", "URES"}));
    list.clear();
    ini.ReadSectionValues("STILUS", list);
    EXPECT_EQ(list, QStringList({"CR_TAB=1", QStringLiteral("NEV=Árvíztűrő")}));
}

TEST(BigIniFile, IntegersAndBooleans)
{
    TempFolder dir;
    dir.put("a.ini", "[A]\nhex=0x1F\nHEX2=$1f\nbad=12abc\nneg=-5\nsp= 7\nx=0X\nbig=99999999999\n"
                     "e=\nt=1\nf=0\nI=I\nN=N\n");
    const TBigIniFile ini(dir.file("a.ini"));
    const struct {
        const char *key;
        int expected;
    } ints[] = {{"hex", 31}, {"hex2", 31}, {"bad", -9}, {"neg", -5},  {"sp", 7},
                {"x", -9},   {"big", -9},  {"e", -9},   {"nincs", -9}};
    for (const auto &c : ints) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(ini.ReadInteger("A", c.key, -9), c.expected);
    }
    EXPECT_TRUE(ini.ReadBool("A", "t", false));
    EXPECT_FALSE(ini.ReadBool("A", "f", true));
    EXPECT_TRUE(ini.ReadBool("A", "I", true)); // not a number: the default
    EXPECT_TRUE(ini.ReadYesNo("A", "I", false));
    EXPECT_FALSE(ini.ReadYesNo("A", "N", true));
    EXPECT_FALSE(ini.ReadYesNo("A", "t", true)); // only "I" is yes
    EXPECT_TRUE(ini.ReadYesNo("A", "nincs", true));
}

TEST(BigIniFile, RepeatedSectionIsDroppedAndTheFileRewrittenWithoutIt)
{
    TempFolder dir;
    dir.put("d.ini", "[ini]\nA=1\n[X]\nQ=1\n[INI]\nA=2\nB=3\n");
    {
        TBigIniFile ini(dir.file("d.ini"));
        EXPECT_EQ(ini.ReadString("INI", "A", "-"), "1");
        EXPECT_EQ(ini.ReadString("INI", "B", "-"), "-");
        EXPECT_TRUE(ini.Modified());
    }
    EXPECT_EQ(dir.get("d.ini"), QByteArray("[ini]\r\nA=1\r\n\r\n[X]\r\nQ=1\r\n\r\n"));
}

TEST(BigIniFile, WritesBackOnlyWhatChangedAndOnlySectionsWithLines)
{
    TempFolder dir;
    dir.put("w.ini", "[INI]\r\nSRVPORT=3306\r\n\r\n[REGI]\r\nX=1\r\n\r\n");
    const ino_t before = InodeOf(dir.file("w.ini"));
    {
        TBigIniFile ini(dir.file("w.ini"));
        ini.WriteString("ini", "SRVPORT", "3306"); // the same line: no change
        ini.WriteInteger("INI", "SRVPORT", 3306);
        ini.DeleteKey("nincs", "X"); // makes an empty section, changes nothing
        EXPECT_FALSE(ini.Modified());
    }
    EXPECT_EQ(InodeOf(dir.file("w.ini")), before);

    {
        TBigIniFile ini(dir.file("w.ini"));
        ini.WriteString("INI", "SRVHOST", QStringLiteral("gép"));
        ini.WriteBool("INI", "B", true);
        ini.WriteYesNo("INI", "LOGENABLED", false);
        ini.DeleteKey("regi", "x"); // the section loses its last key
        ini.WriteString("UJ", "K", "v");
        ini.DeleteKey("UJ", "K");
        EXPECT_TRUE(ini.Modified());
    }
    EXPECT_EQ(dir.get("w.ini"),
              QByteArray("[INI]\r\nSRVPORT=3306\r\nSRVHOST=g\xE9p\r\nB=1\r\nLOGENABLED=N\r\n\r\n"));

    {
        TBigIniFile ini(dir.file("w.ini"));
        ini.WriteString("INI", "srvport", "3307"); // the key keeps the spelling written now
        ini.WriteString("INI", "", "x");           // empty key: erases the section
        EXPECT_FALSE(ini.SectionExists("INI"));
        ini.WriteString("A", "K", "1");
        ini.WriteString("", "", ""); // empty everything: written back now
        EXPECT_FALSE(ini.Modified());
        EXPECT_EQ(dir.get("w.ini"), QByteArray("[A]\r\nK=1\r\n\r\n"));
    }
}

TEST(BigIniFile, LongLinesAndValuesAreCutAt255)
{
    TempFolder dir;
    dir.put("l.ini", "[A]\nK=" + QByteArray(298, 'x') + "\n");
    TBigIniFile ini(dir.file("l.ini"));
    EXPECT_EQ(ini.ReadString("A", "K", "-").size(), 253); // "K=" and 253 of the value
    ini.WriteString("A", "L", QString(300, QLatin1Char('y')));
    EXPECT_EQ(ini.ReadString("A", "L", "-").size(), 255);
}

TEST(BigIniFile, MissingFileIsEmptyAndNotCreatedUntilWritten)
{
    TempFolder dir;
    {
        TBigIniFile ini(dir.file("uj.ini"));
        EXPECT_EQ(ini.ReadString("A", "B", "d"), "d");
        QStringList strings;
        ini.GetStrings(strings);
        EXPECT_TRUE(strings.isEmpty());
    }
    EXPECT_FALSE(dir.exists("uj.ini"));
    {
        TBigIniFile ini(dir.file("uj.ini"));
        ini.WriteString("A", "B", "c");
        QStringList strings;
        ini.GetStrings(strings);
        EXPECT_EQ(strings, QStringList({"[A]", "B=c", ""}));
    }
    EXPECT_EQ(dir.get("uj.ini"), "[A]\r\nB=c\r\n\r\n");
}

TEST(BigIniFile, RelativeNameIsFixedByTheFirstUpdate)
{
    TempFolder dir;
    QDir().mkpath(dir.file("egy"));
    QDir().mkpath(dir.file("ketto"));
    QDir::setCurrent(dir.file("egy"));
    {
        TBigIniFile ini("rel.ini");
        ini.UpdateFile(); // not modified, but the name is fixed now
        EXPECT_EQ(ini.FileName(), dir.file("egy/rel.ini"));
        QDir::setCurrent(dir.file("ketto"));
        ini.WriteString("A", "B", "1");
    }
    EXPECT_TRUE(dir.exists("egy/rel.ini"));
    EXPECT_FALSE(dir.exists("ketto/rel.ini"));
}

TEST(BigIniFile, WritesInPlaceOfAFileSpeltInAnotherCase)
{
    TempFolder dir;
    dir.put("wzuno.ini", "[INI]\r\nA=1\r\n");
    {
        TBigIniFile ini(dir.file("WZUNO.INI"));
        ini.WriteString("INI", "A", "2");
    }
    EXPECT_FALSE(dir.exists("WZUNO.INI"));
    EXPECT_EQ(dir.get("wzuno.ini"), "[INI]\r\nA=2\r\n\r\n");
}

TEST(BigIniFile, OwnerOnlyFileIsWrittenWithMode0600AndOthersKeepTheirMode)
{
    TempFolder dir;
    {
        TBigIniFile ini(dir.file("WZUNO.INI"));
        ini.SetOwnerOnly(true);
        ini.WriteString("INI", "SRVPSW", "\"x");
    }
    EXPECT_EQ(ModeOf(dir.file("WZUNO.INI")), 0600u);
    // Another object on the same file without the switch keeps the mode.
    {
        TBigIniFile ini(dir.file("WZUNO.INI"));
        ini.WriteString("INI", "SQLSRVELERVE", "I");
    }
    EXPECT_EQ(ModeOf(dir.file("WZUNO.INI")), 0600u);
}

TEST(BigIniFile, UnreadableOrUnwritableFileEndsTheProgramWithAMessage)
{
    TempFolder dir;
    ThrowOnProgramEnd ending;
    ScriptedDialogs dialogs;
    dialogs.ok("Az inifile létezik, de nem hozzáférhető: " + dir.file("mappa.ini"));
    QDir().mkpath(dir.file("mappa.ini")); // exists, cannot be read as a file
    EXPECT_THROW(TBigIniFile(dir.file("mappa.ini")), ProgramEnded);

    TBigIniFile ini(dir.file("nincs/mappa/a.ini"));
    ini.WriteString("A", "B", "C");
    dialogs.ok("Bigini - Nem irható: " + dir.file("nincs/mappa/a.ini"));
    EXPECT_THROW(ini.UpdateFile(), ProgramEnded);
    ASSERT_EQ(dialogs.asked().size(), 2);
    EXPECT_EQ(dialogs.asked()[1].caption, "error");
    // Still changed: once the folder is there, going away writes the file.
    QDir().mkpath(dir.file("nincs/mappa"));
}
