#include "core/settings/stylesettings.h"

#include "core/platform/paths.h"
#include "core/settings/biginifile.h"


#include <cmath>

namespace wz {

TStyleSettings &StyleSettings()
{
    static TStyleSettings settings;
    return settings;
}

namespace {
const QString kStilus = QStringLiteral("STILUS");
} // namespace

void LoadStyleSettings(const TBigIniFile &ini)
{
    const TStyleSettings defaults;
    TStyleSettings &s = StyleSettings();
    s.CR_TAB = ini.ReadInteger(kStilus, QStringLiteral("CR_TAB"), defaults.CR_TAB);
    s.NormalSzin = ini.ReadInteger(kStilus, QStringLiteral("NormalSzin"), defaults.NormalSzin);
    s.AblakSzin = ini.ReadInteger(kStilus, QStringLiteral("AblakSzin"), defaults.AblakSzin);
    s.HibaSzin = ini.ReadInteger(kStilus, QStringLiteral("HibaSzin"), defaults.HibaSzin);
    s.NBetuSzin = ini.ReadInteger(kStilus, QStringLiteral("NBetuSzin"), defaults.NBetuSzin);
    s.ABetuSzin = ini.ReadInteger(kStilus, QStringLiteral("ABetuSzin"), defaults.ABetuSzin);
    s.HBetuSzin = ini.ReadInteger(kStilus, QStringLiteral("HBetuSzin"), defaults.HBetuSzin);
    s.GrSzorzo = ini.ReadInteger(kStilus, QStringLiteral("GRSZORZO"), 100) / 100.0;
    s.FontSzorzo = ini.ReadInteger(kStilus, QStringLiteral("FONTSZORZO"), 100) / 100.0;
    s.PRINTERNO = ini.ReadInteger(QStringLiteral("PRINTER"), QStringLiteral("PRINTERNO"), -1);
}

void WriteStyleSettings(TBigIniFile &ini)
{
    const TStyleSettings &s = StyleSettings();
    ini.WriteInteger(kStilus, QStringLiteral("CR_TAB"), s.CR_TAB);
    ini.WriteInteger(kStilus, QStringLiteral("NormalSzin"), s.NormalSzin);
    ini.WriteInteger(kStilus, QStringLiteral("AblakSzin"), s.AblakSzin);
    ini.WriteInteger(kStilus, QStringLiteral("HibaSzin"), s.HibaSzin);
    ini.WriteInteger(kStilus, QStringLiteral("NBetuSzin"), s.NBetuSzin);
    ini.WriteInteger(kStilus, QStringLiteral("ABetuSzin"), s.ABetuSzin);
    ini.WriteInteger(kStilus, QStringLiteral("HBetuSzin"), s.HBetuSzin);
    ini.WriteInteger(kStilus, QStringLiteral("GRSZORZO"), int(std::nearbyint(s.GrSzorzo * 100)));
    ini.WriteInteger(kStilus, QStringLiteral("FONTSZORZO"),
                     int(std::nearbyint(s.FontSzorzo * 100)));
}

void StartStyleSettings()
{
    const TBigIniFile ini(ProgramPath(QStringLiteral("WZUNO.ini")));
    LoadStyleSettings(ini);
}

} // namespace wz
