// The report printer's main window: the modes of its command line, the
// preview and the PRINT run of a report, the last-run file, the text file
// that follows the report, the printer set-up and a merge cancelled from
// the preview.
#include "core/settings/biginifile.h"
#include "reportprinter/currentprinter.h"
#include "reportprinter/ftpreview.h"
#include "reportprinter/pagoramain.h"
#include "reportprinter/previewform.h"
#include "reportprinter/previewsettings.h"
#include "reportprinter/printpanel.h"
#include "tests/reportprinter/accountcard.h"
#include "tests/reportprinter/pdfcheck.h"
#include "tests/support/qtprinters.h"
#include "tests/support/scratchprogramdir.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>

namespace {

class PagoraMain : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath(QStringLiteral("list"));
        ASSERT_TRUE(wztest::CopyCardTemplate(dir.filePath("sema/alap"), QStringLiteral("karton")));
        ASSERT_TRUE(
            wztest::WriteCardData(dir.filePath("list/KARTON.xml"), wztest::ThreeAccounts()));
        arguments = {dir.filePath("list/KARTON.xml"), dir.filePath("sema/alap/"),
                     dir.filePath("sema/ceg/")};
    }

    void choosePdfPrinter()
    {
        wz::TBigIniFile ini(dir.filePath("list/FtPreview.ini"));
        ini.WriteString(QStringLiteral("INIT"), QStringLiteral("PRINTERNAME"), PdfPrinterName());
        ini.UpdateFile();
    }

    // Waits for the fill, checks the window and closes it with Esc.
    static void closeWhenFilled(const QString &expectedCounter)
    {
        wztest::whenModal([expectedCounter](QWidget *w) {
            auto *form = qobject_cast<TFormFtPreview *>(w);
            ASSERT_NE(form, nullptr);
            EXPECT_EQ(form->windowTitle(), QStringLiteral("Report megjelenítő (K23.05.04)"));
            EXPECT_TRUE(QTest::qWaitFor(
                [form] { return form->Status() == QStringLiteral("Feldolgozva."); }, 10000));
            EXPECT_EQ(form->PageCounter(), expectedCounter);
            QTest::keyClick(form->View(), Qt::Key_Escape);
        });
    }

    ScratchProgramDir programDir;
    QTemporaryDir dir;
    wztest::ScriptedDialogs dialogs;
    QStringList arguments;
};

TEST_F(PagoraMain, APrintRunPreviewsTheReportAndWritesTheLastRunFile)
{
    TFormPagoraMain main(QStringLiteral("/opt/wzuno/Pagora"), arguments);
    main.FormActivate();
    EXPECT_TRUE(main.ToolBar()->isHidden());
    EXPECT_TRUE(main.Surface()->isHidden());
    EXPECT_TRUE(main.menuBar()->isHidden());
    EXPECT_TRUE(main.Timer1()->isActive());
    QFile last(dir.filePath("list/utolsolista.ini"));
    ASSERT_TRUE(last.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(last.readAll()),
              QStringLiteral("\"/opt/wzuno/Pagora\" \"%1\" \"%2\" \"%3\"\r\n")
                  .arg(arguments[0], arguments[1], arguments[2]));

    closeWhenFilled(QStringLiteral("1/4"));
    main.Timer1Timer();
    EXPECT_EQ(main.PageStore().PageCount(), 4);
    EXPECT_EQ(main.Template().sections.size(), 5u);
    // FtPreview.ini lives beside the data file.
    EXPECT_TRUE(QFile::exists(dir.filePath("list/FtPreview.ini")));
    EXPECT_TRUE(dialogs.asked().isEmpty());
}

// A preview run shows the preview alone: no empty editor window beside it.
TEST_F(PagoraMain, ThePreviewIsShownAloneAndTheRunEndsWithIt)
{
    QStringList shownBeside;
    bool previewed = false;
    // The preview comes a second after the start: look for it until it is up.
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *form = qobject_cast<TFormFtPreview *>(QApplication::activeModalWidget());
        if (!form || form->Status() != QStringLiteral("Feldolgozva."))
            return;
        poll.stop();
        previewed = true;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top != form && top->isVisible() && !top->isMinimized())
                shownBeside << top->windowTitle();
        QTest::keyClick(form->View(), Qt::Key_Escape);
    });
    poll.start();
    EXPECT_EQ(RunPagora(QStringLiteral("Pagora"), arguments), 0);
    EXPECT_TRUE(previewed);
    EXPECT_TRUE(shownBeside.isEmpty()) << shownBeside.join(' ').toStdString();
}

TEST_F(PagoraMain, TheTextFileIsShownAfterThePreview)
{
    QFile text(dir.filePath("list/kiser.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("K\xEDs\xE9r\xF5 sz\xF6veg\r\n");
    text.close();
    arguments << QString() << text.fileName();
    QString shown;
    dialogs.form(QStringLiteral("FormTXTnezo"), [&](QDialog &d) {
        shown = d.findChild<QTextEdit *>()->toPlainText();
        return int(QDialog::Rejected);
    });
    TFormPagoraMain main(QStringLiteral("Pagora"), arguments);
    main.FormActivate();
    closeWhenFilled(QStringLiteral("1/4"));
    main.Timer1Timer();
    EXPECT_EQ(shown, QStringLiteral("Kísérő szöveg\n"));
}

TEST_F(PagoraMain, PrintPrintsTheReportAndItsTextFileAtOnceAndEnds)
{
    choosePdfPrinter();
    QFile text(dir.filePath("list/kiser.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("K\xEDs\xE9r\xF5 sz\xF6veg\r\n");
    text.close();
    arguments << QStringLiteral("PRINT") << text.fileName();
    TFormPagoraMain main(QStringLiteral("Pagora"), arguments);
    main.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return main.Timer1()->isActive(); }, 5000));
    EXPECT_TRUE(main.isMinimized());
    EXPECT_TRUE(main.ToolBar()->isHidden());
    main.Timer1Timer();
    EXPECT_FALSE(main.isVisible());
    const QString pdf = dir.filePath("list/KARTON.pdf");
    EXPECT_EQ(wztest::PdfPageCount(pdf), 4);
    EXPECT_TRUE(wztest::PdfPageText(pdf, 2).contains(QStringLiteral("Fűrész Kft 2")));
    EXPECT_TRUE(wztest::PdfPageText(dir.filePath("list/kiser.pdf"), 1)
                    .contains(QStringLiteral("Kísérő szöveg")));
    // The last-run line keeps neither "PRINT" nor the text file.
    QFile last(dir.filePath("list/utolsolista.ini"));
    ASSERT_TRUE(last.open(QIODevice::ReadOnly));
    EXPECT_FALSE(last.readAll().contains("PRINT"));
}

TEST_F(PagoraMain, PrintSendsNothingWhenAGroupHeaderDoesNotFitOnAPage)
{
    choosePdfPrinter();
    QFile frm(dir.filePath("sema/alap/karton.frm"));
    ASSERT_TRUE(frm.open(QIODevice::ReadOnly));
    QByteArray text = frm.readAll();
    frm.close();
    text.replace("ID=\"SzamlaFej\" top=\"40\" left=\"0\" width=\"645\" height=\"30\"",
                 "ID=\"SzamlaFej\" top=\"40\" left=\"0\" width=\"645\" height=\"1100\"");
    ASSERT_TRUE(frm.open(QIODevice::WriteOnly | QIODevice::Truncate));
    frm.write(text);
    frm.close();
    dialogs.ok(QStringLiteral("\"SzamlaFej\" fejléc nem fér el egy lapon"));
    arguments << QStringLiteral("PRINT");
    TFormPagoraMain main(QStringLiteral("Pagora"), arguments);
    main.FormActivate();
    main.Timer1Timer();
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_FALSE(QFile::exists(dir.filePath("list/KARTON.pdf")));
}

TEST_F(PagoraMain, PrintRefusesADataFileCutShortAndEndsWithAnError)
{
    choosePdfPrinter();
    QFile data(dir.filePath("list/KARTON.xml"));
    ASSERT_TRUE(data.open(QIODevice::ReadOnly));
    const QByteArray whole = data.readAll();
    data.close();
    ASSERT_TRUE(data.open(QIODevice::WriteOnly | QIODevice::Truncate));
    data.write(whole.left(whole.size() / 2));
    data.close();
    dialogs.ok(QStringLiteral("A lista adatállománya hiányos"));
    arguments << QStringLiteral("PRINT");
    TFormPagoraMain main(QStringLiteral("Pagora"), arguments);
    EXPECT_EQ(main.ExitCode(), 0);
    main.FormActivate();
    main.Timer1Timer();
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(main.PageStore().PageCount(), 0);
    EXPECT_FALSE(QFile::exists(dir.filePath("list/KARTON.pdf")));
    EXPECT_EQ(main.ExitCode(), 1);
}

TEST_F(PagoraMain, AMissingFieldListIsReportedAndTheWindowStaysWithNothingPrinted)
{
    QFile::remove(dir.filePath("sema/alap/karton.def"));
    dialogs.ok(QStringLiteral("KARTON.DEF"));
    TFormPagoraMain main(QStringLiteral("Pagora"), arguments);
    main.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return main.Timer1()->isActive(); }, 5000));
    main.Timer1Timer();
    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(main.PageStore().PageCount(), 0);
    ASSERT_EQ(dialogs.asked().size(), 1);
    EXPECT_EQ(dialogs.asked()[0].kind, wz::DialogKind::Error);
    main.close();
}

TEST_F(PagoraMain, PrinterSetupStoresThePanelsSettingsInTheGivenFolder)
{
    const QString folder = dir.filePath("setup/");
    QDir().mkpath(folder);
    TFormPagoraMain main(QStringLiteral("Pagora"), {QStringLiteral("PRINTERSETUP"), folder});
    wztest::whenModal([](QWidget *w) {
        auto *form = qobject_cast<TFormFtPreview *>(w);
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(form->PrintPanelShown());
        TPrintPanel *panel = form->PrintPanel();
        EXPECT_TRUE(panel->gbRange->isHidden());
        EXPECT_TRUE(panel->gbCopies->isHidden());
        EXPECT_TRUE(panel->btnPrint->isHidden());
        panel->edFont->setValue(80);
        panel->edTop->setText(QStringLiteral("3"));
        QTest::mouseClick(panel->btnStore, Qt::LeftButton);
    });
    main.FormActivate();
    EXPECT_FALSE(main.isVisible());
    const TFtPreviewSettings stored = ReadFtPreviewSettings(folder);
    EXPECT_EQ(stored.fontPercent, 80);
    EXPECT_EQ(stored.top, QStringLiteral("3"));
    EXPECT_EQ(stored.left, QStringLiteral("2"));
}

TEST_F(PagoraMain, ThePreviewOffersTheWorkbookExportOfTheReportsWithALayout)
{
    const QString folder = dir.filePath("setup/");
    QDir().mkpath(folder);
    TFormPagoraMain main(QStringLiteral("Pagora"), {QStringLiteral("PRINTERSETUP"), folder});
    EXPECT_TRUE(static_cast<bool>(main.PageStore().XlsHook));
    EXPECT_TRUE(main.PageStore().WorkbookReportIds.startsWith("MELLISTA,KARTON,KIVONATR,"));
    EXPECT_TRUE(main.PageStore().WorkbookReportIds.endsWith(",PARTNER_LISTA2,"));
}

// Started for the printer set-up, the program shows that window alone (no
// empty main window behind it) and ends when it closes.
TEST_F(PagoraMain, ThePrinterSetupIsTheOnlyWindowAndTheRunEndsWithIt)
{
    const QString folder = dir.filePath("setup/");
    QDir().mkpath(folder);
    QStringList shownBeside;
    bool setupShown = false;
    wztest::whenModal([&](QWidget *w) {
        setupShown = true;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top != w && top->isVisible())
                shownBeside << top->objectName();
        auto *form = qobject_cast<TFormFtPreview *>(w);
        ASSERT_NE(form, nullptr);
        QTest::mouseClick(form->PrintPanel()->btnStore, Qt::LeftButton);
    });
    EXPECT_EQ(RunPagora(QStringLiteral("Pagora"), {QStringLiteral("PRINTERSETUP"), folder}), 0);
    EXPECT_TRUE(setupShown);
    EXPECT_TRUE(shownBeside.isEmpty()) << shownBeside.join(' ').toStdString();
    EXPECT_TRUE(QFile::exists(folder + "FtPreview.ini"));
}

TEST_F(PagoraMain, ClosingThePreviewCancelsALongMergeAndTheWindowKeepsResponding)
{
    ASSERT_TRUE(wztest::WriteCardData(
        dir.filePath("list/KARTON.xml"),
        {{"311000", "Hosszú Kft", 3000, false}, {"311001", "Még hosszabb Bt", 3000, false}}));
    TFormPagoraMain main(QStringLiteral("Pagora"), arguments);
    main.FormActivate();
    int counted = 0;
    wztest::whenModal([&](QWidget *w) {
        auto *form = qobject_cast<TFormFtPreview *>(w);
        ASSERT_NE(form, nullptr);
        // Events reach the window while the pages are being made: page
        // through them, then close.
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (main.PageStore().PageCount() >= 3 && form->isVisible()) {
                counted = main.PageStore().PageCount();
                form->NextPageClick();
                form->CloseClick();
            }
        });
        poll.start();
        EXPECT_TRUE(QTest::qWaitFor([form] { return !form->isVisible(); }, 30000));
    });
    main.Timer1Timer();
    EXPECT_GE(counted, 3);
    // No page was begun after the close (6000 lines would make 120).
    EXPECT_LE(main.PageStore().PageCount(), counted + 1);
}

} // namespace
