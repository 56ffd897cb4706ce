// The literal builders on the fixture's server: a text reaches a column as
// it was given, a value read from the data matches only itself in every LIKE
// form, a typed pattern keeps its wildcards.
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/text/codepages.h"
#include "tests/support/sqltestdb.h"

#include <gtest/gtest.h>

namespace {

const char *const kLikeRows = "INSERT INTO P VALUES ('50% Kft'),('50 Kft'),('5000 Bt'),"
                              "('Kis 50% Bt'),('a_b'),('axb'),('C:\\\\x'),('C:x'),('O''Brien'),"
                              "('Árvíz Zrt')";

QStringList Matching(SqlTestDb &db, const QString &pattern)
{
    QStringList found =
        wztest::Column(db.db, "SELECT N FROM P WHERE UPPER(N) like UPPER(" + pattern + ")");
    found.sort(); // the server's collation orders otherwise
    return found;
}

TEST(LikePattern, AValueFromTheDataMatchesOnlyItself)
{
    SqlTestDb db;
    db.exec("CREATE TABLE P (N char(20))");
    db.exec(kLikeRows);
    const QStringList all = Matching(db, "'%'");
    ASSERT_EQ(all.size(), 10);
    struct Case {
        const char *value;
        QStringList prefix, contains, whole;
    };
    const Case cases[] = {
        {"50%", {"50% Kft"}, {"50% Kft", "Kis 50% Bt"}, {}},
        {"a_", {"a_b"}, {"a_b"}, {}},
        {"a_b", {"a_b"}, {"a_b"}, {"a_b"}},
        {"C:\\", {"C:\\x"}, {"C:\\x"}, {}},
        {"O'B", {"O'Brien"}, {"O'Brien"}, {}},
        {"%", {}, {"50% Kft", "Kis 50% Bt"}, {}},
        {"_", {}, {"a_b"}, {}},
        {"", all, all, {}},
        {"árvíz zrt", {"Árvíz Zrt"}, {"Árvíz Zrt"}, {"Árvíz Zrt"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        QStringList prefix = c.prefix, contains = c.contains, whole = c.whole;
        prefix.sort();
        contains.sort();
        whole.sort();
        EXPECT_EQ(Matching(db, SqlLikePrefix(c.value)), prefix);
        EXPECT_EQ(Matching(db, SqlLikeContains(c.value)), contains);
        EXPECT_EQ(Matching(db, SqlLikeWhole(c.value)), whole);
    }
}

TEST(LikePattern, ATypedPatternKeepsItsWildcards)
{
    SqlTestDb db;
    db.exec("CREATE TABLE P (N char(20))");
    db.exec(kLikeRows);
    struct Case {
        const char *typed;
        QString pattern;
        QStringList matches;
    };
    const Case cases[] = {
        {"50%", SqlLikeTypedPrefix("50%"), {"50 Kft", "50% Kft", "5000 Bt"}},
        {"a_b", SqlLikeTyped("a_b"), {"a_b", "axb"}},
        {"a\\_", SqlLikeTypedPrefix("a\\_"), {"a_b"}},
        {"O'B", SqlLikeTypedPrefix("O'B"), {"O'Brien"}},
        {"C:_", SqlLikeTyped("C:_"), {"C:x"}},
        {"%50\\%%", SqlLikeTyped("%50\\%%"), {"50% Kft", "Kis 50% Bt"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        QStringList expected = c.matches;
        expected.sort();
        EXPECT_EQ(Matching(db, c.pattern), expected);
    }
}

// The bytes stored are the text's latin2 form: nothing escaped twice,
// nothing cut at a quote, a backslash or NUL.
TEST(LikePattern, ATextLiteralStoresTheTextItself)
{
    SqlTestDb db;
    db.exec("CREATE TABLE T (I int, N varchar(40))");
    const QString texts[] = {"",
                             "O'Brien",
                             "C:\\x\\",
                             "\\'",
                             "a\"b",
                             "50%_",
                             "„5 €” ’…",
                             QString("a") + QChar(0) + "b",
                             "árvíztűrő ÁRVÍZTŰRŐ"};
    QStringList rows;
    for (int i = 0; i < int(std::size(texts)); ++i)
        rows << QString::number(i) + "," + SqlText(texts[i]);
    wz::SqlExec(db.db, "INSERT INTO T VALUES (" + rows.join("),(") + ")");
    for (int i = 0; i < int(std::size(texts)); ++i) {
        SCOPED_TRACE(texts[i].toStdString());
        const QString stored =
            wztest::Value(db.db, "SELECT HEX(N) FROM T WHERE I=" + QString::number(i));
        EXPECT_EQ(stored, QString::fromLatin1(
                              wz::EncodeText(ToDatabaseText(texts[i]), wz::CodePage::Iso8859_2)
                                  .toHex()
                                  .toUpper()));
        EXPECT_EQ(wztest::Value(db.db, "SELECT COUNT(*) FROM T WHERE N=" + SqlText(texts[i])), "1");
    }
}

} // namespace
