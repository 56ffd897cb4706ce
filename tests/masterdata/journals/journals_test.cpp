// Journals against the real server: the switches letter, default lines per
// kind, print settings, the editor's lists and checks, and numbering.
#include "core/numbering/vouchernumber.h"
#include "core/text/codepages.h"
#include "masterdata/journals/journals.h"
#include "tests/support/companydb.h"

#include <gtest/gtest.h>

using namespace wz;

namespace {

class Journals : public ::testing::Test {
protected:
    wztest::VoucherTestDb t;

    QStringList Lines(const QString &code)
    {
        return t.rows("SELECT TULAJ, AZON, SORSZAM, TARTOZIK, KOVETEL, SZOVEG FROM GAZDES"
                      " WHERE EV=2024 AND TULAJ LIKE '" +
                      code + "%' ORDER BY TULAJ, SORSZAM");
    }
};

TEST_F(Journals, TheSwitchesPackIntoOneLetter)
{
    struct Case {
        bool check, split, average;
        const char *letter;
    } cases[] = {{false, false, false, "V"}, {true, false, false, " "}, {false, true, false, "M"},
                 {false, false, true, "A"},  {true, true, false, "+"},  {true, false, true, "T"},
                 {false, true, true, "L"},   {true, true, true, "G"}};
    for (const Case &c : cases) {
        const JournalSwitches s{c.check, c.split, c.average};
        EXPECT_EQ(SzamlazoLetter(s), QString(c.letter)) << c.letter;
        EXPECT_EQ(SwitchesOf(c.letter, "PT"), s) << c.letter; // PT offers all three
    }
    // One blank reads back empty from the table: the check is on.
    EXPECT_TRUE(SwitchesOf("", "KI").netGrossCheck);
    // A switch the kind does not offer reads as off.
    EXPECT_EQ(SwitchesOf("G", "KI"), (JournalSwitches{true, false, false}));
    EXPECT_EQ(SwitchesOf("G", "BA"), (JournalSwitches{false, false, true}));
    EXPECT_EQ(SwitchesOf("G", "VE"), JournalSwitches{});
}

TEST_F(Journals, ACashJournalKeepsFourLinesByDirection)
{
    const DefaultGroups groups = {DefaultLine{"3811", "911", "Bevétel"},
                                  {"3811", "467", "ÁFA be"},
                                  {"5", "3811", "Kiadás"},
                                  {"466", "3811", "ÁFA ki"}};
    WriteJournalDefaultLines(t.db, 2024, "P1", "PT", groups);
    EXPECT_EQ(Lines("P1"),
              (QStringList{"P1+|_Tétel|1|3811|911|Bevétel", "P1+|_Tétel|2|3811|467|ÁFA be",
                           "P1-|_Tétel|1|5|3811|Kiadás", "P1-|_Tétel|2|466|3811|ÁFA ki"}));
    EXPECT_EQ(ReadJournalDefaultLines(t.db, 2024, "P1", "PT"), groups);

    // An issued-invoice journal keeps two lines under its bare code, and
    // writing again replaces the old lines.
    WriteJournalDefaultLines(t.db, 2024, "K1", "KI", {DefaultLine{"311", "911", "Nettó"}});
    WriteJournalDefaultLines(t.db, 2024, "K1", "KI", {DefaultLine{"311", "912", "Nettó"}});
    EXPECT_EQ(Lines("K1"), (QStringList{"K1|_Tétel|1|311|912|Nettó", "K1|_Tétel|2|||"}));
}

TEST_F(Journals, AnOldBankJournalShowsItsPaymentLineInGroupTwo)
{
    t.exec("INSERT INTO GAZDES (EV, TULAJ, AZON, SORSZAM, TARTOZIK, KOVETEL, SZOVEG) VALUES"
           " (2024, 'B1+', '_Tétel', 1, '384', '', 'Jóváírás'),"
           " (2024, 'B1-', '_Tétel', 1, '', '384', 'Terhelés')");
    const DefaultGroups g = ReadJournalDefaultLines(t.db, 2024, "B1", "BA");
    EXPECT_EQ(g[0], (DefaultLine{"384", "", "Jóváírás"}));
    EXPECT_EQ(g[1], (DefaultLine{"", "384", "Terhelés"}));
    EXPECT_EQ(g[2], (DefaultLine{"", "384", "Terhelés"}));
    EXPECT_EQ(g[3], DefaultLine{});
    EXPECT_EQ(DefaultGroupLayouts("BA")[1].caption, "Kiadás (Terhelés)");
    EXPECT_FALSE(DefaultGroupLayouts("BA")[1].debit);
    EXPECT_FALSE(DefaultGroupLayouts("VE")[0].visible);
}

TEST_F(Journals, PrintSettingsOfTheCompanyFolder)
{
    CashVoucherPrint p = ReadCashVoucherPrint(t.companyAlias, "P1");
    EXPECT_FALSE(p.printWhenEntered);
    EXPECT_EQ(p.copies, 2);
    EXPECT_EQ(p.perPage, 3);
    WriteCashVoucherPrint(t.companyAlias, "P1", {false, 4, 1});
    EXPECT_TRUE(QFile::exists(t.folder.path() + "sema/WZUNOTEST/pnzbiz.ini"));
    EXPECT_TRUE(t.folder.get("sema/WZUNOTEST/pnzbiz.ini")
                    .startsWith("[P1]\r\nPNZBIZPRN=N\r\nPNZBIZPLD=4\r\nPNZBIZPERLAP=1\r\n"));
    p = ReadCashVoucherPrint(t.companyAlias, "p1");
    EXPECT_EQ(p.copies, 4);
    EXPECT_EQ(p.perPage, 1);
    EXPECT_EQ(ReadCashVoucherPrint("WZUNOMASIK", "P1").copies, 2); // another company's own
}

TEST_F(Journals, TheVatTypeListComesFromTheYearsFile)
{
    EXPECT_EQ(JournalVatTypeList(2024), QStringList{"        Nincs alapértelmezés"});
    const QString file = QString("VERZIÓ: 8.01\r\n;T KÓD  MEGNEVEZÉS\r\n"
                                 "F N    Belföldi ügylet                 5 18 27\r\n"
                                 "H N    Belföldi ügylet                 5 18 27\r\n"
                                 "L EUIS Közösségen belüli szolgáltatás  27\r\n"
                                 "É\r\nFIZET_1    1\r\n");
    t.folder.put("afa2024e.ini", EncodeText(file, CodePage::Windows1250));
    const QStringList list = JournalVatTypeList(2024);
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[1], QString("N    Belföldi ügylet").leftJustified(30));
    EXPECT_TRUE(list[2].startsWith("EUIS Közösségen belüli"));
    EXPECT_EQ(list[2].size(), 30);
}

TEST_F(Journals, NewJournalChecks)
{
    EXPECT_EQ(CheckNewJournal(true, "KI", "K1"), "Már van ilyen Napló ebben az évben!");
    EXPECT_EQ(CheckNewJournal(false, "", "K1"), "A jelleg nem lehet üres!");
    EXPECT_EQ(CheckNewJournal(false, "00", "K1"), "A jelleg nem lehet üres!");
    EXPECT_EQ(CheckNewJournal(false, "KI", ""), "A napló jel nem lehet üres!");
    EXPECT_EQ(CheckNewJournal(false, "KI", "K1"), "");
    EXPECT_EQ(CheckJournalCurrency("huf", true),
              "HUF pénznemnél nem lehet átlag átfolyamos kezelés!");
    EXPECT_EQ(CheckJournalCurrency("EUR", true), "");
    EXPECT_TRUE(BankMaskWarning("BA", "B1/NN"));
    EXPECT_FALSE(BankMaskWarning("BA", "B1/NNN"));
    EXPECT_FALSE(BankMaskWarning("PT", "P1/NN"));
}

TEST_F(Journals, TheNextNumberFollowsTheMask)
{
    t.exec(
        "INSERT INTO BIZTIP (EV, AZON, JELLEG, AUTOSZAM, SZAMFORMA, KOVSZAM) VALUES"
        " (2024, 'P1', 'PT', 'I', 'P1/NNNNNNN', 'P1/0000001'), (2024, 'P2', 'PT', 'I', '', '7')");
    TNaploRekord journal(t.db, 2024, "P1");
    ASSERT_EQ(journal.RecordCount(), 1);
    EXPECT_EQ(journal.FieldByName("JELLEG").AsString(), "PT");
    EXPECT_EQ(VoucherNumberForDisplay(journal.FieldByName("KOVSZAM").AsString()), "P1\\0000001");
    EXPECT_EQ(TNaploRekord(t.db, 2025, "P1").RecordCount(), 0);

    SetNextVoucherNumber(t.db, 2024, "P1", "P1/0000001");
    EXPECT_EQ(t.value("SELECT KOVSZAM FROM BIZTIP WHERE AZON='P1'"), "P1/0000002");
    SetNextVoucherNumber(t.db, 2024, "P2", "7");
    EXPECT_EQ(t.value("SELECT KOVSZAM FROM BIZTIP WHERE AZON='P2'"), "8");
    EXPECT_THROW(SetNextVoucherNumber(t.db, 2024, "P1", "P1/9999999"), VoucherNumberOverflow);
    EXPECT_EQ(VoucherNumberForStorage("P1\\0002"), "P1/0002");
}

} // namespace
