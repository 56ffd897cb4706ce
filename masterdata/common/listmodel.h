#pragma once
// TMasterListModel: the read-only list of a master-data form over one of our
// datasets. Each column names the field it shows (and sorts by) and may
// give its own text for a row (the chart shows "+"/"-" for the account
// type and indents the codes).
//
//     model.SetColumns({{"GYAZON", "Számla", 14}, {"GYNEV", "Számla megnevezés"}});
//     model.SetDataSet(&table);
//     model.Reload();                       // after every open, post or delete
//     table.SetRecNo(model.RecNoAt(row));
//
// Reload walks the dataset once, copies every row's texts and puts the
// cursor back where it was, so painting never moves the dataset.

#include "core/sql/unisqldataset.h"

#include <QAbstractTableModel>
#include <QList>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <vector>

namespace wz {

struct ListColumn {
    QString field; // the field shown and sorted by
    QString title; // column title
    int width = 0; // in characters; 0: the field's own width
    // The text of the current row; empty: the field's text, trailing blanks dropped.
    std::function<QString(Tunisqldataset &)> text;
};

class TMasterListModel : public QAbstractTableModel {
public:
    explicit TMasterListModel(QObject *parent = nullptr);

    void SetDataSet(Tunisqldataset *dataset) { m_dataset = dataset; }
    Tunisqldataset *DataSet() const { return m_dataset; }
    void SetColumns(QList<ListColumn> columns);
    const QList<ListColumn> &Columns() const { return m_columns; }

    // Copies the rows anew from the dataset (nothing when it is closed).
    void Reload();

    int RecNoAt(int row) const;      // 0 for no row
    int RowOfRecNo(int recNo) const; // -1 when not shown
    // A column title marked as the sort column ("Sorszám*"); empty: none.
    void SetSortMark(const QString &field);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QPointer<Tunisqldataset> m_dataset;
    QList<ListColumn> m_columns;
    std::vector<int> m_recNos;
    std::vector<QStringList> m_texts;
    QString m_sortMark;
};

// A text field's value without its trailing blanks.
QString TrimmedRight(const QString &text);

} // namespace wz
