// The export form offscreen: its defaults and stored folder, the run with
// its messages, the DTD, the file dialog, and a file the system refuses.
#include "core/forms/formlicensz.h"
#include "core/settings/biginifile.h"
#include "core/settings/programsettings.h"
#include "exchange/formxmlexport.h"
#include "tests/exchange/handoverbooks.h"
#include "tests/support/qtprinters.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

using namespace wz;

namespace {

class FormXmlExport : public ::testing::Test {
protected:
    wztest::HandoverBooks b;
    wztest::ScriptedDialogs dialogs;
    wztest::TempFolder out;

    FormXmlExport()
    {
        TProgramSettings &s = ProgramSettings();
        s.CompanyName = "Próba Kft.";
        s.CompanyTaxNumber = "12345678-2-42";
        s.CurrentYear = "2024";
        QDir().mkpath(s.PrivateDir);
        b.head("KI", "KI/0001", "KI");
        b.post("KI", "KI/0001", 1, "311/911", 1000);
    }
    QString storedFolder() const
    {
        return TBigIniFile(UserSettingsPath()).ReadString("XMLEXP", "XMLDIR", "-");
    }
};

TEST_F(FormXmlExport, DefaultsAndTheStoredFolder)
{
    const TProgramSettings &s = ProgramSettings();
    {
        TFormXMLexport form(b.db);
        form.show();
        EXPECT_EQ(form.windowTitle(), "Adat exportálás XML fájlba");
        EXPECT_EQ(form.EditXMLfile->text(), s.ProgramDir + "Próba Kft..xml");
        EXPECT_EQ(form.SpinEv->value(), 2024);
        EXPECT_EQ(form.SpinEv->minimum(), 2002);
        EXPECT_EQ(form.SpinEv->maximum(), 2300);
        EXPECT_EQ(form.SpinHo1->value(), 0);
        EXPECT_EQ(form.SpinHo2->value(), 15);
        EXPECT_EQ(form.LabelProgress->text(), "");
        EXPECT_EQ(form.BtnOK->text(), "&Rendben");
        // Nothing stored yet: the folder of the file field.
        EXPECT_EQ(form.LastFolder(), s.ProgramDir);

        // "Tallózás" starts there and puts the chosen file in the field.
        const QString chosen = out.file("valasztott.xml");
        dialogs.form("SaveDialog1", [&](QDialog &d) {
            auto &dialog = static_cast<QFileDialog &>(d);
            EXPECT_EQ(dialog.directory().absolutePath() + "/", s.ProgramDir);
            EXPECT_EQ(dialog.defaultSuffix(), "xml");
            dialog.selectFile(chosen);
            return int(QDialog::Accepted);
        });
        form.BtnXMLtallozr->click();
        EXPECT_EQ(form.EditXMLfile->text(), chosen);

        dialogs.ok("XML fájl elkészült.");
        QTest::keyClick(form.SpinEv, Qt::Key_F9);
        EXPECT_EQ(dialogs.asked().last().lines, QStringList({"XML fájl elkészült.", chosen}));
        EXPECT_EQ(form.result(), QDialog::Accepted);
        EXPECT_TRUE(out.exists("valasztott.xml"));
    }
    EXPECT_EQ(storedFolder(), out.path());
    TFormXMLexport again(b.db);
    again.show();
    EXPECT_EQ(again.LastFolder(), out.path());
    QTest::keyClick(again.SpinEv, Qt::Key_Escape);
    EXPECT_EQ(again.result(), QDialog::Rejected);
}

TEST_F(FormXmlExport, AnEmptyRangeWritesNoFile)
{
    TFormXMLexport form(b.db);
    form.show();
    form.EditXMLfile->setText(out.file("ures.xml"));
    form.SpinHo1->setValue(4);
    dialogs.ok("Nincs exportálandó adat.");
    form.BtnOK->click();
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_FALSE(out.exists("ures.xml"));
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST_F(FormXmlExport, TheDtdReadOnlyWhenTheProgramFolderHasIt)
{
    TFormXMLexport form(b.db);
    form.BtnDoksi->click();
    EXPECT_TRUE(dialogs.asked().isEmpty());

    QFile::copy(wztest::sourceDir() + "/shipped/feladas.dtd",
                ProgramSettings().ProgramDir + "FELADAS.DTD");
    dialogs.form("FormLicensz", [](QDialog &d) {
        auto &viewer = static_cast<TFormLicensz &>(d);
        EXPECT_EQ(viewer.windowTitle(), "Feladás DTD");
        EXPECT_TRUE(viewer.RichEdit1->isReadOnly());
        EXPECT_TRUE(viewer.PanelGNUGPL->isHidden());
        EXPECT_TRUE(viewer.RichEdit1->toPlainText().contains("<!ELEMENT FELADAS"));
        return int(QDialog::Accepted);
    });
    form.BtnDoksi->click();
    EXPECT_EQ(dialogs.pending(), 0);
}

// A folder the workstation may not write into, and a file that cannot be
// written to its end (the file-size limit of the process, which holds for
// root as well): the message, the older file as it was, the form usable.
TEST_F(FormXmlExport, AFileThatCannotBeWrittenLeavesTheOlderOne)
{
    for (int i = 2; i <= 40; ++i) {
        const QString number = QString("KI/%1").arg(i, 4, 10, QChar('0'));
        b.head("KI", number, "KI");
        b.post("KI", number, 1, "311/911", 1000);
    }
    const QByteArray older = "<FELADAS></FELADAS>\r\n";
    for (const bool permission : {true, false}) {
        SCOPED_TRACE(permission ? "no write permission" : "file-size limit");
        if (permission && geteuid() == 0)
            continue; // root writes anyway
        wztest::TempFolder folder;
        folder.put("feladas.xml", older);
        const QString target = folder.file("feladas.xml");
        TFormXMLexport form(b.db);
        form.show();
        form.EditXMLfile->setText(target);
        dialogs.ok("Nem sikerült az XML fájl írása: " + target);
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        if (permission) {
            QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner);
        } else {
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit small = saved;
            small.rlim_cur = 1024;
            setrlimit(RLIMIT_FSIZE, &small);
        }
        form.BtnOK->click();
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, SIG_DFL);
        QFile::setPermissions(folder.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(folder.get("feladas.xml"), older);
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"feladas.xml"});
        EXPECT_EQ(form.result(), 0);
        EXPECT_TRUE(form.isVisible());
        EXPECT_TRUE(form.BtnOK->isEnabled());
        EXPECT_TRUE(form.PanelInput->isEnabled());

        // Put right, the same form writes it.
        const QString elsewhere = out.file(permission ? "a.xml" : "b.xml");
        form.EditXMLfile->setText(elsewhere);
        dialogs.ok("XML fájl elkészült.");
        form.BtnOK->click();
        EXPECT_TRUE(QFile::exists(elsewhere));
    }
}

} // namespace
