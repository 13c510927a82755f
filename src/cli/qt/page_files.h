#pragma once
// The page outputs of the commands that draw (pages, compare): a PDF, or one
// PNG per page, drawn in memory and written whole or not at all, never over
// a data sets file or a track file.

#include <string>
#include <vector>

#include "analysis/page_document.h"
#include "store/protected_output.h"

namespace rotalyx::cli {

// The path of page `index` (from 0): PREFIX-1.png, PREFIX-2.png ...
std::string PngPath(const std::string& prefix, int index);

// Writes every page into the PDF at `path`; returns the path. A UsageError
// when it cannot be drawn or written (the old file, if any, stays).
std::string WritePagesPdf(const PageDocument& doc, const std::string& path);

// Checks every page's PNG path, draws them all at `dpi`, then writes them
// together; returns their paths. A UsageError when one cannot be written
// (then no earlier file has changed).
std::vector<std::string> WritePagesPng(const PageDocument& doc, const std::string& prefix, int dpi,
                                       const std::vector<ProtectedFile>& inputs);

}  // namespace rotalyx::cli
