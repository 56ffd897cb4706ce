// Password hash, request signature, request id and timestamp of the
// online-invoice requests, against the authority's published test vectors.
#include "core/nav/navclient.h"
#include "core/nav/navcommunication.h"
#include "core/nav/navcrypto.h"
#include "tests/support/testserver.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSet>

namespace {

TEST(NavHash, RequestSignatureMatchesPublishedVectors)
{
    const QString dir = wztest::refdataDir();
    ASSERT_FALSE(dir.isEmpty()) << "reference data missing";
    QFile f(dir + "/online-invoice/signature-test-vectors.txt");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
    int checked = 0;
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        const QStringList c = line.split('|');
        // The query operations sign without index hashes; those are the ones we send.
        if (line.startsWith('#') || c.size() != 6 || !c[4].isEmpty())
            continue;
        const QDateTime ts = QDateTime::fromString(c[2], Qt::ISODateWithMs);
        ASSERT_TRUE(ts.isValid()) << c[2].toStdString();
        EXPECT_EQ(NavRequestSignature(c[1], ts, c[3]), c[5]) << c[0].toStdString();
        ++checked;
    }
    EXPECT_EQ(checked, 9);
}

TEST(NavHash, DigestsAreUpperCaseHexOfTheUtf8Bytes)
{
    struct Case {
        QString text;
        const char *sha512;
    } cases[] = {
        {"", "CF83E1357EEFB8BDF1542850D66D8007D620E4050B5715DC83F4A921D36CE9CE"
             "47D0D13C5D85F2B0FF8318D2877EEC2F63B931BD47417A81A538327AF927DA3E"},
        {"abc", "DDAF35A193617ABACC417349AE20413112E6FA4E89A97EA20A9EEEE64B55D39A"
                "2192992A274FC1A836BA3C23A3FEEBBD454D4423643CE80E2A9AC94FA54CA49F"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NavPasswordHash(c.text), QString::fromLatin1(c.sha512));
    // FIPS 202 SHA3-512 of "abc", not the original Keccak.
    EXPECT_EQ(Sha3_512Hex("abc"),
              "B751850B1A57168A5693CD924B6B096E08F621827444F70D884F5D0240D2712E"
              "10E116E9192AF3C91A7EC57647E3934057340B4CF408D5A56592F8274EEC53F0");
    // An accented password is hashed as UTF-8 (ő is C5 91).
    EXPECT_EQ(NavPasswordHash(QStringLiteral("ő")), Sha512Hex(QByteArray("\xC5\x91")));
}

TEST(NavHash, TimestampRequestIdAndSignatureBaseShareOneInstant)
{
    const QDateTime t(QDate(2024, 3, 1), QTime(8, 5, 3, 7), Qt::UTC);
    EXPECT_EQ(NavTimestamp(t), "2024-03-01T08:05:03.007Z");
    // Day 738946 counted from 0001-01-01 as day 1; 29103007 ms since midnight.
    EXPECT_EQ(NavRequestId("12345678", t, 42), "R1234567873894629103007"
                                               "42");
    EXPECT_EQ(NavRequestSignature("RID1", t, "key"), Sha3_512Hex("RID120240301080503key"));
    // A local time is turned to UTC first.
    const QDateTime local = t.toOffsetFromUtc(3600);
    EXPECT_EQ(NavTimestamp(local), "2024-03-01T08:05:03.007Z");
    EXPECT_EQ(NavRequestSignature("RID1", local, "key"), NavRequestSignature("RID1", t, "key"));
}

TEST(NavHash, RandomDrawStaysInRangeAndVaries)
{
    QSet<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = SecureRandomInt(10, 98);
        ASSERT_GE(v, 10);
        ASSERT_LE(v, 98);
        seen.insert(v);
    }
    EXPECT_GT(seen.size(), 60);
}

TEST(NavHash, SoftwareIdIsCutOrFilledToEighteen)
{
    struct Case {
        const char *version;
        const char *id;
        const char *mainVersion;
    } cases[] = {
        {"1.01", "HU97531246PLK101--", "101"},
        {"12.34.56", "HU97531246PLK12345", "123456"},
        {"7", "HU97531246PLK7----", "7"},
    };
    for (const Case &c : cases) {
        const NavSoftware s = NavSoftwareFor(c.version, "info@example.hu");
        EXPECT_EQ(s.softwareId, c.id) << c.version;
        EXPECT_EQ(s.softwareMainVersion, c.mainVersion);
        EXPECT_EQ(s.softwareName, "PKKONTIR");
        EXPECT_EQ(s.softwareOperation, "LOCAL_SOFTWARE");
        EXPECT_EQ(s.softwareDevName, "Taven Bt.");
        EXPECT_EQ(s.softwareDevContact, "info@example.hu");
        EXPECT_TRUE(s.softwareDevCountryCode.isEmpty() && s.softwareDevTaxNumber.isEmpty());
    }
    EXPECT_EQ(NavSoftwareFor("1.01", " ").softwareDevContact, "Taven Bt.");
}

TEST(NavHash, NumbersReadWithPointOrCommaElseZero)
{
    struct Case {
        const char *text;
        double value;
    } cases[] = {{"1234,50", 1234.5}, {"1234.50", 1234.5}, {" -12.5 ", -12.5}, {"", 0},
                 {"abc", 0},          {"1.234,50", 0}};
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(NavReadNumber(c.text), c.value) << c.text;
    EXPECT_EQ(NavReadInteger(" 7 "), 7);
    EXPECT_EQ(NavReadInteger("x"), 0);
}

} // namespace
