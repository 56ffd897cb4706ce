#pragma once
// The column titles a grid cuts: a column narrower than its title's text
// with the header's margins on both sides.

#include <QHeaderView>
#include <QStringList>
#include <QStyle>
#include <QTableView>

namespace wztest {

inline QStringList CutTitles(const QTableView *grid)
{
    const QHeaderView *header = grid->horizontalHeader();
    const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    QStringList cut;
    for (int column = 0; column < header->count(); ++column) {
        if (header->isSectionHidden(column))
            continue;
        const QString title = header->model()->headerData(column, Qt::Horizontal).toString();
        if (header->sectionSize(column) < header->fontMetrics().horizontalAdvance(title) + margins)
            cut << title;
    }
    return cut;
}

} // namespace wztest
