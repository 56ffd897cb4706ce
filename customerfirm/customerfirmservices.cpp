#include "customerfirm/customerfirmservices.h"

#include "core/forms/dialogs.h"
#include "customerfirm/formvelmorapkieg.h"
#include "masterdata/partners/partners.h"

namespace wz {

void InstallCustomerFirmServices()
{
    partnerHooks().supplementForm = [](TUniSQLDatabase &company, QWidget *owner, const QString &,
                                       const QString &condition) {
        TFormVelmorapkieg form(company, owner);
        form.SupplementCallerFilter = condition;
        ExecModal(form);
    };
}

} // namespace wz
