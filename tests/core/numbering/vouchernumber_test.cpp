// Next and previous voucher numbers by the journal's numbering mask.
#include "core/numbering/vouchernumber.h"

#include <gtest/gtest.h>

using namespace wz;

namespace {

struct MaskCase {
    const char *number;
    const char *mask;
    const char *expected;
};

void PrintTo(const MaskCase &c, std::ostream *os)
{
    *os << '"' << c.number << "\" with \"" << c.mask << '"';
}

class IncrementCases : public ::testing::TestWithParam<MaskCase> {};
class DecrementCases : public ::testing::TestWithParam<MaskCase> {};

TEST_P(IncrementCases, GiveTheNextNumber)
{
    const MaskCase &c = GetParam();
    EXPECT_EQ(IncrementVoucherNumber(QString::fromUtf8(c.number), QString::fromUtf8(c.mask)),
              QString::fromUtf8(c.expected));
}

TEST_P(DecrementCases, GiveThePreviousNumber)
{
    const MaskCase &c = GetParam();
    EXPECT_EQ(DecrementVoucherNumber(QString::fromUtf8(c.number), QString::fromUtf8(c.mask)),
              QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    VoucherNumber, IncrementCases,
    ::testing::Values(
        MaskCase{"K1/017", "???NNN", "K1/018"}, MaskCase{"00041/2024", "NNNNN", "00042/2024"},
        MaskCase{"99", "NN", "100"}, MaskCase{"K1/099", "???NNN", "K1/100"},
        // A blank mask counts over the digits of the number itself.
        MaskCase{"B 17", "", "B 18"}, MaskCase{"12X", "          ", "13X"},
        // The run is cut to the number's length: an empty number starts at 1.
        MaskCase{"", "NNNNN", "1"}, MaskCase{"AB", "NNNNN", "01"}, MaskCase{"K1/017", "ABC", "ABC"},
        MaskCase{"K1/017    ", "???NNN", "K1/018"},
        // "?" marks the counter when the mask has no "N" (ten "?" is the empty mask of a journal).
        MaskCase{"000041", "??????????", "000042"},
        // A single leading "?" drops what follows a backslash after the counter.
        MaskCase{"A0017\\X", "?NNNN", "A0018"}, MaskCase{"AB017\\X", "??NNN", "AB018\\X"},
        // The run never reaches past position 10.
        MaskCase{"0000000009", "NNNNNNNNNNNN", "0000000010"},
        // Leading blanks keep their positions, so the whole counter is read.
        MaskCase{" 17", "", "18"}));

INSTANTIATE_TEST_SUITE_P(
    VoucherNumber, DecrementCases,
    ::testing::Values(MaskCase{"K1/017", "???NNN", "K1/016"},
                      MaskCase{"K1/010", "???NNN", "K1/009"}, MaskCase{"100", "NNN", "099"},
                      MaskCase{"0000", "NNNN", "0000"}, MaskCase{"AB", "NNNNN", "01"},
                      // No derived mask when going back.
                      MaskCase{"B 17", "", ""}, MaskCase{"A0017\\X", "?NNNN", "A0016\\X"}));

TEST(VoucherNumber, ANextNumberLongerThanTenCharactersIsRefused)
{
    EXPECT_THROW(IncrementVoucherNumber("9999999999", "NNNNNNNNNN"), VoucherNumberOverflow);
    EXPECT_THROW(IncrementVoucherNumber("K1/9999999", "???NNNNNNN"), VoucherNumberOverflow);
    EXPECT_EQ(IncrementVoucherNumber("K1/0999999", "???NNNNNNN"), "K1/1000000");
    try {
        IncrementVoucherNumber("K1/9999999", "???NNNNNNN");
    } catch (const VoucherNumberOverflow &e) {
        EXPECT_TRUE(e.text().contains("K1/9999999"));
        EXPECT_TRUE(e.text().contains("10 karakteren"));
    }
}

} // namespace
