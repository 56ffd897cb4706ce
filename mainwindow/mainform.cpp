#include "mainwindow/mainform.h"

#include "core/settings/commandfile.h"
#include "core/db/formdb.h"
#include "core/forms/formkeyboard.h"
#include "core/forms/formsetup.h"
#include "core/forms/messages.h"
#include "core/settings/stylesettings.h"
#include "core/nav/navclient.h"
#include "core/platform/paths.h"
#include "core/settings/biginifile.h"
#include "core/settings/debuglog.h"
#include "core/settings/programsettings.h"
#include "core/sql/sqlerror.h"
#include "core/sql/unisqlquery.h"
#include "core/text/fileutils.h"
#include "mainwindow/admin/ecssettings.h"
#include "mainwindow/mainservices.h"
#include "mainwindow/plugins.h"
#include "mainwindow/samplecompany.h"
#include "mainwindow/schemaupgrade.h"
#include "masterdata/operators/startuplogin.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace wz {

namespace {

TMainForm *g_mainWindow = nullptr;

const QString kIni = QStringLiteral("INI");

bool FeatureFile(const QString &name)
{
    return FileExistsAnyCase(ProgramSettings().ProgramDir + name);
}

bool CompanyFeatureFile(const QString &name)
{
    return FileExistsAnyCase(CompanyFolder() + name);
}

// The customer firm's own program beside ours switches its mode on.
bool CustomerFirmMode()
{
    return FeatureFileExists(QStringLiteral("velmorapkieg.exe"), ProgramSettings().ProgramDir);
}

} // namespace

void RunGuarded(const std::function<void()> &handler)
{
    // What a handler lets escape is shown in the standard error box and the
    // main window stays usable.
    try {
        handler();
    } catch (const EMessageError &e) {
        ErrorBox(e.Message(), QApplication::applicationName());
    } catch (const std::exception &e) {
        ErrorBox(QString::fromLocal8Bit(e.what()), QApplication::applicationName());
    }
}

TMainForm *MainWindow()
{
    return g_mainWindow;
}

TUniSQLDatabase &CompanyConnection()
{
    TFormDB *db = FormDB();
    if (!db)
        throw EDatabaseError(QStringLiteral("Database not defined!"));
    if (!db->DB1.Connected())
        db->DB1.Connect();
    return db->DB1;
}

TUniSQLDatabase &MasterConnection()
{
    TFormDB *db = FormDB();
    if (!db)
        throw EDatabaseError(QStringLiteral("Database not defined!"));
    if (!db->DB0.Connected())
        db->DB0.Connect();
    return db->DB0;
}

TMainForm::TMainForm(QWidget *parent) : TMainForm(QCoreApplication::arguments().mid(1), parent)
{
}

TMainForm::TMainForm(const QStringList &arguments, QWidget *parent)
    : QMainWindow(parent), m_arguments(arguments)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("WZUNO kettöskönyvvitel"));
    g_mainWindow = this;
    SetMainForm(this);
    TimerCegek = new QTimer(this);
    TimerCegek->setSingleShot(true);
    TimerCegek->setInterval(1000);
    connect(TimerCegek, &QTimer::timeout, this, [this] { RunGuarded([this] { Cgek1Click(); }); });
    BuildPanels();
    BuildMenu();
    BuildToolBar();
    resize(1000, 700);
    tmrUzenofal = new QTimer(this);
    tmrUzenofal->setSingleShot(true);
    tmrUzenofal->setInterval(250);
    connect(tmrUzenofal, &QTimer::timeout, this,
            [this] { RunGuarded([this] { tmrUzenofalTimer(); }); });
    connect(pgcMain, &QTabWidget::currentChanged, this,
            [this](int index) { RunGuarded([this, index] { pgcMainChange(index); }); });
    Image1->installEventFilter(this);
    connect(BtnVerzio, &QPushButton::clicked, this, [this] { BtnVerzioClick(); });
    KeysOf(this).keyDown = [this](QKeyEvent *e) { return MainFormKeyDown(e); };
    KeysOf(this).keyUp = [this](QKeyEvent *e) { return MainFormKeyDown(e); };
    FormCreate();
    WatchMainMenu(menuBar());
}

TMainForm::~TMainForm()
{
    FormDestroy();
    if (g_mainWindow == this)
        g_mainWindow = nullptr;
    if (MainForm() == this)
        SetMainForm(nullptr);
}

void TMainForm::BuildPanels()
{
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("PanelMain"));
    auto *left = new QWidget(central);
    left->setObjectName(QStringLiteral("PanelLeft"));
    BtnVerzio = new QPushButton(left);
    BtnVerzio->setObjectName(QStringLiteral("BtnVerzio"));
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->addWidget(BtnVerzio);
    leftLayout->addStretch();

    pgcMain = new QTabWidget(central);
    pgcMain->setObjectName(QStringLiteral("pgcMain"));
    auto *menuTab = new QScrollArea;
    menuTab->setObjectName(QStringLiteral("tsMenu"));
    pgcMain->addTab(menuTab, QStringLiteral("Menü"));
    auto *wallTab = new QWidget;
    wallTab->setObjectName(QStringLiteral("tsUzenofal"));
    pgcMain->addTab(wallTab, QStringLiteral("Üzenőfal"));
    auto *pictureTab = new QScrollArea;
    pictureTab->setObjectName(QStringLiteral("tsHatterkep"));
    pictureTab->setAlignment(Qt::AlignCenter);
    Image1 = new QLabel;
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignCenter);
    pictureTab->setWidget(Image1);
    pictureTab->setWidgetResizable(true);
    pgcMain->addTab(pictureTab, QStringLiteral("Háttérkép"));

    PanelTurelem = new QLabel(QStringLiteral("Türelmet kérek..."), central);
    PanelTurelem->setObjectName(QStringLiteral("PanelTurelem"));
    PanelTurelem->setAlignment(Qt::AlignCenter);
    PanelTurelem->setFrameShape(QFrame::Panel);
    PanelTurelem->hide();

    auto *status = new QWidget(central);
    status->setObjectName(QStringLiteral("PanelStatus"));
    LabelCeg = new QLabel(status);
    LabelCeg->setObjectName(QStringLiteral("LabelCeg"));
    LabelAdatb = new QLabel(status);
    LabelAdatb->setObjectName(QStringLiteral("LabelAdatb"));
    LabelFelhasznalo = new QLabel(status);
    LabelFelhasznalo->setObjectName(QStringLiteral("LabelFelhasznalo"));
    LabelListadir = new QLabel(status);
    LabelListadir->setObjectName(QStringLiteral("LabelListadir"));
    auto *statusLayout = new QHBoxLayout(status);
    // The user and folder labels end 10 pixels left of the panel's edge.
    statusLayout->setContentsMargins(statusLayout->contentsMargins().left(), 0, 10, 0);
    statusLayout->addWidget(new QLabel(QStringLiteral("Könyvelés/Adatbázis:"), status));
    statusLayout->addWidget(LabelCeg);
    statusLayout->addWidget(LabelAdatb);
    statusLayout->addStretch();
    statusLayout->addWidget(new QLabel(QStringLiteral("Felhasználó/Privát könyvtár:"), status));
    statusLayout->addWidget(LabelFelhasznalo);
    statusLayout->addWidget(LabelListadir);

    auto *middle = new QHBoxLayout;
    middle->addWidget(left);
    middle->addWidget(pgcMain, 1);
    auto *layout = new QVBoxLayout(central);
    layout->addWidget(PanelTurelem);
    layout->addLayout(middle, 1);
    layout->addWidget(status);
    setCentralWidget(central);
}

QMenu *TMainForm::AddMenu(QMenu *parent, const QString &caption, const QString &name)
{
    QMenu *menu = parent ? parent->addMenu(caption) : menuBar()->addMenu(caption);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    return menu;
}

QAction *TMainForm::AddItem(QMenu *menu, const QString &caption, const QString &name,
                            std::function<void()> handler)
{
    auto *item = new QAction(caption, this);
    item->setObjectName(name);
    connect(item, &QAction::triggered, this,
            [handler = std::move(handler)] { RunGuarded(handler); });
    menu->addAction(item);
    return item;
}

QAction *TMainForm::AddPending(QMenu *menu, const QString &caption, const QString &name)
{
    QAction *item = AddItem(menu, caption, name, [] {});
    item->setEnabled(false);
    m_pending.insert(name);
    return item;
}

QAction *TMainForm::Item(const QString &name) const
{
    for (QAction *a : findChildren<QAction *>(name))
        return a;
    for (QMenu *m : findChildren<QMenu *>(name))
        return m->menuAction();
    return nullptr;
}

QMenu *TMainForm::Menu(const QString &name) const
{
    return findChild<QMenu *>(name);
}

void TMainForm::SetItemEnabled(const QString &name, bool enabled)
{
    if (QAction *a = Item(name))
        a->setEnabled(enabled && !m_pending.contains(name));
}

void TMainForm::SetItemVisible(const QString &name, bool visible)
{
    if (QAction *a = Item(name))
        a->setVisible(visible);
}

void TMainForm::ShowCompanyLabels()
{
    const TProgramSettings &s = ProgramSettings();
    LabelCeg->setText(s.CompanyName);
    LabelAdatb->setText(s.CompanyAlias);
    LabelFelhasznalo->setText(s.CurrentUser);
    LabelListadir->setText(s.PrivateDir);
}

void TMainForm::FormCreate()
{
    DebugLog(QStringLiteral("WZUNOMAIN Form create start"));
    MenuChangeCount = 0;
    const QStringList &args = m_arguments;
    if (!args.isEmpty() &&
        args.first().compare(QLatin1String("PLUGIN"), Qt::CaseInsensitive) == 0) {
        AddPluginEntry(args.value(1), args.value(2));
        m_pluginCommand = true;
        QCoreApplication::quit();
        return;
    }
    DebugLog(QStringLiteral("WZUNOMAIN Form create prev atmeretezo"));
    const bool placed = FileExistsAnyCase(PlacementFile(this));
    PrepareForm(this, StyleSettings().NormalSzin, StyleSettings().NBetuSzin);
    if (!placed)
        FitToolBar();
    LastJournalCode.clear();
    SetHelpContext(this, 1);
    ShowCompanyLabels();
    DebugLog(QStringLiteral("WZUNOMAIN Form create prev menuLoad"));
    DebugLog(QStringLiteral("WZUNOMAIN Form create prev pluginload"));
    LoadPluginMenu(this, MnModulok, [this](QAction *item) { PluginClick(item); });
    LoadBackgroundPicture();
    FirstActivation = true;
    pgcMain->setCurrentIndex(0);
    DebugLog(QStringLiteral("WZUNOMAIN Form create end"));
}

void TMainForm::FitToolBar()
{
    // The first size shows every toolbar button, as far as the screen
    // allows; a size the user left in the placement file stays.
    const int needed = ToolBar1->sizeHint().width();
    if (width() >= needed)
        return;
    const QScreen *screen = this->screen();
    resize(screen ? qMin(needed, screen->availableGeometry().width()) : needed, height());
}

void TMainForm::LoadBackgroundPicture()
{
    const TProgramSettings &s = ProgramSettings();
    QString picture = ResolvePath(s.PrivateDir + QStringLiteral("logoscr.bmp"));
    if (!QFileInfo(picture).isFile())
        picture = ResolvePath(s.ProgramDir + QStringLiteral("logoscr.bmp"));
    if (QFileInfo(picture).isFile())
        Image1->setPixmap(QPixmap(picture));
}

void TMainForm::PluginClick(QAction *item)
{
    RunPluginEntry(item->text());
}

void TMainForm::ReloadPluginMenu()
{
    for (QAction *a : MnModulok->actions()) {
        MnModulok->removeAction(a);
        a->deleteLater();
    }
    LoadPluginMenu(this, MnModulok, [this](QAction *item) { PluginClick(item); });
}

bool TMainForm::event(QEvent *e)
{
    // The start-up and the checks run when the window becomes active, after
    // the event that activated it has been handled.
    // The first showing counts as an activation too: without a window
    // manager a window is shown but never activated.
    const bool firstShow = e->type() == QEvent::Show && FirstActivation;
    if ((e->type() == QEvent::WindowActivate || firstShow) && !m_pluginCommand)
        QTimer::singleShot(0, this, [this] { FormActivate(); });
    return QMainWindow::event(e);
}

void TMainForm::ApplyFeatureFiles()
{
    m_customerFirm = CustomerFirmMode();
    SetItemEnabled(QStringLiteral("Szmlalista1"), m_customerFirm);
    SetItemVisible(QStringLiteral("VELMORApegyeztetlevl1"), m_customerFirm);
    SetItemVisible(QStringLiteral("VELMORADORVAadatexport1"), m_customerFirm);
    SetItemVisible(QStringLiteral("Krzetek1"), m_customerFirm);
    SetItemVisible(QStringLiteral("Menedzserek1"), m_customerFirm);
    if (m_customerFirm) {
        SetItemEnabled(QStringLiteral("PostaFile1"), true);
        SetItemEnabled(QStringLiteral("Partnervltozsnapl1"), true);
    } else {
        SetItemEnabled(QStringLiteral("PostaFile1"), false);
        SetItemEnabled(QStringLiteral("Partnervltozsnapl1"), false);
        SetItemEnabled(QStringLiteral("Mellklet1"),
                       CompanyFeatureFile(QStringLiteral("mellekl.ini")));
    }
    SetItemVisible(QStringLiteral("Szamlazzimport1"),
                   CompanyFeatureFile(QStringLiteral("szamlazz.ini")));
    SetItemVisible(QStringLiteral("Devizsfknyvikivonat1"),
                   FeatureFile(QStringLiteral("kivonatdev.ini")));
}

void TMainForm::ReadCompanyEcsSettings()
{
    UseEcsSettings(ReadEcsSettings(CompanySettingsPath(), false));
}

void TMainForm::FormActivate()
{
    // A dialog of the start-up itself re-activates the window: that
    // activation has nothing left to do.
    if (m_activating || m_pluginCommand)
        return;
    m_activating = true;
    struct Reset {
        bool &flag;
        ~Reset() { flag = false; }
    } reset{m_activating};
    try {
        TProgramSettings &s = ProgramSettings();
        DebugLog(QStringLiteral("WZUNOMAIN Form activate start"));
        ApplyFeatureFiles();
        if (FirstActivation) {
            const TBigIniFile user(UserSettingsPath());
            const int tab =
                user.ReadInteger(QStringLiteral("USERINI"), QStringLiteral("TABSHEET"), 0);
            const int before = pgcMain->currentIndex();
            pgcMain->setCurrentIndex(tab >= 0 && tab < pgcMain->count() ? tab : 0);
            // The tab's own handler runs once, also when the tab stays.
            if (pgcMain->currentIndex() == before)
                pgcMainChange(before);
            // Updates come as packages of the system: no updater is started here.
            if (!m_customerFirm)
                SetItemEnabled(QStringLiteral("MnMasol"), false);
            if (!FeatureFileExists(QStringLiteral("wtollar.exe"), s.ProgramDir))
                SetItemEnabled(QStringLiteral("Egyszeresatvezetkonyveles1"), false);
            if (m_customerFirm)
                s.SampleDataCreated = QStringLiteral("I");
            else
                CreateSampleCompany();
            {
                ProgramWideSettingsFile ini;
                ini.WriteString(kIni, QStringLiteral("PROBAKONYVELES_LETREHOZVA"),
                                s.SampleDataCreated);
                ini.UpdateFile();
            }
            if (!ChooseCompanyWhenNone())
                return;
            if (s.LoginMode != 125 || m_customerFirm) {
                LoginStep();
            } else {
                StartWithoutLogin();
                SetItemEnabled(QStringLiteral("Dolgozk1"), false);
            }
            if (!m_customerFirm)
                SetItemEnabled(QStringLiteral("PostaFile1"), false);
        }
        BtnVerzio->setText(QStringLiteral("Prg. Verzió:") + s.ProgramVersion);
        if (TFormDB *db = FormDB())
            s.CompanyAlias = db->DB1.Databasename.left(80);
        LabelAdatb->setText(s.CompanyAlias);
        LabelFelhasznalo->setText(s.CurrentUser);
        s.TemplateFolderOverride = s.PrivateDir;
        UpdateCompanyMenus();
        if (m_customerFirm) {
            SetItemVisible(QStringLiteral("Krzetek1"), true);
            SetItemVisible(QStringLiteral("Menedzserek1"), true);
        }
        if (m_checkedCompany != s.CompanyAlias)
            CheckCompany();
        SwitchCompanyFromCommandFile();
        ReadCompanyEcsSettings();
        DebugLog(QStringLiteral("WZUNOMAIN Form activate end"));
        if (!m_customerFirm)
            SetItemEnabled(QStringLiteral("Partnervltozsnapl1"), false);
        SetItemVisible(QStringLiteral("Kltsghelyek1"),
                       FeatureFile(QStringLiteral("dulmardatorg.ini")));
        if (FirstActivation) {
            SetupNavClient();
            LoadNavStep();
        }
        SetWorkDate(QDate::currentDate());
        BtnVerzio->setFocus();
        if (QAction *devInfo = ToolBar1->findChild<QAction *>(QStringLiteral("lblDevInfoAction"))) {
            const bool developer = DeveloperMode();
            if (developer)
                lblDevInfo->setText(CurrentNavEndpoint());
            devInfo->setVisible(developer);
        }
        FirstActivation = false;
    } catch (const EMessageError &e) {
        ErrorBox(e.Message(), QApplication::applicationName());
    } catch (const std::exception &e) {
        ErrorBox(QString::fromLocal8Bit(e.what()), QApplication::applicationName());
    }
}

void TMainForm::CheckCompany()
{
    const TProgramSettings &s = ProgramSettings();
    TFormDB *db = FormDB();
    if (!db)
        return;
    // Marked first: a failing upgrade is reported once, not at every activation.
    m_checkedCompany = s.CompanyAlias;
    CheckServerCharacterSet();
    SchemaUpgradeHooks hooks;
    hooks.refused = [this] {
        LabelCeg->clear();
        TimerCegek->start();
    };
    hooks.waitPanel = [this](bool show) {
        PanelTurelem->setText(QStringLiteral("V 2.12 ab.ellenörzés. Türelmet kérek..."));
        PanelTurelem->setVisible(show);
        PanelTurelem->repaint();
    };
    hooks.refreshTaxNumber = [this] { RefreshCompanyTaxNumber(); };
    UpgradeCompanySchema(MasterConnection(), db->DB1, s, hooks);
}

void TMainForm::CheckServerCharacterSet()
{
    const QString hint =
        QStringLiteral("A probléma megoldása érdekében a windows\\my.ini fájl végére illessze be "
                       "a következő sort: \nset-variable=default-character-set=hungarian\nés "
                       "inditsa újra a gépet! Ha segitségre van szüksége vegye fel a kapcsolatot "
                       "a program fejlesztőjével/forgalmazójával! ");
    const ServerCharacterSet server = ReadServerCharacterSet(MasterConnection());
    const QString &charset = server.charset;
    const QString &collation = server.collation;
    if (charset.isEmpty() || collation.isEmpty()) {
        ErrorBox(QStringLiteral("Nem lehet megállapítani, hogy a MySQL adatbázis szerver jelenleg "
                                "milyen karakterkészletet használ, így lehetséges, hogy a program "
                                "egyes funkciói hibásan működnek. ") +
                     hint,
                 QApplication::applicationName());
        return;
    }
    if (server.IsHungarian())
        return;
    ErrorBox(QStringLiteral("Az adatbázis szerver nem \"hungarian\", hanem \"") + charset +
                 QLatin1Char('/') + collation +
                 QStringLiteral("\" karakterkészletet használ, így lehetséges, hogy a program "
                                "egyes funkciói hibásan működnek.") +
                 hint,
             QApplication::applicationName());
}

void TMainForm::UpdateCompanyMenus()
{
    const bool on = !ProgramSettings().CompanyAlias.isEmpty();
    for (const char *name : {"MnBizonylat", "MnFeldolgozas", "MnIntezkedes", "Cgfggbelltsok1",
                             "MnSzerviz", "MnModulok", "Felhasznlk1", "rfolyamok1"})
        SetItemEnabled(QLatin1String(name), on);
    ToolBar1->setEnabled(on);
}

} // namespace wz
