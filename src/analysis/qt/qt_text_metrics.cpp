#include "analysis/qt/qt_text_metrics.h"

#include "analysis/qt/page_fonts.h"

namespace rotalyx {

const QFontMetricsF& QtTextMetrics::metricsFor(const FontSpec& font) const {
  auto key = std::make_tuple(font.name, font.size, font.bold);
  auto it = cache_.find(key);
  if (it == cache_.end()) it = cache_.emplace(key, std::make_unique<QFontMetricsF>(PageQFont(font))).first;
  return *it->second;
}

double QtTextMetrics::width(const std::string& text, const FontSpec& font) const {
  return metricsFor(font).horizontalAdvance(
      QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

double QtTextMetrics::height(const FontSpec& font) const { return metricsFor(font).lineSpacing(); }

double QtTextMetrics::ascent(const FontSpec& font) const { return metricsFor(font).ascent(); }

}  // namespace rotalyx
