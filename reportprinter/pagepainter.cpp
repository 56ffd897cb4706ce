#include "reportprinter/pagepainter.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

int RoundEven(double v)
{
    return static_cast<int>(std::nearbyint(v));
}

bool TPreviewZoom::ZoomIn()
{
    if (hx >= 6)
        return false;
    hx += 0.5;
    vy += 0.5;
    return true;
}

bool TPreviewZoom::ZoomOut()
{
    if (hx <= 2)
        return false;
    hx -= 0.5;
    vy -= 0.5;
    return true;
}

QSize TPreviewZoom::ImageSize(double scale) const
{
    return {RoundEven(hx * 210 * scale), RoundEven(vy * 290 * scale)};
}

int KeepRelativeScroll(int oldPosition, int oldRange, int newRange)
{
    if (oldRange <= 0)
        return 0;
    return RoundEven(static_cast<double>(oldPosition) / oldRange * newRange);
}

int FrozenViewWidth(int x, int windowWidth)
{
    const int upper = std::max(10, windowWidth - 50);
    return std::clamp(x, 10, upper) - 10;
}

QFont ElemFont(const TElem &e, int pointSize)
{
    // Where Courier New is not installed its metric twin keeps the columns
    // of the text lists where they were laid out.
    static const bool substituted = [] {
        QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
        return true;
    }();
    (void)substituted;
    QFont f(e.fontName);
    f.setPointSize(std::max(1, pointSize));
    f.setBold(e.bold);
    f.setItalic(e.italic);
    f.setUnderline(e.underline);
    f.setStrikeOut(e.strikeOut);
    if (e.pitch == TPitch::Fixed) {
        f.setFixedPitch(true);
        f.setStyleHint(QFont::Monospace);
    }
    return f;
}

namespace {

// One line's text drawn with its top-left corner at (x, y).
void drawLineAt(QPainter &painter, int x, int y, const QString &text)
{
    const QFontMetrics fm = painter.fontMetrics();
    painter.drawText(x, y + fm.ascent(), text);
}

void drawWrappedParagraph(QPainter &painter, const QString &text, int left, int &top, int right)
{
    const QFontMetrics fm = painter.fontMetrics();
    QStringList words;
    qsizetype from = 0;
    while (from < text.size()) {
        const qsizetype blank = text.indexOf(QLatin1Char(' '), from);
        const qsizetype end = blank < 0 ? text.size() : blank + 1;
        words << text.mid(from, end - from);
        from = end;
    }
    QString line;
    qsizetype next = 0;
    QString word = next < words.size() ? words[next++] : QString();
    for (;;) {
        if (!word.isEmpty() && fm.horizontalAdvance(line + word) < right - left) {
            line += word;
            word = next < words.size() ? words[next++] : QString();
        } else {
            if (!line.isEmpty()) {
                drawLineAt(painter, left, top, line);
                top += fm.height();
            }
            line = word;
            word = next < words.size() ? words[next++] : QString();
            if (line.isEmpty() && word.isEmpty())
                break;
        }
    }
}

} // namespace

void DrawWrappedText(QPainter &painter, const QString &text, int left, int top, int right)
{
    for (const QString &paragraph : text.split(QLatin1Char('\n')))
        drawWrappedParagraph(painter, paragraph, left, top, right);
}

QString PrinterFontName(const QString &name)
{
    return name.trimmed().toUpper() == QLatin1String("COURIER") ? QStringLiteral("Courier New")
                                                                : name;
}

namespace {

// The font of the last text drawn: most texts of a page share a few fonts,
// and building a font for every text is what a long print spends its time on.
struct FontCache {
    QString name;
    int points = -1;
    bool bold = false, italic = false, underline = false, strikeOut = false;
    TPitch pitch = TPitch::Default;

    bool Same(const QString &n, int p, const TElem &e) const
    {
        return points == p && bold == e.bold && italic == e.italic && underline == e.underline &&
               strikeOut == e.strikeOut && pitch == e.pitch && name == n;
    }
    void Keep(const QString &n, int p, const TElem &e)
    {
        name = n, points = p, bold = e.bold, italic = e.italic, underline = e.underline;
        strikeOut = e.strikeOut, pitch = e.pitch;
    }
};

void drawText(QPainter &painter, const TElem &e, const TPageMapping &m, FontCache &cache)
{
    const QString fontName = m.printer ? PrinterFontName(e.fontName) : e.fontName;
    const int points = RoundEven(e.size * m.fontFactor);
    if (!cache.Same(fontName, points, e)) {
        TElem named = e;
        named.fontName = fontName;
        painter.setFont(ElemFont(named, points));
        cache.Keep(fontName, points, e);
    }
    const bool marked = e.kind == ekMarkedText && !m.printer;
    if (marked)
        painter.setPen(Qt::blue);
    const int left = RoundEven((e.x1 + m.ox) * m.sx);
    int top = RoundEven((e.y1 + m.oy) * m.sy);
    if (e.wordWrap) {
        const int right = RoundEven((e.x1 + m.ox) * m.sx + (e.x2 - e.x1) * m.sx);
        DrawWrappedText(painter, e.text, left, top, right);
    } else {
        const QFontMetrics fm = painter.fontMetrics();
        for (const QString &line : e.text.split(QLatin1Char('\n'))) {
            int x = left;
            if (e.alignment == 'R') {
                const double w = fm.horizontalAdvance(line) / m.sx;
                if (e.x2 - e.x1 > w)
                    x = RoundEven((e.x2 + m.ox - w) * m.sx);
            }
            drawLineAt(painter, x, top, line);
            top += fm.height();
        }
    }
    if (marked)
        painter.setPen(Qt::black);
}

} // namespace

void DrawPageElements(QPainter &painter, const TPage &page, const TPageMapping &m)
{
    auto X = [&m](double x) { return RoundEven((x + m.ox) * m.sx); };
    auto Y = [&m](double y) { return RoundEven((y + m.oy) * m.sy); };
    FontCache cache;
    painter.setPen(Qt::black);
    for (const TElem &e : page.elements) {
        switch (e.kind) {
        case ekText:
        case ekMarkedText:
            drawText(painter, e, m, cache);
            break;
        case ekLine:
            painter.setPen(QPen(Qt::black, RoundEven(e.size)));
            painter.drawLine(X(e.x1), Y(e.y1), X(e.x2), Y(e.y2));
            painter.setPen(Qt::black);
            break;
        case ekRectangle: {
            const int width = RoundEven(e.size);
            painter.setPen(QPen(Qt::black, m.printer ? std::max(1, width) : width));
            const QPoint a(X(e.x1), Y(e.y1)), b(X(e.x2), Y(e.y1)), c(X(e.x2), Y(e.y2)),
                d(X(e.x1), Y(e.y2));
            painter.drawLine(a, b);
            painter.drawLine(b, c);
            painter.drawLine(c, d);
            painter.drawLine(d, a);
            painter.setPen(Qt::black);
            break;
        }
        case ekPicture: {
            const QRect box(QPoint(X(e.x1), Y(e.y1)), QPoint(X(e.x2), Y(e.y2)));
            QImage picture(e.text);
            if (!picture.isNull()) {
                painter.drawImage(box, picture);
            } else {
                // A picture that cannot be read shows as a grey box with its
                // file name, so the gap in the report is explained.
                painter.setPen(Qt::gray);
                painter.drawRect(box);
                painter.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, e.text);
                painter.setPen(Qt::black);
            }
            break;
        }
        default:
            break;
        }
    }
}

void DrawPreviewPage(QPainter &painter, const TPage &page, double hx, double vy, QSize size)
{
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::black);
    painter.fillRect(QRect(1, 1, size.width() - 2, size.height() - 2), Qt::white);
    TPageMapping m;
    m.sx = hx;
    m.sy = vy;
    m.fontFactor = hx / 5;
    DrawPageElements(painter, page, m);
}
