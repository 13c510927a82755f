#pragma once
// A recording output seam for tests: keeps every document printed or written
// and every clipboard text, and answers with a queued outcome (Done when the
// queue is empty).

#include <deque>
#include <string>
#include <vector>

#include "analysis/output.h"

namespace rotalyx::testing {

class RecordingOutput : public Output {
 public:
  struct Printed {
    PageDocument document;
    std::string suggestedPdfName;
  };

  OutputOutcome print(const PageDocument& doc, const std::string& suggestedPdfName) override {
    printed.push_back({doc, suggestedPdfName});
    return next();
  }
  OutputOutcome printImage(const WindowImage& image, const std::string& suggestedPdfName) override {
    images.push_back({image, suggestedPdfName});
    return next();
  }
  OutputOutcome writePdf(const PageDocument& doc, const std::string& path) override {
    pdfs.push_back({doc, path});
    return next();
  }
  OutputOutcome postText(const std::string& text) override {
    clipboard.push_back(text);
    return next();
  }

  std::vector<Printed> printed;
  struct PrintedImage {
    WindowImage image;
    std::string suggestedPdfName;
  };
  std::vector<PrintedImage> images;
  std::vector<Printed> pdfs;  // suggestedPdfName holds the path
  std::vector<std::string> clipboard;
  std::deque<OutputOutcome> outcomes;

 private:
  OutputOutcome next() {
    if (outcomes.empty()) return {};
    OutputOutcome o = outcomes.front();
    outcomes.pop_front();
    return o;
  }
};

}  // namespace rotalyx::testing
