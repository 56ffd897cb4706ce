#include "core/workbook/workbooksheet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <xlsxwriter.h>
#include <zip.h>

#include <algorithm>
#include <cstdio>

namespace wz {

void TWorkbookSheet::SetText(int column, int row, int style, const QString &text)
{
    if (text.isEmpty()) {
        m_cells.erase({row, column});
        return;
    }
    m_cells[{row, column}] = TWorkbookCell{style, false, text, 0};
}

void TWorkbookSheet::SetNumber(int column, int row, int style, double number, const QString &text)
{
    m_cells[{row, column}] = TWorkbookCell{style, true, text, number};
}

void TWorkbookSheet::Merge(int row, int firstColumn, int lastColumn)
{
    // A spreadsheet refuses overlapping areas: the newer one wins.
    std::erase_if(m_merges, [&](const TWorkbookMerge &m) {
        return m.row == row && m.firstColumn <= lastColumn && firstColumn <= m.lastColumn;
    });
    m_merges.push_back({row, firstColumn, lastColumn});
}

QString TWorkbookSheet::CellText(int column, int row) const
{
    const TWorkbookCell *c = Cell(column, row);
    return c ? c->text : QString();
}

const TWorkbookCell *TWorkbookSheet::Cell(int column, int row) const
{
    const auto it = m_cells.find({row, column});
    return it == m_cells.end() ? nullptr : &it->second;
}

void TWorkbookSheet::FitColumnWidths()
{
    std::map<int, qsizetype> longest;
    for (const auto &[key, cell] : m_cells)
        longest[key.second] = std::max(longest[key.second], cell.text.size());
    for (const auto &[column, length] : longest)
        SetColumnWidth(column, int(length + 1) * 256);
}

std::optional<int> TWorkbookSheet::ColumnWidth(int column) const
{
    const auto it = m_widths.find(column);
    if (it == m_widths.end())
        return std::nullopt;
    return it->second;
}

namespace {

uint8_t workbookAlign(TWorkbookAlign align)
{
    switch (align) {
    case TWorkbookAlign::Left:
        return LXW_ALIGN_LEFT;
    case TWorkbookAlign::Center:
        return LXW_ALIGN_CENTER;
    case TWorkbookAlign::Right:
        return LXW_ALIGN_RIGHT;
    case TWorkbookAlign::General:
        break;
    }
    return LXW_ALIGN_NONE;
}

// A sheet name the spreadsheet accepts: no []:*?/\, at most 31 characters.
QString workbookSheetName(const QString &name)
{
    QString n = name;
    for (QChar &c : n)
        if (QStringLiteral("[]:*?/\\").contains(c))
            c = QLatin1Char('_');
    n = n.left(31);
    return n.isEmpty() ? QStringLiteral("Sheet1") : n;
}

QString workbookError(lxw_error e)
{
    return QString::fromUtf8(lxw_strerror(e));
}

// The writing library keeps a font's character set but does not write it:
// the sets go into the fonts of the style part afterwards.
bool workbookFontCharsets(const QByteArray &path, const std::vector<TWorkbookStyle> &styles)
{
    std::map<QString, int> charsets;
    for (const TWorkbookStyle &s : styles)
        if (s.charset != 0)
            charsets[s.font] = s.charset;
    if (charsets.empty())
        return true;
    int error = 0;
    zip_t *archive = zip_open(path.constData(), 0, &error);
    if (!archive)
        return false;
    const char *part = "xl/styles.xml";
    zip_stat_t st;
    QByteArray xml;
    if (zip_stat(archive, part, 0, &st) == 0) {
        if (zip_file_t *f = zip_fopen(archive, part, 0)) {
            xml.resize(qsizetype(st.size));
            const zip_int64_t n = zip_fread(f, xml.data(), st.size);
            zip_fclose(f);
            xml.resize(n < 0 ? 0 : qsizetype(n));
        }
    }
    if (xml.isEmpty()) {
        zip_discard(archive);
        return false;
    }
    for (const auto &[font, charset] : charsets) {
        const QByteArray name = "<name val=\"" + font.toHtmlEscaped().toUtf8() + "\"/>";
        xml.replace(name, name + "<charset val=\"" + QByteArray::number(charset) + "\"/>");
    }
    // The archive copies the buffer when it is closed; it lives until then.
    zip_source_t *source = zip_source_buffer(archive, xml.constData(), zip_uint64_t(xml.size()), 0);
    const zip_int64_t index = zip_name_locate(archive, part, 0);
    if (!source || index < 0 || zip_file_replace(archive, zip_uint64_t(index), source, 0) < 0) {
        if (source)
            zip_source_free(source);
        zip_discard(archive);
        return false;
    }
    return zip_close(archive) == 0;
}

} // namespace

bool WriteWorkbookFile(const TWorkbookSheet &sheet, const QString &fileName, QString &error)
{
    const QFileInfo target(fileName);
    const QString temporary = target.absoluteDir().filePath(
        QStringLiteral(".~") + target.fileName() + QStringLiteral(".tmp"));
    const QByteArray temporaryPath = QFile::encodeName(temporary);
    lxw_workbook *workbook = workbook_new(temporaryPath.constData());
    if (!workbook) {
        error = QStringLiteral("A munkafüzet nem hozható létre: ") + fileName;
        return false;
    }
    lxw_worksheet *ws =
        workbook_add_worksheet(workbook, workbookSheetName(sheet.Name()).toUtf8().constData());
    std::vector<TWorkbookStyle> styles = sheet.Styles;
    if (styles.empty())
        styles.push_back(TWorkbookStyle{});
    std::vector<lxw_format *> formats;
    for (const TWorkbookStyle &d : styles) {
        lxw_format *f = workbook_add_format(workbook);
        if (d.align != TWorkbookAlign::General)
            format_set_align(f, workbookAlign(d.align));
        format_set_font_name(f, d.font.toUtf8().constData());
        format_set_font_size(f, d.size);
        if (d.bold)
            format_set_bold(f);
        if (d.charset != 0)
            format_set_font_charset(f, uint8_t(d.charset));
        if (!d.numberFormat.isEmpty())
            format_set_num_format(f, d.numberFormat.toUtf8().constData());
        formats.push_back(f);
    }
    auto format = [&formats](int style) {
        return formats.at(size_t(style >= 0 && size_t(style) < formats.size() ? style : 0));
    };

    lxw_error e = LXW_NO_ERROR;
    for (const TWorkbookMerge &m : sheet.Merges()) {
        const TWorkbookCell *c = sheet.Cell(m.firstColumn, m.row);
        e = worksheet_merge_range(ws, lxw_row_t(m.row), lxw_col_t(m.firstColumn), lxw_row_t(m.row),
                                  lxw_col_t(m.lastColumn), "", format(c ? c->style : 0));
        if (e != LXW_NO_ERROR)
            break;
    }
    for (auto it = sheet.Cells().begin(); e == LXW_NO_ERROR && it != sheet.Cells().end(); ++it) {
        const auto [row, column] = it->first;
        const TWorkbookCell &c = it->second;
        e = c.isNumber ? worksheet_write_number(ws, lxw_row_t(row), lxw_col_t(column), c.number,
                                                format(c.style))
                       : worksheet_write_string(ws, lxw_row_t(row), lxw_col_t(column),
                                                c.text.toUtf8().constData(), format(c.style));
    }
    for (auto it = sheet.ColumnWidths().begin();
         e == LXW_NO_ERROR && it != sheet.ColumnWidths().end(); ++it)
        e = worksheet_set_column(ws, lxw_col_t(it->first), lxw_col_t(it->first), it->second / 256.0,
                                 nullptr);
    if (sheet.Portrait)
        worksheet_set_portrait(ws);
    else
        worksheet_set_landscape(ws);

    const lxw_error closed = workbook_close(workbook);
    if (e == LXW_NO_ERROR)
        e = closed;
    if (e != LXW_NO_ERROR || !workbookFontCharsets(temporaryPath, styles)) {
        QFile::remove(temporary);
        error = e != LXW_NO_ERROR ? workbookError(e)
                                  : QStringLiteral("A munkafüzet nem írható: ") + fileName;
        return false;
    }
    if (std::rename(temporaryPath.constData(), QFile::encodeName(fileName).constData()) != 0) {
        QFile::remove(temporary);
        error = QStringLiteral("A fájl nem írható: ") + fileName;
        return false;
    }
    return true;
}

QString WorkbookFileName(const QString &fileName)
{
    if (fileName.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive))
        return fileName + QLatin1Char('x');
    return fileName;
}

} // namespace wz
