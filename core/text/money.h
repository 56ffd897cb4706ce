// Amounts of money as the books keep them: doubles holding two decimals. The
// rules every amount follows are here, so that "a cent" means one thing:
// rounding to whole cents, comparing with a cent, and the text an amount
// field shows.
#pragma once

#include <QString>

namespace wz {

// The smallest unit of an amount: the fillér of the forint, the cent of a
// currency.
inline constexpr double Cent = 0.01;

// How far sums and differences of two-decimal amounts stray in binary from
// their decimal value (1000.01 - 1000 is 0.00999999999999091; at ten
// thousand million forints a few millionths). A value this close to a limit
// counts as on it. Far below a cent, and never a share of the amount.
inline constexpr double AmountNoise = 1e-6;

// The amount rounded to whole cents, a half going to the even cent (0.005
// gives 0, 0.015 gives 0.02); never "-0".
double ToCents(double amount);

// The amount rounds to zero cents.
bool IsZeroAmount(double amount);

// The amount is at most a cent either side of zero; a cent itself counts.
bool WithinCent(double amount);
// The two amounts differ by at most a cent.
bool WithinCent(double a, double b);

// Signed comparisons with a cent: less than a cent (zero and every negative
// amount included), more than a cent. A cent itself is neither.
bool BelowCent(double amount);
bool AboveCent(double amount);

// The text of an amount in an amount field, a list or a message: thousands
// separated, two decimals, a minus sign in front of a negative amount.
QString MoneyText(double amount);

} // namespace wz
