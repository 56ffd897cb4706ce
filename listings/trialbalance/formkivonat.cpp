#include "listings/trialbalance/formkivonat.h"

#include "core/controls/dateedit.h"
#include "core/forms/dialogs.h"
#include "core/forms/formkeyboard.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "core/settings/programsettings.h"
#include "core/settings/stylesettings.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/worktable.h"
#include "core/text/texthelpers.h"
#include "listings/ledger/formhalmoz.h"
#include "listings/trialbalance/formkivgr.h"
#include "listings/trialbalance/formkivonatlek.h"
#include "masterdata/listings/formlistings.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace wz {

namespace {

constexpr int kHelpContext = 2150;

enum OutputIndex { OnScreen = 0, Detailed = 1, Classes = 2, ChartOutput = 3 };

const QString kAllAccountsFrom = QStringLiteral("0");
const QString kAllAccountsTo = QStringLiteral("99999999");

TdateEdit *DateField(QWidget *parent, const char *name, const QDate &value)
{
    auto *d = new TdateEdit(parent);
    d->setObjectName(QLatin1String(name));
    d->SetValue(value);
    d->setMinimumWidth(110);
    return d;
}

} // namespace

const QStringList &TFormKivonat::Outputs()
{
    static const QStringList outputs{
        QStringLiteral("Képernyőre havi bontásban"), QStringLiteral("Részletes lista"),
        QStringLiteral("Lista csak a számlaosztályokról"), QStringLiteral("Garfikon")};
    return outputs;
}

TFormKivonat::TFormKivonat(TUniSQLDatabase &company, QWidget *parent)
    : QDialog(parent), m_company(company)
{
    setObjectName(QStringLiteral("FormKivonat"));
    setWindowTitle(QStringLiteral("Fökönyvi kivonat"));

    const QDate today = QDate::currentDate();
    EditEv = MakeSpinBox(this, "EditEv", 1900, 2300, today.year());
    EditHoTol = MakeSpinBox(this, "EditHoTol", 0, 15, 0);
    EditHoig = MakeSpinBox(this, "EditHoig", 0, 15, 14);

    auto *scope = new QGroupBox(this);
    scope->setObjectName(QStringLiteral("GroupScope"));
    Rbteljes = new QRadioButton(QStringLiteral("Teljes"), scope);
    Rbteljes->setObjectName(QStringLiteral("Rbteljes"));
    RbMszos = new QRadioButton(QStringLiteral("Munkaszámra szükitett"), scope);
    RbMszos->setObjectName(QStringLiteral("RbMszos"));
    rbTeljdat = new QRadioButton(QStringLiteral("Teljesités szerint"), scope);
    rbTeljdat->setObjectName(QStringLiteral("rbTeljdat"));
    Rbteljes->setChecked(true);
    EditMszMaszk = MakeLineEdit(scope, "EditMszMaszk", 12);
    EditMszMaszk->setMaximumWidth(120);
    auto *maskHint = new QLabel(QStringLiteral("(pld: 12%, 123, %25%)"), scope);
    editTeljdat1 = DateField(scope, "editTeljdat1", QDate(1900, 1, 1));
    editTeljdat2 = DateField(scope, "editTeljdat2", today);
    auto *scopeGrid = new QGridLayout(scope);
    scopeGrid->addWidget(Rbteljes, 0, 0, 1, 3);
    scopeGrid->addWidget(RbMszos, 1, 0, 1, 3);
    scopeGrid->addWidget(new QLabel(QStringLiteral("Munkaszám maszk:"), scope), 2, 0);
    scopeGrid->addWidget(EditMszMaszk, 2, 1);
    scopeGrid->addWidget(maskHint, 2, 2);
    scopeGrid->addWidget(rbTeljdat, 3, 0, 1, 3);
    scopeGrid->addWidget(new QLabel(QStringLiteral("Teljesités kelte (yyyy.hh.nn):"), scope), 4, 0);
    auto *dates = new QHBoxLayout;
    dates->addWidget(editTeljdat1);
    dates->addWidget(new QLabel(QStringLiteral("-"), scope));
    dates->addWidget(editTeljdat2);
    dates->addStretch();
    scopeGrid->addLayout(dates, 4, 1, 1, 2);

    CBForma = new QComboBox(this);
    CBForma->setObjectName(QStringLiteral("CBForma"));
    CBForma->addItems(Outputs());
    CBForma->setCurrentIndex(Detailed);
    CBForma->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    dateEditKelte = DateField(this, "dateEditKelte", today);
    dateEditKelte->setMaximumWidth(130);
    CBNullaNem = new QCheckBox(QStringLiteral("Nulla forgalmú sorok nélkül"), this);
    CBNullaNem->setObjectName(QStringLiteral("CBNullaNem"));
    CBNullaNem->setChecked(true);
    EditFKSZ1 = MakeLineEdit(this, "EditFKSZ1", 8);
    EditFKSZ1->setMaximumWidth(100);
    EditFKSZ1->setText(kAllAccountsFrom);
    EditFKSZ2 = MakeLineEdit(this, "EditFKSZ2", 8);
    EditFKSZ2->setMaximumWidth(100);
    EditFKSZ2->setText(kAllAccountsTo);
    CBkulonlap = new QCheckBox(QStringLiteral("Minden számlaosztály új lapra"), this);
    CBkulonlap->setObjectName(QStringLiteral("CBkulonlap"));
    CBkulonlap->setChecked(true);
    CBkiirni = new QCheckBox(QStringLiteral("Kiirni a listára"), this);
    CBkiirni->setObjectName(QStringLiteral("CBkiirni"));
    CBkiirni->setChecked(true);
    chbHalmoz = new QCheckBox(QStringLiteral("Gyűjtők újrahalmozása"), this);
    chbHalmoz->setObjectName(QStringLiteral("chbHalmoz"));
    chbHalmoz->setChecked(true);
    LabelutsoHalm = new QLabel(this);
    LabelutsoHalm->setObjectName(QStringLiteral("LabelutsoHalm"));

    std::tie(BtnOK, BtnBezaras) =
        MakeOkCancelButtons(this, "BtnOK", "BtnBezaras", OkButtonCaption());
    BtnBezaras->setText(QStringLiteral("&Bezárás"));

    auto *period = new QHBoxLayout;
    period->addWidget(EditEv);
    period->addSpacing(12);
    period->addWidget(new QLabel(QStringLiteral("Hó:"), this));
    period->addWidget(EditHoTol);
    period->addWidget(new QLabel(QStringLiteral("-"), this));
    period->addWidget(EditHoig);
    period->addStretch();
    auto *range = new QHBoxLayout;
    range->addWidget(EditFKSZ1);
    range->addWidget(new QLabel(QStringLiteral("-"), this));
    range->addWidget(EditFKSZ2);
    range->addStretch();
    auto *stamp = new QHBoxLayout;
    stamp->addWidget(new QLabel(QStringLiteral("Utolsó halmozás:"), this));
    stamp->addWidget(LabelutsoHalm, 1);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Év:"), period);
    form->addRow(scope);
    form->addRow(QStringLiteral("Megjelenítés:"), CBForma);
    form->addRow(QStringLiteral("Tabló kelte:"), dateEditKelte);
    form->addRow(CBNullaNem);
    form->addRow(QStringLiteral("Fökönyvi számla:"), range);
    form->addRow(CBkulonlap);
    form->addRow(CBkiirni);
    form->addRow(chbHalmoz);
    form->addRow(stamp);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch();
    layout->addLayout(MakeButtonRow({BtnOK, BtnBezaras}));

    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(BtnBezaras, &QPushButton::clicked, this, [this] { reject(); });
    for (QRadioButton *rb : {Rbteljes, RbMszos, rbTeljdat})
        connect(rb, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                ScopeChanged();
        });
    connect(CBForma, &QComboBox::currentIndexChanged, this, [this] { OutputChanged(); });
    connect(EditEv, &QSpinBox::editingFinished, this, [this] { EditEvExit(); });
    ScopeChanged();
    OutputChanged();
    PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
    SetHelpContext(this, kHelpContext);
}

void TFormKivonat::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_activated)
        return;
    m_activated = true;
    const int year = ProgramSettings().CurrentYear.toInt();
    if (year >= 1900 && year <= 2300)
        EditEv->setValue(year);
    EditEvExit();
    EditEv->setFocus();
}

void TFormKivonat::EditEvExit()
{
    try {
        if (!m_company.Connected())
            m_company.Connect();
        LabelutsoHalm->setText(LastAccumulationStamp(m_company, EditEv->value()));
    } catch (const EMessageError &e) {
        ShowError(e.Message());
    }
}

void TFormKivonat::ScopeChanged()
{
    const TrialBalanceScope scope = Scope();
    EditHoTol->setEnabled(scope == TrialBalanceScope::Full);
    EditHoig->setEnabled(scope == TrialBalanceScope::Full);
    EditMszMaszk->setEnabled(scope == TrialBalanceScope::WorkNumber);
    editTeljdat1->setEnabled(scope == TrialBalanceScope::PerformanceDate);
    editTeljdat2->setEnabled(scope == TrialBalanceScope::PerformanceDate);
}

void TFormKivonat::OutputChanged()
{
    const bool detailed = CBForma->currentIndex() == Detailed;
    CBNullaNem->setEnabled(detailed);
    EditFKSZ1->setEnabled(detailed);
    EditFKSZ2->setEnabled(detailed);
    CBkulonlap->setEnabled(detailed);
    if (!detailed) {
        EditFKSZ1->setText(kAllAccountsFrom);
        EditFKSZ2->setText(kAllAccountsTo);
    }
}

TrialBalanceScope TFormKivonat::Scope() const
{
    if (RbMszos->isChecked())
        return TrialBalanceScope::WorkNumber;
    if (rbTeljdat->isChecked())
        return TrialBalanceScope::PerformanceDate;
    return TrialBalanceScope::Full;
}

TrialBalanceRequest TFormKivonat::Request() const
{
    TrialBalanceRequest r;
    r.year = EditEv->value();
    r.firstMonth = EditHoTol->value();
    r.lastMonth = EditHoig->value();
    r.scope = Scope();
    r.sourceTable = r.scope == TrialBalanceScope::Full
                        ? LedgerTable
                        : TrialBalanceWorkTable(ProgramSettings().WorkstationKey);
    r.mask = r.scope == TrialBalanceScope::WorkNumber ? EditMszMaszk->text().trimmed() : QString();
    r.dateFrom = DateToText(editTeljdat1->Value());
    r.dateTo = DateToText(editTeljdat2->Value());
    r.listDate = dateEditKelte->Value();
    r.withoutZeroRows = CBNullaNem->isChecked();
    r.accountFrom = EditFKSZ1->text().trimmed();
    r.accountTo = EditFKSZ2->text().trimmed();
    r.classPerPage = CBkulonlap->isChecked();
    r.printStamp = CBkiirni->isChecked();
    return r;
}

void TFormKivonat::Accumulate(const TrialBalanceRequest &request)
{
    switch (request.scope) {
    case TrialBalanceScope::Full:
        if (chbHalmoz->isChecked())
            ShowLedgerAccumulation(m_company, request.year, this);
        break;
    case TrialBalanceScope::WorkNumber:
        AccumulateByWorkNumber(m_company, request.year, request.mask, request.sourceTable);
        break;
    case TrialBalanceScope::PerformanceDate:
        AccumulateByPerformanceDate(m_company, request.year, request.dateFrom, request.dateTo,
                                    request.sourceTable);
        break;
    }
}

void TFormKivonat::Output(const TrialBalanceRequest &request)
{
    switch (CBForma->currentIndex()) {
    case OnScreen: {
        TFormKivonatlek view(m_company, this);
        view.Year = QString::number(request.year);
        view.FirstMonth = request.firstMonth;
        view.LastMonth = request.lastMonth;
        view.Mask = request.mask;
        view.SourceTable = request.sourceTable;
        view.Caption = ViewCaption(request);
        ExecModal(view);
        break;
    }
    case Detailed: {
        TFormKivonatrep report(m_company);
        report.RunDetailedList(request, CurrentListingTarget());
        break;
    }
    case Classes: {
        TFormKivonatrep report(m_company);
        report.RunClassList(request, CurrentListingTarget());
        break;
    }
    case ChartOutput: {
        TFormKivGr chart(m_company, this);
        chart.EditEv->setValue(request.year);
        chart.EditHoTol->setValue(request.firstMonth);
        chart.EditHoig->setValue(request.lastMonth);
        chart.RunAtOnce = true;
        ExecModal(chart);
        break;
    }
    }
}

QString TFormKivonat::ViewCaption(const TrialBalanceRequest &request) const
{
    QString caption = QStringLiteral("Fök.kivonat  Utolsó halmozás:") + request.stamp;
    if (request.scope == TrialBalanceScope::PerformanceDate)
        caption += QStringLiteral(" TELJESÍTÉS SZERINT");
    return caption;
}

void TFormKivonat::BtnOKClick()
{
    if (EditHoTol->value() > EditHoig->value()) {
        ShowError(QStringLiteral("A hónap megadása hibás!"));
        EditHoTol->setFocus();
        return;
    }
    TrialBalanceRequest request = Request();
    try {
        Accumulate(request);
        request.stamp = LastAccumulationStamp(m_company, request.year);
        LabelutsoHalm->setText(request.stamp);
        Output(request);
    } catch (const EMessageError &e) {
        ShowError(e.Message());
    }
    // The work table of a work-number list lives for that list only.
    if (request.scope == TrialBalanceScope::WorkNumber) {
        try {
            DropWorkTable(m_company, request.sourceTable);
        } catch (const EMessageError &e) {
            ShowError(e.Message());
        }
    }
    EditEv->setFocus();
}

void ShowTrialBalance(TUniSQLDatabase &company, QWidget *parent)
{
    TFormKivonat form(company, parent);
    ExecModal(form);
}

} // namespace wz
