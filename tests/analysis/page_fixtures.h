#pragma once
// Small helpers for the page tests: a test's arrays with smooth curves, and
// look-ups in the display list.

#include <cmath>
#include <string>
#include <vector>

#include "analysis/page_document.h"
#include "analysis/text_metrics.h"
#include "calc/test_arrays.h"

namespace rotalyx::testing {

// n grid points at 0.1 s: RPM rising to topRpm, torque falling to 0, power,
// current and efficiency as a motor gives them. Maxima filled in.
inline TestArrays MotorArrays(int n = 70, float topRpm = 22000, float topPower = 60) {
  TestArrays a;
  a.sampleCount = static_cast<int16_t>(n);
  for (int i = 1; i <= n; ++i) {
    const float u = static_cast<float>(i) / static_cast<float>(n);
    a.curveTime[i] = 0.1f * static_cast<float>(i);
    a.rpmCurve[i] = topRpm * (1 - std::exp(-5 * u));
    a.torqueCurve[i] = 0.4f * (1 - u);
    a.powerCurve[i] = topPower * 4 * u * (1 - u);
    a.ampsCurve[i] = 50 * (1 - u) + 5;
    a.efficiencyCurve[i] = 0.6f * u;
  }
  a.torqueCurve[n] = 0;
  a.maxRpm = a.rpmCurve[n];
  a.maxRpmTime = a.curveTime[n];
  a.maxPower = topPower;
  a.rpmAtMaxPower = a.rpmCurve[n / 2];
  a.maxTorque = a.torqueCurve[1];
  a.maxEfficiency = a.efficiencyCurve[n - 1];
  a.rpmAtMaxEfficiency = a.rpmCurve[n - 1];
  a.powerFactors = {0, 101.25f, 140.5f, 150.75f};
  return a;
}

inline std::vector<const TextItem*> TextsWith(const Page& page, const std::string& text) {
  std::vector<const TextItem*> out;
  for (const auto* t : page.texts())
    if (t->text == text) out.push_back(t);
  return out;
}

inline const TextItem* FindText(const Page& page, const std::string& text) {
  auto all = TextsWith(page, text);
  return all.empty() ? nullptr : all.front();
}

inline bool HasTextStarting(const Page& page, const std::string& prefix) {
  for (const auto* t : page.texts())
    if (t->text.rfind(prefix, 0) == 0) return true;
  return false;
}

inline std::vector<const LineItem*> LinesIn(const Page& page, Rgb colour) {
  std::vector<const LineItem*> out;
  for (const auto* l : page.lines())
    if (l->colour == colour) out.push_back(l);
  return out;
}

// The line items of page 1 from item index `from` on.
inline std::vector<LineItem> LinesFrom(const Page& page, std::size_t from, Rgb colour) {
  std::vector<LineItem> out;
  for (std::size_t i = from; i < page.items.size(); ++i)
    if (const auto* l = std::get_if<LineItem>(&page.items[i]); l && l->colour == colour) out.push_back(*l);
  return out;
}

}  // namespace rotalyx::testing
