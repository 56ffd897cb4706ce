#include "mainwindow/mainservices.h"

#include "core/nav/navclient.h"
#include "core/platform/paths.h"
#include "core/platform/process.h"
#include "core/report/reportprinterstart.h"
#include "core/reportfiles/reportfiles.h"
#include "core/settings/biginifile.h"
#include "core/settings/programsettings.h"
#include "core/settings/runandwait.h"
#include "core/sql/sqlerror.h"
#include "core/sql/sqlhelpers.h"
#include "core/sql/unisqldatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace wz {

LastListResult ReprintLastList(const QString &privateDir)
{
    // The file names the program, the data file and the folders; only the
    // last three are taken.
    const QStringList line = ReadLastRunFile(privateDir);
    if (line.size() < 4)
        return LastListResult::NoList;
    const QString dataFile = ResolvePath(NormalizePathText(line.at(1)));
    if (!QFileInfo(dataFile).isFile())
        return LastListResult::NoList;
    if (ReportPrinterProgram().isEmpty())
        return LastListResult::NoReportPrinter;
    RunReportPrinter(dataFile, line.at(2), line.at(3));
    return LastListResult::Printed;
}

QString DosFolder(const QString &typed)
{
    QString folder = typed.trimmed();
    if (!folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\')))
        folder += QLatin1Char('/');
    return folder;
}

QStringList DosConverterArguments(const QString &folder)
{
    if (folder.size() >= 3 && folder.at(1) == QLatin1Char(':'))
        return {folder.left(2), folder.mid(2)};
    // No drive: the converter skips its drive change.
    return {QStringLiteral("REM"), QString()};
}

bool RunDosConverter(const QString &programDir, const QString &dosFolder)
{
    const QString converter = FindFeatureFile(QStringLiteral("zuno2csv.bat"), programDir);
    if (converter.isEmpty())
        return false;
    const QString folder = ResolvePath(NormalizePathText(dosFolder));
    const QString target = WithTrailingSlash(folder) + QFileInfo(converter).fileName();
    if (QFileInfo(target).absoluteFilePath() != QFileInfo(converter).absoluteFilePath()) {
        QFile::remove(target);
        if (!QFile::copy(converter, target))
            return false;
    }
    ProgramCommand command;
    command.asked = QStringLiteral("zuno2csv.bat");
    command.program = target;
    command.arguments = DosConverterArguments(dosFolder);
    RunCommandAndWait(command, true, folder);
    return true;
}

QString CheckTablesFailure(const QList<CheckTablesRow> &rows)
{
    // The server follows "Table 'x' doesn't exist" with "Operation failed"
    // for the same table: neither may stop the program. A view whose own
    // table is gone exists, and its other rows count.
    auto saysMissing = [](const CheckTablesRow &r) {
        return r.text.toUpper().contains(QLatin1String("EXIST"));
    };
    QStringList missing;
    for (const CheckTablesRow &r : rows)
        if (saysMissing(r) &&
            r.text.contains(QLatin1Char('\'') + r.table + QLatin1Char('\''), Qt::CaseInsensitive))
            missing.append(r.table);
    for (const CheckTablesRow &r : rows) {
        if (missing.contains(r.table) || saysMissing(r) ||
            r.type.compare(QLatin1String("note"), Qt::CaseInsensitive) == 0)
            continue;
        if (r.text != QLatin1String("OK"))
            return r.text;
    }
    return {};
}

QString VatTableCheckFailure(TUniSQLDatabase &company)
{
    // Table, Op, Msg_type, Msg_text (a TEXT column).
    QList<CheckTablesRow> rows;
    for (const QStringList &r : SqlTextRows(
             company, QStringLiteral("CHECK TABLES ") + kVatCheckTables.join(QStringLiteral(", ")) +
                          QStringLiteral(" QUICK")))
        if (r.size() >= 4)
            rows.append({r.at(0), r.at(2), r.at(3)});
    return CheckTablesFailure(rows);
}

QString PostalFileSettings(const QString &programDir, const QString &companyDatabase)
{
    const QString source = ResolveIn(programDir, QStringLiteral("bankcsek.ini"));
    if (!QFileInfo(source).isFile() || companyDatabase.trimmed().isEmpty())
        return {};
    const QString folder =
        ResolvePath(CompanyFolder(programDir, companyDatabase)) + QLatin1Char('/');
    const QString copy = ResolveIn(folder, QStringLiteral("bankcsek.ini"));
    if (!QFileInfo(copy).isFile()) {
        QDir().mkpath(folder);
        QFile::copy(source, copy);
    }
    return copy;
}

bool RefreshConnection(TUniSQLDatabase &db)
{
    // A connection in the middle of a locked store or a journal transaction
    // would lose its locks or leave its journal behind.
    if (!db.Connected() || db.HoldsTableLocks() || db.InTransaction())
        return false;
    try {
        db.Disconnect();
        db.Connect();
    } catch (const EMessageError &) {
        // The next statement on it reports the problem.
    } catch (const std::exception &) {
    }
    return true;
}

bool DeveloperMode()
{
    const ProgramWideSettingsFile ini;
    return ini.ReadYesNo(QStringLiteral("INI"), QStringLiteral("FEJLESZTO"), false);
}

QString CurrentNavEndpoint()
{
    const NavCommunicationType *client = NavClient();
    return client ? client->endpointBase : QString();
}

QString SwitchNavEndpoint()
{
    NavCommunicationType *client = NavClient();
    if (!client)
        return {};
    const ProgramWideSettingsFile ini;
    const NavClientSettings production =
        ReadNavClientSettings(ini, ProgramSettings().ProgramVersion);
    const QString test =
        ini.ReadString(QStringLiteral("NAV"), QStringLiteral("TESTURL"), kNavTestEndpoint)
            .trimmed();
    client->endpointBase = client->endpointBase == test ? production.endpointBase : test;
    return client->endpointBase;
}

} // namespace wz
