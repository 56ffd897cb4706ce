// The merge of report data and template into pages: an account card of three
// groups into its pages, the placement rules of sections and elements, the
// header that fits on no page, the CSV mode and the XML and CSV exports.
#include "reportprinter/ftpreview.h"
#include "reportprinter/previewsettings.h"
#include "reportprinter/reportcodepage.h"
#include "reportprinter/reportmerge.h"
#include "reportprinter/templatereader.h"
#include "tests/reportprinter/accountcard.h"
#include "tests/support/qtprinters.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

// The texts of a page in element order; a run of detail lines is one entry
// "first..last (count)" of their voucher numbers.
QStringList Summary(const TPage &page)
{
    QStringList out;
    QString first, last;
    int count = 0;
    auto flush = [&] {
        if (count)
            out << QStringLiteral("%1..%2 (%3)").arg(first, last).arg(count);
        count = 0;
    };
    for (const TElem &e : page.elements) {
        if (!e.IsText())
            continue;
        if (e.fieldName == QLatin1String("BIZSZAM")) {
            if (!count)
                first = e.text;
            last = e.text;
            ++count;
            continue;
        }
        if (e.fieldName == QLatin1String("DATUM") || e.fieldName == QLatin1String("SZOVEG") ||
            e.fieldName == QLatin1String("OSSZEG"))
            continue;
        flush();
        out << e.text;
    }
    flush();
    return out;
}

const TElem *FindText(const TPage &page, const QString &text)
{
    for (const TElem &e : page.elements)
        if (e.IsText() && e.text == text)
            return &e;
    return nullptr;
}

class AccountCardMerge : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(wztest::CopyCardTemplate(dir.path(), QStringLiteral("KARTON")));
        ASSERT_TRUE(wztest::WriteCardData(data, wztest::ThreeAccounts()));
        const TTemplateLoadResult loaded = LoadTemplate(tpl, dir.file("KARTON.FRM"));
        ASSERT_TRUE(loaded.ok) << loaded.error.toStdString();
    }

    wztest::TempFolder dir;
    QString data = dir.file("KARTON.xml");
    TTemplate tpl;
    TFtPreview store{dir.path()};
    wztest::ScriptedDialogs dialogs;
};

TEST_F(AccountCardMerge, ThreeGroupsMergeIntoPagesWithRepeatedHeadersAndRestartingPageNumbers)
{
    TReportMerge merge(tpl, TMergeScale{});
    EXPECT_EQ(merge.MergeReportData(data, store, TMergeMode::GR), TMergeOutcome::Done);
    ASSERT_EQ(store.PageCount(), 4);
    const QString title = QStringLiteral("Folyószámla karton");
    // Page 1: the short account whole, the long one begins. Its header is
    // repeated on page 2 with the page number counting on; the third
    // account starts a new page after "<NEWPAGE>" and numbers from 1 again.
    EXPECT_EQ(Summary(store.Pages[0]),
              QStringList({title, "311000", "Kőműves Bt", "   1", "A/0001..A/0003 (3)", "Összesen:",
                           "3007.50", "311001", "Fűrész Kft", "   1", "B/0001..B/0041 (41)"}));
    EXPECT_EQ(Summary(store.Pages[1]),
              QStringList({title, "311001", "Fűrész Kft", "   2", "B/0042..B/0060 (19)",
                           "Összesen:", "61860.00"}));
    EXPECT_EQ(Summary(store.Pages[2]),
              QStringList({title, "454000", "Árvíztűrő Zrt", "   1", "C/0001..C/0046 (46)"}));
    EXPECT_EQ(Summary(store.Pages[3]),
              QStringList({title, "454000", "Árvíztűrő Zrt", "   2", "C/0047..C/0050 (4)",
                           "Összesen:", "51300.00", "Mindösszesen:", "116167.50"}));

    // Millimetres: the title 10 high, the account header 7.5, lines 5.
    const TElem *first = FindText(store.Pages[0], QStringLiteral("A/0001"));
    ASSERT_TRUE(first);
    EXPECT_DOUBLE_EQ(first->x1, 30);
    EXPECT_DOUBLE_EQ(first->y1, 17.5 + 0.5);
    EXPECT_DOUBLE_EQ(first->y2, 17.5 + 4.5);
    const TElem *pageNo = FindText(store.Pages[1], QStringLiteral("   2"));
    ASSERT_TRUE(pageNo);
    EXPECT_EQ(pageNo->alignment, 'R');
    EXPECT_EQ(pageNo->fieldName, QString());
    EXPECT_EQ(pageNo->fontName, QStringLiteral("Times New Roman"));
    const TElem *name = FindText(store.Pages[0], QStringLiteral("Kőműves Bt"));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->fieldName, QStringLiteral("SZNEV"));
    EXPECT_EQ(name->fontName, QStringLiteral("Arial"));
    EXPECT_EQ(name->size, 9);
    EXPECT_TRUE(FindText(store.Pages[0], title)->bold);

    // The footer of the first account at 32.5: its rule along the top and
    // the framed total, the frame 2 millimetres outside the text's box.
    std::vector<TElem> shapes;
    for (const TElem &e : store.Pages[0].elements)
        if (e.kind == ekLine || e.kind == ekRectangle)
            shapes.push_back(e);
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[0].kind, ekRectangle);
    EXPECT_EQ(QList<double>({shapes[0].x1, shapes[0].y1, shapes[0].x2, shapes[0].y2}),
              QList<double>({136, 31.5, 176, 39.5}));
    EXPECT_EQ(shapes[1].kind, ekLine);
    EXPECT_EQ(QList<double>({shapes[1].x1, shapes[1].y1, shapes[1].x2, shapes[1].y2}),
              QList<double>({0, 32.5, 193.5, 32.5}));
    EXPECT_EQ(shapes[1].size, 1);
    EXPECT_TRUE(dialogs.asked().isEmpty());
}

TEST_F(AccountCardMerge, CsvModeWritesOneLinePerBandWithNumbersInDecimalCommaAndTextQuoted)
{
    TReportMerge merge(tpl, TMergeScale{});
    EXPECT_EQ(merge.MergeReportData(data, store, TMergeMode::CSV), TMergeOutcome::Done);
    EXPECT_EQ(store.PageCount(), 0);
    const QStringList lines =
        reportprinter::DecodeReportText(dir.get("TMP.csv")).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 1 + 3 + (3 + 60 + 50) + 3 + 1 + 1); // the last one empty
    EXPECT_EQ(lines[0], QStringLiteral("\"Cim\";\"Folyószámla karton\";"));
    // The page number is the value named PageNo here: RESET the first time
    // it is met (consumed), then nothing.
    EXPECT_EQ(lines[1], QStringLiteral("\"SzamlaFej\";311000;\"Kőműves Bt\";;"));
    EXPECT_EQ(lines[2], QStringLiteral("\"Sor\";\"2024.02.02\";\"A/0001\";\"Számla "
                                       "kiegyenlítés\";1001,50;"));
    EXPECT_EQ(lines[5], QStringLiteral("\"SzamlaLab\";\"Összesen:\";3007,50;"));
    EXPECT_EQ(lines[lines.size() - 2],
              QStringLiteral("\"Vegosszeg\";\"Mindösszesen:\";116167,50;"));
    EXPECT_TRUE(lines.last().isEmpty());
}

TEST(FormatCsvValue, NumbersGetADecimalCommaAndEverythingElseQuotes)
{
    const struct {
        const char *in, *out;
    } cases[] = {
        {"1 234.50", "1234,50"},
        {"-7", "-7"},
        {"+3", "+3"},
        {"2024.01.31", "\"2024.01.31\""},
        {"ABC", "\"ABC\""},
        {"", ""},
        {"1,5", "1,5"},
        {"5-", "\"5-\""},
        {"12\u00a0000", "12000"},
        {"1.234,50", "\"1.234,50\""},
        {"12 Ft", "\"12 Ft\""},
        {"-1 234.50", "-1234,50"},
        // A text a spreadsheet would read as a formula is marked as text.
        {"=1+2", "\"'=1+2\""},
        {"-Mínusz", "\"'-Mínusz\""},
        {"@A1", "\"'@A1\""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatCsvValue(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

// A template built in place: sections of the given heights (design pixels)
// with their elements.
TTemplateElement Text(const QString &text, int left, int top, int width = 80, int height = 16)
{
    TTemplateElement e;
    e.name = text.startsWith(QLatin1Char('[')) ? QStringLiteral("MEZO_0") : QStringLiteral("TXT_0");
    e.text = text;
    e.left = left, e.top = top, e.width = width, e.height = height;
    e.fontName = QStringLiteral("Arial");
    e.fontSize = 10;
    return e;
}

TTemplateSection Section(const QString &name, int height, std::vector<TTemplateElement> elements,
                         int minSpace = 0)
{
    TTemplateSection s;
    s.name = name;
    s.width = 645;
    s.height = height;
    s.minSpace = minSpace;
    s.elements = std::move(elements);
    return s;
}

struct SmallMerge {
    wztest::TempFolder dir;
    TTemplate tpl;
    TFtPreview store{dir.path()};
    TMergeOutcome outcome = TMergeOutcome::Done;

    // Merges the data lines (between <REPORT> and </REPORT>).
    void Run(const QStringList &lines)
    {
        const QString text =
            (QStringList{"<?xml version=\"1.0\" ?>", "<REPORT>"} + lines + QStringList{"</REPORT>"})
                .join(QStringLiteral("\r\n"));
        dir.put(QStringLiteral("r.xml"), reportprinter::EncodeReportText(text));
        TReportMerge merge(tpl, TMergeScale{});
        outcome = merge.MergeReportData(dir.file("r.xml"), store, TMergeMode::GR);
    }
    QStringList Texts(int page) const
    {
        QStringList out;
        for (const TElem &e : store.Pages[page].elements)
            if (e.IsText())
                out << e.text;
        return out;
    }
};

QStringList Band(const char *kind, const char *name, const QStringList &values = {})
{
    const QString k = QString::fromLatin1(kind);
    return QStringList{QStringLiteral("<%1 ID=\"%2\">").arg(k, QString::fromLatin1(name))} +
           values + QStringList{QStringLiteral("</%1>").arg(k)};
}

TEST(MergePlacement, ReportHeaderOnceNewPageUnderOpenHeadersMinSpaceAndUnknownBands)
{
    SmallMerge m;
    m.tpl.sections = {Section("Fej", 40, {Text("Lista", 10, 0)}),
                      Section("Csop", 20, {Text("[NEV]", 10, 0), Text("[PageNo]", 500, 0)}),
                      Section("Sor", 20, {Text("[TOTAL]", 10, 0), Text("[NINCS]", 200, 0)}),
                      Section("Nagy", 5, {Text("nagy", 10, 0)}, 40)};
    QStringList lines = Band("HEADER", "Fej");
    lines << "<GROUP ID=\"G\">" << Band("HEADER", "Csop", {"NEV=Első"});
    lines << Band("DETAIL", "Sor", {"total=5"});
    // Letter case of a band name must match its section's exactly.
    lines << Band("DETAIL", "sor", {"TOTAL=6"});
    lines << "<NEWPAGE></NEWPAGE>" << Band("DETAIL", "Sor");
    // 10 + 20 lines of 5 mm: 110 millimetres down page 2 ...
    for (int i = 0; i < 20; ++i)
        lines << Band("DETAIL", "Sor", {QStringLiteral("TOTAL=%1").arg(i)});
    // ... and 215 after 21 more: less than 40 left for "Nagy".
    for (int i = 0; i < 21; ++i)
        lines << Band("DETAIL", "Sor");
    lines << Band("FOOTER", "Nagy") << "</GROUP>"
          << "<NEWPAGE></NEWPAGE>" << Band("DETAIL", "Sor");
    m.Run(lines);
    EXPECT_EQ(m.outcome, TMergeOutcome::Done);
    ASSERT_EQ(m.store.PageCount(), 4);
    // Page 1: the report header once, the group header, the one line whose
    // band matched its section; the missing value stays in brackets.
    EXPECT_EQ(m.Texts(0), QStringList({"Lista", "Első", "   1", "5", "[NINCS]"}));
    // Page 2 after "<NEWPAGE>": the group header again, the report header not.
    EXPECT_EQ(m.Texts(1).mid(0, 4), QStringList({"Első", "   2", "6", "[NINCS]"}));
    EXPECT_DOUBLE_EQ(m.store.Pages[1].elements[2].y1, 5);
    // Page 3: only "Nagy" (5 pixels high, 40 millimetres of minimum space).
    EXPECT_EQ(m.Texts(2), QStringList({"Első", "   3", "nagy"}));
    // After the group closed, its header is not repeated.
    EXPECT_EQ(m.Texts(3), QStringList({"19", "[NINCS]"}));
}

TEST(MergePlacement, PageNumbersAndShapes)
{
    SmallMerge m;
    TTemplateElement line;
    line.name = QStringLiteral("LINE_0");
    line.top = 10, line.width = 645, line.height = 2;
    TTemplateElement picture;
    picture.name = QStringLiteral("IMG_0");
    picture.text = QStringLiteral("logo.bmp");
    picture.left = 11, picture.top = 6, picture.width = 15, picture.height = 10;
    picture.borderWidth = 3, picture.frame = true;
    m.tpl.sections = {Section("Sor", 1000, {Text("[PageNo]", 500, 0), line, picture})};
    QStringList lines;
    for (int i = 0; i < 7; ++i)
        lines << Band("DETAIL", "Sor");
    m.Run(lines);
    ASSERT_EQ(m.store.PageCount(), 7);
    const auto &page = m.store.Pages[6].elements;
    ASSERT_EQ(page.size(), 4u);
    EXPECT_EQ(page[0].text, QStringLiteral("   7"));
    // The picture's frame on its box 3.3 .. 7.8 across, 1.5 .. 4 down; the
    // picture itself on the box rounded, halves to even.
    EXPECT_EQ(page[1].kind, ekRectangle);
    EXPECT_EQ(page[1].size, 3);
    EXPECT_EQ(QList<double>({page[1].x1, page[1].y1, page[1].x2, page[1].y2}),
              QList<double>({3.3, 1.5, 7.8, 4}));
    EXPECT_EQ(page[2].kind, ekPicture);
    EXPECT_EQ(page[2].text, QStringLiteral("logo.bmp"));
    EXPECT_EQ(QList<double>({page[2].x1, page[2].y1, page[2].x2, page[2].y2}),
              QList<double>({3, 2, 8, 4}));
    // The line 2 pixels thick along the element's top, 10 pixels down.
    EXPECT_EQ(page[3].kind, ekLine);
    EXPECT_EQ(QList<double>({page[3].x1, page[3].y1, page[3].x2, page[3].y2}),
              QList<double>({0, 2.5, 193.5, 2.5}));
    EXPECT_EQ(page[3].size, 2);
}

TEST(MergePlacement, AGroupHeaderTallerThanThePageEndsTheMergeWithAMessage)
{
    for (const int minSpace : {0, 260}) {
        SmallMerge m;
        const int height = minSpace ? 20 : 1100; // 275 mm, or 260 mm of minimum space
        m.tpl.sections = {Section("Fej", height, {Text("fej", 10, 0)}, minSpace),
                          Section("Sor", 20, {Text("[N]", 10, 0)})};
        wztest::ScriptedDialogs dialogs;
        dialogs.ok(QStringLiteral("\"Fej\" fejléc nem fér el egy lapon"));
        QStringList lines{"<GROUP ID=\"G\">"};
        lines << Band("HEADER", "Fej");
        for (int i = 0; i < 100; ++i)
            lines << Band("DETAIL", "Sor", {QStringLiteral("N=%1").arg(i)});
        lines << "</GROUP>";
        m.Run(lines);
        EXPECT_EQ(m.outcome, TMergeOutcome::Failed) << minSpace;
        EXPECT_LE(m.store.PageCount(), 3) << minSpace;
        EXPECT_EQ(dialogs.pending(), 0);
    }
}

TEST_F(AccountCardMerge, XmlExportTurnsValuesIntoElementsAndRefusesTheDataFileItself)
{
    TReportMerge merge(tpl, TMergeScale{});
    merge.MergeReportData(data, store, TMergeMode::GR);
    ASSERT_TRUE(store.XmlHook);
    ASSERT_TRUE(store.CsvHook);

    dialogs.ok(QStringLiteral("nem használható."));
    store.XmlHook(dir.path() + QStringLiteral("KARTON.xml"));
    EXPECT_EQ(dialogs.asked().back().caption, QStringLiteral("adjon meg más nevet!"));
    EXPECT_EQ(dialogs.asked().back().buttons,
              QList<wz::DialogButton>({wz::DialogButton::Ok, wz::DialogButton::Cancel}));

    dialogs.ok(QStringLiteral("kiv.xml elkészült"));
    store.XmlHook(dir.file("kiv.xml"));
    EXPECT_EQ(dialogs.asked().back().caption, QStringLiteral("XML export"));
    const QStringList lines =
        reportprinter::DecodeReportText(dir.get("kiv.xml")).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.mid(7, 6), QStringList({"<GROUP ID=\"Szamla\">", "<HEADER ID=\"SzamlaFej\">",
                                            "<SZAMLA>311000</SZAMLA>", "<SZNEV>Kőműves Bt</SZNEV>",
                                            "<PageNo>RESET</PageNo>", "</HEADER>"}));

    dialogs.ok(QStringLiteral("kiv.csv elkészült"));
    store.CsvHook(dir.file("kiv.csv"));
    EXPECT_EQ(dialogs.asked().back().caption, QStringLiteral("CSV export"));
    EXPECT_EQ(dir.get("kiv.csv"), dir.get("TMP.csv"));
    EXPECT_TRUE(dir.get("kiv.csv").startsWith("\"Cim\";"));
    // The pages of the preview are not touched by the CSV pass.
    EXPECT_EQ(store.PageCount(), 4);
}

TEST_F(AccountCardMerge, CsvExportWritesAPartnerNamedLikeAFormulaAsTextAndAmountsAsNumbers)
{
    ASSERT_TRUE(wztest::WriteCardData(
        data, {{QStringLiteral("311000"), QStringLiteral("=HYPERLINK(\"http://x\",\"y\")"), 1}}));
    TReportMerge merge(tpl, TMergeScale{});
    merge.MergeReportData(data, store, TMergeMode::GR);
    dialogs.ok(QStringLiteral("kiv.csv elkészült"));
    store.CsvHook(dir.file("kiv.csv"));
    const QStringList lines =
        reportprinter::DecodeReportText(dir.get("kiv.csv")).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.value(1),
              QStringLiteral("\"SzamlaFej\";311000;\"'=HYPERLINK('http://x','y')\";;"));
    EXPECT_TRUE(lines.value(2).endsWith(QStringLiteral(";1001,50;")))
        << lines.value(2).toStdString();
}

TEST(MergeData, AMissingDataFileDoesNothing)
{
    wztest::TempFolder dir;
    TTemplate tpl;
    TFtPreview store(dir.path());
    TReportMerge merge(tpl, TMergeScale{});
    EXPECT_EQ(merge.MergeReportData(dir.file("nincs.xml"), store, TMergeMode::GR),
              TMergeOutcome::NoDataFile);
    EXPECT_EQ(store.PageCount(), 0);
    EXPECT_FALSE(store.XmlHook);
}

TEST(MergeScale, TemplateScalingFollowsThePrintPanelPercentagesOnlyWhenSwitchedOn)
{
    TFtPreviewSettings s;
    s.xMultiplier = 50;
    s.yMultiplier = 200;
    EXPECT_DOUBLE_EQ(TMergeScale::FromSettings(s).xs, 0.3);
    s.templateScaling = true;
    EXPECT_DOUBLE_EQ(TMergeScale::FromSettings(s).xs, 0.15);
    EXPECT_DOUBLE_EQ(TMergeScale::FromSettings(s).ys, 0.5);
}

} // namespace
