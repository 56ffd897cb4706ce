// Drawing the page store's pages: the preview image and (scaled otherwise)
// the printer share the wrapped-text drawing.
#pragma once

#include "reportprinter/pageelements.h"

#include <QFont>
#include <QSize>

class QPainter;

// Nearest whole number, halves to the even neighbour.
int RoundEven(double v);

// The preview's zoom in pixels per millimetre; "+" and "-" move both by 0.5
// while the horizontal one stays within 2 .. 6.
struct TPreviewZoom {
    double hx = 3.0;
    double vy = 2.7;

    bool ZoomIn();
    bool ZoomOut();
    // The page image: 210 x 290 millimetres at this zoom; scale is the
    // screen's pixels per inch / 96.
    QSize ImageSize(double scale) const;
};

// A scroll position kept at the same relative place when the range changes.
int KeepRelativeScroll(int oldPosition, int oldRange, int newRange);

// The frozen view's width after the splitter was released at x (window
// coordinates): the splitter stays within 10 .. window width - 50.
int FrozenViewWidth(int x, int windowWidth);

// The element's font at a point size (fixed pitch kept).
QFont ElemFont(const TElem &e, int pointSize);

// Words run to and including the next blank; a line takes words while its
// drawn width stays below right - left; a word wider than the box stands
// alone; nothing is clipped at the bottom. A line break in the text starts a
// new line.
void DrawWrappedText(QPainter &painter, const QString &text, int left, int top, int right);

// How the page's millimetres land on a canvas: X = round((x + ox) x sx),
// Y = round((y + oy) x sy); a text's point size is round(size x fontFactor).
struct TPageMapping {
    double sx = 1, sy = 1;
    double ox = 0, oy = 0;
    double fontFactor = 1;
    // The printer: "Courier" prints as "Courier New", a rectangle's pen is
    // at least 1 and a marked text is not coloured.
    bool printer = false;
};

// The font a text prints in: "Courier" (any case, blanks around) becomes
// "Courier New"; any other name stays.
QString PrinterFontName(const QString &name);

// Draws the page's elements in their order.
void DrawPageElements(QPainter &painter, const TPage &page, const TPageMapping &mapping);

// Draws a page onto an image of the given size at zoom (hx, vy).
void DrawPreviewPage(QPainter &painter, const TPage &page, double hx, double vy, QSize size);
