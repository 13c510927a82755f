#pragma once
// The page header printed at the top of every graph and sheet page and the
// identification line of the graphs.

#include <string>

#include "analysis/page_context.h"
#include "analysis/surface.h"
#include "calc/test_arrays.h"

namespace rotalyx {

// Prints the page header and leaves the current position on the data header
// line. Returns the x reached after the dealer name.
double PrintPageHeader(Surface& surface, const PageContext& context, const TestArrays& arrays);

// "ID: " + the short description, cut to 8640 twips in the surface's current
// font; a long cut text ends at a word with "...".
std::string FitIdLine(const Surface& surface, const std::string& shortDescription);

}  // namespace rotalyx
