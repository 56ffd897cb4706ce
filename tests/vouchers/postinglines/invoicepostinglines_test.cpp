// The posting lines of invoice and cash vouchers without the window: the
// first proposal stored under the voucher-table locks, the save checks, the
// three questions, the field rules and the line operations.
#include "masterdata/rates/formatszamit.h"
#include "tests/support/scripteddialogs.h"
#include "tests/vouchers/postinglines/postinglinestestdb.h"
#include "vouchers/postinglines/postingproposals.h"

#include <gtest/gtest.h>

using namespace wz;
using wztest::PostingLinesTestDb;
using wztest::PostingModelParts;
using wztest::ScriptedDialogs;

namespace {

class InvoicePostingTest : public ::testing::Test {
protected:
    PostingLinesTestDb t;
    ScriptedDialogs dialogs;
    PostingModelParts m{t.db};
};

} // namespace

TEST_F(InvoicePostingTest, AnIssuedInvoiceIsProposedCheckedAndStored)
{
    t.voucher("K1", "K1/0001", "KI");
    m.line(1, 0, "311", "911"); // the journal's default lines
    m.line(2, 0, "311", "467");
    m.call.gross = 1270;
    m.call.net = 1000;
    m.call.direction = "+";
    InvoicePostingLines &model = m.make();
    ProposePostingLines(model);

    EXPECT_EQ(m.lines[1].OSSZEGDEV, 1000);
    EXPECT_EQ(m.lines[1].FT, 1000);
    EXPECT_EQ(m.lines[2].OSSZEGDEV, 270);
    EXPECT_FALSE(m.lines[3].Used());
    EXPECT_EQ(model.LineCountValue, 3);

    bool sibling = true;
    const PostingSaveResult r = model.SaveStep(sibling);
    ASSERT_TRUE(r.closes);
    EXPECT_TRUE(r.messages.isEmpty());
    EXPECT_FALSE(sibling);
    EXPECT_EQ(m.call.gross, 1270);
    EXPECT_EQ(m.call.net, 1000);
    EXPECT_EQ(m.call.direction, "BE");

    t.saveLocked(m.lines, "K1", "K1/0001");
    EXPECT_EQ(t.rows("SELECT EV, TIPUS, BIZSZAM, SORSZAM, FT, KONT1, KONT2, IRANY FROM BIZTET"
                     " ORDER BY SORSZAM"),
              (QStringList{"2024|K1|K1/0001|1|1000|311|911|+", "2024|K1|K1/0001|2|270|311|467|+"}));
}

struct SaveCase {
    const char *name;
    QString debit, credit, workNumber, partner;
    double debitOnly, creditOnly; // two one-sided lines when not zero
    bool strict;
    QString text, detail;
    int field; // PostingField, 0 for none
};

TEST_F(InvoicePostingTest, TheSaveChecksRefuseTheFirstFaultyLine)
{
    const SaveCase cases[] = {
        {"balanced", "", "", "", "", 1000.00, 999.995, true, "", "", 0},
        {"unbalanced", "", "", "", "", 1000.00, 999.98, true,
         "Nem egyezik a Tartozik - Követel oldal!", "", int(PostingField::Amount)},
        {"unknown account", "999", "911", "", "", 0, 0, true, "Nem jó Fökönyvi számla!",
         "1. sorban 999", int(PostingField::Debit)},
        {"collective account", "381", "5", "", "", 0, 0, true, "Gyüjtő számla!", "1. sorban 5",
         int(PostingField::Credit)},
        {"unknown work number", "381", "911", "XX", "", 0, 0, true, "Nem jó Munkaszám!",
         "1. sorban XX", int(PostingField::WorkNumber)},
        {"unknown work number, not strict", "381", "911", "XX", "", 0, 0, false, "", "", 0},
        {"compulsory work number", "521", "381", "", "", 0, 0, true, "Munkaszám kötelező!",
         "1.sorban", int(PostingField::WorkNumber)},
        {"compulsory partner", "312", "911", "", "", 0, 0, true, "Partner kötelező!", "1.sorban",
         int(PostingField::Partner)},
        {"compulsory partner given", "312", "911", "", "123456-01", 0, 0, true, "", "", 0},
    };
    for (const SaveCase &c : cases) {
        SCOPED_TRACE(c.name);
        PostingModelParts parts(t.db);
        parts.settings.strictWorkNumbers = c.strict;
        if (c.debitOnly != 0) {
            parts.line(1, c.debitOnly, "381", "");
            parts.line(2, c.creditOnly, "", "911");
        } else {
            parts.line(1, 100, c.debit, c.credit);
            parts.lines[1].GYAZON1 = c.workNumber;
            parts.lines[1].PAZON = c.partner;
        }
        bool sibling = false;
        const PostingSaveResult r = parts.make().SaveStep(sibling);
        if (c.text.isEmpty()) {
            EXPECT_TRUE(r.closes);
            EXPECT_TRUE(r.messages.isEmpty());
            continue;
        }
        EXPECT_FALSE(r.closes);
        ASSERT_EQ(r.messages.size(), 1);
        EXPECT_EQ(r.messages[0].text, c.text);
        EXPECT_EQ(r.messages[0].detail, c.detail);
        EXPECT_EQ(int(r.messages[0].field.value_or(PostingField(0))), c.field);
    }
}

TEST_F(InvoicePostingTest, APostedGrossAwayFromTheHeaderAsksByTheKindsTolerance)
{
    struct Case {
        QString journal, kind, debit;
        double net;
        int questions;
    } cases[] = {{"P1", "PT", "381", 1001.50, 0}, {"K1", "KI", "311", 1000.06, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind.toStdString());
        PostingModelParts parts(t.db);
        parts.header.journal = c.journal;
        parts.header.kind = c.kind;
        parts.call.gross = 1270;
        parts.call.net = 1000;
        parts.line(1, c.net, c.debit, "911");
        parts.line(2, 270, c.debit, "467");
        if (c.questions)
            dialogs.yes("Nem egyezik a kontirozott Bruttó érték");
        bool sibling = false;
        const PostingSaveResult r = parts.make().SaveStep(sibling);
        EXPECT_EQ(r.closes, c.questions == 0); // Yes: the user corrects
        EXPECT_EQ(dialogs.pending(), 0);
        if (c.questions == 0)
            EXPECT_DOUBLE_EQ(parts.call.gross, c.net + 270);
        else
            EXPECT_EQ(parts.call.gross, 1270);
    }
    EXPECT_EQ(dialogs.asked().size(), 1);
    EXPECT_EQ(dialogs.asked()[0].caption, "FIGYELEM");
}

TEST_F(InvoicePostingTest, TheSiblingProgramIsCalledOnlyForARealDebitPrefix)
{
    struct Case {
        QString accounts;
        bool call;
        QString debit;
        bool expected;
    } cases[] = {{"311,52", true, "5211", true},  {"311,52", true, "381", false},
                 {"311, 521", true, "521", true}, {"311", false, "311", false},
                 {"", true, "", false},           {",", true, "311", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.accounts.toStdString() + " " + c.debit.toStdString());
        PostingModelParts parts(t.db);
        parts.settings.siblingAccounts = c.accounts;
        parts.settings.siblingCall = c.call;
        parts.line(1, 100, c.debit, c.debit.isEmpty() ? "381" : "");
        parts.line(2, 100, c.debit.isEmpty() ? "911" : "", "381");
        parts.lines[1].GYAZON1 = c.debit == "521" ? "MSZ1" : "";
        bool sibling = false;
        parts.make().CheckLines(sibling);
        EXPECT_EQ(sibling, c.expected);
    }
}

TEST_F(InvoicePostingTest, ACancelledRateLeavesTheAmountsAsTheyWere)
{
    m.header.currency = "EUR";
    m.line(1, 0, "311", "911");
    m.lines[1].FT = 0;
    int asked = 0;
    m.call.askRate = [&asked](const MissingRateQuestion &) -> std::optional<TypedRate> {
        ++asked;
        return std::nullopt;
    };
    InvoicePostingLines &model = m.make();
    const FieldOutcome o = model.AmountLeft(1, AmountMode::Voucher, 100, 0);
    EXPECT_FALSE(o.accepted);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(m.lines[1].FT, 0);
    EXPECT_EQ(m.lines[1].OSSZEGDEV, 0);

    t.rate("EUR", QDate(2024, 3, 1), 400);
    EXPECT_TRUE(model.AmountLeft(1, AmountMode::Voucher, 100, 0).accepted);
    EXPECT_EQ(m.lines[1].FT, 40000);
    EXPECT_EQ(m.lines[1].DEV, 100);
}

TEST_F(InvoicePostingTest, TheFieldRulesOfALine)
{
    InvoicePostingLines &model = m.make();
    m.line(1, 100, "311", "911");

    m.lines[1].KAPCSBIZ_TIP = "ZZ";
    EXPECT_EQ(model.JournalLeft(1).message, "Nem jó Kapcsolodó biz. napló !");
    m.lines[1].KAPCSBIZ_TIP = "K1";
    EXPECT_TRUE(model.JournalLeft(1).accepted);

    QString name, tax;
    EXPECT_TRUE(model.PartnerLeft(1, "123456-01", &name, &tax).accepted);
    EXPECT_EQ(m.lines[1].PAZON, "123456-01");
    EXPECT_EQ(name, "Teszt Kft");
    EXPECT_EQ(model.PartnerLeft(1, "9", &name).message, "Nem jó Partner kód !");
    m.lines[1].KONT1 = "312";
    EXPECT_FALSE(model.PartnerLeft(1, "").accepted); // compulsory, without a message
    EXPECT_TRUE(model.PartnerLeft(1, "").message.isEmpty());

    m.lines[1].KONT1 = "521";
    m.lines[1].GYAZON1 = "";
    EXPECT_EQ(model.WorkNumberLeft(1, {}).message, "Munkaszámot kötelező megadni!");
    t.exec("INSERT INTO MSZFKSZ (EV, MSZ, FKSZ) VALUES (2024, 'MSZ1', '522')");
    m.lines[1].GYAZON1 = "MSZ1";
    EXPECT_EQ(model.WorkNumberLeft(1, {}).message,
              "\"521\" kontíroszámhoz nem lehet ezt a munkaszámot használni.");
    EXPECT_TRUE(model.CheckWorkNumberForAccount("311", "MSZ1").accepted); // a customer account
    EXPECT_TRUE(model.CheckWorkNumberForAccount("522", "MSZ1").accepted);
}

TEST_F(InvoicePostingTest, ACashLineAgainstTheDirectionWarnsAboveTwoForints)
{
    m.header.journal = "P1";
    m.header.kind = "PT";
    m.call.journalAccount = "381";
    m.call.direction = "-";
    InvoicePostingLines &model = m.make();
    struct Case {
        QString debit, credit;
        double amount;
        bool warns;
    } cases[] = {{"521", "381", 100, false},
                 {"381", "911", 100, true},
                 {"381", "911", 2, false},
                 {"381", "368", 100, false}};
    for (const Case &c : cases) {
        m.line(1, c.amount, c.debit, c.credit);
        const FieldOutcome o = model.CashDirectionLeft(1);
        EXPECT_TRUE(o.accepted);
        EXPECT_EQ(o.message == "Az iránnyal nincs összhangban a kontirozás!", c.warns)
            << c.debit.toStdString() << " " << c.amount;
    }
}

TEST_F(InvoicePostingTest, DeleteInsertAndCopyMoveTheLines)
{
    InvoicePostingLines &model = m.make();
    const int last = model.Limit();
    m.line(1, 10, "311", "911");
    m.lines[1].PAZON = "123456-01";
    m.line(2, 20, "311", "467");
    m.line(last, 99, "381", "911");

    EXPECT_EQ(model.CopyLine(1).message, "Sor másolás a legfelső sorban nem lehetséges");
    ASSERT_TRUE(model.CopyLine(2).accepted);
    EXPECT_EQ(m.lines[2].OSSZEGDEV, 10);
    EXPECT_EQ(m.lines[3].OSSZEGDEV, 20);

    model.InsertLine(2);
    EXPECT_FALSE(m.lines[2].Used());
    EXPECT_EQ(m.lines[2].PAZON, "123456-01"); // the partner of the line above
    EXPECT_EQ(m.lines[3].OSSZEGDEV, 10);

    model.DeleteLine(2);
    model.DeleteLine(1);
    EXPECT_EQ(m.lines[1].OSSZEGDEV, 10);
    EXPECT_EQ(m.lines[2].OSSZEGDEV, 20);
    model.DeleteLine(last);
    EXPECT_FALSE(m.lines[last].Used());
}
