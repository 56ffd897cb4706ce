#include "customerfirm/customerfirmservices.h"

#include "core/forms/dialogs.h"
#include "core/forms/messages.h"
#include "core/settings/programsettings.h"
#include "core/sql/sqlerror.h"
#include "customerfirm/formcimlista.h"
#include "customerfirm/formexcelexport.h"
#include "customerfirm/formpartcsoplek.h"
#include "customerfirm/formvelmorapkieg.h"
#include "customerfirm/frmvelmorapkiegnyitas.h"
#include "customerfirm/partnergroups.h"
#include "customerfirm/supplementreports.h"
#include "masterdata/listings/formlistings.h"
#include "masterdata/partners/partners.h"

namespace wz {

namespace {

// A printed output of the form: its database errors are shown, not thrown
// into the window's event loop.
void Guarded(const std::function<void()> &run)
{
    try {
        run();
    } catch (const EMessageError &e) {
        ShowError(e.Message());
    }
}

template <typename Form> void ShowForm(TFormVelmorapkieg &owner)
{
    Form form(owner.Company(), &owner);
    ExecModal(form);
}

} // namespace

void InstallCustomerFirmServices()
{
    partnerHooks().supplementForm = [](TUniSQLDatabase &company, QWidget *owner, const QString &,
                                       const QString &condition) {
        TFormVelmorapkieg form(company, owner);
        form.SupplementCallerFilter = condition;
        ExecModal(form);
    };
    SupplementTools &tools = SupplementFormTools();
    tools.chooseGroup = [](TFormVelmorapkieg &owner) -> std::optional<QString> {
        TFormPartcsoplek form(owner.Company(), owner.WorkingYear(), &owner);
        ExecModal(form);
        return form.ChosenGroup();
    };
    tools.groupList = [](TFormVelmorapkieg &owner) {
        Guarded([&] {
            PrintGroupList(owner.Company(), CurrentListingTarget(), owner.WorkingYear(), true);
        });
    };
    tools.groupErrors = [](TFormVelmorapkieg &owner) {
        Guarded([&] {
            PrintGroupErrors(owner.Company(), CurrentListingTarget(), owner.WorkingYear(),
                             ProgramSettings().WorkstationKey, true);
        });
    };
    tools.dataSheet = [](TFormVelmorapkieg &owner) {
        const QString partner = owner.CurrentPartner();
        if (partner.isEmpty())
            return;
        Guarded([&] { PrintDataSheet(owner.Company(), CurrentListingTarget(), partner, true); });
    };
    tools.excelExport = ShowForm<TformExcelExport>;
    tools.addressList = ShowForm<TFormCimlista>;
    tools.yearOpening = ShowForm<TfrmVelmoraPkiegNyitas>;
}

} // namespace wz
