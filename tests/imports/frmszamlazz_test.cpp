// The invoicing-service import window offscreen: the rule editor, the
// checks before a run, and a spreadsheet run with its work file.

#include "imports/frmszamlazz.h"

#include "core/settings/biginifile.h"
#include "imports/szamlazzbooking.h"
#include "tests/imports/xlshelperpath.h"
#include "tests/support/companydb.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

using namespace wz;

class FrmSzamlazzTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const TProgramSettings &s = ProgramSettings();
        QDir().mkpath(s.PrivateDir);
        QDir().mkpath(s.ProgramDir + "sema/" + s.CompanyAlias);
        ProgramSettings().CompanyName = "Teszt Kft.";
        company.account("311", "V");
    }

    // Every rule with its currency and exempt VAT type.
    void completeRules()
    {
        EnsureSzamlazzRuleTable(company.db);
        company.exec("UPDATE szamlazzatvetel SET afatip2='AM'");
    }

    QString fixture(const QString &name) const
    {
        return QString::fromLocal8Bit(qgetenv("WZUNO_SOURCE_DIR")) + "/tests/data/imports/" + name;
    }

    wztest::XlsHelperOnPath xlsHelper;
    wztest::VoucherTestDb company;
    wztest::ScriptedDialogs dialogs;
};

TEST_F(FrmSzamlazzTest, NewRuleTableStopsTheFirstStart)
{
    TfrmSzamlazz form(company.db, nullptr);
    EXPECT_EQ(company.value("SELECT COUNT(*) FROM szamlazzatvetel"), "9");
    form.edFile->setText(fixture("penzkezelo.csv"));
    dialogs.ok("Minden könyvelési szabály esetén meg kell adni pénznemet és mentes áfatipust!");
    QTest::mouseClick(form.btnStart, Qt::LeftButton);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_FALSE(form.btnPrint->isEnabled());

    form.edFile->setText(fixture("nincs.csv"));
    dialogs.ok("A megadott csv állomány nem elérhető");
    QTest::mouseClick(form.btnStart, Qt::LeftButton);
    form.edFile->setText(fixture("penzkezelo-header-row7.xls"));
    dialogs.ok("A megadott xls állomány nem tartalmaz megfelelő CashMan-Fx adatfeladást");
    QTest::mouseClick(form.btnStart, Qt::LeftButton);
    // A file that crashes the spreadsheet library: the window says so and stays.
    form.edFile->setText(fixture("fuzz-segv-in-open.xls"));
    dialogs.ok("A megadott xls állomány nem olvasható");
    QTest::mouseClick(form.btnStart, Qt::LeftButton);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_TRUE(dialogs.asked().last().text().contains(fixture("fuzz-segv-in-open.xls")));
    EXPECT_TRUE(dialogs.asked().last().text().contains("Az állomány sérült"));
    EXPECT_TRUE(form.btnStart->isEnabled());
    completeRules();
    // A spreadsheet read as an export: the structure message.
    form.edFile->setText(fixture("penzkezelo.csv"));
    dialogs.ok("SZÁMLASZÁM <> ");
    QTest::mouseClick(form.btnStart, Qt::LeftButton);
}

TEST_F(FrmSzamlazzTest, RuleEditorStoresCodesAndAsksBeforeDeleting)
{
    TfrmSzamlazz form(company.db, nullptr);
    EXPECT_FALSE(form.pnlEdit->isEnabled());
    EXPECT_EQ(form.cbSzlatip->currentText(), "Normál számla");
    EXPECT_EQ(form.edNaplo->text(), "P1");
    QTest::mouseClick(form.btnCopy, Qt::LeftButton);
    QTest::mouseClick(form.btnNew, Qt::LeftButton);
    EXPECT_TRUE(form.pnlEdit->isEnabled());
    EXPECT_FALSE(form.Grid->isEnabled());
    EXPECT_FALSE(form.btnStart->isEnabled());
    QTest::mouseClick(form.btnPaste, Qt::LeftButton);
    EXPECT_EQ(form.edTartozik->text(), "311");
    form.cbSzlatip->setCurrentIndex(form.cbSzlatip->findText("Sztornó"));
    form.cbFizmod->setEditText(" bankkártya ");
    form.cbPenznem->setEditText("eur");
    form.edAfatip2->setText("am");
    // A journal numbered automatically is refused as the panel's note says;
    // the rule stays in the panel.
    company.exec("INSERT INTO BIZTIP (EV, AZON, NEV, AUTOSZAM) VALUES (2023, 'K7', 'Kimenő', 'N'),"
                 " (2024, 'K7', 'Kimenő', 'I')");
    form.edNaplo->setText("k7");
    dialogs.ok("Csak kézi számozású naplók lehetnek megadva!");
    QTest::mouseClick(form.btnOK, Qt::LeftButton);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_TRUE(form.pnlEdit->isEnabled());
    EXPECT_EQ(company.value("SELECT COUNT(*) FROM szamlazzatvetel WHERE naplo='K7'"), "0");
    company.exec("UPDATE BIZTIP SET AUTOSZAM='N' WHERE AZON='K7'");
    QTest::mouseClick(form.btnOK, Qt::LeftButton);
    EXPECT_FALSE(form.pnlEdit->isEnabled());
    EXPECT_EQ(company.rows("SELECT szlatip, fizmod, penznem, naplo, fizmodk, afatip, afatip2,"
                           " tartozik, nettok, afak FROM szamlazzatvetel WHERE naplo='K7'"),
              QStringList({"SS|BANKKÁRTYA|EUR|K7|01|N27|AM|311|911|467"}));

    form.Grid->setCurrentIndex(form.Grid->model()->index(9, 0));
    EXPECT_EQ(form.cbSzlatip->currentText(), "Sztornó");
    dialogs.no("Biztosan törli a könyvelési szabályt?");
    QTest::mouseClick(form.btnDelete, Qt::LeftButton);
    EXPECT_EQ(company.value("SELECT COUNT(*) FROM szamlazzatvetel"), "10");
    dialogs.yes("TÖRLÉS");
    QTest::mouseClick(form.btnDelete, Qt::LeftButton);
    EXPECT_EQ(company.value("SELECT COUNT(*) FROM szamlazzatvetel WHERE naplo='K7'"), "0");

    // The window as the bookkeeper sees it, the edit panel open.
    form.resize(900, 760);
    QTest::mouseClick(form.btnModify, Qt::LeftButton);
    form.grab().save("/tmp/wtimports_frmszamlazz.png");
    QTest::mouseClick(form.btnCancel, Qt::LeftButton);
    form.grab().save("/tmp/wtimports_frmszamlazz_closed.png");
}

TEST_F(FrmSzamlazzTest, SpreadsheetRunBooksAndKeepsOnlyTheWorkFileAsBackup)
{
    completeRules();
    const TProgramSettings &s = ProgramSettings();
    TfrmSzamlazz form(company.db, nullptr);
    form.edFile->setText(fixture("penzkezelo.xls"));
    dialogs.yes("Számlaszám tartomány: PK-2024-7 --- PK-2024-8")
        .ok("A feldolgozás befejeződött.\r\n2 számla beolvasva, 2 bizonylat rögzítve, 1 új partner"
            " tárolva.");
    QTest::mouseClick(form.btnStart, Qt::LeftButton);
    ASSERT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(dialogs.asked()[0].text(),
              "Számlaszám tartomány: PK-2024-7 --- PK-2024-8\nSzámla kelte: 2024.03.05 ---"
              " 2024.03.05\nCég: Teszt Kft. (WZUNOTEST)\nIndulhat az adatok beolvasása a"
              " könyvelésbe?");
    EXPECT_TRUE(form.btnPrint->isEnabled());
    EXPECT_TRUE(QFile::exists(s.PrivateDir + "cmfx.csv.bak"));
    EXPECT_FALSE(QFile::exists(s.PrivateDir + "cmfx.csv"));
    EXPECT_EQ(
        company.rows("SELECT TIPUS, BIZSZAM, DEV1, DEV2, FELH, SZOVEG1, ALL2 FROM BIZFEJ ORDER"
                     " BY BIZSZAM"),
        QStringList({"P1|TP24/00007|3500|4445|PKEZEL|Pénzkezelő átvétel|B",
                     "P1|TP24/00008|400|508|PKEZEL|Pénzkezelő átvétel|B"}));
    EXPECT_EQ(company.rows("SELECT PAZON, MEGJ FROM PARTNER"),
              QStringList({"10000000|PENZKEZELO=C-77"}));
    EXPECT_TRUE(form.Memo1->toPlainText().contains("2 számla beolvasva"));
    const TBigIniFile ini(SzamlazzIniPath(s.ProgramDir, s.CompanyAlias));
    EXPECT_EQ(ini.ReadString("SZAMLAZZ", "csvdir", ""),
              QDir::toNativeSeparators(QFileInfo(fixture("penzkezelo.xls")).absolutePath()) + "/");

    // A user's export in a folder called cmfx stays where it is.
    const QString own = s.ProgramDir + "cmfx/export.csv";
    QDir().mkpath(s.ProgramDir + "cmfx");
    QList<QStringList> records{SzamlazzExportColumnNames()};
    ASSERT_TRUE(WriteSzamlazzFile(records, own));
    form.edFile->setText(own);
    dialogs.yes().ok("0 számla beolvasva");
    QTest::mouseClick(form.btnStart, Qt::LeftButton);
    EXPECT_TRUE(QFile::exists(own));
    EXPECT_FALSE(QFile::exists(own + ".bak"));
}

} // namespace
