#include "mainwindow/admin/formsql.h"

#include "core/browser/datasetmodel.h"
#include "core/forms/dialogs.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "core/forms/opendocument.h"
#include "core/platform/paths.h"
#include "core/settings/programsettings.h"
#include "core/sql/sqlerror.h"
#include "core/sql/unisqlquery.h"
#include "core/text/fileutils.h"
#include "core/text/textfile.h"
#include "mainwindow/admin/sqlconsole.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedLayout>
#include <QTableView>
#include <QVBoxLayout>

namespace wz {

namespace {

struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

TFormSQL::TFormSQL(TUniSQLDatabase &company, QWidget *parent)
    : QDialog(parent), m_company(company), m_query(std::make_unique<TUniSQLQuery>())
{
    setObjectName(QStringLiteral("FormSQL"));
    setWindowTitle(QStringLiteral("SQL lekérdezések"));
    m_query->SetDatabase(&m_company);
    m_query->SetLongColumnsShown(true);

    ComboFiles = new QComboBox(this);
    ComboFiles->setObjectName(QStringLiteral("ComboFiles"));
    ComboFiles->setMinimumWidth(220);
    BtnStart = MakeDialogButton(this, "BtnStart", QStringLiteral("Start"));
    BtnUj = MakeDialogButton(this, "BtnUj", QStringLiteral("Új"));
    auto *top = new QHBoxLayout;
    top->addWidget(ComboFiles);
    top->addWidget(BtnStart);
    top->addWidget(BtnUj);
    top->addStretch();

    Grid = MakeListGrid(this);
    m_model = new TDataSetModel(this);
    m_model->SetDataSet(m_query.get());
    Grid->setModel(m_model);

    PanelEdit = new QWidget(this);
    PanelEdit->setObjectName(QStringLiteral("PanelEdit"));
    Memo = new QPlainTextEdit(PanelEdit);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setPlainText(QStringLiteral("select substring(bizszam from 3 for 3)\nfrom bizfej"));
    BtnExec = MakeDialogButton(PanelEdit, "BtnExec", QStringLiteral("ExecSQL"));
    BtnOpen = MakeDialogButton(PanelEdit, "BtnOpen", QStringLiteral("Open"));
    BtnSaveSql = MakeDialogButton(PanelEdit, "BtnSaveSql", QStringLiteral("Save sql"));
    auto *editLayout = new QVBoxLayout(PanelEdit);
    editLayout->setContentsMargins(0, 0, 0, 0);
    editLayout->addWidget(Memo);
    editLayout->addLayout(MakeButtonRow({BtnExec, BtnOpen, BtnSaveSql}));

    PanelParams = new QWidget(this);
    PanelParams->setObjectName(QStringLiteral("PanelParams"));
    PanelParams->setMinimumHeight(kMaxSqlParameters * 20 + 40);
    BtnParamOK = MakeDialogButton(PanelParams, "BtnParamOK", QStringLiteral("&Rendben"));
    BtnParamCancel = MakeDialogButton(PanelParams, "BtnParamCancel", QStringLiteral("&Mégsem"));

    // The edit panel and the parameter panel lie over the grid when shown.
    m_stack = new QStackedLayout;
    m_stack->addWidget(Grid);
    m_stack->addWidget(PanelEdit);
    m_stack->addWidget(PanelParams);
    m_stack->setCurrentWidget(PanelEdit);

    LabelCount = new QLabel(this);
    LabelCount->setObjectName(QStringLiteral("LabelCount"));
    BtnBezaras = MakeDialogButton(this, "BtnBezaras", QStringLiteral("&Bezárás"));
    BtnMentes = MakeDialogButton(this, "BtnMentes", QStringLiteral("Mentés..."));
    BtnMentes->setToolTip(QStringLiteral("Mentés EXCEL -el olvasható formában"));
    BtnNyomtatas = MakeDialogButton(this, "BtnNyomtatas", QStringLiteral("&Nyomtatás"));
    BtnMentes->setEnabled(false);
    BtnNyomtatas->setEnabled(false);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(LabelCount);
    bottom->addStretch();
    bottom->addWidget(BtnMentes);
    bottom->addWidget(BtnNyomtatas);
    bottom->addWidget(BtnBezaras);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(m_stack, 1);
    layout->addLayout(bottom);
    resize(720, 520);

    connect(BtnStart, &QPushButton::clicked, this, [this] { BtnStartClick(); });
    // Brings the statement back over the result.
    connect(BtnUj, &QPushButton::clicked, this, [this] { m_stack->setCurrentWidget(PanelEdit); });
    connect(BtnExec, &QPushButton::clicked, this, [this] { BtnExecClick(); });
    connect(BtnOpen, &QPushButton::clicked, this, [this] { BtnOpenClick(); });
    connect(BtnSaveSql, &QPushButton::clicked, this, [this] { BtnSaveSqlClick(); });
    connect(BtnMentes, &QPushButton::clicked, this, [this] { BtnMentesClick(); });
    connect(BtnNyomtatas, &QPushButton::clicked, this, [this] { BtnNyomtatasClick(); });
    connect(BtnBezaras, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnParamOK, &QPushButton::clicked, this, [this] { m_paramAnswer = 1; });
    connect(BtnParamCancel, &QPushButton::clicked, this, [this] { m_paramAnswer = 2; });
    connect(this, &QDialog::finished, this, [this] { CloseResult(); });
    PrepareFormKeepColors(this);
}

TFormSQL::~TFormSQL() = default;

QString TFormSQL::SqlFolder() const
{
    return ResolveIn(ProgramSettings().ProgramDir, QStringLiteral("SQL"));
}

QString TFormSQL::PrintFile() const
{
    return ProgramSettings().PrivateDir + QStringLiteral("TEMP.HTM");
}

void TFormSQL::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TFormSQL::FormActivate()
{
    MakeFolderIfMissing(SqlFolder());
    ComboFiles->clear();
    const QStringList files = QDir(SqlFolder()).entryList(QDir::Files);
    for (const QString &file : files)
        if (file.endsWith(QLatin1String(".sql"), Qt::CaseInsensitive))
            ComboFiles->addItem(file);
    BtnStart->setEnabled(ComboFiles->count() > 0);
}

void TFormSQL::CloseResult()
{
    m_query->Close();
    m_model->Reload();
}

void TFormSQL::SetButtonsEnabled(bool on)
{
    for (QPushButton *b : {BtnExec, BtnOpen, BtnSaveSql})
        b->setEnabled(on);
}

void TFormSQL::BtnStartClick()
{
    CloseResult();
    if (ComboFiles->currentText().isEmpty())
        return;
    QStringList lines;
    LoadStringsFromFile(lines, ResolveIn(SqlFolder(), ComboFiles->currentText()));
    Memo->setPlainText(lines.join(QLatin1Char('\n')));
    m_stack->setCurrentWidget(PanelEdit);
}

std::optional<QString> TFormSQL::PromptParameters()
{
    const QString text = Memo->toPlainText();
    const QList<SqlParameterLine> params = ParseSqlParameters(text.split(QLatin1Char('\n')));
    if (params.isEmpty())
        return text;
    if (params.size() > kMaxSqlParameters) {
        ShowError(QStringLiteral("Legfeljebb %1 paraméter adható meg!").arg(kMaxSqlParameters));
        return std::nullopt;
    }
    for (const SqlParameterLine &p : params) {
        const int y = p.line * 20 + 2;
        auto *label = new QLabel(p.caption, PanelParams);
        QFont font = label->font();
        font.setPixelSize(16);
        label->setFont(font);
        label->setGeometry(5, y, 145, 20);
        auto *edit = new QLineEdit(PanelParams);
        edit->setGeometry(155, y, 200, 20);
        label->show();
        edit->show();
        m_paramLabels << label;
        m_paramEdits << edit;
    }
    const int buttonsY = (params.last().line + 1) * 20 + 8;
    BtnParamOK->setGeometry(155, buttonsY, 95, 26);
    BtnParamCancel->setGeometry(260, buttonsY, 95, 26);
    m_stack->setCurrentWidget(PanelParams);
    if (!m_paramEdits.isEmpty())
        m_paramEdits.first()->setFocus();
    m_paramAnswer = 0;
    while (m_paramAnswer == 0 && isVisible())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QStringList values;
    for (QLineEdit *edit : std::as_const(m_paramEdits))
        values << edit->text();
    qDeleteAll(m_paramLabels);
    qDeleteAll(m_paramEdits);
    m_paramLabels.clear();
    m_paramEdits.clear();
    m_stack->setCurrentWidget(PanelEdit);
    if (m_paramAnswer != 1) {
        reject();
        return std::nullopt;
    }
    return FillSqlParameters(text, params, values);
}

bool TFormSQL::RunStatement(bool open)
{
    SetButtonsEnabled(false);
    CloseResult();
    const std::optional<QString> statement = PromptParameters();
    if (!statement) {
        SetButtonsEnabled(true);
        return false;
    }
    try {
        WaitCursor wait;
        if (!m_company.Connected())
            m_company.Connect();
        m_query->ClearParams();
        m_query->SetSQL(*statement);
        if (open)
            m_query->Open();
        else
            m_query->ExecSQL();
    } catch (const EMessageError &e) {
        SetButtonsEnabled(true);
        ErrorBox(e.Message(), QApplication::applicationName());
        return false;
    }
    SetButtonsEnabled(true);
    m_stack->setCurrentWidget(Grid);
    return true;
}

void TFormSQL::BtnExecClick()
{
    RunStatement(false);
}

void TFormSQL::BtnOpenClick()
{
    if (!RunStatement(true))
        return;
    m_model->Reload();
    FitColumnTitles(Grid);
    const int rows = m_query->RecordCount();
    BtnMentes->setEnabled(rows > 0);
    BtnNyomtatas->setEnabled(rows > 0);
    LabelCount->setText(QString::number(rows) + QStringLiteral(".db adat"));
}

void TFormSQL::BtnSaveSqlClick()
{
    const QString start = SqlFolder() + QLatin1Char('/') + ComboFiles->currentText();
    const QString chosen =
        QFileDialog::getSaveFileName(this, QString(), start, QStringLiteral("*.sql (*.sql)"));
    if (chosen.isEmpty())
        return;
    const QString file =
        QFileInfo(chosen).suffix().isEmpty() ? chosen + QStringLiteral(".sql") : chosen;
    if (!SaveStringsToFile(Memo->toPlainText().split(QLatin1Char('\n')), file))
        ShowError(QStringLiteral("Nem sikerült a mentés: ") + file);
}

void TFormSQL::BtnMentesClick()
{
    QFileDialog dialog(this, QStringLiteral("Eredmény mentése CSV fájlba"));
    dialog.setObjectName(QStringLiteral("SaveDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("csv fájlok (*.csv)"));
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    if (ExecModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    try {
        WaitCursor wait;
        ExportResultCsv(*m_query, dialog.selectedFiles().first());
    } catch (const std::exception &e) {
        ShowError(QString::fromUtf8(e.what()));
    }
    m_model->Reload();
}

void TFormSQL::BtnNyomtatasClick()
{
    QStringList titles;
    for (int c = 0; c < m_model->columnCount(); ++c)
        titles << m_model->headerData(c, Qt::Horizontal).toString();
    const QString name = ComboFiles->currentText();
    try {
        WriteResultHtml(*m_query, titles, PrintFile(), name.left(name.size() - 4),
                        QDate::currentDate());
    } catch (const std::exception &e) {
        ShowError(QString::fromUtf8(e.what()));
        return;
    }
    m_model->Reload();
    OpenWithDefaultApp(PrintFile());
}

} // namespace wz
