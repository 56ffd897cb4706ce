#pragma once
// The one error of the online-invoice client. Its text is what the calling
// form shows; it never holds the password, the keys or their hashes.

#include <QString>

#include <stdexcept>

class NavError : public std::runtime_error {
public:
    enum class Kind {
        Transport, // no connection, refused TLS, time-out, empty answer
        Http,      // an HTTP error status without an error answer of the service
        Service,   // the service's own error answer (funcCode ERROR)
        BadAnswer, // an answer that cannot be read
    };

    NavError(Kind kind, const QString &detail, long httpStatus = 0,
             const QString &errorCode = QString(), const QString &serviceMessage = QString());

    Kind kind() const { return m_kind; }
    long httpStatus() const { return m_httpStatus; }
    const QString &errorCode() const { return m_errorCode; }
    const QString &serviceMessage() const { return m_serviceMessage; }
    const QString &detail() const { return m_detail; }
    // The general text followed by the detail, for the message window.
    QString text() const;

private:
    Kind m_kind;
    QString m_detail;
    long m_httpStatus;
    QString m_errorCode;
    QString m_serviceMessage;
};

// The general text of every failed online-invoice request.
inline const QString kNavQueryFailed =
    QStringLiteral("Hiba történt az adószám lekérdezése közben!");
