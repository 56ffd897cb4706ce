#include "masterdata/common/masterdataform.h"

#include "core/browser/datasetmodel.h"
#include "core/forms/dialogs.h"
#include "core/forms/formkeyboard.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "core/settings/stylesettings.h"
#include "core/sql/sqlerror.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTextEdit>
#include <QVBoxLayout>

namespace wz {

namespace {

bool IsMultiLineEditor(const QWidget *w)
{
    if (auto *t = qobject_cast<const QPlainTextEdit *>(w))
        return !t->isReadOnly();
    if (auto *t = qobject_cast<const QTextEdit *>(w))
        return !t->isReadOnly();
    return false;
}

} // namespace

TMasterDataForm::TMasterDataForm(TUniSQLDatabase &database, QWidget *parent)
    : QDialog(parent), Database(database)
{
    Table.SetDatabase(&Database);

    Grid = MakeListGrid(this);
    Grid->verticalHeader()->setDefaultSectionSize(Grid->fontMetrics().height() + 4);
    Grid->horizontalHeader()->setSectionsClickable(true);
    Grid->horizontalHeader()->setHighlightSections(false);
    Model = new TDataSetModel(this);
    Model->SetDataSet(&Table);
    Grid->setModel(Model);

    ButtonRow = new QWidget(this);
    ButtonRow->setObjectName(QStringLiteral("PanelButtons"));
    ButtonLayout = new QHBoxLayout(ButtonRow);
    ButtonLayout->setContentsMargins(0, 0, 0, 0);
    BtnLista = MakeFormButton(ButtonRow, "BtnLista", QStringLiteral("&Lista"));
    BtnValaszt = MakeFormButton(ButtonRow, "BtnValaszt", QStringLiteral("Választ"));
    BtnModosit = MakeFormButton(ButtonRow, "BtnModosit", QStringLiteral("F4 Módosit"));
    BtnFelvitel = MakeFormButton(ButtonRow, "BtnFelvitel", QStringLiteral("Insert Felvitel"));
    BtnTorles = MakeFormButton(ButtonRow, "BtnTorles", QStringLiteral("DEL Törlés"));
    BtnFrissites = MakeFormButton(ButtonRow, "BtnFrissites", QStringLiteral("&Frissités"));
    BtnKilep = MakeFormButton(ButtonRow, "BtnKilep", QStringLiteral("&Kilép"));
    for (QPushButton *b :
         {BtnLista, BtnValaszt, BtnModosit, BtnFelvitel, BtnTorles, BtnFrissites, BtnKilep})
        ButtonLayout->addWidget(b);
    ButtonLayout->addStretch();
    BtnValaszt->hide();
    BtnFrissites->hide();

    EditPanel = new QFrame(this);
    EditPanel->setObjectName(QStringLiteral("PanelEdit"));
    EditPanel->setFrameShape(QFrame::StyledPanel);
    auto *panelLayout = new QVBoxLayout(EditPanel);
    EditLayout = new QGridLayout;
    panelLayout->addLayout(EditLayout);
    auto *okRow = new QHBoxLayout;
    okRow->addStretch();
    BtnRendben = MakeFormButton(EditPanel, "BtnOK", OkButtonCaption());
    BtnMegsem = MakeFormButton(EditPanel, "BtnMegsem", QStringLiteral("&Mégsem"));
    okRow->addWidget(BtnRendben);
    okRow->addWidget(BtnMegsem);
    panelLayout->addLayout(okRow);
    EditPanel->setEnabled(false);

    MainLayout = new QVBoxLayout(this);
    MainLayout->addWidget(Grid, 1);
    MainLayout->addWidget(ButtonRow);
    MainLayout->addWidget(EditPanel);

    connect(BtnValaszt, &QPushButton::clicked, this, [this] { Choose(); });
    connect(BtnModosit, &QPushButton::clicked, this, [this] { ModifyRecord(); });
    connect(BtnFelvitel, &QPushButton::clicked, this, [this] { NewRecord(); });
    connect(BtnTorles, &QPushButton::clicked, this, [this] { DeleteRecord(); });
    connect(BtnFrissites, &QPushButton::clicked, this, [this] { Refresh(); });
    connect(BtnKilep, &QPushButton::clicked, this, [this] { reject(); });
    connect(BtnRendben, &QPushButton::clicked, this, [this] { ConfirmEdit(); });
    connect(BtnMegsem, &QPushButton::clicked, this, [this] { CancelEdit(); });
    connect(Grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { SortByColumn(section); });
    connect(Grid, &QTableView::doubleClicked, this, [this] {
        if (m_chooser)
            PressButton(BtnValaszt);
    });

    KeysOf(this).keyDown = [this](QKeyEvent *e) { return FormKeyDown(e); };
}

TMasterDataForm::~TMasterDataForm()
{
    // The grid's selection model must not call back into a half-gone form.
    if (Grid->selectionModel())
        Grid->selectionModel()->disconnect(this);
    Table.Cancel();
    Table.Close();
}

void TMasterDataForm::FormCreate(int helpContext)
{
    connect(Grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { GridRowChanged(current.row()); });
    PrepareForm(this, StyleSettings().NormalSzin, StyleSettings().NBetuSzin);
    SetHelpContext(this, helpContext);
}

void TMasterDataForm::SetSortField(const QString &field)
{
    Table.IndexFields = field;
    m_sortField = field;
    if (ColourSortTitle)
        Model->SetSortField(field);
}

QPushButton *TMasterDataForm::AddButton(const char *name, const QString &caption)
{
    QPushButton *b = MakeFormButton(ButtonRow, name, caption);
    ButtonLayout->insertWidget(ButtonLayout->indexOf(BtnKilep), b);
    return b;
}

void TMasterDataForm::FilterByYear(int year)
{
    Table.Filter = QStringLiteral("EV=") + QString::number(year);
    Table.Filtered = true;
}

void TMasterDataForm::ConnectListing(YearListing MasterDataListings::*listing, int year)
{
    BtnLista->setEnabled(bool(masterDataListings().*listing));
    connect(BtnLista, &QPushButton::clicked, this, [this, listing, year] {
        if (const YearListing &run = masterDataListings().*listing)
            run(Database, QString::number(year));
    });
}

QString TMasterDataForm::RecordText(const QString &field)
{
    if (!Table.Active() || (Table.IsEmpty() && m_mode != EditMode::New))
        return QString();
    return TrimmedRight(Table.FieldByName(field).AsString());
}

int TMasterDataForm::ExecList(const std::function<void()> &open)
{
    try {
        if (open)
            open();
        else
            OpenList();
    } catch (const EMessageError &e) {
        ShowError(e.Message());
        return QDialog::Rejected;
    }
    return ExecModal(*this);
}

void TMasterDataForm::SetChooser(bool chooser)
{
    m_chooser = chooser;
    BtnValaszt->setVisible(chooser);
    UpdateButtons();
}

// ---------------------------------------------------------------- the list

void TMasterDataForm::OpenList()
{
    Table.Close();
    Table.Open();
    Table.First();
    ShowList();
}

void TMasterDataForm::ShowList()
{
    ApplyListColumns(Table, m_columns, MarkSortTitle ? m_sortField : QString());
    Model->Reload();
    SizeListColumns(Grid, *Model, Table);
    SyncGrid();
}

void TMasterDataForm::ReloadList(const QString &key)
{
    Table.Close();
    Table.Open();
    if (key.isEmpty() || !Locate(key))
        Table.First();
    ShowList();
}

bool TMasterDataForm::Locate(const QString &key)
{
    for (Table.First(); !Table.Eof(); Table.Next())
        if (CurrentKey() == key)
            return true;
    Table.First();
    return false;
}

QString TMasterDataForm::CurrentKey()
{
    if (!Table.Active() || Table.IsEmpty())
        return QString();
    return Table.FieldByName(KeyField()).AsString().trimmed();
}

void TMasterDataForm::SortBy(const QString &field)
{
    if (field.isEmpty())
        return;
    const QString key = SortKeepsRow ? CurrentKey() : QString();
    SetSortField(field);
    try {
        ReloadList(key);
    } catch (const EDatabaseError &e) {
        ShowError(e.Message());
    }
}

void TMasterDataForm::SortByColumn(int column)
{
    const QString field = Model->FieldNameAt(column);
    if (m_mode != EditMode::None ||
        (!SortableFields.isEmpty() && !SortableFields.contains(field, Qt::CaseInsensitive)))
        return;
    SortBy(field);
}

void TMasterDataForm::SyncGrid()
{
    m_syncing = true;
    const int row = Model->RowOfRecNo(Table.RecNo());
    if (row >= 0) {
        SelectGridRow(Grid, row);
        Grid->scrollTo(Model->index(row, 0));
    } else {
        Grid->clearSelection();
    }
    m_syncing = false;
    ShowRecord();
    UpdateButtons();
    CurrentRowChanged();
}

void TMasterDataForm::GridRowChanged(int row)
{
    if (m_syncing || m_mode != EditMode::None)
        return;
    Model->MoveToRow(row);
    ShowRecord();
    UpdateButtons();
    CurrentRowChanged();
}

void TMasterDataForm::UpdateButtons()
{
    BtnValaszt->setEnabled(m_chooser && m_mode == EditMode::None && Table.Active() &&
                           CanChooseCurrent());
}

// ---------------------------------------------------------------- editing

void TMasterDataForm::EnterEditMode(EditMode mode)
{
    m_mode = mode;
    Grid->setEnabled(false);
    ButtonRow->setEnabled(false);
    EditPanel->setEnabled(true);
    ShowRecord();
    if (QWidget *field = FocusField(mode))
        field->setFocus(Qt::OtherFocusReason);
}

void TMasterDataForm::LeaveEditMode()
{
    m_mode = EditMode::None;
    EditPanel->setEnabled(false);
    Grid->setEnabled(true);
    ButtonRow->setEnabled(true);
    Grid->setFocus(Qt::OtherFocusReason);
}

void TMasterDataForm::NewRecord()
{
    if (m_mode != EditMode::None || !Table.Active())
        return;
    try {
        Table.Append();
        InitNewRecord();
    } catch (const EMessageError &e) {
        Table.Cancel();
        ShowError(e.Message());
        return;
    }
    EnterEditMode(EditMode::New);
}

void TMasterDataForm::ModifyRecord()
{
    if (m_mode != EditMode::None || !Table.Active())
        return;
    if (Table.IsEmpty()) {
        ShowError(NoRowToModify);
        return;
    }
    Table.Edit();
    InitModifiedRecord();
    EnterEditMode(EditMode::Modify);
}

void TMasterDataForm::ConfirmEdit()
{
    if (m_mode == EditMode::None)
        return;
    const EditMode mode = m_mode;
    try {
        WriteRecord();
        if (!CheckEdit(mode))
            return;
        PostRecord(mode);
    } catch (const EMessageError &e) {
        // Refused by the server (or a value the field refuses): the edit
        // stays open with what was typed.
        ShowError(e.Message());
        return;
    }
    const QString key = CurrentKey();
    LeaveEditMode();
    try {
        AfterSave(mode);
        ReloadList(key);
    } catch (const EMessageError &e) {
        ShowError(e.Message());
    }
}

void TMasterDataForm::CancelEdit()
{
    if (m_mode == EditMode::None)
        return;
    Table.Cancel();
    LeaveEditMode();
    SyncGrid();
}

void TMasterDataForm::DeleteRecord()
{
    if (m_mode != EditMode::None || !Table.Active())
        return;
    if (Table.IsEmpty()) {
        ShowError(NoRowToDelete);
        return;
    }
    if (!CanDelete() || !ConfirmDelete())
        return;
    try {
        const QString key = DeleteCurrent();
        ReloadList(key);
    } catch (const EMessageError &e) {
        ShowError(e.Message());
        try {
            ReloadList(CurrentKey());
        } catch (const EMessageError &) {
            // The message above already told what went wrong.
        }
    }
}

bool TMasterDataForm::ConfirmDelete()
{
    return AskYesNo(QStringLiteral("Törölni akarja ezt az adatot?"), QString(), QString(),
                    QStringLiteral("Törlés"));
}

QString TMasterDataForm::DeleteCurrent()
{
    Table.Delete();
    return CurrentKey();
}

void TMasterDataForm::Refresh()
{
    if (m_mode != EditMode::None)
        return;
    try {
        ReloadList(CurrentKey());
    } catch (const EMessageError &e) {
        ShowError(e.Message());
    }
}

void TMasterDataForm::Choose()
{
    if (!m_chooser || m_mode != EditMode::None || !Table.Active() || !CanChooseCurrent() ||
        !TakeChoice())
        return;
    m_chosen = CurrentKey();
    accept();
}

void TMasterDataForm::ChooseCode(const QString &code)
{
    m_chosen = code;
    accept();
}

void TMasterDataForm::reject()
{
    if (m_mode != EditMode::None)
        CancelEdit();
    if (!BtnKilep->isEnabledTo(ButtonRow))
        return; // the form wants to be left another way
    BeforeClose();
    QDialog::reject();
}

// ---------------------------------------------------------------- keys

bool TMasterDataForm::FormKeyDown(QKeyEvent *e)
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
            if (focus && (IsMultiLineEditor(focus) || qobject_cast<QPushButton *>(focus)))
                return false;
            if (StyleSettings().EnterMovesToNextField())
                return false; // the form keyboard moves to the next field
            PressButton(BtnRendben);
            return true;
        default:
            return false;
        }
    }
    if (ListKeyDown(e))
        return true;
    switch (key) {
    case Qt::Key_Insert:
        PressButton(BtnFelvitel);
        return true;
    case Qt::Key_F4:
        PressButton(BtnModosit);
        return true;
    case Qt::Key_Delete:
        if (focus && focus != Grid && !qobject_cast<QPushButton *>(focus))
            return false;
        PressButton(BtnTorles);
        return true;
    case Qt::Key_Escape:
        PressButton(BtnKilep);
        return true;
    case Qt::Key_F9:
        PressButton(BtnValaszt);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (focus && focus != Grid)
            return false;
        PressButton(BtnValaszt);
        return true;
    default:
        return false;
    }
}

} // namespace wz
