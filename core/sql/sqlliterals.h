#pragma once
// Putting values into SQL text. Nothing else in the system concatenates data
// into statements: dates go through FormatSqlDate, texts through
// EscapeSqlText between single quotes, names built from data through
// QuoteSqlIdentifier.

#include "core/text/emptydate.h"

#include <QDate>
#include <QString>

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

// A text made safe for use between single quotes (after ToDatabaseText): a
// backslash before every backslash and single quote, and NUL written as \0.
QString EscapeSqlText(const QString &text);

// The same for a value that may stand between double quotes too: the double
// quote is escaped as well (what a query puts in at a quoted placeholder).
QString EscapeSqlValue(const QString &text);

// A value read from the data (a code, a name) as a LIKE pattern that matches
// it literally, made safe for use between single quotes: "%", "_" and the
// backslash lose their pattern meaning. Callers add their own "%":
// "PAZON like '" + EscapeSqlLike(code) + "%'". (Text typed into a search box
// goes in through EscapeSqlText: its "%" and "_" are the user's wildcards.)
QString EscapeSqlLike(const QString &text);

// True when the name is made only of A-Z, a-z, 0-9 and "_" (and is not empty):
// database and work-table names built from data must pass this.
bool IsSqlIdentifier(const QString &name);

// The name in backticks; raises EDatabaseError when IsSqlIdentifier fails.
QString QuoteSqlIdentifier(const QString &name);
