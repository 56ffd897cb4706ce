#include "customerfirm/bonuscontract.h"

#include "core/text/rounding.h"

#include <cmath>

namespace wz {

namespace {

const QString kPositiveNumbers = QStringLiteral("Csak pozitiv számokat adjon meg!");
const QString kIncreasingLimits = QStringLiteral("Csak növekvő értékhatárokat adhat meg!");
const QString kPercentNeedsLimit = QStringLiteral("Csak értékhatárral adjon meg % -ot!");

double Whole(double percent)
{
    return RoundHalfEven(percent);
}

bool InYears(int year)
{
    return year >= kFirstYear && year <= kLastYear;
}

} // namespace

BandValues StoredBandLimits(const BandValues &thresholds, const BandValues &percents)
{
    BandValues limits{};
    for (int k = 1; k <= kBandRows; ++k) {
        // Row 11 does not exist: the last row's band is open upwards.
        const bool next = k < kBandRows && percents[k + 1] > 0;
        limits[k] = next ? thresholds[k + 1] : kOpenBand;
    }
    for (int k = 2; k <= kBandRows; ++k)
        if (!(percents[k] > 0))
            limits[k] = 0;
    return limits;
}

BandValues ShownThresholds(const BandValues &limits, const BandValues &percents)
{
    BandValues thresholds{};
    for (int row = 2; row <= kBandRows; ++row)
        thresholds[row] = percents[row] > 0 ? limits[row - 1] : 0;
    return thresholds;
}

std::optional<ContractProblem> CheckContract(const ContractCheckInput &in)
{
    for (int row = 1; row <= kBandRows; ++row)
        if (in.thresholds[row] < 0)
            return ContractProblem{kPositiveNumbers, ContractField::Threshold, row};
    for (int row = 2; row <= kBandRows; ++row)
        if (in.thresholds[row] > 0 && in.thresholds[row] < in.thresholds[row - 1])
            return ContractProblem{kIncreasingLimits, ContractField::Threshold, row};
    if (!InYears(in.from))
        return ContractProblem{QStringLiteral("Hibás adat az érvényesség kezdetében!"),
                               ContractField::From, 0};
    if (!InYears(in.to) || in.to < in.from)
        return ContractProblem{QStringLiteral("Hibás adat az érvényesség végében!"),
                               ContractField::To, 0};
    for (int row = 1; row <= kBandRows; ++row)
        if (Whole(in.percents[row]) < 0)
            return ContractProblem{QStringLiteral("Csak pozitiv százalékokat adjon meg!"),
                                   ContractField::Percent, row};
    for (int row = 2; row <= kBandRows; ++row)
        if (Whole(in.percents[row]) > 0 && !(in.thresholds[row] > 0))
            return ContractProblem{kPercentNeedsLimit, ContractField::Percent, row};
    for (int row = 2; row <= kBandRows; ++row)
        if (in.thresholds[row] > 0 && Whole(in.percents[row]) < 1)
            return ContractProblem{QStringLiteral("Minden értékhatárhoz adjon meg % -ot!"),
                                   ContractField::Percent, row};
    if (in.workingYear < in.from || in.workingYear > in.to)
        return ContractProblem{
            QStringLiteral("Nem lehet felvinni a szerződést a megadott érvényesség intervallummal, "
                           "mert a jelenleg kiválaszott év azon kívül esik!"),
            ContractField::From, 0};
    if (!in.lensChosen)
        for (int k = 1; k <= kCorrections; ++k)
            if (std::abs(in.growth[k]) > 0.001 || std::abs(in.correction[k]) > 0.001)
                return ContractProblem{QStringLiteral("Ha a lencsetipus nincs kiválasztva, akkor "
                                                      "nem lehet bonusz korrekciót megadni!"),
                                       ContractField::Lens, 0};
    for (int k = 1; k <= kCorrections; ++k) {
        if (in.growth[k] < 0)
            return ContractProblem{kPositiveNumbers, ContractField::Growth, k};
        if (Whole(in.correction[k]) > 0 && Whole(in.growth[k]) < 1)
            return ContractProblem{kPercentNeedsLimit, ContractField::Correction, k};
        if (k > 1 && in.growth[k] > 0 && in.growth[k] < in.growth[k - 1])
            return ContractProblem{kIncreasingLimits, ContractField::Growth, k};
    }
    return std::nullopt;
}

void ClearUnusedGrowth(CorrectionValues &growth, const CorrectionValues &correction)
{
    for (int k = 1; k <= kCorrections; ++k)
        if (std::abs(correction[k]) < 0.01)
            growth[k] = 0;
}

bool AcceptedBeforeContractDate(const QDate &made, const QDate &accepted, const QString &status)
{
    return accepted < made && status.trimmed() != QLatin1String("TERVEZETT");
}

QString ReliabilityCode(bool reliable, bool moratorium, int days)
{
    if (!reliable)
        return QStringLiteral("N");
    return moratorium ? QStringLiteral("I") + QString::number(days) : QStringLiteral("I-1");
}

Reliability ReadReliability(const QString &code)
{
    const QString text = code.trimmed();
    if (!text.startsWith(QLatin1Char('I')))
        return {};
    const QString rest = text.mid(1);
    if (rest == QLatin1String("-1"))
        return {true, false, QStringLiteral("0")};
    return {true, true, rest};
}

QList<YearInterval> CutOut(const YearInterval &other, const YearInterval &saved)
{
    if (other.from > other.to || other.to < saved.from || other.from > saved.to)
        return {other};
    QList<YearInterval> pieces;
    if (other.from < saved.from)
        pieces.append({other.from, saved.from - 1});
    if (other.to > saved.to)
        pieces.append({saved.to + 1, other.to});
    return pieces;
}

} // namespace wz
