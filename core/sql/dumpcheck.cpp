#include "core/sql/dumpcheck.h"

#include <QFile>
#include <QHash>
#include <QSet>

#include <vector>

namespace wz {

namespace {

enum class Tok { Word, QuotedIdent, String, Number, UserVar, SysVar, Symbol };

// A token names its bytes in the script: the word, the body of a quoted
// string or name, the variable's name (a system variable's with its scope).
struct Token {
    Tok kind;
    qint64 begin;
    qint64 end;
};

struct Refused {
    QString reason;
};

[[noreturn]] void Refuse(const char *reason)
{
    throw Refused{QString::fromLatin1(reason)};
}

bool IsWordByte(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '$' || c >= 0x80;
}

bool IsDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

// The character sets a script may switch the session to: none of them has a
// multi-byte character whose later byte reads as a quote or a backslash.
bool IsSafeCharset(const QByteArray &name)
{
    static const QSet<QByteArray> safe{"utf8",  "utf8mb3", "utf8mb4", "latin1", "latin2",
                                       "ascii", "binary",  "cp1250",  "cp852"};
    return safe.contains(name.toLower().split('_').value(0));
}

// The modes a dump sets (the saved mode comes back through its variable).
// Others are refused: without backslash escapes, for one, the server would
// end texts where this check and the client do not.
bool IsDumpSqlMode(const QByteArray &value)
{
    static const QSet<QByteArray> modes{"",
                                        "NO_AUTO_VALUE_ON_ZERO",
                                        "NO_ENGINE_SUBSTITUTION",
                                        "STRICT_TRANS_TABLES",
                                        "STRICT_ALL_TABLES",
                                        "ERROR_FOR_DIVISION_BY_ZERO",
                                        "NO_ZERO_DATE",
                                        "NO_ZERO_IN_DATE",
                                        "NO_AUTO_CREATE_USER",
                                        "ONLY_FULL_GROUP_BY"};
    for (const QByteArray &mode : value.toUpper().split(','))
        if (!modes.contains(mode.trimmed()))
            return false;
    return true;
}

// The table options a dump writes; the ones that reach outside the
// database's own files (DATA DIRECTORY, UNION, CONNECTION, PARTITION ...)
// are not among them.
const QSet<QByteArray> &TableOptions()
{
    static const QSet<QByteArray> options{"ENGINE",
                                          "TYPE",
                                          "CHARSET",
                                          "COLLATE",
                                          "AUTO_INCREMENT",
                                          "PAGE_CHECKSUM",
                                          "TRANSACTIONAL",
                                          "ROW_FORMAT",
                                          "COMMENT",
                                          "CHECKSUM",
                                          "TABLE_CHECKSUM",
                                          "DELAY_KEY_WRITE",
                                          "PACK_KEYS",
                                          "MAX_ROWS",
                                          "MIN_ROWS",
                                          "AVG_ROW_LENGTH",
                                          "KEY_BLOCK_SIZE",
                                          "STATS_PERSISTENT",
                                          "STATS_AUTO_RECALC",
                                          "STATS_SAMPLE_PAGES"};
    return options;
}

// The engines that keep a table in the database's own folder.
bool IsPlainEngine(const QByteArray &engine)
{
    static const QSet<QByteArray> engines{"ARIA", "MYISAM", "INNODB", "MEMORY", "HEAP", "ISAM"};
    return engines.contains(engine.toUpper());
}

// Words that may stand before "(" in a column or index definition: types,
// index keywords and the few functions a dump writes in defaults and checks.
const QSet<QByteArray> &CallableWords()
{
    static const QSet<QByteArray> words{"TINYINT",
                                        "SMALLINT",
                                        "MEDIUMINT",
                                        "INT",
                                        "INTEGER",
                                        "BIGINT",
                                        "DECIMAL",
                                        "DEC",
                                        "NUMERIC",
                                        "FIXED",
                                        "FLOAT",
                                        "DOUBLE",
                                        "REAL",
                                        "CHAR",
                                        "VARCHAR",
                                        "BINARY",
                                        "VARBINARY",
                                        "BIT",
                                        "ENUM",
                                        "SET",
                                        "DATETIME",
                                        "TIMESTAMP",
                                        "TIME",
                                        "YEAR",
                                        "TEXT",
                                        "BLOB",
                                        "KEY",
                                        "INDEX",
                                        "UNIQUE",
                                        "FULLTEXT",
                                        "SPATIAL",
                                        "CHECK",
                                        "REFERENCES",
                                        "CURRENT_TIMESTAMP",
                                        "NOW",
                                        "LOCALTIME",
                                        "LOCALTIMESTAMP",
                                        "UTC_TIMESTAMP",
                                        "CURDATE",
                                        "CURTIME",
                                        "JSON_VALID"};
    return words;
}

// Words after which a name stands before its column list.
const QSet<QByteArray> &IndexWords()
{
    static const QSet<QByteArray> words{"KEY",      "INDEX",   "UNIQUE",
                                        "FULLTEXT", "SPATIAL", "REFERENCES"};
    return words;
}

enum class SessionValue { Charset, SqlMode, TimeZone, Flag };

// The session variables a dump sets, and what may be put into them.
const QHash<QByteArray, SessionValue> &SessionVariables()
{
    static const QHash<QByteArray, SessionValue> vars{
        {"CHARACTER_SET_CLIENT", SessionValue::Charset},
        {"CHARACTER_SET_RESULTS", SessionValue::Charset},
        {"CHARACTER_SET_CONNECTION", SessionValue::Charset},
        {"COLLATION_CONNECTION", SessionValue::Charset},
        {"SQL_MODE", SessionValue::SqlMode},
        {"TIME_ZONE", SessionValue::TimeZone},
        {"UNIQUE_CHECKS", SessionValue::Flag},
        {"FOREIGN_KEY_CHECKS", SessionValue::Flag},
        {"SQL_NOTES", SessionValue::Flag},
        {"AUTOCOMMIT", SessionValue::Flag},
        {"SQL_QUOTE_SHOW_CREATE", SessionValue::Flag}};
    return vars;
}

class Scanner {
public:
    Scanner(const char *data, qint64 size) : m_data(data), m_size(size) {}

    DumpVerdict Run()
    {
        DumpVerdict verdict;
        try {
            Scan();
            verdict.accepted = true;
        } catch (const Refused &r) {
            verdict.line = m_statementStarted ? m_statementLine : m_line;
            const qint64 from = m_statementStarted ? m_statementBegin : m_pos;
            verdict.statement =
                QString::fromUtf8(m_data + from, qMin<qint64>(m_size - from, 120)).simplified();
            verdict.reason = r.reason;
        }
        return verdict;
    }

private:
    const char *m_data;
    qint64 m_size;
    qint64 m_pos = 0;
    int m_line = 1;
    bool m_inVersioned = false;
    bool m_statementStarted = false;
    qint64 m_statementBegin = 0;
    int m_statementLine = 1;
    std::vector<Token> m_tokens;
    // What each user variable was set to: the system variable it saved, or
    // the literal it was given.
    QHash<QByteArray, QByteArray> m_savedFrom;
    QHash<QByteArray, Token> m_literals;

    unsigned char At(qint64 p) const
    {
        return p < m_size ? static_cast<unsigned char>(m_data[p]) : 0;
    }

    void MarkStatement()
    {
        if (m_statementStarted)
            return;
        m_statementStarted = true;
        m_statementBegin = m_pos;
        m_statementLine = m_line;
    }

    void Push(Tok kind, qint64 begin, qint64 end) { m_tokens.push_back({kind, begin, end}); }

    void Scan()
    {
        while (m_pos < m_size) {
            const unsigned char c = At(m_pos);
            const unsigned char next = At(m_pos + 1);
            if (c == '\n') {
                ++m_line;
                ++m_pos;
            } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
                ++m_pos;
            } else if (c == ';') {
                if (m_inVersioned)
                    Refuse("a statement ends inside a versioned comment");
                EndStatement();
                ++m_pos;
            } else if (c == '#' ||
                       (c == '-' && next == '-' && (m_pos + 2 >= m_size || At(m_pos + 2) <= ' '))) {
                if (m_inVersioned)
                    Refuse("a line comment inside a versioned comment");
                while (m_pos < m_size && At(m_pos) != '\n') {
                    if (At(m_pos) == '\\')
                        Refuse("a command of the client in a comment");
                    ++m_pos;
                }
            } else if (c == '/' && next == '*') {
                Comment();
            } else if (c == '*' && next == '/') {
                if (!m_inVersioned)
                    Refuse("a comment closed that was never opened");
                m_inVersioned = false;
                m_pos += 2;
            } else if (c == '\\') {
                Refuse("a command of the client");
            } else if (c == '\'' || c == '"') {
                MarkStatement();
                QuotedString(c);
            } else if (c == '`') {
                MarkStatement();
                QuotedName();
            } else if (c == '@') {
                MarkStatement();
                Variable();
            } else if (IsDigit(c) || (c == '.' && IsDigit(next))) {
                MarkStatement();
                NumberOrWord();
            } else if (IsWordByte(c)) {
                MarkStatement();
                Word();
            } else if (c < ' ' || c == 0x7f) {
                Refuse("a control character outside a text");
            } else {
                MarkStatement();
                Push(Tok::Symbol, m_pos, m_pos + 1);
                ++m_pos;
            }
        }
        if (m_inVersioned)
            Refuse("a versioned comment that never ends");
        EndStatement();
    }

    // "/* ... */" is passed over; "/*!40101 ... */" and "/*M!100101 ... */"
    // hold statement text that the server runs.
    void Comment()
    {
        const bool versioned = At(m_pos + 2) == '!';
        const bool mariaVersioned = At(m_pos + 2) == 'M' && At(m_pos + 3) == '!';
        if (m_inVersioned)
            Refuse("a comment inside a versioned comment");
        if (!versioned && !mariaVersioned) {
            const int firstLine = m_line;
            qint64 p = m_pos + 2;
            while (p + 1 < m_size && !(At(p) == '*' && At(p + 1) == '/')) {
                if (At(p) == '\n')
                    ++m_line;
                else if (At(p) == '\\')
                    Refuse("a command of the client in a comment");
                ++p;
            }
            if (p + 1 >= m_size) {
                m_line = firstLine;
                Refuse("a comment that never ends");
            }
            m_pos = p + 2;
            return;
        }
        MarkStatement();
        m_pos += versioned ? 3 : 4;
        while (IsDigit(At(m_pos)))
            ++m_pos;
        if (mariaVersioned && SandboxLine())
            return;
        m_inVersioned = true;
    }

    // The first line of the dump program's scripts: the client switches to
    // its sandbox mode, which the restore runs in anyway.
    bool SandboxLine()
    {
        static const QByteArray kLine = QByteArrayLiteral("\\- enable the sandbox mode */");
        if (m_size - m_pos < kLine.size() ||
            QByteArray::fromRawData(m_data + m_pos, kLine.size()) != kLine)
            return false;
        qint64 p = m_pos + kLine.size();
        while (p < m_size && (At(p) == ' ' || At(p) == '\t' || At(p) == '\r'))
            ++p;
        if (p < m_size && At(p) != '\n')
            return false;
        m_pos = p;
        if (m_tokens.empty())
            m_statementStarted = false;
        return true;
    }

    void QuotedString(unsigned char quote)
    {
        const qint64 begin = ++m_pos;
        for (;;) {
            if (m_pos >= m_size)
                Refuse("a text that never ends");
            const unsigned char c = At(m_pos);
            if (c == '\\') {
                if (At(m_pos + 1) == '\n')
                    ++m_line;
                m_pos += 2;
            } else if (c == quote) {
                if (At(m_pos + 1) == quote) {
                    m_pos += 2;
                    continue;
                }
                Push(Tok::String, begin, m_pos);
                ++m_pos;
                return;
            } else {
                if (c == '\n')
                    ++m_line;
                ++m_pos;
            }
        }
    }

    void QuotedName()
    {
        const qint64 begin = ++m_pos;
        for (;;) {
            if (m_pos >= m_size)
                Refuse("a name that never ends");
            const unsigned char c = At(m_pos);
            if (c == '`') {
                if (At(m_pos + 1) == '`') {
                    m_pos += 2;
                    continue;
                }
                Push(Tok::QuotedIdent, begin, m_pos);
                ++m_pos;
                return;
            }
            if (c == '\n')
                ++m_line;
            ++m_pos;
        }
    }

    // "@name", "@`name`", "@@name", "@@session.name".
    void Variable()
    {
        const bool system = At(m_pos + 1) == '@';
        m_pos += system ? 2 : 1;
        const qint64 begin = m_pos;
        if (!system && (At(m_pos) == '`' || At(m_pos) == '\'' || At(m_pos) == '"'))
            Refuse("a quoted variable name");
        while (IsWordByte(At(m_pos)) || (system && At(m_pos) == '.' && IsWordByte(At(m_pos + 1))))
            ++m_pos;
        if (m_pos == begin)
            Refuse("a variable without a name");
        Push(system ? Tok::SysVar : Tok::UserVar, begin, m_pos);
    }

    void Word()
    {
        const qint64 begin = m_pos;
        while (IsWordByte(At(m_pos)))
            ++m_pos;
        Push(Tok::Word, begin, m_pos);
    }

    void NumberOrWord()
    {
        const qint64 begin = m_pos;
        qint64 p = m_pos;
        if (At(p) == '0' &&
            (At(p + 1) == 'x' || At(p + 1) == 'X' || At(p + 1) == 'b' || At(p + 1) == 'B')) {
            p += 2;
            while (IsWordByte(At(p)))
                ++p;
            m_pos = p;
            Push(Tok::Number, begin, p);
            return;
        }
        while (IsDigit(At(p)))
            ++p;
        if (At(p) == '.') {
            ++p;
            while (IsDigit(At(p)))
                ++p;
        }
        if ((At(p) == 'e' || At(p) == 'E') &&
            (IsDigit(At(p + 1)) ||
             ((At(p + 1) == '-' || At(p + 1) == '+') && IsDigit(At(p + 2))))) {
            p += 2;
            while (IsDigit(At(p)))
                ++p;
        }
        if (IsWordByte(At(p)) && At(begin) != '.') {
            Word(); // a name that begins with digits
            return;
        }
        m_pos = p;
        Push(Tok::Number, begin, p);
    }

    // --- statements -------------------------------------------------------

    QByteArray Text(const Token &t) const { return QByteArray(m_data + t.begin, t.end - t.begin); }
    QByteArray Upper(size_t i) const
    {
        return i < m_tokens.size() ? Text(m_tokens[i]).toUpper() : QByteArray();
    }
    bool IsKind(size_t i, Tok kind) const
    {
        return i < m_tokens.size() && m_tokens[i].kind == kind;
    }
    bool IsWord(size_t i, const char *word) const
    {
        return IsKind(i, Tok::Word) && Upper(i) == word;
    }
    bool IsSymbol(size_t i, char c) const
    {
        return IsKind(i, Tok::Symbol) && m_data[m_tokens[i].begin] == c;
    }
    bool AtEnd(size_t i) const { return i >= m_tokens.size(); }

    // A string's text with its escapes resolved (for the short values of SET).
    QByteArray Unescaped(const Token &t) const
    {
        QByteArray out;
        for (qint64 p = t.begin; p < t.end; ++p) {
            const char c = m_data[p];
            if (c == '\\' && p + 1 < t.end) {
                const char e = m_data[++p];
                switch (e) {
                case '0':
                    out += '\0';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'Z':
                    out += '\x1a';
                    break;
                case '%':
                case '_':
                    out += '\\';
                    out += e;
                    break;
                default:
                    out += e;
                }
            } else if ((c == '\'' || c == '"') && p + 1 < t.end && m_data[p + 1] == c) {
                out += c;
                ++p;
            } else {
                out += c;
            }
        }
        return out;
    }

    void EndStatement()
    {
        if (!m_tokens.empty())
            Statement();
        m_tokens.clear();
        m_statementStarted = false;
    }

    void Statement()
    {
        const QByteArray first = Upper(0);
        if (!IsKind(0, Tok::Word))
            Refuse("a statement that does not begin with a word");
        if (first == "SET")
            Set();
        else if (first == "DROP")
            DropTable();
        else if (first == "CREATE")
            CreateTable();
        else if (first == "LOCK")
            LockTables();
        else if (first == "UNLOCK")
            ExpectEnd((IsWord(1, "TABLES") || IsWord(1, "TABLE")) ? 2 : 0);
        else if (first == "ALTER")
            AlterKeys();
        else if (first == "INSERT" || first == "REPLACE")
            Insert();
        else if (first == "COMMIT" || first == "BEGIN")
            ExpectEnd(1);
        else if (first == "START" && IsWord(1, "TRANSACTION"))
            ExpectEnd(2);
        else
            Refuse("a statement a dump of one database does not write");
    }

    void ExpectEnd(size_t i) const
    {
        if (i == 0 || !AtEnd(i))
            Refuse("more than the statement's shape allows");
    }

    // A table of the database itself: a plain or quoted name, never one
    // qualified by a database.
    size_t TableName(size_t i) const
    {
        if (!IsKind(i, Tok::Word) && !IsKind(i, Tok::QuotedIdent))
            Refuse("a table name is missing");
        if (IsSymbol(i + 1, '.'))
            Refuse("a table of another database");
        return i + 1;
    }

    void DropTable()
    {
        if (!IsWord(1, "TABLE"))
            Refuse("DROP of something other than a table");
        size_t i = 2;
        if (IsWord(i, "IF") && IsWord(i + 1, "EXISTS"))
            i += 2;
        for (;;) {
            i = TableName(i);
            if (!IsSymbol(i, ','))
                break;
            ++i;
        }
        ExpectEnd(i);
    }

    void LockTables()
    {
        if (!IsWord(1, "TABLES") && !IsWord(1, "TABLE"))
            Refuse("LOCK of something other than tables");
        size_t i = 2;
        for (;;) {
            i = TableName(i);
            if (IsWord(i, "READ")) {
                ++i;
                if (IsWord(i, "LOCAL"))
                    ++i;
            } else {
                if (IsWord(i, "LOW_PRIORITY"))
                    ++i;
                if (!IsWord(i, "WRITE"))
                    Refuse("a table lock other than READ or WRITE");
                ++i;
            }
            if (!IsSymbol(i, ','))
                break;
            ++i;
        }
        ExpectEnd(i);
    }

    void AlterKeys()
    {
        if (!IsWord(1, "TABLE"))
            Refuse("ALTER of something other than a table");
        const size_t i = TableName(2);
        if (!(IsWord(i, "DISABLE") || IsWord(i, "ENABLE")) || !IsWord(i + 1, "KEYS"))
            Refuse("ALTER TABLE other than switching its keys");
        ExpectEnd(i + 2);
    }

    void CreateTable()
    {
        if (!IsWord(1, "TABLE"))
            Refuse("CREATE of something other than a table");
        size_t i = 2;
        if (IsWord(i, "IF") && IsWord(i + 1, "NOT") && IsWord(i + 2, "EXISTS"))
            i += 3;
        i = TableName(i);
        if (!IsSymbol(i, '('))
            Refuse("a table made other than from its columns");
        i = TableBody(i);
        TableOptionsFrom(i);
    }

    // The column and index definitions; the index after the closing ")".
    size_t TableBody(size_t open) const
    {
        // For each open "(": whether it holds the columns of an index.
        std::vector<bool> indexLists{false};
        size_t i = open + 1;
        for (; !indexLists.empty(); ++i) {
            if (AtEnd(i))
                Refuse("a table definition that never ends");
            const Token &t = m_tokens[i];
            if (t.kind == Tok::UserVar || t.kind == Tok::SysVar)
                Refuse("a variable in a table definition");
            if (t.kind != Tok::Symbol)
                continue;
            const char c = m_data[t.begin];
            if (c == '.')
                Refuse("a name of another database or table in a table definition");
            if (c == ')')
                indexLists.pop_back();
            else if (c == '(')
                indexLists.push_back(OpenParenthesisInBody(i, indexLists.back()));
        }
        return i;
    }

    // "(" after a type, an index keyword or an index name, or the prefix
    // length of an index's column; a function call or a subquery is refused.
    // Whether the parenthesis holds an index's columns.
    bool OpenParenthesisInBody(size_t i, bool inIndexList) const
    {
        const size_t before = i - 1;
        const bool word = IsKind(before, Tok::Word);
        const bool name = word || IsKind(before, Tok::QuotedIdent);
        if (word && CallableWords().contains(Upper(before)))
            return IndexWords().contains(Upper(before));
        if (name && IsKind(before - 1, Tok::Word) && IndexWords().contains(Upper(before - 1)))
            return true;
        if (name && inIndexList && IsKind(i + 1, Tok::Number) && IsSymbol(i + 2, ')'))
            return false;
        Refuse("an expression in a table definition");
    }

    void TableOptionsFrom(size_t i) const
    {
        while (!AtEnd(i)) {
            if (IsSymbol(i, ',') || IsWord(i, "DEFAULT")) {
                ++i;
                continue;
            }
            QByteArray option = Upper(i);
            if (option == "CHARACTER" && IsWord(i + 1, "SET")) {
                option = "CHARSET";
                ++i;
            }
            if (!IsKind(i, Tok::Word) || !TableOptions().contains(option))
                Refuse("a table option a dump does not write");
            ++i;
            if (IsSymbol(i, '='))
                ++i;
            if (!IsKind(i, Tok::Word) && !IsKind(i, Tok::String) && !IsKind(i, Tok::Number))
                Refuse("a table option without its value");
            if ((option == "ENGINE" || option == "TYPE") && !IsPlainEngine(Text(m_tokens[i])))
                Refuse("a table kept outside the database's own files");
            ++i;
        }
    }

    void Insert()
    {
        size_t i = 1;
        while (IsWord(i, "LOW_PRIORITY") || IsWord(i, "DELAYED") || IsWord(i, "HIGH_PRIORITY") ||
               IsWord(i, "IGNORE"))
            ++i;
        if (IsWord(i, "INTO"))
            ++i;
        i = TableName(i);
        if (IsSymbol(i, '(')) {
            for (++i;; ++i) {
                if (!IsKind(i, Tok::Word) && !IsKind(i, Tok::QuotedIdent))
                    Refuse("a column list with more than names");
                ++i;
                if (IsSymbol(i, ')'))
                    break;
                if (!IsSymbol(i, ','))
                    Refuse("a column list with more than names");
            }
            ++i;
        }
        if (!IsWord(i, "VALUES") && !IsWord(i, "VALUE"))
            Refuse("rows taken other than from values");
        ++i;
        for (;;) {
            if (!IsSymbol(i, '('))
                Refuse("a row that is not a list of values");
            for (++i;; ++i) {
                i = Literal(i);
                if (IsSymbol(i, ')'))
                    break;
                if (!IsSymbol(i, ','))
                    Refuse("a value that is not a plain value");
            }
            ++i;
            if (AtEnd(i))
                return;
            if (!IsSymbol(i, ','))
                Refuse("more than rows of values");
            ++i;
        }
    }

    // A plain value: a number, a text (with its character set or as hex or
    // bits), NULL, DEFAULT, TRUE or FALSE. The index after it.
    size_t Literal(size_t i) const
    {
        if (IsSymbol(i, '-') || IsSymbol(i, '+')) {
            if (!IsKind(i + 1, Tok::Number))
                Refuse("a value that is not a plain value");
            return i + 2;
        }
        if (IsKind(i, Tok::Number) || IsKind(i, Tok::String))
            return i + 1;
        if (IsKind(i, Tok::Word)) {
            const QByteArray w = Upper(i);
            if (w == "NULL" || w == "DEFAULT" || w == "TRUE" || w == "FALSE")
                return i + 1;
            // A character set before a text (_binary '...'), or x'..', b'..', n'..'.
            const bool prefix = w.startsWith('_') || w == "X" || w == "B" || w == "N";
            if (prefix && IsKind(i + 1, Tok::String))
                return i + 2;
        }
        Refuse("a value that is not a plain value");
    }

    // SET NAMES ..., SET CHARACTER SET ..., or assignments of session and
    // user variables.
    void Set()
    {
        if (IsWord(1, "NAMES") || IsWord(1, "CHARSET") ||
            (IsWord(1, "CHARACTER") && IsWord(2, "SET"))) {
            size_t i = IsWord(1, "CHARACTER") ? 3 : 2;
            i = CharsetValue(i);
            if (IsWord(i, "COLLATE"))
                i = CharsetValue(i + 1);
            ExpectEnd(i);
            return;
        }
        size_t i = 1;
        for (;;) {
            i = Assignment(i);
            if (AtEnd(i))
                return;
            if (!IsSymbol(i, ','))
                Refuse("more than plain assignments");
            ++i;
        }
    }

    size_t CharsetValue(size_t i) const
    {
        if ((!IsKind(i, Tok::Word) && !IsKind(i, Tok::String)) || !IsSafeCharset(Text(m_tokens[i])))
            Refuse("a character set a dump does not use");
        return i + 1;
    }

    size_t Assignment(size_t i)
    {
        if (IsWord(i, "SESSION") || IsWord(i, "LOCAL"))
            ++i;
        QByteArray target;
        bool user = false;
        if (IsKind(i, Tok::UserVar)) {
            user = true;
            target = Upper(i);
        } else if (IsKind(i, Tok::SysVar)) {
            target = SessionName(m_tokens[i]);
        } else if (IsKind(i, Tok::Word)) {
            target = Upper(i);
        } else {
            Refuse("an assignment to something other than a variable");
        }
        ++i;
        if (IsSymbol(i, ':'))
            ++i;
        if (!IsSymbol(i, '='))
            Refuse("an assignment without its value");
        ++i;
        if (AtEnd(i))
            Refuse("an assignment without its value");
        size_t valueAt = i;
        if (IsSymbol(i, '-') || IsSymbol(i, '+')) {
            if (!IsKind(i + 1, Tok::Number))
                Refuse("a value that is not a plain value");
            valueAt = ++i;
        }
        const Token &value = m_tokens[valueAt];
        if (user)
            RememberUserVariable(target, value);
        else
            CheckSessionAssignment(target, value);
        return valueAt + 1;
    }

    // "@@name" or "@@session.name" as the session variable's name; the
    // server's settings ("@@global.name") are not the script's to change.
    QByteArray SessionName(const Token &t) const
    {
        const QList<QByteArray> parts = Text(t).toUpper().split('.');
        if (parts.size() == 2 && (parts[0] == "SESSION" || parts[0] == "LOCAL"))
            return parts[1];
        if (parts.size() != 1)
            Refuse("a setting of the server");
        return parts[0];
    }

    void RememberUserVariable(const QByteArray &name, const Token &value)
    {
        m_savedFrom.remove(name);
        m_literals.remove(name);
        switch (value.kind) {
        case Tok::SysVar: {
            const QList<QByteArray> parts = Text(value).toUpper().split('.');
            if (parts.size() == 1 || parts[0] == "SESSION" || parts[0] == "LOCAL")
                m_savedFrom.insert(name, parts.last());
            return;
        }
        case Tok::UserVar: {
            const QByteArray from = Text(value).toUpper();
            if (m_savedFrom.contains(from))
                m_savedFrom.insert(name, m_savedFrom.value(from));
            if (m_literals.contains(from))
                m_literals.insert(name, m_literals.value(from));
            return;
        }
        case Tok::String:
        case Tok::Number:
        case Tok::Word:
            m_literals.insert(name, value);
            return;
        default:
            Refuse("a user variable set to more than a plain value");
        }
    }

    void CheckSessionAssignment(const QByteArray &name, const Token &value) const
    {
        const auto var = SessionVariables().find(name);
        if (var == SessionVariables().end())
            Refuse("a setting a dump does not change");
        if (value.kind == Tok::Word && Text(value).toUpper() == "DEFAULT")
            return;
        if (value.kind == Tok::UserVar) {
            const QByteArray from = Text(value).toUpper();
            if (m_savedFrom.value(from) == name)
                return;
            if (!m_literals.contains(from))
                Refuse("a setting put back from a value it was not saved from");
            CheckSessionValue(*var, m_literals.value(from));
            return;
        }
        CheckSessionValue(*var, value);
    }

    void CheckSessionValue(SessionValue kind, const Token &value) const
    {
        const QByteArray text = value.kind == Tok::String ? Unescaped(value) : Text(value);
        switch (kind) {
        case SessionValue::Charset:
            if ((value.kind == Tok::Word || value.kind == Tok::String) &&
                (IsSafeCharset(text) || text.toUpper() == "NULL"))
                return;
            break;
        case SessionValue::SqlMode:
            if ((value.kind == Tok::Word || value.kind == Tok::String) && IsDumpSqlMode(text))
                return;
            break;
        case SessionValue::TimeZone:
            if (value.kind == Tok::String)
                return;
            break;
        case SessionValue::Flag:
            if (value.kind == Tok::Number ||
                (value.kind == Tok::Word &&
                 QSet<QByteArray>{"ON", "OFF", "TRUE", "FALSE"}.contains(text.toUpper())))
                return;
            break;
        }
        Refuse("a session setting a dump does not make");
    }
};

} // namespace

DumpVerdict CheckDumpScript(const QByteArray &script)
{
    return Scanner(script.constData(), script.size()).Run();
}

DumpVerdict CheckDumpFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        DumpVerdict v;
        v.reason = file.errorString();
        return v;
    }
    if (file.size() == 0)
        return CheckDumpScript(QByteArray());
    const uchar *data = file.map(0, file.size());
    if (!data) {
        DumpVerdict v;
        v.reason = file.errorString();
        return v;
    }
    return Scanner(reinterpret_cast<const char *>(data), file.size()).Run();
}

QString DumpRefusedMessage(const DumpVerdict &verdict)
{
    if (verdict.line == 0)
        return QStringLiteral("A mentés SQL állománya nem olvasható: ") + verdict.reason;
    return QStringLiteral("A mentés nem tölthető vissza: az SQL állomány %1. sorában olyan "
                          "utasítás áll, amely nem csak a visszatöltendő adatbázis tábláit "
                          "tölti vissza:\n%2")
        .arg(verdict.line)
        .arg(verdict.statement);
}

} // namespace wz
