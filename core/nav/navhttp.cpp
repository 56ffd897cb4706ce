#include "core/nav/navhttp.h"

#include "core/nav/naverror.h"

#include <QHostAddress>
#include <QUrl>

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

namespace {

size_t appendBody(char *data, size_t size, size_t count, void *target)
{
    static_cast<QByteArray *>(target)->append(data, qsizetype(size * count));
    return size * count;
}

bool isLoopback(const QUrl &url)
{
    const QString host = url.host();
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

struct SlistFree {
    void operator()(curl_slist *l) const { curl_slist_free_all(l); }
};

using CurlHandle = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;

CurlHandle newCurlHandle()
{
    static std::once_flag curlInit;
    std::call_once(curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    CurlHandle curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl)
        throw NavError(NavError::Kind::Transport, QStringLiteral("libcurl init failed"));
    return curl;
}

// Certificate and host checked, TLS 1.2 or newer, time-outs, no signals,
// a fresh connection.
void setSafeTransport(CURL *h, int connectTimeoutMs, int totalTimeoutMs, char *errorText)
{
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(h, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, long(connectTimeoutMs));
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, long(totalTimeoutMs));
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);
}

struct LimitedBody {
    QByteArray *body;
    qint64 limit;
    bool exceeded = false;
};

size_t appendLimitedBody(char *data, size_t size, size_t count, void *target)
{
    auto *t = static_cast<LimitedBody *>(target);
    if (t->body->size() + qint64(size * count) > t->limit) {
        t->exceeded = true;
        return 0; // curl stops with a write error
    }
    t->body->append(data, qsizetype(size * count));
    return size * count;
}

// https anywhere, plain http only towards this machine.
QUrl checkedServiceUrl(const QString &url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    const QString scheme = parsed.scheme().toLower();
    if (!parsed.isValid() || parsed.host().isEmpty() ||
        !(scheme == QLatin1String("https") ||
          (scheme == QLatin1String("http") && isLoopback(parsed))))
        throw NavError(NavError::Kind::Transport,
                       QStringLiteral("Hibás szolgáltatás cím (csak https lehet): %1").arg(url));
    return parsed;
}

struct UploadSource {
    const QByteArray *data;
    qsizetype at = 0;
};

size_t readUpload(char *buffer, size_t size, size_t count, void *source)
{
    auto *s = static_cast<UploadSource *>(source);
    const qsizetype n = std::min<qsizetype>(qsizetype(size * count), s->data->size() - s->at);
    memcpy(buffer, s->data->constData() + s->at, size_t(n));
    s->at += n;
    return size_t(n);
}

} // namespace

NavHttpAnswer NavHttpPost(const QString &url, const QByteArray &body, int connectTimeoutMs,
                          int totalTimeoutMs)
{
    return HttpPost(
        url, body,
        {"Content-Type: application/xml", "Accept: application/xml", "Accept-Encoding: UTF-8"},
        connectTimeoutMs, totalTimeoutMs);
}

namespace {

NavHttpAnswer postWith(const QString &url, const QByteArray &body,
                       const QList<QByteArray> &headerLines, int connectTimeoutMs,
                       int totalTimeoutMs, const HttpTransferLimits *limits)
{
    const QUrl parsed = checkedServiceUrl(url);
    const QString scheme = parsed.scheme().toLower();

    CurlHandle curl = newCurlHandle();
    CURL *h = curl.get();

    curl_slist *raw = nullptr;
    for (const QByteArray &line : headerLines)
        raw = curl_slist_append(raw, line.constData());
    raw = curl_slist_append(raw, "Expect:"); // no wait for an interim 100 answer
    std::unique_ptr<curl_slist, SlistFree> headers(raw);

    const QByteArray urlBytes = parsed.toString(QUrl::FullyEncoded).toUtf8();
    const QByteArray protocols = scheme.toLatin1();
    NavHttpAnswer answer;
    char errorText[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(h, CURLOPT_URL, urlBytes.constData());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, protocols.constData());
    curl_easy_setopt(h, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
    curl_easy_setopt(h, CURLOPT_POST, 1L);
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, body.constData());
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    setSafeTransport(h, connectTimeoutMs, totalTimeoutMs, errorText);
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    LimitedBody limited{&answer.body, limits ? limits->maxBodyBytes : 0};
    if (limits) {
        curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &appendLimitedBody);
        curl_easy_setopt(h, CURLOPT_WRITEDATA, &limited);
        curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, long(limits->silentSeconds));
    } else {
        curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &appendBody);
        curl_easy_setopt(h, CURLOPT_WRITEDATA, &answer.body);
    }
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &appendBody);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &answer.headers);

    const CURLcode rc = curl_easy_perform(h);
    if (limited.exceeded)
        throw NavError(NavError::Kind::Transport,
                       QStringLiteral("A válasz nagyobb %1 bájtnál").arg(limited.limit));
    if (rc != CURLE_OK) {
        const QString why = QString::fromUtf8(errorText[0] ? errorText : curl_easy_strerror(rc));
        throw NavError(NavError::Kind::Transport, why);
    }
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &answer.status);
    return answer;
}

} // namespace

NavHttpAnswer HttpPost(const QString &url, const QByteArray &body,
                       const QList<QByteArray> &headerLines, int connectTimeoutMs,
                       int totalTimeoutMs)
{
    return postWith(url, body, headerLines, connectTimeoutMs, totalTimeoutMs, nullptr);
}

NavHttpAnswer HttpPost(const QString &url, const QByteArray &body,
                       const QList<QByteArray> &headerLines, int connectTimeoutMs,
                       const HttpTransferLimits &limits)
{
    return postWith(url, body, headerLines, connectTimeoutMs, 0, &limits);
}

NavHttpAnswer HttpGet(const QString &url, const QList<QByteArray> &headerLines,
                      int connectTimeoutMs, int totalTimeoutMs, qint64 maxBodyBytes)
{
    const QUrl parsed = checkedServiceUrl(url);
    CurlHandle curl = newCurlHandle();
    CURL *h = curl.get();
    curl_slist *raw = nullptr;
    for (const QByteArray &line : headerLines)
        raw = curl_slist_append(raw, line.constData());
    std::unique_ptr<curl_slist, SlistFree> headers(raw);
    const QByteArray urlBytes = parsed.toString(QUrl::FullyEncoded).toUtf8();
    const QByteArray protocols = parsed.scheme().toLower().toLatin1();
    NavHttpAnswer answer;
    LimitedBody target{&answer.body, maxBodyBytes};
    char errorText[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(h, CURLOPT_URL, urlBytes.constData());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, protocols.constData());
    curl_easy_setopt(h, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
    curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    setSafeTransport(h, connectTimeoutMs, totalTimeoutMs, errorText);
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &appendLimitedBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &target);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &appendBody);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &answer.headers);

    const CURLcode rc = curl_easy_perform(h);
    if (target.exceeded)
        throw NavError(NavError::Kind::Transport,
                       QStringLiteral("A válasz nagyobb %1 bájtnál").arg(maxBodyBytes));
    if (rc != CURLE_OK) {
        const QString why = QString::fromUtf8(errorText[0] ? errorText : curl_easy_strerror(rc));
        throw NavError(NavError::Kind::Transport, why);
    }
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &answer.status);
    return answer;
}

void SmtpTransfer(const SmtpTransferRequest &r)
{
    if (r.host.trimmed().isEmpty() || r.port <= 0 || r.port > 65535)
        throw NavError(NavError::Kind::Transport,
                       QStringLiteral("Hibás SMTP szerver: %1:%2").arg(r.host).arg(r.port));
    CurlHandle curl = newCurlHandle();
    CURL *h = curl.get();
    char errorText[CURL_ERROR_SIZE] = {};
    const QByteArray url =
        QStringLiteral("smtp://%1:%2").arg(r.host.trimmed()).arg(r.port).toUtf8();
    const QByteArray from = "<" + r.sender.toUtf8() + ">";
    curl_slist *raw = nullptr;
    for (const QString &to : r.recipients)
        raw = curl_slist_append(raw, ("<" + to.toUtf8() + ">").constData());
    std::unique_ptr<curl_slist, SlistFree> recipients(raw);
    const QByteArray user = r.user.toUtf8(), password = r.password.toUtf8(),
                     caFile = r.caFile.toLocal8Bit();
    UploadSource source{&r.message};

    curl_easy_setopt(h, CURLOPT_URL, url.constData());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "smtp");
    setSafeTransport(h, r.connectTimeoutMs, r.totalTimeoutMs, errorText);
    // TLS or nothing: a server that offers no STARTTLS never sees the login.
    curl_easy_setopt(h, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    if (!caFile.isEmpty())
        curl_easy_setopt(h, CURLOPT_CAINFO, caFile.constData());
    if (!user.isEmpty()) {
        curl_easy_setopt(h, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(h, CURLOPT_PASSWORD, password.constData());
    }
    curl_easy_setopt(h, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(h, CURLOPT_MAIL_RCPT, recipients.get());
    curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(h, CURLOPT_READFUNCTION, &readUpload);
    curl_easy_setopt(h, CURLOPT_READDATA, &source);
    curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, curl_off_t(r.message.size()));
    const CURLcode rc = curl_easy_perform(h);
    if (rc != CURLE_OK)
        throw NavError(NavError::Kind::Transport,
                       QString::fromUtf8(errorText[0] ? errorText : curl_easy_strerror(rc)));
}
