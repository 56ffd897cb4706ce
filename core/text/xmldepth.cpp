#include "core/text/xmldepth.h"

namespace wz {

namespace {

class DepthCheck : public pugi::xml_tree_walker {
public:
    explicit DepthCheck(int limit) : m_limit(limit) {}
    bool for_each(pugi::xml_node &) override
    {
        // depth() is 0 for the children of the node walked.
        m_within = depth() < m_limit;
        return m_within;
    }
    bool within() const { return m_within; }

private:
    int m_limit;
    bool m_within = true;
};

} // namespace

bool XmlDepthWithin(const pugi::xml_node &root, int limit)
{
    DepthCheck check(limit);
    pugi::xml_node node = root;
    node.traverse(check);
    return check.within();
}

} // namespace wz
