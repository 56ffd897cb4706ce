// The letter forms: what goes to the report printer, the settings of the
// balance letters, the template-folder override while the form is open, and
// which template "Formátum szerkesztés" opens.
#include "core/report/wreport.h"
#include "core/settings/biginifile.h"
#include "core/settings/programsettings.h"
#include "optionb/letters/formletters.h"
#include "tests/optionb/letters/letterbook.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSpinBox>

using namespace wz;
using letterstest::LetterBook;

namespace {

QString Shipped(const QString &path)
{
    return qEnvironmentVariable("WZUNO_SOURCE_DIR") + "/shipped/" + path;
}

struct Printed {
    QString data, folderA, folderB;
};

class LetterForms : public ::testing::Test {
protected:
    LetterBook book;
    wztest::ScriptedDialogs dialogs;
    QList<Printed> printed;
    QStringList edited;
    QString program;

    void SetUp() override
    {
        program = ProgramSettings().ProgramDir;
        QDir().mkpath(program + "sema/alap");
        QFile::copy(Shipped("Nyelvek.ini"), program + "Nyelvek.ini");
        QFile::copy(Shipped("Penzek.ini"), program + "Penzek.ini");
        QFile::copy(Shipped("sema/alap/Egykoz_HU.frm"),
                    program + "sema/alap/Egykoz_HU.frm");
        book.invoice("K1", "1", 1000, "P0000100", "2024-03-01");
        book.invoice("K1", "2", 500, "P0000100", "2024-05-31", "KI", "EUR");
    }
    template <typename Form> void hook(Form &f)
    {
        f.RunPrinter = [this](const QString &d, const QString &a, const QString &b) {
            printed << Printed{d, a, b};
        };
        f.EditTemplate = [this](const QString &file) { edited << file; };
        for (QDateEdit *d : {f.dateEditesed, f.dateEditteljdat, f.dateEditmost})
            d->setDate(QDate(2024, 6, 30));
        f.EditEv1->setValue(2024);
        f.EditEv2->setValue(2024);
    }
};

TEST_F(LetterForms, BalanceLetterOutputAndSettings)
{
    const QByteArray shipped = [&] {
        QFile f(program + "sema/alap/Egykoz_HU.frm");
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    ProgramSettings().TemplateFolderOverride = program + "lst00/";
    ReportDefinitionFolder() = program + "lst00/";
    {
        TFormEgykozlo form(book.db);
        hook(form);
        form.show();
        EXPECT_TRUE(ProgramSettings().TemplateFolderOverride.isEmpty());
        EXPECT_TRUE(ReportDefinitionFolder().isEmpty());
        EXPECT_EQ(LanguageCode(form.CBNyelv->currentText()), "HU");
        EXPECT_TRUE(form.chbBontott->isVisible());
        form.edtFizmodok->setText("02, 05");
        form.speMoratorium->setValue(12);
        form.chbOrderByPnev->setChecked(true);
        EXPECT_TRUE(form.BtnOKClick());
        ASSERT_EQ(printed.size(), 1);
        EXPECT_EQ(printed[0].data, ProgramSettings().PrivateDir + "Egykoz_HU.xml");
        EXPECT_EQ(printed[0].folderA, program + "sema/WZUNOTESZT/");
        EXPECT_EQ(printed[0].folderB, program + "sema/alap/");
        QFile frm(program + "sema/alap/Egykoz_HU.frm");
        ASSERT_TRUE(frm.open(QIODevice::ReadOnly));
        EXPECT_EQ(frm.readAll(), shipped);
        EXPECT_TRUE(QFile::exists(program + "sema/alap/Egykoz_HU.def"));

        form.chbBontott->setChecked(true);
        EXPECT_TRUE(form.BtnOKClick());
        EXPECT_EQ(printed.last().data, ProgramSettings().PrivateDir + "EgykozAblakos_HU.xml");

        form.CBNyelv->setCurrentIndex(1);
        EXPECT_FALSE(form.chbBontott->isVisible());
        EXPECT_TRUE(form.BtnOKClick());
        EXPECT_EQ(printed.last().data, ProgramSettings().PrivateDir + "Egykoz_EN.xml");
        form.reject();
        EXPECT_EQ(ProgramSettings().TemplateFolderOverride, program + "lst00/");
        EXPECT_EQ(ReportDefinitionFolder(), program + "lst00/");
    }
    ReportDefinitionFolder().clear();
    TBigIniFile ini(CompanySettingsPath());
    EXPECT_EQ(ini.ReadString("EGYKOZ", "PARTNERBONTOTT", ""), "I");
    EXPECT_EQ(ini.ReadString("EGYKOZ", "FIZMODOK", ""), "02, 05");
    EXPECT_EQ(ini.ReadInteger("EGYKOZ", "MORATORIUM", 0), 12);
    EXPECT_TRUE(ini.ReadBool("EGYKOZ", "PNEVSORREND", false));
    TFormEgykozlo again(book.db);
    again.show();
    EXPECT_EQ(again.edtFizmodok->text(), "02, 05");
    EXPECT_TRUE(again.chbBontott->isChecked());
}

TEST_F(LetterForms, BalanceLetterTemplateEditingPrefersCompanyCopy)
{
    TFormEgykozlo form(book.db);
    hook(form);
    form.show();
    form.BtnFrmEditClick();
    QDir().mkpath(program + "sema/WZUNOTESZT");
    QFile::copy(program + "sema/alap/Egykoz_HU.frm", program + "sema/WZUNOTESZT/egykoz_hu.frm");
    form.BtnFrmEditClick();
    EXPECT_EQ(edited, QStringList({program + "sema/alap/Egykoz_HU.frm",
                                   program + "sema/WZUNOTESZT/egykoz_hu.frm"}));
}

TEST_F(LetterForms, NothingOpenGivesNoResult)
{
    TFormEgykozlo form(book.db);
    hook(form);
    form.show();
    form.ChkBoxVevo->setChecked(false);
    dialogs.ok("Nincs eredmény");
    EXPECT_FALSE(form.BtnOKClick());
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_EQ(dialogs.pending(), 0);
}

TEST_F(LetterForms, ReminderInOneCurrency)
{
    TFormFelszolito form(book.db);
    hook(form);
    EXPECT_FALSE(form.ChkBoxSzall->isVisibleTo(&form));
    EXPECT_EQ(form.CBPenznem->currentText(), "HUF");
    form.CBPenznem->setCurrentText("EUR");
    form.show();
    EXPECT_TRUE(form.BtnOKClick());
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printed[0].data, ProgramSettings().PrivateDir + "Felszol_HU.xml");
    QFile data(printed[0].data);
    ASSERT_TRUE(data.open(QIODevice::ReadOnly));
    const QByteArray text = data.readAll();
    EXPECT_TRUE(text.contains("500.00")) << text.toStdString();
    EXPECT_FALSE(text.contains("1 000.00"));
    EXPECT_EQ(form.result(), QDialog::Accepted);
    form.BtnFrmEditClick();
    EXPECT_EQ(edited, QStringList({program + "sema/alap/Felszol_HU.frm"}));

    TFormFelszolito other(book.db);
    hook(other);
    other.CBPenznem->setCurrentText("USD");
    dialogs.ok("Nincs eredmény");
    EXPECT_FALSE(other.BtnOKClick());
    EXPECT_TRUE(book.rows("SHOW TABLES LIKE 'LETTERWSWEGYKOZ'").isEmpty());
}

} // namespace
