#pragma once
// The return's rows in thousands of forints: the rounding that keeps the rows
// adding up to their rounded total, the of-which caps, and the VAT carried
// from one period to the next ("B6" rows of PKOD).
//
//     TForm65Rows rows(base, vat);           // forints, rows 1..n
//     rows.RoundAll();                       // q and d kept per row
//     BalanceRoundedRows(rows, 36, 1, 35);
//     CapSubRow(rows, 37, 1, 0);

#include <QDate>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class TUniSQLDatabase;

namespace wz {

// R of the return: to the nearest whole number, halves to the even one.
double RoundThousands(double forints, double nudge = 0.001);

struct TForm65Rows {
    // Index 0 takes nothing; rows 1..size-1.
    std::vector<double> B, C;
    std::vector<double> q, d; // base-to-VAT ratio, rounding difference

    explicit TForm65Rows(int rows = 0) : B(size_t(rows) + 1), C(size_t(rows) + 1), q(B.size(), 1),
        d(B.size()) {}
    int Rows() const { return int(B.size()) - 1; }
    // q and d from the forint values, then both columns rounded to thousands.
    void RoundAll();
};

// Moves at most one thousand so that the rows first..last add up to the
// total row's VAT.
void BalanceRoundedRows(TForm65Rows &rows, int total, int first, int last);
// The base follows the VAT along the row's ratio (only for a positive ratio:
// with base and VAT of opposite signs it would never settle).
void FitBaseToVat(TForm65Rows &rows, int row);
// An of-which row kept within its source row(s); last 0 or not above first
// means the single first row.
void CapSubRow(TForm65Rows &rows, int row, int first, int last);

// The "B6" key of a date: year, then the characters 48 + month and 48 + day.
QString CarriedVatKey(const QDate &date);
// The carried VAT (thousands) stored for the date; 0 when missing or no number.
double ReadCarriedVat(TUniSQLDatabase &db, const QDate &date);
void WriteCarriedVat(TUniSQLDatabase &db, double amount, const QDate &date);

// The return's two questions to the bookkeeper, amounts in thousands. Unset,
// the carried-in VAT stored for the period stands and a credit is carried
// forward whole.
struct TForm65Questions {
    // The VAT carried in, given the amount the period before carried forward.
    std::function<double(double stored)> carriedIn;
    // The part of a credit reclaimed, given the balance (below 0), the part
    // that cannot be reclaimed and the amount to divide; nothing when the
    // split is declined.
    std::function<std::optional<double>(double balance, double unsettled, double toSplit)>
        reclaimed;
};

} // namespace wz
