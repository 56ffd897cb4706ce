// Partner codes: the typed form, and the codes of new partners and variants
// worked out from the partners of a scratch company database.
#include "masterdata/partners/partnercode.h"
#include "tests/support/companydb.h"
#include "tests/support/qtprinters.h"

#include <gtest/gtest.h>

using namespace wz;

namespace {

TEST(PartnerCode, NormalizedToTheTypedForm)
{
    const std::pair<const char *, const char *> cases[] = {
        {"123", "000123-00"},
        {"12345678", "123456-78"},
        {"12/3", "0000012-3"},
        {"1/5", "0000001-5"},
        {"", ""},
        {"123456", "123456-00"},
        {"1234567", "0123456-7"},
        {"123456789", "123456-78"},
        {"000123-01", "000123-01"},
        {"A00001/02", "A00001-02"},
        {"12-345678901", "12-345678"},
        {"1/2/3", "00001-2/3"},
    };
    for (const auto &[typed, normalized] : cases)
        EXPECT_EQ(NormalizePartnerCode(typed), normalized) << typed;
    EXPECT_EQ(StoredPartnerCode("000123-01"), "00012301");
    EXPECT_EQ(ShownPartnerCode("00012301"), "000123-01");
}

class PartnerNumbering : public ::testing::Test {
protected:
    void partners(const QStringList &codes)
    {
        for (const QString &c : codes)
            company.exec("INSERT INTO PARTNER (PAZON, PNEV1) VALUES ('" + c + "', 'P " + c + "')");
    }
    wztest::CompanyDb company;
};

TEST_F(PartnerNumbering, NextFreeHundred)
{
    struct Case {
        const char *name;
        QStringList codes;
        std::optional<QString> next;
    };
    const Case cases[] = {
        {"empty table", {}, "00000100"},
        {"only a letter code", {"A0000100"}, "00000100"},
        {"largest 00012345", {"00000100", "00012345", "B9999999"}, "00012400"},
        {"largest 00012300", {"00012300"}, "00012400"},
        {"a variant of the largest", {"00012399"}, "00012400"},
        {"no room left", {"99999950"}, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        company.exec("DELETE FROM PARTNER");
        partners(c.codes);
        EXPECT_EQ(NextHundredPartnerCode(company.db), c.next);
    }
}

TEST_F(PartnerNumbering, FirstFreeMainCodeFromThreeOn)
{
    struct Case {
        const char *name;
        QStringList codes;
        std::optional<QString> next;
    };
    QStringList full;
    for (int i = 3; i <= 998; ++i)
        full << QString("%1").arg(i * 100, 8, 10, QChar('0'));
    const Case cases[] = {
        {"empty table", {}, "00000300"},
        {"a variant does not block", {"00000300", "00000450", "00000500"}, "00000400"},
        {"variants of 3 only", {"00000301", "00000302"}, "00000300"},
        {"1 and 2 are never proposed", {"00000100"}, "00000300"},
        {"letter codes do not count", {"A0000300"}, "00000300"},
        {"all taken", full, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        company.exec("DELETE FROM PARTNER");
        partners(c.codes);
        EXPECT_EQ(FirstFreeMainPartnerCode(company.db), c.next);
    }
}

TEST_F(PartnerNumbering, NextVariantOfTheMainCode)
{
    struct Case {
        const char *name;
        QStringList codes;
        const char *from;
        const char *next;
    };
    const Case cases[] = {
        {"variant 01 present", {"00012300", "00012301", "00012400"}, "00012300", "00012302"},
        {"made from a variant", {"00012300", "00012305"}, "00012301", "00012306"},
        {"letter codes", {"A0000100", "A0000101"}, "A0000100", "A0000102"},
        {"variant 99 itself", {"00012399", "00012200"}, "00012399", "00012399"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        company.exec("DELETE FROM PARTNER");
        partners(c.codes);
        EXPECT_EQ(NextVariantPartnerCode(company.db, c.from), c.next);
    }
}

} // namespace
