#include "masterdata/common/listcolumns.h"

#include "core/browser/datasetmodel.h"
#include "core/forms/formwidgets.h"

#include <QHeaderView>
#include <QTableView>

namespace wz {

QString TrimmedRight(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return text.left(end);
}

void ApplyListColumns(Tunisqldataset &dataset, const QList<ListColumn> &columns,
                      const QString &markedField)
{
    TFieldDisplays &displays = FieldDisplays(dataset);
    for (int i = 0; i < dataset.FieldCount(); ++i)
        displays.SetVisible(dataset.Fields(i).FieldName(), false);
    for (const ListColumn &c : columns) {
        displays.SetVisible(c.field, true);
        const bool marked =
            !markedField.isEmpty() && c.field.compare(markedField, Qt::CaseInsensitive) == 0;
        displays.SetDisplayLabel(c.field, marked ? c.title + QLatin1Char('*') : c.title);
        if (c.width > 0)
            displays.SetDisplayWidth(c.field, c.width);
        displays.SetGetText(c.field, c.text);
    }
}

void SizeListColumns(QTableView *grid, const TDataSetModel &model, Tunisqldataset &dataset)
{
    const int digit = grid->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    const TFieldDisplays &displays = FieldDisplays(dataset);
    for (int column = 0; column < model.columnCount(); ++column)
        if (TSqlField *field = dataset.FindField(model.FieldNameAt(column)))
            grid->setColumnWidth(column, digit * displays.DisplayWidth(*field) + 8);
    FitColumnTitles(grid);
    grid->horizontalHeader()->setStretchLastSection(true);
}

} // namespace wz
