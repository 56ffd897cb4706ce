#include "exchange/csv/csvcompanyexport.h"

#include "core/csv/csvexpimp.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/unisqldatabase.h"
#include "core/sql/unisqlquery.h"

#include <QDate>
#include <QDir>
#include <QFile>

namespace wz {

QString CsvFolderPrefix(const QString &folder)
{
    QString text = QDir::fromNativeSeparators(folder.trimmed());
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('/')))
        text += QLatin1Char('/');
    return text;
}

TCsvCompanyExport::TCsvCompanyExport(TUniSQLDatabase &company, TUniSQLDatabase &master)
    : m_company(company), m_master(master)
{
}

void TCsvCompanyExport::Run(const CsvExportOptions &options)
{
    if (!m_company.Connected())
        m_company.Connect();
    if (!m_master.Connected())
        m_master.Connect();
    // The years come from the form's number fields: whole numbers only.
    const QString years = QStringLiteral("EV BETWEEN %1 AND %2")
                              .arg(options.firstYear)
                              .arg(options.lastYear);
    for (int i = 0; i < int(kCsvTables.size()); ++i) {
        if (OnTable)
            OnTable(i, false);
        const QString name = QString::fromLatin1(kCsvTables[i].name);
        if (name == QLatin1String("AFA2002"))
            ExportVatLines(options);
        else if (name == QLatin1String("PARTNER"))
            ExportTable(options, i, QString());
        else if (name == QLatin1String("ARFOLYAM"))
            ExportTable(options, i,
                        QStringLiteral("DATUM >= ") +
                            FormatSqlDate(QDate(options.firstYear, 1, 1)));
        else
            ExportTable(options, i, years);
        if (OnTable)
            OnTable(i, true);
    }
}

void TCsvCompanyExport::ExportTable(const CsvExportOptions &options, int table,
                                    const QString &condition)
{
    const CsvTable &t = kCsvTables[table];
    QString sql = QStringLiteral("SELECT * FROM ") + QuoteSqlIdentifier(QString::fromLatin1(t.name));
    if (!condition.isEmpty())
        sql += QStringLiteral(" WHERE ") + condition;
    WriteQuery(options, table, t.master ? m_master : m_company, sql);
}

void TCsvCompanyExport::ExportVatLines(const CsvExportOptions &options)
{
    static const char *const columns[] = {
        "EV",       "NAPLO",   "BIZSZAM", "SORSZAM", "TELJDAT",  "AFATIPUS",  "AFASZ",      "BRUTTODEV",
        "NETTODEV", "AFADEV",  "PENZNEM", "BRUTTOFT", "NETTOFT", "AFAFT",     "TE",         "APPORT",
        "EU",       "EVA",     "MEGOSZT", "EBIZSZAM", "ELVIKIMUT", "TENYLKIMUT", "FL",       "TARTALEK"};
    QStringList list;
    for (const char *c : columns)
        list << QStringLiteral("A.") + QString::fromLatin1(c);
    const QString sql =
        QStringLiteral("SELECT ") + list.join(QStringLiteral(", ")) +
        QStringLiteral(" FROM AFA2002 A JOIN BIZFEJ F ON F.EV = A.EV AND F.TIPUS = A.NAPLO AND "
                       "F.BIZSZAM = A.BIZSZAM WHERE F.EV BETWEEN %1 AND %2")
            .arg(options.firstYear)
            .arg(options.lastYear);
    int index = 0;
    while (QLatin1String(kCsvTables[index].name) != QLatin1String("AFA2002"))
        ++index;
    WriteQuery(options, index, m_company, sql);
}

void TCsvCompanyExport::WriteQuery(const CsvExportOptions &options, int table,
                                   TUniSQLDatabase &db, const QString &sql)
{
    const QString file = CsvFolderPrefix(options.folder) +
                         QString::fromLatin1(kCsvTables[table].name) + QStringLiteral(".csv");
    // An unchecked table leaves no file behind either.
    if (QFile::exists(file) && !QFile::remove(file))
        throw EMessageError(QStringLiteral("A fájl nem törölhető: ") + file);
    if (!options.tables[table])
        return;
    TUniSQLQuery query;
    query.SetDatabase(&db);
    query.SetSQL(sql);
    const QString temporary = file + QStringLiteral(".tmp");
    QFile::remove(temporary);
    TCSVEXPIMP csv;
    csv.Datasource = &query;
    csv.CSVnev = temporary;
    csv.Elvalaszt = options.separator;
    csv.Elsonemkell = options.columnNames;
    csv.VegereElvalaszto = true;
    csv.OKMsg = false;
    int rows = 0;
    try {
        rows = csv.Export();
    } catch (...) {
        QFile::remove(temporary);
        throw;
    }
    query.Close();
    if (!QFile::rename(temporary, file)) {
        QFile::remove(temporary);
        throw EMessageError(QStringLiteral("A fájl nem írható: ") + file);
    }
    if (OnWritten)
        OnWritten(file, rows);
}

} // namespace wz
