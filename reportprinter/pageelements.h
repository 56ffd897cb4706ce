// The pages of a finished report: elements placed in millimetres from the
// page's top-left corner. The page store holds them; the preview, the
// printer and the exports draw or write them.
#pragma once

#include <QString>

#include <vector>

enum class TPitch { Default, Fixed, Variable };

// Kinds of placed elements.
enum TElemKind : int {
    ekNone = -1,
    ekText = 2,
    ekLine = 3,
    ekRectangle = 4,
    ekPicture = 5,
    ekMarkedText = 6, // a text that the last search found; drawn in blue
};

struct TElem {
    int kind = ekNone;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0; // mm; a line's two end points
    QString text;                          // a picture's file path
    QString fieldName;                     // the report field the text came from
    QString fontName;                      // at most 32 characters
    int size = 0; // points for texts, pen width in pixels for lines and rectangles
    bool bold = false, italic = false, underline = false, strikeOut = false;
    TPitch pitch = TPitch::Default;
    char alignment = 'L'; // 'L', 'R', 'C' (drawn like 'L')
    bool wordWrap = false;

    bool IsText() const { return kind == ekText || kind == ekMarkedText; }
};

struct TPage {
    std::vector<TElem> elements;
};
