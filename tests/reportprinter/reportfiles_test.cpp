// Report data files, field lists and templates written as the report writer
// and the template editor write them, read back into lines and the template
// model; the readings are compared with reviewed golden files.
#include "core/reportfiles/reportfiles.h"
#include "core/text/reportvalue.h"
#include "reportprinter/reportcodepage.h"
#include "reportprinter/reportdatafile.h"
#include "reportprinter/reporttemplate.h"
#include "reportprinter/templatereader.h"
#include "tests/reportprinter/reportdata.h"
#include "tests/reportprinter/templatedump.h"
#include "tests/support/golden.h"
#include "tests/support/qtprinters.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

void expectGolden(const QString &actual, const QString &name)
{
    wztest::ExpectGolden(actual.toUtf8(), wztest::kReportData, name);
}

const char *kindName(TReportLineKind k)
{
    switch (k) {
    case TReportLineKind::Ignored:
        return "ignored";
    case TReportLineKind::NewPage:
        return "newpage";
    case TReportLineKind::GroupBegin:
        return "group";
    case TReportLineKind::HeaderBegin:
        return "header";
    case TReportLineKind::DetailBegin:
        return "detail";
    case TReportLineKind::FooterBegin:
        return "footer";
    case TReportLineKind::BandEnd:
        return "bandend";
    case TReportLineKind::GroupEnd:
        return "groupend";
    case TReportLineKind::Value:
        return "value";
    }
    return "?";
}

QString dumpDataFile(const QString &path)
{
    TReportDataReader reader;
    EXPECT_TRUE(reader.Open(path));
    QString out;
    TReportLine line;
    while (reader.Next(line)) {
        out += QString::fromLatin1(kindName(line.kind));
        if (!line.name.isEmpty() || line.kind == TReportLineKind::Value)
            out += QStringLiteral(" [") + line.name + QLatin1Char(']');
        if (line.kind == TReportLineKind::Value)
            out += QStringLiteral(" = <") +
                   QString(line.value).replace('\n', QStringLiteral("\\n")) + QLatin1Char('>');
        out += QLatin1Char('\n');
    }
    return out;
}

// Copies the fixtures into a fresh folder (names as given).
QString copyFixtures(const QTemporaryDir &dir, const QStringList &names)
{
    for (const QString &n : names)
        EXPECT_TRUE(QFile::copy(wztest::ReportDataDir() + QLatin1Char('/') + n, dir.filePath(n)));
    return dir.path();
}

TEST(ReportDataFile, FixtureReadsIntoTheExpectedLines)
{
    expectGolden(dumpDataFile(wztest::ReportDataDir() + QStringLiteral("/karton.xml")),
                 QStringLiteral("karton.xml.expected"));
}

struct LineCase {
    const char *line;
    TReportLineKind kind;
    const char *name;
    const char *value;
};

class ReportLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(ReportLine, Classified)
{
    const LineCase &c = GetParam();
    const TReportLine l = ClassifyReportLine(QString::fromUtf8(c.line));
    EXPECT_EQ(l.kind, c.kind) << c.line;
    EXPECT_EQ(l.name, QString::fromUtf8(c.name)) << c.line;
    EXPECT_EQ(l.value, QString::fromUtf8(c.value)) << c.line;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReportLine,
    ::testing::Values(LineCase{"TOTAL=12 345.00=x", TReportLineKind::Value, "TOTAL", "12 345.00=x"},
                      LineCase{" név =", TReportLineKind::Value, " név ", ""},
                      LineCase{"<DETAIL ID=\"SOR\" height=\"025\">", TReportLineKind::DetailBegin,
                               "SOR", ""},
                      LineCase{"<NEWPAGE></NEWPAGE>", TReportLineKind::NewPage, "", ""},
                      LineCase{"<NEWPAGEx", TReportLineKind::NewPage, "", ""},
                      LineCase{"<GROUPS ID=\"G\" x=\"1\">", TReportLineKind::GroupBegin, "G", ""},
                      LineCase{"</GROUP>", TReportLineKind::GroupEnd, "", ""},
                      LineCase{"</FOOTER anything", TReportLineKind::BandEnd, "", ""},
                      LineCase{"</info>", TReportLineKind::Ignored, "", ""},
                      LineCase{"<info Title=\"a=b\">", TReportLineKind::Ignored, "", ""},
                      LineCase{"<group ID=\"x\">", TReportLineKind::Ignored, "", ""},
                      LineCase{" <GROUP ID=\"x\">", TReportLineKind::Value, " <GROUP ID", "\"x\">"},
                      LineCase{"no equals sign", TReportLineKind::Ignored, "", ""},
                      LineCase{"", TReportLineKind::Ignored, "", ""},
                      LineCase{"<HEADER ID=\"H>", TReportLineKind::HeaderBegin, "", ""},
                      LineCase{"<HEADER ID=\"\">", TReportLineKind::HeaderBegin, "", ""}));

TEST(ReportDataFile, BandNameNeedsItsClosingQuoteWithin100Characters)
{
    const QString name99(99, QLatin1Char('a')), name100(100, QLatin1Char('a'));
    EXPECT_EQ(ReportBandName(QStringLiteral("<GROUP ID=\"%1\">").arg(name99)), name99);
    EXPECT_TRUE(ReportBandName(QStringLiteral("<GROUP ID=\"%1\">").arg(name100)).isEmpty());
}

TEST(ReportDataFile, ValueKeeps200CharactersAndDropsCharacter22)
{
    const QString v = QString(190, QLatin1Char('a')) + QChar(0x16) + QString(59, QLatin1Char('b'));
    const TReportLine l = ClassifyReportLine(QStringLiteral("N=") + v);
    EXPECT_EQ(l.value, QString(190, QLatin1Char('a')) + QString(9, QLatin1Char('b')));
}

TEST(ReportDataFile, LineBreakInsideAValueNeverBecomesStructure)
{
    const QString value = QStringLiteral("első sor\r\n</GROUP>\n<NEWPAGE></NEWPAGE>\rvége");
    const QString encoded = EncodeReportValue(value);
    EXPECT_FALSE(encoded.contains(QLatin1Char('\n')));
    EXPECT_FALSE(encoded.contains(QLatin1Char('\r')));

    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("r.xml")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(reportprinter::EncodeReportText(QStringLiteral("<GROUP ID=\"G\">\r\nSZOVEG=") +
                                            encoded +
                                            QStringLiteral("\r\n</GROUP>\r\n</REPORT>\r\n")));
    f.close();

    TReportDataReader reader;
    ASSERT_TRUE(reader.Open(f.fileName()));
    std::vector<TReportLine> lines;
    TReportLine l;
    while (reader.Next(l))
        lines.push_back(l);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1].kind, TReportLineKind::Value);
    EXPECT_EQ(lines[1].value, QStringLiteral("első sor\n</GROUP>\n<NEWPAGE></NEWPAGE>\nvége"));
    EXPECT_EQ(lines[2].kind, TReportLineKind::GroupEnd);
}

// A file cut short (its writer stopped, a copy broke off) must not read as
// a whole report.
TEST(ReportDataFile, OnlyAFileEndingWithItsClosingLineOpens)
{
    QFile source(wztest::ReportDataDir() + QStringLiteral("/karton.xml"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray whole = source.readAll();
    const qsizetype close = whole.lastIndexOf("</REPORT>");
    ASSERT_GT(close, 0);
    const struct {
        QByteArray content;
        bool opens;
    } cases[] = {
        {whole, true},
        {whole + "\r\n\r\n", true},
        {whole.left(close + 9), true},
        {whole.left(whole.size() / 2), false},
        {whole.left(close), false},
        {whole.left(close + 5), false},
        {"", false},
        {"</REPORT>\r\n<GROUP ID=\"G\">\r\n", false},
    };
    QTemporaryDir dir;
    for (const auto &c : cases) {
        QFile f(dir.filePath(QStringLiteral("r.xml")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.content);
        f.close();
        TReportDataReader reader;
        EXPECT_EQ(reader.Open(f.fileName()), c.opens) << c.content.right(40).toStdString();
        EXPECT_EQ(reader.ErrorString(), c.opens ? QString() : ReportDataIncomplete);
        TReportLine l;
        EXPECT_EQ(reader.Next(l), c.opens);
    }
}

TEST(ReportDataFile, MissingFileDoesNotOpenAndCaseDoesNotMatter)
{
    TReportDataReader found;
    EXPECT_TRUE(found.Open(wztest::ReportDataDir() + QStringLiteral("/KARTON.XML")));
    TReportDataReader reader;
    EXPECT_FALSE(reader.Open(QStringLiteral("/nonexistent/x.xml")));
    TReportLine l;
    EXPECT_FALSE(reader.Next(l));
}

struct SplitCase {
    const char *text;
    QStringList expected;
};

class FieldListSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(FieldListSplit, Entries)
{
    EXPECT_EQ(SplitFieldList(QString::fromLatin1(GetParam().text)), GetParam().expected)
        << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Cases, FieldListSplit,
                         ::testing::Values(SplitCase{"[A],[B],,[C],", {"[A]", "[B]"}},
                                           SplitCase{"[A],[B]", {"[A]"}}, SplitCase{",[A],", {}},
                                           SplitCase{"", {}},
                                           SplitCase{"[A], [B],", {"[A]", " [B]"}},
                                           SplitCase{"[A],[B],[C],", {"[A]", "[B]", "[C]"}}));

TEST(ReportTemplate, WriterTemplateLoadsIntoTheExpectedModel)
{
    QTemporaryDir dir;
    copyFixtures(dir, {QStringLiteral("karton.frm"), QStringLiteral("karton.def")});
    TTemplate t;
    // The print run asks for ".FRM"; the report writer wrote ".frm".
    const TTemplateLoadResult r = LoadTemplate(t, dir.filePath(QStringLiteral("KARTON.FRM")));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    expectGolden(wztest::DumpTemplate(t), QStringLiteral("karton.frm.expected"));
    EXPECT_EQ(t.FindSection(QStringLiteral("DSor"))->elements.size(), 2u);
    EXPECT_EQ(t.FindSection(QStringLiteral("dsor")), nullptr);
}

TEST(ReportTemplate, EditorTemplateOpenedThroughItsFieldList)
{
    QTemporaryDir dir;
    copyFixtures(dir, {QStringLiteral("LEVEL.FRM"), QStringLiteral("LEVEL.DEF")});
    TTemplate t;
    const TTemplateLoadResult r = LoadTemplate(t, dir.filePath(QStringLiteral("LEVEL.DEF")));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    expectGolden(wztest::DumpTemplate(t), QStringLiteral("LEVEL.FRM.expected"));
}

TEST(ReportTemplate, FileWithoutFieldListAddsItsSections)
{
    QTemporaryDir dir;
    copyFixtures(dir, {QStringLiteral("karton.frm"), QStringLiteral("karton.def"),
                       QStringLiteral("LEVEL.FRM")});
    QFile::copy(dir.filePath(QStringLiteral("LEVEL.FRM")), dir.filePath(QStringLiteral("x.xsl")));
    TTemplate t;
    ASSERT_TRUE(LoadTemplate(t, dir.filePath(QStringLiteral("KARTON.FRM"))).ok);
    ASSERT_TRUE(LoadTemplate(t, dir.filePath(QStringLiteral("x.xsl"))).ok);
    ASSERT_EQ(t.sections.size(), 5u);
    EXPECT_EQ(t.sections[4].name, QStringLiteral("Fej"));
    EXPECT_EQ(t.sections[4].index, 4);
    EXPECT_EQ(t.sections[4].elements[0].name, QStringLiteral("TXT_4_0"));
    EXPECT_EQ(t.orientation, TOrientation::Landscape);
}

TEST(ReportTemplate, MissingFieldListKeepsWhatWasLoaded)
{
    QTemporaryDir dir;
    copyFixtures(dir, {QStringLiteral("karton.frm"), QStringLiteral("karton.def")});
    TTemplate t;
    ASSERT_TRUE(LoadTemplate(t, dir.filePath(QStringLiteral("KARTON.FRM"))).ok);
    QFile::copy(dir.filePath(QStringLiteral("karton.frm")), dir.filePath(QStringLiteral("m.frm")));
    const TTemplateLoadResult r = LoadTemplate(t, dir.filePath(QStringLiteral("m.frm")));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(QStringLiteral("m.DEF"))) << r.error.toStdString();
    EXPECT_EQ(t.sections.size(), 4u);
}

TEST(ReportTemplate, TruncatedTemplateLoadsNothing)
{
    QTemporaryDir dir;
    copyFixtures(dir, {QStringLiteral("karton.frm"), QStringLiteral("karton.def")});
    QFile f(dir.filePath(QStringLiteral("karton.frm")));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const QByteArray all = f.readAll();
    f.resize(all.indexOf("<block ID=\"DSor\"") + 30);
    f.close();
    TTemplate t;
    const TTemplateLoadResult r = LoadTemplate(t, dir.filePath(QStringLiteral("karton.FRM")));
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_TRUE(t.sections.empty());
}

TEST(ReportTemplate, InvalidSectionNameStopsLoadingThere)
{
    QTemporaryDir dir;
    copyFixtures(dir, {QStringLiteral("karton.frm"), QStringLiteral("karton.def")});
    QFile f(dir.filePath(QStringLiteral("karton.frm")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray all = f.readAll();
    f.close();
    all.replace("ID=\"GFPartner\"", "ID=\"9 rossz\"");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(all);
    f.close();
    TTemplate t;
    const TTemplateLoadResult r = LoadTemplate(t, dir.filePath(QStringLiteral("karton.FRM")));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(QStringLiteral("9 rossz")));
    ASSERT_EQ(t.sections.size(), 2u);
    EXPECT_EQ(t.sections[1].name, QStringLiteral("GHPartner"));
}

TEST(ReportTemplate, RoomForAtMost100SectionsAnd180Elements)
{
    QTemporaryDir dir;
    QByteArray frm = "<root>\r\n";
    for (int s = 0; s < 102; ++s) {
        frm += "<block ID=\"S" + QByteArray::number(s) + "\" height=\"10\">\r\n";
        const int elements = s == 0 ? 185 : 1;
        for (int e = 0; e < elements; ++e)
            frm += "<block left=\"1\"><inline-sequence>T</inline-sequence></block>\r\n";
        frm += "</block>\r\n";
    }
    frm += "</root>\r\n";
    QFile f(dir.filePath(QStringLiteral("big.xsl")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(frm);
    f.close();
    TTemplate t;
    const TTemplateLoadResult r = LoadTemplate(t, f.fileName());
    EXPECT_TRUE(r.ok);
    EXPECT_FALSE(r.error.isEmpty());
    ASSERT_EQ(t.sections.size(), 100u);
    EXPECT_EQ(t.sections[0].elements.size(), 180u);
    EXPECT_EQ(t.sections[99].name, QStringLiteral("S99"));
}

TEST(ReportTemplate, OrientationComparesTheTexts)
{
    struct Case {
        const char *height, *width;
        TOrientation expected;
    } cases[] = {{"380MM", "210MM", TOrientation::Portrait},
                 {"210MM", "380MM", TOrientation::Landscape},
                 {"210MM", "210MM", TOrientation::Landscape},
                 {"90MM", "210MM", TOrientation::Portrait}};
    for (const Case &c : cases) {
        QTemporaryDir dir;
        QFile f(dir.filePath(QStringLiteral("o.xsl")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("<root><simple-page-master page-height=\"") + c.height +
                "\" page-width=\"" + c.width + "\"></simple-page-master></root>");
        f.close();
        TTemplate t;
        t.orientation =
            c.expected == TOrientation::Portrait ? TOrientation::Landscape : TOrientation::Portrait;
        ASSERT_TRUE(LoadTemplate(t, f.fileName()).ok);
        EXPECT_EQ(t.orientation, c.expected) << c.height << " " << c.width;
    }
}

TEST(ReportFiles, TemplateCandidatesCutTheFileNameOnly)
{
    EXPECT_EQ(TemplateCandidates(QStringLiteral("/prg.2/list/KARTON.xml"),
                                 QStringLiteral("/prg/sema/alap/"),
                                 QStringLiteral("/prg/sema/WZUNODAT001/")),
              QStringList({"/prg.2/list/KARTON.FRM", "/prg/sema/alap/KARTON.FRM",
                           "/prg/sema/WZUNODAT001/KARTON.FRM"}));
    EXPECT_EQ(TemplateCandidates(QStringLiteral("/list/A.B.xml"), QStringLiteral("/sema/alap"),
                                 QString())[1],
              QStringLiteral("/sema/alapA.FRM"));
    EXPECT_EQ(TemplateCandidates(QStringLiteral("/list/KARTON"), {}, {})[0],
              QStringLiteral("/list/KARTON.FRM"));
}

TEST(ReportFiles, TemplateFoundInTheFirstFolderThatHasIt)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("list"));
    QDir(dir.path()).mkpath(QStringLiteral("sema/alap"));
    QDir(dir.path()).mkpath(QStringLiteral("sema/ceg"));
    QFile f(dir.filePath(QStringLiteral("sema/ceg/karton.frm")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const QString data = dir.filePath(QStringLiteral("list/KARTON.xml"));
    const QString a = dir.filePath(QStringLiteral("sema/alap/"));
    const QString b = dir.filePath(QStringLiteral("sema/ceg/"));
    EXPECT_EQ(FindReportTemplate(data, a, b), b + QStringLiteral("KARTON.FRM"));
    EXPECT_EQ(FindReportTemplate(data, a, a), dir.filePath(QStringLiteral("list/KARTON.FRM")));
}

TEST(ReportFiles, LastRunFileRoundTrip)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("KARTON.xml"));
    ASSERT_TRUE(WriteLastRunFile(QStringLiteral("/opt/wz uno/Pagora"), data,
                                 QStringLiteral("/opt/wz uno/sema/alap/"),
                                 QStringLiteral("/opt/wz uno/sema/WZUNODAT001/")));
    QFile f(dir.filePath(QStringLiteral("utolsolista.ini")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(),
              QStringLiteral("\"/opt/wz uno/Pagora\" \"%1\" \"/opt/wz uno/sema/alap/\" "
                             "\"/opt/wz uno/sema/WZUNODAT001/\"\r\n")
                  .arg(data)
                  .toUtf8());
    // The main window looks for "utolsoLista.ini".
    EXPECT_EQ(ReadLastRunFile(dir.path()),
              QStringList({"/opt/wz uno/Pagora", data, "/opt/wz uno/sema/alap/",
                           "/opt/wz uno/sema/WZUNODAT001/"}));
    EXPECT_TRUE(ReadLastRunFile(dir.filePath(QStringLiteral("none"))).isEmpty());
}

} // namespace
