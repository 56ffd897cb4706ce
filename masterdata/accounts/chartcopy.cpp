#include "masterdata/accounts/chartcopy.h"

#include "core/browser/datasetmodel.h"
#include "core/forms/dialogs.h"
#include "core/forms/formkeyboard.h"
#include "core/forms/formsetup.h"
#include "core/forms/messages.h"
#include "core/settings/stylesettings.h"
#include "core/platform/paths.h"
#include "core/settings/programsettings.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/unisqltable.h"
#include "core/text/fileutils.h"
#include "masterdata/accounts/chartofaccounts.h"
#include "masterdata/common/masterdataform.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace wz {

namespace {

const QString kCopyFailed = QStringLiteral("Hiba a számlatükör átvétele közben!");

// The columns that travel with an account; the totals start from zero and
// TARTALEK stays behind.
const QStringList &CopiedColumns()
{
    static const QStringList columns{
        QStringLiteral("EV"),          QStringLiteral("GYAZON"),   QStringLiteral("TIPUS"),
        QStringLiteral("GYNEV"),       QStringLiteral("GYTULAJ"),  QStringLiteral("JELLEG"),
        QStringLiteral("PARTNERKELL"), QStringLiteral("KLTVKELL"), QStringLiteral("MERLEGSORT"),
        QStringLiteral("MERLEGSORK"),
    };
    return columns;
}

// The balance-sheet definitions of the source company's folder, into the
// target company's folder; files already there stay. False when a copy failed.
bool CopyBalanceSheetFiles(const QString &sourceDatabase, const QString &targetDatabase)
{
    const QString programDir = WithTrailingSlash(ProgramSettings().ProgramDir);
    const QString source = ResolvePath(CompanyFolder(programDir, sourceDatabase));
    const QStringList files =
        QDir(source).entryList({QStringLiteral("*.mer")}, QDir::Files | QDir::Hidden);
    if (files.isEmpty())
        return true;
    qint64 bytes = 0;
    return CopyFiles(WithTrailingSlash(source) + QStringLiteral("*.mer"),
                     CompanyFolder(programDir, targetDatabase), false, bytes, false);
}

} // namespace

TfrmTukorAtv::TfrmTukorAtv(TUniSQLDatabase &master, const QString &newNumber, QWidget *parent)
    : QDialog(parent), m_newNumber(newNumber)
{
    setObjectName(QStringLiteral("frmTukorAtv"));
    setWindowTitle(QStringLiteral("Számlatükör átvétel"));
    QCegek.SetDatabase(&master);

    Grid = new QTableView(this);
    Grid->setObjectName(QStringLiteral("DBGrid1"));
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->verticalHeader()->hide();
    Model = new TDataSetModel(this);
    Model->SetDataSet(&QCegek);
    Grid->setModel(Model);

    BtnValaszt = MakeFormButton(this, "BtnValaszt", QStringLiteral("&Választ"));
    BtnAlapertelmezett =
        MakeFormButton(this, "BtnAlapertelmezett", QStringLiteral("&Alapértelmezett számlatükör"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BtnValaszt);
    buttons->addStretch();
    buttons->addWidget(BtnAlapertelmezett);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Grid, 1);
    layout->addLayout(buttons);

    connect(BtnValaszt, &QPushButton::clicked, this, [this] {
        if (!QCegek.IsEmpty())
            accept();
    });
    connect(BtnAlapertelmezett, &QPushButton::clicked, this, &QDialog::reject);
    connect(Grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                const int recNo = Model->RecNoAt(current.row());
                if (recNo > 0)
                    QCegek.SetRecNo(recNo);
            });
    connect(Grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        const QString field = Model->FieldNameAt(section);
        if (field == QLatin1String("SORSZAM") || field == QLatin1String("CEGNEV")) {
            try {
                OpenCompanies(field);
            } catch (const EMessageError &e) {
                ShowError(e.Message());
            }
        }
    });

    FormKeys &keys = KeysOf(this);
    keys.ok = BtnValaszt;
    keys.cancel = BtnAlapertelmezett;
    keys.keyDown = [this](QKeyEvent *e) {
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
            QApplication::focusWidget() == Grid) {
            BtnValaszt->click();
            return true;
        }
        return false;
    };
    PrepareForm(this, StyleSettings().NormalSzin, StyleSettings().NBetuSzin);
}

void TfrmTukorAtv::OpenCompanies(const QString &orderField)
{
    QCegek.Close();
    QCegek.SetSQL(QStringLiteral("SELECT SORSZAM, CEGNEV, CEGASZ, DBNAME, TARTALEK FROM CEGEK "
                                 "WHERE SORSZAM<>':UJ' ORDER BY :RENDEZ"));
    QCegek.SetParamText(QStringLiteral("UJ"), m_newNumber);
    QCegek.SetParamText(QStringLiteral("RENDEZ"), orderField);
    QCegek.Open();
    // The fifth column (the workstation list) stays hidden.
    ApplyListColumns(QCegek,
                     {{QStringLiteral("SORSZAM"), QStringLiteral("Sorszám"), 8, {}},
                      {QStringLiteral("CEGNEV"), QStringLiteral("CégNév"), 40, {}},
                      {QStringLiteral("CEGASZ"), QStringLiteral("Adószám"), 11, {}},
                      {QStringLiteral("DBNAME"), QStringLiteral("DB Alias"), 12, {}}},
                     orderField);
    Model->Reload();
    SizeListColumns(Grid, *Model, QCegek);
    if (Model->rowCount() > 0)
        Grid->selectRow(0);
}

QString TfrmTukorAtv::ChosenDbName()
{
    if (!QCegek.Active() || QCegek.IsEmpty())
        return QString();
    return QCegek.FieldByName(QStringLiteral("DBNAME")).AsString().trimmed();
}

int CopyChartRows(TUniSQLDatabase &source, TUniSQLDatabase &target,
                  const std::function<void()> &rowCopied)
{
    TUniSQLQuery from;
    from.SetDatabase(&source);
    from.SetSQL(QStringLiteral("SELECT * FROM GYUJTOK ORDER BY EV, GYAZON"));
    from.Open();

    TUniSQLTable to;
    to.SetDatabase(&target);
    to.Tablename = QStringLiteral("GYUJTOK");
    to.Filter = QStringLiteral("EV=-1"); // an empty view to append to
    to.Filtered = true;
    to.Open();

    int count = 0;
    for (from.First(); !from.Eof(); from.Next()) {
        to.Append();
        for (const QString &column : CopiedColumns()) {
            TSqlField *value = from.FindField(column);
            TSqlField *field = to.FindField(column);
            if (!value || !field)
                continue;
            if (field->DataType() == TFieldType::Integer)
                field->SetAsInteger(value->AsInteger());
            else
                field->SetAsString(value->AsString());
        }
        for (int m = 0; m < kPostingMonths; ++m)
            for (const char *stem : {"TARTOZIK_", "KOVETEL_"})
                if (TSqlField *total = to.FindField(QLatin1String(stem) + QString::number(m)))
                    total->SetAsFloat(0);
        try {
            to.Post();
        } catch (const EDatabaseError &) {
            to.Cancel();
            throw;
        }
        ++count;
        if (rowCopied)
            rowCopied();
    }
    return count;
}

bool CopyChartFromCompany(TUniSQLDatabase &master, TUniSQLDatabase &company,
                          const QString &companyAlias, const QString &newNumber,
                          const ChartCopyProgress &progress)
{
    TfrmTukorAtv form(master, newNumber);
    form.dbCeg.Host = company.Host;
    form.dbCeg.Port = company.Port;
    form.dbCeg.User = company.User;
    form.dbCeg.password = company.password;
    try {
        form.OpenCompanies(QStringLiteral("SORSZAM"));
    } catch (const EMessageError &) {
        ShowError(kCopyFailed);
        return false;
    }
    if (form.QCegek.IsEmpty())
        return false;
    if (ExecModal(form) != QDialog::Accepted)
        return false;
    if (progress.stepText)
        progress.stepText(QStringLiteral("Számlatükör átvétel"));

    // The name comes from the company list: only a plain name is a database.
    const QString database = QStringLiteral("WZUNO") + form.ChosenDbName();
    try {
        if (!IsSqlIdentifier(database))
            throw EDatabaseError(QStringLiteral("Invalid SQL name: %1").arg(database));
        form.dbCeg.Databasename = database;
        form.dbCeg.Connect();
    } catch (const EMessageError &) {
        ShowError(QStringLiteral("A kiválasztott cég adatbázisához nem sikerült csatlakozni!"));
        return false;
    }
    try {
        CopyChartRows(form.dbCeg, company, progress.rowCopied);
        if (!CopyBalanceSheetFiles(database, companyAlias))
            throw EMessageError(kCopyFailed);
    } catch (const std::exception &) {
        ShowError(kCopyFailed);
        form.dbCeg.Disconnect();
        return false;
    }
    form.dbCeg.Disconnect();
    return true;
}

} // namespace wz
