#include "vouchers/entry/voucherentrystart.h"

#include "core/settings/biginifile.h"
#include "vouchers/entry/bankvoucherentry.h"
#include "vouchers/entry/generalvoucherentry.h"
#include "vouchers/entry/invoicevoucherentry.h"
#include "vouchers/netting/formkompenz.h"

#include <array>

namespace wz {

namespace {

const QString kUserSection = QStringLiteral("USERINI");
const QString kProposeSection = QStringLiteral("BIZSZAMOTAJANL");

struct LastJournalDefault {
    const char *kind;
    const char *journal;
};
constexpr std::array<LastJournalDefault, 6> kLastJournalDefaults{{
    {"NY", "NY"},
    {"VE", "V1"},
    {"KI", "K1"},
    {"BE", "B1"},
    {"PT", "P1"},
    {"BA", "F1"},
}};

const LastJournalDefault *LastJournalDefaultOf(const QString &kind)
{
    for (const LastJournalDefault &d : kLastJournalDefaults)
        if (kind == QLatin1String(d.kind))
            return &d;
    return nullptr;
}

} // namespace

StartDriver DriverForKind(const QString &kind, StartFormKind form, bool vatBearing)
{
    if (kind == QLatin1String("BA"))
        return StartDriver::Bank;
    for (const char *k : {"KI", "BE", "PT", "NY", "NT", "NK"})
        if (kind == QLatin1String(k))
            return StartDriver::Invoice;
    if (kind == QLatin1String("VE"))
        return form == StartFormKind::General && vatBearing ? StartDriver::Invoice
                                                            : StartDriver::General;
    if (kind == QLatin1String("KO"))
        return StartDriver::Compensation;
    return StartDriver::None;
}

std::map<StartDriver, NewVoucherDriver> &StartDriverTable()
{
    static std::map<StartDriver, NewVoucherDriver> table{
        {StartDriver::Bank,
         [](QWidget *owner, const QString &year, const QString &journal, bool propose) {
             return BankVoucherEntry(owner, QStringLiteral("F"), year, journal, QString(), propose);
         }},
        {StartDriver::Invoice,
         [](QWidget *owner, const QString &year, const QString &journal, bool propose) {
             return InvoiceVoucherEntry(owner, QStringLiteral("F"), year, journal, QString(),
                                        propose);
         }},
        {StartDriver::General,
         [](QWidget *owner, const QString &year, const QString &journal, bool propose) {
             return GeneralVoucherEntry(owner, QStringLiteral("F"), year, journal, QString(),
                                        propose);
         }},
        {StartDriver::Compensation,
         [](QWidget *owner, const QString &year, const QString &journal, bool) {
             return CompensationVoucherEntry(owner, QStringLiteral("F"), year, journal, QString());
         }},
    };
    return table;
}

bool DriverAvailable(StartDriver driver)
{
    const auto found = StartDriverTable().find(driver);
    return found != StartDriverTable().end() && bool(found->second);
}

bool KindStoresStartSettings(const QString &kind)
{
    return kind == QLatin1String("NT") || kind == QLatin1String("NK") ||
           LastJournalDefaultOf(kind) != nullptr;
}

bool KindStoresAfterDriver(const QString &kind)
{
    return kind == QLatin1String("BA") || kind == QLatin1String("KI");
}

QString LastJournalKey(const QString &kind)
{
    return LastJournalDefaultOf(kind) ? QStringLiteral("LAST") + kind : QString();
}

QString ProposeNumberKey(const QString &companyAlias, const QString &journal)
{
    return companyAlias + journal.trimmed().toUpper();
}

VoucherEntryUserSettings::VoucherEntryUserSettings(QString fileName)
    : m_fileName(std::move(fileName))
{
}

bool VoucherEntryUserSettings::Series() const
{
    const TBigIniFile ini(m_fileName);
    return ini.ReadYesNo(kUserSection, QStringLiteral("FELVSOROZAT"), false);
}

bool VoucherEntryUserSettings::ProposeNumber(const QString &companyAlias,
                                             const QString &journal) const
{
    const TBigIniFile ini(m_fileName);
    return ini.ReadYesNo(kProposeSection, ProposeNumberKey(companyAlias, journal), true);
}

QString VoucherEntryUserSettings::Year(const QString &neverStored) const
{
    const TBigIniFile ini(m_fileName);
    return ini.ReadString(kUserSection, QStringLiteral("EV"), neverStored).left(4);
}

QString VoucherEntryUserSettings::LastJournal(const QString &kind) const
{
    const LastJournalDefault *d = LastJournalDefaultOf(kind);
    if (!d)
        return QString();
    const TBigIniFile ini(m_fileName);
    return ini.ReadString(kUserSection, LastJournalKey(kind), QString::fromLatin1(d->journal))
        .left(2);
}

void VoucherEntryUserSettings::StoreStart(const QString &companyAlias, const StartSettings &s)
{
    TBigIniFile ini(m_fileName);
    ini.WriteYesNo(kUserSection, QStringLiteral("FELVSOROZAT"), s.series);
    ini.WriteString(kUserSection, QStringLiteral("EV"), s.year);
    if (const QString key = LastJournalKey(s.kind); !key.isEmpty())
        ini.WriteString(kUserSection, key, s.journal);
    ini.WriteYesNo(kProposeSection, ProposeNumberKey(companyAlias, s.journal), s.proposeNumber);
    ini.UpdateFile();
}

void VoucherEntryUserSettings::StoreYear(const QString &year)
{
    TBigIniFile ini(m_fileName);
    ini.WriteString(kUserSection, QStringLiteral("EV"), year);
    ini.UpdateFile();
}

} // namespace wz
