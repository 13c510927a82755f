#pragma once
// A PageDocument on a printer. Kept apart from the page renderer: only the
// printing module (and its tests) link Qt's print support.

#include "analysis/page_document.h"

class QPrinter;

namespace rotalyx {

// Prints all pages on a printer already set up (full page, no margins; paper
// orientation and fit as for the PDF).
bool PrintDocument(const PageDocument& doc, QPrinter& printer);

}  // namespace rotalyx
