#include "mainwindow/admin/companydefaults.h"

#include "core/csv/csvexpimp.h"
#include "core/platform/paths.h"
#include "core/settings/programsettings.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/unisqlquery.h"
#include "core/sql/unisqltable.h"
#include "core/sql/worktable.h"
#include "core/text/fileutils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace wz {

namespace {

// The saved chart: the account columns, 32 zeros for the monthly turnovers,
// then the balance-sheet lines.
QString SavedChartSql()
{
    QString zeros;
    for (const char *side : {"TARTOZIK", "KOVETEL"})
        for (int month = 0; month <= 15; ++month)
            zeros += QStringLiteral(" 0 AS %1_%2,").arg(QLatin1String(side)).arg(month);
    return QStringLiteral("SELECT EV, GYAZON, TIPUS, GYNEV, GYTULAJ, JELLEG, PARTNERKELL, "
                          "KLTVKELL,") +
           zeros +
           QStringLiteral(" MERLEGSORT, MERLEGSORK, TARTALEK FROM GYUJTOK ORDER BY EV, GYAZON");
}

} // namespace

QString DefaultTableName(DefaultTable table)
{
    switch (table) {
    case DefaultTable::Chart:
        return QStringLiteral("GYUJTOK");
    case DefaultTable::Journals:
        return QStringLiteral("BIZTIP");
    case DefaultTable::Events:
        break;
    }
    return QStringLiteral("GAZDES");
}

QString DefaultFileName(DefaultTable table)
{
    return QStringLiteral("CSV/") + DefaultTableName(table) + QStringLiteral(".CSV");
}

QString DefaultStepName(DefaultTable table)
{
    switch (table) {
    case DefaultTable::Chart:
        return QStringLiteral("Számlatükör");
    case DefaultTable::Journals:
        return QStringLiteral("Naplók");
    case DefaultTable::Events:
        break;
    }
    return QStringLiteral("Gazdasági események");
}

int SaveDefaultChart(TUniSQLDatabase &company, const QString &programDir)
{
    const QString chart = ResolveIn(programDir, QStringLiteral("CSV/GYUJTOK.CSV"));
    const QString backup = ResolveIn(programDir, QStringLiteral("csv/gyujtok.bak"));
    if (QFileInfo::exists(backup))
        QFile::remove(backup);
    if (QFileInfo::exists(chart))
        QFile::copy(chart, backup);
    MakeFolderIfMissing(QFileInfo(chart).path());
    if (!company.Connected())
        company.Connect();
    TUniSQLQuery rows;
    rows.SetDatabase(&company);
    rows.SetSQL(SavedChartSql());
    rows.Open();
    TCSVEXPIMP csv;
    csv.Datasource = &rows;
    csv.CSVnev = chart;
    return csv.Export();
}

QString DefaultWorkTable(DefaultTable table, const QString &workstationKey)
{
    return QLatin1Char('W') + DefaultTableName(table) + workstationKey;
}

bool RestoreDefaultTable(TUniSQLDatabase &company, const QString &programDir,
                         const QString &workstationKey, DefaultTable table, int year)
{
    const QString name = DefaultWorkTable(table, workstationKey);
    if (!IsSqlIdentifier(name))
        throw EMessageError(QStringLiteral("Hibás munkatábla név: ") + name);
    const QString target = DefaultTableName(table);
    if (!company.Connected())
        company.Connect();
    const TWorkTable workTable(company, name, QString());
    const QString work = workTable.Sql();
    SqlExec(company, QStringLiteral("CREATE TABLE ") + work + QStringLiteral(" SELECT * FROM ") +
                         target + QStringLiteral(" WHERE 1=0"));

    TUniSQLTable rows;
    rows.SetDatabase(&company);
    rows.Tablename = name;
    TCSVEXPIMP csv;
    csv.Datasource = &rows;
    csv.CSVnev = ResolveIn(programDir, DefaultFileName(table));
    csv.OKMsg = false;
    int lines = 0;
    csv.OnProgress = [&lines](int record) { lines = record; };
    const int posted = csv.Import();
    rows.Close();
    if (posted < 0 || posted != lines)
        return false;

    const QString yearText = QString::number(year);
    // A chart saved from several years: its newest year stands for them all.
    SqlExec(company, QStringLiteral("DELETE FROM ") + work +
                         QStringLiteral(" WHERE EV < (SELECT MAX(EV) FROM (SELECT EV FROM ") +
                         work + QStringLiteral(") AS YEARS)"));
    SqlExec(company, QStringLiteral("UPDATE ") + work + QStringLiteral(" SET EV=") + yearText);
    RunInTransaction(company, [&] {
        SqlExec(company,
                QStringLiteral("DELETE FROM ") + target + QStringLiteral(" WHERE EV=") + yearText);
        SqlExec(company,
                QStringLiteral("INSERT INTO ") + target + QStringLiteral(" SELECT * FROM ") + work);
    });
    return true;
}

int CopyDefaultDefinitions(const QString &programDir, const QString &companyAlias)
{
    const QString source = ResolveIn(programDir, QStringLiteral("sema/alap"));
    const QString target = ResolvePath(CompanyFolder(programDir, companyAlias));
    MakeFolderIfMissing(target);
    int copied = 0;
    const QFileInfoList files = QDir(source).entryInfoList(QDir::Files);
    for (const QFileInfo &file : files) {
        if (!file.fileName().endsWith(QLatin1String(".mer"), Qt::CaseInsensitive))
            continue;
        const QString to = ResolveIn(target, file.fileName());
        QFile::remove(to);
        if (QFile::copy(file.filePath(), to))
            ++copied;
    }
    return copied;
}

} // namespace wz
