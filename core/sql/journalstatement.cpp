#include "core/sql/journalstatement.h"

namespace wz::journal {

namespace {

const QString kEnd = QStringLiteral("__END");
const QString kCrLf = QStringLiteral("\r\n");

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// Reads a quoted piece from `i` (at the opening quote); returns the offset
// after the closing quote (or the end of the text when it is not closed).
qsizetype skipQuoted(const QString &t, qsizetype i)
{
    const QChar q = t[i];
    ++i;
    while (i < t.size()) {
        if (t[i] == QLatin1Char('\\') && q != QLatin1Char('`')) {
            i += 2;
            continue;
        }
        if (t[i] == q) {
            if (i + 1 < t.size() && t[i + 1] == q) { // doubled quote
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return t.size();
}

bool isKeyword(const SqlToken &t, const char *word)
{
    return t.kind == SqlToken::Word &&
           t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool isSymbol(const SqlToken &t, const char *symbol)
{
    return t.kind == SqlToken::Symbol && t.text == QLatin1String(symbol);
}

// A name without its backticks.
QString bareName(const QString &name)
{
    if (name.size() >= 2 && name.startsWith(QLatin1Char('`')) && name.endsWith(QLatin1Char('`')))
        return name.mid(1, name.size() - 2).replace(QStringLiteral("``"), QStringLiteral("`"));
    return name;
}

QString quotedName(const QString &name)
{
    QString n = name;
    n.replace(QLatin1Char('`'), QStringLiteral("``"));
    return QLatin1Char('`') + n + QLatin1Char('`');
}

class Parser {
public:
    Parser(const QString &text) : m_text(text), m_tokens(TokenizeSql(text))
    {
        // A trailing ";" belongs to no clause.
        while (!m_tokens.isEmpty() && isSymbol(m_tokens.last(), ";"))
            m_tokens.removeLast();
    }

    StatementPlan Plan()
    {
        if (m_tokens.isEmpty())
            return {};
        const SqlToken &first = m_tokens.first();
        if (isKeyword(first, "INSERT"))
            return Insert();
        if (isKeyword(first, "UPDATE"))
            return Update();
        if (isKeyword(first, "DELETE"))
            return Delete();
        return {};
    }

private:
    bool at(qsizetype i, const char *word) const
    {
        return i < m_tokens.size() && isKeyword(m_tokens[i], word);
    }
    bool atSymbol(qsizetype i, const char *symbol) const
    {
        return i < m_tokens.size() && isSymbol(m_tokens[i], symbol);
    }
    QString slice(qsizetype from, qsizetype to) const // tokens [from, to)
    {
        if (from >= to)
            return {};
        const qsizetype b = m_tokens[from].begin;
        return m_text.mid(b, m_tokens[to - 1].end - b);
    }
    QString sliceToEnd(qsizetype from) const { return slice(from, m_tokens.size()); }

    static StatementPlan unsupported(const QString &why)
    {
        StatementPlan p;
        p.kind = StatementPlan::Unsupported;
        p.error = why;
        return p;
    }

    void skipWords(qsizetype &i, std::initializer_list<const char *> words) const
    {
        for (bool again = true; again;) {
            again = false;
            for (const char *w : words) {
                if (at(i, w)) {
                    ++i;
                    again = true;
                }
            }
        }
    }

    // A table name, possibly qualified (db.table); i moves past it.
    bool tableName(qsizetype &i, QString *name) const
    {
        if (i >= m_tokens.size() || m_tokens[i].kind != SqlToken::Word)
            return false;
        const qsizetype from = i++;
        while (atSymbol(i, ".") && i + 1 < m_tokens.size() &&
               m_tokens[i + 1].kind == SqlToken::Word)
            i += 2;
        *name = slice(from, i);
        return true;
    }

    // The token after the parenthesis that opens at i closes.
    qsizetype closing(qsizetype i) const
    {
        int depth = 0;
        for (; i < m_tokens.size(); ++i) {
            if (atSymbol(i, "("))
                ++depth;
            else if (atSymbol(i, ")") && --depth == 0)
                return i;
        }
        return -1;
    }

    // Items of [from, to) split at top-level commas, each as written.
    QList<std::pair<qsizetype, qsizetype>> items(qsizetype from, qsizetype to) const
    {
        QList<std::pair<qsizetype, qsizetype>> list;
        int depth = 0;
        qsizetype start = from;
        for (qsizetype i = from; i < to; ++i) {
            if (atSymbol(i, "("))
                ++depth;
            else if (atSymbol(i, ")"))
                --depth;
            else if (depth == 0 && atSymbol(i, ",")) {
                list.append({start, i});
                start = i + 1;
            }
        }
        if (start < to || !list.isEmpty())
            list.append({start, to});
        return list;
    }

    // First top-level token at or after i that is one of the words; the end when none.
    qsizetype findTopLevel(qsizetype i, std::initializer_list<const char *> words) const
    {
        int depth = 0;
        for (; i < m_tokens.size(); ++i) {
            if (atSymbol(i, "("))
                ++depth;
            else if (atSymbol(i, ")"))
                --depth;
            else if (depth == 0)
                for (const char *w : words)
                    if (at(i, w))
                        return i;
        }
        return m_tokens.size();
    }

    bool hasTopLevelJoin(qsizetype from, qsizetype to) const
    {
        int depth = 0;
        for (qsizetype i = from; i < to; ++i) {
            if (atSymbol(i, "("))
                ++depth;
            else if (atSymbol(i, ")"))
                --depth;
            else if (depth == 0 && (atSymbol(i, ",") || at(i, "JOIN") || at(i, "USING")))
                return true;
        }
        return false;
    }

    bool hasOnDuplicate(qsizetype from) const
    {
        const qsizetype on = findTopLevel(from, {"DUPLICATE"});
        return on < m_tokens.size() && on > 0 && at(on - 1, "ON");
    }

    // "a=1, b.c = x+1" -> names and expressions; false on anything else.
    bool assignments(qsizetype from, qsizetype to, QStringList *names, QStringList *exprs) const
    {
        for (const auto &[b, e] : items(from, to)) {
            qsizetype eq = b;
            while (eq < e && !atSymbol(eq, "=") && !atSymbol(eq, ":="))
                ++eq;
            if (eq == b || eq >= e - 1 || m_tokens[eq - 1].kind != SqlToken::Word)
                return false;
            names->append(bareName(m_tokens[eq - 1].text));
            exprs->append(slice(eq + 1, e));
        }
        return !names->isEmpty();
    }

    StatementPlan Insert()
    {
        qsizetype i = 1;
        skipWords(i, {"LOW_PRIORITY", "DELAYED", "HIGH_PRIORITY"});
        // A row that IGNORE skipped would be taken for ours at the rollback,
        // and an equal row of someone else's deleted.
        if (at(i, "IGNORE"))
            return unsupported(QStringLiteral("INSERT IGNORE"));
        if (at(i, "INTO"))
            ++i;
        StatementPlan p;
        if (!tableName(i, &p.table))
            return unsupported(QStringLiteral("no table name"));
        if (hasOnDuplicate(i))
            return unsupported(QStringLiteral("ON DUPLICATE KEY UPDATE"));
        if (atSymbol(i, "(") && !at(i + 1, "SELECT") && !at(i + 1, "WITH")) {
            const qsizetype close = closing(i);
            if (close < 0)
                return unsupported(QStringLiteral("unbalanced column list"));
            for (const auto &[b, e] : items(i + 1, close)) {
                if (e - b != 1 || m_tokens[b].kind != SqlToken::Word)
                    return unsupported(QStringLiteral("column list"));
                p.columns.append(bareName(m_tokens[b].text));
            }
            i = close + 1;
        }
        if (at(i, "VALUES") || at(i, "VALUE")) {
            p.kind = StatementPlan::InsertValues;
            ++i;
            while (atSymbol(i, "(")) {
                const qsizetype close = closing(i);
                if (close < 0)
                    return unsupported(QStringLiteral("unbalanced values"));
                QStringList row;
                for (const auto &[b, e] : items(i + 1, close))
                    row.append(slice(b, e));
                p.rows.append(row);
                i = close + 1;
                if (!atSymbol(i, ","))
                    break;
                ++i;
            }
            if (p.rows.isEmpty() || i < m_tokens.size())
                return unsupported(QStringLiteral("values"));
            return p;
        }
        if (at(i, "SET")) {
            p.kind = StatementPlan::InsertValues;
            QStringList row;
            p.columns.clear();
            if (!assignments(i + 1, m_tokens.size(), &p.columns, &row))
                return unsupported(QStringLiteral("SET list"));
            p.rows.append(row);
            return p;
        }
        qsizetype s = i;
        while (atSymbol(s, "("))
            ++s;
        if (at(s, "SELECT") || at(s, "WITH")) {
            p.kind = StatementPlan::InsertSelect;
            p.selectText = sliceToEnd(i);
            return p;
        }
        return unsupported(QStringLiteral("INSERT form"));
    }

    // Common part of UPDATE and DELETE: the table text (with any alias) up to
    // `stop`, and the tail from WHERE / ORDER BY / LIMIT to the end.
    QString rowsSelect(qsizetype tableFrom, qsizetype tableTo, qsizetype tailFrom) const
    {
        QString sql = QStringLiteral("SELECT * FROM ") + slice(tableFrom, tableTo);
        const QString tail = sliceToEnd(tailFrom);
        if (!tail.isEmpty())
            sql += kCrLf + tail;
        return sql;
    }

    StatementPlan Update()
    {
        qsizetype i = 1;
        skipWords(i, {"LOW_PRIORITY", "IGNORE"});
        StatementPlan p;
        const qsizetype tableFrom = i;
        if (!tableName(i, &p.table))
            return unsupported(QStringLiteral("no table name"));
        const qsizetype set = findTopLevel(i, {"SET"});
        if (set >= m_tokens.size())
            return unsupported(QStringLiteral("no SET"));
        if (hasTopLevelJoin(i, set))
            return unsupported(QStringLiteral("several tables"));
        const qsizetype tail = findTopLevel(set, {"WHERE", "ORDER", "LIMIT"});
        if (!assignments(set + 1, tail, &p.setColumns, &p.setExpressions))
            return unsupported(QStringLiteral("SET list"));
        p.kind = StatementPlan::Update;
        p.selectText = rowsSelect(tableFrom, set, tail);
        return p;
    }

    StatementPlan Delete()
    {
        qsizetype i = 1;
        skipWords(i, {"LOW_PRIORITY", "QUICK", "IGNORE"});
        if (!at(i, "FROM"))
            return unsupported(QStringLiteral("several tables"));
        ++i;
        StatementPlan p;
        const qsizetype tableFrom = i;
        if (!tableName(i, &p.table))
            return unsupported(QStringLiteral("no table name"));
        const qsizetype tail = findTopLevel(i, {"WHERE", "ORDER", "LIMIT"});
        if (hasTopLevelJoin(i, tail))
            return unsupported(QStringLiteral("several tables"));
        p.kind = StatementPlan::Delete;
        p.selectText = rowsSelect(tableFrom, tail, tail);
        return p;
    }

    const QString &m_text;
    QList<SqlToken> m_tokens;
};

QString blockHeader(BlockKind kind)
{
    switch (kind) {
    case BlockKind::Use:
        return QStringLiteral("__USE");
    case BlockKind::Inserted:
        return QStringLiteral("__INSERTED");
    case BlockKind::Updated:
        return QStringLiteral("__UPDATED");
    case BlockKind::Deleted:
        return QStringLiteral("__DELETED");
    }
    return {};
}

std::optional<BlockKind> headerKind(const QString &line)
{
    for (BlockKind k :
         {BlockKind::Use, BlockKind::Inserted, BlockKind::Updated, BlockKind::Deleted})
        if (line.startsWith(blockHeader(k)))
            return k;
    return std::nullopt;
}

// NAME=value, or NAME IS NULL: "=" never matches a NULL.
QString term(const JournalColumn &c, const QString &value)
{
    if (value.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
        return quotedName(c.name) + QStringLiteral(" IS NULL");
    return quotedName(c.name) + QLatin1Char('=') + value;
}

QString allTerms(const QList<JournalColumn> &columns, bool newValues)
{
    QStringList terms;
    for (const JournalColumn &c : columns)
        terms.append(term(c, newValues ? c.newValue : c.value));
    return terms.join(QStringLiteral(" and "));
}

} // namespace

QList<SqlToken> TokenizeSql(const QString &t)
{
    QList<SqlToken> tokens;
    qsizetype i = 0;
    const qsizetype n = t.size();
    auto add = [&](SqlToken::Kind kind, qsizetype b, qsizetype e) {
        tokens.append({kind, t.mid(b, e - b), b, e});
    };
    while (i < n) {
        const QChar c = t[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('#') ||
                   (c == QLatin1Char('-') && i + 1 < n && t[i + 1] == QLatin1Char('-') &&
                    (i + 2 >= n || t[i + 2].isSpace()))) {
            while (i < n && t[i] != QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('/') && i + 1 < n && t[i + 1] == QLatin1Char('*')) {
            const qsizetype e = t.indexOf(QStringLiteral("*/"), i + 2);
            i = e < 0 ? n : e + 2;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype e = skipQuoted(t, i);
            add(SqlToken::Quoted, i, e);
            i = e;
        } else if (c == QLatin1Char('`')) {
            const qsizetype e = skipQuoted(t, i);
            add(SqlToken::Word, i, e);
            i = e;
        } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && t[i + 1].isDigit() &&
                                   (tokens.isEmpty() || tokens.last().end < i ||
                                    tokens.last().kind == SqlToken::Symbol))) {
            qsizetype e = i;
            while (e < n && (t[e].isDigit() || t[e] == QLatin1Char('.')))
                ++e;
            if (e < n && (t[e] == QLatin1Char('e') || t[e] == QLatin1Char('E')) && e + 1 < n &&
                (t[e + 1].isDigit() ||
                 ((t[e + 1] == QLatin1Char('+') || t[e + 1] == QLatin1Char('-')) && e + 2 < n &&
                  t[e + 2].isDigit()))) {
                e += 2;
                while (e < n && t[e].isDigit())
                    ++e;
            }
            if (e < n && isWordChar(t[e])) { // a name that begins with digits
                while (e < n && isWordChar(t[e]))
                    ++e;
                add(SqlToken::Word, i, e);
            } else {
                add(SqlToken::Number, i, e);
            }
            i = e;
        } else if (isWordChar(c)) {
            qsizetype e = i;
            while (e < n && isWordChar(t[e]))
                ++e;
            add(SqlToken::Word, i, e);
            i = e;
        } else {
            static const char *const twoChar[] = {"<=>", "<=", ">=", "<>", "!=", ":=", "||", "&&"};
            qsizetype len = 1;
            for (const char *op : twoChar) {
                const QLatin1String s(op);
                if (t.mid(i, s.size()) == s) {
                    len = s.size();
                    break;
                }
            }
            add(SqlToken::Symbol, i, i + len);
            i += len;
        }
    }
    return tokens;
}

StatementPlan PlanStatement(const QString &statement)
{
    return Parser(statement).Plan();
}

QString TextLiteral(const QString &text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += QLatin1Char('\'');
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\':
            out += QStringLiteral("\\\\");
            break;
        case '\'':
            out += QStringLiteral("\\'");
            break;
        case '\n':
            out += QStringLiteral("\\n");
            break;
        case '\r':
            out += QStringLiteral("\\r");
            break;
        case 0:
            out += QStringLiteral("\\0");
            break;
        default:
            out += c;
        }
    }
    out += QLatin1Char('\'');
    return out;
}

JournalBlock UseBlock(const QString &host, const QString &port, const QString &user,
                      const QString &database)
{
    JournalBlock b;
    b.kind = BlockKind::Use;
    b.useLines = {host, port, user, QString(), database};
    return b;
}

QStringList BlockLines(const JournalBlock &block)
{
    QStringList lines;
    if (block.kind == BlockKind::Use) {
        lines.append(blockHeader(block.kind));
        lines.append(block.useLines);
    } else {
        lines.append(blockHeader(block.kind) + QLatin1Char(' ') + block.table);
        for (const JournalColumn &c : block.columns) {
            lines.append(c.name);
            lines.append(c.value);
            if (block.kind == BlockKind::Updated)
                lines.append(c.newValue);
        }
    }
    lines.append(kEnd);
    return lines;
}

QList<JournalBlock> ParseJournal(const QStringList &lines)
{
    struct Raw {
        BlockKind kind;
        QString table;
        QStringList lines;
    };
    QList<Raw> raws;
    for (const QString &line : lines) {
        if (const auto kind = headerKind(line)) {
            raws.append({*kind, line.mid(blockHeader(*kind).size()).trimmed(), {}});
        } else if (!raws.isEmpty()) {
            raws.last().lines.append(line);
        }
    }
    QList<JournalBlock> blocks;
    for (const Raw &r : raws) {
        // A block cut short (the program ended while writing it) is not trusted.
        const qsizetype end = r.lines.indexOf(kEnd);
        if (end < 0)
            continue;
        JournalBlock b;
        b.kind = r.kind;
        b.table = r.table;
        if (r.kind == BlockKind::Use) {
            b.useLines = r.lines.mid(0, end);
        } else {
            const int step = r.kind == BlockKind::Updated ? 3 : 2;
            if (end % step != 0)
                continue;
            for (qsizetype i = 0; i + step <= end; i += step) {
                JournalColumn c{r.lines[i], r.lines[i + 1], QString()};
                if (step == 3)
                    c.newValue = r.lines[i + 2];
                b.columns.append(c);
            }
        }
        blocks.append(b);
    }
    return blocks;
}

std::optional<UndoStep> UndoFor(const JournalBlock &block)
{
    if (block.kind == BlockKind::Use || block.columns.isEmpty())
        return std::nullopt;
    UndoStep step;
    const QString &t = block.table;
    switch (block.kind) {
    case BlockKind::Inserted:
        // One inserted row takes away one row, even when an equal one was there before.
        step.sql = QStringLiteral("DELETE FROM ") + t + kCrLf + QStringLiteral("WHERE") + kCrLf +
                   allTerms(block.columns, false) + kCrLf + QStringLiteral("LIMIT 1");
        break;
    case BlockKind::Updated: {
        QStringList sets;
        for (const JournalColumn &c : block.columns)
            sets.append(quotedName(c.name) + QLatin1Char('=') + c.value);
        step.sql = QStringLiteral("UPDATE ") + t + kCrLf + QStringLiteral("SET") + kCrLf +
                   sets.join(QLatin1Char(',')) + kCrLf + QStringLiteral("WHERE") + kCrLf +
                   allTerms(block.columns, true) + kCrLf + QStringLiteral("LIMIT 1");
        break;
    }
    case BlockKind::Deleted: {
        // Always put back: once the later changes are undone the row is gone,
        // and an equal row that is there is another row (a copy that the
        // DELETE left, or one that was there before).
        QStringList names, values;
        for (const JournalColumn &c : block.columns) {
            names.append(quotedName(c.name));
            values.append(c.value);
        }
        step.sql = QStringLiteral("INSERT INTO ") + t + kCrLf + QLatin1Char('(') +
                   names.join(QLatin1Char(',')) + QLatin1Char(')') + kCrLf +
                   QStringLiteral(" VALUES (") + values.join(QLatin1Char(',')) + QLatin1Char(')');
        break;
    }
    case BlockKind::Use:
        break;
    }
    return step;
}

} // namespace wz::journal
