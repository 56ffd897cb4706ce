#include "masterdata/events/eventtree.h"

namespace wz {

QList<int> EventTreeParents(const QList<EventTreeRow> &rows)
{
    QList<int> parents;
    // Rows in display order (each after its parent's last descendant).
    QList<int> display;
    auto lastDescendantPos = [&](int node) {
        // Position in `display` after which a new child of `node` goes.
        qsizetype pos = node < 0 ? display.size() - 1 : display.indexOf(node);
        if (node < 0)
            return pos;
        for (qsizetype i = pos + 1; i < display.size(); ++i) {
            int p = parents[display[i]];
            while (p >= 0 && p != node)
                p = parents[p];
            if (p != node)
                break;
            pos = i;
        }
        return pos;
    };

    QString prevOwner, prevId;
    int previous = -1, parent = -1;
    for (int i = 0; i < rows.size(); ++i) {
        const EventTreeRow &r = rows[i];
        if (r.owner == prevOwner) {
            // a sibling of the previous node
        } else if (i > 0 && r.owner == prevId) {
            parent = previous;
        } else {
            parent = -1;
            for (qsizetype d = display.size() - 1; d >= 0; --d) {
                if (rows[display[d]].id == r.owner) {
                    parent = display[d];
                    break;
                }
            }
        }
        parents.append(parent);
        display.insert(lastDescendantPos(parent) + 1, i);
        prevOwner = r.owner;
        prevId = r.id;
        previous = i;
    }
    return parents;
}

QString EventIdOfNodeText(const QString &text)
{
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    QString id = blank < 0 ? text : text.left(blank);
    const qsizetype slash = id.indexOf(QLatin1Char('/'));
    if (slash >= 0)
        id = id.mid(slash + 1);
    return id;
}

} // namespace wz
