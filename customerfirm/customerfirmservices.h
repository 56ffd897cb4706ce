#pragma once
// Plugs the customer firm's forms into the hooks of the parts below: the
// partner form's "&Egyéb adatok" opens the bonus-contract form for its
// partner. The main program calls it once at entry.

namespace wz {

void InstallCustomerFirmServices();

} // namespace wz
