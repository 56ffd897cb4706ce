#include "core/sql/sqlliterals.h"

#include "core/sql/sqlerror.h"

QString FormatSqlDate(const QDate &date)
{
    const QDate d = IsEmptyDate(date) ? EmptyDate() : date;
    return QStringLiteral("'%1-%2-%3'")
        .arg(d.year(), 4, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.day(), 2, 10, QLatin1Char('0'));
}

namespace {

QString Escape(const QString &text, bool doubleQuotes)
{
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('\'') ||
            (doubleQuotes && c == QLatin1Char('"')))
            out += QLatin1Char('\\');
        if (c.unicode() == 0) {
            out += QLatin1String("\\0");
            continue;
        }
        out += c;
    }
    return out;
}

} // namespace

QString EscapeSqlText(const QString &text)
{
    return Escape(text, false);
}

QString EscapeSqlValue(const QString &text)
{
    return Escape(text, true);
}

QString EscapeSqlLike(const QString &text)
{
    QString pattern;
    pattern.reserve(text.size() + 4);
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            pattern += QLatin1Char('\\');
        pattern += c;
    }
    return EscapeSqlText(pattern);
}

bool IsSqlIdentifier(const QString &name)
{
    if (name.isEmpty())
        return false;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        const bool ok =
            (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_';
        if (!ok)
            return false;
    }
    return true;
}

QString QuoteSqlIdentifier(const QString &name)
{
    if (!IsSqlIdentifier(name))
        throw EDatabaseError(QStringLiteral("Invalid SQL name: %1").arg(name));
    return QLatin1Char('`') + name + QLatin1Char('`');
}
