#include "mainwindow/admin/formkoltseghelyek.h"

#include "core/forms/messages.h"
#include "core/settings/programsettings.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "masterdata/common/askyear.h"

#include <QLineEdit>
#include <QPushButton>

namespace wz {

namespace {

constexpr int kKoltseghelyekHelpContext = 1;

} // namespace

void EnsureCostCentreTable(TUniSQLDatabase &company)
{
    if (!company.Connected())
        company.Connect();
    SqlExec(company, QStringLiteral("CREATE TABLE IF NOT EXISTS KOLTSEGHELY (EV integer, "
                                    "KOLTSEGHELY char(12), GYNEV char(40), GYTULAJ char(10), "
                                    "ALLAPOT char(1), TARTOZIK numeric(14,2), "
                                    "KOVETEL numeric(14,2), FELDAT date, MODDAT date, "
                                    "FELH char(6), GEP char(1))"));
}

bool CostCentreExists(TUniSQLDatabase &company, int year, const QString &code)
{
    return SqlHasRow(company,
                     QStringLiteral("SELECT KOLTSEGHELY FROM KOLTSEGHELY WHERE EV=") +
                         QString::number(year) + QStringLiteral(" AND KOLTSEGHELY=':KOD'"),
                     {{QStringLiteral("KOD"), code}});
}

TFormKoltseghelyek::TFormKoltseghelyek(TUniSQLDatabase &company, int year, QWidget *parent)
    : TYearCodeForm(company, year, QStringLiteral("KOLTSEGHELY"), QStringLiteral("KOLTSEGHELY"),
                    {QStringLiteral("Könyv.év"), QStringLiteral("Kód"), QStringLiteral("Jel"),
                     QStringLiteral("Megnevezés"),
                     QStringLiteral("Már van ilyen Költséghely ebben az évben!"),
                     QStringLiteral("Költséghely jel nem lehet üres!")},
                    parent)
{
    setObjectName(QStringLiteral("FormKoltseghelyek"));
    setWindowTitle(QStringLiteral("Költséghelyek ") + QString::number(year));
    BtnLista->hide();
    FormCreate(kKoltseghelyekHelpContext);
}

void TFormKoltseghelyek::ShowRecord()
{
    TYearCodeForm::ShowRecord();
    EditKod->setEnabled(Mode() == EditMode::New);
}

bool TFormKoltseghelyek::CodeTaken(const QString &code)
{
    return CostCentreExists(Database, m_year, code);
}

void TFormKoltseghelyek::PostRecord(EditMode mode)
{
    if (mode == EditMode::New) {
        Table.Post();
        return;
    }
    // A change the server refuses is dropped, not kept open.
    try {
        Table.Post();
    } catch (const EMessageError &e) {
        Table.Cancel();
        ShowError(e.Message());
    }
}

void ShowCostCentres(TUniSQLDatabase &company)
{
    try {
        EnsureCostCentreTable(company);
    } catch (const EMessageError &e) {
        ShowError(e.Message());
        return;
    }
    const QString year = AskYear(QStringLiteral("Költséghelyek kezelése"));
    if (year.trimmed().isEmpty())
        return;
    TFormKoltseghelyek form(company, year.toInt());
    form.ExecList();
}

} // namespace wz
