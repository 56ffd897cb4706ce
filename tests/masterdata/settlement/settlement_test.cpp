// Settlement of invoices against the real server: the payable and settled
// amounts that a save of posting lines writes, and the open balance.
#include "masterdata/postinglines/kontirrekordok.h"
#include "masterdata/settlement/settlement.h"
#include "tests/support/companydb.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

#include <cmath>

using wz::TKontirRekord;
using wz::TKontirRekordok;

namespace {

class Settlement : public ::testing::Test {
protected:
    wztest::VoucherTestDb t;

    void SetUp() override
    {
        t.account("311", "V");
        t.account("454", "SZ");
        t.account("3811");
        t.account("466");
        t.account("911");
        t.account("5");
    }

    // A voucher with its lines, written through the posting-line store.
    struct L {
        L(double a, const char *d, const char *c, const QString &l = QString(),
          const QString &j = "K1")
            : amount(a), debit(d), credit(c), link(l), linkJournal(j)
        {
        }
        double amount;
        const char *debit, *credit;
        QString link; // "K1/0001": links that voucher of journal linkJournal
        QString linkJournal;
    };
    void Voucher(const QString &journal, const QString &number, const QString &kind,
                 const QList<L> &lines, const QString &date = "2024-03-01")
    {
        t.voucher(journal, number, kind, date);
        TKontirRekordok store(t.db, t.companyAlias);
        int place = 0;
        for (const L &l : lines) {
            TKontirRekord &r = store[++place];
            r.FT = r.DEV = r.OSSZEGDEV = l.amount;
            r.KONT1 = l.debit;
            r.KONT2 = l.credit;
            r.KAPCSBIZ_EV = "2024";
            if (!l.link.isEmpty()) {
                r.KAPCSBIZ_TIP = l.linkJournal;
                r.KAPCSBIZ_BSZ = l.link;
            }
        }
        auto header = t.header(journal, number);
        ASSERT_TRUE(store.Save(*header));
    }
    QString Totals(const QString &number)
    {
        return t.rows("SELECT DEV3, DEV4, FT3, FT4 FROM BIZFEJ WHERE BIZSZAM='" + number + "'")
            .value(0);
    }
    double Open(const QString &journal, const QString &number, QString *account = nullptr,
                const QDate &limit = QDate())
    {
        QString acc;
        double balance = -1;
        if (limit.isValid())
            wz::GetInvoiceOpenBalanceAt(t.db, 2024, journal, number, acc, balance, limit);
        else
            wz::GetInvoiceOpenBalance(t.db, 2024, journal, number, acc, balance);
        if (account)
            *account = acc;
        return balance;
    }
};

TEST_F(Settlement, APaymentAndACreditNoteOfACustomerInvoice)
{
    Voucher("K1", "K1/0001", "KI", {{1000, "311", "911"}, {270, "311", "466"}});
    Voucher("P1", "P1/0001", "PT", {{400, "3811", "311", "K1/0001"}});
    EXPECT_EQ(Totals("K1/0001"), "1270|400|1270|400");
    QString account;
    EXPECT_DOUBLE_EQ(Open("K1", "K1/0001", &account), 870);
    EXPECT_EQ(account, "311");

    // A credit note lowers what is payable; it is no payment.
    Voucher("K1", "K1/0002", "KJ", {{100, "911", "311", "K1/0001"}});
    EXPECT_EQ(Totals("K1/0001"), "1170|400|1170|400");
    EXPECT_DOUBLE_EQ(Open("K1", "K1/0001"), 770);
}

TEST_F(Settlement, ASupplierInvoiceCountsTheOtherWayRound)
{
    Voucher("B1", "B1/0001", "BE", {{800, "5", "454"}});
    Voucher("P1", "P1/0001", "PT", {{300, "454", "3811", "B1/0001", "B1"}});
    EXPECT_EQ(Totals("B1/0001"), "800|300|800|300");
    QString account;
    // The balance is the account's: credit minus, debit plus.
    EXPECT_DOUBLE_EQ(Open("B1", "B1/0001", &account), -500);
    EXPECT_EQ(account, "454");
}

TEST_F(Settlement, FaultyAndImportedLinesNeverCount)
{
    Voucher("K1", "K1/0001", "KI", {{1000, "311", "911"}});
    Voucher("P1", "P1/0001", "PT", {{400, "3811", "311", "K1/0001"}});
    Voucher("P1", "P1/0002", "PT", {{100, "3811", "311", "K1/0001"}});
    t.exec("UPDATE BIZTET SET HIBAJEL='S' WHERE BIZSZAM='P1/0001'");
    t.exec("UPDATE BIZTET SET FELH='1KIV' WHERE BIZSZAM='P1/0002'");
    wz::UpdateInvoiceSettlement(t.db, 2024, "K1", "K1/0001", false);
    EXPECT_EQ(Totals("K1/0001"), "1000|0|1000|0");
    EXPECT_DOUBLE_EQ(Open("K1", "K1/0001"), 1000);
}

TEST_F(Settlement, OverpaymentIsReportedAboveOneCent)
{
    struct Case {
        double paid;
        const char *difference; // empty: no message
    } cases[] = {{1000.01, ""}, {1000.02, "0.02 HUF"}, {1250.5, "250.5 HUF"}};
    // The customer firm's program file switches the question off inside the save.
    t.folder.put("VELMORA.EXE", "");
    int n = 0;
    for (const Case &c : cases) {
        const QString invoice = QString("K1/%1").arg(++n, 4, 10, QChar('0'));
        Voucher("K1", invoice, "KI", {{1000, "311", "911"}});
        Voucher("P1", "P1/" + invoice.mid(3), "PT", {{c.paid, "3811", "311", invoice}});
        wztest::ScriptedDialogs dialogs;
        if (*c.difference)
            dialogs.ok("Túlfizetés a 2024 K1 " + invoice + " Bizonylatra");
        wz::UpdateInvoiceSettlement(t.db, 2024, "K1", invoice, true);
        ASSERT_EQ(dialogs.asked().size(), *c.difference ? 1 : 0) << c.paid;
        if (*c.difference) {
            EXPECT_EQ(dialogs.asked().at(0).lines.at(1), c.difference);
        }
    }
}

TEST_F(Settlement, EmptyKeysChangeNothing)
{
    Voucher("K1", "K1/0001", "KI", {{1000, "311", "911"}});
    t.exec("UPDATE BIZFEJ SET DEV3=5, DEV4=6");
    wz::UpdateInvoiceSettlement(t.db, 2024, " ", "K1/0001", true);
    wz::UpdateInvoiceSettlement(t.db, 0, "K1", "K1/0001", true);
    wz::UpdateInvoiceSettlement(t.db, 2024, "K1", "  ", true);
    EXPECT_EQ(Totals("K1/0001"), "5|6|0|0");
}

// Changing a payment so that it no longer settles the invoice lowers the
// invoice's paid amount, without the overpayment question.
TEST_F(Settlement, AnInvoiceNoLongerSettledIsRecomputed)
{
    Voucher("K1", "K1/0001", "KI", {{1000, "311", "911"}});
    Voucher("K1", "K1/0002", "KI", {{500, "311", "911"}});
    Voucher("P1", "P1/0001", "PT", {{400, "3811", "311", "K1/0001"}});
    EXPECT_EQ(Totals("K1/0001"), "1000|400|1000|400");

    TKontirRekordok store(t.db, t.companyAlias);
    auto header = t.header("P1", "P1/0001");
    ASSERT_EQ(store.LoadForHeader(*header), 1);
    store[1].KAPCSBIZ_BSZ = "K1/0002";
    ASSERT_TRUE(store.Save(*header));
    EXPECT_EQ(Totals("K1/0001"), "1000|0|1000|0");
    EXPECT_EQ(Totals("K1/0002"), "500|400|500|400");
}

// The invoice recomputed is the one the stored line names: a number typed
// with a backslash is stored with "/", a missing linked year is the voucher's own.
TEST_F(Settlement, TheInvoiceIsFoundAsTheLineIsStored)
{
    Voucher("K1", "K1/0001", "KI", {{1000, "311", "911"}});
    t.voucher("P1", "P1/0001", "PT");
    TKontirRekordok store(t.db, t.companyAlias);
    store[1].FT = store[1].DEV = 250;
    store[1].KONT1 = "3811";
    store[1].KONT2 = "311";
    store[1].KAPCSBIZ_EV = "";
    store[1].KAPCSBIZ_TIP = "K1";
    store[1].KAPCSBIZ_BSZ = "K1\\0001";
    auto header = t.header("P1", "P1/0001");
    ASSERT_TRUE(store.Save(*header));
    EXPECT_EQ(t.rows("SELECT KAPCSBIZ_EV, KAPCSBIZ_BSZ FROM BIZTET WHERE BIZSZAM='P1/0001'"),
              QStringList{"2024|K1/0001"});
    EXPECT_EQ(Totals("K1/0001"), "1000|250|1000|250");
}

TEST_F(Settlement, TheOpenBalanceCountsPaymentsUpToTheDate)
{
    Voucher("K1", "K1/0001", "KI", {{1000, "311", "911"}}, "2024-01-10");
    Voucher("P1", "P1/0001", "PT", {{300, "3811", "311", "K1/0001"}}, "2024-02-10");
    Voucher("P1", "P1/0002", "PT", {{200, "3811", "311", "K1/0001"}}, "2024-03-10");
    EXPECT_DOUBLE_EQ(Open("K1", "K1/0001", nullptr, QDate(2024, 1, 31)), 1000);
    EXPECT_DOUBLE_EQ(Open("K1", "K1/0001", nullptr, QDate(2024, 2, 10)), 700);
    EXPECT_DOUBLE_EQ(Open("K1", "K1/0001"), 500);
}

// The account of a netting voucher is the last one written on its lines,
// partner account or not; one that begins with "4" turns the balance round.
TEST_F(Settlement, ANettingVoucherTakesTheLastAccountOfItsLines)
{
    struct Case {
        QList<L> lines;
        double balance;
        const char *account;
    };
    const Case cases[] = {
        // 454 debit -300, 311 credit -300, 311 debit +50.
        {{{300, "454", "311"}, {50, "311", "911"}}, -550, "911"},
        {{{50, "311", "911"}, {300, "911", "454"}}, -350, "454"},
        {{{200, "454", "911"}}, -200, "911"},
        // An empty credit leaves the debit as the last account.
        {{{200, "911", "454"}, {100, "3811", ""}}, 200, "3811"},
        {{{200, "454", "911"}, {100, "466", ""}}, 200, "466"},
    };
    int n = 0;
    for (const Case &c : cases) {
        const QString number = QString("KO/%1").arg(++n, 4, 10, QChar('0'));
        SCOPED_TRACE(number.toStdString());
        Voucher("KO", number, "KO", c.lines);
        QString account;
        EXPECT_DOUBLE_EQ(Open("KO", number, &account), c.balance);
        EXPECT_EQ(account, c.account);
    }
}

// Amounts of two decimals summed in binary are a hair off; the figures come
// back in whole cents, a balance settled to the cent as 0.
TEST_F(Settlement, FiguresAndBalancesAreWholeCents)
{
    Voucher("K1", "K1/0001", "KI", {{1000, "311", "911"}});
    Voucher("P1", "P1/0001", "PT", {{1000.01, "3811", "311", "K1/0001"}});
    EXPECT_EQ(Open("K1", "K1/0001"), -0.01);
    EXPECT_EQ(Open("K1", "K1/0001", nullptr, QDate(2024, 12, 31)), -0.01);

    Voucher("K1", "K1/0002", "KI", {{0.3, "311", "911"}});
    Voucher("P1", "P1/0002", "PT",
            {{0.1, "3811", "311", "K1/0002"}, {0.2, "3811", "311", "K1/0002"}});
    const wz::SettlementTotals totals = wz::ComputeInvoiceSettlement(t.db, 2024, "K1", "K1/0002");
    EXPECT_EQ(totals.settledDev, 0.3);
    EXPECT_EQ(totals.settledFt, 0.3);
    const double open = Open("K1", "K1/0002");
    EXPECT_EQ(open, 0.0);
    EXPECT_FALSE(std::signbit(open));

    Voucher("KO", "KO/0001", "KO", {{0.1, "311", "911"}, {0.2, "311", "911"}});
    EXPECT_EQ(Open("KO", "KO/0001"), 0.3);
}

} // namespace
