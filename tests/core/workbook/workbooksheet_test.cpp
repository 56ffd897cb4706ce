// The one workbook writer: the caller's styles with their character set,
// fitted widths, the ".xls" name turned into ".xlsx", and a write that fails
// leaving the older file as it was.
#include "core/workbook/workbooksheet.h"
#include "tests/support/tempfolder.h"
#include "tests/support/xlsxreader.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace wz;

namespace {

TEST(WorkbookSheet, StylesWidthsAndNames)
{
    wztest::TempFolder folder;
    TWorkbookSheet sheet(QStringLiteral("Lista: 1/2"));
    sheet.Styles = {{},
                    {TWorkbookAlign::Right, QStringLiteral("Times New Roman CE"), 12, true, 238,
                     QStringLiteral("0.00")}};
    sheet.SetText(0, 0, 0, QStringLiteral("Név"));
    sheet.SetText(0, 1, 0, QStringLiteral("Hosszabb szöveg"));
    sheet.SetNumber(1, 1, 1, 1234.5, QStringLiteral("1234.5"));
    sheet.SetText(3, 0, 7, QStringLiteral("x")); // a style not given: style 0
    sheet.FitColumnWidths();
    EXPECT_EQ(sheet.ColumnWidth(0), 16 * 256);
    EXPECT_EQ(sheet.ColumnWidth(2), std::nullopt);

    const QString file = WorkbookFileName(folder.path() + "lista.XLS");
    EXPECT_EQ(file, folder.path() + "lista.XLSx");
    QString error;
    ASSERT_TRUE(WriteWorkbookFile(sheet, file, error)) << error.toStdString();
    const wztest::XlsxSheet back = wztest::ReadXlsx(file);
    EXPECT_EQ(back.name, "Lista_ 1_2");
    EXPECT_EQ(back.text("A2"), "Hosszabb szöveg");
    const wztest::XlsxCell *number = back.cell("B2");
    ASSERT_TRUE(number);
    EXPECT_TRUE(number->isNumber);
    EXPECT_EQ(number->font, "Times New Roman CE");
    EXPECT_EQ(number->charset, 238);
    EXPECT_EQ(number->align, "right");
    EXPECT_EQ(number->numberFormat, "0.00");
    EXPECT_EQ(back.cell("D1")->font, "Arial");
    EXPECT_EQ(WorkbookFileName("a.xlsx"), "a.xlsx");
}

TEST(WorkbookSheet, AFailedWriteLeavesTheOlderFile)
{
    wztest::TempFolder folder;
    const QString file = folder.path() + "regi.xlsx";
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("régi");
    old.close();
    TWorkbookSheet sheet(QStringLiteral("S"));
    sheet.SetText(0, 1048576, 0, QStringLiteral("a sor túl a lapon")); // past the last row
    QString error;
    EXPECT_FALSE(WriteWorkbookFile(sheet, file, error));
    EXPECT_FALSE(error.isEmpty());
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("régi"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"regi.xlsx"});
}

} // namespace
