#pragma once
// The national bank's public daily rate-table page ("arfolyam-tablazat"),
// read for the rate of one currency on one day. The late-payment interest
// converts its recovery cost with it; the rate service of mnbrates.h is
// another door to the same figures.
//
//     TDailyRateReader reader(DailyRatePageSite());
//     reader.Log = [&](const QString &line) { memo->appendPlainText(line); };
//     double eur = reader.GetDailyRate(QDate(2013, 3, 10), "EUR");  // 0: none found
//
// A reader lives for one run: each day's page is asked once, and after a
// request that failed (no connection, time-out, an HTTP error status) it
// says so once and asks nothing more.

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace wz {

inline const QString kDailyRatePageSite = QStringLiteral("https://www.mnb.hu/");
// A page is a few ten kilobytes; anything far above is not the bank's.
inline constexpr qint64 kDailyRatePageLimit = 4 * 1024 * 1024;

// The scheme and host of the bank's site: [ARFOLYAM] MNBLAP of WZUNO.INI,
// the bank's own site over HTTPS when not set.
QString DailyRatePageSite();
// The page's address for the day: the site, "arfolyam-tablazat?query=daily,"
// and the date as yyyy.mm.dd followed by ".".
QString DailyRatePageUrl(const QString &site, const QDate &day);
// The host name of the site as the messages name it.
QString DailyRatePageHost(const QString &site);

// The currency's rate on the page: 1.0 for "HUF", 0.0 for a currency shown
// as "-", and 0 when the page holds no rate table, not the currency, or a
// value that is not a number. `log` gets the "Penznem" and "ERTEK" lines.
double ParseDailyRatePage(const QByteArray &page, const QString &currency,
                          const std::function<void(const QString &)> &log = {});

class TDailyRateReader {
public:
    explicit TDailyRateReader(const QString &site);

    // The log memo's lines and the messages (text and second line).
    std::function<void(const QString &line)> Log;
    std::function<void(const QString &text, const QString &detail)> Message;
    int ConnectTimeoutMs = 15000;
    int TotalTimeoutMs = 30000;

    // One page for the day; 0 as ParseDailyRatePage, and after a failed request.
    double ReadDailyRatePage(const QDate &day, const QString &currency);
    // The rate of the day or of one of the five days before it; when none is
    // found (and no request failed) the message "Nem sikerült árfolyamot
    // lekérni az <host> webhelyrol, nincs pricetable". 0 when none.
    double GetDailyRate(const QDate &day, const QString &currency);

    // A request failed in this run: nothing more is asked.
    bool Failed() const { return m_failed; }

private:
    std::optional<QByteArray> Page(const QDate &day);

    QString m_site;
    QHash<QDate, QByteArray> m_pages;
    QHash<QString, double> m_rates; // "yyyy-MM-dd CUR"
    bool m_failed = false;
};

} // namespace wz
