#pragma once
// The form-65 return rows of the years 2002 to 2012: each year's form as a
// version record (row roles, the rows that may take the rounding difference,
// the of-which bounds), and the one computation that runs them all on the
// listing engine's rows. Amounts come in forints and leave in thousands.
//
//     TForm65Version v = Form65VersionOf(start, end);   // Kind None: no form
//     ComputeForm65Rows(rows, v, inputs, questions, &result);

#include "vatstatement/form65rows.h"

#include <QDate>
#include <QString>

#include <array>
#include <vector>

namespace wz {

inline const QString Form65NoYearText =
    QStringLiteral("Ehez az évhez nem készithető 65-ös bevallás!");

enum class TForm65Kind {
    None,    // no return for the period
    Y2002,   // 2002-2003
    Y2004A,  // 2004 January-April
    Y2004B,  // 2004 May-December
    Bounded, // 2005 to 2012: balanced rounding and of-which bounds
};

struct TForm65Version {
    TForm65Kind Kind = TForm65Kind::None;
    QString Name;
    std::vector<int> PayableRows, DeductibleRows;
    int PayTotal = 0, DedTotal = 0, LastRounded = 0, Eva = 0;
    int CarriedIn = 0, Balance = 0, AmountPayable = 0, CannotReclaim = 0;
    int Reclaim = 0, CarriedForward = 0, Reversed = 0;
    int NetFromGross = 0; // its base follows the row before it, net of 20 %
    std::vector<int> PayTakers, DedTakers, Realigned;
    std::vector<std::array<int, 3>> Bounds; // row, parent's first and last row
    bool CutOnly = false;                   // bounds only keep a row below its parent
    bool CannotReclaimZero = false;         // no part is kept from reclaim
};

TForm65Version Form65VersionOf(const QDate &start, const QDate &end);

struct TForm65Inputs {
    double EvaBase = 0, EvaVat = 0; // forints
    double CarriedBefore = 0;       // stored for the day before the period
    double CarriedAtEnd = 0;        // stored for the period's last day (repeats)
    bool Repeat = false;            // an earlier final listing repeated: no questions
};

struct TForm65Result {
    double CarriedForward = 0;
};

// One side of a bounded form: one row moves by a thousand so that the
// members add up to the total, the base following where it is realigned.
void BalanceForm65Side(TForm65Rows &rows, int total, const std::vector<int> &members);

void ComputeForm65Rows(TForm65Rows &rows, const TForm65Version &v, const TForm65Inputs &in,
                       const TForm65Questions &ask, TForm65Result *result = nullptr);

} // namespace wz
