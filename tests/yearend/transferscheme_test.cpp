// Transfer schemes: the line reader, the voucher a scheme books from the
// account totals, the checks that stop it, a line the server refuses, a
// store killed part-way and two workstations booking the same number.
#include "yearend/transferscheme.h"

#include "core/controls/dateedit.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/tablelocks.h"
#include "core/text/textfile.h"
#include "masterdata/voucherstore/pendingstore.h"
#include "tests/support/companydb.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testchild.h"
#include "vouchers/voucher/lockedvoucherstore.h"
#include "yearend/formatvez.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

using namespace wz;

namespace {

const char kAtvDb[] = "WZUNO_ATV_DB";
const char kAtvScheme[] = "WZUNO_ATV_SCHEME";
const char kAtvStop[] = "WZUNO_ATV_STOP";

TransferRequest AtvRequest(const QString &scheme, const QString &journal = "V1")
{
    TransferRequest r;
    r.schemeFile = scheme;
    r.balanceYear = 2024;
    r.firstMonth = 1;
    r.lastMonth = 12;
    r.voucherYear = 2024;
    r.postingMonth = 12;
    r.journal = journal;
    r.number = "ATV1";
    r.date = QDate(2024, 12, 31);
    return r;
}

TransferOutcome RunAtv(TUniSQLDatabase &db, const TransferRequest &r,
                       std::optional<TransferRefusal> *refusal = nullptr)
{
    TTransferRun run(db, r);
    const auto checked = run.Check();
    if (refusal)
        *refusal = checked;
    if (checked) {
        TransferOutcome refused;
        refused.error = checked->text;
        return refused;
    }
    run.Plan();
    return run.Store();
}

class TransferSchemes : public ::testing::Test {
protected:
    wztest::CompanyDb t;

    TransferSchemes()
    {
        t.exec("INSERT INTO BIZTIP (EV, AZON, JELLEG) VALUES (2024, 'V1', 'VE'), "
               "(2024, 'K1', 'KI')");
        // code, type, debit of month 3, credit of month 7
        const QStringList chart{"5|LC|0|0",  "51|LC|0|0", "5111||100|0", "52|LC|0|0", "521||40|0",
                                "522||0|25", "529||0|0",  "8|LC|0|0",    "82|LC|0|0", "821||0|0",
                                "822||0|0",  "59||0|0",   "53|LC|0|0",   "531||0|0"};
        for (const QString &row : chart) {
            const QStringList c = row.split('|');
            t.exec(QString("INSERT INTO GYUJTOK (EV, GYAZON, TIPUS, GYNEV, TARTOZIK_3, KOVETEL_7)"
                           " VALUES (2024, '%1', '%2', 'Számla %1', %3, %4)")
                       .arg(c[0], c[1], c[2], c[3]));
        }
        QDir().mkpath(folder());
    }

    QString folder() const { return t.folder.path() + "sema/WZUNOTESZT/"; }

    QString scheme(const QStringList &lines, const QString &name = "proba.atv") const
    {
        const QString path = folder() + name;
        EXPECT_TRUE(SaveStringsToFile(lines, path));
        return path;
    }

    QStringList voucherRows() const
    {
        return t.rows("SELECT SORSZAM, KONT1, KONT2, FT, SZOVEG, HO FROM BIZTET WHERE "
                      "TIPUS='V1' AND BIZSZAM='ATV1' ORDER BY SORSZAM");
    }
    int voucherHeaders() const
    {
        return t.rows("SELECT 1 FROM BIZFEJ WHERE TIPUS='V1' AND BIZSZAM='ATV1'").size();
    }
};

TEST(TransferSchemeReader, LinesSplitIntoCodesAndComments)
{
    const struct Case {
        QString line, from, to, counter, comment;
        bool active;
    } cases[] = {
        {"5111-821/59  ;Alapanyag költség átvezetés", "5111", "821", "59",
         "Alapanyag költség átvezetés", true},
        {" 52 - 822 ", "52", "822", "", "", true},
        {"; költség számlák átvezetése", "", "", "", "költség számlák átvezetése", false},
        {"", "", "", "", "", false},
        {"5111 821 ;nincs kötőjel", "", "", "", "nincs kötőjel", false},
        {"-821/59", "", "821", "59", "", false},
        {"1-492;a;b", "1", "492", "", "a;b", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        const TransferSchemeLine l = ParseSchemeLine(c.line);
        EXPECT_EQ(l.fromCode, c.from);
        EXPECT_EQ(l.toAccount, c.to);
        EXPECT_EQ(l.counterAccount, c.counter);
        EXPECT_EQ(l.comment, c.comment);
        EXPECT_EQ(l.Active(), c.active);
    }
    // The first comment, wherever it stands, heads the voucher.
    EXPECT_EQ(ParseTransferScheme({"5111-821/59", "", "; fej", "52-822/59 ;sor"}).headerText,
              "fej");
}

TEST_F(TransferSchemes, TheSchemeBooksOneVoucherAndRefusesItsNumberAgain)
{
    const QString file = scheme({"5111-821/59  ;Alapanyag költség átvezetés"});
    const TransferOutcome o = RunAtv(t.db, AtvRequest(file));
    ASSERT_TRUE(o.stored) << o.error.toStdString();
    EXPECT_EQ(voucherRows(), (QStringList{"1|821|59|100|Alapanyag költség átvezetés|12",
                                          "2|59|5111|100|Alapanyag költség átvezetés|12"}));
    EXPECT_EQ(t.rows("SELECT SZOVEG1, HO, DATUM1, JELLEG, PENZNEM FROM BIZFEJ WHERE TIPUS='V1'"),
              QStringList{"Alapanyag költség átvezetés|12|2024.12.31|VE|HUF"});
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM BIZFUGG"), "0");

    std::optional<TransferRefusal> refusal;
    RunAtv(t.db, AtvRequest(file), &refusal);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->text, "A megadott bizonylat már létezik!");
    EXPECT_EQ(refusal->detail, "2024 V1 ATV1");

    t.exec("DELETE FROM BIZTET");
    t.exec("DELETE FROM BIZFEJ");
    TransferRequest onlyFrom = AtvRequest(file);
    onlyFrom.toCounter = false;
    ASSERT_TRUE(RunAtv(t.db, onlyFrom).stored);
    EXPECT_EQ(voucherRows(), QStringList{"1|59|5111|100|Alapanyag költség átvezetés|12"});
}

TEST_F(TransferSchemes, SchemeRules)
{
    const struct Case {
        QStringList scheme;
        QString journal;
        QStringList lines; // KONT1|KONT2|FT of the voucher
        QString refusal;   // the check's message, when it stops
    } cases[] = {
        // The collective 52 in code order; 529 has nothing and gives no line.
        {{"52-822"}, "V1", {"822|521|40", "522|822|25"}, ""},
        {{"53-822/59 ;semmi"}, "V1", {}, ""},
        {{"6-822 ;nincs hatos"}, "V1", {}, ""},
        {{"5111-82/59"}, "V1", {}, "A megadott kontírszám nem lehet csomópont: "},
        {{"5111-821/599"}, "V1", {}, "A megadott kontírszám nem létezik: 599"},
        {{"9999-8888"}, "V1", {}, "Hibás sor: 9999-8888"},
        {{"5111-821"}, "K1", {}, "Csak vegyes napló választható!"},
        {{"5111-821"}, "X9", {}, "A megadott évben nincs ilyen napló: X9"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.scheme.join(" / ").toStdString());
        t.exec("DELETE FROM BIZTET");
        t.exec("DELETE FROM BIZFEJ");
        std::optional<TransferRefusal> refusal;
        const TransferOutcome o = RunAtv(t.db, AtvRequest(scheme(c.scheme), c.journal), &refusal);
        if (!c.refusal.isEmpty()) {
            ASSERT_TRUE(refusal);
            EXPECT_TRUE(refusal->text.startsWith(c.refusal)) << refusal->text.toStdString();
        } else {
            EXPECT_FALSE(refusal);
            EXPECT_TRUE(o.success);
            EXPECT_EQ(o.stored, !c.lines.isEmpty());
        }
        EXPECT_EQ(t.rows("SELECT KONT1, KONT2, FT FROM BIZTET ORDER BY SORSZAM"), c.lines);
        EXPECT_EQ(voucherHeaders(), c.lines.isEmpty() ? 0 : 1);
    }
}

TEST_F(TransferSchemes, ALineTheServerRefusesLeavesNothingOfTheVoucher)
{
    const QString file = scheme({"52-822/59 ;fej"});
    auto before = PendingStoreStepHook();
    int line = 0;
    PendingStoreStepHook() = [&line](const QString &step) {
        if (step == "line" && ++line == 3)
            throw EDatabaseError("Data too long for column 'SZOVEG'");
    };
    const TransferOutcome o = RunAtv(t.db, AtvRequest(file));
    PendingStoreStepHook() = before;
    EXPECT_FALSE(o.success);
    EXPECT_EQ(o.error, kTransferLineFailedText);
    EXPECT_EQ(o.detail, "Data too long for column 'SZOVEG'");
    EXPECT_TRUE(voucherRows().isEmpty());
    EXPECT_EQ(voucherHeaders(), 0);
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM BIZFUGG"), "0");
    // The tables were unlocked: the same run goes through now.
    EXPECT_TRUE(RunAtv(t.db, AtvRequest(file)).stored);
    EXPECT_EQ(voucherRows().size(), 4);
}

TEST_F(TransferSchemes, TheClosingRunChecksTheJournalAndHidesTheKindsOfItsOwnVouchers)
{
    const QString file = scheme({"5111-821/59 ;zárás"}, "EREDMZAR.atv");
    wztest::ScriptedDialogs dialogs;
    dialogs.form("frmAtvezFeldolg", [](QDialog &d) {
        auto &f = static_cast<TfrmAtvezFeldolg &>(d);
        EXPECT_TRUE(f.chbHova->isHidden());
        f.btnOKClick();
        return f.result();
    });
    dialogs.ok("Csak vegyes napló választható!");
    EXPECT_FALSE(
        RunClosingScheme(t.db, file, 2024, QDate(2024, 12, 31), 15, "EREDMZAR", "K1", 2024, 15, 0));
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM BIZTET"), "0");

    dialogs.form("frmAtvezFeldolg", [](QDialog &d) {
        static_cast<TfrmAtvezFeldolg &>(d).btnOKClick();
        return d.result();
    });
    EXPECT_TRUE(
        RunClosingScheme(t.db, file, 2024, QDate(2024, 12, 31), 15, "EREDMZAR", "V1", 2024, 15, 0));
    EXPECT_EQ(t.rows("SELECT KONT1, KONT2, HO FROM BIZTET WHERE BIZSZAM='EREDMZAR' ORDER BY "
                     "SORSZAM"),
              (QStringList{"821|59|15", "59|5111|15"}));
    EXPECT_EQ(dialogs.pending(), 0);
}

TEST_F(TransferSchemes, AnEmptyCompanyFolderGetsTheShippedSchemes)
{
    QDir(folder()).removeRecursively();
    QDir().mkpath(t.folder.path() + "sema/alap");
    for (const QString &name : kShippedTransferSchemes)
        ASSERT_TRUE(SaveStringsToFile({"; " + name}, t.folder.path() + "sema/alap/" + name));
    QStringList expected = kShippedTransferSchemes;
    expected.sort(Qt::CaseInsensitive);
    EXPECT_EQ(PrepareTransferSchemeFolder(t.folder.path(), folder()), expected);
    // A folder with a scheme of its own gets nothing more.
    QFile::remove(folder() + kShippedTransferSchemes[0]);
    EXPECT_EQ(PrepareTransferSchemeFolder(t.folder.path(), folder()),
              QStringList{kShippedTransferSchemes[1]});
}

TEST_F(TransferSchemes, TheListMakesEditsAndDeletesSchemes)
{
    wztest::ScriptedDialogs dialogs;
    TfrmAtvezFo list(t.db);
    EXPECT_EQ(list.flbSema->count(), 0);
    dialogs.ok("Nincs séma kiválasztva!");
    list.btnAtvezetClick();

    // A new scheme is saved under the name chosen, with ".atv" forced.
    const QString dir = folder();
    dialogs.form("frmAtvezEdit", [dir](QDialog &d) {
        auto &e = static_cast<TfrmAtvezEdit &>(d);
        e.FormActivate();
        EXPECT_EQ(e.windowTitle(), "Új séma létrehozása");
        e.memSema->setPlainText("5111-821/59 ;anyag");
        e.AskSaveName = [dir](const QString &, const QString &name) {
            EXPECT_EQ(name, "ujsema.atv");
            return dir + "koltseg.txt";
        };
        e.btnOKClick();
        return e.result();
    });
    list.btnUjClick();
    ASSERT_TRUE(list.flbSema->currentItem());
    EXPECT_EQ(list.flbSema->currentItem()->text(), "koltseg.atv");
    QStringList saved;
    LoadStringsFromFile(saved, dir + "koltseg.atv");
    EXPECT_EQ(saved, QStringList{"5111-821/59 ;anyag"});

    // Saving over an existing file asks first; No keeps the editor open.
    dialogs.form("frmAtvezEdit", [dir](QDialog &d) {
        auto &e = static_cast<TfrmAtvezEdit &>(d);
        e.FormActivate();
        EXPECT_EQ(e.memSema->toPlainText(), "5111-821/59 ;anyag");
        e.memSema->setPlainText("52-822/59 ;szolgáltatás");
        e.AskSaveName = [dir](const QString &, const QString &name) { return dir + name; };
        e.btnOKClick();
        EXPECT_EQ(e.result(), 0);
        e.btnOKClick();
        return e.result();
    });
    dialogs.no("Az állomány már létezik!").yes("Felülírja?");
    list.btnSzerkClick();
    LoadStringsFromFile(saved, dir + "koltseg.atv");
    EXPECT_EQ(saved, QStringList{"52-822/59 ;szolgáltatás"});

    dialogs.no("Biztosan törli az állományt?");
    list.btnTorolClick();
    EXPECT_TRUE(QFile::exists(dir + "koltseg.atv"));
    dialogs.yes("Biztosan törli az állományt?");
    list.btnTorolClick();
    EXPECT_FALSE(QFile::exists(dir + "koltseg.atv"));
    EXPECT_EQ(list.flbSema->count(), 0);
    EXPECT_EQ(dialogs.pending(), 0);
}

TEST_F(TransferSchemes, TheRunFormFollowsTheLastMonthAndAsksAboutMismatches)
{
    wztest::ScriptedDialogs dialogs;
    const QString file = scheme({"5111-821/59 ;anyag"});
    TfrmAtvezFeldolg form(t.db, file, "ATV1");
    EXPECT_EQ(form.medAtvNaplo->text(), "V1");
    EXPECT_EQ(form.lblHalmozas->text(), "nincs adat!");
    t.exec("INSERT INTO PKOD (KODTIP, KODAZ, KODMEGN) VALUES ('HA', '2024', '2024.12.20 10:00')");
    form.speEv->setValue(2024);
    form.speEvExit();
    EXPECT_EQ(form.lblHalmozas->text(), "2024.12.20 10:00");
    EXPECT_EQ(form.speAtvEv->value(), 2024);
    form.speHoIg->setValue(6);
    form.speHoIgExit();
    EXPECT_EQ(form.speAtvHo->value(), 6);
    EXPECT_EQ(form.dteAtvDatum->Value(), QDate(2024, 6, 30));

    // Another posting month than the period's last: asked, and No books nothing.
    form.speAtvHo->setValue(7);
    dialogs.no("hónap adata nem egyezik");
    form.btnOKClick();
    EXPECT_FALSE(form.Succeeded());
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM BIZTET"), "0");
    form.speAtvHo->setValue(6);
    form.chbHova->setChecked(false);
    form.chbHonnan->setChecked(false);
    dialogs.ok("Az átvezetés tipusát kötelező megadni!");
    form.btnOKClick();
    form.chbHonnan->setChecked(true);
    form.btnOKClick();
    EXPECT_TRUE(form.Succeeded());
    EXPECT_EQ(t.rows("SELECT KONT1, KONT2, HO FROM BIZTET"), QStringList{"59|5111|6"});
    EXPECT_EQ(dialogs.pending(), 0);
}

// --- stores on other workstations ------------------------------------------------------

// Runs the scheme of the test on a connection of its own; with a stop step
// it waits at that posting line until the test kills it.
WZTEST_CHILD(TransferRun)
{
    TUniSQLDatabase db;
    wztest::UseTestServer(db, qEnvironmentVariable(kAtvDb));
    db.Connect();
    wztest::TellParent("CONN " + SqlValue(db, "SELECT CONNECTION_ID()").value_or(""));
    const int stop = qEnvironmentVariableIntValue(kAtvStop);
    int line = 0;
    PendingStoreStepHook() = [stop, &line](const QString &step) {
        if (step == "line" && ++line == stop) {
            wztest::TellParent("AT line");
            wztest::LineFromParent();
        }
    };
    wztest::LineFromParent(); // the test's word to start
    const TransferOutcome o = RunAtv(db, AtvRequest(qEnvironmentVariable(kAtvScheme)));
    wztest::TellParent(o.stored ? "STORED" : "NOT " + o.error);
    return 0;
}

TEST_F(TransferSchemes, AStoreKilledPartWayIsUndoneByTheNextOne)
{
    const QString file = scheme({"52-822/59 ;fej"});
    wztest::TestChild child("TransferRun",
                            {{kAtvDb, t.scratch.name()}, {kAtvScheme, file}, {kAtvStop, "3"}});
    const auto conn = child.waitFor("CONN ");
    ASSERT_TRUE(conn);
    child.send("GO");
    ASSERT_TRUE(child.waitFor("AT line")) << child.output().toStdString();
    ASSERT_TRUE(child.kill());
    ASSERT_TRUE(wztest::WaitUntilConnectionGone(t.db, *conn));
    EXPECT_EQ(voucherRows().size(), 3); // half a voucher, until the next store

    // The next run under the lock undoes the store that was cut off.
    const TransferOutcome o = RunAtv(t.db, AtvRequest(file));
    ASSERT_TRUE(o.stored) << o.error.toStdString();
    EXPECT_EQ(voucherRows().size(), 4);
    EXPECT_EQ(voucherHeaders(), 1);
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM BIZFUGG"), "0");
}

TEST_F(TransferSchemes, TwoWorkstationsBookingOneNumberStoreItOnce)
{
    const QString file = scheme({"52-822/59 ;fej", "5111-821/59 ;anyag"});
    wztest::TestChild a("TransferRun", {{kAtvDb, t.scratch.name()}, {kAtvScheme, file}});
    wztest::TestChild b("TransferRun", {{kAtvDb, t.scratch.name()}, {kAtvScheme, file}});
    ASSERT_TRUE(a.waitFor("CONN "));
    ASSERT_TRUE(b.waitFor("CONN "));
    a.send("GO");
    b.send("GO");
    const auto ra = a.waitFor("");
    const auto rb = b.waitFor("");
    ASSERT_TRUE(ra && rb) << a.output().toStdString() << b.output().toStdString();
    const QStringList results{*ra, *rb};
    EXPECT_EQ(results.count("STORED"), 1) << results.join(" / ").toStdString();
    EXPECT_EQ(results.filter("A megadott bizonylat már létezik!").size(), 1);
    EXPECT_EQ(t.rows("SELECT SORSZAM FROM BIZTET WHERE BIZSZAM='ATV1' ORDER BY SORSZAM"),
              (QStringList{"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(voucherHeaders(), 1);
}

} // namespace
