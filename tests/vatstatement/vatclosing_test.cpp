// The month locks of the VAT closings and the release of final statements,
// against a company database of the test's own.
#include "vatstatement/vatclosing.h"

#include "core/sql/namedlock.h"
#include "tests/support/companydb.h"
#include "vouchers/closing/monthclosing.h"

#include <gtest/gtest.h>

using namespace wz;

namespace {

class VatClosingDb : public ::testing::Test {
protected:
    VatClosingDb()
    {
        company.exec("CREATE TABLE AFA2013 LIKE AFA2002");
        company.exec("CREATE TABLE AFA65 (datumtol char(10), datumig char(10), sorszam integer, "
                     "A numeric(10), B numeric(10), C numeric(10))");
    }

    // One VAT line per closing mark, numbered from 1.
    void markedLines(const QString &table, const QStringList &marks)
    {
        for (int i = 0; i < marks.size(); ++i)
            company.exec(QString("INSERT INTO %1 (EV, NAPLO, BIZSZAM, SORSZAM, TELJDAT, AFATIPUS, "
                                 "NETTOFT, TENYLKIMUT) VALUES (2013, 'BE', '0001', %2, "
                                 "'20130301', 'N27', 100, '%3')")
                             .arg(table)
                             .arg(i + 1)
                             .arg(marks[i]));
    }
    QStringList marks(const QString &table)
    {
        return company.rows("SELECT TENYLKIMUT FROM " + table + " ORDER BY SORSZAM");
    }

    wztest::VoucherTestDb company;
};

TEST_F(VatClosingDb, LockMonthByCodeMarksOneMonthOfTheKindsRow)
{
    LockMonthByCode(company.db, "A1", "2013", 3, "I");
    EXPECT_EQ(company.rows("SELECT KODTIP, KODAZ, KODMEGN FROM PKOD"),
              QStringList{"A1|2013|NNNINNNNNNNNNNNN"});
    LockMonthByCode(company.db, "A1", "2013", 4, "I");
    LockMonthByCode(company.db, "AL", "2013", 12, "I");
    EXPECT_EQ(company.rows("SELECT KODTIP, KODMEGN FROM PKOD ORDER BY KODTIP"),
              (QStringList{"A1|NNNIINNNNNNNNNNN", "AL|NNNNNNNNNNNNINNN"}));

    // Opening a month drops that month's single-entry VAT lines.
    company.exec("CREATE TABLE AFA20021 LIKE AFA2002");
    company.exec("INSERT INTO AFA20021 (SORSZAM, TELJDAT) VALUES (1, '20130315'), "
                 "(2, '20130415')");
    LockMonthByCode(company.db, "A1", "2013", 3, "N");
    EXPECT_EQ(company.value("SELECT KODMEGN FROM PKOD WHERE KODTIP='A1'"), "NNNNINNNNNNNNNNN");
    EXPECT_EQ(company.rows("SELECT SORSZAM FROM AFA20021"), QStringList{"2"});
}

TEST_F(VatClosingDb, ReleaseOpensEveryClosingOfTheYearFromTheMonthOn)
{
    struct Mark {
        const char *id;
        bool inAfa2013, inVoucherLines; // released
    };
    const Mark table[] = {
        {"2013", true, true},       {"2013N1", false, false},   {"2013N2", true, true},
        {"2013N4", true, true},     {"2013H04", false, false},  {"2013H05", true, true},
        {"2013H12", true, true},    {"2013K04B", false, false}, {"2013K05A", true, true},
        {"2013K11B", true, true},   {"20130506", true, false},  {"20131012", true, false},
        {"20130104", false, false}, {"2014", false, false},     {"2012H05", false, false},
        {"2014H05", false, false},
    };
    QStringList ids, stay2013, after2002;
    for (const Mark &m : table) {
        ids << m.id;
        if (!m.inAfa2013)
            stay2013 << m.id;
        after2002 << (m.inVoucherLines ? "" : m.id);
    }
    markedLines("AFA2013", ids);
    markedLines("AFA2002", ids);
    company.exec("INSERT INTO AFA65 (datumtol, datumig, sorszam) VALUES "
                 "('2013.04.01', '2013.04.30', 1), ('2013.05.01', '2013.05.31', 1), "
                 "('2013.10.01', '2013.12.31', 1), ('2014.01.01', '2014.01.31', 1)");

    ReleaseVatClosing(company.db, 2013, 5, false);

    // The emptied AFA2013 lines are gone; the others keep their marks.
    EXPECT_EQ(marks("AFA2013"), stay2013);
    EXPECT_EQ(marks("AFA2002"), after2002);
    EXPECT_EQ(company.rows("SELECT datumtol FROM AFA65 ORDER BY datumtol"),
              (QStringList{"2013.04.01", "2014.01.01"}));
    EXPECT_FALSE(company.db.InTransaction());

    // From January the quarter N1 opens as well.
    ReleaseVatClosing(company.db, 2013, 1, false);
    EXPECT_EQ(marks("AFA2013"), (QStringList{"2014", "2012H05", "2014H05"}));
}

TEST_F(VatClosingDb, OptionAReleasesItsListingsOfTheVoucherLinesOnly)
{
    const struct {
        const char *id;
        bool released;
    } table[] = {
        {"2013", true},      {"2013N1", false},  {"2013N2", true},   {"2013N4", true},
        {"2013H04", false},  {"2013H05", true},  {"2013H12", true},  {"2013K05A", false},
        {"2013K11B", false}, {"20130506", true}, {"20131012", true}, {"20130104", false},
        {"2014", false},     {"2012H05", false}, {"2014H05", false},
    };
    QStringList ids, after;
    for (const auto &m : table) {
        ids << m.id;
        after << (m.released ? "" : m.id);
    }
    markedLines("AFA2013", ids);
    markedLines("AFA2002", ids);
    company.exec("INSERT INTO AFA65 (datumtol, datumig, sorszam) VALUES "
                 "('2013.05.01', '2013.05.31', 1)");

    // May opens its quarter, not the first one; the statement's tables stay.
    ReleaseOptionAVatClosing(company.db, 2013, 5);
    EXPECT_EQ(marks("AFA2002"), after);
    EXPECT_EQ(marks("AFA2013"), ids);
    EXPECT_EQ(company.value("SELECT COUNT(*) FROM AFA65"), "1");
    EXPECT_FALSE(company.db.InTransaction());

    // Another workstation closing holds the run lock.
    TUniSQLDatabase other;
    company.Configure(other);
    TNamedRunLock running(other, VatStatementRunName);
    ASSERT_TRUE(running.Held());
    EXPECT_THROW(ReleaseOptionAVatClosing(company.db, 2013, 1), EVatRunBusy);
    EXPECT_EQ(marks("AFA2002"), after);
}

TEST_F(VatClosingDb, AFailingReleaseIsRolledBackAndABusyStatementBlocksIt)
{
    markedLines("AFA2013", {"2013H05", "2013H06"});
    markedLines("AFA2002", {"2013H05", "2013H06"});

    // Single-entry mode without the single-entry table: nothing changes.
    EXPECT_THROW(ReleaseVatClosing(company.db, 2013, 5, true), EDatabaseError);
    EXPECT_EQ(marks("AFA2013"), (QStringList{"2013H05", "2013H06"}));
    EXPECT_FALSE(company.db.InTransaction());

    // With it, the single-entry lines are released, not the double-entry ones.
    company.exec("CREATE TABLE AFA20021 LIKE AFA2002");
    markedLines("AFA20021", {"2013H05"});
    ReleaseVatClosing(company.db, 2013, 6, true);
    EXPECT_EQ(marks("AFA2013"), QStringList{"2013H05"});
    EXPECT_EQ(marks("AFA20021"), QStringList{"2013H05"});
    EXPECT_EQ(marks("AFA2002"), (QStringList{"2013H05", "2013H06"}));

    // Another workstation building a statement holds the run lock.
    TUniSQLDatabase other;
    company.Configure(other);
    TNamedRunLock running(other, VatStatementRunName);
    ASSERT_TRUE(running.Held());
    try {
        ReleaseVatClosing(company.db, 2013, 1, false);
        FAIL() << "released under a running statement";
    } catch (const EVatRunBusy &e) {
        EXPECT_TRUE(e.Message().contains("ÁFA kimutatást készít")) << e.Message().toStdString();
    }
    EXPECT_EQ(marks("AFA2013"), QStringList{"2013H05"});
}

} // namespace
