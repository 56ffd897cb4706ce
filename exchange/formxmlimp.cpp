#include "exchange/formxmlimp.h"

#include "core/forms/busycursor.h"
#include "core/forms/dialogs.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "core/forms/opendocument.h"
#include "core/settings/programsettings.h"
#include "core/sql/sqlerror.h"
#include "exchange/dtdviewer.h"
#include "exchange/formfmkonv.h"
#include "masterdata/rates/formatszamit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace wz {

namespace {

const QStringList kOverwriteCodes{QStringLiteral("E"), QStringLiteral("T"), QStringLiteral("K")};

QPushButton *Button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

TfrmXmlimp::TfrmXmlimp(TUniSQLDatabase &company, TUniSQLDatabase &master, QWidget *parent)
    : QDialog(parent), m_company(company), m_master(master)
{
    setObjectName(QStringLiteral("frmXmlimp"));
    setWindowTitle(QStringLiteral("Bizonylatok beolvasása"));
    lblCegnev = new QLabel(QStringLiteral("Cégnév: ") + ProgramSettings().CompanyName, this);
    lblCegnev->setObjectName(QStringLiteral("lblCegnev"));
    lblUzenet = new QLabel(this);
    lblUzenet->setObjectName(QStringLiteral("lblUzenet"));
    pnlMain = new QWidget(this);
    pnlMain->setObjectName(QStringLiteral("pnlMain"));
    rbFilebol = new QRadioButton(QStringLiteral("Könyvelési feladás beolvasása fájlból"), pnlMain);
    rbFilebol->setObjectName(QStringLiteral("rbFilebol"));
    rbFilebol->setChecked(true);
    rbInternetrol =
        new QRadioButton(QStringLiteral("Könyvelési feladás beolvasása Internetről"), pnlMain);
    rbInternetrol->setObjectName(QStringLiteral("rbInternetrol"));
    edtXmlFile = new QLineEdit(pnlMain);
    edtXmlFile->setObjectName(QStringLiteral("edtXmlFile"));
    bbnFsel = Button(pnlMain, "bbnFsel", QStringLiteral("..."));
    edtInetFile = new QLineEdit(pnlMain);
    edtInetFile->setObjectName(QStringLiteral("edtInetFile"));
    bbnInetrol = Button(pnlMain, "bbnInetrol", QStringLiteral("NET"));
    RGFirmod = new QComboBox(this);
    RGFirmod->setObjectName(QStringLiteral("RGFirmod"));
    RGFirmod->addItems({QStringLiteral("Megengedett"), QStringLiteral("Tilos"),
                        QStringLiteral("Kérdezendő")});
    cbPartkezmod = new QComboBox(this);
    cbPartkezmod->setObjectName(QStringLiteral("cbPartkezmod"));
    cbPartkezmod->addItems({QStringLiteral("Azonositó szrt."), QStringLiteral("Név szert.")});
    chbAtnevez = new QCheckBox(QStringLiteral("XML átnevezése .bak-ra"), this);
    chbAtnevez->setObjectName(QStringLiteral("chbAtnevez"));
    chbAtnevez->setChecked(true);
    chbFizmodKonv = new QCheckBox(QStringLiteral("Fiz.mód konverzió szla.átvételnél"), this);
    chbFizmodKonv->setObjectName(QStringLiteral("chbFizmodKonv"));
    bbnFmkonv = Button(this, "bbnFmkonv", QStringLiteral("F2"));
    chbPartFelulir = new QCheckBox(QStringLiteral("Partneradatok felülírása az XML-ből "), this);
    chbPartFelulir->setObjectName(QStringLiteral("chbPartFelulir"));
    chbPartFelulir->setChecked(true);
    BtnSayXML = Button(this, "BtnSayXML", QStringLiteral("XML megnézése"));
    BtnSayDtd = Button(this, "BtnSayDtd", QStringLiteral("DTD megnézése"));
    bbnBeallMentes = Button(this, "bbnBeallMentes", QStringLiteral("A &beállítások mentése"));
    bbnOk = Button(this, "bbnOk", QStringLiteral("&Rendben"));
    bbnMegsem = Button(this, "bbnMegsem", QStringLiteral("&Mégsem"));
    memLog = new QPlainTextEdit(this);
    memLog->setObjectName(QStringLiteral("memLog"));
    memLog->setReadOnly(true);
    memLog->hide();
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->hide();

    pnlInet = new QWidget(this);
    pnlInet->setObjectName(QStringLiteral("pnlInet"));
    edtInetdir = new QLineEdit(pnlInet);
    edtInetdir->setObjectName(QStringLiteral("edtInetdir"));
    grdInet = new QTableWidget(0, 3, pnlInet);
    grdInet->setObjectName(QStringLiteral("grdInet"));
    grdInet->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdInet->setEditTriggers(QAbstractItemView::NoEditTriggers);
    bbninetdirLekeres = Button(pnlInet, "bbninetdirLekeres", QStringLiteral("&Lekérés"));
    bbnInetOk = Button(pnlInet, "bbnInetOk", QStringLiteral("&Kiválaszt"));
    bbnInetTorles = Button(pnlInet, "bbnInetTorles", QStringLiteral("&Törlés"));
    bbnInetBezar = Button(pnlInet, "bbnInetBezar", QStringLiteral("&Bezár"));
    pnlInet->hide();

    auto *main = new QGridLayout(pnlMain);
    main->addWidget(rbFilebol, 0, 0, 1, 3);
    main->addWidget(edtXmlFile, 1, 0, 1, 2);
    main->addWidget(bbnFsel, 1, 2);
    main->addWidget(rbInternetrol, 2, 0, 1, 3);
    main->addWidget(edtInetFile, 3, 0, 1, 2);
    main->addWidget(bbnInetrol, 3, 2);
    auto *options = new QGridLayout;
    options->addWidget(new QLabel(QStringLiteral("Bizonylatok felülírása"), this), 0, 0);
    options->addWidget(RGFirmod, 0, 1);
    options->addWidget(new QLabel(QStringLiteral("Partner azonosítás:"), this), 1, 0);
    options->addWidget(cbPartkezmod, 1, 1);
    options->addWidget(chbAtnevez, 2, 0, 1, 2);
    options->addWidget(chbFizmodKonv, 3, 0);
    options->addWidget(bbnFmkonv, 3, 1);
    options->addWidget(chbPartFelulir, 4, 0, 1, 2);
    auto *inet = new QGridLayout(pnlInet);
    inet->addWidget(new QLabel(QStringLiteral("Távoli könyvtár:"), pnlInet), 0, 0);
    inet->addWidget(edtInetdir, 0, 1, 1, 3);
    inet->addWidget(grdInet, 1, 0, 1, 4);
    inet->addWidget(bbninetdirLekeres, 2, 0);
    inet->addWidget(bbnInetOk, 2, 1);
    inet->addWidget(bbnInetTorles, 2, 2);
    inet->addWidget(bbnInetBezar, 2, 3);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {BtnSayXML, BtnSayDtd, bbnBeallMentes})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(bbnOk);
    buttons->addWidget(bbnMegsem);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblCegnev);
    layout->addWidget(pnlMain);
    layout->addLayout(options);
    layout->addWidget(pnlInet);
    layout->addWidget(lblUzenet);
    layout->addWidget(ProgressBar);
    layout->addWidget(memLog, 1);
    layout->addLayout(buttons);

    connect(bbnOk, &QPushButton::clicked, this, [this] { bbnOkClick(); });
    connect(bbnMegsem, &QPushButton::clicked, this, &QDialog::reject);
    connect(bbnFsel, &QPushButton::clicked, this, [this] { bbnFselClick(); });
    connect(BtnSayXML, &QPushButton::clicked, this, [this] { BtnSayXMLClick(); });
    connect(BtnSayDtd, &QPushButton::clicked, this, [this] { BtnSayDtdClick(); });
    connect(chbFizmodKonv, &QCheckBox::toggled, this, [this] { chbFizmodKonvClick(); });
    connect(bbnFmkonv, &QPushButton::clicked, this, [this] { bbnFmkonvClick(); });
    connect(bbnInetrol, &QPushButton::clicked, this, [this] { bbnInetrolClick(); });
    connect(bbninetdirLekeres, &QPushButton::clicked, this, [this] { bbninetdirLekeresClick(); });
    connect(bbnInetOk, &QPushButton::clicked, this, [this] { bbnInetOkClick(); });
    connect(bbnInetTorles, &QPushButton::clicked, this, [this] { bbnInetTorlesClick(); });
    connect(bbnInetBezar, &QPushButton::clicked, this, [this] { bbnInetBezarClick(); });
    connect(edtInetdir, &QLineEdit::textEdited, this, [this] { edtInetdirChange(); });
    connect(rbFilebol, &QRadioButton::toggled, this, [this] { rbFilebolClick(); });
    connect(bbnBeallMentes, &QPushButton::clicked, this, [this] { bbnBeallMentesClick(); });
    chbFizmodKonv->installEventFilter(this);
    FormCreate();
}

void TfrmXmlimp::FormCreate()
{
    PrepareFormKeepColors(this);
    grdInet->setHorizontalHeaderLabels(
        {QStringLiteral("Név"), QStringLiteral("Méret (byte)"), QStringLiteral("Létrehozva")});
    LoadSettings();
    bbnFmkonv->setEnabled(chbFizmodKonv->isChecked());
    rbFilebolClick();
}

void TfrmXmlimp::LoadSettings()
{
    m_settings = LoadXmlImportSettings();
    edtXmlFile->setText(m_settings.file);
    RGFirmod->setCurrentIndex(std::max<qsizetype>(0, kOverwriteCodes.indexOf(m_settings.overwriteMode)));
    cbPartkezmod->setCurrentIndex(m_settings.partnerMatching == 1 ? 1 : 0);
    chbFizmodKonv->setChecked(m_settings.conversion);
    chbPartFelulir->setChecked(m_settings.partnerOverwrite);
    edtInetdir->setText(m_settings.remoteFolder);
}

void TfrmXmlimp::ReadControls()
{
    m_settings.file = edtXmlFile->text();
    m_settings.overwriteMode = kOverwriteCodes.value(RGFirmod->currentIndex(), QStringLiteral("E"));
    m_settings.partnerMatching = cbPartkezmod->currentIndex();
    m_settings.conversion = chbFizmodKonv->isChecked();
    m_settings.partnerOverwrite = chbPartFelulir->isChecked();
    m_settings.remoteFolder = edtInetdir->text().trimmed();
}

void TfrmXmlimp::SaveSettings()
{
    ReadControls();
    SaveXmlImportSettings(m_settings);
}

void TfrmXmlimp::SaveConversionTable()
{
    wz::SaveConversionTable(m_settings.conversionTable);
}

void TfrmXmlimp::ShowImportStatus(const QString &text)
{
    lblUzenet->setText(text);
}

void TfrmXmlimp::bbnBeallMentesClick()
{
    SaveSettings();
}

void TfrmXmlimp::rbFilebolClick()
{
    const bool file = rbFilebol->isChecked();
    edtXmlFile->setEnabled(file);
    bbnFsel->setEnabled(file);
    edtInetFile->setEnabled(!file);
    bbnInetrol->setEnabled(!file);
}

void TfrmXmlimp::bbnFselClick()
{
    const QString chosen = QFileDialog::getOpenFileName(
        this, windowTitle(), m_settings.folder,
        QStringLiteral("XML állományok (*.xml);;minden állomány (*)"));
    if (!chosen.isEmpty())
        edtXmlFile->setText(chosen);
}

void TfrmXmlimp::BtnSayXMLClick()
{
    if (QFileInfo::exists(edtXmlFile->text()))
        OpenWithDefaultApp(edtXmlFile->text());
}

void TfrmXmlimp::BtnSayDtdClick()
{
    ShowHandoverDtd(this);
}

void TfrmXmlimp::chbFizmodKonvClick()
{
    bbnFmkonv->setEnabled(chbFizmodKonv->isChecked());
}

void TfrmXmlimp::bbnFmkonvClick()
{
    if (!chbFizmodKonv->isChecked())
        return;
    if (EditPaymentModeMap(m_settings.conversionTable, this) == QDialog::Accepted)
        SaveConversionTable();
}

bool TfrmXmlimp::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == chbFizmodKonv && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_F2) {
        bbnFmkonvClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmXmlimp::SetMainEnabled(bool enabled)
{
    for (QWidget *w : {static_cast<QWidget *>(pnlMain), static_cast<QWidget *>(RGFirmod),
                       static_cast<QWidget *>(cbPartkezmod), static_cast<QWidget *>(bbnFmkonv),
                       static_cast<QWidget *>(chbAtnevez)})
        w->setEnabled(enabled);
    if (enabled)
        bbnFmkonv->setEnabled(chbFizmodKonv->isChecked());
}

void TfrmXmlimp::bbnInetrolClick()
{
    if (m_settings.server.trimmed().isEmpty()) {
        ShowError(kFileServiceMissing);
        return;
    }
    grdInet->hide();
    pnlInet->show();
    SetMainEnabled(false);
    bbninetdirLekeres->setDefault(true);
}

void TfrmXmlimp::bbninetdirLekeresClick()
{
    grdInet->setRowCount(0);
    const RemoteListing listing = ListRemoteFolder(m_settings.server, edtInetdir->text());
    if (!listing.error.isEmpty()) {
        ShowError(listing.error, listing.detail);
        return;
    }
    grdInet->setRowCount(int(listing.entries.size()));
    for (int row = 0; row < listing.entries.size(); ++row) {
        const RemoteFileEntry &e = listing.entries.at(row);
        grdInet->setItem(row, 0, new QTableWidgetItem(e.name));
        grdInet->setItem(row, 1, new QTableWidgetItem(e.size));
        grdInet->setItem(row, 2, new QTableWidgetItem(e.created));
    }
    grdInet->show();
}

void TfrmXmlimp::bbnInetOkClick()
{
    SetMainEnabled(true);
    const QString folder = RemoteFolder(edtInetdir->text());
    const int row = grdInet->currentRow();
    const QString name = row >= 0 && grdInet->item(row, 0) ? grdInet->item(row, 0)->text() : QString();
    edtInetFile->setText(folder + QLatin1Char('/') + name);
    m_settings.remoteFolder = edtInetdir->text().trimmed();
    SaveRemoteFolder(m_settings.remoteFolder);
    pnlInet->hide();
}

void TfrmXmlimp::bbnInetTorlesClick()
{
    const int row = grdInet->currentRow();
    if (!grdInet->isVisible() && !grdInet->isVisibleTo(pnlInet))
        return;
    if (row < 0 || !grdInet->item(row, 0) || grdInet->item(row, 0)->text().isEmpty())
        return;
    const QString name = grdInet->item(row, 0)->text();
    if (!ConfirmBox(QStringLiteral("Biztosan törli a kiválasztott feladás állományt a távoli "
                                   "gépről?\r\n\r\n") +
                        name,
                    QStringLiteral("FIGYELEM!")))
        return;
    const QString failure =
        DeleteRemoteFile(m_settings.server, RemoteFolder(edtInetdir->text()) + QLatin1Char('/') + name);
    if (failure.isEmpty())
        bbninetdirLekeresClick();
    else
        ShowError(kFileServiceDeleteFailed, failure);
}

void TfrmXmlimp::bbnInetBezarClick()
{
    SetMainEnabled(true);
    pnlInet->hide();
}

void TfrmXmlimp::edtInetdirChange()
{
    grdInet->hide();
    grdInet->setRowCount(0);
}

void TfrmXmlimp::bbnOkClick()
{
    ReadControls();
    const bool service = rbInternetrol->isChecked();
    const QString file = service ? edtInetFile->text().trimmed() : edtXmlFile->text();
    if (service && m_settings.server.trimmed().isEmpty()) {
        ShowError(kFileServiceMissing);
        return;
    }
    if (!AskYesNo(chbPartFelulir->isChecked()
                      ? QStringLiteral("A megadott beállítások szerint a könyvelésben tárolt partner "
                                       "törzsadatok felül lesznek írva a feladást tartalmazó "
                                       "állományban lévő partneradatokkal!")
                      : QString(),
                  QStringLiteral("A beolvasni kívánt állomány: ") + file,
                  QStringLiteral("Indulhat az adatok beolvasása?"),
                  QStringLiteral("FELDOLGOZÁS INDÍTÁSA")))
        return;

    XmlImportRequest r{m_company, m_master};
    r.settings = m_settings;
    r.fromService = service;
    r.source = file;
    r.rename = chbAtnevez->isChecked();
    r.companyName = ProgramSettings().CompanyName;
    r.showError = [](const QString &text, const QString &detail) { ShowError(text, detail); };
    r.ask = [](const QString &a, const QString &b, const QString &c, const QString &caption) {
        return AskYesNo(a, b, c, caption);
    };
    r.status = [this](const QString &text) { ShowImportStatus(text); };
    r.progressStart = [this](int maximum) {
        ProgressBar->setRange(0, std::max(1, maximum));
        ProgressBar->setValue(0);
        ProgressBar->show();
    };
    r.progress = [this] { ProgressBar->setValue(ProgressBar->value() + 1); };
    r.askRate = AskMissingRateInDialog;
    XmlImportResult done;
    {
        BusyCursor busy;
        try {
            done = RunHandoverImport(r);
        } catch (const EMessageError &e) {
            ShowError(e.Message());
            return;
        }
    }
    if (done.busy || done.stopped)
        return;
    m_settings = done.settings;
    m_vouchers = done.vouchers;
    bbnOk->setEnabled(false);
    bool deleteRemote = service;
    if (deleteRemote && !ConfirmBox(QStringLiteral("A könyvelési feladás feldolgozása befejeződött."
                                              "\r\n\r\nKívánja törölni a most beolvasott feladás "
                                              "állományt a távoli gépről?\r\n\r\n") +
                                   file,
                               QStringLiteral("FIGYELEM!")))
        deleteRemote = false;
    if (deleteRemote) {
        const QString failure = DeleteRemoteFile(m_settings.server, file);
        if (!failure.isEmpty())
            ShowError(kFileServiceDeleteFailed, failure);
    }
    memLog->setPlainText(done.log.join(QLatin1Char('\n')));
    memLog->show();
    memLog->setFocus();
}

void RunXmlImport(TUniSQLDatabase &company, TUniSQLDatabase &master, const QString &fileName,
                  QWidget *owner)
{
    TfrmXmlimp form(company, master, owner);
    form.edtXmlFile->setText(fileName);
    ExecModal(form);
}

} // namespace wz
