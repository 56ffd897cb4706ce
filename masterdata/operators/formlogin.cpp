#include "masterdata/operators/formlogin.h"

#include "core/forms/formkeyboard.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "core/platform/prompts.h"
#include "core/settings/programsettings.h"
#include "core/settings/stylesettings.h"
#include "core/sql/sqlerror.h"
#include "core/sql/unisqldatabase.h"
#include "masterdata/operators/loginfile.h"
#include "masterdata/operators/operators.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace wz {

std::function<void()> &LoginCompanyListHook()
{
    static std::function<void()> hook;
    return hook;
}

TFormLogin::TFormLogin(TUniSQLDatabase &company, QWidget *parent)
    : QDialog(parent), m_company(company)
{
    setObjectName(QStringLiteral("FormLogin"));
    setWindowTitle(QStringLiteral("Bejelentkezés"));
    // No close box: the form is left through its own buttons only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    EditKod = MakeLineEdit(this, "EditKod", 10);
    EditJelszo = MakeLineEdit(this, "EditJelszo");
    EditJelszo->setEchoMode(QLineEdit::Password);
    LabelJelszoValtoztatas = new QLabel(QStringLiteral("Jelszó változtatás"), this);
    LabelJelszoValtoztatas->setObjectName(QStringLiteral("LabelJelszoValtoztatas"));
    QPalette blue = LabelJelszoValtoztatas->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    LabelJelszoValtoztatas->setPalette(blue);
    LabelJelszoValtoztatas->setCursor(Qt::PointingHandCursor);
    LabelJelszoValtoztatas->installEventFilter(this);
    LabelUjJelszo = new QLabel(QStringLiteral("Új jelszó:"), this);
    EditUjJelszo = MakeLineEdit(this, "EditUjJelszo");
    EditUjJelszo->setEchoMode(QLineEdit::Password);
    LabelUjJelszo->hide();
    EditUjJelszo->hide();
    BtnOK = MakeDialogButton(this, "BtnOK", QStringLiteral("&Rendben"));
    BtnBezar = MakeDialogButton(this, "BtnBezar", QStringLiteral("&Bezárás/Kijelentkezés"));
    BtnCegek = MakeDialogButton(this, "BtnCegek", QStringLiteral("&Cégek"));
    BtnCegek->setEnabled(bool(LoginCompanyListHook()));

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Kód:"), EditKod);
    fields->addRow(QStringLiteral("Jelszó:"), EditJelszo);
    fields->addRow(QString(), LabelJelszoValtoztatas);
    fields->addRow(LabelUjJelszo, EditUjJelszo);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BtnCegek);
    buttons->addStretch();
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnBezar);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    connect(EditKod, &QLineEdit::editingFinished, this,
            [this] { EditKod->setText(EditKod->text().toUpper()); });
    connect(BtnOK, &QPushButton::clicked, this, &TFormLogin::BtnOKClick);
    connect(BtnBezar, &QPushButton::clicked, this, &TFormLogin::BtnBezarClick);
    connect(BtnCegek, &QPushButton::clicked, this, &TFormLogin::BtnCegekClick);
    KeysOf(this).ok = BtnOK;
    KeysOf(this).cancel = BtnBezar;
    PrepareForm(this, StyleSettings().NormalSzin, StyleSettings().NBetuSzin);
}

TFormLogin::~TFormLogin()
{
    // The code field loses the focus while the children are deleted: its
    // handler must not run on the form that is already gone.
    disconnect(EditKod, nullptr, this, nullptr);
}

QString TFormLogin::Code() const
{
    return EditKod->text().trimmed().toUpper();
}

void TFormLogin::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TFormLogin::FormActivate()
{
    SetHelpContext(this, 3850);
    BtnOK->setText(OkButtonCaption());
    const QString recent = RecentLoginCode(LoginFilePath(), Now());
    if (!recent.isEmpty()) {
        EditKod->setText(recent);
        EditJelszo->clear();
    }
    EditKod->setFocus();
}

bool TFormLogin::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == LabelJelszoValtoztatas && event->type() == QEvent::MouseButtonRelease) {
        ShowNewPassword();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFormLogin::ShowNewPassword()
{
    LabelUjJelszo->show();
    EditUjJelszo->show();
}

void TFormLogin::BtnOKClick()
{
    EditKod->setText(Code()); // as leaving the field does
    std::optional<OperatorLogin> login;
    try {
        if (!m_company.Connected())
            m_company.Connect();
        login = CheckOperatorLogin(m_company, Code(), EditJelszo->text(),
                                   ProgramSettings().AdminPassword);
    } catch (const EMessageError &e) {
        ShowError(e.Message());
        return;
    }
    if (!login) {
        ShowError(QStringLiteral("Hibás kód vagy jelszó"));
        EditKod->setFocus();
        return;
    }
    m_rights = login->rights;
    WriteLoginFile(LoginFilePath(), login->code, Now());
    ProgramSettings().UserRights = login->RightsBits();
    if (!EditUjJelszo->isHidden()) {
        if (EditUjJelszo->text().isEmpty()) {
            ShowError(QStringLiteral("Új jelszót meg kell adni!"));
            EditUjJelszo->setFocus();
            return;
        }
        try {
            SetOperatorPassword(m_company, login->code, EditUjJelszo->text());
        } catch (const EMessageError &e) {
            ShowError(e.Message());
            return;
        }
        ShowInfo(QStringLiteral("Jelszó módosítva."), windowTitle());
    }
    accept();
}

void TFormLogin::BtnCegekClick()
{
    // The workstation's company may have no operator for this user (a new
    // company, say): another one is chosen, and the login checks its
    // operators, made ready for it as the start-up does.
    if (!LoginCompanyListHook())
        return;
    const QString before = m_company.Databasename;
    LoginCompanyListHook()();
    if (m_company.Databasename == before)
        return;
    try {
        if (!m_company.Connected())
            m_company.Connect();
        PrepareOperatorsForLogin(m_company);
    } catch (const EMessageError &e) {
        ShowError(e.Message());
    }
    EditJelszo->clear();
    EditKod->setFocus();
}

void TFormLogin::BtnBezarClick()
{
    DeleteLoginFile(LoginFilePath());
    platformPrompts().endProgram(0);
}

} // namespace wz
