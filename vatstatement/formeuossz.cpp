#include "vatstatement/formeuossz.h"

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
#include "vatstatement/anykexportfile.h"
#include "vatstatement/anyktext.h"

#include <QButtonGroup>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <tuple>

namespace wz {

namespace {

const char16_t *const kEuItemCaptions[] = {
    u"EU -ba irányuló termék értékesítések (Fiz. EUEX,EUEG,EU3K)",
    u"EU -ból történő termék beszerzések (Fiz.EUIJ,EUIG,EUIM,EUI2,EUI0  Lev.EU3K)",
    u"EU -ba irányuló szolgáltatás export (Fiz. EUES)",
    u"EU -ból igénybevett szolgáltatás (Lev. + Fiz. EUIS,EUS,EUKS)",
};

} // namespace

TFormEUOssz::TFormEUOssz(TUniSQLDatabase &db, TEuOsszEdition edition, QWidget *parent)
    : QDialog(parent), m_db(db), m_edition(edition)
{
    setObjectName(QStringLiteral("FormEUOssz"));
    setWindowTitle(QStringLiteral("ÁFA alap összesítés EU adószámonként"));
    EditEv = MakeSpinBox(this, "EditEv", 2004, 2400, QDate::currentDate().year());
    dateEdit1 = new TdateEdit(this);
    dateEdit1->setObjectName(QStringLiteral("dateEdit1"));
    dateEdit2 = new TdateEdit(this);
    dateEdit2->setObjectName(QStringLiteral("dateEdit2"));
    LabelCeg = new QLabel(this);
    LabelCeg->setObjectName(QStringLiteral("LabelCeg"));

    RGKiBe = new QGroupBox(this);
    RGKiBe->setObjectName(QStringLiteral("RGKiBe"));
    RGKiBeGroup = new QButtonGroup(this);
    auto *kiBe = new QVBoxLayout(RGKiBe);
    for (int i = 0; i < 5; ++i) {
        auto *rb = new QRadioButton(RGKiBe);
        RGKiBeGroup->addButton(rb, i);
        kiBe->addWidget(rb);
    }
    RGReszletes = new QGroupBox(this);
    RGReszletes->setObjectName(QStringLiteral("RGReszletes"));
    RGReszletesGroup = new QButtonGroup(this);
    auto *reszletes = new QHBoxLayout(RGReszletes);
    int id = 0;
    for (const QString &caption :
         {QStringLiteral("Csak összesítés"), QStringLiteral("Részletes analitika")}) {
        auto *rb = new QRadioButton(caption, RGReszletes);
        RGReszletesGroup->addButton(rb, id++);
        reszletes->addWidget(rb);
    }
    edtExport = MakeLineEdit(this, "edtExport");
    edtExport->setMinimumWidth(360);
    btnExport = MakeFormButton(this, "btnExport", QStringLiteral("F2"));
    btnExport->setMaximumWidth(40);
    std::tie(BtnOK, BtnMegsem) = MakeOkCancelButtons(this, "BtnOK", "BtnMegsem");

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Év:"), this), 0, 0);
    grid->addWidget(EditEv, 0, 1, Qt::AlignLeft);
    grid->addWidget(new QLabel(QStringLiteral("ÁFA kötelezettség időszaka:"), this), 1, 0);
    auto *period = new QHBoxLayout;
    period->addWidget(dateEdit1);
    period->addWidget(new QLabel(QStringLiteral("-"), this));
    period->addWidget(dateEdit2);
    period->addStretch();
    grid->addLayout(period, 1, 1);
    auto *exportRow = new QHBoxLayout;
    exportRow->addWidget(edtExport);
    exportRow->addWidget(btnExport);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(LabelCeg);
    layout->addLayout(grid);
    layout->addWidget(RGKiBe);
    layout->addWidget(RGReszletes);
    layout->addLayout(exportRow);
    layout->addLayout(MakeButtonRow({BtnOK, BtnMegsem}));

    connect(EditEv, &QSpinBox::valueChanged, this, [this] { EditEvChange(); });
    connect(RGKiBeGroup, &QButtonGroup::idClicked, this, [this] { RGKiBeClick(); });
    connect(RGReszletesGroup, &QButtonGroup::idClicked, this, [this] { RGReszletesClick(); });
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
    FormCreate();
}

void TFormEUOssz::FormCreate()
{
    const QDate today = QDate::currentDate();
    EditEv->setValue(today.year());
    dateEdit1->SetValue(today);
    dateEdit2->SetValue(today);
    for (int i = 0; i < 4; ++i)
        RGKiBeGroup->button(i)->setText(QString::fromUtf16(kEuItemCaptions[i]));
    RGKiBeGroup->button(0)->setChecked(true);
    RGReszletesGroup->button(0)->setChecked(true);
    EditEvChange();
    RGKiBeClick();
    PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
}

void TFormEUOssz::SetFixedPeriod(const QDate &from, const QDate &to)
{
    dateEdit1->SetValue(from);
    dateEdit2->SetValue(to);
    EditEv->setValue(from.year());
    for (QWidget *w : std::initializer_list<QWidget *>{EditEv, dateEdit1, dateEdit2})
        w->setEnabled(false);
}

void TFormEUOssz::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TFormEUOssz::FormActivate()
{
    const TProgramSettings &s = ProgramSettings();
    if (m_edition == TEuOsszEdition::OptionA) {
        const QDate today = QDate::currentDate();
        EditEv->setValue(today.year());
        dateEdit1->SetValue(today);
        dateEdit2->SetValue(today);
    }
    LabelCeg->setText(s.CompanyName);
    BtnOK->setText(OkButtonCaption());
    edtExport->setText(TBigIniFile(CompanySettingsPath())
                           .ReadString(QStringLiteral("ANYK"), QStringLiteral("EXPORTDIR"),
                                       s.ProgramDir + SanitizeExportFileName(s.CompanyName) +
                                           QStringLiteral(".imp")));
    if (EditEv->isEnabled())
        EditEv->setFocus();
    else
        RGKiBe->setFocus();
}

QString TFormEUOssz::ItemCaption(int item) const
{
    if (item == 4)
        return QStringLiteral("Adatádadás az ÁNYK programnak a ") +
               QStringLiteral("%1").arg(EditEv->value() % 100, 2, 10, QLatin1Char('0')) +
               QStringLiteral("A60-as nyomtatvány kitöltéséhez");
    return QString::fromUtf16(kEuItemCaptions[item]);
}

void TFormEUOssz::EditEvChange()
{
    RGKiBeGroup->button(4)->setText(ItemCaption(4));
}

void TFormEUOssz::RGKiBeClick()
{
    const bool exporting = RGKiBeGroup->checkedId() == 4;
    edtExport->setVisible(exporting);
    btnExport->setVisible(exporting);
    if (exporting && RGReszletesGroup->checkedId() == 1) {
        ShowError(QStringLiteral("Export esetén csak összesítő lista készülhet!"));
        RGReszletesGroup->button(0)->setChecked(true);
        RGReszletes->setFocus();
    }
}

void TFormEUOssz::RGReszletesClick()
{
    if (RGReszletesGroup->checkedId() == 1 && RGKiBeGroup->checkedId() == 4) {
        ShowError(QStringLiteral("Export esetén csak összesítő lista készülhet!"));
        RGReszletesGroup->button(0)->setChecked(true);
    }
}

void TFormEUOssz::btnExportClick()
{
    PickAnykExportFile(this, edtExport);
}

void TFormEUOssz::BtnOKClick()
{
    const TProgramSettings &s = ProgramSettings();
    EuSummaryInputs in;
    in.Year = EditEv->value();
    in.From = dateEdit1->Value();
    in.To = dateEdit2->Value();
    in.WorkstationKey = s.WorkstationKey;
    in.Edition = m_edition;
    const ListingTarget target{s.ProgramDir, s.PrivateDir, s.CompanyAlias};
    const int item = RGKiBeGroup->checkedId();
    EuSummary run(m_db, in);
    try {
        if (!m_db.Connected())
            m_db.Connect();
        {
            BusyCursor busy;
            if (m_edition == TEuOsszEdition::OptionA && in.Year <= 2012)
                run.NegateCreditNotes();
            run.BuildVoucherPartners();
        }
        if (item == 4) {
            // A run stopped before the file drops the work table with `run`.
            if (!WriteImportFile(run, in, target))
                return;
        } else {
            BusyCursor busy;
            run.WriteList(item, ItemCaption(item), RGReszletesGroup->checkedId() == 1, target,
                          true);
        }
        run.DropVoucherPartners();
    } catch (const EMessageError &e) {
        ShowError(e.Message());
    }
}

bool TFormEUOssz::WriteImportFile(EuSummary &run, const EuSummaryInputs &in,
                                  const ListingTarget &target)
{
    const QString mapName = FieldMapFileName(QDate(in.Year, 12, 31), QStringLiteral("A60"));
    const QString mapPath = ResolveIn(target.programDir, mapName);
    const QString path = ConfirmAnykExportFile(edtExport, QStringLiteral(".imp"), mapName, mapPath);
    if (path.isEmpty())
        return false;
    A60Input file;
    file.Year = in.Year;
    file.From = in.From;
    file.To = in.To;
    file.Edition = in.Edition;
    file.keepMissingNumbers = [](const QString &category) {
        return QuestionBox(A60MissingNumberQuestion(category), QStringLiteral("HIBA!"));
    };
    {
        BusyCursor busy;
        file.Company = run.Company();
        file.Rows = run.ExportRows();
    }
    const QStringList lines = BuildA60Lines(file, A60FieldMap::Load(mapPath));
    const QString error = SaveWholeFile(path, A60FileBytes(lines));
    if (!error.isEmpty()) {
        ShowError(path, error);
        return false;
    }
    TBigIniFile(CompanySettingsPath())
        .WriteString(QStringLiteral("ANYK"), QStringLiteral("EXPORTDIR"), path);
    ShowInfo(A60DoneText(QFileInfo(path).absoluteFilePath()), QStringLiteral("FIGYELEM!"));
    BusyCursor busy;
    run.WriteExportList(target, true);
    return true;
}

} // namespace wz
