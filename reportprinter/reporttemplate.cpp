#include "reportprinter/reporttemplate.h"

#include "core/platform/paths.h"
#include "reportprinter/templatereader.h"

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

namespace {

// Reads one file through the template reader; a file that cannot be opened
// leaves the template as it was.
TTemplateLoadResult readFile(TTemplate &tpl, const QString &fileName, bool clearing,
                             const QString &closingElement)
{
    TSAXparser parser;
    TTemplateReader reader(tpl, clearing);
    parser.SetContentHandler(&reader);
    try {
        parser.Parse(wz::ResolvePath(fileName));
    } catch (const TSaxFileError &e) {
        return {false, e.Message()};
    }
    if (reader.Stopped())
        return {false, reader.StopError()};
    if (!reader.SawEndOf(closingElement)) {
        // Cut short: nothing of it is printed rather than a part of it.
        tpl.sections.clear();
        return {false, QStringLiteral("A sablon file hiányos vagy hibás: %1").arg(fileName)};
    }
    if (reader.Overflowed())
        return {true, QStringLiteral("A sablonban legfeljebb %1 fejezet és fejezetenként %2 elem "
                                     "lehet, a többi kimaradt: %3")
                          .arg(TTemplate::MaxSections)
                          .arg(TTemplate::MaxElements)
                          .arg(fileName)};
    return {};
}

} // namespace

TTemplateLoadResult LoadTemplate(TTemplate &tpl, const QString &name)
{
    QString templateFile = name, fieldListFile;
    const qsizetype frm = name.lastIndexOf(QLatin1String(".FRM"), -1, Qt::CaseInsensitive);
    const qsizetype def = name.lastIndexOf(QLatin1String(".DEF"), -1, Qt::CaseInsensitive);
    if (frm >= 0) {
        fieldListFile = name.left(frm) + QStringLiteral(".DEF");
    } else if (def >= 0) {
        fieldListFile = name;
        templateFile = name.left(def) + QStringLiteral(".FRM");
    }

    if (!fieldListFile.isEmpty()) {
        const TTemplateLoadResult r = readFile(tpl, fieldListFile, true, QStringLiteral("MEZOK"));
        if (!r.ok)
            return r;
    }
    tpl.fileName = name;
    return readFile(tpl, templateFile, false, QStringLiteral("root"));
}
