#pragma once
// The client of the file service on which invoicing programs leave hand-over
// files: POST requests of a form-encoded body "TASK=<task>&UTVONAL=<path>"
// to the company's INETSRV address. The service answers a folder listing as
// "name|size|created" lines, a file URL-encoded after a first line, "OK"
// for a deletion and "ERROR ..." for a failure; a web page means the folder
// is not there.

#include <QByteArray>
#include <QList>
#include <QString>

namespace wz {

inline const QString kFileServiceMissing =
    QStringLiteral("Nincs megadva a feladás szerver címe (INETSRV)!");
inline const QString kFileServiceCommunication =
    QStringLiteral("Hiba történt a szerverrel való kommunikáció során!");
inline const QString kFileServiceServerError =
    QStringLiteral("Hiba történt a szerverrel történő kommunikáció során!\r\n\r\n");
inline const QString kFileServiceNoFolder =
    QStringLiteral("A megadott könyvtár nem elérhető a távoli gépen!!");
inline const QString kFileServiceImportError =
    QStringLiteral("A feladást nem lehet beolvasni, mert hiba történt a szerverrel történő "
                   "kommunikáció során!\r\n\r\n");
inline const QString kFileServiceNotHandover =
    QStringLiteral("Nem megfelelő a feladást tartalmazó állomány!\r\n\r\n");
inline const QString kFileServiceDeleteFailed =
    QStringLiteral("Hiba történt, ezért az állományt nem lehetett törölni!\r\n\r\n");
// The connect time-out of a request.
inline constexpr int kFileServiceConnectMs = 1000;

// '%' and two hexadecimal digits give that byte, '+' a blank; a '%' without
// two hexadecimal digits raises EFileServiceError "Invalid hex digit in URL".
QByteArray UrlDecode(const QByteArray &text);

class EFileServiceError {
public:
    explicit EFileServiceError(const QString &text) : m_text(text) {}
    const QString &Text() const { return m_text; }

private:
    QString m_text;
};

// "TASK=GETDIR&UTVONAL=xml%2Fa+b" (the path form-encoded).
QByteArray FileServiceBody(const QString &task, const QString &path);
// The answer's body; EFileServiceError on any failure of the request.
QByteArray FileServiceRequest(const QString &server, const QString &task, const QString &path);

struct RemoteFileEntry {
    QString name, size, created;
};

// The entries of a listing: every part that ends with a line feed.
QList<RemoteFileEntry> ParseRemoteListing(const QByteArray &reply);

// The folder as a request names it: trimmed, one trailing "/" or "\" removed.
QString RemoteFolder(const QString &typed);

struct RemoteListing {
    QList<RemoteFileEntry> entries;
    QString error;  // the message to show; empty when listed
    QString detail; // its detail line
};
RemoteListing ListRemoteFolder(const QString &server, const QString &folder);

struct RemoteFetch {
    bool ok = false;
    QString error, detail;
};
// GETFILE of the path into `target`, decoded; not ok when the answer is an
// error or no hand-over file (the target then holds what came).
RemoteFetch FetchRemoteHandover(const QString &server, const QString &path, const QString &target);

// DELFILE; empty when the service answered "OK", else the answer (or the
// communication message).
QString DeleteRemoteFile(const QString &server, const QString &path);

} // namespace wz
