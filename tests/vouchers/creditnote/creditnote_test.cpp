// The simplified credit note against the test server: the copy of an
// issued and a received invoice, the refusals that write nothing, a failure
// under the lock that leaves nothing behind, and the form as the header and
// the bookkeeper open it.
#include "core/controls/dateedit.h"
#include "core/settings/stylesettings.h"
#include "core/sql/sqlhelpers.h"
#include "tests/support/qtprinters.h"
#include "tests/support/scopedenv.h"
#include "tests/support/scripteddialogs.h"
#include "tests/vouchers/postinglines/postinglinestestdb.h"
#include "vouchers/creditnote/creditnote.h"
#include "vouchers/creditnote/formjovair.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QSpinBox>
#include <QTest>

using namespace wz;

namespace {

class CreditNote : public ::testing::Test {
public:
    wztest::PostingLinesTestDb t;

    CreditNote()
    {
        t.exec("UPDATE BIZTIP SET AUTOSZAM='I', SZAMFORMA='K1/NNNN', KOVSZAM='K1/0006'"
               " WHERE AZON='K1'");
        t.exec("UPDATE BIZTIP SET AUTOSZAM='N', SZAMFORMA='B1/NNNN', KOVSZAM='B1/0001'"
               " WHERE AZON='B1'");
        // The invoice as the entry stores it: net 1000, VAT 270.
        t.exec("INSERT INTO BIZFEJ (TIPUS, EV, BIZSZAM, EBIZSZAM, HO, DATUM1, DATUM2, DATUM3,"
               " FT1, FT2, FT3, PENZNEM, DEV1, DEV2, DEV3, SZOVEG1, ADATOK, UTALAS, JELLEG,"
               " FELH, GEP) VALUES ('K1', 2024, 'K1/0005', 'SZ-1', 3, '2024-03-08', '2024-03-10',"
               " '2024-03-18', 1000, 1270, 1270, 'HUF', 1000, 1270, 1270, 'Áru', '01', 'I',"
               " 'KI', 'MASIK', 'X')");
        t.exec("INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, HO, FT, DEV, PAZON, KONT1,"
               " KONT2, JELLEG, SZOVEG, IRANY, PNZNEM, OSSZEGDEV, FELH, GEP) VALUES"
               " ('K1', 2024, 'K1/0005', 1, 3, 1000, 1000, '00012300', '311', '911', 'KI',"
               " 'Áru', '+', 'HUF', 1000, 'MASIK', 'X'),"
               " ('K1', 2024, 'K1/0005', 2, 3, 270, 270, '00012300', '311', '467', 'KI', 'ÁFA',"
               " '+', 'HUF', 270, 'MASIK', 'X')");
        t.exec("INSERT INTO AFA2002 (EV, NAPLO, BIZSZAM, SORSZAM, TELJDAT, AFATIPUS, AFASZ,"
               " BRUTTODEV, NETTODEV, AFADEV, BRUTTOFT, NETTOFT, AFAFT, FL, EBIZSZAM, TENYLKIMUT)"
               " VALUES (2024, 'K1', 'K1/0005', 1, '20240308', 'N', '27', 1270, 1000, 270, 1270,"
               " 1000, 270, 'F', 'SZ-1', '202403')");
    }

    CreditNoteRequest request(const QString &number = QString())
    {
        CreditNoteRequest r;
        r.creditedYear = 2024;
        r.journal = "K1";
        r.creditedNumber = "K1/0005";
        r.newYear = 2024;
        r.newMonth = 3;
        r.newNumber = number;
        r.newDate = QDate(2024, 3, 10); // the invoice's own date passes
        r.automaticNumbering = true;
        r.user = "TESZT";
        r.workstation = "LSTTEST";
        return r;
    }
    QStringList voucher(const QString &number)
    {
        return t.rows("SELECT JELLEG, ADATOK, SZOVEG1, EBIZSZAM, HO, DATUM2, DATUM3, DEV1, DEV2,"
                      " UTALAS, FELH, GEP FROM BIZFEJ WHERE BIZSZAM='" +
                      number + "'") +
               t.rows("SELECT SORSZAM, KONT1, KONT2, FT, JELLEG, KAPCSBIZ_EV, KAPCSBIZ_TIP,"
                      " KAPCSBIZ_BSZ, FELH FROM BIZTET WHERE BIZSZAM='" +
                      number + "' ORDER BY SORSZAM") +
               t.rows("SELECT SORSZAM, AFATIPUS, BRUTTODEV, NETTODEV, AFADEV, AFAFT, FL, EBIZSZAM,"
                      " TENYLKIMUT FROM AFA2002 WHERE BIZSZAM='" +
                      number + "' ORDER BY SORSZAM");
    }
    QStringList everything()
    {
        return t.rows("SELECT * FROM BIZFEJ ORDER BY TIPUS, BIZSZAM") +
               t.rows("SELECT * FROM BIZTET ORDER BY TIPUS, BIZSZAM, SORSZAM") +
               t.rows("SELECT * FROM AFA2002 ORDER BY NAPLO, BIZSZAM, SORSZAM") +
               t.rows("SELECT AZON, KOVSZAM FROM BIZTIP ORDER BY AZON");
    }
    QString open(const QString &number)
    {
        return t.value("SELECT DEV3 - DEV4 FROM BIZFEJ WHERE BIZSZAM='" + number + "'");
    }
};

TEST_F(CreditNote, AnIssuedInvoiceIsCreditedWholeAndSettled)
{
    wztest::ScriptedDialogs dialogs; // no overpayment warning
    const CreditNoteOutcome o = MakeCreditNote(t.db, request());
    ASSERT_TRUE(o.Made()) << o.error.toStdString();
    EXPECT_EQ(o.number, "K1/0006");
    EXPECT_EQ(
        voucher("K1/0006"),
        (QStringList{"KJ|99|Áru JÓVÁÍRÁS||3|2024.03.10|2024.03.10|1000|1270|I|TESZT|L",
                     "1|911|311|1000|KJ|2024|K1|K1/0005|TESZT",
                     "2|467|311|270|KJ|2024|K1|K1/0005|TESZT", "1|N|-1270|-1000|-270|-270|F||"}));
    EXPECT_EQ(t.value("SELECT KOVSZAM FROM BIZTIP WHERE AZON='K1'"), "K1/0007");
    EXPECT_EQ(open("K1/0005"), "0");
    EXPECT_FALSE(t.db.HoldsTableLocks());
}

TEST_F(CreditNote, AReceivedInvoiceCreditsDeductibleVatByItsDateAndType)
{
    wztest::ScriptedDialogs dialogs;
    t.exec("INSERT INTO BIZFEJ (TIPUS, EV, BIZSZAM, HO, DATUM2, JELLEG) VALUES ('B1', 2024,"
           " 'B1/0001', 3, '2024-03-01', 'BE')");
    t.exec("INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, FT, KONT1, KONT2, JELLEG) VALUES"
           " ('B1', 2024, 'B1/0001', 1, 1000, '521', '312', 'BE'),"
           " ('B1', 2024, 'B1/0001', 2, 270, '4661', '312', 'BE')");
    // Deductible from 2008 on, deductible of 2007, and an EU acquisition.
    t.exec("INSERT INTO AFA2002 (EV, NAPLO, BIZSZAM, SORSZAM, TELJDAT, AFATIPUS, BRUTTODEV,"
           " NETTODEV, AFADEV, FL) VALUES (2024, 'B1', 'B1/0001', 1, '20080101', 'EUEX', 127,"
           " 100, 27, 'L'), (2024, 'B1', 'B1/0001', 2, '20071231', 'EUEX', 127, 100, 27, 'L'),"
           " (2024, 'B1', 'B1/0001', 3, '20240301', 'EUG', 127, 100, 27, 'F')");
    CreditNoteRequest r = request("B1\\0009");
    r.journal = "B1";
    r.creditedNumber = "B1/0001";
    r.automaticNumbering = false;
    const CreditNoteOutcome o = MakeCreditNote(t.db, r);
    ASSERT_TRUE(o.Made()) << o.error.toStdString();
    EXPECT_EQ(o.number, "B1/0009");
    QStringList rows = voucher("B1/0009");
    EXPECT_EQ(rows.first().left(3), "BJ|");
    EXPECT_EQ(rows.mid(1),
              (QStringList{"1|312|521|1000|BJ|2024|B1|B1/0001|TESZT",
                           "2|312|467|270|BJ|2024|B1|B1/0001|TESZT", "1|EUEX|127|100|27|0|H||",
                           "2|EUH|-127|-100|-27|0|L||", "3|EUGH|-127|-100|-27|0|F||"}));
    EXPECT_EQ(t.value("SELECT KOVSZAM FROM BIZTIP WHERE AZON='B1'"), "B1/0010");
}

TEST_F(CreditNote, RefusalsWriteNothing)
{
    t.voucher("K1", "K1/0003", "KJ");
    struct Case {
        const char *name;
        std::function<void(CreditNoteRequest &, CreditNote &)> set;
        QString text;
        CreditNoteField field;
    };
    const QList<Case> cases = {
        {"credit note of a credit note",
         [](CreditNoteRequest &r, CreditNote &) { r.creditedNumber = "K1/0003"; },
         "Az eredeti bizonylat jóváiró bizonylat!", CreditNoteField::CreditedNumber},
        {"no such invoice", [](CreditNoteRequest &r, CreditNote &) { r.creditedNumber = "K1/9"; },
         "Nincs ilyen bizonylat!", CreditNoteField::CreditedNumber},
        {"a day before the invoice",
         [](CreditNoteRequest &r, CreditNote &) { r.newDate = QDate(2024, 3, 9); },
         "Az eredti bizonylat dátuma késöbbi!", CreditNoteField::NewDate},
        {"manual numbering without a number",
         [](CreditNoteRequest &r, CreditNote &) { r.automaticNumbering = false; },
         "Az új bizonylat számát meg kell adni!", CreditNoteField::NewNumber},
        {"an existing new number",
         [](CreditNoteRequest &r, CreditNote &) {
             r.automaticNumbering = false;
             r.newNumber = "K1\\0003";
         },
         "Már van ilyen bizonylat!", CreditNoteField::NewNumber},
        {"journal missing in the new year",
         [](CreditNoteRequest &r, CreditNote &) { r.newYear = 2025; },
         "A megadott évben nincs ilyen napló!", CreditNoteField::Journal},
        {"closed month",
         [](CreditNoteRequest &, CreditNote &c) {
             c.t.exec("INSERT INTO PKOD VALUES ('HO', '2024', 'NNNINNNNNNNNNNN')");
         },
         "lezárt hónap!", CreditNoteField::NewMonth},
        {"automatic numbering with the journal's next number empty",
         [](CreditNoteRequest &, CreditNote &c) {
             c.t.exec("UPDATE BIZTIP SET KOVSZAM='' WHERE AZON='K1'");
         },
         "A napló következő bizonylatszáma üres, a bizonylat nem lett tárolva!",
         CreditNoteField::NewNumber},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CreditNoteRequest r = request();
        c.set(r, *this);
        const QStringList before = everything();
        const CreditNoteOutcome o = MakeCreditNote(t.db, r);
        ASSERT_TRUE(o.refusal.has_value());
        EXPECT_EQ(o.refusal->text, c.text);
        EXPECT_EQ(o.refusal->field, c.field);
        EXPECT_EQ(everything(), before);
        EXPECT_FALSE(t.db.HoldsTableLocks());
        t.exec("DELETE FROM PKOD");
    }
}

// With automatic numbering the counter read under the lock gives the
// number: one taken meanwhile (shown by the form, or the counter set back) is
// passed over, and the voucher under it keeps every row.
TEST_F(CreditNote, AnAutomaticNumberTakenMeanwhileGivesTheNextFreeOne)
{
    wztest::ScriptedDialogs dialogs;
    TUniSQLDatabase other;
    t.Configure(other);
    other.Connect();
    SqlExec(other, "INSERT INTO BIZFEJ (EV, TIPUS, BIZSZAM) VALUES (2024, 'K1', 'K1/0006')");
    SqlExec(other, "INSERT INTO BIZTET (EV, TIPUS, BIZSZAM, SORSZAM, FT) VALUES (2024, 'K1',"
                   " 'K1/0006', 1, 5)");
    const CreditNoteOutcome o = MakeCreditNote(t.db, request("K1/0006"));
    ASSERT_TRUE(o.Made()) << o.error.toStdString();
    EXPECT_EQ(o.number, "K1/0007");
    EXPECT_EQ(t.rows("SELECT SORSZAM, FT FROM BIZTET WHERE BIZSZAM='K1/0006'"), QStringList{"1|5"});
    EXPECT_EQ(voucher("K1/0007").size(), 4);
    EXPECT_EQ(t.value("SELECT KOVSZAM FROM BIZTIP WHERE AZON='K1'"), "K1/0008");
}

TEST_F(CreditNote, AFailureAfterTheHeaderLeavesNothingOfTheNewNumber)
{
    t.exec("CREATE TRIGGER refuse BEFORE INSERT ON BIZTET FOR EACH ROW"
           " SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='visszautasítva'");
    const QStringList before = everything();
    const CreditNoteOutcome o = MakeCreditNote(t.db, request());
    EXPECT_FALSE(o.Made());
    EXPECT_TRUE(o.error.contains("visszautasítva")) << o.error.toStdString();
    EXPECT_EQ(everything(), before);
    EXPECT_FALSE(t.db.HoldsTableLocks());
}

TEST_F(CreditNote, CompletionDatesFrom2008)
{
    const QList<std::pair<QString, bool>> cases = {
        {"20080101", true}, {"20071231", false}, {"2008.01.01", true}, {"", false}, {"abc", false}};
    for (const auto &[text, from2008] : cases)
        EXPECT_EQ(CompletedFrom2008(text), from2008) << text.toStdString();
}

// --- the form ---------------------------------------------------------------------

class CreditNoteForm : public CreditNote {
public:
    wztest::ScopedEnv programDir{"WZUNO_PROGRAM_DIR", t.folder.path().toLocal8Bit()};
    wztest::ScriptedDialogs dialogs;
    CreditNoteForm() { StyleSettings().CR_TAB = 1; }
    ~CreditNoteForm() override { StyleSettings() = TStyleSettings(); }
};

TEST_F(CreditNoteForm, TheBookkeeperCreditsAnInvoiceAndAMistakeKeepsTheFormOpen)
{
    TFormJovair form(t.db);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_EQ(form.MEEv->text(), QString::number(QDate::currentDate().year()));
    form.MEEv->setText("2024");
    form.MEEvExit();
    EXPECT_EQ(form.CBNaplo->count(), 2); // K1 and B1, not the cash journal
    form.CBNaplo->setCurrentText("K1");
    form.CBNaploExit();
    form.MEEVUJ->setFocus();
    form.MEEVUJ->setText("2024");
    form.MEEVUJKeyDown();
    EXPECT_EQ(form.EditUjBsz->text(), "K1/0006");
    form.MEBizszam->setText("K1\\0005");
    form.EditUjHo->setValue(3);
    form.dateEdit->SetValue(QDate(2024, 3, 9));
    dialogs.ok("Az eredti bizonylat dátuma késöbbi!");
    form.BtnOKClick();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(form.dateEdit));

    form.dateEdit->SetValue(QDate(2024, 3, 10));
    dialogs.ok("Az új bizonylatot ellenörizze, javitsa!");
    form.BtnOKClick();
    EXPECT_EQ(form.result(), kCreditNoteMade);
    EXPECT_EQ(form.MadeKey(), (VoucherKey{2024, "K1", "K1/0006"}));
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(open("K1/0005"), "0");
    form.grab().save("/tmp/wtstored_formjovair.png");
}

} // namespace
