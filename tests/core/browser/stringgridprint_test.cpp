// Grid printing: number texts, the font-size settings, and whole datasets
// printed to PDF and read back with pdftotext.
#include "core/browser/stringgridprint.h"

#include "core/browser/fielddisplay.h"
#include "core/forms/programprinter.h"
#include "tests/core/browser/browserfixture.h"
#include "tests/support/qtprinters.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

using namespace wz;

namespace {

TEST(GridNumberText, NumbersAreRoundedAndGroupedOtherTextsStay)
{
    const struct {
        const char *in;
        const char *out; // nullptr: not a number
    } cases[] = {
        {"1234567.5", "1 234 567.50"},
        {"1234", "1 234"},
        {"-123.4", "-123.40"},
        {"0", "0"},
        {"999.999", "1 000"},
        {"-0.001", "0"},
        {"12.345", "12.35"},
        {"1.005", "1.01"}, // held a hair below the half
        {"-2.675", "-2.68"},
        {"123456", "123 456"},
        {"2024.03.15", nullptr},
        {"A1", nullptr},
        {"", nullptr},
        {"1,5", nullptr},
    };
    for (const auto &c : cases) {
        const std::optional<QString> got = GridNumberText(c.in);
        if (c.out)
            EXPECT_EQ(got.value_or("(none)"), c.out) << c.in;
        else
            EXPECT_FALSE(got.has_value()) << c.in << " gave " << got->toStdString();
    }
}

class GridPrintFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        before = QDir::currentPath();
        QDir::setCurrent(dir.path()); // printer.ini is looked for in the current folder
        grid.IniDir = dir.path() + "/ini";
        QDir().mkpath(grid.IniDir);
    }
    void TearDown() override { QDir::setCurrent(before); }
    static void Write(const QString &path, const QByteArray &text)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

    QTemporaryDir dir;
    QString before;
    TStringGridPrint grid;
};

TEST_F(GridPrintFiles, FontSizeFromTheGridFileElsePrinterIniElseTen)
{
    EXPECT_EQ(grid.FontSize(), 10);
    Write(dir.path() + "/printer.ini", "[SETUP]\r\nFONTSIZE=8\r\n");
    EXPECT_EQ(grid.FontSize(), 8);
    Write(grid.IniDir + "/PRINTER_SGRID.INI", "[setup]\r\nfontsize=12\r\n"); // any letter case
    EXPECT_EQ(grid.FontSize(), 12);
    Write(grid.IniDir + "/PRINTER_SGRID.INI", "[SETUP]\r\nFONTSIZE=0\r\n");
    EXPECT_EQ(grid.FontSize(), 10); // a size nothing can print in counts as missing
}

// Prints to a PDF file and gives back its text, one page per entry.
class PrintToPdf : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        pdf = dir.filePath("out.pdf");
        ProgramPrinter().setOutputFormat(QPrinter::PdfFormat);
        ProgramPrinter().setOutputFileName(pdf);
        ProgramPrinter().setPageSize(QPageSize(QPageSize::A4));
        ProgramPrinter().setPageOrientation(QPageLayout::Portrait);
    }
    QStringList Pages()
    {
        QProcess p;
        p.start("pdftotext", {"-layout", pdf, "-"});
        EXPECT_TRUE(p.waitForFinished(30000));
        QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split('\f');
        if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
            pages.removeLast();
        return pages;
    }

    QTemporaryDir dir;
    QString pdf;
};

TEST_F(PrintToPdf, DatasetPrintsLabelsGroupedNumbersAndTheTitle)
{
    BrowserFixtureDb t;
    TUniSQLTable table;
    t.OpenLabelled(table);
    FieldDisplays(table).SetSecret("DATUM");
    ASSERT_TRUE(PrintDataSet(table, "Dolgozók"));
    const QStringList pages = Pages();
    ASSERT_EQ(pages.size(), 1);
    const QString &text = pages[0];
    for (const char *want : {"Dolgozók", "Kód", "Név", "Összeg", "Árvíztűrő", "1 234 567.50",
                             "-123.40", "1 234", "-12"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(want))) << want << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains("2024")) << "a secret field was printed";
    EXPECT_FALSE(text.contains("DATUM"));
}

TEST_F(PrintToPdf, WideGridsGoInBandsThatRepeatTheFirstColumn)
{
    TStringGridPrint grid;
    grid.SetSize(12, 3);
    for (int c = 0; c < 12; ++c) {
        grid.SetCell(c, 0, QString("Oszlop%1").arg(c, 2, 10, QChar('0')));
        grid.SetCell(c, 1, QString("x%1").arg(c));
        grid.SetCell(c, 2, QString("y%1").arg(c));
    }
    grid.SetCell(0, 1, "ELSO");
    ASSERT_TRUE(grid.Print({"Széles"}, ProgramPrinter()));
    const QString text = Pages().join('\n');
    EXPECT_GE(text.count("ELSO"), 2) << text.toStdString(); // column 0 in every band
    EXPECT_EQ(text.count("Oszlop11"), 1);
    EXPECT_EQ(text.count("Széles"), 1);
}

TEST_F(PrintToPdf, LongGridsGoInBlocksOfFortyOneRowsEachOnItsOwnPages)
{
    TStringGridPrint grid;
    grid.SetSize(2, 100);
    grid.SetCell(0, 0, "Sor");
    for (int r = 1; r < 100; ++r)
        grid.SetCell(0, r, QString("S%1").arg(r, 3, 10, QChar('0')));
    ASSERT_TRUE(grid.Print({"Hosszú"}, ProgramPrinter()));
    const QStringList pages = Pages();
    ASSERT_GE(pages.size(), 3);
    // The second block starts a page with row 41 and the third with row 82.
    int blockStarts = 0;
    for (const QString &page : pages) {
        const QString first = page.trimmed().section('\n', 0, 0).trimmed();
        if (first.startsWith("S041") || first.startsWith("S082"))
            ++blockStarts;
    }
    EXPECT_EQ(blockStarts, 2) << pages.join("\n=====\n").toStdString();
    const QString all = pages.join('\n');
    for (int r = 1; r < 100; ++r)
        EXPECT_EQ(all.count(QString("S%1").arg(r, 3, 10, QChar('0'))), 1) << r;
}

} // namespace
