#include "core/xls/xlslibraryreader.h"

#include "core/xls/xlscells.h"

#include <QFile>

#include <freexl.h>

#include <sys/resource.h>
#include <unistd.h>

namespace wz {

namespace {

constexpr rlim_t kCpuSeconds = 30;
constexpr rlim_t kAddressSpaceBudget = rlim_t(512) << 20;

// Pages mapped now, from /proc/self/statm.
rlim_t mappedBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray first = statm.readLine().split(' ').value(0);
    return rlim_t(first.toULongLong()) * rlim_t(sysconf(_SC_PAGESIZE));
}

void limit(int resource, rlim_t value)
{
    rlimit r{value, value};
    setrlimit(resource, &r);
}

// A cell as text: numbers in the C locale, dates as the library gives them
// ("yyyy-mm-dd").
QString cellText(const void *handle, unsigned int row, unsigned short column)
{
    FreeXL_CellValue cell;
    if (freexl_get_cell_value(handle, row, column, &cell) != FREEXL_OK)
        return QString();
    switch (cell.type) {
    case FREEXL_CELL_INT:
        return QString::number(cell.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return QString::number(cell.value.double_value, 'g', 15);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        return cell.value.text_value ? QString::fromUtf8(cell.value.text_value) : QString();
    default:
        return QString();
    }
}

bool put(std::FILE *out, const QByteArray &bytes)
{
    return std::fwrite(bytes.constData(), 1, size_t(bytes.size()), out) == size_t(bytes.size());
}

} // namespace

void LimitXlsHelper()
{
    limit(RLIMIT_CORE, 0);
    limit(RLIMIT_CPU, kCpuSeconds);
    limit(RLIMIT_AS, mappedBytes() + kAddressSpaceBudget);
}

bool WriteFirstWorksheetFrames(const QString &xlsFile, std::FILE *out)
{
    const void *handle = nullptr;
    struct Closer {
        const void *&h;
        ~Closer()
        {
            if (h)
                freexl_close(h);
        }
    } closer{handle};
    const QByteArray path = QFile::encodeName(xlsFile);
    if (freexl_open(path.constData(), &handle) != FREEXL_OK)
        return false;
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_select_active_worksheet(handle, 0) != FREEXL_OK ||
        freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK)
        return false;
    if (rows > kXlsMaxRows || columns > kXlsMaxColumns)
        return false;
    if (!put(out, XlsFrameHeader(rows, columns)))
        return false;
    quint32 count = 0;
    for (unsigned int r = 0; r < rows; ++r)
        for (unsigned short c = 0; c < columns; ++c) {
            const QString text = cellText(handle, r, c);
            if (text.isEmpty())
                continue;
            if (!put(out, XlsFrameCell(r, c, text)))
                return false;
            ++count;
        }
    return put(out, XlsFrameEnd(count)) && std::fflush(out) == 0;
}

} // namespace wz
