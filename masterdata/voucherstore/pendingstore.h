#pragma once
// A voucher store under way, recorded in the company database (BIZFUGG).
// The company tables have no engine transactions and the file journal of a
// transaction lives on one workstation, so a store that is cut off (the
// program killed, the machine gone) would leave half a voucher for everyone.
// Before its first write a store records what it is about to do; the record
// names a server lock that the storing session holds until the record goes.
// Whoever next takes the voucher tables' lock (or opens the company) finds
// the records whose lock is free, whose session is therefore gone, and
// undoes the store, or completes it when every row of it was written.
//
//     // under the voucher tables' lock, the number found free:
//     auto pending = TPendingStore::NewVoucher(db, key, CounterAfter(db, ...));
//     ... header, VAT lines, posting lines ...
//     pending->Written();  // from here on a cut-off store is completed, not undone
//     pending->Finish();   // KOVSZAM last, then the record goes
//     // on a failure: pending->Undo() removes the voucher's rows, all its own
//
// A change of a stored voucher's rows copies them aside first:
//
//     auto pending = TPendingStore::ChangedRows(db, key, {"BIZTET"});
//     ... old rows deleted, new ones inserted ...
//     pending->Written(); pending->Finish();   // or Undo(): the old rows back
//
// The record's own statements go past the connection's transaction journal:
// a rollback of the caller must never bring a finished record back.

#include "core/sql/voucherkey.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class TUniSQLDatabase;

namespace wz {

inline const QString kPendingStoreTable = QStringLiteral("BIZFUGG");

class TPendingStore {
public:
    // A new voucher under `key`, whose number no voucher table holds (found
    // so under the store's lock): every row under the key is the store's
    // own. `counterAfter` becomes the journal's KOVSZAM once the voucher is
    // whole; empty: the counter stays.
    static std::unique_ptr<TPendingStore> NewVoucher(TUniSQLDatabase &db, const VoucherKey &key,
                                                     const QString &counterAfter);
    // The voucher's rows in `tables` (BIZFEJ, BIZTET, AFA2002) are about to
    // be replaced: they are copied into the record first.
    static std::unique_ptr<TPendingStore> ChangedRows(TUniSQLDatabase &db, const VoucherKey &key,
                                                      const QStringList &tables);
    // A store neither finished nor undone is undone now (completed by the
    // next store when all its rows were written); when that fails the record
    // stays for the next store, its lock freed.
    ~TPendingStore();
    TPendingStore(const TPendingStore &) = delete;
    TPendingStore &operator=(const TPendingStore &) = delete;

    const VoucherKey &Key() const { return m_key; }
    // Every row of the store is written.
    void Written();
    // Every row of several stores is written, in one statement: a store of
    // several vouchers that are all or nothing is never found half completed.
    static void Written(const QList<TPendingStore *> &stores);
    // The counter (a new voucher), then the record goes.
    void Finish();
    // The store failed: a new voucher's rows are removed, replaced rows put
    // back, and the settled totals of the invoices their lines link (and of
    // `alsoSettled`) are brought up to date. Database errors reach the
    // caller; the record then stays for the next store.
    void Undo(const QList<VoucherKey> &alsoSettled = {});

private:
    TPendingStore(TUniSQLDatabase &db, const VoucherKey &key, QChar kind);
    void Record(const QString &counterAfter, const QString &copies);
    void Close();

    TUniSQLDatabase &m_db;
    VoucherKey m_key;
    QChar m_kind;
    QString m_token;
    QString m_counterAfter;
    bool m_open = false;
    bool m_written = false;
};

struct PendingRecovery {
    int recovered = 0; // records undone or completed
    int left = 0;      // records whose session still holds them
};

// Undoes or completes the recorded stores whose session is gone: a store
// cut off before its last row is undone (a new voucher removed, replaced
// rows put back), one whose rows all stand is completed (its counter, the
// settled totals). With `only`, the records of that voucher alone. Runs
// under the voucher tables' lock, or for `only` under the voucher's save
// lock; a record made under the tables' lock is waited for a little while
// this connection holds that lock (its session may still be ending).
PendingRecovery RecoverPendingStores(TUniSQLDatabase &db,
                                     const std::optional<VoucherKey> &only = std::nullopt);

// The condition of a voucher's rows in BIZFEJ, BIZTET or AFA2002 (whose
// journal column is NAPLO).
QString VoucherRowsCondition(const QString &table, const VoucherKey &key);

// Makes the table of the records in a company database that lacks it.
void CreatePendingStoreTable(TUniSQLDatabase &db);

// Whether this connection is storing the voucher as new right now: its
// posting and VAT lines are then part of that store and undone with it.
bool StoringNewVoucher(const TUniSQLDatabase &db, const VoucherKey &key);

// The voucher's rows in BIZFEJ, BIZTET and AFA2002 go, and the settled
// totals of the invoices its lines linked (and of `linked`) are brought up
// to date. For the rows of a store's own voucher only.
void RemoveVoucherRows(TUniSQLDatabase &db, const VoucherKey &key,
                       const QList<VoucherKey> &linked = {});

// Called at the steps of a store ("recorded", "line" for each posting line
// that TKontirRekordok::Save or a booking of its own wrote, "written",
// "counter"); tests stop a store there.
std::function<void(const QString &step)> &PendingStoreStepHook();

} // namespace wz
