// The form "ÁFA megosztás" offscreen: AFAAR.INI, the field checks, and a
// run that books, writes afaarlist and starts the report printer on it.
#include "core/settings/biginifile.h"
#include "core/settings/programsettings.h"
#include "optionb/apport/formafaar.h"
#include "tests/support/companydb.h"
#include "tests/support/scratchprogramdir.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

using namespace wz;

namespace {

class FormAfaar : public ::testing::Test {
protected:
    ScratchProgramDir programDir;
    wztest::CompanyDb book{QStringLiteral("wzfaa")};
    wztest::ScriptedDialogs dialogs;
    QList<QStringList> printed;

    void SetUp() override
    {
        ProgramSettings().ProgramDir = programDir.path();
        ProgramSettings().PrivateDir = programDir.path() + "lst00/";
        book.exec("INSERT INTO CEG (EV, CEGNEV1) VALUES (2024, 'Teszt Kft')");
        book.exec("INSERT INTO BIZTIP (EV, AZON, JELLEG, NEV) VALUES (2024, 'V1', 'VE',"
                  " 'Vegyes')");
        book.accounts(2024, {"92:Árbevétel", "91:Mentes", "466:Előzetes ÁFA", "4662:Beruházás",
                             "867:Ráfordítás", "311"});
        book.exec("UPDATE GYUJTOK SET TIPUS = 'LC' WHERE GYAZON = '311'");
        book.exec("INSERT INTO BIZFEJ (TIPUS, EV, BIZSZAM, HO, DATUM1, DATUM2, DATUM3) VALUES"
                  " ('V1', 2024, 'V1/1', 1, '2024-01-10', '2024-01-10', '2024-01-10')");
        book.exec("INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, HO, FT, KONT1, KONT2) VALUES"
                  " ('V1', 2024, 'V1/1', 1, 1, 800000, '466', '92'), ('V1', 2024, 'V1/1', 2, 1,"
                  " 200000, '466', '91')");
    }
    std::unique_ptr<TfrmAfaar> form()
    {
        auto f = std::make_unique<TfrmAfaar>(book.db);
        f->PrintStep = [this](const QStringList &args) { printed << args; };
        return f;
    }
};

TEST_F(FormAfaar, ChecksCaptionsAndSettings)
{
    auto f = form();
    ASSERT_TRUE(f->Connected());
    EXPECT_EQ(f->medFksz[0]->text(), "466");
    EXPECT_EQ(f->medFksz[2]->text(), "867");
    EXPECT_EQ(f->edtValaszt->text(), "V1");
    f->medEv->setText("2024");
    f->CheckYear();
    EXPECT_EQ(f->LabelFksz[0]->text(), "Előzetes ÁFA");
    EXPECT_TRUE(f->dbeBizszam->isEnabled());
    EXPECT_EQ(f->LabelHalmozas->text(), "Gyüjtők halmozása: nincs halmozás");
    struct Case {
        int field;
        QString code;
        bool valid;
        QString caption;
    };
    for (const Case &c : QList<Case>{{2, "999", false, "HIBÁS KONTÍRSZÁM!"},
                                     {2, "311", false, "Számla 311 (csomópont nem lehet!)"},
                                     {2, "", false, ""},
                                     {5, "", true, ""},
                                     {3, "x", true, ""}}) {
        f->medFksz[c.field]->setText(c.code);
        EXPECT_EQ(f->CheckAccount(c.field), c.valid) << c.code.toStdString();
        if (c.field < 3) {
            EXPECT_EQ(f->LabelFksz[c.field]->text(), c.caption);
        }
    }
    f->edtValaszt->setText("x9");
    EXPECT_FALSE(f->CheckJournal());
    EXPECT_FALSE(f->dbeBizszam->isEnabled());
    f->medHo1->setText("7");
    f->medHo2->setText("3");
    f->CheckMonths();
    EXPECT_EQ(f->medHo1->text(), "03");
    EXPECT_EQ(f->medHo2->text(), "03");
    f->CBfixszorzo->setChecked(true);
    f->CEfixszorzo->setValue(0.75);
    f->WriteSettings();
    TBigIniFile ini(f->SettingsFile());
    EXPECT_EQ(ini.ReadInteger("INI", "FIXSZORZO", 0), 75);
    EXPECT_EQ(ini.ReadString("AFAARANY", "edtValaszt", ""), "X9");
    auto again = form();
    EXPECT_DOUBLE_EQ(again->CEfixszorzo->value(), 0.75);
    EXPECT_TRUE(again->CBfixszorzo->isChecked());
    EXPECT_EQ(again->medHo1->text(), "03");
}

TEST_F(FormAfaar, ARunBooksReportsAndStartsThePrinter)
{
    auto f = form();
    f->medEv->setText("2024");
    f->medHo1->setText("01");
    f->medHo2->setText("03");
    f->dbeBizszam->setText("AR2024");
    f->medFksz[1]->setText("4662");
    f->CBfixszorzo->setChecked(true);
    f->CEfixszorzo->setValue(0.75);
    dialogs.ok("Gyüjtök halmozás kész.");
    f->bbnOkClick();
    ASSERT_TRUE(f->LastOutcome.ran) << f->LastOutcome.message.toStdString();
    EXPECT_TRUE(f->LastOutcome.booked);
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printed.first().last(), "PREVIEW");
    EXPECT_TRUE(printed.first().first().endsWith("lst00/afaarlist.xml"));
    QFile data(printed.first().first());
    ASSERT_TRUE(data.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(data.readAll());
    EXPECT_NE(text.indexOf("0.8000 Kezel"), -1);
    EXPECT_TRUE(QFile::exists(programDir.path() + "sema/alap/afaarlist.frm"));
    // The same month again: the voucher exists, the form says so.
    dialogs.ok("Gyüjtök halmozás kész.").ok("\"2024 V1 AR202403\" bizonylat már létezik!");
    f->bbnOkClick();
    EXPECT_EQ(printed.size(), 1);
}

} // namespace
