#pragma once
// The vouchers of a cash journal that move one cash account, in one currency
// and date range, as a semicolon-separated file for outside programs: one
// line per voucher and partner, marked "Bevétel" or "Kiadás" by the sign of
// the cash account's net movement.

#include <QDate>
#include <QString>

#include <functional>

class TUniSQLDatabase;

namespace wz {

// The text with every "," and ";" turned into a blank.
QString SanitizeCsvField(const QString &text);

// "pnz" yymmdd, "_ki" for payments, "_be" for receipts, ".csv".
QString ProposedCashFileName(const QDate &today, bool receipts, bool payments);

struct CashExportInput {
    QDate from, to;
    QString currency;
    QString journal;
    QString account; // the cash account
    bool receipts = false;
    bool payments = true;
};

class TCashVoucherExport {
public:
    explicit TCashVoucherExport(TUniSQLDatabase &company);

    // After each row read: its number from 0 and the number of rows.
    std::function<void(int row, int rows)> OnProgress;

    // Writes the file whole under a temporary name and renames it; returns
    // the lines written. Database and file errors reach the caller with no
    // file left behind.
    int Write(const CashExportInput &input, const QString &fileName);

private:
    TUniSQLDatabase &m_company;
};

} // namespace wz
