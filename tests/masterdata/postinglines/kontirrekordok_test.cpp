// The posting-line store against the real server: what a save writes into
// BIZTET, what a load gives back, and that a voucher is never left half
// written.
#include "core/sql/sqlerror.h"
#include "core/sql/unisqlquery.h"
#include "masterdata/postinglines/kontirrekordok.h"
#include "tests/support/companydb.h"
#include "tests/support/programend.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

using wz::TKontirRekord;
using wz::TKontirRekordok;

namespace {

class PostingLines : public ::testing::Test {
protected:
    wztest::VoucherTestDb t;

    void SetUp() override
    {
        t.account("311", "V");
        t.account("454", "SZ");
        t.account("3811");
        t.account("911");
        t.voucher("P1", "P1/0001", "PT");
    }

    static TKontirRekord Line(double ft, const QString &debit, const QString &credit,
                              const QString &text = QString())
    {
        TKontirRekord r;
        r.FT = ft;
        r.DEV = ft;
        r.OSSZEGDEV = ft;
        r.KONT1 = debit;
        r.KONT2 = credit;
        r.SZOVEG = text;
        return r;
    }

    bool Save(TKontirRekordok &lines, const QString &journal = "P1",
              const QString &number = "P1/0001")
    {
        auto header = t.header(journal, number);
        return lines.Save(*header);
    }

    QStringList Stored(const QString &columns, const QString &number = "P1/0001")
    {
        return t.rows("SELECT " + columns + " FROM BIZTET WHERE EV=2024 AND BIZSZAM='" + number +
                      "' ORDER BY SORSZAM");
    }
};

TEST_F(PostingLines, UsedPlacesKeepTheirNumbersAndGapsStayGaps)
{
    TKontirRekordok lines(t.db, t.companyAlias);
    lines[1] = Line(100, "3811", "911", "első");
    lines[2] = Line(200, "3811", "911", "második");
    lines[5] = Line(500, "3811", "911", "ötödik");
    lines[3].SZOVEG = "csak szöveg"; // no amount: not used
    ASSERT_TRUE(Save(lines));
    EXPECT_EQ(Stored("SORSZAM, FT, SZOVEG"),
              (QStringList{"1|100|első", "2|200|második", "5|500|ötödik"}));
    EXPECT_EQ(t.folder.get("kontirdb_save.txt"),
              QByteArray("teteldb=3 BACKPROC=N WZUNOBACKPROC.EXE not found\r\n"));
}

TEST_F(PostingLines, AnEmptyStoreKeepsOneZeroLine)
{
    t.exec("UPDATE BIZFEJ SET PENZNEM='EUR' WHERE BIZSZAM='P1/0001'");
    TKontirRekordok lines(t.db, t.companyAlias);
    lines[1] = Line(0.01, "3811", "911"); // within 0.01 of zero: empty
    ASSERT_TRUE(Save(lines));
    EXPECT_EQ(Stored("SORSZAM, FT, DEV, OSSZEGDEV, IRANY, PNZNEM, KAPCSBIZ_EV, HO, JELLEG, FELH"),
              QStringList{"1|0|0|0|+|EUR|0|3|PT|TESZT"});
}

TEST_F(PostingLines, APlaceIsUsedWhenAnAmountIsMoreThanACentAwayFromZero)
{
    struct Case {
        double ft, dev;
        bool used;
    } cases[] = {{0.01, 0, false},  {0.011, 0, true}, {-0.01, 0, false},
                 {0, -0.011, true}, {0, 0, false},    {0.005, 0.01, false}};
    for (const Case &c : cases) {
        TKontirRekord r;
        r.FT = c.ft;
        r.DEV = c.dev;
        EXPECT_EQ(r.Used(), c.used) << c.ft << " " << c.dev;
    }
}

TEST_F(PostingLines, TextsAreStoredWithoutApostropheOrBackslash)
{
    TKontirRekordok lines(t.db, t.companyAlias);
    lines[1] = Line(10, "3811", "911", "O'Brien \\ jan");
    lines[1].KAPCSBIZ_TIP = "K1";
    lines[1].KAPCSBIZ_BSZ = "K1\\0007";
    ASSERT_TRUE(Save(lines));
    EXPECT_EQ(Stored("SZOVEG, KAPCSBIZ_BSZ"), QStringList{"O`Brien / jan|K1/0007"});
}

TEST_F(PostingLines, PartnerWorkNumberAndCurrencyRoundTrip)
{
    t.voucher("K1", "K1/0001", "KI", "2024-02-01", "EUR");
    t.exec(
        "INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, FT, DEV, PAZON, GYAZON1, KAPCSBIZ_EV,"
        " KAPCSBIZ_TIP, KAPCSBIZ_BSZ, KONT1, KONT2, IRANY, PNZNEM) VALUES"
        " ('P1', 2024, 'P1/0001', 1, 400, 1, '12345601', '-', 2024, 'K1', 'K1/0001', '3811',"
        " '311', '', 'EUR'),"
        " ('P1', 2024, 'P1/0001', 2, 50, 50, '', 'MSZ1', 2024, '', '', '911', '3811', 'x', 'HUF')");
    TKontirRekordok lines(t.db, t.companyAlias);
    auto header = t.header("P1", "P1/0001");
    ASSERT_EQ(lines.LoadForHeader(*header), 2);
    EXPECT_EQ(lines[1].PAZON, "123456-01");
    EXPECT_EQ(lines[1].GYAZON1, "");
    EXPECT_EQ(lines[1].PENZNEM, "EUR"); // from the linked voucher's header
    EXPECT_EQ(lines[1].IRANY, "+");     // undecided, debit 38..
    EXPECT_EQ(lines[2].IRANY, "-");
    EXPECT_EQ(lines[2].PENZNEM, "");
    EXPECT_EQ(lines[3].KAPCSBIZ_EV, "2024"); // a new line links into the own year

    wztest::ScriptedDialogs dialogs;
    dialogs.ok("Túlfizetés a 2024 K1 K1/0001"); // the invoice has no lines of its own
    ASSERT_TRUE(lines.Save(*header));
    EXPECT_EQ(Stored("SORSZAM, PAZON, GYAZON1, PNZNEM, IRANY"),
              (QStringList{"1|12345601|-|EUR|+", "2||MSZ1|HUF|-"}));
    EXPECT_EQ(lines[1].GYAZON1, "-"); // written back into the place
}

TEST_F(PostingLines, ABlankDirectionIsDerived)
{
    struct Case {
        const char *debit, *credit, *kind, *direction;
    } cases[] = {
        {"3811", "911", "VE", "+"}, {"911", "3821", "VE", "-"}, {"3821", "3811", "VE", "-"},
        {"311", "911", "KI", "+"},  {"311", "911", "VE", " "},  {"911", "454", "BE", "-"},
        {"911", "311", "KJ", "-"},  {"454", "911", "BJ", "+"},  {"3821", "911", "BE", "+"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(wz::DeriveDirection(c.debit, c.credit, c.kind), QString(c.direction))
            << c.debit << " " << c.credit << " " << c.kind;

    TKontirRekordok lines(t.db, t.companyAlias);
    lines[1] = Line(10, "3811", "911");
    lines[2] = Line(10, "311", "911");
    ASSERT_TRUE(Save(lines));
    EXPECT_EQ(Stored("IRANY"), (QStringList{"+", ""})); // PT decides nothing for 311/911
}

TEST_F(PostingLines, AmountsAsSqlText)
{
    EXPECT_EQ(wz::AmountToSqlText(1234.5), "1234.5000");
    EXPECT_EQ(wz::AmountToSqlText(-0.3), "-0.3000");
    EXPECT_EQ(wz::AmountToSqlText(0), "0.0000");
}

TEST_F(PostingLines, TheLimitIsKeptBetween50And5000)
{
    wz::ProgramSettings().PostingLineLimit = 40;
    TKontirRekordok small(t.db, t.companyAlias);
    EXPECT_EQ(small.KLIMIT(), 50);
    EXPECT_EQ(wz::ProgramSettings().PostingLineLimit, 50);
    EXPECT_NO_THROW(small[52]);
    EXPECT_THROW(small[53], std::out_of_range);
    EXPECT_THROW(small[0], std::out_of_range);

    wz::ProgramSettings().PostingLineLimit = 6000;
    wztest::ScriptedDialogs dialogs;
    dialogs.ok("max. 5000");
    wztest::ThrowOnProgramEnd end;
    EXPECT_THROW(TKontirRekordok big(t.db, t.companyAlias), wztest::ProgramEnded);
}

TEST_F(PostingLines, ALoadPastTheLimitKeepsTheFirstLinesAndSaysSo)
{
    for (int i = 1; i <= 52; ++i)
        t.exec(QString("INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, FT, DEV, KONT1, KONT2,"
                       " IRANY) VALUES ('P1', 2024, 'P1/0001', %1, %1, %1, '3811', '911', '+')")
                   .arg(i));
    wz::ProgramSettings().PostingLineLimit = 50;
    TKontirRekordok lines(t.db, t.companyAlias);
    wztest::ScriptedDialogs dialogs;
    dialogs.ok("Túl sok tételsor van!").ok("Túl sok tételsor van!");
    EXPECT_EQ(lines.Load(2024, "P1", "P1/0001"), 50);
    EXPECT_EQ(dialogs.asked().at(0).lines.at(1), "max.50 lehet lásd:wzuno.ini/KLIMIT");
    EXPECT_EQ(lines[50].FT, 50);
}

// A line the server refuses stops the save, and the voucher keeps the lines
// it had, instead of losing some.
TEST_F(PostingLines, AFailedSaveLeavesTheOldLines)
{
    TKontirRekordok lines(t.db, t.companyAlias);
    lines[1] = Line(100, "3811", "911", "régi 1");
    lines[2] = Line(200, "3811", "911", "régi 2");
    ASSERT_TRUE(Save(lines));
    const QStringList before = Stored("*");

    t.exec("CREATE TRIGGER refuse BEFORE INSERT ON BIZTET FOR EACH ROW"
           " IF NEW.SZOVEG = 'HIBA' THEN SIGNAL SQLSTATE '45000'"
           " SET MESSAGE_TEXT = 'refused'; END IF");
    lines.ClearAll();
    lines[1] = Line(300, "3811", "911", "új 1");
    lines[2] = Line(400, "3811", "911", "HIBA");
    lines[3] = Line(500, "3811", "911", "új 3");
    wztest::ScriptedDialogs dialogs;
    dialogs.ok("FIGYELEM az adatok tárolása során nem várt hiba lépett fel");
    EXPECT_FALSE(Save(lines));
    EXPECT_EQ(dialogs.asked().at(0).lines.at(1),
              "kérem ellenörizze az érintett adatokat! ( insert into BIZTET teteldb:2)");
    EXPECT_EQ(Stored("*"), before);
}

TEST_F(PostingLines, TheProgressHearsEveryStepAndTheEndAlsoOfAFailedSave)
{
    TKontirRekordok lines(t.db, t.companyAlias);
    QStringList heard;
    int steps = 0;
    lines.Progress = {[&](int n) {
                          steps = 0;
                          heard << QString("begin %1").arg(n);
                      },
                      [&] { ++steps; }, [&] { heard << QString("end %1").arg(steps); }};
    const int limit = lines.KLIMIT();
    lines[1] = Line(100, "3811", "911");
    lines[2] = Line(200, "3811", "911");
    // Each line written, each place's settlement, each old line's.
    ASSERT_TRUE(Save(lines));
    t.exec("CREATE TRIGGER refuse BEFORE INSERT ON BIZTET FOR EACH ROW"
           " IF NEW.SZOVEG = 'HIBA' THEN SIGNAL SQLSTATE '45000'"
           " SET MESSAGE_TEXT = 'refused'; END IF");
    lines[2].SZOVEG = "HIBA";
    lines[3] = Line(300, "3811", "911");
    wztest::ScriptedDialogs dialogs;
    dialogs.ok("FIGYELEM az adatok tárolása során nem várt hiba lépett fel");
    EXPECT_FALSE(Save(lines)); // stops at the refused second line
    EXPECT_EQ(heard,
              (QStringList{QString("begin %1").arg(3 + limit), QString("end %1").arg(2 + limit),
                           QString("begin %1").arg(6 + limit), "end 2"}));
}

TEST_F(PostingLines, ReadingTheOldLinesFailsBeforeAnythingIsWritten)
{
    TKontirRekordok lines(t.db, t.companyAlias);
    lines[1] = Line(100, "3811", "911");
    auto header = t.header("P1", "P1/0001");
    t.db.Disconnect();
    EXPECT_THROW(lines.Save(*header), EDatabaseError);
}

// The voucher stores call Save with the voucher tables locked under exactly
// these names; every statement of the save and of the settlement must run
// under them.
TEST_F(PostingLines, SaveRunsUnderTheVoucherTableLocks)
{
    t.voucher("K1", "K1/0001", "KI");
    t.exec("INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, FT, DEV, KONT1, KONT2, JELLEG) VALUES"
           " ('K1', 2024, 'K1/0001', 1, 1270, 1270, '311', '911', 'KI')");
    TKontirRekordok lines(t.db, t.companyAlias);
    lines[1] = Line(400, "3811", "311");
    lines[1].KAPCSBIZ_TIP = "K1";
    lines[1].KAPCSBIZ_BSZ = "K1/0001";
    lines[1].KAPCSBIZ_EV = "2024";
    auto header = t.header("P1", "P1/0001");
    TUniSQLQuery lock;
    lock.SetDatabase(&t.db);
    lock.SetSQL("lock tables BIZFEJ write,\r\nBIZTIP write,\r\nAFA2002 write,\r\nBIZTET write,"
                "\r\nGYUJTOK as T write,\r\nBIZFUGG write;");
    t.exec("CREATE TABLE IF NOT EXISTS AFA2002 (EV integer)");
    lock.ExecSQL();
    EXPECT_TRUE(lines.Save(*header));
    lock.SetSQL("unlock tables");
    lock.ExecSQL();
    EXPECT_EQ(t.rows("SELECT DEV3, DEV4 FROM BIZFEJ WHERE BIZSZAM='K1/0001'"),
              QStringList{"1270|400"});
}

// Inside the caller's transaction the journal can undo a save completely.
TEST_F(PostingLines, ASaveInsideATransactionRollsBack)
{
    TKontirRekordok lines(t.db, t.companyAlias);
    lines[1] = Line(100, "3811", "911", "régi");
    ASSERT_TRUE(Save(lines));
    const QStringList before = Stored("*");

    t.db.StartTransaction();
    lines[1] = Line(150, "3811", "911", "új, (vesszővel)");
    lines[2] = Line(250, "3811", "911", "új 2");
    ASSERT_TRUE(Save(lines));
    EXPECT_EQ(Stored("SORSZAM").size(), 2);
    t.db.Rollback();
    t.db.Commit();
    EXPECT_EQ(Stored("*"), before);
}

// Two workstations saving different vouchers at the same time: the second
// save runs in the middle of the first (from its attachment step).
TEST_F(PostingLines, TwoConnectionsSavingDifferentVouchersLeaveBothWhole)
{
    t.voucher("K1", "K1/0001", "KI");
    t.voucher("P1", "P1/0002", "PT");
    t.exec("INSERT INTO BIZTET (TIPUS, EV, BIZSZAM, SORSZAM, FT, DEV, KONT1, KONT2, JELLEG) VALUES"
           " ('K1', 2024, 'K1/0001', 1, 1000, 1000, '311', '911', 'KI')");
    TUniSQLDatabase other;
    t.Configure(other);
    other.Connect();

    auto paying = [](double amount) {
        TKontirRekord r = Line(amount, "3811", "311");
        r.KAPCSBIZ_EV = "2024";
        r.KAPCSBIZ_TIP = "K1";
        r.KAPCSBIZ_BSZ = "K1/0001";
        return r;
    };
    TKontirRekordok first(t.db, t.companyAlias);
    first[1] = paying(300);
    first[2] = Line(5, "3811", "911");
    TKontirRekordok second(other, t.companyAlias);
    second[1] = paying(200);
    second[3] = Line(7, "3811", "911");

    TUniSQLTable otherHeader;
    otherHeader.SetDatabase(&other);
    otherHeader.Tablename = "BIZFEJ";
    otherHeader.Filter = "BIZSZAM='P1/0002'";
    otherHeader.Filtered = true;
    otherHeader.Open();

    bool secondSaved = false;
    wz::EditVoucherAttachmentsHook() = [&](int, const QString &, const QString &number,
                                           const TKontirRekordok &) {
        if (number == "P1/0001")
            secondSaved = second.Save(otherHeader);
    };
    const bool firstSaved = Save(first);
    wz::EditVoucherAttachmentsHook() = nullptr;
    EXPECT_TRUE(firstSaved);
    EXPECT_TRUE(secondSaved);
    EXPECT_EQ(Stored("SORSZAM, FT", "P1/0001"), (QStringList{"1|300", "2|5"}));
    EXPECT_EQ(Stored("SORSZAM, FT", "P1/0002"), (QStringList{"1|200", "3|7"}));
    EXPECT_EQ(t.rows("SELECT DEV3, DEV4 FROM BIZFEJ WHERE BIZSZAM='K1/0001'"),
              QStringList{"1000|500"});
}

TEST_F(PostingLines, TheAttachmentStepGetsTheVoucherAndItsFailureIsReported)
{
    TKontirRekordok lines(t.db, t.companyAlias);
    lines[1] = Line(100, "3811", "911");
    QString seen;
    wz::EditVoucherAttachmentsHook() = [&](int year, const QString &journal, const QString &number,
                                           const TKontirRekordok &l) {
        seen = QString("%1 %2 %3 %4").arg(year).arg(journal, number, l[1].KONT1);
        throw EDatabaseError("MySQL Error no MELLEKL");
    };
    wztest::ScriptedDialogs dialogs;
    dialogs.ok("nem várt hiba");
    const bool saved = Save(lines);
    wz::EditVoucherAttachmentsHook() = nullptr;
    EXPECT_FALSE(saved);
    EXPECT_EQ(seen, "2024 P1 P1/0001 3811");
    EXPECT_EQ(dialogs.asked().at(0).lines.at(1),
              "kérem ellenörizze az érintett adatokat! ( Melléklet)");
    EXPECT_EQ(Stored("FT"), QStringList{"100"}); // the lines themselves are stored
}

} // namespace
