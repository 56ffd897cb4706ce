#pragma once
// The export of one company's open-item material of a year (and the year
// before, when the openings do not carry it) into the analysis database
// TKANAL on the same server, for tools outside the system. Each run drops
// and makes the tables again; the run holds the named server lock
// "TKANAL:export", so two workstations never rewrite it at once.

#include <QString>
#include <QStringList>

#include <functional>

class TUniSQLDatabase;

namespace wz {

inline const QString kTkanalDatabase = QStringLiteral("TKANAL");
inline constexpr int kTkanalSteps = 14;

// The steps' labels, in order.
QStringList TkanalStepLabels();

struct TkanalRequest {
    int year = 0;
    bool openingsCarry = false; // CBNyitas: only the year is read
    QString companyName;        // CEGNEV of the chosen CEGEK row
    QString companyDatabase;    // WZUNO + its DBNAME
    QString workstationKey;
    QString indexScript; // create/ind_tka.sql of the program folder
    QString target = kTkanalDatabase;
};

struct TkanalOutcome {
    bool done = false;
    QString message; // the refusal or the database error, as shown
};

// `server` is connected to the server's own database "mysql" (CREATE
// DATABASE), `target`
// is made to use the target database, `company` is the company's own
// connection (the manager work table). `step` gets each step's label.
TkanalOutcome ExportTkanal(TUniSQLDatabase &server, TUniSQLDatabase &target,
                           TUniSQLDatabase &company, const TkanalRequest &request,
                           const std::function<void(const QString &label)> &step = {});

// The SORSZ of a posting line side: year, journal to 2, number to 10, line to 5 digits, side.
QString TkanalLineKeySql(const QString &alias, const QString &side);

} // namespace wz
