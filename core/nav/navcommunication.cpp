#include "core/nav/navcommunication.h"

#include "core/nav/navcrypto.h"
#include "core/nav/navgzip.h"
#include "core/nav/navhttp.h"
#include "core/nav/navxml.h"
#include "core/text/xmldepth.h"

#include <QDate>
#include <QRegularExpression>

using namespace navxml;

namespace {

const QString kMask = QStringLiteral("********");

QString xmlEscape(const QString &text)
{
    return text.toHtmlEscaped();
}

// Builds the request text: each element on a line of its own, tab indented,
// lines ending in CR LF.
class RequestWriter {
public:
    void open(const QString &tag, const QString &attributes = QString())
    {
        indent();
        m_text += QLatin1Char('<') + tag + attributes + QLatin1String(">\r\n");
        ++m_depth;
    }
    void close(const QString &tag)
    {
        --m_depth;
        indent();
        m_text += QLatin1String("</") + tag + QLatin1String(">\r\n");
    }
    void element(const QString &tag, const QString &value, const QString &attributes = QString())
    {
        indent();
        m_text += QLatin1Char('<') + tag + attributes + QLatin1Char('>') + xmlEscape(value) +
                  QLatin1String("</") + tag + QLatin1String(">\r\n");
    }
    void raw(const QString &text) { m_text += text; }
    int depth() const { return m_depth; }
    void setDepth(int depth) { m_depth = depth; }
    const QString &text() const { return m_text; }

private:
    void indent() { m_text += QString(m_depth, QLatin1Char('\t')); }
    QString m_text;
    int m_depth = 0;
};

int defaultRandomSuffix()
{
    return SecureRandomInt(10, 98);
}

// The answer's own error: funcCode ERROR (every error answer carries it,
// whatever its root element), or a root element that is an error answer.
void throwIfServiceError(const pugi::xml_document &doc, long status)
{
    const pugi::xml_node root = doc.document_element();
    const QString funcCode = FirstText(doc, kCommon, "funcCode").trimmed();
    const bool errorRoot = Is(root, kApi, "GeneralErrorResponse") ||
                           Is(root, kCommon, "GeneralExceptionResponse") ||
                           Is(root, kCommon, "GeneralErrorHeaderResponse");
    if (funcCode != QLatin1String("ERROR") && !errorRoot)
        return;
    const QString errorCode = FirstText(doc, kCommon, "errorCode").trimmed();
    QString message = Text(Child(First(doc, kCommon, "result"), kCommon, "message")).trimmed();
    if (message.isEmpty())
        message = Text(Child(root, kCommon, "message")).trimmed();
    // Schema violations of the request come as validation messages.
    for (pugi::xml_node v : All(doc, kApi, "technicalValidationMessages")) {
        const QString text = FirstText(v, kCommon, "message").trimmed();
        if (!text.isEmpty())
            message += (message.isEmpty() ? QString() : QStringLiteral("; ")) + text;
    }
    QString detail =
        QStringLiteral("A NAV hibát jelzett: %1").arg(errorCode.isEmpty() ? funcCode : errorCode);
    if (!message.isEmpty())
        detail += QStringLiteral(" - ") + message;
    throw NavError(NavError::Kind::Service, detail, status, errorCode, message);
}

const QString kTooDeep = QStringLiteral("A válasz nem olvasható: %1 szintnél mélyebben tagolt XML.")
                             .arg(wz::MaxXmlDepth);

// Parses an answer and turns every kind of failure into a NavError.
void parseAnswer(const QByteArray &body, long status, pugi::xml_document &doc)
{
    const bool httpOk = status >= 200 && status < 300;
    if (body.trimmed().isEmpty()) {
        if (httpOk)
            throw NavError(NavError::Kind::Transport, QStringLiteral("Üres válasz érkezett."),
                           status);
        throw NavError(NavError::Kind::Http, QStringLiteral("HTTP %1").arg(status), status);
    }
    const pugi::xml_parse_result parsed = doc.load_buffer(body.constData(), size_t(body.size()));
    if (!parsed || !doc.document_element()) {
        if (httpOk)
            throw NavError(NavError::Kind::BadAnswer, QStringLiteral("A válasz nem olvasható XML."),
                           status);
        throw NavError(NavError::Kind::Http, QStringLiteral("HTTP %1").arg(status), status);
    }
    // The readers walk the tree recursively: nothing nested deeper than any
    // answer of the service reaches them.
    if (!wz::XmlDepthWithin(doc)) {
        doc.reset();
        if (httpOk)
            throw NavError(NavError::Kind::BadAnswer, kTooDeep, status);
        throw NavError(NavError::Kind::Http, QStringLiteral("HTTP %1").arg(status), status);
    }
    throwIfServiceError(doc, status);
    if (!httpOk)
        throw NavError(NavError::Kind::Http, QStringLiteral("HTTP %1").arg(status), status);
}

QString normalizedDate(const QString &date)
{
    QString d = date.trimmed();
    d.replace(QLatin1Char('.'), QLatin1Char('-'));
    return d;
}

bool xmlTrue(const QString &text)
{
    const QString t = text.trimmed();
    return t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || t == QLatin1String("1");
}

QString collapseBlanks(QString text)
{
    text = text.trimmed();
    while (text.contains(QLatin1String("  ")))
        text.replace(QLatin1String("  "), QLatin1String(" "));
    return text;
}

TPartnerData readSupplier(pugi::xml_node invoice)
{
    TPartnerData s;
    const pugi::xml_node info = First(invoice, kData, "supplierInfo");
    if (!info)
        return s;
    s.name = FirstText(info, kData, "supplierName");
    s.taxpayerId = FirstText(info, kBase, "taxpayerId");
    s.vatCode = FirstText(info, kBase, "vatCode");
    s.countyCode = FirstText(info, kBase, "countyCode");
    s.communityVatNumber = FirstText(info, kData, "communityVatNumber");
    s.countryCode = FirstText(info, kBase, "countryCode");
    s.postalCode = FirstText(info, kBase, "postalCode");
    s.city = FirstText(info, kBase, "city");
    s.address = FirstText(info, kBase, "additionalAddressDetail");
    if (s.address.trimmed().isEmpty()) {
        s.address =
            collapseBlanks(FirstText(info, kBase, "streetName").trimmed() + QLatin1Char(' ') +
                           FirstText(info, kBase, "publicPlaceCategory").trimmed() +
                           QLatin1Char(' ') + FirstText(info, kBase, "number").trimmed());
    }
    return s;
}

// The reason below the first vatExemption (or vatOutOfScope) element of the line.
QString reasonOf(pugi::xml_node line, const char *container)
{
    return Text(Child(First(line, kData, container), kData, "reason"));
}

TInvoiceData readLine(pugi::xml_node line, const QString &invoiceNumber)
{
    auto number = [&](const char *name) { return NavReadNumber(FirstText(line, kData, name)); };
    TInvoiceData l;
    l.invoiceNumber = invoiceNumber;
    l.lineNumber = NavReadInteger(FirstText(line, kData, "lineNumber"));
    l.lineNumberReference = NavReadInteger(FirstText(line, kData, "lineNumberReference"));
    l.lineOperation = FirstText(line, kData, "lineOperation");
    l.lineDescription = FirstText(line, kData, "lineDescription");
    l.quantity = number("quantity");
    l.unitOfMeasure = FirstText(line, kData, "unitOfMeasure");
    l.unitPrice = number("unitPrice");
    l.lineNetAmount = number("lineNetAmount");
    l.lineNetAmountHUF = number("lineNetAmountHUF");
    l.vatPercentage = number("vatPercentage");
    l.vatExemptionReason = reasonOf(line, "vatExemption");
    l.vatOutOfScopeReason = reasonOf(line, "vatOutOfScope");
    l.vatDomesticReverseCharge = FirstText(line, kData, "vatDomesticReverseCharge");
    l.marginSchemeIndicator = FirstText(line, kData, "marginSchemeIndicator");
    l.lineVatAmount = number("lineVatAmount");
    l.lineVatAmountHUF = number("lineVatAmountHUF");
    l.lineGrossAmount = number("lineGrossAmountNormal");
    l.lineGrossAmountHUF = number("lineGrossAmountNormalHUF");
    if (l.lineGrossAmount == 0) {
        l.lineGrossAmount = number("lineGrossAmountSimplified");
        l.lineGrossAmountHUF = number("lineGrossAmountSimplifiedHUF");
    }
    if (l.vatPercentage == 0)
        l.vatPercentage = number("vatContent");
    return l;
}

QByteArray decodeInvoiceData(const QString &base64, bool compressed)
{
    QString clean = base64;
    clean.remove(QRegularExpression(QStringLiteral("\\s")));
    const auto decoded = QByteArray::fromBase64Encoding(
        clean.toLatin1(), QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        throw NavError(NavError::Kind::BadAnswer,
                       QStringLiteral("A számla adatai nem olvashatók (base64)."));
    if (!compressed)
        return *decoded;
    QByteArray unpacked;
    switch (GunzipBytes(*decoded, unpacked)) {
    case GunzipResult::Ok:
        break;
    case GunzipResult::Broken:
        throw NavError(NavError::Kind::BadAnswer,
                       QStringLiteral("A számla adatai nem olvashatók (gzip)."));
    case GunzipResult::TooLarge:
        throw NavError(NavError::Kind::BadAnswer,
                       QStringLiteral("A számla adatai kicsomagolva túl nagyok (%1 MB felett).")
                           .arg(MaxUnpackedAnswerSize / (1024 * 1024)));
    }
    return unpacked;
}

} // namespace

QString NavTimestamp(const QDateTime &utc)
{
    return utc.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz'Z'"));
}

QString NavRequestId(const QString &taxNumber, const QDateTime &utc, int randomSuffix)
{
    const QDateTime t = utc.toUTC();
    const qint64 day = t.date().toJulianDay() - QDate(1, 1, 1).toJulianDay() + 1;
    const qint64 msOfDay = t.time().msecsSinceStartOfDay();
    return QStringLiteral("R%1%2%3%4").arg(taxNumber).arg(day).arg(msOfDay).arg(randomSuffix);
}

QString NavPasswordHash(const QString &password)
{
    return Sha512Hex(password.toUtf8());
}

QString NavRequestSignature(const QString &requestId, const QDateTime &utc,
                            const QString &signingKey)
{
    const QString base =
        requestId + utc.toUTC().toString(QStringLiteral("yyyyMMddHHmmss")) + signingKey;
    return Sha3_512Hex(base.toUtf8()).trimmed();
}

double NavReadNumber(const QString &text)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : 0.0;
}

int NavReadInteger(const QString &text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : 0;
}

NavCommunicationType::NavCommunicationType()
    : clock([] { return QDateTime::currentDateTimeUtc(); }), randomSuffix(&defaultRandomSuffix)
{
}

QByteArray NavCommunicationType::buildRequest(const char *rootName, const QString &operationPart)
{
    const QDateTime now = clock().toUTC();
    const NavTechnicalUser &u = technicalUser;
    const QString userTaxNumber = u.taxNumber.trimmed().left(8);
    m_requestId = NavRequestId(userTaxNumber, now, randomSuffix());
    m_signatureBase = m_requestId + now.toString(QStringLiteral("yyyyMMddHHmmss")) + kMask;
    const QString signature = NavRequestSignature(m_requestId, now, u.signingKey);
    const QString passwordHash = NavPasswordHash(u.password);

    auto compose = [&](const QString &hash, const QString &sig) {
        const QString root = QString::fromLatin1(rootName);
        RequestWriter w;
        w.raw(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
        w.open(root, QStringLiteral(" xmlns=\"%1\" xmlns:common=\"%2\"")
                         .arg(QLatin1String(kApi), QLatin1String(kCommon)));
        w.open(QStringLiteral("common:header"));
        w.element(QStringLiteral("common:requestId"), m_requestId);
        w.element(QStringLiteral("common:timestamp"), NavTimestamp(now));
        w.element(QStringLiteral("common:requestVersion"), QStringLiteral("3.0"));
        w.element(QStringLiteral("common:headerVersion"), QStringLiteral("1.0"));
        w.close(QStringLiteral("common:header"));
        w.open(QStringLiteral("common:user"));
        w.element(QStringLiteral("common:login"), u.login);
        w.element(QStringLiteral("common:passwordHash"), hash,
                  QStringLiteral(" cryptoType=\"SHA-512\""));
        w.element(QStringLiteral("common:taxNumber"), userTaxNumber);
        w.element(QStringLiteral("common:requestSignature"), sig,
                  QStringLiteral(" cryptoType=\"SHA3-512\""));
        w.close(QStringLiteral("common:user"));
        w.open(QStringLiteral("software"));
        const NavSoftware &s = software;
        w.element(QStringLiteral("softwareId"), s.softwareId);
        const QPair<const char *, const QString *> optional[] = {
            {"softwareName", &s.softwareName},
            {"softwareOperation", &s.softwareOperation},
            {"softwareMainVersion", &s.softwareMainVersion},
            {"softwareDevName", &s.softwareDevName},
            {"softwareDevContact", &s.softwareDevContact},
            {"softwareDevCountryCode", &s.softwareDevCountryCode},
            {"softwareDevTaxNumber", &s.softwareDevTaxNumber},
        };
        for (const auto &[tag, value] : optional) {
            if (!value->isEmpty())
                w.element(QString::fromLatin1(tag), *value);
        }
        w.close(QStringLiteral("software"));
        w.raw(operationPart);
        w.close(root);
        return w.text().toUtf8();
    };

    const QByteArray request = compose(passwordHash, signature);
    m_last.request = compose(kMask, kMask);
    return request;
}

void NavCommunicationType::send(const char *path, const QByteArray &request, Exchange &slot,
                                pugi::xml_document &answerDoc)
{
    slot.request = m_last.request;
    m_last.answer.clear();
    slot.answer.clear();
    QString base = endpointBase.trimmed();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    const NavHttpAnswer answer =
        NavHttpPost(base + QLatin1String(path), request, connectTimeoutMs, totalTimeoutMs);
    m_last.answer = answer.body;
    slot.answer = answer.body;
    parseAnswer(answer.body, answer.status, answerDoc);
}

namespace {

// The operation part of a request, one indentation level below the root.
class OperationPart {
public:
    OperationPart() { m_w.setDepth(1); }
    RequestWriter *operator->() { return &m_w; }
    const QString &text() const { return m_w.text(); }

private:
    RequestWriter m_w;
};

} // namespace

bool NavCommunicationType::QueryTaxpayer(const QString &taxNumber)
{
    for (const auto &[number, answer] : std::as_const(m_taxpayerCache)) {
        if (number != taxNumber)
            continue;
        pugi::xml_document doc;
        if (!answer.trimmed().isEmpty() &&
            doc.load_buffer(answer.constData(), size_t(answer.size()))) {
            const pugi::xml_node validity = First(doc, kApi, "taxpayerValidity");
            if (validity) {
                m_last.answer = answer;
                m_taxpayer.answer = answer;
                m_taxpayerValidity = Text(validity);
                return true;
            }
        }
        break; // only the first entry of the number counts
    }

    m_last = {};
    m_taxpayer = {};
    m_taxpayerValidity.clear();
    OperationPart part;
    part->element(QStringLiteral("taxNumber"), taxNumber);
    const QByteArray request = buildRequest("QueryTaxpayerRequest", part.text());
    pugi::xml_document doc;
    send("/v3/queryTaxpayer", request, m_taxpayer, doc);

    if (m_taxpayerCache.size() >= kTaxpayerCacheSize)
        m_taxpayerCache.removeFirst();
    m_taxpayerCache.append({taxNumber, m_taxpayer.answer});

    const pugi::xml_node validity = First(doc, kApi, "taxpayerValidity");
    if (!validity)
        return false;
    m_taxpayerValidity = Text(validity);
    return true;
}

void NavCommunicationType::ReadTaxpayerData(const QString &taxNumber, TtaxpayerData &record)
{
    QueryTaxpayer(taxNumber);
    pugi::xml_document doc;
    doc.load_buffer(m_taxpayer.answer.constData(), size_t(m_taxpayer.answer.size()));
    record.taxpayerName = FirstText(doc, kApi, "taxpayerName");
    record.taxpayerId = FirstText(doc, kBase, "taxpayerId");
    record.vatCode = FirstText(doc, kBase, "vatCode");
    record.countryCode = FirstText(doc, kBase, "countryCode");
    record.region = FirstText(doc, kBase, "region");
    record.postalCode = FirstText(doc, kBase, "postalCode");
    record.city = FirstText(doc, kBase, "city");
    record.streetName = FirstText(doc, kBase, "streetName");
    record.publicPlaceCategory = FirstText(doc, kBase, "publicPlaceCategory");
    record.number = FirstText(doc, kBase, "number");
    record.building = FirstText(doc, kBase, "building");
    record.staircase = FirstText(doc, kBase, "staircase");
    record.floor = FirstText(doc, kBase, "floor");
    record.door = FirstText(doc, kBase, "door");
    record.lotNumber = FirstText(doc, kBase, "lotNumber");
}

void NavCommunicationType::digestRequest(int page, const QString &dateFrom, const QString &dateTo,
                                         pugi::xml_document &answer)
{
    OperationPart part;
    part->element(QStringLiteral("page"), QString::number(page));
    part->element(QStringLiteral("invoiceDirection"), QStringLiteral("INBOUND"));
    part->open(QStringLiteral("invoiceQueryParams"));
    part->open(QStringLiteral("mandatoryQueryParams"));
    part->open(QStringLiteral("invoiceIssueDate"));
    part->element(QStringLiteral("dateFrom"), normalizedDate(dateFrom));
    part->element(QStringLiteral("dateTo"), normalizedDate(dateTo));
    part->close(QStringLiteral("invoiceIssueDate"));
    part->close(QStringLiteral("mandatoryQueryParams"));
    part->close(QStringLiteral("invoiceQueryParams"));
    send("/v3/queryInvoiceDigest", buildRequest("QueryInvoiceDigestRequest", part.text()), m_digest,
         answer);
}

bool NavCommunicationType::SendInvoiceDigestRequest(int page, const QString &dateFrom,
                                                    const QString &dateTo)
{
    pugi::xml_document answer;
    digestRequest(page, dateFrom, dateTo, answer);
    return bool(First(answer, kApi, "invoiceDigestResult"));
}

QList<TinvoiceDigestData>
NavCommunicationType::QueryInvoiceDigest(int page, const QString &dateFrom, const QString &dateTo)
{
    pugi::xml_document doc;
    digestRequest(page, dateFrom, dateTo, doc);
    QList<TinvoiceDigestData> list;
    if (!First(doc, kApi, "currentPage"))
        return list;
    const int currentPage = NavReadInteger(FirstText(doc, kApi, "currentPage"));
    const int availablePage = NavReadInteger(FirstText(doc, kApi, "availablePage"));
    for (pugi::xml_node item : All(doc, kApi, "invoiceDigest")) {
        auto text = [&](const char *name) { return Text(Child(item, kApi, name)); };
        auto number = [&](const char *name) { return NavReadNumber(text(name)); };
        TinvoiceDigestData d;
        d.currentPage = currentPage;
        d.availablePage = availablePage;
        d.invoiceNumber = text("invoiceNumber");
        d.invoiceOperation = text("invoiceOperation");
        d.invoiceCategory = text("invoiceCategory");
        d.countryCode = text("countryCode");
        d.invoiceIssueDate = text("invoiceIssueDate");
        d.supplierTaxNumber = text("supplierTaxNumber");
        d.supplierName = text("supplierName");
        d.customerTaxNumber = text("customerTaxNumber");
        d.customerName = text("customerName");
        d.paymentMethod = text("paymentMethod");
        d.paymentDate = text("paymentDate");
        d.invoiceDeliveryDate = text("invoiceDeliveryDate");
        d.currency = text("currency");
        d.invoiceNetAmount = number("invoiceNetAmount");
        d.invoiceNetAmountHUF = number("invoiceNetAmountHUF");
        d.invoiceVatAmount = number("invoiceVatAmount");
        d.invoiceVatAmountHUF = number("invoiceVatAmountHUF");
        d.simpleAddress = text("simpleAddress");
        d.originalInvoiceNumber = text("originalInvoiceNumber");
        d.modificationIndex = NavReadInteger(text("modificationIndex"));
        d.insDate = text("insDate");
        list.append(d);
    }
    return list;
}

QList<TinvoiceDigestData> NavCommunicationType::QueryInvoiceDigestAll(const QString &dateFrom,
                                                                      const QString &dateTo)
{
    QList<TinvoiceDigestData> all;
    for (int page = 1;; ++page) {
        const QList<TinvoiceDigestData> one = QueryInvoiceDigest(page, dateFrom, dateTo);
        all += one;
        if (one.isEmpty() || page + 1 > one.first().availablePage)
            break;
    }
    return all;
}

void NavCommunicationType::dataRequest(const QString &invoiceNumber, const QString &direction,
                                       const QString &supplierTaxNumber, pugi::xml_document &answer)
{
    OperationPart part;
    part->open(QStringLiteral("invoiceNumberQuery"));
    part->element(QStringLiteral("invoiceNumber"), invoiceNumber);
    part->element(QStringLiteral("invoiceDirection"), direction);
    if (!supplierTaxNumber.trimmed().isEmpty())
        part->element(QStringLiteral("supplierTaxNumber"), supplierTaxNumber.trimmed());
    part->close(QStringLiteral("invoiceNumberQuery"));
    send("/v3/queryInvoiceData", buildRequest("QueryInvoiceDataRequest", part.text()), m_data,
         answer);
}

bool NavCommunicationType::SendInvoiceDataRequest(const QString &invoiceNumber,
                                                  const QString &direction,
                                                  const QString &supplierTaxNumber)
{
    pugi::xml_document answer;
    dataRequest(invoiceNumber, direction, supplierTaxNumber, answer);
    return bool(First(answer, kApi, "invoiceDataResult"));
}

TqueryInvoiceDataRequestResult
NavCommunicationType::QueryInvoiceData(const QString &invoiceNumber, const QString &direction,
                                       const QString &supplierTaxNumber)
{
    TqueryInvoiceDataRequestResult result;
    pugi::xml_document answer;
    dataRequest(invoiceNumber, direction, supplierTaxNumber, answer);
    const pugi::xml_node dataResult = First(answer, kApi, "invoiceDataResult");
    if (!dataResult)
        return result; // the service knows no such invoice
    const QByteArray xml =
        decodeInvoiceData(Text(Child(dataResult, kApi, "invoiceData")),
                          xmlTrue(Text(Child(dataResult, kApi, "compressedContentIndicator"))));

    pugi::xml_document invoice;
    const bool parsed = bool(invoice.load_buffer(xml.constData(), size_t(xml.size())));
    if (parsed && !wz::XmlDepthWithin(invoice))
        throw NavError(NavError::Kind::BadAnswer, kTooDeep);
    if (!parsed || !Is(invoice.document_element(), kData, "InvoiceData"))
        throw NavError(NavError::Kind::BadAnswer,
                       QStringLiteral("A számla adatai nem olvashatók (XML)."));
    result.supplier = readSupplier(invoice);
    const QString number = FirstText(invoice, kData, "invoiceNumber");
    for (pugi::xml_node line : All(invoice, kData, "line"))
        result.lines.append(readLine(line, number));
    return result;
}
