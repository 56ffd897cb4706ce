#pragma once
// Received invoices from the online-invoice service: the read of a date range
// into the workstation's two work tables, the kept tables of booked invoices
// and the recognition of invoices booked earlier. No windows: the form shows
// what the read reports through the log and progress callbacks.

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class TUniSQLDatabase;
class NavCommunicationType;
struct TinvoiceDigestData;
struct TInvoiceData;

namespace wz {

class TBigIniFile;

// The booking defaults of one payment-method group.
struct NavImportGroup {
    QString journal;    // KNAPLO
    QString payCode;    // FIZMOD
    QString debit;      // TARTOZIK
    QString credit;     // KOVETEL
    QString vatAccount; // AFAKONT
    QString vatType;    // AFATIP
    QString exemptType; // MENTESAFA
};

enum NavImportGroupKind { NavGroupCash = 0, NavGroupCard = 1, NavGroupOther = 2 };

struct NavImportSettings {
    std::array<NavImportGroup, 3> groups{{
        {"P1", "03", "5", "4541", "466", "N27", "AM"},
        {"B1", "01", "5", "4541", "466", "N27", "AM"},
        {"B1", "01", "5", "4541", "466", "N27", "AM"},
    }};
    bool roundLines = false; // KEREKTETEL
};

// The ini sections of the groups, in NavImportGroupKind order.
const std::array<QString, 3> &NavImportSections();
// navimp.ini of the company folder; a missing key keeps the default.
NavImportSettings ReadNavImportSettings(const TBigIniFile &ini);
void WriteNavImportSettings(TBigIniFile &ini, const NavImportSettings &settings);

// The names of the workstation's tables (the key is checked as an identifier).
struct NavImportTables {
    explicit NavImportTables(const QString &workstationKey);
    QString head;    // WNAVIMP<key>
    QString lines;   // WNAVIMPTET<key>
    QString deleted; // wdeletefromnavimp<key>
};

// The period check of a read: 1 to 35 calendar days, both ends included.
bool IsNavReadPeriodValid(const QDate &from, const QDate &to);
inline const QString kNavPeriodError =
    QStringLiteral("A megadott időszak hossza 1-35 nap között lehet.");

// The payment-method group of a digest.
NavImportGroupKind NavPaymentGroup(const QString &paymentMethod, const QString &issueDate,
                                   const QString &paymentDate);

// Fills a line's missing VAT and gross amounts from its net; true when any
// was filled.
bool CompleteNavLineAmounts(TInvoiceData &line, const QString &currency);

// The item-name key: only A-Z, a-z and 0-9 stay.
QString LettersAndDigits(const QString &text);

// Drops and creates the work tables; creates the kept tables when missing.
void CreateNavWorkTables(TUniSQLDatabase &db, const NavImportTables &tables);
void CreateNavKeptTables(TUniSQLDatabase &db);
// A line table staged by an earlier version gets the issue date and tax
// number of its invoices; nothing when it has them.
void EnsureNavLineKeys(TUniSQLDatabase &db, const NavImportTables &tables);

struct NavReadCallbacks {
    std::function<void(const QString &)> memo;      // one memo line
    std::function<void(const QString &)> progress;  // the progress label
    std::function<void(const QString &)> errorBox;  // an invoice without valid data
};

// Pages through the digests of the range and stages every invoice; returns
// the number of digests read. Service failures are NavError, database
// failures EDatabaseError; what was staged before stays.
int FetchInvoices(TUniSQLDatabase &db, NavCommunicationType &client, const NavImportTables &tables,
                  const NavImportSettings &settings, const QString &dateFrom,
                  const QString &dateTo, const NavReadCallbacks &callbacks);

// Sets the item-name keys of the staged lines.
void SetNavItemKeys(TUniSQLDatabase &db, const NavImportTables &tables);

// Forgets kept invoices whose voucher is gone and marks the staged invoices
// booked ("K") that the kept tables or the books of the year already hold.
void RecognizeBookedInvoices(TUniSQLDatabase &db, const NavImportTables &tables, int year);

} // namespace wz
