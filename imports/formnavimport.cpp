#include "imports/formnavimport.h"

#include "core/browser/datasetmodel.h"
#include "core/browser/fielddisplay.h"
#include "core/browser/quietscroll.h"
#include "core/controls/dateedit.h"
#include "core/forms/dialogs.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "core/nav/navclient.h"
#include "core/nav/naverror.h"
#include "core/platform/paths.h"
#include "core/settings/biginifile.h"
#include "core/settings/programsettings.h"
#include "core/settings/stylesettings.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "imports/navimportbooking.h"
#include "masterdata/journals/formnaplok.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace wz {

namespace {

const QString kNavNotConfigured = QStringLiteral(
    "A nav online számla rendszere nem elérhető. A bejövő számlák beolvasásához a "
    "\"Beállítások / Cég függő beállítások / Cégadatok\" menüpontban kell megadni a NAV online "
    "számla rendszer eléréséhez szükséges bejelenetkezési adatokat.");

const QString kNavImportWarning = QStringLiteral(
    "A funkció a használata során az átvett számlák lekönyvelésekor nagy számban történhet a "
    "bizonylatok, valamint partner adatok automatikus felvitele a könyvelésbe. A funkció "
    "használata előtt mindenképpen szükséges a jelenlegi könyvelési adatok lementése a "
    "\"Szerviz/Technikai funkciók/Cég mentés\" menüpont használatával!");

// The head grid's titles, in the column order of the head table.
const char *const kNavHeadTitles[] = {"KÖNYVEL",
                                      "ÖSSZEVON",
                                      "NAPLÓ",
                                      "FIZ.MÓD",
                                      "Számla sorszám",
                                      "Kelte",
                                      "Teljesítés",
                                      "Pénznem",
                                      "Árfolyam",
                                      "Adószám",
                                      "Áfakód",
                                      "Megyekód",
                                      "Név",
                                      "Ország",
                                      "Irsz",
                                      "Város",
                                      "Cím",
                                      "Vevő adószám",
                                      "V.áfakód",
                                      "V.megyekód",
                                      "V.név",
                                      "V.ország",
                                      "V.irsz",
                                      "V.város",
                                      "V.cím",
                                      "Eredetiszla.szám",
                                      "Módosítás kelte",
                                      "Mód.sorsz.",
                                      "Nettódev.",
                                      "Nettóhuf",
                                      "Áfadev",
                                      "Áfahuf",
                                      "Bruttódev",
                                      "Bruttóhuf",
                                      "Fiz.mód",
                                      "Fiz.dátum"};

// The line grid's columns in the order shown; the other columns are hidden.
const std::pair<const char *, const char *> kNavLineColumns[] = {
    {"jovahagyva", "JÓVÁHAGYVA"},     {"tartozik", "TARTOZIK"},   {"kovetel", "KÖVETEL"},
    {"afakont", "ÁFA KONT."},         {"afakod", "ÁFAKÓD"},       {"adokulcs", "Adókulcs"},
    {"afamentesseg", "Áfamentesség"}, {"megnev", "Megnevezés"},   {"modtetsorsz", "Mód.sorsz."},
    {"modjelleg", "Mód.jelleg"},      {"tnettodev", "Nettó DEV"}, {"tnettohuf", "Nettó HUF"},
    {"tafadev", "Áfa DEV"},           {"tafahuf", "Áfa HUF"},     {"tbruttodev", "Bruttó DEV"},
    {"tbruttohuf", "Bruttó HUF"},     {"tetsorsz", "Sorszám"}};

const char *const kNavHiddenLineColumns[] = {
    "szlasorszam",  "mennyiseg",       "meegys",  "egysar",    "afatvhatkivul", "belford",
    "athartartkul", "atharnemtartkul", "afatart", "megnevmnc", "kelte",         "eadoszam"};

constexpr int kNavMaxColumnWidth = 200;

// The approval column offers "I" and "N" only.
class NavApprovalDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &,
                          const QModelIndex &) const override
    {
        auto *box = new QComboBox(parent);
        box->addItems({QStringLiteral("I"), QStringLiteral("N")});
        return box;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        static_cast<QComboBox *>(editor)->setCurrentText(index.data(Qt::EditRole).toString());
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override
    {
        model->setData(index, static_cast<QComboBox *>(editor)->currentText());
    }
};

QTableView *NavEditGrid(QWidget *parent, const char *name)
{
    auto *grid = new QTableView(parent);
    grid->setObjectName(QLatin1String(name));
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    return grid;
}

// Across window bounds too: a cell editor's drop-down list is a window of its own.
bool NavInside(const QWidget *widget, const QWidget *container)
{
    for (; widget; widget = widget->parentWidget())
        if (widget == container)
            return true;
    return false;
}

} // namespace

TfrmNAVImport::TfrmNAVImport(TUniSQLDatabase &company, QWidget *owner)
    : QDialog(owner), m_company(company), m_tables(ProgramSettings().WorkstationKey)
{
    setObjectName(QStringLiteral("frmNAVImport"));
    setWindowTitle(QStringLiteral("Számlák átvétele a NAV Online Számla rendszerből  V23.12.15"));
    tblHead.SetDatabase(&m_company);
    tblHead.Tablename = m_tables.head;
    tblDetails.SetDatabase(&m_company);
    tblDetails.Tablename = m_tables.lines;
    tblDetails.IndexFields = QStringLiteral("tetsorsz");

    dtFrom = new TdateEdit(this);
    dtFrom->setObjectName(QStringLiteral("dtFrom"));
    dtTo = new TdateEdit(this);
    dtTo->setObjectName(QStringLiteral("dtTo"));
    bbnBeolvasas = MakeFormButton(this, "bbnBeolvasas", QStringLiteral("Beolvasás"));
    bbnNaplok = MakeFormButton(this, "bbnNaplok", QStringLiteral("Naplóbeállítások"));
    cbKerekites = new QCheckBox(QStringLiteral("Tétel összegek kerekítése"), this);
    cbKerekites->setObjectName(QStringLiteral("cbKerekites"));

    pcFizmod = new QTabWidget(this);
    pcFizmod->setObjectName(QStringLiteral("pcFizmod"));
    const char *const tabCaptions[] = {"Készpénz", "Kártya", "Egyéb fiz.mód"};
    const char *const tabNames[] = {"CASH", "CARD", "OTHER"};
    for (int g = 0; g < 3; ++g) {
        auto *page = new QWidget(pcFizmod);
        auto *grid = new QGridLayout(page);
        GroupFields &f = Groups.at(g);
        int column = 0;
        auto field = [&](const char *title, const char *key, int length) {
            QLineEdit *edit = MakeLineEdit(page, "", length);
            edit->setObjectName(
                QStringLiteral("ed%1_%2").arg(QLatin1String(key), QLatin1String(tabNames[g])));
            edit->setMaximumWidth(
                edit->fontMetrics().horizontalAdvance(QLatin1Char('W')) * qMax(length, 4) + 12);
            grid->addWidget(new QLabel(QString::fromUtf8(title), page), 0, column);
            grid->addWidget(edit, 1, column++);
            return edit;
        };
        f.journal = field("Napló", "KNAPLO", 2);
        f.payCode = field("Fiz.mód", "FIZMOD", 2);
        f.debit = field("Tartozik", "TARTOZIK", 8);
        f.credit = field("Követel", "KOVETEL", 8);
        f.vatAccount = field("ÁFA kont.", "AFAKONT", 8);
        f.vatType = field("ÁFA kód", "AFATIP", 4);
        f.exemptType = field("Mentes ÁFA kód", "MENTESAFA", 4);
        grid->setColumnStretch(column, 1);
        pcFizmod->addTab(page, QString::fromUtf8(tabCaptions[g]));
    }

    dbgHead = NavEditGrid(this, "dbgHead");
    m_headModel = new TDataSetModel(this);
    m_headModel->SetDataSet(&tblHead);
    m_headModel->SetEditableFields({QStringLiteral("knaplo"), QStringLiteral("kfizmod")});
    dbgHead->setModel(m_headModel);
    dbgDetails = NavEditGrid(this, "dbgDetails");
    m_detailModel = new TDataSetModel(this);
    m_detailModel->SetDataSet(&tblDetails);
    m_detailModel->SetEditableFields({QStringLiteral("jovahagyva"), QStringLiteral("tartozik"),
                                      QStringLiteral("kovetel"), QStringLiteral("afakont"),
                                      QStringLiteral("afakod")});
    dbgDetails->setModel(m_detailModel);
    m_approvalDelegate = new NavApprovalDelegate(dbgDetails);

    bbnMerge = MakeFormButton(this, "bbnMerge", QStringLiteral("Tételek &összevonása"));
    bbnAllDetails = MakeFormButton(this, "bbnAllDetails", QStringLiteral("&Tételek jóváhagyása"));
    bbnLekonyveles = MakeFormButton(this, "bbnLekonyveles",
                                    QStringLiteral("&Könyvelésre kijelölt számlák lekönyvelése"));
    lblInfo = new QLabel(this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    mmResult = new QPlainTextEdit(this);
    mmResult->setObjectName(QStringLiteral("mmResult"));
    mmResult->setReadOnly(true);

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Számla kelte:"), this));
    top->addWidget(dtFrom);
    top->addWidget(new QLabel(QStringLiteral("-"), this));
    top->addWidget(dtTo);
    top->addWidget(bbnBeolvasas);
    top->addSpacing(12);
    top->addWidget(bbnNaplok);
    top->addSpacing(12);
    top->addWidget(cbKerekites);
    top->addStretch();

    auto *headPart = new QWidget(this);
    auto *headLayout = new QVBoxLayout(headPart);
    headLayout->setContentsMargins(0, 0, 0, 0);
    headLayout->addWidget(dbgHead);
    headLayout->addLayout(MakeButtonRow({bbnMerge}));
    auto *linePart = new QWidget(this);
    auto *lineLayout = new QVBoxLayout(linePart);
    lineLayout->setContentsMargins(0, 0, 0, 0);
    lineLayout->addWidget(lblInfo);
    lineLayout->addWidget(dbgDetails);
    lineLayout->addLayout(MakeButtonRow({bbnAllDetails, bbnLekonyveles}));
    auto *split = new QSplitter(Qt::Vertical, this);
    split->addWidget(headPart);
    split->addWidget(linePart);
    split->addWidget(mmResult);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 3);
    split->setStretchFactor(2, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(pcFizmod);
    layout->addWidget(split, 1);
    resize(1000, 700);

    connect(bbnBeolvasas, &QPushButton::clicked, this, [this] { bbnBeolvasasClick(); });
    connect(bbnNaplok, &QPushButton::clicked, this, [this] { bbnNaplokClick(); });
    connect(bbnMerge, &QPushButton::clicked, this, [this] { bbnMergeClick(); });
    connect(bbnAllDetails, &QPushButton::clicked, this, [this] { bbnAllDetailsClick(); });
    connect(bbnLekonyveles, &QPushButton::clicked, this, [this] { bbnLekonyvelesClick(); });
    connect(dbgHead->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { m_headModel->MoveToRow(current.row()); });
    connect(dbgDetails->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { m_detailModel->MoveToRow(current.row()); });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        // Only a move to another control of the form leaves the grid; a
        // message window or another program taking the focus does not.
        if (NavInside(old, dbgDetails) && now && now->window() == window() &&
            !NavInside(now, dbgDetails))
            dbgDetailsExit();
    });
    tblHead.AfterScroll = [this](Tunisqldataset &) { tblHeadAfterScroll(); };
    tblDetails.BeforePost = [](Tunisqldataset &t) {
        TSqlField &approval = t.FieldByName(QStringLiteral("jovahagyva"));
        approval.SetAsString(ApprovalToStore(approval.AsString(),
                                             t.FieldByName(QStringLiteral("tartozik")).AsString(),
                                             t.FieldByName(QStringLiteral("kovetel")).AsString(),
                                             t.FieldByName(QStringLiteral("afakont")).AsString(),
                                             t.FieldByName(QStringLiteral("afakod")).AsString()));
    };

    PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
    FormCreate();
}

TfrmNAVImport::~TfrmNAVImport()
{
    disconnect(qApp, nullptr, this, nullptr);
    tblHead.AfterScroll = nullptr;
    tblDetails.Cancel();
    tblHead.Cancel();
}

void TfrmNAVImport::FormCreate()
{
    lblInfo->clear();
    const QDate today = QDate::currentDate();
    dtFrom->SetValue(QDate(today.year(), today.month(), 1));
    dtTo->SetValue(today);
    const TBigIniFile ini(SettingsFile());
    ShowSettings(ReadNavImportSettings(ini));
    UpdateMergeButton();
}

void TfrmNAVImport::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TfrmNAVImport::FormActivate()
{
    pcFizmod->setCurrentIndex(NavGroupCash);
}

QString TfrmNAVImport::SettingsFile() const
{
    return ResolvePath(CompanyFolder() + QStringLiteral("navimp.ini"));
}

void TfrmNAVImport::ShowSettings(const NavImportSettings &settings)
{
    for (int g = 0; g < 3; ++g) {
        const NavImportGroup &s = settings.groups.at(g);
        const GroupFields &f = Groups.at(g);
        f.journal->setText(s.journal);
        f.payCode->setText(s.payCode);
        f.debit->setText(s.debit);
        f.credit->setText(s.credit);
        f.vatAccount->setText(s.vatAccount);
        f.vatType->setText(s.vatType);
        f.exemptType->setText(s.exemptType);
    }
    cbKerekites->setChecked(settings.roundLines);
}

NavImportSettings TfrmNAVImport::Settings() const
{
    NavImportSettings settings;
    for (int g = 0; g < 3; ++g) {
        NavImportGroup &s = settings.groups.at(g);
        const GroupFields &f = Groups.at(g);
        s.journal = f.journal->text();
        s.payCode = f.payCode->text();
        s.debit = f.debit->text();
        s.credit = f.credit->text();
        s.vatAccount = f.vatAccount->text();
        s.vatType = f.vatType->text();
        s.exemptType = f.exemptType->text();
    }
    settings.roundLines = cbKerekites->isChecked();
    return settings;
}

void TfrmNAVImport::Memo(const QString &line)
{
    mmResult->appendPlainText(line);
}

int TfrmNAVImport::RecognitionYear() const
{
    return dtFrom->Value().year();
}

void TfrmNAVImport::bbnBeolvasasClick()
{
    if (!IsNavReadPeriodValid(dtFrom->Value(), dtTo->Value())) {
        ErrorBox(kNavPeriodError, QStringLiteral("Hibás időszak!"));
        return;
    }
    mmResult->clear();
    Memo(QStringLiteral("Beolvasás megkezdése az online számla rendszeréből:"));
    Memo(QString());
    m_read = false;
    tblDetails.Close();
    tblHead.Close();
    m_headModel->Reload();
    m_detailModel->Reload();
    try {
        CreateNavWorkTables(m_company, m_tables);
        CreateNavKeptTables(m_company);
        if (!IsNavConfigured()) {
            ErrorBox(kNavNotConfigured, QStringLiteral("FIGYELEM!"));
        } else {
            NavReadCallbacks callbacks;
            callbacks.memo = [this](const QString &line) { Memo(line); };
            callbacks.progress = [this](const QString &text) {
                lblInfo->setText(text);
                lblInfo->repaint();
            };
            callbacks.errorBox = [](const QString &text) { MessageByKind(text, 0, 0); };
            int count = 0;
            try {
                count =
                    FetchInvoices(m_company, *NavClient(), m_tables, Settings(),
                                  dtFrom->Value().toString(QStringLiteral("yyyy-MM-dd")),
                                  dtTo->Value().toString(QStringLiteral("yyyy-MM-dd")), callbacks);
            } catch (const NavError &e) {
                ShowError(e.text());
                // What was staged stays; invoices booked before must show so.
                RecognizeBookedInvoices(m_company, m_tables, RecognitionYear());
                OpenGrids();
                return;
            }
            Memo(QStringLiteral("Beolvasott számlák: %1 db").arg(count));
        }
        SetNavItemKeys(m_company, m_tables);
        RecognizeBookedInvoices(m_company, m_tables, RecognitionYear());
        OpenGrids();
    } catch (const EMessageError &e) {
        ShowError(e.Message());
    }
}

void TfrmNAVImport::FitGridColumns(QTableView *grid)
{
    grid->resizeColumnsToContents();
    QHeaderView *header = grid->horizontalHeader();
    for (int c = 0; c < header->count(); ++c)
        if (header->sectionSize(c) > kNavMaxColumnWidth)
            header->resizeSection(c, kNavMaxColumnWidth);
}

void TfrmNAVImport::OpenGrids()
{
    {
        const QuietScroll quiet(tblHead);
        tblHead.Open();
    }
    TFieldDisplays &head = FieldDisplays(tblHead);
    for (int c = 0; c < tblHead.FieldCount() && c < int(std::size(kNavHeadTitles)); ++c)
        head.SetDisplayLabel(tblHead.Fields(c).FieldName(), QString::fromUtf8(kNavHeadTitles[c]));
    m_headModel->Reload();
    FitGridColumns(dbgHead);

    TFieldDisplays &lines = FieldDisplays(tblDetails);
    for (const auto &[field, title] : kNavLineColumns)
        lines.SetDisplayLabel(QLatin1String(field), QString::fromUtf8(title));
    for (const char *hidden : kNavHiddenLineColumns)
        lines.SetVisible(QLatin1String(hidden), false);
    m_read = true;
    tblHeadAfterScroll();
    QHeaderView *header = dbgDetails->horizontalHeader();
    for (int i = 0; i < int(std::size(kNavLineColumns)); ++i) {
        const int logical = m_detailModel->ColumnOfField(QLatin1String(kNavLineColumns[i].first));
        if (logical >= 0 && header->visualIndex(logical) != i)
            header->moveSection(header->visualIndex(logical), i);
    }
    dbgDetails->setItemDelegateForColumn(m_detailModel->ColumnOfField(QStringLiteral("jovahagyva")),
                                         m_approvalDelegate);
    FitGridColumns(dbgDetails);
    if (m_headModel->rowCount() > 0)
        dbgHead->setCurrentIndex(m_headModel->index(0, 0));
}

void TfrmNAVImport::tblHeadAfterScroll()
{
    if (!m_read)
        return;
    tblDetails.Cancel();
    tblDetails.Close();
    const bool onInvoice = tblHead.Active() && !tblHead.IsEmpty();
    auto head = [&](const char *name) {
        return onInvoice ? tblHead.FieldByName(QLatin1String(name)).AsString() : QString();
    };
    // The invoice's own lines: two suppliers may use one number.
    tblDetails.Filter = QStringLiteral("szlasorszam=") + SqlText(head("szlasorsz")) +
                        QStringLiteral(" AND kelte=") + SqlText(head("kelte")) +
                        QStringLiteral(" AND eadoszam=") + SqlText(head("eadoszam"));
    tblDetails.Filtered = true;
    try {
        tblDetails.Open();
    } catch (const EMessageError &e) {
        ShowError(e.Message());
    }
    m_detailModel->Reload();
    if (m_detailModel->rowCount() > 0)
        dbgDetails->setCurrentIndex(m_detailModel->index(0, 0));
    UpdateMergeButton();
}

void TfrmNAVImport::UpdateMergeButton()
{
    const bool onInvoice = tblHead.Active() && !tblHead.IsEmpty();
    const bool merged =
        onInvoice && tblHead.FieldByName(QStringLiteral("osszevonva")).AsString().trimmed() ==
                         QLatin1String("I");
    if (merged) {
        bbnMerge->setText(QStringLiteral("Minden tétel &külön soron"));
        bbnMerge->setEnabled(true);
    } else {
        bbnMerge->setText(QStringLiteral("Tételek &összevonása"));
        bbnMerge->setEnabled(onInvoice && tblDetails.Active() && tblDetails.RecordCount() > 1);
    }
}

void TfrmNAVImport::bbnMergeClick()
{
    if (!tblHead.Active() || tblHead.IsEmpty())
        return;
    try {
        TSqlField &merged = tblHead.FieldByName(QStringLiteral("osszevonva"));
        const QString next = merged.AsString().trimmed() == QLatin1String("I")
                                 ? QStringLiteral("N")
                                 : QStringLiteral("I");
        tblHead.Edit();
        merged.SetAsString(next);
        tblHead.Post();
    } catch (const EMessageError &e) {
        tblHead.Cancel();
        ShowError(e.Message());
    }
    const int column = dbgHead->currentIndex().column();
    m_headModel->Reload();
    const int row = m_headModel->CurrentRow();
    if (row >= 0)
        dbgHead->setCurrentIndex(m_headModel->index(row, qMax(column, 0)));
    UpdateMergeButton();
}

void TfrmNAVImport::bbnAllDetailsClick()
{
    if (tblDetails.Active() && !tblDetails.IsEmpty()) {
        auto filled = [this](const char *name) {
            return !tblDetails.FieldByName(QLatin1String(name)).AsString().trimmed().isEmpty();
        };
        try {
            for (int recNo = tblDetails.RecNo(); recNo <= tblDetails.RecordCount(); ++recNo) {
                tblDetails.SetRecNo(recNo);
                if (tblDetails.RecNo() != recNo)
                    continue;
                if (filled("tartozik") && filled("kovetel") && filled("afakont") &&
                    filled("afakod")) {
                    tblDetails.Edit();
                    tblDetails.FieldByName(QStringLiteral("jovahagyva"))
                        .SetAsString(QStringLiteral("I"));
                    tblDetails.Post();
                }
            }
        } catch (const EMessageError &e) {
            tblDetails.Cancel();
            ShowError(e.Message());
        }
    }
    dbgDetailsExit();
}

void TfrmNAVImport::dbgDetailsExit()
{
    if (!m_read)
        return;
    try {
        if (tblDetails.State() == TDataSetState::Edit &&
            !tblDetails.FieldByName(QStringLiteral("jovahagyva")).AsString().trimmed().isEmpty())
            tblDetails.Post();
        UpdateBookableFlags(m_company, m_tables);
        ReopenHead();
    } catch (const EMessageError &e) {
        tblDetails.Cancel();
        ShowError(e.Message());
    }
}

void TfrmNAVImport::ReopenHead()
{
    if (!tblHead.Active())
        return;
    const int column = dbgHead->currentIndex().column();
    // The line stays current: approval runs from it, also after the focus
    // left the line grid for the button.
    const QModelIndex line = dbgDetails->currentIndex();
    {
        const QuietScroll quiet(tblHead);
        tblHead.Reopen();
    }
    m_headModel->Reload();
    const int row = m_headModel->CurrentRow();
    if (row >= 0)
        dbgHead->setCurrentIndex(m_headModel->index(row, qMax(column, 0)));
    tblHeadAfterScroll();
    if (line.isValid() && line.row() < m_detailModel->rowCount())
        dbgDetails->setCurrentIndex(m_detailModel->index(line.row(), line.column()));
}

void TfrmNAVImport::bbnNaplokClick()
{
    ShowJournals(m_company);
}

void TfrmNAVImport::bbnLekonyvelesClick()
{
    const NavImportSettings settings = Settings();
    {
        QDir().mkpath(QFileInfo(SettingsFile()).path());
        TBigIniFile ini(SettingsFile());
        WriteNavImportSettings(ini, settings);
        ini.UpdateFile();
    }
    mmResult->clear();
    NavBookingContext context;
    context.recognitionYear = RecognitionYear();
    context.journalAllowed = [](const QString &journal) { return IsJournalAllowed(journal); };
    context.memo = [this](const QString &line) { Memo(line); };
    context.errorBox = [](const QString &text) { ErrorBox(text, QStringLiteral("HIBA!")); };
    try {
        // Booking before any read on this workstation finds empty tables.
        if (!TableExists(m_company, m_tables.head) || !TableExists(m_company, m_tables.lines))
            CreateNavWorkTables(m_company, m_tables);
        BookNavInvoices(m_company, m_tables, settings, context);
        ReopenHead();
    } catch (const EMessageError &e) {
        ShowError(e.Message());
    }
}

void ShowNavImport(TUniSQLDatabase &company, QWidget *owner)
{
    ShowInfo(kNavImportWarning, QStringLiteral("FIGYELEM!"));
    TfrmNAVImport form(company, owner);
    ExecModal(form);
}

} // namespace wz
