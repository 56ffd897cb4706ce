// The checks of the header's OK without its window: one row per rule, the
// fields it reads and the finding it gives, the answer of a question fed
// back and how the run ends.
#include "core/nav/naverror.h"
#include "tests/support/companydb.h"
#include "vouchers/invoices/headerchecks.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace wz;

namespace {

// Names in the order the enumerations list them.
const char *KindName(HeaderFindingKind kind)
{
    static const char *const names[] = {"Error", "Notice", "Question", "Duplicate"};
    return names[int(kind)];
}

const char *FieldName(HeaderField field)
{
    static const char *const names[] = {"-",        "Number",      "SourceNumber",
                                        "Month",    "VoucherDate", "DueDate",
                                        "Currency", "Partner",     "Direction"};
    return names[int(field)];
}

const char *OutcomeName(HeaderCheckOutcome outcome)
{
    static const char *const names[] = {"passed", "failed", "stopped", "declined"};
    return names[int(outcome)];
}

// "Kind: text" and, where the cursor goes after the answer, " -> Field".
QStringList Described(const HeaderCheckRun &run)
{
    QStringList out;
    for (const HeaderFinding &f : run.findings) {
        QString line = QString("%1: %2").arg(KindName(f.kind), f.text1);
        if (f.kind == HeaderFindingKind::DuplicateSource)
            line += f.duplicates.value(0).journal + " " + f.duplicates.value(0).number;
        if (FocusesField(f, f.answer))
            line += QString(" -> ") + FieldName(f.field);
        out << line;
    }
    return out;
}

// Questions and the duplicate list answered with `answer`, the rest with Ok.
HeaderAnswerer Answering(HeaderAnswer answer)
{
    return [answer](const HeaderFinding &f) {
        return f.kind == HeaderFindingKind::Question || f.kind == HeaderFindingKind::DuplicateSource
                   ? answer
                   : HeaderAnswer::Ok;
    };
}

class HeaderChecks : public ::testing::Test {
protected:
    wztest::VoucherTestDb t;

    HeaderChecks()
    {
        t.exec(
            "INSERT INTO CEG (EV, ARFBANK, ARFTIP, BANKNEV) VALUES (2024, 'MKB', 1, 'MKB Bank')");
        t.exec("INSERT INTO PARTNER (PAZON, PNEV1) VALUES ('00012300', 'Vevő Kft')");
    }

    // A new issued invoice of March that passes every check.
    static HeaderCheckInput Invoice()
    {
        HeaderCheckInput in;
        in.journal.code = "K1";
        in.journal.kind = "KI";
        in.year = 2024;
        in.numberText = "K1\\0042";
        in.month = 3;
        in.fulfilment = QDate(2024, 3, 5);
        in.voucherDate = QDate(2024, 3, 10);
        in.dueDate = QDate(2024, 3, 18);
        in.currency = "HUF";
        in.kind = "KI";
        in.partner = "000123-00";
        in.directionText = kReceiptText;
        in.companyName = "Teszt Kft";
        return in;
    }
};

TEST_F(HeaderChecks, EachRuleGivesItsFinding)
{
    struct Case {
        const char *name;
        std::function<void(HeaderCheckInput &)> change;
        const char *prepare; // SQL run before the check
        HeaderAnswer answer; // to the questions
        QStringList findings;
        const char *outcome;
    };
    auto source = [](HeaderCheckInput &in) { in.sourceNumber = "SZ-1"; };
    const char *otherWithSource = "INSERT INTO BIZFEJ (EV, TIPUS, BIZSZAM, EBIZSZAM, DATUM1) "
                                  "VALUES (2024, 'B1', 'B1/0009', 'SZ-1', '2024-03-01')";
    const Case cases[] = {
        {"all well", [](HeaderCheckInput &) {}, nullptr, HeaderAnswer::Ok, {}, "passed"},
        {"empty number",
         [](HeaderCheckInput &in) { in.numberText = ""; },
         nullptr,
         HeaderAnswer::Ok,
         {"Error: A bizonylatszám nem lehet üres!"},
         "failed"},
        {"blank inside the number",
         [](HeaderCheckInput &in) { in.numberText = "K1 0042"; },
         nullptr,
         HeaderAnswer::Ok,
         {"Error: A bizonylatszámban nem lehet szóköz!"},
         "failed"},
        {"taken number",
         [](HeaderCheckInput &) {},
         "INSERT INTO BIZFEJ (EV, TIPUS, BIZSZAM) VALUES (2024, 'K1', 'K1/0042')",
         HeaderAnswer::Ok,
         {"Error: Már van ilyen bizonylat -> Number"},
         "failed"},
        {"taken number in a field the user cannot change",
         [](HeaderCheckInput &in) { in.numberEnabled = false; },
         "INSERT INTO BIZFEJ (EV, TIPUS, BIZSZAM) VALUES (2024, 'K1', 'K1/0042')",
         HeaderAnswer::Ok,
         {},
         "passed"},
        {"automatic numbering checks no number",
         [](HeaderCheckInput &in) {
             in.journal.autoNumbering = true;
             in.numberText = "";
         },
         nullptr,
         HeaderAnswer::Ok,
         {},
         "passed"},
        {"source number of another voucher, corrected",
         source,
         otherWithSource,
         HeaderAnswer::Correct,
         {"Duplicate: B1 B1/0009 -> SourceNumber"},
         "failed"},
        {"source number of another voucher, stored anyway",
         source,
         otherWithSource,
         HeaderAnswer::StoreAnyway,
         {"Duplicate: B1 B1/0009"},
         "passed"},
        {"source number of another voucher, not stored: nothing more is checked",
         [](HeaderCheckInput &in) {
             in.sourceNumber = "SZ-1";
             in.month = 15;
         },
         otherWithSource,
         HeaderAnswer::DoNotStore,
         {"Duplicate: B1 B1/0009"},
         "declined"},
        {"source number of the voucher itself",
         [](HeaderCheckInput &in) {
             in.mode = HeaderMode::Modify;
             in.journal.code = "B1";
             in.storedNumber = "B1/0009";
             in.sourceNumber = "SZ-1";
         },
         otherWithSource,
         HeaderAnswer::Ok,
         {},
         "passed"},
        {"month 15",
         [](HeaderCheckInput &in) { in.month = 15; },
         nullptr,
         HeaderAnswer::Ok,
         {"Error: nem jó a hónap adat! -> Month"},
         "failed"},
        {"due date before the voucher date, corrected",
         [](HeaderCheckInput &in) { in.dueDate = QDate(2024, 3, 9); },
         nullptr,
         HeaderAnswer::Yes,
         {"Question: Figyelmeztetés -> DueDate"},
         "failed"},
        {"due date before the voucher date, kept",
         [](HeaderCheckInput &in) { in.dueDate = QDate(2024, 3, 9); },
         nullptr,
         HeaderAnswer::No,
         {"Question: Figyelmeztetés -> DueDate"},
         "passed"},
        {"no currency",
         [](HeaderCheckInput &in) { in.currency = " "; },
         nullptr,
         HeaderAnswer::Ok,
         {"Error: Pénznem nincs megadva! -> Currency"},
         "failed"},
        {"year before the voucher date, corrected",
         [](HeaderCheckInput &in) {
             in.voucherDate = QDate(2025, 1, 2);
             in.dueDate = QDate(2025, 1, 10);
         },
         nullptr,
         HeaderAnswer::Yes,
         {"Question: A könyvelési év korábbi, mint a bizonylat kelte! -> VoucherDate"},
         "failed"},
        {"year before the voucher date, kept",
         [](HeaderCheckInput &in) {
             in.voucherDate = QDate(2025, 1, 2);
             in.dueDate = QDate(2025, 1, 10);
         },
         nullptr,
         HeaderAnswer::No,
         {"Question: A könyvelési év korábbi, mint a bizonylat kelte!"},
         "passed"},
        {"unknown partner",
         [](HeaderCheckInput &in) { in.partner = "999999-00"; },
         nullptr,
         HeaderAnswer::Ok,
         {"Error: Nem jó partner kód! -> Partner"},
         "failed"},
        {"invoice without a partner",
         [](HeaderCheckInput &in) { in.partner = ""; },
         nullptr,
         HeaderAnswer::Ok,
         {"Error: Partnert meg kell adni! -> Partner"},
         "failed"},
        {"opening voucher without a partner",
         [](HeaderCheckInput &in) {
             in.partner = "";
             in.kind = "NY";
         },
         nullptr,
         HeaderAnswer::Ok,
         {},
         "passed"},
        {"closed month",
         [](HeaderCheckInput &) {},
         "INSERT INTO PKOD VALUES ('HO', '2024', 'NNNINNNNNNNNNNN')",
         HeaderAnswer::Ok,
         {"Error: lezárt hónap! -> Month"},
         "failed"},
        {"fulfilment outside the month, corrected",
         [](HeaderCheckInput &in) { in.month = 4; },
         nullptr,
         HeaderAnswer::Yes,
         {"Question: Figyelmeztetés -> Month"},
         "failed"},
        {"fulfilment outside the month, kept",
         [](HeaderCheckInput &in) { in.month = 4; },
         nullptr,
         HeaderAnswer::No,
         {"Question: Figyelmeztetés"},
         "passed"},
        {"month 14 asks nothing of the fulfilment",
         [](HeaderCheckInput &in) { in.month = 14; },
         nullptr,
         HeaderAnswer::Yes,
         {},
         "passed"},
        {"cash voucher without a direction",
         [](HeaderCheckInput &in) {
             in.journal.kind = "PT";
             in.kind = "PT";
             in.directionText = "";
         },
         nullptr,
         HeaderAnswer::Ok,
         {"Error: Irányt kötelező megadni! -> Direction"},
         "failed"},
        {"no company row of the year",
         [](HeaderCheckInput &) {},
         "DELETE FROM CEG",
         HeaderAnswer::Ok,
         {"Notice: Kérem, hogy a Beállitások/Cégfüggő beállitások/Cégadatok"},
         "passed"},
        {"a viewed voucher checks no field",
         [](HeaderCheckInput &in) {
             in.mode = HeaderMode::View;
             in.numberText = "";
             in.month = 15;
             in.currency = "";
             in.partner = "";
         },
         nullptr,
         HeaderAnswer::Ok,
         {},
         "passed"},
        {"the later checks run after a failed one",
         [](HeaderCheckInput &in) {
             in.numberText = "";
             in.currency = "";
             in.month = 4;
         },
         nullptr,
         HeaderAnswer::No,
         {"Error: A bizonylatszám nem lehet üres!", "Error: Pénznem nincs megadva! -> Currency",
          "Question: Figyelmeztetés"},
         "failed"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        t.exec("DELETE FROM BIZFEJ");
        t.exec("DELETE FROM PKOD");
        t.exec("DELETE FROM CEG");
        t.exec("INSERT INTO CEG (EV, ARFBANK, ARFTIP, BANKNEV) VALUES (2024, 'MKB', 1, 'MKB "
               "Bank')");
        if (c.prepare)
            t.exec(c.prepare);
        HeaderCheckInput in = Invoice();
        c.change(in);
        const HeaderCheckRun run = CheckHeaderFields(t.db, in, Answering(c.answer));
        EXPECT_EQ(Described(run), c.findings);
        EXPECT_STREQ(OutcomeName(run.outcome), c.outcome);
    }
}

TEST_F(HeaderChecks, TheRunHandsTheRateAndDirectionToTheDriver)
{
    struct Case {
        const char *name;
        std::function<void(HeaderCheckInput &)> change;
        const char *handed; // direction, forint, rate bank, rate kind, reserved, bank name
    };
    const Case cases[] = {
        {"issued invoice in forints", [](HeaderCheckInput &) {}, "F 1 MKB E 0 MKB Bank"},
        {"payment in euros",
         [](HeaderCheckInput &in) {
             in.directionText = kPaymentText;
             in.currency = "EUR";
         },
         "L 0 MKB E 0 MKB Bank"},
        {"forints written FT", [](HeaderCheckInput &in) { in.currency = "FT "; },
         "F 1 MKB E 0 MKB Bank"},
        {"the customer's issued invoice at a rate of its own",
         [](HeaderCheckInput &in) { in.companyName = "VELMORA Zrt"; }, "F 1 A_egyedi E 0 MKB Bank"},
        {"the customer's received invoice",
         [](HeaderCheckInput &in) {
             in.companyName = "VELMORA Zrt";
             in.kind = "BE";
             in.directionText = kPaymentText;
         },
         "L 1 MKB E 0 MKB Bank"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HeaderCheckInput in = Invoice();
        c.change(in);
        const HeaderCheckRun run = CheckHeaderFields(t.db, in, Answering(HeaderAnswer::No));
        EXPECT_EQ(QString("%1 %2 %3 %4 %5 %6")
                      .arg(run.vatDirection)
                      .arg(int(run.forint))
                      .arg(run.rateBank, run.rateKind)
                      .arg(int(run.companyReserved))
                      .arg(run.companyBankName),
                  c.handed);
    }
    t.exec("UPDATE CEG SET TARTALEK='x', ARFTIP=0");
    const HeaderCheckRun run = CheckHeaderFields(t.db, Invoice(), Answering(HeaderAnswer::No));
    EXPECT_TRUE(run.companyReserved);
    EXPECT_EQ(run.rateKind, "K");
}

TEST(HeaderTaxNumberCheck, ADomesticNumberMustBeGivenAndValid)
{
    enum class Online { None, Valid, Invalid, Fails };
    struct Case {
        const char *name;
        const char *country, *tax;
        Online online;
        HeaderAnswer answer;
        QStringList findings;
        const char *outcome;
        QStringList queried;
    };
    const QString question = "Question: A megadott adószám nem érvényes belföldi adószám!";
    const Case cases[] = {
        {"no number, stored anyway",
         "HU",
         " ",
         Online::None,
         HeaderAnswer::Yes,
         {question},
         "passed",
         {}},
        {"no number, not stored",
         "",
         "",
         Online::Valid,
         HeaderAnswer::No,
         {question},
         "stopped",
         {}},
        {"foreign partner without a number",
         "de",
         "",
         Online::Invalid,
         HeaderAnswer::No,
         {},
         "passed",
         {}},
        {"number without the online client",
         "HU",
         "12345678-2-42",
         Online::None,
         HeaderAnswer::No,
         {},
         "passed",
         {}},
        {"valid number",
         "hu",
         " 12345678-2-42",
         Online::Valid,
         HeaderAnswer::No,
         {},
         "passed",
         {"12345678"}},
        {"invalid number",
         "",
         "12345678-2-42",
         Online::Invalid,
         HeaderAnswer::No,
         {question},
         "stopped",
         {"12345678"}},
        {"a failed query leaves it to the user",
         "HU",
         "12345678-2-42",
         Online::Fails,
         HeaderAnswer::Yes,
         {"Notice: " + kNavQueryFailed + "\nHiba", question},
         "passed",
         {"12345678"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList queried;
        std::function<bool(const QString &)> valid;
        if (c.online != Online::None)
            valid = [&queried, online = c.online](const QString &tax) {
                queried << tax;
                if (online == Online::Fails)
                    throw NavError(NavError::Kind::Service, "Hiba");
                return online == Online::Valid;
            };
        const HeaderCheckRun run =
            CheckHeaderTaxNumber(c.country, c.tax, valid, Answering(c.answer));
        EXPECT_EQ(Described(run), c.findings);
        EXPECT_STREQ(OutcomeName(run.outcome), c.outcome);
        EXPECT_EQ(queried, c.queried);
    }
}

} // namespace
