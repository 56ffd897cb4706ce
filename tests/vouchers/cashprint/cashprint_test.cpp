// Printed cash vouchers: the amount in words, and vouchers printed to a PDF
// file and read back with pdftotext (one at once, vouchers sharing a printed
// number, vouchers per page, the label file written with its defaults, the
// range form saving its settings).
#include "core/settings/stylesettings.h"
#include "tests/support/scripteddialogs.h"
#include "tests/vouchers/postinglines/postinglinestestdb.h"
#include "vouchers/cashprint/amountinwords.h"
#include "vouchers/cashprint/cashvoucherprint.h"
#include "vouchers/cashprint/formpnzprint.h"

#include <gtest/gtest.h>

#include <QPrinter>
#include <QProcess>
#include <QSpinBox>
#include <QTest>

using namespace wz;

namespace {

TEST(AmountInWords, SpelledAsTheVouchersPrintIt)
{
    const QList<std::pair<double, QString>> cases = {
        {0, " "},
        {-5, " "},
        {1, "Egy"},
        {12, "Tizenkettő"},
        {20, "Husz"},
        {21, "Huszonegy"},
        {1000, "Egyezer"},
        {1270.6, "Egyezer-kettőszázhetven"},
        {2500, "Kettőezer-ötszáz"},
        {120000, "Egyszázhuszezer"},
        {1000000, "Egymillió"},
        {5000000, "ötmillió"}, // only an ASCII initial is upper-cased
        {100000000, "Egyszázmillió"},
        {999999999, "Kilencszázkilencvenkilencmillió-kilencszázkilencvenkilencezer-"
                    "kilencszázkilencvenkilenc"},
        {1000000000, "Egymilliárd"},
        {1500000000, "Egymilliárd-ötszázmillió"},
        {2000000001, "Kettőmilliárd-egy"},
        {120000045000, "Egyszázhuszmilliárd-negyvenötezer"},
        {5000000000000, "ötbillió"},
    };
    for (const auto &[amount, words] : cases)
        EXPECT_EQ(AmountInWords(amount).toStdString(), words.toStdString()) << amount;
}

class CashPrint : public ::testing::Test {
public:
    wztest::PostingLinesTestDb t;
    QPrinter printer{QPrinter::HighResolution};
    QString pdf;

    CashPrint()
    {
        pdf = t.folder.file("pnzbiz.pdf");
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        t.exec("INSERT INTO CEG (EV, CEGNEV1) VALUES (2024, 'Minta Kft')");
    }
    // A receipt of the partner: its header and one line.
    void receipt(const QString &number, double amount, const QString &text = "Áru eladás")
    {
        t.exec(QString("INSERT INTO BIZFEJ (TIPUS, EV, BIZSZAM, HO, DATUM2, PENZNEM, DEV2,"
                       " SZOVEG1, EBIZSZAM) VALUES ('P1', 2024, '%1', 3, '2024-03-10', 'HUF', %2,"
                       " '%3', 'E-1')")
                   .arg(number)
                   .arg(amount)
                   .arg(text));
        t.exec(QString("INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, FT, DEV, PAZON, KONT1,"
                       " KONT2, IRANY, SZOVEG) VALUES ('P1', 2024, '%1', 1, %2, %2, '12345601',"
                       " '381', '911', '+', 'Sor')")
                   .arg(number)
                   .arg(amount));
    }
    QStringList pages()
    {
        QProcess p;
        p.start("pdftotext", {pdf, "-"});
        EXPECT_TRUE(p.waitForFinished(30000));
        QStringList list = QString::fromUtf8(p.readAllStandardOutput()).split('\f');
        if (!list.isEmpty() && list.last().trimmed().isEmpty())
            list.removeLast();
        return list;
    }
};

TEST_F(CashPrint, AReceiptPrintedAtOnceWritesItsLabels)
{
    receipt("P0001", 1270);
    PrintCashVoucher(t.db, printer, 2024, "P1", "P0001");
    const QStringList p = pages();
    ASSERT_EQ(p.size(), 1);
    const QString text = p[0].simplified();
    for (const QString &expected :
         {QString("BEVÉTELI PÉNZTÁRBIZONYLAT"), QString("Teszt Kft -tól felvett"),
          QString("**1 270.00** HUF azaz Egyezer-kettőszázhetven HUF -t"),
          QString("Sorszám: P0001"), QString("Minta Kft"), QString("Kelte: 2024.03.10"),
          QString("Eredeti biz.szám:E-1"), QString("Befizető:")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n"
                                             << text.toStdString();
    const QByteArray labels = t.folder.get("sema/WZUNOTEST/pnztxt.ini");
    EXPECT_TRUE(labels.contains("[BE]")) << labels.toStdString();
    EXPECT_FALSE(labels.contains("[KI]"));
    EXPECT_TRUE(labels.contains("Befizet\xF5:=Befizet\xF5:")); // Windows-1250 "ő"

    // A label the bookkeeper changed is printed as changed.
    t.folder.put("sema/WZUNOTEST/pnztxt.ini",
                 "[BE]\r\nBEV\xC9TELI P\xC9NZT\xC1RBIZONYLAT=NYUGTA\r\n");
    PrintCashVoucher(t.db, printer, 2024, "P1", "P0001");
    EXPECT_TRUE(pages().value(0).contains("NYUGTA"));
}

TEST_F(CashPrint, VouchersSharingTheirFirstCharactersPrintAsOneWithTheSum)
{
    receipt("P0001/1", 1000);
    receipt("P0001/2", 270);
    receipt("P0002", 50);
    const QStringList range = CashVoucherRange(t.db, 2024, "P1", "P0001", "P0001");
    EXPECT_EQ(range, (QStringList{"P0001/1", "P0001/2"}));
    EXPECT_EQ(PrintedCashNumbers(range, 5), QStringList{"P0001"});
    EXPECT_EQ(PrintedCashNumbers(range, 10), (QStringList{"P0001/1", "P0001/2"}));
    CashVoucherPrintRun run(t.db, printer, t.companyAlias);
    ASSERT_TRUE(run.Begin());
    EXPECT_TRUE(run.Voucher(2024, "P1", "P0001", 1, 1, QString()));
    EXPECT_FALSE(run.Voucher(2024, "P1", "P0009", 1, 1, QString())); // no row: skipped
    run.End();
    const QStringList p = pages();
    ASSERT_EQ(p.size(), 1);
    EXPECT_TRUE(p[0].contains("Sorszám: P0001\n") || p[0].contains("Sorszám: P0001 "))
        << p[0].toStdString();
    EXPECT_TRUE(p[0].simplified().contains("**1 270.00**")) << p[0].toStdString();
}

TEST_F(CashPrint, VouchersPerPage)
{
    for (const QString &n : QStringList{"P0001", "P0002", "P0003"})
        receipt(n, 100);
    struct Case {
        int perPage;
        int pages;
        QList<int> positions; // where each voucher started
    };
    for (const Case &c :
         QList<Case>{{1, 3, {0, 0, 0}}, {2, 2, {0, 1000, 0}}, {3, 1, {0, 910, 1820}}}) {
        SCOPED_TRACE(c.perPage);
        CashVoucherPrintRun run(t.db, printer, t.companyAlias);
        ASSERT_TRUE(run.Begin());
        QList<int> positions;
        for (const QString &n : QStringList{"P0001", "P0002", "P0003"}) {
            run.Voucher(2024, "P1", n, 1, c.perPage, QString());
            positions << run.Position() - (c.perPage == 2 ? 1000 : 910);
        }
        EXPECT_EQ(run.Pages(), c.pages);
        run.End();
        EXPECT_EQ(positions, c.positions);
        EXPECT_EQ(pages().size(), c.pages);
    }
}

TEST_F(CashPrint, TheRangeFormPrintsAndSavesItsSettings)
{
    wztest::ScriptedDialogs dialogs;
    t.exec("UPDATE PARTNER SET PNEV1='' WHERE PAZON='12345601'");
    receipt("P0001", 100, "");
    receipt("P0002", 200, "");
    TFormPnzprint form(t.db, printer);
    form.EditNaplo->setText("P1");
    form.show();
    // No label file before the first print: nothing to edit yet.
    dialogs.ok("A funkció használata elött nyomtatni kell");
    form.BtnSzovegClick();
    EXPECT_EQ(dialogs.asked().value(0).caption, "FIGYELEM!");
    EXPECT_EQ(form.EditPld->value(), 1);
    EXPECT_EQ(form.EditPerLap->value(), 3);
    EXPECT_EQ(form.EditHossz->value(), 10);
    form.EditEv->setValue(2024);
    form.EditBsz1->setText("P0001");
    form.EditBsz2->setText("P0002");
    form.EditPld->setValue(2);
    form.EditDefSzoveg->setText("Magánszemély");
    form.grab().save("/tmp/wtstored_pnzprint.png");
    dialogs.form("PrintDialog1", QDialog::Accepted);
    form.BtnOKClick();
    EXPECT_EQ(dialogs.pending(), 0);
    const QStringList p = pages();
    ASSERT_EQ(p.size(), 2); // four vouchers, three on a page
    EXPECT_EQ(p[0].count("Magánszemély -tól felvett"), 3);
    EXPECT_TRUE(p[0].contains("Sor")); // the first line's text stands for empty texts
    const CashPrintSettings s = ReadCashPrintSettings(t.companyAlias, "P1");
    EXPECT_EQ(s.copies, 2);
    EXPECT_EQ(s.defaultText, "Magánszemély");
    EXPECT_EQ(s.numberLength, "10");

    // A cancelled print dialog prints nothing; the settings are saved all the same.
    QFile::remove(pdf);
    TFormPnzprint again(t.db, printer);
    again.EditNaplo->setText("P1");
    again.show();
    again.EditEv->setValue(2024);
    again.EditBsz1->setText("P0001");
    again.EditBsz2->setText("P0001");
    again.EditPerLap->setValue(1);
    dialogs.form("PrintDialog1", QDialog::Rejected);
    again.BtnOKClick();
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(ReadCashPrintSettings(t.companyAlias, "P1").perPage, 1);
}

} // namespace
