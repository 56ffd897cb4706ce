// The invoice and cash entry driver offscreen, its screens answered by
// script: a new invoice through header, VAT screen and posting lines into
// the locked store; the loop back to the header; the failures that leave
// nothing behind; a stored voucher changed and viewed through the menu; the
// steps after the store; the voucher shown with its open amount.
#include "core/controls/currencyedit.h"
#include "core/nav/navclient.h"
#include "core/settings/commandfile.h"
#include "core/settings/stylesettings.h"
#include "core/sql/sqlhelpers.h"
#include "masterdata/rates/currencyconversion.h"
#include "masterdata/rates/formatszamit.h"
#include "tests/support/programend.h"
#include "tests/support/scopedenv.h"
#include "tests/support/scripteddialogs.h"
#include "tests/vouchers/postinglines/postinglinestestdb.h"
#include "vouchers/averagerate/formbankatlagarf.h"
#include "vouchers/correction/formazonjav.h"
#include "vouchers/entry/invoicevoucherentry.h"
#include "vouchers/invoices/formzunosz.h"
#include "vouchers/invoices/voucherheader.h"
#include "vouchers/postinglines/formkapcsbizker.h"
#include "vouchers/postinglines/formkontirozo.h"
#include "vouchers/vat/formafa2k2.h"
#include "vouchers/voucher/storedvoucherforms.h"
#include "vouchers/voucher/voucherentrystate.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace wz;

namespace {

// The driver's forms as a bookkeeper answers them.
void entryShowActive(QDialog &form)
{
    form.show();
    form.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
}

std::function<int(QDialog &)> headerOk(const QString &partner = "000123-00",
                                       const QString &number = QString())
{
    return [partner, number](QDialog &d) {
        auto &h = dynamic_cast<TFormZunosz &>(d);
        entryShowActive(h);
        if (!number.isEmpty()) {
            h.EditBizszam->setFocus();
            h.EditBizszam->selectAll();
            QTest::keyClicks(h.EditBizszam, number);
            EXPECT_EQ(h.EditBizszam->text(), number);
        }
        if (!partner.isNull() && h.EditPazon->isEnabled()) {
            h.EditPazon->setText(partner);
            h.EditPazonExit();
        }
        h.setResult(0);
        h.BtnOKClick();
        QCoreApplication::processEvents(); // the checks of the field left
        return h.result();
    };
}

std::function<int(QDialog &)> headerCancel()
{
    return [](QDialog &) { return kHeaderCancelled; };
}

// A line of type N at the journal's rate with the gross typed, then OK.
std::function<int(QDialog &)> vatLine(const QString &gross)
{
    return [gross](QDialog &d) {
        auto &s = dynamic_cast<TFormAFA2k2 &>(d);
        entryShowActive(s);
        s.EditTipus[0]->setFocus(Qt::TabFocusReason);
        s.EditTipus[0]->selectAll();
        QTest::keyClicks(s.EditTipus[0], "N");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        s.EditBrutto[0]->setFocus(Qt::TabFocusReason);
        s.EditBrutto[0]->selectAll();
        QTest::keyClicks(s.EditBrutto[0], gross);
        QTest::keyClick(s.EditBrutto[0], Qt::Key_Tab);
        s.BtnOKClick();
        return s.result();
    };
}

std::function<int(QDialog &)> screenOk()
{
    return [](QDialog &d) {
        entryShowActive(d);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
        return d.result();
    };
}

std::function<int(QDialog &)> screenCancel()
{
    return [](QDialog &) { return 2; };
}

class EntryDriver : public ::testing::Test {
public:
    wztest::PostingLinesTestDb t;
    wztest::ScopedEnv programDir{"WZUNO_PROGRAM_DIR", t.folder.path().toLocal8Bit()};
    wztest::ScriptedDialogs dialogs;
    InvoiceEntryConnections connections{t.db, &t.db, {}, {}, {}};
    QList<VoucherKey> printed;

    EntryDriver()
    {
        QFile::copy(wztest::sourceDir() + "/shipped/afa2024e.ini", t.folder.file("afa2024e.ini"));
        SetupNavClient(NavClientSettings{});
        StyleSettings().CR_TAB = 1;
        t.exec("UPDATE BIZTIP SET AUTOSZAM='I', SZAMFORMA='K1/NNNN', KOVSZAM='K1/0005',"
               " AFADATUM=1, AFATIPUS='N', DEFAFASZ=27 WHERE AZON='K1'");
        t.exec("UPDATE BIZTIP SET AUTOSZAM='I', SZAMFORMA='PNNNN', KOVSZAM='P0001', AFADATUM=1,"
               " AFATIPUS='N', DEFAFASZ=27 WHERE AZON='P1'");
        t.exec("INSERT INTO GAZDES (EV, TULAJ, AZON, SORSZAM, SZOVEG, TARTOZIK, KOVETEL) VALUES"
               " (2024, 'K1+', '_Tétel', 1, 'Árbevétel', '311', '911'),"
               " (2024, 'K1+', '_Tétel', 2, 'ÁFA', '311', '467'),"
               " (2024, 'P1+', '_Tétel', 1, 'Bevétel', '381', '911'),"
               " (2024, 'P1+', '_Tétel', 2, 'ÁFA', '381', '467')");
        t.exec("INSERT INTO CEG (EV, ARFBANK, ARFTIP, BANKNEV) VALUES (2024, 'OTP', 0, 'OTP')");
        t.exec("UPDATE PARTNER SET PAZON='00012300', ORSZAG='HU' WHERE PNEV1='Teszt Kft'");
        LastVoucherDate() = QDate(2024, 3, 10);
        LastPostingMonth() = 3;
        SiblingProgramRequested() = false;
        StoredVoucherForms().printCashVoucher = [this](const VoucherKey &k) { printed << k; };
    }
    ~EntryDriver() override
    {
        StoredVoucherForms() = StoredVoucherFormHooks();
        StyleSettings() = TStyleSettings();
        ProgramSettings().WqecsAfterEntry = false;
        ProgramSettings().WqecsAccounts.clear();
    }

    int enter(const QString &journal = "K1")
    {
        return InvoiceVoucherEntry(connections, nullptr, "F", "2024", journal, QString(), true);
    }
    // A new invoice of net 1000 at 27 %, every screen confirmed.
    void scriptInvoice()
    {
        dialogs.form("TFormZunosz", headerOk())
            .form("FormAFA2k2", vatLine("1270"))
            .form("FormKontirozo", screenOk());
    }
    QString counter(const QString &journal = "K1")
    {
        return t.value("SELECT KOVSZAM FROM BIZTIP WHERE EV=2024 AND AZON='" + journal + "'");
    }
    // Every row of the three tables of the voucher.
    QStringList voucherRows(const QString &number)
    {
        return t.rows("SELECT JELLEG, DEV1, FT1, DEV2, DEV3, FT2, FT3, DEV4, FT4, ALL1 FROM BIZFEJ"
                      " WHERE BIZSZAM='" +
                      number + "'") +
               t.rows("SELECT NETTODEV, AFADEV, FL FROM AFA2002 WHERE BIZSZAM='" + number + "'") +
               t.rows("SELECT SORSZAM, KONT1, KONT2, FT FROM BIZTET WHERE BIZSZAM='" + number +
                      "' ORDER BY SORSZAM");
    }
    int allRows()
    {
        return t
            .value("SELECT (SELECT COUNT(*) FROM BIZFEJ) + (SELECT COUNT(*) FROM AFA2002) +"
                   " (SELECT COUNT(*) FROM BIZTET)")
            .toInt();
    }
    // The voucher stored by the driver, as the tests of stored vouchers start from it.
    void storeInvoice()
    {
        scriptInvoice();
        dialogs.ok("Bizszam=K1/0005");
        ASSERT_EQ(enter(), 1);
    }
    int change(const QString &mode = "M")
    {
        return InvoiceVoucherEntry(connections, nullptr, mode, "2024", "K1", "K1/0005", true);
    }
    // Every column of every row of the three tables.
    QStringList everything()
    {
        return t.rows("SELECT * FROM BIZFEJ") +
               t.rows("SELECT * FROM AFA2002 ORDER BY BIZSZAM, SORSZAM") +
               t.rows("SELECT * FROM BIZTET ORDER BY BIZSZAM, SORSZAM");
    }
    // The menu answered by script: each call takes the next choice (-1: closed).
    QStringList menuCalls;
    void menuAnswers(QList<int> choices)
    {
        StoredVoucherForms().modificationMenu = [this, choices](QWidget *, const QString &caption,
                                                                const QStringList &items,
                                                                int &chosen) mutable {
            menuCalls << caption + ": " + items.join(", ");
            if (choices.isEmpty() || choices.first() < 0)
                return 5;
            chosen = choices.takeFirst();
            return 1;
        };
    }
    const QStringList storedInvoice = {"KI|1000|1000|1270|1270|1270|1270|0|0|", "1000|270|F",
                                       "1|311|911|1000", "2|311|467|270"};
};

TEST_F(EntryDriver, ANewInvoiceIsStoredWithItsVatAndPostingLines)
{
    scriptInvoice();
    dialogs.ok("Bizszam=K1/0005");
    EXPECT_EQ(enter(), 1);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(voucherRows("K1/0005"), storedInvoice);
    EXPECT_EQ(counter(), "K1/0006");
    EXPECT_FALSE(t.db.HoldsTableLocks());
    EXPECT_FALSE(t.db.InTransaction());
    // The EU VAT template of the year was made on the way.
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM GAZDES WHERE TULAJ='EUAFA'"), "1");
    EXPECT_TRUE(printed.isEmpty()); // not a cash voucher
}

TEST_F(EntryDriver, AScreenCancelledGoesBackToTheHeaderAndCancellingItStoresNothing)
{
    dialogs.form("TFormZunosz", headerOk())
        .form("FormAFA2k2", vatLine("1270"))
        .form("FormKontirozo", screenCancel())
        .form("TFormZunosz", headerOk())
        .form("FormAFA2k2", screenCancel())
        .form("TFormZunosz", headerCancel());
    EXPECT_EQ(enter(), kHeaderCancelled);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(allRows(), 0);
    EXPECT_EQ(counter(), "K1/0005");
    EXPECT_FALSE(t.db.InTransaction());
}

TEST_F(EntryDriver, TheSecondWorkstationShowingTheSameNumberGetsTheNextAndIsTold)
{
    // Another workstation stores K1/0005 while this header is open.
    dialogs.form("TFormZunosz", [this](QDialog &d) {
        TUniSQLDatabase other;
        t.Configure(other);
        other.Connect();
        SqlExec(other, "UPDATE BIZTIP SET KOVSZAM='K1/0006' WHERE AZON='K1'");
        SqlExec(other, "INSERT INTO BIZFEJ (EV, TIPUS, BIZSZAM, JELLEG) VALUES (2024, 'K1',"
                       " 'K1/0005', 'KI')");
        EXPECT_EQ(dynamic_cast<TFormZunosz &>(d).EditBizszam->text(), "K1\\0005");
        return headerOk()(d);
    });
    dialogs.form("FormAFA2k2", vatLine("1270")).form("FormKontirozo", screenOk());
    dialogs.ok("Bizszam=K1/0006");
    EXPECT_EQ(enter(), 1);
    EXPECT_EQ(voucherRows("K1/0006"), storedInvoice);
    EXPECT_EQ(counter(), "K1/0007");
}

TEST_F(EntryDriver, AManualNumberMovesTheCounterAndOneTakenMeanwhileIsAskedAgain)
{
    t.exec("UPDATE BIZTIP SET AUTOSZAM='N' WHERE AZON='K1'");
    QStringList asked;
    connections.askOtherNumber = [&](const QString &duplicate, const QString &) {
        EXPECT_FALSE(t.db.HoldsTableLocks());
        asked << duplicate;
        return std::optional<QString>("K1\\0050");
    };
    dialogs.form("TFormZunosz", headerOk("000123-00", "K1\\0042"));
    dialogs.form("FormAFA2k2", vatLine("1270")).form("FormKontirozo", [this](QDialog &d) {
        t.voucher("K1", "K1/0042", "KI"); // stored elsewhere after the header's check
        return screenOk()(d);
    });
    EXPECT_EQ(enter(), 1);
    EXPECT_EQ(dialogs.pending(), 0); // no "Bizonylat rögzitve" for a typed number
    EXPECT_EQ(asked, QStringList{"K1/0042"});
    EXPECT_EQ(voucherRows("K1/0050"), storedInvoice);
    EXPECT_EQ(counter(), "K1/0051");
}

TEST_F(EntryDriver, AWriteTheServerRefusesLeavesNothingAndTheHeaderComesBack)
{
    struct Case {
        const char *name;
        QString table;
        std::function<void(wztest::ScriptedDialogs &)> answers;
    };
    const QList<Case> cases = {
        {"VAT lines", "AFA2002", [](wztest::ScriptedDialogs &d) { d.ok("visszautasítva"); }},
        // The posting-line store tells its own fault.
        {"posting lines", "BIZTET", [](wztest::ScriptedDialogs &d) { d.ok("nem várt hiba"); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        t.exec("CREATE TRIGGER refuse BEFORE INSERT ON " + c.table +
               " FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='visszautasítva'");
        scriptInvoice();
        c.answers(dialogs);
        // Back at the header: nothing of the voucher stayed and the tables are free.
        dialogs.form("TFormZunosz", [this](QDialog &d) {
            EXPECT_EQ(allRows(), 0);
            EXPECT_EQ(counter(), "K1/0005");
            EXPECT_FALSE(t.db.HoldsTableLocks());
            TUniSQLDatabase other;
            t.Configure(other);
            other.Connect();
            EXPECT_EQ(wztest::Value(other, "SELECT COUNT(*) FROM BIZFEJ"), "0");
            t.exec("DROP TRIGGER refuse");
            // The header shows the voucher as it was typed.
            auto &h = dynamic_cast<TFormZunosz &>(d);
            EXPECT_EQ(h.EditBizszam->text(), "K1\\0005");
            EXPECT_EQ(h.EditPazon->text(), "000123-00");
            return headerOk(QString())(d);
        });
        dialogs.form("FormAFA2k2", vatLine("1270")).form("FormKontirozo", screenOk());
        dialogs.ok("Bizszam=K1/0005");
        EXPECT_EQ(enter(), 1);
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(voucherRows("K1/0005"), storedInvoice);
        EXPECT_EQ(counter(), "K1/0006");
        t.exec("DELETE FROM BIZFEJ");
        t.exec("DELETE FROM AFA2002");
        t.exec("DELETE FROM BIZTET");
        t.exec("UPDATE BIZTIP SET KOVSZAM='K1/0005' WHERE AZON='K1'");
    }
}

TEST_F(EntryDriver, ALockHeldElsewhereEndsTheProgramWithNothingStored)
{
    TUniSQLDatabase other;
    t.Configure(other);
    other.Connect();
    SqlExec(other, "LOCK TABLES BIZTIP READ");
    connections.lock.lockAttempts = 2;
    QStringList messages;
    const auto savedMessage = platformPrompts().showMessage;
    platformPrompts().showMessage = [&](const QString &c, const QString &m) {
        messages << c + ": " + m;
    };
    wztest::ThrowOnProgramEnd programEnd;
    scriptInvoice();
    EXPECT_THROW(enter(), wztest::ProgramEnded);
    platformPrompts().showMessage = savedMessage;
    SqlExec(other, "UNLOCK TABLES");
    EXPECT_EQ(messages, QStringList{"Hiba: FATÁLIS LOCK HIBA (LOCK)"});
    EXPECT_FALSE(t.db.HoldsTableLocks());
    EXPECT_EQ(allRows(), 0);
    EXPECT_EQ(counter(), "K1/0005");
}

TEST_F(EntryDriver, ANewCreditNoteIsOpenedForChange)
{
    t.voucher("K1", "K1/0003", "KJ");
    QStringList menus;
    StoredVoucherForms().modificationMenu = [&](QWidget *owner, const QString &caption,
                                                const QStringList &, int &) {
        auto *h = dynamic_cast<TFormZunosz *>(owner);
        menus << caption + " " +
                     (h ? h->EditBizszam->text() + " " + h->CBJelleg->currentText() : QString());
        return 5;
    };
    dialogs.form("TFormZunosz", [](QDialog &d) {
        dynamic_cast<TFormZunosz &>(d).ReopenRequest = VoucherKey{2024, "K1", "K1/0003"};
        return kHeaderDeclined;
    });
    EXPECT_EQ(enter(), 5);
    EXPECT_EQ(menus, QStringList{"Bizonylat módosítás K1\\0003 J  Jóváírás"});
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM BIZFEJ"), "1");
}

TEST_F(EntryDriver, MainDataWithThePostingScreenCancelledLeavesTheVoucherAsStored)
{
    storeInvoice();
    const QStringList before = everything();
    menuAnswers({0});
    dialogs.form("TFormZunosz", headerOk(QString()))
        .form("FormAFA2k2", vatLine("2540"))
        .form("FormKontirozo", screenCancel());
    EXPECT_EQ(change(), 2);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(everything(), before);
    EXPECT_FALSE(t.db.InTransaction());
}

TEST_F(EntryDriver, StoredChangesClearTheCancelledMark)
{
    storeInvoice();
    struct Case {
        const char *name;
        int choice;
        std::function<void(EntryDriver &)> answers;
    };
    const QList<Case> cases = {
        {"main data", 0,
         [](EntryDriver &e) {
             e.dialogs.form("TFormZunosz", headerOk(QString()))
                 .form("FormAFA2k2", screenOk())
                 .form("FormKontirozo", screenOk());
         }},
        {"VAT data", 1,
         [](EntryDriver &e) {
             e.dialogs.form("FormAFA2k2", screenOk()).form("FormKontirozo", screenOk());
         }},
        {"posting lines", 2, [](EntryDriver &e) { e.dialogs.form("FormKontirozo", screenOk()); }},
        {"state", 3,
         [](EntryDriver &) {
             StoredVoucherForms().stateForm = [](QWidget *, TUniSQLTable &row) {
                 EXPECT_EQ(row.State(), TDataSetState::Edit);
                 row.FieldByName("UTALAS").SetAsString("I");
                 return 1;
             };
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        t.exec("UPDATE BIZFEJ SET ALL1='S', FELH='MASIK'");
        menuAnswers({c.choice});
        c.answers(*this);
        EXPECT_EQ(change(), 1);
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(t.value("SELECT CONCAT(ALL1, '|', FELH) FROM BIZFEJ"), "|TESZT");
        EXPECT_EQ(voucherRows("K1/0005"), storedInvoice);
    }
    EXPECT_EQ(t.value("SELECT UTALAS FROM BIZFEJ"), "I");
}

TEST_F(EntryDriver, ChoicesThatStoreNothing)
{
    storeInvoice();
    t.exec("UPDATE BIZFEJ SET ALL1='S'");
    const QStringList before = everything();
    struct Case {
        const char *name;
        int choice;
        std::function<void(EntryDriver &)> answers;
        int result;
    };
    const QList<Case> cases = {
        {"VAT data without a rate", 1,
         [](EntryDriver &e) {
             e.t.exec("UPDATE BIZFEJ SET PENZNEM='EUR'");
             e.dialogs.form("FormAtszamit", 0);
         },
         0},
        {"posting lines without a rate", 2,
         [](EntryDriver &e) { e.dialogs.form("FormAtszamit", 0); }, 0},
        {"identifier of an automatically numbered journal", 4,
         [](EntryDriver &e) {
             e.t.exec("UPDATE BIZFEJ SET PENZNEM='HUF'");
             e.dialogs.ok("az azonosító adatok nem javíthatóak!");
         },
         1},
        {"identifier of a journal numbered by hand", 4,
         [](EntryDriver &e) {
             e.t.exec("UPDATE BIZTIP SET AUTOSZAM='N' WHERE AZON='K1'");
             e.dialogs.form("FormAzonjav", [](QDialog &d) {
                 auto &f = dynamic_cast<TFormAzonjav &>(d);
                 EXPECT_EQ(f.EditEv1->text() + " " + f.EditNaplo1->text() + " " +
                               f.EditBizszam1->text(),
                           "2024 K1 K1\\0005");
                 return 5;
             });
         },
         1},
        {"linked vouchers", 5, [](EntryDriver &) {}, 1},
        {"menu closed", -1, [](EntryDriver &) {}, 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        menuAnswers({c.choice});
        c.answers(*this);
        EXPECT_EQ(change(), c.result);
        EXPECT_EQ(dialogs.pending(), 0);
        QStringList now = everything();
        now.replaceInStrings("|EUR|", "|HUF|");
        EXPECT_EQ(now, before);
    }
}

TEST_F(EntryDriver, ViewingWithEveryScreenConfirmedWritesNothing)
{
    storeInvoice();
    const QStringList before = everything();
    QList<VoucherKey> listed;
    StoredVoucherForms().linkedVouchers = [&](QWidget *, const VoucherKey &k, const QPoint &) {
        listed << k;
    };
    QStringList states;
    StoredVoucherForms().stateForm = [&](QWidget *, TUniSQLTable &row) {
        states << (row.State() == TDataSetState::Browse ? "browse" : "other");
        return 1;
    };
    menuAnswers({0, 1, 2, 3, 4, -1});
    dialogs.form("TFormZunosz", [](QDialog &d) {
        auto &h = dynamic_cast<TFormZunosz &>(d);
        entryShowActive(h);
        EXPECT_FALSE(h.EditPazon->isEnabled());
        EXPECT_TRUE(h.BtnOK->isEnabled());
        return headerOk(QString())(d);
    });
    auto readOnly = [](QDialog &d) {
        auto &s = dynamic_cast<TFormAFA2k2 &>(d);
        EXPECT_EQ(s.BtnOK->text(), "&Tovább");
        return screenOk()(d);
    };
    dialogs.form("FormAFA2k2", readOnly).form("FormKontirozo", screenOk());
    dialogs.form("FormAFA2k2", readOnly).form("FormKontirozo", screenOk());
    dialogs.form("FormKontirozo", screenOk());
    EXPECT_EQ(change("L"), 5);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(menuCalls.size(), 6);
    EXPECT_EQ(menuCalls.first(), "Bizonylat lekérdezés: Fő adatok, ÁFA adatok, Kontírozás, "
                                 "munkaszám, Állapot, Kapcsolodó Bizonylatok");
    EXPECT_EQ(states, QStringList{"browse"});
    EXPECT_EQ(listed, (QList<VoucherKey>{{2024, "K1", "K1/0005"}}));
    EXPECT_EQ(everything(), before);
}

TEST_F(EntryDriver, TheVoucherWithItsOpenAmount)
{
    storeInvoice();
    t.exec("UPDATE BIZFEJ SET DEV4=400");
    const QStringList before = everything();
    dialogs.form("TFormZunosz", [](QDialog &d) {
        auto &h = dynamic_cast<TFormZunosz &>(d);
        entryShowActive(h);
        EXPECT_EQ(h.LabelFizetendo->text(), "Nyitott összeg:870");
        EXPECT_EQ(h.LabelNaplo->text(), "K1");
        EXPECT_TRUE(h.BtnKapcsbiz->isVisible());
        EXPECT_FALSE(h.BtnKapcsbiz->isEnabled()); // its list is not there yet
        EXPECT_EQ(h.EditPazon->text(), "000123-00");
        EXPECT_EQ(h.EditPnev1->text(), "Teszt Kft");
        return headerOk(QString())(d);
    });
    dialogs.form("FormKontirozo", [](QDialog &d) {
        auto &f = dynamic_cast<TFormKontirozo &>(d);
        entryShowActive(f);
        EXPECT_EQ(f.BtnOK->text(), "&Tovább");
        EXPECT_EQ(f.EditTartozik[0]->text().trimmed(), "311");
        return screenOk()(d);
    });
    ShowVoucherWithSettlements(connections, nullptr, "2024", "K1 ", "K1/0005 ");
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(everything(), before);

    OpenVoucherDetailsHook() = nullptr;
    InstallVoucherEntryServices();
    EXPECT_TRUE(bool(OpenVoucherDetailsHook()));
    OpenVoucherDetailsHook() = nullptr;
}

TEST_F(EntryDriver, TheSiblingProgramGetsTheTaxNumberAfterTheStore)
{
    const QString out = t.folder.file("wqecs.out");
    const QString stand = t.folder.file("wqecs.sh");
    // The stand-in writes each argument it got in brackets.
    t.folder.put(
        "wqecs.sh",
        ("#!/bin/sh\nfor a in \"$@\"; do printf '[%s]' \"$a\"; done > '" + out + "'\n").toUtf8());
    QFile::setPermissions(stand, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    TProgramSettings &s = ProgramSettings();
    s.WqecsExePath = stand;
    s.CompanyTaxNumber = "12345678-2-42";
    s.WqecsAccounts = "38,311";
    s.WqecsAfterEntry = true;
    storeInvoice();
    EXPECT_TRUE(SiblingProgramRequested());
    EXPECT_EQ(QString::fromUtf8(t.folder.get("wqecs.out")), "[/ADOSZ=12345678-2-42]");

    // A debit account outside the list starts nothing.
    QFile::remove(out);
    t.exec("UPDATE BIZTIP SET KOVSZAM='K1/0005'");
    t.exec("DELETE FROM BIZFEJ; DELETE FROM BIZTET; DELETE FROM AFA2002");
    s.WqecsAccounts = "38";
    storeInvoice();
    EXPECT_FALSE(SiblingProgramRequested());
    EXPECT_FALSE(QFile::exists(out));
}

TEST_F(EntryDriver, ACashVoucherIsPrintedWhenItsJournalAsks)
{
    for (const QString &setting : {QString("I"), QString("N")}) {
        SCOPED_TRACE(setting.toStdString());
        printed.clear();
        t.folder.put("sema/" + wztest::VoucherTestDb::companyAlias + "/pnzbiz.ini",
                     "[P1]\r\nPNZBIZPRN=" + setting.toLatin1() + "\r\n");
        const QString number = setting == "I" ? "P0001" : "P0002";
        dialogs
            .form("TFormZunosz",
                  [](QDialog &d) {
                      auto &h = dynamic_cast<TFormZunosz &>(d);
                      entryShowActive(h);
                      h.DirectionButton(true);
                      return headerOk()(d);
                  })
            .form("FormAFA2k2", vatLine("1270"))
            .form("FormKontirozo", screenOk())
            .ok("Bizszam=" + number);
        EXPECT_EQ(enter("P1"), 1);
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(
            t.value("SELECT COUNT(*) FROM BIZFEJ WHERE TIPUS='P1' AND BIZSZAM='" + number + "'"),
            "1");
        const QList<VoucherKey> expected =
            setting == "I" ? QList<VoucherKey>{{2024, "P1", number}} : QList<VoucherKey>{};
        EXPECT_EQ(printed, expected);
    }
}

TEST_F(EntryDriver, AForeignCashVoucherOfAnAverageRateJournalShowsTheClosingStock)
{
    t.exec("INSERT INTO BIZTIP (EV, AZON, JELLEG, NEV, AUTOSZAM, SZAMFORMA, KOVSZAM, SZAMLAZO,"
           " PENZNEM, AFADATUM, AFATIPUS, DEFAFASZ) VALUES (2024, 'P2', 'PT', 'Valuta', 'I',"
           " 'PNNNN', 'P0001', 'A', 'EUR', 1, 'N', 27)");
    t.exec("INSERT INTO GYUJTOK (EV, GYAZON, GYNEV, JELLEG) VALUES (2024, '3841', 'Valuta', 'P')");
    t.exec("INSERT INTO GAZDES (EV, TULAJ, AZON, SORSZAM, SZOVEG, TARTOZIK, KOVETEL) VALUES"
           " (2024, 'P2+', '_Tétel', 1, 'Bevétel', '3841', '911'),"
           " (2024, 'P2+', '_Tétel', 2, 'ÁFA', '3841', '467')");
    t.rate("EUR", QDate(2024, 3, 1), 400);
    t.rate("EUR", QDate(2024, 3, 10), 401);
    for (const QString &currency : {QString("EUR"), QString("HUF")}) {
        SCOPED_TRACE(currency.toStdString());
        t.exec("UPDATE BIZTIP SET PENZNEM='" + currency + "' WHERE AZON='P2'");
        const QString number = currency == "EUR" ? "P0001" : "P0002";
        dialogs
            .form("TFormZunosz",
                  [](QDialog &d) {
                      auto &h = dynamic_cast<TFormZunosz &>(d);
                      entryShowActive(h);
                      h.DirectionButton(true);
                      return headerOk()(d);
                  })
            .form("FormAFA2k2", vatLine("127"))
            .form("FormKontirozo", screenOk())
            .ok("Bizszam=" + number);
        if (currency == "EUR")
            dialogs.form("FormbankAtlagarf", [](QDialog &d) {
                EXPECT_TRUE(d.windowTitle().contains("Átlag árfolyam"));
                return 1;
            });
        EXPECT_EQ(enter("P2"), 1);
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(
            t.value("SELECT PENZNEM FROM BIZFEJ WHERE TIPUS='P2' AND BIZSZAM='" + number + "'"),
            currency);
    }
}

// A payment in a currency out of a cash journal kept at an average rate
// leaves at the rate of the stock the user confirms, not at the day's rate:
// its VAT lines are valued with it.
TEST_F(EntryDriver, AnAverageRateCashPaymentIsValuedAtTheStocksRate)
{
    t.exec("INSERT INTO BIZTIP (EV, AZON, JELLEG, NEV, AUTOSZAM, SZAMFORMA, KOVSZAM, SZAMLAZO,"
           " PENZNEM, AFADATUM, AFATIPUS, DEFAFASZ) VALUES (2024, 'P2', 'PT', 'Valuta', 'I',"
           " 'PNNNN', 'P0002', 'A', 'EUR', 1, 'N', 27)");
    t.exec("INSERT INTO GYUJTOK (EV, GYAZON, GYNEV, JELLEG) VALUES (2024, '3841', 'Valuta', 'P'),"
           " (2024, '529', 'Költség', '')");
    t.exec("INSERT INTO GAZDES (EV, TULAJ, AZON, SORSZAM, SZOVEG, TARTOZIK, KOVETEL) VALUES"
           " (2024, 'P2+', '_Tétel', 1, 'Bevétel', '3841', '911'),"
           " (2024, 'P2-', '_Tétel', 1, 'Kiadás', '529', '3841'),"
           " (2024, 'P2-', '_Tétel', 2, 'ÁFA', '466', '3841')");
    // 100 euros in the cash box, bought at 400; the day's rate is 410.
    t.voucher("P2", "P0001", "PT", "2024-02-01", "EUR");
    t.exec("INSERT INTO BIZTET (EV, TIPUS, BIZSZAM, SORSZAM, KONT1, KONT2, FT, DEV, OSSZEGDEV,"
           " IRANY) VALUES (2024, 'P2', 'P0001', 1, '3841', '384', 40000, 100, 100, '+')");
    t.rate("EUR", QDate(2024, 3, 1), 410);
    t.rate("EUR", QDate(2024, 3, 10), 410);
    QStringList stocks;
    auto confirm = [&stocks](QDialog &d) {
        auto &f = dynamic_cast<TFormbankAtlagarf &>(d);
        stocks << f.Label1->text() + " " + QString::number(f.EditDev->Value()) + " " +
                      QString::number(f.EditHUF->Value());
        f.BitBtn1->click();
        return f.result();
    };
    dialogs
        .form("TFormZunosz",
              [confirm](QDialog &d) {
                  auto &h = dynamic_cast<TFormZunosz &>(d);
                  entryShowActive(h);
                  h.DirectionButton(false);
                  const int result = headerOk()(d);
                  EXPECT_EQ(h.ExchangeRate, 400);
                  return result;
              })
        .form("FormbankAtlagarf", confirm)
        .form("FormAFA2k2", vatLine("127"))
        .form("FormKontirozo", screenOk())
        .ok("Bizszam=P0002")
        .form("FormbankAtlagarf", confirm);
    EXPECT_EQ(enter("P2"), 1);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(stocks.first(), "Nyitó készlet 100 40000");
    EXPECT_EQ(t.rows("SELECT BRUTTODEV, BRUTTOFT FROM AFA2002 WHERE NAPLO='P2'"),
              QStringList{"127|50800"});
}

// The individual ("A_") rate asked for one voucher never prices the next:
// it is forgotten once a voucher in a currency is stored, and kept after a
// forint one.
TEST_F(EntryDriver, AnIndividualRateIsForgottenOnceAForeignCurrencyVoucherIsStored)
{
    t.rate("EUR", QDate(2024, 3, 1), 400);
    t.rate("EUR", QDate(2024, 3, 10), 400);
    for (const QString &currency : {QString("HUF"), QString("EUR")}) {
        SCOPED_TRACE(currency.toStdString());
        t.exec("UPDATE BIZTIP SET PENZNEM='" + currency + "' WHERE AZON='K1'");
        dialogs.form("FormAtszamit", [](QDialog &d) {
            auto &f = dynamic_cast<TFormAtszamit &>(d);
            f.EditFt->setText("399");
            f.BtnOK->click();
            return f.result();
        });
        ClearAdHocRate();
        ASSERT_EQ(ConvertToHuf(t.db, "EUR", "A_EGYEDI", "E", QDate(2024, 3, 1), 1,
                               AskMissingRateInDialog),
                  399.0);
        scriptInvoice();
        dialogs.ok("Bizonylat rögzitve");
        ASSERT_EQ(enter(), 1);
        EXPECT_EQ(AdHocRate().rate, currency == "EUR" ? 0.0 : 399.0);
    }
}

// The cash number proposal counts the vouchers by the sign of their lines;
// a stored voucher that it does not see (its lines total nothing) keeps its
// number all the same, and the proposal passes over it.
TEST_F(EntryDriver, TheCashNumberProposalNeverNamesAStoredVoucher)
{
    t.voucher("P1", "10007", "PT");
    t.exec("INSERT INTO BIZTET (EV, TIPUS, BIZSZAM, SORSZAM, FT, IRANY) VALUES"
           " (2024, 'P1', '10007', 1, 500, '+'), (2024, 'P1', '10008', 1, 0, '+'),"
           " (2024, 'P1', '10008', 2, 0, '-')");
    t.voucher("P1", "10008", "PT");
    t.exec("INSERT INTO AFA2002 (EV, NAPLO, BIZSZAM, SORSZAM) VALUES (2024, 'P1', '10009', 1)");
    EXPECT_EQ(ProposeCashNumber(t.db, 2024, "P1", "?NNNN", "+  Bevétel"), "10010");
    EXPECT_EQ(ProposeCashNumber(t.db, 2024, "P1", "?NNNN", "-  Kiadás"), "20001");
}

TEST_F(EntryDriver, TheVatScreenOfANewCreditNotePaidOut)
{
    t.exec("UPDATE BIZTIP SET AFATIPUS='N', DEFAFASZ=27, AFADATUM=2 WHERE AZON='B1'");
    QStringList seen;
    for (const bool creditNote : {true, false}) {
        dialogs
            .form("TFormZunosz",
                  [creditNote](QDialog &d) {
                      auto &h = dynamic_cast<TFormZunosz &>(d);
                      entryShowActive(h);
                      h.CBJelleg->setCurrentIndex(creditNote ? 1 : 0);
                      return headerOk("000123-00", "B123")(d);
                  })
            .form("FormAFA2k2",
                  [&seen](QDialog &d) {
                      const VatScreenInputs &in = dynamic_cast<TFormAFA2k2 &>(d).Model.in;
                      seen << in.defaultType.trimmed() + " " + in.direction + " " +
                                  in.vatDate.toString(Qt::ISODate);
                      return 2;
                  })
            .form("TFormZunosz", headerCancel());
        EXPECT_EQ(enter("B1"), kHeaderCancelled);
    }
    // The voucher date by the journal's rule 2; a credit note paid out is a correction.
    EXPECT_EQ(seen, (QStringList{"N27 H 2024-03-10", "N L 2024-03-10"}));
}

} // namespace

TEST_F(EntryDriver, TheCommandFilesLineFillsLineOneAndIsSpentByThePostingStep)
{
    const QString file = t.folder.path() + "cmd.xml";
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QString("<cmd><CMD CEG=\"WZUNOTEST\"/><UJBIZONYLAT KHO=\"3\"/>"
                    "<TETEL DEV=\"12,5\" HUF=\"1000.5\" T=\"3110000099\" SZOVEG=\"Próba\"/></cmd>")
                .toUtf8());
    f.close();
    ASSERT_TRUE(cmd.Load(file));
    TKontirRekord first;
    dialogs.form("TFormZunosz", headerOk())
        .form("FormAFA2k2", vatLine("1270"))
        .form("FormKontirozo",
              [&first](QDialog &d) {
                  first = dynamic_cast<TFormKontirozo &>(d).Lines[1];
                  return 2;
              })
        .form("TFormZunosz", headerOk())
        .form("FormAFA2k2", vatLine("1270"))
        .form("FormKontirozo",
              [](QDialog &d) {
                  // Spent: the template's line 1 again.
                  EXPECT_EQ(dynamic_cast<TFormKontirozo &>(d).Lines[1].FT, 0);
                  return 2;
              })
        .form("TFormZunosz", headerCancel());
    EXPECT_EQ(enter(), kHeaderCancelled);
    EXPECT_EQ(first.KONT1, "31100000");
    EXPECT_EQ(first.KONT2, "911"); // the template's credit stays
    EXPECT_EQ(first.DEV, 0);       // "12,5" is no number
    EXPECT_EQ(first.FT, 1000.5);
    EXPECT_EQ(first.SZOVEG, "Próba");
    // The company choice and the rest of the file no longer apply.
    EXPECT_FALSE(cmd.IsLoaded());
    EXPECT_FALSE(cmd.FindFirst("CMD"));
}
