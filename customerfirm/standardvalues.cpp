#include "customerfirm/standardvalues.h"

#include "core/platform/paths.h"
#include "core/settings/biginifile.h"
#include "core/settings/programsettings.h"
#include "core/text/amounttext.h"

#include <QDir>
#include <QFileInfo>

namespace wz {

namespace {

const QString kSection = QStringLiteral("DEFAULT");

QString Key(const char *stem, int i)
{
    return QLatin1String(stem) + QString::number(i);
}

} // namespace

QString StandardValuesFile(const QString &companyDatabase)
{
    return ResolveIn(CompanyFolder(ProgramSettings().ProgramDir, companyDatabase),
                     QStringLiteral("DEFBONUSZ.INI"));
}

void StoreStandardValues(const QString &file, const StandardValues &values)
{
    QDir().mkpath(QFileInfo(file).path());
    TBigIniFile ini(file);
    for (int row = 1; row <= kBandRows; ++row) {
        ini.WriteString(kSection, Key("HATAR", row),
                        QString::number(values.thresholds[row], 'f', 2));
        ini.WriteString(kSection, Key("SZAZALEK", row), values.percents[row]);
    }
    ini.WriteString(kSection, QStringLiteral("EVTOL"), values.from);
    ini.WriteString(kSection, QStringLiteral("EVIG"), values.to);
    for (int k = 1; k <= kStandardCorrections; ++k) {
        ini.WriteString(kSection, Key("BKFH", k), values.growth[k]);
        ini.WriteString(kSection, Key("BKSZ", k), values.correction[k]);
    }
    ini.UpdateFile();
}

StandardValues LoadStandardValues(const QString &file)
{
    const TBigIniFile ini(file);
    StandardValues values;
    for (int row = 1; row <= kBandRows; ++row) {
        values.thresholds[row] =
            ParseNumberText(ini.ReadString(kSection, Key("HATAR", row), QStringLiteral("0.0")))
                .value_or(0);
        values.percents[row] = ini.ReadString(kSection, Key("SZAZALEK", row), QStringLiteral("0"));
    }
    values.from = ini.ReadString(kSection, QStringLiteral("EVTOL"), QString());
    values.to = ini.ReadString(kSection, QStringLiteral("EVIG"), QString());
    for (int k = 1; k <= kStandardCorrections; ++k) {
        values.growth[k] = ini.ReadString(kSection, Key("BKFH", k), QStringLiteral("0"));
        values.correction[k] = ini.ReadString(kSection, Key("BKSZ", k), QStringLiteral("0"));
    }
    return values;
}

} // namespace wz
