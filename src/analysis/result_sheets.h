#pragma once
// The result sheets: summary, power factors with the timing advice and the
// table of the time-based curve points, on one page or, from 37 rows, two.

#include "analysis/page_context.h"
#include "analysis/surface.h"
#include "calc/test_arrays.h"

namespace rotalyx {

// Rows of the table on page 1; the row after them starts page 2.
inline constexpr int kRowsOnFirstPage = 36;

struct ResultSheets {
  bool drawn = false;
  bool twoPages = false;  // the window shows its page change button
};

// Starts a new document on the surface (PrepareSurface), draws both pages
// and ends the document. Nothing is drawn when the surface is busy.
ResultSheets DrawResultSheets(Surface& surface, const PageContext& context, const TestArrays& arrays);

}  // namespace rotalyx
