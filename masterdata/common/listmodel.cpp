#include "masterdata/common/listmodel.h"

namespace wz {

QString TrimmedRight(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return text.left(end);
}

TMasterListModel::TMasterListModel(QObject *parent) : QAbstractTableModel(parent)
{
}

void TMasterListModel::SetColumns(QList<ListColumn> columns)
{
    beginResetModel();
    m_columns = std::move(columns);
    m_texts.clear();
    m_recNos.clear();
    endResetModel();
}

void TMasterListModel::Reload()
{
    beginResetModel();
    m_texts.clear();
    m_recNos.clear();
    if (m_dataset && m_dataset->Active() && !m_dataset->IsEmpty()) {
        Tunisqldataset &data = *m_dataset;
        // Reading the rows must not look like the user moving in the list.
        const auto scroll = std::exchange(data.AfterScroll, nullptr);
        const auto before = std::exchange(data.BeforeScroll, nullptr);
        const int current = data.RecNo();
        for (data.First(); !data.Eof(); data.Next()) {
            QStringList row;
            for (const ListColumn &c : m_columns) {
                if (c.text)
                    row << c.text(data);
                else if (TSqlField *f = data.FindField(c.field))
                    row << TrimmedRight(f->AsString());
                else
                    row << QString();
            }
            m_texts.push_back(row);
            m_recNos.push_back(data.RecNo());
        }
        data.SetRecNo(current);
        data.AfterScroll = scroll;
        data.BeforeScroll = before;
    }
    endResetModel();
}

int TMasterListModel::RecNoAt(int row) const
{
    if (row < 0 || row >= int(m_recNos.size()))
        return 0;
    return m_recNos[size_t(row)];
}

int TMasterListModel::RowOfRecNo(int recNo) const
{
    for (size_t i = 0; i < m_recNos.size(); ++i)
        if (m_recNos[i] == recNo)
            return int(i);
    return -1;
}

void TMasterListModel::SetSortMark(const QString &field)
{
    m_sortMark = field;
    if (!m_columns.isEmpty())
        emit headerDataChanged(Qt::Horizontal, 0, int(m_columns.size()) - 1);
}

int TMasterListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_texts.size());
}

int TMasterListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant TMasterListModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= int(m_texts.size()))
        return QVariant();
    const QStringList &row = m_texts[size_t(index.row())];
    return index.column() < row.size() ? row.at(index.column()) : QString();
}

QVariant TMasterListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role != Qt::DisplayRole)
        return QVariant();
    const ListColumn &c = m_columns.at(section);
    if (!m_sortMark.isEmpty() && c.field.compare(m_sortMark, Qt::CaseInsensitive) == 0)
        return c.title + QLatin1Char('*');
    return c.title;
}

} // namespace wz
