#pragma once
// How the event tree is laid out from the year's event rows (ordered by
// owner and id): each row hangs under the previous row's parent when it has
// the same owner, under the previous row when that row owns it, and else
// under the last node shown whose id is its owner (or under the root).
// An event whose parent comes later in that order therefore hangs under the
// root.

#include <QList>
#include <QString>

namespace wz {

struct EventTreeRow {
    QString owner, id;
};

// The parent of each row: the index of the parent row, -1 for the root.
QList<int> EventTreeParents(const QList<EventTreeRow> &rows);

// The id a node's text chooses: the text up to its first blank, and of that
// the part after its first "/" when it has one (the root gives nothing).
QString EventIdOfNodeText(const QString &text);

} // namespace wz
