// The page template in memory: ordered sections (the report's bands) with
// their elements, the orientation and the field list. The merge prints from
// it; the template editor shows and changes it.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

enum class TOrientation { Portrait, Landscape };
enum class TElementKind { Unknown, Text, DataField, Picture, Line };
enum class TAlignment { Left, Right, Center };

struct TTemplateElement {
    QString name;                                 // its first letters tell the kind
    int left = 0, top = 0, width = 0, height = 0; // design pixels, relative to the section
    int borderWidth = 0;
    bool frame = false;
    int minSpace = 0; // kept, not used for elements
    bool wordWrap = false;
    QString fontName = QStringLiteral("MS Sans Serif");
    int fontSize = 8;
    bool bold = false, italic = false, underline = false;
    TAlignment alignment = TAlignment::Left;
    QString text;
    QString hint;
    bool selected = false;

    TElementKind Kind() const;
};

struct TTemplateSection {
    QString name; // identifier; band names of the data file refer to it
    QString hint;
    int index = 0;
    int left = 0, top = 0, width = 0, height = 0; // design pixels
    int borderWidth = 0;
    bool frame = false;
    int minSpace = 0; // millimetres
    std::vector<TTemplateElement> elements;
};

class TTemplate {
public:
    static constexpr int MaxSections = 100;
    static constexpr int MaxElements = 180;

    TOrientation orientation = TOrientation::Portrait;
    std::vector<TTemplateSection> sections;
    QStringList fieldList = DefaultFieldList();
    QString fileName;

    static QStringList DefaultFieldList();

    // Sections and elements freed, portrait, field list emptied.
    void Clear();
    // The section of that exact name (letter case included); the last one
    // when several have it; nullptr when none.
    const TTemplateSection *FindSection(const QString &name) const;
};

// A letter or "_" first, then letters, digits and "_".
bool IsValidSectionName(const QString &name);

// The field-list text split at commas: every entry up to a comma is one name,
// splitting stops at the first empty entry, text after the last comma is
// dropped.
QStringList SplitFieldList(const QString &text);

// Texts in a template or field list file (element texts, field names, font
// and picture names): "&", the double quote and "<" are written as "&amp;",
// "&quot;" and "&lt;", which the reader would otherwise take for the end of
// a quoted run or the start of a tag; the reader turns them (and "&gt;",
// "&apos;") back. Any other "&" stays as it stands.
QString EscapeTemplateText(const QString &text);
QString UnescapeTemplateText(const QString &text);
