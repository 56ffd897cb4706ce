// The VAT checks on small books: the technical check's merge of statement
// lines and removal of headerless lines (read back, also after a forced
// failure and beside a running statement), the comparison with the VAT
// accounts, the VAT to be split and the credit notes' signs.
#include "core/sql/namedlock.h"
#include "core/sql/sqlhelpers.h"
#include "listings/checks/checks.h"
#include "tests/listings/checks/checkbook.h"

#include <gtest/gtest.h>

using namespace wz;

namespace {

class VatChecks : public ::testing::Test {
protected:
    wztest::CheckBook book;

    // A VAT line: journal, number, type, forint VAT (gross the same in
    // currency unless more says otherwise).
    void vat(const QString &table, const QString &journal, const QString &number, int seq,
             const QString &type, double vatFt, QMap<QString, QString> more = {}, int year = 2024)
    {
        more.insert("EV", QString::number(year));
        more.insert("NAPLO", book.q(journal));
        more.insert("BIZSZAM", book.q(number));
        more.insert("SORSZAM", QString::number(seq));
        more.insert("AFATIPUS", book.q(type));
        more.insert("AFAFT", QString::number(vatFt, 'f', 2));
        if (!more.contains("BRUTTODEV"))
            more.insert("BRUTTODEV", QString::number(vatFt, 'f', 2));
        book.row(table, more);
    }
    QStringList statementRows()
    {
        return book.rows("SELECT NAPLO, BIZSZAM, SORSZAM, BRUTTODEV, NETTOFT, AFAFT FROM AFA2013"
                         " ORDER BY NAPLO, BIZSZAM, SORSZAM, BRUTTODEV");
    }
};

TEST_F(VatChecks, Check2MergesStatementDuplicatesAndDeletesHeaderlessLines)
{
    book.exec("CREATE TABLE AFA2013 LIKE AFA2002");
    for (const char *n : {"0001", "0002", "0003", "0004"})
        book.head("K1", n, "KI");
    struct Line {
        const char *number;
        int seq;
        double amount;
    };
    // 0001: three equal but the amounts; 0002: two that cancel; 0003: two
    // that differ in their line number; 0004: two whose gross is under a
    // forint, merged and kept.
    for (const Line &l : {Line{"0001", 1, 100}, Line{"0001", 1, 200}, Line{"0001", 1, 300},
                          Line{"0002", 1, 50}, Line{"0002", 1, -50}, Line{"0003", 1, 70},
                          Line{"0003", 2, 70}, Line{"0004", 1, 0.2}, Line{"0004", 1, 0.2}})
        vat("AFA2013", "K1", l.number, l.seq, "N27", l.amount,
            {{"NETTOFT", QString::number(l.amount * 2)}, {"TENYLKIMUT", "'2024Q1'"}});
    vat("AFA2002", "K1", "0001", 1, "N27", 10);
    vat("AFA2002", "K9", "0009", 1, "N27", 10);
    vat("AFA2002", "K9", "0009", 2, "A5", 20);

    CheckOutcome o = RunCheck2(book.db, book.target, 2024);
    EXPECT_EQ(statementRows(), (QStringList{"K1|0001|1|600|1200|600", "K1|0003|1|70|140|70",
                                            "K1|0003|2|70|140|70", "K1|0004|1|0.4|0.8|0.4"}));
    EXPECT_EQ(book.rows("SELECT NAPLO, BIZSZAM FROM AFA2002"), QStringList{"K1|0001"});
    EXPECT_EQ(book.values("Hszur2", "MUVELET"),
              (QStringList{"törölve", "törölve", "többszörözött rekordok törölve",
                           "felesleges 0 összegű sor törölve", "többszörözött rekordok törölve"}));
    EXPECT_EQ(book.values("Hszur2", "BIZSZAM"),
              (QStringList{"0009", "0009", "0001", "0002", "0004"}));
    EXPECT_EQ(o.faults, 5);
    EXPECT_TRUE(o.failures.isEmpty());
    EXPECT_FALSE(TableExists(book.db, "tovi_hjav1" + book.target.workstationKey));

    // Merged: a second run finds nothing.
    EXPECT_EQ(RunCheck2(book.db, book.target, 2024).faults, 0);
}

TEST_F(VatChecks, Check2UpTo2012ListsDuplicatesWithoutMerging)
{
    book.head("K1", "0001", "KI", 2012);
    vat("AFA2002", "K1", "0001", 1, "N27", 100, {}, 2012);
    vat("AFA2002", "K1", "0001", 1, "N27", 100, {}, 2012);
    vat("AFA2002", "K9", "0001", 1, "N27", 5, {}, 2012);

    CheckOutcome o = RunCheck2(book.db, book.target, 2012);
    EXPECT_EQ(book.values("Hszur2", "MUVELET"), (QStringList{"törölve", "nem történt javítás"}));
    EXPECT_EQ(book.rows("SELECT NAPLO, BRUTTODEV FROM AFA2002"), (QStringList{"K1|100", "K1|100"}));
    EXPECT_EQ(o.faults, 2);
}

TEST_F(VatChecks, Check2FailingMergeLeavesTheStatementLinesAsTheyWere)
{
    book.exec("CREATE TABLE AFA2013 LIKE AFA2002");
    for (const char *n : {"0001", "0002", "0003"}) {
        book.head("K1", n, "KI");
        vat("AFA2013", "K1", n, 1, "N27", 300);
        vat("AFA2013", "K1", n, 1, "N27", 477);
    }
    const QStringList before = statementRows();
    // The third group's merged line cannot be stored.
    book.exec("CREATE TRIGGER afa2013_nem BEFORE INSERT ON AFA2013 FOR EACH ROW"
              " IF NEW.BIZSZAM='0003' AND NEW.BRUTTODEV=777 THEN"
              " SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='nem'; END IF");
    EXPECT_THROW(RunCheck2(book.db, book.target, 2024), EDatabaseError);
    EXPECT_EQ(statementRows(), before);
    EXPECT_FALSE(book.db.InTransaction());

    // Beside a running VAT statement the check is refused.
    book.exec("DROP TRIGGER afa2013_nem");
    TUniSQLDatabase other;
    book.Configure(other);
    other.Connect();
    TNamedRunLock statement(other, VatStatementRunName);
    ASSERT_TRUE(statement.Held());
    try {
        RunCheck2(book.db, book.target, 2024);
        ADD_FAILURE() << "not refused";
    } catch (const CheckInputError &e) {
        EXPECT_EQ(e.Message(), kVatStatementBusy);
    }
    EXPECT_EQ(statementRows(), before);
}

TEST_F(VatChecks, Check3ComparesTheCountedShareWithTheBooks)
{
    struct Case {
        const char *number;
        const char *type;
        double vatFt;
        double books; // 0: no VAT line in the books
        bool listed;
    };
    const Case cases[] = {
        {"0001", "N27", 100, -100.5, false}, // signs ignored, 0.5 within 0.6
        {"0002", "N27", 100, 100.7, true},   {"0003", "TEL", 1000, 0, true}, // counts 700
        {"0004", "TEL", -1000, 0, false},                                    // counts nothing
        {"0005", "TEL7", -1000, 0, true},                                    // counts -700
        {"0006", "TEL", 1000, 700, false},   {"0007", "XYZ", 500, 0, false}, // takes no part
    };
    for (const Case &c : cases) {
        vat("AFA2002", "V1", c.number, 1, c.type, c.vatFt, {{"FL", "'L'"}});
        if (c.books != 0)
            book.line("V1", c.number, 1, "4661", "4540", c.books);
    }
    // A move between VAT accounts does not count.
    book.line("V1", "0006", 2, "4661", "4680", 5000);
    // A cancelled voucher keeps its analytics and its VAT line still counts.
    vat("AFA2002", "V1", "0008", 1, "N27", 100, {{"FL", "'L'"}});
    book.line("V1", "0008", 1, "4661", "4540", 100, 2024, {{"HIBAJEL", "'S'"}});

    CheckOutcome o = RunCheck3(book.db, book.target, 2024);
    QStringList listed;
    for (const Case &c : cases)
        if (c.listed)
            listed << c.number;
    EXPECT_EQ(book.values("Hszur3", "BIZSZAM"), listed);
    EXPECT_EQ(book.values("Hszur3", "AFAFT"), (QStringList{"100.00", "700.00", "-700.00"}));
    EXPECT_EQ(book.values("Hszur3", "KONYVELT"), (QStringList{"100.70", "", ""}));
    EXPECT_EQ(o.faults, 3);
    const QString key = book.target.workstationKey;
    for (const char *t : {"TOVIELL", "GTOVIELL", "TOVIELL2", "GTOVIELL2"})
        EXPECT_FALSE(TableExists(book.db, t + key)) << t;
}

TEST_F(VatChecks, Check23ListsVouchersWhoseSplitFlagAndPostingDisagree)
{
    for (const char *n : {"0001", "0002", "0003", "0004"})
        book.head("B1", n, "BE");
    vat("AFA2002", "B1", "0001", 1, "N27", 27, {{"MEGOSZT", "'I'"}});
    book.line("B1", "0001", 1, "4662", "4540", 27);
    vat("AFA2002", "B1", "0002", 1, "N27", 27, {{"MEGOSZT", "'I'"}});
    book.line("B1", "0002", 1, "4661", "4540", 27);
    vat("AFA2002", "B1", "0003", 1, "N27", 27);
    book.line("B1", "0003", 1, "4663", "4540", 27);
    vat("AFA2002", "B1", "0004", 1, "AM", 27, {{"MEGOSZT", "'I'"}});
    book.line("B1", "0004", 1, "4661", "4540", 27);

    CheckOutcome o = RunCheck23(book.db, book.target, 2024, "4662", "4663", QDate(2024, 5, 6));
    EXPECT_EQ(book.values("HSZUR23", "BIZSZAM"), (QStringList{"0002", "0003"}));
    EXPECT_EQ(book.values("HSZUR23", "HIBA"),
              (QStringList{"KONTIROZÁS SZERINT NEM MEGOSZTANDÓ", "ÁFA KÉPERNYŐN NEM MEGOSZTANDÓ"}));
    EXPECT_EQ(book.values("HSZUR23", "TABLODATUM"), QStringList{"2024.05.06"});
    EXPECT_EQ(o.faults, 2);
}

TEST_F(VatChecks, Check25TurnsTheChosenScopePositiveAndListsTheRest)
{
    book.head("R1", "0001", "BJ");
    book.head("R1", "0002", "BJ");
    book.head("K1", "0001", "KI");
    vat("AFA2002", "R1", "0001", 1, "N27", -27, {{"NETTODEV", "-100"}});
    vat("AFA2002", "R1", "0002", 1, "N27", -27, {{"TENYLKIMUT", "'2024Q1'"}});
    vat("AFA2002", "K1", "0001", 1, "N27", -27);

    EXPECT_THROW(RunCheck25(book.db, book.target, 2024, true, true), CheckInputError);
    EXPECT_THROW(RunCheck25(book.db, book.target, 2007, false, false), CheckInputError);
    CheckOutcome o = RunCheck25(book.db, book.target, 2024, false, false);
    EXPECT_EQ(o.faults, 2);
    EXPECT_TRUE(o.notices.isEmpty());

    o = RunCheck25(book.db, book.target, 2024, true, false);
    EXPECT_EQ(book.rows("SELECT NAPLO, BIZSZAM, AFAFT, BRUTTODEV, NETTODEV FROM AFA2002"
                        " ORDER BY NAPLO, BIZSZAM"),
              (QStringList{"K1|0001|-27|-27|0", "R1|0001|27|27|100", "R1|0002|-27|-27|0"}));
    EXPECT_EQ(book.values("Hszur25", "BIZSZAM"), QStringList{"0002"});
    ASSERT_EQ(o.notices.size(), 1);
    EXPECT_EQ(o.notices[0].text, "Levonható helyesbítések javítása elkészült");
}

} // namespace
