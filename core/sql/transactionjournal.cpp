#include "core/sql/transactionjournal.h"

#include "core/sql/mysqldriver.h"
#include "core/sql/sqlerror.h"
#include "core/sql/unisqldatabase.h"
#include "core/text/codepages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTime>

#include <optional>

using namespace wz::journal;

namespace wz {

namespace {

QString g_journalFolder;

QString journalError(const QString &what)
{
    return QStringLiteral("Tranzakciós napló: ") + what;
}

// A column value as SQL literal text: numbers bare, everything else quoted.
QString literal(const SqlColumn &column, const SqlCell &cell)
{
    if (cell.IsNull())
        return QStringLiteral("NULL");
    const QByteArray bytes(cell.data, cell.size);
    if (column.fieldType) {
        switch (*column.fieldType) {
        case TFieldType::Integer:
        case TFieldType::Float:
            return bytes.isEmpty() ? QStringLiteral("0") : QString::fromLatin1(bytes);
        case TFieldType::String:
        case TFieldType::Date:
        case TFieldType::DateTime:
        case TFieldType::Time:
            return TextLiteral(QString::fromUtf8(bytes));
        }
    }
    if (column.typeCode == 13) // YEAR
        return QString::fromLatin1(bytes);
    // Text and blob columns: text when the bytes are text, else a hex literal.
    const QString text = QString::fromUtf8(bytes);
    if (!bytes.contains('\0') && text.toUtf8() == bytes)
        return TextLiteral(text);
    return QStringLiteral("X'") + QString::fromLatin1(bytes.toHex()) + QLatin1Char('\'');
}

// The type a value takes when stored into the column, for CAST: the journal
// must hold the value as the table will hold it (cut to the column's width,
// rounded to its decimals), or the rollback would not find the row again.
std::optional<QString> castType(const SqlColumn &c)
{
    switch (c.typeCode) {
    case 15:  // VARCHAR
    case 253: // VAR_STRING
    case 254: // STRING
        return c.size > 0 ? QStringLiteral("CHAR(%1)").arg(c.size) : QStringLiteral("CHAR");
    case 1:
    case 2:
    case 3:
    case 8:
    case 9:
        return QStringLiteral("SIGNED");
    case 0:
    case 246:
        return QStringLiteral("DECIMAL(65,%1)").arg(qBound(0, c.decimals, 30));
    case 4:
    case 5:
        return QStringLiteral("DOUBLE");
    case 10:
        return QStringLiteral("DATE");
    case 7:
    case 12:
        return QStringLiteral("DATETIME");
    case 11:
        return QStringLiteral("TIME");
    default:
        return std::nullopt;
    }
}

const SqlColumn *findColumn(const std::vector<SqlColumn> &columns, const QString &name)
{
    for (const SqlColumn &c : columns)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

QString castExpression(const QString &expression, const SqlColumn *column)
{
    const std::optional<QString> type = column ? castType(*column) : std::nullopt;
    if (!type)
        return QLatin1Char('(') + expression + QLatin1Char(')');
    return QStringLiteral("CAST((%1) AS %2)").arg(expression, *type);
}

std::vector<SqlColumn> tableColumns(SqlDriverConnection &c, const QString &table)
{
    return c.Select(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" LIMIT 0"))
        ->Columns();
}

QList<JournalBlock> insertedValues(SqlDriverConnection &c, const StatementPlan &plan)
{
    const std::vector<SqlColumn> table = tableColumns(c, plan.table);
    QStringList names = plan.columns;
    if (names.isEmpty()) // INSERT INTO t VALUES (...): the table's columns in order
        for (const SqlColumn &col : table)
            names.append(col.name);

    // The values as the table will store them, all rows in one round trip.
    QStringList selects;
    for (const QStringList &row : plan.rows) {
        QStringList exprs;
        for (qsizetype i = 0; i < row.size() && i < names.size(); ++i)
            exprs.append(castExpression(row[i], findColumn(table, names[i])));
        selects.append(QStringLiteral("SELECT ") + exprs.join(QLatin1Char(',')));
    }
    QList<JournalBlock> blocks;
    std::unique_ptr<SqlDriverResult> r;
    try {
        r = c.Select(selects.join(QStringLiteral(" UNION ALL ")));
    } catch (const EDatabaseError &) {
        // Values that only make sense inside the INSERT (DEFAULT, a column
        // name): recorded as written.
    }
    for (qsizetype rowIndex = 0; rowIndex < plan.rows.size(); ++rowIndex) {
        const QStringList &row = plan.rows[rowIndex];
        JournalBlock b;
        b.kind = BlockKind::Inserted;
        b.table = plan.table;
        const bool evaluated = r && r->SeekRow(static_cast<int>(rowIndex));
        for (qsizetype i = 0; i < row.size() && i < names.size(); ++i) {
            const QString value = evaluated ? literal(r->Columns()[i], r->Cell(static_cast<int>(i)))
                                            : row[i].trimmed();
            b.columns.append({names[i], value, QString()});
        }
        blocks.append(b);
    }
    return blocks;
}

QList<JournalBlock> insertedBySelect(SqlDriverConnection &c, const StatementPlan &plan)
{
    std::unique_ptr<SqlDriverResult> r = c.Select(plan.selectText);
    const std::vector<SqlColumn> &cols = r->Columns();
    QStringList names = plan.columns;
    if (names.isEmpty())
        for (const SqlColumn &col : tableColumns(c, plan.table))
            names.append(col.name);
    if (names.size() != static_cast<qsizetype>(cols.size())) {
        names.clear();
        for (const SqlColumn &col : cols)
            names.append(col.name);
    }
    QList<JournalBlock> blocks;
    for (int row = 0; r->SeekRow(row); ++row) {
        JournalBlock b;
        b.kind = BlockKind::Inserted;
        b.table = plan.table;
        for (int i = 0; i < static_cast<int>(cols.size()); ++i)
            b.columns.append({names[i], literal(cols[i], r->Cell(i)), QString()});
        blocks.append(b);
    }
    return blocks;
}

QList<JournalBlock> deletedRows(SqlDriverConnection &c, const StatementPlan &plan)
{
    std::unique_ptr<SqlDriverResult> r = c.Select(plan.selectText);
    const std::vector<SqlColumn> &cols = r->Columns();
    QList<JournalBlock> blocks;
    for (int row = 0; r->SeekRow(row); ++row) {
        JournalBlock b;
        b.kind = BlockKind::Deleted;
        b.table = plan.table;
        for (int i = 0; i < static_cast<int>(cols.size()); ++i)
            b.columns.append({cols[i].name, literal(cols[i], r->Cell(i)), QString()});
        blocks.append(b);
    }
    return blocks;
}

QList<JournalBlock> updatedRows(SqlDriverConnection &c, const StatementPlan &plan)
{
    // The new values are the SET expressions evaluated on each row, as the
    // column will store them.
    const std::vector<SqlColumn> table = tableColumns(c, plan.table);
    QStringList extra;
    for (qsizetype i = 0; i < plan.setColumns.size(); ++i)
        extra.append(castExpression(plan.setExpressions[i], findColumn(table, plan.setColumns[i])));
    const QString from = plan.selectText.mid(QStringLiteral("SELECT *").size());
    std::unique_ptr<SqlDriverResult> r =
        c.Select(QStringLiteral("SELECT *, ") + extra.join(QLatin1Char(',')) + from);
    const std::vector<SqlColumn> &cols = r->Columns();
    const int own = static_cast<int>(cols.size()) - static_cast<int>(extra.size());
    QList<JournalBlock> blocks;
    for (int row = 0; r->SeekRow(row); ++row) {
        JournalBlock b;
        b.kind = BlockKind::Updated;
        b.table = plan.table;
        for (int i = 0; i < own; ++i) {
            JournalColumn col{cols[i].name, literal(cols[i], r->Cell(i)), QString()};
            col.newValue = col.value;
            // The last assignment of a column is the one that counts.
            for (qsizetype k = plan.setColumns.size() - 1; k >= 0; --k) {
                if (plan.setColumns[k].compare(col.name, Qt::CaseInsensitive) == 0) {
                    col.newValue = literal(cols[own + k], r->Cell(own + static_cast<int>(k)));
                    break;
                }
            }
            b.columns.append(col);
        }
        blocks.append(b);
    }
    return blocks;
}

// A new journal file named by the time of day; a name already taken (two
// connections starting in the same millisecond) gets a number after it.
QString createJournalFile(const QString &folder, const QByteArray &content)
{
    const QTime now = QTime::currentTime();
    const QString stem = QStringLiteral("%1-%2-%3-%4")
                             .arg(now.hour())
                             .arg(now.minute())
                             .arg(now.second())
                             .arg(now.msec());
    for (int n = 0; n < 1000; ++n) {
        const QString name = n == 0 ? stem : stem + QStringLiteral("-%1").arg(n);
        QFile f(QDir(folder).filePath(name + QStringLiteral(".TRN")));
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (f.exists())
                continue;
            throw EDatabaseError(
                journalError(f.fileName() + QStringLiteral(": ") + f.errorString()));
        }
        if (f.write(content) != content.size() || !f.flush()) {
            const QString err = f.errorString();
            f.close();
            f.remove();
            throw EDatabaseError(journalError(f.fileName() + QStringLiteral(": ") + err));
        }
        return f.fileName();
    }
    throw EDatabaseError(journalError(QStringLiteral("nincs szabad fájlnév: ") + folder));
}

struct ReplayResult {
    QString failure;      // what stopped the replay (empty: it ran to the end)
    QStringList notFound; // undo steps that found no row, newest first
};

ReplayResult replayJournal(const QList<JournalBlock> &blocks, const QString &password)
{
    ReplayResult result;
    const JournalBlock &use = blocks.first();
    if (use.kind != BlockKind::Use || use.useLines.size() < 5) {
        result.failure = QStringLiteral("a napló első blokkja nem a kapcsolat");
        return result;
    }
    // A connection of its own, without a transaction: nothing it sends is journaled.
    TUniSQLDatabase replay;
    replay.Host = use.useLines[0];
    replay.Port = use.useLines[1];
    replay.User = use.useLines[2];
    replay.Databasename = use.useLines[4];
    replay.password = password;
    try {
        replay.Connect();
    } catch (const EDatabaseError &e) {
        result.failure = e.Message();
        return result;
    } catch (const EConvertError &e) {
        result.failure = e.Message();
        return result;
    }
    SqlDriverConnection &c = *replay.Driver();
    for (qsizetype i = blocks.size() - 1; i >= 1; --i) {
        const std::optional<UndoStep> step = UndoFor(blocks[i]);
        if (!step)
            continue;
        try {
            c.Execute(step->sql);
        } catch (const EDatabaseError &e) {
            result.failure = e.Message() + QStringLiteral(" in: ") + step->sql;
            return result;
        }
        // A row that another workstation changed meanwhile keeps its change;
        // the older entries are still undone.
        if (c.AffectedRows() == 0)
            result.notFound.append(step->sql);
    }
    return result;
}

} // namespace

QString TransactionJournalFolder()
{
    return g_journalFolder.isEmpty() ? QDir::tempPath() : g_journalFolder;
}

void SetTransactionJournalFolder(const QString &folder)
{
    g_journalFolder = folder;
}

QByteArray JournalFileBytes(const QStringList &lines)
{
    QString text;
    for (const QString &l : lines)
        text += l + QStringLiteral("\r\n");
    return EncodeText(text, CodePage::Windows1250);
}

QStringList JournalFileLines(const QByteArray &bytes)
{
    QString text = DecodeText(bytes, CodePage::Windows1250);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QList<JournalBlock> JournalBlocksFor(SqlDriverConnection &connection, const QString &statement)
{
    const StatementPlan plan = PlanStatement(statement);
    switch (plan.kind) {
    case StatementPlan::None:
        return {};
    case StatementPlan::Unsupported:
        throw EDatabaseError(journalError(QStringLiteral("ez a változtatás nem rögzíthető (") +
                                          plan.error + QStringLiteral("): ") + statement));
    case StatementPlan::InsertValues:
        return insertedValues(connection, plan);
    case StatementPlan::InsertSelect:
        return insertedBySelect(connection, plan);
    case StatementPlan::Delete:
        return deletedRows(connection, plan);
    case StatementPlan::Update:
        return updatedRows(connection, plan);
    }
    return {};
}

} // namespace wz

// --- the transaction operations of the connection ---------------------------

void TUniSQLDatabase::StartTransaction()
{
    if (m_inTransaction)
        return;
    const QString folder = wz::TransactionJournalFolder();
    if (!QDir().mkpath(folder))
        throw EDatabaseError(
            wz::journalError(QStringLiteral("a könyvtár nem hozható létre: ") + folder));
    m_journalFile = wz::createJournalFile(
        folder, wz::JournalFileBytes(BlockLines(UseBlock(Host, Port, User, Databasename))));
    m_journalMark = -1;
    m_inTransaction = true;
}

void TUniSQLDatabase::Commit()
{
    if (!m_inTransaction)
        return;
    QFile::remove(m_journalFile);
    m_inTransaction = false;
    m_journalFile.clear();
    m_journalMark = -1;
}

void TUniSQLDatabase::CommitRetaining()
{
    if (!m_inTransaction)
        return;
    Commit();
    StartTransaction();
}

void TUniSQLDatabase::JournalStatement(const QString &statement)
{
    if (!m_inTransaction)
        return;
    if (!m_connection)
        throw EDatabaseError(QStringLiteral("MySQL Error not connected"));
    const QList<JournalBlock> blocks = wz::JournalBlocksFor(*m_connection, statement);
    m_journalMark = -1;
    if (blocks.isEmpty())
        return;
    QStringList lines;
    for (const JournalBlock &b : blocks)
        lines += BlockLines(b);
    const QByteArray bytes = wz::JournalFileBytes(lines);
    QFile f(m_journalFile);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        throw EDatabaseError(
            wz::journalError(m_journalFile + QStringLiteral(": ") + f.errorString()));
    const qint64 mark = f.size();
    if (f.write(bytes) != bytes.size() || !f.flush()) {
        const QString err = f.errorString();
        f.resize(mark);
        throw EDatabaseError(wz::journalError(m_journalFile + QStringLiteral(": ") + err));
    }
    m_journalMark = mark;
}

void TUniSQLDatabase::JournalStatementFailed()
{
    // The server refused the statement: what was recorded for it never happened.
    if (m_inTransaction && m_journalMark >= 0)
        QFile::resize(m_journalFile, m_journalMark);
    m_journalMark = -1;
}

void TUniSQLDatabase::Rollback()
{
    if (!m_inTransaction)
        return;
    const QString file = m_journalFile;
    wz::ReplayResult replayed;
    QFile f(file);
    if (f.open(QIODevice::ReadOnly)) {
        const QList<JournalBlock> blocks = ParseJournal(wz::JournalFileLines(f.readAll()));
        f.close();
        if (blocks.size() >= 2)
            replayed = wz::replayJournal(blocks, password);
    }
    const bool complete = replayed.failure.isEmpty() && replayed.notFound.isEmpty();
    if (complete)
        QFile::remove(file);
    m_inTransaction = false;
    m_journalFile.clear();
    m_journalMark = -1;
    StartTransaction();
    if (complete)
        return;
    QStringList lines;
    if (!replayed.failure.isEmpty())
        lines << QStringLiteral("A visszagörgetés nem sikerült: ") + replayed.failure;
    for (QString step : std::as_const(replayed.notFound))
        lines << QStringLiteral("A visszaállítandó sor nem található: ") +
                     step.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    lines << QStringLiteral("(napló: ") + file + QLatin1Char(')');
    throw EDatabaseError(lines.join(QLatin1Char('\n')));
}
