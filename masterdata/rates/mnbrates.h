#pragma once
// The national bank's exchange-rate service (SOAP 1.1, GetExchangeRates):
// the request for one day, the answer read as XML, and the middle rates
// stored in ARFOLYAM under the bank name "MNB" with the units quoted.

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <stdexcept>

class TUniSQLDatabase;

namespace wz {

// The service's address as its description gives it, over HTTPS.
inline const QString kMnbServiceAddress = QStringLiteral("https://www.mnb.hu/arfolyamok.asmx");
inline const QByteArray kMnbSoapAction =
    "http://www.mnb.hu/webservices/MNBArfolyamServiceSoap/GetExchangeRates";
inline const QString kMnbNamespace = QStringLiteral("http://www.mnb.hu/webservices/");

inline const QString kMnbNextDayError = QStringLiteral(
    "Hiba történt az MNB árfolyamok lekérése közben, az árfolyamokat nem lehet átvenni!");
inline const QString kMnbNoRates = QStringLiteral("Nincs ilyen árfolyam!");

// A request that failed or an answer that cannot be used: the text to show.
class MnbError : public std::runtime_error {
public:
    explicit MnbError(const QString &text) : std::runtime_error(text.toStdString()), m_text(text) {}
    const QString &text() const { return m_text; }

private:
    QString m_text;
};

struct MnbRate {
    QDate day;
    QString currency;
    int unit = 1;
    QString rateText; // as shown: MnbRateText of what the service wrote
};

// The envelope for the day and the day after, the currencies joined by ",".
QByteArray MnbRequest(const QDate &day, const QString &currencies);

// The rates of the answer's result. A SOAP fault or an answer that is not
// the service's throws MnbError.
QList<MnbRate> ParseMnbAnswer(const QByteArray &body);

struct MnbExchange {
    QByteArray request;
    QByteArray answerHeaders;
    QByteArray answerBody;
    QList<MnbRate> rates;
};

// Posts the request and reads the answer. A failed connection, an HTTP
// error status, a fault or an unreadable answer throws MnbError; `exchange`
// holds what was sent and received so far either way.
void FetchMnbRates(const QString &url, const QDate &day, const QString &currencies,
                   MnbExchange &exchange, int connectTimeoutMs = 15000, int totalTimeoutMs = 60000);

// The service's rate text as the system shows it: blanks dropped, the
// first "," made "." ("395,52" gives "395.52").
QString MnbRateText(const QString &serviceText);
// The rate text as a number, read as MnbRateText writes it.
std::optional<double> MnbRateValue(const QString &rateText);

// Stores one rate for the day. A stored middle rate that differs by 0.01 or
// more is replaced only when `confirm` agrees (it gets the question's three
// lines).
// False when the rate text is not a number (nothing stored).
bool StoreMnbRate(TUniSQLDatabase &master, const QDate &day, const MnbRate &rate,
                  const std::function<bool(const QStringList &question)> &confirm);

} // namespace wz
