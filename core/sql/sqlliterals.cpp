#include "core/sql/sqlliterals.h"

#include "core/sql/sqlerror.h"
#include "core/text/codepages.h"

QString FormatSqlDate(const QDate &date)
{
    // Only a date that is none becomes the empty date: 1900.06.01 is
    // written as it is (it still reads back empty).
    const QDate d = date.isValid() && date.year() > 0 ? date : EmptyDate();
    return QStringLiteral("'%1-%2-%3'")
        .arg(d.year(), 4, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.day(), 2, 10, QLatin1Char('0'));
}

namespace {

// Plain forms of the typographic characters that word processors and web
// pages put into copied text.
QString PlainForm(char16_t c)
{
    switch (c) {
    case u'\u201C': // “
    case u'\u201D': // ”
    case u'\u201E': // „
    case u'\u201F': // ‟
    case u'\u00AB': // «
    case u'\u00BB': // »
    case u'\u2033': // ″
        return QStringLiteral("\"");
    case u'\u2018': // ‘
    case u'\u2019': // ’
    case u'\u201A': // ‚
    case u'\u201B': // ‛
    case u'\u2039': // ‹
    case u'\u203A': // ›
    case u'\u2032': // ′
        return QStringLiteral("'");
    case u'\u2010': // hyphen
    case u'\u2011': // non-breaking hyphen
    case u'\u2012': // figure dash
    case u'\u2013': // –
    case u'\u2014': // —
    case u'\u2015': // horizontal bar
    case u'\u2212': // minus sign
        return QStringLiteral("-");
    case u'\u2026': // …
        return QStringLiteral("...");
    case u'\u2002': // en space .. hair space
    case u'\u2003':
    case u'\u2004':
    case u'\u2005':
    case u'\u2006':
    case u'\u2007':
    case u'\u2008':
    case u'\u2009':
    case u'\u200A':
    case u'\u202F': // narrow no-break space
        return QStringLiteral(" ");
    default:
        return {};
    }
}

QString Escape(const QString &text, bool doubleQuotes)
{
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : ToDatabaseText(text)) {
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

QString ToDatabaseText(const QString &text)
{
    if (wz::CanEncode(text, wz::CodePage::Iso8859_2))
        return text;
    QString plain;
    plain.reserve(text.size() + 4);
    for (const QChar c : text) {
        const QString replacement = PlainForm(c.unicode());
        if (replacement.isEmpty())
            plain += c;
        else
            plain += replacement;
    }
    return wz::DecodeText(wz::EncodeText(plain, wz::CodePage::Iso8859_2), wz::CodePage::Iso8859_2);
}

QString EscapeSqlText(const QString &text)
{
    return Escape(text, false);
}

QString EscapeSqlValue(const QString &text)
{
    return Escape(text, true);
}

QString SqlText(const QString &text)
{
    return QLatin1Char('\'') + EscapeSqlText(text) + QLatin1Char('\'');
}

namespace {

QString EachJoined(const QStringList &items, QString (*literal)(const QString &),
                   const QString &separator)
{
    QStringList literals;
    literals.reserve(items.size());
    for (const QString &item : items)
        literals << literal(item);
    return literals.join(separator);
}

} // namespace

QString SqlTextList(const QStringList &texts)
{
    return EachJoined(texts, SqlText, QStringLiteral(","));
}

namespace {

// The value's own "%", "_" and backslash escaped for LIKE, then the
// pattern's wildcards around it.
QString LikeLiteral(const QString &before, const QString &value, const QString &after)
{
    QString pattern = before;
    pattern.reserve(value.size() + 8);
    for (const QChar c : value) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            pattern += QLatin1Char('\\');
        pattern += c;
    }
    return SqlText(pattern + after);
}

} // namespace

QString SqlLikeWhole(const QString &value)
{
    return LikeLiteral({}, value, {});
}

QString SqlLikePrefix(const QString &value)
{
    return LikeLiteral({}, value, QStringLiteral("%"));
}

QString SqlLikeContains(const QString &value)
{
    return LikeLiteral(QStringLiteral("%"), value, QStringLiteral("%"));
}

QString SqlLikeTyped(const QString &typed)
{
    return SqlText(typed);
}

QString SqlLikeTypedPrefix(const QString &typed)
{
    return SqlText(typed + QLatin1Char('%'));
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

QString QuoteSqlIdentifiers(const QStringList &names)
{
    return EachJoined(names, QuoteSqlIdentifier, QStringLiteral(", "));
}
