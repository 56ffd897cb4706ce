#include "customerfirm/formexcelexport.h"

#include "core/forms/busycursor.h"
#include "core/forms/dialogs.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "core/forms/opendocument.h"
#include "core/settings/programsettings.h"
#include "core/settings/stylesettings.h"
#include "core/sql/sqlerror.h"
#include "customerfirm/supplementexports.h"

#include <QFileDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace wz {

QString AskWorkbookName(QWidget *parent)
{
    QFileDialog dialog(parent, QStringLiteral("Excel file neve"), QString(),
                       QStringLiteral("*.xlsx"));
    dialog.setObjectName(QStringLiteral("SaveDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("xlsx"));
    if (ExecModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return WorkbookFileName(dialog.selectedFiles().first());
}

TformExcelExport::TformExcelExport(TUniSQLDatabase &company, QWidget *parent)
    : QDialog(parent), m_company(company)
{
    setObjectName(QStringLiteral("formExcelExport"));
    setWindowTitle(QStringLiteral("Excel adatexport"));
    RadioLegkesobbi = new QRadioButton(
        QStringLiteral("Csak a legkésöbbi lejárattal rendelkező szerződések"), this);
    RadioLegkesobbi->setObjectName(QStringLiteral("RadioLegkesobbi"));
    RadioLegkesobbi->setChecked(true);
    RadioMinden =
        new QRadioButton(QStringLiteral("Minden szerződés, a lejártakat is beleértve"), this);
    RadioMinden->setObjectName(QStringLiteral("RadioMinden"));
    BtnExport = MakeFormButton(this, "BtnExport", QStringLiteral("&Excel export"));
    BtnVissza = MakeFormButton(this, "BtnVissza", QStringLiteral("&Vissza"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(RadioLegkesobbi);
    layout->addWidget(RadioMinden);
    layout->addLayout(MakeButtonRow({BtnExport, BtnVissza}));
    connect(BtnExport, &QPushButton::clicked, this, [this] { BtnExportClick(); });
    connect(BtnVissza, &QPushButton::clicked, this, [this] { reject(); });
    PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
}

void TformExcelExport::BtnExportClick()
{
    const QString file = AskWorkbookName(this);
    if (file.isEmpty())
        return;
    QString error;
    try {
        BusyCursor busy;
        const TWorkbookSheet sheet = BonusContractSheet(m_company, RadioLegkesobbi->isChecked(),
                                                        ProgramSettings().WorkstationKey);
        if (!WriteWorkbookFile(sheet, file, error)) {
            ShowError(error, file);
            return;
        }
    } catch (const EMessageError &e) {
        ShowError(e.Message());
        return;
    }
    ShowPlainMessage(QStringLiteral("EXCEL export elkészült: ") + file);
    OpenWithDefaultApp(file);
}

} // namespace wz
