#include "core/text/datetext.h"

namespace wz {

namespace {

class DateScanner {
public:
    explicit DateScanner(const QString &text) : s_(text) {}

    // Reads up to four digits (a number stops growing at 1000, as the year
    // field of the mask never holds more).
    bool number(int &value, int &digits)
    {
        skipBlanks();
        const qsizetype start = pos_;
        value = 0;
        while (pos_ < s_.size() && s_[pos_] >= u'0' && s_[pos_] <= u'9' && value < 1000) {
            value = value * 10 + (s_[pos_].unicode() - u'0');
            ++pos_;
        }
        digits = int(pos_ - start);
        return digits > 0;
    }

    bool separator()
    {
        skipBlanks();
        if (pos_ < s_.size() && s_[pos_] == DateSeparator) {
            ++pos_;
            return true;
        }
        return false;
    }

    bool atEnd()
    {
        skipBlanks();
        return pos_ >= s_.size();
    }

private:
    void skipBlanks()
    {
        while (pos_ < s_.size() && s_[pos_] == u' ')
            ++pos_;
    }

    const QString &s_;
    qsizetype pos_ = 0;
};

} // namespace

QString DateDisplayText(QDate date)
{
    return date.toString(QStringLiteral("yyyy.MM.dd"));
}

bool IsEmptyDateText(const QString &text)
{
    for (const QChar c : text)
        if (c != u' ' && c != u'_' && c != DateSeparator)
            return false;
    return true;
}

std::optional<QDate> ParseDateText(const QString &text, int currentYear)
{
    DateScanner scan(text);
    int n1 = 0, n2 = 0, n3 = 0, len1 = 0, len2 = 0, len3 = 0;
    if (!scan.number(n1, len1) || !scan.separator() || !scan.number(n2, len2))
        return std::nullopt;
    int year = currentYear, month = n1, day = n2;
    if (scan.separator()) {
        if (!scan.number(n3, len3))
            return std::nullopt;
        year = n1;
        month = n2;
        day = n3;
        if (len1 <= 2) {
            const int centuryBase = currentYear - 50;
            year += centuryBase / 100 * 100;
            if (year < centuryBase)
                year += 100;
        }
        scan.separator();
    }
    if (!scan.atEnd() || year < 1)
        return std::nullopt;
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

} // namespace wz
