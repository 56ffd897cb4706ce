#pragma once
// Outside XML (command files, the answers of the online-invoice service) is
// read into trees that the readers walk; a tree nested deeper than any real
// document of ours is refused before anything walks it.

#include <pugixml.hpp>

namespace wz {

// Levels of nesting below the document, elements and their text included.
inline constexpr int MaxXmlDepth = 64;

// Whether nothing in the tree lies more than `limit` levels below `root`.
// Walks without recursion, so any tree can be checked.
bool XmlDepthWithin(const pugi::xml_node &root, int limit = MaxXmlDepth);

} // namespace wz
