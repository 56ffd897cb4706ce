#pragma once
// What the transaction journal reads out of a data-changing statement, the
// journal file's blocks, and the statements that undo them. No database work
// happens here, so every rule can be tested on its own.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace wz::journal {

// A lexical piece of an SQL text; begin/end are offsets into the text.
struct SqlToken {
    enum Kind { Word, Quoted, Number, Symbol };
    Kind kind = Word;
    QString text;
    qsizetype begin = 0;
    qsizetype end = 0;
};

// Splits SQL text into words (also `quoted` names), string literals with
// their quotes (backslash escapes and doubled quotes kept inside), numbers
// and one-character symbols. Comments and blanks are dropped.
QList<SqlToken> TokenizeSql(const QString &text);

// What has to be recorded before a statement runs.
struct StatementPlan {
    enum Kind {
        None,         // not a data change the journal records (LOCK, CREATE, SELECT ...)
        InsertValues, // rows given in the text: VALUES (...),(...) or SET a=1,...
        InsertSelect, // rows that selectText gives
        Delete,       // rows that selectText gives, before they go
        Update,       // rows that selectText gives, with the SET expressions
        Unsupported,  // a data change the journal cannot record; error says why
    };
    Kind kind = None;
    QString table;              // the table as named in the statement, without alias
    QStringList columns;        // insert: the listed columns (may be empty)
    QList<QStringList> rows;    // InsertValues: value texts as written
    QString selectText;         // InsertSelect: the SELECT; Delete/Update: rows to record
    QStringList setColumns;     // Update: assigned columns (bare names)
    QStringList setExpressions; // Update: their expressions as written
    QString error;
};

StatementPlan PlanStatement(const QString &statement);

// The journal file: a connection block, then one block per recorded row.
enum class BlockKind { Use, Inserted, Updated, Deleted };

struct JournalColumn {
    QString name;
    QString value;    // SQL literal text (NULL, a number, or a quoted text)
    QString newValue; // updated rows only
};

struct JournalBlock {
    BlockKind kind = BlockKind::Use;
    QString table;
    QList<JournalColumn> columns;
    QStringList useLines; // Use: host, port, user, (no password), database
};

// The lines of one block, its "__END" line included.
QStringList BlockLines(const JournalBlock &block);
// The connection block: host, port, user, an empty line in the password's place, database.
JournalBlock UseBlock(const QString &host, const QString &port, const QString &user,
                      const QString &database);

// Reads blocks back from the journal's lines. Lines before the first block
// are skipped; "__END" closes a block.
QList<JournalBlock> ParseJournal(const QStringList &lines);

// A text value as the journal writes it: quoted and escaped so that it stays
// on one line and reads back as the same SQL literal.
QString TextLiteral(const QString &text);

// The statement that undoes one recorded block.
struct UndoStep {
    QString sql;
};
std::optional<UndoStep> UndoFor(const JournalBlock &block);

} // namespace wz::journal
