// The proposals and tools of the posting lines: the first lines with the
// non-deductible, exchange-difference and EU lines, the credit-note turn,
// the economic event, the split, the missing amount and the rounding.
#include "masterdata/companies/roundingaccounts.h"
#include "masterdata/events/economicevents.h"
#include "tests/support/scripteddialogs.h"
#include "tests/vouchers/postinglines/postinglinestestdb.h"
#include "vouchers/postinglines/postingproposals.h"

#include <gtest/gtest.h>

using namespace wz;
using wztest::PostingLinesTestDb;
using wztest::PostingModelParts;
using wztest::ScriptedDialogs;

namespace {

class ProposalTest : public ::testing::Test {
protected:
    PostingLinesTestDb t;
    ScriptedDialogs dialogs;
};

QString lineText(const TKontirRekord &r)
{
    return QString("%1|%2|%3|%4|%5|%6")
        .arg(r.OSSZEGDEV)
        .arg(r.DEV)
        .arg(r.FT)
        .arg(r.KONT1, r.KONT2, r.SZOVEG);
}

} // namespace

TEST_F(ProposalTest, TheThirdLineByTheAmounts)
{
    t.rate("EUR", QDate(2024, 3, 1), 400);
    struct Case {
        const char *name;
        QString currency;
        double gross, net, telephone, eu, vatLawRate;
        QString line2, line3;
    } cases[] = {
        {"telephone part", "HUF", 1270, 1000, 50.4, 0, 1, "220|220|220|311|467|",
         "50|50|50|311|911|Telefon AFA nem levonható része"},
        {"VAT-law rate 2 HUF more", "EUR", 127, 100, 0, 0, 400.0741, "27|27|10800|311|467|",
         "0|0|2|8?|467|ÁFA tv. - számv.tv. árf.kül."},
        {"VAT-law rate 2 HUF less", "EUR", 127, 100, 0, 0, 399.926, "27|27|10800|311|467|",
         "0|0|2|467|9?|ÁFA tv. - számv.tv. árf.kül."},
        {"no difference", "EUR", 127, 100, 0, 0, 400, "27|27|10800|311|467|", "0|0|0|||"},
        {"EU acquisition", "HUF", 1270, 1000, 0, 270, 1, "270|270|270|311|368|",
         "270|270|270|368|467|EU-n belüli beszerzés Fiz.ÁFA"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        PostingModelParts m(t.db);
        m.header.currency = c.currency;
        m.line(1, 0, "311", "911");
        m.line(2, 0, "311", "467");
        m.call.gross = c.gross;
        m.call.net = c.net;
        m.call.telephoneVat = c.telephone;
        m.call.euVat = c.eu;
        m.call.vatLawRate = c.vatLawRate;
        InvoicePostingLines &model = m.make();
        ProposePostingLines(model);
        EXPECT_EQ(lineText(m.lines[2]), c.line2);
        EXPECT_EQ(lineText(m.lines[3]), c.line3);
        EXPECT_EQ(model.LineCountValue, 3);
    }
}

TEST_F(ProposalTest, ACreditNoteOfferstheReceivedVatAccountFrom2008)
{
    for (int year : {2009, 2007}) {
        PostingModelParts m(t.db);
        m.header.year = year;
        m.header.kind = "BJ";
        m.line(1, 100, "4661", "454");
        m.line(2, 100, "521", "454");
        if (year == 2009)
            dialogs.yes("Kívánja 467-re cserélni a 4661 kontírszámot?");
        SwapCreditNoteLines(m.make());
        EXPECT_EQ(m.lines[1].KONT1, "454");
        EXPECT_EQ(m.lines[1].KONT2, year == 2009 ? "467" : "4661");
        EXPECT_EQ(m.lines[2].KONT2, "521");
    }
    ASSERT_EQ(dialogs.asked().size(), 1);
    EXPECT_EQ(dialogs.asked()[0].caption, "Figyelem!");
}

TEST_F(ProposalTest, AnEventLaysOnlyItsOwnLines)
{
    PostingModelParts m(t.db);
    m.call.gross = 1270;
    m.call.net = 1000;
    m.line(3, 55, "381", "911");
    m.lines[3].SZOVEG = "saját sor";
    EconomicEventRecord event;
    event.Name = "Eladás";
    event.LineCount = 2;
    event.LineText[1] = "Nettó";
    event.Debit[1] = "311";
    event.Credit[1] = "911";
    event.AmountKind[1] = "N";
    event.LineText[2] = "ÁFA";
    event.Debit[2] = "311";
    event.Credit[2] = "467";
    event.AmountKind[2] = "A";
    InvoicePostingLines &model = m.make();
    ASSERT_TRUE(ApplyEconomicEvent(model, event, 1));
    EXPECT_EQ(lineText(m.lines[1]), "0|1000|1000|311|911|Nettó");
    EXPECT_EQ(lineText(m.lines[2]), "0|270|270|311|467|ÁFA");
    EXPECT_EQ(m.lines[3].SZOVEG, "saját sor");
    EXPECT_FALSE(ApplyEconomicEvent(model, EconomicEventRecord(), 1));
}

TEST_F(ProposalTest, AnEventOnACreditNoteTurnsOnlyItsOwnLines)
{
    // The lines as the first activation left them: turned, and on a
    // received note the 466 question already answered.
    struct Case {
        const char *kind;
        const char *debit1, *credit1, *debit2, *credit2;
        QString line1, line2, line3;
        const char *asked; // the one question, empty for none
    } cases[] = {
        {"KJ", "311", "911", "311", "467", "0|1000|1000|911|311|Nettó", "0|270|270|467|311|ÁFA",
         "5|5|5|911|381|saját sor", ""},
        {"BJ", "529", "454", "466", "454", "0|1000|1000|454|529|Nettó", "0|270|270|454|467|ÁFA",
         "5|5|5|454|4661|saját sor", "Kívánja 467-re cserélni a 466 kontírszámot?"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        ScriptedDialogs questions;
        PostingModelParts m(t.db);
        m.header.kind = c.kind;
        m.call.gross = 1270;
        m.call.net = 1000;
        m.line(1, 0, "911", "311");
        m.line(2, 0, "467", "311");
        m.line(3, 5, c.kind == QString("KJ") ? "911" : "454",
               c.kind == QString("KJ") ? "381" : "4661");
        m.lines[3].SZOVEG = "saját sor";
        EconomicEventRecord event;
        event.Name = "Esemény";
        event.LineCount = 2;
        event.LineText[1] = "Nettó";
        event.Debit[1] = c.debit1;
        event.Credit[1] = c.credit1;
        event.AmountKind[1] = "N";
        event.LineText[2] = "ÁFA";
        event.Debit[2] = c.debit2;
        event.Credit[2] = c.credit2;
        event.AmountKind[2] = "A";
        if (*c.asked)
            questions.yes(c.asked);
        ASSERT_TRUE(ApplyEconomicEvent(m.make(), event, 1));
        EXPECT_EQ(lineText(m.lines[1]), c.line1);
        EXPECT_EQ(lineText(m.lines[2]), c.line2);
        EXPECT_EQ(lineText(m.lines[3]), c.line3);
        EXPECT_EQ(questions.asked().size(), *c.asked ? 1 : 0);
        EXPECT_EQ(questions.pending(), 0);
    }
}

TEST_F(ProposalTest, SplittingLeavesThePartAndMovesTheRestBelow)
{
    struct Case {
        double part;
        QString line1, line2, line3;
    } cases[] = {{300, "300|300|300|311|911|", "700|700|700|311|911|", "5|5|5|381|911|"},
                 {1200, "1200|1200|1200|311|911|", "200|200|200|911|311|", "5|5|5|381|911|"}};
    for (const auto &c : cases) {
        PostingModelParts m(t.db);
        m.line(1, 1000, "311", "911");
        m.line(2, 5, "381", "911");
        InvoicePostingLines &model = m.make();
        ASSERT_TRUE(SplitLine(model, 1, c.part, 1000));
        EXPECT_EQ(lineText(m.lines[1]), c.line1);
        EXPECT_EQ(lineText(m.lines[2]), c.line2);
        EXPECT_EQ(lineText(m.lines[3]), c.line3);
        EXPECT_EQ(model.LineCountValue, 3);
    }
    EXPECT_FALSE(ParseSplitAmount("abc"));

    // With every place in use the last line would fall off: the split is refused.
    for (int used : {0, 1}) {
        PostingModelParts m(t.db);
        InvoicePostingLines &model = m.make();
        const int last = model.Limit() - used;
        for (int p = 1; p <= last; ++p)
            m.line(p, p, "311", "911");
        model.LineCountValue = last;
        EXPECT_EQ(SplitLine(model, 1, 0.5, 1), used == 1);
        EXPECT_EQ(m.lines[model.Limit()].OSSZEGDEV, used == 1 ? last : model.Limit());
        EXPECT_EQ(m.lines[model.Limit() + 1].OSSZEGDEV, 0);
    }
    EXPECT_EQ(SplitRefusedAtLimit(300).message, "A sor nem bontható: minden tételsor foglalt!");
    EXPECT_EQ(ParseSplitAmount("12,5"), 12.5);
}

TEST_F(ProposalTest, TheMissingAmountIsTheGrossLessThePostedTotal)
{
    PostingModelParts m(t.db);
    m.call.gross = 1270;
    m.line(1, 1000, "311", "911");
    InvoicePostingLines &model = m.make();
    EXPECT_EQ(MissingAmount(model, 2, AmountMode::Voucher), 270);
    EXPECT_FALSE(MissingAmount(model, 2, AmountMode::Base));
    m.lines[1].KONT2.clear(); // a line above lacks its credit
    EXPECT_FALSE(MissingAmount(model, 2, AmountMode::Voucher));
}

TEST_F(ProposalTest, ACashVoucherIsRoundedToFiveForintsOnTheSettingsAccounts)
{
    const QString folder = t.folder.path() + "sema/WZUNOTEST";
    const QString file = RoundingAccountsFile(folder);
    WriteRoundingAccounts(file, RoundingSetupDefaults());
    const RoundingAccounts accounts = ReadRoundingAccounts(file, RoundingPostingDefaults());
    struct Case {
        double gross;
        QString line;
    } cases[] = {{1003, "2|2|2|381|9699|Címlet kerekítés"},
                 {1002, "2|2|2|8699|381|Címlet kerekítés"},
                 {1005, "0|0|0|||"}};
    for (const auto &c : cases) {
        PostingModelParts m(t.db);
        m.header.journal = "P1";
        m.header.kind = "PT";
        m.call.journalAccount = "381";
        m.call.direction = "+";
        m.call.gross = c.gross;
        m.settings.roundingGain = accounts.gain;
        m.settings.roundingLoss = accounts.loss;
        bool changed = false;
        EXPECT_TRUE(DenominationRounding(m.make(), 2, AmountMode::Voucher, changed).accepted);
        EXPECT_EQ(lineText(m.lines[2]), c.line) << c.gross;
    }
    PostingModelParts m(t.db);
    m.call.gross = 1003;
    m.header.currency = "EUR";
    bool changed = false;
    EXPECT_EQ(DenominationRounding(m.make(), 1, AmountMode::Voucher, changed).message,
              "Ez a funkció csak a HUF bizonylatnál használható");
    EXPECT_EQ(DenominationRounding(*m.model, 1, AmountMode::Base, changed).message,
              "Ez a funkció csak a \"Bizonlyat pénznemében\" üzemmódban használható");
}

TEST(RoundingAccounts, WithoutTheFileTheDefaultsOfEachReader)
{
    wztest::TempFolder folder;
    const QString file = RoundingAccountsFile(folder.path() + "sema/X");
    EXPECT_EQ(ReadRoundingAccounts(file, RoundingPostingDefaults()).gain, "96??");
    WriteRoundingAccounts(file, {"", "8611"});
    const RoundingAccounts a = ReadRoundingAccounts(file, RoundingSetupDefaults());
    EXPECT_EQ(a.gain, "");
    EXPECT_EQ(a.loss, "8611");
}
