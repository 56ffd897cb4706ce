#include "exchange/csv/csvcompanyexport.h"

#include "core/csv/csvexpimp.h"
#include "core/platform/paths.h"
#include "core/platform/process.h"
#include "core/settings/programsettings.h"
#include "core/settings/runandwait.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlliterals.h"
#include "core/sql/unisqldatabase.h"
#include "core/sql/unisqlquery.h"

#include <QDate>
#include <QDir>
#include <QFile>

#include "exchange/csv/doslayout.h"

namespace wz {

QString CsvFolderPrefix(const QString &folder)
{
    QString text = QDir::fromNativeSeparators(folder.trimmed());
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('/')))
        text += QLatin1Char('/');
    return text;
}

QString CheckDosFolder(const QString &folder)
{
    const QString prefix = CsvFolderPrefix(folder);
    if (!FileExistsAnyCase(prefix + QStringLiteral("zunoxx.exe")))
        return QStringLiteral("A megadott célkönyvtárban nem található Zuno program.");
    if (!FileExistsAnyCase(prefix + QStringLiteral("isedit.exe")))
        return QStringLiteral("A megadott célkönyvtárban nem található az \"isedit.exe\" állomány!");
    return QString();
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
    const QString loader = QStringLiteral("wzunobol.bat");
    if (options.dos) {
        // Only the program folder's loader is ever copied.
        const QString source = ResolvePath(ProgramSettings().ProgramDir + loader);
        if (QFile::exists(source)) {
            const QString target = CsvFolderPrefix(options.folder) + loader;
            QFile::remove(target);
            QFile::copy(source, target);
        }
        m_long.clear();
    }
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
    if (!options.dos)
        return;
    if (!m_long.isEmpty() && OnMessage)
        OnMessage(QStringLiteral("8 karakternél hosszabb bizonylatszám!"),
                  QStringLiteral("%1 db: ").arg(m_long.size()) + m_long.join(QStringLiteral(", ")));
    if (options.dosLoader.trimmed().isEmpty()) {
        if (OnMessage)
            OnMessage(QStringLiteral("A fájlok elkészültek. A betöltést (wzunobol.bat) a DOS-os Zuno "
                                     "könyvtárában kell elindítani."),
                      QString());
        return;
    }
    const ProgramCommand command = ParseCommandLine(options.dosLoader);
    const QString folder = CsvFolderPrefix(options.folder);
    if (!RunCommandAndWait(command, false, folder.isEmpty() ? QStringLiteral(".") : folder) && OnMessage)
        OnMessage(QStringLiteral("A betöltés nem sikerült: ") + options.dosLoader,
                  QStringLiteral("A program nem indult el, vagy hibakóddal ért véget."));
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
    if (options.dos) {
        TDosLayoutWriter writer(options.separator);
        const int rows = writer.WriteDosLayout(QString::fromLatin1(kCsvTables[table].name), query, file);
        query.Close();
        Q_UNUSED(rows);
        m_long << writer.LongVoucherNumbers();
        return;
    }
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
