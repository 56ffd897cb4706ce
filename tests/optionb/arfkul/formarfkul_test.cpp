// The forms of the exchange-rate differences: defaults and arfkul.ini, the
// mode panels, a refused start that writes nothing, a run through the run
// form and the list of the documents booked so far.
#include "core/settings/biginifile.h"
#include "core/settings/programsettings.h"
#include "optionb/arfkul/formarfkul.h"
#include "tests/support/companydb.h"
#include "tests/support/scratchprogramdir.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>

using namespace wz;

namespace {

class FormArfKul : public ::testing::Test {
protected:
    ScratchProgramDir programDir;
    wztest::CompanyDb book{QStringLiteral("wzaf")};
    wztest::ScriptedDialogs dialogs;

    void SetUp() override
    {
        ProgramSettings().ProgramDir = programDir.path();
        ProgramSettings().PrivateDir = programDir.path() + "lst00/";
        ProgramSettings().CurrentYear = "2024";
        book.exec("INSERT INTO BIZTIP (EV, AZON, JELLEG, NEV) VALUES (2024, 'AK', 'VE', 'Árf')");
        book.accounts(2024, {"311", "384", "911", "976", "872"});
        book.exec("INSERT INTO GYUJTOK (EV, GYAZON, GYNEV, TIPUS) VALUES (2024, '96', 'Gy', 'LC')");
        book.exec("INSERT INTO BIZFEJ (TIPUS, EV, BIZSZAM, HO, DATUM1, DATUM2, PENZNEM, ALL1)"
                  " VALUES ('K1', 2024, 'K1/001', 2, '2024-02-01', '2024-02-01', 'EUR', ''),"
                  " ('B1', 2024, 'B1/001', 3, '2024-03-10', '2024-03-10', 'EUR', '')");
        book.exec("INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, HO, FT, DEV, KONT1, KONT2,"
                  " KAPCSBIZ_EV, KAPCSBIZ_TIP, KAPCSBIZ_BSZ) VALUES ('K1', 2024, 'K1/001', 1, 2,"
                  " 30000, 100, '311', '911', 0, '', ''), ('B1', 2024, 'B1/001', 1, 3, 31000, 100,"
                  " '384', '311', 2024, 'K1', 'K1/001')");
    }
};

TEST_F(FormArfKul, DefaultsPanelsRefusalAndARun)
{
    TFormArfKul f(book.db, book.db);
    EXPECT_EQ(f.windowTitle(), "Arfolyam különbözet számítás");
    EXPECT_EQ(f.EditNaplo->text(), "AK");
    EXPECT_EQ(f.SpinAkEv->value(), 2024);
    EXPECT_EQ(f.SpinAkHo->value(), 0);
    EXPECT_EQ(f.EditAtert->text(), "31,45");
    EXPECT_EQ(f.EditKnyer->text(), "96");
    EXPECT_EQ(f.EditKveszt->text(), "86");
    EXPECT_TRUE(f.RadioBizonylat->isChecked());
    EXPECT_TRUE(f.RadioKiegyenlites->isChecked());
    EXPECT_TRUE(f.CheckEvVegen->isChecked());
    EXPECT_FALSE(f.PanelKiegyenlites->isHidden());
    EXPECT_TRUE(f.PanelNyitott->isHidden());
    f.RadioNyitott->setChecked(true);
    EXPECT_TRUE(f.PanelKiegyenlites->isHidden());
    EXPECT_FALSE(f.PanelNyitott->isHidden());
    f.RadioKiegyenlites->setChecked(true);
    EXPECT_EQ(TFormArfKul::SettingsFile(), programDir.path() + "lst00/arfkul.ini");

    // The shipped gain account is collective: refused, nothing written.
    f.SpinAkHo->setValue(3);
    f.SpinKho->setValue(3);
    f.EditKveszt->setText("872");
    dialogs.ok("Gyűjtő számlát nem adhat meg! 96");
    f.BtnOKClick();
    EXPECT_FALSE(QFile::exists(TFormArfKul::SettingsFile()));
    EXPECT_EQ(book.value("SELECT JELLEG FROM BIZTIP WHERE AZON = 'AK'"), "AK");

    f.EditKnyer->setText("976");
    dialogs
        .form("FormArfKul2",
              [](QDialog &d) {
                  auto &run = static_cast<TFormArfKul2 &>(d);
                  EXPECT_EQ(run.windowTitle(), "8. Kerekitési hiba ellenörzés, javítás");
                  EXPECT_EQ(run.StepLabels.size(), 8);
                  EXPECT_EQ(run.Timer1->interval(), 500);
                  run.Timer1->stop();
                  run.Run();
                  return run.result();
              })
        .ok("Tételek száma: 1");
    f.BtnOKClick();
    EXPECT_EQ(book.rows("SELECT TRIM(BIZSZAM), FT, KONT1, KONT2 FROM BIZTET WHERE TIPUS = 'AK'"),
              QStringList{"AK03|1000|311|976"});
    TBigIniFile ini(TFormArfKul::SettingsFile());
    EXPECT_EQ(ini.ReadString("INI", "KNYER", ""), "976");
    EXPECT_EQ(ini.ReadString("INI", "AKHO", ""), "3");
    EXPECT_EQ(ini.ReadString("INI", "KEREKITES", ""), "N");
    TFormArfKul again(book.db, book.db);
    EXPECT_EQ(again.EditKnyer->text(), "976");
    EXPECT_EQ(again.SpinKho->value(), 3);

    // The list of the documents; another year has none.
    int listed = -1;
    QString number;
    dialogs.form("FormEddigarfkul", [&](QDialog &d) {
        auto &list = static_cast<TFormEddigarfkul &>(d);
        listed = list.Grid->rowCount();
        number = list.Grid->item(0, 1)->text();
        return 1;
    });
    f.BtnEddigiClick();
    EXPECT_EQ(listed, 1);
    EXPECT_EQ(number, "AK03");
    f.SpinAkEv->setValue(2023);
    dialogs.ok("Még nincs árfolyam különbözet számolva!").form("FormEddigarfkul", 1);
    f.BtnEddigiClick();
}

} // namespace
