#include "exchange/csv/csvcompanyimport.h"

#include "core/platform/paths.h"
#include "core/sql/mysqldriver.h"
#include "core/sql/namedlock.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/unisqldatabase.h"
#include "core/sql/unisqlquery.h"
#include "core/sql/worktable.h"
#include "core/text/codepages.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace wz {

namespace {

QChar Unescaped(QChar c)
{
    switch (c.unicode()) {
    case '0': return QChar(0);
    case 'b': return QChar(8);
    case 'n': return QLatin1Char('\n');
    case 'r': return QLatin1Char('\r');
    case 't': return QLatin1Char('\t');
    case 'Z': return QChar(26);
    default: return c;
    }
}

void Exec(TUniSQLDatabase &db, const QString &sql)
{
    if (!db.Connected())
        db.Connect();
    db.Driver()->Execute(sql);
}

int WarningCount(TUniSQLDatabase &db)
{
    auto result = db.Driver()->Select(QStringLiteral("SELECT @@warning_count"));
    if (!result || !result->SeekRow(0) || result->Cell(0).IsNull())
        return 0;
    const SqlCell cell = result->Cell(0);
    return QByteArray(cell.data, cell.size).toInt();
}

int FindTable(const char *name)
{
    for (int i = 0; i < int(kCsvTables.size()); ++i)
        if (qstrcmp(kCsvTables[i].name, name) == 0)
            return i;
    return -1;
}

// The statements of a shipped script, without its comment lines.
QStringList ScriptStatements(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = DecodeText(file.readAll(), CodePage::Windows1250).split(QLatin1Char('\n'));
    lines.removeIf([](const QString &l) { return l.trimmed().startsWith(QLatin1String("--")); });
    return SplitStatements(lines.join(QLatin1Char('\n')));
}

} // namespace

QList<CsvRecord> ReadCsvRecords(const QString &path, const CsvReadRules &rules)
{
    QFile file(ResolvePath(path));
    if (file.size() > kCsvImportMaxBytes)
        throw EMessageError(QStringLiteral("A fájl túl nagy: ") + path);
    if (!file.open(QIODevice::ReadOnly))
        throw EMessageError(QStringLiteral("A fájl nem olvasható: ") + path);
    const QString s = DecodeText(file.readAll(), CodePage::Windows1250);
    const QString lineEnd = rules.lineEnd.isEmpty() ? QStringLiteral("\r\n") : rules.lineEnd;
    const QChar sep = rules.separator;
    const bool enclosed = !rules.enclosure.isEmpty();
    const QChar enc = enclosed ? rules.enclosure.at(0) : QChar();
    const QChar lineChar = lineEnd.contains(QLatin1Char('\n')) ? QLatin1Char('\n') : QLatin1Char('\r');
    const qsizetype n = s.size();
    auto lineEndAt = [&](qsizetype p) {
        return QStringView(s).mid(p).startsWith(lineEnd);
    };

    QList<CsvRecord> records;
    qsizetype pos = 0;
    int line = 1;
    while (pos < n) {
        CsvRecord record;
        const int recordLine = line;
        bool blank = true;
        for (;;) {
            CsvField field;
            const bool wasEnclosed = enclosed && pos < n && s[pos] == enc;
            if (wasEnclosed) {
                blank = false;
                ++pos;
                bool closed = false;
                while (pos < n) {
                    const QChar c = s[pos];
                    if (c == QLatin1Char('\\') && pos + 1 < n) {
                        field.text += Unescaped(s[pos + 1]);
                        pos += 2;
                        continue;
                    }
                    if (c == enc) {
                        if (pos + 1 < n && s[pos + 1] == enc) {
                            field.text += enc;
                            pos += 2;
                            continue;
                        }
                        if (pos + 1 == n || s[pos + 1] == sep || lineEndAt(pos + 1)) {
                            ++pos;
                            closed = true;
                            break;
                        }
                    }
                    if (c == lineChar)
                        ++line;
                    field.text += c;
                    ++pos;
                }
                if (!closed)
                    throw EMessageError(
                        QStringLiteral("A fájl egy határolt érték közepén ér véget: %1 (%2. sor)")
                            .arg(path)
                            .arg(recordLine));
            } else {
                const qsizetype start = pos;
                while (pos < n && s[pos] != sep && !lineEndAt(pos)) {
                    if (s[pos] == QLatin1Char('\\') && pos + 1 < n) {
                        field.text += Unescaped(s[pos + 1]);
                        pos += 2;
                    } else {
                        field.text += s[pos++];
                    }
                }
                if (QStringView(s).mid(start, pos - start) == QLatin1String("\\N"))
                    field = CsvField{QString(), true};
                if (pos > start)
                    blank = false;
            }
            // The separator that ends every exported line opens no field.
            const bool closesLine = pos >= n || s[pos] != sep;
            if (!(closesLine && !record.isEmpty() && !wasEnclosed && !field.null &&
                  field.text.isEmpty()))
                record.append(field);
            if (pos < n && s[pos] == sep) {
                blank = false;
                ++pos;
                continue;
            }
            if (pos < n) {
                pos += lineEnd.size();
                ++line;
            }
            break;
        }
        if (!blank)
            records.append(record);
    }
    if (rules.skipFirst && !records.isEmpty())
        records.removeFirst();
    return records;
}

TCsvCompanyImport::TCsvCompanyImport(TUniSQLDatabase &company, TUniSQLDatabase &master)
    : m_company(company), m_master(master)
{
}

void TCsvCompanyImport::Tell(const QString &text, const QString &detail) const
{
    if (Report)
        Report(text, detail);
}

QString TCsvCompanyImport::Qualified(int table, const QString &name) const
{
    const TUniSQLDatabase &db = kCsvTables[table].master ? m_master : m_company;
    return QuoteSqlIdentifier(db.Databasename) + QLatin1Char('.') + QuoteSqlIdentifier(name);
}

void TCsvCompanyImport::DropLeftOver()
{
    for (int i = 0; i < int(kCsvTables.size()); ++i) {
        TUniSQLDatabase &db = kCsvTables[i].master ? m_master : m_company;
        const QString name = QString::fromLatin1(kCsvTables[i].name);
        DropWorkTable(db, StagedName(name));
        DropWorkTable(db, OldName(name));
    }
}

void TCsvCompanyImport::LoadRecords(int table, const QList<CsvRecord> &records)
{
    const TUniSQLDatabase &db = kCsvTables[table].master ? m_master : m_company;
    const QString name = QString::fromLatin1(kCsvTables[table].name);
    QStringList columns;
    for (const QStringList &row :
         SqlTextRows(m_company,
                     QStringLiteral("SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE "
                                    "TABLE_SCHEMA = %1 AND TABLE_NAME = %2 ORDER BY ORDINAL_POSITION")
                         .arg(SqlText(db.Databasename), SqlText(name))))
        columns << row.value(0);
    if (columns.isEmpty())
        throw EDatabaseError(QStringLiteral("MySQL Error Nincs ilyen tábla: ") + name);

    CsvTableResult &result = m_results[table];
    qsizetype first = 0;
    // A line naming the columns is never a row.
    if (!records.isEmpty()) {
        const CsvRecord &head = records.first();
        int matched = 0;
        bool header = true;
        for (int i = 0; i < head.size() && i < columns.size(); ++i) {
            const QString text = head[i].text.trimmed();
            if (text.isEmpty() && i == head.size() - 1)
                break;
            if (text.compare(columns[i], Qt::CaseInsensitive) != 0) {
                header = false;
                break;
            }
            ++matched;
        }
        if (header && matched > 0)
            first = 1;
    }
    QStringList quoted;
    for (const QString &c : columns)
        quoted << QuoteSqlIdentifier(c);
    const QString head = QStringLiteral("INSERT IGNORE INTO ") + Qualified(table, StagedName(name)) +
                         QStringLiteral(" (") + quoted.join(QLatin1Char(',')) +
                         QStringLiteral(") VALUES ");
    QStringList groups;
    qsizetype length = 0;
    auto flush = [&] {
        if (groups.isEmpty())
            return;
        Exec(m_company, head + groups.join(QLatin1Char(',')));
        result.loaded += int(m_company.Driver()->AffectedRows());
        result.warnings += WarningCount(m_company);
        groups.clear();
        length = 0;
    };
    for (qsizetype r = first; r < records.size(); ++r) {
        const CsvRecord &record = records[r];
        QStringList values;
        for (int i = 0; i < columns.size(); ++i) {
            if (i >= record.size())
                values << QStringLiteral("DEFAULT");
            else if (record[i].null)
                values << QStringLiteral("NULL");
            else
                values << SqlText(record[i].text);
        }
        const QString group = QLatin1Char('(') + values.join(QLatin1Char(',')) + QLatin1Char(')');
        groups << group;
        length += group.size();
        ++result.read;
        if (groups.size() >= 500 || length > 512 * 1024)
            flush();
    }
    flush();
    result.skipped = result.read - result.loaded;
}

void TCsvCompanyImport::RunIndexScript(const QString &path, const QList<int> &staged,
                                       bool onStaged)
{
    static const QRegularExpression onTable(QStringLiteral("\\bON\\s+([A-Za-z0-9_]+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    for (QString statement : ScriptStatements(path)) {
        if (onStaged) {
            const QRegularExpressionMatch m = onTable.match(statement);
            if (!m.hasMatch())
                continue;
            const int table = FindTable(m.captured(1).toUpper().toLatin1().constData());
            if (table < 0 || !staged.contains(table))
                continue;
            statement.replace(m.capturedStart(1), m.capturedLength(1),
                              Qualified(table, StagedName(QString::fromLatin1(kCsvTables[table].name))));
        }
        try {
            Exec(m_company, statement);
        } catch (const EDatabaseError &) {
            // An index already there, or already gone.
        }
    }
}

void TCsvCompanyImport::FixEventNodeKinds(TUniSQLDatabase &db, const QString &table)
{
    const QString item = SqlText(QStringLiteral("_Tétel"));
    Exec(db, QStringLiteral("UPDATE %1 a LEFT JOIN (SELECT DISTINCT EV, TULAJ FROM %1 WHERE AZON <> %2) b "
                            "ON b.EV = a.EV AND b.TULAJ = a.AZON "
                            "SET a.JELLEG = IF(b.TULAJ IS NULL, '-', '+') "
                            "WHERE (a.JELLEG = '' OR a.JELLEG IS NULL) AND a.AZON <> %2")
                 .arg(table, item));
}

bool TCsvCompanyImport::Run(const CsvImportOptions &options)
{
    m_results = {};
    m_refused = true;
    if (!m_company.Connected())
        m_company.Connect();
    if (!m_master.Connected())
        m_master.Connect();
    TNamedRunLock lock(m_company, CsvImportRunName);
    if (!lock.Held()) {
        Tell(QStringLiteral("A CSV betöltés egy másik munkaállomáson éppen fut, próbálja meg később!"),
             lock.Holder());
        return false;
    }
    DropLeftOver();

    const int gyujtok = FindTable("GYUJTOK");
    const int munkasza = FindTable("MUNKASZA");
    const int gazdes = FindTable("GAZDES");
    const int biztet = FindTable("BIZTET");
    const QString prefix = CsvFolderPrefix(options.folder);
    struct Plan {
        bool stage = false;
        bool keepRows = true;
        bool load = false;
        QString path;
        QList<CsvRecord> records;
    };
    std::array<Plan, kCsvTables.size()> plans;
    bool allLoaded = true;
    // Every file is read before anything changes.
    for (int i = 0; i < int(kCsvTables.size()); ++i) {
        Plan &plan = plans[i];
        const QString name = QString::fromLatin1(kCsvTables[i].name);
        plan.path = prefix + name + QStringLiteral(".csv");
        const bool exists = FileExistsAnyCase(plan.path);
        if (options.empty[i] && exists) {
            if (options.stepMessages && AskEmpty && !AskEmpty(name)) {
                if (options.load[i])
                    allLoaded = false;
                continue;
            }
            plan.stage = true;
            plan.keepRows = false;
        }
        if (!options.load[i])
            continue;
        if (!exists) {
            Tell(plan.path, QStringLiteral("Fájl nem létezik!"));
            allLoaded = false;
            continue;
        }
        try {
            plan.records = ReadCsvRecords(plan.path, options.rules);
        } catch (const EMessageError &e) {
            Tell(e.Message());
            return false;
        }
        plan.stage = true;
        plan.load = true;
    }
    // The after-steps change these whether or not they were loaded.
    plans[gyujtok].stage = plans[munkasza].stage = true;

    m_refused = false;
    QList<int> staged;
    for (int i = 0; i < int(kCsvTables.size()); ++i)
        if (plans[i].stage)
            staged << i;
    auto table = [](int i) { return QString::fromLatin1(kCsvTables[i].name); };
    bool swapped = false;
    try {
        for (int i : staged) {
            Exec(m_company, QStringLiteral("CREATE TABLE %1 LIKE %2")
                                .arg(Qualified(i, StagedName(table(i))), Qualified(i, table(i))));
            if (plans[i].keepRows)
                Exec(m_company, QStringLiteral("INSERT INTO %1 SELECT * FROM %2")
                                    .arg(Qualified(i, StagedName(table(i))), Qualified(i, table(i))));
        }
        RunIndexScript(DropIndexScript, staged, true);
        for (int i = 0; i < int(kCsvTables.size()); ++i) {
            if (OnTable)
                OnTable(i, false);
            if (plans[i].load)
                LoadRecords(i, plans[i].records);
            if (OnTable)
                OnTable(i, true);
        }
        const auto stagedOf = [&](int i) { return Qualified(i, StagedName(table(i))); };
        Exec(m_company, QStringLiteral("DELETE FROM %1 WHERE GYAZON IS NULL OR GYAZON = ''")
                            .arg(stagedOf(gyujtok)));
        if (plans[gazdes].load)
            FixEventNodeKinds(m_company, stagedOf(gazdes));
        const QString lines = plans[biztet].stage ? stagedOf(biztet) : Qualified(biztet, table(biztet));
        Exec(m_company,
             QStringLiteral("INSERT IGNORE INTO %1 (EV, GYAZON, ALLAPOT, GYNEV) "
                            "SELECT DISTINCT t.EV, t.GYAZON1, 'N', %3 FROM %2 t "
                            "WHERE t.GYAZON1 >= '0' AND NOT EXISTS (SELECT 1 FROM %1 m "
                            "WHERE m.EV = t.EV AND m.GYAZON = t.GYAZON1)")
                 .arg(stagedOf(munkasza), lines, SqlText(QStringLiteral("DOS -ból átvett munkaszám"))));
        RunIndexScript(CreateIndexScript, staged, true);
        if (OnStep)
            OnStep(QStringLiteral("staged"));

        QStringList moves;
        for (int i : staged)
            moves << Qualified(i, table(i)) + QStringLiteral(" TO ") + Qualified(i, OldName(table(i)))
                  << stagedOf(i) + QStringLiteral(" TO ") + Qualified(i, table(i));
        Exec(m_company, QStringLiteral("RENAME TABLE ") + moves.join(QStringLiteral(", ")));
        swapped = true;
        if (OnStep)
            OnStep(QStringLiteral("swapped"));
        DropLeftOver();
    } catch (...) {
        if (!swapped) {
            try {
                DropLeftOver();
            } catch (...) {
            }
        }
        RunIndexScript(CreateIndexScript, staged, false);
        throw;
    }
    RunIndexScript(CreateIndexScript, staged, false);

    for (int i = 0; i < int(kCsvTables.size()); ++i) {
        if (!plans[i].load)
            continue;
        const CsvTableResult &r = m_results[i];
        if (options.stepMessages)
            Tell(table(i) + QStringLiteral(" CSV -ből betöltve."),
                 QStringLiteral("Beolvasott sorok: %1, betöltve: %2, kihagyva: %3, figyelmeztetés: %4")
                     .arg(r.read)
                     .arg(r.loaded)
                     .arg(r.skipped)
                     .arg(r.warnings));
        if (options.deleteAfter)
            QFile::remove(ResolvePath(plans[i].path));
    }
    return allLoaded;
}

} // namespace wz
