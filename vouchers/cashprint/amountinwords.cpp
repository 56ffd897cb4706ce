#include "vouchers/cashprint/amountinwords.h"

#include <QStringList>

#include <array>
#include <cmath>

namespace wz {

namespace {

const std::array<const char *, 10> kOnes = {"",   "egy", "kettő", "három", "négy",
                                            "öt", "hat", "hét",   "nyolc", "kilenc"};
const std::array<const char *, 10> kTens = {"",      "tiz",    "husz",   "harminc",  "negyven",
                                            "ötven", "hatvan", "hetven", "nyolcvan", "kilencven"};

QString Ones(int d)
{
    return QString::fromUtf8(kOnes[d]);
}

QString Tens(int d)
{
    return QString::fromUtf8(kTens[d]);
}

// Hundreds, tens and units of one group, with the group's word after a
// non-zero group ("millió-", "ezer-", nothing for the units).
QString Group(int hundreds, int tens, int units, const QString &word)
{
    QString t = Ones(hundreds);
    if (hundreds > 0)
        t += QStringLiteral("száz");
    if (hundreds > 0 && tens == 0 && units == 0)
        t += word;
    t += Tens(tens);
    if (tens == 1 && units > 0)
        t += QStringLiteral("en");
    else if (tens == 2 && units > 0)
        t += QStringLiteral("on");
    else if (tens > 0 && units == 0)
        t += word;
    t += Ones(units);
    if (units > 0)
        t += word;
    return t;
}

} // namespace

QString AmountInWords(double amount)
{
    if (!(amount > 0))
        return QStringLiteral(" ");
    // Groups of three digits from the units up, each followed by its word.
    static const std::array<const char *, 7> kGroupWords = {
        "", "ezer-", "millió-", "milliárd-", "billió-", "billiárd-", "trillió-"};
    double whole = std::floor(amount);
    QString t;
    for (const char *word : kGroupWords) {
        if (whole < 1)
            break;
        const int group = int(std::fmod(whole, 1000.0));
        whole = std::floor(whole / 1000.0);
        t = Group(group / 100, group / 10 % 10, group % 10, QString::fromUtf8(word)) + t;
    }
    if (!t.isEmpty() && t[0].unicode() < 128)
        t[0] = t[0].toUpper();
    t = t.trimmed();
    if (t.endsWith(QLatin1Char('-')))
        t.chop(1);
    return t;
}

} // namespace wz
