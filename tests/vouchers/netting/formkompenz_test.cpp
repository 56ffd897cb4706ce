// The netting form offscreen: collection, proposal, posting with a balance
// item, and the refusals before anything is written.
#include "masterdata/settlement/settlement.h"
#include "tests/support/companydb.h"
#include "tests/support/scripteddialogs.h"
#include "vouchers/netting/formkompenz.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

using namespace wz;

namespace {

class FormKompenzTest : public ::testing::Test {
protected:
    wztest::VoucherTestDb t;
    wztest::ScriptedDialogs dialogs;

    FormKompenzTest()
    {
        QDir().mkpath(ProgramSettings().PrivateDir);
        QFile list(ProgramSettings().ProgramDir + "Penzek.ini");
        if (list.open(QIODevice::WriteOnly))
            list.write("EUR\r\nHUF\r\n");
        t.account("311", "V");
        t.account("454", "SZ");
        t.exec("INSERT INTO BIZTIP (EV, AZON, JELLEG, AUTOSZAM, SZAMFORMA, KOVSZAM) VALUES"
               " (2024, 'KO', 'KO', 'I', 'KO/NNNN', 'KO/0001')");
        t.exec(
            "INSERT INTO PARTNER (PAZON, PNEV1, PENZNEM) VALUES ('10000101', 'Győri Kft.', 'HUF')");
        // Receivables of 1000 (due first) and 300 (due last), a payable of 800 between.
        formInvoice("K1/0001", "KI", "311", "911", 1000, "2024-03-10");
        formInvoice("S1/0001", "BE", "521", "454", 800, "2024-03-15");
        formInvoice("K1/0002", "KI", "311", "911", 300, "2024-03-20");
    }

    void formInvoice(const QString &number, const QString &kind, const QString &debit,
                     const QString &credit, double amount, const QString &due)
    {
        const QString journal = number.left(2);
        t.exec(
            QString("INSERT INTO BIZFEJ (TIPUS, EV, BIZSZAM, HO, DATUM1, DATUM2, DATUM3, PENZNEM,"
                    " JELLEG) VALUES ('%1', 2024, '%2', 3, '2024-03-01', '2024-03-01', '%3',"
                    " 'HUF', '%4')")
                .arg(journal, number, due, kind));
        t.exec(QString("INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, HO, FT, DEV, PAZON, KONT1,"
                       " KONT2, PNZNEM) VALUES ('%1', 2024, '%2', 1, 3, %3, %3, '10000101', '%4',"
                       " '%5', 'HUF')")
                   .arg(journal, number)
                   .arg(amount)
                   .arg(debit, credit));
        UpdateInvoiceSettlement(t.db, 2024, journal, number, false);
    }

    std::unique_ptr<TFormKompenz> open(const QString &mode = "F")
    {
        auto form = std::make_unique<TFormKompenz>(t.db, t.db);
        form->Mode = mode;
        form->EditEv->setText("2024");
        form->EditNaplo->setText("KO");
        form->EditEv->setEnabled(false);
        form->EditNaplo->setEnabled(false);
        form->show();
        form->EditDatum->setText("2024.03.31");
        form->SpinHo->setValue(3);
        form->EditPazon->setText("100001-01");
        return form;
    }
};

} // namespace

TEST_F(FormKompenzTest, ProposalAndPostingWithABalanceItem)
{
    auto form = open();
    EXPECT_EQ(form->EditBizszam->text(), "KO/0001");
    form->BtnOK->click();
    ASSERT_EQ(form->List.Count(), 3);
    EXPECT_EQ(form->LabelOsszT->text(), "800.00");
    EXPECT_EQ(form->LabelOsszK->text(), "800.00");
    EXPECT_FALSE(form->List.Items[2].selected); // the 300, due last
    form->grab().save(
        QString(qgetenv("WZ_FORM_PNG")).isEmpty() ? "/dev/null" : qgetenv("WZ_FORM_PNG"), "PNG");

    // Tab steps over the read-only cells.
    form->activateWindow();
    form->Grid->setFocus();
    QTest::keyClick(form->Grid, Qt::Key_Tab);
    EXPECT_EQ(form->Grid->currentIndex().column(), 6);
    QTest::keyClick(form->Grid, Qt::Key_Tab);
    EXPECT_EQ(form->Grid->currentIndex().row(), 1);
    EXPECT_EQ(form->Grid->currentIndex().column(), 0);

    // The 1000 netted at 600 only: T 800, K 600.
    QAbstractItemModel *m = form->Grid->model();
    ASSERT_TRUE(m->setData(m->index(0, 6), "600", Qt::EditRole));
    EXPECT_EQ(form->LabelOsszK->text(), "600.00");
    dialogs.yes("Nem egyezik a Tartozik/Követel oldal!");
    dialogs.ok("Követel: "); // the proposed first debit-side account
    dialogs.no("Kiván levelet nyomtatni?");
    form->BtnOK->click();
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(t.rows("SELECT SORSZAM, DEV, KONT1, KONT2, KAPCSBIZ_EV, KAPCSBIZ_BSZ FROM BIZTET"
                     " WHERE TIPUS='KO' ORDER BY SORSZAM"),
              QStringList({"1|600||311|2024|K1/0001", "2|800|454||2024|S1/0001", "3|200||454|0|"}));
    EXPECT_EQ(t.value("SELECT DEV4 FROM BIZFEJ WHERE BIZSZAM='K1/0001'"), "600");
    EXPECT_EQ(t.value("SELECT DEV4 FROM BIZFEJ WHERE BIZSZAM='S1/0001'"), "800");
    EXPECT_EQ(form->List.Count(), 0); // back to entry
}

TEST_F(FormKompenzTest, RefusedBeforeAnythingIsWritten)
{
    // Month 14 at collection.
    auto form = open();
    form->SpinHo->setValue(14);
    dialogs.ok("Hibás a hónap adat");
    form->BtnOK->click();
    EXPECT_EQ(form->List.Count(), 0);

    // An account filter that is no list of digits.
    form->SpinHo->setValue(3);
    form->EditSzamlak->setText("31,4%");
    dialogs.ok("Hibás fökönyvi számla adat");
    form->BtnOK->click();
    EXPECT_EQ(form->List.Count(), 0);

    // A closed month at posting.
    form->EditSzamlak->setText("31,45");
    form->BtnOK->click();
    ASSERT_EQ(form->List.Count(), 3);
    t.exec("INSERT INTO PKOD VALUES ('HO', '2024', 'NNNINNNNNNNNNNN')");
    dialogs.ok("lezárt hónap!");
    form->BtnOK->click();
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM BIZTET WHERE TIPUS='KO'"), "0");
}

TEST_F(FormKompenzTest, ExistingVoucherViewedAndReplaced)
{
    {
        auto form = open();
        form->BtnOK->click();
        dialogs.no("Kiván levelet nyomtatni?");
        form->BtnOK->click();
        ASSERT_EQ(dialogs.pending(), 0);
    }
    const QStringList stored =
        t.rows("SELECT SORSZAM, DEV, KONT1, KONT2 FROM BIZTET WHERE TIPUS='KO'");
    ASSERT_EQ(stored.size(), 2);

    // Viewed: the lines come up, OK only asks about the letter.
    {
        TFormKompenz view(t.db, t.db);
        view.Mode = "L";
        view.EditEv->setText("2024");
        view.EditNaplo->setText("KO");
        view.EditBizszam->setText("KO/0001");
        view.EditEv->setEnabled(false);
        view.EditNaplo->setEnabled(false);
        view.show();
        ASSERT_EQ(view.List.Count(), 4); // its two lines, then what is still open
        EXPECT_EQ(view.BtnOK->text(), "Tovább...");
        EXPECT_EQ(view.EditPazon->text(), "100001-01");
        dialogs.no("Kiván levelet nyomtatni?");
        view.BtnOK->click();
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(t.rows("SELECT SORSZAM, DEV, KONT1, KONT2 FROM BIZTET WHERE TIPUS='KO'"), stored);
    }

    // A new voucher typed with a number that exists: its lines come up
    // ticked and posting replaces them.
    t.exec("UPDATE BIZTIP SET AUTOSZAM='N' WHERE AZON='KO'");
    t.exec("UPDATE BIZFEJ SET DATUM2='2024-04-02', HO=4 WHERE TIPUS='KO'");
    auto form = open();
    form->EditPazon->clear();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // Leaving the number field shows the stored voucher's date, partner and month.
    form->EditBizszam->setFocus();
    form->EditBizszam->setText("KO/0001");
    form->EditDatum->setFocus();
    EXPECT_EQ(form->EditDatum->text(), "2024.04.02");
    EXPECT_EQ(form->EditPazon->text(), "100001-01");
    EXPECT_EQ(form->SpinHo->value(), 4);
    dialogs.ok("Már van ilyen bizonylat!");
    form->BtnOK->click();
    ASSERT_EQ(form->List.Count(), 4);
    QStringList ticked;
    for (const NettingItem &i : form->List.Items)
        if (i.selected)
            ticked << i.number + " " + QString::number(i.netted);
    EXPECT_EQ(ticked, QStringList({"K1/0001 800", "S1/0001 800"}));
    dialogs.no("Kiván levelet nyomtatni?");
    form->BtnOK->click();
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(t.value("SELECT COUNT(*) FROM BIZFEJ WHERE TIPUS='KO'"), "1");
}
