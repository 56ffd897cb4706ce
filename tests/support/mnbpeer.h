#pragma once
// A local stand-in of the national bank's exchange-rate service on
// 127.0.0.1: it takes SOAP 1.1 posts of GetExchangeRates, checks the
// SOAPAction header and validates the body's GetExchangeRates against the
// service's schema (tests/data/mnb/arfolyamok.xsd), and answers with the
// document it was given, in the shape of the service's sample answer.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace wztest {

class MnbPeer {
public:
    struct Rate {
        QString currency;
        int unit = 1;
        QString value; // decimal comma, as the service writes it
    };
    struct Day {
        QString date; // yyyy-mm-dd
        QList<Rate> rates;
    };

    MnbPeer();
    ~MnbPeer();
    MnbPeer(const MnbPeer &) = delete;
    MnbPeer &operator=(const MnbPeer &) = delete;

    QString url() const;

    // The next answers: HTTP status and body.
    void setAnswer(int status, const QByteArray &body);
    // A GetExchangeRatesResponse whose result lists the days.
    static QByteArray ratesAnswer(const QList<Day> &days);
    // A SOAP 1.1 fault with the text.
    static QByteArray faultAnswer(const QString &text);

    QList<QByteArray> requests() const;
    // Requests the service would have refused, with the reason.
    QStringList problems() const;

private:
    struct State;
    std::unique_ptr<State> d;
};

} // namespace wztest
