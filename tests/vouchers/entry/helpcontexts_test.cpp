// The help page each window of voucher entry opens with F1.
#include "core/forms/formsetup.h"
#include "tests/support/companydb.h"
#include "vouchers/bank/formbankkontirozo.h"
#include "vouchers/bank/formzunob.h"
#include "vouchers/general/formvegyeskontirozo.h"
#include "vouchers/general/formzunove.h"
#include "vouchers/invoices/formzunosz.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace wz;

TEST(VoucherEntryHelp, EachWindowOpensItsOwnPage)
{
    wztest::VoucherTestDb t;
    struct Case {
        const char *window;
        std::function<std::unique_ptr<QWidget>()> make;
        int context;
    } cases[] = {
        {"invoice and cash header", [&] { return std::make_unique<TFormZunosz>(t.db, &t.db); },
         1112},
        {"general-journal header", [&] { return std::make_unique<TFormZunoVE>(t.db); }, 1112},
        {"bank header", [&] { return std::make_unique<TFormZunoB>(t.db); }, 1113},
        {"bank posting lines",
         [&] { return std::make_unique<TFormBankKontirozo>(t.db, nullptr, &t.db); }, 1121},
        {"general-journal posting lines",
         [&] { return std::make_unique<TFormVegyesKontirozo>(t.db, nullptr, &t.db); }, 1121},
    };
    for (const Case &c : cases)
        EXPECT_EQ(HelpContextOf(c.make().get()), c.context) << c.window;
}
