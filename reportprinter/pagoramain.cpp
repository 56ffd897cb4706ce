#include "reportprinter/pagoramain.h"

#include "core/forms/formsetup.h"
#include "core/forms/messages.h"
#include "core/reportfiles/reportfiles.h"
#include "reportprinter/ftpreview.h"
#include "reportprinter/previewform.h"
#include "reportprinter/templatereader.h"
#include "reportprinter/templatesurface.h"
#include "reportprinter/textviewer.h"
#include "reportprinter/workbookexport.h"

#include <QApplication>
#include <QScrollArea>
#include <QTimer>
#include <QMenuBar>
#include <QToolBar>

TFormPagoraMain::TFormPagoraMain(const QString &prog, const QStringList &arguments, QWidget *parent)
    : QMainWindow(parent), program(prog), commandLine(TPagoraCommandLine::Parse(arguments))
{
    setObjectName(QStringLiteral("FormPagoraMain"));
    setWindowTitle(QStringLiteral("XSL Szerkesztő"));
    resize(800, 600);
    toolBar = addToolBar(QStringLiteral("ToolBar1"));
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    surface = new QScrollArea(this);
    surface->setObjectName(QStringLiteral("Surface"));
    editSurface = new TTemplateSurface(model);
    surface->setWidget(editSurface);
    surface->setBackgroundRole(QPalette::Base);
    setCentralWidget(surface);
    buildEditor();
    timer1 = new QTimer(this);
    timer1->setSingleShot(true);
    timer1->setInterval(1000);
    connect(timer1, &QTimer::timeout, this, &TFormPagoraMain::Timer1Timer);

    wz::PrepareFormKeepColors(this);
    const QString folder = commandLine.mode == TPagoraMode::PrinterSetup
                               ? commandLine.folderA
                               : PreviewFolderOf(commandLine.dataFile);
    store = std::make_unique<TFtPreview>(folder);
    store->XlsHook = reportprinter::ExportReportToWorkbook;
    store->WorkbookReportIds = reportprinter::WorkbookReportIds;
    preview = std::make_unique<TFormFtPreview>(store.get());
    scale = TMergeScale::FromSettings(preview->Settings());
    merge = std::make_unique<TReportMerge>(tpl, scale);
}

TFormPagoraMain::~TFormPagoraMain() = default;

void TFormPagoraMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!activated)
        QTimer::singleShot(0, this, &TFormPagoraMain::FormActivate);
}

void TFormPagoraMain::FormActivate()
{
    if (activated)
        return;
    activated = true;
    // A print run shows the preview (or prints) alone: the main window, which
    // has nothing to show then, stays minimised.
    if (commandLine.mode == TPagoraMode::PrintRun ||
        (commandLine.mode != TPagoraMode::Editor && commandLine.print)) {
        toolBar->hide();
        showMinimized();
    }
    switch (commandLine.mode) {
    case TPagoraMode::Editor:
    case TPagoraMode::EditTemplate:
        startEditor();
        break;
    case TPagoraMode::PrinterSetup:
        toolBar->hide();
        store->PrinterSetup(commandLine.folderA);
        close();
        break;
    case TPagoraMode::PrintRun:
        startPrintRun();
        break;
    }
}

void TFormPagoraMain::startPrintRun()
{
    toolBar->hide();
    surface->hide();
    // The editor's menus would offer editing behind the preview.
    menuBar()->hide();
    WriteLastRunFile(program, commandLine.dataFile, commandLine.folderA, commandLine.folderB);
    // The window shows before the work starts.
    timer1->start();
}

void TFormPagoraMain::Timer1Timer()
{
    timer1->stop();
    if (commandLine.dataFile.isEmpty())
        return;
    const QString templateName =
        FindReportTemplate(commandLine.dataFile, commandLine.folderA, commandLine.folderB);
    const TTemplateLoadResult loaded = ::LoadTemplate(tpl, templateName);
    if (!loaded.error.isEmpty())
        wz::ShowError(loaded.error);
    if (!loaded.ok) {
        if (commandLine.print)
            exitCode = 1;
        else
            showNormal(); // the window that stays is the one to close
        return;           // nothing to print from; the window stays until the user closes it
    }
    dataFile = commandLine.dataFile;
    if (!commandLine.print) {
        store->FillCallback = [this] { FtpTimer(); };
        store->Execute();
        ShowTextFile(commandLine.textFile);
    } else {
        FtpTimer();
        // A merge stopped by an error (its message shown) leaves a report cut
        // short: that does not go to the printer.
        if (lastOutcome != TMergeOutcome::Failed) {
            store->PrintPages(1, 99999);
            PrintTextFile(commandLine.textFile);
        } else {
            exitCode = 1;
        }
    }
    close();
}

void TFormPagoraMain::FtpTimer()
{
    lastOutcome = MergeReportData(dataFile, *store, TMergeMode::GR);
}

TMergeOutcome TFormPagoraMain::MergeReportData(const QString &file, TFtPreview &target,
                                               TMergeMode mode)
{
    return merge->MergeReportData(file, target, mode);
}

int RunPagora(const QString &program, const QStringList &arguments)
{
    TFormPagoraMain form(program, arguments);
    if (form.CommandLine().mode == TPagoraMode::PrinterSetup) {
        form.FormActivate();
        return 0;
    }
    if (form.CommandLine().mode == TPagoraMode::PrintRun)
        form.showMinimized();
    else
        form.show();
    const int code = QApplication::exec();
    return code != 0 ? code : form.ExitCode();
}
