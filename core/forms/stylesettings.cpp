#include "core/forms/stylesettings.h"

#include "core/platform/paths.h"
#include "core/settings/biginifile.h"

#include <QGuiApplication>
#include <QPalette>
#include <QPrinterInfo>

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

QString SelectedPrinterName()
{
    const int index = StyleSettings().PRINTERNO;
    if (index >= 0) {
        const QList<QPrinterInfo> printers = QPrinterInfo::availablePrinters();
        if (index < printers.size())
            return printers.at(index).printerName();
    }
    return QPrinterInfo::defaultPrinterName();
}

QColor ColorFromNumber(int number)
{
    const quint32 n = quint32(number);
    if (n & 0x80000000u) {
        // Windows system colour indices, by the palette role that plays the part here.
        struct Role {
            QPalette::ColorGroup group;
            QPalette::ColorRole role;
        };
        static const Role roles[] = {
            {QPalette::Active, QPalette::Button},            // 0 scroll bar
            {QPalette::Active, QPalette::Window},            // 1 desktop
            {QPalette::Active, QPalette::Highlight},         // 2 active caption
            {QPalette::Inactive, QPalette::Highlight},       // 3 inactive caption
            {QPalette::Active, QPalette::Window},            // 4 menu
            {QPalette::Active, QPalette::Base},              // 5 window
            {QPalette::Active, QPalette::Shadow},            // 6 window frame
            {QPalette::Active, QPalette::WindowText},        // 7 menu text
            {QPalette::Active, QPalette::WindowText},        // 8 window text
            {QPalette::Active, QPalette::HighlightedText},   // 9 caption text
            {QPalette::Active, QPalette::Window},            // 10 active border
            {QPalette::Active, QPalette::Window},            // 11 inactive border
            {QPalette::Active, QPalette::Mid},               // 12 application work space
            {QPalette::Active, QPalette::Highlight},         // 13 highlight
            {QPalette::Active, QPalette::HighlightedText},   // 14 highlight text
            {QPalette::Active, QPalette::Button},            // 15 button face
            {QPalette::Active, QPalette::Dark},              // 16 button shadow
            {QPalette::Disabled, QPalette::Text},            // 17 grey text
            {QPalette::Active, QPalette::ButtonText},        // 18 button text
            {QPalette::Inactive, QPalette::HighlightedText}, // 19 inactive caption text
            {QPalette::Active, QPalette::Light},             // 20 button highlight
            {QPalette::Active, QPalette::Shadow},            // 21 3D dark shadow
            {QPalette::Active, QPalette::Midlight},          // 22 3D light
            {QPalette::Active, QPalette::ToolTipText},       // 23 info text
            {QPalette::Active, QPalette::ToolTipBase},       // 24 info background
            {QPalette::Active, QPalette::Button},            // 25 (unused)
            {QPalette::Active, QPalette::Link},              // 26 hot light
            {QPalette::Active, QPalette::Highlight},         // 27 gradient active caption
            {QPalette::Inactive, QPalette::Highlight},       // 28 gradient inactive caption
            {QPalette::Active, QPalette::Highlight},         // 29 menu highlight
            {QPalette::Active, QPalette::Window},            // 30 menu bar
        };
        const quint32 index = n & 0xFFu;
        if ((n & 0x7FFFFF00u) != 0 || index >= sizeof roles / sizeof roles[0])
            return QColor();
        const QPalette palette = QGuiApplication::palette();
        return palette.color(roles[index].group, roles[index].role);
    }
    if (n & 0xFF000000u) // clNone, clDefault and other special values
        return QColor();
    return QColor(int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF));
}

} // namespace wz
