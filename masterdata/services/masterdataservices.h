#pragma once
// Plugs the master data's own services into the hooks of its forms: the
// partner change log, the "Lista" buttons' listings, the national bank's
// rate download and the login's company list. The programs call it once at entry.

namespace wz {

void InstallMasterDataServices();

} // namespace wz
