#include "yearend/optionprogramform.h"

#include "core/db/formdb.h"
#include "core/forms/dialogs.h"
#include "core/forms/formsetup.h"
#include "core/forms/librarytranslation.h"
#include "core/forms/messages.h"
#include "core/platform/instancelock.h"
#include "core/settings/programsettings.h"
#include "core/sql/sqlerror.h"
#include "masterdata/operators/programlogin.h"
#include "masterdata/services/masterdataservices.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

namespace wz {

int ShowFunctionForm(QDialog &form)
{
    form.setWindowState(form.windowState() & ~Qt::WindowMinimized);
    QTimer::singleShot(0, &form, [&form] {
        form.raise();
        form.activateWindow();
    });
    return ExecModal(form);
}

TOptionProgramForm::TOptionProgramForm(const QStringList &arguments, TFormDB *dataModule,
                                       QWidget *parent)
    : QWidget(parent, Qt::Window), EndProgram([] { QCoreApplication::exit(0); }),
      m_arguments(arguments), m_db(dataModule)
{
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    MainLayout = new QVBoxLayout(this);
    MainLayout->addWidget(Panel1);
    MainLayout->addStretch(1);
}

QPushButton *TOptionProgramForm::Button(const QString &name) const
{
    return Panel1->findChild<QPushButton *>(name);
}

const OptionFunction *TOptionProgramForm::FunctionOfKeyword(const QString &keyword) const
{
    for (const OptionFunction &f : Functions)
        if (!f.keyword.isEmpty() && f.keyword == keyword)
            return &f;
    return nullptr;
}

OptionFunction *TOptionProgramForm::FunctionOfButton(const QString &button)
{
    for (OptionFunction &f : Functions)
        if (!f.button.isEmpty() && f.button == button)
            return &f;
    return nullptr;
}

void TOptionProgramForm::BuildPanel(int columns, const QStringList &order)
{
    QStringList buttons = order;
    if (buttons.isEmpty())
        for (const OptionFunction &f : Functions)
            if (!f.button.isEmpty())
                buttons.append(f.button);
    auto *grid = new QGridLayout(Panel1);
    int i = 0;
    for (const QString &name : buttons) {
        const OptionFunction *row = FunctionOfButton(name);
        if (!row)
            continue;
        auto *button = new QPushButton(row->caption, Panel1);
        button->setObjectName(name);
        // The row is looked up at the click: a test may have given it a
        // stand-in opener meanwhile.
        connect(button, &QPushButton::clicked, this, [this, name] {
            if (const OptionFunction *f = FunctionOfButton(name))
                RunFunction(*f);
        });
        grid->addWidget(button, i / columns, i % columns);
        ++i;
    }
}

void TOptionProgramForm::UpdateButtons()
{
    // A hidden button stays disabled: its function is reached by its keyword only.
    for (const OptionFunction &f : Functions)
        if (QPushButton *b = f.button.isEmpty() ? nullptr : Button(f.button))
            b->setEnabled(bool(f.opener) && !b->isHidden());
}

void TOptionProgramForm::ConnectDataModule()
{
    if (!m_db)
        return;
    for (TUniSQLDatabase *db : {&m_db->DB0, &m_db->DB1}) {
        if (db->Connected())
            continue;
        try {
            db->Connect();
        } catch (const EMessageError &) {
            // The function forms meet a missing server in their own queries.
        }
    }
}

void TOptionProgramForm::SetTemplateFolderAndWorkDate()
{
    TProgramSettings &s = ProgramSettings();
    s.TemplateFolderOverride = s.PrivateDir;
    SetWorkDate(QDate::currentDate());
}

void TOptionProgramForm::FirstActivationSteps()
{
    if (!m_firstActivation)
        return;
    // Cleared first: the forms shown from here activate the main form again.
    m_firstActivation = false;
    if (!Keyword().isEmpty())
        setWindowState(windowState() | Qt::WindowMinimized);
    if (!LoginStartedProgram(Company(), FunctionOwner()))
        return;
    if (Keyword().isEmpty())
        return;
    if (const OptionFunction *f = FunctionOfKeyword(Keyword()))
        RunFunction(*f);
    else
        UnknownKeyword();
}

void TOptionProgramForm::RunFunction(const OptionFunction &function)
{
    if (!function.opener) {
        UnknownKeyword();
        return;
    }
    if (function.adminOnly && !RequireAdministratorRight()) {
        // Nothing was opened: a keyword's program has nothing left to do.
        if (!Keyword().isEmpty())
            End();
        return;
    }
    try {
        function.opener(Company(), FunctionOwner());
    } catch (const EMessageError &e) {
        ShowError(e.Message());
    }
    Finish(function);
}

void TOptionProgramForm::Finish(const OptionFunction &function)
{
    if (function.closesCompany && m_db)
        m_db->DB1.Disconnect();
    switch (function.after) {
    case AfterClose::End:
        End();
        break;
    case AfterClose::Stays:
        break;
    case AfterClose::CloseIfKeyword:
        if (!Keyword().isEmpty())
            close();
        break;
    case AfterClose::Restart:
        Restart();
        break;
    }
}

void TOptionProgramForm::ShowUnknownKeywordMessage()
{
    ShowError(QStringLiteral("Ez a funkció"),
              QStringLiteral("a jelenlegi prg. változatban nem használható"));
}

void TOptionProgramForm::UnknownKeyword()
{
    ShowUnknownKeywordMessage();
    End();
}

void TOptionProgramForm::End()
{
    if (m_ended)
        return;
    m_ended = true;
    if (EndProgram)
        EndProgram();
}

TUniSQLDatabase &TOptionProgramForm::Company()
{
    // Without a data module the forms meet an unconnected company.
    static TUniSQLDatabase none;
    return m_db ? m_db->DB1 : none;
}

QWidget *TOptionProgramForm::FunctionOwner()
{
    return isMinimized() ? nullptr : this;
}

bool TOptionProgramForm::event(QEvent *e)
{
    // The first showing counts as an activation: without a window manager a
    // window is shown but never activated.
    const bool firstShow = e->type() == QEvent::Show && m_firstActivation;
    if ((e->type() == QEvent::WindowActivate || firstShow) && !m_ended)
        QTimer::singleShot(0, this, [this] {
            if (m_activating || m_ended)
                return;
            m_activating = true;
            try {
                FormActivate();
            } catch (const EMessageError &e) {
                ShowError(e.Message());
            } catch (const std::exception &e) {
                ShowError(QString::fromLocal8Bit(e.what()));
            }
            m_activating = false;
        });
    return QWidget::event(e);
}

void TOptionProgramForm::closeEvent(QCloseEvent *e)
{
    QWidget::closeEvent(e);
    End();
}

int ExecOptionProgram(const QString &programName, const QString &title,
                      const OptionFormMaker &makeForm)
{
    InstallFormPrompts();
    InstallLibraryTranslations();
    InstallMasterDataServices();
    SetApplicationHelpFile(QStringLiteral("Wzuno.hlp"));
    // One copy per workstation: a second one ends before it connects or
    // shows anything.
    InstanceLock instance(programName);
    try {
        if (!RunSingleInstanceStartup(StartupInputs::FromSystem(), instance))
            return 0;
    } catch (const std::exception &e) {
        ShowError(QString::fromLocal8Bit(e.what()));
        return 1;
    }
    QApplication::setApplicationName(title);
    const std::unique_ptr<TOptionProgramForm> mainForm =
        makeForm(QApplication::arguments().mid(1), FormDB());
    mainForm->Instance = &instance;
    SetMainForm(mainForm.get());
    mainForm->show();
    return QApplication::exec();
}

} // namespace wz
