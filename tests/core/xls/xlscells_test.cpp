// The frames of the spreadsheet helper: what the program accepts from it,
// and how it treats a helper that misbehaves.
#include "core/xls/xlscells.h"
#include "core/xls/xlshelper.h"

#include "tests/support/scopedenv.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

namespace {

using namespace wz;

QByteArray goodFrames()
{
    return XlsFrameHeader(3, 2) + XlsFrameCell(0, 0, QStringLiteral("Számla")) +
           XlsFrameCell(0, 1, QStringLiteral("két\nsor")) + XlsFrameCell(2, 1, "12.5") +
           XlsFrameEnd(3);
}

TEST(XlsFrames, TheHelpersFramesGiveTheSheet)
{
    const std::optional<XlsWorksheet> sheet = DecodeXlsFrames(goodFrames());
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->rows, 3u);
    EXPECT_EQ(sheet->columns, 2u);
    EXPECT_EQ(sheet->Cell(0, 0), QStringLiteral("Számla"));
    EXPECT_EQ(sheet->Cell(0, 1), QStringLiteral("két\nsor"));
    EXPECT_EQ(sheet->Cell(2, 1), QStringLiteral("12.5"));
    EXPECT_EQ(sheet->Cell(1, 0), QString());
    EXPECT_EQ(sheet->Cell(3, 0), QString());
    EXPECT_EQ(sheet->Cell(0, 2), QString());
    EXPECT_TRUE(DecodeXlsFrames(XlsFrameHeader(0, 0) + XlsFrameEnd(0)));
}

TEST(XlsFrames, FramesThatAreNotExactlyAsWrittenAreRefused)
{
    const QByteArray head = XlsFrameHeader(3, 2);
    const struct {
        const char *what;
        QByteArray frames;
    } cases[] = {
        {"nothing", QByteArray()},
        {"another header", "WZXLS2 3 2\n" + XlsFrameEnd(0)},
        {"rows beyond the format", XlsFrameHeader(65537, 2) + XlsFrameEnd(0)},
        {"columns beyond the format", XlsFrameHeader(3, 257) + XlsFrameEnd(0)},
        {"a sign in a number", "WZXLS1 +3 2\n" + XlsFrameEnd(0)},
        {"a cell below the sheet", head + XlsFrameCell(3, 0, "x") + XlsFrameEnd(1)},
        {"a cell right of the sheet", head + XlsFrameCell(0, 2, "x") + XlsFrameEnd(1)},
        {"cells out of order",
         head + XlsFrameCell(1, 0, "x") + XlsFrameCell(0, 1, "y") + XlsFrameEnd(2)},
        {"a cell twice", head + XlsFrameCell(1, 0, "x") + XlsFrameCell(1, 0, "y") + XlsFrameEnd(2)},
        {"a length past the end", head + "0 0 400\nabc\n" + XlsFrameEnd(1)},
        {"a cell without its line end", head + "0 0 1\nxy" + XlsFrameEnd(1)},
        {"text that is not UTF-8", head + "0 0 2\n\xC3\x28\n" + XlsFrameEnd(1)},
        {"a wrong count", head + XlsFrameCell(0, 0, "x") + XlsFrameEnd(2)},
        {"no end", head + XlsFrameCell(0, 0, "x")},
        {"cut inside the end", head + "END 0"},
        {"bytes after the end", goodFrames() + "0 0 1\nx\n"},
    };
    for (const auto &c : cases)
        EXPECT_FALSE(DecodeXlsFrames(c.frames)) << c.what;
}

// Helpers that misbehave: the program stops them and says why.
TEST(XlsHelper, AHelperThatFailsFloodsOrHangsGivesAMessage)
{
    const QString damaged = QStringLiteral("sérült");
    const struct {
        const char *what;
        QString helper, file;
        XlsHelperLimits limits;
        QString message;
    } cases[] = {
        {"ends with an error", "/bin/false", "x.xls", {}, damaged},
        {"writes no frames", "/bin/true", "x.xls", {}, damaged},
        {"writes without end", "/usr/bin/yes", "x.xls", {60, 1 << 20}, damaged},
        // sleep takes the file name as its seconds.
        {"does not end", "/bin/sleep", "30", {1, 1 << 20}, "1 másodperc alatt nem fejeződött be"},
        {"is not there", "/nincs/ilyen/wzxlsread", "x.xls", {}, "nem indítható"},
    };
    for (const auto &c : cases) {
        const XlsReadResult r = ReadXlsWorksheet(c.file, c.limits, c.helper);
        EXPECT_FALSE(r.sheet) << c.what;
        EXPECT_TRUE(r.error.contains(c.message)) << c.what << ": " << r.error.toStdString();
    }
}

TEST(XlsHelper, WithoutTheHelperProgramTheModuleIsNamed)
{
    wztest::TempFolder empty;
    const wztest::ScopedEnv path("PATH", empty.path().toLocal8Bit());
    const wztest::ScopedEnv programDir("WZUNO_PROGRAM_DIR", empty.path().toLocal8Bit());
    const XlsReadResult r = ReadXlsWorksheet(QStringLiteral("x.xls"));
    EXPECT_FALSE(r.sheet);
    EXPECT_TRUE(r.error.contains(QStringLiteral("\"wzxlsread\" modul szükséges")))
        << r.error.toStdString();
}

} // namespace
