#include "masterdata/companies/formcegek.h"

#include "core/browser/datasetmodel.h"
#include "core/browser/fielddisplay.h"
#include "core/db/formdb.h"
#include "core/forms/dialogs.h"
#include "core/forms/formkeyboard.h"
#include "core/forms/formsetup.h"
#include "core/forms/messages.h"
#include "core/forms/stylesettings.h"
#include "core/platform/prompts.h"
#include "core/settings/programsettings.h"
#include "core/sql/sqlerror.h"
#include "masterdata/accounts/chartcopy.h"
#include "masterdata/common/masterdataform.h"
#include "masterdata/companies/companylist.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <cstdlib>

namespace wz {

namespace {

QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::ClickFocus);
    return b;
}

QLineEdit *lineEdit(QWidget *parent, const char *name, int maxLength)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setMaxLength(maxLength);
    return e;
}

[[noreturn]] void endProgram()
{
    if (const auto &end = platformPrompts().endProgram)
        end(0);
    std::exit(0);
}

void showCompanyList(bool readOnly)
{
    TFormDB *dm = FormDB();
    if (dm == nullptr)
        return;
    TFormCegek form(*dm);
    if (readOnly)
        form.SetReadOnlyList();
    if (ProgramSettings().SharedDb)
        form.ApplyWorkstationFilter();
    form.OpenList();
    ExecModal(form);
}

} // namespace

void ChooseCompany()
{
    showCompanyList(false);
}

void ShowCompaniesReadOnly()
{
    showCompanyList(true);
}

TFormCegek::TFormCegek(TFormDB &dataModule, QWidget *parent) : QDialog(parent), m_dm(dataModule)
{
    setObjectName(QStringLiteral("FormCegek"));
    setWindowTitle(QStringLiteral("Könyvelt cégek"));

    Grid = new QTableView(this);
    Grid->setObjectName(QStringLiteral("DBGrid1"));
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setTabKeyNavigation(false);
    Grid->verticalHeader()->hide();
    Grid->horizontalHeader()->setSectionsClickable(true);
    Grid->horizontalHeader()->setStretchLastSection(true);
    Model = new TDataSetModel(this);
    Model->SetDataSet(&Cegek);
    Grid->setModel(Model);

    auto *buttons = m_buttonRow = new QWidget(this);
    buttons->setObjectName(QStringLiteral("PanelButtons"));
    auto *buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    BtnValaszt = button(buttons, "BtnValaszt", QStringLiteral("Választ"));
    BtnModosit = button(buttons, "BtnModosit", QStringLiteral("F4 Módosit"));
    BtnUj = button(buttons, "BtnUj", QStringLiteral("Insert Új cég"));
    BtnTorles = button(buttons, "BtnTorles", QStringLiteral("DEL Törlés"));
    BtnKilep = button(buttons, "BtnKilep", QStringLiteral("&Kilép"));
    for (QPushButton *b : {BtnValaszt, BtnModosit, BtnUj, BtnTorles, BtnKilep})
        buttonRow->addWidget(b);
    buttonRow->addStretch();

    EditPanel = new QFrame(this);
    EditPanel->setObjectName(QStringLiteral("PanelEdit"));
    EditPanel->setFrameShape(QFrame::StyledPanel);
    auto *edit = new QGridLayout(EditPanel);
    EditSORSZAM = lineEdit(EditPanel, "EditSORSZAM", 4);
    EditSORSZAM->setReadOnly(true);
    EditCEGNEV = lineEdit(EditPanel, "EditCEGNEV", 40);
    EditCEGASZ = lineEdit(EditPanel, "EditCEGASZ", 11);
    EditDBNAME = lineEdit(EditPanel, "EditDBNAME", 40);
    EditDBNAME->setReadOnly(true);
    edit->addWidget(new QLabel(QStringLiteral("Sorszám:"), EditPanel), 0, 0);
    edit->addWidget(EditSORSZAM, 0, 1);
    edit->addWidget(new QLabel(QStringLiteral("Cég név:"), EditPanel), 1, 0);
    edit->addWidget(EditCEGNEV, 1, 1, 1, 2);
    edit->addWidget(new QLabel(QStringLiteral("Adószám:"), EditPanel), 2, 0);
    edit->addWidget(EditCEGASZ, 2, 1);
    edit->addWidget(new QLabel(QStringLiteral("(csak 11 számjegy, kötőjelek nélkül))"), EditPanel),
                    2, 2);
    edit->addWidget(
        new QLabel(QStringLiteral("Fontos az adószám 9. karakterének helyes kitöltése!"),
                   EditPanel),
        3, 1, 1, 2);
    edit->addWidget(new QLabel(QStringLiteral("Alias:"), EditPanel), 4, 0);
    edit->addWidget(EditDBNAME, 4, 1);
    BtnRendben = button(EditPanel, "BtnOK", QStringLiteral("&Rendben"));
    BtnMegsem = button(EditPanel, "BtnMegsem", QStringLiteral("&Mégsem"));
    auto *okRow = new QHBoxLayout;
    okRow->addStretch();
    okRow->addWidget(BtnRendben);
    okRow->addWidget(BtnMegsem);
    edit->addLayout(okRow, 5, 0, 1, 3);
    EditPanel->setEnabled(false);

    PanelWait = new QFrame(this);
    PanelWait->setObjectName(QStringLiteral("PanelWait"));
    PanelWait->setFrameShape(QFrame::Box);
    auto *wait = new QVBoxLayout(PanelWait);
    wait->addWidget(new QLabel(QStringLiteral("Türelmet kérek..."), PanelWait));
    LabelStep = new QLabel(PanelWait);
    LabelStep->setObjectName(QStringLiteral("LabelStep"));
    wait->addWidget(LabelStep);
    PanelWait->hide();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Grid, 1);
    layout->addWidget(buttons);
    layout->addWidget(EditPanel);
    layout->addWidget(PanelWait);

    connect(BtnValaszt, &QPushButton::clicked, this, [this] { SelectCompany(); });
    connect(BtnModosit, &QPushButton::clicked, this, [this] { ModifyCompany(); });
    connect(BtnUj, &QPushButton::clicked, this, [this] { CreateCompany(); });
    connect(BtnTorles, &QPushButton::clicked, this, [this] { DeleteCompany(); });
    connect(BtnKilep, &QPushButton::clicked, this, [this] { QDialog::reject(); });
    connect(BtnRendben, &QPushButton::clicked, this, [this] { ConfirmEdit(); });
    connect(BtnMegsem, &QPushButton::clicked, this, [this] { CancelEdit(); });
    connect(Grid, &QTableView::doubleClicked, this, [this] { PressButton(BtnValaszt); });
    connect(Grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { SortByColumn(section); });
    connect(Grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { GridRowChanged(current.row()); });
    KeysOf(this).keyDown = [this](QKeyEvent *e) { return FormKeyDown(e); };

    TFieldDisplays &d = FieldDisplays(Cegek);
    d.SetDisplayLabel(QStringLiteral("SORSZAM"), QStringLiteral("Sorszám"));
    d.SetDisplayLabel(QStringLiteral("CEGNEV"), QStringLiteral("CégNév"));
    d.SetDisplayLabel(QStringLiteral("CEGASZ"), QStringLiteral("Adószám"));
    d.SetDisplayLabel(QStringLiteral("DBNAME"), QStringLiteral("DB Alias"));
    d.SetVisible(QStringLiteral("TARTALEK"), false);

    try {
        OpenCompanyList(m_dm.DB0, Cegek);
    } catch (const EDatabaseError &e) {
        ShowError(e.Message());
    }
    Cegek.IndexFields = m_sortField;
    Model->SetSortField(m_sortField);

    PrepareForm(this, StyleSettings().NormalSzin, StyleSettings().NBetuSzin);
    SetHelpContext(this, 3100);
}

TFormCegek::~TFormCegek()
{
    if (Grid->selectionModel())
        Grid->selectionModel()->disconnect(this);
    Cegek.Cancel();
    Cegek.Close();
}

void TFormCegek::ApplyWorkstationFilter()
{
    m_restricted = true;
    try {
        Cegek.Filter = WorkstationCompanyCondition(m_dm.DB0, ProgramSettings().WorkstationKey);
        Cegek.Filtered = true;
    } catch (const EDatabaseError &e) {
        ShowError(e.Message());
    }
    UpdateButtons();
}

void TFormCegek::SetReadOnlyList()
{
    m_readOnly = true;
    UpdateButtons();
}

void TFormCegek::UpdateButtons()
{
    BtnTorles->setEnabled(!m_readOnly);
    BtnModosit->setEnabled(!m_readOnly);
    BtnUj->setEnabled(!m_readOnly && !m_restricted);
}

void TFormCegek::OpenList()
{
    try {
        Cegek.Close();
        Cegek.Open();
        Cegek.First();
    } catch (const EDatabaseError &e) {
        ShowError(e.Message());
    }
    ReloadModel();
}

void TFormCegek::ReloadModel()
{
    Model->Reload();
    m_syncing = true;
    const int row = Model->CurrentRow();
    if (row >= 0) {
        Grid->selectRow(row);
        Grid->setCurrentIndex(Model->index(row, 0));
        Grid->scrollTo(Model->index(row, 0));
    } else {
        Grid->clearSelection();
    }
    m_syncing = false;
    ShowRecord();
}

void TFormCegek::GridRowChanged(int row)
{
    if (m_syncing || m_mode != EditMode::None)
        return;
    const int recNo = Model->RecNoAt(row);
    if (recNo > 0 && recNo != Cegek.RecNo())
        Cegek.SetRecNo(recNo);
    ShowRecord();
}

void TFormCegek::ShowRecord()
{
    auto text = [this](const char *name) {
        TSqlField *f = Cegek.Active() ? Cegek.FindField(QLatin1String(name)) : nullptr;
        return f && !Cegek.IsEmpty() ? f->AsString().trimmed() : QString();
    };
    EditSORSZAM->setText(text("SORSZAM"));
    EditCEGNEV->setText(text("CEGNEV"));
    EditCEGASZ->setText(text("CEGASZ"));
    EditDBNAME->setText(text("DBNAME"));
}

void TFormCegek::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_activated) {
        m_activated = true;
        FormActivate();
    }
}

void TFormCegek::FormActivate()
{
    BtnRendben->setText(StyleSettings().CR_TAB == 1 ? QStringLiteral("F9 Rendben")
                                                    : QStringLiteral("&Rendben"));
    EditPanel->setEnabled(false);
    UpdateButtons();
    Grid->setFocus(Qt::OtherFocusReason);
}

void TFormCegek::reject()
{
    // The close box while editing drops the edit; after a delete the user
    // leaves by choosing a company.
    if (m_mode != EditMode::None)
        CancelEdit();
    if (BtnKilep->isEnabled())
        QDialog::reject();
}

// ---------------------------------------------------------------- choosing

void TFormCegek::SelectCompany()
{
    if (m_mode != EditMode::None || !Cegek.Active() || Cegek.IsEmpty())
        return;
    try {
        SwitchToCompany(m_dm, CompanyChoiceOf(Cegek));
    } catch (const EMessageError &e) {
        ShowError(e.Message());
        return;
    }
    accept();
}

void TFormCegek::SortByColumn(int column)
{
    const QString field = Model->FieldNameAt(column);
    if (m_mode != EditMode::None ||
        (field != QLatin1String("SORSZAM") && field != QLatin1String("CEGNEV")))
        return;
    m_sortField = field;
    Cegek.IndexFields = field;
    Model->SetSortField(field);
    OpenList();
}

bool TFormCegek::QuickSearch(const QString &typed)
{
    if (typed.size() != 1 || !Cegek.Active() || Cegek.IsEmpty())
        return false;
    const QChar c = typed.at(0).toUpper();
    if (!c.isLetterOrNumber() && !(c >= QLatin1Char('0') && c <= QLatin1Char('~')))
        return false;
    const int from = Cegek.RecNo();
    for (Cegek.First(); !Cegek.Eof(); Cegek.Next()) {
        if (Cegek.FieldByName(QStringLiteral("CEGNEV")).AsString().toUpper().startsWith(c)) {
            ReloadModel();
            return true;
        }
    }
    Cegek.SetRecNo(from);
    return true;
}

// ---------------------------------------------------------------- editing

void TFormCegek::EnterEditMode(EditMode mode)
{
    m_mode = mode;
    ShowRecord();
    Grid->setEnabled(false);
    m_buttonRow->setEnabled(false);
    EditPanel->setEnabled(true);
    EditCEGNEV->setFocus(Qt::OtherFocusReason);
}

void TFormCegek::LeaveEditMode()
{
    m_mode = EditMode::None;
    EditPanel->setEnabled(false);
    Grid->setEnabled(true);
    m_buttonRow->setEnabled(true);
    Grid->setFocus(Qt::OtherFocusReason);
}

void TFormCegek::CreateCompany()
{
    if (m_mode != EditMode::None || m_readOnly || m_restricted || !Cegek.Active())
        return;
    try {
        const NewCompanyNumber number = NextCompanyNumber(m_dm.DB0);
        Cegek.Append();
        Cegek.FieldByName(QStringLiteral("DBNAME")).SetAsString(number.dbName);
        Cegek.FieldByName(QStringLiteral("SORSZAM")).SetAsString(number.sorszam);
    } catch (const EMessageError &e) {
        Cegek.Cancel();
        ShowError(e.Message());
        return;
    }
    EnterEditMode(EditMode::New);
}

void TFormCegek::ModifyCompany()
{
    if (m_mode != EditMode::None || m_readOnly || !Cegek.Active())
        return;
    if (Cegek.IsEmpty()) {
        ShowError(QStringLiteral("Nincs Adat!"));
        return;
    }
    Cegek.Edit();
    EnterEditMode(EditMode::Modify);
}

void TFormCegek::CancelEdit()
{
    if (m_mode == EditMode::None)
        return;
    Cegek.Cancel();
    LeaveEditMode();
    ReloadModel();
}

void TFormCegek::ConfirmEdit()
{
    if (m_mode == EditMode::None)
        return;
    Cegek.FieldByName(QStringLiteral("CEGNEV")).SetAsString(EditCEGNEV->text());
    Cegek.FieldByName(QStringLiteral("CEGASZ")).SetAsString(EditCEGASZ->text());
    if (m_mode == EditMode::New) {
        FinishCreate();
        return;
    }
    try {
        Cegek.Post();
    } catch (const EMessageError &) {
        Cegek.Cancel();
        ErrorBox(QStringLiteral("A módositás nem lett átvezetve! (Már van ilyen adat?)"),
                 QStringLiteral("Hiba"));
    }
    LeaveEditMode();
    ReloadModel();
    DuplicateCheck();
}

void TFormCegek::SetWaitStep(const QString &text)
{
    LabelStep->setText(text);
    PanelWait->repaint();
}

void TFormCegek::FinishCreate()
{
    const QString dbName = Cegek.FieldByName(QStringLiteral("DBNAME")).AsString().trimmed();
    const QString sorszam = Cegek.FieldByName(QStringLiteral("SORSZAM")).AsString().trimmed();
    const QString name = Cegek.FieldByName(QStringLiteral("CEGNEV")).AsString().trimmed();
    const QString taxNumber = Cegek.FieldByName(QStringLiteral("CEGASZ")).AsString().trimmed();

    PanelWait->show();
    SetWaitStep(QStringLiteral("Adatbázis létrehozása"));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    CompanyCreationHooks hooks;
    hooks.stepText = [this](const QString &text) { SetWaitStep(text); };
    hooks.madeByOtherMeans = [](const QString &database) {
        QApplication::restoreOverrideCursor();
        const bool made = AskYesNo(
            QStringLiteral("Hozza létre a(z) \"") + database +
                QStringLiteral("\" adatbázist más eszközzel!"),
            QStringLiteral("Ha az adatbázist létrehozta kattintson az \"IGen\" gombra"),
            QStringLiteral("egyébként a \"Nem\" gombra"),
            QStringLiteral("CREATE DATABASESE ") + database + QStringLiteral(" nem sikerült."));
        if (!made)
            endProgram();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        return true;
    };
    hooks.copyChart = [this, &hooks](const QString &number) {
        ChartCopyProgress progress;
        progress.stepText = hooks.stepText;
        progress.rowCopied = [this] { PanelWait->repaint(); };
        return CopyChartFromCompany(m_dm.DB0, m_dm.DB1, number, progress);
    };

    bool built = false;
    try {
        try {
            Cegek.Post();
        } catch (const EMessageError &e) {
            throw CompanyCreationError(QStringLiteral("CEGEK.POST"), e.Message());
        }
        BuildCompanyDatabase(m_dm, dbName, sorszam, hooks);
        built = true;
    } catch (const CompanyCreationError &e) {
        Cegek.Cancel();
        QApplication::restoreOverrideCursor();
        PanelWait->hide();
        ShowError(QStringLiteral("Új adatbázis nem lett létrehozva "),
                  QStringLiteral("Hiba:") + e.Step());
    }
    if (built) {
        QApplication::restoreOverrideCursor();
        PanelWait->hide();
        ShowInfo(QStringLiteral("Új adatbázis létrehozva"), QStringLiteral("Üzenet"));
        TProgramSettings &s = ProgramSettings();
        s.CompanyName = name.left(80);
        s.CompanyTaxNumber = taxNumber.left(20);
        s.CompanyHufOnly = false; // a new company has no forint-only year yet
        WriteCurrentCompanyToUserSettings();
    }
    LeaveEditMode();
    ReloadModel();
    DuplicateCheck();
}

void TFormCegek::DuplicateCheck()
{
    if (!Cegek.Active() || Cegek.IsEmpty())
        return;
    try {
        if (CompaniesWithDbName(m_dm.DB0, Cegek.FieldByName(QStringLiteral("DBNAME")).AsString()) >
            1)
            ShowInfo(QStringLiteral("Több azonos Adatbázis van!"), QStringLiteral("FIGYELEM!"));
    } catch (const EMessageError &e) {
        ShowError(e.Message());
    }
}

// ---------------------------------------------------------------- deleting

void TFormCegek::DeleteCompany()
{
    if (m_mode != EditMode::None || m_readOnly || !Cegek.Active())
        return;
    if (Cegek.IsEmpty()) {
        ShowError(QStringLiteral("Nincs Adat"));
        return;
    }
    if (!MayDeleteCompanies()) {
        ShowInfo(QStringLiteral("Ezt a funkciót csak ADMIN jogosultsággal rendelkező felhasználó "
                                "tudja elindítani!"),
                 QStringLiteral("JOGOSULTSÁG ELLENŐRZÉSE!"));
        return;
    }
    const QString dbName = Cegek.FieldByName(QStringLiteral("DBNAME")).AsString().trimmed();
    const QString name = Cegek.FieldByName(QStringLiteral("CEGNEV")).AsString().trimmed();
    if (!AskYesNo(QStringLiteral("Törölni akarja ezt az adatot?"),
                  QStringLiteral("Ezzel ennek a cégnek minden adata elvész!"), QString(),
                  QStringLiteral("Törlés")))
        return;
    // Dropping a database cannot be undone: asked a second time, by name.
    if (!AskYesNo(QStringLiteral("A(z) ") + CompanyDatabaseName(dbName) + QStringLiteral(" (") +
                      name + QStringLiteral(") adatbázis véglegesen törlődik!"),
                  QString(), QStringLiteral("Biztosan törli?"), QStringLiteral("Törlés")))
        return;
    try {
        if (m_dm.DB1.Connected())
            m_dm.DB1.Disconnect();
        DropCompanyDatabase(m_dm.DB0, dbName);
        Cegek.Delete();
        ShowInfo(QStringLiteral("Adatbázis törölve"), QStringLiteral("Üzenet"));
        BtnKilep->setEnabled(false);
    } catch (const EMessageError &e) {
        ShowError(QStringLiteral("Nem sikerült az adatbázist törölni"),
                  QStringLiteral("Hiba: ") + e.Message());
    }
    OpenList();
}

// ---------------------------------------------------------------- keys

bool TFormCegek::FormKeyDown(QKeyEvent *e)
{
    const int key = e->key();
    QWidget *focus = QApplication::focusWidget();
    if (m_mode != EditMode::None) {
        switch (key) {
        case Qt::Key_F9:
            PressButton(BtnRendben);
            return true;
        case Qt::Key_Escape:
            PressButton(BtnMegsem);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (qobject_cast<QPushButton *>(focus) || StyleSettings().EnterMovesToNextField())
                return false; // the form keyboard moves to the next field
            PressButton(BtnRendben);
            return true;
        default:
            return false;
        }
    }
    switch (key) {
    case Qt::Key_F9:
        PressButton(BtnValaszt);
        return true;
    case Qt::Key_Escape:
        PressButton(BtnKilep);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (focus != Grid)
            return false;
        PressButton(BtnValaszt);
        return true;
    case Qt::Key_Insert:
        PressButton(BtnUj);
        return true;
    case Qt::Key_Delete:
        PressButton(BtnTorles);
        return true;
    case Qt::Key_F4:
        PressButton(BtnModosit);
        return true;
    default:
        break;
    }
    if (focus == Grid && e->modifiers() == Qt::NoModifier && QuickSearch(e->text()))
        return true;
    return false;
}

} // namespace wz
