// The year-end closing checklist: the closing vouchers of steps 8 and 12
// between the accumulations, which leave every account at 0 over months
// 0-15; step 1's deletion (also failed and killed part-way); the defaults,
// evzar.ini, the input check and the start of option program B.
#include "core/settings/biginifile.h"
#include "core/settings/programsettings.h"
#include "core/sql/sqlerror.h"
#include "core/sql/tablelocks.h"
#include "masterdata/voucherstore/pendingstore.h"
#include "tests/support/companydb.h"
#include "tests/support/killedrun.h"
#include "tests/support/scratchprogramdir.h"
#include "tests/support/scripteddialogs.h"
#include "vouchers/voucher/lockedvoucherstore.h"
#include "yearend/formatvez.h"
#include "yearend/formevzaras.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <csignal>

using namespace wz;

namespace {

class YearClosing : public ::testing::Test {
protected:
    ScratchProgramDir programDir;
    wztest::CompanyDb book{QStringLiteral("wzez")};
    wztest::ScriptedDialogs dialogs;

    void SetUp() override
    {
        ProgramSettings().ProgramDir = programDir.path();
        ProgramSettings().PrivateDir = programDir.path() + "lst00/";
        book.exec("INSERT INTO BIZTIP (EV, AZON, JELLEG) VALUES (2023, 'Z', 'VE'),"
                  " (2023, 'V1', 'VE'), (2023, 'K1', 'KI')");
        book.accounts(2023, {"311", "911", "51", "454", "492", "4931"});
        // The class accounts of the chart, which the closing schemes name.
        for (const char *code : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "49", "58"})
            book.exec(QString("INSERT INTO GYUJTOK (EV, GYAZON, GYNEV, TIPUS) VALUES (2023, '%1',"
                              " 'Gy', 'LC')")
                          .arg(code));
        voucher("V/1", 5, {"311|911|1000", "51|454|600"});
    }
    void voucher(const QString &number, int month, const QStringList &lines) const
    {
        book.exec(QString("INSERT INTO BIZFEJ (TIPUS, EV, BIZSZAM, HO, DATUM1, DATUM2, DATUM3)"
                          " VALUES ('V1', 2023, '%1', %2, '2023-05-10', '2023-05-10',"
                          " '2023-05-10')")
                      .arg(number)
                      .arg(month));
        int n = 0;
        for (const QString &line : lines) {
            const QStringList c = line.split('|');
            book.exec(QString("INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, HO, FT, KONT1,"
                              " KONT2) VALUES ('V1', 2023, '%1', %2, %3, %4, '%5', '%6')")
                          .arg(number)
                          .arg(++n)
                          .arg(month)
                          .arg(c[2], c[0], c[1]));
        }
    }
    // Every account's balance over months 0-15 that is not 0.
    QStringList balances() const
    {
        return book.rows("SELECT k, SUM(v) FROM (SELECT KONT1 k, FT v FROM BIZTET WHERE EV = 2023"
                         " UNION ALL SELECT KONT2, -FT FROM BIZTET WHERE EV = 2023) x GROUP BY k"
                         " HAVING ABS(SUM(v)) > 0.001 ORDER BY k");
    }
    void accumulate(TFormEvzaras &f, int step)
    {
        dialogs.ok("halmozás kész");
        f.Steps[step]->click();
    }
    void close(TFormEvzaras &f, int step)
    {
        dialogs.form("frmAtvezFeldolg", [](QDialog &d) {
            static_cast<TfrmAtvezFeldolg &>(d).btnOKClick();
            return d.result();
        });
        f.Steps[step]->click();
    }
    QStringList closing() const
    {
        return book.rows("SELECT TRIM(t.BIZSZAM), t.HO, f.DATUM1, t.KONT1, t.KONT2, t.FT FROM"
                         " BIZTET t JOIN BIZFEJ f ON f.EV = t.EV AND f.TIPUS = t.TIPUS AND"
                         " f.BIZSZAM = t.BIZSZAM WHERE t.TIPUS = 'Z' ORDER BY t.BIZSZAM,"
                         " t.SORSZAM");
    }
};

TEST_F(YearClosing, TheClosingStepsLeaveEveryAccountAtZeroAndStepOneRemovesThem)
{
    TFormEvzaras f(book.db);
    f.EditEv->setValue(2023);
    ASSERT_EQ(f.Steps.size(), 14);
    accumulate(f, 3);
    close(f, 7); // step 8
    EXPECT_EQ(closing(), QStringList{"EREDMZAR|15|2023.12.31|911|4931|1000"});
    accumulate(f, 10);
    close(f, 12); // step 12
    accumulate(f, 13);
    EXPECT_TRUE(balances().isEmpty()) << balances().join(' ').toStdString();
    EXPECT_EQ(book.rows("SELECT DISTINCT TRIM(BIZSZAM), HO, DATUM1 FROM BIZFEJ WHERE TIPUS = 'Z'"
                        " ORDER BY 1"),
              (QStringList{"EREDMZAR|15|2023.12.31", "MERLZAR|15|2023.12.31"}));
    QFile eredm(CompanyFolder() + "EREDMZAR.atv");
    ASSERT_TRUE(eredm.open(QIODevice::ReadOnly));
    EXPECT_EQ(eredm.readAll(), "58-4931\r\n8-4931\r\n9-4931\r\n");

    // Step 8 again: the voucher stands already.
    const QStringList before = closing();
    dialogs.form("frmAtvezFeldolg", [](QDialog &d) {
        static_cast<TfrmAtvezFeldolg &>(d).btnOKClick();
        return 0;
    });
    dialogs.ok("A megadott bizonylat már létezik!");
    f.Steps[7]->click();
    EXPECT_EQ(closing(), before);

    // Step 1: "Nem" keeps everything, "Igen" removes months 14 and 15.
    voucher("V/14", 14, {"4931|413|1000"});
    dialogs.no("Törölni akar minden 14., 15. havi bizonylatot?");
    f.Steps[0]->click();
    EXPECT_EQ(closing(), before);
    dialogs.yes("Törölni akar minden 14., 15. havi bizonylatot?");
    f.Steps[0]->click();
    EXPECT_TRUE(closing().isEmpty());
    EXPECT_EQ(book.value("SELECT COUNT(*) FROM BIZTET WHERE HO >= 14"), "0");
    EXPECT_EQ(book.value("SELECT COUNT(*) FROM BIZFEJ WHERE HO >= 14"), "0");
    EXPECT_EQ(book.value("SELECT COUNT(*) FROM BIZTET"), "2");
    EXPECT_EQ(dialogs.pending(), 0);
}

TEST_F(YearClosing, DefaultsSettingsInputCheckAndOptionB)
{
    {
        TFormEvzaras f(book.db);
        EXPECT_EQ(f.windowTitle(), "Év zárás");
        EXPECT_EQ(f.EditEv->value(), QDate::currentDate().year() - 1);
        EXPECT_EQ(f.EditNaplo->text(), "Z");
        EXPECT_EQ(f.EditEredmsz->text(), "4931");
        EXPECT_EQ(f.EditZaromSz->text(), "492");
        f.EditEv->setValue(2023);
        struct Case {
            const char *name;
            QString journal, result, balance, message;
        };
        const QList<Case> cases{
            {"unknown journal", "Q", "4931", "492", "nem jó napló kód!"},
            {"collective result account", "z", "49", "492", "Gyüjtő számla nem lehet!"},
            {"wrong closing balance account", "Z", "4931", "4999", "Nem jó számlaszám!"},
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            f.EditNaplo->setText(c.journal);
            f.EditEredmsz->setText(c.result);
            f.EditZaromSz->setText(c.balance);
            dialogs.ok(c.message);
            f.Steps[7]->click();
            EXPECT_FALSE(QFile::exists(CompanyFolder() + "EREDMZAR.atv"));
        }
        EXPECT_EQ(f.EditNaplo->text(), "Z");
        f.EditEredmsz->setText("4931");
        f.EditZaromSz->setText("492");
        // Step 2: the notice, then option program B with ARFOLYKUL, waited for.
        QStringList started;
        f.StartOptionB = [&](const QString &line) { started << line; };
        dialogs.ok("Minden hónapra el kell végezni");
        f.Steps[1]->click();
        EXPECT_EQ(started, QStringList{"WZUNOOPTB.EXE ARFOLYKUL"});
        f.EditNaplo->setText("V1");
    }
    // Written when the form went, though it was never confirmed.
    TBigIniFile ini(TFormEvzaras::SettingsFile());
    EXPECT_EQ(ini.ReadString("EVZAR", "NAPLO", ""), "V1");
    EXPECT_EQ(ini.ReadString("EVZAR", "ZOROMERLEG", ""), "492");
    TFormEvzaras again(book.db);
    EXPECT_EQ(again.EditNaplo->text(), "V1");
}

// The steps that tell what to do by hand, and those that then open a form.
TEST_F(YearClosing, TheGuidingStepsShowTheirNoticeAndOpenTheirForm)
{
    TFormEvzaras f(book.db);
    struct Case {
        int step;
        QString notice, form, preset;
    };
    const QList<Case> cases{
        {2, "Vegyes bizonylaton könyvelje le az átértékelést!", "", ""},
        {4, "Készitse el a az 5,6,7 -> 8 átvezetést!", "frmAtvezFo", "ZARO/5-8"},
        {6, "Készitse el az eredmény kimutatást!", "FormMerleg", ""},
        {8, "még hátralévő részét!", "frmAtvezFo", ""},
        {9, "készitse el az eredményt szétvezető vegyes bizonylatot", "", ""},
        {11, "Készitse el a mérleget!", "FormMerleg", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.step);
        dialogs.ok(c.notice);
        QString preset = "-";
        if (!c.form.isEmpty())
            dialogs.form(c.form, [&](QDialog &d) {
                if (auto *list = dynamic_cast<TfrmAtvezFo *>(&d))
                    preset = list->PresetNumber;
                return 0;
            });
        f.Steps[c.step]->click();
        if (c.form == "frmAtvezFo") {
            EXPECT_EQ(preset, c.preset);
        }
        EXPECT_EQ(dialogs.pending(), 0);
    }
}

TEST_F(YearClosing, OptionBIsStartedAsAProgramAndWaitedFor)
{
    const QString out = programDir.path() + "optb.out";
    QFile script(programDir.path() + "WZUNOOPTB");
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QString("#!/bin/sh\nsleep 0.3\necho \"$*\" >> '%1'\n").arg(out).toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    TFormEvzaras f(book.db);
    dialogs.ok("Minden hónapra el kell végezni");
    f.Steps[1]->click();
    QFile noted(out);
    ASSERT_TRUE(noted.open(QIODevice::ReadOnly));
    EXPECT_EQ(noted.readAll(), "ARFOLYKUL\n");
}

TEST_F(YearClosing, AFailedDeletionLeavesEveryVoucher)
{
    voucher("V/14", 14, {"4931|413|1000"});
    voucher("V/15", 15, {"492|311|1000", "454|492|600"});
    const QString all = "SELECT TIPUS, BIZSZAM, SORSZAM, HO, FT FROM BIZTET ORDER BY 1, 2, 3";
    const QStringList before = book.rows(all);
    PendingStoreStepHook() = [](const QString &step) {
        if (step == "line")
            throw EDatabaseError("injected");
    };
    EXPECT_THROW(DeleteEarlierClosing(book.db, 2023), EMessageError);
    PendingStoreStepHook() = nullptr;
    EXPECT_EQ(book.rows(all), before);
    EXPECT_EQ(book.value("SELECT COUNT(*) FROM BIZFEJ WHERE HO >= 14"), "2");
    EXPECT_EQ(book.value("SELECT COUNT(*) FROM BIZFUGG"), "0");
    EXPECT_EQ(DeleteEarlierClosing(book.db, 2023), 2);
    EXPECT_EQ(book.value("SELECT COUNT(*) FROM BIZTET"), "2");
}

// The deletion killed between its statements is undone by whoever takes the
// voucher tables next; killed after its last one, it is completed.
TEST_F(YearClosing, ADeletionKilledPartWayIsPutRightByTheNextStore)
{
    if (wztest::KilledRunStep() == "delete") {
        TUniSQLDatabase db;
        wztest::UseTestServer(db, wztest::KilledRunValue("DB"));
        db.Connect();
        const QString at = wztest::KilledRunValue("AT");
        int lines = 0;
        PendingStoreStepHook() = [&](const QString &step) {
            if (step == at || (step == "line" && ++lines == at.toInt()))
                std::raise(SIGKILL);
        };
        DeleteEarlierClosing(db, 2023);
        return;
    }
    const QString all = "SELECT TIPUS, BIZSZAM, SORSZAM, HO, FT FROM BIZTET ORDER BY 1, 2, 3";
    const QString heads = "SELECT TIPUS, BIZSZAM, HO FROM BIZFEJ ORDER BY 1, 2";
    for (const char *at : {"1", "2", "written"}) {
        SCOPED_TRACE(at);
        book.exec("DELETE FROM BIZTET WHERE HO >= 14");
        book.exec("DELETE FROM BIZFEJ WHERE HO >= 14");
        const QStringList clean = book.rows(all) + book.rows(heads);
        voucher("V/14", 14, {"4931|413|1000"});
        voucher("V/15", 15, {"492|311|1000"});
        const QStringList before = book.rows(all) + book.rows(heads);
        ASSERT_TRUE(wztest::RunUntilKilled(
            "YearClosing.ADeletionKilledPartWayIsPutRightByTheNextStore", "delete",
            {{"DB", book.scratch.name()}, {"AT", at}}));
        {
            TTableLock lock(book.db, kVoucherStoreLock);
            RecoverPendingStores(book.db);
        }
        EXPECT_EQ(book.rows(all) + book.rows(heads), QString(at) == "written" ? clean : before);
        EXPECT_EQ(book.value("SELECT COUNT(*) FROM BIZFUGG"), "0");
    }
}

// Two workstations deleting at once: the second waits for the first's lock
// and finds nothing left; the other vouchers stay.
TEST_F(YearClosing, TwoWorkstationsDeletingAtOnceDeleteOnce)
{
    if (wztest::KilledRunStep() == "first") {
        TUniSQLDatabase db;
        wztest::UseTestServer(db, wztest::KilledRunValue("DB"));
        db.Connect();
        const QString mark = wztest::KilledRunValue("MARK");
        bool told = false;
        PendingStoreStepHook() = [&](const QString &step) {
            if (step != "line" || told)
                return;
            told = true;
            QFile f(mark);
            f.open(QIODevice::WriteOnly);
            f.close();
            QThread::msleep(1500);
        };
        std::exit(DeleteEarlierClosing(db, 2023) == 2 ? 0 : 3);
    }
    voucher("V/14", 14, {"4931|413|1000"});
    voucher("V/15", 15, {"492|311|1000"});
    const QString mark = book.folder.path() + "first";
    QProcess child;
    wztest::StartKilledRun(child, "YearClosing.TwoWorkstationsDeletingAtOnceDeleteOnce", "first",
                           {{"DB", book.scratch.name()}, {"MARK", mark}});
    ASSERT_TRUE(child.waitForStarted(30000));
    const QDeadlineTimer deadline(60000);
    while (!QFile::exists(mark) && !deadline.hasExpired())
        QThread::msleep(10);
    ASSERT_FALSE(deadline.hasExpired());
    EXPECT_EQ(DeleteEarlierClosing(book.db, 2023), 0);
    ASSERT_TRUE(child.waitForFinished(60000));
    EXPECT_EQ(child.exitCode(), 0);
    EXPECT_EQ(book.rows("SELECT TRIM(BIZSZAM), HO FROM BIZFEJ ORDER BY 1"), QStringList{"V/1|5"});
    EXPECT_EQ(book.value("SELECT COUNT(*) FROM BIZTET"), "2");
    EXPECT_EQ(book.value("SELECT COUNT(*) FROM BIZFUGG"), "0");
}

} // namespace
