#pragma once
// Reading the online-invoice answers by namespace URI and local name. The
// service chooses its prefixes freely (the common namespace may be the default
// one, the others ns2, ns3 ...), so no lookup here ever looks at a prefix.

#include <QString>

#include <pugixml.hpp>

#include <vector>

namespace navxml {

inline constexpr const char *kApi = "http://schemas.nav.gov.hu/OSA/3.0/api";
inline constexpr const char *kCommon = "http://schemas.nav.gov.hu/NTCA/1.0/common";
inline constexpr const char *kBase = "http://schemas.nav.gov.hu/OSA/3.0/base";
inline constexpr const char *kData = "http://schemas.nav.gov.hu/OSA/3.0/data";

// The namespace URI an element's name is bound to (empty when none).
std::string NamespaceUri(pugi::xml_node element);

// True when the element has this namespace URI and local name.
bool Is(pugi::xml_node element, const char *ns, const char *local);

// The first descendant of that name, depth first (children in order, each
// child's subtree before the next child); null when there is none.
pugi::xml_node First(pugi::xml_node below, const char *ns, const char *local);

// Every descendant of that name, in document order.
std::vector<pugi::xml_node> All(pugi::xml_node below, const char *ns, const char *local);

// The first direct child of that name.
pugi::xml_node Child(pugi::xml_node parent, const char *ns, const char *local);

// The element's text as Unicode (empty for a null node).
QString Text(pugi::xml_node element);

// Text of the first descendant of that name (empty when absent).
QString FirstText(pugi::xml_node below, const char *ns, const char *local);

} // namespace navxml
