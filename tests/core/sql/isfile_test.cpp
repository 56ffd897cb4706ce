// Record files over the company tables: buffer layouts, key conditions,
// keyed navigation, the writes and the table of open files.
#include "core/sql/isfile.h"
#include "core/sql/sqlliterals.h"
#include "core/text/emptydate.h"
#include "tests/support/companydb.h"
#include "tests/support/scripteddialogs.h"

#include "tests/support/qtprinters.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <cstring>

namespace {

class IsFileTest : public ::testing::Test {
protected:
    wztest::CompanyDb c;
    TUniSQLDatabase *connection = &c.db;
    unsigned char rec[600]{};

    void SetUp() override { SetIsDatabase(&connection); }
    // The test's file variables are gone by now: only forget them.
    void TearDown() override
    {
        IsOpenFiles().fill(nullptr);
        SetIsDatabase(nullptr);
    }

    QByteArray Bytes(int offset, int length) const
    {
        return QByteArray(reinterpret_cast<const char *>(rec) + offset, length);
    }

    // Partners "code|name"; key 4 is the name, key 1 the code.
    IsFileVar OpenPartners(const QStringList &rows)
    {
        for (const QString &row : rows)
            c.exec(QString("INSERT INTO PARTNER (PAZON, PNEV1) VALUES ('%1', '%2')")
                       .arg(row.section('|', 0, 0), row.section('|', 1)));
        IsFileVar file;
        IS_OPEN(file, "PARTNER", rec, 468);
        EXPECT_TRUE(IsStatus);
        SetIsKey(*file, 1, {"PAZON"});
        SetIsKey(*file, 4, {"PNEV1"});
        return file;
    }
    QString Code(is_File &f) { return f.GetText("PAZON").trimmed(); }
};

TEST_F(IsFileTest, LayoutsOfTheVoucherTables)
{
    struct Case {
        const char *table;
        const char *column;
        int offset;
    };
    const Case cases[] = {
        {"BIZFEJ", "TIPUS", 0},
        {"BIZFEJ", "EV", 3},
        {"BIZFEJ", "BIZSZAM", 7},
        {"BIZFEJ", "EBIZSZAM", 18},
        {"BIZFEJ", "HO", 79},
        {"BIZFEJ", "DATUM1", 83},
        {"BIZFEJ", "FT1", 107},
        {"BIZFEJ", "PENZNEM", 139},
        {"BIZFEJ", "DEV4", 167},
        {"BIZFEJ", "SZOVEG4", 358},
        {"BIZFEJ", "KONYVELENDO", 419},
        {"BIZFEJ", "ALL2", 424},
        {"BIZFEJ", "KKAMAT", 425},
        {"BIZFEJ", "ATVETT", 440},
        {"BIZFEJ", "EGYEBADATOK", 441},
        {"BIZFEJ", "FELDAT", 474},
        {"BIZFEJ", "GEP", 497},
        {"BIZFEJ", "kisadozo", 501},
        {"PARTNER", "PNEV2", 50},
        {"PARTNER", "EVALL", 90},
        {"PARTNER", "BANKSZ3", 164},
        {"PARTNER", "ADOSZAM_1", 195},
        {"PARTNER", "HATIDO", 311},
        {"PARTNER", "MEGJ", 322},
        {"PARTNER", "FELDAT", 405},
        {"PARTNER", "EUADOSZAM", 429},
        {"PARTNER", "ADOTIPUS", 447},
        {"BIZTIP", "EV", 0},
        {"BIZTIP", "AZON", 4},
        {"BIZTIP", "SZAMFORMA", 72},
        {"BIZTIP", "KOVSZAM", 83},
        {"BIZTET", "SORSZAM", 18},
        {"BIZTET", "GYAZON1", 51},
        {"BIZTET", "GYAZON2", 64},
        // The wider GYAZON2, GYAZON3 and SZOVEG of this schema move what follows.
        {"BIZTET", "GYAZON3", 77},
        {"BIZTET", "KONT1", 108},
        {"BIZTET", "SZOVEG", 147},
        {"BIZTET", "GEP", 225},
    };
    const std::map<QString, int> lengths{
        {"BIZFEJ", 502}, {"PARTNER", 468}, {"BIZTIP", 140}, {"BIZTET", 226}};
    std::map<QString, IsFileVar> files;
    for (const auto &[table, length] : lengths) {
        IS_OPEN(files[table], table, rec, 600);
        ASSERT_TRUE(IsStatus) << qPrintable(table);
        EXPECT_EQ(files[table]->LayoutLength(), length) << qPrintable(table);
    }
    for (const Case &k : cases) {
        const IsFieldLayout *f = files[k.table]->FieldAt(k.column);
        ASSERT_NE(f, nullptr) << k.table << " " << k.column;
        EXPECT_EQ(f->Offset, k.offset) << k.table << " " << k.column;
    }
}

TEST_F(IsFileTest, TextsIntegersAndDatesInTheBuffer)
{
    IsFileVar lines;
    IS_OPEN(lines, "BIZTET", rec, 600);
    ASSERT_TRUE(IsStatus);
    lines->SetText("BIZSZAM", "AB");
    EXPECT_EQ(Bytes(7, 11), QByteArray("\x0a"
                                       "AB        "));
    lines->SetText("IRANY", "");
    EXPECT_EQ(Bytes(166 + 10 + 12, 1), " "); // IRANY after the wider columns
    lines->SetInteger("EV", 2024);
    EXPECT_EQ(Bytes(3, 4), QByteArray("\xe8\x07\x00\x00", 4));
    lines->SetDate("FELDAT", QDate(2000, 1, 1));
    EXPECT_EQ(lines->GetFloat("FELDAT"), 36526.0);
    lines->SetDate("MODDAT", EmptyDate());
    EXPECT_EQ(lines->GetFloat("MODDAT"), 0.0);
    lines->SetText("SZOVEG", "Őrült Űr");
    EXPECT_EQ(Bytes(147, 4), QByteArray("\x28\xd5r\xfc", 4)); // Windows-1250
}

TEST_F(IsFileTest, KeyConditionsFromTheBuffer)
{
    IsFileVar lines, partners;
    IS_OPEN(lines, "BIZTET", rec, 600);
    SetIsKey(*lines, 1, {"TIPUS", "EV", "BIZSZAM", "SORSZAM"});
    SetIsKey(*lines, 2, {"PAZON", "EV", "BIZSZAM"});
    lines->SetText("PAZON", "X");
    lines->SetInteger("EV", 2024);
    lines->SetText("BIZSZAM", "Z\"1\\");
    lines->SetText("TIPUS", "VS");
    lines->SetInteger("SORSZAM", 3);
    EXPECT_EQ(lines->KeyFieldList(1), "TIPUS,EV,BIZSZAM,SORSZAM");
    EXPECT_EQ(lines->KeyFieldList(3), "");
    EXPECT_EQ(lines->KeyCondition(2, ">="),
              "PAZON > \"X\" or (PAZON = \"X\" and EV > 2024) or "
              "(PAZON = \"X\" and EV = 2024 and BIZSZAM >= \"Z\\\"1\\\\\")");
    EXPECT_EQ(lines->KeyCondition(2, "<"),
              "PAZON < \"X\" or (PAZON = \"X\" and EV < 2024) or "
              "(PAZON = \"X\" and EV = 2024 and BIZSZAM < \"Z\\\"1\\\\\")");
    EXPECT_EQ(lines->KeyCondition(1, "="),
              "TIPUS = \"VS\" and EV = 2024 and BIZSZAM = \"Z\\\"1\\\\\" and SORSZAM = 3");

    unsigned char partnerRec[600]{};
    IS_OPEN(partners, "PARTNER", partnerRec, 468);
    SetIsKey(*partners, 1, {"PAZON"});
    partners->SetText("PAZON", "X");
    EXPECT_EQ(partners->KeyCondition(1, ">="), "PAZON >= \"X\"");
    partners->SetDate("FELDAT", QDate(2004, 3, 7));
    EXPECT_EQ(partners->KeyFieldLiteral(22), "'2004.3.7'");
    partners->SetFloat("FELDAT", 0);
    EXPECT_EQ(partners->KeyFieldLiteral(22), "'1900.1.1'");
}

TEST_F(IsFileTest, EqualReadWalksOnPastTheEqualRowsAndBack)
{
    IsFileVar p =
        OpenPartners({"P5|Emil", "P1|Béla", "P2|Béla", "P3|Béla", "P4|Csaba", "P0|Aladár"});
    p->SetText("PNEV1", "Béla");
    GetEqualIs(p, 4);
    ASSERT_TRUE(IsStatus);
    QStringList equal{Code(*p)};
    for (int i = 0; i < 2; ++i) {
        GetNextIs(p);
        ASSERT_TRUE(IsStatus);
        equal << Code(*p);
    }
    equal.sort();
    EXPECT_EQ(equal, QStringList({"P1", "P2", "P3"}));
    GetNextIs(p);
    EXPECT_TRUE(IsStatus);
    EXPECT_EQ(Code(*p), "P4");
    GetNextIs(p);
    EXPECT_TRUE(IsStatus);
    EXPECT_EQ(Code(*p), "P5");
    GetNextIs(p);
    EXPECT_FALSE(IsStatus);
    EXPECT_EQ(Code(*p), "P5");

    // Backward from "Csaba": the three "Béla" rows, then "Aladár", then the end.
    p->SetText("PNEV1", "Csaba");
    GetEqualIs(p, 4);
    ASSERT_TRUE(IsStatus);
    QStringList back;
    for (GetPrevIs(p); IsStatus; GetPrevIs(p))
        back << p->GetText("PNEV1").trimmed();
    EXPECT_EQ(back, QStringList({"Béla", "Béla", "Béla", "Aladár"}));
}

TEST_F(IsFileTest, GreaterOrEqualWalkEndsAtTheLastRow)
{
    IsFileVar p = OpenPartners({"P3|C", "P1|A", "P4|D", "P2|B"});
    p->SetText("PAZON", "P2");
    GetGreaterOrEqualIs(p, 1);
    ASSERT_TRUE(IsStatus);
    EXPECT_EQ(p->Position(), 1);
    QStringList walk{Code(*p)};
    for (GetNextIs(p); IsStatus; GetNextIs(p))
        walk << Code(*p);
    EXPECT_EQ(walk, QStringList({"P2", "P3", "P4"}));
    EXPECT_EQ(Code(*p), "P4");

    p->SetText("PAZON", "P9");
    GetGreaterOrEqualIs(p, 1);
    EXPECT_FALSE(IsStatus);
    EXPECT_EQ(Code(*p), "P9"); // the caller's key stays
}

TEST_F(IsFileTest, APlaceIsTheOneTheReadStoodAtWhateverFollows)
{
    // Read at place 1; then a failed equal read, or the row's key rewritten
    // past the set that was read, before the place is asked for.
    for (const bool rewrite : {false, true}) {
        c.exec("DELETE FROM PARTNER");
        IsFileVar p = OpenPartners({"P3|C", "P1|A", "P4|D", "P2|B"});
        p->SetText("PAZON", "P2");
        GetGreaterOrEqualIs(p, 1);
        ASSERT_TRUE(IsStatus);
        if (rewrite) {
            p->SetText("PAZON", "P0");
            PutIs(p);
            ASSERT_TRUE(IsStatus);
        } else {
            p->SetText("PAZON", "P9");
            GetEqualIs(p, 1);
            ASSERT_FALSE(IsStatus);
        }
        EXPECT_EQ(p->Position(), 1) << rewrite;
        if (!rewrite) {
            GetNthIs(p, p->Position(), 1);
            ASSERT_TRUE(IsStatus);
            EXPECT_EQ(Code(*p), "P2");
        }
        CloseIs(p);
    }
}

TEST_F(IsFileTest, WalksLongerThanAPage)
{
    QStringList rows, codes;
    for (int i = 0; i < 60; ++i) {
        const QString code = QString("P%1").arg(i, 2, 10, QChar('0'));
        rows << code + "|N" + code;
        codes << code;
    }
    IsFileVar p = OpenPartners(rows);
    EXPECT_EQ(p->StoredCount, 60);
    p->SetText("PAZON", "P05");
    GetGreaterOrEqualIs(p, 1);
    ASSERT_TRUE(IsStatus);
    QStringList walk{Code(*p)};
    for (GetNextIs(p); IsStatus; GetNextIs(p))
        walk << Code(*p);
    EXPECT_EQ(walk, codes.mid(5));
    EXPECT_EQ(p->Position(), 59);

    // Back across the pages to the first row.
    QStringList back;
    for (GetPrevIs(p); IsStatus; GetPrevIs(p))
        back << Code(*p);
    std::reverse(back.begin(), back.end());
    EXPECT_EQ(back, codes.mid(0, 59));

    GetNthIs(p, 47, 1);
    ASSERT_TRUE(IsStatus);
    EXPECT_EQ(Code(*p), "P47");
    GetNextIs(p);
    EXPECT_EQ(Code(*p), "P48");
    EXPECT_EQ(p->Position(), 48);
}

TEST_F(IsFileTest, NamesWithQuotesFindTheirRows)
{
    IsFileVar p = OpenPartners({R"(P1|Kis "Bástya" Bt.)", R"(P2|C:\\Út\\)", "P3|O''Brien"});
    const struct {
        QString name;
        QString code;
    } cases[] = {{R"(Kis "Bástya" Bt.)", "P1"}, {R"(C:\Út\)", "P2"}, {"O'Brien", "P3"}};
    for (const auto &k : cases) {
        p->SetText("PNEV1", k.name);
        GetEqualIs(p, 4);
        EXPECT_TRUE(IsStatus) << k.name.toStdString();
        EXPECT_EQ(Code(*p), k.code) << k.name.toStdString();
    }
}

TEST_F(IsFileTest, NextAfterAddFollowsTheAddedKey)
{
    IsFileVar p = OpenPartners({"P1|A", "P2|B", "P3|D"});
    p->SetText("PNEV1", "A");
    GetEqualIs(p, 4);
    ASSERT_TRUE(IsStatus);
    p->SetText("PAZON", "P9");
    p->SetText("PNEV1", "C");
    AddIs(p);
    ASSERT_TRUE(IsStatus);
    EXPECT_EQ(p->StoredCount, 4);
    GetNextIs(p);
    ASSERT_TRUE(IsStatus);
    EXPECT_EQ(Code(*p), "P3");
}

TEST_F(IsFileTest, NthReadInsideAndOutsideTheTable)
{
    IsFileVar p = OpenPartners({"P3|C", "P1|A", "P2|B"});
    GetNthIs(p, 2, 1);
    ASSERT_TRUE(IsStatus);
    EXPECT_EQ(Code(*p), "P3");
    EXPECT_EQ(p->Position(), 2);
    const QByteArray before = Bytes(0, 468);
    for (int n : {3, 4, -1}) {
        GetNthIs(p, n, 1);
        EXPECT_FALSE(IsStatus) << n;
        EXPECT_EQ(Bytes(0, 468), before) << n;
    }
}

TEST_F(IsFileTest, AddedVoucherReadsBackByteForByte)
{
    IsFileVar heads;
    IS_OPEN(heads, "BIZFEJ", rec, 502);
    ASSERT_TRUE(IsStatus);
    SetIsKey(*heads, 1, {"TIPUS", "EV", "BIZSZAM"});
    heads->SetText("TIPUS", "VS");
    heads->SetInteger("EV", 2024);
    heads->SetText("BIZSZAM", "V-001");
    heads->SetText("SZOVEG1", "ŐŰ \"idéző\" és \\ jel");
    heads->SetDate("DATUM1", QDate(2024, 2, 29));
    heads->SetFloat("FT1", 1234.5);
    heads->SetFloat("DEV2", -0.25);
    heads->SetFloat("KKAMAT", 0.125);
    heads->SetText("ALL1", "I");
    AddIs(heads);
    ASSERT_TRUE(IsStatus);
    EXPECT_EQ(c.rows("SELECT CONCAT(SZOVEG1, '|', DATUM1, '|', FT1) FROM BIZFEJ"),
              QStringList({"ŐŰ \"idéző\" és \\ jel|2024-02-29|1234.50"}));

    const QByteArray written = Bytes(0, 502);
    heads->SetText("SZOVEG1", "");
    heads->SetFloat("FT1", 0);
    GetEqualIs(heads, 1);
    ASSERT_TRUE(IsStatus);
    EXPECT_EQ(Bytes(0, 502), written);
}

TEST_F(IsFileTest, PutAndDeleteRewriteTheCurrentRow)
{
    IsFileVar p = OpenPartners({"P1|A", "P2|B"});
    p->SetText("PAZON", "P2");
    GetEqualIs(p, 1);
    ASSERT_TRUE(IsStatus);
    p->SetText("PNEV1", "Bé'la \"Kft\" \\");
    PutIs(p);
    ASSERT_TRUE(IsStatus);
    EXPECT_EQ(c.rows("SELECT PAZON, PNEV1 FROM PARTNER ORDER BY PAZON"),
              QStringList({"P1|A", "P2|Bé'la \"Kft\" \\"}));

    // The odd name is found again by its key.
    std::memset(rec, 0, 468);
    p->SetText("PNEV1", "Bé'la \"Kft\" \\");
    GetEqualIs(p, 4);
    ASSERT_TRUE(IsStatus);
    EXPECT_EQ(Code(*p), "P2");

    DeleteIs(p);
    ASSERT_TRUE(IsStatus);
    EXPECT_EQ(p->StoredCount, 1);
    EXPECT_EQ(c.rows("SELECT PAZON FROM PARTNER"), QStringList({"P1"}));

    // No current row: nothing is rewritten or deleted.
    p->SetText("PAZON", "P7");
    GetEqualIs(p, 1);
    EXPECT_FALSE(IsStatus);
    PutIs(p);
    EXPECT_FALSE(IsStatus);
    DeleteIs(p);
    EXPECT_FALSE(IsStatus);
    EXPECT_EQ(c.rows("SELECT PAZON, PNEV1 FROM PARTNER"), QStringList({"P1|A"}));
}

TEST_F(IsFileTest, TableOfOpenFiles)
{
    wztest::ScriptedDialogs dialogs;
    IsFileVar twice;
    IS_OPEN(twice, "BIZTIP", rec, 140);
    dialogs.ok("Ismételt IS_OPEN");
    IS_OPEN(twice, "BIZTIP", rec, 140);
    ASSERT_EQ(dialogs.asked().size(), 1);
    EXPECT_EQ(dialogs.asked()[0].caption, "BIZTIP");
    EXPECT_EQ(std::count(IsOpenFiles().begin(), IsOpenFiles().end(), &twice), 2);

    std::vector<IsFileVar> others(28);
    for (IsFileVar &f : others)
        IS_OPEN(f, "BIZTIP", rec, 140);
    IsFileVar extra;
    dialogs.ok("Túl sok IS_OPEN");
    IS_OPEN(extra, "BIZTIP", rec, 140);
    EXPECT_TRUE(IsStatus);
    EXPECT_EQ(dialogs.asked().last().caption, "FNEV");
    CloseAllIs();
    EXPECT_FALSE(others[0]->Active());
    EXPECT_TRUE(extra->Active());
    EXPECT_EQ(std::count(IsOpenFiles().begin(), IsOpenFiles().end(), nullptr), 30);

    // A buffer shorter than the table's record is refused.
    IsFileVar shortBuffer;
    IS_OPEN(shortBuffer, "BIZFEJ", rec, 204);
    EXPECT_FALSE(IsStatus);
    AddIs(shortBuffer);
    EXPECT_FALSE(IsStatus);
}

TEST_F(IsFileTest, LastRowOfTheWholeTableAlsoAfterAFilteredWalk)
{
    IsFileVar p = OpenPartners({"P3|C", "P1|A", "P4|B", "P2|B"});
    GetFirstByFilterIs(p, 1, "PNEV1 = 'B'");
    ASSERT_TRUE(IsStatus);
    EXPECT_EQ(Code(*p), "P2");
    GetLastIs(p, 1);
    ASSERT_TRUE(IsStatus);
    EXPECT_EQ(Code(*p), "P4");
    // Back from it over the whole table, and nothing after it.
    QStringList back;
    for (GetPrevIs(p); IsStatus; GetPrevIs(p))
        back << Code(*p);
    EXPECT_EQ(back, QStringList({"P3", "P2", "P1"}));
    GetLastIs(p, 1);
    GetNextIs(p);
    EXPECT_FALSE(IsStatus);
    EXPECT_EQ(Code(*p), "P4");
    // By the name: the last name, whatever the code.
    GetLastIs(p, 4);
    ASSERT_TRUE(IsStatus);
    EXPECT_EQ(p->GetText("PNEV1").trimmed(), "C");

    c.exec("DELETE FROM PARTNER");
    p->SetText("PAZON", "P9");
    GetLastIs(p, 1);
    EXPECT_FALSE(IsStatus);
    EXPECT_EQ(Code(*p), "P9");
}

TEST_F(IsFileTest, FirstRowOfTheWholeTableAndTheLayersCount)
{
    IsFileVar p = OpenPartners({"P3|C", "P1|A", "P4|B", "P2|B"});
    EXPECT_EQ(RecordCountIs(p), 4);
    GetFirstByFilterIs(p, 1, "PNEV1 = 'C'");
    ASSERT_TRUE(IsStatus);
    // The filter goes: the first code of all, then on in code order.
    GetFirstIs(p, 1);
    ASSERT_TRUE(IsStatus);
    EXPECT_EQ(Code(*p), "P1");
    QStringList on;
    for (GetNextIs(p); IsStatus; GetNextIs(p))
        on << Code(*p);
    EXPECT_EQ(on, QStringList({"P2", "P3", "P4"}));
    GetFirstIs(p, 4);
    ASSERT_TRUE(IsStatus);
    EXPECT_EQ(p->GetText("PNEV1").trimmed(), "A");
    // The count follows the layer's own adds and deletes, not the table.
    p->SetText("PAZON", "P5");
    AddIs(p);
    ASSERT_TRUE(IsStatus);
    EXPECT_EQ(RecordCountIs(p), 5);
    c.exec("DELETE FROM PARTNER");
    EXPECT_EQ(RecordCountIs(p), 5);
    GetFirstIs(p, 1);
    EXPECT_FALSE(IsStatus);
    EXPECT_EQ(Code(*p), "P5");
}

TEST_F(IsFileTest, AFilteredWalkTakesTheMatchingRowsInKeyOrderOnly)
{
    // Each name among others, in a scrambled order; "Béla" more often than a page holds.
    QStringList rows, bela;
    for (int i = 39; i >= 0; --i) {
        const QString code = QString("B%1").arg(i, 2, 10, QChar('0'));
        rows << code + "|" + (i % 2 ? "Béla" : "Csaba");
        if (i % 2)
            bela.prepend(code);
    }
    rows << R"(Q2|O\'Brien)"
         << "Q1|Aladár"
         << R"(Q0|O\'Brien)"
         << R"(R1|C:\\Út\\)"
         << R"(R0|C:\\Út\\x)";
    IsFileVar p = OpenPartners(rows);
    const struct {
        QString name;
        QStringList codes;
    } cases[] = {
        {"Béla", bela},
        {"O'Brien", {"Q0", "Q2"}},
        {R"(C:\Út\)", {"R1"}},
        {"Senki", {}},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name.toStdString());
        const QString condition = "PNEV1 = " + SqlText(k.name);
        QStringList walk;
        for (GetFirstByFilterIs(p, 1, condition); IsStatus; GetNextIs(p))
            walk << Code(*p);
        EXPECT_EQ(walk, k.codes);
        if (k.codes.isEmpty())
            continue;
        // Back from the last one inside the filter, to its first row.
        QStringList back{Code(*p)};
        for (GetPrevIs(p); IsStatus; GetPrevIs(p))
            back << Code(*p);
        std::reverse(back.begin(), back.end());
        EXPECT_EQ(back, k.codes);
    }

    // A row added during the walk: the walk goes on inside the filter.
    GetFirstByFilterIs(p, 1, "PNEV1 = " + SqlText("O'Brien"));
    ASSERT_EQ(Code(*p), "Q0");
    p->SetText("PAZON", "Q1A");
    p->SetText("PNEV1", "Más");
    AddIs(p);
    ASSERT_TRUE(IsStatus);
    GetNextIs(p);
    ASSERT_TRUE(IsStatus);
    EXPECT_EQ(Code(*p), "Q2");
    GetNextIs(p);
    EXPECT_FALSE(IsStatus);
}

} // namespace
