#include "yearend/cash/formpnzjelrep.h"

#include "core/controls/dateedit.h"
#include "core/forms/formkeyboard.h"
#include "core/forms/formwidgets.h"
#include "core/forms/opendocument.h"
#include "core/platform/paths.h"
#include "core/report/reportprinterstart.h"
#include "core/settings/biginifile.h"
#include "core/settings/programsettings.h"
#include "core/text/fileutils.h"
#include "core/text/textfile.h"
#include "listings/journallists/listformparts.h"
#include "masterdata/accounts/formtukor.h"
#include "masterdata/listings/formlistings.h"
#include "masterdata/listings/listframe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace wz {

namespace {

const QString kSection = QStringLiteral("PJELENT");

QLineEdit *AccountEdit(QDialog *form, const char *name, QPushButton *&button, const char *buttonName,
                       const std::function<void()> &choose, QHBoxLayout *&row)
{
    auto *edit = new TChooserEdit<QLineEdit>(form, choose);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(8);
    edit->setMaximumWidth(90);
    button = MakeFormButton(form, buttonName, QStringLiteral("F2"));
    QObject::connect(button, &QPushButton::clicked, form, choose);
    row = new QHBoxLayout;
    row->addWidget(edit);
    row->addWidget(button);
    row->addStretch();
    return edit;
}

QString SettingsFile()
{
    const TProgramSettings &s = ProgramSettings();
    return CashReportSettingsFile(s.ProgramDir, s.CompanyAlias);
}

} // namespace

TFormPnzjelRep::TFormPnzjelRep(TUniSQLDatabase &company, bool basic, QWidget *parent)
    : QDialog(parent), m_company(company), m_basic(basic)
{
    setObjectName(basic ? QStringLiteral("FormPnzjelRepA") : QStringLiteral("FormPnzjelRep"));
    setWindowTitle(basic ? QStringLiteral("Alap Pénztár jelentő (nem von össze biz.számra)")
                         : QStringLiteral("Pénztár jelentő"));
    MakeListButtons(this, BTnOk, BtnBezaras);
    BTnOk->setObjectName(QStringLiteral("BTnOk"));
    QHBoxLayout *cashRow = nullptr;
    QHBoxLayout *closingRow = nullptr;
    EditFksz = AccountEdit(this, "EditFksz", SBtnFksz, "SBtnFksz", [this] { SBtnFkszClick(); },
                           cashRow);
    EditZaro = AccountEdit(this, "EditZaro", SpeedButtonZaro, "SpeedButtonZaro",
                           [this] { SpeedButtonZaroClick(); }, closingRow);
    QHBoxLayout *dates = MakeListDateRange(this, dateEditTol, dateEditIg);
    CBpenznem = new QComboBox(this);
    CBpenznem->setObjectName(QStringLiteral("CBpenznem"));
    dateEditKelte = MakeListDateEdit(this, "dateEditKelte");
    SpinHossz = nullptr;
    CBkerekit = new QCheckBox(QStringLiteral("Egészre kerekitve"), this);
    CBkerekit->setObjectName(QStringLiteral("CBkerekit"));
    CBkerekit->setChecked(true);
    connect(CBpenznem, &QComboBox::currentTextChanged, this, [this] { CBpenznemExit(); });

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Pénztár főkönyvi számlaszám:"), cashRow);
    form->addRow(QStringLiteral("Záró mérleg számla:"), closingRow);
    form->addRow(QStringLiteral("Időszak:"), dates);
    form->addRow(QStringLiteral("Pénznem:"), CBpenznem);
    form->addRow(QStringLiteral("Lista kelte:"), dateEditKelte);
    if (!basic) {
        SpinHossz = MakeSpinBox(this, "SpinHossz", 1, 10, 10);
        auto *row = new QHBoxLayout;
        row->addWidget(new QLabel(QStringLiteral("A"), this));
        row->addWidget(SpinHossz);
        row->addWidget(new QLabel(
            QStringLiteral("hosszan egyforma bizonylatszámú tételeket összeadva"), this));
        form->addRow(row);
    }
    form->addRow(CBkerekit);

    PanelHiba = new QWidget(this);
    PanelHiba->setObjectName(QStringLiteral("PanelHiba"));
    ListBoxHiba = new QListWidget(PanelHiba);
    ListBoxHiba->setObjectName(QStringLiteral("ListBoxHiba"));
    Button1 = MakeFormButton(PanelHiba, "Button1", QStringLiteral("Tovább"));
    Button2 = MakeFormButton(PanelHiba, "Button2", QStringLiteral("Nyomtat"));
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    auto *panel = new QVBoxLayout(PanelHiba);
    panel->addWidget(ListBoxHiba);
    panel->addLayout(MakeButtonRow({Button1, Button2}));
    PanelHiba->hide();
    form->addRow(PanelHiba);

    connect(BTnOk, &QPushButton::clicked, this, [this] { BTnOkClick(); });
    FinishListForm(this, form, BTnOk, BtnBezaras, 2450);

    const TBigIniFile ini(SettingsFile());
    EditFksz->setText(ini.ReadString(kSection, QStringLiteral("FKSZ"), QStringLiteral("3811")));
    EditZaro->setText(ini.ReadString(kSection, QStringLiteral("ZARO"), QStringLiteral("492")));
    if (SpinHossz) {
        const QString voucherLength =
            ini.ReadString(QStringLiteral("P1"), QStringLiteral("BSZHOSSZ"), QStringLiteral("10"));
        bool ok = false;
        const int length =
            ini.ReadString(kSection, QStringLiteral("BSZHOSSZ"), voucherLength).trimmed().toInt(&ok);
        SpinHossz->setValue(ok ? length : 10);
    }
}

void TFormPnzjelRep::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TFormPnzjelRep::FormActivate()
{
    QStringList currencies;
    LoadStringsFromFile(currencies, ProgramPath(QStringLiteral("Penzek.ini")));
    currencies.removeAll(QString());
    if (!currencies.contains(QStringLiteral("HUF")))
        currencies.prepend(QStringLiteral("HUF"));
    CBpenznem->blockSignals(true);
    CBpenznem->clear();
    CBpenznem->addItems(currencies);
    CBpenznem->setCurrentText(QStringLiteral("HUF"));
    CBpenznem->blockSignals(false);
    ResetListDateRange(dateEditTol, dateEditIg);
    dateEditKelte->SetValue(QDate::currentDate());
    EditFksz->setFocus();
}

void TFormPnzjelRep::CBpenznemExit()
{
    CBkerekit->setChecked(CBpenznem->currentText().trimmed() == QLatin1String("HUF"));
}

void TFormPnzjelRep::SBtnFkszClick()
{
    const QString code = ChooseAccount(m_company, QString::number(dateEditTol->Value().year()));
    if (!code.isEmpty())
        EditFksz->setText(code);
    EditFksz->setFocus();
}

void TFormPnzjelRep::SpeedButtonZaroClick()
{
    const QString code = ChooseAccount(m_company, QString::number(dateEditTol->Value().year()));
    if (!code.isEmpty())
        EditZaro->setText(code);
    EditZaro->setFocus();
}

CashReportRequest TFormPnzjelRep::Request() const
{
    CashReportRequest r;
    r.cashAccount = EditFksz->text().trimmed();
    r.closingAccount = EditZaro->text().trimmed();
    r.from = dateEditTol->Value();
    r.to = dateEditIg->Value();
    r.listDate = dateEditKelte->Value();
    r.currency = CBpenznem->currentText().trimmed();
    r.numberLength = SpinHossz ? SpinHossz->value() : 99;
    r.rounded = CBkerekit->isChecked();
    r.basic = m_basic;
    r.workstationKey = ProgramSettings().WorkstationKey;
    r.today = QDate::currentDate();
    return r;
}

void TFormPnzjelRep::StoreInputs()
{
    TBigIniFile ini(SettingsFile());
    if (SpinHossz)
        ini.WriteString(kSection, QStringLiteral("BSZHOSSZ"), QString::number(SpinHossz->value()));
    ini.WriteString(kSection, QStringLiteral("FKSZ"), EditFksz->text().trimmed());
    ini.WriteString(kSection, QStringLiteral("ZARO"), EditZaro->text().trimmed());
    MakeFolderIfMissing(CompanyFolder());
    ini.UpdateFile();
}

void TFormPnzjelRep::BTnOkClick()
{
    m_errors.clear();
    ListBoxHiba->clear();
    PanelHiba->hide();
    StoreInputs();
    const CashReportRequest request = Request();
    CashReportResult result;
    if (!RunListWrite(m_company, [&] {
            result = WriteCashReport(m_company, request, CurrentListingTarget());
        }))
        return;
    if (result.errors == 0) {
        Print();
        return;
    }
    m_errors = result.errorList;
    ListBoxHiba->addItems(m_errors);
    PanelHiba->show();
}

void TFormPnzjelRep::Print()
{
    StartListPrinter(CurrentListingTarget(), kCashReportName);
    accept();
}

void TFormPnzjelRep::Button1Click()
{
    PanelHiba->hide();
    Print();
}

void TFormPnzjelRep::Button2Click()
{
    const QString file = ProgramSettings().PrivateDir + kCashErrorFile;
    if (SaveCashErrorList(m_errors, file))
        OpenWithDefaultApp(file);
}

} // namespace wz
