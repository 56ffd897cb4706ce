// The journal form driven offscreen by its keys and buttons on a scratch
// company database: what reaches BIZTIP, GAZDES and pnzbiz.ini, the
// refusals, and the chooser.
#include "core/browser/datasetmodel.h"
#include "masterdata/accounts/fksztree.h"
#include "masterdata/journals/formnaplok.h"
#include "tests/support/companydb.h"
#include "tests/support/scratchprogramdir.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

using namespace wz;
using wztest::ScriptedDialogs;
using Mode = TMasterDataForm::EditMode;

namespace {

class JournalForm : public ::testing::Test {
protected:
    ScratchProgramDir programDir;
    wztest::VoucherTestDb t;
    ScriptedDialogs dialogs;

    void TearDown() override { JournalChooserStart().clear(); }

    std::unique_ptr<TFormNaplok> Open(int year = 2024, bool chooser = false)
    {
        auto form = std::make_unique<TFormNaplok>(t.db, year, chooser);
        form->OpenAt(JournalChooserStart());
        form->show();
        QApplication::setActiveWindow(form.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        form->Grid->setFocus();
        return form;
    }
    // Starts a new journal with its code, kind and name typed in.
    void Start(TFormNaplok &form, const QString &code, const QString &kind, const QString &name)
    {
        QTest::keyClick(form.Grid, Qt::Key_Insert);
        ASSERT_EQ(form.Mode(), Mode::New);
        EXPECT_EQ(QApplication::focusWidget(), form.EditAzon);
        QTest::keyClicks(form.EditAzon, code);
        form.ComboJelleg->setCurrentIndex(form.ComboJelleg->findData(kind));
        form.EditNev->setFocus();
        form.EditNev->insert(name);
    }
    void Group(TFormNaplok &form, int group, const QString &debit, const QString &credit,
               const QString &text)
    {
        form.EditTartozik[size_t(group)]->setText(debit);
        form.EditKovetel[size_t(group)]->setText(credit);
        form.EditSzoveg[size_t(group)]->setText(text);
    }
    QString Journal(const QString &code, int year = 2024)
    {
        return t
            .rows(QString("SELECT CONCAT_WS('|', AZON, JELLEG, NEV, AUTOSZAM, TELJKELTE,"
                          " SZAMFORMA, KOVSZAM, PENZNEM, SZAMLAZO, FORINTOSITAS, AFADATUM,"
                          " FELH) FROM BIZTIP WHERE EV=%1 AND AZON='%2'")
                      .arg(year)
                      .arg(code))
            .value(0);
    }
};

TEST_F(JournalForm, ACashJournalWithItsFourDefaultLines)
{
    auto form = Open();
    EXPECT_EQ(form->windowTitle(), "Naplók 2024");
    Start(*form, "p1", "PT", "Házipénztár");
    EXPECT_EQ(form->EditAzon->text(), "P1");
    EXPECT_TRUE(form->GroupPenztar->isVisible());
    EXPECT_EQ(form->GroupBoxes[2]->title(), "Kiadás  Nettó");
    EXPECT_TRUE(form->CheckAtlag->isVisible());
    form->CheckAutoszam->setChecked(true);
    form->EditSzamforma->setText("P1/NNNN");
    form->EditKovszam->setText("P1\\0001");
    form->ComboPenznem->setEditText("huf");
    form->CheckNettoBrutto->setChecked(true);
    form->CheckMegosztando->setChecked(true);
    form->ComboAfadatum->setCurrentIndex(2);
    Group(*form, 0, "3811", "911", "Bevétel");
    Group(*form, 1, "3811", "467", "ÁFA be");
    Group(*form, 2, "5", "3811", "Kiadás");
    Group(*form, 3, "466", "3811", "ÁFA ki");
    form->SpinPeldany->setValue(3);
    QTest::keyClick(form->EditNev, Qt::Key_F9);
    ASSERT_EQ(form->Mode(), Mode::None);

    EXPECT_EQ(Journal("P1"), "P1|PT|Házipénztár|I|N|P1/NNNN|P1/0001|HUF|+|0|2|TESZT");
    EXPECT_EQ(t.rows("SELECT TULAJ, SORSZAM, TARTOZIK, KOVETEL, SZOVEG FROM GAZDES WHERE"
                     " EV=2024 AND AZON='_Tétel' ORDER BY TULAJ, SORSZAM"),
              (QStringList{"P1+|1|3811|911|Bevétel", "P1+|2|3811|467|ÁFA be", "P1-|1|5|3811|Kiadás",
                           "P1-|2|466|3811|ÁFA ki"}));
    EXPECT_TRUE(QString::fromLatin1(t.folder.get("sema/WZUNOTEST/pnzbiz.ini"))
                    .contains("[P1]\r\nPNZBIZPRN=N\r\nPNZBIZPLD=3\r\nPNZBIZPERLAP=3"));
    EXPECT_TRUE(dialogs.asked().isEmpty());

    // F4 shows the stored lines and the switches again.
    QTest::keyClick(form->Grid, Qt::Key_F4);
    ASSERT_EQ(form->Mode(), Mode::Modify);
    EXPECT_TRUE(form->EditAzon->isReadOnly());
    EXPECT_EQ(form->EditKovszam->text(), "P1\\0001");
    EXPECT_EQ(form->EditKovetel[1]->text(), "467");
    EXPECT_EQ(form->SpinPeldany->value(), 3);
    EXPECT_TRUE(form->CheckMegosztando->isChecked());
    // A forint journal cannot be kept at average rate.
    form->CheckAtlag->setChecked(true);
    dialogs.ok("HUF pénznemnél nem lehet átlag átfolyamos kezelés!");
    QTest::keyClick(form->EditNev, Qt::Key_F9);
    EXPECT_EQ(form->Mode(), Mode::Modify);
    form->CheckAtlag->setChecked(false);
    form->EditNev->setText("Pénztár");
    QTest::keyClick(form->EditNev, Qt::Key_F9);
    EXPECT_EQ(form->Mode(), Mode::None);
    EXPECT_EQ(Journal("P1"), "P1|PT|Pénztár|I|N|P1/NNNN|P1/0001|HUF|+|0|2|TESZT");
}

TEST_F(JournalForm, RefusalsAndTheBankMaskWarning)
{
    t.exec("INSERT INTO BIZTIP (EV, AZON, JELLEG, NEV) VALUES (2024, 'K1', 'KI', 'Vevők')");
    auto form = Open();
    Start(*form, "K1", "KI", "Másik");
    dialogs.ok("Már van ilyen Napló ebben az évben!");
    QTest::keyClick(form->EditNev, Qt::Key_F9);
    EXPECT_EQ(form->Mode(), Mode::New);
    EXPECT_EQ(QApplication::focusWidget(), form->ComboJelleg);
    QTest::keyClick(form->EditNev, Qt::Key_Escape);
    EXPECT_EQ(form->Mode(), Mode::None);

    Start(*form, "K2", "", "Jelleg nélkül");
    dialogs.ok("A jelleg nem lehet üres!");
    QTest::keyClick(form->EditNev, Qt::Key_F9);
    EXPECT_EQ(form->Mode(), Mode::New);
    QTest::keyClick(form->EditNev, Qt::Key_Escape);

    // A bank journal without "NNN" is stored after the warning.
    Start(*form, "B1", "BA", "Bank");
    EXPECT_FALSE(form->GroupBoxes[2]->isVisible());
    EXPECT_FALSE(form->EditKovetel[0]->isVisible());
    form->EditSzamforma->setText("B1/NN");
    Group(*form, 0, "384", "", "Jóváírás");
    Group(*form, 1, "", "384", "Terhelés");
    dialogs.ok("Bank bizonylatnál a helyes biz.szám sorrend érdekében");
    QTest::keyClick(form->EditNev, Qt::Key_F9);
    EXPECT_EQ(form->Mode(), Mode::None);
    EXPECT_EQ(dialogs.asked().last().lines.at(1), "javasolt \"NNN\" számforma használata");
    EXPECT_EQ(t.rows("SELECT TULAJ, SORSZAM, TARTOZIK, KOVETEL FROM GAZDES WHERE TULAJ LIKE"
                     " 'B1%' ORDER BY TULAJ, SORSZAM"),
              (QStringList{"B1+|1|384|", "B1+|2||384", "B1-|1||", "B1-|2||"}));
    EXPECT_EQ(Journal("B1"), "B1|BA|Bank|N|N|B1/NN|||V|0|0|TESZT");

    // The same code in another year is accepted.
    auto next = Open(2025);
    Start(*next, "K1", "KI", "Vevők 2025");
    next->EditSzamforma->setText("K1/NNN");
    QTest::keyClick(next->EditNev, Qt::Key_F9);
    EXPECT_EQ(next->Mode(), Mode::None);
    EXPECT_EQ(Journal("K1", 2025), "K1|KI|Vevők 2025|N|N|K1/NNN|||V|0|0|TESZT");
}

TEST_F(JournalForm, APostTheServerRefusesKeepsTheEditOpen)
{
    t.exec("CREATE TRIGGER refuse BEFORE INSERT ON BIZTIP FOR EACH ROW"
           " SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'nem lehet'");
    auto form = Open();
    Start(*form, "K1", "KI", "Vevők");
    dialogs.ok("nem lehet");
    QTest::keyClick(form->EditNev, Qt::Key_F9);
    EXPECT_EQ(form->Mode(), Mode::New);
    EXPECT_EQ(form->EditNev->text(), "Vevők");
    EXPECT_TRUE(t.rows("SELECT AZON FROM BIZTIP").isEmpty());
    EXPECT_TRUE(t.rows("SELECT TULAJ FROM GAZDES").isEmpty());
}

TEST_F(JournalForm, AForintCompanyStoresHuf)
{
    ProgramSettings().CompanyHufOnly = true;
    auto form = Open();
    Start(*form, "V1", "VE", "Vegyes");
    EXPECT_FALSE(form->ComboPenznem->isEnabled());
    EXPECT_EQ(form->ComboPenznem->currentText(), "HUF");
    QTest::keyClick(form->EditNev, Qt::Key_F9);
    EXPECT_EQ(t.value("SELECT PENZNEM FROM BIZTIP WHERE AZON='V1'"), "HUF");
}

TEST_F(JournalForm, F2InADefaultAccountOpensTheAccountChooser)
{
    auto form = Open();
    Start(*form, "K1", "KI", "Vevők");
    form->EditTartozik[0]->setFocus();
    dialogs.form("FormFkszTree", [](QDialog &d) {
        auto &tree = dynamic_cast<TFormFkszTree &>(d);
        EXPECT_EQ(tree.Year, 2024);
        tree.Code = "311";
        return int(QDialog::Accepted);
    });
    QTest::keyClick(form->EditTartozik[0], Qt::Key_F2);
    EXPECT_EQ(form->EditTartozik[0]->text(), "311");
    dialogs.form("FormFkszTree", int(QDialog::Rejected));
    QTest::keyClick(form->EditTartozik[0], Qt::Key_F2);
    EXPECT_EQ(form->EditTartozik[0]->text(), "");
}

TEST_F(JournalForm, TheChooserStartsOnTheTypedCodeAndReturnsTheChosenOne)
{
    t.exec("INSERT INTO BIZTIP (EV, AZON, JELLEG, NEV) VALUES (2024, 'B1', 'BA', 'Bank'),"
           " (2024, 'K1', 'KI', 'Vevők'), (2024, 'P1', 'PT', 'Pénztár')");
    JournalChooserStart() = "K1";
    dialogs.form("FormNaplok", [](QDialog &d) {
        auto &form = dynamic_cast<TFormNaplok &>(d);
        EXPECT_EQ(form.windowTitle(), "Napló választás 2024");
        EXPECT_EQ(form.CurrentKey(), "K1");
        form.Grid->setFocus();
        QTest::keyClick(form.Grid, Qt::Key_Down);
        QTest::keyClick(form.Grid, Qt::Key_F9);
        return form.result();
    });
    QString code = "xx";
    ChooseJournal(t.db, "2024", code);
    EXPECT_EQ(code, "P1");

    dialogs.form("FormNaplok", int(QDialog::Rejected));
    ChooseJournal(t.db, "2024", code);
    EXPECT_EQ(code, "");

    code = "yy";
    ChooseJournal(t.db, "", code); // no year: nothing shown, nothing changed
    EXPECT_EQ(code, "yy");

    JournalChooserStart().clear();
    dialogs.form("FormNaplok", [](QDialog &d) {
        auto &form = dynamic_cast<TFormNaplok &>(d);
        EXPECT_EQ(form.Model->rowCount(), 1);
        form.Choose();
        return form.result();
    });
    ChooseJournalOfKind(t.db, "2024", "BA", code);
    EXPECT_EQ(code, "B1");
}

} // namespace
