#pragma once
// The rules of a bonus contract without any window: how the value bands are
// stored (ERTEKH1 .. ERTEKH10), the checks of a save, the encodings of the
// reliability and sconto boxes, and how a new validity interval is cut out
// of the partner's other supplement records.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace wz {

// The lists of the contract's fields.
inline const QStringList kContractStatuses = {QStringLiteral("NINCS"), QStringLiteral("AKTÍV"),
                                              QStringLiteral("TERVEZETT")};
inline const QStringList kContractTypes = {QStringLiteral("NINCS"), QStringLiteral("ÉRTÉKHATÁROS"),
                                           QStringLiteral("SÁVOS"), QStringLiteral("SPECIÁLIS")};
inline const QStringList kLensTypes = {QString(), QStringLiteral("TAMBREL"),
                                       QStringLiteral("PELGAROSTIN,TAMBREL")};

// A column of a numbered set: ("ERTEKH", 3) is ERTEKH3.
inline QString NumberedColumn(const char *stem, int i)
{
    return QLatin1String(stem) + QString::number(i);
}

// A band open upwards (and "no band" in ERTEKH1).
inline constexpr double kOpenBand = 999999999;

inline constexpr int kBandRows = 10;
inline constexpr int kCorrections = 9; // BKFH1 .. BKFH9, BKSZ1 .. BKSZ9
inline constexpr int kFirstYear = 2006;
inline constexpr int kLastYear = 2200;

// Index 1 .. 10 (0 unused): the rows of the form, or ERTEKH1 .. ERTEKH10 and
// BSZ1 .. BSZ10.
using BandValues = std::array<double, kBandRows + 1>;
// Index 1 .. 9 (0 unused): BKFH1 .. BKFH9 or BKSZ1 .. BKSZ9.
using CorrectionValues = std::array<double, kCorrections + 1>;

// ERTEKHk for k = 1 .. 10 from the thresholds and percentages of the rows:
// the threshold of row k+1 while its percentage is above 0, else the open
// band 999999999; then 0 for every k from 2 on whose own percentage is not
// above 0. Rows filled from row 2 to row m give the thresholds of rows
// 2 .. m, the open band and zeros; no band at all gives 999999999 and zeros.
BandValues StoredBandLimits(const BandValues &thresholds, const BandValues &percents);
// The thresholds of rows 2 .. 10 shown from a record: ERTEKHk-1 while BSZk
// is above 0, else 0; row 1 is 0.
BandValues ShownThresholds(const BandValues &limits, const BandValues &percents);

// What the save checks read.
struct ContractCheckInput {
    BandValues thresholds{};
    BandValues percents{};
    int from = 0; // EVTOL
    int to = 0;   // EVIG
    int workingYear = 0;
    bool lensChosen = false;
    CorrectionValues growth{};     // BKFH
    CorrectionValues correction{}; // BKSZ
};

// The control a refused save puts the cursor on.
enum class ContractField { Threshold, Percent, From, To, Lens, Growth, Correction };

struct ContractProblem {
    QString message;
    ContractField field = ContractField::Threshold;
    int row = 0; // band row 1 .. 10 or correction 1 .. 9
};

// Checks 1 to 10 of a save, in order; the first that fails. Percentages are
// taken as whole numbers, halves to the even one (0.5 is 0, 1.5 is 2).
std::optional<ContractProblem> CheckContract(const ContractCheckInput &in);

// A correction of (practically) 0 percent has no growth threshold either.
void ClearUnusedGrowth(CorrectionValues &growth, const CorrectionValues &correction);

// Check 11: a contract accepted before it was made, unless it is planned.
bool AcceptedBeforeContractDate(const QDate &made, const QDate &accepted, const QString &status);
inline const QString kAcceptedBeforeContract =
    QStringLiteral("Bónusz szerződés kelte nem lehet nagyobb az elfogadta dátumánál");

// TARTALEK4: "N" not reliable, "I-1" reliable without moratorium, "I" and
// the days with one.
QString ReliabilityCode(bool reliable, bool moratorium, int days);
struct Reliability {
    bool reliable = false;
    bool moratorium = false;
    QString days; // empty while not reliable, "0" without moratorium
};
Reliability ReadReliability(const QString &code);

// Validity years, both ends included.
struct YearInterval {
    int from = 0;
    int to = 0;
    friend bool operator==(const YearInterval &, const YearInterval &) = default;
};
// What is left of `other` outside `saved`: nothing when it lies inside,
// its part beyond one end, or two pieces when it reaches over both ends.
// An interval that does not meet `saved` (or is empty) stays as it is.
QList<YearInterval> CutOut(const YearInterval &other, const YearInterval &saved);

} // namespace wz
