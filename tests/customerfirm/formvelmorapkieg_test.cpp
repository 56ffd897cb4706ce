// The bonus-contract form driven offscreen on a company database of its own:
// the partner list and its filters, the edit of a supplement record with
// its change log, the checks of a save, "&Mégsem", the tools of the record
// (standard values, zeroing, beneficiary, group contract), the company
// button, the stand-alone login, and the partner form opening it.
#include "core/controls/currencyedit.h"
#include "core/dbcontrols/dbcheckbox.h"
#include "core/dbcontrols/dbedit.h"
#include "core/dbcontrols/dbkodedit.h"
#include "core/settings/biginifile.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlfield.h"
#include "customerfirm/customerfirmservices.h"
#include "customerfirm/formarbevanalpker.h"
#include "customerfirm/formpartcsoplek.h"
#include "customerfirm/formvelmorapkieg.h"
#include "customerfirm/standardvalues.h"
#include "customerfirm/supplementstore.h"
#include "masterdata/operators/formlogin.h"
#include "masterdata/operators/operators.h"
#include "masterdata/partners/formpartlog.h"
#include "masterdata/partners/formpartnerek.h"
#include "tests/customerfirm/supplementdb.h"
#include "tests/support/programend.h"
#include "tests/support/scratchprogramdir.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

#include <functional>
#include <memory>

using namespace wz;
using wztest::ScriptedDialogs;

namespace {

class SupplementForm : public ::testing::Test {
protected:
    ScratchProgramDir programDir;
    wztest::SupplementDb company;
    ScriptedDialogs dialogs;

    void SetUp() override
    {
        company.partner("00000100", "Első Optika Kft");
        company.partner("00000200", "Második Látszerész Bt");
        company.partner("00000300", "Harmadik Kft");
        company.partner("12345600", "Kedvezményezett Zrt");
        company.sale("00000100");
        company.sale("00000200");
        company.record("00000100", 2024, 2024,
                       {"MEGYE='02'", "KORZET='3'", "MANAGER='NAGY'", "BSZTIPUS='SÁVOS'",
                        "BSZSZAM='B-7'", "BSZKELTE='2024-01-10'", "BSZELFOG='2024-01-15'",
                        "BSZSTATUSZ='AKTÍV'", "TARTALEK1='00000100'", "TARTALEK4='I-1'",
                        "SCONTOMORAT=-1", "VALLALEV1=2024"});
    }
    void TearDown() override
    {
        SupplementFormTools() = {};
        SupplementStoreStepHook() = nullptr;
        ProgramSettings().LogEnabled = false;
    }

    std::unique_ptr<TFormVelmorapkieg> Open(const QString &caller = QString())
    {
        auto form = std::make_unique<TFormVelmorapkieg>(company.db);
        form->SupplementCallerFilter = caller;
        form->show();
        QApplication::setActiveWindow(form.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return form;
    }
    // The list's row of a partner made current, as a click would.
    static void Choose(TFormVelmorapkieg &form, const QString &code)
    {
        for (int r = 0; r < form.ListModel().rowCount(); ++r) {
            form.ListModel().MoveToRow(r);
            if (form.CurrentPartner() == code) {
                form.DBGrid1->setCurrentIndex(form.ListModel().index(r, 0));
                return;
            }
        }
        ADD_FAILURE() << "no row of " << code.toStdString();
    }
    static void Type(QLineEdit *field, const QString &text)
    {
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }
    static void TypeAndLeave(QLineEdit *field, const QString &text)
    {
        Type(field, text);
        QTest::keyClick(field, Qt::Key_Tab);
    }
    static QString Field(TFormVelmorapkieg &form, const char *name)
    {
        return form.Record().FieldByName(QLatin1String(name)).AsString();
    }
    QStringList List(TFormVelmorapkieg &form) const
    {
        QStringList codes;
        for (int r = 0; r < form.ListModel().rowCount(); ++r)
            codes << form.ListModel().data(form.ListModel().index(r, 0)).toString();
        return codes;
    }
};

TEST_F(SupplementForm, TheListFollowsTheCallerTheFiltersAndTheSearches)
{
    auto form = Open("P.PAZON='00000200'");
    EXPECT_EQ(List(*form), QStringList{"000002-00"});
    EXPECT_EQ(form->windowTitle(), "VELMORA partnerek 1 .db");
    EXPECT_EQ(form->LabelCim->text(), "Cím: 7621 Pécs Fő u. 1");
    EXPECT_EQ(form->SpinEv->value(), 2024);

    QTest::mouseClick(form->BtnOsszes, Qt::LeftButton);
    EXPECT_EQ(form->windowTitle(), "VELMORA partnerek 4 .db");
    EXPECT_EQ(List(*form),
              (QStringList{"000001-00", "000003-00", "123456-00", "000002-00"})); // by name
    QTest::mouseClick(form->BtnVevok, Qt::LeftButton);
    EXPECT_EQ(form->windowTitle(), "Vevők 2 db.");
    // The second customer has no record for the year.
    QTest::mouseClick(form->BtnHianyos, Qt::LeftButton);
    EXPECT_EQ(form->windowTitle(), "Hiányos vevő adatok 1 db.");
    EXPECT_EQ(List(*form), QStringList{"000002-00"});
    form->SpinEv->setValue(2025); // the first customer's record is of 2024 only
    EXPECT_EQ(form->windowTitle(), "Hiányos vevő adatok 2 db.");

    QTest::mouseClick(form->BtnOsszes, Qt::LeftButton);
    QTest::mouseClick(form->BtnKeresNev, Qt::LeftButton);
    EXPECT_EQ(form->windowTitle(), "Keresés név szerint");
    EXPECT_TRUE(form->EditKeresNev->isEnabled());
    EXPECT_FALSE(form->EditKeresKod->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), form->EditKeresNev);
    QTest::keyClicks(form->EditKeresNev, "Ha");
    EXPECT_EQ(List(*form), QStringList{"000003-00"});
    EXPECT_EQ(form->ListModel().data(form->ListModel().index(0, 0), Qt::BackgroundRole),
              QVariant(QBrush(Qt::yellow)));
    QTest::mouseClick(form->BtnKeresKod, Qt::LeftButton);
    EXPECT_EQ(form->windowTitle(), "Keresés kód szerint");
    QTest::keyClicks(form->EditKeresKod, "0002");
    EXPECT_EQ(List(*form), QStringList{"000002-00"});
    QTest::keyClick(form->EditKeresKod, Qt::Key_Tab);
    EXPECT_FALSE(form->EditKeresKod->isEnabled());
    EXPECT_EQ(form->EditKeresNev->text(), "Második Látszerész Bt"); // the current row's
    QTest::mouseClick(form->BtnOsszes, Qt::LeftButton);
    EXPECT_EQ(List(*form).size(), 4);
    EXPECT_EQ(form->ListModel().data(form->ListModel().index(0, 0), Qt::BackgroundRole),
              QVariant(QBrush(Qt::white)));
}

TEST_F(SupplementForm, ARecordIsShownWithItsBoxesAndNotes)
{
    company.exec("UPDATE PKIEG SET TARTALEK4='I30', SCONTO=2.5, SCONTOMORAT=15, BOGOSZ=3, "
                 "ECOSAV='i', ERTEKH1=1000, ERTEKH2=5000, ERTEKH3=999999999, BSZ2=2, BSZ3=3, "
                 "BKLENCSE='TAMBREL'");
    company.exec("INSERT INTO PINFO VALUES ('00000100', 1, 'második sor'), "
                 "('00000100', 0, 'első sor')");
    auto form = Open("P.PAZON='00000100'");
    EXPECT_EQ(form->EditBszszam->text(), "B-7");
    EXPECT_EQ(form->ComboStatusz->currentText(), "AKTÍV");
    EXPECT_EQ(form->ComboTipus->currentText(), "SÁVOS");
    EXPECT_EQ(form->MemoInfo->toPlainText(), "első sor\nmásodik sor");
    EXPECT_EQ(form->LabelKedvNev->text(), "Első Optika Kft");
    EXPECT_TRUE(form->CheckMegbizhato->isChecked());
    EXPECT_TRUE(form->CheckMoratorium->isChecked());
    EXPECT_EQ(form->EditMoratorium->text(), "30");
    EXPECT_TRUE(form->CheckSconto->isChecked());
    EXPECT_TRUE(form->CheckScontoMorat->isChecked());
    EXPECT_EQ(form->EditScontoMorat->text(), "15");
    EXPECT_TRUE(form->CheckBogo->isChecked());
    EXPECT_TRUE(form->CheckEco->isChecked());
    EXPECT_FALSE(form->CheckGlora->isChecked());
    EXPECT_EQ(form->ComboLencse->currentText(), "TAMBREL");
    EXPECT_EQ(form->EditHatar[2]->Value(), 1000);
    EXPECT_EQ(form->EditHatar[3]->Value(), 5000);
    EXPECT_EQ(form->EditHatar[4]->Value(), 0);
    EXPECT_EQ(form->CommittedBaseYear, 2024);
    EXPECT_FALSE(form->GroupSzerzodes->isEnabled()); // browsing
    EXPECT_FALSE(form->PanelAdatok->isEnabled());
    EXPECT_FALSE(form->BtnRendben->isEnabled());

    // Another year shows that year's record: none.
    form->SpinEv->setValue(2025);
    EXPECT_EQ(form->EditBszszam->text(), "");
    EXPECT_FALSE(form->CheckMegbizhato->isChecked());
    EXPECT_EQ(form->EditHatar[2]->Value(), 0);
    // Coming back to the form sets the current year again.
    form->FormActivate();
    EXPECT_EQ(form->SpinEv->value(), 2024);
    EXPECT_EQ(form->EditBszszam->text(), "B-7");
}

TEST_F(SupplementForm, ANewRecordIsAppendedAndItsFirstSaveLogged)
{
    struct Case {
        bool logEnabled;
        const char *partner;
    };
    for (const Case c : {Case{false, "00000200"}, Case{true, "00000300"}}) {
        SCOPED_TRACE(c.partner);
        ProgramSettings().LogEnabled = c.logEnabled;
        auto form = Open(QString("P.PAZON='%1'").arg(c.partner));
        EXPECT_TRUE(form->Record().IsEmpty());
        QTest::keyClick(form->DBGrid1, Qt::Key_F4);
        ASSERT_TRUE(form->Editing());
        EXPECT_EQ(QApplication::focusWidget(), form->EditKorzet);
        EXPECT_EQ(form->Record().FieldByName("BSZKELTE").AsDate(), QDate::currentDate());
        EXPECT_EQ(form->EditVallalev[1]->text(), "0"); // no committed year seen yet
        EXPECT_EQ(form->EditVallalev[5]->text(), "4");
        EXPECT_FALSE(form->DBGrid1->isEnabled());
        EXPECT_FALSE(form->BtnCeg->isEnabled());
        EXPECT_TRUE(form->BtnNullaz->isEnabled());
        TypeAndLeave(form->EditEvtol, "2024");
        Type(form->EditEvig, "2024");
        QTest::keyClick(form->EditEvig, Qt::Key_F9);
        ASSERT_FALSE(form->Editing());
        EXPECT_EQ(company.raw(QString("SELECT EVTOL, EVIG, ERTEKH1, ERTEKH2, ERTEKH10, BSZ1, "
                                      "TARTALEK1, TARTALEK4, SCONTOMORAT, ECOSAV, MODUSR, "
                                      "MODDAT=CURDATE(), VALLALEV2 FROM PKIEG WHERE PAZON='%1'")
                                  .arg(c.partner)),
                  QStringList{QString("2024|2024|999999999.00|0.00|0.00|0.0|%1|N|-1|N|KOVACS|1|1")
                                  .arg(c.partner)});
        if (c.logEnabled)
            EXPECT_EQ(company.raw("SELECT STATUS, PAZON, EVTOL FROM PARTLOG"),
                      QStringList{"INS|00000300|2024"});
        else
            EXPECT_EQ(company.raw("SHOW TABLES LIKE 'partlog'"), QStringList{});
    }
}

TEST_F(SupplementForm, AnEditLogsTheRecordsBeforeItAndAfterItsSave)
{
    ProgramSettings().LogEnabled = true;
    company.record("00000100", 2020, 2023, {"KORZET='1'"});
    company.record("00000100", 2025, 2027, {"KORZET='5'"});
    auto form = Open("P.PAZON='00000100'");
    QTest::keyClick(form->DBGrid1, Qt::Key_F4);
    ASSERT_TRUE(form->Editing());
    // Written before anything changed.
    EXPECT_EQ(company.raw("SELECT STATUS, KORZET, EVTOL FROM PARTLOG ORDER BY EVTOL"),
              (QStringList{"ORIG|1|2020", "ORIG|3|2024", "ORIG|5|2025"}));
    TypeAndLeave(form->EditKorzet, "4");
    EXPECT_EQ(form->LabelKorzet->text(), "NYUGAT M.O.");
    QTest::mouseClick(form->BtnRendben, Qt::LeftButton);
    ASSERT_FALSE(form->Editing());
    EXPECT_EQ(company.raw("SELECT STATUS, KORZET, EVTOL FROM PARTLOG WHERE STATUS='UPDATED' "
                          "ORDER BY EVTOL"),
              (QStringList{"UPDATED|1|2020", "UPDATED|4|2024", "UPDATED|5|2025"}));
    EXPECT_EQ(company.raw("SELECT COUNT(DISTINCT `TIME`) FROM PARTLOG GROUP BY STATUS"),
              (QStringList{"1", "1"}));
    EXPECT_EQ(form->EditKorzet->text(), "4");
}

// Each case starts an edit of the partner's record, changes what it names
// and confirms with F9 from the field typed last.
TEST_F(SupplementForm, TheSaveChecksSayWhatIsWrongAndWhere)
{
    using Form = TFormVelmorapkieg;
    struct Case {
        const char *name;
        std::function<QWidget *(Form &)> edit; // gives the field F9 is pressed in
        const char *message;                   // empty: saved
        std::function<QWidget *(Form &)> focus;
        bool box = false;
    };
    const auto band = [](Form &f, int row, const QString &threshold, const QString &percent) {
        TypeAndLeave(f.EditHatar[row], threshold);
        TypeAndLeave(f.EditSzazalek[row], percent);
    };
    const Case cases[] = {
        {"negative threshold",
         [&](Form &f) {
             Type(f.EditHatar[2], "-5");
             return f.EditHatar[2];
         },
         "Csak pozitiv számokat adjon meg!", [](Form &f) { return f.EditHatar[2]; }},
        {"threshold below the row before",
         [&](Form &f) {
             band(f, 2, "1000", "2");
             Type(f.EditHatar[3], "500");
             return f.EditHatar[3];
         },
         "Csak növekvő értékhatárokat adhat meg!", [](Form &f) { return f.EditHatar[3]; }},
        {"EVTOL 2005",
         [](Form &f) {
             Type(f.EditEvtol, "2005");
             return f.EditEvtol;
         },
         "Hibás adat az érvényesség kezdetében!", [](Form &f) { return f.EditEvtol; }},
        {"EVIG before EVTOL",
         [](Form &f) {
             Type(f.EditEvig, "2023");
             return f.EditEvig;
         },
         "Hibás adat az érvényesség végében!", [](Form &f) { return f.EditEvig; }},
        {"0.5 percent rounds to 0",
         [&](Form &f) {
             TypeAndLeave(f.EditHatar[2], "1000");
             Type(f.EditSzazalek[2], "0.5");
             return f.EditSzazalek[2];
         },
         "Minden értékhatárhoz adjon meg % -ot!", [](Form &f) { return f.EditSzazalek[2]; }},
        {"1.5 percent rounds to 2",
         [&](Form &f) {
             TypeAndLeave(f.EditHatar[2], "1000");
             Type(f.EditSzazalek[2], "1.5");
             return f.EditSzazalek[2];
         },
         "",
         {}},
        {"percentage without threshold",
         [](Form &f) {
             Type(f.EditSzazalek[4], "3");
             return f.EditSzazalek[4];
         },
         "Csak értékhatárral adjon meg % -ot!", [](Form &f) { return f.EditSzazalek[4]; }},
        {"working year outside the interval",
         [](Form &f) {
             TypeAndLeave(f.EditEvtol, "2020");
             Type(f.EditEvig, "2023");
             return f.EditEvig;
         },
         "Nem lehet felvinni a szerződést a megadott érvényesség intervallummal, mert a "
         "jelenleg kiválaszott év azon kívül esik!",
         [](Form &f) { return f.EditEvtol; }},
        {"corrections without a lens type",
         [](Form &f) {
             TypeAndLeave(f.EditBkfh[1], "5");
             Type(f.EditBksz[1], "2");
             return f.EditBksz[1];
         },
         "Ha a lencsetipus nincs kiválasztva, akkor nem lehet bonusz korrekciót megadni!",
         [](Form &f) { return f.ComboLencse; }},
        {"correction without growth",
         [](Form &f) {
             f.ComboLencse->setCurrentIndex(1);
             Type(f.EditBksz[2], "2");
             return f.EditBksz[2];
         },
         "Csak értékhatárral adjon meg % -ot!", [](Form &f) { return f.EditBksz[2]; }},
        {"accepted before the contract date",
         [](Form &f) {
             Type(f.DateBszelfog, "20240105");
             return f.DateBszelfog;
         },
         "Bónusz szerződés kelte nem lehet nagyobb az elfogadta dátumánál",
         [](Form &f) { return f.DateBszkelte; }, true},
        {"a planned contract may be accepted before",
         [](Form &f) {
             f.ComboStatusz->setEditText("TERVEZETT");
             Type(f.DateBszelfog, "20240105");
             return f.DateBszelfog;
         },
         "",
         {}},
    };
    auto form = Open("P.PAZON='00000100'");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTest::keyClick(form->DBGrid1, Qt::Key_F4);
        ASSERT_TRUE(form->Editing());
        QWidget *last = c.edit(*form);
        if (QString(c.message).isEmpty()) {
            QTest::keyClick(last, Qt::Key_F9);
            EXPECT_FALSE(form->Editing());
            EXPECT_EQ(dialogs.pending(), 0);
            continue;
        }
        dialogs.ok(c.message);
        QTest::keyClick(last, Qt::Key_F9);
        ASSERT_FALSE(dialogs.asked().isEmpty());
        EXPECT_EQ(dialogs.asked().last().lines.value(0), c.message);
        EXPECT_EQ(dialogs.asked().last().kind, c.box ? DialogKind::Box : DialogKind::Error);
        EXPECT_TRUE(form->Editing());
        EXPECT_EQ(QApplication::focusWidget(), c.focus(*form));
        QTest::mouseClick(form->BtnMegsem, Qt::LeftButton);
        ASSERT_FALSE(form->Editing());
    }
    EXPECT_EQ(company.raw("SELECT BSZ2, ERTEKH1, BSZSTATUSZ, BSZELFOG FROM PKIEG"),
              QStringList{"1.5|1000.00|TERVEZETT|2024-01-05"});
}

TEST_F(SupplementForm, TheBandsAreStoredAsUpperLimits)
{
    struct Case {
        const char *name;
        QList<std::pair<int, int>> rows; // row, threshold (percent: row)
        const char *stored;
        double shownRow3;
    };
    const Case cases[] = {
        {"two bands",
         {{2, 1000}, {3, 5000}},
         "1000.00|5000.00|999999999.00|0.00|0.00|0.0|2.0|3.0",
         5000},
        {"row 3 under an empty row 2",
         {{3, 5000}},
         "999999999.00|0.00|999999999.00|0.00|0.00|0.0|0.0|3.0",
         0},
    };
    auto form = Open("P.PAZON='00000100'");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        company.exec("UPDATE PKIEG SET ERTEKH1=0, ERTEKH2=0, ERTEKH3=0, BSZ1=0, BSZ2=0, BSZ3=0");
        form->FormActivate();
        QTest::keyClick(form->DBGrid1, Qt::Key_F4);
        for (const auto &[row, threshold] : c.rows) {
            TypeAndLeave(form->EditHatar[row], QString::number(threshold));
            TypeAndLeave(form->EditSzazalek[row], QString::number(row));
        }
        QTest::mouseClick(form->BtnRendben, Qt::LeftButton);
        ASSERT_FALSE(form->Editing());
        EXPECT_EQ(company.raw("SELECT ERTEKH1, ERTEKH2, ERTEKH3, ERTEKH4, ERTEKH10, BSZ1, BSZ2, "
                              "BSZ3 FROM PKIEG"),
                  QStringList{c.stored});
        EXPECT_EQ(form->EditHatar[3]->Value(), c.shownRow3);
    }
}

TEST_F(SupplementForm, CancelDropsTheEditsForGood)
{
    auto form = Open("P.PAZON='00000100'");
    QTest::keyClick(form->DBGrid1, Qt::Key_F4);
    TypeAndLeave(form->EditBszszam, "X-1");
    form->MemoInfo->setPlainText("eldobott megjegyzés");
    form->CheckMegbizhato->click();
    QTest::mouseClick(form->BtnMegsem, Qt::LeftButton);
    ASSERT_FALSE(form->Editing());
    EXPECT_EQ(form->EditBszszam->text(), "B-7");
    EXPECT_EQ(form->MemoInfo->toPlainText(), "");
    EXPECT_TRUE(form->CheckMegbizhato->isChecked());
    // A later save does not bring them back; Esc cancels the same way.
    QTest::keyClick(form->DBGrid1, Qt::Key_F4);
    TypeAndLeave(form->EditBszszam, "X-2");
    QTest::keyClick(form->EditMegye, Qt::Key_Escape);
    ASSERT_FALSE(form->Editing());
    QTest::keyClick(form->DBGrid1, Qt::Key_F4);
    QTest::mouseClick(form->BtnRendben, Qt::LeftButton);
    ASSERT_FALSE(form->Editing());
    EXPECT_EQ(company.raw("SELECT BSZSZAM, TARTALEK4 FROM PKIEG"), QStringList{"B-7|I-1"});
    EXPECT_EQ(company.raw("SELECT COUNT(*) FROM PINFO"), QStringList{"0"});
}

TEST_F(SupplementForm, AFailedSaveKeepsTheEditAndTheStoredRows)
{
    company.exec("INSERT INTO PINFO VALUES ('00000100', 0, 'régi')");
    auto form = Open("P.PAZON='00000100'");
    QTest::keyClick(form->DBGrid1, Qt::Key_F4);
    TypeAndLeave(form->EditBszszam, "X-1");
    form->MemoInfo->setPlainText("új első\núj második");
    SupplementStoreStepHook() = [](const QString &step) {
        if (step == "notesdeleted")
            throw EDatabaseError("MySQL Error a lemez megtelt");
    };
    dialogs.ok("MySQL Error a lemez megtelt");
    QTest::mouseClick(form->BtnRendben, Qt::LeftButton);
    EXPECT_TRUE(form->Editing());
    EXPECT_EQ(company.raw("SELECT BSZSZAM FROM PKIEG"), QStringList{"B-7"});
    EXPECT_EQ(company.raw("SELECT SORSZAM, TXT FROM PINFO"), QStringList{"0|régi"});
    SupplementStoreStepHook() = nullptr;
    QTest::mouseClick(form->BtnRendben, Qt::LeftButton);
    EXPECT_FALSE(form->Editing());
    EXPECT_EQ(company.raw("SELECT BSZSZAM FROM PKIEG"), QStringList{"X-1"});
    EXPECT_EQ(company.raw("SELECT SORSZAM, TXT FROM PINFO ORDER BY SORSZAM"),
              (QStringList{"0|új első", "1|új második"}));
}

TEST_F(SupplementForm, StandardValuesStoredInOnePartnerLoadInAnother)
{
    company.exec("UPDATE PKIEG SET BKLENCSE='TAMBREL', BKFH5=25, BKSZ5=5, BKFH6=40, BKSZ6=6");
    company.record("00000200", 2024, 2024, {"BKFH6=30", "BKSZ6=3"});
    auto form = Open();
    Choose(*form, "00000100");
    QTest::keyClick(form->DBGrid1, Qt::Key_F4);
    for (int row = 2; row <= 10; ++row) {
        TypeAndLeave(form->EditHatar[row], QString::number(row * 1000));
        TypeAndLeave(form->EditSzazalek[row], QString::number(row) + ".5");
    }
    for (int k = 1; k <= 4; ++k) {
        TypeAndLeave(form->EditBkfh[k], QString::number(k * 5));
        TypeAndLeave(form->EditBksz[k], QString::number(k));
    }
    TypeAndLeave(form->EditEvig, "2025");
    QTest::mouseClick(form->BtnMegjegyez, Qt::LeftButton);
    const QString file = StandardValuesFile(company.db.Databasename);
    ASSERT_TRUE(QFile::exists(file)) << file.toStdString();
    QTest::mouseClick(form->BtnMegsem, Qt::LeftButton);

    Choose(*form, "00000200");
    QTest::keyClick(form->DBGrid1, Qt::Key_F4);
    QTest::mouseClick(form->BtnStandart, Qt::LeftButton);
    for (int row = 2; row <= 10; ++row) {
        EXPECT_EQ(form->EditHatar[row]->Value(), row * 1000) << row;
        EXPECT_EQ(form->Record().FieldByName(QString("BSZ%1").arg(row)).AsFloat(), row + 0.5);
    }
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(form->Record().FieldByName(QString("BKFH%1").arg(k)).AsFloat(), k * 5) << k;
        EXPECT_EQ(form->Record().FieldByName(QString("BKSZ%1").arg(k)).AsFloat(), k) << k;
    }
    EXPECT_EQ(Field(*form, "BKFH6"), "30"); // corrections 6 .. 9 are not standard values
    EXPECT_EQ(form->EditEvtol->text(), "2024");
    EXPECT_EQ(form->EditEvig->text(), "2025");
    EXPECT_EQ(form->ComboStatusz->currentText(), "AKTÍV");
    EXPECT_EQ(form->ComboTipus->currentText(), "ÉRTÉKHATÁROS");
    EXPECT_EQ(form->Record().FieldByName("BSZKELTE").AsDate(), QDate::currentDate());

    // Zeroing clears the contract's number, dates and bands; the rest stays.
    TypeAndLeave(form->EditBszszam, "S-1");
    QTest::mouseClick(form->BtnNullaz, Qt::LeftButton);
    EXPECT_EQ(form->EditBszszam->text(), "");
    EXPECT_EQ(Field(*form, "BSZKELTE"), "");
    EXPECT_EQ(form->EditHatar[5]->Value(), 0);
    EXPECT_EQ(Field(*form, "BSZ5"), "0");
    EXPECT_EQ(Field(*form, "BKFH5"), "25");
    EXPECT_EQ(form->ComboStatusz->currentText(), "AKTÍV");
    form->ComboLencse->setCurrentIndex(1);
    QTest::mouseClick(form->BtnRendben, Qt::LeftButton);
    EXPECT_FALSE(form->Editing());
    EXPECT_EQ(company.raw("SELECT BSZSTATUSZ, BSZSZAM, BSZKELTE, ERTEKH1, BKFH5 FROM PKIEG WHERE "
                          "PAZON='00000200'"),
              QStringList{"AKTÍV|<null>|<null>|999999999.00|25.00"}); // left as they were
}

TEST_F(SupplementForm, TheBeneficiaryIsACodeOfThePartnersGroup)
{
    company.partner("00001200", "Kétjegyű Kft");
    company.partner("87654321", "Nyolcjegyű Kft");
    company.partner("00000400", "Más Csoport Kft");
    company.record("00000400", 2020, 2020, {"PGROUP='MAS'"});
    auto form = Open("P.PAZON='00000100'");
    QTest::keyClick(form->DBGrid1, Qt::Key_F4);
    struct Case {
        const char *typed;
        const char *stored;
        const char *name;
    };
    for (const Case &c :
         {Case{"123456", "12345600", "Kedvezményezett Zrt"}, Case{"12", "00001200", "Kétjegyű Kft"},
          Case{"87654321", "87654321", "Nyolcjegyű Kft"}, Case{"999999", "99999900", ""}}) {
        SCOPED_TRACE(c.typed);
        TypeAndLeave(form->EditKedvezmenyezett, c.typed);
        EXPECT_EQ(form->EditKedvezmenyezett->text(), c.stored);
        EXPECT_EQ(form->LabelKedvNev->text(), c.name);
    }
    dialogs.ok("A megadott kedvezményezett másik csoportba tartozik!");
    TypeAndLeave(form->EditKedvezmenyezett, "000004");
    EXPECT_EQ(form->EditKedvezmenyezett->text(), "");
    EXPECT_EQ(form->LabelKedvNev->text(), "");

    // "&Keresés": the name search, an apostrophe in the name.
    company.partner("00000500", "O'Brien Optika");
    company.partner("00000600", "O'Neil Bt");
    company.partner("00000700", "Oszkár Kft");
    dialogs.form("FormArbevanalPker", [](QDialog &d) {
        auto &search = static_cast<TFormArbevanalPker &>(d);
        search.EditNev->setText("O'");
        EXPECT_EQ(search.List().RecordCount(), 2);
        search.Grid->setCurrentIndex(search.Grid->model()->index(1, 0));
        search.BtnOKClick();
        return search.result();
    });
    QTest::mouseClick(form->BtnKeresKedv, Qt::LeftButton);
    EXPECT_EQ(form->EditKedvezmenyezett->text(), "00000600");
    EXPECT_EQ(form->LabelKedvNev->text(), "O'Neil Bt");
    // An empty list changes nothing.
    dialogs.form("FormArbevanalPker", [](QDialog &d) {
        auto &search = static_cast<TFormArbevanalPker &>(d);
        search.EditNev->setText("Nincs ilyen");
        search.BtnOKClick();
        EXPECT_EQ(search.ChosenCode(), "");
        return search.result();
    });
    QTest::mouseClick(form->BtnKeresKedv, Qt::LeftButton);
    EXPECT_EQ(form->EditKedvezmenyezett->text(), "00000600");
    QTest::mouseClick(form->BtnRendben, Qt::LeftButton);
    EXPECT_EQ(company.raw("SELECT TARTALEK1 FROM PKIEG WHERE PAZON='00000100'"),
              QStringList{"00000600"});
}

TEST_F(SupplementForm, LeavingTheGroupCopiesTheGroupsContract)
{
    company.record("00000300", 2022, 2023,
                   {"PGROUP='LANC'", "BSZSZAM='CS-1'", "BSZSTATUSZ='AKTÍV'",
                    "BSZTIPUS='ÉRTÉKHATÁROS'", "BSZKELTE='2022-01-03'", "BSZELFOG='2022-01-04'",
                    "ERTEKH1=2000", "ERTEKH2=999999999", "BSZ1=0", "BSZ2=4", "ERTEKH10=7",
                    "BSZ10=7"});
    for (int k = 3; k <= 9; ++k)
        company.exec(QString("UPDATE PKIEG SET ERTEKH%1=0, BSZ%1=0 WHERE PAZON='00000300'").arg(k));
    company.record("00000200", 2022, 2023, {"PGROUP='URES'", "BSZSZAM='U-1'"});
    auto form = Open("P.PAZON='00000100'");
    QTest::keyClick(form->DBGrid1, Qt::Key_F4);
    TypeAndLeave(form->EditHatar[2], "300");
    TypeAndLeave(form->EditCsoport, "URES"); // no contract with a band: the thresholds reload
    EXPECT_EQ(form->EditBszszam->text(), "B-7");
    EXPECT_EQ(form->EditHatar[2]->Value(), 0);
    TypeAndLeave(form->EditCsoport, "LANC");
    EXPECT_EQ(form->EditBszszam->text(), "CS-1");
    EXPECT_EQ(form->ComboTipus->currentText(), "ÉRTÉKHATÁROS");
    EXPECT_EQ(form->DateBszkelte->text(), "2022.01.03");
    EXPECT_EQ(form->EditHatar[2]->Value(), 2000);
    EXPECT_EQ(Field(*form, "BSZ10"), "0"); // band 10 is not copied
    TypeAndLeave(form->EditEvtol, "2024");
    QTest::mouseClick(form->BtnRendben, Qt::LeftButton);
    EXPECT_FALSE(form->Editing());
    EXPECT_EQ(company.raw("SELECT PGROUP, BSZSZAM, ERTEKH1, ERTEKH2, BSZ2 FROM PKIEG WHERE "
                          "PAZON='00000100'"),
              QStringList{"LANC|CS-1|2000.00|999999999.00|4.0"});
}

TEST_F(SupplementForm, AGroupWhoseContractsDifferIsReportedAfterTheSave)
{
    company.record("00000300", 2024, 2024, {"PGROUP='LANC'", "BSZSZAM='CS-2'"});
    auto form = Open("P.PAZON='00000100'");
    QTest::keyClick(form->DBGrid1, Qt::Key_F4);
    TypeAndLeave(form->EditCsoport, "LANC");
    dialogs.ok("Ellenörizze a csoporthoz tartozó bónusz szerződéseket, mert nem egyformák!");
    QTest::mouseClick(form->BtnRendben, Qt::LeftButton);
    EXPECT_FALSE(form->Editing());
    EXPECT_EQ(dialogs.asked().last().kind, DialogKind::Box);
    EXPECT_EQ(company.raw("SELECT PGROUP FROM PKIEG WHERE PAZON='00000100'"), QStringList{"LANC"});
}

TEST_F(SupplementForm, TheLaterToolsWaitForTheirFunctions)
{
    auto form = Open("P.PAZON='00000100'");
    for (QPushButton *b :
         {form->BtnKeresCsoport, form->BtnNyomtatas, form->BtnHibaLista, form->BtnPartnerCsoport,
          form->BtnCimlista, form->BtnExcel, form->BtnEvnyitas}) {
        SCOPED_TRACE(b->text().toStdString());
        EXPECT_TRUE(b->isVisible());
        EXPECT_FALSE(b->isEnabled());
    }
    QStringList ran;
    SupplementFormTools().dataSheet = [&](TFormVelmorapkieg &f) {
        ran << f.CurrentPartner() + " " + QString::number(f.WorkingYear());
        f.SpinEv->setValue(2030);
    };
    SupplementFormTools().chooseGroup = [](TFormVelmorapkieg &) {
        return std::optional<QString>("LANC");
    };
    form->FormActivate();
    ASSERT_TRUE(form->BtnNyomtatas->isEnabled());
    QTest::mouseClick(form->BtnNyomtatas, Qt::LeftButton);
    EXPECT_EQ(ran, QStringList{"00000100 2024"});
    EXPECT_EQ(form->SpinEv->value(), 2024); // coming back sets the year again
    company.exec("UPDATE PKIEG SET PGROUP='LANC'");
    QTest::mouseClick(form->BtnOsszes, Qt::LeftButton);
    QTest::mouseClick(form->BtnKeresCsoport, Qt::LeftButton);
    EXPECT_EQ(List(*form), QStringList{"000001-00"});
    QTest::keyClick(form->DBGrid1, Qt::Key_F4);
    EXPECT_FALSE(form->BtnNyomtatas->isEnabled()); // not while editing
}

// The customer firm's services plug in every tool; the group tree closed
// without a double click leaves the list as it was.
TEST_F(SupplementForm, TheServicesPlugInTheToolsAndTheGroupTreeChooses)
{
    InstallCustomerFirmServices();
    struct Unplug {
        ~Unplug() { partnerHooks().supplementForm = nullptr; }
    } unplug;
    company.exec("UPDATE PKIEG SET PGROUP='LANC'");
    auto form = Open();
    for (QPushButton *b :
         {form->BtnKeresCsoport, form->BtnNyomtatas, form->BtnHibaLista, form->BtnPartnerCsoport,
          form->BtnCimlista, form->BtnExcel, form->BtnEvnyitas})
        EXPECT_TRUE(b->isEnabled()) << b->text().toStdString();
    const QStringList all = List(*form);
    ASSERT_EQ(all.size(), 4);
    dialogs.form("FormPartcsoplek", int(QDialog::Rejected));
    QTest::mouseClick(form->BtnKeresCsoport, Qt::LeftButton);
    EXPECT_EQ(List(*form), all);
    dialogs.form("FormPartcsoplek", [](QDialog &d) {
        auto &tree = static_cast<TFormPartcsoplek &>(d);
        tree.FormActivate();
        tree.TreeDblClick(tree.Tree->topLevelItem(0)->child(0)->child(0));
        return tree.result();
    });
    QTest::mouseClick(form->BtnKeresCsoport, Qt::LeftButton);
    EXPECT_EQ(List(*form), QStringList{"000001-00"});
    EXPECT_EQ(dialogs.pending(), 0);
}

TEST_F(SupplementForm, TheLogAndTheCompanyButtons)
{
    auto form = Open("P.PAZON='00000100'");
    EXPECT_EQ(form->BtnCeg->text(), "VELMORA Kft");
    form->SpinEv->setValue(2025);
    dialogs.form("FormPartlog", [](QDialog &d) {
        EXPECT_EQ(static_cast<TFormPartlog &>(d).EditKod->text(), "000001-00");
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(form->BtnNaplo, Qt::LeftButton);
    EXPECT_EQ(form->SpinEv->value(), 2024);

    dialogs.ok("Újra kell inditani a programot!");
    QTest::mouseClick(form->BtnCeg, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Rejected);
}

// Started on its own, the form asks for the login: an operator without the
// rights 1, 2 and 4 may not go on.
TEST_F(SupplementForm, TheStandAloneLoginNeedsRightOneTwoOrFour)
{
    EnsureOperatorsTable(company.db);
    company.exec("INSERT INTO DOLGOZO (DOLGOZO, MEGN, JOGOK1, JOGOK2, JOGOK3, JOGOK4, JOGOK5, "
                 "JOGOK6) VALUES ('SALES', 'Üzletkötő', 'N', 'N', 'I', 'N', 'I', 'I'), "
                 "('MENEDZSER', 'Menedzser', 'N', 'N', 'N', 'I', 'N', 'N')");
    SetOperatorPassword(company.db, "SALES", "titok");
    SetOperatorPassword(company.db, "MENEDZSER", "titok");
    const auto login = [this](const QString &code) {
        dialogs.form("FormLogin", [code](QDialog &d) {
            auto &form = static_cast<TFormLogin &>(d);
            form.EditKod->setText(code);
            form.EditJelszo->setText("titok");
            form.BtnOKClick();
            return form.result();
        });
    };
    ProgramSettings().CurrentUser.clear();
    QDir().mkpath(ProgramSettings().PrivateDir); // the login remembers its code there
    {
        TFormVelmorapkieg form(company.db);
        login("SALES");
        dialogs.ok("Ön nem használhatja ezt a programot.");
        wztest::ThrowOnProgramEnd end;
        EXPECT_THROW(form.FormActivate(), wztest::ProgramEnded);
    }
    TFormVelmorapkieg form(company.db);
    login("MENEDZSER");
    form.FormActivate();
    EXPECT_EQ(ProgramSettings().CurrentUser, "MENEDZSER");
    EXPECT_EQ(form.ListModel().rowCount(), 4);
}

TEST_F(SupplementForm, ThePartnerFormOpensItForItsPartner)
{
    QFile marker(programDir.path() + "velmorapkieg");
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    InstallCustomerFirmServices();
    struct Unplug {
        ~Unplug() { partnerHooks().supplementForm = nullptr; }
    } unplug;
    SqlTestDb master;
    TFormPartnerek partners(company.db, master.db);
    partners.SetSearch({"Második", "", ""});
    partners.FormActivate();
    ASSERT_TRUE(partners.CustomerFirm());
    dialogs.form("FormVelmorapkieg", [](QDialog &d) {
        auto &form = static_cast<TFormVelmorapkieg &>(d);
        EXPECT_EQ(form.SupplementCallerFilter, "P.PAZON='00000200'");
        form.FormActivate();
        EXPECT_EQ(form.CurrentPartner(), "00000200");
        EXPECT_EQ(form.ListModel().rowCount(), 1);
        return int(QDialog::Rejected);
    });
    partners.BtnEgyeb->click();
    EXPECT_EQ(dialogs.pending(), 0);
}

} // namespace
