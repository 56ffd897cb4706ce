// Version texts of the VAT definition files and of the program are compared
// as numbers, not character by character.
#include "core/text/versiontext.h"

#include <gtest/gtest.h>

using namespace wz;

TEST(VersionText, ComparesPartsAsNumbers)
{
    struct {
        const char *a;
        const char *b;
        int sign;
    } cases[] = {
        {"10.00", "8.01", 1},
        {"8.01", "8.01", 0},
        {"7.5", "8.01", -1},
        {"9.00", "8.01", 1},
        {"8.1", "8.01", 0},
        {"8", "8.00", 0},
        {" 8.02 ", "8.01", 1},
        {"07.15", "7.9", 1},
        // Not a dotted number: compared as text.
        {"abc", "8.01", 1},
    };
    for (const auto &c : cases) {
        const int r = CompareVersionTexts(c.a, c.b);
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
    }
}
