// Where Tab and Shift+Tab take the cursor of the invoice posting form, by
// whether lines link vouchers and whether the partner is locked.
#include "vouchers/postinglines/postingrows.h"

#include <gtest/gtest.h>

using namespace wz;

TEST(InvoicePostingTab, GoesAlongTheLineAndWrapsToTheNextOrThePreviousLine)
{
    using F = PostingField;
    struct Case {
        F from;
        bool back, links, partner;
        int lineStep;
        F to;
    };
    const Case cases[] = {
        {F::Year, false, true, true, 0, F::Journal},
        {F::WorkNumber, false, true, true, 0, F::Text},
        {F::Text, false, true, true, 0, F::Partner},
        {F::Partner, false, true, true, 1, F::Year},    // past the last field
        {F::Text, false, true, false, 1, F::Year},      // the partner locked
        {F::Partner, false, false, true, 1, F::Amount}, // no links: the amount first
        {F::Journal, true, true, true, 0, F::Year},
        {F::Year, true, true, true, -1, F::Partner}, // before the first field
        {F::Year, true, true, false, -1, F::Text},
        {F::Amount, true, false, true, -1, F::Partner},
        {F::Partner, true, true, true, 0, F::Text},
    };
    for (const Case &c : cases) {
        const PostingTab tab = InvoicePostingTab(c.from, c.back, c.links, c.partner);
        EXPECT_EQ(tab.lineStep, c.lineStep) << int(c.from) << c.back << c.links << c.partner;
        EXPECT_EQ(tab.field, c.to) << int(c.from) << c.back << c.links << c.partner;
    }
}
