// Printing the page store's pages: each element drawn on the printer's
// canvas by the preview's rules, scaled from millimetres to printer pixels.
#pragma once

#include "reportprinter/ftpreview.h"

#include <vector>

class QPrinter;

// Prints pages first .. min(last, page count) (counted from 1; a first page
// below 1 counts as 1) as one job; a range with no page in it still starts
// and ends a job. The job is titled "PAGORA" when it has no title. False
// when the printer cannot start the job (a message was shown).
bool PrintPageRange(QPrinter &printer, const std::vector<TPage> &pages, int first, int last,
                    const TPrintValues &values);
