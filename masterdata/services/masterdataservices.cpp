#include "masterdata/services/masterdataservices.h"

#include "core/forms/messages.h"
#include "core/settings/programsettings.h"
#include "masterdata/companies/formcegek.h"
#include "masterdata/listings/formlistings.h"
#include "masterdata/operators/formlogin.h"
#include "masterdata/partners/partnerlog.h"
#include "masterdata/partners/partners.h"
#include "masterdata/rates/frmarfolyinternet.h"

namespace wz {

void InstallMasterDataServices()
{
    partnerHooks().writeLog = [](TUniSQLDatabase &company, const QString &user, const QString &time,
                                 const QString &status, const QString &code) {
        if (!WritePartnerLog(company, ProgramSettings().LogEnabled, user, time, status, code))
            ShowError(kPartnerLogFailed);
    };
    LoginCompanyListHook() = ShowCompaniesReadOnly;
    InstallMasterDataListings();
    InstallRateDownload();
}

} // namespace wz
