#pragma once
// A local stand-in of the national bank's daily rate-table page on
// 127.0.0.1: GET /arfolyam-tablazat?query=daily,yyyy.mm.dd. answers with the
// page of that day, composed from the fragments the reader relies on (the
// "pricetable" table, one heading cell per currency, one row of values). A
// day without a page is a weekend day: a page without the table. It
// records the days asked, in order.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

#include <memory>

namespace wztest {

class RatePagePeer {
public:
    RatePagePeer();
    ~RatePagePeer();
    RatePagePeer(const RatePagePeer &) = delete;
    RatePagePeer &operator=(const RatePagePeer &) = delete;

    // scheme and host, as the setting holds them
    QString site() const;

    // The day's table: currency and value as the page writes them ("295,15", "-").
    void setDay(const QString &day, const QList<QPair<QString, QString>> &rates);
    // The day's answer as it stands, with its HTTP status.
    void setAnswer(const QString &day, int status, const QByteArray &body);
    static QByteArray page(const QString &day, const QList<QPair<QString, QString>> &rates);

    // The days asked ("2013.03.10"), in order; and how often one was.
    QStringList asked() const;
    int count(const QString &day) const;
    // Requests without the form's Content-type header or a well-formed query.
    QStringList problems() const;

private:
    struct State;
    std::unique_ptr<State> d;
};

} // namespace wztest
