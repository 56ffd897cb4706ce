#pragma once
// Putting values into SQL text. Outside core/sql a value reaches a statement
// only as a whole literal built here (quotes included, pasted bare into the
// text) or at a placeholder: dates through FormatSqlDate, texts through
// SqlText, LIKE patterns through SqlLike*, names built from data through
// QuoteSqlIdentifier. A value for a quoted placeholder (':NAME') is given as
// it is, never as a literal: the filler escapes it.

#include "core/text/emptydate.h"

#include <QDate>
#include <QString>
#include <QStringList>

// 'yyyy-mm-dd' with its single quotes, to be pasted bare into SQL text,
// whatever the year (1899-12-31 too). No date (an invalid one) is written as
// the empty date '1900-01-01'.
QString FormatSqlDate(const QDate &date);

// The text as the database's character set (latin2) holds it: typographic
// quotes, dashes and the ellipsis become their plain forms („ ” “ to ",
// ‚ ‘ ’ to ', – — to -, … to ...), any other character latin2 lacks becomes
// "?", as the server would store it. Every text literal goes through it, so a
// row stored from a typed text is found again by the same text.
QString ToDatabaseText(const QString &text);

// 'text': the text (after ToDatabaseText) between single quotes, a
// backslash before every backslash and single quote, NUL written as \0.
QString SqlText(const QString &text);

// 'a','b','c': SqlText of each, for IN (...) or VALUES (...); no texts give
// an empty text, which the caller must not put between the brackets.
QString SqlTextList(const QStringList &texts);

// LIKE patterns of a value read from the data (a code, a name): its "%", "_"
// and backslash match only themselves, the pattern's own wildcard is added.
QString SqlLikeWhole(const QString &value);    // 'value'
QString SqlLikePrefix(const QString &value);   // 'value%'
QString SqlLikeContains(const QString &value); // '%value%'

// A pattern typed into a search box: its "%" and "_" are the user's
// wildcards and a backslash escapes one; only the quotes are made safe.
QString SqlLikeTyped(const QString &typed);       // 'typed'
QString SqlLikeTypedPrefix(const QString &typed); // 'typed%'

// For core/sql's own fillers only: the inside of a single-quoted literal
// (what SqlText puts between its quotes).
QString EscapeSqlText(const QString &text);

// The same for a value that may stand between double quotes too: the double
// quote is escaped as well (what a query puts in at a quoted placeholder).
QString EscapeSqlValue(const QString &text);

// True when the name is made only of A-Z, a-z, 0-9 and "_" (and is not empty):
// database and work-table names built from data must pass this.
bool IsSqlIdentifier(const QString &name);

// The name in backticks; raises EDatabaseError when IsSqlIdentifier fails.
QString QuoteSqlIdentifier(const QString &name);

// `A`, `B`: QuoteSqlIdentifier of each, for a column list.
QString QuoteSqlIdentifiers(const QStringList &names);
