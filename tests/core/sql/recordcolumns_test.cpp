// A record struct tied to its table by one list of columns: written into a
// new row and read back from the server unchanged, texts and amounts alike;
// a column the table lacks is a database error.
#include "core/sql/recordcolumns.h"
#include "core/sql/sqlerror.h"
#include "core/sql/unisqlquery.h"
#include "core/sql/unisqltable.h"
#include "tests/support/sqltestdb.h"

#include "tests/support/qtprinters.h"

#include <gtest/gtest.h>

using namespace wz;

namespace {

struct Line {
    QString KOD;
    QString SZOVEG;
    double FT = 0;
    QString Unstored; // no column of its own
};

const RecordColumns<Line> kColumns{
    {"KOD", &Line::KOD}, {"SZOVEG", &Line::SZOVEG}, {"FT", &Line::FT}};

class RecordColumnsTest : public ::testing::Test {
protected:
    SqlTestDb t;
    TUniSQLTable table;
    void SetUp() override
    {
        t.exec("CREATE TABLE L (ID int, KOD char(8), SZOVEG char(40), FT numeric(14,2))");
        table.SetDatabase(&t.db);
        table.Tablename = "L";
    }
};

TEST_F(RecordColumnsTest, WrittenRecordsReadBackAsTheyWere)
{
    const Line lines[] = {{"3811", "Pénztár 'a' \\ b", 1234.5, "x"}, {"", "", -0.01, ""}};
    table.Open();
    int id = 0;
    for (const Line &l : lines) {
        table.Append();
        table.FieldByName("ID").SetAsInteger(++id);
        kColumns.Write(table, l);
        table.Post();
    }

    TUniSQLQuery q;
    q.SetDatabase(&t.db);
    q.SetSQL("SELECT * FROM L ORDER BY ID");
    q.Open();
    for (const Line &written : lines) {
        ASSERT_FALSE(q.Eof());
        Line read;
        read.Unstored = "kept";
        kColumns.Read(q, read);
        EXPECT_EQ(read.KOD, written.KOD);
        EXPECT_EQ(read.SZOVEG, written.SZOVEG);
        EXPECT_DOUBLE_EQ(read.FT, written.FT);
        EXPECT_EQ(read.Unstored, "kept");
        q.Next();
    }
}

TEST_F(RecordColumnsTest, AColumnTheTableLacksIsADatabaseError)
{
    t.exec("INSERT INTO L VALUES (1, 'K', 'S', 1)");
    const RecordColumns<Line> withMissing{{"KOD", &Line::KOD}, {"NINCS", &Line::SZOVEG}};
    TUniSQLQuery q;
    q.SetDatabase(&t.db);
    q.SetSQL("SELECT * FROM L");
    q.Open();
    Line read;
    EXPECT_THROW(withMissing.Read(q, read), EDatabaseError);
    table.Open();
    table.Append();
    EXPECT_THROW(withMissing.Write(table, read), EDatabaseError);
}

} // namespace
