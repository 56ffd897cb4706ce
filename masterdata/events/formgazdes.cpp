#include "masterdata/events/formgazdes.h"

#include "core/browser/datasetmodel.h"
#include "core/forms/dialogs.h"
#include "core/forms/formkeyboard.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "core/settings/stylesettings.h"
#include "core/settings/programsettings.h"
#include "core/sql/sqlerror.h"
#include "masterdata/common/askyear.h"
#include "masterdata/common/listcolumns.h"
#include "masterdata/common/listinghooks.h"
#include "masterdata/events/formgazdes1.h"
#include "masterdata/events/formgazdestree.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace wz {

namespace {

constexpr int kGazdesHelpContext = 3500;
const QString kManageCaption = QStringLiteral("Gazdasági események kezelése");

} // namespace

TFormGazdes::TFormGazdes(TUniSQLDatabase &company, int year, bool chooser, QWidget *parent)
    : QDialog(parent), m_events(company, year), m_chooser(chooser)
{
    setObjectName(QStringLiteral("FormGazdes"));
    setWindowTitle(QStringLiteral("Gazdasági események ") + QString::number(year));

    ListPath = new QListWidget(this);
    ListPath->setObjectName(QStringLiteral("ListPath"));
    ListPath->setFocusPolicy(Qt::NoFocus);
    ListPath->setMaximumHeight(ListPath->fontMetrics().height() * 4 + 8);
    Grid = MakeListGrid(this);
    Query.SetDatabase(&company);
    Query.SetSQL(QStringLiteral("SELECT * FROM GAZDES WHERE EV=:YEAR AND TULAJ=':OWNER'"
                                " ORDER BY TULAJ, AZON, SORSZAM"));
    Query.SetParamText(QStringLiteral("YEAR"), QString::number(year));
    Model = new TDataSetModel(this);
    Model->SetDataSet(&Query);
    Grid->setModel(Model);

    BtnOK = MakeFormButton(this, "BtnOK", QStringLiteral("&Rendben"));
    BtnVissza = MakeFormButton(this, "BtnVissza", QStringLiteral("&Vissza"));
    BtnBeszuras = MakeFormButton(this, "BtnBeszuras", QStringLiteral("INS Beszúrás"));
    BtnModositas = MakeFormButton(this, "BtnModositas", QStringLiteral("F4 Módosítás"));
    BtnTorles = MakeFormButton(this, "BtnTorles", QStringLiteral("Del Törlés"));
    BtnAlabont = MakeFormButton(this, "BtnAlabont", QStringLiteral("Alábont"));
    BtnLista = MakeFormButton(this, "BtnLista", QStringLiteral("F7 Lista"));
    BtnFrissit = MakeFormButton(this, "BtnFrissit", QStringLiteral("&Frissit"));
    BtnKilepes = MakeFormButton(this, "BtnKilepes", QStringLiteral("&Kilépés"));
    BtnFa = MakeFormButton(this, "BtnFa", QStringLiteral("\"Fa\" &szerkezet"));
    BtnLista->setEnabled(bool(masterDataListings().economicEvents));

    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {BtnOK, BtnVissza, BtnBeszuras, BtnModositas, BtnTorles, BtnAlabont,
                           BtnLista, BtnFrissit, BtnFa, BtnKilepes})
        buttons->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ListPath);
    layout->addWidget(Grid, 1);
    layout->addLayout(buttons);

    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(BtnVissza, &QPushButton::clicked, this, [this] { BtnVisszaClick(); });
    connect(BtnBeszuras, &QPushButton::clicked, this, [this] { BtnBeszurasClick(); });
    connect(BtnModositas, &QPushButton::clicked, this, [this] { BtnModositasClick(); });
    connect(BtnTorles, &QPushButton::clicked, this, [this] { BtnTorlesClick(); });
    connect(BtnAlabont, &QPushButton::clicked, this, [this] { BtnAlabontClick(); });
    connect(BtnFrissit, &QPushButton::clicked, this, [this] { Reload(); });
    connect(BtnKilepes, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnLista, &QPushButton::clicked, this, [this] {
        if (masterDataListings().economicEvents)
            masterDataListings().economicEvents(m_events.Database(),
                                                QString::number(m_events.Year()));
    });
    connect(BtnFa, &QPushButton::clicked, this, [this] {
        TFormGazdesTree tree(m_events.Database(), this);
        tree.Year = m_events.Year();
        tree.SetChooser(false);
        ExecModal(tree);
        Reload();
    });
    connect(Grid, &QTableView::doubleClicked, this, [this] { PressButton(BtnOK); });
    connect(Grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { UpdateButtons(); });

    FormKeys &keys = KeysOf(this);
    keys.ok = BtnOK;
    keys.cancel = BtnVissza;
    keys.keyDown = [this](QKeyEvent *e) { return FormKeyDown(e); };
    PrepareForm(this, StyleSettings().NormalSzin, StyleSettings().NBetuSzin);
    SetHelpContext(this, kGazdesHelpContext);
}

TFormGazdes::~TFormGazdes()
{
    Grid->selectionModel()->disconnect(this);
    Query.Close();
}

void TFormGazdes::OpenTop()
{
    ListPath->clear();
    OpenLevel(QString());
}

void TFormGazdes::OpenLevel(const QString &owner, int row)
{
    m_owner = owner;
    Query.Close();
    Query.SetParamText(QStringLiteral("OWNER"), owner);
    Query.Open();
    ApplyListColumns(Query, {{QStringLiteral("EV"), QStringLiteral("Év"), 4, {}},
                             {QStringLiteral("TULAJ"), QStringLiteral("Tulajdonos"), 8, {}},
                             {QStringLiteral("AZON"), QStringLiteral("Azonosító"), 8, {}},
                             {QStringLiteral("JELLEG"), QStringLiteral("Jelleg"), 6, {}},
                             {QStringLiteral("SORSZAM"), QStringLiteral("Sorszám"), 7, {}},
                             {QStringLiteral("SZOVEG"), QStringLiteral("Szöveg"), 40, {}}});
    Model->Reload();
    SizeListColumns(Grid, *Model, Query);
    const int rows = Model->rowCount();
    if (rows > 0)
        Grid->selectRow(qBound(0, row, rows - 1));
    Grid->setFocus();
    UpdateButtons();
}

void TFormGazdes::Reload()
{
    const QModelIndex current = Grid->currentIndex();
    try {
        OpenLevel(m_owner, current.isValid() ? current.row() : 0);
    } catch (const EMessageError &e) {
        ShowError(e.Message());
    }
}

bool TFormGazdes::CurrentRow(EventRow &row)
{
    const QModelIndex current = Grid->currentIndex();
    const int recNo = current.isValid() ? Model->RecNoAt(current.row()) : 0;
    if (recNo <= 0 || !Query.Active())
        return false;
    Query.SetRecNo(recNo);
    row = EventRowOf(Query);
    return true;
}

void TFormGazdes::UpdateButtons()
{
    EventRow row;
    const bool has = CurrentRow(row);
    const bool leaf = has && row.kind == QLatin1String("-");
    BtnOK->setText(!has ? QStringLiteral("&Rendben")
                        : (leaf ? QStringLiteral("Választ") : QStringLiteral("Megnyit")));
    BtnOK->setEnabled(has && (!leaf || m_chooser));
    BtnModositas->setEnabled(has);
    BtnTorles->setEnabled(leaf);
    BtnAlabont->setEnabled(leaf);
}

bool TFormGazdes::FormKeyDown(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Insert:
        PressButton(BtnBeszuras);
        return true;
    case Qt::Key_F4:
        PressButton(BtnModositas);
        return true;
    case Qt::Key_Delete:
        PressButton(BtnTorles);
        return true;
    case Qt::Key_F7:
        PressButton(BtnLista);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (focusWidget() != Grid)
            return false;
        PressButton(BtnOK);
        return true;
    default:
        return false;
    }
}

int TFormGazdes::RunEditor(TFormgazdes1 &editor)
{
    editor.move(pos() + QPoint(100, 100));
    return ExecModal(editor);
}

void TFormGazdes::BtnOKClick()
{
    EventRow row;
    if (!CurrentRow(row))
        return;
    if (row.kind != QLatin1String("-")) {
        ListPath->addItem(row.id + QStringLiteral("   ") + TrimmedRight(row.text));
        try {
            OpenLevel(row.id);
        } catch (const EMessageError &e) {
            ShowError(e.Message());
        }
        return;
    }
    if (!m_chooser)
        return;
    ChosenId = row.id;
    ChosenName = TrimmedRight(row.text);
    accept();
}

void TFormGazdes::BtnVisszaClick()
{
    if (m_owner.isEmpty()) {
        reject();
        return;
    }
    try {
        const QString parent = m_events.ParentOf(m_owner);
        delete ListPath->takeItem(ListPath->count() - 1);
        OpenLevel(parent);
    } catch (const EMessageError &e) {
        ShowError(e.Message());
    }
}

void TFormGazdes::BtnBeszurasClick()
{
    QString last;
    if (Query.Active() && !Query.IsEmpty()) {
        Query.Last();
        last = Query.FieldByName(QStringLiteral("AZON")).AsString();
    }
    try {
        TFormgazdes1 editor(m_events, this);
        editor.SetupNew(m_owner, ProposeEventId(last));
        RunEditor(editor);
    } catch (const EMessageError &e) {
        ShowError(e.Message());
    }
    Reload();
}

void TFormGazdes::BtnModositasClick()
{
    EventRow row;
    if (!CurrentRow(row))
        return;
    try {
        {
            TFormgazdes1 editor(m_events, this);
            editor.SetupChange(row);
            RunEditor(editor);
        }
        // Committed whether the change was stored or cancelled.
        m_events.Database().CommitRetaining();
    } catch (const EMessageError &e) {
        ShowError(e.Message());
    }
    Reload();
}

void TFormGazdes::BtnTorlesClick()
{
    EventRow row;
    if (!CurrentRow(row) || row.kind != QLatin1String("-"))
        return;
    if (!AskYesNo(QStringLiteral("Törölni akarja"), QStringLiteral("Ezt az adatot?"), QString(),
                  QStringLiteral("Biztos?")))
        return;
    try {
        m_events.DeleteLeaf(row.id);
        m_events.Database().CommitRetaining();
        OpenLevel(m_owner, 0);
    } catch (const EMessageError &e) {
        ShowError(e.Message());
    }
}

void TFormGazdes::BtnAlabontClick()
{
    EventRow row;
    if (!CurrentRow(row) || row.kind != QLatin1String("-"))
        return;
    if (!AskYesNo(QStringLiteral("FIGYELEM! Az alábontással az ehez a gazd.eseményhez"),
                  QStringLiteral("tartozó eddigi tételek elvesznek!"), QStringLiteral("Rendben ?"),
                  QStringLiteral("Biztos?")))
        return;
    // Opened from a posting form there is no transaction to undo a
    // cancelled split with: the split brings one of its own.
    TUniSQLDatabase &db = m_events.Database();
    const bool ownTransaction = !db.InTransaction();
    try {
        db.StartTransaction();
        try {
            m_events.Split(row.id);
            TFormgazdes1 editor(m_events, this);
            editor.SetupNew(row.id, row.id + QStringLiteral("01"));
            RunEditor(editor);
        } catch (const EMessageError &e) {
            ShowError(e.Message());
        }
        // A saved sub-event committed the split with it; a cancelled or
        // failed one leaves the split alone in the transaction: undone.
        db.Rollback();
    } catch (const EMessageError &e) {
        ShowError(e.Message());
    }
    if (ownTransaction)
        db.Commit();
    try {
        m_events.RecomputeKind(row.id);
    } catch (const EMessageError &e) {
        ShowError(e.Message());
    }
    Reload();
}

// --- entry points -------------------------------------------------------------

void ShowEconomicEvents(TUniSQLDatabase &company)
{
    const QString year = AskYear(kManageCaption);
    if (year.isEmpty())
        return;
    TFormGazdes form(company, year.toInt(), false);
    try {
        form.OpenTop();
    } catch (const EMessageError &e) {
        ShowError(e.Message());
        return;
    }
    ExecModal(form);
}

void RunEconomicEventsMenu(TUniSQLDatabase &company)
{
    try {
        if (!company.Connected())
            company.Connect();
        company.StartTransaction();
    } catch (const EMessageError &e) {
        ShowError(e.Message());
        return;
    }
    ShowEconomicEvents(company);
    company.Commit();
}

void ChooseEconomicEvent(TUniSQLDatabase &company, const QString &year, QWidget *owner,
                         EconomicEventRecord &record)
{
    record.Name.clear();
    try {
        if (ProgramSettings().EventsMode == QLatin1String("TREE")) {
            TFormGazdesTree tree(company, owner);
            tree.Year = year.trimmed().toInt();
            tree.SetChooser(true);
            if (ExecModal(tree) != QDialog::Accepted || tree.ChosenId.isEmpty())
                return;
            EconomicEvents(company, tree.Year).FillRecord(tree.ChosenId, record);
            record.Name = QStringLiteral(".");
            return;
        }
        const QString asked = AskYear(kManageCaption);
        if (asked.isEmpty())
            return;
        TFormGazdes form(company, asked.toInt(), true, owner);
        form.OpenTop();
        if (ExecModal(form) != QDialog::Accepted || form.ChosenId.isEmpty())
            return;
        EconomicEvents(company, asked.toInt()).FillRecord(form.ChosenId, record);
        record.Name = form.ChosenName + QLatin1Char(' ');
    } catch (const EMessageError &e) {
        record.Name.clear();
        ShowError(e.Message());
    }
}

} // namespace wz
