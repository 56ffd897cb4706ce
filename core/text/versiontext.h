// Version texts ("8.01", "10.00", "07.15") compared as numbers.
#pragma once

#include <QString>

namespace wz {

// Negative, 0 or positive as `a` is below, equal to or above `b`. The texts
// are compared part by part between the dots, each part as a whole number, a
// missing part counting as 0; so "10.00" is above "8.01" and "8.1" equals
// "8.01". Texts that are not dotted numbers are compared as texts.
int CompareVersionTexts(const QString &a, const QString &b);

} // namespace wz
