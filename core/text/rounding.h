// The rounding of amounts wherever a rule asks for one: to the nearest whole
// unit (or number of decimals), a half going to the even neighbour, as the
// books have always rounded forints.
#pragma once

namespace wz {

// The nearest whole number; an exact half (within the noise of binary
// fractions, a ten-millionth of the unit whatever the amount) goes to the
// even one: 10813.5 gives 10814, 2.5 gives 2, 5000001.497 gives 5000001.
double RoundHalfEven(double value);

// The same at `decimals` places (0..9).
double RoundHalfEven(double value, int decimals);

// The same, a half going away from zero (2.5 gives 3, -0.125 at two places
// -0.13): the currency format rounds so.
double RoundHalfAway(double value, int decimals = 0);

// The nearest whole number after the value is moved 0.0001 away from zero,
// so halves (and values a hair below a half) go away from zero: 2.5 gives 3,
// -2.5 gives -3, 0.49995 gives 1. The VAT analytics round so.
double RoundWhole(double value);

} // namespace wz
