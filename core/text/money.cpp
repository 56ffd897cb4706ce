#include "core/text/money.h"

#include "core/text/amounttext.h"
#include "core/text/rounding.h"

#include <cmath>

namespace wz {

double ToCents(double amount)
{
    return RoundHalfEven(amount, 2) + 0.0; // + 0.0: no "-0"
}

bool IsZeroAmount(double amount)
{
    return ToCents(amount) == 0;
}

bool WithinCent(double amount)
{
    return !AboveCent(std::fabs(amount));
}

bool WithinCent(double a, double b)
{
    return WithinCent(a - b);
}

bool BelowCent(double amount)
{
    return amount < Cent - AmountNoise;
}

bool AboveCent(double amount)
{
    return amount > Cent + AmountNoise;
}

QString MoneyText(double amount)
{
    return FormatAmountPicture(amount, DefaultAmountDisplayFormat);
}

} // namespace wz
