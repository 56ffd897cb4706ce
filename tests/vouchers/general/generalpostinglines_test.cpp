// The general-journal voucher's posting lines as the screen edits them,
// against the real server: the OK checks and the balance question, the
// work-number pairing, the line filled from a settled invoice, the three
// amount views and the line tools.
#include "tests/support/qtprinters.h"
#include "tests/support/scripteddialogs.h"
#include "tests/vouchers/general/generalpostingtestdb.h"
#include "vouchers/general/generalpostinglines.h"

#include <gtest/gtest.h>

#include <QDialog>

#include <functional>

using namespace wz;

namespace {

class GeneralLines : public ::testing::Test {
public:
    wztest::GeneralPostingTestDb t;
    wztest::ScriptedDialogs dialogs;
    TKontirRekordok lines{t.db, wztest::VoucherTestDb::companyAlias};
    GeneralPostingHeader header;
    GeneralPostingCall call;
    GeneralPostingSettings settings;
    std::unique_ptr<GeneralPostingLines> model;

    GeneralLines()
    {
        wztest::BankPostingTestDb::voucherHeader(header, call, "V1", "V1/0007");
        header.kind = "VE";
        call.rateKind = "K";
    }
    GeneralPostingLines &make()
    {
        model = std::make_unique<GeneralPostingLines>(t.db, &t.db, lines, header, call, settings);
        return *model;
    }
    void line(int place, double ft, const QString &debit, const QString &credit)
    {
        wztest::BankPostingTestDb::line(lines[place], ft, debit, credit, " ");
    }
    QStringList messages() const
    {
        QStringList out;
        for (const DialogRequest &r : dialogs.asked())
            out << r.lines.join('|');
        return out;
    }
};

TEST_F(GeneralLines, OkChecksEveryLineAndAsksOnlyWhenTheSidesDifferByMoreThanACent)
{
    struct Case {
        const char *name;
        std::function<void(GeneralLines &)> lay;
        bool strict;
        bool answer; // to the balance question, when it comes
        bool closes;
        QStringList asked;
        PostingField field;
    };
    const QList<Case> cases = {
        {"a cent apart",
         [](GeneralLines &g) {
             g.line(1, 1000.01, "521", "");
             g.lines[1].GYAZON1 = "MSZ1";
             g.line(2, 1000, "", "911");
         },
         true,
         false,
         true,
         {},
         PostingField::Amount},
        {"two cents apart, stored anyway",
         [](GeneralLines &g) {
             g.line(1, 1000.02, "911", "");
             g.line(2, 1000, "", "911");
         },
         true,
         true,
         true,
         {"Nem egyezik a Tartozik - Követel oldal!||Ennek ellenére kívánja rögziteni a"
          " bizonylatot?"},
         PostingField::Amount},
        {"two cents apart, corrected",
         [](GeneralLines &g) {
             g.line(1, 1000.02, "911", "");
             g.line(2, 1000, "", "911");
         },
         true,
         false,
         false,
         {"Nem egyezik a Tartozik - Követel oldal!||Ennek ellenére kívánja rögziteni a"
          " bizonylatot?"},
         PostingField::Amount},
        {"lines with both accounts never count",
         [](GeneralLines &g) {
             g.line(1, 500, "911", "454");
             g.line(2, 700, "454", "911");
         },
         true,
         false,
         true,
         {},
         PostingField::Amount},
        {"a collective account with an amount",
         [](GeneralLines &g) { g.line(1, 500, "5", "911"); },
         true,
         false,
         false,
         {"Gyüjtő számla!|1. sorban 5"},
         PostingField::Debit},
        {"a line without forints is not checked",
         [](GeneralLines &g) {
             g.line(1, 0, "5", "999");
             g.lines[1].DEV = 1;
         },
         true,
         false,
         true,
         {},
         PostingField::Amount},
        {"work number compulsory",
         [](GeneralLines &g) { g.line(1, 500, "521", "911"); },
         true,
         false,
         false,
         {"Munkaszám kötelező!|1.sorban"},
         PostingField::WorkNumber},
        {"partner compulsory",
         [](GeneralLines &g) { g.line(1, 500, "312", "911"); },
         true,
         false,
         false,
         {"Partner kötelező!|1.sorban"},
         PostingField::Partner},
        {"unknown work number, strict",
         [](GeneralLines &g) {
             g.line(1, 500, "911", "454");
             g.lines[1].GYAZON1 = "NINCS";
         },
         true,
         false,
         false,
         {"Nem jó Munkaszám!|1. sorban NINCS"},
         PostingField::WorkNumber},
        {"unknown work number, not strict",
         [](GeneralLines &g) {
             g.line(1, 500, "911", "454");
             g.lines[1].GYAZON1 = "NINCS";
         },
         false,
         false,
         true,
         {},
         PostingField::Amount},
        {"every message of the first failing line only",
         [](GeneralLines &g) {
             g.line(1, 500, "999", "5");
             g.lines[1].PAZON = "999999-99";
             g.line(2, 500, "5", "911");
         },
         true,
         false,
         false,
         {"Nem jó Fökönyvi számla!|1. sorban 999", "Gyüjtő számla!|1. sorban 5",
          "Nem jó Partner kód!|1. sorban 999999-99"},
         PostingField::Debit},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        lines.ClearAll();
        c.lay(*this);
        settings.strictWorkNumbers = c.strict;
        wztest::ScriptedDialogs script;
        for (const QString &m : c.asked) {
            if (m.startsWith("Nem egyezik"))
                c.answer ? script.yes() : script.no();
            else
                script.ok();
        }
        GeneralPostingLines &m = make();
        const GeneralOkResult r = m.OkStep();
        EXPECT_EQ(r.closes, c.closes);
        QStringList asked;
        for (const DialogRequest &q : script.asked())
            asked << q.lines.join('|');
        EXPECT_EQ(asked, c.asked);
        if (!c.closes && !c.asked.isEmpty()) {
            EXPECT_EQ(r.field, c.field);
        }
    }
}

TEST_F(GeneralLines, OkHandsBackThePartnerAndTheVatOfTheVatAccounts)
{
    line(1, 1270, "311", "");
    lines[1].PAZON = "123456-01";
    line(2, 1000, "", "911");
    line(3, 270, "", "467");
    line(4, 20, "466", "454");
    line(5, 0, "", "");
    lines[5].PAZON = "000123-00";
    t.exec("INSERT INTO PARTNER (PAZON, PNEV1) VALUES ('00012300', 'Kis Bt')");
    GeneralPostingLines &m = make();
    m.LineCount = 5;
    ASSERT_TRUE(m.OkStep().closes);
    EXPECT_EQ(call.partnerCode, "123456-01");
    EXPECT_DOUBLE_EQ(call.vatAmount, 250);

    // F10 on line 5: its partner, and the mark that opens the VAT screen.
    m.SetVatLine(5);
    ASSERT_TRUE(m.OkStep().closes);
    EXPECT_EQ(call.partnerCode, "000123-00");
    EXPECT_DOUBLE_EQ(call.vatAmount, 250.001);

    // A view checks nothing but still closes.
    lines[1].KONT1 = "5";
    call.editable = false;
    EXPECT_TRUE(make().OkStep().closes);
    EXPECT_TRUE(dialogs.asked().isEmpty());
}

TEST_F(GeneralLines, AWorkNumberWithAListTakesOnlyItsAccountsAndThoseOfTheOpenKinds)
{
    GeneralPostingLines &m = make();
    struct Case {
        const char *debit;
        const char *workNumber;
        bool accepted;
    } cases[] = {
        {"521", "MSZ1", true},  // on the list
        {"911", "MSZ1", false}, // not on it
        {"311", "MSZ1", true},  // customer
        {"454", "MSZ1", true},  // supplier
        {"3841", "MSZ1", true}, // bank
        {"466", "MSZ1", true},  // VAT
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.debit);
        line(1, 100, c.debit, "");
        lines[1].GYAZON1 = QString(" ") + c.workNumber + " ";
        const FieldOutcome o = m.WorkNumberLeft(1);
        EXPECT_EQ(o.accepted, c.accepted);
        EXPECT_EQ(lines[1].GYAZON1, c.workNumber);
        if (!c.accepted) {
            EXPECT_EQ((o.message + "|" + o.detail).toStdString(),
                      "\"911\" kontíroszámhoz nem lehet ezt a munkaszámot használni.|");
        }
    }
    // A work number without a list allows every account.
    t.exec("INSERT INTO MUNKASZA (EV, GYAZON, GYNEV) VALUES (2024, 'MSZ2', 'Más')");
    line(1, 100, "911", "");
    lines[1].GYAZON1 = "MSZ2";
    EXPECT_TRUE(m.WorkNumberLeft(1).accepted);
    lines[1].GYAZON1 = "NINCS";
    EXPECT_EQ(m.WorkNumberLeft(1).message, "Nem jó munkaszám!");
}

TEST_F(GeneralLines, ATypedInvoiceFillsItsOpenAmountOnTheCreditSide)
{
    auto typeInvoice = [this](int place) {
        lines[place].KAPCSBIZ_EV = "2024";
        lines[place].KAPCSBIZ_TIP = "K1";
        lines[place].KAPCSBIZ_BSZ = "K1\\0001";
    };
    int askedTimes = 0;
    const AskLinkedAmount never = [&askedTimes](double, const QString &, QDate &) {
        ++askedTimes;
        return std::optional<double>();
    };
    typeInvoice(1);
    GeneralPostingLines &m = make();
    EXPECT_TRUE(m.LinkedVoucherLeft(1, never).accepted);
    const TKontirRekord &r = lines[1];
    EXPECT_EQ(QString("%1|%2|%3|%4|%5|%6|%7")
                  .arg(r.DEV)
                  .arg(r.FT)
                  .arg(r.OSSZEGDEV)
                  .arg(r.KONT1, r.KONT2, r.PENZNEM, r.PAZON),
              "1270|1270|1270||311|HUF|123456-01");
    EXPECT_EQ(m.LineCount, 1);

    // An amount already there stays; an exchange-difference voucher never fills.
    typeInvoice(2);
    lines[2].DEV = lines[2].FT = lines[2].OSSZEGDEV = 100;
    EXPECT_TRUE(m.LinkedVoucherLeft(2, never).accepted);
    EXPECT_EQ(lines[2].DEV, 100);
    EXPECT_EQ(lines[2].KONT2, "");
    header.kind = "AK";
    typeInvoice(3);
    EXPECT_TRUE(make().LinkedVoucherLeft(3, never).accepted);
    EXPECT_EQ(lines[3].DEV, 0);
    EXPECT_EQ(lines[3].PAZON, "123456-01");
    EXPECT_EQ(askedTimes, 0);

    // A missing voucher is told and leaves the line as typed.
    lines[4].KAPCSBIZ_BSZ = "K1/0099";
    const FieldOutcome o = make().LinkedVoucherLeft(4, never);
    EXPECT_EQ(o.message, "Nincs meg a kapcsolodó bizonylat!");
    EXPECT_EQ(lines[4].KAPCSBIZ_BSZ, "K1/0099");
}

TEST_F(GeneralLines, AnInvoiceInAnotherCurrencyAsksItsAmountAndConvertsIt)
{
    t.voucher("K1", "K1/0002", "KI", "2024-03-01", "EUR");
    t.exec("INSERT INTO BIZTET (EV, TIPUS, BIZSZAM, SORSZAM, KONT1, KONT2, DEV, FT, OSSZEGDEV,"
           " PAZON, PNZNEM) VALUES (2024, 'K1', 'K1/0002', 1, '311', '911', 100, 39000, 100,"
           " '12345601', 'EUR')");
    UpdateInvoiceSettlement(t.db, 2024, "K1", "K1/0002", false);
    struct Case {
        std::optional<double> typed;
        double dev, ft;
    } cases[] = {{40.5, 40.5, 16200}, {std::nullopt, 0, 0}};
    for (const Case &c : cases) {
        lines.ClearAll();
        lines[1].KAPCSBIZ_EV = "2024";
        lines[1].KAPCSBIZ_TIP = "K1";
        lines[1].KAPCSBIZ_BSZ = "K1/0002";
        double proposed = 0;
        QString currency;
        ASSERT_TRUE(make()
                        .LinkedVoucherLeft(1,
                                           [&](double p, const QString &cur, QDate &) {
                                               proposed = p;
                                               currency = cur;
                                               return c.typed;
                                           })
                        .accepted);
        EXPECT_EQ(proposed, 100);
        EXPECT_EQ(currency, "EUR");
        EXPECT_EQ(lines[1].DEV, c.dev);
        EXPECT_EQ(lines[1].FT, c.ft);
        EXPECT_EQ(lines[1].OSSZEGDEV, c.ft); // the forint voucher's own currency
        EXPECT_EQ(lines[1].KONT2, c.dev == 0 ? "311" : "311");
    }
}

TEST_F(GeneralLines, OnlyTheVoucherCurrencyViewConvertsAndAFailedRateChangesNothing)
{
    header.currency = "EUR";
    GeneralPostingLines &m = make();
    EXPECT_EQ(m.OpeningMode(), AmountMode::Voucher);
    ASSERT_TRUE(m.AmountLeft(1, AmountMode::Voucher, 10, 0).accepted);
    EXPECT_EQ(QString("%1|%2|%3").arg(lines[1].OSSZEGDEV).arg(lines[1].FT).arg(lines[1].DEV),
              "10|4000|10");
    // Views 1 and 2 change only their own field.
    ASSERT_TRUE(m.AmountLeft(1, AmountMode::Linked, 12, 10).accepted);
    ASSERT_TRUE(m.AmountLeft(1, AmountMode::Base, 4100, 4000).accepted);
    EXPECT_EQ(QString("%1|%2|%3").arg(lines[1].OSSZEGDEV).arg(lines[1].FT).arg(lines[1].DEV),
              "10|4100|12");
    // A line settling a voucher of another currency keeps its DEV.
    lines[2].KAPCSBIZ_BSZ = "K1/0001";
    lines[2].PENZNEM = "HUF";
    lines[2].DEV = 1270;
    ASSERT_TRUE(m.AmountLeft(2, AmountMode::Voucher, 3, 0).accepted);
    EXPECT_EQ(QString("%1|%2|%3").arg(lines[2].OSSZEGDEV).arg(lines[2].FT).arg(lines[2].DEV),
              "3|1200|1270");
    // No rate on the day, and none typed: refused, the line as it was.
    call.conversionDate = QDate(2024, 3, 16);
    const TKontirRekord before = lines[1];
    int asked = 0;
    call.askRate = [&asked](const MissingRateQuestion &) -> std::optional<TypedRate> {
        ++asked;
        return std::nullopt;
    };
    EXPECT_FALSE(make().AmountLeft(1, AmountMode::Voucher, 20, 10).accepted);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(lines[1].FT, before.FT);
    EXPECT_EQ(lines[1].OSSZEGDEV, before.OSSZEGDEV);

    // An exchange-difference voucher opens in forints and never converts.
    header.kind = "AK";
    GeneralPostingLines &ak = make();
    EXPECT_EQ(ak.OpeningMode(), AmountMode::Base);
    ASSERT_TRUE(ak.AmountLeft(3, AmountMode::Voucher, 7, 0).accepted);
    EXPECT_EQ(QString("%1|%2|%3").arg(lines[3].OSSZEGDEV).arg(lines[3].FT).arg(lines[3].DEV),
              "7|0|0");
}

TEST_F(GeneralLines, SplitInsertDeleteCopyAndEventsWorkOnTheStore)
{
    line(1, 1000, "521", "911");
    lines[1].GYAZON1 = "MSZ1";
    lines[1].SZOVEG = "Bérleti díj";
    lines[1].PAZON = "123456-01";
    line(2, 50, "454", "3841");
    GeneralPostingLines &m = make();
    ASSERT_EQ(m.LineCount, 2);

    // 300 of 1000: 300 and 700 on the same accounts, the old line 2 moves to 3.
    ASSERT_TRUE(m.Split(1, "300", 1000));
    auto shown = [this](int p) {
        const TKontirRekord &r = lines[p];
        return QString("%1|%2|%3|%4|%5|%6|%7")
            .arg(r.FT)
            .arg(r.DEV)
            .arg(r.KONT1, r.KONT2, r.GYAZON1, r.SZOVEG, r.PAZON);
    };
    EXPECT_EQ(shown(1), "300|300|521|911|MSZ1|Bérleti díj|123456-01");
    EXPECT_EQ(shown(2), "700|700|521|911|MSZ1|Bérleti díj|123456-01");
    EXPECT_EQ(shown(3), "50|50|454|3841|||");
    EXPECT_EQ(m.LineCount, 3);
    // A part larger than the amount: the rest goes the other way.
    ASSERT_TRUE(m.Split(2, "1000", 700));
    EXPECT_EQ(shown(3), "300|300|911|521|MSZ1|Bérleti díj|123456-01");
    EXPECT_FALSE(m.Split(2, "sok", 1000));
    EXPECT_EQ(m.LineCount, 4);

    // Copy needs a line above; insert keeps the linked year; delete closes up.
    EXPECT_FALSE(m.CopyLine(1));
    lines[4].KAPCSBIZ_EV = "2023";
    ASSERT_TRUE(m.InsertLine(4));
    EXPECT_EQ(lines[4].KAPCSBIZ_EV, "2023");
    EXPECT_EQ(lines[4].FT, 0);
    EXPECT_EQ(shown(5), "50|50|454|3841|||");
    m.DeleteLine(4);
    EXPECT_EQ(shown(4), "50|50|454|3841|||");
    ASSERT_TRUE(m.CopyLine(4));
    EXPECT_EQ(shown(4), shown(3));

    // An event of three lines at line 5 leaves line 8 as it was.
    lines[8].KONT1 = "3841";
    lines[8].SZOVEG = "marad";
    EconomicEventRecord event;
    event.Name = "Bérlet";
    event.LineCount = 3;
    for (int i = 1; i <= 3; ++i) {
        event.Debit[i] = "52" + QString::number(i);
        event.Credit[i] = "454";
        event.LineText[i] = "sor " + QString::number(i);
    }
    m.LayEvent(5, event);
    EXPECT_EQ(lines[7].KONT1 + "|" + lines[7].SZOVEG, "523|sor 3");
    EXPECT_EQ(lines[8].KONT1 + "|" + lines[8].SZOVEG, "3841|marad");
    EXPECT_EQ(m.LineCount, 7);
}

} // namespace
