#pragma once
// A run of the invoicing-service import without its window: the chosen file
// (the service's CSV export, or the cash-management spreadsheet turned into
// one in the workstation's folder) read, the booking rules checked, the
// file's folder remembered in szamlazz.ini, the rows loaded into the work
// table and their columns checked, the go-ahead asked on the file's invoice
// range, the booking, and the work file of a spreadsheet kept as its backup.
// The window says what the run asks and tells through the steps; a database
// error is raised.
//
//     SzamlazzImportSteps steps;
//     steps.confirm = [](const SzamlazzRange &r) { return AskYesNo(...); };
//     const SzamlazzImportOutcome o = RunSzamlazzImport(company, request, steps);
//     if (!o.error.isEmpty()) ShowError("HIBA!", o.error);

#include "imports/szamlazzbooking.h"

#include <QString>

#include <functional>

class TUniSQLDatabase;

namespace wz {

struct SzamlazzImportRequest {
    QString file;       // as chosen
    QString privateDir; // the workstation's folder, with "/"
    QString workstationKey;
    QString iniPath; // the company's szamlazz.ini
    SzamlazzSettings settings;
    TUniSQLDatabase *master = nullptr; // the rates; none: no rate rows
    QString attachmentRulesFile;       // read when it exists
};

struct SzamlazzImportSteps {
    // The file can be read: what an earlier run showed goes.
    std::function<void()> begin;
    // The range of the file's invoices: book them? Unset: nothing is booked.
    std::function<bool(const SzamlazzRange &)> confirm;
    // The booking starts.
    std::function<void()> booking;
    std::function<void(const QString &)> memo;
    std::function<bool(const QString &journal)> journalAllowed;
};

struct SzamlazzImportOutcome {
    QString error; // why the run stopped; empty when it ran through or was not confirmed
    bool booked = false;
    SzamlazzBookingResult result;
};

SzamlazzImportOutcome RunSzamlazzImport(TUniSQLDatabase &company,
                                        const SzamlazzImportRequest &request,
                                        const SzamlazzImportSteps &steps);

} // namespace wz
