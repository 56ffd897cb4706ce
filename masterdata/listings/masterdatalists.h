#pragma once
// The master-data listings without any window: the journals with their
// default lines, the chart of accounts, the work numbers, the partners (the
// standard list and the customer firm's lists) and the economic-event
// templates. Each run opens its queries on the company database, fills its
// band report, writes the template into <program folder>sema/alap and the
// data file into the private folder, and starts the report printer with the
// company's template folder first and sema/alap/ second.

#include <QString>

#include <functional>

class TUniSQLDatabase;

namespace wz {

// Where a run writes and which templates the report printer is given.
struct ListingTarget {
    QString programDir; // with its final "/"
    QString privateDir; // with its final "/"
    QString companyAlias;
};

// The customer firm's payment method as a word; other codes as they stand.
QString PaymentMethodWord(const QString &code);
// A bank account without "-" and blanks; the second account joined to it
// when the first is at most 16 characters and the second at least 8.
QString NormalizedBankAccount(const QString &account1, const QString &account2);

// The data file's name: the report's name with "Lista" for "lista".
QString ListingFileName(const QString &reportName);

void RunJournalList(TUniSQLDatabase &company, const ListingTarget &target, const QString &year);
void RunChartList(TUniSQLDatabase &company, const ListingTarget &target, const QString &year,
                  const QString &from, const QString &to);
void RunWorkNumberList(TUniSQLDatabase &company, const ListingTarget &target, const QString &year);
void RunEconomicEventList(TUniSQLDatabase &company, const ListingTarget &target,
                          const QString &year);

// What the partner lists ask of their form: the tax-number check of the
// online-invoice service (throws NavError when the query fails), and the
// progress after each partner (false stops the run: no report printer).
struct PartnerListCalls {
    std::function<bool(const QString &taxNumber)> isTaxNumberValid;
    std::function<bool(const QString &partnerName)> progress;
};

struct PartnerListOptions {
    QString from;
    QString to = QStringLiteral("ZZZZZZ");
    bool checkTaxNumbers = false;
    bool withRemarks = false;
};
// False when the run was stopped.
bool RunPartnerList(TUniSQLDatabase &company, const ListingTarget &target,
                    const PartnerListOptions &options, const PartnerListCalls &calls);

struct CustomerFirmListOptions {
    QString from;
    QString to = QStringLiteral("ZZZZZZZZ");
    bool duplicatedAccountsOnly = false;
    bool checkTaxNumbers = false;
    QString workstationKey; // names the work tables; must be an identifier
    int currentYear = 0;    // the supplement rows in force start by then
};
bool RunCustomerFirmPartnerList(TUniSQLDatabase &company, const ListingTarget &target,
                                const CustomerFirmListOptions &options,
                                const PartnerListCalls &calls);

// The tax-number texts of the partner lists.
inline const QString kNoTaxNumber = QStringLiteral("Nincs megadva adószám");
inline const QString kValidTaxNumber = QStringLiteral("Érvényes magyar adószám!");
inline const QString kInvalidTaxNumber =
    QStringLiteral("A megadott adószám nem érvényes magyar adószám!");

} // namespace wz
