// The template editor's model and its save: templates saved and read back,
// naming, placing and forgetting elements, drags at a zoom, the section
// list's operations and the element clipboard.
#include "core/text/layoutsequence.h"
#include "reportprinter/ftpreview.h"
#include "reportprinter/reportmerge.h"
#include "reportprinter/templatemodel.h"
#include "reportprinter/templatereader.h"
#include "reportprinter/templatewriter.h"
#include "tests/reportprinter/accountcard.h"
#include "tests/reportprinter/templatedump.h"
#include "tests/support/golden.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

const QString kEditingGolden = QStringLiteral("tests/reportprinter/golden");

// The reviewed copies name the page-sequence tags by a marker; the saved file
// must hold exactly the tags where the markers stand.
void expectTemplateGolden(QByteArray saved, const QString &name)
{
    saved.replace(wz::LayoutSequenceOpen, "@LAYOUT-SEQUENCE-OPEN@");
    saved.replace(wz::LayoutSequenceClose, "@LAYOUT-SEQUENCE-CLOSE@");
    wztest::ExpectGolden(saved, kEditingGolden, name);
}

// Every placed element of a page, as text, for comparing two merges.
QStringList editingPageDump(const TFtPreview &store)
{
    QStringList out;
    for (int p = 0; p < store.PageCount(); ++p)
        for (const TElem &e : store.Pages[p].elements)
            out << QStringLiteral("%1 k%2 %3,%4-%5,%6 '%7' %8 %9 %10%11%12 %13 %14")
                       .arg(p)
                       .arg(e.kind)
                       .arg(e.x1)
                       .arg(e.y1)
                       .arg(e.x2)
                       .arg(e.y2)
                       .arg(e.text, e.fontName)
                       .arg(e.size)
                       .arg(e.bold)
                       .arg(e.italic)
                       .arg(e.underline)
                       .arg(QChar::fromLatin1(e.alignment))
                       .arg(e.wordWrap);
    return out;
}

QStringList editingMergedPages(const TTemplate &tpl, const QString &data, const QString &folder)
{
    TFtPreview store(folder);
    TReportMerge merge(tpl, TMergeScale{});
    EXPECT_EQ(merge.MergeReportData(data, store, TMergeMode::GR), TMergeOutcome::Done);
    return editingPageDump(store);
}

QStringList editingSectionNames(const TTemplate &tpl)
{
    QStringList names;
    for (const TTemplateSection &s : tpl.sections)
        names << QStringLiteral("%1#%2@%3:%4")
                     .arg(s.name)
                     .arg(s.index)
                     .arg(s.top)
                     .arg(s.elements.empty() ? QString() : s.elements.front().name);
    return names;
}

} // namespace

TEST(TemplateSave, TheCardOpenedByItsFieldListSavesInTheEditorsFormAndReadsBackEqual)
{
    wztest::TempFolder dir;
    ASSERT_TRUE(wztest::CopyCardTemplate(dir.path(), QStringLiteral("karton")));
    TTemplate tpl;
    // The upper-cased name finds the lower-case files, template and list both.
    const TTemplateLoadResult loaded = LoadTemplate(tpl, dir.file("KARTON.DEF"));
    ASSERT_TRUE(loaded.ok) << loaded.error.toStdString();
    ASSERT_EQ(tpl.sections.size(), 5u);
    EXPECT_EQ(tpl.fieldList.size(), 9);

    ASSERT_EQ(SaveTemplate(tpl, dir.file("masolat.frm")), QString());
    EXPECT_TRUE(dir.exists("MASOLAT.DEF"));
    expectTemplateGolden(dir.get("masolat.frm"), QStringLiteral("karton_editor.frm"));
    wztest::ExpectGolden(dir.get("MASOLAT.DEF"), kEditingGolden,
                         QStringLiteral("karton_editor.def"));

    TTemplate again;
    ASSERT_TRUE(LoadTemplate(again, dir.file("masolat.frm")).ok);
    EXPECT_EQ(wztest::DumpTemplate(again), wztest::DumpTemplate(tpl));

    // The account card prints the same pages from the saved template.
    const QString data = dir.file("KARTON.xml");
    ASSERT_TRUE(wztest::WriteCardData(data, wztest::ThreeAccounts()));
    wztest::ScriptedDialogs dialogs;
    const QStringList original = editingMergedPages(tpl, data, dir.path());
    EXPECT_GT(original.size(), 100);
    EXPECT_EQ(editingMergedPages(again, data, dir.path()), original);
}

TEST(TemplateSave, PlacedElementsKeepTheirPropertiesAndComeBackWithLoadedNames)
{
    wztest::TempFolder dir;
    TTemplate tpl;
    tpl.fieldList = {QStringLiteral("[NEV]"), QStringLiteral("[OSSZEG]")};
    TTemplateModel model(tpl);
    ASSERT_EQ(model.InsertSection(0, QStringLiteral("Fej")), QString());
    model.SetOrientation(TOrientation::Landscape);

    model.PlaceElement(0, TElementKind::Text, 5, 10);
    model.PlaceElement(0, TElementKind::DataField, 100, 10);
    model.PlaceElement(0, TElementKind::Picture, 200, 40);
    model.PlaceElement(0, TElementKind::Line, 5, 70);
    TTemplateElement &text = model.Element({0, 0});
    text.text = text.hint = QStringLiteral("Árvíztűrő \"tükör\" fúrógép");
    text.fontName = QStringLiteral("Arial");
    text.fontSize = 11;
    text.bold = text.underline = true;
    text.alignment = TAlignment::Right;
    text.wordWrap = true;
    text.frame = true;
    text.borderWidth = 2;
    TTemplateElement &field = model.Element({0, 1});
    field.text = field.hint = QStringLiteral("[OSSZEG]");
    field.italic = true;
    field.alignment = TAlignment::Center;
    field.borderWidth = 4; // without a frame it is not kept
    TTemplateElement &picture = model.Element({0, 2});
    picture.text = picture.hint = QStringLiteral("logo.bmp");
    picture.frame = true;
    picture.borderWidth = 3;

    ASSERT_EQ(SaveTemplate(tpl, dir.file("uj.frm")), QString());
    expectTemplateGolden(dir.get("uj.frm"), QStringLiteral("placed.frm"));

    TTemplate back;
    const TTemplateLoadResult loaded = LoadTemplate(back, dir.file("uj.frm"));
    ASSERT_TRUE(loaded.ok) << loaded.error.toStdString();
    EXPECT_EQ(wztest::DumpTemplate(back), wztest::DumpTemplate([&] {
                  // What a reload is expected to change: the loaded names.
                  TTemplate expected = tpl;
                  auto &els = expected.sections[0].elements;
                  els[0].name = QStringLiteral("TXT_0_0");
                  els[1].name = QStringLiteral("MEZO_0_1");
                  els[2].name = QStringLiteral("IMG_0_2");
                  els[3].name = els[3].hint = QStringLiteral("LINE_0_3");
                  els[1].borderWidth = 0;
                  return expected;
              }()));
    EXPECT_EQ(back.orientation, TOrientation::Landscape);
    EXPECT_TRUE(back.sections[0].elements[2].frame);
}

// Accented names, quotes, "<" and "&" in texts and field names, and a field
// list as a broken field-list file leaves it: the saved template reads back
// whole, and saving it again gives the same bytes.
TEST(TemplateSave, SaveLoadSaveGivesTheSameBytes)
{
    wztest::TempFolder dir;
    TTemplate tpl;
    // Names as a field-list file with stray quotes and declaration ends gives them.
    tpl.fieldList = {QStringLiteral("[NÉV]"), QStringLiteral("[A\"B]"), QStringLiteral("[C?>D]"),
                     QStringLiteral("[<?xml ?>]"), QStringLiteral("[E&F]")};
    TTemplateModel model(tpl);
    ASSERT_EQ(model.InsertSection(0, QStringLiteral("Fej")), QString());
    model.PlaceElement(0, TElementKind::Text, 5, 10);
    model.PlaceElement(0, TElementKind::Text, 5, 40);
    model.PlaceElement(0, TElementKind::Picture, 200, 40);
    model.PlaceElement(0, TElementKind::DataField, 100, 10);
    const QString texts[] = {QStringLiteral("5\" top=\"5\" top=\" Dátum: \"nap\" szerint"),
                             QStringLiteral("Kisebb <= 5 & \"x\">y</inline-sequence>")};
    for (int i = 0; i < 2; ++i) {
        TTemplateElement &e = model.Element({0, i});
        e.text = e.hint = texts[i];
        e.fontName = QStringLiteral("Árvíztűrő Tükörfúró Ő ő");
    }
    TTemplateElement &picture = model.Element({0, 2});
    picture.text = picture.hint = QStringLiteral("képek/\"céges\" logó ő.bmp");
    TTemplateElement &field = model.Element({0, 3});
    field.text = field.hint = QStringLiteral("[A\"B] Ft");

    ASSERT_EQ(SaveTemplate(tpl, dir.file("elso.frm")), QString());
    TTemplate back;
    const TTemplateLoadResult loaded = LoadTemplate(back, dir.file("ELSO.FRM"));
    ASSERT_TRUE(loaded.ok) << loaded.error.toStdString();
    EXPECT_EQ(back.fieldList, tpl.fieldList);
    const auto &els = back.sections.at(0).elements;
    ASSERT_EQ(els.size(), 4u);
    EXPECT_EQ(els[0].text, texts[0]);
    EXPECT_EQ(els[1].text, texts[1]);
    EXPECT_EQ(els[0].fontName, QStringLiteral("Árvíztűrő Tükörfúró Ő ő"));
    EXPECT_EQ(els[2].text, picture.text);
    EXPECT_EQ(els[3].text, field.text);
    EXPECT_EQ(els[3].name, QStringLiteral("MEZO_0_3"));

    ASSERT_EQ(SaveTemplate(back, dir.file("masodik.frm")), QString());
    EXPECT_EQ(dir.get("masodik.frm"), dir.get("elso.frm"));
    EXPECT_EQ(dir.get("MASODIK.DEF"), dir.get("ELSO.DEF"));
    // In the file the accents are Windows-1250, as the report printer reads them.
    EXPECT_TRUE(dir.get("elso.frm").contains("font-family=\"\xC1rv\xEDzt\xFBr\xF5"));
}

// A file cut short is refused with a message; the template keeps what it
// held, unsaved changes included.
TEST(TemplateLoad, AFileCutShortLeavesTheTemplateAsItWas)
{
    wztest::TempFolder dir;
    ASSERT_TRUE(wztest::CopyCardTemplate(dir.path(), QStringLiteral("karton")));
    TTemplate tpl;
    ASSERT_TRUE(LoadTemplate(tpl, dir.file("KARTON.FRM")).ok);
    tpl.sections[0].elements[0].text = QStringLiteral("Átírva, nem mentve");
    const QString before = wztest::DumpTemplate(tpl);
    const QString name = tpl.fileName;

    const QByteArray frm = dir.get("karton.frm");
    const QByteArray def = dir.get("karton.def");
    const struct {
        const char *what, *file;
        QByteArray bytes;
    } cases[] = {
        {"template cut inside a section", "csonka.frm", frm.left(frm.indexOf("</block>") + 3)},
        {"template without its end", "csonka.frm", frm.left(frm.lastIndexOf("</root>"))},
        {"field list cut short", "csonka.def", def.left(def.indexOf("</MEZOK>"))},
    };
    for (const auto &c : cases) {
        dir.put("csonka.frm", frm);
        dir.put("csonka.def", def);
        dir.put(QString::fromLatin1(c.file), c.bytes);
        const TTemplateLoadResult r = LoadTemplate(tpl, dir.file("CSONKA.FRM"));
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_TRUE(r.error.contains(QStringLiteral("hiányos vagy hibás"))) << c.what;
        EXPECT_EQ(wztest::DumpTemplate(tpl), before) << c.what;
        EXPECT_EQ(tpl.fileName, name) << c.what;
    }
}

TEST(TemplateSave, AFileThatCannotBeWrittenIsReportedWithItsName)
{
    wztest::TempFolder dir;
    TTemplate tpl;
    const QString error = SaveTemplate(tpl, dir.file("nincs/ilyen/mappa.frm"));
    EXPECT_TRUE(error.contains(QStringLiteral("mappa.frm"))) << error.toStdString();
}

TEST(TemplateLoad, SectionsAndElementsBeyondTheRoomAreLeftOutAndCounted)
{
    QStringList lines{QStringLiteral("<root><flow>")};
    for (int s = 0; s < 102; ++s) {
        lines << QStringLiteral("<block ID=\"S%1\" height=\"10\">").arg(s);
        const int elements = s == 0 ? 183 : 1;
        for (int e = 0; e < elements; ++e)
            lines << QStringLiteral(
                         "<block left=\"%1\"><inline-sequence>x</inline-sequence></block>")
                         .arg(e);
        lines << QStringLiteral("</block>");
    }
    lines << QStringLiteral("</flow></root>");
    wztest::TempFolder dir;
    dir.put(QStringLiteral("NAGY.FRM"), lines.join(QLatin1Char('\n')).toLatin1());
    dir.put(QStringLiteral("NAGY.DEF"), "<MEZOK>[A],</MEZOK>");
    TTemplate tpl;
    const TTemplateLoadResult loaded = LoadTemplate(tpl, dir.file("NAGY.FRM"));
    EXPECT_TRUE(loaded.ok);
    EXPECT_TRUE(loaded.error.contains(QStringLiteral("2 fejezet és 3 elem kimaradt")))
        << loaded.error.toStdString();
    ASSERT_EQ(tpl.sections.size(), 100u);
    EXPECT_EQ(tpl.sections[0].elements.size(), 180u);
    EXPECT_EQ(tpl.sections[99].name, QStringLiteral("S99"));
}

TEST(TemplateModel, PlacedElementsAreNamedByKindWithTheLowestFreeNumber)
{
    TTemplate tpl = wztest::ThreeSectionTemplate();
    TTemplateModel model(tpl);
    tpl.sections[0].elements.clear();
    for (int i = 0; i < 5; ++i)
        model.PlaceElement(0, TElementKind::Text, 10, 10 + 20 * i);
    EXPECT_EQ(model.Element({0, 4}).name, QStringLiteral("TXT0_4"));
    EXPECT_EQ(model.Element({0, 4}).text, QStringLiteral("TXT4"));

    EXPECT_TRUE(model.ForgetElement(QStringLiteral("TXT0_2")));
    EXPECT_FALSE(model.ForgetElement(QStringLiteral("TXT0_9")));
    ASSERT_EQ(tpl.sections[0].elements.size(), 4u);
    const TElementRef placed = model.PlaceElement(0, TElementKind::Text, 100, 100);
    EXPECT_EQ(model.Element(placed).name, QStringLiteral("TXT0_5"));
    QSet<QString> names;
    for (const TTemplateElement &e : tpl.sections[0].elements)
        names << e.name;
    EXPECT_EQ(names.size(), 5);

    struct Case {
        TElementKind kind;
        int x;
        const char *name, *text;
        int width, height;
    };
    const Case cases[] = {{TElementKind::DataField, 10, "MEZO1_1", "[M1]", 80, 20},
                          {TElementKind::Picture, 10, "IMG1_2", "Img1.bmp", 80, 20},
                          {TElementKind::Line, 45, "LINE1_3", "", 600, 2},
                          {TElementKind::Line, 700, "LINE1_4", "", 5, 2}};
    for (const Case &c : cases) {
        const TTemplateElement &e = model.Element(model.PlaceElement(1, c.kind, c.x, 7));
        EXPECT_EQ(e.name, QLatin1String(c.name));
        EXPECT_EQ(e.text, QString::fromUtf8(c.text)) << c.name;
        EXPECT_EQ(e.width, c.width) << c.name;
        EXPECT_EQ(e.height, c.height) << c.name;
        EXPECT_EQ(e.hint, c.kind == TElementKind::Line ? e.name : e.text);
    }
}

TEST(TemplateModel, DragsCountTheMousesWholeDistanceAtTheZoom)
{
    TTemplate tpl = wztest::ThreeSectionTemplate();
    TTemplateModel model(tpl);
    model.SetZoom(3);
    TTemplateElement &e = model.Element({0, 0});

    TElementDrag move(model, {0, 0}, TDragMode::Move, 100, 100);
    for (int x = 101; x <= 130; ++x)
        move.Step(x, 100 - (x - 100));
    EXPECT_EQ(e.left, 20);
    EXPECT_EQ(e.top, -5);

    TElementDrag right(model, {0, 0}, TDragMode::ResizeRight, 0, 0);
    EXPECT_TRUE(right.Step(30, 0));
    EXPECT_EQ(e.width, 90);
    model.SetZoom(1);
    TElementDrag left(model, {0, 0}, TDragMode::ResizeLeft, 0, 0);
    EXPECT_TRUE(left.Step(7, 0));
    EXPECT_EQ(e.left, 27);
    EXPECT_EQ(e.width, 83);
    // Narrower than 3 ends the drag where it stood.
    EXPECT_FALSE(left.Step(88, 0));
    EXPECT_FALSE(left.Active());
    EXPECT_FALSE(left.Step(8, 0));
    EXPECT_EQ(e.width, 83);
    TElementDrag top(model, {0, 0}, TDragMode::ResizeTop, 0, 0);
    EXPECT_TRUE(top.Step(0, 5));
    EXPECT_EQ(e.top, 0);
    EXPECT_EQ(e.height, 15);

    // A selected element takes the selected ones of its own section along.
    const TElementRef placed = model.PlaceElement(0, TElementKind::Text, 50, 5);
    TTemplateElement &first = model.Element({0, 0});
    TTemplateElement &second = model.Element(placed);
    TTemplateElement &other = model.Element({1, 0});
    first.selected = second.selected = other.selected = true;
    TElementDrag group(model, {0, 0}, TDragMode::Move, 0, 0);
    group.Step(4, 6);
    EXPECT_EQ(first.left, 31);
    EXPECT_EQ(second.left, 54);
    EXPECT_EQ(second.top, 11);
    EXPECT_EQ(other.left, 10);

    TSectionResize grow(model, 1, 0);
    EXPECT_TRUE(grow.Step(15));
    EXPECT_EQ(tpl.sections[1].height, 75);
    EXPECT_EQ(tpl.sections[2].top, 2 + 40 + 75);
    EXPECT_FALSE(grow.Step(-70));
    EXPECT_EQ(tpl.sections[1].height, 75);
}

TEST(TemplateModel, ZoomKeepsTheStoredValuesAndOrientationSetsTheWidths)
{
    TTemplate tpl = wztest::ThreeSectionTemplate();
    tpl.sections[0].top = 0; // as the report writer stacks them
    TTemplateModel model(tpl);
    const QString before = wztest::DumpTemplate(tpl);
    model.SetZoom(1);
    EXPECT_EQ(wztest::DumpTemplate(tpl), before); // no change, no restack
    model.SetZoom(9);
    EXPECT_EQ(model.Zoom(), 4);
    model.SetZoom(2);
    model.SetZoom(0);
    EXPECT_EQ(model.Zoom(), 1);
    EXPECT_EQ(tpl.sections[0].top, 2);
    EXPECT_EQ(tpl.sections[0].elements[0].width, 80);
    EXPECT_EQ(tpl.sections[2].height, 80);

    tpl.sections[1].left = 12;
    model.SetOrientation(TOrientation::Landscape);
    for (const TTemplateSection &s : tpl.sections) {
        EXPECT_EQ(s.left, 0);
        EXPECT_EQ(s.width, 1000);
    }
    model.SetOrientation(TOrientation::Portrait);
    EXPECT_EQ(tpl.sections[2].width, 700);
}

TEST(TemplateModel, TheSectionListDeletesInsertsAndMovesSectionsWithTheirElements)
{
    {
        TTemplate tpl = wztest::ThreeSectionTemplate();
        TTemplateModel model(tpl);
        EXPECT_TRUE(model.DeleteSection(1));
        EXPECT_EQ(editingSectionNames(tpl), QStringList({"S0#0@2:TXT_0_0", "S2#1@42:TXT_2_0"}));
        EXPECT_TRUE(model.DeleteSection(0));
        EXPECT_FALSE(model.DeleteSection(0)); // the last one stays
    }
    {
        TTemplate tpl = wztest::ThreeSectionTemplate();
        TTemplateModel model(tpl);
        EXPECT_EQ(model.InsertSection(0, QStringLiteral("Uj")), QString());
        EXPECT_EQ(editingSectionNames(tpl), QStringList({"Uj#0@2:", "S0#1@102:TXT_0_0",
                                                         "S1#2@142:TXT_1_0", "S2#3@202:TXT_2_0"}));
        EXPECT_EQ(model.InsertSection(4, QStringLiteral("Vege")), QString());
        EXPECT_EQ(tpl.sections[4].top, 282);
        EXPECT_EQ(tpl.sections[4].width, 645);
        EXPECT_EQ(tpl.sections[4].height, 100);
        for (const char *bad : {"1abc", "", "a-b", "s1", "TXT_0_0"})
            EXPECT_FALSE(model.InsertSection(1, QString::fromLatin1(bad)).isEmpty()) << bad;
        EXPECT_EQ(tpl.sections.size(), 5u);
    }
    {
        TTemplate tpl = wztest::ThreeSectionTemplate();
        TTemplateModel model(tpl);
        model.PlaceElement(0, TElementKind::Line, 0, 0);
        EXPECT_TRUE(model.MoveSectionUp(1));
        EXPECT_EQ(editingSectionNames(tpl),
                  QStringList({"S1#0@2:TXT_1_0", "S0#1@62:TXT_0_0", "S2#2@102:TXT_2_0"}));
        EXPECT_EQ(tpl.sections[1].elements.size(), 2u);
        EXPECT_FALSE(model.MoveSectionUp(0));
        EXPECT_TRUE(model.MoveSectionDown(1));
        EXPECT_EQ(editingSectionNames(tpl),
                  QStringList({"S1#0@2:TXT_1_0", "S2#1@62:TXT_2_0", "S0#2@142:TXT_0_0"}));
        EXPECT_FALSE(model.MoveSectionDown(2));
    }
}

TEST(TemplateModel, TheClipboardCarriesTheLookAndSelectedElementsTakeIt)
{
    TTemplate tpl = wztest::ThreeSectionTemplate();
    TTemplateModel model(tpl);
    TTemplateElement &source = model.Element({0, 0});
    source.fontName = QStringLiteral("Arial");
    source.fontSize = 14;
    source.bold = source.frame = source.wordWrap = true;
    source.borderWidth = 2;
    source.alignment = TAlignment::Center;
    TElementClipboard clipboard;
    EXPECT_TRUE(clipboard.IsEmpty());
    CopyElementToClipboard(source, clipboard);
    TTemplateElement &line = model.Element(model.PlaceElement(1, TElementKind::Line, 30, 40));
    PasteElementFromClipboard(line, clipboard);
    EXPECT_EQ(line.name, QStringLiteral("LINE1_1"));
    EXPECT_EQ(line.left, 30);
    EXPECT_EQ(line.top, 40);
    EXPECT_FALSE(line.wordWrap);
    EXPECT_EQ(line.text, source.text);
    EXPECT_EQ(line.fontName, QStringLiteral("Arial"));
    EXPECT_EQ(line.width, 80);
    EXPECT_TRUE(line.frame);
    EXPECT_EQ(line.alignment, TAlignment::Center);

    TTemplateElement &a = model.Element({1, 0});
    TTemplateElement &b = model.Element({2, 0});
    a.selected = b.selected = true;
    source.selected = true;
    source.width = 120;
    model.ApplyLookToSelected(source, 3, -1);
    for (const TTemplateElement *e : {&a, &b}) {
        EXPECT_EQ(e->width, 120);
        EXPECT_EQ(e->fontSize, 14);
        EXPECT_TRUE(e->bold);
        EXPECT_EQ(e->left, 13);
        EXPECT_EQ(e->top, 4);
        EXPECT_EQ(e->alignment, TAlignment::Left); // only size and font
    }
    EXPECT_EQ(source.left, 10);
}
