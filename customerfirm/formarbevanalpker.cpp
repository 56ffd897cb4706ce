#include "customerfirm/formarbevanalpker.h"

#include "core/browser/fielddisplay.h"
#include "core/forms/formkeyboard.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "core/settings/stylesettings.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/unisqldatabase.h"
#include "masterdata/partners/partnercode.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <tuple>

namespace wz {

TFormArbevanalPker::TFormArbevanalPker(TUniSQLDatabase &company, QWidget *parent)
    : QDialog(parent), m_company(company)
{
    setObjectName(QStringLiteral("FormArbevanalPker"));
    setWindowTitle(QStringLiteral("Partner keresés név szerint"));
    m_list.SetDatabase(&company);

    EditNev = MakeLineEdit(this, "EditNev", 40);
    Grid = MakeListGrid(this);
    m_model.SetDataSet(&m_list);
    Grid->setModel(&m_model);
    std::tie(BtnOK, BtnMegsem) = MakeOkCancelButtons(this, "BtnOK", "BtnMegsem", OkButtonCaption());

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Írja be a név első néhány karakterét:"), this));
    layout->addWidget(EditNev);
    layout->addWidget(Grid, 1);
    layout->addWidget(
        new QLabel(QStringLiteral("Majd kattintson a megfelelő sorra és a Rendben gombra!"), this));
    layout->addLayout(MakeButtonRow({BtnOK, BtnMegsem}));
    resize(640, 420);

    connect(EditNev, &QLineEdit::textChanged, this, [this] { NameChanged(); });
    connect(Grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { m_model.MoveToRow(current.row()); });
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(BtnMegsem, &QPushButton::clicked, this, [this] { reject(); });
    // The connection is open before the first name is typed.
    try {
        if (!m_company.Connected())
            m_company.Connect();
    } catch (const EMessageError &e) {
        ShowError(e.Message());
    }
    PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
}

void TFormArbevanalPker::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TFormArbevanalPker::FormActivate()
{
    EditNev->clear();
    EditNev->setFocus(Qt::OtherFocusReason);
}

void TFormArbevanalPker::NameChanged()
{
    m_list.Close();
    const QString name = EditNev->text();
    if (!name.isEmpty()) {
        try {
            m_list.SetSQL(QStringLiteral("SELECT PAZON, PNEV1, VAROS, CIM FROM PARTNER WHERE "
                                         "PNEV1 LIKE ") +
                          SqlLikePrefix(name) + QStringLiteral(" ORDER BY PNEV1"));
            m_list.Open();
            TFieldDisplays &display = FieldDisplays(m_list);
            display.SetDisplayLabel(QStringLiteral("PAZON"), QStringLiteral("Vevőkód"));
            display.SetGetText(QStringLiteral("PAZON"), [](const TSqlField &f) {
                return ShownPartnerCode(f.AsString().trimmed());
            });
            display.SetDisplayLabel(QStringLiteral("PNEV1"), QStringLiteral("Név"));
            display.SetDisplayLabel(QStringLiteral("VAROS"), QStringLiteral("Település"));
            display.SetDisplayLabel(QStringLiteral("CIM"), QStringLiteral("Cím"));
        } catch (const EMessageError &e) {
            ShowError(e.Message());
        }
    }
    m_model.Reload();
    Grid->resizeColumnsToContents();
    if (m_model.rowCount() > 0)
        SelectGridRow(Grid, 0);
}

void TFormArbevanalPker::BtnOKClick()
{
    m_chosen.clear();
    if (m_list.Active() && !m_list.IsEmpty()) {
        m_model.MoveToRow(Grid->currentIndex().isValid() ? Grid->currentIndex().row() : 0);
        m_chosen = m_list.FieldByName(QStringLiteral("PAZON")).AsString().trimmed();
    }
    accept();
}

} // namespace wz
