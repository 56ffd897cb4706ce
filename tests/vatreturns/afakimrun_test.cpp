// Option program A's VAT listing of the years to 2012 against a company of
// the test's own: the period ids and month locks, the final listing that
// closes its vouchers, the lines as the engine gets them, and the refusals
// that change nothing.
#include "tests/support/golden.h"
#include "tests/support/scripteddialogs.h"
#include "tests/vatreturns/afakimfixture.h"
#include "vatstatement/vatclosing.h"
#include "vatstatement/vatstatementrun.h"

using namespace wz;
using namespace afakimtest;

namespace {

// Every table the company database holds, with its rows, as text.
QStringList Everything(wztest::CompanyDb &company)
{
    QStringList all;
    for (const QString &table : company.rows("SHOW TABLES"))
        all << table + ": " + company.rows("SELECT * FROM `" + table + "`").join(" / ");
    return all;
}

TEST_F(AfakimListing, EachKindOfPeriodHasItsIdAndLocksItsMonths)
{
    const struct {
        QDate start, end;
        const char *id;
        const char *locks; // KODTIP|KODAZ|KODMEGN
    } cases[] = {
        {{2010, 3, 1}, {2010, 3, 31}, "2010H03", "AL|2010|NNNINNNNNNNNNNNN"},
        {{2010, 3, 16}, {2010, 3, 31}, "2010K03B", "A2|2010|NNNINNNNNNNNNNNN"},
        {{2010, 3, 1}, {2010, 3, 15}, "2010K03A", "A1|2010|NNNINNNNNNNNNNNN"},
        {{2010, 1, 1}, {2010, 3, 31}, "2010N1", "AL|2010|NIIINNNNNNNNNNNN"},
        {{2010, 1, 1}, {2010, 12, 31}, "2010", "AL|2010|NIIIIIIIIIIIINNN"},
        {{2010, 2, 1}, {2010, 4, 30}, "20100204", "AL|2010|NNIIINNNNNNNNNNN"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(MakeVatPeriodId(c.start.toString("yyyyMMdd"), c.end.toString("yyyyMMdd")),
                  QString(c.id).leftJustified(15));
        company.exec("DELETE FROM PKOD");
        EXPECT_EQ(list(TVatStatementKind::NewFinal, c.start, c.end), TAfakimOutcome::Listed);
        EXPECT_EQ(company.rows("SELECT KODTIP, KODAZ, KODMEGN FROM PKOD WHERE KODTIP<>'B6'"),
                  QStringList{c.locks});
        // The closing stores what the period carries forward.
        EXPECT_EQ(company.rows("SELECT KODAZ FROM PKOD WHERE KODTIP='B6'"),
                  QStringList{CarriedVatKey(c.end)});
    }
}

class AfakimFinal : public AfakimListing {
protected:
    AfakimFinal()
    {
        voucher("KI", "0001", "KI", "2010-03-10", 3);
        vatLine("KI", "0001", 1, "N", "F", "20100310", 1000.40, 270.30);
        vatLine("KI", "0001", 2, "N", "F", "20100405", 500, 125);
        vatLine("KI", "0001", 3, "N", "F", "20100301", 300.40, 75.10, "2010H02");
        // A voucher closed in February stays out of March.
        voucher("KI", "0002", "KI", "2010-02-15", 2);
        vatLine("KI", "0002", 1, "N", "F", "20100215", 200.40, 50.10, "2010H02");
    }
    QStringList lines()
    {
        return company.rows("SELECT NAPLO, BIZSZAM, SORSZAM, TENYLKIMUT, NETTOFT, AFAFT, BRUTTOFT "
                            "FROM AFA2002 ORDER BY NAPLO, BIZSZAM, SORSZAM");
    }
};

TEST_F(AfakimFinal, AFinalListingClosesEveryOpenLineOfItsVouchersRoundedAndLocksItsMonth)
{
    const QDate start(2010, 3, 1), end(2010, 3, 31);
    const QStringList before = lines();
    ASSERT_EQ(list(TVatStatementKind::NewInformative, start, end), TAfakimOutcome::Listed);
    EXPECT_EQ(delivered, QStringList{"KI|0001|F N|2010H03|1000|270|"});
    // An informative listing reads whole forints and leaves the lines alone.
    EXPECT_EQ(lines(), before);
    EXPECT_EQ(company.rows("SELECT * FROM PKOD"), QStringList{});

    ASSERT_EQ(list(TVatStatementKind::NewFinal, start, end), TAfakimOutcome::Listed);
    EXPECT_EQ(delivered, QStringList{"KI|0001|F N|2010H03|1000|270|"});
    EXPECT_EQ(
        lines(),
        QStringList({"KI|0001|1|2010H03|1000|270|1270", "KI|0001|2|2010H03|500|125|625",
                     "KI|0001|3|2010H02|300.4|75.1|375.5", "KI|0002|1|2010H02|200.4|50.1|250.5"}));
    EXPECT_EQ(company.rows("SELECT KODTIP, KODAZ, KODMEGN FROM PKOD WHERE KODTIP<>'B6'"),
              QStringList{"AL|2010|NNNINNNNNNNNNNNN"});
    EXPECT_EQ(company.rows("SHOW TABLES LIKE '%LSTA'"), QStringList{});

    // The repeat lists what the closing took, the April line as April's.
    ASSERT_EQ(list(TVatStatementKind::Repetition, start, end), TAfakimOutcome::Listed);
    EXPECT_EQ(delivered,
              QStringList({"KI|0001|F N|2010H03|1000|270|", "KI|0001|F N|2010H04|500|125|"}));
    EXPECT_EQ(company.value("SELECT COUNT(*) FROM AFA2002 WHERE TENYLKIMUT='2010H03'"), "2");

    // The period closed, a new final listing finds nothing left.
    ASSERT_EQ(list(TVatStatementKind::NewFinal, start, end), TAfakimOutcome::Listed);
    EXPECT_EQ(delivered, QStringList{});
    EXPECT_EQ(lines()[0], "KI|0001|1|2010H03|1000|270|1270");
}

TEST_F(AfakimFinal, RefusalsChangeNothing)
{
    const QStringList before = Everything(company);
    EXPECT_EQ(list(TVatStatementKind::NewFinal, {2012, 12, 1}, {2013, 1, 31}),
              TAfakimOutcome::OutsideYears);
    {
        wztest::ScriptedDialogs dialogs;
        dialogs.no(AfakimAcrossYearsText);
        EXPECT_EQ(list(TVatStatementKind::NewFinal, {2010, 12, 1}, {2011, 1, 31}),
                  TAfakimOutcome::Declined);
    }
    // A year without its definition file.
    EXPECT_EQ(list(TVatStatementKind::NewFinal, {2011, 3, 1}, {2011, 3, 31}),
              TAfakimOutcome::NoDefinition);
    EXPECT_EQ(Everything(company), before);
}

// Two months (a month range, no regrouping: the rows sort by their dates).
class AfakimLines : public AfakimListing {
protected:
    AfakimLines()
    {
        partner("P1", "Első Partner");
        partner("P2", "Második Partner");
        partner("P3", "Harmadik Partner");
        // Two lines alike make one; a line of another type between splits them.
        voucher("KI", "0001", "KI", "2010-03-05", 3);
        vatLine("KI", "0001", 1, "N", "F", "20100305", 100, 25);
        vatLine("KI", "0001", 2, "N", "F", "20100305", 200, 50);
        voucher("KI", "0002", "KI", "2010-03-10", 3);
        vatLine("KI", "0002", 1, "N", "F", "20100310", 100, 25);
        vatLine("KI", "0002", 2, "ALM", "F", "20100311", 10, 0, {}, 2010, "0");
        vatLine("KI", "0002", 3, "N", "F", "20100312", 200, 50);
        voucher("K1", "0001", "KI", "2010-03-06", 3);
        vatLine("K1", "0001", 1, "N", "F", "20100306", 40, 10);
        // Credit notes: an issued one turns negative; a received one only
        // when fulfilled before 2008.
        voucher("KJ", "0001", "KJ", "2010-03-15", 3);
        vatLine("KJ", "0001", 1, "N", "F", "20100315", 100, 25);
        voucher("BJ", "0001", "BJ", "2007-12-15", 12, 2007);
        vatLine("BJ", "0001", 1, "N", "L", "20071215", 100, 20, {}, 2007, "20");
        voucher("BJ", "0002", "BJ", "2008-03-15", 3, 2008);
        vatLine("BJ", "0002", 1, "N", "L", "20080315", 100, 20, {}, 2008, "20");
        // General vouchers: crediting 466 reverses with that line's partner;
        // debiting 466 keeps the sign and takes the last line's partner.
        voucher("VE", "0001", "VE", "2010-03-20", 3);
        vatLine("VE", "0001", 1, "N", "L", "20100320", 100, 25);
        postingLine("VE", "0001", 1, "311", "911", "P1");
        postingLine("VE", "0001", 2, "111", "466", "P2");
        postingLine("VE", "0001", 3, "111", "911", "P3");
        voucher("VE", "0002", "VE", "2010-03-21", 3);
        vatLine("VE", "0002", 1, "N", "L", "20100321", 100, 25);
        postingLine("VE", "0002", 1, "466", "454", "P1");
        postingLine("VE", "0002", 2, "454", "384", "P3");
        // An unpaid telephone invoice: its line, and 70 % of it as unpaid.
        voucher("BE", "0001", "BE", "2010-03-02", 3);
        vatLine("BE", "0001", 1, "TEL", "L", "20100302", 1000, 250);
        postingLine("BE", "0001", 1, "529", "454", "P2", 1250);
    }
};

TEST_F(AfakimLines, LinesAreMergedSignedAndGivenTheirPartner)
{
    ASSERT_EQ(list(TVatStatementKind::NewInformative, {2010, 2, 1}, {2010, 3, 31},
                   [](TVatStatementInputs &in) { in.Options.KIFIZETETLEN = true; }),
              TAfakimOutcome::Listed);
    // Lines of earlier periods still open come first.
    EXPECT_EQ(delivered, QStringList({
                             "BJ|0001|L N|2007H12|-100|-20|",
                             "BJ|0002|L N|2008H03|100|20|",
                             "KI|0001|F N|20100203|300|75|",
                             "K1|0001|F N|20100203|40|10|",
                             "KI|0002|F N|20100203|100|25|",
                             "KI|0002|F AM|20100203|10|0|",
                             "KI|0002|F N|20100203|200|50|",
                             "KJ|0001|F N|20100203|-100|-25|",
                             "BE|0001|L TEL|20100203|1000|250|Második Partner",
                             "VE|0001|L N|20100203|-100|-25|Második Partner",
                             "VE|0002|L N|20100203|100|25|Harmadik Partner",
                             "BE|0001|L KFA|20100203|700|175|Második Partner",
                         }));
    // The old type is mended in the voucher's own line.
    EXPECT_EQ(company.value("SELECT AFATIPUS FROM AFA2002 WHERE NAPLO='KI' AND BIZSZAM='0002' "
                            "AND SORSZAM=2"),
              "AM");

    // A typed journal lists its own lines only (the form turns "k1" to "K1").
    ASSERT_EQ(list(TVatStatementKind::NewInformative, {2010, 2, 1}, {2010, 3, 31},
                   [](TVatStatementInputs &in) {
                       in.Options.KIFIZETETLEN = true;
                       in.JournalFrom = in.JournalTo = "K1";
                   }),
              TAfakimOutcome::Listed);
    EXPECT_EQ(delivered, QStringList{"K1|0001|F N|20100203|40|10|"});
}

TEST_F(AfakimLines, PartnerNamesMakeTheDetailTwoLinesHigh)
{
    for (const bool names : {false, true}) {
        SCOPED_TRACE(names);
        ASSERT_EQ(list(TVatStatementKind::NewInformative, {2010, 2, 1}, {2010, 3, 31},
                       [names](TVatStatementInputs &in) {
                           in.Options.KIFIZETETLEN = true;
                           in.Options.PARTNER = names;
                       }),
                  TAfakimOutcome::Listed);
        EXPECT_EQ(detailHeight, names ? 30 : 15);
        EXPECT_EQ(report("AFAAnal").contains("          Harmadik Partner"), names);
    }
    wztest::ExpectGolden(report("AFAAnal"), "tests/vatreturns/golden", "afakim_lines.xml");
}

TEST_F(AfakimListing, ByPostingMonthEarlierLinesAreOfEarlierYearsOrEarlierMonths)
{
    const struct {
        const char *number;
        int year, month;
    } vouchers[] = {{"0101", 2010, 3}, {"0102", 2009, 3}, {"0103", 2009, 5},
                    {"0104", 2010, 2}, {"0105", 2010, 4}, {"0106", 2011, 3}};
    for (const auto &v : vouchers) {
        const QDate date(v.year, v.month, 10);
        voucher("KI", v.number, "KI", date.toString("yyyy-MM-dd"), v.month, v.year);
        vatLine("KI", v.number, 1, "N", "F", date.toString("yyyyMMdd"), 100, 25, {}, v.year);
    }
    auto byMonth = [](TVatStatementInputs &in) { in.ByPerformanceDate = false; };
    TAfakimEngine engine(company.db, folder(), privateDir());
    engine.In = inputs(TVatStatementKind::NewInformative, {2010, 3, 1}, {2010, 3, 31});
    byMonth(engine.In);
    TAfakimRun run(company.db, engine);
    run.MakeRowTable();
    run.FillRows();
    // March 2010 is the period's; the later months and years are not listed.
    EXPECT_EQ(company.rows("SELECT BIZSZAM, ONREV FROM TOVILSTA ORDER BY BIZSZAM"),
              QStringList({"0101|N", "0102|I", "0103|I", "0104|I"}));

    ASSERT_EQ(list(TVatStatementKind::NewInformative, {2010, 3, 1}, {2010, 3, 31}, byMonth),
              TAfakimOutcome::Listed);
    EXPECT_EQ(delivered,
              QStringList({"KI|0104|F N|2010H02|100|25|", "KI|0102|F N|2009H03|100|25|",
                           "KI|0103|F N|2009H05|100|25|", "KI|0101|F N|2010H03|100|25|"}));
}

TEST_F(AfakimListing, AnEmptyPeriodStillWritesBothReports)
{
    ASSERT_EQ(list(TVatStatementKind::NewInformative, {2010, 3, 1}, {2010, 3, 31}),
              TAfakimOutcome::Listed);
    EXPECT_EQ(delivered, QStringList{});
    wztest::ExpectGolden(report("AFAAnal"), "tests/vatreturns/golden", "afakim_empty_anal.xml");
    wztest::ExpectGolden(report("AFA65"), "tests/vatreturns/golden", "afakim_empty_65.xml");
}

} // namespace
