// Where a field's pop-up opens on the screen.
#include "core/forms/popupplacement.h"

#include <gtest/gtest.h>

using namespace wz;

namespace {

struct PlaceCase {
    const char *what;
    QRect field;
    QPoint at;
};

class PopupPlacement : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PopupPlacement, StaysOnTheScreen)
{
    const QRect screen(0, 0, 1024, 768);
    const PlaceCase &c = GetParam();
    EXPECT_EQ(PlacePopupBelow(c.field, QSize(176, 106), screen), c.at) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PopupPlacement,
    ::testing::Values(
        // One pixel right of and below the field's bottom-left corner.
        PlaceCase{"below", QRect(100, 200, 121, 25), QPoint(101, 226)},
        PlaceCase{"at the right edge", QRect(950, 200, 74, 25), QPoint(1024 - 176 - 1, 226)},
        PlaceCase{"near the bottom", QRect(100, 700, 121, 25), QPoint(101, 700 - 106)},
        PlaceCase{"just fits", QRect(100, 636, 121, 25), QPoint(101, 662)},
        PlaceCase{"bottom right corner", QRect(1000, 740, 24, 25), QPoint(847, 634)}));

} // namespace
