// The report printer's template editor offscreen: the editing modes of the
// command line, open and save through their dialogs, the mouse on the
// surface (drags at a zoom, edges, Shift-selection, properties, placing)
// and the preview of a data file with the template being edited.
#include "reportprinter/elementdialogs.h"
#include "reportprinter/ftpreview.h"
#include "reportprinter/pagoramain.h"
#include "reportprinter/previewform.h"
#include "reportprinter/sectiondialogs.h"
#include "reportprinter/templatereader.h"
#include "reportprinter/templatesurface.h"
#include "tests/reportprinter/accountcard.h"
#include "tests/support/scratchprogramdir.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QSpinBox>
#include <QTest>
#include <QToolBar>

namespace {

void sendSurfaceMouse(QWidget *w, QEvent::Type type, QPoint pos, Qt::MouseButton button,
                      Qt::MouseButtons held, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QMouseEvent e(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), button, held, modifiers);
    QApplication::sendEvent(w, &e);
}

void clickSurface(QWidget *w, QPoint pos, Qt::MouseButton button,
                  Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    sendSurfaceMouse(w, QEvent::MouseButtonPress, pos, button, button, modifiers);
    sendSurfaceMouse(w, QEvent::MouseButtonRelease, pos, button, Qt::NoButton, modifiers);
}

// Presses the left button at `from`, moves one pixel at a time to `to`
// and lets go.
void dragOnSurface(QWidget *w, QPoint from, QPoint to)
{
    sendSurfaceMouse(w, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    const QPoint delta = to - from;
    const int steps = std::max(std::abs(delta.x()), std::abs(delta.y()));
    for (int i = 1; i <= steps; ++i)
        sendSurfaceMouse(w, QEvent::MouseMove, from + delta * i / steps, Qt::NoButton,
                         Qt::LeftButton);
    sendSurfaceMouse(w, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

class PagoraEditor : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(wztest::CopyCardTemplate(dir.path(), QStringLiteral("karton")));
        ElementClipboard() = {};
    }

    // The editor with the card loaded through FRMEDIT.
    std::unique_ptr<TFormPagoraMain> openCard()
    {
        auto main = std::make_unique<TFormPagoraMain>(
            QStringLiteral("Pagora"), QStringList{"FRMEDIT", dir.file("karton.frm")});
        main->FormActivate();
        EXPECT_EQ(main->Template().sections.size(), 5u);
        return main;
    }

    void saveAs(TFormPagoraMain &main, const QString &file)
    {
        dialogs.form(QStringLiteral("SaveDialog"), [file](QDialog &d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Mentés"));
            static_cast<QFileDialog &>(d).selectFile(file);
            return int(QDialog::Accepted);
        });
        main.SaveClick();
    }

    ScratchProgramDir programDir;
    wztest::TempFolder dir;
    wztest::ScriptedDialogs dialogs;
};

} // namespace

TEST_F(PagoraEditor, TheEditingModesOpenTheEditorAndFrmEditLoadsItsTemplate)
{
    {
        TFormPagoraMain main(QStringLiteral("Pagora"), {});
        main.show();
        QTest::qWait(50);
        EXPECT_TRUE(main.isVisible());
        EXPECT_EQ(main.windowTitle(), QStringLiteral("XSL Szerkesztő"));
        EXPECT_FALSE(main.ToolBar()->isHidden());
        EXPECT_TRUE(main.Template().sections.empty());
        EXPECT_EQ(main.Template().fieldList, TTemplate::DefaultFieldList());
        EXPECT_TRUE(main.PortraitAction()->isChecked());
        main.close();
    }
    {
        // The name is upper-cased; the file is found whatever its case.
        std::unique_ptr<TFormPagoraMain> main = openCard();
        EXPECT_EQ(main->windowTitle(), QStringLiteral("XSL szerkesztő ") + dir.file("KARTON.FRM"));
        EXPECT_EQ(main->Template().sections[1].elements[0].name, QStringLiteral("MEZO_1_0"));
        EXPECT_FALSE(main->ToolBar()->isHidden());
    }
    {
        TFormPagoraMain main(QStringLiteral("Pagora"),
                             {"FRMEDIT", dir.file("karton.frm"), QString(), "PRINT"});
        main.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return main.isMinimized(); }, 5000));
        EXPECT_TRUE(main.ToolBar()->isHidden());
        EXPECT_EQ(main.Template().sections.size(), 5u);
        main.close();
    }
    {
        // A template that is not there: the error is shown, the editor stays empty.
        dialogs.ok(QStringLiteral("NINCS.DEF"));
        TFormPagoraMain main(QStringLiteral("Pagora"), {"FRMEDIT", dir.file("nincs.frm")});
        main.FormActivate();
        EXPECT_TRUE(main.Template().sections.empty());
        EXPECT_EQ(main.windowTitle(), QStringLiteral("XSL Szerkesztő"));
    }
}

TEST_F(PagoraEditor, OpenTakesTheFieldListOrTheTemplateAndSaveWritesBoth)
{
    TFormPagoraMain main(QStringLiteral("Pagora"), {});
    main.FormActivate();
    dialogs.form(QStringLiteral("OpenDialog"), [this](QDialog &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Beolvasás"));
        static_cast<QFileDialog &>(d).selectFile(dir.file("karton.def"));
        return int(QDialog::Accepted);
    });
    main.OpenClick();
    ASSERT_EQ(main.Template().sections.size(), 5u);
    EXPECT_EQ(main.Template().fieldList.size(), 9);

    // Proposed: the template, never the field list it was opened by.
    dialogs.form(QStringLiteral("SaveDialog"), [this](QDialog &d) {
        auto &save = static_cast<QFileDialog &>(d);
        EXPECT_EQ(save.selectedFiles().value(0), dir.file("KARTON.FRM"));
        return int(QDialog::Rejected);
    });
    main.SaveClick();

    main.SetOrientation(TOrientation::Landscape);
    EXPECT_TRUE(main.LandscapeAction()->isChecked());
    saveAs(main, dir.file("fekvo.frm"));
    EXPECT_EQ(main.windowTitle(), QStringLiteral("XSL szerkesztő ") + dir.file("fekvo.frm"));
    TTemplate back;
    ASSERT_TRUE(LoadTemplate(back, dir.file("FEKVO.FRM")).ok);
    EXPECT_EQ(back.orientation, TOrientation::Landscape);
    EXPECT_EQ(back.sections[0].width, 1000);
    EXPECT_EQ(back.fieldList, main.Template().fieldList);

    // Opened again with the editor: portrait goes, landscape is checked.
    main.SetOrientation(TOrientation::Portrait);
    ASSERT_TRUE(main.LoadTemplate(dir.file("FEKVO.FRM")));
    EXPECT_TRUE(main.LandscapeAction()->isChecked());
    EXPECT_FALSE(main.PortraitAction()->isChecked());
}

// A template cut short is refused; the editor keeps its sections, its
// unsaved edits and its caption.
TEST_F(PagoraEditor, ATemplateCutShortIsRefusedAndTheEditorKeepsWhatItHad)
{
    std::unique_ptr<TFormPagoraMain> main = openCard();
    const size_t loaded = main->Template().sections[0].elements.size();
    main->ChooseTool(TElementKind::Text);
    main->PlaceElement(0, 30, 30);
    ASSERT_EQ(main->Template().sections[0].elements.size(), loaded + 1);
    const size_t elements = main->Template().sections[0].elements.size();
    const QString caption = main->windowTitle();
    const QByteArray frm = dir.get("karton.frm");
    dir.put("csonka.frm", frm.left(frm.size() / 2));
    dir.put("csonka.def", dir.get("karton.def"));
    dialogs.ok(QStringLiteral("A sablon file hiányos vagy hibás"));
    EXPECT_FALSE(main->LoadTemplate(dir.file("CSONKA.FRM")));
    EXPECT_EQ(dialogs.pending(), 0);
    ASSERT_EQ(main->Template().sections.size(), 5u);
    EXPECT_EQ(main->Template().sections[0].elements.size(), elements);
    EXPECT_EQ(main->Template().fieldList.size(), 9);
    EXPECT_EQ(main->windowTitle(), caption);
}

TEST_F(PagoraEditor, TheMouseMovesAndResizesAtTheZoomAndTheSaveKeepsDesignPixels)
{
    std::unique_ptr<TFormPagoraMain> main = openCard();
    TTemplateSurface *surface = main->EditSurface();
    main->SetZoom(3);
    // [OSSZEG] of the detail section: 120 x 16 at 460,2.
    const TElementRef datum{2, 3};
    QRect box = surface->ElementRect(datum);
    EXPECT_EQ(box.size(), QSize(360, 48));
    EXPECT_EQ(surface->cursor().shape(), Qt::ArrowCursor);
    sendSurfaceMouse(surface, QEvent::MouseMove, box.center(), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(surface->cursor().shape(), Qt::SizeAllCursor);
    sendSurfaceMouse(surface, QEvent::MouseMove, box.topRight() - QPoint(2, -20), Qt::NoButton,
                     Qt::NoButton);
    EXPECT_EQ(surface->cursor().shape(), Qt::SizeHorCursor);

    dragOnSurface(surface, box.center(), box.center() + QPoint(30, 0));
    const TTemplateElement &e = main->Model().Element(datum);
    EXPECT_EQ(e.left, 470);
    EXPECT_EQ(e.top, 2);

    // The right edge: 15 screen pixels wider is 5 wider.
    box = surface->ElementRect(datum);
    const QPoint edge(box.right() - 1, box.center().y());
    dragOnSurface(surface, edge, edge + QPoint(15, 0));
    EXPECT_EQ(e.width, 125);
    // Pulled past the left edge: the drag ends before the width goes below 3.
    box = surface->ElementRect(datum);
    const QPoint right(box.right() - 1, box.center().y());
    dragOnSurface(surface, right, right - QPoint(box.width(), 0));
    EXPECT_EQ(e.width, 3);
    EXPECT_FALSE(surface->Dragging());

    // The dialogs show and take design pixels whatever the zoom.
    dialogs.form(QStringLiteral("FormMezoTulaj"), [](QDialog &d) {
        auto &form = static_cast<TElementTulaj &>(d);
        EXPECT_EQ(form.EditX->value(), 470);
        EXPECT_EQ(form.EditSzelesseg->value(), 5); // shown at its lowest
        form.BtnOK->click();
        return d.result();
    });
    clickSurface(surface, surface->ElementRect(datum).center(), Qt::RightButton);
    EXPECT_EQ(e.width, 5);
    EXPECT_EQ(surface->ElementRect(datum).width(), 15);
    const QRect sor = surface->SectionRect(2);
    dragOnSurface(surface, QPoint(sor.left() + 5, sor.bottom() - 1),
                  QPoint(sor.left() + 5, sor.bottom() + 29));
    EXPECT_EQ(main->Template().sections[2].height, 30);

    saveAs(*main, dir.file("zoom.frm"));
    EXPECT_EQ(main->Model().Zoom(), 1);
    TTemplate back;
    ASSERT_TRUE(LoadTemplate(back, dir.file("ZOOM.FRM")).ok);
    EXPECT_EQ(back.sections[2].elements[3].left, 470);
    EXPECT_EQ(back.sections[2].elements[3].width, 5);
    EXPECT_EQ(back.sections[2].height, 30);
    EXPECT_EQ(back.sections[2].elements[2].left, 200); // the others stay
}

TEST_F(PagoraEditor, ConfirmingAnElementThroughItsTextLendsItsLookToTheSelectedOnes)
{
    std::unique_ptr<TFormPagoraMain> main = openCard();
    TTemplateSurface *surface = main->EditSurface();
    // Shift-click [DATUM] and [BIZSZAM] of the detail section.
    for (int i : {0, 1})
        clickSurface(surface, surface->ElementRect({2, i}).center(), Qt::LeftButton,
                     Qt::ShiftModifier);
    EXPECT_TRUE(main->Model().Element({2, 0}).selected);
    EXPECT_TRUE(main->Model().Element({2, 1}).selected);
    // A Shift-click again takes the mark back.
    clickSurface(surface, surface->ElementRect({1, 1}).center(), Qt::RightButton,
                 Qt::ShiftModifier);
    clickSurface(surface, surface->ElementRect({1, 1}).center(), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_FALSE(main->Model().Element({1, 1}).selected);

    // [SZNEV] in the header: Arial 9, 300 x 16 at 120,5; its text on the left.
    const QRect text = surface->TextRect({1, 1});
    ASSERT_FALSE(text.isEmpty());
    dialogs.form(QStringLiteral("FormMezoTulaj"), [](QDialog &d) {
        static_cast<TElementTulaj &>(d).BtnOK->click();
        return d.result();
    });
    clickSurface(surface, text.center(), Qt::RightButton);
    for (int i : {0, 1}) {
        const TTemplateElement &e = main->Model().Element({2, i});
        EXPECT_EQ(e.width, 300);
        EXPECT_EQ(e.height, 16);
        EXPECT_EQ(e.fontName, QStringLiteral("Arial"));
    }
    EXPECT_EQ(main->Model().Element({2, 0}).left, 10);
    EXPECT_EQ(main->Model().Element({2, 1}).left, 100);

    // Outside its text the same confirmation lends nothing.
    main->Model().Element({1, 1}).width = 250;
    const QRect box = surface->ElementRect({1, 1});
    dialogs.form(QStringLiteral("FormMezoTulaj"), [](QDialog &d) {
        static_cast<TElementTulaj &>(d).BtnOK->click();
        return d.result();
    });
    clickSurface(surface, QPoint(box.right() - 10, box.center().y()), Qt::RightButton);
    EXPECT_EQ(main->Model().Element({2, 0}).width, 300);
}

TEST_F(PagoraEditor, DeletedElementsLeaveNoNameTwiceAndPlacingPutsTheToolsUp)
{
    TFormPagoraMain main(QStringLiteral("Pagora"), {});
    main.FormActivate();
    ASSERT_EQ(main.Model().InsertSection(0, QStringLiteral("Fej")), QString());
    TTemplateSurface *surface = main.EditSurface();
    surface->Refresh();
    for (int i = 0; i < 5; ++i) {
        main.ToolAction(TElementKind::Text)->trigger();
        EXPECT_TRUE(main.ToolAction(TElementKind::Text)->isChecked());
        clickSurface(surface, surface->SectionRect(0).topLeft() + QPoint(10 + 90 * i, 10),
                     Qt::LeftButton);
        EXPECT_FALSE(main.ToolAction(TElementKind::Text)->isChecked());
    }
    ASSERT_EQ(main.Template().sections[0].elements.size(), 5u);

    dialogs.form(QStringLiteral("FormTXTTulaj"), [](QDialog &d) {
        static_cast<TElementTulaj &>(d).BtnTorles->click();
        return d.result();
    });
    clickSurface(surface, surface->ElementRect({0, 2}).center() + QPoint(20, 0), Qt::RightButton);
    ASSERT_EQ(main.Template().sections[0].elements.size(), 4u);

    main.ToolAction(TElementKind::Line)->trigger();
    main.ToolAction(TElementKind::Text)->trigger();
    EXPECT_FALSE(main.ToolAction(TElementKind::Line)->isChecked());
    clickSurface(surface, surface->SectionRect(0).topLeft() + QPoint(10, 50), Qt::LeftButton);
    QSet<QString> names;
    for (const TTemplateElement &e : main.Template().sections[0].elements)
        names << e.name;
    EXPECT_EQ(names.size(), 5);
    EXPECT_TRUE(names.contains(QStringLiteral("TXT0_5")));

    // "Semmi": a click places nothing.
    main.ToolAction(TElementKind::Picture)->trigger();
    main.ChooseTool(TElementKind::Unknown);
    clickSurface(surface, surface->SectionRect(0).topLeft() + QPoint(300, 50), Qt::LeftButton);
    EXPECT_EQ(main.Template().sections[0].elements.size(), 5u);
}

TEST_F(PagoraEditor, TheSectionsBottomEdgeResizesItAndItsRightClickOpensItsDialog)
{
    std::unique_ptr<TFormPagoraMain> main = openCard();
    TTemplateSurface *surface = main->EditSurface();
    const QRect cim = surface->SectionRect(0);
    const QPoint bottom(cim.center().x(), cim.bottom() - 1);
    sendSurfaceMouse(surface, QEvent::MouseMove, bottom, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(surface->cursor().shape(), Qt::SizeVerCursor);
    dragOnSurface(surface, bottom, bottom + QPoint(0, 20));
    EXPECT_EQ(main->Template().sections[0].height, 60);
    EXPECT_EQ(main->Template().sections[1].top, 62);
    dragOnSurface(surface, surface->SectionRect(0).bottomLeft() + QPoint(300, -1),
                  surface->SectionRect(0).bottomLeft() + QPoint(300, -80));
    EXPECT_EQ(main->Template().sections[0].height, 6);

    // Right click on the free area; a double click on its content opens the
    // element's dialog next.
    const QRect sor = surface->SectionRect(2);
    dialogs.form(QStringLiteral("FormSectionTulaj"), [](QDialog &d) {
        auto &form = static_cast<TFormSectionTulaj &>(d);
        form.EditMagassag->setValue(30);
        emit form.ListTartalom->itemDoubleClicked(form.ListTartalom->item(3));
        return d.result();
    });
    dialogs.form(QStringLiteral("FormMezoTulaj"), [](QDialog &d) {
        auto &form = static_cast<TElementTulaj &>(d);
        EXPECT_EQ(form.LabelNev->text(), QStringLiteral("MEZO_2_3"));
        form.BtnOK->click();
        return d.result();
    });
    clickSurface(surface, QPoint(sor.right() - 20, sor.top() + 1), Qt::RightButton);
    EXPECT_EQ(main->Template().sections[2].height, 30);
    EXPECT_EQ(dialogs.pending(), 0);
}

TEST_F(PagoraEditor, TheSectionListAndTheHelpWindowsWorkFromTheWindow)
{
    std::unique_ptr<TFormPagoraMain> main = openCard();
    dialogs.form(QStringLiteral("FormFejezetek"), [](QDialog &d) {
        auto &form = static_cast<TFormFejezetek &>(d);
        form.ListBox1->setCurrentRow(1);
        form.BtnTorles->click();
        return int(QDialog::Accepted);
    });
    main->FejezetekClick();
    ASSERT_EQ(main->Template().sections.size(), 4u);
    EXPECT_EQ(main->Template().sections[1].name, QStringLiteral("Sor"));

    dialogs.ok(QStringLiteral("Shift + Bal oldali egér gomb: Kijelölés"));
    main->MouseHelpClick();
    const wz::DialogRequest &help = dialogs.asked().back();
    EXPECT_EQ(help.caption, QStringLiteral("Egér használat"));
    EXPECT_EQ(
        help.text().split(QLatin1Char('\n')).value(2),
        QStringLiteral("  (Ha \"kijelölt\" akkor a mozgatás az összes kijelöltre vonatkozik)"));
    dialogs.form(QStringLiteral("AboutBox"), int(QDialog::Accepted));
    main->AboutClick();
}

TEST_F(PagoraEditor, ReportPreviewsADataFileWithTheEditedTemplateAndTheEditorStays)
{
    const QString data = dir.file("KARTON.xml");
    ASSERT_TRUE(wztest::WriteCardData(data, wztest::ThreeAccounts()));
    std::unique_ptr<TFormPagoraMain> main = openCard();
    main->show();
    main->SetZoom(2);
    dialogs.form(QStringLiteral("ReportDialog"), [data](QDialog &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("XML report fájl"));
        static_cast<QFileDialog &>(d).selectFile(data);
        return int(QDialog::Accepted);
    });
    wztest::whenModal([](QWidget *w) {
        auto *form = qobject_cast<TFormFtPreview *>(w);
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(QTest::qWaitFor(
            [form] { return form->Status() == QStringLiteral("Feldolgozva."); }, 10000));
        EXPECT_EQ(form->PageCounter(), QStringLiteral("1/4"));
        QTest::keyClick(form->View(), Qt::Key_Escape);
    });
    main->Report1Click();
    EXPECT_EQ(main->Model().Zoom(), 1);
    EXPECT_EQ(main->PageStore().PageCount(), 4);
    EXPECT_TRUE(main->isVisible());
    main->close();
}

TEST_F(PagoraEditor, F12StartsTheCommandPromptProgramWhenThereIsOne)
{
    TFormPagoraMain main(QStringLiteral("Pagora"), {});
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    QTest::keyClick(&main, Qt::Key_F12); // none in the program folder: nothing happens
    const QString marker = dir.file("elindult");
    QFile script(programDir.path() + QStringLiteral("command.com"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\ntouch '%1'\n").arg(marker).toUtf8());
    script.close();
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    QTest::keyClick(&main, Qt::Key_F12);
    EXPECT_TRUE(QFile::exists(marker));
    main.close();
}
