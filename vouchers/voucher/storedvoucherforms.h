#pragma once
// The forms that the invoice and cash entry opens on a stored voucher but
// that live with the stored-voucher tools: the modification menu, the
// state flags, the list of settling vouchers and the printed cash voucher.
// Each is a hook filled where its form is built; while one is empty the
// driver skips it and the buttons that would open it stay disabled.
//
//     StoredVoucherForms().modificationMenu = [](QWidget *owner, const QString &caption,
//                                                const QStringList &choices, int &chosen) {
//         TFormszlajavmenu menu(owner); ...; return ExecModal(menu);
//     };

#include "core/sql/voucherkey.h"

#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;
class TUniSQLTable;

namespace wz {

// The choices of the modification menu, in their order.
inline const QStringList kModificationChoices = {QStringLiteral("Fő adatok"),
                                                 QStringLiteral("ÁFA adatok"),
                                                 QStringLiteral("Kontírozás, munkaszám"),
                                                 QStringLiteral("Állapot"),
                                                 QStringLiteral("Azonosító javítás"),
                                                 QStringLiteral("Kapcsolodó Bizonylatok")};
inline const QString kModificationCaption = QStringLiteral("Bizonylat módosítás");
inline const QString kViewCaption = QStringLiteral("Bizonylat lekérdezés");

struct StoredVoucherFormHooks {
    // TFormszlajavmenu over the header: 1 on OK with the chosen index set,
    // 5 when closed.
    std::function<int(QWidget *owner, const QString &caption, const QStringList &choices,
                      int &chosen)>
        modificationMenu;
    // TFormSzallapot bound to the header row (read-only unless it is being
    // edited); its result, 1 on OK.
    std::function<int(QWidget *owner, TUniSQLTable &header)> stateForm;
    // TFormkapcsbizbr: the lines of other vouchers that settle this one,
    // shown at `at`.
    std::function<void(QWidget *owner, const VoucherKey &voucher, const QPoint &at)> linkedVouchers;
    // PrintCashVoucher: the cash voucher printed at once.
    std::function<void(const VoucherKey &voucher)> printCashVoucher;
};

StoredVoucherFormHooks &StoredVoucherForms();

} // namespace wz
