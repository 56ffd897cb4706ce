#pragma once
// The exceptions of the data layer. Every failure of a connection, an open or
// a statement is an EDatabaseError whose text the caller shows in its own
// message window; the datasets never show anything themselves.

#include <QString>

#include <stdexcept>

// Base of the layer's exceptions: a text in the system's words, shown by the
// caller as it stands.
class EMessageError : public std::runtime_error {
public:
    explicit EMessageError(const QString &message);
    const QString &Message() const { return m_message; }

private:
    QString m_message;
};

// A database failure. Server errors read "MySQL Error " followed by the
// server's message; the layer's own refusals ("Database not defined!",
// "No record" ...) carry their text as it stands.
class EDatabaseError : public EMessageError {
public:
    using EMessageError::EMessageError;
};

// The server did not answer: the connection was refused or lost, or it timed
// out (connect or read time-out). Reads "Az SQL server nem érhető el." with
// the client library's words on a second line.
class EServerUnreachable : public EDatabaseError {
public:
    using EDatabaseError::EDatabaseError;
};

// The server answered and knows no database of the name asked for.
class EUnknownDatabase : public EDatabaseError {
public:
    using EDatabaseError::EDatabaseError;
};

// The server refused a login or a statement for want of a right (no such
// login or password, no right on the database, table or column, no right
// to make accounts or to grant).
class EAccessDenied : public EDatabaseError {
public:
    using EDatabaseError::EDatabaseError;
};

// A value that cannot be read as the kind asked for (a port that is not a
// number, a text read as an amount ...).
class EConvertError : public EMessageError {
public:
    using EMessageError::EMessageError;
};
