#pragma once
// A local stand-in of the file service on which invoicing programs leave
// hand-over files, on 127.0.0.1. It takes the service's POST requests (a
// form-encoded body of TASK and UTVONAL), checks each as the service would
// (method, content type, known task) and answers from a folder of its own:
// GETDIR with "name|size|created" lines, GETFILE with one line and the
// URL-encoded file, DELFILE with "OK". A set answer replaces the next one
// ("ERROR x", a web page, a listing without its last line feed).

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace wztest {

class FilePeer {
public:
    struct Request {
        QString task, path; // decoded from the form
        QByteArray body;
    };

    // Serves the files below `folder`.
    explicit FilePeer(const QString &folder);
    ~FilePeer();
    FilePeer(const FilePeer &) = delete;
    FilePeer &operator=(const FilePeer &) = delete;

    QString url() const;
    // The answer to every following request, in place of the folder's.
    void setAnswer(const std::optional<QByteArray> &body);

    QList<Request> requests() const;
    // Requests the service would have refused, with the reason.
    QStringList problems() const;

    // The file service's own encoding of a file: "%XX" for every byte but
    // letters and digits.
    static QByteArray encodeFile(const QByteArray &bytes);

private:
    struct State;
    std::unique_ptr<State> d;
};

} // namespace wztest
