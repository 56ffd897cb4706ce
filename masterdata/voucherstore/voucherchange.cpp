#include "masterdata/voucherstore/voucherchange.h"

#include "core/sql/mysqldriver.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/unisqldatabase.h"

#include <QCryptographicHash>
#include <QStringList>

#include <algorithm>

namespace wz {

namespace {

VoucherKey Trimmed(const VoucherKey &key)
{
    return {key.year, key.journal.trimmed(), key.number.trimmed()};
}

} // namespace

QString VoucherRowsChecksum(TUniSQLDatabase &db, const QString &table, const VoucherKey &key)
{
    if (!db.Driver())
        throw EDatabaseError(QStringLiteral("MySQL Error not connected"));
    const std::unique_ptr<SqlDriverResult> result =
        db.Driver()->Select(QStringLiteral("SELECT * FROM ") + QuoteSqlIdentifier(table) +
                            QStringLiteral(" WHERE ") + VoucherRowsCondition(table, Trimmed(key)));
    QList<QByteArray> rows;
    const int columns = int(result->Columns().size());
    for (int r = 0; result->SeekRow(r); ++r) {
        QByteArray row;
        for (int c = 0; c < columns; ++c) {
            const SqlCell cell = result->Cell(c);
            row += cell.IsNull() ? QByteArray("\x1e") : QByteArray(cell.data, cell.size);
            row += '\x1f';
        }
        rows.append(row);
    }
    std::sort(rows.begin(), rows.end());
    QCryptographicHash digest(QCryptographicHash::Sha1);
    for (const QByteArray &row : rows) {
        digest.addData(row);
        digest.addData(QByteArrayView("\x1d"));
    }
    return QString::fromLatin1(digest.result().toHex());
}

QString TVoucherChange::LockName(const QString &database, const VoucherKey &key)
{
    const VoucherKey k = Trimmed(key);
    const QByteArray name = (database + QLatin1Char('|') + QString::number(k.year) +
                             QLatin1Char('|') + k.journal + QLatin1Char('|') + k.number)
                                .toUtf8();
    // Server lock names are short and server-wide: the key by its digest.
    return QStringLiteral("wzuno-biz-") +
           QString::fromLatin1(QCryptographicHash::hash(name, QCryptographicHash::Sha1).toHex());
}

TVoucherChange::TVoucherChange(TUniSQLDatabase &db, const VoucherKey &key,
                               const QStringList &tables,
                               const std::optional<VoucherRowsRead> &read, int waitSeconds)
    : m_db(db)
{
    const VoucherKey k = Trimmed(key);
    m_lockName = LockName(db.Databasename, k);
    m_locked = SqlValue(db, QStringLiteral("SELECT GET_LOCK(%1, %2)")
                                .arg(SqlText(m_lockName), QString::number(qMax(0, waitSeconds)))) == QLatin1String("1");
    if (!m_locked) {
        m_refusal = kVoucherBusyText;
        return;
    }
    try {
        if (RecoverPendingStores(db, k).left > 0)
            m_refusal = kVoucherBusyText;
        else if (read && Trimmed(read->key) == k &&
                 VoucherRowsChecksum(db, tables.value(0), k) != read->checksum)
            m_refusal = kVoucherChangedText;
        else
            m_pending = TPendingStore::ChangedRows(db, k, tables);
    } catch (...) {
        Unlock();
        throw;
    }
}

TVoucherChange::~TVoucherChange()
{
    m_pending.reset();
    Unlock();
}

void TVoucherChange::Unlock()
{
    if (!m_locked)
        return;
    m_locked = false;
    try {
        SqlValue(m_db, QStringLiteral("SELECT RELEASE_LOCK(%1)").arg(SqlText(m_lockName)));
    } catch (const EDatabaseError &) {
        // A connection that is gone has let go of it already.
    }
}

} // namespace wz
