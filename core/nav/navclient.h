#pragma once
// The program's one online-invoice client and the checks that forms call:
// is the client configured, is a tax number valid, whose is it.

#include "core/nav/navcommunication.h"

namespace wz {
class TBigIniFile;
}

// Installation settings of the client.
struct NavClientSettings {
    QString programVersion; // e.g. "1.01"
    QString endpointBase = QStringLiteral("https://api.onlineszamla.nav.gov.hu/invoiceService");
    QString devContact; // the maker's contact e-mail address
    int connectTimeoutMs = 15000;
    int totalTimeoutMs = 60000;
};

inline const QString kNavTestEndpoint =
    QStringLiteral("https://api-test.onlineszamla.nav.gov.hu/invoiceService");

// The process-wide client; null until SetupNavClient has run.
NavCommunicationType *NavClient();

// Creates the process-wide client (replacing an earlier one) and fills its
// settings and software block.
void SetupNavClient(const NavClientSettings &settings);
// The same from ProgramVersion and section [NAV] of the program-wide settings
// file: URL (the base address; the test service's may be set instead),
// DEVCONTACT (the maker's contact address), CONNECTTIMEOUT and TIMEOUT
// (seconds).
void SetupNavClient();
NavClientSettings ReadNavClientSettings(const wz::TBigIniFile &ini, const QString &programVersion);

// The software block for a program version: softwareId is the maker's prefix
// and the version digits, cut or filled with "-" to 18 characters.
NavSoftware NavSoftwareFor(const QString &programVersion, const QString &devContact);

// Sets the technical user; the tax number is trimmed and cut to 8 characters.
void SetNavTechnicalUser(NavCommunicationType &client, const NavTechnicalUser &user);

// True when login, password, signing key, exchange key and tax number are all
// given. A missing client is not configured.
bool IsNavConfigured(const NavCommunicationType *client);
bool IsNavConfigured();

// True when the service says the tax number (its first 8 characters) is
// valid; false when the client is not configured. Failures throw NavError.
bool IsTaxNumberValid(NavCommunicationType *client, const QString &taxNumber);
bool IsTaxNumberValid(const QString &taxNumber);

// Fills the record with the taxpayer's name and address, the joined address
// included; leaves it as it is when the client is not configured.
void GetTaxpayerData(NavCommunicationType *client, const QString &taxNumber, TtaxpayerData &record);
void GetTaxpayerData(const QString &taxNumber, TtaxpayerData &record);

// Street name, then category, number, building, staircase, floor and door,
// each after one blank when it is not empty.
QString JoinTaxpayerAddress(const TtaxpayerData &record);
