// Reading through the datasets: the type map with its null rules, field
// numbering, navigation, placeholders and multi-statement execution.
#include "core/platform/prompts.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/unisqlquery.h"
#include "tests/support/sqltestdb.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <thread>

#include "tests/support/qtprinters.h"

#include <gtest/gtest.h>

namespace {

class QueryTest : public ::testing::Test {
protected:
    SqlTestDb t;
    TUniSQLQuery q;
    void SetUp() override { q.SetDatabase(&t.db); }
    void Open(const QString &sql)
    {
        q.Close();
        q.ClearParams();
        q.SetSQL(sql);
        q.Open();
    }
};

TEST_F(QueryTest, TypeMapAndNullRules)
{
    t.exec("CREATE TABLE M (N varchar(40), C char(8), I int, B bigint, D numeric(14,2),"
           " F double, DT date, TS datetime, TM timestamp NULL, TI time, E enum('I','N'))");
    t.exec("INSERT INTO M VALUES ('ABC', 'x', 7, 5000000000 div 1000, 1234.50, 0.25,"
           " '1901-01-01', '2024-05-06 13:45:00', '2024-05-06 13:45:00', '13:45:10', 'I'),"
           " ('', NULL, NULL, NULL, NULL, NULL, '1900-01-01', '0000-00-00 00:00:00', NULL,"
           " NULL, NULL), (NULL, '', 0, 0, 0, 0, '0000-00-00', NULL, NULL, NULL, 'N'),"
           " ('q', 'q', 1, 1, 1, 1, NULL, NULL, NULL, NULL, NULL)");
    Open("SELECT * FROM M");
    ASSERT_EQ(q.RecordCount(), 4);
    EXPECT_EQ(q.FieldByName("N").DataType(), TFieldType::String);
    EXPECT_EQ(q.FieldByName("N").Size(), 40);
    EXPECT_EQ(q.FieldByName("C").Size(), 8);
    EXPECT_EQ(q.FieldByName("I").DataType(), TFieldType::Integer);
    EXPECT_EQ(q.FieldByName("B").DataType(), TFieldType::Integer);
    EXPECT_EQ(q.FieldByName("D").DataType(), TFieldType::Float);
    EXPECT_EQ(q.FieldByName("F").DataType(), TFieldType::Float);
    EXPECT_EQ(q.FieldByName("DT").DataType(), TFieldType::Date);
    EXPECT_EQ(q.FieldByName("TS").DataType(), TFieldType::DateTime);
    EXPECT_EQ(q.FieldByName("TM").DataType(), TFieldType::DateTime);
    EXPECT_EQ(q.FieldByName("TI").DataType(), TFieldType::Time);
    EXPECT_EQ(q.FieldByName("E").DataType(), TFieldType::String);

    // Row 1: values.
    EXPECT_EQ(q.FieldByName("n").AsString(), "ABC"); // names without regard to case
    EXPECT_FALSE(q.FieldByName("N").IsNull());
    EXPECT_EQ(q.FieldByName("I").AsInteger(), 7);
    EXPECT_EQ(q.FieldByName("B").AsInteger(), 5000000);
    EXPECT_DOUBLE_EQ(q.FieldByName("D").AsFloat(), 1234.5);
    EXPECT_EQ(q.FieldByName("D").AsString(), "1234.5");
    EXPECT_DOUBLE_EQ(q.FieldByName("F").AsFloat(), 0.25);
    EXPECT_EQ(q.FieldByName("DT").AsDate(), QDate(1901, 1, 1));
    EXPECT_EQ(q.FieldByName("DT").AsString(), "1901.01.01");
    EXPECT_EQ(q.FieldByName("TS").AsDate(), QDate(2024, 5, 6));
    EXPECT_EQ(q.FieldByName("TS").AsDateTime(), QDateTime(QDate(2024, 5, 6), QTime(13, 45)));
    EXPECT_EQ(q.FieldByName("TM").AsDate(), QDate(2024, 5, 6));
    EXPECT_EQ(q.FieldByName("TI").AsString(), "13:45:10");
    EXPECT_EQ(q.FieldByName("E").AsString(), "I");

    // Row 2: empty text is null; NULL numbers read 0; empty dates.
    q.Next();
    EXPECT_TRUE(q.FieldByName("N").IsNull());
    EXPECT_TRUE(q.FieldByName("C").IsNull());
    EXPECT_FALSE(q.FieldByName("I").IsNull());
    EXPECT_EQ(q.FieldByName("I").AsInteger(), 0);
    EXPECT_EQ(q.FieldByName("D").AsFloat(), 0.0);
    EXPECT_EQ(q.FieldByName("DT").AsDate(), EmptyDate()); // 1900-01-01
    EXPECT_EQ(q.FieldByName("DT").AsString(), "");
    EXPECT_FALSE(q.FieldByName("DT").IsNull());
    EXPECT_EQ(q.FieldByName("TS").AsDate(), EmptyDate()); // zero date-time
    EXPECT_EQ(q.FieldByName("TM").AsDate(), EmptyDate()); // NULL

    // Row 3: zero date, '' and NULL text.
    q.Next();
    EXPECT_TRUE(q.FieldByName("N").IsNull());
    EXPECT_EQ(q.FieldByName("N").AsString(), "");
    EXPECT_EQ(q.FieldByName("DT").AsDate(), EmptyDate());
    EXPECT_TRUE(IsEmptyDate(q.FieldByName("TS").AsDate()));

    // Row 4: NULL date.
    q.Next();
    EXPECT_EQ(q.FieldByName("DT").AsDate(), EmptyDate());
    EXPECT_FALSE(q.Eof());
    q.Next();
    EXPECT_TRUE(q.Eof());
}

TEST_F(QueryTest, SumOfDecimalsReadsAsAnAmount)
{
    t.exec("CREATE TABLE S (FT numeric(14,2)); INSERT INTO S VALUES (1000.25), (234.25)");
    Open("SELECT SUM(FT) OSSZ, COUNT(*) DB, MAX(FT) MX FROM S");
    EXPECT_EQ(q.FieldByName("OSSZ").DataType(), TFieldType::Float);
    EXPECT_DOUBLE_EQ(q.FieldByName("OSSZ").AsFloat(), 1234.5);
    EXPECT_EQ(q.FieldByName("DB").AsInteger(), 2);
    EXPECT_DOUBLE_EQ(q.FieldByName("MX").AsFloat(), 1000.25);
}

TEST_F(QueryTest, BlobMakesNoFieldButKeepsTheNumbering)
{
    t.exec("CREATE TABLE BL (A char(2), K blob, T text, Z int)");
    t.exec("INSERT INTO BL VALUES ('a', 'bin', 'txt', 5)");
    Open("SELECT * FROM BL");
    ASSERT_EQ(q.FieldCount(), 2);
    EXPECT_EQ(q.Fields(0).FieldName(), "A");
    EXPECT_EQ(q.Fields(0).FieldNo(), 1);
    EXPECT_EQ(q.Fields(1).FieldName(), "Z");
    EXPECT_EQ(q.Fields(1).FieldNo(), 4);
    EXPECT_EQ(q.Fields(1).AsInteger(), 5);
    EXPECT_EQ(q.FindField("K"), nullptr);
    EXPECT_THROW(q.FieldByName("K"), EDatabaseError);
}

TEST_F(QueryTest, NavigationAndRecNo)
{
    t.exec("CREATE TABLE NV (A int); INSERT INTO NV VALUES (1),(2),(3)");
    Open("SELECT A FROM NV ORDER BY A");
    EXPECT_TRUE(q.Bof());
    EXPECT_FALSE(q.Eof());
    EXPECT_EQ(q.RecNo(), 1);
    QList<int> seen;
    for (q.First(); !q.Eof(); q.Next())
        seen << q.Fields(0).AsInteger();
    EXPECT_EQ(seen, QList<int>({1, 2, 3}));
    EXPECT_EQ(q.RecNo(), 3); // Next on the last row stays there

    seen.clear();
    for (q.Last(); !q.Bof(); q.Prior())
        seen << q.Fields(0).AsInteger();
    EXPECT_EQ(seen, QList<int>({3, 2, 1}));

    q.SetRecNo(q.RecordCount());
    EXPECT_EQ(q.Fields(0).AsInteger(), 3);
    q.SetRecNo(2);
    EXPECT_EQ(q.Fields(0).AsInteger(), 2);
    EXPECT_EQ(q.RecNo(), 2);
    q.SetRecNo(0); // ignored
    q.SetRecNo(9); // ignored
    EXPECT_EQ(q.RecNo(), 2);

    Open("SELECT A FROM NV WHERE A > 5");
    EXPECT_EQ(q.RecordCount(), 0);
    EXPECT_TRUE(q.Eof());
    EXPECT_TRUE(q.Bof());
    EXPECT_EQ(q.RecNo(), 0);
}

TEST_F(QueryTest, ReopenComesBackToTheRow)
{
    t.exec("CREATE TABLE RO (A int); INSERT INTO RO VALUES (1),(2),(3)");
    Open("SELECT A FROM RO ORDER BY A");
    TSqlField &a = q.FieldByName("A");
    q.SetRecNo(2);
    t.exec("UPDATE RO SET A=20 WHERE A=2");
    q.Reopen();
    EXPECT_EQ(q.RecNo(), 2);
    EXPECT_EQ(a.AsInteger(), 3); // same field object, fresh data: 1, 3, 20
    q.SetRecNo(3);
    t.exec("DELETE FROM RO WHERE A=20");
    q.Reopen();
    EXPECT_EQ(q.RecNo(), 1); // the row is gone: first row
}

TEST_F(QueryTest, ErrorsAreDatabaseErrors)
{
    TUniSQLQuery none;
    none.SetSQL("SELECT 1");
    try {
        none.Open();
        FAIL();
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.Message(), "Database not defined!");
    }
    EXPECT_THROW(none.ExecSQL(), EDatabaseError);
    try {
        Open("SELECT * FROM NINCS");
        FAIL();
    } catch (const EDatabaseError &e) {
        EXPECT_TRUE(e.Message().startsWith("MySQL Error Table")) << e.what();
    }
    EXPECT_FALSE(q.Active());
}

TEST_F(QueryTest, FieldDefsOfAClosedQuery)
{
    t.exec("CREATE TABLE FD (A char(5), K blob, D date)");
    q.SetSQL("SELECT * FROM FD");
    const std::vector<TSqlFieldDef> defs = q.FieldDefs();
    ASSERT_EQ(defs.size(), 2u);
    EXPECT_EQ(defs[0].Name, "A");
    EXPECT_EQ(defs[0].Size, 5);
    EXPECT_EQ(defs[1].Name, "D");
    EXPECT_EQ(defs[1].DataType, TFieldType::Date);
    EXPECT_EQ(defs[1].FieldNo, 3);
    EXPECT_FALSE(q.Active());
}

TEST_F(QueryTest, QuotedPlaceholderFindsANameWithQuoteAndBackslash)
{
    t.exec("CREATE TABLE PARTNER (PAZON char(8), PNEV1 char(40), FT numeric(14,2))");
    t.exec("INSERT INTO PARTNER VALUES ('P1', 'O\\'Br\\\\ien', 1), ('P2', 'OBrien', 2),"
           " ('P3', 'x:PEV', 3)");
    q.SetSQL("select * from PARTNER where PNEV1=':PNEV'");
    q.SetParamText("pnev", "O'Br\\ien");
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName("PAZON").AsString(), "P1");
    EXPECT_EQ(q.FieldByName("PNEV1").AsString(), "O'Br\\ien");

    // A typed text that looks like a later placeholder reaches the server as typed.
    q.Close();
    q.ClearParams();
    q.SetSQL("select * from PARTNER where PNEV1=':PNEV' and FT<>:PEV");
    q.SetParamText("PNEV", "x:PEV");
    q.SetParamText("PEV", "0");
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName("PAZON").AsString(), "P3");

    // Parameters stay set across close and open; setting again replaces.
    q.Close();
    q.SetParamText("PNEV", "OBrien");
    EXPECT_EQ(q.Params().size(), 2);
    q.Open();
    EXPECT_EQ(q.FieldByName("PAZON").AsString(), "P2");
}

TEST_F(QueryTest, ExecSqlRunsEachStatementInOrder)
{
    q.SetSQL("DROP TABLE IF EXISTS W1;\r\n"
             "CREATE TABLE W1 (A char(20), B char(20));;\r\n"
             "INSERT INTO W1 VALUES ('x;y', 'it\\'s; \"q\"');");
    q.ExecSQL();
    EXPECT_FALSE(q.Active());
    Open("SELECT * FROM W1");
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.Fields(0).AsString(), "x;y");
    EXPECT_EQ(q.Fields(1).AsString(), "it's; \"q\"");

    // The first failure stops the run; what ran before stays done.
    q.Close();
    q.SetSQL("INSERT INTO W1 VALUES ('1','');INSERT INTO NINCS VALUES (1);"
             "INSERT INTO W1 VALUES ('3','')");
    EXPECT_THROW(q.ExecSQL(), EDatabaseError);
    Open("SELECT A FROM W1 ORDER BY A");
    EXPECT_EQ(q.RecordCount(), 2); // 'x;y' and '1'
}

TEST_F(QueryTest, HungarianTextRoundTripAndOrder)
{
    const QString text = QStringLiteral("árvíztűrő tükörfúrógép ŐŰ");
    t.exec("CREATE TABLE H (N char(40))");
    q.SetSQL("INSERT INTO H VALUES (':PN')");
    q.SetParamText("PN", text);
    q.ExecSQL();
    Open("SELECT N, HEX(N) X FROM H");
    EXPECT_EQ(q.Fields(0).AsString(), text);
    // Stored in the server's Hungarian character set (latin2): ő is F5, ű is FB.
    EXPECT_TRUE(q.Fields(1).AsString().startsWith("E17276ED7A74FB72F5"))
        << q.Fields(1).AsString().toStdString();

    q.Close();
    q.SetSQL("INSERT INTO H VALUES ('Zoltán'),('Ödön'),('Ádám'),('Béla'),('Pál'),('Oszkár'),"
             "('Uborka'),('Ürge'),('Úr')");
    q.ExecSQL();
    Open("SELECT N FROM H WHERE N<>" + SqlText(text) + " ORDER BY N");
    QStringList order;
    for (; !q.Eof(); q.Next())
        order << q.Fields(0).AsString();
    EXPECT_EQ(order, QStringList({"Ádám", "Béla", "Oszkár", "Ödön", "Pál", "Uborka", "Úr", "Ürge",
                                  "Zoltán"}));
}

// teszt.ini in the current folder, in any letter case, switches the saving
// on and off between two statements, without restarting anything.
TEST_F(QueryTest, TesztIniSavesEachStatement)
{
    QTemporaryDir dir;
    const QString old = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    auto saved = [] {
        QFile sql("teszt.sql");
        return sql.open(QIODevice::ReadOnly) ? QString::fromUtf8(sql.readAll()) : QString();
    };
    q.SetSQL("SELECT 'a' A");
    q.Open();
    EXPECT_EQ(saved(), "");
    QFile ini("TESZT.INI");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.close();
    q.Close();
    q.SetSQL("SELECT 'ő' A");
    q.Open();
    EXPECT_EQ(saved(), "SELECT 'ő' A");
    ASSERT_TRUE(ini.remove());
    q.Close();
    q.SetSQL("SELECT 'b' A");
    q.Open();
    EXPECT_EQ(saved(), "SELECT 'ő' A");
    QDir::setCurrent(old);
}

// The hourglass belongs to the GUI thread: a statement run by a worker (a
// second workstation in the load tests, a background fetch) leaves it alone.
TEST_F(QueryTest, OnlyTheGuiThreadShowsTheHourglass)
{
    auto &busy = wz::platformPrompts().showBusy;
    const auto saved = busy;
    std::atomic<int> shown{0}, hidden{0};
    busy = [&](bool on) { ++(on ? shown : hidden); };
    Open("SELECT 1");
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hidden, 1);
    std::thread worker([this] {
        TUniSQLDatabase db;
        t.Configure(db);
        db.Connect();
        TUniSQLQuery w;
        w.SetDatabase(&db);
        w.SetSQL("SELECT 2");
        w.Open();
    });
    worker.join();
    busy = saved;
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hidden, 1);
}

} // namespace
