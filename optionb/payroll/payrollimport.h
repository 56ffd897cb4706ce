#pragma once
// The payroll import: the payroll program's postings, converted to a CSV
// file, booked as one general-journal voucher "Bér feladás". Each file line
// is one side of a posting (field 2 "1" debit, "-1" credit); a debit line
// completes the first open posting of its text and amount that has no debit
// account yet, a credit line the first without a credit account, else a
// new posting opens. The file must pair completely and every line must be
// sound before anything is written; the voucher is stored as one unit
// under the voucher tables' lock.

#include <QDate>
#include <QList>
#include <QString>

class TUniSQLDatabase;

namespace wz {

// A payroll file larger than this is refused unread.
inline constexpr qint64 kPayrollFileMaxBytes = 16 * 1024 * 1024;

struct PayrollPosting {
    QString text;
    double amount = 0;
    QString debit;
    QString credit;
    int firstLine = 0; // the file line that opened it (1-based)
    int debitLine = 0;
    int creditLine = 0;
};

struct PayrollFile {
    QList<PayrollPosting> postings;
    QDate date;    // of the last line used
    int month = 0; // characters 6 and 7 of that line's date
    QString error; // the refusal, with the line number; nothing else is valid then
};

// The text of the file: UTF-16 little- or big-endian after its mark, else
// Windows-1250; characters Windows-1250 lacks become "?".
QString DecodePayrollBytes(const QByteArray &bytes, QString *error);

// Reads and pairs the file (lines as DecodePayrollBytes gives them).
PayrollFile ReadPayrollFile(const QString &fileName);
PayrollFile PairPayrollText(const QString &text);

// "BER" and the calendar month before `today`, two digits (January: BER12).
QString PayrollVoucherNumber(const QDate &today);

struct PayrollRequest {
    int year = 2013;
    QString journal = QStringLiteral("V1");
    QString number;
    QString fileName;
};

struct PayrollOutcome {
    bool stored = false;
    int lines = 0;
    QString message; // "Bizonylat lekönyvelve", or the refusal as shown
    QString detail;
};

// The number check, the file, the accounts of the year's chart, the month
// lock, then the store. A file without a usable line stores nothing and
// says nothing (empty message).
PayrollOutcome ImportPayroll(TUniSQLDatabase &db, const PayrollRequest &request);

} // namespace wz
