#include "vatreturns/formgyorsafa.h"

#include "core/browser/datasetmodel.h"
#include "core/browser/fielddisplay.h"
#include "core/browser/stringgridprint.h"
#include "core/controls/dateedit.h"
#include "core/forms/busycursor.h"
#include "core/forms/dialogs.h"
#include "core/forms/formkeyboard.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/forms/programprinter.h"
#include "core/settings/programsettings.h"
#include "core/settings/stylesettings.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPrintDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

namespace wz {

TFormGyorsafa::TFormGyorsafa(TUniSQLDatabase &company, QWidget *parent)
    : QDialog(parent), m_overview(company, ProgramSettings().WorkstationKey)
{
    setObjectName(QStringLiteral("FormGyorsafa"));
    setWindowTitle(QStringLiteral("Gyors ÁFA áttekintés"));
    Query.SetDatabase(&company);

    EditEv = new QSpinBox(this);
    EditEv->setObjectName(QStringLiteral("EditEv"));
    EditEv->setRange(1900, 2500);
    EditEv->setValue(QDate::currentDate().year());
    deTeljdat = new TdateEdit(this);
    deTeljdat->setObjectName(QStringLiteral("deTeljdat"));
    deTeljdat->SetValue(QDate::currentDate());
    Label1 = new QLabel(ProgramSettings().CompanyName, this);
    Label1->setObjectName(QStringLiteral("Label1"));

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setMinimumSize(520, 240);
    m_model = new TDataSetModel(this);
    m_model->SetDataSet(&Query);
    DBGrid1->setModel(m_model);
    DBGrid1->setVisible(false);

    // Enter that moves on leaves F9 to confirm.
    std::tie(BtnOK, BtnBezaras) =
        MakeOkCancelButtons(this, "BtnOK", "BtnBezaras",
                            StyleSettings().EnterMovesToNextField() ? QStringLiteral("F9 Rendben")
                                                                    : QStringLiteral("&Rendben"));
    BtnBezaras->setText(QStringLiteral("&Bezárás"));
    BtnNyomtat = MakeDialogButton(this, "BtnNyomtat", QStringLiteral("Nyomtat"));
    BtnNyomtat->setVisible(false);
    BtnNyomtat->setEnabled(false);

    auto *fields = new QGridLayout;
    fields->addWidget(Label1, 0, 0, 1, 2);
    fields->addWidget(new QLabel(QStringLiteral("Könyvelési év:"), this), 1, 0);
    fields->addWidget(EditEv, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("Teljesítés kelte kissebb mint:"), this), 2, 0);
    fields->addWidget(deTeljdat, 2, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(MakeButtonRow({BtnNyomtat, BtnOK, BtnBezaras}));

    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(BtnNyomtat, &QPushButton::clicked, this, [this] { BtnNyomtatClick(); });
    connect(BtnBezaras, &QPushButton::clicked, this, [this] { reject(); });
    PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
    EditEv->setFocus();
}

TFormGyorsafa::~TFormGyorsafa()
{
    // A form freed without closing leaves no work table either.
    try {
        DropWork();
    } catch (...) {
    }
}

void TFormGyorsafa::BtnOKClick()
{
    const BusyCursor busy;
    Query.Close();
    m_dropped = false;
    m_overview.Build(EditEv->value(), deTeljdat->Value());
    Query.SetSQL(m_overview.ResultSql());
    Query.Open();
    TFieldDisplays &shown = FieldDisplays(Query);
    shown.SetDisplayWidth(QStringLiteral("Osszeg"), 15);
    shown.SetCurrency(QStringLiteral("Osszeg"));
    m_model->Reload();
    DBGrid1->setVisible(true);
    DBGrid1->setEnabled(true);
    BtnNyomtat->setVisible(true);
    BtnNyomtat->setEnabled(true);
}

void TFormGyorsafa::BtnNyomtatClick()
{
    QPrintDialog setup(&ProgramPrinter(), this);
    setup.setObjectName(QStringLiteral("PrinterSetupDialog1"));
    if (ExecModal(setup) != QDialog::Accepted)
        return;
    const BusyCursor busy;
    PrintDataSet(Query, QStringLiteral("Gyors ÁFA áttekintés ") + deTeljdat->text());
}

void TFormGyorsafa::DropWork()
{
    if (m_dropped)
        return;
    Query.Close();
    m_model->Reload();
    m_overview.Drop();
    m_dropped = true;
}

void TFormGyorsafa::done(int result)
{
    DropWork();
    QDialog::done(result);
}

} // namespace wz
