#pragma once
// A drawn document as a display list: pages of text and line items, every
// position and size in twips (1440 per inch), origin at the top left of the
// page, y growing downwards. The Surface records into it; one renderer paints
// it onto the preview, a printer, a PDF or a PNG; tests read it directly.

#include <string>
#include <variant>
#include <vector>

#include "base/colour.h"
#include "base/twips.h"

namespace rotalyx {

// US Letter, margins 0.
inline constexpr double kPageWidthTwips = 12240;
inline constexpr double kPageHeightTwips = 15840;

struct FontSpec {
  std::string name = "verdana";  // as the pages ask for it; the renderer resolves it
  double size = 10;              // points
  bool bold = false;
  friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

// A text whose top-left corner is (x, y).
struct TextItem {
  double x = 0, y = 0;
  std::string text;  // UTF-8, one line
  FontSpec font;
  Rgb colour;
};

enum class LineStyle { Solid, Dashed };

struct LineItem {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  Rgb colour;
  double width = 0;  // twips; 0 is the thinnest line the device can draw
  LineStyle style = LineStyle::Solid;
};

using PageItem = std::variant<TextItem, LineItem>;

struct Page {
  std::vector<PageItem> items;  // in drawing order

  std::vector<const TextItem*> texts() const;
  std::vector<const LineItem*> lines() const;
};

// A page wider than high is laid out in landscape when printed.
struct PageDocument {
  double width = kPageWidthTwips;
  double height = kPageHeightTwips;
  Rgb background = kWhite;  // the paper under every page
  std::vector<Page> pages;

  bool landscape() const { return width > height; }
};

}  // namespace rotalyx
