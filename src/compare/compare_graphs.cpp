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

// Where the legend's set rows are drawn, and how much room their names get.
struct RowPlace {
  double x = 0;     // where a row starts (its colour sample, or its name)
  double room = 0;  // for the name
  bool right = false;
};

constexpr double kSampleLength = 300;  // a set's colour sample before its name
constexpr double kSampleGap = 80;
constexpr double kSampleWidth = 45;
constexpr double kRightMargin = 120;

// Left of the graph, where the Part puts it, unless a name does not fit there
// and the free area right of the graph (past its right axis labels) has more
// room.
RowPlace PlaceRows(const Surface& s, const std::vector<CompareSet>& sets, double leftRoomEnd,
                   double rightStart, double pictureWidth, double sample, double markerWidth) {
  const double leftRoom = std::max(0.0, leftRoomEnd - kCompareLegendX - sample);
  const double rightRoom = std::max(0.0, pictureWidth - kRightMargin - rightStart - markerWidth - sample);
  double widest = 0;
  for (const CompareSet& set : sets) widest = std::max(widest, s.textWidth(set.name));
  if (widest > leftRoom && rightRoom > leftRoom) return {rightStart + markerWidth, rightRoom, true};
  return {kCompareLegendX, leftRoom, false};
}

void DrawStrokeSample(Surface& s, double x0, double x1, double y, Stroke stroke);

// The curve entries, then the voltage and one row per set. `leftRoomEnd` is
// where the names must stop left of the graph (short of the left axis
// labels), `rightStart` where the free area right of the graph begins.
void DrawCompareLegend(Surface& s, const GraphFrame& f, const std::vector<LegendEntry>& entries,
                       const std::vector<Stroke>& strokes, const CompareFrameInput& in,
                       const std::vector<CompareSet>& sets, double leftRoomEnd, double rightStart,
                       std::vector<LegendRow>& rows) {
  if (!in.colourEach) {
    DrawLegend(s, f, entries);
  } else {
    // Each curve by its stroke, in black: the colours name the sets.
    s.setFont(kLegendFont.name, kLegendFont.size, kLegendFont.bold);
    s.setTextColour(kBlack);
    s.setPenWidth(0);
    s.setCurrentX(kCompareLegendX);
    s.setCurrentY(f.topY + 2000);
    s.print(pt::kLegend);
    for (std::size_t i = 0; i < entries.size(); ++i) {
      s.setCurrentX(kCompareLegendX);
      s.setCurrentY(s.currentY() + (i == 0 ? 300 : 200));
      s.print(entries[i].name);
      const double y = s.currentY() + IntDiv(s.textHeight(), 2) + 30;
      s.setPenColour(kBlack);
      DrawStrokeSample(s, s.currentX(), kCompareLegendX + 1000, y, strokes[i]);
    }
    s.setPenColour(kBlack);
  }
  s.setFont(kLegendFont.name, kLegendFont.size, kLegendFont.bold);
  s.setTextColour(kBlack);
  s.setCurrentX(kCompareLegendX);
  s.setCurrentY(s.currentY() + 300);
  s.print(ct::kVoltagePrefix + formatMask(in.voltage, "0.00"));
  const double h = s.textHeight();
  const double markerWidth = s.textWidth(std::string(ct::kPickMarker) + " ");
  const double sample = in.colourEach ? kSampleLength + kSampleGap : 0;
  const RowPlace place =
      PlaceRows(s, sets, leftRoomEnd - 60, rightStart, in.pictureWidth, sample, markerWidth);
  rows.clear();
  // Right of the graph the rows start near its top, clear of the notice
  // printed across the middle of the picture.
  if (place.right) s.setCurrentY(f.topY + 100);
  for (std::size_t i = 0; i < sets.size(); ++i) {
    s.setCurrentY(s.currentY() + 200);
    const double y = s.currentY();
    LegendRow row;
    row.shownName = cutWithEllipsis(s, sets[i].name, place.room);
    row.right = place.right;
    row.rect = Rect{place.x - markerWidth, y, place.x + sample + std::max(place.room, 1.0), y + h};
    row.markerX = place.x - markerWidth;
    row.markerY = y;
    if (in.colourEach) {
      s.setPenColour(setColour(static_cast<int>(i)));
      s.setPenWidth(kSampleWidth);
      const double mid = WholeTwips(y + h / 2);
      s.drawLine(place.x, mid, place.x + kSampleLength, mid);
      s.setPenWidth(0);
      s.setPenColour(kBlack);
    }
    s.setCurrentX(place.x + sample);
    s.setCurrentY(y);
    s.print(row.shownName);
    rows.push_back(row);
  }
}

double curveMaxRpm(double overallMaxRpm) {
  return std::clamp(finiteOr0(overallMaxRpm), 0.0, kMaxFullScaleRpm);
}

}  // namespace

Rgb setColour(int i) {
  const int n = static_cast<int>(kSetPalette.size());
  return kSetPalette[static_cast<std::size_t>(((i % n) + n) % n)];
}

SetLook setLook(int i, bool colourEach, bool inColour) {
  SetLook look;
  if (!colourEach) {
    look = SetLook{{pt::kPowerBlue},  {pt::kAmpsRed}, {pt::kTorqueOrange},
                   {pt::kEffcyGreen}, {pt::kRpmBlue}, {pt::kAmpsRed}};
  } else {
    const Rgb c = setColour(i);
    look = SetLook{{c, Stroke::Solid},  {c, Stroke::Dashed}, {c, Stroke::DashDot},
                   {c, Stroke::Dotted}, {c, Stroke::Solid},  {c, Stroke::Dashed}};
  }
  if (!inColour)
    for (CurveLook* l : {&look.power, &look.amps, &look.torque, &look.efficiency, &look.rpm, &look.timeAmps})
      l->colour = ct::kGrey;
  return look;
}

std::string cutWithEllipsis(const Surface& s, const std::string& text, double room) {
  if (s.textWidth(text) <= room) return text;
  static const std::string kEllipsis = "\u2026";
  // Code point boundaries, then a binary search on them.
  std::vector<std::size_t> ends;
  for (std::size_t i = 1; i <= text.size(); ++i)
    if (i == text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ends.push_back(i);
  std::size_t lo = 0, hi = ends.size();  // answer: the first lo code points
  while (lo < hi) {
    const std::size_t mid = (lo + hi + 1) / 2;
    if (s.textWidth(text.substr(0, ends[mid - 1]) + kEllipsis) <= room)
      lo = mid;
    else
      hi = mid - 1;
  }
  if (lo == 0) return s.textWidth(kEllipsis) <= room ? kEllipsis : std::string();
  return text.substr(0, ends[lo - 1]) + kEllipsis;
}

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
  double widestLabel = 0, widestRight = 0;
  for (int j = 1; j <= ySteps; ++j) {
    const double y = f.baselineY - j * yStep;
    const std::string label = formatMask(15.0 * j, "###");
    widestLabel = std::max(widestLabel, s.textWidth(label));
    DrawLeftTick(s, f, y, kLongTick, label);
    DrawHorizontalGrid(s, f, y);
    const std::string right = nmm ? formatMask(20.0 * j, "000") : formatMask(200.0 * j, "0000");
    widestRight = std::max(widestRight, s.textWidth(right));
    DrawRightTick(s, f, y, right);
  }

  DrawAxisTitles(s, f, ct::kPowerLeftTitle, nmm ? ct::kTorqueTitleNmm : ct::kTorqueTitleGrams, ct::kRpmTitle);
  DrawCompareLegend(s, f,
                    {{pt::kLegendPower, pt::kPowerBlue},
                     {pt::kLegendAmps, pt::kAmpsRed},
                     {pt::kLegendTorque, pt::kTorqueOrange},
                     {pt::kLegendEffcy, pt::kEffcyGreen}},
                    {Stroke::Solid, Stroke::Dashed, Stroke::DashDot, Stroke::Dotted}, in, sets,
                    f.originX - kLongTick - 30 - widestLabel, f.rightX + kLongTick + 30 + widestRight + 150,
                    rows);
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
  double widestLabel = 0, widestRight = 0;
  for (int j = 1; j <= ySteps; ++j) {
    const double y = f.baselineY - j * yStep;
    const std::string label = formatMask(5.0 * j, "##k");
    widestLabel = std::max(widestLabel, s.textWidth(label));
    const double tick = j % 2 == 0 ? kLongTick : kShortTick;
    DrawLeftTick(s, f, y, tick, label);
    DrawHorizontalGrid(s, f, y);
    const std::string right = formatMask(10.0 * j, "##");
    widestRight = std::max(widestRight, s.textWidth(right));
    DrawRightTick(s, f, y, right);
  }

  DrawAxisTitles(s, f, ct::kTimeLeftTitle, ct::kTimeRightTitle, ct::kTimeAxisTitle);
  DrawCompareLegend(s, f, {{pt::kLegendRpm, pt::kRpmBlue}, {pt::kLegendAmps, pt::kAmpsRed}},
                    {Stroke::Solid, Stroke::Dashed}, in, sets, f.originX - kLongTick - 30 - widestLabel,
                    f.rightX + kLongTick + 30 + widestRight + 150, rows);
  return c;
}

double CToX(const GraphFrame& f, double x) { return std::clamp(x, -1e6, 1e6) + f.originX; }

double CToY(const GraphFrame& f, double y) {
  return f.baselineY - std::min(std::max(y, -1e6), f.baselineY - f.topY);
}

namespace {

// The pattern of a stroke, in twips drawn and left out by turns.
std::vector<double> StrokePattern(Stroke stroke) {
  switch (stroke) {
    case Stroke::Dashed:
      return {150, 90};
    case Stroke::Dotted:
      return {25, 60};
    case Stroke::DashDot:
      return {150, 60, 25, 60};
    case Stroke::Solid:
      break;
  }
  return {};
}

// Draws one curve's segments in a stroke; the pattern runs on from one
// segment to the next, so a curve of short segments keeps its dashes.
class StrokePen {
 public:
  StrokePen(Surface& s, Stroke stroke) : s_(s), pattern_(StrokePattern(stroke)) {}

  void line(double x0, double y0, double x1, double y1) {
    if (pattern_.empty()) {
      s_.drawLine(x0, y0, x1, y1);
      return;
    }
    const double length = std::hypot(x1 - x0, y1 - y0);
    double done = 0;
    while (done < length) {
      const double piece = std::min(pattern_[part_] - into_, length - done);
      if (part_ % 2 == 0 && piece > 0) {
        const double a = done / length, b = (done + piece) / length;
        s_.drawLine(x0 + a * (x1 - x0), y0 + a * (y1 - y0), x0 + b * (x1 - x0), y0 + b * (y1 - y0));
      }
      done += piece;
      into_ += piece;
      if (into_ >= pattern_[part_] - 1e-9) {
        into_ = 0;
        part_ = (part_ + 1) % pattern_.size();
      }
    }
  }

 private:
  Surface& s_;
  std::vector<double> pattern_;
  std::size_t part_ = 0;
  double into_ = 0;
};

// One curve segment at whole twips, clipped to the frame (an RPM past the
// right axis).
void CompareSegment(StrokePen& pen, const GraphFrame& f, double x0, double y0, double x1, double y1) {
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return;
  double ax = WholeTwips(CToX(f, x0)), ay = WholeTwips(CToY(f, y0));
  double bx = WholeTwips(CToX(f, x1)), by = WholeTwips(CToY(f, y1));
  if (!ClipToRect(ax, ay, bx, by, f.originX, f.topY, f.rightX, f.baselineY)) return;
  pen.line(ax, ay, bx, by);
}

void DrawStrokeSample(Surface& s, double x0, double x1, double y, Stroke stroke) {
  StrokePen pen(s, stroke);
  pen.line(x0, y, x1, y);
}

}  // namespace

void PlotComparePower(Surface& s, const CompareScales& c, const CompareSet& set, const SetLook& look,
                      TorqueUnit unit) {
  const int n = set.lastPoint();
  const double torqueUnit = unit == TorqueUnit::Nmm ? 0.98 : 1.0;
  s.setPenWidth(0);
  auto plot = [&](const CurveLook& curve, const auto& values, double factor, double unitFactor, auto when) {
    s.setPenColour(curve.colour);
    StrokePen pen(s, curve.stroke);
    for (int i = 1; i <= n; ++i) {
      if (!when(i)) continue;
      CompareSegment(pen, c.frame, set.rpm[i - 1] * c.rpmX, values[i - 1] * unitFactor * factor,
                     set.rpm[i] * c.rpmX, values[i] * unitFactor * factor);
    }
  };
  plot(look.torque, set.torque, c.torque, torqueUnit, [&](int i) { return set.torque[i] * torqueUnit > 0; });
  plot(look.efficiency, set.efficiency, c.efficiency, 1.0, [](int) { return true; });
  plot(look.amps, set.amps, c.amps, 1.0, [&](int i) { return set.power[i] > 0 && i >= 2; });
  plot(look.power, set.power, c.power, 1.0, [](int) { return true; });
  s.setPenColour(kBlack);
}

void PlotCompareTime(Surface& s, const CompareScales& c, const CompareSet& set, const SetLook& look) {
  const int n = set.lastPoint();
  s.setPenWidth(0);
  s.setPenColour(look.rpm.colour);
  StrokePen rpm(s, look.rpm.stroke);
  for (int i = 1; i <= n; ++i)
    if (set.rpm[i] > 0)
      CompareSegment(rpm, c.frame, set.time[i - 1] * c.seconds, set.rpm[i - 1] * c.rpm,
                     set.time[i] * c.seconds, set.rpm[i] * c.rpm);
  s.setPenColour(look.timeAmps.colour);
  StrokePen amps(s, look.timeAmps.stroke);
  for (int i = 2; i <= n; ++i)
    if (set.amps[i] != 0 && set.amps[i] < kAmpsLimit)
      CompareSegment(amps, c.frame, set.time[i - 1] * c.seconds, set.amps[i - 1] * c.timeAmps,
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
