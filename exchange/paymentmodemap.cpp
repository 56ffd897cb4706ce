#include "exchange/paymentmodemap.h"

#include "core/platform/paths.h"
#include "core/settings/biginifile.h"
#include "core/settings/programsettings.h"
#include "core/text/textfile.h"

namespace wz {

QString DefaultPaymentModeCodes(const QString &code)
{
    static const QList<std::pair<QString, QString>> defaults{
        {"01", "0"}, {"02", "3,4"}, {"03", "1"}, {"04", "0"},   {"05", "5"},
        {"06", "6"}, {"07", ""},    {"08", "7"}, {"09", "8,2"},
    };
    for (const auto &[own, codes] : defaults)
        if (own == code)
            return codes;
    return QString();
}

Tfmkonva BuildPaymentModeMap(const QStringList &paymentModeLines, const TBigIniFile &settings)
{
    Tfmkonva map;
    for (const QString &raw : paymentModeLines) {
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        const QString code = line.left(2).trimmed();
        map.append({code,
                    settings.ReadString(kPaymentModeSection, code, DefaultPaymentModeCodes(code)),
                    line});
    }
    return map;
}

QString XmlImportSettingsPath()
{
    return ResolveIn(CompanyFolder(), QStringLiteral("xmlimp.ini"));
}

Tfmkonva LoadPaymentModeMap()
{
    QStringList lines;
    LoadStringsFromFile(lines,
                        ResolveIn(ProgramSettings().ProgramDir, QStringLiteral("fizmod.ini")));
    const TBigIniFile settings(XmlImportSettingsPath());
    return BuildPaymentModeMap(lines, settings);
}

void SavePaymentModeMap(const Tfmkonva &map, TBigIniFile &settings)
{
    for (const PaymentModeEntry &entry : map)
        settings.WriteString(kPaymentModeSection, entry.code, entry.codes.trimmed());
}

QString ConvertPaymentMode(const Tfmkonva &map, const QString &code)
{
    // A blank code stands for no method: it must not meet an empty list.
    if (code.trimmed().isEmpty())
        return kUnknownPaymentMode;
    const QString wanted = QLatin1Char(',') + code.trimmed() + QLatin1Char(',');
    for (const PaymentModeEntry &entry : map) {
        QString list = entry.codes;
        list.remove(QLatin1Char(' '));
        if ((QLatin1Char(',') + list + QLatin1Char(',')).contains(wanted))
            return entry.code;
    }
    return kUnknownPaymentMode;
}

} // namespace wz
