#include "masterdata/rates/dailyratepage.h"

#include "core/nav/navhttp.h"
#include "core/settings/biginifile.h"
#include "core/settings/programsettings.h"

#include <QUrl>

#include <stdexcept>

namespace wz {

namespace {

const QByteArray kTableStart = "table class=\"pricetable\"";
const QByteArray kTableEnd = "</table>";
const QByteArray kHeadEnd = "</span></div></th>";
const QByteArray kCellEnd = "</span></div></td>";
const QByteArray kSpan = "<span>";

void logLine(const std::function<void(const QString &)> &log, const QString &line)
{
    if (log)
        log(line);
}

} // namespace

QString DailyRatePageSite()
{
    const TBigIniFile ini(ProgramWideSettingsPath());
    QString site =
        ini.ReadString(QStringLiteral("ARFOLYAM"), QStringLiteral("MNBLAP"), QString()).trimmed();
    return site.isEmpty() ? kDailyRatePageSite : site;
}

QString DailyRatePageUrl(const QString &site, const QDate &day)
{
    QString base = site.trimmed();
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    return base + QStringLiteral("arfolyam-tablazat?query=daily,") +
           day.toString(QStringLiteral("yyyy.MM.dd")) + QLatin1Char('.');
}

QString DailyRatePageHost(const QString &site)
{
    const QUrl url(site.trimmed());
    return url.host().isEmpty() ? site.trimmed() : url.host();
}

double ParseDailyRatePage(const QByteArray &page, const QString &currency,
                          const std::function<void(const QString &)> &log)
{
    const qsizetype start = page.indexOf(kTableStart);
    if (start < 0)
        return 0;
    const qsizetype end = page.indexOf(kTableEnd, start);
    const QByteArray table =
        end < 0 ? page.mid(start) : page.mid(start, end + kTableEnd.size() - start);

    QStringList codes;
    for (qsizetype at = table.indexOf(kHeadEnd); at >= 0; at = table.indexOf(kHeadEnd, at + 1)) {
        const QString code = QString::fromUtf8(table.mid(std::max<qsizetype>(0, at - 3), 3));
        codes << code;
        logLine(log, QStringLiteral("Penznem ") + code);
    }
    QStringList values;
    qsizetype at = table.indexOf(kCellEnd); // the date cell
    if (at >= 0)
        for (at = table.indexOf(kCellEnd, at + 1); at >= 0; at = table.indexOf(kCellEnd, at + 1)) {
            const qsizetype from = std::max<qsizetype>(0, at - 16);
            const QByteArray before = table.mid(from, at - from);
            const qsizetype span = before.indexOf(kSpan);
            if (span < 0)
                continue;
            const QString value =
                QString::fromUtf8(before.mid(span + kSpan.size()).left(10)).replace(',', '.');
            values << value;
            logLine(log, QStringLiteral("ERTEK ") + value);
        }
    if (values.isEmpty())
        return 0;
    double rate = 0;
    for (int i = 0; i < values.size(); ++i) {
        if (codes.value(i) != currency)
            continue;
        QString value = values.at(i).trimmed();
        if (codes.value(i) == QLatin1String("HUF"))
            value = QStringLiteral("1.0");
        else if (value == QLatin1String("-"))
            value = QStringLiteral("0.0");
        bool ok = false;
        const double read = value.toDouble(&ok);
        // A cell that is not a number gives no rate for the day.
        rate = ok ? read : 0;
    }
    return rate;
}

TDailyRateReader::TDailyRateReader(const QString &site) : m_site(site)
{
}

std::optional<QByteArray> TDailyRateReader::Page(const QDate &day)
{
    if (auto it = m_pages.constFind(day); it != m_pages.constEnd())
        return *it;
    if (m_failed)
        return std::nullopt;
    QString why;
    try {
        const NavHttpAnswer answer =
            HttpGet(DailyRatePageUrl(m_site, day), {"Content-type: text/xml; charset=utf-8"},
                    ConnectTimeoutMs, TotalTimeoutMs, kDailyRatePageLimit);
        if (answer.status >= 200 && answer.status < 300) {
            m_pages.insert(day, answer.body);
            return answer.body;
        }
        why = QStringLiteral("HTTP %1").arg(answer.status);
    } catch (const std::runtime_error &e) {
        why = QString::fromUtf8(e.what());
    }
    m_failed = true;
    if (Message)
        Message(QStringLiteral("Nem sikerült árfolyamot lekérni az ") + DailyRatePageHost(m_site) +
                    QStringLiteral(" webhelyrol"),
                why);
    return std::nullopt;
}

double TDailyRateReader::ReadDailyRatePage(const QDate &day, const QString &currency)
{
    const std::optional<QByteArray> page = Page(day);
    return page ? ParseDailyRatePage(*page, currency, Log) : 0;
}

double TDailyRateReader::GetDailyRate(const QDate &day, const QString &currency)
{
    const QString key = day.toString(Qt::ISODate) + QLatin1Char(' ') + currency;
    if (auto it = m_rates.constFind(key); it != m_rates.constEnd())
        return *it;
    QDate asked = day;
    double rate = ReadDailyRatePage(asked, currency);
    for (int i = 0; i < 5 && rate == 0 && !m_failed; ++i) {
        asked = asked.addDays(-1);
        rate = ReadDailyRatePage(asked, currency);
    }
    if (!(rate > 0) && !m_failed && Message)
        Message(QStringLiteral("Nem sikerült árfolyamot lekérni az ") + DailyRatePageHost(m_site) +
                    QStringLiteral(" webhelyrol, nincs pricetable"),
                QString());
    if (!m_failed)
        m_rates.insert(key, rate);
    return rate;
}

} // namespace wz
