// The text viewer and the about box, offscreen.
#include "core/forms/formlicensz.h"
#include "core/settings/programsettings.h"
#include "tests/support/scratchprogramdir.h"
#include "tests/support/scripteddialogs.h"

#include "tests/support/qtprinters.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

namespace {

void Put(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Runs the test in the scratch folder, as the program runs in its own.
class InFolder {
public:
    explicit InFolder(const QString &folder) : m_before(QDir::currentPath())
    {
        QDir::setCurrent(folder);
    }
    ~InFolder() { QDir::setCurrent(m_before); }

private:
    QString m_before;
};

TEST(FormLicensz, LoadsPlainTextAndRtf)
{
    ScratchProgramDir dir;
    Put(dir.path() + "a.txt", "\xc1rv\xedzt\xfbr\xf5 sor\r\nm\xe1sodik");
    Put(dir.path() + "b.rtf",
        "{\\rtf1\\ansi\\ansicpg1250 {\\b F\\'e9lk\\'f6v\\'e9r} sz\\'f6veg\\par}");
    TFormLicensz form;

    ASSERT_TRUE(form.LoadFile(dir.path() + "a.txt"));
    EXPECT_EQ(form.RichEdit1->toPlainText(), "Árvíztűrő sor\nmásodik");
    ASSERT_TRUE(form.LoadFile(dir.path() + "b.rtf"));
    EXPECT_TRUE(form.RichEdit1->toPlainText().startsWith("Félkövér szöveg"));
    EXPECT_FALSE(form.LoadFile(dir.path() + "nincs.txt"));
    EXPECT_TRUE(form.RichEdit1->toPlainText().startsWith("Félkövér szöveg"));
}

TEST(FormLicensz, TheEmailButtonShowsOnlyForAnEditableText)
{
    ScratchProgramDir dir;
    for (const bool readOnly : {true, false}) {
        TFormLicensz form;
        form.RichEdit1->setReadOnly(readOnly);
        form.show();
        EXPECT_EQ(form.BtnEmail->isVisible(), !readOnly);
        form.hide();
    }
}

TEST(FormLicensz, LicenceButtons)
{
    ScratchProgramDir dir;
    InFolder here(dir.path());
    Put(dir.path() + "GNUGPLLicence.rtf", "{\\rtf1\\ansi English text\\par}");
    TFormLicensz form;
    form.RichEdit1->setPlainText("előző");
    form.RichEdit1->setReadOnly(false);

    form.BtnGNUGPLLicence->click();
    EXPECT_EQ(form.windowTitle(), "GNU GPL Licence");
    EXPECT_TRUE(form.RichEdit1->isReadOnly());
    EXPECT_TRUE(form.RichEdit1->toPlainText().startsWith("English text"));

    wztest::ScriptedDialogs dialogs;
    dialogs.ok("Fájl nem található");
    form.BtnGNUGPLLicensz->click();
    ASSERT_EQ(dialogs.asked().size(), 1);
    EXPECT_TRUE(dialogs.asked()[0].text().contains("GNUGPLLicensz.rtf"));
    EXPECT_EQ(form.windowTitle(), "GNU GPL Licence");
    EXPECT_TRUE(form.RichEdit1->toPlainText().startsWith("English text"));
}

TEST(FormLicensz, PrintingWaitsForThePrinterSetUp)
{
    ScratchProgramDir dir;
    TFormLicensz form;
    wztest::ScriptedDialogs dialogs;
    dialogs.form("PrinterSetupDialog1", QDialog::Rejected);
    form.BtnPrint->click();
    EXPECT_EQ(dialogs.pending(), 0);
}

TEST(AboutBox, ShowsTheVersionOfTheVersionFile)
{
    ScratchProgramDir dir;
    wz::TProgramSettings saved = wz::ProgramSettings();
    wz::ProgramSettings().ProgramDir = dir.path();
    struct Case {
        QByteArray file; // empty: no verzio.ini
        QString version;
    };
    const Case cases[] = {{QByteArray(), "1.01"}, {"[VERZIO]\r\nVER=2.07\r\n", "2.07"}};
    for (const Case &c : cases) {
        QFile::remove(dir.path() + "verzio.ini");
        if (!c.file.isEmpty())
            Put(dir.path() + "verzio.ini", c.file);
        wz::ReadProgramVersion();
        TAboutBox box("Gyártó Kft.");
        EXPECT_EQ(box.Version->text(), c.version);
        EXPECT_EQ(box.Copyright->text(), "Gyártó Kft.");
        EXPECT_EQ(box.windowTitle(), "Névjegy");
    }
    wz::ProgramSettings() = saved;
}

} // namespace
