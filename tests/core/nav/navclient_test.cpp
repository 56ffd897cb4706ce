// The online-invoice client against a local peer that checks every request as
// the service does (schema, password hash, signature, unique request id).
#include "core/nav/navclient.h"
#include "core/nav/navcommunication.h"
#include "core/settings/biginifile.h"
#include "core/settings/programsettings.h"
#include "tests/support/navpeer.h"
#include "tests/support/testserver.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <optional>

namespace {

QByteArray refFile(const QString &relative)
{
    QFile f(wztest::refdataDir() + "/online-invoice/" + relative);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("missing reference file " + relative.toStdString());
    return f.readAll();
}

class NavClientTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(wztest::refdataDir().isEmpty()) << "reference data missing";
        peer.emplace();
        client.endpointBase = peer->baseUrl();
        client.software = NavSoftwareFor("1.01", "info@example.hu");
        client.connectTimeoutMs = 5000;
        client.totalTimeoutMs = 20000;
        const auto &u = peer->user();
        SetNavTechnicalUser(client, {u.login, u.password, u.signingKey, "exchange-key",
                                     " " + u.taxNumber + "-2-41"});
    }
    void TearDown() override
    {
        if (peer && expectCleanRequests) {
            EXPECT_TRUE(peer->problems().isEmpty()) << peer->problems().join('\n').toStdString();
        }
    }

    std::optional<wztest::NavPeer> peer;
    NavCommunicationType client;
    bool expectCleanRequests = true;
};

TEST_F(NavClientTest, TaxpayerOfTheRealAnswerIsReadByNamespaceAndAskedOnce)
{
    peer->setTaxpayerAnswer("15789934", refFile("queryTaxpayer_response_raw.xml"));

    TtaxpayerData t;
    GetTaxpayerData(&client, " 15789934-2-41", t);
    EXPECT_EQ(t.taxpayerName, QStringLiteral("NEMZETI ADÓ- ÉS VÁMHIVATAL"));
    EXPECT_EQ(t.taxpayerId, "15789934");
    EXPECT_EQ(t.vatCode, "2");
    EXPECT_EQ(t.countryCode, "HU");
    EXPECT_EQ(t.postalCode, "1054");
    EXPECT_EQ(t.city, "BUDAPEST");
    EXPECT_EQ(t.streetName, QStringLiteral("SZÉCHENYI"));
    EXPECT_EQ(t.address, QStringLiteral("SZÉCHENYI UTCA 2"));
    EXPECT_TRUE(t.building.isEmpty() && t.door.isEmpty());

    EXPECT_TRUE(IsTaxNumberValid(&client, "15789934-2-41"));
    EXPECT_EQ(client.TaxpayerValidity(), "true");
    ASSERT_EQ(peer->requestCount("queryTaxpayer"), 1); // the second question came from the cache
    const QByteArray sent = peer->requests("queryTaxpayer").first();
    EXPECT_TRUE(sent.contains("<taxNumber>15789934</taxNumber>")) << sent.toStdString();
    EXPECT_TRUE(sent.contains("<common:taxNumber>11111111</common:taxNumber>"));
    EXPECT_TRUE(sent.contains("\r\n\t<common:header>\r\n\t\t<common:requestId>R11111111"));
}

TEST_F(NavClientTest, ProcessWideClientFromTheProgramWideSettingsFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    wz::ProgramSettings().ProgramDir = dir.path() + "/";
    wz::ProgramSettings().ProgramVersion = "2.05";
    {
        wz::TBigIniFile ini(dir.filePath("WZUNO.INI"));
        ini.WriteString("NAV", "URL", peer->baseUrl());
        ini.WriteString("NAV", "DEVCONTACT", "szerviz@example.hu");
        ini.WriteString("NAV", "TIMEOUT", "7");
    }
    SetupNavClient();
    NavCommunicationType *c = NavClient();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->endpointBase, peer->baseUrl());
    EXPECT_EQ(c->software.softwareId, "HU97531246PLK205--");
    EXPECT_EQ(c->software.softwareDevContact, "szerviz@example.hu");
    EXPECT_EQ(c->totalTimeoutMs, 7000);
    EXPECT_EQ(c->connectTimeoutMs, 15000);

    EXPECT_FALSE(IsNavConfigured());
    EXPECT_FALSE(IsTaxNumberValid("15789934"));
    SetNavTechnicalUser(*c, client.technicalUser);
    EXPECT_TRUE(IsNavConfigured());
    peer->setTaxpayerAnswer("15789934", refFile("queryTaxpayer_response_raw.xml"));
    EXPECT_TRUE(IsTaxNumberValid("15789934-2-41"));
    TtaxpayerData t;
    GetTaxpayerData("15789934", t);
    EXPECT_EQ(t.city, "BUDAPEST");
    EXPECT_EQ(peer->requestCount("queryTaxpayer"), 1);

    const wz::TBigIniFile empty;
    const NavClientSettings defaults = ReadNavClientSettings(empty, "1.01");
    EXPECT_EQ(defaults.endpointBase, "https://api.onlineszamla.nav.gov.hu/invoiceService");
    EXPECT_EQ(defaults.totalTimeoutMs, 60000);
}

TEST_F(NavClientTest, ValidityIsTrueOnlyForTheWordTrue)
{
    struct Case {
        const char *number;
        QByteArray answer;
        bool queried;
        bool valid;
    } cases[] = {
        {"20000001", wztest::NavPeer::taxpayerAnswer(true, "Egy Kft."), true, true},
        {"20000002",
         wztest::NavPeer::taxpayerAnswer(true, "Kettő Kft.").replace(">true<", ">TRUE<"), true,
         true},
        {"20000003", wztest::NavPeer::taxpayerAnswer(false), true, false},
        {"20000004",
         wztest::NavPeer::taxpayerAnswer(false).replace("<ns2:taxpayerValidity>false"
                                                        "</ns2:taxpayerValidity>",
                                                        ""),
         false, false},
    };
    for (const Case &c : cases) {
        peer->setTaxpayerAnswer(c.number, c.answer);
        EXPECT_EQ(client.QueryTaxpayer(c.number), c.queried) << c.number;
        EXPECT_EQ(IsTaxNumberValid(&client, c.number), c.valid) << c.number;
    }
    // An answer without a validity element is never served from the cache.
    EXPECT_EQ(peer->requestCount("queryTaxpayer"), 5);
}

TEST_F(NavClientTest, TwelfthNumberPushesTheOldestOutOfTheCache)
{
    for (int i = 1; i <= 12; ++i)
        EXPECT_TRUE(client.QueryTaxpayer(QString::number(30000000 + i)));
    EXPECT_EQ(peer->requestCount("queryTaxpayer"), 12);
    EXPECT_TRUE(client.QueryTaxpayer("30000012"));
    EXPECT_TRUE(client.QueryTaxpayer("30000002"));
    EXPECT_EQ(peer->requestCount("queryTaxpayer"), 12);
    EXPECT_TRUE(client.QueryTaxpayer("30000001"));
    EXPECT_EQ(peer->requestCount("queryTaxpayer"), 13);
}

TEST_F(NavClientTest, NotConfiguredClientAsksNothing)
{
    NavTechnicalUser u = client.technicalUser;
    u.exchangeKey = "  ";
    SetNavTechnicalUser(client, u);
    EXPECT_FALSE(IsNavConfigured(&client));
    EXPECT_FALSE(IsNavConfigured(nullptr));
    EXPECT_FALSE(IsTaxNumberValid(&client, "15789934"));
    TtaxpayerData t;
    t.taxpayerName = "marad";
    GetTaxpayerData(&client, "15789934", t);
    EXPECT_EQ(t.taxpayerName, "marad");
    EXPECT_EQ(peer->requestCount("queryTaxpayer"), 0);
}

TEST_F(NavClientTest, AddressOfStreetCategoryAndNumber)
{
    peer->setTaxpayerAnswer("40000001",
                            wztest::NavPeer::taxpayerAnswer(true, "Ékes Bt.", "Fő", "utca", "12"));
    peer->setTaxpayerAnswer("40000002",
                            wztest::NavPeer::taxpayerAnswer(true, "Üveg Bt.", "Fő", "", "12"));
    TtaxpayerData a, b;
    GetTaxpayerData(&client, "40000001", a);
    GetTaxpayerData(&client, "40000002", b);
    EXPECT_EQ(a.taxpayerName, QStringLiteral("Ékes Bt."));
    EXPECT_EQ(a.address, QStringLiteral("Fő utca 12"));
    EXPECT_EQ(b.address, QStringLiteral("Fő 12"));

    TtaxpayerData full;
    full.streetName = "Kossuth";
    full.publicPlaceCategory = "tér";
    full.number = "1";
    full.building = "B";
    full.staircase = " ";
    full.floor = "2";
    full.door = "5";
    EXPECT_EQ(JoinTaxpayerAddress(full), QStringLiteral("Kossuth tér 1 B 2 5"));
}

TEST_F(NavClientTest, DigestIsReadPageByPage)
{
    using Item = wztest::NavPeer::DigestItem;
    auto item = [](const char *number) {
        Item i;
        i.invoiceNumber = number;
        return i;
    };
    Item odd = item("E/3");
    odd.supplierName = "Őrző & Társa Kft.";
    odd.netAmount = "1234.5";
    peer->setDigestPages({{item("E/1"), item("E/2")}, {odd, item("E/4")}, {item("E/5")}});

    const QList<TinvoiceDigestData> all = client.QueryInvoiceDigestAll("2024.03.01", "2024-03-31");
    ASSERT_EQ(all.size(), 5);
    QStringList numbers;
    for (const TinvoiceDigestData &d : all)
        numbers << d.invoiceNumber;
    EXPECT_EQ(numbers.join(','), "E/1,E/2,E/3,E/4,E/5");
    EXPECT_EQ(all[2].currentPage, 2);
    EXPECT_EQ(all[2].availablePage, 3);
    EXPECT_EQ(all[2].supplierName, QStringLiteral("Őrző & Társa Kft."));
    EXPECT_DOUBLE_EQ(all[2].invoiceNetAmount, 1234.5);
    EXPECT_DOUBLE_EQ(all[2].invoiceVatAmount, 270);
    EXPECT_EQ(all[2].invoiceIssueDate, "2024-03-01");
    EXPECT_EQ(all[2].invoiceOperation, "CREATE");
    EXPECT_EQ(all[2].modificationIndex, 0);
    EXPECT_TRUE(all[2].customerName.isEmpty());

    const QList<QByteArray> sent = peer->requests("queryInvoiceDigest");
    ASSERT_EQ(sent.size(), 3);
    EXPECT_TRUE(sent[0].contains("<dateFrom>2024-03-01</dateFrom>"));
    EXPECT_TRUE(sent[2].contains("<page>3</page>"));
    EXPECT_TRUE(sent[2].contains("<invoiceDirection>INBOUND</invoiceDirection>"));
}

TEST_F(NavClientTest, EmptyDigestAndDigestWithoutPageCount)
{
    EXPECT_TRUE(client.QueryInvoiceDigestAll("2024-03-01", "2024-03-02").isEmpty());
    EXPECT_EQ(peer->requestCount("queryInvoiceDigest"), 1);

    // Items without currentPage are not a page.
    wztest::NavPeer::DigestItem i;
    i.invoiceNumber = "X1";
    peer->setDigestPages({{i}});
    QByteArray answer;
    {
        wztest::NavPeer other;
        other.setDigestPages({{i}});
        NavCommunicationType c2 = client;
        c2.endpointBase = other.baseUrl();
        c2.SendInvoiceDigestRequest(1, "2024-03-01", "2024-03-02");
        answer = c2.LastDigestAnswer();
    }
    ASSERT_TRUE(answer.contains("currentPage"));
    answer.replace("<ns2:currentPage>1</ns2:currentPage>", "");
    peer->setRawAnswer(200, answer);
    EXPECT_TRUE(client.QueryInvoiceDigest(1, "2024-03-01", "2024-03-02").isEmpty());
}

struct InvoiceCase {
    const char *file;
    const char *number;
    bool gzip;
};

class NavInvoiceDataTest : public NavClientTest,
                           public ::testing::WithParamInterface<InvoiceCase> {};

TEST_P(NavInvoiceDataTest, InvoiceLinesAndSupplierPlainOrPacked)
{
    const InvoiceCase c = GetParam();
    peer->setInvoice(c.number, refFile(QStringLiteral("data-sample/") + c.file), c.gzip);
    const TqueryInvoiceDataRequestResult r = client.QueryInvoiceData(c.number, "INBOUND", "");

    EXPECT_EQ(r.supplier.name, QStringLiteral("Értékesítő Kft"));
    EXPECT_EQ(r.supplier.taxpayerId, "99999999");
    EXPECT_EQ(r.supplier.vatCode, "2");
    EXPECT_EQ(r.supplier.countyCode, "41");
    EXPECT_EQ(r.supplier.countryCode, "HU");
    EXPECT_EQ(r.supplier.postalCode, "1234");
    EXPECT_EQ(r.supplier.address, QStringLiteral("Hármas utca 1"));
    ASSERT_EQ(r.lines.size(), 4);
    for (int i = 0; i < r.lines.size(); ++i) {
        EXPECT_EQ(r.lines[i].lineNumber, i + 1);
        EXPECT_EQ(r.lines[i].invoiceNumber, c.number);
        EXPECT_EQ(r.lines[i].reserved1, "?");
    }
    const QByteArray sent = peer->requests("queryInvoiceData").first();
    EXPECT_TRUE(sent.contains("<invoiceDirection>INBOUND</invoiceDirection>"));
    EXPECT_FALSE(sent.contains("supplierTaxNumber"));
}

INSTANTIATE_TEST_SUITE_P(
    Samples, NavInvoiceDataTest,
    ::testing::Values(InvoiceCase{"Belfoldi_termekertekesites.xml", "2021/000123", false},
                      InvoiceCase{"Belfoldi_termekertekesites.xml", "2021/000123", true},
                      InvoiceCase{"Belfoldi_egyszerusitett_szamla.xml", "EGY0001", true}));

TEST_F(NavClientTest, NormalAndSimplifiedLineAmounts)
{
    peer->setInvoice("2021/000123", refFile("data-sample/Belfoldi_termekertekesites.xml"), true);
    peer->setInvoice("EGY0001", refFile("data-sample/Belfoldi_egyszerusitett_szamla.xml"), false);

    const TqueryInvoiceDataRequestResult normal =
        client.QueryInvoiceData("2021/000123", "INBOUND", "99999999");
    const TInvoiceData &n = normal.lines.at(0);
    EXPECT_EQ(n.lineDescription, QStringLiteral("Hűtött házi sertés (fél)"));
    EXPECT_DOUBLE_EQ(n.quantity, 1500);
    EXPECT_EQ(n.unitOfMeasure, "KILOGRAM");
    EXPECT_DOUBLE_EQ(n.unitPrice, 400);
    EXPECT_DOUBLE_EQ(n.lineNetAmount, 600000);
    EXPECT_DOUBLE_EQ(n.lineNetAmountHUF, 600000);
    EXPECT_DOUBLE_EQ(n.vatPercentage, 0.05);
    EXPECT_DOUBLE_EQ(n.lineVatAmount, 30000);
    EXPECT_DOUBLE_EQ(n.lineGrossAmount, 630000);
    EXPECT_DOUBLE_EQ(n.lineGrossAmountHUF, 630000);
    EXPECT_TRUE(peer->requests("queryInvoiceData")
                    .first()
                    .contains("<supplierTaxNumber>99999999</supplierTaxNumber>"));

    // No normal gross amount and no VAT percentage: the simplified amounts
    // and the VAT content stand in.
    const TqueryInvoiceDataRequestResult simple = client.QueryInvoiceData("EGY0001", "INBOUND", "");
    const TInvoiceData &s = simple.lines.at(0);
    EXPECT_DOUBLE_EQ(s.lineGrossAmount, 10000);
    EXPECT_DOUBLE_EQ(s.lineGrossAmountHUF, 10000);
    EXPECT_DOUBLE_EQ(s.vatPercentage, 0.2126);
    EXPECT_DOUBLE_EQ(s.lineNetAmount, 0);
    // The exemption reason sits below the line's VAT rate.
    EXPECT_EQ(simple.lines.at(3).vatExemptionReason, QStringLiteral("Adómentes ÁFA tv. 86.§ (1)"));
    EXPECT_DOUBLE_EQ(simple.lines.at(3).vatPercentage, 0);
}

TEST_F(NavClientTest, UnknownInvoiceGivesEmptyResultAndOddNumbersAreEscaped)
{
    const TqueryInvoiceDataRequestResult none = client.QueryInvoiceData("NINCS<&>1", "INBOUND", "");
    EXPECT_TRUE(none.lines.isEmpty());
    EXPECT_TRUE(none.supplier.name.isEmpty());
    EXPECT_TRUE(peer->requests("queryInvoiceData")
                    .first()
                    .contains("<invoiceNumber>NINCS&lt;&amp;&gt;1</invoiceNumber>"));
}

TEST_F(NavClientTest, UnreadableInvoiceContentIsAnError)
{
    struct Case {
        QByteArray content;
        bool gzip;
    } cases[] = {
        {"<InvoiceData><broken>", false},
        {"<Other xmlns=\"http://schemas.nav.gov.hu/OSA/3.0/data\"/>", true},
    };
    for (const Case &c : cases) {
        peer->setInvoice("R1", c.content, c.gzip);
        EXPECT_THROW(client.QueryInvoiceData("R1", "INBOUND", ""), NavError);
    }
    // Gzip flagged but the content is plain: refused rather than read as nothing.
    peer->setInvoice("R2", refFile("data-sample/Belfoldi_termekertekesites.xml"), false);
    QByteArray answer;
    client.SendInvoiceDataRequest("R2", "INBOUND", "");
    answer = client.LastDataAnswer();
    answer.replace("<ns2:compressedContentIndicator>false", "<ns2:compressedContentIndicator>true");
    peer->setRawAnswer(200, answer);
    try {
        client.QueryInvoiceData("R2", "INBOUND", "");
        ADD_FAILURE() << "no error";
    } catch (const NavError &e) {
        EXPECT_EQ(e.kind(), NavError::Kind::BadAnswer);
        EXPECT_TRUE(e.text().startsWith(kNavQueryFailed));
    }
}

TEST_F(NavClientTest, ServiceErrorsAndHttpFailuresAreErrorsForEveryOperation)
{
    using K = NavError::Kind;
    struct Case {
        int status;
        QByteArray body;
        K kind;
        const char *errorCode;
    } cases[] = {
        {401,
         wztest::NavPeer::errorAnswer("INVALID_SECURITY_USER", "Helytelen authentikációs adatok!"),
         K::Service, "INVALID_SECURITY_USER"},
        {200, wztest::NavPeer::errorAnswer("MAINTENANCE_MODE", "Karbantartás"), K::Service,
         "MAINTENANCE_MODE"},
        {500, "Generic exception occurred!", K::Http, ""},
        {404, "", K::Http, ""},
        {200, "", K::Transport, ""},
        {200, "<?xml version=\"1.0\"?><nem", K::BadAnswer, ""},
    };
    const std::function<void()> operations[] = {
        [&] { client.QueryTaxpayer("50000001"); },
        [&] { client.QueryInvoiceDigest(1, "2024-03-01", "2024-03-02"); },
        [&] { client.QueryInvoiceData("A1", "INBOUND", ""); },
    };
    for (const Case &c : cases) {
        peer->setRawAnswer(c.status, c.body);
        for (const auto &operation : operations) {
            try {
                operation();
                ADD_FAILURE() << "no error for status " << c.status << " " << c.body.toStdString();
            } catch (const NavError &e) {
                EXPECT_EQ(e.kind(), c.kind) << c.status << " " << c.body.toStdString();
                EXPECT_EQ(e.errorCode(), c.errorCode);
                EXPECT_TRUE(e.text().startsWith(kNavQueryFailed));
                if (*c.errorCode) {
                    EXPECT_TRUE(e.text().contains(c.errorCode)) << e.text().toStdString();
                }
            }
        }
    }
    // A failed question is not cached: once the service answers, it is asked again.
    peer->setRawAnswer(0, {});
    EXPECT_TRUE(client.QueryTaxpayer("50000001"));
    EXPECT_EQ(peer->requestCount("queryTaxpayer"), int(std::size(cases)) + 1);
}

// Answers built to break the reader: nested far too deep, or packed content
// that unpacks to gigabytes. Each is the service's bad answer, never a crash.
TEST_F(NavClientTest, AnswersNestedTooDeepOrUnpackingTooLargeAreBadAnswers)
{
    const int levels = 200000;
    const QByteArray deep = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" +
                            QByteArray("<a>").repeated(levels) +
                            QByteArray("</a>").repeated(levels);
    const QByteArray deepInvoice =
        "<InvoiceData xmlns=\"http://schemas.nav.gov.hu/OSA/3.0/data\">" +
        QByteArray("<a>").repeated(levels) + QByteArray("</a>").repeated(levels) + "</InvoiceData>";
    // 3 GiB of zeros as 3072 gzip members of 1 MiB each: a 4 MB answer.
    const QByteArray bomb = wztest::gzipBytes(QByteArray(1024 * 1024, '\0')).repeated(3072);
    peer->setInvoice("MELY", deepInvoice, true);
    peer->setPackedInvoice("BOMBA", bomb);

    const std::function<void()> deepAnswer[] = {
        [&] { client.QueryTaxpayer("50000001"); },
        [&] { client.QueryInvoiceDigest(1, "2024-03-01", "2024-03-02"); },
        [&] { client.QueryInvoiceData("A1", "INBOUND", ""); },
    };
    const std::function<void()> badContent[] = {
        [&] { client.QueryInvoiceData("MELY", "INBOUND", ""); },
        [&] { client.QueryInvoiceData("BOMBA", "INBOUND", ""); },
    };
    auto expectBadAnswer = [&](const std::function<void()> &operation, const char *what) {
        try {
            operation();
            ADD_FAILURE() << "no error: " << what;
        } catch (const NavError &e) {
            EXPECT_EQ(e.kind(), NavError::Kind::BadAnswer) << what;
            EXPECT_TRUE(e.text().startsWith(kNavQueryFailed)) << what;
        }
    };
    for (const auto &operation : badContent)
        expectBadAnswer(operation, "content");
    peer->setRawAnswer(200, deep);
    for (const auto &operation : deepAnswer)
        expectBadAnswer(operation, "answer");
}

TEST_F(NavClientTest, WrongPasswordIsTheServicesRefusal)
{
    expectCleanRequests = false;
    client.technicalUser.password = "rossz";
    try {
        IsTaxNumberValid(&client, "15789934");
        ADD_FAILURE() << "no error";
    } catch (const NavError &e) {
        EXPECT_EQ(e.kind(), NavError::Kind::Service);
        EXPECT_EQ(e.httpStatus(), 401);
        EXPECT_EQ(e.errorCode(), "INVALID_SECURITY_USER");
    }
    client.technicalUser.password = peer->user().password;
    client.technicalUser.signingKey += "x";
    try {
        client.QueryInvoiceDigest(1, "2024-03-01", "2024-03-02");
        ADD_FAILURE() << "no error";
    } catch (const NavError &e) {
        EXPECT_EQ(e.errorCode(), "INVALID_REQUEST_SIGNATURE");
    }
}

TEST_F(NavClientTest, TimeOutRefusedConnectionAndPlainHttpAreTransportErrors)
{
    peer->setDelayMs(1500);
    client.totalTimeoutMs = 200;
    EXPECT_THROW(
        try { client.QueryTaxpayer("15789934"); } catch (const NavError &e) {
            EXPECT_EQ(e.kind(), NavError::Kind::Transport);
            throw;
        },
        NavError);
    peer->setDelayMs(0);

    int closedPort = 0;
    {
        wztest::NavPeer gone;
        closedPort = gone.port();
    }
    client.totalTimeoutMs = 5000;
    client.endpointBase = QStringLiteral("http://127.0.0.1:%1/invoiceService").arg(closedPort);
    EXPECT_THROW(client.QueryTaxpayer("15789934"), NavError);

    // Secrets never travel in clear text to another host.
    client.endpointBase = "http://api.onlineszamla.nav.gov.hu/invoiceService";
    try {
        client.QueryTaxpayer("15789934");
        ADD_FAILURE() << "plain http accepted";
    } catch (const NavError &e) {
        EXPECT_EQ(e.kind(), NavError::Kind::Transport);
    }
}

TEST_F(NavClientTest, KeptRequestsHideTheHashesAndNeverHoldSecrets)
{
    const QDateTime fixed(QDate(2019, 9, 11), QTime(11, 11, 8, 579), Qt::UTC);
    client.clock = [fixed] { return fixed; };
    client.randomSuffix = [] { return 42; };
    EXPECT_TRUE(client.QueryTaxpayer("22222222"));
    EXPECT_EQ(client.TaxpayerValidity(), "false");

    const QByteArray sent = peer->requests("queryTaxpayer").first();
    const QString id = NavRequestId("11111111", fixed, 42);
    EXPECT_TRUE(sent.contains("<common:timestamp>2019-09-11T11:11:08.579Z</common:timestamp>"));
    EXPECT_TRUE(sent.contains("<common:requestId>" + id.toUtf8() + "</common:requestId>"));
    const QString hash = NavPasswordHash(peer->user().password);
    const QString signature = NavRequestSignature(id, fixed, peer->user().signingKey);
    EXPECT_TRUE(sent.contains(hash.toUtf8()));
    EXPECT_TRUE(sent.contains(signature.toUtf8()));
    EXPECT_EQ(client.RequestId(), id);

    for (const QByteArray &kept : {client.LastRequest(), client.LastTaxpayerRequest()}) {
        EXPECT_TRUE(kept.contains("<common:requestId>" + id.toUtf8()));
        EXPECT_FALSE(kept.contains(hash.toUtf8()));
        EXPECT_FALSE(kept.contains(signature.toUtf8()));
        EXPECT_FALSE(kept.contains(peer->user().signingKey.toUtf8()));
        EXPECT_FALSE(kept.contains("exchange-key"));
        EXPECT_TRUE(kept.contains("cryptoType=\"SHA-512\">********<"));
    }
    EXPECT_FALSE(client.SignatureBase().contains(peer->user().signingKey));
    EXPECT_TRUE(client.SignatureBase().startsWith(id + "20190911111108"));
    EXPECT_FALSE(client.LastTaxpayerAnswer().isEmpty());
}

} // namespace
