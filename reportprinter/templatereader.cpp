#include "reportprinter/templatereader.h"

#include "core/platform/paths.h"

namespace {
const QString Mezok = QStringLiteral("MEZOK");
}

TTemplateReader::TTemplateReader(TTemplate &t, bool clear) : tpl(t), clearing(clear)
{
}

void TTemplateReader::StartDocument()
{
    if (clearing)
        tpl.Clear();
    inText = inSection = inElement = false;
    currentSection.clear();
    section.reset();
    element.reset();
    closed.clear();
    stopError.clear();
    droppedSections = droppedElements = 0;
}

void TTemplateReader::EndDocument()
{
}

bool TTemplateReader::SawEndOf(const QString &name) const
{
    return closed.contains(name);
}

void TTemplateReader::StartElement(const QString &name, const TSaxAttributes &)
{
    if (Stopped())
        return;
    if (name == QLatin1String("simple-page-master")) {
        // Compared as texts, as it always was: "380MM" > "210MM" is portrait.
        tpl.orientation =
            SaxAttrValue(QStringLiteral("page-height")) > SaxAttrValue(QStringLiteral("page-width"))
                ? TOrientation::Portrait
                : TOrientation::Landscape;
    } else if (name == QLatin1String("block")) {
        const QString id = SaxAttrValue(QStringLiteral("ID"));
        if (id == Mezok) {
            currentSection = Mezok;
            tpl.fieldList.clear();
        } else if (!id.isEmpty()) {
            startSection();
        } else {
            startElementBlock();
        }
    } else if (name == Mezok) {
        currentSection = Mezok;
        tpl.fieldList.clear();
    } else if (name == QLatin1String("inline-sequence")) {
        if (currentSection != Mezok && element) {
            inText = true;
            rawText.clear();
            nameElement(QStringLiteral("TXT_"));
            element->fontName = UnescapeTemplateText(SaxAttrValue(QStringLiteral("font-family")));
            element->fontSize = SaxAttrInt(QStringLiteral("font-size"));
            element->italic = SaxAttrValue(QStringLiteral("font-style")) == QLatin1String("italic");
            element->underline =
                SaxAttrValue(QStringLiteral("font-decoration")) == QLatin1String("underline");
            element->bold = SaxAttrValue(QStringLiteral("font-wight")) == QLatin1String("bold");
            const QString align = SaxAttrValue(QStringLiteral("text-align"));
            element->alignment = align == QLatin1String("right")    ? TAlignment::Right
                                 : align == QLatin1String("center") ? TAlignment::Center
                                                                    : TAlignment::Left;
        }
    } else if (name == QLatin1String("inline-graphic")) {
        if (element) {
            nameElement(QStringLiteral("IMG_"));
            element->text = element->hint =
                UnescapeTemplateText(SaxAttrValue(QStringLiteral("href")));
        }
    } else if (name == QLatin1String("inline-rule")) {
        if (element) {
            nameElement(QStringLiteral("LINE_"));
            element->hint = element->name;
            element->text.clear();
        }
    }
}

void TTemplateReader::startSection()
{
    const QString id = SaxAttrValue(QStringLiteral("ID"));
    if (!IsValidSectionName(id)) {
        stopError = QStringLiteral("Hibás fejezetnév a sablonban: \"%1\"").arg(id);
        section.reset();
        element.reset();
        return;
    }
    currentSection = id;
    inSection = true;
    inElement = false;
    element.reset();
    section.reset();
    if (static_cast<int>(tpl.sections.size()) >= TTemplate::MaxSections) {
        ++droppedSections;
        return;
    }
    TTemplateSection s;
    s.name = s.hint = id;
    s.index = static_cast<int>(tpl.sections.size());
    s.left = SaxAttrInt(QStringLiteral("left"));
    s.top = SaxAttrInt(QStringLiteral("top"));
    s.height = SaxAttrInt(QStringLiteral("height"));
    s.width = SaxAttrInt(QStringLiteral("width"));
    s.borderWidth = SaxAttrInt(QStringLiteral("border-width"));
    s.frame = s.borderWidth > 0;
    s.minSpace = SaxAttrInt(QStringLiteral("minspace"));
    section = std::move(s);
}

void TTemplateReader::startElementBlock()
{
    inElement = true;
    element.reset();
    if (!section)
        return;
    if (static_cast<int>(section->elements.size()) >= TTemplate::MaxElements) {
        ++droppedElements;
        return;
    }
    TTemplateElement e;
    e.left = SaxAttrInt(QStringLiteral("left"));
    e.top = SaxAttrInt(QStringLiteral("top"));
    e.height = SaxAttrInt(QStringLiteral("height"));
    e.width = SaxAttrInt(QStringLiteral("width"));
    e.borderWidth = SaxAttrInt(QStringLiteral("border-width"));
    e.frame = e.borderWidth > 0;
    e.minSpace = SaxAttrInt(QStringLiteral("minspace"));
    e.wordWrap = SaxAttrValue(QStringLiteral("word-wrap")) == QLatin1String("I");
    element = std::move(e);
}

void TTemplateReader::nameElement(const QString &prefix)
{
    element->name = prefix + QString::number(section->index) + QLatin1Char('_') +
                    QString::number(section->elements.size());
}

void TTemplateReader::EndElement(const QString &name)
{
    closed << name;
    if (Stopped())
        return;
    if (name == QLatin1String("block")) {
        endBlock();
    } else if (name == QLatin1String("inline-sequence") ||
               name == QLatin1String("inline-graphic") || name == QLatin1String("inline-rule")) {
        inText = false;
    }
}

void TTemplateReader::endBlock()
{
    if (inSection && !inElement) {
        if (section)
            tpl.sections.push_back(std::move(*section));
        section.reset();
        inSection = false;
        currentSection.clear();
    } else if (currentSection != Mezok && inSection && inElement) {
        if (section && element)
            section->elements.push_back(std::move(*element));
        element.reset();
        inText = inElement = false;
    } else if (currentSection == Mezok) {
        inText = false;
    }
}

void TTemplateReader::Characters(const QString &text, int, int)
{
    if (Stopped())
        return;
    if (currentSection == Mezok) {
        for (const QString &name : SplitFieldList(text.trimmed()))
            tpl.fieldList << UnescapeTemplateText(name);
    } else if (inText && element) {
        // A text holding a double quote arrives in pieces: keep them all.
        rawText += text;
        element->text = element->hint = UnescapeTemplateText(rawText.trimmed());
        if (element->text.startsWith(QLatin1Char('[')))
            nameElement(QStringLiteral("MEZO_"));
    }
}

namespace {

struct FileReading {
    TTemplateLoadResult result;
    bool keepsWhatWasRead = false; // stopped at a bad section: the sections before it stay
};

// Templates and field lists are Windows-1250 throughout, their attributes
// included: the reader's code page 852 is for the older DOS hand-over files.
class AttributesInWindows1250 {
public:
    AttributesInWindows1250() : saved(SaxCodePage) { SaxCodePage = 1250; }
    ~AttributesInWindows1250() { SaxCodePage = saved; }
    AttributesInWindows1250(const AttributesInWindows1250 &) = delete;
    AttributesInWindows1250 &operator=(const AttributesInWindows1250 &) = delete;

private:
    int saved;
};

// Reads one file through the template reader into `tpl`.
FileReading readFile(TTemplate &tpl, const QString &fileName, bool clearing,
                     const QString &closingElement)
{
    TSAXparser parser;
    TTemplateReader reader(tpl, clearing);
    parser.SetContentHandler(&reader);
    try {
        const AttributesInWindows1250 codePage;
        parser.Parse(wz::ResolvePath(fileName));
    } catch (const TSaxFileError &e) {
        return {{false, e.Message()}};
    }
    if (reader.Stopped())
        return {{false, reader.StopError()}, true};
    if (!reader.SawEndOf(closingElement))
        return {{false, QStringLiteral("A sablon file hiányos vagy hibás: %1").arg(fileName)}};
    if (reader.DroppedSections() > 0 || reader.DroppedElements() > 0)
        return {{true, QStringLiteral("A sablonban legfeljebb %1 fejezet és fejezetenként %2 elem "
                                      "lehet: %3 fejezet és %4 elem kimaradt (%5)")
                           .arg(TTemplate::MaxSections)
                           .arg(TTemplate::MaxElements)
                           .arg(reader.DroppedSections())
                           .arg(reader.DroppedElements())
                           .arg(fileName)}};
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

    // Read into a copy: a file that cannot be opened or is cut short leaves
    // the template as it was, unsaved edits included.
    TTemplate loaded = tpl;
    if (!fieldListFile.isEmpty()) {
        const FileReading list = readFile(loaded, fieldListFile, true, QStringLiteral("MEZOK"));
        if (!list.result.ok)
            return list.result;
    }
    loaded.fileName = name;
    const FileReading read = readFile(loaded, templateFile, false, QStringLiteral("root"));
    if (read.result.ok || read.keepsWhatWasRead)
        tpl = std::move(loaded);
    return read.result;
}
