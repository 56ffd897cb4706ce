#include "customerfirm/formcimlista.h"

#include "core/forms/busycursor.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "core/settings/stylesettings.h"
#include "core/sql/sqlerror.h"
#include "customerfirm/formexcelexport.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace wz {

TFormCimlista::TFormCimlista(TUniSQLDatabase &company, QWidget *parent, const QDate &today)
    : QDialog(parent), m_company(company)
{
    setObjectName(QStringLiteral("FormCimlista"));
    setWindowTitle(QStringLiteral("Címlista"));
    SpinEv = MakeSpinBox(this, "SpinEv", 1900, 2300, today.year());
    SpinHoTol = MakeSpinBox(this, "SpinHoTol", 0, 12, 0);
    SpinHoIg = MakeSpinBox(this, "SpinHoIg", 0, 12, 12);
    ComboMegye = new QComboBox(this);
    ComboMegye->setObjectName(QStringLiteral("ComboMegye"));
    try {
        ComboMegye->addItems(CountyChoices(company));
    } catch (const EMessageError &e) {
        ShowError(e.Message());
    }
    RadioVevok = new QRadioButton(QStringLiteral("Vevők"), this);
    RadioVevok->setObjectName(QStringLiteral("RadioVevok"));
    RadioVevok->setChecked(true);
    RadioSzallitok = new QRadioButton(QStringLiteral("Szállítók"), this);
    RadioSzallitok->setObjectName(QStringLiteral("RadioSzallitok"));
    Grid = new QTableWidget(0, 5, this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setHorizontalHeaderLabels({QStringLiteral("PNEV1"), QStringLiteral("PNEV2"),
                                     QStringLiteral("IRSZ"), QStringLiteral("VAROS"),
                                     QStringLiteral("CIM")});
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LabelDarab = new QLabel(this);
    LabelDarab->setObjectName(QStringLiteral("LabelDarab"));
    BtnRendben = MakeFormButton(this, "BtnRendben", OkButtonCaption());
    BtnExport = MakeFormButton(this, "BtnExport", QStringLiteral("Exportálás EXCEL-be"));
    BtnExport->setEnabled(false);
    BtnBezaras = MakeFormButton(this, "BtnBezaras", QStringLiteral("&Bezárás"));

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Címjegyzék"), this), 0, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Azok számára akik"), this), 1, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Év:"), this), 2, 0);
    grid->addWidget(SpinEv, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Hó:"), this), 3, 0);
    grid->addWidget(SpinHoTol, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("-tól"), this), 3, 2);
    grid->addWidget(SpinHoIg, 3, 3);
    grid->addWidget(new QLabel(QStringLiteral("-ig"), this), 3, 4);
    grid->addWidget(new QLabel(QStringLiteral("Megye:"), this), 4, 0);
    grid->addWidget(ComboMegye, 4, 1, 1, 4);
    grid->addWidget(RadioVevok, 5, 0);
    grid->addWidget(RadioSzallitok, 5, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(Grid, 1);
    layout->addWidget(LabelDarab);
    layout->addLayout(MakeButtonRow({BtnRendben, BtnExport, BtnBezaras}));
    resize(720, 520);
    connect(BtnRendben, &QPushButton::clicked, this, [this] { BtnRendbenClick(); });
    connect(BtnExport, &QPushButton::clicked, this, [this] { BtnExportClick(); });
    connect(BtnBezaras, &QPushButton::clicked, this, [this] { reject(); });
    PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
}

AddressListRequest TFormCimlista::Request() const
{
    AddressListRequest r;
    r.year = SpinEv->value();
    r.fromMonth = SpinHoTol->value();
    r.toMonth = SpinHoIg->value();
    r.county = CountyOfChoice(ComboMegye->currentText());
    r.suppliers = RadioSzallitok->isChecked();
    return r;
}

void TFormCimlista::BtnRendbenClick()
{
    const AddressListRequest r = Request();
    try {
        m_rows = ReadAddressList(m_company, r);
    } catch (const EMessageError &e) {
        ShowError(e.Message());
        m_rows.clear();
    }
    m_suppliers = r.suppliers;
    Grid->setRowCount(int(m_rows.size()));
    for (int row = 0; row < int(m_rows.size()); ++row)
        for (int c = 0; c < 5; ++c)
            Grid->setItem(row, c, new QTableWidgetItem(m_rows.at(row).value(c)));
    Grid->resizeColumnsToContents();
    LabelDarab->setText(QString::number(m_rows.size()) + QStringLiteral(".darab"));
    BtnExport->setEnabled(!m_rows.isEmpty());
}

void TFormCimlista::BtnExportClick()
{
    if (m_rows.isEmpty())
        return;
    const QString file = AskWorkbookName(this);
    if (file.isEmpty())
        return;
    QString error;
    {
        BusyCursor busy;
        if (!WriteWorkbookFile(AddressListSheet(m_rows, m_suppliers), file, error)) {
            ShowError(error, file);
            return;
        }
    }
    ShowPlainMessage(QStringLiteral("EXCEL file elkészült"));
}

} // namespace wz
