#include "exchange/fileservice.h"

#include "core/nav/naverror.h"
#include "core/nav/navhttp.h"

#include <QFile>
#include <QUrl>

namespace wz {

namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

QString ShownText(const QByteArray &reply, int length = 4096)
{
    return QString::fromLatin1(reply.left(length));
}

} // namespace

QByteArray UrlDecode(const QByteArray &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text.at(i);
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            const int hi = i + 1 < text.size() ? HexDigit(text.at(i + 1)) : -1;
            const int lo = i + 2 < text.size() ? HexDigit(text.at(i + 2)) : -1;
            if (hi < 0 || lo < 0)
                throw EFileServiceError(QStringLiteral("Invalid hex digit in URL"));
            out += char(hi * 16 + lo);
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

QByteArray FileServiceBody(const QString &task, const QString &path)
{
    QByteArray encoded = path.toUtf8().toPercentEncoding(" ");
    encoded.replace(' ', '+');
    return "TASK=" + task.toLatin1() + "&UTVONAL=" + encoded;
}

QByteArray FileServiceRequest(const QString &server, const QString &task, const QString &path)
{
    if (server.trimmed().isEmpty())
        throw EFileServiceError(kFileServiceMissing);
    try {
        const NavHttpAnswer answer =
            HttpPost(server.trimmed(), FileServiceBody(task, path),
                     {"Content-Type: application/x-www-form-urlencoded"}, kFileServiceConnectMs,
                     HttpTransferLimits{});
        return answer.body;
    } catch (const NavError &e) {
        throw EFileServiceError(e.detail());
    }
}

QList<RemoteFileEntry> ParseRemoteListing(const QByteArray &reply)
{
    QList<RemoteFileEntry> entries;
    qsizetype from = 0;
    for (qsizetype at = reply.indexOf('\n'); at >= 0; at = reply.indexOf('\n', from)) {
        QByteArray part = reply.mid(from, at - from);
        from = at + 1;
        if (part.endsWith('\r'))
            part.chop(1);
        const QList<QByteArray> fields = part.split('|');
        entries.append({QString::fromUtf8(fields.value(0)), QString::fromUtf8(fields.value(1)),
                        QString::fromUtf8(fields.value(2))});
    }
    return entries;
}

QString RemoteFolder(const QString &typed)
{
    QString folder = typed.trimmed();
    if (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
        folder.chop(1);
    return folder;
}

RemoteListing ListRemoteFolder(const QString &server, const QString &folder)
{
    RemoteListing listing;
    QByteArray reply;
    try {
        reply = FileServiceRequest(server, QStringLiteral("GETDIR"), RemoteFolder(folder));
    } catch (const EFileServiceError &e) {
        listing.error = server.trimmed().isEmpty() ? kFileServiceMissing : kFileServiceServerError;
        listing.detail = server.trimmed().isEmpty() ? QString() : e.Text();
        return listing;
    }
    if (reply.startsWith("ERROR")) {
        listing.error = kFileServiceServerError;
        listing.detail = ShownText(reply);
    } else if (reply.startsWith('<')) {
        listing.error = kFileServiceNoFolder;
    } else {
        listing.entries = ParseRemoteListing(reply);
    }
    return listing;
}

RemoteFetch FetchRemoteHandover(const QString &server, const QString &path, const QString &target)
{
    RemoteFetch fetch;
    QFile::remove(target);
    QByteArray text;
    try {
        const QByteArray reply = FileServiceRequest(server, QStringLiteral("GETFILE"), path);
        QByteArray joined = reply;
        joined.replace("\r", "");
        joined.replace("\n", "");
        text = UrlDecode(joined);
    } catch (const EFileServiceError &e) {
        fetch.error = server.trimmed().isEmpty() ? kFileServiceMissing : kFileServiceCommunication;
        fetch.detail = server.trimmed().isEmpty() ? QString() : e.Text();
        return fetch;
    }
    const qsizetype lf = text.indexOf('\n');
    if (lf >= 0) {
        text.remove(0, lf + 1);
        if (text.startsWith('\r'))
            text.remove(0, 1);
    }
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(text) != text.size()) {
        fetch.error = kFileServiceCommunication;
        fetch.detail = target + QStringLiteral(": ") + out.errorString();
        return fetch;
    }
    out.close();
    QByteArray joined = text;
    joined.replace("\r", "");
    joined.replace("\n", "");
    if (joined.startsWith("ERROR")) {
        fetch.error = kFileServiceImportError;
        fetch.detail = ShownText(joined);
        return fetch;
    }
    const QByteArray upper = joined.toUpper();
    if (!upper.contains("<FELADAS>") || !upper.contains("</FELADAS>")) {
        fetch.error = kFileServiceNotHandover;
        fetch.detail = ShownText(joined);
        return fetch;
    }
    fetch.ok = true;
    return fetch;
}

QString DeleteRemoteFile(const QString &server, const QString &path)
{
    try {
        const QByteArray reply = FileServiceRequest(server, QStringLiteral("DELFILE"), path);
        return reply.startsWith("OK") ? QString() : ShownText(reply);
    } catch (const EFileServiceError &e) {
        return e.Text();
    }
}

} // namespace wz
