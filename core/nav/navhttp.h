#pragma once
// One HTTP POST of an online-invoice request (libcurl): a fresh connection per
// request, certificate and host name checked, TLS 1.2 or newer, time-outs set.

#include <QByteArray>
#include <QString>

#include <QList>
#include <QStringList>

struct NavHttpAnswer {
    long status = 0;
    QByteArray headers; // the status line and header lines as received
    QByteArray body;
};

// Posts an XML body to the address. Plain http is refused except towards the
// loopback interface. Throws NavError (Transport) when no answer arrives.
NavHttpAnswer NavHttpPost(const QString &url, const QByteArray &body, int connectTimeoutMs,
                          int totalTimeoutMs);

// The same transport for another service's XML: its own header lines
// ("Name: value") in place of the online-invoice ones.
NavHttpAnswer HttpPost(const QString &url, const QByteArray &body,
                       const QList<QByteArray> &headerLines, int connectTimeoutMs,
                       int totalTimeoutMs);

// A transfer that may take long while data keep arriving: cut only when
// nothing arrives for `silentSeconds`, refused past `maxBodyBytes`.
struct HttpTransferLimits {
    int silentSeconds = 30;
    qint64 maxBodyBytes = qint64(256) * 1024 * 1024;
};
NavHttpAnswer HttpPost(const QString &url, const QByteArray &body,
                       const QList<QByteArray> &headerLines, int connectTimeoutMs,
                       const HttpTransferLimits &limits);

// One HTTP GET of a public page on the same transport: the same address
// rules and checks; an answer body above maxBodyBytes is cut off and throws
// NavError (Transport), as does a request that gets no answer.
NavHttpAnswer HttpGet(const QString &url, const QList<QByteArray> &headerLines,
                      int connectTimeoutMs, int totalTimeoutMs, qint64 maxBodyBytes);

// One letter over SMTP on the same transport: STARTTLS is required (with the
// certificate checked, against caFile when one is named), then the login
// when a user is given, the envelope and the message as it stands. Throws
// NavError (Transport) at the first step that fails.
struct SmtpTransferRequest {
    QString host;
    int port = 0;
    QString user, password;
    QString caFile; // empty: the system's trusted certificates
    QString sender;
    QStringList recipients;
    QByteArray message;
    int connectTimeoutMs = 15000;
    int totalTimeoutMs = 120000;
};
void SmtpTransfer(const SmtpTransferRequest &request);
