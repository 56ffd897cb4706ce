#include "yearend/yearclosing.h"

#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/tablelocks.h"
#include "core/sql/voucherkey.h"
#include "masterdata/settlement/settlement.h"
#include "masterdata/voucherstore/pendingstore.h"
#include "vouchers/voucher/lockedvoucherstore.h"

#include <QSet>

#include <memory>
#include <vector>

namespace wz {

int DeleteEarlierClosing(TUniSQLDatabase &db, int year)
{
    CreatePendingStoreTable(db);
    const QString y = QString::number(year);
    std::vector<std::unique_ptr<TPendingStore>> pendings;
    QList<VoucherKey> settled;
    int touched = 0;
    WriteUnderTableLock(
        db, kVoucherStoreLock,
        [&] {
            RecoverPendingStores(db);
            const auto keys = SqlTextRows(
                db, QStringLiteral("SELECT TRIM(TIPUS), TRIM(BIZSZAM) FROM BIZFEJ WHERE EV = ") + y +
                        QStringLiteral(" AND HO >= 14 UNION SELECT TRIM(TIPUS), TRIM(BIZSZAM) FROM"
                                       " BIZTET WHERE EV = ") +
                        y + QStringLiteral(" AND HO >= 14 ORDER BY 1, 2"));
            QSet<QString> seen;
            for (const QStringList &r : SqlTextRows(
                     db, QStringLiteral("SELECT DISTINCT KAPCSBIZ_EV, TRIM(KAPCSBIZ_TIP),"
                                        " TRIM(KAPCSBIZ_BSZ) FROM BIZTET WHERE EV = ") +
                             y + QStringLiteral(" AND HO >= 14 AND KAPCSBIZ_BSZ > '0'"))) {
                const QString k = r.join(QLatin1Char('|'));
                if (!seen.contains(k)) {
                    seen.insert(k);
                    settled << VoucherKey{r.value(0).toInt(), r.value(1), r.value(2)};
                }
            }
            for (const QStringList &r : keys)
                pendings.push_back(TPendingStore::ChangedRows(
                    db, {year, r.value(0), r.value(1)},
                    {QStringLiteral("BIZFEJ"), QStringLiteral("BIZTET"), QStringLiteral("AFA2002")}));
            touched = keys.size();
            SqlExec(db, QStringLiteral("DELETE FROM AFA2002 WHERE EV = ") + y +
                            QStringLiteral(" AND (NAPLO, BIZSZAM) IN (SELECT TIPUS, BIZSZAM FROM"
                                           " BIZFEJ WHERE EV = ") +
                            y + QStringLiteral(" AND HO >= 14)"));
            if (const auto &hook = PendingStoreStepHook())
                hook(QStringLiteral("line"));
            SqlExec(db, QStringLiteral("DELETE FROM BIZFEJ WHERE EV = ") + y +
                            QStringLiteral(" AND HO >= 14"));
            if (const auto &hook = PendingStoreStepHook())
                hook(QStringLiteral("line"));
            SqlExec(db, QStringLiteral("DELETE FROM BIZTET WHERE EV = ") + y +
                            QStringLiteral(" AND HO >= 14"));
            QList<TPendingStore *> all;
            for (const auto &pending : pendings)
                all << pending.get();
            TPendingStore::Written(all);
            if (const auto &hook = PendingStoreStepHook())
                hook(QStringLiteral("written"));
            for (const VoucherKey &k : settled)
                UpdateInvoiceSettlement(db, k.year, k.journal, k.number, false);
            for (const auto &pending : pendings)
                pending->Finish();
        },
        [&] {
            bool first = true;
            for (auto it = pendings.rbegin(); it != pendings.rend(); ++it) {
                (*it)->Undo(first ? settled : QList<VoucherKey>{});
                first = false;
            }
        });
    return touched;
}

ClosingCheck CheckClosingInput(TUniSQLDatabase &db, int year, const QString &journal,
                               const QString &resultAccount, const QString &balanceAccount)
{
    const QString y = QString::number(year);
    if (SqlTextRows(db, QStringLiteral("SELECT AZON FROM BIZTIP WHERE EV = ") + y +
                            QStringLiteral(" AND AZON = ") + SqlText(journal.trimmed().toUpper()))
            .isEmpty())
        return {QStringLiteral("nem jó napló kód!"), {}, ClosingField::Journal};
    const QList<std::pair<QString, ClosingField>> accounts{
        {resultAccount.trimmed(), ClosingField::ResultAccount},
        {balanceAccount.trimmed(), ClosingField::BalanceAccount}};
    for (const auto &[account, field] : accounts) {
        const auto rows = SqlTextRows(
            db, QStringLiteral("SELECT TRIM(IFNULL(TIPUS, '')) FROM GYUJTOK WHERE EV = ") + y +
                    QStringLiteral(" AND GYAZON = ") + SqlText(account));
        if (rows.isEmpty())
            return {QStringLiteral("Nem jó számlaszám!"), account, field};
        if (rows.first().value(0) == QLatin1String("LC"))
            return {QStringLiteral("Gyüjtő számla nem lehet!"), account, field};
    }
    return {};
}

QStringList ResultClosingScheme(const QString &resultAccount)
{
    const QString to = resultAccount.trimmed();
    return {QStringLiteral("58-") + to, QStringLiteral("8-") + to, QStringLiteral("9-") + to};
}

QStringList BalanceClosingScheme(const QString &balanceAccount)
{
    QStringList lines;
    for (int c = 1; c <= 9; ++c)
        lines << QString::number(c) + QLatin1Char('-') + balanceAccount.trimmed();
    return lines;
}

} // namespace wz
