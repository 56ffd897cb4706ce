// TUniSQLTable: its own INSERT, UPDATE and DELETE, the row condition, the
// change cache and the numbering under the table lock.
#include "core/sql/sqlerror.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/unisqlquery.h"
#include "core/sql/unisqltable.h"
#include "tests/support/sqltestdb.h"

#include "tests/support/qtprinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class TableTest : public ::testing::Test {
protected:
    SqlTestDb t;
    TUniSQLTable tab;
    void SetUp() override { tab.SetDatabase(&t.db); }

    // A value read straight from the server on a connection of its own.
    QString Server(const QString &sql) { return wztest::ServerValue(t.scratch.name(), sql); }
    void OpenTable(const QString &name, const QString &order = QString())
    {
        tab.Close();
        tab.Tablename = name;
        tab.IndexFields = order;
        tab.Open();
    }
};

TEST_F(TableTest, PartnerWithQuoteAndBackslashPostedAndFoundOnce)
{
    t.exec("CREATE TABLE PARTNER (PAZON char(8), PNEV1 char(40), FT numeric(14,2))");
    OpenTable("PARTNER");
    tab.Append();
    EXPECT_EQ(tab.TableState(), TDataSetState::Insert);
    tab.FieldByName("PAZON").SetAsString("00001001");
    tab.FieldByName("PNEV1").SetAsString("O'Br\\ien");
    tab.FieldByName("FT").SetAsFloat(1234.50);
    tab.Post();
    EXPECT_EQ(tab.TableState(), TDataSetState::Browse);
    EXPECT_EQ(tab.RecordCount(), 1);
    EXPECT_EQ(tab.FieldByName("PNEV1").AsString(), "O'Br\\ien"); // the posted copy shows

    TUniSQLQuery q;
    q.SetDatabase(&t.db);
    q.SetSQL("select * from PARTNER where PNEV1=':PNEV'");
    q.SetParamText("PNEV", "O'Br\\ien");
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_DOUBLE_EQ(q.FieldByName("FT").AsFloat(), 1234.5);
    q.Close();
    q.ClearParams();
    q.SetSQL("select SUM(FT) from PARTNER");
    q.Open();
    EXPECT_DOUBLE_EQ(q.Fields(0).AsFloat(), 1234.5);

    // Edit finds the row by all its old values, quote and backslash included.
    OpenTable("PARTNER");
    tab.Edit();
    EXPECT_EQ(tab.TableState(), TDataSetState::Edit);
    tab.FieldByName("FT").SetAsString("99,5");
    tab.Post();
    EXPECT_EQ(Server("SELECT FT FROM PARTNER"), "99.5");
}

TEST_F(TableTest, StatementTextsOfOpen)
{
    t.exec("CREATE TABLE BIZTIP (EV int, AZON char(2))");
    tab.Tablename = "BIZTIP";
    tab.Filter = "EV = 9999";
    tab.Filtered = true;
    tab.IndexFields = "AZON";
    tab.Open();
    EXPECT_EQ(tab.StatementText(), "SELECT * FROM BIZTIP\r\nWHERE EV = 9999\r\nORDER BY AZON");
    tab.Close();
    tab.Filtered = false;
    tab.IndexFields.clear();
    tab.Open();
    EXPECT_EQ(tab.StatementText(), "SELECT * FROM BIZTIP");
    tab.Close();
    tab.Tablename = "BIZTIP; DROP TABLE BIZTIP";
    EXPECT_THROW(tab.Open(), EDatabaseError);
}

// The statement texts are read back by the transaction journal: pin them.
TEST_F(TableTest, StatementTextsOfPostAndDelete)
{
    QTemporaryDir dir;
    const QString old = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    QFile ini("teszt.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.close();
    auto last = []() {
        QFile f("teszt.sql");
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };

    t.exec("CREATE TABLE ST (PAZON char(8), HO int, FT numeric(14,2), DATUM date)");
    OpenTable("ST");
    tab.Append();
    tab.FieldByName("PAZON").SetAsString("O'B");
    tab.FieldByName("FT").SetAsString("12,5");
    tab.Post();
    EXPECT_EQ(last(), "INSERT INTO ST\r\n(PAZON,HO,FT,DATUM) VALUES\r\n"
                      "('O\\'B',0,12.5,'1900-01-01');");
    tab.Edit();
    tab.FieldByName("DATUM").SetAsDate(QDate(2024, 3, 5));
    tab.Post();
    EXPECT_EQ(last(), "UPDATE ST SET\r\nPAZON='O\\'B',HO=0,FT=12.5,DATUM='2024-03-05'\r\n"
                      "WHERE PAZON='O\\'B' and (HO=0 or HO is NULL) and FT=12.5 and "
                      "(DATUM<'1901-01-01' or DATUM is NULL);\r\n");
    tab.Delete();
    EXPECT_EQ(last(), "DELETE FROM ST\r\nWHERE PAZON='O\\'B' and (HO=0 or HO is NULL) and "
                      "FT=12.5 and DATUM='2024-03-05';\r\n");
    QDir::setCurrent(old);
}

TEST_F(TableTest, AutoIncFieldNumbersUnderTheLock)
{
    t.exec("CREATE TABLE SZ (SORSZAM int, PAZON char(8), UNIQUE KEY (PAZON))");
    tab.AutoIncField = "SORSZAM";
    OpenTable("SZ");
    tab.Append();
    tab.FieldByName("PAZON").SetAsString("A");
    tab.Post();
    EXPECT_EQ(tab.FieldByName("SORSZAM").AsInteger(), 1); // empty table gives 1
    EXPECT_EQ(Server("SELECT SORSZAM FROM SZ WHERE PAZON='A'"), "1");

    t.exec("UPDATE SZ SET SORSZAM=41");
    tab.Append();
    tab.FieldByName("PAZON").SetAsString("B");
    tab.Post();
    EXPECT_EQ(Server("SELECT SORSZAM FROM SZ WHERE PAZON='B'"), "42");

    // A failing insert (duplicate key) releases the lock before the error
    // reaches the caller: another connection writes at once.
    tab.Append();
    tab.FieldByName("PAZON").SetAsString("A");
    EXPECT_THROW(tab.Post(), EDatabaseError);
    EXPECT_EQ(tab.TableState(), TDataSetState::Insert);
    tab.Cancel();

    TUniSQLDatabase other;
    t.Configure(other);
    other.Connect();
    TUniSQLQuery q;
    q.SetDatabase(&other);
    q.SetSQL("SET SESSION lock_wait_timeout=2; INSERT INTO SZ VALUES (50, 'C')");
    EXPECT_NO_THROW(q.ExecSQL());
    EXPECT_EQ(Server("SELECT COUNT(*) FROM SZ"), "3");
}

TEST_F(TableTest, EmptyDatesAndZeroNumbersAreFoundInEveryStoredForm)
{
    t.exec("CREATE TABLE DZ (ID int, D date, N int, F numeric(10,2), S char(5))");
    t.exec("INSERT INTO DZ VALUES (1, NULL, NULL, NULL, NULL), (2, '1900-01-01', 0, 0, ''),"
           " (3, '0000-00-00', NULL, 0, NULL)");
    OpenTable("DZ", "ID");
    for (int id = 1; id <= 3; ++id) {
        ASSERT_EQ(tab.FieldByName("ID").AsInteger(), id);
        tab.Edit();
        tab.FieldByName("S").SetAsString("ok");
        EXPECT_NO_THROW(tab.Post()) << "row " << id;
        tab.Next();
    }
    EXPECT_EQ(Server("SELECT COUNT(*) FROM DZ WHERE S='ok'"), "3");

    // A new record with an empty date posts 1900-01-01.
    tab.Append();
    tab.FieldByName("ID").SetAsInteger(4);
    tab.Post();
    EXPECT_EQ(Server("SELECT D FROM DZ WHERE ID=4"), "");
    EXPECT_EQ(Server("SELECT DATE_FORMAT(D, '%Y-%m-%d') FROM DZ WHERE ID=4"), "1900-01-01");
    EXPECT_EQ(Server("SELECT N FROM DZ WHERE ID=4"), "0");

    // Deleting a row whose date is NULL finds it through the "or" form.
    tab.First();
    tab.Delete();
    EXPECT_EQ(Server("SELECT COUNT(*) FROM DZ WHERE ID=1"), "0");
}

TEST_F(TableTest, DateTimeKeepsItsTimeWhenTheRowIsEdited)
{
    t.exec("CREATE TABLE DTT (A char(2), FELDAT datetime)");
    t.exec("INSERT INTO DTT VALUES ('x', '2024-05-06 13:45:00')");
    OpenTable("DTT");
    EXPECT_EQ(tab.FieldByName("FELDAT").AsDate(), QDate(2024, 5, 6));
    tab.Edit();
    tab.FieldByName("A").SetAsString("y");
    tab.Post();
    EXPECT_EQ(Server("SELECT DATE_FORMAT(FELDAT, '%Y-%m-%d %H:%i') FROM DTT"), "2024-05-06 13:45");
}

TEST_F(TableTest, UpdateOrDeleteOfAVanishedRowFails)
{
    t.exec("CREATE TABLE V (A char(5), B int); INSERT INTO V VALUES ('a', 1), ('b', 2)");
    OpenTable("V", "A");
    tab.Edit();
    tab.FieldByName("B").SetAsInteger(10);
    t.exec("UPDATE V SET B=5 WHERE A='a'"); // another workstation
    EXPECT_THROW(tab.Post(), EDatabaseError);
    EXPECT_EQ(tab.TableState(), TDataSetState::Edit);
    tab.Cancel();
    EXPECT_EQ(Server("SELECT B FROM V WHERE A='a'"), "5");

    tab.Next();
    t.exec("DELETE FROM V WHERE A='b'");
    EXPECT_THROW(tab.Delete(), EDatabaseError);

    // Posting unchanged values is no failure: the row is found, not changed.
    OpenTable("V", "A");
    tab.Edit();
    tab.FieldByName("B").SetAsInteger(5);
    EXPECT_NO_THROW(tab.Post());
}

TEST_F(TableTest, PostedCopyMatchesWhatTheServerStored)
{
    t.exec("CREATE TABLE PC (A char(3), FT numeric(14,2))");
    OpenTable("PC");
    tab.Append();
    tab.FieldByName("A").SetAsString("abcdef");
    tab.FieldByName("FT").SetAsFloat(1.005);
    tab.Post();
    EXPECT_EQ(tab.FieldByName("A").AsString(), "abc");
    EXPECT_DOUBLE_EQ(tab.FieldByName("FT").AsFloat(), 1.01);
    // A second edit of the same row before any reopen still finds it.
    tab.Edit();
    tab.FieldByName("FT").SetAsFloat(2);
    EXPECT_NO_THROW(tab.Post());
    EXPECT_EQ(Server("SELECT FT FROM PC"), "2");
}

// A DOUBLE column (KKAMAT of the voucher header) holds values that 15 digits
// do not give back: the row condition and the values written carry the full
// value, so the row is found and the value is kept.
TEST_F(TableTest, DoubleValuesAreFoundAndKeptWhenTheRowIsPosted)
{
    t.exec("CREATE TABLE DB (ID int, KKAMAT double, S char(5))");
    t.exec("INSERT INTO DB VALUES (1, 1e0/3e0, ''), (2, 0.1e0+0.2e0, ''), (3, 2e0/3e7, ''),"
           " (4, 123456789.12345678e0, '')");
    OpenTable("DB", "ID");
    for (int id = 1; id <= 4; ++id) {
        ASSERT_EQ(tab.FieldByName("ID").AsInteger(), id);
        tab.Edit();
        tab.FieldByName("S").SetAsString("ok");
        EXPECT_NO_THROW(tab.Post()) << "row " << id;
        // The posted copy finds the row again before any reopen.
        tab.Edit();
        tab.FieldByName("S").SetAsString("again");
        EXPECT_NO_THROW(tab.Post()) << "row " << id;
        tab.Next();
    }
    EXPECT_EQ(Server("SELECT COUNT(*) FROM DB WHERE S='again'"), "4");
    EXPECT_EQ(Server("SELECT COUNT(*) FROM DB WHERE"
                     " (ID=1 AND KKAMAT=1e0/3e0) OR (ID=2 AND KKAMAT=0.1e0+0.2e0)"
                     " OR (ID=3 AND KKAMAT=2e0/3e7) OR (ID=4 AND KKAMAT=123456789.12345678e0)"),
              "4");

    // A value set by the program is written in full as well.
    tab.Append();
    tab.FieldByName("ID").SetAsInteger(5);
    tab.FieldByName("KKAMAT").SetAsFloat(1.0 / 3);
    tab.Post();
    tab.Edit();
    tab.FieldByName("S").SetAsString("new");
    EXPECT_NO_THROW(tab.Post());
    EXPECT_EQ(Server("SELECT COUNT(*) FROM DB WHERE ID=5 AND KKAMAT=1e0/3e0 AND S='new'"), "1");
}

TEST_F(TableTest, DeleteKeepsRecordCountAndNavigationSkipsTheRow)
{
    t.exec("CREATE TABLE DL (A int); INSERT INTO DL VALUES (1),(2),(3),(4)");
    OpenTable("DL", "A");
    tab.SetRecNo(3);
    tab.Delete(); // the row before the last
    EXPECT_EQ(tab.RecordCount(), 4);
    EXPECT_EQ(tab.FieldByName("A").AsInteger(), 4); // moved to the next row
    QList<int> seen;
    for (tab.First(); !tab.Eof(); tab.Next())
        seen << tab.FieldByName("A").AsInteger();
    EXPECT_EQ(seen, QList<int>({1, 2, 4}));
    seen.clear();
    for (tab.Last(); !tab.Bof(); tab.Prior())
        seen << tab.FieldByName("A").AsInteger();
    EXPECT_EQ(seen, QList<int>({4, 2, 1}));

    tab.Last();
    tab.Delete(); // the last row: moves back
    EXPECT_EQ(tab.FieldByName("A").AsInteger(), 2);
    EXPECT_EQ(Server("SELECT COUNT(*) FROM DL"), "2");
    tab.Reopen();
    EXPECT_EQ(tab.RecordCount(), 2);
}

TEST_F(TableTest, HundredChangesReopenAtTheSameRow)
{
    t.exec("CREATE TABLE HC (A int, B char(10)); INSERT INTO HC VALUES (0, 'x')");
    OpenTable("HC", "A");
    TSqlField &a = tab.FieldByName("A");
    for (int i = 1; i <= 99; ++i) {
        tab.Append();
        a.SetAsInteger(i);
        tab.Post();
    }
    EXPECT_EQ(tab.RecordCount(), 100);
    EXPECT_EQ(tab.RecNo(), 100);
    t.exec("UPDATE HC SET B='changed' WHERE A=0"); // unseen until a reopen
    tab.First();
    EXPECT_EQ(tab.FieldByName("B").AsString(), "x");
    tab.Last();

    tab.Append();
    a.SetAsInteger(100);
    tab.Post(); // the 100th change: cache emptied, table reopened at the same row
    EXPECT_EQ(tab.RecordCount(), 101);
    EXPECT_EQ(tab.RecNo(), 101);
    EXPECT_EQ(a.AsInteger(), 100);
    tab.First();
    EXPECT_EQ(tab.FieldByName("B").AsString(), "changed");
}

TEST_F(TableTest, ReadOnlyAndStateRules)
{
    t.exec("CREATE TABLE RS (A int); INSERT INTO RS VALUES (1)");
    tab.ReadOnly = true;
    OpenTable("RS");
    EXPECT_THROW(tab.Edit(), EDatabaseError);
    EXPECT_THROW(tab.Append(), EDatabaseError);
    EXPECT_THROW(tab.Delete(), EDatabaseError);
    EXPECT_THROW(tab.FieldByName("A").SetAsInteger(2), EDatabaseError); // browse state
    tab.ReadOnly = false;

    // Moving away posts a changed record; an unchanged one is dropped.
    tab.Append();
    tab.FieldByName("A").SetAsInteger(2);
    tab.First();
    EXPECT_EQ(Server("SELECT COUNT(*) FROM RS"), "2");
    tab.Append();
    tab.First();
    EXPECT_EQ(Server("SELECT COUNT(*) FROM RS"), "2");
    EXPECT_EQ(tab.TableState(), TDataSetState::Browse);

    // Cancel of an insert returns to the row before.
    tab.SetRecNo(1);
    tab.Append();
    tab.FieldByName("A").SetAsInteger(7);
    tab.Cancel();
    EXPECT_EQ(tab.RecNo(), 1);
    EXPECT_EQ(tab.FieldByName("A").AsInteger(), 1);
}

TEST_F(TableTest, EventsRunAroundTheChanges)
{
    t.exec("CREATE TABLE EV (A int, FELDAT date)");
    OpenTable("EV");
    QStringList seen;
    tab.BeforeInsert = [&](Tunisqldataset &) { seen << "BeforeInsert"; };
    tab.AfterInsert = [&](Tunisqldataset &) { seen << "AfterInsert"; };
    tab.BeforePost = [&](Tunisqldataset &d) {
        seen << "BeforePost";
        d.FieldByName("FELDAT").SetAsDate(QDate(2024, 3, 5)); // stamped just before writing
    };
    tab.AfterPost = [&](Tunisqldataset &) { seen << "AfterPost"; };
    tab.OnFieldChange = [&](TSqlField &f) { seen << "Change " + f.FieldName(); };

    tab.Edit(); // an empty table gets a new record
    EXPECT_EQ(tab.TableState(), TDataSetState::Insert);
    tab.FieldByName("A").SetAsInteger(1);
    tab.Post();
    EXPECT_EQ(seen, QStringList({"BeforeInsert", "AfterInsert", "Change A", "BeforePost",
                                 "Change FELDAT", "AfterPost"}));
    EXPECT_EQ(Server("SELECT FELDAT FROM EV"), "2024.03.05");

    seen.clear();
    tab.Append();
    tab.Delete(); // deleting a new record drops it
    EXPECT_EQ(tab.TableState(), TDataSetState::Browse);
    EXPECT_EQ(Server("SELECT COUNT(*) FROM EV"), "1");
}

TEST_F(TableTest, NamesOfOtherDatabasesAndHungarianTexts)
{
    t.exec("CREATE TABLE HU (N char(40))");
    OpenTable(t.scratch.name() + ".HU");
    tab.Append();
    tab.FieldByName("N").SetAsString("árvíztűrő tükörfúrógép ŐŰ");
    tab.Post();
    tab.Edit();
    tab.FieldByName("N").SetAsString("Ödön");
    tab.Post();
    EXPECT_EQ(Server("SELECT N FROM HU"), "Ödön");
}

// Text pasted from a word processor: what latin2 cannot hold is stored in its
// plain form, and the same typed text finds the row again, for a query and
// for the next edit alike.
TEST_F(TableTest, TypographicQuotesAreStoredPlainAndFoundAgain)
{
    const QString typed = "„Kovács” és O’Brien – Kft…";
    const QString stored = "\"Kovács\" és O'Brien - Kft...";
    t.exec("CREATE TABLE TQ (PNEV1 char(40), FT numeric(14,2))");
    OpenTable("TQ");
    tab.Append();
    tab.FieldByName("PNEV1").SetAsString(typed);
    tab.Post();
    EXPECT_EQ(tab.FieldByName("PNEV1").AsString(), stored);
    EXPECT_EQ(Server("SELECT PNEV1 FROM TQ"), stored);

    tab.Edit();
    tab.FieldByName("FT").SetAsFloat(10);
    EXPECT_NO_THROW(tab.Post());

    TUniSQLQuery q;
    q.SetDatabase(&t.db);
    q.SetSQL("SELECT FT FROM TQ WHERE PNEV1=':PNEV'");
    q.SetParamText("PNEV", typed);
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_DOUBLE_EQ(q.Fields(0).AsFloat(), 10);

    // A row the server stored with "?" is found by the same typed text too.
    t.exec("SET SESSION sql_mode=''; INSERT INTO TQ VALUES ('5 € kedvezmény', 1)");
    OpenTable("TQ", "FT");
    tab.Edit();
    tab.FieldByName("FT").SetAsFloat(2);
    EXPECT_NO_THROW(tab.Post());
    tab.Close();
    q.Close();
    q.SetParamText("PNEV", "5 € kedvezmény");
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_DOUBLE_EQ(q.Fields(0).AsFloat(), 2);
}

} // namespace
