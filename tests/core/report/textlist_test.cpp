// The text-list report: the lines before the marker become header fields of
// the page header, each later line a detail record; the layout goes into
// sema/alap/ of the program folder and the report printer gets the private
// data file and the two template folders.
#include "core/report/textlist.h"
#include "core/settings/programsettings.h"
#include "tests/support/scratchprogramdir.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringConverter>
#include <QTextStream>

using namespace wz;

namespace {

TEST(TextList, SplitAtTheMarker)
{
    const struct {
        QStringList lines, header, details;
    } cases[] = {
        {{"a", "b", "[[fejvege]]", "c", "", "d"}, {"a", "b"}, {"c", "", "d"}},
        {{"a", "b"}, {"a", "b"}, {}},          // no marker: header lines only
        {{"[[fejvege]]", "c"}, {}, {"c"}},     // empty header
        {{"a", " [[fejvege]]", "c"}, {"a", " [[fejvege]]", "c"}, {}}, // exact match only
    };
    for (const auto &c : cases) {
        QStringList header, details;
        SplitTextList(c.lines, "[[fejvege]]", header, details);
        EXPECT_EQ(header, c.header) << c.lines.join('|').toStdString();
        EXPECT_EQ(details, c.details) << c.lines.join('|').toStdString();
    }
}

class TextListReport : public ::testing::Test {
protected:
    ScratchProgramDir programDir;
    TextListFiles files{programDir.path(), programDir.path() + "lst00/", "WZUNOTESZT"};

    QString listFile(const QStringList &lines)
    {
        const QString path = programDir.path() + "LISTA.PRN";
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Text));
        QTextStream out(&f);
        out.setEncoding(QStringConverter::Utf8);
        for (const QString &l : lines)
            out << l << '\n';
        return path;
    }
    static QString read(const QString &path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QTextStream in(&f);
        in.setEncoding(QStringConverter::System);
        return QString::fromLatin1(f.readAll());
    }
};

TEST_F(TextListReport, HeaderFieldsAndDetailRecords)
{
    QStringList lines;
    for (int i = 1; i <= 9; ++i)
        lines << QString("fej %1").arg(i);
    lines << "[[fejvege]]" << "     2024.01.10         60.00" << "" << "sor 3";
    TfrmPrintTxt form;
    EXPECT_EQ(form.windowTitle(), "Lista megjelenítő");
    const QString data = form.WriteReport(listFile(lines), "DEVAT.PRN", "[[fejvege]]", 7, files);
    EXPECT_EQ(data, files.privateDir + "DEVAT.xml");
    const QStringList xml = read(data).split("\r\n");
    QStringList header, details;
    for (const QString &l : xml) {
        if (l.startsWith("FEJ"))
            header << l;
        else if (l.startsWith("SOR="))
            details << l.mid(4);
    }
    QStringList expected;
    for (int i = 1; i <= 9; ++i)
        expected << QString("FEJ%1=fej %1").arg(i);
    EXPECT_EQ(header, expected);
    // Three detail records, the empty line among them, in order.
    EXPECT_EQ(details, QStringList({"     2024.01.10         60.00", "", "sor 3"}));
    const QString frm = read(programDir.path() + "sema/alap/DEVAT.frm");
    EXPECT_TRUE(frm.contains("Courier New"));
    EXPECT_TRUE(frm.contains("font-size=\"7\""));
    EXPECT_TRUE(frm.contains(".oldal"));
    EXPECT_TRUE(frm.contains("[FEJ9]"));
    EXPECT_FALSE(frm.contains("[FEJ10]"));
}

TEST_F(TextListReport, TheReportPrinterGetsTheDataFileAndTheTwoFolders)
{
    const QString printer = programDir.path() + "pagora.exe";
    QFile f(printer);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> \"$0.args\"\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(ShowTextList(listFile({"fej", "[[fejvege]]", "sor"}), "DEVAT", "[[fejvege]]", 7,
                             files));
    EXPECT_EQ(read(printer + ".args"), files.privateDir + "DEVAT.xml\n" + programDir.path() +
                                           "sema/WZUNOTESZT/\n" + programDir.path() +
                                           "sema/alap/\n");
    EXPECT_FALSE(ShowTextList(programDir.path() + "nincs.PRN", "DEVAT", "[[fejvege]]", 7, files));
}

} // namespace
