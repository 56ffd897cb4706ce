// The form "Devizakészlet átértékelés": its settings file, the name labels,
// a refused check that writes nothing, and a run that shows the list at
// once or first the error panel.
#include "core/settings/biginifile.h"
#include "core/settings/programsettings.h"
#include "optionb/fifo/formdevatert.h"
#include "tests/support/companydb.h"
#include "tests/support/scratchprogramdir.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

using namespace wz;

namespace {

class FormDevAtert : public ::testing::Test {
protected:
    ScratchProgramDir programDir;
    wztest::CompanyDb book{QStringLiteral("wzfa")};
    wztest::ScriptedDialogs dialogs;
    QStringList shown;

    void SetUp() override
    {
        ProgramSettings().ProgramDir = programDir.path();
        ProgramSettings().PrivateDir = programDir.path() + "lst00/";
        book.exec("INSERT INTO CEG (EV, CEGNEV1) VALUES (2024, 'Teszt Kft')");
        book.exec("INSERT INTO BIZTIP (EV, AZON, JELLEG, NEV) VALUES (2024, 'B2', 'BA',"
                  " 'Deviza bank'), (2024, 'AK', 'VE', 'Árfolyam különbözet')");
        book.accounts(2024, {"86:Árfolyamveszteség", "96:Árfolyamnyereség", "384", "455"});
        book.exec("INSERT INTO BIZFEJ (TIPUS, EV, BIZSZAM, HO, DATUM1, DATUM2, DATUM3) VALUES"
                  " ('B2', 2024, 'B2/001', 1, '2024-01-10', '2024-01-10', '2024-01-10'),"
                  " ('B2', 2024, 'B2/003', 3, '2024-03-10', '2024-03-10', '2024-03-10')");
        book.exec("INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, HO, FT, DEV, OSSZEGDEV, KONT1,"
                  " KONT2, PNZNEM) VALUES ('B2', 2024, 'B2/001', 1, 1, 30000, 100, 100, '384',"
                  " '455', 'EUR'), ('B2', 2024, 'B2/003', 1, 3, 30000, 100, 100, '455', '384',"
                  " 'EUR')");
    }
    std::unique_ptr<TfrmDevAtert> form()
    {
        auto f = std::make_unique<TfrmDevAtert>(book.db);
        f->ShowTextListStep = [this](const QString &file) { shown << file; };
        return f;
    }
    static void fill(TfrmDevAtert &f)
    {
        f.SpinEv->setValue(2024);
        f.EditNaplo->setText("B2");
        f.EditAkNaplo->setText("AK");
        f.DateEllenorzes->setDate(QDate(2024, 1, 1));
        f.LookUpNames();
    }
};

TEST_F(FormDevAtert, DefaultsNamesAndTheSettingsFile)
{
    auto f = form();
    EXPECT_EQ(f->windowTitle(), "Devizakészlet átértékelés");
    EXPECT_EQ(f->LabelCeg->text(), "Teszt Kft");
    EXPECT_EQ(f->SpinEv->value(), QDate::currentDate().year());
    EXPECT_FALSE(f->SpinHo1->isEnabled());
    EXPECT_EQ(f->SpinHo2->value(), 12);
    EXPECT_EQ(f->EditNaplo->text(), "F2");
    EXPECT_EQ(f->EditVt->text(), "86");
    EXPECT_EQ(f->EditNyk->text(), "96");
    EXPECT_TRUE(f->CheckKerekit->isChecked());
    EXPECT_EQ(f->LabelNaplo->text(), "???");
    fill(*f);
    EXPECT_EQ(f->LabelNaplo->text(), "Deviza bank");
    EXPECT_EQ(f->LabelVt->text(), "Árfolyamveszteség");
    f->EditNyk->setText("969");
    f->LookUpNames();
    EXPECT_EQ(f->LabelNyk->text(), "???");
    EXPECT_EQ(f->SettingsFile(),
              programDir.path() + "sema/" + book.db.Databasename + "/devatert.ini");

    // A refused check writes not even the settings.
    dialogs.ok("2024.-ik évben nincs ilyen kontírszám!");
    f->BtnOKClick();
    EXPECT_FALSE(QFile::exists(f->SettingsFile()));
    EXPECT_TRUE(shown.isEmpty());

    f->EditNyk->setText("96");
    f->BtnOKClick();
    EXPECT_EQ(shown, QStringList{programDir.path() + "lst00/DEVAT.PRN"});
    EXPECT_TRUE(QFile::exists(programDir.path() + "lst00/DEVAT.PRN"));
    TBigIniFile ini(f->SettingsFile());
    EXPECT_EQ(ini.ReadString("SETUP", "INAPLO", ""), "B2");
    EXPECT_EQ(ini.ReadString("SETUP", "IDATUM", ""), "2024.01.01");
    auto again = form();
    EXPECT_EQ(again->EditAkNaplo->text(), "AK");
    EXPECT_EQ(again->SpinEv->value(), 2024);
    EXPECT_EQ(again->DateEllenorzes->date(), QDate(2024, 1, 1));
}

TEST_F(FormDevAtert, UncoveredChargesShowTheErrorPanelFirst)
{
    book.exec("UPDATE BIZTET SET DEV = 40, OSSZEGDEV = 40 WHERE BIZSZAM = 'B2/001'");
    auto f = form();
    fill(*f);
    f->BtnOKClick();
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_FALSE(f->PanelHiba->isHidden());
    EXPECT_EQ(f->MemoHiba->toPlainText().split('\n'),
              QStringList({"Hibalista:", "", "Hibák száma:  1",
                           "Nincs fedezet a terhelésre: B2 B2/003 = 100.00"}));
    f->BtnHibaOK->click();
    EXPECT_EQ(shown.size(), 1);
    EXPECT_EQ(f->result(), QDialog::Accepted);
}

} // namespace
