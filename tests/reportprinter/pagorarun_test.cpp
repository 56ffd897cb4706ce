// The preview run of the report printer: last-run file, template look-up and
// load, the fill step, the preview window and the text file after it.
#include "reportprinter/ftpreview.h"
#include "reportprinter/pagorarun.h"
#include "reportprinter/previewform.h"
#include "tests/core/forms/scratchprogramdir.h"
#include "tests/support/qtprinters.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

namespace {

QString dataDir()
{
    return qEnvironmentVariable("WZUNO_SOURCE_DIR") + QStringLiteral("/tests/reportprinter/data/");
}

class PagoraRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir(dir.path()).mkpath(QStringLiteral("list"));
        QDir(dir.path()).mkpath(QStringLiteral("sema/alap"));
        ASSERT_TRUE(QFile::copy(dataDir() + "karton.xml", dir.filePath("list/KARTON.xml")));
        ASSERT_TRUE(QFile::copy(dataDir() + "karton.frm", dir.filePath("sema/alap/karton.frm")));
        ASSERT_TRUE(QFile::copy(dataDir() + "karton.def", dir.filePath("sema/alap/karton.def")));
        commandLine =
            TPagoraCommandLine::Parse({dir.filePath("list/KARTON.xml"), dir.filePath("sema/alap/"),
                                       dir.filePath("sema/ceg/")});
    }

    // Waits for the fill, checks the window and closes it with Esc.
    void closeWhenFilled(const QString &expectedCounter)
    {
        wztest::whenModal([expectedCounter](QWidget *w) {
            auto *form = qobject_cast<TFormFtPreview *>(w);
            ASSERT_NE(form, nullptr);
            EXPECT_EQ(form->windowTitle(), QStringLiteral("Report megjelenítő (K23.05.04)"));
            EXPECT_TRUE(QTest::qWaitFor(
                [form] { return form->Status() == QStringLiteral("Feldolgozva."); }, 5000));
            EXPECT_EQ(form->PageCounter(), expectedCounter);
            QTest::keyClick(form->View(), Qt::Key_Escape);
        });
    }

    ScratchProgramDir programDir;
    QTemporaryDir dir;
    wztest::ScriptedDialogs dialogs;
    TPagoraCommandLine commandLine;
};

TEST_F(PagoraRun, PreviewsTheDataFileWithItsTemplateAndWritesTheLastRunFile)
{
    int sections = -1;
    QString filled;
    closeWhenFilled(QStringLiteral("1/2"));
    RunPreview(QStringLiteral("/opt/wzuno/Pagora"), commandLine,
               [&](const QString &data, const TTemplate &tpl, TFtPreview &store) {
                   filled = data;
                   sections = static_cast<int>(tpl.sections.size());
                   store.BeginDocument(data, QFileInfo(data).absolutePath());
                   store.NewPage();
                   store.AddText(QStringLiteral("Kovács"), {}, 1, 1, 20, 5, 'L', false);
                   store.NewPage();
                   store.EndDocument();
               });
    EXPECT_EQ(filled, commandLine.dataFile);
    EXPECT_EQ(sections, 4);
    QFile last(dir.filePath("list/utolsolista.ini"));
    ASSERT_TRUE(last.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(last.readAll()),
              QStringLiteral("\"/opt/wzuno/Pagora\" \"%1\" \"%2\" \"%3\"\r\n")
                  .arg(commandLine.dataFile, commandLine.folderA, commandLine.folderB));
    // FtPreview.ini lives beside the data file.
    EXPECT_TRUE(QFile::exists(dir.filePath("list/FtPreview.ini")));
    EXPECT_TRUE(dialogs.asked().isEmpty());
}

TEST_F(PagoraRun, MissingTemplateIsReportedAndThePreviewStaysEmpty)
{
    QFile::remove(dir.filePath("sema/alap/karton.def"));
    bool filled = false;
    dialogs.ok(QStringLiteral("KARTON.DEF"));
    closeWhenFilled(QString());
    RunPreview(QStringLiteral("Pagora"), commandLine,
               [&](const QString &, const TTemplate &, TFtPreview &) { filled = true; });
    EXPECT_FALSE(filled);
    ASSERT_EQ(dialogs.asked().size(), 1);
    EXPECT_EQ(dialogs.asked()[0].kind, wz::DialogKind::Error);
}

TEST_F(PagoraRun, TextFileIsShownAfterThePreview)
{
    QFile text(dir.filePath("list/kiser.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("K\xEDs\xE9r\xF5 sz\xF6veg\r\n");
    text.close();
    commandLine.textFile = text.fileName();
    QString shown;
    dialogs.form(QStringLiteral("FormTXTnezo"), [&](QDialog &d) {
        shown = d.findChild<QTextEdit *>()->toPlainText();
        return int(QDialog::Rejected);
    });
    closeWhenFilled(QString());
    RunPreview(QStringLiteral("Pagora"), commandLine, FillEmptyDocument);
    EXPECT_EQ(shown, QStringLiteral("Kísérő szöveg\n"));
}

TEST(PagoraCommandLine, ArgumentsByPositionAndMadeAbsolute)
{
    const TPagoraCommandLine c = TPagoraCommandLine::Parse(
        {QStringLiteral("/l/K.xml"), QStringLiteral("/a/"), QStringLiteral("/b/"),
         QStringLiteral("PRINT"), QStringLiteral("/l/k.txt")});
    EXPECT_EQ(c.dataFile, QStringLiteral("/l/K.xml"));
    EXPECT_EQ(c.folderB, QStringLiteral("/b/"));
    EXPECT_TRUE(c.print);
    EXPECT_EQ(c.textFile, QStringLiteral("/l/k.txt"));
    EXPECT_FALSE(
        TPagoraCommandLine::Parse({QStringLiteral("x"), {}, {}, QStringLiteral("print")}).print);

    EXPECT_EQ(MakeArgumentsAbsolute({QStringLiteral("list/K.xml"), QStringLiteral("sema/alap/"),
                                     QStringLiteral("/abs/"), QStringLiteral("PRINT"),
                                     QStringLiteral("k.txt")},
                                    QStringLiteral("/home/u")),
              QStringList(
                  {"/home/u/list/K.xml", "/home/u/sema/alap/", "/abs/", "PRINT", "/home/u/k.txt"}));
    EXPECT_EQ(MakeArgumentsAbsolute({}, QStringLiteral("/x")), QStringList());
    EXPECT_EQ(PreviewFolderOf(QStringLiteral("/l/K.xml")), QStringLiteral("/l/"));
}

} // namespace
