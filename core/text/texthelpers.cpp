#include "core/text/texthelpers.h"

#include "core/text/datetext.h"
#include "core/text/money.h"

namespace wz {

QString PadLeft(const QString &text, int width, QChar fill)
{
    return text.size() >= width ? text : QString(width - text.size(), fill) + text;
}

QString PadRight(const QString &text, int width, QChar fill)
{
    return text.size() >= width ? text : text + QString(width - text.size(), fill);
}

QString ZeroPad(int width, qint64 value)
{
    return PadLeft(QString::number(value), width, u'0');
}

QString StripDateSeparators(const QString &text)
{
    static const QString separators = QStringLiteral("./\\-_,:; ");
    QString out;
    for (const QChar c : text.trimmed())
        if (c != DateSeparator && !separators.contains(c))
            out += c;
    return out;
}

QString NormalizeDateText(const QString &text)
{
    const QString digits = StripDateSeparators(text);
    if (digits.size() > 8)
        return digits;
    if (digits.size() < 8)
        return QString();
    return digits.left(4) + DateSeparator + digits.mid(4, 2) + DateSeparator + digits.mid(6, 2);
}

QString DateToDigits(const QDate &date)
{
    return StripDateSeparators(DateDisplayText(date));
}

QString DateToText(const QDate &date)
{
    return NormalizeDateText(DateToDigits(date));
}

QDateTime TextToDate(const QString &text)
{
    const QString t = NormalizeDateText(text);
    bool okYear = false, okMonth = false, okDay = false;
    const int year = t.mid(0, 4).toInt(&okYear);
    const int month = t.mid(5, 2).toInt(&okMonth);
    const int day = t.mid(8, 2).toInt(&okDay);
    const QDate date(year, month, day);
    if (t.size() < 10 || !okYear || !okMonth || !okDay || !date.isValid())
        return QDateTime::currentDateTime();
    return QDateTime(date, QTime(0, 0));
}

QString IncludeBackslash(const QString &folder)
{
    const QString t = folder.trimmed();
    if (t.isEmpty() || t.endsWith(u'/') || t.endsWith(u'\\'))
        return t;
    return t + u'/';
}

QString SpreadsheetText(const QString &text)
{
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    if (!text.isEmpty() && formulaStarts.contains(text.front()))
        return QLatin1Char('\'') + text;
    return text;
}

QString FormatAmount(double amount)
{
    return MoneyText(amount);
}

} // namespace wz
