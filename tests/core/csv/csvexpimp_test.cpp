// The system's CSV format: the exact bytes an export writes, how a line is
// cut into values, the round trip of the chart of accounts, and what an
// import does with lines it cannot read.
#include "core/csv/csvexpimp.h"
#include "core/db/formdb.h"
#include "core/sql/unisqltable.h"
#include "tests/support/qtprinters.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/sqltestdb.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

using namespace wz;
using wztest::ScriptedDialogs;

namespace {

class CsvTest : public ::testing::Test {
protected:
    SqlTestDb t;
    wztest::TempFolder files;
    TUniSQLTable table;

    void SetUp() override { table.SetDatabase(&t.db); }
    void OpenTable(const QString &name, const QString &order)
    {
        table.Close();
        table.Tablename = name;
        table.IndexFields = order;
        table.Open();
    }
    // Every row of a statement as "a|b|c" lines, read on a connection of its own.
    QStringList Rows(const QString &sql) { return wztest::ServerRows(t.scratch.name(), sql); }
    TCSVEXPIMP Csv(const QString &file)
    {
        TCSVEXPIMP csv;
        csv.Datasource = &table;
        csv.CSVnev = files.file(file);
        csv.OKMsg = false;
        return csv;
    }
};

TEST_F(CsvTest, ExportWritesEachKindAsTheFormatSays)
{
    t.exec("CREATE TABLE TETEL (NEV char(30), FT numeric(14,2), DB int, DATUM date, IDO datetime)");
    t.exec("INSERT INTO TETEL VALUES ('  Árvíz \"Kft\"; Bp ', 1234.5, 3, '2024-01-31', "
           "'2024-05-06 13:45:00'), ('', -0.3, 0, '1900-01-01', NULL)");
    OpenTable("TETEL", "DB DESC");

    TCSVEXPIMP csv = Csv("tetel.csv");
    EXPECT_EQ(csv.Export(), 2);
    const QByteArray expected = QByteArray("\"\xC1rv\xEDz 'Kft', Bp\";1234.5000;3;2024.01.31;;\r\n"
                                           "\"\";-0.3000;0;1900.01.01;;\r\n");
    EXPECT_EQ(files.get("tetel.csv"), expected);

    // Field names first, and no separator after the last field.
    csv.Elsonemkell = true;
    csv.VegereElvalaszto = false;
    csv.OKMsg = true;
    ScriptedDialogs dialogs;
    dialogs.ok("CSV file elkészült");
    EXPECT_EQ(csv.Export(), 2);
    EXPECT_EQ(files.get("tetel.csv").left(23), QByteArray("NEV;FT;DB;DATUM;IDO\r\n\"\xC1"));
    EXPECT_TRUE(files.get("tetel.csv").contains("2024.01.31;\r\n"));
    ASSERT_EQ(dialogs.asked().size(), 1);
    EXPECT_EQ(dialogs.asked()[0].text(),
              "Exportálva " + files.file("tetel.csv") + " fileba        2 db rekord");
}

TEST_F(CsvTest, FormulaLikeTextsStayExactUnlessTheFileIsForASpreadsheet)
{
    t.exec("CREATE TABLE PARTNER (PNEV1 char(40), FT numeric(14,2))");
    t.exec("INSERT INTO PARTNER VALUES ('=HYPERLINK(\"http://x\",\"y\")', -1234.5)");
    OpenTable("PARTNER", "PNEV1");
    TCSVEXPIMP csv = Csv("partner.csv");
    csv.Export();
    // The company-table exchange reads it back as it was.
    EXPECT_EQ(files.get("partner.csv"), "\"=HYPERLINK('http://x','y')\";-1234.5000;\r\n");
    csv.SpreadsheetTexts = true;
    csv.Export();
    EXPECT_EQ(files.get("partner.csv"), "\"'=HYPERLINK('http://x','y')\";-1234.5000;\r\n");
}

TEST(CsvReadValue, CutsALineIntoValues)
{
    struct Case {
        QString line;
        QStringList values; // read one after the other
    };
    const Case cases[] = {
        {"1;2;", {"1", "2", ""}},
        {"\"a;b\";x", {"a;b", "x", ""}},
        {"abc", {"abc", ""}}, // no separator after the last value
        {"\"x\"", {"x", ""}},
        {"\"open;end", {"open;end", ""}}, // a quote that never closes takes the rest
        {"\r\n\r7;8", {"7", "8"}},        // CR, LF, CR before a value are skipped
        {";;3", {"", "", "3"}},
    };
    for (const Case &c : cases) {
        qsizetype pos = 0;
        for (const QString &expected : c.values)
            EXPECT_EQ(TCSVEXPIMP::ReadValue(c.line, pos, QLatin1Char(';')), expected)
                << c.line.toStdString();
    }
}

TEST_F(CsvTest, ChartOfAccountsComesBackAsExported)
{
    ASSERT_TRUE(RunSqlScript(t.db, wztest::sourceDir() + "/shipped/create/create1.sql"));
    t.exec("INSERT INTO GYUJTOK (EV, GYAZON, TIPUS, GYNEV, JELLEG, PARTNERKELL, KLTVKELL, "
           "TARTOZIK_0, KOVETEL_15, MERLEGSORT) VALUES "
           "(2024, '38', 'LC', 'Pénzeszközök', '', 'L', 'L', 0, 0, 'A'), "
           "(2024, '381', 'LC', 'Pénztár \"Ft\"; főpénztár', 'P', 'T', 'K', 1234.56, -7.5, ''), "
           "(2024, '3811', '', 'Házipénztár', 'P', 'L', 'L', 0.01, 0, 'AIV1'), "
           "(2025, '382', '', 'Valutapénztár', 'P', '', '', 0, 99999999999.99, '')");
    const QString all = "SELECT * FROM GYUJTOK ORDER BY EV, GYAZON";
    QStringList before = Rows(all);
    // The one change the format makes: '"' becomes "'" and ';' becomes ','.
    before[1].replace("Pénztár \"Ft\"; főpénztár", "Pénztár 'Ft', főpénztár");

    OpenTable("GYUJTOK", "EV, GYAZON");
    TCSVEXPIMP csv = Csv("GYUJTOK.csv");
    csv.Elsonemkell = true;
    EXPECT_EQ(csv.Export(), 4);
    t.exec("DELETE FROM GYUJTOK");
    OpenTable("GYUJTOK", "EV, GYAZON");
    EXPECT_EQ(csv.Import(), 4);
    EXPECT_EQ(Rows(all), before);
}

TEST_F(CsvTest, UnreadableLinesAreReportedAndLeftOutWhole)
{
    t.exec("CREATE TABLE TETEL (KOD char(8), NEV char(20), FT numeric(14,2), DATUM date)");
    OpenTable("TETEL", "KOD");
    const QByteArray lines[] = {
        "\"1\";\"egy\";1.5000;2024.01.01;",
        "\"2\";\"ketto\";2.0000;2024.01.02;",
        "\"3\";\"harom\";x12;2024.01.03;",   // a number that cannot be read
        "\"4\";\"negy\";4.0000;2024.13.45;", // a date that cannot be read
        "\"5\";\"ot\"",                      // cut short: no amount
        "\"6\";\"hat\";6.0000;2024.01.06;",
        "\"7\";\"het\";y;2024.01.07;", // after "Nem": no more questions
        "\"8\";\"nyolc\";8.0000;;",    // an empty date is the empty date
    };
    files.put("tetel.csv",
              QByteArrayList(std::begin(lines), std::end(lines)).join("\r\n") + "\r\n");

    ScriptedDialogs dialogs;
    dialogs.yes("Hibás szám adat a        3. rekord FT adatában.")
        .yes("Hibás adat a        4. rekord DATUM adatában. \"4\";\"negy\";4.0000;2024.13.45;")
        .no("Hibás szám adat a        5. rekord FT adatában.");
    TCSVEXPIMP csv = Csv("tetel.csv");
    EXPECT_EQ(csv.Import(), 4);
    ASSERT_EQ(dialogs.asked().size(), 3);
    EXPECT_EQ(dialogs.asked()[0].caption, "Hiba");
    EXPECT_EQ(dialogs.asked()[0].lines.value(1), "Akarja a további hibákat látni?");
    EXPECT_EQ(Rows("SELECT KOD, NEV, FT, DATUM FROM TETEL ORDER BY KOD"),
              QStringList({"1|egy|1.5|2024.01.01", "2|ketto|2|2024.01.02", "6|hat|6|2024.01.06",
                           "8|nyolc|8|"}));

    // The next run asks again.
    t.exec("DELETE FROM TETEL");
    OpenTable("TETEL", "KOD");
    files.put("hiba.csv", "\"9\";\"kilenc\";z;2024.01.09;\r\n");
    dialogs.yes("1. rekord FT");
    TCSVEXPIMP again = Csv("hiba.csv");
    EXPECT_EQ(again.Import(), 0);
    EXPECT_TRUE(Rows("SELECT KOD FROM TETEL").isEmpty());
}

TEST_F(CsvTest, MissingFileChangesNothing)
{
    t.exec("CREATE TABLE TETEL (KOD char(8))");
    t.exec("INSERT INTO TETEL VALUES ('marad')");
    OpenTable("TETEL", "KOD");
    ScriptedDialogs dialogs;
    dialogs.ok("Nincs meg a CSV file!");
    TCSVEXPIMP csv = Csv("nincs.csv");
    EXPECT_EQ(csv.Import(), -1);
    ASSERT_EQ(dialogs.asked().size(), 1);
    EXPECT_EQ(dialogs.asked()[0].caption, "Hiba");
    EXPECT_EQ(Rows("SELECT KOD FROM TETEL"), QStringList{"marad"});
}

TEST_F(CsvTest, ImportCountsEveryRecordAcrossReopens)
{
    t.exec("CREATE TABLE TETEL (SOR int, NEV char(10))");
    QByteArray text;
    for (int i = 1; i <= 250; ++i)
        text += QByteArray::number(i) + ";\"sor\";\r\n";
    files.put("sok.csv", text);
    OpenTable("TETEL", "SOR");
    QList<int> progress;
    TCSVEXPIMP csv = Csv("sok.csv");
    csv.OKMsg = true;
    csv.OnProgress = [&](int record) { progress << record; };
    ScriptedDialogs dialogs;
    dialogs.ok("CSV file betöltve");
    EXPECT_EQ(csv.Import(), 250);
    EXPECT_EQ(progress.size(), 250);
    EXPECT_EQ(progress.value(249), 250);
    EXPECT_EQ(dialogs.asked()[0].text(),
              "Importálva " + files.file("sok.csv") + " fileból      250 db rekord");
    EXPECT_EQ(Rows("SELECT COUNT(*), SUM(SOR), COUNT(DISTINCT SOR) FROM TETEL"),
              QStringList{"250|31375|250"});
}

} // namespace
