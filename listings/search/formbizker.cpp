#include "listings/search/formbizker.h"

#include "core/browser/fielddisplay.h"
#include "core/controls/currencyedit.h"
#include "core/controls/dateedit.h"
#include "core/forms/busycursor.h"
#include "core/forms/dialogs.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "core/platform/process.h"
#include "core/report/reportprinterstart.h"
#include "core/settings/programsettings.h"
#include "core/settings/runandwait.h"
#include "core/settings/stylesettings.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/typedsqlaccount.h"
#include "core/text/datetext.h"
#include "core/text/textfile.h"
#include "listings/search/formbizbr.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace wz {

SearchPickList::SearchPickList(QWidget *parent, std::function<void(SearchPickList &)> fill)
    : QComboBox(parent), m_fill(std::move(fill))
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
}

void SearchPickList::showPopup()
{
    if (m_fill) {
        const QString typed = currentText();
        m_fill(*this);
        setEditText(typed);
    }
    QComboBox::showPopup();
}

// --- TFeltetel ---------------------------------------------------------------

TFeltetel::TFeltetel(QWidget *panel, QCheckBox *check, QComboBox *field)
    : Panel(panel), CheckBox(check), CBMezo(field)
{
}

bool TFeltetel::On() const
{
    return CheckBox->isChecked();
}

namespace {

constexpr int kRowTop = 8;
constexpr int kRowGap = 5;

QValidator *DigitsOnly(QObject *parent)
{
    return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), parent);
}

} // namespace

void TFeltetel::BuildConditionEditors()
{
    FreeConditionEditors();
    const int field = Field();
    const int type = SearchFields()[field].type;
    const QString stem = Panel->objectName();
    Relacio = new QComboBox(Panel);
    Relacio->setObjectName(stem + QStringLiteral("REL"));
    for (int r = 0; r < RelationsOffered(field); ++r)
        Relacio->addItem(SearchRelations()[r]);
    Relacio->setCurrentIndex(0);
    const char *names[] = {"E1", "E2", "E3"};
    for (int i = 0; i < 3; ++i) {
        QWidget *editor = nullptr;
        if (FieldHasPickList(field)) {
            auto *list = new SearchPickList(Panel, [this](SearchPickList &l) {
                if (FillPickList)
                    FillPickList(l);
            });
            if (type == kSearchNumber)
                list->lineEdit()->setValidator(DigitsOnly(list));
            editor = list;
        } else if (type == kSearchNumber) {
            auto *edit = new QLineEdit(Panel);
            edit->setValidator(DigitsOnly(edit));
            editor = edit;
        } else if (type == kSearchAmount) {
            auto *amount = new TCurrencyEdit(Panel);
            amount->SetValue(0);
            editor = amount;
        } else {
            auto *date = new TdateEdit(Panel);
            date->SetValue(GetWorkDate());
            editor = date;
        }
        editor->setObjectName(stem + QLatin1String(names[i]));
        Editors[size_t(i)] = editor;
    }
    for (int i = 0; i < 2; ++i) {
        Labels[size_t(i)] = new QLabel(Panel);
        Labels[size_t(i)]->setObjectName(stem +
                                         (i == 0 ? QStringLiteral("L1") : QStringLiteral("L2")));
        Labels[size_t(i)]->setAlignment(Qt::AlignCenter);
    }
    // Left to right after the field list.
    int left = CBMezo->geometry().right() + 1 + kRowGap;
    const int height = CBMezo->height();
    Relacio->setGeometry(left, kRowTop, 80, height);
    // Made after the panel was shown: children start hidden.
    Relacio->show();
    left += 80 + kRowGap;
    QWidget *order[] = {Editors[0], Labels[0], Editors[1], Labels[1], Editors[2]};
    for (QWidget *w : order) {
        const int width = qobject_cast<QLabel *>(w) ? 40 : 100;
        w->setGeometry(left, kRowTop, width, height);
        left += width + kRowGap;
    }
    const RelationEditors built = EditorsWhenBuilt(field);
    for (int i = 0; i < 3; ++i)
        Editors[size_t(i)]->setVisible(built.shown[size_t(i)]);
    Labels[0]->setText(built.label1);
    Labels[1]->setText(built.label2);
    Labels[0]->setVisible(built.shown[1]);
    Labels[1]->setVisible(built.shown[2]);
    QObject::connect(Relacio, &QComboBox::currentIndexChanged, Panel,
                     [this](int) { RelationChanged(); });
    m_hasEditors = true;
}

void TFeltetel::FreeConditionEditors()
{
    if (!m_hasEditors)
        return;
    delete Relacio;
    Relacio = nullptr;
    for (QWidget *&e : Editors) {
        delete e;
        e = nullptr;
    }
    for (QLabel *&l : Labels) {
        delete l;
        l = nullptr;
    }
    m_hasEditors = false;
}

void TFeltetel::RelationChanged()
{
    if (!m_hasEditors)
        return;
    const RelationEditors e = EditorsForRelation(Field(), Relacio->currentIndex());
    for (int i = 0; i < 3; ++i)
        Editors[size_t(i)]->setVisible(e.shown[size_t(i)]);
    Labels[0]->setText(e.label1);
    Labels[1]->setText(e.label2);
    Labels[0]->setVisible(!e.label1.isEmpty());
    Labels[1]->setVisible(!e.label2.isEmpty());
}

QString TFeltetel::EditorText(int index) const
{
    QWidget *e = Editors[size_t(index)];
    if (auto *amount = dynamic_cast<TCurrencyEdit *>(e))
        return QString::number(amount->Value(), 'f', 2);
    if (auto *date = dynamic_cast<TdateEdit *>(e))
        return DateDisplayText(date->Value());
    if (auto *list = qobject_cast<QComboBox *>(e))
        return list->currentText();
    if (auto *edit = qobject_cast<QLineEdit *>(e))
        return edit->text();
    return QString();
}

void TFeltetel::SetEditorValue(int index, const QString &text)
{
    QWidget *e = Editors[size_t(index)];
    if (auto *amount = dynamic_cast<TCurrencyEdit *>(e))
        amount->SetValue(text.trimmed().toDouble());
    else if (auto *date = dynamic_cast<TdateEdit *>(e))
        date->SetValue(ParseDateText(text).value_or(QDate()));
    else if (auto *list = qobject_cast<QComboBox *>(e))
        list->setEditText(text);
    else if (auto *edit = qobject_cast<QLineEdit *>(e))
        edit->setText(text);
}

SearchRow TFeltetel::Row(bool normalize)
{
    SearchRow row;
    row.on = On();
    row.field = Field();
    if (!m_hasEditors)
        return row;
    row.relation = Relacio->currentIndex();
    const int type = SearchFields()[row.field].type;
    for (int i = 0; i < 3; ++i) {
        QString text = EditorText(i);
        if (normalize && (type == kSearchCode || type == kSearchPartner)) {
            const QString shown = NormalizedEditorText(type, text);
            if (shown != text)
                SetEditorValue(i, shown);
            text = shown;
        }
        row.values[size_t(i)] = text;
        row.shown[size_t(i)] = !Editors[size_t(i)]->isHidden();
    }
    return row;
}

void TFeltetel::LoadConditionRow(const SearchRow &row)
{
    FreeConditionEditors();
    const QSignalBlocker quietCheck(CheckBox);
    const QSignalBlocker quietField(CBMezo);
    CheckBox->setChecked(row.on);
    CBMezo->setEnabled(row.on || CheckBox->objectName() == QLatin1String("CheckBox1"));
    if (!row.on)
        return;
    CBMezo->setCurrentIndex(row.field);
    BuildConditionEditors();
    Relacio->setCurrentIndex(row.relation);
    RelationChanged();
    for (int i = 0; i < 3; ++i)
        SetEditorValue(i, row.values[size_t(i)]);
}

// --- TFormBizKer -----------------------------------------------------------------

TFormBizKer::TFormBizKer(TUniSQLDatabase &company, QWidget *parent)
    : QDialog(parent), m_company(company)
{
    setObjectName(QStringLiteral("FormBizKer"));
    setWindowTitle(QStringLiteral("Bizonylat keresés"));
    auto *layout = new QVBoxLayout(this);
    const QStringList captions = SearchFields().Captions();
    const int defaults[kSearchRows] = {0, 1, 2, 26, 4};
    for (int k = 0; k < kSearchRows; ++k) {
        auto *panel = new QWidget(this);
        panel->setObjectName(QStringLiteral("Panel%1").arg(k + 1));
        panel->setMinimumSize(720, 38);
        auto *check = new QCheckBox(QStringLiteral("és"), panel);
        check->setObjectName(QStringLiteral("CheckBox%1").arg(k + 1));
        check->setGeometry(8, kRowTop, 40, 24);
        auto *field = new QComboBox(panel);
        field->setObjectName(QStringLiteral("CBMezo%1").arg(k + 1));
        field->addItems(captions);
        field->setCurrentIndex(defaults[k]);
        field->setGeometry(50, kRowTop, 170, 24);
        check->setChecked(k == 0);
        check->setEnabled(k != 0);
        field->setEnabled(k == 0);
        Panels[size_t(k)] = panel;
        CheckBoxes[size_t(k)] = check;
        CBMezok[size_t(k)] = field;
        m_rows[size_t(k)] = std::make_unique<TFeltetel>(panel, check, field);
        m_rows[size_t(k)]->FillPickList = [this, k](SearchPickList &l) { FillPickList(k, l); };
        connect(field, &QComboBox::currentIndexChanged, this, [this, k](int) { FieldChanged(k); });
        connect(check, &QCheckBox::toggled, this, [this, k](bool) { SwitchChanged(k); });
        layout->addWidget(panel);
    }

    PanelSort = new QWidget(this);
    PanelSort->setObjectName(QStringLiteral("PanelSort"));
    auto *sort = new QHBoxLayout(PanelSort);
    sort->addWidget(new QLabel(QStringLiteral("Rendezés:"), PanelSort));
    const char *sortNames[] = {"CBsort1", "CBSort2", "CBSort3"};
    for (int i = 0; i < 3; ++i) {
        auto *list = new QComboBox(PanelSort);
        list->setObjectName(QLatin1String(sortNames[i]));
        list->addItems(SortCaptions());
        list->setCurrentIndex(i);
        CBsorts[size_t(i)] = list;
        sort->addWidget(list);
    }
    sort->addWidget(new QLabel(QStringLiteral(", Sorszám"), PanelSort));
    sort->addStretch();
    layout->addWidget(PanelSort);

    PanelSQL = new QWidget(this);
    PanelSQL->setObjectName(QStringLiteral("PanelSQL"));
    auto *sqlLayout = new QVBoxLayout(PanelSQL);
    LabelSqlHint = new QLabel(
        QStringLiteral("Partner kód beirásnál  'szám-xx' vagy '8 számjegy'formát használjon!"),
        PanelSQL);
    MemoSQL = new QPlainTextEdit(PanelSQL);
    MemoSQL->setObjectName(QStringLiteral("MemoSQL"));
    MemoSQL->setMinimumHeight(200);
    BTnStart = MakeFormButton(PanelSQL, "BTnStart", QStringLiteral("&Rendben"));
    BtnMegsem = MakeFormButton(PanelSQL, "BtnMegsem", QStringLiteral("&Mégsem"));
    sqlLayout->addWidget(LabelSqlHint);
    sqlLayout->addWidget(MemoSQL);
    sqlLayout->addLayout(MakeButtonRow({BTnStart, BtnMegsem}));
    PanelSQL->hide();
    layout->addWidget(PanelSQL);

    BtnRun = MakeFormButton(this, "BtnRun", QStringLiteral("&Start"));
    BtnSQL = MakeFormButton(this, "BtnSQL", QStringLiteral("SQL"));
    BtnSave = MakeFormButton(this, "BtnSave", QStringLiteral("Feltételek &Tárolása"));
    BtnLoad = MakeFormButton(this, "BtnLoad", QStringLiteral("Tárolt felt.  &Beolv."));
    BtnFormat = MakeFormButton(this, "BtnFormat", QStringLiteral("Formátum szerkesztő"));
    BtnFormat->setEnabled(false);
    BtnClose = MakeFormButton(this, "BtnClose", QStringLiteral("&Mégsem"));
    layout->addStretch();
    layout->addLayout(MakeButtonRow({BtnRun, BtnSQL, BtnSave, BtnLoad, BtnFormat, BtnClose}));

    connect(BtnRun, &QPushButton::clicked, this, [this] { BtnRunClick(); });
    connect(BtnSQL, &QPushButton::clicked, this, [this] { BtnSQLClick(); });
    connect(BTnStart, &QPushButton::clicked, this, [this] { BTnStartClick(); });
    connect(BtnMegsem, &QPushButton::clicked, this, [this] { BtnMegsemClick(); });
    connect(BtnSave, &QPushButton::clicked, this, [this] { BtnSaveClick(); });
    connect(BtnLoad, &QPushButton::clicked, this, [this] { BtnLoadClick(); });
    connect(BtnFormat, &QPushButton::clicked, this, [this] { BtnFormatClick(); });
    connect(BtnClose, &QPushButton::clicked, this, [this] { reject(); });

    Result.SetDatabase(&company);
    PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
    SetHelpContext(this, 1200);
}

TFormBizKer::~TFormBizKer()
{
    for (auto &row : m_rows)
        row->FreeConditionEditors();
}

void TFormBizKer::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_opened)
        return;
    m_opened = true;
    TFeltetel &first = Row(0);
    first.BuildConditionEditors();
    first.SetEditorValue(0, DateDisplayText(GetWorkDate()).left(4));
    first.CBMezo->setFocus(Qt::OtherFocusReason);
}

std::array<SearchRow, kSearchRows> TFormBizKer::Rows(bool normalize)
{
    std::array<SearchRow, kSearchRows> rows;
    for (int k = 0; k < kSearchRows; ++k)
        rows[size_t(k)] = Row(k).Row(normalize);
    return rows;
}

std::array<int, 3> TFormBizKer::SortKeys() const
{
    return {CBsorts[0]->currentIndex(), CBsorts[1]->currentIndex(), CBsorts[2]->currentIndex()};
}

QStringList TFormBizKer::ConditionLines()
{
    return SearchConditionLines(Rows(), SortKeys());
}

QStringList TFormBizKer::SqlLines() const
{
    return MemoSQL->toPlainText().split(QLatin1Char('\n'));
}

void TFormBizKer::FieldChanged(int row)
{
    TFeltetel &r = Row(row);
    if (!r.On())
        return;
    r.BuildConditionEditors();
    // The field just chosen becomes the first sort key.
    CBsorts[0]->setCurrentIndex(r.Field());
}

void TFormBizKer::SwitchChanged(int row)
{
    TFeltetel &r = Row(row);
    r.CBMezo->setEnabled(r.On());
    if (r.On())
        r.BuildConditionEditors();
    else
        r.FreeConditionEditors();
}

void TFormBizKer::BuildInto(const QString &selectList, int count)
{
    if (!m_company.Connected())
        m_company.Connect();
    m_sql = BuildSearchSql(selectList, Rows(true), count, SortKeys());
    Result.SQL = m_sql;
    MemoSQL->setPlainText(m_sql.join(QLatin1Char('\n')));
}

void TFormBizKer::FillPickList(int row, SearchPickList &list)
{
    list.clear();
    try {
        BusyCursor wait;
        if (!m_company.Connected())
            m_company.Connect();
        const QStringList sql = BuildSearchSql(QStringLiteral(" DISTINCT ") +
                                                   SearchFields()[Row(row).Field()].expression,
                                               Rows(), row, SortKeys());
        TUniSQLQuery q;
        SqlOpen(q, m_company, sql.join(QStringLiteral("\r\n")));
        for (q.First(); !q.Eof(); q.Next())
            list.addItem(q.Fields(0).AsString());
    } catch (const EMessageError &e) {
        ShowError(e.Message());
    }
}

void TFormBizKer::BtnRunClick()
{
    const auto rows = Rows(true);
    if (const auto missing = RowMissingValue(rows)) {
        ShowError(kSearchValueMissing + *missing);
        return;
    }
    try {
        int lines = 0;
        {
            BusyCursor wait;
            BuildInto(QStringLiteral("count(*)"), kSearchRows);
            lines = SqlInteger(m_company, m_sql.join(QStringLiteral("\r\n")));
        }
        if (lines >= 500 &&
            !AskYesNo(QString(), QStringLiteral("A lekérdezés eredménye:%1 sor.").arg(lines),
                      QStringLiteral("(A megjelenítés hosszú ideig is eltarthat.) Meg kivánja "
                                     "nézni?"),
                      QString()))
            return;
        BuildInto(QStringLiteral("count(DISTINCT concat(BF.EV,BF.TIPUS,BF.BIZSZAM))"), kSearchRows);
        const QString count = m_sql.join(QStringLiteral("\r\n"));
        BuildInto(kStandardColumns, kSearchRows);
        Result.Close();
        Result.Open();
        BrowseFound(Result, 0, QStringLiteral("Szürő felt."), QStringLiteral("Szűrő feltételek"),
                    count);
        Result.Close();
    } catch (const EMessageError &e) {
        Result.Close();
        ShowError(e.Message());
    }
}

void TFormBizKer::BrowseFound(Tunisqldataset &result, int mode, const QString &caption,
                              const QString &panelCaption, const QString &countStatement)
{
    TFormBizBr browser(m_company, *this, this);
    browser.Result = &result;
    browser.Mode = mode;
    browser.CountStatement = countStatement;
    browser.FilterCaption = caption;
    browser.FilterPanelCaption = panelCaption;
    browser.ReportName = m_searchName;
    ExecModal(browser);
}

void TFormBizKer::BtnSQLClick()
{
    try {
        BuildInto(kStandardColumns, kSearchRows);
    } catch (const EMessageError &e) {
        ShowError(e.Message());
        return;
    }
    for (QWidget *panel : Panels)
        panel->hide();
    PanelSort->hide();
    BtnSQL->hide();
    BtnRun->hide();
    PanelSQL->show();
    MemoSQL->setFocus(Qt::OtherFocusReason);
}

void TFormBizKer::BtnMegsemClick()
{
    PanelSQL->hide();
    for (QWidget *panel : Panels)
        panel->show();
    PanelSort->show();
    BtnSQL->show();
    BtnRun->show();
}

void TFormBizKer::BTnStartClick()
{
    const QString text = MemoSQL->toPlainText();
    const QString refused = CheckSearchStatement(text);
    if (!refused.isEmpty()) {
        ShowError(refused);
        MemoSQL->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Typed SQL reads under the account that sees this company alone; where
    // the program's login may not make it, only an administrator runs it
    // on the program's own login.
    TUniSQLDatabase reader;
    // A query of its own: the hidden columns stay with it.
    TUniSQLQuery edited;
    try {
        if (!m_company.Connected())
            m_company.Connect();
        if (ConnectTypedSqlReader(m_company, reader, TypedSqlPassword()))
            edited.SetDatabase(&reader);
        else if (RequireAdministratorRight())
            edited.SetDatabase(&m_company);
        else
            return;
        edited.SQL = text.split(QLatin1Char('\n'));
        edited.Open();
        for (int i = 11; i < edited.FieldCount(); ++i)
            FieldDisplays(edited).SetVisible(edited.Fields(i).FieldName(), false);
        BrowseFound(edited, 1, QStringLiteral("SQL"), QStringLiteral("SQL"));
    } catch (const EMessageError &e) {
        ShowError(e.Message());
    }
    edited.Close();
}

void TFormBizKer::SearchNamed(const QString &fileName)
{
    m_searchName = SearchNameOf(fileName);
    setWindowTitle(QStringLiteral("Bizonylat keresés (") + m_searchName + QLatin1Char(')'));
    BtnFormat->setEnabled(true);
}

void TFormBizKer::SaveSearch(const QString &fileName)
{
    try {
        SaveStoredSearch(fileName, Rows(true), SortKeys());
    } catch (const InOutError &) {
        ShowError(QStringLiteral("Nem sikerült a mentés: ") + fileName);
        return;
    }
    SearchNamed(fileName);
    CopyDefaultSearchTemplate(fileName, ProgramSettings().ProgramDir);
}

bool TFormBizKer::LoadSearch(const QString &fileName)
{
    StoredSearch stored;
    try {
        stored = LoadStoredSearch(fileName);
    } catch (const EMessageError &e) {
        ShowError(e.Message());
        return false;
    } catch (const InOutError &) {
        ShowError(kBadSearchFile + fileName);
        return false;
    }
    for (int k = 0; k < kSearchRows; ++k)
        if (stored.present[size_t(k)])
            Row(k).LoadConditionRow(stored.rows[size_t(k)]);
    for (int i = 0; i < 3; ++i)
        CBsorts[size_t(i)]->setCurrentIndex(stored.sortKeys[size_t(i)]);
    SearchNamed(fileName);
    return true;
}

namespace {

QString CompanySearchFolder()
{
    const QString folder = CompanyFolder();
    QDir().mkpath(folder);
    return folder;
}

// The chosen file of a search file dialog; empty when cancelled.
QString AskSearchFile(QWidget *owner, const QString &title, bool save)
{
    QFileDialog dialog(owner, title, CompanySearchFolder(),
                       QStringLiteral("Kérdés fájlok (*.ask)"));
    dialog.setObjectName(save ? QStringLiteral("SaveDialog1") : QStringLiteral("OpenDialog1"));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setDefaultSuffix(QStringLiteral("ask"));
    if (!save)
        dialog.setFileMode(QFileDialog::ExistingFile);
    if (ExecModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

} // namespace

void TFormBizKer::BtnSaveClick()
{
    const QString file = AskSearchFile(this, QStringLiteral("Kérdés tárolása"), true);
    if (!file.isEmpty())
        SaveSearch(file);
}

void TFormBizKer::BtnLoadClick()
{
    const QString file = AskSearchFile(this, QStringLiteral("Tárolt kérdés beolvasása"), false);
    if (!file.isEmpty())
        LoadSearch(file);
}

void TFormBizKer::BtnFormatClick()
{
    ProgramCommand command;
    command.asked = QStringLiteral("PAGORA.EXE");
    command.program = ReportPrinterProgram();
    command.arguments = {QStringLiteral("FRMEDIT"),
                         CompanyFolder() + m_searchName + QStringLiteral(".frm")};
    RunCommandAndWait(command, true);
}

void ShowVoucherSearch(TUniSQLDatabase &company, QWidget *parent)
{
    TFormBizKer form(company, parent);
    ExecModal(form);
}

} // namespace wz
