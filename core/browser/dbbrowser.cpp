#include "core/browser/dbbrowser.h"

#include "core/browser/fielddisplay.h"
#include "core/browser/formdbbrowserfind.h"
#include "core/browser/formdbfilter.h"
#include "core/browser/formdsexport.h"
#include "core/browser/quietscroll.h"
#include "core/browser/stringgridprint.h"
#include "core/dbcontrols/datasource.h"
#include "core/forms/dialogs.h"
#include "core/forms/formkeyboard.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/unisqltable.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

namespace wz {

namespace {

QPushButton *Button(const QString &caption, const char *name, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

// ---------------------------------------------------------------- list window

TFormDBBrowser::TFormDBBrowser(TDBBrowser &browser, QWidget *parent)
    : QDialog(parent), m_browser(browser)
{
    setObjectName(QStringLiteral("FormDBBrowser"));
    setWindowTitle(QStringLiteral("Böngésző"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);

    DBGrid = new QTableView(this);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid->verticalHeader()->setDefaultSectionSize(DBGrid->fontMetrics().height() + 6);
    DBGrid->horizontalHeader()->setSectionsClickable(true);
    Model = new TDataSetModel(this);
    DBGrid->setModel(Model);
    // Whatever the list shows, its titles are read whole.
    connect(Model, &QAbstractItemModel::modelReset, this, [this] { FitColumnTitles(DBGrid); });

    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("ButtonPanel"));
    BtnUj = Button(QStringLiteral("&INS új felvitel"), "BtnUj", panel);
    BtnModosit = Button(QStringLiteral("F4 &Módosít"), "BtnModosit", panel);
    BtnTorol = Button(QStringLiteral("DEL &Töröl"), "BtnTorol", panel);
    BtnKeres = Button(QStringLiteral("F7 &Keres"), "BtnKeres", panel);
    BtnValaszt = Button(QStringLiteral("&Választ"), "BtnValaszt", panel);
    BtnFrissit = Button(QStringLiteral("&Frissít"), "BtnFrissit", panel);
    BtnElso = Button(QStringLiteral("|<"), "BtnElso", panel);
    BtnElozo = Button(QStringLiteral("<"), "BtnElozo", panel);
    BtnKovetkezo = Button(QStringLiteral(">"), "BtnKovetkezo", panel);
    BtnUtolso = Button(QStringLiteral(">|"), "BtnUtolso", panel);
    BtnElso->setToolTip(QStringLiteral("Első"));
    BtnElozo->setToolTip(QStringLiteral("Elöző"));
    BtnKovetkezo->setToolTip(QStringLiteral("Következő"));
    BtnUtolso->setToolTip(QStringLiteral("Utolsó"));
    BtnSzures = Button(QStringLiteral("Szürés"), "BtnSzures", panel);
    QPalette red = BtnSzures->palette();
    red.setColor(QPalette::Active, QPalette::ButtonText, Qt::red);
    red.setColor(QPalette::Inactive, QPalette::ButtonText, Qt::red);
    BtnSzures->setPalette(red);
    BtnNyomtatas = Button(QStringLiteral("&Nyomtatás"), "BtnNyomtatas", panel);
    BtnMegnez = Button(QStringLiteral("F5 M&egnéz"), "BtnMegnez", panel);
    BtnExport = Button(QStringLiteral("Adat export"), "BtnExport", panel);
    BtnExtra1 = Button(QString(), "BtnExtra1", panel);
    BtnExtra2 = Button(QString(), "BtnExtra2", panel);
    BtnBezar = Button(QStringLiteral("&Bezár"), "BtnBezar", panel);
    for (QPushButton *b : {BtnElso, BtnElozo, BtnKovetkezo, BtnUtolso})
        b->setFixedWidth(b->fontMetrics().horizontalAdvance(QStringLiteral(">|")) + 16);
    LabelStatus = new QLabel(this);
    LabelStatus->setObjectName(QStringLiteral("LabelStatus"));

    auto *buttons = new QGridLayout(panel);
    buttons->setContentsMargins(0, 0, 0, 0);
    auto *navigator = new QHBoxLayout;
    navigator->setSpacing(0);
    for (QPushButton *b : {BtnElso, BtnElozo, BtnKovetkezo, BtnUtolso})
        navigator->addWidget(b);
    const QList<QPushButton *> top{BtnUj, BtnModosit, BtnTorol, BtnKeres, BtnValaszt, BtnFrissit};
    const QList<QPushButton *> bottom{BtnSzures, BtnNyomtatas, BtnMegnez,
                                      BtnExport, BtnExtra1,    BtnExtra2};
    for (int i = 0; i < top.size(); ++i)
        buttons->addWidget(top[i], 0, i);
    buttons->addLayout(navigator, 0, int(top.size()));
    for (int i = 0; i < bottom.size(); ++i)
        buttons->addWidget(bottom[i], 1, i);
    buttons->addWidget(BtnBezar, 1, int(top.size()));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid, 1);
    layout->addWidget(panel);
    layout->addWidget(LabelStatus);
    resize(640, 400);

    connect(BtnUj, &QPushButton::clicked, this, [this] { Action([this] { NewClick(); }); });
    connect(BtnModosit, &QPushButton::clicked, this, [this] { Action([this] { ModifyClick(); }); });
    connect(BtnTorol, &QPushButton::clicked, this, [this] { Action([this] { DeleteClick(); }); });
    connect(BtnKeres, &QPushButton::clicked, this, [this] { Action([this] { FindClick(); }); });
    connect(BtnMegnez, &QPushButton::clicked, this, [this] { Action([this] { ViewClick(); }); });
    connect(BtnFrissit, &QPushButton::clicked, this,
            [this] { Action([this] { RefreshClick(); }); });
    connect(BtnSzures, &QPushButton::clicked, this, [this] { Action([this] { FilterClick(); }); });
    connect(BtnNyomtatas, &QPushButton::clicked, this,
            [this] { Action([this] { PrintClick(); }); });
    connect(BtnExport, &QPushButton::clicked, this, [this] { Action([this] { ExportClick(); }); });
    connect(BtnValaszt, &QPushButton::clicked, this, [this] {
        m_actionRan = true;
        done(QDialog::Accepted);
    });
    connect(BtnBezar, &QPushButton::clicked, this, [this] {
        m_actionRan = true;
        done(QDialog::Rejected);
    });
    const auto extra = [this](std::function<void(QObject *)> TDBBrowser::*notification) {
        Action([this, notification] {
            LabelStatus->clear();
            if (m_browser.*notification)
                (m_browser.*notification)(this);
        });
    };
    connect(BtnExtra1, &QPushButton::clicked, this, [extra] { extra(&TDBBrowser::onExtra1); });
    connect(BtnExtra2, &QPushButton::clicked, this, [extra] { extra(&TDBBrowser::onExtra2); });
    const auto navigate = [this](void (Tunisqldataset::*move)()) {
        if (TUniSQLTable *t = Table()) {
            m_actionRan = true;
            (t->*move)();
            SyncGrid();
        }
    };
    connect(BtnElso, &QPushButton::clicked, this, [navigate] { navigate(&Tunisqldataset::First); });
    connect(BtnElozo, &QPushButton::clicked, this,
            [navigate] { navigate(&Tunisqldataset::Prior); });
    connect(BtnKovetkezo, &QPushButton::clicked, this,
            [navigate] { navigate(&Tunisqldataset::Next); });
    connect(BtnUtolso, &QPushButton::clicked, this,
            [navigate] { navigate(&Tunisqldataset::Last); });
    connect(DBGrid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TFormDBBrowser::SortByColumn);
    connect(DBGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { GridRowChanged(current.row()); });

    FormKeys &keys = KeysOf(this);
    keys.ok = BtnValaszt;
    keys.cancel = BtnBezar;
    keys.keyDown = [this](QKeyEvent *e) { return GridKeyDown(e); };
    keys.keyUp = [this](QKeyEvent *e) { return GridKeyUp(e); };
    PrepareFormKeepColors(this);
}

TFormDBBrowser::~TFormDBBrowser() = default;

TUniSQLTable *TFormDBBrowser::Table() const
{
    return m_browser.Table();
}

bool TFormDBBrowser::HasRecords() const
{
    const TUniSQLTable *t = Table();
    return t && t->Active() && !t->IsEmpty();
}

void TFormDBBrowser::SetStatus(const char *text)
{
    LabelStatus->setText(QString::fromUtf8(text));
}

void TFormDBBrowser::Action(const std::function<void()> &action)
{
    m_actionRan = true;
    action();
}

void TFormDBBrowser::Opening()
{
    SetHelpContext(this, m_browser.HelpContext);
    Model->SetDataSet(Table());
    if (TUniSQLTable *t = Table())
        Model->SetSortField(t->IndexFields);
    setWindowTitle(m_browser.Title.isEmpty() ? QStringLiteral("Böngésző") : m_browser.Title);
    m_filterActive = false;
    BtnSzures->setText(QStringLiteral("Szürés"));
    SyncGrid();
    if (m_browser.SplitWindow && m_browser.DataForm)
        ShowDocked();
    delete FindDialog;
    FindDialog = nullptr;
    if (!m_browser.onFind) {
        FindDialog = new TFormDBbrowserFind(this);
        if (TUniSQLTable *t = Table()) {
            const TFieldDisplays &displays = FieldDisplays(*t);
            for (TSqlField *f : ExportedFields(*t))
                FindDialog->CBmezo->addItem(displays.DisplayLabel(*f), f->FieldName());
        }
        FindDialog->CBmezo->setCurrentIndex(0);
        FindDialog->Edit1->clear();
        FindDialog->SetDirection(FindDirection::Forward);
        SetHelpContext(FindDialog, m_browser.HelpContext);
    }
    BrowseState();
}

void TFormDBBrowser::BrowseState()
{
    const bool records = HasRecords();
    const bool split = m_browser.SplitWindow && m_browser.DataForm;
    DBGrid->setEnabled(true);
    BtnUj->parentWidget()->setEnabled(true);
    BtnUj->setEnabled(m_browser.InsertEnabled());
    BtnKeres->setEnabled(m_browser.FindEnabled);
    BtnModosit->setEnabled(m_browser.UpdateEnabled() && records);
    BtnTorol->setEnabled(m_browser.DeleteEnabled() && records);
    BtnValaszt->setEnabled(m_browser.SelectEnabled && records);
    BtnNyomtatas->setEnabled(m_browser.PrintEnabled && records);
    BtnExport->setEnabled(m_browser.ExportEnabled && records);
    BtnMegnez->setEnabled(m_browser.SayEnabled && !split && records);
    BtnExtra1->setText(m_browser.Extra1);
    BtnExtra2->setText(m_browser.Extra2);
    BtnExtra1->setEnabled(!m_browser.Extra1.isEmpty());
    BtnExtra2->setEnabled(!m_browser.Extra2.isEmpty());
    BtnSzures->setEnabled(m_browser.SzuroEnabled);
    BtnFrissit->setEnabled(true);
    BtnBezar->setEnabled(true);
    Dock();
    SetStatus("Böngészés");
    DBGrid->setFocus();
}

void TFormDBBrowser::BusyState()
{
    DBGrid->setEnabled(false);
    BtnUj->parentWidget()->setEnabled(false);
}

void TFormDBBrowser::SyncGrid()
{
    m_syncing = true;
    const int row = Model->CurrentRow();
    if (row >= 0)
        DBGrid->setCurrentIndex(Model->index(row, qMax(DBGrid->currentIndex().column(), 0)));
    else
        DBGrid->setCurrentIndex(QModelIndex());
    m_syncing = false;
}

void TFormDBBrowser::ReloadGrid()
{
    m_syncing = true;
    Model->Reload();
    m_syncing = false;
    SyncGrid();
}

void TFormDBBrowser::GridRowChanged(int row)
{
    TUniSQLTable *t = Table();
    if (m_syncing || !t || !t->Active())
        return;
    const int recNo = Model->RecNoAt(row);
    if (recNo > 0 && recNo != t->RecNo())
        t->SetRecNo(recNo);
}

void TFormDBBrowser::ShowDocked()
{
    QDialog *form = m_browser.DataForm;
    if (!form)
        return;
    form->setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    form->setEnabled(false);
    form->show();
    Dock();
}

void TFormDBBrowser::Dock()
{
    QDialog *form = m_browser.DataForm;
    if (!m_browser.SplitWindow || !form)
        return;
    if (QScreen *s = screen()) {
        const int highest = s->geometry().height() - 30;
        if (frameGeometry().height() > highest)
            resize(width(), highest - (frameGeometry().height() - height()));
    }
    const QRect list = frameGeometry();
    form->move(list.left(), list.bottom() + 1);
    form->resize(list.width() - (form->frameGeometry().width() - form->width()), form->height());
}

void TFormDBBrowser::moveEvent(QMoveEvent *event)
{
    QDialog::moveEvent(event);
    Dock();
}

void TFormDBBrowser::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    Dock();
}

void TFormDBBrowser::done(int result)
{
    if (m_browser.DataForm && m_browser.DataForm->isVisible())
        m_browser.DataForm->hide();
    delete FindDialog;
    FindDialog = nullptr;
    QDialog::done(result);
}

// ---------------------------------------------------------------- actions

void TFormDBBrowser::NewClick()
{
    EditRecord(true);
}

void TFormDBBrowser::ModifyClick()
{
    if (HasRecords())
        EditRecord(false);
}

void TFormDBBrowser::EditRecord(bool append)
{
    QDialog *form = m_browser.DataForm;
    TUniSQLTable *t = Table();
    if (!form || !t)
        return;
    form->setResult(0);
    SetStatus(append ? "Új adat felvitele" : "Adat módosítása");
    try {
        if (append)
            t->Append();
        else
            t->Edit();
    } catch (const EMessageError &e) {
        ShowError(e.Message());
        BrowseState();
        return;
    }
    BusyState();
    form->hide();
    form->setEnabled(true);
    const int result = ExecModal(*form);
    try {
        if (result == QDialog::Accepted)
            t->Post();
        else
            t->Cancel();
    } catch (const EMessageError &e) {
        // A record that cannot be stored is dropped: the list never stays
        // disabled over a record left half-edited.
        ShowError(e.Message());
        if (t->State() == TDataSetState::Edit || t->State() == TDataSetState::Insert)
            t->Cancel();
    }
    ReloadGrid();
    BrowseState();
    if (m_browser.SplitWindow)
        ShowDocked();
}

void TFormDBBrowser::DeleteClick()
{
    TUniSQLTable *t = Table();
    if (!t || !HasRecords())
        return;
    SetStatus("Adat törlése");
    if (m_browser.DeleteDialog &&
        !AskYesNo(QStringLiteral("Törölni akarja ezt az adatot?"), QString(), QString(),
                  QStringLiteral("Törlés megerősítés"))) {
        BrowseState();
        return;
    }
    try {
        t->Delete();
        t->Reopen();
    } catch (const EMessageError &e) {
        ShowError(e.Message());
    }
    ReloadGrid();
    BrowseState();
}

void TFormDBBrowser::ViewClick()
{
    QDialog *form = m_browser.DataForm;
    TUniSQLTable *t = Table();
    SetStatus("Adat megtekintése");
    if (form && t && HasRecords()) {
        form->setResult(0);
        form->setEnabled(true);
        ExecModal(*form);
        // Viewing changes nothing, even when something was typed.
        if (t->State() == TDataSetState::Edit || t->State() == TDataSetState::Insert)
            t->Cancel();
    }
    BrowseState();
}

void TFormDBBrowser::RefreshClick()
{
    SetStatus("Képernyő frissítés");
    if (TUniSQLTable *t = Table()) {
        try {
            t->Reopen();
        } catch (const EMessageError &e) {
            ShowError(e.Message());
        }
    }
    ReloadGrid();
    BrowseState();
}

void TFormDBBrowser::FindClick()
{
    SetStatus("Adat keresése");
    if (m_browser.onFind) {
        m_browser.onFind(BtnKeres);
        SyncGrid();
        BrowseState();
        return;
    }
    TUniSQLTable *t = Table();
    if (!FindDialog || !t || !t->Active()) {
        BrowseState();
        return;
    }
    const QRect list = frameGeometry();
    FindDialog->adjustSize();
    FindDialog->move(list.left() + 30, list.bottom() - 20 - FindDialog->frameGeometry().height());
    if (ExecModal(*FindDialog) != QDialog::Accepted) {
        BrowseState();
        return;
    }
    const QString fieldName = FindDialog->CBmezo->currentData().toString();
    bool found = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        {
            const QuietScroll quiet(*t); // the grid and the data form wait for the end
            found = FindInDataSet(*t, fieldName, FindDialog->Edit1->text(), FindDialog->Direction(),
                                  FindDialog->CBKisnagy->isChecked());
        }
        if (!t->IsEmpty())
            t->SetRecNo(t->RecNo()); // the record reached, announced once
    } catch (const EMessageError &e) {
        QApplication::restoreOverrideCursor();
        ShowError(e.Message());
        BrowseState();
        return;
    }
    QApplication::restoreOverrideCursor();
    SyncGrid();
    if (!found)
        ShowInfo(QStringLiteral("Nincs ilyen!"), windowTitle());
    BrowseState();
}

void TFormDBBrowser::SortByColumn(int column)
{
    TUniSQLTable *t = Table();
    const QString field = Model->FieldNameAt(column);
    if (!t || !IsSqlIdentifier(field))
        return;
    const QString before = t->IndexFields;
    try {
        t->Close();
        t->IndexFields = field;
        t->Open();
    } catch (const EMessageError &) {
        // An order the server refuses leaves the table as it was.
        t->IndexFields = before;
        try {
            t->Open();
        } catch (const EMessageError &e) {
            ShowError(e.Message());
        }
    }
    Model->SetSortField(t->IndexFields);
    ReloadGrid();
    BrowseState();
}

void TFormDBBrowser::FilterClick()
{
    TUniSQLTable *t = Table();
    if (!t)
        return;
    if (!m_filterActive) {
        m_savedFilter = t->Filter;
        m_savedFiltered = t->Filtered;
        m_savedCaption = windowTitle();
        SetStatus("Szürő feltételek megadása");
        TFormDBFilter dialog(*t, this);
        if (ExecModal(dialog) == QDialog::Accepted) {
            try {
                t->Close();
                t->Open();
                BtnSzures->setText(QStringLiteral("Szürés vége"));
                BtnSzures->setToolTip(dialog.Condition().description);
                setWindowTitle(m_savedCaption + QStringLiteral("        SZÜRÉS AKTIV! "));
                Model->SetRowColour(Qt::yellow);
                m_filterActive = true;
            } catch (const EMessageError &e) {
                ShowError(e.Message());
                t->Filter = m_savedFilter;
                t->Filtered = m_savedFiltered;
                t->Open();
            }
        }
    } else {
        BtnSzures->setText(QStringLiteral("Szürés"));
        BtnSzures->setToolTip(QString());
        t->Filter = m_savedFilter;
        t->Filtered = m_savedFiltered;
        try {
            t->Close();
            t->Open();
        } catch (const EMessageError &e) {
            ShowError(e.Message());
        }
        setWindowTitle(m_savedCaption);
        Model->SetRowColour(QColor());
        m_filterActive = false;
    }
    ReloadGrid();
    BrowseState();
}

void TFormDBBrowser::PrintClick()
{
    SetStatus("Adat nyomtatása");
    if (m_browser.onPrint) {
        m_browser.onPrint(BtnNyomtatas);
    } else if (TUniSQLTable *t = Table()) {
        const QString title = m_browser.DataForm ? m_browser.DataForm->windowTitle() : QString();
        const int recNo = t->RecNo();
        bool printed = false;
        {
            const QuietScroll quiet(*t);
            printed = PrintDataSet(*t, title);
            t->SetRecNo(recNo);
        }
        if (printed)
            ShowInfo(QStringLiteral("Lista elküldve a nyomtatónak."), windowTitle());
        else
            ShowError(QStringLiteral("A nyomtató nem érhető el!"));
    }
    SyncGrid();
    BrowseState();
}

void TFormDBBrowser::ExportClick()
{
    SetStatus("Adat Exportálás");
    if (m_browser.onExport) {
        m_browser.onExport(this);
    } else if (TUniSQLTable *t = Table()) {
        const QString title = m_browser.DataForm ? m_browser.DataForm->windowTitle() : QString();
        const int recNo = t->RecNo();
        const QuietScroll quiet(*t);
        TFormDSExport dialog(*t, title, this);
        ExecModal(dialog);
        t->SetRecNo(recNo);
    }
    SyncGrid();
    BrowseState();
}

// ---------------------------------------------------------------- grid keys

bool TFormDBBrowser::GridKeyDown(QKeyEvent *e)
{
    if (focusWidget() != DBGrid)
        return false;
    switch (e->key()) {
    case Qt::Key_Insert:
    case Qt::Key_F4:
    case Qt::Key_Delete:
    case Qt::Key_F7:
    case Qt::Key_F5:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Acted on when the key comes up, and only when it went down here.
        if (!e->isAutoRepeat()) {
            m_gridKey = e->key();
            m_actionRan = false;
        }
        return true;
    default:
        return false;
    }
}

bool TFormDBBrowser::GridKeyUp(QKeyEvent *e)
{
    if (e->isAutoRepeat() || e->key() != m_gridKey || m_gridKey == 0)
        return false;
    m_gridKey = 0;
    if (m_actionRan || focusWidget() != DBGrid)
        return true;
    const auto press = [](QPushButton *b) {
        if (b->isVisible() && b->isEnabled())
            b->click();
    };
    switch (e->key()) {
    case Qt::Key_Insert:
        press(BtnUj);
        break;
    case Qt::Key_F4:
        press(BtnModosit);
        break;
    case Qt::Key_Delete:
        press(BtnTorol);
        break;
    case Qt::Key_F7:
        press(BtnKeres);
        break;
    case Qt::Key_F5:
        press(BtnMegnez);
        break;
    default:
        press(BtnValaszt);
        break;
    }
    return true;
}

// ---------------------------------------------------------------- component

TDBBrowser::TDBBrowser(QObject *owner) : QObject(owner)
{
    m_window = new TFormDBBrowser(*this);
}

TDBBrowser::~TDBBrowser()
{
    delete m_window;
}

TUniSQLTable *TDBBrowser::Table() const
{
    return DataSource ? dynamic_cast<TUniSQLTable *>(DataSource->DataSet()) : nullptr;
}

void TDBBrowser::SetInsertEnabled(bool enabled)
{
    m_insertEnabled = enabled;
    if (m_window)
        m_window->BtnUj->setEnabled(enabled);
}

void TDBBrowser::SetUpdateEnabled(bool enabled)
{
    m_updateEnabled = enabled;
    if (m_window) {
        const TUniSQLTable *t = Table();
        m_window->BtnModosit->setEnabled(enabled && t && t->Active() && !t->IsEmpty());
    }
}

void TDBBrowser::SetDeleteEnabled(bool enabled)
{
    m_deleteEnabled = enabled;
    if (m_window) {
        const TUniSQLTable *t = Table();
        m_window->BtnTorol->setEnabled(enabled && t && t->Active() && !t->IsEmpty());
    }
}

int TDBBrowser::Execute()
{
    m_window->Opening();
    return ExecModal(*m_window);
}

} // namespace wz
