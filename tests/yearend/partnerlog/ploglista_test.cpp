// The partner change-log listing: a day's saved changes up to 23:59, no
// before-images, no deleted partner, a supplement row named from PARTNER.
#include "yearend/partnerlog/formploglista.h"
#include "yearend/partnerlog/ploglista.h"

#include "core/controls/dateedit.h"
#include "masterdata/partners/partnerlog.h"
#include "tests/support/scripteddialogs.h"
#include "tests/yearend/listfixture.h"

#include <gtest/gtest.h>

using namespace wz;

namespace {

TEST(PartnerLogList, ListsADaysSavedChangesOfLivingPartners)
{
    optalisttest::ListBook book;
    book.partner("00000001", "Alfa Bt.");
    book.partner("00000002", "Béta Kft.");
    // Without a log the list is empty.
    WritePartnerLogList(book.db, {QDate(2024, 3, 5), QDate(2024, 3, 5), QDate(2024, 3, 6)},
                        book.target);
    EXPECT_TRUE(book.bands("BankTetelek", "Sor").isEmpty());
    EnsurePartnerLogTable(book.db);
    const char *rows[][5] = {
        {"2024.03.05 09:00", "ANNA", "ORIG", "00000001", "Alfa Bt."},
        {"2024.03.05 10:00", "ANNA", "UPDATED", "00000001", "Alfa Bt."},
        {"2024.03.05 12:00", "BELA", "UPDATED", "00000001", ""}, // a supplement's row
        {"2024.03.05 23:59", "ANNA", "INS", "00000002", "Béta Kft."},
        {"2024.03.06 00:00", "ANNA", "UPDATED", "00000001", "Alfa Bt."},
        {"2024.03.05 11:00", "ANNA", "UPDATED", "00000009", "Törölt Zrt."},
        {"2024.03.04 23:59", "ANNA", "UPDATED", "00000001", "Alfa Bt."},
    };
    for (const auto &r : rows)
        book.exec(QString("INSERT INTO PARTLOG (`TIME`, `USER`, STATUS, PAZON, PNEV1) VALUES"
                          " ('%1', '%2', '%3', '%4', '%5')")
                      .arg(r[0], r[1], r[2], r[3], QString::fromUtf8(r[4])));
    WritePartnerLogList(book.db, {QDate(2024, 3, 5), QDate(2024, 3, 5), QDate(2024, 3, 6)},
                        book.target);
    EXPECT_EQ(book.bands("BankTetelek", "Sor"),
              (QStringList{"2024.03.05 10:00|ANNA|UPDATED|00000001|Alfa Bt.",
                           "2024.03.05 12:00|BELA|UPDATED|00000001|Alfa Bt.",
                           "2024.03.05 23:59|ANNA|INS|00000002|Béta Kft."}));
    EXPECT_TRUE(book.dataText("BankTetelek").contains("IDOSZAK=2024.03.05 - 2024.03.05\r\n"));
}

TEST(PartnerLogList, FormRefusesReversedDates)
{
    optalisttest::ListBook book;
    wztest::ScriptedDialogs dialogs;
    TFormPlogLista form(book.db);
    form.show();
    EXPECT_EQ(form.dateEditKelte->Value(), QDate::currentDate());
    form.dateEditTol->SetValue(QDate(2024, 3, 6));
    form.dateEditIg->SetValue(QDate(2024, 3, 5));
    dialogs.ok("Hibás a dátum megadása megadása!");
    form.BtnOKClick();
    EXPECT_EQ(form.result(), 0);
}

} // namespace
