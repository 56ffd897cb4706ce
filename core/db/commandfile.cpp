#include "core/db/commandfile.h"

#include <QFile>
#include <QFileInfo>

namespace wz {

CommandTree cmd;

CommandTree::CommandTree()
{
    Clear();
}

void CommandTree::Clear()
{
    m_doc.reset();
    m_doc.append_child("cmd");
}

bool CommandTree::Load(const QString &fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) {
        Clear();
        return false;
    }
    const QByteArray content = f.readAll();
    m_doc.reset();
    const pugi::xml_parse_result r =
        m_doc.load_buffer(content.constData(), static_cast<size_t>(content.size()));
    if (!r || !m_doc.document_element()) {
        Clear();
        return false;
    }
    return true;
}

namespace {

int countNodes(const pugi::xml_node &node)
{
    int n = 0;
    for (const pugi::xml_node &child : node.children())
        n += 1 + countNodes(child);
    return n;
}

} // namespace

int CommandTree::NodeCount() const
{
    // The document itself is not counted, so the empty tree ("cmd" alone) is one.
    return countNodes(m_doc);
}

pugi::xml_node CommandTree::FindFirst(const QString &name) const
{
    const QByteArray wanted = name.toUtf8();
    return m_doc.find_node([&wanted](const pugi::xml_node &n) {
        return n.type() == pugi::node_element && wanted == n.name();
    });
}

QString CommandTree::Attribute(const pugi::xml_node &element, const QString &name)
{
    if (!element)
        return {};
    return QString::fromUtf8(element.attribute(name.toUtf8().constData()).value());
}

bool CommandTree::HasAttribute(const pugi::xml_node &element, const QString &name)
{
    return element && element.attribute(name.toUtf8().constData());
}

QString CommandFileName(const QStringList &arguments)
{
    if (arguments.isEmpty() || !arguments.first().startsWith(QLatin1String("/CMD")))
        return {};
    return arguments.first().mid(5, 200);
}

void LoadCommandFile(const QStringList &arguments)
{
    cmd.Clear();
    const QString name = CommandFileName(arguments);
    if (!name.isEmpty() && QFileInfo::exists(name))
        cmd.Load(name);
}

} // namespace wz
