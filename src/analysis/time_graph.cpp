#include "analysis/time_graph.h"

#include <algorithm>
#include <cmath>

#include "analysis/page_header.h"
#include "analysis/page_math.h"
#include "analysis/page_texts.h"
#include "base/numeric.h"

namespace rotalyx {

namespace pt = page_texts;

namespace {

constexpr double kRpmFactor = 0.2;               // twips per RPM
constexpr double kAmpsFactor = 100;              // twips per amp
constexpr double kRawRpmCount = 235;             // RPM per raw count
constexpr double kRawAmpsCount = 151.0 / 255.0;  // amps per raw count
constexpr double kAmpsLimit = 65;                // currents from here up are left off

}  // namespace

double TimeVerticalRange(double maxRpm) {
  if (!(maxRpm >= 30000)) return 6000;  // NaN too
  if (maxRpm >= kTimeGraphLargestRange / kRpmFactor) return kTimeGraphLargestRange;
  return std::min((IntDiv(maxRpm, 5000) + 1) * 5000 * kRpmFactor, kTimeGraphLargestRange);
}

TimeGraph DrawTimeGraph(Surface& s, const PageContext& context, const TestArrays& arrays,
                        TimeDisplay display) {
  TimeGraph g;
  if (s.busy()) return g;
  PrintPageHeader(s, context, arrays);
  GraphFrame& f = g.frame;
  f.topY = s.currentY() + 1872;
  g.range = TimeVerticalRange(std::isfinite(arrays.maxRpm) ? arrays.maxRpm : 0);
  g.V = g.range > kTimeGraphMaxHeight ? kTimeGraphMaxHeight / g.range : 1;
  f.baselineY = f.topY + g.range * g.V;
  f.originX = 2300;
  f.rightX = f.originX + 7000 * 1.2;

  DrawAxes(s, f);
  s.setFont(pt::kDataFont, 6, true);
  s.setTextColour(kBlack);

  // Time axis: one long tick per second.
  const double xStep = 8400.0 / 7;
  for (int j = 1; f.originX + j * xStep <= f.rightX + 1e-6; ++j) {
    const double x = f.originX + j * xStep;
    DrawBottomTick(s, f, x, kLongTick);
    const std::string label = std::to_string(j);
    PrintBottomLabel(s, f, x - IntDiv(s.textWidth(label), 3), kLongTick, label);
    // A grid line on the right axis would paint grey over it.
    if (x < f.rightX - 1e-6) DrawVerticalGrid(s, f, x);
  }

  // RPM every 5,000 (a long tick every 10,000) and amps every 10 on the right.
  const double yStep = 1000 * g.V;
  for (int j = 1; f.baselineY - j * yStep >= f.topY - 1e-6; ++j) {
    const double y = f.baselineY - j * yStep;
    const double value = 5000.0 * j;
    DrawLeftTick(s, f, y, j % 2 == 0 ? kLongTick : kShortTick, formatMask(value, "##,###"));
    DrawHorizontalGrid(s, f, y);
    DrawRightTick(s, f, y, formatMask(value / 500, "##"));
  }

  DrawAxisTitles(s, f, pt::kTimeLeftTitle, pt::kTimeRightTitle, pt::kTimeAxisTitle);
  s.print("\r");
  s.setFont(pt::kDataFont, 8, false);
  const std::string high = pt::kHighOf + formatMask(arrays.maxRpm, "##,###") + pt::kRpmAttainedIn +
                           formatMask(arrays.maxRpmTime, "0.0") + pt::kSecondsEnd;
  s.setCurrentX(f.originX + IntDiv((f.rightX - f.originX) - s.textWidth(high), 2));
  s.print(high);

  DrawGraphTitle(s, f, pt::kTimeTitle, context.shortDescription);
  DrawFooter(s, 13680);
  DrawLegend(s, f, {{pt::kLegendRpm, pt::kRpmBlue}, {pt::kLegendAmps, pt::kAmpsRed}});
  g.drawn = true;
  PlotTimeCurves(s, arrays, g, display, 1.2);
  return g;
}

void PlotTimeCurves(Surface& s, const TestArrays& a, const TimeGraph& g, TimeDisplay display,
                    double timeFactor) {
  if (s.busy() || !g.drawn) return;
  const double ts = timeFactor * 1000;
  const double rpmF = kRpmFactor * g.V, ampsF = kAmpsFactor * g.V;
  const int n = CurvePoints(a);
  s.EndDoc();
  s.StartOverlay();
  s.ClearOverlay();
  const GraphFrame& f = g.frame;
  if (display == TimeDisplay::Normal || display == TimeDisplay::Both) {
    s.setPenColour(pt::kRpmBlue);
    for (int i = 1; i <= n; ++i)
      if (a.rpmCurve[i] > 0)
        DrawCurveSegment(s, f, a.curveTime[i - 1] * ts, a.rpmCurve[i - 1] * rpmF, a.curveTime[i] * ts,
                         a.rpmCurve[i] * rpmF);
    s.setPenColour(pt::kAmpsRed);
    for (int i = 2; i <= n; ++i)
      if (a.ampsCurve[i] != 0 && a.ampsCurve[i] < kAmpsLimit)
        DrawCurveSegment(s, f, a.curveTime[i - 1] * ts, a.ampsCurve[i - 1] * ampsF, a.curveTime[i] * ts,
                         a.ampsCurve[i] * ampsF);
  }
  if (display == TimeDisplay::RawOnly || display == TimeDisplay::Both) {
    // A raw point without a time stamp lies beyond the captured pairs.
    s.setPenColour(pt::kRawRpmBlue);
    for (int i = 2; i <= n; ++i)
      if (a.rpmRaw[i] >= 1 && a.rpmTime[i] > 0)
        DrawCurveSegment(s, f, a.rpmTime[i - 1] * ts, a.rpmRaw[i - 1] * kRawRpmCount * rpmF,
                         a.rpmTime[i] * ts, a.rpmRaw[i] * kRawRpmCount * rpmF);
    s.setPenColour(pt::kRawAmpsRed);
    for (int i = 2; i <= n; ++i)
      if (a.ampsRaw[i] != 0 && a.ampsRaw[i] * kRawAmpsCount < kAmpsLimit && a.ampsTime[i] > 0)
        DrawCurveSegment(s, f, a.ampsTime[i - 1] * ts, a.ampsRaw[i - 1] * kRawAmpsCount * ampsF,
                         a.ampsTime[i] * ts, a.ampsRaw[i] * kRawAmpsCount * ampsF);
  }
  s.setPenColour(kBlack);
  s.setPenWidth(0);
  s.EndOverlay();
}

}  // namespace rotalyx
