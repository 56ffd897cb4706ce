#include "core/text/rounding.h"

#include <cmath>
#include <iterator>

namespace wz {

namespace {

// How far from an exact half a value may lie, in units of the place rounded
// to, and still count as the half: binary fractions and products such as
// 0.1 * 3 * 5 land a hair beside it. It is fixed, never a share of the
// amount, so that a large amount's real fraction (5000001.497) is kept.
constexpr double kHalfTolerance = 1e-7;

double RoundUnits(double units, bool halfAway = false)
{
    if (halfAway) {
        const double magnitude = std::fabs(units);
        const double lower = std::floor(magnitude);
        return std::copysign(magnitude - lower >= 0.5 - kHalfTolerance ? lower + 1 : lower, units);
    }
    const double lower = std::floor(units);
    const double fraction = units - lower;
    if (std::fabs(fraction - 0.5) <= kHalfTolerance)
        return std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
    return fraction < 0.5 ? lower : lower + 1;
}

// Only the fraction is scaled, so the whole part adds no noise of its own;
// the scale is even, so the parity of the last place is the fraction's.
double RoundAtPlaces(double value, int decimals, bool halfAway)
{
    if (!std::isfinite(value))
        return value;
    if (decimals <= 0)
        return RoundUnits(value, halfAway);
    // The powers a money amount uses are exact doubles: read from a table,
    // the same values pow gives, without its cost on every amount.
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                         1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const double scale = decimals < int(std::size(kPowers)) ? kPowers[decimals]
                                                             : std::pow(10.0, decimals);
    const double whole = std::trunc(value);
    const double units = RoundUnits((value - whole) * scale, halfAway);
    return (whole * scale + units) / scale;
}

} // namespace

double RoundHalfEven(double value)
{
    return RoundAtPlaces(value, 0, false);
}

double RoundHalfEven(double value, int decimals)
{
    return RoundAtPlaces(value, decimals, false);
}

double RoundHalfAway(double value, int decimals)
{
    return RoundAtPlaces(value, decimals, true);
}

double RoundWhole(double value)
{
    if (!std::isfinite(value))
        return value;
    const double moved = value < 0 ? value - 0.0001 : value + 0.0001;
    return std::round(moved);
}

} // namespace wz
