// Pure text rules of the layer: placeholder filling, statement splitting,
// literals. No database.
#include "core/sql/sqlerror.h"
#include "core/sql/sqlfield.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/unisqlquery.h"

#include "tests/support/qtprinters.h"

#include <gtest/gtest.h>

namespace {

struct PlaceholderCase {
    const char *what;
    QString sql;
    QList<SqlParam> params;
    QString expected;
};

class Placeholders : public ::testing::TestWithParam<PlaceholderCase> {};

TEST_P(Placeholders, FillAsTheRulesSay)
{
    const PlaceholderCase &c = GetParam();
    EXPECT_EQ(FillPlaceholders(c.sql, c.params), c.expected) << c.what;
}

const PlaceholderCase kPlaceholderCases[] = {
    {"bare value goes in as it is",
     "SELECT * FROM T WHERE EV=:PEV",
     {{"PEV", "2024"}},
     "SELECT * FROM T WHERE EV=2024"},
    {"case of the placeholder does not matter",
     "WHERE EV=:pev AND X=:Pev",
     {{"PEV", "1"}},
     "WHERE EV=1 AND X=1"},
    {"quoted value escaped: quote, backslash, double quote",
     "WHERE PNEV1=':PNEV'",
     {{"PNEV", "O'Br\\ien \"x\""}},
     "WHERE PNEV1='O\\'Br\\\\ien \\\"x\\\"'"},
    {"double-quoted placeholder escaped too",
     "WHERE B=\":PB\"",
     {{"PB", "a\"b"}},
     "WHERE B=\"a\\\"b\""},
    {"NUL inside a quoted value", "X=':P'", {{"P", QString("a") + QChar(0) + "b"}}, "X='a\\0b'"},
    {"bare value is not escaped", "WHERE :PCOND", {{"PCOND", "A='x'"}}, "WHERE A='x'"},
    {"longer name set first fills both",
     "WHERE A=:PEVSZAM AND B=:PEV",
     {{"PEVSZAM", "7"}, {"PEV", "2024"}},
     "WHERE A=7 AND B=2024"},
    {"prefix set first spoils the longer placeholder",
     "WHERE A=:PEVSZAM AND B=:PEV",
     {{"PEV", "2024"}, {"PEVSZAM", "7"}},
     "WHERE A=2024SZAM AND B=2024"},
    {"value holding its own placeholder is put in once", "X=:P", {{"P", "a:Pb"}}, "X=a:Pb"},
    {"bare value may carry a later placeholder",
     "SELECT * FROM :PTAB",
     {{"PTAB", "T WHERE EV=:PEV"}, {"PEV", "2024"}},
     "SELECT * FROM T WHERE EV=2024"},
    {"quoted value is never searched for later placeholders",
     "WHERE A=':PNEV' AND EV=:PEV",
     {{"PNEV", "x:PEV"}, {"PEV", "2024"}},
     "WHERE A='x:PEV' AND EV=2024"},
    {"sealed value stays sealed after the text before it grows",
     "WHERE C=:PC AND A=':PNEV' AND EV=:PEV",
     {{"PC", "1234567890"}, {"PNEV", ":PEV"}, {"PEV", "2024"}},
     "WHERE C=1234567890 AND A=':PEV' AND EV=2024"},
    {"placeholder inside a quoted string literal is filled",
     "X='a :P b'",
     {{"P", "1"}},
     "X='a 1 b'"},
    {"unset placeholder reaches the text unchanged",
     "X=:PEV AND Y=:PHO",
     {{"PEV", "1"}},
     "X=1 AND Y=:PHO"},
    {"every occurrence is filled", "A=':P' OR B=':P'", {{"P", "it's"}}, "A='it\\'s' OR B='it\\'s'"},
};

INSTANTIATE_TEST_SUITE_P(Cases, Placeholders, ::testing::ValuesIn(kPlaceholderCases));

struct SplitCase {
    const char *what;
    QString text;
    QStringList expected;
};

class Splitting : public ::testing::TestWithParam<SplitCase> {};

TEST_P(Splitting, GivesTheStatements)
{
    const SplitCase &c = GetParam();
    EXPECT_EQ(SplitStatements(c.text), c.expected) << c.what;
}

const SplitCase kSplitCases[] = {
    {"two statements and a closing semicolon",
     "DROP TABLE IF EXISTS W1;\r\nCREATE TABLE W1 (A int);",
     {"DROP TABLE IF EXISTS W1", "CREATE TABLE W1 (A int)"}},
    {"semicolon inside single quotes",
     "INSERT INTO T VALUES ('a;b');SELECT 1",
     {"INSERT INTO T VALUES ('a;b')", "SELECT 1"}},
    {"semicolon inside double quotes",
     "INSERT INTO T VALUES (\"a;b\")",
     {"INSERT INTO T VALUES (\"a;b\")"}},
    {"escaped quote does not end the string",
     "INSERT INTO T VALUES ('a\\';b');X",
     {"INSERT INTO T VALUES ('a\\';b')", "X"}},
    {"double quote inside single quotes",
     "SELECT 'a\"b;c';SELECT 2",
     {"SELECT 'a\"b;c'", "SELECT 2"}},
    {"doubled semicolons make no empty statement", "A;;B;; ;", {"A", "B"}},
    {"rest after the last semicolon is a statement", "A; B ", {"A", "B"}},
    {"blank text gives nothing", " \r\n ", {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, Splitting, ::testing::ValuesIn(kSplitCases));

TEST(SqlLiterals, FormatSqlDate)
{
    EXPECT_EQ(FormatSqlDate(QDate(2024, 3, 5)), "'2024-03-05'");
    EXPECT_EQ(FormatSqlDate(QDate(2024, 12, 31)), "'2024-12-31'");
    // Dates of 1900 or before are written as they are; no date is the empty one.
    EXPECT_EQ(FormatSqlDate(QDate(1900, 6, 1)), "'1900-06-01'");
    EXPECT_EQ(FormatSqlDate(QDate(1899, 12, 30)), "'1899-12-30'");
    EXPECT_EQ(FormatSqlDate(QDate(987, 6, 5)), "'0987-06-05'");
    EXPECT_EQ(FormatSqlDate(QDate()), "'1900-01-01'");
    EXPECT_EQ(FormatSqlDate(EmptyDate()), "'1900-01-01'");
}

// Every builder on the same values: the whole literal, quotes and the
// pattern's own wildcards included.
TEST(SqlLiterals, BuildersAtTheEdges)
{
    struct Case {
        QString value;
        QString text, likeWhole, likePrefix, likeContains, typed, typedPrefix;
    };
    const Case cases[] = {
        {"", "''", "''", "'%'", "'%%'", "''", "'%'"},
        {"O'Br", R"('O\'Br')", R"('O\'Br')", R"('O\'Br%')", R"('%O\'Br%')", R"('O\'Br')",
         R"('O\'Br%')"},
        {R"(C:\x)", R"('C:\\x')", R"('C:\\\\x')", R"('C:\\\\x%')", R"('%C:\\\\x%')", R"('C:\\x')",
         R"('C:\\x%')"},
        {R"(\')", R"('\\\'')", R"('\\\\\'')", R"('\\\\\'%')", R"('%\\\\\'%')", R"('\\\'')",
         R"('\\\'%')"},
        {"50%", "'50%'", R"('50\\%')", R"('50\\%%')", R"('%50\\%%')", "'50%'", "'50%%'"},
        {"a_b", "'a_b'", R"('a\\_b')", R"('a\\_b%')", R"('%a\\_b%')", "'a_b'", "'a_b%'"},
        {QString("a") + QChar(0) + "b", R"('a\0b')", R"('a\0b')", R"('a\0b%')", R"('%a\0b%')",
         R"('a\0b')", R"('a\0b%')"},
        {R"(a"b)", R"('a"b')", R"('a"b')", R"('a"b%')", R"('%a"b%')", R"('a"b')", R"('a"b%')"},
        {"„5 €” ’", R"('"5 ?" \'')", R"('"5 ?" \'')", R"('"5 ?" \'%')", R"('%"5 ?" \'%')",
         R"('"5 ?" \'')", R"('"5 ?" \'%')"},
        {"árvíztűrő", "'árvíztűrő'", "'árvíztűrő'", "'árvíztűrő%'", "'%árvíztűrő%'", "'árvíztűrő'",
         "'árvíztűrő%'"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        EXPECT_EQ(SqlText(c.value), c.text);
        EXPECT_EQ(SqlLikeWhole(c.value), c.likeWhole);
        EXPECT_EQ(SqlLikePrefix(c.value), c.likePrefix);
        EXPECT_EQ(SqlLikeContains(c.value), c.likeContains);
        EXPECT_EQ(SqlLikeTyped(c.value), c.typed);
        EXPECT_EQ(SqlLikeTypedPrefix(c.value), c.typedPrefix);
    }
    EXPECT_EQ(SqlTextList({}), "");
    EXPECT_EQ(SqlTextList({"K1", "O'B", ""}), R"('K1','O\'B','')");
}

// Literals hold only what a latin2 column can: typographic characters become
// their plain forms (an apostrophe then escaped like any other), the rest "?".
TEST(SqlLiterals, TextsOutsideTheDatabaseCharacterSet)
{
    struct Case {
        QString typed, literal;
    };
    const Case cases[] = {
        {"„Kovács” Kft", "\"Kovács\" Kft"},
        {"“Ödön” és ‚társa‘", "\"Ödön\" és \\'társa\\'"},
        {"O’Brien – Nagy — Kis…", "O\\'Brien - Nagy - Kis..."},
        {"5 € / 3 ₽", "5 ? / 3 ?"},
        {QString("a") + QChar(0xD83D) + QChar(0xDE00) + "b", "a?b"}, // one character, one "?"
        {QString("1") + QChar(0x202F) + "000" + QChar(0x00A0) + "Ft",
         QString("1 000") + QChar(0x00A0) + "Ft"},
        {"árvíztűrő ÁRVÍZTŰRŐ tükörfúrógép", "árvíztűrő ÁRVÍZTŰRŐ tükörfúrógép"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SqlText(c.typed), "'" + c.literal + "'") << c.typed.toStdString();
    EXPECT_EQ(EscapeSqlValue("„x”"), "\\\"x\\\"");
    EXPECT_EQ(ToDatabaseText("„x” – y"), "\"x\" - y");
}

TEST(SqlLiterals, Identifiers)
{
    EXPECT_TRUE(IsSqlIdentifier("MUNKA_01"));
    EXPECT_FALSE(IsSqlIdentifier(""));
    EXPECT_FALSE(IsSqlIdentifier("a b"));
    EXPECT_FALSE(IsSqlIdentifier("x`;DROP"));
    EXPECT_EQ(QuoteSqlIdentifier("CEG01"), "`CEG01`");
    EXPECT_THROW(QuoteSqlIdentifier("a-b"), EDatabaseError);
    EXPECT_EQ(QuoteSqlIdentifiers({"EV", "NAPLO"}), "`EV`, `NAPLO`");
    EXPECT_THROW(QuoteSqlIdentifiers({"EV", "x`y"}), EDatabaseError);
}

TEST(SqlLiterals, DecimalRoundingAsTheServerDoes)
{
    EXPECT_EQ(sqlvalue::RoundDecimalText("1234.567", 2), "1234.57");
    EXPECT_EQ(sqlvalue::RoundDecimalText("1.005", 2), "1.01");
    EXPECT_EQ(sqlvalue::RoundDecimalText("-0.125", 2), "-0.13");
    EXPECT_EQ(sqlvalue::RoundDecimalText("99.995", 2), "100.00");
    EXPECT_EQ(sqlvalue::RoundDecimalText("7", 2), "7.00");
    EXPECT_EQ(sqlvalue::RoundDecimalText("-0.001", 2), "0.00");
    EXPECT_EQ(sqlvalue::RoundDecimalText("2.5", 0), "3");
}

} // namespace
