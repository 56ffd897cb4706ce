#include "mainwindow/frmplugineditor.h"

#include "core/forms/dialogs.h"
#include "core/forms/formkeyboard.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "core/settings/stylesettings.h"
#include "core/platform/paths.h"
#include "core/text/textfile.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace wz {

namespace {

// A busy panel is disabled and shows the hourglass over its controls.
void SetPanelBusy(QWidget *panel, bool busy)
{
    panel->setEnabled(!busy);
    if (busy)
        panel->setCursor(Qt::WaitCursor);
    else
        panel->unsetCursor();
}

} // namespace

TfrmPluginEditor::TfrmPluginEditor(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPluginEditor"));
    setWindowTitle(QStringLiteral("Plugin Szerkesztő"));

    PanelGrid = new QWidget(this);
    PanelGrid->setObjectName(QStringLiteral("PanelGrid"));
    Grid = new QTableWidget(PanelGrid);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setColumnCount(3);
    Grid->setHorizontalHeaderLabels({QStringLiteral("Modul neve"),
                                     QStringLiteral("Futtatható állomány"), QStringLiteral("Vár")});
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    Grid->verticalHeader()->hide();
    BtnModosit = MakeDialogButton(PanelGrid, "BtnModosit", QStringLiteral("F4 Módosit"));
    BtnFelvitel = MakeDialogButton(PanelGrid, "BtnFelvitel", QStringLiteral("Insert Felvitel"));
    BtnTorles = MakeDialogButton(PanelGrid, "BtnTorles", QStringLiteral("DEL Törlés"));
    BtnFel = MakeDialogButton(PanelGrid, "BtnFel", QStringLiteral("Fel"));
    BtnLe = MakeDialogButton(PanelGrid, "BtnLe", QStringLiteral("Le"));
    BtnKilepes = MakeDialogButton(PanelGrid, "BtnKilepes", QStringLiteral("&Kilépés"));
    auto *gridButtons = new QHBoxLayout;
    for (QPushButton *b : {BtnModosit, BtnFelvitel, BtnTorles, BtnFel, BtnLe})
        gridButtons->addWidget(b);
    gridButtons->addStretch();
    gridButtons->addWidget(BtnKilepes);
    auto *gridLayout = new QVBoxLayout(PanelGrid);
    gridLayout->addWidget(Grid);
    gridLayout->addLayout(gridButtons);

    PanelEdit = new QWidget(this);
    PanelEdit->setObjectName(QStringLiteral("PanelEdit"));
    EditNev = MakeLineEdit(PanelEdit, "EditNev");
    EditFile = MakeLineEdit(PanelEdit, "EditFile");
    BtnF2 = MakeDialogButton(PanelEdit, "BtnF2", QStringLiteral("F2"));
    CheckVar = new QCheckBox(QStringLiteral("Várakozás a modul futásának befejezésére"), PanelEdit);
    CheckVar->setObjectName(QStringLiteral("CheckVar"));
    BtnRendben = MakeDialogButton(PanelEdit, "BtnRendben", QStringLiteral("&Rendben"));
    BtnMegsem = MakeDialogButton(PanelEdit, "BtnMegsem", QStringLiteral("&Mégsem"));
    auto *editLayout = new QGridLayout(PanelEdit);
    editLayout->addWidget(new QLabel(QStringLiteral("Modul neve:"), PanelEdit), 0, 0);
    editLayout->addWidget(EditNev, 0, 1, 1, 2);
    editLayout->addWidget(new QLabel(QStringLiteral("Indítható állomány:"), PanelEdit), 1, 0);
    editLayout->addWidget(EditFile, 1, 1);
    editLayout->addWidget(BtnF2, 1, 2);
    editLayout->addWidget(CheckVar, 2, 1, 1, 2);
    auto *editButtons = MakeButtonRow({BtnRendben, BtnMegsem});
    editLayout->addLayout(editButtons, 3, 0, 1, 3);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PanelGrid, 1);
    layout->addWidget(PanelEdit);
    resize(640, 420);

    connect(BtnModosit, &QPushButton::clicked, this, &TfrmPluginEditor::BtnModositClick);
    connect(BtnFelvitel, &QPushButton::clicked, this, &TfrmPluginEditor::BtnFelvitelClick);
    connect(BtnTorles, &QPushButton::clicked, this, &TfrmPluginEditor::BtnTorlesClick);
    connect(BtnFel, &QPushButton::clicked, this, &TfrmPluginEditor::BtnFelClick);
    connect(BtnLe, &QPushButton::clicked, this, &TfrmPluginEditor::BtnLeClick);
    connect(BtnKilepes, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnRendben, &QPushButton::clicked, this, &TfrmPluginEditor::BtnRendbenClick);
    connect(BtnMegsem, &QPushButton::clicked, this, &TfrmPluginEditor::BtnMegsemClick);
    connect(BtnF2, &QPushButton::clicked, this, &TfrmPluginEditor::BtnF2Click);
    connect(Grid, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int, int) { ShowRow(row); });

    PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
    SetHelpContext(this, 1);
    KeysOf(this).keyDown = [this](QKeyEvent *e) { return FormKeyDown(e); };
    SetEditing(false);
    LoadGrid();
}

void TfrmPluginEditor::LoadGrid()
{
    const QString path = PluginFilePath();
    if (!QFileInfo(path).isFile())
        ShowError(QString::fromLocal8Bit(InOutError(kFileNotFound, path).what()));
    m_rows = PluginRowsFromEntries(ReadPluginEntries());
    ShowRows();
    SelectRow(0);
}

void TfrmPluginEditor::SaveGrid()
{
    const QString path = PluginFilePath();
    if (!SaveStringsToFile(PluginLinesFromRows(m_rows), path))
        ShowError(QString::fromLocal8Bit(InOutError(kAccessDenied, path).what()));
}

void TfrmPluginEditor::ShowRows()
{
    const QSignalBlocker block(Grid);
    Grid->setRowCount(int(m_rows.size()) + 1);
    for (int r = 0; r <= m_rows.size(); ++r) {
        const PluginRow row = IsEntryRow(r) ? m_rows[r] : PluginRow{};
        const QString flag =
            IsEntryRow(r) ? (row.wait ? QStringLiteral("I") : QStringLiteral("N")) : QString();
        const QStringList cells{row.caption, row.command, flag};
        for (int c = 0; c < 3; ++c)
            Grid->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
}

void TfrmPluginEditor::SelectRow(int row)
{
    row = qBound(0, row, int(m_rows.size()));
    Grid->setCurrentCell(row, 0);
    ShowRow(row);
}

int TfrmPluginEditor::SelectedRow() const
{
    return Grid->currentRow();
}

void TfrmPluginEditor::ShowRow(int row)
{
    const PluginRow shown = IsEntryRow(row) ? m_rows[row] : PluginRow{QString(), QString(), false};
    EditNev->setText(shown.caption);
    EditFile->setText(shown.command);
    CheckVar->setChecked(IsEntryRow(row) && shown.wait);
}

void TfrmPluginEditor::SetEditing(bool editing)
{
    SetPanelBusy(PanelEdit, !editing);
    SetPanelBusy(PanelGrid, editing);
}

bool TfrmPluginEditor::FormKeyDown(QKeyEvent *e)
{
    const bool editing = PanelEdit->isEnabled();
    switch (e->key()) {
    case Qt::Key_F4:
        if (!editing)
            BtnModositClick();
        return true;
    case Qt::Key_Insert:
        if (!editing)
            BtnFelvitelClick();
        return true;
    case Qt::Key_Delete:
        if (editing)
            return false; // the edit field's own Del
        BtnTorlesClick();
        return true;
    case Qt::Key_F2:
        if (editing)
            BtnF2Click();
        return true;
    case Qt::Key_Escape:
        if (!editing)
            return false;
        BtnMegsemClick();
        return true;
    default:
        return false;
    }
}

void TfrmPluginEditor::BtnModositClick()
{
    const int row = SelectedRow();
    if (!IsEntryRow(row))
        return;
    m_editRow = row;
    SetEditing(true);
    EditNev->setFocus();
}

void TfrmPluginEditor::BtnFelvitelClick()
{
    SelectRow(int(m_rows.size()));
    m_editRow = int(m_rows.size());
    SetEditing(true);
    EditNev->setFocus();
}

void TfrmPluginEditor::BtnTorlesClick()
{
    const int row = SelectedRow();
    if (!IsEntryRow(row))
        return;
    if (MessageByKind(QStringLiteral("Biztosan törli a következő modult a listából: \"") +
                          m_rows[row].caption + QStringLiteral("\"?"),
                      10, 0) != 6)
        return;
    m_rows.removeAt(row);
    SaveGrid();
    LoadGrid();
    SelectRow(row);
}

void TfrmPluginEditor::SwapWith(int offset)
{
    const int row = SelectedRow();
    const int other = row + offset;
    if (!IsEntryRow(row) || !IsEntryRow(other))
        return;
    m_rows.swapItemsAt(row, other);
    ShowRows();
    SelectRow(other);
    SaveGrid();
}

void TfrmPluginEditor::BtnFelClick()
{
    SwapWith(-1);
}

void TfrmPluginEditor::BtnLeClick()
{
    SwapWith(1);
}

void TfrmPluginEditor::BtnRendbenClick()
{
    const QString caption = EditNev->text().trimmed();
    const QString command = EditFile->text().trimmed();
    if (caption.isEmpty()) {
        ErrorBox(QStringLiteral("Modul nevet kötelező megadni!"), QStringLiteral("HIBA!"));
        EditNev->setFocus();
        return;
    }
    if (command.isEmpty()) {
        ErrorBox(QStringLiteral("Nincs megadva az indítani kívánt program!"),
                 QStringLiteral("HIBA!"));
        EditFile->setFocus();
        return;
    }
    const PluginRow row{caption, command, CheckVar->isChecked()};
    const int at = IsEntryRow(m_editRow) ? m_editRow : int(m_rows.size());
    if (at == m_rows.size())
        m_rows.append(row); // the empty last row became an entry: a new empty row follows
    else
        m_rows[at] = row;
    ShowRows();
    SaveGrid();
    BtnMegsemClick();
    SelectRow(at);
}

void TfrmPluginEditor::BtnMegsemClick()
{
    m_editRow = -1;
    SetEditing(false);
    Grid->setFocus();
    ShowRow(SelectedRow());
}

void TfrmPluginEditor::BtnF2Click()
{
    const QFileInfo current(ResolveIn(ProgramDirectory(), NormalizePathText(EditFile->text())));
    QFileDialog dialog(this, QString(), current.path(), QString());
    dialog.setObjectName(QStringLiteral("OpenDialog"));
    dialog.setNameFilters({QStringLiteral("futtatható állományok (*.exe *.com *.bat *.cmd *.pif "
                                          "*.lnk)"),
                           QStringLiteral("minden állomány (*)")});
    dialog.selectFile(current.fileName());
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (ExecModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString chosen = dialog.selectedFiles().first();
    if (!chosen.isEmpty())
        EditFile->setText(chosen);
}

} // namespace wz
