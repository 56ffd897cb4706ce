#pragma once
// The repairs of the checks write the voucher tables under the same table
// locks as the voucher stores, so a repair never meets a voucher that
// another workstation is storing: it waits for the store to finish (a
// TTableLock waiting once, up to a minute). No window may show while the
// tables are locked; a row that cannot be repaired is collected and shown
// after the unlock.

#include <QList>
#include <QString>

namespace wz {

// One row a repair could not fix: the check's message and the row's key
// ("2024 B1 0005").
struct RepairFailure {
    QString message;
    QString key;
    bool operator==(const RepairFailure &) const = default;
};

// The voucher's key as the failure messages show it.
QString RepairKeyText(int year, const QString &journal, const QString &number);

} // namespace wz
