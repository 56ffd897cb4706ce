// The payroll import: reading the file (code pages, cut-off files, bad
// lines), the pairing of debit and credit lines, the voucher it books, the
// refusals, a store killed part-way and two workstations at once; the form.
#include "optionb/payroll/payrollimport.h"

#include "core/sql/sqlhelpers.h"
#include "core/text/codepages.h"
#include "masterdata/voucherstore/pendingstore.h"
#include "optionb/payroll/formbercdsimport.h"
#include "tests/support/companydb.h"
#include "tests/support/scratchprogramdir.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testchild.h"
#include "vouchers/closing/monthclosing.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QSpinBox>
#include <QStringEncoder>

using namespace wz;

namespace {

const char kBerDb[] = "WZUNO_BER_DB";
const char kBerFile[] = "WZUNO_BER_FILE";
const char kBerStop[] = "WZUNO_BER_STOP";

const QString kPair = "2013.05.31,1,900,5411,Bér,\r\n2013.05.31,-1,900,4711,Bér,\r\n";

QString WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    return path;
}

class PayrollImport : public ::testing::Test {
protected:
    wztest::CompanyDb t;

    PayrollImport()
    {
        t.accounts(2013, {"5411", "4711", "5412", "4712", "4713"});
        t.exec(
            "INSERT INTO GYUJTOK (EV, GYAZON, GYNEV, TIPUS) VALUES (2013, '47', 'Gyűjtő', 'LC')");
    }

    QString file(const QString &text, const QString &name = "ber.csv")
    {
        return WriteBytes(t.folder.path() + name, EncodeText(text, CodePage::Windows1250));
    }
    PayrollOutcome import(const QString &fileName, const QString &number = "BER05")
    {
        PayrollRequest r;
        r.year = 2013;
        r.journal = "V1";
        r.number = number;
        r.fileName = fileName;
        return ImportPayroll(t.db, r);
    }
    int stored()
    {
        return t.value("SELECT COUNT(*) FROM BIZTET").toInt() +
               t.value("SELECT COUNT(*) FROM BIZFEJ").toInt();
    }
};

TEST_F(PayrollImport, APairBecomesOnePostingLineUnderItsHeader)
{
    const PayrollOutcome o = import(file(kPair));
    ASSERT_TRUE(o.stored) << o.message.toStdString();
    EXPECT_EQ(o.message, "Bizonylat lekönyvelve");
    EXPECT_EQ(t.rows("SELECT TIPUS, EV, BIZSZAM, SORSZAM, HO, FT, DEV, OSSZEGDEV, KONT1, KONT2,"
                     " SZOVEG, KAPCSBIZ_EV, JELLEG, PNZNEM FROM BIZTET"),
              QStringList{"V1|2013|BER05|1|5|900|900|900|5411|4711|Bér|2013|VE|HUF"});
    EXPECT_EQ(t.rows("SELECT HO, DATUM1, DATUM2, DATUM3, SZOVEG1, PENZNEM, JELLEG FROM BIZFEJ"),
              QStringList{"5|2013.05.31|2013.05.31|2013.05.31|Bér feladás|HUF|VE"});
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM BIZFUGG"), "0");
}

TEST_F(PayrollImport, TheUtf16TwinsGiveTheSameVoucher)
{
    const QString text = kPair + "2013.05.31,1,15,5412,Őrzés \"őrző\",\n"
                                 "2013.05.31,-1,15,4712,Őrzés őrző,\n";
    QStringEncoder le(QStringEncoder::Utf16LE), be(QStringEncoder::Utf16BE);
    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {{"1250", EncodeText(text, CodePage::Windows1250)},
                 {"le", QByteArray("\xFF\xFE", 2) + QByteArray(le(text))},
                 {"be", QByteArray("\xFE\xFF", 2) + QByteArray(be(text))}};
    for (const auto &c : cases) {
        const PayrollFile f = ReadPayrollFile(WriteBytes(t.folder.path() + c.name, c.bytes));
        ASSERT_TRUE(f.error.isEmpty()) << c.name << f.error.toStdString();
        ASSERT_EQ(f.postings.size(), 2) << c.name;
        EXPECT_EQ(f.postings.at(1).text, "Őrzés őrző") << c.name;
        EXPECT_EQ(f.postings.at(1).debit + "/" + f.postings.at(1).credit, "5412/4712");
        EXPECT_EQ(f.date, QDate(2013, 5, 31));
    }
    // A UTF-16 file with half a character at its end was cut off.
    const QByteArray cut = QByteArray("\xFF\xFE", 2) + QByteArray(le(text)).chopped(1);
    EXPECT_EQ(ReadPayrollFile(WriteBytes(t.folder.path() + "cut", cut)).error,
              "A CSV fájl csonka, a vége hiányzik.");
}

TEST_F(PayrollImport, PairingKeepsEveryPostingApart)
{
    QString sixty;
    for (int n = 1; n <= 60; ++n)
        sixty += QString("2013.04.30,1,%1,5411,Bér,\n2013.04.30,-1,%1,4711,Bér,\n").arg(n * 10);
    const struct {
        const char *name;
        QString text;
        QStringList lines; // debit/credit/amount/text
        int month;
    } cases[] = {
        {"skipped side",
         "2013.05.31,0,900,5412,Bér,\n" + kPair + "2013.06.30,2,1,x,y,\n",
         {"5411/4711/900/Bér"},
         5},
        {"two equal postings stay two",
         "2013.05.31,1,900,5411,Bér,\n2013.05.31,1,900,5412,Bér,\n"
         "2013.05.31,-1,900,4711,Bér,\n2013.05.31,-1,900,4712,Bér,\n",
         {"5411/4711/900/Bér", "5412/4712/900/Bér"},
         5},
        {"credit first, more after the fifth comma",
         "2013.05.31,-1,900,4711,Bér,tail,x\n"
         "\"2013.05.31\",\"1\",\"900\",\"5411\",\"Bér\",\n",
         {"5411/4711/900/Bér"},
         5},
    };
    for (const auto &c : cases) {
        const PayrollFile f = PairPayrollText(c.text);
        ASSERT_TRUE(f.error.isEmpty()) << c.name << f.error.toStdString();
        QStringList got;
        for (const PayrollPosting &p : f.postings)
            got << p.debit + "/" + p.credit + "/" + QString::number(p.amount) + "/" + p.text;
        EXPECT_EQ(got, c.lines) << c.name;
        EXPECT_EQ(f.month, c.month) << c.name;
    }
    const PayrollOutcome o = import(file(sixty));
    ASSERT_TRUE(o.stored) << o.message.toStdString();
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM BIZTET WHERE HO=4"), "60");
    EXPECT_EQ(t.value("SELECT MAX(SORSZAM) FROM BIZTET"), "60");
    EXPECT_EQ(t.value("SELECT SUM(FT) FROM BIZTET"), "18300");
}

TEST_F(PayrollImport, ABadFileOrAccountIsRefusedWithNothingWritten)
{
    const struct {
        const char *name;
        QString text;
        QString message;
    } cases[] = {
        {"one side", kPair + "2013.05.31,1,100,5411,Járulék,\n",
         "Párja nélküli tétel a CSV fájlban: 3. sor (Járulék, 100.00)"},
        {"date", "2013.02.30,1,900,5411,Bér,\n",
         "Hibás sor a CSV fájlban: 1. sor (hibás dátum: 2013.02.30)"},
        {"amount", kPair + "2013.05.31,-1,9x0,4711,Bér,\n",
         "Hibás sor a CSV fájlban: 3. sor (hibás összeg: 9x0)"},
        {"ends early", kPair + "2013.05.31,1,90", "Hibás sor a CSV fájlban: 3. sor (hiányzó mező)"},
        {"unknown account", "2013.05.31,1,900,5999,Bér,\n2013.05.31,-1,900,4711,Bér,\n",
         "Hibás sor a CSV fájlban: 1. sor (nem könyvelhető főkönyvi szám: 5999)"},
        {"collective account", "2013.05.31,1,900,5411,Bér,\n2013.05.31,-1,900,47,Bér,\n",
         "Hibás sor a CSV fájlban: 2. sor (nem könyvelhető főkönyvi szám: 47)"},
    };
    for (const auto &c : cases) {
        const PayrollOutcome o = import(file(c.text));
        EXPECT_FALSE(o.stored) << c.name;
        EXPECT_EQ(o.message, c.message) << c.name;
    }
    // A file without a usable line stores nothing and says nothing.
    const PayrollOutcome empty = import(file("fejléc,sor,\n\n"));
    EXPECT_FALSE(empty.stored);
    EXPECT_TRUE(empty.message.isEmpty());
    EXPECT_EQ(import(t.folder.path() + "nincs.csv").message,
              "A CSV fájl nem nyitható meg: " + t.folder.path() + "nincs.csv");
    EXPECT_EQ(stored(), 0);
}

TEST_F(PayrollImport, AStoredNumberOrAClosedMonthIsRefused)
{
    LockMonthByCode(t.db, MonthLockCodeType, "2013", 5, "I");
    EXPECT_EQ(import(file(kPair)).message, "Lezárt hónap!");
    EXPECT_EQ(stored(), 0);
    LockMonthByCode(t.db, MonthLockCodeType, "2013", 5, "N");
    ASSERT_TRUE(import(file(kPair)).stored);
    EXPECT_EQ(import(file(kPair)).message, "Már van ilyen bizonylat");
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM BIZTET"), "1");
}

TEST(PayrollNumber, IsBerAndThePreviousMonth)
{
    EXPECT_EQ(PayrollVoucherNumber(QDate(2024, 1, 15)), "BER12");
    EXPECT_EQ(PayrollVoucherNumber(QDate(2024, 6, 1)), "BER05");
    EXPECT_EQ(PayrollVoucherNumber(QDate(2024, 11, 30)), "BER10");
}

// --- the form ------------------------------------------------------------------------

TEST_F(PayrollImport, TheFormBooksAndOpensOnlyWebPages)
{
    TFormBerCDSImport form(t.db);
    form.FormActivate();
    EXPECT_EQ(form.EditBizszam->text(), PayrollVoucherNumber(QDate::currentDate()));
    EXPECT_EQ(form.EditEv->value(), 2013);
    EXPECT_EQ(form.EditNaplo->text(), "V1");
    form.EditBizszam->setText("BER05");
    form.EditFile->setText(file(kPair));
    wztest::ScriptedDialogs dialogs;
    dialogs.ok("Bizonylat lekönyvelve");
    form.BtnOKClick();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM BIZFEJ"), "1");

    QStringList opened;
    form.OpenAddress = [&](const QString &a) { opened << a; };
    for (const char *address : {"file:///etc/passwd", "cmd.exe", "https://bercds.example/le",
                                "javascript:alert(1)", "http://x.example/a b"}) {
        QFile ini(ProgramWideSettingsPath());
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(QByteArray("[BERCDS]\nLETOLTES=") + address + "\n");
        ini.close();
        form.LinkLabelClick();
    }
    EXPECT_EQ(opened, QStringList{"https://bercds.example/le"});
}

TEST_F(PayrollImport, TheConverterRunsWithItsArgumentsOrIsMissing)
{
    ScratchProgramDir programDir;
    ProgramSettings().ProgramDir = programDir.path();
    auto setConverter = [](const QByteArray &command) {
        QFile ini(ProgramWideSettingsPath());
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write("[BERCDS]\nKONVERTER=" + command + "\n");
    };
    TFormBerCDSImport form(t.db);
    wztest::ScriptedDialogs dialogs;
    setConverter("nincsilyen_cds2csv.exe");
    dialogs.ok("Ez a modul nincs telepítve");
    form.BtnKonvertalClick();

    // The words reach the converter one by one; nothing goes through a shell.
    const QString program = programDir.path() + "cds2csv";
    QFile f(program);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> \"$0.args\"\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    setConverter("cds2csv.exe \"ber 05.cds\" ;touch_x");
    form.BtnKonvertalClick();
    QFile args(program + ".args");
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(args.readAll()), "ber 05.cds\n;touch_x\n");
}

// --- stores on other workstations ------------------------------------------------------

// Books the test's file on a connection of its own; with a stop step it
// waits at that posting line until the test kills it.
WZTEST_CHILD(PayrollRun)
{
    TUniSQLDatabase db;
    wztest::UseTestServer(db, qEnvironmentVariable(kBerDb));
    db.Connect();
    wztest::TellParent("CONN " + SqlValue(db, "SELECT CONNECTION_ID()").value_or(""));
    const int stop = qEnvironmentVariableIntValue(kBerStop);
    int line = 0;
    PendingStoreStepHook() = [stop, &line](const QString &step) {
        if (step == "line" && ++line == stop) {
            wztest::TellParent("AT line");
            wztest::LineFromParent();
        }
    };
    wztest::LineFromParent();
    PayrollRequest r;
    r.year = 2013;
    r.number = "BER05";
    r.fileName = qEnvironmentVariable(kBerFile);
    const PayrollOutcome o = ImportPayroll(db, r);
    wztest::TellParent(o.stored ? "STORED" : "NOT " + o.message);
    return 0;
}

TEST_F(PayrollImport, AStoreKilledPartWayIsUndoneByTheNextOne)
{
    const QString f = file(kPair + "2013.05.31,1,15,5412,Járulék,\n2013.05.31,-1,15,4712,Járulék,\n"
                                   "2013.05.31,1,7,5412,Adó,\n2013.05.31,-1,7,4713,Adó,\n");
    wztest::TestChild child("PayrollRun",
                            {{kBerDb, t.scratch.name()}, {kBerFile, f}, {kBerStop, "2"}});
    const auto conn = child.waitFor("CONN ");
    ASSERT_TRUE(conn);
    child.send("GO");
    ASSERT_TRUE(child.waitFor("AT line")) << child.output().toStdString();
    ASSERT_TRUE(child.kill());
    ASSERT_TRUE(wztest::WaitUntilConnectionGone(t.db, *conn));
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM BIZTET"), "2"); // half a voucher, until the next store

    const PayrollOutcome o = import(f);
    ASSERT_TRUE(o.stored) << o.message.toStdString();
    EXPECT_EQ(t.rows("SELECT SORSZAM, KONT1, KONT2, FT FROM BIZTET ORDER BY SORSZAM"),
              (QStringList{"1|5411|4711|900", "2|5412|4712|15", "3|5412|4713|7"}));
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM BIZFEJ"), "1");
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM BIZFUGG"), "0");
}

TEST_F(PayrollImport, TwoWorkstationsBookingOneNumberStoreItOnce)
{
    const QString f =
        file(kPair + "2013.05.31,1,15,5412,Járulék,\n2013.05.31,-1,15,4712,Járulék,\n");
    wztest::TestChild a("PayrollRun", {{kBerDb, t.scratch.name()}, {kBerFile, f}});
    wztest::TestChild b("PayrollRun", {{kBerDb, t.scratch.name()}, {kBerFile, f}});
    ASSERT_TRUE(a.waitFor("CONN "));
    ASSERT_TRUE(b.waitFor("CONN "));
    a.send("GO");
    b.send("GO");
    const auto ra = a.waitFor("");
    const auto rb = b.waitFor("");
    ASSERT_TRUE(ra && rb) << a.output().toStdString() << b.output().toStdString();
    const QStringList results{*ra, *rb};
    EXPECT_EQ(results.count("STORED"), 1) << results.join(" / ").toStdString();
    EXPECT_EQ(results.count("NOT Már van ilyen bizonylat"), 1) << results.join(" / ").toStdString();
    EXPECT_EQ(t.rows("SELECT SORSZAM FROM BIZTET ORDER BY SORSZAM"), (QStringList{"1", "2"}));
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM BIZFEJ"), "1");
}

} // namespace
