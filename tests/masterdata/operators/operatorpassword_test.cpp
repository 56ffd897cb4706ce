// Operator password hashes: what verifies and what never does.
#include "masterdata/operators/operatorpassword.h"

#include "core/settings/credentials.h"
#include "tests/masterdata/operators/operatorsfixture.h"

#include <gtest/gtest.h>

using namespace wz;

TEST(OperatorPassword, TheRightPasswordVerifiesAndNothingElseDoes)
{
    const QString hash = HashOperatorPassword("Jelszó-1", wztest::kFixtureHashIterations);
    EXPECT_TRUE(hash.startsWith("$pbkdf2-sha512$"));
    EXPECT_LE(hash.size(), OperatorPasswordWidth);
    EXPECT_FALSE(hash.contains("Jelszó"));
    EXPECT_TRUE(IsOperatorPasswordHash(hash));
    EXPECT_TRUE(VerifyOperatorPassword("Jelszó-1", hash));
    for (const char *wrong : {"jelszó-1", "Jelszó-1 ", "", "Jelszó-"})
        EXPECT_FALSE(VerifyOperatorPassword(QString::fromUtf8(wrong), hash)) << wrong;
    // A salt of its own every time.
    EXPECT_NE(HashOperatorPassword("Jelszó-1", wztest::kFixtureHashIterations), hash);
}

TEST(OperatorPassword, StoredValuesThatAreNoHashNeverVerify)
{
    QString tampered = HashOperatorPassword("a", wztest::kFixtureHashIterations);
    tampered[tampered.size() - 3] = tampered[tampered.size() - 3] == 'A' ? 'B' : 'A';
    const QString cases[] = {"",
                             "titok",
                             ScrambleCredential("titok"),
                             "$pbkdf2-sha512$0$AAAA$AAAA",
                             "$pbkdf2-sha512$100$not base64!$AAAA",
                             "$md5$1$AAAA$AAAA",
                             tampered};
    for (const QString &stored : cases) {
        EXPECT_FALSE(VerifyOperatorPassword("titok", stored)) << stored.toStdString();
        EXPECT_FALSE(VerifyOperatorPassword("a", stored)) << stored.toStdString();
    }
    EXPECT_FALSE(IsOperatorPasswordHash("titok"));
    EXPECT_FALSE(IsOperatorPasswordHash(ScrambleCredential("titok")));
}
