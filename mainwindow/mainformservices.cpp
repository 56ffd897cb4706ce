// The main window's tabs, its service items and its shutdown.
#include "core/db/formdb.h"
#include "core/forms/dialogs.h"
#include "core/forms/formkeyboard.h"
#include "core/forms/formsetup.h"
#include "core/forms/messages.h"
#include "core/forms/programprinter.h"
#include "core/platform/paths.h"
#include "core/platform/process.h"
#include "core/platform/prompts.h"
#include "core/settings/biginifile.h"
#include "core/settings/programsettings.h"
#include "core/settings/runandwait.h"
#include "core/settings/stylesettings.h"
#include "core/sql/sqlerror.h"
#include "mainwindow/custmenu.h"
#include "mainwindow/formuzenofal.h"
#include "mainwindow/mainform.h"
#include "mainwindow/mainservices.h"
#include "mainwindow/optionprogram.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>

#include <cstdlib>

namespace wz {

namespace {

// Colours as the settings write them: blue, green, red.
QColor bgr(quint32 value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

void styleMenuPage(Tcustmenu &page)
{
    QFont head = page.headFont1;
    head.setFamily(QStringLiteral("Arial"));
    QFont item = page.itemFont1;
    item.setFamily(QStringLiteral("Arial"));
    item.setPointSize(9);
    QFont subhead = page.subheadFont1;
    subhead.setFamily(QStringLiteral("Courier New"));
    subhead.setPointSize(9);
    QFont subitem = page.subitemFont1;
    subitem.setFamily(QStringLiteral("Arial"));
    subitem.setPointSize(9);
    page.headFont1 = page.headFont2 = head;
    page.itemFont1 = page.itemFont2 = item;
    page.subheadFont1 = page.subheadFont2 = subhead;
    page.subitemFont1 = page.subitemFont2 = subitem;

    const QColor back1 = bgr(0xF6F6F6), back2 = bgr(0xEEEEEE);
    page.backColor1 = back1;
    page.backColor2 = back2;
    page.headBackBrushColor1 = page.headBackBrushColor2 = bgr(0xE6E6E6);
    page.headBackPenColor1 = page.headBackPenColor2 = bgr(0xE0E0E0);
    page.headColor1 = page.itemColor1 = page.subheadColor1 = page.subitemColor1 = back1;
    page.headColor2 = page.itemColor2 = page.subheadColor2 = page.subitemColor2 = back2;
    page.headFontColor1 = page.headFontColor2 = bgr(0x554400);
    page.itemFontColor1 = page.itemFontColor2 = bgr(0x551100);
    page.subheadFontColor1 = page.subheadFontColor2 = bgr(0x884400);
    page.subitemFontColor1 = page.subitemFontColor2 = bgr(0x990022);
}

} // namespace

void TMainForm::WatchMainMenu(QWidget *menu)
{
    if (!menu || menu->property("wzMenuWatched").toBool())
        return;
    menu->setProperty("wzMenuWatched", true);
    menu->installEventFilter(this);
    for (QAction *a : menu->actions())
        if (a->menu())
            WatchMainMenu(a->menu());
}

bool TMainForm::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ActionAdded:
        if (QAction *added = static_cast<QActionEvent *>(event)->action(); added && added->menu())
            WatchMainMenu(added->menu());
        MainMenu1Change();
        break;
    case QEvent::ActionChanged:
    case QEvent::ActionRemoved:
        MainMenu1Change();
        break;
    case QEvent::MouseButtonRelease: {
        const Qt::MouseButton button = static_cast<QMouseEvent *>(event)->button();
        if (watched == Image1 && button == Qt::RightButton) {
            RunGuarded([this] { Image1MouseUp(); });
            return true;
        }
        if (watched == lblDevInfo && button == Qt::LeftButton) {
            lblDevInfoClick();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

bool TMainForm::MainFormKeyDown(QKeyEvent *e)
{
    // Enter acts as F2 in the main window; a key with Alt that no menu took
    // only beeps.
    QWidget *target = QApplication::focusWidget();
    if (!target)
        target = focusWidget();
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // The message wall's text keeps its line breaks.
        if (const auto *text = qobject_cast<QPlainTextEdit *>(target); text && !text->isReadOnly())
            return false;
        if (target) {
            QKeyEvent f2(e->type(), Qt::Key_F2, e->modifiers() & ~Qt::KeypadModifier);
            QApplication::sendEvent(target, &f2);
        }
        return true;
    }
    // Text being typed on the wall keeps its AltGr characters ("@", "{").
    const bool typing = qobject_cast<QLineEdit *>(target) || qobject_cast<QPlainTextEdit *>(target);
    if (e->type() == QEvent::KeyPress && (e->modifiers() & Qt::AltModifier) &&
        !(e->modifiers() & Qt::ControlModifier) && e->key() != Qt::Key_Alt && !typing) {
        QApplication::beep();
        return true;
    }
    return false;
}

void TMainForm::pgcMainChange(int index)
{
    QWidget *page = pgcMain->widget(index);
    if (!page)
        return;
    if (page->objectName() == QLatin1String("tsUzenofal"))
        tmrUzenofal->start();
    if (page->objectName() != QLatin1String("tsMenu"))
        return;
    if (MenuPage) {
        MenuPage->Layout(false);
        return;
    }
    auto *scroll = static_cast<QScrollArea *>(page);
    MenuPage = new Tcustmenu(scroll);
    MenuPage->setObjectName(QStringLiteral("custmenu"));
    MenuPage->setMenu(menuBar());
    styleMenuPage(*MenuPage);
    scroll->setWidgetResizable(false);
    scroll->setWidget(MenuPage);
    QPalette p = scroll->palette();
    p.setColor(QPalette::Window, MenuPage->headColor1);
    scroll->setPalette(p);
    scroll->viewport()->setPalette(p);
    scroll->viewport()->setAutoFillBackground(true);
    MenuPage->resize(qMax(400, scroll->viewport()->width()), 512);
    MenuPage->Layout(true);
    for (QWidget *w : MenuPage->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        PrepareFormKeepColors(w);
}

void TMainForm::tmrUzenofalTimer()
{
    tmrUzenofal->stop();
    if (FormUzenofal) {
        FormUzenofal->FrissitesClick();
    } else {
        QWidget *tab = pgcMain->findChild<QWidget *>(QStringLiteral("tsUzenofal"));
        FormUzenofal = new TFormUzenofal(tab);
        connect(FormUzenofal, &TFormUzenofal::closeRequested, this, [this] {
            if (QWidget *picture = pgcMain->findChild<QWidget *>(QStringLiteral("tsHatterkep")))
                pgcMain->setCurrentWidget(picture);
        });
        FormUzenofal->show();
        FormUzenofal->FormActivate();
        if (tab)
            tab->update();
    }
    pgcMain->update();
}

void TMainForm::MainMenu1Change()
{
    if (MenuChangeCount > 100) {
        if (TFormDB *db = FormDB()) {
            RefreshConnection(db->DB0);
            RefreshConnection(db->DB1);
        }
        MenuChangeCount = 0;
    }
    ++MenuChangeCount;
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    FormClose();
    QMainWindow::closeEvent(event);
}

void TMainForm::FormClose()
{
    const QString stop = ProgramSettings().ServerStopCommand.trimmed();
    if (!stop.isEmpty())
        StartCommandLine(stop);
}

void TMainForm::FormDestroy()
{
    const TProgramSettings &s = ProgramSettings();
    if (!s.PrivateDir.isEmpty() && !m_pluginCommand) {
        TBigIniFile user(UserSettingsPath());
        user.WriteInteger(QStringLiteral("USERINI"), QStringLiteral("TABSHEET"),
                          pgcMain->currentIndex());
        user.UpdateFile();
    }
    // Only a server this program started is stopped; one it found running
    // serves others too.
    if (TFormDB *db = FormDB(); db && db->StartedServerProcess() != 0) {
        if (!db->StopStartedServer())
            ErrorBox(QStringLiteral("A MySQL szerver nem állítható le."),
                     QApplication::applicationName());
    }
    delete FormUzenofal;
    FormUzenofal = nullptr;
}

void InstallMainProgramEnd(std::function<void(int exitCode)> exit)
{
    if (!exit)
        exit = [](int exitCode) { std::exit(exitCode); };
    platformPrompts().endProgram = [exit](int exitCode) {
        // No destructor runs after this: the window's and the data module's
        // closing steps run here.
        if (TMainForm *window = MainWindow()) {
            window->FormClose();
            window->FormDestroy();
        }
        if (TFormDB *db = FormDB())
            db->FormDestroy();
        exit(exitCode);
    };
}

void TMainForm::BtnVerzioClick()
{
    ShowHelpContext(99999);
}

void TMainForm::Image1MouseUp()
{
    QFileDialog dialog(this);
    dialog.setObjectName(QStringLiteral("OpenPictureDialog1"));
    dialog.setNameFilter(QStringLiteral("bmp fileok (*.bmp)"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (ExecModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString chosen = dialog.selectedFiles().first();
    const QString target = ProgramSettings().PrivateDir + QStringLiteral("logoscr.bmp");
    if (chosen.isEmpty() ||
        QFileInfo(chosen).absoluteFilePath() == QFileInfo(ResolvePath(target)).absoluteFilePath())
        return;
    QFile::remove(ResolvePath(target));
    QFile::copy(chosen, target);
    Image1->setPixmap(QPixmap(target));
    Image1->update();
}

void TMainForm::PrnSetupClick()
{
    QPrintDialog dialog(&ProgramPrinter(), this);
    dialog.setObjectName(QStringLiteral("PrinterSetupDialog1"));
    ExecModal(dialog);
    // Whatever the answer, the printer now chosen is the workstation's.
    const int index = ProgramPrinterIndex();
    StyleSettings().PRINTERNO = index;
    TBigIniFile user(UserSettingsPath());
    user.WriteInteger(QStringLiteral("PRINTER"), QStringLiteral("PRINTERNO"), index);
    user.UpdateFile();
}

void TMainForm::lblDevInfoClick()
{
    lblDevInfo->setText(SwitchNavEndpoint());
}

void TMainForm::Utolslistajranyomtatsa1Click()
{
    switch (ReprintLastList(ProgramSettings().PrivateDir)) {
    case LastListResult::Printed:
        break;
    case LastListResult::NoList:
        ShowError(QStringLiteral("Jelenleg nincs nyomtatható utolsó lista"));
        break;
    case LastListResult::NoReportPrinter:
        ShowMissingModule(QStringLiteral("PAGORA"));
        break;
    }
}

void TMainForm::StartToolAndClose(const QString &program, const QStringList &arguments)
{
    const TProgramSettings &s = ProgramSettings();
    ProgramCommand command;
    command.asked = program;
    command.program = FindFeatureFile(program, s.ProgramDir);
    command.arguments = arguments;
    if (command.program.isEmpty()) {
        ShowMissingModule(program);
        return;
    }
    QDir::setCurrent(s.ProgramDir);
    StartProgramDetached(command, s.ProgramDir);
    close();
}

void TMainForm::Programfrissts1Click()
{
    const QString dir = ProgramSettings().ProgramDir;
    const QString updater = FindFeatureFile(QStringLiteral("verfrisso.exe"), dir);
    if (updater.isEmpty()) {
        ShowMissingModule(QStringLiteral("verfrisso.exe"));
        return;
    }
    // The updater replaces the program's files, itself among them: it runs as a copy.
    const QFileInfo original(updater);
    const QString copy = original.path() + QStringLiteral("/_") + original.fileName();
    const QString old = FindFeatureFile(QStringLiteral("_verfrisso.exe"), dir);
    if (!old.isEmpty())
        QFile::remove(old);
    QFile::copy(updater, copy);
    if (QFileInfo(copy).isFile()) {
        ProgramCommand command;
        command.asked = QStringLiteral("_verfrisso.exe");
        command.program = copy;
        StartProgramDetached(command, dir);
    } else {
        PromptMessage(QApplication::applicationName(),
                      QStringLiteral("Ennek a funkciónak a használatához rendszergazdaként kell a "
                                     "programot inditani!"));
    }
    close();
}

void TMainForm::Programinf1Click()
{
    StartToolAndClose(QStringLiteral("PRGINFOK.EXE"),
                      {QStringLiteral("INFO"), QStringLiteral("WZUNO2004.EXE")});
}

void TMainForm::Programments1Click()
{
    StartToolAndClose(QStringLiteral("prgment.bat"), {});
}

void TMainForm::Mentettprogramvisszallts1Click()
{
    StartToolAndClose(QStringLiteral("prgvissza.bat"), {});
}

void TMainForm::MySQLrestart1Click()
{
    TFormDB *db = FormDB();
    if (!db || db->StartedServerProcess() == 0) {
        ShowInfo(QStringLiteral("Ezt az adatbázis szervert nem ez a munkaállomás indította: "
                                "újraindítását a szerver rendszergazdája végzi."),
                 QStringLiteral("MySQL restart"));
        return;
    }
    if (!AskYesNo(QStringLiteral("Mindenki lépjen ki a WZUNO-ból!"),
                  QStringLiteral("A program leállítja az adatbázis szervert és kilép;"),
                  QStringLiteral("a következő indításkor a szerver újra elindul. Folytatja?"),
                  QStringLiteral("MySQL restart")))
        return;
    // The connections go before their server does.
    db->DB1.Disconnect();
    db->DB0.Disconnect();
    if (!db->StopStartedServer())
        ErrorBox(QStringLiteral("A MySQL szerver nem állítható le."),
                 QApplication::applicationName());
    close();
}

void TMainForm::tvtelDOSos1Click()
{
    const TProgramSettings &s = ProgramSettings();
    QString folder;
    {
        TBigIniFile ini(ResolveIn(s.ProgramDir, QStringLiteral("wzuno.ini")));
        folder = ini.ReadString(QStringLiteral("INI"), QStringLiteral("ZUNODIR"), QString());
        folder =
            InputText(QApplication::applicationName(), QStringLiteral("DOS-os ZUNO Dir:"), folder);
        if (folder.trimmed().isEmpty())
            return;
        ini.WriteString(QStringLiteral("INI"), QStringLiteral("ZUNODIR"), folder);
        ini.UpdateFile();
    }
    if (!RunDosConverter(s.ProgramDir, DosFolder(folder))) {
        ShowMissingModule(QStringLiteral("zuno2csv.bat"));
        return;
    }
    RunOptionProgram(OptionProgram::A, QStringLiteral("ADATIMPCSV"));
    RefreshCompanyTaxNumber();
}

void TMainForm::PostaFile1Click()
{
    TFormDB *db = FormDB();
    const QString settings =
        PostalFileSettings(ProgramSettings().ProgramDir, db ? db->DB1.Databasename : QString());
    if (settings.isEmpty())
        return;
    ProgramCommand command = ParseCommandLine(QStringLiteral("notepad.exe"));
    command.arguments = {settings};
    StartProgramDetached(command);
}

void TMainForm::FA20131Click()
{
    const QString failure = VatTableCheckFailure(CompanyConnection());
    if (!failure.isEmpty()) {
        ShowError(QStringLiteral("Ennek a funkciónak a használatához az adatbázis indexek "
                                 "újraépítésére van szüség!\nHiba: ") +
                      failure,
                  QStringLiteral("Az indexek javításához kérjük indítsa el a \"Szerviz / "
                                 "Technikai funkciók / Újraszervezés\" menüpontot."));
        return;
    }
    RunAndWait(QStringLiteral("tovi2013.exe"));
}

} // namespace wz
