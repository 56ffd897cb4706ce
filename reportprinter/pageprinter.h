// Printing the page store's pages: each element drawn on the printer's
// canvas by the preview's rules, scaled from millimetres to printer pixels.
#pragma once

#include "reportprinter/pageelements.h"

#include <vector>

class QPrinter;

// The printing values of the preview window. The printer's printable area
// maps 210 millimetres across and 275 down, times the scaling factors.
struct TPrintValues {
    double xFactor = 1, yFactor = 1; // print panel: X % / 100 / s and Y % / 100 / s
    double f = 1;                    // font size factor
    double ox = 0, oy = 0;           // offsets in millimetres

    // sx and sy of the printer: its printable area in device pixels.
    double Sx(const QPrinter &printer) const;
    double Sy(const QPrinter &printer) const;
};

// Prints pages first .. min(last, page count) (counted from 1; a first page
// below 1 counts as 1) as one job; a range with no page in it still starts
// and ends a job. The job is titled "PAGORA" when it has no title. False
// when the printer cannot start the job (a message was shown).
bool PrintPageRange(QPrinter &printer, const std::vector<TPage> &pages, int first, int last,
                    const TPrintValues &values);
