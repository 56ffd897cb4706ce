#include "optionb/analyses/formfkszmsz.h"

#include "core/dbcontrols/datasource.h"
#include "core/forms/dialogs.h"
#include "core/forms/formkeyboard.h"
#include "core/forms/formsetup.h"
#include "core/forms/formwidgets.h"
#include "core/forms/messages.h"
#include "core/report/reportprinterstart.h"
#include "core/report/wreport.h"
#include "core/report/wrprinter.h"
#include "core/settings/programsettings.h"
#include "core/settings/stylesettings.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/unisqldatabase.h"
#include "core/sql/unisqlquery.h"
#include "core/sql/worktable.h"
#include "core/text/datetext.h"
#include "core/workbook/workbooksheet.h"
#include "optionb/analyses/worknumberbalance.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace wz {

namespace {

constexpr int kLine = 16;
constexpr int kWidth = 616;

QString AskFkszMszWorkbook(QWidget *parent)
{
    QFileDialog dialog(parent, QString(), QString(), QStringLiteral("*.xlsx"));
    dialog.setObjectName(QStringLiteral("SaveDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("xlsx"));
    if (ExecModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return WorkbookFileName(dialog.selectedFiles().first());
}

} // namespace

TFormSql2XLSalExport::TFormSql2XLSalExport(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormSql2XLSalExport"));
    setWindowTitle(QStringLiteral("XLS export"));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ProgressBar1);
}

bool WriteQueryToXlsShown(TUniSQLQuery &query, const QString &fileName, QString &error,
                          QWidget *owner)
{
    TFormSql2XLSalExport progress(owner);
    progress.ProgressBar1->setRange(0, std::max(1, query.RecordCount()));
    progress.show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = WriteQueryToXls(query, fileName, error, [&] {
        progress.ProgressBar1->setValue(progress.ProgressBar1->value() + 1);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    QApplication::restoreOverrideCursor();
    return ok;
}

QString WriteFkszMszReport(TUniSQLQuery &result, const QString &companyName, int year,
                           int firstMonth, int lastMonth, QWidget *owner)
{
    TDataSource source;
    source.SetDataSet(&result);
    QWidget holder(owner);
    holder.hide();
    auto *report = NewNamed<TWreport>(&holder, QStringLiteral("FkszMsz"));
    report->Datasource = &source;
    int labels = 0;
    auto label = [&](QWidget *band, const QString &text, int left, int top, int width) {
        auto *l = NewNamed<TWLabel>(band, QStringLiteral("Lbl%1").arg(++labels));
        l->setGeometry(left, top, width, kLine);
        l->setText(text);
    };
    auto field = [&](QWidget *band, const QString &id, int left, int top, int width) {
        auto *f = NewNamed<TWField>(band, id);
        f->setGeometry(left, top, width, kLine);
        return f;
    };
    auto *all = NewNamed<TWGroup>(report, QStringLiteral("Osszes"));
    all->Datasource = &source;
    auto *page = NewNamed<TWHeader>(all, QStringLiteral("Fejlec"));
    field(page, QStringLiteral("CEGNEV"), 4, 4, 300)->Hint = companyName;
    label(page, QStringLiteral("FKSZ - MSZ"), 320, 4, 120);
    auto *pageNo = NewNamed<TWPageNo>(page, QStringLiteral("WPageNo"));
    pageNo->setGeometry(540, 4, 40, kLine);
    label(page, QStringLiteral(".lap"), 580, 4, 30);
    label(page, QStringLiteral("Tabló kelte:"), 4, 22, 80);
    field(page, QStringLiteral("DATUM"), 90, 22, 90)->Hint = DateDisplayText(QDate::currentDate());
    label(page, QStringLiteral("Könyvelési év:"), 200, 22, 90);
    field(page, QStringLiteral("EV"), 295, 22, 40)->Hint = QString::number(year);
    label(page, QStringLiteral("Hó:"), 350, 22, 30);
    field(page, QStringLiteral("HO"), 385, 22, 60)->Hint =
        QString::number(firstMonth) + QStringLiteral(" - ") + QString::number(lastMonth);
    const QList<std::pair<QString, int>> heads{{QStringLiteral("Év"), 4},
                                               {QStringLiteral("FKSZ"), 50},
                                               {QStringLiteral("MSZ"), 130},
                                               {QStringLiteral("Főkönyvi számla megnevezés"), 230},
                                               {QStringLiteral("Egyenleg"), 520}};
    for (const auto &[text, left] : heads)
        label(page, text, left, 44, 180);
    page->resize(kWidth, 64);
    auto *line = NewNamed<TWDetail>(all, QStringLiteral("Sor"));
    const QList<std::tuple<QString, int, int>> cells{{QStringLiteral("ev"), 4, 40},
                                                     {QStringLiteral("fksz"), 50, 75},
                                                     {QStringLiteral("msz"), 130, 95},
                                                     {QStringLiteral("fksznev"), 230, 280},
                                                     {QStringLiteral("egyenleg"), 520, 90}};
    for (const auto &[id, left, width] : cells) {
        TWField *f = field(line, id, left, 1, width);
        f->DataSource = &source;
        f->DataField = id;
    }
    line->resize(kWidth, kLine + 2);

    const TProgramSettings &s = ProgramSettings();
    const QString templates = s.ProgramDir + QStringLiteral("sema/alap");
    QDir().mkpath(templates);
    QDir().mkpath(s.PrivateDir);
    TWRPrinterPF printer;
    printer.OutputPrefix = s.PrivateDir;
    printer.ScaleToLayout(double(kWidth));
    report->Printer = &printer;
    report->WriteLayout(templates, QStringLiteral("FkszMsz"));
    report->WriteData(QStringLiteral("FkszMsz"));
    report->Printer = nullptr;
    return s.PrivateDir + QStringLiteral("FkszMsz.xml");
}

TFormFkszMsz::TFormFkszMsz(TUniSQLDatabase &company, QWidget *parent)
    : QDialog(parent), m_company(company)
{
    setObjectName(QStringLiteral("FormFkszMsz"));
    setWindowTitle(QStringLiteral("Főkönyviszám -- mnukaszám"));
    const int year = ProgramSettings().CurrentYear.toInt();
    EditEv =
        MakeSpinBox(this, "EditEv", 1900, 2200, year >= 1900 ? year : QDate::currentDate().year());
    EditHoTol = MakeSpinBox(this, "EditHoTol", 0, 15, 0);
    EditHoig = MakeSpinBox(this, "EditHoig", 0, 15, 15);
    BtnOK = MakeFormButton(this, "BtnOK", QStringLiteral("&Rendben"));
    BtnBezaras = MakeFormButton(this, "BtnBezaras", QStringLiteral("&Bezárás"));
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Könyvelési év:"), this), 0, 0);
    grid->addWidget(EditEv, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Hó"), this), 1, 0);
    grid->addWidget(EditHoTol, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("-tól"), this), 1, 2);
    grid->addWidget(EditHoig, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("-ig"), this), 1, 4);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(MakeButtonRow({BtnOK, BtnBezaras}));
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(BtnBezaras, &QPushButton::clicked, this, &QDialog::reject);
    KeysOf(this).ok = BtnOK;
    KeysOf(this).cancel = BtnBezaras;
    PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
}

void TFormFkszMsz::BtnOKClick()
{
    const QString fileName = AskFkszMszWorkbook(this);
    if (fileName.isEmpty())
        return;
    const int year = EditEv->value();
    const int first = EditHoTol->value();
    const int last = EditHoig->value();
    QString data;
    try {
        if (!m_company.Connected())
            m_company.Connect();
        const QString company =
            SqlValue(m_company, QStringLiteral("SELECT CEGNEV1 FROM CEG WHERE EV=") +
                                    QString::number(year) + QStringLiteral(" LIMIT 1"))
                .value_or(QString())
                .trimmed();
        TWorkTable work(m_company, kWorkNumberBalanceStem, ProgramSettings().WorkstationKey);
        FillWorkNumberBalances(m_company, work, year, first, last);
        TUniSQLQuery result;
        OpenWorkNumberBalances(result, m_company, work);
        QString error;
        if (!WriteQueryToXlsShown(result, fileName, error, this)) {
            ShowError(error);
            return;
        }
        ShowPlainMessage(fileName + QStringLiteral(" EXCEL File elkéászült"));
        data = WriteFkszMszReport(result, company, year, first, last, this);
    } catch (const EMessageError &e) {
        ShowError(e.Message());
        return;
    }
    const TProgramSettings &s = ProgramSettings();
    RunReportPrinter(data, s.ProgramDir + QStringLiteral("sema/alap/"),
                     s.ProgramDir + QStringLiteral("sema/") + m_company.Databasename +
                         QLatin1Char('/'));
    accept();
}

} // namespace wz
