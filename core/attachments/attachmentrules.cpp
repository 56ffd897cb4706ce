#include "core/attachments/attachmentrules.h"

#include "core/forms/messages.h"
#include "core/platform/paths.h"
#include "core/settings/biginifile.h"
#include "core/settings/programsettings.h"

namespace wz {

namespace {

const QString kSetup = QStringLiteral("SETUP");

QStringList ReadNumbered(const TBigIniFile &ini, const QString &stem)
{
    QStringList values;
    for (int n = 1;; ++n) {
        const QString value = ini.ReadString(kSetup, stem + QString::number(n), QString());
        if (value.isEmpty())
            return values;
        values << value;
    }
}

bool ParseEnd(const QString &text, qint64 fallback, qint64 &value)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        value = fallback;
        return true;
    }
    bool ok = false;
    value = t.toLongLong(&ok);
    return ok;
}

QString WithFolderSeparator(const QString &folder)
{
    if (folder.endsWith(QLatin1Char('\\')) || folder.endsWith(QLatin1Char('/')))
        return folder;
    return folder + QLatin1Char('\\');
}

} // namespace

QString AttachmentRulesPath(const QString &companyAlias)
{
    return ResolvePath(CompanyFolder(ProgramSettings().ProgramDir, companyAlias) +
                       QStringLiteral("mellekl.ini"));
}

bool ParseAttachmentRange(const QString &text, AttachmentRange &range)
{
    const qsizetype dash = text.indexOf(QLatin1Char('-'));
    QString low, high;
    if (dash > 0) {
        low = text.left(dash);
        high = text.mid(dash + 1);
    } else if (dash == 0) {
        high = text.mid(1); // "-500": from 0
    } else {
        high = text; // "500": 0 up to 500
        if (high.trimmed().isEmpty())
            return false;
    }
    return ParseEnd(low, 0, range.low) && ParseEnd(high, kAttachmentSerialMax, range.high);
}

bool LoadAttachmentRules(TAttachmentRules &rules, const QString &fileName)
{
    rules = TAttachmentRules();
    if (fileName.isEmpty() || !FileExistsAnyCase(fileName))
        return false;
    const TBigIniFile ini(ResolvePath(fileName));
    rules.Accounts = ReadNumbered(ini, QStringLiteral("KONTIR"));
    if (rules.Accounts.isEmpty()) {
        ShowError(QStringLiteral("Nincs megadva kontírszám!"));
        return false;
    }
    rules.RangeTexts = ReadNumbered(ini, QStringLiteral("AZON"));
    if (rules.RangeTexts.size() != rules.Accounts.size()) {
        ShowError(QStringLiteral("Azonosítók száma nem egyenlő a kont.számok számával!"));
        return false;
    }
    rules.Codes = ReadNumbered(ini, QStringLiteral("KOD"));
    if (rules.Codes.size() != rules.Accounts.size()) {
        ShowError(QStringLiteral("Kódok száma nem egyenlő a kont.számok számával!"));
        return false;
    }
    rules.Journals = ReadNumbered(ini, QStringLiteral("NAPLO"));
    rules.CodeNames = ini.ReadString(kSetup, QStringLiteral("KODNEV"), QStringLiteral("F/C/L"));
    rules.Separator = ini.ReadString(kSetup, QStringLiteral("TERM"), QStringLiteral(","));
    rules.CsvDir = WithFolderSeparator(
        ini.ReadString(kSetup, QStringLiteral("CSVDIR"), QStringLiteral("csv\\")));
    rules.Width = ini.ReadInteger(kSetup, QStringLiteral("WIDTH"), 8);
    for (const QString &code : rules.CodeNames.split(QLatin1Char('/')))
        rules.OfferedCodes << code.trimmed();

    for (const QString &text : rules.RangeTexts) {
        AttachmentRange range;
        if (!ParseAttachmentRange(text, range)) {
            ShowError(QStringLiteral("Hibás intervallum: ") + text);
            return false;
        }
        rules.Ranges.push_back(range);
    }
    return true;
}

void SaveAttachmentFolder(const QString &folder, const QString &fileName)
{
    TBigIniFile ini(ResolvePath(fileName));
    ini.WriteString(kSetup, QStringLiteral("CSVDIR"), folder);
    ini.UpdateFile();
}

AttachmentRangeCheck CheckAttachmentRange(const TAttachmentRules &rules, const QString &code,
                                          qint64 &from, qint64 &to)
{
    const QString wanted = code.trimmed();
    for (qsizetype i = 0; i < rules.Codes.size() && i < qsizetype(rules.Ranges.size()); ++i) {
        if (rules.Codes[i].trimmed().compare(wanted, Qt::CaseInsensitive) != 0)
            continue;
        const AttachmentRange &range = rules.Ranges[size_t(i)];
        // A short number counts from the start of the range.
        if (from != 0 && from < range.low)
            from = range.low + from;
        if (to != 0 && to < range.low)
            to = range.low + to;
        return {range.high >= from && range.high >= to, range.high};
    }
    return {false, -1};
}

int MatchAttachmentRule(const TAttachmentRules &rules, const QStringList &lineAccounts)
{
    for (qsizetype i = 0; i < rules.Accounts.size(); ++i) {
        const QString account = rules.Accounts[i].trimmed();
        for (const QString &used : lineAccounts)
            if (!used.trimmed().isEmpty() && used.trimmed() == account)
                return int(i) + 1;
    }
    return 0;
}

qint64 AttachmentSerial(const QString &text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? value : 0;
}

} // namespace wz
