#pragma once
// The attachment lists: the monthly attachment file with its list
// ("Mellis"), the attachment list by period ("Mellista") and the check of
// the attachments for overlapping serial numbers and missing attachments
// ("Mellszur"). Each fills a band report (core/report/wreport.h), writes its
// data file into the private folder and starts the report printer with the
// templates of <ProgramDir>sema/alap/ and of the company's folder.
//
// Monthly attachment file <CSVDIR><yyyy><mm>.csv, one line per form:
//     voucher number (10, blank-padded) TERM employee code TERM DATUM2 yyyy.mm.dd
//     TERM form code TERM serial (zero-padded to WIDTH) CR LF
// The employee code is characters 3-4 of the trimmed work number GYAZON1.

#include "core/attachments/attachmentrules.h"
#include "core/sql/unisqldatabase.h"

#include <QDate>
#include <QString>

class QWidget;
class TUniSQLQuery;

namespace wz {

class TprogressDisplay;

// The company a list is made for.
struct AttachmentListCompany {
    QString alias; // its database: the templates of <ProgramDir>sema/<alias>/
    QString name;  // CEGNEV in the list's header
};

// A range wider than this many forms asks before it is written or listed.
inline constexpr qint64 kAttachmentRangeQuestionLimit = 1000;

// The "more than 1000 forms" question of a range; true to go on.
bool ConfirmWideAttachmentRange(qint64 from, qint64 to);

// --- the monthly attachment file ("Havi adatfeladás") ----------------------

struct MonthlyAttachmentOptions {
    QString folder; // where the file goes; relative to the program folder
    int year = 0;
    int month = 0;
    bool writeFile = true; // "Adatfeladás"
    QDate today = QDate::currentDate();
};

// <folder><yyyy><mm>.csv
QString MonthlyAttachmentFileName(const QString &folder, int year, int month);
// The folder as typed, with a final backslash.
QString NormalizeAttachmentFolder(const QString &folder);
// One line of the file (without its line end).
QString MonthlyAttachmentLine(const TAttachmentRules &rules, const QString &voucherNumber,
                              const QString &employee, const QDate &date, const QString &code,
                              qint64 serial);

// The attachment rows of a posting month, as the file and the list read them.
void OpenMonthlyAttachmentRows(TUniSQLQuery &query, TUniSQLDatabase &db, int year, int month);

// The whole run behind "&F9 Rendben": query, file (replaced as a whole, and
// only when every row was written), list and report printer. False when the
// user stopped it at a wide range (nothing written, no list).
bool RunMonthlyAttachmentExport(TUniSQLDatabase &db, const AttachmentListCompany &company,
                                const TAttachmentRules &rules,
                                const MonthlyAttachmentOptions &options,
                                TprogressDisplay *progress = nullptr);

// --- the attachment list by period ------------------------------------------

struct AttachmentPeriodOptions {
    int year = 0;
    int monthFrom = 1;
    int monthTo = 12;
    QString employee; // empty: all
    QString code;     // empty: all
    QDate today = QDate::currentDate();
};

// The rows of the list: MARK 0 plain, 1 settled by a credit note, 2 a credit note.
void OpenAttachmentPeriodRows(TUniSQLQuery &query, TUniSQLDatabase &db,
                              const AttachmentPeriodOptions &options);

// False when the period is wrong (after its message) or the user stopped
// the run at a wide range (no list, no report printer).
bool RunAttachmentPeriodList(TUniSQLDatabase &db, const AttachmentListCompany &company,
                             const AttachmentPeriodOptions &options);

// --- the check ("Hibaszűrés") -------------------------------------------------

struct AttachmentCheckOptions {
    int year = 0;
    QString journal;  // required
    QString employee; // empty: all; one character gets a leading "0"
    QDate today = QDate::currentDate();
    QString workstationKey; // in the names of the work tables
};

// Rows whose SORSZAM is 0: with the user's consent, duplicates are merged
// and the voucher's rows numbered again. False when there was nothing to
// repair or the user declined.
bool RepairAttachmentRowNumbers(TUniSQLDatabase &db);

// Builds the work tables and opens the result (CSOPORT "1" overlaps, "2"
// ranges too wide to compare, "3" vouchers without attachments), one row
// per pair of overlapping rows; the list shows each row once.
void OpenAttachmentCheckRows(TUniSQLQuery &query, TUniSQLDatabase &db,
                             const AttachmentCheckOptions &options, const QStringList &accounts);

// The rule accounts KONTIRn of the company's rules file, up to the first
// missing one.
QStringList AttachmentRuleAccounts(const QString &companyAlias);

// The run behind "&F9 Rendben" once the journal is given.
void RunAttachmentCheck(TUniSQLDatabase &db, const AttachmentListCompany &company,
                        const AttachmentCheckOptions &options);

} // namespace wz
