#pragma once
// Text sizes of the real page fonts, in twips (QFontMetricsF of fonts sized
// for 1440 dots per inch).

#include <QFontMetricsF>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "analysis/text_metrics.h"

namespace rotalyx {

class QtTextMetrics : public TextMetrics {
 public:
  double width(const std::string& text, const FontSpec& font) const override;
  double height(const FontSpec& font) const override;
  // Distance from the top of a line to its baseline (the renderer's need).
  double ascent(const FontSpec& font) const;

 private:
  const QFontMetricsF& metricsFor(const FontSpec& font) const;
  mutable std::map<std::tuple<std::string, double, bool>, std::unique_ptr<QFontMetricsF>> cache_;
};

}  // namespace rotalyx
