// The chart copy of a new company from another company's database.
#include "core/db/formdb.h"
#include "core/settings/programsettings.h"
#include "masterdata/accounts/chartcopy.h"
#include "tests/support/companydb.h"
#include "tests/support/qtprinters.h"
#include "tests/support/scratchprogramdir.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTableView>

using namespace wz;
using wztest::ScriptedDialogs;

namespace {

void Put(const QString &file, const QByteArray &bytes)
{
    QDir().mkpath(file.section('/', 0, -2));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray Get(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ChartCopy : public ::testing::Test {
protected:
    ScratchProgramDir programDir;
    wztest::CompanyDb target; // the new company, with its program folder
    SqlTestDb master;
    wztest::ScratchDatabase sourceDb{"WZUNODAT"};
    TUniSQLDatabase source;
    ScriptedDialogs dialogs;
    QString sourceSuffix; // DBNAME of the source company

    void SetUp() override
    {
        sourceSuffix = sourceDb.name().mid(5);
        master.exec("CREATE TABLE CEGEK (SORSZAM char(4), CEGNEV char(40), CEGASZ char(11), "
                    "DBNAME char(40), TARTALEK char(20))");
        target.Configure(source);
        source.Databasename = sourceDb.name();
        source.Connect();
        ASSERT_TRUE(RunSqlScript(source, wztest::sourceDir() + "/shipped/create/create1.sql"));
        for (int year : {2022, 2023, 2024})
            sourceDb.exec(QString("INSERT INTO GYUJTOK (EV, GYAZON, TIPUS, GYNEV, GYTULAJ, JELLEG, "
                                  "PARTNERKELL, KLTVKELL, TARTOZIK_0, KOVETEL_15, MERLEGSORT, "
                                  "MERLEGSORK, TARTALEK) VALUES "
                                  "(%1, '38', 'LC', 'Pénzeszközök', 'X', '', 'L', 'L', 100, 0, "
                                  "'B4', '', 'tart'), "
                                  "(%1, '381', '', 'Pénztár', '', 'P', 'T', 'K', 5.5, 7, 'B41', "
                                  "'F1', '')")
                              .arg(year));
    }
    void Companies(const QString &rows) { master.exec("INSERT INTO CEGEK VALUES " + rows); }
};

TEST_F(ChartCopy, EveryYearOfTheChosenCompanyWithZeroTotals)
{
    Companies("('001', 'Forrás Kft', '12345678213', '" + sourceSuffix +
              "', ''), "
              "('002', 'Új Kft', '', 'DATUJ', ''), ('003', 'Más Bt', '', 'DATMAS', '')");
    const QString semaDir = ProgramSettings().ProgramDir + "sema/";
    Put(semaDir + sourceDb.name() + "/merleg.mer", "forras");
    Put(semaDir + sourceDb.name() + "/eredmeny.MER", "forras2");
    Put(semaDir + sourceDb.name() + "/mas.txt", "nem");
    Put(semaDir + target.scratch.name() + "/merleg.mer", "sajat");

    dialogs.form("frmTukorAtv", [](QDialog &d) {
        auto &form = static_cast<TfrmTukorAtv &>(d);
        EXPECT_EQ(form.windowTitle(), "Számlatükör átvétel");
        EXPECT_EQ(form.QCegek.RecordCount(), 2); // not the new company itself
        EXPECT_EQ(form.ChosenDbName().left(3), "DAT");
        form.BtnValaszt->click();
        return d.result();
    });
    QStringList steps;
    int rows = 0;
    EXPECT_TRUE(CopyChartFromCompany(master.db, target.db, target.scratch.name(), "002",
                                     {[&](const QString &s) { steps << s; }, [&] { ++rows; }}));
    EXPECT_EQ(steps, QStringList{"Számlatükör átvétel"});
    EXPECT_EQ(rows, 6);
    EXPECT_EQ(
        target.rows("SELECT EV, GYAZON, TIPUS, GYNEV, GYTULAJ, JELLEG, PARTNERKELL, "
                    "KLTVKELL, MERLEGSORT, MERLEGSORK, TARTALEK FROM GYUJTOK "
                    "ORDER BY EV, GYAZON"),
        QStringList({"2022|38|LC|Pénzeszközök|X||L|L|B4||", "2022|381||Pénztár||P|T|K|B41|F1|",
                     "2023|38|LC|Pénzeszközök|X||L|L|B4||", "2023|381||Pénztár||P|T|K|B41|F1|",
                     "2024|38|LC|Pénzeszközök|X||L|L|B4||", "2024|381||Pénztár||P|T|K|B41|F1|"}));
    QStringList sums;
    for (int m = 0; m < 16; ++m)
        sums << QString("ABS(TARTOZIK_%1)+ABS(KOVETEL_%1)").arg(m);
    EXPECT_EQ(target.value("SELECT SUM(" + sums.join('+') + ") FROM GYUJTOK"), "0");
    // The balance-sheet definitions come along; the company's own stay.
    EXPECT_EQ(Get(semaDir + target.scratch.name() + "/merleg.mer"), "sajat");
    EXPECT_EQ(Get(semaDir + target.scratch.name() + "/eredmeny.MER"), "forras2");
    EXPECT_FALSE(QFile::exists(semaDir + target.scratch.name() + "/mas.txt"));
}

TEST_F(ChartCopy, DefaultChartWhenThereIsNoOtherCompanyOrTheUserAsksForIt)
{
    Companies("('001', 'Első Kft', '', 'DAT001', '')");
    // No other company: no dialog.
    EXPECT_FALSE(CopyChartFromCompany(master.db, target.db, target.scratch.name(), "001"));
    Companies("('002', 'Forrás Kft', '', '" + sourceSuffix + "', '')");
    dialogs.form("frmTukorAtv", int(QDialog::Rejected));
    EXPECT_FALSE(CopyChartFromCompany(master.db, target.db, target.scratch.name(), "001"));
    EXPECT_EQ(target.value("SELECT COUNT(*) FROM GYUJTOK"), "0");
}

TEST_F(ChartCopy, AnUnreachableCompanyIsReportedAndNothingIsCopied)
{
    Companies("('001', 'Eltűnt Kft', '', 'DATNINCS', ''), "
              "('002', 'Rossz név', '', 'DAT`; DROP', '')");
    for (int row : {0, 1}) {
        dialogs.form("frmTukorAtv", [row](QDialog &d) {
            auto &form = static_cast<TfrmTukorAtv &>(d);
            form.Grid->setCurrentIndex(form.Grid->model()->index(row, 0));
            return int(QDialog::Accepted);
        });
        dialogs.ok("A kiválasztott cég adatbázisához nem sikerült csatlakozni!");
        EXPECT_FALSE(CopyChartFromCompany(master.db, target.db, target.scratch.name(), "009"));
    }
    EXPECT_EQ(target.value("SELECT COUNT(*) FROM GYUJTOK"), "0");
}

TEST_F(ChartCopy, TitlesOrderTheCompanyList)
{
    Companies("('002', 'Alfa', '', 'DAT002', ''), ('001', 'Béta', '', 'DAT001', '')");
    TfrmTukorAtv form(master.db, "009");
    form.OpenCompanies("SORSZAM");
    EXPECT_EQ(form.Grid->model()->headerData(0, Qt::Horizontal).toString(), "Sorszám*");
    EXPECT_EQ(form.Grid->model()->columnCount(), 4);
    EXPECT_EQ(form.ChosenDbName(), "DAT001");
    form.OpenCompanies("CEGNEV");
    EXPECT_EQ(form.Grid->model()->headerData(0, Qt::Horizontal).toString(), "Sorszám");
    EXPECT_EQ(form.Grid->model()->headerData(1, Qt::Horizontal).toString(), "CégNév*");
    EXPECT_EQ(form.ChosenDbName(), "DAT002");
}

} // namespace
