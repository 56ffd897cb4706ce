#include "tests/support/ratepagepeer.h"

#include <httplib.h>

#include <QRegularExpression>

#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace wztest {

struct RatePagePeer::State {
    httplib::Server server;
    std::thread thread;
    int port = 0;
    mutable std::mutex m;
    QMap<QString, QPair<int, QByteArray>> answers;
    QStringList asked;
    QStringList problems;
};

RatePagePeer::RatePagePeer() : d(std::make_unique<State>())
{
    d->server.Get("/arfolyam-tablazat",
                  [this](const httplib::Request &req, httplib::Response &res) {
                      const QString query = QString::fromStdString(req.get_param_value("query"));
                      static const QRegularExpression form(
                          QStringLiteral("^daily,(\\d{4}\\.\\d{2}\\.\\d{2})\\.$"));
                      const QRegularExpressionMatch m = form.match(query);
                      std::lock_guard lock(d->m);
                      if (!QString::fromStdString(req.get_header_value("Content-type"))
                               .startsWith(QLatin1String("text/xml; charset=utf-8")))
                          d->problems << QStringLiteral("Content-type");
                      if (!m.hasMatch()) {
                          d->problems << QStringLiteral("query: ") + query;
                          res.status = 404;
                          return;
                      }
                      const QString day = m.captured(1);
                      d->asked << day;
                      const auto answer = d->answers.value(day, {200, page(day, {})});
                      res.status = answer.first;
                      res.set_content(answer.second.toStdString(), "text/html; charset=utf-8");
                  });
    d->port = d->server.bind_to_any_port("127.0.0.1");
    if (d->port <= 0)
        throw std::runtime_error("RatePagePeer: cannot bind 127.0.0.1");
    d->thread = std::thread([this] { d->server.listen_after_bind(); });
    while (!d->server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

RatePagePeer::~RatePagePeer()
{
    d->server.stop();
    if (d->thread.joinable())
        d->thread.join();
}

QString RatePagePeer::site() const
{
    return QStringLiteral("http://127.0.0.1:%1/").arg(d->port);
}

void RatePagePeer::setDay(const QString &day, const QList<QPair<QString, QString>> &rates)
{
    setAnswer(day, 200, page(day, rates));
}

void RatePagePeer::setAnswer(const QString &day, int status, const QByteArray &body)
{
    std::lock_guard lock(d->m);
    d->answers.insert(day, {status, body});
}

QByteArray RatePagePeer::page(const QString &day, const QList<QPair<QString, QString>> &rates)
{
    QString html = QStringLiteral("<!DOCTYPE html><html><head><title>Árfolyam-táblázat</title>"
                                  "</head><body><div class=\"content\"><h1>Napi árfolyamok</h1>");
    if (rates.isEmpty()) {
        html += QStringLiteral("<p>A kiválasztott napon nincs jegyzés.</p>");
    } else {
        html += QStringLiteral("<table class=\"pricetable\"><thead><tr><th>Dátum</th>");
        for (const auto &r : rates)
            html += QStringLiteral("<th><div class=\"cell\"><span>1 ") + r.first +
                    QStringLiteral("</span></div></th>");
        html += QStringLiteral("</tr></thead><tbody><tr><td><div><span>") + day +
                QStringLiteral("</span></div></td>");
        for (const auto &r : rates)
            html +=
                QStringLiteral("<td><div><span>") + r.second + QStringLiteral("</span></div></td>");
        html += QStringLiteral("</tr></tbody></table>");
    }
    html += QStringLiteral("<table class=\"other\"><tr><td><div><span>x</span></div></td></tr>"
                           "</table></div></body></html>");
    return html.toUtf8();
}

QStringList RatePagePeer::asked() const
{
    std::lock_guard lock(d->m);
    return d->asked;
}

int RatePagePeer::count(const QString &day) const
{
    std::lock_guard lock(d->m);
    return int(d->asked.count(day));
}

QStringList RatePagePeer::problems() const
{
    std::lock_guard lock(d->m);
    return d->problems;
}

} // namespace wztest
