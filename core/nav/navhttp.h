#pragma once
// One HTTP POST of an online-invoice request (libcurl): a fresh connection per
// request, certificate and host name checked, TLS 1.2 or newer, time-outs set.

#include <QByteArray>
#include <QString>

#include <QList>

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
