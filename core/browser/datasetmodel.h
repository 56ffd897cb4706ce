#pragma once
// TDataSetModel: a grid's view of one of our datasets (Tunisqldataset,
// TUniSQLQuery, TUniSQLTable). Every list of the system binds its QTableView
// to one of these; QtSql is not used.
//
//     TDataSetModel model;
//     model.SetDataSet(&table);            // the dataset is opened by its owner
//     view->setModel(&model);
//     ...                                   // after the dataset changed:
//     model.Reload();
//     table.SetRecNo(model.RecNoAt(view->currentIndex().row()));
//
// Columns are the dataset's visible fields (fielddisplay.h), headed by their
// display labels; rows are its live records in order. Reload copies the
// display texts of all rows once (the dataset's scroll events are held back
// meanwhile and the current record is kept), so painting never moves the
// dataset's cursor. Reload whenever the dataset was opened, posted, deleted
// or filtered; a dataset being edited keeps the rows it showed.
//
// SetSortField marks the column of that field with a red heading (the others
// black); SetRowColour paints every cell's background (a filtered list is
// yellow).
//
// Grids are read-only unless SetEditableFields names fields of a table
// (TUniSQLTable): a typed value of such a cell is stored at once on the
// record the row shows (Edit, the field set, Post with the table's
// BeforePost), and the row shows what was stored. A store that fails is
// shown in a message and the record is left as it was.

#include "core/sql/unisqldataset.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QPointer>
#include <QStringList>

#include <vector>

namespace wz {

class TDataSetModel : public QAbstractTableModel {
public:
    // A cell shows at most this many characters of its text, then "…".
    static constexpr int kCellTextLimit = 500;

    explicit TDataSetModel(QObject *parent = nullptr);

    void SetDataSet(Tunisqldataset *dataset);
    Tunisqldataset *DataSet() const { return m_dataset; }

    // Takes the dataset's fields and rows anew.
    void Reload();

    // The dataset's record number (RecNo) of a row, 0 for none.
    int RecNoAt(int row) const;
    // Moves the dataset to the record a row shows (when it stands elsewhere).
    void MoveToRow(int row);
    // The row of a record number, -1 when it is not shown.
    int RowOfRecNo(int recNo) const;
    // The row of the dataset's current record, -1 when there is none.
    int CurrentRow() const;
    // The field name shown in a column.
    QString FieldNameAt(int column) const;
    int ColumnOfField(const QString &fieldName) const;

    void SetSortField(const QString &fieldName);
    void SetRowColour(const QColor &colour);
    // Field names compared without regard to case; empty: read-only.
    void SetEditableFields(const QStringList &fieldNames);
    bool IsEditableColumn(int column) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    struct Column {
        QString fieldName;
        QString label;
        bool rightAligned = false;
    };

    QPointer<Tunisqldataset> m_dataset;
    std::vector<Column> m_columns;
    std::vector<int> m_recNos;
    std::vector<QStringList> m_texts;
    QStringList RowTexts();

    QString m_sortField;
    QColor m_rowColour;
    QStringList m_editableFields;
};

} // namespace wz
