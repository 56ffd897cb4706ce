#include "optionb/tardex/tardexsettings.h"

#include "core/settings/biginifile.h"
#include "core/settings/programsettings.h"

#include <cmath>

namespace wz {

namespace {
const QString kIni = QStringLiteral("INI");
const QString kIni2 = QStringLiteral("INI2");
} // namespace

QString TardexParams::FirstDay() const
{
    return QStringLiteral("%1-%2").arg(year).arg(halfYear == 0 ? "01-01" : "07-01");
}

QString TardexParams::LastDay() const
{
    return QStringLiteral("%1-%2").arg(year).arg(halfYear == 0 ? "06-30" : "12-31");
}

QString TardexParams::BookingBase() const
{
    return QStringLiteral("KK") + currency.trimmed() + QString::number(halfYear + 1);
}

QString TardexSettingsPath()
{
    const TProgramSettings &s = ProgramSettings();
    return s.ProgramDir + s.CompanyAlias + QStringLiteral("tardex2013.ini");
}

int ToHundredths(double value)
{
    return int(std::lround(value * 100.0));
}

double FromHundredths(int value)
{
    return value / 100.0;
}

void ReadTardexParams(const TBigIniFile &ini, TardexParams &p)
{
    p.year = ini.ReadString(kIni, QStringLiteral("EV"), QStringLiteral("2013")).toInt();
    p.halfYear = ini.ReadInteger(kIni, QStringLiteral("FELEV"), 0) == 1 ? 1 : 0;
    p.delayCounting = ini.ReadInteger(kIni, QStringLiteral("KESESNAPOK"), 0) == 1 ? 1 : 0;
    p.percent1 = FromHundredths(ini.ReadInteger(kIni, QStringLiteral("KAMAT1"), 0));
    p.percent2 = FromHundredths(ini.ReadInteger(kIni, QStringLiteral("KAMAT2"), 0));
    p.recoveryEur = FromHundredths(ini.ReadInteger(kIni, QStringLiteral("BEHAJTASIATALANY"), 0));
    p.grace1 = ini.ReadString(kIni, QStringLiteral("TURELEM1"), QStringLiteral("0")).toInt();
    p.grace2 = ini.ReadString(kIni, QStringLiteral("TURELEM2"), QStringLiteral("0")).toInt();
}

void WriteTardexParams(TBigIniFile &ini, const TardexParams &p)
{
    ini.WriteString(kIni, QStringLiteral("EV"), QString::number(p.year));
    ini.WriteInteger(kIni, QStringLiteral("FELEV"), p.halfYear);
    // The three fixed choices: always their second item.
    ini.WriteInteger(kIni, QStringLiteral("KINTLEVOSEG1"), 1);
    ini.WriteInteger(kIni, QStringLiteral("KINTLEVOSEG2"), 1);
    ini.WriteInteger(kIni, QStringLiteral("KOMPENZALAS"), 1);
    ini.WriteInteger(kIni, QStringLiteral("KESESNAPOK"), p.delayCounting);
    ini.WriteInteger(kIni, QStringLiteral("KAMAT1"), ToHundredths(p.percent1));
    ini.WriteInteger(kIni, QStringLiteral("KAMAT2"), ToHundredths(p.percent2));
    ini.WriteInteger(kIni, QStringLiteral("BEHAJTASIATALANY"), ToHundredths(p.recoveryEur));
    ini.WriteString(kIni, QStringLiteral("TURELEM1"), QString::number(p.grace1));
    ini.WriteString(kIni, QStringLiteral("TURELEM2"), QString::number(p.grace2));
}

TardexBookingAccounts ReadTardexAccounts(const TBigIniFile &ini)
{
    TardexBookingAccounts a;
    a.journalIndex = ini.ReadInteger(kIni2, QStringLiteral("NAPLO"), 0);
    a.base = ini.ReadString(kIni2, QStringLiteral("BIZSZAM"), QString());
    a.t1 = ini.ReadString(kIni2, QStringLiteral("T1"), QString());
    a.k1 = ini.ReadString(kIni2, QStringLiteral("K1"), QString());
    a.t2 = ini.ReadString(kIni2, QStringLiteral("T2"), QString());
    a.k2 = ini.ReadString(kIni2, QStringLiteral("K2"), QString());
    a.t3 = ini.ReadString(kIni2, QStringLiteral("T3"), QString());
    a.k3 = ini.ReadString(kIni2, QStringLiteral("K3"), QString());
    return a;
}

void WriteTardexAccounts(TBigIniFile &ini, const TardexBookingAccounts &a)
{
    ini.WriteInteger(kIni2, QStringLiteral("NAPLO"), a.journalIndex);
    ini.WriteString(kIni2, QStringLiteral("BIZSZAM"), a.base);
    ini.WriteString(kIni2, QStringLiteral("T1"), a.t1);
    ini.WriteString(kIni2, QStringLiteral("K1"), a.k1);
    ini.WriteString(kIni2, QStringLiteral("T2"), a.t2);
    ini.WriteString(kIni2, QStringLiteral("K2"), a.k2);
    ini.WriteString(kIni2, QStringLiteral("T3"), a.t3);
    ini.WriteString(kIni2, QStringLiteral("K3"), a.k3);
}

} // namespace wz
