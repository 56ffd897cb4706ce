#pragma once
// The company's standard values of a bonus contract: DEFBONUSZ.INI in the
// company's settings folder (sema/<company database>/), section [DEFAULT].
// "Megjegyez Standart értéknek" stores them, "&Standart értékek beírása"
// loads them into the record being edited.

#include "customerfirm/bonuscontract.h"

#include <QString>

#include <array>

namespace wz {

inline constexpr int kStandardCorrections = 5; // BKFH1 .. BKFH5, BKSZ1 .. BKSZ5

struct StandardValues {
    BandValues thresholds{};                       // HATAR1 .. HATAR10
    std::array<QString, kBandRows + 1> percents{}; // SZAZALEK1 .. 10, as the fields show them
    QString from;                                  // EVTOL
    QString to;                                    // EVIG
    std::array<QString, kStandardCorrections + 1> growth{};     // BKFH1 .. BKFH5
    std::array<QString, kStandardCorrections + 1> correction{}; // BKSZ1 .. BKSZ5
};

// <program folder>/sema/<company database>/DEFBONUSZ.INI (found without
// regard to case).
QString StandardValuesFile(const QString &companyDatabase);

// Writes the file at once (its folder made when missing).
void StoreStandardValues(const QString &file, const StandardValues &values);
// The values of the file; a missing file or key gives the defaults ("0.0"
// thresholds, "0" percentages and corrections, empty years).
StandardValues LoadStandardValues(const QString &file);

} // namespace wz
