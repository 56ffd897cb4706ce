#include "vatstatement/formanyk65ma.h"

#include "core/controls/dateedit.h"
#include "core/forms/busycursor.h"
#include "core/forms/dialogs.h"
#include "core/forms/formkeyboard.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "core/platform/paths.h"
#include "core/settings/biginifile.h"
#include "core/settings/programsettings.h"
#include "core/settings/stylesettings.h"
#include "core/sql/sqlerror.h"
#include "core/sql/unisqldatabase.h"
#include "vatstatement/anyk65m.h"
#include "vatstatement/anykexportfile.h"
#include "vatstatement/anyktext.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <tuple>

namespace wz {

TfrmAnyk65MA::TfrmAnyk65MA(TUniSQLDatabase &db, const QString &resultTable,
                           std::function<double()> threshold, QWidget *parent)
    : QDialog(parent), m_db(db), m_resultTable(resultTable), m_threshold(std::move(threshold))
{
    setObjectName(QStringLiteral("frmAnyk65MA"));
    setWindowTitle(QStringLiteral("Adatátadás az ÁNYK programnak"));
    teljdat1 = new TdateEdit(this);
    teljdat1->setObjectName(QStringLiteral("teljdat1"));
    teljdat2 = new TdateEdit(this);
    teljdat2->setObjectName(QStringLiteral("teljdat2"));
    teljdat1->setEnabled(false);
    teljdat2->setEnabled(false);
    edtExport = MakeLineEdit(this, "edtExport");
    edtExport->setText(QStringLiteral("anyk65M.xml"));
    edtExport->setMinimumWidth(320);
    btnExport = MakeFormButton(this, "btnExport", QStringLiteral("F2"));
    btnExport->setMaximumWidth(40);
    std::tie(BtnOK, BtnMegsem) = MakeOkCancelButtons(this, "BtnOK", "BtnMegsem");

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Időszak:"), this), 0, 0);
    auto *period = new QHBoxLayout;
    period->addWidget(teljdat1);
    period->addWidget(new QLabel(QStringLiteral("-"), this));
    period->addWidget(teljdat2);
    period->addStretch();
    grid->addLayout(period, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Export állomány:"), this), 1, 0);
    grid->addWidget(edtExport, 1, 1);
    grid->addWidget(btnExport, 1, 2);
    auto *note = new QLabel(QStringLiteral("Ha az eredeti bizonylatszám meg van adva, akkor a "
                                           "jelentésben az kerül feltüntetésre."),
                            this);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(note);
    layout->addLayout(MakeButtonRow({BtnOK, BtnMegsem}));
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(btnExport, &QPushButton::clicked, this, [this] { btnExportClick(); });
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(BtnMegsem, &QPushButton::clicked, this, [this] { reject(); });
    KeysOf(this).keyDown = [this](QKeyEvent *e) {
        if (e->key() == Qt::Key_F2 && focusWidget() == edtExport) {
            btnExportClick();
            return true;
        }
        return false;
    };
    PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
}

void TfrmAnyk65MA::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TfrmAnyk65MA::FormActivate()
{
    if (m_activated)
        return;
    m_activated = true;
    BtnOK->setText(OkButtonCaption());
    edtExport->setText(TBigIniFile(UserSettingsPath())
                           .ReadString(QStringLiteral("ANYK65M"), QStringLiteral("EXPORTFILE"),
                                       edtExport->text()));
    edtExport->setFocus();
}

void TfrmAnyk65MA::btnExportClick()
{
    PickAnykExportFile(this, edtExport);
}

void TfrmAnyk65MA::BtnOKClick()
{
    if (WriteExportFile())
        accept();
}

bool TfrmAnyk65MA::WriteExportFile()
{
    BusyCursor busy;
    const QString map = FieldMapFileName(teljdat2->Value(), QStringLiteral("65M"));
    const QString path = ConfirmAnykExportFile(edtExport, QStringLiteral(".xml"), map,
                                               ResolveIn(ProgramSettings().ProgramDir, map));
    if (path.isEmpty())
        return false;
    TBigIniFile(UserSettingsPath())
        .WriteString(QStringLiteral("ANYK65M"), QStringLiteral("EXPORTFILE"), path);

    Anyk65MInput in;
    try {
        if (!m_db.Connected())
            m_db.Connect();
        in.From = teljdat1->Value();
        in.To = teljdat2->Value();
        in.Threshold = m_threshold ? m_threshold() : 0;
        in.Namespace = AnykNamespace(ProgramWideSettingsPath());
        in.Company = Read65MCompany(m_db, in.To.year());
        in.Rows = Read65MRows(m_db, m_resultTable, in.From, in.Threshold);
    } catch (const EMessageError &e) {
        ShowError(e.Message());
        return false;
    }
    const QString error = SaveWholeFile(path, Build65MFile(in));
    if (!error.isEmpty()) {
        ShowError(path, error);
        return false;
    }
    ShowInfo(Anyk65MDoneText(QFileInfo(path).absoluteFilePath()), QStringLiteral("FIGYELEM!"));
    return true;
}

} // namespace wz
