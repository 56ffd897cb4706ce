// Small text helpers that several forms share: padding, the date texts of
// the file formats (yyyymmdd and yyyy.mm.dd), folder names and amounts with
// thousands separators.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace wz {

// The character put in front of / behind the text until it is `width` long;
// a longer text comes back unchanged.
QString PadLeft(const QString &text, int width, QChar fill);
QString PadRight(const QString &text, int width, QChar fill);
// The decimal text of the value, padded on the left with "0".
QString ZeroPad(int width, qint64 value);

// Trimmed, without any date separator (".", "/", "\", "-", "_", ",", ":",
// ";" and blank).
QString StripDateSeparators(const QString &text);
// Eight digits left after stripping: yyyy.mm.dd; more than eight: the
// stripped text as it is; fewer: an empty text.
QString NormalizeDateText(const QString &text);
// yyyymmdd.
QString DateToDigits(const QDate &date);
// yyyy.mm.dd.
QString DateToText(const QDate &date);
// The date of a text that NormalizeDateText makes yyyy.mm.dd; anything
// unreadable gives the current date and time.
QDateTime TextToDate(const QString &text);

// Trimmed, with a final "/" unless it is empty or ends with one ("\" counts
// as one too: folder texts from the older settings files).
QString IncludeBackslash(const QString &folder);

// A text cell of a file meant for a spreadsheet: a text that begins with
// "=", "+", "-", "@", a tab or a carriage return would be read as a formula,
// so it gets a leading apostrophe, the spreadsheet's mark of a text. Other
// texts come back unchanged.
QString SpreadsheetText(const QString &text);

// Two decimals with "." as decimal point, a half cent rounded away from
// zero; the whole part grouped by three with the workstation's thousands
// separator, whatever the sign (1 234 567.50, -1 234 567.50).
QString FormatAmount(double amount);

} // namespace wz
