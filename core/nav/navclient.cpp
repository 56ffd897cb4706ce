#include "core/nav/navclient.h"

#include "core/settings/programsettings.h"

#include <memory>

namespace {

std::unique_ptr<NavCommunicationType> &clientSlot()
{
    static std::unique_ptr<NavCommunicationType> client;
    return client;
}

QString queriedNumber(const QString &taxNumber)
{
    return taxNumber.trimmed().left(8);
}

} // namespace

NavCommunicationType *NavClient()
{
    return clientSlot().get();
}

NavSoftware NavSoftwareFor(const QString &programVersion, const QString &devContact)
{
    QString version = programVersion.trimmed();
    version.remove(QLatin1Char('.'));
    NavSoftware s;
    s.softwareId = (QStringLiteral("HU97531246PLK") + version).left(18).leftJustified(18, '-');
    s.softwareName = QStringLiteral("PKKONTIR");
    s.softwareOperation = QStringLiteral("LOCAL_SOFTWARE");
    s.softwareMainVersion = version;
    s.softwareDevName = QStringLiteral("Taven Bt.");
    // The service refuses a request without a contact; the maker's name
    // stands in until the installation names an address.
    s.softwareDevContact =
        devContact.trimmed().isEmpty() ? s.softwareDevName : devContact.trimmed();
    return s;
}

void SetupNavClient(const NavClientSettings &settings)
{
    auto client = std::make_unique<NavCommunicationType>();
    client->endpointBase = settings.endpointBase.trimmed();
    client->connectTimeoutMs = settings.connectTimeoutMs;
    client->totalTimeoutMs = settings.totalTimeoutMs;
    client->software = NavSoftwareFor(settings.programVersion, settings.devContact);
    clientSlot() = std::move(client);
}

NavClientSettings ReadNavClientSettings(const wz::TBigIniFile &ini, const QString &programVersion)
{
    NavClientSettings s;
    const QString section = QStringLiteral("NAV");
    s.programVersion = programVersion;
    s.endpointBase = ini.ReadString(section, QStringLiteral("URL"), s.endpointBase).trimmed();
    s.devContact = ini.ReadString(section, QStringLiteral("DEVCONTACT"), s.devContact).trimmed();
    auto seconds = [&](const char *key, int defaultMs) {
        const int v = ini.ReadInteger(section, QString::fromLatin1(key), 0);
        return v > 0 ? v * 1000 : defaultMs;
    };
    s.connectTimeoutMs = seconds("CONNECTTIMEOUT", s.connectTimeoutMs);
    s.totalTimeoutMs = seconds("TIMEOUT", s.totalTimeoutMs);
    return s;
}

void SetupNavClient()
{
    const wz::ProgramWideSettingsFile ini;
    SetupNavClient(ReadNavClientSettings(ini, wz::ProgramSettings().ProgramVersion));
}

void SetNavTechnicalUser(NavCommunicationType &client, const NavTechnicalUser &user)
{
    client.technicalUser = user;
    client.technicalUser.taxNumber = user.taxNumber.trimmed().left(8);
}

bool IsNavConfigured(const NavCommunicationType *client)
{
    if (client == nullptr)
        return false;
    const NavTechnicalUser &u = client->technicalUser;
    for (const QString *v : {&u.login, &u.password, &u.signingKey, &u.exchangeKey, &u.taxNumber}) {
        if (v->trimmed().isEmpty())
            return false;
    }
    return true;
}

bool IsNavConfigured()
{
    return IsNavConfigured(NavClient());
}

bool IsTaxNumberValid(NavCommunicationType *client, const QString &taxNumber)
{
    const QString number = queriedNumber(taxNumber);
    if (!IsNavConfigured(client) || !client->QueryTaxpayer(number))
        return false;
    return client->TaxpayerValidity().trimmed().toLower() == QLatin1String("true");
}

bool IsTaxNumberValid(const QString &taxNumber)
{
    return IsTaxNumberValid(NavClient(), taxNumber);
}

QString JoinTaxpayerAddress(const TtaxpayerData &r)
{
    QString address = r.streetName;
    for (const QString *part :
         {&r.publicPlaceCategory, &r.number, &r.building, &r.staircase, &r.floor, &r.door}) {
        if (!part->trimmed().isEmpty())
            address += QLatin1Char(' ') + *part;
    }
    return address.trimmed();
}

void GetTaxpayerData(NavCommunicationType *client, const QString &taxNumber, TtaxpayerData &record)
{
    if (!IsNavConfigured(client))
        return;
    client->ReadTaxpayerData(queriedNumber(taxNumber), record);
    record.address = JoinTaxpayerAddress(record);
}

void GetTaxpayerData(const QString &taxNumber, TtaxpayerData &record)
{
    GetTaxpayerData(NavClient(), taxNumber, record);
}
