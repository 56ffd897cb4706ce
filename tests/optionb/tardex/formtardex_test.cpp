// The list and the forms of the late-payment interest: the report data file
// against a reviewed golden file and the report printer's command line, the
// parameter form's settings file and its company switch, and the
// computation form's grid with its row deletion.
#include "core/controls/currencyedit.h"
#include "core/settings/biginifile.h"
#include "core/settings/programsettings.h"
#include "optionb/tardex/formtardex.h"
#include "optionb/tardex/tardexreport.h"
#include "tests/optionb/tardex/tardexfixture.h"
#include "tests/support/golden.h"
#include "tests/support/ratepagepeer.h"
#include "tests/support/scratchprogramdir.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableView>
#include <QThread>

using namespace wz;
using tardextest::kKey;

namespace {

class TardexForms : public ::testing::Test {
protected:
    ScratchProgramDir programDir;
    tardextest::TardexBook book;
    wztest::ScriptedDialogs dialogs;

    void SetUp() override
    {
        ProgramSettings().ProgramDir = programDir.path();
        ProgramSettings().PrivateDir = programDir.path() + "lst00/";
        book.exec("INSERT INTO CEG (EV, CEGNEV1) VALUES (2013, 'Teszt Kereskedő Kft')");
        book.partner("PART0001", "Alfa Kft", "12345678-2-42", "HU");
        book.partner("PART0002", "Béta Bt", "22345678-2-42", "HU");
        book.invoice("K1/001", 100000, "2013-03-10", "PART0001");
        book.settle("BA", "B/001", "2013-04-09", "K1/001", {100000});
        book.invoice("K1/002", 1000000, "2013-03-10", "PART0001");
        book.settle("BA", "B/002", "2013-04-09", "K1/002", {1000000});
        book.invoice("K1/007", 100000, "2013-03-10", "PART0002");
        book.settle("BA", "B/003", "2013-04-09", "K1/007", {50000, 50000});
    }
    // Writes a stand-in program into the program folder that notes its arguments.
    QString standIn(const QString &name)
    {
        const QString path = programDir.path() + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> \"$0.args\"\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path + ".args";
    }
    static QString argsOf(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    void compute(TFormTardex2 &form, double rate)
    {
        form.Params = tardextest::TardexBook::firstHalf();
        form.EurRate = [rate](const QDate &) { return rate; };
        form.RatesFailed = [] { return false; };
        form.Compute();
    }
};

TEST_F(TardexForms, TheListGoesToTheReportPrinter)
{
    TFormTardex2 form(book.db);
    compute(form, 300.0);
    const TProgramSettings &s = ProgramSettings();
    const TardexReportTarget target{s.ProgramDir, s.PrivateDir, s.CompanyAlias, QDate(2013, 7, 5)};
    const QString data =
        WriteTardexReport(book.db, tardextest::TardexBook::firstHalf(), kKey, target, &form);
    EXPECT_EQ(data, s.PrivateDir + "tardexrep.xml");
    EXPECT_TRUE(QFile::exists(s.ProgramDir + "sema/alap/tardexrep.frm"));
    QFile f(data);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    wztest::ExpectGolden(f.readAll(), "tests/optionb/tardex/golden", "tardexrep.xml");

    const QString args = standIn("PAGORA.EXE");
    EXPECT_TRUE(PrintTardexReport(target));
    EXPECT_EQ(argsOf(args), s.PrivateDir + "tardexrep.xml\n" + s.ProgramDir + "sema/alap/\n" +
                                s.ProgramDir + "sema/" + s.CompanyAlias + "/\n");
}

TEST_F(TardexForms, TheGridAndItsRowDeletion)
{
    TFormTardex2 form(book.db);
    compute(form, 300.0);
    ASSERT_FALSE(form.DBGrid1->isHidden());
    QAbstractItemModel *model = form.DBGrid1->model();
    ASSERT_EQ(model->rowCount(), 4);
    QStringList titles;
    for (int c = 0; c < 16; ++c)
        titles << model->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titles.join(","), "Év,Napló,Bizszám,Eredetibizszám,Esedékesség,Bruttó,Kiegyév,"
                                "Kiegynapló,Kiegybizszám,Kiegydátuma,Fizetve,Késés_kezdete,"
                                "Késett_napok,Százalék,Késedelmi_kamat,Behajtás");
    EXPECT_EQ(form.EditBizszam->text(), "KKHUF1");
    EXPECT_TRUE(form.LabelPartner->text().startsWith("PART0001  Alfa Kft  12345678-2-42"));
    // The second row goes; the third one takes its place.
    form.DBGrid1->selectRow(1);
    form.BtnTorolClick();
    EXPECT_EQ(book.value("SELECT COUNT(*) FROM " + book.table()), "3");
    EXPECT_EQ(book.value("SELECT COUNT(*) FROM " + book.table() + " WHERE bizszam = 'K1/002'"),
              "0");
    EXPECT_EQ(form.DBGrid1->currentIndex().row(), 1);
    // No journal chosen: nothing is booked.
    form.cbNaplo->setCurrentIndex(-1);
    dialogs.ok("Válasszon naplót");
    form.BtnKonyvelClick();
    EXPECT_EQ(book.value("SELECT COUNT(*) FROM BIZFEJ WHERE BIZSZAM LIKE 'KK%'"), "0");
}

// The computation asks the rate page through the hidden rate-download form
// at the site of the settings; unreachable, the recovery costs stay in EUR
// and nothing is booked, reachable, the booking goes through.
TEST_F(TardexForms, TheRatePageOfTheSettingsDecidesTheBooking)
{
    book.exec("INSERT INTO BIZTIP (EV, AZON, JELLEG) VALUES (2013, 'VE', 'VE')");
    auto useSite = [&](const QString &site) {
        TBigIniFile ini(programDir.path() + "WZUNO.INI");
        ini.WriteString("ARFOLYAM", "MNBLAP", site);
        ini.UpdateFile();
    };
    QString deadSite;
    {
        wztest::RatePagePeer gone;
        deadSite = gone.site();
    }
    useSite(deadSite);
    {
        TFormTardex2 form(book.db);
        form.Params = tardextest::TardexBook::firstHalf();
        dialogs.ok("Nem sikerült árfolyamot lekérni az 127.0.0.1 webhelyrol");
        form.Compute();
        EXPECT_EQ(book.value("SELECT COUNT(*) FROM " + book.table() + " WHERE behajtas_eur = 1"),
                  "3");
        form.cbNaplo->setCurrentIndex(form.cbNaplo->findText("VE"));
        dialogs.ok("3 sor behajtási átalánya nincs forintosítva, a könyvelés nem indítható!");
        form.BtnKonyvelClick();
        EXPECT_EQ(book.value("SELECT COUNT(*) FROM BIZFEJ WHERE BIZSZAM LIKE 'KK%'"), "0");
    }
    wztest::RatePagePeer peer;
    peer.setDay("2013.03.08", {{"EUR", "300,00"}});
    useSite(peer.site());
    TFormTardex2 form(book.db);
    form.Params = tardextest::TardexBook::firstHalf();
    form.Compute();
    EXPECT_EQ(book.value("SELECT SUM(behajtas) FROM " + book.table()), "36000");
    form.cbNaplo->setCurrentIndex(form.cbNaplo->findText("VE"));
    form.EditT1->setText("311");
    form.EditK1->setText("9661");
    dialogs.ok(" KKHUF1_1 bizonylat tárolva");
    form.BtnKonyvelClick();
    EXPECT_EQ(book.value("SELECT COUNT(*) FROM BIZTET WHERE BIZSZAM = 'KKHUF1_1'"), "7");
    const TBigIniFile ini(TardexSettingsPath());
    EXPECT_EQ(ini.ReadString("INI2", "K1", ""), "9661");
}

TEST_F(TardexForms, TheParameterFormKeepsItsSettingsAndSwitchesCompany)
{
    TFormTardex1 form(book.db);
    form.FormActivate();
    EXPECT_EQ(form.EditEv->value(), 2013);
    EXPECT_EQ(form.cbKintlevoseg2->currentIndex(), 1);
    EXPECT_FALSE(form.cbKompenzalas->isEnabled());
    form.ceKamat1->SetValue(10.5);
    form.ceBehajtasiAtalany->SetValue(40);
    form.cbFelev->setCurrentIndex(1);
    form.BtnOKClick(); // no computation form: the settings only
    const TBigIniFile ini(TardexSettingsPath());
    EXPECT_EQ(ini.ReadString("INI", "KAMAT1", ""), "1050");
    EXPECT_EQ(ini.ReadString("INI", "FELEV", ""), "1");
    EXPECT_TRUE(TardexSettingsPath().endsWith(ProgramSettings().CompanyAlias + "tardex2013.ini"));

    QString opened;
    form.OpenAddress = [&](const QString &a) { opened = a; };
    emit form.LinkLabel->linkActivated("#");
    EXPECT_TRUE(opened.startsWith("https://"));

    const QString args = standIn("tardex");
    int chosen = 0, ended = 0;
    form.ChooseCompanyStep = [&] { ++chosen; };
    form.EndProgram = [&] { ++ended; };
    form.btnCegClick();
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(ended, 1);
    const QDeadlineTimer deadline(10000);
    while (!QFile::exists(args) && !deadline.hasExpired())
        QThread::msleep(10);
    QThread::msleep(100);
    EXPECT_EQ(argsOf(args), "");
    EXPECT_TRUE(QFile::exists(args));
}

} // namespace
