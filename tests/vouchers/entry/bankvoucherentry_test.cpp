// Bank statement entry against the test server, its windows offscreen: a
// new statement stored under the table lock with the number taken there,
// its line settling an invoice and the sibling program told the tax
// number; a refused line leaving nothing; workstations storing at once;
// change and view through the menu.
#include "core/controls/currencyedit.h"
#include "core/sql/tablelocks.h"
#include "tests/support/scopedenv.h"
#include "tests/vouchers/bank/bankpostingtestdb.h"
#include "tests/vouchers/entry/voucherentrytest.h"
#include "vouchers/bank/bankvoucherheader.h"
#include "vouchers/bank/formbankjavmenu.h"
#include "vouchers/bank/formbankkontirozo.h"
#include "vouchers/bank/formzunob.h"
#include "vouchers/entry/bankvoucherentry.h"
#include "vouchers/vat/formafa2k2.h"
#include "vouchers/voucher/voucherentrystate.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <thread>

using namespace wz;

namespace {

class BankEntry : public wztest::VoucherEntryTest<wztest::BankPostingTestDb, TFormBankKontirozo> {
public:
    BankEntryConnections connections{t.db, &t.db, {}, {}};

    BankEntry() : VoucherEntryTest("FormBankKontirozo")
    {
        QDir().mkpath(t.folder.path() + "sema/" + ProgramSettings().CompanyAlias);
        t.exec("UPDATE BIZTIP SET AUTOSZAM='I', SZAMFORMA='BB/NNNN', KOVSZAM='BB/0041' WHERE"
               " AZON='BB'");
        t.exec("INSERT INTO BIZTIP (EV, AZON, JELLEG, NEV, AUTOSZAM, SZAMFORMA, KOVSZAM) VALUES"
               " (2024, 'BK', 'BA', 'CIB Bank', 'N', 'BK/NNNN', 'BK/0001')");
        t.exec("INSERT INTO GAZDES (EV, TULAJ, AZON, SORSZAM, SZOVEG, TARTOZIK, KOVETEL) VALUES"
               " (2024, 'BB+', '_Tétel', 1, 'Jóváírás', '3841', ''),"
               " (2024, 'BB-', '_Tétel', 1, 'Terhelés', '', '3841')");
        LastBankVoucherDate() = QDate(2024, 3, 15);
        LastBankPostingMonth() = -1;
    }

    QString counter() { return value("SELECT KOVSZAM FROM BIZTIP WHERE EV=2024 AND AZON='BB'"); }
    int rowsOf(const QString &number)
    {
        const QString key = "EV=2024 AND BIZSZAM='" + number + "' AND ";
        return value("SELECT COUNT(*) FROM BIZFEJ WHERE " + key + "TIPUS='BB'").toInt() +
               value("SELECT COUNT(*) FROM BIZTET WHERE " + key + "TIPUS='BB'").toInt() +
               value("SELECT COUNT(*) FROM AFA2002 WHERE " + key + "NAPLO='BB'").toInt();
    }

    // The header confirmed with a closing balance; `lines` drives the posting form.
    void header(double closing, std::function<void(TFormBankKontirozo &)> lines)
    {
        dialogs.form("FormZunoB", [closing](QDialog &d) {
            auto &h = dynamic_cast<TFormZunoB &>(d);
            h.show();
            h.EditZaro->SetValue(closing);
            h.BtnOKClick();
            return h.result();
        });
        posting(lines);
    }
    // A receipt typed on the first line that settles K1/0001.
    static void receiptForTheInvoice(TFormBankKontirozo &f)
    {
        key(f, Qt::Key_Plus, Qt::KeypadModifier);
        key(f, Qt::Key_Tab);
        QTest::keyClicks(f.EditNaplo[0], "k1");
        key(f, Qt::Key_Tab);
        QTest::keyClicks(f.EditBizszam[0], "K1\\0001");
        key(f, Qt::Key_Tab);
        EXPECT_EQ(f.EditOsszeg[0]->Value(), 1270);
    }
    void leave(TFormBankKontirozo &f)
    {
        dialogs.yes("Biztosan ki akar lépni rögzítés nélkül?");
        key(f, Qt::Key_Escape);
    }
    // A stored statement BB/0001 of March with a line and a VAT line.
    void storedStatement()
    {
        t.voucher("BB", "BB/0001", "BA", "2024-03-15");
        t.exec("UPDATE BIZFEJ SET DEV1=100, DEV2=1370, ADATOK='01' WHERE BIZSZAM='BB/0001'");
        t.exec("INSERT INTO BIZTET (EV, TIPUS, BIZSZAM, SORSZAM, HO, KONT1, KONT2, DEV, FT,"
               " OSSZEGDEV, IRANY, PNZNEM, JELLEG) VALUES (2024, 'BB', 'BB/0001', 1, 3, '3841',"
               " '911', 1270, 1270, 1270, '+', 'HUF', 'BA')");
        t.exec("INSERT INTO AFA2002 (EV, NAPLO, BIZSZAM, SORSZAM, BRUTTODEV) VALUES (2024, 'BB',"
               " 'BB/0001', 1, 127)");
    }
    // A stand-in sibling program that writes its arguments into the file named.
    QString siblingStandIn()
    {
        const QString args = t.folder.path() + "args.txt";
        QFile script(t.folder.path() + "wqecs");
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(QString("#!/bin/sh\nprintf '%s' \"$*\" > '" + args + "'\n").toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        TProgramSettings &s = ProgramSettings();
        s.WqecsExePath = script.fileName();
        s.WqecsAccounts = "38";
        s.CompanyTaxNumber = "12345678-1-12";
        return args;
    }
    QString checksums() { return t.rows("CHECKSUM TABLE BIZFEJ, BIZTET, AFA2002").join(";"); }
};

TEST_F(BankEntry, ANewStatementTakesTheNumberUnderTheLockAndSettlesItsInvoice)
{
    const QString args = siblingStandIn();
    ProgramSettings().WqecsAfterEntry = true;
    header(1270, [this](TFormBankKontirozo &f) {
        receiptForTheInvoice(f);
        // Another workstation stores BB/0041 meanwhile.
        elsewhere("UPDATE BIZTIP SET KOVSZAM='BB/0042' WHERE AZON='BB'");
        key(f, Qt::Key_F9);
    });
    dialogs.ok("Bizonylat rögzitve");
    EXPECT_EQ(BankVoucherEntry(connections, nullptr, "F", "2024", "BB", "", true), 1);
    EXPECT_EQ(dialogs.asked().last().text(), "Bizonylat rögzitve\nBizszam=BB/0042");

    EXPECT_EQ(t.rows("SELECT BIZSZAM, HO, DATUM2, JELLEG, PENZNEM, ADATOK, DEV1, DEV2, FELH,"
                     " GEP FROM BIZFEJ WHERE TIPUS='BB'"),
              QStringList{"BB/0042|3|2024.03.15|BA|HUF|01|0|1270|TESZT|L"});
    EXPECT_EQ(t.rows("SELECT SORSZAM, KONT1, KONT2, DEV, KAPCSBIZ_BSZ FROM BIZTET WHERE"
                     " TIPUS='BB'"),
              QStringList{"1|3841|311|1270|K1/0001"});
    EXPECT_EQ(counter(), "BB/0043");
    EXPECT_EQ(settled(), "1270.00|0.00");
    EXPECT_FALSE(t.db.HoldsTableLocks());

    // Another workstation writes at once.
    TUniSQLDatabase other;
    t.Configure(other);
    other.Connect();
    {
        TTableLock lock(other, kVoucherStoreLock, TableLockWait::Once(1));
        SqlExec(other, "INSERT INTO BIZFEJ (EV, TIPUS, BIZSZAM) VALUES (2024, 'BB', 'BB/0043')");
    }

    QFile told(args);
    ASSERT_TRUE(told.open(QIODevice::ReadOnly));
    EXPECT_EQ(told.readAll(), "/ADOSZ=12345678-1-12");
}

// The journal's counter set back onto a stored statement: the new one takes
// the next free number, and the stored one keeps its header and lines.
TEST_F(BankEntry, ACounterSetBackOntoAStoredStatementGivesTheNextFreeNumber)
{
    t.voucher("BB", "BB/0041", "BA", "2024-03-15");
    t.exec("INSERT INTO BIZTET (EV, TIPUS, BIZSZAM, SORSZAM, KONT1, KONT2, FT, DEV) VALUES"
           " (2024, 'BB', 'BB/0041', 1, '3841', '911', 500, 500),"
           " (2024, 'BB', 'BB/0041', 2, '3841', '911', 300, 300)");
    header(1270, [](TFormBankKontirozo &f) {
        receiptForTheInvoice(f);
        key(f, Qt::Key_F9);
    });
    dialogs.ok("Bizszam=BB/0042");
    EXPECT_EQ(BankVoucherEntry(connections, nullptr, "F", "2024", "BB", "", true), 1);
    EXPECT_EQ(t.rows("SELECT BIZSZAM, SORSZAM, FT FROM BIZTET WHERE TIPUS='BB' ORDER BY 1, 2"),
              (QStringList{"BB/0041|1|500", "BB/0041|2|300", "BB/0042|1|1270"}));
    EXPECT_EQ(rowsOf("BB/0041"), 3);
    EXPECT_EQ(counter(), "BB/0043");
    EXPECT_EQ(settled(), "1270.00|0.00");
}

TEST_F(BankEntry, ATypedNumberStoredElsewhereMeanwhileIsAskedAgainUnderTheLock)
{
    t.exec("INSERT INTO GAZDES (EV, TULAJ, AZON, SORSZAM, SZOVEG, TARTOZIK, KOVETEL) VALUES"
           " (2024, 'BK+', '_Tétel', 1, 'Jóváírás', '3841', '')");
    QStringList asked;
    connections.askOtherNumber = [this, &asked](const QString &duplicate, const QString &mask) {
        EXPECT_FALSE(t.db.HoldsTableLocks());
        asked << duplicate << mask;
        return std::optional<QString>("BK\\0006");
    };
    dialogs.form("FormZunoB", [](QDialog &d) {
        auto &h = dynamic_cast<TFormZunoB &>(d);
        h.show();
        EXPECT_TRUE(h.EditBizszam->isEnabled());
        h.EditBizszam->setText("BK\\0005");
        h.EditZaro->SetValue(1270);
        h.BtnOKClick();
        return h.result();
    });
    posting([this](TFormBankKontirozo &f) {
        receiptForTheInvoice(f);
        elsewhere("INSERT INTO BIZFEJ (EV, TIPUS, BIZSZAM) VALUES (2024, 'BK', 'BK/0005')");
        key(f, Qt::Key_F9);
    });
    EXPECT_EQ(BankVoucherEntry(connections, nullptr, "F", "2024", "BK", "", false), 1);
    // The dialog gets the journal's own mask and makes the field's mask of it.
    EXPECT_EQ(asked, (QStringList{"BK/0005", "BK/NNNN"}));
    EXPECT_EQ(t.rows("SELECT BIZSZAM, DEV2 FROM BIZFEJ WHERE TIPUS='BK' ORDER BY BIZSZAM"),
              (QStringList{"BK/0005|0", "BK/0006|1270"}));
    EXPECT_EQ(value("SELECT COUNT(*) FROM BIZTET WHERE BIZSZAM='BK/0006'"), "1");
    EXPECT_EQ(value("SELECT KOVSZAM FROM BIZTIP WHERE AZON='BK'"), "BK/0007");
}

TEST_F(BankEntry, ACopiedStatementWithVatStoresItsVatLinesUnderTheNumberGiven)
{
    wztest::ScopedEnv programDir{"WZUNO_PROGRAM_DIR", t.folder.path().toLocal8Bit()};
    QFile::copy(wztest::sourceDir() + "/shipped/afa2024e.ini", t.folder.file("afa2024e.ini"));
    t.exec("UPDATE BIZTIP SET AFATIPUS='N27', DEFAFASZ=27 WHERE AZON='BB'");
    // A bank charge with its VAT, remembered from another statement.
    t.voucher("BB", "BB/0040", "BA", "2024-02-15");
    t.exec("INSERT INTO BIZTET (EV, TIPUS, BIZSZAM, SORSZAM, HO, KONT1, KONT2, DEV, FT,"
           " OSSZEGDEV, IRANY, PNZNEM, JELLEG) VALUES (2024, 'BB', 'BB/0040', 1, 2, '466',"
           " '3841', 27, 27, 27, '-', 'HUF', 'BA')");
    RememberedVoucher() = {2024, "BB", "BB/0040", "BA"};
    VoucherCopyMode() = true;

    header(-27, [this](TFormBankKontirozo &f) {
        EXPECT_EQ(f.Lines[1].KONT1, "466");
        elsewhere("UPDATE BIZTIP SET KOVSZAM='BB/0042' WHERE AZON='BB'");
        f.BtnAFAClick();
    });
    dialogs.form("FormAFA2k2", [](QDialog &d) {
        auto &screen = dynamic_cast<TFormAFA2k2 &>(d);
        showActive(screen);
        EXPECT_EQ(screen.Model.in.direction, "L");
        EXPECT_EQ(screen.Model.in.defaultType, "N27");
        EXPECT_EQ(screen.Model.in.defaultGross, 27);
        screen.EditTipus[0]->setFocus(Qt::TabFocusReason);
        QTest::keyClick(screen.EditTipus[0], Qt::Key_Tab);
        screen.BtnOKClick();
        return screen.result();
    });
    dialogs.ok("Bizonylat rögzitve");
    const int result = BankVoucherEntry(connections, nullptr, "F", "2024", "BB", "", true);
    VoucherCopyMode() = false;
    RememberedVoucher() = {};
    ASSERT_EQ(result, 1);
    EXPECT_EQ(t.rows("SELECT BIZSZAM, FL, AFATIPUS, BRUTTODEV FROM AFA2002 WHERE NAPLO='BB'"),
              QStringList{"BB/0042|L|N27|27"});
    EXPECT_EQ(rowsOf("BB/0042"), 3);
    EXPECT_EQ(counter(), "BB/0043");
}

TEST_F(BankEntry, ARefusedLineOrACancelledPostingFormStoresNothing)
{
    struct Case {
        const char *name;
        std::function<void(BankEntry &, TFormBankKontirozo &)> posting;
        QString message;
    };
    const QList<Case> cases = {
        {"line refused by the server",
         [](BankEntry &e, TFormBankKontirozo &f) {
             receiptForTheInvoice(f);
             e.elsewhere("ALTER TABLE BIZTET CHANGE SZOVEG SZOVEGX char(40) NOT NULL DEFAULT ''");
             e.dialogs.ok("FIGYELEM az adatok tárolása során nem várt hiba lépett fel");
             key(f, Qt::Key_F9);
         },
         "insert into BIZTET"},
        {"posting form cancelled", [](BankEntry &e, TFormBankKontirozo &f) { e.leave(f); },
         QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        header(1270, [this, &c](TFormBankKontirozo &f) { c.posting(*this, f); });
        EXPECT_EQ(BankVoucherEntry(connections, nullptr, "F", "2024", "BB", "", true), 2);
        if (!t.rows("SHOW COLUMNS FROM BIZTET LIKE 'SZOVEGX'").isEmpty())
            t.exec("ALTER TABLE BIZTET CHANGE SZOVEGX SZOVEG char(40) NOT NULL DEFAULT ''");
        if (!c.message.isEmpty()) {
            EXPECT_TRUE(dialogs.asked().last().text().contains(c.message))
                << dialogs.asked().last().text().toStdString();
        }
        EXPECT_EQ(value("SELECT COUNT(*) FROM BIZFEJ WHERE TIPUS='BB'"), "0");
        EXPECT_EQ(value("SELECT COUNT(*) FROM BIZTET WHERE TIPUS='BB'"), "0");
        EXPECT_EQ(counter(), "BB/0041");
        EXPECT_EQ(settled(), "0.00|1270.00");
        EXPECT_FALSE(t.db.HoldsTableLocks());
    }
}

TEST_F(BankEntry, TablesBusyElsewhereGiveAMessageAndNothingStored)
{
    TUniSQLDatabase other;
    t.Configure(other);
    other.Connect();
    SqlExec(other, "LOCK TABLES BIZFEJ WRITE");
    LockedStoreVoucher v;
    v.key = {2024, "BB", "BB/0041"};
    v.kind = "BA";
    LockedStoreWrites w;
    w.header = [this](const QString &n) {
        SqlExec(t.db, "INSERT INTO BIZFEJ (EV, TIPUS, BIZSZAM) VALUES (2024, 'BB', ':N')",
                {{"N", n}});
    };
    int repaints = 0;
    const LockedStoreOutcome o = StoreBankVoucher(
        t.db, v, w, {.lockAttempts = 2, .betweenAttempts = [&repaints] { ++repaints; }});
    SqlExec(other, "UNLOCK TABLES");
    EXPECT_FALSE(o.stored);
    EXPECT_EQ(o.error, kBankTablesBusyText);
    EXPECT_EQ(repaints, 1);
    EXPECT_FALSE(t.db.HoldsTableLocks());
    EXPECT_EQ(value("SELECT @@SESSION.lock_wait_timeout"),
              QString::number(LayerTimeouts().lockWaitSeconds));
    EXPECT_EQ(rowsOf("BB/0041"), 0);
    EXPECT_EQ(counter(), "BB/0041");
}

TEST_F(BankEntry, FourWorkstationsStoringAtOnceGetNumbersWithoutGaps)
{
    constexpr int kStations = 4, kEach = 25;
    std::vector<std::thread> stations;
    std::atomic<int> stored{0};
    for (int s = 0; s < kStations; ++s) {
        stations.emplace_back([this, &stored] {
            TUniSQLDatabase db;
            t.Configure(db);
            db.Connect();
            for (int i = 0; i < kEach; ++i) {
                LockedStoreVoucher v;
                v.key = {2024, "BB", "BB/0041"};
                v.kind = "BA";
                LockedStoreWrites w;
                w.header = [&db](const QString &n) {
                    SqlExec(db,
                            "INSERT INTO BIZFEJ (EV, TIPUS, BIZSZAM, JELLEG, DEV2) VALUES"
                            " (2024, 'BB', ':N', 'BA', 100)",
                            {{"N", n}});
                };
                w.postingLines = [&db](const QString &n) {
                    SqlExec(db,
                            "INSERT INTO BIZTET (EV, TIPUS, BIZSZAM, SORSZAM, KONT1, KONT2, DEV,"
                            " FT) VALUES (2024, 'BB', ':N', 1, '3841', '911', 100, 100)",
                            {{"N", n}});
                    return true;
                };
                if (StoreBankVoucher(db, v, w, {.betweenAttempts = [] {}}).stored)
                    ++stored;
            }
        });
    }
    for (std::thread &s : stations)
        s.join();
    EXPECT_EQ(stored, kStations * kEach);
    QStringList expected;
    for (int n = 41; n < 41 + kStations * kEach; ++n)
        expected << QString("BB/%1|1|1").arg(n, 4, 10, QLatin1Char('0'));
    EXPECT_EQ(t.rows("SELECT F.BIZSZAM, COUNT(DISTINCT F.BIZSZAM), COUNT(T.SORSZAM) FROM BIZFEJ F"
                     " LEFT JOIN BIZTET T ON T.EV=F.EV AND T.TIPUS=F.TIPUS AND"
                     " T.BIZSZAM=F.BIZSZAM WHERE F.TIPUS='BB' GROUP BY F.BIZSZAM"
                     " ORDER BY F.BIZSZAM"),
              expected);
    EXPECT_EQ(counter(), "BB/0141");
}

TEST_F(BankEntry, AViewChangesNothingWhateverItemAndExit)
{
    storedStatement();
    const QString before = checksums();
    struct Case {
        const char *name;
        std::function<void(BankEntry &)> script;
        int result;
    };
    auto menu = [](BankEntry &e, int row) {
        e.dialogs.form("FormBankjavmenu", [row](QDialog &d) {
            auto &m = dynamic_cast<TFormBankjavmenu &>(d);
            EXPECT_EQ(m.windowTitle(), "Bizonylat lekérdező");
            EXPECT_EQ(m.ListBox1->count(), 2);
            m.ListBox1->setCurrentRow(row);
            return row < 0 ? 2 : 1;
        });
    };
    auto viewHeader = [](BankEntry &e, bool ok, std::function<void(TFormBankKontirozo &)> lines) {
        e.dialogs.form("FormZunoB", [&e, ok, lines](QDialog &d) {
            auto &h = dynamic_cast<TFormZunoB &>(d);
            h.show();
            EXPECT_EQ(h.windowTitle(), "Bizonylat fő adatok LEKÉRDEZÉSE");
            EXPECT_FALSE(h.EditNyito->isEnabled());
            EXPECT_EQ(h.EditZaro->Value(), 1370);
            if (!ok) {
                h.BtnCANCEL->click();
                return h.result();
            }
            e.posting(lines);
            h.BtnOKClick();
            return h.result();
        });
    };
    auto tovabb = [](TFormBankKontirozo &f) {
        EXPECT_EQ(f.BtnOK->text(), "&Tovább");
        key(f, Qt::Key_F9);
    };
    auto vissza = [this](TFormBankKontirozo &f) { leave(f); };
    const QList<Case> cases = {
        {"menu closed", [menu](BankEntry &e) { menu(e, -1); }, 0},
        {"main data cancelled",
         [menu, viewHeader](BankEntry &e) {
             menu(e, 0);
             viewHeader(e, false, {});
         },
         2},
        {"main data, lines gone through",
         [menu, viewHeader, tovabb](BankEntry &e) {
             menu(e, 0);
             viewHeader(e, true, tovabb);
         },
         1},
        {"main data, lines left",
         [menu, viewHeader, vissza](BankEntry &e) {
             menu(e, 0);
             viewHeader(e, true, vissza);
         },
         2},
        {"lines gone through",
         [menu, tovabb](BankEntry &e) {
             menu(e, 1);
             e.posting(tovabb);
         },
         1},
        {"lines left",
         [menu, vissza](BankEntry &e) {
             menu(e, 1);
             e.posting(vissza);
         },
         2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.script(*this);
        EXPECT_EQ(BankVoucherEntry(connections, nullptr, "L", "2024", "BB", "BB/0001", true),
                  c.result);
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(checksums(), before);
    }
}

TEST_F(BankEntry, ChangeThroughTheMenu)
{
    storedStatement();
    auto menu = [this](int row) {
        dialogs.form("FormBankjavmenu", [row](QDialog &d) {
            auto &m = dynamic_cast<TFormBankjavmenu &>(d);
            EXPECT_EQ(m.windowTitle(), "Bizonylat módosítás");
            m.ListBox1->setCurrentRow(row);
            return 1;
        });
    };
    auto change = [this](const QString &journal, const QString &number) {
        return BankVoucherEntry(connections, nullptr, "M", "2024", journal, number, true);
    };

    // The identifier of an automatically numbered journal stays.
    menu(2);
    dialogs.ok("Automatikus Bizonylatszámozásnál");
    EXPECT_EQ(change("BB", "BB/0001"), 2);
    // A typed journal's voucher opens the correction with its key.
    t.voucher("BK", "BK/0007", "BA");
    menu(2);
    dialogs.form("FormAzonjav", [](QDialog &d) {
        EXPECT_EQ(d.findChild<QLineEdit *>("EditBizszam1")->text(), "BK\\0007");
        return 2;
    });
    EXPECT_EQ(change("BK", "BK/0007"), 2);

    // A statement deleted elsewhere meanwhile opens nothing.
    menu(0);
    EXPECT_EQ(change("BB", "BB/0099"), 2);

    // The lines of a statement whose month was closed since stay closed.
    t.exec("INSERT INTO PKOD (KODTIP, KODAZ, KODMEGN) VALUES ('HO', '2024', 'NNNINNNNNNNNNNN')");
    const QString before = checksums();
    menu(1);
    dialogs.ok("Lezárt hónap!");
    EXPECT_EQ(change("BB", "BB/0001"), 0);
    EXPECT_EQ(checksums(), before);
    t.exec("DELETE FROM PKOD");

    // The main data: a new closing balance and the lines saved again.
    menu(0);
    dialogs.form("FormZunoB", [this](QDialog &d) {
        auto &h = dynamic_cast<TFormZunoB &>(d);
        h.show();
        EXPECT_FALSE(h.EditBizszam->isEnabled());
        EXPECT_EQ(h.EditBizszam->text(), "BB\\0001");
        h.EditZaro->SetValue(1470);
        posting([](TFormBankKontirozo &f) {
            f.EditOsszeg[0]->setFocus();
            f.EditOsszeg[0]->selectAll();
            QTest::keyClicks(f.EditOsszeg[0], "1370");
            key(f, Qt::Key_F9);
        });
        h.BtnOKClick();
        return h.result();
    });
    EXPECT_EQ(change("BB", "BB/0001"), 1);
    EXPECT_EQ(t.rows("SELECT DEV1, DEV2 FROM BIZFEJ WHERE BIZSZAM='BB/0001'"),
              QStringList{"100|1470"});
    EXPECT_EQ(t.rows("SELECT DEV, KONT2 FROM BIZTET WHERE BIZSZAM='BB/0001'"),
              QStringList{"1370|911"});
    EXPECT_FALSE(t.db.HoldsTableLocks());
}

TEST_F(BankEntry, AChangeStartsTheSiblingProgramOnlyWhenSwitchedOnForChanges)
{
    storedStatement();
    const QString args = siblingStandIn();
    ProgramSettings().WqecsAfterEntry = true;
    for (const bool afterChange : {false, true}) {
        SCOPED_TRACE(afterChange);
        QFile::remove(args);
        ProgramSettings().WqecsAfterChange = afterChange;
        dialogs.form("FormBankjavmenu", [](QDialog &d) {
            dynamic_cast<TFormBankjavmenu &>(d).ListBox1->setCurrentRow(1);
            return 1;
        });
        posting([](TFormBankKontirozo &f) { key(f, Qt::Key_F9); });
        EXPECT_EQ(BankVoucherEntry(connections, nullptr, "M", "2024", "BB", "BB/0001", true), 1);
        EXPECT_EQ(QFile::exists(args), afterChange);
    }
}

} // namespace
