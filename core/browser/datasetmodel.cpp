#include "core/browser/datasetmodel.h"

#include "core/browser/fielddisplay.h"
#include "core/browser/quietscroll.h"
#include "core/forms/messages.h"
#include "core/sql/sqlerror.h"
#include "core/sql/unisqltable.h"

#include <QBrush>

namespace wz {

TDataSetModel::TDataSetModel(QObject *parent) : QAbstractTableModel(parent)
{
}

void TDataSetModel::SetDataSet(Tunisqldataset *dataset)
{
    m_dataset = dataset;
    Reload();
}

void TDataSetModel::Reload()
{
    Tunisqldataset *ds = m_dataset;
    if (ds && ds->Active() && ds->State() != TDataSetState::Browse)
        return; // a record is being edited: moving would post or drop it
    beginResetModel();
    m_columns.clear();
    m_recNos.clear();
    m_texts.clear();
    if (ds && ds->Active()) {
        const std::vector<TSqlField *> fields = VisibleFields(*ds);
        const TFieldDisplays &displays = FieldDisplays(*ds);
        for (TSqlField *f : fields)
            m_columns.push_back(
                {f->FieldName(), displays.DisplayLabel(*f),
                 f->DataType() == TFieldType::Integer || f->DataType() == TFieldType::Float});
        const QuietScroll quiet(*ds);
        const int current = ds->RecNo();
        const bool eof = ds->Eof();
        for (ds->First(); !ds->Eof(); ds->Next()) {
            m_recNos.push_back(ds->RecNo());
            m_texts.push_back(RowTexts());
        }
        if (current > 0) {
            ds->SetRecNo(current);
            if (eof) // keep an Eof the owner had reached
                ds->Next();
        } else {
            ds->First();
        }
    }
    endResetModel();
}

QStringList TDataSetModel::RowTexts()
{
    QStringList texts;
    texts.reserve(int(m_columns.size()));
    for (const Column &c : m_columns)
        texts << DisplayText(m_dataset->FieldByName(c.fieldName));
    return texts;
}

int TDataSetModel::RecNoAt(int row) const
{
    return row >= 0 && row < int(m_recNos.size()) ? m_recNos[size_t(row)] : 0;
}

void TDataSetModel::MoveToRow(int row)
{
    const int recNo = RecNoAt(row);
    if (m_dataset && recNo > 0 && recNo != m_dataset->RecNo())
        m_dataset->SetRecNo(recNo);
}

int TDataSetModel::RowOfRecNo(int recNo) const
{
    for (size_t i = 0; i < m_recNos.size(); ++i)
        if (m_recNos[i] == recNo)
            return int(i);
    return -1;
}

int TDataSetModel::CurrentRow() const
{
    return m_dataset && m_dataset->Active() ? RowOfRecNo(m_dataset->RecNo()) : -1;
}

QString TDataSetModel::FieldNameAt(int column) const
{
    return column >= 0 && column < int(m_columns.size()) ? m_columns[size_t(column)].fieldName
                                                         : QString();
}

int TDataSetModel::ColumnOfField(const QString &fieldName) const
{
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].fieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

void TDataSetModel::SetSortField(const QString &fieldName)
{
    m_sortField = fieldName;
    if (!m_columns.empty())
        emit headerDataChanged(Qt::Horizontal, 0, int(m_columns.size()) - 1);
}

void TDataSetModel::SetRowColour(const QColor &colour)
{
    m_rowColour = colour;
    if (!m_recNos.empty() && !m_columns.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                         {Qt::BackgroundRole});
}

void TDataSetModel::SetEditableFields(const QStringList &fieldNames)
{
    m_editableFields = fieldNames;
}

bool TDataSetModel::IsEditableColumn(int column) const
{
    return dynamic_cast<TUniSQLTable *>(m_dataset.data()) &&
           m_editableFields.contains(FieldNameAt(column), Qt::CaseInsensitive);
}

Qt::ItemFlags TDataSetModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && IsEditableColumn(index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

bool TDataSetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.row() >= rowCount() ||
        !IsEditableColumn(index.column()))
        return false;
    auto *table = static_cast<TUniSQLTable *>(m_dataset.data());
    const QString text = value.toString();
    const size_t row = size_t(index.row());
    try {
        MoveToRow(index.row());
        if (table->FieldByName(FieldNameAt(index.column())).AsString() == text)
            return true;
        table->Edit();
        table->FieldByName(FieldNameAt(index.column())).SetAsString(text);
        table->Post();
    } catch (const EMessageError &e) {
        table->Cancel();
        ShowError(e.Message());
        return false;
    }
    // BeforePost may have changed other fields of the row as well.
    m_texts[row] = RowTexts();
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
    return true;
}

int TDataSetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_recNos.size());
}

int TDataSetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant TDataSetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    switch (role) {
    case Qt::DisplayRole: {
        // A long text (a TEXT column) is cut for the cell only.
        const QString text = m_texts[size_t(index.row())].value(index.column());
        return text.size() > kCellTextLimit ? text.left(kCellTextLimit) + QChar(0x2026) : text;
    }
    case Qt::EditRole:
        return m_texts[size_t(index.row())].value(index.column());
    case Qt::TextAlignmentRole:
        return m_columns[size_t(index.column())].rightAligned
                   ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter))
                   : QVariant(int(Qt::AlignLeft | Qt::AlignVCenter));
    case Qt::BackgroundRole:
        return m_rowColour.isValid() ? QVariant(QBrush(m_rowColour)) : QVariant();
    default:
        return {};
    }
}

QVariant TDataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    const Column &c = m_columns[size_t(section)];
    if (role == Qt::DisplayRole)
        return c.label;
    if (role == Qt::ForegroundRole)
        return QBrush(!m_sortField.isEmpty() &&
                              c.fieldName.compare(m_sortField, Qt::CaseInsensitive) == 0
                          ? Qt::red
                          : Qt::black);
    return {};
}

} // namespace wz
