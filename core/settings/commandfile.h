#pragma once
// The XML command file that another program may name on the command line
// ("/CMD" and one separator character before the file name). Other parts read
// its elements and empty the tree once they have acted on it.

#include <QString>
#include <QStringList>

#include <pugixml.hpp>

namespace wz {

class CommandTree {
public:
    CommandTree();

    // Replaces the tree with the file's content. False (and an empty tree)
    // when the file is missing, is not well-formed XML or is nested deeper
    // than MaxXmlDepth (core/text/xmldepth.h).
    bool Load(const QString &fileName);
    // The empty tree: only its root element "cmd".
    void Clear();

    int NodeCount() const;
    // A command file was loaded: the tree holds more than its root.
    bool IsLoaded() const { return NodeCount() > 1; }

    // First element of the name at any depth, depth first in document order,
    // exact (case-sensitive) comparison; a null node when there is none.
    pugi::xml_node FindFirst(const QString &name) const;
    // Attribute of the element by exact name as text; empty when either is missing.
    static QString Attribute(const pugi::xml_node &element, const QString &name);
    static bool HasAttribute(const pugi::xml_node &element, const QString &name);

    const pugi::xml_document &Document() const { return m_doc; }

private:
    pugi::xml_document m_doc;
};

// The file's bytes as UTF-8 for the parser: a file in one of the code pages of
// the desk (named by its XML declaration, or Windows-1250 when it is no valid
// UTF-8) is converted.
QByteArray Utf8Xml(const QByteArray &content);

// The program-wide command tree.
extern CommandTree cmd;

// The command file's name from the program's arguments (without the program
// itself): the first argument when it begins with "/CMD" (exact case), from
// its 6th character, at most 200 characters; else empty.
QString CommandFileName(const QStringList &arguments);

// Loads the command file named by the arguments into `cmd` (an empty tree
// when there is none or it cannot be read).
void LoadCommandFile(const QStringList &arguments);

} // namespace wz
