#pragma once
// Where a new voucher goes: the entry driver for a journal's kind, and the
// workstation's voucher-entry keys in WZUNOUSER.INI that the start forms
// keep (year, series entry, the journal used last per kind, the number
// proposal per company and journal).
//
//     StartDriver d = DriverForKind("VE", StartFormKind::General, vatBearing);
//     StartDriverTable()[d] = [](QWidget *owner, const QString &year,
//                                const QString &journal, bool propose) { ... };

#include <QString>

#include <functional>
#include <map>

class QWidget;

namespace wz {

enum class StartFormKind { General, Cash };
enum class StartDriver { None, Bank, Invoice, General, Compensation };

// None for a kind outside the table.
StartDriver DriverForKind(const QString &kind, StartFormKind form, bool vatBearing);

// A driver of a new voucher (mode "F", empty number); its modal result.
using NewVoucherDriver = std::function<int(QWidget *owner, const QString &year,
                                           const QString &journal, bool proposeNumber)>;
// The program's drivers: bank, invoice and cash, general-journal and
// netting. A kind whose driver is missing cannot be entered.
std::map<StartDriver, NewVoucherDriver> &StartDriverTable();
bool DriverAvailable(StartDriver driver);

// Whether the start form keeps its settings for this kind, and whether it
// does so only after the driver ran.
bool KindStoresStartSettings(const QString &kind);
bool KindStoresAfterDriver(const QString &kind);

struct StartSettings {
    QString year;
    QString journal;
    QString kind;
    bool series = false;
    bool proposeNumber = true;
};

// The [USERINI] key of the journal used last for a kind ("LASTKI"); empty
// for NT, NK and kinds outside the six.
QString LastJournalKey(const QString &kind);

// [BIZSZAMOTAJANL] key: the company followed by the journal code in upper case.
QString ProposeNumberKey(const QString &companyAlias, const QString &journal);

class VoucherEntryUserSettings {
public:
    explicit VoucherEntryUserSettings(QString fileName);

    bool Series() const;
    bool ProposeNumber(const QString &companyAlias, const QString &journal) const;
    // EV, four characters; `neverStored` (the working year) when the
    // workstation never stored one.
    QString Year(const QString &neverStored) const;
    // The journal used last for a kind, the kind's default when never
    // stored; empty for another kind.
    QString LastJournal(const QString &kind) const;

    // What the general start form keeps after OK.
    void StoreStart(const QString &companyAlias, const StartSettings &s);
    // What the cash start form keeps whatever happened.
    void StoreYear(const QString &year);

private:
    QString m_fileName;
};

} // namespace wz
