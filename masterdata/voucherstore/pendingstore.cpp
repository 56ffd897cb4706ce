#include "masterdata/voucherstore/pendingstore.h"

#include "core/sql/mysqldriver.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/unisqldatabase.h"
#include "masterdata/journals/journals.h"
#include "masterdata/settlement/settlement.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>

#include <algorithm>
#include <mutex>
#include <vector>

namespace wz {

namespace {

constexpr QChar kNewVoucher = u'U';
constexpr QChar kChangedRows = u'M';
constexpr QChar kWriting = u'E';
constexpr QChar kWritten = u'T';
// How long a store that held the tables' lock may take to let go of its
// record's lock once its session ended.
constexpr int kEndingSessionSeconds = 5;
// Rows put back per statement.
constexpr int kRowsPerInsert = 200;

const QStringList kVoucherTables{QStringLiteral("BIZFEJ"), QStringLiteral("BIZTET"),
                                 QStringLiteral("AFA2002")};

// The stores of this process now writing a new voucher, by connection.
struct UnderWay {
    std::mutex mutex;
    std::vector<std::pair<const TUniSQLDatabase *, VoucherKey>> stores;
};
UnderWay &NewVouchersUnderWay()
{
    static UnderWay underWay;
    return underWay;
}

// The server lock a record's session holds; server-wide, hence the token.
QString LockName(const QString &token)
{
    return QStringLiteral("wzuno-fugg-") + token;
}

bool TakeLock(TUniSQLDatabase &db, const QString &token, int waitSeconds)
{
    return SqlValue(db, QStringLiteral("SELECT GET_LOCK(%1, %2)")
                            .arg(SqlText(LockName(token)), QString::number(waitSeconds))) == QLatin1String("1");
}

void ReleaseLock(TUniSQLDatabase &db, const QString &token)
{
    try {
        SqlValue(db,
                 QStringLiteral("SELECT RELEASE_LOCK(%1)").arg(SqlText(LockName(token))));
    } catch (const EDatabaseError &) {
        // A connection that is gone has let go of it already.
    }
}

SqlDriverConnection &Driver(TUniSQLDatabase &db)
{
    if (!db.Driver())
        throw EDatabaseError(QStringLiteral("MySQL Error not connected"));
    return *db.Driver();
}

// A statement past the transaction journal.
void ExecOwn(TUniSQLDatabase &db, const QString &sql)
{
    Driver(db).Execute(sql);
}

// Rows of another session's store are put right past the journal (a
// rollback of ours must not bring them back); our own rows go through it,
// so that the journal stays true to what we did.
void ExecRows(TUniSQLDatabase &db, const QString &sql, bool journaled)
{
    if (journaled)
        SqlExec(db, sql);
    else
        ExecOwn(db, sql);
}

QString TableName(const QString &table)
{
    const QString name = table.trimmed().toUpper();
    if (!kVoucherTables.contains(name))
        throw EDatabaseError(QStringLiteral("Ismeretlen bizonylattábla: ") + table);
    return name;
}

void AddLink(QList<VoucherKey> &links, const VoucherKey &k)
{
    if (k.year != 0 && !k.journal.isEmpty() && !k.number.isEmpty() && !links.contains(k))
        links.append(k);
}

// The invoices that the voucher's stored lines settle.
void AddStoredLinks(TUniSQLDatabase &db, const VoucherKey &key, QList<VoucherKey> &links)
{
    for (const QStringList &row :
         SqlTextRows(db, QStringLiteral("SELECT DISTINCT KAPCSBIZ_EV, KAPCSBIZ_TIP, KAPCSBIZ_BSZ"
                                        " FROM BIZTET WHERE ") +
                             VoucherKeyCondition(key)))
        AddLink(links,
                {row.value(0).trimmed().toInt(), row.value(1).trimmed(), row.value(2).trimmed()});
}

// The rows copied aside: {"BIZTET": [{"EV": "2024", ...}, ...], ...}.
QJsonObject CopyRows(TUniSQLDatabase &db, const VoucherKey &key, const QStringList &tables)
{
    QJsonObject copies;
    for (const QString &t : tables) {
        const QString table = TableName(t);
        const std::unique_ptr<SqlDriverResult> result =
            Driver(db).Select(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE ") +
                              VoucherRowsCondition(table, key));
        QJsonArray rows;
        const std::vector<SqlColumn> &columns = result->Columns();
        for (int r = 0; result->SeekRow(r); ++r) {
            QJsonObject row;
            for (int c = 0; c < int(columns.size()); ++c) {
                const SqlCell cell = result->Cell(c);
                row.insert(columns[size_t(c)].name,
                           cell.IsNull() ? QJsonValue()
                                         : QJsonValue(QString::fromUtf8(cell.data, cell.size)));
            }
            rows.append(row);
        }
        copies.insert(table, rows);
    }
    return copies;
}

void AddCopiedLinks(const QJsonObject &copies, QList<VoucherKey> &links)
{
    for (const QJsonValue &v : copies.value(QStringLiteral("BIZTET")).toArray()) {
        const QJsonObject row = v.toObject();
        auto text = [&row](const char *column) {
            for (auto it = row.begin(); it != row.end(); ++it)
                if (it.key().compare(QLatin1String(column), Qt::CaseInsensitive) == 0)
                    return it.value().toString().trimmed();
            return QString();
        };
        AddLink(links, {text("KAPCSBIZ_EV").toInt(), text("KAPCSBIZ_TIP"), text("KAPCSBIZ_BSZ")});
    }
}

// The voucher's rows in the copied tables become the copies again.
void PutBack(TUniSQLDatabase &db, const VoucherKey &key, const QJsonObject &copies, bool journaled)
{
    for (auto it = copies.begin(); it != copies.end(); ++it) {
        const QString table = TableName(it.key());
        ExecRows(db,
                 QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE ") +
                     VoucherRowsCondition(table, key),
                 journaled);
        const QJsonArray rows = it.value().toArray();
        for (int first = 0; first < rows.size(); first += kRowsPerInsert) {
            const QStringList columns = rows.at(first).toObject().keys();
            QStringList names;
            for (const QString &c : columns)
                names << QuoteSqlIdentifier(c);
            QStringList values;
            for (int r = first; r < std::min<int>(rows.size(), first + kRowsPerInsert); ++r) {
                const QJsonObject row = rows.at(r).toObject();
                QStringList cells;
                for (const QString &c : columns) {
                    const QJsonValue v = row.value(c);
                    cells << (v.isNull() || v.isUndefined() ? QStringLiteral("NULL")
                                                            : SqlText(v.toString()));
                }
                values << QLatin1Char('(') + cells.join(QLatin1Char(',')) + QLatin1Char(')');
            }
            ExecRows(db,
                     QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") +
                         names.join(QLatin1Char(',')) + QStringLiteral(") VALUES ") +
                         values.join(QLatin1Char(',')),
                     journaled);
        }
    }
}

void RemoveRows(TUniSQLDatabase &db, const VoucherKey &key, bool journaled)
{
    // Lines first, the header last: what is left is never lines without a header.
    for (const QString &table :
         {QStringLiteral("BIZTET"), QStringLiteral("AFA2002"), QStringLiteral("BIZFEJ")})
        ExecRows(db,
                 QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE ") +
                     VoucherRowsCondition(table, key),
                 journaled);
}

void Settle(TUniSQLDatabase &db, const QList<VoucherKey> &links)
{
    for (const VoucherKey &k : links)
        UpdateInvoiceSettlement(db, k.year, k.journal, k.number, false);
}

struct RecordRow {
    QString token;
    QChar kind;
    bool underTableLock = false;
    VoucherKey key;
    QString counterAfter;
};

const QString kRecordColumns =
    QStringLiteral("SELECT ZAR, MUVELET, TABLAZAR, EV, TIPUS, BIZSZAM, KOVSZAM FROM ");

RecordRow RecordOf(const QStringList &row)
{
    RecordRow r;
    r.token = row.value(0).trimmed();
    const QString kind = row.value(1).trimmed();
    r.kind = kind.isEmpty() ? QChar() : kind.at(0);
    r.underTableLock = row.value(2).trimmed() == QLatin1String("I");
    r.key = {row.value(3).trimmed().toInt(), row.value(4).trimmed(), row.value(5).trimmed()};
    r.counterAfter = row.value(6).trimmed();
    return r;
}

QString TokenCondition(const QString &token)
{
    return QStringLiteral(" WHERE ZAR=") + SqlText(token);
}

// Undoes or completes one record whose lock this session holds.
void Recover(TUniSQLDatabase &db, const RecordRow &r)
{
    const QList<QStringList> rows =
        SqlTextRows(db, QStringLiteral("SELECT LEPES, MENTES FROM ") + kPendingStoreTable +
                            TokenCondition(r.token));
    if (rows.isEmpty())
        return; // finished while we looked
    const bool written = rows.first().value(0).trimmed() == QString(kWritten);
    const QJsonObject copies = QJsonDocument::fromJson(rows.first().value(1).toUtf8()).object();

    QList<VoucherKey> links;
    AddStoredLinks(db, r.key, links);
    AddCopiedLinks(copies, links);
    if (!written) {
        if (r.kind == kNewVoucher)
            RemoveRows(db, r.key, false);
        else
            PutBack(db, r.key, copies, false);
    } else if (r.kind == kNewVoucher && !r.counterAfter.isEmpty()) {
        WriteVoucherCounter(db, r.key.year, r.key.journal, r.counterAfter);
    }
    if (written || r.kind != kNewVoucher)
        AddLink(links, r.key);
    Settle(db, links);
    ExecOwn(db, QStringLiteral("DELETE FROM ") + kPendingStoreTable + TokenCondition(r.token));
}

} // namespace

std::function<void(const QString &step)> &PendingStoreStepHook()
{
    static std::function<void(const QString &)> hook;
    return hook;
}

TPendingStore::TPendingStore(TUniSQLDatabase &db, const VoucherKey &key, QChar kind)
    : m_db(db), m_key{key.year, key.journal.trimmed(), key.number.trimmed()}, m_kind(kind)
{
    QRandomGenerator &random = *QRandomGenerator::system();
    for (int i = 0; i < 4; ++i)
        m_token += QStringLiteral("%1").arg(random.generate(), 8, 16, QLatin1Char('0'));
}

std::unique_ptr<TPendingStore> TPendingStore::NewVoucher(TUniSQLDatabase &db, const VoucherKey &key,
                                                         const QString &counterAfter)
{
    std::unique_ptr<TPendingStore> p(new TPendingStore(db, key, kNewVoucher));
    p->Record(counterAfter.trimmed(), QString());
    UnderWay &underWay = NewVouchersUnderWay();
    const std::lock_guard<std::mutex> guard(underWay.mutex);
    underWay.stores.emplace_back(&db, p->m_key);
    return p;
}

std::unique_ptr<TPendingStore>
TPendingStore::ChangedRows(TUniSQLDatabase &db, const VoucherKey &key, const QStringList &tables)
{
    std::unique_ptr<TPendingStore> p(new TPendingStore(db, key, kChangedRows));
    const QJsonObject copies = CopyRows(db, p->m_key, tables);
    p->Record(QString(), QString::fromUtf8(QJsonDocument(copies).toJson(QJsonDocument::Compact)));
    return p;
}

void TPendingStore::Record(const QString &counterAfter, const QString &copies)
{
    if (!TakeLock(m_db, m_token, 0))
        throw EDatabaseError(QStringLiteral("MySQL Error a tárolás zárja nem vehető fel"));
    try {
        ExecOwn(m_db,
                QStringLiteral("INSERT INTO ") + kPendingStoreTable +
                    QStringLiteral(" (ZAR, MUVELET, LEPES, TABLAZAR, EV, TIPUS, BIZSZAM, KOVSZAM,"
                                   " MENTES, FELDAT) VALUES (") +
                    SqlText(m_token) + QLatin1Char(',') + SqlText(QString(m_kind)) +
                    QLatin1Char(',') + SqlText(QString(kWriting)) + QLatin1Char(',') +
                    SqlText(m_db.HoldsTableLocks() ? QStringLiteral("I") : QStringLiteral("N")) +
                    QLatin1Char(',') + QString::number(m_key.year) + QLatin1Char(',') +
                    SqlText(m_key.journal) + QLatin1Char(',') + SqlText(m_key.number) +
                    QLatin1Char(',') + SqlText(counterAfter) + QLatin1Char(',') + SqlText(copies) +
                    QStringLiteral(", NOW())"));
    } catch (...) {
        ReleaseLock(m_db, m_token);
        throw;
    }
    m_counterAfter = counterAfter;
    m_open = true;
    if (const auto &hook = PendingStoreStepHook())
        hook(QStringLiteral("recorded"));
}

TPendingStore::~TPendingStore()
{
    if (!m_open)
        return;
    try {
        if (!m_written)
            Undo();
    } catch (const std::exception &) {
    }
    // What is left is for the next store: the record stays, its lock goes.
    Close();
}

void TPendingStore::Written()
{
    ExecOwn(m_db, QStringLiteral("UPDATE ") + kPendingStoreTable + QStringLiteral(" SET LEPES=") +
                      SqlText(QString(kWritten)) + TokenCondition(m_token));
    m_written = true;
    if (const auto &hook = PendingStoreStepHook())
        hook(QStringLiteral("written"));
}

void TPendingStore::Written(const QList<TPendingStore *> &stores)
{
    if (stores.isEmpty())
        return;
    QStringList tokens;
    for (const TPendingStore *s : stores)
        tokens << s->m_token;
    ExecOwn(stores.first()->m_db, QStringLiteral("UPDATE ") + kPendingStoreTable +
                                      QStringLiteral(" SET LEPES=") + SqlText(QString(kWritten)) +
                                      QStringLiteral(" WHERE ZAR IN (") + SqlTextList(tokens) +
                                      QLatin1Char(')'));
    for (TPendingStore *s : stores)
        s->m_written = true;
    if (const auto &hook = PendingStoreStepHook())
        hook(QStringLiteral("written"));
}

void TPendingStore::Finish()
{
    if (!m_counterAfter.isEmpty()) {
        WriteVoucherCounter(m_db, m_key.year, m_key.journal, m_counterAfter);
        if (const auto &hook = PendingStoreStepHook())
            hook(QStringLiteral("counter"));
    }
    ExecOwn(m_db, QStringLiteral("DELETE FROM ") + kPendingStoreTable + TokenCondition(m_token));
    Close();
}

void TPendingStore::Undo(const QList<VoucherKey> &alsoSettled)
{
    if (!m_open)
        return;
    if (m_kind == kNewVoucher) {
        RemoveVoucherRows(m_db, m_key, alsoSettled);
    } else {
        QList<VoucherKey> links = alsoSettled;
        AddStoredLinks(m_db, m_key, links);
        const QList<QStringList> rows =
            SqlTextRows(m_db, QStringLiteral("SELECT MENTES FROM ") + kPendingStoreTable +
                                  TokenCondition(m_token));
        const QJsonObject copies =
            QJsonDocument::fromJson(rows.value(0).value(0).toUtf8()).object();
        AddCopiedLinks(copies, links);
        PutBack(m_db, m_key, copies, true);
        AddLink(links, m_key);
        Settle(m_db, links);
    }
    ExecOwn(m_db, QStringLiteral("DELETE FROM ") + kPendingStoreTable + TokenCondition(m_token));
    Close();
}

void TPendingStore::Close()
{
    if (!m_open)
        return;
    m_open = false;
    ReleaseLock(m_db, m_token);
    UnderWay &underWay = NewVouchersUnderWay();
    const std::lock_guard<std::mutex> guard(underWay.mutex);
    const auto it = std::find(underWay.stores.begin(), underWay.stores.end(),
                              std::pair{static_cast<const TUniSQLDatabase *>(&m_db), m_key});
    if (it != underWay.stores.end())
        underWay.stores.erase(it);
}

PendingRecovery RecoverPendingStores(TUniSQLDatabase &db, const std::optional<VoucherKey> &only)
{
    PendingRecovery out;
    QString sql = kRecordColumns + kPendingStoreTable;
    if (only)
        sql += QStringLiteral(" WHERE ") +
               VoucherKeyCondition({only->year, only->journal.trimmed(), only->number.trimmed()});
    for (const QStringList &row : SqlTextRows(db, sql)) {
        const RecordRow r = RecordOf(row);
        const int wait = r.underTableLock && db.HoldsTableLocks() ? kEndingSessionSeconds : 0;
        if (r.token.isEmpty() || !TakeLock(db, r.token, wait)) {
            ++out.left;
            continue;
        }
        try {
            Recover(db, r);
        } catch (...) {
            ReleaseLock(db, r.token);
            throw;
        }
        ReleaseLock(db, r.token);
        ++out.recovered;
    }
    return out;
}

QString VoucherRowsCondition(const QString &table, const VoucherKey &key)
{
    if (table.trimmed().compare(QLatin1String("AFA2002"), Qt::CaseInsensitive) == 0)
        return VoucherKeyCondition(key, {.journal = QStringLiteral("NAPLO")});
    return VoucherKeyCondition(key);
}

void CreatePendingStoreTable(TUniSQLDatabase &db)
{
    SqlExec(db,
            QStringLiteral("CREATE TABLE IF NOT EXISTS BIZFUGG (ZAR char(32) NOT NULL DEFAULT '',"
                           " MUVELET char(1) NOT NULL DEFAULT '', LEPES char(1) NOT NULL"
                           " DEFAULT '', TABLAZAR char(1) NOT NULL DEFAULT '', EV integer NOT"
                           " NULL DEFAULT 0, TIPUS char(2) NOT NULL DEFAULT '', BIZSZAM"
                           " char(10) NOT NULL DEFAULT '', KOVSZAM char(10) NOT NULL DEFAULT"
                           " '', MENTES longtext, FELDAT datetime)"));
    SqlExec(db, QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS BIZFUGGI1 ON BIZFUGG (ZAR)"));
}

bool StoringNewVoucher(const TUniSQLDatabase &db, const VoucherKey &key)
{
    const VoucherKey k{key.year, key.journal.trimmed(), key.number.trimmed()};
    UnderWay &underWay = NewVouchersUnderWay();
    const std::lock_guard<std::mutex> guard(underWay.mutex);
    for (const auto &[connection, stored] : underWay.stores)
        if (connection == &db && stored == k)
            return true;
    return false;
}

void RemoveVoucherRows(TUniSQLDatabase &db, const VoucherKey &key, const QList<VoucherKey> &linked)
{
    QList<VoucherKey> links = linked;
    AddStoredLinks(db, key, links);
    RemoveRows(db, key, true);
    Settle(db, links);
}

} // namespace wz
