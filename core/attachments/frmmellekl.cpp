#include "core/attachments/frmmellekl.h"

#include "core/browser/datasetmodel.h"
#include "core/browser/fielddisplay.h"
#include "core/forms/formkeyboard.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "core/settings/stylesettings.h"
#include "core/sql/sqlerror.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace wz {

namespace {

// A typed serial number; false when the text is not an integer.
bool ReadSerial(const QString &text, qint64 &value)
{
    bool ok = false;
    value = text.trimmed().toLongLong(&ok);
    return ok;
}

// A disabled panel shows the hourglass.
void EnablePanel(QFrame *panel, bool enabled)
{
    panel->setEnabled(enabled);
    if (enabled)
        panel->unsetCursor();
    else
        panel->setCursor(Qt::WaitCursor);
}

} // namespace

TfrmMellekl::TfrmMellekl(TUniSQLDatabase &db, const TAttachmentRules &rules, const VoucherKey &key,
                         const QString &defaultCode, QWidget *parent)
    : QDialog(parent), m_db(db), m_rules(rules), m_key(key), m_defaultCode(defaultCode)
{
    setObjectName(QStringLiteral("frmMellekl"));
    setWindowTitle(QStringLiteral("Mellékletek"));

    LabelBizonylat = new QLabel(this);
    LabelBizonylat->setObjectName(QStringLiteral("LabelBizonylat"));
    LabelBizonylat->setText(QStringLiteral("%1 %2 %3").arg(key.year).arg(key.journal, key.number));
    LabelDb = new QLabel(this);
    LabelDb->setObjectName(QStringLiteral("LabelDb"));

    PanelGrid = new QFrame(this);
    PanelGrid->setObjectName(QStringLiteral("PanelGrid"));
    Grid = MakeListGrid(PanelGrid);
    Model = new TDataSetModel(this);
    Model->SetDataSet(&Table);
    Grid->setModel(Model);
    BtnModosit = MakeFormButton(PanelGrid, "BtnModosit", QStringLiteral("F4 Módosit"));
    BtnFelvitel = MakeFormButton(PanelGrid, "BtnFelvitel", QStringLiteral("Insert Felvitel"));
    BtnTorles = MakeFormButton(PanelGrid, "BtnTorles", QStringLiteral("DEL Törlés"));
    BtnKilep = MakeFormButton(PanelGrid, "BtnKilep", QStringLiteral("&Kilép"));
    auto *gridLayout = new QVBoxLayout(PanelGrid);
    gridLayout->addWidget(Grid, 1);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {BtnModosit, BtnFelvitel, BtnTorles, BtnKilep})
        buttons->addWidget(b);
    buttons->addStretch();
    gridLayout->addLayout(buttons);

    PanelEdit = new QFrame(this);
    PanelEdit->setObjectName(QStringLiteral("PanelEdit"));
    PanelEdit->setFrameShape(QFrame::StyledPanel);
    ComboKod = new QComboBox(PanelEdit);
    ComboKod->setObjectName(QStringLiteral("ComboKod"));
    ComboKod->setEditable(true);
    ComboKod->setInsertPolicy(QComboBox::NoInsert);
    ComboKod->addItems(rules.OfferedCodes);
    EditTol = MakeLineEdit(PanelEdit, "EditTol");
    EditIg = MakeLineEdit(PanelEdit, "EditIg");
    BtnRendben = MakeFormButton(PanelEdit, "BtnRendben", QStringLiteral("&Rendben"));
    BtnMegsem = MakeFormButton(PanelEdit, "BtnMegsem", QStringLiteral("&Mégsem"));
    auto *fields = new QGridLayout(PanelEdit);
    fields->addWidget(new QLabel(QStringLiteral("Kód"), PanelEdit), 0, 0);
    fields->addWidget(ComboKod, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Azon.-tól"), PanelEdit), 1, 0);
    fields->addWidget(EditTol, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("Azon.-ig"), PanelEdit), 2, 0);
    fields->addWidget(EditIg, 2, 1);
    auto *okRow = MakeButtonRow({BtnRendben, BtnMegsem});
    fields->addLayout(okRow, 3, 0, 1, 2);
    setTabOrder(ComboKod, EditTol);
    setTabOrder(EditTol, EditIg);

    auto *main = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(LabelBizonylat);
    top->addStretch();
    top->addWidget(LabelDb);
    main->addLayout(top);
    main->addWidget(PanelGrid, 1);
    main->addWidget(PanelEdit);

    connect(BtnModosit, &QPushButton::clicked, this, [this] { ModifyRow(); });
    connect(BtnFelvitel, &QPushButton::clicked, this, [this] { AppendRow(); });
    connect(BtnTorles, &QPushButton::clicked, this, [this] { DeleteRow(); });
    connect(BtnKilep, &QPushButton::clicked, this, [this] { reject(); });
    connect(BtnRendben, &QPushButton::clicked, this, [this] { ConfirmEdit(); });
    connect(BtnMegsem, &QPushButton::clicked, this, [this] { CancelEdit(); });
    connect(Grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { GridRowChanged(current.row()); });
    ComboKod->installEventFilter(this);

    KeysOf(this).keyDown = [this](QKeyEvent *e) { return FormKeyDown(e); };
    SetMode(Mode::Browse);
    PrepareForm(this, StyleSettings().NormalSzin, StyleSettings().NBetuSzin);
    SetHelpContext(this, 1);
}

TfrmMellekl::~TfrmMellekl()
{
    if (Grid->selectionModel())
        Grid->selectionModel()->disconnect(this);
    ComboKod->removeEventFilter(this);
    Table.Cancel();
    Table.Close();
}

void TfrmMellekl::OpenRows()
{
    OpenVoucherAttachmentRows(Table, m_db, m_key);
    FieldDisplays(Table).SetDisplayLabel(QStringLiteral("KOD"), QStringLiteral("Kód"));
    FieldDisplays(Table).SetDisplayLabel(QStringLiteral("STOL"), QStringLiteral("azon.-tól"));
    FieldDisplays(Table).SetDisplayLabel(QStringLiteral("SIG"), QStringLiteral("azon.-ig"));
    for (const char *hidden : {"EV", "TIPUS", "BIZSZAM", "SORSZAM"})
        FieldDisplays(Table).SetVisible(QString::fromLatin1(hidden), false);
    Table.First();
    Reload();
    CountForms();
}

// ---------------------------------------------------------------- the list

void TfrmMellekl::Reload()
{
    m_syncing = true;
    Model->Reload();
    const int row = Model->CurrentRow();
    if (row >= 0) {
        SelectGridRow(Grid, row);
    }
    m_syncing = false;
    ShowRow();
}

void TfrmMellekl::GridRowChanged(int row)
{
    if (m_syncing || m_mode != Mode::Browse)
        return;
    Model->MoveToRow(row);
    ShowRow();
}

void TfrmMellekl::ShowCode(const QString &code)
{
    const int index = ComboKod->findText(code, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (index >= 0)
        ComboKod->setCurrentIndex(index);
    else
        ComboKod->setEditText(code);
}

// The current (or edited) row into the panel.
void TfrmMellekl::ShowRow()
{
    if (!Table.Active() || (Table.IsEmpty() && m_mode == Mode::Browse)) {
        ShowCode(m_defaultCode);
        EditTol->clear();
        EditIg->clear();
        return;
    }
    const QString code = Table.FieldByName(QStringLiteral("KOD")).AsString().trimmed();
    ShowCode(code.isEmpty() ? m_defaultCode : code);
    EditTol->setText(Table.FieldByName(QStringLiteral("STOL")).AsString().trimmed());
    EditIg->setText(Table.FieldByName(QStringLiteral("SIG")).AsString().trimmed());
}

void TfrmMellekl::CountForms()
{
    try {
        LabelDb->setText(QString::number(CountAttachmentForms(m_db, m_key)) +
                         QStringLiteral(". db"));
    } catch (const EDatabaseError &e) {
        ShowError(e.Message());
    }
}

// ---------------------------------------------------------------- modes

void TfrmMellekl::SetMode(Mode mode)
{
    m_mode = mode;
    const bool browsing = mode == Mode::Browse;
    EnablePanel(PanelGrid, browsing);
    EnablePanel(PanelEdit, !browsing);
    if (browsing)
        Grid->setFocus(Qt::OtherFocusReason);
    else
        ComboKod->setFocus(Qt::OtherFocusReason);
}

void TfrmMellekl::ModifyRow()
{
    if (m_mode != Mode::Browse || !Table.Active() || Table.IsEmpty())
        return;
    Table.Edit();
    SetMode(Mode::Edit);
    ShowRow();
}

void TfrmMellekl::AppendRow()
{
    if (m_mode != Mode::Browse || !Table.Active())
        return;
    Table.Append();
    SetMode(Mode::Append);
    ShowCode(m_defaultCode);
    EditTol->clear();
    EditIg->setText(QStringLiteral("0"));
}

void TfrmMellekl::CancelEdit()
{
    if (m_mode == Mode::Browse)
        return;
    Table.Cancel();
    SetMode(Mode::Browse);
    Reload();
}

void TfrmMellekl::DeleteRow()
{
    if (m_mode != Mode::Browse || !Table.Active())
        return;
    if (Table.IsEmpty()) {
        ShowError(QStringLiteral("Nincs adat!"));
        return;
    }
    if (!AskYesNo(QStringLiteral("Törölni akarja ezt az adatot?"), QString(), QString(),
                  QStringLiteral("Törlés")))
        return;
    try {
        Table.Delete();
    } catch (const EDatabaseError &e) {
        ShowError(e.Message());
    }
    Reload();
    CountForms();
}

void TfrmMellekl::Refuse(QWidget *field, const QString &text, const QString &detail)
{
    ShowError(text, detail);
    field->setFocus(Qt::OtherFocusReason);
}

void TfrmMellekl::ConfirmEdit()
{
    if (m_mode == Mode::Browse)
        return;
    const QString code = ComboKod->currentText().trimmed().toUpper();
    if (!m_rules.OfferedCodes.contains(code)) {
        Refuse(ComboKod, QStringLiteral("Nem megfelelő kód!"));
        return;
    }
    qint64 typedFrom = 0, typedTo = 0;
    if (!ReadSerial(EditTol->text(), typedFrom)) {
        Refuse(EditTol, QStringLiteral("Az azonosító csak számokat tartalmazhat!"));
        return;
    }
    if (!ReadSerial(EditIg->text(), typedTo)) {
        Refuse(EditIg, QStringLiteral("Az azonosító csak számokat tartalmazhat!"));
        return;
    }
    qint64 from = typedFrom, to = typedTo;
    const AttachmentRangeCheck check = CheckAttachmentRange(m_rules, code, from, to);
    if (!check.allowed) {
        Refuse(from > check.maximum ? EditTol : EditIg, QStringLiteral("Nem megfelelő azonosító!"));
        return;
    }
    if (to == 0)
        to = from;

    AttachmentRowFault fault;
    try {
        Table.FieldByName(QStringLiteral("KOD")).SetAsString(code);
        Table.FieldByName(QStringLiteral("STOL")).SetAsString(QString::number(from));
        Table.FieldByName(QStringLiteral("SIG")).SetAsString(QString::number(to));
        fault = PostAttachmentRow(Table, m_rules, m_key);
    } catch (const EDatabaseError &e) {
        Refuse(EditTol, e.Message());
        return;
    }
    if (fault.field != AttachmentRowFault::None) {
        Refuse(fault.field == AttachmentRowFault::Code ? static_cast<QWidget *>(ComboKod)
                                                       : static_cast<QWidget *>(EditTol),
               fault.text, fault.detail);
        return;
    }

    if (m_mode == Mode::Edit) {
        SetMode(Mode::Browse);
        Reload();
    } else {
        // The next range of the same pad follows at once.
        Reload();
        Table.Append();
        ShowCode(code);
        EditTol->setText(QString::number((typedTo != 0 ? typedTo : typedFrom) + 1));
        EditIg->setText(QStringLiteral("0"));
        ComboKod->setFocus(Qt::OtherFocusReason);
    }
    CountForms();
}

// Leaving the code field shows the numbers as the range check reads them.
void TfrmMellekl::CodeLeft()
{
    if (m_mode == Mode::Browse)
        return;
    const QString code = ComboKod->currentText().trimmed().toUpper();
    ShowCode(code);
    qint64 from = AttachmentSerial(EditTol->text());
    qint64 to = AttachmentSerial(EditIg->text());
    CheckAttachmentRange(m_rules, code, from, to);
    EditTol->setText(QString::number(from));
    EditIg->setText(QString::number(to));
}

bool TfrmMellekl::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ComboKod && event->type() == QEvent::FocusOut)
        CodeLeft();
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------- keys

bool TfrmMellekl::FormKeyDown(QKeyEvent *e)
{
    QWidget *focus = QApplication::focusWidget();
    switch (e->key()) {
    case Qt::Key_F9:
        PressButton(BtnKilep->isEnabled() ? BtnKilep : BtnRendben);
        return true;
    case Qt::Key_Escape:
        PressButton(BtnMegsem->isEnabled() ? BtnMegsem : BtnKilep);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (qobject_cast<QPushButton *>(focus) || StyleSettings().EnterMovesToNextField())
            return false;
        PressButton(BtnKilep->isEnabled() ? BtnKilep : BtnRendben);
        return true;
    default:
        break;
    }
    if (m_mode != Mode::Browse || focus != Grid)
        return false;
    switch (e->key()) {
    case Qt::Key_Delete:
        PressButton(BtnTorles);
        return true;
    case Qt::Key_Insert:
        PressButton(BtnFelvitel);
        return true;
    case Qt::Key_F4:
        PressButton(BtnModosit);
        return true;
    default:
        return false;
    }
}

} // namespace wz
