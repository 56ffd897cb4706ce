// Date texts of the date fields: the system shows dates as yyyy.mm.dd and
// keeps 1900-01-01 as the empty date.
#pragma once

#include "core/text/emptydate.h"

#include <QDate>
#include <QString>

#include <optional>

namespace wz {

inline constexpr QChar DateSeparator = u'.';

// A date in the short date format, e.g. 2024.01.31.
QString DateDisplayText(QDate date);

// True when a date field holds nothing but blanks, mask blanks and separators.
bool IsEmptyDateText(const QString &text);

// Reads a typed date in year, month, day order, separated by ".", blanks
// around the numbers allowed; a year of one or two digits falls within
// fifty years of `currentYear`. Empty when the text is no valid date.
std::optional<QDate> ParseDateText(const QString &text,
                                   int currentYear = QDate::currentDate().year());

} // namespace wz
