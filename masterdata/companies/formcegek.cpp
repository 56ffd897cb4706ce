#include "masterdata/companies/formcegek.h"

#include "core/db/formdb.h"
#include "core/forms/dialogs.h"
#include "core/forms/messages.h"
#include "core/platform/prompts.h"
#include "core/settings/programsettings.h"
#include "core/sql/sqlerror.h"
#include "masterdata/accounts/chartcopy.h"
#include "masterdata/companies/companylist.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <cstdlib>

namespace wz {

namespace {

constexpr int kCegekHelpContext = 3100;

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
    form.ExecList();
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

TFormCegek::TFormCegek(TFormDB &dataModule, QWidget *parent)
    : TMasterDataForm(dataModule.DB0, parent), m_dm(dataModule)
{
    setObjectName(QStringLiteral("FormCegek"));
    setWindowTitle(QStringLiteral("Könyvelt cégek"));

    SetColumns({
        {QStringLiteral("SORSZAM"), QStringLiteral("Sorszám"), 0, {}},
        {QStringLiteral("CEGNEV"), QStringLiteral("CégNév"), 0, {}},
        {QStringLiteral("CEGASZ"), QStringLiteral("Adószám"), 0, {}},
        {QStringLiteral("DBNAME"), QStringLiteral("DB Alias"), 0, {}},
    });
    // Sorting reopens the list on its first row, as the company list always did.
    ColourSortTitle = true;
    SortableFields = {QStringLiteral("SORSZAM"), QStringLiteral("CEGNEV")};
    SortKeepsRow = false;
    NoRowToModify = QStringLiteral("Nincs Adat!");
    NoRowToDelete = QStringLiteral("Nincs Adat");

    BtnLista->hide();
    BtnFelvitel->setText(QStringLiteral("Insert Új cég"));

    EditSORSZAM = MakeLineEdit(EditPanel, "EditSORSZAM", 4);
    EditSORSZAM->setReadOnly(true);
    EditCEGNEV = MakeLineEdit(EditPanel, "EditCEGNEV", 40);
    EditCEGASZ = MakeLineEdit(EditPanel, "EditCEGASZ", 11);
    EditDBNAME = MakeLineEdit(EditPanel, "EditDBNAME", 40);
    EditDBNAME->setReadOnly(true);
    EditLayout->addWidget(new QLabel(QStringLiteral("Sorszám:"), EditPanel), 0, 0);
    EditLayout->addWidget(EditSORSZAM, 0, 1);
    EditLayout->addWidget(new QLabel(QStringLiteral("Cég név:"), EditPanel), 1, 0);
    EditLayout->addWidget(EditCEGNEV, 1, 1, 1, 2);
    EditLayout->addWidget(new QLabel(QStringLiteral("Adószám:"), EditPanel), 2, 0);
    EditLayout->addWidget(EditCEGASZ, 2, 1);
    EditLayout->addWidget(
        new QLabel(QStringLiteral("(csak 11 számjegy, kötőjelek nélkül))"), EditPanel), 2, 2);
    EditLayout->addWidget(
        new QLabel(QStringLiteral("Fontos az adószám 9. karakterének helyes kitöltése!"),
                   EditPanel),
        3, 1, 1, 2);
    EditLayout->addWidget(new QLabel(QStringLiteral("Alias:"), EditPanel), 4, 0);
    EditLayout->addWidget(EditDBNAME, 4, 1);

    PanelWait = new QFrame(this);
    PanelWait->setObjectName(QStringLiteral("PanelWait"));
    PanelWait->setFrameShape(QFrame::Box);
    auto *wait = new QVBoxLayout(PanelWait);
    wait->addWidget(new QLabel(QStringLiteral("Türelmet kérek..."), PanelWait));
    LabelStep = new QLabel(PanelWait);
    LabelStep->setObjectName(QStringLiteral("LabelStep"));
    wait->addWidget(LabelStep);
    PanelWait->hide();
    MainLayout->addWidget(PanelWait);

    try {
        OpenCompanyList(m_dm.DB0, Cegek);
    } catch (const EDatabaseError &e) {
        ShowError(e.Message());
    }
    SetSortField(QStringLiteral("CEGNEV"));

    SetChooser(true);
    FormCreate(kCegekHelpContext);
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
    EnableChanges();
}

void TFormCegek::SetReadOnlyList()
{
    m_readOnly = true;
    EnableChanges();
}

void TFormCegek::EnableChanges()
{
    BtnTorles->setEnabled(!m_readOnly);
    BtnModosit->setEnabled(!m_readOnly);
    BtnFelvitel->setEnabled(!m_readOnly && !m_restricted);
}

void TFormCegek::ShowRecord()
{
    EditSORSZAM->setText(RecordText(QStringLiteral("SORSZAM")));
    EditCEGNEV->setText(RecordText(QStringLiteral("CEGNEV")));
    EditCEGASZ->setText(RecordText(QStringLiteral("CEGASZ")));
    EditDBNAME->setText(RecordText(QStringLiteral("DBNAME")));
}

QWidget *TFormCegek::FocusField(EditMode)
{
    return EditCEGNEV;
}

void TFormCegek::WriteRecord()
{
    Cegek.FieldByName(QStringLiteral("CEGNEV")).SetAsString(EditCEGNEV->text());
    Cegek.FieldByName(QStringLiteral("CEGASZ")).SetAsString(EditCEGASZ->text());
}

// ---------------------------------------------------------------- choosing

bool TFormCegek::TakeChoice()
{
    try {
        SwitchToCompany(m_dm, CompanyChoiceOf(Cegek));
    } catch (const EMessageError &e) {
        ShowError(e.Message());
        return false;
    }
    return true;
}

bool TFormCegek::ListKeyDown(QKeyEvent *e)
{
    return QApplication::focusWidget() == Grid && e->modifiers() == Qt::NoModifier &&
           QuickSearch(e->text());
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
            SyncGrid();
            return true;
        }
    }
    Cegek.SetRecNo(from);
    return true;
}

// ---------------------------------------------------------------- editing

void TFormCegek::CreateCompany()
{
    if (!m_readOnly && !m_restricted)
        NewRecord();
}

void TFormCegek::ModifyCompany()
{
    if (!m_readOnly)
        ModifyRecord();
}

void TFormCegek::InitNewRecord()
{
    const NewCompanyNumber number = NextCompanyNumber(m_dm.DB0);
    Cegek.FieldByName(QStringLiteral("DBNAME")).SetAsString(number.dbName);
    Cegek.FieldByName(QStringLiteral("SORSZAM")).SetAsString(number.sorszam);
}

void TFormCegek::PostRecord(EditMode mode)
{
    // Both report their own failures: the edit ends either way.
    if (mode == EditMode::New)
        FinishCreate();
    else
        PostModified();
}

void TFormCegek::AfterSave(EditMode)
{
    DuplicateCheck();
}

void TFormCegek::PostModified()
{
    try {
        Cegek.Post();
    } catch (const EMessageError &) {
        Cegek.Cancel();
        ErrorBox(QStringLiteral("A módositás nem lett átvezetve! (Már van ilyen adat?)"),
                 QStringLiteral("Hiba"));
    }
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
    hooks.copyChart = [this, &hooks, dbName](const QString &number) {
        ChartCopyProgress progress;
        progress.stepText = hooks.stepText;
        progress.rowCopied = [this] { PanelWait->repaint(); };
        return CopyChartFromCompany(m_dm.DB0, m_dm.DB1, CompanyDatabaseName(dbName), number,
                                    progress);
    };

    try {
        try {
            Cegek.Post();
        } catch (const EMessageError &e) {
            throw CompanyCreationError(QStringLiteral("CEGEK.POST"), e.Message());
        }
        BuildCompanyDatabase(m_dm, dbName, sorszam, hooks);
    } catch (const CompanyCreationError &e) {
        Cegek.Cancel();
        QApplication::restoreOverrideCursor();
        PanelWait->hide();
        ShowError(QStringLiteral("Új adatbázis nem lett létrehozva "),
                  QStringLiteral("Hiba:") + e.Step());
        return;
    }
    QApplication::restoreOverrideCursor();
    PanelWait->hide();
    ShowInfo(QStringLiteral("Új adatbázis létrehozva"), QStringLiteral("Üzenet"));
    TProgramSettings &s = ProgramSettings();
    s.CompanyName = name.left(80);
    s.CompanyTaxNumber = taxNumber.left(20);
    s.CompanyHufOnly = false; // a new company has no forint-only year yet
    WriteCurrentCompanyToUserSettings();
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
    if (!m_readOnly)
        DeleteRecord();
}

bool TFormCegek::CanDelete()
{
    if (MayDeleteCompanies())
        return true;
    ShowInfo(QStringLiteral("Ezt a funkciót csak ADMIN jogosultsággal rendelkező felhasználó "
                            "tudja elindítani!"),
             QStringLiteral("JOGOSULTSÁG ELLENŐRZÉSE!"));
    return false;
}

bool TFormCegek::ConfirmDelete()
{
    const QString dbName = Cegek.FieldByName(QStringLiteral("DBNAME")).AsString().trimmed();
    const QString name = Cegek.FieldByName(QStringLiteral("CEGNEV")).AsString().trimmed();
    if (!AskYesNo(QStringLiteral("Törölni akarja ezt az adatot?"),
                  QStringLiteral("Ezzel ennek a cégnek minden adata elvész!"), QString(),
                  QStringLiteral("Törlés")))
        return false;
    // Dropping a database cannot be undone: asked a second time, by name.
    return AskYesNo(QStringLiteral("A(z) ") + CompanyDatabaseName(dbName) + QStringLiteral(" (") +
                        name + QStringLiteral(") adatbázis véglegesen törlődik!"),
                    QString(), QStringLiteral("Biztosan törli?"), QStringLiteral("Törlés"));
}

QString TFormCegek::DeleteCurrent()
{
    try {
        if (m_dm.DB1.Connected())
            m_dm.DB1.Disconnect();
        DropCompanyDatabase(m_dm.DB0,
                            Cegek.FieldByName(QStringLiteral("DBNAME")).AsString().trimmed());
        Cegek.Delete();
        ShowInfo(QStringLiteral("Adatbázis törölve"), QStringLiteral("Üzenet"));
        // The user now leaves by choosing a company (Esc and the close box
        // answer no more either).
        BtnKilep->setEnabled(false);
    } catch (const EMessageError &e) {
        ShowError(QStringLiteral("Nem sikerült az adatbázist törölni"),
                  QStringLiteral("Hiba: ") + e.Message());
    }
    return QString(); // the list stands on its first row in every case
}

} // namespace wz
