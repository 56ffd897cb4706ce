// The data module against the fixture's server with the fixed names of the
// master database and the sample company. These tests hold the resource lock
// "master" (see cmake/WzSubsystem.cmake), so no other test meets these names.
#include "core/db/formdb.h"
#include "core/forms/messages.h"
#include "core/settings/biginifile.h"
#include "tests/support/datamodulefolder.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

// Drops only the sample company: every other database the reset offers is kept.
class ByName : public wz::DialogScript {
public:
    bool askedSample = false;
    wz::DialogScript *first = nullptr;
    wz::DialogAnswer answer(const wz::DialogRequest &request) override
    {
        const QString text = request.caption + QLatin1Char('\n') + request.lines.join('\n');
        if (!request.buttons.contains(wz::DialogButton::Yes) ||
            !text.contains("WZUNO", Qt::CaseInsensitive) || text.contains("példa könyvelést"))
            return first->answer(request);
        wz::DialogAnswer a;
        const bool sample = text.contains("WZUNODAT001", Qt::CaseInsensitive);
        askedSample = askedSample || sample;
        a.button = sample ? wz::DialogButton::Yes : wz::DialogButton::No;
        return a;
    }
};

class MasterDatabaseTest : public ::testing::Test {
protected:
    wztest::DataModuleFolder prg;
    wztest::ScriptedDialogs dialogs;

    void SetUp() override
    {
        wztest::adminExec("DROP DATABASE IF EXISTS WZUNO2003; DROP DATABASE IF EXISTS WZUNODAT001;"
                          " DROP DATABASE IF EXISTS WZUNOSERIAL2");
        prg.folder.put("create/create1.sql",
                       "-- the company tables\r\n"
                       "CREATE TABLE PARTNER (PAZON char(8), PNEV1 char(40));\r\n"
                       "CREATE TABLE BIZTET (EV integer, MEGJ char(20) DEFAULT 'a;b');\r\n");
        prg.folder.put("create/creatind1.sql", "CREATE INDEX PAZON ON PARTNER (PAZON);\r\n");
    }
    void TearDown() override
    {
        wztest::adminExec("DROP DATABASE IF EXISTS WZUNO2003; DROP DATABASE IF EXISTS WZUNODAT001;"
                          " DROP DATABASE IF EXISTS WZUNOSERIAL2");
    }
    QStringList Tables(const QString &database)
    {
        TUniSQLDatabase db;
        db.Host = wz::ProgramSettings().ServerHost;
        db.Port = wz::ProgramSettings().ServerPort;
        db.Databasename = database;
        db.Connect();
        QStringList t = db.TableNames();
        for (QString &n : t)
            n = n.toUpper();
        t.sort();
        return t;
    }
};

TEST_F(MasterDatabaseTest, EmptyServerGetsTheMasterDatabaseAndTheSampleCompanySilently)
{
    wz::TFormDB dm;
    dm.FormCreate();
    EXPECT_TRUE(dm.DB0.Connected());
    EXPECT_EQ(dm.DB0.Databasename, "WZUNO2003");
    EXPECT_EQ(wztest::DatabasesLike("wzuno2003").size(), 1);
    EXPECT_EQ(wz::ProgramSettings().ServerReached, "I");
    EXPECT_TRUE(prg.Ini().contains("SQLSRVELERVE=I"));
    EXPECT_TRUE(wz::DataModuleReady());
    EXPECT_EQ(wz::FormDB(), &dm);
    EXPECT_TRUE(wz::ServerCharsetIsHungarian(dm.DB0));
    EXPECT_EQ(dm.StartedServerProcess(), 0); // no private server folder here

    // The sample company of a first start: no question.
    wz::ProgramSettings().SampleDataCreated = "N";
    dm.EnsureCompanyDatabase("WZUNODAT001");
    EXPECT_TRUE(dialogs.asked().isEmpty());
    EXPECT_EQ(Tables("WZUNODAT001"), QStringList({"BIZTET", "PARTNER"}));
    EXPECT_FALSE(dm.DB1.Connected());
    wztest::adminExec("INSERT INTO PARTNER (PAZON) VALUES ('A1')", "WZUNODAT001");
    // The index script ran too.
    EXPECT_NO_THROW(wztest::adminExec("SELECT * FROM PARTNER FORCE INDEX (PAZON)", "WZUNODAT001"));

    // Present now: connected and disconnected, nothing asked.
    dm.EnsureCompanyDatabase("WZUNODAT001");
    EXPECT_EQ(wz::ProgramSettings().SampleDataCreated, "I");
    EXPECT_TRUE(dialogs.asked().isEmpty());
}

TEST_F(MasterDatabaseTest, AnyOtherMissingCompanyDatabaseAsksFirst)
{
    wz::TFormDB dm;
    dm.FormCreate();
    dialogs.no("Megpróbáljam létrehozni?");
    dm.EnsureCompanyDatabase("WZUNOSERIAL2");
    ASSERT_EQ(dialogs.asked().size(), 1);
    EXPECT_EQ(dialogs.asked()[0].caption, "FIGYELEM");
    EXPECT_EQ(dialogs.asked()[0].lines.first(),
              "Nem sikerült a WZUNOSERIAL2 adatbázishoz csatlakozni!");
    EXPECT_TRUE(wztest::DatabasesLike("wzunoserial2").isEmpty());

    dialogs.yes("WZUNOSERIAL2");
    dm.EnsureCompanyDatabase("WZUNOSERIAL2");
    EXPECT_EQ(Tables("WZUNOSERIAL2"), QStringList({"BIZTET", "PARTNER"}));

    // Once the sample company exists, a missing WZUNODAT001 is asked for too.
    wz::ProgramSettings().SampleDataCreated = "I";
    dialogs.no("WZUNODAT001");
    dm.EnsureCompanyDatabase("WZUNODAT001");
    EXPECT_TRUE(wztest::DatabasesLike("wzunodat001").isEmpty());
}

TEST_F(MasterDatabaseTest, ANameThatIsNoPlainIdentifierIsNeverSentToTheServer)
{
    wz::TFormDB dm;
    dm.FormCreate();
    for (const QString &name : {QString("WZUNO-X"), QString("WZUNO`; DROP DATABASE mysql; --")}) {
        dialogs.yes(name);
        dialogs.ok("nem sikerült a " + name + " adatbázist létrehozni.");
        dm.EnsureCompanyDatabase(name);
    }
    EXPECT_EQ(wztest::DatabasesLike("mysql").size(), 1);
    // A missing create script is named in the message.
    QFile::remove(prg.folder.file("create/create1.sql"));
    dialogs.yes("WZUNOSERIAL2");
    dialogs.ok("nem sikerült a WZUNOSERIAL2 adatbázist létrehozni.");
    dm.EnsureCompanyDatabase("WZUNOSERIAL2");
    EXPECT_TRUE(dialogs.asked().last().text().contains("create1.sql"));
}

TEST_F(MasterDatabaseTest, ResetToDemoDataDropsTheMasterAndTheChosenDatabases)
{
    {
        wz::TFormDB dm;
        dm.FormCreate();
        wz::ProgramSettings().SampleDataCreated = "N";
        dm.EnsureCompanyDatabase("WZUNODAT001");
        dialogs.yes();
        dm.EnsureCompanyDatabase("WZUNOSERIAL2");

        // Nothing is done unless the question is answered Yes.
        dialogs.ok("ADATVESZTÉSSEL").no("Adatbázisokat megsemmisiteni");
        dm.ResetToDemoData();
        EXPECT_EQ(wztest::DatabasesLike("wzuno2003").size(), 1);

        // Tests running beside this one may create and drop databases of
        // their own while the reset asks, so the questions are answered by
        // what they name rather than from a list taken beforehand.
        dialogs.ok().yes("példa könyvelést");
        ByName byName;
        byName.first = wz::installedDialogScript();
        wz::DialogScript *before = wz::installDialogScript(&byName);
        dm.ResetToDemoData();
        wz::installDialogScript(before);
        EXPECT_TRUE(byName.askedSample);
        EXPECT_FALSE(dm.DB0.Connected());
        EXPECT_EQ(wz::MessageHelpContext(), 1);
    }
    EXPECT_TRUE(wztest::DatabasesLike("wzuno2003").isEmpty());
    EXPECT_TRUE(wztest::DatabasesLike("wzunodat001").isEmpty());
    EXPECT_EQ(wztest::DatabasesLike("wzunoserial2").size(), 1);
}

} // namespace
