#include "mainwindow/samplecompany.h"

#include "core/db/formdb.h"
#include "core/forms/formsetup.h"
#include "core/forms/messages.h"
#include "core/settings/stylesettings.h"
#include "core/platform/paths.h"
#include "core/settings/programsettings.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "mainwindow/schemaupgrade.h"

#include "core/csv/csvexpimp.h"
#include "masterdata/operators/operators.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace wz {

TFormDemocreate::TFormDemocreate(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormDemocreate"));
    setWindowTitle(QStringLiteral("Példa könyvelés létrehozása"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    LabelStatus = new QLabel(this);
    LabelStatus->setObjectName(QStringLiteral("LabelStatus"));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(LabelStatus);
    layout->addWidget(ProgressBar1);
    resize(420, 90);
    PrepareForm(this, StyleSettings().AblakSzin, StyleSettings().ABetuSzin);
}

void TFormDemocreate::SetStatus(const QString &text)
{
    LabelStatus->setText(text + MakeSpaces(13));
    LabelStatus->repaint();
}

void TFormDemocreate::StepIt()
{
    ProgressBar1->setValue(ProgressBar1->value() + 1);
    ProgressBar1->repaint();
}

QStringList SampleTables()
{
    return {QStringLiteral("PARTNER"), QStringLiteral("MUNKASZA"), QStringLiteral("BIZFEJ"),
            QStringLiteral("BIZTET"),  QStringLiteral("GAZDES"),   QStringLiteral("BIZTIP"),
            QStringLiteral("GYUJTOK"), QStringLiteral("AFA2002"),  QStringLiteral("CEG")};
}

bool SampleCompanyWanted(bool databaseExists, bool databaseHoldsRows,
                         const QString &sampleDataCreated, bool administrator)
{
    const auto ask = [] {
        return AskYesNo(QStringLiteral("A WZUNODAT001 adatbázis kreálása következik"),
                        QStringLiteral("Az esetleg korábban az ebben az adatbázisban lévő adatok "
                                       "elvesznek, és ide egy üres adatbázis kerül"),
                        QStringLiteral("Ezt akarja?"), QStringLiteral("FIGYELEM!"));
    };
    // Books already kept there are never dropped without the question and the right.
    if (databaseExists && databaseHoldsRows)
        return administrator && ask();
    // An empty shell (the data module makes one on a first start) loses nothing.
    if (databaseExists)
        return true;
    if (sampleDataCreated == QLatin1String("I"))
        return ask();
    if (sampleDataCreated == QLatin1String("N"))
        return true;
    return !databaseExists;
}

bool DatabaseExists(TUniSQLDatabase &master, const QString &name)
{
    return SqlInteger(master,
                      QStringLiteral("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE "
                                     "UPPER(SCHEMA_NAME)=UPPER(':T')"),
                      {{QStringLiteral("T"), name}}) > 0;
}

bool DatabaseHoldsRows(TUniSQLDatabase &master, const QString &name)
{
    TUniSQLQuery tables;
    tables.SetDatabase(&master);
    tables.SetSQL(QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE "
                                 "UPPER(TABLE_SCHEMA)=UPPER(':N') AND TABLE_TYPE='BASE TABLE'"));
    tables.SetParamText(QStringLiteral("N"), name);
    tables.Open();
    for (tables.First(); !tables.Eof(); tables.Next()) {
        const QString table = tables.Fields(0).AsString();
        if (SqlHasRow(master, QStringLiteral("SELECT 1 FROM ") + QuoteSqlIdentifier(name) +
                                  QLatin1Char('.') + QuoteSqlIdentifier(table) +
                                  QStringLiteral(" LIMIT 1")))
            return true;
    }
    return false;
}

int SampleCompanyYear()
{
    const QString year = ProgramSettings().CurrentYear.trimmed();
    return IsWorkingYear(year) ? year.toInt() : QDate::currentDate().year();
}

QByteArray DemoDataForYear(const QByteArray &csv, int year)
{
    if (year == DemoFileYear)
        return csv;
    static const QRegularExpression demoYear(QStringLiteral("(?<![0-9])%1").arg(DemoFileYear));
    // The digits are ASCII in every code page the files may have.
    return QString::fromLatin1(csv).replace(demoYear, QString::number(year)).toLatin1();
}

void LoadSampleTable(TFormDemocreate &form, TUniSQLDatabase &company, const QString &table,
                     int year)
{
    form.SetStatus(table + QStringLiteral(" tábla feltöltése"));
    const QString file = ResolveIn(ProgramSettings().ProgramDir,
                                   QStringLiteral("demo/") + table + QStringLiteral(".csv"));
    QFile source(file);
    if (!source.open(QIODevice::ReadOnly))
        throw EDatabaseError(QStringLiteral("Hiányzik: ") + file);
    QTemporaryDir folder;
    QFile moved(folder.filePath(table + QStringLiteral(".csv")));
    if (!folder.isValid() || !moved.open(QIODevice::WriteOnly) ||
        moved.write(DemoDataForYear(source.readAll(), year)) < 0 || !moved.flush())
        throw EDatabaseError(QStringLiteral("Nem írható: ") + moved.fileName());
    moved.close();
    form.Table1.Close();
    form.Table1.SetDatabase(&company);
    form.Table1.Tablename = table;
    form.Table1.Open();
    TCSVEXPIMP csv;
    csv.Datasource = &form.Table1;
    csv.CSVnev = moved.fileName();
    csv.Elvalaszt = QStringLiteral(";");
    csv.Elsonemkell = false;
    csv.OKMsg = false;
    csv.Import();
    form.Table1.Close();
    form.StepIt();
}

QString NewestCompanyTaxNumber(TUniSQLDatabase &company)
{
    if (!TableExists(company, QStringLiteral("CEG")))
        return QString();
    TUniSQLQuery q;
    q.SetDatabase(&company);
    q.SetSQL(QStringLiteral("SELECT ADOSZAM FROM CEG ORDER BY EV"));
    q.Open();
    QString taxNumber;
    if (!q.IsEmpty()) {
        q.Last();
        taxNumber = q.Fields(0).AsString();
    }
    return taxNumber.remove(QLatin1Char('-')).left(20);
}

void BuildSampleCompany(TUniSQLDatabase &master, TUniSQLDatabase &company, TUniSQLTable &cegek,
                        TFormDemocreate &form)
{
    TProgramSettings &s = ProgramSettings();
    const QString name = SampleCompanyDatabase;
    const QString quoted = QuoteSqlIdentifier(name);
    form.LabelStatus->clear();
    form.ProgressBar1->setMaximum(15);
    form.ProgressBar1->setValue(0);

    form.SetStatus(QStringLiteral("Adatbázis létrehozás"));
    SqlExec(master, QStringLiteral("DROP DATABASE IF EXISTS ") + quoted);
    SqlExec(master, QStringLiteral("CREATE DATABASE ") + quoted);
    form.StepIt();

    company.Disconnect();
    company.Host = master.Host;
    company.Port = master.Port;
    company.User = master.User;
    company.password = master.password;
    company.Databasename = name;
    company.Connect();

    form.SetStatus(QStringLiteral("Táblák létrehozása"));
    const QString createScript = s.ProgramDir + QStringLiteral("create/create1.sql");
    if (!RunSqlScript(company, createScript))
        throw EDatabaseError(QStringLiteral("Hiányzik: ") + createScript);
    form.StepIt();

    // Only the tables that the create script of this program makes.
    const int year = SampleCompanyYear();
    for (const QString &table : SampleTables()) {
        if (TableExists(company, table))
            LoadSampleTable(form, company, table, year);
    }

    // The sample company's operator, so that a login is possible at once.
    if (FileExistsAnyCase(s.ProgramDir + QStringLiteral("demo/DOLGOZO.csv"))) {
        PrepareOperatorsForLogin(company);
        LoadSampleTable(form, company, QStringLiteral("DOLGOZO"), year);
    }
    const QString taxNumber = NewestCompanyTaxNumber(company);

    form.SetStatus(QStringLiteral("Táblák indexelése"));
    RunSqlScript(company, s.ProgramDir + QStringLiteral("create/creatind1.sql"));
    form.StepIt();

    company.Disconnect();
    WriteCompanyStamp(name, UpToDateStamp()); // the new data counts as up to date

    form.ProgressBar1->setValue(form.ProgressBar1->maximum());
    form.repaint();

    form.SetStatus(QStringLiteral("Bejegyzés a \"CEGEK\" táblába"));
    cegek.Append();
    cegek.FieldByName(QStringLiteral("SORSZAM")).SetAsString(QStringLiteral("001"));
    cegek.FieldByName(QStringLiteral("CEGNEV")).SetAsString(QStringLiteral("Próba könyvelés"));
    // The list shows the company's own tax number, as it would after its data were changed.
    cegek.FieldByName(QStringLiteral("CEGASZ"))
        .SetAsString(taxNumber.isEmpty() ? QStringLiteral("0000000") : taxNumber.left(11));
    cegek.FieldByName(QStringLiteral("DBNAME")).SetAsString(QStringLiteral("DAT001"));
    cegek.Post();

    s.SampleDataCreated = QStringLiteral("I");
    form.setWindowFlag(Qt::WindowStaysOnTopHint, false);
    form.hide();
}

} // namespace wz
