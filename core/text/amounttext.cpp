#include "core/text/amounttext.h"

#include "core/text/rounding.h"

#include <QLocale>
#include <QStringList>

#include <cmath>
#include <vector>

namespace wz {

namespace {

// Splits a picture into its sections at ";" outside quotes.
QStringList pictureSections(const QString &picture)
{
    QStringList sections;
    QString current;
    QChar quote;
    for (const QChar c : picture) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            current += c;
        } else if (c == u'"' || c == u'\'') {
            quote = c;
            current += c;
        } else if (c == u';') {
            sections << current;
            current.clear();
        } else {
            current += c;
        }
    }
    sections << current;
    return sections;
}

struct Picture {
    QString prefix;
    QString suffix;
    int minIntegerDigits = 0;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool grouping = false;
};

Picture parsePicture(const QString &section)
{
    Picture p;
    bool inNumber = false;
    bool afterNumber = false;
    bool afterPoint = false;
    QChar quote;
    for (const QChar c : section) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                (inNumber ? p.suffix : p.prefix) += c;
            continue;
        }
        if (c == u'"' || c == u'\'') {
            quote = c;
            if (inNumber)
                afterNumber = true;
            continue;
        }
        const bool digitPlace = c == u'0' || c == u'#';
        if (digitPlace && !afterNumber) {
            inNumber = true;
            if (afterPoint) {
                ++p.maxDecimals;
                if (c == u'0')
                    p.minDecimals = p.maxDecimals;
            } else if (c == u'0') {
                ++p.minIntegerDigits;
            }
        } else if (c == u'.' && !afterNumber) {
            inNumber = true;
            afterPoint = true;
        } else if (c == u',') {
            p.grouping = true;
        } else if (inNumber) {
            afterNumber = true;
            p.suffix += c;
        } else {
            p.prefix += c;
        }
    }
    return p;
}

QString groupThousands(const QString &digits)
{
    QString out;
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += AmountThousandSeparator;
        out += digits[i];
    }
    return out;
}

QString formatMagnitude(double magnitude, const Picture &p)
{
    QString fixed = QString::number(magnitude, 'f', p.maxDecimals);
    QString integer = fixed;
    QString fraction;
    if (const qsizetype point = fixed.indexOf(u'.'); point >= 0) {
        integer = fixed.left(point);
        fraction = fixed.mid(point + 1);
    }
    while (fraction.size() > p.minDecimals && fraction.endsWith(u'0'))
        fraction.chop(1);
    qsizetype zeros = 0;
    while (zeros < integer.size() && integer[zeros] == u'0')
        ++zeros;
    integer.remove(0, zeros);
    while (integer.size() < p.minIntegerDigits)
        integer.prepend(u'0');
    if (p.grouping)
        integer = groupThousands(integer);
    QString out = integer;
    if (!fraction.isEmpty())
        out += AmountDecimalSeparator + fraction;
    return out;
}

bool roundsToZero(double magnitude, int decimals)
{
    const QString fixed = QString::number(magnitude, 'f', decimals);
    for (const QChar c : fixed)
        if (c >= u'1' && c <= u'9')
            return false;
    return true;
}

} // namespace

std::optional<double> ParseAmountText(const QString &text)
{
    bool negative = false;
    QString number;
    for (const QChar c : text) {
        if (c == u'-' || c == u'(')
            negative = true;
        else if ((c >= u'0' && c <= u'9') || c == AmountDecimalSeparator)
            number += c;
    }
    if (number.count(AmountDecimalSeparator) > 1 || number == AmountDecimalSeparator)
        return std::nullopt;
    const std::optional<double> value = ParseNumberText(number);
    if (!value)
        return std::nullopt;
    return negative ? -*value : *value;
}

namespace {

// A picture's sections, each parsed: a list formats thousands of amounts
// by one picture, so the last picture's parse is kept (per thread).
struct ParsedPicture {
    QString picture;
    QStringList sections;
    std::vector<Picture> parsed;
    bool valid = false;
};

const ParsedPicture &ParsedPictureOf(const QString &picture)
{
    thread_local ParsedPicture last;
    if (!last.valid || last.picture != picture) {
        last.picture = picture;
        last.sections = pictureSections(picture);
        last.parsed.clear();
        for (const QString &section : last.sections)
            last.parsed.push_back(parsePicture(section));
        last.valid = true;
    }
    return last;
}

} // namespace

QString FormatAmountPicture(double value, const QString &picture)
{
    const ParsedPicture &parsed = ParsedPictureOf(picture);
    const QStringList &sections = parsed.sections;
    int index = value < 0 && sections.size() > 1 && !sections[1].isEmpty() ? 1 : 0;
    Picture p = parsed.parsed[size_t(index)];
    // Half the last place goes away from zero, also where the binary value
    // lies a hair below it, as the stored amount rounds.
    const double magnitude = RoundHalfAway(std::fabs(value), p.maxDecimals);
    if (roundsToZero(magnitude, p.maxDecimals)) {
        index = sections.size() > 2 && !sections[2].isEmpty() ? 2 : 0;
        p = parsed.parsed[size_t(index)];
        return p.prefix + formatMagnitude(0.0, p) + p.suffix;
    }
    // Without a negative section the sign goes in front of the first one.
    const QString sign = value < 0 && index == 0 ? QStringLiteral("-") : QString();
    return sign + p.prefix + formatMagnitude(magnitude, p) + p.suffix;
}

QString ShortestNumberText(double value)
{
    const double magnitude = std::fabs(value);
    if (magnitude == 0.0 || (magnitude >= 1e-5 && magnitude < 1e15))
        return QString::number(value, 'f', QLocale::FloatingPointShortest);
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

std::optional<double> ParseNumberText(const QString &text)
{
    // QString::toDouble reads the C notation and refuses group separators.
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace wz
