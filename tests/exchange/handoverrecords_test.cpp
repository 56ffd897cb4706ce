// The record files of the hand-over functions on a small book: voucher and
// line lookups, the partner of a line, storing lines with the settlement of
// what they link, the files on the master connection and the rate wrappers.
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/tablelocks.h"
#include "exchange/handoverrecords.h"
#include "masterdata/settlement/settlement.h"
#include "tests/exchange/handoverbooks.h"
#include "tests/support/qtprinters.h"
#include "vouchers/voucher/lockedvoucherstore.h"

#include <gtest/gtest.h>

#include <thread>

using namespace wz;

namespace {

class HandoverRecords : public ::testing::Test {
protected:
    wztest::HandoverBooks b;
    TUniSQLDatabase *company = &b.db;
    TUniSQLDatabase *master = &b.master.db;

    void readHeader(VoucherRecordFiles &files, const QString &journal, const QString &number)
    {
        files.header->SetText("TIPUS", journal);
        files.header->SetInteger("EV", 2024);
        files.header->SetText("BIZSZAM", number);
        GetEqualIs(files.header, 1);
        ASSERT_TRUE(IsStatus) << number.toStdString();
    }
    // Reads a stored line into the BIZTET buffer.
    void readLine(VoucherRecordFiles &files, const QString &journal, const QString &number,
                  int line)
    {
        files.lines->SetText("TIPUS", journal);
        files.lines->SetInteger("EV", 2024);
        files.lines->SetText("BIZSZAM", number);
        files.lines->SetInteger("SORSZAM", line);
        GetEqualIs(files.lines, 1);
        ASSERT_TRUE(IsStatus);
    }
    // Two customer invoices of 1000 each, A paid by the bank statement's line.
    void twoInvoicesOneSettled()
    {
        for (const QString number : {"KI/0001", "KI/0002"}) {
            b.head("KI", number, "KI");
            b.post("KI", number, 1, "311/911", 1000);
        }
        b.head("B1", "B1/0001", "BA");
        b.post("B1", "B1/0001", 1, "384/311", 1000, {}, "KI KI/0001");
        for (const QString number : {"KI/0001", "KI/0002"})
            UpdateInvoiceSettlement(b.db, 2024, "KI", number, false);
        ASSERT_EQ(b.settled("KI", "KI/0001"), "1000.00/1000.00");
        ASSERT_EQ(b.settled("KI", "KI/0002"), "1000.00/0.00");
    }
};

TEST_F(HandoverRecords, FirstLineOnlyOfTheVoucherItself)
{
    b.head("KI", "KI/0001", "KI");
    b.head("KI", "KI/0002", "KI");
    b.post("KI", "KI/0002", 1, "311/911", 10);
    b.post("KI", "KI/0002", 2, "311/467", 2);
    VoucherRecordFiles files;
    OpenVoucherRecordFiles(files, b.db);
    const struct {
        const char *number;
        bool found;
    } cases[] = {{"KI/0001", false}, {"KI/0002", true}};
    for (const auto &k : cases) {
        SCOPED_TRACE(k.number);
        readHeader(files, "KI", k.number);
        FindFirstVoucherLine(files);
        EXPECT_EQ(IsStatus, k.found);
        if (k.found) {
            EXPECT_EQ(files.lines->GetInteger("SORSZAM"), 1);
            EXPECT_TRUE(LineBelongsToHeader(files));
        }
    }
}

TEST_F(HandoverRecords, ThePartnerOfALineLeavesTheWalkWhereItWas)
{
    b.partner("00000100", "Vevő Kft.");
    b.partner("00000200", "Másik Bt.");
    b.head("KI", "KI/0001", "KI");
    b.post("KI", "KI/0001", 1, "311/911", 1000, "00000100");
    // Line 1 takes the settled invoice's partner, line 2 has an unknown one,
    // line 3 its own.
    b.head("V1", "V1/0001", "VE");
    b.post("V1", "V1/0001", 1, "384/311", 100, {}, "KI KI/0001");
    b.post("V1", "V1/0001", 2, "384/311", 200, "00000999");
    b.post("V1", "V1/0001", 3, "384/311", 300, "00000200");
    b.head("V1", "V1/0002", "VE");
    b.post("V1", "V1/0002", 1, "384/311", 400, "00000200");

    VoucherRecordFiles files;
    OpenVoucherRecordFiles(files, b.db);
    const QStringList expected{"1:00000100", "2:", "3:00000200"};
    for (const bool filtered : {true, false}) {
        SCOPED_TRACE(filtered ? "filtered walk" : "walk from the first line");
        readHeader(files, "V1", "V1/0001");
        if (filtered)
            GetFirstByFilterIs(files.lines, 1, VoucherKeyCondition({2024, "V1", "V1/0001"}));
        else
            FindFirstVoucherLine(files);
        QStringList seen;
        while (IsStatus && LineBelongsToHeader(files)) {
            FindLinePartner(files);
            seen << QString::number(files.lines->GetInteger("SORSZAM")) + ":" +
                        (IsStatus ? files.partner->GetText("PAZON").trimmed() : QString());
            if (!IsStatus) {
                EXPECT_EQ(files.partner->GetText("PNEV1").trimmed(), "");
            }
            GetNextIs(files.lines);
        }
        EXPECT_EQ(seen, expected);
    }
}

TEST_F(HandoverRecords, ALineEqualToTheStoredOneIsNotWritten)
{
    b.head("V1", "V1/0001", "VE");
    b.post("V1", "V1/0001", 1, "384/311", 100, {}, {}, "MODDAT='2020-01-02'");
    VoucherRecordFiles files;
    OpenVoucherRecordFiles(files, b.db);
    readLine(files, "V1", "V1/0001", 1);
    const LineStoreOutcome same = StoreVoucherLine(files.lines);
    EXPECT_EQ(same.kind, LineStoreOutcome::Unchanged);
    EXPECT_EQ(b.value("SELECT MODDAT FROM BIZTET"), "2020.01.02");

    files.lines->SetText("SZOVEG", "Más szöveg");
    const LineStoreOutcome changed = StoreVoucherLine(files.lines);
    EXPECT_EQ(changed.kind, LineStoreOutcome::Rewritten);
    EXPECT_EQ(b.rows("SELECT SZOVEG, MODDAT = CURDATE() FROM BIZTET"),
              QStringList({"Más szöveg|1"}));

    files.lines->SetInteger("SORSZAM", 2);
    const LineStoreOutcome added = StoreVoucherLine(files.lines);
    EXPECT_EQ(added.kind, LineStoreOutcome::Added);
    EXPECT_EQ(b.rows("SELECT SORSZAM, FELDAT = CURDATE() FROM BIZTET ORDER BY SORSZAM"),
              QStringList({"1|0", "2|1"}));
}

TEST_F(HandoverRecords, ALinkMovedToAnotherInvoiceSettlesBoth)
{
    for (const bool current : {false, true}) {
        SCOPED_TRACE(current ? "StoreCurrentVoucherLine" : "StoreVoucherLine");
        b.exec("DELETE FROM BIZFEJ");
        b.exec("DELETE FROM BIZTET");
        twoInvoicesOneSettled();
        VoucherRecordFiles files;
        OpenVoucherRecordFiles(files, b.db);
        readLine(files, "B1", "B1/0001", 1);
        files.lines->SetText("KAPCSBIZ_BSZ", "KI/0002");
        const LineStoreOutcome o =
            current ? StoreCurrentVoucherLine(files.lines) : StoreVoucherLine(files.lines);
        EXPECT_EQ(o.kind, LineStoreOutcome::Rewritten);
        EXPECT_EQ(b.settled("KI", "KI/0001"), "1000.00/0.00");
        EXPECT_EQ(b.settled("KI", "KI/0002"), "1000.00/1000.00");
        EXPECT_EQ(b.rows("SELECT KAPCSBIZ_BSZ FROM BIZTET WHERE TIPUS='B1'"),
                  QStringList({"KI/0002"}));
        CloseAllIs();
    }
}

TEST_F(HandoverRecords, AFailedWriteIsToldAndSettlesNothing)
{
    twoInvoicesOneSettled();
    const struct {
        bool stored; // a rewrite of the stored line, else a new line
        QString error;
    } cases[] = {{false, "BTRIEVE ERROR in AddIs"}, {true, "BTRIEVE ERROR in PutIs"}};
    for (const auto &k : cases) {
        SCOPED_TRACE(k.error.toStdString());
        VoucherRecordFiles files;
        OpenVoucherRecordFiles(files, b.db);
        readLine(files, "B1", "B1/0001", 1);
        files.lines->SetText("KAPCSBIZ_BSZ", "KI/0002");
        if (!k.stored)
            files.lines->SetInteger("SORSZAM", 2);
        // The server refuses every write of the lines from now on.
        b.exec("CREATE TRIGGER nincs_irasa BEFORE " + QString(k.stored ? "UPDATE" : "INSERT") +
               " ON BIZTET FOR EACH ROW SIGNAL SQLSTATE '45000'");
        LineStoreOutcome o;
        EXPECT_NO_THROW(o = StoreVoucherLine(files.lines));
        b.exec("DROP TRIGGER nincs_irasa");
        EXPECT_FALSE(o.ok());
        EXPECT_EQ(o.error, k.error);
        EXPECT_EQ(b.rows("SELECT SORSZAM, KAPCSBIZ_BSZ FROM BIZTET WHERE TIPUS='B1'"),
                  QStringList({"1|KI/0001"}));
        EXPECT_EQ(b.settled("KI", "KI/0001"), "1000.00/1000.00");
        EXPECT_EQ(b.settled("KI", "KI/0002"), "1000.00/0.00");
        CloseAllIs();
    }
}

TEST_F(HandoverRecords, TwoWorkstationsStoringOneNewLineUnderTheStoresLock)
{
    b.head("KI", "KI/0001", "KI");
    b.post("KI", "KI/0001", 1, "311/911", 1000);
    b.head("B1", "B1/0001", "BA");
    UpdateInvoiceSettlement(b.db, 2024, "KI", "KI/0001", false);
    TUniSQLDatabase second;
    b.Configure(second);
    second.Connect();

    auto store = [](TUniSQLDatabase &db, LineStoreOutcome &outcome) {
        VoucherRecordFiles files;
        OpenVoucherRecordFiles(files, db);
        WriteUnderTableLock(
            db, kVoucherStoreLock,
            [&] {
                is_File &l = *files.lines;
                l.SetText("TIPUS", "B1");
                l.SetInteger("EV", 2024);
                l.SetText("BIZSZAM", "B1/0001");
                l.SetInteger("SORSZAM", 1);
                l.SetText("KONT1", "384");
                l.SetText("KONT2", "311");
                l.SetFloat("FT", 400);
                l.SetFloat("DEV", 400);
                l.SetText("JELLEG", "BA");
                l.SetInteger("KAPCSBIZ_EV", 2024);
                l.SetText("KAPCSBIZ_TIP", "KI");
                l.SetText("KAPCSBIZ_BSZ", "KI/0001");
                outcome = StoreVoucherLine(files.lines);
            },
            [] {});
        CloseAllIs();
    };
    LineStoreOutcome one, two;
    std::thread first([&] { store(b.db, one); });
    std::thread then([&] { store(second, two); });
    first.join();
    then.join();
    EXPECT_TRUE(one.ok());
    EXPECT_TRUE(two.ok());
    // One added it, the other found it there.
    EXPECT_EQ(int(one.kind == LineStoreOutcome::Added) + int(two.kind == LineStoreOutcome::Added),
              1);
    EXPECT_EQ(b.value("SELECT COUNT(*) FROM BIZTET WHERE TIPUS='B1'"), "1");
    EXPECT_EQ(b.settled("KI", "KI/0001"), "1000.00/400.00");
}

TEST_F(HandoverRecords, TheRateFileAndTheRatesOnTheMasterConnection)
{
    b.master.exec("INSERT INTO ARFOLYAM VALUES ('MNB', 'EUR', '2024-03-05', 1, 390, 385, 380)");
    HandoverRecordFiles files;
    EXPECT_THROW(OpenLegacyRecordFiles(files), EDatabaseError);

    TUniSQLDatabase *elsewhere = nullptr;
    SetCompanyIsDatabase(&company);
    SetMasterIsDatabase(&master);
    SetIsDatabase(&elsewhere);
    OpenLegacyRecordFiles(files);
    EXPECT_EQ(CurrentIsDatabase(), &elsewhere);
    EXPECT_EQ(files.rates->Database(), &b.master.db);
    EXPECT_EQ(files.accounts->Database(), &b.db);
    files.rates->SetText("BANKNEV", "MNB");
    files.rates->SetText("PENZNEM", "EUR");
    GetEqualIs(files.rates, 1);
    ASSERT_TRUE(IsStatus);
    EXPECT_EQ(files.rates->GetFloat("FT_K"), 385.0);
    files.accounts->SetInteger("EV", 2024);
    files.accounts->SetText("GYAZON", "311");
    GetEqualIs(files.accounts, 1);
    EXPECT_TRUE(IsStatus);

    // The template rows of a journal, in their order, as the import looks them up.
    for (const auto &[owner, line, debit] :
         {std::tuple{"KI", 2, "311"}, {"BE", 1, "529"}, {"KI", 1, "311"}, {"KI", 3, "466"}})
        b.exec(QString("INSERT INTO GAZDES (EV, TULAJ, AZON, SORSZAM, TARTOZIK, KOVETEL) VALUES"
                       " (2024, '%1', '_Tétel', %2, '%3', '911')")
                   .arg(owner)
                   .arg(line)
                   .arg(debit));
    OpenEventTemplateFile(files);
    QStringList rows;
    for (GetFirstByFilterIs(files.eventTemplates, 1,
                            "TULAJ = " + SqlText("KI") + " AND AZON = " + SqlText("_Tétel"));
         IsStatus; GetNextIs(files.eventTemplates))
        rows << QString::number(files.eventTemplates->GetInteger("SORSZAM")) + ":" +
                    files.eventTemplates->GetText("TARTOZIK").trimmed();
    EXPECT_EQ(rows, QStringList({"1:311", "2:311", "3:466"}));

    const QDate day(2024, 3, 5);
    QStringList asked;
    const AskMissingRate ask = [&](const MissingRateQuestion &q) -> std::optional<TypedRate> {
        asked << q.currency;
        return std::nullopt;
    };
    EXPECT_EQ(ConvertWithSellRate(b.master.db, "MNB", "EUR", day, 10, ask), 3900.0);
    EXPECT_EQ(ConvertWithMiddleRate(b.master.db, "MNB", "EUR", day, 10, ask), 3850.0);
    EXPECT_EQ(ConvertWithBuyRate(b.master.db, "MNB", "EUR", day, -1, ask), -380.0);
    EXPECT_TRUE(asked.isEmpty());
    // A rate nobody gives is no amount, not even -1.
    EXPECT_EQ(ConvertWithMiddleRate(b.master.db, "MNB", "USD", day, 10, ask), std::nullopt);
    EXPECT_EQ(asked, QStringList{"USD"});
}

} // namespace
