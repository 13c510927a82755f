#include "compare/compare_graphs.h"

#include <algorithm>
#include <cmath>

#include "analysis/page_math.h"
#include "analysis/page_texts.h"
#include "analysis/performance_graph.h"
#include "base/numeric.h"
#include "compare/compare_messages.h"

namespace rotalyx {

namespace ct = compare_text;
namespace pt = page_texts;

namespace {

constexpr double kAmpsLimit = 65;  // currents from here up are left off the time graph
const FontSpec kLegendFont{pt::kDataFont, 7, false};

double finiteOr0(double v) { return std::isfinite(v) ? v : 0; }

// Steps of `step` twips that fit in `length`, with a little slack for the
// rounding of the step so the one on the edge is kept.
int StepCount(double length, double step) {
  if (!(step > 0) || !std::isfinite(length) || length <= 0) return 0;
  return static_cast<int>(std::floor(length / step + 1e-9));
}

void PrintNotice(Surface& s, double w, double h, double share) {
  s.setFont(pt::kDataFont, 16, true);
  s.setTextColour(ct::kNoticeColour);
  s.setCurrentX(share * (w - s.textWidth(ct::kNotice)));
  s.setCurrentY((h - s.textHeight()) / 2);
  s.print(ct::kNotice);
  s.setTextColour(kBlack);
}

// The longest start of `name` no wider than `room` in the current font.
std::string CutToWidth(const Surface& s, const std::string& name, double room) {
  if (s.textWidth(name) <= room) return name;
  // Code point boundaries, then a binary search on them.
  std::vector<std::size_t> ends;
  for (std::size_t i = 1; i <= name.size(); ++i)
    if (i == name.size() || (static_cast<unsigned char>(name[i]) & 0xC0) != 0x80) ends.push_back(i);
  std::size_t lo = 0, hi = ends.size();  // answer: the first lo code points
  while (lo < hi) {
    const std::size_t mid = (lo + hi + 1) / 2;
    if (s.textWidth(name.substr(0, ends[mid - 1])) <= room)
      lo = mid;
    else
      hi = mid - 1;
  }
  return lo == 0 ? std::string() : name.substr(0, ends[lo - 1]);
}

// The curve entries, then the voltage and one row per set. `labelRight` is
// where the left axis labels begin: the names stop short of it.
void DrawCompareLegend(Surface& s, const GraphFrame& f, const std::vector<LegendEntry>& entries,
                       double voltage, const std::vector<CompareSet>& sets, double labelLeft,
                       std::vector<LegendRow>& rows) {
  DrawLegend(s, f, entries);
  s.setFont(kLegendFont.name, kLegendFont.size, kLegendFont.bold);
  s.setTextColour(kBlack);
  s.setCurrentX(kCompareLegendX);
  s.setCurrentY(s.currentY() + 300);
  s.print(ct::kVoltagePrefix + formatMask(voltage, "0.00"));
  const double room = std::max(0.0, labelLeft - 60 - kCompareLegendX);
  const double h = s.textHeight();
  const double markerWidth = s.textWidth(std::string(ct::kPickMarker) + " ");
  rows.clear();
  for (const CompareSet& set : sets) {
    s.setCurrentX(kCompareLegendX);
    s.setCurrentY(s.currentY() + 200);
    LegendRow row;
    row.shownName = CutToWidth(s, set.name, room);
    const double y = s.currentY();
    row.rect = Rect{kCompareLegendX - markerWidth, y, kCompareLegendX + std::max(room, 1.0), y + h};
    row.markerX = kCompareLegendX - markerWidth;
    row.markerY = y;
    s.print(row.shownName);
    rows.push_back(row);
  }
}

double curveMaxRpm(double overallMaxRpm) {
  return std::clamp(finiteOr0(overallMaxRpm), 0.0, kMaxFullScaleRpm);
}

}  // namespace

CompareScales powerGraphScales(double w, double h, double overallMaxPower, double overallMaxRpm) {
  CompareScales c;
  const bool reference = w == kReferencePictureWidth;
  const double height = reference ? 6825 : h * 6825 / 9090;
  const double width = reference ? 8640 : w * 8640 / 13000;
  GraphFrame& f = c.frame;
  f.topY = kCompareGraphTop;
  f.baselineY = f.topY + height;
  f.originX = IntDiv(w - width, 2) + 500;
  f.rightX = f.originX + width;
  const double watts = std::max(finiteOr0(overallMaxPower), 0.0);
  c.fullScaleWatts = watts < kMinFullScaleWatts ? kMinFullScaleWatts : (IntDiv(watts, 15) + 1) * 15;
  c.S = height / (c.fullScaleWatts * 35);
  c.power = 35 * c.S;
  c.amps = 35 * c.S;
  c.efficiency = 3500 * c.S;
  c.torque = 2625 * c.S;
  c.k = RpmScaleK(finiteOr0(overallMaxRpm));
  c.rpmX = width / c.k / 10000;
  return c;
}

CompareScales timeGraphScales(double w, double h, double overallMaxRpm) {
  CompareScales c;
  const bool reference = w == kReferencePictureWidth;
  const double height = reference ? 6000 : h * 6000 / 7650;
  const double width = 1.2 * (reference ? 7000 : w * 7000 / 13500);
  GraphFrame& f = c.frame;
  f.topY = kCompareGraphTop;
  f.baselineY = f.topY + height;
  f.originX = 2300;
  f.rightX = f.originX + width;
  const double rpm = curveMaxRpm(overallMaxRpm);
  c.fullScaleRpm =
      rpm < kMinFullScaleRpm ? kMinFullScaleRpm : std::min((IntDiv(rpm, 5000) + 1) * 5000, kMaxFullScaleRpm);
  // One scale unit is 0.2 RPM; an amp is 100 units, which is what the
  // right axis labels (10 A per 5,000 RPM step) say.
  c.S = height / (c.fullScaleRpm * 0.2);
  c.rpm = 0.2 * c.S;
  c.timeAmps = 100 * c.S;
  c.seconds = width / 7;
  return c;
}

CompareScales DrawComparePowerFrame(Surface& s, const CompareFrameInput& in,
                                    const std::vector<CompareSet>& sets, std::vector<LegendRow>& rows) {
  const CompareScales c =
      powerGraphScales(in.pictureWidth, in.pictureHeight, in.overallMaxPower, in.overallMaxRpm);
  const GraphFrame& f = c.frame;
  PrintNotice(s, in.pictureWidth, in.pictureHeight, 0.635);
  DrawAxes(s, f);
  s.setFont(pt::kDataFont, 6, true);
  s.setTextColour(kBlack);

  // RPM axis: a step every 5,000 RPM, a long tick every 10,000 (every second step).
  const double xStep = c.rpmX * 5000;
  const int xSteps = StepCount(f.rightX - f.originX, xStep);
  for (int j = 1; j <= xSteps; ++j) {
    const double x = f.originX + j * xStep;
    const double tick = j % 2 == 0 ? kLongTick : kShortTick;
    DrawBottomTick(s, f, x, tick);
    const std::string label = formatMask(5000.0 * j, "##,###");
    PrintBottomLabel(s, f, x - s.textWidth(label) / 2, tick, label);
    if (x < f.rightX - 1e-6) DrawVerticalGrid(s, f, x);
  }

  // Left axis (watts, amps, percent every 15) and right axis (torque).
  const double yStep = 525 * c.S;
  const int ySteps = StepCount(f.baselineY - f.topY, yStep);
  const bool nmm = in.torqueUnit == TorqueUnit::Nmm;
  double widestLabel = 0;
  for (int j = 1; j <= ySteps; ++j) {
    const double y = f.baselineY - j * yStep;
    const std::string label = formatMask(15.0 * j, "###");
    widestLabel = std::max(widestLabel, s.textWidth(label));
    DrawLeftTick(s, f, y, kLongTick, label);
    DrawHorizontalGrid(s, f, y);
    DrawRightTick(s, f, y, nmm ? formatMask(20.0 * j, "000") : formatMask(200.0 * j, "0000"));
  }

  DrawAxisTitles(s, f, ct::kPowerLeftTitle, nmm ? ct::kTorqueTitleNmm : ct::kTorqueTitleGrams, ct::kRpmTitle);
  DrawCompareLegend(s, f,
                    {{pt::kLegendPower, pt::kPowerBlue},
                     {pt::kLegendAmps, pt::kAmpsRed},
                     {pt::kLegendTorque, pt::kTorqueOrange},
                     {pt::kLegendEffcy, pt::kEffcyGreen}},
                    in.voltage, sets, f.originX - kLongTick - 30 - widestLabel, rows);
  return c;
}

CompareScales DrawCompareTimeFrame(Surface& s, const CompareFrameInput& in,
                                   const std::vector<CompareSet>& sets, std::vector<LegendRow>& rows) {
  const CompareScales c = timeGraphScales(in.pictureWidth, in.pictureHeight, in.overallMaxRpm);
  const GraphFrame& f = c.frame;
  PrintNotice(s, in.pictureWidth, in.pictureHeight, 0.735);
  DrawAxes(s, f);
  s.setFont(pt::kDataFont, 6, true);
  s.setTextColour(kBlack);

  // Time axis: a long tick and a label every second.
  for (int j = 1; j <= 7; ++j) {
    const double x = f.originX + j * c.seconds;
    DrawBottomTick(s, f, x, kLongTick);
    const std::string label = std::to_string(j);
    PrintBottomLabel(s, f, x - IntDiv(s.textWidth(label), 3), kLongTick, label);
    if (j < 7) DrawVerticalGrid(s, f, x);
  }

  // RPM every 5,000 (a long tick every 10,000) and amps every 10 on the right.
  const double yStep = 5000 * c.rpm;
  const int ySteps = StepCount(f.baselineY - f.topY, yStep);
  double widestLabel = 0;
  for (int j = 1; j <= ySteps; ++j) {
    const double y = f.baselineY - j * yStep;
    const std::string label = formatMask(5.0 * j, "##k");
    widestLabel = std::max(widestLabel, s.textWidth(label));
    const double tick = j % 2 == 0 ? kLongTick : kShortTick;
    DrawLeftTick(s, f, y, tick, label);
    DrawHorizontalGrid(s, f, y);
    DrawRightTick(s, f, y, formatMask(10.0 * j, "##"));
  }

  DrawAxisTitles(s, f, ct::kTimeLeftTitle, ct::kTimeRightTitle, ct::kTimeAxisTitle);
  DrawCompareLegend(s, f, {{pt::kLegendRpm, pt::kRpmBlue}, {pt::kLegendAmps, pt::kAmpsRed}}, in.voltage, sets,
                    f.originX - kLongTick - 30 - widestLabel, rows);
  return c;
}

double CToX(const GraphFrame& f, double x) { return std::clamp(x, -1e6, 1e6) + f.originX; }

double CToY(const GraphFrame& f, double y) {
  return f.baselineY - std::min(std::max(y, -1e6), f.baselineY - f.topY);
}

namespace {

// One curve segment at whole twips, clipped to the frame (an RPM past the
// right axis).
void CompareSegment(Surface& s, const GraphFrame& f, double x0, double y0, double x1, double y1) {
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return;
  double ax = WholeTwips(CToX(f, x0)), ay = WholeTwips(CToY(f, y0));
  double bx = WholeTwips(CToX(f, x1)), by = WholeTwips(CToY(f, y1));
  if (!ClipToRect(ax, ay, bx, by, f.originX, f.topY, f.rightX, f.baselineY)) return;
  s.drawLine(ax, ay, bx, by);
}

}  // namespace

void PlotComparePower(Surface& s, const CompareScales& c, const CompareSet& set, bool inColour,
                      TorqueUnit unit) {
  const int n = set.lastPoint();
  const double torqueUnit = unit == TorqueUnit::Nmm ? 0.98 : 1.0;
  s.setPenWidth(0);
  auto colour = [&](Rgb own) { s.setPenColour(inColour ? own : ct::kGrey); };
  auto plot = [&](const auto& values, double factor, double unitFactor, auto when) {
    for (int i = 1; i <= n; ++i) {
      if (!when(i)) continue;
      CompareSegment(s, c.frame, set.rpm[i - 1] * c.rpmX, values[i - 1] * unitFactor * factor,
                     set.rpm[i] * c.rpmX, values[i] * unitFactor * factor);
    }
  };
  colour(pt::kTorqueOrange);
  plot(set.torque, c.torque, torqueUnit, [&](int i) { return set.torque[i] * torqueUnit > 0; });
  colour(pt::kEffcyGreen);
  plot(set.efficiency, c.efficiency, 1.0, [](int) { return true; });
  colour(pt::kAmpsRed);
  plot(set.amps, c.amps, 1.0, [&](int i) { return set.power[i] > 0 && i >= 2; });
  colour(pt::kPowerBlue);
  plot(set.power, c.power, 1.0, [](int) { return true; });
  s.setPenColour(kBlack);
}

void PlotCompareTime(Surface& s, const CompareScales& c, const CompareSet& set, bool inColour) {
  const int n = set.lastPoint();
  s.setPenWidth(0);
  s.setPenColour(inColour ? pt::kRpmBlue : ct::kGrey);
  for (int i = 1; i <= n; ++i)
    if (set.rpm[i] > 0)
      CompareSegment(s, c.frame, set.time[i - 1] * c.seconds, set.rpm[i - 1] * c.rpm, set.time[i] * c.seconds,
                     set.rpm[i] * c.rpm);
  s.setPenColour(inColour ? pt::kAmpsRed : ct::kGrey);
  for (int i = 2; i <= n; ++i)
    if (set.amps[i] != 0 && set.amps[i] < kAmpsLimit)
      CompareSegment(s, c.frame, set.time[i - 1] * c.seconds, set.amps[i - 1] * c.timeAmps,
                     set.time[i] * c.seconds, set.amps[i] * c.timeAmps);
  s.setPenColour(kBlack);
}

void DrawStick(Surface& s, const GraphFrame& f, double x) {
  const double margin = (f.baselineY - f.topY) * 0.02;
  s.setPenColour(ct::kStickGrey);
  s.setPenWidth(0);
  s.setPenStyle(LineStyle::Dashed);
  s.drawLine(x, f.topY + margin, x, f.baselineY - margin);
  s.setPenStyle(LineStyle::Solid);
  s.setPenColour(kBlack);
}

}  // namespace rotalyx
