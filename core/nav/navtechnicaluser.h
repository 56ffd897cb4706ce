#pragma once
// Loading the company's technical user of the online-invoice service from
// table CEG into the client.

#include "core/nav/navcommunication.h"

class TUniSQLDatabase;

// Sets login, password, signing key, exchange key and tax number (first 8
// characters of the trimmed TECVAT) from the newest year's CEG row of the
// company database; protected secrets are opened with the key file, clear
// text of an earlier version is taken as it stands. A company without a CEG
// row leaves no technical user: the previous company's would speak for the
// wrong taxpayer. Throws EDatabaseError or std::runtime_error (a secret that
// does not open); the client then holds no technical user either.
void LoadNavTechnicalUser(NavCommunicationType &client, TUniSQLDatabase &company,
                          const QString &keyFile);
// The same for the process-wide client. Does nothing before SetupNavClient.
void LoadNavTechnicalUser(TUniSQLDatabase &company);
