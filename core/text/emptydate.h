#pragma once
// The empty date of the books: 1900-01-01. The tables store it where a date
// is missing, and the date fields show it as empty.

#include <QDate>

inline QDate EmptyDate()
{
    return QDate(1900, 1, 1);
}

// A date of 1900 or earlier (or an invalid QDate) counts as empty.
inline bool IsEmptyDate(const QDate &date)
{
    return !date.isValid() || date.year() <= 1900;
}
