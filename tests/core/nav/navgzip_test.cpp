// Unpacking the packed invoice content: intact streams only, and never more
// than the limit.
#include "core/nav/navgzip.h"
#include "tests/support/navpeer.h"

#include <gtest/gtest.h>

TEST(NavGzip, IntactStreamsUnpackUpToTheLimitAndNoFurther)
{
    const qsizetype limit = 100000;
    const QByteArray atLimit(limit, 'x');
    const QByteArray member = wztest::gzipBytes(QByteArray(limit / 2, 'x'));
    const struct {
        QByteArray packed;
        GunzipResult result;
    } cases[] = {
        {wztest::gzipBytes(atLimit), GunzipResult::Ok},
        {member + member, GunzipResult::Ok},
        {wztest::gzipBytes(atLimit + 'y'), GunzipResult::TooLarge},
        {member + member + member, GunzipResult::TooLarge},
        {wztest::gzipBytes(atLimit).chopped(9), GunzipResult::Broken},
        {atLimit, GunzipResult::Broken},
        {QByteArray(), GunzipResult::Broken},
    };
    for (const auto &c : cases) {
        QByteArray unpacked("left over");
        EXPECT_EQ(GunzipBytes(c.packed, unpacked, limit), c.result) << c.packed.size();
        if (c.result == GunzipResult::Ok) {
            EXPECT_EQ(unpacked, atLimit);
        } else if (c.result == GunzipResult::TooLarge) {
            EXPECT_TRUE(unpacked.isEmpty());
        }
    }
}
