// The forms of a stored voucher through the entry driver offscreen: the real
// modification menu in change and view mode, the state flags written and
// read back, and the list of the lines that settle a voucher.
#include "core/controls/currencyedit.h"
#include "core/dbcontrols/dbcheckbox.h"
#include "core/nav/navclient.h"
#include "core/settings/stylesettings.h"
#include "tests/support/scopedenv.h"
#include "tests/support/scripteddialogs.h"
#include "tests/vouchers/postinglines/postinglinestestdb.h"
#include "vouchers/creditnote/formjovair.h"
#include "vouchers/entry/invoicevoucherentry.h"
#include "vouchers/invoices/formzunosz.h"
#include "vouchers/voucher/storedforms.h"
#include "vouchers/voucher/storedvoucherforms.h"

#include <gtest/gtest.h>

#include "core/controls/dateedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

using namespace wz;

namespace {

void storedShowActive(QDialog &form)
{
    form.show();
    form.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
}

// A click on the box itself, not beside its caption.
void storedTick(QCheckBox *box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// The menu as the bookkeeper uses it: a double click on the choice.
std::function<int(QDialog &)> chooseInMenu(int row, QStringList *seen = nullptr)
{
    return [row, seen](QDialog &d) {
        auto &m = dynamic_cast<TFormszlajavmenu &>(d);
        storedShowActive(m);
        if (seen) {
            *seen << m.windowTitle();
            for (int i = 0; i < m.ListBox1->count(); ++i)
                *seen << m.ListBox1->item(i)->text();
        }
        EXPECT_EQ(m.ChosenIndex(), 0);
        QListWidgetItem *item = m.ListBox1->item(row);
        const QPoint at = m.ListBox1->visualItemRect(item).center();
        QTest::mouseClick(m.ListBox1->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(m.ListBox1->viewport(), Qt::LeftButton, {}, at);
        return m.result();
    };
}

class StoredForms : public ::testing::Test {
public:
    wztest::PostingLinesTestDb t;
    wztest::ScopedEnv programDir{"WZUNO_PROGRAM_DIR", t.folder.path().toLocal8Bit()};
    wztest::ScriptedDialogs dialogs;
    InvoiceEntryConnections connections{t.db, &t.db, {}, {}, {}};

    StoredForms()
    {
        SetupNavClient(NavClientSettings{});
        StyleSettings().CR_TAB = 1;
        t.exec("UPDATE BIZTIP SET AUTOSZAM='I', SZAMFORMA='K1/NNNN', KOVSZAM='K1/0006',"
               " AFADATUM=1, AFATIPUS='N', DEFAFASZ=27 WHERE AZON='K1'");
        t.exec("INSERT INTO CEG (EV, ARFBANK, ARFTIP, BANKNEV) VALUES (2024, 'OTP', 0, 'OTP')");
        t.exec("INSERT INTO BIZFEJ (TIPUS, EV, BIZSZAM, HO, DATUM1, DATUM2, PENZNEM, DEV1, DEV2,"
               " DEV3, UTALAS, FELSZOLITAS, TARDEX, PERES, JELLEG) VALUES ('K1', 2024, 'K1/0005',"
               " 3, '2024-03-08', '2024-03-10', 'HUF', 1000, 1270, 1270, 'N', 'N', 'N', 'N',"
               " 'KI')");
        InstallStoredVoucherForms([this] { return &t.db; });
    }
    ~StoredForms() override
    {
        StoredVoucherForms() = StoredVoucherFormHooks();
        StyleSettings() = TStyleSettings();
    }
    int run(const QString &mode)
    {
        return InvoiceVoucherEntry(connections, nullptr, mode, "2024", "K1", "K1/0005", true);
    }
    QString flags()
    {
        return t.value("SELECT CONCAT(UTALAS, FELSZOLITAS, TARDEX, PERES) FROM BIZFEJ");
    }
};

TEST_F(StoredForms, TheStateFlagsAreWrittenInChangeMode)
{
    t.exec("UPDATE BIZFEJ SET ALL1='S'");
    dialogs.form("Formszlajavmenu", chooseInMenu(3));
    dialogs.form("FormSzallapot", [](QDialog &d) {
        auto &s = dynamic_cast<TFormSzallapot &>(d);
        storedShowActive(s);
        EXPECT_TRUE(s.CbUtalas->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), s.CbUtalas);
        storedTick(s.CbUtalas);
        storedTick(s.DBCPeres);
        storedTick(s.DBCFelszolitas);
        s.grab().save("/tmp/wtstored_szallapot.png");
        QTest::keyClick(&s, Qt::Key_F9);
        return s.result();
    });
    EXPECT_EQ(run("M"), 1);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(flags(), "IINI");
    EXPECT_EQ(t.value("SELECT ALL1 FROM BIZFEJ"), "");

    // Unticked again: "N" is written, not left.
    dialogs.form("Formszlajavmenu", chooseInMenu(3));
    dialogs.form("FormSzallapot", [](QDialog &d) {
        auto &s = dynamic_cast<TFormSzallapot &>(d);
        storedShowActive(s);
        EXPECT_TRUE(s.CbUtalas->isChecked());
        EXPECT_TRUE(s.DBCPeres->isChecked());
        storedTick(s.CbUtalas);
        storedTick(s.DBCPeres);
        s.BtnOKClick();
        return s.result();
    });
    EXPECT_EQ(run("M"), 1);
    EXPECT_EQ(flags(), "NINN");
}

TEST_F(StoredForms, ViewModeShowsTheFlagsTakesNoChangeAndListsTheSettlingLines)
{
    t.exec("UPDATE BIZFEJ SET UTALAS='I', TARDEX='I'");
    t.voucher("B1", "B1/0001", "BA", "2024-04-02");
    t.exec("INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, FT, DEV, KONT1, KONT2,"
           " KAPCSBIZ_EV, KAPCSBIZ_TIP, KAPCSBIZ_BSZ) VALUES ('B1', 2024, 'B1/0001', 1, 500, 500,"
           " '384', '311', 2024, 'K1', 'K1/0005')");
    const QStringList before = t.rows("SELECT * FROM BIZFEJ");
    QStringList menu;
    dialogs.form("Formszlajavmenu", chooseInMenu(3, &menu));
    dialogs.form("FormSzallapot", [](QDialog &d) {
        auto &s = dynamic_cast<TFormSzallapot &>(d);
        storedShowActive(s);
        EXPECT_FALSE(s.CbUtalas->isEnabled());
        EXPECT_TRUE(s.CbUtalas->isChecked());
        EXPECT_TRUE(s.DBCTardex->isChecked());
        EXPECT_EQ(QApplication::focusWidget(), s.BtnOK);
        storedTick(s.DBCPeres);
        storedTick(s.DBCTardex);
        EXPECT_FALSE(s.DBCPeres->isChecked());
        EXPECT_TRUE(s.DBCTardex->isChecked());
        s.BtnOKClick();
        return s.result();
    });
    dialogs.form("Formszlajavmenu", chooseInMenu(4));
    dialogs.form("Formkapcsbizbr", [](QDialog &d) {
        auto &l = dynamic_cast<TFormkapcsbizbr &>(d);
        storedShowActive(l);
        EXPECT_EQ(l.RowCount(), 1);
        QTest::keyClick(&l, Qt::Key_Escape);
        return l.result();
    });
    dialogs.form("Formszlajavmenu", [](QDialog &d) {
        auto &m = dynamic_cast<TFormszlajavmenu &>(d);
        storedShowActive(m);
        QTest::mouseClick(m.BtnBezar, Qt::LeftButton);
        return m.result();
    });
    EXPECT_EQ(run("L"), 5);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(menu, (QStringList{"Bizonylat lekérdezés", "Fő adatok", "ÁFA adatok",
                                 "Kontírozás, munkaszám", "Állapot", "Kapcsolodó Bizonylatok"}));
    EXPECT_EQ(t.rows("SELECT * FROM BIZFEJ"), before);
}

TEST_F(StoredForms, TheChangeMenuOffersTheIdentifierCorrection)
{
    QStringList menu;
    dialogs.form("Formszlajavmenu", [&menu](QDialog &d) {
        auto &m = dynamic_cast<TFormszlajavmenu &>(d);
        storedShowActive(m);
        menu << m.windowTitle();
        for (int i = 0; i < m.ListBox1->count(); ++i)
            menu << m.ListBox1->item(i)->text();
        m.grab().save("/tmp/wtstored_szlajavmenu.png");
        QTest::mouseClick(m.BtnBezar, Qt::LeftButton);
        return m.result();
    });
    EXPECT_EQ(run("M"), 5);
    EXPECT_EQ(menu, (QStringList{"Bizonylat módosítás", "Fő adatok", "ÁFA adatok",
                                 "Kontírozás, munkaszám", "Állapot", "Azonosító javítás",
                                 "Kapcsolodó Bizonylatok"}));
}

TEST_F(StoredForms, ACreditNoteFromANewHeaderIsReopenedForChange)
{
    dialogs.form("TFormZunosz", [](QDialog &d) {
        auto &h = dynamic_cast<TFormZunosz &>(d);
        storedShowActive(h);
        EXPECT_TRUE(h.BtnJovair->isEnabled());
        QTest::mouseClick(h.BtnJovair, Qt::LeftButton);
        return h.result();
    });
    dialogs.form("FormJovair", [](QDialog &d) {
        auto &f = dynamic_cast<TFormJovair &>(d);
        storedShowActive(f);
        EXPECT_EQ(f.MEEv->text(), "2024");
        EXPECT_EQ(f.CBNaplo->currentText(), "K1");
        EXPECT_EQ(f.EditUjBsz->text(), "K1/0006"); // the header's proposal
        f.MEBizszam->setText("K1\\0005");
        f.EditUjHo->setValue(3);
        f.dateEdit->SetValue(QDate(2024, 3, 12));
        f.BtnOKClick();
        return f.result();
    });
    dialogs.ok("Az új bizonylatot ellenörizze, javitsa!");
    QStringList opened;
    dialogs.form("Formszlajavmenu", [&opened](QDialog &d) {
        auto &m = dynamic_cast<TFormszlajavmenu &>(d);
        auto *h = dynamic_cast<TFormZunosz *>(m.parentWidget());
        if (h)
            opened << h->EditBizszam->text() << h->CBJelleg->currentText().trimmed();
        return kStoredFormClosed;
    });
    EXPECT_EQ(InvoiceVoucherEntry(connections, nullptr, "F", "2024", "K1", QString(), true), 5);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(opened, (QStringList{"K1\\0006", "J  Jóváírás"}));
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM BIZFEJ"), "2"); // the new header was not stored
    EXPECT_EQ(t.value("SELECT CONCAT(JELLEG, ADATOK) FROM BIZFEJ WHERE BIZSZAM='K1/0006'"), "KJ99");
}

TEST_F(StoredForms, TheSettlingLinesLeaveOutExcludedOnesAndComeByDate)
{
    t.voucher("B1", "B1/0002", "BA", "2024-05-01");
    t.voucher("P1", "P0007", "PT", "2024-03-20");
    t.voucher("B1", "B1/0001", "BA", "2025-01-15", "HUF", 2025);
    t.voucher("B1", "B1/0003", "BA", "2024-03-25");
    t.exec("INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, FT, DEV, KONT1, KONT2, GYAZON1,"
           " JELLEG, HIBAJEL, KAPCSBIZ_EV, KAPCSBIZ_TIP, KAPCSBIZ_BSZ) VALUES"
           " ('B1', 2024, 'B1/0002', 1, 300, 300, '384', '311', 'MSZ1', 'BA', '', 2024, 'K1',"
           " 'K1/0005'),"
           " ('P1', 2024, 'P0007', 2, 200, 200, '381', '311', '', 'PT', '', 2024, 'K1',"
           " 'K1/0005'),"
           " ('B1', 2025, 'B1/0001', 1, 100, 100, '384', '311', '', 'BA', '', 2024, 'K1',"
           " 'K1/0005'),"
           " ('B1', 2024, 'B1/0003', 1, 999, 999, '384', '311', '', 'BA', 'S', 2024, 'K1',"
           " 'K1/0005'),"
           " ('B1', 2024, 'B1/0003', 2, 888, 888, '384', '311', '', 'BA', '', 2024, 'K1',"
           " 'K1/0006')");
    TFormkapcsbizbr list;
    list.OpenFor(t.db, {2024, "K1", "K1/0005"});
    QStringList shown;
    const QAbstractItemModel *m = list.DBGrid1->model();
    QStringList titles;
    for (int c = 0; c < m->columnCount(); ++c)
        titles << m->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titles, (QStringList{"Dátum", "Év", "Napló", "Bizszám", "Hó", "Deviza", "Ft",
                                   "Tartozik", "Követel", "Mszám", "Jelleg"}));
    for (int r = 0; r < m->rowCount(); ++r)
        shown << m->index(r, 3).data().toString().trimmed() + " " +
                     m->index(r, 6).data().toString().trimmed();
    EXPECT_EQ(shown, (QStringList{"P0007 200", "B1/0002 300", "B1/0001 100"}));
    list.resize(900, 250);
    list.grab().save("/tmp/wtstored_kapcsbizbr.png");

    TFormkapcsbizbr none;
    none.OpenFor(t.db, {2024, "K1", "K1/0099"});
    EXPECT_EQ(none.RowCount(), 0);
}

} // namespace
