// Dataset export: XML (both forms), CSV and HTML of a three-row table against
// reviewed golden files, the escaping of each format and write failures.
#include "core/browser/datasetexport.h"

#include "core/browser/fielddisplay.h"
#include "core/text/codepages.h"
#include "core/text/textfile.h"
#include "tests/core/browser/browserfixture.h"
#include "tests/support/golden.h"
#include "tests/support/qtprinters.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace wz;

namespace {

QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class DataSetExport : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        t.OpenLabelled(table);
    }
    QString Out(const QString &name) const { return dir.filePath(name); }
    QString Text(const QString &path) const
    {
        return DecodeText(ReadAll(path), CodePage::Windows1250);
    }

    BrowserFixtureDb t;
    TUniSQLTable table;
    QTemporaryDir dir;
};

struct GoldenCase {
    const char *golden;
    std::function<void(Tunisqldataset &, const QString &)> write;
};

TEST_F(DataSetExport, ThreeRowsEqualTheReviewedGoldenFiles)
{
    const GoldenCase cases[] = {
        {"dolg-table.xml",
         [](Tunisqldataset &d, const QString &f) {
             ExportDataSetXml(d, f, true, "Dolgozók \"2024\"");
         }},
        {"dolg-data.xml",
         [](Tunisqldataset &d, const QString &f) { ExportDataSetXml(d, f, false, "A & B"); }},
        {"dolg-quoted.csv",
         [](Tunisqldataset &d, const QString &f) { ExportDataSetCsv(d, f, ';', true, true); }},
        {"dolg-plain-tab.csv",
         [](Tunisqldataset &d, const QString &f) { ExportDataSetCsv(d, f, '\t', false, false); }},
        {"dolg-plain.csv",
         [](Tunisqldataset &d, const QString &f) { ExportDataSetCsv(d, f, ';', false, true); }},
        {"dolg.htm",
         [](Tunisqldataset &d, const QString &f) {
             ExportDataSetHtml(d, f, "Dolgozók <lista>", true, true);
         }},
        {"dolg-bare.htm",
         [](Tunisqldataset &d, const QString &f) {
             ExportDataSetHtml(d, f, "Dolgozók", false, false);
         }},
    };
    for (const GoldenCase &c : cases) {
        table.Last(); // every export starts from the first record itself
        const QString out = Out(c.golden);
        c.write(table, out);
        wztest::ExpectGolden(ReadAll(out), "tests/core/browser/golden", c.golden);
    }
}

TEST_F(DataSetExport, CsvWritesTextsThatReadAsFormulasAsTextAndAmountsAsNumbers)
{
    t.exec("INSERT INTO DOLG VALUES ('D4', '=HYPERLINK(\"http://x\",\"y\")', -5, "
           "-1234.50, '2024-01-02'), ('E5', '-Mínusz', 1, 0, '2024-01-02'), "
           "('F6', '@A1', 1, 0, '2024-01-02'), ('G7', '+36 1', 1, 0, '2024-01-02')");
    table.Close();
    table.Filter = "KOD>='D'";
    table.Filtered = true;
    table.Open();
    ExportDataSetCsv(table, Out("q.csv"), ';', true, true);
    EXPECT_EQ(Text(Out("q.csv")).split("\r\n"),
              QStringList({"\"Kód\";\"Név\";\"DB\";\"Összeg\";\"DATUM\";",
                           "\"D4\";\"'=HYPERLINK('http://x','y')\";-5;-1234.5;2024.01.02;",
                           "\"E5\";\"'-Mínusz\";1;0;2024.01.02;", "\"F6\";\"'@A1\";1;0;2024.01.02;",
                           "\"G7\";\"'+36 1\";1;0;2024.01.02;", ""}));
    ExportDataSetCsv(table, Out("p.csv"), '\t', false, false);
    EXPECT_EQ(Text(Out("p.csv")).split("\r\n").value(0),
              "D4\t'=HYPERLINK(\"http://x\",\"y\")\t-5\t-1234.5\t2024.01.02\t");
}

TEST_F(DataSetExport, HtmlEscapesEveryMarkupCharacterOfValuesAndTitle)
{
    ExportDataSetHtml(table, Out("x.htm"), "<b>\"&\"</b>", false, true);
    const QString html = Text(Out("x.htm"));
    EXPECT_TRUE(html.contains("<TD>Kis &amp; &lt;Nagy&gt; &quot;Bt&quot;&nbsp;</TD>"))
        << html.toStdString();
    EXPECT_TRUE(html.contains("<TITLE>&lt;b&gt;&quot;&amp;&quot;&lt;/b&gt;</TITLE>"));
    EXPECT_FALSE(html.contains("<Nagy>"));
}

TEST_F(DataSetExport, SecretFieldsNeverLeaveTheProgram)
{
    FieldDisplays(table).SetSecret("NEV");
    ExportDataSetCsv(table, Out("s.csv"), ';', true, true);
    ExportDataSetXml(table, Out("s.xml"), true, "x");
    for (const QString &f : {Out("s.csv"), Out("s.xml")}) {
        const QString text = Text(f);
        EXPECT_FALSE(text.contains("Péter")) << f.toStdString();
        EXPECT_FALSE(text.contains("NEV")) << f.toStdString();
        EXPECT_TRUE(text.contains("A1")) << f.toStdString();
    }
}

TEST_F(DataSetExport, AnEmptyDatasetStillWritesTheHeadings)
{
    table.Close();
    table.Filter = "KOD='nincs'";
    table.Filtered = true;
    table.Open();
    ExportDataSetHtml(table, Out("e.htm"), "Üres", true, true);
    EXPECT_EQ(
        Text(Out("e.htm")).split("\r\n"),
        QStringList({"<HTML>", "<HEAD>", "<TITLE>Üres</TITLE>", "</HEAD>", "<BODY>",
                     "<CENTER><H1>Üres</H1></CENTER>", "<CENTER>", "<TABLE BORDER=\"1\">", "<TR>",
                     "<TH>Kód</TH><TH>Név</TH><TH>DB</TH><TH>Összeg</TH><TH>DATUM</TH>", "</TR>",
                     "</TABLE>", "</CENTER>", "</BODY>", ""}));
}

TEST_F(DataSetExport, AFileThatCannotBeWrittenRaisesTheInputOutputError)
{
    const QString bad = Out("nincs/ilyen/mappa/x.csv");
    EXPECT_THROW(ExportDataSetCsv(table, bad, ';', true, true), InOutError);
    EXPECT_FALSE(QFile::exists(bad));
}

} // namespace
