// Drawing the page store's pages: the preview image and (scaled otherwise)
// the printer share the wrapped-text drawing.
#pragma once

#include "reportprinter/ftpreview.h"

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

// Draws a page onto an image of the given size at zoom (hx, vy).
void DrawPreviewPage(QPainter &painter, const TPage &page, double hx, double vy, QSize size);
