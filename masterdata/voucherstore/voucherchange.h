#pragma once
// A save that replaces the rows of one stored voucher in one table (its
// posting lines, its VAT lines). Two workstations may have the voucher open
// at once, and the change takes no table lock: the saves of one voucher are
// serialised by a server lock on its key (with a bounded wait), a save that
// finds the rows changed since its form read them is refused, and the rows
// it replaces are recorded first (TPendingStore), so that a save cut off
// part-way leaves the old rows whole or the new ones.
//
//     // when the form reads the lines:
//     read = VoucherRowsRead{key, VoucherRowsChecksum(db, "BIZTET", key)};
//     // the save:
//     TVoucherChange change(db, key, {"BIZTET"}, read);
//     if (change.Refused()) { ShowError(change.Refusal()); return false; }
//     ... the old rows deleted, the new ones inserted ...
//     change.Pending().Written();
//     change.Pending().Finish();    // or Undo(): the old rows back

#include "core/sql/voucherkey.h"
#include "masterdata/voucherstore/pendingstore.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class TUniSQLDatabase;

namespace wz {

inline const QString kVoucherChangedText =
    QStringLiteral("A bizonylatot közben egy másik munkahelyen módosították, a módosítás nem lett "
                   "tárolva!");
inline const QString kVoucherBusyText =
    QStringLiteral("A bizonylatot egy másik munkahelyen éppen tárolják, a módosítás nem lett "
                   "tárolva!");
inline constexpr int kVoucherSaveWaitSeconds = 10;

// A digest of the voucher's rows in the table (BIZTET, AFA2002), whatever
// their order: equal exactly when the rows are.
QString VoucherRowsChecksum(TUniSQLDatabase &db, const QString &table, const VoucherKey &key);

// What a form read of a stored voucher's rows.
struct VoucherRowsRead {
    VoucherKey key;
    QString checksum;
};

class TVoucherChange {
public:
    // Takes the voucher's save lock (waiting up to `waitSeconds`), puts
    // right a save of the voucher that was cut off, compares the rows of the
    // first table with `read` (when it is of this voucher) and records the
    // change with the rows of `tables` copied aside. Refused when the lock
    // cannot be had, a save of another session is still recorded, or the
    // rows changed meanwhile; nothing is written then. Database errors reach
    // the caller.
    TVoucherChange(TUniSQLDatabase &db, const VoucherKey &key, const QStringList &tables,
                   const std::optional<VoucherRowsRead> &read,
                   int waitSeconds = kVoucherSaveWaitSeconds);
    // Undoes the change when it was neither finished nor undone, then lets
    // go of the voucher's lock.
    ~TVoucherChange();
    TVoucherChange(const TVoucherChange &) = delete;
    TVoucherChange &operator=(const TVoucherChange &) = delete;

    bool Refused() const { return !m_refusal.isEmpty(); }
    // kVoucherBusyText or kVoucherChangedText; empty when the save may go on.
    const QString &Refusal() const { return m_refusal; }
    TPendingStore &Pending() { return *m_pending; }

    // The server's name of a voucher's save lock.
    static QString LockName(const QString &database, const VoucherKey &key);

private:
    void Unlock();

    TUniSQLDatabase &m_db;
    QString m_lockName;
    bool m_locked = false;
    QString m_refusal;
    std::unique_ptr<TPendingStore> m_pending;
};

} // namespace wz
