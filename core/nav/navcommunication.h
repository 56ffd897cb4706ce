#pragma once
// Client of the tax authority's online-invoice service (API 3.0): the taxpayer
// query, the inbound invoice digest and the invoice data query. It builds and
// signs the requests, posts them, and turns the answers into plain records.
// It never shows a window; every failure is a NavError.

#include "core/nav/naverror.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>

namespace pugi {
class xml_document;
}

// The software block of every request.
struct NavSoftware {
    QString softwareId;
    QString softwareName;
    QString softwareOperation;
    QString softwareMainVersion;
    QString softwareDevName;
    QString softwareDevContact;
    QString softwareDevCountryCode;
    QString softwareDevTaxNumber;
};

// The technical user of the company. password, signingKey and exchangeKey are
// secrets: they only feed the hashes and are never written, logged or shown.
struct NavTechnicalUser {
    QString login;
    QString password;
    QString signingKey;
    QString exchangeKey; // carried, never sent
    QString taxNumber;   // 8 digits
};

// A taxpayer as the taxpayer query answers it.
struct TtaxpayerData {
    QString taxpayerName;
    QString taxpayerId;
    QString vatCode;
    QString countryCode;
    QString region;
    QString postalCode;
    QString city;
    QString streetName;
    QString publicPlaceCategory;
    QString number;
    QString building;
    QString staircase;
    QString floor;
    QString door;
    QString lotNumber;
    QString address; // joined by GetTaxpayerData
};

// One invoice of a digest page.
struct TinvoiceDigestData {
    int currentPage = 0;
    int availablePage = 0;
    QString invoiceNumber;
    QString invoiceOperation;
    QString invoiceCategory;
    QString countryCode;
    QString invoiceIssueDate;
    QString supplierTaxNumber;
    QString supplierName;
    QString customerTaxNumber;
    QString customerName;
    QString paymentMethod;
    QString paymentDate;
    QString invoiceDeliveryDate;
    QString currency;
    double invoiceNetAmount = 0;
    double invoiceNetAmountHUF = 0;
    double invoiceVatAmount = 0;
    double invoiceVatAmountHUF = 0;
    QString simpleAddress;
    QString originalInvoiceNumber;
    int modificationIndex = 0;
    QString insDate;
};

// The supplier of a queried invoice.
struct TPartnerData {
    QString name;
    QString taxpayerId;
    QString vatCode;
    QString countyCode;
    QString communityVatNumber;
    QString countryCode;
    QString postalCode;
    QString city;
    QString address;
};

// One line of a queried invoice.
struct TInvoiceData {
    QString invoiceNumber;
    int lineNumber = 0;
    int lineNumberReference = 0;
    QString lineOperation;
    QString lineDescription;
    double quantity = 0;
    QString unitOfMeasure;
    double unitPrice = 0;
    double lineNetAmount = 0;
    double lineNetAmountHUF = 0;
    double vatPercentage = 0;
    QString vatExemptionReason;
    QString vatOutOfScopeReason;
    QString vatDomesticReverseCharge;
    QString marginSchemeIndicator;
    QString reserved1 = QStringLiteral("?");
    QString reserved2 = QStringLiteral("?");
    double lineVatAmount = 0;
    double lineVatAmountHUF = 0;
    double lineGrossAmount = 0;
    double lineGrossAmountHUF = 0;
    QString reserved3 = QStringLiteral("?");
};

// The invoice data query's result: the supplier and the lines.
struct TqueryInvoiceDataRequestResult {
    TPartnerData supplier;
    QList<TInvoiceData> lines;
};

class NavCommunicationType {
public:
    NavCommunicationType();

    QString endpointBase; // the operation paths are appended to it
    int connectTimeoutMs = 15000;
    int totalTimeoutMs = 60000;
    NavSoftware software;
    NavTechnicalUser technicalUser;

    // Hooks for tests: the UTC clock and the random tail of the request id.
    std::function<QDateTime()> clock;
    std::function<int()> randomSuffix;

    // True when an answer with a taxpayerValidity element is at hand (from the
    // cache or fresh); the validity text is kept. A service error throws.
    bool QueryTaxpayer(const QString &taxNumber);
    void ReadTaxpayerData(const QString &taxNumber, TtaxpayerData &record);

    // One page of the inbound digest; dates as yyyy.mm.dd or yyyy-mm-dd.
    QList<TinvoiceDigestData> QueryInvoiceDigest(int page, const QString &dateFrom,
                                                 const QString &dateTo);
    // Every page: page 1, then the next one while the page just read was not
    // empty and the next page number does not exceed availablePage.
    QList<TinvoiceDigestData> QueryInvoiceDigestAll(const QString &dateFrom, const QString &dateTo);
    TqueryInvoiceDataRequestResult QueryInvoiceData(const QString &invoiceNumber,
                                                    const QString &direction,
                                                    const QString &supplierTaxNumber);

    // One request each; true when the answer holds the operation's result.
    bool SendInvoiceDigestRequest(int page, const QString &dateFrom, const QString &dateTo);
    bool SendInvoiceDataRequest(const QString &invoiceNumber, const QString &direction,
                                const QString &supplierTaxNumber);

    // The last exchange, for display. Requests are kept with passwordHash and
    // requestSignature masked.
    const QString &RequestId() const { return m_requestId; }
    const QString &SignatureBase() const { return m_signatureBase; } // key masked
    const QByteArray &LastRequest() const { return m_last.request; }
    const QByteArray &LastAnswer() const { return m_last.answer; }
    const QByteArray &LastTaxpayerRequest() const { return m_taxpayer.request; }
    const QByteArray &LastTaxpayerAnswer() const { return m_taxpayer.answer; }
    const QByteArray &LastDigestRequest() const { return m_digest.request; }
    const QByteArray &LastDigestAnswer() const { return m_digest.answer; }
    const QByteArray &LastDataRequest() const { return m_data.request; }
    const QByteArray &LastDataAnswer() const { return m_data.answer; }
    const QString &TaxpayerValidity() const { return m_taxpayerValidity; }

    static constexpr int kTaxpayerCacheSize = 11;

private:
    struct Exchange {
        QByteArray request;
        QByteArray answer;
    };

    QByteArray buildRequest(const char *rootName, const QString &operationPart);
    void send(const char *path, const QByteArray &request, Exchange &slot,
              pugi::xml_document &answerDoc);

    void digestRequest(int page, const QString &dateFrom, const QString &dateTo,
                       pugi::xml_document &answer);
    void dataRequest(const QString &invoiceNumber, const QString &direction,
                     const QString &supplierTaxNumber, pugi::xml_document &answer);

    QString m_requestId;
    QString m_signatureBase;
    Exchange m_last;
    Exchange m_taxpayer;
    Exchange m_digest;
    Exchange m_data;
    QString m_taxpayerValidity;
    QList<QPair<QString, QByteArray>> m_taxpayerCache; // oldest first
};

// Request pieces, public for the tests and the company data form.
QString NavTimestamp(const QDateTime &utc); // 2024-03-01T08:05:03.007Z
QString NavRequestId(const QString &taxNumber, const QDateTime &utc, int randomSuffix);
QString NavPasswordHash(const QString &password); // SHA-512, upper-case hex
QString NavRequestSignature(const QString &requestId, const QDateTime &utc,
                            const QString &signingKey); // SHA3-512, upper-case hex

// Reading numbers of the answers: "." and "," both stand for the decimal
// point; a missing or unreadable text gives 0.
double NavReadNumber(const QString &text);
int NavReadInteger(const QString &text);
