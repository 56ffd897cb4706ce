#include "mainwindow/backup/formujrasz.h"

#include "core/forms/dialogs.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "core/platform/paths.h"
#include "core/settings/programsettings.h"
#include "core/settings/stylesettings.h"
#include "core/sql/sqlerror.h"
#include "mainwindow/backup/reorganisation.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace wz {

namespace {

constexpr int kUjraszHelpContext = 2100;

} // namespace

TFormUjrasz::TFormUjrasz(TUniSQLDatabase &company, TUniSQLDatabase &master, QWidget *parent)
    : QDialog(parent), m_company(company), m_master(master)
{
    setObjectName(QStringLiteral("FormUjrasz"));
    setWindowTitle(QStringLiteral("Adatbázis ujraszervezés"));
    auto *layout = new QVBoxLayout(this);
    int n = 0;
    for (const char *text : {"Cég adatbázis Indexek törlése", "Cég adatbázis ujraindexelése",
                             "Törzs adatbázis indexek törlése", "Törzs adatbázis ujraindexelése"}) {
        auto *l = new QLabel(QString::fromUtf8(text), this);
        l->setObjectName(QStringLiteral("LabelStep%1").arg(++n));
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        layout->addWidget(l);
        StepLabels << l;
    }
    LabelProgress = new QLabel(this);
    LabelProgress->setObjectName(QStringLiteral("LabelProgress"));
    LabelProgress->setMinimumWidth(LabelProgress->fontMetrics().averageCharWidth() * 50);
    layout->addWidget(LabelProgress);
    layout->addStretch(1);
    resize(sizeHint());
    PrepareForm(this, StyleSettings().NormalSzin, StyleSettings().NBetuSzin);
    SetHelpContext(this, kUjraszHelpContext);
}

void TFormUjrasz::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_started) {
        m_started = true;
        QTimer::singleShot(0, this, [this] { Run(); });
    }
}

void TFormUjrasz::Run()
{
    ReorganisationSteps steps;
    steps.started = [this](int step) {
        SetTextColour(StepLabels[step], Qt::red);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    steps.done = [this](int step) {
        SetTextColour(StepLabels[step], QColor(0, 128, 0));
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        StepLabels[step]->setText(StepLabels[step]->text() + QStringLiteral(" \u2714"));
    };
    steps.progress = [this](const QString &text) {
        LabelProgress->setText(text);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    QStringList failed;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        const QString programDir = ProgramSettings().ProgramDir;
        failed = ReorganiseDatabases(
            m_company, m_master, programDir,
            FeatureFileExists(QStringLiteral("velmorapkieg.exe"), programDir), steps);
    } catch (const std::exception &e) {
        QApplication::restoreOverrideCursor();
        const auto *m = dynamic_cast<const EMessageError *>(&e);
        ShowError(m ? m->Message() : QString::fromLocal8Bit(e.what()));
        return;
    }
    QApplication::restoreOverrideCursor();
    if (!failed.isEmpty())
        ShowInfo(QStringLiteral("Nem sikerült végrehajtani:\n") + failed.join(QLatin1Char('\n')),
                 QStringLiteral("FIGYELEM"));
    QTimer::singleShot(1000, this, [this] { accept(); });
}

void ShowReorganisation(TUniSQLDatabase &company, TUniSQLDatabase &master, QWidget *parent)
{
    TFormUjrasz form(company, master, parent);
    ExecModal(form);
}

} // namespace wz
