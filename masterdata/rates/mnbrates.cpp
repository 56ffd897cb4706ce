#include "masterdata/rates/mnbrates.h"

#include "core/nav/naverror.h"
#include "core/nav/navhttp.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/unisqlquery.h"
#include "core/text/money.h"
#include "masterdata/rates/exchangeratetable.h"

#include <pugixml.hpp>

#include <cmath>

namespace wz {

namespace {

const char *const kSoapNamespace = "http://schemas.xmlsoap.org/soap/envelope/";
constexpr qsizetype kLargestAnswer = 4 * 1024 * 1024;

const QString kFailed = QStringLiteral("Hiba történt az MNB árfolyamok lekérése közben!");

[[noreturn]] void Fail(const QString &detail)
{
    throw MnbError(kFailed + QLatin1Char('\n') + detail);
}

QString LocalName(const pugi::xml_node &node)
{
    const QString name = QString::fromUtf8(node.name());
    return name.section(QLatin1Char(':'), -1);
}

// The namespace URI of an element, from the declarations around it.
QString NamespaceOf(const pugi::xml_node &node)
{
    const QString name = QString::fromUtf8(node.name());
    const QString prefix =
        name.contains(QLatin1Char(':')) ? name.section(QLatin1Char(':'), 0, 0) : QString();
    const QByteArray attribute =
        prefix.isEmpty() ? QByteArray("xmlns") : ("xmlns:" + prefix.toUtf8());
    for (pugi::xml_node n = node; n; n = n.parent())
        if (pugi::xml_attribute a = n.attribute(attribute.constData()))
            return QString::fromUtf8(a.value());
    return QString();
}

pugi::xml_node Child(const pugi::xml_node &parent, const QString &ns, const QString &local)
{
    for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && LocalName(c) == local && NamespaceOf(c) == ns)
            return c;
    return {};
}

void Load(pugi::xml_document &doc, const QByteArray &text)
{
    if (text.size() > kLargestAnswer)
        Fail(QStringLiteral("A válasz túl nagy."));
    const pugi::xml_parse_result ok = doc.load_buffer(text.constData(), size_t(text.size()));
    if (!ok)
        Fail(QStringLiteral("A válasz nem olvasható: %1").arg(QString::fromUtf8(ok.description())));
}

} // namespace

QByteArray MnbRequest(const QDate &day, const QString &currencies)
{
    const QString format = QStringLiteral("yyyy-MM-dd");
    const QStringList lines{
        QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"),
        QStringLiteral("<soap:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                       "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                       "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"),
        QStringLiteral("  <soap:Body>"),
        QStringLiteral("    <GetExchangeRates xmlns=\"%1\">").arg(kMnbNamespace),
        QStringLiteral("      <startDate>%1</startDate>").arg(day.toString(format)),
        QStringLiteral("      <endDate>%1</endDate>").arg(day.addDays(1).toString(format)),
        QStringLiteral("      <currencyNames>%1</currencyNames>").arg(currencies.toHtmlEscaped()),
        QStringLiteral("    </GetExchangeRates>"),
        QStringLiteral("  </soap:Body>"),
        QStringLiteral("</soap:Envelope>"),
    };
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

QList<MnbRate> ParseMnbAnswer(const QByteArray &body)
{
    pugi::xml_document doc;
    Load(doc, body);
    const QString soap = QString::fromLatin1(kSoapNamespace);
    const pugi::xml_node envelope = Child(doc, soap, QStringLiteral("Envelope"));
    const pugi::xml_node soapBody = Child(envelope, soap, QStringLiteral("Body"));
    if (!soapBody)
        Fail(QStringLiteral("A válasz nem SOAP üzenet."));
    if (const pugi::xml_node fault = Child(soapBody, soap, QStringLiteral("Fault")))
        Fail(QString::fromUtf8(fault.child("faultstring").child_value()).trimmed());
    const pugi::xml_node result =
        Child(Child(soapBody, kMnbNamespace, QStringLiteral("GetExchangeRatesResponse")),
              kMnbNamespace, QStringLiteral("GetExchangeRatesResult"));
    if (!result)
        Fail(QStringLiteral("A válaszban nincs GetExchangeRatesResult."));

    pugi::xml_document rates;
    Load(rates, QByteArray(result.child_value()));
    const pugi::xml_node root = rates.child("MNBExchangeRates");
    if (!root)
        Fail(QStringLiteral("A válaszban nincs MNBExchangeRates."));
    QList<MnbRate> list;
    for (pugi::xml_node dayNode : root.children("Day")) {
        const QDate day = QDate::fromString(QString::fromUtf8(dayNode.attribute("date").value()),
                                            QStringLiteral("yyyy-MM-dd"));
        if (!day.isValid())
            Fail(QStringLiteral("Hibás dátum a válaszban."));
        for (pugi::xml_node rate : dayNode.children("Rate")) {
            bool unitOk = false;
            const int unit = QString::fromUtf8(rate.attribute("unit").value()).toInt(&unitOk);
            const QString currency =
                QString::fromUtf8(rate.attribute("curr").value()).remove(QLatin1Char(' '));
            if (!unitOk || unit <= 0 || currency.isEmpty())
                Fail(QStringLiteral("Hibás árfolyam sor a válaszban."));
            list.append({day, currency, unit, MnbRateText(QString::fromUtf8(rate.child_value()))});
        }
    }
    return list;
}

void FetchMnbRates(const QString &url, const QDate &day, const QString &currencies,
                   MnbExchange &exchange, int connectTimeoutMs, int totalTimeoutMs)
{
    exchange.request = MnbRequest(day, currencies);
    NavHttpAnswer answer;
    try {
        answer = HttpPost(
            url, exchange.request,
            {"Content-Type: text/xml; charset=utf-8", "SOAPAction: \"" + kMnbSoapAction + "\""},
            connectTimeoutMs, totalTimeoutMs);
    } catch (const NavError &e) {
        Fail(e.detail());
    }
    exchange.answerHeaders = answer.headers;
    exchange.answerBody = answer.body;
    // A fault comes with status 500: its own text tells more than the status.
    if (answer.status != 200) {
        try {
            ParseMnbAnswer(answer.body);
        } catch (const MnbError &e) {
            if (answer.body.contains("Fault"))
                throw;
        }
        Fail(QStringLiteral("HTTP %1").arg(answer.status));
    }
    exchange.rates = ParseMnbAnswer(answer.body);
}

QString MnbRateText(const QString &serviceText)
{
    QString text = QString(serviceText).remove(QLatin1Char(' '));
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    if (comma >= 0)
        text[comma] = QLatin1Char('.');
    return text;
}

std::optional<double> MnbRateValue(const QString &rateText)
{
    bool ok = false;
    const double value = MnbRateText(rateText).toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

bool StoreMnbRate(TUniSQLDatabase &master, const QDate &day, const MnbRate &rate,
                  const std::function<bool(const QStringList &question)> &confirm)
{
    const std::optional<double> value = MnbRateValue(rate.rateText);
    if (!value)
        return false;
    const QString bank = QStringLiteral("MNB");
    const QString where = ExchangeRateCondition(bank, rate.currency, day);
    const QString valueText = QString::number(*value, 'f', 6);
    const QString unit = QString::number(rate.unit);
    TUniSQLQuery sqlKeres;
    sqlKeres.SetDatabase(&master);
    sqlKeres.SetSQL(QStringLiteral("SELECT FT_K FROM ARFOLYAM WHERE ") + where);
    sqlKeres.Open();
    if (sqlKeres.IsEmpty()) {
        SqlExec(master,
                QStringLiteral("INSERT INTO ARFOLYAM (BANKNEV, PENZNEM, DATUM, MENNY, FT_E, FT_K, "
                               "FT_V) VALUES (':BANK', ':CURR', ") +
                    FormatSqlDate(day) + QStringLiteral(", ") + unit + QStringLiteral(", 0, ") +
                    valueText + QStringLiteral(", 0)"),
                {{QStringLiteral("BANK"), bank}, {QStringLiteral("CURR"), rate.currency}});
        return true;
    }
    const double stored = sqlKeres.FieldByName(QStringLiteral("FT_K")).AsFloat();
    if (!BelowCent(std::abs(stored - *value))) {
        const QString dayText = day.toString(QStringLiteral("yyyy.MM.dd"));
        const QStringList question{
            QStringLiteral("Az adatbázisban már van erre a napra árfolyam!"),
            QStringLiteral("MNB %1 %2 %3 HUF\n\nA most letöltött árfolyam: %4 HUF")
                .arg(rate.currency, dayText, QString::number(stored, 'f', 2),
                     MnbRateText(rate.rateText)),
            QStringLiteral("A most letöltött árfolyamot kívánja használni?")};
        if (!confirm(question))
            return true;
    }
    SqlExec(master, QStringLiteral("UPDATE ARFOLYAM SET FT_K=") + valueText +
                        QStringLiteral(", MENNY=") + unit + QStringLiteral(" WHERE ") + where);
    return true;
}

} // namespace wz
