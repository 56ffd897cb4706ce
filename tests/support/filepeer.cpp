#include "tests/support/filepeer.h"

#include <httplib.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrlQuery>

#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace wztest {

struct FilePeer::State {
    httplib::Server server;
    std::thread thread;
    int port = 0;
    QString folder;
    mutable std::mutex m;
    std::optional<QByteArray> answer;
    QList<Request> received;
    QStringList problems;

    // The path inside the folder; empty when it would leave it.
    QString inside(const QString &path) const
    {
        const QString clean = QDir::cleanPath(QStringLiteral("/") + path);
        if (clean.contains(QLatin1String("..")))
            return {};
        return QDir::cleanPath(folder + clean);
    }

    QByteArray serve(const Request &r) const
    {
        const QString full = inside(r.path);
        if (full.isEmpty())
            return "ERROR bad path";
        if (r.task == QLatin1String("GETDIR")) {
            const QFileInfo dir(full);
            if (!dir.isDir())
                return "<html><body>404 Not Found</body></html>";
            QByteArray listing;
            for (const QFileInfo &f : QDir(full).entryInfoList(QDir::Files, QDir::Name))
                listing += f.fileName().toUtf8() + '|' + QByteArray::number(f.size()) + '|' +
                           f.lastModified().toString("yyyy-MM-dd HH:mm:ss").toUtf8() + '\n';
            return listing;
        }
        if (r.task == QLatin1String("GETFILE")) {
            QFile f(full);
            if (!f.open(QIODevice::ReadOnly))
                return "ERROR no such file: " + r.path.toUtf8();
            // The whole answer URL-encoded: a first line, then the file.
            return encodeFile("OK " + QByteArray::number(f.size()) + "\r\n" + f.readAll());
        }
        return QFile::remove(full) ? QByteArray("OK") : "ERROR cannot delete " + r.path.toUtf8();
    }
};

FilePeer::FilePeer(const QString &folder) : d(std::make_unique<State>())
{
    d->folder = QDir::cleanPath(folder);
    d->server.Post("/feladas", [this](const httplib::Request &req, httplib::Response &res) {
        Request r;
        r.body = QByteArray::fromStdString(req.body);
        QString problem;
        if (QString::fromStdString(req.get_header_value("Content-Type")) !=
            QLatin1String("application/x-www-form-urlencoded"))
            problem = QStringLiteral("Content-Type");
        // A form body: '+' is a blank, %XX a byte.
        QByteArray form = r.body;
        form.replace('+', ' ');
        const QStringList pairs = QString::fromUtf8(form).split('&');
        QStringList names;
        for (const QString &p : pairs) {
            const QString name = p.section('=', 0, 0);
            const QString value =
                QString::fromUtf8(QByteArray::fromPercentEncoding(p.section('=', 1).toUtf8()));
            names << name;
            if (name == QLatin1String("TASK"))
                r.task = value;
            else if (name == QLatin1String("UTVONAL"))
                r.path = value;
        }
        if (names != QStringList{"TASK", "UTVONAL"})
            problem = QStringLiteral("form fields: ") + names.join(',');
        else if (!QStringList{"GETDIR", "GETFILE", "DELFILE"}.contains(r.task))
            problem = QStringLiteral("unknown TASK ") + r.task;
        std::lock_guard lock(d->m);
        d->received << r;
        if (!problem.isEmpty()) {
            d->problems << problem;
            res.status = 400;
            res.set_content("ERROR " + problem.toStdString(), "text/plain");
            return;
        }
        const QByteArray body = d->answer ? *d->answer : d->serve(r);
        res.set_content(body.toStdString(), "text/plain");
    });
    d->port = d->server.bind_to_any_port("127.0.0.1");
    if (d->port <= 0)
        throw std::runtime_error("FilePeer: cannot bind 127.0.0.1");
    d->thread = std::thread([this] { d->server.listen_after_bind(); });
    while (!d->server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

FilePeer::~FilePeer()
{
    d->server.stop();
    if (d->thread.joinable())
        d->thread.join();
}

QString FilePeer::url() const
{
    return QStringLiteral("http://127.0.0.1:%1/feladas").arg(d->port);
}

void FilePeer::setAnswer(const std::optional<QByteArray> &body)
{
    std::lock_guard lock(d->m);
    d->answer = body;
}

QList<FilePeer::Request> FilePeer::requests() const
{
    std::lock_guard lock(d->m);
    return d->received;
}

QStringList FilePeer::problems() const
{
    std::lock_guard lock(d->m);
    return d->problems;
}

QByteArray FilePeer::encodeFile(const QByteArray &bytes)
{
    return bytes.toPercentEncoding();
}

} // namespace wztest
