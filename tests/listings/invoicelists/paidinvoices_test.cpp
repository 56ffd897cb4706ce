// The paid-invoice list on a small book of 2024: the day limit, the 3-forint
// tolerance, reversed postings, the partner filter and the work tables of
// two workstations.
#include "core/text/codepages.h"
#include "listings/invoicelists/formfizetett.h"
#include "listings/invoicelists/paidinvoices.h"
#include "tests/listings/listbands.h"
#include "tests/support/companydb.h"
#include "tests/support/golden.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QLineEdit>

using namespace wz;

namespace {

class PaidInvoices : public ::testing::Test {
protected:
    wztest::CompanyDb book;
    wztest::ScriptedDialogs dialogs;
    ListingTarget target;

    void SetUp() override
    {
        ProgramSettings().ProgramDir = book.folder.path();
        target = {book.folder.path(), ProgramSettings().PrivateDir, "WZUNOTESZT"};
        book.exec("INSERT INTO CEG (EV, CEGNEV1) VALUES (2024, 'Minta Kft.')");
        book.exec("INSERT INTO PARTNER (PAZON, PNEV1) VALUES ('12345678', 'Vevő Kft.'), "
                  "('87654321', 'Más Bt.')");
        // Invoices of 1 March; settled on day 8, on day 9, 3 forints short
        // on day 2, by a debit (a reversed posting) on day 1; another partner.
        PaidInvoice("K0001", 1000, 1270, 1270, "12345678");
        Settlement("B1", "0001", "2024-03-09", "K0001", "384", "311", 1270);
        PaidInvoice("K0002", 1000, 1270, 1270, "12345678");
        Settlement("B1", "0002", "2024-03-10", "K0002", "384", "311", 1270);
        PaidInvoice("K0003", 800, 1000, 997, "12345678");
        Settlement("B1", "0003", "2024-03-03", "K0003", "384", "311", 997);
        PaidInvoice("K0004", 400, 500, 500, "12345678");
        Settlement("B1", "0004", "2024-03-02", "K0004", "311", "384", 500);
        PaidInvoice("K0005", 100, 127, 127, "87654321");
        Settlement("B1", "0005", "2024-03-02", "K0005", "384", "311", 127);
    }

    void PaidInvoice(const QString &number, double net, double gross, double paid,
                     const QString &partner) const
    {
        book.exec(
            QString("INSERT INTO BIZFEJ (TIPUS, EV, BIZSZAM, HO, DATUM1, DATUM2, DATUM3, FT1, "
                    "FT2, FT3, FT4) VALUES ('K1', 2024, '%1', 3, '2024-03-01', '2024-03-01', "
                    "'2024-03-15', %2, %3, %3, %4)")
                .arg(number)
                .arg(net)
                .arg(gross)
                .arg(paid));
        book.exec(QString("INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, HO, FT, KONT1, KONT2, "
                          "PAZON) VALUES ('K1', 2024, '%1', 1, 3, %2, '311', '911', '%3')")
                      .arg(number)
                      .arg(gross)
                      .arg(partner));
    }
    void Settlement(const QString &journal, const QString &number, const QString &date,
                    const QString &invoice, const QString &debit, const QString &credit,
                    double ft) const
    {
        book.exec(QString("INSERT INTO BIZFEJ (TIPUS, EV, BIZSZAM, HO, DATUM1, DATUM2) VALUES "
                          "('%1', 2024, '%2', 3, '%3', '%3')")
                      .arg(journal, number, date));
        book.exec(QString("INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, HO, FT, KONT1, KONT2, "
                          "KAPCSBIZ_EV, KAPCSBIZ_TIP, KAPCSBIZ_BSZ) VALUES ('%1', 2024, '%2', 1, "
                          "3, %3, '%4', '%5', 2024, 'K1', '%6')")
                      .arg(journal, number)
                      .arg(ft)
                      .arg(debit, credit, invoice));
    }
    // Invoice lines and partner totals.
    QStringList PaidBands() const
    {
        return wztest::ListBands(target.privateDir + "Fizetett.xml",
                                 {"DETAIL", "FOOTER ID=\"LabPartner"});
    }
    static PaidInvoiceListRequest Request()
    {
        PaidInvoiceListRequest r;
        r.year = 2024;
        r.days = 8;
        r.today = QDate(2024, 12, 31);
        r.workstationKey = "LSTTEST";
        return r;
    }
};

TEST_F(PaidInvoices, DayLimitToleranceAndReversedPostings)
{
    book.exec("CREATE TABLE wfizetettMASIK (ev int)");
    WritePaidInvoiceList(book.db, Request(), target, false);
    {
        QFile f(target.privateDir + "Fizetett.xml");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        wztest::ExpectGolden(f.readAll(), "tests/listings/invoicelists/golden", "Fizetett.xml");
    }
    EXPECT_EQ(
        PaidBands(),
        (QStringList{
            "D:K1|K0001|2024.03.01|2024.03.15|1 000.00|270.00|1 270.00|2024.03.09|2024 B1 0001",
            "D:K1|K0003|2024.03.01|2024.03.15|800.00|200.00|1 000.00|2024.03.03|2024 B1 0003",
            "D:K1|K0004|2024.03.01|2024.03.15|400.00|100.00|500.00|2024.03.02|2024 B1 0004",
            "F:2 200.00|570.00|2 770.00",
            "D:K1|K0005|2024.03.01|2024.03.15|100.00|27.00|127.00|2024.03.02|2024 B1 0005",
            "F:100.00|27.00|127.00",
        }));
    // Both work tables are gone; another workstation's are not touched.
    EXPECT_TRUE(book.rows("SHOW TABLES LIKE 'wfizetett%LSTTEST'").isEmpty());
    EXPECT_EQ(book.rows("SHOW TABLES LIKE 'wfizetettMASIK'").size(), 1);

    PaidInvoiceListRequest r = Request();
    r.skipReversed = true;
    r.partner = "12345678";
    WritePaidInvoiceList(book.db, r, target, false);
    const QStringList rows = PaidBands();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(rows[0].startsWith("D:K1|K0001|"));
    EXPECT_TRUE(rows[1].startsWith("D:K1|K0003|"));
}

TEST_F(PaidInvoices, APartnerCodeWithAQuoteIsFoundAsTyped)
{
    book.exec("INSERT INTO PARTNER (PAZON, PNEV1) VALUES ('O\\'BRIEN1', 'Ír Kft.')");
    PaidInvoice("K0006", 100, 127, 127, "O\\'BRIEN1");
    Settlement("B1", "0006", "2024-03-02", "K0006", "384", "311", 127);
    PaidInvoiceListRequest r = Request();
    r.partner = "O'BRIEN1";
    WritePaidInvoiceList(book.db, r, target, false);
    const QStringList rows = PaidBands();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows[0].startsWith("D:K1|K0006|"));

    TFormFizetett form(book.db);
    form.EditPazon->setText("O'BRIE-N1");
    form.EditPazonExit();
    EXPECT_EQ(form.LabelPnev->text(), "Ír Kft.");
}

TEST_F(PaidInvoices, PartnerFieldTakesTheTypedCodeAndShowsTheName)
{
    TFormFizetett form(book.db);
    form.StartPrinter = false;
    form.show();
    form.EditPazon->setText("123456-78");
    form.EditPazonExit();
    EXPECT_EQ(form.LabelPnev->text(), "Vevő Kft.");
    form.EditPazon->setText("999");
    form.EditPazonExit();
    EXPECT_EQ(form.EditPazon->text(), "000999-00");
    EXPECT_EQ(form.LabelPnev->text(), "");
}

} // namespace
