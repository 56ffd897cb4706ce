#pragma once
// The late-payment interest of a half-year: the invoices of the chosen kind
// and currency with the lines that settle them, each late settlement (and
// each invoice open at the half-year's end) a row of the workstation's work
// table wtardex<key> with its days late, interest and recovery cost. The
// table outlives the run: the form lists, deletes and books its rows.
//
//     TardexComputation run(company, params, workstationKey);
//     run.Compute();                       // the rows, recovery cost in EUR
//     run.ConvertRecoveryCost(rates);      // forints at the due date's rate
//
// Interest is ROUND(amount * days * percent / 36500), half away from zero
// as the server rounds. Each row keeps its settling line's number, so two
// equal payments on one voucher stay two rows.

#include "optionb/tardex/tardexsettings.h"

#include <QDate>
#include <QString>

#include <functional>

class TUniSQLDatabase;

namespace wz {

struct TardexRates {
    // The EUR rate of a day, 0 when none was found.
    std::function<double(const QDate &day)> eurRate;
    // A request failed and was reported: no day is asked any more.
    std::function<bool()> failed;
    // "Nincs MNB árfolyam " / "<date> dátumhoz".
    std::function<void(const QString &text, const QString &detail)> message;
};

// The work table of the workstation (checked name, without backticks).
QString TardexTableName(const QString &workstationKey);

// The row condition of the grid, the list and the booking: Hungarian
// partners only when so chosen.
QString TardexRowFilter(const TardexParams &params);
// The grid's query with its column titles, ordered by partner name and code.
QString TardexResultSql(const TardexParams &params, const QString &workstationKey);

class TardexComputation {
public:
    TardexComputation(TUniSQLDatabase &company, const TardexParams &params,
                      const QString &workstationKey);

    // Steps 2 to 9 of the run: the work table made anew and filled.
    void Compute();
    // The recovery costs of the listed rows turned into forints at the EUR
    // rate of their due dates (each day asked once). Gives the number of
    // rows whose recovery cost stayed in EUR.
    int ConvertRecoveryCost(const TardexRates &rates);

private:
    QString Table() const;
    QString GraceDays() const;

    TUniSQLDatabase &m_db;
    TardexParams m_params;
    QString m_key;
};

// Listed rows whose recovery cost is still in EUR.
int TardexRowsInEur(TUniSQLDatabase &company, const TardexParams &params,
                    const QString &workstationKey);
// Deletes one row of the work table.
void DeleteTardexRow(TUniSQLDatabase &company, const QString &workstationKey, int id);

} // namespace wz
