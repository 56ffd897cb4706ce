#include "reportprinter/reportexports.h"

#include "core/text/codepages.h"
#include "reportprinter/pagepainter.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>

namespace {

const QByteArray Crlf = QByteArrayLiteral("\r\n");

QByteArray cp1250(const QString &text)
{
    return wz::EncodeText(text, wz::CodePage::Windows1250);
}

void writeFile(const QString &fileName, const QByteArray &bytes)
{
    QSaveFile f(fileName);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw TExportError(QStringLiteral("A fájl nem írható: ") + fileName);
}

// A number with no decimals, right-aligned in the given width.
QString noDecimals(double v, int width)
{
    return QStringLiteral("%1").arg(QString::number(v, 'f', 0), width);
}

QString htmlEscaped(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            out += QStringLiteral("&amp;");
            break;
        case '<':
            out += QStringLiteral("&lt;");
            break;
        case '>':
            out += QStringLiteral("&gt;");
            break;
        case '"':
            out += QStringLiteral("&quot;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

QString rtfEscaped(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

// The rounded x1 of a row's elements: HTML positions, RTF tab stops / 40.
std::vector<int> rowPositions(const TPage &page, const TPageRow &row)
{
    std::vector<int> positions;
    for (int i = 0; i < row.count; ++i)
        positions.push_back(RoundEven(page.elements[row.first + i].x1));
    return positions;
}

// Place by place over the number of places the row has; a place the
// previous row did not have differs.
bool positionsDiffer(const std::vector<int> &row, const std::vector<int> &previous)
{
    for (size_t i = 0; i < row.size(); ++i)
        if (i >= previous.size() || row[i] != previous[i])
            return true;
    return false;
}

// The page's last element alone on its row keeps the previous row's
// positions (a page number or total under a table starts no new table).
bool lastAlone(const TPage &page, const TPageRow &row)
{
    return row.count == 1 && row.first + 1 == static_cast<int>(page.elements.size());
}

} // namespace

std::vector<TPageRow> PageRows(const TPage &page)
{
    std::vector<TPageRow> rows;
    const int n = static_cast<int>(page.elements.size());
    for (int i = 0; i < n; ++i) {
        if (rows.empty() || rows.back().count >= 100 ||
            !(page.elements[i].y1 - page.elements[rows.back().first].y1 < 2))
            rows.push_back(TPageRow{i, 0});
        ++rows.back().count;
    }
    return rows;
}

QByteArray TextExportBytes(const std::vector<TPage> &pages, const TExportOffsets &o)
{
    const double w = 1.5;
    QString out;
    double L = 0, C = 0;
    for (const TPage &page : pages) {
        for (const TElem &e : page.elements) {
            if (!e.IsText())
                continue;
            while (e.y1 + o.oy > L || e.x1 + o.ox + 10 < C) {
                out += QStringLiteral("\r\n");
                L = RoundEven(L + 5);
                C = 0;
            }
            int blanks = 0;
            for (double pos = C; e.x1 + o.ox > pos; pos += w)
                ++blanks;
            if (blanks > 0) {
                out += QString(blanks, QLatin1Char(' '));
                C = RoundEven(C + blanks * w);
            }
            QString text = e.text;
            if (e.alignment == 'R')
                while (e.x2 - e.x1 > text.size() * w)
                    text.prepend(QLatin1Char(' '));
            out += text;
            C = RoundEven(C + text.size() * w);
        }
        out += QStringLiteral("\f\r\n");
        L = 0;
        C = 0;
    }
    return cp1250(out);
}

void WriteTextExport(const QString &fileName, const std::vector<TPage> &pages,
                     const TExportOffsets &offsets)
{
    writeFile(fileName, TextExportBytes(pages, offsets));
}

QString HtmlExportBase(const QString &fileName)
{
    const QFileInfo info(fileName);
    const QString name = info.fileName();
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    return info.path() + QLatin1Char('/') + (dot < 0 ? name : name.left(dot));
}

namespace {

QString htmlCell(const TElem &e, double width)
{
    QString open = QStringLiteral("<FONT NAME=\"%1\" SIZE=\"%2\">")
                       .arg(htmlEscaped(e.fontName.trimmed()))
                       .arg(e.size / 4);
    QString close;
    if (e.bold) {
        open += QStringLiteral("<B>");
        close.prepend(QStringLiteral("</B>"));
    }
    if (e.italic) {
        open += QStringLiteral("<I>");
        close.prepend(QStringLiteral("</I>"));
    }
    if (e.underline) {
        open += QStringLiteral("<U>");
        close.prepend(QStringLiteral("</U>"));
    }
    if (e.text.startsWith(QLatin1Char(' '))) {
        open += QStringLiteral("<PRE>");
        close.prepend(QStringLiteral("</PRE>"));
    }
    if (e.text.isEmpty())
        open += QStringLiteral("&nbsp;");
    close += QStringLiteral("</FONT>");
    const QString align = e.alignment == 'R' ? QStringLiteral("<P ALIGN=\"RIGHT\">")
                                             : QStringLiteral("<P ALIGN=\"LEFT\">");
    return QStringLiteral("    <TD WIDTH=\"%1\" BORDER = \"0\">").arg(noDecimals(width, 5)) +
           align + open.left(60) + htmlEscaped(e.text) + close.left(60) +
           QStringLiteral("</P></TD>\r\n");
}

QString htmlTable(const TPage &page)
{
    const std::vector<TPageRow> rows = PageRows(page);
    if (rows.empty())
        return {};
    const QString tableStart =
        QStringLiteral("<TABLE BORDER = \"0\" CELLPADDING=\"0\" CELLSPACING=\"0\">\r\n");
    QString out = tableStart;
    std::vector<int> previous;
    double height = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        const TPageRow &row = rows[r];
        const TElem &first = page.elements[row.first];
        const TElem &last = page.elements[row.first + row.count - 1];
        std::vector<int> positions = rowPositions(page, row);
        if (r > 0) {
            if (lastAlone(page, row))
                positions = previous;
            else if (positionsDiffer(positions, previous))
                out += QStringLiteral("</TABLE>\r\n") + tableStart;
        }
        previous = positions;
        if (r + 1 < rows.size())
            height = page.elements[rows[r + 1].first].y1 - last.y1;
        out +=
            QStringLiteral("  <TR BORDER = \"0\" HIGHT=\"%1\">\r\n").arg(noDecimals(height * 3, 4));
        if (first.x1 > 0)
            out += QStringLiteral("    <TD WIDTH=\"%1\" BORDER = \"0\"></TD>\r\n")
                       .arg(noDecimals(first.x1 * 3, 5));
        for (int i = 0; i < row.count; ++i) {
            const TElem &e = page.elements[row.first + i];
            const double width =
                i + 1 < row.count
                    ? 3.0 * (RoundEven(page.elements[row.first + i + 1].x1) - RoundEven(e.x1))
                    : (e.x2 - e.x1) * 3;
            out += htmlCell(e, width);
        }
        out += QStringLiteral("  </TR>\r\n");
    }
    out += QStringLiteral("</TABLE>\r\n");
    return out;
}

} // namespace

QByteArray HtmlPageBytes(const TPage &page, int n, int lastPage, const QString &base)
{
    const QString b = htmlEscaped(base);
    QString out = QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\">\r\n"
                                 "<HTML>\r\n<HEAD>\r\n"
                                 "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; "
                                 "charset=windows-1250\">\r\n"
                                 "\t<TITLE></TITLE>\r\n</HEAD>\r\n<BODY>\r\n");
    out += htmlTable(page);
    out += QStringLiteral("<P ALIGN=\"CENTER\">");
    auto link = [&b](int page, const QString &caption) {
        return QStringLiteral("<A HREF = \"%1%2.htm\" >%3</A> &nbsp;")
            .arg(b)
            .arg(page)
            .arg(caption);
    };
    if (n > 0)
        out +=
            link(0, QStringLiteral("Első oldal  ")) + link(n - 1, QStringLiteral("Elöző oldal  "));
    if (n < lastPage)
        out += link(n + 1, QStringLiteral("Következő oldal ")) +
               link(lastPage, QStringLiteral("Utolsó oldal "));
    out += QStringLiteral("</P>\r\n</BODY>\r\n</HTML>\r\n");
    return cp1250(out);
}

QString WriteHtmlExport(const QString &fileName, const std::vector<TPage> &pages)
{
    const QString base = HtmlExportBase(fileName);
    const int last = static_cast<int>(pages.size()) - 1;
    for (int n = 0; n <= last; ++n)
        writeFile(base + QString::number(n) + QStringLiteral(".htm"),
                  HtmlPageBytes(pages[n], n, last, base));
    if (pages.size() < 2)
        return base + QStringLiteral("0.htm");
    return base + QStringLiteral("0.htm - ") + base + QString::number(last) +
           QStringLiteral(".htm Elkészült.");
}

namespace {

QString rtfFont(const QString &name)
{
    if (name.contains(QLatin1String("Terminal")))
        return QStringLiteral("\\f2");
    if (name.contains(QLatin1String("Roman")))
        return QStringLiteral("\\f0");
    if (name.contains(QLatin1String("courier")) || name.contains(QLatin1String("Courier")))
        return QStringLiteral("\\f1");
    return QStringLiteral("\\f0");
}

QString rtfElement(const TElem &e)
{
    QString on, off;
    if (e.bold) {
        on += QStringLiteral("\\b");
        off.prepend(QStringLiteral("\\b0"));
    }
    if (e.italic) {
        on += QStringLiteral("\\i");
        off.prepend(QStringLiteral("\\i0"));
    }
    if (e.underline) {
        on += QStringLiteral("\\ul");
        off.prepend(QStringLiteral("\\ulnone"));
    }
    return rtfFont(e.fontName) + QStringLiteral("\\fs") + QString::number(RoundEven(e.size * 1.5)) +
           on + QLatin1Char(' ') + rtfEscaped(e.text) + off + QStringLiteral("\\tab ");
}

QString rtfPage(const TPage &page)
{
    const std::vector<TPageRow> rows = PageRows(page);
    if (rows.empty())
        return {};
    QString out;
    std::vector<int> previous;
    for (size_t r = 0; r < rows.size(); ++r) {
        const TPageRow &row = rows[r];
        std::vector<int> stops = rowPositions(page, row);
        for (int &s : stops)
            s *= 40;
        if (r == 0) {
            previous = stops;
            for (size_t i = 0; i < std::min<size_t>(2, previous.size()); ++i)
                previous[i] = 0;
        }
        // A lone last text keeps the stops before it; on a page of one text
        // those are its own with the first zeroed, so it starts no \pard.
        if (lastAlone(page, row)) {
            stops = previous;
        } else if (positionsDiffer(stops, previous)) {
            out += QStringLiteral("\\pard");
            for (int s : stops)
                out += QStringLiteral("\\tx") + QString::number(s);
            out += QStringLiteral("\r\n\\plain ");
        }
        previous = stops;
        if (page.elements[row.first].x1 > 0)
            out += QStringLiteral("\\tab ");
        for (int i = 0; i < row.count; ++i)
            out += rtfElement(page.elements[row.first + i]);
        out += QStringLiteral("\\par\r\n");
        if (r + 1 < rows.size()) {
            const double lastY = page.elements[row.first + row.count - 1].y1;
            const double nextY = page.elements[rows[r + 1].first].y1;
            for (int k = 1; nextY > lastY + 20 * k; ++k)
                out += QStringLiteral("\\par\r\n");
        }
    }
    out += QStringLiteral(" \\page ");
    return out;
}

} // namespace

QByteArray RtfExportBytes(const std::vector<TPage> &pages)
{
    QString out = QStringLiteral(
        "{\\rtf1\\ansi\\ansicpg1250\\deff0\\deflang1038\r\n"
        "{\\fonttbl{\\f0\\fswiss\\fcharset238 Times New Roman;}{\\f1\\fprq1\\fcharset238 Courier "
        "New;}{\\f2\\fswiss\\fcharset238 Terminal;}}\r\n");
    for (const TPage &page : pages)
        out += rtfPage(page);
    out += QStringLiteral("}\r\n");
    return cp1250(out);
}

void WriteRtfExport(const QString &fileName, const std::vector<TPage> &pages)
{
    writeFile(fileName, RtfExportBytes(pages));
}

QString PdfFontFamily(const QString &fontName)
{
    const QString upper = fontName.toUpper();
    if (upper.contains(QLatin1String("HELVET")))
        return QStringLiteral("Liberation Sans");
    if (upper.contains(QLatin1String("COURIER")))
        return QStringLiteral("Liberation Mono");
    return QStringLiteral("Liberation Serif");
}

namespace {

constexpr double PdfUnitsPerMm = 2.9;

// Widths measured as the report printer's canvases measure them: the screen
// at 96 pixels an inch, a printer at 300.
double drawnWidth(const QFont &font, const QString &text, int dpi)
{
    static QImage screen, printer;
    QImage &canvas = dpi == 96 ? screen : printer;
    if (canvas.isNull()) {
        canvas = QImage(1, 1, QImage::Format_RGB32);
        const int dpm = qRound(dpi / 0.0254);
        canvas.setDotsPerMeterX(dpm);
        canvas.setDotsPerMeterY(dpm);
    }
    return QFontMetricsF(font, &canvas).horizontalAdvance(text);
}

// Words run to and including the next blank or punctuation mark.
QStringList wrapWords(const QString &text)
{
    static const QString ends = QStringLiteral(" !,.:;?");
    QStringList words;
    QString word;
    for (const QChar c : text) {
        word += c;
        if (ends.contains(c)) {
            words << word;
            word.clear();
        }
    }
    if (!word.isEmpty())
        words << word;
    return words;
}

void pdfText(QPainter &painter, const TElem &e, const TExportOffsets &o)
{
    const double k = PdfUnitsPerMm;
    const int size = RoundEven(e.size * 0.9);
    QFont font(PdfFontFamily(e.fontName));
    font.setPointSize(std::max(size, 1));
    font.setBold(e.bold);
    font.setItalic(e.italic);
    font.setUnderline(e.underline);
    font.setStrikeOut(e.strikeOut);
    font.setKerning(false);
    painter.setFont(font);
    const double X = (o.ox + 5 + e.x1) * k, Y = k * (o.oy + e.y1 + 3), R = (o.ox + 5 + e.x2) * k;
    if (e.wordWrap) {
        const QFont screenFont = ElemFont(e, std::max(size, 1));
        QString line;
        int d = 0;
        for (const QString &word : wrapWords(e.text)) {
            if (R - X >= drawnWidth(screenFont, line + word, 96) / (k / 2)) {
                line += word;
                continue;
            }
            if (!line.isEmpty()) {
                painter.drawText(QPointF(RoundEven(X), RoundEven(Y) + d), line);
                d += size;
            }
            line = word;
        }
        if (!line.isEmpty())
            painter.drawText(QPointF(RoundEven(X), RoundEven(Y) + d), line);
        return;
    }
    QPointF at(RoundEven(X), RoundEven(Y));
    if (e.alignment == 'R') {
        TElem named = e;
        const double m = drawnWidth(ElemFont(named, std::max(size, 1)), e.text, 300) / 4.1;
        if (R - X > m)
            at.setX(RoundEven(R - m));
    }
    painter.drawText(at, e.text);
}

void pdfPage(QPainter &painter, const TPage &page, const TExportOffsets &o)
{
    const double k = PdfUnitsPerMm;
    auto X = [&](double x) { return (o.ox + 5 + x) * k; };
    auto Y = [&](double y) { return (o.oy + y) * k; };
    for (const TElem &e : page.elements) {
        switch (e.kind) {
        case ekText:
        case ekMarkedText:
            pdfText(painter, e, o);
            break;
        case ekLine:
            painter.setPen(QPen(Qt::black, RoundEven(e.size)));
            painter.drawLine(QPointF(X(e.x1), Y(e.y1)), QPointF(X(e.x2), Y(e.y2)));
            break;
        case ekRectangle:
            painter.setPen(QPen(Qt::black, RoundEven(e.size)));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(QRectF(QPointF(X(e.x1), Y(e.y1)), QPointF(X(e.x2), Y(e.y2))));
            break;
        case ekPicture: {
            // A picture that cannot be read leaves its place empty, as a
            // printed page would show no bitmap either.
            const QImage picture(e.text);
            const double x1 = X(e.x1), y1 = k * (o.oy + e.y1 + 5);
            const int w = RoundEven(X(e.x2) - x1), h = RoundEven(Y(e.y2) - y1);
            if (!picture.isNull() && w > 0 && h > 0)
                painter.drawImage(
                    QPoint(RoundEven(x1), RoundEven(y1)),
                    picture.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
            break;
        }
        default:
            break;
        }
    }
}

} // namespace

void WritePdfPages(const QString &fileName, const std::vector<TPage> &pages, int first, int last,
                   const TExportOffsets &offsets, const TPdfDocumentInfo &info)
{
    // The writer's own file is opened when painting begins; a file that
    // cannot be made fails there.
    QPdfWriter writer(fileName);
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QSizeF(612, 792), QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setTitle(info.title);
    QPainter painter;
    if (!painter.begin(&writer))
        throw TExportError(QStringLiteral("A fájl nem írható: ") + fileName);
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int n = std::max(first, 0); n <= last && n < static_cast<int>(pages.size()); ++n) {
        if (n > std::max(first, 0))
            writer.newPage();
        pdfPage(painter, pages[n], offsets);
    }
    if (!painter.end())
        throw TExportError(QStringLiteral("A fájl nem írható: ") + fileName);
}

void WritePdfExport(const QString &fileName, const std::vector<TPage> &pages,
                    const TExportOffsets &offsets, const TPdfDocumentInfo &info)
{
    WritePdfPages(fileName, pages, 0, static_cast<int>(pages.size()) - 1, offsets, info);
}
