#include "exchange/handoverformat.h"

#include "core/text/emptydate.h"
#include "core/text/money.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace wz {

QString QuoteXmlValue(const QString &text)
{
    QString value = text.trimmed();
    value.replace(QLatin1Char('"'), QLatin1Char('\''));
    return QLatin1Char('"') + value + QLatin1Char('"');
}

QString HandoverDateText(const QDate &date)
{
    return (date.isValid() ? date : EmptyDate()).toString(QStringLiteral("yyyy.MM.dd"));
}

QString HandoverYearText(int year)
{
    return QString::number(year).rightJustified(4, QLatin1Char(' '));
}

QString HandoverMonthText(int month)
{
    return QString::number(month).rightJustified(2, QLatin1Char(' '));
}

QString HandoverLineAmount(double amount)
{
    return QString::number(ToCents(amount), 'f', 2).rightJustified(14, QLatin1Char(' '));
}

QString HandoverVatAmount(double amount)
{
    return QString::number(ToCents(amount), 'f', QLocale::FloatingPointShortest);
}

QString HandoverOpeningBalance(double amount)
{
    const double value = ToCents(amount);
    const QString scientific = QString::number(std::fabs(value), 'e', 14); // 1.25000000000000e+03
    const qsizetype e = scientific.indexOf(QLatin1Char('e'));
    const int exponent = scientific.mid(e + 1).toInt();
    return (value < 0 ? QLatin1Char('-') : QLatin1Char(' ')) + scientific.left(e) +
           QLatin1Char('E') + (exponent < 0 ? QLatin1Char('-') : QLatin1Char('+')) +
           QString::number(std::abs(exponent)).rightJustified(4, QLatin1Char('0'));
}

std::optional<double> ReadHandoverNumber(const QString &text)
{
    static const QRegularExpression number(
        QStringLiteral("^ *[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)? *$"));
    if (text.trimmed().isEmpty())
        return 0.0;
    if (!number.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

double HandoverAmount(const QString &text)
{
    return ReadHandoverNumber(text).value_or(0.0);
}

int HandoverInteger(const QString &text)
{
    const double value = HandoverAmount(text);
    return std::fabs(value) < 2147483647.0 ? int(value) : 0;
}

QDate ReadHandoverDate(const QString &text)
{
    bool yearOk = false, monthOk = false, dayOk = false;
    const int year = text.mid(0, 4).trimmed().toInt(&yearOk);
    const int month = text.mid(5, 2).trimmed().toInt(&monthOk);
    const int day = text.mid(8, 2).trimmed().toInt(&dayOk);
    const QDate date(year, month, day);
    return yearOk && monthOk && dayOk && date.isValid() ? date : QDate::currentDate();
}

int HandoverCodePage(const QByteArray &firstLine)
{
    return firstLine.contains("8859") ? handover::CodePage8859 : handover::CodePage852;
}

int HandoverFileCodePage(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return handover::CodePage852;
    return HandoverCodePage(file.readLine(4096));
}

} // namespace wz
