// Option program A's VAT form offscreen: its menu, the options file, the
// single-entry refusal, and the listing made from its panel.
#include "vatreturns/formafakim.h"

#include "core/controls/dateedit.h"
#include "core/forms/formsetup.h"
#include "core/settings/biginifile.h"
#include "core/settings/stylesettings.h"
#include "core/sql/namedlock.h"
#include "core/text/codepages.h"
#include "tests/support/scripteddialogs.h"
#include "tests/vatreturns/afakimfixture.h"
#include "vatstatement/formafafelold.h"
#include "vatstatement/vatlistingpanel.h"
#include "vatstatement/vatstatementrun.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

using namespace wz;
using namespace afakimtest;

namespace {

class VatFormA : public AfakimListing {
protected:
    VatFormA()
    {
        TProgramSettings &s = ProgramSettings();
        s.CompanyName = "Teszt Kft.";
        s.WorkstationKey = "LSTA";
        QDir().mkpath(iniFolder());
    }
    ~VatFormA() override { StyleSettings().CR_TAB = 2; }

    QString iniFolder() const { return folder() + "sema/" + wztest::CompanyFolder::companyAlias; }
    QString iniValue(const QString &key) const
    {
        return TBigIniFile(iniFolder() + "/afakim.ini").ReadString("INI", key, "?");
    }

    wztest::ScriptedDialogs dialogs;
};

TEST_F(VatFormA, StartsInTheMenuAndWritesTheOptionsOnEveryOk)
{
    {
        TBigIniFile ini(iniFolder() + "/afakim.ini");
        for (const char *key : {"KLFONBEV", "FELAD", "PARTNER", "NULLA65"})
            ini.WriteBool("INI", key, true);
        ini.UpdateFile();
    }
    StyleSettings().CR_TAB = 1;
    TFormAFAkim form(company.db);
    form.show();
    EXPECT_EQ(form.windowTitle(), "ÁFA kimutatás Teszt Kft.");
    EXPECT_EQ(HelpContextOf(&form), 2400);
    EXPECT_EQ(form.BtnOK->text(), "F9 Rendben");
    EXPECT_TRUE(form.MenuShown());
    EXPECT_FALSE(form.PanelAFAkimkesz->isVisible());
    QStringList items;
    for (int i = 0; i < form.ListBox1->count(); ++i)
        items << form.ListBox1->item(i)->text();
    EXPECT_EQ(items,
              QStringList({"ÁFA kimutatás készítés", "ÁFA zárlat feloldása",
                           "Eddigi végleges ÁFA kimutatások", "ÁFA átvezetés", "ÁFA folyószámla",
                           "Hol szerepelt egy-egy bizonylat?", "EU Adószámos kimutatás"}));
    EXPECT_EQ(form.ListBox1->currentRow(), 0);
    for (QCheckBox *shown :
         {form.cbNEMAFASBEV, form.cbNEMAFASKIAD, form.cbTMKIAD, form.cbkifizetetlen})
        EXPECT_TRUE(shown->isVisible()) << shown->text().toStdString();
    for (QCheckBox *kept : {form.cbKLFONBEV, form.cbFELAD, form.CBpartner})
        EXPECT_FALSE(kept->isVisible()) << kept->text().toStdString();
    EXPECT_TRUE(form.CBpartner->isChecked());

    // The settlement date follows the period end when that field is left.
    form.dateEditidig->SetValue(QDate(2010, 3, 31));
    emit form.dateEditidig->Exited();
    EXPECT_EQ(form.dateEditkiflig->Value(), QDate(2010, 4, 20));

    // The release cancelled: the options are written and the program ends.
    form.cbTMKIAD->setChecked(true);
    form.ListBox1->setCurrentRow(1);
    dialogs.form("FormAFAfelold", QDialog::Rejected);
    QTest::keyClick(form.ListBox1, Qt::Key_F9);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    const struct {
        const char *key, *value;
    } stored[] = {{"NEMAFASBEV", "0"},   {"NEMAFASKIAD", "0"}, {"TMKIAD", "1"},
                  {"KLFONBEV", "1"},     {"FELAD", "1"},       {"PARTNER", "1"},
                  {"KIFIZETETLEN", "0"}, {"NULLA65", "1"}};
    for (const auto &s : stored)
        EXPECT_EQ(iniValue(s.key), s.value) << s.key;
}

TEST_F(VatFormA, EveryMenuItemOpensItsDialogAndThenEndsTheProgram)
{
    const char *const dialogsOfItems[] = {"FormAFAzarDsp", "FormAFAatv", "FormAFAfolyo",
                                          "FormAFAholvolt", "FormEUOssz"};
    for (int item = 2; item <= 6; ++item) {
        SCOPED_TRACE(item);
        TFormAFAkim form(company.db);
        form.show();
        form.ListBox1->setCurrentRow(item);
        dialogs.form(dialogsOfItems[item - 2], QDialog::Rejected);
        form.BtnOKClick();
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(form.result(), QDialog::Accepted);
    }

    // Option A's release opens its own listings of the voucher lines.
    company.exec("CREATE TABLE AFA2013 LIKE AFA2002");
    company.exec("INSERT INTO AFA2013 (SORSZAM, TENYLKIMUT) VALUES (1, '2010H05')");
    vatLine("KI", "0001", 1, "N", "F", "20100510", 100, 25, "2010H05");
    vatLine("KI", "0001", 2, "N", "F", "20100515", 100, 25, "2010K05A");
    TFormAFAkim form(company.db);
    form.ListBox1->setCurrentRow(1);
    dialogs.form("FormAFAfelold", [](QDialog &d) {
        auto &release = static_cast<TFormAFAfelold &>(d);
        release.DateEdit1->SetValue(QDate(2010, 5, 1));
        release.BtnOKClick();
        return release.result();
    });
    form.BtnOKClick();
    EXPECT_EQ(company.rows("SELECT TENYLKIMUT FROM AFA2002 ORDER BY SORSZAM"),
              QStringList({"", "2010K05A"}));
    EXPECT_EQ(company.value("SELECT TENYLKIMUT FROM AFA2013"), "2010H05");
}

TEST_F(VatFormA, EscInTheMenuEndsWithoutAFunctionAndF9OnTheFirstItemShowsTheListing)
{
    {
        TFormAFAkim form(company.db);
        form.show();
        QTest::keyClick(form.ListBox1, Qt::Key_Escape);
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(form.result(), QDialog::Rejected);
    }
    StyleSettings().CR_TAB = 2;
    TFormAFAkim form(company.db);
    form.show();
    EXPECT_EQ(form.BtnOK->text(), "&Rendben");
    QTest::keyClick(form.ListBox1, Qt::Key_F9);
    EXPECT_FALSE(form.MenuShown());
    EXPECT_TRUE(form.PanelAFAkimkesz->isVisible());
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.RbUjtaj->isChecked());
    EXPECT_TRUE(form.RbTeljdatsz->isChecked());
    EXPECT_EQ(form.dateEditKifltol->Value(), QDate(2000, 1, 1));
    EXPECT_EQ(form.PanelAFAkimkesz->CBrendezes->itemText(2), "Napló/Bizonylatszám szerint");

    form.RbKorabbi->setChecked(true);
    form.RbHonapsz->setChecked(true);
    form.PanelAFAkimkesz->EditNaplo->setText("k1");
    form.PanelAFAkimkesz->CBrendezes->setCurrentIndex(2);
    const TVatStatementInputs in = form.ListingInputs();
    EXPECT_EQ(in.Kind, TVatStatementKind::Repetition);
    EXPECT_FALSE(in.ByPerformanceDate);
    EXPECT_EQ(in.JournalFrom, "K1");
    EXPECT_EQ(in.JournalTo, "K1");
    EXPECT_EQ(in.SortOrder, 2);
    EXPECT_EQ(in.WorkstationKey, "LSTA");
    EXPECT_EQ(AfakimListingKindText(in.Kind, in.ByPerformanceDate),
              "Korábbi ismétlése, könyvelési hónap szerint");
}

TEST_F(VatFormA, ASingleEntryCompanyIsSentToItsOwnListing)
{
    const struct {
        const char *taxNumber;
        bool singleEntry;
    } cases[] = {{"12345678141", true},  {"123456781", true}, {"12345678-1-41", false},
                 {"12345678241", false}, {"12345678", false}, {"", false}};
    for (const auto &c : cases)
        EXPECT_EQ(IsSingleEntryTaxNumber(c.taxNumber), c.singleEntry) << c.taxNumber;

    ProgramSettings().CompanyTaxNumber = "12345678141";
    dialogs.ok("Az adószám alapján ez egyszeres könyvelés!");
    TFormAFAkim form(company.db);
    form.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.asked().value(0).lines,
              QStringList({"Az adószám alapján ez egyszeres könyvelés!",
                           "A \"PnzForg.szemlélet\" menüpont kell használni"}));
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Rejected);
    ProgramSettings().CompanyTaxNumber.clear();
}

TEST_F(VatFormA, TheListingPanelRunsTheListingWithTheOptionsOfTheFile)
{
    {
        TBigIniFile ini(iniFolder() + "/afakim.ini");
        ini.WriteBool("INI", "PARTNER", true);
        ini.UpdateFile();
    }
    partner("P1", "Első Partner");
    voucher("KI", "0001", "KI", "2010-03-10", 3);
    vatLine("KI", "0001", 1, "N", "F", "20100310", 1000.40, 270.30);
    postingLine("KI", "0001", 1, "311", "911", "P1", 1270.70);

    TFormAFAkim form(company.db);
    form.show();
    form.BtnOKClick(); // to the listing panel
    form.dateEditIdtol->SetValue(QDate(2012, 12, 1));
    form.dateEditidig->SetValue(QDate(2013, 1, 31));
    dialogs.ok(AfakimYearsText);
    form.BtnOKClick();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(company.rows("SHOW TABLES LIKE 'TOVI%'"), QStringList{});

    // A final listing waits for the one made elsewhere.
    form.dateEditIdtol->SetValue(QDate(2010, 3, 1));
    form.dateEditidig->SetValue(QDate(2010, 3, 31));
    form.RbUjVegleges->setChecked(true);
    {
        TUniSQLDatabase other;
        company.Configure(other);
        TNamedRunLock running(other, VatStatementRunName);
        ASSERT_TRUE(running.Held());
        dialogs.ok(VatRunBusyText);
        form.BtnOKClick();
        EXPECT_TRUE(form.isVisible());
    }
    EXPECT_EQ(company.value("SELECT TENYLKIMUT FROM AFA2002"), "");

    // The informative listing asks the VAT carried in, under the listing's
    // help, and ends with the printouts menu, then the form closes.
    form.RbUjtaj->setChecked(true);
    dialogs.form("FormHozottbekero", [](QDialog &d) {
        EXPECT_EQ(HelpContextOf(&d), 2400);
        return int(QDialog::Accepted);
    });
    dialogs.form("FormTOVIobjPrn", QDialog::Rejected);
    form.BtnOKClick();
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    const QString analytics = DecodeText(report("AFAAnal"), CodePage::Windows1250);
    EXPECT_TRUE(analytics.contains("height=\"030\""));
    EXPECT_TRUE(analytics.contains("WFIELDANALSOR2=          " + QString("Első Partner")))
        << analytics.toStdString();
    EXPECT_EQ(company.value("SELECT NETTOFT FROM AFA2002"), "1000.4");
}

} // namespace
