#include "imports/szamlazzimport.h"

#include "core/settings/biginifile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace wz {

SzamlazzImportOutcome RunSzamlazzImport(TUniSQLDatabase &company,
                                        const SzamlazzImportRequest &request,
                                        const SzamlazzImportSteps &steps)
{
    SzamlazzImportOutcome out;
    const QString chosen = request.file;
    QString file = chosen;
    bool converted = false;
    if (QFileInfo(chosen).suffix().toUpper() == QLatin1String("XLS") && QFile::exists(chosen)) {
        // The work file of the workstation; the user's files stay as they are.
        file = request.privateDir + QStringLiteral("cmfx.csv");
        const CashManagementConversion conversion = ConvertCashManagementXls(chosen, file);
        if (conversion.outcome == CashManagementConversion::Unreadable) {
            out.error = QStringLiteral("A megadott xls állomány nem olvasható: \r\n") + chosen +
                        QStringLiteral("\r\n") + conversion.reason;
            return out;
        }
        if (conversion.outcome == CashManagementConversion::NoHeaderRow) {
            out.error = QStringLiteral("A megadott xls állomány nem tartalmaz megfelelő CashMan-Fx "
                                       "adatfeladást: \r\n") +
                        chosen;
            return out;
        }
        converted = true;
    }
    if (steps.begin)
        steps.begin();
    const std::optional<QList<QStringList>> records =
        QFileInfo(file).isFile() ? ReadSzamlazzFile(file) : std::nullopt;
    if (!records) {
        out.error = QStringLiteral("A megadott csv állomány nem elérhető: \r\n") + file;
        return out;
    }
    const QList<SzamlazzRule> rules = ReadSzamlazzRules(company);
    if (!SzamlazzRulesComplete(rules)) {
        out.error = QStringLiteral("Minden könyvelési szabály esetén meg kell adni pénznemet és "
                                   "mentes áfatipust!");
        return out;
    }
    TBigIniFile ini(request.iniPath);
    ini.WriteString(QStringLiteral("SZAMLAZZ"), QStringLiteral("csvdir"),
                    QDir::toNativeSeparators(QFileInfo(chosen).absolutePath()) + QDir::separator());
    ini.UpdateFile();

    const QString table = SzamlazzWorkTable(request.workstationKey);
    LoadSzamlazzWorkTable(company, table, *records);
    const QList<QStringList> rows = ReadSzamlazzWorkTable(company, table);
    const SzamlazzStructure structure = CheckSzamlazzHeader(rows.value(0));
    if (!structure.ok) {
        out.error = QStringLiteral("A beolvasni kívánt CSV állomány szerkezete nem megfelelő, "
                                   "ezért a könyvelési adatfeladást nem lehet feldolgozni.\r\n") +
                    structure.expected + QStringLiteral(" <> ") + structure.found;
        return out;
    }
    if (!steps.confirm || !steps.confirm(SzamlazzInvoiceRange(rows, request.settings.pattern)))
        return out;

    if (steps.booking)
        steps.booking();
    TAttachmentRules attachmentRules;
    if (QFile::exists(request.attachmentRulesFile))
        LoadAttachmentRules(attachmentRules, request.attachmentRulesFile);
    SzamlazzBookingContext ctx;
    ctx.source = converted ? kCashManagementSource : kOnlineInvoicingSource;
    ctx.settings = request.settings;
    ctx.ini = &ini;
    ctx.attachmentRules = &attachmentRules;
    ctx.master = request.master;
    ctx.fileText = chosen;
    ctx.journalAllowed = steps.journalAllowed;
    ctx.memo = steps.memo;
    out.result = BookSzamlazzInvoices(company, rows, rules, ctx);
    if (!out.result.error.isEmpty()) {
        out.error = out.result.error;
        return out;
    }
    if (converted) {
        const QString bak = file + QStringLiteral(".bak");
        QFile::remove(bak);
        QFile::rename(file, bak);
    }
    out.booked = true;
    return out;
}

} // namespace wz
