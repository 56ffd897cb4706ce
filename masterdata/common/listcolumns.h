#pragma once
// The columns a master-data list shows of its dataset: which fields, under
// which titles, how wide, and with which text (the chart shows its account
// type as "+" or "-"). The list itself is the shared dataset model
// (core/browser/datasetmodel.h).
//
//     ApplyListColumns(table, {{"GYAZON", "Számla", 14}, {"GYNEV", "Számla megnevezés"}});
//     model->Reload();
//     SizeListColumns(grid, *model, table);

#include "core/browser/fielddisplay.h"

#include <QList>
#include <QString>

class QTableView;

namespace wz {

class TDataSetModel;

struct ListColumn {
    QString field;                // the field shown and sorted by
    QString title;                // column title
    int width = 0;                // in characters; 0: the field's own width
    TFieldDisplays::GetText text; // empty: the field's own text
};

// Shows exactly these fields of the open dataset (in the dataset's order);
// the title of `markedField` gets a "*" after it.
void ApplyListColumns(Tunisqldataset &dataset, const QList<ListColumn> &columns,
                      const QString &markedField = QString());

// Makes the grid's columns as wide as the fields' display widths, and at
// least as wide as their titles.
void SizeListColumns(QTableView *grid, const TDataSetModel &model, Tunisqldataset &dataset);

// A text without its trailing blanks.
QString TrimmedRight(const QString &text);

} // namespace wz
