#include "analysis/performance_graph.h"

#include <algorithm>
#include <cmath>

#include "analysis/page_header.h"
#include "analysis/page_math.h"
#include "analysis/page_texts.h"
#include "base/numeric.h"

namespace rotalyx {

namespace pt = page_texts;

double RpmScaleK(double maxRpm) {
  if (maxRpm < 25000) return 2.5;
  if (maxRpm <= 29000) return 3.0;
  if (maxRpm <= 34000) return 3.5;
  if (maxRpm <= 39000) return 4.0;
  return 4.5;
}

VerticalRange PerformanceVerticalRange(double maxPower) {
  VerticalRange v;
  v.range = maxPower < 90 ? 4500 : (IntDiv(maxPower, 15) + 1) * 15 * 50;
  // The graph is always 9750 twips high: a small range is stretched into it
  // and a large one shrunk, so the frame never runs into the footer or off
  // the page.
  v.S = kPerformanceGraphHeight / v.range;
  return v;
}

// Loop steps are computed by count, with a little slack for the rounding of
// the step so that the last step on the top or right edge is kept.
static int StepCount(double length, double step) {
  if (!(step > 0) || !std::isfinite(length)) return 0;
  return static_cast<int>(std::floor(length / step + 1e-9));
}

PerformanceGraph DrawPerformanceGraph(Surface& s, const PageContext& context, const TestArrays& arrays) {
  PerformanceGraph g;
  g.torqueUnit = context.torqueUnit;
  if (!(arrays.maxPower <= kMaxGraphPower)) {  // NaN is refused too
    g.scale = kCannotDraw;
    g.refusal = Message{pt::kTooMuchPowerTitle, pt::kTooMuchPowerText, MessageIcon::Critical};
    return g;
  }
  if (s.busy()) return g;

  PrintPageHeader(s, context, arrays);
  GraphFrame& f = g.frame;
  f.topY = s.currentY() + 1872;
  const VerticalRange v = PerformanceVerticalRange(std::max<double>(arrays.maxPower, 0));
  g.S = v.S;
  g.powerFactor = 50 * v.S;
  g.ampsFactor = 50 * v.S;
  g.efficiencyFactor = 5000 * v.S;
  g.torqueFactor = 3750 * v.S;
  f.baselineY = f.topY + kPerformanceGraphHeight;
  f.originX = IntDiv(s.pageWidth() - 8640, 2) + 500;
  f.rightX = f.originX + 8640;
  const double maxRpm = std::isfinite(arrays.maxRpm) ? arrays.maxRpm : 0;
  const double hs = 8640 / RpmScaleK(maxRpm);
  g.scale = hs;

  DrawAxes(s, f);
  s.setFont(pt::kDataFont, 6, true);
  s.setTextColour(kBlack);

  // RPM axis: a step every 5,000 RPM, a long tick every 10,000.
  const double xStep = IntDiv(hs, 2);
  const int xSteps = StepCount(f.rightX - f.originX, xStep);
  for (int j = 1; j <= xSteps; ++j) {
    const double x = f.originX + j * xStep;
    const bool longTick = IntMod(x - f.originX, hs) == 0;
    const double tick = longTick ? kLongTick : kShortTick;
    DrawBottomTick(s, f, x, tick);
    const std::string label = formatMask(5000.0 * j, "##,###");
    PrintBottomLabel(s, f, x - s.textWidth(label) / 2, tick, label);
    // No grid line on the right axis itself: it would paint grey over it.
    if (x < f.rightX) DrawVerticalGrid(s, f, x);
  }

  // Left axis (watts, amps and percent) and right axis (torque) share the steps.
  const double yStep = 750 * v.S;
  const int ySteps = StepCount(f.baselineY - f.topY, yStep);
  const bool nmm = context.torqueUnit == TorqueUnit::Nmm;
  for (int j = 1; j <= ySteps; ++j) {
    const double y = f.baselineY - j * yStep;
    DrawLeftTick(s, f, y, kLongTick, formatMask(15.0 * j, "###"));
    DrawHorizontalGrid(s, f, y);
    DrawRightTick(s, f, y, nmm ? formatMask(20.0 * j, "000") : formatMask(200.0 * j, "0000"));
  }

  DrawLegend(s, f,
             {{pt::kLegendAmps, pt::kAmpsRed},
              {pt::kLegendEffcy, pt::kEffcyGreen},
              {pt::kLegendTorque, pt::kTorqueOrange},
              {pt::kLegendPower, pt::kPowerBlue}});
  DrawAxisTitles(s, f, pt::kPerformanceLeftTitle, nmm ? pt::kTorqueTitleNmm : pt::kTorqueTitleGrams,
                 pt::kRpmTitle);
  DrawGraphTitle(s, f, pt::kPerformanceTitle, context.shortDescription);
  DrawFooter(s, 14200);
  g.drawn = true;
  return g;
}

void PlotPerformanceCurves(Surface& s, const TestArrays& a, const PerformanceGraph& g) {
  if (s.busy() || !g.drawn) return;
  const double xf = g.scale / 10000;
  const int n = CurvePoints(a);
  const double torqueUnit = g.torqueUnit == TorqueUnit::Nmm ? 0.98 : 1.0;
  s.StartOverlay();
  auto plot = [&](Rgb colour, auto value, double factor, auto when) {
    s.setPenColour(colour);
    for (int i = 1; i <= n; ++i) {
      if (!when(i)) continue;
      DrawCurveSegment(s, g.frame, a.rpmCurve[i - 1] * xf, value(i - 1) * factor, a.rpmCurve[i] * xf,
                       value(i) * factor);
    }
  };
  plot(
      pt::kTorqueOrange, [&](int i) { return a.torqueCurve[i] * torqueUnit; }, g.torqueFactor,
      [&](int i) { return a.torqueCurve[i] * torqueUnit > 0; });
  plot(
      pt::kEffcyGreen, [&](int i) { return double(a.efficiencyCurve[i]); }, g.efficiencyFactor,
      [](int) { return true; });
  plot(
      pt::kAmpsRed, [&](int i) { return double(a.ampsCurve[i]); }, g.ampsFactor,
      [&](int i) { return a.powerCurve[i] > 0 && i >= 2; });
  plot(
      pt::kPowerBlue, [&](int i) { return double(a.powerCurve[i]); }, g.powerFactor,
      [](int) { return true; });
  s.setPenColour(kBlack);
  s.EndOverlay();
}

}  // namespace rotalyx
