// The CSV export and import of the company tables: the files against golden
// copies, the round trip into an empty company, the refusals that change
// nothing, the after-steps, a run killed part-way and a second workstation.
#include "core/settings/biginifile.h"
#include "core/sql/namedlock.h"
#include "core/sql/sqlerror.h"
#include "core/sql/unisqldatabase.h"
#include "exchange/csv/csvcompanyexport.h"
#include "exchange/csv/csvcompanyimport.h"
#include "exchange/csv/formcsvexport.h"
#include "exchange/csv/formcsvinport.h"
#include "tests/support/companydb.h"
#include "tests/support/golden.h"
#include "tests/support/killedrun.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSpinBox>

#include <csignal>

using namespace wz;

namespace {

const QStringList kCompanyTables{"PARTNER", "GYUJTOK", "MUNKASZA", "BIZTIP", "GAZDES",
                                 "BIZFEJ",  "BIZTET",  "AFA2002",  "CEG"};

struct CsvMasterDb : SqlTestDb {
    CsvMasterDb() : SqlTestDb(QStringLiteral("wzm"))
    {
        exec("CREATE TABLE CEGEK (SORSZAM char(4), CEGNEV char(40), CEGASZ char(11), "
             "DBNAME char(40), TARTALEK char(20))");
        exec("CREATE TABLE ARFOLYAM (BANKNEV char(10), PENZNEM char(3), DATUM date, "
             "MENNY smallint, FT_E numeric(14,2), FT_K numeric(14,2), FT_V numeric(14,2))");
    }
};

struct CsvTargetDb : SqlTestDb {
    CsvTargetDb() : SqlTestDb(QStringLiteral("wzc")) { wztest::CopyCompanyTables(scratch.name()); }
    QStringList rows(const QString &sql) const { return wztest::ServerRows(scratch.name(), sql); }
    QString value(const QString &sql) const { return wztest::ServerValue(scratch.name(), sql); }
    QStringList checksums() const
    {
        QStringList sums;
        for (const QString &t : kCompanyTables)
            sums << wztest::ServerRows(scratch.name(), "CHECKSUM TABLE " + t);
        return sums;
    }
    QStringList leftovers() const
    {
        return wztest::ServerColumn(scratch.name(), "SHOW TABLES LIKE '%wzcsv%'");
    }
};

void FillSource(const wztest::CompanyDb &c, const CsvMasterDb &m)
{
    c.exec("INSERT INTO PARTNER (PAZON, PNEV1, PNEV2, ORSZAG, PENZNEM) VALUES "
           "('P1', 'Kő \"Bt\"; űr', ' Második ', 'HU', 'HUF'), ('P2', 'Ár, Kft', '', 'DE', 'EUR')");
    c.exec("INSERT INTO GYUJTOK (EV, GYAZON, GYNEV) VALUES (2004, '381', 'Pénztár'), "
           "(2004, '466', 'ÁFA'), (2003, '381', 'Régi')");
    c.exec("INSERT INTO MUNKASZA (EV, GYAZON, GYNEV, FELDAT) VALUES (2004, 'M1', 'Munka', "
           "'2004-03-05')");
    c.exec("INSERT INTO BIZTIP (EV, AZON, JELLEG, NEV) VALUES (2004, 'PT', 'PT', 'Pénztár')");
    c.exec("INSERT INTO GAZDES (EV, TULAJ, AZON, JELLEG, SZOVEG) VALUES (2004, '', 'A', '+', "
           "'Fő'), (2004, 'A', 'A1', '-', 'Al'), (2004, 'A1', '_Tétel', '', 'Tétel')");
    c.exec("INSERT INTO BIZFEJ (TIPUS, EV, BIZSZAM, DATUM1, DATUM2, PENZNEM, SZOVEG1) VALUES "
           "('PT', 2004, '1', '2004-03-15', '2004-03-15', 'HUF', 'Befizetés'), "
           "('PT', 2005, '9', '2005-01-02', '2005-01-02', 'HUF', 'Később')");
    c.exec("INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, FT, GYAZON1, KONT1, PNZNEM) VALUES "
           "('PT', 2004, '1', 1, -5, 'M1', '381', 'HUF'), ('PT', 2004, '1', 2, 1234.5, '', "
           "'466', 'HUF')");
    c.exec("INSERT INTO AFA2002 (EV, NAPLO, BIZSZAM, SORSZAM, NETTOFT, AFAFT) VALUES "
           "(2004, 'PT', '1', 1, 100, 27), (2005, 'PT', '9', 1, 5, 1)");
    c.exec("INSERT INTO CEG (EV, CEGNEV1) VALUES (2004, 'Teszt Kft')");
    m.exec("INSERT INTO ARFOLYAM VALUES ('MNB', 'EUR', '2003-12-31', 1, 250, 250, 250), "
           "('MNB', 'EUR', '2004-01-05', 1, 251.5, 251.5, 251.5), "
           "('MNB', 'EUR', '2006-02-01', 1, 260, 260, 260)");
}

struct CsvCompanyRun : ::testing::Test {
    wztest::CompanyDb source;
    CsvMasterDb master;
    wztest::TempFolder dir;

    void SetUp() override { FillSource(source, master); }

    CsvExportOptions exportOptions(bool names = false, const QString &separator = ";") const
    {
        CsvExportOptions o;
        o.folder = dir.path();
        o.firstYear = o.lastYear = 2004;
        o.separator = separator;
        o.columnNames = names;
        return o;
    }
    void exportAll(const CsvExportOptions &o)
    {
        TCsvCompanyExport run(source.db, master.db);
        run.Run(o);
    }
    // The unattended run's inputs.
    CsvImportOptions importOptions() const
    {
        CsvImportOptions o;
        o.folder = dir.path();
        o.rules.enclosure = "\"";
        o.rules.skipFirst = false;
        o.stepMessages = false;
        for (size_t i = 0; i < kCsvTables.size(); ++i)
            o.empty[i] = !kCsvTables[i].master;
        o.load[kCsvTables.size() - 1] = false; // the rates stay in the one master
        return o;
    }
    QStringList messages;
    bool importInto(TUniSQLDatabase &company, const CsvImportOptions &o)
    {
        TCsvCompanyImport run(company, master.db);
        run.DropIndexScript = wztest::sourceDir() + "/shipped/create/dropind1.sql";
        run.CreateIndexScript = wztest::sourceDir() + "/shipped/create/creatind1.sql";
        run.Report = [this](const QString &t, const QString &d) { messages << t + "|" + d; };
        return run.Run(o);
    }
};

TEST_F(CsvCompanyRun, ExportMatchesGoldenFiles)
{
    exportAll(exportOptions(true));
    for (const char *t : {"PARTNER", "GYUJTOK", "MUNKASZA", "BIZFEJ", "BIZTET", "AFA2002",
                          "ARFOLYAM"})
        wztest::ExpectGolden(dir.get(QString(t) + ".csv"), "tests/exchange/golden/csv",
                             QString(t) + ".csv");
    // A comma as separator: the texts keep their quotes and their replaced characters.
    exportAll(exportOptions(false, ","));
    wztest::ExpectGolden(dir.get("PARTNER.csv"), "tests/exchange/golden/csv", "PARTNER_comma.csv");
}

TEST_F(CsvCompanyRun, UncheckedTableLosesItsOldFile)
{
    dir.put("CEG.csv", "old");
    CsvExportOptions o = exportOptions();
    o.tables[8] = false;
    exportAll(o);
    EXPECT_FALSE(QFile::exists(dir.file("CEG.csv")));
    EXPECT_TRUE(QFile::exists(dir.file("PARTNER.csv")));
    EXPECT_TRUE(QDir(dir.path()).entryList({"*.tmp"}, QDir::Files).isEmpty());
}

TEST_F(CsvCompanyRun, ExportFormRefusesYearsInWrongOrder)
{
    wztest::ScriptedDialogs dialogs;
    dialogs.ok("Hibás időszak!");
    TFormCSVexport form(source.db, master.db);
    form.FormActivate();
    form.EditCSVdir->setText(dir.path());
    form.SpinEv1->setValue(2004);
    form.SpinEv2->setValue(2003);
    form.BtnOKClick();
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(CsvCompanyRun, RoundTripIntoEmptyCompany)
{
    for (bool names : {false, true}) {
        SCOPED_TRACE(names ? "with the names line" : "without it");
        CsvTargetDb target;
        exportAll(exportOptions(names));
        messages.clear();
        ASSERT_TRUE(importInto(target.db, importOptions())) << messages.join("\n").toStdString();
        for (const QString &t : kCompanyTables) {
            const QString filter = t == "PARTNER" ? "" : " WHERE EV = 2004";
            const QString sql = "SELECT * FROM " + t + filter + " ORDER BY 1, 2, 3";
            if (t == "PARTNER" || t == "MUNKASZA")
                continue;
            EXPECT_EQ(target.rows(sql), source.rows(sql)) << t.toStdString();
        }
        EXPECT_EQ(target.rows("SELECT PAZON, PNEV1, PNEV2, ORSZAG FROM PARTNER ORDER BY 1"),
                  QStringList({"P1|Kő 'Bt', űr|Második|HU", "P2|Ár, Kft||DE"}));
        // The line's work number was there; none is added for an empty one.
        EXPECT_EQ(target.rows("SELECT EV, GYAZON FROM MUNKASZA"), QStringList{"2004|M1"});
        const QStringList indexes = wztest::ServerColumn(
            target.scratch.name(),
            "SELECT DISTINCT INDEX_NAME FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = '" +
                target.scratch.name() + "'");
        for (const char *i : {"BIZTETI1", "BIZTETREK1", "GYUJTOKI1", "GAZDESI2", "PARTNERI2", "CEGI1"})
            EXPECT_TRUE(indexes.contains(i)) << i;
        EXPECT_TRUE(target.leftovers().isEmpty());
    }
}

TEST_F(CsvCompanyRun, BadFilesAndOtherWorkstationChangeNothing)
{
    CsvTargetDb target;
    target.exec("INSERT INTO PARTNER (PAZON, PNEV1) VALUES ('X', 'Meglévő')");
    exportAll(exportOptions());
    const QStringList before = target.checksums();

    // A file cut inside an enclosed value.
    QByteArray lines = dir.get("BIZTET.csv");
    dir.put("BIZTET.csv", lines.left(lines.indexOf('"', lines.indexOf('"') + 1) - 1));
    EXPECT_FALSE(importInto(target.db, importOptions()));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("határolt érték közepén")) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains("BIZTET.csv"));
    EXPECT_EQ(target.checksums(), before);
    dir.put("BIZTET.csv", lines);

    // Another workstation's import.
    TUniSQLDatabase other;
    target.Configure(other);
    other.Connect();
    {
        TNamedRunLock held(other, CsvImportRunName);
        ASSERT_TRUE(held.Held());
        messages.clear();
        EXPECT_FALSE(importInto(target.db, importOptions()));
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith("A CSV betöltés egy másik munkaállomáson éppen fut"));
        EXPECT_EQ(target.checksums(), before);
    }
    // A name that is not a company's is refused by the unattended form.
    wztest::TempFolder log;
    ProgramSettings().PrivateDir = log.path();
    TFormCSVinport form(target.db, master.db, true, "WZUNODAT999");
    form.FormActivate();
    form.TimerAutoTimer();
    EXPECT_NE(form.ExitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(log.get("ImpCSVlog.txt")).contains("Nincs ilyen cég adatbázis: WZUNODAT999"));
    EXPECT_EQ(target.checksums(), before);
}

TEST_F(CsvCompanyRun, UnattendedFormLoadsNamedCompany)
{
    CsvTargetDb target;
    master.exec("INSERT INTO CEGEK (SORSZAM, CEGNEV, DBNAME) VALUES ('0002', 'Cél', '" +
                target.scratch.name() + "')");
    CsvExportOptions o = exportOptions(true);
    o.folder = "";
    QDir::setCurrent(dir.path());
    exportAll(exportOptions(true));
    QDir(ProgramSettings().ProgramDir).mkpath("create");
    for (const char *f : {"dropind1.sql", "creatind1.sql"})
        QFile::copy(wztest::sourceDir() + "/shipped/create/" + f,
                    ProgramSettings().ProgramDir + "create/" + f);
    {
        TBigIniFile ini(TFormCSVinport::SettingsPath());
        ini.WriteString("INI", "EditCSVdir", dir.path());
        ini.WriteBool("INI", "CB19", false);
    }
    wztest::ScriptedDialogs dialogs; // no window may open
    TUniSQLDatabase company;
    source.Configure(company);
    TFormCSVinport form(company, master.db, true, target.scratch.name());
    form.FormActivate();
    form.TimerAutoTimer();
    EXPECT_EQ(form.ExitCode(), 0);
    EXPECT_EQ(target.value("SELECT COUNT(*) FROM BIZTET"), "2");
    EXPECT_EQ(target.value("SELECT COUNT(*) FROM PARTNER"), "2");
    EXPECT_EQ(source.value("SELECT COUNT(*) FROM BIZTET"), "2");
    EXPECT_EQ(TBigIniFile(ProgramWideSettingsPath()).ReadString("INI", "ZUNODIR", ""), dir.path());
}

TEST_F(CsvCompanyRun, EmptyingLoadingAndAfterSteps)
{
    CsvTargetDb target;
    exportAll(exportOptions());
    target.exec("INSERT INTO PARTNER (PAZON) VALUES ('OLD')");
    target.exec("INSERT INTO CEG (EV, CEGNEV1) VALUES (2004, 'Régi cég')");
    target.exec("INSERT INTO GYUJTOK (EV, GYAZON) VALUES (2004, ''), (2004, '999')");
    target.exec("INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, GYAZON1) VALUES "
                "('PT', 2003, '5', 1, 'W9'), ('PT', 2003, '6', 1, 'W9')");
    QFile::remove(dir.file("PARTNER.csv"));
    CsvImportOptions o = importOptions();
    o.load = {true, false, false, false, true, false, false, false, false, false};
    o.empty = {true, false, false, false, true, false, false, false, true, false};
    EXPECT_FALSE(importInto(target.db, o));
    // Empty on and file missing: not emptied; empty on and load off: emptied only.
    EXPECT_EQ(target.rows("SELECT PAZON FROM PARTNER"), QStringList{"OLD"});
    EXPECT_TRUE(messages.contains(dir.file("PARTNER.csv") + "|Fájl nem létezik!"));
    EXPECT_EQ(target.value("SELECT COUNT(*) FROM CEG"), "0");
    EXPECT_EQ(target.rows("SELECT GYAZON FROM GYUJTOK ORDER BY 1"), QStringList{"999"});
    // The loaded events keep their marks, "_Tétel" untouched; the work numbers of
    // lines not loaded in this run are added once.
    EXPECT_EQ(target.rows("SELECT AZON, JELLEG FROM GAZDES ORDER BY AZON"),
              QStringList({"A|+", "A1|-", "_Tétel|"}));
    EXPECT_EQ(target.rows("SELECT EV, GYAZON, ALLAPOT, GYNEV FROM MUNKASZA"),
              QStringList{"2003|W9|N|DOS -ból átvett munkaszám"});
    EXPECT_TRUE(importInto(target.db, [&] {
        CsvImportOptions again = o;
        again.load = {};
        again.empty = {};
        return again;
    }()));
    EXPECT_EQ(target.value("SELECT COUNT(*) FROM MUNKASZA"), "1");

    // Empty marks are set from the year's owners.
    target.exec("UPDATE GAZDES SET JELLEG = ''");
    TCsvCompanyImport::FixEventNodeKinds(target.db, "GAZDES");
    EXPECT_EQ(target.rows("SELECT AZON, JELLEG FROM GAZDES ORDER BY AZON"),
              QStringList({"A|+", "A1|-", "_Tétel|"}));
}

TEST_F(CsvCompanyRun, KilledPartWayChangesNothing)
{
    if (wztest::KilledRunStep() == "staged") {
        TUniSQLDatabase company;
        wztest::UseTestServer(company, wztest::KilledRunValue("DB"));
        CsvImportOptions o = importOptions();
        o.folder = wztest::KilledRunValue("DIR");
        TCsvCompanyImport run(company, master.db);
        run.OnStep = [](const QString &step) {
            if (step == "staged")
                std::raise(SIGKILL);
        };
        run.Run(o);
        return;
    }
    CsvTargetDb target;
    target.exec("INSERT INTO PARTNER (PAZON, PNEV1) VALUES ('X', 'Meglévő')");
    exportAll(exportOptions());
    const QStringList before = target.checksums();
    ASSERT_TRUE(wztest::RunUntilKilled("CsvCompanyRun.KilledPartWayChangesNothing", "staged",
                                       {{"DB", target.scratch.name()}, {"DIR", dir.path()}}));
    EXPECT_EQ(target.checksums(), before);
    EXPECT_FALSE(target.leftovers().isEmpty());
    // The next run clears what the killed one left and loads whole.
    EXPECT_TRUE(importInto(target.db, importOptions()));
    EXPECT_TRUE(target.leftovers().isEmpty());
    EXPECT_EQ(target.rows("SELECT PAZON FROM PARTNER ORDER BY 1"), QStringList({"P1", "P2"}));
}

TEST(CsvCompanyScripts, DropScriptDropsEveryNonUniqueIndex)
{
    CsvTargetDb target;
    auto indexes = [&](int nonUnique) {
        return wztest::ServerColumn(target.scratch.name(),
                                    QString("SELECT DISTINCT INDEX_NAME FROM information_schema.STATISTICS "
                                            "WHERE TABLE_SCHEMA = DATABASE() AND NON_UNIQUE = %1 "
                                            "AND INDEX_NAME <> 'PRIMARY'")
                                        .arg(nonUnique));
    };
    const QStringList unique = indexes(0);
    ASSERT_FALSE(indexes(1).isEmpty());
    QFile script(wztest::sourceDir() + "/shipped/create/dropind1.sql");
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    for (const QByteArray &line : script.readAll().split('\n'))
        if (line.startsWith("DROP"))
            target.exec(QString::fromLatin1(line).chopped(1));
    EXPECT_EQ(indexes(1), QStringList());
    EXPECT_EQ(indexes(0), unique);
}

TEST(CsvReader, RulesOfTheBulkLoad)
{
    wztest::TempFolder dir;
    struct Case {
        const char *name;
        QByteArray bytes;
        CsvReadRules rules;
        QStringList expected; // fields joined by "|", NULL as <null>
    };
    CsvReadRules plain;
    plain.skipFirst = false;
    CsvReadRules quoted = plain;
    quoted.enclosure = "\"";
    CsvReadRules lf = quoted;
    lf.lineEnd = "\n";
    lf.skipFirst = true;
    const Case cases[] = {
        {"quotes stay without an enclosure", "\"a\";1;\r\n", plain, {"\"a\"|1"}},
        {"enclosed, doubled quote and separator inside", "\"a\"\"b;c\";2\r\n", quoted, {"a\"b;c|2"}},
        {"escapes and NULL", "x\\ty;\\N;\\\\;;\r\n", quoted, {"x\ty|<null>|\\|"}},
        {"LF lines, first skipped, no end", "h\nv1;\"v 2\"\nv3", lf, {"v1|v 2", "v3"}},
        {"Windows-1250 text", "\x8a\x84\x96\xf5\r\n", quoted, {"Š„–ő"}},
        {"line end inside an enclosed value", "\"a\r\nb\";c\r\n", quoted, {"a\r\nb|c"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dir.put("T.csv", c.bytes);
        QStringList got;
        for (const CsvRecord &r : ReadCsvRecords(dir.file("T.csv"), c.rules)) {
            QStringList fields;
            for (const CsvField &f : r)
                fields << (f.null ? QStringLiteral("<null>") : f.text);
            got << fields.join("|");
        }
        EXPECT_EQ(got, c.expected);
    }
    dir.put("T.csv", "1;\"open\r\n2;3\r\n");
    try {
        ReadCsvRecords(dir.file("T.csv"), quoted);
        FAIL() << "accepted";
    } catch (const EMessageError &e) {
        EXPECT_TRUE(e.Message().contains("T.csv (1. sor)")) << e.Message().toStdString();
    }
}

} // namespace

namespace {

struct DosExport : CsvCompanyRun {
    QStringList messages;
    CsvExportOptions dosOptions()
    {
        CsvExportOptions o = exportOptions(true);
        o.dos = true;
        dir.put("ZUNOXX.EXE", "");
        dir.put("isedit.exe", "");
        return o;
    }
    void run(const CsvExportOptions &o)
    {
        TCsvCompanyExport e(source.db, master.db);
        e.OnMessage = [this](const QString &t, const QString &d) { messages << t + "|" + d; };
        e.Run(o);
    }
    QStringList lines(const char *table) const
    {
        return ConvertFromCp852(dir.get(QString(table) + ".csv")).split("\r\n", Qt::SkipEmptyParts);
    }
};

TEST_F(DosExport, LayoutsAgainstGoldenFiles)
{
    source.exec("UPDATE BIZTET SET OSSZEGDEV = 1500 WHERE SORSZAM = 1");
    source.exec("INSERT INTO BIZFEJ (TIPUS, EV, BIZSZAM, DATUM1, PENZNEM) VALUES "
                "('PT', 2004, '1234567890', '2004-03-05', 'EUR')");
    run(dosOptions());
    for (const char *t : {"PARTNER", "GYUJTOK", "MUNKASZA", "BIZTIP", "BIZFEJ", "BIZTET",
                          "AFA2002", "CEG", "ARFOLYAM"})
        wztest::ExpectGolden(dir.get(QString(t) + ".csv"), "tests/exchange/golden/dos",
                             QString(t) + ".csv");
    // The currency and the linked amount; the date as three fields.
    EXPECT_TRUE(lines("BIZTET").value(0).contains(
        "\"" + QString("FT ") + QString("1500.00").rightJustified(14) + QString(23, ' ') + "\";"));
    EXPECT_TRUE(lines("MUNKASZA").value(0).contains("0.00; 5; 3;2004; 1; 1;1900;"));
    // HU and HUF written as the old edition wants, kept in the database.
    EXPECT_TRUE(lines("PARTNER").value(0).contains(";\"01\";")) << lines("PARTNER").value(0).toStdString();
    EXPECT_TRUE(lines("PARTNER").value(0).contains(";\"FT \";"));
    EXPECT_EQ(source.rows("SELECT ORSZAG, PENZNEM FROM PARTNER WHERE PAZON = 'P1'"),
              QStringList{"HU|HUF"});
    EXPECT_EQ(lines("GYUJTOK").value(0).count(';'), 8 + 28 + 3);
    // The long voucher number: one message, cut to 8.
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0], "8 karakternél hosszabb bizonylatszám!|1 db: 2004 PT 1234567890");
    EXPECT_TRUE(messages[1].startsWith("A fájlok elkészültek."));
    EXPECT_TRUE(lines("BIZFEJ").join("\n").contains("\"12345678\";"));
}

TEST_F(DosExport, FolderChecksAndLoader)
{
    wztest::ScriptedDialogs dialogs;
    TFormCSVexport form(source.db, master.db);
    form.FormActivate();
    form.EditCSVdir->setText(dir.path());
    form.chbZunoDos->setChecked(true);
    dialogs.ok("A megadott célkönyvtárban nem található Zuno program.");
    form.BtnOKClick();
    dir.put("zunoxx.exe", "");
    dialogs.ok("nem található az \"isedit.exe\" állomány!");
    form.BtnOKClick();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"zunoxx.exe"});

    // A stand-in loader named by the setting runs once, in the target folder.
    wztest::TempFolder programs;
    programs.put("loader.sh", "#!/bin/sh\necho ran >> loaded.txt\n");
    QFile::setPermissions(programs.file("loader.sh"), QFile::ReadOwner | QFile::ExeOwner);
    CsvExportOptions o = dosOptions();
    o.dosLoader = programs.file("loader.sh");
    run(o);
    EXPECT_EQ(dir.get("loaded.txt"), "ran\n");
    EXPECT_TRUE(messages.isEmpty()) << messages.join("\n").toStdString();
}

} // namespace
