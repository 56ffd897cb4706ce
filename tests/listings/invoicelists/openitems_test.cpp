// The open-items list: balanced and credit-balanced vouchers absent, linked
// settlements counted under the invoice they settle, the partner typed in
// its shown form, "Nincs eredmény" when nothing is open, and a template the
// company keeps.
#include "core/text/codepages.h"
#include "listings/invoicelists/formnyitott.h"
#include "listings/invoicelists/openitems.h"
#include "tests/listings/listbands.h"
#include "tests/support/companydb.h"
#include "tests/support/golden.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include "core/controls/dateedit.h"

using namespace wz;

namespace {

class OpenItems : public ::testing::Test {
protected:
    wztest::CompanyDb book;
    wztest::ScriptedDialogs dialogs;
    ListingTarget target;

    void SetUp() override
    {
        ProgramSettings().ProgramDir = book.folder.path();
        ProgramSettings().WorkstationKey = "LSTTEST";
        target = {book.folder.path(), ProgramSettings().PrivateDir, "WZUNOTESZT"};
        book.exec("INSERT INTO PARTNER (PAZON, PNEV1, IRSZ, VAROS, CIM) VALUES ('12345678', "
                  "'Vevő Kft.', '1111', 'Budapest', 'Fő utca 1.'), ('87654321', 'Más Bt.', "
                  "'9000', 'Győr', 'Kis utca 2.')");
        // Open 1270, of which 1000 paid by a linked bank line: 270 open.
        OpenVoucher("K0001", "KI", "2024-03-15");
        OpenLine("K1", "K0001", 1, "311", "911", 1270, "12345678");
        OpenLine("B1", "0001", 1, "384", "311", 1000, "12345678", "K0001");
        // Balanced within itself; a credit balance; due after the limit.
        OpenVoucher("K0002", "KI", "2024-03-15");
        OpenLine("K1", "K0002", 1, "311", "911", 500, "12345678");
        OpenLine("K1", "K0002", 2, "911", "311", 500, "12345678");
        OpenVoucher("K0003", "KI", "2024-03-15");
        OpenLine("K1", "K0003", 1, "911", "311", 80, "87654321");
        OpenVoucher("K0004", "KI", "2024-06-15");
        OpenLine("K1", "K0004", 1, "311", "911", 60, "12345678");
        // Another partner's open invoice.
        OpenVoucher("K0005", "KI", "2024-03-20");
        OpenLine("K1", "K0005", 1, "311", "911", 127, "87654321");
    }

    void OpenVoucher(const QString &number, const QString &kind, const QString &due) const
    {
        book.exec(QString("INSERT INTO BIZFEJ (TIPUS, EV, BIZSZAM, HO, DATUM1, DATUM2, DATUM3, "
                          "JELLEG, PENZNEM) VALUES ('K1', 2024, '%1', 3, '2024-03-01', "
                          "'2024-03-01', '%3', '%2', 'HUF')")
                      .arg(number, kind, due));
    }
    void OpenLine(const QString &journal, const QString &number, int line, const QString &debit,
                  const QString &credit, double amount, const QString &partner,
                  const QString &linked = "") const
    {
        book.exec(QString("INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, HO, FT, DEV, KONT1, "
                          "KONT2, PAZON, KAPCSBIZ_EV, KAPCSBIZ_TIP, KAPCSBIZ_BSZ) VALUES ('%1', "
                          "2024, '%2', %3, 3, %4, %4, '%5', '%6', '%7', %8, '%9', '%10')")
                      .arg(journal, number)
                      .arg(line)
                      .arg(amount)
                      .arg(debit, credit, partner)
                      .arg(linked.isEmpty() ? 0 : 2024)
                      .arg(linked.isEmpty() ? QString() : QString("K1"), linked));
    }
    QStringList OpenDetails() const
    {
        return wztest::ListBands(target.privateDir + "Nyitott_lista.xml", {"DETAIL"});
    }
    // The form on 2024 due by March 31 with a typed partner, run once.
    static void RunForm(TfrmNyitott &form, const QString &partner)
    {
        form.StartPrinter = false;
        form.show();
        form.EditEvTol->setValue(2024);
        form.EditEvIg->setValue(2024);
        form.EditHatar->SetValue(QDate(2024, 3, 31));
        form.EditPazon->setText(partner);
        form.BtnOKClick();
    }
    static OpenItemListRequest OpenRequest()
    {
        OpenItemListRequest r;
        r.yearFrom = 2024;
        r.yearTo = 2024;
        r.dueLimit = QDate(2024, 3, 31);
        r.workstationKey = "LSTTEST";
        return r;
    }
};

TEST_F(OpenItems, OnlyDebitBalancesDueByTheLimitAreListed)
{
    ASSERT_TRUE(WriteOpenItemList(book.db, OpenRequest(), target, false));
    QFile f(target.privateDir + "Nyitott_lista.xml");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    wztest::ExpectGolden(f.readAll(), "tests/listings/invoicelists/golden", "Nyitott_lista.xml");
    EXPECT_EQ(OpenDetails(),
              (QStringList{"12345678|Vevő Kft.|1111|Budapest|Fő utca 1.|2024|K1|K0001|2024.03.01|"
                           "2024.03.15|270.00|HUF",
                           "87654321|Más Bt.|9000|Győr|Kis utca 2.|2024|K1|K0005|2024.03.01|"
                           "2024.03.20|127.00|HUF"}));
    EXPECT_TRUE(book.rows("SHOW TABLES LIKE 'WNYITOTT_LSTTEST'").isEmpty());

    // Codes led by an accented letter stand below "zzzzzzzzz" in the
    // server's Hungarian order, so "every partner" takes them too.
    book.exec("INSERT INTO PARTNER (PAZON, PNEV1) VALUES ('Ö1234567', 'Ötös Kft.')");
    OpenVoucher("K0006", "KI", "2024-03-20");
    OpenLine("K1", "K0006", 1, "311", "911", 50, "Ö1234567");
    ASSERT_TRUE(WriteOpenItemList(book.db, OpenRequest(), target, false));
    const QStringList all = OpenDetails();
    ASSERT_EQ(all.size(), 3);
    EXPECT_TRUE(all[2].startsWith("Ö1234567|Ötös Kft.|"));
    book.exec("DELETE FROM BIZTET WHERE BIZSZAM='K0006'");

    // The default template: no two items of a line overlap, so that a long
    // address never runs over the voucher beside it.
    {
        QFile written(book.folder.path() + "sema/alap/Nyitott_lista.frm");
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        const QString layout = QString::fromLatin1(written.readAll());
        const qsizetype from = layout.indexOf("<block ID=\"Sor\"");
        ASSERT_GE(from, 0);
        const QString detail = layout.mid(from, layout.indexOf("<block ID=", from + 1) - from);
        const QRegularExpression item(
            "<block  top=\"(\\d+)\" left=\"(\\d+)\" width=\"(\\d+)\"[^>]*>"
            "\\s*<inline-sequence[^>]*>\\s*\\[(\\w+)\\]");
        struct Box {
            QString name;
            int top, left, right;
        };
        QList<Box> boxes;
        for (auto m = item.globalMatch(detail); m.hasNext();) {
            const auto f = m.next();
            boxes.append({f.captured(4), f.captured(1).toInt(), f.captured(2).toInt(),
                          f.captured(2).toInt() + f.captured(3).toInt()});
        }
        EXPECT_EQ(boxes.size(), 12);
        for (const Box &a : boxes) {
            for (const Box &b : boxes) {
                if (&a != &b && a.top == b.top) {
                    EXPECT_TRUE(a.right <= b.left || b.right <= a.left)
                        << a.name.toStdString() << " " << b.name.toStdString();
                }
            }
        }
        // The address has the rest of its own line: nothing stands after it.
        const auto cim =
            std::find_if(boxes.begin(), boxes.end(), [](const Box &b) { return b.name == "CIM"; });
        ASSERT_NE(cim, boxes.end());
        EXPECT_GE(cim->right - cim->left, 300);
        for (const Box &b : boxes)
            EXPECT_FALSE(b.top == cim->top && b.left >= cim->right) << b.name.toStdString();
    }

    // A template the company shaped stays; only the field list is written.
    QFile frm(book.folder.path() + "sema/alap/Nyitott_lista.frm");
    ASSERT_TRUE(frm.open(QIODevice::WriteOnly | QIODevice::Truncate));
    frm.write("saját");
    frm.close();
    ASSERT_TRUE(WriteOpenItemList(book.db, OpenRequest(), target, false));
    ASSERT_TRUE(frm.open(QIODevice::ReadOnly));
    EXPECT_EQ(frm.readAll(), QByteArray("saját"));
}

TEST_F(OpenItems, FormSelectsTheTypedPartnerAndSaysWhenNothingIsOpen)
{
    TfrmNyitott form(book.db);
    RunForm(form, "123456-78");
    EXPECT_EQ(form.LabelPnev->text(), "Vevő Kft.");
    ASSERT_EQ(OpenDetails().size(), 1);
    EXPECT_TRUE(OpenDetails()[0].startsWith("12345678|"));
    EXPECT_TRUE(form.isVisible());

    form.EditPazon->setText("555");
    dialogs.ok("Nincs eredmény");
    form.BtnOKClick();
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(form.LabelPnev->text(), "???");
    EXPECT_TRUE(book.rows("SHOW TABLES LIKE 'WNYITOTT_LSTTEST'").isEmpty());
}

TEST_F(OpenItems, FormListsAndNamesThePartnerOfACodeWithAQuote)
{
    book.exec("INSERT INTO PARTNER (PAZON, PNEV1) VALUES ('O\\'BRIE00', 'Ír Kft.')");
    OpenVoucher("K0006", "KI", "2024-03-15");
    OpenLine("K1", "K0006", 1, "311", "911", 300, "O\\'BRIE00");
    TfrmNyitott form(book.db);
    RunForm(form, "O'BRIE-00");
    EXPECT_EQ(form.LabelPnev->text(), "Ír Kft.");
    ASSERT_EQ(OpenDetails().size(), 1);
    EXPECT_TRUE(OpenDetails()[0].startsWith("O'BRIE00|"));
}

} // namespace
