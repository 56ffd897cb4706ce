#include "vatstatement/afakimsettings.h"

#include "core/platform/paths.h"
#include "core/settings/biginifile.h"
#include "core/settings/programsettings.h"

#include <QDir>
#include <QFileInfo>

namespace wz {

namespace {

const QString kSection = QStringLiteral("INI");

struct OptionKey {
    const char *key;
    bool TAfakimOptions::*flag;
};

constexpr OptionKey kOptionKeys[] = {
    {"NEMAFASBEV", &TAfakimOptions::NEMAFASBEV},
    {"NEMAFASKIAD", &TAfakimOptions::NEMAFASKIAD},
    {"TMKIAD", &TAfakimOptions::TMKIAD},
    {"KLFONBEV", &TAfakimOptions::KLFONBEV},
    {"FELAD", &TAfakimOptions::FELAD},
    {"PARTNER", &TAfakimOptions::PARTNER},
    {"KIFIZETETLEN", &TAfakimOptions::KIFIZETETLEN},
    {"NULLA65", &TAfakimOptions::NULLA65},
};

} // namespace

QString AfakimIniPath(const QString &programDir, const QString &companyAlias)
{
    return ResolveIn(CompanyFolder(programDir, companyAlias), QStringLiteral("afakim.ini"));
}

TAfakimOptions ReadAfakimOptions(const QString &path)
{
    const TBigIniFile ini(path);
    TAfakimOptions options;
    for (const OptionKey &o : kOptionKeys)
        options.*o.flag = ini.ReadBool(kSection, QLatin1String(o.key), false);
    return options;
}

void WriteAfakimOptions(const QString &path, const TAfakimOptions &options)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    TBigIniFile ini(path);
    for (const OptionKey &o : kOptionKeys)
        ini.WriteBool(kSection, QLatin1String(o.key), options.*o.flag);
    ini.UpdateFile();
}

bool IsSingleEntryMode(const QStringList &arguments)
{
    return !arguments.isEmpty() && arguments.first() == QLatin1String("EGYSZERES");
}

QDate FirstDayOfMonth(const QDate &date)
{
    return QDate(date.year(), date.month(), 1);
}

QDate LastDayOfMonth(const QDate &date)
{
    return QDate(date.year(), date.month(), date.daysInMonth());
}

} // namespace wz
