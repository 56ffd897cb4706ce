#include "core/xls/xlscells.h"

#include <QStringDecoder>

namespace wz {

namespace {

constexpr qsizetype kMaxCellBytes = 3 * 32767 + 16; // a cell's longest text in UTF-8

quint32 cellKey(quint32 row, quint32 column)
{
    return row * kXlsMaxColumns + column;
}

// Reads the frame lines; every step checks where it stands.
class FrameReader {
public:
    explicit FrameReader(const QByteArray &b) : bytes(b) {}

    // The line up to the next "\n" (not included); nothing when none follows.
    std::optional<QByteArray> line()
    {
        const qsizetype end = bytes.indexOf('\n', pos);
        if (end < 0)
            return std::nullopt;
        QByteArray l = bytes.mid(pos, end - pos);
        pos = end + 1;
        return l;
    }

    std::optional<QByteArray> take(qsizetype length)
    {
        if (length < 0 || length > bytes.size() - pos)
            return std::nullopt;
        QByteArray t = bytes.mid(pos, length);
        pos += length;
        return t;
    }

    bool atEnd() const { return pos == bytes.size(); }

private:
    const QByteArray &bytes;
    qsizetype pos = 0;
};

// Digits only, at most nine of them.
std::optional<quint32> number(const QByteArray &text)
{
    if (text.isEmpty() || text.size() > 9)
        return std::nullopt;
    quint32 n = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        n = n * 10 + quint32(c - '0');
    }
    return n;
}

// "<word> <n> <n>" or "<n> <n> <n>": the numbers of a frame line.
std::optional<QList<quint32>> numbers(const QList<QByteArray> &words)
{
    QList<quint32> values;
    for (const QByteArray &w : words) {
        const std::optional<quint32> n = number(w);
        if (!n)
            return std::nullopt;
        values << *n;
    }
    return values;
}

} // namespace

QString XlsWorksheet::Cell(quint32 row, quint32 column) const
{
    if (row >= rows || column >= columns)
        return QString();
    return cells.value(cellKey(row, column));
}

QByteArray XlsFrameHeader(quint32 rows, quint32 columns)
{
    return "WZXLS1 " + QByteArray::number(rows) + ' ' + QByteArray::number(columns) + '\n';
}

QByteArray XlsFrameCell(quint32 row, quint32 column, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    return QByteArray::number(row) + ' ' + QByteArray::number(column) + ' ' +
           QByteArray::number(utf8.size()) + '\n' + utf8 + '\n';
}

QByteArray XlsFrameEnd(quint32 cells)
{
    return "END " + QByteArray::number(cells) + '\n';
}

std::optional<XlsWorksheet> DecodeXlsFrames(const QByteArray &frames)
{
    FrameReader in(frames);
    const std::optional<QByteArray> head = in.line();
    if (!head)
        return std::nullopt;
    const QList<QByteArray> headWords = head->split(' ');
    if (headWords.size() != 3 || headWords.first() != "WZXLS1")
        return std::nullopt;
    const std::optional<QList<quint32>> size = numbers(headWords.mid(1));
    if (!size || size->at(0) > kXlsMaxRows || size->at(1) > kXlsMaxColumns)
        return std::nullopt;
    XlsWorksheet sheet;
    sheet.rows = size->at(0);
    sheet.columns = size->at(1);
    std::optional<quint32> previous;
    for (;;) {
        const std::optional<QByteArray> l = in.line();
        if (!l)
            return std::nullopt;
        const QList<QByteArray> words = l->split(' ');
        if (words.size() == 2 && words.first() == "END") {
            const std::optional<quint32> count = number(words.at(1));
            if (!count || *count != quint32(sheet.cells.size()) || !in.atEnd())
                return std::nullopt;
            return sheet;
        }
        const std::optional<QList<quint32>> cell =
            words.size() == 3 ? numbers(words) : std::nullopt;
        if (!cell)
            return std::nullopt;
        const quint32 row = cell->at(0), column = cell->at(1), length = cell->at(2);
        if (row >= sheet.rows || column >= sheet.columns || length > kMaxCellBytes)
            return std::nullopt;
        const quint32 key = cellKey(row, column);
        if (previous && key <= *previous)
            return std::nullopt;
        previous = key;
        const std::optional<QByteArray> utf8 = in.take(length);
        const std::optional<QByteArray> end = in.take(1);
        if (!utf8 || !end || *end != "\n")
            return std::nullopt;
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = decoder.decode(*utf8);
        if (decoder.hasError())
            return std::nullopt;
        sheet.cells.insert(key, std::move(text));
    }
}

} // namespace wz
