#pragma once
// An amount in Hungarian words, as the printed cash vouchers spell it
// ("Kettőezer-ötszáz", "Egyszázhuszezer"). Only the whole part counts; a
// zero or negative amount gives a single blank. Thousand millions and more
// are spelled whole ("Egymilliárd-ötszázmillió"), up to the trillions.

#include <QString>

namespace wz {

QString AmountInWords(double amount);

} // namespace wz
