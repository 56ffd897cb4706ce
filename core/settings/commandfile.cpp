#include "core/settings/commandfile.h"

#include "core/text/codepages.h"
#include "core/text/xmldepth.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <optional>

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
    const QByteArray content = Utf8Xml(f.readAll());
    m_doc.reset();
    const pugi::xml_parse_result r =
        m_doc.load_buffer(content.constData(), static_cast<size_t>(content.size()),
                          pugi::parse_default, pugi::encoding_utf8);
    if (!r || !m_doc.document_element() || !XmlDepthWithin(m_doc)) {
        Clear();
        return false;
    }
    return true;
}

namespace {

class NodeCounter : public pugi::xml_tree_walker {
public:
    int count = 0;
    bool for_each(pugi::xml_node &) override
    {
        ++count;
        return true;
    }
};

} // namespace

int CommandTree::NodeCount() const
{
    // The document itself is not counted, so the empty tree ("cmd" alone) is one.
    NodeCounter counter;
    pugi::xml_node document = m_doc;
    document.traverse(counter);
    return counter.count;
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

namespace wz {

namespace {

// The code page that a file's XML declaration names, when it is one of ours.
std::optional<CodePage> declaredCodePage(const QByteArray &content)
{
    static const QRegularExpression decl(
        QStringLiteral(R"(^\s*<\?xml[^>]*encoding\s*=\s*["']([^"']+)["'])"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = decl.match(QString::fromLatin1(content.left(300)));
    if (!m.hasMatch())
        return std::nullopt;
    QString name = m.captured(1).toLower();
    name.remove(QLatin1Char('-')).remove(QLatin1Char('_'));
    if (name == QLatin1String("windows1250") || name == QLatin1String("cp1250"))
        return CodePage::Windows1250;
    if (name == QLatin1String("iso88592") || name == QLatin1String("latin2"))
        return CodePage::Iso8859_2;
    if (name == QLatin1String("iso88591") || name == QLatin1String("latin1"))
        return CodePage::Iso8859_1;
    if (name == QLatin1String("ibm852") || name == QLatin1String("cp852"))
        return CodePage::Cp852;
    if (name == QLatin1String("utf8"))
        return CodePage::Utf8;
    return std::nullopt;
}

} // namespace

QByteArray Utf8Xml(const QByteArray &content)
{
    if (content.startsWith("\xEF\xBB\xBF"))
        return content.mid(3);
    std::optional<CodePage> cp = declaredCodePage(content);
    // The other programs of the desk write their own code page, declared or not.
    if (!cp && QString::fromUtf8(content).toUtf8() != content)
        cp = CodePage::Windows1250;
    if (!cp || *cp == CodePage::Utf8)
        return content;
    return DecodeText(content, *cp).toUtf8();
}

} // namespace wz
