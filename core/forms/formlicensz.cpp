#include "core/forms/formlicensz.h"

#include "core/forms/dialogs.h"
#include "core/forms/formkeyboard.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "core/forms/programprinter.h"
#include "core/forms/rtfreader.h"
#include "core/platform/paths.h"
#include "core/settings/programsettings.h"
#include "core/settings/stylesettings.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStyle>
#include <QTextEdit>
#include <QVBoxLayout>

TFormLicensz::TFormLicensz(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormLicensz"));
    setWindowTitle(QStringLiteral("Szöveg fájl megjelenitő"));
    resize(640, 480);

    PanelGNUGPL = new QWidget(this);
    PanelGNUGPL->setObjectName(QStringLiteral("PanelGNUGPL"));
    BtnGNUGPLLicence = new QPushButton(QStringLiteral("GNU GPL Licensz (angol)"), PanelGNUGPL);
    BtnGNUGPLLicence->setObjectName(QStringLiteral("BtnGNUGPLLicence"));
    BtnGNUGPLLicensz = new QPushButton(QStringLiteral("GNU GPL Licensz (magyar)"), PanelGNUGPL);
    BtnGNUGPLLicensz->setObjectName(QStringLiteral("BtnGNUGPLLicensz"));
    auto *panel = new QHBoxLayout(PanelGNUGPL);
    panel->addWidget(BtnGNUGPLLicence);
    panel->addWidget(BtnGNUGPLLicensz);
    panel->addStretch();
    PanelGNUGPL->hide();

    RichEdit1 = new QTextEdit(this);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setReadOnly(true);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto button = [this](const QString &caption, const char *name) {
        return wz::MakeDialogButton(this, name, caption);
    };
    BtnOK = button(QStringLiteral("&Rendben"), "BtnOK");
    BtnOK->hide();
    BtnCANCEL = button(QStringLiteral("&Bezárás"), "BtnCANCEL");
    BtnPrint = button(QStringLiteral("&Nyomtatás"), "BtnPrint");
    BtnEmail = button(QString(), "BtnEmail");
    BtnEmail->hide();
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BtnPrint);
    buttons->addWidget(BtnEmail);
    buttons->addStretch();
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCANCEL);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PanelGNUGPL);
    layout->addWidget(RichEdit1, 1);
    layout->addLayout(buttons);

    connect(BtnGNUGPLLicence, &QPushButton::clicked, this, &TFormLicensz::BtnGNUGPLLicenceClick);
    connect(BtnGNUGPLLicensz, &QPushButton::clicked, this, &TFormLicensz::BtnGNUGPLLicenszClick);
    connect(BtnPrint, &QPushButton::clicked, this, &TFormLicensz::BtnPrintClick);
    connect(BtnEmail, &QPushButton::clicked, this, &TFormLicensz::BtnEmailClick);
    connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
    // Closing the viewer is its "ignore" answer, not a cancel.
    connect(BtnCANCEL, &QPushButton::clicked, this, [this] { done(5); });

    wz::PrepareForm(this, wz::StyleSettings().AblakSzin, wz::StyleSettings().ABetuSzin);
    wz::SetHelpContext(this, 1);
    wz::KeysOf(this).ok = BtnOK;
    wz::KeysOf(this).cancel = BtnCANCEL;
}

bool TFormLicensz::LoadFile(const QString &path)
{
    QFile f(wz::ResolvePath(path));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = f.readAll();
    LoadTextOrRtf(bytes, *RichEdit1->document());
    return true;
}

void TFormLicensz::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    BtnEmail->setVisible(!RichEdit1->isReadOnly());
    RichEdit1->setFocus();
}

void TFormLicensz::ShowLicence(const QString &fileName, const QString &caption)
{
    const QString path = wz::ResolveIn(QDir::currentPath(), fileName);
    if (QFile::exists(path) && LoadFile(path)) {
        setWindowTitle(caption);
        RichEdit1->setReadOnly(true);
    } else {
        wz::ShowError(fileName, QStringLiteral("Fájl nem található"));
    }
    RichEdit1->setFocus();
}

void TFormLicensz::BtnGNUGPLLicenceClick()
{
    ShowLicence(QStringLiteral("GNUGPLLicence.rtf"), QStringLiteral("GNU GPL Licence"));
}

void TFormLicensz::BtnGNUGPLLicenszClick()
{
    ShowLicence(QStringLiteral("GNUGPLLicensz.rtf"), QStringLiteral("GNU GPL Licensz"));
}

void TFormLicensz::BtnPrintClick()
{
    QPrinter &printer = wz::ProgramPrinter();
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("PrinterSetupDialog1"));
    if (wz::ExecModal(dialog) == QDialog::Accepted) {
        printer.setDocName(windowTitle());
        RichEdit1->document()->print(&printer);
    }
    RichEdit1->setFocus();
}

void TFormLicensz::BtnEmailClick()
{
    RichEdit1->setFocus();
}

TAboutBox::TAboutBox(const QString &maker, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("Névjegy"));
    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("ProgramIcon"));
    icon->setPixmap(QApplication::windowIcon().isNull()
                        ? style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32)
                        : QApplication::windowIcon().pixmap(32));
    auto label = [this](const QString &text, const char *name) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    ProductName = label(QApplication::applicationName(), "ProductName");
    Version = label(wz::ProgramSettings().ProgramVersion, "Version");
    Copyright = label(maker, "Copyright");
    Comments = label(QStringLiteral("---------------------"), "Comments");
    auto *kind = label(QStringLiteral("Kettőskönyvviteli prg. "), "Label1");
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    auto *texts = new QVBoxLayout;
    for (QLabel *l : {ProductName, Version, Copyright, Comments, kind})
        texts->addWidget(l);
    auto *panel = new QHBoxLayout;
    panel->addWidget(icon, 0, Qt::AlignTop);
    panel->addLayout(texts, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(panel);
    layout->addWidget(OKButton, 0, Qt::AlignHCenter);

    wz::PrepareFormKeepColors(this);
    wz::SetHelpContext(this, 8400);
    wz::KeysOf(this).ok = OKButton;
}
