#pragma once
// The scrambled form of stored server logins (SRVUSER, SRVPSW, ADMINPSW of
// the program-wide settings file). It hides a login from a casual reader of
// the file and is not encryption: the offsets are the same in every program.

#include <QDateTime>
#include <QString>

namespace wz {

// A double quote followed by the text with each of its first 32 characters
// raised by the offset of its position (as Windows-1250 codes). An empty text
// becomes "!" followed by the scrambled date and time of `now`, so that it
// never reads as a plain text.
QString ScrambleCredential(const QString &text,
                           const QDateTime &now = QDateTime::currentDateTime());

// Empty stays empty; a text without the leading double quote is plain and
// comes back unchanged; a double quote and "!" is the empty text; otherwise
// the scrambling is undone.
QString UnscrambleCredential(const QString &text);

} // namespace wz
