#include "analysis/text_metrics.h"

namespace rotalyx {

std::size_t utf8Length(const std::string& text) {
  std::size_t n = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

void utf8PopBack(std::string& text) {
  while (!text.empty()) {
    unsigned char c = static_cast<unsigned char>(text.back());
    text.pop_back();
    if ((c & 0xC0) != 0x80) break;
  }
}

double FixedTextMetrics::charWidth(const FontSpec& font) {
  return font.size * kTwipsPerPoint * 0.5 * (font.bold ? 1.1 : 1.0);
}

double FixedTextMetrics::width(const std::string& text, const FontSpec& font) const {
  return static_cast<double>(utf8Length(text)) * charWidth(font);
}

double FixedTextMetrics::height(const FontSpec& font) const { return font.size * kTwipsPerPoint * 1.2; }

}  // namespace rotalyx
