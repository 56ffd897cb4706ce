// Printing the page store: to the PDF printer (page count, text, embedded
// fonts, page ranges), the printing values of the print panel, how an
// element lands on the printer's pixels, the print panel and the printer
// set-up file.
#include "reportprinter/currentprinter.h"
#include "reportprinter/ftpreview.h"
#include "reportprinter/pagepainter.h"
#include "reportprinter/pageprinter.h"
#include "reportprinter/previewform.h"
#include "reportprinter/previewsettings.h"
#include "reportprinter/printersetupfile.h"
#include "reportprinter/printpanel.h"
#include "reportprinter/reportmerge.h"
#include "reportprinter/templatereader.h"
#include "tests/reportprinter/accountcard.h"
#include "tests/reportprinter/pdfcheck.h"
#include "tests/support/qtprinters.h"
#include "tests/support/scratchprogramdir.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <QFontInfo>

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTest>

namespace {

class PrintCard : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(wztest::CopyCardTemplate(dir.path(), QStringLiteral("KARTON")));
        ASSERT_TRUE(wztest::WriteCardData(dir.file("KARTON.xml"), wztest::ThreeAccounts()));
        ASSERT_TRUE(LoadTemplate(tpl, dir.file("KARTON.FRM")).ok);
        ChoosePrinterByName(PdfPrinterName());
        ASSERT_TRUE(PdfPrinterChosen());
        CurrentPrinter().setDocName(QString());
    }

    void Merge(TFtPreview &store)
    {
        TReportMerge merge(tpl, TMergeScale{});
        ASSERT_EQ(merge.MergeReportData(dir.file("KARTON.xml"), store, TMergeMode::GR),
                  TMergeOutcome::Done);
    }

    ScratchProgramDir programDir;
    wztest::TempFolder dir;
    TTemplate tpl;
    wztest::ScriptedDialogs dialogs;
};

TEST_F(PrintCard, ThePdfPrinterWritesEveryPageWithItsTextAndEmbeddedFonts)
{
    TFtPreview store(dir.path());
    Merge(store);
    ASSERT_TRUE(store.PrintPages(1, 99999));
    EXPECT_EQ(CurrentPrinter().docName(), QStringLiteral("PAGORA"));
    const QString pdf = dir.file("KARTON.pdf");
    ASSERT_EQ(wztest::PdfPageCount(pdf), 4);
    const QString first = wztest::PdfPageText(pdf, 1);
    for (const char *s :
         {"Folyószámla karton", "Kőműves Bt", "A/0001", "2024.02.02", "Számla kiegyenlítés",
          "1 001.50", "Összesen:", "3007.50", "Fűrész Kft", "B/0041"})
        EXPECT_TRUE(first.contains(QString::fromUtf8(s))) << s;
    EXPECT_FALSE(first.contains(QStringLiteral("B/0042")));
    const QString third = wztest::PdfPageText(pdf, 3);
    EXPECT_TRUE(third.contains(QStringLiteral("Árvíztűrő Zrt 1"))) << third.toStdString();
    EXPECT_TRUE(third.contains(QStringLiteral("C/0046")));
    EXPECT_TRUE(wztest::PdfPageText(pdf, 4).contains(QStringLiteral("Mindösszesen: 116167.50")));
    EXPECT_TRUE(wztest::PdfFontsEmbedded(pdf));
}

TEST_F(PrintCard, APageRangePrintsOnlyThePagesThatExist)
{
    TFtPreview store(dir.path());
    Merge(store);
    const QString pdf = dir.file("KARTON.pdf");
    const struct {
        int first, last, pages;
        const char *firstText;
    } cases[] = {{3, 99, 2, "C/0001"}, {0, 1, 1, "A/0001"}, {2, 2, 1, "B/0042"}};
    for (const auto &c : cases) {
        QFile::remove(pdf);
        ASSERT_TRUE(store.PrintPages(c.first, c.last));
        EXPECT_EQ(wztest::PdfPageCount(pdf), c.pages) << c.first;
        EXPECT_TRUE(wztest::PdfPageText(pdf, 1).contains(QString::fromLatin1(c.firstText)))
            << c.first;
    }
}

TEST(PrintValues, ThePanelsMarginsScalingAndFontSize)
{
    const struct {
        const char *top, *left;
        int x, y, font;
        double scale, ox, oy, xFactor, yFactor, f;
    } cases[] = {
        {"2", "2", 100, 100, 100, 1.0, 4.2, 5.6, 1, 1, 1},
        {"2", "2", 100, 100, 100, 1.25, 4.2, 5.6, 0.8, 0.8, 1},
        {"1,5", " 0 ", 50, 200, 120, 1.0, 3.15, 0, 0.5, 2, 1.2},
        {"x", "2", 100, 100, 100, 1.0, 4, 4, 1, 1, 1},
        {"2", "", 100, 100, 100, 1.0, 4, 4, 1, 1, 1},
    };
    for (const auto &c : cases) {
        const TPrintValues v = PanelPrintValues(
            QString::fromLatin1(c.top), QString::fromLatin1(c.left), c.x, c.y, c.font, c.scale);
        EXPECT_DOUBLE_EQ(v.ox, c.ox) << c.top << c.left;
        EXPECT_DOUBLE_EQ(v.oy, c.oy) << c.top << c.left;
        EXPECT_DOUBLE_EQ(v.xFactor, c.xFactor) << c.scale;
        EXPECT_DOUBLE_EQ(v.yFactor, c.yFactor) << c.scale;
        EXPECT_DOUBLE_EQ(v.f, c.f);
    }
    for (const char *name : {"Courier", " courier ", "COURIER"})
        EXPECT_EQ(PrinterFontName(QString::fromLatin1(name)), QStringLiteral("Courier New"));
    EXPECT_EQ(PrinterFontName(QStringLiteral("Courier New")), QStringLiteral("Courier New"));
    EXPECT_EQ(PrinterFontName(QStringLiteral("Arial")), QStringLiteral("Arial"));
}

// The text lists are laid out in Courier New: without it its metric twin
// stands in, so the columns stay aligned.
TEST(PrintValues, CourierNewIsFixedPitchEvenWhereItIsMissing)
{
    TElem e;
    e.fontName = QStringLiteral("Courier New");
    EXPECT_TRUE(QFontInfo(ElemFont(e, 7)).fixedPitch());
}

TEST(PrintValues, AnElementAtTheOriginLandsAtTheMarginsOnThePrintersPixels)
{
    // 10 pixels per millimetre both ways; margins "2" and "2".
    QImage canvas(2100, 2750, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    TPage page;
    TElem box;
    box.kind = ekRectangle;
    box.x2 = 10, box.y2 = 10;
    box.size = 0; // prints with a pen of 1
    page.elements.push_back(box);
    const TPrintValues v = PanelPrintValues("2", "2", 100, 100, 100, 1.0);
    TPageMapping m;
    m.sx = 10, m.sy = 10, m.ox = v.ox, m.oy = v.oy, m.printer = true;
    {
        QPainter painter(&canvas);
        DrawPageElements(painter, page, m);
    }
    EXPECT_EQ(canvas.pixelColor(42, 56), QColor(Qt::black));
    EXPECT_EQ(canvas.pixelColor(142, 100), QColor(Qt::black));
    EXPECT_EQ(canvas.pixelColor(41, 55), QColor(Qt::white));
    EXPECT_EQ(canvas.pixelColor(100, 100), QColor(Qt::white));
}

TEST_F(PrintCard, ThePrintPanelPrintsTheChosenRangeAndStoresItsSettings)
{
    TFtPreview store(dir.path());
    TFormFtPreview window(&store);
    store.FillCallback = [&] { Merge(store); };
    wztest::whenModal([&](QWidget *w) {
        auto *form = qobject_cast<TFormFtPreview *>(w);
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(QTest::qWaitFor(
            [form] { return form->Status() == QStringLiteral("Feldolgozva."); }, 10000));
        QPushButton *open = nullptr;
        for (QPushButton *b : form->findChildren<QPushButton *>())
            if (b->text() == QStringLiteral("&Nyomtatás") && !form->PrintPanel()->isAncestorOf(b))
                open = b;
        ASSERT_NE(open, nullptr);
        QTest::mouseClick(open, Qt::LeftButton);
        TPrintPanel *panel = form->PrintPanel();
        ASSERT_TRUE(form->PrintPanelShown());
        EXPECT_TRUE(panel->rbAll->isChecked());
        EXPECT_FALSE(panel->edFrom->isEnabled());
        EXPECT_EQ(panel->edTo->value(), 4);
        panel->rbPages->setChecked(true);
        EXPECT_TRUE(panel->edFrom->isEnabled());
        panel->edFrom->setValue(2);
        panel->edTo->setValue(3);
        panel->edX->setValue(90);
        panel->cbPrinter->setCurrentText(PdfPrinterName());
        // The extended set-up saves the printer's page set-up when confirmed.
        panel->cbExtended->setChecked(true);
        dialogs.form(QStringLiteral("PrinterSetupDialog"), QDialog::Accepted);
        QTest::mouseClick(panel->btnSetup, Qt::LeftButton);
        const QString cfg = QString::fromLatin1(dir.get("printersetup.cfg"));
        EXPECT_TRUE(cfg.contains(QStringLiteral("PAGESIZE=A4"))) << cfg.toStdString();
        EXPECT_TRUE(cfg.contains(QStringLiteral("COLORMODE="))) << cfg.toStdString();
        QTest::mouseClick(panel->btnPrint, Qt::LeftButton);
        EXPECT_FALSE(form->PrintPanelShown());
        QTest::keyClick(form->View(), Qt::Key_Escape);
    });
    store.Execute();
    const QString pdf = dir.file("KARTON.pdf");
    EXPECT_EQ(wztest::PdfPageCount(pdf), 2);
    EXPECT_TRUE(wztest::PdfPageText(pdf, 1).contains(QStringLiteral("B/0042")));
    const TFtPreviewSettings stored = ReadFtPreviewSettings(dir.path());
    EXPECT_FALSE(stored.allPages);
    EXPECT_TRUE(stored.range);
    EXPECT_EQ(stored.from, 2);
    EXPECT_EQ(stored.to, 3);
    EXPECT_EQ(stored.xMultiplier, 90);
    EXPECT_EQ(stored.printerName, PdfPrinterName());
    EXPECT_TRUE(stored.pbSetupEnable);
    EXPECT_DOUBLE_EQ(store.PrintValues.xFactor, 0.9);
    EXPECT_DOUBLE_EQ(store.PrintValues.ox, 4.2);
}

TEST(PrinterSetupFile, SavedForOnePrinterAndLoadedOnlyForIt)
{
    wztest::TempFolder dir;
    const QString file = dir.file("printersetup.cfg");
    QPrinter saved(QPrinter::HighResolution);
    saved.setOutputFormat(QPrinter::PdfFormat);
    saved.setPageLayout(QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape,
                                    QMarginsF(7, 8, 9, 10), QPageLayout::Millimeter));
    saved.setColorMode(QPrinter::GrayScale);
    ASSERT_TRUE(SavePrinterSetup(file, saved, QStringLiteral("Iroda"), false));

    QPrinter other(QPrinter::HighResolution);
    other.setOutputFormat(QPrinter::PdfFormat);
    EXPECT_FALSE(LoadPrinterSetup(file, other, QStringLiteral("Raktár"), false));
    EXPECT_EQ(other.pageLayout().orientation(), QPageLayout::Portrait);

    ASSERT_TRUE(LoadPrinterSetup(file, other, QStringLiteral("Iroda"), true));
    EXPECT_EQ(other.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(other.pageLayout().pageSize().id(), QPageSize::A5);
    EXPECT_EQ(other.pageLayout().margins(QPageLayout::Millimeter).toMargins(),
              QMargins(7, 8, 9, 10));
    // Saved without the extended settings: the colour mode was not kept.
    EXPECT_EQ(other.colorMode(), QPrinter::Color);

    ASSERT_TRUE(SavePrinterSetup(file, saved, QStringLiteral("Iroda"), true));
    QPrinter third(QPrinter::HighResolution);
    third.setOutputFormat(QPrinter::PdfFormat);
    ASSERT_TRUE(LoadPrinterSetup(file, third, QStringLiteral("Iroda"), true));
    EXPECT_EQ(third.colorMode(), QPrinter::GrayScale);
    EXPECT_FALSE(LoadPrinterSetup(dir.file("nincs.cfg"), third, QStringLiteral("Iroda"), true));
}

} // namespace
