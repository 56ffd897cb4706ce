#include "yearend/formmerleg.h"

#include "core/forms/dialogs.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "core/platform/paths.h"
#include "core/report/reportprinterstart.h"
#include "core/report/wreport.h"
#include "core/settings/programsettings.h"
#include "core/settings/stylesettings.h"
#include "core/sql/sqlerror.h"
#include "core/sql/unisqldatabase.h"
#include "core/sql/worktable.h"
#include "core/text/datetext.h"
#include "core/text/fileutils.h"
#include "core/text/textfile.h"
#include "listings/ledger/formhalmoz.h"
#include "listings/ledger/ledgeraccumulation.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace wz {

namespace {

constexpr int kLine = 16;
const QString kShippedDefault = QStringLiteral("ErKimOsszkA_2016.mer");
const QString kShippedFolder = QStringLiteral("sema/alap/");

TWField *ReportField(QWidget *band, const QString &name, int left, int top, int width)
{
    auto *f = NewNamed<TWField>(band, name);
    f->setGeometry(left, top, width, kLine);
    return f;
}

QStringList MerFiles(const QString &folder)
{
    QStringList files;
    for (const QString &name :
         QDir(ResolvePath(folder)).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase))
        if (name.endsWith(QStringLiteral(".mer"), Qt::CaseInsensitive))
            files << name;
    return files;
}

QStringList LoadLines(const QString &path)
{
    QStringList lines;
    LoadStringsFromFile(lines, ResolvePath(path));
    return lines;
}

} // namespace

QString MerlegWorkTableStem()
{
    return QStringLiteral("WGYUJTOK");
}

// --- the report layout -------------------------------------------------------------

TFormMerlegrep::TFormMerlegrep(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FormMerlegrep"));
    WReport = NewNamed<TWreport>(this, QStringLiteral("Merleg"));
    WReport->Title = QStringLiteral("Mérleg");
    WGroup1 = NewNamed<TWGroup>(WReport, QStringLiteral("WGroup1"));
    WHeader1 = NewNamed<TWHeader>(WGroup1, QStringLiteral("WHeader1"));
    WFieldCegnev = ReportField(WHeader1, QStringLiteral("WFieldCegnev"), 4, 2, 400);
    WFieldDatum = ReportField(WHeader1, QStringLiteral("WFieldDatum"), 500, 2, 100);
    WFieldCim = ReportField(WHeader1, QStringLiteral("WFieldCim"), 100, 22, 500);
    WFieldCim->setFont(QFont(QStringLiteral("Arial"), 12, QFont::Bold));
    WFieldIdoszak = ReportField(WHeader1, QStringLiteral("WFieldIdoszak"), 100, 42, 400);
    WFieldMszfeltetel = ReportField(WHeader1, QStringLiteral("WFieldMszfeltetel"), 4, 60, 300);
    WFieldDatumFeltetel =
        ReportField(WHeader1, QStringLiteral("WFieldDatumFeltetel"), 320, 60, 280);
    WHeader1->resize(616, 82);
    WDetail1 = NewNamed<TWDetail>(WGroup1, QStringLiteral("WDetail1"));
    WFieldAdatsor = ReportField(WDetail1, QStringLiteral("WFieldAdatsor"), 4, 1, 610);
    WFieldAdatsor->setFont(QFont(QStringLiteral("Courier New"), 8));
    WDetail1->resize(616, kLine + 2);
}

QString WriteMerlegReport(const MerlegReportHeader &header, const QStringList &lines,
                          const QString &templateFolder, const QString &privateDir)
{
    TFormMerlegrep layout;
    TWRPrinterPF printer;
    printer.OutputPrefix = WithTrailingSlash(privateDir);
    layout.WReport->Printer = &printer;
    layout.WReport->WriteLayout(templateFolder, QStringLiteral("Merleg"));
    layout.WFieldCegnev->Hint = header.companyName;
    layout.WFieldDatum->Hint = header.date;
    layout.WFieldCim->Hint = header.title.trimmed();
    layout.WFieldIdoszak->Hint = header.period;
    layout.WFieldMszfeltetel->Hint =
        header.workNumber.isEmpty() ? QString() : QStringLiteral(" Munkaszám:") + header.workNumber;
    layout.WFieldDatumFeltetel->Hint = QString();
    layout.WReport->BeginData(QStringLiteral("Merleg"));
    for (const QString &line : lines) {
        layout.WFieldAdatsor->Hint = line;
        layout.WGroup1->ProcessRecord(printer);
    }
    layout.WReport->EndData();
    return printer.OutputPrefix + QStringLiteral("Merleg.xml");
}

// --- the definition editor ----------------------------------------------------------

TFormMerlegEdit::TFormMerlegEdit(const QString &name, QWidget *parent)
    : QDialog(parent), m_name(name)
{
    setObjectName(QStringLiteral("FormMerlegEdit"));
    setWindowTitle(QStringLiteral("Definició szerkesztő"));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    std::tie(BtnOK, BtnMegsem) = MakeOkCancelButtons(this, "BtnOK", "BtnMegsem");
    BtnAlap = MakeDialogButton(this, "BtnAlap", QStringLiteral("Alapértelmezés beolvasása"));
    BtnLegyenAlap =
        MakeDialogButton(this, "BtnLegyenAlap", QStringLiteral("Legyen ez az alapértelmezett"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Memo1);
    layout->addLayout(MakeButtonRow({BtnAlap, BtnLegyenAlap, BtnOK, BtnMegsem}));
    connect(BtnOK, &QPushButton::clicked, this, [this] { accept(); });
    connect(BtnMegsem, &QPushButton::clicked, this, [this] { reject(); });
    connect(BtnAlap, &QPushButton::clicked, this, [this] { BtnAlapClick(); });
    connect(BtnLegyenAlap, &QPushButton::clicked, this, [this] { BtnLegyenAlapClick(); });
    PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
    SetHelpContext(this, 2500);
}

QString TFormMerlegEdit::ShippedPath() const
{
    return ResolveIn(ProgramSettings().ProgramDir, kShippedFolder + m_name);
}

void TFormMerlegEdit::BtnAlapClick()
{
    const QString path = ShippedPath();
    if (!QFileInfo::exists(path)) {
        ShowError(QStringLiteral("Nincs ") + m_name + QStringLiteral(" alpértelmezés."));
        return;
    }
    try {
        Memo1->setPlainText(LoadLines(path).join(QLatin1Char('\n')));
    } catch (const InOutError &) {
        ShowError(QStringLiteral("Nincs ") + m_name + QStringLiteral(" alpértelmezés."));
    }
}

void TFormMerlegEdit::BtnLegyenAlapClick()
{
    // The shipped default is read by every company: not replaced unasked.
    if (!AskYesNo(QStringLiteral("Az alapértelmezett definició minden cégnél érvényes!"), m_name,
                  QStringLiteral("Felülírja?"), QStringLiteral("FIGYELEM!")))
        return;
    const QString path = ShippedPath();
    MakeFolderIfMissing(QFileInfo(path).path());
    if (!SaveStringsToFile(Memo1->toPlainText().split(QLatin1Char('\n')), path))
        ShowError(QStringLiteral("Hiba az állomány írása közben!"), path);
}

// --- the statement form -------------------------------------------------------------

TFormMerleg::TFormMerleg(TUniSQLDatabase &company, QWidget *parent)
    : QDialog(parent), m_company(company)
{
    setObjectName(QStringLiteral("FormMerleg"));
    setWindowTitle(QStringLiteral("Mérleg, Eredmény kimutatás  készítés"));
    LblCegnev = new QLabel(ProgramSettings().CompanyName, this);
    LblCegnev->setObjectName(QStringLiteral("LblCegnev"));

    auto *kind = new QGroupBox(QStringLiteral("Mérleg"), this);
    RbNormal = new QRadioButton(QStringLiteral("Normál"), kind);
    RbNormal->setObjectName(QStringLiteral("RbNormal"));
    RbSzukitett = new QRadioButton(QStringLiteral("Szükitett"), kind);
    RbSzukitett->setObjectName(QStringLiteral("RbSzukitett"));
    RbNormal->setChecked(true);
    auto *kindLayout = new QVBoxLayout(kind);
    kindLayout->addWidget(RbNormal);
    kindLayout->addWidget(RbSzukitett);
    auto *units = new QGroupBox(QStringLiteral("Adatok"), this);
    RbEzerFt = new QRadioButton(QStringLiteral("EzerFt"), units);
    RbEzerFt->setObjectName(QStringLiteral("RbEzerFt"));
    RbFt = new QRadioButton(QStringLiteral("Ft"), units);
    RbFt->setObjectName(QStringLiteral("RbFt"));
    RbEzerFt->setChecked(true);
    auto *unitsLayout = new QVBoxLayout(units);
    unitsLayout->addWidget(RbEzerFt);
    unitsLayout->addWidget(RbFt);

    const int year = QDate::currentDate().year();
    EditEv = MakeSpinBox(this, "EditEv", 1900, 2300, year);
    EditHoTol = MakeSpinBox(this, "EditHoTol", 0, 14, 0);
    EditHoIg = MakeSpinBox(this, "EditHoIg", 0, 15, 14);
    ListDef = new QListWidget(this);
    ListDef->setObjectName(QStringLiteral("ListDef"));
    PanelMsz = new QWidget(this);
    PanelMsz->setObjectName(QStringLiteral("PanelMsz"));
    EditMunkaszam = MakeLineEdit(PanelMsz, "EditMunkaszam", 12);
    auto *mszLayout = new QHBoxLayout(PanelMsz);
    mszLayout->addWidget(new QLabel(QStringLiteral("Munkaszám"), PanelMsz));
    mszLayout->addWidget(EditMunkaszam);
    LblHalmozas = new QLabel(this);
    LblHalmozas->setObjectName(QStringLiteral("LblHalmozas"));

    std::tie(BtnOK, BtnMegsem) = MakeOkCancelButtons(this, "BtnOK", "BtnMegsem");
    BtnSugo = MakeDialogButton(this, "BtnSugo", QStringLiteral("&Súgó"));
    BtnDefSzerk = MakeDialogButton(this, "BtnDefSzerk", QStringLiteral("Definició szerkesztés"));
    BtnUjDef = MakeDialogButton(this, "BtnUjDef", QStringLiteral("Uj definició"));
    BtnDefTorles = MakeDialogButton(this, "BtnDefTorles", QStringLiteral("Definicó törlés"));
    BtnHalmoz = MakeDialogButton(this, "BtnHalmoz", QStringLiteral("&Gyüjtök újra halmozás"));

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Év"), this), 0, 0);
    grid->addWidget(EditEv, 0, 1);
    auto *months = new QHBoxLayout;
    months->addWidget(EditHoTol);
    months->addWidget(new QLabel(QStringLiteral("-tól"), this));
    months->addWidget(EditHoIg);
    months->addWidget(new QLabel(QStringLiteral("-ig"), this));
    months->addStretch();
    grid->addWidget(new QLabel(QStringLiteral("Hó"), this), 1, 0);
    grid->addLayout(months, 1, 1);
    auto *choices = new QHBoxLayout;
    choices->addWidget(kind);
    choices->addWidget(units);
    auto *definitions = new QVBoxLayout;
    for (QPushButton *b : {BtnDefSzerk, BtnUjDef, BtnDefTorles, BtnHalmoz})
        definitions->addWidget(b);
    definitions->addStretch();
    auto *listRow = new QHBoxLayout;
    listRow->addWidget(ListDef, 1);
    listRow->addLayout(definitions);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(LblCegnev);
    layout->addLayout(choices);
    layout->addLayout(grid);
    layout->addWidget(PanelMsz);
    layout->addLayout(listRow);
    layout->addWidget(LblHalmozas);
    layout->addLayout(MakeButtonRow({BtnOK, BtnMegsem, BtnSugo}));

    connect(RbSzukitett, &QRadioButton::toggled, this,
            [this](bool on) { PanelMsz->setVisible(on); });
    connect(EditEv, &QSpinBox::editingFinished, this, [this] { EditEvExit(); });
    connect(BtnHalmoz, &QPushButton::clicked, this, [this] { BtnHalmozClick(); });
    connect(BtnDefSzerk, &QPushButton::clicked, this, [this] { BtnDefSzerkClick(); });
    connect(BtnUjDef, &QPushButton::clicked, this, [this] { BtnUjDefClick(); });
    connect(BtnDefTorles, &QPushButton::clicked, this, [this] { BtnDefTorlesClick(); });
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(BtnMegsem, &QPushButton::clicked, this, [this] { reject(); });
    connect(BtnSugo, &QPushButton::clicked, this, [] { ShowHelpContext(2500); });
    PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
    SetHelpContext(this, 2500);
    PanelMsz->setVisible(false);
}

void TFormMerleg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_activated)
        FormActivate();
}

void TFormMerleg::FormActivate()
{
    m_activated = true;
    BtnOK->setText(OkButtonCaption());
    const QString programDir = ProgramSettings().ProgramDir;
    const QString company = CompanyFolder();
    const QString shipped = ResolveIn(programDir, kShippedFolder);
    MakeFolderIfMissing(company);
    if (MerFiles(company).isEmpty())
        for (const QString &name : MerFiles(shipped)) {
            qint64 bytes = 0;
            CopyOneFile(ResolveIn(shipped, name), company + name, bytes);
        }
    if (FileExistsAnyCase(shipped + kShippedDefault) &&
        !FileExistsAnyCase(company + kShippedDefault)) {
        qint64 bytes = 0;
        CopyOneFile(ResolveIn(shipped, kShippedDefault), company + kShippedDefault, bytes);
        ShowInfo(kShippedDefault + QStringLiteral(" elérhető."), QStringLiteral("FIGYELEM!"));
    }
    PanelMsz->setVisible(RbSzukitett->isChecked());
    EditEv->setValue(QDate::currentDate().year());
    EditHoTol->setValue(0);
    EditHoIg->setValue(14);
    ReadList();
    if (ListDef->count() > 0)
        ListDef->setCurrentRow(0);
    EditEvExit();
    EditEv->setFocus();
    QDir::setCurrent(programDir);
}

void TFormMerleg::EditEvExit()
{
    QString stamp;
    try {
        stamp = LastAccumulationStamp(m_company, EditEv->value());
    } catch (const EMessageError &) {
    }
    LblHalmozas->setText(stamp.isEmpty() ? QStringLiteral("N I N C S halmozva!")
                                         : QStringLiteral("Utolsó halmozás:") + stamp);
}

void TFormMerleg::ReadList(const QString &select)
{
    const QString keep =
        select.isEmpty() && ListDef->currentItem() ? ListDef->currentItem()->text() : select;
    ListDef->clear();
    ListDef->addItems(MerFiles(CompanyFolder()));
    const QList<QListWidgetItem *> found = ListDef->findItems(keep, Qt::MatchFixedString);
    if (!found.isEmpty())
        ListDef->setCurrentItem(found.first());
}

QString TFormMerleg::SelectedDefinition() const
{
    if (!ListDef->currentItem())
        return QString();
    return ResolveIn(CompanyFolder(), ListDef->currentItem()->text());
}

void TFormMerleg::BtnHalmozClick()
{
    TFormHalmoz form(m_company, this);
    form.EditEv->setValue(EditEv->value());
    ExecModal(form);
    EditEvExit();
    BtnOK->setFocus();
}

bool TFormMerleg::EditDefinition(const QString &path)
{
    TFormMerlegEdit editor(QFileInfo(path).fileName(), this);
    if (QFileInfo::exists(path)) {
        try {
            editor.Memo1->setPlainText(LoadLines(path).join(QLatin1Char('\n')));
        } catch (const InOutError &) {
            ShowError(QStringLiteral("Az állomány nem olvasható: "), path);
            return false;
        }
    }
    if (ExecModal(editor) != QDialog::Accepted)
        return false;
    if (!SaveStringsToFile(editor.Memo1->toPlainText().split(QLatin1Char('\n')), path)) {
        ShowError(QStringLiteral("Hiba az állomány írása közben!"), path);
        return false;
    }
    return true;
}

void TFormMerleg::BtnDefSzerkClick()
{
    const QString path = SelectedDefinition();
    if (!path.isEmpty())
        EditDefinition(path);
}

void TFormMerleg::BtnUjDefClick()
{
    const QString typed = InputText(QStringLiteral("Új definició"), QStringLiteral("Filenév:"),
                                    QStringLiteral("uj.mer"));
    if (typed.trimmed().isEmpty())
        return;
    const QString name = MerDefinitionName(typed);
    if (name.isEmpty()) {
        ShowError(QStringLiteral("Csak mappa nélküli filenév adható meg!"), typed);
        return;
    }
    MakeFolderIfMissing(CompanyFolder());
    EditDefinition(ResolveIn(CompanyFolder(), name));
    ReadList(name);
}

void TFormMerleg::BtnDefTorlesClick()
{
    const QString path = SelectedDefinition();
    if (path.isEmpty())
        return;
    if (!AskYesNo(QStringLiteral("Biztosan törli ezt a definiciót?"), QFileInfo(path).fileName(),
                  QString(), QStringLiteral("Biztos?")))
        return;
    QFile::remove(path);
    ReadList();
}

void TFormMerleg::BtnOKClick()
{
    if (EditHoIg->value() < EditHoTol->value()) {
        ShowError(QStringLiteral("Hibás a hónap megadása!"));
        EditHoIg->setFocus();
        return;
    }
    if (SelectedDefinition().isEmpty()) {
        ShowError(QStringLiteral("Nincs definició kiválasztva!"));
        return;
    }
    try {
        if (!Run())
            return;
    } catch (const EMessageError &e) {
        ShowError(e.Message());
        return;
    } catch (const InOutError &e) {
        ShowError(QStringLiteral("Az állomány nem érhető el: "), e.fileName());
        return;
    }
    accept();
}

MerEvaluation EvaluateMerleg(TUniSQLDatabase &company, MerDefinition &definition,
                             const MerlegRequest &request, const QString &workstationKey)
{
    if (!request.narrowed)
        return EvaluateMerDefinition(definition, request.period,
                                     TableAccountReader(company, LedgerTable, request.year));
    // The narrowed totals go into a table of the workstation's own, so that
    // two workstations never meet in it.
    TWorkTable work(company, MerlegWorkTableStem(), workstationKey);
    AccumulateByWorkNumber(company, request.year, request.workNumber, work.Name());
    return EvaluateMerDefinition(definition, request.period,
                                 TableAccountReader(company, work.Name(), request.year));
}

bool TFormMerleg::Run()
{
    const TProgramSettings &s = ProgramSettings();
    MerlegRequest request;
    request.year = EditEv->value();
    request.period = {EditHoTol->value(), EditHoIg->value(), RbEzerFt->isChecked()};
    request.narrowed = RbSzukitett->isChecked();
    request.workNumber = EditMunkaszam->text().trimmed();
    MerDefinition definition = ParseMerDefinition(LoadLines(SelectedDefinition()));
    const MerEvaluation e = EvaluateMerleg(m_company, definition, request, s.WorkstationKey);
    for (const QString &text : e.referenceErrors)
        ShowError(text);
    if (!e.complete) {
        ShowError(e.CycleText());
        return false;
    }
    if (!e.missingAccounts.isEmpty())
        ShowError(e.MissingAccountsText());

    MerlegReportHeader header;
    header.companyName = s.CompanyName;
    header.date = DateDisplayText(QDate::currentDate());
    header.title = definition.title;
    header.period =
        MerPeriodText(request.year, request.period.firstMonth, request.period.lastMonth);
    header.workNumber = request.narrowed ? request.workNumber : QString();
    const QString templates = !s.TemplateFolderOverride.isEmpty()
                                  ? s.TemplateFolderOverride
                                  : ResolveIn(s.ProgramDir, kShippedFolder);
    const QString data = WriteMerlegReport(
        header, MerReportLines(definition, request.period.thousands), templates, s.PrivateDir);
    RunReportPrinter(data, WithTrailingSlash(CompanyFolder()),
                     WithTrailingSlash(ResolveIn(s.ProgramDir, kShippedFolder)));
    return true;
}

} // namespace wz
