#pragma once
// The text metrics seam: how wide and how tall a text is in a font, in twips.
// The pages place text by these sizes (centring, right alignment, line
// advance). The Qt implementation measures the real fonts at 1440 dots per
// inch; FixedTextMetrics gives every character the same width, for tests.

#include <string>

#include "analysis/page_document.h"

namespace rotalyx {

class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  virtual double width(const std::string& text, const FontSpec& font) const = 0;
  // The height of one line of text (the advance of a carriage return).
  virtual double height(const FontSpec& font) const = 0;
};

// Every character (UTF-8 code point) is half the font size wide; a line is
// 1.2 times the font size. Bold text is 10 % wider.
class FixedTextMetrics : public TextMetrics {
 public:
  double width(const std::string& text, const FontSpec& font) const override;
  double height(const FontSpec& font) const override;
  static double charWidth(const FontSpec& font);
};

// The oval gearing frame's motor list is measured in the page font (Verdana
// 9), not the screen's, so a listed description, and the associated motor a
// track stores from it, is shortened alike on every screen and by the
// command line.
inline FontSpec gearingListFont() { return FontSpec{"verdana", 9, false}; }

// Number of code points in a UTF-8 text.
std::size_t utf8Length(const std::string& text);
// Removes the last code point (no-op on an empty text).
void utf8PopBack(std::string& text);

}  // namespace rotalyx
