// The records of voucher stores under way and their recovery, against the
// test server: a record whose session lives is left alone, the rows a change
// replaces come back exactly, a voucher being saved elsewhere refuses the
// save, and the records never ride on a caller's transaction journal.
#include "core/sql/sqlhelpers.h"
#include "masterdata/postinglines/kontirrekordok.h"
#include "masterdata/voucherstore/pendingstore.h"
#include "masterdata/voucherstore/voucherchange.h"
#include "tests/support/companydb.h"
#include "tests/support/testchild.h"

#include <gtest/gtest.h>

using namespace wz;

namespace {

const VoucherKey kKey{2024, "K1", "K1/0005"};

class PendingStore : public ::testing::Test {
protected:
    wztest::VoucherTestDb t;

    PendingStore()
    {
        t.exec("INSERT INTO BIZTIP (EV, AZON, JELLEG, AUTOSZAM, SZAMFORMA, KOVSZAM) VALUES"
               " (2024, 'K1', 'VE', 'I', 'K1/NNNN', 'K1/0005')");
    }
    void writeVoucher(TUniSQLDatabase &db, const QString &text = "sor")
    {
        SqlExec(db, "INSERT INTO BIZFEJ (EV, TIPUS, BIZSZAM) VALUES (2024, 'K1', 'K1/0005')");
        SqlExec(db,
                "INSERT INTO BIZTET (EV, TIPUS, BIZSZAM, SORSZAM, FT, SZOVEG) VALUES (2024,"
                " 'K1', 'K1/0005', 1, 100, ':T')",
                {{"T", text}});
    }
    QString count(const QString &table) { return t.value("SELECT COUNT(*) FROM " + table); }
    // The other workstation's session ends on the server, as when the
    // machine dies: its locks go, its records stay.
    void endSession(TUniSQLDatabase &other)
    {
        const QString id = SqlValue(other, "SELECT CONNECTION_ID()").value_or("");
        SqlExec(t.db, "KILL CONNECTION " + id);
        ASSERT_TRUE(wztest::WaitUntilConnectionGone(t.db, id));
    }
};

TEST_F(PendingStore, ARecordIsPutRightOnlyOnceItsSessionIsGone)
{
    TUniSQLDatabase other;
    t.Configure(other);
    other.Connect();
    auto pending = TPendingStore::NewVoucher(other, kKey, "K1/0006");
    writeVoucher(other);

    const PendingRecovery live = RecoverPendingStores(t.db);
    EXPECT_EQ(live.left, 1);
    EXPECT_EQ(live.recovered, 0);
    EXPECT_EQ(count("BIZTET"), "1");

    endSession(other);
    pending.reset(); // can put nothing right any more
    EXPECT_EQ(count("BIZFUGG"), "1");
    const PendingRecovery gone = RecoverPendingStores(t.db);
    EXPECT_EQ(gone.recovered, 1);
    EXPECT_EQ(count("BIZFEJ") + count("BIZTET") + count("BIZFUGG"), "000");
    EXPECT_EQ(t.value("SELECT KOVSZAM FROM BIZTIP"), "K1/0005");
}

// The rows a change replaces come back as they were, whatever they hold.
TEST_F(PendingStore, ReplacedRowsComeBackExactly)
{
    writeVoucher(t.db, "Árvíztűrő 'tükör' \\ fúrógép: :X");
    t.exec("INSERT INTO AFA2002 (EV, NAPLO, BIZSZAM, SORSZAM, BRUTTODEV, EBIZSZAM) VALUES (2024,"
           " 'K1', 'K1/0005', 1, 127.5, 'SZ-1')");
    t.exec("UPDATE BIZTET SET FELDAT='2024-03-01', FT=-0.01 WHERE BIZSZAM='K1/0005'");
    const QString lines = VoucherRowsChecksum(t.db, "BIZTET", kKey);
    const QString vat = VoucherRowsChecksum(t.db, "AFA2002", kKey);
    auto pending = TPendingStore::ChangedRows(t.db, kKey, {"BIZTET", "AFA2002"});
    t.exec("DELETE FROM BIZTET; DELETE FROM AFA2002");
    t.exec("INSERT INTO BIZTET (EV, TIPUS, BIZSZAM, SORSZAM, FT) VALUES (2024, 'K1', 'K1/0005',"
           " 7, 1)");
    pending->Undo();
    EXPECT_EQ(VoucherRowsChecksum(t.db, "BIZTET", kKey), lines);
    EXPECT_EQ(VoucherRowsChecksum(t.db, "AFA2002", kKey), vat);
    EXPECT_EQ(t.value("SELECT SZOVEG FROM BIZTET"), "Árvíztűrő 'tükör' \\ fúrógép: :X");
    EXPECT_EQ(count("BIZFUGG"), "0");
}

// While another workstation saves a voucher, a save of it waits for its
// turn and, when that does not come, is refused with nothing written.
TEST_F(PendingStore, AVoucherBeingSavedElsewhereIsNotSaved)
{
    writeVoucher(t.db);
    TUniSQLDatabase other;
    t.Configure(other);
    other.Connect();
    ASSERT_EQ(SqlValue(other, "SELECT GET_LOCK('" +
                                  TVoucherChange::LockName(t.scratch.name(), kKey) + "', 0)"),
              "1");
    TVoucherChange change(t.db, kKey, {"BIZTET"}, std::nullopt, 0);
    EXPECT_TRUE(change.Refused());
    EXPECT_EQ(change.Refusal(),
              "A bizonylatot egy másik munkahelyen éppen tárolják, a módosítás nem lett tárolva!");
    EXPECT_EQ(count("BIZFUGG"), "0");
}

// A change made inside the caller's transaction is undone by its rollback,
// and the record of the change does not come back with it; a store of
// another workstation put right meanwhile stays put right.
TEST_F(PendingStore, RecordsStayOutOfTheCallersTransactionJournal)
{
    writeVoucher(t.db, "régi");
    {
        TUniSQLDatabase other;
        t.Configure(other);
        other.Connect();
        auto dead = TPendingStore::NewVoucher(other, {2024, "K1", "K1/0006"}, "K1/0007");
        SqlExec(other, "INSERT INTO BIZFEJ (EV, TIPUS, BIZSZAM) VALUES (2024, 'K1', 'K1/0006')");
        endSession(other);
    }
    t.db.StartTransaction();
    TKontirRekordok lines(t.db, t.companyAlias);
    lines.Load(2024, "K1", "K1/0005"); // puts the dead store right
    EXPECT_EQ(count("BIZFEJ"), "2");
    RecoverPendingStores(t.db);
    EXPECT_EQ(count("BIZFEJ"), "1");
    lines[1].SZOVEG = "új";
    ASSERT_TRUE(lines.Save(*t.header("K1", "K1/0005")));
    t.db.Rollback();
    EXPECT_EQ(t.rows("SELECT BIZSZAM, SZOVEG FROM BIZTET"), QStringList{"K1/0005|régi"});
    EXPECT_EQ(count("BIZFEJ"), "1");
    EXPECT_EQ(count("BIZFUGG"), "0");
}

} // namespace
