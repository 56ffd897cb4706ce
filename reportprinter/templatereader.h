// Reads page templates and field lists into the in-memory template, event by
// event from the lenient XML reader, and loads a template with its field
// list from their files.
#pragma once

#include "core/text/saxparser.h"
#include "reportprinter/reporttemplate.h"

#include <QSet>

#include <optional>

class TTemplateReader : public TSaxContentHandler {
public:
    TTemplateReader(TTemplate &tpl, bool clearing);

    void StartDocument() override;
    void EndDocument() override;
    void StartElement(const QString &name, const TSaxAttributes &attributes) override;
    void EndElement(const QString &name) override;
    void Characters(const QString &text, int start, int length) override;

    // A section name that is not an identifier stopped the reading.
    bool Stopped() const { return !stopError.isEmpty(); }
    QString StopError() const { return stopError; }
    // The document's closing tag ("root" of a template, "MEZOK" of a field
    // list) was met: the file was not cut short.
    bool SawEndOf(const QString &element) const;
    // Sections and elements beyond the template's room, left out.
    int DroppedSections() const { return droppedSections; }
    int DroppedElements() const { return droppedElements; }

private:
    void startSection();
    void startElementBlock();
    void endBlock();
    void nameElement(const QString &prefix);

    TTemplate &tpl;
    bool clearing;
    QString currentSection;
    bool inSection = false, inElement = false, inText = false;
    std::optional<TTemplateSection> section;
    std::optional<TTemplateElement> element;
    QString rawText;
    QSet<QString> closed;
    QString stopError;
    int droppedSections = 0, droppedElements = 0;
};

struct TTemplateLoadResult {
    bool ok = true; // false: nothing is to be printed from the template
    QString error;  // a message to show (also with ok, when parts were left out)
};

// Loads a template and its field list: a name holding ".FRM" is the template
// and the same name with ".DEF" the field list (and the other way round); any
// other name is read without a field list and without clearing. Files are
// found without regard to letter case. A file that cannot be opened or is cut
// short leaves the template as it was; a bad section name keeps the sections
// read before it.
TTemplateLoadResult LoadTemplate(TTemplate &tpl, const QString &name);
