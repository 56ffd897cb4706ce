// The invoice list, the voucher list per journal and the journal turnover on
// a small book of 2024, compared with reviewed golden data files: one row
// per invoice whatever partners its lines name, the voucher lists of two
// workstations kept apart, credit-only journals in the turnover.
#include "core/text/codepages.h"
#include "listings/invoicelists/forminvoicelists.h"
#include "listings/invoicelists/invoicelists.h"
#include "tests/listings/listbands.h"
#include "tests/support/companydb.h"
#include "tests/support/golden.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QSpinBox>

using namespace wz;

namespace {

class InvoiceLists : public ::testing::Test {
protected:
    wztest::CompanyDb book;
    wztest::ScriptedDialogs dialogs;
    ListingTarget target;

    void SetUp() override
    {
        ProgramSettings().ProgramDir = book.folder.path();
        ProgramSettings().WorkstationKey = "LSTTEST";
        target = {book.folder.path(), ProgramSettings().PrivateDir, "WZUNOTESZT"};
        book.exec("INSERT INTO CEG (EV, CEGNEV1) VALUES (2024, 'Minta Kft.')");
        book.exec("INSERT INTO PARTNER (PAZON, PNEV1) VALUES ('12345678', 'Vevő Kft.'), "
                  "('87654321', 'Más Bt.')");
        book.account("311", "V");
        book.account("911");
        book.account("467");
    }

    void Invoice(const QString &journal, const QString &number, const QString &date, double net,
                 double gross, int month = 3, const QString &text = "") const
    {
        book.exec(QString("INSERT INTO BIZFEJ (TIPUS, EV, BIZSZAM, HO, DATUM1, DATUM2, FT1, FT2, "
                          "FT3, DEV2, ADATOK, SZOVEG1, PENZNEM) VALUES ('%1', 2024, '%2', %3, "
                          "'%4', '%4', %5, %6, %6, %6, 'K', '%7', 'HUF')")
                      .arg(journal, number)
                      .arg(month)
                      .arg(date)
                      .arg(net)
                      .arg(gross)
                      .arg(text));
    }
    void Posting(const QString &journal, const QString &number, int line, const QString &debit,
                 const QString &credit, double ft, const QString &partner = "",
                 const QString &cancelled = "", int month = 3) const
    {
        book.exec(QString("INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, HO, FT, KONT1, KONT2, "
                          "PAZON, HIBAJEL, SZOVEG) VALUES ('%1', 2024, '%2', %3, %4, %5, '%6', "
                          "'%7', '%8', '%9', 'Sor %3')")
                      .arg(journal, number)
                      .arg(line)
                      .arg(month)
                      .arg(ft)
                      .arg(debit, credit, partner, cancelled));
    }

    // The whole year 2024 of a journal.
    static InvoiceListRequest InvoiceRequest(const QString &journal)
    {
        InvoiceListRequest r;
        r.year = 2024;
        r.journal = journal;
        r.dateFrom = QDate(2024, 1, 1);
        r.dateTo = QDate(2024, 12, 31);
        return r;
    }
    // The detail and footer bands in order, "D:" or "F:" before each.
    QStringList Bands(const QString &name) const
    {
        return wztest::ListBands(target.privateDir + name + ".xml", {"DETAIL", "FOOTER"});
    }
    void ExpectInvoiceListGolden(const QString &name) const
    {
        QFile f(target.privateDir + name + ".xml");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        wztest::ExpectGolden(f.readAll(), "tests/listings/invoicelists/golden", name + ".xml");
    }
};

TEST_F(InvoiceLists, InvoiceListHasOneRowPerInvoiceAndSumsByDayAndPrefix)
{
    // The customer line's partner wins over the first line's.
    Invoice("K1", "K0001", "2024-03-10", 1000, 1270);
    Posting("K1", "K0001", 1, "", "911", 1000, "87654321");
    Posting("K1", "K0001", 2, "311", "", 1270, "12345678");
    Posting("K1", "K0001", 3, "", "467", 270);
    // No customer line names a partner: the first line that names one.
    Invoice("K1", "K0002", "2024-03-10", 100, 127);
    Posting("K1", "K0002", 1, "311", "", 127);
    Posting("K1", "K0002", 2, "", "911", 100, "87654321");
    Invoice("K1", "S0001", "2024-03-10", 200, 254);
    Posting("K1", "S0001", 1, "311", "911", 254, "12345678");
    Invoice("K1", "K0003", "2024-03-11", 10, 13);
    Posting("K1", "K0003", 1, "311", "911", 13);
    // Only cancelled lines; another journal.
    Invoice("K1", "K0004", "2024-03-11", 50, 60);
    Posting("K1", "K0004", 1, "311", "911", 60, "", "S");
    Invoice("K2", "K0001", "2024-03-11", 70, 80);
    Posting("K2", "K0001", 1, "311", "911", 80);

    WriteInvoiceList(book.db, InvoiceRequest("K1"), target, false);
    ExpectInvoiceListGolden("Szamla");
    EXPECT_EQ(Bands("Szamla"), (QStringList{
                                   "D:K0001|2024.03.10|K|Vevő Kft.|1 000.00|270.00|1 270.00",
                                   "D:K0002|2024.03.10|K|Más Bt.|100.00|27.00|127.00",
                                   "F:1 100.00|297.00|1 397.00",
                                   "D:S0001|2024.03.10|K|Vevő Kft.|200.00|54.00|254.00",
                                   "F:200.00|54.00|254.00",
                                   "F:1 300.00|351.00|1 651.00",
                                   "D:K0003|2024.03.11|K||10.00|3.00|13.00",
                                   "F:10.00|3.00|13.00",
                                   "F:10.00|3.00|13.00",
                               }));
}

TEST_F(InvoiceLists, InvoiceListOfAJournalCodeWithAQuote)
{
    Invoice("K\\'", "K0001", "2024-03-10", 10, 13);
    Posting("K\\'", "K0001", 1, "311", "911", 13);
    WriteInvoiceList(book.db, InvoiceRequest("K'"), target, false);
    EXPECT_EQ(Bands("Szamla"), (QStringList{"D:K0001|2024.03.10|K||10.00|3.00|13.00",
                                            "F:10.00|3.00|13.00", "F:10.00|3.00|13.00"}));
}

TEST_F(InvoiceLists, VoucherListPerJournalCountsVouchersWithoutLinesAndKeepsItsOwnTable)
{
    Invoice("V1", "0001", "2024-03-10", 1000, 1270);
    Posting("V1", "0001", 2, "311", "911", 1270, "12345678", "S");
    Posting("V1", "0001", 3, "311", "911", 1270);
    Invoice("V1", "0002", "2024-03-11", 0, 0);
    Invoice("B1", "0001", "2024-03-12", 0, 500, 3, "Banki tétel");
    Posting("B1", "0001", 1, "384", "311", 500, "87654321");
    Invoice("B1", "0002", "2024-05-12", 0, 500, 5, "Májusi");
    Posting("B1", "0002", 1, "384", "311", 500);
    // Another workstation's selection of the same moment.
    book.exec("CREATE TABLE wbizlisnaploMASIK (ev int(11), tipus char(4), bizszam char(10), "
              "minsorsz int(11))");
    book.exec("INSERT INTO wbizlisnaploMASIK VALUES (2024, 'X1', '9999', 1)");

    JournalVoucherListRequest r;
    r.year = 2024;
    r.firstMonth = 3;
    r.lastMonth = 3;
    r.listDate = QDate(2024, 12, 31);
    r.workstationKey = "LSTTEST";
    WriteJournalVoucherList(book.db, r, target, false);
    ExpectInvoiceListGolden("Bizlisnaplo");
    // The first line (cancelled or not) gives text and partner; 0002 has none.
    EXPECT_EQ(Bands("Bizlisnaplo"),
              (QStringList{"D:2024|B1|0001|Banki tétel|2024.03.12|Más Bt.||500.00|HUF",
                           "D:2024|V1|0001|Sor 2|2024.03.10|Vevő Kft.||1 270.00|HUF", "F:3"}));
    EXPECT_EQ(book.rows("SELECT CONCAT(tipus, bizszam) FROM wbizlisnaploMASIK"),
              QStringList{"X19999"});
    EXPECT_TRUE(book.rows("SHOW TABLES LIKE 'wbizlisnaploLSTTEST'").isEmpty());

    r.journal = "V1";
    r.lastMonth = 14;
    WriteJournalVoucherList(book.db, r, target, false);
    EXPECT_EQ(Bands("Bizlisnaplo"),
              (QStringList{"D:2024|V1|0001|Sor 2|2024.03.10|Vevő Kft.||1 270.00|HUF", "F:2"}));
}

TEST_F(InvoiceLists, VoucherListPerJournalTakesTheCodeLiterally)
{
    // "_" and the quote are characters of the code, not a wildcard or the end of a text.
    Invoice("V_", "0001", "2024-03-10", 0, 10);
    Posting("V_", "0001", 1, "311", "911", 10);
    Invoice("VX", "0001", "2024-03-10", 0, 20);
    Posting("VX", "0001", 1, "311", "911", 20);
    Invoice("V\\'", "0001", "2024-03-10", 0, 30);
    Posting("V\\'", "0001", 1, "311", "911", 30);
    JournalVoucherListRequest r;
    r.year = 2024;
    r.firstMonth = 3;
    r.lastMonth = 3;
    r.workstationKey = "LSTTEST";
    const struct {
        const char *journal;
        QStringList bands;
    } cases[] = {
        {"V_", {"D:2024|V_|0001|Sor 1|2024.03.10|||10.00|HUF", "F:1"}},
        {"V'", {"D:2024|V'|0001|Sor 1|2024.03.10|||30.00|HUF", "F:1"}},
    };
    for (const auto &c : cases) {
        r.journal = c.journal;
        WriteJournalVoucherList(book.db, r, target, false);
        EXPECT_EQ(Bands("Bizlisnaplo"), c.bands) << c.journal;
    }
}

TEST_F(InvoiceLists, JournalTurnoverListsCreditOnlyJournalsInLineAndTotal)
{
    Posting("A1", "0001", 1, "311", "911", 1000);
    Posting("A1", "0001", 2, "311", "", 200);
    Posting("A1", "0001", 3, "311", "911", 5000, "", "S");
    Posting("A2", "0001", 1, "", "911", 300);
    Posting("A3", "0001", 1, "311", "911", 70, "", "", 6);
    JournalTurnoverRequest r;
    r.year = 2024;
    r.firstMonth = 0;
    r.lastMonth = 5;
    r.listDate = QDate(2024, 12, 31);
    WriteJournalTurnover(book.db, r, target, false);
    ExpectInvoiceListGolden("NaploForg");
    EXPECT_EQ(Bands("NaploForg"),
              (QStringList{"D:1 200.00|1 000.00|A1", "D:0.00|300.00|A2", "F:1 200.00|1 300.00"}));
}

TEST_F(InvoiceLists, FormsCheckInputsAndOfferTheYearsJournals)
{
    Invoice("V1", "0001", "2024-03-10", 0, 0);
    Invoice("B1", "0001", "2024-03-10", 0, 0);
    ProgramSettings().CurrentYear = "2024";

    TFormSzlaLis invoices(book.db);
    invoices.StartPrinter = false;
    invoices.show();
    dialogs.ok("Naplót kötelező megadni!");
    invoices.BtnOKClick();
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(invoices.focusWidget(), invoices.EditNaplo);
    invoices.EditHoTol->setValue(5);
    invoices.EditHoig->setValue(4);
    dialogs.ok("Hibás a hónap megadása!");
    invoices.BtnOKClick();
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_TRUE(invoices.isVisible());

    TfrmBizlisnaplo vouchers(book.db);
    vouchers.StartPrinter = false;
    vouchers.show();
    vouchers.EditEv->setValue(2024);
    ASSERT_EQ(vouchers.CBNaplo->count(), 3);
    EXPECT_EQ(vouchers.CBNaplo->itemText(0), "MIND");
    EXPECT_EQ(vouchers.CBNaplo->itemText(1), "B1");
    vouchers.CBNaplo->setCurrentIndex(2);
    vouchers.EditEv->setValue(2023);
    EXPECT_EQ(vouchers.CBNaplo->count(), 1);
    vouchers.EditEv->setValue(2024);
    EXPECT_EQ(vouchers.CBNaplo->currentText(), "MIND");
    vouchers.CBNaplo->setCurrentIndex(2);
    vouchers.EditEv->setValue(2024 + 0);
    vouchers.BtnOKClick();
    EXPECT_EQ(vouchers.result(), QDialog::Accepted);
    EXPECT_EQ(Bands("Bizlisnaplo"), QStringList{"F:1"});
}

} // namespace
