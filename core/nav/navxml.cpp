#include "core/nav/navxml.h"

#include <cstring>
#include <string_view>

namespace navxml {

namespace {

std::string_view prefixOf(const char *name)
{
    const char *colon = std::strchr(name, ':');
    return colon ? std::string_view(name, size_t(colon - name)) : std::string_view();
}

std::string_view localOf(const char *name)
{
    const char *colon = std::strchr(name, ':');
    return colon ? std::string_view(colon + 1) : std::string_view(name);
}

} // namespace

std::string NamespaceUri(pugi::xml_node element)
{
    const std::string_view prefix = prefixOf(element.name());
    const std::string attr = prefix.empty() ? std::string("xmlns") : "xmlns:" + std::string(prefix);
    for (pugi::xml_node n = element; n && n.type() == pugi::node_element; n = n.parent()) {
        if (pugi::xml_attribute a = n.attribute(attr.c_str()))
            return a.value();
    }
    return {};
}

bool Is(pugi::xml_node element, const char *ns, const char *local)
{
    return element.type() == pugi::node_element && localOf(element.name()) == local &&
           NamespaceUri(element) == ns;
}

pugi::xml_node First(pugi::xml_node below, const char *ns, const char *local)
{
    for (pugi::xml_node c = below.first_child(); c; c = c.next_sibling()) {
        if (Is(c, ns, local))
            return c;
        if (pugi::xml_node found = First(c, ns, local))
            return found;
    }
    return {};
}

namespace {

void collect(pugi::xml_node below, const char *ns, const char *local,
             std::vector<pugi::xml_node> &out)
{
    for (pugi::xml_node c = below.first_child(); c; c = c.next_sibling()) {
        if (Is(c, ns, local))
            out.push_back(c);
        collect(c, ns, local, out);
    }
}

} // namespace

std::vector<pugi::xml_node> All(pugi::xml_node below, const char *ns, const char *local)
{
    std::vector<pugi::xml_node> out;
    collect(below, ns, local, out);
    return out;
}

pugi::xml_node Child(pugi::xml_node parent, const char *ns, const char *local)
{
    for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling()) {
        if (Is(c, ns, local))
            return c;
    }
    return {};
}

QString Text(pugi::xml_node element)
{
    return element ? QString::fromUtf8(element.text().get()) : QString();
}

QString FirstText(pugi::xml_node below, const char *ns, const char *local)
{
    return Text(First(below, ns, local));
}

} // namespace navxml
