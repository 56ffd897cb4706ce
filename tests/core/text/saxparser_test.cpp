// The lenient reader's event trace for the constructs the report files and
// the older tools' files contain.
#include "core/text/saxparser.h"
#include "tests/support/qtprinters.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Records every event as one short line.
class Recorder : public TSaxContentHandler {
public:
    QStringList events;
    void StartDocument() override { events << QStringLiteral("SD"); }
    void EndDocument() override { events << QStringLiteral("ED"); }
    void StartElement(const QString &name, const TSaxAttributes &) override
    {
        QStringList attrs;
        for (int i = 0; i < SaxAttrCount(); ++i)
            attrs << SaxAttrName(i) + QLatin1Char('=') + SaxAttrValueAt(i);
        events << QStringLiteral("S:") + name +
                      (attrs.isEmpty() ? QString() : QLatin1Char('[') + attrs.join('|') + ']');
    }
    void EndElement(const QString &name) override { events << QStringLiteral("E:") + name; }
    void Characters(const QString &text, int start, int length) override
    {
        EXPECT_EQ(start, 1);
        EXPECT_EQ(length, text.size());
        events << QStringLiteral("C:'") + text + QLatin1Char('\'');
    }
};

QStringList trace(const QByteArray &input)
{
    QBuffer buffer;
    buffer.setData(input);
    buffer.open(QIODevice::ReadOnly);
    TSAXparser parser;
    Recorder recorder;
    parser.SetContentHandler(&recorder);
    parser.ParseDevice(buffer);
    return recorder.events;
}

struct TraceCase {
    const char *what;
    QByteArray input;
    QStringList expected;
};

class SaxTrace : public ::testing::TestWithParam<TraceCase> {};

TEST_P(SaxTrace, EventsInOrder)
{
    const TraceCase &c = GetParam();
    EXPECT_EQ(trace(c.input), c.expected) << c.what;
}

const QString long300 = QString(300, QLatin1Char('v'));

INSTANTIATE_TEST_SUITE_P(
    Cases, SaxTrace,
    ::testing::Values(
        TraceCase{
            "one line holding a whole document",
            "<root><a x=\"1\">t</a><b/></root>",
            {"SD", "C:' '", "S:root", "S:a[x=1]", "C:'t'", "E:a", "S:b", "E:b", "E:root", "ED"}},
        TraceCase{
            "attributes spread over several lines",
            "<simple-page-master\r\n     page-master-name=\"PAGE0\"\r\n"
            "     page-height=\"380MM\"\r\n     page-width=\"210MM\">\r\n"
            "</simple-page-master>\r\n",
            {"SD", "C:' '",
             "S:simple-page-master[page-master-name=PAGE0|page-height=380MM|page-width=210MM]",
             "C:' '", "E:simple-page-master", "ED"}},
        TraceCase{
            "quoted value holding blanks, slashes and '>'",
            "<inline-graphic href=\"C:/Kepek/a b>c.bmp\"/>",
            {"SD", "C:' '", "S:inline-graphic[href=C:/Kepek/a b>c.bmp]", "E:inline-graphic", "ED"}},
        TraceCase{"unquoted value ends at '/', blank or '>'",
                  "<e a=b/><f c=d e=g>",
                  {"SD", "C:' '", "S:e[a=b]", "E:e", "S:f[c=d|e=g]", "ED"}},
        TraceCase{"empty element with a closing slash after a blank",
                  "<inline-rule length=\"645\" width=\"2\" />",
                  {"SD", "C:' '", "S:inline-rule[length=645|width=2]", "E:inline-rule", "ED"}},
        TraceCase{"text spanning lines gets one blank per line break",
                  "<b>\r\nx\r\n</b>",
                  {"SD", "C:' '", "S:b", "C:' x '", "E:b", "ED"}},
        TraceCase{"empty lines are skipped",
                  "<b>\r\n\r\n\r\nx</b>\n",
                  {"SD", "C:' '", "S:b", "C:' x'", "E:b", "ED"}},
        TraceCase{"text holding a double quote arrives in pieces",
                  "<t>a \"b\" c</t>",
                  {"SD", "C:' '", "S:t", "C:'a \"b\"'", "C:' c'", "E:t", "ED"}},
        TraceCase{"the declaration and a document type come out as start elements",
                  "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n<!DOCTYPE FELADAS SYSTEM "
                  "\"FELADAS.DTD\">\r\n<root/>",
                  {"SD", "C:' '", "S:?xml[version=1.0|encoding=ISO-8859-1]", "C:' '", "S:!DOCTYPE",
                   "C:' '", "S:root", "E:root", "ED"}},
        TraceCase{"attribute token without '=' is ignored",
                  "<a x y=1 z>",
                  {"SD", "C:' '", "S:a[y=1]", "ED"}},
        TraceCase{
            "blanks around '=' before a quoted value, also across a line break",
            "<AFA AFAALAP= \"10\"\r\n     IRANY= \"  \">\r\n<P HATIDO =\"  8\" X =\r\n\"y\" Z= w>",
            {"SD", "C:' '", "S:AFA[AFAALAP=10|IRANY=]", "C:' '", "S:P[HATIDO=8|X=y|Z=]", "ED"}},
        TraceCase{"a stray '>' in text is text; '<' always starts a tag",
                  "<a>1 > 0</a>",
                  {"SD", "C:' '", "S:a", "C:'1 > 0'", "E:a", "ED"}},
        TraceCase{"an unclosed tag ends at the end of the file",
                  "<a>text<b x=\"1",
                  {"SD", "C:' '", "S:a", "C:'text'", "S:b[x=1]", "ED"}},
        TraceCase{"a quoted value ends at its closing quote",
                  "<a v=\"x\"y\">",
                  {"SD", "C:' '", "S:a[v=x]", "ED"}},
        TraceCase{"lone CR ends a line too",
                  "<a>\rx\r</a>",
                  {"SD", "C:' '", "S:a", "C:' x '", "E:a", "ED"}},
        TraceCase{"empty input", "", {"SD", "ED"}}));

TEST(SaxParser, CutsLongNamesAndValues)
{
    const QString name40(40, QLatin1Char('n'));
    const QByteArray input = "<a " + name40.toLatin1() + "=\"" + long300.toLatin1() + "\">";
    const QStringList events = trace(input);
    ASSERT_EQ(events.size(), 4);
    EXPECT_EQ(events[2], QStringLiteral("S:a[") + QString(31, QLatin1Char('n')) + '=' +
                             QString(255, QLatin1Char('v')) + ']');
}

TEST(SaxParser, ElementNameIsCutTo32Characters)
{
    const QStringList events = trace("<" + QByteArray(40, 'e') + ">");
    EXPECT_EQ(events[2], QStringLiteral("S:") + QString(32, QLatin1Char('e')));
}

TEST(SaxParser, KeepsAtMost51Attributes)
{
    QByteArray input = "<a";
    for (int i = 0; i < 60; ++i)
        input += " k" + QByteArray::number(i) + "=" + QByteArray::number(i);
    input += ">";
    QBuffer buffer;
    buffer.setData(input);
    buffer.open(QIODevice::ReadOnly);

    struct Counter : TSaxContentHandler {
        int count = -1;
        QString last, past;
        void StartDocument() override {}
        void EndDocument() override {}
        void Characters(const QString &, int, int) override {}
        void StartElement(const QString &, const TSaxAttributes &) override
        {
            count = SaxAttrCount();
            last = SaxAttrValue(QStringLiteral("k50"));
            past = SaxAttrValue(QStringLiteral("k51")) + SaxAttrName(51) + SaxAttrValueAt(51);
        }
    } counter;
    TSAXparser parser;
    parser.SetContentHandler(&counter);
    parser.ParseDevice(buffer);
    EXPECT_EQ(counter.count, 51);
    EXPECT_EQ(counter.last, QStringLiteral("50"));
    EXPECT_TRUE(counter.past.isEmpty());
}

TEST(SaxParser, AttributeLookupIsExactAndIntegerReadingLenient)
{
    struct Lookup : TSaxContentHandler {
        QString id, idLower;
        int left = -1, bad = -1, missing = -1;
        void StartDocument() override {}
        void EndDocument() override {}
        void StartElement(const QString &, const TSaxAttributes &) override
        {
            id = SaxAttrValue(QStringLiteral("ID"));
            idLower = SaxAttrValue(QStringLiteral("id"));
            left = SaxAttrInt(QStringLiteral("left"));
            bad = SaxAttrInt(QStringLiteral("top"));
            missing = SaxAttrInt(QStringLiteral("width"));
        }
    } h;
    QBuffer buffer;
    buffer.setData("<block ID=\"SOR\" left=\"-12\" top=\"1.5\">");
    buffer.open(QIODevice::ReadOnly);
    TSAXparser parser;
    parser.SetContentHandler(&h);
    parser.ParseDevice(buffer);
    EXPECT_EQ(h.id, QStringLiteral("SOR"));
    EXPECT_TRUE(h.idLower.isEmpty());
    EXPECT_EQ(h.left, -12);
    EXPECT_EQ(h.bad, 0);
    EXPECT_EQ(h.missing, 0);
}

TEST(SaxParser, Cp852AttributesAreConvertedButTextIsNot)
{
    // 0x8B is ő in code page 852; 0xF5 is ő in Windows-1250.
    const QByteArray input = "<a n=\"\x8B\x82\">\xF5</a>";
    const int saved = SaxCodePage;
    SaxCodePage = 852;
    QStringList events = trace(input);
    EXPECT_EQ(events[2], QStringLiteral("S:a[n=öé]"));
    EXPECT_EQ(events[3], QStringLiteral("C:'ő'"));

    SaxCodePage = 8859;
    events = trace("<a n=\"\xF5\xE9\">");
    EXPECT_EQ(events[2], QStringLiteral("S:a[n=őé]"));
    SaxCodePage = saved;
}

TEST(SaxParser, MissingFileRaisesBeforeAnyEvent)
{
    TSAXparser parser;
    Recorder recorder;
    parser.SetContentHandler(&recorder);
    EXPECT_THROW(parser.Parse(QStringLiteral("/nonexistent/dir/x.frm")), TSaxFileError);
    EXPECT_TRUE(recorder.events.isEmpty());
}

TEST(SaxParser, DefaultHandlerWritesTheTraceFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile in(dir.filePath(QStringLiteral("in.xml")));
    ASSERT_TRUE(in.open(QIODevice::WriteOnly));
    in.write("<a x=\"1\">t</a>\r\n");
    in.close();

    const QString saved = QDir::currentPath();
    QDir::setCurrent(dir.path());
    TSAXparser parser;
    parser.Parse(in.fileName());
    parser.Done();
    QDir::setCurrent(saved);

    QFile prn(dir.filePath(QStringLiteral("saxtest.prn")));
    ASSERT_TRUE(prn.open(QIODevice::ReadOnly));
    EXPECT_EQ(prn.readAll(), QByteArray("START DOCUMENT  xml sax parser test\r\n"
                                        "CDATA\" \"\r\n"
                                        "<a\r\n x=\"1\"\r\n>\r\n"
                                        "CDATA\"t\"\r\n"
                                        "</a>\r\n"
                                        "END DOCUMENT\r\n"));
}

} // namespace
