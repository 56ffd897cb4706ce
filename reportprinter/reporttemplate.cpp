#include "reportprinter/reporttemplate.h"

TElementKind TTemplateElement::Kind() const
{
    if (name.startsWith(QLatin1String("TXT")))
        return TElementKind::Text;
    if (name.startsWith(QLatin1String("MEZO")))
        return TElementKind::DataField;
    if (name.startsWith(QLatin1String("LINE")))
        return TElementKind::Line;
    if (name.startsWith(QLatin1String("IM")))
        return TElementKind::Picture;
    return TElementKind::Unknown;
}

QStringList TTemplate::DefaultFieldList()
{
    return {QStringLiteral("[M1]"), QStringLiteral("[M2]"), QStringLiteral("[M3]")};
}

void TTemplate::Clear()
{
    sections.clear();
    orientation = TOrientation::Portrait;
    fieldList.clear();
}

const TTemplateSection *TTemplate::FindSection(const QString &name) const
{
    for (auto it = sections.rbegin(); it != sections.rend(); ++it)
        if (it->name == name)
            return &*it;
    return nullptr;
}

bool IsValidSectionName(const QString &name)
{
    if (name.isEmpty())
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
        const bool digit = c >= '0' && c <= '9';
        if (!(letter || (digit && i > 0)))
            return false;
    }
    return true;
}

QStringList SplitFieldList(const QString &text)
{
    QStringList names;
    qsizetype from = 0;
    for (;;) {
        const qsizetype comma = text.indexOf(QLatin1Char(','), from);
        if (comma < 0)
            break;
        const QString entry = text.mid(from, comma - from);
        if (entry.isEmpty())
            break;
        names << entry;
        from = comma + 1;
    }
    return names;
}

QString EscapeTemplateText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('&'))
            out += QStringLiteral("&amp;");
        else if (c == QLatin1Char('"'))
            out += QStringLiteral("&quot;");
        else if (c == QLatin1Char('<'))
            out += QStringLiteral("&lt;");
        else
            out += c;
    }
    return out;
}

QString UnescapeTemplateText(const QString &text)
{
    static const std::pair<QLatin1String, QChar> entities[] = {
        {QLatin1String("&amp;"), QLatin1Char('&')},
        {QLatin1String("&quot;"), QLatin1Char('"')},
        {QLatin1String("&lt;"), QLatin1Char('<')},
        {QLatin1String("&gt;"), QLatin1Char('>')},
        {QLatin1String("&apos;"), QLatin1Char('\'')}};
    if (!text.contains(QLatin1Char('&')))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        bool replaced = false;
        if (text[i] == QLatin1Char('&')) {
            for (const auto &[entity, c] : entities) {
                if (QStringView(text).mid(i).startsWith(entity)) {
                    out += c;
                    i += entity.size();
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced)
            out += text[i++];
    }
    return out;
}
