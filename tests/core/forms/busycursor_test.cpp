// The hourglass of a piece of work and the normal cursor of a question asked
// in its middle.
#include "core/forms/busycursor.h"

#include <gtest/gtest.h>

using namespace wz;

namespace {

Qt::CursorShape ShapeOnTop()
{
    const QCursor *c = QGuiApplication::overrideCursor();
    return c ? c->shape() : Qt::ArrowCursor;
}

TEST(NormalCursor, TakesEveryOverrideCursorOffAndPutsThemBackInOrder)
{
    {
        const BusyCursor work;
        QGuiApplication::setOverrideCursor(QCursor(Qt::CrossCursor));
        {
            const NormalCursor question;
            EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        }
        EXPECT_EQ(ShapeOnTop(), Qt::CrossCursor);
        QGuiApplication::restoreOverrideCursor();
        EXPECT_EQ(ShapeOnTop(), Qt::WaitCursor);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // With nothing over the normal cursor it changes nothing.
    {
        const NormalCursor question;
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
