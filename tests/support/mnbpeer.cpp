#include "tests/support/mnbpeer.h"

#include "tests/support/testserver.h"
#include "tests/support/xsdcheck.h"

#include <httplib.h>
#include <pugixml.hpp>

#include <chrono>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace wztest {

namespace {

const char *const kSoap = "http://schemas.xmlsoap.org/soap/envelope/";
const char *const kMnb = "http://www.mnb.hu/webservices/";
const char *const kAction = "http://www.mnb.hu/webservices/MNBArfolyamServiceSoap/GetExchangeRates";

QString nsOf(const pugi::xml_node &node)
{
    const QString name = QString::fromUtf8(node.name());
    const QString prefix = name.contains(':') ? name.section(':', 0, 0) : QString();
    const QByteArray attr = prefix.isEmpty() ? QByteArray("xmlns") : "xmlns:" + prefix.toUtf8();
    for (pugi::xml_node n = node; n; n = n.parent())
        if (pugi::xml_attribute a = n.attribute(attr.constData()))
            return QString::fromUtf8(a.value());
    return {};
}

QString localOf(const pugi::xml_node &node)
{
    return QString::fromUtf8(node.name()).section(':', -1);
}

pugi::xml_node element(const pugi::xml_node &parent, const char *ns, const char *local)
{
    for (pugi::xml_node c : parent.children())
        if (c.type() == pugi::node_element && localOf(c) == QLatin1String(local) &&
            nsOf(c) == QLatin1String(ns))
            return c;
    return {};
}

// The element on its own, with the namespace declarations it inherits.
QByteArray standalone(const pugi::xml_node &node)
{
    pugi::xml_document doc;
    pugi::xml_node copy = doc.append_copy(node);
    for (pugi::xml_node n = node.parent(); n; n = n.parent())
        for (pugi::xml_attribute a : n.attributes()) {
            const QByteArray name(a.name());
            if ((name == "xmlns" || name.startsWith("xmlns:")) && !copy.attribute(a.name()))
                copy.append_attribute(a.name()) = a.value();
        }
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw);
    return QByteArray::fromStdString(out.str());
}

} // namespace

struct MnbPeer::State {
    httplib::Server server;
    std::thread thread;
    int port = 0;
    mutable std::mutex m;
    int status = 200;
    QByteArray body = MnbPeer::ratesAnswer({});
    QList<QByteArray> received;
    QStringList problems;

    QString check(const httplib::Request &req) const
    {
        const QString action =
            QString::fromStdString(req.get_header_value("SOAPAction")).remove('"');
        if (action != QLatin1String(kAction))
            return "SOAPAction: " + action;
        if (!QString::fromStdString(req.get_header_value("Content-Type")).startsWith("text/xml"))
            return "Content-Type";
        pugi::xml_document doc;
        if (!doc.load_buffer(req.body.data(), req.body.size()))
            return "not XML";
        const pugi::xml_node call = element(element(element(doc, kSoap, "Envelope"), kSoap, "Body"),
                                            kMnb, "GetExchangeRates");
        if (!call)
            return "no soap:Envelope/soap:Body/GetExchangeRates";
        return xsdProblems(standalone(call), refdataDir() + "/mnb/arfolyamok.xsd");
    }
};

MnbPeer::MnbPeer() : d(std::make_unique<State>())
{
    d->server.Post("/arfolyamok.asmx", [this](const httplib::Request &req, httplib::Response &res) {
        const QString problem = d->check(req);
        std::lock_guard lock(d->m);
        d->received << QByteArray::fromStdString(req.body);
        if (!problem.isEmpty()) {
            d->problems << problem;
            res.status = 500;
            res.set_content(faultAnswer(problem).toStdString(), "text/xml; charset=utf-8");
            return;
        }
        res.status = d->status;
        res.set_content(d->body.toStdString(), "text/xml; charset=utf-8");
    });
    d->port = d->server.bind_to_any_port("127.0.0.1");
    if (d->port <= 0)
        throw std::runtime_error("MnbPeer: cannot bind 127.0.0.1");
    d->thread = std::thread([this] { d->server.listen_after_bind(); });
    while (!d->server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

MnbPeer::~MnbPeer()
{
    d->server.stop();
    if (d->thread.joinable())
        d->thread.join();
}

QString MnbPeer::url() const
{
    return QStringLiteral("http://127.0.0.1:%1/arfolyamok.asmx").arg(d->port);
}

void MnbPeer::setAnswer(int status, const QByteArray &body)
{
    std::lock_guard lock(d->m);
    d->status = status;
    d->body = body;
}

QByteArray MnbPeer::ratesAnswer(const QList<Day> &days)
{
    QString result = "<MNBExchangeRates>";
    for (const Day &day : days) {
        result += "<Day date=\"" + day.date + "\">";
        for (const Rate &r : day.rates)
            result += QString("<Rate unit=\"%1\" curr=\"%2\">%3</Rate>")
                          .arg(r.unit)
                          .arg(r.currency, r.value);
        result += "</Day>";
    }
    result += "</MNBExchangeRates>";
    return (QString("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                    "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                    "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\r\n"
                    "  <soap:Body>\r\n"
                    "    <GetExchangeRatesResponse xmlns=\"http://www.mnb.hu/webservices/\">\r\n"
                    "      <GetExchangeRatesResult>") +
            result.toHtmlEscaped() +
            "</GetExchangeRatesResult>\r\n    </GetExchangeRatesResponse>\r\n  </soap:Body>\r\n"
            "</soap:Envelope>\r\n")
        .toUtf8();
}

QByteArray MnbPeer::faultAnswer(const QString &text)
{
    return ("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
            "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
            "<s:Fault><faultcode>s:Client</faultcode><faultstring xml:lang=\"hu-HU\">" +
            text.toHtmlEscaped() + "</faultstring></s:Fault></s:Body></s:Envelope>")
        .toUtf8();
}

QList<QByteArray> MnbPeer::requests() const
{
    std::lock_guard lock(d->m);
    return d->received;
}

QStringList MnbPeer::problems() const
{
    std::lock_guard lock(d->m);
    return d->problems;
}

} // namespace wztest
