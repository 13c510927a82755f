#pragma once
// The output seam: printing a drawn document, writing it as a PDF, and
// posting text to the clipboard. Windows print through it; the real one uses
// the printer dialog, the PDF writer and the system clipboard; tests use a
// recording fake. Failures come back with their reason; a cancel is not a
// failure and has no message.

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/page_document.h"

namespace rotalyx {

enum class OutputResult { Done, Cancelled, Failed };

struct OutputOutcome {
  OutputResult result = OutputResult::Done;
  std::string error;  // why it failed; empty otherwise
  std::string path;   // the file written, when the output went to a file
};

// A window as a picture: PNG bytes, its size in pixels and the screen's dots
// per inch (so it prints at the size it has on screen where the page allows).
struct WindowImage {
  std::vector<uint8_t> png;
  int width = 0, height = 0;
  double dpi = 96;
};

class Output {
 public:
  virtual ~Output() = default;
  // Every page of `doc` on a printer the user chooses. Where the system has
  // no printer, the user is offered a PDF file instead (`suggestedPdfName`
  // proposes its name).
  virtual OutputOutcome print(const PageDocument& doc, const std::string& suggestedPdfName) = 0;
  // The window's picture on one page, on a printer the user chooses or,
  // without one, in a PDF file as print() does.
  virtual OutputOutcome printImage(const WindowImage& image, const std::string& suggestedPdfName) = 0;
  // Every page of `doc` into the PDF file at `path`, written whole or not at all.
  virtual OutputOutcome writePdf(const PageDocument& doc, const std::string& path) = 0;
  // The clipboard cleared and set to `text`.
  virtual OutputOutcome postText(const std::string& text) = 0;
};

}  // namespace rotalyx
