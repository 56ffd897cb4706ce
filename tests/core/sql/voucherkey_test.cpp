// The voucher-key condition picks exactly the voucher's rows on the server,
// whatever its texts hold, in whichever columns the table keeps the key.
#include "core/sql/sqlhelpers.h"
#include "core/sql/voucherkey.h"
#include "tests/support/sqltestdb.h"

#include "tests/support/qtprinters.h"

#include <gtest/gtest.h>

using namespace wz;

namespace {

TEST(VoucherKeyCondition, SelectsTheVouchersRowsOnly)
{
    SqlTestDb t;
    t.exec("CREATE TABLE B (EV int, TIPUS char(2), BIZSZAM char(10), NAPLO char(2),"
           " KAPCSBIZ_EV int, KAPCSBIZ_TIP char(2), KAPCSBIZ_BSZ char(10), ID int)");
    t.exec("INSERT INTO B VALUES (2024, 'K1', '0001', 'K1', 2023, 'P1', '0009', 1),"
           " (2023, 'K1', '0001', 'K1', 2024, 'K1', '0001', 2),"
           " (2024, 'K''', 'a\\\\''b%', 'K''', 0, '', '', 3),"
           " (2024, 'K1', 'a_b', 'P1', 0, '', '', 4)");
    struct Case {
        VoucherKey key;
        VoucherKeyColumns columns;
        const char *ids;
    } cases[] = {
        {{2024, "K1", "0001"}, {}, "1"},
        {{2023, "K1", "0001"}, {}, "2"},
        {{2024, "K'", "a\\'b%"}, {}, "3"},
        {{2024, "K1", "a%"}, {}, ""},
        {{2024, " K1", "0001"}, {}, ""},
        {{2024, "K1", "a_b"}, {.journal = "NAPLO"}, ""},
        {{2024, "P1", "a_b"}, {.journal = "NAPLO"}, "4"},
        {{2024, "K1", "0001"}, VoucherKeyColumns::Linked(), "2"},
        {{2023, "P1", "0009"}, VoucherKeyColumns::Linked().Of("B"), "1"},
    };
    for (const Case &c : cases) {
        const QString where = VoucherKeyCondition(c.key, c.columns);
        EXPECT_EQ(
            SqlValue(
                t.db,
                "SELECT CAST(IFNULL(GROUP_CONCAT(ID ORDER BY ID), '') AS CHAR(20)) FROM B WHERE " +
                    where),
            c.ids)
            << where.toStdString();
    }
}

} // namespace
