// Transactions of the file journal against the real server: every change made
// inside a transaction is undone by the rollback, newest first.
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/transactionjournal.h"
#include "core/sql/unisqltable.h"
#include "tests/support/sqltestdb.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

class JournalTest : public ::testing::Test {
protected:
    SqlTestDb t;
    wztest::TempFolder trn;

    void SetUp() override
    {
        wz::SetTransactionJournalFolder(trn.path() + "TRN");
        t.exec("CREATE TABLE BIZTET (EV integer, TIPUS char(2), BIZSZAM char(10), SORSZAM integer,"
               " SZOVEG char(20), FT numeric(14,2), DATUM date, IDO datetime, MEGJ varchar(200))");
        for (int i = 1; i <= 6; ++i)
            t.exec(QString("INSERT INTO BIZTET VALUES (2024, 'K1', 'K1/%1', %1, 'sor %1', %1.25,"
                           " '2024-03-0%1', '2024-03-0%1 13:45:0%1', NULL)")
                       .arg(i));
    }

    void Exec(const QString &sql) { wz::SqlExec(t.db, sql); }
    // Read straight through the client library, past the layer and its journal:
    // rows by new lines, NULL as <null>.
    QString Server(const QString &sql)
    {
        return wztest::adminRows(sql, t.scratch.name()).join('\n');
    }
    QString Checksum() { return Server("CHECKSUM TABLE BIZTET").section('|', 1); }
    // Every row in a fixed order, NULLs told apart from empty texts.
    QString Rows() { return Server("SELECT * FROM BIZTET ORDER BY SORSZAM, SZOVEG, FT"); }
    int Count(const QString &where = "1=1")
    {
        return Server("SELECT COUNT(*) FROM BIZTET WHERE " + where).toInt();
    }
    QStringList JournalFiles() { return QDir(trn.path() + "TRN").entryList(QDir::Files); }
};

TEST_F(JournalTest, RollbackOfUpdatesDeleteAndInsertRestoresTheTable)
{
    const QString checksum = Checksum(), rows = Rows();
    t.db.StartTransaction();
    const QString file = t.db.JournalFileName();
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_TRUE(
        QFileInfo(file).fileName().contains(QRegularExpression("^\\d+-\\d+-\\d+-\\d+\\.TRN$")));

    Exec("UPDATE BIZTET SET SZOVEG='javított', FT=FT*2, MEGJ='x' WHERE SORSZAM IN (1, 2, 3)");
    Exec("DELETE FROM BIZTET WHERE SORSZAM=4");
    Exec("INSERT INTO BIZTET (EV, TIPUS, BIZSZAM, SORSZAM, SZOVEG, FT, DATUM)"
         " VALUES (2024, 'K1', 'K1/7', 7, 'új sor', 99.5, '2024-03-07')");
    ASSERT_NE(Checksum(), checksum);
    EXPECT_EQ(Count("SZOVEG='javított'"), 3);

    t.db.Rollback();
    EXPECT_EQ(Checksum(), checksum);
    EXPECT_EQ(Rows(), rows);
    EXPECT_FALSE(QFile::exists(file));
    // A rollback leaves a transaction open, as a commit-and-retain does.
    EXPECT_TRUE(t.db.InTransaction());
    t.db.Commit();
    EXPECT_FALSE(t.db.InTransaction());
    EXPECT_TRUE(JournalFiles().isEmpty());
}

TEST_F(JournalTest, SixHundredChangesAreAllUndoneNewestFirst)
{
    const QString checksum = Checksum(), rows = Rows();
    t.db.StartTransaction();
    // 200 rows inserted through the table class (numbered 7..206), each then changed twice
    // and half of them deleted again: later blocks depend on earlier ones.
    TUniSQLTable tab;
    tab.SetDatabase(&t.db);
    tab.Tablename = "BIZTET";
    tab.AutoIncField = "SORSZAM"; // numbered under LOCK TABLES: the journal reads meanwhile
    tab.Open();
    for (int i = 0; i < 200; ++i) {
        tab.Append();
        tab.FieldByName("EV").SetAsInteger(2025);
        tab.FieldByName("TIPUS").SetAsString("B1");
        tab.FieldByName("SZOVEG").SetAsString("tétel");
        tab.FieldByName("FT").SetAsFloat(i * 1.5);
        tab.Post();
    }
    Exec("UPDATE BIZTET SET FT=FT+1 WHERE EV=2025");
    Exec("UPDATE BIZTET SET SZOVEG=CONCAT('x', SORSZAM) WHERE EV=2025 AND SORSZAM < 300");
    Exec("DELETE FROM BIZTET WHERE EV=2025 AND SORSZAM >= 107");
    Exec("DELETE FROM BIZTET WHERE SORSZAM <= 6");
    EXPECT_EQ(Count(), 100);

    t.db.Rollback();
    EXPECT_EQ(Rows(), rows);
    EXPECT_EQ(Checksum(), checksum);
    EXPECT_EQ(JournalFiles().size(), 1); // only the new transaction's
    t.db.Commit();
}

TEST_F(JournalTest, ValuesComeBackAsTheTableHeldThem)
{
    // Quotes, backslashes and line breaks; NULL beside an empty text; a time
    // of day; values that the column cuts or rounds when it stores them.
    t.exec("UPDATE BIZTET SET MEGJ='' WHERE SORSZAM=2");
    t.exec("UPDATE BIZTET SET MEGJ='O\\'Br\\\\ien\\nkét sor' WHERE SORSZAM=3");
    const QString rows = Rows();
    t.db.StartTransaction();
    Exec("UPDATE BIZTET SET MEGJ='más', IDO='2020-01-01' WHERE SORSZAM <= 3");
    Exec("UPDATE BIZTET SET MEGJ=NULL WHERE SORSZAM = 2");
    Exec("INSERT INTO BIZTET VALUES (2024, 'K1', 'K1/8', 8, 'ez a szöveg hosszabb húsznál',"
         " 1.255, '2024-03-08', NULL, 'a\\'b')");
    Exec("INSERT INTO BIZTET SET SORSZAM=9, FT='12.345', SZOVEG='de'");
    Exec("INSERT INTO BIZTET (SORSZAM, SZOVEG) SELECT SORSZAM + 10, SZOVEG FROM BIZTET"
         " WHERE SORSZAM <= 2");
    Exec("UPDATE BIZTET SET FT=FT WHERE SORSZAM=5"); // changes nothing
    ASSERT_EQ(Count(), 10);
    t.db.Rollback();
    EXPECT_EQ(Rows(), rows);
    t.db.Commit();
}

TEST_F(JournalTest, AnInsertedCopyOfAnExistingRowTakesOnlyTheCopyAway)
{
    t.exec("CREATE TABLE WORK (A integer, B char(5))");
    t.exec("INSERT INTO WORK VALUES (1, 'x'), (1, 'x')");
    t.db.StartTransaction();
    Exec("INSERT INTO WORK VALUES (1, 'x')");
    Exec("DELETE FROM WORK WHERE A=1"); // all three
    Exec("INSERT INTO WORK (A, B) VALUES (1, 'x'), (2, 'y')");
    t.db.Rollback();
    EXPECT_EQ(Server("SELECT COUNT(*) FROM WORK WHERE A=1 AND B='x'"), "2");
    EXPECT_EQ(Server("SELECT COUNT(*) FROM WORK"), "2");
    t.db.Commit();
}

TEST_F(JournalTest, AStatementTheServerRefusedIsNotUndone)
{
    t.exec("CREATE TABLE PARTNER (PAZON char(8), PNEV1 char(40), UNIQUE KEY (PAZON))");
    t.exec("INSERT INTO PARTNER VALUES ('A1', 'régi')");
    t.db.StartTransaction();
    EXPECT_THROW(Exec("INSERT INTO PARTNER VALUES ('A1', 'régi')"), EDatabaseError);
    Exec("INSERT INTO PARTNER VALUES ('A2', 'új')");
    t.db.Rollback();
    EXPECT_EQ(Server("SELECT GROUP_CONCAT(PAZON) FROM PARTNER"), "A1");
    t.db.Commit();
}

TEST_F(JournalTest, AChangeTheJournalCannotRecordIsNotSent)
{
    t.exec("CREATE TABLE OTHER (SORSZAM integer)");
    t.db.StartTransaction();
    try {
        Exec("DELETE BIZTET FROM BIZTET JOIN OTHER ON BIZTET.SORSZAM=OTHER.SORSZAM");
        FAIL() << "no error";
    } catch (const EDatabaseError &e) {
        EXPECT_TRUE(e.Message().startsWith("Tranzakciós napló")) << e.Message().toStdString();
    }
    // Statements that change no rows of the journal's kind pass unrecorded.
    Exec("LOCK TABLES BIZTET WRITE");
    Exec("UNLOCK TABLES");
    EXPECT_EQ(Count(), 6);
    t.db.Commit();
}

TEST_F(JournalTest, AJournalThatCannotBeWrittenStopsTheStatement)
{
    t.db.StartTransaction();
    const QString file = t.db.JournalFileName();
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QDir().mkpath(file)); // the file's place is taken
    EXPECT_THROW(Exec("DELETE FROM BIZTET WHERE SORSZAM=1"), EDatabaseError);
    EXPECT_EQ(Count(), 6);
    QDir(file).removeRecursively();

    // A journal folder that cannot be made: no transaction starts.
    TUniSQLDatabase other;
    t.Configure(other);
    trn.put("blocked", "a file, not a folder");
    wz::SetTransactionJournalFolder(trn.path() + "blocked/TRN");
    EXPECT_THROW(other.StartTransaction(), EDatabaseError);
    EXPECT_FALSE(other.InTransaction());
}

TEST_F(JournalTest, UndoStepsThatFindNoRowAreReportedAndTheOlderOnesStillRun)
{
    t.db.StartTransaction();
    const QString file = t.db.JournalFileName();
    Exec("UPDATE BIZTET SET SZOVEG='egy' WHERE SORSZAM=1");
    Exec("UPDATE BIZTET SET SZOVEG='három' WHERE SORSZAM=3");
    Exec("DELETE FROM BIZTET WHERE SORSZAM=2");
    Exec("UPDATE BIZTET SET SZOVEG='négy' WHERE SORSZAM=4");
    // Another workstation changes two rows behind the journal's back.
    t.exec("UPDATE BIZTET SET SZOVEG='ők' WHERE SORSZAM=3");
    t.exec("UPDATE BIZTET SET SZOVEG='ők' WHERE SORSZAM=4");
    try {
        t.db.Rollback();
        FAIL() << "no error";
    } catch (const EDatabaseError &e) {
        const QStringList lines = e.Message().split('\n');
        ASSERT_EQ(lines.size(), 3) << e.Message().toStdString();
        EXPECT_TRUE(lines[0].contains("'négy'")) << lines[0].toStdString();
        EXPECT_TRUE(lines[1].contains("'három'")) << lines[1].toStdString();
        EXPECT_TRUE(lines[2].contains(QFileInfo(file).fileName())) << lines[2].toStdString();
    }
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_TRUE(t.db.InTransaction());
    EXPECT_NE(t.db.JournalFileName(), file);
    // Everything else is undone, older steps included; the other's changes stay.
    EXPECT_EQ(Rows().section('\n', 0, 3),
              "2024|K1|K1/1|1|sor 1|1.25|2024-03-01|2024-03-01 13:45:01|<null>\n"
              "2024|K1|K1/2|2|sor 2|2.25|2024-03-02|2024-03-02 13:45:02|<null>\n"
              "2024|K1|K1/3|3|ők|3.25|2024-03-03|2024-03-03 13:45:03|<null>\n"
              "2024|K1|K1/4|4|ők|4.25|2024-03-04|2024-03-04 13:45:04|<null>");
    t.db.Commit();
}

TEST_F(JournalTest, AnUndoStepThatFailsStopsTheRollback)
{
    t.db.StartTransaction();
    const QString file = t.db.JournalFileName();
    Exec("UPDATE BIZTET SET SZOVEG='mi' WHERE SORSZAM=1");
    Exec("DELETE FROM BIZTET WHERE SORSZAM=2");
    // The table loses a column: putting the deleted row back is refused.
    t.exec("ALTER TABLE BIZTET DROP MEGJ");
    EXPECT_THROW(t.db.Rollback(), EDatabaseError);
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_TRUE(t.db.InTransaction());
    EXPECT_EQ(Count("SORSZAM=2"), 0);
    EXPECT_EQ(Count("SZOVEG='mi'"), 1);
    t.db.Commit();
}

TEST_F(JournalTest, TransactionStatesAndTheFileItself)
{
    t.db.password = "titok-123";
    t.db.Commit(); // nothing open: nothing happens
    t.db.Rollback();
    EXPECT_FALSE(t.db.InTransaction());

    t.db.StartTransaction();
    const QString first = t.db.JournalFileName();
    t.db.StartTransaction(); // already open: the same journal
    EXPECT_EQ(t.db.JournalFileName(), first);
    Exec("UPDATE BIZTET SET SZOVEG='ő' WHERE SORSZAM=1");
    QFile f(first);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    f.close();
    EXPECT_FALSE(bytes.contains("titok"));
    EXPECT_TRUE(bytes.startsWith(
        "__USE\r\n" + t.db.Host.toLatin1() + "\r\n" + t.db.Port.toLatin1() + "\r\nroot\r\n\r\n" +
        t.db.Databasename.toLatin1() + "\r\n__END\r\n__UPDATED BIZTET\r\n"));
    EXPECT_TRUE(bytes.contains("'\xf5'")); // Windows-1250 ő

    t.db.CommitRetaining();
    EXPECT_TRUE(t.db.InTransaction());
    const QString second = t.db.JournalFileName();
    // A journal started in the same millisecond takes the freed name: a new
    // file is only made under a name that is not taken, so that too says the
    // committed one is gone.
    EXPECT_TRUE(second == first || !QFile::exists(first));
    Exec("UPDATE BIZTET SET SZOVEG='x' WHERE SORSZAM=2");
    // Disconnecting ends the transaction and keeps the changes.
    t.db.Disconnect();
    EXPECT_FALSE(t.db.InTransaction());
    EXPECT_FALSE(QFile::exists(second));
    EXPECT_EQ(Count("SZOVEG='x'"), 1);
    EXPECT_EQ(Count("SZOVEG='ő'"), 1);
}

} // namespace
