#pragma once
// The drawing surface of the graphs and result sheets: text at a current
// position, text sizes, fonts, colours, pens, lines and pages, all in twips.
// It records into a PageDocument; nothing here knows how the pages are shown.

#include <string>

#include "analysis/page_document.h"
#include "analysis/text_metrics.h"
#include "base/colour.h"

namespace rotalyx {

class Surface {
 public:
  explicit Surface(const TextMetrics& metrics) : metrics_(metrics) {}

  // Begins a new document with one empty page (drops the previous one), of
  // the page size and background set below (US Letter on white unless set).
  void StartDoc();
  // The page size and background of the documents started from now on (a
  // picture of its own size, such as a window's).
  void setPageSize(double width, double height);
  void setBackground(Rgb colour);
  // Declares the document complete; later drawing goes nowhere until an
  // overlay is started.
  void EndDoc();
  // Drawing over page 1 of a completed document (the curves of a graph).
  void StartOverlay();
  void EndOverlay();
  // Removes what earlier overlays drew on page 1, so curves can be drawn
  // again with another choice without the old ones staying behind.
  void ClearOverlay();

  // True while the host is still busy with the document (a print job); every
  // drawing procedure returns at once when it is set.
  bool busy() const { return busy_; }
  void setBusy(bool busy) { busy_ = busy; }

  bool inDocument() const { return open_; }
  bool inOverlay() const { return overlay_; }

  double pageWidth() const { return doc_.width; }
  double pageHeight() const { return doc_.height; }

  double currentX() const { return x_; }
  double currentY() const { return y_; }
  void setCurrentX(double x) { x_ = x; }
  void setCurrentY(double y) { y_ = y; }

  // Prints at the current position; the position moves to the end of the
  // text. A carriage return ("\r", "\n" or "\r\n") moves it to the start of
  // the next line (x = 0, the left margin; y one line height down).
  void print(const std::string& text);

  double textWidth(const std::string& text) const { return metrics_.width(text, font_); }
  double textHeight() const { return metrics_.height(font_); }

  void setTextColour(Rgb c) { textColour_ = c; }
  Rgb textColour() const { return textColour_; }
  void setFontName(const std::string& name) { font_.name = name; }
  void setFontSize(double points) { font_.size = points; }
  void setFontBold(bool bold) { font_.bold = bold; }
  void setFont(const std::string& name, double points, bool bold) { font_ = FontSpec{name, points, bold}; }
  const FontSpec& font() const { return font_; }

  void setPenColour(Rgb c) { penColour_ = c; }
  Rgb penColour() const { return penColour_; }
  void setPenWidth(double twips) { penWidth_ = twips; }
  double penWidth() const { return penWidth_; }
  void setPenStyle(LineStyle style) { penStyle_ = style; }
  LineStyle penStyle() const { return penStyle_; }

  // A line with the current pen; a line with a coordinate that is not a
  // finite number is left out.
  void drawLine(double x1, double y1, double x2, double y2);

  // Continues on a new page; the position goes to the top left.
  void newPage();

  const PageDocument& document() const { return doc_; }
  PageDocument takeDocument();
  int pageCount() const { return static_cast<int>(doc_.pages.size()); }
  const TextMetrics& metrics() const { return metrics_; }

 private:
  Page* target();
  void addText(const std::string& text);

  const TextMetrics& metrics_;
  PageDocument doc_;
  bool open_ = false;
  bool overlay_ = false;
  bool busy_ = false;
  std::size_t overlayStart_ = 0;  // items of page 1 before the first overlay
  bool overlayMarked_ = false;
  double x_ = 0, y_ = 0;
  FontSpec font_;
  Rgb textColour_ = kBlack;
  Rgb penColour_ = kBlack;
  double penWidth_ = 0;
  LineStyle penStyle_ = LineStyle::Solid;
  double nextWidth_ = kPageWidthTwips, nextHeight_ = kPageHeightTwips;
  Rgb nextBackground_ = kWhite;
};

}  // namespace rotalyx
