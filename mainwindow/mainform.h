#pragma once
// TMainForm: the main window of the main program. Its creation prepares the
// window and its plug-in menu; its activation runs the start-up sequence the
// first time (updater note, sample company, login) and a set of checks every
// time (feature files, the command file's company, menu states); the
// character-set check and the schema upgrade run once per start and once for
// every company switched to, not after every dialog.

#include <QMainWindow>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QCloseEvent;
class QKeyEvent;
class QLabel;
class QMenu;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QTimer;
class QToolBar;
class TUniSQLDatabase;

namespace wz {

class TFormDemocreate;
class TFormUzenofal;
class Tcustmenu;

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    // The command line is the program's own, without the program itself.
    explicit TMainForm(QWidget *parent = nullptr);
    TMainForm(const QStringList &arguments, QWidget *parent = nullptr);
    ~TMainForm() override;

    // --- start-up (the handlers keep their old names) -------------------
    void FormCreate();
    void FormActivate();
    bool FirstActivation = true;
    int MenuChangeCount = 0;
    QString LastJournalCode;
    // True after FormCreate found the PLUGIN command line: the program ends
    // without showing the window.
    bool PluginCommandHandled() const { return m_pluginCommand; }

    // --- company ---------------------------------------------------------
    void Cgek1Click();
    // What follows a company switch: labels, folders, menus, the company
    // checks and settings, the working date.
    void CompanyChosen();
    void UpdateCompanyMenus();
    void RefreshCompanyTaxNumber();
    void SwitchCompanyFromCommandFile();
    void CreateSampleCompany();
    // The company checks of an activation: character set and schema upgrade.
    void CheckCompany();

    // --- menu --------------------------------------------------------------
    // A menu item or toolbar action by its object name (nullptr when none).
    QAction *Item(const QString &name) const;
    QMenu *Menu(const QString &name) const;
    QToolBar *ToolBar1 = nullptr;
    QMenu *MnModulok = nullptr;
    void PluginClick(QAction *item);
    void ReloadPluginMenu();

    // --- status panel ----------------------------------------------------
    QLabel *LabelCeg = nullptr;
    QLabel *LabelAdatb = nullptr;
    QLabel *LabelFelhasznalo = nullptr;
    QLabel *LabelListadir = nullptr;
    QPushButton *BtnVerzio = nullptr;
    QTabWidget *pgcMain = nullptr;
    QLabel *Image1 = nullptr; // the background picture of "Háttérkép"
    QLabel *PanelTurelem = nullptr;
    QLabel *lblDevInfo = nullptr;
    QTimer *TimerCegek = nullptr; // one shot: the company list after a refusal

    void ShowCompanyLabels();

    // --- tabs, services and shutdown ----------------------------------------
    Tcustmenu *MenuPage = nullptr;         // made the first time "Menü" is shown
    TFormUzenofal *FormUzenofal = nullptr; // made the first time "Üzenőfal" is shown
    QTimer *tmrUzenofal = nullptr;         // one shot, 250 ms
    void pgcMainChange(int index);
    void tmrUzenofalTimer();
    // Every change of the main menu's items counts; now and then the two
    // connections are made anew.
    void MainMenu1Change();
    void FormClose();
    void FormDestroy();
    void BtnVerzioClick();
    void Image1MouseUp();
    void PrnSetupClick();
    void lblDevInfoClick();
    void Utolslistajranyomtatsa1Click();
    void Programfrissts1Click();
    void Programinf1Click();
    void Programments1Click();
    void Mentettprogramvisszallts1Click();
    void MySQLrestart1Click();
    void tvtelDOSos1Click();
    void PostaFile1Click();
    void FA20131Click();

protected:
    bool event(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void BuildMenu();
    void BuildToolBar();
    void FitToolBar();
    void BuildPanels();
    QAction *AddItem(QMenu *menu, const QString &caption, const QString &name,
                     std::function<void()> handler);
    // An item whose form or routine is not part of the program yet: shown, disabled.
    QAction *AddPending(QMenu *menu, const QString &caption, const QString &name);
    QMenu *AddMenu(QMenu *parent, const QString &caption, const QString &name);
    void SetItemEnabled(const QString &name, bool enabled);
    void SetItemVisible(const QString &name, bool visible);
    void ApplyFeatureFiles();
    void LoadBackgroundPicture();
    void LoginStep();
    void CheckServerCharacterSet();
    void ReadCompanyEcsSettings();
    void OptionA(QMenu *menu, const QString &caption, const QString &name, const QString &keyword);
    void OptionB(QMenu *menu, const QString &caption, const QString &name, const QString &keyword);
    void RunIfExists(const QString &program, const QString &text, const QString &detail);
    void ShowAboutBox();
    void ChooseCompanyStep();
    // The start with no company named (DATALIAS blank): the company list.
    // False when none was chosen and a login is due: the program then ends.
    bool ChooseCompanyWhenNone();
    void LoadNavStep();
    // The technical menu's backups and restores of the company and the
    // master database.
    void CompanyBackupClick();
    void CompanyRestoreClick();
    void MasterBackupClick();
    void MasterRestoreClick();
    void SqlSettingsClick();
    void Bevitele1Click();
    void Keresse1Click();
    void ReinitialiseDatabaseClick();
    void WatchMainMenu(QWidget *menu);
    bool MainFormKeyDown(QKeyEvent *e);
    // A program of the program folder started without waiting, after which
    // the main window closes; a missing one is named and the window stays.
    void StartToolAndClose(const QString &program, const QStringList &arguments);

    QSet<QString> m_pending;       // items that stay disabled whatever the menu states say
    QString m_checkedCompany;      // the company whose checks have run
    QString m_commandFileReported; // the command file's company that matched none
    QStringList m_arguments;
    bool m_activating = false;
    bool m_pluginCommand = false;
    bool m_customerFirm = false;
    TFormDemocreate *m_democreate = nullptr;
};

// Runs a menu handler; an error it lets escape is shown in the standard error box.
void RunGuarded(const std::function<void()> &handler);

// The main window of the running program (nullptr before it is made).
TMainForm *MainWindow();

// Makes an end of the main program from inside it (the login closed, a
// fatal message) end it as closing the main window does: the stop command,
// the tab, the private server this program started and the data module's
// connections; then `exit` (the process's exit when none is given) ends it.
// Called once at program entry.
void InstallMainProgramEnd(std::function<void(int exitCode)> exit = {});

// The company connection connected when needed (the data module's DB1).
TUniSQLDatabase &CompanyConnection();
TUniSQLDatabase &MasterConnection();

} // namespace wz
