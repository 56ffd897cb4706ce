// Typed text as a LIKE prefix on the fixture's server: the pattern characters
// the user types match only themselves.
#include "core/sql/sqlliterals.h"
#include "tests/support/sqltestdb.h"

#include <gtest/gtest.h>

namespace {

TEST(LikePattern, TypedTextMatchesOnlyItselfAsAPrefix)
{
    SqlTestDb db;
    db.exec("CREATE TABLE P (N char(20))");
    db.exec("INSERT INTO P VALUES ('50% Kft'),('50 Kft'),('5000 Bt'),('a_b'),('axb'),"
            "('C:\\\\x'),('C:x'),('O''Brien'),('Árvíz Zrt')");
    struct Case {
        const char *typed;
        QStringList matches;
    };
    const Case cases[] = {
        {"50%", {"50% Kft"}},
        {"a_", {"a_b"}},
        {"C:\\", {"C:\\x"}},
        {"O'B", {"O'Brien"}},
        {"%", {}},
        {"_", {}},
        {"",
         {"50 Kft", "50% Kft", "5000 Bt", "a_b", "axb", "Árvíz Zrt", "C:\\x", "C:x", "O'Brien"}},
        {"árvíz", {"Árvíz Zrt"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        QStringList found = wztest::Column(db.db, "SELECT N FROM P WHERE UPPER(N) like UPPER('" +
                                                      EscapeSqlLike(c.typed) + "%') ORDER BY N");
        QStringList expected = c.matches;
        found.sort(); // the server's collation orders otherwise
        expected.sort();
        EXPECT_EQ(found, expected);
    }
}

} // namespace
