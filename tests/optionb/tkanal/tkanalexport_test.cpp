// The analysis-database export: the rows of both years, the opening items,
// the settled voucher gone, a company without bonus contracts, the line
// keys, a database name that is no identifier, and a second workstation.
#include "optionb/tkanal/tkanalexport.h"

#include "core/sql/sqlhelpers.h"
#include "tests/support/companydb.h"
#include "tests/support/qtprinters.h"

#include <gtest/gtest.h>

using namespace wz;

namespace {

class TkanalExport : public ::testing::Test {
protected:
    wztest::CompanyDb t;
    wztest::ScratchDatabase target{"tka"};
    TUniSQLDatabase server, tka;

    TkanalExport()
    {
        wztest::UseTestServer(server, "mysql");
        wztest::UseTestServer(tka, target.name());
        t.exec("INSERT INTO PARTNER (PAZON, PNEV1, IRSZ, VAROS, CIM, ADOSZAM_1, BANK, BANKSZ1_1,"
               " PENZNEM, NYELV, HATIDO) VALUES ('P1', 'Alfa; \"Kft\"', '1111', 'Budapest',"
               " 'Fő u. 1', '1234', 'OTP', '1177', 'HUF', 'HU', 8), ('P2', 'Béta', '', '', '', '',"
               " '', '', 'EUR', 'DE', 30)");
        t.chart({"31|||", "311|||", "4541|||", "5||LC|"}, 2023);
        t.chart({"311|||", "4541|||"}, 2024);
        // headers: year, journal, number, kind, month, date, cancelled
        header(2023, "K1", "12", "KI", 12, "2023-12-10", "");
        header(2024, "K1", "1", "KI", 3, "2024-03-01", "");
        header(2024, "B1", "5", "BA", 4, "2024-04-05", "");
        header(2024, "K1", "9", "KI", 5, "2024-05-01", "S");
        // year, journal, number, line, debit, credit, partner, amount, settled voucher, mark
        line(2023, "K1", "12", 3, "311", "9111", "P1", 500, "", "");
        line(2024, "K1", "1", 23, "311", "9111", "P1", 1000, "", "");
        line(2024, "K1", "1", 24, "311", "9111", "P1", 77, "", "S");
        line(2024, "B1", "5", 1, "384", "311", "P1", 1000, "2024 K1 1", "");
        line(2024, "B1", "5", 2, "384", "311", "P2", 40, "2024 K1 77", "");
        line(2024, "K1", "9", 1, "311", "9111", "P2", 9, "", "");
    }
    ~TkanalExport() override
    {
        server.Disconnect();
        tka.Disconnect();
    }
    void header(int year, const char *journal, const char *number, const char *kind, int month,
                const char *date, const char *cancelled)
    {
        t.exec(QString("INSERT INTO BIZFEJ (EV, TIPUS, BIZSZAM, JELLEG, HO, DATUM2, DATUM3,"
                       " PENZNEM, ADATOK, ALL1) VALUES (%1, '%2', '%3', '%4', %5, '%6', '%6',"
                       " 'HUF', 'KP', '%7')")
                   .arg(year)
                   .arg(journal, number, kind)
                   .arg(month)
                   .arg(date, cancelled));
    }
    void line(int year, const char *journal, const char *number, int sorszam, const char *debit,
              const char *credit, const char *partner, double amount, const QString &settled,
              const char *mark)
    {
        const QStringList s = settled.isEmpty() ? QStringList{"0", "", ""} : settled.split(' ');
        t.exec(QString("INSERT INTO BIZTET (EV, TIPUS, BIZSZAM, SORSZAM, KONT1, KONT2, PAZON, FT,"
                       " DEV, KAPCSBIZ_EV, KAPCSBIZ_TIP, KAPCSBIZ_BSZ, HIBAJEL) VALUES (%1, '%2',"
                       " '%3', %4, '%5', '%6', '%7', %8, %8, %9, '%10', '%11', '%12')")
                   .arg(year)
                   .arg(journal, number)
                   .arg(sorszam)
                   .arg(debit, credit, partner)
                   .arg(amount)
                   .arg(s.at(0).toInt())
                   .arg(s.at(1), s.at(2), mark));
    }
    TkanalRequest request(bool openingsCarry = false)
    {
        TkanalRequest r;
        r.year = 2024;
        r.openingsCarry = openingsCarry;
        r.companyName = "Teszt Kft.";
        r.companyDatabase = t.scratch.name();
        r.workstationKey = "GEP1";
        r.indexScript = wztest::sourceDir() + "/shipped/create/ind_tka.sql";
        r.target = target.name();
        return r;
    }
    QStringList rows(const QString &sql) { return wztest::ServerRows(target.name(), sql); }
};

TEST_F(TkanalExport, BothYearsWithTheOldOnesAsOpeningItems)
{
    QStringList steps;
    const TkanalOutcome o =
        ExportTkanal(server, tka, t.db, request(), [&](const QString &s) { steps << s; });
    ASSERT_TRUE(o.done) << o.message.toStdString();
    EXPECT_EQ(steps, TkanalStepLabels());
    EXPECT_EQ(
        rows("SELECT SORSZ, PKOD, EV, FKSZ, IBSZ, IDATUM, IOSSZEG, KOSSZEG, SDAT, IFIZMOD,"
             " KBSZ, KDATUM, HO FROM TKB ORDER BY SORSZ"),
        (QStringList{
            "2023K112        00003T|P1|2024|311|2023 K1 12|2023.12.10|500|0|2023.12.10|KP|||0",
            "2024B15         00001K|P1|2024|311|2024 K1 1|2024.03.01|0|1000|2024.03.01||2024 B1 "
            "5|2024.04.05|4",
            "2024B15         00002K|P2|2024|311|2024 K1 77||0|40|0000.00.00||2024 B1 "
            "5|2024.04.05|4",
            "2024K11         00023T|P1|2024|311|2024 K1 1|2024.03.01|1000|0|2024.03.01|KP|||3"}));
    // The excluded line has its kind row all the same; the settled voucher gone leaves it empty.
    EXPECT_EQ(rows("SELECT SORSZ, IBJELLEG, KBJELLEG FROM TKBJEL ORDER BY SORSZ"),
              (QStringList{"2023K112        00003T|KI|", "2024B15         00001K|KI|BA",
                           "2024B15         00002K||BA", "2024K11         00023T|KI|",
                           "2024K11         00024T|KI|"}));
    EXPECT_EQ(rows("SELECT EV, FKSZ, CSOMOPONT FROM TKSZT ORDER BY EV, FKSZ"),
              (QStringList{"2023|31|F", "2023|311|F", "2023|4541|F", "2023|5|T", "2024|311|F",
                           "2024|4541|F"}));
    EXPECT_EQ(rows("SELECT PKOD, PNEV, PIRSZ, HATI, MANAGER FROM TKP ORDER BY PKOD"),
              (QStringList{"P1|Alfa, 'Kft'|1111|8|", "P2|Béta||30|"}));
    const QStringList info = rows("SELECT CEGNEV, DBNAME, FRISSITVE FROM TKINFO");
    ASSERT_EQ(info.size(), 1);
    EXPECT_TRUE(info.first().startsWith("Teszt Kft.|" + t.scratch.name() + "|20"));
    EXPECT_EQ(info.first().size(), QString("Teszt Kft.|" + t.scratch.name() + "|").size() + 19);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM information_schema.STATISTICS WHERE TABLE_SCHEMA='" +
                   target.name() + "' AND TABLE_NAME='TKSZT'"),
              QStringList{"2"});

    // The openings carry the old items: only the year is read.
    ASSERT_TRUE(ExportTkanal(server, tka, t.db, request(true)).done);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM TKB WHERE SORSZ LIKE '2023%'"), QStringList{"0"});
}

TEST_F(TkanalExport, ManagersComeFromTheLatestBonusContract)
{
    t.exec("CREATE TABLE PKIEG (PAZON char(8), EVIG integer, MANAGER char(8))");
    t.exec("INSERT INTO PKIEG VALUES ('P1', 2022, 'REGI'), ('P1', 2025, 'UJ')");
    ASSERT_TRUE(ExportTkanal(server, tka, t.db, request()).done);
    EXPECT_EQ(rows("SELECT PKOD, MANAGER FROM TKP ORDER BY PKOD"), (QStringList{"P1|UJ", "P2|"}));
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM information_schema.TABLES WHERE"
                      " TABLE_SCHEMA=DATABASE() AND TABLE_NAME LIKE 'WPKIEG%'"),
              "0");
}

TEST_F(TkanalExport, ANameThatIsNoIdentifierIsRefusedBeforeAnyStatement)
{
    TkanalRequest r = request();
    r.companyDatabase = "WZUNOa'b";
    const TkanalOutcome o = ExportTkanal(server, tka, t.db, r);
    EXPECT_FALSE(o.done);
    EXPECT_EQ(o.message, "Hibás adatbázis név: WZUNOa'b");
    EXPECT_FALSE(server.Connected());
    EXPECT_TRUE(rows("SHOW TABLES").isEmpty());
}

TEST_F(TkanalExport, ASecondWorkstationIsToldAndChangesNothing)
{
    ASSERT_TRUE(ExportTkanal(server, tka, t.db, request()).done);
    TUniSQLDatabase other;
    wztest::UseTestServer(other, target.name());
    other.Connect();
    ASSERT_EQ(SqlValue(other, "SELECT GET_LOCK('" + target.name() + ":export', 0)").value_or(""),
              "1");
    t.exec("DELETE FROM PARTNER");
    const TkanalOutcome o = ExportTkanal(server, tka, t.db, request());
    EXPECT_FALSE(o.done);
    EXPECT_EQ(o.message,
              "A TKANAL export egy másik munkaállomáson éppen fut, próbálja meg később!");
    EXPECT_EQ(rows("SELECT COUNT(*) FROM TKP"), QStringList{"2"});
    other.Disconnect();
}

} // namespace

#include "core/settings/biginifile.h"
#include "optionb/tkanal/formtkaexp.h"
#include "tests/support/scripteddialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>

namespace {

TEST(TkanalForm, ExportsTheChosenCompanyOfTheList)
{
    wztest::CompanyDb t("WZUNOtk");
    wztest::ScratchDatabase master{"mst"};
    wztest::ScratchDatabase target{"tka"};
    QDir().mkpath(ProgramSettings().PrivateDir);
    master.exec("CREATE TABLE CEGEK (CEGNEV char(40), DBNAME char(20))");
    master.exec("INSERT INTO CEGEK VALUES ('Zéta Kft.', 'DAT999'), ('Alfa Bt.', '" +
                t.scratch.name().mid(5) + "')");
    TUniSQLDatabase m;
    wztest::UseTestServer(m, master.name());
    t.db.Databasename = t.scratch.name();
    TFormTkaexp form(m, t.db);
    form.Target = target.name();
    EXPECT_EQ(form.cmbCegek->currentText(), "Alfa Bt.");
    EXPECT_EQ(form.lblDbname->text(), t.scratch.name());
    EXPECT_EQ(form.editEv->text(), QString::number(QDate::currentDate().year()));
    EXPECT_EQ(
        TBigIniFile(ProgramSettings().ProgramDir + "tkacreate.ini").ReadString("INI", "TKADIR", ""),
        "TKANAL\\");
    form.editEv->setText("2024");
    form.BitBtnOKClick();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(wztest::ServerValue(target.name(), "SELECT CONCAT(CEGNEV, '|', DBNAME) FROM TKINFO"),
              "Alfa Bt.|" + t.scratch.name());
    EXPECT_EQ(TBigIniFile(UserSettingsPath()).ReadString("USERINI", "EV", ""), "2024");

    // Another company of the list whose database is not there: told, nothing run.
    form.cmbCegek->setCurrentIndex(1);
    EXPECT_EQ(form.lblDbname->text(), "WZUNODAT999");
    wztest::ScriptedDialogs dialogs;
    dialogs.ok("Adatbázishoz nem lehet csatlakozni: ");
    form.BitBtnOKClick();
    m.Disconnect();
}

} // namespace
