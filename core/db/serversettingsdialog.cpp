#include "core/db/serversettingsdialog.h"

#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "core/settings/stylesettings.h"
#include "core/platform/paths.h"
#include "core/settings/credentials.h"
#include "core/settings/programsettings.h"
#include "core/text/textfile.h"

#include <QButtonGroup>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <tuple>

namespace wz {

namespace {

constexpr int kEngineTypes[4] = {0, 8, 1, 3};

} // namespace

int ServerTypeOfEngineItem(int item)
{
    return item >= 0 && item < 4 ? kEngineTypes[item] : 0;
}

int EngineItemOfServerType(int type)
{
    for (int i = 0; i < 4; ++i)
        if (kEngineTypes[i] == type)
            return i;
    return 0;
}

bool ProgramFolderWritable(const QString &folder)
{
    // A file of our own is made and removed: the folder is writable when it
    // was not there before and was there after.
    const QString probe = WithTrailingSlash(folder) + QStringLiteral("_adminttest.exe");
    QFile::remove(probe);
    const bool before = QFile::exists(probe);
    {
        QFile f(probe);
        if (f.open(QIODevice::WriteOnly))
            f.write("x");
    }
    const bool after = QFile::exists(probe);
    QFile::remove(probe);
    return !before && after;
}

void StoreServerSettings()
{
    const TProgramSettings &s = ProgramSettings();
    {
        ProgramWideSettingsFile ini;
        const QString sec = QStringLiteral("INI");
        ini.WriteString(sec, QStringLiteral("SRVHOST"), s.ServerHost);
        ini.WriteString(sec, QStringLiteral("SRVPORT"), s.ServerPort);
        ini.WriteString(sec, QStringLiteral("SRVUSER"), ScrambleCredential(s.ServerUser));
        ini.WriteString(sec, QStringLiteral("SRVPSW"), ScrambleCredential(s.ServerPassword));
        ini.WriteString(sec, QStringLiteral("SRVTYPE"), QString::number(s.ServerType));
        ini.WriteString(sec, QStringLiteral("SRVDBDIR"), s.ServerDbDir);
        ini.WriteString(sec, QStringLiteral("SQLUTIL"), s.SqlUtilPath);
        ini.UpdateFile();
    }
    // The settings file of an outside SQL tool keeps the server host in its 7th line.
    const QString util = ResolvePath(s.ProgramDir + QStringLiteral("MySQLUtil.ini"));
    if (QFile::exists(util)) {
        QStringList lines;
        LoadStringsFromFile(lines, util);
        if (lines.size() >= 7) {
            lines[6] = s.ServerHost;
            SaveStringListToFile(lines, util);
        }
    }
}

TFormMySQLsetup::TFormMySQLsetup(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormMySQLsetup"));
    setWindowTitle(QStringLiteral("SQL beállítás"));
    const TProgramSettings &s = ProgramSettings();

    GrbSetup = new QGroupBox(QStringLiteral("Beállítások"), this);
    GrbSetup->setObjectName(QStringLiteral("GrbSetup"));
    EditUser = MakeLineEdit(GrbSetup, "EditUser", 32);
    EditPsw = MakeLineEdit(GrbSetup, "EditPsw", 32);
    EditPsw->setEchoMode(QLineEdit::Password);
    EditHost = MakeLineEdit(GrbSetup, "EditHost", 60);
    EditHost->setText(s.ServerHost);
    EditPort = MakeLineEdit(GrbSetup, "EditPort", 20);
    EditPort->setText(s.ServerPort);
    EditDBDir = MakeLineEdit(GrbSetup, "EditDBDir", 128);
    EditDBDir->setText(s.ServerDbDir);

    RGSQLmod = new QGroupBox(QStringLiteral("SQL motor"), GrbSetup);
    RGSQLmod->setObjectName(QStringLiteral("RGSQLmod"));
    m_engineGroup = new QButtonGroup(this);
    auto *engines = new QVBoxLayout(RGSQLmod);
    const char *names[4] = {"MySQL", "TIBSQL", "Interbase 6", "MSSQL"};
    for (int i = 0; i < 4; ++i) {
        EngineItems[i] = new QRadioButton(QLatin1String(names[i]), RGSQLmod);
        m_engineGroup->addButton(EngineItems[i], i);
        engines->addWidget(EngineItems[i]);
    }
    EngineItems[EngineItemOfServerType(s.ServerType)]->setChecked(true);
    RGSQLmod->hide(); // MySQL is the only engine with a driver
    connect(m_engineGroup, &QButtonGroup::idClicked, this, [this](int id) { EngineChanged(id); });

    auto *form = new QFormLayout(GrbSetup);
    form->addRow(QStringLiteral("Felhasználói név:"), EditUser);
    form->addRow(QStringLiteral("Jelszó:"), EditPsw);
    form->addRow(QStringLiteral("SQL szerver  gép:"), EditHost);
    form->addRow(QStringLiteral("Port:"), EditPort);
    form->addRow(QStringLiteral("Adatbázis könyvtár:"), EditDBDir);
    form->addRow(RGSQLmod);

    Label1 = new QLabel(QStringLiteral("Adja meg a jelenleg beállított nevet és jeszót!"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    std::tie(BtnOK, BtnCANCEL) = MakeOkCancelButtons(this, "BtnOK", "BtnCANCEL");
    BtnOK->setFocusPolicy(Qt::NoFocus);

    auto *buttons = MakeButtonRow({BtnOK, BtnCANCEL});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(GrbSetup);
    layout->addLayout(buttons);

    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(BtnCANCEL, &QPushButton::clicked, this, [this] { reject(); });

    SetUnlocked(false);
    if (EngineItem() == 0)
        EditDBDir->hide(); // keeps its text: saved as it stands unless an engine is chosen
    PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
    SetHelpContext(this, 5400);
}

void TFormMySQLsetup::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_activated) {
        m_activated = true;
        FormActivate();
    }
}

void TFormMySQLsetup::FormActivate()
{
    if (!ProgramFolderWritable(ProgramSettings().ProgramDir)) {
        ShowError(QStringLiteral("A mySQL beállítások kezeléséhez adminisztrátori jogokkal kell "
                                 "inditani a programot!"));
        BtnOK->setEnabled(false);
    }
    BtnOK->setText(OkButtonCaption());
    EditUser->setFocus();
    if (!EditUser->text().isEmpty() && BtnOK->isEnabled())
        BtnOK->click();
}

int TFormMySQLsetup::EngineItem() const
{
    const int id = m_engineGroup->checkedId();
    return id < 0 ? 0 : id;
}

void TFormMySQLsetup::EngineChanged(int item)
{
    if (item == 0) {
        EditDBDir->clear();
        EditDBDir->hide();
    } else {
        EditDBDir->show();
        EditDBDir->setEnabled(true);
    }
}

bool TFormMySQLsetup::Unlocked() const
{
    return EditHost->isEnabled();
}

void TFormMySQLsetup::SetUnlocked(bool unlocked)
{
    for (QWidget *w : {static_cast<QWidget *>(EditHost), static_cast<QWidget *>(EditPort),
                       static_cast<QWidget *>(RGSQLmod), static_cast<QWidget *>(EditDBDir)})
        w->setEnabled(unlocked);
}

void TFormMySQLsetup::BtnOKClick()
{
    if (!BtnOK->isEnabled())
        return;
    TProgramSettings &s = ProgramSettings();
    if (!Unlocked()) {
        // Exact comparison: a user name that differs only in case is another user.
        if (EditUser->text() != s.ServerUser || EditPsw->text() != s.ServerPassword) {
            EditUser->setFocus();
            return;
        }
        Label1->setText(QStringLiteral("Módosithatja az adatokat!"));
        SetUnlocked(true);
        EditUser->setFocus();
        return;
    }
    s.ServerHost = EditHost->text().left(60);
    s.ServerPort = EditPort->text().left(20);
    s.ServerUser = EditUser->text().left(32);
    s.ServerPassword = EditPsw->text().left(32);
    s.ServerType = ServerTypeOfEngineItem(EngineItem());
    s.ServerDbDir = EditDBDir->text().left(128);
    StoreServerSettings();
    accept();
}

} // namespace wz
