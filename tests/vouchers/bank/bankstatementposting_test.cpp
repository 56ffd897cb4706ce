// The bank statement's lines as the posting form edits them, against the
// real server: the checks of OK and the line they name, the sibling-program
// flag, the VAT amount and the results, the closing-balance question, the
// rules of the account, work-number and partner fields, a split inside the
// store and the partner total.
#include "tests/support/qtprinters.h"
#include "tests/support/scripteddialogs.h"
#include "tests/vouchers/bank/bankpostingtestdb.h"
#include "vouchers/bank/bankstatementposting.h"

#include <gtest/gtest.h>

#include <functional>

using namespace wz;

namespace {

class BankStatementLines : public ::testing::Test {
protected:
    wztest::BankPostingTestDb t;
    wztest::ScriptedDialogs dialogs;
    TKontirRekordok lines{t.db, wztest::VoucherTestDb::companyAlias};
    BankPostingHeader header;
    BankPostingCall call;
    BankPostingSettings settings;
    std::unique_ptr<BankStatementPosting> posting;

    BankStatementLines()
    {
        wztest::BankPostingTestDb::voucherHeader(header, call, "BB", "BB/0001");
        call.receiptDebit = call.paymentCredit = "3841";
    }

    BankStatementPosting &make(double openingRate = NotAverageRate)
    {
        posting = std::make_unique<BankStatementPosting>(t.db, t.db, lines, header, call, settings);
        double ft1 = 0;
        posting->SettleRates(openingRate, call.opening, ft1);
        return *posting;
    }
    void receipt(int place, double amount, const QString &credit = "311")
    {
        wztest::BankPostingTestDb::line(lines[place], amount, "3841", credit, "+");
    }
    // The closing balance the header gives: what the lines add up to.
    void closingAsComputed() { call.closing = make().ComputeBalance(); }
};

TEST_F(BankStatementLines, OkNamesTheFirstFailingLineWithEveryMessageOfIt)
{
    struct Case {
        const char *name;
        std::function<void(TKontirRekordok &)> spoil;
        QStringList messages; // text|detail
        int line;
        PostingField field;
    } cases[] = {
        {"unknown linked journal",
         [](TKontirRekordok &l) { l[2].KAPCSBIZ_TIP = "XX"; },
         {"Nem jó Kapcs.biz.napló!|2. sorban XX"},
         2,
         PostingField::Journal},
        {"two bad accounts, then a bad line",
         [](TKontirRekordok &l) {
             l[1].KONT1 = "999";
             l[1].KONT2 = "5";
             l[2].KAPCSBIZ_TIP = "XX";
         },
         {"Nem jó Fökönyvi számla!|1. sorban 999", "Gyüjtő számla!|1. sorban 5"},
         1,
         PostingField::Debit},
        {"unknown work number",
         [](TKontirRekordok &l) { l[2].GYAZON1 = "X1"; },
         {"Nem jó Munkaszám!|2. sorban X1"},
         2,
         PostingField::WorkNumber},
        {"work number compulsory",
         [](TKontirRekordok &l) { l[1].KONT2 = "521"; },
         {"Munkaszám kötelező!|1.sorban"},
         1,
         PostingField::WorkNumber},
        {"unknown partner",
         [](TKontirRekordok &l) { l[2].PAZON = "999999-99"; },
         {"Nem jó Partner kód!|2. sorban 999999-99"},
         2,
         PostingField::Partner},
        {"partner compulsory",
         [](TKontirRekordok &l) { l[1].KONT2 = "312"; },
         {"Partner kötelező!|1.sorban"},
         1,
         PostingField::Partner},
        {"a line without amount asks nothing of its accounts",
         [](TKontirRekordok &l) {
             l[3].KONT1 = "999";
             l[3].KONT2 = "312";
             wztest::BankPostingTestDb::line(l[4], 10, "3841", "311");
         },
         {},
         0,
         PostingField::Amount},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        lines.ClearAll();
        receipt(1, 100);
        receipt(2, 200);
        c.spoil(lines);
        closingAsComputed();
        BankStatementPosting &p = make();
        for (const QString &m : c.messages)
            dialogs.ok(m.section('|', 0, 0));
        bool sibling = false;
        const BankOkResult r = p.OkStep(sibling);
        ASSERT_EQ(dialogs.pending(), 0);
        QStringList shown;
        for (const DialogRequest &q :
             dialogs.asked().mid(dialogs.asked().size() - int(c.messages.size())))
            shown.append(q.lines.join('|'));
        EXPECT_EQ(shown, c.messages);
        EXPECT_EQ(r.closes, c.messages.isEmpty());
        EXPECT_EQ(r.line, c.line);
        if (!c.messages.isEmpty()) {
            EXPECT_EQ(r.field, c.field);
        }
    }
}

TEST_F(BankStatementLines, ADebitAccountOfTheSettingCallsTheSiblingProgram)
{
    settings.siblingAccounts = "384,386";
    const struct {
        const char *debit, *credit;
        bool on, flagged;
    } cases[] = {
        {"3841", "311", true, true},
        {"311", "3841", true, false},
        {"3841", "311", false, false},
    };
    for (const auto &c : cases) {
        lines.ClearAll();
        wztest::BankPostingTestDb::line(lines[1], 100, c.debit, c.credit);
        settings.siblingCall = c.on;
        closingAsComputed();
        bool sibling = !c.flagged;
        EXPECT_TRUE(make().OkStep(sibling).closes);
        EXPECT_EQ(sibling, c.flagged) << c.debit << " " << c.on;
    }
}

TEST_F(BankStatementLines, TheResultsOfOk)
{
    t.exec("INSERT INTO PARTNER (PAZON, PNEV1) VALUES ('22222201', 'Másik Bt')");
    receipt(1, 270, "467"); // VAT received adds
    lines[1].PAZON = "123456-01";
    wztest::BankPostingTestDb::line(lines[2], 100, "466", "3841", "-"); // VAT paid takes off
    wztest::BankPostingTestDb::line(lines[3], 50, "3841", "311");
    lines[3].PAZON = "222222-01";
    closingAsComputed();
    BankStatementPosting &p = make();
    bool sibling = false;
    ASSERT_TRUE(p.OkStep(sibling).closes);
    EXPECT_DOUBLE_EQ(call.vatAmount, 170);
    EXPECT_EQ(call.partnerCode, "123456-01"); // the first line that has one
    EXPECT_EQ(call.exchangeRate, 1);

    // F10 on line 3: its partner, and a VAT amount that is never 0.
    p.SetVatLine(3);
    ASSERT_TRUE(p.OkStep(sibling).closes);
    EXPECT_EQ(call.partnerCode, "222222-01");
    EXPECT_DOUBLE_EQ(call.vatAmount, 170.001);
    EXPECT_TRUE(call.vatScreen);

    // Lines without a link keep their own-currency amount in OSSZEGDEV.
    lines[3].OSSZEGDEV = 0;
    dialogs.yes("Ennek ellenére tárolja?");
    ASSERT_TRUE(p.OkStep(sibling).closes);
    EXPECT_EQ(lines[3].OSSZEGDEV, 50);
}

TEST_F(BankStatementLines, AClosingBalanceThatDiffersIsAskedAbout)
{
    receipt(1, 1270);
    call.closing = 1275;
    BankStatementPosting &p = make();
    bool sibling = false;
    dialogs.no("Ennek ellenére tárolja?");
    EXPECT_FALSE(p.OkStep(sibling).closes);
    EXPECT_EQ(dialogs.asked().back().caption, "Figyelem!");
    EXPECT_EQ(dialogs.asked().back().lines,
              (QStringList{"Nem egyezik a záró egyenleg", "az előre megadottal Eltérés: -5.00",
                           "Ennek ellenére tárolja?"}));
    dialogs.yes("Ennek ellenére tárolja?");
    EXPECT_TRUE(p.OkStep(sibling).closes);

    call.closing = 1270.01; // within a cent: nothing asked
    EXPECT_TRUE(make().OkStep(sibling).closes);

    // A cent on a hundred million comes out of binary as 0.0100000054.
    receipt(1, 123456789.01);
    call.closing = 123456789;
    EXPECT_TRUE(make().OkStep(sibling).closes);
}

TEST_F(BankStatementLines, AJournalKeptAtAnAverageRateValuesItsPaymentsAtOk)
{
    header.currency = "EUR";
    call.opening = 1000;
    wztest::BankPostingTestDb::line(lines[1], 1000, "3841", "311", "+");
    lines[1].FT = 410000;
    wztest::BankPostingTestDb::line(lines[2], 500, "454", "3841", "-");
    lines[2].FT = 1;
    call.closing = 1500;
    BankStatementPosting &p = make(400);
    bool sibling = false;
    const BankOkResult r = p.OkStep(sibling);
    ASSERT_TRUE(r.closes);
    EXPECT_EQ(lines[2].FT, 202500);
    ASSERT_TRUE(r.averageClosing);
    EXPECT_DOUBLE_EQ(r.averageClosing->closingForints, 1500 * 405);
    EXPECT_DOUBLE_EQ(call.exchangeRate, 405);
}

TEST_F(BankStatementLines, TheAccountFieldsWarnOfContradictionsAndOverpayment)
{
    BankStatementPosting &p = make();
    receipt(1, 100, "311");
    lines[1].KONT1 = "311";
    ASSERT_EQ(p.DebitLeft(1).size(), 1);
    EXPECT_EQ(p.DebitLeft(1)[0].text, "Ellentmodó irány és kontirozás");
    EXPECT_TRUE(p.NoBankAccountOnLine(1, PostingField::Debit));
    lines[1].KONT2 = "3841";
    EXPECT_FALSE(p.NoBankAccountOnLine(1, PostingField::Debit));

    // A payment of 2000 linking the invoice open for 1270, credited elsewhere.
    wztest::BankPostingTestDb::line(lines[2], 2000, "311", "911", "-");
    lines[2].KAPCSBIZ_EV = "2024";
    lines[2].KAPCSBIZ_TIP = "K1";
    lines[2].KAPCSBIZ_BSZ = "K1/0001";
    p.Reach(2);
    const QList<BankLineError> m = p.CreditLeft(2);
    ASSERT_EQ(m.size(), 2);
    EXPECT_EQ(m[0].text, "Túlfizetés");
    EXPECT_EQ(m[0].detail, "A kapcsolodó bizonylat jelenlegi egyenlege: 1 270.00");
    EXPECT_EQ(m[1].text, "Ellentmodó irány és kontirozás");

    // A change of a stored voucher is not told of the overpayment.
    header.mode = BankLineAmounts::Mode::Change;
    lines[2].KONT2 = "3841";
    EXPECT_TRUE(make().CreditLeft(2).isEmpty());
}

TEST_F(BankStatementLines, WorkNumberAndPartnerFields)
{
    BankStatementPosting &p = make();
    const struct {
        const char *debit, *credit, *workNumber;
        bool accepted;
        const char *message;
    } numbers[] = {
        {"3841", "521", "MSZ1", true, ""},
        {"3841", "911", "MSZ1", false,
         "\"911\" kontíroszámhoz nem lehet ezt a munkaszámot használni."},
        {"3841", "311", "X1", false, "Nem jó munkaszám!"},
        {"3841", "311", "", true, ""},
    };
    for (const auto &c : numbers) {
        wztest::BankPostingTestDb::line(lines[1], 100, c.debit, c.credit);
        lines[1].GYAZON1 = c.workNumber;
        const FieldOutcome o = p.WorkNumberLeft(1);
        EXPECT_EQ(o.accepted, c.accepted) << c.credit << " " << c.workNumber;
        EXPECT_EQ(o.message, QString(c.message));
    }

    const struct {
        const char *typed, *stored, *name;
        bool accepted;
    } partners[] = {
        {"123456-01", "123456-01", "Teszt Kft", true},
        {"123456-1", "", "", false}, // completed to 123456-10
        {"12345601", "", "", false}, // no "-": the seventh character is left out
        {"", "", "", true},
    };
    for (const auto &c : partners) {
        lines[1].PAZON = "x";
        PostingPartner shown;
        const FieldOutcome o = p.PartnerLeft(1, c.typed, &shown);
        EXPECT_EQ(o.accepted, c.accepted) << c.typed;
        EXPECT_EQ(shown.name, QString(c.name)) << c.typed;
        if (c.accepted) {
            EXPECT_EQ(lines[1].PAZON, QString(c.stored)) << c.typed;
        } else {
            EXPECT_EQ(o.message, "Nem jó Partner kód !");
        }
    }
}

TEST_F(BankStatementLines, ASplitMovesTheLinesBelowDown)
{
    receipt(1, 100);
    receipt(2, 1000);
    receipt(3, 300, "454");
    BankStatementPosting &p = make();
    ASSERT_TRUE(p.Split(2, "300", 1000));
    EXPECT_EQ(p.LineCount, 4);
    EXPECT_EQ(lines[2].OSSZEGDEV, 300);
    EXPECT_EQ(lines[3].OSSZEGDEV, 700);
    EXPECT_EQ(lines[3].KONT2, "311");
    EXPECT_EQ(lines[3].IRANY, "+");
    EXPECT_EQ(lines[4].KONT2, "454");
    EXPECT_EQ(p.ComputedBalance(), 1400);

    EXPECT_FALSE(p.Split(1, "x", 100));
    p.LineCount = p.Limit();
    EXPECT_FALSE(p.Split(1, "50", 100)); // no place for the new line
    EXPECT_EQ(lines[1].OSSZEGDEV, 100);
}

TEST_F(BankStatementLines, ThePartnerTotalAndTheReceiptAndPaymentButtons)
{
    receipt(1, 1000);
    receipt(2, 500);
    wztest::BankPostingTestDb::line(lines[3], 200, "454", "3841", "-");
    receipt(4, 50);
    for (int p : {1, 2, 3})
        lines[p].PAZON = "123456-01";
    EXPECT_EQ(BankPartnerTotalText(lines, "123456-01"),
              " PARTNER ÖSSZESEN \r\n \r\n+1500 \r\n-200 \r\n\r\n=1300");

    call.receiptText = "Jóváírás";
    call.paymentText = "Terhelés";
    BankStatementPosting &p = make();
    lines[6].SZOVEG = "Saját";
    p.Receipt(5);
    p.Payment(6);
    EXPECT_EQ(lines[5].KAPCSBIZ_EV, "2024");
    EXPECT_EQ(lines[5].KONT1, "3841");
    EXPECT_EQ(lines[5].SZOVEG, "Jóváírás");
    EXPECT_EQ(lines[5].IRANY, "+");
    EXPECT_EQ(lines[6].KONT2, "3841");
    EXPECT_EQ(lines[6].SZOVEG, "Saját");
    EXPECT_EQ(lines[6].IRANY, "-");
    EXPECT_EQ(p.LineCount, 6);

    call.direction = "+"; // a known direction: the buttons do nothing
    lines[7].Clear();
    make().Receipt(7);
    EXPECT_TRUE(lines[7].KONT1.isEmpty());
}

} // namespace
