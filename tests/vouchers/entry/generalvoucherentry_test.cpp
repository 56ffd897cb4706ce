// General-journal voucher entry against the test server, its windows
// offscreen: a new voucher settling an invoice stored under the table lock
// with the number taken there, a cancelled one storing nothing, busy tables,
// the VAT screen of the years before 2013, and change and view through the
// menu.
#include "core/controls/currencyedit.h"
#include "core/dbcontrols/datasource.h"
#include "core/dbcontrols/dbedit.h"
#include "core/sql/sqlhelpers.h"
#include "tests/support/scopedenv.h"
#include "tests/vouchers/entry/voucherentrytest.h"
#include "tests/vouchers/general/generalpostingtestdb.h"
#include "vouchers/bank/formbankjavmenu.h"
#include "vouchers/entry/generalvoucherentry.h"
#include "vouchers/general/formvegyeskontirozo.h"
#include "vouchers/general/formzunove.h"
#include "vouchers/vat/formafa2k2.h"
#include "vouchers/voucher/voucherentrystate.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

using namespace wz;

namespace {

class GeneralEntry
    : public wztest::VoucherEntryTest<wztest::GeneralPostingTestDb, TFormVegyesKontirozo> {
public:
    GeneralEntryConnections connections{t.db, &t.db, 5, {}};

    GeneralEntry() : VoucherEntryTest("FormVegyesKontirozo")
    {
        LastGeneralVoucherDate() = wztest::GeneralPostingTestDb::day;
        LastGeneralPostingMonth() = -1;
    }

    QString counter() { return value("SELECT KOVSZAM FROM BIZTIP WHERE EV=2024 AND AZON='V1'"); }
    static void type(QWidget &f, const QString &text)
    {
        QTest::keyClicks(f.focusWidget(), text);
        key(f, Qt::Key_Tab);
    }
    // The header confirmed as proposed; `lines` drives the posting form.
    void header(std::function<void(TFormVegyesKontirozo &)> lines)
    {
        dialogs.form("FormZunoVE", [](QDialog &d) {
            auto &h = dynamic_cast<TFormZunoVE &>(d);
            h.show();
            h.BtnOKClick();
            return h.result();
        });
        posting(lines);
    }
    // A line typed in row 1: the invoice K1/0001 settled against the bank.
    static void settleTheInvoice(TFormVegyesKontirozo &f)
    {
        type(f, "2024");
        type(f, "k1");
        type(f, "K1\\0001");
        EXPECT_EQ(f.EditOsszeg[0]->Value(), 1270);
        EXPECT_EQ(f.EditKovetel[0]->text(), "311");
        EXPECT_EQ(f.LabelPNev->text(), "Teszt Kft");
        key(f, Qt::Key_Tab);
        type(f, "3841");
    }
};

TEST_F(GeneralEntry, ANewVoucherSettlesTheInvoiceAndTakesTheNumberUnderTheLock)
{
    header([this](TFormVegyesKontirozo &f) {
        EXPECT_EQ(f.LabelOsszegCim->text(), "Bizonylat pénznemében");
        EXPECT_FALSE(f.BtnOSSZEG2->isEnabled());
        EXPECT_FALSE(f.BtnAFA->isVisible());
        settleTheInvoice(f);
        // Another workstation stores V1/0007 meanwhile.
        elsewhere("INSERT INTO BIZFEJ (EV, TIPUS, BIZSZAM) VALUES (2024, 'V1', 'V1/0007')");
        elsewhere("UPDATE BIZTIP SET KOVSZAM='V1/0008' WHERE AZON='V1'");
        key(f, Qt::Key_F9);
    });
    dialogs.ok("Bizonylat rögzitve");
    EXPECT_EQ(GeneralVoucherEntry(connections, nullptr, "F", "2024", "V1", "", true), 1);
    EXPECT_EQ(dialogs.asked().last().text(), "Bizonylat rögzitve\nBizszam=V1/0008");
    EXPECT_EQ(t.rows("SELECT BIZSZAM, HO, DATUM1, DATUM2, DATUM3, JELLEG, PENZNEM, ADATOK,"
                     " DEV1+DEV2+DEV3+DEV4+FT1+FT2+FT3+FT4, FELH FROM BIZFEJ WHERE TIPUS='V1'"
                     " AND BIZSZAM='V1/0008'"),
              QStringList{"V1/0008|3|2024.03.15|2024.03.15|2024.03.15|VE|HUF|01|0|TESZT"});
    EXPECT_EQ(t.rows("SELECT SORSZAM, KONT1, KONT2, DEV, FT, OSSZEGDEV, KAPCSBIZ_BSZ, PAZON FROM"
                     " BIZTET WHERE TIPUS='V1'"),
              QStringList{"1|3841|311|1270|1270|1270|K1/0001|12345601"});
    EXPECT_EQ(settled(), "1270.00|0.00");
    EXPECT_EQ(counter(), "V1/0009");
    EXPECT_EQ(value("SELECT COUNT(*) FROM AFA2002"), "0");
    EXPECT_FALSE(t.db.HoldsTableLocks());
    EXPECT_EQ(LastGeneralPostingMonth(), 3);
}

// The journal's counter set back onto a stored voucher: the new one takes
// the next free number, and the stored one keeps its header and lines.
TEST_F(GeneralEntry, ACounterSetBackOntoAStoredVoucherGivesTheNextFreeNumber)
{
    t.voucher("V1", "V1/0007", "VE", "2024-03-15");
    t.exec("INSERT INTO BIZTET (EV, TIPUS, BIZSZAM, SORSZAM, KONT1, KONT2, FT, DEV) VALUES"
           " (2024, 'V1', 'V1/0007', 1, '911', '454', 500, 500),"
           " (2024, 'V1', 'V1/0007', 2, '911', '454', 300, 300)");
    header([](TFormVegyesKontirozo &f) {
        settleTheInvoice(f);
        key(f, Qt::Key_F9);
    });
    dialogs.ok("Bizszam=V1/0008");
    EXPECT_EQ(GeneralVoucherEntry(connections, nullptr, "F", "2024", "V1", "", true), 1);
    EXPECT_EQ(t.rows("SELECT BIZSZAM, SORSZAM, FT FROM BIZTET WHERE TIPUS='V1' ORDER BY 1, 2"),
              (QStringList{"V1/0007|1|500", "V1/0007|2|300", "V1/0008|1|1270"}));
    EXPECT_EQ(value("SELECT COUNT(*) FROM BIZFEJ WHERE TIPUS='V1'"), "2");
    EXPECT_EQ(counter(), "V1/0009");
}

// Another workstation saved the voucher's lines while this one had them on
// the screen: the save is refused with a message saying so, the user's lines
// come back on the screen, and the other workstation's lines stay.
TEST_F(GeneralEntry, LinesChangedElsewhereMeanwhileAreNotOverwritten)
{
    t.voucher("V1", "V1/0001", "VE", "2024-03-15");
    t.exec("INSERT INTO BIZTET (EV, TIPUS, BIZSZAM, SORSZAM, HO, KONT1, KONT2, DEV, FT,"
           " OSSZEGDEV, PNZNEM, JELLEG) VALUES (2024, 'V1', 'V1/0001', 1, 3, '911', '454', 500,"
           " 500, 500, 'HUF', 'VE')");
    dialogs.form("FormBankjavmenu", [](QDialog &d) {
        dynamic_cast<TFormBankjavmenu &>(d).ListBox1->setCurrentRow(1);
        return 1;
    });
    posting([this](TFormVegyesKontirozo &f) {
        key(f, Qt::Key_Tab);
        key(f, Qt::Key_Tab);
        key(f, Qt::Key_Tab);
        f.EditOsszeg[0]->selectAll();
        type(f, "600");
        elsewhere("UPDATE BIZTET SET FT=700, DEV=700, OSSZEGDEV=700 WHERE BIZSZAM='V1/0001'");
        key(f, Qt::Key_F9);
    });
    dialogs.ok("A bizonylatot közben egy másik munkahelyen módosították, a módosítás nem lett "
               "tárolva!");
    posting([](TFormVegyesKontirozo &f) {
        EXPECT_EQ(f.EditOsszeg[0]->Value(), 600); // what the user typed
        key(f, Qt::Key_Escape);
    });
    EXPECT_EQ(GeneralVoucherEntry(connections, nullptr, "M", "2024", "V1", "V1/0001", true), 0);
    EXPECT_EQ(t.rows("SELECT SORSZAM, FT FROM BIZTET WHERE TIPUS='V1'"), QStringList{"1|700"});
    EXPECT_EQ(value("SELECT COUNT(*) FROM BIZFUGG"), "0");
}

TEST_F(GeneralEntry, CancelledLinesOrBusyTablesStoreNothing)
{
    struct Case {
        const char *name;
        bool busy;
        int result;
        QString message;
    } cases[] = {
        {"posting lines cancelled", false, 2, QString()},
        {"tables locked elsewhere", true, 2, "Lock wait timeout"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TUniSQLDatabase other;
        t.Configure(other);
        other.Connect();
        header([&c, &other](TFormVegyesKontirozo &f) {
            settleTheInvoice(f);
            // Another workstation holds the lines' table until the store gives up.
            if (c.busy)
                SqlExec(other, "LOCK TABLES BIZTET WRITE");
            key(f, c.busy ? Qt::Key_F9 : Qt::Key_Escape);
        });
        if (c.busy)
            dialogs.ok(c.message);
        connections.lockWaitSeconds = 1;
        EXPECT_EQ(GeneralVoucherEntry(connections, nullptr, "F", "2024", "V1", "", true), c.result);
        SqlExec(other, "UNLOCK TABLES");
        EXPECT_EQ(value("SELECT COUNT(*) FROM BIZFEJ WHERE TIPUS='V1'"), "0");
        EXPECT_EQ(value("SELECT COUNT(*) FROM BIZTET WHERE TIPUS='V1'"), "0");
        EXPECT_EQ(counter(), "V1/0007");
        EXPECT_EQ(settled(), "0.00|1270.00");
        EXPECT_FALSE(t.db.HoldsTableLocks());
    }
}

TEST_F(GeneralEntry, BeforeTwoThousandThirteenAVatAccountOpensTheVatScreen)
{
    wztest::ScopedEnv programDir{"WZUNO_PROGRAM_DIR", t.folder.path().toLocal8Bit()};
    for (const char *file : {"afa2012e.ini", "afa2013e.ini"})
        QFile::copy(wztest::sourceDir() + "/shipped/" + file, t.folder.file(file));
    for (int year : {2012, 2013}) {
        SCOPED_TRACE(year);
        t.chart({"466|SA|||", "454|SZ|||"}, year);
        t.exec(QString("INSERT INTO BIZTIP (EV, AZON, JELLEG, NEV, AUTOSZAM, SZAMFORMA, KOVSZAM,"
                       " PENZNEM, AFATIPUS, DEFAFASZ) VALUES (%1, 'V1', 'VE', 'Vegyes', 'I',"
                       " 'V1/NNNN', 'V1/0001', 'HUF', 'N27', 27)")
                   .arg(year));
        LastGeneralVoucherDate() = QDate(year, 3, 15);
        header([year](TFormVegyesKontirozo &f) {
            EXPECT_EQ(f.BtnAFA->isVisible(), year == 2012);
            key(f, Qt::Key_Tab);
            key(f, Qt::Key_Tab);
            key(f, Qt::Key_Tab);
            type(f, "27");
            type(f, "466");
            type(f, "454");
            key(f, Qt::Key_F9);
        });
        if (year == 2012)
            dialogs.form("FormAFA2k2", [](QDialog &d) {
                auto &screen = dynamic_cast<TFormAFA2k2 &>(d);
                showActive(screen);
                EXPECT_EQ(screen.Model.in.direction, "L");
                EXPECT_EQ(screen.Model.in.defaultGross, 27);
                screen.EditTipus[0]->setFocus(Qt::TabFocusReason);
                QTest::keyClick(screen.EditTipus[0], Qt::Key_Tab);
                screen.BtnOKClick();
                return screen.result();
            });
        dialogs.ok("Bizonylat rögzitve");
        EXPECT_EQ(
            GeneralVoucherEntry(connections, nullptr, "F", QString::number(year), "V1", "", true),
            1);
        EXPECT_EQ(t.rows(QString("SELECT BIZSZAM, FL FROM AFA2002 WHERE EV=%1").arg(year)),
                  year == 2012 ? QStringList{"V1/0001|L"} : QStringList{});
        EXPECT_EQ(value(QString("SELECT COUNT(*) FROM BIZTET WHERE EV=%1").arg(year)), "1");
    }
}

TEST_F(GeneralEntry, AChangeWritesTheLinesAtOnceAndAViewWritesNothing)
{
    t.voucher("V1", "V1/0001", "VE", "2024-03-15");
    t.exec("UPDATE BIZFEJ SET DEV1=5 WHERE BIZSZAM='V1/0001'");
    t.exec("INSERT INTO BIZTET (EV, TIPUS, BIZSZAM, SORSZAM, HO, KONT1, KONT2, DEV, FT,"
           " OSSZEGDEV, PNZNEM, JELLEG) VALUES (2024, 'V1', 'V1/0001', 1, 3, '911', '454', 500,"
           " 500, 500, 'HUF', 'VE')");
    auto menu = [this](int row, const QString &title) {
        dialogs.form("FormBankjavmenu", [row, title](QDialog &d) {
            auto &m = dynamic_cast<TFormBankjavmenu &>(d);
            EXPECT_EQ(m.windowTitle(), title);
            m.ListBox1->setCurrentRow(row);
            return 1;
        });
    };
    // "Kontírozás, munkaszám": the amount changed, the lines written at once.
    menu(1, "Bizonylat módosítás");
    posting([](TFormVegyesKontirozo &f) {
        EXPECT_EQ(f.BtnOK->text(), "&Rendben");
        key(f, Qt::Key_Tab);
        key(f, Qt::Key_Tab);
        key(f, Qt::Key_Tab);
        f.EditOsszeg[0]->selectAll();
        type(f, "600");
        key(f, Qt::Key_F9);
    });
    EXPECT_EQ(GeneralVoucherEntry(connections, nullptr, "M", "2024", "V1", "V1/0001", true), 0);
    EXPECT_EQ(t.rows("SELECT KONT1, KONT2, DEV, FT FROM BIZTET WHERE TIPUS='V1'"),
              QStringList{"911|454|600|600"});
    EXPECT_EQ(value("SELECT DEV1 FROM BIZFEJ WHERE BIZSZAM='V1/0001'"), "0");

    // A view: the header read-only, then the lines with "&Tovább".
    const QString before = t.rows("CHECKSUM TABLE BIZFEJ, BIZTET").join(";");
    menu(0, "Bizonylat lekérdező");
    dialogs.form("FormZunoVE", [this](QDialog &d) {
        auto &h = dynamic_cast<TFormZunoVE &>(d);
        h.show();
        EXPECT_EQ(h.windowTitle(), "Bizonylat fő adatok LEKÉRDEZÉSE");
        EXPECT_FALSE(h.DBEhonap->isEnabled());
        EXPECT_EQ(h.EditBizszam->text(), "V1\\0001");
        posting([](TFormVegyesKontirozo &f) {
            EXPECT_EQ(f.BtnOK->text(), "&Tovább");
            EXPECT_EQ(f.BtnCancel->text(), "Vissza");
            EXPECT_TRUE(f.EditTartozik[0]->isReadOnly());
            EXPECT_FALSE(f.BtnGazdes->isEnabled());
            key(f, Qt::Key_F9);
        });
        h.BtnOKClick();
        return h.result();
    });
    EXPECT_EQ(GeneralVoucherEntry(connections, nullptr, "L", "2024", "V1", "V1/0001", true), 1);
    EXPECT_EQ(t.rows("CHECKSUM TABLE BIZFEJ, BIZTET").join(";"), before);
    EXPECT_EQ(GeneralVoucherEntry(connections, nullptr, "X", "2024", "V1", "V1/0001", true), 0);
}

} // namespace
