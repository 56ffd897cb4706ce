#include "masterdata/worknumbers/formmszok.h"

#include "core/forms/dialogs.h"
#include "core/forms/messages.h"
#include "core/settings/biginifile.h"
#include "core/settings/programsettings.h"
#include "core/sql/sqlerror.h"
#include "core/text/fileutils.h"
#include "masterdata/common/askyear.h"
#include "masterdata/common/listinghooks.h"
#include "masterdata/worknumbers/worknumberaccounts.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace wz {

namespace {

constexpr int kMszokHelpContext = 3800;
const QString kWrongInput = QStringLiteral("HIBÁS KITÖLTÉS!");

bool StrictSetting()
{
    const TBigIniFile ini(CompanySettingsPath());
    return ini.ReadYesNo(QStringLiteral("MSZ"), QStringLiteral("SZIGORU"), true);
}

} // namespace

TFormMszok::TFormMszok(TUniSQLDatabase &company, int year, bool chooser, QWidget *parent)
    : TYearCodeForm(company, year, QStringLiteral("MUNKASZA"), QStringLiteral("GYAZON"),
                    {QStringLiteral("Év"), QStringLiteral("Munkaszám"), QStringLiteral("Számla"),
                     QStringLiteral("Számla megn."),
                     QStringLiteral("Már van ilyen Munkaszám ebben az évben!"),
                     QStringLiteral("Munkaszám nem lehet üres!")},
                    parent)
{
    setObjectName(QStringLiteral("FormMszok"));
    setWindowTitle(
        (chooser ? QStringLiteral("Munkaszám választás ") : QStringLiteral("Munkaszámok ")) +
        QString::number(year));
    BtnLista->setText(QStringLiteral("Lista"));
    ConnectListing(&MasterDataListings::workNumbers, year);

    CheckSzigoru = new QCheckBox(QStringLiteral("Csak a tmunkaszám "), this);
    CheckSzigoru->setObjectName(QStringLiteral("CheckSzigoru"));
    CheckSzigoru->setChecked(StrictSetting());
    auto *strictRow = new QHBoxLayout;
    strictRow->addWidget(CheckSzigoru);
    strictRow->addWidget(new QLabel(QStringLiteral("táblában szereplőre"), this));
    strictRow->addWidget(new QLabel(QStringLiteral("lehet könyvelni."), this));
    strictRow->addStretch();
    MainLayout->insertLayout(2, strictRow);

    MemoFksz = new QPlainTextEdit(EditPanel);
    MemoFksz->setObjectName(QStringLiteral("MemoFksz"));
    MemoFksz->setTabChangesFocus(true);
    MemoFksz->setFixedHeight(MemoFksz->fontMetrics().height() * 4 + 10);
    EditLayout->addWidget(new QLabel(QStringLiteral("Főkönyvi számlák"), EditPanel), 3, 0);
    EditLayout->addWidget(MemoFksz, 3, 1, 1, 2);
    setTabOrder(CheckZart, MemoFksz);

    SetChooser(chooser);
    FormCreate(kMszokHelpContext);
}

void TFormMszok::ShowRecord()
{
    TYearCodeForm::ShowRecord();
    EditKod->setReadOnly(Mode() != EditMode::New);
    const QString code = EditKod->text();
    QString accounts;
    if (!code.isEmpty()) {
        try {
            accounts = WorkNumberAccounts(Database, m_year, code);
        } catch (const EMessageError &e) {
            ShowError(e.Message());
        }
    }
    MemoFksz->setPlainText(accounts);
}

bool TFormMszok::CodeTaken(const QString &code)
{
    return WorkNumberExists(Database, m_year, code);
}

bool TFormMszok::CheckEdit(EditMode mode)
{
    if (!TYearCodeForm::CheckEdit(mode))
        return false;
    const QString code = EditedCode();
    const int year = EditEv->text().trimmed().toInt();
    const WorkNumberAccountList accounts =
        CheckWorkNumberAccounts(Database, year, MemoFksz->toPlainText());
    if (!accounts.ok) {
        ErrorBox(accounts.message, kWrongInput);
        MemoFksz->setFocus();
        return false;
    }
    StoreWorkNumberAccounts(Database, year, code, accounts.items);
    MemoFksz->setPlainText(WorkNumberAccounts(Database, year, code));
    return true;
}

void TFormMszok::BeforeClose()
{
    // The running program keeps the value it read when the company was opened.
    const QString path = CompanySettingsPath();
    MakeFolderIfMissing(QFileInfo(path).path());
    TBigIniFile ini(path);
    ini.WriteYesNo(QStringLiteral("MSZ"), QStringLiteral("SZIGORU"), CheckSzigoru->isChecked());
    ini.UpdateFile();
}

void ShowWorkNumbers(TUniSQLDatabase &company)
{
    const QString year = AskYear(QStringLiteral("Munkaszámok kezelése"));
    if (year.isEmpty())
        return;
    TFormMszok form(company, year.toInt(), false);
    form.ExecList();
}

QString ChooseWorkNumber(TUniSQLDatabase &company, const QString &year)
{
    if (year.trimmed().isEmpty())
        return QString();
    TFormMszok form(company, year.trimmed().toInt(), true);
    if (form.ExecList() != QDialog::Accepted)
        return QString();
    return form.ChosenCode();
}

} // namespace wz
