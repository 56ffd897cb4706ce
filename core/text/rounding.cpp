#include "core/text/rounding.h"

#include <algorithm>
#include <cmath>

namespace wz {

double RoundHalfEven(double value)
{
    if (!std::isfinite(value))
        return value;
    const double lower = std::floor(value);
    const double fraction = value - lower;
    // Products such as 0.5 * 3 or 27 * 400.5 come out a hair off the half.
    const double noise = 1e-9 * std::max(1.0, std::fabs(value));
    if (std::fabs(fraction - 0.5) <= noise)
        return std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
    return fraction < 0.5 ? lower : lower + 1;
}

double RoundHalfEven(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return RoundHalfEven(value * scale) / scale;
}

} // namespace wz
