// The journal list and the voucher list on a small book of 2024: the lines
// and totals of one journal, the voucher headers with their texts and count,
// compared with reviewed golden data files; the forms' input checks.
#include "core/text/codepages.h"
#include "listings/journallists/formnaplolis.h"
#include "listings/journallists/journallists.h"
#include "masterdata/listings/formlistings.h"
#include "tests/listings/ledger/ledgerfixture.h"
#include "tests/listings/listbands.h"
#include "tests/support/golden.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

#include "core/controls/dateedit.h"

using namespace wz;

namespace {

class JournalLists : public ::testing::Test {
protected:
    wztest::LedgerBook book;
    wztest::ScriptedDialogs dialogs;
    ListingTarget target;

    void SetUp() override
    {
        ProgramSettings().ProgramDir = book.folder.path();
        target = {book.folder.path(), ProgramSettings().PrivateDir, "WZUNOTESZT"};
        book.exec("INSERT INTO CEG (EV, CEGNEV1) VALUES (2024, 'Minta Kft.')");
        book.exec("INSERT INTO BIZTIP (EV, AZON, JELLEG, NEV) VALUES (2024, 'V1', 'VE', "
                  "'Vevő számlák'), (2024, 'B1', 'BA', 'Bank')");
        book.exec("INSERT INTO PARTNER (PAZON, PNEV1) VALUES ('12345678', 'Példa Bt.')");
        Header("V1", "0001", 3, "2024-03-10", "E-1", "Márciusi számla");
        Line("V1", "0001", 1, "311", "911", 1000, "", "", "12345678");
        Line("V1", "0001", 2, "311", "", 200, "", "24.03.15");
        Line("V1", "0001", 3, "", "467", 270);
        Line("V1", "0001", 4, "311", "911", 5000, "S");
        // Month 0 of this year, but dated last year.
        Header("V1", "0002", 0, "2023-12-31", "", "");
        Line("V1", "0002", 1, "311", "911", 700, "S", "", "", "Törölt első sor");
        Line("V1", "0002", 2, "311", "911", 700, "", "", "", "Második sor");
        Header("V1", "0003", 5, "2024-05-02", "", "");
        Line("V1", "0003", 1, "311", "911", 50);
        Header("B1", "0001", 4, "2024-04-01", "", "");
        Line("B1", "0001", 1, "384", "311", 900);
        // Header of another year.
        Header("V1", "0001", 3, "2023-03-10", "", "Tavalyi", 2023);
    }

    void Header(const QString &journal, const QString &number, int month, const QString &date,
                const QString &external, const QString &text, int year = 2024) const
    {
        book.exec(QString("INSERT INTO BIZFEJ (TIPUS, EV, BIZSZAM, HO, DATUM1, DATUM2, EBIZSZAM, "
                          "SZOVEG1) VALUES ('%1', %2, '%3', %4, '%5', '%5', '%6', '%7')")
                      .arg(journal)
                      .arg(year)
                      .arg(number)
                      .arg(month)
                      .arg(date, external, text));
    }
    void Line(const QString &journal, const QString &number, int line, const QString &debit,
              const QString &credit, double ft, const QString &cancelled = "",
              const QString &ownDate = "", const QString &partner = "",
              const QString &text = "Sor") const
    {
        book.exec(QString("INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, FT, KONT1, KONT2, "
                          "HIBAJEL, KONT4, PAZON, SZOVEG) VALUES ('%1', 2024, '%2', %3, %4, '%5', "
                          "'%6', '%7', '%8', '%9', '%10')")
                      .arg(journal, number)
                      .arg(line)
                      .arg(ft, 0, 'f', 2)
                      .arg(debit, credit, cancelled, ownDate, partner, text));
    }

    QString ListText(const QString &name) const
    {
        QFile f(target.privateDir + name + ".xml");
        return f.open(QIODevice::ReadOnly) ? DecodeText(f.readAll(), CodePage::Windows1250)
                                           : QString();
    }
    QStringList ListDetails(const QString &name) const
    {
        return wztest::ListBands(target.privateDir + name + ".xml", {"DETAIL"});
    }
    void ExpectListGolden(const QString &name) const
    {
        QFile f(target.privateDir + name + ".xml");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        wztest::ExpectGolden(f.readAll(), "tests/listings/journallists/golden", name + ".xml");
    }
    static JournalPostingListRequest JournalRequest()
    {
        JournalPostingListRequest r;
        r.year = 2024;
        r.journal = "V1";
        r.dateFrom = QDate(2024, 1, 1);
        r.dateTo = QDate(2024, 12, 31);
        r.listDate = QDate(2024, 12, 31);
        return r;
    }
};

TEST_F(JournalLists, JournalListTotalsEachSideOnlyOverLinesWithThatAccount)
{
    WriteJournalPostingList(book.db, JournalRequest(), target, false);
    ExpectListGolden("Naplo");
    // The own date of line 2 is shown; the cancelled line and the voucher
    // dated last year are left out; B1 is another journal.
    EXPECT_EQ(ListDetails("Naplo"), (QStringList{
                                        "3|2024.03.10|0001|E-1|Sor|1 000.00|311|911|0||Példa Bt.|",
                                        "3|2024.03.15|0001|E-1|Sor|200.00|311||0|||",
                                        "3|2024.03.10|0001|E-1|Sor|270.00||467|0|||",
                                        "5|2024.05.02|0003||Sor|50.00|311|911|0|||",
                                    }));
    const QString data = ListText("Naplo");
    EXPECT_TRUE(data.contains("SUMT=1 250.00\r\n"));
    EXPECT_TRUE(data.contains("SUMK=1 320.00\r\n"));
    EXPECT_TRUE(data.contains("NAPLONEV=Vevő számlák\r\n"));

    // The voucher date decides the range, not the line's own date.
    JournalPostingListRequest march = JournalRequest();
    march.dateFrom = QDate(2024, 3, 11);
    WriteJournalPostingList(book.db, march, target, false);
    EXPECT_EQ(ListDetails("Naplo"), (QStringList{"5|2024.05.02|0003||Sor|50.00|311|911|0|||"}));

    // A journal with no journal row of the year lists nothing, totals 0.
    Header("X9", "0001", 3, "2024-03-10", "", "");
    Line("X9", "0001", 1, "311", "911", 10);
    JournalPostingListRequest unknown = JournalRequest();
    unknown.journal = "X9";
    WriteJournalPostingList(book.db, unknown, target, false);
    EXPECT_TRUE(ListDetails("Naplo").isEmpty());
    EXPECT_TRUE(ListText("Naplo").contains("SUMT=0.00\r\n"));
}

TEST_F(JournalLists, AJournalCodeWithAQuoteIsListedAsTyped)
{
    book.exec("INSERT INTO BIZTIP (EV, AZON, JELLEG, NEV) VALUES (2024, 'V\\'', 'VE', 'Idéző')");
    Header("V\\'", "0001", 3, "2024-03-10", "", "");
    Line("V\\'", "0001", 1, "311", "911", 10);
    JournalPostingListRequest r = JournalRequest();
    r.journal = "V'";
    WriteJournalPostingList(book.db, r, target, false);
    EXPECT_EQ(ListDetails("Naplo"), (QStringList{"3|2024.03.10|0001||Sor|10.00|311|911|0|||"}));
    EXPECT_TRUE(ListText("Naplo").contains("NAPLONEV=Idéző\r\n"));
}

TEST_F(JournalLists, VoucherListTakesTheFirstLineTextWhenTheHeaderHasNone)
{
    VoucherListRequest r;
    r.year = 2024;
    r.listDate = QDate(2024, 12, 31);
    WriteVoucherList(book.db, r, target, false);
    ExpectListGolden("Bizlis");
    // 0002's first line is cancelled and still gives the text; 0003 has none.
    EXPECT_EQ(ListDetails("Bizlis"), (QStringList{
                                         "2024|B1|0001|Sor|2024.04.01",
                                         "2024|V1|0001|Márciusi számla|2024.03.10",
                                         "2024|V1|0002|Törölt első sor|2023.12.31",
                                         "2024|V1|0003|Sor|2024.05.02",
                                     }));
    EXPECT_TRUE(ListText("Bizlis").contains("DARAB=4\r\n"));

    book.exec("DELETE FROM BIZTET WHERE BIZSZAM='0003'");
    r.firstMonth = 5;
    r.lastMonth = 5;
    WriteVoucherList(book.db, r, target, false);
    EXPECT_EQ(ListDetails("Bizlis"), (QStringList{"2024|V1|0003||2024.05.02"}));

    r.firstMonth = 13;
    r.lastMonth = 14;
    WriteVoucherList(book.db, r, target, false);
    EXPECT_TRUE(ListDetails("Bizlis").isEmpty());
    EXPECT_TRUE(ListText("Bizlis").contains("DARAB=0\r\n"));

    // A number holding a quote still finds its first line.
    Header("V1", "0''04", 6, "2024-06-01", "", "");
    Line("V1", "0''04", 1, "311", "911", 80, "", "", "", "Idézőjeles");
    r.firstMonth = 6;
    r.lastMonth = 6;
    WriteVoucherList(book.db, r, target, false);
    EXPECT_EQ(ListDetails("Bizlis"), (QStringList{"2024|V1|0'04|Idézőjeles|2024.06.01"}));
}

TEST_F(JournalLists, JournalListFormChecksItsInputsBeforeWriting)
{
    TFormNaploLis form(book.db);
    form.StartPrinter = false;
    form.show();
    EXPECT_EQ(form.EditHoig->value(), 14);
    EXPECT_EQ(form.EditDatTol->Value(), QDate(QDate::currentDate().year(), 1, 1));

    struct Case {
        int monthFrom;
        QDate dateTo;
        QString journal;
        QString message;
        QWidget *focus;
    } cases[] = {
        {15, QDate(2024, 12, 31), "V1", "Hibás a hónap megadása!", form.EditHoig},
        {0, QDate(2023, 12, 31), "V1", "Hibás a dátum megadása megadása!", form.EditDatIg},
        {0, QDate(2024, 12, 31), " ", "Naplót kötelező megadni!", form.EditNaplo},
    };
    for (const Case &c : cases) {
        form.EditEv->setValue(2024);
        form.EditHoTol->setValue(c.monthFrom);
        form.EditDatTol->SetValue(QDate(2024, 1, 1));
        form.EditDatIg->SetValue(c.dateTo);
        form.EditNaplo->setText(c.journal);
        dialogs.ok(c.message);
        form.BtnOKClick();
        EXPECT_EQ(dialogs.pending(), 0) << c.message.toStdString();
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.focusWidget(), c.focus) << c.message.toStdString();
        EXPECT_FALSE(QFile::exists(target.privateDir + "Naplo.xml"));
    }

    form.EditHoTol->setValue(0);
    form.EditNaplo->clear();
    QTest::keyClicks(form.EditNaplo, "v1");
    EXPECT_EQ(form.EditNaplo->text(), "V1");
    form.BtnOKClick();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(ListDetails("Naplo").size(), 4);
}

TEST_F(JournalLists, VoucherListFormRefusesAMonthRangeBackwards)
{
    TFormBizLis form(book.db);
    form.StartPrinter = false;
    form.show();
    form.EditEv->setValue(2024);
    form.EditHoTol->setValue(5);
    form.EditHoig->setValue(4);
    dialogs.ok("Hibás a hónap megadása!");
    form.BtnOKClick();
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_FALSE(QFile::exists(target.privateDir + "Bizlis.xml"));
    form.EditHoig->setValue(5);
    form.BtnOKClick();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(ListDetails("Bizlis"), (QStringList{"2024|V1|0003|Sor|2024.05.02"}));
}

} // namespace
