#pragma once
// TUniSQLQuery: an SQL text with named placeholders (a colon and a name, any
// case) that SetParamText fills before Open or ExecSQL.
//
// Placeholder rules (callers rely on them):
// - A placeholder right after a quote, ':NAME' or ":NAME", gets its value
//   escaped (backslash before \ ' " and NUL as \0), so typed text always
//   stays inside the quotes the SQL text puts around it. Such a value is
//   never searched again for later placeholders: "x:PEV" stays as typed.
// - A bare placeholder, :NAME, gets its value as it is: only texts the
//   program makes itself go there (numbers with ".", FormatSqlDate literals,
//   work-table names, conditions built from those and from EscapeSqlText'd
//   quoted texts). Such a value may itself carry later placeholders.
// - Parameters are filled in the order in which they were first set; a name
//   that begins a longer placeholder matches inside it (PEV hits :PEVSZAM),
//   so set the longer name first or use names that are no prefixes.
// - A placeholder is found anywhere, inside quoted strings too; one whose
//   parameter was never set stays in the text.
//
// ExecSQL fills the placeholders, splits the text at ";" outside quotes and
// runs each statement in order; the first failure stops the run (earlier
// statements stay done).

#include "core/sql/unisqldataset.h"

#include <QList>
#include <QString>
#include <QStringList>

struct SqlParam {
    QString name; // upper case
    QString value;
};

// The placeholder filling on its own (used by Open and ExecSQL).
QString FillPlaceholders(const QString &sql, const QList<SqlParam> &params);

// A text of statements split at ";" outside strings: a single or double
// quote opens a string of its kind, a backslash inside a string takes the
// next character with it; pieces are trimmed, empty pieces dropped.
QStringList SplitStatements(const QString &text);

class TUniSQLQuery : public Tunisqldataset {
public:
    explicit TUniSQLQuery(QObject *owner = nullptr);

    // The SQL text, as lines (joined with CR LF when sent).
    QStringList SQL;
    void SetSQL(const QString &text) { SQL = QStringList{text}; }

    // Sets a parameter (name upper-cased); a name already set keeps its
    // place in the order and takes the new value. Parameters stay set across
    // Close and Open until ClearParams.
    void SetParamText(const QString &name, const QString &value);
    void ClearParams() { m_params.clear(); }
    const QList<SqlParam> &Params() const { return m_params; }

    // The SQL text with the placeholders filled.
    QString FilledSQL() const;

    void ExecSQL() override;

protected:
    void PrepareOpen() override;

private:
    QList<SqlParam> m_params;
};
